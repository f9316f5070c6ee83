#include "shell/RequiredEvents.h"

#include "chart/objects/ChartObjects.h"
#include "document/notebook/DocumentState.h"
#include "framework/Alerts.h"
#include "shell/EditCommands.h"
#include "shell/EventLoop.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/Startup.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using test_support::NotebookFixture;
using test_support::ScopedEnv;
using test_support::ScratchFolder;
using test_support::WindowFixture;

// The required events' handlers installed, a private configuration home with the preferences, and the
// application still running (notDone) as it is after the start-up; everything back afterwards.
class RequiredEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InstallAppleEvents());
        currentPrefs = PrefsHandle();
        ASSERT_TRUE(OpenPrefs());
        HeadlessResetInput();
    }
    void TearDown() override
    {
        for (AEEventID id : {kAEOpenApplication, kAEOpenDocuments, kAEPrintDocuments, kAEQuitApplication})
            AERemoveEventHandler(kCoreEventClass, id, nullptr, false);
        DisposeHandle(currentPrefs);
        currentPrefs = savedPrefs_;
        notDone = true;
        HeadlessHoldKeys(nullptr, 0);
        HeadlessResetInput();
    }
    static OSErr Send(AEEventID id, const std::vector<std::string>& paths = {})
    {
        AppleEvent event{typeNull, nullptr};
        EXPECT_EQ(AECreateAppleEvent(kCoreEventClass, id, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &event),
                  noErr);
        if (id == kAEOpenDocuments || id == kAEPrintDocuments) {
            AEDescList list{typeNull, nullptr};
            AECreateList(nullptr, 0, false, &list);
            for (const std::string& path : paths)
                AEPutPtr(&list, 0, FOUR_CHAR_CODE("TEXT"), path.data(), static_cast<Size>(path.size()));
            AEPutParamDesc(&event, keyDirectObject, &list);
            AEDisposeDesc(&list);
        }
        const OSErr result = AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
        AEDisposeDesc(&event);
        return result;
    }

    ScratchFolder folder_{"corvantine-events"};
    ScopedEnv home_{"XDG_CONFIG_HOME", folder_.Path("home")};
    PrefsHandle savedPrefs_ = currentPrefs;
};

// Two changed documents; the user declines saving the first and cancels at the second. Holding Shift
// changes nothing: every changed document is asked about.
TEST_F(RequiredEvents, QuitAsksAboutEachChangedDocumentAndACancelKeepsTheApplicationRunning)
{
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift held" : "no Shift");
        WindowFixture firstWindow, secondWindow;
        NotebookFixture first(firstWindow);
        NotebookFixture second(secondWindow, NotebookFixture::kJoinRegistry);
        for (const NotebookFixture* doc : {&second, &first}) {
            SwitchToDoc(doc->docIndex);
            SetDirty(1);
        }
        const uint32_t shiftKey = kVK_Shift;
        HeadlessHoldKeys(shift ? &shiftKey : nullptr, shift ? 1 : 0);
        HeadlessScriptModal(HeadlessModal().ClickItem(3));   // the first: do not save
        HeadlessScriptModal(HeadlessModal().ClickItem(2));   // the second: cancel

        EXPECT_EQ(Send(kAEQuitApplication), userCanceledErr);
        EXPECT_TRUE(notDone) << "the application goes on";
        EXPECT_EQ(HeadlessModalLog().size(), 2u);
        EXPECT_EQ(GetCurrentDocumentWindow(), firstWindow.window) << "the document current before";
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessHoldKeys(nullptr, 0);
        HeadlessResetInput();
    }
}

TEST_F(RequiredEvents, QuitWithNothingChangedSavesThePreferencesAndEndsTheLoop)
{
    WindowFixture window;
    NotebookFixture doc(window);
    std::filesystem::remove(folder_.Path("home/corvantine/Corvantine Preferences"));
    (**currentPrefs).optionFlags |= kPrefsAutoRecalc;
    EXPECT_EQ(Send(kAEQuitApplication), noErr);
    EXPECT_FALSE(notDone);
    EXPECT_TRUE(HeadlessModalLog().empty()) << "nothing to ask";
    ASSERT_TRUE(std::filesystem::exists(folder_.Path("home/corvantine/Corvantine Preferences")));
    currentPrefs = PrefsHandle();
    PrefsHandle quitWith = savedPrefs_;
    ASSERT_TRUE(OpenPrefs());
    EXPECT_TRUE((**currentPrefs).optionFlags & kPrefsAutoRecalc) << "the preferences as they were at quit";
    (void)quitWith;
}

TEST_F(RequiredEvents, EveryEventIsRefusedWhileAModalWindowIsUpAndQuitBeeps)
{
    WindowFixture modal;
    ASSERT_EQ(BeginAppModalStateForWindow(modal.window), noErr);
    const uint32_t beeps = HeadlessBeepCount();
    EXPECT_EQ(Send(kAEQuitApplication), errAEEventNotHandled);
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
    EXPECT_EQ(Send(kAEOpenDocuments, {"/nowhere.qv7"}), errAEEventNotHandled);
    EXPECT_EQ(Send(kAEOpenApplication), errAEEventNotHandled);
    EXPECT_TRUE(notDone);
    EndAppModalStateForWindow(modal.window);
}

// Open documents: a file is accepted by its type or by its name's three-character extension in any case;
// others are skipped without a word. Items that are no absolute path of an existing file are refused.
TEST_F(RequiredEvents, OpenDocumentsAcceptsListedExtensionsInAnyCaseAndSkipsOthersSilently)
{
    auto touch = [&](const char* name) {
        std::ofstream(folder_.Path(name)) << "x";
        return folder_.Path(name);
    };
    struct Case {
        std::string path;
        OSErr result;
        const char* alert;   // the alert's text, or empty for none
    };
    const Case cases[] = {
        {touch("notes.xyz"), noErr, ""},
        {touch("noextension"), noErr, ""},
        // Accepted, then opened by the document reader, whose one alert says why no document comes of a
        // one-byte file.
        {touch("Report.QV7"), noErr, "The file is not a document of this application, or it is damaged (error -31114)."},
        {"relative/Report.qv7", fnfErr, "The documents could not be opened (error -43)."},
        {folder_.Path("missing.qv7"), errAEDescNotFound, "The documents could not be opened (error -1701)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HeadlessResetInput();
        if (*c.alert)
            HeadlessScriptModal(HeadlessModal().ClickItem(1));
        EXPECT_EQ(Send(kAEOpenDocuments, {c.path}), c.result);
        const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
        if (*c.alert) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].text, c.alert);
        } else {
            EXPECT_TRUE(log.empty()) << "no alert";
        }
    }
}

// The desktop's quit request and the command 'quit' reach the quit handler when one is installed;
// without one the application loop simply ends.
TEST_F(RequiredEvents, TheDesktopsQuitRequestGoesThroughTheQuitHandler)
{
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "handler installed" : "no handler");
        if (!installed)
            AERemoveEventHandler(kCoreEventClass, kAEQuitApplication, nullptr, false);
        notDone = true;
        HeadlessPostCommand(0, kHICommandQuit);
        RunApplicationEventLoopWithSpecialEventLoopSupport();
        EXPECT_EQ(notDone, !installed) << "the quit command ran";
        EXPECT_EQ(HeadlessPendingInput(), 0u);
        HeadlessResetInput();
    }
}

OSStatus StopTheLoop(EventHandlerCallRef, EventRef event, void*)
{
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    if (command.commandID != FOUR_CHAR_CODE("stop"))
        return eventNotHandledErr;
    QuitApplicationEventLoop();
    return noErr;
}

// The File menu's Quit item, chosen with its key or with the mouse in the bar, is the quit command the
// quit handler runs. (A command 'stop' posted after it ends the loop should the item not.)
TEST_F(RequiredEvents, TheQuitItemOfTheMenuBarGoesThroughTheQuitHandler)
{
    ASSERT_EQ(InstallMenuBars(), noErr) << MenuBarFailure();
    const EventTypeSpec process = {kEventClassCommand, kEventCommandProcess};
    EventHandlerRef stop = nullptr;
    InstallApplicationEventHandler(StopTheLoop, 1, &process, nullptr, &stop);
    MenuRef file = GetMenuHandle(129);
    ASSERT_TRUE(file);
    Rect title{};
    ASSERT_TRUE(GetMenuTitleRect(129, &title));
    const MenuItemIndex quit = CountMenuItems(file);   // the last item
    for (const char* how : {"Ctrl+Q", "the mouse"}) {
        SCOPED_TRACE(how);
        notDone = true;
        if (std::string(how) == "Ctrl+Q") {
            HeadlessPostKey(0, 0x0C, 'q', cmdKey);
        } else {
            HeadlessScriptPopupChoice(quit);
            HeadlessPostClick(0, Point{int16_t(GetMBarHeight() / 2), int16_t(title.left + 6)});
        }
        HeadlessPostCommand(0, FOUR_CHAR_CODE("stop"));
        RunApplicationEventLoopWithSpecialEventLoopSupport();
        EXPECT_FALSE(notDone) << "the quit command ran";
        HeadlessResetInput();
    }
    RemoveEventHandler(stop);
    ClearMenuBar();
}

TEST(SpecialEventLoops, EachQuitEventEndsTheInnermostLoopOnly)
{
    HeadlessResetInput();
    // No loop runs: the quit event reaches no handler and changes nothing.
    ASSERT_EQ(QuitSpecialEventLoop(), noErr);
    EXPECT_EQ(RunCurrentEventLoop(0), eventLoopTimedOutErr);

    // Two nested loops: the first quit event ends the inner one, the second the outer one.
    static int innerEnded = 0, outerEnded = 0;
    innerEnded = outerEnded = 0;
    EventLoopTimerRef timer = nullptr;
    InstallEventLoopTimer(GetMainEventLoop(), 0.1, 0, [](EventLoopTimerRef, void*) {
        QuitSpecialEventLoop();
        RunSpecialEventLoopForApplication();   // ended by the first quit event
        innerEnded = 1;
        QuitSpecialEventLoop();                 // the second: ends the outer loop
    }, nullptr, &timer);
    RunSpecialEventLoopForApplication();
    outerEnded = 1;
    EXPECT_EQ(innerEnded, 1);
    EXPECT_EQ(outerEnded, 1);
    HeadlessResetInput();
}

}  // namespace
