// CommandLineTest.cpp - the corvantine program run with options: exit status, standard output and the
// error line, with the installed share folder and with one that holds no resources.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using test_support::RunCorvantine;
using test_support::RunResult;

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
