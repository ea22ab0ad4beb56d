// CDocument and CDocTemplate without any window: names, views as plain observers, the save
// prompt, Save/Save As, command routing into the document.
#include "framework/app.h"
#include "framework/doc.h"
#include "framework/doctempl.h"
#include "framework/safefile.h"
#include "framework/stdids.h"
#include "framework/view.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/tempdir.h"
#include "testsupport/testcmdui.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Handled only in CTextDoc's message map, so a test that sends it to a view shows that routing
// reaches the document.
constexpr UINT ID_DOC_TOGGLE = 41001;
// Seven newline-separated fields in CDocTemplate::DocStringIndex order; the first is empty,
// docName is "Project" (the stem of new titles) and filterExt is ".proj" (added to proposed save
// names and matched by MatchDocType).
const char kProjectStrings[] =
    "\nProject\nProject\nKORVELTA-PRINT marking projects (*.proj)\n.proj\nOstrelindSoft.Project\nOstrelind Soft.Project";

// Incremented and decremented by CTextDoc itself, so a test can compare counts before and after
// and prove that owned documents were destroyed and that a failed open made none.
int g_liveDocs = 0;

// A document whose content is one line of text, written and read as the file's bytes.
class CTextDoc : public CDocument {
public:
    CTextDoc() { ++g_liveDocs; }
    ~CTextDoc() override { --g_liveDocs; }

    std::string text;
    // Makes OnSaveDocument write a truncated file straight over the target and fail, so the
    // framework's clean-up after a failed save can be tested.
    bool failSave = false;
    bool failOpen = false;
    // Every path OnSaveDocument was asked to write, failed attempts included.
    std::vector<CString> saves;
    CString proposedName;              // what the save dialog was offered
    CString answerName;                // what the "user" picks; empty cancels
    BOOL toggled = FALSE;

    void DeleteContents() override { text.clear(); }
    // Reads the whole file into text and clears the modified flag, since the content now matches
    // the file; a path that cannot be opened returns FALSE, which makes the template give no
    // document.
    BOOL OnOpenDocument(const char* path) override
    {
        if (failOpen)
            return FALSE;
        CFile file;
        if (!file.Open(path, CFile::modeRead))
            return FALSE;
        // Sized from the file length; an empty file gives an empty string and a zero-byte read.
        std::string content(static_cast<size_t>(file.GetLength()), '\0');
        file.Read(&content[0], static_cast<UINT>(content.size()));
        text = content;
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    BOOL OnSaveDocument(const char* path) override
    {
        // Recorded before the failure branch, so an attempt counts even when it fails.
        saves.push_back(path);
        // No temporary file is used here: the target is opened and left holding "partial", and
        // whether it survives depends on whether it existed before the save.
        if (failSave) {
            // A careless writer: creates the file, then fails.
            CFile file;
            file.Open(path, CFile::modeCreate | CFile::modeWrite);
            file.Write("partial", 7);
            return FALSE;
        }
        // Goes through WriteFileReplacing, so a failed write leaves the previous file; only
        // success clears the modified flag, which is what the Yes answer to the save prompt
        // checks.
        bool ok = WriteFileReplacing(path, [&](CFile& f) { return f.Write(text.data(), static_cast<UINT>(text.size())); });
        if (ok)
            SetModifiedFlag(FALSE);
        return ok;
    }
    // Records the name the framework offers and answers with answerName; an empty answerName
    // returns FALSE, as a cancelled dialog would, so the save stops without writing.
    BOOL DoPromptFileName(CString& fileName, UINT, DWORD, CDocTemplate*) override
    {
        proposedName = fileName;
        if (answerName.IsEmpty())
            return FALSE;
        fileName = answerName;
        return TRUE;
    }
    void OnToggle() { toggled = !toggled; }
    // Check 1 and text "On" when toggled; the routing test reads both back through a CTestCmdUI.
    void OnUpdateToggle(CCmdUI* ui)
    {
        ui->SetCheck(toggled);
        ui->SetText(toggled ? "On" : "Off");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTextDoc, CDocument)
    ON_COMMAND(ID_DOC_TOGGLE, OnToggle)
    ON_UPDATE_COMMAND_UI(ID_DOC_TOGGLE, OnUpdateToggle)
END_MESSAGE_MAP()

// A view without a window: only observes its document.
class CLogView : public CView {
public:
    // Each hint in the order it arrived; the sender passed to UpdateAllViews gets none.
    std::vector<LPARAM> hints;
    int initial = 0;
    void OnInitialUpdate() override { ++initial; }
    void OnUpdate(CView* sender, LPARAM hint, CObject*) override
    {
        (void)sender;
        hints.push_back(hint);
    }
};

std::string ReadFile(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return "<none>";
    std::string content(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(&content[0], static_cast<UINT>(content.size()));
    return content;
}

} // namespace

// GetDocStringFrom parses a string directly: "Title\nDoc" has two fields, so docName (index 1)
// gives "Doc", while filterExt (index 4) is absent, answering false with an empty result.
TEST(DocTemplate, SevenFieldsOfTheResourceString)
{
    const char* expected[] = { "", "Project", "Project", "KORVELTA-PRINT marking projects (*.proj)", ".proj",
                               "OstrelindSoft.Project", "Ostrelind Soft.Project" };
    CMultiDocTemplate tmpl(130, CreateNew<CTextDoc>, nullptr, nullptr);
    tmpl.SetDocStrings(kProjectStrings);
    for (int i = 0; i < 7; ++i) {
        CString field;
        EXPECT_TRUE(tmpl.GetDocString(field, static_cast<CDocTemplate::DocStringIndex>(i)));
        EXPECT_STREQ(expected[i], field) << i;
    }
    CString field;
    EXPECT_TRUE(CDocTemplate::GetDocStringFrom("Title\nDoc", field, CDocTemplate::docName));
    EXPECT_STREQ("Doc", field);
    EXPECT_FALSE(CDocTemplate::GetDocStringFrom("Title\nDoc", field, CDocTemplate::filterExt));
    EXPECT_STREQ("", field);
    // A template whose strings were never set answers false.
    CMultiDocTemplate missing(64999, CreateNew<CTextDoc>, nullptr, nullptr);
    EXPECT_FALSE(missing.GetDocString(field, CDocTemplate::docName));
}

// New documents are titled docName plus a running count ("Project1", "Project2"); an opened one
// takes the file name as title and the full path as path name.
TEST(DocTemplate, NewAndOpenWithoutWindows)
{
    TempDir dir;
    ASSERT_TRUE(dir.WriteBytes("one.proj", "hello", 5));
    CMultiDocTemplate tmpl(130, CreateNew<CTextDoc>, nullptr, nullptr);
    tmpl.SetDocStrings(kProjectStrings);
    int before = g_liveDocs;

    CDocument* first = tmpl.OpenDocumentFile(nullptr);
    CDocument* second = tmpl.OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_STREQ("Project1", first->GetTitle());
    EXPECT_STREQ("Project2", second->GetTitle());
    EXPECT_EQ(&tmpl, first->GetDocTemplate());

    CTextDoc* opened = static_cast<CTextDoc*>(tmpl.OpenDocumentFile(dir.Path("one.proj")));
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ("hello", opened->text);
    EXPECT_STREQ("one.proj", opened->GetTitle());
    EXPECT_STREQ(dir.Path("one.proj"), opened->GetPathName());
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(3u, tmpl.GetDocuments().size());

    CDocument* match = nullptr;
    // The path is matched case-insensitively against open documents; otherwise an extension
    // matching ".proj" in any case gives yesAttemptNative and any other gives yesAttemptForeign.
    EXPECT_EQ(CDocTemplate::yesAlreadyOpen, tmpl.MatchDocType(dir.Path("ONE.PROJ"), match));
    EXPECT_EQ(opened, match);
    EXPECT_EQ(CDocTemplate::yesAttemptNative, tmpl.MatchDocType("x.Proj", match));
    EXPECT_EQ(CDocTemplate::yesAttemptForeign, tmpl.MatchDocType("x.tbl", match));

    // A file that fails to read gives no document at all.
    EXPECT_EQ(nullptr, tmpl.OpenDocumentFile(dir.Path("missing.proj")));
    EXPECT_EQ(3u, tmpl.GetDocuments().size());
    // Three documents still live: the failed open left nothing behind.
    EXPECT_EQ(before + 3, g_liveDocs);

    tmpl.CloseAllDocuments(FALSE);
    EXPECT_TRUE(tmpl.GetDocuments().empty());
    EXPECT_EQ(before, g_liveDocs);
}

TEST(Document, ViewsObserveAndLeave)
{
    CTextDoc doc;
    // Off so that the stack document is not deleted when its views leave.
    doc.m_bAutoDelete = FALSE;
    CLogView* a = new CLogView;
    CLogView* b = new CLogView;
    doc.AddView(a);
    doc.AddView(b);
    // Adding a view that is already attached leaves the count at 2.
    doc.AddView(a);   // once only
    EXPECT_EQ(2, doc.GetViewCount());
    EXPECT_EQ(&doc, a->GetDocument());

    // The sender is skipped: only b gets hint 17, while a null sender reaches both.
    doc.UpdateAllViews(a, 17);
    EXPECT_TRUE(a->hints.empty());
    ASSERT_EQ(1u, b->hints.size());
    EXPECT_EQ(17, b->hints[0]);
    doc.UpdateAllViews(nullptr, 3);
    EXPECT_EQ(1u, a->hints.size());

    delete a;   // a view that goes away leaves its document
    EXPECT_EQ(1, doc.GetViewCount());
    doc.RemoveView(b);
    EXPECT_EQ(nullptr, b->GetDocument());
    delete b;
}

// With the default auto-delete, deleting the only view destroys the document, bringing g_liveDocs
// back to its earlier value.
TEST(Document, AutoDeleteDocumentClosesWithItsLastView)
{
    int before = g_liveDocs;
    CTextDoc* doc = new CTextDoc;
    CLogView* view = new CLogView;
    doc->AddView(view);
    delete view;
    EXPECT_EQ(before, g_liveDocs);

    CLogView* orphan = new CLogView;
    {
        // A document that goes out of scope first detaches its views.
        CTextDoc stackDoc;
        stackDoc.m_bAutoDelete = FALSE;
        stackDoc.AddView(orphan);
    }
    EXPECT_EQ(nullptr, orphan->GetDocument());   // the document went first
    delete orphan;
}

// Unmodified returns TRUE without asking; Cancel returns FALSE and keeps the changes; No returns
// TRUE without saving; Yes saves to the existing path without the dialog.
TEST(Document, SaveModifiedYesNoCancel)
{
    TempDir dir;
    CTextDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetPathName(dir.Path("labels.proj"), FALSE);
    doc.text = "content";

    MessageBoxRecorder rec;
    EXPECT_TRUE(doc.SaveModified());   // unmodified: no question
    EXPECT_EQ(0u, rec.Count());

    doc.SetModifiedFlag();
    rec.Answer(IDCANCEL);
    EXPECT_FALSE(doc.SaveModified());
    ASSERT_EQ(1u, rec.Count());
    // The prompt names only the file part of the path.
    EXPECT_STREQ("Save changes to labels.proj?", rec[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), rec[0].Buttons());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.saves.empty());

    rec.Answer(IDNO);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(doc.IsModified());   // discarded, not saved
    EXPECT_EQ("<none>", ReadFile(dir.Path("labels.proj")));

    rec.Answer(IDYES);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ("content", ReadFile(dir.Path("labels.proj")));
    ASSERT_EQ(1u, doc.saves.size());
    EXPECT_TRUE(doc.proposedName.IsEmpty());   // had a path: no dialog

    // Yes with a failing save keeps the document open.
    doc.SetModifiedFlag();
    doc.failSave = true;
    rec.Answer(IDYES);
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(doc.IsModified());
}

// The title "Spring;labels" is cut at ';' and given filterExt: "Spring.proj". With no answerName
// the dialog is cancelled and nothing is saved.
TEST(Document, SaveAsProposesTheTitleUpToASeparatorWithTheDefaultExtension)
{
    TempDir dir;
    CMultiDocTemplate tmpl(130, CreateNew<CTextDoc>, nullptr, nullptr);
    tmpl.SetDocStrings(kProjectStrings);
    CTextDoc* doc = static_cast<CTextDoc*>(tmpl.OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, doc);
    doc->SetTitle("Spring;labels");
    doc->text = "abc";
    doc->SetModifiedFlag();

    EXPECT_FALSE(doc->DoFileSave());   // the dialog was cancelled
    EXPECT_STREQ("Spring.proj", doc->proposedName);
    EXPECT_TRUE(doc->saves.empty());

    // Once a name is picked, both path and title follow the new file.
    doc->answerName = dir.Path("spring.proj");
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_STREQ(dir.Path("spring.proj"), doc->GetPathName());
    EXPECT_STREQ("spring.proj", doc->GetTitle());
    EXPECT_EQ("abc", ReadFile(dir.Path("spring.proj")));

    // Save As a copy keeps the document's own path.
    doc->answerName = dir.Path("copy.proj");
    // FALSE as second argument writes a copy while the document keeps "spring.proj".
    EXPECT_TRUE(doc->DoSave(nullptr, FALSE));
    EXPECT_STREQ(dir.Path("spring.proj"), doc->GetPathName());
    EXPECT_EQ("abc", ReadFile(dir.Path("copy.proj")));
    tmpl.CloseAllDocuments(FALSE);
}

TEST(Document, FailedSaveAsRemovesOnlyTheFileItCreated)
{
    TempDir dir;
    ASSERT_TRUE(dir.WriteBytes("existing.proj", "keep me", 7));
    CTextDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.failSave = true;

    doc.answerName = dir.Path("new.proj");
    // The failed save created new.proj itself, so it is removed.
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ("<none>", ReadFile(dir.Path("new.proj")));

    // The user's file that the failed save overwrote is not deleted on top of that.
    doc.answerName = dir.Path("existing.proj");
    EXPECT_FALSE(doc.DoSave(nullptr));
    // Only existence is checked: the failing writer already replaced "keep me" with "partial". The
    // path stays empty because the save failed.
    EXPECT_NE("<none>", ReadFile(dir.Path("existing.proj")));
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
}

TEST(Document, WriteFileReplacingKeepsThePreviousFileOnFailure)
{
    TempDir dir;
    CString path = dir.Path("data.proj");
    ASSERT_TRUE(dir.WriteBytes("data.proj", "old", 3));
    // A writer answering false leaves "old" even though it wrote two bytes to the temporary file.
    EXPECT_FALSE(WriteFileReplacing(path, [](CFile& f) { f.Write("ne", 2); return false; }));
    EXPECT_EQ("old", ReadFile(path));
    EXPECT_TRUE(WriteFileReplacing(path, [](CFile& f) { return f.Write("new", 3); }));
    EXPECT_EQ("new", ReadFile(path));
    // A read-only file is not replaced, and the writer is not even asked.
    ASSERT_TRUE(::SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
    bool asked = false;
    EXPECT_FALSE(WriteFileReplacing(path, [&asked](CFile& f) { asked = true; return f.Write("ro", 2); }));
    EXPECT_FALSE(asked);
    EXPECT_EQ("new", ReadFile(path));
    ASSERT_TRUE(::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL));
    // No temporary files are left behind.
    WIN32_FIND_DATAA found;
    // GetTempFileNameA names its files with a .tmp extension, so none may remain in the folder.
    HANDLE find = ::FindFirstFileA(dir.Path("*.tmp"), &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, find);
    if (find != INVALID_HANDLE_VALUE)
        ::FindClose(find);
}

TEST(Document, CommandsAndUpdatesReachTheDocumentThroughAView)
{
    CTextDoc doc;
    doc.m_bAutoDelete = FALSE;
    CLogView view;
    doc.AddView(&view);
    // The view has no handler of its own; routing passes the command on to its document.
    EXPECT_TRUE(view.OnCmdMsg(ID_DOC_TOGGLE, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(doc.toggled);
    CTestCmdUI ui;
    ui.m_nID = ID_DOC_TOGGLE;
    ui.DoUpdate(&view, TRUE);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_EQ(1, ui.m_nCheck);
    EXPECT_STREQ("On", ui.m_strText);
    CTestCmdUI none;
    none.m_nID = ID_DOC_TOGGLE + 1;
    // An id nobody handles leaves the update disabled.
    none.DoUpdate(&view, TRUE);
    EXPECT_FALSE(none.m_bEnabled);
    // The document's own framework commands.
    CmdHandlerInfo info;
    // ID_FILE_SAVE is handled by the document's base map, and info reports the document as the
    // target.
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&doc, info.target);
    doc.RemoveView(&view);
}

TEST(Document, RecentListLearnsSavedAndOpenedPaths)
{
    CWinApp app("KorveltaFrameworkDocTests");
    app.LoadStdProfileSettings(10);
    CTextDoc doc;
    doc.m_bAutoDelete = FALSE;
    // The default second argument adds the path to the recent list, and FALSE does not, so only
    // first.proj is listed.
    doc.SetPathName("C:\\x\\first.proj");
    doc.SetPathName("C:\\x\\second.proj", FALSE);
    ASSERT_EQ(1, app.m_pRecentFileList->GetCount());
    EXPECT_STREQ("C:\\x\\first.proj", (*app.m_pRecentFileList)[0]);
}
