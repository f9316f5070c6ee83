// FontMenus.cpp - the font menu of the installed fonts, grouped by family.
#include "text/FontMenus.h"

#include "text/FontPanel.h"
#include "text/richtext/RichText.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <algorithm>
#include <cstring>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Gathers the faces of the installed families into a sorted list free of duplicates, turns that
// list into menu items and submenus, and returns a handle of entries that maps each chosen item
// back to its font. The menu id and item number recorded while building are the lookup key, so a
// cookie answers only for the menu it was built with and holds until it is disposed. Separate
// calls move a font in and out of an ATSUI style. The name search goes from a font to its file
// through fontconfig, then ranks the records of the file's name table through FreeType.
constexpr size_t kMaxNameBytes = 255;

struct FontNames {
    ATSUFontID font = 0;
    std::string family, style;
    int16_t instance = kFontDefaultInstance;
};

// Compares byte by byte as unsigned values after lowercasing, so bytes above 127 sort after ASCII
// instead of turning negative. When one text is a prefix of the other the shorter comes first:
// "Arial" before "Arial Black".
int CompareText(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int CompareFontNames(const FontNames& a, const FontNames& b)
{
    int c = CompareText(a.family, b.family);
    return c ? c : CompareText(a.style, b.style);
}

// A name cut to 255 bytes without splitting a character.
std::string MenuName(const std::string& name)
{
    if (name.size() <= kMaxNameBytes)
        return name;
    // name[cut] is the first byte dropped. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut would fall inside a character, so it moves back. With a three-byte character at 254 to
    // 256, name[255] is a continuation and name[254] a lead byte, so 254 bytes are kept.
    size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        cut--;
    return name.substr(0, cut);
}

OSStatus AppendMenuName(MenuRef menu, const std::string& name, MenuItemIndex* item)
{
    // Appended as plain text first, then given its name, so characters the menu text language gives a
    // meaning to are shown as they are.
    OSStatus err = AppendMenuItemTextWithCFString(menu, CFSTR("some text"), 0, 0, item);
    if (err)
        return err;
    CFStringRef text = CFStringCreateWithCString(nullptr, MenuName(name).c_str(), kCFStringEncodingUTF8);
    if (!text)
        return noErr;
    err = SetMenuItemTextWithCFString(menu, *item, text);
    CFRelease(text);
    return err;
}

void AddEntry(std::vector<FontMenuLookupEntry>* entries, MenuID menu, MenuItemIndex item, const FontNames& r)
{
    entries->push_back(FontMenuLookupEntry{menu, item, r.font, r.instance});
}

}  // namespace

OSStatus atsuFONDtoFontID(int16_t family, int16_t style, ATSUFontID* font, int16_t* intrinsicStyle)
{
    return FMGetFontFromFontFamilyInstance(family, style, font, intrinsicStyle);
}

OSStatus atsuAppendFontMenu(MenuRef menu, MenuID firstSubmenuID, int16_t* submenuCount, Handle* cookie)
{
    if (submenuCount)
        *submenuCount = 0;
    if (cookie)
        *cookie = nullptr;
    std::vector<FontNames> list;
    // The list is completed before the menu is touched, because grouping needs the faces of a
    // family side by side whatever order the font manager gives them in.
    FMFontFamilyIterator families{};
    if (OSStatus err = FMCreateFontFamilyIterator(nullptr, nullptr, kFMDefaultOptions, &families))
        return err;
    FMFontFamily family = kInvalidFontFamily;
    while (FMGetNextFontFamily(&families, &family) == noErr) {
        const std::string name = RichFontFamilyName(family);
        if (name.empty() || name[0] == '.' || name[0] == '%')
            continue;
        FMFontFamilyInstanceIterator faces{};
        if (FMCreateFontFamilyInstanceIterator(family, &faces) != noErr)
            continue;
        FMFont font = kInvalidFont;
        FMFontStyle style = 0;
        FMFontSize size = 0;
        while (FMGetNextFontFamilyInstance(&faces, &font, &style, &size) == noErr) {
            FontNames r{font, name, FontChooserFaceName(style), kFontDefaultInstance};
            // Inserting at the lower bound keeps the list sorted throughout. A face comparing
            // equal to the one already there is dropped, so the first one met supplies the font
            // id; the comparison ignores case, so "Arial" and "ARIAL" count as one family.
            auto at = std::lower_bound(list.begin(), list.end(), r,
                                       [](const FontNames& a, const FontNames& b) { return CompareFontNames(a, b) < 0; });
            if (at == list.end() || CompareFontNames(*at, r) != 0)
                list.insert(at, r);
        }
        FMDisposeFontFamilyInstanceIterator(&faces);
    }
    FMDisposeFontFamilyIterator(&families);

    // Allocated before the first item is appended, so running out of memory here leaves the menu
    // unchanged. A face yields at most one entry, which makes the list's size an upper bound; the
    // minimum of one avoids asking for an empty block when there are no fonts.
    Handle entries = NewHandle(Size(sizeof(FontMenuLookupEntry) * std::max<size_t>(list.size(), 1)));
    if (!entries)
        return MemError() ? MemError() : OSErr(memFullErr);
    std::vector<FontMenuLookupEntry> made;
    int16_t submenus = 0;
    for (size_t i = 0; i < list.size();) {
        // Finds the end of the run of faces sharing a family. For Arial Bold, Arial Regular,
        // Courier Regular the first pass has i = 0 and end = 2 and makes a submenu; the second has
        // i = 2 and end = 3 and makes a plain item.
        size_t end = i + 1;
        while (end < list.size() && CompareText(list[end].family, list[i].family) == 0)
            end++;
        MenuItemIndex item = 0;
        if (OSStatus err = AppendMenuName(menu, list[i].family, &item)) {
            DisposeHandle(entries);
            return err;
        }
        // Only an item that stands for a face gets an entry. The parent item of a submenu has
        // none, so looking it up gives 0.
        if (end - i == 1) {
            AddEntry(&made, GetMenuID(menu), item, list[i]);
        } else {
            // Ids follow the families that have several faces, not the list position: with a first
            // id of 100 the first such family gets 100 and the next 101. The caller needs that
            // range of ids free.
            const MenuID id = MenuID(firstSubmenuID + submenus);
            submenus++;
            MenuRef sub = nullptr;
            if (CreateNewMenu(id, 0, &sub) == noErr && sub) {
                CFStringRef title = CFStringCreateWithCString(nullptr, MenuName(list[i].family).c_str(),
                                                              kCFStringEncodingUTF8);
                if (title) {
                    SetMenuTitleWithCFString(sub, title);
                    CFRelease(title);
                }
                for (size_t k = i; k < end; k++) {
                    MenuItemIndex subItem = 0;
                    if (AppendMenuName(sub, list[k].style, &subItem) == noErr)
                        AddEntry(&made, id, subItem, list[k]);
                }
                // hierMenu puts the submenu in the submenu part of the menu list, not in the menu
                // bar, where the Menu Manager can find it by id.
                InsertMenu(sub, hierMenu);
                SetMenuItemHierarchicalMenu(menu, item, sub);
            }
        }
        i = end;
    }
    // The lookup derives its entry count from the handle's size, so the block is cut to exactly
    // the entries made. The master pointer is read after this, since resizing may move the block.
    SetHandleSize(entries, Size(sizeof(FontMenuLookupEntry) * made.size()));
    if (!made.empty())
        std::copy(made.begin(), made.end(), reinterpret_cast<FontMenuLookupEntry*>(*entries));
    if (submenuCount)
        *submenuCount = submenus;
    // Ownership passes to a caller that asked for the cookie; otherwise the entries are released
    // here and only the menu remains.
    if (cookie)
        *cookie = entries;
    else
        DisposeHandle(entries);
    return noErr;
}

ATSUFontID atsuGetFontForFontMenuItem(MenuID menuID, MenuItemIndex item, Handle cookie, int16_t* instance)
{
    if (!cookie)
        return 0;
    const size_t count = size_t(GetHandleSize(cookie)) / sizeof(FontMenuLookupEntry);
    const FontMenuLookupEntry* e = reinterpret_cast<const FontMenuLookupEntry*>(*cookie);
    // Both the menu id and the item must agree, as item numbers start again at 1 in each submenu.
    // The cookie is dereferenced without locking, which holds because nothing in the loop
    // allocates or moves memory.
    for (size_t i = 0; i < count; i++) {
        if (e[i].menuID == menuID && e[i].item == item) {
            if (instance)
                *instance = e[i].instance;
            return e[i].font;
        }
    }
    return 0;
}

OSStatus atsuDisposeFontMenuLookupCookie(Handle cookie)
{
    if (!cookie)
        return noErr;
    DisposeHandle(cookie);
    return MemError();
}

OSStatus atsuSetStyleFontInstance(ATSUStyle style, ATSUFontID font, int16_t)
{
    const ATSUAttributeTag tag = kATSUFontTag;
    const ByteCount size = sizeof font;
    ATSUAttributeValuePtr value = &font;
    return ATSUSetAttributes(style, 1, &tag, &size, &value);
}

OSStatus atsuGetStyleFontInstance(ATSUStyle style, ATSUFontID* font, int16_t* instance)
{
    // Read into a local so that a failing status, including the one for a font never set in the
    // style, returns with both outputs untouched. Either output may be null.
    ATSUFontID f = 0;
    OSStatus err = ATSUGetAttribute(style, kATSUFontTag, sizeof f, &f, nullptr);
    if (err)
        return err;
    if (font)
        *font = f;
    if (instance)
        *instance = kFontDefaultInstance;
    return noErr;
}

// ---- Font names ----------------------------------------------------------------------------------------

namespace {

// The file of an installed face, found by its PostScript name; empty when none.
std::string FontFile(ATSUFontID font, int* faceIndex)
{
    // The PostScript name is the link between the two libraries' ideas of a font: fontconfig knows
    // nothing of the ATSUI id. The first listed match is used.
    std::string postScript;
    if (!FontPostScriptName(font, &postScript))
        return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(postScript.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::string file;
    if (set && set->nfont > 0) {
        FcChar8* path = nullptr;
        int index = 0;
        // The path belongs to the pattern inside the set, so it is copied into a string before the
        // set is destroyed. faceIndex is written only when an index is found; the caller starts it
        // at 0.
        if (FcPatternGetString(set->fonts[0], FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(set->fonts[0], FC_INDEX, 0, &index) == FcResultMatch)
            *faceIndex = index;
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}

// A negative wanted value accepts anything in that field, so three negatives match every encoding.
bool Matches(const FontNameEncoding& e, const FontNameEncoding& want)
{
    return (want.platform < 0 || want.platform == e.platform) && (want.script < 0 || want.script == e.script) &&
           (want.language < 0 || want.language == e.language);
}

// Whether candidate is a better encoding than best for the preferences.
bool BetterEncoding(const FontNameEncoding& candidate, const FontNameEncoding& best, const FontNameEncoding& want)
{
    const bool c = Matches(candidate, want), b = Matches(best, want);
    if (b && !c)
        return false;
    if (c && !b)
        return true;
    // Both match (only the criteria asked as "any" decide) or neither does (all decide).
    const bool all = !c;
    // Macintosh beats Unicode, and either beats other platforms. With no preferences, a platform 1
    // record replaces a platform 3 one. Two different platforms that are neither, such as 2 and 3,
    // are not ranked here and fall through to the language.
    if ((all || want.platform < 0) && candidate.platform != best.platform) {
        if (candidate.platform == kFontMacintoshPlatform || best.platform == kFontMacintoshPlatform)
            return candidate.platform == kFontMacintoshPlatform;
        if (candidate.platform == kFontUnicodePlatform || best.platform == kFontUnicodePlatform)
            return candidate.platform == kFontUnicodePlatform;
    }
    if ((all || want.script < 0) && candidate.platform == kFontMacintoshPlatform &&
        best.platform == kFontMacintoshPlatform && candidate.script != best.script)
        return candidate.script < best.script;
    if ((all || want.language < 0) && candidate.language != best.language)
        return candidate.language < best.language;
    // A tie is not better, so the record earlier in the table stays.
    return false;
}

}  // namespace

OSStatus atsuFindBestFontName(ATSUFontID font, uint32_t code, int32_t* platform, int32_t* script,
                              int32_t* language, size_t bufferSize, void* buffer, size_t* length,
                              uint32_t* index)
{
    if (!platform || !script || !language || !index)
        return paramErr;
    // The three preferences are also outputs, so they are copied before anything can overwrite
    // them.
    const FontNameEncoding want{*platform, *script, *language};
    // Script codes have a meaning only within a platform, so a script alone cannot be matched.
    if (want.script >= 0 && want.platform < 0)
        return paramErr;
    int faceIndex = 0;
    const std::string file = FontFile(font, &faceIndex);
    if (file.empty())
        return kATSUInvalidFontErr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return memFullErr;
    FT_Face face = nullptr;
    OSStatus status = kFontNameNotFoundErr;
    if (FT_New_Face(library, file.c_str(), faceIndex, &face) == 0) {
        const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
        int best = -1;
        FontNameEncoding bestEncoding{};
        FT_SfntName bestName{};
        for (FT_UInt i = 0; i < count; i++) {
            FT_SfntName name;
            if (FT_Get_Sfnt_Name(face, i, &name) || name.name_id != code)
                continue;
            const FontNameEncoding e{name.platform_id, name.encoding_id, name.language_id};
            // With all three given a match cannot be improved on, so the scan stops.
            if (want.platform >= 0 && want.script >= 0 && want.language >= 0 && Matches(e, want)) {
                best = int(i), bestEncoding = e, bestName = name;
                break;
            }
            if (best < 0 || BetterEncoding(e, bestEncoding, want))
                best = int(i), bestEncoding = e, bestName = name;
        }
        // Outputs change only when a name was found. The string points into memory owned by the
        // face, so it is copied before FT_Done_Face. *length is the full stored length even when
        // the buffer is smaller; a null buffer just asks for it. No terminator is added.
        if (best >= 0) {
            *platform = bestEncoding.platform;
            *script = bestEncoding.script;
            *language = bestEncoding.language;
            *index = uint32_t(best);
            if (length)
                *length = bestName.string_len;
            if (buffer)
                std::memcpy(buffer, bestName.string, std::min<size_t>(bufferSize, bestName.string_len));
            status = noErr;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return status;
}
