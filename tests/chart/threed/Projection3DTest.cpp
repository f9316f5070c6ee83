// Projection3DTest.cpp - the view of a 3-D chart: the projection against the product of its step matrices
// worked out here, the corner nearest the viewer, perspective depth, the options as loaded, the preview
// cube of the 3-D dialogs and the matrix cell forms.
#include "chart/threed/Globals3d.h"

#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace {

using test_support::MakeAxis;

// A current 3-D column chart whose axes run X 0-4 (categories), Y 0-3 (series), Z 0-10.
struct View3D : test_support::AxisChart {
    explicit View3D(int16_t type = kChartType3DColumn) : AxisChart(kGeneralFlag3D, type)
    {
        StoreAxis(3, MakeAxis(0, 4, 1, 0, 0x840000));
        StoreAxis(1, MakeAxis(0, 3, 1, 0, 0x840008));
        StoreAxis(5, MakeAxis(0, 10, 2, 4, 0x43c04));
    }
    Options3dRec Options(int16_t rotation, int16_t elevation, int16_t perspective)
    {
        Options3dRec o{};
        o.rotation = rotation;
        o.elevation = elevation;
        o.perspective = perspective;
        o.boxExtent[0] = 40000;
        o.boxExtent[1] = 30000;
        o.boxExtent[2] = 50000;
        o.centreV = 70000;
        o.centreH = 90000;
        o.rotationCentreFraction.x = 0.5;
        o.rotationCentreFraction.y = 0.25;
        o.rotationCentreFraction.z = 0.5;
        return o;
    }
    OSErr Load(const Options3dRec& o)
    {
        Store(kPartOptions3d, 0, o);
        if (OSErr err = Init3dGlobals())
            return err;
        return InitUser3dToLarge();
    }
    bool Has214() { return GetItemOffset(formatList, 0, kPartTransform3D) != 0; }
};

using Mat = std::array<std::array<double, 4>, 4>;
using Vec = std::array<double, 4>;

Mat Mul(const Mat& a, const Mat& b)
{
    Mat r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

Vec Apply(const Mat& m, const Vec& p)
{
    Vec r{};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            r[i] += m[i][k] * p[k];
    return r;
}

// The projection worked by hand for View3D's axes and options: the matrix product, the eye distance of a
// perspective and the shift of every point.
struct HandProjection {
    Mat m{};
    double eye = 0;
    bool perspective = false;
    double shiftH = 0, shiftV = 0;

    void Screen(const Vec& p, double* h, double* v) const
    {
        const Vec e = Apply(m, p);
        *h = perspective ? e[0] * eye / e[2] : e[0];
        *v = perspective ? e[1] * eye / e[2] : e[1];
    }
};

std::array<Vec, 8> Corners()
{
    std::array<Vec, 8> c{};
    for (int k = 0; k < 8; ++k)
        c[size_t(k)] = {(k & 1) ? 4.0 : 0.0, (k & 2) ? 3.0 : 0.0, (k & 4) ? 10.0 : 0.0, 1};
    return c;
}

void Bounds(const HandProjection& p, double* top, double* left, double* bottom, double* right)
{
    *top = *left = 1e300;
    *bottom = *right = -1e300;
    for (const Vec& c : Corners()) {
        double h, v;
        p.Screen(c, &h, &v);
        h = std::trunc(h), v = std::trunc(v);   // the projection truncates each point
        *top = std::min(*top, v), *bottom = std::max(*bottom, v);
        *left = std::min(*left, h), *right = std::max(*right, h);
    }
}

HandProjection ByHand(const Options3dRec& o)
{
    const double pi = 3.141592653589793;
    const double r = o.rotation * pi / 180, e = o.elevation * pi / 180;
    const double cx = 0 + 4 * o.rotationCentreFraction.x, cy = 0 + 3 * o.rotationCentreFraction.y,
                 cz = 0 + 10 * o.rotationCentreFraction.z;
    const Mat translate = {{{1, 0, 0, -cx}, {0, 1, 0, -cy}, {0, 0, 1, -cz}, {0, 0, 0, 1}}};
    const Mat scale = {{{o.boxExtent[0] / 4.0, 0, 0, 0}, {0, o.boxExtent[1] / 3.0, 0, 0},
                        {0, 0, o.boxExtent[2] / 10.0, 0}, {0, 0, 0, 1}}};
    const Mat swapYZ = {{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};
    const Mat aboutY = {{{std::cos(r), 0, -std::sin(r), 0}, {0, 1, 0, 0}, {std::sin(r), 0, std::cos(r), 0}, {0, 0, 0, 1}}};
    const Mat aboutX = {{{1, 0, 0, 0}, {0, std::cos(e), -std::sin(e), 0}, {0, std::sin(e), std::cos(e), 0}, {0, 0, 0, 1}}};
    const Mat negateYZ = {{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}};
    HandProjection p;
    p.m = Mul(negateYZ, Mul(aboutX, Mul(aboutY, Mul(swapYZ, Mul(scale, translate)))));
    if (o.perspective < 100) {
        // The corner on the viewer's side for rotations up to 90 (X max, Y max) or over 270 (X min, Y max),
        // above when the elevation is not negative.
        const bool xMax = o.rotation <= 180, yMax = o.rotation <= 90 || o.rotation > 270;
        const Vec near = {xMax ? 4.0 : 0.0, yMax ? 3.0 : 0.0, o.elevation >= 0 ? 10.0 : 0.0, 1};
        const double d = -Apply(p.m, near)[2];
        p.eye = o.perspective * d / (100 - o.perspective);
        const Mat push = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, d + p.eye}, {0, 0, 0, 1}}};
        p.m = Mul(push, p.m);
        // The corners' bounds seen parallel, then in perspective: x and y shrink by the smaller ratio.
        double t0, l0, b0, r0, t1, l1, b1, r1;
        Bounds(p, &t0, &l0, &b0, &r0);
        p.perspective = true;
        Bounds(p, &t1, &l1, &b1, &r1);
        const double fit = std::min((r0 - l0) / (r1 - l1), (b0 - t0) / (b1 - t1));
        const Mat shrink = {{{fit, 0, 0, 0}, {0, fit, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        p.m = Mul(shrink, p.m);
    }
    double top, left, bottom, right;
    Bounds(p, &top, &left, &bottom, &right);
    p.shiftH = o.centreH - std::trunc((left + right) / 2);
    p.shiftV = o.centreV - std::trunc((top + bottom) / 2);
    return p;
}

TEST(Projection3D, CornersAndRotationCentreAreTheProductOfTheStepMatrices)
{
    struct Case { int16_t rotation, elevation, perspective; };
    for (const Case c : {Case{30, 20, 100}, Case{120, -15, 100}, Case{30, 20, 50}}) {
        View3D chart;
        const Options3dRec o = chart.Options(c.rotation, c.elevation, c.perspective);
        ASSERT_EQ(chart.Load(o), noErr) << c.rotation;
        const HandProjection hand = ByHand(o);
        EXPECT_EQ(PerspectiveOn, c.perspective < 100 ? 1 : 0);
        std::array<Vec, 9> points{};
        const auto corners = Corners();
        std::copy(corners.begin(), corners.end(), points.begin());
        points[8] = {2, 0.75, 5, 1};   // the rotation centre
        for (const Vec& p : points) {
            double h, v;
            hand.Screen(p, &h, &v);
            LargePointRec got;
            AxToLarge(p[0], p[1], p[2], &got);
            EXPECT_NEAR(got.h, std::trunc(h) + hand.shiftH, 1) << c.rotation << " at " << p[0] << "," << p[1] << "," << p[2];
            EXPECT_NEAR(got.v, std::trunc(v) + hand.shiftV, 1) << c.rotation << " at " << p[0] << "," << p[1] << "," << p[2];
        }
        EXPECT_TRUE(chart.Has214());
    }
}

// Strength 0 gives the eye distance 0 x D / 100: the eye sits on the near corner and every other corner
// projects to the centre of the view, so the fit of the perspective has nothing to scale.
TEST(Projection3D, PerspectiveZeroPutsTheEyeOnTheNearCornerAndGivesNoProjection)
{
    View3D chart;
    EXPECT_EQ(chart.Load(chart.Options(300, 45, 0)), k3dErrNoProjection);
    EXPECT_FALSE(chart.Has214());
}

// The corner on the viewer's side lies at the eye distance in perspective: at 90, 180 and 270 the
// rotation still counts in the quadrant below it; strength 50 puts it at its own distance D.
TEST(Projection3D, NearCornerByRotationAndElevation)
{
    struct Case { int16_t rotation, elevation; double x, y, z; };
    const Case cases[] = {
        {90, 20, 4, 3, 10}, {91, 20, 4, 0, 10}, {180, 20, 4, 0, 10}, {181, -20, 0, 0, 0},
        {270, 20, 0, 0, 10}, {271, -5, 0, 3, 0}, {0, 0, 4, 3, 10},
    };
    for (const Case& c : cases) {
        View3D chart;
        Options3dRec o = chart.Options(c.rotation, c.elevation, 100);
        ASSERT_EQ(chart.Load(o), noErr);
        LargePointRec ignored;
        AxToLarge(c.x, c.y, c.z, &ignored);
        const double d = -TP.z;   // parallel: depth from the rotation centre
        o.perspective = 50;
        ASSERT_EQ(chart.Load(o), noErr) << c.rotation;
        EXPECT_NEAR(EyeDistance, d, 1e-6) << c.rotation;
        AxToLarge(c.x, c.y, c.z, &ignored);
        EXPECT_NEAR(TP.z, EyeDistance, 1e-6) << c.rotation << " the near corner lies at the eye distance";
        // Every other corner lies farther.
        for (const Vec& p : Corners()) {
            AxToLarge(p[0], p[1], p[2], &ignored);
            EXPECT_GE(+TP.z, EyeDistance - 1e-6) << c.rotation;
        }
    }
}

TEST(Projection3D, ARotationCentreInFrontOfTheNearCornerGivesNoProjectionAndStoresNothing)
{
    View3D chart;
    Options3dRec o = chart.Options(30, 20, 60);
    o.rotationCentreFraction.x = o.rotationCentreFraction.y = o.rotationCentreFraction.z = 6;
    EXPECT_EQ(chart.Load(o), k3dErrNoProjection);
    EXPECT_EQ(PerspectiveOn, 0);
    EXPECT_EQ(Xfo, 0);
    EXPECT_FALSE(chart.Has214());
}

// The parallel eye lies a whole axis range beyond the cube on the viewer's side.
TEST(Projection3D, ParallelEyeIsARangeBeyondTheViewersSide)
{
    View3D chart;
    ASSERT_EQ(chart.Load(chart.Options(200, -10, 100)), noErr);
    EXPECT_EQ(userEye.x, -4);
    EXPECT_EQ(+userEye.y, -3);
    EXPECT_EQ(test_support::Unpacked(userEye.z), -10);
    ASSERT_EQ(chart.Load(chart.Options(10, 10, 100)), noErr);
    EXPECT_EQ(userEye.x, 8);
    EXPECT_EQ(test_support::Unpacked(userEye.y), 6);
    EXPECT_EQ(test_support::Unpacked(userEye.z), 20);
}

TEST(Projection3D, PerspectiveEyeIsWhereTheMatrixPutsTheOrigin)
{
    View3D chart;
    ASSERT_EQ(chart.Load(chart.Options(40, 25, 40)), noErr);
    LargePointRec ignored;
    User3dToLarge(&userEye, &ignored);
    EXPECT_NEAR(TP.x, 0, 1e-6);
    EXPECT_NEAR(TP.y, 0, 1e-6);
    EXPECT_NEAR(TP.z, 0, 1e-6);
}

TEST(Init3dGlobals, RaisesShortLengthsDerivesTheCentreAndClampsTheOrigin)
{
    View3D chart;
    Options3dRec o = chart.Options(30, 20, 100);
    o.boxExtent[0] = 0;
    o.boxExtent[1] = INT32_MIN;
    o.boxExtent[2] = 8574;
    o.origin.x = -2;
    o.origin.y = std::nan("");
    o.origin.z = 11;
    chart.Store(kPartOptions3d, 0, o);
    ASSERT_EQ(Init3dGlobals(), noErr);
    Options3dRec stored{};
    ASSERT_LE(GetFormat(kPartOptions3d, 0, 0, &stored, sizeof stored), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(stored.boxExtent[k], kMin3dAxisLength) << k;
    EXPECT_EQ(+stored.rotationCentre.x, 2);
    EXPECT_EQ(test_support::Unpacked(stored.rotationCentre.y), 0.75);
    EXPECT_EQ(test_support::Unpacked(stored.origin.x), 0);
    EXPECT_EQ(stored.origin.y, 0) << "a coordinate that is no number takes the axis start";
    EXPECT_EQ(test_support::Unpacked(stored.origin.z), 10);
    EXPECT_DOUBLE_EQ(AxisFactors[2], 8575 / 4.0);
    EXPECT_DOUBLE_EQ(AxisFactors[10], 8575 / 10.0);

    // Equal X-Y scaling shortens the longer-scaled axis, also below the least length.
    o.flags = kOpt3dEqualScaleXY;
    o.boxExtent[0] = 40000;   // 10000 a unit along X
    o.boxExtent[1] = 9000;    //  3000 a unit along Y
    chart.Store(kPartOptions3d, 0, o);
    ASSERT_EQ(Init3dGlobals(), noErr);
    EXPECT_EQ(Options3d.boxExtent[0], 12000);
    EXPECT_EQ(Options3d.boxExtent[1], 9000);
    o.boxExtent[0] = 9000;
    o.boxExtent[1] = 90000;
    chart.Store(kPartOptions3d, 0, o);
    ASSERT_EQ(Init3dGlobals(), noErr);
    EXPECT_EQ(Options3d.boxExtent[1], 6750) << "may fall below the least length";
}

TEST(Init3dGlobals, XyzTypesTakeXFromAxis1AndThinGridsToTheLength)
{
    {
        View3D chart(kChartType3DScatter);
        ASSERT_EQ(Init3dGlobals(), noErr);
        EXPECT_EQ(+AxisX.omega.value, 3);
        EXPECT_EQ(test_support::Unpacked(AxisY.omega.value), 4);
    }
    View3D chart;
    AxisRec categories = MakeAxis(0, 100, 1, 0, kAxisFlagThinGrid);
    chart.StoreAxis(3, categories);
    Options3dRec o = chart.Options(30, 20, 100);
    o.boxExtent[0] = 20480;   // 100 x 2048 / 20480 - 1 = 9
    chart.Store(kPartOptions3d, 0, o);
    ASSERT_EQ(Init3dGlobals(), noErr);
    EXPECT_EQ(test_support::Unpacked(AxisX.omega.value), 100);
    EXPECT_EQ(AxisX.gridThinning, 9);
    EXPECT_EQ(AxisY.gridThinning, 0) << "without the thinning flag";
    AxisRec stored{};
    ASSERT_LE(GetFormat(-kPartAxis, 3, 0, &stored, sizeof stored), 0);
    EXPECT_EQ(stored.gridThinning, 0) << "the axis records are not written back";
}

// Bad options from a document: a status, and nothing projected that is no number.
TEST(Init3dGlobals, DamagedOptionsGiveAStatusNeverAnUndefinedPoint)
{
    struct Case { int32_t length; int16_t rotation, perspective; double fraction; OSErr want; };
    const Case cases[] = {
        {INT32_MAX, 30, 100, 0.5, noErr},
        {INT32_MAX, -720, 50, 0.5, noErr},
        {40000, 30, 32767, 0.5, noErr},
        {40000, 30, -300, 0.5, k3dErrNoProjection},
        {40000, 30, 100, std::nan(""), k3dErrNoProjection},
        {40000, 30, 20, std::numeric_limits<double>::infinity(), k3dErrNoProjection},
    };
    for (const Case& c : cases) {
        View3D chart;
        Options3dRec o = chart.Options(c.rotation, 20, c.perspective);
        o.boxExtent[0] = o.boxExtent[1] = o.boxExtent[2] = c.length;
        o.rotationCentreFraction.z = c.fraction;
        EXPECT_EQ(chart.Load(o), c.want) << c.length << " " << c.rotation << " " << c.perspective;
    }
    View3D empty;
    empty.StoreAxis(5, MakeAxis(3, 3, 1, 0, kAxisFlagValue));
    EXPECT_EQ(empty.Load(empty.Options(30, 20, 100)), k3dErrNoProjection) << "an empty Z range";
}

TEST(Get3dDialogLines, PreviewCubeIsCentredWithEdgeOfTheShorterSideOver1Point7)
{
    test_support::CurrentChart chart(kChartType3DColumn);   // part 214 is stored into the current list
    ASSERT_EQ(SetFormatGlobals(test_support::CurrentChart::kId), noErr);
    Preview3dRec preview{};
    preview.top = 10, preview.left = 20, preview.bottom = 70, preview.right = 120;   // 100 x 60
    preview.rotationCentreFraction = Point3dRec{0.5, 0, 0.5, 0, 0.5, 0};
    preview.perspective = 100;
    ASSERT_EQ(Get3dDialogLines(&preview), noErr);
    EXPECT_EQ(Options3d.boxExtent[0], 35294);
    EXPECT_EQ(Options3d.boxExtent[2], 35294);
    EXPECT_EQ(+AxisY.omega.value, 10000);
    // Seen straight on: the front face is the edge square, 35 pixels a side.
    EXPECT_EQ(preview.points[1].h - preview.points[0].h, 35) << "(max,min,min) right of (min,min,min)";
    EXPECT_EQ(preview.points[0].v - preview.points[3].v, 35) << "(min,min,max) above it";
    EXPECT_EQ(preview.points[8].v, 40) << "the rotation centre in the middle of the box";
    EXPECT_EQ(preview.points[8].h, 70);

    preview.rotation = 35, preview.elevation = 30, preview.perspective = 40;
    ASSERT_EQ(Get3dDialogLines(&preview), noErr);
    int top = 32767, bottom = -32768, left = 32767, right = -32768;
    for (int k = 0; k < 8; ++k) {
        top = std::min<int>(top, preview.points[k].v), bottom = std::max<int>(bottom, preview.points[k].v);
        left = std::min<int>(left, preview.points[k].h), right = std::max<int>(right, preview.points[k].h);
    }
    EXPECT_NEAR((top + bottom) / 2.0, 40, 1);
    EXPECT_NEAR((left + right) / 2.0, 70, 1);

    Preview3dRec behind = preview;
    behind.rotationCentreFraction = Point3dRec{5, 0, 5, 0, 5, 0};
    for (Point& p : behind.points)
        p = Point{-7, -7};
    EXPECT_EQ(Get3dDialogLines(&behind), k3dErrNoProjection);
    for (const Point& p : behind.points)
        EXPECT_TRUE(p.v == -7 && p.h == -7) << "nothing filled";
}

TEST(Matrix3d, CellFormsMoveBytesOnly)
{
    Matrix3dRec m{};
    UnitMatrix(&m);
    m.m[2][3].value = -1234.5;
    const Matrix3dRec original = m;
    uint8_t before[12];
    std::memcpy(before, reinterpret_cast<const uint8_t*>(&m) + 2 + 48 * 2 + 12 * 3, sizeof before);
    MatrixTo96(&m);
    EXPECT_EQ(m.form, 1);
    // Bytes 2-9 of the cell move up to 4-11 behind two zero bytes; the first two stay.
    const uint8_t* cell = reinterpret_cast<const uint8_t*>(&m) + 2 + 48 * 2 + 12 * 3;
    EXPECT_EQ(cell[0], before[0]);
    EXPECT_EQ(cell[1], before[1]);
    EXPECT_EQ(cell[2], 0);
    EXPECT_EQ(cell[3], 0);
    EXPECT_EQ(std::memcmp(cell + 4, before + 2, 8), 0);
    MatrixTo96(&m);   // already in that form: unchanged
    EXPECT_EQ(std::memcmp(cell + 4, before + 2, 8), 0);
    MatrixTo80(&m);
    EXPECT_EQ(m.form, 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(+m.m[r][c].value, +original.m[r][c].value) << r << c;

    // a = b x a
    Matrix3dRec a{}, b{};
    ZeroMatrix(&a);
    UnitMatrix(&b);
    a.m[0][1].value = 2;
    b.m[0][0].value = 3;
    b.m[1][0].value = 5;
    TMatrixMult(&a, &b);
    EXPECT_EQ(test_support::Unpacked(a.m[0][1].value), 6);
    EXPECT_EQ(test_support::Unpacked(a.m[1][1].value), 10);
}

}  // namespace
