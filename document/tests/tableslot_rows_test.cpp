// Rows made through the table slot: runs of rows inserted in one pass as shown (with the filter
// off, hiding rows, and hiding a column), and rows that cannot all be made leaving the base
// table, the filtered table and the row map as they were, or all three grown together.
#include "document/labeldoc.h"
#include "document/tableslot.h"
#include "document/tests/slothelpers.h"
#include "document/tests/tablehelpers.h"
#include "testsupport/allocationprobe.h"
#include "testsupport/msgboxrecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

enum class Filter { kOff, kHidingRows, kHidingAColumn };

// Everything a slot shows and keeps, for comparing two slots or one slot before and after.
struct SlotState {
    Rows base;
    Rows filtered;
    std::vector<int> map;
    bool operator==(const SlotState& other) const
    {
        return base == other.base && filtered == other.filtered && map == other.map;
    }
};

SlotState StateOf(const TableSlot& slot)
{
    return {Dump(*slot.Table()), slot.Filtered() ? Dump(*slot.Filtered()) : Rows(), MapEntries(slot.RowMap())};
}

// `rows` base rows: A "r<k>", B "keep" on even rows and "drop" on odd ones, C "c<k>" and D a
// text longer than a cell holds in itself. The filter keeps the even rows (and shows every column
// but C when it hides one).
void MakeSlot(TableSlot& slot, int rows, Filter filter)
{
    for (int row = 0; row < rows; ++row) {
        slot.Table()->SetCellText(row, 0, ("r" + std::to_string(row)).c_str());
        slot.Table()->SetCellText(row, 1, row % 2 == 0 ? "keep" : "drop");
        slot.Table()->SetCellText(row, 2, ("c" + std::to_string(row)).c_str());
        slot.Table()->SetCellText(row, 3, ("a description of row " + std::to_string(row)).c_str());
    }
    if (filter == Filter::kOff)
        return;
    SetUpKeepFilter(slot, filter == Filter::kHidingAColumn);
    slot.ToggleFilter();
}

// Every filtered cell shows what its base cell holds.
void ExpectInStep(const TableSlot& slot)
{
    if (!slot.IsFilterOn())
        return;
    ASSERT_TRUE(slot.IsRowMapUsable());
    for (int row = 0; row < slot.Filtered()->GetRowCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            const int baseColumn = slot.ColumnMap().GetEntry(column);
            if (baseColumn >= 0)
                ASSERT_STREQ(slot.Table()->GetCellText(slot.RowMap().GetEntry(row), baseColumn),
                             slot.GetCellText(row, column))
                    << "filtered row " << row << " column " << column;
        }
    }
}

class SlotRowRuns : public ::testing::TestWithParam<Filter> {};

} // namespace

TEST_P(SlotRowRuns, ARunLandsWhereTheSameRowsInsertedOneAfterTheOtherLand)
{
    TableSlot slot;
    MakeSlot(slot, 700, GetParam());
    const int shown = slot.GetRowCount();
    for (int row : {0, 1, shown / 2, shown - 1}) {
        for (int count : {1, 7, 300}) {
            TableSlot run = slot.Clone();
            TableSlot oneByOne = slot.Clone();
            ASSERT_TRUE(run.InsertRows(row, count));
            // As Sequence with Insert made them before: a row at a time, each below the last.
            for (int k = 0; k < count; ++k)
                ASSERT_TRUE(oneByOne.InsertRow(row + k));
            ASSERT_TRUE(StateOf(oneByOne) == StateOf(run)) << count << " rows at " << row;
            ASSERT_EQ(shown + count, run.GetRowCount());
            for (int k = 0; k < count; ++k)
                ASSERT_STREQ("", run.GetCellText(row + k, 0));
            ASSERT_STREQ(slot.GetCellText(row, 0), run.GetCellText(row + count, 0));
            ExpectInStep(run);
            // Writes into the new rows reach the base table.
            ASSERT_TRUE(run.SetCellText("new", row + count - 1, 0));
            ExpectInStep(run);
        }
    }
    // Rows at or past the end, or no rows at all, are not inserted.
    const SlotState before = StateOf(slot);
    EXPECT_FALSE(slot.InsertRows(shown, 3));
    EXPECT_FALSE(slot.InsertRows(-1, 3));
    EXPECT_FALSE(slot.InsertRows(0, 0));
    EXPECT_TRUE(before == StateOf(slot));
}

TEST_P(SlotRowRuns, AnInsertThatRunsOutOfMemoryAnywhereChangesNothing)
{
    TableSlot slot;
    MakeSlot(slot, 1500, GetParam());
    const SlotState before = StateOf(slot);
    // Every request from the one named on fails in turn, until the insert needs none that fails:
    // wherever it stops, the tables and the map are as they were.
    for (uint64_t smallest : {uint64_t(32), uint64_t(CDataTableRows::kBlockRows * sizeof(CDataTableRow))}) {
        bool inserted = false;
        for (uint64_t after = 0; after < 400 && !inserted; ++after) {
            TableSlot copy = slot.Clone();
            bool threw = false;
            {
                AllocationProbe probe;
                probe.FailRequestsOf(smallest, 1, after);
                try {
                    inserted = copy.InsertRows(1, 2000);
                } catch (const std::bad_alloc&) {
                    threw = true;
                }
                probe.StopFailing();
                ASSERT_EQ(threw ? 1u : 0u, probe.FailedCount()) << after;
            }
            if (threw) {
                ASSERT_TRUE(before == StateOf(copy)) << "failed after " << after << " requests of " << smallest;
                ExpectInStep(copy);
            }
        }
        EXPECT_TRUE(inserted) << smallest;
    }
    EXPECT_TRUE(before == StateOf(slot));
}

TEST_P(SlotRowRuns, ACellTypedBelowTheRowsMakesOneRowWhereverMemoryRunsOut)
{
    // 1,024 base rows, 512 of them shown: the next row needs a new block in both tables and more
    // room in the row map.
    TableSlot slot;
    MakeSlot(slot, 1024, GetParam());
    const int shown = slot.GetRowCount();
    const SlotState before = StateOf(slot);
    bool stored = false;
    for (uint64_t after = 0; after < 100 && !stored; ++after) {
        TableSlot copy = slot.Clone();
        bool threw = false;
        {
            AllocationProbe probe;
            probe.FailRequestsOf(32, 1, after);
            try {
                stored = copy.SetCellText("typed", shown, 0);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            probe.StopFailing();
        }
        if (!threw)
            continue;
        // The row is made in the base table, the map and the filtered table, or in none of them
        // (the text may have stopped half way: the edit writes it again), and writing the same
        // cell again makes no second row.
        const SlotState failed = StateOf(copy);
        const size_t grown = failed.base.size() - before.base.size();
        ASSERT_LE(grown, 1u) << "failed after " << after;
        if (GetParam() != Filter::kOff) {
            ASSERT_EQ(grown, failed.filtered.size() - before.filtered.size()) << after;
            ASSERT_EQ(grown, failed.map.size() - before.map.size()) << after;
            ASSERT_EQ(failed.filtered.size(), failed.map.size()) << after;
        }
        if (grown == 0)
            ASSERT_TRUE(before == failed) << "failed after " << after;
        ASSERT_TRUE(copy.SetCellText("typed", shown, 0));
        ASSERT_EQ(before.base.size() + 1, StateOf(copy).base.size()) << after;
        ASSERT_EQ(shown + 1, copy.GetRowCount());
        ASSERT_STREQ("typed", copy.GetCellText(shown, 0));
        ExpectInStep(copy);
    }
    EXPECT_TRUE(stored);
}

INSTANTIATE_TEST_SUITE_P(Filter, SlotRowRuns,
                         ::testing::Values(Filter::kOff, Filter::kHidingRows, Filter::kHidingAColumn),
                         [](const ::testing::TestParamInfo<Filter>& info) {
                             return info.param == Filter::kOff ? "Off"
                                    : info.param == Filter::kHidingRows ? "HidingRows"
                                                                         : "HidingAColumn";
                         });

// The document's edit path: the undo copy, then the cell; when memory runs out for the new row
// the edit is tried again without the undo copies, and the row is made once, wherever the one
// request that fails comes.
TEST(SlotRowRunsInTheDocument, ATypedCellOnANewRowThroughTheFilterIsOneBaseRow)
{
    bool failedSomewhere = true;
    for (uint64_t after = 0; failedSomewhere && after < 200; ++after) {
        auto doc = std::make_unique<COstrelindSoftLabelDoc>();
        doc->m_bAutoDelete = FALSE;
        doc->OnNewDocument();
        TableSlot& slot = doc->CurrentSlot();
        MakeSlot(slot, 1024, Filter::kHidingRows);
        ASSERT_TRUE(doc->EditTableCell("first", 3, 0));
        const int baseRows = slot.Table()->GetRowCount();
        const int shown = slot.GetRowCount();

        MessageBoxRecorder boxes;
        bool stored = false;
        {
            AllocationProbe probe;
            probe.FailRequestsOf(32, 1, after);
            stored = doc->EditTableCell("typed as memory ran out", shown, 0);
            probe.StopFailing();
            failedSomewhere = probe.FailedCount() > 0;
        }
        ASSERT_TRUE(stored) << after;
        ASSERT_EQ(baseRows + 1, slot.Table()->GetRowCount()) << after;
        ASSERT_EQ(shown + 1, slot.GetRowCount()) << after;
        ASSERT_STREQ("typed as memory ran out", slot.GetCellText(shown, 0)) << after;
        ASSERT_STREQ("typed as memory ran out", slot.Table()->GetCellText(baseRows, 0)) << after;
        ExpectInStep(slot);
        ASSERT_EQ(failedSomewhere ? 1u : 0u, boxes.Count()) << after;
        if (failedSomewhere)
            ASSERT_NE(nullptr, std::strstr(boxes.Last().text, "cannot be undone")) << boxes.Last().text;
    }
    EXPECT_FALSE(failedSomewhere);
}
