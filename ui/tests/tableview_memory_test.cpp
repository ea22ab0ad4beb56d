// The table view when memory runs out at the end of a cell edit: what was typed is in the table,
// the grid shows it, and the person is told once that the edit cannot be undone.
#include "testsupport/allocationprobe.h"
#include "testsupport/msgboxrecorder.h"
#include "ui/commandids.h"
#include "ui/tests/tableviewtest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST_F(TableViewTest, EnterWithoutMemoryForTheUndoCopyKeepsTheTextAndSaysSo)
{
    // An undo copy asks for a kilobyte and more at once; the heap below gives less.
    CDataTableBase& table = *m_doc->CurrentSlot().Table();
    for (int row = 0; row < 5000; ++row)
        for (int column = 0; column < 26; ++column)
            table.SetCellText(row, column, ("cell " + std::to_string(row * 26 + column)).c_str());
    m_view->ResizeGridRows();
    EndEdit(2, 2, "before");
    ASSERT_EQ("before", Cell(1, 1));
    ASSERT_EQ(1, UndoCopies());

    MessageBoxRecorder boxes;
    {
        AllocationProbe probe;
        probe.FailRequestsOf(1024);
        EndEdit(43, 4, "typed as memory ran out");
        probe.StopFailing();
        ASSERT_GT(probe.FailedCount(), 0u);
    }
    EXPECT_EQ("typed as memory ran out", Cell(42, 3));
    EXPECT_EQ("typed as memory ran out", Shown(43, 4));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), boxes.Last().Icon());
    EXPECT_NE(nullptr, std::strstr(boxes.Last().text, "cannot be undone")) << boxes.Last().text;
    // Undo is off until the next edit: the copy that was left would skip this edit's state.
    EXPECT_FALSE(Update(ID_EDIT_UNDO).m_bEnabled);

    EndEdit(44, 4, "next");
    EXPECT_TRUE(Update(ID_EDIT_UNDO).m_bEnabled);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ("cell " + std::to_string(43 * 26 + 3), Cell(43, 3));
    EXPECT_EQ("typed as memory ran out", Cell(42, 3));
    EXPECT_EQ(1u, boxes.Count());
}
