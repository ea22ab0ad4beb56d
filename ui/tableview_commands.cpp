// The table view's commands and their update handlers (its image columns in tableview_images.cpp).
#include "ui/tableview.h"

#include "document/documentstrings.h"
#include "document/excelimport.h"
#include "document/labeldoc.h"
#include "document/tablefiles.h"
#include "document/tableslot.h"
#include "document/tableundo.h"
#include "framework/app.h"
#include "framework/cmdtarget.h"
#include "framework/edit.h"
#include "framework/filedlg.h"
#include "framework/msgbox.h"
#include "framework/print.h"
#include "framework/printdlg.h"
#include "grid/gridinplaceedit.h"
#include "labelmodel/graphimage.h"
#include "labelmodel/labelstock.h"
#include "labelmodel/template.h"
#include "ui/commandids.h"
#include "ui/mainframe.h"
#include "ui/mainview.h"
#include "ui/printerhandles.h"
#include "ui/tabledialogids.h"
#include "ui/tablefilterdlg.h"
#include "ui/tablerepeatdlg.h"
#include "ui/tablesequencedlg.h"
#include "ui/tableviewids.h"
#include "ui/textimportsheet.h"

#include <cstdint>

namespace {
// The ribbon's character-set combo text, empty without a main frame.
CString CharacterSetComboText()
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr ? frame->GetRibbonText(ID_CHARACTER_SET) : CString();
}

bool IsMainView(CWnd* wnd)
{
    return dynamic_cast<COstrelindSoftMainView*>(wnd) != nullptr;
}

const char kFilterFilter[] = "Filter files|*.filter|";
const char kExcelFilter[] = "Excel files|*.xl*||";
}

// ---- edit commands

class COstrelindSoftTableView::CGridChangeScope {
public:
    // Starts the grid's write batch, turns off undo recording on the current table's undo for the
    // scope's lifetime, and sets the caller's flag. The caller must call EndGridWrites itself
    // while the scope is still alive, as the cut and paste commands do.
    CGridChangeScope(COstrelindSoftTableView& view, bool& flag) : m_flag(flag), m_oldFlag(flag)
    {
        view.StartGridWrites();
        if (COstrelindSoftLabelDoc* doc = view.GetLabelDoc()) {
            m_undo = &doc->GetTableUndo(doc->GetCurrentTableIndex());
            // The previous recording state is kept so the destructor restores it rather than
            // forcing it on, which keeps nested scopes correct.
            m_oldRecord = m_undo->IsRecordingUndo();
            m_undo->SetRecordUndo(false);
        }
        m_flag = true;
    }
    ~CGridChangeScope()
    {
        // Restores the flag's earlier value instead of clearing it, so an outer scope that also
        // set the flag keeps it set.
        m_flag = m_oldFlag;
        if (m_undo != nullptr)
            m_undo->SetRecordUndo(m_oldRecord);
    }
    // A copy would restore the flag and the recording state a second time, so copying is
    // forbidden.
    CGridChangeScope(const CGridChangeScope&) = delete;
    CGridChangeScope& operator=(const CGridChangeScope&) = delete;

private:
    bool& m_flag;
    bool m_oldFlag;
    // Stays null when the view has no document; the destructor then leaves recording alone.
    CTableUndo* m_undo = nullptr;
    bool m_oldRecord = true;
};

void COstrelindSoftTableView::OnInsertRow()
{
    // An open in-place editor is closed first, so its text is written before the table's rows
    // shift.
    EndGridEdit();
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr || m_nCurrentRow < 1)
        return;
    // Grid rows count from 1 because row 0 is the header, while table rows count from 0. Grid row
    // 3 becomes table row 2.
    const int row = m_nCurrentRow - 1;
    if (doc->ChangeTable("insert a row", [&](TableSlot&) { return doc->InsertTableRow(row); }))
        TableChanged();
    // Runs even when nothing was inserted, so the row heights always match the table after the
    // command.
    ResizeGridRows();
}

void COstrelindSoftTableView::OnInsertColumn()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr || m_pGrid == nullptr)
        return;
    int column = m_nCurrentColumn - 1;
    // With no current column, a selection of whole columns still gives a place: its leftmost
    // column is used. A selection starting at grid column 4 inserts at table column 3.
    if (m_nCurrentColumn < 1) {
        if (!WholeColumnsSelected())
            return;
        column = m_pGrid->GetSelectedCellRange().GetMinCol() - 1;
    }
    // Reached when the selection starts at the header column 0, which maps to table column -1.
    if (column < 0)
        return;
    if (doc->ChangeTable("insert a column", [&](TableSlot&) { return doc->InsertTableColumn(column); }))
        TableChanged();
}

std::vector<int> COstrelindSoftTableView::SelectedWholeRows(bool shownOnly) const
{
    // Scans the selection from grid row 1 downward, skipping the header row, and keeps only rows
    // that are wholly selected. The result is in ascending order. With shownOnly, rows of height 0
    // are left out.
    std::vector<int> rows;
    const CGridCellRange range = m_pGrid->GetSelectedCellRange();
    for (int r = range.GetMinRow() < 1 ? 1 : range.GetMinRow(); r <= range.GetMaxRow(); ++r)
        if (IsWholeRowSelected(r) && (!shownOnly || m_pGrid->GetRowHeight(r) > 0))
            rows.push_back(r);
    return rows;
}

std::vector<int> COstrelindSoftTableView::SelectedWholeColumns(bool shownOnly) const
{
    // Only the selected columns: columns picked with Ctrl need not lie next to each other, and
    // the ones between them stay.
    std::vector<int> columns;
    // Mirrors SelectedWholeRows for columns: it starts at grid column 1 and, with shownOnly, skips
    // columns of width 0.
    const CGridCellRange range = m_pGrid->GetSelectedCellRange();
    for (int c = range.GetMinCol() < 1 ? 1 : range.GetMinCol(); c <= range.GetMaxCol(); ++c)
        if (IsWholeColumnSelected(c) && (!shownOnly || m_pGrid->GetColumnWidth(c) > 0))
            columns.push_back(c);
    return columns;
}

bool COstrelindSoftTableView::DeleteRows(const std::vector<int>& rows)
{
    // The document is not checked here; every caller has already checked it.
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CWaitCursor wait;
    // All in one pass: the table's rows below move up once, not once per deleted row.
    std::vector<int> tableRows;
    tableRows.reserve(rows.size());
    // Each grid row number is turned into a table row number by subtracting one, for the header
    // row.
    for (int r : rows)
        tableRows.push_back(r - 1);
    return doc->DeleteTableRows(tableRows);
}

bool COstrelindSoftTableView::DeleteColumns(const std::vector<int>& columns)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    bool deleted = false;
    // From the last to the first, so the others keep their numbers.
    for (auto c = columns.rbegin(); c != columns.rend(); ++c)
        deleted = doc->DeleteTableColumn(*c - 1) || deleted;
    return deleted;
}

void COstrelindSoftTableView::SelectionDeleted(bool rows)
{
    // The selection is cleared first, because the rows or columns it named no longer exist.
    m_pGrid->ClearSelection();
    TableChanged();
    if (rows)
        ResizeGridRows();
    m_pGrid->Refresh();
}

bool COstrelindSoftTableView::IsWholeColumnSelected(int c) const
{
    // Covers grid rows 1 through the last row and leaves out the header. With no data rows, last
    // is below 1 and the answer is false.
    const int last = m_pGrid->GetRowCount() - 1;
    return c >= 1 && last >= 1 && m_pGrid->IsRangeSelected(CGridCellRange(1, c, last, c));
}

void COstrelindSoftTableView::OnEditDelete()
{
    if (GetLabelDoc() == nullptr || m_pGrid == nullptr)
        return;
    EndGridEdit();
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    // Whole rows come first. When both rows and columns are wholly selected, only the rows are
    // deleted. A selection of part of a row or column deletes nothing.
    const std::vector<int> rows = WholeRowsSelected() ? SelectedWholeRows(false) : std::vector<int>();
    if (!rows.empty()) {
        if (doc->ChangeTable("delete the rows", [&](TableSlot&) { return DeleteRows(rows); }))
            SelectionDeleted(true);
        return;
    }
    const std::vector<int> columns = WholeColumnsSelected() ? SelectedWholeColumns(false) : std::vector<int>();
    // Columns get their undo copy as rows do: one for all of them.
    if (!columns.empty() && doc->ChangeTable("delete the columns", [&](TableSlot&) { return DeleteColumns(columns); }))
        SelectionDeleted(false);
}

void COstrelindSoftTableView::ClearCopiedCellsBeside(const std::vector<int>& rows, const std::vector<int>& columns)
{
    // With nothing to delete, the grid clears the copied selection on its own.
    if (rows.empty() && columns.empty()) {
        m_pGrid->ClearCopiedText();
        return;
    }
    // Indexed by grid column number, so the vector is sized by the grid's column count, header
    // column included.
    std::vector<bool> columnGoes(static_cast<size_t>(m_pGrid->GetColumnCount()), false);
    for (int c : columns)
        columnGoes[static_cast<size_t>(c)] = true;
    const CGridCellRange range = m_pGrid->GetSelectedCellRange();
    for (int r = range.GetMinRow() < 1 ? 1 : range.GetMinRow(); r <= range.GetMaxRow(); ++r) {
        // Hidden rows were not copied, so they keep their text. Rows about to be deleted need no
        // clearing.
        if (m_pGrid->GetRowHeight(r) == 0 || (!rows.empty() && IsWholeRowSelected(r)))
            continue;
        for (int c = range.GetMinCol() < 1 ? 1 : range.GetMinCol(); c <= range.GetMaxCol(); ++c)
            if (m_pGrid->GetColumnWidth(c) > 0 && !columnGoes[static_cast<size_t>(c)] && m_pGrid->IsCellSelected(r, c))
                m_pGrid->ChangeCellText(r, c, "");
    }
}

bool COstrelindSoftTableView::SendToInPlaceEdit(UINT message)
{
    // While a cell is being edited in place, clipboard commands act on the editor's text instead
    // of on the grid's cells.
    CGridInPlaceEdit* edit = m_pGrid->GetInPlaceEdit();
    if (edit == nullptr || edit->m_hWnd == nullptr)
        return false;
    edit->SendMessage(message);
    return true;
}

void COstrelindSoftTableView::OnEditCut()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr || m_pGrid == nullptr)
        return;
    // With no valid selection there is nothing to cut.
    if (SendToInPlaceEdit(WM_CUT) || !m_pGrid->GetSelectedCellRange().IsValid())
        return;
    // Exactly what the copy takes goes: the whole rows (or columns) shown are deleted, any other
    // selected cell shown is cleared, and hidden rows and columns, which the copy leaves out, stay.
    const std::vector<int> rows = WholeRowsSelected() ? SelectedWholeRows(true) : std::vector<int>();
    // Columns are looked at only when no whole rows are selected, so a cut removes rows or
    // columns, never both.
    const std::vector<int> columns =
        rows.empty() && WholeColumnsSelected() ? SelectedWholeColumns(true) : std::vector<int>();
    // Starts as true so the failure message appears only when a copy was actually tried and
    // failed.
    bool copied = true;
    const bool cut = doc->ChangeTable("cut the cells", [&](TableSlot&) {
        // Only what reached the clipboard is taken away: cells that went nowhere would be lost.
        copied = m_pGrid->CopyToClipboard();
        if (!copied)
            return false;
        bool changed = false;
        {
            // Cells are cleared before any rows or columns are deleted, while the selection's grid
            // numbers still match the table.
            CGridChangeScope clearing(*this, m_bClearing);
            ClearCopiedCellsBeside(rows, columns);
            // The cleared cells are written to the table before the scope ends and restores the
            // flag and undo recording.
            changed = EndGridWrites();
        }
        if (!rows.empty())
            changed = DeleteRows(rows) || changed;
        else if (!columns.empty())
            changed = DeleteColumns(columns) || changed;
        return changed;
    });
    // The message is shown outside ChangeTable, after the table has been left as it was.
    if (!copied)
        ShowMessageBox(m_hWnd, "The selected cells could not be put on the clipboard, so nothing was cut.", nullptr,
                       MB_OK | MB_ICONEXCLAMATION);
    else if (cut && (!rows.empty() || !columns.empty()))
        SelectionDeleted(!rows.empty());
    else if (cut)
        TableChanged();
}

void COstrelindSoftTableView::OnEditCopy()
{
    if (GetLabelDoc() == nullptr || m_pGrid == nullptr)
        return;
    if (SendToInPlaceEdit(WM_COPY))
        return;
    m_pGrid->OnEditCopy();
}

void COstrelindSoftTableView::OnEditPaste()
{
    if (GetLabelDoc() == nullptr || m_pGrid == nullptr)
        return;
    if (SendToInPlaceEdit(WM_PASTE))
        return;
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    // The copies check is set up before the paste, so the cells the paste writes are measured
    // against the copies rule. ReportRefusedCopies then tells which ones were refused.
    m_pasteCopies = doc->CopiesCheck();
    bool finished = false;
    const bool pasted = doc->ChangeTable("paste into the table", [&](TableSlot&) {
        // m_bPasting stays set only while the grid's own paste and its writes run.
        CGridChangeScope pasting(*this, m_bPasting);
        m_pGrid->OnEditPaste();
        const bool wrote = EndGridWrites();
        // Stays false when ChangeTable did not run the paste to the end.
        finished = true;
        return wrote;
    });
    if (pasted)
        TableChanged();
    ResizeGridRows();
    // A paste taken back for want of memory refused nothing: its one message has been said.
    if (!finished)
        m_pasteCopies = CopiesColumnCheck();
    ReportRefusedCopies();
}

void COstrelindSoftTableView::OnEditUndo()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr)
        return;
    // Undoes one step of the current table's undo. The project is marked modified and the views
    // repainted only when a step was actually undone.
    if (doc->GetTableUndo(doc->GetCurrentTableIndex()).UndoTableEdit(doc->CurrentSlot())) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateAllViews(nullptr, 0);
    }
}

void COstrelindSoftTableView::OnEditSelectAll()
{
    if (m_pGrid != nullptr)
        m_pGrid->SelectAllCells();
}

void COstrelindSoftTableView::OnUpdateWithDocument(CCmdUI* ui)
{
    ui->Enable(GetLabelDoc() != nullptr);
}

void COstrelindSoftTableView::OnUpdateAlways(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void COstrelindSoftTableView::OnUpdateEditUndo(CCmdUI* ui)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    // Enabled only when the current table's undo has a step to take back.
    ui->Enable(doc != nullptr && doc->GetTableUndo(doc->GetCurrentTableIndex()).CanUndo());
}

// ---- fill dialogs
// The commands mark the project modified and repaint its views themselves when they write.

void COstrelindSoftTableView::OnSequence()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr || m_nCurrentRow < 1)
        return;
    EndGridEdit();
    const TableFillResult result =
        TableSequenceCommand(*doc, doc->GetCurrentTableIndex(), m_nCurrentRow, m_nCurrentColumn, this);
    // A last table row of 9 in table column 2 moves the focus to grid cell (10, 3).
    if (result.lastRow >= 0)
        GoToCell(result.lastRow + 1, result.column + 1);
}

void COstrelindSoftTableView::OnRepeat()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr || m_nCurrentRow < 1)
        return;
    EndGridEdit();
    // Same contract as the sequence command: table numbers come back and are turned into grid
    // numbers.
    const TableFillResult result =
        TableRepeatCommand(*doc, doc->GetCurrentTableIndex(), m_nCurrentRow, m_nCurrentColumn, this);
    if (result.lastRow >= 0)
        GoToCell(result.lastRow + 1, result.column + 1);
}

// ---- sort

void COstrelindSoftTableView::OnSortAscending()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr || m_nCurrentColumn < 1)
        return;
    EndGridEdit();
    // Table columns count from 0. The second argument to SortTable is false here and true for the
    // descending sort.
    const int column = m_nCurrentColumn - 1;
    if (doc->ChangeTable("sort the table", [&](TableSlot&) { return doc->SortTable(column, false); }))
        TableChanged();
}

void COstrelindSoftTableView::OnSortDescending()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr || m_nCurrentColumn < 1)
        return;
    EndGridEdit();
    const int column = m_nCurrentColumn - 1;
    if (doc->ChangeTable("sort the table", [&](TableSlot&) { return doc->SortTable(column, true); }))
        TableChanged();
}

void COstrelindSoftTableView::OnUpdateSort(CCmdUI* ui)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    // Sorting is offered only while the table holds data.
    ui->Enable(doc != nullptr && doc->HasTableData());
}

// ---- row moves

int COstrelindSoftTableView::GetPageStep() const
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CTemplate* tmpl = doc != nullptr ? doc->GetCurrentTemplate() : nullptr;
    CLabel* stock = tmpl != nullptr ? tmpl->GetLabelStock() : nullptr;
    if (stock == nullptr)
        return 0;
    // In 64 bits: a damaged stock with huge counts must not wrap into a negative step.
    int64_t step = static_cast<int64_t>(stock->GetRows()) * stock->GetColumns() * stock->GetVerticalBlocks();
    // A negative count gives a step of 0, so the page moves leave the row where it is.
    if (step < 0)
        step = 0;
    if (step > 0x7FFFFFFF)
        step = 0x7FFFFFFF;
    return static_cast<int>(step);
}

static int FocusColumn(CGridCtrl* grid, int fallback)
{
    const int column = grid != nullptr ? grid->GetFocusCell().col : -1;
    // Prefers the grid's focus column, then the view's current column, then column 1.
    return column >= 1 ? column : (fallback >= 1 ? fallback : 1);
}

static int FocusRow(CGridCtrl* grid, int fallback)
{
    const int row = grid != nullptr ? grid->GetFocusCell().row : -1;
    // Unlike FocusColumn, this can return a fallback below 1. The callers bound the result.
    return row >= 1 ? row : fallback;
}

void COstrelindSoftTableView::OnFirstRow()
{
    EndGridEdit();
    GoToCell(1, FocusColumn(m_pGrid, m_nCurrentColumn));
}

void COstrelindSoftTableView::OnLastRow()
{
    EndGridEdit();
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    // Grid row n is the table's last row, because grid rows are offset by the header. An empty
    // table leaves the focus where it is.
    const int n = doc != nullptr ? doc->GetTableRowCount() : 0;
    if (n >= 1)
        GoToCell(n, FocusColumn(m_pGrid, m_nCurrentColumn));
}

void COstrelindSoftTableView::OnPrevRow()
{
    EndGridEdit();
    const int row = FocusRow(m_pGrid, m_nCurrentRow);
    // The first row has nothing above it.
    if (row <= 1)
        return;
    GoToCell(row - 1, FocusColumn(m_pGrid, m_nCurrentColumn));
}

void COstrelindSoftTableView::OnNextRow()
{
    EndGridEdit();
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    const int n = doc != nullptr ? doc->GetTableRowCount() : 0;
    const int row = FocusRow(m_pGrid, m_nCurrentRow);
    // Also stops when the table is empty, because n is then 0.
    if (row >= n)
        return;
    GoToCell(row + 1, FocusColumn(m_pGrid, m_nCurrentColumn));
}

void COstrelindSoftTableView::OnPrevPage()
{
    EndGridEdit();
    // Subtracts in 64 bits and clamps at row 1. Focus row 30 with a step of 24 gives row 6; focus
    // row 10 gives -14, which is clamped to 1.
    const int64_t row = static_cast<int64_t>(FocusRow(m_pGrid, m_nCurrentRow)) - GetPageStep();
    GoToCell(row < 1 ? 1 : static_cast<int>(row), FocusColumn(m_pGrid, m_nCurrentColumn));
}

void COstrelindSoftTableView::OnNextPage()
{
    EndGridEdit();
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    const int n = doc != nullptr ? doc->GetTableRowCount() : 0;
    int64_t row = static_cast<int64_t>(FocusRow(m_pGrid, m_nCurrentRow)) + GetPageStep();
    // Clamped to the last row. An empty table leaves row 0, and the focus does not move.
    if (row > n)
        row = n;
    if (row >= 1)
        GoToCell(static_cast<int>(row), FocusColumn(m_pGrid, m_nCurrentColumn));
}

// ---- filter

void COstrelindSoftTableView::OnFilterEnable()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr)
        return;
    // A switch with no filter defined opens the setup dialog first. If the table still has no
    // filter afterwards, the command stops.
    if (doc->CurrentSlot().Filter() == nullptr) {
        OnFilterSetup();
        if (doc->CurrentSlot().Filter() == nullptr)
            return;
    }
    // Text still open in an editor goes in first, as an edit of its own that stays whatever
    // becomes of the switch.
    doc->EndTableEdits();
    const bool on = !doc->CurrentSlot().IsFilterOn();
    // UndoStep::kNone keeps the switch out of the undo history.
    doc->ChangeTable(
        on ? "switch the filter on" : "switch the filter off",
        [&](TableSlot&) {
            doc->ToggleTableFilter();
            return true;
        },
        COstrelindSoftLabelDoc::UndoStep::kNone);
    // Row heights are recomputed after the switch, whichever way it went.
    ResizeGridRows();
}

void COstrelindSoftTableView::OnUpdateFilterEnable(CCmdUI* ui)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    // Always enabled, so choosing it without a filter opens the setup dialog. The check mark shows
    // whether the filter is on.
    ui->Enable(TRUE);
    ui->SetCheck(doc != nullptr && doc->CurrentSlot().IsFilterOn() ? 1 : 0);
}

void COstrelindSoftTableView::OnFilterSetup()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr)
        return;
    // The view's dialog pointer is passed along with the current table's index.
    OpenTableFilterDialog(*doc, doc->GetCurrentTableIndex(), this, m_pFilterDlg);
}

bool COstrelindSoftTableView::FileDialog(bool open, const char* filter, const char* extension, CString& path)
{
    // Returns false on cancel or an empty path. The extension is the default that CFileDialog
    // appends when the name typed has none.
    DWORD flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
    // Opening needs an existing file; storing asks before it replaces one.
    flags |= open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT;
    // The filter string uses CFileDialog's '|'-separated form of description and pattern pairs.
    CFileDialog dialog(open ? TRUE : FALSE, extension, nullptr, flags, filter, this);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

void COstrelindSoftTableView::OnFilterLoad()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CString path;
    if (doc == nullptr || !FileDialog(true, kFilterFilter, "filter", path))
        return;
    // Loading and reapplying happen inside ChangeTable without an undo step. A file that fails to
    // load makes the lambda return false, and the view is left untouched.
    const bool loaded = doc->ChangeTable(
        "load the filter",
        [&](TableSlot& slot) {
            if (!slot.LoadFilterFile(path))
                return false;
            slot.ReapplyFilter();
            return true;
        },
        COstrelindSoftLabelDoc::UndoStep::kNone);
    if (!loaded)
        return;
    TableChanged();
    ResizeGridRows();
}

void COstrelindSoftTableView::OnFilterStore()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CString path;
    if (doc == nullptr || !FileDialog(false, kFilterFilter, "filter", path))
        return;
    // Storing writes a file and leaves the table alone, so it needs no ChangeTable.
    doc->CurrentSlot().SaveFilterFile(path);
}

// ---- imports

void COstrelindSoftTableView::OnTableImport()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CString path;
    // The file filter comes from the string resource, or from the literal when the resource cannot
    // be loaded.
    const CString filter = LoadStringOr(IDS_TABLE_FILES_FILTER, "Table files |*.tbl;*.tbf||");
    if (doc == nullptr || !FileDialog(true, filter, "tbl", path))
        return;
    // The file goes into the base table past the cell writes: its cells in the column that
    // prints the copies are held to the copies rule afterwards, before the filter shows them.
    CopiesColumnCheck copies = doc->CopiesCheck();
    const bool imported = doc->ChangeTable("import the table file", [&](TableSlot& slot) {
        // The base table is noted before the import, so that afterwards RestoreRefusedBase can put
        // back the cells the copies rule refuses.
        copies.RememberBase(slot);
        if (!ImportTableFile(slot, path))
            return false;
        copies.RestoreRefusedBase(slot);
        // The filter is reapplied only while it is on, so the rows shown match the new content.
        if (slot.IsFilterOn())
            slot.ReapplyFilter();
        return true;
    });
    if (imported)
        TableChanged();
    ResizeGridRows();
    // Focus goes back to the grid after the file dialog, whether or not the import worked.
    if (m_pGrid != nullptr && m_pGrid->m_hWnd != nullptr)
        m_pGrid->SetFocus();
    // Refused cells are reported only after an import that succeeded.
    if (imported)
        copies.ShowReport(m_hWnd, "imported");
}

void COstrelindSoftTableView::OnImportText()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr)
        return;
    // The command marks the project and repaints its views when it read rows.
    TextImportCommand(*doc, doc->GetCurrentTableIndex(), this);
    ResizeGridRows();
}

void COstrelindSoftTableView::OnImportExcel()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CString path;
    // The command needs a table to import into, checked before the file dialog opens.
    if (doc == nullptr || doc->CurrentSlot().Table() == nullptr || !FileDialog(true, kExcelFilter, "xl*", path))
        return;
    // The sheet goes into the base table at its own positions: the column that prints the
    // copies is held to the copies rule afterwards. A cancelled or failed import changes nothing
    // and leaves no undo copy behind.
    CopiesColumnCheck copies = doc->CopiesCheck();
    CString title;
    const bool imported = doc->ChangeTable("import the workbook", [&](TableSlot& slot) {
        copies.RememberBase(slot);
        // Any result other than kImported, including a cancel, makes the lambda return false.
        if (ImportExcelFile(*slot.Table(), path, &title, nullptr, m_hWnd) != ExcelImportResult::kImported)
            return false;
        copies.RestoreRefusedBase(slot);
        if (slot.IsFilterOn())
            slot.ReapplyFilter();
        return true;
    });
    if (imported) {
        // The tab takes the workbook's and sheet's name.
        doc->SetTableName(doc->GetCurrentTableIndex(), title);
        TableChanged();
    }
    ResizeGridRows();
    if (imported)
        copies.ShowReport(m_hWnd, "imported");
}

// ---- ribbon and windows

void COstrelindSoftTableView::OnCharacterSet()
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr)
        return;
    CTemplate* tmpl = doc->GetCurrentTemplate();
    // A locked template keeps its character set.
    if (tmpl != nullptr && tmpl->IsLocked())
        return;
    const CString name = CharacterSetComboText();
    // Empty when there is no main frame or the combo holds no text.
    if (name.IsEmpty())
        return;
    doc->ApplyTableCharset(doc->CharsetFromName(name));
}

void COstrelindSoftTableView::OnUpdateCharacterSet(CCmdUI* ui)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    ui->Enable(doc != nullptr);
    if (doc == nullptr)
        return;
    // Only while the table has the focus: otherwise the update would overwrite what the user is
    // typing into the combo.
    HWND focus = ::GetFocus();
    // IsChild also covers focus held by the grid or its in-place editor.
    if (focus == nullptr || (focus != m_hWnd && !::IsChild(m_hWnd, focus)))
        return;
    ui->SetText(doc->GetCharsetName(doc->GetTableCharset()));
}

void COstrelindSoftTableView::OnShowWindowsStacked()
{
    // Up the parents to the main view (whatever the nesting of splitters and tabs).
    for (HWND wnd = ::GetParent(m_hWnd); wnd != nullptr; wnd = ::GetParent(wnd)) {
        // FromHandlePermanent returns only windows that already have an MFC object, so no
        // temporary wrapper is made while walking up.
        CWnd* object = CWnd::FromHandlePermanent(wnd);
        if (object != nullptr && IsMainView(object)) {
            // If no main view is found among the parents, the command does nothing.
            object->SendMessage(WM_COMMAND, ID_SHOW_WINDOWS_STACKED);
            return;
        }
    }
}

void COstrelindSoftTableView::OnUpdateShowWindowsStacked(CCmdUI* ui)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    ui->Enable(doc != nullptr);
    ui->SetCheck(doc != nullptr && doc->IsStacked() ? 1 : 0);
}

void COstrelindSoftTableView::OnShowTableOrPreview(UINT id)
{
    // Posted rather than sent, so the parent handles the same command id after this handler has
    // returned.
    if (HWND parent = ::GetParent(m_hWnd))
        ::PostMessageA(parent, WM_COMMAND, id, 0);
}

void COstrelindSoftTableView::OnUpdateShowTableOrPreview(CCmdUI* ui)
{
    ui->Enable(TRUE);
    // The check shows whether this view is currently visible.
    ui->SetCheck(::IsWindowVisible(m_hWnd) ? 1 : 0);
}

void COstrelindSoftTableView::OnUpdateStatusRows(CCmdUI* ui)
{
    const int rows = CountSelectedRows();
    CString text;
    // The text stays empty when no row is selected, which clears the status pane.
    if (rows == 1)
        text = LoadStringOr(IDS_ONE_ROW_SELECTED, "One row selected");
    else if (rows > 1)
        text.Format(LoadStringOr(IDS_ROWS_SELECTED, "%d rows selected"), rows);
    ui->Enable(TRUE);
    ui->SetText(text);
}

// ---- printing

void COstrelindSoftTableView::OnFilePrint()
{
    PrintLabels(false);
}

void COstrelindSoftTableView::OnFilePrintDirect()
{
    PrintLabels(true);
}

void COstrelindSoftTableView::PrintLabels(bool direct)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    // The document's checks run before any printer is chosen. If they fail, no job starts.
    if (doc == nullptr || !doc->CheckBeforePrint(this))
        return;
    // The printer stored with the template becomes the application's printer for this job.
    SelectStoredPrinter(*doc);
    // A command-line print never asks.
    CWinApp* app = AfxGetApp();
    // m_pCmdInfo is set when the application prints from the command line, which takes the same
    // path as a direct print.
    if (direct || (app != nullptr && app->m_pCmdInfo != nullptr)) {
        // The application's printer without the dialog.
        CPrintInfo info;
        info.m_bDirect = TRUE;
        CommandLinePrinter named;
        // If no printer can be selected, the method returns here, before the auto-increment
        // commit.
        if (!named.Select(info))
            return;
        // Direct printing calls OnPreparePrinting itself and runs the job only when it succeeds.
        if (OnPreparePrinting(&info))
            RunPrintJob(&info);
    } else {
        // The framework's print path shows the dialog and then calls back OnPreparePrinting,
        // OnBeginPrinting, OnPrint and OnEndPrinting.
        CScrollView::OnFilePrint();
    }
    // Runs after both the dialog path and the direct path.
    doc->CommitAutoIncrementAfterPrint();
}

BOOL COstrelindSoftTableView::OnPreparePrinting(CPrintInfo* info)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr)
        return FALSE;
    // Offered only when the labels use table data and whole rows are selected.
    if (doc->UsesTableData() && CountSelectedRows() > 0 && info->m_pPD != nullptr) {
        // Whole rows selected: the dialog offers and chooses "Selection".
        info->m_pPD->m_pd.Flags &= ~PD_NOSELECTION;
        info->m_pPD->m_pd.Flags |= PD_SELECTION;
    }
    if (!doc->PreparePrinting(info, this))
        return FALSE;
    // CheckPrintJob runs only after DoPreparePrinting succeeds, which is after the dialog in the
    // non-direct case.
    return DoPreparePrinting(info) && doc->CheckPrintJob(info);
}

void COstrelindSoftTableView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // The framework calls this once before the pages. The work is left to the document, as in the
    // other print callbacks.
    if (COstrelindSoftLabelDoc* doc = GetLabelDoc())
        doc->BeginPrinting(dc, info, this);
}

void COstrelindSoftTableView::OnPrint(CDC* dc, CPrintInfo* info)
{
    // Called by the framework for each page. The document decides what the page holds.
    if (COstrelindSoftLabelDoc* doc = GetLabelDoc())
        doc->PrintPage(dc, info, this);
}

void COstrelindSoftTableView::OnEndPrinting(CDC*, CPrintInfo* info)
{
    // Called once after the last page, or after the job is cancelled.
    if (COstrelindSoftLabelDoc* doc = GetLabelDoc())
        doc->EndPrinting(info);
}
