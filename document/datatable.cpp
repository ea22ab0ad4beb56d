#include "document/datatable.h"

#include "framework/file.h"
#include "framework/recordio.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

// ---------------------------------------------------------------------------------------------
// CDataTableBase: rows and cells

CDataTableBase::CDataTableBase()
{
    std::memset(m_imageColumns, 0, sizeof(m_imageColumns));
}

CDataTableBase::CDataTableBase(const CDataTableBase& other)
{
    std::memcpy(m_imageColumns, other.m_imageColumns, sizeof(m_imageColumns));
    // The rows are shared, not copied: WritableRow copies one when either table changes it.
    m_rows = other.m_rows;
}

CDataTableBase::CDataTableBase(CDataTableBase&& other) noexcept
    : CDataTableBase()
{
    Swap(other);
}

CDataTableBase& CDataTableBase::operator=(const CDataTableBase& other)
{
    if (this != &other) {
        CDataTableBase copy(other);
        Swap(copy);
    }
    return *this;
}

CDataTableBase& CDataTableBase::operator=(CDataTableBase&& other) noexcept
{
    if (this != &other) {
        CDataTableBase taken(std::move(other));
        Swap(taken);
    }
    return *this;
}

CDataTableBase::~CDataTableBase()
{
    RemoveAllRows();
}

void CDataTableBase::Swap(CDataTableBase& other) noexcept
{
    m_rows.Swap(other.m_rows);
    std::swap(m_cellsPerNewRow, other.m_cellsPerNewRow);
    uint8_t flags[kFlagCount];
    std::memcpy(flags, m_imageColumns, sizeof(flags));
    std::memcpy(m_imageColumns, other.m_imageColumns, sizeof(flags));
    std::memcpy(other.m_imageColumns, flags, sizeof(flags));
}

int CDataTableBase::GetUsedRowCount() const
{
    for (int row = GetRowCount(); row > 0; --row) {
        if (!RowAt(row - 1).IsEmpty())
            return row;
    }
    return 0;
}

int CDataTableBase::GetCellCount(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return 0;
    return RowAt(row).GetCellCount();
}

const char* CDataTableBase::GetCellText(int row, int column) const
{
    if (row < 0 || row >= GetRowCount())
        return "";
    return RowAt(row).GetCellText(column);
}

CDataTableRow& CDataTableBase::WritableRow(int row)
{
    if (row >= GetRowCount())
        AppendRows(row + 1 - GetRowCount());
    // The row copies its cells itself, should another table share them, when it changes one.
    return m_rows.Writable(row);
}

void CDataTableBase::MakeRoomLikeRowAbove(int row, int column, CDataTableRow& target)
{
    // A row that outgrows its room while it is written takes the room the row above it has, when
    // that is enough: a table filled row by row then gives each row its room in one step, and
    // rows that only ever get one cell (a column filled into new rows) keep a small one.
    if (row > 0 && target.GetCellCount() > 0 && column >= target.GetCapacity()) {
        const int above = RowAt(row - 1).GetCellCount();
        if (above > column)
            target.ReserveCells(above);
    }
}

template <class Write>
bool CDataTableBase::WriteRow(int row, Write write)
{
    if (row < GetRowCount())
        return write(m_rows.Writable(row));
    // A write that cannot be stored takes back the rows it appended.
    const int rows = GetRowCount();
    try {
        return write(WritableRow(row));
    } catch (...) {
        TruncateRows(rows);
        throw;
    }
}

bool CDataTableBase::SetCellText(int row, int column, const char* text)
{
    // Checked before any row is appended, so a refused write leaves no empty rows behind.
    if (row < 0 || column < 0 || column >= CDataTableRow::kMaxCells)
        return false;
    return WriteRow(row, [&](CDataTableRow& target) {
        MakeRoomLikeRowAbove(row, column, target);
        return target.SetCellText(column, text);
    });
}

bool CDataTableBase::SetCellText(int row, int column, const char* text, int length)
{
    if (row < 0 || column < 0 || column >= CDataTableRow::kMaxCells)
        return false;
    return WriteRow(row, [&](CDataTableRow& target) {
        // Only rows that get cells are given room: a gap of empty rows stays small.
        if (m_cellsPerNewRow > 0 && target.GetCellCount() == 0)
            target.ReserveCells(m_cellsPerNewRow);
        MakeRoomLikeRowAbove(row, column, target);
        return target.SetCellText(column, text, length);
    });
}

void CDataTableBase::ReserveRows(int rows, int cellsPerRow)
{
    // A hint from a file: more rows than this are not reserved ahead.
    const int kMostReserved = 1 << 20;
    if (rows > GetRowCount())
        m_rows.Reserve(rows < kMostReserved ? rows : kMostReserved);
    m_cellsPerNewRow = cellsPerRow < 0 ? 0 : (cellsPerRow < kColumnCount ? cellsPerRow : kColumnCount);
}

void CDataTableBase::InsertRow(int row)
{
    InsertRows(row, 1);
}

void CDataTableBase::InsertRows(int row, int count)
{
    const int rows = GetRowCount();
    if (row < 0 || row >= rows || count <= 0)
        return;
    if (count > INT_MAX - rows)
        throw std::bad_alloc();
    // The new rows are made as part of the blocks they land in: beyond them the old rows follow,
    // each moved once.
    const CDataTableRow empty;
    m_rows.Rebuild(row, rows + count, [&](int k) -> const CDataTableRow& {
        return k < row + count ? empty : m_rows.At(k - count);
    });
}

void CDataTableBase::AppendRow()
{
    AppendRows(1);
}

void CDataTableBase::AppendRows(int count)
{
    m_rows.AppendEmpty(count);
}

void CDataTableBase::TruncateRows(int count) noexcept
{
    m_rows.Truncate(count);
}

void CDataTableBase::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    DeleteRows({row});
}

int CDataTableBase::DeleteRows(std::vector<int> rows)
{
    const int count = GetRowCount();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(rows.begin(), std::lower_bound(rows.begin(), rows.end(), 0));
    rows.erase(std::lower_bound(rows.begin(), rows.end(), count), rows.end());
    if (rows.empty())
        return 0;
    // The rows kept from the first deleted one on, each moved once, straight to its final place.
    const int first = rows.front();
    std::vector<int> kept;
    kept.reserve(static_cast<size_t>(count - first) - rows.size());
    size_t next = 0;
    for (int row = first; row < count; ++row) {
        if (next < rows.size() && rows[next] == row)
            ++next;
        else
            kept.push_back(row);
    }
    m_rows.Rebuild(first, first + static_cast<int>(kept.size()), [&](int k) -> const CDataTableRow& {
        return m_rows.At(kept[static_cast<size_t>(k - first)]);
    });
    return static_cast<int>(rows.size());
}

template <class Change>
void CDataTableBase::ChangeEveryRowWithCell(int column, Change change)
{
    // The rows change in a copy of the row list, which shares every row until it changes one and
    // replaces the list once all are done: memory that runs out half way leaves every row as it
    // was, never some moved and some not. Where an undo copy shares the rows (after every
    // command's first step) each changed row is copied either way, so this costs nothing more.
    // Rows without a cell there stay as they are, shared with any copy.
    CDataTableRows rows(m_rows);
    for (int row = 0; row < rows.Count(); ++row)
        if (column < rows.At(row).GetCellCount())
            change(rows.Writable(row));
    m_rows.Swap(rows);
}

void CDataTableBase::InsertColumn(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    ChangeEveryRowWithCell(column, [column](CDataTableRow& row) { row.InsertCell(column); });
    // The flag at the insertion index stays where it is: the new column carries the flag of the
    // column that moved right. The last flag falls off.
    std::memmove(m_imageColumns + column + 1, m_imageColumns + column, kFlagCount - 1 - column);
}

void CDataTableBase::DeleteColumn(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    ChangeEveryRowWithCell(column, [column](CDataTableRow& row) { row.DeleteCell(column); });
    // The last flag keeps its value.
    std::memmove(m_imageColumns + column, m_imageColumns + column + 1, kFlagCount - 1 - column);
}

void CDataTableBase::RemoveAllRows()
{
    m_rows.Clear();
}

// ---------------------------------------------------------------------------------------------
// Image-column flags

bool CDataTableBase::IsImageColumn(int column) const
{
    return column >= 0 && column < kFlagCount && m_imageColumns[column] != 0;
}

bool CDataTableBase::ToggleImageColumn(int column)
{
    if (column < 0 || column >= kFlagCount)
        return false;
    m_imageColumns[column] = m_imageColumns[column] ? 0 : 1;
    return true;
}

void CDataTableBase::SetImageColumn(int column, bool on)
{
    if (column >= 0 && column < kFlagCount)
        m_imageColumns[column] = on ? 1 : 0;
}

int CDataTableBase::CountImageColumns() const
{
    int count = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        if (m_imageColumns[column])
            ++count;
    }
    return count;
}

int CDataTableBase::GetImageColumnNumber(int column) const
{
    if (!IsImageColumn(column))
        return -1;
    int number = 0;
    for (int k = 0; k <= column; ++k) {
        if (m_imageColumns[k])
            ++number;
    }
    return number;
}

// ---------------------------------------------------------------------------------------------
// Sorting

namespace {

// What a row contributes to the comparison, worked out once per row instead of once per pair.
struct SortKey {
    const char* text;
    bool numeric;
    double value;
};

SortKey MakeKey(const char* text)
{
    SortKey key = {text, false, 0.0};
    // The Windows C runtime's scanner: reads a leading number, ignores what follows, and uses the
    // decimal separator of the numeric locale.
    double value = 0.0;
    if (__ms_sscanf(text, "%lg", &value) == 1) {
        key.numeric = true;
        key.value = value;
    }
    return key;
}

int CompareBytes(const char* a, const char* b)
{
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<int>(*x) - static_cast<int>(*y);
}

int CompareKeys(const SortKey& a, const SortKey& b)
{
    if (a.numeric && b.numeric)
        return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    return CompareBytes(a.text, b.text);
}

// A bottom-up merge sort of row indices. A row moves ahead of an earlier one only when it is
// strictly smaller (ascending) or greater (descending), so equal rows keep their order. The mixed
// numeric/text comparison need not be a consistent ordering; the merge never leaves its bounds.
void MergeSortRows(std::vector<int>& order, const std::vector<SortKey>& keys, bool descending)
{
    const size_t count = order.size();
    std::vector<int> buffer(count);
    auto rightFirst = [&](int left, int right) {
        int result = CompareKeys(keys[left], keys[right]);
        return descending ? result < 0 : result > 0;
    };
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t start = 0; start < count; start += 2 * width) {
            size_t middle = std::min(start + width, count);
            size_t end = std::min(start + 2 * width, count);
            size_t left = start, right = middle, out = start;
            while (left < middle && right < end) {
                if (rightFirst(order[left], order[right]))
                    buffer[out++] = order[right++];
                else
                    buffer[out++] = order[left++];
            }
            while (left < middle)
                buffer[out++] = order[left++];
            while (right < end)
                buffer[out++] = order[right++];
        }
        order.swap(buffer);
    }
}

} // namespace

void CDataTableBase::SortByColumn(int column, bool descending, std::vector<int>* order)
{
    const int count = GetRowCount();
    std::vector<int> positions(count);
    for (int row = 0; row < count; ++row)
        positions[row] = row;

    if (count > 1) {
        // Each row is taken (shared) while its key is made and its cells are at hand, not once
        // more after the sort: in a large table that second visit would find them out of the
        // cache, row after row.
        std::vector<SortKey> keys;
        std::vector<CDataTableRow> taken;
        keys.reserve(count);
        taken.reserve(count);
        for (int row = 0; row < count; ++row) {
            taken.push_back(RowAt(row));
            keys.push_back(MakeKey(taken.back().GetCellText(column)));
        }
        MergeSortRows(positions, keys, descending);

        m_rows.Rebuild(0, count, [&](int k) -> CDataTableRow&& { return std::move(taken[positions[k]]); });
    }
    if (order)
        order->swap(positions);
}

// ---------------------------------------------------------------------------------------------
// The "TABL" record

namespace {

const int32_t kTableVersion = 1;

// Bytes left in the stream, so that counts read from it can be checked against what could
// possibly follow before anything is reserved or looped over.
class Remaining {
public:
    explicit Remaining(CFile* file)
    {
        ULONGLONG length = file->GetLength();
        ULONGLONG position = file->GetPosition();
        m_left = length > position ? length - position : 0;
    }
    void Consume(ULONGLONG n) { m_left = n < m_left ? m_left - n : 0; }
    // True when count items of at least itemSize bytes each can still follow.
    bool Allows(int32_t count, ULONGLONG itemSize) const
    {
        return count >= 0 && static_cast<ULONGLONG>(count) * itemSize <= m_left;
    }

private:
    ULONGLONG m_left;
};

} // namespace

bool CDataTableBase::Load(CFile* file)
{
    if (file == nullptr)
        return false;
    Remaining left(file);
    RecordReader in(file);

    int32_t magic = 0, version = 0, reserved = 0, flagCount = 0;
    if (!in.I32(magic) || magic != kMagic)
        return false;
    if (!in.I32(version) || version > kTableVersion)
        return false;
    if (!in.I32(reserved) || !in.I32(flagCount) || flagCount != kFlagCount)
        return false;
    uint8_t flags[kFlagCount];
    int32_t rowCount = 0;
    if (!in.Raw(flags, kFlagCount) || !in.I32(rowCount))
        return false;
    left.Consume(16 + kFlagCount + 4);
    if (!left.Allows(rowCount, 4))                 // every row holds at least its cell count
        return false;

    // Read everything into a table of its own; this table changes only once the record is whole.
    CDataTableBase loaded;
    loaded.m_rows.Reserve(rowCount);
    char text[CDataTableCell::kMaxTextLength + 1];
    // Rows are made by storing cells: a row without cells is made only for a later row's sake, so
    // rows without cells at the end of a record do not come back.
    int withoutCells = 0;
    for (int32_t row = 0; row < rowCount; ++row) {
        int32_t cellCount = 0;
        if (!in.I32(cellCount))
            return false;
        left.Consume(4);
        if (cellCount > CDataTableRow::kMaxCells || !left.Allows(cellCount, 4))
            return false;
        if (cellCount == 0) {
            ++withoutCells;
            continue;
        }
        // The row is made whole, its cells in one allocation, before it joins the table.
        CDataTableRow cells;
        cells.ReserveCells(cellCount);
        for (int32_t column = 0; column < cellCount; ++column) {
            int32_t length = 0;
            if (!in.I32(length))
                return false;
            left.Consume(4);
            if (!left.Allows(length, 1))
                return false;
            // Only the first 255 characters fit a cell; the rest of a longer text is passed over.
            UINT kept = static_cast<UINT>(std::min<int32_t>(length, CDataTableCell::kMaxTextLength));
            if (kept > 0 && !in.Raw(text, kept))
                return false;
            if (static_cast<UINT>(length) > kept && !in.Skip(static_cast<UINT>(length) - kept))
                return false;
            left.Consume(static_cast<ULONGLONG>(length));
            cells.SetCellText(column, text, static_cast<int>(kept));
        }
        loaded.m_rows.AppendEmpty(withoutCells);
        withoutCells = 0;
        loaded.m_rows.Append(std::move(cells));
    }

    if (m_rows.Count() != 0) {
        // Over an existing table the record's cells replace the cells at the same places, in a
        // copy of it first: a record too large for memory leaves the table as it was.
        CDataTableBase merged(*this);
        for (int row = 0; row < loaded.GetRowCount(); ++row) {
            for (int column = 0; column < loaded.GetCellCount(row); ++column)
                merged.SetCellText(row, column, loaded.GetCellText(row, column));
        }
        loaded.m_rows.Swap(merged.m_rows);
    }
    m_rows.Swap(loaded.m_rows);
    std::memcpy(m_imageColumns, flags, sizeof(flags));
    return true;
}

bool CDataTableBase::Save(CFile* file) const
{
    RecordWriter out(file);
    out.I32(kMagic);
    out.I32(kTableVersion);
    out.I32(0);
    out.I32(kFlagCount);
    out.Raw(m_imageColumns, kFlagCount);
    out.I32(GetRowCount());
    for (int r = 0; r < GetRowCount(); ++r) {
        const CDataTableRow& row = RowAt(r);
        const int count = row.GetCellCount();
        const CDataTableCell* cells = row.GetCells();
        out.I32(count);
        for (int column = 0; column < count; ++column) {
            // A cell holds at most the 255 characters the record carries.
            const int length = cells[column].GetLength();
            out.I32(length);
            out.Raw(cells[column].GetText(), static_cast<UINT>(length));
        }
    }
    return out.ok();
}

// ---------------------------------------------------------------------------------------------
// The label model reads cells through an interface of its own (it sits below this library). The
// reader is installed here, in the file every user of tables links, so that a text content never
// prints empty for want of it.

#include "document/datatablemaps.h"
#include "labelmodel/tablesource.h"

namespace {

class DataTableCellReader : public CTableCellReader {
public:
    const char* GetCellText(const CDataTableBase* table, int row, int column) const override
    {
        return table ? table->GetCellText(row, column) : "";
    }
    int GetMapEntry(const CDataTableMap* map, int k) const override
    {
        return map ? map->GetEntry(k) : -1;
    }
    bool IsImageColumn(const CDataTableBase* table, int column) const override
    {
        return table && table->IsImageColumn(column);
    }
};

const DataTableCellReader g_cellReader;
const bool g_cellReaderInstalled = (SetTableCellReader(&g_cellReader), true);

} // namespace
