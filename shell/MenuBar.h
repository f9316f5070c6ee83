// MenuBar.h - what the window framework asks of the application shell's menu bars, toolbars, commands
// and window titles.
//
// | function          | status                                              | built by                       |
// |-------------------|-----------------------------------------------------|--------------------------------|
// | QVSetMenuBar      | least slice: leaves the menu bar as it is           | application shell (menu bars)  |
// | InstallToolbar    | least slice: attaches nothing, answers noErr        | application shell (toolbars)   |
// | CloseNotebookDo   | least slice: sends kMsgClose with the command to    | application shell (menu-command|
// |                   | the current document window; no save question, no   | table: the close command)      |
// |                   | background-link check                               |                                |
// | QVIntlSetWTitle   | built                                               |                                |
#pragma once

#include "core/DocList.h"
#include "toolbox/Types.h"

constexpr uint32_t kCloseCommand = FOUR_CHAR_CODE("clos");

// Installs the menu bar that suits the window.
void QVSetMenuBar(DocWindow window);
// Creates and attaches the window's toolbar with the given identifier, shown when show is non-zero.
OSStatus InstallToolbar(DocWindow window, const char* identifier, Boolean show);
// The close-document command on the current document: 1 when it ran, 0 when cancelled.
int16_t CloseNotebookDo(uint32_t command);
// Sets the window title from a length-prefixed UTF-8 string; bytes that are not UTF-8 are taken as Mac
// Roman.
void QVIntlSetWTitle(DocWindow window, const unsigned char* title);
