// PlotRecords.h - the description of a chart to make, as the chart chooser, the plot dialog, chart
// libraries and the preferences hand it around: the template description, the plot settings and the
// whole snapshot with its attribute strings, binning and chart-advisor settings.
//
// | record                                              | status | built by |
// |-----------------------------------------------------|--------|----------|
// | TemplateDesc, PlotRec, CAttrRec, ChartAdvisorSettings, PlotInfoRec | built |   |
//
// The first 42 bytes of a TemplateDesc are stored in documents and libraries, and a PlotRec lies in the
// preferences file (offset 1060): the offsets below are formats.
#pragma once

#include "chart/derived/DerivedData.h"
#include "toolbox/Types.h"

#include <cstdint>

#pragma pack(push, 2)
// OFFSET SIZE FIELD
//     0     1  flags: 0x2 from a chart library; 0x10 a custom chart that may bring its own data
//     1     1  class: the chart's group in the chooser's menus
//     2     1  source kind: 1 built-in chart type, 4 custom chart
//     3     1  chart type
//     4    32  carried unchanged
//    36     2  item id (built-in charts: 1000 + chart type)
//    38     2  library reference (0 for built-in charts)
//    40     1  platform the library item was stored on
//    41     1  version code of the stored library item
//    42   256  name (length-prefixed)
//   298     4  carried unchanged
struct TemplateDesc {
    uint8_t flags;
    uint8_t chartClass;
    uint8_t sourceKind;
    uint8_t chartType;
    uint8_t carried1[32];
    int16_t itemId;
    int16_t libraryRef;
    uint8_t platform;
    uint8_t version;
    Str255 name;
    uint8_t carried2[4];
};
static_assert(sizeof(TemplateDesc) == 302);

// The plot dialog's remembered settings (global plotInfo; preferences offset 1060).
struct PlotRec {
    uint32_t plotFlags;
    int16_t lastCell[2];        // vertical, horizontal; -1, -1: none
    TemplateDesc plotTemplate;
    int16_t plotOptions;        // 0x1, 0x2: the dialog's two new-chart check boxes
    int16_t plotWindowItem;     // 1 a new drawing page, 3 and up an existing page
};
static_assert(sizeof(PlotRec) == 314);

// Four attribute strings of 128 bytes (C strings).
struct CAttrRec {
    char strings[4][128];
};
static_assert(sizeof(CAttrRec) == 512);

struct ChartAdvisorSettings {
    int16_t answers[5];         // each 1 to 3
    int32_t extra;
};
static_assert(sizeof(ChartAdvisorSettings) == 14);

struct PlotInfoRec {
    PlotRec plot;
    CAttrRec attributes;
    BinInfoRec binning;
    ChartAdvisorSettings advisor;
};
static_assert(sizeof(PlotInfoRec) == 876);
#pragma pack(pop)
