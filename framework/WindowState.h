// WindowState.h - the window state a drawing window keeps (WStateRec), as far as drawing code reads it,
// and the hooks through which the window and document-window layers answer for a window id.
//
// The window framework owns these records and installs the hooks; until it does, drawing code sees no
// window state (every lookup answers null) and treats the window as a plain port-less one. Tests install
// their own lookup.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Utilities.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The window's state, in memory only (never stored as bytes).
struct WStateRec {
    ProcPtr classProc = 0;          // identifies the window's class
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
    int16_t docIndex = 0;
    CGContextRef quartzContext = nullptr;   // the active Quartz drawing record, while one is open
    CGrafPtr quartzPort = nullptr;
};

constexpr uint32_t kWindowNoSlop = 0x40;

using WStateHandle = THandle<WStateRec>;

// Hooks the window layers install. Null hooks answer "no state" and "not that kind of window".
struct WindowServicesRec {
    WStateHandle (*GetWindowState)(DocWindow window);   // the window's state handle, or null
    uint8_t (*IsDrawWindow)(DocWindow window);          // a drawing window (or a split window showing one)
    uint8_t (*IsDataWindow)(DocWindow window);
    CGrafPtr (*GetWindowPort)(DocWindow window);       // the window's QuickDraw port
    void (*InvalWindowRect)(DocWindow window, const Rect* r);   // marks a local rectangle for update
    // True when the window shows the sheet the current notebook remembers (by id or kind); a window whose
    // sheet matches neither is not invalidated further.
    bool (*ShowsRememberedSheet)(DocWindow window);
};
void SetWindowServices(const WindowServicesRec& services);
const WindowServicesRec& GetWindowServices();

WStateHandle GetWindowState(DocWindow window);   // null for window 0 or when no hook answers
uint8_t IsDrawWindow(DocWindow window);
uint8_t IsDataWindow(DocWindow window);
// The window's port: the hook's answer, else the toolbox window's port (a document window id is a
// toolbox window reference); null when neither knows the window.
CGrafPtr DocWindowPort(DocWindow window);
// The class data (a drawing window's element table) of a window state handle held elsewhere, such as a
// background or layout drawing's state; null when the handle is not a valid window state.
Handle StateClassData(Handle state);

// Window class procedures of the document-window and slide layers (0 until they register theirs).
struct WindowClassesRec {
    ProcPtr BackgroundWindClass;
    ProcPtr TemplateWindClass;
    ProcPtr SorterClass;
    ProcPtr SlideClass;
    ProcPtr TXWindowClass;
    ProcPtr OutlinerClass;
};
extern WindowClassesRec gWindowClasses;
