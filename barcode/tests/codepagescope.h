#pragma once
// CodePageScope: while alive, QR Codes take the given ANSI code page for the one their texts are
// typed in (1252 or 932 here); the previous answer comes back when it goes.
#include "barcode/qrcode.h"

inline UINT WesternCodePage() { return 1252; }
inline UINT JapaneseCodePage() { return 932; }

class CodePageScope {
public:
    explicit CodePageScope(AnsiCodePageQuery query) : m_previous(SetAnsiCodePageQuery(query)) {}
    ~CodePageScope() { SetAnsiCodePageQuery(m_previous); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;

private:
    AnsiCodePageQuery m_previous;
};
