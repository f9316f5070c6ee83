// ClassMessages.h - the class procedure, the one numbering of the messages windows, dialogs, the file class
// and drawing elements share, and the dispatcher.
//
// | function / type                      | status                                | built by                      |
// |--------------------------------------|---------------------------------------|-------------------------------|
// | ClassProc, ClassMessage              | built                                 |                               |
// | QVSendMessage                        | built                                 |                               |
// | ChangeClassIfSplit                   | built                                 |                               |
//
// A class procedure handles the messages it knows and hands every other one, unchanged, to its parent
// procedure, returning the parent's answer; the root of each family answers 0 to anything it does not
// know, so 0 from a send means "no class handled it". A class procedure keeps no state: everything lives in
// the window's state record or the element.
//
// Where the procedure lives: a window's is the first field of its WStateRec (the window's reference
// constant); an element's is the class field of its ElementRec; the file class is called by name. Records
// hold a procedure as its id in the procedure registry (ProcedureID), 0 for none. Subclassing a window
// replaces the state record's first field: a class's New handler sends kMsgNew to its parent first (which
// makes the window and its state and stores the parent there) and then stores its own procedure. A handler
// that needs another behaviour of its own window sends through that first field, not through its own
// class, so subclasses see the message.
//
// The export and print drivers number their own messages 0-8 separately; those are not ClassMessages.
#pragma once

#include "core/DocList.h"
#include "framework/Utilities.h"

// Every class procedure: (message, target, data) -> 16-bit answer. The target is the window for window
// and dialog classes, the window that holds the element for element classes, and 0 for the file class.
// The data is a pointer, or for a few messages (95, 101, 104) a small integer carried in the pointer.
using ClassProc = int16_t (*)(int16_t message, DocWindow window, void* data);

// The messages. Numbers left out (10-12, 24-26, 38-43, 51, 52, 66-68, 76, 82, 102, 103, 107, 110, 111,
// 115-120) are never sent, and every root class answers them 0.
enum ClassMessage : int16_t {
    kMsgNew = 0,                     // WindowCreationRec (windows); 1 created, 0 failed
    kMsgClose = 1,                   // null or the closing command; 1 closed, 0 not one of ours
    kMsgDrawContent = 2,
    kMsgDrawFrame = 3,
    kMsgClick = 4,                   // windows: ClickRec, 1 consumed; elements: hit test, non-zero on a hit
    kMsgDragWindow = 5,              // ClickRec
    kMsgGrow = 6,                    // ClickRec
    kMsgActivate = 7,
    kMsgDeactivate = 8,
    kMsgKey = 9,                     // the text engine's key record
    kMsgShowHide = 13,               // toggles visibility
    kMsgSizeStructure = 14,
    kMsgInvalidateControls = 15,
    kMsgContentClick = 16,           // ClickRec, point already local
    kMsgScroll = 17,                 // ScrollRec
    kMsgIdle = 18,
    kMsgMenuCommand = 19,            // pointer to the 32-bit four-character command; 1 handled
    kMsgCheckMenu = 20,              // pointer to a slot holding the window; 1 enabled
    kMsgUndo = 21,                   // UndoRec handle
    kMsgCommit = 22,                 // UndoRec handle
    kMsgSetScroll = 23,
    kMsgSetAttributes = 27,          // AttribChangeRec
    kMsgGetAttributes = 28,          // AttribChangeRec to fill
    kMsgGetFile = 29,                // FileParamRec; 1 chosen, 0 cancelled
    kMsgPutFile = 30,                // FileParamRec; 1 chosen, 0 cancelled
    kMsgOpenFile = 31,               // FileParamRec; status (the same for 32-36, 58, 86-88, 92, 93)
    kMsgCloseFile = 32,
    kMsgCreateFile = 33,
    kMsgWrite = 34,
    kMsgRead = 35,
    kMsgSetEOF = 36,
    kMsgOld = 37,                    // as kMsgNew, from stored data
    kMsgGetFilingInfo = 44,          // file record to fill
    kMsgDraw = 45,                   // element messages 45-50, 53, 55, 59, 64, 70-75, 77, 78: the element
    kMsgCreate = 46,                 // records of the drawing core
    kMsgEdit = 47,
    kMsgDelete = 48,                 // element record, or FileParamRec for the file class
    kMsgHilite = 49,
    kMsgUnhilite = 50,
    kMsgSize = 53,
    kMsgPrint = 54,                  // print request
    kMsgDuplicate = 55,              // element or slide
    kMsgCalcText = 56,
    kMsgSetGraphics = 57,            // AttribChangeRec
    kMsgGetEOF = 58,                 // FileParamRec; status
    kMsgDrawInContext = 59,
    kMsgExists = 60,                 // FileParamRec; 1 exists
    kMsgTrash = 61,
    kMsgShowPalette = 62,
    kMsgHidePalette = 63,
    kMsgCollect = 64,                // add the element's fonts to the font scan (ElementLoopRec*)
    kMsgSelect = 65,
    kMsgNoSelectClick = 69,          // ClickRec; 1 when a scroll bar took the click
    kMsgOffset = 70,
    kMsgSetup = 71,                  // element, or null for palettes
    kMsgSizeSetup = 72,
    kMsgResize = 73,
    kMsgGroupResize = 74,
    kMsgRotate = 75,
    kMsgAlignToGrid = 77,
    kMsgSetFont = 78,                // replace the element's fonts (ElementLoopRec*)
    kMsgIn = 79,                     // the class procedure of the view left
    kMsgOut = 80,
    kMsgTextClick = 81,
    kMsgTableBorderDraw = 83,
    kMsgTableBorderClick = 84,
    kMsgTableBorderInval = 85,
    kMsgRename = 86,                 // FileParamRec; status
    kMsgGetFileInfo = 87,
    kMsgSetFileInfo = 88,
    kMsgGetMouse = 89,               // MouseTrackRec; 1 inside the view or scrolled
    kMsgShowChart = 90,
    kMsgCreateUnChart = 91,
    kMsgOpenResFile = 92,            // FileParamRec; status
    kMsgMakeResFile = 93,
    kMsgUpdatePublisher = 94,        // no class answers it
    kMsgZoom = 95,                   // the zoom part as an integer (7 in, 8 out); 0: the sender zooms
    kMsgClickScrollArea = 96,        // ClickRec
    kMsgDrawScrollArea = 97,
    kMsgBeforeSave = 98,
    kMsgCheckButton = 99,            // button record of the scroll-area strip; 1 enabled
    kMsgDoButton = 100,
    kMsgInvalidateWindow = 101,      // ignored integer (0 or 1)
    kMsgSetTool = 104,               // tool number
    kMsgSetCursor = 105,
    kMsgGetTool = 106,               // answers the current tool
    kMsgEraseUpdate = 108,
    kMsgSetTextColors = 109,
    kMsgCheckForSplit = 112,         // slot for a class procedure, or null; 1 when split
    kMsgCheckForSwitch = 113,
    kMsgGetPaneRect = 114,           // 8 bytes: a class procedure in, that pane's Rect out; answers 0
    kMsgHit = 121,                   // data: the ElementMsgRec*; non-zero when the class decided the hit
    kMsgException = 122,
    kMsgFileReserved123 = 123,       // routed by the file class; answered 0
    kMsgFileReserved124 = 124,
    kMsgResetPDFIndex = 125,
    kMsgJustChangedSize = 126,
    kMsgAboutToChangeSize = 127,     // answers the result of kMsgInvalidateControls
    kMsgMouseMoved = 128,            // pointer to the mouse point, global
    kMsgDocumentActivated = 129,
    kMsgDocumentDeactivated = 130,
    kMsgMouseDragged = 131,          // ClickRec
    kMsgCreateAndPaste = 132,
    kMsgNextView = 133,
    kMsgPreviousView = 134,
    kMsgNudge = 135,                 // arrow-key record
    kMsgGetAttributedString = 136,
    kMsgInvalidate = 137,
    kMsgUsesInvalidation = 138,      // 1 or 0
    kMsgGetPath = 139,
    kMsgCanFlip = 140,               // 1 can flip, 0 cannot
};

// Calls the class procedure named by classProc with (message, target, data) and answers its 16-bit result.
// A null id, or an id that does not name a ClassProc, calls nothing and answers 0.
int16_t QVSendMessage(ProcPtr classProc, int16_t message, DocWindow window, void* data);

// The class to send layout and drawing messages to: the split-window class while the window is split (its
// state's class is SplitWindClass), else classProc.
ProcPtr ChangeClassIfSplit(DocWindow window, ProcPtr classProc);
