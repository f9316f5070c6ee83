// AppendWindow.h - the append-data window: a small floating window shown over the data sheet while the user
// selects the cells of a chart (revising a chart's data, giving data to a chart just placed from a library
// or template, or to a new chart whose type was just picked). Three push buttons: perform (1), chart titles
// (2), cancel (3); four title buttons (4-7) lie outside the window until the titles part widens it.
//
// | function / global                                 | status                                    | built by     |
// |---------------------------------------------------|-------------------------------------------|--------------|
// | AppDataWindClass, TossAppendWind, CancelAppendWind | built                                     |              |
// | ChartAppend, ReviseLibraryAppend,                  | built                                     |              |
// | SelectChartAfterRevise, SetRsrcID                  |                                           |              |
// | CheckForChartTitles                                | built                                     |              |
// | TitleWindClass                                     | built (framework/ChartTitles.cpp)         |              |
//
// Texts: 'STR#' AppRsrcID items 1 (the message, one ^0 placeholder for the chart window's title), 2-4 (the
// three buttons' titles) and 9; 'STR#' 1496 items 5-8 (the title buttons). The append state it finishes is
// chart/objects/ChartAppend.h's.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowEvents.h"

#include <cstdint>
#include <string>

// AppDataWindow (the window; 0 when none is open) and LockOut (set while the titles part is shown) are the
// window events' (framework/WindowEvents.h).
extern int16_t ChartProtoItemID;    // the prototype item of a new-chart request; -1 none
extern uint8_t DrawWindowDirty;     // the drawing window redraws completely when it comes back
extern int16_t AppRsrcID;           // the string list of the window's texts (SetRsrcID)
extern int16_t AppBoxWidth, AppBoxHeight, AppWindowHeight;   // layout, kept across openings

// Button references.
enum : int16_t {
    kAppendPerform = 1,
    kAppendTitles = 2,
    kAppendCancel = 3,
    kAppendFirstTitleSlot = 4,
    kAppendClearTitles = 7,
};

// kMsgNew creates and shows the window (1, or 0 when it cannot be made); kMsgDrawContent draws it;
// kMsgClick (a ClickRec) handles a click; kMsgDocumentActivated/Deactivated enable the perform button only
// while the current document's window is the front document window. Everything else goes to
// FloatWindClass with AppDataWindow as the window.
int16_t AppDataWindClass(int16_t message, DocWindow window, void* data);
// Closes the window: 1 when one was closed, 0 when none was open.
int16_t TossAppendWind();
// Closes the window and resets the append state: 1, or 0 when no window was open (nothing changes).
int16_t CancelAppendWind();
// Makes the new chart of the selection (confirm 1) and resets the append state; 0.
int16_t ChartAppend(int16_t confirm);
// Re-gathers and rebuilds the chart being revised from the current selection: 1 done, 0 not rebuilt.
int16_t ReviseLibraryAppend(int16_t confirm);
// Selects the first chart element (10, 18, 50) of chartId in the current document window's drawing.
void SelectChartAfterRevise(int16_t chartId);
// AppRsrcID for the current request: 1499 a new chart, 1496 titles shown, 1498 a placed chart, else 1497.
void SetRsrcID();
// 1 when the current chart's type (theGeneral) can take cell-linked titles, else 0.
int16_t CheckForChartTitles();
// The chart-titles window (framework/ChartTitles.h): kMsgNew turns the open append-data window into it.
int16_t TitleWindClass(int16_t message, DocWindow window, void* data);
// The window's control of a reference (1-7); 0 when it has none.
ControlRef AppendWindowControl(DocWindow window, int16_t reference);
// Item of a string list, as UTF-8.
std::string AppendWindowString(int16_t list, int16_t item);
