// ShowValues.h - value labels of data points: the text of a label from the point's values, percentages,
// category and series names, its placement against the point's reference rectangle, and the layering of a
// chart's elements by part.
//
// The display list of the chart's element table (theEHH) is its drawing order: MoveToLast brings the
// elements of a part in front of everything built so far, MoveToFirst puts them behind.
//
// Placement (SetShowValue): the reference rectangle R = (t, l, b, r) is the bar, symbol or slice the value
// belongs to; the edge (position) is where the value lies on it: 0 top, 1 left, 2 bottom, 3 right, 4 the
// point itself (a fixed 4-point box at R's centre), -1 centred on R (placed as placement 3 at the top edge,
// never retried). The record's placement byte says where along the bar: 5 outside the value end, 4 inside
// it, 3 centred, 20 a fixed small box that is never moved outside, any other value inside at the base. A
// flat label keeps its rectangle in its defining rectangle; a turned one (rotation 2-4: kElemFlagTurned and
// kElemFlagRightAngleTurn; 101 and above: kElemFlagTurned) its corners P1 and P2 in the defining
// rectangle's (top, left) and (bottom, right) and P3 in its origin (drawing/elements/LabelRotate.h).
//
// Label texts are UTF-8 and at most kShowValueTextSize - 1 bytes: every piece that does not fit is cut on
// a character boundary.
//
// | function                                              | status                               | built by            |
// |-------------------------------------------------------|--------------------------------------|---------------------|
// | MoveToLast, MoveToFirst                               | built                                |                     |
// | SetShowValue, MicroRotateShowValue, GetLabelRec,      | built                                |                     |
// | ShrinkWrap, RotatedTextBounds, TooTightASqueeze,      |                                      |                     |
// | CalcTickLine, CalcTickOutside, AdjustShowValues       |                                      |                     |
// | MakeShowValueString, TackOn..., GetCategorySorted     | built                                |                     |
// | BuildValues, BuildBrokenValues, SetShowValueEdge,     | built                                |                     |
// | DoSymbolShowValue, InitShowValueSymbolElement,        |                                      |                     |
// | CalcShowValueSymbolRect, DoShowValueSymbolElement     |                                      |                     |
// | SetWrapWidth, GetBoxWidth, GetBoxLength               | built                                |                     |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/LabelText.h"
#include "toolbox/Types.h"

#include <cstdint>

struct SymbolPassRec;
struct BoxBuildRec;

// The capacity of a value label's text, its terminating zero included.
constexpr int32_t kShowValueTextSize = 256;

// Placement bytes of a ShowValuesRec.
enum ShowValuePlacement : uint8_t {
    kShowValueCentred = 3,
    kShowValueInside = 4,
    kShowValueOutside = 5,
    kShowValueFloating = 20,
};

// Edges (the position argument of SetShowValue).
enum ShowValueEdge : int16_t {
    kEdgeCentred = -1,
    kEdgeTop = 0,
    kEdgeLeft = 1,
    kEdgeBottom = 2,
    kEdgeRight = 3,
    kEdgePoint = 4,
};

// Moves every element of theEHH whose part id has the absolute value of partId to the end (MoveToLast) or
// the front (MoveToFirst) of the display list; the moved elements keep their relative order. A table that
// is missing, damaged or empty is left as it is.
void MoveToLast(int16_t partId);
void MoveToFirst(int16_t partId);

// Places value label |index| of theEHH against reference rectangle r at edge |position| as the record says
// (see the top of this file). A rotation of 5 in the record is rewritten to 1. A label that does not fit
// inside r (TooTightASqueeze) is placed again outside (placement 5), unless the placement is 5 or 20 or
// the edge is -1. 0, or the error of reading the label's text record.
OSErr SetShowValue(int16_t index, const LargeRectRec* r, int16_t position, ShowValuesRec* record);
// The placement for rotations of 101 and above: the label turned by (rotation - 100) degrees and laid
// centred across the value end. 0 or the error of BuildProjectedLabels.
OSErr MicroRotateShowValue(int16_t index, const LargeRectRec* r, int16_t position, const ShowValuesRec* record);
// The header of label |index|'s text record: 0 or the list error.
OSErr GetLabelRec(int16_t index, LabelTextRec* header);
// Re-wraps label |index| to its natural width: its defining rectangle and bounds become (0, 0, height,
// width). 0 or the error of the re-wrap.
OSErr ShrinkWrap(int16_t index, int16_t ignored);
// Bounds of a turned label: the box of P1, P2 and P3.
void RotatedTextBounds(int16_t index);
// 1 unless the chart is a stacked bar or column type (17, 18, 72, 73) or bounds lie inside r, edges
// included.
int16_t TooTightASqueeze(const LargeRectRec* r, const LargeRectRec* bounds);
// The reference edge A-B of r for positions 0-3 (0 the bottom edge, 2 the top, 1 the right, 3 the left);
// nothing for other positions.
void CalcTickLine(const LargeRectRec* r, int16_t position, int16_t ignored, LargePointRec* a, LargePointRec* b);
// M, the middle of A-B, and O, straight across from it on the value end of r.
void CalcTickOutside(int16_t position, LargePointRec* m, LargePointRec* o, LargePointRec a, LargePointRec b,
                     const LargeRectRec* r);
// The one-time upgrade of an older record: with flag 0x1 clear, sets it and copies the old rotation byte.
void AdjustShowValues(ShowValuesRec* record);

// Composes a label's text into text (kShowValueTextSize bytes) from the values, as record's content asks;
// valueFormat's text attributes give the number format. Content outside 1-11 leaves text as it is.
void MakeShowValueString(const double* value1, const double* value2, char* text, const ShowValuesRec* valueFormat,
                         const ShowValuesRec* record, int16_t category, int16_t series, const double* value3);
// Appenders: each writes at text + *length, advances *length and keeps the text zero-terminated within
// kShowValueTextSize bytes.
void TackOnChar(char* text, int16_t* length, const char* character);
void TackOnValue(char* text, int16_t* length, const double* value, int16_t format, int32_t formatExtra);
void TackOnPercent(char* text, int16_t* length, int16_t category, int16_t series, const double* value,
                   int16_t format, int16_t kind, const double* other1, const double* other2);
void TackOnCategory(char* text, int16_t* length, int16_t category, int16_t series);
void TackOnSeries(char* text, int16_t* length, int16_t series);
// GetCategory with the cursor's sort series set to |series| for the call.
OSErr GetCategorySorted(CategoryCursorRec* cursor, int16_t category, CellValueRec* cell, int16_t series);

// The value labels of every data point of a point-plotting chart. switched: 1 when the value axis runs
// east-west. A status, 0 on success.
OSErr BuildValues(int16_t switched);
// The labels of one pair of axis segments.
OSErr BuildBrokenValues(SymbolPassRec* pass);
// Turns the user's position (1 none, 2 above, 3 below, 4 left, 5 right, 6 centred, 20 floating) into an
// edge and rewrites the record's position byte into the placement mode; other codes give edge 0 and keep
// the byte.
void SetShowValueEdge(ShowValuesRec* record, int16_t* edge);
// One point's label: 0, 1 when the point is clipped (no element left), or an error.
OSErr DoSymbolShowValue(SymbolPassRec* pass);
OSErr InitShowValueSymbolElement(SymbolPassRec* pass);
OSErr CalcShowValueSymbolRect(SymbolPassRec* pass);
void DoShowValueSymbolElement(SymbolPassRec* pass);

// Wrap widths of value labels on bars and columns (chart/types2d/Boxes.h), in large coordinates.
// SetWrapWidth writes record->wrapWidth from the chart-wide label settings, the label side, the bar
// placement and the box: outside labels (placement 5) on the top or bottom in flat text (rotation 1 or 3)
// wrap to the bar width with its share of the bar gap, other outside labels do not wrap (0); other
// placements wrap top and bottom flat labels to the bar width and the rest to the box length. A width of
// 1024 (4 points) or less becomes 0, a larger one loses 1024.
void SetWrapWidth(BoxBuildRec* record);
// The width of a bar in one category slot, on the category-axis record.
void GetBoxWidth(const BoxBuildRec* record, int32_t* width);
// The box's length along the value axis less 1024, or 0 when that leaves nothing.
void GetBoxLength(const BoxBuildRec* record, int32_t* length);
