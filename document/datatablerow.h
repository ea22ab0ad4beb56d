#pragma once
// The storage of a data table's rows: a cell holds one text, a row its cells, and the rows of a
// table sit in blocks that copies of the table share until one of them changes a block.
#include "framework/object.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// One cell: its text, or nothing when the cell is empty. Short texts (most label data: names,
// prices, 13-digit article numbers) live inside the cell; longer ones in a heap copy, so a large
// table costs one allocation per long text only.
class CDataTableCell : public CObject {
public:
    // The table record carries at most this many characters per cell; longer texts are cut when
    // stored, so what a view shows is what a saved project gives back.
    static const int kMaxTextLength = 255;

    CDataTableCell() = default;
    CDataTableCell(const CDataTableCell& other);
    CDataTableCell(CDataTableCell&& other) noexcept;
    CDataTableCell& operator=(const CDataTableCell& other);
    CDataTableCell& operator=(CDataTableCell&& other) noexcept;
    ~CDataTableCell() override;

    void SetText(const char* text);        // null or "" leaves the cell empty
    // At most length bytes, up to a NUL if one comes first (at most kMaxTextLength kept).
    inline void SetText(const char* text, int length);
    const char* GetText() const;           // "" for an empty cell
    // Whether a cell holds the text in itself, so that storing it cannot run out of memory.
    static bool HoldsInItself(const char* text)
    {
        for (int k = 0; k <= kLocalLength; ++k)
            if (text == nullptr || text[k] == '\0')
                return true;
        return false;
    }
    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }

private:
    static const int kLocalLength = 14;    // texts up to this length (every EAN and GTIN) need no heap copy
    static_assert(sizeof(char*) <= kLocalLength + 1, "a heap copy's address must fit there");

    void Assign(const char* text, size_t length);
    void AssignLong(const char* text, int length);
    void Release();
    char* HeapText() const;

    char m_local[kLocalLength + 1] = {};   // the text, or the heap copy's address
    uint8_t m_length = 0;
};

// One row: its cells in column order (cell k is column k). Rows may differ in length; a missing
// cell reads as an empty text. A row is a value: a copy shares the cells with the original until
// either changes one, so copying a row (into an undo copy, or while rows move) costs a count.
// The cells live in one allocation per row, sized in a few steps (one cell, four, eight, then the
// 26 columns the user works with) or, for a row that outgrows its room while a table is written
// row by row, as the row above it: such a table then asks the heap for the same few sizes over and
// over and gives back only small blocks, the pattern Wine's heap serves without searching. Tables
// belong to the thread that uses them: the counts are plain integers.
class CDataTableRow : public CObject {
public:
    static const int kMaxCells = 256;      // one per image-column flag and filter item

    CDataTableRow() = default;
    CDataTableRow(const CDataTableRow& other) noexcept;
    CDataTableRow(CDataTableRow&& other) noexcept;
    CDataTableRow& operator=(const CDataTableRow& other) noexcept;
    CDataTableRow& operator=(CDataTableRow&& other) noexcept;
    ~CDataTableRow() override;

    int GetCellCount() const { return m_cells ? m_cells->count : 0; }
    const char* GetCellText(int column) const;
    // The cells in column order, GetCellCount() of them (null when there are none).
    const CDataTableCell* GetCells() const { return m_cells ? m_cells->Begin() : nullptr; }
    // Appends empty cells up to the column, then stores the text; false for a column outside
    // 0..kMaxCells-1. A text that finds no memory leaves the row as it was, without the empty
    // cells it would have appended.
    bool SetCellText(int column, const char* text);
    bool SetCellText(int column, const char* text, int length)
    {
        return WriteCell(column, [text, length](CDataTableCell& cell) { cell.SetText(text, length); });
    }
    // The two halves of a write that has to land together with another one (a cell shown through
    // a filter and its base cell): PrepareCell makes the row's own storage with room for the
    // column, which may fail but changes no cell; StoreCell then cannot fail, as long as nothing
    // else changed the row in between. StoreCell appends empty cells up to the column.
    void PrepareCell(int column)
    {
        if (m_cells == nullptr || m_cells->refs != 1 || column >= m_cells->capacity)
            Own(column + 1);
    }
    void StoreCell(int column, CDataTableCell&& cell) noexcept
    {
        Cells& cells = *m_cells;
        if (column < cells.count)
            cells.Begin()[column] = std::move(cell);
        else
            AppendCell(column, std::move(cell));
    }
    // Room for exactly that many cells (at most kMaxCells) when the row has less, a capacity only:
    // for a row known to take that many, such as a row read from a record, a row of a file of that
    // many columns, or a row of a table whose rows have that many cells.
    void ReserveCells(int count);
    int GetCapacity() const { return m_cells ? m_cells->capacity : 0; }
    // Inserts an empty cell before the cell at the column; nothing when the row has no cell there.
    // A cell pushed past the last column is dropped.
    void InsertCell(int column);
    void DeleteCell(int column);
    bool IsEmpty() const;                  // every cell empty (or no cells)
    // Drops every cell.
    void Clear() noexcept;

private:
    // assign(cell) on the cell at the column, which may throw std::bad_alloc: the row keeps what it
    // had then. The usual cases take no call: a cell the row has, or the next one where there is
    // room.
    template <class Assign>
    bool WriteCell(int column, Assign assign)
    {
        if (column < 0 || column >= kMaxCells)
            return false;
        PrepareCell(column);               // storage of the row's own with room: no cell changes
        Cells* cells = m_cells;
        CDataTableCell* cell = cells->Begin();
        if (column < cells->count) {
            assign(cell[column]);
            return true;
        }
        // The empty cells up to the column and the column's own count only once it holds the
        // text: a long text that finds no memory leaves them uncounted, holding nothing.
        for (int k = cells->count; k <= column; ++k)
            new (cell + k) CDataTableCell();
        assign(cell[column]);
        cells->count = static_cast<uint16_t>(column + 1);
        return true;
    }

    // The header of a row's cell storage; `capacity` cells follow it, the first `count` made.
    struct Cells {
        int refs;
        uint16_t count;
        uint16_t capacity;
        CDataTableCell* Begin() { return reinterpret_cast<CDataTableCell*>(this + 1); }
        const CDataTableCell* Begin() const { return reinterpret_cast<const CDataTableCell*>(this + 1); }
    };
    static_assert(sizeof(Cells) % alignof(CDataTableCell) == 0, "cells follow the header aligned");

    static int CapacityFor(int count);
    // StoreCell past the last cell: empty cells up to the column, then the cell.
    void AppendCell(int column, CDataTableCell&& cell) noexcept;
    // Storage for `capacity` cells holding the first `count` cells of `from`: moved out of it
    // when `take` is set, else copied. Throws std::bad_alloc with nothing made (and, for copies,
    // `from` untouched).
    static Cells* Make(int capacity, Cells* from, int count, bool take);
    static void Destroy(Cells* cells) noexcept;
    static void Release(Cells* cells) noexcept;
    // The cells, this row's own (copied when another row shares them), with room for `count`:
    // `capacity` when given, else the next of the usual steps.
    Cells& Own(int count, int capacity = 0);
    Cells* m_cells = nullptr;
};

// The rows of one table, in blocks of kBlockRows rows. Copies of a table share its blocks; a
// block is copied (its rows, which share their cells) before it changes. Slots of the last block
// past the end belong to no row of this table (a table that shared the block may have left rows
// there): a row appended into one is cleared first.
class CDataTableRows {
public:
    static const int kBlockRows = 256;

    int Count() const { return m_count; }
    const CDataTableRow& At(int row) const
    {
        return m_blocks[static_cast<size_t>(row / kBlockRows)]->rows[row % kBlockRows];
    }
    // The row in a block of this table's own, ready to change.
    CDataTableRow& Writable(int row)
    {
        // Only one thread ever changes a table, so a count of one cannot grow while it is looked at.
        std::shared_ptr<Block>& block = m_blocks[static_cast<unsigned>(row) / kBlockRows];
        if (block.use_count() == 1)
            return block->rows[static_cast<unsigned>(row) % kBlockRows];
        return WritableShared(row);
    }
    // `count` empty rows at the end; throws std::bad_alloc with nothing changed.
    void AppendEmpty(int count);
    // The row at the end; throws std::bad_alloc with nothing changed.
    void Append(CDataTableRow&& row);
    // Drops the rows from `count` on. Never allocates, so it can undo an append that a later step
    // of the same change could not follow.
    void Truncate(int count) noexcept;
    void Reserve(int rows);
    void Clear() noexcept;
    void Swap(CDataTableRows& other) noexcept;
    // The rows from `from` on are replaced by `newCount - from` rows, row k (k >= from) becoming
    // rowAt(k): shared with it, or taken over when rowAt hands it over. The blocks before the one
    // holding `from` stay as they are (shared with copies of the table), so the change costs the
    // rows from there on, whatever it does. The new blocks are made before anything changes:
    // std::bad_alloc leaves the rows as they were.
    template <class RowAt>
    void Rebuild(int from, int newCount, RowAt rowAt);

private:
    // Throws std::bad_alloc when a table cannot hold that many rows at all.
    static void CheckRoom(int64_t rows);
    struct Block {
        CDataTableRow rows[kBlockRows];
    };
    static std::shared_ptr<Block> NewBlock();
    // The block, made this table's own first (its rows up to `used` copied) when another table
    // shares it.
    static Block& OwnBlock(std::shared_ptr<Block>& block, int used);
    int UsedIn(size_t block) const;
    CDataTableRow& WritableShared(int row);
    static size_t BlocksFor(int rows);

    std::vector<std::shared_ptr<Block>> m_blocks;
    int m_count = 0;
};

template <class RowAt>
void CDataTableRows::Rebuild(int from, int newCount, RowAt rowAt)
{
    CheckRoom(newCount);
    const size_t firstBlock = static_cast<size_t>(from / kBlockRows);
    const int firstRow = static_cast<int>(firstBlock) * kBlockRows;
    std::vector<std::shared_ptr<Block>> blocks;
    blocks.reserve(BlocksFor(newCount));
    blocks.assign(m_blocks.begin(), m_blocks.begin() + static_cast<std::ptrdiff_t>(std::min(firstBlock, m_blocks.size())));
    for (int row = firstRow; row < newCount; ++row) {
        if (row % kBlockRows == 0)
            blocks.push_back(NewBlock());
        // rowAt may hand a row over (an rvalue) or name one to share (a const reference).
        if (row < from)
            blocks.back()->rows[row % kBlockRows] = At(row);
        else
            blocks.back()->rows[row % kBlockRows] = rowAt(row);
    }
    m_blocks.swap(blocks);
    m_count = newCount;
}

inline void CDataTableCell::SetText(const char* text, int length)
{
    if (text == nullptr || length < 0)
        length = 0;
    if (length > kLocalLength) {
        AssignLong(text, length);
        return;
    }
    // Copied byte by byte up to a NUL, straight into the cell: short texts are the bulk of every
    // import, and a call into the runtime's memchr and memcpy would cost more than the copy. The
    // text may be a tail of this cell's own: copying forwards reads each byte before it is
    // overwritten, and an old heap copy is freed only afterwards.
    char* const oldHeap = m_length > kLocalLength ? HeapText() : nullptr;
    int used = 0;
    while (used < length && text[used] != '\0') {
        m_local[used] = text[used];
        ++used;
    }
    m_local[used] = '\0';
    m_length = static_cast<uint8_t>(used);
    delete[] oldHeap;
}
