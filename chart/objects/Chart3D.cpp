// Chart3D.cpp - the three-dimensional chart element class (see the header).
#include "chart/objects/Chart3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/AxisDrags.h"
#include "chart/objects/ChartClass.h"
#include "document/notebook/DocumentState.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kAxisHandle = 7;
constexpr int16_t kHandleKind = 1;
// Must match the slot order of AxisEndSet, since New3DResize uses one index for both.
constexpr int32_t kLengthAt[3] = {8, 12, 16};   // lengths of axes 3, 1, 5 (the AxisEndSet order)
constexpr int32_t kOriginAt = 20;

bool ValidIndex(ElementTableHandle table, int16_t index)
{
    return IsElementTable(table) && index >= 0 && index < (*table)->capacity;
}

ElementTableHandle PartsOf(const ElementRec* e)
{
    const ElementTableHandle parts(HoldsSubTable(e->flags) ? e->subTable : Handle());
    return IsElementTable(parts) ? parts : ElementTableHandle();
}

// SetFormatGlobals has to run first: theGeneral describes the current chart, so its flag means
// nothing for chartId until then. On success the chart stays current, which the format calls after
// it rely on.
bool CurrentIs3D(int16_t chartId)
{
    return SetFormatGlobals(chartId) == noErr && (theGeneral.flags & kGeneralFlag3D);
}

// Drops the class's answer, so a failed reshow does not stop or undo the resize.
void Reshow(DocWindow window, const ElementRec& e)
{
    QVSendMessage(e.classProc, kMsgShowChart, window, reinterpret_cast<void*>(intptr_t(e.series)));
}

// Moves the parts, then the element's defining rectangle, then the projection's origin, and last
// refreshes the bounds.
int16_t OffsetProc(DocWindow window, ElementTrackRec* rec)
{
    if (!ValidIndex(rec->table, rec->index) || !rec->tracker)
        return 1;
    SetDirty(1);
    const TrackerRec* t = rec->tracker;
    // The distance is taken from the anchor: from v 100, h 50 to v 130, h 70 everything moves by v
    // 30, h 20.
    const int32_t h = t->current.h - t->anchor.h, v = t->current.v - t->anchor.v;
    const ElementTableHandle table = rec->table;
    const int16_t index = rec->index;
    if (const ElementTableHandle parts = PartsOf(ElementAt(table, index))) {
        // MoveATable works on the table named in the record, so the parts table is put there for
        // the call. Table and index are restored afterwards, or the caller would go on with the
        // parts instead of the chart.
        rec->table = parts;
        MoveATable(window, rec, 0);
        rec->table = table;
        rec->index = index;
    }
    // Fetched only after the parts have moved, and looked up again below after Move3D, because a
    // pointer into a handle's block goes stale if the block moves.
    ElementRec* e = ElementAt(table, index);
    const LargeRectRec old = e->bounds;
    OffsetLRect(&e->defRect, h, v);
    const LargeRectRec moved = e->defRect;
    const int16_t chartId = e->series;
    // With DontOffsetPlotframe set the options stay as they are, though the element and its parts
    // have moved.
    if (!DontOffsetPlotframe)
        Move3D(chartId, &old, &moved, 1);
    UpdateLBounds(window, ElementAt(table, index));
    return 1;
}

int16_t SizeSetupProc(DocWindow window, ElementTrackRec* rec)
{
    if (ChartClass(kMsgSizeSetup, window, rec) == 0)
        return 0;
    // Shift makes the resize proportional, but not when the tracker is moving the element.
    if (rec->tracker && rec->tracker->moving == 0 && ShiftKey())
        rec->tracker->proportional = 1;
    return 1;
}

int16_t ResizeProc(DocWindow window, ElementTrackRec* rec)
{
    if (!ValidIndex(rec->table, rec->index) || !rec->tracker)
        return 1;
    // Copied because the reshow may change the table; for the same reason the index is checked
    // again before the bounds are updated.
    const ElementRec element = *ElementAt(rec->table, rec->index);
    const LargeRectRec old = element.bounds;
    LargeRectRec to = rec->tracker->currentRect;
    NormalLRect(&to);
    New3DResize(window, &element, &old, &to);
    Reshow(window, element);
    if (ValidIndex(rec->table, rec->index))
        UpdateLBounds(window, ElementAt(rec->table, rec->index));
    return 1;
}

int16_t GroupResizeProc(DocWindow window, ElementTrackRec* rec)
{
    if (!ValidIndex(rec->table, rec->index) || !rec->tracker)
        return 1;
    const ElementRec element = *ElementAt(rec->table, rec->index);
    // Maps from the tracker's start rectangle instead of the element's own bounds, so each member
    // of a group keeps its place relative to the group.
    LargeRectRec from = rec->tracker->startRect, to = rec->tracker->currentRect;
    NormalLRect(&from);
    NormalLRect(&to);
    New3DResize(window, &element, &from, &to);
    Reshow(window, element);
    return 1;
}

int16_t HiliteProc(DocWindow window, ElementMsgRec* m)
{
    const ElementRec* e = m ? m->element : nullptr;
    if (!e)
        return 1;
    // The same path draws and removes the handles; this flag is passed through to tell which.
    const int16_t erase = m->unhilite;
    if (const ElementTableHandle parts = PartsOf(e)) {
        AxisEndSet ends{};
        // The movable end of each axis gets a handle, the points the axis drag tests a press
        // against.
        if (FindAxisEnds(window, parts, &ends) > 0)
            for (int slot : {1, 0, 2})   // axes 1, 3, 5
                HilitePoint(&ends.end[slot][0], kAxisHandle, erase);
    }
    const LargeRectRec bounds = m->element->bounds;
    HiliteRect(&bounds, kHandleKind, erase);
    return 1;
}

}  // namespace

OSErr Get3dOpt(int16_t chartId, void* options)
{
    if (!CurrentIs3D(chartId))
        return 1;
    // The caller's buffer must hold a whole Options3dRec.
    return GetFormat(kPartOptions3d, 0, 0, options, sizeof(Options3dRec));
}

// Writes the whole record, so callers read it with Get3dOpt first and change only the bytes they
// mean to.
OSErr Set3dOpt(int16_t chartId, const void* options)
{
    if (!CurrentIs3D(chartId))
        return 1;
    return SetFormat(kPartOptions3d, 0, 0, options, sizeof(Options3dRec));
}

// Answers 1 on every path, so the result does not tell whether the options were changed.
int16_t New3DResize(DocWindow window, const ElementRec* element, const LargeRectRec* oldRect, const LargeRectRec* newRect)
{
    const int16_t chartId = element->series;
    if (SetFormatGlobals(chartId) != noErr)
        return 1;
    uint8_t options[sizeof(Options3dRec)] = {};
    if (Get3dOpt(chartId, options) > 0)
        return 1;
    AxisEndSet ends{};
    const ElementTableHandle parts = PartsOf(element);
    // Without axis parts there is nothing to measure, and neither origin nor lengths are altered.
    if (parts && FindAxisEnds(window, parts, &ends) > 0) {
        const AxisEndSet old = ends;
        LargePointRec origin{};
        std::memcpy(&origin, options + kOriginAt, sizeof origin);
        for (auto& axis : ends.end)
            for (LargePointRec& p : axis)
                MapLPoint(&p, oldRect, newRect);
        MapLPoint(&origin, oldRect, newRect);
        std::memcpy(options + kOriginAt, &origin, sizeof origin);
        // Each axis is scaled by the change of its own drawn length, since a frame stretched in
        // one direction affects the axes differently. A stored 60 becomes 90 when the axis grows
        // from 100 to 150.
        for (int slot : {2, 0, 1}) {   // axes 5, 3, 1
            // The minimum of 1 prevents a division by zero. A slot without an axis part has both
            // ends at zero, which map to one point, so both distances become 1 and the stored
            // length is kept.
            const int32_t before = std::max<int32_t>(LCSDistance(old.end[slot][0], old.end[slot][1]), 1);
            const int32_t after = std::max<int32_t>(LCSDistance(ends.end[slot][0], ends.end[slot][1]), 1);
            int32_t length = 0;
            std::memcpy(&length, options + kLengthAt[slot], sizeof length);
            length = int32_t(double(length) * double(after) / double(before));
            std::memcpy(options + kLengthAt[slot], &length, sizeof length);
        }
    }
    Set3dOpt(chartId, options);
    return 1;
}

// Only the origin is mapped; the axis lengths stay, as a move does not change them. The last
// argument is not used.
void Move3D(int16_t chartId, const LargeRectRec* oldRect, const LargeRectRec* newRect, int16_t)
{
    if (SetFormatGlobals(chartId) != noErr)
        return;
    uint8_t options[sizeof(Options3dRec)] = {};
    if (Get3dOpt(chartId, options) > 0)
        return;
    LargePointRec origin{};
    std::memcpy(&origin, options + kOriginAt, sizeof origin);
    MapLPoint(&origin, oldRect, newRect);
    std::memcpy(options + kOriginAt, &origin, sizeof origin);
    Set3dOpt(chartId, options);
}

int16_t Chart3DClass(int16_t message, DocWindow window, void* data)
{
    // The handlers below cast data to their record, so a message without data skips them and goes
    // on to ChartClass.
    if (data) {
        switch (message) {
        case kMsgHilite:
            return HiliteProc(window, static_cast<ElementMsgRec*>(data));
        case kMsgOffset:
            return OffsetProc(window, static_cast<ElementTrackRec*>(data));
        case kMsgSizeSetup:
            return SizeSetupProc(window, static_cast<ElementTrackRec*>(data));
        case kMsgResize:
            return ResizeProc(window, static_cast<ElementTrackRec*>(data));
        case kMsgGroupResize:
            return GroupResizeProc(window, static_cast<ElementTrackRec*>(data));
        default:
            break;
        }
    }
    // Outside the switch, so it is answered with or without data and does not reach ChartClass.
    if (message == kMsgAlignToGrid)
        return 0;
    return ChartClass(message, window, data);
}
