// StrdUserFitRunTest.cpp - user-formula fits of the chart command checked against the certified values of
// the NIST Statistical Reference Datasets for nonlinear least squares (tests/data/strd/nonlinear, the files as
// published) and of Longley's linear model written as a user formula over the sheet's columns. Each dataset
// is charted as a scatter chart and fitted from each certified start with every digit shown (--fit-digits
// 16); the fitted parameters and the residual sum of squares are read from the iteration report
// (--fit-report) and their correct significant digits (the log relative error) compared with what the
// dataset's difficulty asks. A fit from a hard start may also fail, with status 1; it may never print wrong
// digits as a fit. The table of digits is printed.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::RunCorvantine;
using test_support::ScratchFolder;

struct Dataset {
    std::vector<std::vector<double>> rows;   // the data lines as written: y, then the predictors
    std::vector<std::string> names;          // b1 ... (Longley: B0 ...)
    std::vector<std::string> start1, start2;
    std::vector<double> certified;
    double rss = NAN, residualSD = NAN;
};

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

Dataset ReadDataset(const std::string& path, bool linear)
{
    const std::vector<std::string> lines = ReadLines(path);
    Dataset d;
    for (size_t i = 0; i < lines.size() && i < 60; ++i) {
        std::istringstream words(lines[i]);
        std::string name, equals;
        words >> name;
        if (linear) {
            double value = NAN;
            if (name.size() >= 2 && name[0] == 'B' && std::isdigit(static_cast<unsigned char>(name[1])) && (words >> value)) {
                d.names.push_back(name);
                d.certified.push_back(value);
            } else if (name == "Standard" && i > 0 && lines[i - 1].find("Residual") != std::string::npos) {
                std::string deviation;
                words >> deviation >> d.residualSD;
            }
            continue;
        }
        std::string s1, s2;
        double value = NAN;
        if (name.size() >= 2 && name[0] == 'b' && (words >> equals >> s1 >> s2 >> value) && equals == "=") {
            d.names.push_back(name);
            d.start1.push_back(s1);
            d.start2.push_back(s2);
            d.certified.push_back(value);
        } else if (lines[i].find("Residual Sum of Squares:") != std::string::npos) {
            d.rss = std::stod(lines[i].substr(lines[i].find(':') + 1));
        }
    }
    for (size_t i = 60; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::vector<double> row;
        for (double v; words >> v;)
            row.push_back(v);
        if (!row.empty())
            d.rows.push_back(row);
    }
    return d;
}

double LRE(double estimate, double certified)
{
    const double error = certified == 0 ? std::fabs(estimate) : std::fabs(estimate - certified) / std::fabs(certified);
    if (!std::isfinite(error))
        return 0;
    return error == 0 ? 15 : std::clamp(-std::log10(error), 0.0, 15.0);
}

// The last block of a report: "name = value" lines, chi-square under "Chi^2".
std::map<std::string, double> LastBlock(const std::string& report)
{
    std::map<std::string, double> values;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == ':' && line.find('=') == std::string::npos) {
            values.clear();
            continue;
        }
        const size_t equals = line.find(" = ");
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = std::strtod(line.c_str() + equals + 3, nullptr);
    }
    return values;
}

enum Difficulty { kLower, kAverage, kHigher };

struct FitCase {
    const char* dataset;
    Difficulty difficulty;
    const char* model;
    const char* constants = "";
};

const FitCase kCases[] = {
    {"Misra1a", kLower, "y = b1*(1-exp(-b2*x))"},
    {"Chwirut2", kLower, "y = exp(-b1*x)/(b2+b3*x)"},
    {"Chwirut1", kLower, "y = exp(-b1*x)/(b2+b3*x)"},
    {"Lanczos3", kLower, "y = b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
    {"Gauss1", kLower, "y = b1*exp(-b2*x) + b3*exp(-((x-b4)^2)/b5^2) + b6*exp(-((x-b7)^2)/b8^2)"},
    {"Gauss2", kLower, "y = b1*exp(-b2*x) + b3*exp(-((x-b4)^2)/b5^2) + b6*exp(-((x-b7)^2)/b8^2)"},
    {"DanWood", kLower, "y = b1*x^b2"},
    {"Misra1b", kLower, "y = b1*(1-(1+b2*x/2)^(-2))"},
    {"Hahn1", kAverage, "y = (b1+b2*x+b3*x^2+b4*x^3)/(1+b5*x+b6*x^2+b7*x^3)"},
    // log(y) = b1 - b2*x1*exp(-b3*x2): the cells hold x1 (the chart's x), ln y, then x2 in column C.
    {"Nelson", kAverage, "y = b1 - b2*x*exp(-b3*C)"},
    {"MGH17", kAverage, "y = b1 + b2*exp(-x*b4) + b3*exp(-x*b5)"},
    {"Lanczos1", kAverage, "y = b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
    {"Lanczos2", kAverage, "y = b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
    {"Gauss3", kAverage, "y = b1*exp(-b2*x) + b3*exp(-((x-b4)^2)/b5^2) + b6*exp(-((x-b7)^2)/b8^2)"},
    {"Misra1c", kAverage, "y = b1*(1-(1+2*b2*x)^(-0.5))"},
    {"ENSO", kAverage,
     "y = b1 + b2*cos(2*pi*x/12) + b3*sin(2*pi*x/12) + b5*cos(2*pi*x/b4) + b6*sin(2*pi*x/b4) + b8*cos(2*pi*x/b7) + "
     "b9*sin(2*pi*x/b7)",
     "pi = 3.14159265358979323846"},
    {"MGH09", kHigher, "y = b1*(x^2+x*b2)/(x^2+x*b3+b4)"},
    {"Rat42", kHigher, "y = b1/(1+exp(b2-b3*x))"},
};

struct Outcome {
    int status = -1;
    double parameters = 0;   // the lowest LRE of the parameters
    double rss = 0;          // of the residual sum of squares
    std::string out, err;
};

// A fit under way: the program started on the cells, and where its report goes.
struct StartedFit {
    test_support::StartedRun run;
    std::string reportPath;
};

// Writes the cells (category, the chart's x, its y, then more columns) and starts their fit from the start
// values.
StartedFit StartFit(const ScratchFolder& folder, const std::string& name,
                    const std::vector<std::vector<double>>& columns, const std::string& model,
                    const std::string& start, const std::string& constants)
{
    std::ostringstream cells;
    cells.precision(17);
    cells << "\tx\ty";
    for (size_t c = 2; c < columns.size(); ++c)
        cells << "\tp" << c;
    cells << '\n';
    for (size_t i = 0; i < columns[0].size(); ++i) {
        cells << i + 1;
        for (const std::vector<double>& column : columns)
            cells << '\t' << column[i];
        cells << '\n';
    }
    const std::string cellsPath = folder.Path(name + ".txt"), reportPath = folder.Path(name + "-report.txt");
    std::ofstream(cellsPath, std::ios::binary) << cells.str();
    std::vector<std::string> args = {"--headless", "--chart", columns.size() > 2 ? "26" : "scatter",
                                     "--cells", cellsPath, "--fit", "user", "--fit-model", model, "--fit-start",
                                     start, "--fit-digits", "16", "--fit-iterations", "2000", "--fit-stop-below",
                                     "1e-300", "--fit-series", "1", "--fit-report", reportPath,
                                     "--save", folder.Path(name + ".qv7")};
    if (!constants.empty()) {
        args.push_back("--fit-constants");
        args.push_back(constants);
    }
    return {test_support::StartCorvantine(args), reportPath};
}

// Waits for the fit and reads the digits of its report.
Outcome FinishFit(StartedFit& fit, const Dataset& d, size_t points, bool linearModel)
{
    const test_support::FinishedRun run = test_support::FinishCorvantine(fit.run);
    Outcome o;
    o.status = run.status;
    o.out = run.out;
    o.err = run.err;
    std::ifstream in(fit.reportPath, std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::map<std::string, double> values = LastBlock(report);
    o.parameters = 15;
    for (size_t k = 0; k < d.names.size(); ++k) {
        const auto found = values.find(linearModel ? "b" + d.names[k].substr(1) : d.names[k]);
        o.parameters = std::min(o.parameters, found == values.end() ? 0.0 : LRE(found->second, d.certified[k]));
    }
    const auto chi = values.find("Chi^2");
    const double rss = linearModel ? d.residualSD * d.residualSD * double(points - d.names.size()) : d.rss;
    o.rss = chi == values.end() ? 0.0 : LRE(chi->second, rss);
    return o;
}

TEST(StrdUserFitRun, CertifiedDigitsOfTheNonlinearDatasetsFromBothStarts)
{
    const ScratchFolder folder("strd-user-fit");
    std::string table = "dataset    difficulty   start 1: status parameters  RSS   start 2: status parameters  RSS\n";
    const char* difficulty[] = {"lower", "average", "higher"};
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.dataset);
        const Dataset d =
            ReadDataset(std::string(CORVANTINE_SOURCE_DIR) + "/tests/data/strd/nonlinear/" + c.dataset + ".dat", false);
        ASSERT_FALSE(d.rows.empty());
        ASSERT_FALSE(d.names.empty());
        std::vector<std::vector<double>> columns(2);
        for (const std::vector<double>& row : d.rows) {
            ASSERT_GE(row.size(), 2u);
            columns[0].push_back(row[1]);
            columns[1].push_back(std::string(c.dataset) == "Nelson" ? std::log(row[0]) : row[0]);
            for (size_t k = 2; k < row.size(); ++k) {
                if (columns.size() <= k)
                    columns.emplace_back();
                columns[k].push_back(row[k]);
            }
        }
        // Both starts at once.
        StartedFit fits[2];
        for (int s = 0; s < 2; ++s) {
            std::string start;
            for (size_t k = 0; k < d.names.size(); ++k)
                start += (k ? "; " : "") + d.names[k] + " = " + (s == 0 ? d.start1[k] : d.start2[k]);
            fits[s] = StartFit(folder, std::string(c.dataset) + "-" + std::to_string(s + 1), columns, c.model, start,
                               c.constants);
        }
        Outcome outcomes[2];
        for (int s = 0; s < 2; ++s)
            outcomes[s] = FinishFit(fits[s], d, columns[0].size(), false);
        char row[200];
        std::snprintf(row, sizeof row, "%-10s %-11s %15d %10.1f %4.1f %15d %10.1f %4.1f\n", c.dataset,
                      difficulty[c.difficulty], outcomes[0].status, outcomes[0].parameters, outcomes[0].rss,
                      outcomes[1].status, outcomes[1].parameters, outcomes[1].rss);
        table += row;
        // Lanczos1's residuals are about 1e-13 of values near 1: a model evaluated in doubles rounds each of
        // them by about a thousandth, so their sum of squares has some three digits whatever the parameters.
        const double rssNeeded = std::string(c.dataset) == "Lanczos1" ? 2 : 6;
        // From start 2 every set fits; the lower sets from start 1 as well.
        EXPECT_EQ(outcomes[1].status, 0) << outcomes[1].err;
        EXPECT_GE(outcomes[1].parameters, 6) << outcomes[1].out;
        EXPECT_GE(outcomes[1].rss, rssNeeded) << outcomes[1].out;
        if (c.difficulty == kLower) {
            EXPECT_EQ(outcomes[0].status, 0) << outcomes[0].err;
            EXPECT_GE(outcomes[0].parameters, 6) << outcomes[0].out;
            EXPECT_GE(outcomes[0].rss, rssNeeded) << outcomes[0].out;
        } else if (c.difficulty == kHigher && outcomes[0].status == 0) {
            EXPECT_GE(std::min(outcomes[0].parameters, outcomes[0].rss), 4)
                << "a fit that succeeds is right to four digits\n" << outcomes[0].out;
        }
        if (outcomes[0].status != 0) {
            EXPECT_EQ(outcomes[0].status, 1) << "a fit that fails says so: " << outcomes[0].err;
        }
    }
    std::printf("%s", table.c_str());
}

TEST(StrdUserFitRun, LongleyAsAUserFormulaOverTheSheetsColumns)
{
    const ScratchFolder folder("strd-user-longley");
    const Dataset d = ReadDataset(std::string(CORVANTINE_SOURCE_DIR) + "/tests/data/strd/linear/Longley.dat", true);
    ASSERT_EQ(d.names.size(), 7u);
    ASSERT_FALSE(d.rows.empty());
    // Column A the chart's x (x1), B the y, C to G the predictors x2 to x6, named by their columns.
    std::vector<std::vector<double>> columns(7);
    for (const std::vector<double>& row : d.rows) {
        ASSERT_EQ(row.size(), 7u);
        columns[0].push_back(row[1]);
        columns[1].push_back(row[0]);
        for (size_t k = 2; k < 7; ++k)
            columns[k].push_back(row[k]);
    }
    StartedFit fit = StartFit(folder, "Longley", columns, "y = b0 + b1*x + b2*C + b3*D + b4*E + b5*F + b6*G",
                              "b0 = 1; b1 = 1; b2 = 1; b3 = 1; b4 = 1; b5 = 1; b6 = 1", "");
    const Outcome o = FinishFit(fit, d, columns[0].size(), true);
    ASSERT_EQ(o.status, 0) << o.err;
    std::printf("Longley (user formula): parameters %.1f, residual sum of squares %.1f\n", o.parameters, o.rss);
    EXPECT_GE(o.parameters, 9) << o.out;
    EXPECT_GE(o.rss, 9) << o.out;
}

}  // namespace
