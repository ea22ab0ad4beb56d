#pragma once
// Test helpers of the Sequence and Repeat fills with Insert: a slot of a few hundred rows with the
// filter off, hiding rows or hiding a column; everything a slot shows and keeps, compared whole
// with the first difference named; the fill as it was done before, a row inserted and written at
// a time, as the oracle; a target that logs its calls; a project and the two dialogs answered.
#include "document/copiescolumn.h"
#include "document/labeldoc.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "document/tests/slothelpers.h"
#include "document/tests/tablehelpers.h"
#include "testsupport/dialogdriver.h"
#include "testsupport/msgboxrecorder.h"
#include "ui/tabledialogids.h"
#include "ui/tablefill.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace filltest {

enum class Filter { kOff, kHidingRows, kHidingAColumn };

inline const char* FilterName(Filter filter)
{
    return filter == Filter::kOff ? "filter off" : filter == Filter::kHidingRows ? "filter hiding rows"
                                                                                 : "filter hiding a column";
}

// Writes into the slot until `writes` cells went in, then runs out of memory.
class FailingTarget : public SlotFillTarget {
public:
    FailingTarget(TableSlot& slot, int writes) : SlotFillTarget(slot), m_left(writes) {}
    bool SetCell(const char* text, int row, int column) override
    {
        if (m_left-- == 0)
            throw std::bad_alloc();
        return SlotFillTarget::SetCell(text, row, column);
    }

private:
    int m_left;
};

// Bytes of one block of rows: the smallest request a table makes for new rows.
const uint64_t kBlockBytes = CDataTableRows::kBlockRows * sizeof(CDataTableRow);

// `rows` base rows: A "r<k>", B "drop" on every third row (from row 1) and "keep" on the others,
// C "c<k>", D "d<k>". The filter keeps the "keep" rows, so that most shown rows have a hidden base
// row below them; hiding a column, it hides C as well, and shown column 2 is base column D.
inline void FillBase(TableSlot& slot, int rows)
{
    for (int row = 0; row < rows; ++row) {
        slot.Table()->SetCellText(row, 0, ("r" + std::to_string(row)).c_str());
        slot.Table()->SetCellText(row, 1, row % 3 == 1 ? "drop" : "keep");
        slot.Table()->SetCellText(row, 2, ("c" + std::to_string(row)).c_str());
        slot.Table()->SetCellText(row, 3, ("d" + std::to_string(row)).c_str());
    }
}

inline void SetUpFilter(TableSlot& slot, Filter filter)
{
    if (filter != Filter::kOff)
        SetUpKeepFilter(slot, filter == Filter::kHidingAColumn);
}

inline void MakeSlot(TableSlot& slot, int rows, Filter filter)
{
    FillBase(slot, rows);
    SetUpFilter(slot, filter);
    if (filter != Filter::kOff)
        slot.ToggleFilter();
}

// The filter as the filter dialog shows it: on or off, its texts and every mark.
inline std::string FilterDescription(const TableSlot& slot)
{
    const CDataTableFilter* filter = slot.Filter();
    if (filter == nullptr)
        return "none";
    std::string text = filter->IsEnabled() ? "on" : "off";
    for (int kind = kFilterStrip1; kind < kFilterKindCount; ++kind)
        text += "|" + std::string(slot.GetFilterText(kind));
    text += "|";
    for (int column = 0; column < CDataTableFilter::kItemCount; ++column)
        for (int kind = 0; kind < kFilterKindCount; ++kind)
            text += slot.GetFilterFlag(column, kind) ? '1' : '0';
    return text;
}

// Everything a slot shows and keeps.
struct SlotState {
    Rows base;
    Rows filtered;
    std::vector<int> rowMap;
    std::vector<int> columnMap;
    std::string filter;
    bool mapUsable = false;
};

inline SlotState StateOf(const TableSlot& slot)
{
    SlotState state;
    state.base = Dump(*slot.Table());
    if (slot.Filtered() != nullptr)
        state.filtered = Dump(*slot.Filtered());
    state.rowMap = MapEntries(slot.RowMap());
    for (int k = 0; k < CDataTableMap::kEntryCount; ++k)
        state.columnMap.push_back(slot.ColumnMap().GetEntry(k));
    state.filter = FilterDescription(slot);
    state.mapUsable = slot.IsRowMapUsable();
    return state;
}

inline std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : "|") + text;
    return all;
}

// The first row where two tables differ, or "" when they are the same.
inline std::string RowsDiffer(const Rows& got, const Rows& want)
{
    for (size_t r = 0; r < std::min(got.size(), want.size()); ++r)
        if (got[r] != want[r])
            return "row " + std::to_string(r) + " is [" + Joined(got[r]) + "], not [" + Joined(want[r]) + "]";
    if (got.size() != want.size())
        return std::to_string(got.size()) + " rows, not " + std::to_string(want.size());
    return "";
}

inline std::string EntriesDiffer(const std::vector<int>& got, const std::vector<int>& want)
{
    for (size_t k = 0; k < std::min(got.size(), want.size()); ++k)
        if (got[k] != want[k])
            return "entry " + std::to_string(k) + " is " + std::to_string(got[k]) + ", not " + std::to_string(want[k]);
    if (got.size() != want.size())
        return std::to_string(got.size()) + " entries, not " + std::to_string(want.size());
    return "";
}

// What differs between two states, "" when nothing does.
inline std::string StatesDiffer(const SlotState& got, const SlotState& want)
{
    std::string differences;
    auto note = [&](const char* what, const std::string& difference) {
        if (!difference.empty())
            differences += std::string(what) + ": " + difference + "; ";
    };
    note("base table", RowsDiffer(got.base, want.base));
    note("filtered table", RowsDiffer(got.filtered, want.filtered));
    note("row map", EntriesDiffer(got.rowMap, want.rowMap));
    note("column map", EntriesDiffer(got.columnMap, want.columnMap));
    if (got.filter != want.filter)
        differences += "the filter changed; ";
    if (got.mapUsable != want.mapUsable)
        differences += "the row map's usability changed; ";
    return differences;
}

// "" when every filtered cell shows what its base cell holds (and every filtered row has a base
// row); else the first cell that does not.
inline std::string OutOfStep(const TableSlot& slot)
{
    if (!slot.IsFilterOn())
        return "";
    if (!slot.IsRowMapUsable())
        return "the row map is not usable";
    const CDataTableBase& filtered = *slot.Filtered();
    for (int row = 0; row < filtered.GetRowCount(); ++row) {
        const int baseRow = slot.RowMap().GetEntry(row);
        if (baseRow < 0 || baseRow >= slot.Table()->GetRowCount())
            return "filtered row " + std::to_string(row) + " has no base row";
        for (int column = 0; column < filtered.GetCellCount(row); ++column) {
            const int baseColumn = slot.ColumnMap().GetEntry(column);
            const std::string shown = filtered.GetCellText(row, column);
            const std::string base = baseColumn < 0 ? "" : slot.Table()->GetCellText(baseRow, baseColumn);
            if (shown != base)
                return "filtered row " + std::to_string(row) + " column " + std::to_string(column) + " shows \"" +
                       shown + "\", its base cell holds \"" + base + "\"";
        }
    }
    return "";
}

inline std::vector<std::string> ShownColumn(const TableSlot& slot, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < slot.GetRowCount(); ++row)
        texts.push_back(slot.GetCellText(row, column));
    return texts;
}

// The shown column after `texts` went into new rows at shown row `row`: the rows from there on
// move down; past the end, empty rows fill the gap.
inline std::vector<std::string> Spliced(std::vector<std::string> column, int row, const std::vector<std::string>& texts)
{
    if (row > static_cast<int>(column.size()))
        column.resize(static_cast<size_t>(row));
    column.insert(column.begin() + row, texts.begin(), texts.end());
    return column;
}

// The row map after `count` rows came in at filtered row `row` (inside the filtered table), by the
// rule itself: they go just after the base row shown above (at 0 for the top row), every base row
// from there on moves down by `count`.
inline std::vector<int> MapAfterInsert(const std::vector<int>& before, int row, int count)
{
    const int basePosition = row == 0 ? 0 : before[static_cast<size_t>(row - 1)] + 1;
    auto moved = [&](int entry) { return entry >= basePosition ? entry + count : entry; };
    std::vector<int> after;
    for (int k = 0; k < row; ++k)
        after.push_back(moved(before[static_cast<size_t>(k)]));
    for (int k = 0; k < count; ++k)
        after.push_back(basePosition + k);
    for (size_t k = static_cast<size_t>(row); k < before.size(); ++k)
        after.push_back(moved(before[k]));
    return after;
}

// ---- the fill as it was done before: a row inserted, then written, one after the other

// The counting values in the order they are written, each as its cell reads.
inline std::vector<std::string> SequenceTexts(SequenceSettings s)
{
    const int64_t first = ParseSequenceValue(s.start, s.base, s.upper);
    const int64_t last = ParseSequenceValue(s.stop, s.base, s.upper);
    std::vector<std::string> values;
    if (s.reverse) {
        for (int64_t v = last; v >= first; v -= s.step)
            values.push_back(std::string(FormatSequenceValue(v, s)));
    } else {
        for (int64_t v = first; v <= last; v += s.step)
            values.push_back(std::string(FormatSequenceValue(v, s)));
    }
    std::vector<std::string> texts;
    for (int set = 0; set < s.sets; ++set)
        for (const std::string& value : values)
            for (int copy = 0; copy < s.copies; ++copy)
                texts.push_back(value);
    return texts;
}

// The sequence as the fill wrote it before, with the copies rule in front when `check` is given:
// a row inserted (with Insert) and then written, one after the other.
inline TableFillResult SequenceRowByRow(const SequenceSettings& s, TableSlot& slot, int column, int row,
                                        CopiesColumnCheck* check = nullptr)
{
    TableFillResult result;
    result.column = column;
    int r = row;
    for (const std::string& text : SequenceTexts(s)) {
        if (s.insert)
            slot.InsertRow(r);
        if ((check == nullptr || check->Admits(r, column, text.c_str())) && slot.SetCellText(text.c_str(), r, column)) {
            result.cells++;
            result.lastRow = r;
        }
        ++r;
    }
    return result;
}

// Repeat as it was done before: copies - 1 single rows inserted below the row, then the writes.
inline TableFillResult RepeatRowByRow(const RepeatSettings& s, TableSlot& slot)
{
    TableFillResult result;
    result.column = s.column;
    if (s.insert)
        for (int k = 1; k < s.copies; ++k)
            slot.InsertRow(s.row);
    for (int k = 0; k < s.copies; ++k) {
        const int r = s.row - 1 + k;
        if (slot.SetCellText(s.text, r, s.column)) {
            result.cells++;
            result.lastRow = r;
        }
    }
    return result;
}

inline std::string ResultsDiffer(const TableFillResult& got, const TableFillResult& want)
{
    if (got.cells == want.cells && got.lastRow == want.lastRow && got.column == want.column)
        return "";
    return "cells " + std::to_string(got.cells) + " last row " + std::to_string(got.lastRow) + " column " +
           std::to_string(got.column) + ", not " + std::to_string(want.cells) + " / " + std::to_string(want.lastRow) +
           " / " + std::to_string(want.column);
}

// The base rows of the slots the oracle tests fill: more than two blocks.
const int kBaseRows = 600;

// Every call, in order: "insert <row> <count>" or "set <row> <column> <text>".
class LoggingTarget : public TableFillTarget {
public:
    std::vector<std::string> calls;

    bool InsertRows(int row, int count) override
    {
        calls.push_back("insert " + std::to_string(row) + " " + std::to_string(count));
        return true;
    }
    bool SetCell(const char* text, int row, int column) override
    {
        calls.push_back("set " + std::to_string(row) + " " + std::to_string(column) + " " + text);
        return true;
    }
};

// A new project whose first table is FillBase's, the filter set up and switched on as the ribbon
// does it, not modified.
inline std::unique_ptr<COstrelindSoftLabelDoc> NewDoc(int rows, Filter filter)
{
    auto doc = std::make_unique<COstrelindSoftLabelDoc>();
    doc->m_bAutoDelete = FALSE;
    doc->OnNewDocument();
    TableSlot& slot = doc->GetTableSlot(0);
    FillBase(slot, rows);
    SetUpFilter(slot, filter);
    if (filter != Filter::kOff)
        doc->ToggleTableFilter();
    doc->SetModifiedFlag(FALSE);
    return doc;
}

inline void SetText(HWND dialog, int id, const char* text)
{
    ::SetDlgItemTextA(dialog, id, text);
}

struct SequenceFields {
    const char* start;
    const char* stop;
    const char* cell;
    int step = 1;
    int copies = 1;
    int sets = 1;
    bool reverse = false;
    bool insert = true;
};

// Fills every field of the Sequence dialog (decimal, no prefix or suffix), calls `beforeOk` and
// presses OK.
inline ScopedDialogDriver::Step SequenceDialog(SequenceFields f, std::function<void()> beforeOk = nullptr)
{
    return [=](CWnd* d) {
        HWND w = d->m_hWnd;
        ::SendMessageA(::GetDlgItem(w, IDC_SEQ_DECIMAL), BM_CLICK, 0, 0);
        SetText(w, IDC_SEQ_PREFIX, "");
        SetText(w, IDC_SEQ_SUFFIX, "");
        SetText(w, IDC_SEQ_START, f.start);
        SetText(w, IDC_SEQ_STOP, f.stop);
        SetText(w, IDC_SEQ_CELL, f.cell);
        SetText(w, IDC_SEQ_STEP, std::to_string(f.step).c_str());
        SetText(w, IDC_SEQ_COPIES, std::to_string(f.copies).c_str());
        SetText(w, IDC_SEQ_SETS, std::to_string(f.sets).c_str());
        ::CheckDlgButton(w, IDC_SEQ_LEADINGZERO, BST_UNCHECKED);
        ::CheckDlgButton(w, IDC_SEQ_REVERSE, f.reverse ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(w, IDC_SEQ_INSERT, f.insert ? BST_CHECKED : BST_UNCHECKED);
        if (beforeOk)
            beforeOk();
        ScopedDialogDriver::Send(d, IDOK);
    };
}

// What the dialog hands the fill for those fields.
inline SequenceSettings SettingsOf(const SequenceFields& f)
{
    SequenceSettings s;
    s.start = f.start;
    s.stop = f.stop;
    s.step = f.step;
    s.copies = f.copies;
    s.sets = f.sets;
    s.reverse = f.reverse;
    s.insert = f.insert;
    return s;
}

// Column by its letter (0 for A), grid row from 1, copies, text, Insert checked; then OK.
inline ScopedDialogDriver::Step RepeatDialog(int letter, int row, int copies, const char* text)
{
    return [=](CWnd* d) {
        HWND w = d->m_hWnd;
        ::SendDlgItemMessageA(w, IDC_REP_COLUMN, CB_SETCURSEL, static_cast<WPARAM>(letter), 0);
        SetText(w, IDC_REP_ROW, std::to_string(row).c_str());
        SetText(w, IDC_REP_COPIES, std::to_string(copies).c_str());
        SetText(w, IDC_REP_TEXT, text);
        ::CheckDlgButton(w, IDC_REP_INSERT, BST_CHECKED);
        ScopedDialogDriver::Send(d, IDOK);
    };
}

inline bool SaysNotEnoughMemory(const RecordedMessageBox& box)
{
    return std::string(box.text).find("not enough memory") != std::string::npos;
}

} // namespace filltest
