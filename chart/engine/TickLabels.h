// TickLabels.h - the labels of an axis's ticks: category or series names, or the tick values in the
// axis's number format, placed outside the plot frame beside their ticks, and the placement services every
// chart label builder shares (MoveText, SetTickLabelTextInfo, the far-side and depth rules).
//
// Each label is a text label (type 17) of theEHH tagged with the negated tick-label part of its axis kind
// (-44 value, -69 series, -43 category), series = axis number, category = the label's 1-based number in the
// walk. Its text attributes come from the axis's TickLabelRec, or from the record stored for that one label.
// Axes 1 and 2 run north-south and 3 and 4 east-west for the depth and alignment rules; which side of the
// frame a label takes is decided per label (MoveTextRect). Large coordinates, vertical first.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | BuildTickLabels, BuildOneAxisTickLabels,              | built  |          |
// | BuildTheTickLabels, FormatAlaAxis, FormatAlaData,     |        |          |
// | GetInPhase, MoveTextRect, IsLabelOmega,               |        |          |
// | isHorizontalValue, LRectLabelDepth,                   |        |          |
// | AddAxisOffsetToLabel, SetTickLabelTextInfo, MoveText  |        |          |
// | LRectDepth                                            | built in ChartAxes.h, beside the axis  |  |
// |                                                       | builders that share it                 |  |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "core/CellFormat.h"
#include "toolbox/Types.h"

#include <cstdint>

// The whole-chart pass of the built-in two-dimensional builders: axes 1 to 4, every tick entry of a kind
// other than 0, breaks ignored. switched: 1 when the value axis runs east-west. 0 or the first error.
OSErr BuildTickLabels(int16_t switched);
// The per-axis pass of the chart script: major entries only, segment by segment on a broken axis. Axes 5
// and 6 get no labels. 0 or the first error.
OSErr BuildOneAxisTickLabels(int16_t switched, int16_t axis);
// One segment of one axis: |axis| is narrowed to the segment, |tickArray| the offset of its tick-list item.
OSErr BuildTheTickLabels(const AxisRec* axis, const AxisRec* partner, const TickLabelRec* tickLabel,
                         const LabelInfoRec* labelInfo, const DepthRec* depth, int16_t switched, int16_t axisNumber,
                         int16_t partId, int32_t tickArray, double crossing);

// The default number format of a quality-control chart's value axis: 0. Answers 1.
int16_t FormatAlaAxis(CellFormat* format, const AxisRec* axis, int16_t axisNumber);
// The default number format from the axis's data: the first cell's format (a time axis without a date
// format gets 0x8000). Answers 1.
int16_t FormatAlaData(CellFormat* format, const AxisRec* axis, int16_t axisNumber);

// The tick entry of category |category| at or after entry |entry| (the last entry when none matches).
int32_t GetInPhase(int16_t category, int32_t entry, int16_t direction, int32_t lastEntry, int32_t tickArray,
                   const AxisRec* axis);
// Places label |index| (laid out at the origin) beside its tick outside the plot frame, then by the
// record's user offset.
void MoveTextRect(const TickEntryRec* entry, const AxisRec* axis, const TickLabelRec* tickLabel, int16_t index,
                  int16_t axisNumber, int16_t switched, const DepthRec* depth, const LabelInfoRec* labelInfo);
// 1 when the axis's tick labels go on the far (omega) side.
int16_t IsLabelOmega(const AxisRec* axis, const LabelInfoRec* labelInfo, int16_t axisNumber);
// 1 when a value axis's labels run along a horizontal axis.
int16_t isHorizontalValue(int16_t switched, int16_t axisNumber);
// Adds the chart's depth offsets to a label offset on the side towards which the depth extends.
void LRectLabelDepth(LargePointRec* point, const AxisRec* axis, int16_t axisNumber, const DepthRec* depth,
                     const LabelInfoRec* labelInfo);
// Moves label |index| by the axis's offset (when it has one) as GetAxisOffset splits it. 0.
OSErr AddAxisOffsetToLabel(const AxisRec* axis, int16_t index, int32_t horizontal, int32_t vertical);
// Gives element |index| the 30 bytes of text attributes, keeping its text-record number, with theEHH as
// the holder of its text record, kElemFlagText and |alignment| as its alignment byte.
void SetTickLabelTextInfo(int16_t index, const TextElement* attributes, uint8_t alignment);
// Moves a text element's anchor point, defining rectangle and bounds by |offset|.
void MoveText(int16_t index, LargePointRec offset);
