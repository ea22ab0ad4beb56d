// The print dialog of the project document: filling the framework's dialog from the current
// template, the hook that shows and reads the program's extra fields through the option block,
// the printer a template remembers, print setup, the paper check and paper names, and the
// "Default barcode" texts of the profile.
#include "document/labeldoc.h"

#include "document/printids.h"
#include "document/printoptions.h"
#include "document/registrydefaults.h"
#include "framework/app.h"
#include "framework/guard.h"
#include "framework/msgbox.h"
#include "framework/print.h"
#include "framework/view.h"
#include "labelmodel/labelpaper.h"
#include "labelmodel/labelstock.h"
#include "labelmodel/template.h"

#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kOptionsProperty[] = "KorveltaPrintOptions";
const int kNameLimit = 80;

// A profile text into a 32-character buffer of the caller's.
const char* ReadIntoBuffer(char (&buffer)[32], const char* entry, const char* defaultValue)
{
    const CString text = RegistryDefaults::ReadText(RegistryDefaults::kDefaultBarcode, entry, defaultValue);
    // lstrcpynA copies at most 31 characters and always ends with a terminator, so a longer
    // profile text comes back cut rather than overrunning the caller's buffer.
    lstrcpynA(buffer, text, sizeof buffer);
    return buffer;
}

// Gives the main window as owner for message boxes, or a null owner when the application has no
// main window yet.
HWND MessageOwner()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

// Fetches the option block that InitDialog attached to the dialog window; it is null if
// WM_INITDIALOG had no block or the property was already removed.
PrintOptionBlock* BlockOfDialog(HWND dialog)
{
    return static_cast<PrintOptionBlock*>(::GetPropA(dialog, kOptionsProperty));
}

CString ControlText(HWND dialog, int id)
{
    // Text longer than 63 characters is cut by GetDlgItemTextA, which is enough for the lengths
    // and copies these boxes hold.
    char text[64] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return CString(text);
}

void SetLengthText(HWND dialog, int id, int micrometres)
{
    CString text;
    // Micrometres are shown as millimetres, e.g. 1500 becomes "1.5 mm" and -250 becomes "-0.25
    // mm"; the text is limited to 19 characters.
    text.Format("%g mm", micrometres / 1000.0);
    ::SetDlgItemTextA(dialog, id, text.Left(19));
}

int NumberOf(HWND dialog, int id, bool* ok)
{
    BOOL translated = FALSE;
    // Reads the box as a signed number; text that is not a number reports failure through ok and
    // gives 0 instead of the partial value.
    const int value = static_cast<int>(::GetDlgItemInt(dialog, id, &translated, TRUE));
    if (ok)
        *ok = translated != FALSE;
    return translated ? value : 0;
}

// The property is set even for a null block, so BlockOfDialog then returns null and ReadDialog
// does nothing.
void InitDialog(HWND dialog, PrintOptionBlock* block)
{
    ::SetPropA(dialog, kOptionsProperty, block);
    if (block == nullptr)
        return;
    ::CheckDlgButton(dialog, IDC_PRINT_REVERSE, block->reverseOrder ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_PRINT_SORT_VERTICAL, block->columnOrder ? BST_CHECKED : BST_UNCHECKED);
    SetLengthText(dialog, IDC_PRINT_TOP_COMPENSATION, block->topCompensation);
    SetLengthText(dialog, IDC_PRINT_LEFT_COMPENSATION, block->leftCompensation);
    char copies[16];
    // Copies go through FormatCopiesText so that a column letter (a negative count) shows as that
    // letter, not as a number.
    FormatCopiesText(block->copies, copies, sizeof copies);
    ::SetDlgItemTextA(dialog, IDC_PRINT_REPEAT, copies);
    ::SetDlgItemInt(dialog, IDC_PRINT_FIRST_LABEL, static_cast<UINT>(block->startPosition), FALSE);
    ::SetDlgItemInt(dialog, IDC_PRINT_SETS, static_cast<UINT>(block->passes), FALSE);
    ::CheckDlgButton(dialog, IDC_PRINT_PAGE_BREAK, block->stopAfterPass ? BST_CHECKED : BST_UNCHECKED);
    // The extra hidden control stays in the template but is never shown to the user.
    if (HWND hidden = ::GetDlgItem(dialog, IDC_PRINT_HIDDEN))
        ::ShowWindow(hidden, SW_HIDE);
}

void ReadDialog(HWND dialog, PrintOptionBlock* block)
{
    if (block == nullptr)
        return;
    // Check boxes are read back into the same block the dialog was filled from, so the caller sees
    // the choices through the lCustData pointer.
    block->reverseOrder = ::IsDlgButtonChecked(dialog, IDC_PRINT_REVERSE) == BST_CHECKED;
    block->columnOrder = ::IsDlgButtonChecked(dialog, IDC_PRINT_SORT_VERTICAL) == BST_CHECKED;
    // A compensation that does not parse keeps the value the dialog started with.
    ParseLengthText(block->topCompensation, ControlText(dialog, IDC_PRINT_TOP_COMPENSATION));
    ParseLengthText(block->leftCompensation, ControlText(dialog, IDC_PRINT_LEFT_COMPENSATION));
    // A letter becomes a negative column reference and unreadable text becomes 0; CopiesTextFits
    // has already refused numbers outside the short range before this runs.
    block->copies = ParseCopiesText(ControlText(dialog, IDC_PRINT_REPEAT));
    // Text that is not a number stores 0 here, not the earlier start position.
    block->startPosition = NumberOf(dialog, IDC_PRINT_FIRST_LABEL, nullptr);
    bool ok = false;
    const int passes = NumberOf(dialog, IDC_PRINT_SETS, &ok);
    // Passes are never below 1: empty, unreadable, zero or negative text all store 1.
    block->passes = ok && passes > 0 ? passes : 1;
    block->stopAfterPass = ::IsDlgButtonChecked(dialog, IDC_PRINT_PAGE_BREAK) == BST_CHECKED ? 1 : 0;
}

// The printer the Name box has just been set to (the system's dialog changes its own printer
// after the hook has seen the change).
CString SelectedPrinter(HWND dialog, HWND combo)
{
    // The hook passes the combo from lParam; without it the standard Name box cmb4 is looked up.
    if (combo == nullptr)
        combo = ::GetDlgItem(dialog, cmb4);
    if (combo == nullptr)
        return CString();
    // With no list selection the combo's own edit text is used, up to 255 characters.
    const LRESULT index = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) {
        char text[256] = {};
        ::GetWindowTextA(combo, text, sizeof text);
        return CString(text);
    }
    const LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // Lengths that are errors, empty or above 4096 characters give an empty name, which
    // ShowCompensationOf ignores.
    if (length == CB_ERR || length <= 0 || length > 4096)
        return CString();
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())) == CB_ERR)
        return CString();
    return CString(text.data());
}

// Each printer has its own calibration: a printer chosen in the dialog shows its own top and left
// compensation, and what is left in the boxes is stored for the printer that prints.
void ShowCompensationOf(HWND dialog, const CString& device)
{
    // An empty device name leaves the boxes as they are, so an unreadable selection keeps the
    // previous compensation.
    if (device.IsEmpty())
        return;
    int left = 0, top = 0;
    RegistryDefaults::ReadCompensation(device, left, top);
    SetLengthText(dialog, IDC_PRINT_TOP_COMPENSATION, top);
    SetLengthText(dialog, IDC_PRINT_LEFT_COMPENSATION, left);
}

// Both up-down controls step their buddy box by the notification's delta, and the result never
// goes below 1 (e.g. 1 with a step down stays 1).
void Spin(HWND dialog, const NMUPDOWN* change)
{
    // Any control id other than the first-label spin is taken as the sets spin; the hook only
    // calls this for those two ids.
    const int edit = change->hdr.idFrom == IDC_PRINT_FIRST_LABEL_SPIN ? IDC_PRINT_FIRST_LABEL : IDC_PRINT_SETS;
    int value = NumberOf(dialog, edit, nullptr) - change->iDelta;
    if (value < 1)
        value = 1;
    ::SetDlgItemInt(dialog, edit, static_cast<UINT>(value), FALSE);
}

// Locks a movable DEVMODE block for the life of the object.
class LockedDevMode {
public:
    // A null handle locks nothing, so get() returns null and the destructor does not unlock.
    explicit LockedDevMode(HGLOBAL block)
        : m_block(block), m_mode(block ? static_cast<DEVMODEA*>(::GlobalLock(block)) : nullptr) {}
    ~LockedDevMode() { if (m_mode) ::GlobalUnlock(m_block); }
    LockedDevMode(const LockedDevMode&) = delete;
    LockedDevMode& operator=(const LockedDevMode&) = delete;
    DEVMODEA* get() const { return m_mode; }
    // The size of the whole movable block, which can exceed dmSize plus dmDriverExtra;
    // PreparePrinting checks it before copying a stored mode in.
    SIZE_T BlockSize() const { return m_block ? ::GlobalSize(m_block) : 0; }

private:
    // The handle kept for GlobalUnlock and GlobalSize.
    HGLOBAL m_block;
    // Pointer into the locked block, valid only while this object lives.
    DEVMODEA* m_mode;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Option block, lengths and copies

PrintOptionBlock& GetPrintOptionBlock()
{
    // One block for the whole program: PreparePrinting clears and fills it for each print, the
    // dialog hook edits it, and OptionsOf falls back to it.
    static PrintOptionBlock block = {};
    return block;
}

bool ParseLengthText(int& micrometres, const char* text)
{
    if (text == nullptr)
        return false;
    char bounded[32];
    // The text is bounded to 31 characters before scanning, so the unit buffer of the same size
    // cannot overflow.
    lstrcpynA(bounded, text, sizeof bounded);
    double number = 0;
    char unit[32] = {};
    // The Windows runtime reads the number, so the decimal separator follows the user's locale.
    if (__ms_sscanf(bounded, "%lg %31s", &number, unit) != 2)
        return false;
    double factor;
    // Units are matched without case, e.g. "2.5 mm" gives 2500, "1 CM" gives 10000 and "0.5 in"
    // gives 12700; a missing or unknown unit leaves micrometres unchanged.
    if (_stricmp(unit, "mm") == 0)
        factor = 1000;
    else if (_stricmp(unit, "cm") == 0)
        factor = 10000;
    else if (_stricmp(unit, "in") == 0)
        factor = 25400;
    else
        return false;
    const double value = number * factor;
    // Written as a negated range test so that a NaN result also fails, as well as values outside
    // int.
    if (!(value > -2147483648.0 && value < 2147483647.0))
        return false;
    // The cast truncates toward zero, so fractions of a micrometre are dropped.
    micrometres = static_cast<int>(value);
    return true;
}

void FormatCopiesText(int copies, char* out, int size)
{
    if (out == nullptr || size <= 0)
        return;
    CString text;
    // Positive counts print as numbers; -1 to -26 become letters by 64 - copies, so -1 gives 'A'
    // and -26 gives 'Z'; 0 and any other negative give empty text.
    if (copies > 0)
        text.Format("%d", copies);
    else if (copies >= -26 && copies <= -1)
        text = CString(static_cast<char>(64 - copies), 1);
    lstrcpynA(out, text, size);
}

int ParseCopiesText(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0;
    const int first = std::toupper(static_cast<unsigned char>(text[0]));
    // A single letter in either case is the inverse of FormatCopiesText, e.g. "b" gives -2; any
    // longer text is read as a number.
    if (first >= 'A' && first <= 'Z' && text[1] == '\0')
        return -(first - 'A' + 1);
    int value = 0;
    // Text that starts with no number gives 0, which FormatCopiesText shows as an empty box.
    return __ms_sscanf(text, "%d", &value) == 1 ? value : 0;
}

const char kCopiesOutOfRange[] =
    "The number of copies must be from 1 to 32767, or a column letter from A to Z whose cells hold the number.";

bool CopiesTextFits(const char* text)
{
    if (text == nullptr)
        return true;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // A single letter is always accepted as a column reference.
    if (std::isalpha(*p) && p[1] == '\0')
        return true;
    // The number as the copies are read ("%d": blanks, a sign, digits), without overflowing.
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Stopping past 100000 keeps the long long far from overflow for any length of digits,
        // e.g. "99999999999" is refused at its sixth digit.
        value = value * 10 + (*p - '0');
        if (value > 100000)
            return false;
    }
    // Empty text or text with no digits counts as 0 and passes; "40000" fails and "-5" passes.
    return negative ? -value >= -32768 : value <= 32767;
}

UINT_PTR CALLBACK PrintDialogHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GuardedCall([&]() -> UINT_PTR {
        switch (message) {
        // The dialog passes its PRINTDLGA in lParam, and lCustData carries the option block
        // PreparePrinting placed there.
        case WM_INITDIALOG: {
            const auto* pd = reinterpret_cast<const PRINTDLGA*>(lParam);
            InitDialog(dialog, pd ? reinterpret_cast<PrintOptionBlock*>(pd->lCustData) : nullptr);
            return 1;
        }
        case WM_COMMAND:
            // A nonzero return on IDOK keeps the standard dialog from acting on the button, so the
            // print is not started and the user can correct the copies.
            if (LOWORD(wParam) == IDOK) {
                // Copies the template cannot store are refused here, where they were typed: the
                // dialog stays open on the field.
                if (!CopiesTextFits(ControlText(dialog, IDC_PRINT_REPEAT))) {
                    ShowMessageBox(dialog, kCopiesOutOfRange, nullptr, MB_OK | MB_ICONEXCLAMATION);
                    if (HWND field = ::GetDlgItem(dialog, IDC_PRINT_REPEAT)) {
                        ::SetFocus(field);
                        ::SendMessageA(field, EM_SETSEL, 0, -1);
                    }
                    return 1;
                }
                // The block is read only once the copies are accepted, so a refused OK leaves the
                // block unchanged.
                ReadDialog(dialog, BlockOfDialog(dialog));
            } else if (LOWORD(wParam) == cmb4 && HIWORD(wParam) == CBN_SELCHANGE) {
                // On a new printer in the Name box the compensation boxes switch to that printer's
                // stored values.
                ShowCompensationOf(dialog, SelectedPrinter(dialog, reinterpret_cast<HWND>(lParam)));
            }
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // Only the two spin controls of the added fields are handled; other notifications go
            // to the standard dialog unchanged.
            if (header && header->code == UDN_DELTAPOS &&
                (header->idFrom == IDC_PRINT_FIRST_LABEL_SPIN || header->idFrom == IDC_PRINT_SETS_SPIN))
                Spin(dialog, reinterpret_cast<const NMUPDOWN*>(lParam));
            return 0;
        }
        // The property is removed before the window goes away so no stale block pointer stays
        // attached to a handle that may be reused.
        case WM_DESTROY:
            ::RemovePropA(dialog, kOptionsProperty);
            return 0;
        default:
            return 0;
        }
    }, 0);
}

// ---------------------------------------------------------------------------------------------
// Profile texts

const char* COstrelindSoftLabelDoc::GetDefaultBarcodeType()
{
    // Each getter has its own static buffer, so the returned pointer stays valid until the same
    // getter is called again, which overwrites it.
    static char buffer[32];
    return ReadIntoBuffer(buffer, "Type", "");
}

const char* COstrelindSoftLabelDoc::GetDefaultQRVersion()
{
    static char buffer[32];
    return ReadIntoBuffer(buffer, "QR Version", "");
}

const char* COstrelindSoftLabelDoc::GetDefaultQREccLevel()
{
    static char buffer[32];
    // Only the ECC level has a non-empty fallback, "M", when the profile holds no entry.
    return ReadIntoBuffer(buffer, "QR ECC level", "M");
}

const char* COstrelindSoftLabelDoc::GetDefaultQREncoding()
{
    static char buffer[32];
    return ReadIntoBuffer(buffer, "QR Encoding", "");
}

const char* COstrelindSoftLabelDoc::GetDefaultQRMargin()
{
    static char buffer[32];
    return ReadIntoBuffer(buffer, "QR Margin", "");
}

// ---------------------------------------------------------------------------------------------
// The dialog

PrintOptionBlock& COstrelindSoftLabelDoc::OptionsOf(CPrintInfo* info)
{
    // The block travels in the print dialog's lCustData; without an info or a pointer there the
    // shared block is used.
    if (info != nullptr && info->m_pPD->m_pd.lCustData != 0)
        return *reinterpret_cast<PrintOptionBlock*>(info->m_pPD->m_pd.lCustData);
    return GetPrintOptionBlock();
}

int COstrelindSoftLabelDoc::LabelsPerPage() const
{
    const CLabel* stock = GetCurrentTemplate()->GetLabelStock();
    // A missing stock or any non-positive dimension gives 0, which PreparePrinting treats as
    // having no label positions.
    if (stock == nullptr || stock->GetRows() <= 0 || stock->GetVerticalBlocks() <= 0 || stock->GetColumns() <= 0)
        return 0;
    // Multiplied in 64 bits and capped at the int maximum, e.g. 1000 rows, 1000 blocks and 3000
    // columns give 2147483647 rather than an overflow.
    const long long count = static_cast<long long>(stock->GetRows()) * stock->GetVerticalBlocks() * stock->GetColumns();
    return count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(count);
}

bool COstrelindSoftLabelDoc::PreparePrinting(CPrintInfo* info, CView* view)
{
    // Both job flags are cleared at the start of every print attempt, including attempts that stop
    // at the checks below.
    m_print.labelsPrinted = false;
    m_print.jobFailed = false;
    CTemplate* tmpl = GetCurrentTemplate();
    CLabel* stock = tmpl->GetLabelStock();
    // A sheet without label positions would give nothing but empty pages.
    if (stock != nullptr && LabelsPerPage() <= 0) {
        ShowMessageBox(nullptr, LoadStringOr(IDS_NO_LABEL_POSITIONS,
                                         "The label definition has no label positions: set its rows, columns and blocks."),
                       nullptr, MB_OK | MB_ICONERROR);
        return false;
    }
    // Rows of a table that none are left of (a filter hiding every row) would print nothing.
    if (stock != nullptr && UsesTableData() && PrintRowCount() <= 0) {
        const bool filtered = CurrentSlot().IsFilterOn();
        ShowMessageBox(MessageOwner(), filtered ? "The filter hides every row of the table, so there is no label to print.\n"
                                                  "Change or switch off the filter to print."
                                                : "The table has no row with data, so there is no label to print.",
                       nullptr, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    PRINTDLGA& pd = info->m_pPD->m_pd;
    CWinApp* app = AfxGetApp();
    // Without a chosen printer the application's default printer fills the device names and mode.
    if (pd.hDevNames == nullptr && app != nullptr)
        app->GetPrinterDeviceDefaults(&pd);
    const CString device = info->m_pPD->GetDeviceName();

    // Printer settings stored with a library label definition, for the printer they were made on.
    auto* library = dynamic_cast<CLabelFileNew*>(stock);
    CString storedDevice, storedDriver, storedPort;
    // The stored mode is used only when the current printer has the same device name as the one
    // the label definition was saved with.
    if (library != nullptr && library->HasDevMode() && pd.hDevMode != nullptr &&
        library->GetPrinterStrings(storedDevice, storedDriver, storedPort) && storedDevice == device) {
        LockedDevMode mode(pd.hDevMode);
        const DEVMODEA* stored = library->GetDevMode();
        const UINT storedBytes = library->GetDevModeBytes();
        DEVMODEA* current = mode.get();
        // The stored bytes are copied over the current mode only when version, sizes and driver
        // extra agree and the locked block is big enough; otherwise the user is warned and the
        // current settings stay.
        if (current != nullptr && current->dmSpecVersion == stored->dmSpecVersion &&
            current->dmSize == stored->dmSize && current->dmDriverExtra == stored->dmDriverExtra &&
            static_cast<UINT>(current->dmSize) + current->dmDriverExtra == storedBytes &&
            mode.BlockSize() >= storedBytes) {
            std::memcpy(current, stored, storedBytes);
        } else {
            ShowMessageBox(nullptr,
                           "Etiketten inneh\xE5ller skrivarinst\xE4llningar som inte \xE4r kompatibla med denna "
                           "version av Windows och/eller skrivardrivrutin.",
                           "Versionskonflikt", MB_OK | MB_ICONWARNING);
        }
    }

    // Paper code 0 is treated as no paper chosen; the warning only appears when the printer's
    // driver list lacks the paper, and printing still goes ahead.
    if (stock != nullptr && stock->HasPaperFormat() && stock->GetPaperCode() != 0 && pd.hDevMode != nullptr &&
        !PrinterSupportsPaper(info, stock->GetPaperCode())) {
        const CString paper = GetPaperName(stock->GetPaperCode());
        CString text;
        text.Format(LoadStringOr(IDS_PAPER_NOT_SUPPORTED,
                             "The selected printer '%s' does not support the papersize '%s'.\n"
                             "Choose paper size manually in the print setup dialog.\n\n"
                             "Tip: Also change in the tab 'Label' in the column 'Paper' and click 'Save' to change "
                             "the label layout permanently.\nAdjusting of the left and top margins may need to be "
                             "made to fit '%s'."),
                    device.GetString(), paper.GetString(), device.GetString());
        CWnd* main = AfxGetMainWnd();
        ShowMessageBox(main ? main->GetSafeHwnd() : nullptr, text, nullptr, MB_OK);
    }

    // Orientation from the label stock overrides what the printer mode held, and DM_ORIENTATION
    // marks the field as set.
    if (stock != nullptr && stock->HasPaperSettings() && pd.hDevMode != nullptr) {
        LockedDevMode mode(pd.hDevMode);
        if (DEVMODEA* current = mode.get()) {
            current->dmOrientation = static_cast<short>(stock->GetOrientation());
            current->dmFields |= DM_ORIENTATION;
        }
    }

    // The selection is a choice only where rows can be selected.
    auto* tableView = dynamic_cast<CLabelDocTableView*>(view);
    // Selection is offered only when the table view has selected rows; otherwise the option is
    // disabled and any preselected selection flag is cleared.
    if (tableView != nullptr && tableView->GetSelectedRowCount() > 0)
        pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
    else
        pd.Flags = (pd.Flags | PD_NOSELECTION) & ~static_cast<DWORD>(PD_SELECTION);
    // The page range counts table rows when printing from a table and label positions otherwise.
    int maxPage = UsesTableData() ? PrintRowCount() : LabelsPerPage();
    if (maxPage < 1)
        maxPage = 1;                   // the dialog refuses a range that ends before it starts
    // nToPage is a WORD, so the range is capped at 0xFFFE.
    if (maxPage > 0xFFFE)
        maxPage = 0xFFFE;
    info->SetMinPage(1);
    info->SetMaxPage(static_cast<UINT>(maxPage));
    pd.nFromPage = 1;
    pd.nToPage = static_cast<WORD>(maxPage);

    // The up-down class must be registered before the custom template with its spin controls is
    // created.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&controls);
    pd.Flags |= PD_ENABLEPRINTTEMPLATE | PD_ENABLEPRINTHOOK;
    pd.hInstance = AfxGetInstanceHandle();
    pd.lpPrintTemplateName = MAKEINTRESOURCEA(IDD_PRINT_DIALOG);
    pd.lpfnPrintHook = PrintDialogHookProc;

    // The shared block is cleared and refilled each time, so nothing from an earlier dialog leaks
    // in unless refused choices are restored below.
    PrintOptionBlock& block = GetPrintOptionBlock();
    std::memset(&block, 0, sizeof block);
    block.size = sizeof block;
    block.reverseOrder = m_print.reverseOrder ? 1 : 0;
    block.columnOrder = tmpl->IsColumnMajor() ? 1 : 0;
    int left = 0, top = 0;
    // Compensation comes from the profile entry of the printer the dialog opens on, the same store
    // ShowCompensationOf reads on a printer change.
    RegistryDefaults::ReadCompensation(device, left, top);
    block.topCompensation = top;
    block.leftCompensation = left;
    block.copies = tmpl->GetCopies();
    block.startPosition = 1;
    block.passes = tmpl->GetPasses();
    block.stopAfterPass = tmpl->GetStopAfterPass() ? 1 : 0;
    // A job refused after the last dialog changed nothing: that dialog's choices are offered
    // again as they were made, so that only the refused one needs mending.
    if (m_refusedChoices.held) {
        // The whole earlier block replaces the freshly filled values; size is reset in case the
        // stored copy differs.
        block = m_refusedChoices.options;
        block.size = sizeof block;
        // A range the dialog would not open with (the refused range itself) gives way to all.
        const RefusedChoices& refused = m_refusedChoices;
        // The refused page range is restored only if it is a valid range within 1 to maxPage, e.g.
        // 3 to 5 with maxPage 10; otherwise the default full range stays.
        if (refused.range && refused.fromPage >= 1 && refused.fromPage <= refused.toPage && refused.toPage <= maxPage) {
            pd.Flags = (pd.Flags | PD_PAGENUMS) & ~static_cast<DWORD>(PD_SELECTION);
            pd.nFromPage = static_cast<WORD>(refused.fromPage);
            pd.nToPage = static_cast<WORD>(refused.toPage);
        }
        // The held choices are used once and then cleared.
        m_refusedChoices = RefusedChoices();
    }
    // The dialog's hook receives this pointer in WM_INITDIALOG; it stays valid because the block
    // is static.
    pd.lCustData = reinterpret_cast<LPARAM>(&block);
    return true;
}

void COstrelindSoftLabelDoc::GetStoredPrinter(CString& device, CString& driver, CString& port) const
{
    const CTemplate* tmpl = GetCurrentTemplate();
    device = tmpl->GetDeviceName();
    driver = tmpl->GetDriverName();
    port = tmpl->GetPortName();
}

void COstrelindSoftLabelDoc::SetStoredPrinter(const char* device, const char* driver, const char* port)
{
    // Each name is cut to 80 characters, the same limit OnFilePrintSetup uses before comparing.
    GetCurrentTemplate()->SetPrinter(CString(device).Left(kNameLimit), CString(driver).Left(kNameLimit),
                                     CString(port).Left(kNameLimit));
    SetModifiedFlag(TRUE);
}

void COstrelindSoftLabelDoc::OnFilePrintSetup()
{
    // TRUE opens the print setup form of the common dialog rather than the print form.
    CPrintDialog dlg(TRUE);
    CWinApp* app = AfxGetApp();
    // The application's DoPrintDialog is used when there is an application object; otherwise the
    // dialog runs directly.
    const INT_PTR result = app ? app->DoPrintDialog(&dlg) : dlg.DoModal();
    if (result != IDOK)
        return;
    const CString device = dlg.GetDeviceName().Left(kNameLimit);
    const CString driver = dlg.GetDriverName().Left(kNameLimit);
    const CString port = dlg.GetPortName().Left(kNameLimit);
    const CTemplate* tmpl = GetCurrentTemplate();
    // The document is marked modified only when at least one of the three cut names differs from
    // the template's.
    if (device != tmpl->GetDeviceName() || driver != tmpl->GetDriverName() || port != tmpl->GetPortName())
        SetStoredPrinter(device, driver, port);
}

// ---------------------------------------------------------------------------------------------
// Paper

bool COstrelindSoftLabelDoc::PrinterSupportsPaper(CPrintInfo* info, int paperCode)
{
    const PRINTDLGA& pd = info->m_pPD->m_pd;
    const CString device = info->m_pPD->GetDeviceName();
    const CString port = info->m_pPD->GetPortName();
    // The mode stays locked for the whole check, because the driver reads it and a supported paper
    // is written into it.
    LockedDevMode mode(pd.hDevMode);
    DEVMODEA* devMode = mode.get();
    if (devMode == nullptr || device.IsEmpty())
        return false;
    // The driver says how many papers it has before the list is fetched into room for all.
    const int count = ::DeviceCapabilitiesA(device, port, DC_PAPERS, nullptr, devMode);
    if (count <= 0)
        return false;
    std::vector<WORD> papers(static_cast<size_t>(count) + 1, 0);
    const int fetched = ::DeviceCapabilitiesA(device, port, DC_PAPERS, reinterpret_cast<char*>(papers.data()), devMode);
    if (fetched <= 0)
        return false;
    const int names = ::DeviceCapabilitiesA(device, port, DC_PAPERNAMES, nullptr, devMode);
    // Only entries that both calls and the paper-name count agree on are searched.
    int usable = fetched < count ? fetched : count;
    if (names > 0 && names < usable)
        usable = names;

    auto find = [&](int code) {
        for (int k = 0; k < usable; ++k)
            if (papers[static_cast<size_t>(k)] == code)
                return true;
        return false;
    };
    int code = paperCode;
    if (!find(code)) {
        // Code 256 (DMPAPER_USER) may also be matched by driver code 257; any other missing code
        // means not supported.
        if (code != 256 || !find(257))
            return false;
        code = 257;
    }
    const CLabel* stock = GetCurrentTemplate()->GetLabelStock();
    devMode->dmPaperSize = static_cast<short>(code);
    devMode->dmFields |= DM_PAPERSIZE;
    // For code 0 or codes of 256 and above the paper dimensions are set from the stock in tenths,
    // falling back to 2970 by 2100 without a stock.
    if (code == 0 || code >= 256) {
        devMode->dmPaperLength = static_cast<short>(stock ? stock->GetPaperHeightTenths() : 2970);
        devMode->dmPaperWidth = static_cast<short>(stock ? stock->GetPaperWidthTenths() : 2100);
        if (code != 0x7FFF)
            devMode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    }
    return true;
}

CString COstrelindSoftLabelDoc::GetPaperName(int paperCode)
{
    // 1 to 59 are named from the paper table; any other code, such as 300, is shown as its number.
    if (paperCode == 256)
        return CString("User defined");
    if (paperCode >= 1 && paperCode <= 59)
        return CString(GetPaperTableName(paperCode));
    CString text;
    text.Format("%d", paperCode);
    return text.Left(79);
}
