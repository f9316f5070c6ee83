// ChartObjects.h - what the rest of the program asks of the chart objects: which element types are charts,
// the chart being built, the current document's chart, gather and info lists, new charts and gather
// entries, a chart's plot frame, the multiple-chart format and the class of unlinked charts.
//
// | function / global                        | status                          | built by                  |
// |------------------------------------------|---------------------------------|---------------------------|
// | IsItAChart, GetAPlotFrame, SetAPlotFrame | built                           |                           |
// | GetChartList, GetGatherList, GetInfoList | built                           |                           |
// | GetNewChart, NewGatherItem               | built                           |                           |
// | UpdateMultiChartFormat                   | built                           |                           |
// | GatherHeaderRec, GatherRangeRec, kinds,  | built                           |                           |
// | GatherTitleLinkRec                       |                                 |                           |
// | ShowNoWindows                            | built (set by the commands that |                           |
// |                                          | run without windows: scripts,   |                           |
// |                                          | the headless routes)            |                           |
// | justMadeChartID                          | built (GenerateChart sets it)   |                           |
// | ChartIDBeingDrawn, ChartBoundBeingDrawn  | built (the chart element's      |                           |
// |                                          | drawing sets them)              |                           |
// | UnChartClass                             | built (LinkedCharts.cpp)        |                           |
//
// The lists are the current notebook's (GetCurrentNoteBook); without a notebook there are none.
#pragma once

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartTypes.h"
#include "core/DocList.h"

// ---- Gather entries ---------------------------------------------------------------------------------
// A chart's gather entry is a BS sub-list of the gather list keyed by minus the chart id. Item ids
// (GatherItemId): 0x7000 the kind, 0x0F00 the position code of a series' further ranges, 0x00FF the
// series (1-based; 0 for items of no series). Item 1 is the header; 0x1000 + n .. series values, 0x2000
// category labels, 0x3000 + n error bars, 0x4000 series names, 0x6000 the corner, 0x6001-0x6003 title
// links (a 144-byte record that begins with an int16 0). Every other item is a GatherRangeList: an int16
// count, then count GatherRangeRecs (2 + 12 x count bytes). Entries come from documents: a count is
// trusted only as far as its item holds.
enum : int16_t {
    kGatherHeader = 1,
    kGatherKindMask = 0x7000,
    kGatherPositionMask = 0x0F00,
    kGatherSeriesMask = 0x00FF,
    kGatherSeriesValues = 0x1000,
    kGatherCategoryLabels = 0x2000,
    kGatherErrorBars = 0x3000,
    kGatherSeriesNames = 0x4000,
    kGatherCorner = 0x6000,
    kGatherTitleLink = 0x6001,   // title slot 0; slots 1 and 2 are 0x6002 and 0x6003
};

constexpr uint16_t kGatherStateDirty = 0x1;   // the chart's data must be read again

#pragma pack(push, 2)
// Item 1 (18 bytes, then 8 bytes for each further rectangle of a disconnected selection).
struct GatherHeaderRec {
    int16_t seriesCount;
    uint16_t state;           // kGatherStateDirty
    uint16_t flags;           // 0x1 always; 0x2 series in columns, 0x4 in rows; 0x8 text; 0x10 whole sheet
    int16_t sheetId;
    int16_t rectCount;        // 1 + the further rectangles
    int16_t top, left, bottom, right;   // the selection's main rectangle (rows, columns)
};
static_assert(sizeof(GatherHeaderRec) == 18);

// One range: a strip of cells of one sheet, rows and columns inclusive. left == right: a column strip
// walked down from top; otherwise a row strip walked along row top (bottom unused).
struct GatherRangeRec {
    int16_t sheetId;
    uint16_t rangeFlags;      // 0x8000: a text reference, not cells
    int16_t top, left, bottom, right;
};
static_assert(sizeof(GatherRangeRec) == 12);

// Items 0x6001-0x6003: the link of an axis title to a cell of a data sheet, or the title's own text.
// Documents carry them: the cell reference is checked against the sheet before use, and the text is read
// only up to its first zero within the 128 bytes.
struct GatherTitleLinkRec {
    int16_t zero;             //  0 always 0 (readers of range items rely on it)
    int16_t sheetId;          //  2 the data sheet of the linked cell
    int16_t one;              //  4 always 1
    int16_t kind;             //  6 below 1: no text; 1-4: the linked cell's text; 5 and above: the own text
    int32_t row;              //  8 the linked cell
    int32_t column;           // 12
    char text[128];           // 16 the own text, zero-terminated UTF-8
};
static_assert(sizeof(GatherTitleLinkRec) == 144);
#pragma pack(pop)

// The id of the chart made last (GenerateChart, chart/objects/NewChart.h).
extern int16_t justMadeChartID;
// The id of the chart whose parts are being drawn or clicked (its plot frame clips them); -1 when no chart
// is being drawn. ChartBoundBeingDrawn: that chart element's bounds.
extern int16_t ChartIDBeingDrawn;
extern LargeRectRec ChartBoundBeingDrawn;

// Non-zero while the application works without showing windows (an outside chart request asking for
// none, or a chart library opened while the templates are rebuilt): no alert is shown meanwhile.
extern int16_t ShowNoWindows;

int16_t IsItAChart(int16_t elementType);   // 1 for 10, 18, 41, 42, 50, 51

// 1 and the plot frame of the chart's chart-list item; 0 when the chart has none.
int16_t GetAPlotFrame(int16_t chartId, LargeRectRec* out);
// Sets the plot frame of the chart's chart-list item; 1, or 0 when the chart has none.
int16_t SetAPlotFrame(int16_t chartId, const LargeRectRec* frame);

Handle GetChartList();    // BS list of ChartListRec keyed by chart id; null when none
Handle GetGatherList();   // per chart, a sub-list keyed by minus the chart id; null when none
Handle GetInfoList();     // the chart data records (chart/engine/ChartData.h); null when none

// Raises the document's chart counter, gives the new id and adds an empty chart-list item for it; 1 when
// the item was added, else 0.
int16_t GetNewChart(int16_t* chartId);
// Adds an empty BS sub-list under key (negative) to the gather list; 1 on success, else 0.
int16_t NewGatherItem(Handle gatherList, int16_t key);

// Writes the collected sub-chart ids, one per item, into the items of part -kPartMultipleChart of the
// chart's format list (the record's chart-list copy), gives each sub-chart's data record the chart's id as
// its owner and stores it again, clears the ids and sets *count to 0. Nothing when the chart has no such
// part. 0 or a list error.
OSErr UpdateMultiChartFormat(ChartDataRec* record, int16_t* chartIds, int16_t* count);

// The class procedure of placeholder charts (types 41, 42, 51): a crossed box (through QuickDraw, with
// kElemFlagHitDrawing, a solid box) hit-tested as a plain element; deleting one unlinks its partner; every
// other message goes to ChartClass.
int16_t UnChartClass(int16_t message, DocWindow window, void* data);
