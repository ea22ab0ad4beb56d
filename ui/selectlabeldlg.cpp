// The label selection dialog: filters, the sorted list, the picture and the library's files.
#include "ui/selectlabeldlg.h"

#include "document/designstrings.h"
#include "document/labeldoc.h"
#include "framework/paths.h"
#include "framework/app.h"
#include "framework/edit.h"
#include "framework/filedlg.h"
#include "framework/guard.h"
#include "framework/msgbox.h"
#include "framework/msgmap.h"
#include "framework/scopeguard.h"
#include "framework/shellopen.h"
#include "labelmodel/labelmanager.h"
#include "labelmodel/labelpaper.h"
#include "labelmodel/labelstock.h"
#include "ui/labelapp.h"
#include "ui/labeldialogids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The printer-type combo box lists these names of GetPrinterTypeName, and each index past "All"
// asks for one bit of the definition's printer-type mask.
const int kPrinterTypeNames[] = {0, 1, 3, 4, 6};
// Index k of the printer combo box tests kPrinterTypeBits[k], e.g. index 2 keeps only definitions
// with kPrinterThermo set; entry 0 is "All" and is never tested.
const uint32_t kPrinterTypeBits[] = {0, kPrinterLaser, kPrinterThermo, kPrinterThermalTransfer, kPrinterOther};
// The marking combo box has this many entries; entry 0 passes everything and entry k from 1 to 7
// tests bit k-1 of the definition's marking mask.
const int kMarkingTypes = 8;
// Import: the file dialog's name buffer.
const DWORD kImportBufferBytes = 32768;

// Reads a definition for its picture or information file. Damaged or missing files answer false;
// nothing is thrown past the dialog's handlers.
bool ReadDefinition(const char* path, CLabelFileNew& definition)
{
    // An empty path also answers false; DefinitionPathOf gives an empty path for a name too long
    // for MAX_PATH.
    if (path == nullptr || *path == 0)
        return false;
    try {
        return definition.LoadFromFile(path, false);
    } catch (...) {
        return false;
    }
}

// Compares without subtracting, so values near the int limits cannot overflow.
int CompareNumbers(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

// The list's text of a size: "%g mm" in the user's number format.
CString SizeText(double millimetres)
{
    // %g drops trailing zeros: 25.4 shows as "25.4 mm" and 50.0 as "50 mm".
    CString text;
    text.Format("%g mm", millimetres);
    return text;
}

} // namespace

// Marking and printer changes refill both the family box and the list; a family change refills
// only the list.
BEGIN_MESSAGE_MAP(CSelectLabelDialog, CDialogEx)
    ON_CBN_SELCHANGE(IDC_SELECT_MARKING_TYPE, OnTypeFilterChanged)
    ON_CBN_SELCHANGE(IDC_SELECT_PRINTER_TYPE, OnTypeFilterChanged)
    ON_CBN_SELCHANGE(IDC_SELECT_FAMILY, OnFilterChanged)
    ON_BN_CLICKED(IDC_SELECT_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_SELECT_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_SELECT_SHOW_INFO, OnShowInfo)
    ON_BN_CLICKED(IDC_SELECT_IMPORT, OnImport)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SELECT_LABEL_LIST, OnListItemChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_SELECT_LABEL_LIST, OnListColumnClick)
    ON_NOTIFY(LVN_GETDISPINFOA, IDC_SELECT_LABEL_LIST, OnListDisplayInfo)
    ON_NOTIFY(LVN_DELETEALLITEMS, IDC_SELECT_LABEL_LIST, OnListDeleteAll)
END_MESSAGE_MAP()

CSelectLabelDialog::CSelectLabelDialog(CLabelManager& manager, CWnd* parent)
    : CDialogEx(IDD_SELECT_LABEL, parent), m_manager(manager)
{
    // The template names the picture's window class.
    CLabelImagePreview::RegisterWindowClass();
    // The manager's folders are the defaults; RunSelectLabelDialog overwrites them with the
    // application's folders before showing the dialog.
    SetFolders(manager.GetFolder(), manager.GetImagesFolder(), manager.GetInfoFolder());
}

CSelectLabelDialog::~CSelectLabelDialog() = default;

void CSelectLabelDialog::SetFolders(const char* labels, const char* images, const char* info)
{
    // Each folder ends in a backslash so file names can be appended directly, as DefinitionPathOf,
    // OnOK and ImportFiles do.
    m_labelsFolder = WithBackslash(labels);
    m_imagesFolder = WithBackslash(images);
    m_infoFolder = WithBackslash(info);
}

void CSelectLabelDialog::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_SELECT_LABEL_LIST, m_list);
    DDX_Control(dx, IDC_SELECT_MARKING_TYPE, m_marking);
    DDX_Control(dx, IDC_SELECT_PRINTER_TYPE, m_printer);
    DDX_Control(dx, IDC_SELECT_FAMILY, m_family);
    DDX_Control(dx, IDC_SELECT_PREVIEW, m_preview);
}

BOOL CSelectLabelDialog::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // Every column starts ascending, so the first click on any header sorts it ascending.
    for (bool& descending : m_descending)
        descending = false;

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width();
    static const char* const kHeadings[kColumns] = {"Family", "Name", "Width", "Height"};
    // Widths are thousandths of the list's client width and add up to 925, e.g. 400 pixels give
    // 70, 160, 70 and 70.
    static const int kPerMille[kColumns] = {175, 400, 175, 175};
    for (int c = 0; c < kColumns; ++c)
        m_list.InsertColumn(c, kHeadings[c], LVCFMT_LEFT, width * kPerMille[c] / 1000);

    // The library is loaded again before the combo boxes and the list are filled from it.
    ReloadLibrary();
    for (int k = 0; k < kMarkingTypes; ++k)
        m_marking.AddString(GetMarkingTypeName(k));
    m_marking.SetCurSel(0);
    for (int k : kPrinterTypeNames)
        m_printer.AddString(GetPrinterTypeName(k));
    m_printer.SetCurSel(0);
    // The marking and printer boxes must already have their selections here, because
    // FillFamilyCombo reads them through CurrentFilters.
    FillFamilyCombo();
    FillList();
    // Sorting by name and then, stably, by family leaves rows in family order with names ordered
    // inside each family; the family column stays the sort column.
    SortByColumn(kColumnName);
    SortByColumn(kColumnFamily);
    return TRUE;
}

void CSelectLabelDialog::ReloadLibrary()
{
    CWaitCursor wait;
    // Definitions already held are dropped before loading, so deleted and imported files show up
    // in the next filling.
    m_manager.DeleteLabels();
    m_manager.LoadLabels();
}

CSelectLabelDialog::Filters CSelectLabelDialog::CurrentFilters() const
{
    // Read once per filling: thousands of definitions are tested against the same choice.
    Filters filters;
    // A combo box without a window yet counts as selection 0, which filters nothing.
    filters.marking = m_marking.m_hWnd ? m_marking.GetCurSel() : 0;
    filters.printer = m_printer.m_hWnd ? m_printer.GetCurSel() : 0;
    const int family = m_family.m_hWnd ? m_family.GetCurSel() : 0;
    if (family > 0)
        m_family.GetLBText(family, filters.family);
    // Selection 0 ("All") and CB_ERR (-1, no selection) both accept any family.
    filters.anyFamily = family <= 0;
    return filters;
}

bool CSelectLabelDialog::PassesFilters(const CLabelFileNew& definition, const Filters& filters) const
{
    // For example, marking selection 3 keeps only definitions with bit 2 (value 4) set in their
    // marking mask; selections outside 1 to 7 test nothing.
    if (filters.marking > 0 && filters.marking < kMarkingTypes &&
        (definition.GetMarkingTypes() & (1 << (filters.marking - 1))) == 0)
        return false;
    // The printer index is checked against the table's size before the table is read.
    if (filters.printer > 0 && filters.printer < static_cast<int>(sizeof kPrinterTypeBits / sizeof kPrinterTypeBits[0]) &&
        (definition.GetPrinterTypes() & kPrinterTypeBits[filters.printer]) == 0)
        return false;
    // Family names match without regard to case.
    if (!filters.anyFamily && filters.family.CompareNoCase(definition.GetFamilyName()) != 0)
        return false;
    // Library definitions carry no article numbers: any typed number matches none of them.
    if (m_article[0] != 0)
        return false;
    return true;
}

void CSelectLabelDialog::FillFamilyCombo()
{
    CWaitCursor wait;
    // The box is reset to its "All" entry before the filters are read, so the families offered
    // depend on the marking and printer choices only.
    m_families.clear();
    m_family.ResetContent();
    m_family.AddString(GetAllFamiliesText(0));
    m_family.SetCurSel(0);
    const Filters filters = CurrentFilters();
    for (int i = 0; i < m_manager.GetCount(); ++i) {
        const CLabelFileNew* definition = m_manager.GetLabel(i);
        if (definition == nullptr || !PassesFilters(*definition, filters))
            continue;
        const char* name = definition->GetFamilyName();
        bool listed = false;
        for (const CString& family : m_families)
            listed = listed || family.CompareNoCase(name) == 0;
        // Duplicates are found without regard to case and the first spelling met is kept; families
        // beyond kMaxFamilies are dropped.
        if (!listed && static_cast<int>(m_families.size()) < kMaxFamilies)
            m_families.emplace_back(name);
    }
    // The same order as the library's own family list: ascending without regard to case (no two
    // names are equal that way, so any sort gives that one order).
    std::sort(m_families.begin(), m_families.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& family : m_families)
        m_family.AddString(family);
}

void CSelectLabelDialog::FillList()
{
    CWaitCursor wait;
    {
        // The list draws again, and its notifications count again, however the filling ends: a
        // library too large for memory throws out of it.
        CValueScope<bool> filling(m_filling, true);
        // Drawing is off while rows are inserted one by one; the scope guard turns it back on and
        // repaints.
        m_list.SetRedraw(FALSE);
        auto redraw = OnScopeExit([this] {
            m_list.SetRedraw(TRUE);
            m_list.Invalidate();
        });
        m_list.DeleteAllItems();
        m_rows.clear();
        // Reserving the library's count, an upper bound on the rows that pass, avoids repeated
        // reallocation while m_rows grows.
        m_rows.reserve(static_cast<size_t>(m_manager.GetCount()));
        // LVM_SETITEMCOUNT lets the list prepare room for as many items as the library holds
        // before the inserts.
        m_list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(m_manager.GetCount()), 0);
        int item = 0;
        const Filters filters = CurrentFilters();
        for (int i = 0; i < m_manager.GetCount(); ++i) {
            const CLabelFileNew* definition = m_manager.GetLabel(i);
            if (definition == nullptr || !PassesFilters(*definition, filters))
                continue;
            Row row;
            row.family = definition->GetFamilyName();
            row.name = definition->GetDefinitionName();
            // Sizes are divided by 1000 for the list, e.g. 25400 becomes 25.4 and shows as "25.4
            // mm".
            row.width = definition->GetWidth(0) / 1000.0;
            row.height = definition->GetHeight(0) / 1000.0;
            row.widthText = SizeText(row.width);
            row.heightText = SizeText(row.height);
            m_rows.push_back(row);

            // The list asks for its texts when it shows them: one message per row while filling.
            LVITEMA entry = {};
            entry.mask = LVIF_TEXT | LVIF_PARAM;
            entry.iItem = item;
            entry.pszText = LPSTR_TEXTCALLBACKA;
            // lParam holds the row's index in m_rows, which stays right after sorting moves list
            // positions; RowOf and the display handler read it back.
            entry.lParam = static_cast<LPARAM>(m_rows.size() - 1);
            // The list position advances only when an insert succeeded, so positions stay
            // contiguous.
            if (m_list.InsertItem(&entry) >= 0)
                ++item;
        }
    }
    // The previous selection is gone with the old items, so the picture is cleared.
    m_preview.SetImageFile("");
    if (CWnd* info = GetDlgItem(IDC_SELECT_SHOW_INFO))
        info->EnableWindow(TRUE);
}

const CSelectLabelDialog::Row* CSelectLabelDialog::RowOf(int item) const
{
    // Maps a list position to its row through the stored index, since sorting moves positions away
    // from m_rows order; out-of-range positions or indices give null.
    if (item < 0 || item >= m_list.GetItemCount())
        return nullptr;
    const DWORD_PTR index = m_list.GetItemData(item);
    return index < m_rows.size() ? &m_rows[index] : nullptr;
}

int CSelectLabelDialog::CompareNames(const char* a, const char* b)
{
    // Null names compare as empty text.
    a = a ? a : "";
    b = b ? b : "";
    // Names are up to 258 characters: every scanned word fits its buffer.
    char a1[MAX_PATH], a2[MAX_PATH], b1[MAX_PATH], b2[MAX_PATH];
    int an = 0, bn = 0, am = 0, bm = 0;
    char ac = 0, bc = 0;
    // Two words and a number: "Cable tie 12".
    if (std::sscanf(a, "%259s %259s %d", a1, a2, &an) == 3 && std::sscanf(b, "%259s %259s %d", b1, b2, &bn) == 3 &&
        std::strcmp(a1, b1) == 0 && std::strcmp(a2, b2) == 0)
        return CompareNumbers(an, bn);
    // A word and a size: "Label 25x12".
    if (std::sscanf(a, "%259s %d%c%d", a1, &an, &ac, &am) == 4 && std::sscanf(b, "%259s %d%c%d", b1, &bn, &bc, &bm) == 4 &&
        std::strcmp(a1, b1) == 0 && an == bn) {
        // For "Label 25x12" against "Label 25x8", the word and 25 match, both separators are 'x',
        // and 12 against 8 gives 1; plain strcmp would order them the other way.
        if (ac != bc)
            return static_cast<unsigned char>(ac) < static_cast<unsigned char>(bc) ? -1 : 1;
        return CompareNumbers(am, bm);
    }
    // A word and a number: "Tag 10".
    if (std::sscanf(a, "%259s %d", a1, &an) == 2 && std::sscanf(b, "%259s %d", b1, &bn) == 2 && std::strcmp(a1, b1) == 0)
        return CompareNumbers(an, bn);
    // Names fitting no pattern, or whose words differ, fall back to case-sensitive byte order;
    // "Tag 10" against "Tag 9" is decided above as 10 > 9, while strcmp alone would put "Tag 10"
    // first.
    return std::strcmp(a, b);
}

int CALLBACK CSelectLabelDialog::CompareRows(LPARAM a, LPARAM b, LPARAM self)
{
    // The dialog arrives as the sort's extra parameter, passed by SortByColumn.
    const auto* dialog = reinterpret_cast<const CSelectLabelDialog*>(self);
    const size_t ia = static_cast<size_t>(a);
    const size_t ib = static_cast<size_t>(b);
    // Indices outside m_rows compare as equal.
    if (ia >= dialog->m_rows.size() || ib >= dialog->m_rows.size())
        return 0;
    const Row& ra = dialog->m_rows[ia];
    const Row& rb = dialog->m_rows[ib];
    int order = 0;
    switch (dialog->m_sortColumn) {
    // Family order here is case-sensitive, unlike the family combo box.
    case kColumnFamily: order = std::strcmp(ra.family, rb.family); break;
    case kColumnName: order = CompareNames(ra.name, rb.name); break;
    case kColumnWidth: order = ra.width < rb.width ? -1 : ra.width > rb.width ? 1 : 0; break;
    default: order = ra.height < rb.height ? -1 : ra.height > rb.height ? 1 : 0; break;
    }
    // The direction stored for the sort column decides whether the ascending result is negated.
    return dialog->m_descending[dialog->m_sortColumn] ? -order : order;
}

void CSelectLabelDialog::SortByColumn(int column)
{
    if (column < 0 || column >= kColumns || m_list.m_hWnd == nullptr)
        return;
    // The column is stored before sorting because CompareRows reads it on every comparison.
    m_sortColumn = column;
    // The list's own sort is a stable merge sort: the name order is not a strict weak order,
    // which a quicksort may not be given.
    m_list.SortItems(&CSelectLabelDialog::CompareRows, reinterpret_cast<DWORD_PTR>(this));
}

void CSelectLabelDialog::OnColumnClicked(int column)
{
    if (column < 0 || column >= kColumns)
        return;
    SortByColumn(column);
    // The flip comes after sorting, so it sets the direction of the next click on this column:
    // first click ascending, second descending, third ascending again.
    m_descending[column] = !m_descending[column];
}

void CSelectLabelDialog::OnListDeleteAll(NMHDR*, LRESULT* result)
{
    // The rows own nothing: no notification per deleted row is needed.
    *result = TRUE;
}

void CSelectLabelDialog::OnListDisplayInfo(NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
    // Nothing is written when the list asks for no text or gives no buffer.
    if (!(info->item.mask & LVIF_TEXT) || info->item.pszText == nullptr || info->item.cchTextMax <= 0)
        return;
    // lParam is the m_rows index stored by FillList; an unknown index or column shows empty text.
    const size_t index = static_cast<size_t>(info->item.lParam);
    const Row* row = index < m_rows.size() ? &m_rows[index] : nullptr;
    const char* text = "";
    if (row != nullptr) {
        switch (info->item.iSubItem) {
        case kColumnFamily: text = row->family; break;
        case kColumnName: text = row->name; break;
        case kColumnWidth: text = row->widthText; break;
        case kColumnHeight: text = row->heightText; break;
        default: break;
        }
    }
    // Copies at most cchTextMax - 1 characters and ends the buffer, so long texts are cut only in
    // what the list shows.
    lstrcpynA(info->item.pszText, text, info->item.cchTextMax);
}

void CSelectLabelDialog::OnListColumnClick(NMHDR* header, LRESULT* result)
{
    // The clicked column's index picks both the sort key and which stored direction is used and
    // flipped.
    OnColumnClicked(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
    *result = 0;
}

CString CSelectLabelDialog::DefinitionPathOf(int row) const
{
    const Row* entry = RowOf(row);
    if (entry == nullptr)
        return CString();
    // A path of MAX_PATH characters or more gives an empty result, which ReadDefinition and
    // OnDelete treat as no file.
    CString path = m_labelsFolder + entry->name + ".label";
    return path.GetLength() < MAX_PATH ? path : CString();
}

void CSelectLabelDialog::ShowPictureOf(int row)
{
    CString picture;
    CLabelFileNew definition;
    // A picture is shown only when the definition reads and names an image file, which is looked
    // up in the images folder.
    if (ReadDefinition(DefinitionPathOf(row), definition) && definition.GetImageFile()[0] != 0)
        picture = m_imagesFolder + definition.GetImageFile();
    // A path that does not fit is not cut to some other file's name: it shows nothing.
    if (picture.GetLength() >= MAX_PATH)
        picture.Empty();
    m_preview.SetImageFile(picture);
}

void CSelectLabelDialog::OnListItemChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // Changes made during FillList are ignored, as are changes that do not touch the item state.
    if (m_filling || !(change->uChanged & LVIF_STATE))
        return;
    // Only a row that newly becomes selected updates the picture; deselection and repeated
    // selection notices do nothing.
    if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
        return;
    ShowPictureOf(change->iItem);
    if (CWnd* info = GetDlgItem(IDC_SELECT_SHOW_INFO))
        info->EnableWindow(TRUE);
}

int CSelectLabelDialog::SelectedRow() const
{
    return m_list.m_hWnd ? m_list.GetNextSelectedItem(-1) : -1;
}

void CSelectLabelDialog::OnFilterChanged()
{
    // The family box keeps its entries; only the rows are filtered again.
    FillList();
}

void CSelectLabelDialog::OnTypeFilterChanged()
{
    // The family box offers only families of definitions that pass the type filters, so that a
    // family chosen there always lists something.
    FillFamilyCombo();
    FillList();
}

void CSelectLabelDialog::OnSearch()
{
    CString text = GetDlgItemText(IDC_SELECT_ARTICLE);
    // strncpy does not end a string that fills the field, so the last byte is set to zero; longer
    // input is cut to kArticleField - 1 characters.
    std::strncpy(m_article, text, kArticleField - 1);
    m_article[kArticleField - 1] = 0;
    FillList();
}

void CSelectLabelDialog::OnOK()
{
    const int row = SelectedRow();
    const Row* entry = RowOf(row);
    // Without a selected row the dialog stays open.
    if (entry == nullptr)
        return;
    // The chosen path is kept for GetSelectedPath after the dialog has ended.
    m_selectedPath = m_labelsFolder + entry->name + ".label";
    EndDialog(IDOK);
}

void CSelectLabelDialog::OnDelete()
{
    const CString path = DefinitionPathOf(SelectedRow());
    if (path.IsEmpty())
        return;
    const CString question = LoadStringOr(IDS_DELETE_LABEL_QUESTION, "Delete selected label, are you sure?");
    // Only a Yes answer goes on to delete.
    if (ShowMessageBox(m_hWnd, question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A file that could not be deleted leaves everything as it was.
    if (!::DeleteFileA(path))
        return;
    // After a deletion the library, the family box and the list are all rebuilt, which also puts
    // the family choice back to "All".
    ReloadLibrary();
    FillFamilyCombo();
    FillList();
}

void CSelectLabelDialog::OnShowInfo()
{
    const int row = SelectedRow();
    if (RowOf(row) == nullptr)
        return;
    const CString definitionPath = DefinitionPathOf(row);
    CLabelFileNew definition;
    CString failed;
    if (!ReadDefinition(definitionPath, definition)) {
        // The whole path, also when it was too long to be read at all.
        failed = m_labelsFolder + RowOf(row)->name + ".label";
    } else if (definition.GetInfoFile()[0] != 0) {
        const CString info = m_infoFolder + definition.GetInfoFile();
        // The info file is opened by the shell with its associated program; a failed open names
        // that file in the message.
        if (!AfxShellExecute(m_hWnd, "open", info, nullptr, nullptr, SW_SHOWNORMAL))
            failed = info;
    }
    // A definition that reads but names no info file ends here with no message.
    if (failed.IsEmpty())
        return;
    CString text;
    text.Format("Can not open %s", failed.GetString());
    ShowMessageBox(m_hWnd, text, nullptr, MB_OK | MB_ICONSTOP);
}

void CSelectLabelDialog::OnImport()
{
    const CString filter = CFileDialog::JoinFilters({LoadStringOr(IDS_LABEL_FILE_FILTER, "Label files (*.label)|*.label||"),
                                                     LoadStringOr(IDS_IMAGE_FILE_FILTER, "Image files |*.jpg;*.jpeg;*.bmp;*.png;*.wmf||"),
                                                     LoadStringOr(IDS_PDF_FILTER, "PDF files |*.pdf||")});
    CFileDialog dialog(TRUE, "*.label", nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING,
                       filter, this);
    // With multiple selection the folder and every chosen name share one buffer, so 32768 bytes
    // replace the dialog's own; the vector lives until the names are read below.
    std::vector<char> names(kImportBufferBytes, '\0');
    dialog.m_ofn.lpstrFile = names.data();
    dialog.m_ofn.nMaxFile = kImportBufferBytes;
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<CString> files;
    // Each selected file is taken as a full path.
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
        files.push_back(dialog.GetNextPathName(pos));
    ImportFiles(files);
}

int CSelectLabelDialog::ImportFiles(const std::vector<CString>& files)
{
    int definitions = 0;
    CString lastDefinition;
    for (const CString& file : files) {
        CString name, extension;
        SplitFileName(file, name, extension);
        // Only .label, .jpg and .pdf files have a target folder; any other extension is skipped,
        // as is a file the copy fails for.
        const CString* folder = extension.CompareNoCase(".label") == 0 ? &m_labelsFolder
                              : extension.CompareNoCase(".jpg") == 0 ? &m_imagesFolder
                              : extension.CompareNoCase(".pdf") == 0 ? &m_infoFolder : nullptr;
        if (folder == nullptr || !COstrelindSoftLabelDoc::CopyToLabelLibrary(*folder, file))
            continue;
        // Only definitions are counted, and the path of the last one copied is kept.
        if (folder == &m_labelsFolder) {
            ++definitions;
            lastDefinition = *folder + name + extension;
        }
    }
    // The library and both views are rebuilt once, after every copy.
    ReloadLibrary();
    FillFamilyCombo();
    FillList();
    // With zero or several definitions imported, nothing is selected.
    if (definitions != 1)
        return definitions;
    CLabelFileNew imported;
    if (!ReadDefinition(lastDefinition, imported))
        return definitions;
    CString title, extension;
    SplitFileName(lastDefinition, title, extension);
    // The imported definition is found by family and file title, both without regard to case, then
    // selected, scrolled into view and focused.
    for (int item = 0; item < m_list.GetItemCount(); ++item) {
        const Row* entry = RowOf(item);
        if (entry == nullptr || entry->family.CompareNoCase(imported.GetFamilyName()) != 0 ||
            entry->name.CompareNoCase(title) != 0)
            continue;
        m_list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(item, FALSE);
        m_list.SetFocus();
        break;
    }
    return definitions;
}

BOOL CSelectLabelDialog::PreTranslateMessage(MSG* msg)
{
    // F2 shows the labels folder in a message box and is consumed before the dialog sees the key.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2) {
        ShowMessageBox(m_hWnd, m_labelsFolder, "Label directory", MB_OK);
        return TRUE;
    }
    return CDialogEx::PreTranslateMessage(msg);
}

bool RunSelectLabelDialog(COstrelindSoftLabelDoc* /*doc*/, CString& path)
{
    auto* app = dynamic_cast<COstrelindSoftLabelApp*>(AfxGetApp());
    if (app == nullptr)
        return false;
    CLabelManager& manager = app->GetLabelManager();
    CSelectLabelDialog dialog(manager, AfxGetMainWnd());
    // The application's folders replace the manager's ones set in the constructor.
    dialog.SetFolders(app->GetLabelsFolder(), app->GetLabelImagesFolder(), app->GetLabelInfoFolder());
    // A cancelled dialog or an empty chosen path answers false and leaves path unchanged.
    if (dialog.DoModal() != IDOK || dialog.GetSelectedPath().IsEmpty())
        return false;
    path = dialog.GetSelectedPath();
    return true;
}
