#pragma once
// CopiesColumnCheck: the one rule for every writer of a table (typing, paste, Sequence, Repeat,
// Replace and the imports) about the column the print engine reads each row's number of copies
// from. A template whose copies name a column (-1 .. -26 for A .. Z) prints from that column of
// the table as shown, so with the filter on the column that prints is the base column shown
// there. A number there that the template's 16-bit copies cannot hold is refused: the cell keeps
// the text it had. The check counts what it refused during one command and remembers the first,
// so that the command says so once.
#include "framework/cstring.h"

#include <windows.h>

#include <string>
#include <vector>

class TableSlot;

class CopiesColumnCheck {
public:
    CopiesColumnCheck() = default;
    // copies: the template's copies value; the slot: the current table.
    CopiesColumnCheck(int copies, const TableSlot& slot);

    // The column of the table as shown that prints the copies, -1 when the copies are a fixed
    // number; the base column shown there, -1 as well when the filter shows no such column.
    int GetShownColumn() const { return m_shownColumn; }
    int GetBaseColumn() const { return m_baseColumn; }
    // The letter over that column in the table view's header (the base column's), 0 for none.
    char GetLetter() const;

    // Whether text may go into cell (row, column) of the table as shown. A refusal is counted.
    bool Admits(int row, int column, const char* text);
    // The same for a cell of the base table, for writers that go past the filter.
    bool AdmitsBase(int row, int column, const char* text);

    // Writers that change the base table on their own (the ".tbl", ".tbf" and Excel imports):
    // the column that prints is remembered before they run; afterwards every cell of the column
    // then printing that they changed to a number the copies cannot hold gets its old text back
    // (a row they added gets its cell emptied). Rows they did not add are compared with the
    // remembered texts while the column stayed the same; a ".tbf" file that brings another
    // filter only appends rows, so its new rows alone are looked at then.
    void RememberBase(const TableSlot& slot);
    void RestoreRefusedBase(TableSlot& slot);

    int GetRefusedCount() const { return m_refused; }
    // The rule, in the words of the message a typed cell gets.
    CString GetRule() const;
    // The rule and what one command refused ("pasted", "imported", ... says how the cells came):
    // how many and the first by its cell name and text. Empty when nothing was refused.
    CString GetReport(const char* how) const;
    // That report in a box (exclamation icon) owned by owner; nothing when nothing was refused.
    void ShowReport(HWND owner, const char* how) const;

private:
    void Refuse(int row, const char* text);

    int m_copies = 0;                   // the template's copies value it was made for
    int m_shownColumn = -1;
    int m_baseColumn = -1;
    int m_refused = 0;
    CString m_firstRefused;
    // What RememberBase kept.
    int m_rememberedColumn = -1;
    int m_rememberedRows = 0;
    std::vector<std::string> m_remembered;
};
