// Options3D.h - the depth dialog of flat charts and what its diagram shares with the dialogs of the
// three-dimensional charts. The entry procedures are declared in chartdialogs/TypeOptionDialogs.h, where
// the Chart menu reaches them.
//
// | function                                                         | status |
// |------------------------------------------------------------------|--------|
// | Init/Save/DisposeDepthDialog, DrawDepthDiagram, DragDepth,       | built  |
// | AddDepthClick, DepthAmountTextAdjust, IncrementDepthAmount,      |        |
// | DepthDragUpdate, DepthDiagramLayout                              |        |
// | Init/Save/DisposeRotationDialog, InitRotationProcs, the counter, | built  |
// | slider and arrow procedures, UpdatePointer                       |        |
// | DrawRotatedCube, CubeDraw, the rulers and scales,                | built  |
// | InitVanishingPointEyespot, RotationPreviewLayout                 |        |
// | BackPlaneInit/Save, FlatTicksLabelsInit/Save, FindWhichWall,     | built  |
// | Init/SaveWallDepthCounters, SetPreviousWall, WallSelectionClick, |        |
// | WallPopupClick, WidthCounterSave, Init/Save3DBlock               |        |
// | Init/Save/DisposeColumn3DOptionsDialog, DrawBarWidthDiagram,     | built  |
// | BarWidthDiagramClick, ColumnWidthDiagramLayout, the drag         |        |
// | Init/Save/Dispose of the 3-D line and ribbon dialogs,            | built  |
// | DrawLineWidthDiagram, LineWidthDiagramLayout                     |        |
// | Init/Save/Dispose of the 3-D scatter and scatter-line dialogs    | built  |
// | Init/Save/Dispose of the surface (contour) and wire-frame dialogs | built  |
// | Init/Save/Dispose of the free contour and contour fill dialogs   | built  |
// | InitBackPlaneDrawing, DrawBackPlanesDiagram,                     | built  |
// | BackPlanesCheckboxClick, gl_backplaneToHighlight                 |        |
//
// Every save here checks every read and write of the format list: a failure alerts, puts the chart back as
// the dialog found it (StoreFailed) and keeps the dialog open. A counter the user did not touch writes back
// what was stored, so OK on an untouched dialog leaves the format list as it was.
#pragma once

#include "chartdialogs/DialogDriver.h"
#include "chart/threed/Globals3d.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <functional>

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

// ---- The view ('DLGI' 4010): rotation, elevation, perspective and eye, with a live cube ----
constexpr int16_t kRotationDialog = 4010;
// The alert shown when the values give no view of the cube.
constexpr int16_t kMsgNoProjection = 80;
constexpr int16_t kElevationScaleList = 4024, kRotationScaleList = 4028;
constexpr int16_t kEyeSpotIcons = 4013;
int16_t InitRotationDialog(DialogDataHandle dialog);
void InitRotationProcs(DialogDataHandle dialog);
int16_t SaveRotationDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeRotationDialog(DialogDataHandle dialog);
int16_t IncrementCounterPointer(DialogDataHandle dialog, int16_t item, int16_t direction);
int16_t IncrementVanishingPoint(DialogDataHandle dialog, int16_t item, int16_t direction);
int16_t IncrementPerspectiveRatio(DialogDataHandle dialog, int16_t item, int16_t direction);
int16_t ElevationRotationTextAdjust(DialogDataHandle dialog, int16_t item);
int16_t VanishingPointTextAdjust(DialogDataHandle dialog, int16_t item);
int16_t PerspectiveRatioTextAdjust(DialogDataHandle dialog, int16_t item);
// The live action of the two sliders: the counter follows and the cube is drawn again.
void RotationActionProc(ControlRef control, ControlPartCode part);
// The four arrow buttons step their counter: noErr when handled, eventNotHandledErr otherwise.
OSStatus RotationClickHandler(EventHandlerCallRef call, EventRef event, void* userData);
// Moves slider 14 to the elevation value, or slider 19 to 360 - the rotation value. The elevation slider
// has +90 at its top, where its ruler has it: its control value is the elevation negated.
void UpdatePointer(DialogDataHandle dialog, double value, int16_t slider);

// Get3dDialogLines for a dialog's picture, the current format list left as it was (the projection
// stores its matrix there).
OSErr ProjectPreviewCube(Preview3dRec* cube);
// The preview: projects the cube of the counters' values; false (and the alert, and stc_badValues) when
// they give no view, the last good picture then staying. Draws through CubeDraw.
bool DrawRotatedCube(DialogDataHandle dialog);
// The cube of the values now standing, without the alert: after a change that gave no view was undone, so
// that the values put back count as good again.
bool RedrawRotatedCube(DialogDataHandle dialog);
// The first projection of an opening dialog, without the alert.
void StartRotationPreview(DialogDataHandle dialog);
// True while the last projection of the preview failed.
bool RotationValuesBad();
int16_t CubeDraw(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t RotationRulerDraw(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t ElevationRulerDraw(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t RotationScaleDraw(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t ElevationScaleDraw(DialogDataHandle dialog, int16_t item, const Rect* area);
// Places the eye spot from the stored options over item 25's whole rectangle: the projection's status.
OSErr InitVanishingPointEyespot(DialogDataHandle dialog, const Options3dRec* options);

// What the preview draws for a preview item rectangle r: the projection frame (r inset by 14), the area
// erased (r inset by 11), and for a projected eye point the eye spot's rectangle.
struct RotationPreviewLayout {
    Rect frame, erased;
};
RotationPreviewLayout PreviewLayout(const Rect& r);
Rect EyeSpotRect(Point eye);
// The tick k (1-13) of a rotation ruler (item rectangle r) as a line from (x, y) up to (x, r.top), and of
// an elevation ruler from (x, y) right to (r.right - 1, y).
struct RulerTick {
    int16_t x, y;
};
RulerTick RotationRulerTick(const Rect& r, int16_t k);
RulerTick ElevationRulerTick(const Rect& r, int16_t k);
// The last projected cube of the preview (its corners and the eye point, window pixels).
const Preview3dRec& LastPreviewCube();

// ---- The block every three-dimensional option dialog carries ----
// Items: 5 square grids (0x100), 6 three-dimensional ticks and labels (checked when not flat), 8 the
// back-planes diagram, 9-14 the west, north, bottom, south, east and top walls, 16 one thickness for all
// walls, 17 one wall's, 18 the wall (1-6), 19 its thickness in points. Wall 7 stands for all six.
constexpr int16_t kWallMenu = 151;
constexpr int16_t kAllWalls = 7;
extern int16_t gl_backplaneToHighlight;   // the wall (1-6) whose box is held down; 0 none
// The thickness slot (0-5 of Options3dRec.wallThickness) of wall 1-6.
int16_t WallSlot(int16_t wall);
int16_t BackPlaneInit(DialogDataHandle dialog, const Options3dRec* record);
int16_t BackPlaneSave(DialogDataHandle dialog, Options3dRec* record);
int16_t FlatTicksLabelsInit(DialogDataHandle dialog, const Options3dRec* record);
// Both flat bits from box 6 (left as stored while the box is as it opened); a flatness other than the
// opening one clears the dragged offsets of the 3-D labels. 0 when they could not be cleared.
int16_t FlatTicksLabelsSave(DialogDataHandle dialog, Options3dRec* record);
int16_t FindWhichWall(DialogDataHandle dialog, const Options3dRec* record, bool initialise);
void InitWallDepthCounters(DialogDataHandle dialog, const Options3dRec* record, int16_t wall, bool setUp);
// 0 when the dialog's counters are not valid (nothing stored); an untouched counter leaves the slots.
int16_t SaveWallDepthCounters(DialogDataHandle dialog, Options3dRec* record, int16_t wall);
void SetPreviousWall(int16_t wall);
int16_t WallSelectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
int16_t WallPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The percentage counter as a fraction, or *destination left as stored when the counter was not touched.
void WidthCounterSave(DialogDataHandle dialog, int16_t item, double* destination);
// The block's procedures installed, its diagram prepared and its items filled from *record (read here),
// box5 deciding whether item 5 is filled too: 0 when part 55 cannot be read or the cube not projected.
int16_t Init3DBlock(DialogDataHandle dialog, Options3dRec* record, bool box5);
// Takes the wall menu the block inserted away again (every 3-D option dialog's dispose procedure).
void Dispose3DBlock();
// The block's items into *record (read here), item 5 with box5 and the 0x400 box (none: 0): 0 when part
// 55 cannot be read (*failed set) or a counter is refused (*failed clear).
int16_t Save3DBlock(DialogDataHandle dialog, Options3dRec* record, bool box5, int16_t cornerBox, bool* failed);

// What a 3-D option dialog saves besides its own parts: item 5 or not, its 0x400 box and its clip box (0:
// none), whether a changed clip box has the chart's data gathered again.
struct Save3DItems {
    bool squareGrids = true;
    int16_t cornerBox = 0, clipBox = 0;
    bool regather = false;
};
// The save of a 3-D option dialog: items other than OK and Show put the snapshot back; OK and Show check
// the counters, save the block into part 55, the clip box into the general record, more the dialog's own
// parts (false: a failed read or write), and write what changed. A failure alerts, puts the snapshot back
// and keeps the dialog open.
int16_t Save3DOptionDialog(DialogDataHandle dialog, int16_t item, Handle snapshot, int16_t* shownStatus,
                           const Save3DItems& items, const std::function<bool()>& more);

// A diagram's handle dragged from localStart (dialog-local) along axis (noConstraint, hAxisOnly, vAxisOnly),
// held so that it stays within limit; moved gets the handle's rectangle (dialog-local) at every poll.
using HandleMoved = void(DialogDataHandle dialog, const Rect& handle);
void DragDiagramHandle(DialogDataHandle dialog, Point localStart, const Rect& handle, const Rect& limit, int16_t axis,
                       HandleMoved* moved);

// A width counter's typing and stepping: the number typed so far within low..high becomes its value (its
// text stays as typed; false while the text is no number); a step moves it by 1 within low..high.
bool TypedPercent(DialogDataHandle dialog, int16_t item, double low, double high);
void StepPercent(DialogDataHandle dialog, int16_t item, int16_t direction, double low, double high);

// The width diagrams' drawing: BeginHandleDiagram erases item's rectangle grown by erasedH across and 7
// up and down and answers the rectangle, or null when the diagram does not meet area; DrawHandleDiagram
// draws the guide lines across the item at the guides' edges, the light-grey box framed, and the handles
// filled black.
const Rect* BeginHandleDiagram(DialogDataHandle dialog, int16_t item, const Rect* area, int16_t erasedH);
void DrawHandleDiagram(const Rect& r, const Rect& guides, const Rect& box, const Rect* handles, int16_t count);

// The cube picture of the back-planes diagram (item 8) and of the tick-line menu, projected from part 55.
int16_t InitBackPlaneDrawing(DialogDataHandle dialog, int16_t item);
int16_t DrawBackPlanesDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
int16_t BackPlanesCheckboxClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The preview record the cube pictures draw from.
const Preview3dRec& CubeStuff();
// A preview record for frame seen as options say, its values taken within what the projection accepts.
Preview3dRec CubeOfOptions(const Options3dRec& options, const Rect& frame);

// ---- Three-dimensional columns ('DLGI' 4016) ----
constexpr int16_t kColumn3DOptionsDialog = 4016;
int16_t InitColumn3DOptionsDialog(DialogDataHandle dialog);
int16_t SaveColumn3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeColumn3DOptionsDialog(DialogDataHandle dialog);
int16_t DrawBarWidthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
// A press on one of the four handles drags it; the width counters follow.
int16_t BarWidthDiagramClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
// The width diagram in item rectangle r for widths in percent: the cell (r inset by 7), the footprint
// centred in it, the four handles (right, left, top, bottom) and the rectangles each is dragged within.
struct ColumnWidthLayout {
    Rect cell, footprint;
    int16_t baseWidth, baseHeight, boxWidth, boxHeight;
    Rect handles[4];
    Rect limits[4];
};
ColumnWidthLayout ColumnWidthDiagramLayout(const Rect& r, int16_t categoryWidth, int16_t seriesWidth);
const ColumnWidthLayout& LastColumnWidthLayout();

// ---- Three-dimensional lines ('DLGI' 4017) and ribbons (4030) ----
constexpr int16_t kLine3DOptionsDialog = 4017, kRibbon3DOptionsDialog = 4030;
int16_t InitLine3DOptionsDialog(DialogDataHandle dialog);
int16_t SaveLine3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeLine3DOptionsDialog(DialogDataHandle dialog);
int16_t InitRibbon3DOptionsDialog(DialogDataHandle dialog);
int16_t SaveRibbon3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeRibbon3DOptionsDialog(DialogDataHandle dialog);
int16_t DrawLineWidthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
// The line-width diagram in item rectangle r for a width in percent: the guide lines (r inset by 7), the
// width box centred between them across the whole item, its two handles and where each is dragged.
struct LineWidthLayout {
    Rect guides, box, top, bottom, topLimit, bottomLimit;
    int16_t baseHeight, boxHeight;
};
LineWidthLayout LineWidthDiagramLayout(const Rect& r, double width);
const LineWidthLayout& LastLineWidthLayout();

// ---- Three-dimensional scatter ('DLGI' 4023) and scatter lines (4032) ----
constexpr int16_t kScatter3DOptionsDialog = 4023, kScatterLine3DOptionsDialog = 4032;
int16_t InitScatter3DOptionsDialog(DialogDataHandle dialog);
int16_t SaveScatter3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeScatter3DOptionsDialog(DialogDataHandle dialog);
int16_t InitScatterLine3DOptionsDialog(DialogDataHandle dialog);
int16_t SaveScatterLine3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeScatterLine3DOptionsDialog(DialogDataHandle dialog);

// ---- Surfaces ('DLGI' 4045) and wire frames (4021) ----
constexpr int16_t kContour3DOptionsDialog = 4045, kWireFrame3DOptionsDialog = 4021;
int16_t InitContour3DOptionsDialog(DialogDataHandle dialog);
int16_t SaveContour3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeContour3DOptionsDialog(DialogDataHandle dialog);
int16_t InitWireFrame3DOptionsDialog(DialogDataHandle dialog);
int16_t SaveWireFrame3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeWireFrame3DOptionsDialog(DialogDataHandle dialog);

// ---- Contour lines ('DLGI' 4005) and contour fills (4044) ----
constexpr int16_t kFreeContourOptionsDialog = 4005, kContourFillOptionsDialog = 4044;
// The contour labels' placements, item 6 none. (Its own id: 'MENU' 129 is the crossed-axis menu.)
constexpr int16_t kContourLabelMenu = 152;
int16_t InitFreeContourOptionsDialog(DialogDataHandle dialog);
int16_t SaveFreeContourOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeFreeContourOptionsDialog(DialogDataHandle dialog);
int16_t InitContourFillOptionsDialog(DialogDataHandle dialog);
int16_t SaveContourFillOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeContourFillOptionsDialog(DialogDataHandle dialog);

// Whether the options dialog of a three-dimensional or contour chart type is built.
bool Options3DDialogBuilt(int16_t chartType);
