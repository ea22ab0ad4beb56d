// The print engine of the project document: rows, copies, passes and label positions on the
// sheet, the page header and footer, label outlines and cut lines, and the counters after a job.
// The view's print callbacks forward to BeginPrinting and PrintPage.
#include "document/labeldoc.h"

#include "document/documentids.h"
#include "document/printids.h"
#include "document/printoptions.h"
#include "document/registrydefaults.h"
#include "framework/app.h"
#include "framework/cmdtarget.h"
#include "framework/gdi.h"
#include "framework/msgbox.h"
#include "framework/paths.h"
#include "framework/print.h"
#include "framework/view.h"
#include "labelmodel/graphcollection.h"
#include "labelmodel/paintedarea.h"
#include "labelmodel/labelstock.h"
#include "labelmodel/template.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The maximum page given to the framework while labels remain, so that it keeps asking for pages
// until EndJob replaces it with kNoMorePages and clears m_bContinuePrinting.
const UINT kKeepAskingForPages = 0xFFFE;
const UINT kNoMorePages = 0xFFFF;

// Micrometres to device pixels, rounded to the nearest.
int Pixels(int dpi, long long micrometres)
{
    // 25400 micrometres make an inch, and adding half of that before dividing rounds the result;
    // for example 1000 µm at 300 dpi gives (300000 + 12700) / 25400 = 12 pixels.
    return static_cast<int>((static_cast<long long>(dpi) * micrometres + 12700) / 25400);
}

POINT PrintingOffset(CDC* dc)
{
    POINT offset = {0, 0};
    // The printer's own offset of the printable area is asked for first; when the escape is not
    // supported or fails, the physical offsets from the device caps are used instead.
    if (::Escape(dc->GetSafeHdc(), GETPRINTINGOFFSET, 0, nullptr, &offset) <= 0) {
        offset.x = dc->GetDeviceCaps(PHYSICALOFFSETX);
        offset.y = dc->GetDeviceCaps(PHYSICALOFFSETY);
    }
    return offset;
}

// Where labels and cut lines go on the printer: the stock's geometry with the template's
// compensation, in pixels relative to the printable area.
struct SheetGeometry {
    // Horizontal and vertical resolutions are kept apart, so that X converts with dpiX and Y with
    // dpiY on printers whose axes differ.
    int dpiX, dpiY;
    POINT offset;
    // Every length here is in micrometres as the stock gives it; only X and Y turn them into
    // pixels.
    int pitchH, pitchV, marginLeft, marginTop, width, height, rows, blockGap;
    int leftCompensation, topCompensation;

    SheetGeometry(CDC* dc, const CLabel& stock, const CTemplate& tmpl)
        : dpiX(dc->GetDeviceCaps(LOGPIXELSX)), dpiY(dc->GetDeviceCaps(LOGPIXELSY)), offset(PrintingOffset(dc)),
          pitchH(stock.GetPitchH()), pitchV(stock.GetPitchV()), marginLeft(stock.GetLeft(0)),
          marginTop(stock.GetTop(0)), width(stock.GetWidth(0)), height(stock.GetHeight(0)),
          rows(stock.GetRows()), blockGap(stock.GetBlockGap()), leftCompensation(tmpl.GetLeftCompensation()),
          topCompensation(tmpl.GetTopCompensation())
    {
    }
    // The left edge of a column, plus extra micrometres.
    int X(int column, int extra = 0) const
    {
        // Column steps, compensation and left margin are summed in micrometres and rounded once,
        // so rounding errors do not add up across columns; the printable-area offset is then
        // subtracted.
        return Pixels(dpiX, static_cast<long long>(column) * pitchH + leftCompensation + marginLeft + extra) - offset.x;
    }
    // The top edge of a row of a block (the top margin counts once more per block), plus extra.
    int Y(int block, int row, int extra = 0) const
    {
        // A block spans its rows, the gap after it and another top margin; for example pitchV
        // 30000, 8 rows, blockGap 5000 and marginTop 10000 put block 1 at 255000 µm, and its row 0
        // at 265000 µm plus compensation.
        const long long blockOffset = static_cast<long long>(block) * (static_cast<long long>(pitchV) * rows + blockGap + marginTop);
        return Pixels(dpiY, static_cast<long long>(row) * pitchV + blockOffset + topCompensation + marginTop + extra) - offset.y;
    }
};

// The outline pen of the template: solid, at least a pixel wide.
class OutlinePen {
public:
    // m_width must be declared before m_pen, because the pen is built from it in this initializer
    // list; reordering the fields would create the pen with an unset width.
    OutlinePen(CDC* dc, const CTemplate& tmpl)
        : m_dc(dc), m_width(std::max(1, Pixels(dc->GetDeviceCaps(LOGPIXELSY), tmpl.GetBorderWidth()))),
          m_pen(PS_SOLID, m_width, tmpl.GetBorderColour()), m_old(dc->SelectObject(&m_pen))
    {
    }
    // Puts the previous pen back into the device context, so every drawing function that makes an
    // OutlinePen leaves the context as it found it.
    ~OutlinePen() { m_dc->SelectObject(m_old); }
    OutlinePen(const OutlinePen&) = delete;
    OutlinePen& operator=(const OutlinePen&) = delete;

    // Tells the page's record that the pen painted round the rectangle from (left, top) to
    // (right, bottom), both included.
    void MarkPainted(int left, int top, int right, int bottom) const
    {
        // When no painted-area record is attached to this device context, the marking is skipped
        // and only the drawing happens.
        CPaintedArea* painted = CPaintedArea::For(m_dc->GetSafeHdc());
        // The margin covers the pen's width plus two pixels on each side, and the extra pixel on
        // right and bottom turns the inclusive corners into RECT's exclusive edge.
        const int pad = m_width + 2;
        if (painted)
            painted->Add(RECT{std::min(left, right) - pad, std::min(top, bottom) - pad, std::max(left, right) + pad + 1,
                              std::max(top, bottom) + pad + 1});
    }

private:
    CDC* m_dc;
    int m_width;
    CPen m_pen;
    CPen* m_old;
};

void Line(CDC* dc, const OutlinePen& pen, int x1, int y1, int x2, int y2, bool forward)
{
    // A zero-length line is neither marked nor drawn.
    if (x1 == x2 && y1 == y2)
        return;
    pen.MarkPainted(x1, y1, x2, y2);
    // The callers alternate the direction by the parity of the line's index, so neighbouring cut
    // lines are drawn in opposite directions.
    if (forward) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    } else {
        dc->MoveTo(x2, y2);
        dc->LineTo(x1, y1);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Before the pages

int COstrelindSoftLabelDoc::PrintRowCount() const
{
    // -1 tells callers that no table is shown, which differs from a shown table with no used rows
    // (0).
    const CDataTableBase* shown = CurrentSlot().Shown();
    return shown ? shown->GetUsedRowCount() : -1;
}

// Returns true when the dialog's choices can be printed; otherwise it shows the first problem
// found and returns false.
bool COstrelindSoftLabelDoc::CheckPrintJob(CPrintInfo* info)
{
    if (info == nullptr || info->m_pPD == nullptr)
        return false;
    const PrintOptionBlock& options = OptionsOf(info);
    const CPrintDialog* dlg = info->m_pPD;
    CString text;
    const int perPage = LabelsPerPage();
    // The checks run in this order and only the first failing one is reported.
    if (dlg->PrintRange() && dlg->GetFromPage() > dlg->GetToPage()) {
        text.Format("The labels to print run from %d to %d: the first is after the last, so there is no label to "
                    "print.\nEnter a first label that is not greater than the last.",
                    dlg->GetFromPage(), dlg->GetToPage());
    } else if (options.startPosition > perPage) {
        text.Format("The first label position is %d, but the sheet has %d label positions, so there is no label "
                    "to print.\nEnter a first label from 1 to %d.",
                    options.startPosition, perPage, perPage);
    } else if (options.copies < INT16_MIN || options.copies > INT16_MAX) {
        text = kCopiesOutOfRange;
    }
    if (text.IsEmpty())
        return true;
    // The refused choices are kept, flagged as held, together with the range and pages of the
    // dialog.
    m_refusedChoices.held = true;
    m_refusedChoices.options = options;
    m_refusedChoices.range = dlg->PrintRange() != FALSE;
    m_refusedChoices.fromPage = dlg->GetFromPage();
    m_refusedChoices.toPage = dlg->GetToPage();
    CWnd* main = AfxGetMainWnd();
    ShowMessageBox(main ? main->GetSafeHwnd() : nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void COstrelindSoftLabelDoc::BeginPrinting(CDC*, CPrintInfo* info, CView* view)
{
    const PrintOptionBlock& options = OptionsOf(info);
    CPrintDialog* dlg = info->m_pPD;
    // Compensation is remembered per printer name; without a device name nothing is written.
    const CString device = dlg->GetDeviceName();
    if (!device.IsEmpty())
        RegistryDefaults::WriteCompensation(device, options.leftCompensation, options.topCompensation);

    CTemplate* tmpl = GetCurrentTemplate();
    m_print.reverseOrder = options.reverseOrder ? 1 : 0;
    // The order chosen in the dialog is stored on the template and read back by PrintPage through
    // IsColumnMajor.
    tmpl->SetColumnMajor(options.columnOrder != 0);
    // Copies the template's record cannot hold never reach it (the dialog refuses them).
    if (tmpl->GetCopies() != options.copies && options.copies >= INT16_MIN && options.copies <= INT16_MAX) {
        tmpl->SetCopies(options.copies);
        SetModifiedFlag(TRUE);
    }
    if (tmpl->GetPasses() != options.passes) {
        tmpl->SetPasses(options.passes);
        SetModifiedFlag(TRUE);
    }
    if (tmpl->GetStopAfterPass() != (options.stopAfterPass != 0)) {
        tmpl->SetStopAfterPass(options.stopAfterPass != 0);
        SetModifiedFlag(TRUE);
    }
    tmpl->SetCompensation(options.leftCompensation, options.topCompensation);

    const int perPage = LabelsPerPage();
    // A start beyond the first page would only push out empty pages.
    m_print.startPosition = std::min(std::max(options.startPosition, 1), std::max(perPage, 1));
    m_print.passCounter = 1;
    // Starts at 1 and counts up to startPosition across PrintPage calls, so only the first page
    // skips; a start of 3 skips positions 1 and 2 and prints from position 3.
    m_print.skippedPositions = 1;
    m_print.copyCounter = 0;
    m_print.pageStop = 0;
    m_print.labelsPrinted = false;
    m_print.jobFailed = false;

    // The rows: the selection only where a table view has selected rows, else as the dialog says.
    const bool reverse = m_print.reverseOrder != 0;
    const bool usesTable = UsesTableData();
    const int rowCount = PrintRowCount();
    auto* tableView = dynamic_cast<CLabelDocTableView*>(view);
    // A selection counts only when the dialog asks for it and the printing view is a table view
    // with at least one selected row numbered above 0.
    const bool selection = dlg->PrintSelection() && tableView != nullptr && tableView->GetSelectedRowCount() > 0 &&
                           tableView->GetFirstSelectedRow() > 0;
    const int from = dlg->GetFromPage(), to = dlg->GetToPage();
    // Without a table the "rows" are label positions, so printing everything runs over one sheet's
    // positions.
    const int lastOfAll = usesTable ? rowCount : perPage;
    m_print.selection = selection;
    if (selection && (usesTable || reverse)) {
        m_print.firstRow = reverse ? tableView->GetLastSelectedRow() : tableView->GetFirstSelectedRow();
        // For a selection driven by the table view the last row is not used: NextPrintRow then
        // walks the view's selected rows instead.
        m_print.lastRow = -1;
    } else if (selection) {
        m_print.firstRow = 1;
        m_print.lastRow = perPage;
    } else if (dlg->PrintRange()) {
        // In reverse order the range is walked from its upper end down to its lower end, so 3 to 7
        // prints rows 7, 6, …, 3.
        m_print.firstRow = reverse ? to : from;
        m_print.lastRow = reverse ? from : to;
    } else {
        m_print.firstRow = reverse ? lastOfAll : 1;
        m_print.lastRow = reverse ? 1 : lastOfAll;
    }
    m_print.currentRow = m_print.firstRow;

    info->SetMaxPage(kKeepAskingForPages);
    // The dialog's to-page is also raised to the same value.
    dlg->m_pd.nToPage = static_cast<WORD>(kKeepAskingForPages);

    // Nothing to print (no label positions, no rows in the range): end before the first page
    // instead of printing an empty label.
    const bool emptyRange = !selection && (reverse ? m_print.firstRow < m_print.lastRow || m_print.lastRow < 1
                                                   : m_print.lastRow < m_print.firstRow || m_print.firstRow < 1);
    // Ending here means PrintPage is never reached, so no empty label is printed.
    if (perPage <= 0 || emptyRange || (selection && m_print.firstRow <= 0))
        EndJob(info);
}

void COstrelindSoftLabelDoc::EndJob(CPrintInfo* info)
{
    info->m_bContinuePrinting = FALSE;
    // Together with clearing m_bContinuePrinting this stops the framework's page loop after the
    // current page.
    info->SetMaxPage(kNoMorePages);
}

void COstrelindSoftLabelDoc::AbandonJob(CDC* dc, CPrintInfo* info)
{
    // A symbol could not be drawn: nothing of this job may reach the paper.
    ::AbortDoc(dc->GetSafeHdc());
    // Marking the job failed keeps CommitAutoIncrementAfterPrint from advancing counters after an
    // aborted job.
    m_print.jobFailed = true;
    if (info != nullptr) {
        // Without print info the job is still aborted on the device, but the framework's loop is
        // not told.
        info->m_bJobAborted = TRUE;
        EndJob(info);
    }
}

// ---------------------------------------------------------------------------------------------
// Pages and labels

void COstrelindSoftLabelDoc::PrintPage(CDC* dc, CPrintInfo* info, CView* view)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr)
        return;
    CTemplate* tmpl = GetCurrentTemplate();
    const CLabel* stock = tmpl->GetLabelStock();
    // A sheet without stock or without label positions ends the job instead of printing empty
    // pages.
    if (stock == nullptr || LabelsPerPage() <= 0) {
        EndJob(info);
        return;
    }
    const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
    // What this page has painted so far: barcodes on bare paper may go to the printer as images.
    CPaintedArea painted(dc->GetSafeHdc());
    // A header or footer symbol that cannot be drawn stops the job as a label's does: its message
    // came once, and no page of this job, this one included, may reach the paper.
    if ((stock->IsHeaderEnabled() && !PrintPageArea(dpi, 1, dc, m_print.currentRow)) ||
        (stock->IsFooterEnabled() && !PrintPageArea(dpi, 2, dc, m_print.currentRow))) {
        AbandonJob(dc, info);
        return;
    }

    // Cleared for every page; PrintLabel sets it when a pass ends with stop-after-pass.
    m_print.pageStop = 0;
    const int blocks = stock->GetVerticalBlocks();
    const int rows = stock->GetRows();
    // At least one column is walked even when the stock reports none.
    const int columns = std::max(stock->GetColumns(), 1);
    const bool columnMajor = tmpl->IsColumnMajor();
    for (int b = 0; b < blocks; ++b) {
        // Cut lines go round what this block printed.
        bool any = false;
        int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
        // Draws the cut lines round the positions this block printed, from its first printed
        // position to the given one; nothing is drawn when the block printed nothing or the job
        // has failed.
        auto cutLines = [&](int toRow, int toColumn) {
            if (!any || m_print.jobFailed)
                return;
            if (columnMajor)
                DrawCutLinesByColumns(dc, b, firstRow, firstColumn, toRow, toColumn);
            else
                DrawCutLinesByRows(dc, b, firstRow, firstColumn, toRow, toColumn);
        };
        // Column-major order walks every row of a column before the next column; row-major walks
        // every column of a row.
        const int outer = columnMajor ? columns : rows;
        const int inner = columnMajor ? rows : columns;
        for (int i = 0; i < outer; ++i) {
            for (int j = 0; j < inner; ++j) {
                const int r = columnMajor ? j : i;
                const int c = columnMajor ? i : j;
                // Skipped positions are counted across pages, so once the start position is
                // reached no later page skips.
                if (m_print.skippedPositions < m_print.startPosition) {
                    ++m_print.skippedPositions;
                    continue;
                }
                // The person may stop a long page between two labels.
                if (info != nullptr && info->QueryAbort()) {
                    m_print.jobFailed = true;
                    EndJob(info);
                    return;
                }
                if (!any) {
                    any = true;
                    firstRow = r;
                    firstColumn = c;
                }
                // When PrintLabel reports the end, the label at this position was already drawn,
                // so the cut lines include it.
                if (!PrintLabel(view, dc, dpi, b, r, c, info)) {
                    cutLines(r, c);
                    // A pass that stops the page leaves the job running, so the next pass starts
                    // on a fresh page; any other end finishes the job.
                    if (!m_print.pageStop)
                        EndJob(info);
                    return;
                }
                lastRow = r;
                lastColumn = c;
            }
        }
        // After a complete block the cut lines reach its last printed position.
        cutLines(lastRow, lastColumn);
    }
}

bool COstrelindSoftLabelDoc::PrintLabel(CView* view, CDC* dc, int, int block, int row, int column, CPrintInfo* info)
{
    CTemplate* tmpl = GetCurrentTemplate();
    const CLabel* stock = tmpl->GetLabelStock();
    if (stock == nullptr)
        return false;
    const SheetGeometry sheet(dc, *stock, *tmpl);
    const int x = sheet.X(column);
    const int y = sheet.Y(block, row);
    // Area 0 is the label itself, placed at the sheet position of this block, row and column.
    if (!DrawArea(0, dc, 100, x, y, false, m_print.currentRow, 4, sheet.dpiX, sheet.dpiY, false)) {
        AbandonJob(dc, info);
        return false;
    }
    m_print.labelsPrinted = true;

    if (tmpl->GetPrintBorders()) {
        const bool noGapH = stock->HasNoHorizontalGap();
        const bool noGapV = stock->HasNoVerticalGap();
        const int shape = stock->GetShape(0);
        // A full outline is drawn when the stock has gaps both ways, and always for shape 2
        // (ellipses); without gaps the cut lines draw the straight edges.
        if ((!noGapH || shape == 2) && (!noGapV || shape == 2))
            DrawLabelOutline(y, dc, x);
        // With no gaps both ways, rounded labels (shape 1) only get their corner arcs, since the
        // cut lines draw the straight sides.
        if (noGapH && noGapV && shape == 1)
            DrawLabelOutlineArcs(y, x, dc);
    }

    // In reverse order the counters advance from the first row of the walk, otherwise from the row
    // printed now.
    m_print.lastPrintedRow = m_print.reverseOrder ? m_print.firstRow : m_print.currentRow;

    int copies = 1;
    const int value = tmpl->GetCopies();
    if (value > 0) {
        copies = value;
    } else if (value >= -26 && value <= -1) {
        char cell[256] = {};
        GetTableCellText(m_print.currentRow - 1, -value - 1, sizeof cell, cell);
        int number = 0;
        if (__ms_sscanf(cell, "%d", &number) == 1)
            copies = number;
    }
    if (copies < 1)
        copies = 1;                    // a row always prints once and never repeats for ever

    // With 3 copies the counter goes 1 and 2 on the same row and at 3 it resets and the next row
    // is chosen.
    if (++m_print.copyCounter >= copies) {
        m_print.copyCounter = 0;
        if (!NextPrintRow(view, m_print.lastRow, m_print.currentRow, m_print.selection)) {
            ++m_print.passCounter;
            // Passes start at 1, so with 2 passes the first end of the rows restarts from firstRow
            // and the second returns false; with 0 or 1 pass the first end stops.
            if (m_print.passCounter > tmpl->GetPasses())
                return false;
            m_print.currentRow = m_print.firstRow;
            // The pass restarts from firstRow, but the page stops here so the new pass begins on
            // the next page.
            if (tmpl->GetStopAfterPass()) {
                m_print.pageStop = 1;
                return false;
            }
        }
    }
    return true;
}

bool COstrelindSoftLabelDoc::NextPrintRow(CView* view, int lastRow, int& currentRow, bool selection)
{
    const bool reverse = m_print.reverseOrder != 0;
    if (!selection) {
        // Reverse order counts down and continues while the row is still at or above lastRow;
        // forward counts up while at or below it.
        if (reverse)
            return --currentRow >= lastRow;
        return lastRow >= ++currentRow;
    }
    auto* tableView = dynamic_cast<CLabelDocTableView*>(view);
    if (tableView == nullptr)
        return false;
    // The view returns 0 or less when no selected row follows in the walking direction, which ends
    // the rows.
    currentRow = reverse ? tableView->GetPrevSelectedRow(currentRow) : tableView->GetNextSelectedRow(currentRow);
    return currentRow > 0;
}

bool COstrelindSoftLabelDoc::PrintPageArea(int dpi, int area, CDC* dc, int row)
{
    const CLabel* stock = GetCurrentTemplate()->GetLabelStock();
    // An area outside 0..2 or a missing stock draws nothing and lets the job continue.
    if (area < 0 || area > 2 || stock == nullptr)
        return true;
    // The area's own left and top from the stock place it, converted with one resolution for both
    // axes.
    return DrawArea(area, dc, 100, Pixels(dpi, stock->GetLeft(area)), Pixels(dpi, stock->GetTop(area)), false, row, 4,
                    dpi, dpi, false);
}

// ---------------------------------------------------------------------------------------------
// Outlines and cut lines

void COstrelindSoftLabelDoc::DrawLabelOutline(int y, CDC* dc, int x)
{
    const CTemplate* tmpl = GetCurrentTemplate();
    const CLabel* stock = tmpl->GetLabelStock();
    if (stock == nullptr)
        return;
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    OutlinePen pen(dc, *tmpl);
    // A hollow brush keeps the outline from filling over the label's contents; the old brush is
    // put back at the end.
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    const int right = x + Pixels(dpiX, stock->GetWidth(0));
    const int bottom = y + Pixels(dpiY, stock->GetHeight(0));
    pen.MarkPainted(x, y, right, bottom);
    switch (stock->GetShape(0)) {
    case 1:
        // The corner ellipse is twice the radius wide and high.
        dc->RoundRect(x, y, right, bottom, 2 * Pixels(dpiX, stock->GetCornerRadius()),
                      2 * Pixels(dpiY, stock->GetCornerRadius()));
        break;
    case 2:
        // One pixel is added on right and bottom because GDI leaves those edges out of ellipses
        // and rectangles.
        dc->Ellipse(x, y, right + 1, bottom + 1);
        break;
    default:
        dc->Rectangle(x, y, right + 1, bottom + 1);
        break;
    }
    dc->SelectObject(oldBrush);
}

void COstrelindSoftLabelDoc::DrawLabelOutlineArcs(int y, int x, CDC* dc)
{
    const CTemplate* tmpl = GetCurrentTemplate();
    const CLabel* stock = tmpl->GetLabelStock();
    if (stock == nullptr)
        return;
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    OutlinePen pen(dc, *tmpl);
    const int right = x + Pixels(dpiX, stock->GetWidth(0));
    const int bottom = y + Pixels(dpiY, stock->GetHeight(0));
    // The corner radius is converted per axis, so corners stay round on printers with unequal
    // resolutions.
    const int rx = Pixels(dpiX, stock->GetCornerRadius()), ry = Pixels(dpiY, stock->GetCornerRadius());
    pen.MarkPainted(x, y, right, bottom);
    // Each corner a quarter of the corner ellipse, drawn counter-clockwise from start to end.
    dc->Arc(x, y, x + 2 * rx, y + 2 * ry, x + rx, y, x, y + ry);                                  // top left
    dc->Arc(right - 2 * rx, y, right, y + 2 * ry, right, y + ry, right - rx, y);                  // top right
    dc->Arc(x, bottom - 2 * ry, x + 2 * rx, bottom, x, bottom - ry, x + rx, bottom);              // bottom left
    dc->Arc(right - 2 * rx, bottom - 2 * ry, right, bottom, right - rx, bottom, right, bottom - ry); // bottom right
}

void COstrelindSoftLabelDoc::DrawCutLinesByRows(CDC* dc, int block, int firstRow, int firstColumn, int lastRow,
                                                int lastColumn)
{
    const CTemplate* tmpl = GetCurrentTemplate();
    const CLabel* stock = tmpl->GetLabelStock();
    // Cut lines are only drawn when borders are printed, the stock has no gaps either way and its
    // labels are not ellipses.
    if (stock == nullptr || !tmpl->GetPrintBorders() || !stock->HasNoHorizontalGap() || !stock->HasNoVerticalGap() ||
        stock->GetShape(0) == 2)
        return;
    const SheetGeometry sheet(dc, *stock, *tmpl);
    const int columns = stock->GetColumns();
    OutlinePen pen(dc, *tmpl);
    const bool oneRow = firstRow == lastRow;
    // Horizontal lines run from the top edge of firstRow to the bottom edge of lastRow; the first
    // starts at firstColumn, the last ends at lastColumn's right edge, those in between span every
    // column.
    for (int i = firstRow; i <= lastRow + 1; ++i) {
        const int h = (i == firstRow || oneRow) ? firstColumn : 0;
        const int t = (i == lastRow + 1 || oneRow) ? lastColumn : columns - 1;
        const int y = sheet.Y(block, i);
        Line(dc, pen, sheet.X(h), y, sheet.X(t, sheet.width), y, i % 2 == 0);
    }
    for (int j = 0; j <= columns; ++j) {
        const int x = sheet.X(j);
        // Columns left of firstColumn had no label in the first row, so their lines start one row
        // lower.
        const int top = sheet.Y(block, j < firstColumn ? firstRow + 1 : firstRow);
        // Up to lastColumn's right edge the lines reach the bottom of lastRow; further right they
        // stop at its top, where the last row had no labels.
        const int bottom = j < lastColumn + 2 ? sheet.Y(block, lastRow, sheet.height) : sheet.Y(block, lastRow);
        // A line that would not go downwards is left out, as for columns left of firstColumn when
        // only one row printed.
        if (bottom > top)
            Line(dc, pen, x, top, x, bottom, j % 2 == 0);
    }
}

void COstrelindSoftLabelDoc::DrawCutLinesByColumns(CDC* dc, int block, int firstRow, int firstColumn, int lastRow,
                                                   int lastColumn)
{
    const CTemplate* tmpl = GetCurrentTemplate();
    const CLabel* stock = tmpl->GetLabelStock();
    if (stock == nullptr || !tmpl->GetPrintBorders() || !stock->HasNoHorizontalGap() || !stock->HasNoVerticalGap() ||
        stock->GetShape(0) == 2)
        return;
    const SheetGeometry sheet(dc, *stock, *tmpl);
    const int rows = stock->GetRows();
    OutlinePen pen(dc, *tmpl);
    const bool oneColumn = firstColumn == lastColumn;
    // The same walk as by rows with the axes swapped: vertical lines per column edge, horizontal
    // lines per row edge.
    for (int j = firstColumn; j <= lastColumn + 1; ++j) {
        const int h = (j == firstColumn || oneColumn) ? firstRow : 0;
        const int t = (j == lastColumn + 1 || oneColumn) ? lastRow : rows - 1;
        const int x = sheet.X(j);
        Line(dc, pen, x, sheet.Y(block, h), x, sheet.Y(block, t, sheet.height), j % 2 == 0);
    }
    for (int i = 0; i <= rows; ++i) {
        const int y = sheet.Y(block, i);
        const int left = sheet.X(i < firstRow ? firstColumn + 1 : firstColumn);
        const int right = i < lastRow + 2 ? sheet.X(lastColumn, sheet.width) : sheet.X(lastColumn);
        if (right > left)
            Line(dc, pen, left, y, right, y, i % 2 == 0);
    }
}

// ---------------------------------------------------------------------------------------------
// After the job

void COstrelindSoftLabelDoc::EndPrinting(CPrintInfo* info)
{
    // A job that did not complete or was aborted counts as failed, so no counters are advanced for
    // it.
    if (info != nullptr && (!info->m_bJobCompleted || info->m_bJobAborted))
        m_print.jobFailed = true;
}

bool COstrelindSoftLabelDoc::CommitAutoIncrementAfterPrint()
{
    const bool printed = m_print.labelsPrinted && !m_print.jobFailed;
    // Cleared before anything else, so a second call after the same job does nothing.
    m_print.labelsPrinted = false;
    if (!printed || !HasAutoIncrementObjects())
        return false;
    CTemplate* tmpl = GetCurrentTemplate();
    for (int a = 0; a < CTemplate::kAreas; ++a)
        tmpl->GetArea(a)->AdvanceCounter(m_print.lastPrintedRow);
    SetModifiedFlag(TRUE);
    // Only a project or template file holds the counters; any other file would lose the rest of
    // the document, so the document then stays modified.
    const CString path = GetPathName();
    if (HasExtension(path, ".proj") || HasExtension(path, ".tpe"))
        SaveFileByType(path);
    InvalidateDesignViews();
    InvalidateLabelPreviews();
    return true;
}

void COstrelindSoftLabelDoc::OnPrintReverseOrder()
{
    // The toggle only affects the next job's row order and the previews; BeginPrinting replaces it
    // with the dialog's choice.
    m_print.reverseOrder = m_print.reverseOrder ? 0 : 1;
    SetModifiedFlag(TRUE);
    InvalidateLabelPreviews();
}

void COstrelindSoftLabelDoc::OnUpdatePrintReverseOrder(CCmdUI* ui)
{
    ui->SetCheck(m_print.reverseOrder ? 1 : 0);
}
