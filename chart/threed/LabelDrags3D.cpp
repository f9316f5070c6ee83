// LabelDrags3D.cpp - label drags of three-dimensional charts (see the header).
#include "chart/threed/LabelDrags3D.h"

#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/LabelPlanes3D.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/ProjectedLabels3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns a drag on the screen into stored label offsets along 3-D directions. Drag3DTextItem reads
// the stored projection and the label's plane, and LCSto3dUser maps the start and end points back
// onto that plane. The difference of the two results, converted to large units, is added to the
// offsets in the title's or label's record, or handed on as one point's exception. The two helpers
// keep the conversions and sums within 32 bits, with NaN becoming 0.
int32_t Trunc32(double value)
{
    if (!(value == value))
        return 0;
    return int32_t(std::trunc(std::fmax(-2147483648.0, std::fmin(2147483647.0, value))));
}

int32_t AddSat(int32_t a, int32_t b)
{
    const int64_t sum = int64_t(a) + b;
    return int32_t(sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : sum);
}

}  // namespace

// Fixing one coordinate at planeValue leaves two unknowns, and the screen's h and v give two
// linear equations, solved by Cramer's rule. out is written only on success.
int16_t LCSto3dUser(LargePointRec point, const Transform3dRec* transform, Point3dRec* out, int16_t planeAxis,
                    double planeValue, int16_t perspective)
{
    // jq is the fixed coordinate, j1 and j2 the unknown ones, as indexes into x, y, z.
    int jq, j1, j2;
    switch (planeAxis) {
    case 3: jq = 0, j1 = 1, j2 = 2; break;
    case 1: jq = 1, j1 = 0, j2 = 2; break;
    case 5: jq = 2, j1 = 0, j2 = 1; break;
    default: return 0;
    }
    double m[3][4];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = transform->matrix.m[r][c].value;
    const double h = point.h, v = point.v, q = planeValue;
    double a1, b1, c1, a2, b2, c2;
    // Parallel example on the plane y = 2: rows (1, 0, 0, 10) and (0, 0, -1, 50) with h = 13, v =
    // 45 give c1 = 3, c2 = -5 and det = -1, so x = 3 and z = 5.
    if (!perspective) {
        // h = r0 . P, v = r1 . P.
        a1 = m[0][j1], b1 = m[0][j2], c1 = h - q * m[0][jq] - m[0][3];
        a2 = m[1][j1], b2 = m[1][j2], c2 = v - q * m[1][jq] - m[1][3];
    } else {
        // h = E (r0 . P) / (r2 . P), v = E (r1 . P) / (r2 . P): linear in P once multiplied out.
        const double e = transform->eyeDistance;
        a1 = e * m[0][j1] - h * m[2][j1], b1 = e * m[0][j2] - h * m[2][j2];
        c1 = h * m[2][3] - e * m[0][3] - q * (e * m[0][jq] - h * m[2][jq]);
        a2 = e * m[1][j1] - v * m[2][j1], b2 = e * m[1][j2] - v * m[2][j2];
        c2 = v * m[2][3] - e * m[1][3] - q * (e * m[1][jq] - v * m[2][jq]);
    }
    const double det = a1 * b2 - b1 * a2;
    // Written as a negated comparison so that a NaN determinant fails too. A determinant near 0
    // means the plane is seen edge-on.
    if (!(std::fabs(det) > 1e-12) || !std::isfinite(det))
        return 0;
    const double u1 = (c1 * b2 - b1 * c2) / det, u2 = (a1 * c2 - c1 * a2) / det;
    if (!std::isfinite(u1) || !std::isfinite(u2))
        return 0;
    double u[3];
    u[jq] = q;
    u[j1] = u1;
    u[j2] = u2;
    *out = Point3dRec{};
    out->x = u[0];
    out->y = u[1];
    out->z = u[2];
    return 1;
}

int16_t Drag3DTextItem(const ElementRec* element, LargePointRec start, LargePointRec end, int16_t pointFlag)
{
    Transform3dRec transform{};
    if (GetFormat(kPartTransform3D, 0, 0, &transform, sizeof transform) != noErr)
        return 0;
    // Only a positive status ends the drag here, whereas the transform above must be read with
    // noErr.
    Options3dRec options{};
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
        return 0;
    // Take off the screen shift the projection adds (the options' centre less the stored one).
    const int32_t dv = int32_t(std::clamp<int64_t>(int64_t(transform.centreV) - options.centreV, INT32_MIN, INT32_MAX));
    const int32_t dh = int32_t(std::clamp<int64_t>(int64_t(transform.centreH) - options.centreH, INT32_MIN, INT32_MAX));
    for (LargePointRec* p : {&start, &end}) {
        p->v = AddSat(p->v, dv);
        p->h = AddSat(p->h, dh);
    }
    const int16_t part = int16_t(std::abs(int32_t(element->partId)));
    int16_t axisDirection, dragPart;
    // The three consecutive part numbers of a group map to consecutive directions: 269 gives
    // kDir3dPlusX and 270 the one after it. Parts outside both groups are refused.
    if (part >= 269 && part <= 271) {
        dragPart = -kPart3dDragStuff258;
        axisDirection = int16_t(part - 269 + kDir3dPlusX);
    } else if (part >= 301 && part <= 303) {
        dragPart = -kPart3dDragStuff256;
        axisDirection = int16_t(part - 301 + kDir3dPlusX);
    } else {
        return 0;
    }
    DragStuff3dRec drag{};
    if (GetFormat(dragPart, element->series, 0, &drag, sizeof drag) != noErr)
        return 0;
    // The plane holds both the axis and the label direction, so its normal identifies it. If the
    // two are parallel the result is 0, which LCSto3dUser refuses, and the drag changes nothing.
    const int16_t planeAxis = GetNormalAxis(drag.labelDirection, axisDirection);
    // Parallel projection stores no eye; a perspective one its distance.
    const int16_t perspective = transform.eyeDistance > 0 && options.perspective < 100 ? 1 : 0;
    Point3dRec a, b;
    if (!LCSto3dUser(start, &transform, &a, planeAxis, drag.planeValue, perspective)
        || !LCSto3dUser(end, &transform, &b, planeAxis, drag.planeValue, perspective))
        return 0;
    double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    ScaleToLCS(&dx, 3);
    ScaleToLCS(&dy, 1);
    ScaleToLCS(&dz, 5);
    // Measured in the positive direction of the axis, while alongDirection below takes the sign of
    // the label direction: dx = -40 counts as +40 for kDir3dMinusX.
    int32_t alongAxis = axisDirection == kDir3dPlusX ? Trunc32(dx) : axisDirection == kDir3dPlusY ? Trunc32(dy)
                                                                                                    : Trunc32(dz);
    int32_t alongDirection = 0;
    switch (drag.labelDirection) {
    case kDir3dPlusX: alongDirection = Trunc32(dx); break;
    case kDir3dPlusY: alongDirection = Trunc32(dy); break;
    case kDir3dPlusZ: alongDirection = Trunc32(dz); break;
    case kDir3dMinusX: alongDirection = Trunc32(-dx); break;
    case kDir3dMinusY: alongDirection = Trunc32(-dy); break;
    case kDir3dMinusZ: alongDirection = Trunc32(-dz); break;
    default: break;
    }
    if (perspective) {
        alongAxis /= 2;
        alongDirection /= 2;
    }
    // Titles are handled before pointFlag is looked at, so the flag has no effect on them.
    if (part >= 301) {
        Title3dRec title{};
        if (GetFormat(int16_t(-part), element->series, 0, &title, sizeof title) > 0)
            return 0;
        // The move is added to the stored offset, so successive drags accumulate. vOffset holds
        // the part along the axis and hOffset the part along the label direction.
        title.label.vOffset = AddSat(title.label.vOffset, alongAxis);
        title.label.hOffset = AddSat(title.label.hOffset, alongDirection);
        return SetFormat(int16_t(-part), element->series, 0, &title, sizeof title) > 0 ? 0 : 1;
    }
    if (pointFlag) {
        // The element is const here, so SetXOffset gets a copy. The offset pair keeps the same
        // order as in the records, axis first as v.
        ElementRec copy = *element;
        SetXOffset(&copy, LargePointRec{alongAxis, alongDirection}, 1);
        return 1;
    }
    Label3dRec label{};
    if (GetFormat(int16_t(-part), element->series, 0, &label, sizeof label) > 0)
        return 0;
    label.vOffset = AddSat(label.vOffset, alongAxis);
    label.hOffset = AddSat(label.hOffset, alongDirection);
    return SetFormat(int16_t(-part), element->series, 0, &label, sizeof label) > 0 ? 0 : 1;
}
