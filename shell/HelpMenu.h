// HelpMenu.h - the Help menu's documents and web pages.
//
// | function                                    | status                                          | built by     |
// |---------------------------------------------|-------------------------------------------------|--------------|
// | DisplayPageInDefaultBrowser, InstallHelpProc,| built                                          |              |
// | HandleHelpMenu, DisplayHelpPage,            |                                                 |              |
// | DisplayReadMe                               |                                                 |              |
//
// The Help menu (id 800) holds "Corvantine User Guide" ('help', Ctrl+/), "Open Read Me" ('orme'), a separator
// and "Check for Updates" ('ckup'); the addendum item is left out. The documents are PDFs of the share
// folder's help folder, made at build time from resources/help; they and web pages open through the display
// backend's OpenURI (one argument, no shell): file: addresses of the share folder and https pages only.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/events/CarbonEvents.h"

#include <cstddef>
#include <string>

constexpr size_t kPageAddressLimit = 2000;   // bytes of an address, its closing zero included

// Opens an https page in the desktop's browser: -108 (memFullErr) for no address, -50 (paramErr) for an
// empty one, one of 2,000 bytes or more, or one that is not https; else what the backend answers.
OSStatus DisplayPageInDefaultBrowser(const char* url);

constexpr uint32_t kHelpCommand = FOUR_CHAR_CODE("help");      // also the help-request event's class and kind
constexpr uint32_t kReadMeCommand = FOUR_CHAR_CODE("orme");
constexpr uint32_t kCheckUpdatesCommand = FOUR_CHAR_CODE("ckup");

// Installs HandleHelpMenu on the application for the Help menu's commands and the help-request event.
OSStatus InstallHelpProc();
OSStatus HandleHelpMenu(EventHandlerCallRef call, EventRef event, void* userData);
// Open the user guide and the read-me with the desktop's viewer: 0 (a missing document opens nothing), or
// the error of the desktop's opener (fnfErr when no program opens PDF documents).
OSStatus DisplayHelpPage(EventHandlerCallRef call, EventRef event, void* userData);
OSStatus DisplayReadMe(EventHandlerCallRef call, EventRef event, void* userData);
// The path of a help document of the share folder ("UserGuide", "ReadMe").
std::string HelpDocumentPath(const char* name);
