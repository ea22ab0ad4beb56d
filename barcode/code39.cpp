/*
 * Maps each allowed character to a value 0 to 43, and each value to nine elements, bar first, read
 * from a bitmask table where a set bit marks a wide element. Characters are separated by a narrow
 * space, and the text is framed by the '*' start/stop value. An optional check character is the
 * sum of the values modulo 43; it is encoded before the stop and, when both flags are on, appended
 * to the printed caption. Draw and MeasureWidth build the same pattern with Encode, and wide
 * elements take their width from the ratio in tenths.
 */
#include "barcode/code39.h"

#include "framework/recordio.h"
#include <cstring>

namespace {

// Elements b s b s b s b s b of each value; a set bit (first element in bit 8) is wide.
const uint16_t kPatterns[44] = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064,   // 0-9
    0x109, 0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C,   // A-J
    0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016,   // K-T
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0,                               // U-Z
    0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A,                        // - . space $ / + %
    0x094,                                                                  // * start/stop
};
constexpr int kSpaceValue = 38;
constexpr int kStartStopValue = 43;

// A value outside 0 to 43 is drawn as the space's value; the first character of a symbol has no
// gap before it.
void AddCharacter(CBarPattern& out, int value, bool gapBefore)
{
    if (value < 0 || value > kStartStopValue)
        value = kSpaceValue;
    if (gapBefore)
        out.Add(1);   // inter-character space
    uint16_t bits = kPatterns[value];
    for (int e = 8; e >= 0; --e)
        out.Add((bits >> e) & 1 ? CBarPattern::kWide : 1);
}

}   // namespace

// Values follow the table order: digits 0 to 9, letters 10 to 35, the seven symbols 36 to 42 and
// '*' 43; anything else, lower case included, is -1.
int CBarcodeCode39::CharacterValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    switch (c) {
    case '-': return 36;
    case '.': return 37;
    case ' ': return 38;
    case '$': return 39;
    case '/': return 40;
    case '+': return 41;
    case '%': return 42;
    case '*': return 43;
    default: return -1;
    }
}

bool CBarcodeCode39::IsDataCharacter(unsigned char c)
{
    const int value = CharacterValue(c);
    // '*' has a value but is kept for start and stop, so it is not a data character.
    return value >= 0 && value < kStartStopValue;
}

// Answers 0 when any character is not a data character. Example: "AB" sums 10 + 11 = 21, the value
// of 'L'; an empty text sums to 0 and gives '0'.
unsigned char CBarcodeCode39::CheckCharacter(const char* text)
{
    int sum = 0;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!IsDataCharacter(c))
            return 0;
        sum = (sum + CharacterValue(c)) % 43;
    }
    // The character is found by searching 32 to 127 for one whose value equals the sum.
    for (int c = 32; c <= 127; ++c)
        if (CharacterValue(static_cast<unsigned char>(c)) == sum)
            return static_cast<unsigned char>(c);
    return 0;   // not reached: every value 0-42 has its character
}

bool CBarcodeCode39::Encode(const char* text, CBarPattern& out) const
{
    out.Clear();
    size_t n = strlen(text);
    if (n > static_cast<size_t>(kMaxBarcodeText))
        return false;
    // Ten elements per character (nine plus the gap), for the text plus start, check and stop.
    out.Reserve((n + 3) * 10);
    AddCharacter(out, kStartStopValue, false);
    for (size_t i = 0; i < n; ++i)
        AddCharacter(out, CharacterValue(static_cast<unsigned char>(text[i])), true);
    // CheckCharacter answers 0 for text it cannot sum, and then no check character is added.
    const unsigned char check = m_checkCharacter ? CheckCharacter(text) : 0;
    if (check)
        AddCharacter(out, CharacterValue(check), true);
    AddCharacter(out, kStartStopValue, true);
    return true;
}

bool CBarcodeCode39::IsEncodable(const char* text)
{
    // An empty text passes because the loop never runs.
    if (!text || strlen(text) > static_cast<size_t>(kMaxBarcodeText))
        return false;
    for (const char* p = text; *p; ++p)
        if (!IsDataCharacter(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

int CBarcodeCode39::Draw(CBarcodeOwner* owner, CDC* dc, int dpiX, int dpiY, int x, int y,
                         int record, const char* text)
{
    // MayDraw lets the owner's placeholder through even when it holds characters Code 39 lacks.
    if (!owner || !dc || !text || !*text || !MayDraw(owner, text))
        return 0;
    CBarPattern pattern;
    if (!Encode(text, pattern))
        return 0;
    CString caption;
    if (record < 1) {
        caption = CString("{Code39} ") + text;
    } else {
        caption = text;
        const unsigned char check = CheckCharacter(text);
        // The check character joins the caption only when it is encoded and the in-text option is
        // on.
        if (m_checkCharacter && m_checkInText && check)
            caption += static_cast<char>(check);
    }
    return DrawLinear(owner, dc, pattern, m_ratio, dpiX, dpiY, x, y, record, caption);
}

int CBarcodeCode39::MeasureWidth(const char* text, int dpi)
{
    CBarPattern pattern;
    if (dpi <= 0 || !text || !Encode(text, pattern))
        return 0;
    const LinearMetrics lm = AcrossMetrics(dpi, m_ratio);
    // Pixels become micrometres, truncated: 100 pixels at 300 dpi gives 2540000 / 300 = 8466.
    return ClampToInt(BarcodeDivide(PatternPixels(pattern, lm) * 25400, dpi));
}

bool CBarcodeCode39::GetName(char* buffer, int size) const
{
    return CopyTextBounded(buffer, size, "Code 39");
}

bool CBarcodeCode39::Load(CFile* file)
{
    RecordReader r(file);
    CommonRecord common;
    ReadCommon(r, common);
    // The ratio, the check flag, a 16-bit reserved field and the in-text flag follow the common
    // part, in the order Save writes them.
    int16_t ratio = 0, reserved = 0;
    uint8_t check = 0, inText = 0;
    r.I16(ratio);
    r.U8(check);
    r.I16(reserved);
    r.U8(inText);
    // Settings change only after the whole record has been read.
    if (!r.ok())
        return false;
    ApplyCommon(common);
    // The ratio is taken as stored, without SetRatio's 20 to 30 range.
    m_ratio = ratio;
    m_checkCharacter = check != 0;
    m_reserved = reserved;
    m_checkInText = inText != 0;
    return true;
}

bool CBarcodeCode39::Save(CFile* file) const
{
    RecordWriter w(file);
    WriteCommon(w);
    w.I16(m_ratio);
    w.U8(m_checkCharacter ? 1 : 0);
    w.I16(m_reserved);
    w.U8(m_checkInText ? 1 : 0);
    return w.ok();
}
