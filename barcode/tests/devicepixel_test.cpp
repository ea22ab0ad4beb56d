// Symbols whose module or space correction comes out at or below one pixel of a label printer
// (203 and 300 dpi): every bar and every space is drawn at least one pixel wide, and a symbol that
// this widening pushes out of its box is marked and refused by the print check. The pictures of
// every symbol go to devicepixel.txt, where decode_check.sh reads each with zbarimg and
// ZXingReader: a printed symbol must read as its data with both, a refused one as its data or
// not at all.
#include "barcode/barcodefactory.h"
#include "barcode/tests/decodeoutput.h"
#include "barcode/tests/testowner.h"
#include "labelmodel/graphbarcode.h"
#include "testsupport/msgboxrecorder.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

struct Symbology {
    int typeCode;
    const char* text;
    const char* want;        // what both decoders must read
    const char* zbarType;
    const char* zxingFormat;
};

const Symbology kSymbologies[] = {
    {401, "ABC-123", "ABC-123", "CODE-39", "Code39"},
    {402, "12345678", "12345678", "I2/5", "ITF"},
    {403, "400638133393", "4006381333931", "EAN-13", "EAN-13"},
    {404, "036000291452", "036000291452", "UPC-A", "UPC-A"},
    {405, "1234567", "12345670", "EAN-8", "EAN-8"},
    {406, "Ab12345678", "Ab12345678", "CODE-128", "Code128"},
    {407, "0112345678901231", "0112345678901231", "CODE-128", "Code128"},
    {408, "KORVELTA-42", "KORVELTA-42", "QR-Code", "QRCode"},
};

const int kModuleWidths[] = {50, 60, 100, 125, 150, 200, 250};
const int kSpaceCorrections[] = {-1, 0, 1, 2};
const int kResolutions[] = {203, 300};
const int kMargin = 30;   // pixels of paper round the box

int Px(int64_t um, int dpi) { return static_cast<int>((um * dpi + 12700) / 25400); }

// The pixels along the symbol that its settings ask for at dpi, the module rounded as the device
// rounds it and nothing raised: measured at 25400 dpi (a micrometre a pixel), where the width is
// a·m + c·wide + b·s for a module of m pixels, its wide element and the space correction s.
int64_t AskedPixels(const CBarcode& code, const char* text, int dpi)
{
    std::unique_ptr<CBarcode> probe(code.Clone());
    auto measure = [&](int m, int s) {
        probe->SetModuleWidth(m);
        probe->SetSpaceCorrection(s);
        return int64_t(probe->MeasureWidth(text, 25400));
    };
    const int ratio = code.GetRatio();
    auto wide = [ratio](int m) { return ratio > 0 ? ::MulDiv(m, ratio, 10) : m; };
    const int64_t p10 = measure(1, 0), p20 = measure(2, 0), b = measure(2, 1) - p20;
    int64_t a = p10, c = 0;
    if (ratio > 0 && wide(2) != 2 * wide(1)) {
        c = (p20 - 2 * p10) / (wide(2) - 2 * wide(1));
        a = p10 - c * wide(1);
    }
    const int m = Px(code.GetModuleWidth(), dpi);
    return a * m + c * (m > 0 ? wide(m) : 0) + b * code.GetSpaceCorrection();
}

// Runs of dark pixels along row y of the canvas between x0 and x1.
int DarkRuns(const DibCanvas& canvas, int y, int x0, int x1)
{
    int runs = 0;
    bool dark = false;
    for (int x = x0; x < x1; ++x) {
        const bool now = canvas.Pixel(x, y) == RGB(0, 0, 0);
        runs += now && !dark ? 1 : 0;
        dark = now;
    }
    return runs;
}

struct Placed {
    CGraphBarcode object;
    int width = 0, height = 0;   // canvas pixels
};

// The barcode object with the symbology at module um and space correction s, in a box of what
// the settings ask for at dpi and 3 mm more along the symbol.
void Place(Placed& p, const Symbology& sym, int um, int s, int dpi)
{
    p.object.SetSymbology(CreateBarcodeByCode(sym.typeCode));
    CBarcode& code = *p.object.GetSymbology();
    code.SetModuleWidth(um);
    code.SetSpaceCorrection(s);
    p.object.SetContentKind(kKindFixed);
    p.object.SetFixedText(sym.text);
    p.object.SetAlignment(1);
    LOGFONTA font = CaptionFont();
    p.object.SetLogFont(&font);
    const int asked = static_cast<int>(std::max<int64_t>(AskedPixels(code, sym.text, dpi), 0) * 25400 / dpi);
    const int along = asked + 3000;
    int depth = code.GetSymbolHeight(&p.object, dpi);
    if (!code.UsesFont())
        depth = along;   // a QR Code is square
    else if (!code.UsesMagnification())
        depth += 25400 * 60 / 300;   // the human-readable line
    p.object.SetX(kMargin * 25400 / dpi);
    p.object.SetY(kMargin * 25400 / dpi);
    p.object.SetWidth(along);
    p.object.SetHeight(depth);
    p.width = Px(along, dpi) + 2 * kMargin;
    p.height = Px(depth, dpi) + 2 * kMargin;
}

int ZoomFor(CDC& dc, int dpi)
{
    return dpi * 100 / dc.GetDeviceCaps(LOGPIXELSX);
}

bool DrawAt(Placed& p, DibCanvas& canvas, int dpi, int flags)
{
    const int zoom = ZoomFor(canvas.dc(), dpi);
    EXPECT_EQ(dpi, DpiAtZoom(zoom, canvas.dc().GetDeviceCaps(LOGPIXELSX)));
    return p.object.Draw(&canvas.dc(), zoom, 0, 0, false, 1, flags, dpi, dpi, nullptr, nullptr, false);
}

}   // namespace

// Every bar and every space of a linear symbol stays on the paper: the same number of bars at a
// module of less than a pixel, or of one pixel with the space correction -1, as at a sound size.
TEST(DevicePixels, NoBarOrSpaceVanishes)
{
    MessageBoxRecorder boxes;
    for (const Symbology& sym : kSymbologies) {
        if (sym.typeCode == 408)
            continue;
        for (int dpi : kResolutions) {
            auto bars = [&](int um, int s) {
                Placed p;
                Place(p, sym, um, s, dpi);
                // Roomy, so that the whole symbol is drawn whether or not it fits.
                p.object.SetWidth(p.object.GetWidth() * 4 + 20000);
                DibCanvas canvas(Px(p.object.GetWidth(), dpi) + 2 * kMargin, p.height);
                DrawAt(p, canvas, dpi, 0);
                return DarkRuns(canvas, kMargin + 1, 0, canvas.Width());
            };
            const int sound = bars(500, 0);
            ASSERT_GT(sound, 10) << sym.text;
            for (int um : {50, 60, 100})
                for (int s : {-1, 0})
                    EXPECT_EQ(sound, bars(um, s)) << sym.typeCode << " " << um << " um, space correction "
                                                  << s << ", " << dpi << " dpi";
        }
    }
}

// Every symbology, module width, space correction and resolution: printed (and then read as its
// data by both decoders, checked by decode_check.sh) or marked and refused; never blank.
TEST(DevicePixels, EverySizeDecodesOrIsRefused)
{
    CString dir = OutputFolder();
    FILE* manifest = fopen(dir + "\\devicepixel.txt", "wb");
    ASSERT_TRUE(manifest);
    std::map<std::string, std::string> refusedBySymbology;
    int printed = 0, refused = 0;
    for (const Symbology& sym : kSymbologies) {
        for (int dpi : kResolutions) {
            for (int um : kModuleWidths) {
                for (int s : kSpaceCorrections) {
                    SCOPED_TRACE(testing::Message() << sym.typeCode << " " << um << " um, space correction "
                                                    << s << ", " << dpi << " dpi");
                    Placed p;
                    Place(p, sym, um, s, dpi);
                    const bool fits = p.object.FitsBox(sym.text, dpi, dpi);

                    MessageBoxRecorder boxes;
                    DibCanvas print(p.width, p.height);
                    const bool printing = DrawAt(p, print, dpi, 4);
                    EXPECT_EQ(fits, printing) << "a symbol is printed exactly when it fits its box";
                    if (printing) {
                        EXPECT_EQ(0u, boxes.Count());
                    } else {
                        ASSERT_EQ(1u, boxes.Count());
                        EXPECT_STREQ(kBarcodePrintStopCaption, boxes.Last().caption);
                    }
                    // Never blank: bars in the box's first row (a QR Code: anywhere in its box;
                    // a linear symbol's caption alone is no symbol).
                    if (sym.typeCode == 408)
                        EXPECT_GT(print.CountPixels(RGB(0, 0, 0)), 0);
                    else
                        EXPECT_GT(DarkRuns(print, kMargin + 1, 0, print.Width()), 0);

                    // The design view marks a symbol that does not fit, and only such a one.
                    DibCanvas plain(p.width, p.height), marked(p.width, p.height);
                    DrawAt(p, plain, dpi, 0);
                    DrawAt(p, marked, dpi, 1);
                    EXPECT_EQ(fits, plain.SameAs(marked));

                    char name[64];
                    sprintf(name, "px%d_%03d_%s%d_%d.bmp", sym.typeCode, um, s < 0 ? "m" : "", s < 0 ? -s : s, dpi);
                    ASSERT_TRUE(WriteBmp(print, dir + "\\" + name)) << name;
                    fprintf(manifest, "PIX %s %s %s %s %s %d\n", name, sym.zbarType, sym.zxingFormat, sym.want,
                            printing ? "PRINT" : "REFUSED", std::max(Px(um, dpi), 1));
                    if (printing) {
                        ++printed;
                    } else {
                        ++refused;
                        char which[48];
                        sprintf(which, " %d/%d@%d", um, s, dpi);
                        refusedBySymbology[sym.want] += which;
                    }
                }
            }
        }
    }
    fclose(manifest);
    printf("device pixels: %d printed, %d refused (um/space correction@dpi)\n", printed, refused);
    for (const auto& entry : refusedBySymbology)
        printf("  refused %s:%s\n", entry.first.c_str(), entry.second.c_str());
    EXPECT_GT(printed, 0);
    EXPECT_GT(refused, 0);
}
