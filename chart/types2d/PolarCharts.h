// PolarCharts.h - polar charts (type 22): the builder, the new-format and default-part procedures, the build
// state, the conversion of (radius, angle) values to large coordinates that the line and symbol builders
// share, and the radius circles, angle spokes and ticks, and radial axes.
//
// | function / record     | status                                                      | built by                          |
// |-----------------------|-------------------------------------------------------------|-----------------------------------|
// | PolarBuildRec         | built                                                       |                                   |
// | InitPolarGridsTicks   | built                                                       |                                   |
// | AdjustPolarGridsTicks | built                                                       |                                   |
// | UserToPolar           | built                                                       |                                   |
// | BuildPolarChart, FormatPolarChart, DefaultPolarParts, the grid, tick and axis steps | built |          |
//
// Geometry: axis 3 is the radius axis, axis 1 the angle axis (degrees). The radius axis's alpha lies at the
// centre of the plot frame, its omega on the ellipse inscribed in the frame. Screen angles are measured
// clockwise from straight up; the options' start angle is the screen direction of the angle axis's alpha,
// and the direction d is +1 (kPolarClockwise) or -1. Arc angles are in 1/256 degree (92160 a full turn).
// A radius axis whose omega equals its alpha puts every point at the centre (radius 0, no division).
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

struct FormatRequestRec;

// The bits of the polar options (part 74).
enum PolarOptionFlags : uint32_t {
    kPolarAxisDown = 0x001,     // radial axis in slot 0, straight down
    kPolarAxisUp = 0x002,       // slot 1, straight up
    kPolarAxisLeft = 0x004,     // slot 2, left
    kPolarAxisRight = 0x008,    // slot 3, right
    kPolarAxisAtStart = 0x010,  // slot 4, at the angle axis's alpha
    kPolarAxisAtEnd = 0x020,    // slot 5, at the angle axis's omega
    kPolarFirstSpoke = 0x040,   // the spoke, tick and label of the first major angle tick are built
    kPolarLastSpoke = 0x080,    // those of the last one
    kPolarClockwise = 0x100,    // angles grow clockwise on the screen
};

constexpr int16_t kPolarSlotCount = 6;

// One radial-axis slot: its options bit and the angle-axis value at which it points.
struct PolarSlotRec {
    uint32_t mask;
    double value;
};

// The state of one polar build (a work record, native layout). Tick arrays are kept as offsets into
// theTickList (TickArrayAt), never as pointers.
struct PolarBuildRec {
    int16_t gridsPass;          // 1 while grids are built, 0 while ticks are
    int16_t angleItems;         // 1 while angle-axis items are built, 0 for radius-axis items
    AxisRec radiusAxis;         // axis 3
    AxisRec angleAxis;          // axis 1
    PolarOptionsRec options;
    GridTickRec current;        // the record of the grid or tick being built
    // Angle axis minor grid, major grid, minor tick, major tick; radius axis the same (kPolar... below).
    GridTickRec formats[8];
    // The current circle: radii, angles (1/256 degree) and centre.
    int32_t circleVRadius;
    int32_t circleHRadius;
    int32_t endAngle;
    int32_t startAngle;
    LargePointRec circleCentre;
    LargePointRec centre;       // the middle of the plot frame
    int32_t vRadius;            // half the plot frame's height
    int32_t hRadius;            // half its width
    int16_t partId;             // 3-6: the grid or tick being built
    int16_t direction;          // d: +1 clockwise, -1 counter-clockwise
    int16_t majorPass;          // 1 major, 0 minor
    int32_t angleTicks;         // offset of axis 1's tick array in theTickList
    int32_t angleTickCount;
    int32_t radiusTicks;        // axis 3's
    int32_t radiusTickCount;
    int32_t polyItem;
    uint32_t circleFlags;       // element flags of circles and the back sector
    // The tick entry being labelled.
    double tickValue;
    int16_t tickField;
    int16_t tickMajor;
    ShowValuesRec angleLabel;   // part -70 series 1 (its first 44 bytes)
    ShowValuesRec radiusLabel;  // part -70 series 3
    int16_t element;
    // Label placement.
    int16_t alignment;          // 1 left, 2 centred, 4 right
    LargePointRec directionPoint;
    LargePointRec anchor;
    int32_t shiftV;
    int32_t shiftH;
    int32_t labelHeight;
    int32_t labelWidth;
    LargePointRec outsideOffset;
    LargePointRec insideOffset;
    int16_t tickIndex;
    int16_t slot;
    PolarSlotRec slots[kPolarSlotCount];
    int16_t centreLabelled;     // set once the common first radius value has its label
    int16_t tickCount;          // entries of the list being walked
    TickLengthRec angleTickLength;
    TickLengthRec radiusTickLength;
};

// Indexes of PolarBuildRec::formats.
enum : int {
    kPolarAngleMinorGrid = 0,
    kPolarAngleMajorGrid = 1,
    kPolarAngleMinorTick = 2,
    kPolarAngleMajorTick = 3,
    kPolarRadiusMinorGrid = 4,
    kPolarRadiusMajorGrid = 5,
    kPolarRadiusMinorTick = 6,
    kPolarRadiusMajorTick = 7,
};

// The chart-type table entries of type 22.
// Builds the back, circles, spokes, ticks, radial axes and labels (all skipped under kGeneralFlagDataOnly),
// then lines, symbols and shown values: 0 or the first failing step's status.
OSErr BuildPolarChart();
// The records a new polar chart starts with: 0 or the first InitPartFormat status.
OSErr FormatPolarChart();
// Default records of the polar type by absolute part id, else DefaultPart.
OSErr DefaultPolarParts(FormatRequestRec* request);

// Clears *state and fills it from the chart's axis, grid, tick, option, label and tick-length records and the
// tick lists of axes 1 and 3: 0, a positive format-list status, or kListNoItem when a tick list is missing.
OSErr InitPolarGridsTicks(PolarBuildRec* state);
// Centre and radii from the plot frame of theChart (integer halves), the circle centre the same point, circle
// flags 0x1800 (no radius lines at either end): 0.
OSErr AdjustPolarGridsTicks(PolarBuildRec* state);
// The large coordinates of radius value r at angle value a.
void UserToPolar(const PolarBuildRec* state, double r, double a, LargePointRec* point);
// The current circle of radius value r: radii scaled from the plot's, start angle from the options, end
// angle spanning the angle axis's range in the direction d (below the start when counter-clockwise).
void SetRadius(PolarBuildRec* state, double r);

// Pass 1: radius circles, then angle ticks and spokes; pass 0: radial-axis ticks. 0 or a failure status.
OSErr BuildPolarGridsTicks(PolarBuildRec* state, int16_t pass);
OSErr DoPolarRadiusGridLoop(PolarBuildRec* state);
OSErr DoPolarAngleGridLoop(PolarBuildRec* state);
OSErr DoPolarRadiusTickLoop(PolarBuildRec* state);
// The radial axis lines of the slots the options select: 0 or 4022.
OSErr BuildPolarAxes(PolarBuildRec* state);

// The side outside ticks and radius labels of slot take: 1 or -1 (see the slot table), 0 for other slots.
int16_t GetOutsideDir(const PolarBuildRec* state, int16_t slot);
