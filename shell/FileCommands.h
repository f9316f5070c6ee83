// FileCommands.h - the File menu's document commands (new, open, revert, close, about), its library and
// header-and-footer commands, and the curve-fit definition files of the curve dialogs.
//
// | function                                  | status                                             | built by |
// |-------------------------------------------|----------------------------------------------------|----------|
// | LoadedDocCheck, NewItemDo, OpenItemDo,    | built                                              |          |
// | OpenItemDoEnd, CloseNotebookDo,           |                                                    |          |
// | AboutItemDo, RevertItemCheck,             |                                                    |          |
// | RevertItemDo                              |                                                    |          |
// | OpenLibraryDo                             | built                                              |          |
// | UserSignatureItemDo                       | built over UserSignatureDialog (Printing.h)        |          |
// | LoadCurve, SaveCurve, NSLoadProc,         | built                                              |          |
// | LoadHook, SuggestedCurveFileName,         |                                                    |          |
// | WriteFileBeside                           |                                                    |          |
// | SlideShowItemDo, CloseItemDo,             | built                                              |          |
// | CloseItemCheck, GetFilingPrompt           |                                                    |          |
//
// Curve-fit definition files (type 'QCRV', creator 'VAZ7', ".qcf") hold bytes these procedures only move
// between a handle and a file; their content and byte order are the curve templates'.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/files/Navigation.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>
#include <functional>

constexpr uint32_t kCloseCommand = FOUR_CHAR_CODE("clos");
constexpr uint32_t kNewCommand = FOUR_CHAR_CODE("new ");

// Set: New never opens the default document.
extern int16_t NoLoadDefault;

// A document window exists.
int16_t LoadedDocCheck(MenuRef menu, uint32_t command);
// New, Open, Revert and Close begin alike: while a background is being edited they first ask which background
// the pages use from then on (CheckBackgroundLink, BackgroundEditing.h) and stop (0) when the user declines;
// then they end a pending append-data window (CancelAppendWind).
//
// A new document: the default document unless NoLoadDefault is set or Shift is held, else an empty one
// from the data-window class. Non-zero when a document was made; when the preferences ask a new document for
// a layout file (kPrefsDocDefaultLayout), the file chosen is loaded into it and the answer is the load's.
int16_t NewItemDo(uint32_t command);
// Asks for a document to open ('STR#' 7777 item 1 as the prompt, the data window's openable types) and
// opens it: OpenItemDoEnd's answer, 0 when nothing was chosen.
int16_t OpenItemDo(uint32_t command);
// Opens the chosen file as a document (or brings its window to the front): non-zero when it did.
int16_t OpenItemDoEnd(FileParamRec* record);
// Closes the current document (0 while chart data are still being appended): asks to save its changes first (cancelled, or a failed save: 0, nothing
// closed), commits its pending undo, and sends kMsgClose with data to its window's class. 1 when closed.
int16_t CloseNotebookDo(uint32_t data);

// 'abou': the about window, until the user clicks into it; 1.
int16_t AboutItemDo(uint32_t command);

// Enabled for a document saved before, with unsaved changes, while no chart data are being appended.
int16_t RevertItemCheck(MenuRef menu, uint32_t command);
// Asks, then closes the front document without saving and opens its saved file again: LoadNotebook's
// answer; 0 when the user said no, or (after alert 23, the document as it was) when the file cannot be
// opened any more.
int16_t RevertItemDo(uint32_t command);

// 'OPLB' opens a chart library the user chooses, 'NWLB' creates one (a resource-file library when the save
// dialog's older-format box is checked, else a version-7 one) and opens it. 0 when cancelled, when a library of that
// name is open already (alert 76), when the new file cannot be made (alert 78) or when the library cannot
// be opened or shown (alert 82; its file is closed again); 1 when its window opened.
int16_t OpenLibraryDo(uint32_t command);

// 'HDRF': the header and footer dialog of the front document window; 1 when confirmed.
int16_t UserSignatureItemDo(uint32_t command);

// The four load boxes of the curve-fit open dialog (bits 0 to 3), the item count of 'DITL' 12101 (0
// without it) and the number the next curve-fit file's suggested name takes (from 1; not stored).
extern int32_t QVLoadFlags;
extern int16_t LoadItemCount;
extern int32_t fileNum;

// Asks for a curve-fit file and writes data into it whole: suggested "Untitled Curve Fit #n.qcf",
// where n (fileNum) grows with every file opened for writing. The file is written under a temporary
// name beside the chosen place and takes the chosen name only when complete, so a failed write leaves
// the file that was there. Nothing happens when cancelled.
void SaveCurve(Handle data);
// The name SaveCurve suggests for number: the localized "Untitled Curve Fit #n.qcf", length-prefixed UTF-8.
void SuggestedCurveFileName(unsigned char* out, int32_t number);
// Asks for a curve-fit file (its four load boxes showing bits 0 to 3 of *flags, which then take the
// boxes as the user left them) and answers its bytes in a new handle the caller owns; null when
// cancelled or when the file could not be read.
Handle LoadCurve(int32_t* flags);
// The event procedure of that open dialog: adds 'DITL' 6053 (a label, then the four boxes as items 2 to
// 5, control ids {'cust', n}) to its custom area, which is 40 x 400 points, and keeps QVLoadFlags with
// the boxes.
void NSLoadProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData);
// The same toggling for a classic dialog: items 12 to LoadItemCount flip bit (item - 12); item -1 shows
// every bit. Nothing installs it.
void LoadHook(int16_t item, DialogRef dialog);

// Writes a new file where target's spec, parentRef and names say: write fills a temporary file beside
// it (created with target's type and creator; write answers whether every byte went), which then takes
// target's name in one step, replacing a file of that name only now. True when placed; on any failure
// the temporary file is deleted and a file under target's name is as it was.
bool WriteFileBeside(FileParamRec* target, const std::function<bool(FileParamRec* temp)>& write);

// The slide show of the current document (the View menu's Start Slide Show, its check SlideShowCheck):
// StartSlideShow's answer. Kept although no command, toolbar item or caller uses them: Close (with a
// document window, as CloseNotebookDo (0)), its check (0), and the prompt made of 'STR#' 7777 items 5, 8
// and 4 in that order (length-prefixed UTF-8, cut on a character to the 63 bytes of a file record's prompt).
int16_t SlideShowItemDo(uint32_t command);
int16_t CloseItemDo(uint32_t command);
int16_t CloseItemCheck(MenuRef menu, uint32_t command);
void GetFilingPrompt(unsigned char* out);
