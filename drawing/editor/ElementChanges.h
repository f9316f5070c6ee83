// ElementChanges.h - what the selection of a drawing looks like after a change: the attributes common to
// the selected elements (a mixed marker where they differ), how many are selected, the first and its type,
// and whether kinds that some commands treat specially are among them. Moving one element (ShiftObject)
// and renumbering a drawing's text elements (NumberDrawingElements) are table operations
// (ElementTables.h); invalidating one element (InvalElement) belongs to the window update (WindowUpdate.h).
//
// | function                                    | status                                           | built by       |
// |---------------------------------------------|--------------------------------------------------|----------------|
// | GetSelectedInfo, ScanATable, CompareGraphics,| built; a table chart's clicked cells are scanned | table charts   |
// | DSCompareText, GraphicsFromText             | as its parts                                     |                |
//
// Mixed markers, by byte of the 30-byte records: graphic 0-5, 8, 9 become 255, the pen width and the
// arrow-head sizes (6, 10, 12) -1, the shadow bytes 16-21 1, 0, 3, 0, 0, 1 (compared only against an element
// that has a shadow) and byte 26 0. Text: font the default font, size 12, style the union of both, alignment
// 0, colour 1, bytes 6-7 0, drop shadow 16-19 1, 0, 0, 1 (compared only against a text with its shadow on).
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/WindowUpdate.h"

// Fills the selection fields of the window's OtherInfoRec (the summaries in graphicDefaults and
// textDefaults, started from the window's attributes for new elements, newGraphic and newText; the first
// selected index, -1 when none; oneSelected, severalSelected, specialKinds and the single selected type)
// and refreshes the status box and the text attributes the menus show. The number of selected elements;
// 0 for a window without drawing information.
int16_t GetSelectedInfo(DocWindow window);

// Scans the table from its back-most element: every element, or the selected ones only, merged into the
// summaries. On the way, every publisher of a scanned table whose bounds meet the window's pending invalid
// area is sent kMsgUpdatePublisher (an ElementTrackRec naming the table and its index), selected or not. *first and *firstType receive the first selected element (left alone when none); special,
// when given, is set by bitmaps (15), bullet texts (49), master items 102-104 and bullet placeholders (122).
// partsOnly scans the members of a selected group or chart as selected-only. The number of elements
// counted: a selected multi-chart counts each of its selected sub-charts. 0 for a missing or empty table.
int16_t ScanATable(DocWindow window, ElementTableHandle table, int16_t selectedOnly, GraphicElement* graphic,
                   TextElement* text, int16_t* first, int16_t partsOnly, uint8_t* special, uint8_t* firstType);

// Marks mixed the fields of the summary that differ from the record (see above).
void CompareGraphics(GraphicElement* summary, const GraphicElement* element);
void DSCompareText(TextElement* summary, const TextElement* element);
// Marks mixed the fill pattern and fill colours of the graphic summary that differ from a text's box fill
// (text bytes 15, 14 and 25).
void GraphicsFromText(GraphicElement* summary, const TextElement* text);
