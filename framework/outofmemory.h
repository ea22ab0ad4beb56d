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
