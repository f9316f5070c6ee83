// ChartPartRecordsTest.cpp - the chart part dispatcher's rules, the run and counted part records, the
// exception and value-label records, and the stored size of every record of these families.
#include "ChartRecordsSupport.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "fileio/chartrecords/ChartAxisRecords.h"
#include "fileio/chartrecords/ChartDataRecords.h"
#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/chartrecords/ChartLevelRecords.h"
#include "fileio/chartrecords/ChartSeriesRecords.h"
#include "fileio/chartrecords/ChartStatisticsRecords.h"
#include "fileio/chartrecords/ChartTextRecords.h"
#include "fileio/chartrecords/ChartPartDispatch.h"
#include "fileio/chartrecords/CountedRecords.h"
#include "fileio/chartrecords/ExceptionRecords.h"
#include "fileio/streams/StreamUtils.h"
#include "fileio/text/TextConverter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

using namespace QVIO;
using namespace chart_records_test;

namespace {

Bytes SeededBytes(size_t n, uint8_t seed = 1)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(seed + 7 * i);
    return b;
}

Result Dispatch(int16_t id, const Bytes& item, const Kind& from, const Kind& to)
{
    return RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) {
        TranslateChartElement(id, static_cast<int32_t>(item.size()), in, out, td);
    }, item, from, to);
}

template <typename Data>
int32_t SizeIn(const Kind& k)
{
    return StreamUtils::GetSizeForAlignment(Data{}, k.params, k.vpr);
}

}  // namespace

// Memory / old Macintosh file / common file, and the engine's own memory record where there is one.
TEST(ChartRecordSizes, EveryRecordInItsThreeForms)
{
    struct Row {
        const char* name;
        int32_t memory, oldMac, common;
        int32_t (*measure)(const Kind&);
    };
    const Row rows[] = {
        {"byValueFormatClass", 56, 52, 72, SizeIn<byValueFormatClass::data>},
        {"tXShortFormatClass", 34, 30, 36, SizeIn<tXShortFormatClass::data>},
        {"tXFormatClass", 46, 42, 48, SizeIn<tXFormatClass::data>},
        {"ShowValuesClass", 58, 54, 60, SizeIn<ShowValuesClass::data>},
        {"ShowValuesClass older", 56, 52, 60, SizeIn<ShowValuesClass::dataV3>},
        {"ScriptEntryClass", 20, 20, 20, SizeIn<ScriptEntryClass::data>},
        {"TreeLevelInfo40Class", 40, 40, 44, SizeIn<TreeLevelInfo40Class::data>},
        {"GraphicElementClass", 30, 26, 32, SizeIn<GraphicElementClass::data>},
        {"TextElementClass", 30, 26, 32, SizeIn<TextElementClass::data>},
        {"GeneralClass", 58, 58, 72, SizeIn<GeneralClass::data>},
        {"LegendInfoClass", 44, 44, 56, SizeIn<LegendInfoClass::data>},
        {"OverlayInfoClass", 8, 8, 8, SizeIn<OverlayInfoClass::data>},
        {"RevisionClass", 2, 2, 2, SizeIn<RevisionClass::data>},
        {"MultipleChartClass", 2, 2, 2, SizeIn<MultipleChartClass::data>},
        {"DocIDClass", 8, 8, 8, SizeIn<DocIDClass::data>},
        {"TemplateDescClass", 42, 42, 44, SizeIn<TemplateDescClass::data>},
        {"TFileHeadClass", 292, 292, 292, SizeIn<TFileHeadClass::data>},
        {"TBlockHeadClass", 8, 8, 8, SizeIn<TBlockHeadClass::data>},
        {"AxisTitlesClass", 182, 114, 184, SizeIn<AxisTitlesClass::data>},
        {"LegendLabelClass", 44, 40, 48, SizeIn<LegendLabelClass::data>},
        {"tLegendInfoClass", 62, 62, 64, SizeIn<tLegendInfoClass::data>},
        {"BulletGutterClass", 20, 20, 20, SizeIn<BulletGutterClass::data>},
        {"BulletOptionsClass", 50, 50, 56, SizeIn<BulletOptionsClass::data>},
        {"BulletTextClass", 30, 26, 32, SizeIn<BulletTextClass::data>},
        {"PieLabelClass", 44, 40, 48, SizeIn<PieLabelClass::data>},
        {"TargetFrameClass", 30, 26, 32, SizeIn<TargetFrameClass::data>},
        {"OldFrameClass", 8, 8, 8, SizeIn<OldFrameClass::data>},
        {"AxisClass", 166, 162, 216, SizeIn<AxisClass::data>},
        {"AxisBreakClass", 94, 90, 120, SizeIn<AxisBreakClass::data>},
        {"AxisLengthClass", 2, 2, 2, SizeIn<AxisLengthClass::data>},
        {"AutoMoveInfoClass", 48, 48, 52, SizeIn<AutoMoveInfoClass::data>},
        {"GridTickClass", 36, 32, 40, SizeIn<GridTickClass::data>},
        {"TickLabelClass", 40, 36, 48, SizeIn<TickLabelClass::data>},
        {"TickLengthClass", 12, 12, 12, SizeIn<TickLengthClass::data>},
        {"TickListEntryClass", 12, 12, 16, SizeIn<TickListEntryClass::data>},
        {"tAxisReferenceClass", 48, 48, 48, SizeIn<tAxisReferenceClass::data>},
        {"AreaClass (Box, Line, PieSkirt)", 32, 28, 34, SizeIn<AreaClass::data>},
        {"BubbleClass", 30, 26, 32, SizeIn<BubbleClass::data>},
        {"VectorArrowClass", 30, 26, 32, SizeIn<VectorArrowClass::data>},
        {"PieTopFaceClass", 40, 36, 44, SizeIn<PieTopFaceClass::data>},
        {"SymbolClass", 38, 34, 40, SizeIn<SymbolClass::data>},
        {"BarPlacementClass", 4, 4, 4, SizeIn<BarPlacementClass::data>},
        {"DepthClass", 8, 8, 8, SizeIn<DepthClass::data>},
        {"DropLinesInfoClass", 2, 2, 2, SizeIn<DropLinesInfoClass::data>},
        {"LineOptionsClass", 4, 4, 4, SizeIn<LineOptionsClass::data>},
        {"ErrorBarInfoClass", 66, 66, 104, SizeIn<ErrorBarInfoClass::data>},
        {"ErrorBarInfo2Class", 206, 206, 328, SizeIn<ErrorBarInfo2Class::data>},
        {"MultiPieOptionsClass", 26, 26, 28, SizeIn<MultiPieOptionsClass::data>},
        {"PieOptionsClass", 24, 24, 32, SizeIn<PieOptionsClass::data>},
        {"PolarOptionsClass", 14, 14, 24, SizeIn<PolarOptionsClass::data>},
        {"SpiderOptionsClass", 20, 20, 32, SizeIn<SpiderOptionsClass::data>},
        {"BubbleOptionsClass", 64, 64, 64, SizeIn<BubbleOptionsClass::data>},
        {"VectorOptionsClass", 32, 32, 48, SizeIn<VectorOptionsClass::data>},
        {"TernaryOptionsClass", 6, 6, 8, SizeIn<TernaryOptionsClass::data>},
        {"TimeLineOptionsClass", 38, 38, 40, SizeIn<TimeLineOptionsClass::data>},
        {"HistogramOptionsClass", 22, 22, 24, SizeIn<HistogramOptionsClass::data>},
        {"OgiveOptionsClass", 4, 4, 4, SizeIn<OgiveOptionsClass::data>},
        {"ParetoOptionsClass", 4, 4, 4, SizeIn<ParetoOptionsClass::data>},
        {"QCControlOptionClass", 24, 24, 40, SizeIn<QCControlOptionClass::data>},
        {"QCOptionsClass", 128, 128, 208, SizeIn<QCOptionsClass::data>},
        {"QCOptionsTypeV2Class", 144, 144, 224, SizeIn<QCOptionsTypeV2Class::data>},
        {"QCLabelsClass", 104, 100, 108, SizeIn<QCLabelsClass::data>},
        {"CandleIncClass", 32, 28, 36, SizeIn<CandleIncClass::data>},
        {"CandleDecClass", 32, 28, 34, SizeIn<CandleDecClass::data>},
        {"CandleIncLegClass (DecLeg, Whisker)", 30, 26, 32, SizeIn<CandleIncLegClass::data>},
        {"CandleOptionsClass", 4, 4, 4, SizeIn<CandleOptionsClass::data>},
        {"WhiskerOptionsClass", 68, 68, 80, SizeIn<WhiskerOptionsClass::data>},
        {"DataClass", 60, 60, 96, SizeIn<DataClass::data>},
        {"CurveInfoClass", 18, 18, 20, SizeIn<CurveInfoClass::data>},
        {"InputPairClass", 20, 20, 32, SizeIn<InputPairClass::data>},
        {"FormEntryClass", 8, 8, 20, SizeIn<FormEntryClass::data>},
        {"FormHeaderClass", 4, 4, 8, SizeIn<FormHeaderClass::data>},
        {"DataParamClass", 12, 12, 24, SizeIn<DataParamClass::data>},
        {"ValueParamClass", 56, 56, 88, SizeIn<ValueParamClass::data>},
        {"StuffClass", 1220, 1192, 1584, SizeIn<StuffClass::data>},
        {"CurveParamClass", 2858, 2810, 3568, SizeIn<CurveParamClass::data>},
        {"CurveDefineOptionsClass", 16, 16, 24, SizeIn<CurveDefineOptionsClass::data>},
        {"tFIdentTableClass", 92, 92, 92, SizeIn<tFIdentTableClass::data>},
        {"DirtyClass", 64, 64, 64, SizeIn<DirtyClass::data>},
        {"DirtyTypeV35Class", 60, 60, 60, SizeIn<DirtyTypeV35Class::data>},
        {"V3DirtyClass", 52, 52, 52, SizeIn<V3DirtyClass::data>},
        {"ProcessDataFormatClass", 16, 16, 16, SizeIn<ProcessDataFormatClass::data>},
        {"LinkLocationClass", 38, 38, 40, SizeIn<LinkLocationClass::data>},
        {"ItemInfoClass", 6, 6, 8, SizeIn<ItemInfoClass::data>},
        {"BinInfoRecClass", 36, 36, 56, SizeIn<BinInfoRecClass::data>},
        {"MatrixMapClass", 120, 116, 136, SizeIn<MatrixMapClass::data>},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.measure(Memory()), r.memory);
        EXPECT_EQ(r.measure(OldMac()), r.oldMac);
        EXPECT_EQ(r.measure(Common()), r.common);
    }
    // Windows version-5 files where they differ from common files; label information is 24 bytes and its
    // text in memory, old and common files (an empty text in a common file: one zero byte, padded).
    EXPECT_EQ(SizeIn<AxisTitlesClass::data>(Win5File()), 120);
    // (A version-5 file's 8-byte text is read but never written: measured as a destination it is 24.)
    EXPECT_EQ(SizeIn<LabelInfoClass::data>(Memory()), 24);
    EXPECT_EQ(SizeIn<LabelInfoClass::data>(OldMac()), 24);
    EXPECT_EQ(SizeIn<LabelInfoClass::data>(Common()), 28);
    // The memory forms are the engine's records.
    EXPECT_EQ(SizeIn<GeneralClass::data>(Memory()), static_cast<int32_t>(sizeof(GeneralRec)));
    EXPECT_EQ(SizeIn<AxisClass::data>(Memory()), static_cast<int32_t>(sizeof(AxisRec)));
    EXPECT_EQ(SizeIn<BoxClass::data>(Memory()), static_cast<int32_t>(sizeof(BoxRec)));
    EXPECT_EQ(SizeIn<QCLabelsClass::data>(Memory()), static_cast<int32_t>(sizeof(QCLabelsRec)));
    EXPECT_EQ(SizeIn<DataClass::data>(Memory()), static_cast<int32_t>(sizeof(DataTypeEntryRec)));
    EXPECT_EQ(SizeIn<CurveInfoClass::data>(Memory()), static_cast<int32_t>(sizeof(CurveInfoRec)));
    EXPECT_EQ(SizeIn<DirtyClass::data>(Memory()), static_cast<int32_t>(sizeof(DirtyRec)));
    EXPECT_EQ(SizeIn<ProcessDataFormatClass::data>(Memory()), static_cast<int32_t>(sizeof(ProcessDataFormatRec)));
    EXPECT_EQ(SizeIn<SymbolClass::data>(Memory()), static_cast<int32_t>(sizeof(SymbolRec)));
    EXPECT_EQ(SizeIn<PieTopFaceClass::data>(Memory()), static_cast<int32_t>(sizeof(PieTopFaceRec)));
    EXPECT_EQ(SizeIn<DepthClass::data>(Memory()), static_cast<int32_t>(sizeof(DepthRec)));
    EXPECT_EQ(SizeIn<BarPlacementClass::data>(Memory()), static_cast<int32_t>(sizeof(BarPlacementRec)));
    EXPECT_EQ(SizeIn<PieOptionsClass::data>(Memory()), static_cast<int32_t>(sizeof(PieOptionsRec)));
    EXPECT_EQ(SizeIn<PolarOptionsClass::data>(Memory()), static_cast<int32_t>(sizeof(PolarOptionsRec)));
    EXPECT_EQ(SizeIn<MultiPieOptionsClass::data>(Memory()), static_cast<int32_t>(sizeof(MultiPieOptionsRec)));
    EXPECT_EQ(SizeIn<SpiderOptionsClass::data>(Memory()), static_cast<int32_t>(sizeof(SpiderOptionsRec)));
    EXPECT_EQ(SizeIn<BubbleOptionsClass::data>(Memory()), static_cast<int32_t>(sizeof(BubbleOptionsRec)));
    EXPECT_EQ(SizeIn<VectorOptionsClass::data>(Memory()), static_cast<int32_t>(sizeof(VectorOptionsRec)));
    EXPECT_EQ(SizeIn<ErrorBarInfoClass::data>(Memory()), static_cast<int32_t>(sizeof(ErrorBarValueRec)));
    EXPECT_EQ(SizeIn<ErrorBarInfo2Class::data>(Memory()), static_cast<int32_t>(sizeof(ErrorBarSettingsRec)));
    EXPECT_EQ(SizeIn<AxisBreakClass::data>(Memory()), static_cast<int32_t>(sizeof(AxisBreakRec)));
    EXPECT_EQ(SizeIn<GridTickClass::data>(Memory()), static_cast<int32_t>(sizeof(GridTickRec)));
    EXPECT_EQ(SizeIn<TickLabelClass::data>(Memory()), static_cast<int32_t>(sizeof(TickLabelRec)));
    EXPECT_EQ(SizeIn<TickLengthClass::data>(Memory()), static_cast<int32_t>(sizeof(TickLengthRec)));
    EXPECT_EQ(SizeIn<TickListEntryClass::data>(Memory()), static_cast<int32_t>(sizeof(TickEntryRec)));
    EXPECT_EQ(SizeIn<OverlayInfoClass::data>(Memory()), static_cast<int32_t>(sizeof(OverlayInfoRec)));
    EXPECT_EQ(SizeIn<AxisTitlesClass::data>(Memory()), static_cast<int32_t>(sizeof(AxisTitlesRec)));
    EXPECT_EQ(SizeIn<LegendLabelClass::data>(Memory()), static_cast<int32_t>(sizeof(LegendLabelRec)));
    EXPECT_EQ(SizeIn<tLegendInfoClass::data>(Memory()), static_cast<int32_t>(sizeof(LegendInfoRec)));
    EXPECT_EQ(SizeIn<LabelInfoClass::data>(Memory()), static_cast<int32_t>(sizeof(LabelInfoRec)));
    EXPECT_EQ(SizeIn<byValueFormatClass::data>(Memory()), static_cast<int32_t>(sizeof(ByValueFormatRec)));
    EXPECT_EQ(SizeIn<tXShortFormatClass::data>(Memory()), static_cast<int32_t>(sizeof(XShortFormatRec)));
    EXPECT_EQ(SizeIn<tXFormatClass::data>(Memory()), static_cast<int32_t>(sizeof(XFormatRec)));
    EXPECT_EQ(SizeIn<ShowValuesClass::data>(Memory()), static_cast<int32_t>(sizeof(ShowValuesRec)));
    EXPECT_EQ(SizeIn<ScriptEntryClass::data>(Memory()), static_cast<int32_t>(sizeof(ChartScriptEntryRec)));
}

TEST(ChartPartDispatch, EveryIdHasOneRow)
{
    for (int16_t id = kFirstPartId; id <= kLastPartId; ++id) {
        const PartRow* row = FindPartRow(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_LE(row->first, id);
        EXPECT_GE(row->last, id);
        const bool opaque = row->rule == PartRule::kOpaque || row->rule == PartRule::kLongArray;
        EXPECT_EQ(opaque, row->label != nullptr) << id;
    }
    for (int16_t id : {0, -1, -249, 324, 400})
        EXPECT_EQ(FindPartRow(id), nullptr) << id;
    for (int16_t id : {213, 322, 323})
        EXPECT_EQ(FindPartRow(id)->rule, PartRule::kNothing) << id;
    // Every row with a record reaches a translator.
    std::set<std::string> untranslated;
    for (int16_t id = kFirstPartId; id <= kLastPartId; ++id) {
        const PartRow* row = FindPartRow(id);
        if (row->rule != PartRule::kNothing && !PartRecordBuilt(row->record))
            untranslated.insert(PartRecordName(row->record));
    }
    EXPECT_EQ(untranslated, std::set<std::string>{});
    // A row reaches a translator exactly when its class has one.
    EXPECT_TRUE(ChartPartRecordBuilt(41));
    EXPECT_TRUE(ChartPartRecordBuilt(99));
    EXPECT_TRUE(ChartPartRecordBuilt(300));
    EXPECT_TRUE(ChartPartRecordBuilt(55));
    EXPECT_FALSE(PartRecordBuilt(PartRecord::None));
    EXPECT_FALSE(ChartPartRecordBuilt(213));
}

TEST(ChartPartDispatch, IdsWithoutRecordTouchNothing)
{
    const Bytes item = SeededBytes(12);
    for (int16_t id : {0, -5, 213, 322, 323, 324}) {
        SCOPED_TRACE(id);
        const Result r = Dispatch(id, item, Memory(), Common());
        EXPECT_EQ(r.consumed, 0);
        EXPECT_TRUE(r.written.empty());
    }
}

// The tested rule with the graphic attribute record (30 bytes in memory, 32 in a common file).
TEST(ChartPartDispatch, TestedRecordsAreJudgedByTheirSizeInTheSource)
{
    const Bytes record = Dispatch(41, SeededBytes(30), Memory(), Memory()).written;   // a memory record, fillers set
    ASSERT_EQ(record.size(), 30u);
    const Bytes common = Dispatch(41, record, Memory(), Common()).written;
    ASSERT_EQ(common.size(), 32u);
    Bytes small = record;
    small.pop_back();
    Result r = Dispatch(41, small, Memory(), Common());
    EXPECT_EQ(r.consumed, 29) << "an item one byte short is skipped whole";
    EXPECT_TRUE(r.written.empty());
    r = Dispatch(41, Repeat(record, 2), Memory(), Common());
    EXPECT_EQ(r.consumed, 30) << "one record per call; the adapter asks again";
    EXPECT_EQ(r.written, common);
    // From a common file the item is judged against 32 bytes.
    r = Dispatch(41, Bytes(common.begin(), common.begin() + 30), Common(), Memory());
    EXPECT_EQ(r.consumed, 30);
    EXPECT_TRUE(r.written.empty());
    r = Dispatch(41, common, Common(), Memory());
    EXPECT_EQ(r.consumed, 32);
    EXPECT_EQ(r.written, record);
}

TEST(ChartPartDispatch, RunsStringsAndWholeRecords)
{
    // 313: a 10-byte item is two 32-bit values in the destination's order; two bytes stay for the adapter.
    Bytes item;
    Put<int32_t>(item, 0, 0x01020304);
    Put<int32_t>(item, 4, -2);
    Put<int16_t>(item, 8, 0x7777);
    Result r = Dispatch(kPartDrawnTicks3DInfo, item, Memory(), OldMac());
    EXPECT_EQ(r.consumed, 8);
    EXPECT_EQ(r.written, (Bytes{1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFE}));
    // 16: opaque bytes, unchanged across byte orders, the whole item in one call.
    r = Dispatch(kPartPicturesNorth, SeededBytes(5), Memory(), OldMac());
    EXPECT_EQ(r.consumed, 5);
    EXPECT_EQ(r.written, SeededBytes(5));
    // 55 (3-D options): one record, 144 bytes in memory, 200 in a common file.
    r = Dispatch(kPartOptions3d, SeededBytes(144), Memory(), Common());
    EXPECT_EQ(r.consumed, 144);
    EXPECT_EQ(r.written.size(), 200u);

    // 99 from a common file: a C string; in memory a 0x100-byte zero-terminated field.
    InstallTextConversionForCommonFiles();
    const Bytes text = {'T', 'i', 't', 'l', 'e', 0};
    r = Dispatch(kPartStringArray, text, Common(), Memory());
    EXPECT_EQ(r.consumed, 6);
    ASSERT_EQ(r.written.size(), 0x100u);
    EXPECT_EQ(Bytes(r.written.begin(), r.written.begin() + 6), text);
    EXPECT_EQ(Dispatch(kPartStringArray, r.written, Memory(), Common()).written, text);
}

// ---- Runs and counted records ------------------------------------------------------------------------------

TEST(CountedRecords, RunsConvertWholeValuesOnly)
{
    auto run = [](auto translator, const Bytes& bytes) {
        return RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) { translator.Translate(in, out, td); }, bytes,
                   Memory(), OldMac());
    };
    EXPECT_TRUE(run(ByteClass(0, "none"), SeededBytes(4)).written.empty());
    Result r = run(LongClass(10, "ten"), SeededBytes(10));
    EXPECT_EQ(r.consumed, 8);
    EXPECT_EQ(r.written, (Bytes{SeededBytes(10)[3], SeededBytes(10)[2], SeededBytes(10)[1], SeededBytes(10)[0], SeededBytes(10)[7],
                                SeededBytes(10)[6], SeededBytes(10)[5], SeededBytes(10)[4]}));
    r = run(ShortClass(7, "seven"), SeededBytes(7));
    EXPECT_EQ(r.consumed, 6);
    EXPECT_EQ(r.written.size(), 6u);
    EXPECT_EQ(r.written[0], SeededBytes(7)[1]);
    r = RunThrough([](QVStream& in, QVStream& out, TranslationData& td) { LCSTickListClass().Translate(in, out, 12, td); },
            SeededBytes(12), Memory(), OldMac());
    EXPECT_EQ(r.consumed, 12);
    EXPECT_EQ(r.written.size(), 12u);
}

TEST(CountedRecords, DefaultListsDroppedUnlessTheirCountFits)
{
    struct Case {
        int16_t count;
        size_t itemSize;
        bool kept;
    };
    for (const Case c : {Case{3, 8, true}, Case{4, 8, false}, Case{0, 8, false}, Case{-1, 8, false}}) {
        SCOPED_TRACE(c.count);
        Bytes item(c.itemSize, 0);
        Put<int16_t>(item, 0, c.count);
        for (int16_t i = 1; i < static_cast<int16_t>(c.itemSize / 2); ++i)
            Put<int16_t>(item, 2 * i, static_cast<int16_t>(0x100 + i));
        for (int16_t id : {kPartDefaultColors, kPartDefaultPatterns}) {
            const Result r = Dispatch(id, item, Memory(), OldMac());
            if (c.kept) {
                EXPECT_EQ(r.consumed, 2 + 2 * c.count);
                EXPECT_EQ(r.written, (Bytes{0, 3, 1, 1, 1, 2, 1, 3}));
            } else {
                EXPECT_EQ(r.consumed, 0) << "the mark returns to the item's start";
                EXPECT_TRUE(r.written.empty());
            }
        }
    }
}

TEST(CountedRecords, StoredCountsAreCappedByTheirItem)
{
    // Multiple-chart rectangles: count 0 writes the count alone; a count of 5 in an item of 2 rectangles
    // translates 2 and says 2.
    Bytes rects;
    Put<int16_t>(rects, 0, 0);
    Result r = Dispatch(kPartMultiChartRects, rects, Memory(), Common());
    EXPECT_EQ(r.written, (Bytes{0, 0}));
    rects = SeededBytes(2 + 32);
    Put<int16_t>(rects, 0, 5);
    r = Dispatch(kPartMultiChartRects, rects, Memory(), Common());
    EXPECT_EQ(r.consumed, 34);
    ASSERT_EQ(r.written.size(), 34u);
    EXPECT_EQ(Get<int16_t>(r.written, 0), 2);

    // Chart script: count 2 reads 44 bytes, a disabled entry copied like another; count 9 in that item: 2.
    Bytes script(44, 0);
    Put<int32_t>(script, 0, 2);
    Put<int32_t>(script, 4, -7);
    Put<int32_t>(script, 24, 3);
    r = Dispatch(kPartChartScript, script, Memory(), OldMac());
    EXPECT_EQ(r.consumed, 44);
    ASSERT_EQ(r.written.size(), 44u);
    EXPECT_EQ(Bytes(r.written.begin() + 4, r.written.begin() + 8), (Bytes{0xFF, 0xFF, 0xFF, 0xF9}));
    Put<int32_t>(script, 0, 9);
    r = Dispatch(kPartChartScript, script, Memory(), Memory());
    EXPECT_EQ(r.consumed, 44);
    EXPECT_EQ(Get<int32_t>(r.written, 0), 2);
    // An item too small for the count itself is skipped, not read past.
    r = Dispatch(kPartChartScript, Bytes{1, 0}, Memory(), Memory());
    EXPECT_EQ(r.consumed, 2);
    EXPECT_TRUE(r.written.empty());
}

// ---- Exceptions and value labels ---------------------------------------------------------------------------

TEST(ExceptionRecords, TextExceptionsMoveBetweenWindowsAndMacintoshPlaces)
{
    // A Windows memory exception carrying text attributes in graphic places: font 0x0203 in values 0-1,
    // size 12 in value 2.
    Bytes win(46, 0);
    Put<uint32_t>(win, 0, 0x40000000u | 0x100u | 0x200u);
    win[4] = 0x03;
    win[5] = 0x02;
    win[6] = 12;
    win[4 + 20] = 0x55;   // a byte of the area that the text view reads as one of its own members
    auto one = [](QVStream& in, QVStream& out, TranslationData& td) { tXFormatClass().Translate(in, out, td); };
    Result r = RunThrough(one, win, WinMemory(), Memory());
    ASSERT_EQ(r.written.size(), 46u);
    EXPECT_EQ(Get<int16_t>(r.written, 4), 0x0203) << "the text record's font from graphic values 0 and 1";
    EXPECT_EQ(r.written[6], 12) << "its size from graphic value 2";

    // The Macintosh text record from a common file: to Windows memory in graphic places; to Macintosh
    // memory it stays a text record and nothing is copied.
    const Bytes mac = r.written;
    const Bytes common = RunThrough(one, mac, Memory(), Common()).written;
    ASSERT_EQ(common.size(), 48u);
    const Bytes toWin = RunThrough(one, common, Common(), WinMemory()).written;
    EXPECT_EQ(toWin[4], 0x03);
    EXPECT_EQ(toWin[5], 0x02);
    EXPECT_EQ(toWin[6], 12);
    EXPECT_EQ(RunThrough(one, common, Common(), Memory()).written, mac);

    // Without bit 30 the area is graphic attributes in every direction.
    Bytes graphic = RunThrough(one, SeededBytes(46, 3), Memory(), Memory()).written;
    Put<uint32_t>(graphic, 0, 0x100u | 0x200u);
    graphic = RunThrough(one, graphic, Memory(), Memory()).written;
    const Bytes graphicCommon = RunThrough(one, graphic, Memory(), Common()).written;
    const Bytes graphicWin = RunThrough(one, graphicCommon, Common(), WinMemory()).written;
    EXPECT_EQ(RunThrough(one, graphicWin, WinMemory(), Common()).written, graphicCommon);
    EXPECT_EQ(RunThrough(one, graphicCommon, Common(), Memory()).written, graphic);

    // The clearing bit comes after the style bits: style ends as 0.
    tXFormatClass::data d;
    d.flags = tXFormatClass::kTextFlag | 0x40000 | 0x800;
    d.graphic.values[3] = 0x01;
    d.text.style = 0x80;
    tXFormatClass::CopyGraphicToText(d);
    EXPECT_EQ(d.text.style, 0);
}

TEST(ExceptionRecords, ShowValuesByExactSize)
{
    auto sized = [](int16_t part) {
        return [part](const Bytes& item, const Kind& from, const Kind& to) {
            return Dispatch(part, item, from, to);
        };
    };
    // The older layout from memory (56 bytes): written newer, flags bit 0, option 4 = option 3.
    Bytes older(56, 0);
    Put<int16_t>(older, 30, 9);
    older[36] = 2;
    older[37] = 12;
    older[38] = 3;
    Put<int32_t>(older, 44, 100);
    Put<int32_t>(older, 52, 2);
    Result r = sized(45)(older, Memory(), Memory());
    EXPECT_EQ(r.consumed, 56);
    ASSERT_EQ(r.written.size(), 58u);
    EXPECT_EQ(Get<int32_t>(r.written, 52), 3);
    EXPECT_EQ(Get<int16_t>(r.written, 56), 3);
    EXPECT_EQ(r.written[37], 12) << "part 45 keeps option 2";
    EXPECT_EQ(sized(77)(older, Memory(), Memory()).written[37], 3) << "part 77 puts option 2 back in range";
    // 58 bytes: the newer layout; flags 7 become 1 and values 4 and 5 are cleared; flags 2 stay.
    Bytes newer = r.written;
    Put<int32_t>(newer, 52, 7);
    r = sized(45)(newer, Memory(), Memory());
    EXPECT_EQ(Get<int32_t>(r.written, 52), 1);
    EXPECT_EQ(Get<int32_t>(r.written, 44), 0);
    Put<int32_t>(newer, 52, 2);
    EXPECT_EQ(Get<int32_t>(sized(45)(newer, Memory(), Memory()).written, 52), 2);
    // 57 bytes fits neither layout; 55 is smaller than the older one and skipped.
    try {
        sized(45)(Bytes(57, 0), Memory(), Memory());
        ADD_FAILURE() << "no -31117";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrWrongItemSize);
    }
    r = sized(45)(Bytes(55, 0), Memory(), Memory());
    EXPECT_EQ(r.consumed, 55);
    EXPECT_TRUE(r.written.empty());
    // Through a common file and back (both layouts measure 60 there: read as the newer).
    const Bytes common = sized(45)(newer, Memory(), Common()).written;
    ASSERT_EQ(common.size(), 60u);
    const Bytes back = sized(45)(common, Common(), Memory()).written;
    EXPECT_EQ(back, sized(45)(newer, Memory(), Memory()).written);
}

// ---- Chart-level and text records ----------------------------------------------------------------------------

TEST(ChartTextRecords, GeneralRecordAndLegendBlock)
{
    GeneralRec general{};
    general.chartType = kChartTypeLine;
    general.flags = 0x12345678;
    general.legendH.value = 0.25;
    general.legendV.value = -1.5;
    general.legendWidth = 7;
    general.legendFrame = LargeRectRec{1, 2, 3, 4};
    general.plotSize = LargePointRec{100, 200};
    Bytes memory(sizeof general);
    std::memcpy(memory.data(), &general, sizeof general);
    const Result c = Dispatch(kPartGeneral, memory, Memory(), Common());
    ASSERT_EQ(c.written.size(), 72u);
    EXPECT_EQ(Get<int32_t>(c.written, 4), 0x12345678);
    EXPECT_EQ(Get<int32_t>(c.written, 8 + 28), 7) << "legend value 3 at 28 of the block";
    EXPECT_EQ(Get<int32_t>(c.written, 64), 100);
    EXPECT_EQ(Dispatch(kPartGeneral, c.written, Common(), Memory()).written, memory);
    EXPECT_EQ(Dispatch(kPartOverlayGeneral, memory, Memory(), Common()).written, c.written) << "one class for 1 and 117";
    // Shorter than the record in its source: skipped, not read.
    const Result small = Dispatch(kPartGeneral, Bytes(c.written.begin(), c.written.begin() + 60), Common(), Memory());
    EXPECT_EQ(small.consumed, 60);
    EXPECT_TRUE(small.written.empty());
}

TEST(ChartTextRecords, TitleFieldsAreFixedInEveryStream)
{
    InstallTextConversionForCommonFiles();
    AxisTitlesRec titles{};
    titles.text.font = 3;
    const std::string long100(100, 'T');
    std::memcpy(titles.title, long100.c_str(), long100.size() + 1);
    Bytes memory(sizeof titles);
    std::memcpy(memory.data(), &titles, sizeof titles);
    memory = Dispatch(kPartAxisTitles42, memory, Memory(), Memory()).written;   // memory fillers
    const Result c = Dispatch(kPartAxisTitles42, memory, Memory(), Common());
    ASSERT_EQ(c.written.size(), 184u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.written.data() + 40)), long100) << "stored whole";
    EXPECT_EQ(Dispatch(kPartAxisTitles42, c.written, Common(), Memory()).written, memory);
    // Windows memory (the wide text attributes): the title's field is 128 bytes there too.
    const Bytes win = Dispatch(kPartAxisTitles120, c.written, Common(), WinMemory()).written;
    ASSERT_EQ(win.size(), 184u);
    EXPECT_EQ(win[40], 'T');
    // An old Macintosh file's 64-byte field: cut to 63 characters; back in memory a padded 128-byte field.
    InstallTextConversionForOldFiles();
    const Bytes old = Dispatch(kPartAxisTitles42, memory, Memory(), OldMac()).written;
    ASSERT_EQ(old.size(), 114u);
    const Bytes fromOld = Dispatch(kPartAxisTitles42, old, OldMac(), Memory()).written;
    ASSERT_EQ(fromOld.size(), 182u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fromOld.data() + 38)), std::string(63, 'T'));
    EXPECT_EQ(fromOld[38 + 127], 0);
}

TEST(ChartTextRecords, LabelInformationCarriesItsTextOnlyInTheWideLayout)
{
    InstallTextConversionForCommonFiles();
    Bytes memory(24, 0);
    Put<int32_t>(memory, 0, 9);
    Put<int32_t>(memory, 20, -4);
    const Result c = Dispatch(kPartLabelInfo, memory, Memory(), Common());
    ASSERT_EQ(c.written.size(), 28u) << "24 bytes, an empty text, the structure's pad";
    EXPECT_EQ(c.written[24], 0);
    // From a common file with a text: Macintosh memory keeps 24 bytes and no text.
    Bytes withText(c.written.begin(), c.written.begin() + 24);
    for (char ch : std::string("Q3 sales"))
        withText.push_back(static_cast<uint8_t>(ch));
    withText.push_back(0);
    withText.resize(36, 0xBB);
    const Result m = Dispatch(kPartLabelInfo, withText, Common(), Memory());
    EXPECT_EQ(m.written, memory);
    EXPECT_EQ(m.consumed, 36);
    // A Windows version-5 file has an 8-byte text field after the two large points.
    Bytes win5(32, 0);
    Put<int32_t>(win5, 0, 9);
    std::memcpy(win5.data() + 24, "abcdefg", 8);
    const Result w = Dispatch(kPartLabelInfo, win5, Win5File(), Memory());
    EXPECT_EQ(w.consumed, 32);
    EXPECT_EQ(w.written.size(), 24u);
}

// ---- Axis, tick and grid records -----------------------------------------------------------------------------

TEST(ChartAxisRecords, AxisFieldsMoveToTheirCommonOffsetsAndBack)
{
    AxisRec axis{};
    axis.flags = 0x1004;
    axis.axisOn = 1;
    Bytes memory(sizeof axis);
    std::memcpy(memory.data(), &axis, sizeof axis);
    Put<double>(memory, 38, 125.5);    // working omega
    Put<double>(memory, 96, -0.75);    // scale factor
    Put<int32_t>(memory, 136, 4096);   // axis offset
    Put<double>(memory, 156, 1e-300);  // omega setting
    memory = Dispatch(kPartAxis, memory, Memory(), Memory()).written;   // memory fillers
    ASSERT_EQ(memory.size(), 166u);
    const Result c = Dispatch(kPartAxis, memory, Memory(), Common());
    ASSERT_EQ(c.written.size(), 216u);
    EXPECT_EQ(Get<int32_t>(c.written, 32), 0x1004);
    EXPECT_EQ(Get<int16_t>(c.written, 112), 1) << "axis shown";
    EXPECT_EQ(Get<int32_t>(c.written, 168), 4096);
    const Result back = Dispatch(kPartAxis, c.written, Common(), Memory());
    EXPECT_EQ(back.consumed, 216);
    EXPECT_EQ(back.written, memory);
}

TEST(ChartAxisRecords, FillersAndFieldOrderOfGridsAndTickLabels)
{
    // A grid record ends with 0xCCCC in a common file; any filler value read gives the same memory record.
    const Bytes grid = Dispatch(kPartGridTick3, SeededBytes(36, 2), Memory(), Memory()).written;
    Bytes common = Dispatch(kPartGridTick3, grid, Memory(), Common()).written;
    ASSERT_EQ(common.size(), 40u);
    EXPECT_EQ(Get<uint16_t>(common, 38), 0xCCCC);
    common[38] = 0x12;
    EXPECT_EQ(Dispatch(kPartGridTick3, common, Common(), Memory()).written, grid);

    // Tick labels: text, value 2, large point in memory; text, large point, value 2, fillers in a file.
    Bytes label = Dispatch(kPartTickLabel43, SeededBytes(40, 5), Memory(), Memory()).written;
    Put<int16_t>(label, 30, 77);
    Put<int32_t>(label, 32, -9);
    const Bytes file = Dispatch(kPartTickLabel43, label, Memory(), Common()).written;
    ASSERT_EQ(file.size(), 48u);
    EXPECT_EQ(Get<int32_t>(file, 32), -9);
    EXPECT_EQ(Get<int16_t>(file, 40), 77);
    EXPECT_EQ(Get<uint16_t>(file, 42), 0xCCCC);
    EXPECT_EQ(Get<uint32_t>(file, 44), 0xCCCCCCCCu);
    EXPECT_EQ(Dispatch(kPartTickLabel43, file, Common(), Memory()).written, label);

    // 181 and 182: the grid record at its exact size, else the older graphic attribute record.
    EXPECT_EQ(Dispatch(kPartGridTick181, grid, Memory(), Common()).written.size(), 40u);
    const Bytes graphic = Dispatch(41, SeededBytes(30, 7), Memory(), Memory()).written;
    const Result older = Dispatch(kPartGridTick181, graphic, Memory(), Common());
    EXPECT_EQ(older.written, Dispatch(41, graphic, Memory(), Common()).written);
    EXPECT_TRUE(Dispatch(kPartGridTick182, SeededBytes(20), Memory(), Common()).written.empty());
}

TEST(ChartAxisRecords, TickListsCountEntriesWithinTheirItem)
{
    // Count 0: 2 bytes in memory, 8 in a common file.
    Bytes none(2, 0);
    Result r = Dispatch(kPartTickListItem, none, Memory(), Common());
    EXPECT_EQ(r.written.size(), 8u);
    EXPECT_EQ(Dispatch(kPartTickListItem, r.written, Common(), Memory()).written, none);
    // Three entries; an item larger than the list has the rest skipped.
    Bytes three(2 + 36 + 5, 0x5A);
    Put<uint16_t>(three, 0, 3);
    for (int i = 0; i < 3; ++i) {
        Put<double>(three, 2 + 12 * i, i * 2.5);
        Put<int16_t>(three, 2 + 12 * i + 8, 0);
        Put<int16_t>(three, 2 + 12 * i + 10, static_cast<int16_t>(i & 1));
    }
    r = Dispatch(kPartTickListItem, three, Memory(), Common());
    EXPECT_EQ(r.consumed, 43);
    ASSERT_EQ(r.written.size(), 8u + 48u);
    EXPECT_EQ(Dispatch(kPartTickListItem, r.written, Common(), Memory()).written, Bytes(three.begin(), three.begin() + 38));
    // A count of 40000 is unsigned, and capped by the item: 3 entries fit.
    Put<uint16_t>(three, 0, 40000);
    r = Dispatch(kPartTickListItem, three, Memory(), Memory());
    EXPECT_EQ(Get<uint16_t>(r.written, 0), 3);
    EXPECT_EQ(r.written.size(), 38u);
}

// ---- Series and chart-type options ---------------------------------------------------------------------------

TEST(ChartSeriesRecords, ErrorBarValueFiveChangesWidthWithTheLayout)
{
    // Value 5 = -2 from memory: the 32-bit -2 in a common file, then a 0 byte after value 9.
    Bytes memory(66, 0);
    Put<int16_t>(memory, 0, 1);
    Put<int16_t>(memory, 32, -2);
    Put<uint16_t>(memory, 64, 9);
    const Result c = Dispatch(kPartErrorBarInfo, memory, Memory(), Common());
    ASSERT_EQ(c.written.size(), 104u);
    EXPECT_EQ(Bytes(c.written.begin() + 52, c.written.begin() + 56), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(c.written[100], 0);
    EXPECT_EQ(Dispatch(kPartErrorBarInfo, c.written, Common(), Memory()).written, memory);
    // 70000 in a common file: 4464 in memory.
    Bytes wide = c.written;
    Put<int32_t>(wide, 52, 70000);
    EXPECT_EQ(Get<int16_t>(Dispatch(kPartErrorBarInfo, wide, Common(), Memory()).written, 32), 4464);
    // The three-direction record: 328 bytes in a common file, 206 in memory.
    Bytes three = Repeat(memory, 3);
    Put<uint16_t>(three, 198, 2);
    Put<int32_t>(three, 200, -1);
    Put<int16_t>(three, 204, 5);
    const Result c3 = Dispatch(kPartErrorBarInfo2_110, three, Memory(), Common());
    ASSERT_EQ(c3.written.size(), 328u);
    EXPECT_EQ(Get<int32_t>(c3.written, 316), -1);
    EXPECT_EQ(Dispatch(kPartErrorBarInfo2_115, c3.written, Common(), Memory()).written, three);
}

TEST(ChartSeriesRecords, OptionsInTheirTwoFieldOrders)
{
    // Bubble options: 64 bytes in both layouts, the big-bubble series at 46 in memory and 6 in a file.
    Bytes bubble(64, 0);
    Put<int32_t>(bubble, 0, 11);
    Put<int16_t>(bubble, 20, 3);
    Put<int32_t>(bubble, 22, 0x12);
    Put<int16_t>(bubble, 46, 2);
    Put<int32_t>(bubble, 56, -8);
    Result r = Dispatch(kPartBubbleOptions, bubble, Memory(), Common());
    ASSERT_EQ(r.written.size(), 64u);
    EXPECT_EQ(Get<int16_t>(r.written, 4), 3);
    EXPECT_EQ(Get<int16_t>(r.written, 6), 2);
    EXPECT_EQ(Get<int32_t>(r.written, 24), 0x12);
    EXPECT_EQ(Get<int32_t>(r.written, 56), -8);
    EXPECT_EQ(Dispatch(kPartBubbleOptions, r.written, Common(), Memory()).written, bubble);

    // Vector options: 32 bytes in memory, 48 in a file with the pivot point and the data type first.
    Bytes vector(32, 0);
    Put<int32_t>(vector, 0, 0xC);
    Put<int16_t>(vector, 4, 2);
    Put<double>(vector, 10, 1.25);
    Put<int16_t>(vector, 20, 3);
    r = Dispatch(kPartVectorOptions, vector, Memory(), Common());
    ASSERT_EQ(r.written.size(), 48u);
    EXPECT_EQ(Get<int16_t>(r.written, 0), 3);
    EXPECT_EQ(Get<int16_t>(r.written, 2), 2);
    EXPECT_EQ(Get<int32_t>(r.written, 4), 0xC);
    EXPECT_EQ(Dispatch(kPartVectorOptions, r.written, Common(), Memory()).written, vector);

    // An area record's trailing value takes no pad: 34 bytes in a common file.
    const Bytes area = Dispatch(kPartArea23, SeededBytes(32, 4), Memory(), Memory()).written;
    EXPECT_EQ(Dispatch(kPartArea23, area, Memory(), Common()).written.size(), 34u);
}

TEST(ChartStatisticsRecords, CandlesByExactSizeAndQualityControlLabels)
{
    // The increasing candle: 36 bytes in a common file; an item of another size is the older graphic record.
    const Bytes candle = Dispatch(kPartCandleInc274, SeededBytes(32, 3), Memory(), Memory()).written;
    ASSERT_EQ(candle.size(), 32u);
    const Result c = Dispatch(kPartCandleInc274, candle, Memory(), Common());
    ASSERT_EQ(c.written.size(), 36u);
    EXPECT_EQ(Dispatch(kPartCandleInc274, c.written, Common(), Memory()).written, candle);
    EXPECT_EQ(Dispatch(kPartCandleDec275, candle, Memory(), Common()).written.size(), 34u);
    const Bytes graphic = Dispatch(41, SeededBytes(30, 7), Memory(), Memory()).written;
    EXPECT_EQ(Dispatch(kPartCandleInc274, graphic, Memory(), Common()).written, Dispatch(41, graphic, Memory(), Common()).written);
    // Quality-control labels from an old file (100 bytes) become 104 in memory.
    const Bytes labels = Dispatch(kPartQCLabels, SeededBytes(104, 9), Memory(), Memory()).written;
    const Bytes old = Dispatch(kPartQCLabels, labels, Memory(), OldMac()).written;
    ASSERT_EQ(old.size(), 100u);
    EXPECT_EQ(Dispatch(kPartQCLabels, old, OldMac(), Memory()).written.size(), 104u);
}

// ---- Data, curve and formula-state records -------------------------------------------------------------------

TEST(ChartDataRecords, FormEntriesOverflowAndWideOnlyValues)
{
    auto entry = [](QVStream& in, QVStream& out, TranslationData& td) { FormEntryClass().Translate(in, out, td); };
    auto commonEntry = [](int32_t row, int32_t column, int32_t length) {
        Bytes b(20, 0);
        Put<uint16_t>(b, 0, 7);
        Put<int32_t>(b, 4, length);
        Put<int32_t>(b, 8, row);
        Put<int32_t>(b, 12, column);
        Put<int32_t>(b, 16, 99);
        return b;
    };
    Result r = RunThrough(entry, commonEntry(32767, 3, 4), Common(), Memory());
    EXPECT_EQ(r.written, (Bytes{7, 0, 0xFF, 0x7F, 3, 0, 4, 0}));
    struct Case {
        int32_t row, column, length;
        const char* message;
    };
    for (const Case c : {Case{32768, 0, 0, "FormEntry value overflow startRow"},
                         Case{0, 40000, 0, "FormEntry value overflow startCol"},
                         Case{0, 0, 32768, "FormEntry value overflow length"}}) {
        try {
            RunThrough(entry, commonEntry(c.row, c.column, c.length), Common(), Memory());
            ADD_FAILURE() << c.message;
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), kQVErrFormEntryTooLarge);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // From memory the fourth value and the header's wide value are 0.
    r = RunThrough(entry, Bytes{7, 0, 1, 0, 2, 0, 3, 0}, Memory(), Common());
    EXPECT_EQ(Get<int32_t>(r.written, 16), 0);
    EXPECT_EQ(Get<int32_t>(r.written, 4), 3) << "the length first in the wide order";
    auto header = [](QVStream& in, QVStream& out, TranslationData& td) { FormHeaderClass().Translate(in, out, td); };
    EXPECT_EQ(RunThrough(header, Bytes{1, 0, 2, 0}, Memory(), Common()).written, (Bytes{1, 0, 2, 0, 0, 0, 0, 0}));
}

TEST(ChartDataRecords, WidthsFillersAndPackingOfTheirOwn)
{
    // Curve definition options: a 32-bit third value of 70000 arrives in memory as 4464.
    Bytes options(24, 0);
    Put<int32_t>(options, 4, 70000);
    EXPECT_EQ(Get<int16_t>(Dispatch(kPartCurveDefineOptions, options, Common(), Memory()).written, 4), 4464);
    // The data record ends with CC CC CC CC in a common file.
    Bytes data(60, 0);
    Put<double>(data, 0, 1e300);
    Put<double>(data, 10, -1e300);
    const Bytes common = Dispatch(kPartData, data, Memory(), Common()).written;
    ASSERT_EQ(common.size(), 96u);
    EXPECT_EQ(Bytes(common.begin() + 92, common.end()), (Bytes{0xCC, 0xCC, 0xCC, 0xCC}));
    EXPECT_EQ(Dispatch(kPartData, common, Common(), Memory()).written, data);
    // An identifier table entry is 92 bytes at packing 2 in a common file too, its float at 18, and the
    // stream's packing is its own again afterwards.
    Bytes ident(92, 0);
    Put<int32_t>(ident, 0, 5);
    Put<uint32_t>(ident, 6, 0x12345678);   // a handle: never saved
    Put<double>(ident, 18, 0.5);
    ident[91] = 'z';
    const Result c = Dispatch(kPartFIdentTable, ident, Memory(), Common());
    ASSERT_EQ(c.written.size(), 92u);
    EXPECT_EQ(Get<uint32_t>(c.written, 6), 0u);
    EXPECT_EQ(c.written[91], 'z');
    Put<uint32_t>(ident, 6, 0);
    EXPECT_EQ(Dispatch(kPartFIdentTable, c.written, Common(), Memory()).written, ident);
    // The curve parameters, the largest part, through a common file and back.
    const Bytes curve = Dispatch(kPartCurveParam, SeededBytes(2858, 1), Memory(), Memory()).written;
    ASSERT_EQ(curve.size(), 2858u);
    const Bytes curveCommon = Dispatch(kPartCurveParam, curve, Memory(), Common()).written;
    EXPECT_EQ(curveCommon.size(), 3568u);
}

namespace {

// A curve formula state in memory: two int16, the options record, three token streams (an empty one, then
// two each after a byte that belongs to no stream), a zero-ended text between zero bytes, an int16, two
// identifier table entries and three bytes left over.
Bytes CurveFormulaState()
{
    Bytes b;
    for (uint8_t v : {1, 0, 2, 0})
        b.push_back(v);
    Bytes options(16, 0);   // its pad bytes are 0, as every record the program writes
    options[0] = 3;
    options[2] = 4;
    b.insert(b.end(), options.begin(), options.end());
    const Bytes stream = {0xFF, 0xFF, 0x00, 0x14, 0x03, 0x00, 0x02, 'a', 'b', 0, 0};   // a text token
    b.push_back(0x00);   // the first stream: empty
    for (int i = 0; i < 2; ++i) {
        b.push_back(0x11);
        b.insert(b.end(), stream.begin(), stream.end());
    }
    for (uint8_t v : Bytes{0, 'f', '(', 'x', ')', 0, 0, 9, 0})
        b.push_back(v);
    Bytes entries(2 * 92, 0);   // their handle words are memory-only: 0 as stored
    entries[0] = 7;
    entries[92] = 8;
    b.insert(b.end(), entries.begin(), entries.end());
    for (uint8_t v : {0xA1, 0xA2, 0xA3})
        b.push_back(v);
    return b;
}

int32_t ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

std::pair<bool, Bytes> SkipNullCopies(const Bytes& source)
{
    bool skipped = false;
    const Result r = RunThrough([&](QVStream& in, QVStream& out, TranslationData&) { skipped = SkipNull(in, out); },
                                source, Memory(), Common());
    return {skipped, r.written};
}

Result CurveState(const Bytes& item, const Kind& from, const Kind& to, int32_t size = -1)
{
    return RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) {
        CurveDirtyClass().Translate(in, out, size < 0 ? int32_t(item.size()) : size, td);
    }, item, from, to);
}

}  // namespace

TEST(CurveFormulaState, TranslatesItsStreamsTextAndEntriesAndStopsAtItsItem)
{
    const Bytes mem = CurveFormulaState();
    const Result common = CurveState(mem, Memory(), Common());
    EXPECT_EQ(common.consumed, int32_t(mem.size())) << "the 'z' bytes after the item are not read";
    EXPECT_EQ(Bytes(common.written.end() - 3, common.written.end()), (Bytes{0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(common.written.size(), mem.size() + 8) << "the options record is 8 bytes wider in common files";
    const Result back = CurveState(common.written, Common(), Memory());
    EXPECT_EQ(back.written, mem);

    // No token stream where the second should begin: refused inside the item, not searched past it.
    Bytes damaged = mem;
    damaged.resize(4 + 16 + 2);
    EXPECT_EQ(ErrorOf([&] { CurveState(damaged, Memory(), Common()); }), kQVErrReadingFile);
    EXPECT_EQ(SkipNullCopies({0x00, 0x05}), (std::pair<bool, Bytes>{true, {0x00}}));
    EXPECT_EQ(SkipNullCopies({0x05, 0x00}), (std::pair<bool, Bytes>{false, {}}));
}
