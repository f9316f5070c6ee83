// WindowState.h - the window-state record every program window keeps as its reference constant, as far
// as the drawing core and the document registry read it.
//
// | function / record  | status      | built by                                                          |
// |--------------------|-------------|-------------------------------------------------------------------|
// | WStateRec          | least slice | class-procedure framework, windows and dialog toolkit (the state   |
// |                    |             | record and root window class)                                     |
// | GetWindowState     | least slice | the same                                                          |
// | StateClassData     | built       |                                                                   |
//
// The least slice holds the fields the drawing core and the registry read; the window framework makes
// the record when it makes a window and sets it as the window's reference constant (SetWRefCon). A
// window whose reference constant is not such a record has no state.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Utilities.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The window's state, in memory only (never stored as bytes).
struct WStateRec {
    ProcPtr classProc = 0;          // identifies the window's class (ProcedureID of its class procedure)
    uint32_t creationFlags = 0;     // bit 0x40: no slop added to update and invalid rectangles
    Rect activeRect{};              // QuickDraw
    Point viewOffset1{};            // added after scaling
    Point viewOffset2{};
    int32_t scrollV = 0;            // scroll origin, LCS, subtracted before scaling
    int32_t scrollH = 0;
    int32_t scale = 0x00010001;     // numerator << 16 | denominator
    Handle drawingInfo;             // OtherInfoRec
    Handle classData;               // the element table of a drawing window
    int16_t invalidValid = 0;
    LargeRectRec invalidRect{};
    int16_t pictoFlag = 0;
    LargeRectRec pictoTarget{};
    LargeRectRec pictoSource{};
    int16_t drawingId = 0;
    int16_t docIndex = 0;           // the window's document in the open-document registry; -1 none
    int16_t currentTool = 0;        // the drawing tool in use; 0 the selection tool
    CGContextRef quartzContext = nullptr;   // the active Quartz drawing record, while one is open
    CGrafPtr quartzPort = nullptr;
};

constexpr uint32_t kWindowNoSlop = 0x40;

using WStateHandle = THandle<WStateRec>;

// The window's state: its reference constant when that is a valid handle of a whole WStateRec; null for
// window 0 and for any other window.
WStateHandle GetWindowState(DocWindow window);
// The class data (a drawing window's element table) of a window state handle held elsewhere, such as a
// background or layout drawing's state; null when the handle is not a valid window state.
Handle StateClassData(Handle state);
