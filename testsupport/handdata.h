#pragma once
// HandData: a data object of one format and medium, made by hand as another program would answer:
// with its bytes in a block the receiver owns, in a block lent to it (released through the object,
// so the receiver must copy it), or with a failure, the thread's last error set as the system's
// clipboard sets it. Pastes and drops of such data are tested with it, handed to the grid, to a
// drop target, or put in place of the clipboard's (AfxSetClipboardDataObject).
#include <windows.h>
#include <ole2.h>

#include <cstring>
#include <string>
#include <vector>

class HandData : public IDataObject {
public:
    CLIPFORMAT format = CF_TEXT;
    DWORD tymed = TYMED_HGLOBAL;
    std::string bytes;
    HRESULT answer = S_OK;                 // a failure is answered instead of the data
    DWORD lastError = 0;                   // ... with this as the thread's last error
    bool lend = false;                     // the block stays this object's (pUnkForRelease)
    LONG refs = 1;                         // the test owns the object: this only counts
    int getDataCalls = 0;

    HandData() = default;
    explicit HandData(std::string text) : bytes(std::move(text)) {}
    HandData(HRESULT failure, DWORD error) : answer(failure), lastError(error) {}
    HandData(const HandData&) = delete;
    HandData& operator=(const HandData&) = delete;
    virtual ~HandData()
    {
        for (HGLOBAL block : m_lent)
            ::GlobalFree(block);
    }

    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(::InterlockedIncrement(&refs)); }
    STDMETHOD_(ULONG, Release)() override { return static_cast<ULONG>(::InterlockedDecrement(&refs)); }
    STDMETHOD(GetData)(FORMATETC* etc, STGMEDIUM* medium) override
    {
        ++getDataCalls;
        if (etc->cfFormat != format)
            return DV_E_FORMATETC;
        if (FAILED(answer)) {
            ::SetLastError(lastError);
            return answer;
        }
        if (tymed == TYMED_ISTREAM) {
            medium->tymed = TYMED_ISTREAM;
            ::CreateStreamOnHGlobal(nullptr, TRUE, &medium->pstm);
            medium->pUnkForRelease = nullptr;
            return S_OK;
        }
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (block == nullptr)
            return E_OUTOFMEMORY;
        if (!bytes.empty())
            std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
        ::GlobalUnlock(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        if (lend) {
            medium->pUnkForRelease = this;
            AddRef();
            m_lent.push_back(block);
        }
        return S_OK;
    }
    STDMETHOD(GetDataHere)(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHOD(QueryGetData)(FORMATETC* etc) override
    {
        // Says yes to the format whatever medium is asked: the receiver must look at what it gets.
        return etc->cfFormat == format ? S_OK : DV_E_FORMATETC;
    }
    STDMETHOD(GetCanonicalFormatEtc)(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHOD(SetData)(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHOD(EnumFormatEtc)(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHOD(DAdvise)(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHOD(DUnadvise)(DWORD) override { return E_NOTIMPL; }
    STDMETHOD(EnumDAdvise)(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::vector<HGLOBAL> m_lent;           // freed by this object, not by the receiver
};

// What a source, or the system's clipboard, answers for text it offers and cannot give: the
// failure, the thread's last error with it (the clipboard tells of no memory only there), and
// whether that means that memory ran out.
struct UnreadableText {
    HRESULT answer;
    DWORD lastError;
    bool noMemory;
};
inline std::vector<UnreadableText> UnreadableTextAnswers()
{
    return {
        {E_OUTOFMEMORY, 0, true},
        {STG_E_INSUFFICIENTMEMORY, 0, true},
        {DV_E_FORMATETC, ERROR_NOT_ENOUGH_MEMORY, true},
        {DV_E_FORMATETC, ERROR_OUTOFMEMORY, true},
        {DV_E_FORMATETC, 0, false},
        {E_UNEXPECTED, 0, false},
        {E_FAIL, ERROR_ACCESS_DENIED, false},
    };
}
