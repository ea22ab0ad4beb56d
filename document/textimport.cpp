/*
 * Reads a whole file into memory, then walks its bytes as delimited or fixed-width text. A
 * FieldWriter gathers each field and hands it to a TextImportTarget. SlotTarget writes through a
 * TableSlot and, when given a report, records fields the slot refuses; TableTarget writes straight
 * into a base table. Parsing starts at the target's current row count, so the lines of the file
 * become rows appended after the existing ones. ImportFile reads the file before parsing, so a
 * file that cannot be read leaves the target untouched.
 */
#include "document/textimport.h"

#include "document/copiescolumn.h"
#include "document/datatable.h"
#include "document/filemessages.h"
#include "document/tablefilter.h"
#include "document/tableslot.h"
#include "framework/file.h"
#include "framework/msgbox.h"

#include <windows.h>

namespace {

// Characters past this length are dropped by Append, so a longer field is stored cut short, not
// split.
const int kMaxField = CDataTableCell::kMaxTextLength;
const int kWidthCount = 26;

// Collects one field and hands it to the target, converted from the OEM code page when asked.
class FieldWriter {
public:
    FieldWriter(TextImportTarget& target, bool oem) : m_target(target), m_oem(oem) {}

    void Append(char ch)
    {
        // Index kMaxField is left free for the terminator that Store writes.
        if (m_length < kMaxField)
            m_field[m_length++] = ch;
    }
    bool IsEmpty() const { return m_length == 0; }
    int GetLength() const { return m_length; }
    void CutTrailingBlanks()
    {
        // The `> 1` keeps one character, so a field of blanks only is stored as a single blank
        // rather than vanishing.
        while (m_length > 1 && m_field[m_length - 1] == ' ')
            --m_length;
    }
    void Store(int row, int column)
    {
        // Terminates in place; the OEM conversion rewrites the same buffer, and resetting the
        // length lets the same writer collect the next field.
        m_field[m_length] = '\0';
        if (m_oem)
            OemToCharBuffA(m_field, m_field, static_cast<DWORD>(m_length));
        m_target.Store(row, column, m_field);
        m_length = 0;
    }

private:
    TextImportTarget& m_target;
    bool m_oem;
    char m_field[kMaxField + 1];
    int m_length = 0;
};

class SlotTarget : public TextImportTarget {
public:
    SlotTarget(TableSlot& slot, TextImportReport* report)
        : m_slot(slot), m_report(report), m_firstRow(GetRowCount())
    {
        if (m_report != nullptr) {
            m_report->filterOn = slot.IsFilterOn();
            m_report->shownColumns = ShownColumnCount(slot);
        }
    }
    int GetRowCount() const override
    {
        // A negative count is treated as an empty table, so the first imported line goes to row 0.
        const int rows = m_slot.GetRowCount();
        return rows < 0 ? 0 : rows;
    }
    void Store(int row, int column, const char* text) override
    {
        if (m_report == nullptr) {
            m_slot.SetCellText(text, row, column);
            return;
        }
        // A field the copies check refuses is skipped without a write and without going through
        // the count below.
        if (m_report->copies != nullptr && !m_report->copies->Admits(row, column, text))
            return;
        if (m_slot.SetCellText(text, row, column))
            return;
        // The rows of the file follow one another from the first row appended.
        if (m_report->notImported++ == 0) {
            m_report->firstLine = row - m_firstRow + 1;
            m_report->firstField = column + 1;
            m_report->firstText = text;
        }
    }

private:
    static int ShownColumnCount(const TableSlot& slot)
    {
        if (!slot.IsFilterOn())
            return CDataTableRow::kMaxCells;
        int shown = 0;
        // Counts the leading columns the filter maps below kItemCount; the first unmapped column
        // ends the count.
        while (shown < CDataTableRow::kMaxCells && slot.GetFilteredColumn(shown) < CDataTableFilter::kItemCount)
            ++shown;
        return shown;
    }

    TableSlot& m_slot;
    TextImportReport* m_report;
    int m_firstRow;
};

class TableTarget : public TextImportTarget {
public:
    explicit TableTarget(CDataTableBase& table) : m_table(table) {}
    int GetRowCount() const override { return m_table.GetRowCount(); }
    void Store(int row, int column, const char* text) override
    {
        m_table.SetCellText(row, column, text);
    }

private:
    CDataTableBase& m_table;
};

// Lines end in CR (DOS and old Macs), CR LF (DOS) or LF alone (other systems): each ends one
// row. At a CR followed by LF the position moves onto the LF, so the pair counts once.
bool EndsRow(const std::string& data, size_t& i)
{
    if (data[i] == '\n')
        return true;
    if (data[i] != '\r')
        return false;
    // A CR that is the last byte still ends a row without reading past the data.
    if (i + 1 < data.size() && data[i + 1] == '\n')
        ++i;
    return true;
}

template <class Parse>
bool ImportFile(const char* path, TextImportTarget& target, Parse parse)
{
    std::string data;
    if (!ReadWholeFile(path, data)) {
        ReportCannotOpenFile(path);
        return false;
    }
    parse(data, target);
    return true;
}

} // namespace

void ParseDelimitedText(const std::string& data, char separator, bool oem,
                        TextImportTarget& target)
{
    FieldWriter field(target, oem);
    // Rows are appended after those the target already shows.
    int row = target.GetRowCount();
    int column = 0;
    bool quoted = false;
    const size_t size = data.size();
    for (size_t i = 0; i < size; ++i) {
        unsigned char ch = static_cast<unsigned char>(data[i]);
        if (ch == '"' && !quoted && field.IsEmpty()) {
            // Quotes open only where a field starts; a quote inside a field (12" pipe) is text.
            quoted = true;
            continue;
        }
        if (ch == '"' && quoted) {
            // Inside quotes: a doubled quote is one quote; anything else closes them and is
            // then taken as it is.
            if (i + 1 >= size) {
                // A quote as the last byte just closes quoting; the field is stored after the
                // loop.
                quoted = false;
                break;
            }
            // Steps onto the byte after the quote. If it is not a second quote, it falls through
            // and is handled as ordinary input. For `"a,b",c` the comma after the closing quote
            // stores "a,b" in column 0, and c goes to column 1.
            ch = static_cast<unsigned char>(data[++i]);
            if (ch == '"') {
                field.Append('"');
                continue;
            }
            quoted = false;
        }
        if (!quoted && ch == static_cast<unsigned char>(separator)) {
            // An empty field does not advance the column, so in "a,,b" b lands in column 1.
            if (!field.IsEmpty())
                field.Store(row, column++);
            continue;
        }
        // EndsRow may step i onto the LF of a CR LF pair. Line ends are checked even inside
        // quotes.
        if (EndsRow(data, i)) {
            if (!field.IsEmpty())
                field.Store(row, column);
            ++row;
            column = 0;
            // A cell never spans lines: a quote left open ends with its line.
            quoted = false;
        } else if (ch == 0x1A) {
            break;
        } else if (ch >= 0x20) {
            field.Append(static_cast<char>(ch));
        }
    }
    if (!field.IsEmpty())
        field.Store(row, column);
}

void ParseFixedWidthText(const std::string& data, const int widths[26], bool oem,
                         TextImportTarget& target)
{
    FieldWriter field(target, oem);
    int row = target.GetRowCount();
    int column = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(data[i]);
        if (EndsRow(data, i)) {
            if (!field.IsEmpty()) {
                field.CutTrailingBlanks();
                field.Store(row, column);
            }
            ++row;
            column = 0;
        } else if (ch == 0x1A) {
            break;
        } else if (ch >= 0x20) {
            field.Append(static_cast<char>(ch));
            // Past the 26th column the width is ~0u, which the length never reaches, so the field
            // runs to the end of the line. A width of -1 casts to the same value. A width of 0 is
            // never matched either, because the length is at least 1 after Append. With width 3,
            // "abcdef" stores "abc" on its third character.
            const unsigned width =
                column < kWidthCount ? static_cast<unsigned>(widths[column]) : ~0u;
            // A width above kMaxField is never matched either, because Append stops the length at
            // kMaxField.
            if (static_cast<unsigned>(field.GetLength()) == width) {
                field.CutTrailingBlanks();
                field.Store(row, column++);
            }
        }
    }
    if (!field.IsEmpty()) {
        field.CutTrailingBlanks();
        field.Store(row, column);
    }
}

CString TextImportReport::GetMessage() const
{
    // An empty string tells the caller there is nothing to show.
    if (notImported == 0)
        return CString();
    CString why;
    if (filterOn)
        why.Format("the filter shows %d %s", shownColumns, shownColumns == 1 ? "column" : "columns");
    else
        why = "the table has no more columns";
    CString message;
    if (notImported == 1)
        message.Format("One field was not imported because %s: field %d of line %d (\"%s\").", why.GetString(),
                       firstField, firstLine, firstText.GetString());
    else
        message.Format("%d fields were not imported because %s; the first is field %d of line %d (\"%s\").",
                       notImported, why.GetString(), firstField, firstLine, firstText.GetString());
    return message;
}

bool ReadWholeFile(const char* path, std::string& data)
{
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    const ULONGLONG length = file.GetLength();
    // Larger files are refused because Read takes the length as a UINT.
    if (length > 0x7FFFFFFF)
        return false;
    std::string content(static_cast<size_t>(length), '\0');
    // A short read fails. Data is filled only by the swap below, so it keeps its old contents on
    // any failure.
    if (length > 0 && file.Read(&content[0], static_cast<UINT>(length)) != length)
        return false;
    data.swap(content);
    return true;
}

bool ImportDelimitedText(TableSlot& slot, const char* path, char separator, bool oem, TextImportReport* report)
{
    // The constructor records the filter state and the shown columns in the report before the file
    // is read.
    SlotTarget target(slot, report);
    return ImportFile(path, target, [&](const std::string& data, TextImportTarget& t) {
        ParseDelimitedText(data, separator, oem, t);
    });
}

bool ImportFixedWidthText(TableSlot& slot, const char* path, const int widths[26], bool oem,
                          TextImportReport* report)
{
    SlotTarget target(slot, report);
    return ImportFile(path, target, [&](const std::string& data, TextImportTarget& t) {
        ParseFixedWidthText(data, widths, oem, t);
    });
}

bool ImportDelimitedText(CDataTableBase& table, const char* path, char separator, bool oem)
{
    TableTarget target(table);
    return ImportFile(path, target, [&](const std::string& data, TextImportTarget& t) {
        ParseDelimitedText(data, separator, oem, t);
    });
}

bool ImportFixedWidthText(CDataTableBase& table, const char* path, const int widths[26], bool oem)
{
    TableTarget target(table);
    return ImportFile(path, target, [&](const std::string& data, TextImportTarget& t) {
        ParseFixedWidthText(data, widths, oem, t);
    });
}
