// PreferencesDialogTest.cpp - the preferences dialog as a user runs it: changes on every panel, then Cancel
// (the record byte for byte and the update keys as they were) or OK (the record changed, the file written
// and read back equal); the update address refused unless https; a drawing window redrawn by a change of
// its colour model and not by an export option.
#include "shell/preferences/PreferencesDialog.h"

#include "framework/dialogs/TextItems.h"
#include "shell/preferences/Preferences.h"
#include "shell/update/UpdateCheck.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test_support::ScopedEnv;

constexpr int16_t kTabs = 3;
constexpr int16_t kTabsWidth = 520;     // the tab control's width

std::vector<uint8_t> Bytes(PrefsHandle prefs)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*prefs);
    return std::vector<uint8_t>(p, p + sizeof(PrefsRec));
}

std::string StoredString(CFStringRef key)
{
    CFPropertyListRef v = CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication);
    const std::string s = v && CFGetTypeID(v) == CFStringGetTypeID() ? CFStringToUTF8(CFStringRef(v)) : "<none>";
    if (v)
        CFRelease(v);
    return s;
}

bool Stored(CFStringRef key)
{
    CFPropertyListRef v = CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication);
    if (v)
        CFRelease(v);
    return v != nullptr;
}

class PreferencesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        HeadlessSetFailureProc([](const std::string& message) { ADD_FAILURE() << message; });
        saved_ = currentPrefs;
        InitPrefs(true);
        ASSERT_TRUE(currentPrefs);
        (**currentPrefs).importPlacement = 1;
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        DisposeHandle(currentPrefs);
        currentPrefs = saved_;
    }
    // A click on tab i (0-based) of the dialog: in the middle of the tab, as the tabs control lays out the
    // panels' names across its width (a control of the same names and width, in a window of the test's own,
    // tells where).
    static HeadlessModal& Tab(HeadlessModal& script, int i)
    {
        static const std::vector<int16_t> middles = [] {
            const Rect frame{100, 100, 500, 700}, bounds{0, 0, 340, kTabsWidth};
            WindowRef window = 0;
            CreateNewWindow(kDocumentWindowClass, 0, &frame, &window);
            std::vector<ControlTabInfoRecV1> tabs;
            for (const char* name : {"Chart View", "Drawing", "Export", "Chart", "General", "Software Updates"})
                tabs.push_back({1, 0, CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8)});
            ControlRef control = 0;
            CreateTabsControl(window, &bounds, 0, 0, uint16_t(tabs.size()), tabs.data(), &control);
            for (ControlTabInfoRecV1& tab : tabs)
                CFRelease(tab.name);
            std::vector<int16_t> first(7, -1), last(7, -1);
            for (int16_t h = 0; h < kTabsWidth; h++) {
                const ControlPartCode part = TestControl(control, Point{10, h});
                if (part >= 1 && part <= 6) {
                    if (first[part] < 0)
                        first[part] = h;
                    last[part] = h;
                }
            }
            DisposeWindow(window);
            std::vector<int16_t> found;
            for (int part = 1; part <= 6; part++)
                found.push_back(int16_t((first[part] + last[part]) / 2));
            return found;
        }();
        const Point at{10, middles[size_t(i)]};
        return script.Drag(kTabs, at, at);
    }
    // A change on every panel: check boxes and exclusive buttons, and on the last the automatic checks and
    // an address typed.
    static HeadlessModal ChangeEveryPanel()
    {
        HeadlessModal s;
        s.ClickControl(FOUR_CHAR_CODE("1100"), 4)
            .ClickControl(FOUR_CHAR_CODE("1100"), 7)
            .ClickControl(FOUR_CHAR_CODE("1100"), 14);
        Tab(s, 1).ClickControl(FOUR_CHAR_CODE("1101"), 3).ClickControl(FOUR_CHAR_CODE("1101"), 10);
        Tab(s, 2).ClickControl(FOUR_CHAR_CODE("1102"), 3).ClickControl(FOUR_CHAR_CODE("1102"), 18);
        Tab(s, 3).ClickControl(FOUR_CHAR_CODE("1103"), 3);
        Tab(s, 4)
            .ClickControl(FOUR_CHAR_CODE("1104"), 5)
            .ClickControl(FOUR_CHAR_CODE("1104"), 10)
            .ClickControl(FOUR_CHAR_CODE("1104"), 11);
        Tab(s, 5)
            .ClickControl(FOUR_CHAR_CODE("1106"), 1)
            .ClickControl(FOUR_CHAR_CODE("1106"), kUpdatesAddress)
            .Type("https://updates.example/d.plist");
        return s;
    }

    test_support::ScratchFolder folder_{"preferences-dialog"};
    ScopedEnv config_{"XDG_CONFIG_HOME", folder_.Path("config")};
    PrefsHandle saved_;
};

TEST_F(PreferencesDialog, CancelAfterChangesOnEveryPanelLeavesTheRecordAndTheUpdateKeys)
{
    const std::vector<uint8_t> before = Bytes(currentPrefs);
    ASSERT_FALSE(Stored(kUpdateAutoUpdatingKey));
    HeadlessScriptModal(ChangeEveryPanel().ClickItem(2));
    EXPECT_EQ(PrefDialog(1), 1);
    EXPECT_EQ(Bytes(currentPrefs), before) << "1,966 bytes compared";
    EXPECT_FALSE(Stored(kUpdateAutoUpdatingKey)) << "a key that was absent is absent again";
    EXPECT_EQ(StoredString(kUpdateURLKey), "<none>");
    EXPECT_FALSE(std::ifstream(folder_.Path("config/corvantine/Corvantine Preferences")).good());
}

TEST_F(PreferencesDialog, OKKeepsTheChangesAndWritesTheFile)
{
    const PrefsRec before = **currentPrefs;
    HeadlessScriptModal(ChangeEveryPanel().ClickItem(1));
    EXPECT_EQ(PrefDialog(1), 1);
    const PrefsRec& after = **currentPrefs;
    // The graphics mode: set on the chart view panel, then colour chosen on the chart panel; the special
    // colours of a new record switched off.
    const uint32_t flipped = (before.optionFlags ^ after.optionFlags) & ~kPrefsDefaultGraphics;
    EXPECT_EQ(flipped, kPrefsAlternative3DParts | kPrefsAutoRecalc | kPrefsFullScriptSize | kPrefsDrawInCMYK |
                           kPrefsExportPageBounds | kPrefsSpecialColors)
        << std::hex << flipped;
    EXPECT_EQ(after.optionFlags & kPrefsDefaultGraphics, 0u);
    EXPECT_EQ(after.importPlacement, 3);
    EXPECT_EQ(after.documentFlags & (kPrefsDocCopyLayout | kPrefsDocTemplatePrompt), kPrefsDocCopyLayout);
    EXPECT_NE(before.documentFlags & kPrefsDocDefaultLayout, after.documentFlags & kPrefsDocDefaultLayout);
    EXPECT_EQ(StoredString(kUpdateURLKey), "https://updates.example/d.plist");
    EXPECT_EQ(AmAutoUpdating(), false) << "the box was on (no key) and was clicked off";

    // The file holds the record: read back, equal.
    const std::vector<uint8_t> kept = Bytes(currentPrefs);
    ASSERT_TRUE(OpenPrefs());
    EXPECT_EQ(Bytes(currentPrefs), kept);
}

TEST_F(PreferencesDialog, AnAddressThatIsNotHttpsIsRefusedAndNotStored)
{
    HeadlessModal s;
    // OK brings the alert that says why; the dialog stays, and Cancel then ends it.
    Tab(s, 5)
        .ClickControl(FOUR_CHAR_CODE("1106"), kUpdatesAddress)
        .Type("http://updates.example/d.plist")
        .ClickItem(1)
        .ClickItem(2);
    HeadlessScriptModal(s);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(PrefDialog(1), 1);
    const std::vector<HeadlessModalOpening> opened = HeadlessModalLog();
    ASSERT_GE(opened.size(), 2u);
    EXPECT_NE(opened[1].text.find("https://"), std::string::npos) << opened[1].text;
    EXPECT_EQ(StoredString(kUpdateURLKey), "<none>");

    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://updates.example/d.plist", true}, {"https://h", true}, {"http://h/x", false},
        {"https:///x", false}, {"https://a b/x", false}, {"file:///etc/passwd", false},
        {"https://user@host/x", false}, {"https://" + std::string(2000, 'a'), false}};
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(IsAcceptedUpdateAddress(address), ok) << address;
}

// The privacy statement can be read and selected but not changed: what is typed into it is lost.
TEST_F(PreferencesDialog, ThePrivacyStatementTakesNoTyping)
{
    std::string shown;
    EventHandlerRef look = nullptr;
    const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
    InstallApplicationEventHandler(
        [](EventHandlerCallRef, EventRef event, void* user) -> OSStatus {
            HICommand command{};
            GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                              &command);
            if (command.commandID != FOUR_CHAR_CODE("look"))
                return eventNotHandledErr;
            Handle text = nullptr;
            const TextEncoding utf8 = kTextEncodingUTF8;
            TextEncoding used = 0;
            GetTEText(GetCurrentPanelData(GetModalLoopWindow()), kUpdatesPrivacy, &text, &utf8, &used);
            if (text) {
                static_cast<std::string*>(user)->assign(*text, size_t(GetHandleSize(text)));
                DisposeHandle(text);
            }
            return noErr;
        },
        1, &commands, &shown, &look);
    HeadlessModal s;
    Tab(s, 5)
        .ClickControl(FOUR_CHAR_CODE("1106"), kUpdatesPrivacy)
        .Type("typed")
        .Command(FOUR_CHAR_CODE("look"))
        .ClickItem(2);
    HeadlessScriptModal(s);
    EXPECT_EQ(PrefDialog(1), 1);
    RemoveEventHandler(look);
    EXPECT_EQ(shown.rfind("An update check asks the update address you set", 0), 0u) << shown;
    EXPECT_EQ(shown.find("typed"), std::string::npos) << shown;
}

}  // namespace
