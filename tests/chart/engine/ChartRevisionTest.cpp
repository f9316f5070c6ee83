// ChartRevisionTest.cpp - older format lists brought up to the current revision: which repairs apply at
// which revision, the scripts they edit, the contour cache, and the stamp.
#include "chart/engine/ChartRevision.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "chart/special/TableFormats.h"
#include "core/SparseList.h"
#include "tests/chart/engine/CurrentChart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

using test_support::CurrentChart;

// A current chart of the type whose list carries the given revision (negative: no revision record).
struct OldChart : CurrentChart {
    // The records are written straight into the list, so a test can start from any revision, or
    // from a list that has none.
    OldChart(int16_t type, int16_t revision, uint32_t flags = 0) : CurrentChart(type)
    {
        GeneralRec g{};
        g.chartType = type;
        g.flags = flags;
        // A recognisable nonzero size, so that a test can tell whether a repair cleared it.
        g.plotSize = LargePointRec{100, 200};
        EXPECT_EQ(SetListItem(formatList, 0, kPartGeneral, &g, sizeof g), noErr);
        if (revision >= 0) {
            EXPECT_EQ(SetListItem(formatList, 0, kPartRevision, &revision, sizeof revision), noErr);
        }
        // Comes last, so that the globals are set up with the general record and revision just
        // stored.
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
    }
    int16_t Revision() const
    {
        // The result of the read is not checked; -1 is the starting value because it is no
        // revision the constructor would store.
        int16_t r = -1;
        GetListItem(formatList, 0, kPartRevision, &r, sizeof r);
        return r;
    }
    GeneralRec General() const
    {
        GeneralRec g{};
        GetListItem(formatList, 0, kPartGeneral, &g, sizeof g);
        return g;
    }
    // The code of the stored script's entry for |code| (its sign says enabled), 0 when absent.
    int32_t ScriptEntry(int16_t key, int32_t code) const
    {
        // Scripts lie in a sublist filed under the negated part id. Its offset is the base for the
        // lookup by key, and 0 means there is no sublist.
        const int32_t sub = GetItemOffset(formatList, 0, -kPartChartScript);
        Handle script = sub ? GetListItemHandle(formatList, sub, key) : Handle();
        int32_t found = 0;
        // The loop does not stop at a match, so with several entries of the same code the last one
        // decides.
        for (int32_t i = 0; i < ScriptEntryCount(script); ++i)
            if (std::abs(GetScriptEntry(script, i).op) == code)
                found = GetScriptEntry(script, i).op;
        // The fetched handle belongs to this function and is released before the result is
        // returned.
        if (script)
            DisposeHandle(script);
        return found;
    }
};

TEST(ChartRevision, ListWithoutGeneralRecordIsLeftAlone)
{
    // The plain fixture is used because OldChart would write a general record.
    CurrentChart chart;
    ASSERT_EQ(ClearListItem(chart.formatList, 0, kPartGeneral), noErr);
    const Size before = GetHandleSize(chart.formatList);
    EXPECT_EQ(ReviseChart(chart.formatList, 0), noErr);
    // An unchanged size shows that no other record was added either.
    EXPECT_EQ(GetHandleSize(chart.formatList), before);
    EXPECT_EQ(GetItemOffset(chart.formatList, 0, kPartRevision), 0);
}

TEST(ChartRevision, CurrentListIsOnlyGivenItsDirtyRecord)
{
    OldChart chart(kChartTypeLine, kCurrentChartRevision);
    // Removed first, so that finding the record afterwards proves ReviseChart made it.
    ASSERT_EQ(ClearListItem(chart.formatList, 0, kPartDirty), noErr);
    EXPECT_EQ(ReviseChart(chart.formatList, 0), noErr);
    EXPECT_NE(GetItemOffset(chart.formatList, 0, kPartDirty), 0);
    // The unary plus hands over a copy of the value, since EXPECT_EQ takes its arguments by
    // reference.
    EXPECT_EQ(+chart.General().plotSize.h, 200) << "no repair ran";
    EXPECT_EQ(GetItemOffset(chart.formatList, 0, -kPartChartScript), 0);
}

TEST(ChartRevision, PieHoleIsSetUpToRevision8)
{
    // The two sides of the limit: at revision 8 the stored 20 is replaced by 50, at 9 it is kept.
    // Both lists end with the current stamp.
    for (int16_t revision : {8, 9}) {
        OldChart chart(kChartTypePie, revision);
        PieOptionsRec options{};
        options.holeSize.value = 20;
        ASSERT_EQ(SetListItem(chart.formatList, 0, kPartPieOptions, &options, sizeof options), noErr);
        ASSERT_EQ(ReviseChart(chart.formatList, 0), noErr);
        ASSERT_EQ(GetListItem(chart.formatList, 0, kPartPieOptions, &options, sizeof options), noErr);
        EXPECT_EQ(+options.holeSize.value, revision == 8 ? 50.0 : 20.0) << "revision " << revision;
        EXPECT_EQ(chart.Revision(), kCurrentChartRevision);
    }
}

TEST(ChartRevision, OldLineAndSpiderChartsMoveTheirFlagsIntoTheirScripts)
{
    OldChart line(kChartTypeLine, 6);
    ASSERT_EQ(ReviseChart(line.formatList, 0), noErr);
    // The chart began with no flags and no stored script, so both the flag and the script entry
    // come from the repair.
    EXPECT_TRUE(line.General().flags & kGeneralFlagConnectPoints);
    EXPECT_EQ(line.ScriptEntry(kChartTypeLine, kScriptOpLines), kScriptOpLines);
}

TEST(ChartRevision, OldSpiderChartLosesItsSymbols)
{
    OldChart spider(kChartTypeSpider, 7);
    // Spider charts have no built-in script: their stored one is edited.
    Handle script = NewHandle(4 + 20);
    const int32_t count = 1;
    // A script starts with a 4-byte count, followed by 20-byte entries of a code and four
    // arguments.
    std::memcpy(*script, &count, 4);
    // Stored enabled, so the negative code found at the end can only be the repair's work.
    SetScriptEntry(script, 0, ChartScriptEntryRec{kScriptOpSymbols, {0, 0, 0, 0}});
    ASSERT_EQ(SetChartScriptHandle(script, kChartTypeSpider, 0), noErr);
    // The list keeps its own copy: the entry is still read back below after this handle is gone.
    DisposeHandle(script);
    ASSERT_EQ(ReviseChart(spider.formatList, 0), noErr);
    EXPECT_TRUE(spider.General().flags & kGeneralFlagNoSymbols);
    EXPECT_EQ(spider.ScriptEntry(kChartTypeSpider, kScriptOpSymbols), -kScriptOpSymbols);
}

TEST(ChartRevision, ContourCacheSurvivesOnlyWithTheCurrentMarker)
{
    // The cast gives both values one type, which the braced list needs for its deduction.
    for (int16_t marker : {kContourCacheMarker, int16_t(1008)}) {
        OldChart chart(kChartTypeColumn, 20);
        // The marker is the first value of the cache. The same bytes go into all three parts,
        // which must be kept or dropped together.
        const int16_t cache[4] = {marker, 1, 2, 3};
        for (int16_t part : {kPartContourStuff, kPartNetPoint, kPartEdge})
            ASSERT_EQ(SetListItem(chart.formatList, 0, part, cache, sizeof cache), noErr);
        ASSERT_EQ(ReviseChart(chart.formatList, 0), noErr);
        for (int16_t part : {kPartContourStuff, kPartNetPoint, kPartEdge})
            EXPECT_EQ(GetItemOffset(chart.formatList, 0, part) != 0, marker == kContourCacheMarker)
                << "marker " << marker << ", part " << part;
    }
}

TEST(ChartRevision, ListWithoutRevisionGetsTheScatterFlagAndNoPlotSize)
{
    // A revision of -1 makes the constructor leave out the revision record, and with the flags at
    // 0 the scatter flag can come only from the repair.
    OldChart chart(kChartTypeScatter, -1);
    ASSERT_EQ(ReviseChart(chart.formatList, 0), noErr);
    const GeneralRec g = chart.General();
    EXPECT_TRUE(g.flags & kGeneralFlagScatter);
    // The constructor stored 100 by 200. The same size survives in a list that is already current.
    EXPECT_EQ(+g.plotSize.v, 0);
    EXPECT_EQ(+g.plotSize.h, 0);
    EXPECT_EQ(chart.Revision(), kCurrentChartRevision);
}

TEST(ChartRevision, AxisRecordsAndErrorBarsAreRepairedUpToRevision32)
{
    OldChart chart(kChartTypeScatter, 20, kGeneralFlagErrorBars);
    AxisRec axis{};
    // The axis runs downwards, from 10 to -5. The repair fills the unreversed ends in ascending
    // order, so alpha becomes -5 and omega 10.
    axis.alpha.value = 10;
    axis.omega.value = -5;
    // The record's own axisNumber is still 0; the 3 exists only as the series it is filed under,
    // and the repair copies it from there.
    chart.charts.StorePart(CurrentChart::kId, -kPartAxis, 3, &axis, sizeof axis);
    ASSERT_EQ(ReviseChart(chart.formatList, 0), noErr);
    ASSERT_EQ(GetFormat(-kPartAxis, 3, 0, &axis, sizeof axis), noErr);
    EXPECT_EQ(axis.axisNumber, 3);
    EXPECT_EQ(+axis.unreversedAlpha.value, -5);
    EXPECT_EQ(+axis.unreversedOmega.value, 10);
    // Error bars were on: the scatter script's error-bar entry is enabled; its line entry stays off.
    EXPECT_EQ(chart.ScriptEntry(kChartTypeScatter, kScriptOpErrorBars), kScriptOpErrorBars);
    EXPECT_EQ(chart.ScriptEntry(kChartTypeScatter, kScriptOpLines), -kScriptOpLines);
    EXPECT_EQ(chart.Revision(), kCurrentChartRevision);
}

// The size record stored for the part and series, read without defaulting: its size, or -1 when absent.
int32_t StoredSize(Handle list, int16_t part, int16_t series)
{
    int32_t at = 0;
    if (part < 0) {
        // A negative part names a sublist that is searched by series. The offset has to be tested
        // before use, since a base of 0 would search the top level of the list instead.
        const int32_t sub = GetItemOffset(list, 0, part);
        at = sub ? GetItemOffset(list, sub, series) : 0;
        if (!at)
            return -1;
        Table2SizeRec size{};
        GetListItem(list, sub, series, &size, sizeof size);
        return size.size;
    }
    if (!GetItemOffset(list, 0, part))
        return -1;
    Table2SizeRec size{};
    GetListItem(list, 0, part, &size, sizeof size);
    return size.size;
}

// An old table's sizes move to the current parts up to the larger of the stored and built counts; the old
// bit 0x1 means no label column and 0x2 no label row. The old records stay.
TEST(ChartRevision, OldTableSizesMoveToTheCurrentParts)
{
    // All four combinations of the two label bits, since columns and rows are renumbered
    // independently.
    for (uint16_t second : {0, 0x1, 0x2, 0x3}) {
        OldChart chart(kChartTypeTable2, 30);
        Table2OptionsRec options{};
        // The larger count wins on each side: 3 columns from 3 and 2, and 2 rows from 1 and 2. A
        // label line is included in its count.
        options.columns = 3;
        options.mostColumns = 2;
        options.rows = 1;
        options.mostRows = 2;
        options.secondFlags = second;
        // Only a positive result is treated as a failure by these checks; zero and negative
        // results pass.
        ASSERT_LE(SetFormat(kPartTable2Options, 0, 0, &options, sizeof options), 0);
        for (int16_t n = 1; n <= 4; ++n) {
            // Each size names its source: 300 is old column 3 and 2000 is old row 2. Four of each
            // are stored, more than either count, so that a copy running too far would show.
            Table2SizeRec column{100 * n, 1, 2, 0}, row{1000 * n, 3, 4, 0};
            ASSERT_LE(SetFormat(-kPartTable2Col159, n, 0, &column, sizeof column), 0);
            ASSERT_LE(SetFormat(-kPartTable2Row158, n, 0, &row, sizeof row), 0);
        }
        ASSERT_EQ(ReviseChart(chart.formatList, 0), noErr);
        Handle list = chart.formatList;
        SCOPED_TRACE(second);
        // Without a label column the old numbers carry over, 1 to 1 and 3 to 3. With one, old
        // column 1 goes to the label's part and the rest move down by one, so old column 3 becomes
        // column 2 and nothing is stored for 3.
        if (second & 0x1) {
            EXPECT_EQ(StoredSize(list, kPartTable2Col307, 0), -1);
            EXPECT_EQ(StoredSize(list, -kPartTable2Col305, 1), 100);
            EXPECT_EQ(StoredSize(list, -kPartTable2Col305, 3), 300);
            EXPECT_EQ(StoredSize(list, -kPartTable2Col305, 4), -1);
        } else {
            EXPECT_EQ(StoredSize(list, kPartTable2Col307, 0), 100);
            EXPECT_EQ(StoredSize(list, -kPartTable2Col305, 1), 200);
            EXPECT_EQ(StoredSize(list, -kPartTable2Col305, 2), 300);
            EXPECT_EQ(StoredSize(list, -kPartTable2Col305, 3), -1);
        }
        // Rows follow the same rule with a count of 2: with a label row, old row 1 is the label,
        // old row 2 becomes row 1, and row 2 has no record.
        if (second & 0x2) {
            EXPECT_EQ(StoredSize(list, kPartTable2Row306, 0), -1);
            EXPECT_EQ(StoredSize(list, -kPartTable2Row304, 2), 2000);
            EXPECT_EQ(StoredSize(list, -kPartTable2Row304, 3), -1);
        } else {
            EXPECT_EQ(StoredSize(list, kPartTable2Row306, 0), 1000);
            EXPECT_EQ(StoredSize(list, -kPartTable2Row304, 1), 2000);
            EXPECT_EQ(StoredSize(list, -kPartTable2Row304, 2), -1);
        }
        Table2SizeRec moved{};
        // Row 1 is present in all four cases, taken from old row 1 or old row 2, and both carry 3
        // in this field.
        ASSERT_LE(GetFormat(-kPartTable2Row304, 1, 0, &moved, sizeof moved), 0);
        EXPECT_EQ(moved.leading, 3) << "the whole record moves";
        EXPECT_EQ(StoredSize(list, -kPartTable2Col159, 4), 400) << "the old records stay";
        EXPECT_EQ(StoredSize(list, -kPartTable2Row158, 1), 1000);
        EXPECT_EQ(chart.Revision(), kCurrentChartRevision);
    }
    // Another chart type's records of those ids are not touched, nor a current table's.
    for (auto [type, revision] : {std::pair<int16_t, int16_t>{kChartTypeLine, 30}, {kChartTypeTable2, 31}}) {
        // The line chart has the right revision but the wrong type; the table has the right type
        // but is one revision past the last that is converted.
        OldChart chart(type, revision);
        Table2SizeRec column{100, 1, 2, 0};
        ASSERT_LE(SetFormat(-kPartTable2Col159, 1, 0, &column, sizeof column), 0);
        ASSERT_EQ(ReviseChart(chart.formatList, 0), noErr);
        EXPECT_EQ(StoredSize(chart.formatList, kPartTable2Col307, 0), -1) << type;
    }
}

// Counts of any value in a damaged options record copy only the records an old table stored; a line it never
// sized is left to its default, and the upgrade does not fail for want of one.
TEST(ChartRevision, OldTableWithHugeCountsCopiesOnlyItsStoredSizes)
{
    OldChart chart(kChartTypeTable2, 30);
    Table2OptionsRec options{};
    // The larger of 32767 and -5 is 32767, so the negative count is harmless and the copy is asked
    // to cover the whole positive int16 range.
    options.columns = 32767;
    options.mostRows = 32767;
    options.mostColumns = -5;
    ASSERT_LE(SetFormat(kPartTable2Options, 0, 0, &options, sizeof options), 0);
    Table2SizeRec column{500, 1, 2, 0}, row{700, 3, 4, 0};
    ASSERT_LE(SetFormat(-kPartTable2Col159, 5, 0, &column, sizeof column), 0);
    // The highest number an int16 can hold. A 16-bit counter could not step past it to end a loop.
    ASSERT_LE(SetFormat(-kPartTable2Row158, 32767, 0, &row, sizeof row), 0);
    ASSERT_EQ(ReviseChart(chart.formatList, 0), noErr);
    // Old column 1 would have become the label column, but it was never stored, so no record is
    // made up for it.
    EXPECT_EQ(StoredSize(chart.formatList, kPartTable2Col307, 0), -1);
    // The label bits are 0, so there is a label column and old column 5 arrives as 4. Likewise old
    // row 32767 arrives as 32766.
    EXPECT_EQ(StoredSize(chart.formatList, -kPartTable2Col305, 4), 500);
    EXPECT_EQ(StoredSize(chart.formatList, kPartTable2Row306, 0), -1);
    EXPECT_EQ(StoredSize(chart.formatList, -kPartTable2Row304, 32766), 700);
    EXPECT_EQ(chart.Revision(), kCurrentChartRevision);
}

TEST(ChartRevision, NewFormatIsStampedCurrent)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // Takes no list argument: the stamp goes into theFormatList, which is why the globals are set
    // first.
    EXPECT_EQ(InitRevisionNewFormat(), noErr);
    int16_t r = 0;
    ASSERT_EQ(GetListItem(theFormatList, 0, kPartRevision, &r, sizeof r), noErr);
    EXPECT_EQ(r, kCurrentChartRevision);
}

}  // namespace
