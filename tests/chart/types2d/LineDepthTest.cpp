// LineDepthTest.cpp - line and step charts drawn with depth: each series' band in the depth offset, and the
// depth pieces of the filled polygons and series lines: which edges get which faces, edges cut where they
// cross the base line, every piece drawn before its front element.
#include "chart/types2d/LineDepth.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/types2d/FilledLines.h"
#include "chart/types2d/Lines.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using test_support::BuildPrepared;
using test_support::BuiltAxis;
using test_support::BuiltChart;
using test_support::ChangeGeneral;
using test_support::LargeH;
using test_support::LargeV;
using test_support::SheetCell;
using test_support::StoreBefore;

using Point = std::pair<int32_t, int32_t>;    // (v, h)
using Points = std::vector<Point>;

Points AsPairs(const std::vector<LargePointRec>& points)
{
    Points out;
    for (const LargePointRec& p : points)
        out.push_back({p.v, p.h});
    return out;
}

bool IsPiece(const ElementRec& e)
{
    return e.partId == -kPartArea25 || e.partId == -kPartArea26 || e.partId == -kPartArea27;
}

struct DepthSetup {
    int16_t type = kChartTypeLine;
    DepthRec depth{-2048, 2048};
    bool fill = true;
    uint32_t setFlags = 0;
    bool reversedCategories = false;
};

// A new chart with depth (bar placement gaps 0, so one series takes the whole depth), filled or not, built.
OSErr BuildWithDepth(BuiltChart& chart, const std::vector<std::vector<SheetCell>>& values, const DepthSetup& setup)
{
    chart.Prepare(setup.type, values);
    ChangeGeneral(chart, kGeneralFlagDepth | setup.setFlags);
    StoreBefore(chart, kPartDepth, 0, setup.depth);
    StoreBefore(chart, kPartBarPlacement72, 0, BarPlacementRec{0, 0});
    if (setup.reversedCategories) {
        AxisRec axis3{};
        Handle list = chart.record.formatList;
        EXPECT_EQ(GetListItem(list, GetItemOffset(list, 0, -kPartAxis), 3, &axis3, sizeof axis3), noErr);
        axis3.flags |= kAxisFlagReversed;
        StoreBefore(chart, int16_t(-kPartAxis), 3, axis3);
    }
    if (setup.fill) {
        StoreBefore(chart, kPartLineOptions, 0, LineOptionsRec{kLineOptionsFilled});
        theFormatList = chart.record.formatList;
        EXPECT_EQ(SaveScriptItem(1, 1, setup.type, 0, nullptr, kScriptOpFilledLines), noErr);
    }
    if (::testing::Test::HasFatalFailure())
        return -1;
    return BuildPrepared(chart);
}

// Every depth piece lies before a front element of its own series, with only that series' pieces between.
void ExpectPiecesBeforeTheirFronts(const BuiltChart& chart, int16_t frontPart)
{
    const std::vector<ElementRec> all = chart.Elements();
    for (size_t i = 0; i < all.size(); ++i) {
        if (!IsPiece(all[i]))
            continue;
        size_t j = i + 1;
        while (j < all.size() && IsPiece(all[j]) && all[j].series == all[i].series)
            ++j;
        ASSERT_LT(j, all.size()) << "piece " << i << " is drawn last";
        EXPECT_EQ(all[j].partId, frontPart) << "piece " << i << " of series " << all[i].series;
        EXPECT_EQ(all[j].series, all[i].series) << "piece " << i;
    }
}

// The four corners of a piece: front start, front end, back end, back start.
Points Corners(const BuiltChart& chart, const ElementRec& e)
{
    return AsPairs(chart.Points(e));
}

TEST(LineDepth, SeriesOneTakesTheBackBandUnlessTheSeriesAxisIsReversed)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeLine, {{1.0, 2.0, 3.0}, {2.0, 3.0, 4.0}}), noErr);
    for (bool reversed : {false, true}) {
        FilledLineRec record{};
        ASSERT_EQ(InitFilledLine(&record, 0), noErr);
        record.depth = LargePointRec{-3000, 3000};
        record.barGap = 0;
        record.categoryGap = 0;
        if (reversed)
            record.seriesAxis.flags |= kAxisFlagReversed;
        ASSERT_EQ(FillDepthHandle(&record), noErr);
        for (int16_t s = 1; s <= 3; ++s) {
            // Position 1 is the front band, nearest the plot.
            const int16_t position = reversed ? s : int16_t(4 - s);
            SeriesDepthRec band{};
            GetDepthOnSeries(s, &band);
            EXPECT_NEAR(band.frontH, (position - 1) * 1000.0, 0.01) << "series " << s << (reversed ? " reversed" : "");
            EXPECT_NEAR(band.backH, position * 1000.0, 0.01) << "series " << s;
            EXPECT_NEAR(band.frontV, -(position - 1) * 1000.0, 0.01) << "series " << s;
            EXPECT_NEAR(band.backV, -position * 1000.0, 0.01) << "series " << s;
        }
        EXPECT_EQ(GetCorrectSeries(&record.seriesAxis, 1), reversed ? 3 : 1) << "the loop starts at the back";
    }
    DeleteDepthHandle();
    SeriesDepthRec none{1, 1, 1, 1};
    GetDepthOnSeries(1, &none);
    EXPECT_EQ(none.backH, 0.0) << "no table: zero offsets";
    GetDepthOnSeries(-3, &none);
    EXPECT_EQ(none.frontV, 0.0);
}

TEST(LineDepth, DepthAndEdgeDirectionsAndSlopeClasses)
{
    struct DirectionCase { double h, v; int16_t direction; };
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeLine, {{1.0}, {2.0}}), noErr);
    for (const DirectionCase& c : {DirectionCase{5, -5, 0}, DirectionCase{0, -5, 1}, DirectionCase{-5, -5, 2},
                                   DirectionCase{-5, 0, 3}, DirectionCase{-5, 5, 4}, DirectionCase{0, 5, 5},
                                   DirectionCase{5, 5, 6}, DirectionCase{5, 0, 7}, DirectionCase{0, 0, 7}}) {
        FilledLineRec record{};
        ASSERT_EQ(InitFilledLine(&record, 0), noErr);
        record.depth = LargePointRec{int32_t(c.v * 100), int32_t(c.h * 100)};
        ASSERT_EQ(FillDepthHandle(&record), noErr);
        int16_t h = 9, v = 9, direction = -1;
        GetHV(1, &h, &v, &direction);
        EXPECT_EQ(direction, c.direction) << c.h << ", " << c.v;
    }
    DeleteDepthHandle();

    struct SlopeCase {
        LargePointRec depth;
        LargePointRec end;
        int16_t switched, edgeDirection, slope;
        const char* why;
    };
    const SlopeCase slopes[] = {
        {{-100, 100}, {-50, 100}, 0, kEdgeDirRightUp, 3, "depth steeper than the edge"},
        {{-100, 100}, {-200, 100}, 0, kEdgeDirRightUp, 2, "edge steeper than the depth"},
        {{-100, 100}, {100, -100}, 0, kEdgeDirLeftDown, 4, "parallel: no piece"},
        {{-100, 100}, {-100, 0}, 0, kEdgeDirUp, 1, "along the value direction"},
        {{-100, 100}, {-100, 0}, 1, kEdgeDirUp, 2, "vertical edge, switched"},
        {{-100, 100}, {0, 100}, 1, kEdgeDirRight, 1, "flat edge, switched: along the value direction"},
        {{0, 100}, {0, 100}, 1, kEdgeDirRight, 4, "flat edge, switched, flat depth"},
        {{-100, 0}, {-50, 100}, 0, kEdgeDirRightUp, 3, "upright depth"},
        {{-100, 0}, {-50, 0}, 0, kEdgeDirUp, 4, "upright depth and edge"},
        {{-100, 100}, {0, 0}, 0, kEdgeDirRight, 1, "a point counts as along the value direction"},
    };
    for (const SlopeCase& c : slopes) {
        FilledLineRec record{};
        record.depth = c.depth;
        DepthConditionRec verdict{};
        int16_t edgeDirection = -1;
        FindPointHV(&record, LargePointRec{0, 0}, c.end, &verdict, &edgeDirection, c.switched);
        EXPECT_EQ(edgeDirection, c.edgeDirection) << c.why;
        EXPECT_EQ(verdict.slope, c.slope) << c.why;
    }
}

TEST(LineDepth, EdgeVerdictsOfTheFacesThatCanBeSeen)
{
    DepthEdgeInfoRec facts{};
    DepthConditionRec verdict{};
    // Depth steeper than the edge, not switched: up gives the top face, down the bottom one, sideways none.
    struct Case { int16_t direction; int16_t top, bottom; };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 1, 0}, Case{3, 0, 0}, Case{4, 0, 1}, Case{6, 0, 1},
                          Case{7, 0, 0}}) {
        verdict = DepthConditionRec{};
        DepthSteeperThanEdge(&facts, c.direction, kEdgeDirRight, &verdict, 0);
        EXPECT_EQ(verdict.top, c.top) << "direction " << c.direction;
        EXPECT_EQ(verdict.bottom, c.bottom) << "direction " << c.direction;
    }
    // Straight up or down: a vertical edge gets no top or bottom piece when not switched.
    const std::vector<LargePointRec> polygon = {{100, 0}, {50, 0}, {40, 10}};
    for (int16_t direction : {1, 5}) {
        verdict = DepthConditionRec{};
        facts.rising = 1;
        EdgeIsVertical(&facts, direction, &verdict, 0, polygon, 1, polygon[1], 0);
        EXPECT_EQ(verdict.top + verdict.bottom, 0) << "direction " << direction;
    }
    // Base pieces by depth direction for an edge below the base.
    facts = DepthEdgeInfoRec{};
    facts.below = 1;
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 1, 0}, Case{3, 0, 0}, Case{4, 0, 0}, Case{7, 0, 0}}) {
        verdict = DepthConditionRec{};
        CheckOnAxisPieces(&facts, c.direction, &verdict, 0);
        EXPECT_EQ(verdict.upperBase, c.top) << "direction " << c.direction;
        EXPECT_EQ(verdict.lowerBase, c.bottom) << "direction " << c.direction;
    }
    // Position against the base line (value coordinate v, smaller is above).
    struct Side { int32_t a, b; int16_t above, below, crossing, on; };
    for (const Side& s : {Side{10, 20, 1, 0, 0, 0}, Side{60, 70, 0, 1, 0, 0}, Side{10, 70, 0, 0, 1, 0},
                          Side{50, 50, 0, 0, 0, 1}, Side{50, 70, 0, 1, 0, 0}, Side{50, 10, 1, 0, 0, 0}}) {
        facts = DepthEdgeInfoRec{};
        GetAboveBelow(0, LargePointRec{s.a, 0}, LargePointRec{s.b, 9}, 50, &facts);
        EXPECT_EQ(facts.above, s.above) << s.a << " " << s.b;
        EXPECT_EQ(facts.below, s.below) << s.a << " " << s.b;
        EXPECT_EQ(facts.crossing, s.crossing) << s.a << " " << s.b;
        EXPECT_EQ(facts.onBase, s.on) << s.a << " " << s.b;
    }
}

TEST(LineDepth, AFilledRunGetsAnEndPieceOnlyOnTheSideTheDepthShows)
{
    // On a reversed category axis the first category is drawn on the right.
    struct Case { DepthRec depth; bool reversed, atLastEdge; const char* why; };
    for (const Case& c : {Case{{-2048, 2048}, false, true, "up and right: the end at the last category"},
                          Case{{-2048, -2048}, false, false, "up and left: the end at the first category"},
                          Case{{-2048, 2048}, true, false, "up and right, reversed: the first category"},
                          Case{{-2048, -2048}, true, true, "up and left, reversed: the last category"}}) {
        BuiltChart chart;
        ASSERT_EQ(BuildWithDepth(chart, {{1.0}, {3.0}, {2.0}},
                                 DepthSetup{.depth = c.depth, .reversedCategories = c.reversed}),
                  noErr)
            << c.why;
        ASSERT_EQ(!!(BuiltAxis(3).flags & kAxisFlagReversed), c.reversed) << c.why;
        const std::vector<ElementRec> fronts = chart.ElementsOf(int16_t(-kPartArea24));
        ASSERT_EQ(fronts.size(), 1u) << c.why;
        const Points polygon = AsPairs(chart.Points(fronts[0]));
        ASSERT_EQ(polygon.size(), 5u);
        // The polygon stands at the front of the series' band (one series: offset 0) on the base line.
        const AxisRec axis = BuiltAxis(1);
        EXPECT_EQ(polygon[0], (Point{LargeOf(axis.breakStart.value, &axis), LargeH(0.5)})) << c.why;
        const std::vector<ElementRec> ends = chart.ElementsOf(int16_t(-kPartArea25));
        ASSERT_EQ(ends.size(), 1u) << c.why;
        const Point a = c.atLastEdge ? polygon[3] : polygon[1];
        const Point b = c.atLastEdge ? polygon[4] : polygon[0];
        const Point d{c.depth.v, c.depth.h};
        EXPECT_EQ(Corners(chart, ends[0]),
                  (Points{a, b, {b.first + d.first, b.second + d.second}, {a.first + d.first, a.second + d.second}}))
            << c.why;
        EXPECT_EQ(+ends[0].type, kDrawingTypeCPoly);
        EXPECT_EQ(+ends[0].flags & (kElemFlagClosed | kElemFlagPolyList), kElemFlagClosed | kElemFlagPolyList);
        AreaRec area{};
        EXPECT_LE(GetFormat(int16_t(-kPartArea25), 1, 0, &area, sizeof area), 0);
        EXPECT_EQ(+ends[0].attr.graphic.fillColor, +area.graphic.fillColor);
        // The two sloping edges get faces of their own; the edges above the base no base strip.
        EXPECT_FALSE(chart.ElementsOf(int16_t(-kPartArea27)).empty()
                     && chart.ElementsOf(int16_t(-kPartArea26)).empty());
        ExpectPiecesBeforeTheirFronts(chart, int16_t(-kPartArea24));
        EXPECT_EQ(indexHandle, nullptr);
    }
}

TEST(LineDepth, AnEdgeCrossingTheBaseIsCutIntoHalvesMeetingOnIt)
{
    // The builder alone over a built chart whose value axis starts at 0 although its values run from -1 to 1:
    // the edge from 1 down to -1 crosses the base at category position 1.0.
    BuiltChart chart;
    ASSERT_EQ(BuildWithDepth(chart, {{1.0}, {-1.0}}, DepthSetup{.fill = false}), noErr);
    const int16_t before = int16_t(chart.Elements().size());
    AxisRec axis = BuiltAxis(1);
    axis.breakStart.value = 0;
    ASSERT_LE(SetFormat(int16_t(-kPartAxis), 1, 0, &axis, sizeof axis), noErr);
    const LineOptionsRec options{kLineOptionsFilled};
    ASSERT_LE(SetFormat(kPartLineOptions, 0, 0, &options, sizeof options), noErr);
    ASSERT_EQ(BuildFilledLines(0), noErr);
    ASSERT_GT(int16_t(chart.Elements().size()), before);
    const int32_t base = LargeOf(0, &axis);
    const Point crossing{base, LargeH(1.0)};
    int startsThere = 0, endsThere = 0, stripUnderTheLowerHalf = 0;
    // The new polygon is drawn last, its pieces directly before it.
    const std::vector<ElementRec> all = chart.Elements();
    ASSERT_EQ(all.back().partId, -kPartArea24);
    for (size_t i = all.size() - 1; i-- > 0 && IsPiece(all[i]);) {
        const ElementRec& e = all[i];
        const Points corners = Corners(chart, e);
        ASSERT_EQ(corners.size(), 4u);
        const bool onBase = corners[0].first == base && corners[1].first == base;
        auto near = [](Point p, Point q) { return p.first == q.first && std::abs(p.second - q.second) <= 1; };
        if (!onBase && near(corners[0], crossing))
            ++startsThere;
        if (!onBase && near(corners[1], crossing))
            ++endsThere;
        if (onBase && e.partId == -kPartArea27)
            ++stripUnderTheLowerHalf;
    }
    EXPECT_EQ(startsThere, 1) << "the second half starts on the base line";
    EXPECT_EQ(endsThere, 1) << "the first half ends on the base line";
    EXPECT_EQ(stripUnderTheLowerHalf, 1) << "depth up and right shows the strip under the half below the base";
}

TEST(LineDepth, ASeriesLineIsCutWhereItCrossesTheCategoryAxis)
{
    // Without filling the base line is where the category axis crosses the value axis (0 here, inside the
    // range -1..1), moved by the series' front offset: the segment from 1 down to -1 is cut there.
    BuiltChart chart;
    ASSERT_EQ(BuildWithDepth(chart, {{1.0}, {-1.0}}, DepthSetup{.fill = false}), noErr);
    const std::vector<ElementRec> lines = chart.ElementsOf(int16_t(-kPartLine22));
    ASSERT_EQ(lines.size(), 1u);
    const Points segment = AsPairs(chart.Points(lines[0]));
    ASSERT_EQ(segment.size(), 2u);
    const AxisRec axis = BuiltAxis(1);
    const int32_t base = LargeOf(GetIntersectValue(3, 0), &axis);
    ASSERT_LT(segment[0].first, base);
    ASSERT_GT(segment[1].first, base);
    std::vector<Points> halves;
    for (const ElementRec& e : chart.Elements())
        if (IsPiece(e))
            halves.push_back(Corners(chart, e));
    ASSERT_EQ(halves.size(), 2u) << "each half gets one face, no base strips without filling";
    // Walked from either end, the two faces' edges meet on the base line, between the segment's ends.
    std::set<Point> starts, ends;
    for (const Points& q : halves) {
        starts.insert(q[0]);
        ends.insert(q[1]);
    }
    int meetings = 0;
    for (const Point& p : starts)
        if (ends.count(p) && p.first == base) {
            ++meetings;
            EXPECT_GT(p.second, segment[0].second);
            EXPECT_LT(p.second, segment[1].second);
        }
    EXPECT_EQ(meetings, 1);
    ExpectPiecesBeforeTheirFronts(chart, int16_t(-kPartLine22));
}

TEST(LineDepth, SeriesLinesGetPiecesOfTheirSegmentsOnly)
{
    // Without filling, a line's item holds point pairs: only the segments are edges, with no end or base faces.
    for (int16_t type : {kChartTypeLine, kChartTypeStep}) {
        BuiltChart chart;
        ASSERT_EQ(BuildWithDepth(chart, {{1.0, 2.0}, {3.0, 1.0}, {2.0, 4.0}}, DepthSetup{.type = type, .fill = false}),
                  noErr);
        EXPECT_TRUE(chart.ElementsOf(int16_t(-kPartArea24)).empty());
        EXPECT_TRUE(chart.ElementsOf(int16_t(-kPartArea25)).empty()) << "type " << type;
        std::set<std::pair<Point, Point>> segments;
        for (const ElementRec& line : chart.ElementsOf(int16_t(-kPartLine22))) {
            const Points p = AsPairs(chart.Points(line));
            for (size_t i = 0; i + 1 < p.size(); i += 2) {
                segments.insert({p[i], p[i + 1]});
                segments.insert({p[i + 1], p[i]});
            }
        }
        int pieces = 0;
        for (const ElementRec& e : chart.Elements()) {
            if (!IsPiece(e))
                continue;
            ++pieces;
            const Points corners = Corners(chart, e);
            EXPECT_TRUE(segments.count({corners[0], corners[1]})) << "type " << type << ": a piece off the segments";
        }
        EXPECT_GT(pieces, 0) << "type " << type;
        ExpectPiecesBeforeTheirFronts(chart, int16_t(-kPartLine22));
    }
}

}  // namespace
