// FirstWindowTime.cpp - how long a desktop program takes from its start to its first window on the screen.
//
//   first_window_time PROGRAM [ARGUMENTS...]
//
// Listens on the root window of $DISPLAY for windows being mapped, starts the program, and prints the
// milliseconds from just before the spawn to the first map of a window that is no pop-up (the window
// manager's frame of it counts, when one runs), then that window's size. The program is then ended with SIGTERM (SIGKILL after 5 s).
// Exits 1 with a line when the program ends or 30 s pass with no window.
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

extern char** environ;

namespace {

bool EndedWithin(pid_t pid, std::chrono::milliseconds within)
{
    const auto until = std::chrono::steady_clock::now() + within;
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_window_time PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_window_time: cannot open the display (is DISPLAY set?)\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "first_window_time: cannot start %s\n", argv[1]);
        return 2;
    }
    const auto deadline = start + std::chrono::seconds(30);
    double milliseconds = -1;
    XWindowAttributes shown{};
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (milliseconds < 0 && std::chrono::steady_clock::now() < deadline) {
        while (milliseconds < 0 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                XGetWindowAttributes(display, event.xmap.window, &shown);
            }
        }
        if (milliseconds >= 0)
            break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "first_window_time: %s ended before it showed a window\n", argv[1]);
            return 1;
        }
        poll(&connection, 1, 5);
    }
    kill(pid, SIGTERM);
    if (!EndedWithin(pid, std::chrono::seconds(5))) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    if (milliseconds < 0) {
        std::fprintf(stderr, "first_window_time: no window within 30 s\n");
        return 1;
    }
    std::printf("%.1f %dx%d\n", milliseconds, shown.width, shown.height);
    return 0;
}
