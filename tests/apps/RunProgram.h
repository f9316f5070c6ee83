// RunProgram.h - runs the built corvantine program (no shell) and collects its exit status and output.
#pragma once

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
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

// A run of the program started and not yet waited for (StartCorvantine, then FinishCorvantine).
struct StartedRun {
    pid_t pid = -1;
    std::unique_ptr<ScratchFolder> folder;   // its standard output and error, its configuration home
};

// Starts the program (the built one, or a copy of it at program) with these arguments; share, when not
// empty, replaces CORVANTINE_SHARE; extraEnv adds NAME=VALUE entries (replacing one of the same name). The
// program's configuration home is a private folder of the run (its preferences file goes there, never the
// user's).
inline StartedRun StartCorvantine(std::vector<std::string> args, const std::string& share = "",
                                  const std::vector<std::string>& extraEnv = {},
                                  const std::string& program = kCorvantineProgram)
{
    StartedRun run;
    run.folder = std::make_unique<ScratchFolder>("corvantine-run");
    const std::string outPath = run.folder->Path("stdout"), errPath = run.folder->Path("stderr");
    auto replaced = [&](std::string_view entry) {
        if (entry.rfind("XDG_CONFIG_HOME=", 0) == 0 || (!share.empty() && entry.rfind("CORVANTINE_SHARE=", 0) == 0))
            return true;
        for (const std::string& extra : extraEnv)
            if (entry.rfind(extra.substr(0, extra.find('=') + 1), 0) == 0)
                return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!replaced(*e))
            env.emplace_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + run.folder->Path("config"));
    if (!share.empty())
        env.push_back("CORVANTINE_SHARE=" + share);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    args.insert(args.begin(), program);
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
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << program;
    if (spawned == 0)
        run.pid = pid;
    return run;
}

// Waits for a started run to end; status -1 when it did not exit (signal then says which ended it).
struct FinishedRun : RunResult {
    int signal = 0;
};
inline FinishedRun FinishCorvantine(StartedRun& run)
{
    FinishedRun result;
    if (run.pid <= 0)
        return result;
    int wstatus = 0;
    waitpid(run.pid, &wstatus, 0);
    run.pid = -1;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    result.out = ReadAll(run.folder->Path("stdout"));
    result.err = ReadAll(run.folder->Path("stderr"));
    return result;
}

// Runs the program with these arguments (as StartCorvantine) and waits for it. With killAfterMicroseconds 0
// or more the program is killed (SIGKILL) that long after it started, unless it ended before.
inline RunResult RunCorvantine(std::vector<std::string> args, const std::string& share = "",
                               long killAfterMicroseconds = -1)
{
    StartedRun run = StartCorvantine(std::move(args), share);
    if (run.pid > 0 && killAfterMicroseconds >= 0) {
        usleep(useconds_t(killAfterMicroseconds));
        kill(run.pid, SIGKILL);
    }
    return FinishCorvantine(run);
}

}  // namespace test_support
