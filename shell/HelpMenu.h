// HelpMenu.h - the Help menu's documents and web pages.
//
// | function                                    | status                                          | built by     |
// |---------------------------------------------|-------------------------------------------------|--------------|
// | DisplayPageInDefaultBrowser                 | built                                           |              |
// | InstallHelpProc, HandleHelpMenu,            | not built: the Help menu has no items of its    | shell (help  |
// | DisplayHelpPage, DisplayAddendum,           | own yet                                         | menu)        |
// | DisplayReadMe                               |                                                 |              |
//
// Pages open through the display backend's OpenURI (one argument, no shell): https addresses only.
#pragma once

#include "toolbox/Types.h"

#include <cstddef>

constexpr size_t kPageAddressLimit = 2000;   // bytes of an address, its closing zero included

// Opens an https page in the desktop's browser: -108 (memFullErr) for no address, -50 (paramErr) for an
// empty one, one of 2,000 bytes or more, or one that is not https; else what the backend answers.
OSStatus DisplayPageInDefaultBrowser(const char* url);
