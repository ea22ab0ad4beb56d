// The metafile check against what GDI itself records, and against records whose sizes and counts
// have been bent out of shape; and GDI playing whatever the check lets through.
#include "previewhandler/metafilecheck.h"
#include "previewhandler/tests/previewtestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Records a little of everything a drawing program puts into a metafile.
Bytes RichMetafile()
{
    // Each GDI call on the recording dc below adds records. The drawing covers the kinds of record
    // whose counts, object indexes or bitmaps the check reads, and AcceptsWhatGdiRecords confirms
    // each of them with FindRecord.
    return RecordMetafile([](HDC dc) {
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetWindowExtEx(dc, 1000, 1000, nullptr);
        // SaveDC here and RestoreDC(dc, -1) near the end put the selections and clip changes
        // between a saved and a restored state, so the metafile carries that pair too.
        SaveDC(dc);
        HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
        HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 128, 0));
        SelectObject(dc, pen);
        SelectObject(dc, hatch);
        Rectangle(dc, 10, 10, 300, 200);
        Ellipse(dc, 20, 20, 200, 150);
        RoundRect(dc, 30, 30, 250, 180, 20, 20);
        Arc(dc, 0, 0, 100, 100, 0, 50, 100, 50);
        Pie(dc, 0, 0, 100, 100, 0, 50, 100, 50);
        Chord(dc, 0, 0, 100, 100, 0, 50, 100, 50);
        MoveToEx(dc, 5, 5, nullptr);
        LineTo(dc, 500, 500);
        // Eight points serve three calls: Polygon takes the first 4, Polyline the first 5, and
        // PolyPolygon takes all 8 through counts.
        const POINT points[] = {{0, 0}, {100, 10}, {50, 100}, {10, 80}, {0, 0}, {300, 300}, {400, 320}, {350, 400}};
        Polygon(dc, points, 4);
        Polyline(dc, points, 5);
        // 5 + 3 = 8, so the two polygons together use every entry of points and none past it.
        const INT counts[] = {5, 3};
        PolyPolygon(dc, points, counts, 2);
        SetPixel(dc, 7, 7, RGB(1, 2, 3));

        LOGFONTW font = {};
        font.lfHeight = 40;
        // The face name goes into the font record, whose name must end inside that record (see
        // FaceNameMustEndInsideItsRecord).
        lstrcpyW(font.lfFaceName, L"Liberation Sans");
        HFONT hfont = CreateFontIndirectW(&font);
        SelectObject(dc, hfont);
        SetTextColor(dc, RGB(10, 20, 30));
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 10, 10, "Preview", 7);
        RECT box = {0, 0, 200, 50};
        // One advance per character of "Hello" gives the ExtTextOut record a spacing array, and
        // ETO_OPAQUE with a box adds its rectangle. The call after it has neither, so both forms
        // of the record are recorded.
        const INT dx[] = {10, 10, 10, 10, 10};
        ExtTextOutA(dc, 10, 60, ETO_OPAQUE | ETO_CLIPPED, &box, "Hello", 5, dx);
        ExtTextOutA(dc, 10, 90, 0, nullptr, "abc", 3, nullptr);

        // One region feeds four calls, so the metafile gets a region object and records that name
        // it by index alongside a brush.
        HRGN region = CreateEllipticRgn(100, 100, 300, 250);
        HBRUSH solid = CreateSolidBrush(RGB(200, 100, 0));
        FillRgn(dc, region, solid);
        FrameRgn(dc, region, solid, 2, 2);
        InvertRgn(dc, region);
        PaintRgn(dc, region);

        // A BITMAPINFOHEADER followed directly by 8 x 8 32-bit pixels. A 32-bit bitmap needs no
        // colour table, so this block is a complete packed bitmap of 40 + 256 bytes.
        struct {
            BITMAPINFOHEADER header;
            uint32_t pixels[8 * 8];
        } dib = {};
        dib.header.biSize = sizeof(BITMAPINFOHEADER);
        dib.header.biWidth = 8;
        dib.header.biHeight = 8;
        dib.header.biPlanes = 1;
        dib.header.biBitCount = 32;
        // Some recorders take the size of the bits from here rather than working it out.
        dib.header.biSizeImage = sizeof(dib.pixels);
        for (uint32_t& pixel : dib.pixels)
            pixel = 0x00FF8800;
        // The header alone is enough for BITMAPINFO here because no colour table follows it.
        const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(&dib.header);
        // These two calls and the pattern brush below carry the bitmap inside their records, which
        // is where the check compares the bitmap's size against the record.
        StretchDIBits(dc, 400, 400, 80, 80, 0, 0, 8, 8, dib.pixels, info, DIB_RGB_COLORS, SRCCOPY);
        SetDIBitsToDevice(dc, 500, 500, 8, 8, 0, 0, 0, 8, dib.pixels, info, DIB_RGB_COLORS);
        HBRUSH pattern = CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
        SelectObject(dc, pattern);
        PatBlt(dc, 600, 600, 50, 50, PATCOPY);

        // The source bitmap sits in a memory dc, so the transfers record their bits.
        // AcceptsWhatGdiRecords needs at least one of the two DIB transfer records from these
        // calls.
        HDC memory = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(memory, 16, 16);
        SelectObject(memory, bitmap);
        BitBlt(dc, 700, 700, 16, 16, memory, 0, 0, SRCCOPY);
        StretchBlt(dc, 700, 800, 32, 32, memory, 0, 0, 16, 16, SRCCOPY);
        DeleteDC(memory);
        DeleteObject(bitmap);

        struct {
            WORD version;
            WORD count;
            PALETTEENTRY entries[4];
        } palette = {0x300, 4, {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}}};
        HPALETTE hpalette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
        SelectPalette(dc, hpalette, FALSE);
        RealizePalette(dc);

        // The two clip changes, recorded before the saved state is restored.
        IntersectClipRect(dc, 0, 0, 900, 900);
        ExcludeClipRect(dc, 10, 10, 20, 20);
        RestoreDC(dc, -1);
        // Deleting the objects adds delete-object records, which the "deleted object" case in
        // RefusesCountsThatRunPastTheirRecord needs to find.
        DeleteObject(pen);
        DeleteObject(hatch);
        DeleteObject(hfont);
        DeleteObject(region);
        DeleteObject(solid);
        DeleteObject(pattern);
        DeleteObject(hpalette);
    });
}

// Plays bits the check let through onto a bitmap; a crash here fails the whole test program.
void PlayOnBitmap(const Bytes& bits, size_t size)
{
    // Only `size` bytes go to GDI, the length the check answered, so any padding behind the end
    // record is never played.
    HMETAFILE metafile = SetMetaFileBitsEx(UINT(size), bits.data());
    if (!metafile)
        return;
    // A 64 x 64 bitmap compatible with the screen. MM_ANISOTROPIC with a window of 1000 and a
    // viewport of 64 scales the 1000-unit drawing down by 64/1000 to fit it.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetMapMode(memory, MM_ANISOTROPIC);
    SetWindowExtEx(memory, 1000, 1000, nullptr);
    SetViewportExtEx(memory, 64, 64, nullptr);
    PlayMetaFile(memory, metafile);
    // The old object goes back into the dc before the bitmap is deleted, because GDI does not
    // delete a bitmap that is still selected into a dc.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteMetaFile(metafile);
}

size_t Check(const Bytes& bits)
{
    return CheckMetafileBits(bits.data(), bits.size());
}

// The size field counts words, including the 3 header words. Two parameters give 6 + 4 = 10 bytes,
// a size of 5; Record(0, {}) gives the 6-byte end record, with size 3 and function 0.
Bytes Record(uint16_t function, const std::vector<uint16_t>& params)
{
    Bytes record(6 + 2 * params.size(), 0);
    PutDword(record, 0, uint32_t(record.size() / 2));
    PutWord(record, 4, function);
    for (size_t i = 0; i < params.size(); ++i)
        PutWord(record, 6 + 2 * i, params[i]);
    return record;
}

// Header, the records and the end record; an object table of `objects` entries.
Bytes AssembleMetafile(const std::vector<Bytes>& records, uint16_t objects = 4)
{
    // The 18-byte header: type 1, a header of 9 words, version 0x300, and the object count at
    // offset 10. Bytes 12 to 17 stay 0.
    Bytes bits(18, 0);
    PutWord(bits, 0, 1);
    PutWord(bits, 2, 9);
    PutWord(bits, 4, 0x300);
    PutWord(bits, 10, objects);
    for (const Bytes& record : records)
        bits = Concat(bits, record);
    bits = Concat(bits, Record(0, {}));
    // The size field is written last, once the end record is in. With no records that is 18 + 6 =
    // 24 bytes, so 12 words.
    PutDword(bits, 6, uint32_t(bits.size() / 2));
    return bits;
}

} // namespace

TEST(MetafileCheck, AcceptsWhatGdiRecords)
{
    const Bytes bits = RichMetafile();
    // The answer is the full recorded length, which proves the chain reached the end record.
    EXPECT_EQ(Check(bits), bits.size());
    // The check has been through every kind of record that carries a count or a bitmap.
    for (uint16_t function : {META_POLYGON, META_POLYLINE, META_POLYPOLYGON, META_EXTTEXTOUT,
                              META_CREATEFONTINDIRECT, META_CREATEREGION, META_STRETCHDIB, META_SETDIBTODEV,
                              META_DIBCREATEPATTERNBRUSH, META_CREATEPALETTE, META_SELECTOBJECT, META_FILLREGION})
        EXPECT_NE(FindRecord(bits, function), 0u) << std::hex << function;
    const bool bitBlt = FindRecord(bits, META_DIBBITBLT) || FindRecord(bits, META_DIBSTRETCHBLT);
    EXPECT_TRUE(bitBlt);
}

TEST(MetafileCheck, AnswersTheHeaderSizeWhenMoreBytesFollow)
{
    // 64 bytes of 0xCC after the end record: the answer still stops at the end record.
    const Bytes bits = FilledRectangleMetafile(100, 100, kRed);
    Bytes padded = bits;
    padded.resize(bits.size() + 64, 0xCC);
    EXPECT_EQ(Check(padded), bits.size());
}

TEST(MetafileCheck, RefusesEveryTruncation)
{
    const Bytes bits = RichMetafile();
    // Every prefix, including the empty one, lacks the end record, so each must be refused.
    for (size_t size = 0; size < bits.size(); ++size) {
        const Bytes cut(bits.begin(), bits.begin() + size);
        ASSERT_EQ(Check(cut), 0u) << "cut at " << size;
    }
    // A null pointer gives 0 even when the size claims 100 bytes.
    EXPECT_EQ(CheckMetafileBits(nullptr, 100), 0u);
}

TEST(MetafileCheck, ACutChainPlaysItsWholeRecordsAndAnEndRecord)
{
    const Bytes bits = RichMetafile();
    const std::vector<size_t> records = RecordOffsets(bits);
    int played = 0;
    for (size_t size = 0; size < bits.size(); ++size) {
        Bytes cut(bits.begin(), bits.begin() + size);
        // Six spare bytes of 0xCC give room for the end record that gets written. Filling them
        // with 0xCC means that bytes the function did not write cannot pass for an end record.
        cut.resize(size + 6, 0xCC);
        const size_t length = MakeMetafilePrefixPlayable(cut.data(), size, cut.size());
        // Fewer than 18 bytes do not hold the header, so there is nothing to keep.
        if (size < 18) {
            ASSERT_EQ(length, 0u) << "cut at " << size;
            continue;
        }
        // The last record that ends at or before the cut; a palette selection, which is checked
        // against the word after it, only when that word came too.
        size_t whole = 18, last = 0;
        // Consecutive offsets are read as a record's start and end. Record i counts only if its
        // end fits within the cut. With no whole record, whole stays at 18 and the answer is the
        // header plus an end record, 24 bytes.
        for (size_t i = 0; i + 1 < records.size() && records[i + 1] <= size; ++i) {
            whole = records[i + 1];
            last = records[i];
        }
        // The check also reads the word after a palette selection, so with under 2 bytes of it
        // present the selection is dropped and the chain ends where it began.
        if (last != 0 && GetWord(bits, last + 4) == META_SELECTPALETTE && size - whole < 2)
            whole = last;
        ASSERT_EQ(length, whole + 6) << "cut at " << size;
        // The comparison starts at offset 12 because the header fields before it (type, version,
        // size) may be rewritten.
        EXPECT_TRUE(std::equal(bits.begin() + 12, bits.begin() + whole, cut.begin() + 12)) << size;
        // The written end record: size 3 words, function 0, placed right behind the last kept
        // record.
        EXPECT_EQ(GetDword(cut, whole), 3u);
        EXPECT_EQ(GetWord(cut, whole + 4), 0u);
        EXPECT_EQ(GetDword(cut, 6), uint32_t(length / 2));
        // What the function makes is a metafile that the plain check accepts at exactly that
        // length.
        EXPECT_EQ(CheckMetafileBits(cut.data(), length), length);
        PlayOnBitmap(cut, length);
        ++played;
    }
    // No cut from 18 bytes on is refused, so playback ran bits.size() - 18 times.
    EXPECT_EQ(played, int(bits.size()) - 18);

    // Bits that reach their end record are taken whole, whatever follows.
    Bytes padded = bits;
    padded.resize(bits.size() + 40, 0xCC);
    EXPECT_EQ(MakeMetafilePrefixPlayable(padded.data(), padded.size(), padded.size()), bits.size());

    // Without room behind the last whole record, records are given up until the end record fits.
    const size_t last = records[records.size() - 2];
    // The bits stop 4 bytes into the record at `last`, and capacity equals size. An end record at
    // `last` would need last + 6 bytes, 2 more than exist, so the record before it is given up as
    // well and the end record goes at beforeLast.
    Bytes tight(bits.begin(), bits.begin() + long(last) + 4);
    const size_t beforeLast = records[records.size() - 3];
    EXPECT_EQ(MakeMetafilePrefixPlayable(tight.data(), tight.size(), tight.size()), beforeLast + 6);

    // A whole record that is not sound still refuses the bits, cut or not; they stay as they were.
    Bytes bad = bits;
    // A size of 2 words is shorter than a record's 3 header words. Cutting 10 bytes sends the bits
    // down the path for a cut chain.
    PutDword(bad, records.front(), 2);
    bad.resize(bits.size() - 10);
    const Bytes before = bad;
    EXPECT_EQ(MakeMetafilePrefixPlayable(bad.data(), bad.size(), bad.size()), 0u);
    EXPECT_TRUE(bad == before);
}

TEST(MetafileCheck, RefusesABadHeader)
{
    const Bytes good = FilledRectangleMetafile(100, 100, kRed);
    struct Case {
        const char* what;
        size_t offset;
        uint16_t value;
    } cases[] = {
        {"type 0", 0, 0},
        {"type 3", 0, 3},
        {"header of 10 words", 2, 10},
        {"version 2", 4, 0x200},
        {"version 0", 4, 0},
    };
    for (const Case& c : cases) {
        Bytes bits = good;
        // Each case changes one header word that a sound metafile must have as type 1 or 2, 9
        // header words and version 0x300 or 0x100.
        PutWord(bits, c.offset, c.value);
        EXPECT_EQ(Check(bits), 0u) << c.what;
    }
    Bytes diskVersionOne = good;
    // Type 2 with version 0x100 is accepted.
    PutWord(diskVersionOne, 0, 2);
    PutWord(diskVersionOne, 4, 0x100);
    EXPECT_EQ(Check(diskVersionOne), good.size());
}

TEST(MetafileCheck, TheSizeFieldIsNotTrustedEitherWay)
{
    // Writers get the header's size wrong in both directions; the record chain decides.
    const Bytes good = FilledRectangleMetafile(100, 100, kRed);
    const uint32_t words = uint32_t(good.size() / 2);
    // The fields run from 0 through one word short, one word over, 11 words over and the top
    // values, and none of them changes the answer.
    for (uint32_t field : {0u, 8u, 9u, words - 1, words + 1, words + 11, 0x80000000u, 0xFFFFFFFFu}) {
        Bytes bits = good;
        PutDword(bits, 6, field);
        EXPECT_EQ(Check(bits), good.size()) << field;
    }

    // What GDI is given ends at the end record and says so in its header.
    Bytes overstated = good;
    // The field claims 11 more words and 22 zero bytes follow. The answer is still good.size(),
    // and the field is rewritten to the real word count.
    PutDword(overstated, 6, words + 11);
    overstated.resize(good.size() + 22, 0);
    EXPECT_EQ(MakeMetafilePlayable(overstated.data(), overstated.size()), good.size());
    EXPECT_EQ(GetDword(overstated, 6), words);
    EXPECT_TRUE(std::equal(good.begin(), good.end(), overstated.begin()));

    Bytes old = good;
    PutWord(old, 0, 2);
    PutWord(old, 4, 0x100);
    // Type 2 and version 0x100 are rewritten, which makes the header equal to good's.
    EXPECT_EQ(MakeMetafilePlayable(old.data(), old.size()), good.size());
    EXPECT_TRUE(old == good) << "type and version as GDI takes them";

    Bytes refused = good;
    PutDword(refused, RecordOffsets(refused).front(), 2);
    const Bytes before = refused;
    EXPECT_EQ(MakeMetafilePlayable(refused.data(), refused.size()), 0u);
    EXPECT_TRUE(refused == before) << "refused bits stay as they were";
}

TEST(MetafileCheck, RefusesRecordSizesThatDoNotFit)
{
    const Bytes good = FilledRectangleMetafile(100, 100, kRed);
    const size_t first = RecordOffsets(good).front();
    // Sizes 0 to 2 are shorter than a record's header, good.size() words run past the bytes, and
    // the last two values exceed 32 bits once doubled into bytes.
    for (uint32_t words : {0u, 1u, 2u, uint32_t(good.size()), 0x80000000u, 0xFFFFFFFFu}) {
        Bytes bits = good;
        PutDword(bits, first, words);
        EXPECT_EQ(Check(bits), 0u) << words;
    }

    // A chain without its end record is a cut file, whatever the size field says.
    Bytes noEnd(good.begin(), good.end() - 6);
    PutDword(noEnd, 6, uint32_t(noEnd.size() / 2));
    EXPECT_EQ(Check(noEnd), 0u);
    Bytes ragged = noEnd;
    // Four bytes cannot hold a 6-byte record header, so the chain still has no end record.
    ragged.resize(ragged.size() + 4, 0);
    PutDword(ragged, 6, uint32_t(ragged.size() / 2));
    EXPECT_EQ(Check(ragged), 0u);
    // An end record that claims more than arrived.
    Bytes longEnd = good;
    // An end record of 4 words would take 8 bytes, 2 more than are left.
    PutDword(longEnd, good.size() - 6, 4);
    EXPECT_EQ(Check(longEnd), 0u);
}

TEST(MetafileCheck, RefusesCountsThatRunPastTheirRecord)
{
    const Bytes good = RichMetafile();
    struct Case {
        const char* what;
        uint16_t function;
        size_t paramWord; // which parameter word to overwrite
        uint16_t value;
    } cases[] = {
        {"polygon points", META_POLYGON, 0, 1000},
        {"polyline points", META_POLYLINE, 0, 0xFFFF},
        {"polypolygon polygons", META_POLYPOLYGON, 0, 500},
        {"polypolygon points", META_POLYPOLYGON, 1, 4000},
        {"ext text length", META_EXTTEXTOUT, 2, 200},
        {"region bands", META_CREATEREGION, 5, 900},
        {"palette entries", META_CREATEPALETTE, 1, 300},
        {"selected object", META_SELECTOBJECT, 0, 0x7FFF},
        {"deleted object", META_DELETEOBJECT, 0, 0x7FFF},
        {"fill brush", META_FILLREGION, 0, 0x7FFF},
        {"filled region", META_FILLREGION, 1, 0x7FFF},
        {"frame brush", META_FRAMEREGION, 2, 0x7FFF},
        {"framed region", META_FRAMEREGION, 3, 0x7FFF},
        {"selected palette", META_SELECTPALETTE, 0, 0x7FFF},
    };
    for (const Case& c : cases) {
        Bytes bits = good;
        const size_t record = FindRecord(bits, c.function);
        ASSERT_NE(record, 0u) << c.what;
        // Parameter words start 6 bytes into the record. Each value runs a count past the record
        // or points an object index past the table.
        PutWord(bits, record + 6 + 2 * c.paramWord, c.value);
        EXPECT_EQ(Check(bits), 0u) << c.what;
    }

    // An object index equal to the header's object count is one past the table.
    Bytes bits = good;
    // Offset 10 holds the object count, so this index is the first one outside the table.
    PutWord(bits, FindRecord(bits, META_SELECTOBJECT) + 6, GetWord(bits, 10));
    EXPECT_EQ(Check(bits), 0u);
}

TEST(MetafileCheck, RefusesBitmapsLargerThanTheirRecord)
{
    const Bytes good = RichMetafile();
    const size_t record = FindRecord(good, META_STRETCHDIB);
    ASSERT_NE(record, 0u);
    // The bitmap header of a STRETCHDIB record follows the 3 record words and 11 parameter words:
    // the raster operation (2 words), the colour usage and eight coordinates.
    const size_t dib = record + 6 + 2 * 11;
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        bool dword;
    } cases[] = {
        {"header size 0", 0, 0, true},
        {"header size past the record", 0, 0x10000, true},
        {"height 30000", 8, 30000, true},
        {"height -30000", 8, uint32_t(-30000), true},
        {"width 0x7FFFFFFF", 4, 0x7FFFFFFF, true},
        {"width 0", 4, 0, true},
        {"7 bits per pixel", 14, 7, false},
        {"colours used 0x40000000", 32, 0x40000000, true},
        {"JPEG compression", 16, BI_JPEG, true},
        {"RLE8 of 1 MiB", 20, 0x100000, true},
    };
    for (const Case& c : cases) {
        Bytes bits = good;
        // RLE8 is set first so that the bitmap size written next is read as the size of compressed
        // bits. That size, 1 MiB, is far beyond the record.
        if (c.what == std::string("RLE8 of 1 MiB"))
            PutDword(bits, dib + 16, BI_RLE8);
        if (c.dword)
            PutDword(bits, dib + c.offset, c.value);
        else
            PutWord(bits, dib + c.offset, uint16_t(c.value));
        EXPECT_EQ(Check(bits), 0u) << c.what;
    }

    // Top-down bitmaps of the right size pass.
    Bytes topDown = good;
    // A negative height marks a top-down bitmap. It has the same rows, and so the same byte count,
    // as the bottom-up original.
    PutDword(topDown, dib + 8, uint32_t(-int32_t(GetDword(good, dib + 8))));
    EXPECT_EQ(Check(topDown), topDown.size());
}

TEST(MetafileCheck, HandMadeRecordsWithCounts)
{
    struct Case {
        const char* what;
        uint16_t function;
        std::vector<uint16_t> params;
        bool sound;
    } cases[] = {
        {"text of 5 characters", META_TEXTOUT, {5, 0x6548, 0x6C6C, 0x006F, 10, 20}, true},
        {"text of 7 characters in 6", META_TEXTOUT, {7, 0x6548, 0x6C6C, 0x006F, 10, 20}, false},
        {"text without its position", META_TEXTOUT, {5, 0x6548, 0x6C6C, 0x006F, 10}, false},
        {"comment of 4 bytes", META_ESCAPE, {15, 4, 0x4241, 0x4443}, true},
        {"comment of 6 bytes in 4", META_ESCAPE, {15, 6, 0x4241, 0x4443}, false},
        {"palette entries", META_SETPALENTRIES, {0, 2, 1, 2, 3, 4}, true},
        {"palette entries past the record", META_SETPALENTRIES, {0, 3, 1, 2, 3, 4}, false},
        {"animated entries past the record", META_ANIMATEPALETTE, {0, 9, 1, 2}, false},
        {"rectangle without corners", META_RECTANGLE, {1, 2, 3}, false},
        {"pen without colour", META_CREATEPENINDIRECT, {0, 1, 0, 0}, false},
        {"arc of 7 words", META_ARC, {1, 2, 3, 4, 5, 6, 7}, false},
        {"region of one band", META_CREATEREGION, {0, 6, 0, 0, 0, 1, 0, 0, 10, 10, 0, 2, 0, 10, 0, 10, 2}, true},
        {"region band past the record", META_CREATEREGION, {0, 6, 0, 0, 0, 1, 0, 0, 10, 10, 0, 8, 0, 10, 0, 10, 2}, false},
        {"unknown record", 0x0999, {}, true},
        // Device-dependent bitmaps of Windows 2: their bits are sized by the device, not by the record.
        {"old bit block transfer", META_BITBLT, std::vector<uint16_t>(20, 1), false},
        {"old stretched transfer", META_STRETCHBLT, std::vector<uint16_t>(20, 1), false},
        {"old pattern brush", META_CREATEPATTERNBRUSH, std::vector<uint16_t>(20, 1), false},
    };
    for (const Case& c : cases) {
        // Each case is one record in a metafile of its own, with a 4-entry object table.
        const Bytes bits = AssembleMetafile({Record(c.function, c.params)});
        EXPECT_EQ(Check(bits) != 0, c.sound) << c.what;
    }

    // A palette selection is read with one word too many by some players: the word after it
    // (here the next record's size) must also name an entry of the object table.
    const Bytes palette = Record(META_CREATEPALETTE, {0x300, 1, 0, 0});
    const Bytes select = Record(META_SELECTPALETTE, {0});
    // The word after the selection is the next record's size. A realize-palette record is 3 words,
    // which lies inside the 4-entry table. An escape with 10 parameters is 13 words, which does
    // not, so the metafile is refused.
    EXPECT_NE(Check(AssembleMetafile({palette, select, Record(META_REALIZEPALETTE, {})})), 0u);
    EXPECT_EQ(Check(AssembleMetafile({palette, select, Record(META_ESCAPE, {15, 16, 0, 0, 0, 0, 0, 0, 0, 0})})), 0u);
}

TEST(MetafileCheck, FaceNameMustEndInsideItsRecord)
{
    // 18 bytes of font fields, then a face name of 6 characters.
    std::vector<uint16_t> params(9 + 3, 0);
    params[0] = 40;
    params[9] = 0x7241;  // "Ar"
    params[10] = 0x6169; // "ia"
    params[11] = 0x216C; // "l!": no end
    EXPECT_EQ(Check(AssembleMetafile({Record(META_CREATEFONTINDIRECT, params)})), 0u);
    params[11] = 0x006C; // "l" and the end
    EXPECT_NE(Check(AssembleMetafile({Record(META_CREATEFONTINDIRECT, params)})), 0u);
    // Only 8 words: the record does not even hold the 18 bytes of font fields.
    EXPECT_EQ(Check(AssembleMetafile({Record(META_CREATEFONTINDIRECT, std::vector<uint16_t>(8, 0))})), 0u);
}

TEST(MetafileCheck, WhatPassesPlaysWithoutHarm)
{
    // Random damage to a rich metafile: whatever the check accepts, GDI must be able to play.
    const Bytes good = RichMetafile();
    const std::vector<size_t> records = RecordOffsets(good);
    uint32_t seed = 12345;
    // A fixed seed and a linear congruential step make every run damage the bits the same way, so
    // a failure reproduces. The shift drops the step's weakest low bits.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    int accepted = 0;
    for (int round = 0; round < 1500; ++round) {
        Bytes bits = good;
        const int changes = 1 + int(next() % 3);
        for (int i = 0; i < changes; ++i) {
            // Mostly the first parameter words of a record, where the sizes and counts are.
            const size_t record = records[next() % records.size()];
            // An offset within the first 32 bytes of a record, or, one time in four, anywhere in
            // the bits.
            size_t offset = record + next() % 32;
            if (next() % 4 == 0)
                offset = next() % bits.size();
            // An offset near the last records can land past the end, and that change is skipped.
            if (offset >= bits.size())
                continue;
            switch (next() % 4) {
            case 0: bits[offset] = uint8_t(next()); break;
            case 1: bits[offset] ^= uint8_t(1u << (next() % 8)); break;
            case 2: bits[offset] = 0xFF; break;
            default: bits[offset] = uint8_t(bits[offset] + 1); break;
            }
        }
        // The bits are checked and their header rewritten in place, and only the accepted length
        // is played.
        const size_t size = MakeMetafilePlayable(bits.data(), bits.size());
        if (size) {
            ++accepted;
            PlayOnBitmap(bits, size);
        }
    }
    // At least 100 of the 1500 rounds must pass, so that playback is exercised and the test is not
    // simply refusing everything.
    EXPECT_GT(accepted, 100);
}
