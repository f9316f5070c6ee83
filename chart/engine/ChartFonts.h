// ChartFonts.h - three walks over a chart's format list: the fonts of its text parts (collected when a
// document is saved, mapped to installed fonts when it is read, the preferences' font for new charts), the
// expansion of very old 16-byte attribute blocks to 30 bytes, and the copy of a format list with two axis
// keys exchanged.
//
// | function / global                                     | status | built by |
// |-------------------------------------------------------|--------|----------|
// | SaveChartFonts, SetChartFonts, FixChartFonts          | built  |          |
// | FixAChartFormat, FixASeriesFont, FixAnExceptionFont   | built  |          |
// | chartFromNewChart                                     | built  |          |
// | ExpandFormatItems, ExpandTheItem                      | built  |          |
// | CopySwitchedFormat, SwitchFormatSeries, CopyFormats   | built  |          |
//
// Format lists come from documents: a walk starts only on a list that passes ListSanity, and a record is
// touched only when it is long enough for the block it holds (a 30-byte TextElement, after a 4-byte mask
// in a per-point exception).
#pragma once

#include "toolbox/memory/Handles.h"

// Set while a chart is made by the new-chart path: with the preferences' template-fonts byte 0, its text
// parts (not its symbols) take the preferences' chart text font, size, style and alignment.
extern int16_t chartFromNewChart;

// Adds the font of every text part of every chart of the current document to the font reference list
// being collected (AddAFont). 0.
int16_t SaveChartFonts();
// Replaces every stored font number of the current document's charts by its installed number in fontMap
// (FixAFont). 0.
int16_t SetChartFonts(Handle fontMap);
// FixAChartFormat on every chart of the document's chart list, in key order, whose format list passes
// ListSanity; charts without one are skipped. 0.
int16_t FixChartFonts(Handle fontMap);
// Walks one format list's text parts (nothing without part 1): per-series and per-point records, parts
// coloured by value and tree parts. fontMap null collects the fonts. 0.
int16_t FixAChartFormat(Handle formatList, Handle fontMap);
// One record that begins with a TextElement at list offset recordOffset: the new-chart font (not for a
// symbol part), else mapped through fontMap, else collected. 0.
int16_t FixASeriesFont(Handle formatList, int32_t recordOffset, Handle fontMap, int16_t symbolPart);
// The same for a per-point exception record, whose TextElement follows its 4-byte mask.
int16_t FixAnExceptionFont(Handle formatList, int32_t recordOffset, Handle fontMap, int16_t symbolPart);

// Expands the 16-byte attribute blocks of a list older than revision 4 to 30 bytes (nothing from revision
// 4 on). 0 or the first resize error (the list then stays partly expanded).
OSErr ExpandFormatItems(Handle formatList, int16_t revision);
// Expands one record (key in the sub-list at position) of revision 2 or below: it grows by 14 bytes, its
// tail moves up and the 16-byte block becomes the 30-byte one in its place, after a 4-byte mask when
// hasMask. Revision 3, a missing record or one too short for its block: nothing. 0 or the resize error.
OSErr ExpandTheItem(Handle formatList, int32_t position, int16_t key, int16_t revision, int16_t hasMask,
                    int16_t textPart);

// A new format list holding a copy of every part of formatList, the per-axis parts (IsFlipID) with their
// axis keys a and b (and -a and -b) exchanged; null when a copy fails (the source is unchanged).
Handle CopySwitchedFormat(Handle formatList, int16_t a, int16_t b);
// Copies the sub-list of part partId of source into destination, keys a and b (and -a and -b) exchanged.
// 0, or the list error when the part is missing or the sub-list cannot be made; 1 as CopyFormats.
OSErr SwitchFormatSeries(Handle source, Handle destination, int16_t partId, int16_t a, int16_t b);
// Copies item key of the sub-list at sourcePosition to newKey in the sub-list at destinationPosition:
// a record (key above 0, newKey must be too), or a sub-list with all it holds (key 0 or below, newKey
// negative). 0, 1 when the signs do not match or a copy handle cannot be made, or the list error.
OSErr CopyFormats(Handle source, int32_t sourcePosition, int16_t key, Handle destination,
                  int32_t destinationPosition, int16_t newKey);
