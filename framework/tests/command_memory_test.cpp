// A command that runs out of memory shows one box naming it, however it came; other exceptions and
// other messages leave only the guard's debug line. The memory kept for that moment is given back
// by the request that fails.
#include "framework/outofmemory.h"
#include "framework/ribbonbuilder.h"
#include "framework/stdids.h"
#include "testsupport/allocationprobe.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/ribbonframetest.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum : UINT { ID_M_NAMED = 42100, ID_M_UNNAMED, ID_M_OTHER, ID_M_NESTED, WM_M_FAILS = WM_APP + 42 };

const char kNamed[] = "There is not enough memory to carry out the command \"Print labels\". Close other programs or "
                      "projects and try again.";
// ID_FILE_NEW's string prompt: "Start a new project in a window of its own.\nNew".
const char kPrompted[] = "There is not enough memory to carry out the command \"New\". Close other programs or "
                         "projects and try again.";
const char kUnnamed[] = "There is not enough memory to carry out this command. Close other programs or projects and "
                        "try again.";

class CMemoryFrame : public CFrameWnd {
public:
    CMFCRibbonBar m_wndRibbon;
    HWND m_hButton = nullptr;
    std::vector<std::string> ran;

    int OnCreate(LPCREATESTRUCTA cs)
    {
        if (CFrameWnd::OnCreate(cs) == -1 || !m_wndRibbon.Create(this))
            return -1;
        RibbonBuilder(m_wndRibbon).Category("Home").Panel("Print").Button(ID_M_NAMED, "Print &labels...\nl");
        m_hButton = ::CreateWindowExA(0, "BUTTON", "Print", WS_CHILD, 0, 300, 80, 24, m_hWnd,
                                      reinterpret_cast<HMENU>(ID_M_NAMED), nullptr, nullptr);
        RecalcLayout();
        return 0;
    }
    template <class E> void Fail(const char* note, const E& e) { ran.push_back(note); throw e; }
    void OnOutOfMemory() { Fail("bad_alloc", std::bad_alloc()); }
    void OnOtherFailure() { Fail("runtime_error", std::runtime_error("printer went away")); }
    LRESULT OnFails(WPARAM, LPARAM) { Fail("message", std::bad_alloc()); return 0; }
    void OnNested()
    {
        SendMessage(WM_COMMAND, ID_M_NAMED);
        ran.push_back("outer went on");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMemoryFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_M_NAMED, OnOutOfMemory)
    ON_COMMAND(ID_M_UNNAMED, OnOutOfMemory)
    ON_COMMAND(ID_FILE_NEW, OnOutOfMemory)
    ON_COMMAND(ID_M_OTHER, OnOtherFailure)
    ON_COMMAND(ID_M_NESTED, OnNested)
    ON_MESSAGE(WM_M_FAILS, OnFails)
END_MESSAGE_MAP()

// The guard's debug lines: OutputDebugString raises DBG_PRINTEXCEPTION_C, which a vectored
// handler sees first (GoogleTest writes its failures there too).
std::vector<std::string> g_debugLines;
LONG CALLBACK CollectDebugLine(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    const char* line = record->ExceptionCode == DBG_PRINTEXCEPTION_C
                           ? reinterpret_cast<const char*>(record->ExceptionInformation[1]) : "";
    if (std::strstr(line, "unhandled exception") != nullptr)
        g_debugLines.push_back(line);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Reads and closes the system's own box from a timer its loop runs; the heap may refuse all.
char g_systemBoxText[512];
BOOL CALLBACK CloseSystemBox(HWND wnd, LPARAM)
{
    char caption[32] = {};
    ::GetWindowTextA(wnd, caption, sizeof caption);
    if (std::strcmp(caption, "KORVELTA-PRINT") != 0)
        return TRUE;
    ::GetDlgItemTextA(wnd, 0xFFFF, g_systemBoxText, sizeof g_systemBoxText);
    ::PostMessageA(wnd, WM_COMMAND, IDOK, 0);
    return FALSE;
}
void CALLBACK OnBoxTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), CloseSystemBox, 0);
    if (g_systemBoxText[0] != '\0')
        ::KillTimer(nullptr, id);
}

class CommandMemory : public RibbonFrameTest<CMemoryFrame> {
protected:
    void SetUp() override { OpenFrame("Memory test", CRect(0, 0, 800, 400)); }
    void Command(WPARAM wParam, LPARAM lParam = 0) { frame->SendMessage(WM_COMMAND, wParam, lParam); }
    void ClickRibbon(UINT id)
    {
        CPoint pt = ribbon->FindByID(id)->GetRect().CenterPoint();
        ribbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        ribbon->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
};

} // namespace

TEST_F(CommandMemory, OneBoxNamesTheCommandThatRanOutOfMemory)
{
    const LPARAM button = reinterpret_cast<LPARAM>(frame->m_hButton);
    const std::vector<std::string> failed = { "bad_alloc" };
    struct Case {
        const char* how;
        std::function<void()> send;
        std::vector<std::string> ran;
        const char* box;     // null: none
        const char* what;    // in the one debug line
    } cases[] = {
        { "menu", [&] { Command(ID_M_NAMED); }, failed, kNamed, "std::bad_alloc" },
        { "accelerator", [&] { Command(MAKEWPARAM(ID_M_NAMED, 1)); }, failed, kNamed, "std::bad_alloc" },
        { "ribbon", [&] { ClickRibbon(ID_M_NAMED); }, failed, kNamed, "std::bad_alloc" },
        { "string prompt", [&] { Command(ID_FILE_NEW); }, failed, kPrompted, "std::bad_alloc" },
        { "no name", [&] { Command(ID_M_UNNAMED); }, failed, kUnnamed, "std::bad_alloc" },
        // A control's id is its parent's own: not looked up.
        { "button", [&] { Command(MAKEWPARAM(ID_M_NAMED, BN_CLICKED), button); }, failed, kUnnamed, "std::bad_alloc" },
        { "nested", [&] { Command(ID_M_NESTED); }, { "bad_alloc", "outer went on" }, kNamed, "std::bad_alloc" },
        { "other exception", [&] { Command(ID_M_OTHER); }, { "runtime_error" }, nullptr, "printer went away" },
        { "other message", [&] { frame->SendMessage(WM_M_FAILS); }, { "message" }, nullptr, "std::bad_alloc" },
    };
    PVOID handler = ::AddVectoredExceptionHandler(1, CollectDebugLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MessageBoxRecorder rec;
        frame->ran.clear();
        g_debugLines.clear();
        c.send();
        EXPECT_EQ(c.ran, frame->ran);
        EXPECT_EQ(c.box != nullptr ? 1u : 0u, rec.Count());
        if (c.box != nullptr && rec.Count() == 1) {
            EXPECT_STREQ(c.box, rec[0].text);
            EXPECT_STREQ("KORVELTA-PRINT", rec[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), rec[0].type);
        }
        EXPECT_EQ(std::vector<std::string>{ "KORVELTA-PRINT: unhandled exception: " + std::string(c.what) + "\n" },
                  g_debugLines);
    }
    ::RemoveVectoredExceptionHandler(handler);

    // Handled: nothing is left for the default procedure.
    MessageBoxRecorder rec;
    LRESULT result = -1;
    EXPECT_TRUE(frame->OnWndMsg(WM_COMMAND, MAKEWPARAM(ID_M_NAMED, BN_CLICKED), button, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(1u, rec.Count());
}

// The framework's box needs the heap; with none left the system's box comes with the same text.
TEST_F(CommandMemory, WithAnEmptyHeapTheSystemsBoxStillComes)
{
    MessageBoxRecorder rec;
    frame->ran.reserve(4);
    g_systemBoxText[0] = '\0';
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, OnBoxTimer);
    {
        AllocationProbe probe;
        // The runtime makes its locks (of the unwinder, of the exceptions' emergency pool) from
        // the heap when it first throws, and cannot throw without them: let it make them.
        probe.FailRequestsOf(1, 1);
        try {
            throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
        }
        probe.FailRequestsOf(1);
        Command(ID_M_NAMED);
    }
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(0u, rec.Count());
    EXPECT_STREQ(kNamed, g_systemBoxText);
    EXPECT_EQ(std::vector<std::string>{ "bad_alloc" }, frame->ran);
}

// A request operator new cannot meet gives the reserve back and throws at once: it is not asked
// again with the reserve's memory, which is there for the throw and the message. Memory that is
// back is taken again.
TEST(MemoryReserve, AFailedRequestGivesTheReserveBackAndIsNotAskedAgain)
{
    AfxPrepareForOutOfMemory();
    EXPECT_TRUE(AfxIsMemoryReserveHeld());
    bool threw = false;
    {
        AllocationProbe probe;
        probe.FailRequestsOf(1 << 20);
        try {
            // Kept where the compiler cannot see it go unused.
            static char* volatile big;
            big = new char[2 << 20];
            delete[] big;
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        probe.StopFailing();
        EXPECT_EQ(1u, probe.FailedCount());
    }
    EXPECT_TRUE(threw);
    EXPECT_FALSE(AfxIsMemoryReserveHeld());
    AfxRenewMemoryReserve();
    EXPECT_TRUE(AfxIsMemoryReserveHeld());
    std::set_new_handler(nullptr);
}

namespace {

// What the givers of one round gave back. Nothing is freed until the round is over, so the heap
// cannot hand an address out again meanwhile: an address that comes twice was given twice.
std::vector<void*> g_given;
std::atomic<size_t> g_givenCount{ 0 };
void RecordGiven(void* block) noexcept
{
    const size_t at = g_givenCount.fetch_add(1);
    if (at < g_given.size())
        g_given[at] = block;
}

// Threads wait at the line until the last of them comes, and all go on at once: they spin rather
// than sleep, so that they run out of memory in the same moment and not one after another.
class StartingLine {
public:
    explicit StartingLine(int threads) : m_threads(threads) {}
    void Arrive()
    {
        const int round = m_round.load();
        if (m_waiting.fetch_add(1) + 1 == m_threads) {
            m_waiting.store(0);
            m_round.fetch_add(1);
            return;
        }
        for (int spins = 0; m_round.load() == round; ++spins) {
            if (spins < 4000)
                YieldProcessor();
            else
                ::SwitchToThread();
        }
    }

private:
    const int m_threads;
    std::atomic<int> m_waiting{ 0 };
    std::atomic<int> m_round{ 0 };
};

struct Givers {
    int rounds;
    StartingLine start;
    StartingLine end;
    std::atomic<int> threw{ 0 };
};

// One thread that runs out of memory round after round: the new handler, as operator new calls it.
DWORD WINAPI RunOutRoundAfterRound(void* param)
{
    Givers& givers = *static_cast<Givers*>(param);
    for (int round = 0; round < givers.rounds; ++round) {
        givers.start.Arrive();
        try {
            std::get_new_handler()();
        } catch (const std::bad_alloc&) {
            givers.threw.fetch_add(1);
        } catch (...) {
        }
        givers.end.Arrive();
    }
    return 0;
}

// How many times a block was given back in the round, and how many blocks that was; each block is
// then freed, once, and the next round starts counting from nothing.
struct Given {
    size_t count;
    size_t distinct;
};
Given TakeGiven()
{
    const size_t count = g_givenCount.exchange(0);
    std::vector<void*> blocks(g_given.begin(), g_given.begin() + std::min(count, g_given.size()));
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    for (void* block : blocks)
        std::free(block);
    return { count, blocks.size() };
}

// The new handler and the release go back as they were, whatever the test found.
struct ReserveAsBefore {
    ReserveBlockRelease release;
    ~ReserveAsBefore()
    {
        AfxSetReserveBlockRelease(release);
        AfxRenewMemoryReserve();
        std::set_new_handler(nullptr);
    }
};

} // namespace

// Threads that run out of memory in the same moment give each block of the reserve back once:
// one block freed twice would break the heap for everybody. The reserve is whole again once it
// is renewed.
TEST(MemoryReserve, ThreadsThatRunOutTogetherGiveEachBlockBackOnce)
{
    const int kThreads = 6;
    const int kRounds = 300;
    AfxPrepareForOutOfMemory();
    ASSERT_TRUE(AfxIsMemoryReserveHeld());
    ASSERT_NE(nullptr, std::get_new_handler());
    ReserveAsBefore restore{ AfxSetReserveBlockRelease(RecordGiven) };

    // One thread alone gives the whole reserve back: that many blocks a round must give.
    g_given.assign(4096, nullptr);
    bool threw = false;
    try {
        std::get_new_handler()();
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    EXPECT_TRUE(threw);
    const Given alone = TakeGiven();
    ASSERT_GT(alone.count, 0u);
    ASSERT_LT(alone.count, g_given.size());
    ASSERT_EQ(alone.count, alone.distinct);
    EXPECT_FALSE(AfxIsMemoryReserveHeld());
    AfxRenewMemoryReserve();
    ASSERT_TRUE(AfxIsMemoryReserveHeld());

    // Every thread could give each block once more than it should.
    g_given.assign(kThreads * alone.count, nullptr);
    Givers givers{ kRounds, StartingLine(kThreads + 1), StartingLine(kThreads + 1) };
    // Made held, so that none waits at the line for one that could not be made.
    HANDLE threads[kThreads] = {};
    bool made = true;
    for (HANDLE& thread : threads) {
        thread = ::CreateThread(nullptr, 0, RunOutRoundAfterRound, &givers, CREATE_SUSPENDED, nullptr);
        made = made && thread != nullptr;
    }
    for (HANDLE thread : threads) {
        if (thread != nullptr && !made)
            ::TerminateThread(thread, 0);
        else if (thread != nullptr)
            ::ResumeThread(thread);
    }
    if (!made) {
        for (HANDLE thread : threads)
            if (thread != nullptr)
                ::CloseHandle(thread);
        FAIL() << "a thread could not be made";
    }
    size_t givenTwice = 0;
    int roundsShort = 0;
    int roundsHeldAfterGiving = 0;
    int roundsNotWhole = 0;
    for (int round = 0; round < kRounds; ++round) {
        givers.start.Arrive();
        givers.end.Arrive();
        const Given given = TakeGiven();
        givenTwice += given.count - given.distinct;
        if (given.distinct != alone.count)
            ++roundsShort;
        if (AfxIsMemoryReserveHeld())
            ++roundsHeldAfterGiving;
        AfxRenewMemoryReserve();
        if (!AfxIsMemoryReserveHeld())
            ++roundsNotWhole;
    }
    ::WaitForMultipleObjects(kThreads, threads, TRUE, INFINITE);
    for (HANDLE thread : threads)
        ::CloseHandle(thread);

    EXPECT_EQ(0u, givenTwice);
    EXPECT_EQ(0, roundsShort);
    EXPECT_EQ(0, roundsHeldAfterGiving);
    EXPECT_EQ(0, roundsNotWhole);
    EXPECT_EQ(kThreads * kRounds, givers.threw.load());
}
