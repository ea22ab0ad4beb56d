// Records of every stock generation and the ".label" file: exact bytes, round trips, damaged input.
#include "labelmodel/labelstock.h"
#include "labelmodel/tests/labelstock_testutil.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/tempdir.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// A library stock with a distinct value in every field.
void FillDistinct(CLabelFileNew& s) {
    s.SetFamilyName("Cable markers");
    s.SetPaperCode(256);
    s.SetPaperWidthTenths(1500, true);
    s.SetPaperHeightTenths(2500, true);
    s.SetWidth(0, 40000, true);
    s.SetHeight(0, 20000);
    s.SetPitchH(42000);
    s.SetPitchV(21000);
    s.SetColumns(3);
    s.SetRows(11);
    s.SetLeft(0, 1100);
    s.SetTop(0, 1200);
    s.SetBlockGap(1300);
    s.SetVerticalBlocks(2);
    s.SetShape(0, 1);
    s.SetCornerRadius(1500);
    s.SetOrientation(2);
    s.SetWidth(1, 180000, true);
    s.SetHeight(1, 10000);
    s.SetLeft(1, 5000);
    s.SetTop(1, 6000);
    s.SetHeight(2, 9000);
    s.SetLeft(2, 7000);
    s.SetTop(2, 8000);
    s.ToggleMarkingTypes(kMarkWire | kMarkModule);
    s.TogglePrinterTypes(kPrinterLaser);
    s.SetImageFile("cable.jpg");
    s.SetInfoFile("cable.pdf");
    s.SetPrinterStrings("Zebra", "winspool", "USB001");
    s.SetPath("C:\\labels\\Cable.label");
}

Bytes FileBytesOf(const TempDir& dir, const char* name) {
    std::string s = dir.ReadBytes(name);
    return Bytes(s.begin(), s.end());
}

}  // namespace

TEST(LabelStockFile, WithoutPrinterSettingsIsHeadAndBodyOf1024Bytes) {
    TempDir dir;
    CLabelFileNew stock;
    FillDistinct(stock);
    // The path is pointed at the file about to be written, so this save counts as writing the
    // stock's own file.
    stock.SetPath(dir.Path("Cable.label"));   // its own file: the save clears the modified flag
    ASSERT_TRUE(stock.SaveToFile(dir.Path("Cable.label")));
    const Bytes b = FileBytesOf(dir, "Cable.label");
    ASSERT_EQ(1024u, b.size());
    // The expected 12-byte head of a ".label" file; the 1012-byte body starts right after it, at
    // offset o.
    const Bytes head = {0x4C, 0x42, 0x4C, 0x46, 0x5A, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(head, Bytes(b.begin(), b.begin() + 12));

    // Every field at its offset in the body (after the 12-byte head).
    const size_t o = 12;
    EXPECT_EQ(1, b[o + 0]);                              // size set
    EXPECT_EQ(13, b[o + 1]);                             // family name length
    // Comparing 14 bytes takes in the NUL after the 13 characters.
    EXPECT_EQ(0, memcmp(&b[o + 2], "Cable markers", 14));
    // The orientation swap exchanged the label area's width/height, pitches, columns/rows, margins.
    EXPECT_EQ(20000, I32At(b, o + 67));
    EXPECT_EQ(40000, I32At(b, o + 71));
    EXPECT_EQ(42000, I32At(b, o + 75));                  // vertical pitch
    EXPECT_EQ(21000, I32At(b, o + 79));                  // horizontal pitch
    // Columns 3 and rows 11 were set; the swap stores rows first.
    EXPECT_EQ(11, I32At(b, o + 83));
    EXPECT_EQ(3, I32At(b, o + 87));
    // Left 1100 and top 1200 were set; the swap stores top first.
    EXPECT_EQ(1200, I32At(b, o + 91));
    EXPECT_EQ(1100, I32At(b, o + 95));
    EXPECT_EQ(1300, I32At(b, o + 99));
    EXPECT_EQ(1, b[o + 103]);
    // Two vertical blocks, as set.
    EXPECT_EQ(2, I16At(b, o + 104));
    EXPECT_EQ(1, I16At(b, o + 106));                     // shape
    EXPECT_EQ(1500, I32At(b, o + 108));
    EXPECT_EQ(2, I16At(b, o + 112));                     // orientation
    EXPECT_EQ(256, I16At(b, o + 114));
    // The paper height 2500 is stored before the width 1500, and orientation does not exchange
    // them.
    EXPECT_EQ(2500, I16At(b, o + 116));
    EXPECT_EQ(1500, I16At(b, o + 118));
    // A fresh stock stores 63 here; the expected value is that default XORed with 65 after the
    // marking-type toggle.
    EXPECT_EQ(63 ^ 65, I32At(b, o + 120));
    EXPECT_EQ(1, b[o + 124]);                            // header enabled
    // Header area, as set through index 1: left 5000, top 6000, height 10000, width 180000, in
    // that order.
    EXPECT_EQ(5000, I32At(b, o + 125));
    EXPECT_EQ(6000, I32At(b, o + 129));
    EXPECT_EQ(10000, I32At(b, o + 133));
    EXPECT_EQ(180000, I32At(b, o + 137));
    EXPECT_EQ(1, b[o + 141]);                            // footer enabled
    EXPECT_EQ(7000, I32At(b, o + 142));
    EXPECT_EQ(8000, I32At(b, o + 146));
    EXPECT_EQ(9000, I32At(b, o + 150));
    // The footer's width was never set, so it stays 0.
    EXPECT_EQ(0, I32At(b, o + 154));
    // Text fields have fixed widths: 256 bytes each for the image and info files, then device,
    // driver and port in 81 bytes each (673, 754, 835), which puts the printer-settings flag at
    // 916.
    EXPECT_STREQ("cable.jpg", reinterpret_cast<const char*>(&b[o + 158]));
    EXPECT_STREQ("cable.pdf", reinterpret_cast<const char*>(&b[o + 414]));
    EXPECT_STREQ("Zebra", reinterpret_cast<const char*>(&b[o + 673]));
    EXPECT_STREQ("winspool", reinterpret_cast<const char*>(&b[o + 754]));
    EXPECT_STREQ("USB001", reinterpret_cast<const char*>(&b[o + 835]));
    EXPECT_EQ(0, b[o + 916]);                            // no printer settings
    // The printer types after the TogglePrinterTypes call; compare the fresh stock's value at body
    // offset 917 below.
    EXPECT_EQ(int32_t(0x8000000C), I32At(b, o + 917));
    // Bytes 921 up to the body's end at 1012 stay zero, which makes the file 12 + 1012 = 1024
    // bytes.
    for (size_t i = o + 921; i < o + 1012; ++i)
        ASSERT_EQ(0, b[i]) << "reserved byte " << i - o;
    EXPECT_FALSE(stock.IsModified());                    // saving cleared it
}

TEST(LabelStockFile, PrinterSettingsBlockAddsTwentyBytesAndTheDevMode) {
    // Fixes the version written into the printer block, so the 6 and 1 at offsets 1024 and 1028
    // are predictable.
    PosedWindowsVersion win7(6, 1);
    TempDir dir;
    CLabelFileNew stock;
    // The two sizes given here reappear at offsets 1036 and 1040, and the DEVMODE's bytes are
    // their sum.
    const Bytes dm = MakeDevMode(156, 24);
    ASSERT_TRUE(stock.SetDevMode(reinterpret_cast<const DEVMODEA*>(dm.data())));
    ASSERT_TRUE(stock.SaveToFile(dir.Path("a.label")));
    const Bytes b = FileBytesOf(dir, "a.label");
    // 1024 for head and body, 20 for the block's five 32-bit values, then 156 + 24 DEVMODE bytes:
    // 1224 in all.
    ASSERT_EQ(1024u + 20 + 156 + 24, b.size());
    // The flag byte at body offset 916, now set because a DEVMODE is stored.
    EXPECT_EQ(1, b[12 + 916]);
    EXPECT_EQ(6, I32At(b, 1024));
    EXPECT_EQ(1, I32At(b, 1028));
    EXPECT_EQ(VER_PLATFORM_WIN32_NT, I32At(b, 1032));
    EXPECT_EQ(156, I32At(b, 1036));
    EXPECT_EQ(24, I32At(b, 1040));
    // The DEVMODE is stored byte for byte from offset 1044 to the end of the file.
    EXPECT_EQ(dm, Bytes(b.begin() + 1044, b.end()));

    CLabelFileNew back;
    ASSERT_TRUE(back.LoadFromFile(dir.Path("a.label"), false));
    ASSERT_TRUE(back.HasDevMode());
    EXPECT_TRUE(back.GetStorePrinterSettings());
    // IsLoadedFromFile returns an integer; a successful file load leaves it at 1.
    EXPECT_EQ(1, back.IsLoadedFromFile());
    EXPECT_EQ(0, memcmp(back.GetDevMode(), dm.data(), dm.size()));
}

TEST(LabelStockRecord, EveryGenerationRoundTripsThroughItsTypedRecord) {
    PosedWindowsVersion win7(6, 1);
    struct Case { int code; size_t bodySize; };
    // Each type code with its record body size, not counting the 2-byte type word; code 137 has no
    // generation.
    const Case cases[] = {{140, 106}, {139, 112}, {138, 120}, {136, 1269}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<CLabel> original(CLabel::CreateFromTypeCode(c.code));
        ASSERT_TRUE(original);
        EXPECT_EQ(c.code, original->GetTypeCode());
        original->SetFamilyName("PLC");
        original->SetWidth(0, 17500, true);
        original->SetHeight(0, 9000);
        original->SetLeft(0, 4000);
        original->SetTop(0, 4500);
        original->SetVerticalBlocks(3);
        original->SetBlockGap(2000);
        original->SetShape(0, 2);
        original->SetCornerRadius(700);
        original->SetPaperCode(11);
        original->SetOrientation(2);
        // Only a stock that is a CLabelFileNew gets the distinct fields and a DEVMODE; the size
        // check below counts a printer block for code 136 alone.
        if (auto* file = dynamic_cast<CLabelFileNew*>(original.get())) {
            FillDistinct(*file);
            const Bytes dm = MakeDevMode(156, 4);
            file->SetDevMode(reinterpret_cast<const DEVMODEA*>(dm.data()));
        }
        CMemFile stream;
        ASSERT_TRUE(original->SaveWithType(&stream));
        const Bytes written = stream.Bytes();
        // For 136 the block is 20 bytes plus the 156 + 4 DEVMODE bytes: 180.
        const size_t block = c.code == 136 ? 20 + 156 + 4 : 0;
        // For example 140 writes 2 + 106 = 108 bytes, and 136 writes 2 + 1269 + 180 = 1451.
        ASSERT_EQ(2 + c.bodySize + block, written.size());
        EXPECT_EQ(c.code, I16At(written, 0));

        // The type word is read off first, the way a reader picks the generation; Load then reads
        // only the body that follows.
        stream.SeekToBegin();
        RecordReader in(&stream);
        int16_t code = 0;
        ASSERT_TRUE(in.I16(code));
        std::unique_ptr<CLabel> loaded(CLabel::CreateFromTypeCode(code));
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(loaded->Load(&stream, true, false));
        // Load has to consume exactly what was written, printer block included, so a following
        // record would start in the right place.
        EXPECT_EQ(written.size(), stream.GetPosition());
        EXPECT_EQ(SavedBody(*original, true), SavedBody(*loaded, true));
        EXPECT_EQ(CString(original->GetFamilyName()), CString(loaded->GetFamilyName()));
        EXPECT_EQ(original->GetWidth(0), loaded->GetWidth(0));
        EXPECT_EQ(original->GetShape(0), loaded->GetShape(0));
        EXPECT_EQ(original->GetOrientation(), loaded->GetOrientation());

        // A clone keeps the generation and every stored byte.
        std::unique_ptr<CLabel> clone(original->Clone());
        EXPECT_EQ(c.code, clone->GetTypeCode());
        EXPECT_EQ(SavedBody(*original, true), SavedBody(*clone, true));
    }
    // 137 lies between generations but names none, so the factory gives null.
    EXPECT_EQ(nullptr, CLabel::CreateFromTypeCode(137));
}

TEST(LabelStockRecord, ConstructionAndResetDefaultsAtTheirOffsets) {
    CLabelFileNew fresh;
    // The body of a newly constructed stock, in the form with the path.
    Bytes b = SavedBody(fresh, true);
    ASSERT_EQ(size_t(kBodySize136WithPath), b.size());
    EXPECT_EQ(1, b[103]);                                // paper format: sheet
    EXPECT_EQ(1, I16At(b, 104));                         // vertical blocks
    EXPECT_EQ(1, I16At(b, 112));                         // orientation
    EXPECT_EQ(9, I16At(b, 114));                         // A4
    EXPECT_EQ(600, I16At(b, 116));                       // user paper height
    EXPECT_EQ(900, I16At(b, 118));                       // user paper width
    EXPECT_EQ(63, I32At(b, 120));
    // Printer types as construction sets them.
    EXPECT_EQ(int32_t(0x8000000D), I32At(b, 917));

    CLabelFileNew used;
    FillDistinct(used);
    const Bytes dm = MakeDevMode();
    used.SetDevMode(reinterpret_cast<const DEVMODEA*>(dm.data()));
    // Reset is called on a stock whose fields are filled and which holds a DEVMODE, so every
    // default below has to be put back.
    used.Reset();
    EXPECT_FALSE(used.IsModified());
    EXPECT_FALSE(used.HasDevMode());
    EXPECT_STREQ("", used.GetPath());
    b = SavedBody(used, true);
    ASSERT_EQ(size_t(kBodySize136WithPath), b.size());
    // Everything before the paper format byte, the family name and label dimensions among it, is
    // zero after Reset.
    for (size_t i = 0; i < 103; ++i)
        ASSERT_EQ(0, b[i]) << i;
    EXPECT_EQ(1, b[103]);
    EXPECT_EQ(1, I16At(b, 104));
    EXPECT_EQ(0, I16At(b, 106));
    EXPECT_EQ(0, I32At(b, 108));
    EXPECT_EQ(1, I16At(b, 112));
    EXPECT_EQ(9, I16At(b, 114));
    // Reset stores 2970 and 2100 as user paper height and width, whereas construction stores 600
    // and 900: the two do not give the same defaults.
    EXPECT_EQ(2970, I16At(b, 116));
    EXPECT_EQ(2100, I16At(b, 118));
    EXPECT_EQ(63, I32At(b, 120));
    for (size_t i = 124; i < 917; ++i)
        ASSERT_EQ(0, b[i]) << i;                         // areas, files, reserved, printer, flag
    // Reset's printer types also differ from the value construction stores.
    EXPECT_EQ(int32_t(0x8000001F), I32At(b, 917));
    for (size_t i = 921; i < b.size(); ++i)
        ASSERT_EQ(0, b[i]) << i;                         // reserved tail and path
}

TEST(LabelStockRecord, ReadingMendsStoredValues) {
    CLabelFileNew stock;
    Bytes b = SavedBody(stock, false);
    // A stored printer-types 0 means the default; a negative paper width means 2100 tenths.
    b[917] = b[918] = b[919] = b[920] = 0;
    // 0x38 then 0xFF is the little-endian 16-bit 0xFF38, that is 65336 - 65536 = -200.
    b[118] = 0x38; b[119] = 0xFF;                        // -200
    // Full text fields without a terminator, and a family length beyond its field.
    b[1] = 200;
    memset(&b[2], 'F', 65);
    // 256 non-NUL bytes fill the field; they are read back as 255 characters.
    memset(&b[158], 'I', 256);
    memset(&b[414], 'N', 256);
    // 243 bytes fill the device, driver and port fields, 81 each, with no terminator.
    memset(&b[673], 'P', 81 * 3);
    CMemFile file;
    WriteAll(file, b, b.size());
    CLabelFileNew back;
    ASSERT_TRUE(back.Load(&file, false, false));
    // The stored 0 comes back as the value a fresh stock has.
    EXPECT_EQ(0x8000000Du, back.GetPrinterTypes());
    EXPECT_EQ(2100, back.GetPaperWidthTenths());
    EXPECT_EQ(CString('F', 65), back.GetFamilyName());
    EXPECT_EQ(CString('I', 255), back.GetImageFile());
    EXPECT_EQ(CString('N', 255), back.GetInfoFile());
    CString device, driver, port;
    ASSERT_TRUE(back.GetPrinterStrings(device, driver, port));
    EXPECT_EQ(CString('P', 80), device);
    // Device and port both come back at 80 of their 81 bytes.
    EXPECT_EQ(CString('P', 80), port);
    EXPECT_TRUE(back.GetIncludePrinterName());
}

TEST(LabelStockFile, ForeignOrMissingFilesLeaveTheStockUnchanged) {
    TempDir dir;
    CLabelFileNew stock;
    FillDistinct(stock);
    const Bytes before = SavedBody(stock, true);
    // Bytes that do not start with a ".label" head.
    const Bytes foreign = {'T', 'A', 'B', 'L', 0x5A, 0, 0, 0};
    dir.WriteBytes("foreign.label", foreign.data(), foreign.size());
    // A file of zero bytes.
    dir.WriteBytes("empty.label", "", 0);
    EXPECT_FALSE(stock.LoadFromFile(dir.Path("foreign.label"), true));
    EXPECT_FALSE(stock.LoadFromFile(dir.Path("empty.label"), true));
    EXPECT_FALSE(stock.LoadFromFile(dir.Path("missing.label"), true));
    // None of the three failed loads changed a stored byte.
    EXPECT_EQ(before, SavedBody(stock, true));
    EXPECT_EQ(0, stock.IsLoadedFromFile());
}

// Cutting a file anywhere gives a refused load and the stock as it was: never half of one.
TEST(LabelStockFile, TruncationAtEveryOffsetNeverYieldsAHalfReadStock) {
    PosedWindowsVersion win7(6, 1);
    CLabelFileNew source;
    FillDistinct(source);
    const Bytes dm = MakeDevMode(156, 12);
    source.SetDevMode(reinterpret_cast<const DEVMODEA*>(dm.data()));
    const Bytes whole = LabelFileBytes(source);
    // 1024 + 20 + the DEVMODE's 156 + 12 bytes.
    ASSERT_EQ(1024u + 20 + 168, whole.size());

    CLabelFileNew target;
    target.SetFamilyName("Untouched");
    target.SetWidth(0, 12345, true);
    const Bytes before = SavedBody(target, true);
    // Counts message boxes; none is expected, so refused loads stay silent.
    MessageBoxRecorder boxes;
    // Every prefix from 0 to one byte short of the whole file is refused.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CMemFile file;
        WriteAll(file, whole, cut);
        ASSERT_FALSE(target.LoadFromStream(&file, true)) << cut;
        ASSERT_EQ(before, SavedBody(target, true)) << cut;
    }
    EXPECT_EQ(0u, boxes.Count());
    CMemFile file;
    WriteAll(file, whole, whole.size());
    ASSERT_TRUE(target.LoadFromStream(&file, true));
    EXPECT_EQ(SavedBody(source, true).size(), SavedBody(target, true).size());
    EXPECT_STREQ("Cable markers", target.GetFamilyName());

    // The form inside templates, path included, for every generation.
    for (int code : {140, 139, 138, 136}) {
        std::unique_ptr<CLabel> original(CLabel::CreateFromTypeCode(code));
        original->SetWidth(0, 30000, true);
        if (auto* file = dynamic_cast<CLabelFileNew*>(original.get())) {
            FillDistinct(*file);
            file->SetDevMode(reinterpret_cast<const DEVMODEA*>(dm.data()));
        }
        const Bytes body = SavedBody(*original, true);
        std::unique_ptr<CLabel> into(CLabel::CreateFromTypeCode(code));
        // A height of its own makes any overwrite visible in the saved body.
        into->SetHeight(0, 777);
        const Bytes intoBefore = SavedBody(*into, true);
        for (size_t cut = 0; cut < body.size(); ++cut) {
            CMemFile file;
            WriteAll(file, body, cut);
            ASSERT_FALSE(into->Load(&file, true, false)) << code << " cut " << cut;
            ASSERT_EQ(intoBefore, SavedBody(*into, true)) << code << " cut " << cut;
        }
    }
}

TEST(LabelStockFile, SavingOverAFolderFailsAndLeavesNoTemporaryFile) {
    TempDir dir;
    // A folder takes the name the save would write to.
    ASSERT_TRUE(CreateDirectoryA(dir.Path("taken.label"), nullptr));
    CLabelFileNew stock;
    stock.SetFamilyName("x");
    EXPECT_FALSE(stock.SaveToFile(dir.Path("taken.label")));
    EXPECT_TRUE(stock.IsModified());
    WIN32_FIND_DATAA found;
    // Lists everything in the directory except "." and "..".
    HANDLE h = FindFirstFileA(dir.Path("*"), &found);
    int entries = 0;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (strcmp(found.cFileName, ".") && strcmp(found.cFileName, ".."))
                ++entries;
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    // Only the folder is left: the failed save left no temporary file behind.
    EXPECT_EQ(1, entries);

    // Saving over an existing definition replaces it.
    ASSERT_TRUE(stock.SaveToFile(dir.Path("b.label")));
    stock.SetFamilyName("second");
    // The second save replaces the first file's content, as the reload shows.
    ASSERT_TRUE(stock.SaveToFile(dir.Path("b.label")));
    CLabelFileNew back;
    ASSERT_TRUE(back.LoadFromFile(dir.Path("b.label"), false));
    EXPECT_STREQ("second", back.GetFamilyName());
}

// The modified flag says the definition differs from its ".label" file. Writing the same record
// into a template or a project, or into a ".label" file of another name, is no save of that file:
// the flag stays, and only writing the definition's own file (successfully) clears it.
TEST(LabelStockFile, OnlyWritingItsOwnFileClearsTheModifiedFlag) {
    TempDir dir;
    CLabelFileNew stock;
    FillDistinct(stock);
    ASSERT_TRUE(stock.IsModified());

    // Producing the template record does not touch the modified flag.
    const Bytes inTemplate = SavedBody(stock, true);
    ASSERT_EQ(size_t(kBodySize136WithPath), inTemplate.size());
    EXPECT_TRUE(stock.IsModified());
    CMemFile typed;
    ASSERT_TRUE(stock.SaveWithType(&typed));
    EXPECT_TRUE(stock.IsModified());

    // The folder "missing" does not exist, so the save fails and the flag stays.
    EXPECT_FALSE(stock.SaveToFile(dir.Path("missing\\Cable.label")));
    EXPECT_TRUE(stock.IsModified());
    // A copy: the definition's file is C:\labels\Cable.label.
    ASSERT_TRUE(stock.SaveToFile(dir.Path("Cable.label")));
    EXPECT_TRUE(stock.IsModified());
    EXPECT_STREQ("C:\\labels\\Cable.label", stock.GetPath());
    // Its own file, however the name is spelled.
    stock.SetPath(dir.Path("Cable.label"));
    // The ".\\" spelling still names the stock's own file, so this save clears the flag.
    ASSERT_TRUE(stock.SaveToFile(dir.Path(".\\Cable.label")));
    EXPECT_FALSE(stock.IsModified());
    // The file holds exactly the record the template holds, without the path.
    const std::string file = dir.ReadBytes("Cable.label");
    ASSERT_EQ(1024u, file.size());
    // The file's 1012 body bytes match the start of the template record, which goes on past them
    // with the path.
    EXPECT_EQ(0, memcmp(file.data() + 12, inTemplate.data(), 1012));
}
