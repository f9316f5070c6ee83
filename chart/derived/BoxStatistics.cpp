// BoxStatistics.cpp - percentiles and means per category for box charts (process kind 3).
#include "chart/derived/BoxStatistics.h"

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/DataPass.h"
#include "core/CellBlock.h"
#include "core/ListErrors.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The samples: samples[j] the usable numbers of every series at category j (index 0 unused). Series whose
// reader cannot be started, and cells that are not usable numbers, take no part.
void GatherSamples(std::vector<std::vector<double>>* samples, int16_t categories)
{
    samples->assign(size_t(categories) + 1, {});
    for (int16_t s = 1; s <= theNumSeries; ++s) {
        CategoryCursorRec cursor{};
        if (InitGetCategory(&cursor, kGatherSeriesValues, s) != noErr)
            continue;
        for (int16_t j = 1; j <= categories; ++j) {
            CellValueRec cell{};
            if (GetCategory(&cursor, j, &cell) == noErr && isOKNumber(&cell))
                (*samples)[size_t(j)].push_back(+cell.n.number);
        }
    }
}

// Column 0: the chart's category labels, when it has them.
OSErr CopyCategoryLabels(SlickRec* slick, int16_t categories)
{
    CategoryCursorRec cursor{};
    if (InitGetCategory(&cursor, kGatherCategoryLabels, 0) != noErr)
        return noErr;
    for (int16_t j = 1; j <= categories; ++j) {
        CellValueRec label{};
        if (GetCategory(&cursor, j, &label) != noErr)
            continue;
        if (OSErr err = CellBufferSet(slick->cells, &label, j, 0))
            return err;
    }
    return AddFormEntry(slick->form, kGatherCategoryLabels, 1, 1, 0, categories);
}

OSErr CalcStatistics(SlickRec* slick)
{
    const int16_t categories = theNumCategories;
    std::vector<std::vector<double>> samples;
    try {
        GatherSamples(&samples, categories);
    } catch (const std::bad_alloc&) {
        return kChartErrNoMemory;
    }
    // The last category where some series holds a number: the length of every statistic column.
    int16_t last = 0;
    for (int16_t j = 1; j <= categories; ++j)
        if (!samples[size_t(j)].empty())
            last = j;
    for (int16_t j = 1; j <= last; ++j) {
        std::vector<double>& sample = samples[size_t(j)];
        if (sample.empty())
            continue;
        std::sort(sample.begin(), sample.end());
        for (int k = 0; k < kBoxStatisticCount; ++k) {
            const double value = k == kBoxStatisticCount - 1
                                      ? BoxMean(sample.data(), sample.size())
                                      : BoxPercentile(sample.data(), sample.size(), kBoxStatistics[k].fraction);
            if (OSErr err = PutDerivedNumber(slick->cells, value, j, int16_t(k + 1)))
                return err;
        }
    }
    for (int k = 0; k < kBoxStatisticCount; ++k)
        if (OSErr err = AddFormEntry(slick->form, kBoxStatistics[k].formId, 1, 1, int16_t(k + 1), last))
            return err;
    if (OSErr err = CopyCategoryLabels(slick, categories))
        return err;
    if (OSErr err = CellTrim(slick->cells))
        return err;
    return AddHeaderForm(slick->form, kSlickHeaderId, 1);
}

}  // namespace

double BoxPercentile(const double* sorted, size_t n, double p)
{
    const double x = double(n) * p - 0.5;
    const double top = double(n - 1);
    if (x < 0 || IsClose(x, 0))
        return sorted[0];
    if (x > top || IsClose(x, top))
        return sorted[n - 1];
    const double below = std::floor(x);
    const size_t i = size_t(below);
    const double w = x - below;
    return sorted[i] + w * (sorted[i + 1] - sorted[i]);
}

double BoxMean(const double* values, size_t n)
{
    // About the first value: the deviations are small where the values share their leading digits.
    const long double origin = values[0];
    long double sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += (long double)values[i] - origin;
    return double(origin + sum / (long double)n);
}

OSErr DoProcBox(SlickRec* slick)
{
    if (OSErr err = InitFormAndCells(slick); err != noErr)
        return err;
    const OSErr err = CalcStatistics(slick);
    if (err != noErr)
        FreeDerivedSlick(slick);
    return err;
}
