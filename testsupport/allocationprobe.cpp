/*
 * Measures and, on request, refuses the process's memory requests by rewriting the import address
 * slots of the test program and of chosen DLLs so they point at probe functions. Each probe passes
 * the request size to Note, which keeps the largest size seen and decides from shared atomic
 * settings whether to fail. When Note does not fail the request, the probe forwards it to the
 * original function kept in g_original. The constructor patches and records every slot in
 * g_patches. The destructor stops failing and writes the old values back. Separately, private
 * committed bytes are summed by walking the address space, before and after.
 */
#include "testsupport/allocationprobe.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// These atomics are shared by all threads' requests: the largest request size seen, whether
// failing is on, the smallest size that fails, and how many requests have failed.
std::atomic<uint64_t> g_largest{0};
std::atomic<bool> g_failing{false};
std::atomic<uint64_t> g_failFrom{0};
std::atomic<uint64_t> g_failed{0};
// Requests still to fail; UINT64_MAX for all of them.
std::atomic<uint64_t> g_failBudget{UINT64_MAX};
// Requests still to let through before the failing starts.
std::atomic<uint64_t> g_failAfter{0};

// Notes the request; true when it is to fail.
bool Note(uint64_t bytes)
{
    // The compare-and-swap loop raises g_largest to `bytes` only if no larger value was stored
    // meanwhile. A failed exchange reloads `seen`.
    uint64_t seen = g_largest.load();
    while (bytes > seen && !g_largest.compare_exchange_weak(seen, bytes)) {
    }
    // Requests below the threshold neither fail nor use up the pass-through count or the budget.
    if (g_failing.load() && bytes >= g_failFrom.load()) {
        uint64_t after = g_failAfter.load();
        // Example: FailRequestsOf(1000, 2, 1). The first request of 1000 bytes or more passes as
        // g_failAfter goes from 1 to 0. The next two fail as the budget goes 2, 1, 0. Every later
        // one passes because the budget is 0.
        while (after > 0) {
            if (g_failAfter.compare_exchange_weak(after, after - 1))
                return false;
        }
        uint64_t budget = g_failBudget.load();
        // UINT64_MAX skips the loop, so failing goes on without limit.
        while (budget != UINT64_MAX) {
            if (budget == 0)
                return false;
            if (g_failBudget.compare_exchange_weak(budget, budget - 1))
                break;
        }
        ++g_failed;
        return true;
    }
    return false;
}

// The original of every rerouted function, kept when it is first met.
struct Originals {
    // Each field holds the first value found in a matching import slot. All rerouted slots of that
    // name forward there, whichever module they belong to.
    void* globalAlloc = nullptr;
    void* globalReAlloc = nullptr;
    void* localAlloc = nullptr;
    void* localReAlloc = nullptr;
    void* heapAlloc = nullptr;
    void* heapReAlloc = nullptr;
    void* rtlAllocateHeap = nullptr;
    void* rtlReAllocateHeap = nullptr;
    void* virtualAlloc = nullptr;
    void* ntAllocateVirtualMemory = nullptr;
    void* malloc = nullptr;
    void* calloc = nullptr;
    void* realloc = nullptr;
} g_original;

using GlobalAllocFn = HGLOBAL(WINAPI*)(UINT, SIZE_T);
using GlobalReAllocFn = HGLOBAL(WINAPI*)(HGLOBAL, SIZE_T, UINT);
using LocalAllocFn = HLOCAL(WINAPI*)(UINT, SIZE_T);
using LocalReAllocFn = HLOCAL(WINAPI*)(HLOCAL, SIZE_T, UINT);
using HeapAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T);
using HeapReAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, LPVOID, SIZE_T);
using VirtualAllocFn = LPVOID(WINAPI*)(LPVOID, SIZE_T, DWORD, DWORD);
using NtAllocateVirtualMemoryFn = LONG(WINAPI*)(HANDLE, PVOID*, ULONG_PTR, SIZE_T*, ULONG, ULONG);
using MallocFn = void*(__cdecl*)(size_t);
using CallocFn = void*(__cdecl*)(size_t, size_t);
using ReallocFn = void*(__cdecl*)(void*, size_t);

// Each probe answers a refused request the way its allocator reports running out: a null handle or
// pointer. Otherwise it forwards every argument unchanged.
HGLOBAL WINAPI ProbeGlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<GlobalAllocFn>(g_original.globalAlloc)(flags, bytes);
}
HGLOBAL WINAPI ProbeGlobalReAlloc(HGLOBAL h, SIZE_T bytes, UINT flags)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<GlobalReAllocFn>(g_original.globalReAlloc)(h, bytes, flags);
}
HLOCAL WINAPI ProbeLocalAlloc(UINT flags, SIZE_T bytes)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<LocalAllocFn>(g_original.localAlloc)(flags, bytes);
}
HLOCAL WINAPI ProbeLocalReAlloc(HLOCAL h, SIZE_T bytes, UINT flags)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<LocalReAllocFn>(g_original.localReAlloc)(h, bytes, flags);
}
LPVOID WINAPI ProbeHeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<HeapAllocFn>(g_original.heapAlloc)(heap, flags, bytes);
}
LPVOID WINAPI ProbeHeapReAlloc(HANDLE heap, DWORD flags, LPVOID p, SIZE_T bytes)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<HeapReAllocFn>(g_original.heapReAlloc)(heap, flags, p, bytes);
}
LPVOID WINAPI ProbeRtlAllocateHeap(HANDLE heap, DWORD flags, SIZE_T bytes)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<HeapAllocFn>(g_original.rtlAllocateHeap)(heap, flags, bytes);
}
LPVOID WINAPI ProbeRtlReAllocateHeap(HANDLE heap, DWORD flags, LPVOID p, SIZE_T bytes)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<HeapReAllocFn>(g_original.rtlReAllocateHeap)(heap, flags, p, bytes);
}
LPVOID WINAPI ProbeVirtualAlloc(LPVOID at, SIZE_T bytes, DWORD type, DWORD protect)
{
    // Only committing calls are noted. A pure reservation passes unseen and does not count toward
    // the largest request.
    if ((type & MEM_COMMIT) && Note(bytes))
        return nullptr;
    return reinterpret_cast<VirtualAllocFn>(g_original.virtualAlloc)(at, bytes, type, protect);
}
LONG WINAPI ProbeNtAllocateVirtualMemory(HANDLE process, PVOID* at, ULONG_PTR zeroBits, SIZE_T* bytes, ULONG type,
                                         ULONG protect)
{
    // The size arrives by pointer, so a null pointer is not noted and the call is forwarded.
    if ((type & MEM_COMMIT) && bytes && Note(*bytes))
        return static_cast<LONG>(0xC0000017L);   // STATUS_NO_MEMORY
    return reinterpret_cast<NtAllocateVirtualMemoryFn>(g_original.ntAllocateVirtualMemory)(process, at, zeroBits,
                                                                                            bytes, type, protect);
}
void* __cdecl ProbeMalloc(size_t bytes)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<MallocFn>(g_original.malloc)(bytes);
}
void* __cdecl ProbeCalloc(size_t count, size_t size)
{
    // The product is taken in 64 bits, so count times size does not wrap on a 32-bit size_t.
    if (Note(uint64_t(count) * size))
        return nullptr;
    return reinterpret_cast<CallocFn>(g_original.calloc)(count, size);
}
void* __cdecl ProbeRealloc(void* p, size_t bytes)
{
    if (Note(bytes))
        return nullptr;
    return reinterpret_cast<ReallocFn>(g_original.realloc)(p, bytes);
}

struct Route {
    const char* name;
    void** original;
    void* probe;
};

// Names are matched to import names exactly and case-sensitively, whichever DLL the import comes
// from.
const Route kRoutes[] = {
    {"GlobalAlloc", &g_original.globalAlloc, reinterpret_cast<void*>(&ProbeGlobalAlloc)},
    {"GlobalReAlloc", &g_original.globalReAlloc, reinterpret_cast<void*>(&ProbeGlobalReAlloc)},
    {"LocalAlloc", &g_original.localAlloc, reinterpret_cast<void*>(&ProbeLocalAlloc)},
    {"LocalReAlloc", &g_original.localReAlloc, reinterpret_cast<void*>(&ProbeLocalReAlloc)},
    {"HeapAlloc", &g_original.heapAlloc, reinterpret_cast<void*>(&ProbeHeapAlloc)},
    {"HeapReAlloc", &g_original.heapReAlloc, reinterpret_cast<void*>(&ProbeHeapReAlloc)},
    {"RtlAllocateHeap", &g_original.rtlAllocateHeap, reinterpret_cast<void*>(&ProbeRtlAllocateHeap)},
    {"RtlReAllocateHeap", &g_original.rtlReAllocateHeap, reinterpret_cast<void*>(&ProbeRtlReAllocateHeap)},
    {"VirtualAlloc", &g_original.virtualAlloc, reinterpret_cast<void*>(&ProbeVirtualAlloc)},
    {"NtAllocateVirtualMemory", &g_original.ntAllocateVirtualMemory,
     reinterpret_cast<void*>(&ProbeNtAllocateVirtualMemory)},
    {"malloc", &g_original.malloc, reinterpret_cast<void*>(&ProbeMalloc)},
    {"calloc", &g_original.calloc, reinterpret_cast<void*>(&ProbeCalloc)},
    {"realloc", &g_original.realloc, reinterpret_cast<void*>(&ProbeRealloc)},
};

// One rerouted import slot and what it held.
struct Patch {
    void** slot;
    void* was;
};
// This holds the patched slots in patching order, so the destructor can put back what each held.
std::vector<Patch> g_patches;

bool WriteSlot(void** slot, void* value)
{
    DWORD old = 0;
    // Import slots may sit on read-only pages. The page is made writable for the write, then the
    // old protection is restored. When protection cannot be changed, the slot is left alone and
    // false is returned.
    if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old))
        return false;
    *slot = value;
    DWORD ignored = 0;
    VirtualProtect(slot, sizeof(void*), old, &ignored);
    return true;
}

} // namespace

AllocationProbe::AllocationProbe(const char* const* modules, size_t moduleCount)
{
    // Only the counters are reset. The failing settings stay as the last probe left them, but its
    // destructor turned failing off.
    g_largest = 0;
    g_failed = 0;
    // The baseline is taken before any hooking, so PrivateGrowth also includes what the probe
    // itself commits.
    m_privateBefore = PrivateCommittedBytes();
    HookModule(GetModuleHandleA(nullptr));
    // Named DLLs that are not loaded are skipped silently. They add no hooks.
    for (size_t i = 0; i < moduleCount; ++i)
        if (HMODULE module = GetModuleHandleA(modules[i]))
            HookModule(module);
}

AllocationProbe::~AllocationProbe()
{
    // Failing stops before the slots are restored, so requests made while the probe is removed are
    // not refused.
    StopFailing();
    for (auto it = g_patches.rbegin(); it != g_patches.rend(); ++it)
        WriteSlot(it->slot, it->was);
    g_patches.clear();
}

uint64_t AllocationProbe::LargestRequest() const
{
    return g_largest.load();
}

void AllocationProbe::FailRequestsOf(uint64_t minimumBytes)
{
    FailRequestsOf(minimumBytes, UINT64_MAX, 0);
}

void AllocationProbe::FailRequestsOf(uint64_t minimumBytes, uint64_t count, uint64_t after)
{
    // Failing is turned on again only after the budget, pass-through count and threshold have been
    // written.
    g_failing = false;
    g_failBudget = count;
    g_failAfter = after;
    g_failFrom = minimumBytes;
    g_failing = true;
}

void AllocationProbe::StopFailing()
{
    g_failing = false;
}

uint64_t AllocationProbe::FailedCount() const
{
    return g_failed.load();
}

int64_t AllocationProbe::PrivateGrowth() const
{
    return int64_t(PrivateCommittedBytes()) - int64_t(m_privateBefore);
}

uint64_t AllocationProbe::PrivateCommittedBytes()
{
    uint64_t total = 0;
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const uint8_t* at = static_cast<const uint8_t*>(info.lpMinimumApplicationAddress);
    const uint8_t* end = static_cast<const uint8_t*>(info.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    // The walk goes region by region from the lowest to the highest application address. It stops
    // when VirtualQuery fails, or when a region would not move the address forward, which would
    // otherwise loop for ever.
    while (at < end && VirtualQuery(at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        const uint8_t* next = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize;
        if (next <= at)
            break;
        at = next;
    }
    return total;
}

void AllocationProbe::HookModule(HMODULE module)
{
    if (!module)
        return;
    // The module handle is the base address of its loaded image. From there the DOS header leads
    // to the NT headers and the import directory.
    auto* base = reinterpret_cast<uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0 || dir.Size == 0)
        return;
    for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); desc->Name; ++desc) {
        // Descriptors without a name table are skipped, since their slots cannot be matched by
        // name.
        if (!desc->OriginalFirstThunk || !desc->FirstThunk)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal carry no name to compare, so they are never rerouted.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            const char* name = reinterpret_cast<const char*>(byName->Name);
            for (const Route& route : kRoutes) {
                if (std::strcmp(name, route.name) != 0)
                    continue;
                void** slot = reinterpret_cast<void**>(&slots->u1.Function);
                // A slot that already points at the probe is left alone. That happens when a
                // module is hooked twice, for example when the test program is also named.
                // Otherwise the probe would be recorded as its own original and would call itself.
                if (*slot == route.probe)
                    break;
                void* const was = *slot;
                if (!*route.original)
                    *route.original = was;
                // A slot counts as hooked, and is put on the restore list, only when the write
                // succeeded.
                if (WriteSlot(slot, route.probe)) {
                    g_patches.push_back(Patch{slot, was});
                    ++m_hooked;
                }
                break;
            }
        }
    }
}
