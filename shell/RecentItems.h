// RecentItems.h - the Open Recent menu: the documents the user opened or saved last, newest first.
//
// The list lives in the application's preferences under "Recent Docs": an array, newest first, of
// dictionaries {"Name": the file's name, "Alias": the bytes of an alias of the file}. It is never cut; the
// menu shows at most its first gRecentItemsMenu-maximum entries whose files can still be found. The menu's
// last two items (a separator and Clear Menu) are the nib's and are never replaced: document items are
// inserted before them and removed again when the list shrinks.
//
// Menu properties, creator 'RecM': on the menu (item 0) 'MaxI', 16 bits, the maximum number of document
// items; on each document item 'File', the 80-byte file reference of its resolved file.
#pragma once

#include "toolbox/cf/CFBase.h"
#include "toolbox/files/Files.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

extern MenuRef gRecentItemsMenu;

constexpr OSType kRecentItemsCreator = FOUR_CHAR_CODE("RecM");
constexpr OSType kRecentMaxItemsTag = FOUR_CHAR_CODE("MaxI");
constexpr OSType kRecentFileTag = FOUR_CHAR_CODE("File");
constexpr int16_t kRecentItemsShown = 8;
// The document could not be found (alert message).
constexpr int16_t kRecentFileMissingMessage = 106;
// The preference key of the list.
CFStringRef RecentDocsKey();

// Start-up: takes the submenu of the first item whose command is 'OPNR', shows at most 8 and fills it.
void InitRecentItemsMenu();
// After a document was opened or saved: records the file first in the list, then fills the menu again.
// Answers the status of making the file's reference (fnfErr for a file that does not exist).
int16_t AddRecentItem(const FSSpec* file);
// 'ORCM': empties the list and the menu; 1.
int16_t ClearRecentItems(uint32_t command);
// A document item chosen: opens its document (1), or says it cannot be found, fills the menu again and
// answers 0.
int16_t OpenRecentFile(MenuItemIndex item);

// paramErr (-50) for a null menu. Deletes document items past the maximum.
OSStatus RecentItems_SetMaxItems(MenuRef menu, uint16_t maximum);
OSStatus RecentItems_GetMaxItems(MenuRef menu, uint16_t* maximum);
OSStatus RecentItems_GetMenuItemFile(MenuRef menu, MenuItemIndex item, FSRef* file);
// Rebuilds the document items from the list under key, giving them command. Entries that are not
// dictionaries with a string "Name" and a data "Alias", or whose alias no longer resolves, are skipped
// (an unresolved one stays in the list); a value that is not an array is removed. The first error met, or
// 0.
OSStatus RecentItems_PopulateMenu(MenuRef menu, CFStringRef key, MenuCommand command);
// Puts file first in the list under key, removing every entry of the same name (compared as the user's
// language compares), and synchronises the preferences when asked. -4960 when the entry cannot be made or
// the preferences cannot be written.
OSStatus RecentItems_Update(CFStringRef key, const FSRef* file, Boolean synchronize);
// Removes the list (and synchronises); always paramErr, which nobody reads.
OSStatus RecentItems_Clear(CFStringRef key);
// Enables each item that has a file no open document window shows; disables the others.
OSStatus RecentItems_DisableOpenItems(MenuRef menu);
