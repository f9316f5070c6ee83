// ShapeElements.h - shapes on a drawing page for tests and benchmarks: one made as a drag with its tool
// makes it, and an element record as a drag of the selection leaves it.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"

namespace test_support {

// A shape of class cls on window's page from (top, left) to (bottom, right), in points, made through the
// class's set-up, size and create messages as a drag makes it, and left unselected: its index, -1 when the
// class made none.
inline int16_t MakeShape(DocWindow window, ClassProc cls, int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    constexpr int32_t kPt = 256;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.creating = 1;
    t.corner = 3;
    t.startRect = t.currentRect = {top * kPt, left * kPt, top * kPt, left * kPt};
    t.anchor = {top * kPt, left * kPt};
    if (cls(kMsgSetup, window, &t) != 1)
        return -1;
    t.current = {bottom * kPt, right * kPt};
    t.currentRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
    cls(kMsgSize, window, &t);
    const int16_t i = int16_t(cls(kMsgCreate, window, &t) - 1);
    if (i >= 0)
        ElementAt(WindowDrawingTable(window), i)->flags &= ~uint32_t(kElemFlagSelected);
    return i;
}

// Element e as a drag by (dv, dh) large units leaves it: its bounds and defining rectangle moved, its anchor
// point too when its class moves it with the shape (anchor), selected or not.
inline ElementRec Moved(ElementRec e, int32_t dv, int32_t dh, bool selected, bool anchor = false)
{
    OffsetLRect(&e.bounds, dh, dv);
    OffsetLRect(&e.defRect, dh, dv);
    if (anchor) {
        e.origin.v += dv;
        e.origin.h += dh;
    }
    e.flags = (e.flags & ~uint32_t(kElemFlagSelected)) | (selected ? uint32_t(kElemFlagSelected) : 0u);
    return e;
}

}  // namespace test_support
