// PartAttributes.h - changing the attributes of chart parts: a graphic change (fill, pen, pattern, colour,
// dash, blend, shadow) or a text change (font, size, style, colour, alignment) applied while a chart is
// selected goes to its selected parts (or, with no part selected, to the whole chart); the elements show it
// at once and the chart's format list keeps it (as the format of the part, of one series or, after an
// exception click, of one point), and the chart is then repainted or rebuilt.
//
// | function                                        | status                                  | built by     |
// |-------------------------------------------------|-----------------------------------------|--------------|
// | ChangeChartTable, SetChartFormat, FormatChartTX, | built                                   |              |
// | FormatFromLegend, SetChartShadow                 |                                         |              |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/AttributeChanges.h"

#include <cstdint>

// Applies the change to the chart element's parts (textChange: 1 for kMsgSetAttributes); 1.
int16_t ChangeChartTable(DocWindow window, ElementRec* chart, AttribChangeRec* change, int16_t textChange);
// Writes the change of one part element into the chart's format list (dirty: rebuild the parts using it).
void SetChartFormat(DocWindow window, ElementRec* element, AttribChangeRec* change, int16_t chartId,
                    int16_t chartType, int16_t dirty);
// Writes a text change of a styled-text part (type 34) into the format list; 1.
int16_t FormatChartTX(int16_t chartId, ElementRec* text, AttribChangeRec* change, int16_t exception, int16_t dirty);
// Copies the attributes of a contour legend entry to the chart elements it stands for.
void FormatFromLegend(DocWindow window, ElementTableHandle parts, int16_t legendIndex, int16_t chartType);
// Applies a shadow change of the whole chart to the parts that take a shadow.
void SetChartShadow(DocWindow window, ElementRec* chart, AttribChangeRec* change);
