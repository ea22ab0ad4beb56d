/*
 * Runs the project window's two tab strips, one of template views and one of table views, each
 * ending in a "+" tab whose activation asks the document to add a template or table. The shared
 * base builds creation contexts for new views, remembers the plus tab's window and marks the
 * project modified when a tab label is edited. The table strip registers itself with the document
 * in OnCreate, and both strips clear the document's pointer in OnDestroy when it still points at
 * them. Activating a real tab makes its index the document's current template or table and
 * invalidates the views that depend on it. m_ready and m_removing make activation do nothing
 * before the initial update and during a removal.
 */
#include "ui/tabviews.h"

#include "document/documentstrings.h"
#include "document/labeldoc.h"
#include "framework/frame.h"
#include "framework/msgmap.h"
#include "framework/scopeguard.h"
#include "ui/commandids.h"
#include "ui/designview.h"
#include "ui/labelview.h"
#include "ui/tableview.h"
#include "ui/templateview.h"

#include <cstdio>

// ---- common part

COstrelindSoftLabelDoc* CLabelDocTabView::GetLabelDoc() const
{
    // The cast gives null when the view's document is not a label document, so callers check for
    // null.
    return dynamic_cast<COstrelindSoftLabelDoc*>(GetDocument());
}

CCreateContext CLabelDocTabView::MakeContext()
{
    // New views join this view's document and frame, with this view as the last view.
    CCreateContext context;
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    context.m_pCurrentFrame = GetParentFrame();
    return context;
}

int CLabelDocTabView::AddPlusTab(const ViewFactory& factory, CCreateContext* context)
{
    // Position -1 appends, so the plus tab is the last tab, which GetTabCount and both activation
    // handlers rely on.
    const int index = AddView(factory, "+", -1, context);
    if (index >= 0)
        if (CView* view = GetView(index))
            m_plusView = view->m_hWnd;
    return index;
}

int CLabelDocTabView::GetTabCount() const
{
    // Counts only real tabs: three tables plus the "+" tab give GetTabsNum 4 and a result of 3.
    return HasPlusTab() ? GetTabsNum() - 1 : GetTabsNum();
}

void CLabelDocTabView::OnInitialUpdate()
{
    // Set before the base call; until then the OnActivateView handlers ignore every activation.
    m_ready = true;
    CTabView::OnInitialUpdate();
}

void CLabelDocTabView::OnTabLabelEdited(int)
{
    // The labels are the names the project stores.
    if (CDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

// ---- templates

BEGIN_MESSAGE_MAP(CTemplateTabView, CTabView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CTemplateTabView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CTabView::OnCreate(cs) == -1)
        return -1;
    EnableActiveTabCloseButton(true);
    EnableInPlaceEdit(true);
    return 0;
}

void CTemplateTabView::OnDestroy()
{
    // The document must not keep talking to a destroyed window.
    if (COstrelindSoftLabelDoc* doc = GetLabelDoc())
        if (doc->GetTemplateTabs() == this)
            doc->SetTemplateTabs(nullptr);
    CTabView::OnDestroy();
}

COstrelindSoftTemplateView* CTemplateTabView::GetTemplateView(int index) const
{
    return dynamic_cast<COstrelindSoftTemplateView*>(GetView(index));
}

void CTemplateTabView::InsertTab(int index, const char* label)
{
    CCreateContext context = MakeContext();
    const int at = AddView(CreateNew<COstrelindSoftTemplateView>, label, index, &context);
    if (at >= 0)
        COstrelindSoftTemplateView::AddViewsToDocument(GetDocument(), GetTemplateView(at));
}

void CTemplateTabView::RemoveTab(int index)
{
    // Indexes outside the strip are ignored.
    if (index < 0 || index >= GetTabsNum())
        return;
    // Whether the frame's commands went to the removed template (its canvas or any view inside
    // it) or to this strip, whose close box was just clicked: then the canvas shown next takes
    // over, or the design commands would stay greyed until the canvas is clicked.
    CFrameWnd* frame = GetParentFrame();
    CView* removed = GetView(index);
    CView* active = frame != nullptr ? frame->GetActiveView() : nullptr;
    // IsChild matches any window nested in the removed view, so a pane deep inside the template
    // also counts.
    const bool activeInRemoved = active != nullptr && removed != nullptr && removed->m_hWnd != nullptr &&
                                 (active == removed || ::IsChild(removed->m_hWnd, active->m_hWnd));
    // The canvas also takes over when no view is active or this strip itself is active.
    const bool handOver = frame != nullptr && (active == nullptr || active == this || activeInRemoved);
    {
        // For this block m_removing is true, so OnActivateView ignores the tab changes the removal
        // causes.
        CValueScope<bool> removing(m_removing, true);
        // Sent, not posted as in the table strip, so the view handles it before RemoveView runs.
        if (removed != nullptr)
            removed->SendMessage(WM_TABVIEW_REMOVE);
        RemoveView(index);
    }
    if (!handOver)
        return;
    // A view that went with the tab is never told that it lost the activation.
    if (activeInRemoved)
        frame->SetActiveView(nullptr, FALSE);
    // GetActiveTab now gives the tab the strip shows after the removal.
    COstrelindSoftTemplateView* shown = GetTemplateView(GetActiveTab());
    COstrelindSoftLabelView* label = shown != nullptr ? shown->GetLabelView() : nullptr;
    if (label != nullptr && label->GetDesignView() != nullptr)
        frame->SetActiveView(label->GetDesignView(), TRUE);
}

void CTemplateTabView::OnActivateView(CView*)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (!m_ready || m_removing || doc == nullptr)
        return;
    const int pos = GetActiveTab();
    if (pos < 0)
        return;
    // With three templates and the "+" tab, pos 3 is the plus tab: a template is added and nothing
    // is switched.
    if (HasPlusTab() && pos == GetTabsNum() - 1) {
        doc->AddTemplateTab();
        return;
    }
    // Views are invalidated only when the current template really changes.
    if (pos != doc->GetCurrentTemplateIndex()) {
        doc->SetCurrentTemplate(pos);
        doc->InvalidateDesignViews();
        doc->InvalidateLabelPreviews();
    }
    // Each template remembers whether the windows were stacked for it.
    if ((doc->GetTemplateLayout(pos) != 0) != doc->IsStacked()) {
        // The command goes two parents up, strip to splitter to main view, when the template's
        // stored layout differs from the current state.
        CWnd* splitter = GetParent();
        CWnd* mainView = splitter != nullptr ? splitter->GetParent() : nullptr;
        if (mainView != nullptr)
            mainView->SendMessage(WM_COMMAND, ID_SHOW_WINDOWS_STACKED);
    }
    // The canvas becomes the active view, so that its commands work without a first click.
    COstrelindSoftTemplateView* view = GetTemplateView(pos);
    COstrelindSoftLabelView* label = view != nullptr ? view->GetLabelView() : nullptr;
    if (label != nullptr && label->GetDesignView() != nullptr)
        if (CFrameWnd* frame = GetParentFrame())
            frame->SetActiveView(label->GetDesignView(), TRUE);
}

// ---- tables

BEGIN_MESSAGE_MAP(CTableTabView, CTabView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CTableTabView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CTabView::OnCreate(cs) == -1)
        return -1;
    EnableActiveTabCloseButton(true);
    // Turns on the plus-tab handling in OnActivateView, which checks m_plusTab as well as
    // HasPlusTab.
    m_plusTab = 1;
    const CString word = LoadStringOr(IDS_TABLE_BASE_NAME, "Table");
    CCreateContext context = MakeContext();
    for (int i = 1; i <= 3; ++i) {
        char label[40];
        // Labels run from "Table 1" to "Table 3"; snprintf cuts a label that would not fit in 40
        // characters.
        std::snprintf(label, sizeof label, "%s %d", static_cast<const char*>(word), i);
        AddView(CreateNew<COstrelindSoftTableView>, label, -1, &context);
    }
    AddPlusTab(CreateNew<COstrelindSoftTableView>, &context);
    if (COstrelindSoftLabelDoc* doc = GetLabelDoc())
        doc->SetTableTabs(this);
    EnableInPlaceEdit(true);
    return 0;
}

void CTableTabView::OnDestroy()
{
    if (COstrelindSoftLabelDoc* doc = GetLabelDoc())
        if (doc->GetTableTabs() == this)
            doc->SetTableTabs(nullptr);
    CTabView::OnDestroy();
}

void CTableTabView::InsertTab(int index, const char* label)
{
    CCreateContext context = MakeContext();
    AddView(CreateNew<COstrelindSoftTableView>, label, index, &context);
}

void CTableTabView::RemoveTab(int index)
{
    if (index < 0 || index >= GetTabsNum())
        return;
    // The table view may be the one whose close box started this: it closes itself later.
    CValueScope<bool> removing(m_removing, true);
    if (CView* view = GetView(index))
        view->PostMessage(WM_TABVIEW_REMOVE);
    RemoveView(index, true);
}

void CTableTabView::OnActivateView(CView*)
{
    COstrelindSoftLabelDoc* doc = GetLabelDoc();
    if (!m_ready || m_removing || doc == nullptr)
        return;
    const int pos = GetActiveTab();
    if (pos < 0)
        return;
    if (m_plusTab && HasPlusTab() && pos == GetTabsNum() - 1) {
        doc->AddTableTab();
        return;
    }
    // A table change also invalidates the table views, which a template change does not.
    if (pos != doc->GetCurrentTableIndex()) {
        doc->SetCurrentTable(pos);
        doc->InvalidateDesignViews();
        doc->InvalidateLabelPreviews();
        doc->InvalidateTableViews();
    }
}
