// OtherProgram.cpp - drop_source started and ended for a test (see the header).
#include "tests/desktop/app/OtherProgram.h"

#include "tests/desktop/DesktopFixture.h"

#include <fcntl.h>
#include <glib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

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
    close(out[1]);
    out_ = out[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
}

DropSource::~DropSource()
{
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
    if (!RunLoopUntil([&] { return Said().find('\n', Said().find("ready ")) != std::string::npos; }, 30))
        return false;
    return std::sscanf(Said().c_str() + Said().find("ready "), "ready %d %d", x, y) == 2;
}

std::string FileUri(const std::string& path)
{
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string out = uri ? uri : "";
    g_free(uri);
    return out;
}

}  // namespace desktop_test
