// PackedPolygons.h - the parts of a chart that would not fit its element table one element each, gathered
// into multi-polygon elements: one element per part, key and look, holding the polygons of every part so
// gathered in the order they were added. Bars and depth faces (Boxes.h) and pie slices (PieSlices.h) use it.
//
// | function                         | status | built by |
// |----------------------------------|--------|----------|
// | PolygonGroups                    | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PolygonGroups {
public:
    // Adds a polygon of n points to the group of (partId, key, graphic); a new group is tagged (partId,
    // series, category). 0, or kChartErrNoMemory.
    OSErr Add(int16_t partId, int16_t key, int16_t series, int16_t category, const GraphicElement& graphic,
              const LargePointRec* points, uint16_t n);
    // Every group becomes a closed multi-polygon element of the current chart (kElemFlagDataPart), in the
    // order the groups were made, each linked before element |before| when that is not negative. 0, or
    // kChartErrNoMemory when a polygon or an element cannot be had.
    OSErr MakeElements(int16_t before);
    bool Empty() const { return groups_.empty(); }

private:
    struct Group {
        int16_t partId;
        int16_t series;
        int16_t category;
        GraphicElement graphic;
        std::vector<uint8_t> polygons;   // each a 16-bit point count and its points (vertical, horizontal)
        LargeRectRec bounds;
    };
    std::vector<Group> groups_;
    std::map<std::string, size_t> index_;
};
