// QualityControl.h - the quality-control chart types X-bar (57), range or standard deviation (58),
// proportion (59) and count per unit (60): one data series drawn as a line chart with up to five limit lines
// (the series after the first, computed by the statistics step, chart/derived/QCStatistics.h), each enabled
// line labelled beside the plot frame. The four share one builder, one format and one default procedure.
// The bracket SetupQCAttributes/RestoreQCAttributes saves and restores the general flags around the line
// builder's series loop, which may change them per line.
//
// | function                                               | status | built by |
// |--------------------------------------------------------|--------|----------|
// | SetupQCAttributes, RestoreQCAttributes, saveCHFlags    | built  |          |
// | BuildQCXBarChart, BuildQCRSChart, BuildQCPChart,       | built  |          |
// | BuildQCUCChart, BuildQCAttributeChart                  |        |          |
// | FormatQC...Chart, FormatQCAttributeChart               | built  |          |
// | DefaultQC...Parts, DefaultQCAttributeParts             | built  |          |
// | SetQCCategoryLabelThinning, BuildQCLabels,             | built  |          |
// | MoveSeriesToLast                                       |        |          |
#pragma once

#include "chart/engine/FormatList.h"
#include "toolbox/Types.h"

#include <cstdint>

// A copy of the general flag word, taken by SetupQCAttributes.
extern uint32_t saveCHFlags;

// 1 when the chart's quality-control options (part 316) are stored (a defaulted read does not count): the
// flag word is saved and *counter set to 0. Otherwise *counter is -30000 and the answer 0.
int16_t SetupQCAttributes(int16_t* counter);
// Puts the saved flag word back and stores the general record: that store's status.
OSErr RestoreQCAttributes();

// Builders of 57-60: BuildQCAttributeChart's status.
OSErr BuildQCXBarChart();
OSErr BuildQCRSChart();
OSErr BuildQCPChart();
OSErr BuildQCUCChart();
// A line chart; with kGeneralFlagNoLegend set and data-only clear, the limit-line labels and their rotation;
// then the data series' line and symbols are moved after the limit lines. The first positive status ends it.
OSErr BuildQCAttributeChart();

// The line chart's parts, then part 316 made with 144 bytes.
OSErr FormatQCXBarChart();
OSErr FormatQCRSChart();
OSErr FormatQCPChart();
OSErr FormatQCUCChart();
OSErr FormatQCAttributeChart();

// Part 1 as DefaultQCAttributeParts with the type set to 57, 58, 59 or 60; every other part handed on.
OSErr DefaultQCXBarParts(FormatRequestRec* request);
OSErr DefaultQCRSParts(FormatRequestRec* request);
OSErr DefaultQCPParts(FormatRequestRec* request);
OSErr DefaultQCUCParts(FormatRequestRec* request);
// The line chart's defaults with: part 1 without a legend; axes without 0x100 and 0x40, axes 1 and 2 free of
// zero; grids 3 and 4 with every style bit but 0x8; symbols only for series 1; part 285 asking for the
// quality-control statistics; part 316 with its default lines.
OSErr DefaultQCAttributeParts(FormatRequestRec* request);

// Does nothing: 0.
OSErr SetQCCategoryLabelThinning(int16_t switched);
// One label (part -317, the value axis, the line number) per limit line that is shown and positive and whose
// label info does not hide it, beside the plot frame at the line's value (above it, centred, when switched):
// the next series name (the lines' names follow the data series), with "=" and the value when the line asks
// for it. Texts are cut at 127 bytes on a character boundary. 0 when labels are off; a positive read status;
// -1 when the value axis had to be defaulted; 4022 without a free element; AddChartLabel's error.
OSErr BuildQCLabels(int16_t switched);
// Moves every element of theEHH whose absolute part id is partId and whose series key is series after the
// current last element, keeping their order.
void MoveSeriesToLast(int16_t partId, int16_t series);
