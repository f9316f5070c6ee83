// UpdateDialogs.cpp - the version history, the up-to-date message and the nib alerts.
#include "shell/update/UpdateDialogs.h"

#include "framework/MultiLineText.h"
#include "framework/Utilities.h"   // IsKanjiVersion
#include "shell/HelpMenu.h"
#include "shell/update/UpdateCheck.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <cstdio>

namespace {

// Builds and runs the modal windows of the update check, and the text and read-only behaviour of
// their fields. Each displayer loads its window from a nib and fills it in the constructor;
// Display then shows it, runs a modal loop until a command handler ends it, and disposes of the
// window. The handlers receive the displayer itself as their data, so the object has to outlive
// the loop, which it does as a local of the calling function. A download choice comes back as a
// return value, while a version to ignore goes straight into the preferences. When the nib cannot
// be loaded nothing is shown, and the history reports no download.
constexpr ControlID kHistoryPaneID = {FOUR_CHAR_CODE("tmup"), 1};
constexpr ControlID kHeadlineID = {FOUR_CHAR_CODE("hdln"), 1};
constexpr ControlID kSubtitleID = {FOUR_CHAR_CODE("subh"), 1};
constexpr ControlID kDownloadID = {FOUR_CHAR_CODE("dnld"), 1};
constexpr ControlID kLinkID = {FOUR_CHAR_CODE("link"), 0};
constexpr ControlID kMessageID = {FOUR_CHAR_CODE("mssg"), 1};
constexpr int16_t kHistoryTextSize = 11;
// The install call in the history window passes the number of entries as a literal 2, so the two
// must change together.
constexpr EventTypeSpec kReadOnlyTextEvents[] = {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
                                                 {kEventClassCommand, kEventCommandUpdateStatus}};

// The caller owns the result and releases it.
CFStringRef MakeString(const std::string& utf8)
{
    return CFStringCreateWithCString(nullptr, utf8.c_str(), kCFStringEncodingUTF8);
}

// A localized format with one string placeholder ("%@"), the argument put in its place.
std::string FormatLocalized(const char* key, const std::string& argument)
{
    CFStringRef k = MakeString(key);
    CFStringRef format = CFCopyLocalizedString(k, nullptr);
    std::string text = CFStringToUTF8(format);
    CFRelease(format);
    CFRelease(k);
    // Only the first placeholder is replaced, and as plain text, so a percent sign in the argument
    // has no effect. "Version %@ is out" with "2.1" gives "Version 2.1 is out"; a format without a
    // placeholder comes back unchanged.
    const size_t at = text.find("%@");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

// The result is borrowed from description and must not be released. The key is the plain decimal
// form, so version 7 finds "7" but not "+7"; the longest number, "-2147483648", takes 12 bytes
// with its terminator and fits the buffer.
CFDictionaryRef EntryOf(CFDictionaryRef description, int32_t version)
{
    char key[16];
    std::snprintf(key, sizeof key, "%i", int(version));
    CFStringRef k = MakeString(key);
    const void* entry = CFDictionaryGetValue(description, k);
    CFRelease(k);
    return entry && CFGetTypeID(entry) == CFDictionaryGetTypeID() ? CFDictionaryRef(entry) : nullptr;
}

// Gives "" for a missing key, for a value of another type and for an empty string alike; HasString
// tells the last case from the others.
std::string StringValue(CFDictionaryRef dict, const char* key)
{
    CFStringRef k = MakeString(key);
    const void* v = CFDictionaryGetValue(dict, k);
    CFRelease(k);
    return v && CFGetTypeID(v) == CFStringGetTypeID() ? CFStringToUTF8(CFStringRef(v)) : std::string();
}

bool HasString(CFDictionaryRef dict, const char* key)
{
    CFStringRef k = MakeString(key);
    const void* v = CFDictionaryGetValue(dict, k);
    CFRelease(k);
    return v && CFGetTypeID(v) == CFStringGetTypeID();
}

// The same name serves for the nib and for the window inside it, so both must match. The result is
// 0 when either step fails, and callers test for that. The nib reference is needed only while the
// window is being made.
WindowRef WindowFromNibNamed(const char* name)
{
    IBNibRef nib = nullptr;
    CFStringRef n = MakeString(name);
    WindowRef window = 0;
    if (CreateNibReference(n, &nib) == noErr) {
        if (CreateWindowFromNib(nib, n, &window) != noErr)
            window = 0;
        DisposeNibReference(nib);
    }
    CFRelease(n);
    return window;
}

void SetStatic(WindowRef window, const ControlID& id, const std::string& text)
{
    ControlRef control = 0;
    // A window without this control is left as it is, so a nib may omit a text field.
    if (GetControlByID(window, &id, &control) != noErr || !control)
        return;
    CFStringRef s = MakeString(text);
    SetControlData(control, kControlNoPart, kControlStaticTextCFStringTag, sizeof s, &s);
    CFRelease(s);
}

// Holds the window and its text control through one showing. Copying is disabled because the
// installed handlers keep a pointer to this object, and because two copies would both close the
// same text control.
class CVersionHistoryDisplayer {
public:
    CVersionHistoryDisplayer(CFDictionaryRef description, const std::vector<int32_t>& newer,
                             const std::string& running, const std::string& productPage, bool downloadAllowed)
        : mInfoURL(productPage)
    {
        mWindow = WindowFromNibNamed("VersionInfo");
        if (!mWindow)
            return;
        bool found = false;
        // Has to run before the headline is made, since it also supplies the newest version's
        // display string.
        mHistoryText = BuildHistoryText(description, newer, &mNewestVersionString, &found);
        // The number is kept only if the newest version has an entry; otherwise it stays 0 and the
        // ignore command stores nothing.
        if (found && !newer.empty())
            mNewestVersion = newer.back();
        mSubtitleText = FormatLocalized("Available Subtitle", running);
        mHeadlineText = FormatLocalized("Available Headline", mNewestVersionString);
        if (GetControlByID(mWindow, &kHistoryPaneID, &mHistoryPane) == noErr && mHistoryPane) {
            mUPOpenReadOnlyControl(mHistoryPane);
            CFStringRef text = MakeString(mHistoryText);
            mUPSetCFStringText(mHistoryPane, text);
            CFRelease(text);
            mUPSetTextFont(mHistoryPane, ReadOnlyTextFont());
            mUPSetTextSize(mHistoryPane, kHistoryTextSize);
            // Puts an empty selection at the start of the text, where the newest version stands.
            mUPSetSelection(mHistoryPane, 0, 0);
            // This handler sits on the text control and is asked before the control's own
            // handling, which is what makes the field read-only to typing.
            InstallControlEventHandler(mHistoryPane, HandleKeys, 2, kReadOnlyTextEvents, this, nullptr);
        } else {
            mHistoryPane = 0;
        }
        // The button is looked up only when it has to go, so mDownloadButton stays 0 while
        // downloads are allowed. It is made inactive as well as hidden.
        if (!downloadAllowed && GetControlByID(mWindow, &kDownloadID, &mDownloadButton) == noErr && mDownloadButton) {
            DeactivateControl(mDownloadButton);
            HideControl(mDownloadButton);
        }
        SetStatic(mWindow, kHeadlineID, mHeadlineText);
        SetStatic(mWindow, kSubtitleID, mSubtitleText);
        static const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
        InstallWindowEventHandler(mWindow, DialogWindowEventHandler, 1, &commands, this, nullptr);
    }
    virtual ~CVersionHistoryDisplayer()
    {
        if (mHistoryPane)
            mUPCloseControl(mHistoryPane);
    }
    CVersionHistoryDisplayer(const CVersionHistoryDisplayer&) = delete;
    CVersionHistoryDisplayer& operator=(const CVersionHistoryDisplayer&) = delete;

    // Works once per object: afterwards mWindow is 0 and a further call returns false.
    bool Display()
    {
        if (!mWindow)
            return false;
        ShowWindow(mWindow);
        SelectWindow(mWindow);
        // Blocks until HandleDialogEvent ends the loop; by then the choice is already in
        // mDownloadChosen.
        RunAppModalLoopForWindow(mWindow);
        HideWindow(mWindow);
        // The text control is closed while its window still exists, because disposing of the
        // window takes its controls along. Setting the field to 0 keeps the destructor from
        // closing it a second time.
        if (mHistoryPane)
            mUPCloseControl(mHistoryPane);
        mHistoryPane = 0;
        DisposeWindow(mWindow);
        mWindow = 0;
        return mDownloadChosen;
    }

private:
    static OSStatus DialogWindowEventHandler(EventHandlerCallRef, EventRef event, void* self)
    {
        return static_cast<CVersionHistoryDisplayer*>(self)->HandleDialogEvent(event);
    }
    static OSStatus HandleKeys(EventHandlerCallRef, EventRef event, void*) { return HandleReadOnlyTextEvent(event); }
    // Every command listed in the switch ends the modal loop, the product page one included. Other
    // commands return unhandled, so the window stays open and they pass on to the next handler.
    OSStatus HandleDialogEvent(EventRef event)
    {
        HICommand command{};
        if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                              &command) != noErr)
            return eventNotHandledErr;
        switch (command.commandID) {
        case FOUR_CHAR_CODE("dnld"):
            mDownloadChosen = true;
            break;
        case FOUR_CHAR_CODE("ignr"):
            // 0 means the newest version has no entry, and then the window closes without changing
            // the stored choice.
            if (mNewestVersion) {
                CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt32Type, &mNewestVersion);
                // DecideNewVersions compares this number with the newest one: after 812 is
                // ignored, automatic checks stay quiet until 813 appears.
                CFPreferencesSetAppValue(kUpdateIgnoreVersionKey, n, kCFPreferencesCurrentApplication);
                CFRelease(n);
                // A null string removes the key, so the display form of an earlier ignored version
                // does not remain beside the new number.
                CFStringRef s = mNewestVersionString.empty() ? nullptr : MakeString(mNewestVersionString);
                CFPreferencesSetAppValue(kUpdateIgnoreVersionStringKey, s, kCFPreferencesCurrentApplication);
                if (s)
                    CFRelease(s);
                CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
            }
            break;
        case FOUR_CHAR_CODE("info"):
            if (!mInfoURL.empty())
                DisplayPageInDefaultBrowser(mInfoURL.c_str());
            break;
        case FOUR_CHAR_CODE("latr"):
            break;
        default:
            return eventNotHandledErr;
        }
        QuitAppModalLoopForWindow(mWindow);
        return noErr;
    }

    std::string mHistoryText;
    std::string mHeadlineText;
    std::string mSubtitleText;
    std::string mInfoURL;
    int32_t mNewestVersion = 0;   // 0: the newest has no entry
    std::string mNewestVersionString;
    WindowRef mWindow = 0;
    ControlRef mDownloadButton = 0;
    ControlRef mHistoryPane = 0;
    bool mDownloadChosen = false;
};

// Base for the simple alerts: an OK button and, if the nib has one, a clickable link. Mouse and
// command events are installed separately but arrive at the same function, which therefore looks
// at the event class first.
class CAlertDisplayer {
public:
    explicit CAlertDisplayer(const char* nibName)
    {
        mWindow = WindowFromNibNamed(nibName);
        if (!mWindow)
            return;
        if (GetControlByID(mWindow, &kLinkID, &mLink) == noErr && mLink) {
            ActivateControl(mLink);
            EnableControl(mLink);
            // Static text takes no clicks of its own here: the window's mouse-down looks for the link.
            static const EventTypeSpec clicks = {kEventClassMouse, kEventMouseDown};
            InstallWindowEventHandler(mWindow, DialogWindowEventHandler, 1, &clicks, this, nullptr);
            mLinkStyle.flags = kControlUseFaceMask | kControlUseForeColorMask;
            mLinkStyle.style = underline;
            mLinkStyle.foreColor = {0, 0x7FFF, 0};
            // Copied after the colour and flags are set, so the pressed look differs only in being
            // bold.
            mLinkPressedStyle = mLinkStyle;
            mLinkPressedStyle.style = bold | underline;
            SetControlFontStyle(mLink, &mLinkStyle);
        } else {
            // A failed lookup leaves a clean 0 and no mouse handler, so the mouse branch below
            // runs only with a real control.
            mLink = 0;
        }
        static const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
        InstallWindowEventHandler(mWindow, DialogWindowEventHandler, 1, &commands, this, nullptr);
    }
    virtual ~CAlertDisplayer() = default;
    CAlertDisplayer(const CAlertDisplayer&) = delete;
    CAlertDisplayer& operator=(const CAlertDisplayer&) = delete;

    void Display()
    {
        if (!mWindow)
            return;
        ShowWindow(mWindow);
        SelectWindow(mWindow);
        RunAppModalLoopForWindow(mWindow);
        HideWindow(mWindow);
        DisposeWindow(mWindow);
        mWindow = 0;
    }

protected:
    // Open to derived classes, whose constructors adjust the text before Display; 0 when the nib
    // did not load.
    WindowRef mWindow = 0;

private:
    static OSStatus DialogWindowEventHandler(EventHandlerCallRef, EventRef event, void* self)
    {
        return static_cast<CAlertDisplayer*>(self)->HandleDialogEvent(event);
    }
    OSStatus HandleDialogEvent(EventRef event)
    {
        if (GetEventClass(event) == kEventClassMouse) {
            Point where{};
            Rect bounds{};
            const ControlRef control = mLink;
            if (GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr,
                                  &where) != noErr ||
                !IsControlVisible(control))
                return eventNotHandledErr;
            // The event gives the click in screen coordinates while the control's bounds are
            // relative to the window, so the point is converted before the two are compared.
            WindowGlobalToLocal(mWindow, &where);
            GetControlBounds(control, &bounds);
            if (!PtInRect(where, &bounds))
                return eventNotHandledErr;
            // A short flash of the pressed look, then the address opens in the browser (https pages only).
            SetControlFontStyle(control, &mLinkPressedStyle);
            Draw1Control(control);
            SetControlFontStyle(control, &mLinkStyle);
            Draw1Control(control);
            CFStringRef text = nullptr;
            // The address is the link's visible text, so changing that text in the nib or in code
            // also changes the page that opens. The string obtained here is owned by this function
            // and released once converted.
            if (GetControlData(control, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text, nullptr) ==
                    noErr &&
                text) {
                const std::string address = CFStringToUTF8(text);
                CFRelease(text);
                DisplayPageInDefaultBrowser(address.c_str());   // refuses what is no valid https address
            }
            return eventNotHandledErr;   // the click goes on being tracked; the alert stays
        }
        HICommand command{};
        if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                              &command) != noErr ||
            command.commandID != FOUR_CHAR_CODE("ok  "))
            return eventNotHandledErr;
        QuitAppModalLoopForWindow(mWindow);
        return noErr;
    }

    ControlRef mLink = 0;
    ControlFontStyleRec mLinkStyle{};
    ControlFontStyleRec mLinkPressedStyle{};
};

// The up-to-date message; its variant for a version the user ignores says so after the message.
class CVersionUpToDateMessageDisplayer : public CAlertDisplayer {
public:
    explicit CVersionUpToDateMessageDisplayer(bool ignoringLatest) : CAlertDisplayer("VersionUpToDate")
    {
        ControlRef message = 0;
        // The base constructor has already loaded the window, so it can be tested here. Leaving
        // early keeps the message as the nib has it.
        if (!ignoringLatest || !mWindow || GetControlByID(mWindow, &kMessageID, &message) != noErr || !message)
            return;
        CFStringRef text = nullptr;
        if (GetControlData(message, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text, nullptr) !=
                noErr ||
            !text)
            return;
        CFStringRef addition = CFCopyLocalizedString(CFSTR("ignoring latest version"), nullptr);
        // The two parts are joined with nothing between them, so the localized addition has to
        // bring its own leading space or line break.
        const std::string joined = CFStringToUTF8(text) + CFStringToUTF8(addition);
        CFRelease(addition);
        CFRelease(text);
        SetStatic(mWindow, kMessageID, joined);
    }
};

}  // namespace

// Both output pointers may be null. With newer holding 7 and 8, and entry 8 having the string
// "2.1" and one feature "Faster", the text starts with a bullet line "2.1:", then " - Faster", and
// version 7 follows. description is read only when newer is not empty.
std::string BuildHistoryText(CFDictionaryRef description, const std::vector<int32_t>& newer,
                             std::string* newestString, bool* newestFound)
{
    std::string text;
    // Cleared up front so that an empty list or a missing newest entry does not leave old values
    // with the caller.
    if (newestString)
        newestString->clear();
    if (newestFound)
        *newestFound = false;
    // newer is ascending, so walking backwards puts the latest version on top. The test comes
    // before the decrement, which keeps the unsigned index from wrapping on an empty list.
    for (size_t i = newer.size(); i-- > 0;) {
        CFDictionaryRef entry = EntryOf(description, newer[i]);
        if (!entry)
            continue;
        // True only on the first pass. If the newest version has no entry the pass ends earlier,
        // and an older version does not take its place as the newest.
        if (i + 1 == newer.size()) {
            if (newestString)
                *newestString = StringValue(entry, "versionString");
            if (newestFound)
                *newestFound = true;
        }
        // Tests for presence rather than content, so an empty version string still gets its
        // heading line.
        if (HasString(entry, "versionString"))
            text += "\u2022 " + StringValue(entry, "versionString") + ":\r";
        CFStringRef k = MakeString("newFeatures");
        const void* features = CFDictionaryGetValue(entry, k);
        CFRelease(k);
        // An entry without a feature array keeps its heading and simply has no lines under it.
        if (!features || CFGetTypeID(features) != CFArrayGetTypeID())
            continue;
        for (CFIndex f = 0; f < CFArrayGetCount(CFArrayRef(features)); ++f) {
            const void* line = CFArrayGetValueAtIndex(CFArrayRef(features), f);
            if (line && CFGetTypeID(line) == CFStringGetTypeID())
                text += " - " + CFStringToUTF8(CFStringRef(line)) + "\r";
        }
    }
    return text;
}

bool DisplayVersionHistory(CFDictionaryRef description, const std::vector<int32_t>& newer,
                           const std::string& runningString, const std::string& productPage, bool downloadAllowed)
{
    CVersionHistoryDisplayer displayer(description, newer, runningString, productPage, downloadAllowed);
    // The second condition holds the result to false when downloads are not allowed, even if the
    // download command still arrives, for instance because the button was not found under its ID
    // and so not hidden.
    return displayer.Display() && downloadAllowed;
}

void DisplayVersionUpToDateMessage(bool ignoringLatest)
{
    CVersionUpToDateMessageDisplayer displayer(ignoringLatest);
    displayer.Display();
}

int16_t ReadOnlyTextFont()
{
    // Asks the system for the application font of the script in use, so Japanese text gets a font
    // that has its characters.
    return int16_t(GetScriptVariable(IsKanjiVersion() ? smJapanese : smRoman, smScriptAppFond));
}

// The return value does the work: noErr swallows the event before the field sees it, and
// eventNotHandledErr lets it through.
OSStatus HandleReadOnlyTextEvent(EventRef event)
{
    if (GetEventClass(event) == kEventClassTextInput) {
        // Tab still moves the focus on; any other key changes nothing.
        uint32_t size = 0;
        UniChar c = 0;
        // The size must be exactly one character, so longer input that merely begins with a tab is
        // swallowed like the rest.
        if (GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, sizeof c, &size, &c) ==
                noErr &&
            size == sizeof c && c == '\t')
            return eventNotHandledErr;
        return noErr;
    }
    HICommand command{};
    // The menu reference in the command is meaningful only when the command came from a menu, so
    // that flag is checked before the item is disabled.
    if (GetEventClass(event) != kEventClassCommand || GetEventKind(event) != kEventCommandUpdateStatus ||
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr ||
        !(command.attributes & kHICommandFromMenu))
        return eventNotHandledErr;
    switch (command.commandID) {
    case FOUR_CHAR_CODE("clea"):
    case FOUR_CHAR_CODE("cut "):
    case FOUR_CHAR_CODE("past"):
    case FOUR_CHAR_CODE("redo"):
    case FOUR_CHAR_CODE("undo"):
        // Returning noErr after this keeps later handlers from enabling the item again.
        DisableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
        return noErr;
    default:
        return eventNotHandledErr;   // Copy and Select All stay the field's
    }
}

// Blocks until the alert is dismissed. The result is noErr even when the nib did not load, so it
// does not tell whether anything was shown.
OSStatus DisplayAlert(const char* nibName)
{
    CAlertDisplayer displayer(nibName);
    displayer.Display();
    return noErr;
}
