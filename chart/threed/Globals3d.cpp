// Globals3d.cpp - the view of the current three-dimensional chart and its projection (see the header).
#include "chart/threed/Globals3d.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Loads the axes and options of one 3-D chart, composes a matrix from them and projects user
// points to large coordinates. Init3dGlobals must fill the axis and option globals before
// InitUser3dToLarge multiplies its steps onto PMatrix, places the eye and sets the shift. After
// that, User3dToLarge serves the builders, the bounds and the side test alike. All of this works
// on shared globals, so loading another chart or drawing the dialog preview replaces the view for
// every later caller.
AxisRec AxisX{}, AxisY{}, AxisZ{};
Options3dRec Options3d{};
double AxisFactors[11] = {};
Matrix3dRec PMatrix{};
// Overwritten by each projection, GetFramBound's eight included, so a caller that needs it must
// copy it before projecting again.
Point3dRec TP{};
int16_t PerspectiveOn = 0;
double EyeDistance = 0;
double publicEyeDistance = 0;
int32_t Xfo = 0, Yfo = 0;
Point3dRec userEye{};

namespace {

constexpr double kPi = 3.141592653589793;

// The XYZ types keep X on axis 1 and Y on axis 3.
bool TakesXFromAxis1(int16_t chartType)
{
    return chartType == kChartType3DScatter || chartType == kChartType3DScatterLine
        || chartType == kChartTypeXYZSurfaceLine || chartType == kChartTypeXYZSurfaceFill;
}

double Range(const AxisRec& axis)
{
    // May be zero or no number for ranges read from a document. Divisions by it are not guarded
    // here; MatrixFinite catches the result later.
    return axis.omega.value - axis.alpha.value;
}

// Reads an axis record into a global, which holds zeros when the read fails.
OSErr ReadAxisInto(int16_t number, AxisRec* axis)
{
    *axis = AxisRec{};
    const OSErr err = GetFormat(int16_t(-kPartAxis), number, 0, axis, sizeof *axis);
    // Only a positive status counts as a failure; a negative one is turned into noErr.
    return err > 0 ? err : OSErr(noErr);
}

int32_t AddLarge(int32_t a, int32_t b)
{
    // The sum is formed in 64 bits, so two large 32-bit values cannot overflow before SatLarge
    // limits the result.
    return SatLarge(int64_t(a) + b);
}

// Plain 4x4 work matrices, multiplied onto PMatrix from the left.
struct Mat4 {
    double a[4][4];
};

Mat4 Identity()
{
    Mat4 m{};
    for (int i = 0; i < 4; ++i)
        m.a[i][i] = 1;
    return m;
}

// Replaces PMatrix by b x PMatrix, so the step applied last also acts last on a point. Changing
// the order of the calls changes the projection.
void ApplyLeft(const Mat4& b)
{
    Matrix3dRec step{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            step.m[r][c].value = b.a[r][c];
    TMatrixMult(&PMatrix, &step);
}

bool MatrixFinite(const Matrix3dRec& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m.m[r][c].value))
                return false;
    return true;
}

// The rotation in [0, 360): which side of the cube faces the viewer. A stored rotation outside one turn
// (from a document or a script) looks the same as its remainder.
int32_t TurnOf(int16_t rotation)
{
    // The remainder takes the sign of the dividend: 450 gives 90, while -90 stays -90 and is
    // raised to 270.
    const int32_t r = rotation % 360;
    return r < 0 ? r + 360 : r;
}

// The cube's corner on the viewer's side.
Point3dRec NearCorner()
{
    const int32_t turn = TurnOf(Options3d.rotation);
    Point3dRec corner{};
    corner.z = Options3d.elevation >= 0 ? AxisZ.omega.value : AxisZ.alpha.value;
    // Before the eye is placed, depth falls as sin(rotation) * x + cos(rotation) * y grows, so the
    // signs of sine and cosine pick the nearest ends. A turn of 120 takes the X maximum and the Y
    // minimum. At 270 the cosine is zero and both Y ends are equally deep.
    const bool xMax = turn <= 180;
    const bool yMax = turn <= 90 || turn > 270;
    corner.x = xMax ? AxisX.omega.value : AxisX.alpha.value;
    corner.y = yMax ? AxisY.omega.value : AxisY.alpha.value;
    return corner;
}

// The bounding rectangle of the cube's eight projected corners, as projected now.
LargeRectRec CornerBounds()
{
    LargeRectRec bounds{};
    GetFramBound(&bounds);
    return bounds;
}

int64_t Width(const LargeRectRec& r) { return int64_t(r.right) - r.left; }
int64_t Height(const LargeRectRec& r) { return int64_t(r.bottom) - r.top; }

// Steps 9 and 10 of the projection: the eye placed in front of the near corner, then x and y scaled so the
// cube seen in perspective fits the parallel one's bounds. 0 or 2701.
OSErr PlaceTheEye()
{
    // Perspective must be off while the near corner is measured, since EyeDistance is not known
    // yet. Only TP.z is wanted from this projection.
    PerspectiveOn = 0;
    const Point3dRec corner = NearCorner();
    LargePointRec ignored;
    User3dToLarge(&corner, &ignored);
    const double depth = -TP.z;
    // A negative strength (read from a document) would put the eye behind the near corner as well.
    if (!(depth > 0) || Options3d.perspective < 0)
        return k3dErrNoProjection;
    // With perspective 20 and depth 8000 the eye distance is 20 * 8000 / 80 = 2000. The caller
    // only comes here for values below 100, so the divisor stays positive.
    EyeDistance = Options3d.perspective * depth / (100 - Options3d.perspective);
    Mat4 push = Identity();
    // Moves the cube away from the eye along z. In the example the near corner goes from -8000 to
    // -8000 + 10000 = 2000, exactly EyeDistance, where the perspective division leaves sizes
    // unchanged.
    push.a[2][3] = depth + EyeDistance;
    ApplyLeft(push);
    publicEyeDistance = EyeDistance;

    // The push changed z alone, so these are still the parallel bounds; the second measurement
    // differs only by the perspective division.
    const LargeRectRec flat = CornerBounds();
    PerspectiveOn = 1;
    const LargeRectRec seen = CornerBounds();
    const double widthRatio = double(Width(flat)) / double(Width(seen));
    const double heightRatio = double(Height(flat)) / double(Height(seen));
    if (!std::isfinite(widthRatio) || !std::isfinite(heightRatio))
        return k3dErrNoProjection;
    // The smaller ratio keeps both dimensions within the parallel bounds. Ratios of 1.25 and 1.6
    // give 1.25; the larger one would make the width overflow.
    const double t = widthRatio < heightRatio ? widthRatio : heightRatio;
    if (!(t > 0))
        return k3dErrNoProjection;
    Mat4 fit = Identity();
    // Only x and y are scaled. Scaling z as well would cancel out in the division by TP.z and
    // leave the picture unchanged.
    fit.a[0][0] = t;
    fit.a[1][1] = t;
    ApplyLeft(fit);
    return noErr;
}

void SetParallelEye()
{
    const int32_t turn = TurnOf(Options3d.rotation);
    const double xMin = AxisX.alpha.value, xMax = AxisX.omega.value;
    const double yMin = AxisY.alpha.value, yMax = AxisY.omega.value;
    const double zMin = AxisZ.alpha.value, zMax = AxisZ.omega.value;
    userEye = Point3dRec{};
    // A parallel view has no finite eye, so a point one axis range beyond the cube on the viewer's
    // side is taken: an axis from 0 to 10 gives 20 or -10. The side is chosen as in NearCorner.
    userEye.x = turn <= 180 ? 2 * xMax - xMin : 2 * xMin - xMax;
    userEye.y = (turn <= 90 || turn > 270) ? 2 * yMax - yMin : 2 * yMin - yMax;
    userEye.z = Options3d.elevation >= 0 ? 2 * zMax - zMin : 2 * zMin - zMax;
}

double Row(int r, double x, double y, double z)
{
    const Matrix3dCell* row = PMatrix.m[r];
    // The point counts as (x, y, z, 1), which is why the fourth cell is added unmultiplied as the
    // translation.
    return row[0].value * x + row[1].value * y + row[2].value * z + row[3].value;
}

// A thousandth of a large coordinate, truncated toward zero, as a 16-bit pixel.
int16_t Pixel(int32_t coordinate)
{
    return int16_t(std::clamp<int32_t>(coordinate / 1000, INT16_MIN, INT16_MAX));
}

double& Scale(int16_t code, bool* known)
{
    // Gives unknown codes something to refer to that outlives the call. Callers must check known
    // before dividing, because this value is zero.
    static double none = 0;
    *known = true;
    switch (code) {
    case 3: case -5: case -8: return AxisFactors[2];
    case 1: case -6: case -9: return AxisFactors[6];
    case 5: case -7: case -10: return AxisFactors[10];
    default:
        *known = false;
        return none;
    }
}

}  // namespace

OSErr Init3dGlobals()
{
    // For the XYZ types the two horizontal axes trade places on loading, so the code after this
    // can treat AxisX and AxisY alike for every chart type.
    const bool swapped = TakesXFromAxis1(theChartType);
    OSErr err = ReadAxisInto(5, &AxisZ);
    if (err == noErr)
        err = ReadAxisInto(3, swapped ? &AxisY : &AxisX);
    if (err == noErr)
        err = ReadAxisInto(1, swapped ? &AxisX : &AxisY);
    if (err != noErr)
        return err;
    Options3d = Options3dRec{};
    err = GetFormat(kPartOptions3d, 0, 0, &Options3d, sizeof Options3d);
    if (err > 0)
        return err;

    // The record is packed: its fields are read into locals and written back, never pointed at.
    int32_t length[3];   // X, Y, Z
    for (int k = 0; k < 3; ++k)
        length[k] = std::max(+Options3d.boxExtent[k], kMin3dAxisLength);

    const double xRange = Range(AxisX), yRange = Range(AxisY), zRange = Range(AxisZ);
    if (Options3d.flags & kOpt3dEqualScaleXY) {
        const double ratio = yRange / xRange;
        // Ranges read from a document may be empty or no numbers: then the lengths stay as they are.
        if (std::isfinite(ratio) && ratio != 0) {
            // The axis with the larger scale is shortened until both scales agree. With ranges X
            // 10 and Y 20 and both lengths 10000, sX is 1000 and sY 500, so X becomes 10000 / 2 =
            // 5000 and its scale 500.
            const double sY = length[1] / yRange, sX = length[0] / xRange;
            if (sY > sX)
                length[1] = TruncLarge(length[0] * ratio);
            else
                length[0] = TruncLarge(length[1] / ratio);
        }
    }
    for (int k = 0; k < 3; ++k)
        Options3d.boxExtent[k] = length[k];

    // Axis numbers in the order X, Y, Z, matching axes and length; Point3dCoordinate uses them to
    // pick the coordinate.
    static constexpr int16_t kAxes[3] = {3, 1, 5};
    const AxisRec* axes[3] = {&AxisX, &AxisY, &AxisZ};
    for (int k = 0; k < 3; ++k) {
        const double start = axes[k]->alpha.value, end = axes[k]->omega.value;
        const double fraction = Point3dCoordinate(&Options3d.rotationCentreFraction, kAxes[k]);
        // Turns the stored fraction into user units: an axis from 10 to 30 with fraction 0.5 gives
        // 20.
        SetPoint3dCoordinate(&Options3d.rotationCentre, kAxes[k], start + (end - start) * fraction);
        // The crossing point lies in the cube; a coordinate that is no number takes the axis's start.
        double origin = Point3dCoordinate(&Options3d.origin, kAxes[k]);
        if (!(origin >= start))
            origin = start;
        if (origin > end)
            origin = end;
        SetPoint3dCoordinate(&Options3d.origin, kAxes[k], origin);
    }

    // Writes back the raised or equalised lengths, the derived rotation centre and the clamped
    // origin, so the stored record matches the globals.
    err = SetFormat(kPartOptions3d, 0, 0, &Options3d, sizeof Options3d);
    if (err > 0)
        return err;

    AxisFactors[2] = length[0] / xRange;
    AxisFactors[6] = length[1] / yRange;
    AxisFactors[10] = length[2] / zRange;

    // Grid lines of category and series axes thinned to one every 8 points of the axis length.
    for (int k = 0; k < 2; ++k) {
        AxisRec* axis = k == 0 ? &AxisX : &AxisY;
        if (!(axis->flags & kAxisFlagThinGrid) || (axis->flags & kAxisFlagValue))
            continue;
        // 2048 is 8 points in units of 1/256 point. An end value of 100 on a length of 51200 gives
        // 100 * 2048 / 51200 - 1 = 3.
        const double step = std::trunc(axis->omega.value * 2048 / length[k] - 1);
        // Zero, negative and not-a-number steps all fail the comparison and give 0; the cap keeps
        // the value within 16 bits.
        axis->gridThinning = step > 0 ? int16_t(std::min(step, 32767.0)) : int16_t(0);
    }
    return noErr;
}

OSErr InitUser3dToLarge()
{
    // Perspective and shift are cleared first, because the corner bounds measured below must come
    // from an unshifted projection.
    PerspectiveOn = 0;
    EyeDistance = publicEyeDistance = 0;
    Xfo = Yfo = 0;
    const double rot = Options3d.rotation * kPi / 180;
    const double elev = Options3d.elevation * kPi / 180;
    const bool perspective = Options3d.perspective < 100;

    UnitMatrix(&PMatrix);
    Mat4 step = Identity();
    // The rotation centre goes to the origin before anything else, so that the later scaling and
    // turning happen around it.
    step.a[0][3] = -Options3d.rotationCentre.x;
    step.a[1][3] = -Options3d.rotationCentre.y;
    step.a[2][3] = -Options3d.rotationCentre.z;
    ApplyLeft(step);

    step = Identity();
    // Turns user units into large units, so that each axis range spans its box length.
    step.a[0][0] = Options3d.boxExtent[0] / Range(AxisX);
    step.a[1][1] = Options3d.boxExtent[1] / Range(AxisY);
    step.a[2][2] = Options3d.boxExtent[2] / Range(AxisZ);
    ApplyLeft(step);

    step = Mat4{};   // user Z becomes the screen's upright, user Y the depth
    step.a[0][0] = step.a[1][2] = step.a[2][1] = step.a[3][3] = 1;
    ApplyLeft(step);

    step = Identity();
    // Turns the cube about the upright axis, mixing only x and depth.
    step.a[0][0] = std::cos(rot), step.a[0][2] = -std::sin(rot);
    step.a[2][0] = std::sin(rot), step.a[2][2] = std::cos(rot);
    ApplyLeft(step);

    step = Identity();
    // Tilts about the screen's horizontal axis. It follows the turn, so the elevation stays
    // relative to the viewer whatever the rotation is.
    step.a[1][1] = std::cos(elev), step.a[1][2] = -std::sin(elev);
    step.a[2][1] = std::sin(elev), step.a[2][2] = std::cos(elev);
    ApplyLeft(step);

    step = Identity();   // up is up on the screen; larger depth is farther
    step.a[1][1] = -1;
    step.a[2][2] = -1;
    ApplyLeft(step);

    // An empty axis range or a value that is no number (read from a document) leaves nothing to project.
    if (!MatrixFinite(PMatrix))
        return k3dErrNoProjection;
    // Has to follow the finite check and precede the centring: placing the eye multiplies further
    // steps onto PMatrix and changes the bounds.
    if (perspective)
        if (OSErr err = PlaceTheEye(); err != noErr)
            return err;

    const LargeRectRec bounds = CornerBounds();
    const int32_t centreV = int32_t((int64_t(bounds.top) + bounds.bottom) / 2);
    const int32_t centreH = int32_t((int64_t(bounds.left) + bounds.right) / 2);
    // The shift moves the middle of the projected box to the wanted centre. Bounds from 2000 to
    // 6000 have their middle at 4000, so a wanted centre of 10000 gives a shift of 6000.
    Xfo = SatLarge(int64_t(Options3d.centreH) - centreH);
    Yfo = SatLarge(int64_t(Options3d.centreV) - centreV);

    if (PerspectiveOn)
        InitUserEye();
    else
        SetParallelEye();

    // Every 2701 return lies above this point, so a view that cannot be projected leaves the
    // stored part as it was.
    Transform3dRec stored{};
    stored.matrix = PMatrix;
    MatrixTo80(&stored.matrix);
    stored.eyeDistance = publicEyeDistance;
    stored.centreV = centreV;
    stored.centreH = centreH;
    stored.one = 1;
    stored.eye = userEye;
    SetFormat(kPartTransform3D, 0, 0, &stored, sizeof stored);
    return noErr;
}

int32_t User3dToLarge(const Point3dRec* point, LargePointRec* out)
{
    // TP is set before the perspective division and the shift, so it holds plain eye-space
    // coordinates in both modes.
    TP.x = Row(0, point->x, point->y, point->z);
    TP.y = Row(1, point->x, point->y, point->z);
    TP.z = Row(2, point->x, point->y, point->z);
    double h = TP.x, v = TP.y;
    if (PerspectiveOn) {
        // A point at depth EyeDistance keeps its size and one twice as deep is halved: x 500 at z
        // 4000 with EyeDistance 2000 gives 250.
        h = h * EyeDistance / TP.z;
        v = v * EyeDistance / TP.z;
    }
    out->h = AddLarge(TruncLarge(h), Xfo);
    out->v = AddLarge(TruncLarge(v), Yfo);
    return TruncLarge(TP.z);
}

int32_t AxToLarge(double x, double y, double z, LargePointRec* out)
{
    Point3dRec p{};
    p.x = x;
    p.y = y;
    p.z = z;
    return User3dToLarge(&p, out);
}

void GetProjectionPoint(Point3dRec* out)
{
    *out = TP;
}

OSErr GetFramBound(LargeRectRec* rect)
{
    // The three bits of k choose the axis ends: k = 5 is X maximum, Y minimum, Z maximum. The
    // first corner seeds the rectangle, so no artificial start values enter it.
    for (int k = 0; k < 8; ++k) {
        LargePointRec p;
        AxToLarge((k & 1) ? AxisX.omega.value : AxisX.alpha.value, (k & 2) ? AxisY.omega.value : AxisY.alpha.value,
                  (k & 4) ? AxisZ.omega.value : AxisZ.alpha.value, &p);
        if (k == 0) {
            *rect = LargeRectRec{p.v, p.h, p.v, p.h};
            continue;
        }
        rect->top = std::min(rect->top, p.v);
        rect->bottom = std::max(rect->bottom, p.v);
        rect->left = std::min(rect->left, p.h);
        rect->right = std::max(rect->right, p.h);
    }
    return noErr;
}

int16_t InitUserEye()
{
    double a[3][3], t[3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            a[r][c] = PMatrix.m[r][c].value;
        // The eye is the point u with A u + b = 0, where b is the fourth column, hence the negated
        // right-hand side.
        t[r] = -PMatrix.m[r][3].value;
    }
    auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
             + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det(a);
    double solution[3];
    // Cramer's rule: coordinate k is the determinant with column k replaced by t, divided by the
    // determinant of the whole.
    for (int k = 0; k < 3; ++k) {
        double column[3][3];
        std::memcpy(column, a, sizeof column);
        for (int r = 0; r < 3; ++r)
            column[r][k] = t[r];
        solution[k] = det(column) / d;
    }
    userEye = Point3dRec{};
    userEye.x = solution[0];
    userEye.y = solution[1];
    userEye.z = solution[2];
    return 1;
}

void UnitMatrix(Matrix3dRec* m)
{
    // Clearing the record also sets form to 0, which the double values written next rely on.
    ZeroMatrix(m);
    for (int i = 0; i < 4; ++i)
        m->m[i][i].value = 1;
}

void ZeroMatrix(Matrix3dRec* m)
{
    *m = Matrix3dRec{};
}

void TMatrixMult(Matrix3dRec* a, const Matrix3dRec* b)
{
    // Collected separately, because writing into a at once would destroy cells that later sums
    // still read. Both matrices must be in form 0, as the cells are read as doubles.
    double product[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += b->m[r][k].value * a->m[k][c].value;
            product[r][c] = sum;
        }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            a->m[r][c].value = product[r][c];
}

int16_t convertDoubleTo96(Matrix3dCell* cell)
{
    uint8_t* bytes = reinterpret_cast<uint8_t*>(cell);
    // The two ranges overlap, hence memmove. Bytes 0 and 1 stay in place and the last two spare
    // bytes are overwritten; until converted back, value cannot be read as a number.
    std::memmove(bytes + 4, bytes + 2, 8);
    bytes[2] = bytes[3] = 0;
    return 1;
}

int16_t convertDoubleFrom96(Matrix3dCell* cell)
{
    uint8_t* bytes = reinterpret_cast<uint8_t*>(cell);
    std::memmove(bytes + 2, bytes + 4, 8);
    return 1;
}

void MatrixTo96(Matrix3dRec* m)
{
    // The flag prevents a second shift, which would scramble the cells.
    if (m->form != 0)
        return;
    for (auto& row : m->m)
        for (Matrix3dCell& cell : row)
            convertDoubleTo96(&cell);
    m->form = 1;
}

void MatrixTo80(Matrix3dRec* m)
{
    if (m->form == 0)
        return;
    for (auto& row : m->m)
        for (Matrix3dCell& cell : row)
            convertDoubleFrom96(&cell);
    m->form = 0;
}

OSErr Get3dDialogLines(Preview3dRec* preview)
{
    // Works in thousandths of a pixel, so truncation in the projection stays below what Pixel
    // removes at the end. A box 170 wide and 200 high gives an edge of about 100 pixels.
    const int32_t w = (int32_t(preview->right) - preview->left) * 1000;
    const int32_t h = (int32_t(preview->bottom) - preview->top) * 1000;
    const int32_t side = int32_t(std::min(w, h) / 1.7);
    for (AxisRec* axis : {&AxisX, &AxisY, &AxisZ}) {
        axis->alpha.value = 0;
        axis->omega.value = 10000;
    }
    Options3d.rotation = preview->rotation;
    Options3d.elevation = preview->elevation;
    Options3d.perspective = preview->perspective;
    Options3d.rotationCentreFraction = preview->rotationCentreFraction;
    Options3d.flags = 0x10;
    // The lengths are set directly, without Init3dGlobals, so the minimum axis length does not
    // apply to the preview.
    for (int32_t& length : Options3d.boxExtent)
        length = side;
    Options3d.centreV = preview->top * 1000 + h / 2;
    Options3d.centreH = preview->left * 1000 + w / 2;
    Options3d.rotationCentre.x = 10000 * preview->rotationCentreFraction.x;
    Options3d.rotationCentre.y = 10000 * preview->rotationCentreFraction.y;
    Options3d.rotationCentre.z = 10000 * preview->rotationCentreFraction.z;
    if (OSErr err = InitUser3dToLarge(); err != noErr)
        return err;

    static const uint8_t corners[8] = {0b000, 0b001, 0b010, 0b100, 0b111, 0b101, 0b110, 0b011};   // z y x
    // The ninth point is the rotation centre, projected from the options after the eight corners.
    for (int k = 0; k < 9; ++k) {
        LargePointRec p;
        if (k < 8)
            AxToLarge((corners[k] & 1) ? 10000 : 0, (corners[k] & 2) ? 10000 : 0, (corners[k] & 4) ? 10000 : 0, &p);
        else
            User3dToLarge(&Options3d.rotationCentre, &p);
        preview->points[k] = Point{Pixel(p.v), Pixel(p.h)};
    }
    return noErr;
}

OSErr DistanceToEye(const Point3dRec* point, double* out)
{
    // Both measures grow with distance, but one is squared and the other linear and possibly
    // negative, so only values from the same projection mode can be compared.
    if (PerspectiveOn) {
        const double dx = point->x - userEye.x, dy = point->y - userEye.y, dz = point->z - userEye.z;
        *out = dx * dx + dy * dy + dz * dz;
    } else {
        *out = Row(2, point->x, point->y, point->z);
    }
    return noErr;
}

int16_t WhichSideOfPlane(const Point3dRec* a, const Point3dRec* b, const Point3dRec* c, int16_t alreadyInEyeSpace)
{
    // Works on copies, since the points are overwritten with their eye-space coordinates. Points
    // passed in already in eye space still get the perspective division below.
    Point3dRec q[3] = {*a, *b, *c};
    for (Point3dRec& p : q) {
        if (!alreadyInEyeSpace) {
            LargePointRec ignored;
            User3dToLarge(&p, &ignored);
            p = TP;
        }
        if (PerspectiveOn) {
            p.x *= EyeDistance / p.z;
            p.y *= EyeDistance / p.z;
        }
    }
    // Cross product of the edges from the first point. In parallel projection, eye-space points
    // (0,0), (1,0), (0,1) give 1 and thus the answer -1; swapping two points flips the sign.
    const double cross = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x);
    return cross < 0 ? 1 : cross > 0 ? -1 : 0;
}

AxisRec* GetAxisRecordPtr(int16_t axis)
{
    // Points at the shared global itself, so its contents change when another chart or the preview
    // is loaded.
    return axis == 5 ? &AxisZ : axis == 3 ? &AxisX : &AxisY;
}

int16_t ScaleFromLCS(double* value, int16_t code)
{
    bool known;
    const double scale = Scale(code, &known);
    if (known)
        *value /= scale;
    return 1;
}

int16_t ScaleToLCS(double* value, int16_t code)
{
    bool known;
    const double scale = Scale(code, &known);
    if (known)
        *value *= scale;
    return 1;
}
