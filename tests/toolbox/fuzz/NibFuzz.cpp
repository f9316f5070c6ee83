// NibFuzz.cpp - nib files as a damaged or edited bundle may hold them: every window, menu and menu bar a nib
// names is made or refused whole with a reason, and what is made is a real window or menu that goes again
// without a trace.
//
// Input: the nib file (an XML or binary property list) as it stands, read from a bundle of its own.
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void WriteFile(const std::string& path, const void* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
}

// The bundle the nib is read from: its own share folder, with the application's fonts taken first (text is
// measured with them whatever the bundle holds).
const test_support::ScratchFolder& Bundle()
{
    static test_support::ScratchFolder folder("nib-fuzz");
    static bool made = [] {
        UseApplicationFonts();
        const std::string info = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                                 "<string>org.example.nibfuzz</string></dict></plist>";
        WriteFile(folder.Path("Info.plist"), info.data(), info.size());
        setenv("CORVANTINE_SHARE", folder.Path().c_str(), 1);
        setenv("LANGUAGE", "en", 1);
        return true;
    }();
    (void)made;
    return folder;
}

// The keys of the nib's part (windows, menus or menu-bars), read as the nib reader reads the file.
std::vector<CFStringRef> NamesIn(CFPropertyListRef plist, const char* part)
{
    std::vector<CFStringRef> names;
    if (!plist || CFGetTypeID(plist) != kCFTypeIDDictionary)
        return names;
    CFStringRef key = CFStringCreateWithUTF8(part);
    CFTypeRef value = CFDictionaryGetValue(static_cast<CFDictionaryRef>(plist), key);
    CFRelease(key);
    if (!value || CFGetTypeID(value) != kCFTypeIDDictionary)
        return names;
    auto dict = static_cast<CFDictionaryRef>(value);
    std::vector<const void*> keys(size_t(CFDictionaryGetCount(dict)));
    CFDictionaryGetKeysAndValues(dict, keys.data(), nullptr);
    for (const void* k : keys)
        if (CFGetTypeID(k) == kCFTypeIDString && names.size() < 8)
            names.push_back(static_cast<CFStringRef>(k));
    return names;
}

// Every menu reachable from menu through its items' submenus.
void Reach(MenuRef menu, std::set<uint32_t>& seen)
{
    if (!menu || !seen.insert(menu.Id()).second)
        return;
    const UInt16 items = CountMenuItems(menu);
    for (UInt16 i = 1; i <= items; ++i) {
        MenuRef sub = nullptr;
        if (GetMenuItemHierarchicalMenu(menu, i, &sub) == noErr)
            Reach(sub, seen);
    }
}

// Takes the menus out of every list and disposes of them.
void DisposeMenus(const std::set<uint32_t>& menus)
{
    ClearMenuBar();
    for (uint32_t id : menus) {
        const MenuRef menu = MenuRef::FromId(id);
        const MenuID menuID = GetMenuID(menu);
        if (GetMenuHandle(menuID) == menu)
            DeleteMenu(menuID);
    }
    for (uint32_t id : menus)
        DisposeMenu(MenuRef::FromId(id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (256u << 10))
        return 0;
    WriteFile(Bundle().Path("fuzz.nib"), data, size);
    IBNibRef nib = nullptr;
    const OSStatus opened = CreateNibReference(CFSTR("fuzz"), &nib);
    if (opened != noErr) {
        Check(nib == nullptr && !NibLastError().empty());
        return 0;
    }
    CFDataRef bytes = CFDataCreate(nullptr, data, CFIndex(size));
    CFPropertyListRef plist = CFPropertyListCreateWithData(nullptr, bytes, kCFPropertyListImmutable, nullptr, nullptr);
    CFRelease(bytes);
    Check(plist != nullptr);

    for (CFStringRef name : NamesIn(plist, "windows")) {
        WindowRef window = 0;
        const OSStatus status = CreateWindowFromNib(nib, name, &window);
        Check((status == noErr) == (window != 0));
        if (window) {
            Check(!IsWindowVisible(window));
            DisposeWindow(window);
        }
    }
    std::set<uint32_t> menus;
    for (CFStringRef name : NamesIn(plist, "menus")) {
        MenuRef menu = nullptr;
        const OSStatus status = CreateMenuFromNib(nib, name, &menu);
        Check((status == noErr) == bool(menu));
        Reach(menu, menus);
        DisposeMenus(menus);
        menus.clear();
    }
    for (CFStringRef name : NamesIn(plist, "menu-bars")) {
        Handle bar = nullptr;
        if (CreateMenuBarFromNib(nib, name, &bar) != noErr) {
            Check(bar == nullptr);
            continue;
        }
        uint16_t count = 0;
        Check(GetHandleSize(bar) >= 2);
        std::memcpy(&count, *bar, 2);
        Check(GetHandleSize(bar) == Size(2 + 4 * size_t(count)));
        for (uint16_t i = 0; i < count; ++i) {
            uint32_t id = 0;
            std::memcpy(&id, *bar + 2 + 4 * i, 4);
            Reach(MenuRef::FromId(id), menus);
        }
        DisposeHandle(bar);
        DisposeMenus(menus);
        menus.clear();
    }
    CFRelease(plist);
    DisposeNibReference(nib);
    return 0;
}
