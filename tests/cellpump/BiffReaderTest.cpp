// BiffReaderTest.cpp - binary workbooks: the cell records, strings across CONTINUE, BIFF5 code
// pages, the 1904 system, and damaged or encrypted files.
#include "cellpump/ReadWrite.h"
#include "cellpump/SheetText.h"
#include "tests/cellpump/WorkbookFixtures.h"

#include <gtest/gtest.h>

namespace cellpump::test {
namespace {

using B = BiffBuilder;

// Code page 1200 (BIFF8), three cell formats: general, built-in date 14, custom date 164.
void AddStyles(BiffBuilder& b)
{
    b.AddGlobal(0x0042, B::U16(1200));
    b.AddGlobal(0x041E, B::U16(164) + b.String(u"yyyy-mm-dd hh:mm:ss"));
    b.AddGlobal(0x041E, B::U16(165) + b.String(u"\"day \"0"));
    for (uint16_t format : {0, 14, 164, 165})
        b.AddGlobal(0x00E0, B::U16(0) + B::U16(format) + std::string(16, '\0'));
}

// Two shared strings; the second starts in 8-bit characters and goes on in 16-bit ones after the seam.
void AddSharedStrings(BiffBuilder& b)
{
    std::string sst = B::U32(3) + B::U32(2) + b.String(u"shared") + B::U16(6) + std::string(1, '\0') + "wid";
    b.AddGlobal(0x00FC, sst);
    b.AddGlobal(0x003C, std::string(1, '\1') + B::U16('e') + B::U16(' ') + B::U16(0x03A9));
}

std::string AllCellKinds(const BiffBuilder& b)
{
    std::string r;
    r += B::Record(0x00FD, B::Cell(0, 0) + B::U32(0));                       // LABELSST
    r += B::Record(0x0203, B::Cell(0, 1) + B::F64(0.1));                      // NUMBER
    r += B::Record(0x027E, B::Cell(0, 2) + B::U32(42u << 2 | 2));             // RK integer
    r += B::Record(0x027E, B::Cell(0, 3) + B::U32(1234u << 2 | 3));           // RK integer / 100
    r += B::Record(0x00FD, B::Cell(0, 4) + B::U32(1));
    r += B::Record(0x00BD, B::Cell(1, 0) + B::U32(1u << 2 | 2) + B::U16(1) + B::U32(44260u << 2 | 2) +
                               B::U16(3) + B::U32(0x3FE00000) + B::U16(2));   // MULRK: 1, date, 0.5
    r += B::Record(0x0205, B::Cell(1, 3) + std::string{1, 0});                // BOOLERR
    r += B::Record(0x0201, B::Cell(1, 4));                                    // BLANK
    std::string special = std::string(6, '\0') + "\xFF\xFF";
    r += B::Record(0x0006, B::Cell(2, 0) + B::F64(2.5) + std::string(6, '\0'));
    special[0] = 0;   // text: in the STRING record that follows (after a SHRFMLA-like record)
    r += B::Record(0x0006, B::Cell(2, 1) + special + std::string(6, '\0'));
    r += B::Record(0x04BC, std::string(10, '\0'));
    r += B::Record(0x0207, b.String(u"calc"));
    special[0] = 1;
    r += B::Record(0x0006, B::Cell(2, 2) + special + std::string(6, '\0'));
    special[0] = 2;
    r += B::Record(0x0006, B::Cell(2, 3) + special + std::string(6, '\0'));
    special[0] = 3;
    r += B::Record(0x0006, B::Cell(2, 4) + special + std::string(6, '\0'));
    r += B::Record(0x0204, B::Cell(3, 0) + b.String(u"label"));               // LABEL
    r += B::Record(0x00D6, B::Cell(3, 1) + b.String(u"rich") + B::U16(1) + B::U32(0));   // RSTRING
    r += B::Record(0x00BE, B::Cell(3, 2) + B::U16(0) + B::U16(0) + B::U16(4));          // MULBLANK C..E
    r += B::Record(0x0203, B::Cell(3, 5, 2) + B::F64(44260 + 50829.0 / 86400));
    // An embedded chart's substream: its records are no cells of the sheet.
    r += B::Record(0x0809, B::U16(0x0600) + B::U16(0x0020) + std::string(12, '\0'));
    r += B::Record(0x0203, B::Cell(40, 40) + B::F64(9));
    r += B::Record(0x000A, "");
    return r;
}

TEST(BiffReader, EveryCellRecord)
{
    TempFolder folder;
    BiffBuilder b;
    AddStyles(b);
    AddSharedStrings(b);
    b.AddSheet("Cells", AllCellKinds(b));
    b.AddSheet("Second", B::Record(0x0203, B::Cell(1, 1, 3) + B::F64(5)));
    std::string path = folder.Path("kinds.xls");
    WriteCompoundFile(path, "Workbook", b.Build());
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->SheetCount(), 2u);
    EXPECT_EQ(book->SheetName(1), "Second");
    EXPECT_FALSE(book->Uses1904Dates());
    EXPECT_EQ(ConvertSheet(*book, 0),
              "shared\t0.1\t42\t12.34\twide \xCE\xA9\t\t\r"
              "1\t3/5/2021 0:0:0\t0.5\t\t\t\t\r"
              "2.5\tcalc\t\t\t\t\t\r"
              "label\trich\t\t\t\t3/5/2021 14:7:9\t\r");
    EXPECT_EQ(ConvertSheet(*book, 1), "\t\t\r\t5\t\r");   // format 165 is quoted text: no date
}

TEST(BiffReader, DateModeAndBiff5CodePage)
{
    TempFolder folder;
    BiffBuilder b(false);
    b.AddGlobal(0x0042, B::U16(1252));
    b.AddGlobal(0x0022, B::U16(1));
    for (uint16_t format : {0, 14})
        b.AddGlobal(0x00E0, B::U16(0) + B::U16(format) + std::string(12, '\0'));
    b.AddSheet("R\xE9sum\xE9", B::Record(0x0204, B::Cell(0, 0) + B::U16(4) + "caf\xE9") +
                                   B::Record(0x0203, B::Cell(0, 1, 1) + B::F64(42798)));
    std::string path = folder.Path("old.xls");
    WriteCompoundFile(path, "Book", b.Build());
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->Uses1904Dates());
    EXPECT_EQ(book->SheetName(0), "R\xC3\xA9sum\xC3\xA9");
    EXPECT_EQ(ConvertSheet(*book, 0), "caf\xC3\xA9\t3/5/2021 0:0:0\t\r");
}

// Sets the compound file's FAT entry of sector to next (sectors of 512 bytes, first FAT sector
// from the header's DIFAT at 0x4C).
void SetFatEntry(std::string& file, uint32_t sector, uint32_t next)
{
    uint32_t fatSector = uint8_t(file[0x4C]) | uint8_t(file[0x4D]) << 8;
    file.replace(512 + size_t(fatSector) * 512 + size_t(sector) * 4, 4, B::U32(next));
}

uint32_t ReadU32(const std::string& file, size_t at)
{
    return uint32_t(uint8_t(file[at]) | uint8_t(file[at + 1]) << 8 | uint8_t(file[at + 2]) << 16) |
           uint32_t(uint8_t(file[at + 3])) << 24;
}

TEST(BiffReader, DamagedAndEncryptedFilesGiveErrors)
{
    TempFolder folder;
    auto build = [](uint16_t extraType, const std::string& extraBody, int numbers) {
        BiffBuilder b;
        if (extraType)
            b.AddGlobal(extraType, extraBody);
        std::string cells;
        for (int i = 0; i < numbers; ++i)
            cells += B::Record(0x0203, B::Cell(uint16_t(i), 0) + B::F64(i));
        b.AddSheet("S", cells);
        return b.Build();
    };
    std::string good = build(0, "", 400);   // over 4,096 bytes: kept in the main FAT, not the mini stream
    std::string goodPath = folder.Path("good.xls");
    WriteCompoundFile(goodPath, "Workbook", good);
    std::string goodFile = ReadFileBytes(goodPath);

    struct Case { const char* why; std::string file; std::string stream; };
    std::vector<Case> cases = {
        {"encrypted", "", build(0x002F, std::string(6, '\0'), 1)},
        {"record longer than the stream", "", good.substr(0, good.size() - 20) + B::U16(0x0203) + B::U16(200)},
        {"stream ends before EOF", "", good.substr(0, good.size() - 4)},
        {"first record no BOF", "", B::Record(0x0203, std::string(14, '\0'))},
        {"not a compound file", std::string(2048, 'x'), ""},
        {"empty file", std::string(), ""},
    };
    std::string badSst = build(0x00FC, B::U32(1) + B::U32(1) + B::U16(50) + std::string(1, '\1') + "ab", 1);
    cases.push_back({"shared string past its record", "", badSst});
    BiffBuilder shortCell;
    shortCell.AddSheet("S", B::Record(0x0203, B::Cell(0, 0) + "\1\0"));
    cases.push_back({"NUMBER too short for its value", "", shortCell.Build()});
    BiffBuilder pastStrings;   // one shared string, and a cell naming the second
    pastStrings.AddGlobal(0x00FC, B::U32(1) + B::U32(1) + pastStrings.String(u"only"));
    pastStrings.AddSheet("S", B::Record(0x00FD, B::Cell(0, 0) + B::U32(1)));
    cases.push_back({"LABELSST past the shared strings", "", pastStrings.Build()});
    BiffBuilder noStrings;
    noStrings.AddSheet("S", B::Record(0x00FD, B::Cell(0, 0) + B::U32(0)));
    cases.push_back({"LABELSST without shared strings", "", noStrings.Build()});
    BiffBuilder wide;
    wide.AddSheet("S", B::Record(0x0203, B::Cell(0, 20000) + B::F64(1)));
    cases.push_back({"column beyond the last", "", wide.Build()});

    uint32_t dirStart = ReadU32(goodFile, 0x30);
    std::string streamLoop = goodFile;
    uint32_t streamStart = ReadU32(streamLoop, 512 + size_t(dirStart) * 512 + 128 + 116);
    SetFatEntry(streamLoop, streamStart + 1, streamStart);
    cases.push_back({"loop in the workbook stream's chain", streamLoop, ""});

    for (const Case& c : cases) {
        std::string path = folder.Path("damaged.xls");
        if (c.stream.empty())
            WriteFileBytes(path, c.file);
        else
            WriteCompoundFile(path, "Workbook", c.stream);
        std::string error;
        auto book = OpenWorkbookFile(path, WorkbookKind::kBinary, error);
        if (book) {
            SheetCells cells;
            for (size_t i = 0; i < book->SheetCount() && error.empty(); ++i)
                book->ScanSheet(i, cells, true, error);
        }
        EXPECT_FALSE(error.empty()) << c.why;
    }

    // A directory chain that loops onto itself: the reader stops at the loop, and the one
    // directory sector it holds is all there is, so the workbook reads as it should.
    std::string dirLoop = goodFile;
    SetFatEntry(dirLoop, dirStart, dirStart);
    std::string path = folder.Path("dirloop.xls");
    WriteFileBytes(path, dirLoop);
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    auto goodBook = OpenOrFail(goodPath);
    EXPECT_EQ(ConvertSheet(*book, 0), ConvertSheet(*goodBook, 0));
}

}  // namespace
}  // namespace cellpump::test
