// WindowState.h - the window-state record every program window keeps as its reference constant, the
// creation record of message 0, the root window class's page and layout routines.
//
// | function / record              | status | built by |
// |--------------------------------|--------|----------|
// | WStateRec, WindowCreationRec   | built  |          |
// | GetWindowState, StateClassData | built  |          |
// | SetPageData, GetActiveRect     | built  |          |
// | GetViewRect, SetUserRect       | built  |          |
//
// WStateRec lives in a relocatable handle that is the window's reference constant (SetWRefCon with the
// handle's id). Its first 398 bytes are the stored window state that the document's window blocks are
// built from, so they keep a fixed layout (packed to 2 bytes, offsets asserted below); the fields after
// them live in memory only. A window whose reference constant is not such a handle has no state.
//
// OFFSET SIZE FIELD
//    0     4  classProc (a ProcedureID)           150    6  (unnamed s16, u32)
//    4     4  flags (creation flags)              156   70  fileSpec: the document's file
//    8     8  viewRect                            226    4  (unnamed s32)
//   16     8  activeRect                          230    2  invalPending
//   24     8  topInset leftInset labelHeight      232   16  invalRect (LCS)
//             labelWidth                          248    4  vStripSize hStripSize
//   32     8  docHeight docWidth (LCS)            252    2  mapping
//   40     8  originV originH (LCS)               254   16  mapDest (LCS)
//   48     8  pageHeight pageWidth (LCS)          270   16  mapSource (LCS)
//   56     4  pagesDown pagesAcross               286    4  docIndex drawingID
//   60     4  vScrollMax hScrollMax               290    4  sheetToken (two s16)
//   64     4  scaleDen scaleNum (the 32-bit word  294   46  signature: header and footer settings
//             `scale`, numerator high)            340    8  updateInterrupted previousScale
//   68    12  (unnamed u32), undo, lineAmount     348    8  dragRegion, (unnamed u32)
//   80     6  currentTool, two unnamed s16        356    4  dragState
//   86    12  otherInfo classData (third handle)  360    8  (unnamed Rect)
//   98    30  ruler: metric guideFlags gridV      368   18  rulerGuides
//             gridH gridVReal gridHReal           386    4  a handle never saved
//  128    22  customPage                          390    8  (two unnamed u32)
#pragma once

#include "toolbox/printing/Printing.h"

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Utilities.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/files/Files.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>

#pragma pack(push, 2)
struct WStateRec {
    ProcPtr classProc;              // the window's class (ProcedureID of its class procedure)
    uint32_t flags;                 // creation flags (kWindowFlag...)
    Rect viewRect;                  // content inside the scroll bars, after insets and label strips
    Rect activeRect;                // where the document itself is drawn
    int16_t topInset;               // port space above the document (tool strips, rulers), pixels
    int16_t leftInset;
    int16_t labelHeight;            // the column-label strip above activeRect
    int16_t labelWidth;             // the row-label strip left of activeRect
    int32_t docHeight;              // LCS
    int32_t docWidth;
    int32_t originV;                // scroll origin, LCS: the document coordinate at the view's top
    int32_t originH;
    int32_t pageHeight;             // LCS
    int32_t pageWidth;
    int16_t pagesDown;              // with pagesAcross, the page-layout value
    int16_t pagesAcross;
    int16_t vScrollMax;
    int16_t hScrollMax;
    union {
        int32_t scale = 0x00010001;  // numerator << 16 | denominator; 1:1
        struct {
            int16_t scaleDen;
            int16_t scaleNum;
        };
    };
    uint32_t reserved68;
    Handle undo;                    // the pending UndoRec; null none
    int32_t lineAmount;             // one scroll line at 1:1, LCS
    int16_t currentTool;            // the tool in use; 0 the selection tool
    int16_t reserved82[2];
    Handle otherInfo;               // OtherInfoRec of a drawing window
    Handle classData;               // notebook, element table or dialog data
    Handle reserved94;
    uint8_t metric;                 // ruler: 1 metric units, 0 inches
    uint8_t guideFlags;             // bit 0 rulers shown
    int32_t gridV;                  // grid spacing, LCS
    int32_t gridH;
    double gridVReal;               // 10-byte real slots: a double and 2 spare bytes
    int16_t gridVRealSpare;
    double gridHReal;
    int16_t gridHRealSpare;
    uint8_t customPage[22];
    int16_t reserved150;
    uint32_t reserved152;
    FSSpec fileSpec;
    int32_t reserved226;
    int16_t invalPending;           // non-zero while invalRect holds a pending invalidation
    LargeRectRec invalRect;
    int16_t vStripSize;             // scroll bar length taken by the scroll-area buttons
    int16_t hStripSize;
    int16_t mapping;                // non-zero while a page is drawn mapped from mapSource onto mapDest
    LargeRectRec mapDest;
    LargeRectRec mapSource;
    int16_t docIndex;               // the window's document in the open-document registry; -1 none
    int16_t drawingID;
    int16_t sheetToken[2];
    uint8_t signature[46];
    uint32_t updateInterrupted;     // ticks when a drawing pass was interrupted; 0 none
    uint32_t previousScale;         // the scale word to return to
    RgnHandle dragRegion;
    uint32_t reserved352;
    int16_t dragState[2];
    Rect reserved360;
    uint8_t rulerGuides[18];
    Handle neverSaved;
    uint32_t reserved390[2];
    // ---- 398: in memory only
    int16_t cursorState;
    uint32_t guideDrag;
    CGContextRef quartzContext;     // the active Quartz drawing record, while one is open
    CGrafPtr quartzPort;
    uint32_t docActive;
    ControlRef cellEditor;
    PMPageFormat pageFormat;        // the document's, held by its notebook
    PMPrintSettings printSettings;
    EventHandlerRef keyHandler;
    uint8_t thumbnailsStale;        // set by every change of the document; the sorter redraws its thumbnails
    uint8_t pageDrawn;              // a drawing page painted since it became current (guides may follow)
};
#pragma pack(pop)

constexpr size_t kStoredWStateSize = 398;
static_assert(offsetof(WStateRec, flags) == 4 && offsetof(WStateRec, viewRect) == 8);
static_assert(offsetof(WStateRec, topInset) == 24 && offsetof(WStateRec, docHeight) == 32);
static_assert(offsetof(WStateRec, originV) == 40 && offsetof(WStateRec, pageHeight) == 48);
static_assert(offsetof(WStateRec, pagesDown) == 56 && offsetof(WStateRec, vScrollMax) == 60);
static_assert(offsetof(WStateRec, scale) == 64 && offsetof(WStateRec, scaleDen) == 64 &&
              offsetof(WStateRec, scaleNum) == 66);
static_assert(offsetof(WStateRec, undo) == 72 && offsetof(WStateRec, currentTool) == 80);
static_assert(offsetof(WStateRec, otherInfo) == 86 && offsetof(WStateRec, classData) == 90);
static_assert(offsetof(WStateRec, metric) == 98 && offsetof(WStateRec, customPage) == 128);
static_assert(offsetof(WStateRec, fileSpec) == 156 && offsetof(WStateRec, invalPending) == 230);
static_assert(offsetof(WStateRec, invalRect) == 232 && offsetof(WStateRec, mapping) == 252);
static_assert(offsetof(WStateRec, mapDest) == 254 && offsetof(WStateRec, mapSource) == 270);
static_assert(offsetof(WStateRec, docIndex) == 286 && offsetof(WStateRec, drawingID) == 288);
static_assert(offsetof(WStateRec, signature) == 294 && offsetof(WStateRec, updateInterrupted) == 340);
static_assert(offsetof(WStateRec, rulerGuides) == 368 && offsetof(WStateRec, neverSaved) == 386);
static_assert(offsetof(WStateRec, cursorState) == kStoredWStateSize);

// Creation flags the framework reads.
enum : uint32_t {
    kWindowNoSlop = 0x40,            // no slop added to update and invalid rectangles
    kFloatNoCloseBox = 0x20,         // a floating window without close box
    kFloatZoomBox = 0x100,           // a floating window with zoom box
    kWindowNoButtonStrip = 0x4000,   // no scroll-area button strip
    kWindowShortHScroll = 0x20000,   // horizontal scroll bar kept 19 pixels shorter
    kWindowExists = 0x40000,         // the window exists already: make only the state record
};

// The data of message 0 to a window class; the caller clears it and fills what it needs.
#pragma pack(push, 2)
struct WindowCreationRec {
    DocWindow window;               // out: the window made
    uint32_t flags;
    int32_t docHeight;              // LCS
    int32_t docWidth;
    int16_t topInset;
    int16_t leftInset;
    int16_t labelHeight;
    int16_t labelWidth;
    Str255 title;                   // UTF-8 bytes, length-prefixed
    int16_t kind;                   // WindowKind
    int16_t dialogNumber;           // the dialog's number for kind 3
};
#pragma pack(pop)

using WStateHandle = THandle<WStateRec>;

// The window's state: its reference constant when that is a valid handle of a whole WStateRec; null for
// window 0 and for any other window.
WStateHandle GetWindowState(DocWindow window);
// Whether h is a valid handle holding a whole WStateRec (a drawing's saved state, say).
bool IsWindowState(Handle h);
// The class data (a drawing window's element table) of a window state handle held elsewhere, such as a
// background or layout drawing's state; null when the handle is not a valid window state.
Handle StateClassData(Handle state);

// Page size from the current notebook's page fields (or, when those are 0, the window's printer page,
// rounded down to 4 points), then docWidth = page width x across, docHeight = page height x down.
void SetPageData(DocWindow window, int16_t across, int16_t down);
// activeRect; with adjust, its top moved up by labelHeight and its left by labelWidth.
void GetActiveRect(DocWindow window, Rect* out, int16_t adjust);
// From activeRect: 1 the row-label strip, 2 the column-label strip, 3 the corner box above the row
// labels, 4 the rectangle widened by labelWidth down to the current sheet's header height; else
// activeRect.
void GetViewRect(DocWindow window, Rect* out, int16_t which);
// The window's content bounds become its user state for zooming.
void SetUserRect(DocWindow window);
