#pragma once
// Text files into a table: delimited fields (with quotes) and fixed-width columns, in the ANSI or
// the OEM code page. Rows are appended after the rows the table shows; each field goes through
// the target's cell write, so a table shown through its filter receives them in the filtered
// table as well. The whole file is read before the first cell changes.
#include "framework/cstring.h"

#include <string>

class CDataTableBase;
class TableSlot;

// Where the fields go: the table as shown.
class TextImportTarget {
public:
    virtual ~TextImportTarget() = default;
    virtual int GetRowCount() const = 0;
    virtual void Store(int row, int column, const char* text) = 0;
};

// Fields of a delimited text. Consecutive separators count as one; a quote at the start of a
// field opens quoting (the field may then hold the separator and doubled quotes), anywhere else it
// is text; CR, LF and CR LF end a row (and any open quotes), other control bytes are skipped, ^Z
// ends the data.
void ParseDelimitedText(const std::string& data, char separator, bool oem,
                        TextImportTarget& target);
// Fields of fixed widths (26 widths; width -1 or 0 takes the rest of the line; later columns
// take the rest of the line). Trailing blanks are cut; rows end as in delimited text.
void ParseFixedWidthText(const std::string& data, const int widths[26], bool oem,
                         TextImportTarget& target);

// What an import into a table slot could not place. A field goes nowhere when the table as shown
// has no column for it (the filter shows fewer columns than the line has fields); the copies
// rule, when given, refuses a number the template's copies cannot hold in the column that prints
// them (that cell keeps its text). Both are counted, and the first field left out is named by its
// line (counted from 1 in the file) and its place on the line.
class CopiesColumnCheck;
struct TextImportReport {
    CopiesColumnCheck* copies = nullptr;
    bool filterOn = false;              // what the message says about the missing columns
    int shownColumns = 0;
    int notImported = 0;
    int firstLine = 0;
    int firstField = 0;
    CString firstText;
    // "3 fields were not imported ..." with the first of them; empty when every field was placed.
    CString GetMessage() const;
};

// The importers of the table view. A file that cannot be read shows "Can not open file %s" and
// changes nothing; false then. With a report, what could not be placed is counted there; the
// caller says it once.
bool ImportDelimitedText(TableSlot& slot, const char* path, char separator, bool oem,
                         TextImportReport* report = nullptr);
bool ImportFixedWidthText(TableSlot& slot, const char* path, const int widths[26], bool oem,
                          TextImportReport* report = nullptr);
bool ImportDelimitedText(CDataTableBase& table, const char* path, char separator, bool oem);
bool ImportFixedWidthText(CDataTableBase& table, const char* path, const int widths[26], bool oem);

// The whole file, or false.
bool ReadWholeFile(const char* path, std::string& data);
