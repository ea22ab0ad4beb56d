// Ctrl+Z in the table of a started program, with the keys going through the program's own message
// loop, the frame's accelerators and the grid's editor: straight after Enter (the grid has opened
// an editor on the next cell by itself) the key undoes the cell just committed and closes that
// editor; with text typed into an editor it undoes the typing there and leaves the table alone.
// The cases run on a desktop of their own (NeedsFocus): an editor ends when another program takes
// the focus.
#include "document/labeldoc.h"
#include "grid/griddefs.h"
#include "testsupport/keyinput.h"
#include "ui/mainview.h"
#include "ui/tableview.h"
#include "ui/tabviews.h"
#include "ui/tests/uitestsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TableUndoKeyNeedsFocus : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        if (HasFatalFailure())
            return;
        child = NewProjectWindow();
        ASSERT_NE(nullptr, child);
        doc = dynamic_cast<COstrelindSoftLabelDoc*>(child->GetActiveDocument());
        COstrelindSoftMainView* mainView = MainViewOf(child);
        ASSERT_TRUE(doc != nullptr && mainView != nullptr);
        view = dynamic_cast<COstrelindSoftTableView*>(mainView->GetTableTabView()->GetView(0));
        ASSERT_NE(nullptr, view);
        grid = view->GetGrid();
        doc->CurrentSlot().SetCellText("before", 0, 0);
        view->ResizeGridRows();
        // The table is where the person works: its view takes the frame's commands, its grid the keys.
        child->SetActiveView(view, TRUE);
        grid->SetFocusCell(1, 1);
        grid->SetSelectedRange(1, 1, 1, 1);
        grid->SetFocus();
        Pump();
        ASSERT_EQ(grid->m_hWnd, ::GetFocus());
    }
    void TearDown() override
    {
        if (doc != nullptr)
            doc->SetModifiedFlag(FALSE);
        StartedAppTest::TearDown();
    }

    void Pump() { PumpThroughApp(app.get()); }
    // A key pressed and released where the focus is, through the program's loop.
    void Key(WPARAM key)
    {
        ::PostMessageA(::GetFocus(), WM_KEYDOWN, key, 1);
        Pump();
        ::PostMessageA(::GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
        Pump();
    }
    void Type(const std::string& capitals)
    {
        HeldKeys shift({ VK_SHIFT });
        for (char c : capitals)
            Key(static_cast<WPARAM>(c));
    }
    void CtrlZ()
    {
        HeldKeys ctrl({ VK_CONTROL });
        Key('Z');
    }

    HWND Editor() const { return ::GetDlgItem(grid->m_hWnd, IDC_INPLACE_CONTROL); }
    std::string EditorText() const
    {
        char text[256] = {};
        ::GetWindowTextA(Editor(), text, sizeof text);
        return text;
    }
    std::string Cell(int row, int column) const
    {
        const char* text = doc->GetTableCellText(row, column);
        return text != nullptr ? text : "";
    }

    CMDIChildWnd* child = nullptr;
    COstrelindSoftLabelDoc* doc = nullptr;
    COstrelindSoftTableView* view = nullptr;
    CGridCtrl* grid = nullptr;
};

} // namespace

TEST_F(TableUndoKeyNeedsFocus, CtrlZStraightAfterEnterUndoesTheCommittedCellAndClosesTheEditor)
{
    Type("QQQ");
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ("QQQ", EditorText());
    Key(VK_RETURN);
    ASSERT_EQ("QQQ", Cell(0, 0));
    // Enter opened an editor on the cell below, with nothing typed into it.
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(2, grid->GetFocusCell().row);

    CtrlZ();
    EXPECT_EQ("before", Cell(0, 0));
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(nullptr, grid->GetInPlaceEdit());
    EXPECT_EQ("", Cell(1, 0)) << "the closed editor wrote nothing";
    EXPECT_EQ(0u, boxes.Count());

    // The keys go on into the table: the next cell typed is taken as usual.
    EXPECT_EQ(grid->m_hWnd, ::GetFocus());
    Type("R");
    Key(VK_RETURN);
    EXPECT_EQ("R", Cell(1, 0));
    EXPECT_EQ("before", Cell(0, 0));
}

TEST_F(TableUndoKeyNeedsFocus, CtrlZWithTextTypedInTheEditorUndoesTheTypingThere)
{
    Type("QQQ");
    Key(VK_RETURN);
    ASSERT_EQ("QQQ", Cell(0, 0));
    Type("XY");
    ASSERT_NE(nullptr, Editor());
    ASSERT_EQ("XY", EditorText());

    CtrlZ();
    ASSERT_NE(nullptr, Editor()) << "the editor stays open";
    EXPECT_EQ("", EditorText());
    EXPECT_EQ("QQQ", Cell(0, 0)) << "the table's undo was not used";
    EXPECT_EQ("", Cell(1, 0));

    // What is typed after that is committed as usual.
    Type("Z");
    Key(VK_RETURN);
    EXPECT_EQ("Z", Cell(1, 0));
    EXPECT_EQ("QQQ", Cell(0, 0));
}
