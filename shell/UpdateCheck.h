// UpdateCheck.h - whether a newer version of the program exists: the update preference keys, the weekly
// schedule and the manual check.
//
// | function / key                                       | status                                          | built by      |
// |------------------------------------------------------|-------------------------------------------------|---------------|
// | the update keys, AmAutoUpdating, GetNextTimeToAuto-  | built                                           |               |
// | Check, SetLastCheckTimeNow, CopyUpdateAddress,       |                                                 |               |
// | SetUpdateAddress, IsAcceptedUpdateAddress            |                                                 |               |
// | CheckForApplicationUpdates                           | least slice: with no address set a manual check | services      |
// |                                                      | says so and nothing is asked of the network;    | (update check)|
// |                                                      | with one set, no check is made yet              |               |
//
// The keys live in the application's own preferences (CFPreferences, kCFPreferencesCurrentApplication):
//   "AutoUpdating"              boolean; absent or not a boolean counts as true
//   "LastCheck"                 date of the last completed check; made at absolute time 0 when first read
//   "QTCVMIgnoreVersion"        32-bit number: the newest version the user chose to ignore; absent is 0
//   "QTCVMIgnoreVersionString"  its display form
//   "UpdateURL"                 the https address of the update description; absent or empty: no check
#pragma once

#include "toolbox/cf/CFBase.h"
#include "toolbox/intl/DateFormatter.h"   // CFAbsoluteTime

#include <string>

extern const CFStringRef kUpdateAutoUpdatingKey;
extern const CFStringRef kUpdateLastCheckKey;
extern const CFStringRef kUpdateIgnoreVersionKey;
extern const CFStringRef kUpdateIgnoreVersionStringKey;
extern const CFStringRef kUpdateURLKey;

constexpr double kUpdateCheckInterval = 604800.0;   // seconds: a week between automatic checks

bool AmAutoUpdating();
// "LastCheck" + a week, or now when that has passed; a missing "LastCheck" is stored first (time 0).
CFAbsoluteTime GetNextTimeToAutoCheck();
void SetLastCheckTimeNow();

// The address of the update description (UTF-8), "" when none is set.
std::string CopyUpdateAddress();
// True for an address a check may use: https, a host, no blanks or control characters, at most 2,000
// bytes.
bool IsAcceptedUpdateAddress(const std::string& address);
// Stores address ("" removes the key) and synchronises; false, with nothing stored, for an address
// IsAcceptedUpdateAddress refuses.
bool SetUpdateAddress(const std::string& address);

// Starts one check (automatic: the hourly schedule's; else the user's). Always 0.
OSStatus CheckForApplicationUpdates(Boolean automatic);
