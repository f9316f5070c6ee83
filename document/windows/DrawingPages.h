// DrawingPages.h - making the drawing pages, backgrounds and layouts of a notebook.
//
// | function / global     | status                                                            | built by         |
// |-----------------------|-------------------------------------------------------------------|------------------|
// | MakeNewDrawingWindow, | built                                                             |                  |
// | PutRectInBackground,  |                                                                   |                  |
// | NewDrawingPageProc,   |                                                                   |                  |
// | MakeNewEmptyDrawing-  |                                                                   |                  |
// | Window,               |                                                                   |                  |
// | InstallNewDrawWindow  |                                                                   |                  |
// | BeforeNewDrawingSheet,| built                                                             |                  |
// | whichSlideModified    |                                                                   |                  |
// | IsBackgroundLinked,   | built                                                             |                  |
// | IsLayoutLinked,       |                                                                   |                  |
// | RemoveUnusedBack-     |                                                                   |                  |
// | grounds, RemoveUnused-|                                                                   |                  |
// | Layouts               |                                                                   |                  |
//
// A page is made in a window of its own that lends it a window state: the state, its drawing information
// and its element table are entered in the notebook's drawing record, and the window is disposed of. The
// page is later shown in the document's window (SetFrontSheet, DisplaySheet).
#pragma once

#include "core/DocList.h"
#include "document/notebook/Notebook.h"

// Page kinds of MakeNewDrawingWindow.
enum : int16_t { kPageKindDrawing = 0, kPageKindBackground = 1, kPageKindLayout = 2 };

// The page that was in front before the first drawing page was made from another view: (id, 0).
extern SheetRef BeforeNewDrawingSheet;

// Makes a new page of kind in the notebook (the current document's) and enters it: it becomes the notebook's
// lastDrawingMade (the target of new charts) and its id the notebook's lastDrawingId; its title is 'STR#'
// 1299 item 15, 18 or 24 with the kind's counter, raised first. A drawing page is shown at 150 % (or the
// first page's zoom), backgrounds and layouts at 100 %, and the layout applicator is set up again to take a new
// background or layout in; a new layout is selected in it. 1, or 0 with nothing entered when the window, its
// state or its element table cannot be made.
int16_t MakeNewDrawingWindow(Handle notebook, int16_t showApplicator, int16_t kind);

// Enters an empty drawing page (kind 0 only) without a window state: it gets one when first shown
// (InstallNewDrawWindow). The new record, or null for another kind or when it cannot be added.
DrawRec* MakeNewEmptyDrawingWindow(Handle notebook, int16_t ignored, int16_t kind);

// Set to -1 by page creation: no slide thumbnail is being changed.
extern int16_t whichSlideModified;

// Puts the page-sized rectangle of a new background on the window's page.
void PutRectInBackground(DocWindow window);

// True when the drawing information of some drawing of the notebook names id as its background (or, for
// IsLayoutLinked, as its layout).
bool IsBackgroundLinked(Handle notebook, int16_t id);
bool IsLayoutLinked(Handle notebook, int16_t id);
// Delete the backgrounds (layouts) no drawing links to; a background that is the notebook's current one
// stays. With ask (its low byte), a beep and yes-or-no alert 8013 (8014) come first: 0 when declined, else 1
// (also when nothing was unused).
int16_t RemoveUnusedBackgrounds(Handle notebook, int16_t ask);
int16_t RemoveUnusedLayouts(Handle notebook, int16_t ask);
