// BubblesTest.cpp - bubble charts: every point a circle centred on its two values, its diameter from its
// size through the linear, area or volume mapping of the size axis.
#include "chart/types2d/Bubbles.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

// A plot frame 400 points wide and 300 high: the default maximum bubble size is 300 x 256 / 4 = 19200.
constexpr LargeRectRec kWideFrame = {12800, 12800, 12800 + 76800, 12800 + 102400};

// Rows of (first value, second value, size) per series, side by side.
void PrepareBubbles(BuiltChart& chart, const std::vector<std::vector<SheetCell>>& rows, uint32_t setFlags = 0)
{
    // The final 3 groups the columns by threes, so a row of six cells gives one point to each of
    // two series, and a row of three gives one series.
    test_support::PreparePairs(chart, kChartTypeBubble, kChartTypeBubble, rows, setFlags, 3);
    chart.record.plotFrame = kWideFrame;
}

// Call this between PrepareBubbles and BuildPrepared, since the build reads the stored options.
// The largest diameter is 19200, the default for kWideFrame, so changing the frame leaves the
// diameters expected by the callers as they are.
void StoreMethod(BuiltChart& chart, int16_t method)
{
    BubbleOptionsRec options{};
    options.maxBubbleSize = 19200;
    options.sizeMethod = method;
    options.legendFlags = 0x61;
    options.legendGap = 2048;
    test_support::StoreBefore(chart, kPartBubbleOptions, 0, options);
}

// The sizes 0..37 of the size-axis example, one point each at (category, category).
std::vector<std::vector<SheetCell>> SizeRows()
{
    // The order of the sizes fixes the categories the test looks up: size 0 is category 1, 5 is 2,
    // 10 is 3, 20 is 4, 30 is 5 and 37 is 6.
    std::vector<std::vector<SheetCell>> rows;
    for (double size : {0.0, 5.0, 10.0, 20.0, 30.0, 37.0})
        rows.push_back({size / 10 + 1, size / 10 + 2, size});
    return rows;
}

// The key is the category alone, so this suits charts of one series: with two series, or a point
// drawn twice, the later element replaces the earlier one. A test that must notice duplicates
// counts ElementsOf itself.
std::map<int16_t, ElementRec> BubblesByCategory(const BuiltChart& chart)
{
    std::map<int16_t, ElementRec> out;
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartBubble152)))
        out.insert_or_assign(e.category, e);
    return out;
}

// Only the width is measured; that the height equals it is checked in
// EachBubbleIsCentredOnItsValuesInTheSeriesColour.
int32_t Diameter(const ElementRec& e)
{
    return e.defRect.right - e.defRect.left;
}

TEST(Bubbles, DiametersFollowTheSizeMethodOnTheScaledSizeAxis)
{
    struct Case { int16_t method; std::map<int16_t, int32_t> diameters; };   // by category
    // With a span of 40 and a largest diameter of 19200, size 20 (category 4) gives sqrt(20/40) x
    // 19200 = 13576 by area and the cube root of 20/40 x 19200 = 15239 by volume. Size 10
    // (category 3) gives 10 x 19200 / 40 = 4800 by the linear method.
    const Case cases[] = {
        // Area: a quarter of the span gives half the diameter; 37 of 40 gives sqrt(37/40) of it.
        {kBubbleSizeArea, {{1, 0}, {3, 9600}, {4, 13576}, {6, 18466}}},
        // Volume: an eighth of the span gives half the diameter.
        {kBubbleSizeVolume, {{1, 0}, {2, 9600}, {4, 15239}}},
        // Linear: value x S / omega.
        {kBubbleSizeLinear, {{1, 0}, {3, 4800}, {5, 14400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("method " + std::to_string(c.method));
        BuiltChart chart;
        PrepareBubbles(chart, SizeRows());
        StoreMethod(chart, c.method);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        // Axis 5 is the size axis. Its automatic scale rounds the largest size, 37, up to 40, and
        // all the expected diameters rest on that span, so it is checked first.
        const AxisRec size = test_support::BuiltAxis(5);
        EXPECT_DOUBLE_EQ(size.alpha.value, 0);
        EXPECT_DOUBLE_EQ(size.omega.value, 40);
        EXPECT_DOUBLE_EQ(size.majorStep.value, 20);
        const auto bubbles = BubblesByCategory(chart);
        // Size 0 lies on the axis's lower end, so its bubble is still an element, with a diameter
        // of 0, and all six points are counted.
        EXPECT_EQ(bubbles.size(), 6u);
        for (const auto& [category, d] : c.diameters) {
            ASSERT_TRUE(bubbles.count(category)) << category;
            EXPECT_NEAR(Diameter(bubbles.at(category)), d, 1) << "category " << category;
        }
    }
}

TEST(Bubbles, EachBubbleIsCentredOnItsValuesInTheSeriesColour)
{
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "switched" : "upright");
        BuiltChart chart;
        PrepareBubbles(chart, {{1, 2, 10, 3, 1, 20}, {4, 5, 30, 2, 6, 40}},
                       switched ? uint32_t(kGeneralFlagAxesSwitched) : 0u);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        const std::vector<ElementRec> bubbles = chart.ElementsOf(int16_t(-kPartBubble152));
        ASSERT_EQ(bubbles.size(), 4u);
        // Indexed by series, then category, both less one. The row {1, 2, 10, 3, 1, 20} is
        // category 1, so series 2 has first value 3 and second value 1 there.
        const double first[2][2] = {{1, 4}, {3, 2}}, second[2][2] = {{2, 5}, {1, 6}};
        const AxisRec x = test_support::BuiltAxis(3), y = test_support::BuiltAxis(1);
        for (const ElementRec& e : bubbles) {
            const double a = first[e.series - 1][e.category - 1], b = second[e.series - 1][e.category - 1];
            // Switching the axes moves the first value to the vertical direction: the point (3, 1)
            // is expected at 3 across and 1 up when upright, and at 1 across and 3 up when
            // switched. Axis 3 stays the horizontal one and axis 1 the vertical one in both cases.
            const double h = switched ? b : a, v = switched ? a : b;
            EXPECT_NEAR((e.defRect.left + e.defRect.right) / 2.0, LargeOf(h, &x), 1);
            EXPECT_NEAR((e.defRect.top + e.defRect.bottom) / 2.0, LargeOf(v, &y), 1);
            EXPECT_EQ(Diameter(e), e.defRect.bottom - e.defRect.top);
            EXPECT_EQ(e.type, kDrawingTypeOval);
            GraphicElement defaults{};
            GetDefaultGraphic(&defaults, e.series);
            // The unary plus hands gtest a promoted copy of the value instead of a reference to
            // the record's field.
            EXPECT_EQ(+e.attr.graphic.fillColor, +defaults.fillColor);
            EXPECT_NE(e.flags & kElemFlagDataPart, 0u);
        }
    }
}

TEST(Bubbles, PointsOffTheSizeAxisOrWithoutValuesAreSkipped)
{
    // A manual size axis 10..40: a size below 10 is not drawn, one above 40 is drawn larger than S; the
    // linear method measures from 0, not from alpha.
    BuiltChart chart;
    // Categories 1 to 5 in turn: a size below the axis, one on it, one above it, a missing first
    // value and a missing size. Only categories 2 and 3 are to be drawn.
    PrepareBubbles(chart, {{1, 1, 5}, {2, 2, 30}, {3, 3, 50}, {SheetCell(), 4, 20}, {5, 5, SheetCell()}});
    StoreMethod(chart, kBubbleSizeLinear);
    AxisRec size{};
    GetFormat(-kPartAxis, 5, 0, &size, sizeof size);
    // The flags are replaced as a whole, without the automatic alpha and omega flags, so that the
    // build keeps the ends 10 and 40 set here.
    size.flags = kAxisFlagValue | kAxisFlagAutoMajor | kAxisFlagAutoMinor;
    size.alpha.value = 10;
    size.omega.value = 40;
    size.axisOn = 1;
    size.axisNumber = 5;
    test_support::StoreBefore(chart, -kPartAxis, 5, size);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    const auto bubbles = BubblesByCategory(chart);
    ASSERT_EQ(bubbles.size(), 2u);
    // Size 30 gives 14400; measured from alpha it would be 20/30 of 19200, or 12800. Size 50 gives
    // 24000, which is more than the largest bubble size.
    EXPECT_NEAR(Diameter(bubbles.at(2)), 30 * 19200 / 40, 1);
    EXPECT_NEAR(Diameter(bubbles.at(3)), 50 * 19200 / 40, 1);
}

TEST(Bubbles, SizeMappingWithoutASpanGivesZero)
{
    struct Case { int16_t method; double alpha, omega, value; int32_t diameter; };
    // Method 7 is none of the three mappings and gives 0. On the reversed axis, (30 - 40) / (0 -
    // 40) is a quarter of the span, and its square root gives half of 19200.
    const Case cases[] = {
        {kBubbleSizeArea, 10, 10, 10, 0},   {kBubbleSizeVolume, 10, 10, 30, 0}, {kBubbleSizeLinear, 0, 0, 5, 0},
        {kBubbleSizeArea, 0, 40, 10, 9600}, {kBubbleSizeVolume, 0, 40, 5, 9600}, {7, 0, 40, 40, 0},
        {kBubbleSizeArea, 40, 0, 30, 9600}, // a reversed axis measures from alpha too
    };
    for (const Case& c : cases) {
        BubbleBuildRec record;
        std::memset(&record, 0, sizeof record);
        record.sizeAxis.alpha.value = c.alpha;
        record.sizeAxis.omega.value = c.omega;
        record.options.maxBubbleSize = 19200;
        record.options.sizeMethod = c.method;
        // No builder runs here, so the test supplies the exponent of the cube root itself. The
        // Init calls receive nothing but the record, so the axis ends and the largest size are
        // filled in before them.
        record.oneThird = 1.0 / 3.0;
        record.size.n.number = c.value;
        if (c.method == kBubbleSizeArea)
            InitAreaToLarge(&record);
        if (c.method == kBubbleSizeVolume)
            InitVolumeToLarge(&record);
        // A zero span or an unlisted method still returns noErr; only the diameter shows it.
        ASSERT_EQ(CalcBubbleRect(&record), noErr);
        EXPECT_EQ(record.rect.right - record.rect.left, c.diameter)
            << c.method << " " << c.alpha << ".." << c.omega << " at " << c.value;
    }
}

// The bubbles as text, for comparing two builds.
std::string BubbleDump(const BuiltChart& chart)
{
    std::ostringstream out;
    // The elements are written in table order, so two dumps are equal only if the drawing order
    // matches as well as the rectangles and colours.
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartBubble152)))
        out << e.series << "/" << e.category << " [" << e.defRect.top << " " << e.defRect.left << " "
            << e.defRect.bottom << " " << e.defRect.right << "] " << +e.attr.graphic.fillColor << "\n";
    return out.str();
}

TEST(Bubbles, TheBuilderAloneDrawsWhatTheScriptDraws)
{
    // Data only: the tick lists the frame steps read live for one build only.
    BuiltChart chart;
    PrepareBubbles(chart, {{1, 2, 10, 3, 1, 20}, {4, 5, 30, 2, 6, 40}, {2, 2, 5, 5, 5, 15}}, kGeneralFlagDataOnly);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    // The dump and the part counts are taken now because the table they come from is deleted
    // below.
    const std::string byScript = BubbleDump(chart);
    EXPECT_EQ(chart.ElementsOf(int16_t(-kPartBubble152)).size(), 6u);
    std::map<int16_t, size_t> scriptParts;
    for (const ElementRec& e : chart.Elements())
        ++scriptParts[e.partId];

    (*chart.table)->polyList = EndPolyList();
    (*chart.table)->listsOwned = 1;
    DeleteATable(DocWindow{}, chart.table, 0);
    ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    // The builder takes no arguments and works on globals: theEHH must point to the new table
    // before the call, and the rest is what BuildPrepared left behind.
    theEHH = chart.table;
    ASSERT_EQ(BuildFunctions[kChartTypeBubble](), noErr);
    EXPECT_EQ(BubbleDump(chart), byScript);
    // The comparison walks the builder's parts only, so parts that the script adds are ignored. A
    // part the script did not draw reads as 0 from scriptParts and fails.
    std::map<int16_t, size_t> builderParts;
    for (const ElementRec& e : chart.Elements())
        ++builderParts[e.partId];
    // The legend comes from the chart build around the builder, not from the builder.
    for (const auto& [part, count] : builderParts)
        EXPECT_EQ(count, scriptParts[part]) << "part " << part;
}

TEST(Bubbles, DefaultsOfTheType)
{
    BuiltChart chart;
    PrepareBubbles(chart, {{1, 2, 10}});
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    GeneralRec general{};
    // GetFormat may return zero or a negative value here; only a positive result counts as
    // failure.
    ASSERT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    EXPECT_EQ(+general.chartType, kChartTypeBubble);
    LabelInfoRec info{};
    ASSERT_LE(GetFormat(-kPartLabelInfo, 5, 0, &info, sizeof info), 0);
    EXPECT_EQ(+info.flags, 12u);
    EXPECT_EQ(+info.labelRotation, 5);
    for (int16_t part : {kPartGraphicElement237, kPartGraphicElement238}) {
        GraphicElement frame{};
        ASSERT_LE(GetFormat(part, 0, 0, &frame, sizeof frame), 0);
        if (theGeneral.flags & kGeneralFlagSpecialColors) {
            EXPECT_EQ(+frame.fillColor, 106) << part;
            EXPECT_EQ(+frame.lineColor, 112) << part;
        } else {
            EXPECT_EQ(+frame.fillPattern, 2) << part;
            EXPECT_EQ(+frame.fillColor, 0) << part;
        }
    }
    AxisRec axis2{};
    ASSERT_LE(GetFormat(-kPartAxis, 2, 0, &axis2, sizeof axis2), 0);
    EXPECT_EQ(+axis2.flags, 0x3C04u | 0x100u);
    EXPECT_EQ(+axis2.axisNumber, 2);
}

TEST(Bubbles, ABrokenFirstAxisBuildsEachSegmentWithItsOwnPoints)
{
    // The first values on a manual axis 0..10 broken between 4 and 6: the points at 1, 2 lie in the lower
    // segment, 8, 9 in the upper one, and 5 in the break; each point is drawn once, in its own segment.
    BuiltChart chart;
    PrepareBubbles(chart, {{1, 2, 10}, {2, 3, 10}, {5, 4, 10}, {8, 5, 10}, {9, 6, 10}});
    AxisRec x{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 3, 0, &x, sizeof x), 0);
    // With the automatic flags cleared, the build keeps the ends and the step set below instead of
    // scaling the axis to the data.
    x.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor);
    x.alpha.value = 0;
    x.omega.value = 10;
    x.majorStep.value = 2;
    // The count of 1 goes with the single break record stored below under the same axis number, 3.
    x.breakCount = 1;
    x.axisNumber = 3;
    test_support::StoreBefore(chart, int16_t(-kPartAxis), 3, x);
    AxisBreakRec axisBreak;
    std::memset(&axisBreak, 0, sizeof axisBreak);
    axisBreak.breakLow.value = 4;
    axisBreak.breakHigh.value = 6;
    axisBreak.position.value = 0.5;
    test_support::StoreBefore(chart, int16_t(-kPartAxisBreak), 3, axisBreak);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    const auto bubbles = BubblesByCategory(chart);
    // Counted from the elements and not from the map, which would hide a point drawn once in each
    // segment.
    EXPECT_EQ(chart.ElementsOf(int16_t(-kPartBubble152)).size(), 4u);
    EXPECT_EQ(bubbles.count(3), 0u) << "the point in the break";
    EXPECT_EQ(theGeneral.flags & kGeneralFlagClipBroken, 0u) << "the clip flag is put back";
    // Both start as copies of the whole axis; GetBrokenAxisRecord then turns each into the record
    // of its segment, 0 for the lower and 1 for the upper.
    AxisRec lower = test_support::BuiltAxis(3), upper = test_support::BuiltAxis(3);
    ASSERT_LE(GetBrokenAxisRecord(&lower, 0), 0);
    ASSERT_LE(GetBrokenAxisRecord(&upper, 1), 0);
    struct Expect { int16_t category; double x; const AxisRec* segment; };
    // Each position is computed with the record of the point's own segment: category 4 has the
    // first value 8, above the break at 4 to 6, so it is placed by the upper one.
    for (const Expect& e : {Expect{1, 1, &lower}, Expect{2, 2, &lower}, Expect{4, 8, &upper}, Expect{5, 9, &upper}}) {
        ASSERT_TRUE(bubbles.count(e.category)) << e.category;
        const LargeRectRec r = bubbles.at(e.category).defRect;
        EXPECT_NEAR((r.left + r.right) / 2.0, LargeOf(e.x, e.segment), 1) << e.category;
    }
}

}  // namespace
