#pragma once
// The writing half of the table view's Sequence and Repeat commands: one undo step for the fill,
// the copies rule in front of the target, and what happens when memory runs out.
#include "document/labeldoc.h"
#include "ui/tablefill.h"

#include <new>

class CWnd;

// What a fill met, for FinishTableFill to tell.
struct TableFillOutcome {
    bool changed = false;                  // a cell written or a row made
    bool outOfMemory = false;              // the fill stopped for want of memory
    bool notStarted = false;               // not even the undo copy could be taken
};

// After the fill: the undo step kept when the fill changed the table (what it wrote before memory
// ran out stays, and Undo takes it back), else the project and its undo steps as they were; the
// person told once why a fill stopped, and of the cells the copies rule refused.
void FinishTableFill(COstrelindSoftLabelDoc& doc, TableChange& change, const TableFillOutcome& outcome,
                     const CopiesColumnCheck& copies, CWnd* parent);

// fill(target, result) on table `table` of doc, as one command. The target is the table's slot
// unless a test gives one; either way the copies rule stands in front of it.
template <class Fill>
TableFillResult RunTableFill(COstrelindSoftLabelDoc& doc, int table, CWnd* parent, TableFillTarget* target, Fill fill)
{
    TableFillResult result;
    TableFillOutcome outcome;
    TableChange change;
    CopiesColumnCheck copies;
    try {
        change = doc.BeginTableChange(table);
        TableSlot& slot = doc.GetTableSlot(table);
        copies = doc.CopiesCheck(slot);
        SlotFillTarget slotTarget(slot);
        CopiesCheckedFillTarget checked(target != nullptr ? *target : slotTarget, copies);
        const int rowsBefore = slot.GetRowCount();
        try {
            fill(checked, result);
        } catch (const std::bad_alloc&) {
            outcome.outOfMemory = true;
        }
        outcome.changed = result.cells > 0 || slot.GetRowCount() != rowsBefore;
    } catch (const std::bad_alloc&) {
        outcome = TableFillOutcome();
        outcome.outOfMemory = true;
        outcome.notStarted = true;
        result = TableFillResult();
    }
    FinishTableFill(doc, change, outcome, copies, parent);
    return result;
}
