#pragma once
// Test helpers: Excel record streams built byte by byte, Excel 97 workbooks made of them, and
// files holding them (plain, or as a stream of a compound file written by structured storage).
#include "framework/cstring.h"
#include "testsupport/tempdir.h"

#include <windows.h>

#include <objbase.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct BodyBuilder {
    Bytes bytes;
    BodyBuilder& U8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); return *this; }
    BodyBuilder& U16(unsigned v) { U8(v & 0xFF); return U8((v >> 8) & 0xFF); }
    BodyBuilder& U32(uint32_t v) { U16(v & 0xFFFF); return U16(v >> 16); }
    BodyBuilder& F64(double v)
    {
        uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        bytes.insert(bytes.end(), raw, raw + 8);
        return *this;
    }
    BodyBuilder& Text(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); return *this; }
    BodyBuilder& Wide(const std::wstring& s)
    {
        for (wchar_t ch : s)
            U16(static_cast<unsigned>(ch));
        return *this;
    }
};

inline void AddRecord(Bytes& stream, unsigned id, const Bytes& body)
{
    BodyBuilder header;
    header.U16(id).U16(static_cast<unsigned>(body.size()));
    stream.insert(stream.end(), header.bytes.begin(), header.bytes.end());
    stream.insert(stream.end(), body.begin(), body.end());
}

// A BIFF8 string with a 16-bit count and 8-bit characters.
inline Bytes Biff8Text(const std::string& s)
{
    BodyBuilder b;
    b.U16(static_cast<unsigned>(s.size())).U8(0).Text(s);
    return b.bytes;
}

inline Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// BOF of an Excel 97 substream: 0x0005 workbook globals, 0x0010 worksheet.
inline Bytes Biff8Bof(unsigned type)
{
    BodyBuilder b;
    b.U16(0x0600).U16(type).U16(0x0DBB).U16(0x07CC).U32(0).U32(6);
    return b.bytes;
}

inline bool WriteFileBytes(const char* path, const Bytes& bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

inline Bytes ReadFileBytes(const char* path)
{
    Bytes bytes;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    const DWORD size = GetFileSize(file, nullptr);
    bytes.resize(size);
    DWORD got = 0;
    if (size > 0 && !ReadFile(file, bytes.data(), size, &got, nullptr))
        got = 0;
    bytes.resize(got);
    CloseHandle(file);
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Excel 97 workbooks

struct SheetSpec {
    std::string name;
    bool hidden;
    Bytes cells;                           // records between the sheet's BOF and EOF
    unsigned type = 0x0010;                // the substream's BOF type: 0x0020 a chart sheet
};

// An Excel 97 workbook stream: formats, XFs (0 general, 1 built-in "0.00", 2 "0.000"), the
// sheets' directory, an optional shared string table (records as given), then the sheets.
inline Bytes MakeBook(const std::vector<SheetSpec>& sheets, const std::vector<Bytes>& sstRecords = {},
                      const Bytes& extraGlobals = {})
{
    Bytes stream;
    AddRecord(stream, 0x0809, Biff8Bof(0x0005));
    stream.insert(stream.end(), extraGlobals.begin(), extraGlobals.end());
    AddRecord(stream, 0x041E, Concat(BodyBuilder().U16(164).bytes, Biff8Text("0.000")));
    for (unsigned format : {0u, 2u, 164u}) {
        BodyBuilder xf;
        xf.U16(0).U16(format);
        xf.bytes.resize(20, 0);
        AddRecord(stream, 0x00E0, xf.bytes);
    }
    std::vector<size_t> offsetAt;
    for (const SheetSpec& sheet : sheets) {
        offsetAt.push_back(stream.size() + 4);
        BodyBuilder b;
        // The sheet record's kind: 0 worksheet, 2 chart.
        b.U32(0).U8(sheet.hidden ? 1 : 0).U8(sheet.type == 0x0020 ? 2 : 0)
            .U8(static_cast<unsigned>(sheet.name.size())).U8(0).Text(sheet.name);
        AddRecord(stream, 0x0085, b.bytes);
    }
    for (size_t i = 0; i < sstRecords.size(); ++i)
        AddRecord(stream, i == 0 ? 0x00FC : 0x003C, sstRecords[i]);
    AddRecord(stream, 0x000A, {});
    for (size_t i = 0; i < sheets.size(); ++i) {
        const uint32_t offset = static_cast<uint32_t>(stream.size());
        for (int k = 0; k < 4; ++k)
            stream[offsetAt[i] + k] = static_cast<uint8_t>(offset >> (8 * k));
        AddRecord(stream, 0x0809, Biff8Bof(sheets[i].type));
        stream.insert(stream.end(), sheets[i].cells.begin(), sheets[i].cells.end());
        AddRecord(stream, 0x000A, {});
    }
    return stream;
}

inline Bytes Number(unsigned row, unsigned column, unsigned xf, double value)
{
    Bytes r;
    AddRecord(r, 0x0203, BodyBuilder().U16(row).U16(column).U16(xf).F64(value).bytes);
    return r;
}

inline Bytes Rk(unsigned row, unsigned column, unsigned xf, uint32_t rk)
{
    Bytes r;
    AddRecord(r, 0x027E, BodyBuilder().U16(row).U16(column).U16(xf).U32(rk).bytes);
    return r;
}

inline Bytes LabelSst(unsigned row, unsigned column, uint32_t index)
{
    Bytes r;
    AddRecord(r, 0x00FD, BodyBuilder().U16(row).U16(column).U16(0).U32(index).bytes);
    return r;
}

inline Bytes Cells(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The shared strings "plain", "abc" + "déf" continued as UTF-16, "xyz" with rich-text runs that
// spill into the next CONTINUE, and "pq" with phonetic data.
inline std::vector<Bytes> SharedStrings()
{
    BodyBuilder sst;
    sst.U32(4).U32(4);
    sst.bytes = Concat(sst.bytes, Biff8Text("plain"));
    sst.U16(6).U8(0).Text("abc");
    BodyBuilder first;
    first.U8(0x01).Wide(L"d\u00e9f");
    first.U16(3).U8(0x08).U16(2).Text("xyz").U32(0x11111111);
    BodyBuilder second;
    second.U32(0x22222222);
    second.U16(2).U8(0x04).U32(5).Text("pq").Text("PHONE");
    return {sst.bytes, first.bytes, second.bytes};
}

// The bytes as the one stream, named streamName, of a compound file that OLE structured storage
// writes (no stream at all for a null name).
inline bool WriteCompoundFile(const CString& path, const wchar_t* streamName, const Bytes& data)
{
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
    IStorage* storage = nullptr;
    if (FAILED(StgCreateDocfile(wide, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage)))
        return false;
    bool ok = true;
    if (streamName) {
        IStream* stream = nullptr;
        ok = SUCCEEDED(storage->CreateStream(streamName, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE,
                                             0, 0, &stream));
        if (ok) {
            ULONG written = 0;
            ok = SUCCEEDED(stream->Write(data.data(), static_cast<ULONG>(data.size()), &written));
            stream->Release();
        }
    }
    storage->Release();
    return ok;
}
