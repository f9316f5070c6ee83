// UpdateDownloaderTest.cpp - the update check's progress window against a local HTTPS server that answers
// slowly: the steps a manual check shows and the window gone before the history opens; an automatic check
// fetching unseen; a download's bar from 0 to 100 with a length, spinning without one; Cancel during the
// fetch and during a download (nothing said, the partial file gone); a second check while a download runs.
#include "shell/update/UpdateDownloader.h"

#include "shell/update/UpdateCheck.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/UpdateServer.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/CarbonEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using test_support::UpdateServer;

// Watches the progress window from outside while a real check runs against the local server. Run
// pumps the event loop in short turns and takes a Look() after each, keeping the ones that differ,
// and the tests then reduce that list to status texts or bar values. The server's "slow",
// "slow-unsized" and "stall" routes hold transfers open long enough to be seen or interrupted.
// Modal answers are queued before the check starts, since the history opens from within the loop
// that Run is turning.
constexpr uint32_t kLater = FOUR_CHAR_CODE("latr");
constexpr uint32_t kDownload = FOUR_CHAR_CODE("dnld");
constexpr uint32_t kLook = FOUR_CHAR_CODE("look");   // the test's own: sent to the history window

// What the progress window shows at one look.
struct Seen {
    bool shown = false;
    std::string status;
    bool spinning = false;
    int32_t value = 0;
    // Lets Run drop a look that equals the one before it.
    bool operator==(const Seen&) const = default;
};

Seen Look()
{
    Seen seen;
    WindowRef window = DownloaderWindow();
    // Without a window the defaults stand: not shown, no status, value 0. Closed and never opened
    // therefore look the same, and callers need no null check.
    if (!window)
        return seen;
    seen.shown = IsWindowVisible(window);
    ControlRef status = 0, bar = 0;
    if (GetControlByID(window, &kDownloaderStatusID, &status) == noErr) {
        // Starts as null, so a failed read leaves the status empty instead of using a stray
        // reference.
        CFStringRef text = nullptr;
        GetControlData(status, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text, nullptr);
        if (text) {
            seen.status = CFStringToUTF8(text);
            CFRelease(text);
        }
    }
    if (GetControlByID(window, &kDownloaderProgressID, &bar) == noErr) {
        // The control's data is a Boolean, a type of its own beside C++ bool, so it is read into
        // one of matching size and then converted.
        Boolean spinning = false;
        GetControlData(bar, kControlNoPart, kControlProgressBarIndeterminateTag, sizeof spinning, &spinning, nullptr);
        seen.spinning = spinning;
        seen.value = GetControl32BitValue(bar);
    }
    return seen;
}

std::string Description(const std::string& link)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                      "<key>100</key><dict><key>versionString</key><string>0.1.0</string></dict>"
                      "<key>130</key><dict><key>versionString</key><string>1.3</string>"
                      "<key>newFeatures</key><array><string>Faster</string></array>";
    // Without a link the history offers version 130 with nothing to download. The link is inserted
    // unescaped, so it must hold no '&' or '<'.
    if (!link.empty())
        xml += "<key>downloadLink</key><string>" + link + "</string>";
    return xml + "</dict></dict></plist>\n";
}

class UpdateDownloader : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        HeadlessSetFailureProc([](const std::string& message) { ADD_FAILURE() << message; });
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_TRUE(server_.ok) << "openssl and python3 make the local server";
        std::filesystem::create_directory(downloads_);
        SetString(CFSTR("UpdateCAFile"), server_.cert);
        // The empty string removes the preference; an ignored 130 would otherwise keep the history
        // from opening.
        SetString(kUpdateIgnoreVersionKey, "");
        package_.resize(200000);
        // A varying pattern, 5, 18, 31 and on, wrapping at 256, so a missing or shifted part of
        // the file shows when the saved copy is compared.
        for (size_t i = 0; i < package_.size(); ++i)
            package_[i] = char(i * 13 + 5);
        server_.Serve("update.pkg", package_);
    }
    void TearDown() override
    {
        // The preferences live outside the fixture's members, so the certificate and address are
        // taken back by hand; both name a server that ends with this fixture.
        SetString(CFSTR("UpdateCAFile"), "");
        SetUpdateAddress("");
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
    static void SetString(CFStringRef key, const std::string& value)
    {
        CFStringRef s = value.empty() ? nullptr : CFStringCreateWithCString(nullptr, value.c_str(), kCFStringEncodingUTF8);
        CFPreferencesSetAppValue(key, s, kCFPreferencesCurrentApplication);
        if (s)
            CFRelease(s);
    }
    // Runs the loop until the check has ended (or stop answers true), noting each new look of the window.
    std::vector<Seen> Run(const std::function<bool(const Seen&)>& stop = {})
    {
        std::vector<Seen> seen;
        // The turn limit ends a check that hangs; callers then see UpdateCheckRunning() still true
        // or a list that is too short. When no check is running the list comes back empty.
        for (int i = 0; i < 3000 && UpdateCheckRunning(); ++i) {
            RunCurrentEventLoop(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const Seen now = Look();
            if (seen.empty() || !(seen.back() == now))
                seen.push_back(now);
            // Asked after the look is recorded, so the look that ended the run is in the list. The
            // check may still be running on return, and another Run can carry on from there.
            if (stop && stop(now))
                break;
        }
        return seen;
    }
    // Keeps the status texts of the looks where the window was visible and folds neighbouring
    // repeats. Looks of "Connecting", "Connecting" and "Connected" give two entries, while a text
    // that returns after another one is listed again.
    static std::vector<std::string> Statuses(const std::vector<Seen>& seen)
    {
        std::vector<std::string> statuses;
        for (const Seen& s : seen)
            if (s.shown && !s.status.empty() && (statuses.empty() || statuses.back() != s.status))
                statuses.push_back(s.status);
        return statuses;
    }

    // Members are built from top to bottom: scratch_ has to come before config_ and downloads_,
    // and downloads_ before the override that uses it.
    UpdateServer server_;
    test_support::ScratchFolder scratch_{"update-downloader"};
    test_support::ScopedEnv config_{"XDG_CONFIG_HOME", scratch_.Path("config")};
    const std::string downloads_ = scratch_.Path("Downloads");
    test_support::ScopedEnv downloadFolder_{"XDG_DOWNLOAD_DIR", downloads_};
    std::string package_;
};

// Compared whole with the window's text, so a change of wording, or of the single '…' character,
// has to be made in both places.
const char kConnecting[] = "Connecting to the update server…";
const char kConnected[] = "Connected to the update server.";
const char kReading[] = "Reading the list of versions…";
const char kDownloading[] = "Downloading the update…";

// A manual check shows its steps while it fetches; the window is gone when the history opens.
TEST_F(UpdateDownloader, AManualCheckShowsItsStepsAndClosesBeforeTheHistory)
{
    server_.Serve("d.xml", Description(""));
    // The slow route stretches the fetch so that the short-lived steps last long enough for Run to
    // catch them.
    ASSERT_TRUE(SetUpdateAddress(server_.Address("slow/d.xml")));
    // Starts as true, the failing value: if kLook never reached the handler, the expectation below
    // would fail instead of passing unnoticed.
    bool shownAtHistory = true;
    EventHandlerRef look = nullptr;
    const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
    // The callback is a plain function pointer, so the lambda captures nothing and gets the flag's
    // address as user data. The handler is removed once the run is over, before the flag goes out
    // of scope.
    InstallApplicationEventHandler(
        [](EventHandlerCallRef, EventRef event, void* user) -> OSStatus {
            HICommand command{};
            GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                              &command);
            if (command.commandID != kLook)
                return eventNotHandledErr;
            *static_cast<bool*>(user) = Look().shown;
            return noErr;
        },
        1, &commands, &shownAtHistory, &look);
    HeadlessScriptModal(HeadlessModal().Command(kLook).Command(kLater));
    CheckForApplicationUpdates(false);
    // Looked at before any turn of the loop, so the window must have been put up by the call
    // itself.
    EXPECT_EQ(Look().status, kConnecting) << "shown at once";
    EXPECT_TRUE(Look().spinning);
    const std::vector<Seen> seen = Run();
    RemoveEventHandler(look);
    EXPECT_EQ(Statuses(seen), (std::vector<std::string>{kConnecting, kConnected, kReading}));
    EXPECT_FALSE(shownAtHistory) << "the window was ordered out before the history opened";
    EXPECT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_FALSE(DownloaderWindow()) << "closed";

    // An automatic check fetches without the window.
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Command(kLater));
    CheckForApplicationUpdates(true);
    // Looks at the whole fetch up to the end of the check, not just its final state.
    for (const Seen& s : Run())
        EXPECT_FALSE(s.shown) << s.status;
}

// A download shows its bar: with an announced length it goes from 0 to 100; without one it spins.
TEST_F(UpdateDownloader, TheDownloadsBarFollowsTheAnnouncedLength)
{
    for (const char* route : {"slow", "slow-unsized"}) {
        SCOPED_TRACE(route);
        HeadlessResetInput();
        // The description comes by the plain route and only the package by the slow one, so the
        // time is spent in the part under test.
        server_.Serve("d.xml", Description(server_.Address(std::string(route) + "/update.pkg")));
        ASSERT_TRUE(SetUpdateAddress(server_.Address("d.xml")));
        HeadlessScriptModal(HeadlessModal().Command(kDownload));   // the history: download
        HeadlessScriptModal(HeadlessModal().Answer(2));            // "open the folder?": no
        CheckForApplicationUpdates(true);                          // a download shows whatever the mode
        const std::vector<Seen> seen = Run();
        // The bar's values in the order they appeared, neighbouring repeats folded; looks where it
        // spins are noted in spun and give no value.
        std::vector<int32_t> values;
        bool spun = false;
        for (const Seen& s : seen)
            if (s.shown && s.status == kDownloading) {
                if (s.spinning)
                    spun = true;
                else if (values.empty() || values.back() != s.value)
                    values.push_back(s.value);
            }
        // The list holds no reading step: this check is automatic, so its own fetch stays unseen,
        // and the connecting steps shown are those of the download.
        EXPECT_EQ(Statuses(seen), (std::vector<std::string>{kConnecting, kConnected, kDownloading}));
        if (std::string(route) == "slow") {
            ASSERT_GE(values.size(), 3u) << "the bar moved in steps";
            // Values on both sides of 50 show that the bar was followed over the course of the
            // transfer, not just at one end.
            EXPECT_LT(values.front(), 50);
            EXPECT_GT(values.back(), 50);
            EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
            EXPECT_FALSE(spun);
        } else {
            // The streamed front() is evaluated only when the expectation fails, that is, when the
            // list has an element.
            EXPECT_TRUE(values.empty()) << values.front();
            EXPECT_TRUE(spun);
        }
        EXPECT_FALSE(Look().shown);
        // The history and the question about the folder; the log was emptied at the top of this
        // round.
        EXPECT_EQ(HeadlessModalLog().size(), 2u);
    }
    EXPECT_EQ(test_support::Read(downloads_ + "/update.pkg"), package_);
    // The second round finds update.pkg already in the folder and saves under the next name.
    EXPECT_EQ(test_support::Read(downloads_ + "/update-1.pkg"), package_);
}

// The close box during the fetch: nothing follows. Cancel, a click on the window's button, during a
// download: the partial file is gone. A check asked for while the download runs starts nothing.
TEST_F(UpdateDownloader, CancelStopsTheTransferWithNothingSaid)
{
    // Posts a real click at the middle of the button, so hit testing and the button's own command
    // are part of what is tried. Point takes the vertical position first. The click is handled in
    // a later turn of the loop.
    auto clickCancel = [] {
        WindowRef window = DownloaderWindow();
        ControlRef cancel = 0;
        ASSERT_EQ(GetControlByID(window, &kDownloaderCancelID, &cancel), noErr);
        Rect r{};
        GetControlBounds(cancel, &r);
        HeadlessPostClick(window, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
    };
    // Sends the window the close event that its close box would cause, straight to its event
    // target.
    auto closeBox = [] {
        EventRef close = nullptr;
        CreateEvent(nullptr, kEventClassWindow, kEventWindowClose, 0, 0, &close);
        WindowRef window = DownloaderWindow();
        SetEventParameter(close, kEventParamDirectObject, typeWindowRef, sizeof window, &window);
        SendEventToEventTarget(close, GetWindowEventTarget(window));
        ReleaseEvent(close);
    };
    ASSERT_TRUE(SetUpdateAddress(server_.Address("stall/d.xml")));
    CheckForApplicationUpdates(false);
    bool clicked = false;
    Run([&](const Seen& s) {
        // Waiting for the request at the server makes sure the cancel meets a transfer under way
        // and not one that has yet to begin.
        if (s.shown && !clicked && server_.Requests().size() == 1) {   // the server has the request
            closeBox();   // the close box, as Cancel
            clicked = true;
        }
        // Stops as soon as the window is gone, which can be before the worker has ended; the plain
        // Run below waits for that.
        return clicked && !s.shown;
    });
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(Look().shown);
    Run();
    EXPECT_FALSE(UpdateCheckRunning()) << "the worker stopped";
    EXPECT_TRUE(HeadlessModalLog().empty()) << "no alert, no history";

    server_.Serve("d.xml", Description(server_.Address("slow/update.pkg")));
    ASSERT_TRUE(SetUpdateAddress(server_.Address("d.xml")));
    HeadlessScriptModal(HeadlessModal().Command(kDownload));
    CheckForApplicationUpdates(false);
    clicked = false;
    bool askedAgain = false;
    Run([&](const Seen& s) {
        // A value above 0 means part of the package has arrived, so the cancel that follows has a
        // started download to clean up.
        if (s.status == kDownloading && !s.spinning && s.value > 0 && !askedAgain) {
            CheckForApplicationUpdates(false);   // a second check while the download runs
            // The click waits for a later turn, so the second request is made while the download
            // is still going on.
            askedAgain = true;
        } else if (askedAgain && !clicked) {
            clickCancel();
            clicked = true;
        }
        // No early stop: the loop turns until the cancelled check has ended by itself.
        return false;
    });
    EXPECT_TRUE(askedAgain && clicked);
    EXPECT_FALSE(UpdateCheckRunning());
    // Three requests in all: the stalled description, the second one and its package. The check
    // asked for during the download did not fetch /d.xml again.
    EXPECT_EQ(server_.Requests(), (std::vector<std::string>{"/stall/d.xml", "/d.xml", "/slow/update.pkg"}));
    EXPECT_TRUE(std::filesystem::is_empty(downloads_)) << "the partial file is removed";
    EXPECT_EQ(HeadlessModalLog().size(), 1u) << "only the history; no alert after the cancel";
}

}  // namespace
