// COleDataSource and COleDataObject over ole32.
#include "framework/oledata.h"

#include "framework/guard.h"
#include <shlobj.h>
#include <cstring>
#include <new>

namespace {

// The source last put on the clipboard by SetClipboard. It is cleared when that source is
// destroyed. GetClipboardOwner checks it against OleIsCurrentClipboard because another program may
// have taken the clipboard since.
COleDataSource* g_clipboardSource = nullptr;
// Set only by AfxSetClipboardDataObject, which takes no reference for it. While it is non-null,
// AttachClipboard reads from it and does not call OleGetClipboard.
IDataObject* g_clipboardStandIn = nullptr;

// Whether GetData failed for want of memory. `lastError` is the thread's last error after it, set
// to 0 before.
bool NoMemoryFor(HRESULT answer, DWORD lastError)
{
    // Either channel counts. For example, GetData answering DV_E_FORMATETC while the last error is
    // ERROR_NOT_ENOUGH_MEMORY gives true, because the system clipboard reports a failed transfer
    // as a missing format.
    return answer == E_OUTOFMEMORY || answer == STG_E_INSUFFICIENTMEMORY || lastError == ERROR_NOT_ENOUGH_MEMORY ||
           lastError == ERROR_OUTOFMEMORY;
}

// A copy of a global block for the caller to own; null when there is no memory for it, or (with
// *unreadable set) when the block cannot be read.
HGLOBAL CopyBlock(HGLOBAL block, bool* unreadable = nullptr)
{
    // Cleared first, so a caller sees true only on the path where the source block would not lock.
    if (unreadable != nullptr)
        *unreadable = false;
    SIZE_T size = ::GlobalSize(block);
    // A block of no bytes cannot be locked: its copy is one zero byte.
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | (size == 0 ? GMEM_ZEROINIT : 0), size == 0 ? 1 : size);
    // Null here means GlobalAlloc failed, and unreadable stays false. An empty source returns its
    // zero-initialised one-byte copy without locking either block.
    if (copy == nullptr || size == 0)
        return copy;
    const void* from = ::GlobalLock(block);
    void* to = ::GlobalLock(copy);
    // Both blocks must be locked before copying. Whichever one did lock is unlocked and the new
    // block is freed. unreadable is set only when the source would not lock, so a failed lock on
    // the copy reads as no memory.
    if (from == nullptr || to == nullptr) {
        if (unreadable != nullptr)
            *unreadable = from == nullptr;
        if (from != nullptr)
            ::GlobalUnlock(block);
        if (to != nullptr)
            ::GlobalUnlock(copy);
        ::GlobalFree(copy);
        return nullptr;
    }
    // Exactly GlobalSize(block) bytes are copied; the copy was allocated with at least that size.
    std::memcpy(to, from, size);
    ::GlobalUnlock(copy);
    ::GlobalUnlock(block);
    return copy;
}

// The default drop source: Esc cancels, releasing the left button drops, the system cursors.
class CDefaultDropSource : public IDropSource {
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        return GuardedCall([&]() -> HRESULT {
            if (out == nullptr)
                return E_POINTER;
            // Both interfaces answer the same pointer. The AddRef balances the Release the caller
            // will make.
            if (iid == IID_IUnknown || iid == IID_IDropSource) {
                *out = static_cast<IDropSource*>(this);
                AddRef();
                return S_OK;
            }
            *out = nullptr;
            return E_NOINTERFACE;
        }, E_UNEXPECTED);
    }
    STDMETHOD_(ULONG, AddRef)() override
    {
        // m_refs starts at 1, which is the reference DoDragDrop keeps in `own`.
        return GuardedCall([&]() -> ULONG { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }, 0);
    }
    STDMETHOD_(ULONG, Release)() override
    {
        return GuardedCall([&]() -> ULONG {
            LONG n = ::InterlockedDecrement(&m_refs);
            // After delete only the local n is read, never a member.
            if (n == 0)
                delete this;
            return static_cast<ULONG>(n);
        }, 0);
    }
    STDMETHOD(QueryContinueDrag)(BOOL escape, DWORD keys) override
    {
        return GuardedCall([&]() -> HRESULT {
            // Esc is tested before the button, so pressing Esc just as the button comes up cancels
            // rather than drops.
            if (escape)
                return DRAGDROP_S_CANCEL;
            if ((keys & MK_LBUTTON) == 0)
                return DRAGDROP_S_DROP;
            return S_OK;
        }, DRAGDROP_S_CANCEL);
    }
    STDMETHOD(GiveFeedback)(DWORD) override
    {
        // OLE draws its standard cursor for every effect.
        return GuardedCall([]() -> HRESULT { return DRAGDROP_S_USEDEFAULTCURSORS; }, DRAGDROP_S_USEDEFAULTCURSORS);
    }

private:
    LONG m_refs = 1;
};

}  // namespace

// ---- COleDataSource

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource()
{
    // Forgetting itself here means GetClipboardOwner never answers a destroyed object.
    if (g_clipboardSource == this)
        g_clipboardSource = nullptr;
    Empty();
}

void COleDataSource::Empty()
{
    // Each entry owns its block, so a block handed to CacheGlobalData must not be freed by the
    // caller.
    for (Entry& e : m_entries)
        ::GlobalFree(e.block);
    m_entries.clear();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, const FORMATETC* etc)
{
    // A null block is ignored, so no entry ever holds null.
    if (block == nullptr)
        return;
    FORMATETC f = { format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    // The caller's aspect and lindex are kept. The format argument overrides etc->cfFormat, ptd is
    // dropped, and tymed is forced to TYMED_HGLOBAL, because the entry stores only an HGLOBAL and
    // no target device.
    if (etc != nullptr) {
        f = *etc;
        f.cfFormat = format;
        f.ptd = nullptr;
        f.tymed = TYMED_HGLOBAL;
    }
    for (Entry& e : m_entries) {
        // The key is format plus aspect. Caching CF_TEXT twice for DVASPECT_CONTENT frees the
        // first block and keeps the second, while the same format under another aspect gets its
        // own entry.
        if (e.etc.cfFormat == format && e.etc.dwAspect == f.dwAspect) {
            // Caching the very same handle again must not free it, or the entry would keep a freed
            // block.
            if (e.block != block)
                ::GlobalFree(e.block);
            e.block = block;
            e.etc = f;
            return;
        }
    }
    m_entries.push_back({ f, block });
}

// Returns the first entry that matches fully. When nothing matches, *why holds the reason the last
// candidate of that format was rejected. For example, a CF_TEXT content entry asked for as
// DVASPECT_ICON gives DV_E_DVASPECT, and no CF_TEXT entry at all gives DV_E_FORMATETC.
const COleDataSource::Entry* COleDataSource::Find(const FORMATETC* etc, HRESULT* why) const
{
    *why = DV_E_FORMATETC;
    // why must be non-null. A null request answers DV_E_FORMATETC.
    if (etc == nullptr)
        return nullptr;
    for (const Entry& e : m_entries) {
        if (e.etc.cfFormat != etc->cfFormat)
            continue;
        // Aspects are tested as bits: any overlap between the requested and stored aspects
        // matches.
        if ((etc->dwAspect & e.etc.dwAspect) == 0) {
            *why = DV_E_DVASPECT;
            continue;
        }
        // The requested tymed only needs to include HGLOBAL, so TYMED_HGLOBAL | TYMED_ISTREAM
        // passes.
        if ((etc->tymed & TYMED_HGLOBAL) == 0) {
            *why = DV_E_TYMED;
            continue;
        }
        // A requested lindex of -1 matches any stored lindex; any other value must be equal.
        if (etc->lindex != -1 && etc->lindex != e.etc.lindex) {
            *why = DV_E_LINDEX;
            continue;
        }
        *why = S_OK;
        return &e;
    }
    return nullptr;
}

STDMETHODIMP COleDataSource::QueryInterface(REFIID iid, void** out)
{
    return GuardedCall([&]() -> HRESULT {
        if (out == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }, E_UNEXPECTED);
}

STDMETHODIMP_(ULONG) COleDataSource::AddRef()
{
    return GuardedCall([&]() -> ULONG { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }, 0);
}

STDMETHODIMP_(ULONG) COleDataSource::Release()
{
    return GuardedCall([&]() -> ULONG {
        LONG n = ::InterlockedDecrement(&m_refs);
        // The protected destructor runs here and frees every cached block.
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }, 0);
}

STDMETHODIMP COleDataSource::GetData(FORMATETC* etc, STGMEDIUM* medium)
{
    return GuardedCall([&]() -> HRESULT {
        if (etc == nullptr || medium == nullptr)
            return E_INVALIDARG;
        // The medium is zeroed before any failure, so on error the caller sees TYMED_NULL and has
        // nothing to release.
        std::memset(medium, 0, sizeof *medium);
        HRESULT why;
        const Entry* e = Find(etc, &why);
        if (e == nullptr)
            return why;
        // The receiver owns what it gets: a copy, with nobody else to release it.
        HGLOBAL copy = CopyBlock(e->block);
        // Any failure of the copy is reported as E_OUTOFMEMORY.
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        // A null pUnkForRelease makes ReleaseStgMedium GlobalFree the block. GetGlobalData then
        // passes it on to its caller as is.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }, E_UNEXPECTED);
}

STDMETHODIMP COleDataSource::GetDataHere(FORMATETC* etc, STGMEDIUM* medium)
{
    return GuardedCall([&]() -> HRESULT {
        if (etc == nullptr || medium == nullptr)
            return E_INVALIDARG;
        HRESULT why;
        const Entry* e = Find(etc, &why);
        if (e == nullptr)
            return why;
        if (medium->tymed != TYMED_HGLOBAL || medium->hGlobal == nullptr)
            return DV_E_TYMED;
        SIZE_T size = ::GlobalSize(e->block);
        // The caller's block stays the caller's. A 100-byte entry against a 64-byte medium gives
        // STG_E_MEDIUMFULL; a 200-byte medium receives 100 bytes and the rest is untouched.
        if (::GlobalSize(medium->hGlobal) < size)
            return STG_E_MEDIUMFULL;
        const void* from = ::GlobalLock(e->block);
        void* to = ::GlobalLock(medium->hGlobal);
        if (from != nullptr && to != nullptr)
            std::memcpy(to, from, size);
        if (from != nullptr)
            ::GlobalUnlock(e->block);
        if (to != nullptr)
            ::GlobalUnlock(medium->hGlobal);
        // A failed lock on either side reads as no memory, after whichever block did lock is
        // unlocked.
        return from != nullptr && to != nullptr ? S_OK : E_OUTOFMEMORY;
    }, E_UNEXPECTED);
}

STDMETHODIMP COleDataSource::QueryGetData(FORMATETC* etc)
{
    return GuardedCall([&]() -> HRESULT {
        HRESULT why;
        // Going through Find keeps these answers identical to GetData's.
        return Find(etc, &why) != nullptr ? S_OK : why;
    }, E_UNEXPECTED);
}

STDMETHODIMP COleDataSource::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out)
{
    return GuardedCall([&]() -> HRESULT {
        if (out == nullptr)
            return E_INVALIDARG;
        if (in != nullptr)
            *out = *in;
        out->ptd = nullptr;
        // Every format is its own canonical form.
        return DATA_S_SAMEFORMATETC;
    }, E_UNEXPECTED);
}

STDMETHODIMP COleDataSource::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    // The source is filled only through CacheGlobalData.
    return GuardedCall([]() -> HRESULT { return E_NOTIMPL; }, E_UNEXPECTED);
}

STDMETHODIMP COleDataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out)
{
    return GuardedCall([&]() -> HRESULT {
        if (out == nullptr)
            return E_POINTER;
        *out = nullptr;
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> list;
        for (const Entry& e : m_entries)
            list.push_back(e.etc);
        // Entries hold no target device, so the list carries no pointers. An empty source passes
        // null and gets an enumerator with no items.
        return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.empty() ? nullptr : list.data(), out);
    }, E_UNEXPECTED);
}

STDMETHODIMP COleDataSource::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return GuardedCall([]() -> HRESULT { return OLE_E_ADVISENOTSUPPORTED; }, E_UNEXPECTED);
}

STDMETHODIMP COleDataSource::DUnadvise(DWORD)
{
    return GuardedCall([]() -> HRESULT { return OLE_E_ADVISENOTSUPPORTED; }, E_UNEXPECTED);
}

STDMETHODIMP COleDataSource::EnumDAdvise(IEnumSTATDATA** out)
{
    return GuardedCall([&]() -> HRESULT {
        if (out != nullptr)
            *out = nullptr;
        return OLE_E_ADVISENOTSUPPORTED;
    }, E_UNEXPECTED);
}

bool COleDataSource::SetClipboard()
{
    const HRESULT result = ::OleSetClipboard(this);
    // A shortage of memory travels as std::bad_alloc, like any other failed allocation; every
    // other failure gives false.
    if (result == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (FAILED(result))
        return false;
    // Recorded only once OleSetClipboard has succeeded.
    g_clipboardSource = this;
    return true;
}

DWORD COleDataSource::DoDragDrop(DWORD allowedEffects, IDropSource* source)
{
    IDropSource* dropSource = source;
    CDefaultDropSource* own = nullptr;
    if (dropSource == nullptr) {
        // Created with one reference, given back once the loop ends.
        own = new CDefaultDropSource;
        dropSource = own;
    }
    DWORD effect = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(this, dropSource, allowedEffects, &effect);
    if (own != nullptr)
        own->Release();
    // Only a real drop reports an effect. A cancel or an error gives DROPEFFECT_NONE whatever OLE
    // wrote.
    if (hr != DRAGDROP_S_DROP)
        effect = DROPEFFECT_NONE;
    return effect;
}

COleDataSource* COleDataSource::GetClipboardOwner()
{
    // Once another program copies, this answers null even though g_clipboardSource is still set.
    if (g_clipboardSource != nullptr && ::OleIsCurrentClipboard(g_clipboardSource) == S_OK)
        return g_clipboardSource;
    return nullptr;
}

void COleDataSource::FlushClipboard()
{
    // Flushing only when the clipboard is ours leaves other programs' data alone.
    if (GetClipboardOwner() != nullptr)
        ::OleFlushClipboard();
}

// ---- COleDataObject

void COleDataObject::Attach(IDataObject* data, BOOL autoRelease)
{
    // Releasing first means a second Attach gives back the previous reference instead of leaking
    // it.
    Release();
    m_data = data;
    m_autoRelease = autoRelease;
}

IDataObject* COleDataObject::Detach()
{
    // The caller takes over whatever reference the wrapper held; nothing is released.
    IDataObject* data = m_data;
    m_data = nullptr;
    m_autoRelease = FALSE;
    return data;
}

BOOL COleDataObject::AttachClipboard()
{
    IDataObject* data = nullptr;
    if (g_clipboardStandIn != nullptr) {
        data = g_clipboardStandIn;
        // The wrapper gets its own reference, which Release later gives back, so the test seam's
        // pointer is left as it was. OleGetClipboard already hands out a referenced object.
        data->AddRef();
    } else if (FAILED(::OleGetClipboard(&data)) || data == nullptr) {
        return FALSE;
    }
    Attach(data, TRUE);
    return TRUE;
}

IDataObject* AfxSetClipboardDataObject(IDataObject* data)
{
    IDataObject* previous = g_clipboardStandIn;
    g_clipboardStandIn = data;
    // No reference is taken or given back: the caller keeps data alive for as long as it is set.
    return previous;
}

void COleDataObject::Release()
{
    // Both fields are reset, so a second Release does nothing.
    if (m_data != nullptr && m_autoRelease)
        m_data->Release();
    m_data = nullptr;
    m_autoRelease = FALSE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const
{
    if (m_data == nullptr)
        return FALSE;
    FORMATETC etc = { format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    // Only S_OK counts; S_FALSE or any error means not available.
    return m_data->QueryGetData(&etc) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const
{
    if (m_data == nullptr)
        return nullptr;
    FORMATETC etc = { format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    STGMEDIUM medium = {};
    ::SetLastError(0);
    const HRESULT answer = m_data->GetData(&etc, &medium);
    if (FAILED(answer)) {
        if (NoMemoryFor(answer, ::GetLastError()))
            throw std::bad_alloc();
        return nullptr;
    }
    // A medium of another kind is released and treated as a missing format.
    if (medium.tymed != TYMED_HGLOBAL || medium.hGlobal == nullptr) {
        ::ReleaseStgMedium(&medium);
        return nullptr;
    }
    // With no pUnkForRelease the block already belongs to the caller.
    if (medium.pUnkForRelease == nullptr)
        return medium.hGlobal;
    // Someone else frees this block: the caller gets a copy it can free itself.
    bool unreadable = false;
    HGLOBAL copy = CopyBlock(medium.hGlobal, &unreadable);
    ::ReleaseStgMedium(&medium);
    // The medium is released before throwing. A source that cannot be read answers null, as for a
    // missing format, while a copy that found no room throws.
    if (copy == nullptr && !unreadable)
        throw std::bad_alloc();
    return copy;
}
