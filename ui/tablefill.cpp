/*
 * Parses and formats the counting values of the Sequence command in four bases, and runs the
 * Sequence and Repeat loops that write cells through a TableFillTarget, so the caller decides
 * where text lands and which cells are refused. FillSequence reads Start and Stop through
 * ParseSequenceValue and sizes the whole run. With Insert it makes all the rows at once, then
 * writes FormatSequenceValue's text cell by cell. FillRepeat writes one text into consecutive
 * rows, and the remaining helpers translate between column letters and the slot's shown columns.
 */
#include "ui/tablefill.h"

#include "document/tableslot.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

bool SlotFillTarget::InsertRows(int row, int count)
{
    return m_slot.InsertRows(row, count);
}

bool SlotFillTarget::SetCell(const char* text, int row, int column)
{
    return m_slot.SetCellText(text, row, column);
}

namespace {
const int64_t kMin32 = INT32_MIN;
const int64_t kMax32 = INT32_MAX;

// a x b for non-negative factors, held at a value past any row count when it would be larger.
int64_t CappedProduct(int64_t a, int64_t b)
{
    // The cap, 2^40, lies far above INT_MAX, so a capped count still fails FillSequence's row
    // check; testing a against cap / b keeps a * b from overflowing 64 bits.
    const int64_t cap = int64_t(1) << 40;
    if (a == 0 || b == 0)
        return 0;
    return a > cap / b ? cap : a * b;
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // 99 is above every radix used (8, 10, 16), so any other character, including the terminator,
    // ends a digit loop.
    return 99;
}

// Like the "%d", "%o" and "%x" conversions: blanks, a sign, (hex) "0x", digits; whatever follows
// the digits is not looked at. Values beyond 32 bits do not count.
int64_t ParseNumber(const char* text, int radix)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // "0x" is skipped only when a hex digit follows it, so "0x" alone reads as the 0 before the x.
    if (radix == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16)
        p += 2;
    int64_t value = 0;
    bool any = false;
    for (; DigitValue(*p) < radix; ++p) {
        value = value * radix + DigitValue(*p);
        any = true;
        // Stops as soon as the magnitude passes 2^31, which keeps the sum well inside 64 bits;
        // 2^31 itself is let through so that -2147483648 still parses.
        if (value > kMax32 + 1)
            return 0;
    }
    if (!any)
        return 0;
    if (negative)
        value = -value;
    // Octal and hex read as the 32 bits they fill ("FFFFFFFF" is beyond a signed value: 0).
    if (value < kMin32 || value > kMax32)
        return 0;
    return value;
}
} // namespace

int64_t ParseSequenceValue(const char* text, int base, bool& upper)
{
    if (text == nullptr)
        return 0;
    switch (base) {
    case kSequenceDecimal:
        return ParseNumber(text, 10);
    case kSequenceOctal:
        return ParseNumber(text, 8);
    case kSequenceHex:
        // Capitals win when both cases appear; a text with no hex letters, such as "100", leaves
        // upper as the caller had it.
        if (std::strpbrk(text, "ABCDEF") != nullptr)
            upper = true;
        else if (std::strpbrk(text, "abcdef") != nullptr)
            upper = false;
        return ParseNumber(text, 16);
    default: {
        int64_t value = 0;
        // Counts in base 26 from A = 0, so "BA" is 1 × 26 + 0 = 26; each letter sets upper by its
        // own case, so the last letter decides.
        for (const char* p = text; *p != '\0'; ++p) {
            char c = *p;
            if (c >= 'a' && c <= 'z') {
                upper = false;
                c = static_cast<char>(c - 'a' + 'A');
            } else {
                upper = true;
            }
            if (c < 'A' || c > 'Z')
                return 0;
            value = value * 26 + (c - 'A');
            if (value > kMax32)
                return 0;
        }
        return value;
    }
    }
}

CString FormatSequenceValue(int64_t value, const SequenceSettings& s)
{
    char digits[40];
    // The low 32 bits, so octal and hex show a negative value in two's complement.
    const uint32_t bits = static_cast<uint32_t>(static_cast<int32_t>(value));
    switch (s.base) {
    case kSequenceDecimal:
        std::snprintf(digits, sizeof digits, "%d", static_cast<int>(static_cast<int32_t>(value)));
        break;
    case kSequenceOctal:
        std::snprintf(digits, sizeof digits, "%o", bits);
        break;
    case kSequenceHex:
        std::snprintf(digits, sizeof digits, s.upper ? "%X" : "%x", bits);
        break;
    default: {
        char reversed[40];
        int n = 0;
        // Digits come out least significant first and are turned round below; 0 still yields one
        // digit, the zero letter.
        uint64_t v = value < 0 ? 0 : static_cast<uint64_t>(value);
        const char zero = s.upper ? 'A' : 'a';
        do {
            reversed[n++] = static_cast<char>(zero + v % 26);
            v /= 26;
        } while (v != 0 && n < 39);
        for (int i = 0; i < n; ++i)
            digits[i] = reversed[n - 1 - i];
        digits[n] = '\0';
        break;
    }
    }
    CString result = s.prefix;
    const bool padded = s.base == kSequenceAlphabetic || s.leadingZero;
    if (padded) {
        // Pads to the longer of Start and Stop as typed: with start "001", stop "100" and value 7
        // the text is "007"; alphabetic values pad with their zero letter, so "B" against "ZZ"
        // becomes "AB".
        int pad = std::max(s.start.GetLength(), s.stop.GetLength()) - static_cast<int>(std::strlen(digits));
        pad = std::min(pad, 19);
        if (pad > 0)
            result += CString(s.base == kSequenceAlphabetic ? (s.upper ? 'A' : 'a') : '0', pad);
    }
    result += digits;
    result += s.suffix;
    if (result.GetLength() > 255)
        result = result.Left(255);
    return result;
}

void FillSequence(SequenceSettings& s, TableFillTarget& target, int column, int row, TableFillResult& result)
{
    result.column = column;
    const int64_t first = ParseSequenceValue(s.start, s.base, s.upper);
    const int64_t last = ParseSequenceValue(s.stop, s.base, s.upper);
    // Reverse order counts down from the Stop value to the Start value.
    const int64_t from = s.reverse ? last : first;
    const int64_t to = s.reverse ? first : last;
    const int64_t step = std::max(1, s.step);
    const int copies = std::max(1, s.copies);
    const int sets = std::max(1, s.sets);
    // Every cell of the run takes a row of its own: rows past the last a table can number cannot
    // be made, and a run that needs them writes nothing.
    const int64_t span = s.reverse ? from - to : to - from;
    // From 1 to 10 by 3 gives span 9 and 4 values (1, 4, 7, 10); a span below zero gives none.
    const int64_t values = span < 0 ? 0 : span / step + 1;
    const int64_t cells = CappedProduct(CappedProduct(values, copies), sets);
    // Checked before any row is inserted, so a run that is too long leaves the table untouched.
    if (cells > int64_t(INT_MAX) - row)
        throw std::bad_alloc();
    // With Insert the new rows are made at once, before the first is written.
    if (s.insert && cells > 0)
        target.InsertRows(row, static_cast<int>(cells));
    int r = row;
    for (int set = 0; set < sets; ++set) {
        // v is 64-bit, so a step past a Stop near INT32_MAX ends the loop instead of wrapping.
        for (int64_t v = from; s.reverse ? v >= to : v <= to; v += s.reverse ? -step : step) {
            const CString text = FormatSequenceValue(v, s);
            for (int c = 0; c < copies; ++c) {
                // r advances even when the target refuses a cell, so the following values keep
                // their rows.
                if (target.SetCell(text, r, column)) {
                    result.cells++;
                    result.lastRow = r;
                }
                ++r;
            }
        }
    }
}

void FillRepeat(const RepeatSettings& s, TableFillTarget& target, TableFillResult& result)
{
    result.column = s.column;
    const int copies = std::max(1, s.copies);
    // The first copy goes into the given row itself, table row s.row - 1; the new rows start just
    // below it. Row 5 with 3 copies inserts 2 rows and writes table rows 4, 5 and 6.
    if (s.insert && copies > 1)
        target.InsertRows(s.row, copies - 1);
    for (int i = 0; i < copies; ++i) {
        const int r = s.row - 1 + i;
        if (target.SetCell(s.text, r, s.column)) {
            result.cells++;
            result.lastRow = r;
        }
    }
}

bool ParseCellName(const char* text, int& column, int& row)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    // %d skips blanks and takes a sign, so "b 7" gives column 1, row 7, while "B0" and "B-3" are
    // refused.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    int number = 0;
    if (std::sscanf(text + 1, "%d", &number) != 1)
        return false;
    if (letter < 'A' || letter > 'Z' || number < 1)
        return false;
    column = letter - 'A';
    row = number;
    return true;
}

char HeaderLetter(const TableSlot& slot, int column)
{
    // A negative column, or one whose base column lies past Z, has no letter.
    const int base = column < 0 ? -1 : slot.GetFilteredColumn(column);
    return base >= 0 && base <= 25 ? static_cast<char>('A' + base) : '\0';
}

int ShownColumnOfLetter(const TableSlot& slot, int letter)
{
    if (letter < 0 || letter > 25)
        return -1;
    return slot.GetShownColumn(letter);
}
