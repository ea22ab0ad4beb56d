// Table operations that run out of memory. Each operation is run once with memory enough, which
// gives the result it must reach, and then again on identical tables with one request refused:
// the first, the second, and so on until a run needs no request that is refused. A run that throws
// must leave everything as it was: the base table, the filtered table, both maps and the filter,
// and the undo copy taken before it, which no run may change at all. A run that does not throw
// must reach the result of the run with memory enough.
#include "document/datatable.h"
#include "document/labeldoc.h"
#include "document/excelimport.h"
#include "document/tablefiles.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "document/tableundo.h"
#include "document/textimport.h"
#include "document/tests/biffbuilder.h"
#include "document/tests/projecthelpers.h"
#include "document/tests/slothelpers.h"
#include "framework/file.h"
#include "framework/recordio.h"
#include "testsupport/allocationprobe.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

using doctest::NewDoc;

namespace {

// Two blocks of base rows, and two of filtered rows: the filters keep three rows in four.
const int kRows = 360;
// A loop that meets more failing requests than this never ends.
const int64_t kMostRequests = 5000;

enum class Filter { kNone, kSetUpOff, kHidingRows, kHidingAColumn };

const char* NameOf(Filter filter)
{
    switch (filter) {
    case Filter::kNone: return "NoFilter";
    case Filter::kSetUpOff: return "FilterOff";
    case Filter::kHidingRows: return "HidingRows";
    default: return "HidingAColumn";
    }
}

void PrintTo(Filter filter, std::ostream* out)
{
    *out << NameOf(filter);
}

unsigned Bit(Filter filter)
{
    return 1u << static_cast<unsigned>(filter);
}

const unsigned kEvery = 0xF;
const unsigned kWithFilter = kEvery & ~Bit(Filter::kNone);
const unsigned kFilterOn = Bit(Filter::kHidingRows) | Bit(Filter::kHidingAColumn);

// ---------------------------------------------------------------------------------------------
// What a slot keeps, as one text per part: cheap to take after every run and to compare.

enum Part { kBase, kFiltered, kRowMap, kColumnMap, kFilterPart, kDocument, kPartCount };
const char* const kPartNames[kPartCount] = {"base table", "filtered table", "row map", "column map",
                                            "filter", "document"};
const char kCellEnd = '\x1F';
const char kRowEnd = '\x1E';

struct State {
    std::string parts[kPartCount];

    bool operator==(const State& other) const { return Differences(other).empty(); }
    bool operator!=(const State& other) const { return !(*this == other); }

    // The parts that differ, by name; for a table the row where they first do.
    std::string Differences(const State& other) const
    {
        std::string text;
        for (int part = 0; part < kPartCount; ++part) {
            const std::string& a = parts[part];
            const std::string& b = other.parts[part];
            if (a == b)
                continue;
            text += text.empty() ? "" : "; ";
            text += kPartNames[part];
            if (part == kBase || part == kFiltered) {
                const size_t at = std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin();
                text += " (" + std::to_string(std::count(a.begin(), a.end(), kRowEnd)) + " and " +
                        std::to_string(std::count(b.begin(), b.end(), kRowEnd)) + " rows, first difference in row " +
                        std::to_string(std::count(a.begin(), a.begin() + at, kRowEnd)) + ")";
            }
        }
        return text;
    }
};

// Every row with exactly its cells, then the image-column flags.
std::string TableText(const CDataTableBase* table)
{
    if (!table)
        return "none";
    std::string text;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        for (int column = 0; column < table->GetCellCount(row); ++column) {
            text += table->GetCellText(row, column);
            text += kCellEnd;
        }
        text += kRowEnd;
    }
    for (int column = 0; column < CDataTableBase::kFlagCount; ++column)
        text += table->IsImageColumn(column) ? '1' : '0';
    return text;
}

std::string NumbersText(const std::vector<int>& numbers)
{
    std::string text;
    for (int n : numbers)
        text += std::to_string(n) + ",";
    return text;
}

State StateOf(const TableSlot& slot)
{
    State state;
    state.parts[kBase] = TableText(slot.Table());
    state.parts[kFiltered] = TableText(slot.Filtered());
    state.parts[kRowMap] = NumbersText(MapEntries(slot.RowMap())) + (slot.RowMap().IsInOrder() ? "in order" : "");
    for (int k = 0; k < CDataTableBase::kColumnCount; ++k)
        state.parts[kColumnMap] += std::to_string(slot.ColumnMap().GetEntry(k)) + ",";
    std::string& filter = state.parts[kFilterPart];
    if (!slot.Filter())
        return state;
    filter = slot.Filter()->IsEnabled() ? "on:" : "off:";
    for (int kind = kFilterStrip1; kind < kFilterKindCount; ++kind)
        filter += std::string(slot.GetFilterText(kind).GetString()) + kCellEnd;
    for (int column = 0; column < CDataTableBase::kColumnCount; ++column)
        for (int kind = 0; kind < kFilterKindCount; ++kind)
            filter += slot.GetFilterFlag(column, kind) ? '1' : '0';
    return state;
}

// What is wrong with a slot whose filter is on: a row map that cannot carry changes over, or a
// filtered cell that does not show its base cell. Empty when nothing is.
std::string InStepProblem(const TableSlot& slot)
{
    if (!slot.IsFilterOn())
        return "";
    if (!slot.IsRowMapUsable())
        return "the row map is not usable";
    for (int row = 0; row < slot.Filtered()->GetRowCount(); ++row) {
        for (int column = 0; column < 8; ++column) {
            const int baseColumn = slot.ColumnMap().GetEntry(column);
            if (baseColumn < 0)
                continue;
            const char* base = slot.Table()->GetCellText(slot.RowMap().GetEntry(row), baseColumn);
            if (std::strcmp(base, slot.GetCellText(row, column)) != 0)
                return "filtered row " + std::to_string(row) + " column " + std::to_string(column) + " shows \"" +
                       slot.GetCellText(row, column) + "\", its base cell \"" + base + "\"";
        }
    }
    return "";
}

// kRows base rows: A "r<k>", B "drop" on every fourth row from row 1 and "keep" on the others,
// C "c<k>", and on every fourth row D, a text too long for a cell to hold in itself; column E is
// an image column. The filters keep the "keep" rows; one of them hides column C as well. With
// kSetUpOff that filter exists, with a copy of the table as its filtered table, but is off.
void MakeSlot(TableSlot& slot, Filter filter)
{
    for (int row = 0; row < kRows; ++row) {
        slot.Table()->SetCellText(row, 0, ("r" + std::to_string(row)).c_str());
        slot.Table()->SetCellText(row, 1, row % 4 == 1 ? "drop" : "keep");
        slot.Table()->SetCellText(row, 2, ("c" + std::to_string(row)).c_str());
        if (row % 4 == 0)
            slot.Table()->SetCellText(row, 3, ("a description of row " + std::to_string(row)).c_str());
    }
    slot.Table()->SetImageColumn(4, true);
    if (filter == Filter::kNone)
        return;
    SetUpKeepFilter(slot, filter == Filter::kHidingAColumn);
    if (filter != Filter::kSetUpOff)
        slot.ToggleFilter();
}

// ---------------------------------------------------------------------------------------------
// The runs

// One run of an operation on fresh tables, with one request refused or none.
struct Outcome {
    bool threw = false;                    // for a document: the command said memory ran out
    bool answer = false;
    uint64_t failed = 0;
    State after;
    std::string problem;                   // what the run found wrong by itself
};
using RunFunction = std::function<Outcome(AllocationProbe& probe, int64_t failAt, State* before)>;

// Runs work with request failAt (counted from 0, every size) refused once; none when negative.
template <class Work>
void Refusing(AllocationProbe& probe, int64_t failAt, Outcome& outcome, Work work)
{
    const uint64_t failedBefore = probe.FailedCount();
    if (failAt >= 0)
        probe.FailRequestsOf(1, 1, static_cast<uint64_t>(failAt));
    try {
        outcome.answer = work();
    } catch (const std::bad_alloc&) {
        outcome.threw = true;
    }
    probe.StopFailing();
    outcome.failed = probe.FailedCount() - failedBefore;
}

struct ProbeResult {
    std::string fault;                     // the first one found, or empty
    int64_t requests = 0;                  // requests the operation makes
    int failing = 0;                       // runs that met a refused request
    int threw = 0;                         // runs that threw (or told of memory running out)
};

ProbeResult Probe(const RunFunction& runOnce, bool changes, bool allocates)
{
    ProbeResult result;
    AllocationProbe probe;
    State before;
    const Outcome expected = runOnce(probe, -1, &before);
    if (expected.threw || expected.failed != 0)
        result.fault = "threw with memory enough";
    else if (!expected.problem.empty())
        result.fault = "with memory enough: " + expected.problem;
    else if (!expected.answer)
        result.fault = "answered false with memory enough";
    else if (changes != (expected.after != before))
        result.fault = changes ? "changed nothing with memory enough" : "changed " + before.Differences(expected.after);
    if (!result.fault.empty())
        return result;

    // Request k refused, for k = 0, 1, 2, ... until a run refuses none.
    for (int64_t k = 0; result.fault.empty(); ++k) {
        if (k == kMostRequests) {
            result.fault = "still refusing requests after " + std::to_string(kMostRequests);
            return result;
        }
        const Outcome run = runOnce(probe, k, nullptr);
        const std::string at = " (request " + std::to_string(k) + " refused)";
        if (!run.problem.empty())
            result.fault = run.problem + at;
        else if (run.threw && run.failed != 1)
            result.fault = "threw without a refused request" + at;
        else if (run.threw && run.after != before)
            result.fault = "threw and left changed: " + before.Differences(run.after) + at;
        else if (!run.threw && run.answer != expected.answer)
            result.fault = std::string("answered ") + (run.answer ? "true" : "false") + at;
        else if (!run.threw && run.after != expected.after)
            result.fault = "ended elsewhere than with memory enough: " + expected.after.Differences(run.after) + at;
        if (run.failed == 0) {
            result.requests = k;
            break;
        }
        ++result.failing;
        result.threw += run.threw ? 1 : 0;
    }
    // An operation that asks for memory must at least once have had to give up for want of it;
    // one that needs none must make no request at all.
    if (result.fault.empty() && allocates && result.threw == 0)
        result.fault = "never gave up for want of memory";
    if (result.fault.empty() && !allocates && result.failing > 0)
        result.fault = "made requests where none were expected";
    return result;
}

// Set KORVELTA_TABLE_MEMORY_COUNTS to see the requests of each operation and how many were refused.
void ShowCounts(const std::string& what, const char* filter, const ProbeResult& result)
{
    if (std::getenv("KORVELTA_TABLE_MEMORY_COUNTS"))
        std::printf("  %-44s %-14s %5d requests, %4d refused, %4d threw\n", what.c_str(), filter,
                    static_cast<int>(result.requests), result.failing, result.threw);
}

std::string BoxTexts(const MessageBoxRecorder& boxes)
{
    std::string texts;
    for (const RecordedMessageBox& box : boxes.Boxes())
        texts += std::string("\"") + box.text.GetString() + "\" ";
    return texts;
}

// ---------------------------------------------------------------------------------------------
// The files the slot operations read, made once in a folder of this test program's own.

struct Files {
    TempDir dir;
    CString filter;                        // a ".filter": "drop" in column B, stored as on
    CString tbl;                           // three rows, one of them long
    CString tbf;                           // "LBAT" without a filter
    CString tbfWithFilter;                 // "LBAT" with its filter, on, and its filtered table
    CString foreignTbf;                    // ".TBF" of other programs, with its filter, on
    CString text;                          // delimited text: three lines, one field long
    CString workbook;                      // an Excel 2.1 worksheet of three rows
    // Excel 97 workbooks in compound files, their streams in the mini stream and in sectors of
    // their own: the compound reader asks for memory for both.
    CString smallCompoundBook;             // three rows
    CString compoundBook;                  // kBookRows rows
};

const int kBookRows = 400;
// Streams shorter than this live in the compound file's mini stream.
const size_t kMiniStreamCutOff = 4096;

bool WriteWholeFile(const char* path, const void* data, size_t size)
{
    CFile file;
    return file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) &&
           file.Write(data, static_cast<UINT>(size)) && file.Close();
}

// The ".TBF" layout: its filter ("keep" in B, on), one image column, two rows and the one
// filtered row that the filter shows of them.
std::vector<BYTE> ForeignTbf()
{
    CMemFile file;
    RecordWriter out(&file);
    auto text = [&](const char* cell) {
        out.I32(static_cast<int32_t>(std::strlen(cell)));
        out.Raw(cell, static_cast<UINT>(std::strlen(cell)));
    };
    out.I32(0x4642542E);                   // ".TBF"
    out.I32(0x901);
    out.I32(0);
    out.I32(0);
    CDataTableFilter filter;
    filter.SetIncludeString(0, "keep");
    filter.ToggleFilterFlag(kFilterInclude1, 1);
    filter.SetEnabled(true);
    filter.Save(out);
    out.I32(0x54584554);                   // "TEXT"
    out.I32(5);                            // image column F
    out.I32(1);
    out.I32(2);                            // rows
    out.I32(2);
    text("TBF");
    text("keep");
    out.I32(4);
    text("foreign");
    text("drop");
    text("");
    text("a row of a table file of another program");
    out.I32(2);                            // filtered columns
    out.U8(0);
    out.I32(0);
    out.U8(1);
    out.I32(0);
    out.I32(1);                            // filtered rows
    text("TBF");
    text("keep");
    return file.Bytes();
}

// The oldest worksheet layout: BOF, a LABEL record per cell (row, column, three attribute bytes,
// a length byte and the text), EOF.
std::vector<BYTE> Biff2Worksheet()
{
    CMemFile file;
    RecordWriter out(&file);
    auto record = [&](uint16_t id, const std::vector<BYTE>& body) {
        out.U16(id);
        out.U16(static_cast<uint16_t>(body.size()));
        if (!body.empty())
            out.Raw(body.data(), static_cast<UINT>(body.size()));
    };
    record(0x0009, {0x00, 0x00, 0x10, 0x00});
    const char* cells[3][2] = {{"w1", "a worksheet cell longer than a cell holds"}, {"w2", "b"}, {"w3", "c"}};
    for (uint16_t row = 0; row < 3; ++row) {
        for (uint16_t column = 0; column < 2; ++column) {
            const std::string cell = cells[row][column];
            std::vector<BYTE> body = {static_cast<BYTE>(row), 0, static_cast<BYTE>(column), 0, 0, 0, 0,
                                      static_cast<BYTE>(cell.size())};
            body.insert(body.end(), cell.begin(), cell.end());
            record(0x0004, body);
        }
    }
    record(0x000A, {});
    return file.Bytes();
}

// An Excel 97 workbook of one sheet: its size, then on each row a shared string and a number
// with two decimals (r + 0.25 on row r).
Bytes Biff8Rows(int rows)
{
    Bytes cells;
    AddRecord(cells, 0x0200, BodyBuilder().U32(0).U32(static_cast<uint32_t>(rows)).U16(0).U16(2).U16(0).bytes);
    for (int row = 0; row < rows; ++row)
        cells = Concat(Concat(cells, LabelSst(row, 0, row % 4)), Number(row, 1, 1, row + 0.25));
    return MakeBook({{"Rows", false, cells}}, SharedStrings());
}

// The workbook of that many rows as the "Workbook" stream of a compound file; true when the
// import will find it there, in the mini stream or not as asked.
bool WriteCompoundBook(const CString& path, int rows, bool inMiniStream)
{
    if (!WriteCompoundFile(path, L"Workbook", Biff8Rows(rows)))
        return false;
    std::vector<uint8_t> stream;
    bool compound = false;
    return LoadExcelStream(path, stream, compound) && compound &&
           (stream.size() < kMiniStreamCutOff) == inMiniStream;
}

const Files& TheFiles()
{
    static std::unique_ptr<Files> files;
    if (files)
        return *files;
    files = std::make_unique<Files>();
    const CString folder = files->dir.Path("table_memory");
    EXPECT_TRUE(::CreateDirectoryA(folder, nullptr));
    auto path = [&](const char* name) { return folder + "\\" + name; };
    MessageBoxRecorder boxes;

    files->filter = path("drop.filter");
    TableSlot source;
    source.Table()->SetCellText(0, 0, "x");
    source.CreateFilter();
    source.SetFilterText(kFilterInclude1, "drop");
    source.ToggleFilterFlag(kFilterInclude1, 1);
    source.ToggleFilter();
    EXPECT_TRUE(source.SaveFilterFile(files->filter));

    // The plain layout: signature, two columns of four bytes each, then the fields.
    files->tbl = path("rows.tbl");
    const std::string tbl = std::string("\x01\x01\x02\x00\x0A\x00\x00\x00\x0A\x00\x00\x00", 12) +
                            "tbl\x10" "a row read from a table file\r" "x\x10y\r" "\x10z\r";
    EXPECT_TRUE(WriteWholeFile(files->tbl, tbl.data(), tbl.size()));

    files->tbf = path("rows.tbf");
    TableSlot rows;
    rows.Table()->SetCellText(0, 0, "tbf");
    rows.Table()->SetCellText(0, 1, "keep");
    rows.Table()->SetCellText(1, 3, "a row read from a table-and-filter file");
    rows.Table()->SetCellText(2, 1, "drop");
    EXPECT_TRUE(WriteTbfFile(rows, files->tbf));

    files->tbfWithFilter = path("filtered.tbf");
    SetUpKeepFilter(rows, false);
    rows.ToggleFilter();
    EXPECT_TRUE(WriteTbfFile(rows, files->tbfWithFilter));

    files->text = path("rows.txt");
    const std::string text = "t1;a field longer than a cell holds;x\r\nt2;;y\r\nt3;z\r\n";
    EXPECT_TRUE(WriteWholeFile(files->text, text.data(), text.size()));

    files->workbook = path("rows.xls");
    const std::vector<BYTE> workbook = Biff2Worksheet();
    EXPECT_TRUE(WriteWholeFile(files->workbook, workbook.data(), workbook.size()));

    CoInitialize(nullptr);
    files->smallCompoundBook = path("small.xls");
    EXPECT_TRUE(WriteCompoundBook(files->smallCompoundBook, 3, true));
    files->compoundBook = path("rows97.xls");
    EXPECT_TRUE(WriteCompoundBook(files->compoundBook, kBookRows, false));
    CoUninitialize();

    files->foreignTbf = path("foreign.tbf");
    const std::vector<BYTE> foreign = ForeignTbf();
    EXPECT_TRUE(WriteWholeFile(files->foreignTbf, foreign.data(), foreign.size()));
    EXPECT_EQ(0u, boxes.Count());
    return *files;
}

// ---------------------------------------------------------------------------------------------
// The operations of a table slot

// What an operation does and answers, and in which filter configurations (bits) it changes
// anything and asks for memory. `prepare` runs on the fresh slot before anything is recorded.
struct SlotOperation {
    const char* name;
    std::function<bool(TableSlot&)> run;
    unsigned changes;
    unsigned allocates;
    std::function<void(TableSlot&)> prepare;
};

// A base row that the filter now accepts, behind the filtered table's back: applying the filter
// again has something new to show.
void AcceptRowOne(TableSlot& slot)
{
    slot.Table()->SetCellText(1, 1, "keep");
}

std::vector<SlotOperation> SlotOperations()
{
    const std::string longText = "a text longer than a cell holds";
    return {
        {"short text over a cell", [](TableSlot& s) { return s.SetCellText("short", 5, 0); }, kEvery, kEvery},
        {"long text over a cell", [=](TableSlot& s) { return s.SetCellText(longText.c_str(), 7, 1); }, kEvery, kEvery},
        {"text in a new row below the table",
         [](TableSlot& s) { return s.SetCellText("below", s.GetRowCount() + 1, 0); }, kEvery, kEvery},
        {"long text past a row's last cell", [=](TableSlot& s) { return s.SetCellText(longText.c_str(), 1, 6); },
         kEvery, kEvery},
        {"rows inserted at the top", [](TableSlot& s) { return s.InsertRows(0, 3); }, kEvery, kEvery},
        {"rows inserted in the middle", [](TableSlot& s) { return s.InsertRows(s.GetRowCount() / 2, 5); }, kEvery, kEvery},
        {"one row deleted", [](TableSlot& s) { return s.DeleteRow(s.GetRowCount() / 2); }, kEvery, kEvery},
        {"rows deleted",
         [](TableSlot& s) {
             const int shown = s.GetRowCount();
             return s.DeleteRows({shown - 1, 0, 3, 3, 100, shown / 2, shown + 5}) == 5;
         },
         kEvery, kEvery},
        {"column inserted", [](TableSlot& s) { return s.InsertColumn(1); }, kEvery, kEvery},
        {"column deleted", [](TableSlot& s) { return s.DeleteColumn(2); }, kEvery, kEvery},
        {"sorted ascending", [](TableSlot& s) { return s.Sort(0, false); }, kEvery, kEvery},
        {"sorted descending", [](TableSlot& s) { return s.Sort(2, true); }, kEvery, kEvery},
        // On from off makes the filter's result; off needs nothing.
        {"filter switched", [](TableSlot& s) { s.ToggleFilter(); return true; }, kWithFilter, Bit(Filter::kSetUpOff)},
        // Applied even while off: the filtered table then holds the filter's rows.
        {"filter applied", [](TableSlot& s) { s.ApplyFilter(); return true; }, kWithFilter, kWithFilter, AcceptRowOne},
        {"filter applied again", [](TableSlot& s) { s.ReapplyFilter(); return true; }, kFilterOn, kFilterOn, AcceptRowOne},
        {"filter text edited", [](TableSlot& s) { s.EditFilterText(kFilterInclude1, "drop"); return true; },
         kWithFilter, kWithFilter},
        {"filter flag toggled", [](TableSlot& s) { return !s.EditFilterFlag(kFilterShow, 3); }, kWithFilter, kWithFilter},
        {"filter created", [](TableSlot& s) { s.CreateFilter(); return true; }, Bit(Filter::kNone), Bit(Filter::kNone)},
        {"filter file loaded", [](TableSlot& s) { return s.LoadFilterFile(TheFiles().filter); }, kEvery, kEvery},
        {"image column toggled", [](TableSlot& s) { return s.ToggleImageColumn(2); }, kEvery, 0},
        {".tbl imported", [](TableSlot& s) { return ImportTableFile(s, TheFiles().tbl); }, kEvery, kEvery},
        {".tbf imported", [](TableSlot& s) { return ImportTableFile(s, TheFiles().tbf); }, kEvery, kEvery},
        {".tbf with its filter imported", [](TableSlot& s) { return ImportTableFile(s, TheFiles().tbfWithFilter); },
         kEvery, kEvery},
        {".tbf of another program imported", [](TableSlot& s) { return ImportTableFile(s, TheFiles().foreignTbf); },
         kEvery, kEvery},
    };
}

// A fresh slot, its undo copy taken as the commands take it, then the operation.
RunFunction SlotRun(const SlotOperation& op, Filter filter)
{
    return [&op, filter](AllocationProbe& probe, int64_t failAt, State* before) {
        TableSlot slot;
        MakeSlot(slot, filter);
        if (op.prepare)
            op.prepare(slot);
        const State start = StateOf(slot);
        if (before)
            *before = start;
        CTableUndo undo;
        undo.PushTableUndo(slot);
        Outcome outcome;
        MessageBoxRecorder boxes;
        Refusing(probe, failAt, outcome, [&] { return op.run(slot); });
        outcome.after = StateOf(slot);
        // The copy shares its rows with the slot: whatever the slot went through, it holds what
        // the slot held before.
        TableSlot kept;
        if (!undo.UndoTableEdit(kept))
            outcome.problem = "the undo copy went";
        else if (StateOf(kept) != start)
            outcome.problem = "the undo copy changed: " + start.Differences(StateOf(kept));
        else if (boxes.Count() != 0)
            outcome.problem = "showed " + BoxTexts(boxes);
        else
            outcome.problem = InStepProblem(slot);
        return outcome;
    };
}

class SlotOperationsWithoutMemory : public ::testing::TestWithParam<Filter> {};

} // namespace

TEST_P(SlotOperationsWithoutMemory, LeaveEverythingAsItWasOrEndAsWithMemoryEnough)
{
    const Filter filter = GetParam();
    TheFiles();
    for (const SlotOperation& op : SlotOperations()) {
        const ProbeResult result = Probe(SlotRun(op, filter), (op.changes & Bit(filter)) != 0,
                                         (op.allocates & Bit(filter)) != 0);
        EXPECT_EQ("", result.fault) << op.name;
        ShowCounts(op.name, NameOf(filter), result);
    }
}

INSTANTIATE_TEST_SUITE_P(Filter, SlotOperationsWithoutMemory,
                         ::testing::Values(Filter::kNone, Filter::kSetUpOff, Filter::kHidingRows,
                                           Filter::kHidingAColumn),
                         [](const ::testing::TestParamInfo<Filter>& info) { return NameOf(info.param); });

// Undo takes what a copy holds; it asks for nothing, so it cannot fail when nothing is left.
TEST_P(SlotOperationsWithoutMemory, UndoAsksForNoMemory)
{
    TableSlot slot;
    MakeSlot(slot, GetParam());
    CTableUndo undo;
    const State first = StateOf(slot);
    undo.PushTableUndo(slot);
    ASSERT_TRUE(slot.SetCellText("a text typed after the first copy", 3, 1));
    const State second = StateOf(slot);
    undo.PushTableUndo(slot);
    ASSERT_TRUE(slot.Sort(0, true));
    ASSERT_TRUE(slot.InsertColumn(0));
    ASSERT_NE(second, StateOf(slot));
    ASSERT_NE(first, second);

    // Every request fails while the two steps are undone; nothing is checked before memory is back.
    AllocationProbe probe;
    probe.FailRequestsOf(1);
    bool undone = false;
    bool threw = false;
    try {
        undone = undo.UndoTableEdit(slot) && undo.UndoTableEdit(slot);
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    probe.StopFailing();
    EXPECT_FALSE(threw);
    EXPECT_TRUE(undone);
    EXPECT_EQ(0u, probe.FailedCount());
    EXPECT_EQ("", first.Differences(StateOf(slot)));
    EXPECT_EQ("", InStepProblem(slot));
    EXPECT_FALSE(undo.CanUndo());
}

// ---------------------------------------------------------------------------------------------
// The table alone

namespace {

struct TableOperation {
    const char* name;
    std::function<bool(CDataTableBase&)> run;
};

// A "TABL" record of 300 rows, every third with a long text in B.
std::vector<BYTE> TableRecord()
{
    CDataTableBase table;
    for (int row = 0; row < 300; ++row) {
        table.SetCellText(row, 0, ("loaded " + std::to_string(row)).c_str());
        if (row % 3 == 0)
            table.SetCellText(row, 1, ("a loaded text longer than a cell " + std::to_string(row)).c_str());
    }
    table.SetImageColumn(7, true);
    CMemFile file;
    table.Save(&file);
    return file.Bytes();
}

std::vector<TableOperation> TableOperations()
{
    const std::string longText = "a text longer than a cell holds";
    const std::vector<BYTE> record = TableRecord();
    return {
        // Row 6 has three cells: the text needs empty cells D..I before it.
        {"long text in a new column", [=](CDataTableBase& t) { return t.SetCellText(6, 9, longText.c_str()); }},
        {"long text in the next cell", [=](CDataTableBase& t) { return t.SetCellText(5, 3, longText.c_str(), 31); }},
        {"long text in a new row", [=](CDataTableBase& t) { return t.SetCellText(kRows + 2, 5, longText.c_str()); }},
        {"column inserted", [](CDataTableBase& t) { t.InsertColumn(1); return true; }},
        {"column deleted", [](CDataTableBase& t) { t.DeleteColumn(0); return true; }},
        {"record loaded over the table",
         [=](CDataTableBase& t) {
             std::vector<BYTE> bytes(record);
             CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
             return t.Load(&file);
         }},
    };
}

// A fresh table, with or without a copy that shares its rows (an undo copy), then the operation.
RunFunction TableRun(const TableOperation& op, bool shared)
{
    return [&op, shared](AllocationProbe& probe, int64_t failAt, State* before) {
        TableSlot slot;
        MakeSlot(slot, Filter::kNone);
        CDataTableBase& table = *slot.Table();
        State start;
        start.parts[kBase] = TableText(&table);
        if (before)
            *before = start;
        std::unique_ptr<CDataTableBase> copy;
        if (shared)
            copy = std::make_unique<CDataTableBase>(table);
        Outcome outcome;
        Refusing(probe, failAt, outcome, [&] { return op.run(table); });
        outcome.after.parts[kBase] = TableText(&table);
        if (copy && TableText(copy.get()) != start.parts[kBase])
            outcome.problem = "the copy changed";
        return outcome;
    };
}

} // namespace

TEST(TableOperationsWithoutMemory, LeaveTheTableAndItsCopyAsTheyWereOrEndAsWithMemoryEnough)
{
    for (const TableOperation& op : TableOperations()) {
        for (bool shared : {false, true}) {
            const ProbeResult result = Probe(TableRun(op, shared), true, true);
            EXPECT_EQ("", result.fault) << op.name << (shared ? ", shared with a copy" : "");
            ShowCounts(op.name, shared ? "shared" : "alone", result);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The document's table commands

namespace {

struct DocumentOperation {
    const char* action;                    // as the message names it
    std::function<bool(COstrelindSoftLabelDoc&)> run;
    const char* file = "";                 // what it reads, where several operations share an action
};

// As the table view imports a workbook: into the base table, then the filter applied again.
std::function<bool(COstrelindSoftLabelDoc&)> ImportWorkbook(CString Files::*file)
{
    return [file](COstrelindSoftLabelDoc& d) {
        TableSlot& slot = d.CurrentSlot();
        if (ImportExcelFile(*slot.Table(), TheFiles().*file, nullptr) != ExcelImportResult::kImported)
            return false;
        slot.ReapplyFilter();
        return true;
    };
}

std::vector<DocumentOperation> DocumentOperations()
{
    return {
        {"sort the table", [](COstrelindSoftLabelDoc& d) { return d.SortTable(0, true); }},
        {"delete the rows",
         [](COstrelindSoftLabelDoc& d) { return d.DeleteTableRows({0, 5, 100, d.GetTableRowCount() - 1}); }},
        {"insert a column", [](COstrelindSoftLabelDoc& d) { return d.InsertTableColumn(1); }},
        {"delete the columns",
         [](COstrelindSoftLabelDoc& d) { return d.DeleteTableColumn(1) && d.DeleteTableColumn(1); }},
        {"import the text file",
         [](COstrelindSoftLabelDoc& d) { return ImportDelimitedText(d.CurrentSlot(), TheFiles().text, ';', false); }},
        {"import the workbook", ImportWorkbook(&Files::workbook), " (Excel 2.1)"},
        {"import the workbook", ImportWorkbook(&Files::smallCompoundBook), " (Excel 97, mini stream)"},
        {"import the workbook", ImportWorkbook(&Files::compoundBook), " (Excel 97, 400 rows)"},
    };
}

State DocumentStateOf(COstrelindSoftLabelDoc& doc)
{
    State state = StateOf(doc.CurrentSlot());
    state.parts[kDocument] = std::string(doc.IsModified() ? "modified" : "saved") + ", " +
                             std::to_string(doc.GetTableUndo(doc.GetCurrentTableIndex()).GetCopyCount()) +
                             " undo copies, filter result " + (doc.GetFilterResultFlag() ? "1" : "0");
    return state;
}

const char kNoMemory[] = "There is not enough memory to ";

// A project with the table, one cell edited (one undo copy) and saved; then the command through
// ChangeTable. A run in which the command told of memory running out counts as one that threw.
// Undo must then bring back the state before the command (when it went through) and the state
// before the edit.
RunFunction DocumentRun(const DocumentOperation& op, Filter filter)
{
    return [&op, filter](AllocationProbe& probe, int64_t failAt, State* before) {
        auto doc = NewDoc();
        TableSlot& slot = doc->CurrentSlot();
        MakeSlot(slot, filter);
        const State original = StateOf(slot);
        Outcome outcome;
        if (!doc->EditTableCell("edited before the command", 2, 0)) {
            outcome.problem = "the edit before the command went wrong";
            return outcome;
        }
        doc->SetModifiedFlag(FALSE);
        const State start = DocumentStateOf(*doc);
        if (before)
            *before = start;
        MessageBoxRecorder boxes;
        Refusing(probe, failAt, outcome, [&] { return doc->ChangeTable(op.action, [&](TableSlot&) { return op.run(*doc); }); });
        if (outcome.threw) {
            outcome.problem = "the command threw";
            return outcome;
        }
        outcome.after = DocumentStateOf(*doc);
        // The message names the command, whatever part of it found no memory.
        const std::string noMemory = kNoMemory + std::string(op.action) + ".";
        if (boxes.Count() == 1 && std::strncmp(boxes[0].text, noMemory.c_str(), noMemory.size()) == 0) {
            outcome.threw = true;
            if (outcome.answer)
                outcome.problem = "answered true after telling of memory running out";
        } else if (boxes.Count() != 0) {
            outcome.problem = "showed " + BoxTexts(boxes);
        }
        if (!outcome.problem.empty())
            return outcome;
        CTableUndo& undo = doc->GetTableUndo(doc->GetCurrentTableIndex());
        State beforeCommand = start;
        beforeCommand.parts[kDocument].clear();
        if (!outcome.threw && StateOf(slot) == beforeCommand)
            outcome.problem = "the command left the table as it was";
        else if (!outcome.threw && (!undo.UndoTableEdit(slot) || StateOf(slot) != beforeCommand))
            outcome.problem = "undo did not bring back the table before the command";
        else if (!undo.UndoTableEdit(slot) || StateOf(slot) != original)
            outcome.problem = "undo did not bring back the table before the edit";
        return outcome;
    };
}

} // namespace

TEST(DocumentTableCommandsWithoutMemory, LeaveTheProjectAsItWasAndSaySoOrTakeOneUndoStep)
{
    TheFiles();
    for (const DocumentOperation& op : DocumentOperations()) {
        for (Filter filter : {Filter::kNone, Filter::kHidingRows, Filter::kHidingAColumn}) {
            const ProbeResult result = Probe(DocumentRun(op, filter), true, true);
            EXPECT_EQ("", result.fault) << op.action << op.file << ", " << NameOf(filter);
            ShowCounts(std::string(op.action) + op.file, NameOf(filter), result);
        }
    }
}
