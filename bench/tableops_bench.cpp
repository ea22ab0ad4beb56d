// Times the table commands as a person gives them in the table view of a 65,536 x 26 table of
// short texts ("R12345C03"), each sent to the view as its command, so that each takes its undo
// copy as the view does:
// - Sort ascending by column D (a click into D1 first);
// - Delete of 10,000 and of 30,000 whole rows selected in the grid, from the first row on;
// - Insert column at column C (a click into C1 first) and Delete of the whole column C selected.
// Each with the filter off and with a filter on that leaves out the rows whose column A holds a 5
// (36,450 rows shown: enough for the 30,000-row delete). The rows are in a scrambled order, so
// that the sort moves them. A figure is the command alone; the time to build the table and to
// open the view is printed beside it. Each run of a case takes a process of its own and a fresh
// table, so that what one run freed does not count in the next; a figure is the median of three
// runs (--runs N for another count), every run's figure printed after it.
//
// Usage: tableops_bench [--runs N | sort|delete10000|delete30000|insertcolumn|deletecolumn on|off]
#include "document/labeldoc.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "framework/doctempl.h"
#include "framework/msgbox.h"
#include "ui/commandids.h"
#include "ui/tableview.h"

#include "bench/benchclock.h"
#include "bench/tableviewhost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Now;
using bench::Pump;

const int kRows = 65536;
const int kColumns = 26;
const char kUsage[] =
    "usage: tableops_bench [--runs N | sort|delete10000|delete30000|insertcolumn|deletecolumn on|off]\n";

// Row r holds key (r * 40503 + 12345) mod 65,536: every key once, in no order.
int KeyOfRow(int row)
{
    return static_cast<int>((static_cast<unsigned>(row) * 40503u + 12345u) & 0xFFFFu);
}

std::string CellText(int key, int column)
{
    char text[32];
    std::snprintf(text, sizeof text, "R%05dC%02d", key, column);
    return text;
}

const char* FilterName(bool filter)
{
    return filter ? "filter on " : "filter off";
}

struct Bench {
    std::unique_ptr<COstrelindSoftLabelDoc> doc;
    CWnd host;
    COstrelindSoftTableView* view = nullptr;
    double built = 0;    // ms to write the cells (and switch the filter on)
    double opened = 0;   // ms to open the view over it

    void Open(bool filter)
    {
        double start = Now();
        doc = std::make_unique<COstrelindSoftLabelDoc>();
        doc->m_bAutoDelete = FALSE;
        doc->OnNewDocument();
        CDataTableBase* table = doc->CurrentSlot().Table();
        for (int r = 0; r < kRows; ++r) {
            const int key = KeyOfRow(r);
            for (int c = 0; c < kColumns; ++c)
                table->SetCellText(r, c, CellText(key, c).c_str());
        }
        if (filter) {
            // Column A must not contain "5", switched on as the ribbon's Enable does.
            TableSlot& slot = doc->CurrentSlot();
            slot.CreateFilter();
            slot.SetFilterText(kFilterExclude1, "5");
            slot.ToggleFilterFlag(kFilterExclude1, 0);
            doc->ToggleTableFilter();
        }
        built = Now() - start;

        start = Now();
        view = bench::OpenTableView(host, doc.get());
        opened = Now() - start;
    }

    // A left click into grid cell (row, column), as the mouse gives it; true when the view took
    // that column as its current one.
    bool Click(int row, int column)
    {
        CGridCtrl* grid = view->GetGrid();
        RECT cell;
        if (!grid->GetCellRect(row, column, &cell))
            return false;
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        grid->SendMessage(WM_LBUTTONUP, 0, at);
        Pump();
        return view->GetCurrentColumn() == column;
    }

    // The command as a ribbon button or key sends it; its milliseconds.
    double Command(UINT id)
    {
        const double start = Now();
        view->SendMessage(WM_COMMAND, id);
        return Now() - start;
    }

    std::string Cell(int row, int column) const { return doc->GetTableCellText(row, column); }
    int ShownRows() const { return doc->GetTableRowCount(); }
    int BaseRows() const { return doc->CurrentSlot().Table()->GetRowCount(); }

    void Close()
    {
        view->DestroyWindow();
        host.DestroyWindow();
        Pump();
        // The process ends here: the table's memory goes with it, unfreed cell by cell.
        doc.release();
    }
};

void PrintFigure(const char* what, bool filter, double ms, const Bench& b, const std::string& check, bool ok)
{
    std::printf("%-32s %s: %9.1f ms  (table built in %.0f ms, view opened in %.0f ms; %s)%s\n", what,
                FilterName(filter), ms, b.built, b.opened, check.c_str(), ok ? "" : "  NOT DONE");
}

int RunSort(bool filter)
{
    Bench b;
    b.Open(filter);
    const int column = 3;    // D
    if (!b.Click(1, column + 1)) {
        std::printf("sort: the click into D1 did not make D the current column\n");
        return 1;
    }
    const int rows = b.ShownRows();
    const std::string before = b.Cell(0, column);
    const double ms = b.Command(ID_TABLE_SORT_ASCENDING);
    // Key 0 shows with and without the filter: it comes first, its row with it.
    const bool ok = before != CellText(0, column) && b.Cell(0, column) == CellText(0, column) &&
                    b.Cell(0, 0) == CellText(0, 0) && b.ShownRows() == rows;
    PrintFigure("sort ascending by column D,", filter, ms, b,
                "rows " + std::to_string(b.ShownRows()) + ", D1 " + before + " -> " + b.Cell(0, column), ok);
    b.Close();
    return ok ? 0 : 1;
}

int RunDeleteRows(bool filter, int count)
{
    Bench b;
    b.Open(filter);
    const int rows = b.ShownRows();
    const int baseRows = b.BaseRows();
    if (rows < count) {
        std::printf("delete %d rows: the table shows only %d rows\n", count, rows);
        return 1;
    }
    const std::string next = b.Cell(count, 0);
    CGridCtrl* grid = b.view->GetGrid();
    grid->SetSelectedRange(1, 1, count, grid->GetColumnCount() - 1);
    const double ms = b.Command(ID_EDIT_DELETE);
    const bool ok = b.ShownRows() == rows - count && b.BaseRows() == baseRows - count && b.Cell(0, 0) == next;
    char what[64];
    std::snprintf(what, sizeof what, "delete %d whole rows,", count);
    PrintFigure(what, filter, ms, b,
                "rows " + std::to_string(b.ShownRows()) + " shown, " + std::to_string(b.BaseRows()) + " base, A1 now " +
                    b.Cell(0, 0),
                ok);
    b.Close();
    return ok ? 0 : 1;
}

int RunInsertColumn(bool filter)
{
    Bench b;
    b.Open(filter);
    const int column = 2;    // C
    if (!b.Click(1, column + 1)) {
        std::printf("insert column: the click into C1 did not make C the current column\n");
        return 1;
    }
    const int last = b.ShownRows() - 1;
    const std::string moved = b.Cell(last, column);
    const double ms = b.Command(ID_TABLE_INSERT_COLUMN);
    const bool ok = b.Cell(last, column).empty() && b.Cell(last, column + 1) == moved && b.ShownRows() == last + 1;
    PrintFigure("insert column at C,", filter, ms, b, "last row's C " + moved + " now in D", ok);
    b.Close();
    return ok ? 0 : 1;
}

int RunDeleteColumn(bool filter)
{
    Bench b;
    b.Open(filter);
    const int column = 2;    // C
    const int last = b.ShownRows() - 1;
    const std::string moved = b.Cell(last, column + 1);
    CGridCtrl* grid = b.view->GetGrid();
    grid->SetSelectedRange(1, column + 1, grid->GetRowCount() - 1, column + 1);
    const double ms = b.Command(ID_EDIT_DELETE);
    const bool ok = b.Cell(last, column) == moved && b.ShownRows() == last + 1;
    PrintFigure("delete whole column C,", filter, ms, b, "last row's D " + moved + " now in C", ok);
    b.Close();
    return ok ? 0 : 1;
}

// One case in a process of its own: its exit status and what it printed. The output is read
// while it runs and once more after it ended, not up to the pipe's end: a process that Wine
// starts for the first window may inherit the pipe and hold it open.
struct ChildRun {
    int status = 1;
    std::string text;
    double ms = -1;
};

ChildRun RunChild(const char* self, const std::string& arguments)
{
    ChildRun run;
    SECURITY_ATTRIBUTES inherit = { sizeof inherit, nullptr, TRUE };
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 65536))
        return run;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string line = std::string("\"") + self + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    const BOOL started =
        CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        run.text = arguments + ": could not be started\n";
        return run;
    }
    auto drain = [&] {
        DWORD waiting = 0;
        char buffer[4096];
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
            DWORD got = 0;
            if (!ReadFile(readEnd, buffer, waiting < sizeof buffer ? waiting : sizeof buffer, &got, nullptr) ||
                got == 0)
                break;
            run.text.append(buffer, got);
        }
    };
    while (WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT)
        drain();
    drain();
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(readEnd);
    run.status = static_cast<int>(code);
    // The figure follows the first ": " of the case's line.
    const size_t colon = run.text.find(": ");
    if (run.status == 0 && colon != std::string::npos)
        run.ms = std::strtod(run.text.c_str() + colon + 2, nullptr);
    return run;
}

// A case run `runs` times, each on a fresh table in a fresh process: the line of the median run,
// with every run's figure after it. False when a run failed.
bool RunCase(const char* self, const std::string& arguments, int runs)
{
    std::vector<ChildRun> done;
    for (int i = 0; i < runs; ++i) {
        ChildRun run = RunChild(self, arguments);
        if (run.ms < 0) {
            std::printf("%s%s: ended with status %d\n", run.text.c_str(), arguments.c_str(), run.status);
            return false;
        }
        done.push_back(run);
    }
    std::vector<const ChildRun*> order;
    for (const ChildRun& run : done)
        order.push_back(&run);
    std::sort(order.begin(), order.end(), [](const ChildRun* a, const ChildRun* b) { return a->ms < b->ms; });
    std::string text = order[(order.size() - 1) / 2]->text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    std::string figures;
    char figure[32];
    for (const ChildRun& run : done) {
        std::snprintf(figure, sizeof figure, " %.1f", run.ms);
        figures += figure;
    }
    std::printf("%s  [median of %d runs:%s ms]\n", text.c_str(), runs, figures.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    MessageBoxHook quiet = [](const MessageBoxRequest&) { return IDOK; };
    SetMessageBoxHook(quiet);
    int runs = 3;
    if (argc >= 3 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::atoi(argv[2]);
        if (runs < 1)
            runs = 1;
    } else if (argc >= 3) {
        const bool filter = std::strcmp(argv[2], "on") == 0;
        if (std::strcmp(argv[1], "sort") == 0)
            return RunSort(filter);
        if (std::strcmp(argv[1], "delete10000") == 0)
            return RunDeleteRows(filter, 10000);
        if (std::strcmp(argv[1], "delete30000") == 0)
            return RunDeleteRows(filter, 30000);
        if (std::strcmp(argv[1], "insertcolumn") == 0)
            return RunInsertColumn(filter);
        if (std::strcmp(argv[1], "deletecolumn") == 0)
            return RunDeleteColumn(filter);
        std::printf("%s", kUsage);
        return 2;
    }
    int failed = 0;
    for (const char* command : {"sort", "delete10000", "delete30000", "insertcolumn", "deletecolumn"})
        for (const char* filter : {"off", "on"})
            failed += !RunCase(argv[0], std::string(command) + " " + filter, runs);
    return failed;
}
