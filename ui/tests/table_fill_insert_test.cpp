// Sequence and Repeat with Insert against a real table slot: the rows a fill makes in one pass
// hold exactly what a row inserted and written at a time gave (base table, filtered table, row
// map, result), with the filter off, hiding rows and hiding a column, from the top, the middle,
// the last row and past the end; the copies rule leaves the rows of refused cells empty; the
// fills ask for all their rows at once, before any cell; one Undo takes a whole command back.
#include "document/tableundo.h"
#include "ui/tablerepeatdlg.h"
#include "ui/tablesequencedlg.h"
#include "ui/tests/tablefillcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace filltest;

namespace {

// The sequences the oracle tests fill, each with Insert.
struct SequenceShape {
    const char* name;
    int base;
    const char* start;
    const char* stop;
    int step;
    int copies;
    int sets;
    bool reverse;
    bool leadingZero;
    const char* prefix;
    const char* suffix;
};

SequenceSettings SettingsOf(const SequenceShape& shape)
{
    SequenceSettings s;
    s.base = shape.base;
    s.start = shape.start;
    s.stop = shape.stop;
    s.step = shape.step;
    s.copies = shape.copies;
    s.sets = shape.sets;
    s.reverse = shape.reverse;
    s.leadingZero = shape.leadingZero;
    s.prefix = shape.prefix;
    s.suffix = shape.suffix;
    s.insert = true;
    return s;
}

const SequenceShape kSequenceShapes[] = {
    { "1..7", kSequenceDecimal, "1", "7", 1, 1, 1, false, false, "", "" },
    { "5..95 step 10, 3 copies, 2 sets, reverse", kSequenceDecimal, "5", "95", 10, 3, 2, true, false, "", "" },
    { "hex 0..12b, leading zero", kSequenceHex, "0", "12b", 1, 1, 1, false, true, "", "" },
    { "A..Z with prefix and suffix, 2 copies, 3 sets", kSequenceAlphabetic, "A", "Z", 1, 2, 3, false, false, "N-", "/x" },
};

// Shown rows to fill from: the top, the second row, the middle, both sides of a block boundary,
// the last row, the end and past it.
std::vector<std::pair<const char*, int>> Positions(int shown)
{
    return { { "top", 0 },         { "second row", 1 },        { "middle", shown / 2 }, { "row 255", 255 },
             { "row 256", 256 },   { "last row", shown - 1 },  { "the end", shown },    { "past the end", shown + 3 } };
}

class FillInsert : public ::testing::TestWithParam<Filter> {};

} // namespace

TEST_P(FillInsert, SequenceLandsWhereARowInsertedAndWrittenAtATimeLanded)
{
    TableSlot slot;
    MakeSlot(slot, kBaseRows, GetParam());
    const int shown = slot.GetRowCount();
    const int column = 2;                            // base D when the filter hides C
    const std::vector<std::string> columnBefore = ShownColumn(slot, column);
    const std::vector<int> mapBefore = MapEntries(slot.RowMap());
    for (const SequenceShape& shape : kSequenceShapes) {
        for (const auto& position : Positions(shown)) {
            const int row = position.second;
            const std::string what = std::string(shape.name) + " at " + position.first + ", " + FilterName(GetParam());
            const std::vector<std::string> texts = SequenceTexts(SettingsOf(shape));

            TableSlot filled = slot.Clone();
            SlotFillTarget target(filled);
            SequenceSettings settings = SettingsOf(shape);
            TableFillResult result;
            FillSequence(settings, target, column, row, result);

            TableSlot reference = slot.Clone();
            const TableFillResult expected = SequenceRowByRow(SettingsOf(shape), reference, column, row);

            ASSERT_EQ("", StatesDiffer(StateOf(filled), StateOf(reference))) << what;
            ASSERT_EQ("", ResultsDiffer(result, expected)) << what;
            // And by the rule itself: every value in a new row of its own, in order, the rows
            // below moved down, the new base rows just after the base row shown above.
            ASSERT_EQ(static_cast<int64_t>(texts.size()), result.cells) << what;
            ASSERT_EQ(row + static_cast<int>(texts.size()) - 1, result.lastRow) << what;
            ASSERT_EQ(Spliced(columnBefore, row, texts), ShownColumn(filled, column)) << what;
            if (GetParam() != Filter::kOff && row < shown)
                ASSERT_EQ("", EntriesDiffer(MapEntries(filled.RowMap()),
                                            MapAfterInsert(mapBefore, row, static_cast<int>(texts.size()))))
                    << what;
            ASSERT_EQ("", OutOfStep(filled)) << what;
        }
    }
    // The slot the fills were copied from is untouched.
    EXPECT_EQ(columnBefore, ShownColumn(slot, column));
}

TEST_P(FillInsert, RepeatLandsWhereARowInsertedAtATimeLanded)
{
    TableSlot slot;
    MakeSlot(slot, kBaseRows, GetParam());
    const int shown = slot.GetRowCount();
    const std::vector<int> mapBefore = MapEntries(slot.RowMap());
    struct Shape {
        int copies;
        int column;
        const char* text;
    } shapes[] = {
        { 1, 2, "once" },
        { 2, 0, "twice" },
        { 300, 2, "a text repeated over three hundred rows" },
    };
    for (const Shape& shape : shapes) {
        const std::vector<std::string> columnBefore = ShownColumn(slot, shape.column);
        // Grid rows, from 1: as the dialog's Row field counts them.
        for (const auto& position : Positions(shown)) {
            const int gridRow = position.second + 1;
            const std::string what = std::to_string(shape.copies) + " copies at " + position.first + ", " +
                                     FilterName(GetParam());
            RepeatSettings settings;
            settings.column = shape.column;
            settings.row = gridRow;
            settings.copies = shape.copies;
            settings.text = shape.text;
            settings.insert = true;

            TableSlot filled = slot.Clone();
            SlotFillTarget target(filled);
            TableFillResult result;
            FillRepeat(settings, target, result);

            TableSlot reference = slot.Clone();
            const TableFillResult expected = RepeatRowByRow(settings, reference);

            ASSERT_EQ("", StatesDiffer(StateOf(filled), StateOf(reference))) << what;
            ASSERT_EQ("", ResultsDiffer(result, expected)) << what;
            // The cell at the row takes the first copy; the others get rows of their own below it.
            std::vector<std::string> want = columnBefore;
            if (gridRow - 1 < static_cast<int>(want.size()))
                want.erase(want.begin() + (gridRow - 1));
            ASSERT_EQ(Spliced(want, gridRow - 1, std::vector<std::string>(static_cast<size_t>(shape.copies), shape.text)),
                      ShownColumn(filled, shape.column))
                << what;
            ASSERT_EQ(shape.copies, result.cells) << what;
            ASSERT_EQ(gridRow - 2 + shape.copies, result.lastRow) << what;
            if (GetParam() != Filter::kOff && gridRow < shown && shape.copies > 1)
                ASSERT_EQ("", EntriesDiffer(MapEntries(filled.RowMap()), MapAfterInsert(mapBefore, gridRow, shape.copies - 1)))
                    << what;
            ASSERT_EQ("", OutOfStep(filled)) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Filter, FillInsert,
                         ::testing::Values(Filter::kOff, Filter::kHidingRows, Filter::kHidingAColumn),
                         [](const ::testing::TestParamInfo<Filter>& info) {
                             return info.param == Filter::kOff ? "Off"
                                    : info.param == Filter::kHidingRows ? "HidingRows"
                                                                         : "HidingAColumn";
                         });

// ---- the copies rule in front of the slot

TEST(FillInsertCopiesRule, RefusedCellsLeaveTheirInsertedRowsEmpty)
{
    struct Case {
        Filter filter;
        const char* start;
        const char* stop;
        int copies;
        bool reverse;
        std::vector<bool> refused;           // per written cell, in order
    } cases[] = {
        // The template keeps its copies in 16 bits with a sign: all of these are too many.
        { Filter::kOff, "65534", "65538", 1, false, { true, true, true, true, true } },
        { Filter::kHidingRows, "65534", "65538", 1, false, { true, true, true, true, true } },
        { Filter::kOff, "32765", "32769", 1, false, { false, false, false, true, true } },
        { Filter::kHidingRows, "32765", "32769", 1, false, { false, false, false, true, true } },
        { Filter::kHidingRows, "-32770", "-32766", 2, true,
          { false, false, false, false, false, false, true, true, true, true } },
    };
    for (const Case& c : cases) {
        TableSlot slot;
        MakeSlot(slot, kBaseRows, c.filter);
        const int row = slot.GetRowCount() / 2;
        const std::string what = std::string(c.start) + ".." + c.stop + ", " + FilterName(c.filter);
        SequenceSettings settings;
        settings.start = c.start;
        settings.stop = c.stop;
        settings.copies = c.copies;
        settings.reverse = c.reverse;
        settings.insert = true;
        const std::vector<std::string> texts = SequenceTexts(settings);
        ASSERT_EQ(c.refused.size(), texts.size()) << what;
        const std::vector<std::string> columnBefore = ShownColumn(slot, 0);

        TableSlot filled = slot.Clone();
        SlotFillTarget slotTarget(filled);
        CopiesColumnCheck check(-1, filled);
        ASSERT_EQ(0, check.GetShownColumn());
        CopiesCheckedFillTarget target(slotTarget, check);
        SequenceSettings s = settings;
        TableFillResult result;
        FillSequence(s, target, 0, row, result);

        TableSlot reference = slot.Clone();
        CopiesColumnCheck referenceCheck(-1, reference);
        const TableFillResult expected = SequenceRowByRow(settings, reference, 0, row, &referenceCheck);

        ASSERT_EQ("", StatesDiffer(StateOf(filled), StateOf(reference))) << what;
        ASSERT_EQ("", ResultsDiffer(result, expected)) << what;
        ASSERT_EQ("", OutOfStep(filled)) << what;

        // Every cell has its row; a refused one is a row with nothing in it.
        std::vector<std::string> written;
        int refused = 0;
        int firstRefused = -1;
        for (size_t k = 0; k < texts.size(); ++k) {
            written.push_back(c.refused[k] ? "" : texts[k]);
            if (c.refused[k]) {
                if (refused++ == 0)
                    firstRefused = row + static_cast<int>(k);
                ASSERT_EQ(0, filled.Shown()->GetCellCount(row + static_cast<int>(k))) << what << " cell " << k;
            }
        }
        EXPECT_EQ(Spliced(columnBefore, row, written), ShownColumn(filled, 0)) << what;
        EXPECT_EQ(static_cast<int64_t>(texts.size()) - refused, result.cells) << what;
        EXPECT_EQ(refused, check.GetRefusedCount()) << what;
        EXPECT_EQ(referenceCheck.GetRefusedCount(), check.GetRefusedCount()) << what;
        const std::string firstText = texts[static_cast<size_t>(firstRefused - row)];
        const std::string detail =
            refused == 1 ? "One filled cell was refused and keeps its text: A" + std::to_string(firstRefused + 1) +
                               " (\"" + firstText + "\")."
                         : std::to_string(refused) + " filled cells were refused and keep their text; the first is A" +
                               std::to_string(firstRefused + 1) + " (\"" + firstText + "\").";
        EXPECT_EQ("Column A holds the number of copies of each label: enter a number from 1 to 32767.\n\n" + detail,
                  std::string(check.GetReport("filled")))
            << what;
        EXPECT_EQ(std::string(referenceCheck.GetReport("filled")), std::string(check.GetReport("filled"))) << what;
    }
}

// ---- what the fills ask of their target

TEST(FillInsertCalls, OneInsertOfAllTheRowsBeforeAnyCell)
{
    struct Case {
        const char* start;
        const char* stop;
        int copies;
        int sets;
        bool reverse;
        bool insert;
        int row;
        int rows;                            // values x copies x sets
    } cases[] = {
        { "1", "3", 1, 1, false, true, 0, 3 },
        { "1", "3", 2, 3, false, true, 5, 18 },
        { "1", "300", 1, 1, true, true, 255, 300 },
        { "4", "4", 1, 1, false, true, 9, 1 },
        { "1", "3", 2, 3, false, false, 5, 18 },
        { "5", "1", 1, 1, false, true, 2, 0 },   // nothing to count: no rows either
    };
    for (const Case& c : cases) {
        SequenceSettings s;
        s.start = c.start;
        s.stop = c.stop;
        s.copies = c.copies;
        s.sets = c.sets;
        s.reverse = c.reverse;
        s.insert = c.insert;
        const std::vector<std::string> texts = SequenceTexts(s);
        LoggingTarget target;
        TableFillResult result;
        FillSequence(s, target, 4, c.row, result);
        std::vector<std::string> want;
        if (c.insert && c.rows > 0)
            want.push_back("insert " + std::to_string(c.row) + " " + std::to_string(c.rows));
        for (int k = 0; k < c.rows; ++k)
            want.push_back("set " + std::to_string(c.row + k) + " 4 " + texts[static_cast<size_t>(k)]);
        EXPECT_EQ(want, target.calls) << c.start << ".." << c.stop << " insert " << c.insert;
        EXPECT_EQ(c.rows, result.cells);
    }

    struct RepeatCase {
        int row;                             // from 1
        int copies;
        bool insert;
        std::vector<std::string> calls;
    } repeats[] = {
        { 5, 1, true, { "set 4 3 T" } },
        { 5, 2, true, { "insert 5 1", "set 4 3 T", "set 5 3 T" } },
        { 1, 4, true, { "insert 1 3", "set 0 3 T", "set 1 3 T", "set 2 3 T", "set 3 3 T" } },
        { 1, 3, false, { "set 0 3 T", "set 1 3 T", "set 2 3 T" } },
    };
    for (const RepeatCase& c : repeats) {
        RepeatSettings s;
        s.column = 3;
        s.row = c.row;
        s.copies = c.copies;
        s.text = "T";
        s.insert = c.insert;
        LoggingTarget target;
        TableFillResult result;
        FillRepeat(s, target, result);
        EXPECT_EQ(c.calls, target.calls) << c.copies << " copies at " << c.row;
    }
}

TEST(FillInsertCalls, ARunPastTheLastRowATableCanNumberAsksForNothing)
{
    struct Case {
        const char* stop;
        int copies;
        int sets;
        bool insert;
        int row;
    } cases[] = {
        { "2000000000", 2, 1, true, 0 },
        { "2000000000", 2, 1, false, 0 },
        { "1500000000", 1, 2, true, 0 },
        { "2147483647", 1, 1, true, 1 },          // the last value would land on row 2^31
        { "2147483600", 1, 1, false, 100 },
    };
    for (const Case& c : cases) {
        SequenceSettings s;
        s.start = "1";
        s.stop = c.stop;
        s.copies = c.copies;
        s.sets = c.sets;
        s.insert = c.insert;
        LoggingTarget target;
        TableFillResult result;
        EXPECT_THROW(FillSequence(s, target, 0, c.row, result), std::bad_alloc) << c.stop;
        EXPECT_EQ(std::vector<std::string>(), target.calls) << c.stop;
        EXPECT_EQ(0, result.cells);
        EXPECT_EQ(-1, result.lastRow);
    }
}

// ---- the commands in a project: one undo copy, one Undo

TEST(FillInsertCommands, EachCommandTakesOneUndoCopyAndOneUndoRestoresEverything)
{
    for (Filter filter : { Filter::kHidingRows, Filter::kHidingAColumn }) {
        MessageBoxRecorder boxes;
        auto doc = NewDoc(kBaseRows, filter);
        TableSlot& slot = doc->GetTableSlot(0);
        ASSERT_TRUE(slot.IsFilterOn());
        ASSERT_TRUE(doc->EditTableCell("typed first", 3, 0));
        CTableUndo& undo = doc->GetTableUndo(0);
        const int copies = undo.GetCopyCount();
        ASSERT_EQ(1, copies);

        // Sequence into the column the header calls D (shown column 2 while C is hidden), from
        // shown row 200 on, across the block boundaries.
        const SlotState beforeSequence = StateOf(slot);
        const int shownD = ShownColumnOfLetter(slot, 3);
        const SequenceFields fields{ "10", "200", "D201", 2, 3, 2, true, true };
        TableSlot reference = slot.Clone();
        const TableFillResult expected = SequenceRowByRow(SettingsOf(fields), reference, shownD, 200);
        ScopedDialogDriver driver({ SequenceDialog(fields) });
        const TableFillResult result = TableSequenceCommand(*doc, 0, 1, 1, nullptr);
        ASSERT_EQ(1u, driver.Seen().size());
        EXPECT_EQ("", ResultsDiffer(result, expected)) << FilterName(filter);
        EXPECT_EQ(576, result.cells);
        EXPECT_EQ("", StatesDiffer(StateOf(slot), StateOf(reference))) << FilterName(filter);
        EXPECT_EQ("", OutOfStep(slot));
        EXPECT_EQ(copies + 1, undo.GetCopyCount());
        EXPECT_TRUE(doc->IsModified());

        // Repeat on the filled table, copies with Insert from shown row 5.
        const SlotState beforeRepeat = StateOf(slot);
        RepeatSettings repeat;
        repeat.column = ShownColumnOfLetter(slot, 0);
        repeat.row = 5;
        repeat.copies = 260;
        repeat.text = "R";
        repeat.insert = true;
        TableSlot repeated = slot.Clone();
        const TableFillResult expectedRepeat = RepeatRowByRow(repeat, repeated);
        ScopedDialogDriver repeatDriver({ RepeatDialog(0, 5, 260, "R") });
        const TableFillResult repeatResult = TableRepeatCommand(*doc, 0, 1, 1, nullptr);
        EXPECT_EQ("", ResultsDiffer(repeatResult, expectedRepeat)) << FilterName(filter);
        EXPECT_EQ("", StatesDiffer(StateOf(slot), StateOf(repeated))) << FilterName(filter);
        EXPECT_EQ(copies + 2, undo.GetCopyCount());

        // One Undo per command, each back to exactly what the command found.
        ASSERT_TRUE(undo.UndoTableEdit(slot));
        EXPECT_EQ("", StatesDiffer(StateOf(slot), beforeRepeat)) << FilterName(filter);
        ASSERT_TRUE(undo.UndoTableEdit(slot));
        EXPECT_EQ("", StatesDiffer(StateOf(slot), beforeSequence)) << FilterName(filter);
        EXPECT_EQ(copies, undo.GetCopyCount());
        EXPECT_EQ("", OutOfStep(slot));
        // What the slot keeps after Undo still takes edits through the filter.
        EXPECT_TRUE(slot.SetCellText("after undo", 7, 0));
        EXPECT_EQ("", OutOfStep(slot));
        EXPECT_EQ(0u, boxes.Count());
    }
}

