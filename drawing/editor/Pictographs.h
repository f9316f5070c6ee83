// Pictographs.h - pictures drawn as the fill of an element: the picture's elements drawn through the
// window's picture mapping, from the picture's bounds onto where each copy goes; the one-entry cache of the
// picture built from a chart's pictograph number; symbol samples for the symbol dialogs.
//
// Pictograph settings in the element's GraphicElement: blendKind (byte 8) low seven bits the kind (50
// natural size, 51 stretched, 52 proportional, 53 tiled, 54/55 per grid cell, 56 stretchy); shadeLevels
// (byte 15) bits 0-3 the placement code, 0x10 fit to the chart's plot frame, 0x20 measure the picture with
// its shadows; fillFlags (byte 24) 0x20 a chart pictograph, 0x04 built in; shadeLevel (byte 25) the
// pictograph number. An element whose picture is its own carries kElemFlagSubTable and holds the picture
// table in its sub-table field.
//
// Where the picture comes from: the element's own table; a built-in drawing, the 'OBJT' resource named by
// the number in decimal ("1", "2", ...), a stored element table (library object form, version code 36)
// built into a table for one fill and freed after it; or the current chart's pictograph of that number,
// kept in the cache until ClearPictoCache. Window settings are saved before and restored after every fill,
// so the picture mapping is never left on.
//
// Pasting a picture as a pictograph: every selected shape (Bezier, oval, rectangle, arc, rounded rectangle,
// polygon) gets its own copy of the picture as its sub-table; a selected chart gets it in its pictograph
// list and its selected parts (or the whole chart) name it by number. The pictograph dialog
// (drawing/dialogs/PictoDialog.h) chooses the kind and placement first, except for targets that take a
// picture directly (a layout placeholder, a chart symbol, a master text item, which takes it as the bullet
// picture of its selected level).
//
// | function                                         | status                                          |
// |--------------------------------------------------|-------------------------------------------------|
// | CanAcceptPicto, PastePicto, PictoToChart,        | built                                           |
// | SelectionPicto, EditSelectionPicto               |                                                 |
#pragma once

#include "chart/engine/FormatList.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The window settings a fill changes: the picture mapping, the zoom word, the pen, the clip and the two
// text-measuring globals.
struct PictoSettingsRec {
    int16_t mapping;
    LargeRectRec mapDest;
    LargeRectRec mapSource;
    int32_t scale;              // the window's zoom word (numerator << 16 | denominator)
    PenState pen;
    RgnHandle clip;             // owned by the record until RestoreSettings
    int16_t recalcing;
    int16_t needFullText;
};

struct PictoDrawRec;
// Draws one copy: called with the window's mapping source and destination set for the copy.
using PictoDrawProc = void (*)(DocWindow window, ElementTableHandle picture, void* data, PictoDrawRec* record);

// One fill, built by ImagePicto (cleared first).
struct PictoDrawRec {
    DocWindow window;
    uint8_t options;            // byte 15 of the element's graphic attributes
    uint8_t kind;               // 50-56; the grid kinds fall back to 51/52 here
    ElementTableHandle picture;
    LargeRectRec bounds;        // the element's bounds, mapped through an outer picture mapping
    LargeRectRec plotFrame;     // the chart's plot frame, mapped likewise; empty outside a chart
    PictoDrawProc proc;
    void* data;                 // DrawIt: the address of the clip region (null region: none)
    PictoSettingsRec* settings;
    Handle ticks1;              // int32 tick coordinates of axis 1 (rows), relative to the plot frame's top
    Handle ticks3;              // of axis 3 (columns), relative to its left
};

// ---- Globals ---------------------------------------------------------------------------------------------
extern int16_t PictoCacheID;             // pictograph number of the cached table; 0 empty
extern ElementTableHandle SavedPicto;    // the cached table
extern DocWindow PictoWind;              // the window it was built for
extern ChartStuffRec* SomeChartStuff;    // general and axis records of the chart being drawn; null outside
extern int16_t NestedCounter;            // depth of pictograph drawing (a picture may hold pictographs)
extern int16_t PictoBeingDrawn;          // cleared after each fill
extern int16_t BreakLoop;                // 1 when a picture's drawing was interrupted
extern const LargeRectRec BigRect;       // the largest large rectangle: "the whole plane"

// ---- Drawing ---------------------------------------------------------------------------------------------

// Draws the element's pictograph fill with DrawIt, clipped to clip (intersected with the current clip)
// when given; the region is disposed of here in every case. Nothing when no picture can be found or built.
void DrawPicto(DocWindow window, ElementRec* element, RgnHandle clip);
// The general form: proc is called once per copy with the window, the picture, data and the record.
void ImagePicto(DocWindow window, ElementRec* element, PictoDrawProc proc, void* data, int16_t flag);
// Draws every element of the picture with the mapping on and the whole plane as update area; sets
// BreakLoop when the drawing was interrupted; puts the mapping flag and the update area back.
void DrawIt(DocWindow window, ElementTableHandle picture, void* data, PictoDrawRec* record);
// Kinds 50-55 (the grid kinds without both tick lists become 51 and 52 in the record); 0.
int16_t DrawPictoTypes(PictoDrawRec* record);
// Kind 56: a picture of two or three elements whose first element stretches between end pieces that keep
// their length. Nothing for other element counts.
void DrawPictoStretchy(PictoDrawRec* record);

// The top-left corner of a picture of P's size placed in target by a placement code: 0 centred, 1 top
// left, 2 top centre, 3 top right, 4 middle left, 5 middle right, 6 bottom left, 7 bottom centre, 8 bottom
// right, any other top left. Halves truncate toward zero.
LargePointRec CalcFirstPoint(const LargeRectRec* picture, const LargeRectRec* target, uint8_t code);
// Shrinks target to the picture's proportions about its middle; unchanged when either has no extent.
void MakePropScale(LargeRectRec* target, const LargeRectRec* picture);
// 1 and the picture's bounds (with shadows when option 0x20 is set), 0 when it has none.
int16_t GetPictoBound(const PictoDrawRec* record, LargeRectRec* out);
// The midpoint, halves truncated toward zero.
void GetCenter(const LargeRectRec* r, LargePointRec* out);

// ---- The cache and the chart being drawn -------------------------------------------------------------------

// Bracket the drawing of chart ChartIDBeingDrawn: InitPictoCache saves the chart engine's current chart
// and reads the chart's general and axis records; ClearPictoCache frees the cached table and puts the
// engine's current chart back.
void InitPictoCache();
void ClearPictoCache();
// The cached table when number is the cached one, else null.
ElementTableHandle ReadPictoCache(int16_t number);
// Frees the cached table if any and keeps table (now owned by the cache) under number.
void CachePicto(DocWindow window, ElementTableHandle table, int16_t number);

void SaveSettings(DocWindow window, PictoSettingsRec* settings);
// postscript: 1 while PostScript output is made (the clip goes back through grestore/gsave comments).
void RestoreSettings(DocWindow window, PictoSettingsRec* settings, int16_t postscript);

// ---- Symbol samples -----------------------------------------------------------------------------------------

// Draws a picture symbol of table into r (window pixels): symbol size a, colour index b; the symbol
// class's answer. DrawBuiltInSymbol draws built-in symbol kind the same way.
int16_t DrawPicSymbol(DocWindow window, const Rect* r, ElementTableHandle table, int16_t a, int16_t b);
int16_t DrawBuiltInSymbol(DocWindow window, const Rect* r, int16_t kind, int16_t a, int16_t b);

// ---- Pasting and applying ------------------------------------------------------------------------------------

// 1 when the window's selection can take a pictograph: *attributes gets the selection's common graphic
// attributes with the default pictograph kind when it has none (stretched; a 2-D chart one proportional copy
// per grid cell), *direct whether the target takes it without the dialog (a layout placeholder, which also
// asks in *options for no fill and frame, a master text item, a chart symbol).
int16_t CanAcceptPicto(DocWindow window, GraphicElement* attributes, int16_t* options, int16_t* direct);
// Pastes table (null: the picture on the clipboard, the application's drawing or else a 'PICT') as the
// pictograph of the window's selection, after the dialog where the target asks for it. Too little memory
// (alert 7), a selection that cannot take a pictograph (alert 1006), a clipboard without a picture or the
// dialog's Cancel change nothing. table stays the caller's.
void PastePicto(DocWindow window, ElementTableHandle table);
// Applies attributes (and table, when given: installed in the selected chart's pictograph list, its number
// in shadeLevel) to the selected chart's selected parts. 1 when applied; 0 when the picture cannot be
// stored (alert 7) or the chart's list is full.
int16_t PictoToChart(DocWindow window, ElementTableHandle table, GraphicElement* attributes, int16_t options);
// The target whose pictograph the options edit: the lone selected element of the window, or the selected
// part of the selected chart; null when there is none, or it is a text or has no pictograph fill.
ElementRec* SelectionPicto(DocWindow window);
// Edits the pictograph of SelectionPicto in the dialog: a shape's own picture is shown and, when the
// pictograph is removed, freed; a chart part's goes through PictoToChart. 1, or 0 when there is no target
// or the chart's picture cannot be read.
int16_t EditSelectionPicto(DocWindow window);
