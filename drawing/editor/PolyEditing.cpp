// PolyEditing.cpp - handle hit tests and the chart polygons' scratch point handle.
#include "drawing/editor/PolyEditing.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/core/PolyList.h"
#include "framework/Utilities.h"

#include <cstring>

Handle tempHandle = nullptr;

namespace {
constexpr int16_t kHandleReach = 7;   // pixels from a handle's centre
}  // namespace

uint8_t CheckHandle(DocWindow window, const LargePointRec* tested, const LargePointRec* centre)
{
    Point p, c;
    LargeToLocal(window, tested->v, tested->h, &p);
    LargeToLocal(window, centre->v, centre->h, &c);
    const int32_t dv = int32_t(p.v) - c.v, dh = int32_t(p.h) - c.h;
    return dv >= -kHandleReach && dv < kHandleReach && dh >= -kHandleReach && dh < kHandleReach;
}

int16_t CheckPolyHandle(DocWindow window, Handle points, int32_t originV, int32_t originH, int32_t mouseV,
                        int32_t mouseH, int16_t bezier)
{
    if (!IsValidHdl(points))
        return 0;
    const int32_t count = GetHandleSize(points) / int32_t(sizeof(LargePointRec));
    const LargePointRec mouse{mouseV, mouseH};
    for (int32_t i = 0; i < count && i < INT16_MAX; ++i) {
        if (bezier && i % 3 != 1)
            continue;
        LargePointRec p;
        std::memcpy(&p, *points + i * int32_t(sizeof p), sizeof p);
        const LargePointRec centre{p.v + originV, p.h + originH};
        if (CheckHandle(window, &mouse, &centre))
            return int16_t(i + 1);
    }
    return 0;
}

int16_t PatchPoly(Handle polyList, ElementRec* element)
{
    if (!tempHandle) {
        tempHandle = NewHandle(0);
        if (!tempHandle)
            return 0;
    }
    element->data = nullptr;
    const int32_t offset = element->polyOffset;
    // The single form: a 16-bit count, then the points. A list read from a document may be short.
    if (PolyListItemSize(kDrawingTypeCPoly, polyList, offset) < 0)
        return 0;
    uint16_t count;
    std::memcpy(&count, *polyList + offset, sizeof count);
    SetHandleSize(tempHandle, int32_t(count) * int32_t(sizeof(LargePointRec)));
    if (MemError() != noErr)
        return 0;
    std::memcpy(*tempHandle, *polyList + offset + 2, size_t(count) * sizeof(LargePointRec));
    element->data = tempHandle;
    return 1;
}

void UnPatchPoly(ElementRec* element)
{
    if (tempHandle && GetHandleSize(tempHandle) > kTempHandleRest)
        SetHandleSize(tempHandle, kTempHandleRest);
    element->data = nullptr;
}
