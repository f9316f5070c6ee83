// OtherProgram.cpp - drop_source started and ended for a test (see the header).
#include "tests/desktop/app/OtherProgram.h"

#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include <fcntl.h>
#include <glib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

// Runs a helper program as a child process and drags from its window with synthetic pointer input.
// The child's standard output comes back through a pipe and gathers in one string, and the waits
// for the window, the start of the drag and its acceptance are searches of that string, repeated
// while the run loop turns.
extern char** environ;

namespace desktop_test {

DropSource::DropSource(int x, int y, const std::vector<std::pair<std::string, std::string>>& offers)
{
    int out[2] = {-1, -1};
    if (pipe(out) != 0)
        return;
    std::vector<std::string> args = {DROP_SOURCE_PROGRAM, std::to_string(x), std::to_string(y)};
    for (const auto& [target, file] : offers) {
        args.push_back(target);
        args.push_back(file);
    }
    // Pointers are taken only once args is complete, since a later push_back could move the
    // strings and leave them dangling.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, DROP_SOURCE_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read can report end of file once the child is gone.
    close(out[1]);
    out_ = out[0];
    // Lets Said return at once when nothing is waiting, so polling it never stalls the run loop.
    fcntl(out_, F_SETFL, O_NONBLOCK);
}

DropSource::~DropSource()
{
    // A failed start leaves -1 here, and kill with -1 would signal every process it may.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (out_ >= 0)
        close(out_);
}

const std::string& DropSource::Said()
{
    char buffer[256];
    ssize_t n;
    while (out_ >= 0 && (n = read(out_, buffer, sizeof buffer)) > 0)
        said_.append(buffer, size_t(n));
    return said_;
}

bool DropSource::Origin(int* x, int* y)
{
    // Waiting for the newline after "ready " keeps a half-arrived line such as "ready 12" from
    // being parsed as whole.
    if (!RunLoopUntil([&] { return Said().find('\n', Said().find("ready ")) != std::string::npos; }, 30))
        return false;
    return std::sscanf(Said().c_str() + Said().find("ready "), "ready %d %d", x, y) == 2;
}

bool DropSource::DragTo(Point target)
{
    int x = 0, y = 0;
    if (!Origin(&x, &y))
        return false;
    x += 70;
    y += 50;
    XTestMove(x, y);
    XTestSync();
    RunLoopFor(0.1);
    XTestButton(1, true);
    XTestSync();
    // GTK starts the drag once the pointer has moved past its threshold with the button down.
    int step = 0;
    const bool began = RunLoopUntil([&] {
        if (Said().find("began") != std::string::npos)
            return true;
        ++step;
        // Offsets cycle from (0, 0) to (14, 7), so the pointer stays near the press.
        XTestMove(x + 2 * (step % 8), y + step % 8);
        XTestSync();
        RunLoopFor(0.05);
        return false;
    }, 30);
    for (int i = 1; began && i <= 12; i++) {
        // Multiplying before dividing makes the last step land exactly: over 100 pixels, step 1
        // moves 8 and step 12 all 100.
        XTestMove(x + (target.h - x) * i / 12, y + (target.v - y) * i / 12);
        XTestSync();
        RunLoopFor(0.05);
    }
    const bool taken = began && RunLoopUntil([&] {
        if (Said().find("accepted") != std::string::npos)
            return true;
        ++step;
        XTestMove(target.h + step % 2, target.v);
        XTestSync();
        RunLoopFor(0.1);
        return false;
    }, 30);
    XTestMove(target.h, target.v);
    XTestSync();
    RunLoopFor(0.1);
    // Reached after a timeout too, so the button is not left down.
    XTestButton(1, false);
    XTestSync();
    return taken;
}

std::string FileUri(const std::string& path)
{
    // Gives null for a relative path, which becomes an empty string.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string out = uri ? uri : "";
    g_free(uri);
    return out;
}

}  // namespace desktop_test
