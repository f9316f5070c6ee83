// PieDecorationsTest.cpp - the donut hole, the total in the middle and the series names beside a stacked pie:
// their sizes and places, the options that ask for them, their tags, and the texts poppler reads back from
// a drawn page.
#include "chart/types2d/PieDecorations.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/PieLabels.h"
#include "tests/chart/types2d/PieLabelCharts.h"
#include "core/SparseList.h"
#include "tests/support/DamagedRecords.h"
#include "tests/support/DrawingResources.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::PieLabelChart;
using test_support::PieRows;
using test_support::PieSetup;
using test_support::SheetCell;

// Coordinates are whole numbers of 1/256 point, so 300 points is 76800 and the bare 512 further
// down is 2 points.
constexpr int32_t kPoint = 256;

// The sum is taken in 64 bits because two large int32 edges could overflow before the division. An
// odd sum loses its half, so a middle may be one unit off.
int32_t MidV(const LargeRectRec& r) { return int32_t((int64_t(r.top) + r.bottom) / 2); }
int32_t MidH(const LargeRectRec& r) { return int32_t((int64_t(r.left) + r.right) / 2); }

// The defaults suit the plain pie cases: a hole of 50 percent and direction 0, for which no series
// names are made. Fields not set here keep what the empty record gives them.
PieOptionsRec Options(int16_t options, double hole = 50, int16_t direction = 0)
{
    PieOptionsRec o{};
    o.options = options;
    o.holeSize.value = hole;
    o.labelDirection = direction;
    return o;
}

// ---- The donut hole ------------------------------------------------------------------------------------------

struct HoleCase {
    // Rectangles are written top, left, bottom, right, so {0, 0, 300, 400} in points is 300 high
    // and 400 wide.
    LargeRectRec frame;
    int16_t options;
    double hole;
    bool made;
    LargeRectRec want;
    const char* why;
};
// The 33 percent row shows the rounding. The height 301 x 256 = 77056 gives a hole of 25428.48,
// cut to 25428; the top is (77056 - 25428) / 2 = 25814 and the bottom 25814 + 25428 = 51242.
// Sideways, 102656 gives 33876, hence 34390 and 68266. Rounding the size up or each edge
// separately would miss these values.
const HoleCase kHoleCases[] = {
    {{0, 0, 300 * kPoint, 400 * kPoint}, kPieOptDonut, 50, true,
     {75 * kPoint, 100 * kPoint, 225 * kPoint, 300 * kPoint}, "50 on 400 x 300 points: 200 x 150, centred"},
    {{0, 0, 301 * kPoint, 401 * kPoint}, kPieOptDonut, 33, true,
     {25814, 34390, 51242, 68266}, "odd sizes: the hole truncated, then centred by halves"},
    {{0, 0, 300 * kPoint, 400 * kPoint}, kPieOptDonut, 0, true,
     {150 * kPoint, 200 * kPoint, 150 * kPoint, 200 * kPoint}, "size 0: a point at the centre"},
    {{0, 0, 300 * kPoint, 400 * kPoint}, kPieOptShowSum, 50, false, {}, "no donut option: no hole"},
};

// Each case gets its own chart, so the count of ovals is that of a single BuildDonutHole call.
TEST(PieDecorations, TheDonutHoleIsTheOptionsShareOfThePlotFrameInItsMiddle)
{
    for (const HoleCase& c : kHoleCases) {
        PieLabelChart pie;
        PieSetup setup;
        setup.rows = PieRows({{1.0}, {2.0}});
        setup.frame = c.frame;
        setup.options = Options(c.options, c.hole);
        // An ASSERT inside a helper only leaves the helper. This wrapper ends the test as well, so
        // nothing below runs on a half-prepared chart.
        ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
        GraphicElement hole{};
        // The fill colour serves as a marker: finding 7 again on the oval shows that the stored
        // record reached the element. It must be stored before the hole is built.
        hole.fillColor = 7;
        hole.fillPattern = 1;
        // SetFormat counts as failed only when its result is above 0, so these checks accept zero
        // and negative results alike.
        ASSERT_LE(SetFormat(int16_t(-kPartGraphicElement260), 1, 0, &hole, sizeof hole), 0);
        SliceBuildRec build = PieLabelChart::PieBuild();
        ASSERT_EQ(BuildDonutHole(&build), noErr) << c.why;
        const std::vector<ElementRec> ovals = pie.ElementsOf(int16_t(-kPartGraphicElement260));
        ASSERT_EQ(ovals.size(), c.made ? 1u : 0u) << c.why;
        // Without a hole the vector is empty, and ovals[0] below would read past its end.
        if (!c.made)
            continue;
        const ElementRec& e = ovals[0];
        // The unary plus hands the macro a temporary value instead of a reference to the record's
        // field, and small integers are compared and printed as int.
        EXPECT_EQ(+e.type, kDrawingTypeOval) << c.why;
        EXPECT_EQ(+e.defRect.top, +c.want.top) << c.why;
        EXPECT_EQ(+e.defRect.left, +c.want.left) << c.why;
        EXPECT_EQ(+e.defRect.bottom, +c.want.bottom) << c.why;
        EXPECT_EQ(+e.defRect.right, +c.want.right) << c.why;
        EXPECT_EQ(+e.attr.graphic.fillColor, 7) << "the hole's stored attributes";
        EXPECT_EQ(+e.series, 1);
        EXPECT_EQ(+e.category, 0) << "a pie's hole: (1, 0)";
    }
}

// ---- The total -----------------------------------------------------------------------------------------------

TEST(PieDecorations, TheTotalIsCentredInThePlotFrameAndMovedByItsOffsets)
{
    const LargeRectRec frame = {0, 0, 300 * kPoint, 400 * kPoint};
    struct TotalCase {
        std::vector<std::vector<SheetCell>> values;
        int16_t options;
        // Horizontal comes first here, against the vertical-first order of the rectangles. In the
        // second case 2560 and -1280 move the total 10 points right and 5 points up.
        int32_t dh, dv;
        const char* text;   // null: no label
        const char* why;
    };
    // Each inner list is one category with a single series. The first case tells sizes from signed
    // values: 1 + 2 + 3.5 is 6.5, whereas a signed sum would be -0.5.
    const TotalCase cases[] = {
        {{{1.0}, {2.0}, {-3.5}}, kPieOptShowSum, 0, 0, "6.5", "the sum of the values' sizes, centred"},
        {{{1.0}, {2.0}}, kPieOptShowSum | kPieOptDonut, 2560, -1280, "3", "moved by the stored offsets"},
        {{{0.0}, {0.0}}, kPieOptShowSum, 0, 0, "0", "a total of 0 still has its text"},
        {{{1.0}, {SheetCell()}, {"x"}}, kPieOptShowSum, 0, 0, "1", "blanks and texts add nothing"},
        {{{1.0}, {2.0}}, kPieOptDonut, 0, 0, nullptr, "without the option: no total"},
    };
    for (const TotalCase& c : cases) {
        PieLabelChart pie;
        PieSetup setup;
        setup.rows = PieRows(c.values);
        setup.frame = frame;
        setup.options = Options(c.options);
        ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
        // The offsets are stored under series 1, the same key the finished label is expected to
        // carry as its series.
        ShowValuesRec record{};
        record.hOffset = c.dh;
        record.vOffset = c.dv;
        ASSERT_LE(SetFormat(int16_t(-kPartShowValues261), 1, 0, &record, sizeof record), 0);
        SliceBuildRec build = PieLabelChart::PieBuild();
        ASSERT_EQ(BuildSumLabel(&build), noErr) << c.why;
        const std::vector<ElementRec> totals = pie.ElementsOf(int16_t(-kPartShowValues261));
        ASSERT_EQ(totals.size(), c.text ? 1u : 0u) << c.why;
        if (!c.text)
            continue;
        const ElementRec& e = totals[0];
        EXPECT_EQ(+e.type, kDrawingTypeLabel);
        EXPECT_EQ(pie.TextOf(e), +c.text) << c.why;
        // The frame's centre is 200 points across and 150 down, so the moved case expects 53760
        // and 37120. One unit of slack covers the halves lost when a middle is worked out.
        EXPECT_LE(std::abs(MidH(e.defRect) - (200 * kPoint + c.dh)), 1) << c.why;
        EXPECT_LE(std::abs(MidV(e.defRect) - (150 * kPoint + c.dv)), 1) << c.why;
        EXPECT_EQ(e.bounds.left - e.defRect.left, MidH(e.bounds) - MidH(e.defRect)) << "bounds moved along";
        EXPECT_EQ(+e.series, 1);
        EXPECT_EQ(+e.category, 0);
    }
}

// ---- Series names --------------------------------------------------------------------------------------------

struct NamesCase {
    int16_t direction;
    bool right;          // beside the frame's right side
    // Vertical coordinates grow downwards, so -1 goes up the page. Series 1 has the row nearest
    // the centre, which makes it the lowest name when rows go up and the highest when they go
    // down.
    double sign;         // rows above (-1) or below (+1) the centre
    const char* why;
};
// Direction 4 stands in for the values without a case of their own. Direction 0 is not one of
// them: it makes no names and has its own test below.
constexpr NamesCase kNamesCases[] = {
    {1, true, -1, "1: right of the pie, series 1 lowest"},
    {2, true, 1, "2: right, series 1 highest"},
    {3, false, 1, "3: left, series 1 highest"},
    {4, false, -1, "any other: left, series 1 lowest"},
};

TEST(PieDecorations, SeriesNamesStandBesideTheirRingsWithLevelLeaderLines)
{
    const LargeRectRec frame = {50 * kPoint, 100 * kPoint, 350 * kPoint, 400 * kPoint};
    // These are the middle and half the height of the frame above. With V = 38400, series 1 lies
    // 2/9 of V, or 8533.33 units, from the centre at 51200: its row is 42666 above or 59733 below
    // once the fraction is cut off.
    const int32_t centreV = 200 * kPoint, centreH = 250 * kPoint, radiusV = 150 * kPoint;
    for (const NamesCase& c : kNamesCases) {
        PieLabelChart pie;
        PieSetup setup;
        setup.type = kChartTypeStackedPie;
        setup.rows = PieRows({{1.0, 2.0, 3.0}, {1.0, 2.0, 3.0}});
        setup.frame = frame;
        setup.options = Options(0, 0, c.direction);
        ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
        LineRec line{};
        // An explicit pen width gives the leader's gap a known part: half of 300 is the 150 in the
        // checks on the line's end.
        line.graphic.penWidth = 300;
        line.shown = 1;
        for (int16_t s = 1; s <= 3; ++s)
            ASSERT_LE(SetFormat(int16_t(-kPartLine22), s, 0, &line, sizeof line), 0);
        // This step takes no build record, unlike the hole and the total; it works from the
        // current chart, so Prepare and the stored lines must come first.
        ASSERT_EQ(BuildStackedSeriesLabels(), noErr) << c.why;
        const std::vector<ElementRec> names = pie.ElementsOf(int16_t(-kPartTickLabel69));
        const std::vector<ElementRec> lines = pie.ElementsOf(int16_t(-kPartLine22));
        ASSERT_EQ(names.size(), 3u) << c.why;
        ASSERT_EQ(lines.size(), 3u) << c.why;
        for (int16_t s = 1; s <= 3; ++s) {
            SCOPED_TRACE(std::string(c.why) + ", series " + std::to_string(s));
            // Indexing by s - 1 relies on the elements coming out in series order, which the
            // checks on both series fields confirm.
            const ElementRec& name = names[size_t(s - 1)];
            const ElementRec& leader = lines[size_t(s - 1)];
            EXPECT_EQ(pie.TextOf(name), "S" + std::to_string(s));
            EXPECT_EQ(+name.series, s);
            EXPECT_EQ(+leader.series, s);
            EXPECT_EQ(+leader.type, kDrawingTypeLine);
            // Series s of 3 at V x (s - 1/3) / 3 from the centre: 2/9, 5/9, 8/9 of V.
            const int32_t row = int32_t(centreV + c.sign * radiusV * (3 * s - 1) / 9.0);
            // The label's height is read back from the element instead of being assumed. Two
            // fifths of it lie above the row and three fifths below.
            const int32_t h = name.defRect.bottom - name.defRect.top;
            EXPECT_EQ(+name.defRect.top, int32_t(row - 0.4 * h));
            EXPECT_EQ(+leader.defRect.top, row) << "level";
            EXPECT_EQ(+leader.defRect.bottom, row);
            EXPECT_EQ(+leader.defRect.left, centreH) << "from the pie's centre line";
            // A name is placed by the edge that faces the pie, 2 points outside the frame: its
            // left edge at 102912 on the right side, its right edge at 25088 on the left.
            if (c.right) {
                EXPECT_EQ(+name.defRect.left, frame.right + 512);
                EXPECT_EQ(+name.attr.text.alignment, 1);
                EXPECT_EQ(+leader.defRect.right, name.defRect.left - 150 - 512) << "half the pen and 2 points short";
            } else {
                EXPECT_EQ(+name.defRect.right, frame.left - 512);
                EXPECT_EQ(+name.attr.text.alignment, 4);
                // On the left side the line's right value (25750) is smaller than its left value
                // (64000). The rectangle holds the line's start and end, so sorting its edges
                // would turn the leader round.
                EXPECT_EQ(+leader.defRect.right, name.defRect.right + 150 + 512);
            }
        }
    }
}

TEST(PieDecorations, SeriesNamesKeepTheirMovesAndNumbersAreFormatted)
{
    PieLabelChart pie;
    PieSetup setup;
    setup.type = kChartTypeStackedPie;
    // The rows are written out here because the names row needs a number, an empty text and a
    // plain text side by side.
    setup.rows = {{SheetCell(), 2004.0, "", "C"}, {"A", 1.0, 2.0, 3.0}};
    setup.frame = {0, 0, 300 * kPoint, 400 * kPoint};
    setup.options = Options(0, 0, 1);
    ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
    TickLabelRec moved{};
    // The point is vertical first: 10 points up and 20 points right. Only series 3 gets a move.
    moved.userOffset = LargePointRec{-2560, 5120};
    ASSERT_LE(SetFormat(int16_t(-kPartTickLabel69), 3, 0, &moved, sizeof moved), 0);
    ASSERT_EQ(BuildStackedSeriesLabels(), noErr);
    const std::vector<ElementRec> names = pie.ElementsOf(int16_t(-kPartTickLabel69));
    const std::vector<ElementRec> lines = pie.ElementsOf(int16_t(-kPartLine22));
    ASSERT_EQ(names.size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(pie.TextOf(names[0]), "2004") << "a number in its cell's format";
    EXPECT_EQ(pie.TextOf(names[1]), "") << "an empty name still has its label";
    // This test sets no pen width, so the half pen is taken from the line that was built.
    const int32_t halfPen = lines[2].attr.graphic.penWidth / 2;
    EXPECT_EQ(+names[2].defRect.left, 400 * kPoint + 512 + 5120) << "the stored move";
    // Series 3 sits 8/9 of the half height above the centre: 38400 - 34133.33, cut to 4266. The
    // stored vertical move is left out of the row and applied only to the name.
    const int32_t row = int32_t(150 * kPoint - 150.0 * kPoint * 8 / 9);
    EXPECT_EQ(+names[2].defRect.top, int32_t(row - 0.4 * (names[2].defRect.bottom - names[2].defRect.top)) - 2560);
    EXPECT_EQ(+lines[2].defRect.top, row) << "the line stays on the row";
    EXPECT_EQ(+lines[2].defRect.right, names[2].defRect.left - halfPen - 512) << "and reaches the moved label";
}

TEST(PieDecorations, NoDirectionOrNoNamesRowMakesNoNames)
{
    for (bool namesRow : {true, false}) {
        PieLabelChart pie;
        PieSetup setup;
        setup.type = kChartTypeStackedPie;
        setup.rows = PieRows({{1.0, 2.0}});
        // Each pass leaves just one reason for making nothing: direction 0 with a names row, then
        // direction 2 without one.
        setup.options = Options(0, 0, namesRow ? 0 : 2);
        setup.seriesNames = namesRow;
        ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
        EXPECT_EQ(BuildStackedSeriesLabels(), noErr);
        // The whole table is checked, so a leader line left without its name would fail too.
        EXPECT_TRUE(pie.chart.Elements().empty()) << (namesRow ? "direction 0" : "no series-name row");
    }
}

// ---- Damaged records ------------------------------------------------------------------------------------------

// Records of the label and decoration parts as a damaged document may hold them: random sizes and bytes,
// some keyed by a negative series (a per-point sub-list). Every step ends with a status and leaves a sound
// element table. Fixed seeds: every run builds the same cases.
TEST(PieDecorations, DamagedRecordsEndWithAStatus)
{
    constexpr int16_t kTopParts[] = {kPartShowValues77, kPartPieOptions};
    // These parts hold a sub-list keyed by series, while the two above are single records stored
    // directly in the format list.
    constexpr int16_t kSeriesParts[] = {int16_t(-kPartShowValues70), int16_t(-kPartGraphicElement260),
                                        int16_t(-kPartShowValues261), int16_t(-kPartTickLabel69),
                                        int16_t(-kPartLine22)};
    constexpr int16_t kTypes[] = {kChartTypePie, kChartTypeStackedPie, kChartTypeMultiPie};
    for (uint32_t seed = 1; seed <= 48; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // All choices below draw on this one engine, so adding or removing a draw changes
        // everything after it for the same seed.
        std::mt19937 rng(seed);
        PieSetup setup;
        setup.type = kTypes[rng() % 3];
        const int series = 1 + int(rng() % 3), categories = 1 + int(rng() % 6);
        std::vector<std::vector<SheetCell>> values(static_cast<size_t>(categories));
        for (auto& row : values)
            for (int s = 0; s < series; ++s)
                row.push_back(rng() % 8 == 0 ? SheetCell() : SheetCell(double(rng() % 200) - 50));
        setup.rows = PieRows(values);
        // The ranges go past the ordinary ones: all combinations of the three lowest option bits,
        // holes up to 119 percent, and directions 0 to 4.
        setup.options = Options(int16_t(rng() % 8), double(rng() % 120), int16_t(rng() % 5));
        PieLabelChart pie;
        ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
        Handle list = theFormatList;
        for (int16_t part : kTopParts)
            if (rng() % 3 != 0) {
                const std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 0, 80);
                // The bytes go straight into the list without passing through SetFormat, whatever
                // their size. Parts skipped here keep what Prepare left.
                SetListItem(list, 0, part, bytes.data(), int32_t(bytes.size()));
            }
        for (int16_t part : kSeriesParts) {
            if (rng() % 4 == 0)
                continue;
            // Offset 0 means the part has no entry yet. Its sub-list is created only then, so one
            // that Prepare made is kept and damaged in place.
            if (GetItemOffset(list, 0, part) == 0) {
                ASSERT_NE(NewListItem(list, 0, kListKindBS, part), 0);
            }
            for (int r = 0; r < 3; ++r) {
                // Keys run from -3 to 5: negative ones, 0, and numbers above the at most three
                // series of the chart. A key may come up again within the three turns.
                const int16_t key = int16_t(int(rng() % 9) - 3);
                const std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 0, 120);
                if (key < 0 && rng() % 2 == 0) {
                    const int32_t sub = GetItemOffset(list, 0, part);
                    // An entry left under this key by an earlier turn is removed before the new
                    // sub-list is made.
                    ClearListItem(list, sub, key);
                    if (NewListItem(list, GetItemOffset(list, 0, part), kListKindBS, key) == 0)
                        continue;
                    // Offsets are looked up again after each change, because adding or removing an
                    // item can shift what lies behind it. An offset kept from before could point
                    // into the middle of another record.
                    const int32_t holder = GetItemOffset(list, 0, part);
                    // The inner lookup gives an offset counted from the holder, so the holder's
                    // own offset is added to reach the sub-list from the start of the list.
                    const int32_t points = holder + GetItemOffset(list, holder, key);
                    SetListItem(list, points, int16_t(rng() % 7), bytes.data(), int32_t(bytes.size()));
                } else {
                    SetListItem(list, GetItemOffset(list, 0, part), key, bytes.data(), int32_t(bytes.size()));
                }
            }
        }
        SliceBuildRec build = PieLabelChart::PieBuild();
        // The types other than the plain pie end at the highest series, so only the outer ring is
        // labelled and summed.
        if (setup.type != kChartTypePie)
            build.lastSeries = theNumSeries;
        BuildPieLabels(&build);   // any status: what matters is that each step returns, cleanly
        BuildDonutHole(&build);
        BuildSumLabel(&build);
        BuildStackedSeriesLabels();
        // The callback does nothing; the walk itself is the check, as it must get through the
        // linked elements and return noErr.
        EXPECT_EQ(ForEachLinked(pie.chart.table, [](int16_t) {}), noErr);
    }
}

// ---- Drawn ---------------------------------------------------------------------------------------------------

using PieDecorationsDrawn = test_support::DrawingResourcesTest;

TEST_F(PieDecorationsDrawn, PopplerReadsTheLabelsTheTotalAndTheNames)
{
    PieLabelChart pie;
    PieSetup setup;
    setup.type = kChartTypeStackedPie;
    // The figures tell the rings apart: the outer ring's 21 and 23 add up to 44, whereas all four
    // values would give 68. The total is therefore right only if lastSeries is set before
    // BuildSumLabel.
    setup.rows = {{SheetCell(), "North", "South"}, {"C1", 11.0, 21.0}, {"C2", 13.0, 23.0}};
    setup.frame = {60 * kPoint, 100 * kPoint, 240 * kPoint, 280 * kPoint};
    setup.options = Options(kPieOptShowSum, 50, 1);
    ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
    SliceBuildRec build = PieLabelChart::PieBuild();
    build.lastSeries = theNumSeries;   // the stacked pie labels its outer ring
    ASSERT_EQ(BuildPieLabels(&build), noErr);
    ASSERT_EQ(BuildStackedSeriesLabels(), noErr);
    ASSERT_EQ(BuildSumLabel(&build), noErr);

    test_support::ScratchFolder folder;
    const std::string pdf = folder.Path("pie.pdf");
    ASSERT_EQ(render_support::RenderTableToPDF(pie.chart.window.window, pie.chart.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    // A fatal check, because pages[0] is read next.
    ASSERT_EQ(pages.size(), 1u);
    // No expected text is part of another, so each search finds its own label. Only presence on
    // the page is checked here; places are covered by the tests above.
    for (const char* text : {"21", "23", "44", "North", "South"})
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " in:\n" << pages[0].text;
}

}  // namespace
