// Deleting a long run of whole rows from the table view, through the filter and without it: the
// base rows those rows show go, the rest keep their order, and one Undo brings all of them back.
#include "document/tablefilter.h"
#include "ui/commandids.h"
#include "ui/tests/tableviewtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 300 rows: "row N" in A, "even" or "odd" in B.
class TableRowDelete : public TableViewTest, public ::testing::WithParamInterface<bool> {
protected:
    void FillNumbered()
    {
        CDataTableBase& table = *m_doc->CurrentSlot().Table();
        for (int row = 0; row < 300; ++row) {
            table.SetCellText(row, 0, ("row " + std::to_string(row)).c_str());
            table.SetCellText(row, 1, row % 2 ? "odd" : "even");
        }
        if (GetParam()) {
            TableSlot& slot = m_doc->CurrentSlot();
            slot.CreateFilter();
            slot.SetFilterText(kFilterInclude1, "even");
            slot.ToggleFilterFlag(kFilterInclude1, 1);
            m_doc->ToggleTableFilter();
        }
        m_view->ResizeGridRows();
    }

    std::vector<std::string> BaseColumnA() const
    {
        std::vector<std::string> texts;
        const CDataTableBase& table = *m_doc->CurrentSlot().Table();
        for (int row = 0; row < table.GetRowCount(); ++row)
            texts.push_back(table.GetCellText(row, 0));
        return texts;
    }
};

TEST_P(TableRowDelete, AHundredWholeRowsGoInOneCommandAndComeBackWithOneUndo)
{
    FillNumbered();
    const bool filtered = GetParam();
    ASSERT_EQ(filtered ? 150 : 300, m_doc->GetTableRowCount());
    const std::vector<std::string> before = BaseColumnA();

    SelectRows(2, 101);                    // shown rows 1 .. 100
    Command(ID_EDIT_DELETE);

    std::vector<std::string> expected;
    for (int row = 0; row < 300; ++row) {
        const int shown = filtered ? (row % 2 ? -1 : row / 2) : row;
        if (shown < 1 || shown > 100)
            expected.push_back("row " + std::to_string(row));
    }
    EXPECT_EQ(expected, BaseColumnA());
    EXPECT_EQ(filtered ? 50 : 200, m_doc->GetTableRowCount());
    EXPECT_EQ("row 0", Shown(1, 1));
    EXPECT_EQ(filtered ? "row 202" : "row 101", Shown(2, 1));
    EXPECT_EQ(1, UndoCopies());

    // The rows that stay still take edits at their own base rows.
    EndEdit(2, 1, "typed");
    EXPECT_EQ("typed", Cell(1, 0));
    EXPECT_STREQ("typed", m_doc->CurrentSlot().Table()->GetCellText(filtered ? 102 : 1, 0));

    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(before, BaseColumnA());
    EXPECT_EQ(filtered ? 150 : 300, m_doc->GetTableRowCount());
    EXPECT_EQ(filtered ? "row 2" : "row 1", Shown(2, 1));
}

INSTANTIATE_TEST_SUITE_P(Filter, TableRowDelete, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

} // namespace
