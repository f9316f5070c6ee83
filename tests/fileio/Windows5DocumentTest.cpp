// Windows5DocumentTest.cpp - a Windows version-5 document, built byte by byte from its stored layouts, read
// whole through ReadFile: its notebook, sheet and cells, pages, window blocks, chart and fonts; and damaged
// forms of it refused with everything released.
#include "DocumentFileSupport.h"
#include "FileioTestSupport.h"

#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "fileio/documents/DocumentFile.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/text/TextConverter.h"
#include "tests/support/ScratchFiles.h"

#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// Little-endian bytes framed as a stream of pack 8 frames them: inside an open structure a scalar of n bytes
// lies at a multiple of min(n, 8) from the outermost structure's start, a nested structure starts at a
// multiple of min(its alignment, 8) and is padded at its end to such a multiple from its own start; outside
// every structure nothing is padded. Pad bytes are 0xCD here, so that a reader which took them for data would
// be seen.
class Pack8Bytes {
public:
    Bytes bytes;

    size_t Size() const { return bytes.size(); }
    size_t Depth() const { return open_.size(); }

    void Begin(size_t alignment)
    {
        if (!open_.empty())
            PadTo(std::min<size_t>(alignment, 8));
        open_.push_back({bytes.size(), alignment});
    }
    void End()
    {
        const Open o = open_.back();
        const size_t m = std::min<size_t>(o.alignment, 8);
        while ((bytes.size() - o.start) % m != 0)
            bytes.push_back(0xCD);
        open_.pop_back();
    }
    template <typename T>
    void Put(T v)
    {
        if (!open_.empty())
            PadTo(std::min<size_t>(sizeof v, 8));
        Raw(&v, sizeof v);
    }
    void Raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    void Fill(size_t n, uint8_t value) { bytes.insert(bytes.end(), n, value); }
    // A length-prefixed string in a fixed field, zero-filled.
    void Pascal(const std::string& s, size_t field)
    {
        Bytes f(field, 0);
        f[0] = static_cast<uint8_t>(s.size());
        std::memcpy(f.data() + 1, s.data(), s.size());
        Raw(f.data(), f.size());
    }
    // A short string with its 1-byte length prefix.
    void Mfc(const std::string& s)
    {
        Put<uint8_t>(static_cast<uint8_t>(s.size()));
        Raw(s.data(), s.size());
    }
    // A Windows version-5 float: a double, then two bytes.
    void Float(double v)
    {
        Put(v);
        Put<uint8_t>(0);
        Put<uint8_t>(0);
    }
    template <typename T>
    void PatchAt(size_t at, T v)
    {
        std::memcpy(bytes.data() + at, &v, sizeof v);
    }

    // A linked block: its 16-byte header (signature "THCT", type, 2 pad bytes, number, size), then what
    // contents() writes; the size is filled in afterwards.
    void Block(int16_t type, const std::function<void()>& contents)
    {
        Begin(4);
        Put<int32_t>(0x54434854);
        Put<int16_t>(type);
        Put<int32_t>(nextBlock_++);
        const size_t sizeAt = Size();
        Put<int32_t>(0);
        End();
        const size_t start = Size();
        contents();
        PatchAt<int32_t>(sizeAt, static_cast<int32_t>(Size() - start));
    }

private:
    struct Open {
        size_t start;
        size_t alignment;
    };
    void PadTo(size_t m)
    {
        const size_t base = open_.front().start;
        while ((bytes.size() - base) % m != 0)
            bytes.push_back(0xCD);
    }
    std::vector<Open> open_;
    int32_t nextBlock_ = 2;
};

struct WinCell {
    int32_t column, row;
    int16_t type;
    uint32_t mask;
    std::string text;
    int32_t style;
    int16_t decimals;
    uint32_t formatExtra;
    double value;
};

constexpr uint32_t kMaskText = 0x1, kMaskStyle = 0x10, kMaskAlignment = 0x8000, kMaskDecimals = 0x2000000,
                   kMaskExtended = 0x10000;
const double kNaNWithPayload = [] {
    const uint64_t bits = 0x7FF4000000001234ull;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}();

// The cells of the sheet "Figures": text, the four number kinds and two values no decimal form holds.
const std::vector<WinCell>& FixtureCells()
{
    static const std::vector<WinCell> cells = {
        {0, 0, 1, kMaskText | kMaskAlignment, "Region", 0, 0, 0, 0.0},
        {0, 1, 2, kMaskStyle | kMaskAlignment | kMaskDecimals | 0x8 | kMaskExtended, "", 3, 2, 0, 1234.5},
        {1, 1, 3, kMaskAlignment, "", 0, 0, 0, 1.0 / 3.0},
        {1, 0, 4, kMaskStyle | kMaskAlignment, "", 2, 0, 0, 3.2e9},
        {2, 3, 5, kMaskStyle | kMaskDecimals | kMaskExtended, "", 1, 2, 0x0409, 99.95},
        {3, 2, 2, kMaskStyle, "", 0, 0, 0, kNaNWithPayload},
        {2, 0, 2, kMaskStyle, "", 0, 0, 0, -std::numeric_limits<double>::infinity()},
    };
    return cells;
}

void PutCell(Pack8Bytes& s, const WinCell& c)
{
    // The stored cell opens no structure: its values follow one another unpadded.
    s.Put<int16_t>(1);
    s.Put<uint32_t>(c.mask);
    s.Mfc(c.text);
    s.Mfc("");
    s.Mfc("");
    s.Put<int16_t>(c.type);
    s.Put<int32_t>(0);          // attribute A
    s.Put<int32_t>(c.style);
    s.Put<int16_t>(c.decimals);
    s.Put<int32_t>(0);          // attribute B
    s.Put<int32_t>(c.type == 2 ? c.style : 0);
    for (int i = 0; i < 4; ++i)
        s.Put<uint32_t>(0);
    s.Put<int16_t>(0);
    s.Put<uint16_t>(0);
    for (int i = 0; i < 4; ++i)
        s.Put<uint32_t>(0);
    s.Put<int16_t>(c.type == 1 ? 1 : 2);   // alignment
    s.Put<int16_t>(0);
    s.Put<int32_t>(0);
    s.Put<int32_t>(0);
    s.Begin(4);   // the font: five longs, eight bytes
    for (int32_t v : {-13, 0, 0, 0, 400})
        s.Put<int32_t>(v);
    for (int i = 0; i < 8; ++i)
        s.Put<uint8_t>(0);
    s.End();
    s.Mfc("Arial");
    if (c.mask & kMaskExtended) {
        s.Put<uint32_t>(c.formatExtra);
        s.Put<int32_t>(0);   // no attached block
    }
    s.Put<int32_t>(c.column);
    s.Put<int32_t>(c.row);
    s.Put<double>(c.value);
}

// The notebook record: the block before the 1,740-byte region, the region (the legacy drawing record, the
// extra data's document stamp, zeros), the block after it. No calculation list field, no page formats.
void PutNotebook(Pack8Bytes& s, int16_t sheets, int16_t pages)
{
    s.Begin(4);
    s.Pascal("Quarterly", 64);
    s.Put<uint32_t>(0x10000000);   // flags
    for (int16_t v : {40, 20, 440, 620})
        s.Put<int16_t>(v);         // the data window
    s.Begin(2);
    s.Put<int16_t>(-1);
    s.Put<int16_t>(-1);
    s.End();
    s.Put<uint32_t>(0);   // never saved
    s.Put<uint32_t>(0);   // gather list: none
    s.Put<uint32_t>(1);   // chart list: a block follows (tag 4)
    s.Put<uint32_t>(0);   // never saved
    s.Put<int16_t>(0);
    s.Put<int16_t>(pages);
    const size_t region = s.Size();
    s.Begin(4);   // the legacy drawing record
    s.Put<int16_t>(0);
    s.Put<uint32_t>(0);
    for (int i = 0; i < 4; ++i)
        s.Put<int16_t>(0);
    s.Put<uint32_t>(0);
    s.Put<uint32_t>(0);
    s.Fill(32, 0);
    s.Put<uint32_t>(0);
    s.End();
    s.Begin(4);   // the extra data: its document stamp
    s.Begin(4);
    s.Put<uint32_t>(0xA1B2C3D4);
    s.Put<uint32_t>(0x00C0FFEE);
    s.End();
    s.End();
    s.Fill(region + 1740 - s.Size(), 0);   // every later field of the extra data 0: no handle, empty string
    s.Put<int16_t>(0);
    s.Put<uint32_t>(0);
    s.Put<uint32_t>(0);
    s.Put<uint32_t>(0);   // colour list: none
    s.Put<uint32_t>(0);
    s.Put<uint32_t>(0);
    s.Put<uint32_t>(1);   // fonts (tag 7)
    s.Put<int16_t>(sheets);
    s.Put<int16_t>(sheets);
    s.Put<int16_t>(2);    // next sheet id
    s.Put<int16_t>(1);    // current sheet id
    s.Put<int16_t>(0);
    s.Put<uint32_t>(1);   // window blocks (tag 6)
    s.Put<uint32_t>(0);   // data links: none
    s.Put<uint32_t>(0);
    s.Put<uint32_t>(0);
    s.Put<uint32_t>(1);   // drawings (tag 6)
    s.Put<uint32_t>(0);   // the window data
    s.End();
}

// The sheet set: the sheet record, the Windows sheet count, the Windows sheet with its cells, the current
// sheet id.
void PutSheets(Pack8Bytes& s, const std::vector<WinCell>& cells, uint16_t storedCellCount)
{
    s.Begin(4);
    s.Pascal("Figures", 64);
    s.Put<int16_t>(1);          // sheet id
    s.Put<uint32_t>(0x40);      // a data sheet
    s.Put<int32_t>(9999);       // row height: the Windows sheet's holds
    s.Put<uint32_t>(0);         // content: in the Windows sheet
    s.Begin(4);
    s.Put<int32_t>(0);
    s.Put<int32_t>(0);
    s.End();
    s.Put<int16_t>(3);          // font
    s.Put<uint8_t>(10);
    s.Put<uint8_t>(1);
    s.Put<int8_t>(0);
    s.Put<uint8_t>(1);
    s.Begin(2);
    for (int16_t v : {9, 2, 11, 0})
        s.Put<int16_t>(v);
    s.End();
    s.Put<int16_t>(0);
    s.Begin(4);                 // current cell (row, column)
    s.Put<int32_t>(1);
    s.Put<int32_t>(0);
    s.End();
    s.Begin(4);                 // selection
    for (int32_t v : {1, 0, 1, 0})
        s.Put<int32_t>(v);
    s.End();
    s.Put<uint32_t>(0);         // extra handle
    s.Begin(4);
    for (int i = 0; i < 4; ++i)
        s.Put<int32_t>(0);
    s.End();
    s.Put<int16_t>(0);
    s.Put<int16_t>(0);
    s.Put<uint32_t>(0x5A5A5A5A);   // never saved: read as none whatever it holds
    s.Put<int8_t>(0);
    s.Put<int8_t>(0);
    s.Put<int16_t>(30);
    s.End();

    s.Put<int32_t>(1);          // Windows sheets
    s.Put<int32_t>(1);          // lead value
    s.Mfc("Figures");
    s.Put<int32_t>(4);          // columns, rows
    s.Put<int32_t>(4);
    s.Begin(4);
    s.Put<int32_t>(1);
    s.Put<int32_t>(1);
    s.End();
    for (int32_t v : {7, 5, 38545, 1, 18, 0, 1, 40, 0})
        s.Put<int32_t>(v);      // the first two: the scroll origin, horizontal first
    s.Put<int32_t>(0);          // no special columns
    s.Put<int32_t>(18);         // default row height, points
    s.Put<int32_t>(0);          // no special heights
    s.Put<int32_t>(0);          // sheet index
    for (int32_t v : {1, 1, 500, 255})
        s.Put<int32_t>(v);
    s.Put<uint16_t>(storedCellCount);
    for (const WinCell& c : cells) {
        s.Put<int32_t>(c.column);
        s.Put<int32_t>(c.row);
    }
    for (const WinCell& c : cells)
        PutCell(s, c);
    s.Put<int32_t>(0);          // current sheet id, as the Windows edition counts
}

// A window block: creation flags, the custom page (two floats), the page-layout point, the ruler, a large
// point, the bounds and the scale (stored with its halves exchanged); the header and footer settings are
// zero, and the block holds more than the record: a reader goes on at the block's end.
void PutWindowBlock(Pack8Bytes& s, uint32_t storedScale, double pageWidth)
{
    const size_t start = s.Size();
    s.Begin(8);
    s.Put<int32_t>(0);
    s.Begin(8);
    s.Put<int8_t>(0);
    s.Put<uint8_t>(1);
    s.Float(pageWidth);
    s.Float(11.0);
    s.End();
    s.Put<int16_t>(0);
    s.Put<int16_t>(0);
    s.Begin(8);
    s.Put<uint8_t>(0);
    s.Put<uint8_t>(0);
    s.Begin(4);
    s.Put<int32_t>(0);
    s.Put<int32_t>(0);
    s.End();
    s.Float(0.0);
    s.Float(0.0);
    s.End();
    s.Begin(4);
    s.Put<int32_t>(0);
    s.Put<int32_t>(0);
    s.End();
    for (int16_t v : {60, 30, 560, 830})
        s.Put<int16_t>(v);
    s.Put<uint32_t>(storedScale);
    s.End();
    s.Fill(start + 256 - s.Size(), 0);
}

struct Page {
    int16_t flags;
    std::string name;
    int16_t id;
};

void PutPageEntry(Pack8Bytes& s, const Page& p)
{
    s.Begin(4);
    s.Put<int16_t>(p.flags);
    s.Put<uint32_t>(0x12345678);   // a window of the writer's run
    for (int16_t v : {50, 10, 450, 610})
        s.Put<int16_t>(v);
    s.Put<uint32_t>(0);            // no element table
    s.Put<uint32_t>(0);            // no drawing info
    s.Pascal(p.name, 64);
    s.Put<uint32_t>(0);
    s.Put<int16_t>(0);
    s.Put<int16_t>(p.id);
    s.Put<int16_t>(0);
    s.Put<int16_t>(0);
    s.Put<uint32_t>(0xFFFFFFFF);
    s.Fill(6, 0);
    s.Put<uint32_t>(0);
    s.End();
}

// The drawings part: the document window's block, the page entries, then per page its blocks; the two
// default pages carry four blocks of bytes no reader could take, which must be skipped unread.
void PutPages(Pack8Bytes& s, const std::vector<Page>& pages, double pageWidth)
{
    s.Block(18, [&] { PutWindowBlock(s, 0x00010001, 8.5); });
    s.Block(22, [&] {
        for (const Page& p : pages)
            PutPageEntry(s, p);
    });
    for (const Page& p : pages) {
        if (p.name.rfind("Blank ", 0) == 0) {
            for (int16_t type : {9, 10, 18, 11})
                s.Block(type, [&] { s.Fill(40, 0xEE); });
            continue;
        }
        s.Block(18, [&] { PutWindowBlock(s, 0x00010002, pageWidth); });   // 2:1, halves exchanged
        s.Block(11, [] {});
    }
}

// A chart list of one chart whose format list holds an opaque part (16) and a large rectangle (148); the
// chart has no data-type list.
void PutCharts(Pack8Bytes& s)
{
    s.Block(4, [&] {
        s.Begin(4);   // list head: end offset, type 1, flags, blocking, count 1, highest id, empty bytes
        s.Put<int32_t>(48);
        s.Put<int8_t>(1);
        s.Put<int8_t>(0);
        s.Put<uint16_t>(0);
        s.Put<uint16_t>(1);
        s.Put<int16_t>(1);
        s.Put<int32_t>(0);
        s.End();
        s.Begin(4);   // entry: id 1 at 24
        s.Put<int16_t>(1);
        s.Put<int32_t>(24);
        s.End();
        s.Begin(4);   // the chart: format list present, plot frame, no data-type list
        s.Put<uint32_t>(1);
        s.Begin(4);
        for (int32_t v : {100, 200, 3000, 4000})
            s.Put<int32_t>(v);
        s.End();
        s.Put<uint32_t>(0);
        s.End();
    });
    s.Block(5, [&] {
        s.Begin(4);
        s.Put<int32_t>(54);
        s.Put<int8_t>(1);
        s.Put<int8_t>(0);
        s.Put<uint16_t>(0);
        s.Put<uint16_t>(2);
        s.Put<int16_t>(148);
        s.Put<int32_t>(0);
        s.End();
        for (auto [id, offset] : {std::pair<int16_t, int32_t>{16, 32}, {148, 38}}) {
            s.Begin(4);
            s.Put<int16_t>(id);
            s.Put<int32_t>(offset);
            s.End();
        }
        const uint8_t opaque[6] = {1, 2, 3, 4, 5, 6};
        s.Raw(opaque, sizeof opaque);
        s.Begin(4);
        for (int32_t v : {-5, 6, 700, 80000})
            s.Put<int32_t>(v);
        s.End();
    });
}

void PutFonts(Pack8Bytes& s)
{
    s.Block(14, [&] {
        Bytes name(62, 0);
        std::memcpy(name.data(), "\x05" "Arial", 6);
        s.Raw(name.data(), name.size());
        s.Put<int16_t>(0);
        s.Put<int16_t>(3);
        s.Put<int16_t>(12);
    });
}

struct Fixture {
    int16_t headerSheets = 1;
    int16_t storedPages = 3;
    std::vector<WinCell> cells = FixtureCells();
    int storedCellCount = -1;   // the cells' count unless set
    std::vector<Page> pages = {{4, "Blank Background", 1}, {8, "Sales", 7}, {0x10, "Blank Layout", 2}};
    double pageWidth = 1.0 / 3.0;
};

struct Built {
    Bytes contents;
    std::vector<std::pair<size_t, size_t>> tags;   // offset and length of tags 1 to 12
    size_t tagListAt = 0;
    size_t sheetsAt = 0;   // the sheet set, inside tag 1
};

// The "Contents" stream: container bytes, the 16-byte header, the tag list, the twelve parts back to back.
// The sheets follow the notebook record inside tag 1; tag 2 is empty, where tag 1 ends.
Built BuildDocument(const Fixture& f)
{
    Pack8Bytes s;
    s.Fill(40, 0x11);
    s.Begin(4);
    s.Put<uint32_t>(0);
    s.Put<uint32_t>(0xBEEFFEEB);
    s.Put<uint32_t>(50);
    s.Put<int16_t>(0);
    s.Put<int16_t>(f.headerSheets);
    s.End();
    Built b;
    s.Put<int32_t>(12);
    s.Put<int32_t>(0);
    b.tagListAt = s.Size();
    for (int32_t type = 1; type <= 12; ++type) {
        s.Put<int32_t>(type);
        s.Put<uint32_t>(0);
        s.Put<uint32_t>(0);
    }
    auto part = [&](int32_t type, const std::function<void()>& contents) {
        const size_t start = s.Size();
        contents();
        s.PatchAt<uint32_t>(b.tagListAt + 12 * static_cast<size_t>(type - 1) + 4, static_cast<uint32_t>(start));
        s.PatchAt<uint32_t>(b.tagListAt + 12 * static_cast<size_t>(type - 1) + 8,
                            static_cast<uint32_t>(s.Size() - start));
        b.tags.emplace_back(start, s.Size() - start);
    };
    part(1, [&] {
        PutNotebook(s, 1, f.storedPages);
        b.sheetsAt = s.Size();
        PutSheets(s, f.cells,
                  static_cast<uint16_t>(f.storedCellCount >= 0 ? f.storedCellCount : static_cast<int>(f.cells.size())));
    });
    part(2, [] {});
    part(3, [] {});
    part(4, [&] { PutCharts(s); });
    part(5, [] {});
    part(6, [&] { PutPages(s, f.pages, f.pageWidth); });
    part(7, [&] { PutFonts(s); });
    part(8, [] {});
    part(9, [&] { s.Fill(12, 0x99); });   // colour data of the Windows edition: skipped
    part(10, [&] { s.Fill(6, 0x9A); });   // platform and state data: read and dropped
    part(11, [&] { s.Fill(4, 0x9B); });
    part(12, [] {});
    EXPECT_EQ(s.Depth(), 0u) << "every structure of the builder is closed";
    b.contents = s.bytes;
    return b;
}

class Windows5Document : public ::testing::Test {
protected:
    void SetUp() override { InstallTextConversionForOldFiles(); }

    int32_t Read(const Bytes& contents, Handle& notebook, MFileHeaderStruct& summary)
    {
        const std::string path = dir.Path("win5.qv5");
        fileio_test::WriteCompoundFile(path, contents);
        return ReadFileAt(&notebook, &summary, FileRef{path});
    }

    static std::string PascalText(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

    test_support::ScratchFolder dir{"fileio-win5"};
};

TEST_F(Windows5Document, ReadsItsNotebookSheetCellsPagesChartAndFonts)
{
    const Fixture f;
    const Built built = BuildDocument(f);
    Handle book;
    MFileHeaderStruct summary{};
    ASSERT_EQ(Read(built.contents, book, summary), 0);
    EXPECT_EQ(summary.fileVersion, 5u);
    EXPECT_EQ(summary.taggedFile, 1u);
    EXPECT_EQ(summary.numberOfSheets, 1);

    ASSERT_EQ(GetHandleSize(book), static_cast<Size>(sizeof(NoteBookRec) + sizeof(SheetRec)));
    NoteBookRec nb;
    std::memcpy(&nb, *book, sizeof nb);
    EXPECT_EQ(PascalText(nb.docName), "Quarterly");
    const uint32_t stamp0 = nb.docStamp[0], stamp1 = nb.docStamp[1];   // packed fields, compared as copies
    EXPECT_EQ(stamp0, 0xA1B2C3D4u);
    EXPECT_EQ(stamp1, 0x00C0FFEEu);
    EXPECT_EQ(nb.sheetCount, 1);
    EXPECT_EQ(nb.sheetCount2, 1);
    EXPECT_EQ(nb.nextSheetId, 2);
    EXPECT_EQ(nb.currentSheetId, 1);
    const Handle calc = nb.calcList, colours = nb.colorList;
    EXPECT_FALSE(calc) << "a Windows version-5 record holds no calculation list";
    EXPECT_FALSE(colours);

    // The sheet: its record from the file, columns of 80 points, the row height and scroll origin of the
    // Windows sheet.
    SheetRec sheet;
    std::memcpy(&sheet, *book + sizeof(NoteBookRec), sizeof sheet);
    EXPECT_EQ(PascalText(sheet.name), "Figures");
    EXPECT_EQ(sheet.id, 1);
    const uint32_t flags = sheet.flags;
    EXPECT_EQ(flags, 0x40u);
    for (int j : {0, 1, 100, 256}) {
        const int32_t edge = sheet.colEdge[j];
        EXPECT_EQ(edge, j * 20480) << j;
    }
    const int32_t rowHeight = sheet.rowHeight, scrollV = sheet.scrollV, scrollH = sheet.scrollH;
    EXPECT_EQ(rowHeight, 18 * 256);
    EXPECT_EQ(scrollV, 5);
    EXPECT_EQ(scrollH, 7);
    EXPECT_EQ(sheet.font, 3);
    EXPECT_EQ(sheet.size, 10);
    EXPECT_EQ(sheet.rowLabelWidth, 47);
    const Handle titles = sheet.titles, content = sheet.content;
    EXPECT_FALSE(titles);

    // The cells: a block of 4 x 4 whose values are the stored doubles bit for bit.
    ASSERT_TRUE(content);
    EXPECT_EQ(CellSanity(content), noErr);
    struct Expected {
        int16_t row, column;
        uint8_t flags;
        int16_t format;
        int32_t formatExtra;
    };
    const Expected expected[] = {
        {1, 0, 0x50, 0x0302, 0}, {1, 1, 0x40, 0, 0},      {0, 1, 0x70, int16_t(0x8200), 0},
        {3, 2, 0x50, 0x0102, 0x0409}, {2, 3, 0x50, 0, 0}, {0, 2, 0x50, 0, 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << " column " << e.column);
        CellValueRec v{};
        ASSERT_EQ(CellGet(content, &v, e.row, e.column), noErr);
        EXPECT_EQ(v.flags & 0xF0, e.flags);
        const int16_t format = v.n.format;
        const int32_t extra = v.n.formatExtra;
        EXPECT_EQ(format, e.format);
        EXPECT_EQ(extra, e.formatExtra);
        const WinCell& stored = *std::find_if(f.cells.begin(), f.cells.end(), [&](const WinCell& c) {
            return c.row == e.row && c.column == e.column;
        });
        const double number = v.n.number;
        EXPECT_EQ(std::memcmp(&number, &stored.value, 8), 0) << number;
    }
    CellValueRec text{};
    ASSERT_EQ(CellGet(content, &text, 0, 0), noErr);
    EXPECT_EQ(text.flags & 0xF0, 0x80);
    EXPECT_STREQ(text.text, "Region");

    // The pages: the two default pages are dropped with their blocks; the count is that of the pages kept.
    EXPECT_EQ(nb.drawingCount, 1);
    ASSERT_TRUE(nb.drawings);
    ASSERT_EQ(GetHandleSize(nb.drawings), static_cast<Size>(sizeof(DrawRec)));
    DrawRec page;
    std::memcpy(&page, *nb.drawings, sizeof page);
    EXPECT_EQ(PascalText(page.name), "Sales");
    EXPECT_EQ(page.id, 7);
    EXPECT_EQ(page.flags, 8);
    EXPECT_EQ(page.bounds.top, 50);
    EXPECT_EQ(page.bounds.right, 610);
    const DocWindow window = page.window;
    EXPECT_EQ(window, DocWindow{}) << "a window of the writer's run is not taken";
    const Handle blocksHandle = Handle::FromId(nb.reserved9[0]);
    ASSERT_TRUE(blocksHandle);
    ASSERT_EQ(GetHandleSize(blocksHandle), 8) << "the document window's block and the page's";
    uint32_t blockIds[2];
    std::memcpy(blockIds, *blocksHandle, sizeof blockIds);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "document window" : "page window");
        const Handle block = Handle::FromId(blockIds[k]);
        ASSERT_TRUE(block);
        ASSERT_EQ(GetHandleSize(block), 126);
        uint32_t scale;
        double width;
        std::memcpy(&scale, *block + 76, 4);
        std::memcpy(&width, *block + 6, 8);
        EXPECT_EQ(scale, k == 0 ? 0x00010001u : 0x00020001u);
        const double stored = k == 0 ? 8.5 : f.pageWidth;
        EXPECT_EQ(std::memcmp(&width, &stored, 8), 0) << "a Windows version-5 float reaches memory unrounded";
    }

    // The chart: its plot frame, and its format list's two parts.
    ASSERT_TRUE(nb.chartList);
    ASSERT_EQ(GetItemSize(nb.chartList, 0, 1), 24);
    uint8_t chart[24];
    ASSERT_EQ(GetListItem(nb.chartList, 0, 1, chart, 24), noErr);
    int32_t frame[4];
    std::memcpy(frame, chart + 4, sizeof frame);
    EXPECT_EQ(frame[0], 100);
    EXPECT_EQ(frame[3], 4000);
    uint32_t formatId, typesId;
    std::memcpy(&formatId, chart, 4);
    std::memcpy(&typesId, chart + 20, 4);
    EXPECT_EQ(typesId, 0u) << "no data-type list";
    const Handle formats = Handle::FromId(formatId);
    ASSERT_TRUE(formats);
    EXPECT_EQ(GetListCount(formats, 0), 2);
    uint8_t opaque[6];
    ASSERT_EQ(GetItemSize(formats, 0, 16), 6);
    ASSERT_EQ(GetListItem(formats, 0, 16, opaque, 6), noErr);
    EXPECT_EQ(Bytes(opaque, opaque + 6), (Bytes{1, 2, 3, 4, 5, 6}));
    int32_t rect[4];
    ASSERT_EQ(GetItemSize(formats, 0, 148), 16);
    ASSERT_EQ(GetListItem(formats, 0, 148, rect, 16), noErr);
    EXPECT_EQ(rect[0], -5);
    EXPECT_EQ(rect[3], 80000);

    // The fonts: one entry, its name's last two bytes 0.
    ASSERT_TRUE(nb.fontList);
    ASSERT_EQ(GetHandleSize(nb.fontList), 68);
    EXPECT_EQ(std::string(*nb.fontList + 1, 5), "Arial");
    EXPECT_EQ((*nb.fontList)[62], 0);
    EXPECT_EQ((*nb.fontList)[63], 0);
    int16_t fontValues[2];   // the memory form has no room for the files' wide value
    std::memcpy(fontValues, *nb.fontList + 64, sizeof fontValues);
    EXPECT_EQ(fontValues[0], 3);
    EXPECT_EQ(fontValues[1], 12);

    QVIOMemManager::Instance().CleanUp();
}

// With CORVANTINE_FUZZ_SEEDS naming a folder, the document is written there as a seed of the document fuzz
// target (tests/fileio/fuzz/corpus/fileio_document_fuzz holds it).
TEST_F(Windows5Document, FuzzSeed)
{
    const char* folder = std::getenv("CORVANTINE_FUZZ_SEEDS");
    if (!folder)
        GTEST_SKIP() << "CORVANTINE_FUZZ_SEEDS is not set";
    fileio_test::WriteFileBytes(std::string(folder) + "/windows5-document.bin", BuildDocument(Fixture{}).contents);
}

// Pages are dropped by their default names, not by a count: a file that stores no default page keeps all.
TEST_F(Windows5Document, AFileWithoutDefaultPagesKeepsEveryPage)
{
    Fixture f;
    f.pages = {{8, "Sales", 7}, {4, "Costs", 9}};
    f.storedPages = 2;
    Handle book;
    MFileHeaderStruct summary{};
    ASSERT_EQ(Read(BuildDocument(f).contents, book, summary), 0);
    NoteBookRec nb;
    std::memcpy(&nb, *book, sizeof nb);
    EXPECT_EQ(nb.drawingCount, 2);
    ASSERT_EQ(GetHandleSize(nb.drawings), static_cast<Size>(2 * sizeof(DrawRec)));
    DrawRec pages[2];
    std::memcpy(pages, *nb.drawings, sizeof pages);
    EXPECT_EQ(PascalText(pages[0].name), "Sales");
    EXPECT_EQ(PascalText(pages[1].name), "Costs");
    EXPECT_EQ(pages[1].id, 9);
    EXPECT_EQ(GetHandleSize(Handle::FromId(nb.reserved9[0])), 12) << "three window blocks";
    QVIOMemManager::Instance().CleanUp();
}

// Every damaged form fails with a code and leaves nothing behind.
TEST_F(Windows5Document, DamagedFormsAreRefusedAndReleaseEverything)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&)> fixture;
        std::function<void(Built&)> bytes;
    };
    const Case cases[] = {
        {"the header counts two sheets, the file holds one", [](Fixture& f) { f.headerSheets = 2; }, nullptr},
        {"the header counts no sheet", [](Fixture& f) { f.headerSheets = 0; }, nullptr},
        {"more occupied cells than cells", [](Fixture& f) { f.storedCellCount = 9; }, nullptr},
        {"an occupied-cell count of 32-bit form past the data",
         [](Fixture& f) { f.storedCellCount = 0xFFFF; }, nullptr},
        {"more pages than entries", [](Fixture& f) { f.storedPages = 5; }, nullptr},
        {"a negative page count", [](Fixture& f) { f.storedPages = -3; }, nullptr},
        {"a tag list of 2^30 items", nullptr,
         [](Built& b) { std::memcpy(b.contents.data() + b.tagListAt - 8, "\x00\x00\x00\x40", 4); }},
        {"tag 3 not where tag 2 ended", nullptr,
         [](Built& b) { b.contents[b.tagListAt + 2 * 12 + 4] += 4; }},
        {"tag 7 longer than the stream", nullptr,
         [](Built& b) { std::memcpy(b.contents.data() + b.tagListAt + 6 * 12 + 8, "\x00\x00\x00\x10", 4); }},
        {"a font block not a multiple of one entry", nullptr,
         [](Built& b) {
             // The font block's size field: 12 bytes into its header, which opens tag 7.
             b.contents[b.tags[6].first + 12] = 66;
         }},
        {"the Windows sheet's name longer than the part", nullptr,
         [](Built& b) {
             // The lead value, then the name's length byte.
             const size_t at = b.sheetsAt + 160 + 4 + 4;
             ASSERT_EQ(b.contents[at], 7);
             b.contents[at] = 0xFF;
             b.contents[at + 1] = 0xF0;
             b.contents[at + 2] = 0xFF;
         }},
        {"a chart list whose item runs past its list", nullptr,
         [](Built& b) {
             const size_t list = b.tags[3].first + 16;
             b.contents[list + 16 + 4] = 40;   // the entry's offset
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        if (c.fixture)
            c.fixture(f);
        Built b = BuildDocument(f);
        if (c.bytes)
            c.bytes(b);
        Handle book;
        MFileHeaderStruct summary{};
        summary.creator = 7;
        EXPECT_NE(Read(b.contents, book, summary), 0);
        EXPECT_EQ(summary.creator, 7u) << "a failed read sets nothing";
        EXPECT_EQ(QVIOMemManager::Instance().RecordedHandleCount(), 0u);
    }
}

// The stream cut short anywhere: every read ends with a code and leaves nothing behind.
TEST_F(Windows5Document, TruncatedStreamsFailCleanly)
{
    const Bytes whole = BuildDocument(Fixture{}).contents;
    for (size_t keep = 0; keep < whole.size(); keep += keep < 2200 ? 37 : 97) {
        SCOPED_TRACE(keep);
        Handle book;
        MFileHeaderStruct summary{};
        EXPECT_NE(Read(Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(keep)), book, summary), 0);
        EXPECT_EQ(QVIOMemManager::Instance().RecordedHandleCount(), 0u);
    }
}

}  // namespace
