// LocaleTables.cpp - the LCID <-> locale tables of the bundle, the currency tables built from them, and
// the Japanese-edition test.
#include "core/LocaleFormatter.h"

#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"

#include <algorithm>
#include <cstdio>

namespace {

// Shared tables, each holding one reference owned here. InitQVLocaleStuff fills the first three
// from the bundle, and CreateLocaleWithLCID reads the first. CurrencyMenuItems derives the two
// name tables from gCurrencyCodeToLCID, so it yields items only after a successful
// InitQVLocaleStuff. Both functions release the old tables before building new ones.
CFDictionaryRef gLCIDToLocale = nullptr;
CFDictionaryRef gLocaleToLCID = nullptr;
CFMutableDictionaryRef gCurrencyCodeToLCID = nullptr;
CFMutableDictionaryRef gCurrencyNameToLCID = nullptr;
CFMutableDictionaryRef gLCIDToCurrencyName = nullptr;

// Accepts null. It clears just the variable passed in; the loops below pass copies, so the globals
// must be reassigned straight afterwards.
void Drop(CFTypeRef& ref) {
    if (ref) CFRelease(ref);
    ref = nullptr;
}

// A dictionary from the bundle resource name.plist, or null when it is missing or not a dictionary.
CFDictionaryRef LoadBundleDictionary(const char* name) {
    CFStringRef n = CFStringCreateWithUTF8(name);
    CFURLRef url = CFBundleCopyResourceURL(CFBundleGetMainBundle(), n, CFSTR("plist"), nullptr);
    CFRelease(n);
    if (!url) return nullptr;
    CFDataRef data = nullptr;
    const bool read = CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, nullptr);
    CFRelease(url);
    if (!read) return nullptr;
    CFPropertyListRef plist = CFPropertyListCreateWithData(nullptr, data, 0, nullptr, nullptr);
    CFRelease(data);
    // A property list may have an array, string or number at its root, so the type is checked
    // before the cast below.
    if (plist && CFGetTypeID(plist) != CFDictionaryGetTypeID()) {
        CFRelease(plist);
        plist = nullptr;
    }
    return static_cast<CFDictionaryRef>(plist);
}

// The LCID a value of "l2LCID.plist" holds: a number or a numeric string; 0 when neither.
FormatExtra LCIDOf(CFTypeRef value) {
    if (!value) return 0;
    if (CFGetTypeID(value) == CFNumberGetTypeID()) {
        int64_t n = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &n);
        // Zero doubles as "no LCID", so negative numbers and those over 32 bits fall back to it
        // instead of being cut to a wrong id.
        return n > 0 && n <= 0xFFFFFFFFLL ? static_cast<FormatExtra>(n) : 0;
    }
    if (CFGetTypeID(value) == CFStringGetTypeID()) {
        SInt32 n = CFStringGetIntValue(static_cast<CFStringRef>(value));
        return n > 0 ? static_cast<FormatExtra>(n) : 0;
    }
    return 0;
}

// Alphabetical in the current locale's collation (accented names sort with their base letters).
void SortByName(std::vector<CurrencyMenuItem>* items) {
    std::vector<std::pair<CFStringRef, CurrencyMenuItem>> keyed;
    // The CFString key is made once per item rather than at each comparison. std::move is only a
    // cast here, so item.name is still intact when the key is created from it.
    for (CurrencyMenuItem& item : *items) keyed.emplace_back(CFStringCreateWithUTF8(item.name), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first) return a.second.name < b.second.name;
        return CFStringCompare(a.first, b.first, kCFCompareLocalized | kCFCompareCaseInsensitive) == kCFCompareLessThan;
    });
    items->clear();
    for (auto& [key, item] : keyed) {
        if (key) CFRelease(key);
        items->push_back(std::move(item));
    }
}

// The caller releases the number. 64 bits hold the whole range LCIDOf accepts, up to 4294967295.
CFNumberRef NewLCIDNumber(FormatExtra lcid) {
    int64_t n = lcid;
    return CFNumberCreate(nullptr, kCFNumberSInt64Type, &n);
}

}  // namespace

// Any nonzero LCID gives null until InitQVLocaleStuff has loaded the table.
CFLocaleRef CreateLocaleWithLCID(FormatExtra lcid) {
    if (lcid == 0) return CFLocaleCopyCurrent();
    if (!gLCIDToLocale) return nullptr;
    char key[16];
    // The table's keys are padded decimal text, so 1033 is looked up as "00001033"; an unpadded
    // key would not match.
    std::snprintf(key, sizeof key, "%08u", static_cast<unsigned>(lcid));
    CFStringRef k = CFStringCreateWithUTF8(key);
    // A Get result is borrowed from the table, so ident is not released.
    auto ident = static_cast<CFStringRef>(CFDictionaryGetValue(gLCIDToLocale, k));
    CFRelease(k);
    if (!ident || CFGetTypeID(ident) != CFStringGetTypeID()) return nullptr;
    return CFLocaleCreate(nullptr, ident);
}

// The two name tables are not touched here; they keep their contents until CurrencyMenuItems runs
// again.
void InitQVLocaleStuff() {
    CFTypeRef old[] = {gLCIDToLocale, gLocaleToLCID, gCurrencyCodeToLCID};
    for (CFTypeRef r : old) Drop(r);
    gLCIDToLocale = LoadBundleDictionary("LCID2l");
    gLocaleToLCID = LoadBundleDictionary("l2LCID");
    gCurrencyCodeToLCID = nullptr;
    // Without this table there are no locales to walk, and the currency-code table stays null.
    if (!gLocaleToLCID) return;
    gCurrencyCodeToLCID = CFDictionaryCreateMutable(nullptr, gLCIDToLocale ? CFDictionaryGetCount(gLCIDToLocale) : 0,
                                                    &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // Walk the locales by ascending LCID so that the first locale met for a currency is a fixed one.
    const CFIndex n = CFDictionaryGetCount(gLocaleToLCID);
    std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
    CFDictionaryGetKeysAndValues(gLocaleToLCID, keys.data(), values.data());
    std::vector<std::pair<FormatExtra, CFStringRef>> order;
    for (CFIndex i = 0; i < n; ++i) {
        FormatExtra lcid = LCIDOf(static_cast<CFTypeRef>(values[i]));
        auto ident = static_cast<CFStringRef>(keys[i]);
        if (lcid && CFGetTypeID(ident) == CFStringGetTypeID()) order.emplace_back(lcid, ident);
    }
    // Dictionary order is unspecified, so equal LCIDs are ordered by identifier to give the same
    // result on every run.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : CFStringToUTF8(a.second) < CFStringToUTF8(b.second);
    });
    for (const auto& [lcid, ident] : order) {
        CFLocaleRef loc = CFLocaleCreate(nullptr, ident);
        if (!loc) continue;
        auto code = static_cast<CFStringRef>(CFLocaleGetValue(loc, kCFLocaleCurrencyCode));
        // The first locale keeps the currency. With just de_DE at 1031 and fr_FR at 1036, both
        // using EUR, EUR maps to 1031.
        if (code && !CFDictionaryContainsKey(gCurrencyCodeToLCID, code)) {
            CFNumberRef num = NewLCIDNumber(lcid);
            CFDictionarySetValue(gCurrencyCodeToLCID, code, num);
            CFRelease(num);
        }
        // The currency code is borrowed from loc, so loc is released only after the code has been
        // used as a key.
        CFRelease(loc);
    }
}

// Every call replaces both name tables, leaving them empty rather than null when there is no
// currency-code table.
std::vector<CurrencyMenuItem> CurrencyMenuItems() {
    CFTypeRef old[] = {gCurrencyNameToLCID, gLCIDToCurrencyName};
    for (CFTypeRef r : old) Drop(r);
    gCurrencyNameToLCID = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    gLCIDToCurrencyName = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    std::vector<CurrencyMenuItem> items;
    if (!gCurrencyCodeToLCID) return items;
    const CFIndex n = CFDictionaryGetCount(gCurrencyCodeToLCID);
    std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
    CFDictionaryGetKeysAndValues(gCurrencyCodeToLCID, keys.data(), values.data());
    CFLocaleRef current = CFLocaleCopyCurrent();
    for (CFIndex i = 0; i < n; ++i) {
        auto code = static_cast<CFStringRef>(keys[i]);
        auto lcidNum = static_cast<CFNumberRef>(values[i]);
        CFStringRef name = CFLocaleCopyDisplayNameForPropertyValue(current, kCFLocaleCurrencyCode, code);
        // The bare code stands in for a missing name; the retain balances the release at the end
        // of the loop.
        if (!name) name = static_cast<CFStringRef>(CFRetain(code));
        // Setting replaces an existing entry: if two codes share a display name, the last one
        // walked owns it in this table, yet both get a menu item.
        CFDictionarySetValue(gCurrencyNameToLCID, name, lcidNum);
        CFDictionarySetValue(gLCIDToCurrencyName, lcidNum, name);
        items.push_back({CFStringToUTF8(name), LCIDOf(lcidNum)});
        CFRelease(name);
    }
    CFRelease(current);
    SortByName(&items);
    return items;
}

// Item 1 must already exist. Nothing is removed first, so a second call on the same menu appends
// the currencies again.
void AddCurrencyNamesToMenu(MenuRef menu) {
    SetMenuItemRefCon(menu, 1, 0);
    for (const CurrencyMenuItem& item : CurrencyMenuItems()) {
        CFStringRef name = CFStringCreateWithUTF8(item.name);
        if (!name) continue;
        MenuItemIndex added = 0;
        // The append reports the new item's index in added, which is meaningful only on success,
        // so the LCID is attached only then.
        if (AppendMenuItemTextWithCFString(menu, name, 0, 0, &added) == noErr)
            SetMenuItemRefCon(menu, added, item.lcid);
        CFRelease(name);
    }
}

CFDictionaryRef LCIDToLocaleTable() { return gLCIDToLocale; }
CFDictionaryRef LocaleToLCIDTable() { return gLocaleToLCID; }
CFDictionaryRef CurrencyCodeToLCIDTable() { return gCurrencyCodeToLCID; }
// Null until CurrencyMenuItems first runs. A pointer obtained here must be fetched again after
// each later call, which releases the old table.
CFDictionaryRef CurrencyNameToLCIDTable() { return gCurrencyNameToLCID; }
CFDictionaryRef LCIDToCurrencyNameTable() { return gLCIDToCurrencyName; }

// A bundle without the entry yields the default "English" and so false. The comparison ignores
// case and character width, so full-width letters match too.
bool IsJapaneseVersion() {
    CFStringRef s = CFBundleCopyLocalizedString(CFBundleGetMainBundle(), CFSTR("Language"), CFSTR("English"),
                                                CFSTR("Localizable"));
    if (!s) return false;
    bool ja = CFStringCompare(s, CFSTR("Japanese"), kCFCompareCaseInsensitive | kCFCompareWidthInsensitive) ==
              kCFCompareEqualTo;
    CFRelease(s);
    return ja;
}
