// UpdateDownloader.cpp - the update check's transfers and their progress window.
#include "shell/update/UpdateDownloader.h"

#include "framework/Alerts.h"
#include "shell/update/UpdateCheck.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/net/Fetch.h"
#include "toolbox/windows/Nibs.h"

#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int16_t kCannotConnectMessage = 123;
constexpr int16_t kCannotDownloadMessage = 124;
constexpr int16_t kDownloadedMessage = 125;   // yes: open the folder
const CFStringRef kUpdateCAFileKey = CFSTR("UpdateCAFile");

// The one controller of a run: idle, fetching or downloading, never both.
struct Controller {
    WindowRef window = 0;
    bool fetching = false;
    bool downloading = false;
    bool isAutoChecking = false;
};
Controller gController;
bool gAutomaticConnectAlertShown = false;   // an automatic check that cannot connect says so once a run

std::string CAFile()
{
    std::string file;
    CFPropertyListRef v = CFPreferencesCopyAppValue(kUpdateCAFileKey, kCFPreferencesCurrentApplication);
    if (v && CFGetTypeID(v) == CFStringGetTypeID())
        file = CFStringToUTF8(CFStringRef(v));
    if (v)
        CFRelease(v);
    return file;
}

// The desktop's download folder: $XDG_DOWNLOAD_DIR when it is set to an absolute path (as the desktop's own
// user-dirs tools take it), else the one the user's folder settings name, else the home folder.
std::string DownloadFolder()
{
    if (const char* set = std::getenv("XDG_DOWNLOAD_DIR"); set && set[0] == '/')
        return set;
    g_reload_user_special_dirs_cache();   // the user may have moved it since the last download
    const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    if (folder && *folder)
        return folder;
    const char* home = g_get_home_dir();
    return home ? home : "/tmp";
}

ControlRef Control(const ControlID& id)
{
    ControlRef control = 0;
    if (!gController.window || GetControlByID(gController.window, &id, &control) != noErr)
        return 0;
    return control;
}

void SetText(const ControlID& id, CFStringRef text)
{
    if (ControlRef control = Control(id)) {
        SetControlData(control, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text);
        Draw1Control(control);
    }
}

// The status text: the localized string of key, or empty for null.
void SetStatus(const char* key)
{
    if (!key) {
        SetText(kDownloaderStatusID, CFSTR(""));
        return;
    }
    CFStringRef k = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    CFStringRef text = CFCopyLocalizedString(k, nullptr);
    SetText(kDownloaderStatusID, text);
    CFRelease(text);
    CFRelease(k);
}

// The bar spinning (percent < 0) or showing percent of 100.
void SetBar(float percent)
{
    ControlRef bar = Control(kDownloaderProgressID);
    if (!bar)
        return;
    const Boolean indeterminate = percent < 0;
    SetControlData(bar, kControlNoPart, kControlProgressBarIndeterminateTag, sizeof indeterminate, &indeterminate);
    if (!indeterminate)
        SetControl32BitValue(bar, int32_t(percent > 100 ? 100 : percent));
    Draw1Control(bar);
}

OSStatus WindowCommand(EventHandlerCallRef, EventRef event, void*)
{
    if (GetEventClass(event) == kEventClassWindow) {   // the close box: as Cancel
        CancelUpdate();
        return noErr;
    }
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr ||
        command.commandID != kDownloaderCancelCommand)
        return eventNotHandledErr;
    CancelUpdate();
    return noErr;
}

// The window of a transfer, made from its nib; 0 when the nib cannot be read (the check then runs without
// one).
void MakeWindow()
{
    if (gController.window)
        return;
    IBNibRef nib = nullptr;
    if (CreateNibReference(CFSTR("downloader"), &nib) != noErr)
        return;
    if (CreateWindowFromNib(nib, CFSTR("downloader"), &gController.window) != noErr)
        gController.window = 0;
    DisposeNibReference(nib);
    if (!gController.window)
        return;
    CFTypeRef version = CFBundleGetValueForInfoDictionaryKey(CFBundleGetMainBundle(), CFSTR("CFBundleVersion"));
    if (version && CFGetTypeID(version) == CFStringGetTypeID())
        SetText(kDownloaderVersionID, CFStringRef(version));
    static const EventTypeSpec events[] = {{kEventClassCommand, kEventCommandProcess},
                                           {kEventClassWindow, kEventWindowClose}};
    InstallWindowEventHandler(gController.window, WindowCommand, 2, events, nullptr, nullptr);
}

void ShowProgress(const char* status)
{
    MakeWindow();
    SetStatus(status);
    SetBar(-1);
    if (gController.window) {
        ShowWindow(gController.window);
        SelectWindow(gController.window);
    }
}

void DisposeLater(EventLoopTimerRef timer, void* window)
{
    RemoveEventLoopTimer(timer);
    if (IsValidWindowRef(WindowRef(uintptr_t(window))))
        DisposeWindow(WindowRef(uintptr_t(window)));
}

// The window goes when its transfer ends (the next one makes it anew): hidden at once, disposed of at the
// loop's next turn, since Cancel ends the transfer from inside the window's own click.
void OrderOut()
{
    if (!gController.window)
        return;
    const WindowRef window = gController.window;
    gController.window = 0;
    HideWindow(window);
    EventLoopTimerRef timer = nullptr;
    if (InstallEventLoopTimer(GetMainEventLoop(), 0, 0, NewEventLoopTimerUPP(DisposeLater),
                              reinterpret_cast<void*>(uintptr_t(window)), &timer) != noErr)
        DisposeWindow(window);
}

void EndUpdateConnection()
{
    gController.fetching = false;
    OrderOut();
}

void EndUpdateDownload()
{
    gController.downloading = false;
    OrderOut();
}

void PresentConnectionError()
{
    const bool automatic = gController.isAutoChecking;
    if (!automatic || !gAutomaticConnectAlertShown)
        OK3Alert(kCannotConnectMessage, nullptr, nullptr, nullptr);
    gAutomaticConnectAlertShown = gAutomaticConnectAlertShown || automatic;
}

void Downloaded(const NetResult& result)
{
    EndUpdateDownload();
    if (result.status != kNetOK) {
        OK3Alert(kCannotDownloadMessage, nullptr, nullptr, nullptr);
        return;
    }
    const std::string file = result.path.substr(result.path.find_last_of('/') + 1);
    if (YesNoAlert(kDownloadedMessage, file.c_str())) {
        const std::string folder = result.path.substr(0, result.path.find_last_of('/'));
        if (gchar* uri = g_filename_to_uri(folder.c_str(), nullptr, nullptr)) {
            DisplayOpenURI(uri);
            g_free(uri);
        }
    }
}

void DownloadProgress(const NetProgress& progress)
{
    if (progress.phase == kNetConnected) {
        SetStatus("Connected to server message");
    } else if (progress.phase == kNetReceiving) {
        SetStatus("Downloading Update message");
        if (progress.expected > 0)
            SetBar(float(progress.received) / float(progress.expected) * 100.0f);
    }
}

void StartUpdateDownload(const std::string& address)
{
    if (!NetDownloadAsync(address, DownloadFolder(), kUpdateDownloadLimit, CAFile(), Downloaded, DownloadProgress)) {
        EndUpdateDownload();
        OK3Alert(kCannotDownloadMessage, nullptr, nullptr, nullptr);
        return;
    }
    gController.downloading = true;
    ShowProgress("Connecting to server message");   // whatever the mode of the check
}

void Fetched(const NetResult& result)
{
    EndUpdateConnection();   // the window is gone before any result window opens
    if (result.status != kNetOK) {
        PresentConnectionError();
        return;
    }
    CFDictionaryRef description = CopyUpdateDescription(result.bytes);
    if (!description)
        return;   // unreadable: nothing said, "LastCheck" stays
    const UpdateDecision decision = DisplayNewVersions(description, gController.isAutoChecking);
    CFRelease(description);
    if (!decision.downloadAddress.empty())
        StartUpdateDownload(decision.downloadAddress);
}

void FetchProgress(const NetProgress& progress)
{
    if (progress.phase == kNetConnected)
        SetStatus("Connected to server message");
    else if (progress.phase == kNetReceiving)
        SetStatus("Getting update info message");
}

void StartUpdateConnection(const std::string& address)
{
    if (!NetFetchAsync(address, kUpdateDescriptionLimit, CAFile(), Fetched, FetchProgress)) {
        EndUpdateConnection();
        PresentConnectionError();
        return;
    }
    gController.fetching = true;
    if (!gController.isAutoChecking)
        ShowProgress("Connecting to server message");
}

}  // namespace

void CheckInternetForAppUpdatesAndDownloadIfRequired(const std::string& address, bool automatic)
{
    gController.isAutoChecking = automatic;
    if (gController.fetching || gController.downloading)
        return;   // the running check goes on, in the mode just set
    StartUpdateConnection(address);
}

void CancelUpdate()
{
    if (!gController.fetching && !gController.downloading)
        return;
    NetCancelTransfer();
    if (gController.fetching)
        EndUpdateConnection();
    if (gController.downloading)
        EndUpdateDownload();
}

WindowRef DownloaderWindow() { return gController.window; }
