// EditCommands.h - the Edit menu's commands (forwarded to the current document window's class), the save
// question and quitting.
//
// | function                     | status                                                  | built by          |
// |------------------------------|---------------------------------------------------------|-------------------|
// | GenericMenuDo, GenericMenuCheck, RequestSaving, QuitItemDo | built                     |                   |
// | text, style, alignment, colour, equation and palette commands | not yet                | application shell |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// Cleared when the application may quit (QuitItemDo); set while it runs.
extern Boolean notDone;

// Sends kMsgMenuCommand with the command to the current document window's class: its answer, 0 without a
// current document window.
int16_t GenericMenuDo(uint32_t command);
// Sends kMsgCheckMenu for the command to the same class: non-zero when enabled; 0 without a window.
int16_t GenericMenuCheck(uint32_t command);
// Asks whether to save the current document when it has unsaved changes, and saves it when asked to.
// False when the user cancelled or the save failed; true otherwise (no window, no changes, saved, or
// "do not save").
Boolean RequestSaving(Boolean quitting);
// Asks about every open document with unsaved changes, in registry order (the Shift key changes nothing:
// no document is left unasked). A cancelled or failed save stops there: the document that was current
// is current again and false is answered. Otherwise the clipboard goes to the system's, the movies stop,
// the preferences are saved, notDone is cleared and true is answered.
Boolean QuitItemDo();
