// ChartFonts.h - the fonts of the charts' text parts, as the document font lists collect and rewrite them.
//
// | function        | status      | built by                                          |
// |-----------------|-------------|---------------------------------------------------|
// | SaveChartFonts  | least slice | the chart engine (chart format lists and fonts)   |
// | SetChartFonts   | least slice | the same                                          |
// | FixASeriesFont  | least slice | the same                                          |
// | FixAnExceptionFont | least slice | the same                                       |
//
// Until the chart engine walks the format lists, a document has no chart fonts: both answer 0 and
// neither add nor rewrite anything.
#pragma once

#include "toolbox/memory/Handles.h"

// Adds the font of every text part of every chart format list of the current document to the font
// reference list being collected (AddAFont). 0.
int16_t SaveChartFonts();
// Replaces every stored font number of the current document's chart format lists by its installed number
// in fontMap (FixAFont). 0.
int16_t SetChartFonts(Handle fontMap);

// Maps (fontMap) or collects the font of the TextElement that starts the record at byte recordOffset of
// formatList. 0. The least slice changes nothing.
int16_t FixASeriesFont(Handle formatList, int32_t recordOffset, Handle fontMap, int16_t symbolPart);
// The same for a per-point exception record, whose TextElement follows its 4-byte mask.
int16_t FixAnExceptionFont(Handle formatList, int32_t recordOffset, Handle fontMap, int16_t symbolPart);
