// ChartListsTest.cpp - the document's chart list (records, and their format and data-type lists as linked
// blocks after the list), the gather list's ranges and adapter, and the check a read runs on both lists;
// a chart of each special-type record family, built directly as a format list, through a common file.
#include "ChartRecordsSupport.h"
#include "SpecialFormatLists.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "fileio/chartrecords/Chart3dRecords.h"
#include "fileio/chartrecords/ChartListRecords.h"
#include "fileio/chartrecords/ChartDataRecords.h"
#include "fileio/chartrecords/ChartLevelRecords.h"
#include "fileio/chartrecords/GatherRecords.h"
#include "fileio/chartrecords/OrgChartRecords.h"
#include "fileio/chartrecords/TableContourRecords.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/StreamUtils.h"
#include "fileio/text/TextConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace QVIO;
using namespace chart_records_test;
using special_lists::FormatList;
using special_lists::GeneralOfType;
using special_lists::Settled;

namespace {

Bytes SeededBytes(size_t n, uint8_t seed = 1)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(seed + 3 * i);
    return b;
}

Bytes Contents(Handle h)
{
    return fileio_test::HandleBytes(h);
}

Handle FromBytes(const Bytes& b)
{
    Handle h = NewHandle(static_cast<Size>(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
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

// ---- Gather items -------------------------------------------------------------------------------------------

Result GatherItem(const Bytes& item, int16_t id, const Kind& from, const Kind& to)
{
    return RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) {
        GatherAdapter().Translate(in, out, static_cast<int32_t>(item.size()), id, -3, 1, td);
    }, item, from, to);
}

// A memory range list of one range: count, sheet id, flags, top, left, bottom, right.
Bytes OneRange(int16_t sheet, uint16_t flags, int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    Bytes b;
    Put<int16_t>(b, 0, 1);
    Put<int16_t>(b, 2, sheet);
    Put<uint16_t>(b, 4, flags);
    Put<int16_t>(b, 6, top);
    Put<int16_t>(b, 8, left);
    Put<int16_t>(b, 10, bottom);
    Put<int16_t>(b, 12, right);
    return b;
}

// ---- Chart lists through a file -----------------------------------------------------------------------------

// The notebook's chart-list field: the list as a linked block of type 4, as the document's writer and
// reader place it.
struct Stored {
    Bytes file;
    Handle chartList;
};

Stored SaveAndRead(Handle chartList)
{
    InstallTextConversionForCommonFiles();
    test_support::ScratchFile scratch("fileio-chartlist");
    Stored s;
    {
        fileio_test::WriteFileBytes(scratch.Path(), {});
        Handle field = NewHandle(4);
        const uint32_t id = chartList.Id();
        std::memcpy(*field, &id, 4);
        QVHandleStream in(field, WithUsage(fileio_test::MemParams(), kStreamUsageInput), fileio_test::MemVPR());
        QVMTypeFileStream out(FileRef{scratch.Path()}, fileio_test::CommonParams(kStreamUsageOutput), fileio_test::CommonVPR());
        out.OpenDataFork(2);
        TranslationData td;
        ChartListHandle list;
        in >> list;
        out << list;
        list.TranslateHandle(in, out, td, kBlockChartList);
        out.CloseDataFork();
        DisposeHandle(in.DetachDataHandle());
        s.file = fileio_test::ReadFileBytes(scratch.Path());
    }
    QVMTypeFileStream in(FileRef{scratch.Path()}, fileio_test::CommonParams(kStreamUsageInput), fileio_test::CommonVPR());
    in.OpenDataFork(1);
    QVHandleStream out(fileio_test::MemParams(), fileio_test::MemVPR());
    out.SetLength(0);
    TranslationData td;
    ChartListHandle list;
    in >> list;
    out << list;
    list.TranslateHandle(in, out, td, kBlockChartList);
    EXPECT_EQ(in.GetMarker(), in.GetLength()) << "the reader consumed what the writer wrote";
    in.CloseDataFork();
    Handle field = out.DetachDataHandle();
    uint32_t id = 0;
    std::memcpy(&id, *field, 4);
    DisposeHandle(field);
    s.chartList = Handle::FromId(id);
    return s;
}

std::vector<int16_t> BlockTypes(const Bytes& file)
{
    std::vector<int16_t> types;
    for (size_t at = 0; at + 16 <= file.size(); ++at)
        if (std::memcmp(&file[at], "THCT", 4) == 0)
            types.push_back(static_cast<int16_t>(file[at + 5] << 8 | file[at + 4]));
    return types;
}

// A data-type list of n part 156 records.
Handle DataTypeList(int n)
{
    Handle list = NewListHandle(kListKindBS);
    for (int16_t i = 1; i <= n; ++i) {
        const Bytes record = Settled<DataClass>(SeededBytes(60, static_cast<uint8_t>(i)));
        EXPECT_EQ(SetListItem(list, 0, i, record.data(), 60), noErr);
    }
    return list;
}

Handle ChartList(const std::vector<ChartListRec>& charts)
{
    Handle list = NewListHandle(kListKindBS);
    int16_t id = 1;
    for (const ChartListRec& c : charts)
        EXPECT_EQ(SetListItem(list, 0, id++, &c, sizeof c), noErr);
    return list;
}

ChartListRec ChartAt(Handle chartList, int16_t id)
{
    ChartListRec c{};
    EXPECT_EQ(GetListItem(chartList, 0, id, &c, sizeof c), noErr);
    return c;
}

Bytes Item(Handle list, int32_t position, int16_t id)
{
    Bytes b(static_cast<size_t>(std::max(0, GetItemSize(list, position, id))));
    if (!b.empty()) {
        EXPECT_EQ(GetListItem(list, position, id, b.data(), static_cast<int32_t>(b.size())), noErr);
    }
    return b;
}

}  // namespace

// ---- Ranges -------------------------------------------------------------------------------------------------

TEST(GatherRanges, WindowsFormsWidenTheRectanglesAndKeepTheirLowHalves)
{
    const Bytes range = OneRange(5, 0x8000, 3, 1, 12, 4);
    Result r = GatherItem(range, 0x1001, Memory(), Common());
    ASSERT_EQ(r.written.size(), 32u) << "8 bytes of base data, 24 for the range";
    EXPECT_EQ(Get<int16_t>(r.written, 0), 1);
    EXPECT_EQ(Get<uint16_t>(r.written, 2), 0u);
    EXPECT_EQ(Get<uint32_t>(r.written, 4), 0u);
    EXPECT_EQ(Get<int16_t>(r.written, 8), 5);
    EXPECT_EQ(Get<uint16_t>(r.written, 10), 0x8000u);
    EXPECT_EQ(Get<uint32_t>(r.written, 12), 0u);
    EXPECT_EQ(Get<int32_t>(r.written, 16), 3);
    EXPECT_EQ(Get<int32_t>(r.written, 20), 1);
    EXPECT_EQ(Get<int32_t>(r.written, 24), 12);
    EXPECT_EQ(Get<int32_t>(r.written, 28), 4);
    EXPECT_EQ(GatherItem(r.written, 0x1001, Common(), Memory()).written, range);
    // A 32-bit row of 70,000 keeps its low 16 bits (4,464) in memory; the Windows-only values are carried
    // between Windows forms.
    Bytes wide = r.written;
    Put<int32_t>(wide, 24, 70000);
    Put<uint32_t>(wide, 4, 0xABCD);
    EXPECT_EQ(Get<int16_t>(GatherItem(wide, 0x1001, Common(), Memory()).written, 10), 4464);
    EXPECT_EQ(Get<uint32_t>(GatherItem(wide, 0x1001, Common(), Win5File()).written, 4), 0xABCDu);
    // The plain head and the dialogs' range record: 4 and 16 bytes in the Macintosh forms, 8 and 32 in the
    // Windows forms.
    auto size = [](auto data, const Kind& k) { return StreamUtils::GetSizeForAlignment(data, k.params, k.vpr); };
    EXPECT_EQ(size(RangeHeadClass::data{}, Memory()), 4);
    EXPECT_EQ(size(RangeHeadClass::data{}, Common()), 8);
    EXPECT_EQ(size(DlgRangeListClass::data{}, OldMac()), 16);
    EXPECT_EQ(size(DlgRangeListClass::data{}, Win5File()), 32);
    // Old Macintosh files keep the memory form, big-endian.
    EXPECT_EQ(GatherItem(range, 0x1001, Memory(), OldMac()).written,
              (Bytes{0, 1, 0, 5, 0x80, 0, 0, 3, 0, 1, 0, 12, 0, 4}));
}

TEST(GatherRanges, HeadsByTheirSize)
{
    // Exactly the plain head: no ranges (4 bytes in memory, 8 in a file).
    Result r = GatherItem(Bytes{2, 0, 1, 0}, 1, Memory(), Common());
    EXPECT_EQ(r.written, (Bytes{2, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GatherItem(r.written, 1, Common(), Memory()).written, (Bytes{2, 0, 1, 0}));
    // Larger: the extended head and its rectangles (the chart's selection, 18 bytes in memory).
    Bytes head;
    Put<int16_t>(head, 0, 3);       // series
    Put<uint16_t>(head, 2, 1);      // state
    Put<uint16_t>(head, 4, 0x3);    // flags
    Put<int16_t>(head, 6, 2);       // sheet
    Put<int16_t>(head, 8, 1);       // one rectangle
    Put<int16_t>(head, 10, 0);
    Put<int16_t>(head, 12, 0);
    Put<int16_t>(head, 14, 9);
    Put<int16_t>(head, 16, -1);
    r = GatherItem(head, 1, Memory(), Common());
    ASSERT_EQ(r.written.size(), 32u) << "16 bytes of base data, one 16-byte rectangle";
    EXPECT_EQ(Get<int16_t>(r.written, 12), 1);
    EXPECT_EQ(Get<int32_t>(r.written, 24), 9);
    EXPECT_EQ(Get<int32_t>(r.written, 28), -1) << "sign-extended";
    EXPECT_EQ(GatherItem(r.written, 1, Common(), Memory()).written, head);
    Bytes none(head.begin(), head.begin() + 10);
    Put<int16_t>(none, 8, 0);
    EXPECT_EQ(GatherItem(none, 1, Memory(), Common()).written.size(), 16u) << "no rectangles";
    // Smaller than the plain head: the item matches no record.
    EXPECT_EQ(CodeOf([] { GatherItem(Bytes{1, 0, 0}, 1, Memory(), Common()); }), kQVErrItemMismatch);
}

TEST(GatherRanges, ItemsEndAtTheirOwnEnd)
{
    // 92 bytes are copied unchanged, even as item 1 and across byte orders.
    const Bytes block = SeededBytes(92);
    Result r = GatherItem(block, 1, Memory(), OldMac());
    EXPECT_EQ(r.written, block);
    EXPECT_EQ(r.consumed, 92);
    // A range list that leaves 6 bytes unread ends at its item's end.
    Bytes padded = OneRange(1, 0, 1, 1, 5, 1);
    padded.resize(20, 0x77);
    r = GatherItem(padded, 0x1300, Memory(), Common());
    EXPECT_EQ(r.consumed, 20);
    EXPECT_EQ(r.written.size(), 32u);
    // A count whose ranges the item cannot hold is damaged: no range is read from the next item.
    Bytes overrun = OneRange(1, 0, 1, 1, 5, 1);
    Put<int16_t>(overrun, 0, 2);
    EXPECT_EQ(CodeOf([&] { GatherItem(overrun, 0x1001, Memory(), Common()); }), kQVErrReadingFile);
    Put<int16_t>(overrun, 0, -1);
    EXPECT_EQ(CodeOf([&] { GatherItem(overrun, 0x1001, Memory(), Common()); }), kQVErrReadingFile);
    Bytes shortHead = {1, 0, 1, 0, 3, 0};   // larger than the plain head, smaller than the extended one
    EXPECT_EQ(CodeOf([&] { GatherItem(shortHead, 1, Memory(), Common()); }), kQVErrReadingFile);
}

// A title link begins with a 0, which as a range list is an empty one: taken for one, the linked cell and
// the title's own text were lost on every save.
TEST(GatherRanges, TitleLinksKeepTheirCellAndText)
{
    Bytes link(144, 0);
    Put<int16_t>(link, 2, 4);          // sheet
    Put<int16_t>(link, 4, 1);
    Put<int16_t>(link, 6, 5);          // its own text
    Put<int32_t>(link, 8, 12);
    Put<int32_t>(link, 12, 3);
    std::memcpy(&link[16], "Revenue", 7);
    const Result r = GatherItem(link, 0x6002, Memory(), Common());
    ASSERT_EQ(r.written.size(), 144u);
    EXPECT_EQ(GatherItem(r.written, 0x6002, Common(), Memory()).written, link);
    EXPECT_EQ(Get<int16_t>(GatherItem(link, 0x6002, Memory(), OldMac()).written, 2), 0x0400);
}

// An organisation chart's link to the outline begins with a 0 too: it keeps its page and group in every
// form, 14 bytes of its fields; the older one-range form (a count of 1 first) stays a range list.
TEST(GatherRanges, OrganisationLinksKeepTheirPageAndGroup)
{
    Bytes link(14, 0);
    Put<int16_t>(link, 2, 5);          // page
    Put<uint16_t>(link, 4, 0x8000);    // from the outline
    Put<int16_t>(link, 6, 2);          // second group
    const Result common = GatherItem(link, 0x1000, Memory(), Common());
    EXPECT_EQ(common.written, (Bytes{0, 0, 5, 0, 0, 0x80, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GatherItem(common.written, 0x1000, Common(), Memory()).written, link);
    EXPECT_EQ(GatherItem(link, 0x1000, Memory(), OldMac()).written, (Bytes{0, 0, 0, 5, 0x80, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
    Bytes older = link;
    Put<int16_t>(older, 0, 1);
    const Result range = GatherItem(older, 0x1000, Memory(), Common());
    EXPECT_EQ(range.written.size(), 32u) << "a range list of one range";
    EXPECT_EQ(GatherItem(range.written, 0x1000, Common(), Memory()).written, older);
}

// A whole gather list: one chart's entry (head, series values, category labels, a title link).
TEST(GatherRanges, AGatherListThroughACommonFile)
{
    Handle gather = NewListHandle(kListKindBS);
    ASSERT_NE(NewListItem(gather, 0, kListKindBS, -1), 0);
    const int32_t entry = GetItemOffset(gather, 0, -1);
    Bytes head(18, 0);
    Put<int16_t>(head, 0, 2);
    Put<uint16_t>(head, 4, 0x3);
    Put<int16_t>(head, 8, 1);
    Put<int16_t>(head, 14, 4);
    Put<int16_t>(head, 16, 2);
    ASSERT_EQ(SetListItem(gather, entry, 1, head.data(), 18), noErr);
    const Bytes values = OneRange(1, 0, 1, 1, 4, 1);
    ASSERT_EQ(SetListItem(gather, entry, 0x1001, values.data(), 14), noErr);
    ASSERT_EQ(SetListItem(gather, entry, 0x2000, values.data(), 14), noErr);
    Bytes link(144, 0);
    link[6] = 5;
    std::memcpy(&link[16], "Title", 5);
    ASSERT_EQ(SetListItem(gather, entry, 0x6001, link.data(), 144), noErr);
    auto translate = [](const Bytes& list, const Kind& from, const Kind& to) {
        const Result r = RunThrough([](QVStream& in, QVStream& out, TranslationData& td) {
            ListClass<GatherAdapter>().Translate(in, out, td);
        }, list, from, to);
        EXPECT_EQ(r.consumed, static_cast<int32_t>(list.size()));
        return r.written;
    };
    const Bytes memory = Contents(gather);
    const Bytes settled = translate(memory, Memory(), Memory());
    const Bytes back = translate(translate(memory, Memory(), Common()), Common(), Memory());
    EXPECT_EQ(back, settled);
    Handle read = FromBytes(back);
    EXPECT_EQ(CheckChartListsAfterRead(Handle(), read), noErr);
    const int32_t readEntry = GetItemOffset(read, 0, -1);
    EXPECT_EQ(Item(read, readEntry, 1), head);
    EXPECT_EQ(Item(read, readEntry, 0x6001), link);
    DisposeHandle(read);
    DisposeHandle(gather);
}

// ---- Chart lists --------------------------------------------------------------------------------------------

// Three charts with both lists: the list, then six blocks of type 5 in chart order (format list, data-type
// list); each record reads back with its plot frame and new handles holding the lists.
TEST(ChartLists, HandleBlocksFollowTheWholeList)
{
    std::vector<ChartListRec> charts;
    for (int16_t i = 0; i < 3; ++i) {
        ChartListRec c{};
        c.formatList = FormatList({{kPartGeneral, GeneralOfType(static_cast<int16_t>(kChartTypeColumn + i))}});
        c.plotFrame = LargeRectRec{100 * i, -5, 70000, 2 * i};
        c.dataTypeList = DataTypeList(i + 1);
        charts.push_back(c);
    }
    Handle list = ChartList(charts);
    const Stored s = SaveAndRead(list);
    EXPECT_EQ(BlockTypes(s.file), (std::vector<int16_t>{4, 5, 5, 5, 5, 5, 5}));
    ASSERT_TRUE(s.chartList);
    EXPECT_EQ(CheckChartListsAfterRead(s.chartList, Handle()), noErr);
    EXPECT_EQ(GetListCount(s.chartList, 0), 3);
    for (int16_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ChartListRec back = ChartAt(s.chartList, static_cast<int16_t>(i + 1));
        EXPECT_EQ(std::memcmp(&back.plotFrame, &charts[i].plotFrame, sizeof back.plotFrame), 0);
        ASSERT_TRUE(back.formatList);
        ASSERT_TRUE(back.dataTypeList);
        EXPECT_NE(back.formatList, charts[i].formatList);
        EXPECT_EQ(Contents(back.formatList), Contents(charts[i].formatList));
        EXPECT_EQ(Contents(back.dataTypeList), Contents(charts[i].dataTypeList));
        DisposeHandle(back.formatList);
        DisposeHandle(back.dataTypeList);
        DisposeHandle(charts[i].formatList);
        DisposeHandle(charts[i].dataTypeList);
    }
    DisposeHandle(s.chartList);
    DisposeHandle(list);
}

// A chart without a data-type list: flag 0 in its record, no block, a null handle after the read.
TEST(ChartLists, AChartWithoutItsDataTypeList)
{
    ChartListRec c{};
    c.formatList = FormatList({{kPartGeneral, GeneralOfType(kChartTypeLine)}});
    c.plotFrame = LargeRectRec{1, 2, 3, 4};
    Handle list = ChartList({c});
    const Stored s = SaveAndRead(list);
    EXPECT_EQ(BlockTypes(s.file), (std::vector<int16_t>{4, 5}));
    // The record after the block header, the list head and its one entry: flags 1 and 0.
    constexpr std::string_view kTag = "THCT";
    const size_t block = static_cast<size_t>(std::search(s.file.begin(), s.file.end(), kTag.begin(), kTag.end()) - s.file.begin());
    ASSERT_LE(block + 64, s.file.size());
    EXPECT_EQ(Get<uint32_t>(s.file, block + 40), 1u);
    EXPECT_EQ(Get<int32_t>(s.file, block + 44 + 8), 3) << "the plot frame's bottom";
    EXPECT_EQ(Get<uint32_t>(s.file, block + 60), 0u);
    const ChartListRec back = ChartAt(s.chartList, 1);
    EXPECT_TRUE(back.formatList);
    EXPECT_FALSE(back.dataTypeList);
    DisposeHandle(back.formatList);
    DisposeHandle(s.chartList);
    DisposeHandle(c.formatList);
    DisposeHandle(list);
}

// A chart-list item of 30 bytes is no record: refused, not read as one record and 6 bytes of the next.
TEST(ChartLists, AnItemOfAnotherSizeIsDamaged)
{
    Bytes item(30, 0);
    Handle list = NewListHandle(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 1, item.data(), 30), noErr);
    const Bytes bytes = Contents(list);
    EXPECT_EQ(CodeOf([&] {
        RunThrough([](QVStream& in, QVStream& out, TranslationData& td) {
            ListClass<ChartClassAdapter>().Translate(in, out, td);
        }, bytes, Memory(), Common());
    }), kQVErrReadingFile);
    EXPECT_EQ(CodeOf([] {
        TranslationData td;
        QVHandleStream in(fileio_test::MemParams(), fileio_test::MemVPR());
        QVHandleStream out(fileio_test::MemParams(), fileio_test::MemVPR());
        ChartClass().Translate(in, out, td);
    }), kQVErrHandleStreamed);
    // An empty chart list: a head and nothing else.
    Handle empty = NewListHandle(kListKindBS);
    EXPECT_EQ(Contents(empty).size(), 16u);
    const Stored s = SaveAndRead(empty);
    EXPECT_EQ(BlockTypes(s.file), (std::vector<int16_t>{4}));
    EXPECT_EQ(GetListCount(s.chartList, 0), 0);
    DisposeHandle(s.chartList);
    DisposeHandle(empty);
    DisposeHandle(list);
}

// What a read leaves in a format list is cleaned and checked before a chart is built from it.
TEST(ChartLists, TheCheckAfterARead)
{
    ChartListRec good{};
    good.formatList = FormatList({{kPartGeneral, GeneralOfType(kChartTypePie)}, {400, SeededBytes(12)}});
    good.dataTypeList = DataTypeList(2);
    ASSERT_EQ(SetListItem(good.dataTypeList, 0, 3, SeededBytes(20).data(), 20), noErr);   // too small: skipped
    ChartListRec bad{};
    bad.formatList = FormatList({{kPartGeneral, GeneralOfType(99)}});
    Handle list = ChartList({good});
    Stored s = SaveAndRead(list);
    ChartListRec back = ChartAt(s.chartList, 1);
    EXPECT_NE(ListSanity(back.formatList, 0, 1), noErr) << "part 400 was read and dropped: an empty entry";
    EXPECT_EQ(CheckChartListsAfterRead(s.chartList, Handle()), noErr);
    EXPECT_EQ(ListSanity(back.formatList, 0, 1), noErr);
    EXPECT_EQ(GetItemOffset(back.formatList, 0, 400), 0);
    EXPECT_EQ(GetListCount(back.dataTypeList, 0), 2);
    EXPECT_EQ(ListSanity(back.dataTypeList, 0, 1), noErr);
    DisposeHandle(back.formatList);
    DisposeHandle(back.dataTypeList);
    DisposeHandle(s.chartList);
    DisposeHandle(list);

    list = ChartList({good, bad});
    s = SaveAndRead(list);
    EXPECT_EQ(CheckChartListsAfterRead(s.chartList, Handle()), kQVErrItemMismatch) << "chart type 99";
    for (int16_t id : {1, 2}) {
        DisposeHandle(ChartAt(s.chartList, id).formatList);
        DisposeHandle(ChartAt(s.chartList, id).dataTypeList);
    }
    DisposeHandle(s.chartList);
    DisposeHandle(list);
    DisposeHandle(good.formatList);
    DisposeHandle(good.dataTypeList);
    DisposeHandle(bad.formatList);
    EXPECT_EQ(CheckChartListsAfterRead(Handle(), Handle()), noErr);
}


// A chart of each family, in one chart list, through a common file and back: every item returns as it
// was, and the lists pass the check a read runs.
TEST(ChartLists, EverySpecialRecordFamilyThroughACommonFile)
{
    std::vector<ChartListRec> charts;
    for (Handle format : {special_lists::ThreeDimensionalChart(), special_lists::OrganisationChart(),
                          special_lists::TableChart(), special_lists::ContourChart()}) {
        ASSERT_EQ(ListSanity(format, 0, 1), noErr);
        ChartListRec c{};
        c.formatList = format;
        c.plotFrame = LargeRectRec{0, 0, 4096, 8192};
        charts.push_back(c);
    }
    Handle list = ChartList(charts);
    const Stored s = SaveAndRead(list);
    ASSERT_EQ(CheckChartListsAfterRead(s.chartList, Handle()), noErr);
    const char* names[] = {"3-D", "organisation", "table", "contour"};
    for (int16_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const ChartListRec back = ChartAt(s.chartList, static_cast<int16_t>(i + 1));
        ASSERT_TRUE(back.formatList);
        EXPECT_EQ(Contents(back.formatList), Contents(charts[i].formatList));
        DisposeHandle(back.formatList);
        DisposeHandle(charts[i].formatList);
    }
    DisposeHandle(s.chartList);
    DisposeHandle(list);
}
