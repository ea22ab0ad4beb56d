// The text import sheet: its presets from the profile (defaults for missing and out-of-range
// values), what OK writes back, and files read into the table through the landed importers; the
// sheet is the framework's property sheet, answered by the dialog driver.
#include "document/labeldoc.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "labelmodel/template.h"
#include "framework/app.h"
#include "testsupport/dialogdriver.h"
#include "testsupport/filedialogrecorder.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/tempdir.h"
#include "ui/tabledialogids.h"
#include "ui/textimportsheet.h"
#include "uitestsupport.h"
#include "testsupport/testrun.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <functional>
#include <memory>
#include <string>

namespace {
// The run's own application name and profile key (testrun.h).
const CString kAppName = RunScopedName("KORVELTA-PRINT-textimport-tests");
// SetRegistryKey with the run's application name makes the framework keep profile values under
// this key in HKEY_CURRENT_USER, so SetUp and TearDown can delete it whole and each test starts
// with no stored values but those it writes itself.
const CString kProfileKey = "Software\\QUENDRIC\\" + kAppName;

// Each test gets a fresh application object bound to that key, a new document whose slot 0 is the
// table imported into, and a temporary folder for the files read. TextImportCommand is driven with
// a file dialog recorder that answers the path and a dialog driver that works the sheet while it
// is shown.
class TextImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfileKey);
        // The application is made only after the key is deleted, so its GetProfileInt reads see an
        // empty profile.
        app = std::make_unique<CWinApp>(kAppName);
        app->SetRegistryKey("QUENDRIC");
        doc = std::make_unique<COstrelindSoftLabelDoc>();
        // The unique_ptr owns the document; the framework must not delete it on its own.
        doc->m_bAutoDelete = FALSE;
        doc->OnNewDocument();
        // Cleared so a test can tell an import that marks the document changed from one that
        // leaves it alone.
        doc->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp.
        doc.reset();
        app.reset();
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfileKey);
    }
    CString Write(const char* name, const std::string& bytes)
    {
        const CString path = dir.Path(name);
        // The bytes are written as given, so the CR LF line ends come from the test's own string.
        WriteWholeFile(path, bytes);
        return path;
    }
    std::string Cell(int row, int column)
    {
        // Reads slot 0 through the slot, so the filter, when on, decides which column an index
        // names; a null text becomes "" so cells never written compare equal to "".
        const char* text = doc->GetTableSlot(0).GetCellText(row, column);
        return text != nullptr ? text : "";
    }
    int Profile(const char* entry, int fallback = -99)
    {
        // The fallback -99 is a value these tests never store, so a result of -99 means the entry
        // was not written at all.
        return static_cast<int>(app->GetProfileInt("Text import", entry, fallback));
    }

    TempDir dir;
    std::unique_ptr<CWinApp> app;
    std::unique_ptr<COstrelindSoftLabelDoc> doc;
};

// The shown page of the sheet.
HWND Page(CWnd* sheet, int index)
{
    ::SendMessageA(sheet->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Selecting a page shows it and so creates its window if it had none yet; a page this helper
    // never touches stays unopened, which the fixed-length test relies on for the character set
    // page.
    return reinterpret_cast<HWND>(::SendMessageA(sheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::string Text(HWND dialog, int id)
{
    // Texts longer than 255 characters come back cut short.
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

bool Checked(HWND dialog, int id)
{
    // Only BST_CHECKED counts; an indeterminate box reads as unchecked.
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Picks one radio of a group by a click, as a user would.
void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}
} // namespace

TEST_F(TextImport, NoProfileGivesTheDefaultsAndOkWritesThem)
{
    const CString path = Write("plain.txt", "a;b;c\r\nd;e;f\r\n");
    FileDialogRecorder files;
    files.AnswerPath(path);
    std::string caption, other, widthA, widthD;
    bool delimited = false, otherChecked = false, ansi = false;
    std::string grid[26];
    // The handler runs while the sheet is up, so every page's controls are read before OK closes
    // the windows they live in.
    ScopedDialogDriver driver({ [&](CWnd* sheet) {
        char text[64] = {};
        ::GetWindowTextA(sheet->m_hWnd, text, sizeof text);
        caption = text;
        delimited = Checked(Page(sheet, 0), IDC_TI_DELIMITED);
        HWND delimiter = Page(sheet, 1);
        otherChecked = Checked(delimiter, IDC_TI_OTHER);
        other = Text(delimiter, IDC_TI_OTHER_TEXT);
        HWND fixed = Page(sheet, 2);
        auto* page = dynamic_cast<CTextImportFixedLengthPropertyPage*>(CWnd::FromHandlePermanent(fixed));
        // Grid row r stands for column A plus r: item column 0 holds the letter, column 1 the
        // width, so "10|A" is a preset width of 10 and "|D" is a column with no width.
        for (int r = 0; page != nullptr && r < 26; ++r)
            grid[r] = std::string(page->Grid().GetItemText(r, 1)) + "|" + std::string(page->Grid().GetItemText(r, 0));
        ansi = Checked(Page(sheet, 3), IDC_TI_ANSI);
        ScopedDialogDriver::Send(sheet, IDOK);
    } });
    // With ';' as the default separator, "a;b;c" and "d;e;f" land in rows 0 and 1, columns A to C.
    EXPECT_TRUE(TextImportCommand(*doc, 0, nullptr));
    ASSERT_EQ(files.Count(), 1u);
    EXPECT_EQ(files.Last().filter, "Text files|*.txt|All files|*.*||");
    EXPECT_NE(std::string(files.Last().defaultExt).find("txt"), std::string::npos);
    EXPECT_EQ(caption, "Text import");
    EXPECT_TRUE(delimited);
    EXPECT_TRUE(otherChecked);
    EXPECT_EQ(other, ";");
    EXPECT_TRUE(ansi);
    EXPECT_EQ(grid[0], "10|A");
    EXPECT_EQ(grid[2], "10|C");
    EXPECT_EQ(grid[3], "|D");
    EXPECT_EQ(grid[25], "|Z");
    EXPECT_EQ(Cell(0, 0), "a");
    EXPECT_EQ(Cell(1, 2), "f");
    // A landed import marks the document changed, and one undo copy takes the whole import back.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Profile("Format"), 0);
    EXPECT_EQ(Profile("Delimiter"), ';');
    EXPECT_EQ(Profile("Character set"), 0);
    // Widths are written back only when the fixed-length format is chosen.
    EXPECT_EQ(Profile("Fixed length A"), -99);                   // not written for delimited
    ASSERT_TRUE(doc->GetTableUndo(0).UndoTableEdit(doc->GetTableSlot(0)));
    EXPECT_EQ(Cell(0, 0), "");
}

TEST_F(TextImport, OutOfRangeValuesReadAsDefaults)
{
    // Each value is outside what the sheet accepts: format 7, a delimiter of 300 that fits no
    // byte, character set -2, widths 300 and -5; a width of 255 is kept.
    app->WriteProfileInt("Text import", "Format", 7);
    app->WriteProfileInt("Text import", "Delimiter", 300);
    app->WriteProfileInt("Text import", "Character set", -2);
    app->WriteProfileInt("Text import", "Fixed length A", 300);
    app->WriteProfileInt("Text import", "Fixed length B", 255);
    app->WriteProfileInt("Text import", "Fixed length C", -5);
    CTextImportSheet sheet;
    sheet.LoadSettings();
    EXPECT_EQ(sheet.m_format.m_nFormat, 0);
    // Delimiter index 2 is "Other" with ";" in its text, the same as the preset with no profile;
    // the later reads show a tab (9) selecting index 1 and ',' selecting index 0.
    EXPECT_EQ(sheet.m_delimiter.m_nDelimiter, 2);
    EXPECT_EQ(std::string(sheet.m_delimiter.m_strOther), ";");
    EXPECT_EQ(sheet.m_charset.m_nCharset, 0);
    EXPECT_EQ(sheet.m_fixed.m_widths[0], -1);
    EXPECT_EQ(sheet.m_fixed.m_widths[1], 255);
    EXPECT_EQ(sheet.m_fixed.m_widths[2], -1);
    // Loading again on the same sheet replaces the values read before.
    app->WriteProfileInt("Text import", "Delimiter", 9);
    sheet.LoadSettings();
    EXPECT_EQ(sheet.m_delimiter.m_nDelimiter, 1);
    app->WriteProfileInt("Text import", "Delimiter", ',');
    sheet.LoadSettings();
    EXPECT_EQ(sheet.m_delimiter.m_nDelimiter, 0);
}

TEST_F(TextImport, FixedLengthFromTheGridAndPagesNeverOpenedKeepTheirPresets)
{
    // The character set page is never opened below, so OK must keep this preset of 1 and write it
    // back.
    app->WriteProfileInt("Text import", "Character set", 1);
    const CString path = Write("fixed.txt", "abcdefgh\r\n12345678\r\n");
    FileDialogRecorder files;
    files.AnswerPath(path);
    ScopedDialogDriver driver({ [&](CWnd* sheet) {
        // A click, not a set check, so the page's own radio handling runs as it would for a user.
        Click(Page(sheet, 0), IDC_TI_FIXED);
        HWND fixed = Page(sheet, 2);
        auto* page = dynamic_cast<CTextImportFixedLengthPropertyPage*>(CWnd::FromHandlePermanent(fixed));
        ASSERT_NE(page, nullptr);
        // The editor's end of edit, row by row: a number, an empty text, something else.
        page->Grid().NotifyEndEdit("3", 0, 1);
        page->Grid().NotifyEndEdit("", 1, 1);
        page->Grid().NotifyEndEdit("x", 2, 1);
        page->Grid().NotifyEndEdit("2", 1, 1);
        EXPECT_EQ(std::string(page->Grid().GetItemText(1, 1)), "2");
        // The character set page is never shown: OK keeps its preset (OEM).
        ScopedDialogDriver::Send(sheet, IDOK);
    } });
    EXPECT_TRUE(TextImportCommand(*doc, 0, nullptr));
    EXPECT_EQ(Cell(0, 0), "abc");
    EXPECT_EQ(Cell(0, 1), "de");
    EXPECT_EQ(Cell(0, 2), "fgh");
    EXPECT_EQ(Cell(1, 1), "45");
    // Format 1 is fixed length; columns without a width are stored as -1, and the delimiter is not
    // written for this format.
    EXPECT_EQ(Profile("Format"), 1);
    EXPECT_EQ(Profile("Fixed length A"), 3);
    EXPECT_EQ(Profile("Fixed length B"), 2);
    EXPECT_EQ(Profile("Fixed length C"), 10);
    EXPECT_EQ(Profile("Fixed length Z"), -1);
    EXPECT_EQ(Profile("Character set"), 1);
    EXPECT_EQ(Profile("Delimiter"), -99);
}

TEST_F(TextImport, EmptyOtherImportsEachLineAsOneField)
{
    // With the "Other" text emptied there is no separator, so neither ';' nor ',' splits a line
    // and the empty choice is stored as 0.
    const CString path = Write("lines.txt", "one;two\r\nthree,four\r\n");
    FileDialogRecorder files;
    files.AnswerPath(path);
    ScopedDialogDriver driver({ [&](CWnd* sheet) {
        HWND delimiter = Page(sheet, 1);
        ::SetDlgItemTextA(delimiter, IDC_TI_OTHER_TEXT, "");
        ScopedDialogDriver::Send(sheet, IDOK);
    } });
    EXPECT_TRUE(TextImportCommand(*doc, 0, nullptr));
    EXPECT_EQ(Cell(0, 0), "one;two");
    EXPECT_EQ(Cell(1, 0), "three,four");
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(Profile("Delimiter"), 0);
}

// The empty "Other" stores 0; the next import offers it again as it was left and reads each line
// as one field again, however often it runs.
TEST_F(TextImport, AStoredDelimiterOfZeroStaysZero)
{
    app->WriteProfileInt("Text import", "Delimiter", 0);
    CTextImportSheet preset;
    preset.LoadSettings();
    // A stored 0 reads back as "Other" with empty text and a '\0' separator, unlike the
    // out-of-range 300, which falls back to ";".
    EXPECT_EQ(preset.m_delimiter.m_nDelimiter, 2);
    EXPECT_EQ(std::string(preset.m_delimiter.m_strOther), "");
    EXPECT_EQ(preset.m_delimiter.GetSeparator(), '\0');

    const CString path = Write("lines.txt", "one;two\r\nthree,four\tfive\r\n");
    // Two runs show the stored 0 survives being read and written again; the second import appends
    // after the first one's two rows, hence row 2 * run.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        FileDialogRecorder files;
        files.AnswerPath(path);
        bool otherChecked = false;
        std::string other = "unread";
        ScopedDialogDriver driver({ [&](CWnd* sheet) {
            HWND delimiter = Page(sheet, 1);
            otherChecked = Checked(delimiter, IDC_TI_OTHER);
            other = Text(delimiter, IDC_TI_OTHER_TEXT);
            ScopedDialogDriver::Send(sheet, IDOK);
        } });
        EXPECT_TRUE(TextImportCommand(*doc, 0, nullptr));
        EXPECT_TRUE(otherChecked);
        EXPECT_EQ(other, "");
        EXPECT_EQ(Cell(2 * run, 0), "one;two");
        EXPECT_EQ(Cell(2 * run + 1, 0), "three,fourfive");       // TAB is a control byte here
        EXPECT_EQ(Cell(2 * run, 1), "");
        EXPECT_EQ(Cell(2 * run + 1, 1), "");
        EXPECT_EQ(Profile("Delimiter"), 0);
    }

    // Another character in "Other" comes back as itself.
    app->WriteProfileInt("Text import", "Delimiter", '|');
    preset.LoadSettings();
    EXPECT_EQ(preset.m_delimiter.m_nDelimiter, 2);
    EXPECT_EQ(std::string(preset.m_delimiter.m_strOther), "|");
}

TEST_F(TextImport, CancelAndAnUnreadableFileChangeNothing)
{
    // Three ways to fail, one after another: the file dialog cancelled, so no sheet is shown; the
    // sheet cancelled, so no profile entry is written; and a file that cannot be opened, which
    // gives one box naming the path and leaves the cell, the modified flag and the undo copies as
    // they were.
    MessageBoxRecorder boxes;
    doc->GetTableSlot(0).SetCellText("kept", 0, 0);
    doc->SetModifiedFlag(FALSE);
    {
        FileDialogRecorder files;
        files.AnswerCancel();
        ScopedDialogDriver driver;
        EXPECT_FALSE(TextImportCommand(*doc, 0, nullptr));
        EXPECT_TRUE(driver.Seen().empty());
    }
    {
        FileDialogRecorder files;
        files.AnswerPath(dir.Path("plain.txt"));
        ScopedDialogDriver driver;                               // the sheet is cancelled
        EXPECT_FALSE(TextImportCommand(*doc, 0, nullptr));
        EXPECT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(Profile("Format"), -99);                       // nothing written
    }
    FileDialogRecorder files;
    files.AnswerPath(dir.Path("missing.txt"));
    ScopedDialogDriver driver({ [](CWnd* sheet) { ScopedDialogDriver::Send(sheet, IDOK); } });
    EXPECT_FALSE(TextImportCommand(*doc, 0, nullptr));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(std::string(boxes.Last().text), "Can not open file " + std::string(dir.Path("missing.txt")));
    EXPECT_EQ(Cell(0, 0), "kept");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTableUndo(0).GetCopyCount(), 0);
}

// Through the filter the fields go where the view shows columns; those without one, and numbers
// the copies column cannot hold, are said once, in one box, after the import.
TEST_F(TextImport, WithTheFilterOnItSaysOnceWhatItCouldNotPlace)
{
    MessageBoxRecorder boxes;
    // Row 0 holds "a0", so the import starts at row 1. The loop hides every column from index 2
    // on, so with the filter on only the first two columns take fields.
    TableSlot& slot = doc->GetTableSlot(0);
    slot.SetCellText("a0", 0, 0);
    slot.CreateFilter();
    for (int c = 2; c < CDataTableFilter::kItemCount; ++c)
        if (slot.GetFilterFlag(c, kFilterShow))
            slot.ToggleFilterFlag(kFilterShow, c);
    slot.ToggleFilter();
    ASSERT_TRUE(slot.IsFilterOn());
    doc->GetCurrentTemplate()->SetCopies(-2);          // column B holds the copies
    const CString path = Write("five.txt", "v1;v2;v3;v4;v5\r\nw1;50000;w3\r\n");
    FileDialogRecorder files;
    files.AnswerPath(path);
    ScopedDialogDriver driver({ [&](CWnd* sheet) {
        // "Other" with ';' is set by hand, so the split does not rest on the sheet's preset.
        Click(Page(sheet, 1), IDC_TI_OTHER);
        ::SetDlgItemTextA(Page(sheet, 1), IDC_TI_OTHER_TEXT, ";");
        ScopedDialogDriver::Send(sheet, IDOK);
    } });
    EXPECT_TRUE(TextImportCommand(*doc, 0, nullptr));
    EXPECT_EQ(Cell(1, 0), "v1");
    EXPECT_EQ(Cell(1, 1), "v2");
    EXPECT_EQ(Cell(2, 0), "w1");
    EXPECT_EQ(Cell(2, 1), "");
    // The base column C behind the hidden columns gets nothing either.
    EXPECT_STREQ("", slot.Table()->GetCellText(1, 2));
    ASSERT_EQ(1u, boxes.Count());
    const CString said = boxes.Last().text;
    EXPECT_NE(-1, said.Find("4 fields were not imported")) << said.GetString();
    EXPECT_NE(-1, said.Find("field 3 of line 1 (\"v3\")")) << said.GetString();
    EXPECT_NE(-1, said.Find("One imported cell was refused")) << said.GetString();
    EXPECT_NE(-1, said.Find("B3 (\"50000\")")) << said.GetString();
    EXPECT_EQ(MB_ICONEXCLAMATION, boxes.Last().Icon());
}
