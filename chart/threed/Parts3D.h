// Parts3D.h - the part records of three-dimensional, contour and surface charts and their defaults, and
// whether a chart's gathered data changed.
//
// | function                                        | status      | built by                              |
// |-------------------------------------------------|-------------|---------------------------------------|
// | IsChartDataDirty                                | built       |                                       |
// | Default3DParts, Default3dInitParts, GetOldTickStuff | built  |                                       |
// | Label3dRec, Title3dRec, GetVisibleTickLines     | built       |                                       |
#pragma once

#include "chart/engine/FormatList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

#pragma pack(push, 2)
// Parts 269-271 (per tick line) and 301-303 (per axis) share their first 48 bytes.
constexpr uint32_t k3dLabelShown = 0x1;
struct Label3dRec {
    TextElement text;           //  0
    uint32_t flags;             // 30 k3dLabelShown; 0x4 automatic rotation; 0x8, 0x10, 0x20 automatic twist
    int32_t vOffset;            // 34 the user's drag, large coordinates
    int32_t hOffset;            // 38
    int16_t angle;              // 42 flat angle
    int16_t rotation;           // 44 of projected labels
    int16_t twist;              // 46
};
static_assert(sizeof(Label3dRec) == 48);

// A three-dimensional axis title: the label fields, then its text as a length-prefixed UTF-8 string.
struct Title3dRec {
    Label3dRec label;           //   0
    uint8_t title[128];         //  48 length byte, at most 127 bytes
};
static_assert(sizeof(Title3dRec) == 176);
#pragma pack(pop)

// Passes the recorded data changes to the charts (DirtUpdate), then answers 1 when the chart's gathered
// data must be read again: its gather entry (in theGatherList, keyed by minus
// the chart id) or the entry's header is missing, or the header's state has kGatherStateDirty; else 0.
int16_t IsChartDataDirty(int16_t chartId);

// The default of a part of a three-dimensional chart's frame that its format list lacks: the 3-D options,
// walls and their face styles, wall grids (converted from the grid records older charts keep), the ticks,
// labels and titles of the twelve tick lines, the grids across the data (181, 182: on while the option key,
// and for 182 also shift, is held as the chart is made). Other parts go to DefaultPart. 0, or its status.
// The 3-D chart types' own default procedures hand it every part they do not make themselves.
OSErr Default3DParts(FormatRequestRec* request);
// The axis record a 3-D chart type starts with: axis 5 the upright value axis from 0 to 10 in steps of 2 (4
// minor divisions), axis 3 with axis3Flags over the series, any other with otherFlags over the categories
// (steps of 1, 2 minor divisions); the axis pen in the new colour set's colour when the chart uses it.
OSErr Default3DAxis(FormatRequestRec* request, uint32_t axis3Flags, uint32_t otherFlags);
// The format procedure of the 3-D types: creates the general record, the axis records of axes 3, 1 and 5
// and the 3-D options when the list lacks them. 0, or the first failing status.
OSErr Default3dInitParts();
// The tick records of older documents would be converted here; there is nothing to convert: 0.
int16_t GetOldTickStuff(void* record, int16_t oldPart, int16_t axis, int16_t tickLine);

// The tick lines the current chart's last build drew (part 313): bit 1 << n for tick line n; 0 when the
// chart holds no such record (a chart never built, or one whose build records none).
int32_t GetVisibleTickLines();
