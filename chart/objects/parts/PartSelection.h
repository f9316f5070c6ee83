// PartSelection.h - selecting the parts of the selected chart: a click on the chart hit-tests its part
// elements and marks every element that draws the clicked part (and, through the match tables, the legend
// entries of the same series); a list of what was clicked (part, series, point) survives rebuilds and marks
// the selection again on the new parts table. A second click on a selected series picks out one point of it
// (the exception selection).
//
// | function / global                                 | status | built by |
// |---------------------------------------------------|--------|----------|
// | ChartInfoRec, Clicks, ExceptionFlag,               | built  |          |
// | ClickedOnChartInfo                                 |        |          |
// | ClickChart, ReselectMultiChartPiece, FilteredOut,  | built  |          |
// | ExceptionTry, UnHiliteSubs, HiliteSubs             |        |          |
// | MatchSubs, MatchSubs2, MakeMatch,                  | built  |          |
// | MatchLegendElements, LegendToElements,             |        |          |
// | RefindException, SelectBackItem,                   |        |          |
// | MatchBrokenAxisSubs, ReselectPieces                |        |          |
// | InitClicks, ClearClicks, AddClick,                 | built  |          |
// | GetClickInfoHandle, UpdateChartFromData            |        |          |
//
// The click list: a handle created on first use and kept for the life of the process: int16 count,
// int16 exception flag (the flag of the last entry added), then count ChartInfoRecs, no two equal. It
// describes the part selection of the window's selected chart; selecting another chart empties it.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/FastSymbols.h"
#include "framework/WindowEvents.h"

#include <cstdint>

#pragma pack(push, 2)
// A part element's chart info: part id (negative for a part kept per series; compared with its sign),
// series (axis number for axis parts), category (point; 0 the whole series).
struct ChartInfoRec {
    int16_t partId;
    int16_t series;
    int16_t category;
};
static_assert(sizeof(ChartInfoRec) == 6);

struct ClickListHeader {
    int16_t count;
    int16_t exception;
};
static_assert(sizeof(ClickListHeader) == 4);
#pragma pack(pop)

// A fast-symbol element (type 53) of which one symbol was picked out by an exception click.
constexpr uint32_t kElemFlagException = kElemFlagSingleSymbol;

extern Handle Clicks;                    // the click list; null until first used
extern int16_t ExceptionFlag;            // 1 while the part selection is an exception selection
extern ChartInfoRec ClickedOnChartInfo;  // the part double-clicked while its dialog is open

// A click on the window's selected chart (v, h: the mouse location, large coordinates): selects the parts
// under it, or hands the click to the double-click routing, the part drags or a sub-chart. The answer of
// the handler that took the click, 1 for a click on a part whose clicks are ignored, else 0.
int16_t ClickChart(DocWindow window, ElementTableHandle windowTable, int32_t v, int32_t h, ClickRec* click);
// Selects the sub-chart under the point inside the (nested) multi-charts of the table: SelectNewOne's
// answer, or 0.
int16_t ReselectMultiChartPiece(DocWindow window, ElementTableHandle table, int32_t v, int32_t h, ClickRec* click);
// 1 when the part element's clicks are ignored (part -68).
int16_t FilteredOut(DocWindow window, ElementTableHandle parts, int16_t index);
// Turns a click on an already selected part element into an exception selection: 1 when it did.
int16_t ExceptionTry(DocWindow window, ElementTableHandle parts, int16_t index, int32_t v, int32_t h, int16_t chartType);
// Erases the handles of the selected parts (and, unless keep, deselects them; ExceptionFlag becomes 0):
// the number of selected part elements found. setup: set the window up for drawing first.
int16_t UnHiliteSubs(DocWindow window, ElementTableHandle parts, int16_t setup, int16_t keep);
// Draws the handles of the selected parts inside the update rectangle: the number of selected parts.
int16_t HiliteSubs(DocWindow window, ElementTableHandle parts, int16_t setup);
// Marks the clicked part (chart type 0 or more), or replays the click list on a rebuilt table (a negative
// chart type).
void MatchSubs(DocWindow window, ElementTableHandle parts, int16_t index, int16_t chartType, int16_t chartId);
void MatchSubs2(DocWindow window, ElementTableHandle parts, int16_t chartType, int16_t chartId, ChartInfoRec info);
// The match-table row of a part (positive id): the by-series flag (0 without a row); *partner the partner
// id (-1 without a row).
int16_t MakeMatch(int16_t partId, int16_t* partner);
void MatchLegendElements(DocWindow window, ElementTableHandle parts, int16_t bySeries, ChartInfoRec info);
// The next series part a legend part stands for, from *position on: the row's by-series flag, 0 at the end.
int16_t LegendToElements(int16_t legendPart, int16_t* position, int16_t* seriesPart);
void RefindException(DocWindow window, ElementTableHandle parts, ChartInfoRec info);
void SelectBackItem(DocWindow window, ElementTableHandle parts, ChartInfoRec info);
void MatchBrokenAxisSubs(DocWindow window, ElementTableHandle parts, ChartInfoRec info);
// Marks the remembered part selection again on the chart built last (LastBuiltChart).
void ReselectPieces(DocWindow window);

// Sends message (kMsgHilite or kMsgUnhilite) to part index when it lies inside the update rectangle.
void HilitePart(DocWindow window, ElementTableHandle parts, int16_t index, int16_t message);

void InitClicks();
void ClearClicks();
// Appends the chart info of the element at index (the list emptied first with exception set); an entry
// already present is not added again. False when the list could not grow (nothing changed).
bool AddClick(ElementTableHandle parts, int16_t index, int16_t exception);
Handle GetClickInfoHandle();
// The number of entries of the click list.
int16_t ClickCount();
// Entry i (from 0) of the click list.
ChartInfoRec ClickAt(int16_t i);

// Element-walk callback of the view-entered handler: rebuilds a chart element flagged kElemFlagDirty; 0.
int16_t UpdateChartFromData(DocWindow window, ElementLoopRec* loop);
