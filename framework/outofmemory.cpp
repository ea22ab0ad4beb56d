#include "framework/outofmemory.h"

#include "framework/app.h"
#include "framework/msgbox.h"
#include "framework/ribbonbar.h"
#include "framework/stdids.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Names are found and texts formatted without the heap, in the callers' buffers of fixed size.

// A caption as a person reads it, up to its first line break: "&&" is one '&', a lone '&' only
// marks the mnemonic, and a closing "..." (a dialog follows) means nothing inside a sentence.
bool CopyCaption(const char* text, char* out, size_t size)
{
    size_t n = 0;
    for (const char* p = text; *p != '\0' && *p != '\n' && n + 1 < size; ++p) {
        if (*p == '&') {
            if (p[1] != '&')
                continue;
            ++p;
        }
        out[n++] = *p;
    }
    if (n >= 3 && std::memcmp(out + n - 3, "...", 3) == 0)
        n -= 3;
    out[n] = '\0';
    return n > 0;
}

// The ribbon bar of a frame is its child AFX_IDW_RIBBON_BAR; only a frame of ours has one.
bool NameFromRibbon(HWND frame, UINT id, char* name, size_t size)
{
    if (frame == nullptr)
        return false;
    const auto* ribbon =
        dynamic_cast<const CMFCRibbonBar*>(CWnd::FromHandlePermanent(::GetDlgItem(frame, AFX_IDW_RIBBON_BAR)));
    const CMFCRibbonBaseElement* element = ribbon != nullptr ? ribbon->FindByID(id, FALSE) : nullptr;
    return element != nullptr && CopyCaption(element->GetText(), name, size);
}

// Only the part after the line break is a name; the part before is a sentence for the status bar.
bool NameFromPrompt(UINT id, char* name, size_t size)
{
    char prompt[512];
    if (::LoadStringA(AfxGetResourceHandle(), id, prompt, sizeof prompt) <= 0)
        return false;
    const char* tooltip = std::strchr(prompt, '\n');
    return tooltip != nullptr && CopyCaption(tooltip + 1, name, size);
}

// The application's name for the system's own box. AfxGetAppName takes from the heap only for a
// program without a named application object, and then answers with the title string.
const char* FallbackCaption(char* caption, size_t size) noexcept
{
    try {
        std::snprintf(caption, size, "%s", AfxGetAppName());
        return caption;
    } catch (...) {
    }
    if (::LoadStringA(AfxGetResourceHandle(), AFX_IDS_APP_TITLE, caption, static_cast<int>(size)) > 0)
        return caption;
    return nullptr;   // the system's own caption
}

// What the person calls command `id`; false, with `name` empty, when nothing names it.
bool CommandName(UINT id, HWND target, char* name, size_t size)
{
    name[0] = '\0';
    if (id == 0)
        return false;
    // The window that got the command may be a view, a child frame or a dialog: the ribbon hangs
    // on the top-level window that owns them all.
    HWND frame = target != nullptr ? ::GetAncestor(target, GA_ROOTOWNER) : nullptr;
    const CWnd* main = AfxGetMainWnd();
    HWND mainFrame = main != nullptr ? main->m_hWnd : nullptr;
    if (NameFromRibbon(frame, id, name, size) || (mainFrame != frame && NameFromRibbon(mainFrame, id, name, size)) ||
        NameFromPrompt(id, name, size))
        return true;
    name[0] = '\0';
    return false;
}

} // namespace

void AfxReportOutOfMemory(UINT commandId, HWND target) noexcept
{
    char name[128];
    char named[384];
    const char* text = "There is not enough memory to carry out this command. Close other programs or projects and "
                       "try again.";
    if (CommandName(commandId, target, name, sizeof name)) {
        std::snprintf(named, sizeof named,
                      "There is not enough memory to carry out the command \"%s\". Close other programs or "
                      "projects and try again.",
                      name);
        text = named;
    }
    try {
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        // The framework's box found no memory of its own: the same text straight to the system,
        // modal to the whole task as no owner can be worked out without the framework.
        char caption[128];
        ::MessageBoxA(nullptr, text, FallbackCaption(caption, sizeof caption),
                      MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    }
}

namespace {

// Blocks of an ordinary size, which the heap serves from its own pages and gives back there: one
// large block would go back to the system and leave the heap's pages as full as they were.
const int kReserveBlocks = 64;
const size_t kReserveBlockBytes = 16 * 1024;
// The new handler runs on whichever thread's request fails, and several threads may run out in the
// same moment: each block is taken out of its slot by one exchange, so only the thread that took
// it gives it back.
std::atomic<void*> g_reserve[kReserveBlocks] = {};

void FreeBlock(void* block) noexcept
{
    std::free(block);
}
ReserveBlockRelease g_releaseBlock = FreeBlock;

bool GiveBackReserve() noexcept
{
    bool gave = false;
    for (std::atomic<void*>& slot : g_reserve) {
        if (void* block = slot.exchange(nullptr)) {
            g_releaseBlock(block);
            gave = true;
        }
    }
    return gave;
}

// The request that failed is not tried again with the reserve's memory: it would only take it
// for the change that is about to be taken back.
void OnRequestFailed()
{
    GiveBackReserve();
    throw std::bad_alloc();
}

void ThrowOnce()
{
    try {
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        // Nothing more: the throw itself set up what a later one needs.
    }
}

} // namespace

void AfxPrepareForOutOfMemory() noexcept
{
    ThrowOnce();
    AfxRenewMemoryReserve();
    std::set_new_handler(OnRequestFailed);
}

void AfxRenewMemoryReserve() noexcept
{
    // A thread that runs out meanwhile may empty any slot: a new block only goes into a slot that
    // is still empty, and one that finds its slot filled goes back at once.
    for (std::atomic<void*>& slot : g_reserve) {
        if (slot.load() != nullptr)
            continue;
        void* block = std::malloc(kReserveBlockBytes);
        void* empty = nullptr;
        if (block != nullptr && !slot.compare_exchange_strong(empty, block))
            std::free(block);
    }
}

bool AfxIsMemoryReserveHeld() noexcept
{
    for (const std::atomic<void*>& slot : g_reserve) {
        if (slot.load() == nullptr)
            return false;
    }
    return true;
}

ReserveBlockRelease AfxSetReserveBlockRelease(ReserveBlockRelease release) noexcept
{
    ReserveBlockRelease previous = g_releaseBlock;
    g_releaseBlock = release != nullptr ? release : FreeBlock;
    return previous;
}
