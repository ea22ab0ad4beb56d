/*
 * Holds the per-column choices of a table filter and the conditions they refer to, and uses them
 * to build a filtered copy of a table. Each CDataTableFilterItem keeps one flag byte per filter
 * kind: whether its column is shown, whether its text is trimmed, and which strip, include and
 * exclude conditions apply to it. CDataTableFilter keeps those items together with the condition
 * strings and strip characters. GatherRowTest lists, for each condition, the columns it checks;
 * AcceptsRow uses that list to test rows, and ApplyTableFilter copies the accepted rows' shown
 * cells into the filtered table. Both classes read and write fixed-layout records, and Load
 * changes the object only once the whole record has been read.
 */
#include "document/tablefilter.h"

#include "document/datatable.h"
#include "document/datatablemaps.h"
#include "framework/file.h"
#include "framework/recordio.h"

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// CDataTableFilterItem

CDataTableFilterItem::CDataTableFilterItem()
{
    // A new item shows its column and has every other flag off, so it trims nothing and selects no
    // condition.
    std::memset(m_flags, 0, sizeof(m_flags));
    m_flags[kFilterShow] = 1;
}

uint8_t CDataTableFilterItem::GetFlag(int kind) const
{
    // A kind out of range reads as 0, and SetFlag ignores it, so callers may pass any kind without
    // checking it first.
    return kind >= 0 && kind < kFilterKindCount ? m_flags[kind] : 0;
}

void CDataTableFilterItem::SetFlag(int kind, uint8_t value)
{
    if (kind >= 0 && kind < kFilterKindCount)
        m_flags[kind] = value;
}

const char* CDataTableFilterItem::PrepareCellText(const uint8_t stripCharacters[3], const char* text) const
{
    if (IsTrimmed()) {
        while (*text == ' ')
            ++text;
    }
    // Only the first condition whose strip flag is set is tried, because the loop breaks after it.
    // For example, with trim on and '#' as that condition's character, "  #12" comes back as "12".
    // The result points into the caller's text, which is not copied.
    for (int k = 0; k < CDataTableFilter::kConditionCount; ++k) {
        if (!UsesStrip(k))
            continue;
        // An unset strip character (0) would match the terminator: it strips nothing.
        if (stripCharacters[k] != 0 && static_cast<uint8_t>(*text) == stripCharacters[k])
            ++text;
        break;
    }
    return text;
}

bool CDataTableFilterItem::Load(RecordReader& in)
{
    int32_t version = 0;
    uint8_t flags[kFilterKindCount] = {};
    in.I32(version);
    in.Raw(flags, 5);                      // show, trim, three strip selectors
    // Version bit 1 selects the layout with three include and three exclude bytes. Flags the old
    // layout lacks stay 0 in the local array.
    if (version & 1) {
        in.Raw(flags + kFilterInclude1, 3);
        in.Raw(flags + kFilterExclude1, 3);
    } else {
        // The old layout knew one include and one exclude condition.
        in.U8(flags[kFilterInclude1]);
        in.U8(flags[kFilterExclude1]);
    }
    // Everything was read into locals, so a short or failed record leaves the item as it was.
    if (!in.ok())
        return false;
    std::memcpy(m_flags, flags, sizeof(m_flags));
    return true;
}

void CDataTableFilterItem::Save(RecordWriter& out) const
{
    // Always writes version 1, which Load reads with the three-condition layout.
    out.I32(1);
    out.Raw(m_flags, kFilterKindCount);
}

// ---------------------------------------------------------------------------------------------
// CDataTableFilter: conditions and the dialog's accessors

namespace {

const int32_t kFilterVersion = 1;
const int kStoredItemCount = CDataTableBase::kColumnCount;   // items "A".."Z" go into records
const UINT kStringField = CDataTableFilter::kMaxStringLength + 1;

bool ValidCondition(int k)
{
    return k >= 0 && k < CDataTableFilter::kConditionCount;
}

CString CutString(const char* text)
{
    CString value(text);
    // Longer text keeps its first kMaxStringLength characters.
    if (value.GetLength() > CDataTableFilter::kMaxStringLength)
        value = value.Left(CDataTableFilter::kMaxStringLength);
    return value;
}

} // namespace

CDataTableFilter::CDataTableFilter() = default;

CString CDataTableFilter::GetStripChar(int k) const
{
    // An unset strip character (0) reads back as an empty string.
    if (!ValidCondition(k) || m_stripChars[k] == 0)
        return CString();
    return CString(static_cast<char>(m_stripChars[k]));
}

CString CDataTableFilter::GetIncludeString(int k) const
{
    return ValidCondition(k) ? IncludeString(k) : CString();
}

CString CDataTableFilter::GetExcludeString(int k) const
{
    return ValidCondition(k) ? ExcludeString(k) : CString();
}

void CDataTableFilter::SetStripChar(int k, const char* text)
{
    if (ValidCondition(k))
        m_stripChars[k] = text ? static_cast<uint8_t>(text[0]) : 0;
}

void CDataTableFilter::SetIncludeString(int k, const char* text)
{
    if (ValidCondition(k))
        IncludeString(k) = CutString(text);
}

void CDataTableFilter::SetExcludeString(int k, const char* text)
{
    if (ValidCondition(k))
        ExcludeString(k) = CutString(text);
}

CString CDataTableFilter::GetFilterText(int kind) const
{
    // Exclude, include and strip ranges are checked in that order. A kind in none of them reads as
    // empty, and SetFilterText ignores it.
    if (kind >= kFilterExclude1 && kind < kFilterExclude1 + kConditionCount)
        return GetExcludeString(kind - kFilterExclude1);
    if (kind >= kFilterInclude1 && kind < kFilterInclude1 + kConditionCount)
        return GetIncludeString(kind - kFilterInclude1);
    if (kind >= kFilterStrip1 && kind < kFilterStrip1 + kConditionCount)
        return GetStripChar(kind - kFilterStrip1);
    return CString();
}

void CDataTableFilter::SetFilterText(int kind, const char* text)
{
    if (kind >= kFilterExclude1 && kind < kFilterExclude1 + kConditionCount)
        SetExcludeString(kind - kFilterExclude1, text);
    else if (kind >= kFilterInclude1 && kind < kFilterInclude1 + kConditionCount)
        SetIncludeString(kind - kFilterInclude1, text);
    else if (kind >= kFilterStrip1 && kind < kFilterStrip1 + kConditionCount)
        SetStripChar(kind - kFilterStrip1, text);
}

bool CDataTableFilter::GetFilterFlag(int column, int kind) const
{
    if (column < 0 || column >= kItemCount)
        return false;
    return m_items[column].GetFlag(kind) != 0;
}

bool CDataTableFilter::ToggleFilterFlag(int kind, int column)
{
    if (column < 0 || column >= kItemCount || kind < 0 || kind >= kFilterKindCount)
        return false;
    CDataTableFilterItem& item = m_items[column];
    // Any non-zero value toggles to 0 and zero toggles to 1. The new state is returned.
    item.SetFlag(kind, item.GetFlag(kind) ? 0 : 1);
    return item.GetFlag(kind) != 0;
}

const CDataTableFilterItem& CDataTableFilter::GetItem(int column) const
{
    // An out-of-range column gets a shared default item (shown, no conditions), so callers always
    // receive a valid reference.
    static const CDataTableFilterItem none;
    return column >= 0 && column < kItemCount ? m_items[column] : none;
}

bool CDataTableFilter::IsColumnShown(int column) const
{
    return column >= 0 && column < kItemCount && m_items[column].IsShown();
}

void CDataTableFilter::InsertColumn(int column)
{
    if (column < 0 || column >= kItemCount)
        return;
    // For example, inserting at 2 moves items 2 onward up one place, drops the last item and gives
    // column 2 a default item.
    std::move_backward(m_items + column, m_items + kItemCount - 1, m_items + kItemCount);
    m_items[column] = CDataTableFilterItem();
}

void CDataTableFilter::DeleteColumn(int column)
{
    if (column < 0 || column >= kItemCount)
        return;
    // The freed last slot becomes a default item, which is shown.
    std::move(m_items + column + 1, m_items + kItemCount, m_items + column);
    m_items[kItemCount - 1] = CDataTableFilterItem();
}

// ---------------------------------------------------------------------------------------------
// The row test, the column map and the filtered table

CDataTableFilter::RowTest CDataTableFilter::GatherRowTest() const
{
    RowTest test;
    for (int k = 0; k < kConditionCount; ++k) {
        // A condition whose string is empty lists no columns, so selecting it in any item has no
        // effect on row tests.
        const bool exclude = !ExcludeString(k).IsEmpty(), include = !IncludeString(k).IsEmpty();
        for (int column = 0; (exclude || include) && column < kItemCount; ++column) {
            if (exclude && m_items[column].UsesExclude(k))
                test.exclude[k].push_back(column);
            if (include && m_items[column].UsesInclude(k))
                test.include[k].push_back(column);
        }
    }
    return test;
}

bool CDataTableFilter::AcceptsRow(const CDataTableBase* table, int row) const
{
    return table != nullptr && AcceptsRow(GatherRowTest(), *table, row);
}

std::vector<bool> CDataTableFilter::AcceptedRows(const CDataTableBase& table) const
{
    const RowTest test = GatherRowTest();
    std::vector<bool> accepted(static_cast<size_t>(table.GetRowCount()));
    for (int row = 0; row < table.GetRowCount(); ++row)
        accepted[static_cast<size_t>(row)] = AcceptsRow(test, table, row);
    return accepted;
}

// Each condition looks at the text the person sees in its column, "" where the row stores no
// cell: whether a cell is stored depends on how the row came in (imports store only non-empty
// cells, the grid keeps emptied ones), and the same table must always give the same rows.
bool CDataTableFilter::AcceptsRow(const RowTest& test, const CDataTableBase& table, int row) const
{
    for (int k = 0; k < kConditionCount; ++k) {
        const CString& exclude = ExcludeString(k);
        for (int column : test.exclude[k]) {
            const char* text = table.GetCellText(row, column);
            // Any match in any listed column rejects the row. An empty cell never matches.
            if (*text != '\0' && std::strstr(text, exclude) != nullptr)
                return false;
        }
    }

    // An include condition is a non-empty include string selected for a column; when any
    // applies, one of them must match.
    bool accepted = true;
    for (int k = 0; k < kConditionCount; ++k) {
        const CString& include = IncludeString(k);
        for (int column : test.include[k]) {
            // Once a row has at least one include column, it needs a match. For example, with
            // include "red" on columns 0 and 1, ("blue","dark red") passes at column 1, while
            // ("blue","") is rejected.
            accepted = false;
            const char* text = table.GetCellText(row, column);
            if (*text != '\0' && std::strstr(text, include) != nullptr)
                return true;
        }
    }
    return accepted;
}

void CDataTableFilter::RebuildColumnMap(CDataTableMap& map) const
{
    if (!IsEnabled()) {
        // When the filter is off, every column maps to itself.
        map.SetIdentity();
        return;
    }
    map.Clear();
    // Only the first kColumnCount items are considered, and they are added in column order, so map
    // entry j is the j-th shown column.
    for (int column = 0; column < CDataTableBase::kColumnCount; ++column) {
        if (m_items[column].IsShown())
            map.FindOrAdd(column);
    }
}

int CDataTableFilter::GetFilteredColumn(int k) const
{
    if (!IsEnabled())
        return k;
    // For example, with column 0 shown, 1 hidden and 2 shown, k=1 gives 2. A negative k, or one
    // past the last shown column, gives kItemCount.
    if (k < 0)
        return kItemCount;
    int shown = 0;
    for (int column = 0; column < kItemCount; ++column) {
        if (m_items[column].IsShown() && shown++ == k)
            return column;
    }
    return kItemCount;
}

void CDataTableFilter::CopyShownCells(const CDataTableBase& table, int row, CDataTableBase& filtered,
                                      int filteredRow) const
{
    // Cells the row does not store are not copied, and neither are columns from kItemCount onward.
    const int cells = std::min(table.GetCellCount(row), kItemCount);
    int filteredColumn = 0;
    for (int column = 0; column < cells; ++column) {
        if (!m_items[column].IsShown())
            continue;
        const char* text = table.GetCellText(row, column);
        if (column < CDataTableBase::kColumnCount)
            text = m_items[column].PrepareCellText(m_stripChars, text);
        // filteredColumn advances only for shown columns, matching the order of RebuildColumnMap.
        filtered.SetCellText(filteredRow, filteredColumn, text);
        ++filteredColumn;
    }
}

void CDataTableFilter::ApplyTableFilter(const CDataTableBase& table, CDataTableBase& filtered,
                                        CDataTableMap& columnMap, CDataTableRowMap& rowMap) const
{
    // The result is built beside the old one, which it replaces only once it is whole: memory
    // that runs out leaves the filtered table and both maps as they were. It keeps the filtered
    // table's own image-column flags.
    CDataTableBase result(filtered);
    // Rows are cleared on the copy, so the filtered table's other settings survive the rebuild.
    result.RemoveAllRows();
    CDataTableRowMap map(rowMap);
    map.Clear();
    const RowTest test = GatherRowTest();
    int filteredRow = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        if (!AcceptsRow(test, table, row))
            continue;
        map.AddRow(row);
        // Every accepted row becomes a filtered row, even one without shown cells, so filtered
        // row k is always the base row of entry k.
        result.AppendRow();
        CopyShownCells(table, row, result, filteredRow);
        ++filteredRow;
    }
    // The map now lists base rows in filtered-row order, one per filtered row.
    map.SetInOrder(true);
    filtered.Swap(result);
    rowMap = std::move(map);
    // The column map is rebuilt last, from the same items used to copy the cells.
    RebuildColumnMap(columnMap);
}

// ---------------------------------------------------------------------------------------------
// The filter record

bool CDataTableFilter::Load(RecordReader& in)
{
    // Read over a copy: items the record does not carry stay as they are.
    int32_t version = 0;
    // Every field is read into this copy, and *this changes only after the whole record has been
    // read successfully.
    CDataTableFilter loaded(*this);
    in.I32(version);
    in.I32(loaded.m_reserved1);
    in.I32(loaded.m_reserved2);
    in.Raw(loaded.m_stripChars, kConditionCount);
    in.U8(loaded.m_enabled);
    // The old layout stored only the first include and exclude strings.
    const int stringCount = (version & 1) ? 2 * kConditionCount : 2;
    for (int s = 0; s < 2 * kConditionCount; ++s) {
        CString text;
        if (s < stringCount)
            in.FixedString(text, kStringField);
        loaded.m_strings[s] = CutString(text);
    }
    int32_t itemCount = 0;
    // The item count is checked before any item is read. A negative count or one above kItemCount
    // rejects the whole record. Items at or past itemCount keep their current values.
    if (!in.I32(itemCount) || itemCount < 0 || itemCount > kItemCount)
        return false;
    for (int column = 0; column < itemCount; ++column) {
        if (!loaded.m_items[column].Load(in))
            return false;
    }
    if (!in.ok())
        return false;
    *this = loaded;
    return true;
}

void CDataTableFilter::Save(RecordWriter& out) const
{
    // Writes version 1, so Load expects every condition string. Only kStoredItemCount items go
    // into the record.
    out.I32(kFilterVersion);
    out.I32(m_reserved1);
    out.I32(m_reserved2);
    out.Raw(m_stripChars, kConditionCount);
    out.U8(m_enabled);
    for (const CString& text : m_strings)
        out.FixedString(text, kStringField);
    out.I32(kStoredItemCount);
    for (int column = 0; column < kStoredItemCount; ++column)
        m_items[column].Save(out);
}

bool CDataTableFilter::Load(CFile* file)
{
    RecordReader in(file);
    return Load(in);
}

bool CDataTableFilter::Save(CFile* file) const
{
    RecordWriter out(file);
    Save(out);
    // The result reports whether the writer saw a failure while writing the record.
    return out.ok();
}
