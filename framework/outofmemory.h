#pragma once
// What the person sees when a command runs out of memory: one box naming the command. It runs when
// the heap may have nothing left to give, so it formats into fixed buffers and, when even the
// framework's box cannot be raised, asks the system for its own.
#include <windows.h>

// Tells the person that command `commandId` (0: one that has no name), sent to window `target`,
// could not be carried out for want of memory: an OK box with the exclamation icon, captioned with
// the application's name, through AfxMessageBox. The command is named by the caption of its
// ribbon element (the ribbon of target's top-level window, then of the main window), else by the
// tooltip part of its string prompt ("description\ntooltip"), without mnemonic ampersands or a
// closing "...".
void AfxReportOutOfMemory(UINT commandId, HWND target = nullptr) noexcept;

// Called at the program's start, while there is memory. The runtime sets up what a throw needs
// (its locks, the unwinder's sorted frame tables) at the first throw of the process, from the
// heap, and a throw whose exception object finds no memory takes it from an emergency pool whose
// lock is made from the heap as well: a first exception in a session that has run out of memory
// would end the program. So one exception is thrown at once, and a reserve of memory is kept that
// the first request operator new cannot meet gives back before std::bad_alloc is thrown: the
// throw, the unwinding and the message that follows then find memory.
void AfxPrepareForOutOfMemory() noexcept;
// Takes the reserve again where it was given back; the idle loop calls it once memory may be back.
void AfxRenewMemoryReserve() noexcept;
// Whether the whole reserve is held.
bool AfxIsMemoryReserveHeld() noexcept;

// ---- how a block of the reserve is given back: a test seam
// The reserve's blocks go back through `release` (null: std::free), on whichever thread ran out;
// a test counts there what is given back, and by how many threads at once. It runs when the heap
// has nothing left, so it takes nothing from it and throws nothing. Setting returns the previous
// one; set it while no request can fail.
using ReserveBlockRelease = void (*)(void* block) noexcept;
ReserveBlockRelease AfxSetReserveBlockRelease(ReserveBlockRelease release) noexcept;
