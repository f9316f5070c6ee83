// Boxes.h - bars (horizontal) and columns (vertical): one rectangle per value, with depth faces, value and
// summation labels (BoxLabels.h) and guide entries (BoxGuides.h). Serves the bar and column types, their
// stacked, percent, floating, floating stacked, segmentation and cake forms, and every chart script with the
// boxes operation; the XY column boxes (XYBoxes.h) share the working record and its steps.
//
// Packing. A table holds kMaxElements elements; when a build's bars and depth faces would not fit it one
// element each (with room kept for the legend), each series' bars of one look become one multi-polygon
// element of the part, tagged with the series and category 0 (so a click selects the series), drawn behind
// the build's labels. Charts that fit keep one element per bar.
//
// Geometry. Category c occupies the slot c - 1 .. c on the category axis; bar positions inside a slot are
// computed in category units x 65,536 as 32-bit integers (truncated toward zero) and become doubles only
// for the user rectangle. The user rectangle holds values: top and bottom on the vertical axis (the axis-1
// record: the value axis of columns, the category axis of bars), left and right on the horizontal one.
// Large coordinates are 1/256 point, v growing downwards.
//
// Stacks. In forward series order a category draws its negative values in reverse series order from the
// category's negative total up to the base, then its positive values in series order from the base up. In
// reverse order (depth drawn from the last series) the positive stack starts at the category's positive
// total and runs down, and the negative stack starts at the base and runs down in series order, so both
// orders give one picture.
//
// | function                                            | status | built by |
// |-----------------------------------------------------|--------|----------|
// | BuildBoxes, BoxesAreClean, GetBoxSides,             | built  |          |
// | CategoryForDepth, SeriesForDepth,                   |        |          |
// | GetSegmentationMaximum, Set/GetStackedPrevCell,     |        |          |
// | the working steps InitBoxes ... SetDepthBoxElement  |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "core/FillHandle.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

struct BoxPackRec;

// A rectangle of user values (see the top of this file).
struct UserRectRec {
    double top;
    double left;
    double bottom;
    double right;
};

// Part list entries of one box: bar, depth faces, guide entry, value label.
constexpr int kMaxBoxParts = 5;
// Series numbers are bounded to 0-255 by the series count.
constexpr int kMaxBoxOrder = 256;

// One kind of value run per series, each read from the slick form on its first use in a build.
struct BoxRunsRec {
    CategoryCursorRec runs[kMaxBoxOrder];
    uint8_t read[kMaxBoxOrder];   // 1 once runs[s] holds series s
};

// The working record of one box build (a native work record, cleared when a build starts).
struct BoxBuildRec {
    AxisRec valueAxis;            // axis number set; narrowed to the segment being drawn
    AxisRec categoryAxis;
    int16_t series;
    int16_t category;
    double value;                 // the value as plotted (a stack end once stacked)
    double positiveTop;           // stack tops of the category
    double negativeTop;
    DataCursorRec valueCursor;    // the series' kDataKindValues on the value axis
    int16_t horizontal;           // 1 bars, 0 columns
    int16_t element;              // index of the element being made
    UserRectRec user;
    BoxRec boxFormat;
    double stackBase;
    int32_t polyItem;
    DepthRec depth;               // zero without kGeneralFlagDepth
    int16_t partId;
    int16_t partIndex;
    int16_t partCount;
    int16_t parts[kMaxBoxParts];
    int16_t categoryStep;
    int16_t lastCategory;
    int16_t seriesStep;
    int16_t lastSeries;
    int16_t firstSeries;
    int16_t firstCategory;
    BarPlacementRec placement;    // part 72
    ShowValuesRec chartLabels;    // part 75 (244 in the overlay pass)
    ShowValuesRec pointLabels;    // part -45 of the current point
    int16_t labelSide;            // side of the value end: 0 top, 1 left, 2 bottom, 3 right
    alignas(4) LargeRectRec boxRect;  // its corners are written through int32_t pointers
    char labelText[256];
    int32_t wrapWidth;            // large coordinates, 0: no wrapping
    int16_t order[kMaxBoxOrder];  // the category's series in drawing order
    int16_t orderCount;
    int16_t orderIndex;
    double rawValue;              // the value as read, for the sign tests of stacking
    int16_t drawIt;
    int16_t noBox;                // the bar placement left no room (gaps from a damaged document)
    int16_t categorySegment;
    int16_t valueSegment;
    UserRectRec labelRect;        // the unclipped user rectangle, in screen order
    DataCursorRec secondCursor;
    DataCursorRec thirdCursor;
    double secondValue;
    double thirdValue;
    double previousSecond;
    double previousThird;
    int16_t segmentation;
    double segmentationMax;
    int16_t floating;
    int16_t cake;
    Handle cakeTable;             // 3 x categories x series doubles
    FillHandleRec guides;         // BoxGuideRec entries
    int16_t summation;
    UserRectRec clipped;
    UserRectRec unclipped;
    double runningSum;            // second values summed for a summation label
    double floatingBase;          // value of the floating base series (types 72, 73)
    // Read once a build and kept, since the slick form and the axes' formats stay as they are while the boxes
    // are built: each series' runs of values (of valueCursor and of secondCursor), and the value where the
    // category axis crosses (the base of unstacked boxes).
    BoxRunsRec valueRuns;
    BoxRunsRec secondRuns;
    double crossing;
    int16_t crossingRead;
    // Set when the bars would not fit the chart's element table one element each: the bars and depth faces
    // then gather into one multi-polygon element per series, part and look (owned; freed by DisposeBoxes).
    BoxPackRec* pack;
};

// The placement record of GetBoxSides. Slot and bar ends in category units x 65,536.
struct BoxSidesRec {
    int16_t position;             // 1-based place of the bar among the bars of its category
    int16_t barGap;               // percent of a bar width
    int16_t categoryGap;
    int32_t slotStart;
    int32_t slotEnd;
    int32_t barStart;             // out
    int32_t barEnd;               // out
    double barWidth;              // out
};

// The clipping record: the two axis records, their reversed flags and the user rectangle's sides as they
// lie on the screen.
struct BoxClipRec {
    const AxisRec* vertical;
    const AxisRec* horizontal;
    int16_t horizontalReversed;
    int16_t verticalReversed;
    double* screenLeft;
    double* screenRight;
    double* screenUpper;
    double* screenLower;
};

// All boxes of the current chart. horizontal: 1 bars, 0 columns. 0 or the status that ended the build.
OSErr BuildBoxes(int16_t horizontal);
// 1 when the previous build's box elements may be copied instead of rebuilt.
int16_t BoxesAreClean();
// Fills the bar start, bar end and bar width of the record.
void GetBoxSides(BoxSidesRec* sides);
// Drawing orders for depth. y and x: the vertical and horizontal depth offsets.
void CategoryForDepth(int32_t y, int32_t x, uint32_t valueFlags, uint32_t categoryFlags, int16_t horizontal,
                      int16_t* first, int16_t* step, int16_t* last);
void SeriesForDepth(int32_t y, int32_t x, uint32_t valueFlags, uint32_t categoryFlags, int16_t horizontal,
                    int16_t* first, int16_t* step, int16_t* last);
// The largest value of the kDataKindX entries of the data-type list: 1 when at least one exists, else 0.
int16_t GetSegmentationMaximum(double* maximum);
// The positive (positive non-zero) or negative stack top.
void SetStackedPrevCell(BoxBuildRec* record, int16_t positive, const double* value);
double GetStackedPrevCell(const BoxBuildRec* record, int16_t positive);

// Working steps, in the order of a build.
OSErr InitBoxes(BoxBuildRec* record, int16_t horizontal);
OSErr BuildBrokenBoxes(BoxBuildRec* record, int16_t horizontal);
void DisposeBoxes(BoxBuildRec* record);
void InitBoxCategory(BoxBuildRec* record);
void InitBoxSeries(BoxBuildRec* record);
OSErr InitBuildupCategory(BoxBuildRec* record);
OSErr MakeBoxOrder(BoxBuildRec* record);
int16_t NeedBoxCategory(const BoxBuildRec* record);
void NextBoxCategory(BoxBuildRec* record);
void InitBoxesCategory(BoxBuildRec* record);
int16_t NeedBoxSeries(const BoxBuildRec* record);
void NextBoxSeries(BoxBuildRec* record);
OSErr GetBoxFormat(BoxBuildRec* record);
void CalcBoxRect(BoxBuildRec* record);
void SetupOverlayBoxsides(const BoxBuildRec* record, int16_t* position);
void CalcNormalBoxRect(BoxBuildRec* record, double side1, double side2);
void CalcStackedBoxRect(BoxBuildRec* record, double side1, double side2);
void CalcFloatingBoxRect(BoxBuildRec* record, double side1, double side2);
void CalcCakeBoxRect(BoxBuildRec* record, double side1, double side2);
void ClipAndSetDoIt(BoxBuildRec* record);
void InitIsUserBox(BoxBuildRec* record, BoxClipRec* clip);
int16_t IsUserBox(int16_t side, int16_t test, int16_t limit, const BoxClipRec* clip);
OSErr SetBoxElement(BoxBuildRec* record);
void NormalUserBox(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal);
OSErr SetRectBoxElement(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal);
OSErr SetDepthBoxElement(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal);
// The axis-1 record of the build (the value axis of columns, the category axis of bars) and the other.
const AxisRec* BoxVerticalAxis(const BoxBuildRec* record);
const AxisRec* BoxHorizontalAxis(const BoxBuildRec* record);
// The segment loops of a box build around one pair procedure, then the label reset and DisposeBoxes.
OSErr RunBoxBuild(int16_t horizontal, OSErr (*pair)(BoxBuildRec*, int16_t));
