// Editing a full-size table: 65,536 rows x 26 columns of 22-character texts, the filter off and
// on (on: a filter that hides column Z and keeps every row, so the filtered table is full size too).
// - "edits": 100 single-cell edits through the document's edit path, each with its undo copy;
//   median and worst milliseconds per edit, and the private bytes after the edits against those
//   after loading.
// - "delete": one delete command over 30,000 whole rows (rows 20,001 .. 50,000), with its undo copy.
// Each case runs in a process of its own, so that what one case freed does not count in the next.
#include "document/labeldoc.h"
#include "document/tableslot.h"
#include "document/tableundo.h"

#include "bench/benchclock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const int kRows = 65536;
const int kColumns = 26;
const int kEdits = 100;
const int kDeleteFirst = 20000;
const int kDeleteCount = 30000;

// Committed private bytes, by walking the address space (Wine's process counters do not follow
// what the heap commits).
double PrivateBytes()
{
    double total = 0;
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const char* at = static_cast<const char*>(info.lpMinimumApplicationAddress);
    const char* end = static_cast<const char*>(info.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    while (at < end && VirtualQuery(at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += static_cast<double>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at)
            break;
        at = next;
    }
    return total;
}

// A 22-character text that differs from cell to cell.
std::string CellText(int row, int column, int serial)
{
    char text[32];
    std::snprintf(text, sizeof text, "Item-%c%06d-%05d-%04d", 'A' + column, row, serial % 100000, column * 37 % 10000);
    text[22] = '\0';
    return text;
}

std::unique_ptr<COstrelindSoftLabelDoc> LoadFullTable(bool filterOn)
{
    auto doc = std::make_unique<COstrelindSoftLabelDoc>();
    doc->m_bAutoDelete = FALSE;
    doc->OnNewDocument();
    CDataTableBase* table = doc->CurrentSlot().Table();
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            table->SetCellText(row, column, CellText(row, column, row + column).c_str());
    if (filterOn) {
        TableSlot& slot = doc->CurrentSlot();
        slot.CreateFilter();
        slot.ToggleFilterFlag(kFilterShow, kColumns - 1);
        doc->ToggleTableFilter();
    }
    return doc;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int RunEdits(bool filterOn)
{
    auto doc = LoadFullTable(filterOn);
    const double loaded = PrivateBytes();
    const int shownColumns = filterOn ? kColumns - 1 : kColumns;
    std::mt19937 random(54);
    std::vector<double> times;
    std::string last;
    int lastRow = 0, lastColumn = 0;
    for (int edit = 0; edit < kEdits; ++edit) {
        lastRow = static_cast<int>(random() % kRows);
        lastColumn = static_cast<int>(random() % shownColumns);
        last = CellText(lastRow, lastColumn, 90000 + edit);
        const double start = bench::Now();
        // The table view's end of a cell edit: one undo copy, then the text.
        doc->EditTableCell(last.c_str(), lastRow, lastColumn);
        times.push_back(bench::Now() - start);
    }
    const double edited = PrivateBytes();
    const bool ok = last == doc->GetTableCellText(lastRow, lastColumn);
    std::printf("edits, filter %-3s  median %8.2f ms  worst %8.2f ms  private %7.1f MB after loading, %7.1f MB "
                "after %d edits (x %.2f)%s\n",
                filterOn ? "on" : "off", Median(times), *std::max_element(times.begin(), times.end()),
                loaded / 1048576.0, edited / 1048576.0, kEdits, edited / loaded, ok ? "" : "  EDIT LOST");
    return ok ? 0 : 1;
}

int RunDelete(bool filterOn)
{
    auto doc = LoadFullTable(filterOn);
    const std::string after = doc->GetTableCellText(kDeleteFirst + kDeleteCount, 0);
    std::vector<int> rows;
    for (int row = kDeleteFirst; row < kDeleteFirst + kDeleteCount; ++row)
        rows.push_back(row);
    const double start = bench::Now();
    // The table view's whole-row delete.
    doc->GetTableUndo(doc->GetCurrentTableIndex()).PushTableUndo(doc->CurrentSlot());
    doc->DeleteTableRows(rows);
    const double ms = bench::Now() - start;
    const bool ok = doc->GetTableRowCount() == kRows - kDeleteCount && after == doc->GetTableCellText(kDeleteFirst, 0);
    std::printf("delete %d of %d rows, filter %-3s  %9.1f ms%s\n", kDeleteCount, kRows, filterOn ? "on" : "off", ms,
                ok ? "" : "  WRONG ROWS");
    return ok ? 0 : 1;
}

int RunChild(const char* self, const char* arguments)
{
    std::string line = std::string("\"") + self + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc >= 3) {
        const bool filterOn = std::strcmp(argv[2], "on") == 0;
        if (std::strcmp(argv[1], "edits") == 0)
            return RunEdits(filterOn);
        if (std::strcmp(argv[1], "delete") == 0)
            return RunDelete(filterOn);
        std::printf("usage: tableedit_bench [edits|delete on|off]\n");
        return 2;
    }
    int failed = 0;
    for (const char* arguments : {"edits off", "edits on", "delete off", "delete on"})
        failed += RunChild(argv[0], arguments) != 0;
    return failed;
}
