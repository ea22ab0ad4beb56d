// The project document's operations on the current table as shown: through its filter while the
// filter is on (the table slot carries every change over to the base table), else the base table.
#include "document/labeldoc.h"

#include "document/tablemessages.h"
#include "labelmodel/template.h"
#include "framework/view.h"

#include <cstring>
#include <new>

void COstrelindSoftLabelDoc::GetTableCellText(int row, int column, int size, char* buffer) const
{
    if (buffer == nullptr || size <= 0 || CurrentSlot().Table() == nullptr)
        return;
    lstrcpynA(buffer, CurrentSlot().GetCellText(row, column), size);
}

const char* COstrelindSoftLabelDoc::GetTableCellText(int row, int column) const
{
    return CurrentSlot().GetCellText(row, column);
}

bool COstrelindSoftLabelDoc::SetTableCellText(const char* text, int row, int column)
{
    if (!CurrentSlot().SetCellText(text, row, column))
        return false;
    SetModifiedFlag(TRUE);
    return true;
}

CopiesColumnCheck COstrelindSoftLabelDoc::CopiesCheck() const
{
    return CopiesCheck(CurrentSlot());
}

CopiesColumnCheck COstrelindSoftLabelDoc::CopiesCheck(const TableSlot& slot) const
{
    return CopiesColumnCheck(GetCurrentTemplate()->GetCopies(), slot);
}

bool COstrelindSoftLabelDoc::EditTableCell(const char* text, int row, int column)
{
    CTableUndo& undo = GetTableUndo(m_currentTable);
    bool undoDropped = false;
    try {
        undo.PushTableUndo(CurrentSlot());
    } catch (const std::bad_alloc&) {
        // No copy was taken. The older ones go too: they give their memory to what was typed, and
        // the newest of them would otherwise undo this edit and the one before it in one step.
        undo.Clear();
        undoDropped = true;
    }
    bool stored = false;
    try {
        try {
            stored = SetTableCellText(text, row, column);
        } catch (const std::bad_alloc&) {
            // A row that undo copies share is copied before it changes: without them it is not,
            // and the write, which changed nothing when it failed, may find the memory now.
            undo.Clear();
            undoDropped = true;
            stored = SetTableCellText(text, row, column);
        }
    } catch (const std::bad_alloc&) {
        ReportTableTextNotStored(text);
        return false;
    }
    if (undoDropped)
        ReportTableUndoDropped();
    return stored;
}

TableChange COstrelindSoftLabelDoc::BeginTableChange(int table)
{
    TableChange change;
    change.table = table;
    change.modified = IsModified();
    change.filterResult = m_filterResult;
    change.before = std::make_unique<TableSlot>(GetTableSlot(table).Clone());
    return change;
}

void COstrelindSoftLabelDoc::EndTableChange(TableChange& change, bool keep, UndoStep undo) noexcept
{
    if (!change.before)
        return;                            // the copy could not be taken: nothing changed
    if (keep) {
        if (undo == UndoStep::kKeep)
            GetTableUndo(change.table).KeepTableUndo(std::move(change.before));
        SetModifiedFlag(TRUE);
    } else {
        GetTableSlot(change.table).TakeContents(*change.before);
        SetModifiedFlag(change.modified);
        m_filterResult = change.filterResult;
    }
    change.before.reset();
}

bool COstrelindSoftLabelDoc::DeleteTableRows(const std::vector<int>& rows)
{
    if (CurrentSlot().DeleteRows(rows) == 0)
        return false;
    SetModifiedFlag(TRUE);
    return true;
}

int COstrelindSoftLabelDoc::GetTableRowCount() const
{
    return CurrentSlot().GetRowCount();
}

bool COstrelindSoftLabelDoc::InsertTableRow(int row)
{
    if (!CurrentSlot().InsertRow(row))
        return false;
    SetModifiedFlag(TRUE);
    InvalidateTableViews();
    InvalidateLabelPreviews();
    return true;
}

bool COstrelindSoftLabelDoc::DeleteTableRow(int row)
{
    if (!CurrentSlot().DeleteRow(row))
        return false;
    SetModifiedFlag(TRUE);
    return true;
}

bool COstrelindSoftLabelDoc::InsertTableColumn(int column)
{
    if (!CurrentSlot().InsertColumn(column))
        return false;
    SetModifiedFlag(TRUE);
    return true;
}

bool COstrelindSoftLabelDoc::DeleteTableColumn(int column)
{
    if (!CurrentSlot().DeleteColumn(column))
        return false;
    SetModifiedFlag(TRUE);
    return true;
}

bool COstrelindSoftLabelDoc::SortTable(int column, bool descending)
{
    const bool filtered = CurrentSlot().IsFilterOn();
    if (!CurrentSlot().Sort(column, descending))
        return false;
    // The sorted filter result no longer is the filter's own order.
    if (filtered)
        m_filterResult = 0;
    SetModifiedFlag(TRUE);
    return true;
}

bool COstrelindSoftLabelDoc::IsImageColumn(int column) const
{
    const CDataTableBase* table = CurrentSlot().Table();
    return table != nullptr && table->IsImageColumn(column);
}

void COstrelindSoftLabelDoc::ToggleImageColumn(int column)
{
    // Through the slot: printing with the filter on reads the flags of the filtered table.
    CurrentSlot().ToggleImageColumn(column);
    TablesChanged();
}

int COstrelindSoftLabelDoc::GetImageColumnNumber(int column) const
{
    const CDataTableBase* table = CurrentSlot().Table();
    return table != nullptr ? table->GetImageColumnNumber(column) : -1;
}

int COstrelindSoftLabelDoc::CountImageColumns() const
{
    const CDataTableBase* table = CurrentSlot().Table();
    return table != nullptr ? table->CountImageColumns() : 0;
}

void COstrelindSoftLabelDoc::ToggleTableFilter()
{
    // An editor still open in a table view commits its text at the row and column it was opened
    // on. Once the filter is switched, that row is another record's (or none): the text must go
    // in first, to the cell the person typed over. A ribbon click takes no focus, so nothing else
    // ends it.
    EndTableEdits();
    CurrentSlot().ToggleFilter();
    if (CurrentSlot().IsFilterOn())
        m_filterResult = 1;
    // Whether the filter is on is stored in the project.
    TablesChanged();
}

void COstrelindSoftLabelDoc::ApplyTableFilter()
{
    CurrentSlot().ApplyFilter();
    m_filterResult = 1;
}

void COstrelindSoftLabelDoc::RebuildColumnMap(int table)
{
    if (table >= 0 && table < kSlotCount)
        m_tableSlots[table].RebuildColumnMap();
}

int COstrelindSoftLabelDoc::GetFilteredColumn(int k) const
{
    return CurrentSlot().GetFilteredColumn(k);
}

int COstrelindSoftLabelDoc::GetShownColumn(int baseColumn) const
{
    return CurrentSlot().GetShownColumn(baseColumn);
}

void COstrelindSoftLabelDoc::SetPreviewRow(int row)
{
    if (row == m_previewRow)
        return;
    m_previewRow = row;
    InvalidateLabelPreviews();
    InvalidateDesignViews();
}

void COstrelindSoftLabelDoc::ApplyTableCharset(int charset)
{
    CLabelDocTableView* first = FirstTableView();
    LOGFONTA font = m_tableFont;
    if (first != nullptr)
        first->GetGridFont(font);
    font.lfCharSet = static_cast<BYTE>(charset);
    m_tableFont = font;
    for (CView* view : GetViews()) {
        if (auto* tableView = dynamic_cast<CLabelDocTableView*>(view))
            tableView->SetGridFont(m_tableFont);
    }
}
