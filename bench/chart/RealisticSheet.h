// RealisticSheet.h - the values the chart benchmarks fill their sheets with: per series, prices, whole counts,
// small rates or signed changes, with about 1% gaps and 0.5% text cells, from a fixed seed.
#pragma once

#include "tests/support/ChartFixture.h"

#include <cstdint>
#include <random>
#include <vector>

inline std::vector<std::vector<test_support::SheetCell>> RealisticValues(int16_t series, int16_t categories)
{
    std::mt19937 rng(2026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::vector<test_support::SheetCell>> values(categories);
    for (auto& row : values) {
        row.reserve(series);
        for (int16_t s = 0; s < series; ++s) {
            const double u = unit(rng);
            if (u < 0.01) {
                row.emplace_back();   // a gap
            } else if (u < 0.015) {
                row.emplace_back("n/a");
            } else {
                switch (s % 4) {
                case 0: row.emplace_back(80.0 + 40.0 * unit(rng)); break;                  // prices
                case 1: row.emplace_back(double(int(1000 + 9000 * unit(rng)))); break;     // counts
                case 2: row.emplace_back(0.001 + 0.2 * unit(rng)); break;                  // rates
                default: row.emplace_back(-50.0 + 100.0 * unit(rng)); break;               // changes
                }
            }
        }
    }
    return values;
}
