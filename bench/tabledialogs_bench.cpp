// Figures of the table view's Sequence and Repeat commands and of the filter dialog: a sequence
// 1..65,536 into an empty table, 1..1,000 with Insert into a 65,536-row table, and one mark
// toggled by a click in the filter dialog while the filter is on over 65,536 rows (the filter
// applied again and the grid redrawn). Then the cost of writing a 65,536-row table cell by cell,
// beside which the inserts read: N values with Insert into an N-row table for growing N, and
// 1,000 values or copies with Insert into 65,536 rows, each with the filter off and with a filter
// on that shows half the rows. Every fill takes its undo copy first, as the commands do.
//
// Usage: tabledialogs_bench [--max N]   (N-into-N runs above N rows are left out: a store whose
// insert costs grow with the table takes minutes for the largest with the filter on)
//        tabledialogs_bench --only N    (only the N-into-N runs of that N, in a process that has
// done nothing before: the heap as the earlier figures leave it moves these by a tenth)
#include "document/labeldoc.h"
#include "document/tablefilter.h"
#include "framework/app.h"
#include "ui/tablefill.h"
#include "ui/tablefilterdlg.h"

#include "bench/benchclock.h"

#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {
using bench::Now;

double Sequence(COstrelindSoftLabelDoc& doc, const char* stop, bool insert)
{
    SequenceSettings s;
    s.start = "1";
    s.stop = stop;
    s.insert = insert;
    TableSlot& slot = doc.GetTableSlot(0);
    const double start = Now();
    doc.GetTableUndo(0).PushTableUndo(slot);
    SlotFillTarget target(slot);
    TableFillResult result;
    FillSequence(s, target, 0, 0, result);
    return Now() - start;
}

std::unique_ptr<COstrelindSoftLabelDoc> NewDoc()
{
    auto doc = std::make_unique<COstrelindSoftLabelDoc>();
    doc->m_bAutoDelete = FALSE;
    doc->OnNewDocument();
    return doc;
}

// Column A counts the rows, column B says whether the row is even or odd: the filter below keeps
// the even half. The time of the writes alone.
double MakeTable(COstrelindSoftLabelDoc& doc, int rows)
{
    TableSlot& slot = doc.GetTableSlot(0);
    char text[16];
    const double start = Now();
    for (int r = 0; r < rows; ++r) {
        std::snprintf(text, sizeof text, "%d", r);
        slot.SetCellText(text, r, 0);
        slot.SetCellText(r % 2 == 0 ? "even" : "odd", r, 1);
    }
    return Now() - start;
}

// Include condition 1 = "even", tested in column B, switched on as the ribbon's Enable does.
void FilterEvenRows(COstrelindSoftLabelDoc& doc)
{
    TableSlot& slot = doc.GetTableSlot(0);
    slot.CreateFilter();
    slot.SetFilterText(kFilterInclude1, "even");
    slot.ToggleFilterFlag(kFilterInclude1, 1);
    doc.ToggleTableFilter();
}

// One fill as the command runs it: the undo copy, then the cells.
struct FillTime {
    double undo = 0;
    double total = 0;
};

FillTime TimedFill(COstrelindSoftLabelDoc& doc, const std::function<void(TableFillTarget&)>& fill)
{
    TableSlot& slot = doc.GetTableSlot(0);
    FillTime time;
    const double start = Now();
    doc.GetTableUndo(0).PushTableUndo(slot);
    time.undo = Now() - start;
    SlotFillTarget target(slot);
    fill(target);
    time.total = Now() - start;
    return time;
}

void SequenceWithInsert(TableFillTarget& target, int count)
{
    SequenceSettings s;
    s.start = "1";
    s.stop = std::to_string(count).c_str();
    s.insert = true;
    TableFillResult result;
    FillSequence(s, target, 0, 0, result);
}

void RepeatWithInsert(TableFillTarget& target, int copies)
{
    RepeatSettings s;
    s.column = 0;
    s.row = 2;
    s.copies = copies;
    s.text = "repeated";
    s.insert = true;
    TableFillResult result;
    FillRepeat(s, target, result);
}

const char* FilterName(bool filtered)
{
    return filtered ? "filter on " : "filter off";
}

void PrintFill(const char* what, bool filtered, const FillTime& time, COstrelindSoftLabelDoc& doc)
{
    std::printf("%s, %s: %.1f ms (undo copy %.1f ms; rows now %d shown, %d base)\n", what, FilterName(filtered),
                time.total, time.undo, doc.GetTableRowCount(), doc.GetTableSlot(0).Table()->GetRowCount());
}

// N values with Insert into an N-row table, from row 1 of column A. The fill time; -1 when the
// filtered table does not show the half it should.
double SequenceIntoOwnSize(int rows, bool filtered)
{
    auto doc = NewDoc();
    MakeTable(*doc, rows);
    if (filtered) {
        FilterEvenRows(*doc);
        if (doc->GetTableRowCount() != rows / 2) {
            std::printf("N = %d: the filter shows %d rows, not %d\n", rows, doc->GetTableRowCount(), rows / 2);
            return -1;
        }
    }
    const FillTime time = TimedFill(*doc, [rows](TableFillTarget& target) { SequenceWithInsert(target, rows); });
    std::printf("sequence of N with Insert into N rows, N = %5d, %s: %9.1f ms (undo copy %.1f ms; rows now %d shown, "
                "%d base)\n",
                rows, FilterName(filtered), time.total, time.undo, doc->GetTableRowCount(),
                doc->GetTableSlot(0).Table()->GetRowCount());
    return time.total;
}

// 1,000 values or copies with Insert into a 65,536-row table.
void IntoFullTable(const char* what, bool filtered, const std::function<void(TableFillTarget&)>& fill)
{
    auto doc = NewDoc();
    MakeTable(*doc, 65536);
    if (filtered)
        FilterEvenRows(*doc);
    PrintFill(what, filtered, TimedFill(*doc, fill), *doc);
}

void PrintGrowth(int small, int large, const double off[], const double on[], int smallIndex, int largeIndex)
{
    auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };
    std::printf("growth of the N-into-N fill, N = %d against N = %d (%dx rows): filter off %.1fx, filter on %.1fx\n",
                large, small, large / small, ratio(off[largeIndex], off[smallIndex]),
                ratio(on[largeIndex], on[smallIndex]));
}
} // namespace

int main(int argc, char** argv)
{
    int maxRows = 1 << 30;
    int only = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--max") == 0)
            maxRows = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--only") == 0)
            only = std::atoi(argv[i + 1]);
    }

    INITCOMMONCONTROLSEX controls = { sizeof controls, ICC_WIN95_CLASSES };
    ::InitCommonControlsEx(&controls);
    CWinApp app("KORVELTA-PRINT-bench");
    if (only > 0) {
        // One size of the N-into-N fill alone, in a process that has done nothing else.
        SequenceIntoOwnSize(only, false);
        SequenceIntoOwnSize(only, true);
        return 0;
    }

    {
        auto empty = NewDoc();
        std::printf("sequence 1..65536 into an empty table: %.1f ms\n", Sequence(*empty, "65536", false));
    }

    {
        auto big = NewDoc();
        for (int r = 0; r < 65536; ++r)
            big->GetTableSlot(0).SetCellText(std::to_string(r).c_str(), r, 1);
        const double inserted = Sequence(*big, "1000", true);
        std::printf("sequence 1..1000 with Insert into 65536 rows: %.1f ms (rows now %d)\n", inserted,
                    big->GetTableSlot(0).GetRowCount());
    }

    {
        auto filtered = NewDoc();
        TableSlot& slot = filtered->GetTableSlot(0);
        for (int r = 0; r < 65536; ++r) {
            slot.SetCellText(std::to_string(r).c_str(), r, 0);
            slot.SetCellText("x", r, 1);
        }
        slot.CreateFilter();
        slot.Filter()->SetIncludeString(0, "7");
        slot.ToggleFilter();
        CTableFilterDlg* dialog = nullptr;
        OpenTableFilterDialog(*filtered, 0, nullptr, dialog);
        if (dialog == nullptr) {
            std::printf("the filter dialog did not open\n");
            return 1;
        }
        CGridCtrl& grid = dialog->Grid();
        grid.UpdateWindow();
        RECT rect;
        for (int i = 0; i < 3; ++i) {
            // Moving onto another flag cell turns its mark over (include condition 1 on A, then B...).
            grid.GetCellRect(6, 2 + i, &rect);
            const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            const double start = Now();
            grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
            grid.SendMessage(WM_LBUTTONUP, 0, point);
            grid.UpdateWindow();
            std::printf("filter mark toggled over 65536 rows with redraw: %.1f ms (rows shown %d)\n", Now() - start,
                        filtered->GetTableRowCount());
        }
        CloseTableFilterDialog(dialog);
    }

    {
        auto made = NewDoc();
        const double time = MakeTable(*made, 65536);
        std::printf("make a 65536-row table (two cells a row): %.1f ms (rows %d)\n", time, made->GetTableRowCount());
    }

    // Inserting N rows one by one into N rows: a store that inserts in constant time per row
    // stays near twice the make time; one that moves the rows below each insert grows as N * N.
    const int sizes[] = { 8192, 16384, 32768 };
    const int sizeCount = 3;
    double off[sizeCount] = {}, on[sizeCount] = {};
    for (int i = 0; i < sizeCount; ++i) {
        if (sizes[i] > maxRows) {
            std::printf("sequence of N with Insert into N rows, N = %5d: left out (--max %d)\n", sizes[i], maxRows);
            continue;
        }
        off[i] = SequenceIntoOwnSize(sizes[i], false);
        on[i] = SequenceIntoOwnSize(sizes[i], true);
    }

    auto sequence1000 = [](TableFillTarget& target) { SequenceWithInsert(target, 1000); };
    auto repeat1000 = [](TableFillTarget& target) { RepeatWithInsert(target, 1000); };
    IntoFullTable("sequence 1..1000 with Insert into 65536 rows", false, sequence1000);
    IntoFullTable("sequence 1..1000 with Insert into 65536 rows", true, sequence1000);
    IntoFullTable("repeat 1000 copies with Insert into 65536 rows", false, repeat1000);
    IntoFullTable("repeat 1000 copies with Insert into 65536 rows", true, repeat1000);

    if (off[2] > 0 && off[0] > 0)
        PrintGrowth(sizes[0], sizes[2], off, on, 0, 2);
    else if (off[1] > 0 && off[0] > 0)
        PrintGrowth(sizes[0], sizes[1], off, on, 0, 1);
    else
        std::printf("growth of the N-into-N fill: too few sizes run\n");
    return 0;
}
