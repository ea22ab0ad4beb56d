/*
 * Holds the shared helpers for unit conversion and message text, and the drawing core of the
 * symbology family. CBarOrigin turns positions along and across a symbol into device rectangles
 * for the four quarter-turn rotations. CBarcode draws single bars, either into a CBarFill or
 * straight with the selected brush. CBarcodeModular turns module settings into pixel metrics, then
 * walks a CBarPattern to measure it and to draw its bars, and the owner draws the caption after
 * that. Settings pass through ReadCommon, ApplyCommon and WriteCommon in one fixed field order.
 */
#include "barcode/barcode.h"

#include "barcode/barfill.h"
#include "framework/recordio.h"
#include <algorithm>
#include <climits>
#include <cstring>

namespace {
// A symbol wider than this many pixels comes only from a corrupt module width; it is not drawn.
constexpr int64_t kMaxSymbolPixels = int64_t(1) << 26;
// The longest message in characters, closing quote included.
constexpr int kMessageLimit = 8191;
// The printing messages are Swedish, as the clipped QR Code's is.
const char kUnencodableStart[] = "Texten kan inte visas som %s p\xE5 etikett nummer %d: \"";
}

const char kBarcodePrintStopCaption[] = "Utskrift avbruten";

CString CloseQuotedMessage(const CString& start, const char* text)
{
    CString message = start;
    // One character is kept back for the closing quote. With a start of 60 characters, room is
    // 8191 - 60 - 1 = 8130, so a 9000-character text is cut to 8130 and the message ends at
    // exactly 8191; a start already at the limit leaves room 0 and drops the text.
    const int room = std::max(kMessageLimit - message.GetLength() - 1, 0);
    // A null text counts as empty, so the message is the start and a lone closing quote.
    size_t n = text ? strlen(text) : 0;
    if (n > static_cast<size_t>(room))
        n = static_cast<size_t>(room);
    message += CString(text ? text : "", static_cast<int>(n));
    message += '"';
    return message;
}

CString FormatUnencodableMessage(const char* symbologyName, int labelNumber, const char* text)
{
    CString start;
    // A null symbology name formats as empty.
    start.Format(kUnencodableStart, symbologyName ? symbologyName : "", labelNumber);
    return CloseQuotedMessage(start, text);
}

int ClampToInt(int64_t v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

bool IsDigitText(const char* text)
{
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}

int BarcodeUmToPx(int64_t um, int dpi)
{
    // Adding 12700, half of 25400, rounds to the nearest pixel: 300 um at 300 dpi gives (90000 +
    // 12700) / 25400 = 4. The product is 64-bit, so large lengths do not overflow before the
    // clamp.
    return ClampToInt(BarcodeDivide(um * dpi + 12700, 25400));
}

int BarcodeModulePx(int64_t um, int dpi)
{
    return std::max(BarcodeUmToPx(um, dpi), 1);
}

int BarcodeSpaceCorrectionPx(int spaceCorrection, int narrowest)
{
    // A narrowest element of 3 pixels gives limit 1, so a correction of 5 becomes 1 and -5 becomes
    // -1; narrowest 1 gives limit 0 and no correction; a non-positive narrowest is treated as 1.
    const int limit = std::max(narrowest, 1) / 2;
    return std::min(std::max(spaceCorrection, -limit), limit);
}

// ---- CBarOrigin ----

bool CBarOrigin::MapRect(int along, int length, int across, int depth, CRect& out) const
{
    // Rotation 0 runs along +X with depth toward +Y; 900 runs up the device (Y decreasing) with
    // depth toward +X; 1800 runs toward -X with depth upward; 2700 runs down with depth toward -X.
    // For non-negative length and depth each case yields left <= right and top <= bottom.
    switch (rotation) {
    case 0:
        out.SetRect(X + along, Y + across, X + along + length, Y + across + depth);
        return true;
    case 900:
        out.SetRect(X + across, Y - along - length, X + across + depth, Y - along);
        return true;
    case 1800:
        out.SetRect(X - along - length, Y - across - depth, X - along, Y - across);
        return true;
    case 2700:
        out.SetRect(X - across - depth, Y + along, X - across, Y + along + length);
        return true;
    default:
        return false;
    }
}

CPoint CBarOrigin::MapPoint(int along, int across) const
{
    // Same turns as MapRect, but an unknown rotation falls back to rotation 0 instead of failing.
    switch (rotation) {
    case 900:
        return CPoint(X + across, Y - along);
    case 1800:
        return CPoint(X - along, Y - across);
    case 2700:
        return CPoint(X - across, Y + along);
    default:
        return CPoint(X + along, Y + across);
    }
}

// ---- CBarcode ----

CBarcode::CBarcode(const CBarcode&) : CObject() {}

// Assignment copies nothing of this base: the target keeps its own brush, as the copy constructor
// starts with none.
CBarcode& CBarcode::operator=(const CBarcode&)
{
    return *this;
}

CBarcode::~CBarcode() = default;

void CBarcode::ReleaseBrush()
{
    // The owner calls this after each drawing, so the brush lives only for one drawing.
    m_brush.DeleteObject();
}

bool CBarcode::MayDraw(CBarcodeOwner* owner, const char* text)
{
    // The owner's placeholder passes even where IsEncodable would refuse it.
    return (owner && owner->IsOwnerTextPlaceholder()) || IsEncodable(text);
}

CString CBarcode::GetNameString() const
{
    // GetName writes into a zeroed 32-byte buffer, so if it writes nothing the result is empty.
    char name[32] = {};
    GetName(name, sizeof name);
    return CString(name);
}

void CBarcode::DrawBar(const CBarOrigin& at, int x, int width, int height)
{
    CRect bar;
    // Non-positive sizes and unknown rotations draw nothing.
    if (width <= 0 || height <= 0 || !at.MapRect(x, width, 0, height, bar))
        return;
    CRect visible;
    // IntersectRect answers false for an empty intersection, so bars wholly outside the owner's
    // box are skipped.
    if (!::IntersectRect(&visible, &bar, &at.clip))
        return;
    // With a fill the bar is only collected and the fill's Flush paints it; without one, PatBlt
    // with PATCOPY paints with whatever brush is selected into the device context, so
    // SelectBarBrush must have been called first.
    if (at.fill) {
        at.fill->Add(visible);
        return;
    }
    ::PatBlt(at.dc->GetSafeHdc(), visible.left, visible.top, visible.Width(), visible.Height(),
             PATCOPY);
}

HBRUSH CBarcode::BarBrush() const
{
    // Stock objects need no deletion, so the black fallback is never released.
    HGDIOBJ brush = m_brush.GetSafeHandle() ? m_brush.GetSafeHandle() : ::GetStockObject(BLACK_BRUSH);
    return static_cast<HBRUSH>(brush);
}

HGDIOBJ CBarcode::SelectBarBrush(CDC* dc)
{
    // The caller keeps the returned object to select back after drawing.
    return ::SelectObject(dc->GetSafeHdc(), BarBrush());
}

// ---- CBarPattern ----

std::string CBarPattern::ToModules(int wide) const
{
    std::string out;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        // Even indices are bars ('1') and odd ones spaces ('0'); kWide becomes `wide` modules.
        // Example: {2, 1, kWide} with wide 3 gives "110111".
        int n = m_elements[i] == kWide ? wide : m_elements[i];
        out.append(static_cast<size_t>(n), i % 2 == 0 ? '1' : '0');
    }
    return out;
}

// ---- CBarcodeModular ----

int CBarcodeModular::GetSymbolHeight(CBarcodeOwner*, int)
{
    return m_barHeight;
}

bool CBarcodeModular::IsWidenedToPixels(int dpi) const
{
    // Builds the full metrics with the same dpi both ways and uses only the widened flag; a
    // non-positive dpi answers false.
    return dpi > 0 && MakeMetrics(dpi, dpi, GetRatio()).widened;
}

void CBarcodeModular::SetBarHeight(int um)
{
    // Negative values are ignored, so the setting keeps its last value.
    if (um >= 0)
        m_barHeight = um;
}

void CBarcodeModular::SetModuleWidth(int um)
{
    if (um >= 0)
        m_moduleWidth = um;
}

void CBarcodeModular::SplitResolutions(int rotation, int dpiX, int dpiY, int& across, int& along)
{
    // At 900 and 2700 the symbol runs along the device's Y axis, so module widths use the vertical
    // resolution and bar height the horizontal one.
    if (rotation == 900 || rotation == 2700) {
        across = dpiY;
        along = dpiX;
    } else {
        across = dpiX;
        along = dpiY;
    }
}

CBarcodeModular::LinearMetrics CBarcodeModular::AcrossMetrics(int dpiAcross, int ratioTenths,
                                                              bool correctsSpaces) const
{
    LinearMetrics lm;
    // The unclamped module is kept so widened can tell it rounded below one pixel.
    const int module = BarcodeUmToPx(m_moduleWidth, dpiAcross);
    lm.m = std::max(module, 1);
    // The ratio is in tenths: a 4-pixel module at ratio 25 gives MulDiv(4, 25, 10) = 10 pixels;
    // ratio 0 makes the wide element equal to the module.
    const int wide = ratioTenths > 0 ? ::MulDiv(lm.m, ratioTenths, 10) : lm.m;
    lm.wide = std::max(wide, 1);
    lm.s = m_spaceCorrection;
    if (correctsSpaces)
        lm.s = BarcodeSpaceCorrectionPx(m_spaceCorrection, std::min(lm.m, lm.wide));
    // Example: 100 um at 72 dpi gives (7200 + 12700) / 25400 = 0, drawn as 1, so widened is set; a
    // correction of -3 against a 4-pixel narrowest element is pulled up to -2, which also sets it.
    lm.widened = module < 1 || wide < 1 || lm.s > m_spaceCorrection;
    return lm;
}

CBarcodeModular::LinearMetrics CBarcodeModular::MakeMetrics(int dpiAcross, int dpiAlong,
                                                            int ratioTenths) const
{
    LinearMetrics lm = AcrossMetrics(dpiAcross, ratioTenths, HasSpaceCorrection());
    lm.h = BarcodeUmToPx(m_barHeight, dpiAlong);
    // ApplyCommon stores loaded heights without SetBarHeight's check, so a negative height can
    // arrive here; it is drawn as 0.
    if (lm.h < 0)
        lm.h = 0;
    return lm;
}

int64_t CBarcodeModular::PatternPixels(const CBarPattern& pattern, const LinearMetrics& lm) const
{
    // Twenty modules of quiet zone: ten before the first bar and ten after the last.
    int64_t px = m_quietZone ? int64_t(20) * lm.m : 0;
    for (size_t i = 0; i < pattern.Size(); ++i) {
        uint8_t e = pattern[i];
        px += e == CBarPattern::kWide ? lm.wide : int64_t(e) * lm.m;
        // Odd indices are spaces, each shifted by the correction. Example: {1, 2, 1} with m 2, s 1
        // and quiet zones gives 40 + 2 + 4 + 1 + 2 = 49.
        if (i % 2 == 1)
            px += lm.s;
    }
    return px;
}

int CBarcodeModular::DrawLinear(CBarcodeOwner* owner, CDC* dc, const CBarPattern& pattern,
                                int ratioTenths, int dpiX, int dpiY, int x, int y, int record,
                                const char* caption)
{
    int across = 0, along = 0;
    // The rotation decides which device resolution lies across the bars.
    SplitResolutions(owner->GetOwnerRotation(), dpiX, dpiY, across, along);
    LinearMetrics lm = MakeMetrics(across, along, ratioTenths);
    int drawn = DrawPattern(owner, dc, pattern, lm, x, y);
    // The caption is drawn only under a symbol that was drawn.
    if (drawn)
        DrawHumanReadable(owner, dc, lm, record, caption);
    return drawn;
}

int CBarcodeModular::DrawPattern(CBarcodeOwner* owner, CDC* dc, const CBarPattern& pattern,
                                 const LinearMetrics& lm, int x, int y)
{
    int64_t total = PatternPixels(pattern, lm);
    // The bound also makes the final cast to int keep its value.
    if (total > kMaxSymbolPixels || total < -kMaxSymbolPixels)
        return 0;
    CBarOrigin at;
    at.dc = dc;
    at.rotation = owner->GetOwnerRotation();
    at.clip = owner->GetOwnerDeviceRect();
    at.X = x;
    at.Y = y;
    CRect probe;
    // A one-pixel probe rejects rotations MapRect cannot turn before anything is drawn.
    if (!at.MapRect(0, 1, 0, 1, probe))
        return 0;
    // Drawing starts after the leading quiet zone, half of the twenty modules PatternPixels
    // counts.
    int pos = m_quietZone ? 10 * lm.m : 0;
    // All bars in one fill (every space is at least a pixel wide, so no two bars touch).
    CBarFill fill(dc->GetSafeHdc(), BarBrush());
    fill.AllowImage(owner);
    at.fill = &fill;
    for (size_t i = 0; i < pattern.Size(); ++i) {
        uint8_t e = pattern[i];
        int width = e == CBarPattern::kWide ? lm.wide : e * lm.m;
        // Bars advance pos by their width, and spaces by their width plus the correction, as
        // PatternPixels adds them, so the drawn length equals the measured one.
        if (i % 2 == 0) {
            DrawBar(at, pos, width, lm.h);
            pos += width;
        } else {
            pos += width + lm.s;
        }
    }
    // Nothing is painted until Flush, and the fill must outlive the loop because at.fill points at
    // it.
    fill.Flush();
    return static_cast<int>(total);
}

void CBarcodeModular::DrawHumanReadable(CBarcodeOwner* owner, CDC* dc, const LinearMetrics& lm,
                                        int record, const char* text)
{
    if (!m_humanReadable)
        return;
    // Transparency is forced on for the caption and restored afterwards, so the owner's setting is
    // unchanged by the call.
    bool wasTransparent = owner->IsOwnerTransparent();
    owner->SetOwnerTransparent(true);
    // The caption receives the bar height, the quiet-zone offset and whether this is the design
    // view (record < 1).
    owner->DrawCaption(dc, lm.h, m_quietZone ? 10 * lm.m : 0, record < 1, text);
    owner->SetOwnerTransparent(wasTransparent);
}

void CBarcodeModular::ReadCommon(RecordReader& r, CommonRecord& out)
{
    // Resetting first leaves fields that a short read misses defined; callers check the reader
    // before applying.
    out = CommonRecord{};
    // The order must match WriteCommon: two flags, a 16-bit correction, then the 32-bit height and
    // module width.
    r.Bool(out.quietZone);
    r.Bool(out.humanReadable);
    r.I16(out.spaceCorrection);
    r.I32(out.barHeight);
    r.I32(out.moduleWidth);
}

void CBarcodeModular::ApplyCommon(const CommonRecord& c)
{
    m_quietZone = c.quietZone;
    m_humanReadable = c.humanReadable;
    m_spaceCorrection = c.spaceCorrection;
    m_barHeight = c.barHeight;
    m_moduleWidth = c.moduleWidth;
}

void CBarcodeModular::WriteCommon(RecordWriter& w) const
{
    // Each flag is written as one byte.
    w.U8(m_quietZone ? 1 : 0);
    w.U8(m_humanReadable ? 1 : 0);
    w.I16(m_spaceCorrection);
    w.I32(m_barHeight);
    w.I32(m_moduleWidth);
}

// ---- CBarcodeModularRatio ----

void CBarcodeModularRatio::SetRatio(int tenths)
{
    // Ratios are tenths, so 20 to 30 means 2.0 to 3.0; other values are ignored.
    if (tenths >= 20 && tenths <= 30)
        m_ratio = static_cast<int16_t>(tenths);
}
