// Measured widths against drawings: every symbology at the resolutions of screens and label
// printers, and at resolutions so low that the module is raised to one pixel, with space
// corrections beyond what the module leaves room for. Measuring has a path of its own that draws
// nothing, so each case reads the module and the space correction off the drawn bars, checks them
// against the pixel rules (a module of at least one pixel, a correction within half of it) and
// checks that the measured width is the one of those drawn sizes.
#include "barcode/barcodefactory.h"
#include "barcode/qrcode.h"
#include "barcode/tests/testowner.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kResolutions[] = {10, 25, 72, 96, 203, 300, 600};
// um; 40 is below a pixel up to 300 dpi, and still draws EAN bars at least a pixel deep.
const int kModuleWidths[] = {40, 100, 150, 254, 330, 500};
const int kSpaceCorrections[] = {-7, -2, -1, 0, 1, 2, 3, 7};
const int kRatios[] = {20, 25, 30};
const int kCanvasWidth = 2400;   // the widest case, EAN 128 at 600 dpi, is 1848 pixels
const int kCanvasDepth = 4;

int Px(int64_t um, int dpi) { return static_cast<int>((um * dpi + 12700) / 25400); }

// Micrometres at dpi for px pixels: truncated, or rounded to the nearest.
int64_t Truncated(int64_t px, int dpi) { return px * 25400 / dpi; }
int64_t Rounded(int64_t px, int dpi) { return (px * 25400 + dpi / 2) / dpi; }

// What a symbology measures for a drawing that answered `drawn` pixels with module m and space
// correction s. The linear symbologies answer their whole width, quiet zones included; the EAN
// family answers from its left quiet zone of 11 modules to the end of its last guard bar, and
// measures more after it: EAN 13 its right quiet zone of 7 modules when quiet zones are on,
// UPC-A always 11 modules, EAN 8 always 11 modules and the corrections of 29 spaces (its bars
// have 21).
struct Linear {
    int typeCode;
    const char* text;
    int firstBar;     // modules of the first bar
    int firstSpace;   // modules of the first space; 0 for a wide one
    int64_t (*measured)(int64_t drawn, int m, int s, bool quietZone, int dpi);
};

const Linear kLinear[] = {
    {401, "ABC-123", 1, 0, [](int64_t d, int, int, bool, int dpi) { return Truncated(d, dpi); }},
    {402, "12345678", 1, 1, [](int64_t d, int, int, bool, int dpi) { return Truncated(d, dpi); }},
    {403, "400638133393", 1, 1,
     [](int64_t d, int m, int, bool q, int dpi) { return Truncated(d + (q ? 7 * m : 0), dpi); }},
    {404, "036000291452", 1, 1,
     [](int64_t d, int m, int, bool, int dpi) { return Rounded(d + 11 * m, dpi); }},
    {405, "1234567", 1, 1,
     [](int64_t d, int m, int s, bool, int dpi) { return Rounded(d + 11 * m + 8 * s, dpi); }},
    {406, "Ab12345678", 2, 1, [](int64_t d, int, int, bool, int dpi) { return Rounded(d, dpi); }},
    {407, "0112345678901231", 2, 1, [](int64_t d, int, int, bool, int dpi) { return Rounded(d, dpi); }},
};

// Dark runs [first, second) along row y.
std::vector<std::pair<int, int>> DarkRuns(const DibCanvas& canvas, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < canvas.Width(); ++x) {
        if (canvas.Pixel(x, y) != RGB(0, 0, 0))
            continue;
        if (runs.empty() || runs.back().second != x)
            runs.push_back({x, x + 1});
        else
            runs.back().second = x + 1;
    }
    return runs;
}

// An owner whose box is the canvas: the whole length of the symbol, a few pixels of its depth.
TestOwner OwnerAt(int dpi)
{
    TestOwner owner;
    owner.dpi = dpi;
    owner.PlaceFor(static_cast<int>(int64_t(kCanvasWidth) * 25400 / dpi), kCanvasDepth * 25400 / dpi);
    return owner;
}

}   // namespace

TEST(MeasuredWidth, LinearSymbolsMeasureWhatTheyDraw)
{
    for (const Linear& sym : kLinear) {
        std::unique_ptr<CBarcode> created(CreateBarcodeByCode(sym.typeCode));
        auto* code = dynamic_cast<CBarcodeModular*>(created.get());
        ASSERT_NE(nullptr, code) << sym.typeCode;
        code->SetHumanReadable(false);
        std::vector<int> ratios = {0};
        if (code->GetRatio() > 0)
            ratios.assign(std::begin(kRatios), std::end(kRatios));
        DibCanvas canvas(kCanvasWidth, kCanvasDepth);
        int raised = 0, clamped = 0;
        for (int ratio : ratios)
            for (int dpi : kResolutions)
                for (int um : kModuleWidths)
                    for (int s : kSpaceCorrections)
                        for (bool quietZone : {true, false}) {
                            SCOPED_TRACE(testing::Message() << sym.typeCode << " ratio " << ratio << ", " << dpi
                                                            << " dpi, " << um << " um, space correction " << s
                                                            << (quietZone ? ", quiet zones" : ""));
                            if (ratio > 0)
                                code->SetRatio(ratio);
                            code->SetModuleWidth(um);
                            code->SetSpaceCorrection(s);
                            code->SetQuietZone(quietZone);
                            canvas.Clear(RGB(255, 255, 255));
                            TestOwner owner = OwnerAt(dpi);
                            const int drawn = owner.DrawSymbol(*code, canvas.dc(), sym.text);
                            ASSERT_GT(drawn, 0);
                            const auto runs = DarkRuns(canvas, 0);
                            ASSERT_GE(runs.size(), 2u);
                            ASSERT_LT(runs.back().second, kCanvasWidth);

                            // The pixel rules, seen on the drawn bars.
                            const int m = std::max(Px(um, dpi), 1);
                            const int wide = ratio > 0 ? std::max(::MulDiv(m, ratio, 10), 1) : m;
                            const int limit = std::min(m, wide) / 2;
                            const int corrected = std::min(std::max(s, -limit), limit);
                            const int drawnM = (runs[0].second - runs[0].first) / sym.firstBar;
                            EXPECT_EQ(m, drawnM);
                            const int space = runs[1].first - runs[0].second;
                            const int drawnS = space - (sym.firstSpace > 0 ? sym.firstSpace * m : wide);
                            EXPECT_EQ(corrected, drawnS);
                            raised += Px(um, dpi) < 1 ? 1 : 0;
                            clamped += corrected != s ? 1 : 0;

                            EXPECT_EQ(sym.measured(drawn, drawnM, drawnS, quietZone, dpi),
                                      code->MeasureWidth(sym.text, dpi));
                        }
        // The table reaches both pixel rules for every symbology.
        EXPECT_GT(raised, 0) << sym.typeCode;
        EXPECT_GT(clamped, 0) << sym.typeCode;
    }
}

TEST(MeasuredWidth, QRCodeMeasuresWhatItDraws)
{
    CBarcodeQRCode code;
    code.SetCentred(false);
    const std::string longer(100, 'x');   // version 5 at level L
    DibCanvas canvas(kCanvasWidth, kCanvasDepth);
    int raised = 0;
    for (const char* text : {"HELLO", longer.c_str()})
        for (int margin : {0, 4})
            for (int dpi : kResolutions)
                for (int um : kModuleWidths)
                    for (int s : {-7, 0, 7}) {   // a QR Code has no space correction: it changes nothing
                        SCOPED_TRACE(testing::Message() << strlen(text) << " characters, margin " << margin
                                                        << ", " << dpi << " dpi, " << um << " um, " << s);
                        code.SetMargin(margin);
                        code.SetModuleWidth(um);
                        code.SetSpaceCorrection(s);
                        canvas.Clear(RGB(255, 255, 255));
                        TestOwner owner = OwnerAt(dpi);
                        const int drawn = owner.DrawSymbol(code, canvas.dc(), text);
                        const int modules = 2 * margin + 4 * code.GetLastVersion() + 17;
                        const int m = std::max(Px(um, dpi), 1);
                        EXPECT_EQ(m * modules, drawn);
                        // The first dark module of the finder pattern, one module wide at least.
                        const auto runs = DarkRuns(canvas, 0);
                        if (margin == 0) {
                            ASSERT_FALSE(runs.empty());
                            EXPECT_EQ(0, runs[0].first);
                            EXPECT_EQ(std::min(7 * m, kCanvasWidth), runs[0].second);
                        }
                        raised += Px(um, dpi) < 1 ? 1 : 0;
                        EXPECT_EQ(Truncated(drawn, dpi), code.MeasureWidth(text, dpi));
                    }
    EXPECT_GT(raised, 0);
}
