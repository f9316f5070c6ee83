// CommandLineTest.cpp - the corvantine program run with options: exit status, standard output and the
// error line, with the installed share folder and with one that holds no resources.
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr const char* kProgram = CORVANTINE_BINARY_DIR "/bin/corvantine";

struct RunResult {
    int status = -1;   // the exit status; -1 when the program did not exit (a signal)
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program (no shell) with these arguments; share, when not empty, replaces CORVANTINE_SHARE.
RunResult RunCorvantine(std::vector<std::string> args, const std::string& share = "")
{
    const test_support::ScratchFolder folder("corvantine-run");
    const std::string outPath = folder.Path("stdout"), errPath = folder.Path("stderr");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (share.empty() || std::string_view(*e).rfind("CORVANTINE_SHARE=", 0) != 0)
            env.emplace_back(*e);
    if (!share.empty())
        env.push_back("CORVANTINE_SHARE=" + share);
    args.insert(args.begin(), kProgram);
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
    const int spawned = posix_spawn(&pid, kProgram, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << kProgram;
    if (spawned != 0)
        return result;
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

TEST(CorvantineCommandLine, HelpAndVersionNeedNoResources)
{
    const test_support::ScratchFolder empty("corvantine-no-share");
    for (const std::string& share : {std::string(), empty.Path()}) {
        SCOPED_TRACE(share.empty() ? "installed share folder" : "empty share folder");
        RunResult version = RunCorvantine({"--version"}, share);
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, "Corvantine 0.1.0\n");
        RunResult help = RunCorvantine({"--help"}, share);
        EXPECT_EQ(help.status, 0) << help.err;
        EXPECT_EQ(help.out.rfind("Usage: corvantine", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--heap-limit=BYTES"), std::string::npos);
    }
    // Starting for real does need them, and says where it looked.
    RunResult start = RunCorvantine({}, empty.Path());
    EXPECT_EQ(start.status, 1);
    EXPECT_NE(start.err.find("cannot open the application's resources in " + empty.Path()), std::string::npos)
        << start.err;
}

struct HeapLimitCase {
    const char* arg;
    int status;
    const char* why;
};

constexpr HeapLimitCase kHeapLimitCases[] = {
    {"--heap-limit=1000000000", 0, "plenty: the start-up runs"},
    {"--heap-limit=9223372036854775807", 0, "the largest count"},
    {"--heap-limit=1", 1, "a limit set before the start-up fails its first allocations"},
    {"--heap-limit=+5", 2, "a sign is not a digit"},
    {"--heap-limit=-5", 2, "negative"},
    {"--heap-limit= 5", 2, "leading space"},
    {"--heap-limit=5 ", 2, "trailing space"},
    {"--heap-limit=5k", 2, "no suffixes"},
    {"--heap-limit=0x10", 2, "decimal only"},
    {"--heap-limit=0", 2, "zero bytes"},
    {"--heap-limit=", 2, "empty"},
    {"--heap-limit=9223372036854775808", 2, "past INT64_MAX"},
    {"--heap-limit=99999999999999999999999", 2, "far past any 64-bit count"},
};

TEST(CorvantineCommandLine, HeapLimitTakesPlainDecimalDigitsBeforeTheStartUp)
{
    for (const HeapLimitCase& c : kHeapLimitCases) {
        RunResult r = RunCorvantine({c.arg});
        EXPECT_EQ(r.status, c.status) << c.arg << ": " << c.why << "\n" << r.err;
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << c.arg;
            EXPECT_EQ(r.err.rfind("corvantine: --heap-limit needs a positive number of bytes", 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one error line: " << r.err;
        }
    }
}

TEST(CorvantineCommandLine, UnknownOptionIsRefusedWithTheUsage)
{
    RunResult r = RunCorvantine({"--frobnicate"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("corvantine: unknown option '--frobnicate'\nUsage: corvantine", 0), 0u) << r.err;
}

}  // namespace
