// MenuBar.h - the application's menu bars, the menus made with them, toolbars and window titles.
//
// Five bars are composed once at start-up from the menus of the nib "menubars": "Base MenuBar" (File, Edit,
// Text, View, Help) with the menus a kind of front window adds, each inserted before the Help menu (id 800):
//   "Chart MenuBar"       Page, Chart, Draw        (drawing pages)
//   "Data MenuBar"        Data                     (data sheets and text windows)
//   "Slide MenuBar"       Page, Sorter             (slide and sorter views)
//   "Template MenuBar"    Template, Draw           (layout pages)
//   "Background MenuBar"  Draw                     (background pages; installed at start-up)
// Switching windows only installs a stored bar.
//
// | function          | status                                              | built by                       |
// |-------------------|-----------------------------------------------------|--------------------------------|
// | menu bars         | built                                               |                                |
// | InstallToolbar    | built                                               |                                |
// | QVIntlSetWTitle   | built                                               |                                |
#pragma once

#include "core/DocList.h"
#include "shell/FileCommands.h"   // CloseNotebookDo, which the window framework's close box runs
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

// Ids of the menus made in code, and of the Help menu, which stays the last menu of every bar.
enum : MenuID {
    kTextColorMenuID = 55,
    kLineWeightMenuID = 56,
    kColorMenuID = 57,
    kPatternMenuID = 58,
    kToolRectMenuID = 105,
    kToolEyeMenuID = 106,
    kHelpMenuID = 800,
};

// The start-up step: every bar and menu (InstallMenuBars). noErr, or why the nib "menubars" or its "Base
// MenuBar" could not be read (MenuBarFailure() says it in words): without them the program has no menus.
OSStatus InstallStandardMBar();
// Composes the five bars and stores them by name, makes the contextual, graphics and option submenus (the
// submenus once only) and leaves "Background MenuBar" installed. A menu the nib lacks leaves its global
// null and its bars are composed without it.
OSStatus InstallMenuBars();
// The contextual menus of the nib "DrawWindowPopups" and the six graphics menus (empty titles).
void CreateSpecialMenus();
// Gives the graphics menus their custom definition.
void InstallCustomMenus();
// Installs the bar that suits the window's class; any other window (palettes, dialogs) leaves the bar.
void QVSetMenuBar(DocWindow window);
// Installs the bar stored under the name; an unknown name leaves the bar as it is. Answers 0.
int16_t SetQVMenuBar(const char* name);
// The menu list stored under the name (a 16-bit count, then each menu's reference, as GetMenuBar gives
// it); null when none. The list stays the bars' own.
Handle StoredMenuBar(const char* name);
// Why the last InstallMenuBars failed; empty after one that succeeded.
const char* MenuBarFailure();

// Gives the window the toolbar of identifier (the data or drawing toolbar's identifier, else the sorter
// toolbar). A window that carries another toolbar gets this one, shown when show is set or the one it
// replaces was shown; a window that carries it already keeps it as it is, shown or hidden. When the strip
// comes or goes, what lies above the document moves with the window state's top inset.
OSStatus InstallToolbar(DocWindow window, const char* identifier, Boolean show);
// Sets the window title from a length-prefixed UTF-8 string; bytes that are not UTF-8 are taken as Mac
// Roman.
void QVIntlSetWTitle(DocWindow window, const unsigned char* title);

// The menus the bars are made with (null until made, or when the nib lacks them): the Chart menu, its option
// submenus (chart options, show values, axis, labels, grids), the contextual menus of charts and objects,
// and the graphics menus (text colour, colour, tool shapes, tool dropper, patterns, line weights).
extern MenuRef gChartMenu;
extern MenuRef gChartOptionsSubMenu;
extern MenuRef gChartShowValuesSubMenu;
extern MenuRef gAxisSubMenu;
extern MenuRef gGridSubMenu;
extern MenuRef gLabelsSubMenu;
extern MenuRef gChartContextualMenu;
extern MenuRef gObjectContextualMenu;
extern MenuRef gTextColorMenu;
extern MenuRef gColorMenu;
extern MenuRef gToolRectMenu;
extern MenuRef gToolEyeMenu;
extern MenuRef gPatternMenu;
extern MenuRef gLineWeightMenu;
