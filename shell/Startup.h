// Startup.h - the application's start-up: the toolbox, the resource flippers and files, the system features,
// then every service in its fixed order; and the globals it fills.
//
// | step of the start-up                                 | status                                        |
// |------------------------------------------------------|-----------------------------------------------|
// | toolbox, flippers, resource file, features, windows, | built                                         |
// | patterns, colours, fonts, preferences, symbol font,  |                                               |
// | calculation core, chart globals, document types      |                                               |
// | required Apple-event handlers, menu-command handlers | built                                         |
// | menu bars                                            | built                                         |
// | quick charts, drag handlers, printing probe          | built                                         |
// | chart advisor, tool palette, template tool palette,  | built                                         |
// | clipboard window, template applicator, libraries,    |                                               |
// | text engine                                          |                                               |
//
// The display (desktop or headless) is chosen and opened before InitThisApp: screens, windows and the menu
// bar need it.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <string>
#include <vector>

// Reference number of the application's resource file; 0 while it is not open.
extern int16_t stLocalizedResFileRefNum;
// Font number of the symbol font ('STR#' 12345 item 1).
extern int16_t DefaultSymbolFont;
// The document-type list, 'SRVC' 255 (unpurgeable), or null when the resources hold none.
extern Handle gQVDocTypesHandle;

// What a start-up runs. The whole application also reads and keeps the user's state (the preferences
// file), installs the Apple-event and menu-command handlers and its menu bars, and takes Helvetica (when the
// font registry has it) as the default font; tests run the same steps without those, so that every test
// sees the program's own defaults rather than a preferences record, finds only the menus it makes itself,
// and draws its text in the application font its reference pictures were made with.
// A headless command that shows nothing (--open, --import, --chart) runs the whole application's steps but
// the ones only a user at the screen sees: no menu bars and no Help menu, and the tool palette's window is
// made only when something asks for it (the tools' data is made as always).
enum class StartupScope { kApplication, kWithoutUserState, kHeadlessCommand };

// The Carbon-side start-up: InitToolbox, then every service in order. 1 when the application may run;
// 0 after a failure (its alert shown, StartupFailure() naming it), with the steps after it not run.
int16_t InitSystem(StartupScope scope = StartupScope::kApplication);
// InitSystem, then the Help menu; 1, or 0 when InitSystem failed. A headless command's windows are not
// drawn (SetWindowsDrawn): they are made, shown and activated as always, for the commands that use them.
int16_t InitThisApp(StartupScope scope = StartupScope::kApplication);
// The toolbox part: pending events discarded, the arrow cursor, the resource flippers, the application's
// resource file, fractional widths. 1, or 0 when a flipper or the resource file failed.
int16_t InitToolbox();
// Installs the byte-order flippers of the application's resource types in their fixed order ('CLST'
// first), stopping at the first that fails: noErr, or that failure's status (StartupFailure names the type).
OSStatus InitResourceFlippers();
// Opens the application's resource file into stLocalizedResFileRefNum: noErr or the open's error.
OSErr InitResourceFiles();
// Makes the application's resource file current when it is open; else does nothing.
void UseAppResFiles();
// Keeps 'SRVC' 255 in gQVDocTypesHandle, unpurgeable (null when the resources hold none).
void LoadDocumentTypes();
// Fills Features from the system's answers (Gestalt), the start-up scripts and the keyboard default font.
void GetFeatures();
// The last step of main; does nothing.
void Cleanup();

// Why the last start-up failed, in words (the step and its status); empty after a start-up that succeeded.
const std::string& StartupFailure();
// The names of the start-up steps run by the last InitSystem, in order.
const std::vector<std::string>& StartupTrace();
