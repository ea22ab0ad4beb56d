#include "ui/tablefillcommand.h"

#include "framework/msgbox.h"
#include "framework/wnd.h"
#include "ui/tabledialogids.h"

void FinishTableFill(COstrelindSoftLabelDoc& doc, TableChange& change, const TableFillOutcome& outcome,
                     const CopiesColumnCheck& copies, CWnd* parent)
{
    doc.EndTableChange(change, outcome.changed, COstrelindSoftLabelDoc::UndoStep::kKeep);
    if (outcome.outOfMemory) {
        // What was written stays until the person takes it back with one Undo; a fill that wrote
        // nothing left the table as it was.
        if (outcome.changed)
            AfxMessageBox(IDS_FILL_NO_MEMORY, MB_ICONEXCLAMATION);
        else
            ReportTableCommandNoMemory("fill the table");
    }
    if (outcome.changed)
        doc.TablesChanged();
    if (!outcome.notStarted)
        copies.ShowReport(parent != nullptr ? parent->m_hWnd : nullptr, "filled");
}
