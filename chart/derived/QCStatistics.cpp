// QCStatistics.cpp - the statistics and lines of X-bar, R/S, p/np and u/c charts.
#include "chart/derived/QCStatistics.h"

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "core/KeywordTables.h"
#include "core/ListErrors.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Control-chart factors by subgroup size n (row n - 1, n = 1 to 25; n = 1 is all zeros).
struct XBarFactorsRec {
    // A2 scales the mean range and A3 the mean deviation into the three-sigma half-width of an
    // X-bar chart. The spread charts work out their own factor, from c4 for deviations and from d3
    // / d2 for ranges.
    double A2, A3, c4, d2, d3;
};
// A subgroup of 5 reads row 4: with a mean range of 4 its X-bar half-width is 0.577 * 4 = 2.308.
// The zero row for n = 1 gives a half-width of 0, and code that divides by c4 or d2 must test for
// it first.
constexpr XBarFactorsRec xBarTable[25] = {
    {0, 0, 0, 0, 0},
    {1.880, 2.659, 0.7979, 1.128, 0.853},
    {1.023, 1.954, 0.8862, 1.693, 0.888},
    {0.729, 1.628, 0.9213, 2.059, 0.880},
    {0.577, 1.427, 0.9400, 2.326, 0.864},
    {0.483, 1.287, 0.9515, 2.534, 0.848},
    {0.419, 1.182, 0.9594, 2.704, 0.833},
    {0.373, 1.099, 0.9650, 2.847, 0.820},
    {0.337, 1.032, 0.9693, 2.970, 0.808},
    {0.308, 0.975, 0.9727, 3.078, 0.797},
    {0.285, 0.927, 0.9754, 3.173, 0.787},
    {0.266, 0.886, 0.9776, 3.258, 0.778},
    {0.249, 0.850, 0.9794, 3.336, 0.770},
    {0.235, 0.817, 0.9810, 3.407, 0.763},
    {0.223, 0.789, 0.9823, 3.472, 0.756},
    {0.212, 0.763, 0.9835, 3.532, 0.750},
    {0.203, 0.739, 0.9845, 3.588, 0.744},
    {0.194, 0.718, 0.9854, 3.640, 0.739},
    {0.187, 0.698, 0.9862, 3.689, 0.734},
    {0.180, 0.680, 0.9869, 3.735, 0.729},
    {0.173, 0.663, 0.9876, 3.778, 0.724},
    {0.167, 0.647, 0.9882, 3.819, 0.720},
    {0.162, 0.633, 0.9887, 3.858, 0.716},
    {0.157, 0.619, 0.9892, 3.895, 0.712},
    {0.153, 0.606, 0.9896, 3.931, 0.709},
};
constexpr int kLargestTabledSubgroup = 25;
constexpr int kSubgroupForDeviations = 26;   // from this size on only standard deviations are used
// Only a default: from 10 to 25 values the option flags can still ask for ranges.
constexpr int kSubgroupPreferDeviations = 10;

// Derived slick columns.
enum : int16_t {
    kColumnLabel = 0,
    kColumnSize = 1,
    kColumnMean = 2,     // X-bar, R/S: mean; p, u: count
    kColumnSpread = 3,   // X-bar, R/S: range or deviation; p: percent; u: rate
    kColumnFirstLine = 4,
};

// Written in place of a negative lower limit when non-positive values are not allowed; being above
// 0, it passes the store test in StoreLines.
constexpr double kNonPositiveFloor = 1e-16;

// Keeps a mean or spread that overflowed to infinity, or is NaN, out of the averages over the
// subgroups.
bool Usable(double value) { return std::isfinite(value); }

// The name of series (0, 2): the series' name, or an empty cell. A chart without names is accepted.
OSErr StoreSeriesName(Handle cells, int16_t series)
{
    CategoryCursorRec cursor{};
    if (InitGetCategory(&cursor, kGatherSeriesNames, 0) != noErr)
        return noErr;
    CellValueRec name{};
    if (GetCategory(&cursor, series, &name) != noErr || !(name.flags & (kCellNumber | kCellText)))
        return noErr;
    return CellBufferSet(cells, &name, 0, kColumnMean);
}

// Column 0: each category's label, or its number when the label is missing or empty.
OSErr StoreCategoryLabels(SlickRec* slick, int16_t categories)
{
    CategoryCursorRec cursor{};
    OSErr err = InitGetCategory(&cursor, kGatherCategoryLabels, 0);
    const bool haveLabels = err == noErr;
    // Only kListNoItem means that the chart has no labels; another error ends the procedure.
    if (err != noErr && err != kListNoItem)
        return err;
    for (int16_t k = 1; k <= categories; ++k) {
        CellValueRec label{};
        // Without a label list, -1 takes the same path as a missing label, so the category gets
        // its number; a positive status would skip it.
        OSErr status = haveLabels ? GetCategory(&cursor, k, &label) : OSErr(-1);
        if (status > 0)
            continue;   // unreadable: the category gets no label
        // A label must be a number or non-empty text. For example, an empty text label at category
        // 3 is replaced by the number 3.
        if (status != noErr || !(label.flags & (kCellNumber | kCellText)) ||
            ((label.flags & kCellText) && label.text[0] == 0)) {
            label = CellValueRec{};
            label.flags = kCellNumber;
            label.n.number = k;
        }
        if ((err = CellBufferSet(slick->cells, &label, k, kColumnLabel)) != noErr)
            return err;
    }
    return AddFormEntry(slick->form, kGatherCategoryLabels, 1, 1, kColumnLabel, categories);
}

// The values of the lines shown for one subgroup with centre c and half-width h: the centre line when
// centre is true, the four limits when limits is true.
OSErr StoreLines(Handle cells, QCOptionsRec* options, int16_t row, double c, double h, bool centre, bool limits)
{
    // Half-width h spans three sigmas, so the multiplier of a line counts sigmas: with c = 10, h =
    // 6 and a multiplier of 2, the upper line lies at 10 + 2 * 6 / 3 = 14. A line that is not
    // computed keeps its lineValue for each row. The options are rewritten on each call, so after
    // the last category they hold the values of that row.
    const bool allow = options->qcFlags & kQCAllowNonPositive;
    for (int16_t line = 0; line < kQCLineCount; ++line) {
        QCLineRec& rec = options->lines[line];
        uint32_t flags = rec.lineFlags;
        if (!(flags & kQCLineShown))
            continue;
        const bool computed = flags & kQCLineComputed;
        const double multiplier = rec.lineMultiplier;
        double value = rec.lineValue;
        bool store = true;
        // Skipping here, before the flags are written back, leaves the record of a line that this
        // call does not cover untouched. CalcXBarR relies on this when it stores the centre and
        // the limits in separate calls.
        if ((line == kQCCentreLine) ? !centre : !limits)
            continue;
        if (line == kQCCentreLine) {
            if (computed) {
                value = c;
                rec.lineValue = value;
                flags |= kQCCentreComputed;
                if (value <= 0 && !allow)
                    flags &= ~kQCLinePositive;
            }
        } else if (line == kQCUpperLine1 || line == kQCUpperLine2) {
            if (computed) {
                value = c + multiplier * h / 3;
                rec.lineValue = value;
                if (value <= 0 && !allow)
                    flags &= ~kQCLinePositive;
            }
        } else {
            if (computed) {
                value = c - multiplier * h / 3;
                rec.lineValue = value;
                if (value <= 0 && !allow)
                    flags &= ~kQCLinePositive;
                else
                    flags |= kQCLinePositive;
            }
            // The floor goes into the cell only; lineValue keeps the computed number. With c = 4,
            // h = 6 and a multiplier of 3 the limit is -2, so lineValue is -2 and the cell gets
            // 1e-16.
            if (!allow && value < 0)
                value = kNonPositiveFloor;
            // When non-positive values are not allowed, a limit of exactly 0 leaves its cell
            // empty.
            store = value > 0 || allow;
        }
        rec.lineFlags = flags;
        if (store)
            if (OSErr err = PutDerivedNumber(cells, value, row, int16_t(kColumnFirstLine + line)); err != noErr)
                return err;
    }
    return noErr;
}

// The statistic as series 1 (column statisticColumn), each shown line as the next series, their names in
// row 0 and the header.
OSErr StoreSeriesForm(SlickRec* slick, const QCOptionsRec* options, int16_t statisticColumn, int16_t categories)
{
    if (OSErr err = AddFormEntry(slick->form, int16_t(kGatherSeriesValues + 1), 1, 1, statisticColumn, categories))
        return err;
    // Series 1 is the statistic, whose name StoreSeriesName put in column 2, so each shown line
    // continues from series 2.
    int16_t series = 1;
    for (int16_t line = 0; line < kQCLineCount; ++line) {
        if (!(options->lines[line].lineFlags & kQCLineShown))
            continue;
        ++series;
        Str255 name;
        GetIndString(name, kQCLineNamesList, int16_t(line + 1));
        ConvertToUTF8String(name);
        CellValueRec text{};
        text.flags = kCellText;
        // The name is a Pascal string: its first byte is the length and the characters follow, so
        // the terminating zero has to be added separately.
        std::memcpy(text.text, name + 1, name[0]);
        text.text[name[0]] = 0;
        if (OSErr err = CellBufferSet(slick->cells, &text, 0, int16_t(series + 1)))
            return err;
        if (OSErr err = AddFormEntry(slick->form, int16_t(kGatherSeriesValues + series), 1, 1,
                                     int16_t(kColumnFirstLine + line), categories))
            return err;
    }
    if (OSErr err = AddFormEntry(slick->form, kGatherSeriesNames, 0, 0, kColumnMean, series))
        return err;
    return AddHeaderForm(slick->form, kSlickHeaderId, series);
}

// The subgroup sizes and counts of p and u charts: series 1 the size (a missing size repeats the one
// before), series 2 the count.
struct AttributeData {
    std::vector<double> size;     // per category, from index 1
    std::vector<double> count;    // NaN where series 2 holds no usable count
    bool constant = true;
    int32_t subgroups = 0;
    double totalSize = 0;
    double totalCount = 0;
};

// Reads the size and count of each category and gathers the totals for the centre lines. With
// sizes 50, blank, 60 the blank becomes 50, and constant turns false at the 60.
OSErr ReadAttributes(AttributeData* data, int16_t categories)
{
    CategoryCursorRec sizes{}, counts{};
    if (OSErr err = InitGetCategory(&sizes, kGatherSeriesValues, 1))
        return err;
    if (OSErr err = InitGetCategory(&counts, kGatherSeriesValues, 2))
        return err;
    data->size.assign(size_t(categories) + 1, 0);
    // NaN marks a category without a usable count, since 0 is a valid count.
    data->count.assign(size_t(categories) + 1, std::nan(""));
    bool haveSize = false;
    double previous = 0;
    for (int16_t k = 1; k <= categories; ++k) {
        CellValueRec cell{};
        double n = previous;
        if (GetCategory(&sizes, k, &cell) == noErr && isOKNumber(&cell)) {
            n = cell.n.number;
            if (haveSize && n != previous)
                data->constant = false;
            haveSize = true;
        } else if (!haveSize) {
            return kChartErrNoGatherHeader;   // the first subgroup has no size
        }
        previous = n;
        data->size[size_t(k)] = n;
        if (GetCategory(&counts, k, &cell) == noErr && isOKNumber(&cell)) {
            const double d = cell.n.number;
            data->count[size_t(k)] = d;
            // Size and count enter the totals together, so a subgroup without a count does not
            // dilute the overall proportion or rate.
            ++data->subgroups;
            data->totalSize += n;
            data->totalCount += d;
        }
    }
    return noErr;
}

// p and u charts share everything but the factor of the proportion and the spread of the lines.
OSErr CalcAttributes(SlickRec* slick, QCOptionsRec* options, bool proportion)
{
    const int16_t categories = theNumCategories;
    if (OSErr err = StoreSeriesName(slick->cells, 2))
        return err;
    if (OSErr err = StoreCategoryLabels(slick, categories))
        return err;
    AttributeData data;
    if (OSErr err = ReadAttributes(&data, categories))
        return err;
    const double factor = proportion ? 100 : 1;
    for (int16_t k = 1; k <= categories; ++k) {
        const double n = data.size[size_t(k)], d = data.count[size_t(k)];
        if (OSErr err = PutDerivedNumber(slick->cells, n, k, kColumnSize))
            return err;
        // The size is already stored; the count and the statistic stay empty for this category,
        // but the lines are still written for it below.
        if (std::isnan(d))
            continue;
        if (OSErr err = PutDerivedNumber(slick->cells, d, k, kColumnMean))
            return err;
        // A subgroup of size 0 has no proportion or rate, so its cell stays empty.
        if (n != 0)
            if (OSErr err = PutDerivedNumber(slick->cells, factor * d / n, k, kColumnSpread))
                return err;
    }
    if (data.constant)
        options->qcFlags |= kQCUseFirstStatistic | kQCStatisticsSet;
    else
        options->qcFlags &= ~uint32_t(kQCUseFirstStatistic | kQCStatisticsSet);
    const bool counts = data.constant;   // np or c chart
    const double mean = data.totalSize > 0 ? data.totalCount / data.totalSize : 0;   // p-bar or u-bar
    const double perSubgroup = data.subgroups > 0 ? data.totalCount / data.subgroups : 0;
    for (int16_t k = 1; k <= categories; ++k) {
        const double n = data.size[size_t(k)];
        double c, h;
        // Sizes of 50 with counts 4, 6 and 5 give mean = 15 / 150 = 0.1 and a centre of 5, so h =
        // 3 * sqrt(5 * 0.9), about 6.36. The max keeps the square root defined when the counts
        // exceed the sizes and 1 - mean is negative.
        if (proportion && counts) {
            c = perSubgroup;
            h = 3 * std::sqrt(std::max(0.0, c * (1 - mean)));
        } else if (proportion) {
            // Centre and half-width are in percent, like the stored statistic. With mean = 0.1 the
            // centre is 10, and h is 300 * 0.3 / 10 = 9 for a size of 100 but 4.5 for a size of
            // 400.
            c = 100 * mean;
            h = n > 0 ? 300 * std::sqrt(std::max(0.0, mean * (1 - mean))) / std::sqrt(n) : 0;
        } else if (counts) {
            c = perSubgroup;
            h = 3 * std::sqrt(std::max(0.0, c));
        } else {
            // With a mean rate of 4 per unit, a subgroup of size 4 gets h = 3 * 2 / 2 = 3.
            c = mean;
            h = n > 0 ? 3 * std::sqrt(std::max(0.0, mean)) / std::sqrt(n) : 0;
        }
        if (OSErr err = StoreLines(slick->cells, options, k, c, h, true, true))
            return err;
    }
    return StoreSeriesForm(slick, options, counts ? kColumnMean : kColumnSpread, categories);
}

}  // namespace

// Works in two rounds: the first finds each subgroup's mean and spread and averages them, and the
// second turns those averages into lines. The limits need the mean spread of all subgroups, so
// they cannot be written in the first round.
OSErr CalcXBarR(SlickRec* slick, int16_t chartType, QCOptionsRec* options)
{
    const int16_t categories = theNumCategories;
    if (OSErr err = StoreSeriesName(slick->cells, 1))
        return err;
    if (OSErr err = StoreCategoryLabels(slick, categories))
        return err;

    // The subgroups: the usable values of every series at each category.
    std::vector<std::vector<double>> groups(size_t(categories) + 1);
    for (int16_t s = 1; s <= theNumSeries; ++s) {
        CategoryCursorRec cursor{};
        // A series that cannot be opened contributes no values; the others still form the
        // subgroups.
        if (InitGetCategory(&cursor, kGatherSeriesValues, s) != noErr)
            continue;
        for (int16_t k = 1; k <= categories; ++k) {
            CellValueRec cell{};
            // The unary plus makes a temporary value, so push_back does not bind a reference to
            // the field of the record.
            if (GetCategory(&cursor, k, &cell) == noErr && isOKNumber(&cell))
                groups[size_t(k)].push_back(+cell.n.number);
        }
    }
    size_t largest = 0;
    for (const auto& group : groups)
        largest = std::max(largest, group.size());

    uint32_t& flags = options->qcFlags;
    bool deviations;
    // One subgroup of 26 or more values forces deviations for the whole chart. Clearing
    // kQCUseFirstStatistic here matters, because the test further down would otherwise switch back
    // to ranges, for which the table has no factors at that size.
    if (largest >= size_t(kSubgroupForDeviations)) {
        deviations = true;
        flags &= ~uint32_t(kQCUseFirstStatistic | kQCRangesPossible);
    } else {
        flags |= kQCRangesPossible;
        deviations = largest >= size_t(kSubgroupPreferDeviations);
    }
    // An explicit choice beats the default, and the first statistic beats the second. A largest
    // subgroup of 12 uses deviations by default but ranges when kQCUseFirstStatistic is set.
    if (flags & kQCUseFirstStatistic)
        deviations = false;
    else if (flags & kQCUseSecondStatistic)
        deviations = true;
    flags |= kQCStatisticsSet;

    // Means and spreads; a subgroup without values has neither and takes no part in the averages.
    std::vector<double> mean(groups.size(), std::nan("")), spread(groups.size(), std::nan(""));
    double meanSum = 0, spreadSum = 0;
    int32_t meanCount = 0, spreadCount = 0;
    for (int16_t k = 1; k <= categories; ++k) {
        const auto& group = groups[size_t(k)];
        const size_t n = group.size();
        if (OSErr err = PutDerivedNumber(slick->cells, double(n), k, kColumnSize))
            return err;
        if (n == 0)
            continue;
        double sum = 0;
        for (double v : group)
            sum += v;
        const double m = sum / double(n);
        double sp = 0;
        if (deviations) {
            double squares = 0;
            for (double v : group)
                squares += (v - m) * (v - m);
            // The sample deviation divides by n - 1, so a single value gets a spread of 0 instead
            // of a division by zero.
            sp = n >= 2 ? std::sqrt(squares / double(n - 1)) : 0;
        } else {
            const auto [low, high] = std::minmax_element(group.begin(), group.end());
            sp = *high - *low;
        }
        mean[size_t(k)] = m;
        spread[size_t(k)] = sp;
        // Each subgroup counts once whatever its size: means of 4 and 6 average to 5 even if one
        // comes from 2 values and the other from 20.
        if (Usable(m)) {
            meanSum += m;
            ++meanCount;
        }
        if (Usable(sp)) {
            spreadSum += sp;
            ++spreadCount;
        }
        if (OSErr err = PutDerivedNumber(slick->cells, m, k, kColumnMean))
            return err;
        if (OSErr err = PutDerivedNumber(slick->cells, sp, k, kColumnSpread))
            return err;
    }
    const double grandMean = meanCount > 0 ? meanSum / meanCount : 0;
    const double meanSpread = spreadCount > 0 ? spreadSum / spreadCount : 0;

    const bool xBar = chartType == kChartTypeQCXBar;
    const double centre = xBar ? grandMean : meanSpread;
    // The centre is the same for each category, so h is passed as 0; it goes unused because limits
    // is false.
    for (int16_t k = 1; k <= categories; ++k)
        if (OSErr err = StoreLines(slick->cells, options, k, centre, 0, true, false); err != noErr)
            return err;
    // The limits follow each subgroup's own size.
    for (int16_t k = 1; k <= categories; ++k) {
        const int n = int(groups[size_t(k)].size());
        double h = 0;
        // An empty subgroup keeps h = 0, so its computed limits fall on the centre line.
        if (n >= 1) {
            // The index is capped at the last row, so a subgroup of 30 still reads a valid record,
            // while beyond selects the formulas that replace the table. Ranges are never used past
            // the table, since a subgroup that large has already forced deviations.
            const XBarFactorsRec& f = xBarTable[std::min(n, kLargestTabledSubgroup) - 1];
            const bool beyond = n > kLargestTabledSubgroup;
            if (xBar) {
                // Past the table c4 is close to 1, so A3 is approximated by 3 / sqrt(n), which is
                // 0.5 for n = 36.
                const double a3 = beyond ? 3 / std::sqrt(double(n)) : f.A3;
                h = deviations ? a3 * meanSpread : f.A2 * meanSpread;
            } else if (deviations) {
                // For n = 5, c4 = 0.94 gives 3 * sqrt(1 - 0.8836) / 0.94, about 1.09 times the
                // mean deviation. Past the table 3 / sqrt(2n) approximates this, 0.3 for n = 50.
                const double factor =
                    beyond ? 3 / std::sqrt(2.0 * n) : (f.c4 > 0 ? 3 * std::sqrt(1 - f.c4 * f.c4) / f.c4 : 0);
                h = factor * meanSpread;
            } else {
                // For n = 5 the factor is 3 * 0.864 / 2.326, about 1.11 times the mean range. The
                // test on d2 avoids dividing by zero for a single value.
                h = f.d2 > 0 ? 3 * f.d3 / f.d2 * meanSpread : 0;
            }
        }
        if (OSErr err = StoreLines(slick->cells, options, k, centre, h, false, true); err != noErr)
            return err;
    }
    return StoreSeriesForm(slick, options, xBar ? kColumnMean : kColumnSpread, categories);
}

OSErr CalcP(SlickRec* slick, int16_t chartType, QCOptionsRec* options)
{
    (void)chartType;
    return CalcAttributes(slick, options, true);
}

OSErr CalcU(SlickRec* slick, int16_t chartType, QCOptionsRec* options)
{
    (void)chartType;
    return CalcAttributes(slick, options, false);
}

// Fills the slick by chart type, then writes the options back, because the calculation updates
// their flags and line values. A positive status from a later step frees the slick here, so the
// caller has nothing to release on failure.
OSErr DoProcQC(SlickRec* slick)
{
    if (OSErr err = InitFormAndCells(slick); err != noErr)
        return err;
    QCOptionsRec options{};
    OSErr err = GetFormat(kPartQCOptions, 0, 0, &options, kQCOptionsSize);
    // Only a positive status counts as failure here; a negative one lets the calculation go on
    // with the record as it stands.
    if (err <= 0) {
        const int16_t type = theGeneral.chartType;
        switch (type) {
        case kChartTypeQCXBar:
        case kChartTypeQCRS: err = CalcXBarR(slick, type, &options); break;
        case kChartTypeQCP: err = CalcP(slick, type, &options); break;
        case kChartTypeQCUC: err = CalcU(slick, type, &options); break;
        // Another chart type adds nothing to the slick, but its options are still written back.
        default: err = noErr; break;
        }
    }
    if (err <= 0)
        err = SetFormat(kPartQCOptions, 0, 0, &options, kQCOptionsSize);
    if (err > 0) {
        FreeDerivedSlick(slick);
        return err;
    }
    return noErr;
}
