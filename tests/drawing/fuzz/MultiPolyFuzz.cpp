// MultiPolyFuzz.cpp - multi-polygon items as a damaged document may hold them: the walks over their
// polygons stay inside the handle, and bounds, resizes, turns and the chart hit test of such an element
// end without reading or writing outside it.
//
// Input: byte 0 gives where the item starts in the handle (0 to 15); the rest is the handle as stored.
#include "core/MemReserve.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ChartPolys.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/MultiPolyClass.h"
#include "framework/ClassMessages.h"

#include <cstdint>
#include <cstring>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool booted = [] {
        MemBoot();
        return true;
    }();
    (void)booted;
    if (size == 0)
        return 0;
    const int32_t start = data[0] % 16;
    Handle item = NewHandle(Size(size - 1));
    Check(item != nullptr);
    if (size > 1)
        std::memcpy(*item, data + 1, size - 1);
    const char* begin = *item;
    const char* end = begin + (size - 1);

    uint16_t n = 0;
    for (const char* p = GetNextPoly(item, start, &n); p; p = GetNextPoly(item, -1, &n))
        Check(p >= begin && p + 8 * size_t(n) <= end);
    for (Handle h = CopyNextPoly(item, start); h; h = CopyNextPoly(item, -1))
        Check(GetHandleSize(h) % 8 == 0);

    // The chart multi-polygon's hit test over the item inside a poly list.
    ElementTableHandle table;
    Check(MakeNewElemTable(&table, 0) == 1);
    const int16_t chart = MakeNewElement(0, table, kDrawingTypeCMultiPoly, ProcedureID(CMultiPolyClass));
    ElementAt(table, chart)->subTable = item;
    ElementAt(table, chart)->polyOffset = start;
    ElementMsgRec m{};
    m.table = table;
    m.index = chart;
    m.element = ElementAt(table, chart);
    m.clickPoint = LargePointRec{100, 100};
    CMultiPolyClass(kMsgClick, 0, &m);
    Check(ElementAt(table, chart)->data == nullptr);
    ElementAt(table, chart)->subTable = nullptr;

    // The multi-polygon element owning the handle: bounds, a resize and a quarter turn.
    const int16_t multi = MakeNewElement(0, table, kDrawingTypeMultiPoly, ProcedureID(MultiPolyClass));
    ElementAt(table, multi)->data = item;
    SetMultiPolyBounds(table, multi);
    TrackerRec t{};
    NewTrackerObject(&t);
    ElementTrackRec rec{&t, table, multi, {}};
    SetLRect(&t.currentRect, 0, 0, 1000, 2000);
    MultiPolyClass(kMsgResize, 0, &rec);
    m.index = multi;
    m.element = ElementAt(table, multi);
    SetLRect(&m.rotateRect, 0, 0, 500, 700);
    m.rotateCommand = kRotateRight;
    MultiPolyClass(kMsgRotate, 0, &m);
    Check(GetHandleSize(item) == Size(size - 1));
    ElementAt(table, multi)->data = nullptr;

    DisposeHandle(table);
    DisposeHandle(item);
    return 0;
}
