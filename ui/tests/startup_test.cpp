// Start-up of the application: folders, copying the default library, loading it with good and
// bad files, the family combo box, the splash, failures of sockets and OLE.
#include "document/labeldoc.h"
#include "framework/doc.h"
#include "framework/ribbonbar.h"
#include "ui/aboutdlg.h"
#include "ui/resourceids.h"
#include "ui/tests/uitestsupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// GetFileAttributesA answers INVALID_FILE_ATTRIBUTES for a path it cannot find, so a folder and a
// file both count as existing here.
bool Exists(const char* path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Reads the ribbon's family combo box back as plain strings, in display order. If the frame has no
// element with that id, or the element is not a combo box, the dynamic_cast yields null and the
// list stays empty; the test without common folders relies on that.
std::vector<std::string> ComboItems(CMainFrame* frame)
{
    std::vector<std::string> items;
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(frame->FindRibbonElement(ID_FAMILY_NAME));
    if (combo != nullptr)
        for (int i = 0; i < combo->GetCount(); ++i)
            items.push_back(combo->GetItem(i).GetString());
    return items;
}

// The test profile is deleted before and after each test, so registry values written by one
// InitInstance never reach the next test. Each test gets its own temporary folder through dir.
class Startup : public ::testing::Test {
protected:
    void SetUp() override { DeleteTestProfile(); }
    void TearDown() override { DeleteTestProfile(); }

    TempDir dir;
};

} // namespace

TEST_F(Startup, FoldersLieUnderBothBasesAndEveryGetterAnswersItsOwnString)
{
    TestLabelApp app(dir);
    // InitFolders has to run before the getters below, since their expected paths depend on the
    // folders it sets up under both bases.
    app.InitFolders();
    EXPECT_STREQ(dir.Path("common"), app.GetCommonBase());
    EXPECT_STREQ(dir.Path("user"), app.GetUserBase());
    EXPECT_TRUE(Exists(dir.Path("common\\QUENDRIC\\KORVELTA-PRINT V10.0")));
    EXPECT_TRUE(Exists(dir.Path("user\\QUENDRIC\\KORVELTA-PRINT V10.0")));

    // With a base argument the getter answers under that base; without one it answers under the
    // user base. Both answers end in a backslash, so a file name can be appended directly.
    CString common = app.GetLabelsFolder(app.GetCommonBase());
    CString user = app.GetLabelsFolder();
    // Two calls of one getter never share storage: the copy's two sides stay different.
    EXPECT_STREQ(dir.Path("common\\QUENDRIC\\KORVELTA-PRINT V10.0\\Labels\\"), common);
    EXPECT_STREQ(dir.Path("user\\QUENDRIC\\KORVELTA-PRINT V10.0\\Labels\\"), user);
    EXPECT_STREQ(dir.Path("user\\QUENDRIC\\KORVELTA-PRINT V10.0\\Label images\\"), app.GetLabelImagesFolder());
    EXPECT_STREQ(dir.Path("user\\QUENDRIC\\KORVELTA-PRINT V10.0\\Label info\\"), app.GetLabelInfoFolder());
    // The clipart folder comes from a static getter that does not use the test's bases, so only
    // its tail is compared.
    CString clipart = COstrelindSoftLabelApp::GetClipartFolder();
    CString tail = "\\QUENDRIC\\KORVELTA-PRINT V10.0\\Clipart";
    EXPECT_STREQ(tail, clipart.Right(tail.GetLength()));
}

TEST_F(Startup, CopyKeepsTheUsersFilesRestoresDeletedOnesAndSkipsShortNamesAndLongPaths)
{
    CString source = dir.Path("src\\");
    CString destination = dir.Path("dst\\");
    ::CreateDirectoryA(source, nullptr);
    // Four files are written: "ab" has a two-character name and must not be copied, while "abc"
    // with three characters must be.
    WriteWholeFile(source + "Kept.label", "common version");
    WriteWholeFile(source + "Gone.label", "restored");
    WriteWholeFile(source + "ab", "two characters");
    WriteWholeFile(source + "abc", "three characters");
    ::CreateDirectoryA(source + "Folder.label", nullptr);
    // A name that fits the source folder but not the (longer) destination folder.
    CString longDestination = dir.Path("a-much-longer-destination-folder-name\\");
    // room is what MAX_PATH - 1 leaves for a file name behind the long destination, and the name
    // gets one character more. If longDestination were 100 characters, room would be 259 - 100 =
    // 159 and the name 160: it fits behind the shorter source (asserted next) but not behind the
    // long destination.
    int room = MAX_PATH - 1 - longDestination.GetLength();
    CString longName = CString('n', room + 1);
    ASSERT_LT(source.GetLength() + longName.GetLength(), MAX_PATH);
    ASSERT_TRUE(WriteWholeFile(source + longName, "long"));

    ::CreateDirectoryA(destination, nullptr);
    // A file the user already changed: the copy must not overwrite it.
    WriteWholeFile(destination + "Kept.label", "changed by the user");

    // The three are Gone.label, abc and the long name. Kept.label already exists, "ab" is too
    // short and Folder.label is a directory.
    EXPECT_EQ(3, COstrelindSoftLabelApp::CopyFolderFiles(source, destination));
    EXPECT_EQ("changed by the user", ReadWholeFile(destination + "Kept.label"));
    EXPECT_EQ("restored", ReadWholeFile(destination + "Gone.label"));
    EXPECT_EQ("three characters", ReadWholeFile(destination + "abc"));
    EXPECT_FALSE(Exists(destination + "ab"));
    EXPECT_FALSE(Exists(destination + "Folder.label"));

    EXPECT_TRUE(Exists(destination + longName));
    // Everything but the name that would not fit behind the longer folder.
    EXPECT_EQ(3, COstrelindSoftLabelApp::CopyFolderFiles(source, longDestination));
    EXPECT_TRUE(Exists(longDestination + "Kept.label"));

    // A missing source copies nothing; the destination folder is still made.
    EXPECT_EQ(0, COstrelindSoftLabelApp::CopyFolderFiles(dir.Path("none\\"), dir.Path("made\\")));
    EXPECT_TRUE(Exists(dir.Path("made")));
}

// The common library holds five good definitions, two of whose families differ only in case, one
// with an empty family, and eight damaged files; start-up must load the good ones and show no
// message.
TEST_F(Startup, LibraryWithGoodAndBadFilesStartsAndFillsTheFamilyCombo)
{
    TestLabelApp app(dir);
    app.InitFolders();
    CString commonLabels = app.GetLabelsFolder(app.GetCommonBase());
    ::CreateDirectoryA(commonLabels, nullptr);
    ASSERT_TRUE(WriteLabelDefinition(commonLabels, "Wire 24x8.label", "wago"));
    ASSERT_TRUE(WriteLabelDefinition(commonLabels, "Cable.label", "Abb"));
    ASSERT_TRUE(WriteLabelDefinition(commonLabels, "Terminal.label", "Wago"));
    ASSERT_TRUE(WriteLabelDefinition(commonLabels, "Plain.label", ""));
    ASSERT_TRUE(WriteLabelDefinition(commonLabels, "Plc.label", "phoenix"));
    // A whole good definition is the source of the damaged copies. It must be longer than 100
    // bytes so every cut below (3, 12, 40, half, one short of the end) lands inside it.
    std::string whole = ReadWholeFile(commonLabels + "Cable.label");
    ASSERT_GT(whole.size(), 100u);
    // Damaged definitions: cut at several places, a foreign file, an empty one.
    for (size_t cut : { size_t(3), size_t(12), size_t(40), whole.size() / 2, whole.size() - 1 }) {
        CString name;
        name.Format("Cut%u.label", static_cast<unsigned>(cut));
        WriteWholeFile(commonLabels + name, whole.substr(0, cut));
    }
    WriteWholeFile(commonLabels + "Foreign.label", "TABL this is not a label definition at all");
    WriteWholeFile(commonLabels + "Empty.label", "");
    // Every seventh byte from offset 12 becomes 0xFF, so the file keeps its length but loses its
    // content.
    std::string mutated = whole;
    for (size_t i = 12; i < mutated.size(); i += 7)
        mutated[i] = static_cast<char>(0xFF);
    WriteWholeFile(commonLabels + "Mutated.label", mutated);

    // The recorder collects every message box while in scope; zero boxes means the damaged files
    // are passed over without a word.
    MessageBoxRecorder boxes;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(0u, boxes.Count());

    // The user's folder received the library; the good definitions are loaded.
    CString userLabels = app.GetLabelsFolder();
    EXPECT_TRUE(Exists(userLabels + "Cable.label"));
    EXPECT_TRUE(Exists(userLabels + "Foreign.label"));
    EXPECT_STREQ(userLabels, app.GetLabelManager().GetFolder());
    EXPECT_STREQ(userLabels, CLabelFileNew::GetLabelsFolder());
    // Five good definitions, plus possibly the mutated one if it still parses.
    int loaded = app.GetLabelManager().GetCount();
    EXPECT_GE(loaded, 5);
    EXPECT_LE(loaded, 6);   // a mutated file may still read as some definition

    // Sorted without regard to case, once each, no empty entry.
    std::vector<std::string> families = ComboItems(app.GetMainFrame());
    ASSERT_GE(families.size(), 3u);
    EXPECT_EQ("Abb", families[0]);
    EXPECT_EQ("phoenix", families[1]);
    EXPECT_TRUE(families[2] == "wago" || families[2] == "Wago");
    for (size_t i = 0; i < families.size(); ++i) {
        EXPECT_FALSE(families[i].empty());
        for (size_t j = i + 1; j < families.size(); ++j)
            EXPECT_GT(_stricmp(families[j].c_str(), families[i].c_str()), 0) << families[i] << " / " << families[j];
    }

    // The rest of start-up: a new project in the main frame, the splash gone.
    EXPECT_EQ(nullptr, app.m_pSplash);
    ASSERT_NE(nullptr, app.GetMainFrame());
    EXPECT_TRUE(app.GetMainFrame()->IsWindowVisible());
    EXPECT_EQ(1, app.GetOpenDocumentCount());
    EXPECT_STREQ("KORVELTA-PRINT - Project1", app.GetMainFrame()->GetWindowText());
    ASSERT_NE(nullptr, app.m_pRecentFileList);
    // The recent file list holds ten entries.
    EXPECT_EQ(10, app.m_pRecentFileList->GetSize());
    EXPECT_STREQ("QUENDRIC", app.m_strRegistryKey);
}

TEST_F(Startup, FamilyComboItemsSkipEmptyNamesAndRepeats)
{
    CLabelManager manager;
    // Pairs that differ only in case, plus an empty name.
    for (const char* name : { "zeta", "", "Alpha", "beta", "ALPHA", "Zeta", "Gamma" })
        manager.AddFamilyName(name);
    manager.SortFamilyNames();
    // The expected list drops the empty name and keeps, for each pair, the spelling added first
    // ("zeta", "Alpha").
    std::vector<CString> items = COstrelindSoftLabelApp::GetFamilyComboItems(manager);
    std::vector<std::string> texts;
    for (const CString& item : items)
        texts.push_back(item.GetString());
    EXPECT_EQ((std::vector<std::string>{ "Alpha", "beta", "Gamma", "zeta" }), texts);

    CLabelManager longNames;
    // A 300-character family name comes back cut to 255 characters.
    longNames.AddFamilyName(CString('x', 300));
    items = COstrelindSoftLabelApp::GetFamilyComboItems(longNames);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(255, items[0].GetLength());
}

TEST_F(Startup, WithoutTheCommonFoldersTheUserFolderIsMadeAndTheLibraryIsEmpty)
{
    TestLabelApp app(dir);
    // The common base points to a folder that does not exist, so nothing can be copied and the
    // library stays empty, yet start-up still succeeds.
    app.SetBaseFolders(dir.Path("no such folder"), dir.Path("user"));
    MessageBoxRecorder boxes;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_TRUE(Exists(dir.Path("user\\QUENDRIC\\KORVELTA-PRINT V10.0")));
    EXPECT_EQ(0, app.GetLabelManager().GetCount());
    EXPECT_TRUE(ComboItems(app.GetMainFrame()).empty());
}

TEST_F(Startup, SocketsOrOleFailingShowTheirMessageAndEndStartUp)
{
    // Each subclass overrides one start-up hook to fail, so the test can check that start-up stops
    // at that point.
    struct NoSockets : TestLabelApp {
        using TestLabelApp::TestLabelApp;
        BOOL InitSockets() override { return FALSE; }
    };
    struct NoOle : TestLabelApp {
        using TestLabelApp::TestLabelApp;
        BOOL InitOle() override { return FALSE; }
    };
    {
        NoSockets app(dir);
        MessageBoxRecorder boxes;
        // A failing hook makes InitInstance return FALSE after exactly one message box, before any
        // main window is made.
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_STREQ("Windows sockets initialization failed.", boxes[0].text);
        EXPECT_EQ(nullptr, app.m_pMainWnd);
    }
    {
        NoOle app(dir);
        MessageBoxRecorder boxes;
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_STREQ("OLE initialization failed.  Make sure that the OLE libraries are the correct version.",
                     boxes[0].text);
        EXPECT_EQ(nullptr, app.m_pMainWnd);
    }
}

// The program's application object is made without a name (main.cpp): it takes the title of the
// string table, and its message boxes carry it.
TEST_F(Startup, TheProgramsApplicationObjectNamesItsMessageBoxes)
{
    // Built as the program builds it, without a name: the name comes from the string table.
    COstrelindSoftLabelApp app;
    EXPECT_STREQ("KORVELTA-PRINT", app.m_strAppName);
    MessageBoxRecorder boxes;
    // A resource id and a literal text both get the application name as caption.
    AfxMessageBox(IDS_OLE_INIT_FAILED);
    AfxMessageBox("Plain text");
    ASSERT_EQ(2u, boxes.Count());
    EXPECT_STREQ("KORVELTA-PRINT", boxes[0].caption);
    EXPECT_STREQ("KORVELTA-PRINT", boxes[1].caption);
}

TEST_F(Startup, SplashIsCentredOverTheMainWindowAndDestroyedNotMinimised)
{
    TestLabelApp app(dir);
    // The splash is turned off for start-up, so ShowSplash can be called after the main window has
    // been placed at known coordinates.
    app.m_bShowSplash = false;
    MessageBoxRecorder boxes;
    ASSERT_TRUE(app.InitInstance());
    CWnd* main = app.m_pMainWnd;
    // The main window is put at 10,20 with a size of 800x600. The splash must then start at 10 +
    // (800 - width) / 2: a 400-pixel-wide splash lands at left 210.
    main->MoveWindow(10, 20, 800, 600);
    app.ShowSplash();
    ASSERT_NE(nullptr, app.m_pSplash);
    HWND splash = app.m_pSplash->m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(splash));
    // m_bSplash set to 1 marks the about dialog as shown in its splash role.
    EXPECT_EQ(1, app.m_pSplash->m_bSplash);
    CRect mainRect, splashRect;
    main->GetWindowRect(&mainRect);
    ::GetWindowRect(splash, &splashRect);
    EXPECT_EQ(mainRect.left + (mainRect.Width() - splashRect.Width()) / 2, splashRect.left);
    EXPECT_EQ(mainRect.top + (mainRect.Height() - splashRect.Height()) / 2, splashRect.top);
    char version[64] = {};
    ::GetDlgItemTextA(splash, IDC_ABOUT_VERSION, version, sizeof version);
    EXPECT_STREQ("Version 10.0.0.1", version);

    // CloseSplash destroys the window, so its handle is no longer valid, and clears the pointer.
    app.CloseSplash();
    EXPECT_EQ(nullptr, app.m_pSplash);
    EXPECT_FALSE(::IsWindow(splash));
}

TEST_F(Startup, ShellRegistrationAndContextMenus)
{
    TestLabelApp app(dir);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(app.InitInstance());
    char value[MAX_PATH] = {};
    LONG size = sizeof value;
    // The shell registration is read under the test profile's Classes key in HKEY_CURRENT_USER.
    CString classes = TestProfileKey() + "\\Classes\\";
    // RegQueryValueA reads a key's default value. size is in-out, so it is reset to the buffer
    // size before each call.
    ASSERT_EQ(ERROR_SUCCESS, ::RegQueryValueA(HKEY_CURRENT_USER, classes + ".proj", value, &size));
    EXPECT_STREQ("OstrelindSoft.Project", value);
    size = sizeof value;
    ASSERT_EQ(ERROR_SUCCESS, ::RegQueryValueA(HKEY_CURRENT_USER, classes + "OstrelindSoft.Project", value, &size));
    EXPECT_STREQ("Ostrelind Soft.Project", value);
    size = sizeof value;
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueA(HKEY_CURRENT_USER, classes + "OstrelindSoft.Project\\shell\\print\\command",
                                               value, &size));

    const auto& menus = app.GetContextMenus();
    // There are five context menus; FindContextMenu answers 0 for a name it does not know.
    ASSERT_EQ(5u, menus.size());
    EXPECT_STREQ("Edit", menus[0].name);
    EXPECT_EQ(119u, menus[0].menuId);
    EXPECT_EQ(174u, app.FindContextMenu("Explorer"));
    EXPECT_EQ(322u, app.FindContextMenu("Design"));
    EXPECT_EQ(323u, app.FindContextMenu("Table"));
    EXPECT_EQ(324u, app.FindContextMenu("Preview"));
    EXPECT_EQ(0u, app.FindContextMenu("Nothing"));
}

TEST_F(Startup, VersionLineOfTheProgramFile)
{
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    EXPECT_STREQ("Version 10.0.0.1", CAboutDlg::GetVersionLine(module));
    // A program file that does not exist gives an empty version line.
    EXPECT_STREQ("", CAboutDlg::GetVersionLine(dir.Path("missing.exe")));
}

// Started with a project that cannot be opened (a stale shortcut, a damaged file): the open says
// so, and the program stays open with a new project, as if it had been started without the file.
// Nothing of the file is opened.
TEST_F(Startup, AProjectThatCannotBeOpenedAtStartLeavesTheProgramWithANewProject)
{
    const CString damaged = dir.Path("damaged.proj");
    {
        COstrelindSoftLabelDoc project;
        // Auto-delete is off because the document lives on the stack and must not delete itself.
        project.m_bAutoDelete = FALSE;
        project.OnNewDocument();
        ASSERT_TRUE(project.SaveFileByType(damaged));
    }
    const std::string whole = ReadWholeFile(damaged);
    ASSERT_GT(whole.size(), 64u);
    // The saved project is cut to half its length, so the file is there but cannot be read.
    ASSERT_TRUE(WriteWholeFile(damaged, whole.substr(0, whole.size() / 2)));

    const CString missing = dir.Path("shop\\missing.proj");
    const struct {
        const char* name;
        CString path;
        CString message;
    } cases[] = {
        { "missing", missing, CString("Can not open file ") + missing },
        { "damaged", damaged, "Corrupt project file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is cleared for each case, since the fixture only clears it around the whole
        // test.
        DeleteTestProfile();
        MessageBoxRecorder boxes;
        TestLabelApp app(dir);
        // The path is put in quotes, as the shell passes it on the command line.
        app.m_strCmdLine = CString("\"") + c.path + "\"";
        EXPECT_TRUE(app.InitInstance());
        CMainFrame* frame = app.GetMainFrame();
        ASSERT_NE(nullptr, frame);
        ASSERT_TRUE(::IsWindow(frame->m_hWnd));
        EXPECT_TRUE(frame->IsWindowVisible());
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_STREQ(c.message, boxes[0].text);
        EXPECT_EQ(1, app.GetOpenDocumentCount());
        auto* doc = dynamic_cast<COstrelindSoftLabelDoc*>(frame->GetActiveDocument());
        ASSERT_NE(nullptr, doc);
        // An empty path name means the active document is a new project, not the file that failed.
        EXPECT_STREQ("", doc->GetPathName());
        EXPECT_EQ(3, doc->GetTemplateCount());
        EXPECT_FALSE(doc->IsModified());
    }
}
