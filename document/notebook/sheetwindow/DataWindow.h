// DataWindow.h - the data-sheet view of a document window and the making and closing of a whole document
// through it: the edit field above the grid and its handlers, layout, drawing, click dispatch, scrolling,
// entering and leaving the view, the document's filing identity.
//
// | function / global                                       | status  | built by                        |
// |---------------------------------------------------------|---------|---------------------------------|
// | DataWindClass (declared in Notebook.h)                  | built   |                                 |
// | GetEditorRect, MyEditMenuHandler, MyControlClickHandler | built   |                                 |
// | MyMakeCellDirtyHandler, stOpeningDoc                    | built   |                                 |
// | NewProc (new documents), CloseProc, GetFilingProc       | built   |                                 |
// | FixupBackgroundLinks, MakeMasterTemplate                | built   |                                 |
// | FixAColumnWidthBug, MakeNewSerialNumber                 | built   |                                 |
// | SetLastSelectedPageID, SetDocWindowSize                 | built   |                                 |
// | NewProc for documents just read (kMsgOld)               | built   |                                 |
// | CheckProc, DoDataMenus (the Edit commands; CellCommands)| built   |                                 |
// | printing (kMsgPrint: PrintProc, SheetPrinting.h)        | built   |                                 |
// | GetAttribProc, SetAttribProc                            | built   |                                 |
// | MouseMovedProc (column dividers)                        | built   |                                 |
// | entering the view: the font panel, the status fields,   | built   |                                 |
// | the importable-file mask                                |         |                                 |
//
// kMsgOld keeps the drawings' sort keys as read: UpdateDrawingList makes the pages that page items lack, and
// the keys it also gives are put back, as SortOutlines makes them again before reading them, so that a
// document opened and saved again is the same file. Its changed linked files are read again by the open
// command (LoadNotebook), once the window knows its file.
//
// DataWindClass is the class procedure of a document window while it shows a data sheet, and the class
// the file commands create and close documents through: kMsgNew takes the document version as its window
// argument and a WindowCreationRec as data. The view has, from the top, a 36-pixel strip with the one-line
// edit field, the column-label strip, and the cells with the row-label column at their left.
#pragma once

#include "chart/objects/ChartAppend.h"
#include "document/notebook/Notebook.h"
#include "framework/WindowState.h"
#include "toolbox/events/CarbonEvents.h"

// DataWindowDirty (set: the next kMsgIn also invalidates the pane rectangle) is declared with the
// chart appending that sets it (chart/objects/ChartAppend.h).
// 1 while a new document shows its first sheet.
extern int16_t stOpeningDoc;

// The version of documents this program writes.
constexpr int16_t kDocumentVersion = 70;
// Window state flag: the data view is current (and the horizontal scroll bar leaves room for the split
// button); the same bit as kWindowShortHScroll.
constexpr uint32_t kDataViewFlag = 0x20000;
// Height of the edit strip above the label strips.
constexpr int16_t kEditStripHeight = 36;

// The edit field's bounds grown by 8 pixels on every side; empty without an edit field.
Rect GetEditorRect(DocWindow window);

OSStatus MyEditMenuHandler(EventHandlerCallRef call, EventRef event, void* window);
OSStatus MyControlClickHandler(EventHandlerCallRef call, EventRef event, void* window);
// The edit field's key filter: every key but the navigation keys marks the field changed; always passes
// the key on (1).
int16_t MyMakeCellDirtyHandler(ControlRef control, int16_t* keyCode, int16_t* charCode, EventModifiers* modifiers);

// Makes a document window (message kMsgNew) with its edit field and notebook: true when made.
Boolean NewProc(int16_t message, int16_t version, WindowCreationRec* rec);
// Releases the document of window and the window: 1.
int16_t CloseProc(DocWindow window, void* data);
// Fills the document's creator, type, filing code, version and openable types: 1.
int16_t GetFilingProc(void* fileParams);

// Links every page and layout of the current notebook to the notebook's background where it has none;
// answers the drawing records walked.
int16_t FixupBackgroundLinks();
// Makes the current notebook's background page and records it as backgroundId.
void MakeMasterTemplate();
// The right end of column 255 of every data sheet of the current notebook becomes 0x7FFFFFF0.
void FixAColumnWidthBug();
// Creation date-time and ticks into stamp (two uint32_t, at any alignment), when the second value is 0.
void MakeNewSerialNumber(void* stamp);
// The first drawing page becomes lastPageId: true, or false when there is none.
Boolean SetLastSelectedPageID(Handle notebook);
// Sizes the current document window: to its page (scaled, plus 18 pixels) with fitToPage, then keeps it on
// the screen.
void SetDocWindowSize(Boolean fitToPage);
