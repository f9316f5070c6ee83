// DesktopFixture.cpp - Xvfb for the process, the GTK backend on it, and reading the screen.
#include "tests/desktop/DesktopFixture.h"

#include "tests/desktop/XTestInput.h"
#include "toolbox/display/Display.h"
#include "toolbox/display/WindowPixels.h"
#include "toolbox/display/gtk/GtkDisplay.h"

#include <gtk/gtk.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace desktop_test {
namespace {

std::string gDisplayName;
pid_t gServer = -1;
std::string gSkipReason;
pid_t gBus = -1;   // a session bus of the process's own, for the single-instance tests
pid_t gWindowManager = -1;

// Starts program (quiet), whose argument list names the descriptor it writes one line to once it is ready
// ("{fd}" stands for it); the line, empty when none came within 10 s.
std::string StartReporting(std::vector<std::string> args, pid_t* started)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    for (std::string& a : args)
        if (const size_t at = a.find("{fd}"); at != std::string::npos)
            a.replace(at, 4, std::to_string(fds[1]));
    const pid_t pid = fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string line;
    pollfd p = {fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(fds[0]);
    if (line.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return {};
    }
    *started = pid;
    return line;
}

void Stop(pid_t pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

// Starts Xvfb on a display number it picks itself (-displayfd writes it once the server listens).
bool StartServer(std::string* reason)
{
    const std::string number = StartReporting({"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x800x24",
                                               "-nolisten", "tcp", "-noreset"}, &gServer);
    if (number.empty()) {
        *reason = "Xvfb did not start (is it installed?)";
        return false;
    }
    gDisplayName = ":" + number;
    return true;
}

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!StartServer(&gSkipReason))
            return;
        const std::string bus = StartReporting({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                                "--print-address={fd}"}, &gBus);
        if (!bus.empty())   // without one, the single-instance tests skip
            setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // What a desktop session would give, without its noise: no settings daemon, no accessibility bus,
        // the built-in input method (deterministic compositions).
        setenv("DISPLAY", gDisplayName.c_str(), 1);
        setenv("GDK_BACKEND", "x11", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
        unsetenv("WAYLAND_DISPLAY");
        if (!OpenDisplay(false, &gSkipReason) || !XTestOpen(gDisplayName.c_str())) {
            if (gSkipReason.empty())
                gSkipReason = "no XTest extension on " + gDisplayName;
            gDisplayName.clear();
        }
    }
    void TearDown() override
    {
        StopWindowManager();
        XTestClose();
        SetDisplayBackend(nullptr);
        Stop(gBus);
        Stop(gServer);
    }
};

const ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

}  // namespace

::testing::internal::ParamGenerator<WindowManagement> BothWindowManagements()
{
    return ::testing::Values(WindowManagement::Bare, WindowManagement::Managed);
}

std::string WindowManagementName(const ::testing::TestParamInfo<WindowManagement>& info)
{
    return info.param == WindowManagement::Managed ? "Managed" : "Bare";
}

bool StartWindowManager(std::string* reason)
{
    if (gWindowManager > 0)
        return true;
    const pid_t pid = fork();
    if (pid < 0) {
        *reason = "cannot start openbox";
        return false;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    gWindowManager = pid;
    // Ready once its check window names itself; the loop runs meanwhile, so the windows it takes in hear of
    // their frames.
    const auto ended = [] {
        if (waitpid(gWindowManager, nullptr, WNOHANG) == 0)
            return false;
        gWindowManager = -1;   // gone, and reaped
        return true;
    };
    if (!RunLoopUntil([&] { return XTestWindowManagerRuns() || ended(); }, 10) || !XTestWindowManagerRuns()) {
        *reason = "openbox did not start (is it installed?)";
        StopWindowManager();
        return false;
    }
    RunLoopFor(0.2);
    return true;
}

void StopWindowManager()
{
    if (gWindowManager <= 0)
        return;
    kill(gWindowManager, SIGTERM);
    waitpid(gWindowManager, nullptr, 0);
    gWindowManager = -1;
    RunLoopUntil([] { return !XTestWindowManagerRuns(); }, 5);
    RunLoopFor(0.2);   // the windows it gave back report where they are now
}

void DesktopTest::UseWindowManagement(WindowManagement management)
{
    if (management != WindowManagement::Managed)
        return;
    std::string reason;
    if (!StartWindowManager(&reason))
        GTEST_SKIP() << reason;
    managed_ = true;
    DisplayInputRec input;
    while (DisplayWaitForInput(DisplayNow(), &input)) {
    }
}

const std::string& DesktopDisplayName()
{
    return gDisplayName;
}

void DesktopTest::SetUp()
{
    if (gDisplayName.empty())
        GTEST_SKIP() << "no desktop: " << gSkipReason;
    RunLoopFor(0.05);   // what an earlier test left queued is taken now
    DisplayInputRec input;
    while (DisplayWaitForInput(DisplayNow(), &input)) {
    }
}

void DesktopTest::TearDown()
{
    if (managed_) {
        StopWindowManager();
        managed_ = false;
    }
    DisplayInputRec input;
    while (DisplayWaitForInput(DisplayNow(), &input)) {
    }
}

bool RunLoopUntil(const std::function<bool()>& done, EventTime timeout)
{
    const EventTime deadline = DisplayNow() + timeout;
    while (!done()) {
        if (DisplayNow() >= deadline)
            return done();
        RunCurrentEventLoop(0.02);
    }
    return true;
}

void RunLoopFor(EventTime seconds)
{
    RunLoopUntil([] { return false; }, seconds);
}

long ScreenDifference(WindowRef window)
{
    Rect structure{}, s{};
    if (GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr)
        return -1;
    // A window the window manager frames shows its own pixels inside the frame only.
    s = structure;
    if (DisplayGetFrameExtents(window, nullptr) && GetWindowBounds(window, kWindowContentRgn, &s) != noErr)
        return -1;
    const int width = s.right - s.left, height = s.bottom - s.top;
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), s.left, s.top, width, height);
    if (!shot)
        return -1;
    cairo_surface_t* dump = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(dump);
    cairo_translate(cr, structure.left - s.left, structure.top - s.top);
    DisplayPaintWindow(cr, window);
    cairo_destroy(cr);
    cairo_surface_flush(dump);
    // A window of a shape of its own shows the desktop outside its shape: those pixels are not its own.
    RgnHandle shape = NewRgn();
    GetWindowRegion(window, kWindowStructureRgn, shape);
    const bool shaped = !IsRegionRectangular(shape);
    long differing = 0;
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const unsigned char* data = cairo_image_surface_get_data(dump);
    const int dumpStride = cairo_image_surface_get_stride(dump);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            if (shaped && !PtInRgn(Point{int16_t(s.top + y), int16_t(s.left + x)}, shape))
                continue;
            const guchar* p = pixels + y * stride + x * channels;
            const uint32_t d = *reinterpret_cast<const uint32_t*>(data + y * dumpStride + x * 4);
            if (p[0] != ((d >> 16) & 0xFF) || p[1] != ((d >> 8) & 0xFF) || p[2] != (d & 0xFF))
                differing++;
        }
    }
    cairo_surface_destroy(dump);
    g_object_unref(shot);
    DisposeRgn(shape);
    return differing;
}

long WaitForScreenToMatch(WindowRef window)
{
    long differing = -1;
    RunLoopUntil([&] { return (differing = ScreenDifference(window)) == 0; });
    return differing;
}

unsigned long NativeWindowId(WindowRef window)
{
    return GtkDisplayXWindow(window);
}

}  // namespace desktop_test
