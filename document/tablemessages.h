#pragma once
// The messages the document shows when memory runs out during a table edit. Both are shown even
// when memory is still short: a text that cannot be formatted gives way to a fixed one.

// The edit went in, but the table's undo copies had to go: it and the edits before it cannot be
// undone.
void ReportTableUndoDropped() noexcept;
// Not even the text itself could be stored: the box names it, so that it can be typed again.
void ReportTableTextNotStored(const char* text) noexcept;
// A table command ran out of memory and the table is as it was: "There is not enough memory to
// <action>." (action: "sort the table", "delete the rows", ...).
void ReportTableCommandNoMemory(const char* action) noexcept;
