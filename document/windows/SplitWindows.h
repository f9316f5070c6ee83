// SplitWindows.h - the split record of a document window (a data pane and a drawing pane side by side) and
// work on one pane of it.
//
// | function                  | status                                                 | built by          |
// |---------------------------|--------------------------------------------------------|-------------------|
// | GetSplitInfo,             | built                                                  |                   |
// | GetSplitPaneRect,         |                                                        |                   |
// | PaneForClass              |                                                        |                   |
// | PreparePane, UnpreparePane| least slice: no window is ever split yet, so there is  | document windows  |
// |                           | never a pane to prepare                                | (split windows)   |
//
// Callers bracket direct work on a pane's records: info = PreparePane(class, window); ...;
// UnpreparePane(class, window, info).
//
// The split record lives in the notebook (NoteBookRec.splitInfo), one per notebook, made by the first split
// and freed only with the notebook. It is a working record: never stored in a document.
#pragma once

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/Types.h"

#include <cstdint>

#pragma pack(push, 2)
// One pane: what it shows, and the window state it puts into the window while a message is routed to it.
struct SplitPaneRec {
    Rect paneRect;             // window coordinates (points)
    SheetRef sheet;            // data sheets kind 2, drawing pages kind 0
    ProcPtr classProc;         // DataWindClass or DrawWindClass
    WStateHandle state;        // the pane's own window state (not owned)
    uint8_t prepared;          // the pane's state is in the window and adjusted
    uint8_t classSwapped;      // which adjustments were made while prepared
    uint8_t geometrySwapped;
    uint8_t originSwapped;
    uint8_t preparedByPreparePane;
    int16_t entryLevel;        // the routing depth at which the pane was prepared
    // Before the adjustment.
    ProcPtr savedClass;
    Rect savedContent;
    Rect savedActive;
    Rect savedView;            // the cell-editing text record's view rectangle
    int32_t shiftV;            // the pane's top and left in large units, taken off the scroll origin
    int32_t shiftH;
    // As adjusted.
    ProcPtr adjustedClass;
    Rect adjustedContent;
    Rect adjustedActive;
    Rect adjustedView;
    int32_t adjustedOriginV;
    int32_t adjustedOriginH;
};

struct SplitInfoRec {
    uint8_t splitOn;
    uint8_t needsScrollUpdate;   // both panes get their scroll bars set at the outermost routing level
    int16_t activePane;          // 0 after every change: the active pane is moved to the first slot
    DocWindow preparedWindow;    // the window whose state was last swapped for a pane's
    SplitPaneRec panes[2];       // the active pane first
};
#pragma pack(pop)

using SplitInfoHandle = THandle<SplitInfoRec>;

// The split record of the window's document; null for a null window, a window without a document index, an
// index outside the registry, or a notebook never split.
SplitInfoHandle GetSplitInfo(DocWindow window);
// Index of the pane of the split record that shows class; -1 none.
int16_t PaneForClass(SplitInfoHandle info, ProcPtr classProc);
// When the window is split: *out = its data pane's rectangle (which 0) or its drawing pane's (which not 0),
// answer 1. Otherwise 0 and *out untouched.
int16_t GetSplitPaneRect(DocWindow window, int16_t which, Rect* out);
// When the window is split and one of its panes shows class and is not prepared yet: puts that pane's
// window state into the window and answers the split record (the info to give back). Otherwise null.
Handle PreparePane(ProcPtr classProc, DocWindow window);
// Puts the split window back as it was before PreparePane; nothing for a null window or info.
void UnpreparePane(ProcPtr classProc, DocWindow window, Handle info);
