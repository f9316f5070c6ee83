// UpdateDialogs.h - the windows of the update check: the version history of the newer versions (nib
// "VersionInfo": download, ignore, more information, later), the up-to-date message (nib
// "VersionUpToDate") and the general alert of a nib with an OK button and an optional address.
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | DisplayVersionHistory, BuildHistoryText,              | built  |
// | DisplayVersionUpToDateMessage, DisplayAlert           |        |
// | HandleReadOnlyTextEvent, ReadOnlyTextFont             | built  |
//
// An alert nib may hold a static text {'link', 0}: it is drawn as a link (underlined, green) and a click
// on it opens its text in the browser when that is an https address; the alert stays open.
#pragma once

#include "toolbox/cf/CFDictionary.h"
#include "toolbox/events/CarbonEvents.h"

#include <cstdint>
#include <string>
#include <vector>

// The history of the newer versions (oldest first in newer), newest first: per version with an entry, "•
// <versionString>:" then " - <feature>" per feature, each line ended by a carriage return. *newestString
// (when given) is the newest version's "versionString", "" when its entry or the string is missing;
// *newestFound says whether the newest has an entry.
std::string BuildHistoryText(CFDictionaryRef description, const std::vector<int32_t>& newer,
                             std::string* newestString, bool* newestFound);

// Runs the history window; true when the user chose the download (only offered when downloadAllowed).
// 'ignr' stores the newest version as ignored; 'info' opens productPage (https only) in the browser.
bool DisplayVersionHistory(CFDictionaryRef description, const std::vector<int32_t>& newer,
                           const std::string& runningString, const std::string& productPage,
                           bool downloadAllowed);
// The "VersionUpToDate" alert; ignoringLatest adds the localized "ignoring latest version" to its message
// ({'mssg', 1}).
void DisplayVersionUpToDateMessage(bool ignoringLatest);
// The alert of nibName (its window of the same name) until its 'ok  ' command. Always 0.
OSStatus DisplayAlert(const char* nibName);

// The key and command-status handler of read-only text fields (the version history, the privacy
// statement): typing is swallowed (Tab still moves on); Cut, Paste, Clear, Undo and Redo from the menus
// are disabled; Copy and Select All are left to the field.
OSStatus HandleReadOnlyTextEvent(EventRef event);
// The font family read-only texts are set in: the system font of the edition's script.
int16_t ReadOnlyTextFont();
