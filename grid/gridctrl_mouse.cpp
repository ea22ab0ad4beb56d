// The grid's mouse: selecting, sizing rows and columns, starting edits and drags, the
// automatic-scroll timer, the cursor.
#include "grid/gridctrl.h"
#include "framework/cursorclip.h"
#include "framework/scopeguard.h"
#include "grid/gridinplaceedit.h"
#include <algorithm>

namespace {

bool KeyDown(int key)
{
    return ::GetKeyState(key) < 0;
}

HCURSOR SizeCursor(LPCSTR id)
{
    return ::LoadCursorA(nullptr, id);
}

}  // namespace

// Returns the index of the column drawn just left of col's left edge, or -1 when there is none.
// With skipHidden, zero-width columns are stepped over. Example: one fixed column, first visible
// non-fixed column 5, col 7 with column 6 hidden: c goes 6, then 5, which has width, so 5 is
// returned.
int CGridCtrl::ColumnLeftOf(int col, bool skipHidden)
{
    int c = col - 1;
    // Only a non-fixed column can have its left neighbour scrolled away. Example: col 5 is the
    // first visible one, so c = 4 falls below first and becomes the last fixed column, 0.
    if (col >= m_nFixedCols) {
        const int first = GetTopLeftNonFixedCell().col;
        while (skipHidden && c >= first && GetColumnWidth(c) == 0)
            c--;
        // Scrolled out of view: on screen the border belongs to the last fixed column.
        if (c < first)
            c = m_nFixedCols - 1;
    }
    // This loop also covers fixed columns and the fallback column above. If every column to the
    // left is hidden, it ends at -1.
    while (skipHidden && c >= 0 && GetColumnWidth(c) == 0)
        c--;
    return c;
}

// Row counterpart of ColumnLeftOf. It returns the row drawn just above row's top edge, or -1, and
// applies the same scrolled-out fallback to the last fixed row.
int CGridCtrl::RowAbove(int row, bool skipHidden)
{
    int r = row - 1;
    if (row >= m_nFixedRows) {
        const int first = GetTopLeftNonFixedCell().row;
        while (skipHidden && r >= first && GetRowHeight(r) == 0)
            r--;
        if (r < first)
            r = m_nFixedRows - 1;
    }
    while (skipHidden && r >= 0 && GetRowHeight(r) == 0)
        r--;
    return r;
}

// True only inside the band of fixed rows, within m_nResizeCaptureRange pixels of a cell's left or
// right edge. Example: cell origin x 100, width 60, range 3: x 101 and x 158 both count, x 130
// does not.
BOOL CGridCtrl::MouseOverColumnResizeArea(CPoint point)
{
    // Below the header the cells are data, and there is no header at all without fixed rows.
    if (point.y >= GetFixedRowHeight() && m_nFixedRows > 0)
        return FALSE;
    if (m_nFixedRows == 0)
        return FALSE;
    CGridCellID id = GetCellFromPt(point);
    CPoint start;
    // A point that maps to no cell has no origin, so it is treated as no border.
    if (!GetCellOrigin(id.row, id.col, &start))
        return FALSE;
    const int endX = start.x + GetColumnWidth(id.col);
    // A left edge is a border only with a column drawn left of it (none at the window's edge).
    return (point.x - start.x < m_nResizeCaptureRange && ColumnLeftOf(id.col, false) >= 0) ||
           endX - point.x < m_nResizeCaptureRange;
}

// Row counterpart: true only inside the band of fixed columns, near a cell's top or bottom edge,
// with a row drawn above for the top edge.
BOOL CGridCtrl::MouseOverRowResizeArea(CPoint point)
{
    if (m_nFixedCols == 0 || point.x >= GetFixedColumnWidth())
        return FALSE;
    CGridCellID id = GetCellFromPt(point);
    CPoint start;
    if (!GetCellOrigin(id.row, id.col, &start))
        return FALSE;
    const int endY = start.y + GetRowHeight(id.row);
    return (point.y - start.y < m_nResizeCaptureRange && RowAbove(id.row, false) >= 0) ||
           endY - point.y < m_nResizeCaptureRange;
}

// Cursor clipping uses screen coordinates, so the client rectangle is converted first. The flag
// lets ReleaseCursorClip undo only a clip this grid made.
void CGridCtrl::ConfineCursor(const CRect& band)
{
    CRect screen = band;
    ClientToScreen(&screen);
    AfxClipCursor(&screen);
    m_bCursorClipped = TRUE;
}

void CGridCtrl::ReleaseCursorClip()
{
    // Without this test, the grid would remove a clip set by someone else.
    if (!m_bCursorClipped)
        return;
    m_bCursorClipped = FALSE;
    AfxClipCursor(nullptr);
}

// Ends whatever mouse operation is running and leaves the grid in MOUSE_NOTHING. It erases the
// sizing line, unclips the cursor, stops the scroll timer and gives up the capture. OnLButtonDown,
// OnMouseMove and OnCancelMode call it when the button went up where the grid could not see it.
void CGridCtrl::EndMouseModes()
{
    if (!m_rcSizingLine.IsRectEmpty()) {
        // Inverting the same rectangle a second time restores the pixels, so this must happen
        // before the rectangle is emptied.
        DrawInvertLine(m_rcSizingLine);
        m_rcSizingLine = CRect();
    }
    ReleaseCursorClip();
    if (m_nTimerID != 0) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    // Still holding the mouse for an operation that is over: let it go (no loss, so no second end).
    if (m_bLMouseButtonDown && m_hWnd != nullptr && ::GetCapture() == m_hWnd) {
        CValueScope<BOOL> releasing(m_bReleasingCapture, TRUE);
        ::ReleaseCapture();
    }
    // Read before the reset, so the cursor is set back to the arrow only when an operation was
    // actually running.
    const bool active = m_MouseMode != MOUSE_NOTHING;
    m_MouseMode = MOUSE_NOTHING;
    m_bLMouseButtonDown = FALSE;
    // -1 means nothing is being sized. OnLButtonUp applies a new size only for an index of 0 or
    // more.
    m_nSizingIndex = -1;
    if (active)
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

// EndMouseModes releases the capture only while the button is flagged down. The extra release here
// covers the other cases before the default handling runs.
void CGridCtrl::OnCancelMode()
{
    EndMouseModes();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Default();
}

// Inverts pixels directly on the window, so a call with the same rectangle erases an earlier one.
// Callers therefore always pair the erase of the old line with the draw of the new one.
void CGridCtrl::DrawInvertLine(const CRect& rect)
{
    if (m_hWnd == nullptr || rect.IsRectEmpty())
        return;
    CClientDC dc(m_hWnd);
    dc.InvertRect(&rect);
}

// Decides what a left press starts, in this order: the corner cell clears the selection; a press
// on the current cell's text arms an edit; a press on a selected cell arms a drag; a press on a
// border starts sizing; otherwise selection starts. Before that, any editor is closed and the cell
// and parent are told of the press.
void CGridCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    // The button went up where the grid could not see it: that operation is over.
    if (m_bLMouseButtonDown)
        EndMouseModes();
    SetFocus();
    // OnLButtonUp compares against this point, so a press and release in the same spot changes no
    // size.
    m_LeftClickDownPoint = point;
    m_bColumnDragging = FALSE;
    m_CurCol = -1;
    m_bLMouseButtonDown = TRUE;
    m_LeftClickDownCell = GetCellFromPt(point);
    // The button stays flagged down even off the cells, so later moves only record the point.
    if (!IsValid(m_LeftClickDownCell))
        return;
    m_CurRow = m_bDragRowMode ? m_LeftClickDownCell.row : -1;

    // With exactly one fixed row and one fixed column, the top-left corner only clears the
    // selection. It returns before the capture, so no mode follows.
    if (m_LeftClickDownCell == CGridCellID(0, 0) && m_nFixedRows == 1 && m_nFixedCols == 1) {
        if (!m_SelectedCellMap.empty()) {
            ClearSelection();
            Refresh();
        }
        return;
    }
    const bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
    // Shift keeps the existing anchor, and with none it anchors at the current cell, so a
    // shift-click extends from the focus.
    if (shift) {
        if (!IsValid(m_SelectionStartCell))
            m_SelectionStartCell = m_idCurrentCell;
    } else {
        m_SelectionStartCell = m_LeftClickDownCell;
    }

    // Closing the editor first lets it commit before focus, selection or cell notifications
    // change.
    EndEditing();
    CPoint origin;
    // The cell gets the point relative to its own origin. Example: a press at (130,45) in a cell
    // at (100,40) gives (30,5).
    GetCellOrigin(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &origin);
    if (CGridCellBase* cell = GetCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col))
        cell->OnClickDown(CPoint(point.x - origin.x, point.y - origin.y));
    SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, GRIDN_CELLDOWN);

    // A second press on the current cell's text without Ctrl arms editing. The editor opens on
    // button up, or a move turns it into a drag. It returns before the capture.
    if (m_LeftClickDownCell == m_idCurrentCell && !ctrl) {
        CRect textRect;
        // The text rectangle grows by one pixel right and bottom because PtInRect excludes those
        // edges.
        if (GetTextRect(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &textRect) &&
            CRect(textRect.left, textRect.top, textRect.right + 1, textRect.bottom + 1).PtInRect(point) &&
            IsCellEditable(m_LeftClickDownCell.row, m_LeftClickDownCell.col)) {
            m_MouseMode = MOUSE_PREPARE_EDIT;
            return;
        }
    }
    if (IsCellSelected(m_LeftClickDownCell)) {
        SetFocusCell(m_LeftClickDownCell);
        // With Ctrl, a press on a selected cell goes to SelectRows or SelectCells and ends there,
        // arming neither drag nor sizing.
        if (ctrl) {
            if (m_bListMode)
                SelectRows(m_LeftClickDownCell, TRUE, FALSE);
            else
                SelectCells(m_LeftClickDownCell, TRUE, FALSE);
            return;
        }
        if (m_bAllowDragAndDrop)
            m_MouseMode = MOUSE_PREPARE_DRAG;
    } else if (m_MouseMode != MOUSE_OVER_COL_DIVIDE && m_MouseMode != MOUSE_OVER_ROW_DIVIDE) {
        if (IsCellFixed(m_LeftClickDownCell.row, m_LeftClickDownCell.col))
            SetFocusCell(-1, -1);
        else
            SetFocusCell(m_LeftClickDownCell);
    }

    // Capture keeps moves and the button up coming while the pointer is outside the window.
    SetCapture();
    // The hover mode is set only by mouse moves, so the border is tested again for a press without
    // a move before it.
    if (m_MouseMode == MOUSE_NOTHING) {
        if (m_bAllowColumnResize && MouseOverColumnResizeArea(point)) {
            ::SetCursor(SizeCursor(IDC_SIZEWE));
            m_MouseMode = MOUSE_OVER_COL_DIVIDE;
        } else if (m_bAllowRowResize && MouseOverRowResizeArea(point)) {
            ::SetCursor(SizeCursor(IDC_SIZENS));
            m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
        }
    }

    CRect client;
    GetClientRect(&client);
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
        m_MouseMode = MOUSE_SIZING_COL;
        CRect visRect;
        GetVisibleNonFixedCellRange(&visRect);
        // A last column narrower than the capture range can only be caught at the right edge of
        // the visible cells, so a border there means the last column. This lets a hidden last
        // column be widened again.
        if (GetColumnWidth(m_nCols - 1) < m_nResizeCaptureRange && std::abs(point.x - visRect.right) < m_nResizeCaptureRange)
            m_LeftClickDownCell.col = m_nCols - 1;
        CPoint start;
        GetCellOrigin(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &start);
        // Near a cell's left edge the border belongs to the column left of it. The exception is
        // the narrow last column chosen just above.
        if (point.x - start.x < m_nResizeCaptureRange &&
            (m_LeftClickDownCell.col != m_nCols - 1 || GetColumnWidth(m_nCols - 1) >= m_nResizeCaptureRange)) {
            // The border grabbed is the right edge of the column drawn left of it.
            int col = ColumnLeftOf(m_LeftClickDownCell.col, !m_bHiddenColUnhide);
            if (col < 0)
                col = ColumnLeftOf(m_LeftClickDownCell.col, false);
            if (col >= 0)
                m_LeftClickDownCell.col = col;
        }
        m_nSizingIndex = m_LeftClickDownCell.col;
        m_rcSizingLine = CRect(point.x, client.top, point.x + 2, client.bottom);
        DrawInvertLine(m_rcSizingLine);
        // The pointer stays right of the column's left edge, over the width of the scrolling area.
        if (GetCellOrigin(m_LeftClickDownCell.row, m_nSizingIndex, &start))
            ConfineCursor(CRect(start.x + 1, client.top, start.x + 1 + client.Width() - GetFixedColumnWidth(),
                                client.bottom));
    } else if (m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        // Row sizing mirrors column sizing: the narrow last row, the row above a top edge, a
        // 2-pixel line across the client, and a clip below the row's origin.
        m_MouseMode = MOUSE_SIZING_ROW;
        CRect visRect;
        GetVisibleNonFixedCellRange(&visRect);
        if (GetRowHeight(m_nRows - 1) < m_nResizeCaptureRange && std::abs(point.y - visRect.bottom) < m_nResizeCaptureRange)
            m_LeftClickDownCell.row = m_nRows - 1;
        CPoint start;
        GetCellOrigin(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &start);
        if (point.y - start.y < m_nResizeCaptureRange &&
            (m_LeftClickDownCell.row != m_nRows - 1 || GetRowHeight(m_nRows - 1) >= m_nResizeCaptureRange)) {
            int row = RowAbove(m_LeftClickDownCell.row, !m_bHiddenRowUnhide);
            if (row < 0)
                row = RowAbove(m_LeftClickDownCell.row, false);
            if (row >= 0)
                m_LeftClickDownCell.row = row;
        }
        m_nSizingIndex = m_LeftClickDownCell.row;
        m_rcSizingLine = CRect(client.left, point.y, client.right, point.y + 2);
        DrawInvertLine(m_rcSizingLine);
        if (GetCellOrigin(m_nSizingIndex, m_LeftClickDownCell.col, &start))
            ConfineCursor(CRect(client.left, start.y + 1, client.right,
                                start.y + 1 + client.Height() - GetFixedRowHeight()));
    } else if (m_MouseMode != MOUSE_PREPARE_DRAG) {
        // The parent hears of the change first. The previous selection is kept only with Ctrl, and
        // otherwise the copy is empty.
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, GRIDN_SELCHANGING);
        m_PrevSelectedCellMap.clear();
        if (ctrl)
            m_PrevSelectedCellMap = m_SelectedCellMap;
        // A press on a header cell may sort and select a column. With header column drag enabled,
        // a non-fixed header cell instead arms a drag of that column and drops the selected range.
        if (m_LeftClickDownCell.row < m_nFixedRows) {
            OnFixedRowClick(m_LeftClickDownCell);
            if (m_bHeaderColumnDrag && m_LeftClickDownCell.col >= m_nFixedCols) {
                ResetSelectedRange();
                m_MouseMode = MOUSE_PREPARE_DRAG;
                m_CurCol = m_LeftClickDownCell.col;
            }
        } else if (m_LeftClickDownCell.col < m_nFixedCols) {
            OnFixedColumnClick(m_LeftClickDownCell);
            StartAutoScroll();
        } else {
            m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
            OnSelecting(m_LeftClickDownCell);
            StartAutoScroll();
        }
        // A click on a column letter starts no scrolling: the pointer rests above the cells, where
        // the timer would scroll up and move the current row for as long as the button is held.
    }
    // OnTimer scrolls from this point, so it must be current from the press on.
    m_LastMousePoint = point;
}

// Only one timer runs at a time. With no mode, nothing could follow the pointer, so no timer
// starts.
void CGridCtrl::StartAutoScroll()
{
    if (m_nTimerID == 0 && m_MouseMode != MOUSE_NOTHING)
        m_nTimerID = SetTimer(GRID_AUTOSCROLL_TIMER, static_cast<UINT>(m_nTimerInterval));
}

void CGridCtrl::OnFixedRowClick(CGridCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (m_bSortOnClick) {
        CWaitCursor wait;
        // A new column sorts ascending first; the same column again turns the order round.
        const bool ascending = !(cell.col == m_nSortColumn && m_bAscending);
        SortTextItems(cell.col, ascending ? TRUE : FALSE);
        Refresh();
    }
    if (m_bFixedRowSelection) {
        // A cell in both a fixed row and a fixed column selects everything, and any other header
        // cell selects its column.
        m_MouseMode = cell.col < m_nFixedCols ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
        OnSelecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CGridCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (m_bFixedColumnSelection) {
        // Mirror of the row case: the corner selects everything, and any other fixed-column cell
        // selects its row.
        m_MouseMode = cell.row < m_nFixedRows ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
        OnSelecting(cell);
    }
}

// One handler for two cases. With the button held, it carries on the running operation. Without
// it, it tracks hover over borders and cells and shows title tips.
void CGridCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // The button was let go where the grid could not see it (outside, without the capture): what it
    // was doing is over, and this move is an ordinary one.
    if (m_bLMouseButtonDown && !(flags & MK_LBUTTON))
        EndMouseModes();
    CRect client;
    GetClientRect(&client);
    // Outside the client area only a held button, or a running drag, gets any handling.
    if (!client.PtInRect(point) && m_MouseMode != MOUSE_DRAGGING) {
        // Outside: only the selection and sizing of a held button follow the pointer.
        if (!(m_bLMouseButtonDown && (flags & MK_LBUTTON)))
            return;
    }
    if (m_bLMouseButtonDown && m_MouseMode != MOUSE_NOTHING) {
        if (!IsValid(m_LeftClickDownCell)) {
            m_LastMousePoint = point;
            return;
        }
        switch (m_MouseMode) {
        // Selecting all happened at the press, so moves add nothing.
        case MOUSE_SELECT_ALL:
            break;
        case MOUSE_SELECT_COL:
        case MOUSE_SELECT_ROW:
        case MOUSE_SELECT_CELLS: {
            CGridCellID cell = GetCellFromPtForDrag(point);
            // Moves within the current cell do nothing. The focus follows only onto non-fixed
            // cells.
            if (IsValid(cell) && cell != m_idCurrentCell) {
                OnSelecting(cell);
                if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols)
                    SetFocusCell(cell);
            }
            break;
        }
        case MOUSE_SIZING_ROW:
            // The old line is erased before the new one is drawn, so exactly one line stays on
            // screen.
            DrawInvertLine(m_rcSizingLine);
            m_rcSizingLine = CRect(client.left, point.y, client.right, point.y + 2);
            DrawInvertLine(m_rcSizingLine);
            break;
        case MOUSE_SIZING_COL:
            DrawInvertLine(m_rcSizingLine);
            m_rcSizingLine = CRect(point.x, client.top, point.x + 2, client.bottom);
            DrawInvertLine(m_rcSizingLine);
            break;
        case MOUSE_PREPARE_EDIT:
        case MOUSE_PREPARE_DRAG:
            // A drag starts only where one can: otherwise a shaky click stays a click.
            if (m_bAllowDragAndDrop || (m_bHeaderColumnDrag && m_CurCol >= 0)) {
                m_MouseMode = MOUSE_PREPARE_DRAG;
                BeginOleDrag();
            }
            break;
        default:
            break;
        }
    } else if (!m_bLMouseButtonDown || !(flags & MK_LBUTTON)) {
        if (m_bAllowColumnResize && MouseOverColumnResizeArea(point)) {
            if (m_MouseMode != MOUSE_OVER_COL_DIVIDE) {
                ::SetCursor(SizeCursor(IDC_SIZEWE));
                m_MouseMode = MOUSE_OVER_COL_DIVIDE;
                // The leave request is made only on entering the mode, not on every move over the
                // border.
                TrackLeave();
            }
        } else if (m_bAllowRowResize && MouseOverRowResizeArea(point)) {
            if (m_MouseMode != MOUSE_OVER_ROW_DIVIDE) {
                ::SetCursor(SizeCursor(IDC_SIZENS));
                m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
                TrackLeave();
            }
        } else if (m_MouseMode != MOUSE_NOTHING) {
            ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
            m_MouseMode = MOUSE_NOTHING;
        }
        // Cell hover and title tips run only with no mode. In virtual mode they also need title
        // tips enabled.
        if (m_MouseMode == MOUSE_NOTHING && (!m_bVirtualMode || m_bTitleTips)) {
            CGridCellID id = GetCellFromPt(point);
            CGridCellBase* cell = IsValid(id) ? GetCell(id.row, id.col) : nullptr;
            if (cell != nullptr) {
                cell->OnMouseOver();
                if (m_bTitleTips && !cell->IsEditing()) {
                    CString tip = cell->GetTipText();
                    CRect cellRect, textRect;
                    if (!tip.IsEmpty() && GetCellRect(id.row, id.col, &cellRect)) {
                        textRect = cellRect;
                        cell->GetTipTextRect(&textRect);
                        // The font is copied into a local record for the tip.
                        LOGFONTA lf = *cell->GetFont();
                        m_TitleTip.SetParentWnd(this);
                        m_TitleTip.Show(textRect, tip, 0, &cellRect, &lf, m_crTTipTextClr, m_crTTipBackClr);
                    }
                }
            }
        }
    }
    // OnTimer reads this point, so it is updated even when nothing else happened.
    m_LastMousePoint = point;
}

// Resting on a border is a mode only while the pointer is there: Windows tells when it leaves
// the window, where no further move would clear it.
void CGridCtrl::TrackLeave()
{
    // A TME_LEAVE request ends after its first leave notice, so it is made again each time a
    // border mode begins.
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    ::TrackMouseEvent(&track);
}

void CGridCtrl::OnMouseLeave()
{
    // While the button is held the grid keeps the capture, and a leave means nothing then.
    if (m_bLMouseButtonDown)
        return;
    // Only the hover modes end here. An operation in progress is left to the button up.
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE || m_MouseMode == MOUSE_OVER_ROW_DIVIDE)
        m_MouseMode = MOUSE_NOTHING;
}

void CGridCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    (void)flags;
    // The default handling runs first. Then the grid drops the capture and the timer before acting
    // on the mode.
    Default();
    m_bLMouseButtonDown = FALSE;
    ReleaseCursorClip();
    if (::GetCapture() == m_hWnd) {
        // Our own release is no loss of the capture: the mode is finished below.
        CValueScope<BOOL> releasing(m_bReleasingCapture, TRUE);
        ::ReleaseCapture();
    }
    if (m_nTimerID != 0) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    CPoint origin;
    // Cell callbacks on release get the point relative to the current cell, which the press made
    // the focus.
    GetCellOrigin(m_idCurrentCell.row, m_idCurrentCell.col, &origin);
    const CPoint relative(point.x - origin.x, point.y - origin.y);

    if (m_MouseMode == MOUSE_PREPARE_EDIT) {
        // The edit opens with VK_LBUTTON as its first character, marking it as opened by a click.
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, relative, VK_LBUTTON);
    } else if (m_MouseMode == MOUSE_PREPARE_DRAG) {
        // An armed drag without movement was a plain click on a selected cell. The cell and parent
        // hear the click, and the selection is cleared between the SELCHANGING and SELCHANGED
        // notices.
        if (CGridCellBase* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
            cell->OnClick(relative);
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, GRIDN_SELCHANGING);
        ClearSelection();
        SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GRIDN_SELCHANGED);
    } else if (m_MouseMode == MOUSE_SIZING_COL) {
        DrawInvertLine(m_rcSizingLine);
        m_rcSizingLine = CRect();
        CPoint start;
        // The size changes only if the pointer moved from the press, the point is not (0,0), the
        // index is in range and the origin is known. A negative row of the press cell is replaced
        // by 0 for the lookup.
        if (m_LeftClickDownPoint != point && (point.x != 0 || point.y != 0) && m_nSizingIndex >= 0 &&
            m_nSizingIndex < m_nCols &&
            GetCellOrigin(m_LeftClickDownCell.row < 0 ? 0 : m_LeftClickDownCell.row, m_nSizingIndex, &start)) {
            // Example: origin x 200, release at 275 gives width 75. Release at 150 gives -50,
            // raised to 0 when columns may hide and to 1 otherwise.
            int width = point.x - start.x;
            width = std::max(width, m_bAllowColHide ? 0 : 1);
            SetColumnWidth(m_nSizingIndex, width);
            ResetScrollBars();
            Invalidate();
        }
    } else if (m_MouseMode == MOUSE_SIZING_ROW) {
        DrawInvertLine(m_rcSizingLine);
        m_rcSizingLine = CRect();
        CPoint start;
        if (m_LeftClickDownPoint != point && (point.x != 0 || point.y != 0) && m_nSizingIndex >= 0 &&
            m_nSizingIndex < m_nRows &&
            GetCellOrigin(m_nSizingIndex, m_LeftClickDownCell.col < 0 ? 0 : m_LeftClickDownCell.col, &start)) {
            // Same rule for rows: the height is the release y less the row's origin, never below 0
            // or 1.
            int height = point.y - start.y;
            height = std::max(height, m_bAllowRowHide ? 0 : 1);
            SetRowHeight(m_nSizingIndex, height);
            ResetScrollBars();
            Invalidate();
        }
    } else {
        // Selection, or a release with no mode: the parent gets SELCHANGED, then the cell and
        // NM_CLICK.
        SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GRIDN_SELCHANGED);
        if (CGridCellBase* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
            cell->OnClick(relative);
        SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
    }
    m_MouseMode = MOUSE_NOTHING;
    m_nSizingIndex = -1;
    ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    // The target gets WM_COMMAND with the control id and notify code 0. It is posted, so it
    // arrives after this handler returns.
    if (IsValid(m_LeftClickDownCell) && m_hWnd != nullptr) {
        HWND target = GetNotifyTarget();
        if (target != nullptr)
            ::PostMessageA(target, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), 0),
                           reinterpret_cast<LPARAM>(m_hWnd));
    }
}

// A double click on a border sizes that column or row to its content. Elsewhere it may open the
// editor and reports the double click. It always ends in the default handling.
void CGridCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    (void)flags;
    CGridCellID cell = GetCellFromPt(point);
    if (!IsValid(cell)) {
        Default();
        return;
    }
    // The button up of the first click ended the hover over the border: look at the point again.
    if (m_MouseMode == MOUSE_NOTHING) {
        if (m_bAllowColumnResize && MouseOverColumnResizeArea(point))
            m_MouseMode = MOUSE_OVER_COL_DIVIDE;
        else if (m_bAllowRowResize && MouseOverRowResizeArea(point))
            m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
    }
    // Example: 2 pixels right of column 4's left edge with a range of 3, the column sized is
    // ColumnLeftOf(4, true), normally 3. Hidden columns are skipped.
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
        CPoint start;
        if (GetCellOrigin(cell.row, cell.col, &start)) {
            // The column whose border it is: the one drawn left of a left edge, never one scrolled out.
            const int col = point.x - start.x < m_nResizeCaptureRange ? ColumnLeftOf(cell.col, true) : cell.col;
            if (col >= 0)
                AutoSizeColumn(col, m_nAutoSizeColumnStyle);
            // The scroll bars are reset and the window redrawn even when no column was found.
            ResetScrollBars();
            Invalidate();
        }
    } else if (m_MouseMode == MOUSE_OVER_ROW_DIVIDE) {
        CPoint start;
        if (GetCellOrigin(cell.row, cell.col, &start)) {
            const int row = point.y - start.y < m_nResizeCaptureRange ? RowAbove(cell.row, true) : cell.row;
            if (row >= 0)
                AutoSizeRow(row);
            ResetScrollBars();
            Invalidate();
        }
    } else if (m_MouseMode == MOUSE_NOTHING) {
        CPoint origin;
        GetCellOrigin(cell.row, cell.col, &origin);
        const CPoint relative(point.x - origin.x, point.y - origin.y);
        CRect textRect;
        const bool inText = GetTextRect(cell.row, cell.col, &textRect) &&
                            CRect(textRect.left, textRect.top, textRect.right + 1, textRect.bottom + 1).PtInRect(point);
        if (!IsCellFixed(cell.row, cell.col) && inText && (IsValid(m_idCurrentCell) || m_bListMode))
            OnEditCell(cell.row, cell.col, relative, VK_LBUTTON);
        if (CGridCellBase* c = GetCell(cell.row, cell.col))
            c->OnDblClick(relative);
        SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
    }
    Default();
}

void CGridCtrl::OnRButtonUp(UINT flags, CPoint point)
{
    (void)flags;
    // Before the default handling: it raises the context menu, whose commands run inside it and
    // must find the typed text in its cell, not an editor that commits afterwards.
    EndEditing();
    Default();
    CGridCellID cell = GetCellFromPt(point);
    if (!IsValid(cell)) {
        // Outside the cells the parent still hears of the click, with row and column -1.
        SendMessageToParent(-1, -1, NM_RCLICK);
        return;
    }
    // The focus is cleared, then set on the cell clamped to the first non-fixed row and column.
    // Example: a header cell (0,3) with one fixed row gives focus (1,3).
    SetFocusCell(-1, -1);
    SetFocusCell(std::max(cell.row, m_nFixedRows), std::max(cell.col, m_nFixedCols));
    CPoint origin;
    GetCellOrigin(cell.row, cell.col, &origin);
    if (CGridCellBase* c = GetCell(cell.row, cell.col))
        c->OnRClick(CPoint(point.x - origin.x, point.y - origin.y));
    SendMessageToParent(cell.row, cell.col, NM_RCLICK);
}

// Border hover shows the sizing cursor, and a drag keeps whatever cursor it set. Otherwise,
// outside virtual mode, the cell under the pointer chooses, with the arrow as fallback. Outside
// the client area the default handling decides.
BOOL CGridCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    (void)wnd;
    (void)message;
    if (hitTest != HTCLIENT)
        return static_cast<BOOL>(Default());
    switch (m_MouseMode) {
    case MOUSE_OVER_ROW_DIVIDE:
        ::SetCursor(SizeCursor(IDC_SIZENS));
        return TRUE;
    case MOUSE_OVER_COL_DIVIDE:
        ::SetCursor(SizeCursor(IDC_SIZEWE));
        return TRUE;
    case MOUSE_DRAGGING:
        return TRUE;
    default:
        break;
    }
    if (!m_bVirtualMode) {
        CPoint p;
        ::GetCursorPos(&p);
        ScreenToClient(&p);
        CGridCellID id = GetCellFromPt(p);
        if (CGridCellBase* cell = GetCell(id.row, id.col))
            return cell->OnSetCursor();
    }
    ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    return TRUE;
}

// Scrolls while a held button rests past an edge. Each tick sends an arrow key, then extends the
// selection to the cell just inside that edge. Vertical and horizontal edges are handled
// separately, so a corner scrolls both ways.
void CGridCtrl::OnTimer(UINT_PTR id)
{
    if (id != GRID_AUTOSCROLL_TIMER || !m_bLMouseButtonDown)
        return;
    // While the button is held the grid has the capture: the last move is where the pointer is.
    CPoint pt = m_LastMousePoint;
    CRect client;
    GetClientRect(&client);
    const int fixedRowHeight = GetFixedRowHeight();
    const int fixedColWidth = GetFixedColumnWidth();
    // Same as a selecting move: extend the selection, and move the focus only onto non-fixed
    // cells.
    auto extend = [&](CPoint at) {
        CGridCellID cell = GetCellFromPt(at);
        if (IsValid(cell)) {
            OnSelecting(cell);
            if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols)
                SetFocusCell(cell);
        }
    };
    // Keeps x inside the client. Example: right 500, x 620 gives 499, and x -30 gives 0.
    const int clampedX = std::max(0L, std::min(pt.x, client.right - 1));
    if (pt.y > client.bottom) {
        SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        extend(CPoint(clampedX, client.bottom - 1));
    } else if (pt.y <= fixedRowHeight) {
        SendMessage(WM_KEYDOWN, VK_UP, 0);
        extend(CPoint(clampedX, fixedRowHeight + 1));
    }
    const int clampedY = std::max(0L, std::min(pt.y, client.bottom - 1));
    if (pt.x > client.right) {
        SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
        extend(CPoint(client.right - 1, clampedY));
    } else if (pt.x <= fixedColWidth && m_MouseMode != MOUSE_SELECT_ROW) {
        SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        extend(CPoint(fixedColWidth + 1, clampedY));
    }
}
