// LabelSquelch3D.cpp - label squelching at the cube corners (see the header).
#include "chart/threed/LabelSquelch3D.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/threed/ThreeDGeometry.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"

#include <cstdlib>

namespace {

// The four corners of a label's box: the turned box of a turned label (BL, TL, TR, TR + BL - TL); the
// bounds of an unturned one, whose defining rect is its plain box.
void Quad(const ElementRec* e, LargePointRec out[4])
{
    if (!(e->flags & kElemFlagTurned)) {
        const LargeRectRec& r = e->bounds;
        out[0] = {r.bottom, r.left};
        out[1] = {r.top, r.left};
        out[2] = {r.top, r.right};
        out[3] = {r.bottom, r.right};
        return;
    }
    const LargePointRec tl{e->defRect.top, e->defRect.left}, tr{e->defRect.bottom, e->defRect.right};
    const LargePointRec bl = e->origin;
    out[0] = bl;
    out[1] = tl;
    out[2] = tr;
    out[3] = LargePointRec{SatLarge(int64_t(tr.v) + bl.v - tl.v), SatLarge(int64_t(tr.h) + bl.h - tl.h)};
}

}  // namespace

void SquelchALabel(int16_t label, int16_t other)
{
    if (label < 0 || other < 0)
        return;
    ElementRec* e = ElementAt(theEHH, label);
    const ElementRec* o = ElementAt(theEHH, other);
    if (!Lintersect(&e->bounds, &o->bounds))
        return;
    // A label that is not turned, or turned by whole quarters, fills its bounds; only two slanted boxes can
    // overlap in their bounds without touching.
    const bool plain = !(e->flags & kElemFlagTurned) || (e->flags & kElemFlagRightAngleTurn);
    const bool otherPlain = !(o->flags & kElemFlagTurned) || (o->flags & kElemFlagRightAngleTurn);
    if (plain && otherPlain) {
        e->flags |= kElemFlagHidden;
        return;
    }
    LargePointRec p[4], q[4];
    Quad(e, p);
    Quad(o, q);
    if (IntersectPoly(p, 4, q, 4))
        e->flags |= kElemFlagHidden;
}

OSErr LabelSquelching()
{
    int16_t first[13], last[13], low[13], high[13];
    for (int s = 0; s < 13; ++s) {
        first[s] = last[s] = -1;
        low[s] = 32000;
        high[s] = 0;
    }
    ElementTableHandle table = theEHH;
    ForEachLinked(table, [&](int16_t index) {
        const ElementRec* e = ElementAt(table, index);
        const int16_t part = int16_t(std::abs(int32_t(e->partId)));
        if (part < 269 || part > 271 || e->series < 0 || e->series > 12)
            return;
        const int16_t s = e->series, c = e->category;
        if (c < low[s]) {
            low[s] = c;
            first[s] = index;
        }
        if (c > high[s]) {
            high[s] = c;
            last[s] = index;
        }
    });
    struct Pair {
        int8_t hiddenLine;
        bool hiddenLast;
        int8_t keptLine;
        bool keptLast;
    };
    static constexpr Pair kPairs[24] = {
        {1, false, 8, false}, {1, false, 10, true}, {1, true, 7, false}, {1, true, 9, true},
        {2, false, 8, true}, {2, false, 12, true}, {2, true, 7, true}, {2, true, 11, true},
        {3, false, 6, false}, {3, false, 10, false}, {3, true, 5, false}, {3, true, 9, false},
        {4, false, 12, false}, {4, false, 6, true}, {4, true, 11, false}, {4, true, 5, true},
        {9, false, 5, false}, {9, true, 7, false}, {10, false, 6, false}, {10, true, 8, false},
        {11, false, 5, true}, {11, true, 7, true}, {12, false, 6, true}, {12, true, 8, true},
    };
    for (const Pair& p : kPairs)
        SquelchALabel(p.hiddenLast ? last[p.hiddenLine] : first[p.hiddenLine],
                      p.keptLast ? last[p.keptLine] : first[p.keptLine]);
    return noErr;
}
