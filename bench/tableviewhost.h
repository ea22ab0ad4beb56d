#pragma once
// The table view as the benches that time its commands open it: over a document, filling a popup
// window of 1024 x 768, its first update done and the messages it posted handled.
#include "bench/benchclock.h"
#include "document/labeldoc.h"
#include "framework/doctempl.h"
#include "ui/tableview.h"

namespace bench {

inline COstrelindSoftTableView* OpenTableView(CWnd& host, COstrelindSoftLabelDoc* doc)
{
    host.CreateEx(0, "STATIC", "bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1024, 768, nullptr, nullptr);
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    auto* view = new COstrelindSoftTableView();
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1024, 768), &host, 1, &context);
    view->OnInitialUpdate();
    Pump();
    return view;
}

} // namespace bench
