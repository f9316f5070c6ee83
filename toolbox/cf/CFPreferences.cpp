// CFPreferences.cpp - application preferences in property-list files under the user's config folder.
//
// One domain per preferences file (so a change of XDG_CONFIG_HOME, as tests make, gives a new domain):
// `values` is what this process reads, `pending` the keys set or removed since the last synchronize.
#include "toolbox/cf/CFPreferences.h"

#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

// Serves application settings from memory and merges them with property-list files on disk. Calls
// turn an application id into a file path, and DomainFor finds or loads the Domain kept under that
// path. A set changes the in-memory values and notes the key as pending; synchronize rereads the
// file, lays the pending keys over it, writes the result and adopts it as the new values. The
// typed getters build on CFPreferencesCopyAppValue, and the functions taking a user and host
// filter the pair before passing on to the same code. One mutex covers the shared domains.
const CFStringRef kCFPreferencesCurrentApplication = CFSTR("kCFPreferencesCurrentApplication");
const CFStringRef kCFPreferencesAnyApplication = CFSTR("kCFPreferencesAnyApplication");
const CFStringRef kCFPreferencesCurrentUser = CFSTR("kCFPreferencesCurrentUser");
const CFStringRef kCFPreferencesAnyUser = CFSTR("kCFPreferencesAnyUser");
const CFStringRef kCFPreferencesCurrentHost = CFSTR("kCFPreferencesCurrentHost");
const CFStringRef kCFPreferencesAnyHost = CFSTR("kCFPreferencesAnyHost");

namespace {

// 16 MiB (16777216 bytes). ReadFile reports a larger file as unreadable without loading it.
constexpr std::uintmax_t kMaxPreferencesBytes = 16u << 20;
constexpr const char* kDefaultApplicationID = "org.corvantine.Corvantine";

// Owns one reference to values and one to each non-null pending value. A plain copy would release
// them twice, so domains are held through unique_ptr.
struct Domain {
    std::string path;
    CFMutableDictionaryRef values = nullptr;
    std::map<std::string, CFTypeRef> pending;   // UTF-8 key -> value (retained), null = removed
    ~Domain()
    {
        if (values)
            CFRelease(values);
        for (auto& [k, v] : pending)
            if (v)
                CFRelease(v);
    }
};

// Guards gDomains and the contents of its domains. It is not recursive, so code holding it must
// not call a public function that locks it again.
std::mutex gLock;
// Keyed by file path, so the main bundle's identifier and kCFPreferencesCurrentApplication share
// one domain. Entries are not erased, which keeps the pointers from DomainFor usable.
std::map<std::string, std::unique_ptr<Domain>> gDomains;

CFMutableDictionaryRef EmptyDict()
{
    return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

// The id becomes a file name, so "a/b" and "../x" are refused. The empty id is refused too, which
// is how FilePathFor rejects an application id that is not a string.
bool ValidID(const std::string& id)
{
    if (id.empty() || id.size() > 200 || id[0] == '.')
        return false;
    for (char c : id) {
        // The cast matters because isalnum is undefined for negative char values, which bytes
        // above 127 can be.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
            return false;
    }
    return true;
}

// Read from the environment at each call. Relative paths are passed over: XDG_CONFIG_HOME=/tmp/x
// gives /tmp/x/corvantine, while XDG_CONFIG_HOME=x falls through to HOME. Empty means no usable
// folder.
std::string ConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/corvantine";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.config/corvantine";
    return std::string();
}

// Missing and Unreadable both leave an empty dictionary, but they must stay distinct: Unreadable
// leads to a warning or to the old file being moved aside before a write.
enum class FileState { Missing, Read, Unreadable };

// Reads the file as a mutable dictionary into *out (an empty one unless Read).
FileState ReadFile(const std::string& path, CFMutableDictionaryRef* out)
{
    *out = EmptyDict();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return FileState::Missing;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxPreferencesBytes)
        return FileState::Unreadable;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string bytes = buf.str();
    // A file that could not be opened has its fail bit set without the end-of-file bit, and is
    // caught here.
    if (!in && !in.eof())
        return FileState::Unreadable;
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                                  static_cast<CFIndex>(bytes.size()));
    // Mutable containers are required: the result is cast to a mutable dictionary below, and
    // synchronize sets and removes keys in it.
    CFPropertyListRef plist =
        CFPropertyListCreateWithData(nullptr, data, kCFPropertyListMutableContainers, nullptr, nullptr);
    CFRelease(data);
    if (CFGetTypeID(plist) != kCFTypeIDDictionary) {
        if (plist)
            CFRelease(plist);
        return FileState::Unreadable;
    }
    // Drops the empty placeholder before the parsed dictionary takes its place; the caller then
    // owns the one reference in *out.
    CFRelease(*out);
    *out = static_cast<CFMutableDictionaryRef>(const_cast<void*>(plist));
    return FileState::Read;
}

void WarnUnreadable(const std::string& path)
{
    std::fprintf(stderr, "corvantine: the preferences file %s cannot be read; defaults are used\n", path.c_str());
}

// Null means the current application. Other strings are used as ids in their own right,
// kCFPreferencesAnyApplication included, which maps to a file of that name.
std::string FilePathFor(CFStringRef applicationID)
{
    std::string id;
    if (applicationID == nullptr || CFEqual(applicationID, kCFPreferencesCurrentApplication)) {
        CFStringRef own = CFBundleGetIdentifier(CFBundleGetMainBundle());
        id = own != nullptr ? CFStringToUTF8(own) : kDefaultApplicationID;
    } else if (CFGetTypeID(applicationID) == kCFTypeIDString)
        id = CFStringToUTF8(applicationID);
    const std::string folder = ConfigFolder();
    if (!ValidID(id) || folder.empty())
        return std::string();
    return folder + "/" + id + ".plist";
}

// The domain of an application, loaded on first use; null when the id is refused. Call under gLock.
Domain* DomainFor(CFStringRef applicationID)
{
    const std::string path = FilePathFor(applicationID);
    if (path.empty())
        return nullptr;
    auto& slot = gDomains[path];
    // A null slot has just been inserted by the lookup, so the file is read once here. An
    // unreadable file still gives a working domain with no values.
    if (!slot) {
        slot = std::make_unique<Domain>();
        slot->path = path;
        if (ReadFile(path, &slot->values) == FileState::Unreadable)
            WarnUnreadable(path);
    }
    return slot.get();
}

// Null counts as the supported choice for either argument.
bool CurrentUserAnyHost(CFStringRef user, CFStringRef host)
{
    return (user == nullptr || CFEqual(user, kCFPreferencesCurrentUser))
        && (host == nullptr || CFEqual(host, kCFPreferencesAnyHost));
}

bool WritePreferences(const std::string& path, CFDictionaryRef values, bool moveAsideFirst)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    // Serialised before the old file is touched, so values that cannot be written leave that file
    // where it was.
    CFDataRef data = CFPropertyListCreateData(nullptr, values, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
    if (data == nullptr)
        return false;
    // Keeps the unreadable contents under another name; the write below would otherwise replace
    // them.
    if (moveAsideFirst)
        std::rename(path.c_str(), (path + ".corrupt").c_str());
    const bool ok = WriteFileAtomically(path, CFDataGetBytePtr(data), static_cast<size_t>(CFDataGetLength(data)));
    CFRelease(data);
    return ok;
}

}  // namespace

// Takes no lock because working out the path touches no domain.
std::string CFPreferencesFilePath(CFStringRef applicationID) { return FilePathFor(applicationID); }

// The caller owns the returned copy and must release it. Null covers an absent key, a refused id
// and a key that is not a string.
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID)
{
    if (CFGetTypeID(key) != kCFTypeIDString)
        return nullptr;
    std::lock_guard<std::mutex> guard(gLock);
    Domain* d = DomainFor(applicationID);
    if (d == nullptr)
        return nullptr;
    CFTypeRef v = CFDictionaryGetValue(d->values, key);
    // A copy, so a caller's later change to a mutable container cannot reach the stored value.
    return v != nullptr ? CFPropertyListCreateDeepCopy(nullptr, v, kCFPropertyListImmutable) : nullptr;
}

void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID)
{
    if (CFGetTypeID(key) != kCFTypeIDString)
        return;
    CFPropertyListRef copy = nullptr;
    if (value != nullptr) {
        // The copy cuts the tie to the caller's object and also proves the value can be stored. It
        // is made before locking, so the mutex is not held during the conversion.
        copy = CFPropertyListCreateDeepCopy(nullptr, value, kCFPropertyListImmutable);
        if (copy == nullptr)
            return;   // not a property list
    }
    std::lock_guard<std::mutex> guard(gLock);
    Domain* d = DomainFor(applicationID);
    if (d == nullptr) {
        if (copy)
            CFRelease(copy);
        return;
    }
    if (copy)
        CFDictionarySetValue(d->values, key, copy);
    else
        CFDictionaryRemoveValue(d->values, key);
    // Removals are recorded as null, not dropped, since synchronize must also delete the key from
    // the file. A second set of the same key replaces the first, whose reference is released here.
    CFTypeRef& slot = d->pending[CFStringToUTF8(key)];
    if (slot)
        CFRelease(slot);
    slot = copy;   // the pending map takes the creation reference
}

// Works even with nothing pending, in which case it just picks up what other processes wrote. With
// {a:1, b:2} on disk and pending {b:5, c:removed}, the outcome is {a:1, b:5}.
Boolean CFPreferencesAppSynchronize(CFStringRef applicationID)
{
    std::lock_guard<std::mutex> guard(gLock);
    Domain* d = DomainFor(applicationID);
    if (d == nullptr)
        return false;
    CFMutableDictionaryRef disk = nullptr;
    const FileState state = ReadFile(d->path, &disk);
    // Warns only when nothing is pending; otherwise the write below moves the bad file aside and
    // replaces it.
    if (state == FileState::Unreadable && d->pending.empty())
        WarnUnreadable(d->path);
    for (auto& [k, v] : d->pending) {
        CFStringRef key = CFStringCreateWithUTF8(k);
        if (v)
            CFDictionarySetValue(disk, key, v);
        else
            CFDictionaryRemoveValue(disk, key);
        CFRelease(key);
    }
    bool ok = true;
    if (!d->pending.empty()) {
        ok = WritePreferences(d->path, disk, state == FileState::Unreadable);
        if (!ok) {   // keep this process's values and the pending changes for a later try
            CFRelease(disk);
            return false;
        }
        // Pending references are given up only after the write succeeded; disk holds its own
        // references to the values.
        for (auto& [k, v] : d->pending)
            if (v)
                CFRelease(v);
        d->pending.clear();
    }
    // The merged dictionary replaces the old one, so keys that another process removed disappear
    // from this one too.
    CFRelease(d->values);
    d->values = disk;
    return ok;
}

// Must be called without gLock held, as the copy takes it. An absent or unsuitable value returns
// false with *valid false, so valid tells a stored false from no answer.
Boolean CFPreferencesGetAppBooleanValue(CFStringRef key, CFStringRef applicationID, Boolean* valid)
{
    CFPropertyListRef v = CFPreferencesCopyAppValue(key, applicationID);
    bool ok = false, result = false;
    if (CFGetTypeID(v) == kCFTypeIDBoolean) {
        ok = true;
        result = CFBooleanGetValue(static_cast<CFBooleanRef>(v));
    } else if (CFGetTypeID(v) == kCFTypeIDNumber) {
        long n = 0;
        ok = true;
        // The value is converted to an integer first, so 2 is true but 0.5 truncates to 0 and
        // reads as false, still marked valid.
        CFNumberGetValue(static_cast<CFNumberRef>(v), kCFNumberLongType, &n);
        result = n != 0;
    } else if (CFGetTypeID(v) == kCFTypeIDString) {
        const std::string s = CFStringToUTF8(static_cast<CFStringRef>(v));
        // Matches these exact spellings; "Yes" or "1" is invalid and reads as false.
        ok = s == "YES" || s == "yes" || s == "true" || s == "NO" || s == "no" || s == "false";
        result = s == "YES" || s == "yes" || s == "true";
    }
    if (v)
        CFRelease(v);
    if (valid)
        *valid = ok;
    return result;
}

CFIndex CFPreferencesGetAppIntegerValue(CFStringRef key, CFStringRef applicationID, Boolean* valid)
{
    CFPropertyListRef v = CFPreferencesCopyAppValue(key, applicationID);
    bool ok = false;
    long n = 0;
    if (CFGetTypeID(v) == kCFTypeIDNumber) {
        // The loss flag is ignored: 3.7 reads as 3 and is valid.
        CFNumberGetValue(static_cast<CFNumberRef>(v), kCFNumberLongType, &n);
        ok = true;
    } else if (CFGetTypeID(v) == kCFTypeIDString) {
        const std::string s = CFStringToUTF8(static_cast<CFStringRef>(v));
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it, so an older error would make a good
        // number look bad.
        errno = 0;
        n = std::strtol(s.c_str(), &end, 10);
        // The whole text must be a number: "42" passes, "42px" stops at p and gives 0. An empty
        // string ends at its terminator as well, hence the separate test.
        ok = !s.empty() && end != nullptr && *end == 0 && errno == 0;
        if (!ok)
            n = 0;
    }
    if (v)
        CFRelease(v);
    if (valid)
        *valid = ok;
    return n;
}

// Includes keys set but not yet synchronized. A domain without keys gives null, not an empty
// array. The caller releases the array.
CFArrayRef CFPreferencesCopyKeyList(CFStringRef applicationID, CFStringRef userName, CFStringRef hostName)
{
    if (!CurrentUserAnyHost(userName, hostName))
        return nullptr;
    std::lock_guard<std::mutex> guard(gLock);
    Domain* d = DomainFor(applicationID);
    if (d == nullptr || CFDictionaryGetCount(d->values) == 0)
        return nullptr;
    const CFIndex n = CFDictionaryGetCount(d->values);
    std::vector<const void*> keys(static_cast<size_t>(n));
    CFDictionaryGetKeysAndValues(d->values, keys.data(), nullptr);
    return CFArrayCreate(nullptr, keys.data(), n, &kCFTypeArrayCallBacks);
}

CFPropertyListRef CFPreferencesCopyValue(CFStringRef key, CFStringRef applicationID, CFStringRef userName,
                                         CFStringRef hostName)
{
    return CurrentUserAnyHost(userName, hostName) ? CFPreferencesCopyAppValue(key, applicationID) : nullptr;
}

void CFPreferencesSetValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID, CFStringRef userName,
                           CFStringRef hostName)
{
    if (CurrentUserAnyHost(userName, hostName))
        CFPreferencesSetAppValue(key, value, applicationID);
}

Boolean CFPreferencesSynchronize(CFStringRef applicationID, CFStringRef userName, CFStringRef hostName)
{
    // The short circuit means an unsupported pair returns false without reading or writing a file.
    return CurrentUserAnyHost(userName, hostName) && CFPreferencesAppSynchronize(applicationID);
}
