// BubbleLegend.h - the size legend of bubble, vector and segmentation charts: a scale of bubble or arrow
// sizes beside the plot frame, set below the chart's cell legends, and its settings kept in the bubble
// options (part 150).
//
// Two modes. Axis mode: a short axis along the legend axis line whose tick positions follow the bubble
// size mapping (linear, area or volume), with tick marks and value labels. Bubbles mode
// (kSizeLegendBubbles): one sample bubble per non-zero major tick of the size axis with its value label, in
// a row (horizontal) or a column. The frame is fitted around the pieces (kSizeLegendFitFrame) or keeps its
// stored size, the pieces spread over it. The legend goes to the position the chart legend proposes while
// it is auto-placed; once the user drags its frame it keeps its own place, following the plot frame.
//
// Element tags: axis line (-2, 5), tick marks (-5, 5), labels (-242, 5, tick), sample bubbles (-236, n),
// frame (237 axis mode, 238 bubbles mode).
//
// | function                                             | status | built by |
// |------------------------------------------------------|--------|----------|
// | BuildSizeLegend and its steps, LegendFrame            | built  |          |
// | the legend size mapping, InitMaxRect, MaxRect         | built  |          |
// | BuildBubblesLabels, AddBubble, MoveBubblesLabels, ... | built  |          |
// | GetBubbleLegendFrame, SetBubbleLegendFrame,           | built  |          |
// | UpdateBubbleOptions, ResizeBSFrame, ResizeBSAxis,     |        |          |
// | ResizeBSBubble, GetBigBubSeries                       |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <vector>

enum SizeLegendFlag : uint32_t {
    kSizeLegendHorizontal = 0x1,       // the axis runs left to right, else upward
    kSizeLegendBubbles = 0x2,          // sample bubbles, else an axis
    kSizeLegendLabelsAfter = 0x4,      // labels above a horizontal or right of a vertical legend
    kSizeLegendCentreBubbles = 0x8,    // sample bubbles centred in their row
    kSizeLegendHidden = 0x10,          // no legend (bubble and segmentation charts)
    kSizeLegendFitFrame = 0x20,        // the frame fitted around the pieces, else its stored size kept
    kSizeLegendAutoPlace = 0x40,       // the legend goes to the proposed position
    kSizeLegendBuilt = 0x80,           // built at least once
};

// One major tick of the legend: its value and its label's anchor (large coordinates).
struct SizeLegendTickRec {
    double value;
    int32_t v, h;
};

// One sample bubble and its label (bubbles mode).
struct SizeLegendPieceRec {
    LargeRectRec label;
    LargeRectRec bubble;
    int16_t labelElement;
    int16_t bubbleElement;
};

// The work record of one BuildSizeLegend call.
struct SizeLegendRec {
    AxisRec firstAxis;              // the axis of the first value set: AxisID(3), AxisID(1) when switched
    AxisRec secondAxis;
    AxisRec sizeAxis;               // axis 5; its display scale and offset map onto the legend axis
    AxisRec xAxis;                  // AxisID(3) as read
    AxisRec yAxis;                  // AxisID(1) as read
    BubbleOptionsRec options;
    double sizeScale = 0;
    double sizeOffset = 0;
    int32_t axisStart = 0;          // where alpha and omega of the size axis fall along the legend axis
    int32_t axisEnd = 0;
    int16_t horizontal = 0;
    double tickValue = 0;           // the current tick
    int16_t tickKind = 0;           // non-zero: major
    double oneThird = 1.0 / 3.0;
    std::vector<SizeLegendTickRec> ticks;
    std::vector<SizeLegendPieceRec> pieces;
    SizeLegendPieceRec piece{};     // the current piece
    TickLengthRec tickLength{};
    GridTickRec majorTick;
    GridTickRec minorTick;
    LabelInfoRec labelInfo{};
    LargeRectRec maxLabel{};        // unions of the label rects and of the bubble rects
    LargeRectRec maxBubble{};
    LargeRectRec bubbleRow{};       // running positions of the layout; in axis mode the label row rect
    LargeRectRec labelRow{};        // collects every piece built
    int16_t firstElement = -1;      // the display list's last element before the legend
    int32_t gapV = 0;
    int32_t gapH = 0;
    int32_t bigDiameter = 0;
    int16_t bigNumber = 0;          // 1-based tick-list position of the largest sample bubble
    int16_t bubbleCount = 0;
    VectorOptionsRec vector{};
    LargePointRec proposed{};
    LargePointRec storedTopLeft{};
};

// Builds the size legend of the current chart; *at proposes its top-left (large coordinates), autoPlace 1
// lets an auto-placed legend go there. 0 (also for a hidden legend) or the first error; elements already
// made stay.
OSErr BuildSizeLegend(const LargePointRec* at, int16_t autoPlace);

OSErr InitBubbleAxis(SizeLegendRec* record, const LargePointRec* at, int16_t place);
void OffsetToLegendRect(SizeLegendRec* record, int16_t built);
OSErr BuildBubbleAxisLine(SizeLegendRec* record);
OSErr BuildVectorAxisLine(SizeLegendRec* record);
OSErr BuildBubbleAxisTicks(SizeLegendRec* record);
OSErr AddBubbleTick(SizeLegendRec* record);
OSErr CreateBubbleTicksElement(SizeLegendRec* record, int32_t item);
OSErr BuildBubbleAxisLabels(SizeLegendRec* record);
OSErr BuildBubbleAxisLabel(SizeLegendRec* record, int16_t n);
OSErr RotateBubbleAxisLabels(SizeLegendRec* record, int16_t first, int16_t end);
OSErr MoveBubbleTextRect(SizeLegendRec* record, int16_t element, const SizeLegendTickRec& tick);
OSErr CenterAxisInFrame(SizeLegendRec* record);
// The frame around the pieces: grow keeps the stored frame's top-left and at least its size; measure only
// answers the rectangle in *out. Otherwise makes the frame element behind the legend and stores it.
OSErr LegendFrame(SizeLegendRec* record, int16_t grow, int16_t measure, LargeRectRec* out);
void MoveIfAutoplace(SizeLegendRec* record);
OSErr GetVecPercentAxisLength(SizeLegendRec* record, int32_t* length);
// 0 with *length 0 when the chart has no segmentation maximum.
OSErr GetSegmentationAxisLength(SizeLegendRec* record, int32_t* length);
// The size axis's tick array in theTickList: its offset, and its entry count in *count; 0 with the list
// error in *status when there is none.
int32_t InitZTickList(SizeLegendRec* record, int32_t* count, OSErr* status);

// The legend's size mapping: a position along the legend axis in axis mode, a diameter in bubbles mode
// (start 0, end the maximum bubble size). An axis whose omega equals alpha maps everything to the start.
OSErr InitLinearToLarge(SizeLegendRec* record);
OSErr InitAreaToLarge(SizeLegendRec* record);
OSErr InitVolumeToLarge(SizeLegendRec* record);
// Of the current tick value; 0 in bubbles mode unless forced.
int32_t BubbleUserToLarge(const SizeLegendRec* record, int16_t force);

void InitMaxRect(LargeRectRec* rect);
void MaxRect(LargeRectRec* accumulator, const LargeRectRec* rect);

// Bubbles mode: a sample bubble and label per non-zero major tick, then their layout and frame.
OSErr BuildBubblesLabels(SizeLegendRec* record);
OSErr AddBubble(SizeLegendRec* record, int16_t n);
OSErr MoveBubblesLabels(SizeLegendRec* record);
OSErr Bub2Frame(SizeLegendRec* record);
OSErr Frame2Bub(SizeLegendRec* record);
void GetMax(SizeLegendRec* record);
void RefRect(SizeLegendRec* record, const LargeRectRec* reference);
void AlignPieces(SizeLegendRec* record);
// Spreads the pieces over the stored frame: the gaps grow by the spare room; without bubbles the gaps stay.
// Answers 1.
int16_t GetGap(SizeLegendRec* record, const LargeRectRec* measured);

// Option services on part 150 of the current chart. A defaulted record (never stored) answers -1.
OSErr GetBubbleLegendFrame(LargeRectRec* frame);
// Stores a new legend frame (the axis line follows its top-left). With byUser, a changed top-left (from
// oldFrame, or the stored frame when null) clears kSizeLegendAutoPlace and a changed size
// kSizeLegendFitFrame.
OSErr SetBubbleLegendFrame(const LargeRectRec* oldFrame, const LargeRectRec* newFrame, int16_t byUser);
OSErr UpdateBubbleOptions();
OSErr ResizeBSFrame(const LargeRectRec* frame);
OSErr ResizeBSAxis(const LargeRectRec* line);
OSErr ResizeBSBubble(const LargeRectRec* bubble);
// 0 for a hidden legend, the largest sample bubble's number in bubbles mode, else -1.
int16_t GetBigBubSeries();
