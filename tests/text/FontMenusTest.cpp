// FontMenusTest.cpp - the font menu: one item per family, a submenu of faces for a family with several, and
// the font each item stands for.
#include "text/FontMenus.h"

#include "tests/support/FixedAdvanceFont.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The copied string is released here once its characters are in the buffer. The buffer starts
// zeroed, so an item whose text can't be had gives an empty string.
std::string ItemText(MenuRef menu, MenuItemIndex item)
{
    CFStringRef text = nullptr;
    char buffer[512] = {};
    if (CopyMenuItemTextAsCFString(menu, item, &text) == noErr && text) {
        CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
        CFRelease(text);
    }
    return buffer;
}

// Menu items count from 1, which leaves 0 free to mean that no item has the name.
MenuItemIndex ItemNamed(MenuRef menu, const std::string& name)
{
    for (MenuItemIndex i = 1; i <= CountMenuItems(menu); i++)
        if (ItemText(menu, i) == name)
            return i;
    return 0;
}

TEST(FontMenus, FamiliesAreItemsAndSeveralFacesASubmenu)
{
    const int16_t fixed = UseFixedAdvanceTestFont();
    ASSERT_NE(fixed, 0);
    const unsigned char title[] = {5, 'F', 'o', 'n', 't', 's'};
    MenuRef menu = NewMenu(180, title);
    ASSERT_TRUE(menu);
    int16_t submenus = 0;
    Handle cookie = nullptr;
    // Submenus get IDs from 300 upwards and submenus receives how many were made. The cookie is
    // what later turns a menu ID and an item number back into a font, so it has to outlive every
    // lookup below.
    ASSERT_EQ(atsuAppendFontMenu(menu, 300, &submenus, &cookie), noErr);
    ASSERT_TRUE(cookie);
    EXPECT_GT(submenus, 0);

    std::vector<std::string> names;
    for (MenuItemIndex i = 1; i <= CountMenuItems(menu); i++)
        names.push_back(ItemText(menu, i));
    // Compares neighbours, so a repeated family is caught when its items stand next to each other.
    for (size_t i = 1; i < names.size(); i++)
        EXPECT_NE(names[i], names[i - 1]) << "one item per family";
    for (const std::string& n : names)
        EXPECT_NE(n[0], '.');

    // One face: the item itself stands for it.
    const MenuItemIndex single = ItemNamed(menu, fixed_advance_font::kFamilyName);
    ASSERT_NE(single, 0);
    MenuRef none = nullptr;
    // The reference starts as null and must still be null afterwards: a family with one face gets
    // no submenu.
    GetMenuItemHierarchicalMenu(menu, single, &none);
    EXPECT_EQ(none, nullptr);
    int16_t instance = 0;
    ATSUFontID font = atsuGetFontForFontMenuItem(180, single, cookie, &instance);
    ATSUFontID expected = 0;
    // Starts at -1, so the 0 checked below must have been written by the call.
    int16_t intrinsic = -1;
    ASSERT_EQ(atsuFONDtoFontID(fixed, 0, &expected, &intrinsic), noErr);
    EXPECT_EQ(intrinsic, 0);
    EXPECT_EQ(font, expected);
    EXPECT_EQ(instance, kFontDefaultInstance);

    // Four faces: a submenu of their style names in name order, each item its face.
    const MenuItemIndex family = ItemNamed(menu, "Liberation Sans");
    ASSERT_NE(family, 0);
    MenuRef sub = nullptr;
    ASSERT_EQ(GetMenuItemHierarchicalMenu(menu, family, &sub), noErr);
    ASSERT_TRUE(sub);
    std::vector<std::string> faces;
    for (MenuItemIndex i = 1; i <= CountMenuItems(sub); i++)
        faces.push_back(ItemText(sub, i));
    // The order is that of the names, not of the style numbers, which would put Regular first.
    EXPECT_EQ(faces, (std::vector<std::string>{"Bold", "Bold Italic", "Italic", "Regular"}));
    FMFontFamily f = 0;
    FMFontStyle style = -1;
    // Item 2 is "Bold Italic", whose style is bold (1) plus italic (2), hence 3. The lookup also
    // takes a null instance pointer when the caller needs just the font.
    ASSERT_EQ(FMGetFontFamilyInstanceFromFont(atsuGetFontForFontMenuItem(GetMenuID(sub), 2, cookie, nullptr), &f,
                                              &style), noErr);
    EXPECT_EQ(style, 3);
    EXPECT_EQ(atsuGetFontForFontMenuItem(GetMenuID(sub), 99, cookie, &instance), 0u) << "not an item of fonts";

    // A style takes a font and reads it back as its default instance.
    ATSUStyle atsu = nullptr;
    ASSERT_EQ(ATSUCreateStyle(&atsu), noErr);
    EXPECT_EQ(atsuSetStyleFontInstance(atsu, expected, kFontDefaultInstance), noErr);
    ATSUFontID back = 0;
    // Set back to 0, so that what is compared below comes from the style and not from the earlier
    // menu lookup.
    instance = 0;
    EXPECT_EQ(atsuGetStyleFontInstance(atsu, &back, &instance), noErr);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(instance, kFontDefaultInstance);
    ATSUDisposeStyle(atsu);

    // The submenus have the IDs 300 to 300 + submenus - 1. Each is taken out of the menu list
    // before it is disposed of, so the list doesn't keep a menu that is gone.
    for (int16_t i = 0; i < submenus; i++) {
        if (MenuRef m = GetMenuHandle(MenuID(300 + i))) {
            DeleteMenu(MenuID(300 + i));
            DisposeMenu(m);
        }
    }
    // The cookie goes after the last lookup. A null cookie is accepted and reported as no error.
    EXPECT_EQ(atsuDisposeFontMenuLookupCookie(cookie), noErr);
    EXPECT_EQ(atsuDisposeFontMenuLookupCookie(nullptr), noErr);
    DisposeMenu(menu);
}

// The best name of a code by the preferences, from the font's own name table.
TEST(FontMenus, TheBestFontNameFollowsThePreferences)
{
    // A Pascal string: the first byte is the length, 15 for "Liberation Sans" with its space.
    const unsigned char liberation[] = {15, 'L', 'i', 'b', 'e', 'r', 'a', 't', 'i', 'o', 'n', ' ', 'S', 'a', 'n', 's'};
    int16_t family = 0;
    GetFNum(liberation, &family);
    ASSERT_NE(family, 0);
    ATSUFontID font = 0;
    int16_t intrinsic = 0;
    ASSERT_EQ(atsuFONDtoFontID(family, 0, &font, &intrinsic), noErr);
    // Makes names of either encoding comparable. Macintosh names have one byte per character; the
    // others have two with the high byte first, so the characters of plain ASCII sit at the odd
    // offsets: 30 bytes give 15 characters.
    auto text = [](const std::vector<char>& bytes, int32_t platform) {
        std::string out;
        if (platform == kFontMacintoshPlatform)
            return std::string(bytes.begin(), bytes.end());
        for (size_t i = 1; i < bytes.size(); i += 2)
            out += bytes[i];   // UTF-16BE of ASCII
        return out;
    };
    struct Case {
        int32_t platform, script, language;
        int32_t gotPlatform;   // -1: any
    } cases[] = {
        {kFontNoPreference, kFontNoPreference, kFontNoPreference, -1},
        {3, 1, 0x409, 3},   // Windows, Unicode BMP, US English: that very name
        {3, kFontNoPreference, kFontNoPreference, 3},
    };
    for (const Case& c : cases) {
        // Copies, because the call writes the codes of the name it chose over the preferences it
        // was given.
        int32_t platform = c.platform, script = c.script, language = c.language;
        std::vector<char> bytes(256);
        size_t length = 0;
        uint32_t index = 0;
        ASSERT_EQ(atsuFindBestFontName(font, kFontFamilyName, &platform, &script, &language, bytes.size(),
                                       bytes.data(), &length, &index), noErr) << c.platform;
        // Cuts the buffer to the name's own bytes; otherwise the unused rest of the 256 would end
        // up in the compared string.
        bytes.resize(length);
        if (c.gotPlatform >= 0) {
            EXPECT_EQ(platform, c.gotPlatform);
        }
        EXPECT_EQ(text(bytes, platform), "Liberation Sans") << platform;
    }
    // The script holds a real code while the platform has no preference. A script code has meaning
    // only within a platform, so the pair is refused.
    int32_t platform = kFontNoPreference, script = 0, language = kFontNoPreference;
    uint32_t index = 0;
    EXPECT_EQ(atsuFindBestFontName(font, kFontFamilyName, &platform, &script, &language, 0, nullptr, nullptr, &index),
              paramErr) << "a script without a platform";
    // With the script back to no preference the request itself is valid, and what fails is the
    // name code 999, which the font doesn't have.
    script = kFontNoPreference;
    EXPECT_EQ(atsuFindBestFontName(font, 999, &platform, &script, &language, 0, nullptr, nullptr, &index),
              kFontNameNotFoundErr);
}

}  // namespace
