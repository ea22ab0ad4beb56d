// Where the picture lands: the fit of the viewport, and the pixels of the preview window after the
// handler has previewed good and bad streams, been resized and repainted in parts.
#include "previewhandler/placeablemetafile.h"
#include "previewhandler/previewwindow.h"
#include "previewhandler/tests/previewtestsupport.h"
#include "previewhandler/wmfpreviewhandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

RECT Rect(LONG left, LONG top, LONG right, LONG bottom)
{
    return RECT{left, top, right, bottom};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult RectIs(const RECT& actual, const RECT& expected)
{
    if (SameRect(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
                                         << actual.bottom << ") instead of (" << expected.left << ", " << expected.top
                                         << ", " << expected.right << ", " << expected.bottom << ")";
}

// One handler previewing `file` in `rect` of a host window.
class PreviewOf {
public:
    // Initialize and SetWindow come before DoPreview, as the handler needs them. The preview
    // windows already under the parent are collected first. That way the window DoPreview makes is
    // told apart from another handler's window under the same host, as when two previews share one
    // host.
    PreviewOf(HWND parent, const RECT& rect, const Bytes& file) : m_handler(new WmfPreviewHandler)
    {
        ComRef<IStream> stream(StreamOver(file));
        EXPECT_EQ(m_handler->Initialize(stream.get(), STGM_READ), S_OK);
        EXPECT_EQ(m_handler->SetWindow(parent, &rect), S_OK);
        std::vector<HWND> before;
        // FindWindowExW with `w` as the child to start after gives the next sibling of class
        // PreviewWindow titled WMF_PREVIEW, so this walks every such child of the parent.
        for (HWND w = FindPreviewWindow(parent); w; w = FindWindowExW(parent, w, L"PreviewWindow", L"WMF_PREVIEW"))
            before.push_back(w);
        m_result = m_handler->DoPreview();
        // The loop stops at the first window not collected before. When DoPreview made no window,
        // m_window stays null and nothing is painted.
        for (HWND w = FindPreviewWindow(parent); w && !m_window; w = FindWindowExW(parent, w, L"PreviewWindow", L"WMF_PREVIEW"))
            if (std::find(before.begin(), before.end(), w) == before.end())
                m_window = w;
        if (m_window)
            PaintNow(m_window);
    }
    // The handler is only released here, never deleted. ReleasingTheHandlerDestroysItsWindow
    // relies on this one release taking the window and its metafile with it.
    ~PreviewOf() { m_handler->Release(); }
    // Copies are deleted because two copies would each release the same handler.
    PreviewOf(const PreviewOf&) = delete;
    PreviewOf& operator=(const PreviewOf&) = delete;

    WmfPreviewHandler* handler() const { return m_handler; }
    HRESULT result() const { return m_result; }
    HWND window() const { return m_window; }

private:
    WmfPreviewHandler* m_handler;
    HRESULT m_result = E_FAIL;
    HWND m_window = nullptr;
};

// The pointer-sized value at offset 0 of the window's extra bytes is taken as the window's
// metafile handle. The tests expect it to be null when the stream gave no picture.
HMETAFILE MetafileOfWindow(HWND window)
{
    return reinterpret_cast<HMETAFILE>(GetWindowLongPtrW(window, 0));
}

} // namespace

// Client 210x210 and a 2:1 picture: the inset area is 3..205 each way, 202 pixels. The picture
// takes the full 202 width and 101 height. It is centred vertically at 3 + (202 - 101) / 2 = 53,
// so it spans 53..154. Zero, one-sided or negative sizes fill the whole inset. The huge sizes keep
// the 2:1 result, so no product of them may overflow.
TEST(FitPreviewViewport, FitsAndCentresThePicture)
{
    struct Case {
        const char* what;
        RECT client;
        LONG width, height;
        RECT viewport;
    } cases[] = {
        {"2:1 in a square", Rect(0, 0, 210, 210), 50800, 25400, Rect(3, 53, 205, 154)},
        {"1:2 in a square", Rect(0, 0, 210, 210), 25400, 50800, Rect(53, 3, 154, 205)},
        {"2:1 in a wide window", Rect(0, 0, 410, 310), 50800, 25400, Rect(3, 53, 405, 254)},
        {"same aspect", Rect(0, 0, 210, 110), 50800, 25400, Rect(3, 3, 205, 104)},
        {"no size fills the inset", Rect(0, 0, 210, 210), 0, 0, Rect(3, 3, 205, 205)},
        {"one side without size", Rect(0, 0, 210, 210), 50800, 0, Rect(3, 3, 205, 205)},
        {"negative size", Rect(0, 0, 210, 210), -50800, 25400, Rect(3, 3, 205, 205)},
        {"offset client", Rect(10, 20, 220, 230), 50800, 25400, Rect(13, 73, 215, 174)},
        // Smaller than a micrometre per pixel: still fitted along the right axis, inside the window.
        {"tiny wide picture", Rect(0, 0, 210, 210), 300, 100, Rect(3, 70, 205, 137)},
        {"tiny tall picture", Rect(0, 0, 210, 210), 100, 300, Rect(70, 3, 137, 205)},
        {"huge sizes", Rect(0, 0, 210, 210), 0x7FFFFFFF, 0x3FFFFFFF, Rect(3, 53, 205, 154)},
        {"just over 10 pixels", Rect(0, 0, 11, 11), 1000, 1000, Rect(3, 3, 6, 6)},
    };
    for (const Case& c : cases) {
        RECT viewport = {};
        ASSERT_TRUE(FitPreviewViewport(c.client, c.width, c.height, &viewport)) << c.what;
        EXPECT_TRUE(RectIs(viewport, c.viewport)) << c.what;
    }
}

// Clients of 10 pixels or less on a side, empty or inverted get false. So does a picture whose
// short side scales to under one pixel: 202 / 1000000 rounds to 0.
TEST(FitPreviewViewport, NothingToPlay)
{
    RECT viewport;
    for (const RECT& client : {Rect(0, 0, 10, 10), Rect(0, 0, 10, 300), Rect(0, 0, 300, 10), Rect(0, 0, 0, 0),
                               Rect(50, 50, 0, 0)})
        EXPECT_FALSE(FitPreviewViewport(client, 50800, 25400, &viewport));
    // So thin that the fitted side rounds to nothing.
    EXPECT_FALSE(FitPreviewViewport(Rect(0, 0, 210, 210), 1000000, 1, &viewport));
    EXPECT_FALSE(FitPreviewViewport(Rect(0, 0, 210, 210), 1, 1000000, &viewport));
}

// Each test gets its own host window to parent its previews.
class PreviewPainting : public ::testing::Test {
protected:
    HostWindow host;
};

TEST_F(PreviewPainting, TwoByOnePictureInASquareWindow)
{
    // The window rectangle is read in screen coordinates and mapped into the host's client
    // coordinates. It must match the rectangle given to SetWindow.
    PreviewOf preview(host.hwnd(), Rect(20, 30, 230, 240), RedTwoByOneFile());
    ASSERT_EQ(preview.result(), S_OK);
    ASSERT_NE(preview.window(), nullptr);
    RECT placed;
    GetWindowRect(preview.window(), &placed);
    MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(RectIs(placed, Rect(20, 30, 230, 240)));

    // Red must cover exactly the fitted viewport: 202 * 101 = 20402 pixels. Every other pixel of
    // the 44100 must be the window colour, so nothing else is drawn.
    const WindowPixels pixels(preview.window());
    ASSERT_EQ(pixels.Width(), 210);
    EXPECT_TRUE(RectIs(pixels.ExtentOf(kRed), Rect(3, 53, 205, 154)));
    EXPECT_EQ(pixels.Count(kRed), 202 * 101);
    EXPECT_EQ(pixels.Count(WindowColour()), 210 * 210 - 202 * 101);
}

TEST_F(PreviewPainting, PictureWithoutSizeFillsTheInsetRectangle)
{
    // This header gives the picture no size, so the red fills the whole inset rectangle instead of
    // a 2:1 area.
    const Bytes bits = FilledRectangleMetafile(2000, 1000, kRed);
    PreviewOf preview(host.hwnd(), Rect(0, 0, 210, 210), Concat(PlaceableHeader(0, 0, 2000, 1000, 0), bits));
    ASSERT_EQ(preview.result(), S_OK);
    EXPECT_TRUE(RectIs(WindowPixels(preview.window()).ExtentOf(kRed), Rect(3, 3, 205, 205)));
}

TEST_F(PreviewPainting, SmallWindowsShowOnlyTheBackground)
{
    // For windows 10 pixels or less on a side, DoPreview still succeeds but only the background is
    // painted. At 11x11 the 3x3 inset shows some red.
    for (const RECT& rect : {Rect(0, 0, 10, 10), Rect(0, 0, 10, 200), Rect(0, 0, 200, 10)}) {
        PreviewOf preview(host.hwnd(), rect, RedTwoByOneFile());
        ASSERT_EQ(preview.result(), S_OK);
        const WindowPixels pixels(preview.window());
        EXPECT_EQ(pixels.Count(WindowColour()), pixels.Width() * pixels.Height());
    }
    PreviewOf eleven(host.hwnd(), Rect(0, 0, 11, 11), RedTwoByOneFile());
    EXPECT_GT(WindowPixels(eleven.window()).Count(kRed), 0);
}

TEST_F(PreviewPainting, BadStreamsShowOnlyTheBackground)
{
    // Each variant breaks one part of a good file.
    const Bytes file = RedTwoByOneFile();
    Bytes wrongKey = file;
    PutDword(wrongKey, 0, 0x9AC6CDD6);
    Bytes lyingRecord = file;
    // This is the size field of the first record, after the 22-byte placeable header and the
    // 18-byte metafile header. It is set far beyond the file's end.
    PutDword(lyingRecord, 22 + 18, 0x10000);
    Bytes lyingCount = file;
    PutWord(lyingCount, 22 + 10, 0); // no object table, but objects are selected
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", Bytes()},
        {"wrong key", wrongKey},
        {"half a header", Bytes(file.begin(), file.begin() + 11)},
        {"header only", Bytes(file.begin(), file.begin() + 22)},
        {"records cut", Bytes(file.begin(), file.end() - 8)},
        {"record size too large", lyingRecord},
        {"object table too small", lyingCount},
    };
    // A bad stream is not an error to the host: DoPreview returns S_OK and makes a window. The
    // window shows only background and holds no metafile.
    for (const Case& c : cases) {
        PreviewOf preview(host.hwnd(), Rect(0, 0, 210, 210), c.bytes);
        EXPECT_EQ(preview.result(), S_OK) << c.what;
        ASSERT_NE(preview.window(), nullptr) << c.what;
        const WindowPixels pixels(preview.window());
        EXPECT_EQ(pixels.Count(WindowColour()), 210 * 210) << c.what;
        EXPECT_EQ(MetafileOfWindow(preview.window()), nullptr) << c.what;
    }
}

// SetRect must resize the window's client area to the new rectangle.
TEST_F(PreviewPainting, ResizingRedrawsTheWholePicture)
{
    PreviewOf preview(host.hwnd(), Rect(0, 0, 210, 210), RedTwoByOneFile());
    const RECT larger = Rect(0, 0, 410, 310);
    ASSERT_EQ(preview.handler()->SetRect(&larger), S_OK);
    RECT client;
    GetClientRect(preview.window(), &client);
    EXPECT_TRUE(RectIs(client, Rect(0, 0, 410, 310)));

    // Only what the resize invalidated is painted here: that must already be the whole new picture.
    PaintNow(preview.window());
    const WindowPixels afterResize(preview.window());
    // The invalidated area alone must already give the viewport fitted to 410x310: 402 wide, 201
    // high, from 3,53.
    EXPECT_TRUE(RectIs(afterResize.ExtentOf(kRed), Rect(3, 53, 405, 254)));
    EXPECT_EQ(afterResize.Count(kRed), 402 * 201);

    // A partial repaint draws the matching part of the same picture, not a shrunken copy.
    const RECT part = Rect(0, 40, 120, 120);
    // FALSE leaves the background unerased. The part then repainted must match the earlier pixels
    // exactly, which it would not if the picture were fitted to the part's own size.
    InvalidateRect(preview.window(), &part, FALSE);
    PaintNow(preview.window());
    EXPECT_TRUE(WindowPixels(preview.window()) == afterResize);
}

TEST_F(PreviewPainting, SecondPreviewFailsUntilUnloaded)
{
    PreviewOf preview(host.hwnd(), Rect(0, 0, 210, 210), RedTwoByOneFile());
    ASSERT_EQ(preview.result(), S_OK);
    // While a preview exists, a second DoPreview fails and adds no sibling window.
    EXPECT_EQ(preview.handler()->DoPreview(), E_FAIL);
    EXPECT_EQ(FindWindowExW(host.hwnd(), preview.window(), L"PreviewWindow", nullptr), nullptr);

    // The metafile is taken before Unload so that afterwards GetObjectType can show it was deleted
    // along with the window.
    const HMETAFILE metafile = MetafileOfWindow(preview.window());
    EXPECT_EQ(GetObjectType(metafile), DWORD(OBJ_METAFILE));
    EXPECT_EQ(preview.handler()->Unload(), S_OK);
    EXPECT_FALSE(IsWindow(preview.window()));
    EXPECT_EQ(FindPreviewWindow(host.hwnd()), nullptr);
    EXPECT_EQ(GetObjectType(metafile), 0u) << "the window deletes its metafile";
    // Without a stream there is nothing to preview.
    EXPECT_EQ(preview.handler()->DoPreview(), E_FAIL);

    // A new Initialize after Unload lets DoPreview succeed again with a fresh window, painted the
    // same as the first.
    ComRef<IStream> stream(StreamOver(RedTwoByOneFile()));
    ASSERT_EQ(preview.handler()->Initialize(stream.get(), STGM_READ), S_OK);
    ASSERT_EQ(preview.handler()->DoPreview(), S_OK);
    HWND again = FindPreviewWindow(host.hwnd());
    ASSERT_NE(again, nullptr);
    PaintNow(again);
    EXPECT_EQ(WindowPixels(again).Count(kRed), 202 * 101);
}

TEST_F(PreviewPainting, UnloadingOneHandlerLeavesTheOtherPainting)
{
    // Two handlers on one host each get their own window and metafile. Unloading the second must
    // delete only its own metafile, and the first must still repaint all its red.
    PreviewOf first(host.hwnd(), Rect(0, 0, 210, 210), RedTwoByOneFile());
    PreviewOf second(host.hwnd(), Rect(220, 0, 430, 210), RedTwoByOneFile());
    ASSERT_NE(first.window(), second.window());
    const HMETAFILE firstMetafile = MetafileOfWindow(first.window());
    const HMETAFILE secondMetafile = MetafileOfWindow(second.window());
    ASSERT_NE(firstMetafile, secondMetafile);

    EXPECT_EQ(second.handler()->Unload(), S_OK);
    EXPECT_EQ(GetObjectType(secondMetafile), 0u);
    EXPECT_EQ(GetObjectType(firstMetafile), DWORD(OBJ_METAFILE));
    InvalidateRect(first.window(), nullptr, TRUE);
    PaintNow(first.window());
    EXPECT_EQ(WindowPixels(first.window()).Count(kRed), 202 * 101);
}

TEST_F(PreviewPainting, ReleasingTheHandlerDestroysItsWindow)
{
    HWND window;
    HMETAFILE metafile;
    {
        // Leaving this scope runs ~PreviewOf, whose Release must destroy the window and delete its
        // metafile.
        PreviewOf preview(host.hwnd(), Rect(0, 0, 210, 210), RedTwoByOneFile());
        window = preview.window();
        metafile = MetafileOfWindow(window);
        ASSERT_NE(metafile, nullptr);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetObjectType(metafile), 0u);
}

TEST_F(PreviewPainting, WindowRectangleAndParentFollowSetWindow)
{
    PreviewOf preview(host.hwnd(), Rect(0, 0, 210, 210), RedTwoByOneFile());
    HostWindow other;
    const RECT moved = Rect(5, 6, 105, 56);
    // SetWindow moves the existing window to the new parent and rectangle, in that parent's
    // coordinates, without making a new one.
    ASSERT_EQ(preview.handler()->SetWindow(other.hwnd(), &moved), S_OK);
    EXPECT_EQ(GetParent(preview.window()), other.hwnd());
    EXPECT_EQ(FindPreviewWindow(other.hwnd()), preview.window());
    RECT placed;
    GetWindowRect(preview.window(), &placed);
    MapWindowPoints(nullptr, other.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(RectIs(placed, moved));

    // A call without parent or rectangle changes nothing.
    EXPECT_EQ(preview.handler()->SetWindow(nullptr, &moved), S_OK);
    EXPECT_EQ(preview.handler()->SetWindow(host.hwnd(), nullptr), S_OK);
    EXPECT_EQ(GetParent(preview.window()), other.hwnd());
    HWND parent = nullptr;
    EXPECT_EQ(preview.handler()->GetWindow(&parent), S_OK);
    EXPECT_EQ(parent, other.hwnd());
    // `other` is declared after `preview`, so it is destroyed first. Unloading here removes the
    // preview window while its parent still exists.
    preview.handler()->Unload();
}

TEST_F(PreviewPainting, WithoutAParentTheWindowIsNotMadeAndTheErrorIsReported)
{
    // Without SetWindow there is no parent. DoPreview must fail with a code other than
    // E_UNEXPECTED. The handler is released by hand because PreviewOf is not used.
    WmfPreviewHandler* handler = new WmfPreviewHandler;
    ComRef<IStream> stream(StreamOver(RedTwoByOneFile()));
    handler->Initialize(stream.get(), STGM_READ);
    const HRESULT hr = handler->DoPreview();
    EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
    EXPECT_NE(hr, E_UNEXPECTED);
    handler->Release();
}

namespace {

// One record of a hand-made metafile: its size in words, its function, its parameter words.
void AppendRecord(Bytes& bits, uint16_t function, const std::vector<uint16_t>& params)
{
    // The layout is a dword size in 16-bit words (3 header words plus the parameters), then a word
    // function, then the parameter words. For example, two parameters give 5 words, which is 10
    // bytes.
    const size_t at = bits.size();
    bits.resize(at + 6 + 2 * params.size(), 0);
    PutDword(bits, at, uint32_t(3 + params.size()));
    PutWord(bits, at + 4, function);
    for (size_t i = 0; i < params.size(); ++i)
        PutWord(bits, at + 6 + 2 * i, params[i]);
}

void AppendSolidBrush(Bytes& bits, COLORREF colour)
{
    // The parameters are brush style, the COLORREF split into low and high words, and a zero
    // hatch.
    AppendRecord(bits, META_CREATEBRUSHINDIRECT,
                 {BS_SOLID, uint16_t(colour & 0xFFFF), uint16_t(colour >> 16), 0});
}

// A comment record that brings the bits to `size` bytes.
void PadTo(Bytes& bits, size_t size)
{
    // The difference is counted in whole words, so an odd byte is dropped. There must be room for
    // at least 5 words: 3 for the record header and 2 for the escape's function and byte count.
    // Example: 65000 bytes of room gives 32500 words, 32497 parameters and a stated count of 2 *
    // 32495 = 64990 bytes.
    const size_t words = (size - bits.size()) / 2;
    std::vector<uint16_t> params(words - 3, 0);
    params[0] = MFCOMMENT;
    params[1] = uint16_t(std::min<size_t>(2 * (words - 5), 0xFFFF));
    AppendRecord(bits, META_ESCAPE, params);
}

const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// A placeable metafile of about 1.5 MiB over 0..1000 x 0..1000: within its first mebibyte a red
// left half and then comments; a blue right half whose polygon record lies across the mebibyte's
// end; beyond it more comments and a green square over everything.
Bytes MetafileOfOneAndAHalfMebibytes()
{
    // The 18-byte metafile header has type 1 and is 9 words long, with version 0x300. Its size in
    // words at offset 6 is written at the end, once the size is known.
    Bytes bits(18, 0);
    PutWord(bits, 0, 1);
    PutWord(bits, 2, 9);
    PutWord(bits, 4, 0x300);
    // Objects are selected by table index: the null pen is 0 and the red, blue and green brushes
    // are 1, 2 and 3.
    PutWord(bits, 10, 4);                       // objects: no pen and three brushes
    AppendRecord(bits, META_SETWINDOWORG, {0, 0});
    AppendRecord(bits, META_SETWINDOWEXT, {1000, 1000});
    AppendRecord(bits, META_CREATEPENINDIRECT, {PS_NULL, 0, 0, 0, 0});
    AppendRecord(bits, META_SELECTOBJECT, {0});
    AppendSolidBrush(bits, kRed);
    AppendRecord(bits, META_SELECTOBJECT, {1});
    AppendRecord(bits, META_RECTANGLE, {1000, 500, 0, 0});
    // Comments of 65000 bytes are added while there is room, then a last one ends exactly 4000
    // bytes before the limit. The blue brush (14 bytes) and its selection (8 bytes) then place the
    // polygon at limit - 3978. The polygon takes 3 + 1 + 4000 = 4004 words, which is 8008 bytes,
    // so it ends at limit + 4030.
    while (bits.size() + 70000 < kMaxPreviewMetafileBytes - 4000)
        PadTo(bits, bits.size() + 65000);
    PadTo(bits, kMaxPreviewMetafileBytes - 4000);
    AppendSolidBrush(bits, kBlue);
    AppendRecord(bits, META_SELECTOBJECT, {2});
    // A polygon of 2000 points (mostly the corners again), so that its record runs from 4 KiB before
    // the end of what is read to 4 KiB after it.
    std::vector<uint16_t> polygon = {2000};
    const uint16_t corners[4][2] = {{500, 0}, {1000, 0}, {1000, 1000}, {500, 1000}};
    for (int i = 0; i < 2000; ++i) {
        // Points past the fourth repeat the last corner, so the shape stays the right half.
        polygon.push_back(corners[std::min(i, 3)][0]);
        polygon.push_back(corners[std::min(i, 3)][1]);
    }
    const size_t polygonAt = bits.size();
    AppendRecord(bits, META_POLYGON, polygon);
    EXPECT_LT(polygonAt, kMaxPreviewMetafileBytes);
    EXPECT_GT(bits.size(), kMaxPreviewMetafileBytes);
    // Past one and a half times the limit comes the green square covering the whole picture. A
    // function-0 record of 3 words then ends the metafile.
    while (bits.size() < 3 * kMaxPreviewMetafileBytes / 2)
        PadTo(bits, bits.size() + 65000);
    AppendSolidBrush(bits, kGreen);
    AppendRecord(bits, META_SELECTOBJECT, {3});
    AppendRecord(bits, META_RECTANGLE, {1000, 1000, 0, 0});
    AppendRecord(bits, 0, {});
    // The total size in words includes the 18-byte header, since `bits` starts with it.
    PutDword(bits, 6, uint32_t(bits.size() / 2));
    return Concat(PlaceableHeader(0, 0, 1000, 1000, 1000), bits);
}

} // namespace

TEST_F(PreviewPainting, AMetafileOverOneMebibyteShowsTheRecordsThatCameWhole)
{
    const Bytes file = MetafileOfOneAndAHalfMebibytes();
    // The file must be larger than the placeable header plus one and a half times the limit.
    ASSERT_GT(file.size(), 22u + 3 * kMaxPreviewMetafileBytes / 2);
    PreviewOf preview(host.hwnd(), Rect(0, 0, 210, 210), file);
    ASSERT_EQ(preview.result(), S_OK);
    ASSERT_NE(MetafileOfWindow(preview.window()), nullptr);
    const WindowPixels pixels(preview.window());
    // The red half from the first part; not the blue polygon cut short at the end of what was read,
    // nor the green square beyond it.
    const RECT red = pixels.ExtentOf(kRed);
    EXPECT_LE(red.left, 4);
    EXPECT_LE(red.top, 4);
    EXPECT_GE(red.bottom, 204);
    EXPECT_GE(red.right, 102);
    EXPECT_LE(red.right, 106);
    EXPECT_EQ(pixels.At(50, 100), kRed);
    // No blue and no green, so neither the cut polygon nor anything after it was played.
    EXPECT_EQ(pixels.Count(kBlue), 0);
    EXPECT_EQ(pixels.Count(kGreen), 0);
    EXPECT_EQ(pixels.At(150, 100), WindowColour());

    // What GDI was given: the first mebibyte's whole records and an end record, all within it.
    const HMETAFILE shown = MetafileOfWindow(preview.window());
    // With no buffer, GetMetaFileBitsEx returns the metafile's size. It must fall in the last 4000
    // bytes before the limit: all records up to the blue brush's selection, but not the polygon
    // that ran over.
    const UINT size = GetMetaFileBitsEx(shown, 0, nullptr);
    EXPECT_LE(size, kMaxPreviewMetafileBytes);
    EXPECT_GT(size, kMaxPreviewMetafileBytes - 4000);
}
