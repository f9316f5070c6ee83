// FileCommands.h - the File menu's document commands: new, close, and the checks they share.
//
// | function                                  | status                                             | built by |
// |-------------------------------------------|----------------------------------------------------|----------|
// | LoadedDocCheck, NewItemDo, OpenItemDo,    | built (the layout-page link check and the append-  |          |
// | OpenItemDoEnd, CloseNotebookDo,           | data window come with their windows)               |          |
// | AboutItemDo, RevertItemCheck,             |                                                    |          |
// | RevertItemDo                              |                                                    |          |
// | libraries, curve files, header and footer | not yet                                            | application shell |
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

constexpr uint32_t kCloseCommand = FOUR_CHAR_CODE("clos");
constexpr uint32_t kNewCommand = FOUR_CHAR_CODE("new ");

// Set: New never opens the default document.
extern int16_t NoLoadDefault;

// A document window exists.
int16_t LoadedDocCheck(MenuRef menu, uint32_t command);
// New, Open and Close first end a pending append-data window (CancelAppendWind).
//
// A new document: the default document unless NoLoadDefault is set or Shift is held, else an empty one
// from the data-window class. Non-zero when a document was made.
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

// ---- Menu commands not built yet -----------------------------------------------------------------------
// Enabled for a document saved before, with unsaved changes, while no chart data are being appended.
int16_t RevertItemCheck(MenuRef menu, uint32_t command);
// Asks, then closes the front document without saving and opens its saved file again: LoadNotebook's
// answer; 0 when the user said no, or (after alert 23, the document as it was) when the file cannot be
// opened any more.
int16_t RevertItemDo(uint32_t command);

// Least slice of the menu-command table's row, until application shell (file commands) builds it: the
// command does nothing and answers 0.
int16_t UserSignatureItemDo(uint32_t command);
