/*
 * Main MDI frame window: creating it applies the stored visual look, then builds the ribbon and a
 * two-pane status bar and registers pictures for the context menus. The look id is kept in the
 * application object's field when the application is this program's class, with the frame's own
 * copy as a fallback. It is read from the profile when the frame is constructed and written back
 * each time a look command runs. The frame also opens files dropped on it as documents, and lets
 * other code reach ribbon elements by command id to fill the family combo box or read an edit's
 * text. On destruction it sets the flag a holder gave it, if any.
 */
#include "ui/mainframe.h"

#include "framework/app.h"
#include "framework/edit.h"
#include "framework/menuimages.h"
#include "framework/msgbox.h"
#include "framework/ribbonlook.h"
#include "ui/commandids.h"
#include "ui/labelapp.h"
#include "ui/resourceids.h"

#include <shellapi.h>

namespace {
// The measured width of this 80-character line, in the status bar's font, is the width given to
// both panes.
const char kStatusTemplate[] = "01234567890123456789012345678901234567890123456789012345678901234567890123456789";
// The same line the project document shows while its template has no label.
const char kMakerNotice[] = "  Label design and printing";
// The program asks for the menu pictures drawn in more colours.
constexpr bool kHighColourMenuImages = true;

// Returns null when there is no application object or it is not this program's application class;
// GetApplicationLook then uses the frame's own copy.
COstrelindSoftLabelApp* LabelApp()
{
    return dynamic_cast<COstrelindSoftLabelApp*>(AfxGetApp());
}
} // namespace

// Every look command in the ID_APPLOOK range goes to one handler, which receives the command id
// itself as the look value.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ENDSESSION()
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_WM_DROPFILES()
    ON_COMMAND_RANGE(ID_APPLOOK_FIRST, ID_APPLOOK_LAST, OnApplicationLook)
    ON_UPDATE_COMMAND_UI_RANGE(ID_APPLOOK_FIRST, ID_APPLOOK_LAST, OnUpdateApplicationLook)
    ON_UPDATE_COMMAND_UI(ID_STATUS_PANE_LABEL, OnUpdateStatusPaneLabel)
    ON_UPDATE_COMMAND_UI(ID_STATUS_PANE_ROWS, OnUpdateStatusPaneRows)
    ON_COMMAND(ID_LOCK_DOCUMENT, OnLockDocument)
    ON_UPDATE_COMMAND_UI(ID_LOCK_DOCUMENT, OnUpdateLockDocument)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // Reads the stored look before the window exists, so OnCreate can apply it; SetLookField also
    // copies it into the application object.
    SetLookField(ReadApplicationLook());
}

CMainFrame::~CMainFrame()
{
    // A holder that gave this frame a flag learns through it that the frame has been destroyed.
    if (m_pGoneFlag != nullptr)
        *m_pGoneFlag = true;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    // Applies the look read at construction before the ribbon and status bar are created; this
    // also writes the same value back to the profile.
    OnApplicationLook(GetApplicationLook());
    // Tabbed documents: the strip draws OneNote tabs in the look's colours, without icons, with
    // the close box on the active tab; the document menu sits at its right.
    EnableDocumentMenu(TRUE);
    // The ribbon control has to exist before CreateRibbon fills it and RestoreRibbonState puts
    // back its saved state; any failure here aborts creation.
    if (!m_wndRibbonBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_RIBBON_BAR))
        return -1;
    CreateRibbon();
    RestoreRibbonState();
    if (!CreateStatusBar())
        return -1;
    CString windowsText;
    // The built-in text is used when the string resource is missing.
    if (!windowsText.LoadString(IDS_WINDOWS_DIALOG))
        windowsText = "&Windows...";
    EnableWindowsDialog(ID_WINDOWS_DIALOG, windowsText, TRUE);
    // The context menus show these pictures beside their commands.
    CMenuImages::Get().AddToolBar(IDR_MENU_IMAGES, kHighColourMenuImages ? IDB_MENU_IMAGES_HC : 0);
    // Lays out the client area again now that the ribbon and status bar take their room.
    RecalcLayout();
    return 0;
}

BOOL CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return FALSE;
    static const UINT panes[] = { ID_STATUS_PANE_LABEL, ID_STATUS_PANE_ROWS };
    // The count 2 must match the number of entries in the panes array above.
    if (!m_wndStatusBar.SetIndicators(panes, 2))
        return FALSE;
    int width = m_wndStatusBar.MeasureText(kStatusTemplate);
    // "Pane 1" on the left takes the room the right-hand "Pane 2" leaves.
    m_wndStatusBar.SetPaneInfo(0, ID_STATUS_PANE_LABEL, SBPS_STRETCH, width);
    m_wndStatusBar.SetPaneInfo(1, ID_STATUS_PANE_ROWS, SBPS_NORMAL, width);
    // The label pane starts with the product line; the rows pane starts empty and stays so, since
    // its update handler sets empty text each time.
    m_wndStatusBar.SetPaneText(0, GetProductLine());
    m_wndStatusBar.SetPaneText(1, "");
    return TRUE;
}

const char* CMainFrame::StatusTemplate()
{
    return kStatusTemplate;
}

CString CMainFrame::GetProductLine()
{
    CString name;
    // The application name is used when the title string is missing or empty.
    if (!name.LoadString(IDS_APP_TITLE) || name.IsEmpty())
        name = AfxGetAppName();
    // The pane held 512 bytes: keep the line within that.
    CString line = name + " V10.0" + kMakerNotice;
    // Cutting to 511 characters leaves room for the terminator in 512 bytes.
    return line.GetLength() > 511 ? line.Left(511) : line;
}

void CMainFrame::OnUpdateStatusPaneLabel(CCmdUI* ui)
{
    // The framework calls these update handlers while idle, so the panes keep the same texts
    // CreateStatusBar set.
    ui->SetText(GetProductLine());
}

void CMainFrame::OnUpdateStatusPaneRows(CCmdUI* ui)
{
    ui->SetText("");
}

// ---- the look

UINT CMainFrame::ReadApplicationLook()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return kDefaultApplicationLook;
    // Falls back to the default look when there is no application object or the profile has no
    // entry.
    return app->GetProfileInt(LookSection(), kApplicationLookEntry, static_cast<int>(kDefaultApplicationLook));
}

UINT CMainFrame::GetApplicationLook() const
{
    COstrelindSoftLabelApp* app = LabelApp();
    // The application's field wins; the frame's copy is read only when the application is not this
    // program's class.
    return app != nullptr ? app->m_nAppLook : m_nLookFallback;
}

void CMainFrame::SetLookField(UINT look)
{
    // Both copies are written so that GetApplicationLook answers the same value whichever one it
    // reads.
    m_nLookFallback = look;
    if (COstrelindSoftLabelApp* app = LabelApp())
        app->m_nAppLook = look;
}

void CMainFrame::OnApplicationLook(UINT id)
{
    CWaitCursor wait;
    SetLookField(id);
    CRibbonLook::Apply(id);
    // Redrawing the frame and every child repaints the ribbon and status bar in the new look; this
    // is skipped while there is no window.
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(LookSection(), kApplicationLookEntry, static_cast<int>(id));
}

void CMainFrame::OnUpdateApplicationLook(CCmdUI* ui)
{
    // The look command whose id equals the current look is shown checked as a radio item.
    ui->SetRadio(GetApplicationLook() == ui->m_nID);
}

// ---- files dropped on the frame

void CMainFrame::OnDropFiles(HDROP drop)
{
    SetForegroundWindow();
    // Asking with index 0xFFFFFFFF returns the number of dropped files.
    UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        // A name that does not fit the buffer would open a different (cut) path: leave it.
        UINT length = ::DragQueryFileA(drop, i, nullptr, 0);
        // The returned length excludes the terminator: with MAX_PATH at 260, a 259-character name
        // fits and is opened, while a 260-character one is skipped.
        if (length == 0 || length >= MAX_PATH)
            continue;
        ::DragQueryFileA(drop, i, path, MAX_PATH);
        // Each file is opened as a document in turn; DragFinish releases the drop handle only
        // after the loop.
        if (CWinApp* app = AfxGetApp())
            app->OpenDocumentFile(path);
    }
    ::DragFinish(drop);
}

// ---- ribbon access by command id

CMFCRibbonBaseElement* CMainFrame::FindRibbonElement(UINT id) const
{
    // FALSE includes elements that are not visible; TRUE leaves out copies on the quick access
    // toolbar, so the ribbon's own element is found.
    return m_wndRibbonBar.FindByID(id, FALSE, TRUE);
}

int CMainFrame::AddFamilyNames(const std::vector<CString>& names)
{
    // Answers 0 when no combo box with the family id is on the ribbon.
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(FindRibbonElement(ID_FAMILY_NAME));
    if (combo == nullptr)
        return 0;
    int added = 0;
    for (const CString& name : names) {
        if (name.IsEmpty())
            continue;
        // Empty names are skipped and not counted; longer names are cut, e.g. a 300-character name
        // adds only its first 255.
        combo->AddItem(name.GetLength() > 255 ? name.Left(255) : name);
        ++added;
    }
    return added;
}

CString CMainFrame::GetRibbonText(UINT id, int maxLength) const
{
    auto* edit = dynamic_cast<CMFCRibbonEdit*>(FindRibbonElement(id));
    if (edit == nullptr || maxLength <= 0)
        return CString();
    // One byte beyond maxLength holds the terminator, and the buffer starts zeroed so an unwritten
    // result reads as empty text.
    std::vector<char> buffer(static_cast<size_t>(maxLength) + 1, '\0');
    edit->CopyEditText(buffer.data(), maxLength + 1);
    return CString(buffer.data());
}
