// The column that prints the copies, held to one rule by every way a cell is written: typed (with
// a filter that hides an earlier column, where the column that prints is the one shown in its
// place), Sequence, Repeat, Replace, the ".tbl" import and the Excel import. A refused cell keeps
// its text, and each command says once how many it refused and names the first. Real messages go
// into a real view and grid; dialogs are answered by the dialog driver and the file recorder.
#include "document/tablefilter.h"
#include "document/tests/biffbuilder.h"
#include "labelmodel/template.h"
#include "testsupport/dialogdriver.h"
#include "testsupport/filedialogrecorder.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/tempdir.h"
#include "ui/commandids.h"
#include "ui/tabledialogids.h"
#include "ui/tests/tableviewtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TableCopiesColumnTest : public TableViewTest {
protected:
    void CopiesFrom(char letter) { m_doc->GetCurrentTemplate()->SetCopies(-(letter - 'A' + 1)); }
    // The filter on with column B hidden: the header reads A, C, D, ...
    void HideColumnB()
    {
        TableSlot& slot = m_doc->CurrentSlot();
        slot.CreateFilter();
        if (slot.ToggleFilterFlag(kFilterShow, 1))
            slot.ToggleFilterFlag(kFilterShow, 1);
        Command(ID_FILTER_ENABLE);
        ASSERT_TRUE(slot.IsFilterOn());
        ASSERT_EQ("C", Shown(0, 2));
        ASSERT_EQ("D", Shown(0, 3));
    }
    // The one box a command showed, with what it must say.
    void ExpectOneReport(const MessageBoxRecorder& boxes, size_t before, const char* column, const char* count,
                         const char* first)
    {
        ASSERT_EQ(before + 1, boxes.Count());
        const CString said = boxes.Last().text;
        EXPECT_NE(-1, said.Find(column)) << said.GetString();
        EXPECT_NE(-1, said.Find(count)) << said.GetString();
        EXPECT_NE(-1, said.Find(first)) << said.GetString();
        EXPECT_EQ(m_view->m_hWnd, boxes.Last().owner);
        EXPECT_EQ(MB_ICONEXCLAMATION, boxes.Last().Icon());
    }

    ScopedDialogDriver m_quietDialogs;
};

std::string Text(HWND dialog, int id)
{
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

} // namespace

TEST_F(TableCopiesColumnTest, WithAnEarlierColumnHiddenTheColumnShownInThePrintedPlaceIsGuarded)
{
    MessageBoxRecorder boxes;
    FillLettered(3);
    CopiesFrom('C');          // the print engine reads the third column as shown: D while B is hidden
    HideColumnB();

    EndEdit(1, 2, "40000");   // under "C": not the column that prints
    EXPECT_EQ("40000", Base(0, 2));
    EXPECT_EQ(0u, boxes.Count());

    EndEdit(1, 3, "40000");   // under "D": the column that prints
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(-1, boxes.Last().text.Find("Column D")) << boxes.Last().text.GetString();
    EXPECT_EQ("d0", Base(0, 3));
    EXPECT_EQ("d0", Cell(0, 2));
    EndEdit(1, 3, "7");
    EXPECT_EQ("7", Base(0, 3));
    EXPECT_EQ(1u, boxes.Count());

    // What the engine would read for the row: the same cell.
    char printed[256] = {};
    m_doc->GetTableCellText(0, 2, sizeof printed, printed);
    EXPECT_STREQ("7", printed);
}

TEST_F(TableCopiesColumnTest, SequenceAndRepeatKeepTheRuleAndSayOnce)
{
    MessageBoxRecorder boxes;
    FillLettered(5);
    CopiesFrom('B');
    ScopedDialogDriver sequence({ [&](CWnd* d) {
        HWND w = d->m_hWnd;
        ::SendMessageA(::GetDlgItem(w, IDC_SEQ_DECIMAL), BM_CLICK, 0, 0);
        ::SetDlgItemTextA(w, IDC_SEQ_PREFIX, "");
        ::SetDlgItemTextA(w, IDC_SEQ_SUFFIX, "");
        ::SetDlgItemTextA(w, IDC_SEQ_START, "32766");
        ::SetDlgItemTextA(w, IDC_SEQ_STOP, "32769");
        ::SetDlgItemTextA(w, IDC_SEQ_CELL, "B1");
        ::SetDlgItemTextA(w, IDC_SEQ_COPIES, "1");
        ::CheckDlgButton(w, IDC_SEQ_INSERT, BST_UNCHECKED);
        ScopedDialogDriver::Send(d, IDOK);
    } });
    Select(1, 2);
    Command(ID_TABLE_SEQUENCE);
    EXPECT_EQ("32766", Base(0, 1));
    EXPECT_EQ("32767", Base(1, 1));
    EXPECT_EQ("b2", Base(2, 1)) << "a refused cell keeps its text";
    EXPECT_EQ("b3", Base(3, 1));
    EXPECT_EQ("b4", Base(4, 1));
    ExpectOneReport(boxes, 0, "Column B", "2 filled cells", "B3 (\"32768\")");
    EXPECT_EQ(1, UndoCopies());

    ScopedDialogDriver repeat({ [&](CWnd* d) {
        HWND w = d->m_hWnd;
        ::SetDlgItemTextA(w, IDC_REP_ROW, "4");
        ::SetDlgItemTextA(w, IDC_REP_COPIES, "2");
        ::SetDlgItemTextA(w, IDC_REP_TEXT, "40000");
        ScopedDialogDriver::Send(d, IDOK);
    } });
    Select(4, 2);                 // the column list offers the focus cell's column
    Command(ID_TABLE_REPEAT);
    EXPECT_EQ("b3", Base(3, 1));
    EXPECT_EQ("b4", Base(4, 1));
    ExpectOneReport(boxes, 1, "Column B", "2 filled cells", "B4 (\"40000\")");

    // Into another column the same values go in, and nothing is said.
    ScopedDialogDriver other({ [&](CWnd* d) {
        HWND w = d->m_hWnd;
        ::SetDlgItemTextA(w, IDC_REP_ROW, "1");
        ::SetDlgItemTextA(w, IDC_REP_COPIES, "1");
        ::SetDlgItemTextA(w, IDC_REP_TEXT, "40000");
        ScopedDialogDriver::Send(d, IDOK);
    } });
    Select(1, 3);
    Command(ID_TABLE_REPEAT);
    EXPECT_EQ("40000", Base(0, 2));
    EXPECT_EQ(2u, boxes.Count());
}

TEST_F(TableCopiesColumnTest, ReplaceKeepsTheRuleAndSaysOnce)
{
    MessageBoxRecorder boxes;
    for (int r = 0; r < 4; ++r)
        m_doc->CurrentSlot().SetCellText(r == 2 ? "5" : "1", r, 1);
    m_view->ResizeGridRows();
    CopiesFrom('B');
    Select(1, 2);
    EXPECT_TRUE(m_view->FindText("1", "99999", true, true, true, COstrelindSoftTableView::kReplaceAll));
    EXPECT_EQ("1 1 5 1", Column(1));
    ExpectOneReport(boxes, 0, "Column B", "3 replaced cells", "B1 (\"99999\")");

    // Replace once stops on the refused cell and says so; a number that fits is replaced.
    Select(1, 2);
    EXPECT_TRUE(m_view->FindText("1", "40000", true, true, true, COstrelindSoftTableView::kReplaceOnce));
    EXPECT_EQ("1 1 5 1", Column(1));
    ExpectOneReport(boxes, 1, "Column B", "One replaced cell", "B1 (\"40000\")");
    EXPECT_TRUE(m_view->FindText("1", "12", true, true, true, COstrelindSoftTableView::kReplaceAll));
    EXPECT_EQ("12 12 5 12", Column(1));
    EXPECT_EQ(2u, boxes.Count());
}

TEST_F(TableCopiesColumnTest, TheTableFileImportKeepsTheRuleAndSaysOnce)
{
    TempDir dir;
    MessageBoxRecorder boxes;
    FileDialogRecorder files;
    FillLettered(1);
    CopiesFrom('B');
    // A plain ".tbl" file: fields end in 0x10, records in CR LF.
    BodyBuilder header;
    header.U16(0x0101).U16(2).U16(10).U16(0).U16(10).U16(0);
    Bytes file = header.bytes;
    const std::string data = "x1\x10" "3\r\n" "x2\x10" "40000\r\n" "x3\x10" "70000\r\n" "x4\x10" "12\r\n";
    file.insert(file.end(), data.begin(), data.end());
    const CString path = dir.Path("rows.tbl");
    ASSERT_TRUE(WriteFileBytes(path, file));
    files.AnswerPath(path);
    Command(ID_TABLE_IMPORT);
    EXPECT_EQ("a0 x1 x2 x3 x4", Column(0));
    EXPECT_EQ("b0 3   12", Column(1)) << "refused cells of new rows stay empty";
    ExpectOneReport(boxes, 0, "Column B", "2 imported cells", "B3 (\"40000\")");
    EXPECT_EQ(1, UndoCopies());
}

TEST_F(TableCopiesColumnTest, TheExcelImportKeepsTheRuleAndSaysOnce)
{
    TempDir dir;
    MessageBoxRecorder boxes;
    FileDialogRecorder files;
    FillLettered(3);
    CopiesFrom('B');
    // An Excel 2.1 worksheet with integers in column B of rows 1..3 and a text in A3.
    Bytes stream;
    AddRecord(stream, 0x0009, BodyBuilder().U16(2).U16(0x10).bytes);
    AddRecord(stream, 0x001E, BodyBuilder().U8(7).Text("General").bytes);
    const unsigned values[] = { 9, 50000, 40000 };
    for (unsigned row = 0; row < 3; ++row)
        AddRecord(stream, 0x0002, BodyBuilder().U16(row).U16(1).U8(0).U8(0).U8(0).U16(values[row]).bytes);
    AddRecord(stream, 0x0004, BodyBuilder().U16(2).U16(0).U8(0).U8(0).U8(0).U8(4).Text("xlsA").bytes);
    AddRecord(stream, 0x000A, {});
    const CString path = dir.Path("copies.xls");
    ASSERT_TRUE(WriteFileBytes(path, stream));
    files.AnswerPath(path);
    Command(ID_TABLE_IMPORT_EXCEL);
    EXPECT_EQ("a0 a1 xlsA", Column(0));
    EXPECT_EQ("9 b1 b2", Column(1));
    ExpectOneReport(boxes, 0, "Column B", "2 imported cells", "B2 (\"50000\")");
}
