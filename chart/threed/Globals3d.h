// Globals3d.h - the view of the current three-dimensional chart: its three axis records, its 3-D options,
// the scale of each axis, and the projection that takes a point in user units to a large-coordinate point
// of the chart's drawing (a 4x4 matrix, parallel or in perspective, and the eye).
//
// One chart at a time is described: Init3dGlobals loads the chart made current (SetFormatGlobals, and the
// start of every 3-D build), InitUser3dToLarge composes the projection from it, and every 3-D builder,
// wall, label and surface routine then projects with User3dToLarge. Get3dDialogLines replaces the globals
// with a preview cube's; whoever needs the chart's own view afterwards loads it again.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | Init3dGlobals, InitUser3dToLarge, User3dToLarge, AxToLarge | built  |          |
// | GetProjectionPoint, GetFramBound, InitUserEye              | built  |          |
// | UnitMatrix, ZeroMatrix, TMatrixMult, MatrixTo80, MatrixTo96,| built |          |
// | convertDoubleTo96, convertDoubleFrom96                     |        |          |
// | Get3dDialogLines (the 3-D option dialogs' preview cube)    | built  |          |
// | DistanceToEye, WhichSideOfPlane, GetAxisRecordPtr,         | built  |          |
// | ScaleFromLCS, ScaleToLCS                                   |        |          |
//
// Units: user units are the axes' own (data) units; LCS (large coordinates) are 1/256 point, vertical
// first, v growing downward. Eye space: x to the right, y downward, z away from the viewer; the eye sits
// at its origin in perspective.
//
// Statuses: 0, a positive status of the format list, or 2701 (k3dErrNoProjection) when no projection can
// be formed: the near corner is not in front of the eye, the perspective fit is degenerate, or (read from
// a document) an axis range of zero width or a value that is no number makes the matrix undefined.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

constexpr OSErr k3dErrNoProjection = 2701;

// Lengths of the axes below this are raised to it (33.5 points).
constexpr int32_t kMin3dAxisLength = 8575;

#pragma pack(push, 2)

// A 4x4 matrix as stored: a cell-form flag, then 16 cells of 12 bytes row by row; cell (r, c) at byte
// 2 + 48 r + 12 c. Form 0 (the only one the projection makes): each cell's first 8 bytes an IEEE double,
// 4 spare bytes. Form 1: the double moved up by two bytes behind two zero bytes (the 96-bit cell form).
// Only rows 0 to 2 project; row 3 is carried along.
struct Matrix3dCell {
    double value;
    int32_t spare;
};
static_assert(sizeof(Matrix3dCell) == 12);
struct Matrix3dRec {
    int16_t form;               //   0 0 or 1
    Matrix3dCell m[4][4];       //   2
};
static_assert(sizeof(Matrix3dRec) == 194);

// Part 214: the projection last used, stored so that label drags can map positions back. Never trusted
// when read: every build makes it anew.
//   OFFSET SIZE FIELD
//      0   194  the projection matrix (form 0)
//    194     8  eye distance (publicEyeDistance)
//    202     4  vertical centre of the projected cube's bounding box before the shift
//    206     4  horizontal centre, likewise
//    210     4  always 1
//    214    30  the eye in user units
struct Transform3dRec {
    Matrix3dRec matrix;
    double eyeDistance;
    int32_t centreV;
    int32_t centreH;
    int32_t one;
    Point3dRec eye;
};
static_assert(sizeof(Transform3dRec) == 244);

// The parameter block of Get3dDialogLines. Pixels of the dialog's window.
struct Preview3dRec {
    int16_t top, left, bottom, right;   //  0 the preview box
    Point3dRec rotationCentreFraction;  //  8
    int16_t perspective;                // 38
    int16_t rotation;                   // 40
    int16_t elevation;                  // 42
    Point points[9];                    // 44 out: the cube's corners (min,min,min), (max,min,min),
                                        //    (min,max,min), (min,min,max), (max,max,max), (max,min,max),
                                        //    (min,max,max), (max,max,min), then the rotation centre
};
static_assert(sizeof(Preview3dRec) == 80);

#pragma pack(pop)

// Direction3d codes: moving points and labels in 3-D. Routines taking a direction take it negated (-1 to
// -10); there the axis numbers 3, 1 and 5 also stand for +X, +Y and +Z.
enum Direction3d : int16_t {
    kDir3dUp = 1,        // LCS v decreases
    kDir3dDown = 2,
    kDir3dLeft = 3,      // LCS h decreases
    kDir3dRight = 4,
    kDir3dPlusX = 5,
    kDir3dPlusY = 6,
    kDir3dPlusZ = 7,
    kDir3dMinusX = 8,
    kDir3dMinusY = 9,
    kDir3dMinusZ = 10,
};

// The axes of the current 3-D chart: X (categories, or axis 1 of the XYZ types), Y (the depth axis), Z (the
// upright value axis, axis 5). Zero when no 3-D chart has loaded them. The levels of contour and intensity
// charts run along AxisZ too.
extern AxisRec AxisX, AxisY, AxisZ;
// The current chart's 3-D options, normalised by Init3dGlobals (and with the walls between the eye and the
// data switched off during a build).
extern Options3dRec Options3d;
// Cells 2, 6 and 10: the scales of X, Y and Z, LCS units per user unit.
extern double AxisFactors[11];
extern Matrix3dRec PMatrix;
// The eye-space coordinates of the last point projected.
extern Point3dRec TP;
extern int16_t PerspectiveOn;
extern double EyeDistance;        // LCS units
extern double publicEyeDistance;  // the copy stored in part 214
extern int32_t Xfo, Yfo;          // horizontal and vertical shift of every projected point
extern Point3dRec userEye;        // the eye in user units

// Loads the axis records (X from axis 3 and Y from axis 1, the other way round for the XYZ types 16, 23, 25
// and 29; Z from axis 5) and part 55, raises short axis lengths, applies equal X-Y scaling, derives the
// rotation centre, clamps the origin into the cube, stores part 55 back and sets the scales and the grid
// thinning of X and Y. 0, or the first positive status of the format list.
OSErr Init3dGlobals();
// Composes PMatrix from Options3d and the axes and sets PerspectiveOn, EyeDistance, Xfo, Yfo and userEye;
// stores part 214 on success. 0 or 2701. Runs after Init3dGlobals, before anything is projected.
OSErr InitUser3dToLarge();
// Projects a point in user units: the large-coordinate point (truncated toward zero and saturated to
// 32 bits); TP takes the eye-space coordinates. Answers the eye-space depth truncated.
int32_t User3dToLarge(const Point3dRec* point, LargePointRec* out);
int32_t AxToLarge(double x, double y, double z, LargePointRec* out);
// TP copied out.
void GetProjectionPoint(Point3dRec* out);
// The bounding rectangle of the eight projected corners of the axis cube. 0.
OSErr GetFramBound(LargeRectRec* rect);
// userEye = the user point the current matrix takes to the eye-space origin (undefined when the matrix is
// singular). 1.
int16_t InitUserEye();

void UnitMatrix(Matrix3dRec* m);
void ZeroMatrix(Matrix3dRec* m);
// a = b x a: element (r, c) the sum over k of b(r, k) a(k, c); a keeps its cell form.
void TMatrixMult(Matrix3dRec* a, const Matrix3dRec* b);
// Cell-form conversions: byte moves only. MatrixTo96 of a form-0 matrix moves every cell's bytes 2-9 up to
// 4-11 and zeroes 2-3 (form 1); MatrixTo80 of a form-1 matrix moves bytes 4-11 down to 2-9 (form 0). Each
// leaves a matrix already in the asked form alone.
void MatrixTo80(Matrix3dRec* m);
void MatrixTo96(Matrix3dRec* m);
int16_t convertDoubleTo96(Matrix3dCell* cell);
int16_t convertDoubleFrom96(Matrix3dCell* cell);

// The preview cube of the 3-D option dialogs: a cube of axes 0 to 10000 and edge min(w, h) / 1.7 centred
// in the box, seen with the block's rotation, elevation, perspective and rotation centre; its eight corners
// and rotation centre in window pixels. Replaces the globals (and stores part 214). 0 or 2701, with no
// points filled on 2701.
OSErr Get3dDialogLines(Preview3dRec* preview);

// How far a user point is from the eye, for ordering far to near: the squared distance to userEye in
// perspective, the eye-space depth in parallel projection. 0.
OSErr DistanceToEye(const Point3dRec* point, double* out);
// The turning sense on screen of the triangle a, b, c: 1 clockwise on the screen (v downward), -1 the
// other way, 0 degenerate. The points are user points unless alreadyInEyeSpace.
int16_t WhichSideOfPlane(const Point3dRec* a, const Point3dRec* b, const Point3dRec* c, int16_t alreadyInEyeSpace);
// The coordinate of a point along an axis number: x for 3, z for 5, y for any other. Points sit in packed
// records: their coordinates are read and written by value, never through a pointer or reference.
inline double Point3dCoordinate(const Point3dRec* p, int16_t axis)
{
    return axis == 3 ? p->x : axis == 5 ? p->z : p->y;
}
inline void SetPoint3dCoordinate(Point3dRec* p, int16_t axis, double value)
{
    if (axis == 3)
        p->x = value;
    else if (axis == 5)
        p->z = value;
    else
        p->y = value;
}

// AxisZ for 5, AxisX for 3, AxisY for any other value.
AxisRec* GetAxisRecordPtr(int16_t axis);
// Divide (FromLCS) or multiply (ToLCS) a length by an axis scale: X for 3, -5, -8; Y for 1, -6, -9; Z for
// 5, -7, -10; any other code leaves it. 1.
int16_t ScaleFromLCS(double* value, int16_t code);
int16_t ScaleToLCS(double* value, int16_t code);
