/*
 * Draws EAN 13, EAN 8 and UPC-A symbols bar by bar from a digit string, and measures them in units
 * of which 25400 make an inch. CBarcodeEAN does the shared work: padding and the check digit,
 * turning each digit into two bars, and laying out guards and digits from GetLayout. The
 * subclasses supply the name, the width formula, and GetDigitParity or DigitString. Draw stores
 * the module, bar and guard sizes it used in m_modulePx, m_barPx and m_guardPx. Bars are collected
 * in a CBarFill and sent to the device in one flush at the end.
 */
#include "barcode/ean.h"

#include "barcode/barfill.h"
#include "framework/recordio.h"
#include <cstdlib>
#include <cstring>

namespace {

// The modules of each digit in set A, bit 6 first; set B and set C derive from it.
const uint8_t kSetA[10] = {0x0D, 0x19, 0x13, 0x3D, 0x23, 0x31, 0x2F, 0x3B, 0x37, 0x0B};
// EAN 13: which of the six left digits take set B, by the leading digit (bit 0x20 first).
const uint8_t kLeadingParity[10] = {0x00, 0x0B, 0x0D, 0x0E, 0x13, 0x19, 0x1C, 0x15, 0x16, 0x1A};

// Mirrors the low seven bits, so bit i moves to bit 6 - i: 0x01 becomes 0x40 and 0x03 becomes
// 0x60, and bit 7 is dropped.
uint8_t Reverse7(uint8_t bits)
{
    uint8_t out = 0;
    for (int i = 0; i < 7; ++i)
        if (bits & (1 << i))
            out |= static_cast<uint8_t>(1 << (6 - i));
    return out;
}

// set 1 = A, 2 = B, 3 = C.
uint8_t DigitModules(int digit, int set)
{
    uint8_t a = kSetA[digit];
    // Set C is set A with its seven modules inverted, and the mask keeps bit 7 clear for Reverse7
    // and BarsOf. Set B is set C read in the other direction.
    uint8_t c = static_cast<uint8_t>(~a & 0x7F);
    return set == 1 ? a : set == 2 ? Reverse7(c) : c;
}

// The two dark runs of one digit's seven modules; entries that are not found stay 0.
struct DigitBars {
    int start[2];   // first module, 1-7
    int width[2];   // in modules
};

// Scans modules 1 to 7, module k being bit 7 - k, and keeps the first two runs of set bits: for
// 0x33 (0110011) it gives a bar at module 2 of width 2 and a bar at module 6 of width 2.
DigitBars BarsOf(uint8_t modules)
{
    DigitBars bars = {{0, 0}, {0, 0}};
    int found = 0;
    for (int module = 1; module <= 7 && found < 2;) {
        if (modules & (1 << (7 - module))) {
            int width = 0;
            // The bound ends a run at module 7, so the shift never goes below bit 0.
            while (module + width <= 7 && (modules & (1 << (7 - module - width))))
                ++width;
            bars.start[found] = module;
            bars.width[found] = width;
            ++found;
            module += width;
        } else {
            ++module;
        }
    }
    return bars;
}

}   // namespace

// 13 thousandths of an inch at 25400 units per inch gives a module width of 330.
CBarcodeEAN::CBarcodeEAN() : CBarcodeModular(::MulDiv(13, 25400, 1000))
{
    m_barHeight = 22850;
}

// Weights 3 and 1 alternate from the rightmost digit, whatever the length: for "12" the sum is 2*3
// + 1*1 = 7 and the check digit is '3'. An empty text gives '0'.
char CBarcodeEAN::CheckDigit(const char* digits)
{
    int sum = 0;
    int weight = 3;
    for (size_t i = strlen(digits); i-- > 0;) {
        sum += (digits[i] - '0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Pads short texts with leading zeros and cuts long ones to their first count characters, then
// appends the check digit: "123" with count 7 becomes "0000123" plus its check digit. A text over
// kMaxBarcodeText gives an empty string.
CString CBarcodeEAN::PadAndCheck(const char* text, int count)
{
    size_t n = strlen(text);
    if (n > static_cast<size_t>(kMaxBarcodeText))
        return CString();
    CString digits;
    if (n < static_cast<size_t>(count))
        digits = CString('0', count - static_cast<int>(n)) + text;
    else
        digits = CString(text, count);
    // Non-digits become '0', so the check digit and the drawing see only digits.
    for (int i = 0; i < digits.GetLength(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            digits.SetAt(i, '0');
    digits += CheckDigit(digits);
    return digits;
}

int CBarcodeEAN::GetScaledBarHeight() const
{
    // The nominal height is proportional to the module width, and the default 330 gives 22860. A
    // reduction of 20 then leaves 80 * 22860 / 100 = 18288.
    int64_t nominal = int64_t(m_moduleWidth) * 22860 / 330;
    return ClampToInt((100 - m_heightReduction) * nominal / 100);
}

int CBarcodeEAN::GetSymbolHeight(CBarcodeOwner* owner, int)
{
    LOGFONTA font = {};
    if (owner)
        owner->GetOwnerLogFont(&font);
    // The font height is taken as points, 72 to the inch, and converted to the same units. With no
    // owner the zeroed font adds nothing.
    int64_t text = ::MulDiv(std::abs(font.lfHeight), 25400, 72);
    return ClampToInt(GetScaledBarHeight() + text);
}

bool CBarcodeEAN::IsEncodable(const char* text)
{
    if (!text || !IsDigitText(text))
        return false;
    const size_t n = strlen(text);
    const size_t data = static_cast<size_t>(GetLayout().dataDigits);
    if (n <= data)
        return true;
    // Shorter texts are padded when drawn, so any length up to the data digits is accepted. A text
    // with exactly one more digit is accepted only if that digit is the check digit of the rest.
    return n == data + 1 && CheckDigit(CString(text, static_cast<int>(data))) == text[data];
}

int CBarcodeEAN::Draw(CBarcodeOwner* owner, CDC* dc, int dpiX, int dpiY, int X, int Y, int,
                      const char* text)
{
    if (!owner || !dc || !text || !*text || !MayDraw(owner, text))
        return 0;
    CString digits = DigitString(text);
    if (digits.IsEmpty())
        return 0;
    CBarOrigin at;
    at.dc = dc;
    at.rotation = owner->GetOwnerRotation();
    at.clip = owner->GetOwnerDeviceRect();
    at.X = X;
    at.Y = Y;
    CRect probe;
    if (!at.MapRect(0, 1, 0, 1, probe))
        return 0;

    int across = 0, along = 0;
    SplitResolutions(at.rotation, dpiX, dpiY, across, along);
    const LinearMetrics lm = AcrossMetrics(across, 0);   // the bar height is the EAN's own
    const int m = m_modulePx = lm.m;
    const int s = lm.s;
    const int bar = m_barPx = BarcodeUmToPx(GetScaledBarHeight(), along);
    // Guard bars reach about five module widths below the data bars, with the added 2540 rounding
    // the result: at 300 dpi and width 330, (99000 + 2540) * 5 / 25400 = 19 pixels.
    const int guard = m_guardPx =
        bar + ClampToInt((int64_t(along) * m_moduleWidth + 2540) * 5 / 25400);
    if (m <= 0 || m > 10000)
        return 0;
    const Layout layout = GetLayout();
    // The leading digit chooses the parity pattern of the left half.
    const int leading = digits[0] - '0';

    LOGFONTA lf = {};
    owner->GetOwnerDrawLogFont(&lf);
    CFont font;
    font.CreateFontIndirect(&lf);
    int saved = dc->SaveDC();
    SelectBarBrush(dc);
    // The bars gather and are filled together at the end; the digits are the bars' colour and
    // do not overlap them, so the order does not show.
    CBarFill fill(dc->GetSafeHdc(), BarBrush());
    at.fill = &fill;
    dc->SelectObject(&font);
    dc->SetTextColor(owner->GetOwnerTextColour());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(layout.centredText ? (TA_CENTER | TA_TOP) : (TA_LEFT | TA_TOP));
    CRect ownerRect = at.clip;

    // A digit's text, only where it lies wholly inside the owner's box.
    auto drawText = [&](int alongPx, char digit) {
        CSize size = dc->GetTextExtent(&digit, 1);
        int start = layout.centredText ? alongPx - size.cx / 2 : alongPx;
        CRect box;
        at.MapRect(start, size.cx, bar, size.cy, box);
        if (box.left < ownerRect.left || box.top < ownerRect.top || box.right > ownerRect.right ||
            box.bottom > ownerRect.bottom)
            return;
        // The text's top sits at the bottom of the data bars.
        CPoint p = at.MapPoint(alongPx, bar);
        dc->TextOut(p.x, p.y, &digit, 1);
    };
    auto drawDigit = [&](int x, int position, int set) {
        int digit = digits[position] - '0';
        DigitBars bars = BarsOf(DigitModules(digit, set));
        // With the UPC-A layout, positions 1 and 12 (the first and last of the twelve after the
        // added 0) are drawn at guard height. Their text is drawn outside the bars after both
        // halves.
        bool outer = layout.upcaOuterDigits && (position == 1 || position == 12);
        int height = outer ? guard : bar;
        // The first bar is offset by s and the second by 2s, which matches the 7 modules plus 2s
        // that each digit advances.
        DrawBar(at, x + s + m * (bars.start[0] - 1), m * bars.width[0], height);
        DrawBar(at, x + 2 * s + m * (bars.start[1] - 1), m * bars.width[1], height);
        if (!outer)
            drawText(layout.centredText ? x + (8 * m + 2 * s + 1) / 2 : x, digits[position]);
    };
    auto guardPair = [&](int& x) {
        DrawBar(at, x, m, guard);
        x += m + m + s;
        DrawBar(at, x, m, guard);
        x += m + m + s;
    };

    // Eleven modules are left free before the start guard for the leading digit's text, which is
    // drawn at 0.
    int x = 11 * m;
    DrawBar(at, x, m, guard);   // start guard; x ends right after its second bar
    x += m + m + s;
    DrawBar(at, x, m, guard);
    x += m;
    for (int i = 0; i < layout.halfCount; ++i) {
        int position = layout.firstLeft + i;
        // Each left digit gets set A or B from its parity; positions are shifted by parityOffset
        // so that parity counts from the first left digit.
        drawDigit(x, position, GetDigitParity(position - layout.parityOffset, leading));
        x += 7 * m + 2 * s;
    }
    x += s + m;   // centre guard
    guardPair(x);
    // The centre guard takes s + m + 2(2m + s) - s, that is 5m + 2s, and the right half starts
    // straight after it.
    x -= s;
    for (int i = 0; i < layout.halfCount; ++i) {
        // Right-hand digits always use set C.
        drawDigit(x, layout.firstRight + i, 3);
        x += 7 * m + 2 * s;
    }
    x += s;   // end guard
    guardPair(x);

    if (layout.leadingDigitLeft)
        drawText(0, digits[0]);
    if (layout.upcaOuterDigits) {
        drawText(0, digits[1]);
        // After guardPair, x is 2m + s past the last bar's start, so this text lands beyond the
        // end guard.
        drawText(x + s + 2 * m, digits[12]);
    }
    fill.Flush();
    dc->RestoreDC(saved);
    // x stands m + s past the start of the last guard bar. For six digits a side this returns 106m
    // + 29s, the figure EAN 13's MeasureWidth uses.
    return x - m - s;   // where the last guard bar ends
}

// The settings change only when the whole record reads; a failed read leaves the object as it was.
bool CBarcodeEAN::Load(CFile* file)
{
    RecordReader r(file);
    CommonRecord common;
    ReadCommon(r, common);
    int16_t reduction = 0;
    r.I16(reduction);
    if (!r.ok())
        return false;
    ApplyCommon(common);
    m_heightReduction = reduction;
    return true;
}

// The field order must match Load.
bool CBarcodeEAN::Save(CFile* file) const
{
    RecordWriter w(file);
    WriteCommon(w);
    w.I16(m_heightReduction);
    return w.ok();
}

// ---- CBarcodeEAN13 ----

int CBarcodeEAN13::MeasureWidth(const char* text, int dpi)
{
    if (dpi <= 0 || !text || strlen(text) > static_cast<size_t>(kMaxBarcodeText))
        return 0;
    const LinearMetrics lm = AcrossMetrics(dpi, 0);
    int64_t m = lm.m;
    // 106 modules = 11 lead + 3 start guard + 84 digits + 5 centre guard + 3 end guard; 7 more
    // modules are added when the quiet zone is on.
    int64_t px = 106 * m + 29 * int64_t(lm.s) + (m_quietZone ? 7 * m : 0);
    // Multiplying by 25400 and dividing by dpi turns pixels back into units.
    return ClampToInt(BarcodeDivide(px * 25400, dpi));
}

bool CBarcodeEAN13::GetName(char* buffer, int size) const
{
    return CopyTextBounded(buffer, size, "EAN 13");
}

int CBarcodeEAN13::GetDigitParity(int position, int leadingDigit) const
{
    if (leadingDigit < 0 || leadingDigit > 9 || position < 0 || position > 5)
        leadingDigit = 0;
    // 0x20 >> position picks the left digit's bit, for example 0x08 for position 2. A set bit
    // gives set B (2) and a clear bit gives set A (1).
    return kLeadingParity[leadingDigit] & (0x20 >> position) ? 2 : 1;
}

// ---- CBarcodeEAN8 ----

int CBarcodeEAN8::MeasureWidth(const char* text, int dpi)
{
    if (dpi <= 0 || !text || strlen(text) > static_cast<size_t>(kMaxBarcodeText))
        return 0;
    const LinearMetrics lm = AcrossMetrics(dpi, 0);
    int64_t m = lm.m;
    // 2260600 is 89 × 25400 and 736600 is 29 × 25400, so this is 89m + 29s pixels in units; adding
    // dpi / 2 rounds the division.
    return ClampToInt(BarcodeDivide(m * 2260600 + int64_t(lm.s) * 736600 + dpi / 2, dpi));
}

bool CBarcodeEAN8::GetName(char* buffer, int size) const
{
    return CopyTextBounded(buffer, size, "EAN 8");
}

// ---- CBarcodeUPCA ----

CString CBarcodeUPCA::DigitString(const char* text) const
{
    if (strlen(text) > static_cast<size_t>(kMaxBarcodeText))
        return CString();
    // A leading "0" changes neither the check digit nor the bars: UPC-A is EAN 13 with it.
    return "0" + PadAndCheck(CString(text).Left(11), 11);
}

int CBarcodeUPCA::MeasureWidth(const char* text, int dpi)
{
    if (dpi <= 0 || !text || strlen(text) > static_cast<size_t>(kMaxBarcodeText))
        return 0;
    const LinearMetrics lm = AcrossMetrics(dpi, 0);
    int64_t m = lm.m;
    // 2971800 is 117 × 25400, so the width is 117m + 29s pixels in units, rounded.
    return ClampToInt(BarcodeDivide(m * 2971800 + int64_t(lm.s) * 736600 + dpi / 2, dpi));
}

bool CBarcodeUPCA::GetName(char* buffer, int size) const
{
    return CopyTextBounded(buffer, size, "UPCA");
}
