// The print dialog: lengths and copies as the dialog shows and reads them, the hook on the real
// dialog template, what PreparePrinting puts into the dialog, paper names and the paper check
// against a real printer driver, and the choices of a refused job in the next dialog.
#include "printdialogtest.h"

#include "document/printids.h"
#include "document/registrydefaults.h"
#include "framework/app.h"
#include "labelmodel/labelpaper.h"
#include "testsupport/dibcanvas.h"
#include "testsupport/msgboxrecorder.h"

#include "testsupport/localeguard.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <dlgs.h>
#include <clocale>
#include <functional>

using namespace printtest;
using namespace doctest;

TEST(PrintDialogText, LengthsNeedANumberAndAKnownUnit)
{
    // Starts at -7 so each successful parse visibly overwrites it. The number is read as a length
    // and the unit scales it to micrometres, as in 12.5 mm to 12500 and 1 in to 25400.
    int um = -7;
    EXPECT_TRUE(ParseLengthText(um, "12.5 mm"));
    EXPECT_EQ(um, 12500);
    EXPECT_TRUE(ParseLengthText(um, "1 in"));
    EXPECT_EQ(um, 25400);
    // Units are matched without regard to case, so "CM" counts as centimetres: 2 x 10000 = 20000.
    EXPECT_TRUE(ParseLengthText(um, "2 CM"));
    EXPECT_EQ(um, 20000);
    // A sign is kept, and no space is needed between the number and the unit.
    EXPECT_TRUE(ParseLengthText(um, "-1.5mm"));
    EXPECT_EQ(um, -1500);
    EXPECT_TRUE(ParseLengthText(um, "0.0009 mm"));       // truncated to whole micrometres
    EXPECT_EQ(um, 0);
    // Reset to 42 so the last check can show that none of the six refused texts touches the
    // output.
    um = 42;
    // A bare number, an unknown unit, a unit alone, empty text and a null pointer are all refused.
    EXPECT_FALSE(ParseLengthText(um, "12"));
    EXPECT_FALSE(ParseLengthText(um, "3 ft"));
    EXPECT_FALSE(ParseLengthText(um, "mm"));
    EXPECT_FALSE(ParseLengthText(um, ""));
    EXPECT_FALSE(ParseLengthText(um, nullptr));
    // 1e300 mm would be far outside the int range of micrometres, and the text is refused rather
    // than stored.
    EXPECT_FALSE(ParseLengthText(um, "1e300 mm"));
    EXPECT_EQ(um, 42);
}

TEST(PrintDialogTextLocale, LengthsReadTheDecimalSeparatorOfTheUserLocale)
{
    NumericLocaleGuard user("");
    ASSERT_TRUE(user.ok());
    // Which branch runs depends on the separator of the locale the test finds, so both results are
    // pinned. With a comma, "0,5 cm" is 0.5 x 10000 = 5000.
    ASSERT_TRUE(DecimalSeparatorMatchesTheRun());
    const bool comma = *localeconv()->decimal_point == ',';
    int um = 0;
    if (comma) {
        EXPECT_TRUE(ParseLengthText(um, "0,5 cm"));
        EXPECT_EQ(um, 5000);
        EXPECT_TRUE(ParseLengthText(um, "12,5 mm"));
        EXPECT_EQ(um, 12500);
    } else {
        EXPECT_FALSE(ParseLengthText(um, "0,5 cm"));   // "0" followed by the unit ",5"
        EXPECT_TRUE(ParseLengthText(um, "12.5 mm"));
        EXPECT_EQ(um, 12500);
    }
}

TEST(PrintDialogTextLocale, SwedishCommaGivesHalfACentimetre)
{
    NumericLocaleGuard swedish("Swedish_Sweden.1252");
    // A missing Swedish locale fails the test instead of skipping it.
    ASSERT_TRUE(swedish.ok()) << "the C runtime has no Swedish locale";
    ASSERT_STREQ(",", localeconv()->decimal_point);
    int um = 0;
    EXPECT_TRUE(ParseLengthText(um, "0,5 cm"));
    EXPECT_EQ(um, 5000);
}

TEST(PrintDialogText, CopiesShowAsNumbersOrColumnLetters)
{
    char text[16];
    // Negative counts show as column letters, from -1 as A up to -26 as Z, so -3 gives C.
    FormatCopiesText(-3, text, sizeof text);
    EXPECT_STREQ(text, "C");
    FormatCopiesText(-1, text, sizeof text);
    EXPECT_STREQ(text, "A");
    FormatCopiesText(-26, text, sizeof text);
    EXPECT_STREQ(text, "Z");
    FormatCopiesText(7, text, sizeof text);
    EXPECT_STREQ(text, "7");
    // Zero, and anything past Z such as -27, show as empty text.
    FormatCopiesText(0, text, sizeof text);
    EXPECT_STREQ(text, "");
    FormatCopiesText(-27, text, sizeof text);
    EXPECT_STREQ(text, "");
    // Reading back, one letter of either case maps to its negative column and digits map to their
    // number. Two letters, empty text and other signs all give 0.
    EXPECT_EQ(ParseCopiesText("c"), -3);
    EXPECT_EQ(ParseCopiesText("Z"), -26);
    EXPECT_EQ(ParseCopiesText("AA"), 0);
    EXPECT_EQ(ParseCopiesText("12"), 12);
    EXPECT_EQ(ParseCopiesText(""), 0);
    EXPECT_EQ(ParseCopiesText("?"), 0);
}

TEST(PrintDialogHook, ShowsAndReadsTheOptionBlock)
{
    // The block shows copies -3 as "C", first label 4 and sets 2. Its compensations of 1500 and
    // 12500 micrometres show as millimetre text.
    PrintOptionBlock block = Options(-3, 4, 2, true, true, false, 1500, 12500);
    // The hook fills the controls from the block when the dialog is created. Ok writes the
    // controls back into the same block.
    HookedDialog dialog(&block);
    ASSERT_NE(dialog.wnd, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog.wnd, IDC_PRINT_REVERSE), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog.wnd, IDC_PRINT_SORT_VERTICAL), BST_UNCHECKED);
    EXPECT_EQ(dialog.Text(IDC_PRINT_TOP_COMPENSATION), "12.5 mm");
    EXPECT_EQ(dialog.Text(IDC_PRINT_LEFT_COMPENSATION), "1.5 mm");
    EXPECT_EQ(dialog.Text(IDC_PRINT_REPEAT), "C");
    EXPECT_EQ(dialog.Text(IDC_PRINT_FIRST_LABEL), "4");
    EXPECT_EQ(dialog.Text(IDC_PRINT_SETS), "2");
    EXPECT_EQ(IsDlgButtonChecked(dialog.wnd, IDC_PRINT_PAGE_BREAK), BST_CHECKED);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog.wnd, IDC_PRINT_HIDDEN)));
    // The standard controls the system's dialog code looks for are there.
    for (int id : {rad1, rad2, rad3, edt1, edt2, edt3, cmb4, psh2, chx1, chx2, IDOK, IDCANCEL})
        EXPECT_NE(GetDlgItem(dialog.wnd, id), nullptr) << id;
    // rad3, the page range button, is relabelled to count labels.
    EXPECT_EQ(dialog.Text(rad3), "&Labels");

    // The up arrow counts up; never below 1.
    dialog.Spin(IDC_PRINT_FIRST_LABEL_SPIN, -1);
    // A delta of -1 is the up arrow, so 4 becomes 5.
    EXPECT_EQ(dialog.Text(IDC_PRINT_FIRST_LABEL), "5");
    // A delta of 5 counts down from 2 to -3, which is raised to the floor of 1.
    dialog.Spin(IDC_PRINT_SETS_SPIN, 5);
    EXPECT_EQ(dialog.Text(IDC_PRINT_SETS), "1");

    CheckDlgButton(dialog.wnd, IDC_PRINT_SORT_VERTICAL, BST_CHECKED);
    CheckDlgButton(dialog.wnd, IDC_PRINT_REVERSE, BST_UNCHECKED);
    CheckDlgButton(dialog.wnd, IDC_PRINT_PAGE_BREAK, BST_UNCHECKED);
    dialog.Set(IDC_PRINT_TOP_COMPENSATION, "1 in");
    dialog.Set(IDC_PRINT_LEFT_COMPENSATION, "3");          // no unit: the value stays
    dialog.Set(IDC_PRINT_REPEAT, "z");
    dialog.Set(IDC_PRINT_SETS, "0");
    // Before answering, the hook has copied every control into the block. Its zero answer leaves
    // the OK button to the system's dialog code.
    EXPECT_EQ(dialog.Ok(), 0u);
    EXPECT_EQ(block.reverseOrder, 0);
    EXPECT_EQ(block.columnOrder, 1);
    EXPECT_EQ(block.topCompensation, 25400);
    // The unitless "3" was refused, so the earlier 1500 survives.
    EXPECT_EQ(block.leftCompensation, 1500);
    // "z" reads as column Z and is stored as -26.
    EXPECT_EQ(block.copies, -26);
    EXPECT_EQ(block.startPosition, 5);
    // Sets of "0" is stored as 1. With Page break unticked, stopAfterPass reads 0.
    EXPECT_EQ(block.passes, 1);
    EXPECT_EQ(block.stopAfterPass, 0);

    // Empty sets also give one pass, and "AA" gives 0 copies, as ParseCopiesText does.
    dialog.Set(IDC_PRINT_SETS, "");
    dialog.Set(IDC_PRINT_REPEAT, "AA");
    EXPECT_EQ(dialog.Ok(), 0u);
    EXPECT_EQ(block.passes, 1);
    EXPECT_EQ(block.copies, 0);
    // Other messages are left to the dialog.
    EXPECT_EQ(PrintDialogHookProc(dialog.wnd, WM_COMMAND, IDCANCEL, 0), 0u);
    EXPECT_EQ(PrintDialogHookProc(dialog.wnd, WM_PAINT, 0, 0), 0u);
}

TEST(PrintDialogPrepare, FillsTheDialogFromTheTemplateAndTheProfile)
{
    ProfileApp profile;
    MessageBoxRecorder boxes;
    // Seven table rows give the page range 1 to 7 checked below.
    auto doc = SheetDoc(2, 5, 7, true);
    CTemplate* tmpl = doc->GetCurrentTemplate();
    // These template settings, and the reverse order set on the document, must come back in the
    // option block the dialog is given.
    tmpl->SetCopies(-2);
    tmpl->SetPasses(3);
    tmpl->SetStopAfterPass(false);
    tmpl->SetColumnMajor(true);
    doc->OnPrintReverseOrder();

    CPrintInfo info;
    info.m_pPD->m_pd.hDevNames = CPrintDialog::MakeDevNames("winspool", "Some Printer", "LPT1:");
    // The compensation stored for this printer name is what PreparePrinting loads into the block:
    // left 700 and top -300.
    ASSERT_TRUE(RegistryDefaults::WriteCompensation("Some Printer", 700, -300));
    EngineView view(doc.get());
    ASSERT_TRUE(doc->PreparePrinting(&info, &view));
    const PRINTDLGA& pd = info.m_pPD->m_pd;
    // The system dialog needs both flags to use the program's template and to call the hook.
    EXPECT_NE(pd.Flags & PD_ENABLEPRINTTEMPLATE, 0u);
    EXPECT_NE(pd.Flags & PD_ENABLEPRINTHOOK, 0u);
    EXPECT_EQ(pd.lpPrintTemplateName, MAKEINTRESOURCEA(IDD_PRINT_DIALOG));
    EXPECT_EQ(pd.lpfnPrintHook, &PrintDialogHookProc);
    EXPECT_EQ(info.GetMinPage(), 1u);
    EXPECT_EQ(info.GetMaxPage(), 7u);
    // lCustData carries the one global option block, the same object GetPrintOptionBlock returns,
    // so the hook edits it in place.
    const auto* block = reinterpret_cast<const PrintOptionBlock*>(pd.lCustData);
    ASSERT_EQ(block, &GetPrintOptionBlock());
    EXPECT_EQ(block->size, 36);
    EXPECT_EQ(block->reverseOrder, 1);
    EXPECT_EQ(block->columnOrder, 1);
    EXPECT_EQ(block->leftCompensation, 700);
    EXPECT_EQ(block->topCompensation, -300);
    EXPECT_EQ(block->copies, -2);
    EXPECT_EQ(block->passes, 3);
    EXPECT_EQ(block->stopAfterPass, 0);
    // The first label starts at 1 whatever the template holds.
    EXPECT_EQ(block->startPosition, 1);

    // Without table data the page range is the sheet's positions.
    auto positions = SheetDoc(3, 4, 0, false);
    CPrintInfo sheet;
    sheet.m_pPD->m_pd.hDevNames = CPrintDialog::MakeDevNames("winspool", "Another Printer", "LPT1:");
    ASSERT_TRUE(positions->PreparePrinting(&sheet, &view));
    // There are no table rows, so the range is all 3 x 4 = 12 sheet positions.
    EXPECT_EQ(sheet.GetMaxPage(), 12u);
    // Nothing is stored for this printer, so the block's left compensation is 0. The 700 from the
    // previous job does not carry over.
    EXPECT_EQ(GetPrintOptionBlock().leftCompensation, 0);

    // A null entry name deletes the whole profile section, removing the compensation this test
    // wrote.
    profile.app.WriteProfileString("Printer = Some Printer", nullptr, nullptr);
    GlobalFree(info.m_pPD->m_pd.hDevNames);
    GlobalFree(sheet.m_pPD->m_pd.hDevNames);
    // Neither preparation raised a message box.
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(PrintDialogPrepare, BeginPrintingKeepsTheCompensationPerPrinter)
{
    ProfileApp profile;
    auto doc = SheetDoc(2, 5, 3, true);
    EngineView view(doc.get());
    DibCanvas canvas(50, 50);
    for (const char* device : {"Printer One", "Printer Two"}) {
        CPrintInfo info;
        info.m_pPD->m_pd.hDevNames = CPrintDialog::MakeDevNames("winspool", device, "LPT1:");
        // Index 8 is the first letter after "Printer ", so Printer One gets a left compensation of
        // 1000 and Printer Two gets 2000, both with a top of 3000.
        PrintOptionBlock block = Options(1, 1, 1, true, false, false, device[8] == 'O' ? 1000 : 2000, 3000);
        info.m_pPD->m_pd.lCustData = reinterpret_cast<LPARAM>(&block);
        // BeginPrinting stores the block's compensation under the device name of each job.
        doc->BeginPrinting(&canvas.dc(), &info, &view);
        GlobalFree(info.m_pPD->m_pd.hDevNames);
    }
    int left = 0, top = 0;
    // Each printer keeps its own values, so the second job does not overwrite the first.
    EXPECT_TRUE(RegistryDefaults::ReadCompensation("Printer One", left, top));
    EXPECT_EQ(left, 1000);
    EXPECT_EQ(top, 3000);
    EXPECT_TRUE(RegistryDefaults::ReadCompensation("Printer Two", left, top));
    EXPECT_EQ(left, 2000);
    // A name with nothing stored fails and also sets left back to 0.
    EXPECT_FALSE(RegistryDefaults::ReadCompensation("", left, top));
    EXPECT_EQ(left, 0);
    profile.app.WriteProfileString("Printer = Printer One", nullptr, nullptr);
    profile.app.WriteProfileString("Printer = Printer Two", nullptr, nullptr);
}

TEST(PrintDialogPaper, NamesOfPaperCodes)
{
    // Code 256 has a fixed text and codes in the paper table take its name. Any other code,
    // negative ones too, is shown as its number.
    EXPECT_EQ(COstrelindSoftLabelDoc::GetPaperName(256), "User defined");
    EXPECT_EQ(COstrelindSoftLabelDoc::GetPaperName(9), CString(GetPaperTableName(9)));
    EXPECT_FALSE(COstrelindSoftLabelDoc::GetPaperName(9).IsEmpty());
    EXPECT_EQ(COstrelindSoftLabelDoc::GetPaperName(300), "300");
    EXPECT_EQ(COstrelindSoftLabelDoc::GetPaperName(-2), "-2");
}

TEST(PrintDialogPaper, TheDriverIsAskedWhichPapersItKnows)
{
    ASSERT_TRUE(EnsureFilePrinter());
    auto doc = SheetDoc(2, 5, 3, true);
    CPrintInfo info;
    // PrinterHandles gives device names and a device mode for the file printer named kPrinterName.
    ASSERT_TRUE(PrinterHandles(info.m_pPD->m_pd.hDevNames, info.m_pPD->m_pd.hDevMode));
    EXPECT_EQ(info.m_pPD->GetDeviceName(), kPrinterName);
    // The test driver has A4 (9) and Letter (1) only.
    EXPECT_TRUE(doc->PrinterSupportsPaper(&info, 1));
    {
        // Checking for Letter also writes code 1 into the device mode and marks the paper size
        // field as set.
        const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(info.m_pPD->m_pd.hDevMode));
        EXPECT_EQ(mode->dmPaperSize, 1);
        EXPECT_NE(mode->dmFields & DM_PAPERSIZE, 0u);
        GlobalUnlock(info.m_pPD->m_pd.hDevMode);
    }
    EXPECT_TRUE(doc->PrinterSupportsPaper(&info, 9));
    EXPECT_FALSE(doc->PrinterSupportsPaper(&info, 8));       // A3
    // 256, the user defined code, is not among the driver's papers either.
    EXPECT_FALSE(doc->PrinterSupportsPaper(&info, 256));

    // A label on A3 is reported with the printer's and the paper's names, and printing goes on.
    MessageBoxRecorder boxes;
    auto* stock = dynamic_cast<CLabelFileNew*>(doc->GetCurrentTemplate()->GetLabelStock());
    ASSERT_NE(stock, nullptr);
    // Paper code 8 on the label stock makes PreparePrinting meet a paper the driver lacks.
    ASSERT_TRUE(stock->SetPaperCode(8));
    EngineView view(doc.get());
    // The unsupported paper raises exactly one message box, naming both printer and paper, yet
    // preparing still succeeds.
    EXPECT_TRUE(doc->PreparePrinting(&info, &view));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.Find("'Korvelta PS' does not support the papersize '"), -1);
    EXPECT_NE(boxes.Last().text.Find(COstrelindSoftLabelDoc::GetPaperName(8)), -1);
    GlobalFree(info.m_pPD->m_pd.hDevNames);
    GlobalFree(info.m_pPD->m_pd.hDevMode);
    info.m_pPD->m_pd.hDevNames = info.m_pPD->m_pd.hDevMode = nullptr;
}

namespace {

// A view that prepares printing as the program's views do: the document fills the dialog, the
// dialog is shown, and the job is checked once it has closed.
class DialogView : public EngineView {
public:
    using EngineView::EngineView;
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // The && order runs the steps in sequence and stops at the first failure. A failed fill
        // shows no dialog, and a cancelled dialog skips CheckPrintJob.
        return doc->PreparePrinting(info, this) && DoPreparePrinting(info) && doc->CheckPrintJob(info);
    }
};

// In place of the system's print dialog: the program's dialog template over the option block the
// document handed it, shown to `person`, who reads and changes it; closed with OK.
class ScriptedPrintDialog {
public:
    explicit ScriptedPrintDialog(std::function<void(HookedDialog&, CPrintDialog&)> person)
        : m_person(std::move(person))
    {
        // While this object lives, the hook replaces the system's dialog for every print dialog.
        // The previous hook is kept for the destructor.
        m_previous = SetPrintDialogHook([this](const PrintDialogRequest&, CPrintDialog& dlg) -> INT_PTR {
            ++shown;
            // The option block arrives through lCustData, where PreparePrinting placed it.
            HookedDialog dialog(reinterpret_cast<PrintOptionBlock*>(dlg.m_pd.lCustData));
            EXPECT_NE(dialog.wnd, nullptr);
            if (dialog.wnd == nullptr)
                return IDCANCEL;
            m_person(dialog, dlg);
            // A zero answer from the hook on OK becomes IDOK, as if the person had closed the
            // dialog with OK. Anything else counts as Cancel.
            return dialog.Ok() == 0 ? IDOK : IDCANCEL;
        });
    }
    // Restoring the previous hook at scope end lets each braced block in a test use its own
    // scripted person.
    ~ScriptedPrintDialog() { SetPrintDialogHook(m_previous); }
    // Counts how often the dialog opened, so a test can check it was shown once per preparation.
    int shown = 0;

private:
    std::function<void(HookedDialog&, CPrintDialog&)> m_person;
    PrintDialogHook m_previous;
};

} // namespace

TEST(PrintDialogRefused, TheNextDialogShowsTheChoicesOfTheRefusedJob)
{
    ASSERT_TRUE(EnsureFilePrinter());
    ProfileApp profile;
    MessageBoxRecorder boxes;
    auto doc = SheetDoc(3, 4, 20, true);                 // twelve positions on the sheet
    doc->GetCurrentTemplate()->SetPasses(1);
    doc->GetCurrentTemplate()->SetCopies(0);
    doc->OnPrintReverseOrder();
    ASSERT_TRUE(doc->IsReverseOrder());
    DialogView view(doc.get());

    // The person unticks "Reverse order", ticks "Sort vertical", asks for 2 copies, 3 sets with a
    // page break, a top compensation of 2 mm, labels 4 to 9, and types 13 as the first label.
    {
        ScriptedPrintDialog dialog([](HookedDialog& d, CPrintDialog& dlg) {
            EXPECT_EQ(IsDlgButtonChecked(d.wnd, IDC_PRINT_REVERSE), BST_CHECKED);
            CheckDlgButton(d.wnd, IDC_PRINT_REVERSE, BST_UNCHECKED);
            CheckDlgButton(d.wnd, IDC_PRINT_SORT_VERTICAL, BST_CHECKED);
            CheckDlgButton(d.wnd, IDC_PRINT_PAGE_BREAK, BST_CHECKED);
            d.Set(IDC_PRINT_REPEAT, "2");
            d.Set(IDC_PRINT_SETS, "3");
            d.Set(IDC_PRINT_TOP_COMPENSATION, "2 mm");
            // With twelve positions, 13 is past the last one, and that is what CheckPrintJob
            // refuses.
            d.Set(IDC_PRINT_FIRST_LABEL, "13");
            dlg.m_pd.Flags |= PD_PAGENUMS;
            dlg.m_pd.nFromPage = 4;
            dlg.m_pd.nToPage = 9;
        });
        CPrintInfo info;
        // The dialog closes with OK, but the check refuses the job, so preparing fails after a
        // single showing.
        EXPECT_FALSE(view.OnPreparePrinting(&info));
        EXPECT_EQ(dialog.shown, 1);
    }
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.Find("The first label position is 13"), -1);
    // Refused: nothing of it reached the template or the print state.
    EXPECT_TRUE(doc->IsReverseOrder());
    EXPECT_FALSE(doc->GetCurrentTemplate()->IsColumnMajor());
    EXPECT_EQ(doc->GetCurrentTemplate()->GetPasses(), 1);

    // The next dialog opens as the person left the last one; mending the first label prints.
    {
        ScriptedPrintDialog dialog([](HookedDialog& d, CPrintDialog& dlg) {
            EXPECT_EQ(IsDlgButtonChecked(d.wnd, IDC_PRINT_REVERSE), BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(d.wnd, IDC_PRINT_SORT_VERTICAL), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(d.wnd, IDC_PRINT_PAGE_BREAK), BST_CHECKED);
            EXPECT_EQ(d.Text(IDC_PRINT_REPEAT), "2");
            EXPECT_EQ(d.Text(IDC_PRINT_SETS), "3");
            EXPECT_EQ(d.Text(IDC_PRINT_TOP_COMPENSATION), "2 mm");
            EXPECT_EQ(d.Text(IDC_PRINT_FIRST_LABEL), "13");
            EXPECT_NE(dlg.m_pd.Flags & PD_PAGENUMS, 0u);
            EXPECT_EQ(dlg.m_pd.nFromPage, 4);
            EXPECT_EQ(dlg.m_pd.nToPage, 9);
            // 12 is the last position on the sheet, so this job passes the check.
            d.Set(IDC_PRINT_FIRST_LABEL, "12");
        });
        CPrintInfo info;
        EXPECT_TRUE(view.OnPreparePrinting(&info));
        EXPECT_EQ(dialog.shown, 1);
        // After acceptance the block holds the edited choices: reverse off, first label 12 and 2
        // copies.
        const PrintOptionBlock& options = *reinterpret_cast<const PrintOptionBlock*>(info.m_pPD->m_pd.lCustData);
        EXPECT_EQ(options.reverseOrder, 0);
        EXPECT_EQ(options.startPosition, 12);
        EXPECT_EQ(options.copies, 2);
    }
    // The accepted job adds no message box.
    EXPECT_EQ(boxes.Count(), 1u);

    // Once a job has been let through, the dialog opens from the document again: the first label
    // is 1 and the range all labels.
    {
        ScriptedPrintDialog dialog([](HookedDialog& d, CPrintDialog& dlg) {
            EXPECT_EQ(d.Text(IDC_PRINT_FIRST_LABEL), "1");
            EXPECT_EQ(IsDlgButtonChecked(d.wnd, IDC_PRINT_REVERSE), BST_CHECKED);
            EXPECT_EQ(dlg.m_pd.Flags & PD_PAGENUMS, 0u);
        });
        CPrintInfo info;
        EXPECT_TRUE(view.OnPreparePrinting(&info));
        EXPECT_EQ(dialog.shown, 1);
    }
}
