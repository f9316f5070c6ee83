// StrdFitRunTest.cpp - the chart command's fitted curves checked against the certified values of the NIST
// Statistical Reference Datasets for linear least squares (tests/data/strd/linear, the files as published):
// each dataset's cells charted as a scatter chart with the fit its model names, the formula text read back
// from standard output with every digit (--fit-digits 16), and the correct significant digits (the log
// relative error) of every parameter, of the residual standard deviation the printed parameters give and of
// R-squared compared with what each dataset must reach. The table of digits is printed.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::RunCorvantine;
using test_support::ScratchFolder;

// A dataset as the file gives it: the data (from line 61, y then x) and the certified values.
struct Dataset {
    std::vector<double> x, y;
    std::vector<double> parameters;   // B0, B1 ... (NoInt1: B1 only)
    double residualSD = NAN, rSquared = NAN;
};

Dataset ReadDataset(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    Dataset d;
    for (size_t i = 0; i < lines.size() && i < 60; ++i) {
        std::istringstream words(lines[i]);
        std::string first;
        words >> first;
        if (first.size() >= 2 && first[0] == 'B' && std::isdigit(static_cast<unsigned char>(first[1]))) {
            double value = NAN;
            words >> value;
            d.parameters.push_back(value);
        } else if (first == "R-Squared") {
            words >> d.rSquared;
        } else if (first == "Standard" && i > 0 && lines[i - 1].find("Residual") != std::string::npos) {
            std::string deviation;
            words >> deviation >> d.residualSD;
        }
    }
    for (size_t i = 60; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        double y = 0, x = 0;
        if (words >> y >> x) {
            d.y.push_back(y);
            d.x.push_back(x);
        }
    }
    return d;
}

// The log relative error: the number of correct significant digits, at most 15 (the certified values' own).
double LRE(double estimate, double certified)
{
    const double error = certified == 0 ? std::fabs(estimate) : std::fabs(estimate - certified) / std::fabs(certified);
    if (!std::isfinite(error))
        return 0;
    return error == 0 ? 15 : std::clamp(-std::log10(error), 0.0, 15.0);
}

// The coefficients c0, c1 ... of a formula text "y = cg x^g + ... + c1 x + c0" (a line: "y = b x + a"), and the
// goodness value: R^2 of a line, R^2[0] (the overall one) of a polynomial. False when it does not read so.
bool ReadFormula(const std::string& out, std::vector<double>* coefficients, double* rSquared)
{
    std::istringstream lines(out);
    std::string name, equation, goodness;
    if (!std::getline(lines, name) || !std::getline(lines, equation) || !std::getline(lines, goodness))
        return false;
    if (equation.rfind("y = ", 0) != 0)
        return false;
    std::vector<std::pair<int, double>> terms;
    std::string rest = equation.substr(4) + " + ";
    for (size_t at = 0, next; (next = rest.find(" + ", at)) != std::string::npos; at = next + 3) {
        const std::string term = rest.substr(at, next - at);
        double c = 0;
        int power = 0;
        if (std::sscanf(term.c_str(), "%lf x^%d", &c, &power) == 2)
            terms.emplace_back(power, c);
        else if (term.size() > 2 && term.compare(term.size() - 2, 2, " x") == 0 && std::sscanf(term.c_str(), "%lf", &c) == 1)
            terms.emplace_back(1, c);
        else if (std::sscanf(term.c_str(), "%lf", &c) == 1)
            terms.emplace_back(0, c);
        else
            return false;
    }
    coefficients->assign(terms.size(), NAN);
    for (const auto& [power, c] : terms) {
        if (power < 0 || size_t(power) >= terms.size())
            return false;
        (*coefficients)[size_t(power)] = c;
    }
    const size_t overall = goodness.rfind("R^2[0] = ");
    const char* value = overall != std::string::npos ? goodness.c_str() + overall + 9
                        : goodness.rfind("R^2 = ", 0) == 0 ? goodness.c_str() + 6
                                                            : nullptr;
    return value && std::sscanf(value, "%lf", rSquared) == 1;
}

struct FitCase {
    const char* dataset;
    const char* kind;
    int degree;       // 0: none given
    double needed;    // correct significant digits each figure must have
};

const FitCase kCases[] = {
    {"Norris", "linear", 0, 10},       {"Pontius", "polynomial", 2, 10},  {"NoInt1", "linear-origin", 0, 10},
    {"Wampler1", "polynomial", 5, 8},  {"Wampler2", "polynomial", 5, 8},  {"Wampler5", "polynomial", 5, 6},
    {"Filip", "polynomial", 10, 6},
};

TEST(StrdFitRun, CertifiedDigitsOfTheLinearDatasets)
{
    const ScratchFolder folder("strd-fit");
    std::string table = "dataset    fit              parameters (lowest LRE)   residual SD   R-squared   needed\n";
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.dataset);
        const Dataset d = ReadDataset(std::string(CORVANTINE_SOURCE_DIR) + "/tests/data/strd/linear/" + c.dataset + ".dat");
        ASSERT_FALSE(d.x.empty());
        ASSERT_FALSE(d.parameters.empty());
        std::ostringstream cells;
        cells.precision(17);
        cells << "\tx\ty\n";
        for (size_t i = 0; i < d.x.size(); ++i)
            cells << i + 1 << '\t' << d.x[i] << '\t' << d.y[i] << '\n';
        const std::string cellsPath = folder.Path(std::string(c.dataset) + ".txt");
        std::ofstream(cellsPath, std::ios::binary) << cells.str();
        std::vector<std::string> args = {"--headless", "--chart", "scatter", "--cells", cellsPath,
                                         "--fit", c.kind, "--fit-digits", "16",
                                         "--save", folder.Path(std::string(c.dataset) + ".qv7")};
        if (c.degree) {
            args.push_back("--fit-degree");
            args.push_back(std::to_string(c.degree));
        }
        const test_support::RunResult run = RunCorvantine(args);
        ASSERT_EQ(run.status, 0) << run.err;

        std::vector<double> fitted;
        double r2 = NAN;
        ASSERT_TRUE(ReadFormula(run.out, &fitted, &r2)) << run.out;
        // linear-origin writes its zero intercept: the certified B1 is the slope.
        const size_t first = d.parameters.size() < fitted.size() ? fitted.size() - d.parameters.size() : 0;
        ASSERT_EQ(fitted.size() - first, d.parameters.size()) << run.out;
        double lowest = 15;
        for (size_t k = 0; k < d.parameters.size(); ++k)
            lowest = std::min(lowest, LRE(fitted[first + k], d.parameters[k]));
        long double sse = 0;
        for (size_t i = 0; i < d.x.size(); ++i) {
            long double p = 0;
            for (size_t k = fitted.size(); k-- > 0;)
                p = p * d.x[i] + fitted[k];
            sse += (d.y[i] - p) * (d.y[i] - p);
        }
        const double sd = double(std::sqrt(sse / (d.x.size() - d.parameters.size())));
        const double sdDigits = LRE(sd, d.residualSD), r2Digits = LRE(r2, d.rSquared);
        char row[160];
        std::snprintf(row, sizeof row, "%-10s %-16s %25.1f %13.1f %11.1f %8.0f\n", c.dataset,
                      (std::string(c.kind) + (c.degree ? " " + std::to_string(c.degree) : "")).c_str(), lowest,
                      sdDigits, r2Digits, c.needed);
        table += row;
        EXPECT_GE(lowest, c.needed) << run.out;
        EXPECT_GE(sdDigits, c.needed) << sd;
        EXPECT_GE(r2Digits, c.needed) << r2;
    }
    std::printf("%s", table.c_str());
}

}  // namespace
