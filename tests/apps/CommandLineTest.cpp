// CommandLineTest.cpp - the corvantine program run with options: exit status, standard output and the
// error line, with the installed share folder and with one that holds no resources.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"

#include "chart/engine/ChartTypes.h"
#include "document/slides/ChartCommand.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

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
    RunResult start = RunCorvantine({"--headless"}, empty.Path());
    EXPECT_EQ(start.status, 1);
    EXPECT_NE(start.err.find("cannot open the application's resources in " + empty.Path()), std::string::npos)
        << start.err;
}

// The help states the cells file's limits and lists every chart type the command makes, each as its number
// and its name (as the command takes it), with the columns it reads; no type it does not make is listed.
TEST(CorvantineCommandLine, HelpListsTheChartTypesMadeAndTheLimits)
{
    const RunResult help = RunCorvantine({"--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    for (const char* limit : {"64 MB", "32,000 rows", "256 columns", "Windows-1252"})
        EXPECT_NE(help.out.find(limit), std::string::npos) << limit;
    const size_t types = help.out.find("The chart types made");
    ASSERT_NE(types, std::string::npos);

    // "N name" where a number stands alone and a lower-case name (or a 3-D one) follows, up to a comma, colon or
    // line end.
    std::map<int, std::string> listed;
    const std::string& text = help.out;
    for (size_t i = types; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) || text[i - 1] != ' ')
            continue;
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end + 1 >= text.size() || text[end] != ' ' ||
            (!std::islower(static_cast<unsigned char>(text[end + 1])) && text.compare(end + 1, 4, "3-D ") != 0)) {
            i = end;
            continue;
        }
        const size_t stop = text.find_first_of(",:\n", end);
        listed[std::stoi(text.substr(i, end - i))] = text.substr(end + 1, stop - end - 1);
        i = stop;
    }
    const int16_t resources = OpenApplicationResFile();   // the type names
    ASSERT_GE(resources, 0);
    for (int16_t type = kChartTypeFirst; type <= kChartTypeLast; ++type) {
        const auto entry = listed.find(type);
        if (!ChartTypeMade(type)) {
            EXPECT_EQ(entry, listed.end()) << "listed, not made: " << type;
            continue;
        }
        ASSERT_NE(entry, listed.end()) << "made, not listed: " << type << " " << ChartTypeName(type);
        EXPECT_EQ(ChartTypeNamed(entry->second), type) << entry->second;
    }
    CloseResFile(resources);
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
        RunResult r = RunCorvantine({"--headless", c.arg});
        EXPECT_EQ(r.status, c.status) << c.arg << ": " << c.why << "\n" << r.err;
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << c.arg;
            EXPECT_EQ(r.err.rfind("corvantine: --heap-limit needs a positive number of bytes", 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one error line: " << r.err;
        }
    }
}

// What only the desktop can do is refused without it, in one line, before anything starts.
TEST(CorvantineCommandLine, DocumentsAndANewDocumentAreRefusedHeadless)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--new"},
                                                 std::vector<std::string>{"--headless", "/tmp/report.qv7"}}) {
        RunResult r = RunCorvantine(args);
        EXPECT_EQ(r.status, 2) << args.back() << "\n" << r.err;
        EXPECT_EQ(r.out, "") << args.back();
        EXPECT_NE(r.err.find("only on the desktop, without --headless and --chart\n"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one error line: " << r.err;
    }
}

TEST(CorvantineCommandLine, UnknownOptionIsRefusedWithTheUsage)
{
    RunResult r = RunCorvantine({"--frobnicate"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("corvantine: unknown option '--frobnicate'\nUsage: corvantine", 0), 0u) << r.err;
}

}  // namespace
