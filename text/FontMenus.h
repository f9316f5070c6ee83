// FontMenus.h - a font menu of the installed fonts grouped by family, the font of a chosen item, and the
// QuickDraw family and style of a font.
//
// | function / record                                   | status                                         |
// |-----------------------------------------------------|------------------------------------------------|
// | atsuFONDtoFontID                                    | built                                          |
// | atsuAppendFontMenu, atsuGetFontForFontMenuItem,     | built                                          |
// | atsuDisposeFontMenuLookupCookie, FontMenuLookupEntry|                                                |
// | atsuSetStyleFontInstance, atsuGetStyleFontInstance  | built: the installed fonts have no variation   |
// |                                                     | instances, so every font is its default (32767)|
// | atsuFindBestFontName, FontNameEncoding              | built: the font file's name table (FreeType)   |
//
// The menu: one item per family, in name order (case-insensitive), families whose names begin with "." or
// "%" left out. A family with one face is one item standing for that face; a family with several has a
// submenu titled with the family's name listing its faces by style name ("Regular", "Bold Italic" ...) in
// name order, numbered from the first submenu id up. Names longer than 255 bytes are cut to 255 at a
// character boundary. Two faces with equal family and style names give one item.
#pragma once

#include "toolbox/fonts/ATSUI.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

constexpr int16_t kFontDefaultInstance = 32767;   // the font's default variation values

// One entry of the lookup cookie (10 bytes): a menu item that stands for a font.
#pragma pack(push, 2)
struct FontMenuLookupEntry {
    MenuID menuID;
    uint16_t item;
    ATSUFontID font;
    int16_t instance;
};
#pragma pack(pop)
static_assert(sizeof(FontMenuLookupEntry) == 10);

// The font of a family's face closest to style; intrinsicStyle receives that face's own style.
OSStatus atsuFONDtoFontID(int16_t family, int16_t style, ATSUFontID* font, int16_t* intrinsicStyle);
// Appends the font items to menu; submenus get ids from firstSubmenuID up (inserted among the submenus).
// *cookie (caller disposes with atsuDisposeFontMenuLookupCookie) maps items back to fonts.
OSStatus atsuAppendFontMenu(MenuRef menu, MenuID firstSubmenuID, int16_t* submenuCount, Handle* cookie);
// The font an item stands for; 0 (instance untouched) for an item the cookie does not name.
ATSUFontID atsuGetFontForFontMenuItem(MenuID menuID, MenuItemIndex item, Handle cookie, int16_t* instance);
OSStatus atsuDisposeFontMenuLookupCookie(Handle cookie);
// The name table's codes, platforms and "any".
constexpr uint32_t kFontFamilyName = 1, kFontStyleName = 2;
constexpr int32_t kFontUnicodePlatform = 0, kFontMacintoshPlatform = 1, kFontNoPreference = -1;
constexpr OSStatus kFontNameNotFoundErr = -8809;   // the font has no name of that code

struct FontNameEncoding {
    int32_t platform, script, language;
};
// The best of the font's names of code for the preferences (platform, script, language; -1 any; a script
// without a platform is refused with paramErr): an exact match when all three are given and one exists,
// else the first name of the code bettered by later ones (a match of the preferences first; then
// Macintosh, then Unicode platforms; lower script and language codes). The preferences receive the
// name's encoding, *index its index in the table; the name's bytes (as stored) go to buffer, at most
// bufferSize, and *length their count.
OSStatus atsuFindBestFontName(ATSUFontID font, uint32_t code, int32_t* platform, int32_t* script,
                              int32_t* language, size_t bufferSize, void* buffer, size_t* length,
                              uint32_t* index);

// A font and its instance in a style (negative: the font only) and back (always kFontDefaultInstance).
OSStatus atsuSetStyleFontInstance(ATSUStyle style, ATSUFontID font, int16_t instance);
OSStatus atsuGetStyleFontInstance(ATSUStyle style, ATSUFontID* font, int16_t* instance);
