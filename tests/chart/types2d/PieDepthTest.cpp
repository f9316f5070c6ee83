// PieDepthTest.cpp - the angle routines pie slices and arcs share, and pies with depth: the painting order
// of the slices, the skirts and cut faces, and builds over damaged pie records.
#include "chart/types2d/PieDepth.h"

#include "chart/engine/ChartRecords.h"
#include "core/SparseList.h"
#include "tests/chart/types2d/PieCharts.h"
#include "tests/support/DamagedRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::PieChart;
using test_support::SheetCell;

// One question to IsCWBetween(a, b, c): does direction b lie on the clockwise way from a to c,
// both ends included? The middle argument is the one asked about, a is the start and c the end.
struct BetweenCase {
    int32_t a, b, c;
    int16_t want;
    const char* why;
};
// One turn in units of 1/256 degree: 360 * 256 = 92160, so 23040 is three o'clock and 46080 six
// o'clock.
constexpr int32_t T = 92160;
// The rows keep apart two cases that a plain remainder would merge: c equal to a is an empty way
// that holds its start alone, while c one or more whole turns from a covers the circle. The last
// two rows need differences wider than 32 bits: INT32_MAX - INT32_MIN is 4294967295, which leaves
// 34815 after whole turns and so lies past an extent of 10.
constexpr BetweenCase kBetweenCases[] = {
    {T, 0, 23040, 1, "the same direction one turn apart"},
    {0, 46080, 0, 0, "an empty way holds nothing but its start"},
    {0, 0, 0, 1, "the start itself"},
    {0, 23040, 46080, 1, "inside"},
    {0, 46080, 46080, 1, "the end is included"},
    {0, 69120, 46080, 0, "past the end"},
    {69120, 0, 23040, 1, "across twelve o'clock"},
    {69120, 46080, 23040, 0, "outside a way across twelve o'clock"},
    {-15360, 0, 7680, 1, "a negative start"},
    {0, 46080, T, 1, "a whole turn covers everything"},
    {0, 46080, -T, 1, "exactly a turn below counts as a whole turn"},
    {0, 46080, -2 * T, 1, "two turns below as well"},
    {0, 23040, 46080 - 3 * T, 1, "c whole turns below comes back to its place"},
    {0, 69120, 46080 - 3 * T, 0, "and keeps its extent"},
    {5 * T + 100, 100 - 7 * T, 5 * T + 200, 1, "b any number of turns away"},
    {INT32_MIN, INT32_MAX, INT32_MIN + 10, 0, "angles a 32-bit range apart do not overflow"},
    {INT32_MAX - 10, INT32_MAX, INT32_MIN, 1, "nor across the wrap of the type"},
};

TEST(IsCWBetween, AnswersForEveryWayRoundTheCircle)
{
    for (const BetweenCase& c : kBetweenCases)
        EXPECT_EQ(IsCWBetween(c.a, c.b, c.c), c.want) << c.why << ": " << c.a << ", " << c.b << ", " << c.c;
    // IsBetween takes its arguments in the same order but knows no circle: a range from 2 to 1 is
    // not read as running round, so 1 is outside it.
    EXPECT_TRUE(IsBetween(1, 1, 2));
    EXPECT_TRUE(IsBetween(1, 2, 2));
    EXPECT_FALSE(IsBetween(1, 3, 2));
    EXPECT_FALSE(IsBetween(2, 1, 1));
}

TEST(ArcEndlcs, PointsOnTheEllipseClockwiseFromTwelveOClock)
{
    // The radii differ, and so do the centre's coordinates, so a swap of vertical and horizontal
    // shows in the results. Points are written (v, h), and v grows downward.
    ElementRec arc{};
    arc.origin = {1000, 2000};
    arc.typeData[kArcVRadius] = 500;
    arc.typeData[kArcHRadius] = 800;
    struct Case { int32_t angle; int32_t v, h; };
    // The expected points are v = 1000 - cos * 500 and h = 2000 + sin * 800. At 11520 (45 degrees)
    // the two shifts are 353.55 and 565.68. The row -23040 must give the same point as 69120, nine
    // o'clock.
    const Case cases[] = {{0, 500, 2000}, {23040, 1000, 2800}, {46080, 1500, 2000}, {69120, 1000, 1200},
                          {-23040, 1000, 1200}, {11520, 1000 - 353, 2000 + 565}};
    for (const Case& c : cases) {
        const LargePointRec p = ArcEndlcs(&arc, c.angle);
        // Truncation toward zero: cos 90 degrees is 6e-17, not 0, so a coordinate may lie one unit low.
        EXPECT_NEAR(p.v, c.v, 1) << c.angle;
        EXPECT_NEAR(p.h, c.h, 1) << c.angle;
    }
}

// Skirts and faces of slices 1..slices in colours of their own: 20 + slice and 40 + slice.
void StoreDepthParts(int16_t slices)
{
    // The slice number is the first key of both records and matches the elements' series. Slice 3
    // gets colour 23 for its skirt and 43 for its face, so the fill colour tells which record an
    // element was drawn from. The two colour ranges stay apart up to 20 slices.
    for (int16_t slice = 1; slice <= slices; ++slice) {
        PieSkirtRec skirt{};
        skirt.graphic.fillColor = uint8_t(20 + slice);
        PieChart::Store(int16_t(-kPartPieSkirt), slice, 0, skirt);
        PieTopFaceRec face{};
        face.graphic.fillColor = uint8_t(40 + slice);
        PieChart::Store(int16_t(-kPartPieTopFace35), slice, 0, face);
    }
}

// A pie of one ring over |values| (category order), with the depth offset (v, h) and the options' bits.
void SetupDepthPie(PieChart& pie, const std::vector<SheetCell>& values, int32_t depthV, int32_t depthH,
                   int16_t options = 0)
{
    std::vector<std::vector<SheetCell>> rows;
    for (const SheetCell& v : values)
        rows.push_back({v});
    pie.Setup(kChartTypePie, rows);
    // A failed assertion inside Setup only returns from Setup, so the failure has to be asked for
    // here. The same holds for this function, which is why its callers check again before they
    // build.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The depth flag goes into the stored general record and into theGeneral as well, so that the
    // list and the current global agree. Starting from a copy of theGeneral keeps its other
    // fields.
    GeneralRec general = theGeneral;
    general.flags |= kGeneralFlagDepth;
    PieChart::Store(kPartGeneral, 0, 0, general);
    theGeneral = general;
    PieChart::Store(kPartDepth, 0, 0, DepthRec{depthV, depthH});
    PieOptionsRec record{};
    record.options = options;
    PieChart::Store(kPartPieOptions, 0, 0, record);
    StoreDepthParts(int16_t(values.size()));
}

// Builds the slices, moves them and adds the depth: BuildPieDepth's status.
OSErr BuildWithDepth()
{
    // One build record serves the slices and the depth. The order matters: the arcs must exist
    // before they are moved, and the depth is added to arcs in their final place. The first status
    // other than noErr skips the later steps and is returned.
    SliceBuildRec build = PieChart::Build();
    OSErr status = BuildPieSlices(&build);
    if (status == noErr)
        status = MoveAllTopFaces();
    if (status == noErr)
        status = BuildPieDepth(&build);
    return status;
}

std::map<int16_t, int> CountByPart(const PieChart& pie)
{
    // Parts without an element get no entry. The tests read the map with operator[], which adds a
    // zero for a missing key, so an absent part compares as 0.
    std::map<int16_t, int> counts;
    for (const ElementRec& e : pie.chart.Elements())
        ++counts[e.partId];
    return counts;
}

TEST(PieDepth, SkirtsAndCutFacesOnTheVisibleSides)
{
    // Depth straight down: the near side is six o'clock, the sides from three to nine o'clock through six
    // show; the top half's curved side is hidden.
    struct Case {
        std::vector<SheetCell> values;
        int32_t depthV, depthH;
        int16_t options;
        int skirts, faces;
        std::vector<int> skirtPoints;   // in display order
        const char* why;
    };
    // With {1, 1, 2} slice 1 spans 0 to 90 degrees, slice 2 90 to 180 and slice 3 180 to 360.
    // Depth downward shows 90 to 270, so each of the two skirts covers 90 degrees: a point every 2
    // degrees makes 46 on an edge. The single slice shows 180 degrees, 91 points on an edge, and
    // 91 + 91 + 1 = 183.
    const Case cases[] = {
        {{1, 1, 2}, 2560, 0, 0, 2, 5, {93, 93},
         "slice 1 (twelve to three) is hidden; 46 + 46 + 1 points for each of the two quarters that show"},
        {{5}, 2560, 0, 0, 1, 0, {183}, "one slice: the front half of its side, no cut faces"},
        {{1, 1}, 2560, 0, kPieOptHideSliceBorders, 2, 0, {}, "slices without radial edges get no faces"},
        {{1, 3}, 2560, 0, 0, 1, 3, {}, "the slice of the top right quarter has no skirt"},
        {{1, 1, 2}, 0, 0, 0, 0, 0, {}, "no depth offset: nothing"},
        {{1, 1, 2}, -2560, 0, 0, 2, 5, {}, "depth upward: the bottom half's side is hidden"},
        {{1, 1, 2}, 0, 2560, 0, 3, 4, {}, "depth to the right: the left half's side is hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PieChart pie;
        SetupDepthPie(pie, c.values, c.depthV, c.depthH, c.options);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(BuildWithDepth(), noErr);
        std::map<int16_t, int> counts = CountByPart(pie);
        EXPECT_EQ(counts[-kPartPieSkirt], c.skirts);
        EXPECT_EQ(counts[-kPartPieTopFace35], c.faces);
        EXPECT_EQ(counts[kPartNoRecord322], 0) << "the anchor is gone";
        EXPECT_EQ(counts[-kPartPieTopFace33], int(c.values.size()));
        std::vector<int> points;
        for (const ElementRec& e : pie.chart.Elements()) {
            if (e.partId == -kPartPieSkirt)
                points.push_back(int(pie.chart.Points(e).size()));
            if (e.partId == -kPartPieSkirt || e.partId == -kPartPieTopFace35) {
                EXPECT_EQ(e.type, kDrawingTypeCPoly);
                EXPECT_NE(e.flags & kElemFlagPolyList, 0u);
                EXPECT_EQ(e.category, 1) << "keyed by the build's first series";
                // The expected colour is the one StoreDepthParts gave this slice. The unary plus
                // below promotes the byte to int, so a failure prints a number rather than a
                // character.
                const int expected = (e.partId == -kPartPieSkirt ? 20 : 40) + e.series;
                EXPECT_EQ(+e.attr.graphic.fillColor, expected) << "its own record";
            }
        }
        // An empty list means that the case leaves the number of points unchecked, not that it
        // expects no skirts.
        if (!c.skirtPoints.empty()) {
            EXPECT_EQ(points, c.skirtPoints);
        }
    }
}

TEST(PieDepth, DepthElementsLieBehindTheSlicesFacesBehindSkirts)
{
    PieChart pie;
    SetupDepthPie(pie, {1, 1, 2}, 2560, 0);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(BuildWithDepth(), noErr);
    // 0 faces, 1 skirts, 2 slices: the rank never drops along the display list.
    int rank = 0;
    for (const ElementRec& e : pie.chart.Elements()) {
        // Every part other than the two depth parts ranks 2. Earlier elements are painted first
        // and lie further back, so a face found after a skirt or a slice falls below the running
        // maximum and fails.
        const int mine = e.partId == -kPartPieTopFace35 ? 0 : e.partId == -kPartPieSkirt ? 1 : 2;
        EXPECT_GE(mine, rank) << "part " << e.partId;
        rank = std::max(rank, mine);
    }
    // A face is the closed outline edge, edge + depth, centre + depth, centre, edge.
    const std::vector<ElementRec> faces = pie.chart.ElementsOf(-kPartPieTopFace35);
    ASSERT_FALSE(faces.empty());
    // With depth (2560, 0) only v shifts: the centre (44800, 44800) becomes (47360, 44800) at
    // index 2. Index 4 repeats index 0 and closes the outline.
    const std::vector<LargePointRec> outline = pie.chart.Points(faces.back());
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline[1].v - outline[0].v, 2560);
    EXPECT_EQ(outline[2].v, 44800 + 2560);
    EXPECT_EQ(outline[2].h, 44800);
    EXPECT_EQ(outline[3].v, 44800);
    EXPECT_EQ(outline[4].v, outline[0].v);
    EXPECT_EQ(outline[4].h, outline[0].h);
}

TEST(PieDepth, SlicesArePaintedFromTheBackTowardsTheFront)
{
    struct Case {
        std::vector<SheetCell> values;
        int32_t depthV, depthH;
        std::vector<int16_t> order;   // slice numbers in display order
        const char* why;
    };
    // The quarters have their middles at 45, 135, 225 and 315 degrees. The expected order runs
    // down the left half, 4 then 3, and then down the right half, 1 then 2, so in each half the
    // upper quarter is painted before the lower, nearer one. In the last case slice 2 has no
    // extent but still has its element.
    const Case cases[] = {
        {{1, 1, 1, 1}, 2560, 0, {4, 3, 1, 2}, "quarters, seen from above the front"},
        {{1, 1, 1, 1}, 0, 0, {1, 2, 3, 4}, "no depth: the order stays"},
        {{5, 0}, 2560, 0, {1, 2}, "one slice that is not empty: nothing to order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PieChart pie;
        SetupDepthPie(pie, c.values, c.depthV, c.depthH);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(BuildWithDepth(), noErr);
        std::vector<int16_t> order;
        for (const ElementRec& e : pie.chart.ElementsOf(-kPartPieTopFace33))
            order.push_back(e.series);
        EXPECT_EQ(order, c.order);
        // CountFatSlices leaves empty slices out. The formula leans on the table: the one case
        // with two values is {5, 0}, where 2 - 1 = 1 slice counts. A new two-value case without a
        // zero would need another expectation.
        EXPECT_EQ(CountFatSlices(), int16_t(c.values.size() - (c.values.size() == 2 ? 1 : 0)));
    }
}

TEST(PieDepth, AFailingRecordEndsTheBuildWithItsStatusAndNoAnchorLeft)
{
    // Slice 3's face record is missing, and the chart is current as a type without default records.
    PieChart pie;
    SetupDepthPie(pie, {1, 1, 2}, 2560, 0);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    theChartType = 12;
    ASSERT_LE(ClearFormatItem(int16_t(-kPartPieTopFace35), 3), noErr);
    PieTopFaceRec face{};
    // Checks the premise before the build: reading the cleared record must give a positive status.
    // Positive means failure here, while zero and negative statuses are accepted, which is why the
    // clearing above is held to at most noErr.
    ASSERT_GT(GetFormat(int16_t(-kPartPieTopFace35), 3, 1, &face, sizeof face), 0);
    EXPECT_GT(BuildWithDepth(), 0);
    for (const ElementRec& e : pie.chart.Elements())
        EXPECT_NE(e.partId, kPartNoRecord322);
    EXPECT_EQ(pie.chart.ElementsOf(-kPartPieTopFace33).size(), 3u) << "the slices stay";
}

TEST(PieDepth, StackedPieRingsKeepFacesOfTheirOwn)
{
    // Three rings of the same two slices: every ring's faces are made and sorted, none lost to another.
    PieChart pie;
    // Each ring has slice 1 from 0 to 90 degrees and slice 2 from 90 to 360, the shape of the {1,
    // 3} case above. The expected totals are that case's counts times three: 2 arcs, 3 faces and 1
    // skirt per ring.
    pie.Setup(kChartTypeStackedPie, {{1, 1, 1}, {3, 3, 3}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    GeneralRec general = theGeneral;
    general.flags |= kGeneralFlagDepth;
    PieChart::Store(kPartGeneral, 0, 0, general);
    theGeneral = general;
    PieChart::Store(kPartDepth, 0, 0, DepthRec{2560, 0});
    StoreDepthParts(2);
    ASSERT_EQ(BuildWithDepth(), noErr);
    std::map<int16_t, int> counts = CountByPart(pie);
    EXPECT_EQ(counts[-kPartPieTopFace33], 6);
    EXPECT_EQ(counts[-kPartPieTopFace35], 9) << "three faces per ring";
    EXPECT_EQ(counts[-kPartPieSkirt], 3) << "slice 1 (twelve to three) is hidden on every ring";
    EXPECT_EQ(counts[kPartNoRecord322], 0);
}

// ---- Damaged pie records ---------------------------------------------------------------------------------

constexpr int16_t kDamagedParts[] = {-33, -34, -35, -36, -37, -320};

TEST(DamagedPieParts, EveryBuildEndsWithAStatus)
{
    for (int n = 0; n < 48; ++n) {
        const uint32_t seed = 7100u + uint32_t(n);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The engine gives the same numbers for the same seed, and the trace names the seed of a
        // failing chart. Each draw moves the sequence on, so a draw added or removed changes
        // everything after it.
        std::mt19937 rng(seed);
        const int16_t type = rng() % 2 ? kChartTypePie : kChartTypeStackedPie;
        const int series = type == kChartTypePie ? 1 : std::uniform_int_distribution<int>(1, 3)(rng);
        std::vector<std::vector<SheetCell>> rows(std::uniform_int_distribution<size_t>(1, 8)(rng));
        for (auto& row : rows)
            for (int s = 0; s < series; ++s) {
                // Five of eight draws give an awkward cell. With at most 8 rows, even a series
                // made of 1e300 alone totals 8e300, which a double still holds, while ordinary
                // values beside such a cell shrink to almost no share.
                switch (rng() % 8) {
                case 0: row.emplace_back(); break;
                case 1: row.emplace_back(SheetCell::NaN()); break;
                case 2: row.emplace_back(-double(rng() % 50)); break;
                case 3: row.emplace_back(1e300); break;
                case 4: row.emplace_back(0); break;
                default: row.emplace_back(double(rng() % 100)); break;
                }
            }
        PieChart pie;
        pie.Setup(type, rows);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Handle list = theFormatList;
        GeneralRec general = theGeneral;
        if (rng() % 4 != 0)
            general.flags |= kGeneralFlagDepth;
        PieChart::Store(kPartGeneral, 0, 0, general);
        theGeneral = general;
        // Sound records first, as the pie defaults store them; then some of them damaged or replaced.
        StoreDepthParts(int16_t(rows.size()));
        const int32_t depthV = std::uniform_int_distribution<int32_t>(-5000, 5000)(rng);
        const int32_t depthH = std::uniform_int_distribution<int32_t>(-5000, 5000)(rng);
        PieChart::Store(kPartDepth, 0, 0, DepthRec{depthV, depthH});
        PieOptionsRec options{};
        options.referenceAngle.value = double(std::uniform_int_distribution<int>(-720, 720)(rng));
        options.options = int16_t(rng() & 0x7);
        PieChart::Store(kPartPieOptions, 0, 0, options);
        for (int16_t part : {int16_t(kPartDepth), int16_t(kPartPieOptions)}) {
            if (rng() % 3 != 0)
                continue;
            // The length stored is that of the random bytes, not of the record type, so the build
            // can meet a wrong size as well as wrong contents.
            const std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 1, 30);
            SetListItem(list, 0, part, bytes.data(), int32_t(bytes.size()));
        }
        for (int16_t part : kDamagedParts) {
            if (rng() % 2 == 0)
                continue;
            // The part's sub-list has to exist before records can be put under it.
            if (GetItemOffset(list, 0, part) == 0)
                NewListItem(list, 0, kListKindBS, part);
            const int records = std::uniform_int_distribution<int>(1, 5)(rng);
            for (int r = 0; r < records; ++r) {
                // Keys from -3 to 9 reach past the slice numbers 1 to 8 at both ends, and one key
                // may be drawn twice.
                const int16_t key = int16_t(std::uniform_int_distribution<int>(-3, 9)(rng));
                const std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 0, 48);
                // The sub-list's offset is looked up again for each record, so none is held across
                // an insertion.
                SetListItem(list, GetItemOffset(list, 0, part), key, bytes.data(), int32_t(bytes.size()));
            }
        }
        BuildWithDepth();   // any status: what matters is that the build returns, clean
        for (const ElementRec& e : pie.chart.Elements())
            EXPECT_NE(e.partId, kPartNoRecord322) << "no anchor left behind";
    }
}

}  // namespace
