// CFPreferences.h - per-application preferences kept as a property list per application id in
// $XDG_CONFIG_HOME/corvantine/<application id>.plist ($HOME/.config when XDG_CONFIG_HOME is unset or
// relative).
//
// Values set are seen at once by this process and reach the file at the next synchronize, which merges
// them over the file's current contents (so changes by another process to other keys are kept) and
// writes the file atomically (a temporary file renamed over it). A file that cannot be read as a
// property-list dictionary is ignored: every key reads as absent (defaults), a warning goes to stderr, and
// the next write first moves the unreadable file aside to "<file>.corrupt".
//
// Application ids are reverse-DNS names ([A-Za-z0-9._-], not starting with "."); other ids are refused.
// kCFPreferencesCurrentApplication is the main bundle's identifier. Only the current user is supported,
// on any host.
#pragma once

#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFPropertyList.h"

#include <string>

extern const CFStringRef kCFPreferencesCurrentApplication;
extern const CFStringRef kCFPreferencesAnyApplication;
extern const CFStringRef kCFPreferencesCurrentUser;
extern const CFStringRef kCFPreferencesAnyUser;
extern const CFStringRef kCFPreferencesCurrentHost;
extern const CFStringRef kCFPreferencesAnyHost;

CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID);
// value null removes the key. A value that is not a property list is refused.
void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID);
Boolean CFPreferencesAppSynchronize(CFStringRef applicationID);
Boolean CFPreferencesGetAppBooleanValue(CFStringRef key, CFStringRef applicationID, Boolean* keyExistsAndHasValidFormat);
CFIndex CFPreferencesGetAppIntegerValue(CFStringRef key, CFStringRef applicationID, Boolean* keyExistsAndHasValidFormat);
CFArrayRef CFPreferencesCopyKeyList(CFStringRef applicationID, CFStringRef userName, CFStringRef hostName);

// The same for (user, host) pairs: only the current user with any host is supported; others read as
// absent and do not write.
CFPropertyListRef CFPreferencesCopyValue(CFStringRef key, CFStringRef applicationID, CFStringRef userName,
                                         CFStringRef hostName);
void CFPreferencesSetValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID, CFStringRef userName,
                           CFStringRef hostName);
Boolean CFPreferencesSynchronize(CFStringRef applicationID, CFStringRef userName, CFStringRef hostName);

// Toolbox helper: the file that holds an application's preferences ("" when the id is refused or no
// configuration folder is known).
std::string CFPreferencesFilePath(CFStringRef applicationID);
