/*
 * Implements CopiesColumnCheck. The constructor turns the template's copies value into the column
 * shown and, through the filter, the base column. Admits and AdmitsBase test one write against
 * those columns, and Refuse counts each refusal and formats only the first. Importers call
 * RememberBase before they change the base table and RestoreRefusedBase after, which gives back
 * the old text of every cell that now holds a number the copies cannot hold. GetReport and
 * ShowReport then say all of it at once.
 */
#include "document/copiescolumn.h"

#include "document/datatable.h"
#include "document/printoptions.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "framework/msgbox.h"

#include <cstring>

CopiesColumnCheck::CopiesColumnCheck(int copies, const TableSlot& slot)
{
    m_copies = copies;
    // A value outside -26..-1 is a fixed count: both columns stay -1, so every write is admitted.
    // For example, -3 gives shown column 2, letter C.
    if (copies < -26 || copies > -1)
        return;
    m_shownColumn = -copies - 1;
    // The print engine reads the table as shown: through the filter, the base column it shows.
    const int base = slot.IsFilterOn() ? slot.GetFilteredColumn(m_shownColumn) : m_shownColumn;
    // A filter result outside the item range counts as no column.
    m_baseColumn = base >= 0 && base < CDataTableFilter::kItemCount ? base : -1;
}

char CopiesColumnCheck::GetLetter() const
{
    if (m_baseColumn < 0)
        return '\0';
    // Rows may hold cells past "Z" that no header names.
    return m_baseColumn <= 25 ? static_cast<char>('A' + m_baseColumn) : '?';
}

bool CopiesColumnCheck::Admits(int row, int column, const char* text)
{
    // The text is only checked for the one column that prints; any other cell, or no copies column
    // at all, passes.
    if (m_baseColumn < 0 || column != m_shownColumn || CopiesTextFits(text))
        return true;
    Refuse(row, text);
    return false;
}

bool CopiesColumnCheck::AdmitsBase(int row, int column, const char* text)
{
    if (m_baseColumn < 0 || column != m_baseColumn || CopiesTextFits(text))
        return true;
    Refuse(row, text);
    return false;
}

void CopiesColumnCheck::Refuse(int row, const char* text)
{
    // Only the first refusal is named, with a 1-based row: row index 4 in column C reads "C5".
    if (m_refused++ == 0)
        m_firstRefused.Format("%c%d (\"%s\")", GetLetter(), row + 1, text != nullptr ? text : "");
}

void CopiesColumnCheck::RememberBase(const TableSlot& slot)
{
    m_remembered.clear();
    m_rememberedColumn = m_baseColumn;
    const CDataTableBase* table = slot.Table();
    m_rememberedRows = table != nullptr ? table->GetRowCount() : 0;
    if (m_rememberedColumn < 0 || table == nullptr)
        return;
    m_remembered.reserve(static_cast<size_t>(m_rememberedRows));
    for (int row = 0; row < m_rememberedRows; ++row)
        m_remembered.emplace_back(table->GetCellText(row, m_rememberedColumn));
}

void CopiesColumnCheck::RestoreRefusedBase(TableSlot& slot)
{
    // The writer may have brought a filter of its own: the column that prints now counts.
    const CopiesColumnCheck now(m_copies, slot);
    m_shownColumn = now.m_shownColumn;
    m_baseColumn = now.m_baseColumn;
    CDataTableBase* table = slot.Table();
    if (m_baseColumn < 0 || table == nullptr)
        return;
    const bool sameColumn = m_baseColumn == m_rememberedColumn;
    // When the printing column changed, earlier rows have no remembered text for it, so only rows
    // the writer added are checked.
    const int first = sameColumn ? 0 : m_rememberedRows;
    for (int row = first; row < table->GetRowCount(); ++row) {
        const char* text = table->GetCellText(row, m_baseColumn);
        // A row added by the writer has no earlier text, so an unfit cell there is emptied.
        const char* before = row < m_rememberedRows ? m_remembered[static_cast<size_t>(row)].c_str() : "";
        if (std::strcmp(text, before) == 0 || CopiesTextFits(text))
            continue;
        // Refuse records the offending text before the cell gets its old text back.
        Refuse(row, text);
        table->SetCellText(row, m_baseColumn, before);
    }
    // The snapshot serves one command only.
    m_remembered.clear();
}

CString CopiesColumnCheck::GetRule() const
{
    CString message;
    message.Format("Column %c holds the number of copies of each label: enter a number from 1 to 32767.",
                   GetLetter());
    return message;
}

CString CopiesColumnCheck::GetReport(const char* how) const
{
    if (m_refused == 0)
        return CString();
    CString detail;
    if (m_refused == 1)
        detail.Format("One %s cell was refused and keeps its text: %s.", how, m_firstRefused.GetString());
    else
        detail.Format("%d %s cells were refused and keep their text; the first is %s.", m_refused, how,
                      m_firstRefused.GetString());
    return GetRule() + "\n\n" + detail;
}

void CopiesColumnCheck::ShowReport(HWND owner, const char* how) const
{
    const CString report = GetReport(how);
    if (!report.IsEmpty())
        ShowMessageBox(owner, report, nullptr, MB_OK | MB_ICONEXCLAMATION);
}
