// TickLabels3DTest.cpp - the tick lines of 3-D charts: the side decisions on a current chart, tick marks
// along an axis, label planes, squelching at the cube's corners, and on built column charts the tick corner
// the walls leave, upright projected labels, flat labels turned on a crowded axis and labels that keep a drag.
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartStatus.h"
#include "chart/threed/FlatLabelLines3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/LabelDrags3D.h"
#include "chart/threed/LabelPlanes3D.h"
#include "chart/threed/LabelSquelch3D.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/ProjectedLabels3D.h"
#include "chart/threed/TickLines3D.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/LabelText.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/chart/threed/Column3DCharts.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using test_support::MakeAxis;

enum : int16_t { pX = 5, pY, pZ, mX, mY, mZ };

Point3dRec P(double x, double y, double z)
{
    Point3dRec p{};
    p.x = x, p.y = y, p.z = z;
    return p;
}

// A current 3-D column chart seen from (rotation, elevation) in parallel, X 0-4, Y 0-3, Z 0-10, projected;
// axis 5 has a tick list at 0, 1, ..., 10 whose even entries are major.
struct Frame : test_support::AxisChart {
    explicit Frame(int16_t rotation = 30, int16_t elevation = 20) : AxisChart(kGeneralFlag3D, kChartType3DColumn)
    {
        StoreAxis(3, MakeAxis(0, 4, 1, 0, 0x840000));
        StoreAxis(1, MakeAxis(0, 3, 1, 0, 0x840008));
        StoreAxis(5, MakeAxis(0, 10, 2, 1, 0x43c04));
        Options3dRec o{};
        o.rotation = rotation, o.elevation = elevation, o.perspective = 100;
        o.boxExtent[0] = o.boxExtent[1] = o.boxExtent[2] = 40000;
        o.centreV = o.centreH = 60000;
        o.rotationCentreFraction = Point3dRec{0.5, 0, 0.5, 0, 0.5, 0};
        Store(kPartOptions3d, 0, o);
        EXPECT_EQ(Init3dGlobals(), noErr);
        EXPECT_EQ(InitUser3dToLarge(), noErr);
        if (!theTickList)
            theTickList = NewListHandle(kListKindBS);
        std::vector<uint8_t> item(2 + 12 * 11, 0);
        const uint16_t n = 11;
        std::memcpy(item.data(), &n, sizeof n);
        for (int i = 0; i < 11; ++i) {
            const double value = i;
            const int16_t kind = i % 2 == 0 ? 1 : 0;
            std::memcpy(item.data() + 2 + 12 * i, &value, sizeof value);
            std::memcpy(item.data() + 2 + 12 * i + 10, &kind, sizeof kind);
        }
        EXPECT_EQ(SetListItem(theTickList, 0, 5, item.data(), int32_t(item.size())), noErr);
    }
};

LargePointRec Projected(double x, double y, double z)
{
    LargePointRec p;
    AxToLarge(x, y, z, &p);
    return p;
}

TEST(LabelPlanes3D, NormalsAxesAndBasePlanes)
{
    struct Case { int16_t a, b, normal, axis; };
    const Case cases[] = {
        {pX, pY, mZ, 5}, {pZ, pX, mY, 1}, {pX, mX, 0, 0}, {pY, pZ, mX, 3}, {mY, mZ, mX, 3}, {4, pX, 0, 0},
        {pX, 11, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetNormalDirection(c.a, c.b), c.normal) << c.a << " " << c.b;
        EXPECT_EQ(GetNormalAxis(c.a, c.b), c.axis) << c.a << " " << c.b;
        // The normal is b turned about a: a, b and the normal are pairwise perpendicular, turning again
        // about a gives -b.
        if (c.normal) {
            EXPECT_EQ(GetNormalDirection(c.a, c.normal), c.b > 7 ? c.b - 3 : c.b + 3);
        }
    }
    LabelPlaneRec plane{1, 2};
    Base3dOrientation(&plane, 5, nullptr, mX);
    EXPECT_EQ(plane.right, mX);
    EXPECT_EQ(plane.up, pZ);
    Base3dOrientation(&plane, 2, nullptr, pY);
    EXPECT_EQ(plane.right, mX) << "an axis number that is no axis leaves the plane";
}

TEST(TickLines3D, SidednessIsExactAtThe32BitEnds)
{
    const LargePointRec lo{INT32_MIN, INT32_MIN}, hi{INT32_MAX, INT32_MAX};
    EXPECT_EQ(Sidedness(lo, hi, LargePointRec{INT32_MAX, INT32_MAX - 1}), -1);
    EXPECT_EQ(Sidedness(lo, hi, LargePointRec{INT32_MAX - 1, INT32_MAX}), 1);
    EXPECT_EQ(Sidedness(lo, hi, LargePointRec{0, 0}), 0);
    EXPECT_EQ(Sidedness(lo, LargePointRec{INT32_MIN, INT32_MAX}, LargePointRec{INT32_MAX, 0}), -1);
}

// In a parallel view the vertical edges project upright and (at rotation 0) the X edges level: neither
// can be told above/below (resp. left/right), and the preference follows the edge.
TEST(TickLines3D, FlatDecisionsPointAwayFromTheChart)
{
    {
        Frame chart(30, 20);
        const Point3dRec anchor = P(4, 0, 0), reference = P(0, 0, 0);   // the north-east edge, west of it
        EXPECT_EQ(FlatVerticalDetermination(&anchor, &reference, 5, 2), 0);
        EXPECT_EQ(FlatAutoDetermination(&anchor, 5), 1);
        const int16_t side = FlatHorizontalDetermination(&anchor, &reference, 5, 2);
        const bool referenceLeft = Projected(0, 0, 0).h < Projected(4, 0, 0).h;
        EXPECT_EQ(side, referenceLeft ? 4 : 3);
        EXPECT_EQ(FlatAutoDetermination(nullptr, 5), 0);
        EXPECT_EQ(FlatVerticalDetermination(nullptr, &reference, 5, 2), 0);
        // A reference on the edge's own line: the wall centre decides.
        const Point3dRec onLine = P(4, 0, 7);
        EXPECT_EQ(FlatHorizontalDetermination(&anchor, &onLine, 5, 5), referenceLeft ? 4 : 3);
    }
    {
        Frame chart(0, 20);
        const Point3dRec anchor = P(0, 0, 0), reference = P(0, 0, 10);   // the bottom X edge, below the chart
        EXPECT_EQ(FlatHorizontalDetermination(&anchor, &reference, 3, 0), 0);
        EXPECT_EQ(FlatAutoDetermination(&anchor, 3), 0);
        EXPECT_EQ(FlatVerticalDetermination(&anchor, &reference, 3, 0), 2);
    }
}

TEST(TickLines3D, WallCentresAndLabelsBehindTheChart)
{
    Frame chart;
    Point3dRec p;
    WallCenterPoint(4, &p);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(+p.y, 1.5);
    WallCenterPoint(5, &p);
    EXPECT_EQ(p.x, 0);
    WallCenterPoint(0, &p);
    EXPECT_EQ(test_support::Unpacked(p.z), 0);
    const Point3dRec eye = userEye;
    userEye.z = AxisZ.omega.value;
    EXPECT_EQ(LabelsInBack(pZ), 0) << "strict";
    userEye.z += 1;
    EXPECT_EQ(LabelsInBack(pZ), 0);
    userEye.z -= 2;
    EXPECT_EQ(LabelsInBack(pZ), 1);
    EXPECT_EQ(LabelsInBack(4), 0);
    EXPECT_EQ(LabelsInBack(11), 0);
    userEye = eye;
}

std::vector<LargePointRec> MarkPoints(ElementTableHandle table, int16_t part, int16_t series)
{
    std::vector<LargePointRec> points;
    for (const ElementRec& e : test_support::TableElementsOf(table, part))
        if (e.series == series)
            for (const LargePointRec& p : test_support::ItemPoints(e))
                points.push_back(p);
    return points;
}

// Marks at the majors (0, 2, ..., 10) from the anchor; thinned by the axis's step; none when the format's
// bit 0 is clear; an on-screen length is exact whatever the projection.
TEST(TickLines3D, TickLineMarksEveryQualifyingEntry)
{
    Frame chart;
    Tick3dFormatRec format{};
    format.flags = k3dTicksShown;
    format.length = 2000;
    const Point3dRec anchor = P(4, 0, 55);   // its axis coordinate is set to each tick value
    ASSERT_EQ(BuildTickLine(5, -267, 1, 1, &format, &anchor, 1), noErr);
    std::vector<LargePointRec> points = MarkPoints(chart.table, -267, 1);
    ASSERT_EQ(points.size(), 12u);
    for (size_t k = 0; k < 6; ++k) {
        const LargePointRec base = Projected(4, 0, 2.0 * double(k));
        EXPECT_EQ(points[2 * k].v, base.v);
        EXPECT_EQ(points[2 * k].h, base.h);
        EXPECT_EQ(points[2 * k + 1].v, base.v - 2000);
        EXPECT_EQ(points[2 * k + 1].h, base.h);
    }
    ASSERT_EQ(BuildTickLine(5, -268, 2, 0, &format, &anchor, pX), noErr);   // minors: 1, 3, ..., 9
    EXPECT_EQ(MarkPoints(chart.table, -268, 2).size(), 10u);
    AxisZ.gridThinning = 1;
    ASSERT_EQ(BuildTickLine(5, -267, 3, 1, &format, &anchor, 1), noErr);   // 0, 4, 8
    EXPECT_EQ(MarkPoints(chart.table, -267, 3).size(), 6u);
    AxisZ.gridThinning = 0;
    format.flags = 0;
    const size_t before = test_support::TableElements(chart.table).size();
    ASSERT_EQ(BuildTickLine(5, -267, 4, 1, &format, &anchor, 1), noErr);
    EXPECT_EQ(test_support::TableElements(chart.table).size(), before);
    format.flags = k3dTicksShown;
    EXPECT_EQ(BuildTickLine(3, -263, 9, 1, &format, &anchor, 1), 2003) << "axis 3 has no tick list";
}

// Labels at the corners: a label of a vertical edge gives way to one of an edge along Y, and both of those
// to one along X; turned boxes only when they really touch.
TEST(LabelSquelch3D, EndLabelsGiveWayByPrecedence)
{
    struct Label { int16_t part, series, category; LargeRectRec bounds; };
    struct Case {
        const char* name;
        std::vector<Label> labels;
        std::vector<bool> hidden;
    };
    const LargeRectRec a{0, 0, 1000, 3000}, overlapping{500, 1000, 1500, 4000}, apart{5000, 5000, 6000, 8000};
    const Case cases[] = {
        {"line 1 under line 8", {{-271, 1, 1, a}, {-270, 8, 1, overlapping}}, {true, false}},
        {"line 1's last against line 9's", {{-271, 1, 3, apart}, {-271, 1, 6, a}, {-269, 9, 4, overlapping}},
         {false, true, false}},
        {"apart", {{-271, 1, 1, a}, {-270, 8, 1, apart}}, {false, false}},
        {"one line only", {{-271, 1, 1, a}, {-271, 1, 2, overlapping}}, {false, false}},
        {"line 10's last hides under line 8", {{-269, 10, 5, a}, {-270, 8, 1, overlapping}}, {true, false}},
        {"a hidden label still hides others", {{-271, 1, 1, a}, {-270, 8, 1, a}, {-269, 10, 9, a}},
         {true, false, true}},
    };
    for (const Case& c : cases) {
        Frame chart;
        std::vector<int16_t> made;
        for (const Label& l : c.labels) {
            made.push_back(NewChartElement(kDrawingTypeRect));
            ElementRec* e = ElementAt(chart.table, made.back());
            e->partId = l.part, e->series = l.series, e->category = l.category;
            e->bounds = l.bounds;
        }
        ASSERT_EQ(LabelSquelching(), noErr);
        for (size_t k = 0; k < made.size(); ++k)
            EXPECT_EQ((ElementAt(chart.table, made[k])->flags & kElemFlagHidden) != 0, c.hidden[k])
                << c.name << ", label " << k;
    }
    // Two labels turned by 45 degrees side by side: their bounds overlap, their boxes do not.
    Frame chart;
    const int16_t one = NewChartElement(kDrawingTypeLabel), two = NewChartElement(kDrawingTypeLabel);
    auto slanted = [&](int16_t index, int32_t h) {
        ElementRec* e = ElementAt(chart.table, index);
        e->flags |= kElemFlagTurned;
        // BL, TL, TR of a thin box along the rising diagonal.
        e->origin = {10000, h};
        e->defRect = {9000, h - 1000, 0, h + 9000};
        e->bounds = {0, h - 1000, 11000, h + 10000};
    };
    slanted(one, 0);
    slanted(two, 6000);
    SquelchALabel(one, two);
    EXPECT_FALSE(ElementAt(chart.table, one)->flags & kElemFlagHidden);
    slanted(two, 1000);
    SquelchALabel(one, two);
    EXPECT_TRUE(ElementAt(chart.table, one)->flags & kElemFlagHidden);
    SquelchALabel(-1, two);
    SquelchALabel(two, -1);
}

using test_support::Column3DChart;
using test_support::Columns;
using test_support::SheetCell;
using test_support::View;
using Values = std::vector<std::vector<SheetCell>>;
const Values kValues = {{3, 5, 2}, {4, 6, 3}, {6, 4, 5}, {7, 8, 6}};

// Seen from x above X max, y below Y min and z above Z max, the east, north and top walls are off: the
// north-bottom line keeps its bottom wall, whose end face faces the eye, so its marks and labels lie on the
// bottom wall's outer north edge (corner 1) and part 313 records the line.
TEST(TickLines3DBuilt, TheBottomWallsOuterEdgeCarriesTheNorthBottomLine)
{
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(kValues, View(135, 20), Columns(kColumnBox)), noErr);
    ASSERT_GT(+userEye.x, +AxisX.omega.value);
    ASSERT_LT(test_support::Unpacked(userEye.y), test_support::Unpacked(AxisY.alpha.value));
    ASSERT_GT(test_support::Unpacked(userEye.z), test_support::Unpacked(AxisZ.omega.value));
    EXPECT_FALSE(Options3d.flags & (kOpt3dWallXMax | kOpt3dWallYMin | kOpt3dWallZMax));
    const int32_t drawn = GetVisibleTickLines();
    EXPECT_TRUE(drawn & (1 << 10));
    EXPECT_FALSE(drawn & (1 << 9)) << "north-top: both its walls are off";
    double thickness = 10 * 256;
    ScaleFromLCS(&thickness, 5);
    const std::vector<LargePointRec> marks = MarkPoints(chart.table, -263, 10);
    ASSERT_FALSE(marks.empty());
    // Bases at the majors along X on (x, Y min, Z min - thickness), the outer north edge of the floor.
    for (size_t k = 0; k < marks.size(); k += 2) {
        const LargePointRec base = test_support::Projected(double(k / 2), AxisY.alpha.value,
                                                           AxisZ.alpha.value - thickness);
        EXPECT_NEAR(marks[k].v, base.v, 1) << k;
        EXPECT_NEAR(marks[k].h, base.h, 1) << k;
    }
    EXPECT_FALSE(chart.ElementsOf(-269).empty());
    bool line10 = false;
    for (const ElementRec& e : chart.ElementsOf(-269))
        line10 = line10 || e.series == 10;
    EXPECT_TRUE(line10);
}

// An inside corner between two drawn walls gets marks along both walls when asked, never labels.
TEST(TickLines3DBuilt, AnInsideCornerHasMarksAndNoLabels)
{
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(kValues, View(30, 20), Columns(kColumnBox)), noErr);
    // At (30, 20) the north and west walls stand behind the data: line 3 (north-west) is their corner.
    ASSERT_TRUE(Options3d.flags & kOpt3dWallYMin);
    ASSERT_TRUE(Options3d.flags & kOpt3dWallXMin);
    EXPECT_FALSE(GetVisibleTickLines() & (1 << 3));
    for (const ElementRec& e : chart.ElementsOf(-271))
        EXPECT_NE(e.series, 3);
    Tick3dFormatRec major{};
    ASSERT_LE(GetFormat(-267, 3, 0, &major, sizeof major), 0);
    major.flags |= k3dTicksShown | k3dTicksInner;
    ASSERT_LE(SetFormat(-267, 3, 0, &major, sizeof major), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    // Line 1 (north-east) stands on the north wall alone: one mark a major, toward its labels.
    const size_t majors = MarkPoints(chart.table, -267, 1).size() / 2;
    ASSERT_GT(majors, 2u);
    EXPECT_EQ(MarkPoints(chart.table, -267, 3).size(), 2 * 2 * majors) << "every major, along both walls";
}

// Over views all round and from above and below, no projected label reads upside down: its top edge (from
// the bottom-left to the top-left corner) never points down the screen more than across it.
TEST(TickLines3DBuilt, ProjectedLabelsAreNeverUpsideDown)
{
    for (int16_t rotation = 0; rotation < 360; rotation += 45)
        for (int16_t elevation : {-40, 20, 60})
            for (int16_t perspective : {100, 60}) {
                Column3DChart chart;
                ASSERT_EQ(chart.Build3D(kValues, View(rotation, elevation, perspective), Columns(kColumnBox)),
                          noErr);
                int labels = 0;
                for (int16_t part : {-269, -270, -271})
                    for (const ElementRec& e : chart.ElementsOf(part)) {
                        ++labels;
                        const double upV = double(e.defRect.top) - e.origin.v;
                        const double upH = double(e.defRect.left) - e.origin.h;
                        EXPECT_LE(upV, std::fabs(upH) + 64) << rotation << " " << elevation << " " << perspective
                                                            << " part " << part << " line " << e.series;
                    }
                EXPECT_GT(labels, 10) << rotation << " " << elevation;
            }
}

// Flat labels below an X edge whose names overlap are rebuilt turned by 90 degrees; with names that fit
// they stay level.
TEST(TickLines3DBuilt, CrowdedFlatLabelsTurnAQuarter)
{
    for (const bool crowded : {false, true}) {
        Values values;
        for (int c = 0; c < (crowded ? 30 : 4); ++c)
            values.push_back({double(c % 5 + 1), 2.0, 3.0});
        Column3DChart chart;
        chart.Prepare3D(values);
        std::vector<std::vector<SheetCell>> rows{{SheetCell(), "S1", "S2", "S3"}};
        for (size_t c = 0; c < values.size(); ++c) {
            const std::string name = (crowded ? "Category " : "C") + std::to_string(c + 1);
            rows.push_back({name.c_str()});
            rows.back().insert(rows.back().end(), values[c].begin(), values[c].end());
        }
        chart.charts.SetDataSheet(rows);
        Options3dRec view = View(30, 20);
        view.flags |= kOpt3dFlatLabels;
        test_support::StoreBefore(chart, kPartOptions3d, 0, view);
        test_support::StoreBefore(chart, kPartOptions3dColumn, 0, Columns(kColumnBox));
        ASSERT_EQ(MakeNewChart(chart.kId, chart.window.window, &chart.record, &chart.table), noErr);
        ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
        for (int16_t line : {10, 12}) {
            Label3dRec format{};
            ASSERT_LE(GetFormat(-269, line, 0, &format, sizeof format), 0);
            format.flags |= 0x2;   // turn the labels when they overlap
            ASSERT_LE(SetFormat(-269, line, 0, &format, sizeof format), 0);
        }
        ASSERT_EQ(chart.Rebuild(), noErr);
        int turned = 0, level = 0;
        for (const ElementRec& e : chart.ElementsOf(-269))
            ((e.flags & kElemFlagRightAngleTurn) ? turned : level) += 1;
        EXPECT_GT(turned + level, 0);
        if (crowded)
            EXPECT_EQ(level, 0) << turned;
        else
            EXPECT_EQ(turned, 0) << level;
    }
}

// A label line dragged on the screen keeps its new place at the next build: the offsets stored along the
// axis and the label direction carry it back by the drag (in a parallel view, within the rounding of
// large units); a drag of no length changes nothing; no plane record, no drag.
TEST(LabelDrags3D, ADraggedLabelLineKeepsItsPlace)
{
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(kValues, View(30, 20), Columns(kColumnBox)), noErr);
    auto find = [&](int16_t series, int16_t category) {
        for (const ElementRec& e : chart.ElementsOf(-271))
            if (e.series == series && e.category == category)
                return e;
        return ElementRec{};
    };
    const std::vector<ElementRec> labels = chart.ElementsOf(-271);
    ASSERT_FALSE(labels.empty());
    const ElementRec before = labels.front();
    const LargePointRec start = before.origin;
    ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
    EXPECT_EQ(Drag3DTextItem(&before, start, start, 0), 1);
    LargePointRec end{start.v - 3000, start.h + 1500};
    ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
    ASSERT_EQ(Drag3DTextItem(&before, start, end, 0), 1);
    ASSERT_EQ(chart.Rebuild(), noErr);
    for (const ElementRec& old : labels) {
        if (old.series != before.series)
            continue;
        const ElementRec now = find(old.series, old.category);
        EXPECT_NEAR(double(now.origin.v) - old.origin.v, -3000, 24) << old.category;
        EXPECT_NEAR(double(now.origin.h) - old.origin.h, 1500, 24) << old.category;
    }
    ElementRec other = before;
    other.partId = 3;
    EXPECT_EQ(Drag3DTextItem(&other, start, end, 0), 0);
    other.partId = -271;
    other.series = 12;   // a vertical line number with no labels: no plane stored
    EXPECT_EQ(Drag3DTextItem(&other, start, end, 0), 0);
}

// The same movement in the plane stores half the offsets in perspective; a plane seen edge-on or on no
// axis maps no point.
TEST(LabelDrags3D, PlanesMapScreenPointsBack)
{
    Frame chart;
    Transform3dRec transform{};
    ASSERT_EQ(GetFormat(kPartTransform3D, 0, 0, &transform, sizeof transform), noErr);
    for (const Point3dRec& p : {P(1, 0, 3), P(2.5, 0, 9), P(4, 0, 0)}) {
        LargePointRec screen;
        User3dToLarge(&p, &screen);
        screen.v -= Yfo, screen.h -= Xfo;
        Point3dRec back;
        ASSERT_EQ(LCSto3dUser(screen, &transform, &back, 1, 0, 0), 1);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_EQ(+back.y, 0);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
    Point3dRec out;
    EXPECT_EQ(LCSto3dUser(LargePointRec{}, &transform, &out, 2, 0, 0), 0);
    Transform3dRec flat = transform;
    for (auto& cell : flat.matrix.m[1])
        cell.value = 0;   // every point projects onto one screen row: no inverse
    EXPECT_EQ(LCSto3dUser(LargePointRec{}, &flat, &out, 1, 0, 0), 0);
}

}  // namespace

namespace {

// Damaged label, title, tick and drag records (as a document may hold them) build a chart or give a
// status, and never read past a record: a title's length byte of 255 gives at most 127 bytes of text.
TEST(TickLabels3DDamaged, LabelTitleAndDragRecordsOfAnyBytes)
{
    struct Case {
        const char* name;
        void (*damage)(Title3dRec* title, Label3dRec* label, Tick3dFormatRec* tick);
    };
    const Case cases[] = {
        {"title length 255", [](Title3dRec* t, Label3dRec*, Tick3dFormatRec*) {
             std::memset(t->title, 'W', sizeof t->title);
             t->title[0] = 255;
             t->label.flags = 0xFFFFFFFF;
         }},
        {"offsets at the 32-bit ends", [](Title3dRec* t, Label3dRec* l, Tick3dFormatRec* k) {
             t->title[0] = 2, t->title[1] = 'Z', t->title[2] = 'z';
             t->label.vOffset = INT32_MIN, t->label.hOffset = INT32_MAX;
             l->vOffset = INT32_MAX, l->hOffset = INT32_MIN;
             k->length = INT32_MAX;
         }},
        {"angles out of range", [](Title3dRec* t, Label3dRec* l, Tick3dFormatRec* k) {
             t->title[0] = 1, t->title[1] = 'T';
             t->label.rotation = 32767, t->label.twist = -32768, t->label.flags = 0x1;
             l->rotation = -721, l->twist = 32767, l->angle = -32768, l->flags = 0x3;
             k->length = INT32_MIN;
         }},
    };
    for (const bool flat : {false, true})
        for (const Case& c : cases) {
            Column3DChart chart;
            ASSERT_EQ(chart.Build3D(kValues, View(30, 20), Columns(kColumnBox)), noErr);
            ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
            for (int16_t line = 1; line <= 12; ++line) {
                const int16_t axis = line <= 4 ? 5 : line <= 8 ? 1 : 3;
                const int16_t labelPart = axis == 5 ? 271 : axis == 1 ? 270 : 269;
                const int16_t tickPart = axis == 5 ? 267 : axis == 1 ? 265 : 263;
                Title3dRec title{};
                Label3dRec label{};
                Tick3dFormatRec tick{};
                ASSERT_LE(GetFormat(int16_t(-Title3dPart(axis)), line, 0, &title, sizeof title), 0);
                ASSERT_LE(GetFormat(int16_t(-labelPart), line, 0, &label, sizeof label), 0);
                ASSERT_LE(GetFormat(int16_t(-tickPart), line, 0, &tick, sizeof tick), 0);
                c.damage(&title, &label, &tick);
                ASSERT_LE(SetFormat(int16_t(-Title3dPart(axis)), line, 0, &title, sizeof title), 0);
                ASSERT_LE(SetFormat(int16_t(-labelPart), line, 0, &label, sizeof label), 0);
                ASSERT_LE(SetFormat(int16_t(-tickPart), line, 0, &tick, sizeof tick), 0);
            }
            Options3dRec view = View(30, 20);
            if (flat)
                view.flags |= kOpt3dFlatLabels;
            ASSERT_LE(SetFormat(kPartOptions3d, 0, 0, &view, sizeof view), 0);
            const OSErr built = chart.Rebuild();
            EXPECT_TRUE(built == noErr || built == 2000 || built == k3dErrNoLabelPlane) << c.name << " " << built;
            int titles = 0;
            for (int16_t part : {-301, -302, -303})
                titles += int(chart.ElementsOf(part).size());
            EXPECT_GT(titles, 0) << c.name << (flat ? " flat" : " projected");
            for (const ElementRec& e : chart.Elements())
                if (e.type == kDrawingTypeLabel) {
                    Handle record = GetLabelRecord(&e);
                    ASSERT_TRUE(record);
                    char text[256] = {};
                    RecoverText(record, text, sizeof text);
                    DisposeHandle(record);
                    EXPECT_LE(std::strlen(text), 127u) << c.name;
                }
        }
    // Drag records of any bytes: a status or nothing changed, never a read outside them.
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(kValues, View(30, 20, 60), Columns(kColumnBox)), noErr);
    const std::vector<ElementRec> labels = chart.ElementsOf(-271);
    ASSERT_FALSE(labels.empty());
    uint32_t seed = 80;
    for (int round = 0; round < 200; ++round) {
        uint8_t bytes[20];
        for (uint8_t& b : bytes)
            b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
        ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
        const int16_t part = round % 2 ? -258 : -256;
        ASSERT_LE(SetFormat(part, labels[0].series, 0, bytes, sizeof bytes), 0);
        ElementRec e = labels[0];
        if (part == -256)
            e.partId = -303;
        const int16_t moved = Drag3DTextItem(&e, e.origin, LargePointRec{e.origin.v + 777, e.origin.h - 555}, round % 3 == 0);
        EXPECT_TRUE(moved == 0 || moved == 1);
    }
}

}  // namespace
