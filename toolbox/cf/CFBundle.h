// CFBundle.h - the main bundle: the installed share folder is its resources folder.
//
// The share folder is ShareFolderPath() (toolbox/resources/ShareFolder.h): $CORVANTINE_SHARE when set,
// else <folder of the executable>/../share/corvantine.
// It holds Info.plist (the information dictionary), resources, and one "<language>.lproj" folder per
// localization with its string tables ("<table>.strings", format in CFBundleStrings.cpp).
//
// The localization used is the first of the user's languages (LANGUAGE, a colon-separated list, then
// LC_ALL, LC_MESSAGES, LANG; "ja_JP.UTF-8" tries "ja_JP" then "ja") that the bundle has, else the
// development region (CFBundleDevelopmentRegion, "en" by default). Localized lookups try that
// localization, then the development region.
#pragma once

#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFURL.h"

#include <string>

using CFBundleRef = struct OpaqueCFBundle*;

CFTypeID CFBundleGetTypeID();
// The bundle of the share folder (not owned by the caller). Never null: a missing share folder gives a
// bundle with no resources and an empty information dictionary.
CFBundleRef CFBundleGetMainBundle();
// The main bundle when identifier is its CFBundleIdentifier; null for any other bundle.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier);
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);
CFStringRef CFBundleGetDevelopmentRegion(CFBundleRef bundle);
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
CFArrayRef CFBundleCopyBundleLocalizations(CFBundleRef bundle);
// The localizations lookups use, most preferred first.
CFArrayRef CFBundleCopyPreferredLocalizationsFromArray(CFArrayRef localizations);
// The file resourceName[.resourceType] in subDirName (may be null) of the resources folder, else of the
// localization folders in lookup order. With no type, a file whose name without its extension equals
// resourceName also matches. Names with ".." components are refused. Null when not found.
CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName, CFStringRef resourceType,
                                 CFStringRef subDirName);
// The value of key in table (null: "Localizable"), else value when given and not empty, else key.
CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value, CFStringRef tableName);

#define CFCopyLocalizedString(key, comment) \
    CFBundleCopyLocalizedString(CFBundleGetMainBundle(), (key), (key), nullptr)
#define CFCopyLocalizedStringFromTable(key, table, comment) \
    CFBundleCopyLocalizedString(CFBundleGetMainBundle(), (key), (key), (table))
#define CFCopyLocalizedStringFromTableInBundle(key, table, bundle, comment) \
    CFBundleCopyLocalizedString((bundle), (key), (key), (table))
#define CFCopyLocalizedStringWithDefaultValue(key, table, bundle, value, comment) \
    CFBundleCopyLocalizedString((bundle), (key), (value), (table))

// Toolbox helper: the share folder's absolute path (no trailing "/").
std::string MainBundleSharePath();

// The entries of a string-table text (CFBundleStrings.cpp): key -> value, UTF-8. Malformed entries are
// skipped and reported through errors (one line each, "line N: ...").
bool ParseStringTable(const std::string& text, CFMutableDictionaryRef into, std::string* errors);
