// SplitWindows.h - the split document window: a data pane and a drawing pane side by side, the record that
// holds them, routing messages to them (SplitWindClass, DocumentWindows.h), work on one pane of it, the pane
// layout, the separator between them and the pane borders.
//
// | function / global                                  | status | built by |
// |----------------------------------------------------|--------|----------|
// | SplitWindClass, IsDrawWindow, IsDataWindow         | built  |          |
// | (declared in DocumentWindows.h)                    |        |          |
// | GetSplitInfo, GetSplitPaneRect, PaneForClass,      | built  |          |
// | PaneForWindow, MakePaneActive, CheckForSplitProc,  |        |          |
// | SuperClass                                         |        |          |
// | PreparePane, UnpreparePane, AdjustWinData,         | built  |          |
// | RestoreWinData, ShrinkRect                         |        |          |
// | CalcPaneRects, WhichHSeparator, AddBorderToPane,   | built  |          |
// | DrawPaneBorder, LineInRect                         |        |          |
// | splitEntryLevel, rRgn, sRgn, tRgn                  | built  |          |
//
// Callers bracket direct work on a pane's records: info = PreparePane(class, window); ...;
// UnpreparePane(class, window, info).
//
// The split record lives in the notebook (NoteBookRec.splitInfo), one per notebook, made by the first split
// and freed only with the notebook. It is a working record: never stored in a document. While split, the
// window's state is the active pane's (the first slot) with class SplitWindClass; a routed message puts the
// messaged pane's state into the window with the pane's class, narrowed to the pane, and takes it out again.
// The data pane lies left, the drawing pane right of a 3-point separator; their widths keep their ratio when
// the window changes size. Main thread only.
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

// The nesting depth of SplitWindClass calls (the outermost sees 1).
extern int32_t splitEntryLevel;
// Working regions of the routing, made by the first split and kept.
extern RgnHandle rRgn, sRgn, tRgn;

// The split record of the window's document; null for a null window, a window without a document index, an
// index outside the registry, or a notebook never split.
SplitInfoHandle GetSplitInfo(DocWindow window);
// Index of the pane of the split record that shows class; -1 none.
int16_t PaneForClass(SplitInfoHandle info, ProcPtr classProc);
// The pane whose window state is the window's, else the pane whose state's class is the window's; -1 none.
int16_t PaneForWindow(SplitInfoHandle info, DocWindow window);
// Moves pane n (> 0) to the first slot, the active one.
void MakePaneActive(SplitInfoHandle info, int16_t n);
// When the window is split: *out = its data pane's rectangle (which 0) or its drawing pane's (which not 0),
// answer 1. Otherwise 0 and *out untouched.
int16_t GetSplitPaneRect(DocWindow window, int16_t which, Rect* out);
// 1 when the window is split and its state is the active pane's (out: that pane's class) or a pane's (out:
// its class); otherwise 0, out (when given, with a window) the window's own class.
int16_t CheckForSplitProc(SplitInfoHandle info, DocWindow window, ProcPtr* out);
// The class of the pane the window's state belongs to; 0 none.
ProcPtr SuperClass(DocWindow window);

// When the window is split and one of its panes shows class and is not prepared yet: puts that pane's
// window state into the window, narrowed to the pane, and answers the split record (the info to give back).
// Otherwise null.
Handle PreparePane(ProcPtr classProc, DocWindow window);
// Puts the split window back as it was before PreparePane; nothing for a null window or info; an info of
// -1 (Handle::FromId(uint32_t(-1))) is looked up.
void UnpreparePane(ProcPtr classProc, DocWindow window, Handle info);
// Puts pane n's state into the window with its class (classToo), its rectangles narrowed to the pane
// (geometry) and its scroll origin moved by the pane's top-left (origin); nothing for a prepared pane.
void AdjustWinData(DocWindow window, SplitInfoHandle info, int16_t n, bool classToo, bool geometry, bool origin);
// Undoes AdjustWinData for pane n, carrying over into the whole window's layout what the pane's class
// changed; nothing when another state and class have taken the window since.
void RestoreWinData(DocWindow window, SplitInfoHandle info, int16_t n);
// rect (window coordinates of the whole window) moved to the pane's top-left and kept inside the pane.
void ShrinkRect(Rect* rect, const Rect* pane);

// Lays out both panes in the window's port less the scroll bars' 15 points, keeping the ratio of their
// widths (halves for a first layout).
void CalcPaneRects(SplitInfoHandle info, DocWindow window);
// The pane whose right-edge separator is under the mouse (local), with the separator in *out; -1 none.
int16_t WhichHSeparator(SplitInfoHandle info, DocWindow window, Rect* out);
// Grows rect by a + b on each side that does not touch bounds, never beyond them.
void AddBorderToPane(Rect* rect, const Rect* bounds, int16_t a, int16_t b);
// The border of a pane on each side inside bounds: a line of width w, and a white line one point further out.
void DrawPaneBorder(DocWindow window, const Rect* pane, const Rect* bounds, int16_t w, int16_t flag);
// A line with its ends clamped into clip less the pen size, drawn with the clip wide open.
void LineInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const Rect* clip, int16_t size, int16_t mode);
