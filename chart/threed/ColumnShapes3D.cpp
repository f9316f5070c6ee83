// ColumnShapes3D.cpp - pyramid and monument columns of the 3-D column chart: a pyramid rises from the
// column's floor square to an apex above its centre at the value (a frustum when clipped); a monument is a
// box shaft under a pyramid top of fixed height. Only the faces toward the viewer are drawn.
#include "chart/threed/Column3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ColumnFaces3D.h"
#include "chart/threed/Globals3d.h"

#include <cstring>

namespace {

OSErr PyramidFace(int16_t part, int16_t series, int16_t category, const LargePointRec* a, const LargePointRec* b,
                  const LargePointRec* c, const LargePointRec* d)
{
    uint8_t record[32] = {};
    if (OSErr err = GetFormat(part, series, category, record, sizeof record); err > 0)
        return err;
    GraphicElement graphic;
    std::memcpy(&graphic, record, sizeof graphic);
    const ChartInfoRec tag{part, series, category};
    // Without d the fourth point is a zero filler that is not read, because the count passed on is
    // 3.
    const LargePointRec points[4] = {*a, *b, *c, d ? *d : LargePointRec{}};
    return Build3dColumnFace(&graphic, &tag, points, d ? 4 : 3);
}

}  // namespace

// Draws a whole pyramid column or, with capParts non-zero, a monument's top under parts -173 to
// -176. The apex stays at the real value even when the axis cuts the pyramid, because the side
// tests and the slope are taken from it.
OSErr Build3dPyramid(ColumnCornerRec corners[8], int16_t seriesTag, int16_t categoryTag, int16_t capParts)
{
    const double value = corners[4].point.z;
    const double base = corners[0].point.z;
    const bool negative = Options3d.origin.z > value;
    ColumnCornerRec apex{};
    apex.point.x = (corners[0].point.x + corners[1].point.x) / 2;
    apex.point.y = (corners[0].point.y + corners[2].point.y) / 2;
    apex.point.z = value;
    User3dToLarge(&apex.point, &apex.large);

    bool cut = false;
    double cutAt = value;
    if (theGeneral.flags & kGeneralFlagClipBroken) {
        const double zMin = AxisZ.alpha.value, zMax = AxisZ.omega.value;
        if (zMin > value) {
            // The whole pyramid lies beyond the end of the axis, as a monument's top can, so
            // nothing is drawn.
            if (zMin > base)
                return noErr;
            cut = true, cutAt = zMin;
        } else if (value > zMax) {
            if (base > zMax)
                return noErr;
            cut = true, cutAt = zMax;
        }
    }
    if (cut) {
        for (int k = 4; k < 8; ++k) {
            corners[k].point = corners[k - 4].point;
            corners[k].point.z = cutAt;
        }
        // Narrows the copied floor to the section at the cut and projects it. With base 0, value
        // 20 and an axis ending at 10, the fraction is 0.5 and the top square is half as wide as
        // the floor.
        ShrinkPoints((cutAt - base) / (value - base), &corners[5], &corners[4], &corners[7], &corners[6]);
    }

    // A side faces the viewer when apex, a, b turn one way on the screen.
    struct Side {
        int16_t flag, a, b;
    };
    static constexpr Side kSides[4] = {{0x40, 1, 0}, {0x10, 0, 2}, {0x80, 2, 3}, {0x20, 3, 1}};
    int16_t flags = 0;
    for (const Side& s : kSides)
        if (WhichSideOfPlane(&apex.point, &corners[s.a].point, &corners[s.b].point, 0) == -1)
            flags |= s.flag;
    const double eyeZ = userEye.z;
    if (negative) {
        // An apex below the floor reverses the turning sense of all four sides. At this point
        // flags holds side bits alone, so the flip turns 0x50 into 0xA0 and touches no cap bit.
        flags ^= 0xF0;
        if (eyeZ > base)
            flags |= 0x2;
    } else if (base > eyeZ) {
        flags |= 0x8;
    }
    // The flat section left by a cut shows when the eye is beyond it, away from the base.
    if (cut && (negative ? cutAt > eyeZ : eyeZ > cutAt))
        flags |= 0x4;

    const int16_t low = capParts ? -173 : -10, high = capParts ? -174 : -11;
    const int16_t highX = capParts ? -176 : -12, lowX = capParts ? -175 : -13;
    const LargePointRec* c[8];
    for (int k = 0; k < 8; ++k)
        c[k] = &corners[k].large;
    const LargePointRec* top = &apex.large;
    struct Draw {
        int16_t flag, part;
        const LargePointRec *a, *b, *c, *d;          // uncut
        const LargePointRec *ca, *cb, *cc, *cd;      // cut
    };
    const Draw draws[7] = {
        {0x2, -15, c[1], c[0], c[2], c[3], c[1], c[0], c[2], c[3]},
        {0x40, low, top, c[0], c[1], nullptr, c[0], c[1], c[5], c[4]},
        {0x80, high, top, c[2], c[3], nullptr, c[2], c[3], c[7], c[6]},
        {0x10, highX, top, c[0], c[2], nullptr, c[0], c[2], c[6], c[4]},
        {0x20, lowX, top, c[3], c[1], nullptr, c[1], c[3], c[7], c[5]},
        {0x8, -15, c[1], c[0], c[2], c[3], c[1], c[0], c[2], c[3]},
        {0x4, -14, nullptr, nullptr, nullptr, nullptr, c[5], c[4], c[6], c[7]},
    };
    for (const Draw& d : draws) {
        // The last entry has no uncut corners; the test on d.a keeps its null pointers from being
        // read.
        if (!(flags & d.flag) || (!cut && !d.a))
            continue;
        const OSErr err = cut ? PyramidFace(d.part, seriesTag, categoryTag, d.ca, d.cb, d.cc, d.cd)
                              : PyramidFace(d.part, seriesTag, categoryTag, d.a, d.b, d.c, d.d);
        if (err)
            return err;
    }
    if (OSErr err = FlushColumnFaces())
        return err;
    // Corner 4 holds the cut height, if there is one, and ends the lines; value is the apex they
    // lean towards.
    return BuildBoxGrids(corners, flags, 1, value);
}

OSErr Build3dMonument(ColumnCornerRec corners[8], int16_t seriesTag, int16_t categoryTag, int32_t capHeight)
{
    const double value = corners[4].point.z;
    const double origin = Options3d.origin.z;
    const bool negative = origin > value;
    double h = capHeight;
    ScaleFromLCS(&h, 5);
    // h has been scaled to value units by now. With value 10 and h 3 the shaft ends at 7 and the
    // top covers 7 to 10; for -10 the split is -7.
    const double split = negative ? value + h : value - h;
    ColumnCornerRec cap[8];
    std::memcpy(cap, corners, sizeof cap);
    const bool fits = negative ? split < origin : split > origin;
    // With origin 0, value 4 and h 10 the split is -6 and the fraction 0.6: the full pyramid from
    // -6 to 4 has 40 percent of its floor width left at 0, and that becomes the floor drawn here.
    if (!fits) {
        // The cap is taller than the column: one pyramid cut from a taller one, its floor narrowed to the
        // section the taller one has at the origin.
        ShrinkPoints((split - origin) / (split - value), &cap[1], &cap[0], &cap[3], &cap[2]);
        return Build3dPyramid(cap, seriesTag, categoryTag, 1);
    }
    for (int k = 0; k < 4; ++k) {
        // The top's floor moves to the split and is projected again; its corners 4 to 7 still hold
        // the value.
        cap[k].point.z = split;
        User3dToLarge(&cap[k].point, &cap[k].large);
    }
    ColumnCornerRec shaft[8];
    std::memcpy(shaft, corners, sizeof shaft);
    // The shaft ends exactly on the floor of the top. Both arrays are copies, so clipping the
    // shaft in Build3dBox does not move the top.
    for (int k = 4; k < 8; ++k)
        shaft[k] = cap[k - 4];
    // The farther piece goes first. With an upright column and the eye above the split, the top is
    // drawn over the shaft; from below it, the shaft is drawn over the top.
    const bool shaftFirst = negative ? split > userEye.z : userEye.z > split;
    if (shaftFirst) {
        if (OSErr err = Build3dBox(shaft, seriesTag, categoryTag))
            return err;
        return Build3dPyramid(cap, seriesTag, categoryTag, 1);
    }
    if (OSErr err = Build3dPyramid(cap, seriesTag, categoryTag, 1))
        return err;
    return Build3dBox(shaft, seriesTag, categoryTag);
}
