// CWnd binding, subclassing, message-map dispatch and the guard at the window procedure.
#include "framework/wnd.h"
#include "testsupport/allocationprobe.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A single command id, a range 510–519, and an id whose handler declines. IDC_CHILD is the child
// control's id.
constexpr UINT ID_ONE = 500;
constexpr UINT ID_RANGE_FIRST = 510;
constexpr UINT ID_RANGE_LAST = 519;
constexpr UINT ID_DECLINED = 530;
constexpr UINT IDC_CHILD = 600;
// Private messages in the WM_APP range, clear of the system's own.
constexpr UINT WM_CUSTOM = WM_APP + 10;
constexpr UINT WM_THROWS = WM_APP + 11;

// Records what its handlers see, so tests can tell which map entry ran. enableOne drives the
// update handler that can disable ID_ONE.
class CTestWnd : public CWnd {
public:
    std::vector<std::string> log;
    int created = 0;
    int sizeCx = -1;
    UINT lastRange = 0;
    UINT lastNotifyRange = 0;
    BOOL enableOne = TRUE;

    // Counts the call and defers to the base, whose result decides whether creation goes on.
    int OnCreate(LPCREATESTRUCTA cs)
    {
        ++created;
        return CWnd::OnCreate(cs);
    }
    void OnSize(UINT, int cx, int) { sizeCx = cx; }
    void OnOne() { log.push_back("base one"); }
    void OnRange(UINT id) { lastRange = id; }
    void OnUpdateOne(CCmdUI* ui) { ui->Enable(enableOne); }
    // This ON_COMMAND_EX handler returns FALSE, so the command counts as not handled.
    BOOL OnDeclined(UINT) { log.push_back("declined"); return FALSE; }
    void OnChildChange() { log.push_back("child change"); }
    // *result = 42 becomes SendMessage's return value for WM_NOTIFY.
    void OnClick(NMHDR* header, LRESULT* result)
    {
        log.push_back("click " + std::to_string(header->idFrom));
        *result = 42;
    }
    void OnNotifyRange(UINT id, NMHDR*, LRESULT*) { lastNotifyRange = id; }
    LRESULT OnCustom(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
    // Throws out of a handler so the guard at the window procedure can be checked.
    LRESULT OnThrows(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }

    DECLARE_MESSAGE_MAP()
};

// Range entries pass the actual id to their handler.
BEGIN_MESSAGE_MAP(CTestWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_ONE, OnOne)
    ON_UPDATE_COMMAND_UI(ID_ONE, OnUpdateOne)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_COMMAND_EX(ID_DECLINED, OnDeclined)
    ON_EN_CHANGE(IDC_CHILD, OnChildChange)
    ON_NOTIFY(NM_CLICK, IDC_CHILD, OnClick)
    ON_NOTIFY_RANGE(NM_DBLCLK, 700, 709, OnNotifyRange)
    ON_MESSAGE(WM_CUSTOM, OnCustom)
    ON_MESSAGE(WM_THROWS, OnThrows)
END_MESSAGE_MAP()

// A derived map replaces one command and inherits the rest.
class CDerivedWnd : public CTestWnd {
public:
    // This hides the base OnOne rather than overriding it. The derived map's entry for ID_ONE is
    // what selects it.
    void OnOne() { log.push_back("derived one"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CTestWnd)
    ON_COMMAND(ID_ONE, OnOne)
END_MESSAGE_MAP()

template <class W>
void CreatePopup(W& wnd)
{
    // Creates a hidden 120x80 popup. ASSERT_TRUE in a void helper ends only the helper on failure.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "test", WS_POPUP, 0, 0, 120, 80, nullptr, nullptr));
}

// The header lives on the stack, which is enough because SendMessage is synchronous. Returns the
// handler's result, or 0 when no entry matches.
LRESULT Notify(HWND wnd, UINT_PTR id, UINT code)
{
    NMHDR header = { nullptr, id, code };
    return ::SendMessageA(wnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

} // namespace

TEST(WindowBinding, CreatedWindowIsBoundFromItsFirstMessage)
{
    CTestWnd wnd;
    CreatePopup(wnd);
    // OnCreate ran inside CreateEx, so the object was bound before WM_CREATE arrived.
    EXPECT_EQ(1, wnd.created);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    // For a permanently bound window FromHandle returns the same object.
    EXPECT_EQ(&wnd, CWnd::FromHandle(wnd.m_hWnd));
    wnd.MoveWindow(0, 0, 77, 50);
    // MoveWindow sends WM_SIZE synchronously. cx is the client width, 77 for this borderless
    // popup.
    EXPECT_EQ(77, wnd.sizeCx);
    wnd.SetWindowText("caption");
    EXPECT_STREQ("caption", wnd.GetWindowText());

    HWND hwnd = wnd.m_hWnd;
    // DestroyWindow also clears m_hWnd.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(WindowBinding, ForeignWindowsGetTemporaryWrappers)
{
    HWND foreign = ::CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, foreign);
    // A window made outside the framework has no permanent wrapper.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign));
    CWnd* temp = CWnd::FromHandle(foreign);
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(foreign, temp->m_hWnd);
    // The same temporary is returned again until DeleteTempMap clears it.
    EXPECT_EQ(temp, CWnd::FromHandle(foreign));
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(foreign));   // dropping a wrapper never destroys the window
    ::DestroyWindow(foreign);
}

// A window bound at a moment when its binding's entry finds no memory is found all the same, and
// no longer once it is let go of; one bound with memory enough alike.
TEST(WindowBinding, AWindowBoundWhileMemoryRunsOutIsFoundAllTheSame)
{
    HWND foreign = ::CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, foreign);
    // Runs once with the first allocation refused and once with none refused.
    for (const bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "with memory" : "the first request refused");
        CWnd bound;
        {
            AllocationProbe probe;
            if (!memory)
                probe.FailRequestsOf(1, 1);
            ASSERT_TRUE(bound.Attach(foreign));
            probe.StopFailing();
            // One refused request in the failing pass, none otherwise; Attach succeeds either way.
            EXPECT_EQ(memory ? 0u : 1u, probe.FailedCount());
        }
        EXPECT_EQ(&bound, CWnd::FromHandlePermanent(foreign));
        EXPECT_EQ(&bound, CWnd::FromHandle(foreign));
        // Detach returns the handle and removes the binding.
        EXPECT_EQ(foreign, bound.Detach());
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign));
    }
    ::DestroyWindow(foreign);
}

TEST(WindowBinding, DestructorDestroysAWindowStillAlive)
{
    HWND hwnd;
    {
        CTestWnd wnd;
        CreatePopup(wnd);
        hwnd = wnd.m_hWnd;
    }
    // The destructor destroyed the window that was still attached.
    EXPECT_FALSE(::IsWindow(hwnd));
}

namespace {
// Deletes itself in PostNcDestroy, once the window is gone, and reports this through a flag the
// caller owns. That flag must outlive the window.
class CSelfDeleting : public CWnd {
public:
    explicit CSelfDeleting(bool* deleted) : m_deleted(deleted) {}
    void PostNcDestroy() override
    {
        *m_deleted = true;
        // No member may be touched after this line.
        delete this;
    }
    bool* m_deleted;
};
} // namespace

TEST(WindowBinding, PostNcDestroyRunsAfterTheWindowIsGone)
{
    bool deleted = false;
    CSelfDeleting* wnd = new CSelfDeleting(&deleted);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hwnd = wnd->m_hWnd;
    ::DestroyWindow(hwnd);
    // DestroyWindow returns only after PostNcDestroy has run, so the flag is already set.
    EXPECT_TRUE(deleted);
    // The binding was removed before the object deleted itself.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
}

namespace {
// Watches an edit control it subclassed: its own message plus everything the edit does.
class CEditSpy : public CWnd {
public:
    int chars = 0;
    void OnChar(UINT ch, UINT repeat, UINT flags)
    {
        ++chars;
        if (ch != 'x')   // swallow 'x', pass the rest to the edit control
            CWnd::OnChar(ch, repeat, flags);
    }
    // Doubles wParam so a result shows this map answered, e.g. 7 -> 14.
    LRESULT OnCustom(WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 2); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEditSpy, CWnd)
    ON_WM_CHAR()
    ON_MESSAGE(WM_CUSTOM, OnCustom)
END_MESSAGE_MAP()
} // namespace

TEST(WindowBinding, SubclassedControlKeepsItsBehaviourAndGainsOurMap)
{
    CTestWnd parent;
    CreatePopup(parent);
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(IDC_CHILD), nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    // Saved to check that unsubclassing restores the edit's own procedure.
    LONG_PTR original = ::GetWindowLongPtrA(edit, GWLP_WNDPROC);

    CEditSpy spy;
    // Finds the edit by its id under the parent and routes its messages through our map first.
    ASSERT_TRUE(spy.SubclassDlgItem(IDC_CHILD, &parent));
    EXPECT_EQ(edit, spy.m_hWnd);
    EXPECT_EQ(&spy, CWnd::FromHandlePermanent(edit));
    EXPECT_EQ(14, spy.SendMessage(WM_CUSTOM, 7));
    spy.SendMessage(WM_CHAR, 'a', 1);
    spy.SendMessage(WM_CHAR, 'x', 1);
    spy.SendMessage(WM_CHAR, 'b', 1);
    // All three characters reach OnChar; 'x' stops there, so the edit holds "ab".
    EXPECT_EQ(3, spy.chars);
    EXPECT_STREQ("ab", spy.GetWindowText());
    EXPECT_FALSE(spy.SubclassWindow(edit));   // bound once only

    // UnsubclassWindow returns the handle, restores the saved procedure and drops the binding.
    EXPECT_EQ(edit, spy.UnsubclassWindow());
    EXPECT_EQ(original, ::GetWindowLongPtrA(edit, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit));
}

TEST(WindowBinding, CreatingASystemClassSubclassesIt)
{
    CTestWnd parent;
    CreatePopup(parent);
    CEditSpy edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "", WS_CHILD, CRect(0, 0, 50, 20), &parent, IDC_CHILD));
    // 4 * 2 = 8: a control created with the system EDIT class is already subclassed, yet typed
    // characters still reach the edit.
    EXPECT_EQ(8, edit.SendMessage(WM_CUSTOM, 4));
    edit.SendMessage(WM_CHAR, 'q', 1);
    EXPECT_STREQ("q", edit.GetWindowText());
}

TEST(MessageMaps, CommandsRangesAndDeclinedHandlers)
{
    CTestWnd wnd;
    CreatePopup(wnd);
    wnd.SendMessage(WM_COMMAND, ID_ONE);
    // A high word of 1 marks an accelerator. The range handler receives the id itself, 514.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RANGE_FIRST + 4, 1));   // accelerator
    EXPECT_EQ(ID_RANGE_FIRST + 4, wnd.lastRange);
    // 520 is one past the range, so lastRange stays 514.
    wnd.SendMessage(WM_COMMAND, ID_RANGE_LAST + 1);
    EXPECT_EQ(ID_RANGE_FIRST + 4, wnd.lastRange);
    // OnCmdMsg runs the declined handler and returns its FALSE.
    EXPECT_FALSE(wnd.OnCmdMsg(ID_DECLINED, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(2u, wnd.log.size());
    EXPECT_EQ("base one", wnd.log[0]);
    EXPECT_EQ("declined", wnd.log[1]);
}

TEST(MessageMaps, DisabledCommandIsNotExecuted)
{
    CTestWnd wnd;
    CreatePopup(wnd);
    wnd.enableOne = FALSE;
    // The update handler disables ID_ONE, and a disabled command is not dispatched.
    wnd.SendMessage(WM_COMMAND, ID_ONE);
    EXPECT_TRUE(wnd.log.empty());
    wnd.enableOne = TRUE;
    wnd.SendMessage(WM_COMMAND, ID_ONE);
    EXPECT_EQ(1u, wnd.log.size());
}

TEST(MessageMaps, DerivedMapOverridesAndInherits)
{
    CDerivedWnd wnd;
    CreatePopup(wnd);
    EXPECT_EQ(1, wnd.created);   // ON_WM_CREATE from the base map
    wnd.SendMessage(WM_COMMAND, ID_ONE);
    wnd.SendMessage(WM_COMMAND, ID_RANGE_FIRST);
    ASSERT_EQ(1u, wnd.log.size());
    EXPECT_EQ("derived one", wnd.log[0]);
    EXPECT_EQ(ID_RANGE_FIRST, wnd.lastRange);
    CmdHandlerInfo info;
    // Passing a CmdHandlerInfo asks which object would handle the command.
    EXPECT_TRUE(wnd.OnCmdMsg(ID_ONE, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&wnd, info.target);
    EXPECT_EQ(1u, wnd.log.size());   // asking does not run the handler
}

TEST(MessageMaps, ControlNotificationsAndWmNotify)
{
    CTestWnd wnd;
    CreatePopup(wnd);
    HWND child = ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd,
                                   reinterpret_cast<HMENU>(IDC_CHILD), nullptr, nullptr);
    // EN_CHANGE has an entry; EN_UPDATE has none and is ignored.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, EN_CHANGE), reinterpret_cast<LPARAM>(child));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, EN_UPDATE), reinterpret_cast<LPARAM>(child));
    // The click handler's 42 comes back. Id 601 has no entry and yields 0.
    EXPECT_EQ(42, Notify(wnd.m_hWnd, IDC_CHILD, NM_CLICK));
    EXPECT_EQ(0, Notify(wnd.m_hWnd, IDC_CHILD + 1, NM_CLICK));
    // 705 lies in 700–709; 710 does not, so lastNotifyRange stays 705.
    Notify(wnd.m_hWnd, 705, NM_DBLCLK);
    Notify(wnd.m_hWnd, 710, NM_DBLCLK);
    EXPECT_EQ(705u, wnd.lastNotifyRange);
    ASSERT_EQ(2u, wnd.log.size());
    EXPECT_EQ("child change", wnd.log[0]);
    EXPECT_EQ("click 600", wnd.log[1]);
}

TEST(MessageMaps, MessagesAndUnhandledDefaults)
{
    CTestWnd wnd;
    CreatePopup(wnd);
    // 3 + 4 = 7.
    EXPECT_EQ(7, wnd.SendMessage(WM_CUSTOM, 3, 4));
    // No entry for WM_SETTEXT, so it reaches DefWindowProc, which sets the caption.
    wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("through DefWindowProc"));
    EXPECT_STREQ("through DefWindowProc", wnd.GetWindowText());
}

TEST(MessageMaps, ExceptionInAHandlerDoesNotEndTheProcess)
{
    CTestWnd wnd;
    CreatePopup(wnd);
    // The exception is caught at the window procedure and the message returns 0.
    EXPECT_EQ(0, wnd.SendMessage(WM_THROWS));
    EXPECT_EQ(9, wnd.SendMessage(WM_CUSTOM, 4, 5));   // still alive and dispatching
}

TEST(MessageMaps, CmdUIOnAMenuItem)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_ONE, "One");
    // Aimed at the menu item at position 0 with id ID_ONE, so Enable, SetCheck, SetRadio and
    // SetText change that item.
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nIndex = 0;
    ui.m_nID = ID_ONE;
    ui.Enable(FALSE);
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
    ui.Enable(TRUE);
    ui.SetCheck(1);
    EXPECT_FALSE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
    // SetRadio(FALSE) clears the check mark set just before.
    ui.SetRadio(FALSE);
    EXPECT_FALSE(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
    ui.SetText("&Renamed");
    EXPECT_STREQ("&Renamed", menu.GetMenuString(0, MF_BYPOSITION));
}
