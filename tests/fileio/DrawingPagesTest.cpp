// DrawingPagesTest.cpp - drawing pages, window blocks and the windows-and-drawings sequencer between memory
// and stored documents.
#include "FileioTestSupport.h"

#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"
#include "fileio/drawingrecords/DrawingLists.h"
#include "fileio/sheetrecords/WinBlockDrawSequencer.h"
#include "fileio/sheetrecords/WindowRecords.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/StreamEnvelope.h"
#include "fileio/text/TextConverter.h"
#include "framework/WindowState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace QVIO;
using namespace fileio_test;

namespace {

TranslationParams MemIn() { return TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput); }
TranslationParams Reading(TranslationParams p) { return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput); }

const VPRInfo kCommon7(kVersion7, kPlatformMac, kRepresentationFile);
const VPRInfo kWin5(kVersion5, kPlatformWin, kRepresentationFile);
const VPRInfo kWin6(kVersion6, kPlatformWin, kRepresentationFile);
const VPRInfo kOldMac(kVersion5, kPlatformMac, kRepresentationFile);

using Translator = std::function<void(QVStream&, QVStream&, TranslationData&)>;

std::vector<uint8_t> ToFile(Handle memory, const std::string& path, const TranslationParams& params,
                            const VPRInfo& vpr, const Translator& translate)
{
    WriteFileBytes(path, {});
    QVHandleStream in(memory, MemIn(), MemVPR());
    QVMTypeFileStream out(FileRef{path}, params, vpr);
    out.OpenDataFork(2);
    TranslationData td;
    translate(in, out, td);
    out.CloseDataFork();
    in.DetachDataHandle();
    return ReadFileBytes(path);
}

Handle FromFile(const std::string& path, const TranslationParams& params, const VPRInfo& vpr,
                const Translator& translate)
{
    QVMTypeFileStream in(FileRef{path}, Reading(params), vpr);
    in.OpenDataFork(1);
    QVHandleStream out(MemParams(), MemVPR());
    TranslationData td;
    translate(in, out, td);
    EXPECT_EQ(in.GetMarker(), in.GetLength()) << "the reader consumed what the writer wrote";
    in.CloseDataFork();
    return out.DetachDataHandle();
}

Handle Zeroed(Size size)
{
    Handle h = NewHandle(size);
    std::memset(*h, 0, static_cast<size_t>(size));
    return h;
}

// A window state (the first 398 bytes of the record) with a scale and the signature's two flag bytes.
Handle WindowState(uint32_t scale, uint8_t flagA, uint8_t flagB)
{
    Handle h = Zeroed(398);
    std::memcpy(*h + 64, &scale, 4);
    (*h)[294 + 44] = static_cast<char>(flagA);
    (*h)[294 + 45] = static_cast<char>(flagB);
    return h;
}

Handle OneRectTable()
{
    std::vector<uint8_t> bytes(kElementTableHeaderSize + kElementSlotSize, 0);
    ElementTableRec& header = *reinterpret_cast<ElementTableRec*>(bytes.data());
    header.first = header.last = 0;
    header.freeHead = -1;
    header.capacity = header.count = 1;
    header.platform = 1;
    ElementRec& e = *reinterpret_cast<ElementRec*>(bytes.data() + kElementTableHeaderSize);
    e.type = kDrawingTypeRect;
    e.next = e.previous = -1;
    e.bounds = LargeRectRec{1, 2, 3, 4};
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

struct Page {
    Page(const char* n, uint16_t f = 0, Handle state = Handle()) : name(n), flags(f), windowState(state) {}
    const char* name;
    uint16_t flags;
    Handle windowState;
};

// A drawings handle of the given pages, each with an element table and draw data.
Handle Drawings(const std::vector<Page>& pages)
{
    Handle h = Zeroed(static_cast<Size>(sizeof(DrawRec) * pages.size()));
    for (size_t i = 0; i < pages.size(); ++i) {
        DrawRec r;
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        r.flags = pages[i].flags;
        r.bounds = Rect{10, 20, static_cast<int16_t>(110 + i), 220};
        r.elements = OneRectTable();
        r.drawInfo = Zeroed(160);
        reinterpret_cast<uint8_t*>(*r.drawInfo)[0] = static_cast<uint8_t>(7 + i);
        r.name[0] = static_cast<uint8_t>(std::strlen(pages[i].name));
        std::memcpy(&r.name[1], pages[i].name, r.name[0]);
        r.id = static_cast<int16_t>(i + 1);
        r.windowState = pages[i].windowState;
        std::memcpy(*h + sizeof(DrawRec) * i, &r, sizeof r);
    }
    return h;
}

// The notebook's two handle fields, as the notebook record's writer leaves them for the sequencer.
struct NotebookFields {
    QVHandleStream stream{MemParams(), MemVPR()};
    LinkValue<Handle> windowBlocks;
    LinkValue<Handle> drawings;
    explicit NotebookFields(Handle drawingsHandle = Handle())
    {
        stream.SetLength(0);
        drawings.SetValue(drawingsHandle);
        stream << windowBlocks << drawings;
    }
    Handle Get(int k)
    {
        uint32_t id = 0;
        std::memcpy(&id, *stream.GetDataHandle() + 4 * k, 4);
        return Handle::FromId(id);
    }
};

struct Stored {
    std::vector<uint8_t> file;
    Handle windowBlocks;
    Handle drawings;
};

// Saves the pages through the sequencer into a file of vpr, then reads the file back into memory.
Stored SaveAndReopen(Handle drawings, int16_t pages, const TranslationParams& params, const VPRInfo& vpr,
                     int16_t storedPages = -1)
{
    if (vpr.IsCommonFile())
        InstallTextConversionForCommonFiles();
    else
        InstallTextConversionForOldFiles();
    test_support::ScratchFile scratch("fileio-pages");
    Stored s;
    NotebookFields saved(drawings);
    s.file = ToFile(Handle(), scratch.Path(), params, vpr, [&](QVStream& in, QVStream& out, TranslationData& td) {
        WinBlockDrawSequencer().Translate(saved.windowBlocks, saved.drawings, pages, in, out, td);
    });
    NotebookFields read;
    FromFile(scratch.Path(), params, vpr, [&](QVStream& in, QVStream& out, TranslationData& td) {
        WinBlockDrawSequencer().Translate(read.windowBlocks, read.drawings, storedPages < 0 ? pages : storedPages,
                                          in, out, td);
    });
    s.windowBlocks = read.Get(0);
    s.drawings = read.Get(1);
    return s;
}

std::vector<int16_t> BlockTypes(const std::vector<uint8_t>& file, bool bigEndian = false)
{
    std::vector<int16_t> types;
    for (size_t at = 0; at + 16 <= file.size(); ++at) {
        const uint8_t tcht[4] = {'T', 'C', 'H', 'T'};
        const uint8_t thct[4] = {'T', 'H', 'C', 'T'};
        if (std::memcmp(&file[at], bigEndian ? tcht : thct, 4) != 0)
            continue;
        types.push_back(static_cast<int16_t>(bigEndian ? (file[at + 4] << 8 | file[at + 5])
                                                       : (file[at + 5] << 8 | file[at + 4])));
    }
    return types;
}

std::vector<Handle> WindowBlockHandles(Handle blocks)
{
    std::vector<Handle> out;
    for (Size at = 0; at + 4 <= GetHandleSize(blocks); at += 4) {
        uint32_t id = 0;
        std::memcpy(&id, *blocks + at, 4);
        out.push_back(Handle::FromId(id));
    }
    return out;
}

int32_t CodeOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

}  // namespace

// Two pages saved to a common file and read back: the blocks lie in the stored order, every page keeps its
// record, element table and draw data, and each window block its window's scale and signature flags.
TEST(DrawingPages, CommonFileRoundTrip)
{
    Handle drawings = Drawings({{"Page 1", 0, WindowState(0x00020001, 0x11, 0x22)}, {"Background", kDrawRecBackground, Handle()}});
    Stored s = SaveAndReopen(drawings, 2, CommonParams(kStreamUsageOutput), kCommon7);
    EXPECT_EQ(BlockTypes(s.file), (std::vector<int16_t>{18, 22, 9, 10, 18, 11, 9, 10, 18, 11}))
        << "document window, records, then per page draw data, table, window, placeholder";

    ASSERT_EQ(GetHandleSize(s.drawings), 2 * 108);
    for (int i = 0; i < 2; ++i) {
        const DrawRec& before = reinterpret_cast<const DrawRec*>(*drawings)[i];
        const DrawRec& after = reinterpret_cast<const DrawRec*>(*s.drawings)[i];
        EXPECT_EQ(after.flags, before.flags);
        EXPECT_EQ(std::memcmp(&after.bounds, &before.bounds, sizeof before.bounds), 0);
        EXPECT_EQ(std::memcmp(after.name, before.name, 64), 0);
        EXPECT_EQ(after.id, before.id);
        EXPECT_EQ(after.windowState.Id(), kNoWindowMarker) << "no window state until the page is linked";
        // Graphic attributes carry a 0xCCCC shadow filler: at 78 of an element, 36 and 96 of the draw data.
        std::vector<uint8_t> table = fileio_test::HandleBytes(after.elements);
        ASSERT_EQ(table.size(), 20u + 128u);
        table[20 + 78] = table[20 + 79] = 0;
        EXPECT_EQ(table, fileio_test::HandleBytes(before.elements));
        std::vector<uint8_t> info = fileio_test::HandleBytes(after.drawInfo);
        ASSERT_EQ(info.size(), 160u);
        info[36] = info[37] = info[96] = info[97] = 0;
        EXPECT_EQ(info, fileio_test::HandleBytes(before.drawInfo));
    }
    const std::vector<Handle> windows = WindowBlockHandles(s.windowBlocks);
    ASSERT_EQ(windows.size(), 3u);
    auto scale = [](Handle block) { uint32_t v = 0; std::memcpy(&v, *block + 76, 4); return v; };
    EXPECT_EQ(scale(windows[0]), 0x00010001u) << "the document window records 1:1";
    EXPECT_EQ(scale(windows[1]), 0x00020001u);
    EXPECT_EQ(scale(windows[2]), 0x00010001u) << "a page without a window state";
    EXPECT_EQ(static_cast<uint8_t>((*windows[1])[80 + 44]), 0x11) << "flag A stays A";
    EXPECT_EQ(static_cast<uint8_t>((*windows[1])[80 + 45]), 0x22);
    Rect bounds;
    std::memcpy(&bounds, *windows[2] + 68, sizeof bounds);
    EXPECT_EQ(bounds.bottom, 111) << "a page without a window keeps its record's rectangle";
}

// A document with no pages: the document window's block, an empty record block, one window block.
TEST(DrawingPages, NoPages)
{
    Stored s = SaveAndReopen(Handle(), 0, CommonParams(kStreamUsageOutput), kCommon7);
    EXPECT_EQ(BlockTypes(s.file), (std::vector<int16_t>{18, 22}));
    EXPECT_EQ(GetHandleSize(s.drawings), 0);
    EXPECT_EQ(WindowBlockHandles(s.windowBlocks).size(), 1u);
}

// Reading a Windows file into memory drops its default pages, walking the stored count and skipping each dropped
// page's four blocks; other files keep them.
TEST(DrawingPages, WindowsDefaultPagesDropped)
{
    struct Case {
        const char* why;
        VPRInfo vpr;
        std::vector<Page> pages;
        std::vector<int16_t> kept;   // ids of the pages read back
    };
    const std::vector<Page> named = {{"Blank Background"}, {"Page"}, {"Blank Layout 2"}, {"Blank"}, {"Other"}};
    const std::vector<Page> flagged = {{"A", 0x800}, {"B"}, {"C", 0x400}};
    const Case cases[] = {
        {"Windows version 5: pages named as default pages go", kWin5, named, {2, 4, 5}},
        {"Windows version 5: the flags do not drop a page", kWin5, flagged, {1, 2, 3}},
        {"Windows version 6: flagged pages go, their blocks skipped", kWin6, flagged, {2}},
        {"a Macintosh common file keeps every page", kCommon7, named, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        Handle drawings = Drawings(c.pages);
        Stored s = SaveAndReopen(drawings, static_cast<int16_t>(c.pages.size()), CommonParams(kStreamUsageOutput), c.vpr);
        std::vector<int16_t> ids;
        for (Size at = 0; at + 108 <= GetHandleSize(s.drawings); at += 108)
            ids.push_back(reinterpret_cast<const DrawRec*>(*s.drawings + at)->id);
        EXPECT_EQ(ids, c.kept) << c.why;
        EXPECT_EQ(WindowBlockHandles(s.windowBlocks).size(), c.kept.size() + 1) << c.why;
    }
}

// Damaged sequences: a stored count larger than the records block holds.
TEST(DrawingPages, StoredCountBeyondTheRecords)
{
    Handle drawings = Drawings({{"One"}});
    EXPECT_EQ(CodeOf([&] { SaveAndReopen(drawings, 1, CommonParams(kStreamUsageOutput), kCommon7, 40); }),
              kQVErrReadingFile);
}

// Window blocks: the scale's halves are exchanged in Windows version-5 files; the signature's flag bytes lie
// B, A in an inner structure of common files and A, B in memory and old Macintosh files.
TEST(DrawingPages, WindowBlockLayouts)
{
    WindowBlockClass::data block;
    block.wbScale = 0x00020001;
    block.wbSignature.flagA = 0xA1;
    block.wbSignature.flagB = 0x0B;
    QVHandleStream memory(MemParams(), MemVPR());
    memory << block;
    Handle h = memory.DetachDataHandle();
    ASSERT_EQ(GetHandleSize(h), 126);
    EXPECT_EQ(static_cast<uint8_t>((*h)[124]), 0xA1);
    EXPECT_EQ(static_cast<uint8_t>((*h)[125]), 0x0B);

    auto write = [](QVStream& in, QVStream& out, TranslationData& td) { WindowBlockClass().Translate(in, out, td); };
    test_support::ScratchFile scratch("fileio-window");
    std::vector<uint8_t> common = ToFile(h, scratch.Path(), CommonParams(kStreamUsageOutput), kCommon7, write);
    const auto b = std::find(common.begin() + 100, common.end(), uint8_t{0x0B});
    ASSERT_NE(b, common.end());
    EXPECT_EQ(*(b + 1), 0xA1) << "B then A in a common file";
    EXPECT_EQ(fileio_test::HandleBytes(FromFile(scratch.Path(), CommonParams(kStreamUsageInput), kCommon7, write)),
              fileio_test::HandleBytes(h));

    std::vector<uint8_t> win5 = ToFile(h, scratch.Path(), CommonParams(kStreamUsageOutput), kWin5, write);
    uint32_t stored = 0;
    std::memcpy(&stored, &win5[76 + 6], 4);   // wide fields move the scale; find it by value instead
    const uint8_t exchanged[4] = {0x02, 0x00, 0x01, 0x00};
    EXPECT_NE(std::search(win5.begin(), win5.end(), exchanged, exchanged + 4), win5.end())
        << "denominator high in a Windows version-5 file";
    EXPECT_EQ(fileio_test::HandleBytes(FromFile(scratch.Path(), CommonParams(kStreamUsageInput), kWin5, write)),
              fileio_test::HandleBytes(h));
}

// A Windows version-5 name whose length byte says 63 but whose text ends at a zero byte keeps only that text.
TEST(DrawingPages, WindowsVersion5ShortName)
{
    Handle drawings = Drawings({{"Sheet1"}});
    DrawRec* r = reinterpret_cast<DrawRec*>(*drawings);
    r->name[0] = 63;   // "Sheet1", a zero, then 56 further bytes claimed by the length
    Stored s = SaveAndReopen(drawings, 1, CommonParams(kStreamUsageOutput), kWin5);
    const DrawRec* back = reinterpret_cast<const DrawRec*>(*s.drawings);
    EXPECT_EQ(back->name[0], 6);
    EXPECT_EQ(std::memcmp(&back->name[1], "Sheet1", 6), 0);
}
