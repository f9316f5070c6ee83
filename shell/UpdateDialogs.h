// UpdateDialogs.h - the windows of the update check: the version history of the newer versions (nib
// "VersionInfo": download, ignore, more information, later), the up-to-date message (nib
// "VersionUpToDate") and the general alert of a nib with an OK button and an optional address.
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | DisplayVersionHistory, BuildHistoryText,              | built  |
// | DisplayVersionUpToDateMessage, DisplayAlert           |        |
#pragma once

#include "toolbox/cf/CFDictionary.h"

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
void DisplayVersionUpToDateMessage(bool ignoringLatest);
OSStatus DisplayAlert(const char* nibName);
