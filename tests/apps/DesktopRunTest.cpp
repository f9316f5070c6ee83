// DesktopRunTest.cpp - corvantine on the desktop from start to end: on an X server of the test's own (Xvfb),
// the program comes up with its menu bar in its application window, and a real press on the File title,
// a drag down its menu and a release on its last item (Quit) end it through the quit command: its
// preferences are saved and it exits with status 0.
#include "tests/apps/RunProgram.h"
#include "tests/desktop/XTestInput.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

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
pid_t StartProgram(const std::string& display, const std::string& configHome)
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
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    return pid;
}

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
    const pid_t program = StartProgram(server.Name(), folder.Path("config"));
    ASSERT_GT(program, 0);
    unsigned long bar = 0;
    const bool shown = WaitFor([&] { return (bar = desktop_test::XTestWindowNamed("corvantine")) != 0; }, 20s);
    EXPECT_TRUE(shown) << "no window named corvantine";
    int x = 0, y = 0;
    if (shown)
        desktop_test::XTestWindowOrigin(bar, &x, &y);
    // "File" is the bar's first title; its menu opens under the strip and Quit is its last item.
    const int pressX = x + 30, pressY = y + 11;
    std::vector<desktop_test::XTestRect> popups;
    if (shown) {
        desktop_test::XTestMove(pressX, pressY);
        desktop_test::XTestButton(1, true);
        EXPECT_TRUE(WaitFor([&] { return !(popups = desktop_test::XTestPopupWindows()).empty(); }, 10s))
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
    if (shown)
        desktop_test::XTestButton(1, false);
    int status = WaitForExit(program, 20s);
    if (status == -1) {
        kill(program, SIGKILL);
        WaitForExit(program, 5s);
    }
    desktop_test::XTestClose();
    EXPECT_EQ(status, 0) << "-1: still running after the Quit item; -2: ended by a signal";
    const std::filesystem::path prefs = folder.Path("config/corvantine/Corvantine Preferences");
    ASSERT_TRUE(std::filesystem::exists(prefs)) << "quitting saves the preferences";
    EXPECT_EQ(std::filesystem::file_size(prefs), 1966u);
}

}  // namespace
