// LibraryPlacing.h - placing collected drawing parts (LibraryCollect.h) in a drawing window: the elements
// are appended to its page, the charts become new charts of the document with new chart ids, their sheet
// data goes into data sheets of the document and their ranges are rewired to those sheets, fonts are
// mapped, and the charts are built; a bullet chart (type 37) becomes outline items of a text sheet
// instead (text/BulletPages.h), and an organisation chart brings a default group of text to the page's
// outline family, which it shows. Pasting and copying drawings between windows and documents use it, and so
// do chart libraries.
//
// | function                                   | status                                                  |
// |--------------------------------------------|---------------------------------------------------------|
// | PutTemplateIntoWindow, ConnectCharts,      | built                                                   |
// | ConvertID, FixupGather, ConvertRanges,     |                                                         |
// | CheckContoursForOldFormatData,             |                                                         |
// | SelectChartIfSelected, TerminateHandle     |                                                         |
// | DropTemplateIntoWindow, FixChartProto,     | built                                                   |
// | Map3DChartFrame, fixedUpProtoID            |                                                         |
// | IsJustSymbols, DropTemplate                | built                                                   |
// | organisation text                          | built (OutlineOrgCharts.h: InsertDefaultOrgText)        |
//
// Every handle given to PutTemplateIntoWindow is consumed: it is freed before the answer, whatever the
// answer. Everything given is checked before it is used (sparse lists for soundness, cell blocks, range
// items against their sizes), so damaged parts give no chart or data rather than a crash.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/memory/Handles.h"

struct LibItemDescRec;

#include <cstdint>

constexpr int16_t kMaxPlacedCharts = 16;
constexpr int16_t kChartItemNeedsPageAlert = 94;   // an item with charts goes only onto a drawing page
constexpr int16_t kLibraryItemDamagedAlert = 95;   // the item's parts could not be read

// A chart placed: its id in the collected parts and its new id in the document.
struct ChartIdPair {
    int16_t oldId = 0;
    int16_t newId = 0;
};

// Places the collected parts in the window's page (see above). h, v: where the placed elements' top-left
// goes (large units); both 0 place them as a new chart is placed (SpecialMove); a negative value leaves
// them where they were. *selected: the placed chart element to select (-1 none); *firstChartId: the first
// placed chart's new id (0 none). chartsOnly: no data, no ranges and no chart building. True when placed;
// false with the page unchanged when memory is short or the elements cannot be rebuilt or appended.
Boolean PutTemplateIntoWindow(DocWindow window, int32_t h, int32_t v, int16_t* selected, int16_t* firstChartId,
                              int16_t chartsOnly, Handle fonts, Handle objects, Handle charts, Handle data,
                              Handle gather);

// Gives every selected chart element of the table (groups searched) the new id paired with its chart id (0
// when it has none) and records it; a linked element's partner id is converted too, its link dropped when
// the partner was not placed. The index of the last chart connected, or -1.
int16_t ConnectCharts(DocWindow window, ElementTableHandle table, const ChartIdPair* pairs, int16_t count);
// The new id paired with oldId; 0 when it has none.
int16_t ConvertID(const ChartIdPair* pairs, int16_t count, int16_t oldId);
// Writes the collected gather entry of pair.oldId into the document's gather list as the entry of
// pair.newId, every range (and title link) pointing at sheetId and the header marked dirty, so the chart
// reads its data again. orgNumber: the chart's position among those placed when it is an organisation
// chart, else 0. 1, or 0 when the entry is missing or cannot be written (nothing half-written is left).
int16_t FixupGather(ChartIdPair pair, int16_t sheetId, int16_t orgNumber, Handle gatherCopy);
// Sets the sheet id of every range of a range item (a 16-bit count, then 12-byte ranges) of size bytes, as
// far as the item holds; the ranges converted.
int16_t ConvertRanges(void* item, int32_t size, int16_t sheetId);
// Drops the contour caches (parts 125 and 126) of a chart whose data did not change, so they are made again.
void CheckContoursForOldFormatData(int16_t chartId);
// Makes a lone selected chart element of the window's page the window's selected chart.
void SelectChartIfSelected(DocWindow window);
// Frees a handle (a resource is released); nothing for null.
void TerminateHandle(Handle h);

// Places the library item desc describes in window at (h, v) (large units; as PutTemplateIntoWindow). An item
// with charts goes only onto a drawing page (alert 94 elsewhere); an item whose parts cannot be read places
// nothing (alert 95). True when placed.
Boolean DropTemplateIntoWindow(const LibItemDescRec* desc, DocWindow window, int32_t h, int32_t v,
                               int16_t* selected, int16_t* firstChartId, int16_t chartsOnly);

// The chart id of the last placeholder replacement (fixedUpProto, chart/objects/ChartUpdate.h, its element).
extern int16_t fixedUpProtoID;
// Whether the chart selection of the current document window's lone selected element holds only symbols:
// the last selected part found in its parts table is a symbol (kDrawingTypeNSymbol). Then graphic's fill
// kind (blendKind) becomes 179 (proportional, current) and *mode 2. False when nothing is selected alone
// or the element has no parts table.
// A drawing-only library item (objects, no charts) dropped on a window: with a chart selected, it becomes the
// pictograph of the chart's selected parts (at once when those are symbols, else through the pictograph
// dialog, whose Cancel leaves the chart as it was); with one element selected, that element's pictograph
// (as Paste Pictograph does). True when the drop was taken this way; false, with nothing changed, for an
// item with charts or without a drawing, a window with neither selection, or an item that cannot be read.
Boolean DropTemplate(const LibItemDescRec* desc, DocWindow window, int32_t h, int32_t v);
// The special fill a pictograph dropped on a chart starts from: stretched on a three-dimensional chart, one
// proportional copy per grid cell on the others.
constexpr uint8_t kPictoDropStretched = 179;
constexpr uint8_t kPictoDropGridProportional = 183;
Boolean IsJustSymbols(GraphicElement* graphic, int16_t* mode);
// Fits a three-dimensional chart's 3-D options (centre and size) to rect: 0 or the options' error.
OSErr Map3DChartFrame(int16_t chartId, const LargeRectRec* rect);
// The selected chart placeholder (ProtoChartToUse) replaced by the placed chart element chartElement of chart
// chartId: the chart takes the placeholder's bounds (its plot frame, or its 3-D frame) and place in the display
// order and stands for the layout's chart master (master kind 103, element flag 0x20000), the placeholder is
// deleted, and the placeholder selection is over. False with nothing changed when
// either element is missing or not of its kind.
Boolean FixChartProto(DocWindow window, int16_t chartId, int16_t chartElement);
