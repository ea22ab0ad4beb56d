// The counting values of the Sequence command and the fill loops of Sequence and Repeat, without
// any window: parsing and formatting by base, the 32-bit edges, and what lands in which row.
#include "ui/tablefill.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {
// A column of texts; InsertRows moves the rows below down like the table does.
class RecordingTarget : public TableFillTarget {
public:
    // Each vector index is a table row. SetCell grows the vector, so a write past the end leaves
    // empty texts in the gap.
    std::vector<std::string> rows;
    // Holds the column of the last SetCell call, and stays -1 until one happens. The Repeat test
    // checks it against the dialog's column.
    int column = -1;
    int inserts = 0;               // rows inserted
    // Counts calls, not rows, so a test can tell one InsertRows of four rows from four single-row
    // inserts.
    int insertCalls = 0;
    // With -1 no write ever throws. With N > 0, N writes go through and the next one throws. For
    // example, 3 lets rows 0, 1 and 2 in and throws on the fourth write.
    long long failAfter = -1;      // throw std::bad_alloc on this write

    bool InsertRows(int row, int count) override
    {
        ++insertCalls;
        inserts += count;
        // An insert past the stored texts is counted but adds nothing. Such rows only appear once
        // SetCell writes them.
        if (row <= static_cast<int>(rows.size()))
            rows.insert(rows.begin() + row, static_cast<size_t>(count), std::string());
        return true;
    }
    bool SetCell(const char* text, int row, int col) override
    {
        // The throw comes before column or rows change, so the failing write leaves no trace.
        if (failAfter == 0)
            throw std::bad_alloc();
        if (failAfter > 0)
            --failAfter;
        column = col;
        if (row >= static_cast<int>(rows.size()))
            rows.resize(static_cast<size_t>(row) + 1);
        rows[static_cast<size_t>(row)] = text;
        return true;
    }
};

// Rows before the first non-empty text leave nothing, because `all` is still empty then. Later
// empty rows show as doubled spaces.
std::string Join(const std::vector<std::string>& rows)
{
    std::string all;
    for (const std::string& r : rows)
        all += (all.empty() ? "" : " ") + r;
    return all;
}

SequenceSettings Seq(int base, const char* start, const char* stop, int step = 1)
{
    SequenceSettings s;
    s.base = base;
    s.start = start;
    s.stop = stop;
    s.step = step;
    return s;
}

// Writes into column 2 starting at row 0 of an empty target, so the result lists only what the
// fill wrote, top down.
std::string Fill(SequenceSettings s, TableFillResult* out = nullptr)
{
    RecordingTarget target;
    TableFillResult result;
    FillSequence(s, target, 2, 0, result);
    if (out != nullptr)
        *out = result;
    return Join(target.rows);
}
} // namespace

// Invalid or out-of-32-bit text gives 0. Decimal reads the leading number and skips leading spaces
// ("  -7x" gives -7). A lower-case hex or alphabetic letter clears the upper flag, while digits
// alone leave it as it was.
TEST(SequenceValues, ParseByBase)
{
    struct Case {
        const char* text;
        int base;
        long long value;
        bool upperAfter;            // starting from true
    } cases[] = {
        { "10", kSequenceDecimal, 10, true },
        { "  -7x", kSequenceDecimal, -7, true },
        { "abc", kSequenceDecimal, 0, true },
        { "2147483647", kSequenceDecimal, 2147483647, true },
        { "-2147483648", kSequenceDecimal, -2147483648LL, true },
        { "2147483648", kSequenceDecimal, 0, true },            // beyond 32 bits: not a value
        { "99999999999", kSequenceDecimal, 0, true },
        { "17", kSequenceOctal, 15, true },
        { "9", kSequenceOctal, 0, true },
        { "a", kSequenceHex, 10, false },
        { "0F", kSequenceHex, 15, true },
        { "0x1f", kSequenceHex, 31, false },
        { "100000000", kSequenceHex, 0, true },
        { "A", kSequenceAlphabetic, 0, true },
        { "BA", kSequenceAlphabetic, 26, true },
        { "ba", kSequenceAlphabetic, 26, false },
        { "A1", kSequenceAlphabetic, 0, true },
        { "ZZZZZZZZ", kSequenceAlphabetic, 0, true },            // beyond 32 bits
    };
    for (const Case& c : cases) {
        bool upper = true;
        EXPECT_EQ(ParseSequenceValue(c.text, c.base, upper), c.value) << c.text;
        EXPECT_EQ(upper, c.upperAfter) << c.text;
    }
    // Starting from false, the upper-case "0A" sets the flag, so parsing sets it as well as clears
    // it.
    bool upper = false;
    ParseSequenceValue("0A", kSequenceHex, upper);
    EXPECT_TRUE(upper);
}

TEST(SequenceValues, FillsOfThePartsEdgeCases)
{
    // Step 3 from 1 to 10 gives 1, 4, 7, 10. With leadingZero these come out two digits wide.
    SequenceSettings s = Seq(kSequenceDecimal, "1", "10", 3);
    s.leadingZero = true;
    EXPECT_EQ(Fill(s), "01 04 07 10");
    EXPECT_EQ(Fill(Seq(kSequenceHex, "a", "f")), "a b c d e f");
    s = Seq(kSequenceHex, "0A", "0F");
    s.leadingZero = true;
    EXPECT_EQ(Fill(s), "0A 0B 0C 0D 0E 0F");
    // Alphabetic counts with A as zero, so "A".."AC" is 0..28. Here the values are written two
    // letters wide, so 0 reads "AA".
    EXPECT_EQ(Fill(Seq(kSequenceAlphabetic, "A", "AC")), "AA AB AC");
    EXPECT_EQ(Fill(Seq(kSequenceAlphabetic, "x", "bb")), "ax ay az ba bb");
    // Octal "6".."11" is 6..9 in decimal, and the values are written back in octal.
    EXPECT_EQ(Fill(Seq(kSequenceOctal, "6", "11")), "6 7 10 11");
    s = Seq(kSequenceDecimal, "1", "3");
    s.reverse = true;
    EXPECT_EQ(Fill(s), "3 2 1");
    s = Seq(kSequenceDecimal, "1", "2");
    // Copies repeat each value in place, and sets repeat the whole run.
    s.sets = 2;
    s.copies = 2;
    EXPECT_EQ(Fill(s), "1 1 2 2 1 1 2 2");
    s = Seq(kSequenceDecimal, "5", "1");
    // A start above the stop does not count down. It writes nothing.
    EXPECT_EQ(Fill(s), "");                                     // nothing to count
}

TEST(SequenceValues, FormatPadsCutsAndAddsPrefixAndSuffix)
{
    SequenceSettings s = Seq(kSequenceDecimal, "000000000000000000000000000001", "2");
    s.leadingZero = true;
    // A 30-digit start text still pads only to 20 characters.
    EXPECT_EQ(std::string(FormatSequenceValue(1, s)), std::string(19, '0') + "1");
    s.leadingZero = false;
    EXPECT_EQ(std::string(FormatSequenceValue(1, s)), "1");
    s.prefix = CString('p', 200);
    s.suffix = CString('s', 200);
    const CString text = FormatSequenceValue(42, s);
    EXPECT_EQ(text.GetLength(), 255);
    // The whole text is capped at 255 characters. 200 + 2 leaves room for 53 suffix characters.
    EXPECT_EQ(std::string(text), std::string(200, 'p') + "42" + std::string(53, 's'));
    SequenceSettings a = Seq(kSequenceAlphabetic, "A", "A");
    // 26 is 1·26 + 0, which reads "BA".
    EXPECT_EQ(std::string(FormatSequenceValue(26, a)), "BA");
    a.upper = false;
    EXPECT_EQ(std::string(FormatSequenceValue(0, a)), "a");
    SequenceSettings o = Seq(kSequenceOctal, "0", "0");
    // -1 is written as its 32-bit unsigned form, all ones, which takes 11 octal digits.
    EXPECT_EQ(std::string(FormatSequenceValue(-1, o)), "37777777777");
}

TEST(SequenceValues, RunsAtTheEndsOfThe32BitRangeEnd)
{
    TableFillResult result;
    // The next value, 2147483651, would pass the 32-bit top. The run stops after one cell instead
    // of wrapping.
    EXPECT_EQ(Fill(Seq(kSequenceDecimal, "2147483646", "2147483647", 5), &result), "2147483646");
    EXPECT_EQ(result.cells, 1);
    SequenceSettings s = Seq(kSequenceDecimal, "-2147483648", "-2147483647", 5);
    s.reverse = true;
    EXPECT_EQ(Fill(s, &result), "-2147483647");
    EXPECT_EQ(result.cells, 1);
    s = Seq(kSequenceDecimal, "2147483640", "2147483647", 2000000000);
    EXPECT_EQ(Fill(s), "2147483640");
}

TEST(SequenceFill, InsertGivesEveryWrittenCellANewRow)
{
    RecordingTarget target;
    target.rows = { "r0", "r1", "r2" };
    SequenceSettings s = Seq(kSequenceDecimal, "1", "2");
    s.copies = 2;
    s.insert = true;
    TableFillResult result;
    // Column 1, row 1. Two values times two copies come in as one insert of four rows, so r1 and
    // r2 move down. lastRow is 1 + 4 - 1 = 4.
    FillSequence(s, target, 0, 1, result);
    EXPECT_EQ(Join(target.rows), "r0 1 1 2 2 r1 r2");
    EXPECT_EQ(target.inserts, 4);
    EXPECT_EQ(target.insertCalls, 1);
    EXPECT_EQ(result.lastRow, 4);
}

TEST(SequenceFill, RunningOutOfMemoryStopsWithWhatWasWritten)
{
    RecordingTarget target;
    target.failAfter = 3;
    SequenceSettings s = Seq(kSequenceDecimal, "1", "1000000");
    TableFillResult result;
    // The result must already count the three writes that went in before the fourth throws, so it
    // has to be updated per write, not at the end.
    EXPECT_THROW(FillSequence(s, target, 0, 0, result), std::bad_alloc);
    EXPECT_EQ(result.cells, 3);
    EXPECT_EQ(result.lastRow, 2);
}

TEST(RepeatFill, CopiesWithInsertKeepTheRowsBelow)
{
    RecordingTarget target;
    for (int i = 1; i <= 8; ++i)
        target.rows.push_back("row" + std::to_string(i));
    RepeatSettings r;
    r.column = 25;
    // The row counts from 1, so row 5 is index 4. Three copies overwrite it and add two new rows
    // below, which gives lastRow 6.
    r.row = 5;
    r.copies = 3;
    r.text = "T";
    r.insert = true;
    TableFillResult result;
    FillRepeat(r, target, result);
    EXPECT_EQ(Join(target.rows), "row1 row2 row3 row4 T T T row6 row7 row8");
    EXPECT_EQ(target.column, 25);
    EXPECT_EQ(result.lastRow, 6);
}

TEST(CellNames, LetterAndRowFromOne)
{
    int column = -1, row = -1;
    // The letter gives the column from 0, ignoring case. The number is kept as given, from 1.
    EXPECT_TRUE(ParseCellName("c12", column, row));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 12);
    EXPECT_TRUE(ParseCellName("Z1", column, row));
    EXPECT_EQ(column, 25);
    // Row 0, a missing row number, a digit first or empty text are all refused.
    EXPECT_FALSE(ParseCellName("A0", column, row));
    EXPECT_FALSE(ParseCellName("1A", column, row));
    EXPECT_FALSE(ParseCellName("A", column, row));
    EXPECT_FALSE(ParseCellName("", column, row));
}
