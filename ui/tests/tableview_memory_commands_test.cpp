// The table view's commands when memory runs out, sent as a person sends them: a WM_COMMAND to the
// view over cells selected as the mouse selects them, the grid's Delete key as a key, Replace All
// through the view's find code. Each command runs once with memory enough, which gives the result
// it must reach; then again from the same start with the first request of the process refused,
// then the second, and so on until a run refuses none. Every such run either leaves the project
// as it was (the table slot, the modified flag, the undo steps) and says so in exactly one
// message, or ends exactly where the run with memory enough ended, with at most one message. Either
// way the view is left as a finished command leaves it: its grid draws the table, no change of grid
// cells is under way, no wait cursor stays, and a cell typed next goes into the table and is drawn.
// Sequence and Repeat keep what they wrote and are left to their own tests.
#include "document/datatable.h"
#include "document/labeldoc.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "document/tableundo.h"
#include "document/tests/slothelpers.h"
#include "framework/oledata.h"
#include "framework/scopeguard.h"
#include "testsupport/allocationprobe.h"
#include "testsupport/bitmappixels.h"
#include "testsupport/clipboardtext.h"
#include "testsupport/handdata.h"
#include "testsupport/keyinput.h"
#include "testsupport/msgboxrecorder.h"
#include "ui/commandids.h"
#include "ui/tests/tableviewtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

const int kRows = 120;
// A command that still meets refused requests after this many never ends.
const int64_t kMostRequests = 20000;
const char kNoMemory[] = "There is not enough memory to ";
// A fault of one command is named for its first few requests; the rest are counted.
const int kFaultsNamed = 3;
// The cell typed after every run, and what is typed there.
const int kTypedRow = 2;
const int kTypedColumn = 4;
const char kTyped[] = "typed after";
// The colour the grid is painted over with before it is asked to paint itself.
const uint32_t kPoison = 0xFF00FF;

enum class Filter { kNone, kSetUpOff, kHidingRows };

const char* NameOf(Filter filter)
{
    return filter == Filter::kNone ? "no filter" : filter == Filter::kSetUpOff ? "filter off" : "filter on";
}

// ---- what the project keeps of a table, one text per part: cheap to take after every run

const char kCellEnd = '\x1F';
const char kRowEnd = '\x1E';

// Every row with exactly its cells, then the image-column flags.
std::string TableText(const CDataTableBase* table)
{
    if (table == nullptr)
        return "none";
    std::string text;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        for (int column = 0; column < table->GetCellCount(row); ++column)
            text += std::string(table->GetCellText(row, column)) + kCellEnd;
        text += kRowEnd;
    }
    for (int column = 0; column < CDataTableBase::kFlagCount; ++column)
        text += table->IsImageColumn(column) ? '1' : '0';
    return text;
}

struct State {
    std::string base;
    std::string filtered;
    std::string rowMap;
    std::string columnMap;
    std::string filter;
    bool filterResult = false;
};

State StateOf(const COstrelindSoftLabelDoc& doc, const TableSlot& slot)
{
    State state;
    state.base = TableText(slot.Table());
    state.filtered = TableText(slot.Filtered());
    for (int entry : MapEntries(slot.RowMap()))
        state.rowMap += std::to_string(entry) + ",";
    state.rowMap += slot.RowMap().IsInOrder() ? "in order" : "";
    for (int k = 0; k < CDataTableBase::kColumnCount; ++k)
        state.columnMap += std::to_string(slot.ColumnMap().GetEntry(k)) + ",";
    if (slot.Filter() != nullptr) {
        state.filter = slot.Filter()->IsEnabled() ? "on:" : "off:";
        for (int kind = kFilterStrip1; kind < kFilterKindCount; ++kind)
            state.filter += std::string(slot.GetFilterText(kind).GetString()) + kCellEnd;
        for (int column = 0; column < CDataTableBase::kColumnCount; ++column)
            for (int kind = 0; kind < kFilterKindCount; ++kind)
                state.filter += slot.GetFilterFlag(column, kind) ? '1' : '0';
    }
    state.filterResult = doc.GetFilterResultFlag();
    return state;
}

// "" when the tables are alike; else their row counts and the first row where they differ.
std::string TableDifference(const std::string& got, const std::string& want)
{
    if (got == want)
        return "";
    const size_t common = std::min(got.size(), want.size());
    const size_t at = std::mismatch(got.begin(), got.begin() + common, want.begin()).first - got.begin();
    return std::to_string(std::count(got.begin(), got.end(), kRowEnd)) + " rows, not " +
           std::to_string(std::count(want.begin(), want.end(), kRowEnd)) + ", first difference in row " +
           std::to_string(std::count(got.begin(), got.begin() + at, kRowEnd));
}

// The parts that differ, by name; "" when none does.
std::string Differences(const State& got, const State& want)
{
    std::string text;
    auto note = [&](const char* part, bool differs, const std::string& detail = "") {
        if (differs)
            text += std::string(text.empty() ? "" : "; ") + part + (detail.empty() ? "" : " (" + detail + ")");
    };
    note("base table", got.base != want.base, TableDifference(got.base, want.base));
    note("filtered table", got.filtered != want.filtered, TableDifference(got.filtered, want.filtered));
    note("row map", got.rowMap != want.rowMap);
    note("column map", got.columnMap != want.columnMap);
    note("filter", got.filter != want.filter);
    note("filter result flag", got.filterResult != want.filterResult);
    return text;
}

// ---- one run of a command

struct Outcome {
    State before;                          // once the cells were selected
    State after;
    bool modified = false;
    int copies = 0;                        // undo copies
    bool recording = false;                // the table's undo recording back on
    std::vector<std::string> boxes;
    uint64_t refused = 0;
    bool escaped = false;                  // std::bad_alloc came out of a direct call
    std::string clipboard;                 // what Cut left there
    std::string view;                      // what is wrong with the view afterwards, "" when nothing
};

std::string BoxTexts(const std::vector<std::string>& boxes)
{
    std::string texts;
    for (const std::string& box : boxes)
        texts += "\"" + box + "\" ";
    return texts;
}

bool SaysNoMemory(const std::string& box)
{
    return box.compare(0, sizeof kNoMemory - 1, kNoMemory) == 0;
}

// The system's clipboard may fail for want of memory without saying so; Cut then cuts nothing
// and says that the cells did not reach the clipboard.
const char kNotOnTheClipboard[] = "The selected cells could not be put on the clipboard, so nothing was cut.";

// What happened to one command under one filter: requests made, runs that left everything as it was
// and said so, runs that came out whole (some of them told of a failure after the table changed,
// some of them by an exception out of the find code), and the faults.
struct Tally {
    int64_t requests = -1;
    int kept = 0;
    int whole = 0;
    int wholeReported = 0;
    int escaped = 0;
    int faults = 0;
    std::string faultTexts;
    std::string faultRequests;             // "3-5, 9"
    int64_t lastFault = -2;

    void NoteFault(int64_t k, const std::string& text)
    {
        if (++faults <= kFaultsNamed)
            faultTexts += "\n    request " + std::to_string(k) + " refused: " + text;
        if (k == lastFault + 1 && !faultRequests.empty()) {
            const size_t dash = faultRequests.find_last_of("-,");
            if (dash != std::string::npos && faultRequests[dash] == '-')
                faultRequests.erase(dash);
            faultRequests += "-" + std::to_string(k);
        } else {
            faultRequests += (faultRequests.empty() ? "" : ", ") + std::to_string(k);
        }
        lastFault = k;
    }
};

class TableViewCommandsWithoutMemory : public TableViewFixture<> {
protected:
    struct TableCommand {
        const char* name;
        std::function<void()> prepare;     // selects the cells; may not change the table
        std::function<void(Outcome&)> send;
        bool undoable;                     // leaves one undo copy
        bool cuts = false;                 // what it clears must be on the clipboard
        bool needsFilter = false;          // without one it opens the filter's set-up instead
    };

    // kRows rows: A "r<k>", B "drop" on every third row from row 1, "keep" on the others (what
    // the filter keeps), C on every fourth row a text too long for a cell to hold in itself and
    // "c<k>" on the others, D "d<k>", E on every fifth row a long description. The filter is set
    // up; with kHidingRows it is on.
    void MakeTable(Filter filter)
    {
        TableSlot& slot = m_doc->CurrentSlot();
        TableSlot empty;
        slot.TakeContents(empty);
        CDataTableBase& table = *slot.Table();
        for (int row = 0; row < kRows; ++row) {
            const std::string n = std::to_string(row);
            table.SetCellText(row, 0, ("r" + n).c_str());
            table.SetCellText(row, 1, row % 3 == 1 ? "drop" : "keep");
            table.SetCellText(row, 2, (row % 4 == 0 ? "a longer text in row " + n : "c" + n).c_str());
            table.SetCellText(row, 3, ("d" + n).c_str());
            table.SetCellText(row, 4, (row % 5 == 0 ? "the description of row " + n : "e" + n).c_str());
        }
        if (filter != Filter::kNone)
            SetUpKeepFilter(slot, false);
        if (filter == Filter::kHidingRows)
            m_doc->ToggleTableFilter();
        ASSERT_EQ(filter == Filter::kHidingRows, slot.IsFilterOn());
        m_start = slot.Clone();
        m_startFilterResult = m_doc->GetFilterResultFlag();
        m_startState = StateOf(*m_doc, m_start);
        m_copied.clear();
        Restore();
    }

    // The project as MakeTable left it: the slot from the kept copy (its tables share their rows
    // with it, so this costs a pointer per block), no undo copies, not modified, nothing selected,
    // the top left cell in sight and every repaint done, so that none is left for the command.
    void Restore()
    {
        if (m_doc->GetFilterResultFlag() != m_startFilterResult) {
            // Only these set the flag; the slot they change is replaced just below.
            if (m_startFilterResult) {
                m_doc->ApplyTableFilter();
            } else {
                if (!m_doc->CurrentSlot().IsFilterOn())
                    m_doc->ToggleTableFilter();
                m_doc->SortTable(0, false);
            }
        }
        TableSlot copy = m_start.Clone();
        m_doc->CurrentSlot().TakeContents(copy);
        Undo().Clear();
        m_doc->SetModifiedFlag(FALSE);
        m_grid->ClearSelection();
        m_view->ResizeGridRows();
        m_grid->EnsureVisible(1, 1);
        m_grid->Invalidate();
        DrainMessages();
    }

    // ---- selecting as the grid is told of it

    void SelectRange(int row1, int col1, int row2, int col2)
    {
        m_grid->SetFocusCell(row1, col1);
        m_grid->SetSelectedRange(row1, col1, row2, col2);
        Notify(GRIDN_SELCHANGED, row1, col1);
    }

    void Select(int row, int col) { SelectRange(row, col, row, col); }

    void Click(int row, int col, UINT keys = 0)
    {
        CRect r;
        m_grid->GetCellRect(row, col, &r);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        m_grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        m_grid->SendMessage(WM_LBUTTONUP, keys, at);
    }

    bool WholeRowSelected(int row) const
    {
        return m_grid->IsRangeSelected(CGridCellRange(row, 1, row, m_grid->GetColumnCount() - 1)) != FALSE;
    }

    // Rows 5..7 and 14..16 by their headers: a click, a Shift-click, a Ctrl-click and a
    // Ctrl+Shift-click, with the rows between them left out.
    void SelectTwoRowRanges()
    {
        Click(5, 0);
        {
            HeldKeys shift({VK_SHIFT});
            Click(7, 0, MK_SHIFT);
        }
        {
            HeldKeys ctrl({VK_CONTROL});
            Click(14, 0, MK_CONTROL);
        }
        {
            HeldKeys both({VK_CONTROL, VK_SHIFT});
            Click(16, 0, MK_CONTROL | MK_SHIFT);
        }
        for (int row = 4; row <= 17; ++row)
            ASSERT_EQ((row >= 5 && row <= 7) || (row >= 14 && row <= 16), WholeRowSelected(row)) << "row " << row;
    }

    // Find remembers whether its text was ever found and says "Cannot find" only when not: a
    // search for another text first makes each Replace All the first of its text, as in a view
    // just opened.
    void ForgetTheLastSearch()
    {
        Select(1, 2);
        ASSERT_TRUE(m_view->FindText("keep", nullptr, true, true, true, COstrelindSoftTableView::kFind));
    }

    void CopyForPaste()
    {
        SelectRange(5, 1, 6, 3);
        Command(ID_EDIT_COPY);
        // Another program could have taken the clipboard since; the run would paste its text.
        const std::string copied = ClipboardText();
        if (m_copied.empty())
            m_copied = copied;
        ASSERT_EQ(m_copied, copied);
        Select(40, 2);
    }

    std::vector<TableCommand> Commands()
    {
        auto command = [this](UINT id) { return [this, id](Outcome&) { Command(id); }; };
        return {
            {"sort ascending", [this] { Select(3, 3); }, command(ID_TABLE_SORT_ASCENDING), true},
            {"delete two row ranges", [this] { SelectTwoRowRanges(); }, command(ID_EDIT_DELETE), true},
            {"delete two columns", [this] { SelectRange(1, 3, m_grid->GetRowCount() - 1, 4); }, command(ID_EDIT_DELETE),
             true},
            {"insert a column", [this] { Select(10, 2); }, command(ID_TABLE_INSERT_COLUMN), true},
            {"insert a row", [this] { Select(10, 2); }, command(ID_TABLE_INSERT_ROW), true},
            {"paste", [this] { CopyForPaste(); }, command(ID_EDIT_PASTE), true},
            {"cut",
             [this] {
                 ASSERT_TRUE(PutClipboardText("before the cut"));
                 SelectRange(12, 2, 15, 4);
             },
             command(ID_EDIT_CUT), true, true},
            {"Delete key", [this] { SelectRange(30, 1, 33, 5); },
             [this](Outcome&) { m_grid->SendMessage(WM_KEYDOWN, VK_DELETE, 0); }, true},
            {"replace all",
             [this] {
                 ForgetTheLastSearch();
                 Select(2, 3);
             },
             [this](Outcome& run) {
                 // The find dialog's message reaches this through the view's window procedure,
                 // whose guard would stop the exception without a word.
                 try {
                     m_view->FindText("longer", "much longer still", false, false, true,
                                      COstrelindSoftTableView::kReplaceAll);
                 } catch (const std::bad_alloc&) {
                     run.escaped = true;
                 }
             },
             true},
            {"switch the filter", [this] { Select(2, 2); }, command(ID_FILTER_ENABLE), false, false, true},
            {"image column", [this] { Select(2, 5); }, command(ID_TABLE_IMAGE_COLUMN), false},
        };
    }

    // The grid's rows down to the typed one, across the whole grid, painted over in one colour and
    // then painted by the grid. The window is shown for this alone, and only that band is painted:
    // thousands of runs paint nothing else.
    WindowShot RepaintedGrid()
    {
        ::ShowWindow(m_host.m_hWnd, SW_SHOWNOACTIVATE);
        auto hide = OnScopeExit([this] { ::ShowWindow(m_host.m_hWnd, SW_HIDE); });
        ::RedrawWindow(m_host.m_hWnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
        RECT band = {};
        ::GetClientRect(m_grid->m_hWnd, &band);
        CRect typed;
        m_grid->GetCellRect(kTypedRow, kTypedColumn, &typed);
        band.bottom = std::min<LONG>(band.bottom, typed.bottom + 1);
        HDC dc = ::GetDC(m_grid->m_hWnd);
        HBRUSH poison = ::CreateSolidBrush(RGB(kPoison >> 16, (kPoison >> 8) & 0xFF, kPoison & 0xFF));
        ::FillRect(dc, &band, poison);
        ::DeleteObject(poison);
        ::ReleaseDC(m_grid->m_hWnd, dc);
        ::RedrawWindow(m_grid->m_hWnd, &band, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return WindowPixels(m_grid->m_hWnd, &band);
    }

    // Dark pixels inside grid cell (row, col) of the shot.
    int InkIn(const WindowShot& shot, int row, int col)
    {
        CRect r;
        if (!m_grid->GetCellRect(row, col, &r))
            return -1;
        return shot.DarkInside(std::max(0L, r.left + 1), std::max(0L, r.top + 1), std::min<long>(shot.width, r.right - 1),
                               std::min<long>(shot.height, r.bottom - 1));
    }

    // "" when the view is as a finished command leaves it, however the command ended: no change of
    // grid cells under way, no wait cursor, the grid drawing; then a cell typed with memory enough
    // goes into the table, and a paint of the grid's top rows shows it and the first row's text.
    // Else what is wrong.
    std::string ViewFault()
    {
        if (!m_grid->GetAllowDraw())
            return "the grid's drawing stayed off";
        if (m_view->IsChangingGridCells())
            return "the view is still changing grid cells";
        if (::GetCursor() == ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)))
            return "the wait cursor stayed";
        // Nothing selected, as after a click elsewhere: a selected cell is drawn in other colours.
        m_grid->ClearSelection();
        EndEdit(kTypedRow, kTypedColumn, kTyped);
        if (Cell(kTypedRow - 1, kTypedColumn - 1) != kTyped)
            return "a cell typed afterwards did not reach the table";
        if (Cell(0, 0).empty())
            return "the first row has no text in column A";
        const WindowShot shot = RepaintedGrid();
        if (shot.CountOf(kPoison) != 0)
            return "the grid did not paint itself (" + std::to_string(shot.CountOf(kPoison)) + " pixels left unpainted)";
        if (InkIn(shot, 1, 1) < 3)
            return "the grid does not show the first row's text";
        if (InkIn(shot, kTypedRow, kTypedColumn) < 10)
            return "the grid does not show the cell typed afterwards";
        return "";
    }

    // From the start, with request `refuse` (counted from 0, every size) refused once; none when
    // negative.
    Outcome RunOnce(const TableCommand& command, AllocationProbe& probe, int64_t refuse)
    {
        Outcome run;
        Restore();
        command.prepare();
        run.before = StateOf(*m_doc, m_doc->CurrentSlot());
        DrainMessages();
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        {
            MessageBoxRecorder boxes;
            const uint64_t failedBefore = probe.FailedCount();
            if (refuse >= 0)
                probe.FailRequestsOf(1, 1, static_cast<uint64_t>(refuse));
            command.send(run);
            probe.StopFailing();
            run.refused = probe.FailedCount() - failedBefore;
            // Whatever the command posted runs now, with memory enough; its boxes count too.
            DrainMessages();
            for (const RecordedMessageBox& box : boxes.Boxes())
                run.boxes.push_back(box.text.GetString());
        }
        run.after = StateOf(*m_doc, m_doc->CurrentSlot());
        run.modified = m_doc->IsModified() != FALSE;
        run.copies = UndoCopies();
        run.recording = Undo().IsRecordingUndo();
        if (command.cuts)
            run.clipboard = ClipboardText();
        run.view = ViewFault();
        return run;
    }

    // "" when the run is one of the two allowed ends; else what is wrong with it.
    static std::string Fault(const TableCommand& command, const Outcome& run, const Outcome& expected, Tally& tally)
    {
        const int copies = command.undoable ? 1 : 0;
        if (!run.recording)
            return "the table's undo recording stayed off";
        if (!run.view.empty())
            return run.view;
        if (!Differences(run.before, expected.before).empty())
            return "started elsewhere: " + Differences(run.before, expected.before);
        const bool asItWas = Differences(run.after, run.before).empty() && !run.modified && run.copies == 0;
        const bool whole = Differences(run.after, expected.after).empty() && run.modified && run.copies == copies &&
                           (!command.cuts || run.clipboard == expected.clipboard);
        if (run.refused == 0) {
            // The run past the last request: the command with memory enough once more.
            if (!whole || !run.boxes.empty() || run.escaped)
                return "with no request refused, the run did not end as the first one did";
            return "";
        }
        if (asItWas) {
            const bool toldWhy = run.boxes.size() == 1 &&
                                 (SaysNoMemory(run.boxes[0]) || (command.cuts && run.boxes[0] == kNotOnTheClipboard));
            if (!toldWhy)
                return "nothing changed, and the boxes were " + (run.boxes.empty() ? "none" : BoxTexts(run.boxes));
            ++tally.kept;
            return "";
        }
        if (whole) {
            if (run.boxes.size() > 1 || (run.boxes.size() == 1 && !SaysNoMemory(run.boxes[0])))
                return "came out whole with the boxes " + BoxTexts(run.boxes);
            ++tally.whole;
            // The table changed and then something else (the views told, a repaint) found no
            // memory: the framework's guard of a WM_COMMAND says so; outside one (the grid's end
            // of its clearing, the find dialog's message) the window procedure's guard stops it
            // without a word.
            tally.wholeReported += run.boxes.empty() ? 0 : 1;
            tally.escaped += run.escaped ? 1 : 0;
            return "";
        }
        std::string text = "neither as it was nor whole:";
        if (!Differences(run.after, run.before).empty())
            text += " changed " + Differences(run.after, run.before) + ";";
        if (!Differences(run.after, expected.after).empty())
            text += " against the whole result " + Differences(run.after, expected.after) + ";";
        text += std::string(run.modified ? " modified," : " not modified,") + " " + std::to_string(run.copies) +
                " undo copies, boxes " + (run.boxes.empty() ? "none" : BoxTexts(run.boxes));
        if (command.cuts && run.clipboard != expected.clipboard)
            text += ", the clipboard holds \"" + run.clipboard + "\"";
        return text;
    }

    Tally Probe(const TableCommand& command)
    {
        Tally tally;
        AllocationProbe probe;
        const Outcome expected = RunOnce(command, probe, -1);
        // A selection that did not come out as meant has been reported; the runs would repeat it.
        if (HasFatalFailure())
            return tally;
        if (expected.refused != 0 || !expected.boxes.empty() || expected.escaped || !expected.view.empty()) {
            tally.faultTexts = "with memory enough: boxes " + BoxTexts(expected.boxes) + expected.view;
            tally.faults = 1;
            return tally;
        }
        if (Differences(expected.after, expected.before).empty() || !expected.modified ||
            expected.copies != (command.undoable ? 1 : 0)) {
            tally.faultTexts = "with memory enough: changed " + Differences(expected.after, expected.before) +
                               (expected.modified ? ", modified, " : ", not modified, ") +
                               std::to_string(expected.copies) + " undo copies";
            tally.faults = 1;
            return tally;
        }
        for (int64_t k = 0; k <= kMostRequests; ++k) {
            const Outcome run = RunOnce(command, probe, k);
            const std::string fault = Fault(command, run, expected, tally);
            if (HasFatalFailure())
                return tally;
            if (!fault.empty())
                tally.NoteFault(k, fault);
            if (run.refused == 0) {
                tally.requests = k;
                break;
            }
        }
        return tally;
    }

    TableSlot m_start;
    bool m_startFilterResult = false;
    State m_startState;
    std::string m_copied;
};

} // namespace

TEST_F(TableViewCommandsWithoutMemory, EachCommandIsAllOrNothingAndSaysSoOnce)
{
    const DWORD began = ::GetTickCount();
    std::printf("  %-22s %-10s %8s %6s %6s %9s %8s %6s\n", "command", "filter", "requests", "kept", "whole",
                "reported", "escaped", "faults");
    for (Filter filter : {Filter::kNone, Filter::kSetUpOff, Filter::kHidingRows}) {
        MakeTable(filter);
        if (HasFatalFailure())
            return;
        for (const TableCommand& command : Commands()) {
            if (command.needsFilter && filter == Filter::kNone)
                continue;
            const Tally tally = Probe(command);
            if (HasFatalFailure())
                return;
            std::printf("  %-22s %-10s %8d %6d %6d %9d %8d %6d\n", command.name, NameOf(filter),
                        static_cast<int>(tally.requests), tally.kept, tally.whole, tally.wholeReported, tally.escaped,
                        tally.faults);
            std::fflush(stdout);
            const std::string what = std::string(command.name) + ", " + NameOf(filter);
            EXPECT_EQ(0, tally.faults) << what << ", requests " << tally.faultRequests << ":" << tally.faultTexts;
            EXPECT_GE(tally.requests, 0) << what << ": still refusing requests after " << kMostRequests;
            // Without one request refused and told of, this would pass without testing anything.
            EXPECT_GT(tally.kept, 0) << what;
        }
        // The kept copy shares its rows with every run's tables: none of them may have reached it.
        State kept = StateOf(*m_doc, m_start);
        kept.filterResult = m_startState.filterResult;
        EXPECT_EQ("", Differences(kept, m_startState)) << NameOf(filter);
    }
    std::printf("  %.1f s\n", (::GetTickCount() - began) / 1000.0);
}

// Ctrl+V when the clipboard offers text that cannot be had. For want of memory (the source says
// E_OUTOFMEMORY, or the system's clipboard finds no room to bring the text in and says so only
// through the last error) the paste ends as any command without memory: one message, the table as
// it was, no undo step. Any other failure pastes nothing and says nothing. Text lent by its source
// pastes.
TEST_F(TableViewCommandsWithoutMemory, APasteOfTextThatCannotBeHadIsToldOnceAndChangesNothing)
{
    MakeTable(Filter::kHidingRows);
    if (HasFatalFailure())
        return;
    const TableCommand paste = {"paste", [this] { Select(40, 2); }, [this](Outcome&) { Command(ID_EDIT_PASTE); },
                                true};
    AllocationProbe probe;
    for (const UnreadableText& c : UnreadableTextAnswers()) {
        SCOPED_TRACE(::testing::Message() << std::hex << "answer 0x" << c.answer << std::dec << ", last error "
                                          << c.lastError);
        HandData data(c.answer, c.lastError);
        IDataObject* system = AfxSetClipboardDataObject(&data);
        const Outcome run = RunOnce(paste, probe, -1);
        AfxSetClipboardDataObject(system);
        EXPECT_GE(data.getDataCalls, 1);
        EXPECT_EQ(1, data.refs) << "nothing holds the clipboard's data";
        EXPECT_EQ("", Differences(run.after, run.before));
        EXPECT_FALSE(run.modified);
        EXPECT_EQ(0, run.copies);
        EXPECT_TRUE(run.recording);
        EXPECT_EQ("", run.view);
        if (c.noMemory) {
            ASSERT_EQ(1u, run.boxes.size());
            EXPECT_EQ("There is not enough memory to paste into the table. The table is as it was. Close other "
                      "programs or projects and try again.",
                      run.boxes[0]);
        } else {
            EXPECT_EQ(0u, run.boxes.size()) << BoxTexts(run.boxes);
        }
    }

    HandData lent("pasted\tlent\r\n");
    lent.lend = true;
    IDataObject* system = AfxSetClipboardDataObject(&lent);
    const Outcome run = RunOnce(paste, probe, -1);
    AfxSetClipboardDataObject(system);
    EXPECT_EQ(0u, run.boxes.size()) << BoxTexts(run.boxes);
    EXPECT_TRUE(run.modified);
    EXPECT_EQ(1, run.copies);
    EXPECT_EQ("", run.view);
    EXPECT_EQ("pasted", Shown(40, 2));
    EXPECT_EQ("lent", Shown(40, 3));
    EXPECT_EQ(1, lent.refs);
}
