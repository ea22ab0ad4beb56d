#include "document/tableslot.h"

#include "document/filemessages.h"
#include "framework/file.h"
#include "framework/msgbox.h"
#include "framework/recordio.h"
#include "framework/safefile.h"

#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
// The version word of ".filter" files, after the magic.
const int32_t kFilterFileVersion = 0;

// What a row shows: its texts up to the last non-empty cell, so that a missing cell and an empty
// one read the same.
std::string RowKey(const CDataTableBase& table, int row)
{
    std::string key;
    size_t used = 0;
    for (int column = 0; column < table.GetCellCount(row); ++column) {
        const char* text = table.GetCellText(row, column);
        key += text;
        key += '\0';
        if (*text != '\0')
            used = key.size();
    }
    key.resize(used);
    return key;
}

// The base row that each filtered row shows, found by what it shows: a base row whose shown
// cells read the same. Rows the filter accepts are taken first, in their order, so that equal
// rows pair as applying the filter pairs them; a row edited through the filter may no longer be
// accepted and is found among the others. False when some filtered row shows no base row.
bool FindBaseRows(const CDataTableFilter& filter, const CDataTableBase& table,
                  const CDataTableBase& filtered, CDataTableRowMap& rowMap)
{
    struct Candidates {
        std::vector<int> rows;
        size_t next = 0;
    };
    const int rows = table.GetRowCount();
    std::vector<std::string> keys(rows);
    const std::vector<bool> accepted = filter.AcceptedRows(table);
    CDataTableBase shown;
    for (int row = 0; row < rows; ++row) {
        shown.RemoveAllRows();
        filter.CopyShownCells(table, row, shown, 0);
        keys[row] = RowKey(shown, 0);
    }
    std::unordered_map<std::string, Candidates> byText;
    for (bool acceptedFirst : {true, false}) {
        for (int row = 0; row < rows; ++row) {
            if (accepted[row] == acceptedFirst)
                byText[keys[row]].rows.push_back(row);
        }
    }
    rowMap.Clear();
    for (int row = 0; row < filtered.GetRowCount(); ++row) {
        auto found = byText.find(RowKey(filtered, row));
        if (found == byText.end() || found->second.next >= found->second.rows.size())
            return false;
        rowMap.AddRow(found->second.rows[found->second.next++]);
    }
    rowMap.SetInOrder(true);
    return true;
}
} // namespace

TableSlot::TableSlot()
    : m_table(std::make_unique<CDataTableBase>())
{
}

template <class Change>
auto TableSlot::ChangeOnCopy(Change change) -> decltype(change(std::declval<TableSlot&>()))
{
    TableSlot work = Clone();
    auto result = change(work);
    TakeContents(work);
    return result;
}

template <class Change>
bool TableSlot::InStep(Change change)
{
    if (IsRowMapUsable())
        return change(*this);
    // Bringing the filter in step is part of the change: all of it or nothing.
    return ChangeOnCopy([&](TableSlot& work) {
        work.BringFilterInStep();
        return change(work);
    });
}

void TableSlot::TakeContents(TableSlot& other) noexcept
{
    // The tables and the filter keep their addresses: whoever holds one still holds this slot's.
    static_assert(std::is_nothrow_move_assignable<CDataTableFilter>::value &&
                      std::is_nothrow_move_constructible<CDataTableFilter>::value,
                  "a filter changes places without allocating");
    auto take = [](auto& mine, auto& theirs) {
        if (mine && theirs)
            std::swap(*mine, *theirs);
        else
            mine.swap(theirs);
    };
    take(m_table, other.m_table);
    take(m_filtered, other.m_filtered);
    take(m_filter, other.m_filter);
    m_columnMap = other.m_columnMap;
    m_rowMap = std::move(other.m_rowMap);
}

TableSlot TableSlot::Clone() const
{
    TableSlot copy;
    copy.m_table = m_table ? std::make_unique<CDataTableBase>(*m_table) : nullptr;
    copy.m_filter = m_filter ? std::make_unique<CDataTableFilter>(*m_filter) : nullptr;
    copy.m_filtered = m_filtered ? std::make_unique<CDataTableBase>(*m_filtered) : nullptr;
    copy.m_columnMap = m_columnMap;
    copy.m_rowMap = m_rowMap;
    return copy;
}

// ---------------------------------------------------------------------------------------------
// The pieces

void TableSlot::SetTable(std::unique_ptr<CDataTableBase> table)
{
    m_table = std::move(table);
}

void TableSlot::SetFilter(std::unique_ptr<CDataTableFilter> filter)
{
    m_filter = std::move(filter);
}

void TableSlot::SetFiltered(std::unique_ptr<CDataTableBase> filtered)
{
    m_filtered = std::move(filtered);
    m_rowMap.SetInOrder(false);
}

void TableSlot::AdoptFilter(std::unique_ptr<CDataTableFilter> filter, std::unique_ptr<CDataTableBase> filtered)
{
    ChangeOnCopy([&](TableSlot& work) {
        work.m_filter = std::move(filter);
        work.SetFiltered(std::move(filtered));
        work.RebuildColumnMap();
        work.BringFilterInStep();
        work.FollowImageColumns();
        return true;
    });
}

void TableSlot::Clear()
{
    m_table.reset();
    m_filter.reset();
    m_filtered.reset();
    m_columnMap.SetIdentity();
    m_rowMap = CDataTableRowMap();
}

bool TableSlot::IsFilterOn() const
{
    return m_filter && m_filter->IsEnabled() && m_filtered;
}

CDataTableBase* TableSlot::Shown() const
{
    return IsFilterOn() ? m_filtered.get() : m_table.get();
}

bool TableSlot::IsRowMapUsable() const
{
    return IsFilterOn() && m_table && m_rowMap.IsInOrder() &&
           m_rowMap.GetMappedCount() == m_filtered->GetRowCount();
}

// ---------------------------------------------------------------------------------------------
// Cells

int TableSlot::GetRowCount() const
{
    const CDataTableBase* shown = Shown();
    return shown ? shown->GetRowCount() : -1;
}

const char* TableSlot::GetCellText(int row, int column) const
{
    const CDataTableBase* shown = Shown();
    return shown ? shown->GetCellText(row, column) : "";
}

bool TableSlot::SetCellText(const char* text, int row, int column)
{
    if (row < 0 || column < 0)
        return false;
    if (!IsFilterOn())
        return m_table && m_table->SetCellText(row, column, text);
    return InStep([&](TableSlot& slot) { return slot.SetCellTextInStep(text, row, column); });
}

bool TableSlot::SetCellTextInStep(const char* text, int row, int column)
{
    const int baseColumn = m_columnMap.GetEntry(column);
    if (baseColumn < 0)
        return false;
    // The shown cell and its base cell change together or not at all: both rows are made ready,
    // and a text too long for a cell to hold in itself is copied for both, before either table
    // changes.
    const bool inCell = CDataTableCell::HoldsInItself(text);
    std::optional<CDataTableCell> baseCell;
    std::optional<CDataTableCell> shownCell;
    if (!inCell) {
        baseCell.emplace();
        baseCell->SetText(text);
        shownCell.emplace(*baseCell);
    }
    // A row below the filtered rows is new: it gets new base rows at the end of the base table,
    // never a base row that the filter hides. The three grow together or not at all, so that a
    // write that runs out of memory and is tried again makes its rows once.
    const int baseRows = m_table->GetRowCount();
    const int filteredRows = m_filtered->GetRowCount();
    const int mapped = m_rowMap.GetMappedCount();
    int baseRow = -1;
    CDataTableRow* baseTarget = nullptr;
    CDataTableRow* shownTarget = nullptr;
    try {
        const int newRows = row + 1 - mapped;
        if (newRows > 0) {
            m_table->AppendRows(newRows);
            m_rowMap.AppendRows(baseRows, newRows);
        }
        if (m_filtered->GetRowCount() <= row)
            m_filtered->AppendRows(row + 1 - m_filtered->GetRowCount());
        baseRow = m_rowMap.GetEntry(row);
        if (baseRow >= m_table->GetRowCount())
            m_table->AppendRows(baseRow + 1 - m_table->GetRowCount());
        if (baseRow >= 0)
            baseTarget = &m_table->PrepareCell(baseRow, baseColumn);
        shownTarget = &m_filtered->PrepareCell(row, column);
    } catch (...) {
        m_table->TruncateRows(baseRows);
        m_rowMap.TruncateMapped(mapped);
        m_filtered->TruncateRows(filteredRows);
        throw;
    }
    if (inCell) {
        // Into rows made ready, a text that short needs no memory: neither write can fail.
        if (baseTarget != nullptr)
            baseTarget->SetCellText(baseColumn, text);
        shownTarget->SetCellText(column, text);
        return true;
    }
    if (baseTarget != nullptr)
        baseTarget->StoreCell(baseColumn, std::move(*baseCell));
    shownTarget->StoreCell(column, std::move(*shownCell));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Rows and columns

bool TableSlot::InsertRow(int row)
{
    return InsertRows(row, 1);
}

bool TableSlot::InsertRows(int row, int count)
{
    if (count <= 0)
        return false;
    if (!IsFilterOn()) {
        if (!m_table || row < 0 || row >= m_table->GetRowCount())
            return false;
        m_table->InsertRows(row, count);
        return true;
    }
    return InStep([&](TableSlot& slot) { return slot.InsertRowsInStep(row, count); });
}

bool TableSlot::InsertRowsInStep(int row, int count)
{
    if (row < 0 || row >= m_filtered->GetRowCount())
        return false;

    // The new base rows go just after the base row shown above the first new filtered row. The
    // two tables and the row map change together or not at all: each is changed as a copy first
    // (a copy of a table shares its rows, so it costs a pointer per block) and the copies replace
    // them once all three are made.
    int basePosition = m_rowMap.GetBasePosition(row);
    CDataTableBase filtered(*m_filtered);
    filtered.InsertRows(row, count);
    CDataTableBase table(*m_table);
    if (basePosition >= table.GetRowCount()) {
        basePosition = table.GetRowCount();
        table.AppendRows(count);
    } else {
        table.InsertRows(basePosition, count);
    }
    CDataTableRowMap rowMap(m_rowMap);
    rowMap.InsertRows(row, basePosition, count);
    m_filtered->Swap(filtered);
    m_table->Swap(table);
    m_rowMap = std::move(rowMap);
    return true;
}

bool TableSlot::DeleteRow(int row)
{
    return DeleteRows({row}) > 0;
}

int TableSlot::DeleteRows(const std::vector<int>& rows)
{
    if (!IsFilterOn())
        return m_table ? m_table->DeleteRows(rows) : 0;
    // The filtered table, the row map and the base table change in a copy of the slot, which
    // replaces it once all three are done.
    return ChangeOnCopy([&](TableSlot& work) {
        work.BringFilterInStep();
        // Only filtered rows that exist: the row map then deletes the base rows of exactly these.
        std::vector<int> shown;
        shown.reserve(rows.size());
        for (int row : rows)
            if (row >= 0 && row < work.m_filtered->GetRowCount())
                shown.push_back(row);
        const int deleted = work.m_filtered->DeleteRows(shown);
        work.m_table->DeleteRows(work.m_rowMap.DeleteRows(shown));
        return deleted;
    });
}

bool TableSlot::InsertColumn(int column)
{
    return ChangeColumn(column, true);
}

bool TableSlot::DeleteColumn(int column)
{
    return ChangeColumn(column, false);
}

bool TableSlot::ChangeColumn(int column, bool insert)
{
    if (!m_table || column < 0 || column >= CDataTableBase::kColumnCount)
        return false;
    int baseColumn = column;
    if (IsFilterOn()) {
        baseColumn = m_columnMap.GetEntry(column);
        if (baseColumn < 0 || baseColumn >= CDataTableBase::kColumnCount)
            return false;
    }
    // Through the filter both tables and the filter's items move: in a copy of the slot, which
    // replaces it once all of them have.
    auto change = [insert](auto& part, int at) {
        if (insert)
            part.InsertColumn(at);
        else
            part.DeleteColumn(at);
    };
    return ChangeOnCopy([&](TableSlot& work) {
        if (work.IsFilterOn())
            change(*work.m_filtered, column);
        if (work.m_filter)
            change(*work.m_filter, baseColumn);
        change(*work.m_table, baseColumn);
        work.RebuildColumnMap();
        work.FollowImageColumns();
        return true;
    });
}

bool TableSlot::Sort(int column, bool descending)
{
    if (column < 0 || column > CDataTableBase::kColumnCount)
        return false;
    if (!IsFilterOn()) {
        if (!m_table)
            return false;
        m_table->SortByColumn(column, descending);
        return true;
    }
    // The base table keeps its order; the row map follows the filtered rows so that each still
    // names the base row it shows. The sorted rows and the reordered map replace the old ones
    // together.
    return ChangeOnCopy([&](TableSlot& work) {
        work.BringFilterInStep();
        std::vector<int> order;
        work.m_filtered->SortByColumn(column, descending, &order);
        work.m_rowMap.Reorder(order);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Filter life cycle

void TableSlot::CreateFilter()
{
    if (m_filter || !m_table)
        return;
    // Both are made before either joins the slot.
    auto filter = std::make_unique<CDataTableFilter>();
    auto filtered = m_filtered ? nullptr : std::make_unique<CDataTableBase>(*m_table);
    m_filter = std::move(filter);
    if (filtered)
        SetFiltered(std::move(filtered));
}

void TableSlot::ToggleFilter()
{
    if (!m_filter)
        return;
    if (m_filter->IsEnabled()) {
        m_filter->SetEnabled(false);
        m_columnMap.SetIdentity();
        return;
    }
    // Switched on only together with its result.
    ChangeOnCopy([](TableSlot& work) {
        work.m_filter->SetEnabled(true);
        work.ApplyFilter();
        return true;
    });
}

void TableSlot::ApplyFilter()
{
    if (!m_filter || !m_filtered || !m_table)
        return;
    m_filter->ApplyTableFilter(*m_table, *m_filtered, m_columnMap, m_rowMap);
    FollowImageColumns();
}

void TableSlot::BringFilterInStep()
{
    if (!IsFilterOn() || !m_table || IsRowMapUsable())
        return;
    // The filtered table as it stands is kept when each of its rows shows a base row of its own
    // (it may be sorted, or hold rows edited through the filter); otherwise the filter's own
    // result replaces it.
    CDataTableRowMap found;
    if (FindBaseRows(*m_filter, *m_table, *m_filtered, found)) {
        m_rowMap = found;
        RebuildColumnMap();
    } else {
        ApplyFilter();
    }
}

bool TableSlot::ToggleImageColumn(int column)
{
    if (!m_table || !m_table->ToggleImageColumn(column))
        return false;
    FollowImageColumns();
    return true;
}

void TableSlot::FollowImageColumns()
{
    if (!m_table || !m_filtered)
        return;
    for (int column = 0; column < CDataTableBase::kFlagCount; ++column)
        m_filtered->SetImageColumn(column, m_table->IsImageColumn(column));
}

void TableSlot::ReapplyFilter()
{
    if (m_filter && m_filter->IsEnabled())
        ApplyFilter();
}

void TableSlot::RebuildColumnMap()
{
    if (m_filter)
        m_filter->RebuildColumnMap(m_columnMap);
    else
        m_columnMap.SetIdentity();
}

int TableSlot::GetFilteredColumn(int k) const
{
    return m_filter ? m_filter->GetFilteredColumn(k) : k;
}

int TableSlot::GetShownColumn(int baseColumn) const
{
    if (baseColumn < 0 || baseColumn >= CDataTableFilter::kItemCount)
        return -1;
    if (!m_filter || !m_filter->IsEnabled())
        return baseColumn;
    if (!m_filter->IsColumnShown(baseColumn))
        return -1;
    // Counted as GetFilteredColumn counts: every shown item before it takes one place.
    int shown = 0;
    for (int column = 0; column < baseColumn; ++column)
        if (m_filter->IsColumnShown(column))
            ++shown;
    return shown;
}

CString TableSlot::GetFilterText(int kind) const
{
    return m_filter ? m_filter->GetFilterText(kind) : CString();
}

void TableSlot::SetFilterText(int kind, const char* text)
{
    if (m_filter)
        m_filter->SetFilterText(kind, text);
}

bool TableSlot::GetFilterFlag(int column, int kind) const
{
    return m_filter && m_filter->GetFilterFlag(column, kind);
}

bool TableSlot::ToggleFilterFlag(int kind, int column)
{
    return m_filter && m_filter->ToggleFilterFlag(kind, column);
}

void TableSlot::EditFilterText(int kind, const char* text)
{
    if (!m_filter)
        return;
    ChangeOnCopy([&](TableSlot& work) {
        work.SetFilterText(kind, text);
        work.ReapplyFilter();
        return true;
    });
}

bool TableSlot::EditFilterFlag(int kind, int column)
{
    if (!m_filter)
        return false;
    return ChangeOnCopy([&](TableSlot& work) {
        const bool on = work.ToggleFilterFlag(kind, column);
        work.ReapplyFilter();
        return on;
    });
}

// ---------------------------------------------------------------------------------------------
// ".filter" files

bool TableSlot::LoadFilterFile(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        ReportCannotOpenFile(path);
        return false;
    }
    RecordReader in(&file);
    int32_t magic = 0, version = -1;
    auto filter = std::make_unique<CDataTableFilter>();
    // Only version 0 has ever been written. Another magic or version is not a filter file of
    // ours: the person who chose it is told so, as for a damaged one, and the filter stays.
    if (!in.I32(magic) || magic != CDataTableFilter::kFileMagic || !in.I32(version) ||
        version != kFilterFileVersion || !filter->Load(in)) {
        ReportCorruptFile();
        return false;
    }
    ChangeOnCopy([&](TableSlot& work) {
        work.m_filter = std::move(filter);
        if (!work.m_filtered && work.m_table)
            work.SetFiltered(std::make_unique<CDataTableBase>(*work.m_table));
        // A filter stored as on shows its own rows at once: the filtered table of the one it
        // replaces would send edits to the wrong base rows.
        work.RebuildColumnMap();
        work.ReapplyFilter();
        return true;
    });
    return true;
}

bool TableSlot::SaveFilterFile(const char* path) const
{
    if (!m_filter)
        return false;
    bool saved = WriteFileReplacing(path, [this](CFile& file) {
        RecordWriter out(&file);
        out.I32(CDataTableFilter::kFileMagic);
        out.I32(kFilterFileVersion);
        m_filter->Save(out);
        return out.ok();
    });
    if (!saved)
        ReportCannotOpenFile(path);
    return saved;
}

// ---------------------------------------------------------------------------------------------
// The project table record

bool TableSlot::ReadProjectRecord(CFile* file)
{
    if (!m_table)
        return false;
    RecordReader in(file);
    int32_t hasFilter = 0;
    if (!in.I32(hasFilter))
        return false;
    CDataTableBase table(*m_table);
    if (!table.Load(file))
        return false;
    std::unique_ptr<CDataTableFilter> filter;
    std::unique_ptr<CDataTableBase> filtered;
    if (hasFilter & 1) {
        filter = std::make_unique<CDataTableFilter>();
        filtered = std::make_unique<CDataTableBase>();
        if (!filter->Load(file) || !filtered->Load(file))
            return false;
    }

    ChangeOnCopy([&](TableSlot& work) {
        work.m_table->Swap(table);
        if (filter) {
            // The filtered table comes as it was saved (perhaps sorted), but no row map comes
            // with it: the slot finds one, so that edits through the filter reach the base table.
            work.AdoptFilter(std::move(filter), std::move(filtered));
        } else {
            work.RebuildColumnMap();
        }
        return true;
    });
    return true;
}

bool TableSlot::WriteProjectRecord(CFile* file) const
{
    RecordWriter out(file);
    out.I32(m_filter ? 1 : 0);
    bool ok = out.ok();
    const CDataTableBase empty;
    ok = (m_table ? m_table->Save(file) : empty.Save(file)) && ok;
    if (m_filter) {
        ok = m_filter->Save(file) && ok;
        ok = (m_filtered ? m_filtered->Save(file) : empty.Save(file)) && ok;
    }
    return ok;
}
