/*
 * Runs the table view's Repeat command. A modal dialog asks for a column letter, a start row, a
 * copy count, a text and whether to insert rows, and TableRepeatCommand turns the answers into
 * RepeatSettings for FillRepeat inside one RunTableFill command. The dialog opens on the current
 * cell, with the column named by its header letter. With the filter on, that is the base column's
 * letter, and the chosen letter is mapped back to a shown column before anything is written.
 */
#include "ui/tablerepeatdlg.h"

#include "document/labeldoc.h"
#include "framework/msgbox.h"
#include "ui/spinfield.h"
#include "ui/tablefillcommand.h"
#include "ui/tabledialogids.h"

#include <cctype>

BEGIN_MESSAGE_MAP(CTableRepeatDlg, CDialogEx)
    ON_NOTIFY(UDN_DELTAPOS, IDC_REP_ROW_SPIN, OnRowSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_REP_COPIES_SPIN, OnCopiesSpin)
END_MESSAGE_MAP()

CTableRepeatDlg::CTableRepeatDlg(CWnd* parent) : CDialogEx(IDD_TABLE_REPEAT, parent), m_strColumn("A") {}

BOOL CTableRepeatDlg::OnInitDialog()
{
    m_column.SubclassDlgItem(IDC_REP_COLUMN, this);
    // All 26 letters are offered, including those of columns the filter hides; TableRepeatCommand
    // drops such a choice.
    for (char c = 'A'; c <= 'Z'; ++c) {
        CString letter;
        letter.Format("%c", c);
        m_column.AddString(letter);
    }
    return CDialogEx::OnInitDialog();
}

void CTableRepeatDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_CBString(dx, IDC_REP_COLUMN, m_strColumn);
    DDX_Text(dx, IDC_REP_ROW, m_nRow);
    // A value outside 1..2,000,000,000 fails validation and keeps the dialog open.
    DDV_MinMaxInt(dx, m_nRow, 1, 2000000000);
    DDX_Text(dx, IDC_REP_COPIES, m_nCopies);
    DDV_MinMaxInt(dx, m_nCopies, 1, 2000000000);
    DDX_Text(dx, IDC_REP_TEXT, m_strText);
    DDX_Check(dx, IDC_REP_INSERT, m_bInsert);
}

void CTableRepeatDlg::OnRowSpin(NMHDR* header, LRESULT* result)
{
    ApplySpinDelta(m_hWnd, IDC_REP_ROW, header, result);
}

void CTableRepeatDlg::OnCopiesSpin(NMHDR* header, LRESULT* result)
{
    ApplySpinDelta(m_hWnd, IDC_REP_COPIES, header, result);
}

TableFillResult TableRepeatCommand(COstrelindSoftLabelDoc& doc, int table, int currentRow, int currentColumn,
                                   CWnd* parent, TableFillTarget* target)
{
    TableFillResult result;
    // currentRow and currentColumn are 1-based, the column being a shown one; outside columns
    // 1..26 no dialog opens and nothing is written.
    if (currentRow < 1 || currentColumn < 1 || currentColumn > 26)
        return result;
    TableSlot& slot = doc.GetTableSlot(table);
    CTableRepeatDlg dialog(parent);
    // The column as the header names it: with the filter on, the letter of the base column shown.
    const char shownLetter = HeaderLetter(slot, currentColumn - 1);
    if (shownLetter != '\0')
        dialog.m_strColumn.Format("%c", shownLetter);
    else
        dialog.m_strColumn.Empty();
    dialog.m_nRow = currentRow;
    const char* cell = slot.GetCellText(currentRow - 1, currentColumn - 1);
    // The current cell's text, cut to 256 characters, is the default; an empty cell starts blank.
    dialog.m_strText = CString(cell != nullptr ? cell : "").Left(256);
    if (dialog.DoModal() != IDOK)
        return result;
    // Only the first character counts, in either case; an empty field ends the command without
    // writing.
    const char letter = dialog.m_strColumn.IsEmpty()
                            ? '\0'
                            : static_cast<char>(std::toupper(static_cast<unsigned char>(dialog.m_strColumn.GetAt(0))));
    if (letter < 'A' || letter > 'Z')
        return result;
    // A column the filter hides has no cells to write.
    const int column = ShownColumnOfLetter(slot, letter - 'A');
    if (column < 0)
        return result;
    RepeatSettings settings;
    settings.column = column;
    settings.row = dialog.m_nRow;
    settings.copies = dialog.m_nCopies;
    settings.text = dialog.m_strText;
    settings.insert = dialog.m_bInsert != 0;
    return RunTableFill(doc, table, parent, target, [&](TableFillTarget& fillTarget, TableFillResult& filled) {
        FillRepeat(settings, fillTarget, filled);
    });
}
