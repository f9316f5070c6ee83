// DesktopScriptingTest.cpp - the desktop program serving a script of a second process while the user's
// document is in front: the script gets its chart as PDF, and the user's window shows the same picture
// afterwards (on the screen and in its dump), the document unchanged and still in front.
#include "tests/desktop/app/AppFixture.h"

#include "core/DocList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "toolbox/appleevents/ScriptingBus.h"
#include "toolbox/display/WindowPixels.h"
#include "toolbox/windows/Windows.h"

#include <gio/gio.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopScripting = DesktopApp;

// The window's picture as its dump draws it.
std::vector<unsigned char> Picture(WindowRef window)
{
    Rect frame{};
    GetWindowBounds(window, kWindowStructureRgn, &frame);
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.right - frame.left, frame.bottom - frame.top);
    cairo_t* cr = cairo_create(image);
    DisplayPaintWindow(cr, window);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<unsigned char> pixels(data, data + size_t(cairo_image_surface_get_stride(image)) *
                                                       size_t(cairo_image_surface_get_height(image)));
    cairo_surface_destroy(image);
    return pixels;
}

struct ClientRun {
    GPid pid = 0;
    int out = -1;
    bool done = false;
    int status = -1;
    std::string text;
};

// Whether the client has ended (reaped here, without a watch: the loop needs no child source).
bool Ended(ClientRun* run)
{
    // Its output is drained as it comes: a reply larger than the pipe would otherwise hold it up.
    char buffer[4096];
    ssize_t n = 0;
    while (run->out >= 0 && (n = read(run->out, buffer, sizeof buffer)) > 0)
        run->text.append(buffer, size_t(n));
    if (!run->done) {
        int status = 0;
        if (waitpid(run->pid, &status, WNOHANG) == run->pid) {
            run->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run->done = true;
        }
    }
    return run->done;
}

// gdbus in a second process, sending one event; its output is read once it ends.
bool StartClient(ClientRun* run, const std::string& eventClass, const std::string& eventID, const std::string& params)
{
    std::vector<std::string> args = {"gdbus", "call", "--session", "--dest", kScriptingBusName, "--object-path",
                                     kScriptingObjectPath, "--method", std::string(kScriptingInterface) + ".Send",
                                     eventClass, eventID, params};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr,
                                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr,
                                  &run->pid, nullptr, &run->out, nullptr, nullptr))
        return false;
    fcntl(run->out, F_SETFL, fcntl(run->out, F_GETFL) | O_NONBLOCK);
    return true;
}

std::string Finish(ClientRun* run)
{
    fcntl(run->out, F_SETFL, fcntl(run->out, F_GETFL) & ~O_NONBLOCK);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(run->out, buffer, sizeof buffer)) > 0)
        run->text.append(buffer, size_t(n));
    close(run->out);
    run->out = -1;
    return run->text;
}

TEST_F(DesktopScripting, AScriptGetsAChartWhileTheUsersDocumentStaysInFrontAndUnchanged)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no session bus";
    std::string reason;
    ASSERT_EQ(ScriptingBusStart(&reason), ScriptingBusStatus::kServing) << reason;
    const DocWindow window = NewDocument();
    ASSERT_TRUE(window);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    SetDirty(0);
    ASSERT_EQ(WaitForScreenToMatch(WindowRef(window)), 0);
    const std::vector<unsigned char> before = Picture(WindowRef(window));
    Handle cells = WindowSheet(window)->content;
    ASSERT_EQ(HandToHand(&cells), noErr);

    ClientRun data, plot;
    ASSERT_TRUE(StartClient(&data, "DAZO", "GDAT", "{'----': ('utf8', <'A\\tB\\nx\\t1\\ny\\t2'>)}"));
    ASSERT_TRUE(RunLoopUntil([&] { return Ended(&data); }, 20));
    Finish(&data);
    ASSERT_TRUE(StartClient(&plot, "DAZO", "PLOT", "{'----': ('utf8', <'Column'>)}"));
    ASSERT_TRUE(RunLoopUntil([&] { return Ended(&plot); }, 30));
    const std::string reply = Finish(&plot);
    EXPECT_EQ(plot.status, 0);
    EXPECT_NE(reply.find("'PDF '"), std::string::npos) << reply.substr(0, 200);

    // The user's window: in front, the same document, the same cells, the same picture.
    RunLoopFor(0.3);
    EXPECT_EQ(FrontNonFloatingWindow(), WindowRef(window));
    EXPECT_EQ(GetCurrentDocumentWindow(), window);
    EXPECT_FALSE(CheckIfDirty());
    Handle after = WindowSheet(window)->content;
    ASSERT_EQ(GetHandleSize(after), GetHandleSize(cells));
    EXPECT_EQ(std::memcmp(*after, *cells, size_t(GetHandleSize(cells))), 0);
    DisposeHandle(cells);
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the screen shows the window as its dump draws it";
    // The entry's caret blinks: the picture is compared in each phase of the blink until one is the same.
    bool same = false;
    for (int i = 0; i < 40 && !same; ++i) {
        same = Picture(WindowRef(window)) == before;
        if (!same)
            RunLoopFor(0.05);
    }
    EXPECT_TRUE(same) << "the window's picture is as it was";
    ScriptingBusStop();
}

}  // namespace
