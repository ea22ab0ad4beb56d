/*
 * Binds Win32 window handles to CWnd objects and sends every message for those windows through one
 * window procedure to its object. AfxWndProc looks the handle up in a process-wide binding table.
 * A window that is still being created is bound there through g_creating. The current message is
 * recorded in g_current for Default(), and the object's WindowProc is called. WindowProc tries
 * OnWndMsg (commands, notifications, then the message map) before the default procedure. Handles
 * with no bound object get temporary wrappers from FromHandle, kept until DeleteTempMap.
 * Subclassing installs AfxWndProc and keeps the previous procedure, which DefWindowProc chains to
 * and Unbind puts back.
 */
#include "framework/wnd.h"

#include "framework/frame.h"
#include "framework/guard.h"
#include "framework/menuimages.h"
#include "framework/outofmemory.h"

#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <unordered_map>

namespace {

// Name of the window property that binds a window when the map could not take its entry; Find, Add
// and Remove all use it.
const char kBindingProperty[] = "KorveltaPrintWnd";

// The objects bound to windows. Every message the program dispatches looks its window up, and so
// do the walks up a window's parents: Wine answers GetProp through its server, a round trip each
// time (a paste of many cells made about fifteen of them a cell), so the bindings are kept here.
// Only a window whose entry found no memory, even after the memory reserve was given back, is
// bound through a window property instead, and looked up there when the map has no entry.
class CBindings {
public:
    // Reserving up front gives the map room for 1024 windows before it has to rehash.
    CBindings() { m_map.reserve(1024); }
    // Copies the map entry and the property count while holding the shared lock, then calls
    // GetPropA after the lock is released. GetPropA is called only when the map has no entry and
    // at least one window is bound by property, so a lookup normally costs one hash probe and no
    // server round trip.
    CWnd* Find(HWND wnd)
    {
        ::AcquireSRWLockShared(&m_lock);
        auto it = m_map.find(wnd);
        CWnd* found = it != m_map.end() ? it->second : nullptr;
        const bool byProperty = m_byProperty > 0;
        ::ReleaseSRWLockShared(&m_lock);
        if (found == nullptr && byProperty)
            found = static_cast<CWnd*>(::GetPropA(wnd, kBindingProperty));
        return found;
    }
    void Add(HWND wnd, CWnd* object) noexcept
    {
        ::AcquireSRWLockExclusive(&m_lock);
        bool added = false;
        // The first failure gives the memory reserve back (the new handler): the second try finds room.
        for (int attempt = 0; attempt < 2 && !added; ++attempt) {
            try {
                // operator[] may allocate a node; a bad_alloc is caught here so the lock is always
                // released.
                m_map[wnd] = object;
                added = true;
            } catch (...) {
            }
        }
        // Falls back to the property after both attempts fail. The count rises only if SetPropA
        // succeeds; if it also fails, the window stays unbound and Find returns null for it.
        if (!added && ::SetPropA(wnd, kBindingProperty, object))
            ++m_byProperty;
        ::ReleaseSRWLockExclusive(&m_lock);
    }
    // Erases only the entry that points to this object. An older object that is destroyed after
    // another object has bound the same handle leaves the newer binding in place; the property
    // check follows the same rule.
    void Remove(HWND wnd, const CWnd* object) noexcept
    {
        ::AcquireSRWLockExclusive(&m_lock);
        auto it = m_map.find(wnd);
        if (it != m_map.end() && it->second == object)
            m_map.erase(it);
        else if (m_byProperty > 0 && ::GetPropA(wnd, kBindingProperty) == object && ::RemovePropA(wnd, kBindingProperty))
            --m_byProperty;
        ::ReleaseSRWLockExclusive(&m_lock);
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> m_map;
    // While this is zero, Find and Remove never call the property functions.
    int m_byProperty = 0;                  // windows bound through the property
};

// A function-local static is built on first use, so the table exists before the first message
// whatever the order of static initialisation between files.
CBindings& Bindings()
{
    static CBindings bindings;
    return bindings;
}

// The object whose window is being created: bound by the first message the new window sends to
// our window procedure (WM_GETMINMAXINFO or WM_NCCREATE), so lpParam stays free for callers.
CWnd* g_creating = nullptr;

// The message being dispatched, for Default().
MSG g_current = {};

// Temporary wrappers, keyed by handle and owned here; a pointer to one stays valid until
// DeleteTempMap clears the map or Attach erases that handle.
std::map<HWND, std::unique_ptr<CWnd>>& TempWnds()
{
    static std::map<HWND, std::unique_ptr<CWnd>> wnds;
    return wnds;
}

// Marked temporary so that ~CWnd neither destroys nor unbinds a window that belongs to someone
// else.
class CTempWnd : public CWnd {
public:
    explicit CTempWnd(HWND wnd)
    {
        m_hWnd = wnd;
        m_bTemporary = true;
    }
    // Runs before the base destructor, which acts only on a non-null handle.
    ~CTempWnd() override { m_hWnd = nullptr; }
};

// A command that ran out of memory tells the person so and counts as carried out; anything else
// goes on to the window procedure's guard as before. The innermost WM_COMMAND catches, so a
// command sent from another's handler shows one box for one failure and the outer one goes on.
BOOL DispatchCommand(CWnd* wnd, WPARAM wParam, LPARAM lParam)
{
    // The handler may have destroyed the object (a frame closing): keep only the window's handle.
    const HWND self = wnd->m_hWnd;
    try {
        return wnd->OnCommand(wParam, lParam);
    } catch (const std::bad_alloc& e) {
        // A control's id is its parent's own, not a command the ribbon or the strings could name.
        AfxReportOutOfMemory(lParam == 0 ? LOWORD(wParam) : 0, self);
        guard_detail::ReportException(e.what());
        // TRUE makes OnWndMsg treat the command as handled, so it does not reach the default
        // procedure as well.
        return TRUE;
    }
}

} // namespace

// ---- window classes

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // Holds the class names for the life of the process, because callers keep the returned c_str()
    // pointers; set nodes never move when others are inserted.
    static std::set<std::string> names;
    char name[96];
    // The name encodes the style in hex and the three handles, so equal arguments always map to
    // one class; CS_DBLCLKS, for example, puts "8" in the style field.
    std::snprintf(name, sizeof name, "KorveltaWnd:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    auto it = names.find(name);
    if (it != names.end())
        return it->c_str();
    WNDCLASSA wc = {};
    wc.style = classStyle;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    WNDCLASSA existing;
    // An existing class of that name is reused. Only a failed registration of a new name returns
    // null, and a name is recorded only after it is known to exist.
    if (!::GetClassInfoA(wc.hInstance, name, &existing) && !::RegisterClassA(&wc))
        return nullptr;
    return names.insert(name).first->c_str();
}

// Returns true for an existing class without comparing its procedure or styles with the arguments;
// a null proc registers AfxWndProc.
bool AfxRegisterNamedClass(const char* name, UINT classStyle, WNDPROC proc, HCURSOR cursor, HBRUSH background,
                           HICON icon)
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA existing;
    if (::GetClassInfoA(instance, name, &existing))
        return true;
    WNDCLASSA wc = {};
    wc.style = classStyle;
    wc.lpfnWndProc = proc ? proc : AfxWndProc;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    return ::RegisterClassA(&wc) != 0;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An unbound window while a CreateEx is pending is taken to be the window being created.
    // g_creating is cleared at once, so only one window can take that object.
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd == nullptr && g_creating != nullptr) {
        wnd = g_creating;
        g_creating = nullptr;
        wnd->Bind(hwnd);
    }
    // Windows with no object and no pending creation get plain default handling.
    if (wnd == nullptr)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);

    // Saving and restoring makes g_current nest. A SendMessage from inside a handler dispatches
    // recursively, and after it returns, Default() again sees the outer message.
    MSG saved = g_current;
    g_current.hwnd = hwnd;
    g_current.message = message;
    g_current.wParam = wParam;
    g_current.lParam = lParam;
    LRESULT result = GuardedCall([&] { return wnd->WindowProc(message, wParam, lParam); }, LRESULT(0));
    g_current = saved;

    // The handle check skips an object that was detached or rebound while it handled WM_NCDESTROY.
    // The object is unbound before PostNcDestroy and not used after it.
    if (message == WM_NCDESTROY && wnd->m_hWnd == hwnd) {
        wnd->Unbind();
        GuardedCall([&] { wnd->PostNcDestroy(); });
    }
    return result;
}

// ---- binding

CWnd::~CWnd()
{
    // Destroys the window only while this object is still bound to a live handle. WM_NCDESTROY
    // then unbinds it, so the second check catches only the cases where that did not happen.
    if (m_hWnd != nullptr && !m_bTemporary) {
        if (::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this)
            ::DestroyWindow(m_hWnd);   // unbinds at WM_NCDESTROY
        if (m_hWnd != nullptr)
            Unbind();
    }
}

// Returns bound objects only, never temporary wrappers.
CWnd* CWnd::FromHandlePermanent(HWND wnd)
{
    if (wnd == nullptr)
        return nullptr;
    return Bindings().Find(wnd);
}

// For an unbound window, creates a temporary wrapper on first request. The same handle then
// returns the same wrapper until DeleteTempMap.
CWnd* CWnd::FromHandle(HWND wnd)
{
    if (wnd == nullptr)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(wnd))
        return permanent;
    auto& temp = TempWnds();
    auto it = temp.find(wnd);
    if (it != temp.end())
        return it->second.get();
    return temp.emplace(wnd, std::make_unique<CTempWnd>(wnd)).first->second.get();
}

// Destroys every temporary wrapper; any pointer FromHandle returned for an unbound window dangles
// afterwards.
void CWnd::DeleteTempMap()
{
    TempWnds().clear();
}

void CWnd::Bind(HWND wnd)
{
    m_hWnd = wnd;
    Bindings().Add(wnd, this);
}

void CWnd::Unbind()
{
    if (m_hWnd == nullptr)
        return;
    // Puts the old procedure back only while AfxWndProc is still installed, so a procedure
    // installed on top of ours later is not overwritten.
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == AfxWndProc)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Bindings().Remove(m_hWnd, this);
    m_hWnd = nullptr;
}

BOOL CWnd::Attach(HWND wnd)
{
    // Refuses a null handle, an object that already has a window, and a window bound to another
    // object.
    if (wnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(wnd) != nullptr)
        return FALSE;
    // Drops any temporary wrapper so that FromHandle returns this object from now on; an earlier
    // pointer to that wrapper dangles.
    TempWnds().erase(wnd);
    Bind(wnd);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND wnd = m_hWnd;
    // A subclassed window goes through UnsubclassWindow instead, so its own procedure is restored;
    // both paths return the handle, or null if there was none.
    if (wnd != nullptr && m_pfnSuper == nullptr) {
        Bindings().Remove(wnd, this);
        m_hWnd = nullptr;
    } else if (wnd != nullptr) {
        UnsubclassWindow();
    }
    return wnd;
}

BOOL CWnd::SubclassWindow(HWND wnd)
{
    // Binding happens before the procedure is swapped, so the first message AfxWndProc receives
    // for the window already finds this object.
    if (!Attach(wnd))
        return FALSE;
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // A window of one of our own classes already has our procedure: nothing to chain to.
    m_pfnSuper = (old == AfxWndProc) ? nullptr : old;
    // Runs once the object is bound and m_pfnSuper is set, so anything it sends reaches this
    // object and default handling chains correctly.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (parent == nullptr)
        return FALSE;
    HWND control = ::GetDlgItem(parent->m_hWnd, id);
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    HWND wnd = m_hWnd;
    Unbind();
    return wnd;
}

// ---- creation

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // With no class given, a shared class is used, with double-click messages, the arrow cursor
    // and the system window colour (COLOR_WINDOW + 1 is Win32's form for a system colour brush).
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, CCreateContext* context)
{
    // Always creates a child window, whatever the caller's style.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param)
{
    // Converts the rectangle: {10, 20, 110, 70} becomes x 10, y 20, width 100, height 50. The id
    // travels in the HMENU slot, as Win32 expects for child windows.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    // An object holds at most one window at a time.
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = ::GetModuleHandleA(nullptr);
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs))
        return FALSE;

    // Restoring the previous value afterwards lets a CreateEx called during another window's
    // creation hand the outer pending object back.
    CWnd* previous = g_creating;
    g_creating = this;
    HWND wnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (g_creating == this)
        g_creating = nullptr;
    g_creating = previous;
    if (wnd == nullptr)
        return FALSE;
    // A window of a system class (edit, combo box, ...) never reached our procedure: subclass it.
    if (m_hWnd == nullptr)
        SubclassWindow(wnd);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// ---- dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A context menu asks the window it reports to for its items' pictures.
    if ((message == WM_MEASUREITEM || message == WM_DRAWITEM) &&
        CMenuImages::Get().OnMenuItemMessage(message, wParam, lParam))
        return TRUE;
    // OnWndMsg gets the first chance; if it declines, DefWindowProc either chains to a subclassed
    // window's own procedure or uses the system default.
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A command counts as handled, with result 0, only when DispatchCommand says so; otherwise it
    // goes on to default handling.
    if (message == WM_COMMAND) {
        if (!DispatchCommand(this, wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        // Without a header there is no code or id to look up.
        if (lParam == 0)
            return FALSE;
        return OnNotify(wParam, lParam, result);
    }
    // Any other message is looked up by number in the message map; a thunk that returns FALSE also
    // sends the message on to default handling.
    const MessageMapEntry* entry = FindEntry(GetMessageMap(), MsgKind::Message, 0, message);
    if (entry == nullptr)
        return FALSE;
    MsgCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    if (!entry->thunk(this, call))
        return FALSE;
    *result = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    // A null control handle means a menu item or accelerator. Id 0 is never handled, and the code
    // is replaced with CN_COMMAND; control notifications keep their own code.
    if (control == nullptr) {
        if (id == 0)
            return FALSE;
        // A menu item or accelerator whose update handler disables it does nothing, even when the
        // element was shown before the state changed.
        if (!IsCommandEnabled(id))
            return TRUE;
        code = CN_COMMAND;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    // Entries are matched by notification code and sending control id, and the handler gets the
    // NMHDR itself through extra.
    const MessageMapEntry* entry = FindEntry(GetMessageMap(), MsgKind::Notify, static_cast<int>(header->code),
                                             static_cast<UINT>(header->idFrom));
    if (entry == nullptr)
        return FALSE;
    MsgCall call;
    call.message = WM_NOTIFY;
    call.nID = static_cast<UINT>(header->idFrom);
    call.code = static_cast<int>(header->code);
    call.extra = header;
    if (!entry->thunk(this, call))
        return FALSE;
    *result = call.result;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window goes to its original procedure, not straight to the system default.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Meaningful only during a dispatch; outside one, g_current is back to its zeroed state and
    // this replays message 0 with zero parameters.
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return &g_current;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    // Walks from the message's window up through its parents, stopping at the first bound object
    // that takes the message. stop is included in the walk, and a null stop walks to the top.
    for (HWND wnd = msg->hwnd; wnd != nullptr; wnd = ::GetParent(wnd)) {
        CWnd* object = FromHandlePermanent(wnd);
        if (object != nullptr && object->PreTranslateMessage(msg))
            return TRUE;
        if (wnd == stop)
            break;
    }
    return FALSE;
}

const MessageMap* CWnd::GetThisMessageMap()
{
    // Holds only the end marker, so CWnd maps no messages itself and names CCmdTarget's map as its
    // base.
    static const MessageMapEntry entries[] = { { MsgKind::End, 0, 0, 0, nullptr } };
    static const MessageMap map = { &CCmdTarget::GetThisMessageMap, entries };
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

// ---- relatives

CFrameWnd* CWnd::GetParentFrame() const
{
    // Starts at the parent, so a frame never finds itself; unbound windows and non-frames are
    // passed over.
    for (HWND wnd = ::GetParent(m_hWnd); wnd != nullptr; wnd = ::GetParent(wnd)) {
        if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(wnd)))
            return frame;
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    // Starts from this window if it is a frame, otherwise from its nearest frame, then climbs from
    // frame to frame until none is above.
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this));
    if (frame == nullptr)
        frame = GetParentFrame();
    while (frame != nullptr) {
        CFrameWnd* up = frame->GetParentFrame();
        if (up == nullptr)
            break;
        frame = up;
    }
    return frame;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    // Visits children in Z order and descends only into children that have children. Unbound
    // children are reached through temporary wrappers, which stay until DeleteTempMap.
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, message, wParam, lParam);
        if (deep && ::GetTopWindow(child) != nullptr)
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// ---- wrappers

void CWnd::GetWindowText(CString& text) const
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    // One more byte for the terminator. ReleaseBuffer takes the count actually copied, because the
    // text can change between the two calls.
    char* buffer = text.GetBuffer(length + 1);
    int got = ::GetWindowTextA(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer(got);
}

CString CWnd::GetDlgItemText(int id) const
{
    CString text;
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (item != nullptr)
        FromHandle(item)->GetWindowText(text);
    return text;
}

void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}

void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = GetStyle();
    // For example, style WS_VISIBLE with remove WS_VISIBLE and add WS_BORDER gives WS_BORDER
    // alone; an unchanged style returns FALSE and writes nothing.
    DWORD changed = (style & ~remove) | add;
    if (style == changed)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    // Extra flags (SWP_FRAMECHANGED, for example) are applied without moving, sizing, reordering
    // or activating the window.
    if (swpFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = GetExStyle();
    DWORD changed = (style & ~remove) | add;
    if (style == changed)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    if (swpFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const
{
    // Filled in here so callers only choose the mask.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    CRect area;
    // Centres over the alternate owner if given, otherwise over the parent of a child or the owner
    // of a top-level window, otherwise over the desktop work area.
    HWND over = alternateOwner ? alternateOwner->m_hWnd
                               : ((GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    if (over != nullptr)
        ::GetWindowRect(over, &area);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    CRect mine;
    GetWindowRect(&mine);
    // For example, an area from 0 to 1000 wide and a window 400 wide give x = 0 + 600 / 2 = 300.
    int x = area.left + (area.Width() - mine.Width()) / 2;
    int y = area.top + (area.Height() - mine.Height()) / 2;
    // A child is placed in its parent's client coordinates, so the screen position is converted.
    if (GetStyle() & WS_CHILD) {
        CPoint p(x, y);
        ::ScreenToClient(::GetParent(m_hWnd), &p);
        x = p.x;
        y = p.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
