// UpdateDownloader.h - the network side of the update check: the description fetched, handed to the
// version decision, and the download the user chose, with the progress window (nib "downloader") that
// shows where a transfer stands and can cancel it.
//
// | function                                             | status |
// |------------------------------------------------------|--------|
// | CheckInternetForAppUpdatesAndDownloadIfRequired,     | built  |
// | CancelUpdate, DownloaderWindow, the progress window  |        |
//
// The window shows for a manual check while the description is fetched, and for every download; an
// automatic check fetches without it. Its status text follows the transfer ("Connecting to server
// message", "Connected to server message", then "Getting update info message" or "Downloading Update
// message", localized), its bar spins until the server has announced a download's length and then shows
// the share received, and its Cancel (or close box) stops the transfer with nothing said. It is an
// ordinary window: the documents stay usable while a download runs. The window is closed when its
// transfer ends (the fetch's before any result window opens) and made anew for the next.
//
// A check asked for while a fetch or a download runs only takes its mode (automatic or not) for the one
// running. A failed fetch shows "Unable to Connect" (an automatic check once a run); an unreadable reply
// says nothing; a failed download shows "Unable to Download". A download lands in a new file of the
// desktop's download folder and is never opened or run: the alert names it and offers its folder.
#pragma once

#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <string>

constexpr ControlID kDownloaderStatusID = {FOUR_CHAR_CODE("stat"), 1};
constexpr ControlID kDownloaderProgressID = {FOUR_CHAR_CODE("prog"), 1};
constexpr ControlID kDownloaderVersionID = {FOUR_CHAR_CODE("vers"), 1};
constexpr ControlID kDownloaderCancelID = {FOUR_CHAR_CODE("cncl"), 1};
constexpr uint32_t kDownloaderCancelCommand = FOUR_CHAR_CODE("cncl");

// Starts a check of address (the description's https address): the fetch, the decision and, when the
// user chooses it, the download. automatic: the weekly schedule's check.
void CheckInternetForAppUpdatesAndDownloadIfRequired(const std::string& address, bool automatic);
// Stops a running fetch or download (its window closes, nothing is said).
void CancelUpdate();
// The progress window while a transfer shows it, else 0.
WindowRef DownloaderWindow();
