// PackedPolygons.cpp - parts gathered into multi-polygon elements (see the header).
#include "chart/types2d/PackedPolygons.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/FormatList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/PolyList.h"

#include <cstring>
#include <new>

// Collects polygons into groups kept in memory, then turns each group into one multi-polygon
// element. Add finds a polygon's group through index_ and appends its points as packed bytes;
// MakeElements unpacks those bytes into the drawing's polygon list. Elements follow groups_, which
// keeps creation order, while index_ is sorted by key and serves only for lookup.
OSErr PolygonGroups::Add(int16_t partId, int16_t key, int16_t series, int16_t category, const GraphicElement& graphic,
                         const LargePointRec* points, uint16_t n)
{
    if (n == 0)
        return noErr;
    // The key is the raw bytes of part, key and graphic, so looks must match byte for byte to
    // share a group. Series and category are left out: a later polygon that differs only in those
    // joins the group, and the first one's tag stays.
    std::string name(reinterpret_cast<const char*>(&partId), sizeof partId);
    name.append(reinterpret_cast<const char*>(&key), sizeof key);
    name.append(reinterpret_cast<const char*>(&graphic), sizeof graphic);
    try {
        auto [at, added] = index_.emplace(std::move(name), groups_.size());
        if (added)
            groups_.push_back(Group{partId, series, category, graphic, {},
                                    LargeRectRec{points[0].v, points[0].h, points[0].v, points[0].h}});
        Group& group = groups_[at->second];
        const size_t was = group.polygons.size();
        group.polygons.resize(was + 2 + size_t(n) * sizeof(LargePointRec));
        // Copied bytewise because the 2-byte counts leave the points that follow without
        // guaranteed alignment.
        std::memcpy(&group.polygons[was], &n, sizeof n);
        std::memcpy(&group.polygons[was + 2], points, size_t(n) * sizeof(LargePointRec));
        for (uint16_t i = 0; i < n; ++i)
            UnionPtLRect(points[i].v, points[i].h, &group.bounds);
    } catch (const std::bad_alloc&) {
        return kChartErrNoMemory;
    }
    return noErr;
}

OSErr PolygonGroups::MakeElements(int16_t before)
{
    for (Group& group : groups_) {
        const int32_t item = StartMultiPoly();
        if (item < 0)
            return kChartErrNoMemory;
        for (size_t at = 0; at < group.polygons.size();) {
            uint16_t n = 0;
            std::memcpy(&n, &group.polygons[at], sizeof n);
            if (AddOnePoly(&group.polygons[at], item) < 0)
                return kChartErrNoMemory;
            at += 2 + size_t(n) * sizeof(LargePointRec);
        }
        const int16_t index = NewChartElement(kDrawingTypeCMultiPoly);
        if (index < 0)
            return kChartErrNoMemory;
        ElementRec* e = ElementAt(theEHH, index);
        e->attr.graphic = group.graphic;
        e->polyOffset = item;
        e->subTable = (*theEHH)->polyList;
        e->flags |= kElemFlagPolyList | kElemFlagClosed | kElemFlagDataPart;
        e->bounds = e->defRect = group.bounds;
        SetChartInfo(index, group.partId, group.series, group.category);
        // Each element goes directly in front of the same fixed one, so groups A and B end up as
        // A, B, before.
        if (before >= 0) {
            RemoveElement(theEHH, index);
            InsertBefore(theEHH, index, before);
        }
    }
    return noErr;
}
