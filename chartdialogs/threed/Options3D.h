// Options3D.h - the depth dialog of flat charts and what its diagram shares with the dialogs of the
// three-dimensional charts. The entry procedures are declared in chartdialogs/TypeOptionDialogs.h, where
// the Chart menu reaches them.
//
// | function                                                         | status |
// |------------------------------------------------------------------|--------|
// | Init/Save/DisposeDepthDialog, DrawDepthDiagram, DragDepth,       | built  |
// | AddDepthClick, DepthAmountTextAdjust, IncrementDepthAmount,      |        |
// | DepthDragUpdate, DepthDiagramLayout                              |        |
//
// Every save here checks every read and write of the format list: a failure alerts, puts the chart back as
// the dialog found it (StoreFailed) and keeps the dialog open. A counter the user did not touch writes back
// what was stored, so OK on an untouched dialog leaves the format list as it was.
#pragma once

#include "chartdialogs/DialogDriver.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/Types.h"

#include <cstdint>

// The grey the diagrams of these dialogs are drawn on.
constexpr uint16_t kDiagramGrey = 0xF2F0;

// ---- Depth ('DLGI' 4013) ----
constexpr int16_t kDepthDialog = 4013;
int16_t InitDepthDialog(DialogDataHandle dialog);
int16_t SaveDepthDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeDepthDialog(DialogDataHandle dialog);
int16_t DrawDepthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
// A press on the front face drags it; the counters follow. false when the diagram is hidden.
int16_t DragDepth(DialogDataHandle dialog, int16_t item, ClickRec* click);
int16_t AddDepthClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
int16_t DepthAmountTextAdjust(DialogDataHandle dialog, int16_t item);
int16_t IncrementDepthAmount(DialogDataHandle dialog, int16_t item, int16_t direction);
void DepthDragUpdate();

// The depth diagram inside item rectangle r: the frame (r inset by 10), the base (its middle third) and the
// front face, the base moved left by h and up by v pixels.
struct DepthLayout {
    Rect frame, base, face;
};
DepthLayout DepthDiagramLayout(const Rect& r, int16_t v, int16_t h);
