// BoxStatistics.h - the box statistics of box charts: for every category, five percentiles and the mean of
// the values all series hold there, laid out as a derived slick of one series (DoProcBox, DerivedData.h).
//
// | function / table        | status | built by |
// |-------------------------|--------|----------|
// | DoProcBox (kind 3)      | built  |          |
// | BoxPercentile, BoxMean  | built  |          |
//
// The derived slick: column 0 rows 1..theNumCategories the chart's category labels (form entry 0x2000);
// columns 1 to 6, row j, the statistics of category j under the form entries of kBoxStatistics. A category
// where no series holds a usable number gets no statistic cells at all (its box is missing, never a box of
// zeros).
#pragma once

#include <cstddef>
#include <cstdint>

// The six statistics in slick column order: fraction (the mean has none) and form entry id.
struct BoxStatisticRec {
    double fraction;
    int16_t formId;
};
inline constexpr int kBoxStatisticCount = 6;
inline constexpr BoxStatisticRec kBoxStatistics[kBoxStatisticCount] = {
    {0.10, 0x1301}, {0.25, 0x1001}, {0.50, 0x1201}, {0.75, 0x1101}, {0.90, 0x1601}, {0, 0x1401},
};

// The p-percentile of n values sorted ascending (n > 0): the value at 0-based position x = n·p - 0.5, the
// first value at or below 0, the last at or beyond n - 1, else interpolated between its neighbours.
double BoxPercentile(const double* sorted, size_t n, double p);
// The mean of n values (n > 0), accumulated in extended precision about a first estimate so that values
// far from zero keep their digits.
double BoxMean(const double* values, size_t n);
