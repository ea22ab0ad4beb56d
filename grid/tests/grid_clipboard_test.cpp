// The grid's clipboard: copied text byte for byte, pastes from the real clipboard and from
// hand-made data objects (bad, partial and huge data), cut, and the command updates.
#include "grid/tests/gridtesthost.h"
#include "framework/stdids.h"
#include "testsupport/allocationprobe.h"
#include "testsupport/clipboardtext.h"
#include "testsupport/handdata.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/testcmdui.h"
#include <cstring>
#include <new>
#include <string>

namespace {

HGLOBAL Block(const std::string& bytes, UINT flags = GMEM_MOVEABLE)
{
    HGLOBAL h = ::GlobalAlloc(flags, bytes.size());
    if (!bytes.empty())
        std::memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

std::string SourceBytes(COleDataSource* source)
{
    FORMATETC etc = { CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL };
    STGMEDIUM medium = {};
    if (source->GetData(&etc, &medium) != S_OK)
        return "<none>";
    const char* p = static_cast<const char*>(::GlobalLock(medium.hGlobal));
    std::string s(p, ::GlobalSize(medium.hGlobal));
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return s;
}

void PutOnClipboard(const std::string& bytes)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_TEXT, Block(bytes));
    ::CloseClipboard();
}

}  // namespace

class GridClipboardTest : public GridTest {
protected:
    BOOL Paste(HandData& data, int row, int col, BOOL select = TRUE)
    {
        COleDataObject object;
        object.Attach(&data, FALSE);
        return m_grid->PasteFromDataObject(row, col, &object, select);
    }
};

TEST_F(GridClipboardTest, CopyWritesSelectedTextsByteForByteAndOutlivesTheGrid)
{
    MakeGrid(6, 5, 1, 1);
    m_grid->SetItemText(1, 1, "a");
    m_grid->SetItemText(1, 2, "b");
    m_grid->SetItemText(2, 1, "c");
    m_grid->SetItemText(2, 2, "d");
    m_grid->SetSelectedRange(1, 1, 2, 2);
    m_grid->SetItemState(2, 1, m_grid->GetItemState(2, 1) & ~GVIS_SELECTED);
    COleDataSource* source = m_grid->CopySelectionToDataSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(SourceBytes(source), std::string("a\tb\r\n\td\0", 8));
    EXPECT_EQ(source->Release(), 0u);

    // Hidden rows and columns are left out of the text.
    m_grid->SetItemText(3, 3, "e");
    m_grid->SetSelectedRange(1, 1, 3, 3);
    m_grid->SetColumnWidth(2, 0);
    m_grid->SetRowHeight(2, 0);
    source = m_grid->CopySelectionToDataSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(SourceBytes(source), std::string("a\t\r\n\te\0", 7));
    source->Release();

    m_grid->ClearSelection();
    EXPECT_EQ(m_grid->CopySelectionToDataSource(), nullptr) << "nothing selected, nothing copied";

    m_grid->SetColumnWidth(2, 60);
    m_grid->SetRowHeight(2, 18);
    m_grid->SetSelectedRange(1, 1, 1, 2);
    m_grid->SetFocusCell(1, 1);
    m_grid->SendMessage(WM_KEYDOWN, 'C', 0);   // without Ctrl: not a copy
    HeldKeys ctrl({ VK_CONTROL });
    m_grid->SendMessage(WM_KEYDOWN, 'C', 0);
    EXPECT_EQ(ClipboardText(), "a\tb");
    m_grid.reset();
    EXPECT_EQ(ClipboardText(), "a\tb") << "the text stays after the grid";
}

TEST_F(GridClipboardTest, VirtualCopyAsksWithCacheHints)
{
    MakeVirtualGrid(20, 4, 1, 1);
    m_grid->SetSelectedRange(2, 1, 3, 2);
    COleDataSource* source = m_grid->CopySelectionToDataSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(SourceBytes(source), std::string("2:1\t2:2\r\n3:1\t3:2\0", 17));
    source->Release();
    ASSERT_GE(Host().hints.size(), 2u);
    EXPECT_EQ(Host().hints[Host().hints.size() - 2].GetMinRow(), 2);
    EXPECT_EQ(Host().hints.back().GetMinRow(), -1);
}

TEST_F(GridClipboardTest, PasteFromTheClipboardGrowsTheGrid)
{
    MakeGrid(10, 5, 1, 1);
    PutOnClipboard(std::string("x\ty\r\nz\0", 7));
    m_grid->SetSelectedRange(5, 2, 5, 2);
    m_grid->OnEditPaste();
    EXPECT_EQ(m_grid->GetItemText(5, 2), "x");
    EXPECT_EQ(m_grid->GetItemText(5, 3), "y");
    EXPECT_EQ(m_grid->GetItemText(6, 2), "z");
    EXPECT_EQ(m_grid->GetItemText(6, 3), "");
    EXPECT_EQ(m_grid->GetRowCount(), 16);
    CGridCellRange sel = m_grid->GetSelectedCellRange();
    EXPECT_EQ(sel.GetMinRow(), 5);
    EXPECT_EQ(sel.GetMaxRow(), 6);
    EXPECT_EQ(sel.GetMaxCol(), 3);

    // Shift+Insert pastes too, onto the focus cell when nothing is selected.
    PutOnClipboard(std::string("w\0", 2));
    m_grid->ClearSelection();
    m_grid->SetFocusCell(2, 1);
    {
        HeldKeys shift({ VK_SHIFT });
        m_grid->SendMessage(WM_KEYDOWN, VK_INSERT, 0);
    }
    EXPECT_EQ(m_grid->GetItemText(2, 1), "w");
}

TEST_F(GridClipboardTest, PasteKeepsWithinTheBlockAndTheRules)
{
    MakeGrid(10, 5, 1, 1);
    HandData data;
    data.bytes = "p\tq";   // no zero byte: the block's end is the text's
    EXPECT_TRUE(Paste(data, 1, 1));
    EXPECT_EQ(m_grid->GetItemText(1, 1), "p");
    EXPECT_EQ(m_grid->GetItemText(1, 2), "q");

    // As spreadsheets copy: the line break at the end is no further row.
    m_grid->SetItemText(3, 1, "keep");
    data.bytes = std::string("  a \t\tb\r\n", 9);
    EXPECT_TRUE(Paste(data, 2, 1, FALSE));
    EXPECT_EQ(m_grid->GetItemText(2, 1), "a");
    EXPECT_EQ(m_grid->GetItemText(2, 2), "");
    EXPECT_EQ(m_grid->GetItemText(2, 3), "b");
    EXPECT_EQ(m_grid->GetItemText(3, 1), "keep");
    EXPECT_EQ(m_grid->GetSelectedCount(), 0);

    // A hidden column and a hidden row take no field and no line.
    m_grid->SetColumnWidth(2, 0);
    m_grid->SetRowHeight(5, 0);
    data.bytes = "1\t2\n3\t4";
    EXPECT_TRUE(Paste(data, 4, 1));
    EXPECT_EQ(m_grid->GetItemText(4, 1), "1");
    EXPECT_EQ(m_grid->GetItemText(4, 3), "2");
    EXPECT_EQ(m_grid->GetItemText(6, 1), "3");
    EXPECT_EQ(m_grid->GetItemText(6, 3), "4");
    EXPECT_EQ(m_grid->GetItemText(5, 1), "");

    // Refused: other formats, other media, read-only targets, a grid that may not be edited.
    const CString before = m_grid->GetItemText(1, 1);
    HandData unicode;
    unicode.format = CF_UNICODETEXT;
    unicode.bytes = std::string("z\0\0\0", 4);
    EXPECT_FALSE(Paste(unicode, 1, 1));
    HandData stream;
    stream.tymed = TYMED_ISTREAM;
    EXPECT_FALSE(Paste(stream, 1, 1));
    m_grid->SetItemState(1, 1, GVIS_READONLY);
    data.bytes = "no";
    EXPECT_FALSE(Paste(data, 1, 1));
    EXPECT_FALSE(Paste(data, 99, 1));
    m_grid->SetEditable(FALSE);
    EXPECT_FALSE(Paste(data, 7, 1));
    EXPECT_EQ(m_grid->GetItemText(1, 1), before);
    EXPECT_EQ(m_grid->GetItemText(7, 1), "");
    EXPECT_EQ(unicode.refs, 1);
    EXPECT_EQ(stream.refs, 1);
}

TEST_F(GridClipboardTest, HugeAndEndlessDataStaysBounded)
{
    MakeGrid(3, 3, 1, 1);
    HandData data;
    data.bytes.assign(1 << 20, 'x');   // a megabyte without a zero byte or a line break
    EXPECT_TRUE(Paste(data, 1, 1));
    EXPECT_EQ(m_grid->GetItemText(1, 1).GetLength(), 1 << 20);

    // Ten thousand lines make ten thousand rows (and the ten spare ones), each field in its cell.
    std::string lines;
    for (int i = 0; i < 10000; i++)
        lines += "r" + std::to_string(i) + "\tv\tw\tignored beyond the last column\n";
    data.bytes = lines;
    EXPECT_TRUE(Paste(data, 1, 1, FALSE));
    EXPECT_EQ(m_grid->GetRowCount(), 10000 + 10);
    EXPECT_EQ(m_grid->GetItemText(10000, 1), "r9999");
    EXPECT_EQ(m_grid->GetItemText(10000, 2), "v");
}

TEST_F(GridClipboardTest, CutSparesReadOnlyCellsAndUpdatesFollowTheState)
{
    MakeGrid(5, 4, 1, 1);
    m_grid->SetItemText(1, 1, "a");
    m_grid->SetItemText(1, 2, "b");
    m_grid->SetItemState(1, 2, GVIS_READONLY);
    m_grid->SetSelectedRange(1, 1, 1, 2);
    m_grid->SetFocusCell(1, 1);

    CTestCmdUI copy(ID_EDIT_COPY), cut(ID_EDIT_CUT), paste(ID_EDIT_PASTE), all(ID_EDIT_SELECT_ALL);
    m_grid->OnUpdateEditCopy(&copy);
    m_grid->OnUpdateEditCut(&cut);
    m_grid->OnUpdateEditSelectAll(&all);
    EXPECT_TRUE(copy.m_bEnabled);
    EXPECT_TRUE(cut.m_bEnabled);
    EXPECT_TRUE(all.m_bEnabled);

    {
        HeldKeys ctrl({ VK_CONTROL });
        m_grid->SendMessage(WM_KEYDOWN, 'X', 0);
    }
    EXPECT_EQ(ClipboardText(), "a\tb");
    EXPECT_EQ(m_grid->GetItemText(1, 1), "");
    EXPECT_EQ(m_grid->GetItemText(1, 2), "b");

    m_grid->OnUpdateEditPaste(&paste);
    EXPECT_TRUE(paste.m_bEnabled);
    m_grid->SetFocusCell(1, 2);
    m_grid->OnUpdateEditPaste(&paste);
    EXPECT_FALSE(paste.m_bEnabled) << "a read-only focus cell takes no paste";

    m_grid->ClearSelection();
    m_grid->OnUpdateEditCopy(&copy);
    EXPECT_FALSE(copy.m_bEnabled);
    m_grid->SetSelectedRange(1, 1, 1, 1);
    m_grid->SetEditable(FALSE);
    m_grid->OnUpdateEditCut(&cut);
    EXPECT_FALSE(cut.m_bEnabled);
    m_grid->OnEditCut();
    m_grid->EnableSelection(FALSE);
    m_grid->OnUpdateEditSelectAll(&all);
    EXPECT_FALSE(all.m_bEnabled);

    m_grid->EnableSelection(TRUE);
    m_grid->SetFocusCell(2, 2);
    HeldKeys ctrl({ VK_CONTROL });
    m_grid->SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(m_grid->GetSelectedCount(), 4 * 3);
}

TEST_F(GridClipboardTest, CutClearsExactlyTheCellsItPutOnTheClipboard)
{
    // Column 3 and row 3 hidden (width and height 0) inside the selection: the copy leaves them
    // out, so the cut must leave them too; the cell not selected stays as well.
    MakeGrid(6, 6, 1, 1);
    for (int r = 1; r <= 4; r++)
        for (int c = 1; c <= 4; c++)
            m_grid->SetItemText(r, c, (std::string(1, char('a' + c - 1)) + std::to_string(r)).c_str());
    m_grid->SetColumnWidth(3, 0);
    m_grid->SetRowHeight(3, 0);
    m_grid->SetSelectedRange(1, 1, 4, 4);
    m_grid->SetItemState(2, 2, m_grid->GetItemState(2, 2) & ~GVIS_SELECTED);
    m_grid->SetFocusCell(1, 1);
    {
        HeldKeys ctrl({ VK_CONTROL });
        m_grid->SendMessage(WM_KEYDOWN, 'X', 0);
    }
    EXPECT_EQ(ClipboardText(), "a1\tb1\td1\r\na2\t\td2\r\na4\tb4\td4");
    for (int c : { 1, 2, 4 }) {
        EXPECT_EQ(m_grid->GetItemText(1, c), "") << c;
        EXPECT_EQ(m_grid->GetItemText(4, c), "") << c;
    }
    EXPECT_EQ(m_grid->GetItemText(2, 1), "");
    EXPECT_EQ(m_grid->GetItemText(2, 2), "b2") << "not selected, not copied";
    for (int r = 1; r <= 4; r++)
        EXPECT_EQ(std::string(m_grid->GetItemText(r, 3)), "c" + std::to_string(r)) << "hidden column, row " << r;
    for (int c = 1; c <= 4; c++)
        EXPECT_EQ(std::string(m_grid->GetItemText(3, c)), std::string(1, char('a' + c - 1)) + "3")
            << "hidden row, column " << c;

    // Delete, which puts nothing on the clipboard, still clears every selected cell.
    m_grid->SetSelectedRange(3, 3, 3, 3);
    m_grid->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(m_grid->GetItemText(3, 3), "");
}

TEST_F(GridClipboardTest, ACutWhoseTextFindsNoMemoryTakesNothingAway)
{
    MakeGrid(6, 4, 1, 1);
    m_grid->SetItemText(1, 1, "a1");
    m_grid->SetItemText(1, 2, "b1");
    m_grid->SetItemText(2, 1, "a2");
    m_grid->SetSelectedRange(1, 1, 2, 2);
    m_grid->SetFocusCell(1, 1);
    PutOnClipboard(std::string("before\0", 7));
    {
        // The text is put together in a shared block that grows 4 KB at a time.
        AllocationProbe probe;
        probe.FailRequestsOf(4096);
        EXPECT_THROW(m_grid->CopySelectionToDataSource(), std::bad_alloc);
        HeldKeys ctrl({ VK_CONTROL });
        m_grid->SendMessage(WM_KEYDOWN, 'X', 0);   // the window procedure's guard stops the throw
        probe.StopFailing();
        EXPECT_GE(probe.FailedCount(), 2u);
    }
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(m_grid->GetItemText(1, 1), "a1");
    EXPECT_EQ(m_grid->GetItemText(1, 2), "b1");
    EXPECT_EQ(m_grid->GetItemText(2, 1), "a2");
    // With the memory back the same keys cut.
    HeldKeys ctrl({ VK_CONTROL });
    m_grid->SendMessage(WM_KEYDOWN, 'X', 0);
    EXPECT_EQ(ClipboardText(), "a1\tb1\r\na2\t");
    EXPECT_EQ(m_grid->GetItemText(1, 1), "");
}

// Text that is offered but cannot be had for want of memory ends a paste or a drop as any request
// that finds none: std::bad_alloc out of the paste, one message out of the drop, nothing written.
// Other failures paste nothing and say nothing, as before. The answers are what sources and the
// system's clipboard give: E_OUTOFMEMORY, or "no such format" with the thread's last error set.
TEST_F(GridClipboardTest, TextThatCannotBeHadForWantOfMemoryIsToldAndWritesNothing)
{
    MakeGrid(8, 4, 1, 1);
    m_grid->SendMessage(WM_SIZE, 0, MAKELPARAM(400, 300));
    m_grid->SetDragAndDrop(TRUE);
    m_grid->SetItemText(2, 2, "kept");
    CGridDropTarget& target = m_grid->GetDropTarget();
    CRect cell;
    m_grid->GetCellRect(2, 2, &cell);
    POINT centre = cell.CenterPoint();
    ::ClientToScreen(m_grid->m_hWnd, &centre);
    const POINTL at = {centre.x, centre.y};
    for (const UnreadableText& c : UnreadableTextAnswers()) {
        SCOPED_TRACE(::testing::Message() << std::hex << "answer 0x" << c.answer << ", last error " << std::dec
                                          << c.lastError);
        HandData data(c.answer, c.lastError);
        if (c.noMemory)
            EXPECT_THROW(Paste(data, 2, 2), std::bad_alloc);
        else
            EXPECT_FALSE(Paste(data, 2, 2));
        EXPECT_EQ(1, data.getDataCalls);

        MessageBoxRecorder boxes;
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target.DragEnter(&data, 0, at, &effect);
        ASSERT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), effect) << "the text is offered";
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        const HRESULT dropped = target.Drop(&data, 0, at, &effect);
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect) << "the source keeps its text";
        EXPECT_EQ(c.noMemory ? E_OUTOFMEMORY : S_OK, dropped);
        ASSERT_EQ(c.noMemory ? 1u : 0u, boxes.Count());
        if (c.noMemory)
            EXPECT_EQ(0, std::strncmp(boxes.Last().text, "There is not enough memory", 26)) << boxes.Last().text;

        EXPECT_EQ(m_grid->GetItemText(2, 2), "kept");
        EXPECT_TRUE(m_grid->GetAllowDraw());
        EXPECT_EQ(1, data.refs) << "nothing holds the data";
    }

    // Text lent by its source is copied; a copy that finds no room is memory running out too.
    HandData lent(std::string(64 * 1024, 'l'));
    lent.lend = true;
    {
        AllocationProbe probe;
        probe.FailRequestsOf(60 * 1024, 1, 1);       // the source's block, then the copy
        EXPECT_THROW(Paste(lent, 2, 2), std::bad_alloc);
        probe.StopFailing();
        EXPECT_EQ(1u, probe.FailedCount());
    }
    EXPECT_EQ(m_grid->GetItemText(2, 2), "kept");
    EXPECT_TRUE(Paste(lent, 2, 2));
    EXPECT_EQ(m_grid->GetItemText(2, 2).GetLength(), 64 * 1024);
    EXPECT_EQ(1, lent.refs);
}

// A paste whose writing runs out of memory half way (a cell's text, a trimmed field, new rows)
// leaves the grid drawing: refused request by request until one goes through.
TEST_F(GridClipboardTest, APasteThatRunsOutOfMemoryLeavesTheGridDrawing)
{
    HandData data("first line, a field longer than most\tb1\r\nsecond\tb2\r\nthird\tb3\r\n");
    MakeGrid(4, 3, 1, 1);
    int64_t k = 0;
    for (;; ++k) {
        m_grid->SetRowCount(4);
        for (int row = 1; row < 4; ++row)
            for (int col = 1; col < 3; ++col)
                m_grid->SetItemText(row, col, "");
        AllocationProbe probe;
        probe.FailRequestsOf(1, 1, static_cast<uint64_t>(k));
        bool threw = false;
        try {
            Paste(data, 2, 1);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        probe.StopFailing();
        ASSERT_TRUE(m_grid->GetAllowDraw()) << "request " << k << " refused";
        if (probe.FailedCount() == 0) {
            EXPECT_FALSE(threw);
            break;
        }
        ASSERT_LT(k, 5000);
    }
    EXPECT_GT(k, 3) << "some requests were refused";
    EXPECT_EQ(m_grid->GetItemText(4, 1), "third");
}
