// DesktopProgramTest.cpp - the corvantine program on the desktop: it opens its window on the X display and
// quits on SIGTERM with status 0, and a second start hands its document to the instance already running.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "tests/support/ScratchFiles.h"
#include "tests/support/TestPaths.h"
#include "toolbox/display/Display.h"

#include <gio/gio.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

// Starts the built program as a child process and judges it by its exit status, its error output
// and the windows and events it causes. The first three tests look at the child alone and may
// block until it ends. In the last two, this process takes the part of the running instance under
// the application id and records, through a handler, what the child hands over the session bus.
// There the loop has to keep turning, so the child's end arrives through an asynchronous callback.
const std::string kProgram = std::string(CORVANTINE_BINARY_DIR) + "/bin/corvantine";

using DesktopProgram = DesktopTest;

struct QuitCase {
    const char* how;
    bool signal;   // SIGTERM, else the window manager's close request on its window
};

TEST_F(DesktopProgram, OpensItsWindowAndQuitsOnSigtermOrItsWindowsCloseWithStatusZero)
{
    for (const QuitCase& c : {QuitCase{"SIGTERM", true}, QuitCase{"close request", false}}) {
        SCOPED_TRACE(c.how);
        GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE);
        g_subprocess_launcher_unsetenv(launcher, "DBUS_SESSION_BUS_ADDRESS");   // an instance of its own
        GError* error = nullptr;
        GSubprocess* program = g_subprocess_launcher_spawn(launcher, &error, kProgram.c_str(), nullptr);
        g_object_unref(launcher);
        // The message is evaluated only when the assertion fails, so error, null after a good
        // spawn, is not dereferenced then.
        ASSERT_NE(program, nullptr) << error->message;
        unsigned long window = 0;
        // As soon as the window shows; the limit is a sanitized start-up's on a loaded machine.
        EXPECT_TRUE(RunLoopUntil([&] { return (window = XTestWindowNamed("corvantine")) != 0; }, 60))
            << "no window named corvantine on " << DesktopDisplayName();
        // Without a window there is nothing to send a close request to, so SIGTERM ends the
        // program in either case; otherwise the blocking wait below might never return.
        // GSubprocess gives the process id as text, hence the stoi.
        if (c.signal || !window)
            kill(pid_t(std::stoi(g_subprocess_get_identifier(program))), SIGTERM);
        else
            XTestSendCloseRequest(window);
        ASSERT_TRUE(g_subprocess_wait(program, nullptr, nullptr));
        EXPECT_TRUE(g_subprocess_get_if_exited(program)) << "ended by the signal instead of quitting";
        // GSubprocess allows the exit status to be asked only after a normal exit; a process
        // killed by the signal has none.
        if (g_subprocess_get_if_exited(program)) {
            EXPECT_EQ(g_subprocess_get_exit_status(program), 0);
        }
        g_object_unref(program);
        // The next case looks for a window of the same name, so it must not find the one this
        // program leaves behind for a moment.
        RunLoopUntil([] { return XTestWindowNamed("corvantine") == 0; }, 5);
    }
}

TEST_F(DesktopProgram, WithoutADisplayItSaysSoInOneLineAndEnds)
{
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_STDERR_PIPE);
    // Both variables go, or GTK could still reach a display through the other one.
    g_subprocess_launcher_unsetenv(launcher, "DISPLAY");
    g_subprocess_launcher_unsetenv(launcher, "WAYLAND_DISPLAY");
    GError* error = nullptr;
    GSubprocess* program = g_subprocess_launcher_spawn(launcher, &error, kProgram.c_str(), nullptr);
    g_object_unref(launcher);
    ASSERT_NE(program, nullptr) << error->message;
    gchar* err = nullptr;
    // Reads the error pipe to its end and waits for the child, so the exit state can be asked
    // right after.
    ASSERT_TRUE(g_subprocess_communicate_utf8(program, nullptr, nullptr, nullptr, &err, nullptr));
    EXPECT_TRUE(g_subprocess_get_if_exited(program));
    EXPECT_EQ(g_subprocess_get_exit_status(program), 1);
    EXPECT_STREQ(err, "corvantine: no X display: set DISPLAY or use --headless\n");
    g_free(err);
    g_object_unref(program);
}

// The desktop's backend is a module beside the program (../lib/corvantine); a program installed without it
// says so in one line instead of starting without windows, and a headless command still runs.
TEST_F(DesktopProgram, WithoutItsDesktopModuleItSaysSoInOneLineAndHeadlessCommandsStillRun)
{
    // Only the executable is copied, into a bin of its own, so ../lib/corvantine resolves inside
    // the scratch folder, where no module was put.
    test_support::ScratchFolder folder;
    std::filesystem::create_directory(folder.Path("bin"));
    const std::string program = folder.Path("bin/corvantine");
    std::filesystem::copy_file(kProgram, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    struct Case {
        const char* how;
        const char* argument;
        int status;
        const char* errorStart;
    };
    for (const Case& c : {Case{"desktop", nullptr, 1, "corvantine: cannot load the desktop module: "},
                          Case{"headless", "--headless", 0, ""}}) {
        SCOPED_TRACE(c.how);
        GSubprocessLauncher* launcher =
            g_subprocess_launcher_new(GSubprocessFlags(G_SUBPROCESS_FLAGS_STDERR_PIPE | G_SUBPROCESS_FLAGS_STDOUT_SILENCE));
        g_subprocess_launcher_unsetenv(launcher, "DBUS_SESSION_BUS_ADDRESS");
        GError* error = nullptr;
        // The argument list ends at the first null: in the desktop case c.argument is that null
        // and the program starts with no argument, while the headless case passes --headless and
        // then ends.
        GSubprocess* run = g_subprocess_launcher_spawn(launcher, &error, program.c_str(), c.argument, nullptr);
        g_object_unref(launcher);
        ASSERT_NE(run, nullptr) << error->message;
        gchar* err = nullptr;
        ASSERT_TRUE(g_subprocess_communicate_utf8(run, nullptr, nullptr, nullptr, &err, nullptr));
        EXPECT_TRUE(g_subprocess_get_if_exited(run));
        EXPECT_EQ(g_subprocess_get_exit_status(run), c.status);
        const std::string text = err ? err : "";
        EXPECT_TRUE(text.starts_with(c.errorStart)) << text;
        if (*c.errorStart) {
            EXPECT_NE(text.find("corvantine-gtk.so"), std::string::npos) << text;
            // The first newline has to be the last character, so a second line of output fails.
            EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
        }
        g_free(err);
        g_object_unref(run);
    }
    EXPECT_EQ(XTestWindowNamed("corvantine"), 0ul);
}

// Id 0 and no paths mean that no open event has come yet; the test waits for paths to fill.
struct OpenRecord {
    OSType id = 0;
    std::vector<std::string> paths;
};

// The event carries a request number rather than the paths themselves, and DisplayTakeOpenRequest
// exchanges that number for them. A later event would replace what an earlier one stored.
OSStatus RecordOpen(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* record = static_cast<OpenRecord*>(userData);
    uint32_t request = 0;
    GetEventParameter(event, kEventParamAEEventID, typeType, nullptr, sizeof record->id, nullptr, &record->id);
    GetEventParameter(event, kEventParamDirectObject, typeUInt32, nullptr, sizeof request, nullptr, &request);
    record->paths = DisplayTakeOpenRequest(request);
    return noErr;
}

TEST_F(DesktopProgram, SecondStartHandsItsDocumentToTheRunningInstance)
{
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no session bus (dbus-daemon)";
    // This process is the running instance.
    ASSERT_FALSE(DisplayHandToRunningInstance("org.corvantine.Corvantine", {}));
    OpenRecord opened;
    EventHandlerRef handler = nullptr;
    const EventTypeSpec spec = {kEventClassAppleEvent, kEventAppleEvent};
    InstallApplicationEventHandler(RecordOpen, 1, &spec, &opened, &handler);

    test_support::ScratchFolder folder("gtk-desktop-second");
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_NONE);
    // The child gets a relative name and a working directory other than this process's. The
    // expected path is in the scratch folder, so the name must be resolved against the second
    // program's directory, not the receiver's. The test writes no such file.
    g_subprocess_launcher_set_cwd(launcher, folder.Path().c_str());
    GError* error = nullptr;
    GSubprocess* second = g_subprocess_launcher_spawn(launcher, &error, kProgram.c_str(), "report.qv7", nullptr);
    g_object_unref(launcher);
    ASSERT_NE(second, nullptr) << error->message;
    bool ended = false;
    // The callback runs from this process's loop and sets ended; a blocking wait would stop the
    // loop that the child needs an answer from.
    g_subprocess_wait_async(second, nullptr, [](GObject*, GAsyncResult*, gpointer done) { *static_cast<bool*>(done) = true; },
                            &ended);
    // The first instance answers the second over the bus while its loop runs.
    EXPECT_TRUE(RunLoopUntil([&] { return ended && !opened.paths.empty(); }, 10));
    // ended is tested first because the exit state may be asked only once the process has
    // terminated.
    EXPECT_TRUE(ended && g_subprocess_get_if_exited(second) && g_subprocess_get_exit_status(second) == 0)
        << "the second start ends once it handed its document over";
    EXPECT_EQ(opened.id, FOUR_CHAR_CODE("odoc"));
    EXPECT_EQ(opened.paths, std::vector<std::string>{folder.Path("report.qv7")});
    if (!ended)
        g_subprocess_force_exit(second);
    g_object_unref(second);
    RemoveEventHandler(handler);
}

// Appends each command id it can read, repeats included, so the vector's size shows how often a
// command came. It answers noErr throughout, which marks the event as handled.
OSStatus RecordCommand(EventHandlerCallRef, EventRef event, void* userData)
{
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) == noErr)
        static_cast<std::vector<uint32_t>*>(userData)->push_back(command.commandID);
    return noErr;
}

TEST_F(DesktopProgram, TheDesktopEntrysNewDocumentActionReachesTheRunningInstanceAsItsNewCommand)
{
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no session bus (dbus-daemon)";
    std::vector<uint32_t> commands;
    EventHandlerRef handler = nullptr;
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    InstallApplicationEventHandler(RecordCommand, 1, &spec, &commands, &handler);
    // The instance started with --new asks itself; a later start, the running one.
    ASSERT_FALSE(DisplayHandToRunningInstance("org.corvantine.Corvantine", {}, true));
    EXPECT_TRUE(RunLoopUntil([&] { return commands.size() == 1; }));
    // Drops the command this process sent itself, so the final comparison sees what the second
    // start caused and nothing else.
    commands.clear();
    // What the entry's [Desktop Action new-document] runs.
    GError* error = nullptr;
    GSubprocess* second = g_subprocess_new(G_SUBPROCESS_FLAGS_NONE, &error, kProgram.c_str(), "--new", nullptr);
    ASSERT_NE(second, nullptr) << error->message;
    bool ended = false;
    g_subprocess_wait_async(second, nullptr, [](GObject*, GAsyncResult*, gpointer done) { *static_cast<bool*>(done) = true; },
                            &ended);
    EXPECT_TRUE(RunLoopUntil([&] { return ended && !commands.empty(); }, 10));
    EXPECT_TRUE(ended && g_subprocess_get_if_exited(second) && g_subprocess_get_exit_status(second) == 0);
    EXPECT_EQ(commands, std::vector<uint32_t>{kDisplayNewDocumentCommand});
    if (!ended)
        g_subprocess_force_exit(second);
    g_object_unref(second);
    RemoveEventHandler(handler);
}

}  // namespace
