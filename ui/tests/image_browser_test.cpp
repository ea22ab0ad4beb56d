// The thumbnail browser as a child of a test window: what a rescan lists, the pixels it paints,
// selection by mouse messages, the rubber band, scrolling and the capture taken away.
#include "ui/imagebrowser.h"
#include "testsupport/cursorcliprecorder.h"
#include "testsupport/handjpeg.h"
#include "ui/tests/imagefolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace imagefolder;

namespace {

// Hosts the browser as the tests need it: a topmost popup owns a hidden sibling with id 1136 and
// the browser child with id 1051, and the child is subclassed so its CImageBrowser handlers run
// and its state can be read. The rescan and mouse helpers use SendMessage, so their effects are
// complete when they return.
class BrowserHost {
public:
    BrowserHost(int width, int height)
    {
        // The classes must be registered before kImageBrowserClass is created below, or that
        // CreateWindowExA call has no class to use.
        RegisterImageWindowClasses();
        // The host is 40 pixels larger each way so the browser placed at (10, 10) fits inside it;
        // it is topmost and brought to the foreground so screen pixel reads see it uncovered.
        m_host = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 40, 40,
                                   width + 40, height + 40, nullptr, nullptr, nullptr, nullptr);
        // The browser scans only inside a dialog that has the file-type combo box.
        ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, m_host, reinterpret_cast<HMENU>(1136), nullptr,
                          nullptr);
        // WS_VSCROLL gives the vertical scroll bar whose SB_VERT range and position the scroll
        // tests read.
        HWND wnd = ::CreateWindowExA(0, kImageBrowserClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, width,
                                     height, m_host, reinterpret_cast<HMENU>(1051), nullptr, nullptr);
        // Attaches the CImageBrowser object to the window already created.
        browser.SubclassWindow(wnd);
        ::SetForegroundWindow(m_host);
    }
    // Destroying the host also destroys its browser child before Drain runs.
    ~BrowserHost()
    {
        ::DestroyWindow(m_host);
        Drain();
    }
    // The rescan is handled synchronously and UpdateWindow paints at once, so the cells are drawn
    // before any pixel is read.
    void Rescan()
    {
        browser.SendMessage(WM_IMAGEBROWSER_RESCAN);
        browser.UpdateWindow();
    }
    // MK_LBUTTON is always set because the button is down; flags adds MK_SHIFT or MK_CONTROL. The
    // point is the cell's centre in client coordinates.
    void Down(int index, UINT flags)
    {
        const POINT p = CellCentre(browser, index);
        browser.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, At(p.x, p.y));
    }
    // The release carries only the extra flags, without MK_LBUTTON, since the button is up by
    // then; a Ctrl toggle takes effect here.
    void Up(int index, UINT flags)
    {
        const POINT p = CellCentre(browser, index);
        browser.SendMessage(WM_LBUTTONUP, flags, At(p.x, p.y));
    }
    // Press and release on the same cell, with the same modifier flags for both.
    void Click(int index, UINT flags = 0)
    {
        Down(index, flags);
        Up(index, flags);
    }
    // Collects entry indices in the order they were selected, stopping at the first negative
    // return; Ctrl-selecting 0, then 2, then 1 gives {0, 2, 1}.
    std::vector<int> Order() const
    {
        std::vector<int> order;
        for (int k = 0; browser.GetSelectionOrder(k) >= 0; ++k)
            order.push_back(browser.GetSelectionOrder(k));
        return order;
    }

    CImageBrowser browser;

private:
    HWND m_host = nullptr;
};

// Screen colours of decoded thumbnails are compared through NearColour with a tolerance of 48, not
// exactly.
bool Near(COLORREF a, COLORREF b)
{
    return picturefiles::NearColour(a, b, 48);
}

// The client rectangle in screen coordinates, the space ClipCursor works in, so it can be matched
// against the recorded clip.
RECT ScreenClient(const CWnd& wnd)
{
    RECT r;
    wnd.GetClientRect(&r);
    wnd.ClientToScreen(&r);
    return r;
}

// RECT has no operator==, so the four edges are compared one by one.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each test of this fixture starts with a fresh folder of picture kinds; the ASSERT in SetUp stops
// the test if writing them fails.
class ImageBrowserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteKinds(m_dir)); }
    TempDir m_dir;
};

}  // namespace

TEST_F(ImageBrowserTest, RescanListsThePicturesInFileSystemOrderAndPaintsEachCell)
{
    // The browser lists the current folder, so the test folder is made current before the host is
    // built and rescanned.
    CurrentFolder folder(m_dir.Path());
    BrowserHost host(400, 200);
    host.Rescan();
    const std::vector<std::string> expected = ImageNamesInOrder(m_dir.Path());
    ASSERT_EQ(6u, expected.size());
    ASSERT_EQ(6, host.browser.GetEntryCount());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], host.browser.GetEntryName(i)) << i;
    EXPECT_EQ(0, host.browser.GetScrollPos(SB_VERT));

    // The pixels are read from the screen, which shows the new top-level window a moment after it
    // was painted: the first cell's frame is waited for.
    const RECT first = host.browser.CellRect(0);
    WaitForScreenPixel(host.browser.m_hWnd, POINT{first.left - 1, first.top + 24}, RGB(128, 128, 128));
    for (int i = 0; i < 6; ++i) {
        const std::string name = host.browser.GetEntryName(i);
        const COLORREF want = name == "a.png"   ? kYellow
                              : name == "b.jpg" ? kGreen
                              : name == "c.bmp" ? kBlue
                              : name == "d.wmf" ? kRed
                              : name == "F.PNG" ? kMagenta
                                                : kCyan;   // e.jpeg: the holder factory reads ".jpeg" too
        // Cell centres are sampled, away from the frame, so the thumbnail's own colour is read.
        const COLORREF got = ScreenPixel(host.browser.m_hWnd, CellCentre(host.browser, i));
        EXPECT_TRUE(Near(got, want)) << name << " " << std::hex << got;
        // The grey frame one pixel outside the cell.
        const RECT cell = host.browser.CellRect(i);
        EXPECT_EQ(RGB(128, 128, 128), ScreenPixel(host.browser.m_hWnd, POINT{cell.left - 1, cell.top + 24}));
    }

    host.Click(2);
    host.browser.UpdateWindow();
    const RECT cell = host.browser.CellRect(2);
    // The selection's frame, too, reaches the screen a moment after it was painted.
    WaitForScreenPixel(host.browser.m_hWnd, POINT{cell.left - 4, cell.top + 24}, kNavy);
    // The navy selection frame lies 4 pixels outside the cell; it is checked on the left edge and
    // on the top edge.
    EXPECT_EQ(kNavy, ScreenPixel(host.browser.m_hWnd, POINT{cell.left - 4, cell.top + 24}));
    EXPECT_EQ(kNavy, ScreenPixel(host.browser.m_hWnd, POINT{cell.left + 24, cell.top - 4}));
    const RECT other = host.browser.CellRect(3);
    // Cell 3 was not clicked, so the same spot beside it must not be navy.
    EXPECT_NE(kNavy, ScreenPixel(host.browser.m_hWnd, POINT{other.left - 4, other.top + 24}));
}

// Camera-sized JPEG files are shrunk from their DC coefficients; a progressive one, which that
// reading refuses, still shows through the full decoder.
TEST(ImageBrowserLargePictures, ThumbnailsKeepTheAspectCentredAndProgressiveFilesStillShow)
{
    TempDir dir;
    ASSERT_TRUE(picturefiles::WritePicture(dir.Path("big.jpg").GetString(), GUID_ContainerFormatJpeg, 1600, 1200,
                                           picturefiles::QuadrantPixels(1600, 1200)));
    handjpeg::HandJpeg progressive;
    progressive.progressive = true;
    progressive.width = 400;
    progressive.height = 320;
    progressive.mean = [](int c, int, int) { return c == 0 ? 120 : c == 1 ? 90 : 170; };
    const std::string bytes = progressive.Bytes();
    ASSERT_TRUE(dir.WriteBytes("prog.jpg", bytes.data(), bytes.size()));
    // Six more in their own colours: a page of them is read on several threads at once, and each
    // result must land in its own cell.
    const COLORREF colours[6] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200),
                                 RGB(200, 200, 30), RGB(30, 200, 200), RGB(120, 120, 120)};
    // The names c0.jpg to c5.jpg carry the index k of their colour, read back below from the
    // name's second character.
    for (int k = 0; k < 6; ++k) {
        const COLORREF colour = colours[k];
        const std::string name = "c" + std::to_string(k) + ".jpg";
        ASSERT_TRUE(picturefiles::WritePicture(dir.Path(name.c_str()).GetString(), GUID_ContainerFormatJpeg, 800,
                                               600, [colour](int, int) { return colour; }));
    }
    CurrentFolder folder(dir.Path());
    BrowserHost host(500, 200);
    host.Rescan();
    // big.jpg, prog.jpg and the six coloured files make eight entries.
    ASSERT_EQ(8, host.browser.GetEntryCount());
    int big = -1, prog = -1;
    // Entries other than big.jpg and prog.jpg map back to their colour through name[1] minus '0',
    // so "c3.jpg" is checked against colours[3], within a tolerance of 8.
    for (int i = 0; i < 8; ++i) {
        const std::string name = host.browser.GetEntryName(i);
        if (name == "big.jpg")
            big = i;
        else if (name == "prog.jpg")
            prog = i;
        else
            EXPECT_TRUE(picturefiles::NearColour(colours[name[1] - '0'],
                                                 ScreenPixel(host.browser.m_hWnd, CellCentre(host.browser, i)), 8))
                << name;
    }
    ASSERT_GE(big, 0);
    ASSERT_GE(prog, 0);
    // Scaling 1600 by 1200 to 48 wide gives 48 × 1200 / 1600 = 36 rows, centred (48 − 36) / 2 = 6
    // rows down, so rows 2 and 45 fall in the white margin, row 14 in the picture's top half and
    // row 34 in its bottom half.
    const RECT cell = host.browser.CellRect(big);
    auto at = [&](int x, int y) { return ScreenPixel(host.browser.m_hWnd, POINT{cell.left + x, cell.top + y}); };
    // 48 x 36, six white rows above and below.
    EXPECT_EQ(RGB(255, 255, 255), at(24, 2));
    EXPECT_EQ(RGB(255, 255, 255), at(24, 45));
    EXPECT_TRUE(picturefiles::NearColour(RGB(255, 0, 0), at(10, 14), 24)) << std::hex << at(10, 14);
    EXPECT_TRUE(picturefiles::NearColour(RGB(0, 255, 0), at(37, 14), 24)) << std::hex << at(37, 14);
    EXPECT_TRUE(picturefiles::NearColour(RGB(0, 0, 255), at(10, 34), 24)) << std::hex << at(10, 34);
    EXPECT_TRUE(picturefiles::NearColour(RGB(255, 255, 0), at(37, 34), 24)) << std::hex << at(37, 34);
    // Y 120, Cb 90, Cr 170.
    const COLORREF progColour = ScreenPixel(host.browser.m_hWnd, CellCentre(host.browser, prog));
    // By the JFIF conversion, R = 120 + 1.402 × (170 − 128) ≈ 179, G = 120 − 0.344 × (90 − 128) −
    // 0.714 × (170 − 128) ≈ 103, B = 120 + 1.772 × (90 − 128) ≈ 53.
    EXPECT_TRUE(picturefiles::NearColour(RGB(179, 103, 53), progColour, 8)) << std::hex << progColour;
}

TEST_F(ImageBrowserTest, NarrowBrowserKeepsOneColumnAndEmptyFolderStartsAtTheTop)
{
    CurrentFolder folder(m_dir.Path());
    // At 40 pixels wide only one column fits, so entry 1 sits one row pitch below entry 0: top 6 +
    // 60 = 66, left still 6.
    BrowserHost narrow(40, 300);
    narrow.Rescan();
    EXPECT_EQ(1, narrow.browser.GetColumns());
    const RECT second = narrow.browser.CellRect(1);
    EXPECT_EQ(6, second.left);
    EXPECT_EQ(66, second.top);
    SCROLLINFO info = {sizeof info, SIF_ALL};
    narrow.browser.GetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(0, info.nMin);
    // Six entries in one column put the last row at index 5; the range ends 72 past that row's
    // offset, less the 300-pixel client: 5 × 60 + 72 − 300 = 72.
    EXPECT_EQ(5 * 60 + 72 - 300, info.nMax);

    TempDir empty;
    CurrentFolder inEmpty(empty.Path());
    BrowserHost host(400, 200);
    host.Rescan();
    EXPECT_EQ(0, host.browser.GetEntryCount());
    host.browser.GetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(0, info.nPos);
    EXPECT_EQ(0, info.nMax);   // never below 0
    EXPECT_STREQ("", host.browser.GetSelectedPath(0));
}

TEST_F(ImageBrowserTest, ListsAtMost1024FilesAndScrollsByWholeRows)
{
    TempDir many;
    // The files hold only two bytes, yet they are still listed.
    const char bytes[] = "BM";
    for (int i = 0; i < 1030; ++i) {
        char name[32];
        wsprintfA(name, "p%04d.bmp", i);
        ASSERT_TRUE(many.WriteBytes(name, bytes, 2));
    }
    CurrentFolder folder(many.Path());
    BrowserHost host(366, 200);   // 6 columns
    host.Rescan();
    // 1030 files are written, but the list stops at 1024.
    EXPECT_EQ(1024, host.browser.GetEntryCount());
    SCROLLINFO info = {sizeof info, SIF_ALL};
    host.browser.GetScrollInfo(SB_VERT, &info);
    RECT client;
    host.browser.GetClientRect(&client);
    const int columns = host.browser.GetColumns();
    // The last entry, index 1023, lies in row 1023 / columns; with 6 columns that is row 170, so
    // nMax = 170 × 60 + 72 − client height.
    EXPECT_EQ((1023 / columns) * 60 + 72 - client.bottom, info.nMax);
    EXPECT_EQ(0, info.nPos);

    host.browser.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    // One line down moves one whole row of 60, so cell 0's top goes from 6 to −54.
    EXPECT_EQ(60, host.browser.GetScrollPos(SB_VERT));
    EXPECT_EQ(6 - 60, host.browser.CellRect(0).top);
    // A page is the whole rows that fit in the client height less 8, and a page step moves one row
    // less than that; for a 200-pixel client, (192 / 60) × 60 = 180, a step of 120, position 60 →
    // 180.
    const int page = ((client.bottom - 8) / 60) * 60;
    host.browser.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(60 + page - 60, host.browser.GetScrollPos(SB_VERT));
    host.browser.SendMessage(WM_VSCROLL, SB_PAGEUP);
    // Page up moves back by the same step, to 60.
    EXPECT_EQ(60, host.browser.GetScrollPos(SB_VERT));
    host.browser.SendMessage(WM_VSCROLL, SB_ENDSCROLL);   // ignored
    EXPECT_EQ(60, host.browser.GetScrollPos(SB_VERT));
    // The first line up reaches 0; the second is clamped there.
    host.browser.SendMessage(WM_VSCROLL, SB_LINEUP);
    host.browser.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(0, host.browser.GetScrollPos(SB_VERT));
}

TEST_F(ImageBrowserTest, ClicksCtrlTogglesAndShiftRangesBuildTheSelectionOrder)
{
    CurrentFolder folder(m_dir.Path());
    BrowserHost host(400, 200);
    host.Rescan();

    // Shift without an earlier anchor: the hit alone.
    host.Click(3, MK_SHIFT);
    EXPECT_EQ(std::vector<int>({3}), host.Order());

    // A plain click replaces the whole selection, and once released leaves no drag in progress.
    host.Click(0);
    EXPECT_EQ(std::vector<int>({0}), host.Order());
    EXPECT_FALSE(host.browser.IsDragging());

    // Ctrl toggles on the release.
    host.Down(2, MK_CONTROL);
    EXPECT_FALSE(host.browser.IsSelected(2));
    host.Up(2, MK_CONTROL);
    EXPECT_TRUE(host.browser.IsSelected(2));
    // Ctrl-clicks append entries in the order they are clicked.
    host.Click(1, MK_CONTROL);
    EXPECT_EQ(std::vector<int>({0, 2, 1}), host.Order());
    // Ctrl-clicking a selected entry removes it; the others keep their order.
    host.Click(2, MK_CONTROL);
    EXPECT_EQ(std::vector<int>({0, 1}), host.Order());
    EXPECT_EQ(2, host.browser.GetSelectedCount());

    // Shift ranges both ways from the last hit.
    host.Click(1);
    // From anchor 1 to 4 the range is added walking from the anchor: 1, 2, 3, 4.
    host.Click(4, MK_SHIFT);
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4}), host.Order());
    // The anchor is now 4, the last hit, so the range to 2 runs 4, 3, 2 and replaces the rest.
    host.Click(2, MK_SHIFT);
    EXPECT_EQ(std::vector<int>({4, 3, 2}), host.Order());
    // Ctrl+Shift over entries already selected adds only the new ones, once.
    host.Click(0, MK_SHIFT | MK_CONTROL);
    // From anchor 2 to 0 the range is 2, 1, 0; 2 is already selected, so 1 and 0 are appended.
    EXPECT_EQ(std::vector<int>({4, 3, 2, 1, 0}), host.Order());
    EXPECT_EQ(5, host.browser.GetSelectedCount());

    char expected[260];
    ASSERT_TRUE(CImageBrowser::JoinPath(m_dir.Path().GetString(), host.browser.GetEntryName(4), expected));
    // Selected paths follow the selection order: index 0 is entry 4, chosen first, and index 4 is
    // entry 0.
    EXPECT_STREQ(expected, host.browser.GetSelectedPath(0));
    EXPECT_EQ(m_dir.Path() + "\\" + host.browser.GetEntryName(0), CString(host.browser.GetSelectedPath(4)));
    // Indices outside 0 to count − 1, including 1024 and −1, give an empty string.
    EXPECT_STREQ("", host.browser.GetSelectedPath(5));
    EXPECT_STREQ("", host.browser.GetSelectedPath(1024));
    EXPECT_STREQ("", host.browser.GetSelectedPath(-1));

    // Focus elsewhere clears the selection.
    ::SetFocus(nullptr);
    EXPECT_EQ(0, host.browser.GetSelectedCount());
}

TEST(ImageBrowserPaths, RootFolderAndOverlongPaths)
{
    char out[260];
    ASSERT_TRUE(CImageBrowser::JoinPath("C:\\", "a.png", out));
    // A folder that already ends in a backslash gets no second one.
    EXPECT_STREQ("C:\\a.png", out);
    ASSERT_TRUE(CImageBrowser::JoinPath("C:\\pics", "a.png", out));
    EXPECT_STREQ("C:\\pics\\a.png", out);
    const std::string folder = "C:\\" + std::string(248, 'f');
    EXPECT_TRUE(CImageBrowser::JoinPath(folder.c_str(), "abc.bmp", out));   // 259 bytes: fits
    // 3 + 248 + 1 + 8 = 260 characters need 261 bytes with the terminator, one more than the
    // 260-byte buffer, so the join fails and leaves out empty.
    EXPECT_FALSE(CImageBrowser::JoinPath(folder.c_str(), "abcd.bmp", out));
    EXPECT_STREQ("", out);
}

TEST_F(ImageBrowserTest, BandSelectsWholeCellsAndLosingTheCaptureEndsDragAndBand)
{
    CurrentFolder folder(m_dir.Path());
    BrowserHost host(400, 200);
    host.Rescan();
    ASSERT_EQ(6, host.browser.GetColumns());

    CursorClipRecorder clips;
    host.Click(5);
    EXPECT_EQ(0u, clips.Count());   // a click on a picture confines nothing
    // (2, 2) lies above the first cell's top at 6, so the press starts a band instead of a drag
    // and, without Ctrl, clears the selection.
    host.browser.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
    EXPECT_TRUE(host.browser.IsBanding());
    EXPECT_EQ(0, host.browser.GetSelectedCount());
    // The band confines the pointer to the browser's client area, in screen coordinates.
    ASSERT_TRUE(clips.Clipped());
    EXPECT_TRUE(SameRect(ScreenClient(host.browser), clips.LastClip()));
    const RECT third = host.browser.CellRect(2);
    // The band reaches 2 pixels past cell 2's bottom-right corner, so cells 0, 1 and 2 lie wholly
    // inside it and are selected in that order.
    host.browser.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(third.right + 2, third.bottom + 2));
    // The release ends the band and lifts the cursor clip.
    host.browser.SendMessage(WM_LBUTTONUP, 0, At(third.right + 2, third.bottom + 2));
    EXPECT_FALSE(host.browser.IsBanding());
    EXPECT_FALSE(clips.Clipped());
    EXPECT_EQ(std::vector<int>({0, 1, 2}), host.Order());

    // A band that only touches cell 1 selects nothing (and, without Ctrl, clears).
    host.browser.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(57, 30));
    host.browser.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(100, 40));
    host.browser.SendMessage(WM_LBUTTONUP, 0, At(100, 40));
    EXPECT_EQ(0, host.browser.GetSelectedCount());

    // The capture taken away mid-band and mid-drag.
    host.browser.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
    ASSERT_TRUE(host.browser.IsBanding());
    ASSERT_TRUE(clips.Clipped());
    ::ReleaseCapture();
    EXPECT_FALSE(host.browser.IsBanding());
    EXPECT_FALSE(clips.Clipped());

    // And cancelled mid-band (a dialog or a menu taking over).
    host.browser.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
    ASSERT_TRUE(host.browser.IsBanding());
    ASSERT_TRUE(clips.Clipped());
    // WM_CANCELMODE ends the band in the same way.
    host.browser.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(host.browser.IsBanding());
    EXPECT_FALSE(clips.Clipped());
    // A press on a picture, not yet released, starts a drag instead of a band.
    host.Down(1, 0);
    ASSERT_TRUE(host.browser.IsDragging());
    // Cancelling the drag also releases the mouse capture, so no window holds it afterwards.
    host.browser.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(host.browser.IsDragging());
    EXPECT_EQ(nullptr, ::GetCapture());
}
