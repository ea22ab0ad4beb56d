// The sheet preview while a new label definition of several labels is designed: the definition is
// built through the document's commands (as the Label tab's boxes give them), a text taking column
// A is added, rows are typed, and after every step the preview window paints only what those
// commands invalidated. Its pixels are read back from the window: the grey surround, the framed
// page, the eight label outlines and the rows' texts, before the project is ever saved. Then the
// same in a project window of the started program, where changes of the canvas or the tables alone
// must not leave the pane painted over.
#include "document/labeldoc.h"
#include "document/labeldocviews.h"
#include "labelmodel/graphcollection.h"
#include "labelmodel/graphtext.h"
#include "labelmodel/labelstock.h"
#include "labelmodel/template.h"
#include "testsupport/bitmappixels.h"
#include "ui/designview.h"
#include "ui/labelpreview.h"
#include "ui/labelview.h"
#include "ui/tabviews.h"
#include "ui/templateview.h"
#include "ui/tests/uitestsupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const uint32_t kGrey = 0xE0E0E0;
const uint32_t kWhite = 0xFFFFFF;

// Page layout of the definition: 100 x 30 mm labels, 8 rows of 1, 10 mm from the top and the left.
const int kLabelWidth = 100000;
const int kLabelHeight = 30000;
const int kRows = 8;
const int kMargin = 10000;

int Px(long long um, int dpi)
{
    return static_cast<int>((um * dpi + 12700) / 25400);
}



// The page of the definition as the preview lays it out at dpi: grey around it, a black frame,
// white inside, and each label's outline at its place.
void ExpectSheet(const WindowShot& shown, int dpi, const char* step)
{
    SCOPED_TRACE(step);
    ASSERT_GT(dpi, 0) << "the preview drew no page";
    const int left = CLabelPreview::kPageLeft, top = CLabelPreview::kPageTop;
    const int right = left + Px(210000, dpi) + 1, bottom = top + Px(297000, dpi) + 1;
    ASSERT_LT(right + 4, shown.width);
    ASSERT_LT(bottom, shown.height);
    // The grey surround: left of the page, right of it, and the pane's top-left corner.
    EXPECT_EQ(kGrey, shown.At(2, 2));
    EXPECT_EQ(kGrey, shown.At(right + 3, shown.height / 2));
    EXPECT_EQ(kGrey, shown.At(shown.width - 2, 2));
    // The page's frame and its white inside, beside the labels.
    EXPECT_TRUE(shown.IsDark(left, (top + bottom) / 2));
    EXPECT_TRUE(shown.IsDark(right - 1, (top + bottom) / 2));
    EXPECT_TRUE(shown.IsDark((left + right) / 2, top));
    EXPECT_EQ(kWhite, shown.At(right - 4, (top + bottom) / 2));
    EXPECT_EQ(kWhite, shown.At(left + 2, bottom - 3));
    // Eight label outlines, one below the other, with white under the last one.
    const int labelLeft = left + Px(kMargin, dpi), labelRight = left + Px(kMargin + kLabelWidth, dpi);
    for (int r = 0; r <= kRows; ++r) {
        const int y = top + Px(kMargin + static_cast<long long>(r) * kLabelHeight, dpi);
        int dark = 0;
        for (int x = labelLeft + 2; x < labelRight - 2; ++x)
            dark += (shown.IsDark(x, y) || shown.IsDark(x, y - 1) || shown.IsDark(x, y + 1)) ? 1 : 0;
        EXPECT_GT(dark, (labelRight - labelLeft) * 3 / 4) << "no label edge at row " << r;
    }
    const int belowLast = top + Px(kMargin + static_cast<long long>(kRows) * kLabelHeight, dpi) + 4;
    EXPECT_EQ(kWhite, shown.At((labelLeft + labelRight) / 2, belowLast));
    // The labels' left edges.
    EXPECT_TRUE(shown.IsDark(labelLeft, top + Px(kMargin + kLabelHeight / 2, dpi)) ||
                shown.IsDark(labelLeft + 1, top + Px(kMargin + kLabelHeight / 2, dpi)));
}

// Dark pixels inside label `r` (0-based) at dpi, away from its outline.
int InkInLabel(const WindowShot& shown, int dpi, int r)
{
    const int left = CLabelPreview::kPageLeft + Px(kMargin, dpi) + 3;
    const int right = CLabelPreview::kPageLeft + Px(kMargin + kLabelWidth, dpi) - 3;
    const int top = CLabelPreview::kPageTop + Px(kMargin + static_cast<long long>(r) * kLabelHeight, dpi) + 3;
    const int bottom = CLabelPreview::kPageTop + Px(kMargin + static_cast<long long>(r + 1) * kLabelHeight, dpi) - 3;
    return shown.DarkInside(left, top, right, bottom);
}

// The text the definition's label carries: it takes column A of the table, in a face large enough
// to leave ink at the preview's scale; selected, as a drawn object is.
CGraphTextExt* NewColumnText()
{
    auto* text = new CGraphTextExt;
    LOGFONTA font = {};
    font.lfHeight = -60;
    font.lfWeight = FW_BOLD;
    lstrcpyA(font.lfFaceName, "Liberation Sans");
    text->SetLogFont(&font);
    text->SetX(5000);
    text->SetY(3000);
    text->SetWidth(90000);
    text->SetHeight(24000);
    text->SetColumnName("A");
    text->SetSelected(true);
    return text;
}

// The definition as typed into the Label tab's boxes, in the order they stand.
void MakeDefinition(COstrelindSoftLabelDoc& doc)
{
    ASSERT_TRUE(doc.NewLabelDefinition());
    ASSERT_TRUE(doc.SetAreaWidth(kLabelWidth, 0));
    ASSERT_TRUE(doc.SetAreaHeight(kLabelHeight, 0));
    doc.SetAreaTop(0, kMargin);
    doc.SetAreaLeft(0, kMargin);
    doc.SetRowCountText("8");
    doc.SetColumnCountText("1");
    const CLabel* stock = doc.GetCurrentTemplate()->GetLabelStock();
    ASSERT_NE(nullptr, stock);
    ASSERT_EQ(kRows, stock->GetRows());
    ASSERT_EQ(1, stock->GetColumns());
    ASSERT_EQ(kMargin, stock->GetLeft(0));
    ASSERT_EQ(kMargin, stock->GetTop(0));
}

class NewDefinitionPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<COstrelindSoftLabelDoc>();
        doc->m_bAutoDelete = FALSE;
        doc->OnNewDocument();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "template view", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                    760, 520, nullptr, nullptr));
        preview = new CLabelPreview;
        ASSERT_TRUE(preview->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 480), &parent, 0xE910));
        previewWnd = preview->m_hWnd;
        doc->AddView(preview);
        // What the pane shows before the definition exists; from here on only the document's
        // commands invalidate it.
        ::RedrawWindow(previewWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    void TearDown() override
    {
        if (::IsWindow(previewWnd))
            preview->DestroyWindow();   // deletes itself and leaves the document
        parent.DestroyWindow();
    }

    // Paints what the last commands invalidated, as the message loop would, and reads it back.
    WindowShot Painted()
    {
        ::UpdateWindow(previewWnd);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        return WindowPixels(previewWnd);
    }

    std::unique_ptr<COstrelindSoftLabelDoc> doc;
    CWnd parent;
    CLabelPreview* preview = nullptr;
    HWND previewWnd = nullptr;
};

TEST_F(NewDefinitionPreviewTest, ShowsTheSheetAtEveryStepOfANewMultiLabelDefinition)
{
    // The Label tab: New, then its boxes in the order they stand.
    ASSERT_TRUE(doc->NewLabelDefinition());
    WindowShot shown = Painted();
    EXPECT_EQ(kGrey, shown.At(2, 2)) << "a new definition's pane lost its grey surround";
    MakeDefinition(*doc);
    if (HasFatalFailure())
        return;
    shown = Painted();
    ExpectSheet(shown, preview->GetAreaDpi(), "label sized");
    for (int r = 0; r < kRows; ++r)
        EXPECT_EQ(0, InkInLabel(shown, preview->GetAreaDpi(), r)) << "label " << r + 1 << " before anything is drawn on it";

    // A text on the label, taking column A of the table.
    ASSERT_TRUE(doc->AddObject(0, NewColumnText()));
    doc->SetDataSource(0, 0);
    doc->SetDataSourceColumns(0, "A");
    shown = Painted();
    ExpectSheet(shown, preview->GetAreaDpi(), "text drawn and bound to column A");

    // Rows typed into the table: each label of a typed row shows its text, the others stay empty.
    // The table view refreshes the previews after each cell it stores.
    const char* rows[] = {"WWWWWW", "MMMMMM", "HHHHHH"};
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(doc->SetTableCellText(rows[r], r, 0));
        doc->InvalidateLabelPreviews();
    }
    shown = Painted();
    const int dpi = preview->GetAreaDpi();
    ExpectSheet(shown, dpi, "rows typed");
    for (int r = 0; r < 3; ++r)
        EXPECT_GT(InkInLabel(shown, dpi, r), 20) << "label " << r + 1 << " does not show its row's text";
    for (int r = 3; r < kRows; ++r)
        EXPECT_EQ(0, InkInLabel(shown, dpi, r)) << "label " << r + 1 << " has no row but shows ink";
}

// The same definition in the program's own window tree, where the preview is the lower pane of a
// template tab's splitter. Changes that concern only the canvas (a click on its empty part, which
// drops the selection) or only the tables must leave the preview pane showing the sheet: the
// windows around it repaint without painting over it.
class NewDefinitionInProjectWindow : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        if (HasFatalFailure())
            return;
        frame->MoveWindow(0, 0, 1000, 700);
        CMDIChildWnd* child = NewProjectWindow();
        ASSERT_NE(nullptr, child);
        doc = dynamic_cast<COstrelindSoftLabelDoc*>(child->GetActiveDocument());
        ASSERT_NE(nullptr, doc);
        COstrelindSoftMainView* mainView = MainViewOf(child);
        ASSERT_NE(nullptr, mainView);
        CTemplateTabView* tabs = mainView->GetTemplateTabView();
        ASSERT_NE(nullptr, tabs);
        COstrelindSoftTemplateView* view = tabs->GetTemplateView(tabs->GetActiveTab());
        ASSERT_NE(nullptr, view);
        preview = view->GetPreview();
        ASSERT_NE(nullptr, preview);
        COstrelindSoftLabelView* label = view->GetLabelView();
        ASSERT_NE(nullptr, label);
        canvas = label->GetDesignView();
        ASSERT_NE(nullptr, canvas);
        DrainMessages();
    }
    void TearDown() override
    {
        // Nothing to offer for saving when the application closes.
        if (doc != nullptr) {
            doc->SetModifiedFlag(FALSE);
            for (int i = 0; i < doc->GetTemplateCount(); ++i)
                if (CLabel* stock = doc->GetTemplate(i)->GetLabelStock())
                    stock->SetModified(false);
        }
        StartedAppTest::TearDown();
    }
    // What the pane shows once the program has painted what is pending.
    WindowShot PaneNow()
    {
        DrainMessages();
        return WindowPixels(preview->m_hWnd);
    }
    // A press and release of the left button at a point of the canvas's client area.
    void ClickCanvas(POINT at)
    {
        canvas->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        canvas->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    // The sheet with the three typed rows' texts and five empty labels below them.
    void ExpectSheetWithRows(const char* step)
    {
        SCOPED_TRACE(step);
        const WindowShot shown = PaneNow();
        const int dpi = preview->GetAreaDpi();
        ExpectSheet(shown, dpi, step);
        if (HasFatalFailure())
            return;
        for (int r = 0; r < 3; ++r)
            EXPECT_GT(InkInLabel(shown, dpi, r), 5) << "label " << r + 1 << " does not show its row's text";
        for (int r = 3; r < kRows; ++r)
            EXPECT_EQ(0, InkInLabel(shown, dpi, r)) << "label " << r + 1 << " has no row but shows ink";
    }

    COstrelindSoftLabelDoc* doc = nullptr;
    CLabelPreview* preview = nullptr;
    Ostrelind_SoftLabelDesignView* canvas = nullptr;
};

TEST_F(NewDefinitionInProjectWindow, KeepsShowingTheSheetWhileOnlyTheCanvasOrTheTablesChange)
{
    MakeDefinition(*doc);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(doc->AddObject(0, NewColumnText()));
    doc->SetDataSource(0, 0);
    doc->SetDataSourceColumns(0, "A");
    const char* rows[] = {"WWWWWW", "MMMMMM", "HHHHHH"};
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(doc->SetTableCellText(rows[r], r, 0));
        doc->InvalidateLabelPreviews();
    }
    ExpectSheetWithRows("rows typed");

    // A click on the canvas below the label drops the text's selection: only the canvas changes.
    CGraphCollection* objects = doc->GetCurrentTemplate()->GetArea(0);
    ASSERT_TRUE(objects->HasSelection());
    RECT client = {};
    ::GetClientRect(canvas->m_hWnd, &client);
    ClickCanvas(POINT{client.right - 20, client.bottom - 20});
    ASSERT_FALSE(objects->HasSelection()) << "the click did not reach the canvas's empty part";
    ExpectSheetWithRows("a click on the empty canvas");

    // A click on the text selects it again; the canvas repaints, the preview keeps its sheet.
    ClickCanvas(POINT{20, 20});
    ExpectSheetWithRows("the text selected again");

    // Every view is told of a change of the canvases alone, and of the tables alone.
    doc->InvalidateDesignViews();
    ExpectSheetWithRows("the canvases refreshed");
    doc->UpdateAllViews(nullptr, kHintTableViews);
    ExpectSheetWithRows("the tables refreshed");
}

} // namespace
