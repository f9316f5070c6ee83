// FlatLabelLines3D.h - the tick labels and axis title of one 3-D tick line set flat in the screen plane,
// above, below, left or right of the projected edge; and the label texts shared with the projected labels.
//
// Labels set above or below an edge whose format asks for it are turned by 90 degrees and built again when
// two neighbouring labels overlap. The title is pushed clear of every label of its line that it overlaps,
// along the line's label direction, and moved once at the end.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | BuildFlatLabelLine, BuildAFlatTitle, TitleCheck,          | built  |          |
// | TitleCheckEnd, Get3dLabelValue, Get3dLabelRect,           |        |          |
// | IsThereALabelThere, New3dLabelElement, Title3dText        |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/TickLines3D.h"
#include "core/CellBlock.h"
#include "core/CellFormat.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/ChartLabels.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr uint32_t kFlatLabelsRebuilt = 0x40000;   // BuildFlatLabelLine: no title, no further turning
constexpr uint32_t kFlatLabelsAt90 = 0x80000;      // the angle forced to 90

// The labels of the axis's tick entries at anchor (its axis coordinate 0), set on the screen in direction
// 1 to 4, with the line's title first. labelPart is the negated label part id. 0 or the first failing
// status (the elements made so far stay); 2000 when the element table is full.
OSErr BuildFlatLabelLine(int16_t axis, int16_t labelPart, int16_t series, const Tick3dFormatRec* tick,
                         const Point3dRec* anchor, int16_t direction, uint32_t flags);
OSErr BuildAFlatTitle(int16_t axis, int16_t labelPart, int16_t series, const Tick3dFormatRec* tick,
                      const Point3dRec* anchor, int16_t direction, uint32_t flags);
// Pushes the title clear of rect (none: clears the gathered shift). 0.
OSErr TitleCheck(const LargeRectRec* rect);
// Moves the title by the gathered shift and its own offset. 0.
OSErr TitleCheckEnd();

// The text of the tick label at axis value |value| into cell: the value in format on a value axis, else
// the category (or series) label there. 0, or the category read's status (-1 outside the labels).
OSErr Get3dLabelValue(CellValueRec* cell, CellFormat format, double value, const AxisRec* axis,
                      const CategoryCursorRec* cursor);
// The box of the tick label at value laid out at the origin, without keeping it (all zeros for no text).
OSErr Get3dLabelRect(const TextElement* text, int16_t axis, double value, const CategoryCursorRec* cursor,
                     LargeRectRec* rect);
// 1 when the category (or series) label at the axis's start (atStart) or end holds a number or text.
int16_t IsThereALabelThere(int16_t axis, int16_t atStart);

// A label element with the attributes and text, laid out at the origin, its table handle set and flags
// 0x420: 0 with *index, 2000 when the table is full, or the error of laying out the text. With a batch its
// record waits in the batch (the caller stores the batch before anything reads the label's record back).
OSErr New3dLabelElement(const TextElement* attributes, std::string_view text, int16_t* index,
                        ChartLabelBatch* batch = nullptr);
// The title's text: at most 127 bytes of its length-prefixed string, whatever its length byte says.
std::string Title3dText(const Title3dRec& title);
// The title part of an axis: 303 for 5, 301 for 3, 302 for any other.
int16_t Title3dPart(int16_t axis);
// Starts the category cursor of a category or series axis: 0 or its status.
OSErr Start3dCategoryCursor(const AxisRec* axis, CategoryCursorRec* cursor);
