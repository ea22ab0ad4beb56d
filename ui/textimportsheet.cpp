/*
 * Imports a text file into a label table through a four-page property sheet: the format (delimited
 * or fixed length), the separator, widths for columns A to Z, and the character set. The choices
 * persist in the application profile under one section. LoadSettings fills the pages before the
 * sheet is shown, and SaveSettings writes them back after OK. TextImportCommand runs the file
 * dialog, then the sheet, then the delimited or fixed-width importer inside a table change. It
 * finally reports fields and copies that could not be placed. Widths are saved only when fixed
 * format is chosen, and the separator only when delimited is chosen.
 */
#include "ui/textimportsheet.h"

#include "document/copiescolumn.h"
#include "document/labeldoc.h"
#include "document/textimport.h"
#include "framework/app.h"
#include "framework/filedlg.h"
#include "framework/msgbox.h"
#include "ui/tabledialogids.h"

#include <cstdio>

namespace {
const char kSection[] = "Text import";

// Builds the profile entry name for one fixed-width column from its index, so column 2 gives
// "Fixed length C".
CString WidthEntry(int column)
{
    CString name;
    name.Format("%s %c", "Fixed length", 'A' + column);
    return name;
}

// Returns the fallback when there is no application object, so loading still yields defaults.
int ProfileInt(const char* entry, int fallback)
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? static_cast<int>(app->GetProfileInt(kSection, entry, fallback)) : fallback;
}

void WriteProfile(const char* entry, int value)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, entry, value);
}
} // namespace

CTextImportFormatPropertyPage::CTextImportFormatPropertyPage() : CPropertyPage(IDD_TEXTIMPORT_FORMAT) {}

void CTextImportFormatPropertyPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, IDC_TI_DELIMITED, m_nFormat);
}

CTextImportDelimiterPropertyPage::CTextImportDelimiterPropertyPage() : CPropertyPage(IDD_TEXTIMPORT_DELIMITER) {}

void CTextImportDelimiterPropertyPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, IDC_TI_COMMA, m_nDelimiter);
    DDX_Text(dx, IDC_TI_OTHER_TEXT, m_strOther);
}

// Radio index 0 gives a comma, 1 a tab, and any other index gives the first character of the Other
// text.
char CTextImportDelimiterPropertyPage::GetSeparator() const
{
    if (m_nDelimiter == 0)
        return ',';
    if (m_nDelimiter == 1)
        return '\t';
    return m_strOther.GetAt(0);
}

// Does the reverse of GetSeparator: it maps a character code to a radio index and the Other text,
// so a code such as ';' selects Other holding that one character.
void CTextImportDelimiterPropertyPage::SetSeparator(int code)
{
    m_strOther.Empty();
    if (code == '\t') {
        m_nDelimiter = 1;
    } else if (code == ',') {
        m_nDelimiter = 0;
    } else {
        // 0 is "Other" with nothing in it: every line one field.
        m_nDelimiter = 2;
        if (code != 0)
            m_strOther = CString(static_cast<char>(code), 1);
    }
}

BEGIN_MESSAGE_MAP(CTextImportFixedLengthPropertyPage, CPropertyPage)
    ON_NOTIFY(GRIDN_GETDISPINFO, IDC_TI_GRID, OnGridDispInfo)
    ON_NOTIFY(GRIDN_ENDEDIT, IDC_TI_GRID, OnGridEndEdit)
END_MESSAGE_MAP()

CTextImportFixedLengthPropertyPage::CTextImportFixedLengthPropertyPage() : CPropertyPage(IDD_TEXTIMPORT_FIXEDLENGTH)
{
    // Columns A to C start at width 10, and -1 marks an unused column, which the grid shows as an
    // empty cell.
    for (int i = 0; i < 26; ++i)
        m_widths[i] = i < 3 ? 10 : -1;
}

// In virtual mode the grid stores no text of its own: it asks for each cell through OnGridDispInfo
// and hands edits to OnGridEndEdit, and both go through m_widths. There is one row per letter A to
// Z, and fixed column 0 holds the letter labels.
BOOL CTextImportFixedLengthPropertyPage::OnInitDialog()
{
    m_grid.SubclassDlgItem(IDC_TI_GRID, this);
    m_grid.SetVirtualMode(TRUE);
    m_grid.SetEditable(TRUE);
    m_grid.SetRowCount(26);
    m_grid.SetColumnCount(2);
    m_grid.SetFixedRowCount(0);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetColumnWidth(0, 66);
    m_grid.SetColumnWidth(1, 56);
    return CPropertyPage::OnInitDialog();
}

void CTextImportFixedLengthPropertyPage::OnGridDispInfo(NMHDR* header, LRESULT* result)
{
    GRID_DISPINFO* info = reinterpret_cast<GRID_DISPINFO*>(header);
    *result = 0;
    // Keeps the row inside m_widths before it is used as an index.
    if (info->row < 0 || info->row >= 26)
        return;
    if (info->col == 0)
        info->strText.Format("%c", 'A' + info->row);
    else if (m_widths[info->row] != -1)
        info->strText.Format("%d", m_widths[info->row]);
    else
        info->strText.Empty();
}

void CTextImportFixedLengthPropertyPage::OnGridEndEdit(NMHDR* header, LRESULT* result)
{
    const GRID_DISPINFO* info = reinterpret_cast<const GRID_DISPINFO*>(header);
    *result = 0;
    // Only the width column is edited. An empty cell clears the width to -1, and text that does
    // not start with a number leaves the old width unchanged.
    if (info->row < 0 || info->row >= 26 || info->col != 1)
        return;
    int value = 0;
    if (info->strText.IsEmpty())
        m_widths[info->row] = -1;
    else if (std::sscanf(info->strText, "%d", &value) == 1)
        m_widths[info->row] = value;
}

CTextImportCharacterSetPropertyPage::CTextImportCharacterSetPropertyPage() : CPropertyPage(IDD_TEXTIMPORT_CHARSET) {}

void CTextImportCharacterSetPropertyPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, IDC_TI_ANSI, m_nCharset);
}

CTextImportSheet::CTextImportSheet(CWnd* parent) : CPropertySheet(LoadStringOr(IDS_TEXT_IMPORT, "Text import"), parent)
{
    AddPage(&m_format);
    AddPage(&m_delimiter);
    AddPage(&m_fixed);
    AddPage(&m_charset);
}

// Stored values out of range fall back: any format but 1 means delimited, a delimiter outside
// 0..255 becomes 59, and a width outside -1..255 becomes -1.
void CTextImportSheet::LoadSettings()
{
    const int format = ProfileInt("Format", 0);
    m_format.m_nFormat = format == 1 ? 1 : 0;
    // A stored 0 is what an empty "Other" wrote: it stays 0, not the default.
    int delimiter = ProfileInt("Delimiter", 59);
    if (delimiter < 0 || delimiter > 255)
        delimiter = 59;
    m_delimiter.SetSeparator(delimiter);
    for (int i = 0; i < 26; ++i) {
        const int width = ProfileInt(WidthEntry(i), i < 3 ? 10 : -1);
        m_fixed.m_widths[i] = width >= -1 && width <= 255 ? width : -1;
    }
    const int charset = ProfileInt("Character set", 0);
    m_charset.m_nCharset = charset == 1 ? 1 : 0;
}

void CTextImportSheet::SaveSettings()
{
    WriteProfile("Format", m_format.m_nFormat == 1 ? 1 : 0);
    if (m_format.m_nFormat == 1) {
        for (int i = 0; i < 26; ++i)
            WriteProfile(WidthEntry(i), m_fixed.m_widths[i]);
    } else {
        // Going through unsigned char stores a separator above 127 as 128..255, which passes the
        // range check in LoadSettings instead of turning negative.
        WriteProfile("Delimiter", static_cast<unsigned char>(m_delimiter.GetSeparator()));
    }
    WriteProfile("Character set", m_charset.m_nCharset == 1 ? 1 : 0);
}

// Returns false when either dialog is cancelled or the file cannot be read. Returns true once the
// table has changed, even if some data was reported as not placed.
bool TextImportCommand(COstrelindSoftLabelDoc& doc, int table, CWnd* parent)
{
    CFileDialog files(TRUE, "*.txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                      "Text files|*.txt|All files|*.*||", parent);
    if (files.DoModal() != IDOK)
        return false;
    const CString path = files.GetPathName();

    CTextImportSheet sheet(parent);
    sheet.LoadSettings();
    if (sheet.DoModal() != IDOK)
        return false;
    sheet.SaveSettings();

    // The importers read the whole file before they change a cell; an import that cannot read
    // it, or runs out of memory, leaves the table as it was and no undo step behind.
    const bool oem = sheet.m_charset.m_nCharset == 1;
    // The copies check is taken from the slot before the change, and the report points at it so
    // the importers can record refused copies.
    CopiesColumnCheck copies = doc.CopiesCheck(doc.GetTableSlot(table));
    TextImportReport report;
    report.copies = &copies;
    const bool read = doc.ChangeTable(table, "import the text file", [&](TableSlot& slot) {
        // Format 1 sends all 26 widths to the fixed-width importer; otherwise the single separator
        // character goes to the delimited importer.
        if (sheet.m_format.m_nFormat == 1)
            return ImportFixedWidthText(slot, path, sheet.m_fixed.m_widths, oem, &report);
        return ImportDelimitedText(slot, path, sheet.m_delimiter.GetSeparator(), oem, &report);
    });
    if (!read)
        return false;
    doc.TablesChanged();
    // What the import could not place, said once: fields without a column, then copies refused.
    CString message = report.GetMessage();
    const CString refused = copies.GetReport("imported");
    if (!refused.IsEmpty())
        message += (message.IsEmpty() ? "" : "\n\n") + refused;
    if (!message.IsEmpty())
        ShowMessageBox(parent != nullptr ? parent->m_hWnd : nullptr, message, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return true;
}
