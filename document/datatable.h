#pragma once
// The data table that feeds variable data to the labels: rows of text cells in columns "A".."Z"
// (a row may carry more cells, up to 256) and one image-column flag per column index 0..255.
// A cell owns a copy of its text; a row holds its cells, shared with copies of the row until one
// of them changes a cell. A table holds its rows in shared blocks: a copy of a table (an undo
// copy, above all) shares every block and row with the original, and a block or row is copied
// only when one of the tables sharing it changes it. A copy of a full table thus costs one
// pointer per block, and each later edit the block and row it changes. Inserting, deleting and
// reordering rows rebuild the blocks from the first row that moves, in one pass, however many
// rows move.
#include "document/datatablerow.h"

#include <cstdint>
#include <vector>

class CFile;

// The table. Row and column arguments are 0-based; a missing row or cell reads as "".
class CDataTableBase {
public:
    static const int kColumnCount = 26;    // "A".."Z": the columns the user works with
    static const int kFlagCount = 256;
    static const int32_t kMagic = 0x4C424154;     // "TABL"

    CDataTableBase();
    // A copy in value: the flags, and the rows shared until either table changes one.
    CDataTableBase(const CDataTableBase& other);
    CDataTableBase(CDataTableBase&& other) noexcept;
    CDataTableBase& operator=(const CDataTableBase& other);
    CDataTableBase& operator=(CDataTableBase&& other) noexcept;
    virtual ~CDataTableBase();
    void Swap(CDataTableBase& other) noexcept;

    int GetRowCount() const { return m_rows.Count(); }
    // Rows up to and including the last row with a non-empty cell.
    int GetUsedRowCount() const;
    int GetCellCount(int row) const;
    const char* GetCellText(int row, int column) const;
    // Appends empty rows and cells until (row, column) exists, then stores the text. False (and
    // nothing changes) for a negative row or a column outside 0..255.
    bool SetCellText(int row, int column, const char* text);
    // The same for a text of length bytes that need not end in a NUL (importers that know it).
    bool SetCellText(int row, int column, const char* text, int length);
    // The first half of a cell write that has to land together with another one (a cell shown
    // through a filter and its base cell): the row, made this table's own with room for the
    // column. It may fail (std::bad_alloc) with no cell changed; then a short text
    // (CDataTableCell::HoldsInItself), or a cell made beforehand (CDataTableRow::StoreCell), goes
    // into the row without asking for memory, as long as nothing else changed the table in
    // between. The row must exist.
    CDataTableRow& PrepareCell(int row, int column)
    {
        CDataTableRow& target = m_rows.Writable(row);
        // A row that outgrows its room takes the room the row above it has.
        if (column >= target.GetCapacity())
            MakeRoomLikeRowAbove(row, column, target);
        target.PrepareCell(column);
        return target;
    }
    // Capacity for a bulk fill such as an import: room for rows rows in all, and a row that gets
    // its first cell from SetCellText gets room for cellsPerRow cells (at most kColumnCount).
    // Changes no content; ReserveRows(0, 0) ends the per-row reservation.
    void ReserveRows(int rows, int cellsPerRow);

    // An empty row before the given one; nothing when the row does not exist.
    void InsertRow(int row);
    // `count` empty rows before the given one, in one pass over the rows that move; nothing when
    // the row does not exist or count is not positive. Throws std::bad_alloc (also for more rows
    // than a table can number) with the table as it was.
    void InsertRows(int row, int count);
    void AppendRow();
    // `count` empty rows at the end; std::bad_alloc leaves the table as it was.
    void AppendRows(int count);
    // Drops the rows from `count` on; never allocates, so it can take back rows appended by a
    // change that could not be finished.
    void TruncateRows(int count) noexcept;
    void DeleteRow(int row);
    // Deletes the rows named (in any order; repeats and rows that do not exist are passed over) in
    // one pass: the rows after them move up once, not once per deleted row. Returns how many went.
    int DeleteRows(std::vector<int> rows);
    // Columns "A".."Z" only (0..25); other values change nothing. std::bad_alloc leaves the
    // table as it was.
    void InsertColumn(int column);
    void DeleteColumn(int column);
    void RemoveAllRows();

    bool IsImageColumn(int column) const;          // false outside 0..255
    // Flips the flag of column 0..255; false for other values.
    bool ToggleImageColumn(int column);
    void SetImageColumn(int column, bool on);
    int CountImageColumns() const;                 // set flags among "A".."Z"
    // 1-based number of the column among the image columns, counting from column 0; -1 when the
    // column is not an image column or lies outside 0..255.
    int GetImageColumnNumber(int column) const;

    // Stable sort of the rows by the texts in the column: numerically when both texts scan as
    // numbers (with the C runtime's decimal separator), else byte by byte. When order is given
    // it receives, for each new row position, the row's old position.
    void SortByColumn(int column, bool descending, std::vector<int>* order = nullptr);

    // The "TABL" record. Load stores the record's cells over this table (it is meant for an empty
    // one); a record that is not a table record, or is damaged anywhere, leaves the table as it was
    // and answers false.
    bool Load(CFile* file);
    bool Save(CFile* file) const;

private:
    // The row to change, appending empty rows up to it; a row that another table shares is
    // copied first, so the other table keeps what it had.
    CDataTableRow& WritableRow(int row);
    // Before a write into column of row: room as the row above has, when the row outgrows its own.
    void MakeRoomLikeRowAbove(int row, int column, CDataTableRow& target);
    // write(row) on the row to change; rows appended for it go again when write throws.
    template <class Write>
    bool WriteRow(int row, Write write);
    // change(row) on every row that has a cell at the column, all or none.
    template <class Change>
    void ChangeEveryRowWithCell(int column, Change change);
    const CDataTableRow& RowAt(int row) const { return m_rows.At(row); }

    CDataTableRows m_rows;
    int m_cellsPerNewRow = 0;                      // ReserveRows' per-row capacity
    uint8_t m_imageColumns[kFlagCount];
};
