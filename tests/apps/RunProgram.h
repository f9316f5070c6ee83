// RunProgram.h - runs the built corvantine program (no shell) and collects its exit status and output.
#pragma once

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

extern char** environ;

namespace test_support {

inline const std::string kCorvantineProgram = std::string(CORVANTINE_BINARY_DIR) + "/bin/corvantine";

struct RunResult {
    int status = -1;   // the exit status; -1 when the program did not exit (a signal)
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with these arguments; share, when not empty, replaces CORVANTINE_SHARE. The program's
// configuration home is a private folder of the run (its preferences file goes there, never the user's).
// With killAfterMicroseconds 0 or more the program is killed (SIGKILL) that long after it started, unless it
// ended before.
inline RunResult RunCorvantine(std::vector<std::string> args, const std::string& share = "",
                               long killAfterMicroseconds = -1)
{
    const ScratchFolder folder("corvantine-run");
    const std::string outPath = folder.Path("stdout"), errPath = folder.Path("stderr");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if ((share.empty() || std::string_view(*e).rfind("CORVANTINE_SHARE=", 0) != 0) &&
            std::string_view(*e).rfind("XDG_CONFIG_HOME=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + folder.Path("config"));
    if (!share.empty())
        env.push_back("CORVANTINE_SHARE=" + share);
    args.insert(args.begin(), kCorvantineProgram);
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    RunResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kCorvantineProgram.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << kCorvantineProgram;
    if (spawned != 0)
        return result;
    if (killAfterMicroseconds >= 0) {
        usleep(useconds_t(killAfterMicroseconds));
        kill(pid, SIGKILL);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

}  // namespace test_support
