// ChartRecords.h - the stored records of the chart format list that several parts of the chart engine
// read and write, the general-record flag bits and the axis flag bits.
//
// Every record here is stored as it stands in a chart's format list (and through the file library in
// documents), so each is packed to 2 bytes and its size is checked. "Real" fields are 10-byte slots whose
// first 8 bytes hold an IEEE double in host order and whose last 2 bytes are spare (the layout kept from
// the older stored records). Lengths are large coordinates (1/256 point) unless a field says otherwise.
//
// Attribute blocks: a record of a graphic part starts with a 30-byte GraphicElement, a record of a text
// part with a 30-byte TextElement (drawing/core/ElementTable.h). A TextElement's bytes 10-13 (labelTable)
// name an element table's handle while the attributes sit in an element; in a stored record that field is
// always 0 (StripTextTable): it is never dereferenced from a record.
//
// Records used by one file only stay in that file's header.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

// The bits of the general record's flag word. One enum for the whole engine; where older code names a bit
// differently, the older name is an alias of the same value.
enum GeneralFlag : uint32_t {
    kGeneralFlagStacked = 0x1,                // values of a category are stacked
    kGeneralFlag3D = 0x4,                     // three-dimensional chart
    kGeneralFlagShowBack = 0x8,               // the chart's background is built
    kGeneralFlagPlotBack = kGeneralFlagShowBack,
    kGeneralFlagNoSymbols = 0x10,             // the symbols operation of the chart script is off
    kGeneralFlagAxesSwitched = 0x20,          // X and Y axes exchanged (horizontal bars)
    kGeneralFlagErrorBars = 0x40,             // error bars are built
    kGeneralFlagHasX = 0x80,                  // the series carry a second value set
    kGeneralFlagXValues = kGeneralFlagHasX,
    kGeneralFlagHasZ = 0x100,                 // the series carry a third value set
    kGeneralFlagZValues = kGeneralFlagHasZ,
    kGeneralFlagSteps = 0x200,                // lines are drawn as steps
    kGeneralFlagPercent = 0x400,              // values plotted as fractions of their category's total
    kGeneralFlagDepth = 0x800,                // series drawn with depth
    kGeneralFlagLines = 0x1000,               // the lines operation of the chart script is on
    kGeneralFlagConnectPoints = kGeneralFlagLines,
    kGeneralFlagNoLegend = 0x2000,            // no legend is built
    kGeneralFlagDataOnly = 0x4000,            // data only: no back, grids, ticks, axes or labels
    kGeneralFlagNoAxes = kGeneralFlagDataOnly,
    kGeneralFlagScatter = 0x10000,            // value pairs on two value axes (types 9, 26, 27, 28)
    kGeneralFlagSortX = 0x40000,              // categories read in the order of the X sort
    kGeneralFlagJoinGaps = 0x80000,           // a point without a usable value does not break a line
    kGeneralFlagClipBroken = 0x100000,        // series clipped because an axis is broken
    kGeneralFlagStackNonPositive = 0x200000,  // a stacked chart also plots values not above zero
    kGeneralFlagReverseLegend = 0x400000,     // the legend lists the series in reverse order
    kGeneralFlagWhiskerData = 0x800000,       // set by a type change to types 45, 46 and 74
    kGeneralFlagSpecialColors = 0x1000000,    // the chart uses the special default colour set
    kGeneralFlagStackFromZero = 0x2000000,    // stacked areas rise from zero, not the break start
    kGeneralFlagMultiChart = 0x4000000,       // a multi-chart made of sub-charts
    kGeneralFlagSeriesSums = 0x10000000,      // the first data pass sums over series (types 68, 69)
    kGeneralFlagGuideLines = 0x20000000,      // boxes of a series joined by guide lines
    kGeneralFlagShowValues = 0x40000000,      // value labels of data points are shown
    kGeneralFlagVolume = 0x80000000,          // set by a type change to type 74
};

// The bits of an axis record's flag word.
enum AxisFlag : uint32_t {
    kAxisFlagLog = 0x1,                 // logarithmic: ranges are base-10 logarithms
    kAxisFlagOpenAlpha = 0x2,           // a value equal to a break segment's start lies outside it
    kAxisFlagValue = 0x4,               // value axis
    kAxisFlagSeries = 0x8,              // series axis (else, without 0x4, a category axis)
    kAxisFlagFromOne = 0x10,            // series or category axis numbered 1..n
    kAxisFlagCrossAtValue = 0x40,       // crosses its partner at a stored value (the partner's low/high end)
    kAxisFlagCrossAtEnd = 0x100,        // crosses its partner at one of the partner's ends
    kAxisFlagFarSide = 0x200,           // on the far (omega) side of the plot; also "crossing at omega"
    kAxisFlagAutoAlpha = 0x400,
    kAxisFlagAutoOmega = 0x800,
    kAxisFlagAutoMajor = 0x1000,
    kAxisFlagAutoMinor = 0x2000,
    kAxisFlagTime = 0x10000,            // date/time axis
    kAxisFlagOnTicks = 0x20000,         // categories on the ticks: the axis ends at n - 1
    kAxisFlagOnTicksFixed = 0x40000,    // the on-ticks choice is fixed by the chart type
    kAxisFlagReversed = 0x80000,        // runs from its maximum to its minimum
    kAxisFlagAngular = 0x100000,        // angular axis of a polar chart, in degrees
    kAxisFlagRadial = 0x200000,         // radial axis of a polar chart
    kAxisFlagMajorOnMinor = 0x400000,   // major tick marks drawn at the minor entries of the tick list
    kAxisFlagThinGrid = 0x800000,       // thin category or series grid lines to the axis length
    kAxisFlagFreeOfZero = 0x1000000,    // the automatic range need not include zero
    kAxisFlagCrossOnAdded = 0x2000000,  // with kAxisFlagCrossAtValue: the stored value lies on the added axis
    kAxisFlagLabelHalfShift = 0x4000000,
    kAxisFlagRange = 0x8000000,         // range axis: its ends need not lie on the step grid
    kAxisFlagKeepOrder = 0x10000000,    // a reversed value axis is not swapped after scaling
    kAxisFlagSlaveNext = 0x20000000,    // the following additional axis copies this axis
};

#pragma pack(push, 2)

// A 10-byte value slot: a double in the first 8 bytes, 2 spare bytes.
struct ChartReal {
    double value;
    int16_t spare;
};
static_assert(sizeof(ChartReal) == 10);

// Part 1 (117 for the overlay chart): the general record.
struct GeneralRec {
    int16_t chartType;          //  0 ChartType, 1-76
    uint32_t flags;             //  2 GeneralFlag
    ChartReal legendH;          //  6 legend left edge, fraction of the plot frame width from its left edge
    ChartReal legendV;          // 16 legend top edge, fraction of the plot frame height from its top edge
    int32_t legendWidth;        // 26
    int32_t legendHeight;       // 30
    LargeRectRec legendFrame;   // 34 computed by SetLegendFrame
    LargePointRec plotSize;     // 50 plot frame height (v) and width (h), kept by SetPlotFrame
};
static_assert(sizeof(GeneralRec) == 58);

// Part 2: one axis record per axis number under part -2 (a spider chart keeps one per category).
// The break start and end fields double as the low and high end of an unbroken axis, into which the axis
// mapping writes the crossing values; grid thinning and first tick offset are also read as the tick skip and
// the first tick of the axis code.
struct AxisRec {
    GraphicElement graphic;     //   0 axis line
    uint32_t flags;             //  30 AxisFlag
    int32_t field34;            //  34
    ChartReal omega;            //  38 end value (below alpha on a reversed axis after scaling)
    ChartReal alpha;            //  48 start value
    ChartReal majorStep;        //  58 in major time units on a time axis
    int16_t minorCount;         //  68 minor divisions per major step (time axis: minor step)
    ChartReal breakStart;       //  70 visible start of the current break segment; low end when unbroken
    int16_t tickCount;          //  80 minor divisions over the axis (time axis: time ticks)
    uint8_t field82[8];         //  82
    int16_t majorTimeUnit;      //  90 TimeUnit
    int16_t minorTimeUnit;      //  92 TimeUnit
    int16_t axisOn;             //  94 0: not in use
    ChartReal displayScale;     //  96 large coordinates per data unit
    ChartReal displayOffset;    // 106 large coordinate of value 0
    int16_t labelInterval;      // 116 a label on every n-th tick
    int16_t labelFormat;        // 118 CellFormat; 0x8000 on a time axis
    ChartReal breakEnd;         // 120 visible end of the current break segment; high end when unbroken
    int16_t gridThinning;       // 130 categories skipped between labelled grid lines (tick skip)
    int16_t firstTickOffset;    // 132 categories passed over before the first label (first tick)
    int16_t offsetUnits;        // 134 units code the offset is shown in (0 inch ... 4 cicero)
    int32_t axisOffset;         // 136 distance the axis is moved off the plot frame
    int16_t breakCount;         // 140 0: unbroken
    int16_t axisNumber;         // 142 the record's own axis number
    int16_t field144;           // 144
    ChartReal unreversedAlpha;  // 146
    ChartReal unreversedOmega;  // 156
};
static_assert(sizeof(AxisRec) == 166);

// Grid parts 3, 4, 7, tick parts 5 (major), 6 (minor), 8, per axis under -3 to -9.
struct GridTickRec {
    GraphicElement graphic;     //  0
    uint32_t style;             // 30 0x1 below/left (outward), 0x2 above/right (inward), 0x4 no room, 0x8 grid
    int16_t shown;              // 34 non-zero when on
};
static_assert(sizeof(GridTickRec) == 36);

// Boxes, lines and areas (parts 10-15, 22-27, 60, 61, 63, 66-68 ...): attributes and a shown word.
struct BoxRec {
    GraphicElement graphic;     //  0
    int16_t shown;              // 30 1: drawn
};
static_assert(sizeof(BoxRec) == 32);
using LineRec = BoxRec;
using AreaRec = BoxRec;
using PieSkirtRec = BoxRec;   // part 320

// Symbol parts 21, 64, 65: text attributes used as symbol attributes (symbol font, size byte, colour byte,
// the symbol code in numberFormat, bit 0x4 of option byte 7 drawn as a pictograph), then options.
struct SymbolRec {
    TextElement text;           //  0
    int16_t options;            // 30 bit 0x10 set by default
    int16_t field32[3];         // 32
};
static_assert(sizeof(SymbolRec) == 38);

// Pie top faces, parts 33-37.
struct PieTopFaceRec {
    GraphicElement graphic;     //  0
    int16_t spare;              // 30
    int32_t field32;            // 32
    int32_t explode;            // 36 explode distance (part 33 per slice; 35 the cut faces)
};
static_assert(sizeof(PieTopFaceRec) == 40);

// Axis titles, part 42 per axis number under -42 (and 120, 121).
struct AxisTitlesRec {
    TextElement text;           //   0
    int16_t field30[4];         //  30
    char title[128];            //  38 NUL-terminated UTF-8, at most 127 bytes
    LargePointRec userOffset;   // 166
    LargePointRec secondPoint;  // 174
};
static_assert(sizeof(AxisTitlesRec) == 182);

// Tick labels: parts 43 (category axis), 44 (value axis), 69 (series axis), 130, 242, per axis number.
struct TickLabelRec {
    TextElement text;           //  0 numberFormat: the labels' number format
    int16_t shown;              // 30
    LargePointRec userOffset;   // 32
};
static_assert(sizeof(TickLabelRec) == 40);

// Shown values of data points: parts 45, 70, 75-77, 216-222, 243, 244, 261 (per point under the negated id).
struct ShowValuesRec {
    TextElement text;           //  0
    int16_t shown;              // 30
    int32_t offset;             // 32 distance from the reference
    uint8_t position;           // 36 1 no labels, 20 floating value-label elements, -1/4 see the label code
    uint8_t content;            // 37 1-11
    int8_t oldRotation;         // 38
    uint8_t spare;              // 39
    int32_t field40;            // 40
    int32_t hOffset;            // 44 horizontal user offset of a label
    int32_t vOffset;            // 48 vertical user offset
    uint32_t flags;             // 52 0x1 upgraded, 0x2 sums above stacks, 0x4 clear per-point offsets
    int16_t rotation;           // 56 1 flat, 2-4 quarter turns, 5 automatic, 101+ n - 100 degrees
};
static_assert(sizeof(ShowValuesRec) == 58);

// Legend names, part -46.
struct LegendLabelRec {
    TextElement text;           //  0
    uint8_t field30[14];        // 30
};
static_assert(sizeof(LegendLabelRec) == 44);

// Tick lengths, part 62 per axis number under -62.
struct TickLengthRec {
    int32_t major;              // 0 default 1536
    int32_t minor;              // 4 default 768
    int32_t labelGap;           // 8 default 1024
};
static_assert(sizeof(TickLengthRec) == 12);

// Part 71: depth offsets.
struct DepthRec {
    int32_t v;
    int32_t h;
};
static_assert(sizeof(DepthRec) == 8);

// Parts 72 and 119 (overlay): bar placement, percent of a bar width.
struct BarPlacementRec {
    int16_t barGap;             // 0 between neighbouring bars; negative overlaps, -100 one place
    int16_t categoryGap;        // 2 free at the two ends of a category slot
};
static_assert(sizeof(BarPlacementRec) == 4);

// Part 95: pie options.
struct PieOptionsRec {
    ChartReal referenceAngle;   //  0 degrees
    int16_t labelDirection;     // 10 0 none, 1 right up, 2 right down, 3 left down, other left up
    int16_t options;            // 12 0x1 donut, 0x2 show sum, 0x4 hide slice borders
    ChartReal holeSize;         // 14 percent of the plot frame
};
static_assert(sizeof(PieOptionsRec) == 24);

// Parts 96 and 116: legend information.
struct LegendInfoRec {
    LargePointRec offset;       //  0 frame top-left from the plot frame's top-left (3-D: from the origin)
    LargePointRec size;         //  8 height, width
    LargeRectRec frame;         // 16
    uint32_t flags;             // 32 key bits (low 16), 0x10000 wrapped, 0x20000 auto size, 0x40000 no wrap,
                                //    0x80000 auto place, 0x100000 frame set, 0x100 horizontal colour bar
    int32_t spacing;            // 36
    int16_t kind;               // 40 0x1 overlay, 0x2 overlay section, 0x4 separate, 0x8 second, 0x10 measuring
    int32_t widestKey;          // 42
    int16_t first;              // 46
    int16_t last;               // 48
    int16_t firstOverlaySeries; // 50
    int16_t overlayType;        // 52
    int32_t keyWidth;           // 54 5120 when negative
    int32_t keyHeight;          // 58
};
static_assert(sizeof(LegendInfoRec) == 62);

// Part 98 per axis number under -98: label placement and rotation.
struct LabelInfoRec {
    uint32_t flags;             //  0 0x1 title far, 0x2 labels far, 0x4 title auto, 0x8 labels auto
    int16_t titleRotation;      //  4
    int16_t labelRotation;      //  6 1-4 quarter turns, 5 automatic, 6 hidden, 100-459 n - 100 degrees
    LargePointRec point1;       //  8
    LargePointRec point2;       // 16
};
static_assert(sizeof(LabelInfoRec) == 24);
// The placement flags of a LabelInfoRec: with the Auto bit an axis's title or labels follow the axis to its
// far side; without it the Far bit chooses.
enum LabelInfoFlag : uint32_t {
    kLabelInfoTitleFar = 0x1,
    kLabelInfoLabelsFar = 0x2,
    kLabelInfoTitleAuto = 0x4,
    kLabelInfoLabelsAuto = 0x8,
};

// Part 108: overlay information.
struct OverlayInfoRec {
    uint32_t flags;             // 0 0x8 the overlay has a legend of its own
    int16_t overlayType;        // 4 0: no overlay
    int16_t firstOverlaySeries; // 6
};
static_assert(sizeof(OverlayInfoRec) == 8);

// Part -97 (the older per-axis record) and each half of an error-bar set: one way of drawing error bars.
enum ErrorBarKind : int16_t {
    kErrorBarNone = 0,
    kErrorBarPercent = 1,        // fraction x the point's value
    kErrorBarStdError = 2,       // the standard error of the values
    kErrorBarStdDeviation = 3,   // deviations x the standard deviation, around the mean
    kErrorBarConstant = 4,       // a constant amount
    kErrorBarColumn = 5,         // amounts read from a column of the data sheet
};
// In a per-series record: the series follows its axis's all-series settings. In the settings in use: the
// statistics are taken over every series.
constexpr int16_t kErrorBarFlagAllSeries = 0x2;

struct ErrorBarValueRec {
    int16_t kind;               //  0 ErrorBarKind
    ChartReal fraction;         //  2 percentage as a fraction
    ChartReal deviations;       // 12 number of standard deviations
    ChartReal constant;         // 22 constant amount
    int16_t column;             // 32 sheet column of the error amounts
    ChartReal mean;             // 34 computed
    ChartReal stdDeviation;     // 44 computed
    ChartReal stdError;         // 54 computed
    int16_t flags;              // 64 kErrorBarFlagAllSeries
};
static_assert(sizeof(ErrorBarValueRec) == 66);

// Parts 110 (per series, under the negated axis) and 115 (per axis): an error-bar set.
struct ErrorBarSettingsRec {
    ErrorBarValueRec upper;     //   0 value to value + amount
    ErrorBarValueRec lower;     //  66 value - amount to value
    ErrorBarValueRec both;      // 132 the symmetric bar
    int16_t mode;               // 198 0 symmetric (both); 1 or 2 separate halves (upper and lower)
    int32_t capLength;          // 200 cross bar at a bar's end, large coordinates
    int16_t capUnits;           // 204 units the cap length is shown in
};
static_assert(sizeof(ErrorBarSettingsRec) == 206);

// Part -100: the fitted-curve settings of a series (chart/derived/Curves.h reads and writes them).
struct CurveInfoRec {
    int16_t kind;               //  0 CurveFitType; 0 no curve
    int16_t direction;          //  2 non-zero: y as a function of x; 0: x as a function of y
    int16_t nodeCount;          //  4 points at which the fitted function is evaluated
    int16_t degree;             //  6 polynomial degree, 1 to 10
    int16_t digits;             //  8 fraction digits of the formula text's numbers, 0 general
    uint32_t flags;             // 10 CurveFlag (Curves.h)
    int32_t termMask;           // 14 bit k: polynomial term x^k fitted; not -1: a line through the origin
};
static_assert(sizeof(CurveInfoRec) == 18);

// Part 131: the dirty record. Part id n is bit 0x80000000 >> (n & 31) of partBits[n >> 5].
struct DirtyRec {
    uint32_t generalDirt;       //  0 changed general flags (old XOR new)
    uint32_t axisDirt;          //  4 changed axis flags
    uint32_t options3dDirt;     //  8 changed 3-D option flags
    uint32_t word12;            // 12
    uint32_t state;             // 16 0x1 rebuild everything
    uint32_t partBits[11];      // 20 part ids 0-351
};
static_assert(sizeof(DirtyRec) == 64);
constexpr uint32_t kDirtyRebuildAll = 0x1;

// Part 232: the colour ramp of contour and intensity charts. Colours are colour-table indexes; a run shades
// from its fill colour to its back colour.
struct ContourRampRec {
    uint32_t flags;             //  0 kRampTwoRuns
    int16_t primaryFill;        //  4 the upper run (the only run of a one-run ramp)
    int16_t primaryBack;        //  6
    int16_t secondaryFill;      //  8 the lower run of a two-run ramp
    int16_t secondaryBack;      // 10
    ChartReal split;            // 12 the level where the two runs meet
    int16_t colourBelow;        // 22 the band below the first level
    int16_t colourAbove;        // 24 the band above the last level
};
constexpr uint32_t kRampTwoRuns = 0x1;
static_assert(sizeof(ContourRampRec) == 26);

// Part 127: contour options of the contour and surface charts (the intensity scatters keep a default copy).
struct FreeContourOptionsRec {
    int32_t contourFlags;       //  0 0x1 contour labels, 0x4 depression ticks
    int16_t lengthUnits;        //  4 ruler unit of the distances: + 1 gives inch, cm, point, pica, cicero
    ChartReal reserved6;        //  6
    ChartReal labelDistance;    // 16 between labels along a line, in lengthUnits
    ChartReal reserved26;       // 26
    int16_t dTickLength;        // 36 depression tick length, large coordinates
    ChartReal dTickDistance;    // 38 between depression ticks, in lengthUnits
    int16_t labelPlacement;     // 48 0 or 1 centred and level, 5 along the line
};
static_assert(sizeof(FreeContourOptionsRec) == 50);

// Part 285: the process-data request.
struct ProcessDataFormatRec {
    int16_t kind;               //  0 0 none, 2 binning, 3 box statistics, 4 quality-control statistics
    int16_t series;             //  2 -1: all series
    int8_t reserved[8];         //  4
    uint32_t processFlags;      // 12 0x1 computed in this build (never stored), 0x2 keep the derived cells,
                                //    0x4 the derived cells were stored
};
static_assert(sizeof(ProcessDataFormatRec) == 16);

// Part 317: quality-control labels, under the value axis's number (category 0: the axis; 1-5: limit line n).
struct QCLabelsRec {
    TextElement text;           //  0 numberFormat gives the format of a shown line value
    int16_t field30;            // 30
    int32_t offsetV;            // 32 added to the label's place, large coordinates
    int32_t offsetH;            // 36
    uint8_t field40[64];        // 40
};
static_assert(sizeof(QCLabelsRec) == 104);

// Part 318 per axis under -318 (key 65218): the one break of an axis. Values in axis units (plain values
// on a logarithmic axis: the break code takes their logarithm).
struct AxisBreakRec {
    GraphicElement graphic;     //  0 break marks
    uint32_t flags;             // 30 0x1 the upper segment keeps the axis's major step, 0x2 its minor divisions
    int32_t field34;            // 34
    ChartReal breakLow;         // 38 where the lower segment ends
    ChartReal breakHigh;        // 48 where the upper segment begins
    ChartReal upperMajor;       // 58 major step of the upper segment; 0 keeps the axis's
    int16_t upperMinor;         // 68 minor divisions of the upper segment
    ChartReal position;         // 70 share (0-1) of the axis length taken by the lower segment
    int32_t gap;                // 80 between the segments, large coordinates
    int16_t gapUnits;           // 84 units code the gap is shown in (0 inch ... 4 cicero)
    int16_t markStyle;          // 86 0 none, 1 straight, 2 diagonal, 3 squiggle
    int32_t markSize;           // 88 large coordinates; used only above 512
    int16_t markSizeUnits;      // 92 units code the mark size is shown in
};
static_assert(sizeof(AxisBreakRec) == 94);

// A point of the three-dimensional charts in user (data) units: three 10-byte slots, the double first.
// x runs along the 3-D X axis, y along the depth axis, z along the upright axis.
struct Point3dRec {
    double x;                   //  0
    int16_t xSpare;             //  8
    double y;                   // 10
    int16_t ySpare;             // 18
    double z;                   // 20
    int16_t zSpare;             // 28
};
static_assert(sizeof(Point3dRec) == 30);

// The wall bits and option bits of Options3dRec.flags.
enum Options3dFlag : uint32_t {
    kOpt3dWallXMin = 0x2,               // west wall
    kOpt3dWallYMin = 0x4,               // north wall
    kOpt3dWallZMin = 0x8,               // floor
    kOpt3dFlatLabels = 0x20,            // tick labels lie flat in the screen plane
    kOpt3dEqualScaleXY = 0x100,         // X and Y share one scale
    kOpt3dTicksOnOuterEdge = 0x400,     // marks and labels on a wall's outer edge
    kOpt3dWallYMax = 0x800,             // south wall
    kOpt3dWallZMax = 0x1000,            // ceiling
    kOpt3dWallXMax = 0x2000,            // east wall
};

// Part 55: three-dimensional options: the view (rotation, elevation, perspective), the cube's axis lengths
// and where its projection is centred on the page, the axis-crossing point, the rotation centre and the
// thickness of the six walls.
struct Options3dRec {
    int16_t rotation;           //   0 degrees about the upright axis
    int16_t elevation;          //   2 degrees; negative seen from below
    uint32_t flags;             //   4 Options3dFlag
    int32_t boxExtent[3];       //   8 axis lengths of X, Y and Z, large coordinates
    int32_t centreV;            //  20 centre of the projected cube's bounding box on the page
    int32_t centreH;            //  24
    int16_t perspective;        //  28 0-99 perspective strength; 100 and above parallel projection
    Point3dRec origin;          //  30 axis-crossing point, user units; columns rise from its z
    Point3dRec rotationCentre;  //  60 derived from the fractions below
    Point3dRec rotationCentreFraction;  //  90 the rotation centre as fractions 0-1 of each axis range
    int32_t wallThickness[6];   // 120 floor, west, north, ceiling, east, south walls, large coordinates
};
static_assert(sizeof(Options3dRec) == 144);

// Part 138: multi-pie options.
struct MultiPieOptionsRec {
    uint32_t flags;             //  0 0x1 by columns, 0x2 auto target frames, 0x4 auto super frame, 0x8 auto length
    int16_t gridLength;         //  4
    int16_t sizeMode;           //  6 1 equal, 2 by total, 3 by square root of total
    int32_t superWidth;         //  8
    int32_t superHeight;        // 12
    int32_t targetWidth;        // 16
    int32_t targetHeight;       // 20
    int16_t titlePosition;      // 24 1 above, 2 below, 3 none
};
static_assert(sizeof(MultiPieOptionsRec) == 26);

// Parts 74 and 94: polar options.
struct PolarOptionsRec {
    uint32_t flags;             // 0
    ChartReal startAngle;       // 4 degrees
};
static_assert(sizeof(PolarOptionsRec) == 14);

// Part 150: bubble options.
struct BubbleOptionsRec {
    int32_t maxBubbleSize;      //  0
    LargeRectRec legendAxisLine;//  4
    int16_t sizeMethod;         // 20 1 linear, 2 area, 3 volume
    uint32_t legendFlags;       // 22
    int32_t legendGap;          // 26
    LargeRectRec legendFrame;   // 30
    int16_t bigBubble;          // 46
    LargePointRec frameSize;    // 48
    LargePointRec frameOffset;  // 56
};
static_assert(sizeof(BubbleOptionsRec) == 64);

// Part 172: spider options.
struct SpiderOptionsRec {
    int16_t flags;              //  0 0x4 all spokes share one scale
    ChartReal startAngle;       //  2 degrees
    int32_t groupTickHalfLength;// 12
    int32_t labelGap;           // 16
};
static_assert(sizeof(SpiderOptionsRec) == 20);

// Part 280: vector options.
struct VectorOptionsRec {
    uint32_t flags;             //  0 kVectorFlag...
    int16_t form;               //  4 how a type-44 arrow's end is given: 1 offsets, 2 end point, 3 magnitude, angle
    int32_t legendLength;       //  6 length of the size legend's axis
    ChartReal angleOffset;      // 10 degrees added to every angle
    int16_t anchor;             // 20 1 arrow ends at the point, 2 centred on it, 3 starts at it
    ChartReal scale;            // 22 magnitude scale; the size legend's share of its axis length
};
static_assert(sizeof(VectorOptionsRec) == 32);

// One entry of a by-value exception array (the head entry first).
struct ByValueFormatRec {
    ElementAttributes attr;     //  0 GraphicElement or TextElement, as the part uses
    uint32_t mask;              // 30 AttribChangeMask: the overriding attributes
    int16_t flags;              // 34 0 value, 1 range, 0x2 free, 0x4 (head) entries appended
    ChartReal low;              // 36 value of a value entry; low end of a range entry
    ChartReal high;             // 46 high end of a range entry; on the head, the entry count as a double
};
static_assert(sizeof(ByValueFormatRec) == 56);

// A per-point exception (46 bytes) and its short form without the label offset (34 bytes).
struct XShortFormatRec {
    uint32_t mask;              //  0 0x80000000: the record carries a label offset
    ElementAttributes attr;     //  4
};
static_assert(sizeof(XShortFormatRec) == 34);
struct XFormatRec {
    uint32_t mask;              //  0
    ElementAttributes attr;     //  4
    uint32_t offsetFlags;       // 34 0x1 the offset is valid
    int32_t vOffset;            // 38
    int32_t hOffset;            // 42
};
static_assert(sizeof(XFormatRec) == 46);

// One entry of a chart script (part -319 per chart type): a 32-bit count, then the entries.
struct ChartScriptEntryRec {
    int32_t op;                 //  0 ChartScriptOp; negative: disabled
    int32_t args[4];            //  4
};
static_assert(sizeof(ChartScriptEntryRec) == 20);

// One entry of the data-type list: the extremes of one kind of gathered data.
struct DataTypeEntryRec {
    ChartReal baseMin;          //  0 +1e300 until a usable number is seen
    ChartReal baseMax;          // 10 -1e300
    ChartReal baseMinPositive;  // 20
    ChartReal overlayMin;       // 30
    ChartReal overlayMax;       // 40
    ChartReal overlayMinPositive; // 50
};
static_assert(sizeof(DataTypeEntryRec) == 60);

// One entry of a tick list item (after its 16-bit count).
struct TickEntryRec {
    ChartReal value;            //  0 axis units; base-10 logarithm on a logarithmic axis
    int16_t kind;               // 10 0 minor; bit 0 major (ends count as major); bit 1 end tick off the step
};
static_assert(sizeof(TickEntryRec) == 12);

#pragma pack(pop)

// Clears the table-handle field of a TextElement about to be stored in a format-list record: the id names
// a table of the element the attributes came from and means nothing in a stored record.
inline void StripTextTable(TextElement* text)
{
    text->labelTable = nullptr;
}
