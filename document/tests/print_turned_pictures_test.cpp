// An image object that takes its picture from a table column, turned a quarter in the design view
// (where it holds no picture), previews and prints every row's picture turned. On the printer's own reference
// the page is recorded as an enhanced metafile and each picture sent is read back; on the
// PostScript printer the job is printed beside one whose pictures were turned in their files
// (turned-pictures.ps and turned-pictures-plain.ps), which print_compare_check.sh renders with
// Ghostscript and compares pixel for pixel.
#include "printhelpers.h"

#include "labelmodel/graphimage.h"
#include "testsupport/dibcanvas.h"
#include "testsupport/msgboxrecorder.h"
#include "testsupport/picturefiles.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace printtest;

namespace {

const int kRows = 3;
const int kPictureWidth = 64, kPictureHeight = 32;

// A 2:1 picture of four colours whose shades tell the rows apart.
picturefiles::PixelFunction RowPicture(int row)
{
    return [row](int x, int y) {
        const int shade = 255 - 40 * row;
        const bool right = x >= kPictureWidth / 2, bottom = y >= kPictureHeight / 2;
        if (!bottom)
            return right ? RGB(0, shade, 0) : RGB(shade, 0, 0);
        return right ? RGB(shade, shade, 0) : RGB(0, 0, shade);
    };
}

// The same picture turned a quarter counter-clockwise: 32 x 64, its right edge on top.
picturefiles::PixelFunction TurnedRowPicture(int row)
{
    const picturefiles::PixelFunction upright = RowPicture(row);
    return [upright](int x, int y) { return upright(kPictureWidth - 1 - y, x); };
}

// One picture a StretchDIBits record sent to the page.
struct SentPicture {
    RECTL dest = {};
    int width = 0, height = 0;         // of the bitmap
    std::vector<COLORREF> pixels;      // top row first
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

int CALLBACK CollectPictures(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType != EMR_STRETCHDIBITS)
        return 1;
    auto* pictures = reinterpret_cast<std::vector<SentPicture>*>(data);
    const auto* stretch = reinterpret_cast<const EMRSTRETCHDIBITS*>(record);
    const auto* base = reinterpret_cast<const BYTE*>(record);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(base + stretch->offBmiSrc);
    SentPicture picture;
    picture.dest = {stretch->xDest, stretch->yDest, stretch->xDest + stretch->cxDest, stretch->yDest + stretch->cyDest};
    picture.width = header->biWidth;
    picture.height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    const int bytes = header->biBitCount / 8;
    const size_t stride = (static_cast<size_t>(picture.width) * header->biBitCount + 31) / 32 * 4;
    if ((bytes == 3 || bytes == 4) && stretch->cbBitsSrc >= stride * picture.height) {
        const BYTE* bits = base + stretch->offBitsSrc;
        for (int y = 0; y < picture.height; ++y) {
            const int stored = header->biHeight < 0 ? y : picture.height - 1 - y;
            for (int x = 0; x < picture.width; ++x) {
                const BYTE* p = bits + stored * stride + static_cast<size_t>(x) * bytes;
                picture.pixels.push_back(RGB(p[2], p[1], p[0]));
            }
        }
    }
    pictures->push_back(picture);
    return 1;
}

class TurnedPicturesPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureFilePrinter());
        m_folder = OutputFolder("KORVELTA_PRINT_OUT", m_temp);
        m_doc.m_bAutoDelete = FALSE;
        m_doc.OnNewDocument();
        // Three labels of 40 x 40 mm across the sheet.
        m_doc.GetCurrentTemplate()->SetLabelStock(MakeSheet(3, 1, 40000, 40000, 10000, 10000, 5000, 0));
        CDataTableBase* table = m_doc.CurrentSlot().Table();
        table->SetImageColumn(1, true);
        table->SetImageColumn(2, true);
        for (int row = 0; row < kRows; ++row) {
            const std::string upright = m_temp.Path(("row" + std::to_string(row) + ".png").c_str()).GetString();
            const std::string turned = m_temp.Path(("row" + std::to_string(row) + "-turned.png").c_str()).GetString();
            ASSERT_TRUE(picturefiles::WritePicture(upright.c_str(), GUID_ContainerFormatPng, kPictureWidth,
                                                   kPictureHeight, RowPicture(row)));
            ASSERT_TRUE(picturefiles::WritePicture(turned.c_str(), GUID_ContainerFormatPng, kPictureHeight,
                                                   kPictureWidth, TurnedRowPicture(row)));
            table->SetCellText(row, 0, ("Row " + std::to_string(row + 1)).c_str());
            table->SetCellText(row, 1, upright.c_str());
            table->SetCellText(row, 2, turned.c_str());
        }
    }

    // The table picture of the first image column (B), 30 x 15 mm, selected.
    CGraphImageExtExt* AddTablePicture()
    {
        auto* image = new CGraphImageExtExt;
        image->SetX(5000);
        image->SetY(12500);
        image->SetWidth(30000);
        image->SetHeight(15000);
        image->SetStretchToFit(true);
        image->SetImageSource(kImageSourceTable);
        image->SetSelected(true);
        m_doc.GetCurrentTemplate()->GetArea(0)->Append(image);
        return image;
    }

    CGraphImageExtExt* Picture() const
    {
        return dynamic_cast<CGraphImageExtExt*>(m_doc.GetCurrentTemplate()->GetArea(0)->GetAt(0));
    }

    // Every row printed through the engine on `dc`.
    void PrintOn(CDC& dc)
    {
        EngineView view(&m_doc);
        CPrintInfo info;
        ASSERT_TRUE(m_doc.PreparePrinting(&info, &view));
        PrintOptionBlock block = Options();
        info.m_pPD->m_pd.lCustData = reinterpret_cast<LPARAM>(&block);
        std::vector<DrawCall> calls;
        RunPages(m_doc, info, &view, dc, calls);
        EXPECT_FALSE(info.m_bJobAborted);
    }

    // Every row printed as a PostScript job into the print-out folder.
    void PrintJob(const char* name)
    {
        const std::string file = m_folder + "\\" + name;
        DeleteFileA(file.c_str());
        EngineView view(&m_doc);
        CPrintInfo info;
        ASSERT_TRUE(PrinterHandles(info.m_pPD->m_pd.hDevNames, info.m_pPD->m_pd.hDevMode));
        ASSERT_TRUE(m_doc.PreparePrinting(&info, &view));
        CDC dc;
        ASSERT_NE(info.m_pPD->CreatePrinterDC(), nullptr);
        dc.Attach(info.m_pPD->m_pd.hDC);
        info.m_strOutputFile = file.c_str();
        EXPECT_TRUE(view.RunPrintJob(&dc, &info));
        dc.Detach();
        GlobalFree(info.m_pPD->m_pd.hDevNames);
        GlobalFree(info.m_pPD->m_pd.hDevMode);
        info.m_pPD->m_pd.hDevNames = info.m_pPD->m_pd.hDevMode = nullptr;
        EXPECT_GT(ReadFileBytes(file.c_str()).size(), 1000u) << name;
    }

    TempDir m_temp;
    std::string m_folder;
    MessageBoxRecorder m_boxes;
    COstrelindSoftLabelDoc m_doc;
};

} // namespace

TEST_F(TurnedPicturesPrint, EveryRowsPictureReachesThePrinterTurned)
{
    AddTablePicture();
    ASSERT_TRUE(m_doc.RotateSelectionLeft(0));
    ASSERT_NE(Picture(), nullptr);
    ASSERT_EQ(Picture()->GetQuarterTurns(), 1);
    EXPECT_EQ(Picture()->GetWidth(), 15000);
    EXPECT_EQ(Picture()->GetHeight(), 30000);

    // The page as the printer is asked to draw it.
    HGLOBAL names = nullptr, mode = nullptr;
    ASSERT_TRUE(PrinterHandles(names, mode));
    HDC printer = CPrintDialog::CreateDCFromHandles(names, mode);
    ASSERT_NE(printer, nullptr);
    HDC recording = CreateEnhMetaFileA(printer, nullptr, nullptr, nullptr);
    ASSERT_NE(recording, nullptr);
    {
        CDC dc;
        dc.Attach(recording);
        dc.m_bPrinting = true;
        PrintOn(dc);
        dc.Detach();
    }
    HENHMETAFILE page = CloseEnhMetaFile(recording);
    ASSERT_NE(page, nullptr);
    std::vector<SentPicture> pictures;
    EnumEnhMetaFile(nullptr, page, CollectPictures, &pictures, nullptr);
    DeleteEnhMetaFile(page);
    DeleteDC(printer);
    GlobalFree(names);
    GlobalFree(mode);

    ASSERT_EQ(pictures.size(), static_cast<size_t>(kRows));
    for (int row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row + 1);
        const SentPicture& sent = pictures[static_cast<size_t>(row)];
        // Upright the bitmap would be 64 x 32 and fill a box twice as wide as high.
        EXPECT_EQ(sent.width, kPictureHeight);
        EXPECT_EQ(sent.height, kPictureWidth);
        EXPECT_GT(sent.dest.bottom - sent.dest.top, sent.dest.right - sent.dest.left);
        ASSERT_EQ(sent.pixels.size(), static_cast<size_t>(kPictureWidth * kPictureHeight));
        const picturefiles::PixelFunction turned = TurnedRowPicture(row);
        for (int y : {0, 20, 40, 63})
            for (int x : {0, 10, 20, 31})
                EXPECT_EQ(sent.At(x, y), turned(x, y)) << x << "," << y;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(TurnedPicturesPrint, ThePostScriptPagesEqualThoseOfPicturesTurnedInTheirFiles)
{
    // Turned in the design view; and beside it the same box, unturned, reading the pictures that
    // were turned in their files (column C, the second image column).
    AddTablePicture();
    ASSERT_TRUE(m_doc.RotateSelectionLeft(0));
    ASSERT_EQ(Picture()->GetQuarterTurns(), 1);
    PrintJob("turned-pictures.ps");

    CGraphImageExtExt* turned = Picture();
    auto* byFile = new CGraphImageExtExt;
    byFile->SetX(turned->GetX());
    byFile->SetY(turned->GetY());
    byFile->SetWidth(turned->GetWidth());
    byFile->SetHeight(turned->GetHeight());
    byFile->SetStretchToFit(true);
    byFile->SetImageSource(kImageSourceTable);
    byFile->SetImageColumn(1);
    CGraphCollection* area = m_doc.GetCurrentTemplate()->GetArea(0);
    area->Append(byFile);
    ASSERT_TRUE(area->RemoveObject(turned));
    delete turned;
    ASSERT_EQ(area->GetCount(), 1);
    PrintJob("turned-pictures-plain.ps");
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(TurnedPicturesPrint, TheLabelPreviewDrawsEveryRowTurnedAndTheDesignViewItsTurnedBox)
{
    AddTablePicture();
    ASSERT_TRUE(m_doc.RotateSelectionLeft(0));
    // On the screen at 100 %, as the label previews draw a row: 15 x 30 mm is 57 x 113 pixels.
    for (int row : {1, 2, 3, 1}) {
        SCOPED_TRACE(row);
        DibCanvas canvas(200, 200);
        ASSERT_TRUE(m_doc.DrawArea(0, &canvas.dc(), 100, 0, 0, false, row, 2, 96, 96, false));
        const CRect shown = canvas.Extent();
        ASSERT_FALSE(shown.IsRectEmpty());
        EXPECT_NEAR(shown.Width(), 57, 2);
        EXPECT_NEAR(shown.Height(), 113, 2);
        const picturefiles::PixelFunction turned = TurnedRowPicture(row - 1);
        EXPECT_EQ(canvas.Pixel(shown.left + 5, shown.top + 5), turned(0, 0));
        EXPECT_EQ(canvas.Pixel(shown.right - 6, shown.top + 5), turned(kPictureHeight - 1, 0));
        EXPECT_EQ(canvas.Pixel(shown.left + 5, shown.bottom - 6), turned(0, kPictureWidth - 1));
        EXPECT_EQ(canvas.Pixel(shown.right - 6, shown.bottom - 6), turned(kPictureHeight - 1, kPictureWidth - 1));
    }
    // The design view shows the field code in the turned box, with its frame.
    DibCanvas design(200, 200);
    ASSERT_TRUE(m_doc.DrawArea(0, &design.dc(), 100, 0, 0, true, 1, 2, 96, 96, true));
    const CRect frame = design.Extent();
    EXPECT_NEAR(frame.Width(), 57, 3);
    EXPECT_NEAR(frame.Height(), 113, 3);
}
