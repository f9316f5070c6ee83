// UpdateCheck.h - whether a newer version of the program exists: the update preference keys, the weekly
// schedule and the manual check.
//
// | function / key                                       | status                                          | built by      |
// |------------------------------------------------------|-------------------------------------------------|---------------|
// | the update keys, AmAutoUpdating, GetNextTimeToAuto-  | built                                           |               |
// | Check, SetLastCheckTimeNow, CopyUpdateAddress,       |                                                 |               |
// | SetUpdateAddress, IsAcceptedUpdateAddress            |                                                 |               |
// | CheckForApplicationUpdates, DisplayNewVersions,      | built                                           |               |
// | DecideNewVersions, AutoCheckForUpdates_Initialize,   |                                                 |               |
// | AutoCheckForUpdates_Destroy, HaveAnActiveInterface   |                                                 |               |
//
// The keys live in the application's own preferences (CFPreferences, kCFPreferencesCurrentApplication):
//   "AutoUpdating"              boolean; absent or not a boolean counts as true
//   "LastCheck"                 date of the last completed check; made at absolute time 0 when first read
//   "QTCVMIgnoreVersion"        32-bit number: the newest version the user chose to ignore; absent is 0
//   "QTCVMIgnoreVersionString"  its display form
//   "UpdateURL"                 the https address of the update description; absent or empty: no check
//   "UpdateCAFile"              a certificate authority file the transfers trust instead of the system's
//                               (tests name their own; the dialog does not show it)
//
// A check fetches the description (at most 1 MiB) on a worker thread; the decision and its windows run on
// the main thread when it arrives. A chosen download goes into a new file of the desktop's download folder
// (at most 512 MiB) and is never opened or run: the alert that names it offers to open its folder. The
// transfers and their progress window are UpdateDownloader.h's.
#pragma once

#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/intl/DateFormatter.h"   // CFAbsoluteTime

#include <string>
#include <vector>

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

constexpr uint64_t kUpdateDescriptionLimit = 1 << 20;        // bytes
constexpr uint64_t kUpdateDownloadLimit = 512ull << 20;       // bytes
constexpr double kUpdateTimerInterval = 3600.0;               // seconds between schedule ticks

// What the version decision chose.
struct UpdateDecision {
    bool processed = false;          // a non-empty description: "LastCheck" was set
    bool showedHistory = false;
    bool showedUpToDate = false;
    std::string downloadAddress;     // chosen by the user in the history window; "" none
};
// The version numbers of a description's keys (decimal, leading blanks and a sign allowed), ascending.
std::vector<int32_t> UpdateVersionsOf(CFDictionaryRef description);
// The decision for a parsed description (a dictionary of version keys) against the running version.
UpdateDecision DecideNewVersions(CFDictionaryRef description, Boolean automatic, int32_t running,
                                 const std::string& runningString);
// DecideNewVersions against the running program (its "CFBundleVersionNumber").
UpdateDecision DisplayNewVersions(CFDictionaryRef description, Boolean automatic);
// The parsed description, or null (the caller releases it): XML or binary property lists whose root is a
// dictionary; anything else, the old text form included, is refused.
CFDictionaryRef CopyUpdateDescription(const std::vector<uint8_t>& bytes);

// The hourly schedule: made once at start-up, removed at shut-down.
void AutoCheckForUpdates_Initialize();
void AutoCheckForUpdates_Destroy();
// True when some interface is up with an address that is not a loopback one (IPv4 or IPv6).
bool HaveAnActiveInterface();
// True while a check or a download has not yet finished.
bool UpdateCheckRunning();
