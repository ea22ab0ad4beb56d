#include "document/datatablerow.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

// ---------------------------------------------------------------------------------------------
// CDataTableCell


CDataTableCell::CDataTableCell(const CDataTableCell& other)
    : CObject(other)
{
    // A text the cell holds itself is copied as the bytes it is, in one go: rows are copied
    // whole when a row that copies of a table share changes.
    if (other.m_length <= kLocalLength) {
        std::memcpy(m_local, other.m_local, sizeof(m_local));
        m_length = other.m_length;
    } else {
        Assign(other.GetText(), other.m_length);
    }
}

CDataTableCell::CDataTableCell(CDataTableCell&& other) noexcept
{
    // The bytes are the text or the heap copy's address: either way they change owner as they are.
    std::memcpy(m_local, other.m_local, sizeof(m_local));
    m_length = other.m_length;
    other.m_length = 0;
    other.m_local[0] = '\0';
}

CDataTableCell& CDataTableCell::operator=(const CDataTableCell& other)
{
    if (this != &other) {
        if (other.m_length <= kLocalLength) {
            Release();
            std::memcpy(m_local, other.m_local, sizeof(m_local));
            m_length = other.m_length;
        } else {
            Assign(other.GetText(), other.m_length);
        }
    }
    return *this;
}

CDataTableCell& CDataTableCell::operator=(CDataTableCell&& other) noexcept
{
    if (this != &other) {
        Release();
        std::memcpy(m_local, other.m_local, sizeof(m_local));
        m_length = other.m_length;
        other.m_length = 0;
        other.m_local[0] = '\0';
    }
    return *this;
}

CDataTableCell::~CDataTableCell()
{
    Release();
}

void CDataTableCell::SetText(const char* text)
{
    size_t length = 0;
    if (text != nullptr) {
        while (length < static_cast<size_t>(kMaxTextLength) && text[length] != '\0')
            ++length;
    }
    Assign(text, length);
}

void CDataTableCell::AssignLong(const char* text, int length)
{
    if (length > kMaxTextLength)
        length = kMaxTextLength;
    // A NUL ends the text as it does for SetText(text).
    const void* nul = std::memchr(text, 0, static_cast<size_t>(length));
    Assign(text, nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : static_cast<size_t>(length));
}

const char* CDataTableCell::GetText() const
{
    return m_length > kLocalLength ? HeapText() : m_local;
}

char* CDataTableCell::HeapText() const
{
    char* text;
    std::memcpy(&text, m_local, sizeof(text));
    return text;
}

void CDataTableCell::Assign(const char* text, size_t length)
{
    // The new text is complete before the old one goes: it may be a part of it.
    if (length > static_cast<size_t>(kLocalLength)) {
        char* copy = new char[length + 1];
        std::memcpy(copy, text, length);
        copy[length] = '\0';
        Release();
        std::memcpy(m_local, &copy, sizeof(copy));
    } else {
        // Byte by byte and then the whole buffer at once: a runtime call per copy would cost
        // more than these few bytes.
        char local[kLocalLength + 1] = {};
        for (size_t i = 0; i < length; ++i)
            local[i] = text[i];
        Release();
        std::memcpy(m_local, local, sizeof(local));
    }
    m_length = static_cast<uint8_t>(length);
}

void CDataTableCell::Release()
{
    if (m_length > kLocalLength)
        delete[] HeapText();
    m_length = 0;
    m_local[0] = '\0';
}

// ---------------------------------------------------------------------------------------------
// CDataTableRow

CDataTableRow::CDataTableRow(const CDataTableRow& other) noexcept
    : CObject(other), m_cells(other.m_cells)
{
    if (m_cells)
        ++m_cells->refs;
}

CDataTableRow::CDataTableRow(CDataTableRow&& other) noexcept
    : CObject(other), m_cells(other.m_cells)
{
    other.m_cells = nullptr;
}

CDataTableRow& CDataTableRow::operator=(const CDataTableRow& other) noexcept
{
    if (m_cells != other.m_cells) {
        if (other.m_cells)
            ++other.m_cells->refs;
        Release(m_cells);
        m_cells = other.m_cells;
    }
    return *this;
}

CDataTableRow& CDataTableRow::operator=(CDataTableRow&& other) noexcept
{
    if (this != &other) {
        Release(m_cells);
        m_cells = other.m_cells;
        other.m_cells = nullptr;
    }
    return *this;
}

CDataTableRow::~CDataTableRow()
{
    Release(m_cells);
}

void CDataTableRow::Clear() noexcept
{
    Release(m_cells);
    m_cells = nullptr;
}

int CDataTableRow::CapacityFor(int count)
{
    // A few fixed steps rather than a doubling from one cell: see the class comment.
    if (count <= 1)
        return 1;
    if (count <= 4)
        return 4;
    if (count <= 8)
        return 8;
    if (count <= 26)
        return 26;
    // Rows wider than the user's columns come from wide imports only.
    int capacity = 52;
    while (capacity < count)
        capacity *= 2;
    return std::min(capacity, static_cast<int>(kMaxCells));
}

CDataTableRow::Cells* CDataTableRow::Make(int capacity, Cells* from, int count, bool take)
{
    void* memory = ::operator new(sizeof(Cells) + static_cast<size_t>(capacity) * sizeof(CDataTableCell));
    Cells* cells = static_cast<Cells*>(memory);
    cells->refs = 1;
    cells->count = 0;
    cells->capacity = static_cast<uint16_t>(capacity);
    CDataTableCell* to = cells->Begin();
    try {
        for (; cells->count < count; ++cells->count) {
            CDataTableCell& source = from->Begin()[cells->count];
            if (take)
                new (to + cells->count) CDataTableCell(std::move(source));
            else
                new (to + cells->count) CDataTableCell(source);
        }
    } catch (...) {
        Destroy(cells);
        throw;
    }
    return cells;
}

void CDataTableRow::Destroy(Cells* cells) noexcept
{
    CDataTableCell* made = cells->Begin();
    for (int k = cells->count; k > 0; --k)
        made[k - 1].~CDataTableCell();
    ::operator delete(cells);
}

void CDataTableRow::Release(Cells* cells) noexcept
{
    if (cells != nullptr && --cells->refs == 0)
        Destroy(cells);
}

CDataTableRow::Cells& CDataTableRow::Own(int count, int capacity)
{
    Cells* cells = m_cells;
    if (cells != nullptr && cells->refs == 1 && count <= cells->capacity)
        return *cells;
    const int used = GetCellCount();
    // Cells of our own move to the new storage; shared ones are copied, and the other rows keep
    // theirs.
    const bool take = cells != nullptr && cells->refs == 1;
    const int needed = std::max(count, used);
    Cells* made = Make(capacity >= needed ? capacity : CapacityFor(needed), cells, used, take);
    Release(cells);
    m_cells = made;
    return *made;
}

const char* CDataTableRow::GetCellText(int column) const
{
    if (column < 0 || column >= GetCellCount())
        return "";
    return m_cells->Begin()[column].GetText();
}

bool CDataTableRow::SetCellText(int column, const char* text)
{
    return WriteCell(column, [text](CDataTableCell& cell) { cell.SetText(text); });
}

void CDataTableRow::AppendCell(int column, CDataTableCell&& cell) noexcept
{
    // PrepareCell made the room: nothing here allocates.
    Cells& cells = *m_cells;
    while (cells.count < column)
        new (cells.Begin() + cells.count++) CDataTableCell();
    new (cells.Begin() + column) CDataTableCell(std::move(cell));
    ++cells.count;
}

void CDataTableRow::ReserveCells(int count)
{
    count = std::min(count, static_cast<int>(kMaxCells));
    if (count > 0 && (m_cells == nullptr || count > m_cells->capacity))
        Own(count, count);
}

void CDataTableRow::InsertCell(int column)
{
    const int count = GetCellCount();
    if (column < 0 || column >= count)
        return;
    Cells& cells = Own(std::min(count + 1, static_cast<int>(kMaxCells)));
    CDataTableCell* cell = cells.Begin();
    // In a full row the last cell falls off: it is overwritten by the one before it.
    if (cells.count < cells.capacity)
        new (cell + cells.count++) CDataTableCell();
    for (int k = cells.count - 1; k > column; --k)
        cell[k] = std::move(cell[k - 1]);
    cell[column] = CDataTableCell();
}

void CDataTableRow::DeleteCell(int column)
{
    const int count = GetCellCount();
    if (column < 0 || column >= count)
        return;
    Cells& cells = Own(count);
    CDataTableCell* cell = cells.Begin();
    for (int k = column; k + 1 < count; ++k)
        cell[k] = std::move(cell[k + 1]);
    cell[--cells.count].~CDataTableCell();
}

bool CDataTableRow::IsEmpty() const
{
    for (int k = 0; k < GetCellCount(); ++k) {
        if (!m_cells->Begin()[k].IsEmpty())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// CDataTableRows

std::shared_ptr<CDataTableRows::Block> CDataTableRows::NewBlock()
{
    return std::make_shared<Block>();
}

int CDataTableRows::UsedIn(size_t block) const
{
    const int first = static_cast<int>(block) * kBlockRows;
    return std::min(kBlockRows, m_count - first);
}

CDataTableRows::Block& CDataTableRows::OwnBlock(std::shared_ptr<Block>& block, int used)
{
    // Only one thread ever changes a table, so a count of one cannot grow while it is looked at.
    if (block.use_count() > 1) {
        auto own = NewBlock();
        for (int k = 0; k < used; ++k)
            own->rows[k] = block->rows[k];
        block = std::move(own);
    }
    return *block;
}

CDataTableRow& CDataTableRows::WritableShared(int row)
{
    const size_t block = static_cast<size_t>(row / kBlockRows);
    return OwnBlock(m_blocks[block], UsedIn(block)).rows[row % kBlockRows];
}

void CDataTableRows::CheckRoom(int64_t rows)
{
    // Rows are numbered by int; and an empty row takes a slot of its block and nothing else, so
    // more rows than the address space has room for slots cannot be made either.
    if (rows > INT_MAX || static_cast<uint64_t>(rows) * sizeof(CDataTableRow) > SIZE_MAX / 2)
        throw std::bad_alloc();
}

size_t CDataTableRows::BlocksFor(int rows)
{
    return (static_cast<size_t>(rows) + kBlockRows - 1) / kBlockRows;
}

void CDataTableRows::AppendEmpty(int count)
{
    if (count <= 0)
        return;
    CheckRoom(int64_t(m_count) + count);
    const int inLast = m_count % kBlockRows;
    if (count == 1 && inLast != 0) {
        // A table written row by row: the row goes into the last block's next slot.
        OwnBlock(m_blocks.back(), inLast).rows[inLast].Clear();
        ++m_count;
        return;
    }
    const int newCount = m_count + count;
    const size_t blocks = BlocksFor(newCount);
    // Everything that can fail comes first: room in the block list, the new blocks, and the last
    // block made this table's own (a copy with the same rows).
    m_blocks.reserve(blocks);
    std::vector<std::shared_ptr<Block>> added;
    added.reserve(blocks - m_blocks.size());
    while (m_blocks.size() + added.size() < blocks)
        added.push_back(NewBlock());
    if (inLast != 0) {
        Block& last = OwnBlock(m_blocks.back(), inLast);
        // Slots a table that shared the block left behind.
        for (int k = inLast; k < kBlockRows && k - inLast < count; ++k)
            last.rows[k].Clear();
    }
    for (auto& block : added)
        m_blocks.push_back(std::move(block));
    m_count = newCount;
}

void CDataTableRows::Append(CDataTableRow&& row)
{
    CheckRoom(int64_t(m_count) + 1);
    const int inLast = m_count % kBlockRows;
    if (inLast == 0)
        m_blocks.push_back(NewBlock());
    else
        OwnBlock(m_blocks.back(), inLast);
    m_blocks.back()->rows[inLast] = std::move(row);
    ++m_count;
}

void CDataTableRows::Truncate(int count) noexcept
{
    if (count < 0)
        count = 0;
    if (count >= m_count)
        return;
    const size_t keep = BlocksFor(count);
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(keep), m_blocks.end());
    // The dropped rows' cells go now, unless another table shares the block and the rows.
    const int inLast = count % kBlockRows;
    if (inLast != 0 && m_blocks.back().use_count() == 1) {
        for (int k = inLast; k < kBlockRows; ++k)
            m_blocks.back()->rows[k].Clear();
    }
    m_count = count;
}

void CDataTableRows::Reserve(int rows)
{
    if (rows > 0)
        m_blocks.reserve(BlocksFor(rows));
}

void CDataTableRows::Clear() noexcept
{
    m_blocks.clear();
    m_count = 0;
}

void CDataTableRows::Swap(CDataTableRows& other) noexcept
{
    m_blocks.swap(other.m_blocks);
    std::swap(m_count, other.m_count);
}
