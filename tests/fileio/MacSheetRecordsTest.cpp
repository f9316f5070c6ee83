// MacSheetRecordsTest.cpp - sheet records in their stored forms, and the two-pass translation of an old
// Macintosh document's sheets with their cell, outline and sorter blocks.
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "fileio/sheetrecords/MacSheetRecords.h"
#include "fileio/sheetrecords/SorterRecords.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/text/TextConverter.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// Checks sheet records by writing them through streams in several stored forms and reading them
// back. The first test sends one sample sheet through the memory, common, Windows version-5 and
// old Macintosh forms; Read itself checks that a record is consumed to its end. The second takes
// three sheets with real blocks from memory to an old file and back, once for version 5 and once
// for version 2. There the records go first and the blocks after them, with a state per sheet
// carried between the two passes.
const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();
const TranslationParams kOldBig = fileio_test::OldBigParams(kStreamUsageOutput);
const VPRInfo kWin5VPR(kVersion5, kPlatformWin, kRepresentationFile);

// Only the usage changes. Byte order, float format and alignment must stay those of the writer, or
// the reader would look for fields at other offsets.
TranslationParams In(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

// The sheet is taken by value, so preparing its name for one form leaves the caller's sample
// untouched for the next.
Bytes Write(MacDataSheet s, const TranslationParams& params, const VPRInfo& vpr)
{
    QVHandleStream out(params, vpr);
    SetSheetNameOutput(s.name, vpr);
    out << s;
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

MacDataSheet Read(const Bytes& b, const TranslationParams& params, const VPRInfo& vpr)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(b.size()));
    std::memcpy(*h, b.data(), b.size());
    QVHandleStream in(h, In(params), vpr);
    MacDataSheet s;
    SetSheetNameInput(s.name, vpr);
    in >> s;
    // The marker must end exactly at the last byte. A field skipped or read at the wrong width
    // shows here even when the values compared later happen to match.
    EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(b.size()));
    return s;
}

// Neighbouring fields mostly get different values, so two fields exchanged in a translation are
// noticed. The content and extra handles are plain numbers here, not live handles; this sample is
// only for translating the record itself.
MacDataSheet Sample()
{
    MacDataSheet s;
    std::strcpy(s.name.GetString(), "Data 1");
    s.name.ResetInputStringBytes();
    s.sheetID = 7;
    s.sheetFlags = kSheetKindData;
    // 257 edges bound 256 columns. The step of 12800 differs from the 20480 used when a form
    // stores no edges, so a test can tell stored edges from filled-in ones.
    for (int32_t j = 0; j < 257; ++j)
        s.columnEdges[j] = j * 12800;
    s.rowHeight = 4608;
    s.contentHandle.value = 0x1234;
    s.fontNumber = 21;
    s.fontSize = 10;
    s.currentCell = {5, 2};
    s.selectionRect = {1, 2, 3, 4};
    s.extraHandle.value = 0x5678;
    s.secondRect = {5, 6, 7, 8};
    s.setting2 = 22;
    s.setting3 = 33;
    // Set to a non-null handle on purpose: finding it null after a read then shows that it was not
    // carried over.
    s.transientHandle.handle = Handle::FromId(99);
    s.settingByte1 = 1;
    s.settingByte2 = 2;
    s.rowLabelWidth = 40;
    return s;
}

// Copies the value out because the offset need not be aligned for T. The caller must make sure
// that offset plus sizeof(T) lies within b, and that the bytes are in the host's order.
template <typename T>
T At(const Bytes& b, size_t offset)
{
    T v;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

class MacSheetRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallTextConversionForCommonFiles(); }
};

}  // namespace

TEST_F(MacSheetRecordsTest, SheetRecordsInEachForm)
{
    const MacDataSheet sample = Sample();
    const Bytes mem = Write(sample, kMem, kMemVPR);
    // This must stop the test on failure, since the checks below read at fixed offsets and would
    // run past a shorter buffer.
    ASSERT_EQ(mem.size(), sizeof(SheetRec));
    EXPECT_EQ(At<int16_t>(mem, offsetof(SheetRec, id)), 7);
    EXPECT_EQ(At<uint32_t>(mem, offsetof(SheetRec, content)), 0x1234u);
    EXPECT_EQ(At<int16_t>(mem, offsetof(SheetRec, rowLabelWidth)), 40);
    EXPECT_EQ(At<uint32_t>(mem, offsetof(SheetRec, titles)), 0u) << "the never-saved handle";

    // Common files keep the edges; handles become presence flags; the current cell is two int32.
    const Bytes common = Write(sample, kCommon, kCommonVPR);
    const MacDataSheet fromCommon = Read(common, kCommon, kCommonVPR);
    EXPECT_EQ(fromCommon.columnEdges[256], 256 * 12800);
    // The sample's 0x1234 comes back as 1: the file tells only that there was a handle, not which
    // one.
    EXPECT_EQ(fromCommon.contentHandle.value, 1u);
    EXPECT_EQ(fromCommon.currentCell.v, 5);
    EXPECT_EQ(fromCommon.currentCell.h, 2);
    EXPECT_EQ(fromCommon.setting3, 33);
    EXPECT_FALSE(fromCommon.transientHandle.handle);
    EXPECT_STREQ(fromCommon.name.GetString(), "Data 1");

    // Windows version-5 files carry no edges: every column reads as 80 points.
    const Bytes win5 = Write(sample, kCommon, kWin5VPR);
    const MacDataSheet fromWin5 = Read(win5, kCommon, kWin5VPR);
    // 80 points at 256 units each give 20480, so this cannot be the sample's own 12800.
    EXPECT_EQ(fromWin5.columnEdges[1], 20480);
    EXPECT_EQ(fromWin5.columnEdges[256], 256 * 20480);
    EXPECT_EQ(fromWin5.rowHeight, 4608);
    // The edges alone would take 257 * 4 = 1028 bytes, so a shorter record proves they were left
    // out.
    EXPECT_LT(win5.size(), 257u * 4);

    // Old Macintosh files: the current cell as two int16, and the record back in memory is the same.
    const Bytes old = Write(sample, kOldBig, fileio_test::OldVPR(kPlatformMac));
    const MacDataSheet fromOld = Read(old, kOldBig, fileio_test::OldVPR(kPlatformMac));
    EXPECT_EQ(fromOld.currentCell.v, 5);
    EXPECT_EQ(fromOld.secondRect.right, 8);
    EXPECT_EQ(fromOld.sheetID, 7);
}

namespace {

// A memory cell block of two cells, trimmed.
Bytes CellBlockBytes()
{
    Handle block = CellNewHandle();
    // Zeroed first, so the members not set below hold known values.
    CellValueRec a{};
    a.flags = kCellNumber;
    a.n.number = 2.5;
    CellBufferSet(block, &a, 3, 1);
    CellValueRec t{};
    t.flags = kCellText;
    std::strcpy(t.text, "north");
    CellBufferSet(block, &t, 0, 0);
    // Trimmed and compacted before the bytes are taken, because the test later compares the block
    // byte for byte after its round trip.
    CellTrim(block);
    CellCompact(block);
    Bytes b = fileio_test::HandleBytes(block);
    DisposeHandle(block);
    return b;
}

// The new handle belongs to the caller. Empty input gives a handle of size zero, not a null one.
Handle ToHandle(const Bytes& b)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(b.size()));
    std::memcpy(*h, b.data(), b.size());
    return h;
}

// One sheet's kind and blocks. The same bytes serve as the source of the translation and as the
// expected result after it.
struct SheetSpec {
    uint32_t flags;
    Bytes content, extra;   // empty: no handle
};

// Memory sheet records for specs, their handles made from the bytes given.
Bytes MemoryRecords(const std::vector<SheetSpec>& specs)
{
    QVHandleStream out(kMem, kMemVPR);
    int16_t id = 1;
    for (const SheetSpec& spec : specs) {
        MacDataSheet s;
        s.sheetID = id++;
        s.sheetFlags = spec.flags;
        // The record holds the id of a live handle, through which the second pass finds the block;
        // 0 stands for no handle.
        s.contentHandle.value = spec.content.empty() ? 0 : ToHandle(spec.content).Id();
        s.extraHandle.value = spec.extra.empty() ? 0 : ToHandle(spec.extra).Id();
        SetSheetNameOutput(s.name, kMemVPR);
        // The records go into one stream back to back, which lets HandleAt find a sheet by
        // multiplying its index by the record size.
        out << s;
    }
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

// Both passes over every sheet, as the notebook record translator runs them.
void TwoPasses(size_t sheets, QVStream& in, QVStream& out)
{
    TranslationData td;
    // The translator objects below are temporaries, so whatever the second pass needs from the
    // first must live in this state or in td. The order of the entries is the order of the sheets.
    std::vector<MSheetDataClass::Private> state(sheets);
    for (auto& s : state)
        MSheetDataClass().Translate(s, in, out, td);
    // Starts only when every record is through. Joining the two loops would mix blocks in among
    // the records, and the reading side expects the same order as the writing side.
    for (auto& s : state)
        MSheetDataClass().TranslateHandles(s, in, out, td);
}

// For sheet 2 the id is read at 2 * sizeof(SheetRec) + field. A null handle and an empty one both
// give empty bytes, so callers cannot tell them apart.
Bytes HandleAt(const Bytes& records, size_t sheet, size_t field)
{
    const Handle h = Handle::FromId(At<uint32_t>(records, sheet * sizeof(SheetRec) + field));
    return h ? fileio_test::HandleBytes(h) : Bytes();
}

}  // namespace

TEST_F(MacSheetRecordsTest, OldDocumentSheetsComeWithTheirBlocks)
{
    // An empty packed-text list, an outline of one item, a transition list and sorter data of no slides.
    Handle texts = NewListHandle(kListKindBS);
    const Bytes textList = fileio_test::HandleBytes(texts);
    DisposeHandle(texts);
    // 26 bytes of header and one item of 22 make 48; the item starts at offset 26. Setting the low
    // byte is enough, as the memory form puts it first.
    Bytes outline(26 + 22, 0);
    outline[0] = 0x16;
    outline[24] = 1;
    outline[26] = 3;   // page id
    Bytes transitions(4, 0);
    Bytes sorter;
    {
        QVHandleStream out(kMem, kMemVPR);
        SorterDataClass::Head head;
        head.version = 8600;
        head.viewSize = {1, 8};
        TranslationData td;
        SorterDataClass().WriteBaseData(head, out, td);
        sorter = fileio_test::HandleBytes(out.DetachDataHandle());
        ASSERT_EQ(sorter.size(), 374u);
    }
    const std::vector<SheetSpec> specs = {
        {kSheetKindData, CellBlockBytes(), Bytes{}},
        {kSheetKindOutliner, textList, outline},
        {kSheetKindSorter, transitions, sorter},
    };
    const Bytes memRecords = MemoryRecords(specs);
    for (const uint16_t version : {5, 2}) {
        SCOPED_TRACE(version);
        const VPRInfo oldVPR(static_cast<EVersion>(version), kPlatformMac, kRepresentationFile);
        fileio_test::ScratchDir dir;
        const std::string path = dir.Path("old");
        fileio_test::WriteFileBytes(path, {});
        {
            // Each round gets a fresh copy of the records, but the ids in them name the same
            // blocks. Writing version 5 must therefore leave the blocks intact for version 2.
            QVHandleStream in(ToHandle(memRecords), In(kMem), kMemVPR);
            QVMTypeFileStream file(FileRef{path}, kOldBig, oldVPR);
            file.OpenDataFork(2);
            TwoPasses(specs.size(), in, file);
            // A mark right behind the last block. If reading takes one byte too many or too few,
            // the mark does not come back. Its four bytes are equal, so byte order plays no part.
            file << int32_t{0x7A7A7A7A};
            file.CloseDataFork();
        }
        QVMTypeFileStream file(FileRef{path}, In(kOldBig), oldVPR);
        file.OpenDataFork(1);
        QVHandleStream back(kMem, kMemVPR);
        TwoPasses(specs.size(), file, back);
        int32_t after = 0;
        file >> after;
        EXPECT_EQ(after, 0x7A7A7A7A) << "every block consumed";
        file.CloseDataFork();
        const Bytes records = fileio_test::HandleBytes(back.DetachDataHandle());
        // Stops here on a wrong size, because HandleAt reads at fixed offsets within three
        // records.
        ASSERT_EQ(records.size(), 3 * sizeof(SheetRec));
        EXPECT_EQ(HandleAt(records, 0, offsetof(SheetRec, content)), specs[0].content);
        EXPECT_TRUE(HandleAt(records, 0, offsetof(SheetRec, extra)).empty()) << "a data sheet's extra is empty";
        EXPECT_EQ(HandleAt(records, 1, offsetof(SheetRec, content)), textList);
        EXPECT_EQ(HandleAt(records, 1, offsetof(SheetRec, extra)), outline);
        if (version > 2) {
            EXPECT_EQ(HandleAt(records, 2, offsetof(SheetRec, content)), transitions);
            EXPECT_EQ(HandleAt(records, 2, offsetof(SheetRec, extra)), sorter);
        } else {
            EXPECT_TRUE(HandleAt(records, 2, offsetof(SheetRec, extra)).empty()) << "version 2: skipped by size";
        }
    }
}
