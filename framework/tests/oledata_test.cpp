// The OLE data transfer layer: the shared memory file, our data source on the clipboard and in a
// drop, the data object wrapper, and the drop target driven through its IDropTarget methods.
#include "framework/oledata.h"
#include "framework/oledroptarget.h"
#include "framework/sharedfile.h"
#include "framework/wnd.h"
#include "testsupport/handdata.h"
#include <gtest/gtest.h>
#include <cstring>
#include <new>
#include <string>

namespace {

// Copies the bytes, embedded and trailing zeros included, into a new movable global block of
// exactly their size. The handle goes to the caller, who frees it or hands it on, as
// CacheGlobalData does below.
HGLOBAL TextBlock(const std::string& bytes)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

// Returns every byte GlobalSize reports rather than a C string, so embedded and trailing zeros
// take part in the comparisons.
std::string BlockBytes(HGLOBAL h)
{
    const char* p = static_cast<const char*>(::GlobalLock(h));
    std::string s(p, ::GlobalSize(h));
    ::GlobalUnlock(h);
    return s;
}


// OLE is initialized once for the whole suite on this thread, before any test; the clipboard and
// drag-and-drop tests depend on it.
class OleDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::OleInitialize(nullptr); }
};

}  // namespace

TEST_F(OleDataTest, SharedFileGrowsInStepsAndDetachesCutToSize)
{
    CSharedFile file;
    // A fresh file holds no block. The first one-byte write rounds the capacity up to one
    // 4096-byte step.
    EXPECT_EQ(file.GetCapacity(), 0u);
    ASSERT_TRUE(file.Write("a", 1));
    EXPECT_EQ(file.GetCapacity(), 4096u);
    std::string big(4096, 'x');
    // 1 + 4096 = 4097 bytes no longer fit in 4096, so capacity grows by one more step to 8192,
    // while the length stays at what was written.
    ASSERT_TRUE(file.Write(big.data(), static_cast<UINT>(big.size())));
    EXPECT_EQ(file.GetCapacity(), 8192u);
    EXPECT_EQ(file.GetLength(), 4097u);
    // Detach hands over the block cut to the length (4097, not 8192) and leaves the file empty
    // with no handle. The caller now owns and frees it.
    HGLOBAL h = file.Detach();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(::GlobalSize(h), 4097u);
    EXPECT_EQ(BlockBytes(h), "a" + big);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetHandle(), nullptr);

    // Reading someone's block: all of it, then nothing; the block stays the caller's.
    CSharedFile reader;
    // With FALSE the reader uses the block as it is and may not grow it; reading starts at offset
    // 0.
    reader.SetHandle(h, FALSE);
    char buf[5000] = {};
    // The 5000-byte buffer takes all 4097 bytes. The position is then at the end, so the second
    // read returns 0.
    EXPECT_EQ(reader.Read(buf, sizeof buf), 4097u);
    EXPECT_EQ(reader.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(buf[0], 'a');
    EXPECT_FALSE(reader.Write(big.data(), 10)) << "a block that may not grow takes no more than it has";
    // Close leaves the borrowed block allocated at its old size, hence the explicit GlobalFree
    // afterwards.
    reader.Close();
    EXPECT_EQ(::GlobalSize(h), 4097u);
    ::GlobalFree(h);
}

TEST_F(OleDataTest, DataSourceGivesCopiesAndAnswersFormats)
{
    COleDataSource* source = new COleDataSource;
    // The source starts with one reference, the creator's.
    EXPECT_EQ(source->RefCount(), 1u);
    // The cached block passes to the source; its six bytes include the trailing zero so the copy
    // is checked byte for byte.
    HGLOBAL block = TextBlock(std::string("hello\0", 6));
    source->CacheGlobalData(CF_TEXT, block);

    FORMATETC text = { CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    FORMATETC unicode = { CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    FORMATETC stream = { CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM };
    // A format never cached gives DV_E_FORMATETC. A cached format asked for on a medium other than
    // a global block gives DV_E_TYMED.
    EXPECT_EQ(source->QueryGetData(&text), S_OK);
    EXPECT_EQ(source->QueryGetData(&unicode), DV_E_FORMATETC);
    EXPECT_EQ(source->QueryGetData(&stream), DV_E_TYMED);

    STGMEDIUM medium = {};
    // GetData hands out a fresh copy with no release object, so ReleaseStgMedium frees just that
    // copy and the cached block stays for later requests.
    ASSERT_EQ(source->GetData(&text, &medium), S_OK);
    EXPECT_NE(medium.hGlobal, block) << "the receiver owns what it gets";
    EXPECT_EQ(medium.pUnkForRelease, nullptr);
    EXPECT_EQ(BlockBytes(medium.hGlobal), std::string("hello\0", 6));
    ::ReleaseStgMedium(&medium);
    EXPECT_EQ(source->GetData(&unicode, &medium), DV_E_FORMATETC);

    IEnumFORMATETC* formats = nullptr;
    // Only one format was cached, so asking for up to four yields n = 1.
    ASSERT_EQ(source->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC got[4] = {};
    ULONG n = 0;
    formats->Next(4, got, &n);
    formats->Release();
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(got[0].cfFormat, CF_TEXT);
    // Enumerating settable formats is not supported.
    EXPECT_EQ(source->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);

    IDataObject* asData = nullptr;
    // QueryInterface adds a reference: 1 + 1 = 2. Releasing both brings the count to 0, and the
    // source is not touched after its last Release.
    ASSERT_EQ(source->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&asData)), S_OK);
    EXPECT_EQ(source->RefCount(), 2u);
    asData->Release();
    EXPECT_EQ(source->Release(), 0u);
}

TEST_F(OleDataTest, ClipboardHoldsTheSourceAndFlushKeepsTheText)
{
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, TextBlock(std::string("clip\0", 5)));
    // OLE takes at least one reference of its own when the source goes on the clipboard, so the
    // count is 2 or more.
    ASSERT_TRUE(source->SetClipboard());
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);
    EXPECT_GE(source->RefCount(), 2u);
    // A balanced AddRef/Release pair leaves the count where it was.
    source->AddRef();
    source->Release();   // ours, the clipboard still holds one

    COleDataObject data;
    // The wrapper reads from the clipboard's data object. GetGlobalData returns a block the test
    // owns and frees.
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    HGLOBAL h = data.GetGlobalData(CF_TEXT);
    ASSERT_NE(h, nullptr);
    // The cached text ends in a zero, so it reads as the C string "clip".
    EXPECT_EQ(std::string(static_cast<const char*>(::GlobalLock(h))), "clip");
    ::GlobalUnlock(h);
    ::GlobalFree(h);
    // The wrapper drops its hold on the clipboard data before the source is flushed.
    data.Release();

    const ULONG before = source->RefCount();
    // Release returns the new count, one less than before.
    EXPECT_EQ(source->Release(), before - 1);   // the creator's reference
    COleDataSource::FlushClipboard();            // the clipboard's reference goes: the source is gone
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
    // After the flush the text stays on the system clipboard as plain data, readable without OLE.
    // The clipboard keeps that handle, so it is only unlocked here.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE text = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(::GlobalLock(text))), "clip");
    ::GlobalUnlock(text);
    ::CloseClipboard();
}

// Data offered that cannot be had for want of memory throws std::bad_alloc, as any request that
// finds none; other failures give nothing. An empty block lent by its source copies as one zero
// byte: there is nothing in it to lock.
TEST_F(OleDataTest, DataThatCannotBeHadForWantOfMemoryThrows)
{
    // Each case has a hand-made data object answer GetData with one result code and one last
    // error. A case marked noMemory must throw; any other case gives null.
    for (const UnreadableText& c : UnreadableTextAnswers()) {
        SCOPED_TRACE(::testing::Message() << std::hex << "answer 0x" << c.answer << std::dec << ", last error "
                                          << c.lastError);
        HandData data(c.answer, c.lastError);
        COleDataObject object;
        // With FALSE the wrapper takes no reference it would later give back, which suits an
        // object on the stack.
        object.Attach(&data, FALSE);
        // The format is offered, so any failure comes from GetData itself.
        ASSERT_TRUE(object.IsDataAvailable(CF_TEXT));
        if (c.noMemory)
            EXPECT_THROW(object.GetGlobalData(CF_TEXT), std::bad_alloc);
        else
            EXPECT_EQ(nullptr, object.GetGlobalData(CF_TEXT));
        // Exactly one GetData call per case: a failure is not retried.
        EXPECT_EQ(1, data.getDataCalls);
    }
    HandData empty{std::string()};
    empty.lend = true;
    COleDataObject object;
    object.Attach(&empty, FALSE);
    HGLOBAL copy = object.GetGlobalData(CF_TEXT);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(std::string(1, '\0'), BlockBytes(copy));
    ::GlobalFree(copy);
    // The loaned medium was released after copying, leaving the object's count where it started.
    EXPECT_EQ(1, empty.refs);
}

TEST_F(OleDataTest, DataObjectCopiesLoanedBlocksAndReleasesWhatItHolds)
{
    HandData lent(std::string("abc\0", 4));
    // "lend" makes the medium come with a release object, so the wrapper must copy it before
    // giving it back.
    lent.lend = true;                      // released through the object: the wrapper copies it
    HandData* loaned = &lent;
    {
        COleDataObject data;
        // This AddRef is the reference that Attach with TRUE takes over and returns when the
        // wrapper is destroyed, so the count is 2 while the wrapper lives.
        loaned->AddRef();
        data.Attach(loaned, TRUE);
        EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
        EXPECT_FALSE(data.IsDataAvailable(CF_UNICODETEXT));
        HGLOBAL h = data.GetGlobalData(CF_TEXT);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(BlockBytes(h), std::string("abc\0", 4));
        ::GlobalFree(h);
        // A format not offered yields null.
        EXPECT_EQ(data.GetGlobalData(CF_UNICODETEXT), nullptr);
        EXPECT_EQ(loaned->refs, 2);
    }
    EXPECT_EQ(loaned->refs, 1) << "the wrapper gave its reference back";
    {
        COleDataObject data;
        // With FALSE, the wrapper's destruction leaves the count alone.
        data.Attach(loaned, FALSE);
    }
    EXPECT_EQ(loaned->refs, 1);
}

namespace {

// Counts each callback, keeps the last point and answers with the effects held in answer and
// dropAnswer. DragEnter answers none unless text is offered.
struct RecordingTarget : COleDropTarget {
    DWORD answer = DROPEFFECT_MOVE;
    BOOL dropAnswer = TRUE;
    CPoint lastPoint;
    int enters = 0, overs = 0, leaves = 0, drops = 0;
    DWORD dropEffect = 0;
    DWORD OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint p) override
    {
        enters++;
        lastPoint = p;
        return data->IsDataAvailable(CF_TEXT) ? answer : DROPEFFECT_NONE;
    }
    DWORD OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint p) override
    {
        overs++;
        lastPoint = p;
        return answer;
    }
    void OnDragLeave(CWnd*) override { leaves++; }
    BOOL OnDrop(CWnd*, COleDataObject*, DWORD effect, CPoint p) override
    {
        drops++;
        dropEffect = effect;
        lastPoint = p;
        return dropAnswer;
    }
};

}  // namespace

TEST_F(OleDataTest, DropTargetKeepsToAllowedEffectsAndCountsExactly)
{
    // The window sits at (100, 50), so screen and client coordinates differ and the conversion is
    // visible.
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "t", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CWnd wnd;
    wnd.Attach(hwnd);
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, TextBlock(std::string("x\0", 2)));
    {
        RecordingTarget target;
        ASSERT_TRUE(target.Register(&wnd));
        // A second registration on the same window fails.
        EXPECT_FALSE(target.Register(&wnd)) << "once";
        EXPECT_GE(target.RefCount(), 1u);

        // OLE passes screen coordinates. Client point (10, 20) is converted to screen here, and
        // the target must convert it back before calling the handler.
        POINT screen = { 10, 20 };
        ::ClientToScreen(hwnd, &screen);
        POINTL at = { screen.x, screen.y };
        DWORD effect = DROPEFFECT_COPY;   // the source allows copying only
        // The handler answers MOVE, but only COPY is allowed, so the reported effect is COPY.
        ASSERT_EQ(target.DragEnter(source, 0, at, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY)) << "a move the source forbids becomes its copy";
        EXPECT_EQ(target.lastPoint, CPoint(10, 20)) << "client coordinates";
        // The target holds a reference on the data object from DragEnter until DragLeave or Drop.
        EXPECT_EQ(source->RefCount(), 2u) << "held during the drag";
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target.DragOver(0, at, &effect);
        // Both effects are allowed, so the handler's MOVE passes through unchanged.
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
        target.DragLeave();
        EXPECT_EQ(target.leaves, 1);
        EXPECT_EQ(source->RefCount(), 1u) << "and given back";

        // A drop the handler refuses reaches the source as no effect.
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target.DragEnter(source, 0, at, &effect);
        target.dropAnswer = FALSE;
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // The handler refuses with FALSE, so the source is told NONE; the drag's reference is
        // still given back.
        ASSERT_EQ(target.Drop(source, 0, at, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(target.drops, 1);
        EXPECT_EQ(source->RefCount(), 1u);

        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // Control is held at enter, but the drop carries key state 0 and allows only MOVE. MOVE
        // reaches both the source and OnDrop.
        target.DragEnter(source, MK_CONTROL, at, &effect);
        target.dropAnswer = TRUE;
        effect = DROPEFFECT_MOVE;
        target.Drop(source, 0, at, &effect);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
        EXPECT_EQ(target.dropEffect, static_cast<DWORD>(DROPEFFECT_MOVE));

        // Nothing the handler says goes beyond what is allowed.
        target.answer = DROPEFFECT_LINK;
        // LINK is not among the allowed COPY, so the effect becomes NONE.
        effect = DROPEFFECT_COPY;
        target.DragEnter(source, 0, at, &effect);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        target.DragLeave();

        // After Revoke the registration's references are gone; the target lives on the stack, so a
        // count of 0 deletes nothing.
        target.Revoke();
        EXPECT_EQ(target.RefCount(), 0u) << "OLE gave back every reference it took";
    }
    // Only the creator's reference is left, so this Release brings the count to 0.
    EXPECT_EQ(source->Release(), 0u);
    wnd.Detach();
    ::DestroyWindow(hwnd);
}
