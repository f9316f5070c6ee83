// UpdateCheck.cpp - the update keys and the schedule.
#include "shell/update/UpdateCheck.h"

#include "framework/Alerts.h"
#include "shell/update/UpdateDialogs.h"
#include "shell/update/UpdateDownloader.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/net/Fetch.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"


// Decides when to look for a newer version and what to tell the user about it. A timer tick or the
// user's own request enters CheckForApplicationUpdates, which reads the stored address and hands
// the transfer to the downloader. The other half takes the fetched bytes: CopyUpdateDescription
// parses them, and DisplayNewVersions compares the version keys with the running and the ignored
// number, then shows a window. The two halves meet in the preferences: the time stored at the end
// of a decision sets when the next tick may start a check, and the history window stores the
// number that later automatic decisions skip.
const CFStringRef kUpdateAutoUpdatingKey = CFSTR("AutoUpdating");
const CFStringRef kUpdateLastCheckKey = CFSTR("LastCheck");
const CFStringRef kUpdateIgnoreVersionKey = CFSTR("QTCVMIgnoreVersion");
const CFStringRef kUpdateIgnoreVersionStringKey = CFSTR("QTCVMIgnoreVersionString");
const CFStringRef kUpdateURLKey = CFSTR("UpdateURL");

namespace {

constexpr int16_t kNoUpdateAddressMessage = 121;
constexpr size_t kUpdateAddressLimit = 2000;

}  // namespace

bool AmAutoUpdating()
{
    Boolean valid = false;
    const Boolean on = CFPreferencesGetAppBooleanValue(kUpdateAutoUpdatingKey, kCFPreferencesCurrentApplication, &valid);
    return !valid || on;
}

CFAbsoluteTime GetNextTimeToAutoCheck()
{
    CFAbsoluteTime last = 0;
    CFPropertyListRef value = CFPreferencesCopyAppValue(kUpdateLastCheckKey, kCFPreferencesCurrentApplication);
    // A stored value of another type is treated like a missing one and overwritten with time 0, so
    // later calls find a real date.
    if (value && CFGetTypeID(value) == CFDateGetTypeID()) {
        last = CFDateGetAbsoluteTime(CFDateRef(value));
    } else {
        CFDateRef origin = CFDateCreate(nullptr, 0);
        CFPreferencesSetAppValue(kUpdateLastCheckKey, origin, kCFPreferencesCurrentApplication);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
        CFRelease(origin);
    }
    // Released on its own because a value of the wrong type has to be released as well as a date.
    if (value)
        CFRelease(value);
    // With a last check at 1,000,000 the next falls at 1,604,800. Asked at 1,500,000 this returns
    // 1,604,800; asked at 2,000,000 it returns 2,000,000, so the result does not lie before the
    // clock reading taken here.
    const CFAbsoluteTime next = last + kUpdateCheckInterval;
    const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
    return now > next ? now : next;
}

void SetLastCheckTimeNow()
{
    CFDateRef now = CFDateCreate(nullptr, CFAbsoluteTimeGetCurrent());
    CFPreferencesSetAppValue(kUpdateLastCheckKey, now, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    CFRelease(now);
}

std::string CopyUpdateAddress()
{
    std::string address;
    CFPropertyListRef value = CFPreferencesCopyAppValue(kUpdateURLKey, kCFPreferencesCurrentApplication);
    if (value && CFGetTypeID(value) == CFStringGetTypeID())
        address = CFStringToUTF8(CFStringRef(value));
    if (value)
        CFRelease(value);
    return address;
}

bool IsAcceptedUpdateAddress(const std::string& address)
{
    static const std::string kScheme = "https://";
    // The scheme must match in lower case, and the limit is inclusive: 2,000 bytes pass, 2,001 do
    // not. Testing the scheme first also guarantees that the substr below starts inside the
    // string.
    if (address.size() > kUpdateAddressLimit || address.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    // Reading the bytes as unsigned keeps those from 0x80 up, as in UTF-8 text, from turning
    // negative and failing the blank test.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7F)
            return false;
    // The host part ends at the first slash, question mark or hash. After the scheme, "h:8443/a@b"
    // gives "h:8443" and passes, since the @ lies in the path; "u@h/a" is refused for its user
    // part and ":443/a" for having a port but no host.
    const size_t hostEnd = address.find_first_of("/?#", kScheme.size());
    const std::string host = address.substr(kScheme.size(), hostEnd == std::string::npos ? std::string::npos
                                                                                          : hostEnd - kScheme.size());
    return !host.empty() && host.find('@') == std::string::npos && host[0] != ':';
}

bool SetUpdateAddress(const std::string& address)
{
    if (!address.empty() && !IsAcceptedUpdateAddress(address))
        return false;
    // A null value removes the key, which is how an empty address switches checking off; for that
    // case there is also nothing to release below.
    CFStringRef value = address.empty() ? nullptr : CFStringCreateWithCString(nullptr, address.c_str(), kCFStringEncodingUTF8);
    CFPreferencesSetAppValue(kUpdateURLKey, value, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    if (value)
        CFRelease(value);
    return true;
}

OSStatus CheckForApplicationUpdates(Boolean automatic)
{
    // No address: nothing is asked of the network; the user who asked hears why.
    const std::string address = CopyUpdateAddress();
    if (address.empty()) {
        if (!automatic)
            OKAlert(kNoUpdateAddressMessage);
        return noErr;
    }
    CheckInternetForAppUpdatesAndDownloadIfRequired(address, automatic);
    return noErr;
}

// ---- The check ------------------------------------------------------------------------------------------

namespace {

// Non-null exactly while the schedule is installed; the start and stop functions below both rely
// on that.
EventLoopTimerRef gScheduleTimer = nullptr;

// A decimal number as "CFBundleVersionNumber" and the description's keys are read: leading blanks and a
// sign allowed, up to the first other character; 0 for none.
int32_t ReadVersionNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t v = 0;
    // Capping at 2147483648 on each digit keeps a very long number from overflowing 64 bits. The
    // cap is one above INT32_MAX so that "-2147483648" still comes out exactly, while the same
    // digits without a sign are clamped to 2147483647. " -12b3" reads as -12.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min<int64_t>(v * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
    v = negative ? -v : v;
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

std::string InfoString(const char* key)
{
    CFStringRef k = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    // The bundle keeps ownership of this value, so only the key is released. A missing or
    // non-string entry gives "", which ReadVersionNumber turns into version 0.
    CFTypeRef v = CFBundleGetValueForInfoDictionaryKey(CFBundleGetMainBundle(), k);
    CFRelease(k);
    return v && CFGetTypeID(v) == CFStringGetTypeID() ? CFStringToUTF8(CFStringRef(v)) : std::string();
}

void ScheduleTick(EventLoopTimerRef, void*)
{
    // The cheap conditions come first, and each skips this tick without touching "LastCheck", so a
    // machine that is offline now is looked at again at the next tick.
    if (!HaveAnActiveInterface() || !AmAutoUpdating() || CopyUpdateAddress().empty())
        return;
    if (CFAbsoluteTimeGetCurrent() >= GetNextTimeToAutoCheck())
        CheckForApplicationUpdates(true);
}

}  // namespace

CFDictionaryRef CopyUpdateDescription(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || bytes.size() > kUpdateDescriptionLimit)
        return nullptr;
    CFDataRef data = CFDataCreate(nullptr, bytes.data(), CFIndex(bytes.size()));
    if (!data)
        return nullptr;
    CFPropertyListFormat format{};
    CFPropertyListRef list = CFPropertyListCreateWithData(nullptr, data, 0, &format, nullptr);
    CFRelease(data);
    // A null list from a failed parse skips this test and is returned as null. A list of the wrong
    // kind has to be released here, because the caller gets no reference to it.
    if (list && (CFGetTypeID(list) != CFDictionaryGetTypeID() ||
                 (format != kCFPropertyListXMLFormat_v1_0 && format != kCFPropertyListBinaryFormat_v1_0))) {
        CFRelease(list);
        list = nullptr;
    }
    return CFDictionaryRef(list);
}

std::vector<int32_t> UpdateVersionsOf(CFDictionaryRef description)
{
    std::vector<int32_t> versions;
    const CFIndex count = description ? CFDictionaryGetCount(description) : 0;
    if (count <= 0)
        return versions;
    std::vector<const void*> keys(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(description, keys.data(), nullptr);
    // The keys still belong to the dictionary and are not released. Keys that are not strings are
    // skipped, but a string without digits counts as version 0, and "7" and "+7" both add a 7.
    for (const void* key : keys)
        if (key && CFGetTypeID(key) == CFStringGetTypeID())
            versions.push_back(ReadVersionNumber(CFStringToUTF8(CFStringRef(key))));
    // DecideNewVersions depends on this order: it takes the last element as the newest and
    // searches the list with upper_bound.
    std::sort(versions.begin(), versions.end());
    return versions;
}

UpdateDecision DecideNewVersions(CFDictionaryRef description, Boolean automatic, int32_t running,
                                 const std::string& runningString)
{
    UpdateDecision decision;
    const CFIndex count = description ? CFDictionaryGetCount(description) : 0;
    // An empty or null description leaves processed false and "LastCheck" unchanged, so it does
    // not count as a completed check.
    if (count <= 0)
        return decision;
    std::vector<int32_t> versions = UpdateVersionsOf(description);
    const int32_t newest = versions.empty() ? INT32_MIN : versions.back();
    const bool newer = !versions.empty() && running < newest;
    bool ignored = false;
    std::string address;
    if (newer) {
        Boolean valid = false;
        const int32_t ignore =
            int32_t(CFPreferencesGetAppIntegerValue(kUpdateIgnoreVersionKey, kCFPreferencesCurrentApplication, &valid));
        // Ignoring a number covers it and everything below: with 9 ignored, a newest of 9 takes
        // the other branch, while 10 goes on to look for its link.
        if (ignore < newest) {
            char key[16];
            // The entry is looked up by the plain decimal form, so a key written "+7" counts as
            // version 7 but its entry is not found and the address stays empty.
            std::snprintf(key, sizeof key, "%i", int(newest));
            CFStringRef k = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
            const void* entry = CFDictionaryGetValue(description, k);
            CFRelease(k);
            if (entry && CFGetTypeID(entry) == CFDictionaryGetTypeID()) {
                const void* link = CFDictionaryGetValue(CFDictionaryRef(entry), CFSTR("downloadLink"));
                if (link && CFGetTypeID(link) == CFStringGetTypeID() &&
                    NetIsHTTPSAddress(CFStringToUTF8(CFStringRef(link))))
                    address = CFStringToUTF8(CFStringRef(link));
            }
        } else {
            ignored = true;
        }
        // Drops the running version and everything older, duplicates included: 3, 5, 7 with 5
        // running leaves 7.
        versions.erase(versions.begin(), std::upper_bound(versions.begin(), versions.end(), running));
    }
    // The choice to ignore a version silences automatic checks only; a user who asks still sees
    // the history.
    if (!automatic)
        ignored = false;
    if (newer && !ignored) {
        decision.showedHistory = true;
        CFStringRef page = CFCopyLocalizedString(CFSTR("product page"), nullptr);
        const std::string productPage = CFStringToUTF8(page);
        CFRelease(page);
        if (DisplayVersionHistory(description, versions, runningString, productPage, !address.empty()))
            decision.downloadAddress = address;
    } else if (!automatic) {
        decision.showedUpToDate = true;
        // A manual check gets here only when nothing is newer, since ignored was just cleared, so
        // the plain form of the message fits.
        DisplayVersionUpToDateMessage(false);
    }
    // Runs after the window has closed, and also when nothing was shown, so the week counts from
    // the end of the decision.
    SetLastCheckTimeNow();
    decision.processed = true;
    return decision;
}

UpdateDecision DisplayNewVersions(CFDictionaryRef description, Boolean automatic)
{
    return DecideNewVersions(description, automatic, ReadVersionNumber(InfoString("CFBundleVersionNumber")),
                             InfoString("CFBundleShortVersionString"));
}

bool HaveAnActiveInterface()
{
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (struct ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before the family is
        // read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        found = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

void AutoCheckForUpdates_Initialize()
{
    if (gScheduleTimer)
        return;
    // The zero delay makes the first tick due as soon as the main loop runs, and the others follow
    // hourly. The test above keeps a second call from installing another timer.
    InstallEventLoopTimer(GetMainEventLoop(), 0, kUpdateTimerInterval, NewEventLoopTimerUPP(ScheduleTick), nullptr,
                          &gScheduleTimer);
}

void AutoCheckForUpdates_Destroy()
{
    if (gScheduleTimer)
        RemoveEventLoopTimer(gScheduleTimer);
    // Clearing the reference lets the schedule be started again and makes a second stop harmless.
    gScheduleTimer = nullptr;
}

bool UpdateCheckRunning() { return NetTransferRunning(); }
