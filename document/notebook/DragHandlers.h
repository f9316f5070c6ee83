// DragHandlers.h - drags of cells and drawing elements out of a document window, and the windows' drop
// targets.
//
// | function / global                                   | status                                   | built by   |
// |-----------------------------------------------------|------------------------------------------|------------|
// | ourDragGlobals, mouseOffset, InstallDrapUPPs        | built                                    |            |
// | InstallDragWindowHandlers, RemoveDragWindowHandlers | built                                    |            |
// | IsDataPageTypeAvailable, IsDrawPageTypeAvailable,   | built                                    |            |
// | IsLibraryTypeAvailable, IsBackgroundTypeAvailable   |                                          |            |
// | DragStuff (cells), GetSelectedText                  | built                                    |            |
// | DragStuff (elements), makeDragData, makeDragWorld,  | built                                    |            |
// | makeDragImageMask, colorSearchProc, QVSendDataProc  |                                          |            |
// | DropLocationIsFinderTrash                           | built                                    |            |
// | MyTrackingHandler, MyReceiveDropHandler             | built for data sheets and for drawing,   | drag and   |
// |                                                     | background and template pages (grid      | drop       |
// |                                                     | snapping; files, PDF, pictures, movies,  |            |
// |                                                     | text made a text element, elements       |            |
// |                                                     | copied ('DAZO') or moved within their    |            |
// |                                                     | page, pictograph fills); library items   |            |
// |                                                     | ('QLib') are placed on pages, and moved, |            |
// |                                                     | copied or made from a page's elements by |            |
// |                                                     | library windows (LibraryDrags.h); each   |            |
// |                                                     | pane of a split window takes what its    |            |
// |                                                     | kind takes                               |            |
// | DataViewDropText, PutandPasteData,                  | built                                    |            |
// | ConvertDragTextToCells                              |                                          |            |
// | dropped files on a data sheet ('hfs '), localMouse, | built                                    |            |
// | pasteWindow, pasteFileData, droppedFileServiceType, |                                          |            |
// | droppedFileFiling, changedToFront, ReceiveDrop,     |                                          |            |
// | getServiceTypeFromFileType,                         |                                          |            |
// | getFileAndServiceTypeFromExtentsion                 |                                          |            |
// | the deferred pictograph of a drawing drop           | built: carried out as the drop ends      |            |
// | (ReceiveDrop's share), pasteDraggedPicto            |                                          |            |
// | the deferred movie, myLiveReceiveHandler            | built: carried out when the application  |            |
// |                                                     | is next activated                        |            |
//
// A drag of selected cells carries one item with the cells as 'utxt' (tabs between cells, carriage
// returns between rows). Dropped within its own sheet it moves the cells (one undo, action 19, restores
// source and destination), with the option key it copies them (undo action 4); dropped on another data
// sheet it copies; dropped on the desktop's trash it cuts them, unless the option key was held at the
// press or the release. Files dropped on a data sheet (from the desktop: toolbox/drag's
// DragReceiveDesktopFiles) are imported one after the other at the cell under the drop point, through the
// import command (DoImports) with the placement "at the selection"; a file of no kind a sheet (or, dropped
// on a drawing, a page) imports is refused with an alert naming it, and a drop that gave the window
// nothing answers dragNotAcceptedErr. A library the drag passed over and left shows again the item it had
// selected when the drag came in. A folder, a device, a missing file or an address of no local file among
// a desktop drop is refused by name (InstallDrapUPPs installs the toolbox's refusal procedure). A dropped
// text past 1,000,000 bytes is refused whole, with a beep and an alert. The
// window-state record of a target keeps the drag-accepted flag in dragState[0],
// the highlight-shown flag in dragState[1] and, in dragRegion, a region made at installation.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/Tracking.h"
#include "framework/WindowEvents.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/quickdraw/QuickDraw.h"

struct TextCutRec;

// Drag kinds of DragGlobalsRec.sourceKind.
enum : int16_t {
    kDragSourceNone = 0,
    kDragSourceCells = 1,
    kDragSourceElements = 2,
};

struct DragGlobalsRec {
    CellPos sourceTopLeft;       // the dragged cell selection (cell drags only)
    CellPos sourceBottomRight;
    int16_t sourceKind;          // kDragSource...: set while a drag of this application runs
    int16_t inOtherPane;         // 1 while the pointer is over the other pane of a split window
    int32_t handlerContext;      // recorded at installation; no effect here
};

#pragma pack(push, 2)
// The application's own flavour 'DAZO' (sender-only, never offered outside the process): the drawing
// window whose selected elements are dragged, its document, and a tracking record whose currentRect is the
// first selected element's defining rectangle.
// OFFSET SIZE FIELD
//    0    4  window: the source window's reference, checked against the open drawing windows on receipt
//    4    2  documentIndex
//    6  356  tracker (its moving byte, tracker offset 2, set to 1)
struct NativeDragRec {
    uint32_t window;
    int16_t documentIndex;
    TrackerRec tracker;
};
#pragma pack(pop)
static_assert(sizeof(NativeDragRec) == 362);

constexpr FlavorType kNativeDragFlavor = FOUR_CHAR_CODE("DAZO");

extern DragGlobalsRec ourDragGlobals;
// The press point minus the dragged outline's top-left (cell drags), (0, 0) when no drag runs; a copy
// dropped on a sheet keeps the pointer's place inside the dragged block.
extern Point mouseOffset;

// The drop being received: its point in the target window's coordinates, and a file waiting for
// ReceiveDrop to import it (pasteFileData set only for the duration of that one import) into pasteWindow
// as service droppedFileServiceType. changedToFront: the application was brought to the front for it.
extern Point localMouse;
extern DocWindow pasteWindow;
extern int16_t pasteFileData;
extern int32_t droppedFileServiceType;
extern FileParamRec droppedFileFiling;
extern int16_t changedToFront;
// A picture dropped to become the pictograph fill of pasteWindow's selection, waiting for ReceiveDrop.
extern int16_t pasteDraggedPicto;
extern ElementTableHandle pastePictTable;
// A movie dropped on pasteWindow while another application was in front, waiting for ReceiveDrop to make
// it a movie element at pasteMoviePoint (window coordinates); ReceiveDrop disposes of it when the window
// has gone.
extern int16_t pasteDraggedMovie;
extern Movie pasteMovie;
extern Point pasteMoviePoint;

// Stores the two handler procedures (start-up).
void InstallDrapUPPs();
// Makes window a drop target (its saved-region, the tracking and receive handlers); noErr or the Drag
// Manager's error.
OSErr InstallDragWindowHandlers(DocWindow window);
// Removes both handlers and frees the saved region.
void RemoveDragWindowHandlers(DocWindow window);

// Whether every item of the drag carries one of the flavours the kind of window takes.
Boolean IsDataPageTypeAvailable(DragRef drag);
Boolean IsDrawPageTypeAvailable(DragRef drag);
Boolean IsLibraryTypeAvailable(DragRef drag);
Boolean IsBackgroundTypeAvailable(DragRef drag);

// Starts and runs a drag of the region's things (window coordinates): the current sheet's selected cells
// when isCells is set, else the selected elements of elementTable (selectionLRect their bounds), which go
// as 'DAZO' to the application's windows and as PDF and a picture to other programs; a locked first
// element drags nothing. Dropped on the desktop's trash, elements are cut. 0 when the mouse did not move
// after the press (no drag), else 1.
int16_t DragStuff(DocWindow window, RgnHandle outline, int16_t isCells, Handle elementTable,
                  const LargeRectRec* selectionLRect, ClickRec* mouseDown);
// The flavours of a drag of window's selected elements, on item 1: one movie element (with the movie
// toolbox) gives its movie flattened ('MooV'); one text element gives 'DAZO', its text ('TEXT', UTF-8),
// its style runs ('styl', their starts in bytes of that text) and, for rich text, its RTF ('RTF '); any other selection promises 'PDF ' and
// 'PICT' (QVSendDataProc makes them when a receiver reads them) and then gives 'DAZO'. 0; -1 when the text
// of a text element cannot be read, 1 (after a beep) when the movie cannot be flattened.
int16_t makeDragData(DragRef drag, DocWindow window);
// The selected elements of table drawn into a new off-screen world the size of selectionLRect (the
// selection's bounds) at the window's scale; null when it cannot be made. The caller disposes of it.
GWorldPtr makeDragWorld(DocWindow window, ElementTableHandle table, const LargeRectRec* selectionLRect,
                        int16_t flag);
// The region (image coordinates) of the pixels of image that are not white; null when memory runs out.
RgnHandle makeDragImageMask(PixMapHandle image);
// The mask's colour test: *result 0 for white, 1 for any other colour; always true.
Boolean colorSearchProc(const RGBColor* rgb, int32_t* result);
// Supplies a promised flavour of an element drag of window (the refCon): 'PDF ' and 'PICT' of its
// selection. Always noErr: a selection that cannot be rendered leaves the flavour without data.
OSErr QVSendDataProc(FlavorType flavor, void* refCon, DragItemRef item, DragRef drag);

// The current sheet's selection as UTF-16 text in a new handle; null when it holds no value or memory
// runs out. The cursor becomes the arrow.
Handle GetSelectedText();
// Whether a drop location names the trash folder of its volume.
Boolean DropLocationIsFinderTrash(const AEDesc* dropLocation);

OSErr MyTrackingHandler(DragTrackingMessage message, WindowRef window, void* refCon, DragRef drag);
OSErr MyReceiveDropHandler(WindowRef window, void* refCon, DragRef drag);

// Drops UTF-8 text on a data sheet at point (window coordinates): a move clears sourceRect first (one
// undo, action 19); a copy pastes with its own undo (action 4). 1.
int16_t DataViewDropText(DocWindow window, const char* text, int32_t length, Point point, Boolean move,
                         const CellRect* sourceRect);
// The import service of a file by its type: pictures, EPS, JPEG, TIFF, PDF and movies theirs (and every
// other picture type of the picture import list 12), workbooks 5, 'CGDW' 9, text the kind its first bytes
// show (tab 1, comma 2 ...); 0 for any other.
int32_t getServiceTypeFromFileType(const HFSFlavor* file);
// For a file without a type: the service of the first entry of list kind listKind whose extension is the
// name's three characters after a full stop fourth from the end (case counts), whose type the flavour then
// takes (text classified as above); 0 when none matches.
int32_t getFileAndServiceTypeFromExtentsion(HFSFlavor* file, int16_t listKind);
// Carries out what a drop left waiting: the pictograph fill, the movie element, then a file, imported with
// the placement preference at the selection's top-left (restored afterwards).
void ReceiveDrop();
// Once the application is in front (it runs at every activation), carries out what a drop left waiting.
void myLiveReceiveHandler();
// Makes the cell under point current, selects from it a rectangle of sourceRect's size and pastes the
// text's cells there; what the sheet cannot hold (past its edges, fields past 255 bytes) is told in an alert.
void PutandPasteData(DocWindow window, Point point, const CellRect* sourceRect, const char* text, int32_t length,
                     Boolean saveUndo);
// The text (UTF-8, tab-delimited) as a new cell block; null when memory runs out. With cut, what the block
// could not hold is counted.
Handle ConvertDragTextToCells(const char* text, int32_t length, TextCutRec* cut = nullptr);
