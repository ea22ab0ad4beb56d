// COleDropTarget: IDropTarget over the virtual handlers of a derived class.
#include "framework/oledroptarget.h"
#include "framework/guard.h"
#include "framework/outofmemory.h"
#include "framework/scopeguard.h"
#include "framework/wnd.h"

#include <new>

COleDropTarget::~COleDropTarget()
{
    // Revoking first stops OLE calling in; then any data held from an unfinished drag is let go.
    Revoke();
    LetGoOfData();
}

BOOL COleDropTarget::Register(CWnd* wnd)
{
    // A registered target refuses a second window; Revoke first to move it.
    if (wnd == nullptr || wnd->m_hWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    if (FAILED(::RegisterDragDrop(wnd->m_hWnd, this)))
        return FALSE;
    // Set only after RegisterDragDrop succeeds, because Revoke keys on m_hWnd.
    m_hWnd = wnd->m_hWnd;
    m_pWnd = wnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == nullptr)
        return;
    ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    m_pWnd = nullptr;
}

// By default every drop is refused; a derived class overrides these.
DWORD COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DWORD COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DWORD, CPoint) { return FALSE; }
DWORD COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

CPoint COleDropTarget::ClientPoint(POINTL point) const
{
    POINT p = { point.x, point.y };
    // OLE gives screen coordinates. An unregistered target passes them through unchanged.
    if (m_hWnd != nullptr)
        ::ScreenToClient(m_hWnd, &p);
    return CPoint(p.x, p.y);
}

// Example: answer MOVE|SCROLL with allowed COPY gives no common effect, so the move falls back to
// COPY, returning COPY|SCROLL. An answer of SCROLL alone gives DROPEFFECT_NONE, scroll bit
// included.
DWORD COleDropTarget::WithinAllowed(DWORD answer, DWORD allowed)
{
    const DWORD scroll = answer & DROPEFFECT_SCROLL;
    DWORD effect = answer & allowed & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // A move the source does not allow falls back to the copy it does.
    if (effect == 0 && (answer & DROPEFFECT_MOVE) && (allowed & DROPEFFECT_COPY))
        effect = DROPEFFECT_COPY;
    return effect == 0 ? DROPEFFECT_NONE : effect | scroll;
}

void COleDropTarget::HoldData(IDataObject* data)
{
    // Taking the reference before LetGoOfData keeps a re-held object alive while the old reference
    // goes. The wrapper does not auto-release; m_dragData owns the reference.
    data->AddRef();
    LetGoOfData();
    m_dragData = data;
    m_dataObject.Attach(data, FALSE);
}

void COleDropTarget::LetGoOfData()
{
    // The wrapper is detached before the reference it points at is dropped.
    m_dataObject.Release();
    if (m_dragData != nullptr)
        m_dragData->Release();
    m_dragData = nullptr;
}

DWORD COleDropTarget::Answer(DWORD keyState, CPoint point, DWORD allowed)
{
    // A scroll answer wins: OnDragOver is not asked while the window scrolls.
    DWORD answer = OnDragScroll(m_pWnd, keyState, point);
    if ((answer & DROPEFFECT_SCROLL) == 0)
        answer = OnDragOver(m_pWnd, &m_dataObject, keyState, point);
    return WithinAllowed(answer, allowed);
}

STDMETHODIMP COleDropTarget::QueryInterface(REFIID iid, void** out)
{
    return GuardedCall([&]() -> HRESULT {
        if (out == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *out = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }, E_UNEXPECTED);
}

STDMETHODIMP_(ULONG) COleDropTarget::AddRef()
{
    return GuardedCall([&]() -> ULONG { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }, 0);
}

STDMETHODIMP_(ULONG) COleDropTarget::Release()
{
    // A member of its window's object: the last release deletes nothing.
    return GuardedCall([&]() -> ULONG { return static_cast<ULONG>(::InterlockedDecrement(&m_refs)); }, 0);
}

STDMETHODIMP COleDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    return GuardedCall([&]() -> HRESULT {
        if (effect == nullptr)
            return E_INVALIDARG;
        // On entry *effect holds the effects the source allows; it is overwritten with the answer.
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        // Drops anything left from a drag that ended without DragLeave or Drop.
        LetGoOfData();
        // An unregistered target or null data answers no effect but still succeeds.
        if (data == nullptr || m_hWnd == nullptr)
            return S_OK;
        HoldData(data);
        const CPoint p = ClientPoint(point);
        DWORD answer = OnDragEnter(m_pWnd, &m_dataObject, keyState, p);
        *effect = WithinAllowed(answer, allowed);
        return S_OK;
    }, E_UNEXPECTED);
}

STDMETHODIMP COleDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    return GuardedCall([&]() -> HRESULT {
        if (effect == nullptr)
            return E_INVALIDARG;
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        // A drag whose DragEnter held nothing answers no effect on every move.
        if (m_dragData == nullptr)
            return S_OK;
        *effect = Answer(keyState, ClientPoint(point), allowed);
        return S_OK;
    }, E_UNEXPECTED);
}

STDMETHODIMP COleDropTarget::DragLeave()
{
    return GuardedCall([&]() -> HRESULT {
        // OnDragLeave is called only for a drag that reached OnDragEnter.
        if (m_dragData != nullptr)
            OnDragLeave(m_pWnd);
        LetGoOfData();
        return S_OK;
    }, E_UNEXPECTED);
}

STDMETHODIMP COleDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    return GuardedCall([&]() -> HRESULT {
        if (effect == nullptr)
            return E_INVALIDARG;
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        // The drag's data is let go of however the drop ends.
        auto letGo = OnScopeExit([this] { LetGoOfData(); });
        // The drop's data object is the one to read (it is the drag's under OLE, but need not be).
        if (data != nullptr && data != m_dragData)
            HoldData(data);
        if (m_dragData == nullptr)
            return S_OK;
        const CPoint p = ClientPoint(point);
        // The scroll bit only guides feedback during the drag, so the effect dropped is copy, move
        // or link.
        DWORD chosen = Answer(keyState, p, allowed) & ~DROPEFFECT_SCROLL;
        if (chosen == DROPEFFECT_NONE) {
            // A drop refused at the last moment gets OnDragLeave, so the derived class clears its
            // feedback as for a drag that left.
            OnDragLeave(m_pWnd);
            return S_OK;
        }
        try {
            // If OnDrop answers FALSE, *effect stays DROPEFFECT_NONE.
            if (OnDrop(m_pWnd, &m_dataObject, chosen, p))
                *effect = chosen;
        } catch (const std::bad_alloc&) {
            // A drop is a command given with the mouse: memory that ran out is told as for any
            // other, and the source hears that nothing was dropped.
            AfxReportOutOfMemory(0, m_hWnd);
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }, E_UNEXPECTED);
}
