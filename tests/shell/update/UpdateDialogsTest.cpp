// UpdateDialogsTest.cpp - the update windows as a user meets them: an alert's link opens its https address
// and leaves the alert open (an address that is none opens nothing); the up-to-date message and its variant
// for an ignored version; the version history's text, which typing never changes and whose Cut, Paste,
// Clear, Undo and Redo are off while Copy and Select All stay.
#include "shell/update/UpdateDialogs.h"

#include "framework/MultiLineText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the update dialogs for real and inspects them from inside their own modal loops. A script
// sends the command kLook to the open window, the Looker's application handler catches it and runs
// the test's inspection, and a later scripted step closes the window so that the dialog call
// returns. The results are compared after that. The Looker must therefore exist before the dialog
// opens, and kLook must stand in the script before the step that closes the window.
constexpr uint32_t kLook = FOUR_CHAR_CODE("look");   // the test's own: sent to the open window
constexpr OSType kOK = FOUR_CHAR_CODE("ok  ");

// While it lives, kLook sent to a modal window runs look with that window.
class Looker {
public:
    // The handler gets this object's address as its user data. The object must stay where it is
    // while installed, which is why copying is deleted and the destructor removes the handler.
    explicit Looker(std::function<void(WindowRef)> look) : look_(std::move(look))
    {
        const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
        InstallApplicationEventHandler(Handle, 1, &commands, this, &handler_);
    }
    ~Looker() { RemoveEventHandler(handler_); }
    Looker(const Looker&) = delete;
    Looker& operator=(const Looker&) = delete;
    int looks = 0;

private:
    static OSStatus Handle(EventHandlerCallRef, EventRef event, void* self)
    {
        HICommand command{};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
        // Other commands are handed back as not handled, so OK and the window's own buttons still
        // reach their usual handlers.
        if (command.commandID != kLook)
            return eventNotHandledErr;
        auto* me = static_cast<Looker*>(self);
        me->looks++;
        // The command arrives while the dialog's modal loop is running, so the modal loop's window
        // is the one under test.
        me->look_(GetModalLoopWindow());
        return noErr;
    }
    std::function<void(WindowRef)> look_;
    EventHandlerRef handler_ = nullptr;
};

std::string StaticText(WindowRef window, const ControlID& id)
{
    ControlRef control = 0;
    CFStringRef text = nullptr;
    if (GetControlByID(window, &id, &control) != noErr ||
        GetControlData(control, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text, nullptr) != noErr ||
        !text)
        return "<none>";
    std::string s = CFStringToUTF8(text);
    CFRelease(text);
    return s;
}

class UpdateDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The modal log starts empty, which lets the tests compare its size with plain counts.
        HeadlessResetInput();
        HeadlessSetFailureProc([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
};

// An alert nib of the test's own beside the program's resources: a link and OK.
std::string LinkAlertNib(const std::string& name, const std::string& address)
{
    // Bounds are top, left, bottom, right: 200, 300, 300, 700 make a window 400 wide and 100 high,
    // and the link at 20, 20, 40, 380 is 360 wide and 20 high. The signatures "link" and "ok  "
    // with id 0 are what the scripts click. Name and address are inserted unescaped, so they must
    // hold no '&' or '<'.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>windows</key><dict>"
           "<key>" + name + "</key><dict><key>class</key><string>movable-modal</string>"
           "<key>bounds</key><array><integer>200</integer><integer>300</integer><integer>300</integer>"
           "<integer>700</integer></array><key>controls</key><array>"
           "<dict><key>kind</key><string>static-text</string><key>signature</key><string>link</string>"
           "<key>id</key><integer>0</integer><key>title</key><string>" + address + "</string>"
           "<key>bounds</key><array><integer>20</integer><integer>20</integer><integer>40</integer>"
           "<integer>380</integer></array></dict>"
           "<dict><key>kind</key><string>push-button</string><key>signature</key><string>ok  </string>"
           "<key>id</key><integer>0</integer><key>command</key><string>ok  </string><key>title</key>"
           "<string>OK</string><key>bounds</key><array><integer>66</integer><integer>300</integer>"
           "<integer>86</integer><integer>380</integer></array></dict>"
           "</array></dict></dict></dict></plist>\n";
}

TEST_F(UpdateDialogs, AnAlertsLinkOpensItsAddressAndTheAlertStays)
{
    // A share folder of the program's resources (linked) and two alerts of the test's.
    test_support::ScratchFolder share{"link-alerts"};
    // The links keep the program's other resources reachable from the test folder. They have to be
    // made before the environment override below, while ShareFolderPath() still gives the
    // program's own folder.
    for (const auto& entry : std::filesystem::directory_iterator(ShareFolderPath()))
        std::filesystem::create_symlink(entry.path(), share.Path(entry.path().filename().string()));
    // The stream is a temporary, so the file is closed and complete at the end of the statement.
    // The name must not match a linked entry, since writing through a link would change the
    // resource it points to.
    std::ofstream(share.Path("LinkAlert.nib")) << LinkAlertNib("LinkAlert", "https://example.org/help");
    std::ofstream(share.Path("NoAddressAlert.nib")) << LinkAlertNib("NoAddressAlert", "see the read-me");
    test_support::ScopedEnv shareEnv{"CORVANTINE_SHARE", share.Path()};

    const size_t opened = HeadlessOpenedURIs().size();
    // Both clicks belong to one script for one window. Had the link closed the alert, the OK click
    // would be left pending, and the check for pending scripts below would find it.
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("link"), 0).ClickControl(kOK, 0));
    EXPECT_EQ(DisplayAlert("LinkAlert"), noErr);
    ASSERT_EQ(HeadlessOpenedURIs().size(), opened + 1);
    EXPECT_EQ(HeadlessOpenedURIs().back(), "https://example.org/help");
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "OK, after the link, closed it";

    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("link"), 0).ClickControl(kOK, 0));
    EXPECT_EQ(DisplayAlert("NoAddressAlert"), noErr);
    // Still opened + 1: the count from the first alert has not moved, although the second alert's
    // link was clicked too.
    EXPECT_EQ(HeadlessOpenedURIs().size(), opened + 1) << "no address, nothing opened";

    HeadlessSetFailureProc(nullptr);   // a nib that does not exist shows nothing
    EXPECT_EQ(DisplayAlert("NoSuchAlert"), noErr);
    // The two alerts shown above; the missing one added no opening even though the call returned
    // noErr.
    EXPECT_EQ(HeadlessModalLog().size(), 2u);
}

TEST_F(UpdateDialogs, TheUpToDateMessageSaysWhenTheLatestIsIgnored)
{
    std::vector<std::string> messages;
    // Runs once for each message window and reads its text while the window is open; after OK the
    // control could no longer be read.
    const Looker looker([&](WindowRef w) { messages.push_back(StaticText(w, {FOUR_CHAR_CODE("mssg"), 1})); });
    for (bool ignoring : {false, true}) {
        // kLook comes first because OK ends the window.
        HeadlessScriptModal(HeadlessModal().Command(kLook).ClickControl(kOK, 0));
        DisplayVersionUpToDateMessage(ignoring);
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "You have the newest version of the program.");
    EXPECT_EQ(messages[1], "You have the newest version of the program. You chose to ignore the latest version.");
}

// The menu status the history text gives command (from a menu item of its own).
bool EnabledByTheText(ControlRef pane, MenuCommand command)
{
    // Asks the way a menu does: a throwaway menu with one item carries the command, an
    // update-status event goes straight to the text control, and the item's enabled state
    // afterwards is the answer.
    MenuRef menu = nullptr;
    CreateNewMenu(300, 0, &menu);
    MenuItemIndex item = 0;
    AppendMenuItemTextWithCFString(menu, CFSTR("Item"), 0, command, &item);
    HICommand hi{};
    // Marks the menu fields as valid, so that a handler can find the item and enable or disable
    // it.
    hi.attributes = kHICommandFromMenu;
    hi.commandID = command;
    hi.menu.menuRef = menu;
    hi.menu.menuItemIndex = item;
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kEventCommandUpdateStatus, 0, 0, &event);
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof hi, &hi);
    SendEventToEventTarget(event, GetControlEventTarget(pane));
    ReleaseEvent(event);
    // Read after the event has been handled and before the menu is disposed of.
    const bool enabled = IsMenuItemEnabled(menu, item);
    DisposeMenu(menu);
    return enabled;
}

TEST_F(UpdateDialogs, TheHistoryTextCanBeCopiedButNotChanged)
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                            "<key>120</key><dict><key>versionString</key><string>1.2</string>"
                            "<key>newFeatures</key><array><string>C</string></array></dict></dict></plist>\n";
    // CFDataCreate copies the bytes, and the parsed dictionary does not need the data object, so
    // it can be released right after parsing.
    CFDataRef bytes = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()), CFIndex(xml.size()));
    CFDictionaryRef description = CFDictionaryRef(CFPropertyListCreateWithData(nullptr, bytes, 0, nullptr, nullptr));
    CFRelease(bytes);
    ASSERT_TRUE(description);

    std::string text;
    std::vector<std::pair<std::string, bool>> status;
    const Looker looker([&](WindowRef w) {
        ControlRef pane = 0;
        const ControlID paneID = {FOUR_CHAR_CODE("tmup"), 1};
        // A failed ASSERT leaves just this lambda; the dialog goes on with its script, and the
        // comparisons at the end then fail as well.
        ASSERT_EQ(GetControlByID(w, &paneID, &pane), noErr);
        CFStringRef s = nullptr;
        mUPGetCFStringText(pane, &s);
        text = s ? CFStringToUTF8(s) : "";
        if (s)
            CFRelease(s);
        // With text selected, a disabled Cut or Clear shows that the text is read-only and not
        // merely that nothing is selected, while Copy has something to act on.
        mUPSelectAll(pane);
        for (const auto& [name, command] : std::vector<std::pair<const char*, MenuCommand>>{
                 {"cut ", FOUR_CHAR_CODE("cut ")}, {"past", FOUR_CHAR_CODE("past")}, {"clea", FOUR_CHAR_CODE("clea")},
                 {"undo", FOUR_CHAR_CODE("undo")}, {"redo", FOUR_CHAR_CODE("redo")}, {"copy", FOUR_CHAR_CODE("copy")},
                 {"sall", FOUR_CHAR_CODE("sall")}})
            status.emplace_back(name, EnabledByTheText(pane, command));
    });
    // The click puts the keyboard focus in the text, so the typing really is aimed at it; the look
    // then reads the result, and "latr" closes the window.
    HeadlessScriptModal(
        HeadlessModal().ClickControl(FOUR_CHAR_CODE("tmup"), 1).Type("typed").Command(kLook).Command(FOUR_CHAR_CODE("latr")));
    // False is the answer for leaving with Later, without asking for the download.
    EXPECT_FALSE(DisplayVersionHistory(description, {120}, "1.0.5", "", true));
    CFRelease(description);
    EXPECT_EQ(text, "\u2022 1.2:\r - C\r") << "typing changed nothing";
    EXPECT_EQ(status, (std::vector<std::pair<std::string, bool>>{{"cut ", false}, {"past", false}, {"clea", false},
                                                                  {"undo", false}, {"redo", false}, {"copy", true},
                                                                  {"sall", true}}));
}

}  // namespace
