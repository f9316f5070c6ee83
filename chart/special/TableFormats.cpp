// TableFormats.cpp - table-chart records.
#include "chart/special/TableFormats.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"

#include <algorithm>

namespace {

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// Copies the old size records of one direction: old series n (1 to count) goes to the current part of line n
// when the old table had no label line there, else line 1 goes to the label line's part and line n from 2 on
// to the current part's series n - 1. A line without a stored old record is left to the current part's
// default, which is the old one's (size 0, gutters of 6 points).
OSErr CopyOldSizes(int16_t oldPart, int16_t newPart, int16_t labelPart, int32_t count, bool noLabelLine)
{
    if (!GetItemOffset(theFormatList, 0, int16_t(-oldPart)))
        return noErr;
    for (int32_t n = 1; n <= count; ++n) {
        // Looked up again for every line: each write may move the old sub-list within the format list.
        const int32_t stored = GetItemOffset(theFormatList, 0, int16_t(-oldPart));
        if (!stored || !GetItemOffset(theFormatList, stored, int16_t(n)))
            continue;
        Table2SizeRec size{};
        if (OSErr err = Positive(GetFormat(int16_t(-oldPart), int16_t(n), 0, &size, sizeof size)))
            return err;
        OSErr err = noErr;
        if (noLabelLine)
            err = SetFormat(int16_t(-newPart), int16_t(n), 0, &size, sizeof size);
        else if (n == 1)
            err = SetFormat(labelPart, 0, 0, &size, sizeof size);
        else
            err = SetFormat(int16_t(-newPart), int16_t(n - 1), 0, &size, sizeof size);
        if ((err = Positive(err)) != noErr)
            return err;
    }
    return noErr;
}

} // namespace

OSErr UpdateOldTableFormats()
{
    if (theChartType != kChartTypeTable2)
        return noErr;
    Table2OptionsRec options{};
    if (OSErr err = Positive(GetFormat(kPartTable2Options, 0, 0, &options, sizeof options)))
        return err;
    // The old tables said "no label column" with bit 0x1 and "no label row" with 0x2: the reverse of the
    // bits' meaning in current tables.
    const bool noLabelColumn = (options.secondFlags & kTable2NoLabelRow) != 0;
    const bool noLabelRow = (options.secondFlags & kTable2NoLabelCol) != 0;
    if (OSErr err = CopyOldSizes(kPartTable2Col159, kPartTable2Col305, kPartTable2Col307,
                                 std::max<int32_t>(options.mostColumns, options.columns), noLabelColumn))
        return err;
    return CopyOldSizes(kPartTable2Row158, kPartTable2Row304, kPartTable2Row306,
                        std::max<int32_t>(options.mostRows, options.rows), noLabelRow);
}
