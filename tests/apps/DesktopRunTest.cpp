// DesktopRunTest.cpp - corvantine on the desktop from start to end: on an X server of the test's own (Xvfb),
// the program comes up with its menu bar in its application window and its splash window, which closes
// by itself; then a real press on the File title,
// a drag down its menu and a release on its last item (Quit) end it through the quit command: its
// preferences are saved and it exits with status 0.
#include "tests/apps/RunProgram.h"
#include "tests/desktop/XTestInput.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using test_support::ScratchFolder;

// Xvfb on a display number it picks itself; -displayfd names it once the server listens. Stopped with the
// object.
class XServer {
public:
    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p = {fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~XServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The program on the display, with a configuration home of its own and no session bus (an instance of
// its own, never handing over to another).
pid_t StartProgram(const std::string& display, const std::string& configHome, const std::string& output)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("DISPLAY=") && !v.starts_with("XDG_CONFIG_HOME=") && !v.starts_with("DBUS_SESSION_BUS_ADDRESS=") &&
            !v.starts_with("WAYLAND_DISPLAY="))
            env.emplace_back(v);
    }
    for (const char* add : {"GDK_BACKEND=x11", "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"})
        env.emplace_back(add);
    env.push_back("DISPLAY=" + display);
    env.push_back("XDG_CONFIG_HOME=" + configHome);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = test_support::kCorvantineProgram;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Ends the program should the test stop before it did.
struct ProgramGuard {
    pid_t pid;
    ~ProgramGuard()
    {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// The exit status once the program ended within the time; -1 while it runs, -2 when a signal ended it.
int WaitForExit(pid_t pid, std::chrono::milliseconds within)
{
    const auto until = std::chrono::steady_clock::now() + within;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < until);
    return -1;
}

// The program's shown top-level windows (of class corvantine), on a connection of the test's own.
struct ShownWindow {
    unsigned long id;
    int x, y, width, height;
};
std::vector<ShownWindow> ProgramWindows(Display* display)
{
    std::vector<ShownWindow> shown;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return shown;
    for (unsigned i = 0; i < count; i++) {
        XClassHint hint{};
        XWindowAttributes a{};
        if (XGetClassHint(display, children[i], &hint)) {
            if (hint.res_name && std::string(hint.res_name) == "corvantine" &&
                XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && !a.override_redirect)
                shown.push_back({children[i], a.x, a.y, a.width, a.height});
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
    }
    if (children)
        XFree(children);
    return shown;
}

// The splash window: the frame picture's size less the pixel its shape leaves on each side.
bool IsSplash(const ShownWindow& w) { return w.width == 665 && w.height == 422; }

template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds within)
{
    const auto until = std::chrono::steady_clock::now() + within;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST(DesktopRun, StartsWithItsMenuBarAndQuitsThroughTheFileMenusQuitItem)
{
    XServer server;
    if (server.Name().empty())
        GTEST_SKIP() << "Xvfb did not start (is it installed?)";
    ASSERT_TRUE(desktop_test::XTestOpen(server.Name().c_str())) << "no XTest extension on " << server.Name();
    const ScratchFolder folder("corvantine-desktop-run");
    const pid_t program = StartProgram(server.Name(), folder.Path("config"), folder.Path("output"));
    ASSERT_GT(program, 0);
    ProgramGuard guard{program};
    Display* display = static_cast<Display*>(desktop_test::XTestOpenQueryConnection(server.Name().c_str()));
    ASSERT_NE(display, nullptr);
    // The application window with the bar at the top of the screen, and the splash window that closes
    // by itself. The waits end as soon as what they wait for happens; their limits are those of a sanitized
    // build on a loaded machine, whose start-up alone takes half a minute.
    ShownWindow bar{};
    bool splashSeen = false;
    WaitFor([&] {
        for (const ShownWindow& w : ProgramWindows(display)) {
            if (IsSplash(w))
                splashSeen = true;
            else if (w.y == 0)
                bar = w;
        }
        return bar.id != 0 && splashSeen;
    }, 90s);
    EXPECT_TRUE(bar.id) << "no window of corvantine at the top of the screen";
    EXPECT_TRUE(splashSeen) << "no splash window";
    // Its windows are drawn with cairo: no OpenGL library is loaded to show them.
    const std::string maps = test_support::ReadAll("/proc/" + std::to_string(program) + "/maps");
    EXPECT_NE(maps.find("libgtk-3.so"), std::string::npos) << "the maps of the running program";
    EXPECT_EQ(maps.find("libGL"), std::string::npos);
    EXPECT_TRUE(WaitFor([&] {
        for (const ShownWindow& w : ProgramWindows(display))
            if (IsSplash(w))
                return false;
        return true;
    }, 30s)) << "the splash window stays up";
    const int x = bar.x, y = bar.y;
    // "File" is the bar's first title; its menu opens under the strip and Quit is its last item.
    const int pressX = x + 30, pressY = y + 11;
    std::vector<desktop_test::XTestRect> popups;
    if (bar.id) {
        desktop_test::XTestMove(pressX, pressY);
        desktop_test::XTestButton(1, true);
        EXPECT_TRUE(WaitFor([&] { return !(popups = desktop_test::XTestPopupWindows()).empty(); }, 30s))
            << "the File menu did not open";
    }
    if (popups.size() == 1) {
        const desktop_test::XTestRect& menu = popups[0];
        EXPECT_GE(menu.y, y + 22) << "under the strip";
        const int itemX = menu.x + menu.width / 2, itemY = menu.y + menu.height - 9;
        for (int step = 1; step <= 6; step++) {
            desktop_test::XTestMove(pressX + (itemX - pressX) * step / 6, pressY + (itemY - pressY) * step / 6);
            std::this_thread::sleep_for(40ms);
        }
        std::this_thread::sleep_for(300ms);
    }
    if (bar.id)
        desktop_test::XTestButton(1, false);
    const int status = WaitForExit(program, 60s);
    if (status != -1)
        guard.pid = -1;
    desktop_test::XTestClose();
    desktop_test::XTestCloseQueryConnection(display);
    EXPECT_EQ(status, 0) << "-1: still running after the Quit item; -2: ended by a signal\n"
                         << test_support::ReadAll(folder.Path("output"));
    const std::filesystem::path prefs = folder.Path("config/corvantine/Corvantine Preferences");
    ASSERT_TRUE(std::filesystem::exists(prefs)) << "quitting saves the preferences";
    EXPECT_EQ(std::filesystem::file_size(prefs), 1966u);
}

}  // namespace
