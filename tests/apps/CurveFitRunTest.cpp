// CurveFitRunTest.cpp - the chart command's --fit as a user runs it: the formula text of each fitted series
// after its name on standard output, one series with --fit-series, the document saved with its curves drawing
// the same page when opened again, and the command lines and cells it refuses: one line on standard error,
// the status, and no page written.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using test_support::ReadAll;
using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;

// Runs the chart command with --fit on small tables and checks the printed equations, the saved
// curves and the refusals. Each test writes its cells into a scratch folder, hands that path to
// the program and then judges the run by its status, its two output streams and the files it
// leaves. This table is the usual input: a header naming two series, then four rows led by a year.
// The expected equations are worked out from these numbers, so changing one means working them out
// again.
constexpr const char* kSheet =
    "\tNorth\tSouth\n"
    "2001\t10\t12\n"
    "2002\t14\t9\n"
    "2003\t18\t15\n"
    "2004\t11\t20\n";

// The stream is a temporary, so it is flushed and closed when the statement ends, before the
// program reads the file.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Counts newline characters, so a refusal counts as one line only when its message ends in a
// newline.
size_t Lines(const std::string& text)
{
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST(CurveFitRun, FormulaTextsFollowTheirSeriesNames)
{
    const ScratchFolder folder("fit-run");
    const std::string cells = folder.Path("cells.txt"), page = folder.Path("page.png");
    WriteFile(cells, kSheet);
    RunResult run = RunCorvantine({"--headless", "--chart", "line", "--cells", cells, "--fit", "linear",
                                   "--fit-digits", "3", "--out", page});
    ASSERT_EQ(run.status, 0) << run.err;
    // North: 10, 14, 18, 11 against 1..4: b = 3.5 / 5, a = 13.25 - 2.5 b, R^2 = b^2 5 / 38.75; South: 12, 9,
    // 15, 20: b = 15 / 5, a = 14 - 2.5 b, R^2 = 45 / 66.
    EXPECT_EQ(run.out, "North\ny = 7.000E-1 x + 1.150E+1\nR^2 = 6.323E-2\n"
                       "South\ny = 3.000E+0 x + 6.500E+0\nR^2 = 6.818E-1\n");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::exists(page));

    // The curve's name is taken in capitals too. --fit-series counts from 1, so 2 picks South and
    // the output must not start with North.
    run = RunCorvantine({"--headless", "--chart", "line", "--cells", cells, "--fit", "POLYNOMIAL", "--fit-degree",
                         "2", "--fit-series", "2", "--out", page});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("South\ny = ", 0), 0u) << run.out;
    EXPECT_EQ(Lines(run.out), 3u) << "one series: its name, the equation and its goodness values";
}

TEST(CurveFitRun, SavedCurvesDrawTheSamePageWhenOpened)
{
    const ScratchFolder folder("fit-save");
    const std::string cells = folder.Path("cells.txt"), doc = folder.Path("fitted.qv7");
    const std::string fitted = folder.Path("fitted.png"), reopened = folder.Path("reopened.png");
    WriteFile(cells, kSheet);
    RunResult run = RunCorvantine({"--headless", "--chart", "scatter", "--cells", cells, "--fit", "spline", "--save",
                                   doc, "--out", fitted});
    ASSERT_EQ(run.status, 0) << run.err;
    run = RunCorvantine({"--headless", "--open", doc, "--out", reopened});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string a = ReadAll(fitted), b = ReadAll(reopened);
    // Two empty reads would compare equal, so the first page must hold something.
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the curve stored in the document draws the page the fit drew";
    // A control run without --fit. It overwrites the reopened page, whose bytes are already in b;
    // without it, a curve missing from both pages would go unnoticed.
    run = RunCorvantine({"--headless", "--chart", "scatter", "--cells", cells, "--out", reopened});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadAll(reopened), a) << "and that page differs from the one without a curve";
}

TEST(CurveFitRun, RefusedCommandLinesAndCellsWriteNothing)
{
    const ScratchFolder folder("fit-refused");
    const std::string cells = folder.Path("cells.txt"), page = folder.Path("page.png");
    const std::string equal = folder.Path("equal.txt"), huge = folder.Path("huge.txt");
    WriteFile(cells, kSheet);
    // Every x is 5 while y runs through 0 to 6, so the sum of (x - mean)^2 that a fitted slope is
    // divided by is 0.
    std::string sameX = "\tx\ty\n";
    for (int i = 1; i <= 31999; ++i)
        sameX += std::to_string(i) + "\t5\t" + std::to_string(i % 7) + "\n";
    WriteFile(equal, sameX);
    // The square of 1e300 is past the largest double, about 1.8e308, so sums of powers of x
    // overflow although each cell is a valid number.
    WriteFile(huge, "\tx\ty\n1\t1e300\t1\n2\t-1e300\t2\n3\t1e300\t4\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // Status 2 goes with command lines refused for what they say, such as degree 11; status 1 with
    // fits that fail on the chart, such as series 3 of two.
    const std::vector<Case> cases = {
        {{"--chart", "pie", "--cells", cells, "--fit", "linear"}, 2, "draws no fitted curves"},
        {{"--chart", "line", "--cells", cells, "--fit", "cubic"}, 2, "names no curve"},
        {{"--chart", "line", "--cells", cells, "--fit", "polynomial", "--fit-degree", "11"}, 2, "from 1 to 10"},
        {{"--chart", "line", "--cells", cells, "--fit", "linear", "--fit-digits", "-1"}, 2, "from 0 to 16"},
        {{"--chart", "line", "--cells", cells, "--fit-nodes", "40"}, 2, "go with --fit"},
        {{"--chart", "line", "--cells", cells, "--fit", "linear", "--fit-series", "3"}, 1, "the chart has 2 series"},
        {{"--chart", "line", "--cells", cells, "--fit", "linear", "--fit-nodes", "1"}, 1, "cannot be computed"},
        {{"--chart", "scatter", "--cells", equal, "--fit", "linear"}, 1, "cannot be computed"},
        {{"--chart", "scatter", "--cells", equal, "--fit", "polynomial"}, 1, "cannot be computed"},
        {{"--chart", "scatter", "--cells", huge, "--fit", "polynomial"}, 1, "cannot be computed"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--out", page});
        const RunResult run = RunCorvantine(args);
        EXPECT_EQ(run.status, c.status) << c.says << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(page)) << c.says;
    }
    // This document was never created, yet the status is 2: the options are refused before the
    // file is looked for.
    const RunResult open = RunCorvantine({"--headless", "--open", folder.Path("none.qv7"), "--fit", "linear"});
    EXPECT_EQ(open.status, 2);
    EXPECT_NE(open.err.find("--fit goes with --chart and --cells"), std::string::npos) << open.err;
}

}  // namespace
