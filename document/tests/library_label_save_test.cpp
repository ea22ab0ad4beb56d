// A label definition taken from the library stays tied to its ".label" file through the
// document's own commands: a copy exported under another name is no save of it, "Select label"
// brings the file along as Label > Load does, a label save that fails or is cancelled stops the
// close, and "Save label as" moves the definition to a new file only after a good write.
#include "document/documentids.h"
#include "framework/cmdtarget.h"
#include "projecthelpers.h"
#include "testsupport/filedialogrecorder.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/tempdir.h"
#include "testsupport/testcmdui.h"

#include <gtest/gtest.h>

#include <string>

using namespace doctest;

namespace {

const char* const kLabelQuestion = "The standard label %s in the family %s is modified. Do you want to save it?";

std::string Question(const char* title, const char* family)
{
    char text[512];
    snprintf(text, sizeof text, kLabelQuestion, title, family);
    return text;
}

// A project whose Save As dialog answers with `answer`.
class SaveAsDoc : public COstrelindSoftLabelDoc {
public:
    CString answer;
    BOOL DoPromptFileName(CString& name, UINT, DWORD, CDocTemplate*) override
    {
        if (answer.IsEmpty())
            return FALSE;
        name = answer;
        return TRUE;
    }
};

std::string ReadFile(const CString& path)
{
    std::string bytes;
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

int WidthInFile(const CString& path)
{
    CLabelFileNew stock;
    return stock.LoadFromFile(path, false) ? stock.GetWidth(0) : -1;
}

// The library definition: 40 x 20 mm of the family "Terminals".
void WriteLibraryLabel(const CString& path, const char* family = "Terminals")
{
    CLabelFileNew library;
    library.SetWidth(0, 40000, false);
    library.SetHeight(0, 20000);
    library.SetFamilyName(family);
    ASSERT_TRUE(library.SaveToFile(path));
}

CLabelFileNew* StockOf(COstrelindSoftLabelDoc& doc)
{
    return dynamic_cast<CLabelFileNew*>(doc.GetCurrentTemplate()->GetLabelStock());
}

BOOL Command(COstrelindSoftLabelDoc& doc, UINT id)
{
    return doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

CString StatusLabel(COstrelindSoftLabelDoc& doc)
{
    CTestCmdUI ui;
    ui.m_nID = ID_STATUS_PANE_LABEL;
    doc.OnCmdMsg(ID_STATUS_PANE_LABEL, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.m_strText;
}

// The chosen path of the scripted "Select label" dialog.
CString g_chosenLabel;
bool ChooseLabel(COstrelindSoftLabelDoc*, CString& path)
{
    path = g_chosenLabel;
    return true;
}

class SelectLabelScript {
public:
    explicit SelectLabelScript(const CString& path)
    {
        g_chosenLabel = path;
        COstrelindSoftLabelDoc::LabelDialogRunners runners;
        runners.selectLabel = ChooseLabel;
        m_previous = COstrelindSoftLabelDoc::SetLabelDialogRunners(runners);
    }
    ~SelectLabelScript() { COstrelindSoftLabelDoc::SetLabelDialogRunners(m_previous); }

private:
    COstrelindSoftLabelDoc::LabelDialogRunners m_previous;
};

} // namespace

// Label > Load, a wider label, File > Save As "copy.label": the copy holds the new width, the
// library file keeps its bytes, and the definition still belongs to it, changed. Closing asks
// about it before the project, and Yes writes the change into the library file.
TEST(LibraryLabelSave, SaveAsACopyLabelIsAnExportAndClosingStillAsksAboutTheLibraryFile)
{
    MessageBoxRecorder boxes;
    TempDir dir;
    const CString library = dir.Path("Small.label");
    WriteLibraryLabel(library);
    const std::string before = ReadFile(library);
    ASSERT_EQ(1024u, before.size());

    SaveAsDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    ASSERT_TRUE(doc.LoadLabelDefinition(library));
    ASSERT_TRUE(doc.SetAreaWidth(52000, 0));
    ASSERT_TRUE(StockOf(doc)->IsModified());

    doc.answer = dir.Path("copy.label");
    ASSERT_TRUE(doc.DoSave(nullptr));
    EXPECT_EQ(52000, WidthInFile(dir.Path("copy.label")));
    EXPECT_EQ(before, ReadFile(library));
    EXPECT_STREQ(library, StockOf(doc)->GetPath());
    EXPECT_TRUE(StockOf(doc)->IsModified());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(0u, boxes.Count());

    // The copy's own name in another case is still the copy, not the library file.
    doc.answer = dir.Path("COPY.LABEL");
    ASSERT_TRUE(doc.DoSave(nullptr));
    EXPECT_TRUE(StockOf(doc)->IsModified());
    EXPECT_EQ(before, ReadFile(library));

    boxes.Answer({IDYES, IDNO});
    EXPECT_TRUE(doc.SaveModified());
    ASSERT_EQ(2u, boxes.Count());
    EXPECT_EQ(Question("Small", "Terminals"), std::string(boxes[0].text));
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), boxes[0].Buttons());
    EXPECT_NE(std::string(boxes[1].text).find("Save changes to"), std::string::npos) << boxes[1].text.GetString();
    EXPECT_EQ(52000, WidthInFile(library));
    EXPECT_FALSE(StockOf(doc)->IsModified());
}

// "Select label" gives the template the stock Label > Load gives it: the chosen file's path, the
// loaded-from-file flag, and so the status pane's name, the close-time question and a "Save
// label" that writes that file without asking where.
TEST(LibraryLabelSave, SelectLabelTiesTheDefinitionToItsFileAsLabelLoadDoes)
{
    MessageBoxRecorder boxes;
    FileDialogRecorder dialogs;
    TempDir dir;
    const CString library = dir.Path("Test1.label");
    WriteLibraryLabel(library, "Cables");
    SelectLabelScript script(library);

    auto selected = NewDoc();
    ASSERT_TRUE(Command(*selected, ID_SELECT_LABEL));
    auto loaded = NewDoc();
    ASSERT_TRUE(loaded->LoadLabelDefinition(library));

    for (COstrelindSoftLabelDoc* doc : {selected.get(), loaded.get()}) {
        SCOPED_TRACE(doc == selected.get() ? "select label" : "label load");
        CLabelFileNew* stock = StockOf(*doc);
        ASSERT_NE(nullptr, stock);
        EXPECT_STREQ(library, stock->GetPath());
        EXPECT_NE(0, stock->IsLoadedFromFile());
        EXPECT_FALSE(stock->IsModified());
        EXPECT_EQ(40000, stock->GetWidth(0));
        EXPECT_EQ(0, StatusLabel(*doc).Find("Label: Test1 ")) << StatusLabel(*doc).GetString();
    }
    EXPECT_EQ(StatusLabel(*loaded), StatusLabel(*selected));
    EXPECT_EQ(0u, boxes.Count());

    // Changed: closing names the file and its family; Cancel keeps the project open.
    ASSERT_TRUE(selected->SetAreaWidth(61000, 0));
    boxes.Answer(IDCANCEL);
    EXPECT_FALSE(selected->SaveModified());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(Question("Test1", "Cables"), std::string(boxes.Last().text));

    // "Save label" writes Test1.label itself.
    ASSERT_TRUE(Command(*selected, ID_LABEL_SAVE));
    EXPECT_EQ(0u, dialogs.Count());
    EXPECT_EQ(61000, WidthInFile(library));
    EXPECT_FALSE(StockOf(*selected)->IsModified());
    EXPECT_EQ(1u, boxes.Count());
}

// Yes to the label question and the label is not written: its file is read-only, its folder is
// gone, or the person cancels the dialog that asks where. The close stops with the project open
// (the project's own question never comes), the definition stays changed, and a later close asks
// again.
TEST(LibraryLabelSave, ALabelSaveThatFailsOrIsCancelledStopsTheClose)
{
    TempDir dir;
    const CString readOnly = dir.Path("Locked.label");
    WriteLibraryLabel(readOnly);
    const std::string before = ReadFile(readOnly);
    ASSERT_TRUE(::SetFileAttributesA(readOnly, FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(::CreateDirectoryA(dir.Path("gone"), nullptr));
    WriteLibraryLabel(dir.Path("gone\\Moved.label"));

    struct Case {
        const char* name;
        CString path;       // loaded from here
        bool removeFolder;  // the folder goes after loading
        bool pathless;      // a definition from a file whose name the project lost: the dialog comes
        size_t boxes;       // the question, then the error box of a failed write
    };
    const Case cases[] = {
        { "read-only", readOnly, false, false, 2 },
        { "folder gone", dir.Path("gone\\Moved.label"), true, false, 2 },
        { "dialog cancelled", readOnly, false, true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxRecorder boxes;
        FileDialogRecorder dialogs;
        auto doc = NewDoc();
        ASSERT_TRUE(doc->LoadLabelDefinition(c.path));
        if (c.removeFolder) {
            ASSERT_TRUE(::DeleteFileA(c.path));
            ASSERT_TRUE(::RemoveDirectoryA(dir.Path("gone")));
        }
        if (c.pathless)
            StockOf(*doc)->SetPath("");
        ASSERT_TRUE(doc->SetAreaWidth(52000, 0));
        doc->SetModifiedFlag(FALSE);   // only the label is changed: the project would close quietly
        if (c.pathless)
            dialogs.AnswerCancel();

        boxes.Answer(IDYES);
        EXPECT_FALSE(doc->SaveModified());
        ASSERT_EQ(c.boxes, boxes.Count());
        EXPECT_NE(std::string(boxes[0].text).find("is modified. Do you want to save it?"), std::string::npos);
        if (c.boxes == 2) {
            EXPECT_EQ(0, CString(boxes[1].text).Find("Can not open file ")) << boxes[1].text.GetString();
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes[1].Icon());
        }
        EXPECT_EQ(c.pathless ? 1u : 0u, dialogs.Count());
        EXPECT_TRUE(StockOf(*doc)->IsModified());
        EXPECT_STREQ(c.pathless ? "" : c.path.GetString(), StockOf(*doc)->GetPath());

        boxes.Clear();
        boxes.Answer(IDCANCEL);
        EXPECT_FALSE(doc->SaveModified());
        EXPECT_EQ(1u, boxes.Count());
    }
    EXPECT_EQ(before, ReadFile(readOnly));
    ::SetFileAttributesA(readOnly, FILE_ATTRIBUTE_NORMAL);
}

// "Save label as" under a name that cannot be written: the definition stays with its file and
// stays changed, and the next "Save label" writes that file. A good "Save label as" moves it.
TEST(LibraryLabelSave, SaveLabelAsMovesTheDefinitionOnlyAfterAGoodWrite)
{
    MessageBoxRecorder boxes;
    FileDialogRecorder dialogs;
    TempDir dir;
    const CString library = dir.Path("Small.label");
    WriteLibraryLabel(library);
    const std::string before = ReadFile(library);
    auto doc = NewDoc();
    ASSERT_TRUE(doc->LoadLabelDefinition(library));
    ASSERT_TRUE(doc->SetAreaWidth(52000, 0));

    const CString missing = dir.Path("missing\\Other.label");
    dialogs.AnswerPath(missing);
    ASSERT_TRUE(Command(*doc, ID_LABEL_SAVE_AS));
    ASSERT_EQ(1u, dialogs.Count());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(CString("Can not open file ") + missing, boxes.Last().text);
    EXPECT_STREQ(library, StockOf(*doc)->GetPath());
    EXPECT_TRUE(StockOf(*doc)->IsModified());
    EXPECT_EQ(before, ReadFile(library));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(missing));

    ASSERT_TRUE(Command(*doc, ID_LABEL_SAVE));
    EXPECT_EQ(1u, dialogs.Count()) << "Save label knows its file";
    EXPECT_EQ(52000, WidthInFile(library));
    EXPECT_FALSE(StockOf(*doc)->IsModified());

    ASSERT_TRUE(doc->SetAreaWidth(61000, 0));
    const CString other = dir.Path("Other.label");
    dialogs.AnswerPath(other);
    ASSERT_TRUE(Command(*doc, ID_LABEL_SAVE_AS));
    EXPECT_STREQ(other, StockOf(*doc)->GetPath());
    EXPECT_FALSE(StockOf(*doc)->IsModified());
    EXPECT_EQ(61000, WidthInFile(other));
    EXPECT_EQ(52000, WidthInFile(library));
    EXPECT_EQ(1u, boxes.Count());
}
