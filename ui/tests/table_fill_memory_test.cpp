// Sequence with Insert when memory runs out: rows that cannot all be made leave the base table,
// the filtered table and the row map as they were and no cell written, through the slot and
// through the command (one message, no undo step and the project not modified); running out while writing keeps the rows
// whole; a run past the last row a table can number asks for nothing and says so, and one that
// would take the table to its last row number stops with std::bad_alloc like any other.
#include "document/tableundo.h"
#include "testsupport/allocationprobe.h"
#include "ui/tablesequencedlg.h"
#include "ui/tests/tablefillcheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

using namespace filltest;

namespace {

// How many requests of a block or more inserting `count` rows at `row` makes: the fewest let
// through with which it comes out whole.
uint64_t BlockRequestsOfInsert(const TableSlot& slot, int row, int count)
{
    uint64_t low = 0;
    uint64_t high = 1 << 14;
    while (low < high) {
        const uint64_t after = (low + high) / 2;
        TableSlot copy = slot.Clone();
        bool threw = false;
        {
            AllocationProbe probe;
            probe.FailRequestsOf(kBlockBytes, 1, after);
            try {
                copy.InsertRows(row, count);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            probe.StopFailing();
        }
        if (threw)
            low = after + 1;
        else
            high = after;
    }
    return low;
}

const int kBigTable = 2000;
const char kHundredThousand[] = "100000";

// Sequence 1..100,000 with Insert.
SequenceSettings HundredThousandInserted()
{
    SequenceSettings s;
    s.start = "1";
    s.stop = kHundredThousand;
    s.insert = true;
    return s;
}

} // namespace

TEST(FillInsertMemory, RowsThatCannotAllBeMadeLeaveTheTableAsItWas)
{
    for (Filter filter : { Filter::kOff, Filter::kHidingRows }) {
        TableSlot slot;
        MakeSlot(slot, kBigTable, filter);
        const int row = slot.GetRowCount() / 2;
        const SlotState before = StateOf(slot);
        const uint64_t requests = BlockRequestsOfInsert(slot, row, 100000);
        // 100,000 rows need at least that many new blocks in each table.
        ASSERT_GE(requests, uint64_t(100000 / CDataTableRows::kBlockRows)) << FilterName(filter);
        for (uint64_t after : { uint64_t(0), uint64_t(1), requests / 2, requests - 2, requests - 1 }) {
            const std::string what = std::string(FilterName(filter)) + ", failing after " + std::to_string(after) +
                                     " of " + std::to_string(requests);
            TableSlot copy = slot.Clone();
            SlotFillTarget target(copy);
            SequenceSettings s = HundredThousandInserted();
            TableFillResult result;
            bool threw = false;
            {
                AllocationProbe probe;
                probe.FailRequestsOf(kBlockBytes, 1, after);
                try {
                    FillSequence(s, target, 0, row, result);
                } catch (const std::bad_alloc&) {
                    threw = true;
                }
                probe.StopFailing();
                ASSERT_EQ(1u, probe.FailedCount()) << what;
            }
            ASSERT_TRUE(threw) << what;
            ASSERT_EQ(0, result.cells) << what;
            ASSERT_EQ(-1, result.lastRow) << what;
            ASSERT_EQ("", StatesDiffer(StateOf(copy), before)) << what;
            ASSERT_EQ("", OutOfStep(copy)) << what;
        }
        // With every request let through the same fill makes all its rows.
        SlotFillTarget target(slot);
        SequenceSettings s = HundredThousandInserted();
        TableFillResult result;
        FillSequence(s, target, 0, row, result);
        EXPECT_EQ(100000, result.cells);
        EXPECT_EQ(static_cast<int>(before.base.size()) + 100000, slot.Table()->GetRowCount());
        EXPECT_STREQ("1", slot.GetCellText(row, 0));
        EXPECT_STREQ(kHundredThousand, slot.GetCellText(row + 99999, 0));
        EXPECT_EQ("", OutOfStep(slot));
    }
}

// Memory that runs out once the rows are made: the rows stay, whole in all three, with the cells
// written until then; the rest are empty.
TEST(FillInsertMemory, RunningOutWhileWritingKeepsTheRowsWholeAndWhatWasWritten)
{
    for (Filter filter : { Filter::kOff, Filter::kHidingRows, Filter::kHidingAColumn }) {
        TableSlot slot;
        MakeSlot(slot, kBaseRows, filter);
        const int row = 100;
        const std::vector<std::string> columnBefore = ShownColumn(slot, 2);
        FailingTarget target(slot, 260);
        SequenceSettings s;
        s.start = "1";
        s.stop = "300";
        s.insert = true;
        TableFillResult result;
        EXPECT_THROW(FillSequence(s, target, 2, row, result), std::bad_alloc) << FilterName(filter);
        EXPECT_EQ(260, result.cells);
        EXPECT_EQ(row + 259, result.lastRow);
        // All 300 rows were made before the first cell; the first 260 hold their values.
        std::vector<std::string> written(300);
        for (int k = 0; k < 260; ++k)
            written[static_cast<size_t>(k)] = std::to_string(k + 1);
        EXPECT_EQ(Spliced(columnBefore, row, written), ShownColumn(slot, 2)) << FilterName(filter);
        EXPECT_EQ("", OutOfStep(slot)) << FilterName(filter);
        if (filter != Filter::kOff)
            EXPECT_EQ(slot.Filtered()->GetRowCount(), slot.RowMap().GetMappedCount());
    }
}

TEST(FillInsertMemory, TheSequenceCommandSaysSoOnceAndUndoStillWorks)
{
    for (Filter filter : { Filter::kOff, Filter::kHidingRows }) {
        MessageBoxRecorder boxes;
        auto doc = NewDoc(kBigTable, filter);
        TableSlot& slot = doc->GetTableSlot(0);
        const int row = slot.GetRowCount() / 2;
        const uint64_t requests = BlockRequestsOfInsert(slot, row, 100000);
        ASSERT_GE(requests, uint64_t(100000 / CDataTableRows::kBlockRows));
        const SlotState before = StateOf(slot);
        const int copies = doc->GetTableUndo(0).GetCopyCount();

        // The probe starts once the dialog is up, so that only the command's own requests count.
        std::optional<AllocationProbe> probe;
        const std::string cell = "A" + std::to_string(row + 1);
        ScopedDialogDriver driver({ SequenceDialog({ "1", kHundredThousand, cell.c_str() }, [&] {
            probe.emplace();
            probe->FailRequestsOf(kBlockBytes, 1, requests / 2);
        }) });
        const TableFillResult result = TableSequenceCommand(*doc, 0, 1, 1, nullptr);
        ASSERT_TRUE(probe.has_value());
        probe->StopFailing();
        EXPECT_EQ(1u, probe->FailedCount()) << FilterName(filter);
        probe.reset();

        EXPECT_EQ(0, result.cells);
        ASSERT_EQ(1u, boxes.Count()) << FilterName(filter);
        EXPECT_TRUE(SaysNotEnoughMemory(boxes.Last())) << boxes.Last().text;
        EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), boxes.Last().Icon());
        EXPECT_EQ("", StatesDiffer(StateOf(slot), before)) << FilterName(filter);
        // A fill that changed nothing leaves no undo step that would undo nothing.
        EXPECT_EQ(copies, doc->GetTableUndo(0).GetCopyCount());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ("", OutOfStep(slot));
    }
}

TEST(FillInsertMemory, ARunPastTheLastRowATableCanNumberStopsTheCommandWithTheMessage)
{
    for (Filter filter : { Filter::kOff, Filter::kHidingRows }) {
        for (bool insert : { true, false }) {
            const std::string what = std::string(FilterName(filter)) + (insert ? ", insert" : ", no insert");
            MessageBoxRecorder boxes;
            auto doc = NewDoc(50, filter);
            TableSlot& slot = doc->GetTableSlot(0);
            const SlotState before = StateOf(slot);
            SequenceFields fields{ "1", "2000000000", "B3" };
            fields.copies = 2;
            fields.insert = insert;
            // Through the stand-in first: the command hands it nothing.
            LoggingTarget logging;
            {
                ScopedDialogDriver driver({ SequenceDialog(fields) });
                const TableFillResult result = TableSequenceCommand(*doc, 0, 1, 1, nullptr, &logging);
                EXPECT_EQ(0, result.cells) << what;
            }
            EXPECT_EQ(std::vector<std::string>(), logging.calls) << what;
            ASSERT_EQ(1u, boxes.Count()) << what;
            EXPECT_TRUE(SaysNotEnoughMemory(boxes.Last())) << boxes.Last().text;

            // Then on the table itself.
            boxes.Clear();
            const int copies = doc->GetTableUndo(0).GetCopyCount();
            ScopedDialogDriver driver({ SequenceDialog(fields) });
            const TableFillResult result = TableSequenceCommand(*doc, 0, 1, 1, nullptr);
            EXPECT_EQ(0, result.cells) << what;
            ASSERT_EQ(1u, boxes.Count()) << what;
            EXPECT_TRUE(SaysNotEnoughMemory(boxes.Last())) << boxes.Last().text;
            EXPECT_EQ("", StatesDiffer(StateOf(slot), before)) << what;
            EXPECT_EQ(copies, doc->GetTableUndo(0).GetCopyCount()) << what;
            EXPECT_FALSE(doc->IsModified()) << what;
        }
    }
}

// A run whose rows a table can number on their own, but not together with the rows the table has:
// the new rows would take the table to (or within a block of) the last row number it can count.
// Such a fill runs out of memory long before; whatever stops it, it is std::bad_alloc and the
// table is as it was.
namespace {
// The fill with a few hundred blocks to be had: enough to show the table stays as it was.
std::string ThrownByFillNearTheLastRowNumber(TableSlot& slot, const char* stop, TableFillResult& result)
{
    SlotFillTarget target(slot);
    SequenceSettings s;
    s.start = "1";
    s.stop = stop;
    s.insert = true;
    std::string thrown = "nothing";
    AllocationProbe probe;
    probe.FailRequestsOf(kBlockBytes, UINT64_MAX, 300);
    try {
        FillSequence(s, target, 0, 0, result);
    } catch (const std::bad_alloc&) {
        thrown = "std::bad_alloc";
    } catch (const std::exception& e) {
        thrown = std::string("another exception: ") + e.what();
    }
    probe.StopFailing();
    return thrown;
}
} // namespace

TEST(FillInsertMemory, ARunThatWouldTakeTheTableToItsLastRowNumberLeavesItAsItWas)
{
    for (Filter filter : { Filter::kOff, Filter::kHidingRows }) {
        for (int below : { 0, 1, 100, 254, 255, 1000 }) {
            TableSlot slot;
            MakeSlot(slot, kBigTable, filter);
            const SlotState before = StateOf(slot);
            // The table as shown ends `below` rows short of the last row number.
            const std::string stop = std::to_string(INT_MAX - slot.GetRowCount() - below);
            const std::string what = std::string(FilterName(filter)) + ", 1.." + stop;
            TableFillResult result;
            EXPECT_EQ("std::bad_alloc", ThrownByFillNearTheLastRowNumber(slot, stop.c_str(), result)) << what;
            EXPECT_EQ(0, result.cells) << what;
            EXPECT_EQ("", StatesDiffer(StateOf(slot), before)) << what;
        }
    }
}

TEST(FillInsertMemory, TheSequenceCommandNearTheLastRowNumberSaysSoAndUndoStillWorks)
{
    MessageBoxRecorder boxes;
    auto doc = NewDoc(kBigTable, Filter::kOff);
    TableSlot& slot = doc->GetTableSlot(0);
    const SlotState before = StateOf(slot);
    const std::string stop = std::to_string(INT_MAX - kBigTable - 100);
    std::optional<AllocationProbe> probe;
    ScopedDialogDriver driver({ SequenceDialog({ "1", stop.c_str(), "A1" }, [&] {
        probe.emplace();
        probe->FailRequestsOf(kBlockBytes, UINT64_MAX, 300);
    }) });
    std::string escaped = "nothing";
    try {
        TableSequenceCommand(*doc, 0, 1, 1, nullptr);
    } catch (const std::exception& e) {
        escaped = e.what();
    }
    ASSERT_TRUE(probe.has_value());
    probe->StopFailing();
    probe.reset();
    EXPECT_EQ("nothing", escaped);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_TRUE(SaysNotEnoughMemory(boxes.Last())) << boxes.Last().text;
    EXPECT_EQ("", StatesDiffer(StateOf(slot), before));
    EXPECT_EQ(0, doc->GetTableUndo(0).GetCopyCount());
    EXPECT_FALSE(doc->IsModified());
}

// Every request of a fill refused in turn, the first, the second and so on until a fill meets
// none. The fill's own rule then holds at every step: it keeps what it wrote before memory ran out,
// exactly what the same fill stopped after as many cells writes (so its rows are all made or none,
// and every written cell the same in the base and the filtered table), and the undo copy taken
// before it keeps the table as it was.
TEST(FillsWithoutMemory, EveryRequestRefusedInTurnKeepsWhatWasWrittenAndNothingHalf)
{
    SequenceSettings sequence;
    sequence.prefix = "a label text of ";          // longer than a cell holds in itself
    sequence.start = "1";
    sequence.stop = "12";
    sequence.copies = 2;
    sequence.insert = true;
    SequenceSettings pastTheEnd = sequence;
    pastTheEnd.insert = false;
    RepeatSettings repeat;
    repeat.column = 2;
    repeat.row = 4;
    repeat.copies = 9;
    repeat.text = "repeated, and longer than a cell holds";
    repeat.insert = true;
    struct Fill {
        const char* name;
        std::function<void(TableFillTarget&, TableFillResult&)> run;
    };
    const int rows = 30;
    const std::vector<Fill> fills = {
        {"sequence with insert", [&](TableFillTarget& t, TableFillResult& r) {
             SequenceSettings s = sequence;
             FillSequence(s, t, 2, 3, r);
         }},
        {"sequence past the end", [&](TableFillTarget& t, TableFillResult& r) {
             SequenceSettings s = pastTheEnd;
             FillSequence(s, t, 0, rows / 2, r);
         }},
        {"repeat with insert", [&](TableFillTarget& t, TableFillResult& r) { FillRepeat(repeat, t, r); }},
    };
    for (Filter filter : { Filter::kOff, Filter::kHidingRows, Filter::kHidingAColumn }) {
        for (const Fill& fill : fills) {
            const std::string what = std::string(fill.name) + ", " + FilterName(filter);
            int threw = 0;
            for (uint64_t k = 0;; ++k) {
                ASSERT_LT(k, 2000u) << what;
                TableSlot slot;
                MakeSlot(slot, rows, filter);
                const SlotState before = StateOf(slot);
                CTableUndo undo;
                undo.PushTableUndo(slot);
                SlotFillTarget target(slot);
                TableFillResult result;
                bool outOfMemory = false;
                uint64_t failed = 0;
                {
                    AllocationProbe probe;
                    probe.FailRequestsOf(1, 1, k);
                    try {
                        fill.run(target, result);
                    } catch (const std::bad_alloc&) {
                        outOfMemory = true;
                    }
                    probe.StopFailing();
                    failed = probe.FailedCount();
                }
                // The oracle: the same fill with memory enough, stopped after as many cells.
                TableSlot stopped;
                MakeSlot(stopped, rows, filter);
                FailingTarget stopping(stopped, static_cast<int>(result.cells));
                TableFillResult stoppedResult;
                try {
                    fill.run(stopping, stoppedResult);
                } catch (const std::bad_alloc&) {
                }
                const std::string at = what + ", request " + std::to_string(k) + " refused";
                EXPECT_EQ("", OutOfStep(slot)) << at;
                TableSlot kept;
                ASSERT_TRUE(undo.UndoTableEdit(kept)) << at;
                EXPECT_EQ("", StatesDiffer(StateOf(kept), before)) << at;
                // Nothing written may also mean the rows of an Insert could not be made: then the
                // table is as it was.
                const SlotState after = StateOf(slot);
                const std::string fromStopped = StatesDiffer(after, StateOf(stopped));
                const bool asItWas = result.cells == 0 && StatesDiffer(after, before).empty();
                EXPECT_TRUE(fromStopped.empty() || asItWas) << at << ": " << fromStopped;
                threw += outOfMemory ? 1 : 0;
                if (failed == 0) {
                    EXPECT_FALSE(outOfMemory) << at;
                    break;
                }
            }
            EXPECT_GT(threw, 0) << what << ": no request refused ever stopped the fill";
        }
    }
}
