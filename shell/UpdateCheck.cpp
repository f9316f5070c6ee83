// UpdateCheck.cpp - the update keys and the schedule.
#include "shell/UpdateCheck.h"

#include "framework/Alerts.h"
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"

#include <cctype>

// Keeps the update settings in the application's preferences and works out when the next automatic
// check is due. Values are type-checked when read, so an absent or foreign value falls back to a
// default instead of being cast blindly. Each write is followed by a synchronise, and an address
// has to pass the acceptance test before it is stored.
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
    if (value && CFGetTypeID(value) == CFDateGetTypeID()) {
        last = CFDateGetAbsoluteTime(CFDateRef(value));
    } else {
        // Reached for a missing key and for a value of another type alike. last stays 0, so the
        // due time is 604800, long past, and the function answers now: the first automatic check
        // is due at once.
        CFDateRef origin = CFDateCreate(nullptr, 0);
        CFPreferencesSetAppValue(kUpdateLastCheckKey, origin, kCFPreferencesCurrentApplication);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
        CFRelease(origin);
    }
    if (value)
        CFRelease(value);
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
    // The limit is inclusive: 2,000 bytes pass, 2,001 do not. The scheme is compared
    // case-sensitively.
    if (address.size() > kUpdateAddressLimit || address.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    // Unsigned bytes matter: UTF-8 bytes from 0x80 up would be negative in a signed char and fail
    // the c <= ' ' test.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7F)
            return false;
    // The host part runs to the first slash, question mark or hash, else to the end. An @ is
    // refused only inside it, so one in the path passes; a leading colon would mean a port without
    // a host.
    const size_t hostEnd = address.find_first_of("/?#", kScheme.size());
    const std::string host = address.substr(kScheme.size(), hostEnd == std::string::npos ? std::string::npos
                                                                                          : hostEnd - kScheme.size());
    return !host.empty() && host.find('@') == std::string::npos && host[0] != ':';
}

bool SetUpdateAddress(const std::string& address)
{
    if (!address.empty() && !IsAcceptedUpdateAddress(address))
        return false;
    // A null value makes CFPreferencesSetAppValue remove the key. CFRelease must not be given
    // null, hence the test before it.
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
    if (CopyUpdateAddress().empty()) {
        if (!automatic)
            OKAlert(kNoUpdateAddressMessage);
        return noErr;
    }
    return noErr;
}
