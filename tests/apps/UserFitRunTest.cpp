// UserFitRunTest.cpp - --fit user as a user runs it: the fitted formula on standard output under the series'
// legend name and the report in its file, a document saved with the fit drawing the same page when opened
// again (without fitting again), and what is refused: a definition that does not compile or cannot be fitted
// (status 2, each for its own reason), a fit that fails (status 1, its best values still printed), settings
// out of range, and a model long past what can be differentiated.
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

// y = 3 (1 - exp(-0.5 x)) to four digits, and a column C of standard deviations.
constexpr const char* kCells =
    "\tx\ty\ts\n"
    "1\t0.5\t0.6636\t0.1\n"
    "2\t1\t1.1804\t0.1\n"
    "3\t2\t1.8964\t0.2\n"
    "4\t3\t2.3306\t0.2\n"
    "5\t4\t2.5940\t0.4\n"
    "6\t6\t2.8506\t0.4\n";

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Args(const std::string& cells, std::vector<std::string> more)
{
    std::vector<std::string> args = {"--headless", "--chart", "scatter", "--cells", cells, "--fit", "user",
                                     "--fit-model", "y = b1*(1-exp(-b2*x))", "--fit-start", "b1 = 1; b2 = 1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(UserFitRun, TheFittedFormulaItsReportAndTheSavedFit)
{
    const ScratchFolder folder("user-fit-run");
    const std::string cells = folder.Path("cells.txt"), doc = folder.Path("fit.qv7"), report = folder.Path("r.txt");
    const std::string page = folder.Path("fit.png"), reopened = folder.Path("reopened.png");
    WriteFile(cells, kCells);
    RunResult run = RunCorvantine(Args(cells, {"--fit-digits", "3", "--fit-iterations", "50", "--fit-stop-below",
                                               "1e-300", "--fit-report", report, "--save", doc, "--out", page}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "y\ny = 3.000E+0*(1-exp(-5.000E-1*x))\nR^2 = 1.000E+0\n") << "the series as its legend names it";
    const std::string text = ReadAll(report);
    EXPECT_NE(text.find("b1 = 3.000E+0\nb2 = 5.000E-1\nChi^2 = "), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << "lines end in line feeds";
    run = RunCorvantine({"--headless", "--open", doc, "--out", reopened});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadAll(page) == ReadAll(reopened)) << "the saved fit draws the same page";

    // Weighted by column C: the same curve, another chi-square.
    const std::string weighted = folder.Path("w.txt");
    run = RunCorvantine(Args(cells, {"--fit-digits", "3", "--fit-iterations", "50", "--fit-stop-below", "1e-300",
                                     "--fit-weights", "C", "--fit-report", weighted, "--out", page}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadAll(weighted), text);
}

TEST(UserFitRun, RefusedDefinitionsFailedFitsAndSettings)
{
    const ScratchFolder folder("user-fit-refused");
    const std::string cells = folder.Path("cells.txt"), page = folder.Path("page.png");
    WriteFile(cells, kCells);
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--chart", "scatter", "--cells", cells, "--fit", "user", "--fit-model", "y = b1*(", "--fit-start", "b1 = 1"},
         2, "cannot be compiled"},
        {{"--chart", "scatter", "--cells", cells, "--fit", "user", "--fit-model", "y = b1*x"}, 2, "--fit-start"},
        {{"--chart", "scatter", "--cells", cells, "--fit", "linear", "--fit-model", "y = x"}, 2, "go with --fit user"},
        {{"--chart", "scatter", "--cells", cells, "--fit", "user", "--fit-model", "y = b1*x", "--fit-start", "b1 = 1",
          "--fit-iterations", "32768"}, 2, "from 0 to 32767"},
        {{"--chart", "scatter", "--cells", cells, "--fit", "user", "--fit-model", "y = b1*x", "--fit-start", "b1 = 1",
          "--fit-stop-below", "0"}, 2, "from 1e-300 to 1e300"},
        {{"--chart", "scatter", "--cells", cells, "--fit", "user", "--fit-model", "y = b1*x", "--fit-start", "b1 = 1",
          "--fit-weights", "3"}, 2, "letters"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--out", page});
        const RunResult run = RunCorvantine(args);
        EXPECT_EQ(run.status, c.status) << c.says << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(page)) << c.says;
    }
    // A fit that fails: its reason, status 1, no page, and the formula with the values it reached.
    const RunResult failed = RunCorvantine({"--headless", "--chart", "scatter", "--cells", cells, "--fit", "user",
                                            "--fit-model", "y = b1*abs(x)", "--fit-start", "b1 = 2", "--out", page});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("cannot be differentiated (4032)"), std::string::npos) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(page));
    // A parameter the model does not depend on: a system without a solution.
    const RunResult singular = RunCorvantine({"--headless", "--chart", "scatter", "--cells", cells, "--fit", "user",
                                              "--fit-model", "y = b1*x + 0*b2", "--fit-start", "b1 = 1; b2 = 1",
                                              "--fit-iterations", "20", "--out", page});
    EXPECT_EQ(singular.status, 1);
    EXPECT_NE(singular.err.find("(4036)"), std::string::npos) << singular.err;
    EXPECT_EQ(singular.out.rfind("y\ny = ", 0), 0u) << singular.out;
}

// A model of terms, term after term ("y = b1*x+b1*x+...").
std::string LongModel(int terms, const char* term)
{
    std::string model = "y = b1*x";
    for (int i = 1; i < terms; ++i)
        model += term;
    return model;
}

// Definitions that compile and still cannot be fitted are refused before anything is made (status 2), each
// with its own reason; a long model is differentiated whatever its length up to the limit the refusal
// names, and one whose derivatives grow too large says so.
TEST(UserFitRun, EveryDefinitionFailsForItsRealReason)
{
    const ScratchFolder folder("user-fit-reasons");
    const std::string cells = folder.Path("cells.txt"), page = folder.Path("page.pdf");
    WriteFile(cells, kCells);
    struct Case {
        std::string model;
        std::vector<std::string> more;
        int status;
        std::string line;   // the whole of standard error; "" for none
    };
    const Case cases[] = {
        // 1,250 terms of b1*x are 5,000 nodes: differentiated; one more term is too long.
        {LongModel(1000, "+b1*x"), {}, 0, ""},
        {LongModel(1250, "+b1*x"), {}, 0, ""},
        {LongModel(1251, "+b1*x"), {}, 2, "corvantine: the model is too long: 5003 nodes, at most 5000"},
        // 2,000 factors: short enough, but each derivative copies the product before it.
        {LongModel(2000, "*x"), {}, 1,
         "corvantine: no chart written to " + page + ": The curve's model is too long to be differentiated (4045)"},
        {"y = a*x+b1", {"--fit-constants", "a = a+1"}, 2, "corvantine: the constant a refers to itself"},
        {"y = a*x+b1", {"--fit-constants", "a = b; b = a"}, 2,
         "corvantine: the constants a and b refer to each other in a circle"},
        {"y = a*x+b1", {"--fit-constants", "a = b; b = c; c = a"}, 2,
         "corvantine: the constants a, b and c refer to each other in a circle"},
        {"y = a*x+b1", {"--fit-constants", "a = b; b = 2"}, 2,
         "corvantine: the constant a uses b, which is given its value only after it"},
        {"y = a*x+b1", {"--fit-constants", "a = 2*x"}, 2,
         "corvantine: the constant a uses the data name x: the constants are worked out before the data are given"},
        {"y = a*x+b1", {"--fit-constants", "a = 2; b = a*3"}, 0, ""},
        {"y = y*b1", {}, 2, "corvantine: the model uses its own result y before it gives it its value"},
        {"y = b1*x", {"--fit-weights", "Z"}, 2,
         "corvantine: --fit-weights Z: the cells have no column Z (their columns are A to C)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.substr(0, 40) + (c.more.empty() ? "" : " " + c.more.back()));
        std::vector<std::string> args = {"--headless", "--chart", "scatter", "--cells", cells, "--fit", "user",
                                         "--fit-model", c.model, "--fit-start", "b1 = 1", "--out", page};
        args.insert(args.end(), c.more.begin(), c.more.end());
        std::filesystem::remove(page);
        const RunResult run = RunCorvantine(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.line.empty() ? "" : c.line + "\n");
        EXPECT_EQ(std::filesystem::exists(page), c.status == 0);
        if (c.status == 0) {
            EXPECT_NE(run.out.find("\nR^2 = "), std::string::npos) << run.out.substr(0, 200);
        }
        if (c.status == 2) {
            EXPECT_EQ(run.out, "");
        }
    }
}

// The standard output names each fitted series as the chart's legend does: on an x-y scatter the y column.
TEST(UserFitRun, TheFittedSeriesIsNamedAsTheLegendNamesIt)
{
    const ScratchFolder folder("user-fit-names");
    const std::string cells = folder.Path("cells.txt"), page = folder.Path("page.pdf");
    WriteFile(cells, "\tX\tY\n1\t1\t2\n2\t2\t4\n3\t3\t6.5\n");
    const RunResult line = RunCorvantine({"--headless", "--chart", "scatter", "--cells", cells, "--fit", "linear",
                                          "--out", page});
    ASSERT_EQ(line.status, 0) << line.err;
    EXPECT_EQ(line.out.rfind("Y\ny = ", 0), 0u) << line.out;
    const RunResult user = RunCorvantine({"--headless", "--chart", "scatter", "--cells", cells, "--fit", "user",
                                          "--fit-model", "y = b1*x", "--fit-start", "b1 = 1", "--out", page});
    ASSERT_EQ(user.status, 0) << user.err;
    EXPECT_EQ(user.out.rfind("Y\ny = ", 0), 0u) << user.out;
}

}  // namespace
