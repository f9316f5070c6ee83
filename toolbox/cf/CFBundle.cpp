// CFBundle.cpp - the main bundle over the share folder: information dictionary, resource lookup,
// localizations and string tables.
//
// The main bundle is made on first use and remade when the share folder or the user's languages change
// (tests switch them); earlier bundle objects stay alive, since callers never own the main bundle.
#include "toolbox/cf/CFBundle.h"

#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFRuntime.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/resources/ShareFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

// Presents the share folder as a bundle object that answers resource, information-dictionary and
// string lookups. CFBundleGetMainBundle compares the current folder path and language settings
// with the newest bundle; on a difference MakeMainBundle reads Info.plist and works out the lookup
// order once. CFBundleCopyResourceURL and CFBundleCopyLocalizedString then walk that order. String
// tables are read at first need and kept for the life of the bundle. After construction only the
// table cache changes, under tableLock; the other fields are read without a lock and must stay as
// they were set.
struct OpaqueCFBundle : CFObject {
    OpaqueCFBundle() : CFObject(kCFTypeIDBundle) { immortal = true; }
    // The bundle holds one reference to info and one to each cached table, so the pointers that
    // CFBundleGetInfoDictionary and Table return without retaining are good only while the bundle
    // lives.
    ~OpaqueCFBundle() override
    {
        CFRelease(info);
        for (auto& [name, table] : tables)
            CFRelease(table);
    }

    std::string path;                       // the share folder
    // Compared as a whole, so a change in one of the variables makes a new bundle even if the
    // lookup order would come out the same.
    std::string languages;                  // the language settings it was made for
    CFDictionaryRef info = nullptr;
    // Holds one or two names: the matched user language, if there is one, and the development
    // region, which is listed even when it has no folder.
    std::vector<std::string> lookup;        // localizations, most preferred first
    std::mutex tableLock;
    std::map<std::string, CFDictionaryRef> tables;   // "<loc>/<table>" -> entries (cached, possibly empty)
};

namespace {

// An unset variable and an empty one give the same result.
std::string EnvOrEmpty(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// The separators keep a value tied to its variable: "ja" in LANGUAGE gives "ja|||", while "ja" in
// LC_ALL gives "|ja||".
std::string LanguageSettings()
{
    return EnvOrEmpty("LANGUAGE") + "|" + EnvOrEmpty("LC_ALL") + "|" + EnvOrEmpty("LC_MESSAGES") + "|"
        + EnvOrEmpty("LANG");
}

// "ja_JP.UTF-8" -> {"ja_JP", "ja"}; "C" and "POSIX" give nothing.
void AddCandidates(std::string setting, std::vector<std::string>& out)
{
    // Without a "." or "@" the search gives npos and substr keeps the whole text.
    setting = setting.substr(0, setting.find_first_of(".@"));
    if (setting.empty() || setting == "C" || setting == "POSIX")
        return;
    // The full name goes in before the short one, so a regional localization wins over the plain
    // language.
    out.push_back(setting);
    // The cut is at the first separator: "zh_Hant_TW" gives "zh_Hant_TW" and "zh", with no
    // "zh_Hant" in between.
    const size_t cut = setting.find_first_of("_-");
    if (cut != std::string::npos)
        out.push_back(setting.substr(0, cut));
}

// Returns a dictionary that the caller owns. A file that is absent or empty leaves bytes empty and
// gives an empty dictionary without a message; the warning is kept for content that is there but
// is no dictionary.
CFDictionaryRef LoadInfo(const std::string& path)
{
    std::ifstream in(path + "/Info.plist", std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string bytes = buf.str();
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                                  static_cast<CFIndex>(bytes.size()));
    CFPropertyListRef plist = CFPropertyListCreateWithData(nullptr, data, kCFPropertyListImmutable, nullptr, nullptr);
    CFRelease(data);
    // The root of a property list may also be an array or a string, so the type is checked before
    // the cast. On success the created reference passes to the caller.
    if (CFGetTypeID(plist) == kCFTypeIDDictionary)
        return static_cast<CFDictionaryRef>(plist);
    if (plist)
        CFRelease(plist);
    if (!bytes.empty())
        std::fprintf(stderr, "corvantine: %s/Info.plist is not a property-list dictionary; it is ignored\n",
                     path.c_str());
    return CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                              &kCFTypeDictionaryValueCallBacks);
}

// A value of another type reads as empty, like a missing key, so the caller's default applies to
// both. The value belongs to the dictionary and is not released here.
std::string InfoString(CFDictionaryRef info, const char* key)
{
    CFStringRef k = CFStringCreateWithUTF8(key);
    CFTypeRef v = CFDictionaryGetValue(info, k);
    CFRelease(k);
    return CFGetTypeID(v) == kCFTypeIDString ? CFStringToUTF8(static_cast<CFStringRef>(v)) : std::string();
}

std::vector<std::string> Localizations(const std::string& path)
{
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        const std::string name = entry.path().filename().string();
        // The size test turns away a folder named just ".lproj", which would give an empty
        // language name; "ja.lproj" has eight characters and leaves "ja".
        if (entry.is_directory(ec) && name.size() > 6 && name.ends_with(".lproj"))
            out.push_back(name.substr(0, name.size() - 6));
    }
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// With LANGUAGE "fr:ja_JP", folders "en" and "ja" and development region "en", wanted begins "fr",
// "ja_JP", "ja"; "ja" is the first one available, so the result is "ja", "en".
std::vector<std::string> LookupOrder(const std::vector<std::string>& available, const std::string& development)
{
    std::vector<std::string> wanted;
    const std::string list = EnvOrEmpty("LANGUAGE");
    // For "fr:ja" start goes 0, 3, 6 and the loop ends, as 6 is past the size of 5. An empty list
    // takes one pass that adds nothing.
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(':', start), list.size());
        AddCandidates(list.substr(start, end - start), wanted);
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        AddCandidates(EnvOrEmpty(name), wanted);
    }
    std::vector<std::string> order;
    for (const std::string& w : wanted) {
        if (std::find(available.begin(), available.end(), w) != available.end()) {
            order.push_back(w);
            // Only the best match counts: a string missing there falls back to the development
            // region, not to the user's second language.
            break;
        }
    }
    // Added without checking available, so callers must cope with a name that has no folder; the
    // test only prevents a duplicate.
    if (std::find(order.begin(), order.end(), development) == order.end())
        order.push_back(development);
    return order;
}

// Runs while CFBundleGetMainBundle holds its lock, which is not recursive, so nothing called from
// here may ask for the main bundle. The information dictionary has to be loaded before the lookup
// order, which needs the development region from it.
OpaqueCFBundle* MakeMainBundle(const std::string& path, const std::string& languages)
{
    auto* b = new OpaqueCFBundle;
    b->path = path;
    b->languages = languages;
    b->info = LoadInfo(path);
    std::string development = InfoString(b->info, "CFBundleDevelopmentRegion");
    if (development.empty())
        development = "en";
    b->lookup = LookupOrder(Localizations(path), development);
    return b;
}

OpaqueCFBundle* BundleObject(CFBundleRef b) { return CFCastMutable<OpaqueCFBundle>(b, kCFTypeIDBundle); }

// No empty, absolute or ".." component: keeps lookups inside the bundle.
bool SafeRelative(const std::string& part)
{
    // Empty text passes so that a lookup without a subdirectory is accepted; callers that need a
    // name test for that themselves.
    if (part.empty())
        return true;
    // File system calls end a path at a NUL, so text after one would be checked here but not used
    // there.
    if (part[0] == '/' || part.find('\0') != std::string::npos)
        return false;
    // Whole components are compared: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& component : fs::path(part)) {
        if (component == "..")
            return false;
    }
    return true;
}

// The file in folder whose name is name, or (anyExtension) whose stem is name.
std::string FindIn(const fs::path& folder, const std::string& name, bool anyExtension)
{
    std::error_code ec;
    // An exact name wins over a match by stem, and a directory counts as a hit too.
    if (fs::is_regular_file(folder / name, ec) || fs::is_directory(folder / name, ec))
        return (folder / name).string();
    if (!anyExtension)
        return std::string();
    std::vector<std::string> hits;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // stem drops only the last extension, so "icon" matches "icon.png" but "a" does not match
        // "a.tar.gz".
        if (entry.path().stem() == name)
            hits.push_back(entry.path().string());
    }
    // When several files share the stem, the first by name is taken: "icon.icns" before
    // "icon.png".
    std::sort(hits.begin(), hits.end());
    return hits.empty() ? std::string() : hits.front();
}

// The result belongs to the bundle. The lock is held through the reading, so threads asking for
// the same table parse it once. A cached table is neither changed nor replaced afterwards, which
// lets callers read it after the lock is released.
CFDictionaryRef Table(OpaqueCFBundle* b, const std::string& localization, const std::string& table)
{
    std::lock_guard<std::mutex> guard(b->tableLock);
    const std::string key = localization + "/" + table;
    auto it = b->tables.find(key);
    if (it != b->tables.end())
        return it->second;
    CFMutableDictionaryRef entries =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    const std::string file = b->path + "/" + localization + ".lproj/" + table + ".strings";
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::stringstream buf;
        buf << in.rdbuf();
        std::string errors;
        // A false result does not discard the table: the entries stored in spite of the errors are
        // kept and served.
        if (!ParseStringTable(buf.str(), entries, &errors))
            std::fprintf(stderr, "corvantine: %s:\n%s", file.c_str(), errors.c_str());
    }
    // A missing file is cached as an empty table, so it is not looked for again. The map takes
    // over the creation reference.
    b->tables.emplace(key, entries);
    return entries;
}

}  // namespace

std::string MainBundleSharePath()
{
    // Making the folder's path canonical looks at each of its parts on disk; every lookup through the main
    // bundle asks for it, so the answer for the last folder named by a whole path is kept (a relative one
    // depends on the working folder).
    static std::mutex lock;
    // A pair: canonical is the answer for named, so both are written under one hold of the lock.
    static std::string named, canonical;
    const std::string folder = ShareFolderPath();
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!folder.empty() && folder.front() == '/' && named == folder)
            return canonical;
    }
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist, so a missing share folder
    // still gets a path. The work is done outside the lock; two threads may both do it and store
    // their own matching pair.
    const fs::path p = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    std::string s = p.string();
    // The size test keeps the root "/" from becoming empty.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    std::lock_guard<std::mutex> guard(lock);
    named = folder;
    canonical = s;
    return s;
}

CFTypeID CFBundleGetTypeID() { return kCFTypeIDBundle; }

// Only the newest bundle is compared, so going from one language to another and back makes a third
// bundle, which reads its tables afresh.
CFBundleRef CFBundleGetMainBundle()
{
    static std::mutex lock;
    // Growing the vector moves the unique_ptrs, not the bundles they point to, so earlier pointers
    // hold.
    static std::vector<std::unique_ptr<OpaqueCFBundle>> made;   // every bundle handed out stays valid
    const std::string path = MainBundleSharePath();
    const std::string languages = LanguageSettings();
    std::lock_guard<std::mutex> guard(lock);
    if (made.empty() || made.back()->path != path || made.back()->languages != languages)
        made.emplace_back(MakeMainBundle(path, languages));
    return made.back().get();
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier)
{
    CFBundleRef main = CFBundleGetMainBundle();
    CFStringRef own = CFBundleGetIdentifier(main);
    return (own != nullptr && CFEqual(own, identifier)) ? main : nullptr;
}

// The string belongs to the information dictionary; the caller must not release it. A value that
// is not a string counts as no identifier.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle)
{
    CFTypeRef v = CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleIdentifier"));
    return CFGetTypeID(v) == kCFTypeIDString ? static_cast<CFStringRef>(v) : nullptr;
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle)
{
    const OpaqueCFBundle* b = BundleObject(bundle);
    return b != nullptr ? b->info : nullptr;
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key)
{
    return CFDictionaryGetValue(CFBundleGetInfoDictionary(bundle), key);
}

CFStringRef CFBundleGetDevelopmentRegion(CFBundleRef bundle)
{
    CFTypeRef v = CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleDevelopmentRegion"));
    // The same default as in MakeMainBundle; change both together.
    return CFGetTypeID(v) == kCFTypeIDString ? static_cast<CFStringRef>(v) : CFSTR("en");
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
    const OpaqueCFBundle* b = BundleObject(bundle);
    if (b == nullptr)
        return nullptr;
    return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(b->path.data()),
                                                   static_cast<CFIndex>(b->path.size()), true);
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) { return CFBundleCopyBundleURL(bundle); }

// Reads the folder on each call, so it can list a localization added after the lookup order was
// fixed. The order is by name, not by preference. An unusable bundle gives an empty array, and the
// caller releases the result.
CFArrayRef CFBundleCopyBundleLocalizations(CFBundleRef bundle)
{
    const OpaqueCFBundle* b = BundleObject(bundle);
    CFMutableArrayRef out = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    if (b != nullptr) {
        for (const std::string& l : Localizations(b->path)) {
            CFStringRef s = CFStringCreateWithUTF8(l);
            CFArrayAppendValue(out, s);
            // The array keeps its own reference, so the creation reference is dropped here.
            CFRelease(s);
        }
    }
    return out;
}

CFArrayRef CFBundleCopyPreferredLocalizationsFromArray(CFArrayRef localizations)
{
    std::vector<std::string> available;
    for (CFIndex i = 0; i < CFArrayGetCount(localizations); ++i)
        available.push_back(CFStringToUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(localizations, i))));
    const std::string development = CFStringToUTF8(CFBundleGetDevelopmentRegion(CFBundleGetMainBundle()));
    CFMutableArrayRef out = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (const std::string& l : LookupOrder(available, development)) {
        // LookupOrder may add a development region that the caller did not offer; it is left out,
        // so the result can be empty.
        if (std::find(available.begin(), available.end(), l) == available.end())
            continue;
        CFStringRef s = CFStringCreateWithUTF8(l);
        CFArrayAppendValue(out, s);
        CFRelease(s);
    }
    return out;
}

CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName, CFStringRef resourceType,
                                 CFStringRef subDirName)
{
    const OpaqueCFBundle* b = BundleObject(bundle);
    if (b == nullptr || CFGetTypeID(resourceName) != kCFTypeIDString)
        return nullptr;
    std::string name = CFStringToUTF8(resourceName);
    const std::string type = CFStringToUTF8(resourceType);
    const std::string sub = CFStringToUTF8(subDirName);
    // Both "png" and ".png" turn "icon" into "icon.png".
    if (!type.empty())
        name += (type[0] == '.' ? "" : ".") + type;
    // The name must be a single component; a deeper place is given through subDirName.
    if (name.empty() || name.find('/') != std::string::npos || !SafeRelative(name) || !SafeRelative(sub))
        return nullptr;
    // The top folder comes first, so an unlocalized file hides a localized one of the same name.
    std::vector<fs::path> folders{fs::path(b->path) / sub};
    for (const std::string& l : b->lookup)
        folders.push_back(fs::path(b->path) / (l + ".lproj") / sub);
    for (const fs::path& folder : folders) {
        const std::string hit = FindIn(folder, name, type.empty());
        if (!hit.empty()) {
            std::error_code ec;
            return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(hit.data()),
                                                           static_cast<CFIndex>(hit.size()), fs::is_directory(hit, ec));
        }
    }
    return nullptr;
}

CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value, CFStringRef tableName)
{
    OpaqueCFBundle* b = BundleObject(bundle);
    // Without a string key there is nothing to fall back on. Past this point the caller gets a
    // reference to release, whether the text comes from a table, value or key.
    if (CFGetTypeID(key) != kCFTypeIDString)
        return nullptr;
    std::string table = tableName != nullptr ? CFStringToUTF8(tableName) : "Localizable";
    if (table.empty())
        table = "Localizable";
    // A table name that is refused skips the search but still gives value or key.
    if (b != nullptr && table.find('/') == std::string::npos && SafeRelative(table)) {
        for (const std::string& l : b->lookup) {
            CFTypeRef hit = CFDictionaryGetValue(Table(b, l, table), key);
            if (hit != nullptr)
                return static_cast<CFStringRef>(CFRetain(hit));
        }
    }
    if (value != nullptr && CFStringGetLength(value) > 0)
        return CFStringCreateCopy(nullptr, value);
    return CFStringCreateCopy(nullptr, key);
}
