// Undo copies of large tables: a full-size table (65,536 rows x 26 columns of 22-character
// texts) edited cell by cell keeps every undo step exact and costs memory for what changed, not a
// copy of the table per edit; an edit that finds no memory for its undo copy still stores the text
// and says so; a delete of many rows goes in one pass and one undo brings all of them back.
#include "document/labeldoc.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "document/tableundo.h"
#include "document/tests/projecthelpers.h"
#include "document/tests/tablehelpers.h"
#include "testsupport/allocationprobe.h"
#include "testsupport/msgboxrecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using doctest::NewDoc;

namespace {

const int kFullRows = 65536;
const int kColumns = 26;

// 22 characters, different in every cell and in every edit.
std::string CellText(int row, int column, int serial)
{
    char text[40];
    std::snprintf(text, sizeof text, "Cell-%c%06d-%05d-%04d", 'A' + column, row, serial % 100000, column * 41 % 10000);
    text[22] = '\0';
    return text;
}

void Fill(CDataTableBase& table, int rows)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kColumns; ++column)
            table.SetCellText(row, column, CellText(row, column, row).c_str());
}

// The filter of these tests hides column Z and keeps every row: the filtered table is as large as
// the table, and shown column k is base column k.
void FilterHidingZ(COstrelindSoftLabelDoc& doc)
{
    TableSlot& slot = doc.CurrentSlot();
    slot.CreateFilter();
    slot.ToggleFilterFlag(kFilterShow, kColumns - 1);
    doc.ToggleTableFilter();
}

struct Edit {
    int row;
    int column;
    std::string text;
};

class FullTableUndo : public ::testing::TestWithParam<bool> {};

TEST_P(FullTableUndo, HundredEditsKeepEveryUndoStepExactAndCostWhatChanged)
{
    const bool filterOn = GetParam();
    auto doc = NewDoc();
    TableSlot& slot = doc->CurrentSlot();
    Fill(*slot.Table(), kFullRows);
    if (filterOn)
        FilterHidingZ(*doc);
    ASSERT_EQ(filterOn, slot.IsFilterOn());
    ASSERT_EQ(kFullRows, doc->GetTableRowCount());
    // The whole process, as the person's task manager counts it.
    const double loaded = static_cast<double>(AllocationProbe::PrivateCommittedBytes());

    const int shownColumns = filterOn ? kColumns - 1 : kColumns;
    std::mt19937 random(104);
    std::vector<Edit> edits;
    for (int k = 0; k < 100; ++k) {
        Edit edit{static_cast<int>(random() % kFullRows), static_cast<int>(random() % shownColumns),
                  CellText(0, 0, 50000 + k)};
        ASSERT_TRUE(doc->EditTableCell(edit.text.c_str(), edit.row, edit.column));
        edits.push_back(edit);
    }
    // Sixteen undo copies of a table this size, each a copy of every row, would be many times
    // the table; copies that share their unchanged rows cost a small part of it.
    const double edited = static_cast<double>(AllocationProbe::PrivateCommittedBytes());
    EXPECT_LT(edited, 1.2 * loaded) << "private bytes after loading " << loaded << ", after the edits " << edited;

    // The cells as the first `applied` edits leave them, in the table as shown and in the base table.
    auto expectCells = [&](size_t applied) {
        std::map<std::pair<int, int>, std::string> cells;
        for (const Edit& edit : edits)
            cells[{edit.row, edit.column}] = CellText(edit.row, edit.column, edit.row);
        for (size_t k = 0; k < applied; ++k)
            cells[{edits[k].row, edits[k].column}] = edits[k].text;
        for (const auto& cell : cells) {
            ASSERT_EQ(cell.second, doc->GetTableCellText(cell.first.first, cell.first.second))
                << "row " << cell.first.first << " column " << cell.first.second << " after " << applied;
            ASSERT_EQ(cell.second, slot.Table()->GetCellText(cell.first.first, cell.first.second));
        }
    };
    expectCells(edits.size());

    CTableUndo& undo = doc->GetTableUndo(doc->GetCurrentTableIndex());
    const int depth = undo.GetUndoDepth();
    ASSERT_EQ(static_cast<int>(CTableUndo::kSlotCount), depth);
    for (int step = 1; step <= depth; ++step) {
        ASSERT_TRUE(undo.UndoTableEdit(slot)) << "undo step " << step;
        ASSERT_EQ(filterOn, slot.IsFilterOn());
        if (filterOn)
            ASSERT_TRUE(slot.IsRowMapUsable());
        expectCells(edits.size() - step);
    }
    EXPECT_FALSE(undo.UndoTableEdit(slot));

    // Every other cell is as it was loaded, in both tables.
    std::map<std::pair<int, int>, std::string> kept;
    for (size_t k = 0; k < edits.size() - depth; ++k)
        kept[{edits[k].row, edits[k].column}] = edits[k].text;
    int wrong = 0;
    for (int row = 0; row < kFullRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto found = kept.find({row, column});
            const std::string expected = found != kept.end() ? found->second : CellText(row, column, row);
            wrong += expected != slot.Table()->GetCellText(row, column);
            if (column < shownColumns)
                wrong += expected != doc->GetTableCellText(row, column);
        }
    }
    EXPECT_EQ(0, wrong);
    EXPECT_EQ(kFullRows, doc->GetTableRowCount());
}

INSTANTIATE_TEST_SUITE_P(Filter, FullTableUndo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// ---------------------------------------------------------------------------------------------
// Running out of memory during an edit

class EditWithoutMemory : public ::testing::TestWithParam<bool> {};

TEST_P(EditWithoutMemory, StoresTheTextAndSaysTheUndoStepsAreGone)
{
    const bool filterOn = GetParam();
    auto doc = NewDoc();
    TableSlot& slot = doc->CurrentSlot();
    Fill(*slot.Table(), 5000);
    if (filterOn)
        FilterHidingZ(*doc);
    ASSERT_TRUE(doc->EditTableCell("first", 10, 1));
    ASSERT_TRUE(doc->EditTableCell("second", 11, 1));
    CTableUndo& undo = doc->GetTableUndo(doc->GetCurrentTableIndex());
    ASSERT_EQ(2, undo.GetCopyCount());

    MessageBoxRecorder boxes;
    bool stored = false;
    {
        AllocationProbe probe;
        // An undo copy asks for a kilobyte and more at once (the copy of the slot, the first
        // entries of its row map); the text, and the row it goes into once no copy shares it,
        // ask for less.
        probe.FailRequestsOf(1024);
        stored = doc->EditTableCell("typed before the heap ran out", 42, 3);
        probe.StopFailing();
        EXPECT_GT(probe.FailedCount(), 0u);
    }
    EXPECT_TRUE(stored);
    EXPECT_STREQ("typed before the heap ran out", doc->GetTableCellText(42, 3));
    EXPECT_STREQ("typed before the heap ran out", slot.Table()->GetCellText(42, 3));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), boxes.Last().Icon());
    EXPECT_NE(nullptr, std::strstr(boxes.Last().text, "cannot be undone")) << boxes.Last().text;
    // No copy is left that would bring back a state from before edits that have no copy.
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_STREQ("second", doc->GetTableCellText(11, 1));

    // With memory back, edits take undo copies again.
    ASSERT_TRUE(doc->EditTableCell("third", 12, 1));
    EXPECT_EQ(1u, boxes.Count());
    ASSERT_TRUE(undo.UndoTableEdit(slot));
    EXPECT_STREQ(CellText(12, 1, 12).c_str(), doc->GetTableCellText(12, 1));
    EXPECT_STREQ("typed before the heap ran out", doc->GetTableCellText(42, 3));
}

// The undo copy is taken, but the edit finds no memory to copy the block of rows that the copies
// share with the table: the copies give their memory back and the same write goes in.
TEST(EditWithoutMemoryForTheRow, StoresTheTextOnceTheUndoCopiesAreGone)
{
    auto doc = NewDoc();
    TableSlot& slot = doc->CurrentSlot();
    Fill(*slot.Table(), 5000);
    ASSERT_TRUE(doc->EditTableCell("first", 10, 1));
    CTableUndo& undo = doc->GetTableUndo(doc->GetCurrentTableIndex());

    MessageBoxRecorder boxes;
    bool stored = false;
    {
        AllocationProbe probe;
        // Below a block of 256 row pointers, above what a copy of the slot asks for at once.
        probe.FailRequestsOf(sizeof(std::shared_ptr<int>) * 256 - 1);
        stored = doc->EditTableCell("typed as the rows ran out", 300, 2);
        probe.StopFailing();
        EXPECT_GT(probe.FailedCount(), 0u);
    }
    EXPECT_TRUE(stored);
    EXPECT_STREQ("typed as the rows ran out", doc->GetTableCellText(300, 2));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(nullptr, std::strstr(boxes.Last().text, "cannot be undone")) << boxes.Last().text;
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_STREQ("first", doc->GetTableCellText(10, 1));
}

INSTANTIATE_TEST_SUITE_P(Filter, EditWithoutMemory, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// ---------------------------------------------------------------------------------------------
// Deleting many rows

// 300 rows; column B says "even" or "odd", and with the filter on only the even rows show.
class ManyRowDelete : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        doc = NewDoc();
        CDataTableBase& table = *doc->CurrentSlot().Table();
        for (int row = 0; row < 300; ++row) {
            table.SetCellText(row, 0, ("row " + std::to_string(row)).c_str());
            table.SetCellText(row, 1, row % 2 ? "odd" : "even");
            table.SetCellText(row, 2, std::to_string(row * 7).c_str());
        }
        if (GetParam()) {
            TableSlot& slot = doc->CurrentSlot();
            slot.CreateFilter();
            slot.SetFilterText(kFilterInclude1, "even");
            slot.ToggleFilterFlag(kFilterInclude1, 1);
            doc->ToggleTableFilter();
            ASSERT_EQ(150, doc->GetTableRowCount());
        }
    }

    std::unique_ptr<COstrelindSoftLabelDoc> doc;
};

TEST_P(ManyRowDelete, DeletesAsOneRowAtATimeWouldAndOneUndoBringsThemBack)
{
    TableSlot& slot = doc->CurrentSlot();
    const Rows tableBefore = Dump(*slot.Table());
    const Rows filteredBefore = slot.Filtered() ? Dump(*slot.Filtered()) : Rows();

    // What deleting one row at a time, the last first, leaves.
    TableSlot oneByOne = slot.Clone();
    const std::vector<int> rows = {1, 7, 5, 6, 100, 149, 149, 0, 500, -3};
    for (int row : {149, 100, 7, 6, 5, 1, 0})
        ASSERT_TRUE(oneByOne.DeleteRow(row));

    CTableUndo& undo = doc->GetTableUndo(doc->GetCurrentTableIndex());
    undo.PushTableUndo(slot);
    ASSERT_TRUE(doc->DeleteTableRows(rows));
    EXPECT_EQ(Dump(*oneByOne.Table()), Dump(*slot.Table()));
    EXPECT_EQ(oneByOne.GetRowCount(), doc->GetTableRowCount());
    EXPECT_EQ(Dump(*oneByOne.Shown()), Dump(*slot.Shown()));
    if (GetParam()) {
        ASSERT_TRUE(slot.IsRowMapUsable());
        ASSERT_EQ(oneByOne.RowMap().GetMappedCount(), slot.RowMap().GetMappedCount());
        for (int k = 0; k < slot.RowMap().GetMappedCount(); ++k)
            ASSERT_EQ(oneByOne.RowMap().GetEntry(k), slot.RowMap().GetEntry(k)) << "entry " << k;
    }

    // Every shown row still reaches its own base row.
    for (int row = 0; row < doc->GetTableRowCount(); row += 13) {
        const std::string text = "edited " + std::to_string(row);
        ASSERT_TRUE(doc->SetTableCellText(text.c_str(), row, 2));
        ASSERT_TRUE(oneByOne.SetCellText(text.c_str(), row, 2));
    }
    EXPECT_EQ(Dump(*oneByOne.Table()), Dump(*slot.Table()));

    // Nothing to delete deletes nothing.
    EXPECT_FALSE(doc->DeleteTableRows({-1, 5000}));

    ASSERT_TRUE(undo.UndoTableEdit(slot));
    EXPECT_EQ(tableBefore, Dump(*slot.Table()));
    if (GetParam())
        EXPECT_EQ(filteredBefore, Dump(*slot.Filtered()));
    EXPECT_FALSE(undo.CanUndo());
}

INSTANTIATE_TEST_SUITE_P(Filter, ManyRowDelete, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// ---------------------------------------------------------------------------------------------
// Copies that share rows

TEST(SharedRowCopies, ACopyAndItsOriginalNeverSeeEachOthersChanges)
{
    CDataTableBase original;
    Fill(original, 40);
    const Rows loaded = Dump(original);
    CDataTableBase copy(original);

    copy.SetCellText(3, 4, "copy only");
    copy.SetCellText(45, 0, "new row in the copy");
    copy.InsertColumn(2);
    copy.DeleteColumn(7);
    copy.SortByColumn(0, true);
    copy.DeleteRows({0, 1, 2});
    copy.InsertRow(5);
    EXPECT_EQ(loaded, Dump(original));

    CDataTableBase second(original);
    original.SetCellText(0, 0, "original only");
    original.DeleteColumn(0);
    EXPECT_EQ(loaded, Dump(second));
    EXPECT_STREQ(CellText(0, 1, 0).c_str(), original.GetCellText(0, 0));
}

} // namespace
