// DocumentWindows.h - the document windows' classes and the outline data, as the drawing core, the
// registry and the notebook ask for them.
//
// | function / global                       | status      | built by                                     |
// |-----------------------------------------|-------------|----------------------------------------------|
// | IsDrawWindow, IsDataWindow              | built       | (SplitWindows.cpp)                           |
// | DrawWindClass                           | built       | (DrawingWindow.h)                            |
// | BackgroundWindClass, TemplateWindClass  | built       | (LayoutPages.h)                              |
// | TXWindowClass                           | built       | (OutlineInput.cpp)                           |
// | OutlinerClass                           | built       | (OutlinerWindow.cpp)                         |
// | ProtoClass, MasterClass                 | built       | (Masters.h)                                  |
// | GetOutlineHandleV2, gOut,               | built       |                                              |
// | GetOutlineHandleVersion                 |             |                                              |
// | ProtoChartToUse                         | built       |                                              |
// | GetOutlinerPTitle, SetOutlinerPTitle    | built       |                                              |
// | SplitWindClass                          | built       | (SplitWindows.cpp)                           |
// | TemplateToolClass                       | built       | (LayoutToolPalette.cpp)                      |
// | TemplateToolWindow, ToolBoundN          | built       |                                              |
// | InstallNewDrawWindow                    | built       | (DrawingPages.cpp)                           |
// | EditingBackground, BackgroundID,        | built       |                                              |
// | fromSheet, PageID                       |             |                                              |
// | LibClass                                | built       | (LibraryWindow.cpp)                          |
// | TempApplicClass                         | built       | (LayoutApplicator.cpp)                       |
// | HiddenApplicator, switchingToSlideShow, | built       |                                              |
// | drawWindDeleted                         |             |                                              |
// | GetAnOutliner                           | built       |                                              |
// | InitOutline                             | built       |                                              |
// | HideShowLibraries                       | built       | (LibraryWindow.cpp)                          |
// | RefreshClipWindow                       | built       | (ClipboardWindow.cpp)                        |
// | MakeApplicator                          | built       | (LayoutApplicator.cpp)                       |
// | LoadAnyLibraries                        | built       | (LibraryWindow.cpp)                          |
// | ClipWindClass, ClipWindow               | built       | (ClipboardWindow.cpp)                        |
//
// The class procedures are the windows' identities: a window's state names its class by the procedure's
// id (ProcedureID), and callers compare against it.
#pragma once

#include "core/DocList.h"
#include "document/windows/StatusBox.h"

// The current document's outline data (OutlineDataRec, its outliner sheet's outline handle); null none.
extern Handle gOut;

// The index of the template or master placeholder element that a new chart, picture, PDF, EPS or bitmap
// element replaces in the window's table; negative when none.
extern int16_t ProtoChartToUse;

int16_t DrawWindClass(int16_t message, DocWindow window, void* data);
int16_t BackgroundWindClass(int16_t message, DocWindow window, void* data);
int16_t TemplateWindClass(int16_t message, DocWindow window, void* data);
int16_t TXWindowClass(int16_t message, DocWindow window, void* data);
int16_t OutlinerClass(int16_t message, DocWindow window, void* data);
// The element classes of a layout page's prototype items (element types 120-125) and master items
// (100-105).
int16_t ProtoClass(int16_t message, DocWindow window, void* data);
int16_t MasterClass(int16_t message, DocWindow window, void* data);

// 1 when the window's class is the drawing window class, or it is split and its state is the drawing
// pane's; 0 for a null window, the no-window marker and any other window (backgrounds and layouts too).
uint8_t IsDrawWindow(DocWindow window);
// The same for the data-sheet window class.
uint8_t IsDataWindow(DocWindow window);

// The outline data handle of the notebook's sheet at index, or null for a negative index, a sheet that is
// neither a text sheet nor the outliner, a sheet without outline data or a version-1 handle that cannot be
// converted. Version-1 data (12-byte items) is converted to version 2 (22-byte items) and the new handle
// stored in the sheet; the sheet's text list is written into the header.
Handle GetOutlineHandleV2(Handle notebook, int16_t index);
// The title of the drawing page pageId of window's document (the current one for no window): its name,
// length-prefixed UTF-8 of at most 63 bytes, into title; false, title empty, when there is no such page.
Boolean GetOutlinerPTitle(DocWindow window, int16_t pageId, unsigned char* title);
// Names the page pageId title (cut to 63 bytes): false when there is no such page.
Boolean SetOutlinerPTitle(DocWindow window, int16_t pageId, const unsigned char* title);
// The form of outline data: 0 for no handle, 2 for exactly 26 + 22 * count bytes (an empty 26-byte
// outline included), 1 for anything else (12-byte items, or a size that fits neither).
int16_t GetOutlineHandleVersion(Handle outline);

// The class of a document window split into a data pane and a drawing pane (SplitWindows.h): kMsgNew and
// kMsgOld turn the split on and off, kMsgCheckForSplit (112) answers non-zero for a split window, and every
// other message goes to the pane it concerns.
int16_t SplitWindClass(int16_t message, DocWindow window, void* data);
// The floating layout tool palette of layout pages (made at start-up with kMsgNew, hidden): the title,
// text, chart and picture master tools, the edit-background button and Done (back to the drawing pages).
// kMsgShowPalette shows it unless the user closed it (HiddenTempTool), kMsgHidePalette hides it,
// kMsgSetTool (data: the tool number; 102 shows as 101, 104 as 105) chooses a tool, kMsgGetTool answers it.
int16_t TemplateToolClass(int16_t message, DocWindow window, void* data);
// The template tool palette's window; 0 while there is none.
extern DocWindow TemplateToolWindow;
// The rectangle of tool n (0 to 4, left to right) of the template tool palette, in the palette's local
// coordinates: the tools' strip lies below the palette's top inset (its state's viewRect.top), which is
// added to the top and bottom. An empty rectangle for another n.
Rect ToolBoundN(int16_t n);

// The chart-library windows' class and the template applicator's.
int16_t LibClass(int16_t message, DocWindow window, void* data);
int16_t TempApplicClass(int16_t message, DocWindow window, void* data);

// The background-editing level: 0 none; 1 a page's own background, 2 a background reached through a
// layout, 3 the notebook's default background (started from the layout pop-up's last item).
extern int16_t EditingBackground;
// While a background is edited: the background expected in front (0 when idle), the page the editing
// started from, and the view that was in front then (a sheet token: kind x 65536 + id), shown again when
// the editing ends. fromSheet names no view, (-1, -1), until the first editing.
extern int16_t BackgroundID;
extern int16_t PageID;
extern int32_t fromSheet;
// 1 while the user has hidden the floating background and layout applicator (1 until it is first drawn).
extern uint8_t HiddenApplicator;
// 1 while a slide show is being started.
extern uint8_t switchingToSlideShow;
// Set to 1 whenever a drawing is deleted.
extern int16_t drawWindDeleted;

// Creates and installs the window state of a drawing read lazily (flag 0x20) from the copy of its record,
// refreshing the copy (window state filled, flag 0x20 cleared); non-zero when it did. The drawing keeps its
// kind (a background or layout gets its own class), its stored flags, name, element table and drawing
// information.
struct DrawRec;
int16_t InstallNewDrawWindow(DrawRec* record);

// The notebook's outliner sheet id, adding the outliner sheet (and recording it as `outlinerId`) when the
// notebook has none; -1 when it cannot be added.
int16_t GetAnOutliner(DocWindow window, Handle notebook);
// Initialises the 26-byte outline header (the sheet's `extra`) of a new text sheet or outliner: text from
// 22 to 400 points, no item open, no items, the next item id 1, the sheet's text list attached.
struct SheetRec;
void InitOutline(DocWindow window, Handle notebook, SheetRec* sheet);

// The window being painted by its class, or 0: its zoom is the one text is drawn at.
extern DocWindow CurrentWindowDrawn;
// Shows the chart-library windows not marked hidden when show is non-zero, hides them otherwise.
void HideShowLibraries(Boolean show);

// Redraws the clipboard window after the clipboard changed.
void RefreshClipWindow();

// The clipboard window's class (kMsgNew without a window makes the window at start-up) and its window; 0
// while there is none.
int16_t ClipWindClass(int16_t message, DocWindow window, void* data);
extern DocWindow ClipWindow;

// Makes the floating template applicator whose class is classProc: its window, 0 when none was made.
DocWindow MakeApplicator(int16_t (*classProc)(int16_t, DocWindow, void*));
// Opens every chart library in the application's library folder (start-up).
void LoadAnyLibraries();
