// TimeLineOrder.cpp - the order of a time line's events along its axis, and the manual placement of their
// labels (see TimeLine.h).
//
// Manual placement: each label's format (part -130 of its event) keeps the offset of the label's meeting
// point from its event's point on the axis's centre line; the label is turned for its orientation and moved
// so that its meeting point lands there. When the tick lengths changed since automatic placement last ran,
// every label moves away from the axis (or toward it) by the sum of the changes.
#include "chart/special/TimeLine.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ShowValues.h"
#include "chart/types2d/Overlay.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "framework/Alerts.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kEventLabelFlags = 0x462;
constexpr int16_t kPlacedAgainMessage = 2090;   // the labels had no stored places: placed automatically

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

int16_t IndexAt(int32_t i)
{
    int16_t slot;
    std::memcpy(&slot, *myPositionIndexHandle + 2 * i, sizeof slot);
    return slot;
}

void SetIndexAt(int32_t i, int16_t slot)
{
    std::memcpy(*myPositionIndexHandle + 2 * i, &slot, sizeof slot);
}

// The event order: places of the position index in growing coordinate order for a horizontal axis (slots
// without an event, at kNoPosition, last) and in falling order for a vertical one (those slots first). Ties
// keep their slot order.
bool kqXSortBefore(int16_t a, int16_t b)
{
    const int32_t pa = PositionOfSlot(a), pb = PositionOfSlot(b);
    return VerticalTimeAxis() ? pa > pb : pa < pb;
}

// The label's bounds from its stored form: the box of its defining rectangle's two corners, the corner
// point, and the fourth corner beside them.
void BoundTurnedLabel(ElementRec* e)
{
    const LargeRectRec& r = e->defRect;
    const LargePointRec points[4] = {{r.top, r.left}, {r.bottom, r.right}, {e->origin.v, r.right}, e->origin};
    LargeRectRec b{points[0].v, points[0].h, points[0].v, points[0].h};
    for (const LargePointRec& p : points) {
        b.top = std::min(b.top, p.v);
        b.left = std::min(b.left, p.h);
        b.bottom = std::max(b.bottom, p.v);
        b.right = std::max(b.right, p.h);
    }
    e->bounds = b;
}

int32_t Moved(int32_t a, int64_t d)
{
    return SatLarge(int64_t(a) + d);
}

// Step 4 of manual placement for the label of one slot.
OSErr PlaceLabel(int16_t index, int16_t rotation, int32_t position, const TimeLineOptionsRec& options, int64_t lengthChange)
{
    ElementRec* e = ElementAt(theEHH, index);
    e->flags |= kEventLabelFlags;
    const int16_t series = e->series, category = e->category;
    LabelTextRec header{};
    if (OSErr err = GetLabelRec(index, &header))
        return err;
    if (rotation == 0)
        ElementAt(theEHH, index)->flags &= ~uint32_t(kElemFlagRightAngleTurn | kElemFlagTurned);
    RotateLabelInCorner(index, rotation, series, category);
    const LargeRectRec bounds = ElementAt(theEHH, index)->bounds;
    const int64_t w = int64_t(bounds.right) - bounds.left, h = int64_t(bounds.bottom) - bounds.top;

    TickLabelRec format{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartTickLabel130), series, category, &format, sizeof format)))
        return err;
    const int64_t m = AcrossMiddle(), band = options.midLength;
    const bool inside = IsTickInside(&options) != 0;
    const bool vertical = VerticalTimeAxis();
    int64_t tv, th;
    if (!vertical) {
        tv = m + format.userOffset.v + (inside ? -lengthChange : lengthChange);
        th = int64_t(position) + format.userOffset.h;
    } else {
        tv = int64_t(position) + format.userOffset.v;
        th = m + format.userOffset.h + (inside ? lengthChange : -lengthChange);
    }
    // Only a label on the upper or right side may be hung by its far edge.
    int16_t farEdge = 0;
    if (inside && !vertical && tv > m - band && (tv - h > m + band || (tv - h < m && tv < m)))
        farEdge = 1;
    if (inside && vertical && th < m + band && (th + w < m - band || (th > m && th + w > m)))
        farEdge = 1;
    LargePointRec meeting{};
    if (OSErr err = GetLabelMeetsTickPoint(TimeAxis(), rotation, &meeting, bounds, farEdge, header.descent))
        return err;
    const int64_t dv = tv - meeting.v, dh = th - meeting.h;
    e = ElementAt(theEHH, index);
    e->defRect = {Moved(e->defRect.top, dv), Moved(e->defRect.left, dh), Moved(e->defRect.bottom, dv),
                  Moved(e->defRect.right, dh)};
    e->origin = {Moved(e->origin.v, dv), Moved(e->origin.h, dh)};
    BoundTurnedLabel(e);
    SetChartInfo(index, int16_t(-kPartTickLabel130), series, category);
    return noErr;
}

}  // namespace

int32_t PositionOfSlot(int32_t slot)
{
    if (!myPositionsHandle || slot < 0 || int64_t(slot) * 4 + 4 > GetHandleSize(myPositionsHandle))
        return kNoPosition;
    int32_t position;
    std::memcpy(&position, *myPositionsHandle + 4 * slot, sizeof position);
    return position;
}

int16_t SlotAtPlace(int32_t place, int32_t count)
{
    if (!myPositionIndexHandle || place < 0 || place >= count || int64_t(count) * 2 > GetHandleSize(myPositionIndexHandle))
        return -1;
    return IndexAt(VerticalTimeAxis() ? count - 1 - place : place);
}

OSErr LoadIndexHandlesAndSort(int16_t* count, TimeLineBuildRec* context)
{
    *count = 0;
    DeleteHandle(myPositionIndexHandle);
    DeleteHandle(myPositionsHandle);
    myPositionIndexHandle = myPositionsHandle = nullptr;
    const int16_t axis = TimeAxis();
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), axis, 0, &context->axis, sizeof context->axis)))
        return err;
    context->axis.axisNumber = axis;
    const int32_t slots = std::max<int32_t>(int32_t(theNumSeries) * theNumCategories, 0);
    if (slots > kMostTimeLineSlots)
        return kChartErrTooManyEvents;
    myPositionIndexHandle = NewHandle(2 * slots);
    myPositionsHandle = NewHandle(4 * slots);
    if (!myPositionIndexHandle || !myPositionsHandle)
        return kListNoMemory;
    for (int32_t i = 0; i < slots; ++i) {
        SetIndexAt(i, int16_t(i));
        std::memcpy(*myPositionsHandle + 4 * i, &kNoPosition, sizeof kNoPosition);
    }
    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        DataCursorRec cursor{};
        if (OSErr err = InitGetValue(&cursor, kDataKindX, s, &context->axis))
            return err;
        for (int16_t c = 1; c <= theNumCategories; ++c) {
            const int32_t slot = kqHai(s, c);
            CellValueRec cell{};
            if (slot < 0 || slot >= slots || GetValue(&cursor, c, &cell) != noErr)
                continue;
            int32_t position = 0;
            UserToLarge(cell.n.number, &position, &context->axis);
            // The largest coordinate marks a slot without an event: a value that far out sits one short of it.
            position = std::min(position, kNoPosition - 1);
            std::memcpy(*myPositionsHandle + 4 * slot, &position, sizeof position);
        }
    }
    *count = int16_t(slots);
    // Sorted in n log n: a Shell sort's passes grow faster than the events, and a chart of ten thousand
    // events is placed at every build.
    int16_t* index = reinterpret_cast<int16_t*>(*myPositionIndexHandle);
    std::stable_sort(index, index + slots, kqXSortBefore);
    return noErr;
}

void RotateLabelInCorner(int16_t index, int16_t rotation, int16_t series, int16_t category)
{
    ElementRec* e = ElementAt(theEHH, index);
    const LargeRectRec r = e->defRect;
    const int32_t w = SatLarge(int64_t(r.right) - r.left), h = SatLarge(int64_t(r.bottom) - r.top);
    const int32_t t = r.top, l = r.left, b = r.bottom, rt = r.right;
    const int32_t tw = Moved(t, w), lh = Moved(l, h);
    switch (rotation) {
    case 0: e->defRect = r; e->origin = {b, l}; break;
    case 90: e->defRect = {t, lh, tw, lh}; e->origin = {t, l}; break;
    case 180: e->defRect = {b, rt, b, l}; e->origin = {t, rt}; break;
    case 270: e->defRect = {tw, l, t, l}; e->origin = {tw, lh}; break;
    default: e->defRect = {t, l, t, rt}; e->origin = {b, l}; break;
    }
    BoundTurnedLabel(e);
    SetChartInfo(index, int16_t(-kPartTickLabel130), series, category);
}

OSErr GetLabelMeetsTickPoint(int16_t axis, int16_t rotation, LargePointRec* meeting, const LargeRectRec& b,
                             int16_t farEdge, int32_t descent)
{
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    const bool inside = IsTickInside(&options) != 0;
    if (axis != 1) {
        const int64_t sum = int64_t(b.left) + b.right;
        meeting->h = SatLarge(rotation == 90 || rotation == 180 ? (sum + descent) / 2
                              : rotation == 270                 ? (sum - descent) / 2
                                                                : sum / 2);
        meeting->v = inside && !farEdge ? b.bottom : b.top;
        return noErr;
    }
    const int64_t sum = int64_t(b.top) + b.bottom;
    meeting->v = SatLarge(rotation == 90 || rotation == 270 ? sum / 2
                          : rotation == 180                 ? (sum + descent) / 2
                                                            : (sum - descent) / 2);
    meeting->h = inside && !farEdge ? b.left : b.right;
    return noErr;
}

OSErr ManualMovement(Handle table, TimeLineBuildRec* context)
{
    int16_t rotation = 0;
    if (OSErr err = EventLabelRotation(&rotation))
        return err;
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    const bool changed = options.nearLength != options.lastNearLength || options.midLength != options.lastMidLength ||
                         options.farLength != options.lastFarLength;
    const int64_t lengthChange = changed ? (int64_t(options.nearLength) - options.lastNearLength) +
                                               (int64_t(options.midLength) - options.lastMidLength) +
                                               (int64_t(options.farLength) - options.lastFarLength)
                                         : 0;
    int16_t count = 0;
    if (OSErr err = LoadIndexHandlesAndSort(&count, context))
        return err;
    // Labels are placed by hand only after automatic placement ran once and stored its layout. Without it
    // (a document from elsewhere, a failed store) the labels are laid out automatically again, with a word.
    Handle stored = GetListItemHandle(theFormatList, 0, kPartAutoMoveInfo);
    if (!stored) {
        OKAlert(kPlacedAgainMessage);
        return AutoMovement2(table, context);
    }
    DisposeHandle(stored);
    for (int32_t i = 0; i < count; ++i) {
        const int16_t slot = IndexAt(i);
        const int32_t position = PositionOfSlot(slot);
        const int16_t label = kqReadSlot(slot, table);
        if (position == kNoPosition || label < 0)
            continue;
        if (OSErr err = PlaceLabel(label, rotation, position, options, lengthChange))
            return err;
    }
    return noErr;
}
