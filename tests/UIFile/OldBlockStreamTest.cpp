// OldBlockStreamTest.cpp - the old block stream: blocks written through the 16 KB buffer and read back, the
// older platform's big-endian blocks, element tables, and damaged headers.
#include "UI_Sources/UIFile/OldFormatBlocks.h"

#include "UI_Sources/UIFile/Naturalize.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "chart/objects/ChartObjects.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "fileio/streams/PlatformConversion.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "tests/support/PackedFields.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

class BlockStream : public ::testing::Test {
protected:
    // The block stream keeps its buffer and last header in globals, so each test brackets its work
    // with BeginBlockStream and EndBlockStream. ShowNoWindows is set so that an alert opens no
    // window and its text can be read with LastUnshownAlertText.
    void SetUp() override
    {
        ASSERT_GE(OpenApplicationResFile(), 0);
        ASSERT_TRUE(BeginBlockStream());
        windows_ = ShowNoWindows;
        ShowNoWindows = 1;
        gWriteUnshownAlerts = false;
    }
    void TearDown() override
    {
        // A test that closes the file itself must clear open_, or the file would be closed a
        // second time here.
        if (open_)
            FileClass(kMsgCloseFile, 0, &file_);
        EndBlockStream();
        ShowNoWindows = windows_;
        gWriteUnshownAlerts = true;
    }
    // Replaces the scratch file's whole contents, then opens it; with no argument the file starts
    // empty. It does not close a file that is already open, so a test that calls it again closes
    // the first one and clears open_ beforehand. A failed ASSERT in here leaves only this helper,
    // not the test that called it.
    void Open(const std::vector<uint8_t>& contents = {})
    {
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(contents.data()),
                                                     std::streamsize(contents.size()));
        file_ = FileParamRec{};
        Str255 name;
        // The name goes over as a Pascal string, so the path must fit in 255 bytes.
        name[0] = uint8_t(path_.size());
        std::memcpy(name + 1, path_.data(), path_.size());
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &file_.spec), noErr);
        ASSERT_EQ(FileClass(kMsgOpenFile, 0, &file_), 1);
        open_ = true;
    }
    void Rewind() { ASSERT_EQ(SetFPos(file_.refNum, fsFromStart, 0), noErr); }
    // Reads the file through a separate stream, so it sees only what has left the block buffer.
    // Small blocks need a FlushBuffer call first.
    std::vector<uint8_t> Contents()
    {
        std::ifstream in(path_, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    test_support::ScratchFolder folder_{"blocks"};
    std::string path_ = folder_.Path("old.doc");
    FileParamRec file_{};
    bool open_ = false;
    int16_t windows_ = 0;
};

// Fills a new handle with a pattern that starts at the seed and climbs by 7, wrapping at 256: seed
// 3 gives 3, 10, 17 and so on. Different seeds keep two blocks apart in a comparison. The handle
// is the caller's to dispose of, unless it is given to a table.
Handle Bytes(int32_t n, uint8_t seed)
{
    Handle h = NewHandle(n);
    for (int32_t i = 0; i < n; ++i)
        (*h)[i] = char(uint8_t(seed + i * 7));
    return h;
}

// Copies the 14 header bytes out, as a block can start at any offset and a cast pointer might be
// misaligned. There is no range check: the caller makes sure that at + 14 lies within the bytes.
OldBlockHeader HeaderAt(const std::vector<uint8_t>& bytes, size_t at)
{
    OldBlockHeader head;
    std::memcpy(&head, bytes.data() + at, sizeof head);
    return head;
}

TEST_F(BlockStream, ALargeBlockIsWrittenInBufferSizedPiecesAfterItsHeader)
{
    Open();
    Handle data = Bytes(40000, 3);
    // 40,000 bytes are more than two 16 KB buffers. The test calls no FlushBuffer before reading
    // the file, so WriteHandle itself must have sent out the last, partly filled piece.
    ASSERT_TRUE(WriteHandle(&file_, 10, data));
    EXPECT_EQ(buffIndex, 0) << "the last piece was flushed";
    const std::vector<uint8_t> written = Contents();
    ASSERT_EQ(written.size(), 14u + 40000u);
    const OldBlockHeader head = HeaderAt(written, 0);
    // The unary plus hands EXPECT_EQ a copy of the field. The macro takes references, and in this
    // packed header the number and the size lie at offsets 6 and 10, where a four-byte value is
    // misaligned.
    EXPECT_EQ(+head.signature, 0x54434854u);
    EXPECT_EQ(+head.type, 10);
    EXPECT_EQ(+head.number, 1);
    EXPECT_EQ(+head.size, 40000);
    EXPECT_EQ(std::memcmp(written.data() + 14, *data, 40000), 0);
    DisposeHandle(data);
}

TEST_F(BlockStream, BlocksReadBackInOrderWithTheirTypesAndNumbers)
{
    Open();
    Handle a = Bytes(100, 1), b = Bytes(30, 9);
    ASSERT_TRUE(WriteHandle(&file_, 10, a));
    ASSERT_TRUE(WriteHandle(&file_, 12, nullptr));   // a null handle: a header of size 0 and no data
    ASSERT_TRUE(WriteHandle(&file_, -7, b));         // negative: type 7 in the header, no conversion
    ASSERT_EQ(FlushBuffer(&file_), 1);
    EXPECT_EQ(FlushBuffer(&file_), 1) << "an empty buffer";
    const std::vector<uint8_t> written = Contents();
    ASSERT_EQ(written.size(), 14u * 3 + 130u);
    // The first block takes 14 + 100 bytes, so the second header is at 114. That block has no
    // data, which puts the third header at 128 and the end of the file at 172.
    EXPECT_EQ(+HeaderAt(written, 114).size, 0);
    EXPECT_EQ(+HeaderAt(written, 114).number, 2);
    EXPECT_EQ(+HeaderAt(written, 128).type, 7);
    EXPECT_EQ(+HeaderAt(written, 128).number, 3);

    Rewind();
    Handle got = NewHandle(0);
    // One handle serves for all the reads: ReadHandle sets its size from the block's header, here
    // from 0 to 100, then back to 0, then to 30. The blocks must be asked for in the order they
    // were written.
    ASSERT_EQ(ReadHandle(&file_, 10, got, 0, 0), 1);
    EXPECT_EQ(GetHandleSize(got), 100);
    EXPECT_EQ(std::memcmp(*got, *a, 100), 0);
    ASSERT_EQ(ReadHandle(&file_, 12, got, 0, 0), 1);
    EXPECT_EQ(GetHandleSize(got), 0);
    // The same negative number is passed as when writing, though the header holds 7.
    ASSERT_EQ(ReadHandle(&file_, -7, got, 0, 0), 1);
    EXPECT_EQ(std::memcmp(*got, *b, 30), 0);
    for (Handle h : {a, b, got})
        DisposeHandle(h);
}

TEST_F(BlockStream, AWindowRecordIsStoredWithExtendedRealsAndReadBackAsDoubles)
{
    Open();
    Handle window = NewHandleClear(126);
    // 0.1 has no exact binary form and the other value uses many digits, so a conversion that lost
    // bits would fail the exact comparisons. An 80-bit real holds any double exactly.
    const double scale = 0.1, origin = -1234.5678901234567;
    std::memcpy(*window + 6, &scale, 8);
    std::memcpy(*window + 50, &origin, 8);
    ASSERT_TRUE(WriteHandle(&file_, 18, window));
    ASSERT_EQ(FlushBuffer(&file_), 1);
    // The conversion to extended reals must work on a copy, since the caller goes on using its own
    // record after the write.
    double kept;
    std::memcpy(&kept, *window + 6, 8);
    EXPECT_EQ(kept, scale) << "the caller's handle keeps its memory form";
    const std::vector<uint8_t> written = Contents();
    QVIO::PdFloat stored;
    // The stored real begins at the same offset 6 within the record, after the 14-byte header, and
    // takes bytes 20 to 29 of the file.
    std::memcpy(stored.bytes, written.data() + 14 + 6, 10);
    EXPECT_EQ(QVIO_x80tod(&stored), scale) << "stored as an 80-bit real";

    Rewind();
    Handle got = NewHandle(0);
    ASSERT_EQ(ReadHandle(&file_, 18, got, 0, 0), 1);
    double back;
    std::memcpy(&back, *got + 6, 8);
    EXPECT_EQ(back, scale);
    std::memcpy(&back, *got + 50, 8);
    EXPECT_EQ(back, origin);
    DisposeHandle(window);
    DisposeHandle(got);
}

TEST_F(BlockStream, TheOlderPlatformsBigEndianHeadersAreSwapped)
{
    // 'TCHT', type 10, block 1, 4 bytes of data: every value big-endian.
    Open({'T', 'H', 'C', 'T', 0, 10, 0, 0, 0, 1, 0, 0, 0, 4, 0xDE, 0xAD, 0xBE, 0xEF});
    std::vector<uint8_t> raw = Contents();
    // The mark is stored in the older platform's order too.
    raw[0] = 'T', raw[1] = 'C', raw[2] = 'H', raw[3] = 'T';
    // The patched bytes can only be put in place by opening again, so the file is closed first and
    // open_ cleared for TearDown.
    FileClass(kMsgCloseFile, 0, &file_);
    open_ = false;
    Open(raw);
    Handle got = NewHandle(0);
    // The fourth argument is 1 for this big-endian file and 0 for the blocks the tests write
    // themselves. Read unswapped, the size 0, 0, 0, 4 would be 67,108,864 and not 4.
    ASSERT_EQ(ReadHandle(&file_, 10, got, 1, 0), 1);
    EXPECT_EQ(blockHead.type, 10);
    EXPECT_EQ(+blockHead.number, 1);
    ASSERT_EQ(GetHandleSize(got), 4);
    // Only the header is turned round for this block type: the data still starts with 0xDE, where
    // a swap of four bytes would put 0xEF and a swap of two 0xAD.
    EXPECT_EQ(uint8_t((*got)[0]), 0xDE);
    DisposeHandle(got);
}

TEST_F(BlockStream, DamagedHeadersReadNothing)
{
    // A block of type 5 where type 10 is expected, then one claiming 2,000,000,000 bytes in a short file.
    Open();
    Handle data = Bytes(8, 0);
    ASSERT_TRUE(WriteHandle(&file_, 5, data));
    ASSERT_EQ(FlushBuffer(&file_), 1);
    Rewind();
    // The handle starts with 3 bytes, a size none of the blocks has, so any resizing by a failed
    // read would show.
    Handle got = Bytes(3, 7);
    const std::string before = LastUnshownAlertText();
    EXPECT_EQ(ReadHandle(&file_, 10, got, 0, 0), 0);
    EXPECT_EQ(GetHandleSize(got), 3) << "nothing read into the handle";
    EXPECT_NE(LastUnshownAlertText().find("older format could not be converted"), std::string::npos);

    std::vector<uint8_t> huge = Contents();
    const int32_t claimed = 2000000000;
    // The size field is at offset 10 of the header. Type 5 is asked for this time, so the claimed
    // size is the only thing wrong with the block.
    std::memcpy(huge.data() + 10, &claimed, 4);
    FileClass(kMsgCloseFile, 0, &file_);
    open_ = false;
    Open(huge);
    EXPECT_EQ(ReadHandle(&file_, 5, got, 0, 0), 0);
    EXPECT_EQ(GetHandleSize(got), 3);
    // -39 is the File Manager's end-of-file error, so the alert names the short file as the cause.
    EXPECT_NE(LastUnshownAlertText().find("-39"), std::string::npos) << LastUnshownAlertText();

    // A file that ends inside a header.
    FileClass(kMsgCloseFile, 0, &file_);
    open_ = false;
    Open({'T', 'C', 'H'});
    EXPECT_EQ(ReadHandle(&file_, 5, got, 0, 0), 0);
    DisposeHandle(got);
    DisposeHandle(data);
}

TEST_F(BlockStream, ATableIsWrittenWithItsListsAndEveryElementsData)
{
    ElementTableHandle table = nullptr, members = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    ASSERT_EQ(MakeNewElemTable(&members, 0), 1);
    const int16_t shape = MakeNewElement(0, table, kDrawingTypePoly, 0);
    ElementAt(table, shape)->data = Bytes(24, 5);
    MakeNewElement(0, members, kDrawingTypeOval, 0);
    const int16_t group = MakeNewElement(0, table, kDrawingTypeGroup, 0);
    // The flag marks the group's data as an element table of its own. SaveTable then has to go
    // into it and write the member table as a further block.
    ElementAt(table, group)->flags |= kElemFlagGroupTable;
    ElementAt(table, group)->data = members;
    (*table)->polyList = Bytes(12, 2);
    Open();
    ASSERT_TRUE(SaveTable(table, &file_));
    ASSERT_EQ(FlushBuffer(&file_), 1);

    // The table, its poly list, the polygon's points, the member table.
    Rewind();
    Handle got = NewHandle(0);
    ASSERT_EQ(ReadHandle(&file_, 10, got, 0, 0), 1);
    EXPECT_EQ(GetHandleSize(got), GetHandleSize(table));
    ASSERT_EQ(ReadHandle(&file_, 12, got, 0, 0), 1);
    EXPECT_EQ(GetHandleSize(got), 12);
    ASSERT_EQ(ReadHandle(&file_, 10, got, 0, 0), 1);
    EXPECT_EQ(GetHandleSize(got), 24);
    ASSERT_EQ(ReadHandle(&file_, 10, got, 0, 0), 1);
    EXPECT_EQ(GetHandleSize(got), GetHandleSize(members));
    int32_t mark = 0, end = 0;
    GetFPos(file_.refNum, &mark);
    GetEOF(file_.refNum, &end);
    // The four blocks fill the file exactly. The oval inside the group was given no data and so
    // adds no block.
    EXPECT_EQ(mark, end);
    DisposeHandle(got);
    DeleteATable(0, table, 0);
}

// ---- A chart list with its lists ----------------------------------------------------------------------------

// Two charts, 2 and 5: a column chart with a data-type list of one entry, and a line chart without one.
struct StoredCharts {
    // The list stores copies of the two records, so the data-type list and the plot frame must be
    // set before SetListItem. The records in charts carry the same handles and serve both for
    // comparing and for disposal.
    StoredCharts()
    {
        list = NewListHandle(kListKindBS);
        ChartListRec column{}, line{};
        EXPECT_EQ(InitChFormat(kChartTypeColumn, &column), noErr);
        EXPECT_EQ(InitChFormat(kChartTypeLine, &line), noErr);
        column.dataTypeList = NewListHandle(kListKindBS);
        DataTypeEntryRec entry{{1e300, 0}, {-1e300, 0}, {0.125, 0}, {-2.5, 0}, {1234.5678, 0}, {1e-9, 0}};
        EXPECT_EQ(SetListItem(column.dataTypeList, 0, 0x1000, &entry, sizeof entry), noErr);
        column.plotFrame = LargeRectRec{256, 512, 768, 1024};
        EXPECT_EQ(SetListItem(list, 0, 2, &column, sizeof column), noErr);
        EXPECT_EQ(SetListItem(list, 0, 5, &line, sizeof line), noErr);
        charts = {column, line};
        // Cleared last, after InitChFormat has run, so that a later check for null shows whether
        // loading touched the engine's current chart.
        theFormatList = Handle();
    }
    ~StoredCharts()
    {
        // Disposal goes by the kept records and not by the list, because a test may overwrite an
        // item in the list; a format list dropped there is still reached through charts.
        for (const ChartListRec& c : charts) {
            DeleteHandle(c.formatList);
            DeleteHandle(c.dataTypeList);
        }
        DeleteHandle(list);
    }
    Handle list;
    std::vector<ChartListRec> charts;
};

// Returns a copy of the stored record, but the handles in it are still the list's, so the caller
// must not dispose of them alone. A missing id is reported as a test failure and does not stop the
// test.
ChartListRec ItemOf(Handle list, int16_t id)
{
    ChartListRec item{};
    EXPECT_EQ(GetListItem(list, 0, id, &item, sizeof item), noErr) << "chart " << id;
    return item;
}

// The stream: the chart list, then per chart in ascending id its format list and its data-type list, the
// reals stored as 80-bit extended ones and an empty block for the list a chart has not.
TEST_F(BlockStream, AChartListIsStoredWithEachChartsFormatAndDataTypeLists)
{
    StoredCharts stored;
    Open();
    ASSERT_EQ(SaveChartFormatList(stored.list, &file_), 1);
    ASSERT_EQ(FlushBuffer(&file_), 1);
    const std::vector<uint8_t> written = Contents();

    struct Block {
        int16_t type;
        int32_t size;
    };
    Handle columnTypes = stored.charts[0].dataTypeList;
    const Block want[] = {{4, GetHandleSize(stored.list)},
                          {5, GetHandleSize(stored.charts[0].formatList)},
                          {5, GetHandleSize(columnTypes)},
                          {5, GetHandleSize(stored.charts[1].formatList)},
                          {5, 0}};
    size_t at = 0;
    std::vector<size_t> starts;
    for (size_t k = 0; k < std::size(want); ++k) {
        ASSERT_LE(at + 14, written.size());
        const OldBlockHeader head = HeaderAt(written, at);
        EXPECT_EQ(+head.signature, 0x54434854u) << "block " << k;
        EXPECT_EQ(+head.type, want[k].type) << "block " << k;
        EXPECT_EQ(+head.number, int32_t(k + 1)) << "block " << k;
        EXPECT_EQ(+head.size, want[k].size) << "block " << k;
        starts.push_back(at + 14);
        // Steps over the header and its data to the next block. The max keeps a negative size from
        // moving the offset backwards.
        at += 14 + size_t(std::max(+head.size, 0));
    }
    EXPECT_EQ(at, written.size());
    // The records go out byte for byte, with the writer's handle values in them. Those mean
    // nothing to a reader, which has to replace them with the lists it loads.
    EXPECT_EQ(std::memcmp(written.data() + starts[0], *stored.list, size_t(GetHandleSize(stored.list))), 0)
        << "the chart list as it stands";
    // The data-type entry's reals, each in its 10 bytes at the entry's place.
    const int32_t entry = GetItemOffset(columnTypes, 0, 0x1000);
    ASSERT_GT(entry, 0);
    const double reals[] = {1e300, -1e300, 0.125, -2.5, 1234.5678, 1e-9};
    for (int r = 0; r < 6; ++r) {
        QVIO::PdFloat x{};
        std::memcpy(x.bytes, written.data() + starts[2] + size_t(entry) + 10 * size_t(r), 10);
        EXPECT_EQ(QVIO_x80tod(&x), reals[r]) << "real " << r;
    }
    DataTypeEntryRec kept{};
    ASSERT_EQ(GetListItem(columnTypes, 0, 0x1000, &kept, sizeof kept), noErr);
    EXPECT_EQ(kept.overlayMax.value, 1234.5678) << "the lists keep their memory form";
}

TEST_F(BlockStream, AChartListReadBackHasItsChartsWithListsOfTheirOwn)
{
    StoredCharts stored;
    Open();
    ASSERT_EQ(SaveChartFormatList(stored.list, &file_), 1);
    ASSERT_EQ(FlushBuffer(&file_), 1);
    Rewind();
    Handle got = NewHandle(0);
    ASSERT_EQ(LoadChartFormatList(got, &file_, 0, 0, 0), 1);
    EXPECT_EQ(GetListCount(got, 0), 2);
    const ChartListRec column = ItemOf(got, 2), line = ItemOf(got, 5);
    ASSERT_TRUE(IsValidHdl(column.formatList));
    ASSERT_TRUE(IsValidHdl(line.formatList));
    // The writer's lists are still alive here, so a stale handle left in the record would pass
    // IsValidHdl; only this comparison finds it.
    EXPECT_NE(column.formatList, stored.charts[0].formatList) << "new lists, not the writer's handles";
    EXPECT_FALSE(line.dataTypeList) << "the line chart had no data-type list";
    EXPECT_EQ(column.plotFrame.right, 1024);
    GeneralRec general{};
    // The chart type in each format list shows that the lists went to the right charts and were
    // not exchanged.
    ASSERT_EQ(GetListItem(column.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
    EXPECT_EQ(general.chartType, kChartTypeColumn);
    ASSERT_EQ(GetListItem(line.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
    EXPECT_EQ(general.chartType, kChartTypeLine);
    DataTypeEntryRec entry{};
    ASSERT_TRUE(IsValidHdl(column.dataTypeList));
    ASSERT_EQ(GetListItem(column.dataTypeList, 0, 0x1000, &entry, sizeof entry), noErr);
    EXPECT_EQ(test_support::Unpacked(entry.baseMinPositive.value), 0.125);
    EXPECT_EQ(entry.overlayMax.value, 1234.5678);
    EXPECT_FALSE(theFormatList) << "the engine's current chart is as it was";
    DeleteFormatList(got);
}

// A stream cut short reads as no chart list at all, and the handles the writer had (alive here) are not
// taken for the reader's; a chart stored without a format list gets an empty one.
TEST_F(BlockStream, AChartListReadsWholeOrNotAtAll)
{
    StoredCharts stored;
    Open();
    ASSERT_EQ(SaveChartFormatList(stored.list, &file_), 1);
    ASSERT_EQ(FlushBuffer(&file_), 1);
    const std::vector<uint8_t> whole = Contents();
    FileClass(kMsgCloseFile, 0, &file_);
    open_ = false;

    // Cut inside the column chart's data-type block: the line chart's stored fields still name the
    // writer's line format list.
    const size_t cut = 3 * 14 + size_t(GetHandleSize(stored.list) + GetHandleSize(stored.charts[0].formatList)) + 5;
    Open(std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(cut)));
    Handle got = NewHandle(0);
    EXPECT_EQ(LoadChartFormatList(got, &file_, 0, 0, 0), 0);
    // A failed load disposes of the handle it was given, so the test does not dispose of it and
    // makes a new one for the next load.
    EXPECT_FALSE(IsValidHdl(got)) << "the chart list is gone with what was read into it";
    for (const ChartListRec& c : stored.charts)
        EXPECT_TRUE(IsValidHdl(c.formatList)) << "the writer's lists are left alone";
    EXPECT_TRUE(IsValidHdl(stored.charts[0].dataTypeList));
    FileClass(kMsgCloseFile, 0, &file_);
    open_ = false;

    // Chart 5 is stored again with a null format list, so both of its blocks are written with size
    // 0.
    ChartListRec bare = ItemOf(stored.list, 5);
    bare.formatList = Handle();
    ASSERT_EQ(SetListItem(stored.list, 0, 5, &bare, sizeof bare), noErr);
    Open();
    ASSERT_EQ(SaveChartFormatList(stored.list, &file_), 1);
    ASSERT_EQ(FlushBuffer(&file_), 1);
    Rewind();
    got = NewHandle(0);
    ASSERT_EQ(LoadChartFormatList(got, &file_, 0, 0, 0), 1);
    const ChartListRec line = ItemOf(got, 5);
    ASSERT_TRUE(IsValidHdl(line.formatList));
    // The two empty blocks are read differently: the format list becomes a valid list with no
    // items, while the data-type list stays null. Code that uses a loaded chart can thus count on
    // a format list but has to test for the other.
    EXPECT_EQ(GetListCount(line.formatList, 0), 0) << "an empty format list";
    EXPECT_FALSE(line.dataTypeList);
    DeleteFormatList(got);
}

}  // namespace
