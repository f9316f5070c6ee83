// SpecialChartRecordsTest.cpp - the part records of three-dimensional, organisation, table and contour
// charts: their stored sizes in every form, the records with a layout of their own (field orders, fillers,
// titles, never-stored handles) and the items that hold runs of them.
#include "ChartRecordsSupport.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/threed/Parts3D.h"
#include "fileio/chartrecords/Chart3dRecords.h"
#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/chartrecords/ChartPartDispatch.h"
#include "fileio/chartrecords/OrgChartRecords.h"
#include "fileio/chartrecords/TableContourRecords.h"
#include "fileio/streams/StreamUtils.h"
#include "fileio/text/TextConverter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace QVIO;
using namespace chart_records_test;

namespace {

Bytes SeededBytes(size_t n, uint8_t seed = 1)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(seed + 5 * i);
    return b;
}

template <typename Data>
int32_t SizeIn(const Kind& k)
{
    return StreamUtils::GetSizeForAlignment(Data{}, k.params, k.vpr);
}

template <typename Record>
Result Through(const Bytes& bytes, const Kind& from, const Kind& to)
{
    return RunThrough([](QVStream& in, QVStream& out, TranslationData& td) { Record().Translate(in, out, td); },
                      bytes, from, to);
}

// A memory record with its memory fillers: the bytes through the record once.
template <typename Record>
Bytes Normalised(const Bytes& raw)
{
    return Through<Record>(raw, Memory(), Memory()).written;
}

// A memory record as a common file brings it back: the unused bytes after each float's double are 0.
template <typename Record>
Bytes Settled(const Bytes& raw)
{
    return Through<Record>(Through<Record>(raw, Memory(), Common()).written, Common(), Memory()).written;
}

// One format-list item of the given level through the adapter.
Result Item(const Bytes& item, int16_t id, int16_t currentId, int16_t formatLevel, const Kind& from, const Kind& to)
{
    return RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) {
        ChartFormatAdapter().Translate(in, out, static_cast<int32_t>(item.size()), id, currentId,
                                       static_cast<int16_t>(formatLevel - 1), td);
    }, item, from, to);
}

}  // namespace

// Memory / old Macintosh file / common file / Windows version-5 file.
TEST(SpecialChartRecords, SizesInEveryForm)
{
    struct Row {
        const char* name;
        int32_t memory, oldMac, common, win5;
        int32_t (*measure)(const Kind&);
    };
    const Row rows[] = {
        {"tTicks3dFormatClass", 64, 60, 68, 68, SizeIn<tTicks3dFormatClass::data>},
        {"tLabels3dFormatClass", 48, 44, 52, 52, SizeIn<tLabels3dFormatClass::data>},
        {"tOptions3dClass", 144, 144, 200, 200, SizeIn<tOptions3dClass::data>},
        {"tOptions3dColumnClass", 30, 30, 48, 48, SizeIn<tOptions3dColumnClass::data>},
        {"tOptions3dLineClass", 12, 12, 24, 24, SizeIn<tOptions3dLineClass::data>},
        {"tOptions3dRibbonClass", 16, 16, 24, 24, SizeIn<tOptions3dRibbonClass::data>},
        {"tOptions3dWireFrameClass", 2, 2, 2, 2, SizeIn<tOptions3dWireFrameClass::data>},
        {"t3dGridClass", 46, 42, 48, 48, SizeIn<t3dGridClass::data>},
        {"tOrientationClass", 4, 4, 4, 4, SizeIn<tOrientationClass::data>},
        {"t3dDragStuffClass", 20, 20, 24, 24, SizeIn<t3dDragStuffClass::data>},
        {"t3dTickClass", 38, 34, 40, 40, SizeIn<t3dTickClass::data>},
        {"t3dLabelClass", 48, 44, 52, 52, SizeIn<t3dLabelClass::data>},
        {"t3dTitleClass (empty title)", 112, 108, 52, 116, SizeIn<t3dTitleClass::data>},
        {"OrgOptionsClass", 58, 58, 80, 80, SizeIn<OrgOptionsClass::data>},
        {"OldOrgOptionsClass", 50, 50, 52, 52, SizeIn<OldOrgOptionsClass::data>},
        {"TreeBoxClass", 8, 8, 8, 8, SizeIn<TreeBoxClass::data>},
        {"OldTreeBoxClass", 24, 24, 24, 24, SizeIn<OldTreeBoxClass::data>},
        {"TreeBoxGraphicClass", 38, 34, 40, 40, SizeIn<TreeBoxGraphicClass::data>},
        {"OldTreeBoxGraphicClass (TreeBar)", 30, 26, 32, 32, SizeIn<OldTreeBoxGraphicClass::data>},
        {"TreeBoxOffsetClass", 8, 8, 8, 8, SizeIn<TreeBoxOffsetClass::data>},
        {"TreeLineClass", 36, 32, 40, 40, SizeIn<TreeLineClass::data>},
        {"TreeTextClass", 34, 30, 36, 36, SizeIn<TreeTextClass::data>},
        {"TreeLimitClass", 36, 36, 40, 40, SizeIn<TreeLimitClass::data>},
        {"TreeLevelInfoClass", 26, 26, 28, 28, SizeIn<TreeLevelInfoClass::data>},
        {"TreeNodeClass", 4, 4, 4, 4, SizeIn<TreeNodeClass::data>},
        {"tXTreeNodeClass", 6, 6, 6, 6, SizeIn<tXTreeNodeClass::data>},
        {"Table2OptionsClass", 16, 16, 16, 16, SizeIn<Table2OptionsClass::data>},
        {"Table2RowClass (Col)", 16, 16, 16, 16, SizeIn<Table2RowClass::data>},
        {"tTableColumnsClass", 6, 6, 8, 8, SizeIn<tTableColumnsClass::data>},
        {"Table2GenericTextClass", 30, 26, 32, 32, SizeIn<Table2GenericTextClass::data>},
        {"Table2GenericCellClass", 32, 28, 34, 34, SizeIn<Table2GenericCellClass::data>},
        {"ContourClass", 32, 28, 34, 34, SizeIn<ContourClass::data>},
        {"ContourTableEntryClass", 2, 2, 2, 2, SizeIn<ContourTableEntryClass::data>},
        {"ContourRampClass", 26, 26, 32, 32, SizeIn<ContourRampClass::data>},
        {"FreeContourOptionsClass", 50, 50, 72, 72, SizeIn<FreeContourOptionsClass::data>},
        {"tPathCutPointClass", 20, 20, 24, 24, SizeIn<tPathCutPointClass::data>},
        {"tContourStuffClass", 342, 342, 448, 448, SizeIn<tContourStuffClass::data>},
        {"tNetPointClass", 46, 46, 64, 64, SizeIn<tNetPointClass::data>},
        {"tEdgeEndClass", 18, 18, 20, 24, SizeIn<tEdgeEndClass::data>},
        {"tEdgeClass", 42, 42, 48, 56, SizeIn<tEdgeClass::data>},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.measure(Memory()), r.memory);
        EXPECT_EQ(r.measure(OldMac()), r.oldMac);
        EXPECT_EQ(r.measure(Common()), r.common);
        EXPECT_EQ(r.measure(Win5File()), r.win5);
    }
    // The memory forms are the engine's records.
    EXPECT_EQ(SizeIn<tOptions3dClass::data>(Memory()), static_cast<int32_t>(sizeof(Options3dRec)));
    EXPECT_EQ(SizeIn<ContourRampClass::data>(Memory()), static_cast<int32_t>(sizeof(ContourRampRec)));
    EXPECT_EQ(SizeIn<FreeContourOptionsClass::data>(Memory()), static_cast<int32_t>(sizeof(FreeContourOptionsRec)));
    EXPECT_EQ(SizeIn<t3dLabelClass::data>(Memory()), static_cast<int32_t>(sizeof(Label3dRec)));
}

// The 3-D options keep value 4 at memory offset 28 and file offset 4; the ribbon options store a filler
// at file offset 2 and their depth before their width.
TEST(SpecialChartRecords, WideFieldOrders)
{
    Bytes options(144, 0);
    Put<int16_t>(options, 0, 11);
    Put<int16_t>(options, 2, 22);
    Put<int32_t>(options, 4, 0x100);
    Put<int32_t>(options, 8, 3000);
    Put<int16_t>(options, 28, 0x4444);
    Put<int32_t>(options, 140, -7);
    const Bytes common = Through<tOptions3dClass>(options, Memory(), Common()).written;
    ASSERT_EQ(common.size(), 200u);
    EXPECT_EQ(Get<int16_t>(common, 4), 0x4444) << "value 4 stored third";
    EXPECT_EQ(Get<int32_t>(common, 8), 0x100);
    EXPECT_EQ(Get<int32_t>(common, 12), 3000);
    EXPECT_EQ(Get<int32_t>(common, 196), -7);
    EXPECT_EQ(Through<tOptions3dClass>(common, Common(), Memory()).written, options);
    // An old Macintosh file keeps the memory order, big-endian.
    const Bytes old = Through<tOptions3dClass>(options, Memory(), OldMac()).written;
    ASSERT_EQ(old.size(), 144u);
    EXPECT_EQ(old[28], 0x44);
    EXPECT_EQ(old[4], 0x00);
    EXPECT_EQ(old[6], 0x01);

    const Bytes ribbon = Settled<tOptions3dRibbonClass>(SeededBytes(16));
    Bytes stored = Through<tOptions3dRibbonClass>(ribbon, Memory(), Common()).written;
    ASSERT_EQ(stored.size(), 24u);
    EXPECT_EQ(Get<uint16_t>(stored, 2), 0xCCCC);
    EXPECT_EQ(Get<int32_t>(stored, 4), Get<int32_t>(ribbon, 12)) << "the depth before the width";
    Put<uint16_t>(stored, 2, 0x1234);
    EXPECT_EQ(Through<tOptions3dRibbonClass>(stored, Common(), Memory()).written, ribbon) << "the filler is dropped";
}

// A 3-D axis title: a 64-byte Pascal field in memory and old files, a C string right after the label
// values (at 50) in a common file; the item's bytes past the record are passed over by the adapter.
TEST(SpecialChartRecords, ThreeDimensionalTitles)
{
    InstallTextConversionForCommonFiles();
    Bytes title = Normalised<t3dLabelClass>(SeededBytes(48, 3));
    title.resize(176, 0);
    title[48] = 5;
    std::memcpy(&title[49], "Depth", 5);
    Result r = Item(title, kPart3dTitle302, kPart3dTitle302, 1, Memory(), Common());
    EXPECT_EQ(r.consumed, 176);
    ASSERT_EQ(r.written.size(), 56u) << "50 + 5 characters + terminator, rounded up to 4";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.written[50])), "Depth");
    const Bytes back = Item(r.written, kPart3dTitle302, kPart3dTitle302, 1, Common(), Memory()).written;
    ASSERT_EQ(back.size(), 112u);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 54), Bytes(title.begin(), title.begin() + 54));
    EXPECT_EQ(Bytes(back.begin() + 54, back.end()), Bytes(58, 0));

    const Bytes empty = Through<t3dTitleClass>(Bytes(112, 0), Memory(), Common()).written;
    ASSERT_EQ(empty.size(), 52u);
    EXPECT_EQ(empty[50], 0);
    EXPECT_EQ(Through<t3dTitleClass>(Normalised<t3dTitleClass>(title), Memory(), OldMac()).written.size(), 108u);
}

// Network edges: fillers only in Windows version-5 files (and Windows memory), dropped whatever they hold.
TEST(SpecialChartRecords, NetworkEdgesAndTheirFillers)
{
    Bytes edge(42, 0);
    Put<int32_t>(edge, 0, 3);
    Put<int16_t>(edge, 4, 7);
    Put<int32_t>(edge, 6, 70000);
    Put<int32_t>(edge, 10, -1);
    Put<int32_t>(edge, 14, 12);
    Put<int32_t>(edge, 18, 9);
    Put<int16_t>(edge, 36, 1);
    Put<int16_t>(edge, 40, -3);
    const Bytes common = Through<tEdgeClass>(edge, Memory(), Common()).written;
    ASSERT_EQ(common.size(), 48u);
    EXPECT_EQ(Get<int32_t>(common, 8), 70000);
    EXPECT_EQ(Get<int32_t>(common, 20), 9) << "end 2 at 20";
    EXPECT_EQ(Get<int16_t>(common, 44), -3);
    Bytes win5 = Through<tEdgeClass>(edge, Memory(), Win5File()).written;
    ASSERT_EQ(win5.size(), 56u);
    EXPECT_EQ(Get<uint16_t>(win5, 6), 0xCCCC);
    EXPECT_EQ(Get<uint32_t>(win5, 8), 0xCCCCCCCCu);
    EXPECT_EQ(Get<uint16_t>(win5, 30), 0xCCCC);
    EXPECT_EQ(Get<uint32_t>(win5, 32), 0xCCCCCCCCu);
    EXPECT_EQ(Get<int16_t>(win5, 52), -3);
    EXPECT_EQ(Get<uint16_t>(win5, 54), 0xCCCC);
    std::memset(&win5[6], 0x11, 6);
    win5[54] = 0x22;
    EXPECT_EQ(Through<tEdgeClass>(win5, Win5File(), Memory()).written, edge);
    EXPECT_EQ(Through<tEdgeClass>(common, Common(), Memory()).written, edge);

    // Part 126 holds its edges one after another: 3 × 42 in memory, 3 × 48 in a common file.
    const Bytes three = Repeat(edge, 3);
    const Result r = Item(three, kPartEdge, kPartEdge, 1, Memory(), Common());
    EXPECT_EQ(r.consumed, 126);
    EXPECT_EQ(r.written, Repeat(common, 3));
    EXPECT_EQ(Item(r.written, kPartEdge, kPartEdge, 1, Common(), Memory()).written, three);
}

// The network state's six handle fields mean nothing in another session: every stream gets 0 there, and
// 0 is what a read gives. The item's 60 bytes past the record are passed over.
TEST(SpecialChartRecords, ContourStateHandlesAreStoredAsZero)
{
    Bytes state = Settled<tContourStuffClass>(SeededBytes(342, 7));
    Put<int16_t>(state, 0, kContourNetworkMark);
    const int memoryHandles[] = {94, 102, 106, 208, 216, 224};
    const int commonHandles[] = {128, 136, 140, 252, 260, 268};
    for (int at : memoryHandles)
        EXPECT_EQ(Get<uint32_t>(state, at), 0u) << at;
    Bytes live = state;
    for (int at : memoryHandles)
        Put<uint32_t>(live, at, 0x00050000u + at);
    live.resize(402, 0x5A);
    const Result r = Item(live, kPartContourStuff, kPartContourStuff, 1, Memory(), Common());
    EXPECT_EQ(r.consumed, 402);
    ASSERT_EQ(r.written.size(), 448u);
    for (int at : commonHandles)
        EXPECT_EQ(Get<uint32_t>(r.written, at), 0u) << at;
    EXPECT_EQ(Get<int16_t>(r.written, 0), kContourNetworkMark);
    EXPECT_EQ(Get<int32_t>(r.written, 116), Get<int32_t>(state, 82)) << "value 4";
    EXPECT_EQ(Get<int32_t>(r.written, 272), Get<int32_t>(state, 228)) << "value 35";
    // The nested records at their places: options at 8, the ramp at 80, the cut point at 376.
    EXPECT_EQ(Get<int32_t>(r.written, 8), Get<int32_t>(state, 4));
    EXPECT_EQ(Get<int32_t>(r.written, 80), Get<int32_t>(state, 54));
    EXPECT_EQ(Get<int16_t>(r.written, 386), Get<int16_t>(state, 302));
    EXPECT_EQ(Item(r.written, kPartContourStuff, kPartContourStuff, 1, Common(), Memory()).written, state);
}

// Organisation-chart level records in their older 26-byte form under part 249 (28 in common files), the
// tree structure as 4-byte nodes, limits with their pad, and the cell records of table charts by exact size.
TEST(SpecialChartRecords, RunsPadsAndExactSizes)
{
    const Bytes level = Normalised<TreeLevelInfoClass>(SeededBytes(26, 2));
    Result r = Item(Repeat(level, 3), kPartTreeLevelInfo, kPartTreeLevelInfo, 1, Memory(), Common());
    ASSERT_EQ(r.written.size(), 84u) << "three levels of 28 bytes";
    EXPECT_EQ(Get<int32_t>(r.written, 28 + 12), Get<int32_t>(level, 10));
    EXPECT_EQ(Get<int32_t>(r.written, 28 + 24), Get<int32_t>(level, 22));
    EXPECT_EQ(Item(r.written, kPartTreeLevelInfo, kPartTreeLevelInfo, 1, Common(), Memory()).written, Repeat(level, 3));
    r = Item(SeededBytes(10), kPartTreeNode, kPartTreeNode, 1, Memory(), OldMac());
    EXPECT_EQ(r.consumed, 10);
    EXPECT_EQ(r.written.size(), 8u) << "two nodes, the odd bytes skipped";
    EXPECT_EQ(r.written[0], SeededBytes(10)[1]);

    Bytes limit(36, 0);
    Put<int16_t>(limit, 0, 5);
    Put<int32_t>(limit, 2, 100);
    Put<int32_t>(limit, 30, 400);
    Put<int16_t>(limit, 34, -5);
    const Bytes stored = Through<TreeLimitClass>(limit, Memory(), Common()).written;
    ASSERT_EQ(stored.size(), 40u);
    EXPECT_EQ(Get<int32_t>(stored, 4), 100) << "two pad bytes after value 1";
    EXPECT_EQ(Get<int32_t>(stored, 32), 400);
    EXPECT_EQ(Get<int16_t>(stored, 36), -5);

    // Part 164: a 30-byte memory item is the plain graphic attributes (32 in a file), a 32-byte one the
    // cell record (34).
    EXPECT_EQ(Item(Normalised<GraphicElementClass>(SeededBytes(30)), 164, 164, 1, Memory(), Common()).written.size(), 32u);
    EXPECT_EQ(Item(Normalised<Table2GenericCellClass>(SeededBytes(32)), 164, 164, 1, Memory(), Common()).written.size(), 34u);
    const Bytes columns = Through<tTableColumnsClass>(Bytes{1, 0, 2, 0, 0, 0}, Memory(), Common()).written;
    EXPECT_EQ(columns, (Bytes{1, 0, 0xFB, 0xFB, 2, 0, 0, 0})) << "value 2 at 4 in a common file";
}
