/*
 * Tests the spreadsheet importer, from single number formatting and RK decoding up to whole
 * imports of workbooks built byte by byte in memory. Each workbook is assembled with the builder
 * helpers, written into a TempDir and read back into a CDataTableBase, either through
 * CExcelFileManager via Import or through ImportExcelFile with a sheet chooser. Results are
 * checked with Dump and SameTable against a copy taken before, because a failed, cancelled or
 * damaged import must leave the table exactly as it was. The dialog tests drive the real sheet
 * dialog from a thread timer through file-level globals, and AllocationProbe refuses memory
 * requests to test imports that run out of memory.
 */
#include "document/datatable.h"
#include "document/excel80book.h"
#include "document/excelfile.h"
#include "document/excelimport.h"
#include "document/tests/biffbuilder.h"
#include "document/tests/tablehelpers.h"
#include "testsupport/allocationprobe.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/tempdir.h"

#include "testsupport/localeguard.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <new>

namespace {

// What one import returned, plus what its sheet chooser saw: how often it was called and every
// name it was offered, gathered over all calls.
struct ImportRun {
    ExcelImportResult result;
    int asked = 0;
    std::vector<std::string> offered;
    CString sheetName;
    CString typeName;
};

// A negative choose makes the chooser return -1, which the tests read back as kCancelled.
// Otherwise it stores choose as the index and returns 1. A workbook with one visible sheet never
// reaches the chooser, so asked stays 0 there.
ImportRun Import(const char* path, CDataTableBase& table, int choose = 0)
{
    ImportRun run;
    CExcelFileManager manager;
    // The lambda captures run and choose by reference, which is valid only because the manager is
    // used and destroyed inside this call.
    manager.SetSheetChooser([&](const CExcelFile& reader, int& index) {
        ++run.asked;
        // Names are appended on each call, so a chooser asked twice would list every sheet twice
        // and break the tests that compare offered.
        for (int i = 0; i < reader.GetSheetCount(); ++i)
            run.offered.push_back(reader.GetSheetName(i).GetString());
        if (choose < 0)
            return -1;
        index = choose;
        return 1;
    });
    // The manager writes straight into the caller's table; the sheet and type names are read from
    // it after Open returns.
    run.result = manager.Open(path, table);
    run.sheetName = manager.GetSheetName();
    run.typeName = manager.GetTypeName();
    return run;
}

// Rows 0 to 6 of one sheet, mixing shared-string labels, numbers with different XF indices, RK
// values, formulas and plain labels. Column 4 of row 0 names shared string 99, which the file does
// not have, and is expected to come out empty. Column 4 of row 1 uses XF 500, which the file never
// defines, and is expected in general form as "0.5".
Bytes FullSheet()
{
    Bytes formula;
    // The first formula, at row 4 column 0, takes the text it shows from the 0x0207 record that
    // follows it. The test expects "f" then 0xF6 then "o" there.
    AddRecord(formula, 0x0006, BodyBuilder().U16(4).U16(0).U16(0).U8(0).U8(0).U8(0).U8(0).U8(0)
                                   .U8(0).U16(0xFFFF).U16(0).U32(0).U16(0).bytes);
    AddRecord(formula, 0x0207, BodyBuilder().U16(3).U8(1).Wide(L"f\u00f6o").bytes);
    // A second formula at row 4 column 1 with the result 2.5, expected as "2.5".
    AddRecord(formula, 0x0006, BodyBuilder().U16(4).U16(1).U16(0).F64(2.5).U16(0).U32(0).U16(0).bytes);
    Bytes label;
    // A label record at row 5 column 0, expected to read "label".
    AddRecord(label, 0x0204, Concat(BodyBuilder().U16(5).U16(0).U16(0).bytes, Biff8Text("label")));
    // Longer than any record Excel writes: read to the limit, the rest skipped.
    AddRecord(label, 0x0204, Concat(BodyBuilder().U16(5).U16(1).U16(0).bytes,
                                    Biff8Text(std::string(8300, 'L'))));
    // Writes row 6, columns 2 and 3. The test expects "7" and "7.000" there.
    Bytes mulrk;
    AddRecord(mulrk, 0x00BD, BodyBuilder().U16(6).U16(2).U16(0).U32((7u << 2) | 2).U16(2)
                                 .U32((7u << 2) | 2).U16(3).bytes);
    // By the RK tests below, 14 is (3 << 2) | 2 and decodes to 3, 15 decodes to 0.03, (-5 << 2) |
    // 2 decodes to -5, and (1234 << 2) | 3 decodes to 12.34. Under XF 1 that last value reads
    // "12.34". XF 1 also turns 3.14159 into "3.14", while XF 0 leaves it as "3.14159".
    return Cells({LabelSst(0, 0, 0), LabelSst(0, 1, 1), LabelSst(0, 2, 2), LabelSst(0, 3, 3),
                  LabelSst(0, 4, 99),
                  Number(1, 0, 1, 3.14159), Number(1, 1, 0, 3.14159), Number(1, 2, 0, 4006381333931.0),
                  Number(1, 3, 0, 1.5e20), Number(1, 4, 500, 0.5),
                  Rk(2, 0, 0, 14), Rk(2, 1, 0, 15), Rk(2, 2, 0, static_cast<uint32_t>((-5 << 2) | 2)),
                  Rk(2, 3, 2, (7u << 2) | 2), Rk(2, 4, 1, (1234u << 2) | 3),
                  formula, label, mulrk});
}

} // namespace

// The kind changes only the general form. A kNumber keeps eight significant digits, so pi reads
// "3.1415927", while a kRk keeps fifteen. A format such as "0.00" fixes the number of decimals,
// and -0.0 comes out as "0".
TEST(ExcelNumbers, FormatsAsTheCellsFormatSays)
{
    EXPECT_STREQ("3.14", FormatExcelNumber(3.14159, "0.00", ExcelNumberKind::kNumber));
    EXPECT_STREQ("2.500", FormatExcelNumber(2.5, "0.000", ExcelNumberKind::kRk));
    EXPECT_STREQ("3.14159", FormatExcelNumber(3.14159, "", ExcelNumberKind::kNumber));
    EXPECT_STREQ("3.1415927", FormatExcelNumber(3.14159265358979, "", ExcelNumberKind::kNumber));
    EXPECT_STREQ("3.14159265358979", FormatExcelNumber(3.14159265358979, "", ExcelNumberKind::kRk));
    EXPECT_STREQ("4006381333931", FormatExcelNumber(4006381333931.0, "", ExcelNumberKind::kNumber));
    EXPECT_STREQ("-123456789", FormatExcelNumber(-123456789.0, "General", ExcelNumberKind::kNumber));
    EXPECT_STREQ("0", FormatExcelNumber(-0.0, "", ExcelNumberKind::kRk));
    EXPECT_STREQ("1.5e+020", FormatExcelNumber(1.5e20, "", ExcelNumberKind::kNumber));
    EXPECT_STREQ("1e+015", FormatExcelNumber(1e15, "", ExcelNumberKind::kRk));
    // "0." alone is general; very many decimals are capped.
    EXPECT_STREQ("7", FormatExcelNumber(7, "0.", ExcelNumberKind::kNumber));
    // The format asks for 31 decimals but gets 15, the same cap as the fifteen digits of the
    // general form.
    EXPECT_STREQ("0.100000000000000",
                 FormatExcelNumber(0.1, "0.0000000000000000000000000000000", ExcelNumberKind::kNumber));
    // Worked through: 1e300 has 301 integer digits, plus the point, plus 15 capped decimals, which
    // makes 317 characters.
    EXPECT_EQ(317, FormatExcelNumber(1e300, "0.000000000000000000", ExcelNumberKind::kNumber).GetLength());
}

// These values show how the low two bits are read. 14 is (3 << 2) | 2 and gives 3, and 15 is (3 <<
// 2) | 3 and gives 0.03, so bit 1 marks an integer in the upper 30 bits and bit 0 divides by 100.
// 0x80000002 is sign-extended to -2^29, which is -536870912. 0x3FF00000 has bit 1 clear, so it is
// taken as the high half of a double, which here is 1.0.
TEST(ExcelNumbers, RkWordsDecode)
{
    EXPECT_EQ(3.0, DecodeRk(14));
    EXPECT_DOUBLE_EQ(0.03, DecodeRk(15));
    EXPECT_EQ(-5.0, DecodeRk(static_cast<uint32_t>((-5 << 2) | 2)));
    EXPECT_EQ(-536870912.0, DecodeRk(0x80000002u));
    EXPECT_EQ(1.0, DecodeRk(0x3FF00000u));
    // The high half of 1/3 is 0.333333015441895: fifteen digits show it, "%0.8g" would not.
    EXPECT_STREQ("0.333333015441895", FormatExcelNumber(DecodeRk(0x3FD55554u), "", ExcelNumberKind::kRk));
}

// The separator is read inside the guard's scope, while the user's numeric locale is active. The
// strings are compared after the scope ends, against that captured character.
TEST(ExcelNumbersLocale, DecimalSeparatorFollowsTheUserLocale)
{
    char separator;
    CString two, general;
    {
        NumericLocaleGuard user("");
        ASSERT_TRUE(user.ok());
        ASSERT_TRUE(DecimalSeparatorMatchesTheRun());
        separator = *localeconv()->decimal_point;
        two = FormatExcelNumber(3.14159, "0.00", ExcelNumberKind::kNumber);
        general = FormatExcelNumber(0.03, "", ExcelNumberKind::kRk);
    }
    EXPECT_STREQ((std::string("3") + separator + "14").c_str(), two);
    EXPECT_STREQ((std::string("0") + separator + "03").c_str(), general);
}

// Cell (9,9) is written before the import and is still there afterwards, so an import overwrites
// only the cells it reads and does not clear the table. With a single sheet the chooser is never
// asked, and the sheet name stays empty.
TEST(ExcelImport, Biff8CellsSharedStringsAndFormulas)
{
    TempDir dir;
    const CString path = dir.Path("book.xls");
    ASSERT_TRUE(WriteFileBytes(path, MakeBook({{"Data", false, FullSheet()}}, SharedStrings())));
    CDataTableBase table;
    table.SetCellText(9, 9, "kept");
    const ImportRun run = Import(path, table);
    ASSERT_EQ(ExcelImportResult::kImported, run.result);
    EXPECT_EQ(0, run.asked);
    EXPECT_STREQ("", run.sheetName);
    EXPECT_STREQ("Excel 97 workbook", run.typeName);

    EXPECT_EQ(Column(table, 0)[0], "plain");
    EXPECT_STREQ("abcd\xE9" "f", table.GetCellText(0, 1));
    EXPECT_STREQ("xyz", table.GetCellText(0, 2));
    EXPECT_STREQ("pq", table.GetCellText(0, 3));
    EXPECT_STREQ("", table.GetCellText(0, 4));
    EXPECT_STREQ("3.14", table.GetCellText(1, 0));
    EXPECT_STREQ("3.14159", table.GetCellText(1, 1));
    EXPECT_STREQ("4006381333931", table.GetCellText(1, 2));
    EXPECT_STREQ("1.5e+020", table.GetCellText(1, 3));
    EXPECT_STREQ("0.5", table.GetCellText(1, 4));        // an XF the file never defined
    EXPECT_STREQ("3", table.GetCellText(2, 0));
    EXPECT_STREQ("0.03", table.GetCellText(2, 1));
    EXPECT_STREQ("-5", table.GetCellText(2, 2));
    EXPECT_STREQ("7.000", table.GetCellText(2, 3));
    EXPECT_STREQ("12.34", table.GetCellText(2, 4));
    EXPECT_STREQ("f\xF6o", table.GetCellText(4, 0));
    EXPECT_STREQ("2.5", table.GetCellText(4, 1));
    EXPECT_STREQ("label", table.GetCellText(5, 0));
    // The 8300-character label arrives as exactly 255 'L's; the rest of the record is skipped.
    EXPECT_EQ(std::string(255, 'L'), table.GetCellText(5, 1));
    EXPECT_STREQ("7", table.GetCellText(6, 2));
    EXPECT_STREQ("7.000", table.GetCellText(6, 3));
    EXPECT_STREQ("kept", table.GetCellText(9, 9));
}

// "Secret" is hidden and is not offered. Index 1 therefore refers to the offered list, which picks
// "Two" (value 3) rather than "Secret" (value 2). Column 1's "b" is still there because the sheet
// has no cell in that column.
TEST(ExcelImport, SheetChoiceOffersVisibleWorksheetsAndCancelChangesNothing)
{
    TempDir dir;
    const CString path = dir.Path("two.xls");
    const Bytes book = MakeBook({{"One", false, Number(0, 0, 0, 1)}, {"Secret", true, Number(0, 0, 0, 2)},
                                 {"Two", false, Number(0, 0, 0, 3)}});
    ASSERT_TRUE(WriteFileBytes(path, book));
    CDataTableBase table = MakeTable({{"a", "b"}});
    ImportRun run = Import(path, table, 1);
    ASSERT_EQ(ExcelImportResult::kImported, run.result);
    EXPECT_EQ(1, run.asked);
    EXPECT_EQ((std::vector<std::string>{"One", "Two"}), run.offered);
    EXPECT_STREQ("Two", run.sheetName);
    EXPECT_STREQ("3", table.GetCellText(0, 0));
    EXPECT_STREQ("b", table.GetCellText(0, 1));

    // A cancel must change nothing: the table is compared with a copy taken just before the
    // import.
    const CDataTableBase before = table;
    run = Import(path, table, -1);
    EXPECT_EQ(ExcelImportResult::kCancelled, run.result);
    EXPECT_TRUE(SameTable(before, table));

    MessageBoxRecorder boxes;
    CString title = "unchanged";
    // Through ImportExcelFile a cancel shows no message box and leaves the title untouched. A
    // successful import sets the title to the file name, " - " and the sheet name.
    EXPECT_EQ(ExcelImportResult::kCancelled,
              ImportExcelFile(table, path, &title, [](const CExcelFile&, int&) { return -1; }));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_STREQ("unchanged", title);
    EXPECT_EQ(ExcelImportResult::kImported,
              ImportExcelFile(table, path, &title, [](const CExcelFile&, int& i) { i = 0; return 1; }));
    EXPECT_STREQ("two.xls - One", title);
}

// With only one visible sheet there is nothing to choose, so a chooser that is called fails the
// test. The title keeps the separator but has an empty sheet name, matching the empty sheet name
// seen when no choice was made.
TEST(ExcelImport, OneVisibleSheetNeedsNoChoice)
{
    TempDir dir;
    const CString path = dir.Path("one.xls");
    ASSERT_TRUE(WriteFileBytes(path, MakeBook({{"Hidden", true, Number(0, 0, 0, 1)},
                                               {"Shown", false, Number(0, 0, 0, 2)}})));
    CDataTableBase table;
    CString title;
    EXPECT_EQ(ExcelImportResult::kImported,
              ImportExcelFile(table, path, &title, [](const CExcelFile&, int&) -> int {
                  ADD_FAILURE() << "asked for a sheet";
                  return -1;
              }));
    EXPECT_STREQ("2", table.GetCellText(0, 0));
    EXPECT_STREQ("one.xls - ", title);
}

// Every case must fail the same way: the table unchanged, exactly one message box with "Can not
// open file " and the path, and the error icon.
TEST(ExcelImport, DamagedOrForeignFilesFailWithTheTableUnchanged)
{
    TempDir dir;
    Bytes badOption = SharedStrings()[0];
    badOption[8 + 7 + 2] = 0x02;           // the option byte of "abc..."
    Bytes encrypted;
    AddRecord(encrypted, 0x002F, BodyBuilder().U16(0).U16(0).bytes);
    Bytes noEof = MakeBook({{"S", false, Number(0, 0, 0, 1)}});
    // Cuts the last four bytes, which is the closing record MakeBook appends with an empty body.
    noEof.resize(noEof.size() - 4);
    Bytes version6 = MakeBook({{"S", false, {}}});
    version6[1] = 0x06;
    Bytes shortSst = SharedStrings()[0];
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"sst.xls", MakeBook({{"S", false, LabelSst(0, 0, 0)}}, {badOption})},
        {"sstshort.xls", MakeBook({{"S", false, LabelSst(0, 0, 0)}}, {shortSst})},
        {"encrypted.xls", MakeBook({{"S", false, Number(0, 0, 0, 1)}}, {}, encrypted)},
        {"noeof.xls", noEof},
        {"version.xls", version6},
        {"text.xls", Bytes{'a', ';', 'b', '\r', '\n'}},
        {"empty.xls", Bytes{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const CString path = dir.Path(c.first.c_str());
        ASSERT_TRUE(WriteFileBytes(path, c.second));
        CDataTableBase table = MakeTable({{"x"}, {"", "y"}});
        const CDataTableBase before = table;
        MessageBoxRecorder boxes;
        // ImportExcelFile is given a null title pointer here, and the test expects that to be
        // accepted.
        EXPECT_EQ(ExcelImportResult::kFailed, ImportExcelFile(table, path, nullptr));
        EXPECT_TRUE(SameTable(before, table));
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_EQ(CString("Can not open file ") + path, boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes[0].Icon());
    }
    // A sheet offset outside the stream.
    Bytes book = MakeBook({{"S", false, Number(0, 0, 0, 1)}, {"T", false, {}}});
    const CString path = dir.Path("offset.xls");
    bool patched = false;
    // Takes the first place the bytes 0x85 0x00 appear as the type of the first sheet record.
    for (size_t i = 0; i + 4 < book.size() && !patched; ++i) {
        if (book[i] == 0x85 && book[i + 1] == 0x00) {
            book[i + 4 + 3] = 0x7F;        // the first sheet's offset far past the end
            patched = true;
        }
    }
    ASSERT_TRUE(patched) << "no sheet record in the built workbook";
    ASSERT_TRUE(WriteFileBytes(path, book));
    CDataTableBase table;
    EXPECT_EQ(ExcelImportResult::kFailed, Import(path, table, 0).result);
    EXPECT_EQ(0, table.GetRowCount());
    // A path that was never written fails as well.
    EXPECT_EQ(ExcelImportResult::kFailed, Import(dir.Path("missing.xls"), table).result);
}

// Every prefix must fail and leave the table untouched. Prefixes are taken at each byte up to 600,
// then every 97 bytes; the whole book itself is never cut.
TEST(ExcelImport, TruncatedAndMutatedStreamsNeverCrashOrHalfImport)
{
    TempDir dir;
    const Bytes book = MakeBook({{"Data", false, FullSheet()}, {"Other", false, Number(3, 3, 0, 9)}},
                                SharedStrings());
    const CString path = dir.Path("cut.xls");
    const CDataTableBase before = MakeTable({{"keep", "me"}});
    // The step size grows past 600 bytes to keep the number of runs down.
    for (size_t size = 0; size < book.size(); size += (size < 600 ? 1 : 97)) {
        ASSERT_TRUE(WriteFileBytes(path, Bytes(book.begin(), book.begin() + size)));
        CDataTableBase table = before;
        const ImportRun run = Import(path, table, 0);
        ASSERT_EQ(ExcelImportResult::kFailed, run.result) << "cut at " << size;
        ASSERT_TRUE(SameTable(before, table)) << "cut at " << size;
    }
    // A corrupted byte may still give a valid import, for example a changed cell value. Only
    // imports that do not succeed are required to leave the table unchanged.
    for (size_t at = 0; at < book.size(); at += 7) {
        Bytes mutated = book;
        mutated[at] ^= (at % 2) ? 0xFF : 0x80;
        ASSERT_TRUE(WriteFileBytes(path, mutated));
        CDataTableBase table = before;
        // Choice 1 is used so that a corrupted workbook that still lists two sheets reads the
        // second one.
        const ImportRun run = Import(path, table, 1);
        if (run.result != ExcelImportResult::kImported)
            ASSERT_TRUE(SameTable(before, table)) << "mutated at " << at;
    }
}

// The middle attribute byte of each cell names its format. The number at column 1 names format 2,
// "0.00", and reads "3.14". The one at column 2 names format 0 and keeps "3.14159". The label's
// byte 0xC5 is kept as it is.
TEST(ExcelImport, Biff2WorksheetTakesFormatsFromTheCellAttributes)
{
    TempDir dir;
    Bytes stream;
    AddRecord(stream, 0x0009, BodyBuilder().U16(2).U16(0x10).bytes);
    for (const char* f : {"General", "0", "0.00"})
        AddRecord(stream, 0x001E, BodyBuilder().U8(static_cast<unsigned>(strlen(f))).Text(f).bytes);
    AddRecord(stream, 0x0002, BodyBuilder().U16(0).U16(0).U8(0).U8(0).U8(0).U16(4711).bytes);
    AddRecord(stream, 0x0003, BodyBuilder().U16(0).U16(1).U8(0).U8(2).U8(0).F64(3.14159).bytes);
    AddRecord(stream, 0x0003, BodyBuilder().U16(0).U16(2).U8(0).U8(0).U8(0).F64(3.14159).bytes);
    AddRecord(stream, 0x0004, BodyBuilder().U16(1).U16(0).U8(0).U8(0).U8(0).U8(4).Text("\xC5sa!").bytes);
    AddRecord(stream, 0x000A, {});
    const CString path = dir.Path("old.xls");
    ASSERT_TRUE(WriteFileBytes(path, stream));
    CDataTableBase table;
    const ImportRun run = Import(path, table);
    ASSERT_EQ(ExcelImportResult::kImported, run.result);
    EXPECT_STREQ("Excel 2.1 worksheet", run.typeName);
    EXPECT_EQ((Rows{{"4711", "3.14", "3.14159"}, {"\xC5sa!"}}), Dump(table));
}

TEST(ExcelImport, CompoundFilesOpenReadOnlyAndWhileOpenElsewhere)
{
    // The compound-file reads go through COM, which must be initialised on this thread before the
    // first import and released at the end.
    CoInitialize(nullptr);
    TempDir dir;
    const Bytes book = MakeBook({{"Data", false, FullSheet()}}, SharedStrings());
    const CString workbook = dir.Path("wb.xls");
    ASSERT_TRUE(WriteCompoundFile(workbook, L"Workbook", book));
    CDataTableBase table;
    EXPECT_EQ(ExcelImportResult::kImported, Import(workbook, table).result);
    EXPECT_STREQ("3.14", table.GetCellText(1, 0));

    // Marked read-only, and held open by another program that lets others read.
    ASSERT_TRUE(SetFileAttributesA(workbook, FILE_ATTRIBUTE_READONLY));
    // Another handle holds the file open for reading and shares reads only. The import must open
    // it for reading alone and still get the same cells.
    HANDLE other = CreateFileA(workbook, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, other);
    CDataTableBase again;
    EXPECT_EQ(ExcelImportResult::kImported, Import(workbook, again).result);
    EXPECT_TRUE(SameTable(table, again));
    CloseHandle(other);
    // The read-only attribute is cleared first because the writer handle below asks for write
    // access, which a read-only file refuses.
    SetFileAttributesA(workbook, FILE_ATTRIBUTE_NORMAL);

    // Held open for writing by a program that lets others read it.
    HANDLE writer = CreateFileA(workbook, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    CDataTableBase whileWritten;
    EXPECT_EQ(ExcelImportResult::kImported, Import(workbook, whileWritten).result);
    EXPECT_TRUE(SameTable(table, whileWritten));
    CloseHandle(writer);

    // Excel 5.0/95 keeps its stream under "Book".
    const CString book5 = dir.Path("b5.xls");
    ASSERT_TRUE(WriteCompoundFile(book5, L"Book", book));
    CDataTableBase fromBook;
    const ImportRun run = Import(book5, fromBook);
    EXPECT_EQ(ExcelImportResult::kImported, run.result);
    EXPECT_TRUE(SameTable(table, fromBook));

    const CString none = dir.Path("none.xls");
    // A compound file holding only a stream with another name is not a workbook, and the import
    // fails.
    ASSERT_TRUE(WriteCompoundFile(none, L"Other", book));
    CDataTableBase empty;
    EXPECT_EQ(ExcelImportResult::kFailed, Import(none, empty).result);
    CoUninitialize();
}

namespace {

// A TimerProc gets no user data, so the test and DriveSheetDialog share their state through these
// globals.
HWND g_found = nullptr;
int g_pick = 0;
// What the list offered. Kept without asking for memory: the driver runs while requests fail.
const int kMostListed = 4;
// Fixed arrays, so the names can be copied without asking for memory. At most four entries of up
// to 63 characters each are kept.
char g_listed[kMostListed][64];
int g_listedCount = 0;

// Entries past kMostListed are counted in g_listedCount but never kept, so they are left out here.
std::vector<std::string> Listed()
{
    return std::vector<std::string>(g_listed, g_listed + std::min(g_listedCount, kMostListed));
}

// Runs from the thread timer while the dialog's modal loop blocks manager.Open. Until the dialog
// exists it returns, and the timer fires again. The window title is matched exactly as written,
// including its trailing space.
void CALLBACK DriveSheetDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = FindWindowA("#32770", "Select Excel worksheet ");
    if (!dialog)
        return;
    // The timer is killed once the dialog is found, so the dialog is driven exactly once.
    KillTimer(nullptr, id);
    g_found = dialog;
    HWND list = GetDlgItem(dialog, IDC_EXCEL_SHEET_LIST);
    g_listedCount = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < g_listedCount && i < kMostListed; ++i) {
        g_listed[i][0] = '\0';
        // LB_GETTEXTLEN does not count the terminator, so only a length below 64 fits the buffer.
        // A longer name is left as an empty string.
        if (SendMessageA(list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof g_listed[i]))
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(g_listed[i]));
    }
    // A sheet that is not in the list cannot be chosen: cancel rather than wait.
    if (g_pick >= 0 && g_pick < g_listedCount) {
        // OK without a selection does nothing; then choose and confirm.
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        // The selection is sent, but the final OK is posted. The post lets the dialog's own loop
        // handle it after this callback returns.
        SendMessageA(list, LB_SETCURSEL, g_pick, 0);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else {
        // Cancel is also posted rather than sent, for the same reason.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

} // namespace

TEST(ExcelImport, SheetDialogListsTheSheetsAndReturnsTheChoice)
{
    TempDir dir;
    const CString path = dir.Path("dlg.xls");
    ASSERT_TRUE(WriteFileBytes(path, MakeBook({{"One", false, Number(0, 0, 0, 1)},
                                               {"Two", false, Number(0, 0, 0, 2)}})));
    // Pick -1 is not a list index, so the driver cancels. The list must still offer both sheets.
    for (int pick : {1, -1}) {
        g_found = nullptr;
        g_pick = pick;
        SetTimer(nullptr, 0, 30, DriveSheetDialog);
        CDataTableBase table;
        CExcelFileManager manager;
        const ExcelImportResult result = manager.Open(path, table);
        EXPECT_NE(nullptr, g_found);
        if (pick >= 0) {
            EXPECT_EQ(ExcelImportResult::kImported, result);
            EXPECT_STREQ("Two", manager.GetSheetName());
            EXPECT_STREQ("2", table.GetCellText(0, 0));
        } else {
            EXPECT_EQ(ExcelImportResult::kCancelled, result);
            // A cancel from the dialog leaves the freshly made table with no rows.
            EXPECT_EQ(0, table.GetRowCount());
        }
        EXPECT_EQ((std::vector<std::string>{"One", "Two"}), Listed());
    }
}

// Every request of an import through the dialog refused in turn, names too long to be kept
// without one among them. The import ends as with memory enough, every sheet offered, or throws
// std::bad_alloc with the table as it was, for the command to say that memory ran out: never a
// list short of sheets, a cancel nobody chose, or "cannot open".
TEST(ExcelImport, SheetDialogWithoutMemoryOffersEverySheetOrLetsTheCommandSaySo)
{
    TempDir dir;
    const CString path = dir.Path("names.xls");
    const std::vector<std::string> names = {"The first sheet of the workbook", "The second sheet of the workbook"};
    ASSERT_TRUE(WriteFileBytes(path, MakeBook({{names[0], false, Number(0, 0, 0, 1)},
                                               {names[1], false, Number(0, 0, 0, 2)}})));
    // The probe lives across all runs. Comparing FailedCount before and after each run shows
    // whether that run had a request refused.
    AllocationProbe probe;
    int refused = 0, threw = 0;
    // k grows by one each run, and the loop stops at the first run in which the probe refused
    // nothing. The cap of 2000 turns an import that never stops asking for memory into a failure
    // instead of an endless loop.
    for (uint64_t k = 0;; ++k) {
        ASSERT_LT(k, 2000u) << "still refusing requests";
        g_found = nullptr;
        g_pick = 1;
        // Reset so that a list read in an earlier run cannot satisfy this run's check.
        g_listedCount = 0;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, DriveSheetDialog);
        CDataTableBase table = MakeTable({{"keep"}});
        CExcelFileManager manager;
        ExcelImportResult result = ExcelImportResult::kFailed;
        bool outOfMemory = false;
        const uint64_t failedBefore = probe.FailedCount();
        probe.FailRequestsOf(1, 1, k);
        try {
            result = manager.Open(path, table);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
        // Refusals stop before the checks so that the expectations' own allocations are not
        // refused.
        probe.StopFailing();
        // A run that threw before its dialog appeared would otherwise leave its timer alive to
        // drive the next run's dialog as well.
        KillTimer(nullptr, timer);
        if (outOfMemory) {
            ++threw;
            EXPECT_EQ((Rows{{"keep"}}), Dump(table)) << "request " << k << " refused";
        } else {
            EXPECT_EQ(ExcelImportResult::kImported, result) << "request " << k << " refused";
            // Both names are shorter than 64 characters, so an import that got through must have
            // listed both, in order.
            EXPECT_EQ(names, Listed()) << "request " << k << " refused";
            EXPECT_EQ((Rows{{"2"}}), Dump(table)) << "request " << k << " refused";
        }
        if (probe.FailedCount() == failedBefore)
            break;
        ++refused;
    }
    // Reading the workbook and copying the names ask for memory: some runs had to give up.
    EXPECT_GT(threw, 0) << refused << " runs met a refused request";
}

// ---------------------------------------------------------------------------------------------
// Excel 4.0 FORMAT records and charts inside worksheets

namespace {

// kOldFormatCount must match the array's length, six entries.
const char* const kOldFormats[] = {"General", "0.00", "0.000", "0.0", "0.0000", "d/m/yy"};
const int kOldFormatCount = 6;

// What Excel 4.0 writers leave in a FORMAT record's first two (unused) bytes.
enum class FormatWord { kZero, kAllOnes, kMisleading };

// kMisleading writes (place + 2) % 6, so format 0 carries 2 and format 5 carries 1, each pointing
// at another format. Only counting the records in order gives the formats their right places.
unsigned FormatWordOf(FormatWord word, int place)
{
    switch (word) {
    case FormatWord::kZero:
        return 0;
    case FormatWord::kAllOnes:
        return 0xFFFF;
    default:
        return static_cast<unsigned>((place + 2) % kOldFormatCount);   // another format's place
    }
}

// An Excel 4.0 worksheet substream: the formats above, XF k naming format k, and one cell per
// format in row `row`: 2.5 "0.000", 3.14159 "0.000", 7.26 "0.0", 0.123456 "0.0000", 1.006
// "0.00", 45000 as a date, 0.5 general, and the RK 12.34 with "0.0000".
Bytes Biff4Sheet(FormatWord word, unsigned row)
{
    Bytes s;
    AddRecord(s, 0x0409, BodyBuilder().U16(0).U16(0x0010).U16(0).bytes);
    for (int i = 0; i < kOldFormatCount; ++i) {
        const std::string text = kOldFormats[i];
        AddRecord(s, 0x041E, BodyBuilder().U16(FormatWordOf(word, i))
                                 .U8(static_cast<unsigned>(text.size())).Text(text).bytes);
    }
    for (int i = 0; i < kOldFormatCount; ++i)
        AddRecord(s, 0x0443, BodyBuilder().U8(0).U8(static_cast<unsigned>(i)).U16(0).U16(0).U16(0).U32(0).bytes);
    const std::pair<unsigned, double> cells[] = {{2, 2.5}, {2, 3.14159}, {3, 7.26}, {4, 0.123456},
                                                 {1, 1.006}, {5, 45000}, {0, 0.5}};
    unsigned column = 0;
    for (const auto& cell : cells)
        AddRecord(s, 0x0203, BodyBuilder().U16(row).U16(column++).U16(cell.first).F64(cell.second).bytes);
    AddRecord(s, 0x027E, BodyBuilder().U16(row).U16(column).U16(4).U32((1234u << 2) | 3).bytes);
    AddRecord(s, 0x000A, {});
    return s;
}

// Worked through: 7.26 with "0.0" gives "7.3", and 1.006 with "0.00" rounds to "1.01". 45000 under
// "d/m/yy" stays "45000", and the RK 12.34 with "0.0000" reads "12.3400".
const std::vector<std::string> kOldFormatTexts = {"2.500", "3.142", "7.3", "0.1235", "1.01",
                                                  "45000", "0.5", "12.3400"};

} // namespace

TEST(ExcelImport, Biff4FormatsCountInOrderWhateverTheirFirstBytesHold)
{
    TempDir dir;
    const CString sheetPath = dir.Path("old4.xls");
    for (FormatWord word : {FormatWord::kZero, FormatWord::kAllOnes, FormatWord::kMisleading}) {
        SCOPED_TRACE(static_cast<int>(word));
        ASSERT_TRUE(WriteFileBytes(sheetPath, Biff4Sheet(word, 0)));
        CDataTableBase table;
        const ImportRun run = Import(sheetPath, table);
        ASSERT_EQ(ExcelImportResult::kImported, run.result);
        EXPECT_STREQ("Excel 4.0 worksheet", run.typeName);
        // The same texts come out whatever the format word holds, which shows that the first two
        // bytes are ignored.
        EXPECT_EQ((Rows{kOldFormatTexts}), Dump(table));
    }

    // A workbook: every sheet numbers its own formats from 0, each written another way.
    Bytes book;
    AddRecord(book, 0x0409, BodyBuilder().U16(0).U16(0x0100).U16(0).bytes);
    for (const char* name : {"Zero", "Ones", "Wrong"})
        AddRecord(book, 0x0085, BodyBuilder().U8(static_cast<unsigned>(strlen(name))).Text(name).bytes);
    int k = 0;
    for (FormatWord word : {FormatWord::kZero, FormatWord::kAllOnes, FormatWord::kMisleading}) {
        const Bytes sheet = Biff4Sheet(word, static_cast<unsigned>(k++));
        // Each sheet is preceded by a 0x008F record holding its substream's size in bytes, and the
        // substream follows it directly.
        AddRecord(book, 0x008F, BodyBuilder().U32(static_cast<uint32_t>(sheet.size())).U8(1).Text("s").bytes);
        book.insert(book.end(), sheet.begin(), sheet.end());
    }
    AddRecord(book, 0x000A, {});
    const CString bookPath = dir.Path("old4.xlw");
    ASSERT_TRUE(WriteFileBytes(bookPath, book));
    for (int sheet = 0; sheet < 3; ++sheet) {
        SCOPED_TRACE(sheet);
        CDataTableBase table;
        const ImportRun run = Import(bookPath, table, sheet);
        ASSERT_EQ(ExcelImportResult::kImported, run.result);
        EXPECT_STREQ("Excel 4.0 workbook", run.typeName);
        // Sheet k writes its cells into row k, so the expected table has k empty rows before the
        // filled one.
        Rows expected(sheet + 1);
        expected[sheet] = kOldFormatTexts;
        EXPECT_EQ(expected, Dump(table));
    }
}

TEST(ExcelImport, Biff5FormatsKeepTheIndexTheyCarry)
{
    // A plain Excel 5.0 stream: the formats come in another order than their indices.
    Bytes stream;
    AddRecord(stream, 0x0809, BodyBuilder().U16(0x0500).U16(0x0005).U16(0).U16(0).bytes);
    // The formats are written out of index order, so a reader that counted them in order would
    // give the wrong format to each XF.
    const std::pair<unsigned, std::string> formats[] = {{165, "0.0000"}, {164, "0.0"}, {2, "0.000"}};
    for (const auto& f : formats)
        AddRecord(stream, 0x041E, BodyBuilder().U16(f.first).U8(static_cast<unsigned>(f.second.size()))
                                      .Text(f.second).bytes);
    // Worked through: XF 1 names 164, "0.0", so 7.26 reads "7.3". XF 2 names 165, "0.0000", giving
    // "0.1235". XF 3 names 2, "0.000", giving "2.500". XF 0 stays general, giving "0.5".
    for (unsigned format : {0u, 164u, 165u, 2u}) {
        BodyBuilder xf;
        xf.U16(0).U16(format);
        // Each XF body is padded with zeros to 16 bytes.
        xf.bytes.resize(16, 0);
        AddRecord(stream, 0x00E0, xf.bytes);
    }
    // The sheet record's body starts right after its four-byte header. Its first 32 bits hold the
    // sheet's offset, written as 0 for now.
    const size_t offsetAt = stream.size() + 4;
    AddRecord(stream, 0x0085, BodyBuilder().U32(0).U8(0).U8(0).U8(5).Text("Sheet").bytes);
    AddRecord(stream, 0x000A, {});
    // The worksheet substream starts right after the workbook's closing record. That position is
    // written little-endian into the placeholder.
    const uint32_t offset = static_cast<uint32_t>(stream.size());
    for (int i = 0; i < 4; ++i)
        stream[offsetAt + i] = static_cast<uint8_t>(offset >> (8 * i));
    AddRecord(stream, 0x0809, BodyBuilder().U16(0x0500).U16(0x0010).U16(0).U16(0).bytes);
    stream = Concat(stream, Cells({Number(0, 0, 1, 7.26), Number(0, 1, 2, 0.123456), Number(0, 2, 3, 2.5),
                                   Number(0, 3, 0, 0.5)}));
    AddRecord(stream, 0x000A, {});
    TempDir dir;
    const CString path = dir.Path("five.xls");
    ASSERT_TRUE(WriteFileBytes(path, stream));
    CDataTableBase table;
    const ImportRun run = Import(path, table);
    ASSERT_EQ(ExcelImportResult::kImported, run.result);
    EXPECT_STREQ("Excel 5.0/95 workbook", run.typeName);
    EXPECT_EQ((Rows{{"7.3", "0.1235", "2.500", "0.5"}}), Dump(table));
}

namespace {

// A chart embedded in a worksheet as Excel 97 writes it: a substream of its own with chart
// records, here with a further substream nested inside it. Its records would read as cells
// (NUMBER, LABEL) if the reader took them for the sheet's.
Bytes EmbeddedChart()
{
    // The numbers at rows 40 and 41 must not reach the table. The nested BOF is closed by the
    // first EOF and the chart by the second, so a reader that stopped at the first EOF would take
    // the one after BEGIN and END for the end of the sheet.
    Bytes chart;
    AddRecord(chart, 0x0809, Biff8Bof(0x0020));
    AddRecord(chart, 0x1001, BodyBuilder().U16(0).bytes);                          // UNITS
    AddRecord(chart, 0x1002, BodyBuilder().U32(0).U32(0).U32(0x01000000).U32(0x00800000).bytes);
    chart = Concat(chart, Number(40, 40, 0, 666));
    AddRecord(chart, 0x0809, Biff8Bof(0x0020));
    chart = Concat(chart, Number(41, 41, 0, 667));
    AddRecord(chart, 0x000A, {});
    AddRecord(chart, 0x1033, {});                                                 // BEGIN
    AddRecord(chart, 0x1034, {});                                                 // END
    AddRecord(chart, 0x000A, {});
    return chart;
}

} // namespace

// The sheet's cells must all come through, both before and after the charts embedded in it.
TEST(ExcelImport, CellsAfterAChartInsideTheWorksheetImport)
{
    TempDir dir;
    const CString path = dir.Path("chart.xls");
    Bytes drawing;                       // the drawing and object records that come before it
    AddRecord(drawing, 0x00EC, Bytes(16, 0));
    AddRecord(drawing, 0x005D, Bytes(26, 0));
    // The cells written after each chart must still arrive: row 1 after the first chart, and (2,2)
    // with RK 14, read as "3", after the second.
    const Bytes data = Cells({LabelSst(0, 0, 0), Number(0, 1, 2, 2.5), drawing, EmbeddedChart(),
                              Number(1, 0, 1, 3.14159), LabelSst(1, 1, 1), EmbeddedChart(),
                              Rk(2, 2, 0, 14)});
    // The fourth field, 0x0020, marks "Chart" as a chart sheet; it holds a number at (7,7) that
    // must not be read.
    const Bytes book = MakeBook({{"Data", false, data}, {"Next", false, Number(5, 5, 0, 55)},
                                 {"Chart", false, Cells({Number(7, 7, 0, 77)}), 0x0020}},
                                SharedStrings());
    ASSERT_TRUE(WriteFileBytes(path, book));

    CDataTableBase table;
    ImportRun run = Import(path, table, 0);
    ASSERT_EQ(ExcelImportResult::kImported, run.result);
    EXPECT_EQ((Rows{{"plain", "2.500"}, {"3.14", "abcd\xE9" "f"}, {"", "", "3"}}), Dump(table));

    // A chart sheet chosen in the dialog still gives no cells.
    CDataTableBase chartTable = MakeTable({{"keep"}});
    // The chart sheet still imports, but the table keeps its "keep" row untouched.
    run = Import(path, chartTable, 2);
    ASSERT_EQ(ExcelImportResult::kImported, run.result);
    EXPECT_EQ((Rows{{"keep"}}), Dump(chartTable));

    // A chart whose EOF never comes: the sheet is damaged, and nothing of it is imported.
    const Bytes chart = EmbeddedChart();
    // The second chart's closing EOF is cut, so the sheet never ends properly and its cell at
    // (0,0) must not be imported either.
    const Bytes unclosed = MakeBook({{"Data", false, Cells({Number(0, 0, 0, 1),
                                                            Bytes(chart.begin(), chart.end() - 4)})}});
    ASSERT_TRUE(WriteFileBytes(path, unclosed));
    CDataTableBase damaged = MakeTable({{"keep"}});
    run = Import(path, damaged, 0);
    EXPECT_EQ(ExcelImportResult::kFailed, run.result);
    EXPECT_EQ((Rows{{"keep"}}), Dump(damaged));
}

namespace {

// A chart sheet as Gnumeric writes it: the sheet's BOF is followed at once by the chart's own BOF
// and one EOF (added by MakeBook) closes both. The NUMBER among the chart records would read as
// a cell.
Bytes GnumericChartSheet()
{
    // The chart's BOF follows the sheet's directly, and MakeBook adds a single EOF, so the number
    // at (3,3) sits inside both substreams.
    Bytes chart;
    AddRecord(chart, 0x0809, Biff8Bof(0x0020));
    AddRecord(chart, 0x1002, BodyBuilder().U32(0).U32(0).U32(0x01000000).U32(0x00800000).bytes);
    AddRecord(chart, 0x1033, {});                                                 // BEGIN
    chart = Concat(chart, Number(3, 3, 0, 99));
    AddRecord(chart, 0x1034, {});                                                 // END
    return chart;
}

} // namespace

TEST(ExcelImport, ChartSheetsImportAsSheetsWithoutCells)
{
    TempDir dir;
    MessageBoxRecorder boxes;
    // Builds a chooser that always picks the given index and reports success.
    const auto chooseSheet = [](int wanted) {
        return [wanted](const CExcelFile&, int& index) { index = wanted; return 1; };
    };

    // A data sheet and a chart sheet; the chart sheet chosen.
    const CString mixed = dir.Path("mixed.xls");
    ASSERT_TRUE(WriteFileBytes(mixed, MakeBook({{"Data", false, Cells({Number(0, 0, 0, 1), Number(1, 1, 1, 3.14159)})},
                                                {"Graph", false, GnumericChartSheet(), 0x0020}})));
    CDataTableBase table;
    ImportRun run = Import(mixed, table, 1);
    ASSERT_EQ(ExcelImportResult::kImported, run.result);
    // Chart sheets are offered next to data sheets.
    EXPECT_EQ((std::vector<std::string>{"Data", "Graph"}), run.offered);
    EXPECT_STREQ("Graph", run.sheetName);
    EXPECT_EQ(0, table.GetRowCount());
    CString title;
    CDataTableBase kept = MakeTable({{"keep"}, {"", "these"}});
    EXPECT_EQ(ExcelImportResult::kImported, ImportExcelFile(kept, mixed, &title, chooseSheet(1)));
    // Importing a chart sheet through ImportExcelFile leaves the existing rows exactly as they
    // were but still sets the title.
    EXPECT_EQ((Rows{{"keep"}, {"", "these"}}), Dump(kept));
    EXPECT_STREQ("mixed.xls - Graph", title);
    // The data sheet beside it reads as before.
    CDataTableBase data;
    EXPECT_EQ(ExcelImportResult::kImported, ImportExcelFile(data, mixed, &title, chooseSheet(0)));
    // XF 1 turns 3.14159 into "3.14", the same as in FullSheet.
    EXPECT_EQ((Rows{{"1"}, {"", "3.14"}}), Dump(data));
    EXPECT_STREQ("mixed.xls - Data", title);

    // A workbook whose only sheet is a chart: no question, no cells, the single sheet's title.
    const CString only = dir.Path("only.xls");
    ASSERT_TRUE(WriteFileBytes(only, MakeBook({{"Graph", false, GnumericChartSheet(), 0x0020}})));
    CDataTableBase alone;
    // With a single sheet the chooser is never asked, so the out-of-range choice 5 is never used.
    run = Import(only, alone, 5);
    ASSERT_EQ(ExcelImportResult::kImported, run.result);
    EXPECT_EQ(0, run.asked);
    EXPECT_EQ(0, alone.GetRowCount());
    EXPECT_EQ(ExcelImportResult::kImported, ImportExcelFile(alone, only, &title));
    EXPECT_STREQ("only.xls - ", title);
    EXPECT_EQ(0, alone.GetRowCount());
    // None of the chart-sheet imports above shows a message box.
    EXPECT_EQ(0u, boxes.Count());
}
