// MenuBar.h - what the window framework asks of the application shell's menu bars, toolbars, commands
// and window titles.
//
// | function          | status                                              | built by                       |
// |-------------------|-----------------------------------------------------|--------------------------------|
// | QVSetMenuBar      | least slice: leaves the menu bar as it is           | application shell (menu bars)  |
// | InstallToolbar    | least slice: attaches nothing, answers noErr        | application shell (toolbars)   |
// | QVIntlSetWTitle   | built                                               |                                |
#pragma once

#include "core/DocList.h"
#include "shell/FileCommands.h"   // CloseNotebookDo, which the window framework's close box runs
#include "toolbox/Types.h"
#include "toolbox/menus/Menus.h"


// Installs the menu bar that suits the window.
void QVSetMenuBar(DocWindow window);
// Creates and attaches the window's toolbar with the given identifier, shown when show is non-zero.
OSStatus InstallToolbar(DocWindow window, const char* identifier, Boolean show);
// Sets the window title from a length-prefixed UTF-8 string; bytes that are not UTF-8 are taken as Mac
// Roman.
void QVIntlSetWTitle(DocWindow window, const unsigned char* title);

// The menus the menu bars are made with (null until they are made): the Chart menu, the chart menu's axis,
// grid and label submenus, the contextual menus of charts and objects, and the text-colour menu.
extern MenuRef gChartMenu;
extern MenuRef gAxisSubMenu;
extern MenuRef gGridSubMenu;
extern MenuRef gLabelsSubMenu;
extern MenuRef gChartContextualMenu;
extern MenuRef gObjectContextualMenu;
extern MenuRef gTextColorMenu;
