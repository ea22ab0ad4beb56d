/*
 * Creates and runs frame windows: a frame loads its resources, builds its pane and view while
 * WM_CREATE is handled, then lays its visible control bars along the top or bottom edge and gives
 * the pane what is left. Keys pass through the frame's accelerators unless an edit control keeps
 * them, and commands go through the active view, the frame's own map and, for the outermost frame
 * only, the application. The main tabbed frame keeps its child frames in tab order with one active
 * child; only the active child is shown, and each child adds itself to that list after creation
 * and removes itself on WM_DESTROY. Closing the main frame saves and closes every document, and
 * its WM_NCDESTROY posts WM_QUIT.
 */
#include "framework/frame.h"

#include "framework/app.h"
#include "framework/doc.h"
#include "framework/stdids.h"
#include "framework/view.h"

#include <algorithm>
#include <string.h>

namespace {
CString FirstField(const CString& text)
{
    // "Editor\nDoc\nFilter" gives "Editor"; text without a newline comes back whole.
    int cut = text.Find('\n');
    return cut < 0 ? text : text.Left(cut);
}
} // namespace

// ---- CControlBar

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    // Both arguments are ignored: the size is whatever the bar's window already has.
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars skip the update; wParam (TRUE from CFrameWnd::OnIdleUpdateCmdUI) is passed on as
    // disableIfNoHandler.
    if (GetStyle() & WS_VISIBLE) {
        CFrameWnd* target = GetParentFrame();
        if (target != nullptr)
            OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    }
    return 0;
}

// ---- CFrameWnd

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A default class is registered only when the caller named none; COLOR_BTNFACE + 1 is the
    // Win32 form for a system colour brush.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                       const char* menuName, DWORD exStyle, CCreateContext* context)
{
    HMENU menu = nullptr;
    if (menuName != nullptr)
        menu = ::LoadMenuA(AfxGetResourceHandle(), menuName);
    m_strTitle = title;
    CRect r(rect);
    int x = r.left, y = r.top, w = r.Width(), h = r.Height();
    // rectDefault holds CW_USEDEFAULT in left and top, so it compares equal only to itself.
    // CW_USEDEFAULT is for overlapped windows only, so a child frame gets a zero rectangle
    // instead.
    if (r == rectDefault) {
        x = y = w = h = CW_USEDEFAULT;
        if (style & WS_CHILD)
            x = y = w = h = 0;
    }
    // Set before CreateEx because OnCreate and OnCreateClient run inside it; cleared only after
    // success.
    m_pCreateContext = context;
    BOOL ok = CreateEx(exStyle, className, title, style, x, y, w, h, parent ? parent->m_hWnd : nullptr, menu, context);
    if (!ok) {
        // The loaded menu belongs to no window when creation fails, so it is destroyed here.
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return FALSE;   // a window that was created and failed has deleted this object already
    }
    m_pCreateContext = nullptr;
    // Records the menu the window ended up with, which is null when none was loaded.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(UINT resourceId)
{
    // Only the first successful load counts: a later call with another id keeps the table already
    // held.
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId));
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    CString title;
    if (title.LoadString(resourceId))
        m_strTitle = FirstField(title);
    HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId));
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
    const char* menuName = nullptr;
    // Child frames get no menu, and the menu is named only when the resource exists, so a missing
    // menu is not an error.
    if (!(style & WS_CHILD) && ::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId), RT_MENU))
        menuName = MAKEINTRESOURCEA(resourceId);
    // Create assigns its title argument to m_strTitle, so the caption is handed over from a
    // separate copy rather than from m_strTitle's own buffer.
    CString caption = m_strTitle;
    if (!Create(cls, caption, style, rectDefault, parent, menuName, 0, context))
        return FALSE;
    LoadAccelTable(resourceId);
    // Without a context no view came through OnCreateClient, so the descendants get
    // WM_INITIALUPDATE now; with one, InitialUpdateFrame sends it when the frame is made visible.
    if (context == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The context given to Create arrives as the creation parameter; returning -1 here makes the
    // window creation fail.
    CCreateContext* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (!OnCreateClient(cs, context))
        return -1;
    // The view was created with an empty rectangle; this layout gives it its real size.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    // m_pNewViewClass is a factory called in CreateView; without one the frame starts with no
    // view.
    if (context != nullptr && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (context == nullptr || !context->m_pNewViewClass)
        return nullptr;
    CView* view = context->m_pNewViewClass();
    if (view == nullptr)
        return nullptr;
    // The id AFX_IDW_PANE_FIRST makes this view the pane that RecalcLayout sizes and OnEraseBkgnd
    // looks for.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;   // the view deleted itself with its window
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    // Setting the same view again sends no notifications; otherwise the old view hears of losing
    // activation before the new one hears of gaining it.
    if (view == old)
        return;
    m_pViewActive = view;
    if (notify && old != nullptr)
        old->OnActivateView(FALSE, view, old);
    if (notify && view != nullptr)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    (void)doc;
    CView* view = GetActiveView();
    if (view == nullptr) {
        // Only a window with a permanent CWnd object that is a CView is taken; it is made active
        // without notice because OnActivateView is called below when the frame becomes visible.
        view = dynamic_cast<CView*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
        if (view != nullptr)
            SetActiveView(view, FALSE);
    }
    if (makeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        ActivateFrame();
        if (view != nullptr)
            view->OnActivateView(TRUE, view, view);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    if (cmdShow == -1)
        cmdShow = !IsWindowVisible() ? SW_SHOWNORMAL : (IsIconic() ? SW_RESTORE : SW_SHOW);
    ShowWindow(cmdShow);
    if (!(GetStyle() & WS_CHILD))
        BringWindowToTop();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CString title = m_strTitle;
    CDocument* doc = GetActiveDocument();
    // With FWS_ADDTOTITLE, m_strTitle "Editor" and document "Report" give "Editor - Report"; an
    // empty m_strTitle gives just "Report".
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc != nullptr)
        title = m_strTitle.IsEmpty() ? doc->GetTitle() : m_strTitle + " - " + doc->GetTitle();
    // The text is set only when it differs, so repeated calls leave the caption untouched.
    if (GetWindowText() != title)
        SetWindowText(title);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    // Bars are taken in z-order from the top child, each one taking its height off the remaining
    // rectangle's top or bottom edge.
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        CControlBar* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(child));
        if (bar == nullptr || !(::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        // The height is capped at what is left: client height 100 with a 30-pixel top bar leaves
        // rows 30 to 100; a 90-pixel bottom bar after it gets only 70, and the pane gets height 0.
        int height = std::min(static_cast<int>(bar->CalcFixedLayout(TRUE, TRUE).cy), std::max(0, rect.Height()));
        if (bar->m_dwBarStyle & CBRS_ALIGN_BOTTOM) {
            ::MoveWindow(child, rect.left, rect.bottom - height, rect.Width(), height, TRUE);
            rect.bottom -= height;
        } else {
            ::MoveWindow(child, rect.left, rect.top, rect.Width(), height, TRUE);
            rect.top += height;
        }
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, rect.left, rect.top, rect.Width(), std::max(0, rect.Height()), TRUE);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // TRUE reaches each bar's OnIdleUpdateCmdUI as its wParam.
    if (m_hWnd != nullptr)
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerInfo* pHandlerInfo)
{
    // Route order: the active view (which also tries its document), then this frame's own map,
    // then possibly the application.
    CView* view = GetActiveView();
    if (view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Only the outermost frame hands on to the application: a child frame's route continues in
    // the main frame, which asks the application last.
    if (m_hWnd == nullptr || GetParentFrame() == nullptr) {
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return FALSE;
}

UINT CFrameWnd::PassUndoOnMessage()
{
    // The function-local static registers the message once per process; the same name gives the
    // same message number in every process that registers it.
    static const UINT message = ::RegisterWindowMessageA("KorveltaEditPassesUndoOn");
    return message;
}

BOOL CFrameWnd::IsEditControlKey(const MSG* msg)
{
    // Only key-down and character messages can be kept by an edit control.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR)
        return FALSE;
    char name[32] = {};
    if (msg->hwnd == nullptr || ::GetClassNameA(msg->hwnd, name, sizeof name) == 0)
        return FALSE;
    // Any class whose name begins with RichEdit counts, whatever version suffix follows.
    if (lstrcmpiA(name, "Edit") != 0 && _strnicmp(name, "RichEdit", 8) != 0)
        return FALSE;
    // Characters are never kept here: only key-down messages are tested against the table below.
    if (msg->message == WM_CHAR)
        return FALSE;
    // GetKeyState gives the key's state when the message was posted; negative means the key was
    // down.
    bool control = ::GetKeyState(VK_CONTROL) < 0;
    bool shift = ::GetKeyState(VK_SHIFT) < 0;
    bool alt = ::GetKeyState(VK_MENU) < 0;
    // Every Alt combination is left to the accelerators.
    if (alt)
        return FALSE;
    switch (msg->wParam) {
    case 'C': case 'V': case 'X': case 'A':
        return control && !shift;
    case 'Z':
        // An editor that opened by itself (on the next cell after Enter) and holds nothing typed
        // would swallow the key and undo nothing: it may hand Undo to the commands instead.
        return control && !shift && ::SendMessageA(msg->hwnd, PassUndoOnMessage(), 0, 0) == 0;
    case VK_DELETE:
        return shift && !control;
    case VK_INSERT:
        return shift != control;   // Shift+Ins pastes, Ctrl+Ins copies
    default:
        return FALSE;
    }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // A nonzero TranslateAccelerator result means the key became a command, and TRUE tells the
    // message loop not to dispatch it again.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
        !IsEditControlKey(msg))
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg) != 0;
    return FALSE;
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    // Default processing comes first; a minimized frame has no client area worth laying out.
    Default();
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // The main frame asks about every modified document first; cancelling leaves everything open,
    // and otherwise DestroyWindow below leads to WM_QUIT through OnNcDestroy.
    if (app != nullptr && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
    } else if (CDocument* doc = GetActiveDocument()) {
        if (!doc->CanCloseFrame(this))
            return;
        bool otherFrame = false;
        // Another frame counts only if one of the document's views has a window whose frame is not
        // this one.
        for (CView* view : doc->GetViews())
            otherFrame = otherFrame || (view->m_hWnd && view->GetParentFrame() != this);
        if (!otherFrame) {
            // With no other frame showing the document, closing the document takes this frame with
            // it; otherwise only this frame is destroyed.
            doc->OnCloseDocument();   // destroys this frame
            return;
        }
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    // Logging off or shutting down asks what closing the program asks: each modified document
    // its question. Cancel keeps the session (and every document) as it is.
    CWinApp* app = AfxGetApp();
    // Any other frame lets the session end without asking.
    if (app != nullptr && app->m_pMainWnd == this)
        return app->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL ending)
{
    // The session ends without WM_CLOSE or a way out of the loop: what the program writes when
    // it exits is written now.
    CWinApp* app = AfxGetApp();
    // ExitInstance's return value is not used here; only what it writes matters.
    if (ending && app != nullptr && app->m_pMainWnd == this)
        app->ExitInstance();
}

void CFrameWnd::OnDestroy()
{
    // WM_DESTROY reaches the frame before its child windows, so the view pointer is dropped before
    // the view is destroyed.
    m_pViewActive = nullptr;
    Default();
}

void CFrameWnd::OnNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // Clearing the pointer makes AfxGetMainWnd return null from here on; the quit message ends
        // the loop when GetMessage returns 0 for it.
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Default();
}

void CFrameWnd::OnSetFocus(CWnd* old)
{
    // The frame itself takes no keys. A frame hosting documents hands the focus on to the active
    // document's frame, which hands it to its view: activation and a dialog or message box closing
    // all give the focus to the top-level frame first.
    CFrameWnd* active = GetActiveFrame();
    // In the tabbed main frame the active frame is the active child, whose own OnSetFocus then
    // finds itself as the active frame and gives the focus to its view.
    if (active != nullptr && active != this && active->m_hWnd != nullptr && active->IsWindowVisible()) {
        active->SetFocus();
        return;
    }
    CView* view = GetActiveView();
    if (view != nullptr && view->m_hWnd != nullptr)
        view->SetFocus();
    else
        CWnd::OnSetFocus(old);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc)
{
    // The pane covers the client area; erasing under it only flickers.
    if (::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST) != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(dc);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu)
{
    // The system menu and a missing popup get no update pass.
    if (sysMenu || popup == nullptr)
        return;
    CCmdUI ui;
    ui.m_pMenu = popup;
    int count = popup->GetMenuItemCount();
    ui.m_nIndexMax = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        UINT id = popup->GetMenuItemID(i);
        // GetMenuItemID gives 0 for a separator and -1 for an item that opens a sub-menu.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;   // separators and sub-menus
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_nID = id;
        ui.m_pSubMenu = nullptr;
        // Each item is updated through this frame's command route, so handlers anywhere on it may
        // enable, check or retitle it.
        ui.DoUpdate(this, TRUE);
    }
}

// ---- CMDIFrameWnd

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_NEXT_PANE, OnWindowNext)
    ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, OnUpdateWindowNext)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext*)
{
    // The tab area takes the pane id, so RecalcLayout sizes it like a view; the context is
    // ignored, since this frame never makes a view of its own.
    m_wndTabArea.m_pFrame = this;
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return m_wndTabArea.CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    // With no active child the main frame itself is the active frame.
    return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    if (m_pActiveChild != nullptr)
        return m_pActiveChild->GetActiveDocument();
    return CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerInfo* pHandlerInfo)
{
    // The active child's route, which starts at its view, is tried first; then the main frame's
    // own route, which ends at the application; the windows dialog's command comes last.
    if (m_pActiveChild != nullptr && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return OnWindowsDialogCmd(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    CMDIChildWnd* old = m_pActiveChild;
    // A child not in the list is ignored, so only frames added through AddChild can become active.
    if (child != nullptr && std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        return;
    if (child != old) {
        m_pActiveChild = child;
        if (child != nullptr) {
            // The new child is placed on the tab area's child rectangle, brought to the top and
            // shown before the old one is hidden.
            CRect rect = m_wndTabArea.GetChildRect();
            ::SetWindowPos(child->m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
        }
        if (old != nullptr && old->m_hWnd != nullptr) {
            old->ShowWindow(SW_HIDE);
            old->OnMDIActivate(FALSE, child, old);
        }
        if (child != nullptr)
            child->OnMDIActivate(TRUE, child, old);
        if (m_wndTabArea.m_hWnd != nullptr)
            m_wndTabArea.Invalidate();
        OnUpdateFrameTitle(TRUE);
    } else if (child != nullptr) {
        child->ShowWindow(SW_SHOW);
    }
}

void CMDIFrameWnd::MDINext(BOOL previous)
{
    // With fewer than two children, or none active, there is nothing to move to.
    if (m_children.size() < 2 || m_pActiveChild == nullptr)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), m_pActiveChild);
    size_t index = static_cast<size_t>(it - m_children.begin());
    size_t n = m_children.size();
    // n is added before subtracting so the unsigned index wraps instead of underflowing: with 3
    // children, going back from index 0 gives (0 + 3 - 1) % 3 = 2.
    index = previous ? (index + n - 1) % n : (index + 1) % n;
    MDIActivate(m_children[index]);
}

void CMDIFrameWnd::OnUpdateWindowNext(CCmdUI* ui)
{
    ui->Enable(m_children.size() > 1);
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child)
{
    // A child already in the list is not added twice; it keeps its place in the tab order.
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
    if (m_wndTabArea.m_hWnd != nullptr)
        m_wndTabArea.Invalidate();
}

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    size_t index = static_cast<size_t>(it - m_children.begin());
    m_children.erase(it);
    if (m_pActiveChild == child) {
        // Cleared first so MDIActivate sees no old child and neither hides nor notifies the frame
        // being destroyed.
        m_pActiveChild = nullptr;
        if (!m_children.empty())
            MDIActivate(m_children[std::min(index, m_children.size() - 1)]);
        else
            OnUpdateFrameTitle(TRUE);
    }
    if (m_wndTabArea.m_hWnd != nullptr)
        m_wndTabArea.Invalidate();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CString title = m_strTitle;
    CDocument* doc = GetActiveDocument();
    // Unlike CFrameWnd's version, an empty m_strTitle still gets the " - " separator.
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc != nullptr)
        title = m_strTitle + " - " + doc->GetTitle();
    if (m_hWnd != nullptr && GetWindowText() != title)
        SetWindowText(title);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    CFrameWnd::OnIdleUpdateCmdUI();
}

// ---- CMDIChildWnd

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Caption, borders and WS_VISIBLE are stripped so the child starts hidden inside the tab area;
    // MDIActivate shows it.
    cs.style &= ~(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP | WS_VISIBLE);
    cs.style |= WS_CHILD | WS_CLIPCHILDREN;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // Creation fails unless the parent, or the main window when none is given, is a tabbed main
    // frame whose tab area already exists.
    CMDIFrameWnd* mainFrame = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd());
    if (mainFrame == nullptr || mainFrame->m_wndTabArea.m_hWnd == nullptr)
        return FALSE;
    m_pMDIFrame = mainFrame;
    CString title;
    if (title.LoadString(resourceId))
        m_strTitle = FirstField(title);
    HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId));
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
    CRect rect = mainFrame->m_wndTabArea.GetChildRect();
    // The counter is shared by all child frames and advances on every attempt, including failed
    // ones.
    static UINT nextId = 1;   // child ids only have to differ from each other
    m_pCreateContext = context;
    // Only FWS_ADDTOTITLE is kept from the style; the tab area window is the parent.
    if (!CreateEx(0, cls, m_strTitle, (style & FWS_ADDTOTITLE) | WS_CHILD | WS_CLIPCHILDREN, rect.left, rect.top,
                  rect.Width(), rect.Height(), mainFrame->m_wndTabArea.m_hWnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nextId++)), context))
        return FALSE;
    m_pCreateContext = nullptr;
    // The child joins the tab list only after creation succeeds; it is not activated until
    // ActivateFrame calls MDIActivate.
    mainFrame->AddChild(this);
    LoadAccelTable(resourceId);
    if (context == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int)
{
    MDIActivate();
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd*, CWnd*)
{
    CView* view = GetActiveView();
    // The view is passed as both the activated and the deactivated view.
    if (view != nullptr)
        view->OnActivateView(activate, view, view);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL)
{
    CDocument* doc = GetActiveDocument();
    // A child's caption is its document's title alone, or m_strTitle when it has none.
    CString title = doc ? doc->GetTitle() : m_strTitle;
    if (GetWindowText() != title)
        SetWindowText(title);
    if (m_pMDIFrame != nullptr) {
        if (m_pMDIFrame->m_wndTabArea.m_hWnd != nullptr)
            m_pMDIFrame->m_wndTabArea.Invalidate();
        // The main frame's caption follows this child only while it is the active tab.
        if (m_pMDIFrame->MDIGetActive() == this)
            m_pMDIFrame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg)
{
    // The child's accelerators raise commands at the main frame, whose route starts at this
    // child's view and ends at the application.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
        m_pMDIFrame != nullptr && !IsEditControlKey(msg))
        return ::TranslateAcceleratorA(m_pMDIFrame->m_hWnd, m_hAccelTable, msg) != 0;
    return FALSE;
}

void CMDIChildWnd::OnClose()
{
    // Like CFrameWnd::OnClose, except the frame is removed through MDIDestroy, and its OnDestroy
    // then activates a neighbouring tab.
    CDocument* doc = GetActiveDocument();
    if (doc != nullptr) {
        if (!doc->CanCloseFrame(this))
            return;
        bool otherFrame = false;
        for (CView* view : doc->GetViews())
            otherFrame = otherFrame || (view->m_hWnd && view->GetParentFrame() != this);
        if (!otherFrame) {
            doc->OnCloseDocument();
            return;
        }
    }
    MDIDestroy();
}

void CMDIChildWnd::OnDestroy()
{
    // The child leaves the tab list before the base class clears its view, so a new active child
    // is chosen while this one is still being destroyed.
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->RemoveChild(this);
    CFrameWnd::OnDestroy();
}
