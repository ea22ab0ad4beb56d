// The Sequence, Repeat and Filter dialogs of the table view: created modelessly to read their
// controls back and work them by message, and run through their commands against a real
// project document, answered by the dialog driver.
#include "document/labeldoc.h"
#include "testsupport/dialogdriver.h"
#include "testsupport/msgboxrecorder.h"
#include "ui/tabledialogids.h"
#include "ui/tablefilterdlg.h"
#include "ui/tablerepeatdlg.h"
#include "ui/tablesequencedlg.h"
#include "ui/tests/tablefillcheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

namespace {
// Auto-delete is off because the unique_ptr owns the document. Column 0 gets "r0", "r1", … one per
// row, and the modified flag is then cleared, so a test can tell whether a command marked the
// document.
std::unique_ptr<COstrelindSoftLabelDoc> NewDoc(int rows = 0, const char* word = "r")
{
    auto doc = std::make_unique<COstrelindSoftLabelDoc>();
    doc->m_bAutoDelete = FALSE;
    doc->OnNewDocument();
    for (int r = 0; r < rows; ++r)
        doc->GetTableSlot(0).SetCellText((word + std::to_string(r)).c_str(), r, 0);
    doc->SetModifiedFlag(FALSE);
    return doc;
}

// GetCellText may answer null for a cell without text; that is read as an empty string.
std::string Cell(COstrelindSoftLabelDoc& doc, int row, int column)
{
    const char* text = doc.GetTableSlot(0).GetCellText(row, column);
    return text != nullptr ? text : "";
}

// Joins a column's cells with single spaces. Empty cells leave bare spaces: three empty cells give
// "  ".
std::string Column(COstrelindSoftLabelDoc& doc, int column)
{
    std::string all;
    for (int r = 0; r < doc.GetTableSlot(0).GetRowCount(); ++r)
        all += (r ? " " : "") + Cell(doc, r, column);
    return all;
}

// The 256-byte buffer cuts longer texts.
std::string Text(HWND dialog, int id)
{
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void SetText(HWND dialog, int id, const char* text)
{
    ::SetDlgItemTextA(dialog, id, text);
}

// BM_CLICK makes the button act as if clicked, so the dialog's own handlers run, for example the
// one that enables or disables Leading zero.
void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// A left click by message on the upper half of a spin button (its "up" arrow).
void ClickSpinUp(HWND dialog, int id)
{
    // A quarter of the way down the client area lands on the upper arrow of a vertical spin
    // button.
    HWND spin = ::GetDlgItem(dialog, id);
    RECT rect;
    ::GetClientRect(spin, &rect);
    const LPARAM point = MAKELPARAM(rect.right / 2, rect.bottom / 4);
    ::SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(spin, WM_LBUTTONUP, 0, point);
}

// Sets the Sequence dialog's fields (nullptr leaves one as it is) and presses OK.
ScopedDialogDriver::Step Sequence(const char* start, const char* stop, const char* cell, int copies = 1,
                                  bool insert = false, int base = IDC_SEQ_DECIMAL)
{
    // The lambda captures by value because it runs later, when the driver meets the dialog. Prefix
    // and suffix are cleared each time because the dialog keeps its fields from one run to the
    // next.
    return [=](CWnd* d) {
        HWND w = d->m_hWnd;
        // The base is clicked first, so the base's handler has run before the values are typed.
        Click(w, base);
        SetText(w, IDC_SEQ_PREFIX, "");
        SetText(w, IDC_SEQ_SUFFIX, "");
        SetText(w, IDC_SEQ_START, start);
        SetText(w, IDC_SEQ_STOP, stop);
        if (cell != nullptr)
            SetText(w, IDC_SEQ_CELL, cell);
        // copies is written as text; the default of 1 keeps one value per cell.
        SetText(w, IDC_SEQ_COPIES, std::to_string(copies).c_str());
        ::CheckDlgButton(w, IDC_SEQ_INSERT, insert ? BST_CHECKED : BST_UNCHECKED);
        // OK is sent only after all fields are set, so the dialog reads them all.
        ScopedDialogDriver::Send(d, IDOK);
    };
}

} // namespace

TEST(SequenceDialog, ControlsReadBackAndWorkByMessage)
{
    MessageBoxRecorder boxes;
    CTableSequenceDlg dialog;
    // The base is set before Create, so the Decimal radio button is checked when the dialog opens.
    dialog.m_nBase = kSequenceDecimal;
    ASSERT_TRUE(dialog.Create(IDD_TABLE_SEQUENCE));
    HWND w = dialog.m_hWnd;
    char caption[64] = {};
    ::GetWindowTextA(w, caption, sizeof caption);
    EXPECT_STREQ(caption, "Sequence");
    EXPECT_EQ(Text(w, IDC_SEQ_DECIMAL), "Decimal ( 0..9 )");
    EXPECT_EQ(Text(w, IDC_SEQ_OCTAL), "Octal ( 0..7 )");
    EXPECT_EQ(Text(w, IDC_SEQ_HEX), "Hex ( 0..9, A..F )");
    EXPECT_EQ(Text(w, IDC_SEQ_ALPHA), "Alphabetic ( A..Z )");
    EXPECT_EQ(Text(w, IDC_SEQ_LEADINGZERO), "Leading zero");
    EXPECT_EQ(Text(w, IDC_SEQ_REVERSE), "Reverse order");
    EXPECT_EQ(Text(w, IDC_SEQ_INSERT), "Insert");
    for (int id : { IDC_SEQ_PREFIX, IDC_SEQ_START, IDC_SEQ_STOP, IDC_SEQ_SUFFIX, IDC_SEQ_CELL, IDC_SEQ_STEP_SPIN,
                    IDC_SEQ_COPIES_SPIN, IDC_SEQ_SETS_SPIN })
        EXPECT_NE(::GetDlgItem(w, id), nullptr) << id;
    EXPECT_EQ(Text(w, IDC_SEQ_STEP), "1");
    EXPECT_EQ(::IsDlgButtonChecked(w, IDC_SEQ_DECIMAL), BST_CHECKED);

    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(w, IDC_SEQ_LEADINGZERO)));
    // Alphabetic turns Leading zero off, and Hex turns it back on.
    Click(w, IDC_SEQ_ALPHA);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w, IDC_SEQ_LEADINGZERO)));
    Click(w, IDC_SEQ_HEX);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(w, IDC_SEQ_LEADINGZERO)));

    ClickSpinUp(w, IDC_SEQ_STEP_SPIN);
    EXPECT_EQ(Text(w, IDC_SEQ_STEP), "2");
    ClickSpinUp(w, IDC_SEQ_COPIES_SPIN);
    EXPECT_EQ(Text(w, IDC_SEQ_COPIES), "2");
    // With text that is not a number in the field, the spin leaves the field as it is.
    SetText(w, IDC_SEQ_SETS, "x");
    ClickSpinUp(w, IDC_SEQ_SETS_SPIN);
    EXPECT_EQ(Text(w, IDC_SEQ_SETS), "x");           // only a number is counted

    SetText(w, IDC_SEQ_SETS, "1");
    // A step of 0 lies outside 1..2000000000, so UpdateData(TRUE) fails and shows exactly one
    // message.
    SetText(w, IDC_SEQ_STEP, "0");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Please enter an integer between 1 and 2000000000.");
    dialog.DestroyWindow();
}

TEST(RepeatDialog, ControlsReadBackAndSpinsStayAboveZero)
{
    CTableRepeatDlg dialog;
    // Column Z and row 1 are set before Create, to check that the controls show them.
    dialog.m_strColumn = "Z";
    dialog.m_nRow = 1;
    ASSERT_TRUE(dialog.Create(IDD_TABLE_REPEAT));
    HWND w = dialog.m_hWnd;
    char caption[64] = {};
    ::GetWindowTextA(w, caption, sizeof caption);
    EXPECT_STREQ(caption, "Repeat");
    // The column combo box holds the 26 letters.
    EXPECT_EQ(::SendDlgItemMessageA(w, IDC_REP_COLUMN, CB_GETCOUNT, 0, 0), 26);
    EXPECT_EQ(Text(w, IDC_REP_COLUMN), "Z");
    EXPECT_EQ(Text(w, IDC_REP_INSERT), "Insert");
    EXPECT_EQ(Text(w, IDC_REP_ROW), "1");
    ClickSpinUp(w, IDC_REP_ROW_SPIN);
    EXPECT_EQ(Text(w, IDC_REP_ROW), "2");
    // The down arrow never goes below 1.
    HWND spin = ::GetDlgItem(w, IDC_REP_COPIES_SPIN);
    RECT rect;
    ::GetClientRect(spin, &rect);
    ::SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right / 2, rect.bottom * 3 / 4));
    ::SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(rect.right / 2, rect.bottom * 3 / 4));
    EXPECT_EQ(Text(w, IDC_REP_COPIES), "1");
    dialog.DestroyWindow();
}

TEST(SequenceCommand, FillsTheTableAndOneUndoRestoresIt)
{
    auto doc = NewDoc(3);
    // The driver answers the first dialog with values 1 to 3 and keeps the preset cell.
    ScopedDialogDriver driver({ Sequence("1", "3", nullptr) });
    std::string cellShown;
    driver.Add(nullptr);
    // Grid row 2, column 2 counts from 1 and becomes table row 1, column 1. The values fill rows
    // 1..3, so the table grows from 3 rows to 4, and the new last row is empty in column 0.
    TableFillResult result = TableSequenceCommand(*doc, 0, 2, 2, nullptr);
    EXPECT_EQ(result.cells, 3);
    EXPECT_EQ(result.lastRow, 3);
    EXPECT_EQ(result.column, 1);
    EXPECT_EQ(Column(*doc, 1), " 1 2 3");
    EXPECT_EQ(Column(*doc, 0), "r0 r1 r2 ");
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->GetTableUndo(0).UndoTableEdit(doc->GetTableSlot(0)));
    // After Undo the column is three empty cells ("  ") again, and the added row is gone.
    EXPECT_EQ(Column(*doc, 1), "  ");
    EXPECT_EQ(doc->GetTableSlot(0).GetRowCount(), 3);
    EXPECT_EQ(Column(*doc, 0), "r0 r1 r2");
}

TEST(SequenceCommand, CellPresetAndCellsThatNameNoCell)
{
    auto doc = NewDoc(2);
    std::string preset;
    ScopedDialogDriver driver({ [&](CWnd* d) {
        preset = Text(d->m_hWnd, IDC_SEQ_CELL);
        Sequence("1", "5", "A0")(d);
    } });
    // Row 7 of column 26 presets the cell field as "Z7". "A0" names row 0, which is no cell, so
    // nothing is written, no undo copy is taken and the document stays unmodified.
    TableFillResult result = TableSequenceCommand(*doc, 0, 7, 26, nullptr);
    EXPECT_EQ(preset, "Z7");
    EXPECT_EQ(result.cells, 0);
    EXPECT_EQ(Column(*doc, 0), "r0 r1");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTableUndo(0).GetCopyCount(), 0);
    // Cancel writes nothing either.
    ScopedDialogDriver cancel;
    EXPECT_EQ(TableSequenceCommand(*doc, 0, 1, 1, nullptr).cells, 0);
    EXPECT_EQ(cancel.Seen().size(), 1u);
}

TEST(SequenceCommand, InsertWithCopiesLosesNoRow)
{
    auto doc = NewDoc(4);
    // Two copies of 1 and 2 are inserted at A2 (table row 1), so "1 1 2 2" lands after r0 and
    // r1..r3 move down intact.
    ScopedDialogDriver driver({ Sequence("1", "2", "A2", 2, true) });
    TableSequenceCommand(*doc, 0, 1, 1, nullptr);
    EXPECT_EQ(Column(*doc, 0), "r0 1 1 2 2 r1 r2 r3");
}

TEST(SequenceCommand, RunningOutOfMemoryStopsWithAMessageAndUndoRestores)
{
    MessageBoxRecorder boxes;
    auto doc = NewDoc(2);
    // The target built with 5 lets the test expect five cells written before the fill stops on the
    // memory failure.
    filltest::FailingTarget failing(doc->GetTableSlot(0), 5);
    ScopedDialogDriver driver({ Sequence("1", "100000", "B1") });
    TableFillResult result = TableSequenceCommand(*doc, 0, 1, 1, nullptr, &failing);
    EXPECT_EQ(result.cells, 5);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(std::string(boxes.Last().text).find("not enough memory"), std::string::npos);
    // The fill starts at B1 (table row 0), so the fifth value lands on row 4 of column 1.
    EXPECT_EQ(Cell(*doc, 4, 1), "5");
    // Undo takes back the rows the fill added: two rows, with column 1 empty.
    ASSERT_TRUE(doc->GetTableUndo(0).UndoTableEdit(doc->GetTableSlot(0)));
    EXPECT_EQ(doc->GetTableSlot(0).GetRowCount(), 2);
    EXPECT_EQ(Column(*doc, 1), " ");
}

TEST(SequenceCommand, AlphabeticAndHexThroughTheDialog)
{
    auto doc = NewDoc();
    ScopedDialogDriver driver({ Sequence("A", "AC", "C1", 1, false, IDC_SEQ_ALPHA),
                                Sequence("a", "c", "D1", 1, false, IDC_SEQ_HEX) });
    TableSequenceCommand(*doc, 0, 1, 1, nullptr);
    TableSequenceCommand(*doc, 0, 1, 1, nullptr);
    EXPECT_EQ(Column(*doc, 2), "AA AB AC");
    EXPECT_EQ(Column(*doc, 3), "a b c");
    // The fields are kept for the program's run.
    EXPECT_EQ(CTableSequenceDlg::s_start, "a");
    EXPECT_EQ(CTableSequenceDlg::s_base, kSequenceHex);
}

TEST(RepeatCommand, ColumnZAndInsertWithCopiesKeepsTheRowsBelow)
{
    auto doc = NewDoc(8);
    std::string column, row, text;
    ScopedDialogDriver driver({ [&](CWnd* d) {
        HWND w = d->m_hWnd;
        column = Text(w, IDC_REP_COLUMN);
        row = Text(w, IDC_REP_ROW);
        text = Text(w, IDC_REP_TEXT);
        ::SendDlgItemMessageA(w, IDC_REP_COLUMN, CB_SETCURSEL, 0, 0);
        SetText(w, IDC_REP_COPIES, "3");
        SetText(w, IDC_REP_TEXT, "T");
        ::CheckDlgButton(w, IDC_REP_INSERT, BST_CHECKED);
        ScopedDialogDriver::Send(d, IDOK);
    } });
    // The dialog is preset from grid row 5 and column 1, showing column A, row 5 and row 4's text
    // "r4". With Insert and 3 copies, row 4 takes the first "T" and two new rows follow. lastRow =
    // 4 + 3 - 1 = 6.
    TableFillResult result = TableRepeatCommand(*doc, 0, 5, 1, nullptr);
    EXPECT_EQ(column, "A");
    EXPECT_EQ(row, "5");
    EXPECT_EQ(text, "r4");
    EXPECT_EQ(Column(*doc, 0), "r0 r1 r2 r3 T T T r5 r6 r7");
    EXPECT_EQ(result.lastRow, 6);
    ASSERT_TRUE(doc->GetTableUndo(0).UndoTableEdit(doc->GetTableSlot(0)));
    EXPECT_EQ(Column(*doc, 0), "r0 r1 r2 r3 r4 r5 r6 r7");

    ScopedDialogDriver onZ({ [&](CWnd* d) {
        column = Text(d->m_hWnd, IDC_REP_COLUMN);
        SetText(d->m_hWnd, IDC_REP_TEXT, "z");
        SetText(d->m_hWnd, IDC_REP_COPIES, "2");
        ScopedDialogDriver::Send(d, IDOK);
    } });
    // Column 26 presets Z, that is table column 25. Insert is left unchecked, so rows 1 and 2 are
    // overwritten.
    result = TableRepeatCommand(*doc, 0, 2, 26, nullptr);
    EXPECT_EQ(column, "Z");
    EXPECT_EQ(Cell(*doc, 1, 25), "z");
    EXPECT_EQ(Cell(*doc, 2, 25), "z");
    EXPECT_EQ(result.column, 25);
}

// ---- the filter dialog

namespace {
// The centre of a cell's rectangle, in the grid's client coordinates as GetCellRect gives them.
POINT CellCenter(CGridCtrl& grid, int row, int column)
{
    RECT rect;
    grid.GetCellRect(row, column, &rect);
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

// Down and up are sent as a real click, so the grid's own click handling (focus, start of an edit)
// runs.
void ClickCell(CGridCtrl& grid, int row, int column)
{
    const POINT p = CellCenter(grid, row, column);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}
} // namespace

TEST(FilterDialog, ClicksTurnMarksOverOnceAndIncludeFilters)
{
    MessageBoxRecorder boxes;
    // Every question box is answered Yes, here the offer to insert a filter.
    boxes.Answer(IDYES);
    auto doc = NewDoc(12);
    CTableFilterDlg* dialog = nullptr;
    // OpenTableFilterDialog writes the dialog into the pointer passed by reference; the dialog
    // later clears it again.
    ASSERT_TRUE(OpenTableFilterDialog(*doc, 0, nullptr, dialog));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "The table does not have a filter yet, do you want to insert a filter?");
    ASSERT_NE(dialog, nullptr);
    CDataTableFilter* filter = doc->GetTableSlot(0).Filter();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(doc->IsModified());

    CGridCtrl& grid = dialog->Grid();
    EXPECT_EQ(grid.GetRowCount(), 12);
    // The 28 columns are function, argument and the 26 letters.
    EXPECT_EQ(grid.GetColumnCount(), 28);
    EXPECT_EQ(grid.GetColumnWidth(0), 180);
    EXPECT_EQ(grid.GetColumnWidth(1), 70);
    EXPECT_EQ(grid.GetColumnWidth(27), 24);
    EXPECT_EQ(std::string(dialog->CellText(0, 0)), "Function");
    EXPECT_EQ(std::string(dialog->CellText(0, 1)), "Argument");
    EXPECT_EQ(std::string(dialog->CellText(0, 2)), "A");
    EXPECT_EQ(std::string(dialog->CellText(1, 0)), "Show column");
    EXPECT_EQ(std::string(dialog->CellText(2, 0)), "Remove leading blanks");
    EXPECT_EQ(std::string(dialog->CellText(5, 0)), "Remove leading character");
    EXPECT_EQ(std::string(dialog->CellText(6, 0)), "Include rows containing");
    EXPECT_EQ(std::string(dialog->CellText(11, 0)), "Exclude rows containing");
    // Every column starts with its Show mark set.
    EXPECT_EQ(std::string(dialog->CellText(1, 2)), "x");        // columns are shown at first

    // The include condition 1 on column A, by two real clicks (the second one on the focused
    // cell would start an edit: it turns the mark back instead).
    doc->SetModifiedFlag(FALSE);
    // The first click sets the include-1 flag for column 0 and marks the document modified.
    ClickCell(grid, 6, 2);
    EXPECT_TRUE(filter->GetFilterFlag(0, kFilterInclude1));
    EXPECT_EQ(std::string(dialog->CellText(6, 2)), "x");
    EXPECT_TRUE(doc->IsModified());
    // The second click lands on the now-focused cell, clears the flag again and starts no in-place
    // edit.
    ClickCell(grid, 6, 2);
    EXPECT_FALSE(filter->GetFilterFlag(0, kFilterInclude1));
    EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);
    ClickCell(grid, 6, 2);
    EXPECT_TRUE(filter->GetFilterFlag(0, kFilterInclude1));

    // The include text through the grid's end of edit, as the editor reports it.
    grid.NotifyEndEdit("r1", 6, 1);
    EXPECT_EQ(std::string(filter->GetIncludeString(0)), "r1");
    doc->ToggleTableFilter();
    // Rows r0..r11 that contain "r1" are r1, r10 and r11, so three are left.
    EXPECT_EQ(doc->GetTableRowCount(), 3);                      // r1, r10, r11
    grid.NotifyEndEdit("r10", 6, 1);
    // Changing the text while the filter is on filters again at once: only r10 is left.
    EXPECT_EQ(doc->GetTableRowCount(), 1);                      // reapplied at once

    // Delete over marks changes no mark.
    grid.SetSelectedRange(1, 2, 11, 27);
    // Delete over the whole block of marks leaves every flag as it was.
    grid.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_TRUE(filter->GetFilterFlag(0, kFilterInclude1));
    EXPECT_TRUE(filter->GetFilterFlag(5, kFilterShow));

    // Close clears the owner's pointer.
    dialog->SendMessage(WM_COMMAND, IDOK);
    // Closing the dialog sets the owner's pointer to null.
    EXPECT_EQ(dialog, nullptr);
}

TEST(FilterDialog, NoAnswerNoFilterAndClosingWithTheViewGoing)
{
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    auto doc = NewDoc(3);
    CTableFilterDlg* dialog = nullptr;
    // With No, the open fails, no filter is made and the pointer stays null.
    EXPECT_FALSE(OpenTableFilterDialog(*doc, 0, nullptr, dialog));
    EXPECT_EQ(doc->GetTableSlot(0).Filter(), nullptr);
    EXPECT_EQ(dialog, nullptr);

    boxes.Answer(IDYES);
    ASSERT_TRUE(OpenTableFilterDialog(*doc, 0, nullptr, dialog));
    CTableFilterDlg* first = dialog;
    // Opening a second time gives back the same dialog instead of a new one.
    ASSERT_TRUE(OpenTableFilterDialog(*doc, 0, nullptr, dialog));
    EXPECT_EQ(dialog, first);                                   // one dialog per view
    HWND window = dialog->m_hWnd;
    // The project closes: the view closes its dialog before the document goes.
    CloseTableFilterDialog(dialog);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_FALSE(::IsWindow(window));
    doc.reset();
}

TEST(FilterDialog, ItsCloseBoxKeepsTheArgumentBeingTypedNeedsFocus)
{
    // The close box takes no focus from the argument's editor: what is typed is stored all the same.
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    auto doc = NewDoc(12);
    CTableFilterDlg* dialog = nullptr;
    ASSERT_TRUE(OpenTableFilterDialog(*doc, 0, nullptr, dialog));
    CDataTableFilter* filter = doc->GetTableSlot(0).Filter();
    ASSERT_NE(filter, nullptr);
    CGridCtrl& grid = dialog->Grid();
    // Focus goes to row 6, column 1 (the include-1 argument). A typed character opens the in-place
    // editor, and the message loop lets it be created.
    grid.SetFocusCell(6, 1);
    grid.SendMessage(WM_CHAR, 'r', 0);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    // The in-place editor is a child of the grid with the id IDC_INPLACE_CONTROL.
    HWND edit = ::GetDlgItem(grid.m_hWnd, IDC_INPLACE_CONTROL);
    ASSERT_NE(edit, nullptr);
    ::SendMessageA(edit, WM_CHAR, '1', 0);
    // Nothing is stored while the edit is still open.
    EXPECT_EQ(std::string(filter->GetIncludeString(0)), "");
    // WM_CLOSE ends the open edit first, so "r1" reaches the filter before the dialog goes.
    dialog->SendMessage(WM_CLOSE);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(std::string(filter->GetIncludeString(0)), "r1");
}
