// The copies rule of the table's writers: which column it guards (the one the print engine reads,
// through the filter), what a base-table writer gets back, the counts and the one report; and a
// text import into a filtered table that says what it could not place.
#include "document/copiescolumn.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "document/textimport.h"
#include "document/tests/biffbuilder.h"
#include "document/tests/tablehelpers.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Columns A..E of rows 0..rows-1: "a0", "b0", ...
void Fill(TableSlot& slot, int rows)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 5; ++c)
            slot.Table()->SetCellText(r, c, (std::string(1, char('a' + c)) + std::to_string(r)).c_str());
}

// The filter on, showing only the given base columns.
void ShowOnly(TableSlot& slot, std::initializer_list<int> columns)
{
    slot.CreateFilter();
    for (int c = 0; c < CDataTableFilter::kItemCount; ++c) {
        bool wanted = false;
        for (int k : columns)
            wanted = wanted || k == c;
        if (slot.GetFilterFlag(c, kFilterShow) != wanted)
            slot.ToggleFilterFlag(kFilterShow, c);
    }
    slot.ToggleFilter();
    ASSERT_TRUE(slot.IsFilterOn());
}

} // namespace

TEST(CopiesColumn, TheGuardedColumnIsTheOneThatPrints)
{
    TableSlot slot;
    Fill(slot, 3);
    // Fixed copies guard nothing.
    for (int copies : { 0, 1, 5, -27, 300 }) {
        CopiesColumnCheck fixed(copies, slot);
        EXPECT_EQ(-1, fixed.GetShownColumn()) << copies;
        EXPECT_TRUE(fixed.Admits(0, 0, "99999")) << copies;
        EXPECT_EQ(0, fixed.GetRefusedCount());
    }

    CopiesColumnCheck plain(-3, slot);
    EXPECT_EQ(2, plain.GetShownColumn());
    EXPECT_EQ(2, plain.GetBaseColumn());
    EXPECT_EQ('C', plain.GetLetter());
    EXPECT_TRUE(plain.Admits(0, 2, "32767"));
    EXPECT_TRUE(plain.Admits(0, 2, "C"));
    EXPECT_TRUE(plain.Admits(0, 1, "40000"));
    EXPECT_FALSE(plain.Admits(4, 2, "40000"));
    EXPECT_FALSE(plain.Admits(0, 2, "-40000"));
    EXPECT_EQ(2, plain.GetRefusedCount());

    // B hidden: the third column as shown is D, and it is D that prints.
    ShowOnly(slot, { 0, 2, 3, 4 });
    CopiesColumnCheck filtered(-3, slot);
    EXPECT_EQ(2, filtered.GetShownColumn());
    EXPECT_EQ(3, filtered.GetBaseColumn());
    EXPECT_EQ('D', filtered.GetLetter());
    EXPECT_TRUE(filtered.Admits(0, 1, "40000")) << "C is not printed from";
    EXPECT_FALSE(filtered.Admits(1, 2, "40000"));
    EXPECT_TRUE(filtered.AdmitsBase(0, 2, "40000"));
    EXPECT_FALSE(filtered.AdmitsBase(0, 3, "40000"));
    EXPECT_NE(-1, filtered.GetRule().Find("Column D"));

    // A column past the ones the filter shows prints nothing: nothing to guard.
    CopiesColumnCheck beyond(-9, slot);
    EXPECT_EQ(-1, beyond.GetBaseColumn());
    EXPECT_TRUE(beyond.Admits(0, 8, "99999"));
}

TEST(CopiesColumn, OneReportNamesTheCountAndTheFirst)
{
    TableSlot slot;
    CopiesColumnCheck check(-2, slot);
    EXPECT_TRUE(check.GetReport("filled").IsEmpty());
    MessageBoxRecorder boxes;
    check.ShowReport(nullptr, "filled");
    EXPECT_EQ(0u, boxes.Count());

    EXPECT_FALSE(check.Admits(6, 1, "70000"));
    EXPECT_EQ("Column B holds the number of copies of each label: enter a number from 1 to 32767.\n\n"
              "One filled cell was refused and keeps its text: B7 (\"70000\").",
              std::string(check.GetReport("filled")));
    EXPECT_FALSE(check.Admits(9, 1, "40000"));
    EXPECT_EQ("Column B holds the number of copies of each label: enter a number from 1 to 32767.\n\n"
              "2 filled cells were refused and keep their text; the first is B7 (\"70000\").",
              std::string(check.GetReport("filled")));
    check.ShowReport(nullptr, "filled");
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(MB_ICONEXCLAMATION, boxes.Last().Icon());
}

TEST(CopiesColumn, BaseWritersGetTheirRefusedCellsBack)
{
    TableSlot slot;
    Fill(slot, 3);
    CopiesColumnCheck check(-2, slot);
    check.RememberBase(slot);
    // A writer that overwrites in place and appends rows, past the slot.
    CDataTableBase& table = *slot.Table();
    table.SetCellText(0, 1, "12");
    table.SetCellText(1, 1, "50000");
    table.SetCellText(2, 2, "60000");          // not the copies column
    table.SetCellText(3, 0, "new");
    table.SetCellText(3, 1, "70000");
    table.SetCellText(4, 1, "8");
    check.RestoreRefusedBase(slot);
    EXPECT_EQ((std::vector<std::string>{ "12", "b1", "b2", "", "8" }), Column(table, 1));
    EXPECT_EQ("60000", std::string(table.GetCellText(2, 2)));
    EXPECT_EQ("new", std::string(table.GetCellText(3, 0)));
    EXPECT_EQ(2, check.GetRefusedCount());
    EXPECT_NE(-1, check.GetReport("imported").Find("2 imported cells")) << check.GetReport("imported").GetString();
    EXPECT_NE(-1, check.GetReport("imported").Find("B2 (\"50000\")"));

    // A number that was already there before the writer ran is not the writer's: it stays.
    TableSlot old;
    old.Table()->SetCellText(0, 1, "99999");
    CopiesColumnCheck untouched(-2, old);
    untouched.RememberBase(old);
    old.Table()->SetCellText(1, 1, "3");
    untouched.RestoreRefusedBase(old);
    EXPECT_EQ("99999", std::string(old.Table()->GetCellText(0, 1)));
    EXPECT_EQ(0, untouched.GetRefusedCount());
}

TEST(CopiesColumn, ATextImportThroughTheFilterSaysWhatItCouldNotPlace)
{
    TempDir dir;
    const CString path = dir.Path("wide.txt");
    const std::string text = "f1;f2;f3;f4;f5\r\ng1;40000\r\nh1;7;h3\r\n";
    ASSERT_TRUE(WriteFileBytes(path, Bytes(text.begin(), text.end())));
    TableSlot slot;
    Fill(slot, 1);
    ShowOnly(slot, { 0, 1 });                  // a two-column view: A and B
    CopiesColumnCheck copies(-2, slot);
    TextImportReport report;
    report.copies = &copies;
    ASSERT_TRUE(ImportDelimitedText(slot, path, ';', false, &report));
    // The fields the view has columns for went in, through the filter, into the base table.
    EXPECT_EQ((Rows{ { "a0", "b0", "c0", "d0", "e0" }, { "f1", "f2" }, { "g1" }, { "h1", "7" } }),
              Dump(*slot.Table()));
    EXPECT_EQ(4, report.notImported);
    EXPECT_EQ(1, report.firstLine);
    EXPECT_EQ(3, report.firstField);
    EXPECT_EQ("f3", std::string(report.firstText));
    EXPECT_EQ("4 fields were not imported because the filter shows 2 columns; the first is field 3 of line 1 "
              "(\"f3\").",
              std::string(report.GetMessage()));
    EXPECT_EQ(1, copies.GetRefusedCount());
    EXPECT_NE(-1, copies.GetReport("imported").Find("B3 (\"40000\")"));

    // One field alone is named alone; an import that placed everything says nothing.
    TextImportReport one;
    const CString single = dir.Path("one.txt");
    const std::string line = "x;y;z\r\n";
    ASSERT_TRUE(WriteFileBytes(single, Bytes(line.begin(), line.end())));
    ASSERT_TRUE(ImportDelimitedText(slot, single, ';', false, &one));
    EXPECT_EQ("One field was not imported because the filter shows 2 columns: field 3 of line 1 (\"z\").",
              std::string(one.GetMessage()));
    TextImportReport none;
    const int widths[26] = { 1, 1 };
    const CString fitting = dir.Path("fits.txt");
    const std::string two = "pq\r\n";
    ASSERT_TRUE(WriteFileBytes(fitting, Bytes(two.begin(), two.end())));
    ASSERT_TRUE(ImportFixedWidthText(slot, fitting, widths, false, &none));
    EXPECT_EQ(0, none.notImported);
    EXPECT_TRUE(none.GetMessage().IsEmpty());
    EXPECT_EQ("q", std::string(slot.GetCellText(slot.GetRowCount() - 1, 1)));
}
