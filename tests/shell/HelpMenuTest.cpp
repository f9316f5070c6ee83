// HelpMenuTest.cpp - the Help menu: its items, the user guide and read-me opened as file: addresses of the
// share folder's PDFs (which pdfinfo reads), the help-request event, the update check without an address,
// and the web-page opener's refusals.
#include "shell/HelpMenu.h"

#include "shell/MenuBar.h"
#include "shell/update/UpdateCheck.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/menus/Menus.h"

#include <glib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Gives the address that the opener is expected to record for a path. GLib converts only absolute
// paths and returns null for others, which becomes an empty string here; g_free accepts that null.
std::string FileURI(const std::string& path)
{
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string s = uri ? uri : "";
    g_free(uri);
    return s;
}

// pdfinfo's page count of a PDF; 0 when it cannot read it.
int Pages(const std::string& path)
{
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return 0;
    char line[256];
    int pages = 0;
    // A line that does not begin with "Pages:" fails to match and leaves the count alone, so
    // "Pages: 12" among other lines yields 12, and output without such a line yields 0.
    while (fgets(line, sizeof line, p))
        std::sscanf(line, "Pages: %d", &pages);
    pclose(p);
    return pages;
}

// Hands a command event straight to HandleHelpMenu, without installing a handler or dispatching
// the event, so the status is the handler's own: noErr for a command it took, eventNotHandledErr
// for one it left.
OSStatus SendCommand(uint32_t id)
{
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, GetCurrentEventTime(), 0, &event);
    HICommand command{};
    command.commandID = id;
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    const OSStatus status = HandleHelpMenu(nullptr, event, nullptr);
    ReleaseEvent(event);
    return status;
}

class HelpMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        // Turns a failure reported by the headless display into a failure of the running test;
        // TearDown takes the procedure out again.
        HeadlessSetFailureProc([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
    // Must stay declared before config_, whose initializer calls scratch_.Path. Members are
    // destroyed in reverse order, so the folder object outlives the variable that points into it.
    test_support::ScratchFolder scratch_{"help-menu"};
    test_support::ScopedEnv config_{"XDG_CONFIG_HOME", scratch_.Path("config")};
};

TEST_F(HelpMenu, ItsItemsFollowAbout)
{
    ASSERT_EQ(InstallMenuBars(), noErr) << MenuBarFailure();
    MenuRef help = GetMenuHandle(kHelpMenuID);
    ASSERT_TRUE(help);
    // Menu items count from 1 and this vector from 0, so item 4 is compared with expected[3], the
    // untitled row with command 0.
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"About Corvantine", FOUR_CHAR_CODE("abou")}, {"Corvantine User Guide", kHelpCommand},
        {"Open Read Me", kReadMeCommand}, {"", 0}, {"Check for Updates", kCheckUpdatesCommand}};
    ASSERT_EQ(CountMenuItems(help), expected.size());
    for (MenuItemIndex i = 1; i <= expected.size(); ++i) {
        CFStringRef title = nullptr;
        CopyMenuItemTextAsCFString(help, i, &title);
        MenuCommand command = 0;
        GetMenuItemCommandID(help, i, &command);
        EXPECT_EQ(CFStringToUTF8(title), expected[i - 1].first) << i;
        EXPECT_EQ(command, expected[i - 1].second) << i;
        if (title)
            CFRelease(title);
    }
}

TEST_F(HelpMenu, TheDocumentsOpenAsFileAddressesOfTheShareFolder)
{
    for (const auto& [command, name] : std::vector<std::pair<uint32_t, const char*>>{{kHelpCommand, "UserGuide"},
                                                                                      {kReadMeCommand, "ReadMe"}}) {
        // Addresses recorded earlier stay in the list, so the test measures growth: exactly one
        // more entry for this command, and that entry the last.
        const size_t before = HeadlessOpenedURIs().size();
        EXPECT_EQ(SendCommand(command), noErr);
        ASSERT_EQ(HeadlessOpenedURIs().size(), before + 1) << name;
        EXPECT_EQ(HeadlessOpenedURIs().back(), FileURI(HelpDocumentPath(name)));
        EXPECT_GE(Pages(HelpDocumentPath(name)), 1) << "pdfinfo reads " << name;
    }
    // A help button's request opens the guide whatever page it names.
    EventRef request = nullptr;
    // The request uses kHelpCommand as event class and kind, and again as the parameter's name and
    // type.
    CreateEvent(nullptr, kHelpCommand, kHelpCommand, GetCurrentEventTime(), 0, &request);
    const uint32_t page = 42;
    SetEventParameter(request, kHelpCommand, kHelpCommand, sizeof page, &page);
    const size_t before = HeadlessOpenedURIs().size();
    EXPECT_EQ(HandleHelpMenu(nullptr, request, nullptr), noErr);
    ReleaseEvent(request);
    ASSERT_EQ(HeadlessOpenedURIs().size(), before + 1);
    EXPECT_EQ(HeadlessOpenedURIs().back(), FileURI(HelpDocumentPath("UserGuide")));
    // About sits in the same menu, but this handler passes its command on.
    EXPECT_EQ(SendCommand(FOUR_CHAR_CODE("abou")), eventNotHandledErr);
}

TEST_F(HelpMenu, CheckForUpdatesWithoutAnAddressSaysSo)
{
    ASSERT_TRUE(SetUpdateAddress(""));
    // Queued before the command is sent, because the alert runs inside SendCommand and takes its
    // answer from the script.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(SendCommand(kCheckUpdatesCommand), noErr);
    EXPECT_FALSE(UpdateCheckRunning()) << "nothing is asked of the network";
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_NE(HeadlessModalLog().back().text.find("No update address is set"), std::string::npos);
}

TEST_F(HelpMenu, WebPagesAreHttpsAddressesOfBoundedLength)
{
    const size_t before = HeadlessOpenedURIs().size();
    EXPECT_EQ(DisplayPageInDefaultBrowser(nullptr), -108);
    const std::vector<std::string> refused = {"", "http://example.test/", "file:///etc/passwd", "javascript:x",
                                              "https://", "https://" + std::string(kPageAddressLimit, 'a')};
    for (const std::string& url : refused)
        EXPECT_EQ(DisplayPageInDefaultBrowser(url.c_str()), -50) << url.substr(0, 40);
    EXPECT_EQ(HeadlessOpenedURIs().size(), before);
    EXPECT_EQ(DisplayPageInDefaultBrowser("https://example.test/page"), noErr);
    ASSERT_EQ(HeadlessOpenedURIs().size(), before + 1);
    EXPECT_EQ(HeadlessOpenedURIs().back(), "https://example.test/page");
}

}  // namespace
