// The row storage of a table: inserting runs of rows in one pass, appending and taking rows back,
// rows and blocks shared between copies, wide rows, and running out of memory half way through.
#include "document/datatable.h"
#include "document/tests/tablehelpers.h"

#include "testsupport/allocationprobe.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <random>
#include <string>

namespace {

// rows x 3 cells, every text different; every fifth row empty and every seventh of one cell, so
// that rows of every kind move.
Rows Lettered(int rows, const char* tag = "r")
{
    Rows texts(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        if (r % 5 == 4)
            continue;
        const int cells = r % 7 == 6 ? 1 : 3;
        for (int c = 0; c < cells; ++c)
            texts[static_cast<size_t>(r)].push_back(std::string(tag) + std::to_string(r) + char('a' + c) +
                                                    (c == 2 ? " with a text past the cell's own room" : ""));
    }
    return texts;
}

Rows InsertedInto(Rows rows, int row, int count)
{
    if (row >= 0 && row < static_cast<int>(rows.size()) && count > 0)
        rows.insert(rows.begin() + row, static_cast<size_t>(count), std::vector<std::string>());
    return rows;
}

// Bytes of one block of rows: the smallest request a table makes when it needs a new block.
const uint64_t kBlockBytes = CDataTableRows::kBlockRows * sizeof(CDataTableRow);

} // namespace

TEST(DataTableRows, InsertedRunsLandWhereOneAtATimeWouldPutThemAcrossBlocks)
{
    const int kBlock = CDataTableRows::kBlockRows;
    for (int size : {1, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 44}) {
        const Rows original = Lettered(size);
        for (int row : {0, 1, size / 2, kBlock - 1, kBlock, size - 1}) {
            if (row >= size)
                continue;
            for (int count : {1, 2, kBlock - 1, kBlock, 2 * kBlock + 3}) {
                CDataTableBase table = MakeTable(original);
                const CDataTableBase before(table);      // shares every block with the table
                CDataTableBase oneAtATime(table);
                table.InsertRows(row, count);
                for (int k = 0; k < count; ++k)
                    oneAtATime.InsertRow(row);
                const Rows expected = InsertedInto(original, row, count);
                ASSERT_EQ(expected, Dump(table)) << size << " rows, " << count << " at " << row;
                ASSERT_EQ(expected, Dump(oneAtATime)) << size << " rows, " << count << " at " << row;
                // The copy that shared the blocks keeps its rows.
                ASSERT_EQ(original, Dump(before)) << size << " rows, " << count << " at " << row;
                // The new rows take writes like any other, and only in this table.
                table.SetCellText(row + count - 1, 2, "written");
                ASSERT_STREQ("written", table.GetCellText(row + count - 1, 2));
                ASSERT_EQ(original, Dump(before));
            }
        }
    }
}

TEST(DataTableRows, RunsAtOrPastTheEndOrOfNoRowsChangeNothing)
{
    const Rows original = Lettered(300);
    CDataTableBase table = MakeTable(original);
    for (int row : {-1, 300, 301, INT_MAX})
        table.InsertRows(row, 5);
    for (int count : {0, -1, INT_MIN})
        table.InsertRows(10, count);
    EXPECT_EQ(original, Dump(table));

    CDataTableBase empty;
    empty.InsertRows(0, 10);
    EXPECT_EQ(0, empty.GetRowCount());
}

TEST(DataTableRows, MoreRowsThanATableCanNumberAreRefusedWholeBeforeAnythingIsMade)
{
    const Rows original = Lettered(40);
    CDataTableBase table = MakeTable(original);
    EXPECT_THROW(table.InsertRows(3, INT_MAX - 20), std::bad_alloc);
    EXPECT_THROW(table.AppendRows(INT_MAX - 39), std::bad_alloc);
    EXPECT_EQ(original, Dump(table));
}

TEST(DataTableRows, RunningOutOfMemoryHalfWayThroughAnInsertLeavesTheTableAsItWas)
{
    const Rows original = Lettered(2000);
    for (bool shared : {false, true}) {
        CDataTableBase table = MakeTable(original);
        std::unique_ptr<CDataTableBase> copy;
        if (shared)
            copy = std::make_unique<CDataTableBase>(table);
        {
            AllocationProbe probe;
            // The insert needs about fifty new blocks: the tenth cannot be had.
            probe.FailRequestsOf(kBlockBytes, 1, 9);
            EXPECT_THROW(table.InsertRows(100, 10000), std::bad_alloc);
            probe.StopFailing();
            EXPECT_EQ(1u, probe.FailedCount());
        }
        EXPECT_EQ(original, Dump(table)) << "shared " << shared;
        // Nothing half made stays behind: the same insert goes through once memory is back.
        table.InsertRows(100, 10000);
        EXPECT_EQ(InsertedInto(original, 100, 10000), Dump(table));
        if (copy)
            EXPECT_EQ(original, Dump(*copy));
    }
}

TEST(DataTableRows, AppendedRowsCanBeTakenBackAndNewRowsNeverShowWhatAnotherTableLeft)
{
    const Rows original = Lettered(200);
    const Rows longRows = Lettered(250, "long");
    auto longer = std::make_unique<CDataTableBase>(MakeTable(longRows));
    // A copy shares the blocks of the longer table, rows past its end included, until it cuts
    // them; the longer table goes, and the cut rows' slots are the copy's alone.
    CDataTableBase table(*longer);
    table.TruncateRows(120);
    EXPECT_EQ(Rows(longRows.begin(), longRows.begin() + 120), Dump(table));
    longer.reset();
    table.AppendRows(200);
    ASSERT_EQ(320, table.GetRowCount());
    for (int row = 120; row < 320; ++row)
        ASSERT_EQ(0, table.GetCellCount(row)) << row;

    CDataTableBase grown = MakeTable(original);
    const CDataTableBase before(grown);
    grown.AppendRows(600);
    grown.SetCellText(650, 1, "x");
    grown.TruncateRows(200);
    EXPECT_EQ(original, Dump(grown));
    EXPECT_EQ(original, Dump(before));
    grown.TruncateRows(500);                     // never longer
    EXPECT_EQ(200, grown.GetRowCount());
    grown.TruncateRows(-3);
    EXPECT_EQ(0, grown.GetRowCount());
    EXPECT_EQ(original, Dump(before));
}

TEST(DataTableRows, CopiesShareRowsUntilEitherChangesThemWhateverTheChange)
{
    std::mt19937 random(58);
    const Rows original = Lettered(700);
    CDataTableBase table = MakeTable(original);
    Rows model = original;
    // Each step changes the table in one way while a copy taken just before keeps what it had.
    for (int step = 0; step < 60; ++step) {
        const CDataTableBase copy(table);
        const Rows copied = model;
        const int rows = table.GetRowCount();
        const int row = static_cast<int>(random() % static_cast<unsigned>(rows));
        switch (step % 6) {
        case 0: {
            const std::string text = "edit" + std::to_string(step) + (step % 4 ? "" : " of more than fourteen");
            table.SetCellText(row, 4, text.c_str());
            model[static_cast<size_t>(row)].resize(std::max<size_t>(model[static_cast<size_t>(row)].size(), 5));
            model[static_cast<size_t>(row)][4] = text;
            break;
        }
        case 1:
            table.InsertRows(row, 1 + step);
            model = InsertedInto(model, row, 1 + step);
            break;
        case 2: {
            table.DeleteRows({row, row + 3, rows - 1});
            std::vector<int> gone = {row, row + 3, rows - 1};
            std::sort(gone.begin(), gone.end());
            gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
            for (auto it = gone.rbegin(); it != gone.rend(); ++it)
                if (*it < rows)
                    model.erase(model.begin() + *it);
            break;
        }
        case 3:
            table.InsertColumn(1);
            for (auto& cells : model)
                if (cells.size() > 1)
                    cells.insert(cells.begin() + 1, std::string());
            break;
        case 4:
            table.DeleteColumn(0);
            for (auto& cells : model)
                if (!cells.empty())
                    cells.erase(cells.begin());
            break;
        default:
            table.SortByColumn(1, step % 2 == 0);
            model = Dump(table);                 // the sort's own tests check its order
            break;
        }
        ASSERT_EQ(model, Dump(table)) << "step " << step;
        ASSERT_EQ(copied, Dump(copy)) << "step " << step;
    }
}

TEST(DataTableRowCells, WideRowsGrowKeepTheirTextsAndDropTheLastCellWhenFull)
{
    CDataTableBase table;
    std::vector<std::string> texts;
    for (int c = 0; c < CDataTableRow::kMaxCells; ++c) {
        texts.push_back("cell " + std::to_string(c) + (c % 3 ? "" : " that does not fit the cell itself"));
        table.SetCellText(0, c, texts.back().c_str());
    }
    EXPECT_FALSE(table.SetCellText(0, CDataTableRow::kMaxCells, "one too many"));
    EXPECT_EQ(texts, Dump(table)[0]);

    const CDataTableBase copy(table);
    table.InsertColumn(0);                       // a full row: the last cell falls off
    std::vector<std::string> inserted = texts;
    inserted.insert(inserted.begin(), std::string());
    inserted.pop_back();
    EXPECT_EQ(inserted, Dump(table)[0]);
    table.DeleteColumn(0);
    table.DeleteColumn(0);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end() - 1), Dump(table)[0]);
    EXPECT_EQ(texts, Dump(copy)[0]);

    // A row written from its last column down gets every cell before it, empty.
    CDataTableBase backwards;
    for (int c = 40; c >= 0; c -= 8)
        backwards.SetCellText(2, c, std::to_string(c).c_str());
    EXPECT_EQ(41, backwards.GetCellCount(2));
    EXPECT_STREQ("16", backwards.GetCellText(2, 16));
    EXPECT_STREQ("", backwards.GetCellText(2, 17));
}

TEST(DataTableRowCells, AWriteThatCannotBeStoredTakesBackTheRowsItAppended)
{
    const Rows original = Lettered(300);
    CDataTableBase table = MakeTable(original);
    {
        AllocationProbe probe;
        // The new rows need a block; the text of the cell is the first request to fail after it.
        probe.FailRequestsOf(200, 1, 1);
        EXPECT_THROW(table.SetCellText(700, 2, std::string(200, 'w').c_str()), std::bad_alloc);
        probe.StopFailing();
        EXPECT_EQ(1u, probe.FailedCount());
    }
    EXPECT_EQ(original, Dump(table));
}
