// RecentItems.cpp - the Open Recent menu over the application's preferences (see the header).
#include "shell/RecentItems.h"

#include "UI_Sources/UIFile/NotebookFile.h"
#include "chart/objects/ChartObjects.h"
#include "document/notebook/Notebook.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "shell/FileCommands.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"
#include "toolbox/files/Aliases.h"

#include <cstring>

// Keeps a list of recently used files in the preferences and mirrors it in a submenu. A file
// enters the stored list through RecentItems_Update, and RecentItems_PopulateMenu then rebuilds
// the menu from that list, so the preferences are the source and the menu items a copy. A document
// item carries its file reference as a menu property, which OpenRecentFile reads when the item is
// chosen. Start-up, add, clear and open share gRecentItemsMenu: InitRecentItemsMenu has to set it
// first, and while it is 0 the RecentItems_ functions that take a menu answer paramErr and change
// nothing.
MenuRef gRecentItemsMenu = 0;

namespace {

constexpr OSStatus kPreferencesError = -4960;
constexpr MenuCommand kOpenRecentCommand = FOUR_CHAR_CODE("OPNR");
// The nib's separator and Clear Menu, after the document items.
constexpr UInt16 kFixedItems = 2;

// value as a Ref when it is of type, else null.
template <typename Ref>
Ref Typed(CFTypeRef value, CFTypeID type)
{
    // Preferences can hold a value of some other type under the same key, so the type is compared
    // before the cast. The null test comes first because CFGetTypeID needs a real object; an
    // absent dictionary key therefore comes out as null too.
    return value && CFGetTypeID(value) == type ? static_cast<Ref>(value) : nullptr;
}

// The file an alias names, found without asking anyone.
bool ResolveEntry(CFDataRef aliasBytes, FSRef* file)
{
    // The Alias Manager works on a handle, so the stored bytes are copied into a new one, which
    // this function owns and disposes of whether or not the file is found.
    const CFIndex length = CFDataGetLength(aliasBytes);
    Handle alias = NewHandle(Size(length));
    if (!alias)
        return false;
    if (length > 0)
        std::memcpy(*alias, CFDataGetBytePtr(aliasBytes), size_t(length));
    FSSpec spec{};
    Boolean changed = false;
    // Only a clean noErr from both calls counts as found. The changed flag is not used, so the
    // stored alias keeps its old bytes even when the file has moved.
    const bool found = ResolveAlias(nullptr, alias, &spec, &changed) == noErr && FSpMakeFSRef(&spec, file) == noErr;
    DisposeHandle(alias);
    return found;
}

}  // namespace

// A constant string: callers use it without releasing it.
CFStringRef RecentDocsKey() { return CFSTR("Recent Docs"); }

OSStatus RecentItems_SetMaxItems(MenuRef menu, uint16_t maximum)
{
    if (!menu)
        return paramErr;
    const OSStatus status = SetMenuItemProperty(menu, 0, kRecentItemsCreator, kRecentMaxItemsTag, sizeof maximum,
                                                &maximum);
    // Only document items are counted, without the two fixed ones at the end. With 12 items in the
    // menu and a maximum of 8, documents is 10, so 2 items are deleted from item 9 on and the
    // separator and Clear Menu move up. Raising the maximum adds nothing until the menu is
    // populated again.
    const UInt16 count = CountMenuItems(menu);
    const UInt16 documents = count > kFixedItems ? UInt16(count - kFixedItems) : 0;
    if (documents > maximum)
        DeleteMenuItems(menu, MenuItemIndex(maximum + 1), documents - maximum);
    return status;
}

OSStatus RecentItems_GetMaxItems(MenuRef menu, uint16_t* maximum)
{
    if (!menu || !maximum)
        return paramErr;
    return GetMenuItemProperty(menu, 0, kRecentItemsCreator, kRecentMaxItemsTag, sizeof *maximum, nullptr, maximum);
}

OSStatus RecentItems_GetMenuItemFile(MenuRef menu, MenuItemIndex item, FSRef* file)
{
    if (!menu || !file)
        return paramErr;
    // An item that never had a file stored on it, such as the separator, gives the error of the
    // property lookup.
    return GetMenuItemProperty(menu, item, kRecentItemsCreator, kRecentFileTag, sizeof *file, nullptr, file);
}

OSStatus RecentItems_PopulateMenu(MenuRef menu, CFStringRef key, MenuCommand command)
{
    if (!menu || !key)
        return paramErr;
    // Items already in the menu are reused as slots: the first entries overwrite them, further
    // ones are inserted, and slots left over are deleted at the end.
    const UInt16 count = CountMenuItems(menu);
    const UInt16 slots = count > kFixedItems ? UInt16(count - kFixedItems) : 0;
    UInt16 placed = 0;
    OSStatus first = noErr;
    // Remembers the first failure only and lets the loop go on, so one bad item does not keep the
    // later ones out of the menu.
    auto note = [&first](OSStatus status) {
        if (first == noErr && status != noErr)
            first = status;
    };

    CFPropertyListRef stored = CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication);
    if (CFArrayRef list = Typed<CFArrayRef>(stored, CFArrayGetTypeID())) {
        CFIndex n = CFArrayGetCount(list);
        uint16_t maximum = 0;
        // The limit applies to stored entries before unusable ones are skipped. With a maximum of
        // 8 and two missing files among the first eight, six items appear even if the list is
        // longer. When the menu has no maximum set, the whole list is walked.
        if (RecentItems_GetMaxItems(menu, &maximum) == noErr && n > maximum)
            n = maximum;
        for (CFIndex i = 0; i < n; ++i) {
            CFDictionaryRef entry = Typed<CFDictionaryRef>(CFArrayGetValueAtIndex(list, i), CFDictionaryGetTypeID());
            if (!entry)
                continue;
            CFStringRef name = Typed<CFStringRef>(CFDictionaryGetValue(entry, CFSTR("Name")), CFStringGetTypeID());
            CFDataRef alias = Typed<CFDataRef>(CFDictionaryGetValue(entry, CFSTR("Alias")), CFDataGetTypeID());
            FSRef file{};
            if (!name || !alias || !ResolveEntry(alias, &file))
                continue;
            // Counted only once the entry has proved usable, so the items stay contiguous from 1
            // whatever was skipped.
            ++placed;
            const MenuItemIndex item = placed;
            // Insertion is after the item given. With 2 slots, the third entry goes in after item
            // 2 and becomes item 3, ahead of the separator. The ignore-meta attribute keeps
            // characters in a file name from being read as menu formatting.
            if (placed > slots) {
                note(InsertMenuItemTextWithCFString(menu, name, MenuItemIndex(placed - 1), kMenuItemAttrIgnoreMeta,
                                                    command));
            } else {
                note(SetMenuItemTextWithCFString(menu, item, name));
                note(SetMenuItemCommandID(menu, item, command));
            }
            const OSStatus kept = SetMenuItemProperty(menu, item, kRecentItemsCreator, kRecentFileTag, sizeof file,
                                                        &file);
            // An item whose file could not be stored has nothing to open, so it is shown disabled.
            // Enabling is explicit because a reused slot may have been disabled earlier.
            if (kept == noErr)
                EnableMenuItem(menu, item);
            else
                DisableMenuItem(menu, item);
            note(kept);
        }
    } else {
        // Nothing, or something that is not a list: no entries, and nothing left to trip over next time.
        CFPreferencesSetAppValue(key, nullptr, kCFPreferencesCurrentApplication);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    }
    // Released only after the loop, since list, entry, name and alias are all borrowed from it.
    if (stored)
        CFRelease(stored);
    // With 5 slots and 3 entries placed, items 4 and 5 go. When the list is empty or missing,
    // every document item goes.
    if (placed < slots)
        DeleteMenuItems(menu, MenuItemIndex(placed + 1), slots - placed);
    return first;
}

OSStatus RecentItems_Update(CFStringRef key, const FSRef* file, Boolean synchronize)
{
    if (!key || !file)
        return paramErr;
    FSSpec spec{};
    OSStatus status = FSGetCatalogInfo(file, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr);
    Handle alias = nullptr;
    if (status == noErr)
        status = NewAlias(nullptr, &spec, &alias);
    if (status != noErr)
        return status;

    // CFDataCreate copies the bytes, so the alias handle can be disposed of at once.
    CFDataRef bytes = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(*alias), CFIndex(GetHandleSize(alias)));
    DisposeHandle(alias);
    CFURLRef url = CFURLCreateFromFSRef(nullptr, file);
    CFStringRef name = url ? CFURLCopyLastPathComponent(url) : nullptr;
    if (url)
        CFRelease(url);
    if (!bytes || !name) {
        if (bytes)
            CFRelease(bytes);
        if (name)
            CFRelease(name);
        return kPreferencesError;
    }

    CFPropertyListRef stored = CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication);
    CFArrayRef old = Typed<CFArrayRef>(stored, CFArrayGetTypeID());
    // The preferences value is immutable, so the change is made on a copy. The copy retains its
    // elements, which allows stored to be released before the list is used.
    CFMutableArrayRef list = old ? CFArrayCreateMutableCopy(nullptr, 0, old)
                                 : CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    if (stored)
        CFRelease(stored);
    // One entry per name, whatever its folder: the menu shows names only.
    for (CFIndex i = CFArrayGetCount(list) - 1; i >= 0; --i) {
        CFDictionaryRef entry = Typed<CFDictionaryRef>(CFArrayGetValueAtIndex(list, i), CFDictionaryGetTypeID());
        CFStringRef had = entry ? Typed<CFStringRef>(CFDictionaryGetValue(entry, CFSTR("Name")), CFStringGetTypeID())
                          : nullptr;
        if (had && CFStringCompare(had, name, kCFCompareLocalized) == kCFCompareEqualTo)
            CFArrayRemoveValueAtIndex(list, i);
    }
    const void* keys[] = {CFSTR("Name"), CFSTR("Alias")};
    const void* values[] = {name, bytes};
    CFDictionaryRef entry =
        CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // The array retains the entry, and the entry its name and bytes, so the local references are
    // released below. Position 0 makes this file the newest.
    CFArrayInsertValueAtIndex(list, 0, entry);
    CFPreferencesSetAppValue(key, list, kCFPreferencesCurrentApplication);
    CFRelease(entry);
    CFRelease(list);
    CFRelease(name);
    CFRelease(bytes);
    if (synchronize && !CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication))
        return kPreferencesError;
    return noErr;
}

OSStatus RecentItems_Clear(CFStringRef key)
{
    if (key) {
        // Setting a null value removes the key altogether.
        CFPreferencesSetAppValue(key, nullptr, kCFPreferencesCurrentApplication);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    }
    return paramErr;
}

OSStatus RecentItems_DisableOpenItems(MenuRef menu)
{
    if (!menu)
        return paramErr;
    const UInt16 count = CountMenuItems(menu);
    for (MenuItemIndex item = 1; item <= count; ++item) {
        FSRef file{};
        FSSpec spec{};
        // The steps run in order, each filling what the next one reads: the stored reference gives
        // the spec, and the spec is what FileIsOwned looks up. A failure on the way disables the
        // item just as an open document does.
        const bool open = RecentItems_GetMenuItemFile(menu, item, &file) != noErr
                          || FSGetCatalogInfo(&file, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) != noErr
                          || FileIsOwned(&spec);
        if (open)
            DisableMenuItem(menu, item);
        else
            EnableMenuItem(menu, item);
    }
    return noErr;
}

void InitRecentItemsMenu()
{
    MenuRef owner = 0;
    MenuItemIndex item = 0;
    gRecentItemsMenu = 0;
    // Searches from the root menu for the first item with the command, then takes its submenu. If
    // either step fails the variable is put back to 0, and the two calls below do nothing.
    if (GetIndMenuItemWithCommandID(0, kOpenRecentCommand, 1, &owner, &item) != noErr
        || GetMenuItemHierarchicalMenu(owner, item, &gRecentItemsMenu) != noErr)
        gRecentItemsMenu = 0;
    // Has to precede the filling, which reads the maximum from the menu.
    RecentItems_SetMaxItems(gRecentItemsMenu, kRecentItemsShown);
    RecentItems_PopulateMenu(gRecentItemsMenu, RecentDocsKey(), 0);
}

int16_t AddRecentItem(const FSSpec* file)
{
    FSRef ref{};
    const OSErr status = file ? FSpMakeFSRef(file, &ref) : OSErr(paramErr);
    if (ShowNoWindows)
        return status;   // a windowless run (the command line, printing) leaves the user's list alone
    // A file without a reference is not recorded, but the menu is still rebuilt, which also drops
    // items whose files have gone since.
    if (status == noErr)
        RecentItems_Update(RecentDocsKey(), &ref, true);
    RecentItems_PopulateMenu(gRecentItemsMenu, RecentDocsKey(), 0);
    return status;
}

int16_t ClearRecentItems(uint32_t)
{
    RecentItems_Clear(RecentDocsKey());
    // With the key gone, populating finds no list and deletes the document items.
    RecentItems_PopulateMenu(gRecentItemsMenu, RecentDocsKey(), 0);
    return 1;
}

int16_t OpenRecentFile(MenuItemIndex item)
{
    FSRef ref{};
    FSSpec spec{};
    FileParamRec record{};
    const bool known = RecentItems_GetMenuItemFile(gRecentItemsMenu, item, &ref) == noErr
                       && FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) == noErr;
    if (known) {
        // The data window fills the record first; spec and quiet are set afterwards so that they
        // hold whatever it wrote.
        DataWindClass(kMsgGetFilingInfo, 0, &record);
        record.spec = spec;
        record.quiet = 1;
        if (FileClass(kMsgGetFileInfo, 0, &record))
            return OpenItemDoEnd(&record);
    }
    // Reached when the item has no file, the file is gone, or its information cannot be read.
    // Rebuilding takes an unresolvable entry out of the menu but leaves it in the stored list.
    OKAlert(kRecentFileMissingMessage);
    RecentItems_PopulateMenu(gRecentItemsMenu, RecentDocsKey(), 0);
    return 0;
}
