// The design canvas's mouse state machine and keyboard: rubber band, moving, creating, resizing,
// arrow-key nudges, and the drag that ends cancelled when the capture is taken away.
#include "ui/designview.h"

#include "document/labeldoc.h"
#include "framework/cursorclip.h"
#include "framework/scopeguard.h"
#include "labelmodel/graphcollection.h"
#include "labelmodel/graphobject.h"
#include "labelmodel/labelstock.h"
#include "labelmodel/marker.h"
#include "labelmodel/template.h"
#include "ui/commandids.h"
#include "ui/inplaceedit.h"

// The flag is held true while SetCapture runs, so the WM_CAPTURECHANGED that this call itself
// causes is ignored by OnCaptureChanged and does not cancel the drag being started.
void Ostrelind_SoftLabelDesignView::TakeCapture()
{
    CValueScope<bool> own(m_ownCaptureChange, true);
    SetCapture();
}

void Ostrelind_SoftLabelDesignView::DropCapture()
{
    // Capture is released only while this window holds it, so a capture that another window has
    // taken since is left alone.
    if (::GetCapture() != m_hWnd)
        return;
    CValueScope<bool> own(m_ownCaptureChange, true);
    ::ReleaseCapture();
}

// ---------------------------------------------------------------------------------------------
// Press

void Ostrelind_SoftLabelDesignView::OnLButtonDown(UINT flags, CPoint point)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (doc == nullptr)
        return;
    if (m_inPlaceEdit != nullptr)
        EndInPlaceEdit();
    // Presses on a locked template, while editing is blocked, or while a press is already held are
    // ignored; m_buttonDown is set only after these checks, so an ignored press leaves it clear.
    if (doc->GetCurrentTemplate()->IsLocked() || doc->IsEditBlocked() || m_buttonDown)
        return;
    m_buttonDown = 1;
    // A press ends a keyboard nudge first, so the nudged position is committed before the click is
    // handled.
    if (m_mouseState == kNudging)
        EndKeyboardNudge();
    CGraphCollection* objects = AreaObjects();
    if (objects == nullptr)
        return;

    CClientDC dc(m_hWnd);
    PrepareDC(dc);
    const CPoint p = ToView(point);

    // With a tool armed, the first press moves the armed object into m_creatingObject and starts
    // its drag at the press point; a further press during creation only takes the capture again.
    if (m_mouseState == kCreating) {
        objects->DeselectAll();
        Invalidate(TRUE);
        UpdateWindow();
        if (m_creatingObject == nullptr && m_armedObject != nullptr) {
            m_creatingObject = m_armedObject;
            m_armedObject = nullptr;
            m_creatingObject->BeginCreateDrag(&dc, m_zoom, p.x, p.y);
        }
        TakeCapture();
        return;
    }

    // A press on a handle starts a resize only when exactly one object is selected; with several
    // selected, the press falls through to selection and moving.
    if (doc->GetObjectAtHandle(m_area, &dc, m_zoom, p.x, p.y) != nullptr && objects->GetSelectedCount() == 1) {
        m_mouseState = kResizing;
        objects->BeginResizeSelected(&dc, m_zoom, p.x, p.y);
        TakeCapture();
        return;
    }

    // Every accepted press holds the mouse until its release, so that a release outside the
    // window still clears the button and the next press is not ignored.
    TakeCapture();
    const bool shift = (flags & MK_SHIFT) != 0;
    CGraphObject* object = doc->GetObjectAtPoint(m_area, &dc, m_zoom, p.x, p.y);
    // Shift toggles the hit object's selection without starting a move; its handles are drawn
    // before the flag flips.
    if (object != nullptr && shift) {
        object->DrawHandles(&dc);
        object->SetSelected(!object->IsSelected());
        return;
    }
    // A press on an unselected object makes it the only selection: a full repaint if others were
    // selected, otherwise only its handles are drawn. The move starts later through the drag
    // timer, so a quick click only selects.
    if (object != nullptr) {
        if (!object->IsSelected()) {
            const int selectedBefore = objects->GetSelectedCount();
            objects->DeselectAll();
            object->SetSelected(true);
            if (selectedBefore > 0) {
                Invalidate(TRUE);
                UpdateWindow();
            } else {
                object->DrawHandlesIfSelected(&dc);
            }
        }
        m_dragStart = p;
        SetTimer(kDragTimer, kDragDelay);
        return;
    }
    // Shift on empty space neither clears the selection nor starts a rubber band.
    if (shift)
        return;
    if (objects->HasSelection()) {
        objects->DeselectAll();
        doc->InvalidateDesignViews();
        UpdateWindow();
    }
    // The band starts at the press point with zero size, and the cursor stays clipped to the
    // window until the release or CancelDrag lifts the clip.
    if (m_mouseState != kRubberBand) {
        m_mouseState = kRubberBand;
        delete m_rubberBand;
        m_rubberBand = new CMarkerRect(p.x, p.y, PS_DOT);
        m_rubberBand->MoveEndPoint(&dc, p.x, p.y);
        CRect window;
        GetWindowRect(&window);
        AfxClipCursor(&window);
    }
}

void Ostrelind_SoftLabelDesignView::OnTimer(UINT_PTR id)
{
    // The idle timer is re-armed at 100 ms each time it fires.
    if (id == kIdleTimer) {
        // Only there to keep idle-time updates of the ribbon flowing.
        KillTimer(kIdleTimer);
        SetTimer(kIdleTimer, 100);
        return;
    }
    if (id != kDragTimer)
        return;
    KillTimer(kDragTimer);
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    // A move starts only if the button is still down and nothing else has begun; a release before
    // kDragDelay kills the timer, so no move starts.
    if (doc == nullptr || !m_buttonDown || m_mouseState != kIdle)
        return;
    CClientDC dc(m_hWnd);
    PrepareDC(dc);
    m_mouseState = kMoving;
    doc->BeginMoveSelection(m_area, &dc, m_zoom, m_dragStart.x, m_dragStart.y);
    TakeCapture();
}

// ---------------------------------------------------------------------------------------------
// Move

void Ostrelind_SoftLabelDesignView::OnMouseMove(UINT flags, CPoint point)
{
    // Each movement posts the client position to the parent, packed as two 16-bit words, so a
    // negative coordinate wraps within its word.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_DESIGN_CURSORPOS, flags, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CGraphCollection* objects = AreaObjects();
    if (doc == nullptr || objects == nullptr)
        return;
    CClientDC dc(m_hWnd);
    PrepareDC(dc);
    const CPoint p = ToView(point);
    switch (m_mouseState) {
    // When idle, the cursor follows the handle under the pointer: opposite corners share a
    // diagonal cursor, line ends get the four-way cursor, and over a selected object's body it is
    // four-way too.
    case kIdle: {
        LPCSTR cursor = IDC_ARROW;
        switch (objects->HitHandle(&dc, m_zoom, p.x, p.y)) {
        case HandleTopLeft: case HandleBottomRight: cursor = IDC_SIZENWSE; break;
        case HandleTop: case HandleBottom: cursor = IDC_SIZENS; break;
        case HandleTopRight: case HandleBottomLeft: cursor = IDC_SIZENESW; break;
        case HandleRight: case HandleLeft: cursor = IDC_SIZEWE; break;
        case HandleLineStart: case HandleLineEnd: cursor = IDC_SIZEALL; break;
        default:
            if (doc->GetSelectedObjectAtPoint(m_area, &dc, m_zoom, p.x, p.y) != nullptr)
                cursor = IDC_SIZEALL;
            break;
        }
        ::SetCursor(::LoadCursorA(nullptr, cursor));
        break;
    }
    case kRubberBand:
        if (m_rubberBand != nullptr)
            m_rubberBand->MoveEndPoint(&dc, p.x, p.y);
        break;
    case kMoving:
        doc->DragSelection(m_area, &dc, m_zoom, p.x, p.y);
        break;
    case kCreating:
        if (m_creatingObject != nullptr)
            m_creatingObject->TrackResize(&dc, p.x, p.y, flags);
        ::SetCursor(::LoadCursorA(nullptr, IDC_CROSS));
        break;
    case kResizing:
        objects->TrackResizeSelected(&dc, p.x, p.y, flags);
        break;
    // Any mouse movement ends a keyboard nudge and commits it.
    case kNudging:
        EndKeyboardNudge();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Release

void Ostrelind_SoftLabelDesignView::OnLButtonUp(UINT flags, CPoint point)
{
    // A release with no accepted press is ignored; the flag is cleared and the drag timer killed
    // first, so a pending timer cannot start a move after the button is up.
    if (!m_buttonDown)
        return;
    m_buttonDown = 0;
    KillTimer(kDragTimer);
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CGraphCollection* objects = AreaObjects();
    // Capture is still released when there is no document or area, so the mouse is not left held.
    if (doc == nullptr || objects == nullptr) {
        DropCapture();
        return;
    }
    CClientDC dc(m_hWnd);
    PrepareDC(dc);
    const CPoint p = ToView(point);
    CRect client;
    GetClientRect(&client);
    // The test uses client coordinates before ToView; for example, point.x = -5 counts as outside.
    // A move released outside only ends tracking and goes idle, so the switch below does not
    // commit it.
    const bool outside = point.x < 0 || point.y < 0 || point.x >= client.right || point.y >= client.bottom;
    if (outside) {
        ::MessageBeep(0);
        if (m_mouseState == kMoving) {
            objects->EndTrackingSelected(&dc);
            m_mouseState = kIdle;
        }
    }
    switch (m_mouseState) {
    case kRubberBand: {
        m_mouseState = kIdle;
        // The band stays empty if no marker exists, and SelectInRect then gets a zero rectangle.
        RECT band = {};
        if (m_rubberBand != nullptr) {
            int left = 0, top = 0, right = 0, bottom = 0;
            m_rubberBand->GetRect(&left, &top, &right, &bottom);
            band = RECT{left, top, right, bottom};
            m_rubberBand->Erase(&dc);
            delete m_rubberBand;
            m_rubberBand = nullptr;
        }
        AfxClipCursor(nullptr);
        // The clip is lifted in every case, but a Shift release selects nothing.
        if ((flags & MK_SHIFT) == 0 && objects->SelectInRect(&dc, m_zoom, &band))
            Invalidate(TRUE);
        break;
    }
    case kMoving:
        doc->EndMoveSelection(m_area, &dc, m_zoom, p.x, p.y);
        m_mouseState = kIdle;
        doc->SetModifiedFlag(TRUE);
        UpdateScrollSizes();
        Invalidate(TRUE);
        break;
    case kCreating: {
        // The object leaves the view's hands here, added or deleted, so the next tool never
        // tracks it again.
        CGraphObject* object = m_creatingObject;
        m_creatingObject = nullptr;
        m_mouseState = kIdle;
        if (object != nullptr) {
            const int size = object->GetMarkerSize();
            object->EndResize(&dc);
            object->SetSelected(true);
            // An object whose marker is smaller than kMinimumMarker, such as one from a click with
            // no drag, is deleted; otherwise the document takes it.
            if (size < kMinimumMarker) {
                delete object;
            } else {
                doc->AddObject(m_area, object);
                UpdateScrollSizes();
                Invalidate(TRUE);
            }
        }
        break;
    }
    case kResizing:
        m_mouseState = kIdle;
        doc->EndResizeSelection(m_area, &dc);
        Invalidate(TRUE);
        UpdateScrollSizes();
        break;
    default:
        break;
    }
    DropCapture();
}

void Ostrelind_SoftLabelDesignView::OnLButtonDblClk(UINT, CPoint point)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CGraphCollection* objects = AreaObjects();
    if (doc == nullptr || objects == nullptr || doc->GetCurrentTemplate()->IsLocked())
        return;
    // A double-click acts only when exactly one object is selected and the pointer is on it.
    if (objects->GetSelectedCount() != 1)
        return;
    CClientDC dc(m_hWnd);
    PrepareDC(dc);
    const CPoint p = ToView(point);
    CGraphObject* object = doc->GetSelectedObjectAtPoint(m_area, &dc, m_zoom, p.x, p.y);
    if (object == nullptr)
        return;
    // Text editable in place gets an undo snapshot and the modified flag before the editor opens;
    // other content refreshes the views only when EditContent returns true.
    if (object->IsTextEditableInPlace()) {
        doc->GetCurrentTemplate()->PushUndo(m_area, true);
        doc->SetModifiedFlag(TRUE);
        BeginInPlaceEdit(object);
    } else if (object->CanEditContent() && object->EditContent(this)) {
        doc->InvalidateDesignViews();
        doc->InvalidateLabelPreviews();
        doc->SetModifiedFlag(TRUE);
    }
}

// ---------------------------------------------------------------------------------------------
// Lost capture

void Ostrelind_SoftLabelDesignView::OnCaptureChanged(CWnd* wnd)
{
    // Changes this view makes itself, or capture moving to this window, are ignored; any other
    // loss of capture cancels the drag.
    if (m_ownCaptureChange || (wnd != nullptr && wnd->m_hWnd == m_hWnd))
        return;
    CancelDrag();
}

void Ostrelind_SoftLabelDesignView::OnCancelMode()
{
    CancelDrag();
    Default();
}

// An armed tool that has not been pressed does not count as a drag; any other non-idle state, or a
// held button, does.
bool Ostrelind_SoftLabelDesignView::IsDragUnderWay() const
{
    if (m_buttonDown)
        return true;
    if (m_mouseState == kCreating)
        return m_creatingObject != nullptr;
    return m_mouseState != kIdle;
}

void Ostrelind_SoftLabelDesignView::CancelDrag()
{
    KillTimer(kDragTimer);
    CGraphCollection* objects = AreaObjects();
    // Cleanup that needs a DC runs only while the window exists; the button flag, cursor clip and
    // capture are reset in any case.
    if (m_hWnd != nullptr) {
        CClientDC dc(m_hWnd);
        PrepareDC(dc);
        switch (m_mouseState) {
        case kRubberBand:
            if (m_rubberBand != nullptr)
                m_rubberBand->Erase(&dc);
            delete m_rubberBand;
            m_rubberBand = nullptr;
            m_mouseState = kIdle;
            break;
        // Moves and resizes end tracking without committing, unlike the release path, which calls
        // EndMoveSelection or EndResizeSelection.
        case kMoving:
        case kResizing:
            if (objects != nullptr)
                objects->EndTrackingSelected(&dc);
            m_mouseState = kIdle;
            break;
        case kCreating:
            // An armed tool that has not been pressed yet keeps waiting; a creation under way goes.
            if (m_creatingObject != nullptr) {
                DiscardCreatingObject(&dc);
                m_mouseState = kIdle;
            }
            break;
        // A nudge is not discarded: EndKeyboardNudge commits the nudged position.
        case kNudging:
            EndKeyboardNudge();
            break;
        default:
            break;
        }
    }
    m_buttonDown = 0;
    AfxClipCursor(nullptr);
    DropCapture();
}

// ---------------------------------------------------------------------------------------------
// Keys

void Ostrelind_SoftLabelDesignView::OnKeyDown(UINT key, UINT, UINT)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CGraphCollection* objects = AreaObjects();
    if (doc == nullptr || objects == nullptr)
        return;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // The first arrow key while idle, with a selection and an editable template, starts a
        // nudge; later arrows only step it.
        if (m_mouseState == kIdle && objects->HasSelection() && doc->IsTemplateEditable()) {
            // One undo step for the whole run of arrow keys.
            doc->GetCurrentTemplate()->PushUndo(m_area, true);
            doc->SetModifiedFlag(TRUE);
            CClientDC dc(m_hWnd);
            PrepareDC(dc);
            // Capture is held during the nudge, so losing it ends the nudge through
            // OnCaptureChanged and CancelDrag.
            TakeCapture();
            // The move is tracked from a virtual anchor at (100, 100). For example, three
            // Shift+Right presses bring m_nudgePoint to (130, 100), a move of 30 units right.
            m_nudgePoint = CPoint(100, 100);
            m_dragStart = CPoint(100, 100);
            objects->BeginMoveSelected(&dc, m_zoom, 100, 100);
            m_mouseState = kNudging;
            Nudge(key);
        } else if (m_mouseState == kNudging) {
            Nudge(key);
        }
        break;
    case VK_RETURN:
        if (m_mouseState == kNudging)
            EndKeyboardNudge();
        break;
    case VK_DELETE:
        // Delete is routed as the ID_EDIT_DELETE command, so it takes the same path as the menu
        // command.
        SendMessage(WM_COMMAND, ID_EDIT_DELETE);
        break;
    case VK_ESCAPE:
        OnCancelInPlaceEdit();
        break;
    default:
        break;
    }
}

void Ostrelind_SoftLabelDesignView::Nudge(UINT key)
{
    CGraphCollection* objects = AreaObjects();
    if (objects == nullptr)
        return;
    // Each arrow moves 10 units while IsMarkerKeyDown reports Shift, otherwise 1.
    const int step = IsMarkerKeyDown(VK_SHIFT) ? 10 : 1;
    switch (key) {
    case VK_LEFT: m_nudgePoint.x -= step; break;
    case VK_UP: m_nudgePoint.y -= step; break;
    case VK_RIGHT: m_nudgePoint.x += step; break;
    case VK_DOWN: m_nudgePoint.y += step; break;
    // Keys other than arrows return without tracking or drawing.
    default: return;
    }
    CClientDC dc(m_hWnd);
    PrepareDC(dc);
    objects->TrackMoveSelected(&dc, m_zoom, m_nudgePoint.x, m_nudgePoint.y);
}

void Ostrelind_SoftLabelDesignView::EndKeyboardNudge()
{
    if (m_mouseState != kNudging)
        return;
    // The state goes idle before anything else, so a call made while this one runs returns at the
    // check above.
    m_mouseState = kIdle;
    DropCapture();
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    CGraphCollection* objects = AreaObjects();
    // Without a document or area, the capture is still dropped but the move is never ended.
    if (doc == nullptr || objects == nullptr)
        return;
    CClientDC dc(m_hWnd);
    PrepareDC(dc);
    // The snapshot was taken at the first arrow key: the end takes no second one.
    objects->EndMoveSelected(&dc, m_zoom, m_nudgePoint.x, m_nudgePoint.y);
    doc->SetModifiedFlag(TRUE);
    doc->InvalidateDesignViews();
    doc->InvalidateLabelPreviews();
    UpdateScrollSizes();
}

void Ostrelind_SoftLabelDesignView::OnChar(UINT ch, UINT, UINT)
{
    // Only a lowercase 'd' shows the stock's device-mode information; any other character does
    // nothing.
    if (ch != 'd')
        return;
    CTemplate* tmpl = CurrentTemplate();
    if (tmpl != nullptr && tmpl->GetLabelStock() != nullptr)
        tmpl->GetLabelStock()->ShowDevModeInfo();
}
