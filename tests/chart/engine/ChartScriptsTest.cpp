// ChartScriptsTest.cpp - chart scripts: the built-in tables as a chart fetches them, the overlay pass's
// reduced script, storage in the format list and damaged stored scripts, running a script (what is skipped,
// what stops it), the editing of the option dialogs, the 'CSCR' flipper, and new charts' format lists.
#include "chart/engine/ChartScripts.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRevision.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLists.h"
#include "chartdialogs/DialogDriver.h"
#include "core/SparseList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/chart/engine/CurrentChart.h"
#include "toolbox/resources/ResourceFlippers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using test_support::CurrentChart;

// Follows chart scripts as they are fetched, stored, edited and run. A script is a handle with a
// count and fixed-size entries, and an entry is disabled by making its code negative. MakeScript
// builds one by hand, StoredScript fetches what the format list kept, and Ops turns either into
// pairs that can be compared. The calls that find a script by chart type work on theFormatList, so
// the globals have to be set before them. Running a script is judged by the display order or the
// parts of the elements it leaves.
struct Entry {
    int32_t op, arg;
    bool operator==(const Entry&) const = default;
};

// Lets a failed comparison print entries as code and argument, for example 28(45), instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << e.op << "(" << e.arg << ")";
}

// The op codes (with the first argument) of a script's counted entries.
std::vector<Entry> Ops(Handle script)
{
    std::vector<Entry> ops;
    for (int32_t i = 0; i < ScriptEntryCount(script); ++i) {
        const ChartScriptEntryRec e = GetScriptEntry(script, i);
        // The first argument is kept only for part entries and for code 28 in either state; for
        // other codes it becomes 0. A changed argument of another code therefore does not show in
        // these comparisons.
        ops.push_back({e.op, e.op == 0 || e.op == 28 || e.op == -28 ? e.args[0] : 0});
    }
    return ops;
}

// A script of the given entries (code, first argument), with the count and no end entry.
Handle MakeScript(std::initializer_list<ChartScriptEntryRec> entries)
{
    // Exactly the counted entries: one entry takes 24 bytes, with no space for an end entry.
    Handle h = NewHandle(Size(4 + 20 * entries.size()));
    const int32_t count = int32_t(entries.size());
    std::memcpy(*h, &count, 4);
    int32_t i = 0;
    for (const ChartScriptEntryRec& e : entries)
        SetScriptEntry(h, i++, e);
    return h;
}

Handle StoredScript(int16_t key)
{
    // The caller must dispose the handle. An empty one means that no script is stored under the
    // key.
    const int32_t sub = GetItemOffset(theFormatList, 0, -kPartChartScript);
    return sub ? GetListItemHandle(theFormatList, sub, key) : Handle();
}

// A current chart whose element table holds elements of the given part ids, in this display order.
struct LayeredChart : CurrentChart {
    explicit LayeredChart(int16_t type, std::initializer_list<int16_t> parts) : CurrentChart(type)
    {
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
        EXPECT_EQ(MakeNewElemTable(&theEHH, 0), 1);
        // A new element is found by the index MakeNewElement returns, and its part id is filled in
        // afterwards.
        for (int16_t part : parts)
            ElementAt(theEHH, MakeNewElement(0, theEHH, kDrawingTypeRect, 0))->partId = part;
    }
    // Runs before the base fixture's destructor. The global is cleared so that no later test finds
    // a handle to the deleted table.
    ~LayeredChart()
    {
        DeleteATable(0, theEHH, 0);
        theEHH = nullptr;
    }
    std::vector<int16_t> Order() const
    {
        std::vector<int16_t> parts;
        // Follows the links between elements rather than their indexes, because bringing an
        // element forward changes the order and not its index.
        ForEachLinked(theEHH, [&](int16_t i) { parts.push_back(ElementAt(theEHH, i)->partId); });
        return parts;
    }
};

TEST(ChartScripts, BuiltInScriptIsCopiedWithoutItsEndEntryAndSavedOnRequest)
{
    CurrentChart chart(kChartTypeBar);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);

    Handle bar = GetChartScriptHandle(kChartTypeBar, 0, 0);
    ASSERT_TRUE(bar);
    // 484 bytes hold the count and 24 entries, leaving no space for an end entry.
    EXPECT_EQ(GetHandleSize(bar), 4 + 20 * 24);
    const std::vector<Entry> ops = Ops(bar);
    ASSERT_EQ(ops.size(), 24u);
    EXPECT_EQ(ops.front(), (Entry{0, 1}));
    // The build steps start at index 12. Of the entries before them only the first and the last
    // are checked, while the steps are compared in full.
    EXPECT_EQ(ops[11], (Entry{0, -73}));
    EXPECT_EQ(std::vector<Entry>(ops.begin() + 12, ops.end()),
              (std::vector<Entry>{{5, 0}, {8, 0}, {1, 0}, {2, 0}, {27, 0}, {3, 0}, {10, 0}, {-23, 0}, {6, 0},
                                  {7, 0}, {4, 0}, {28, 45}}));
    EXPECT_FALSE(StoredScript(kChartTypeBar)) << "save 0 stores nothing";
    DisposeHandle(bar);

    Handle saved = GetChartScriptHandle(kChartTypeBar, 0, 1);
    Handle stored = StoredScript(kChartTypeBar);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Ops(stored), Ops(saved));
    DisposeHandle(saved);
    DisposeHandle(stored);

    // Types without a script: none, whatever the pass.
    for (int16_t type : {0, 11, 12, 41, 77, 200 + 0x4000}) {
        // Type 200 does have a script, checked below with 3 entries, but with 0x4000 added to it
        // none is found.
        EXPECT_FALSE(GetChartScriptHandle(type, 0, 0)) << type;
        EXPECT_FALSE(GetScriptEntryPtr(type)) << type;
    }
    struct Count { int16_t type; size_t entries; };
    for (Count c : {Count{kChartTypeColumn, 21}, Count{kChartTypeLine, 31}, Count{kChartTypeBubble, 26},
                    Count{kChartTypeXYColumn, 21}, Count{kChartTypeVolumeWhisker, 21}, Count{200, 3}}) {
        Handle h = GetChartScriptHandle(c.type, 0, 0);
        EXPECT_EQ(Ops(h).size(), c.entries) << c.type;
        DisposeHandle(h);
    }
}

TEST(ChartScripts, OverlayScriptKeepsTheDataStepsAndTheLayering)
{
    CurrentChart chart(kChartTypeColumn);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // The second argument asks for the overlay pass's script, the third for storing it in the
    // format list.
    Handle overlay = GetChartScriptHandle(kChartTypeBar, 1, 1);
    ASSERT_TRUE(overlay);
    // Of the bar script's steps only 10 and -23 are left. The layering of parts 4 and 3 starts out
    // disabled, that of part 321 enabled.
    EXPECT_EQ(Ops(overlay), (std::vector<Entry>{{10, 0}, {-23, 0}, {-28, 4}, {-28, 3}, {28, 321}}));
    // Five counted entries plus an end entry outside the count, so the size must not be worked out
    // from the count alone.
    ASSERT_EQ(GetHandleSize(overlay), 4 + 20 * 6);
    EXPECT_EQ(GetScriptEntry(overlay, 5).op, kScriptOpEnd);
    DisposeHandle(overlay);

    // Stored under the type + 0x4000, found again as the chart's overlay script.
    int16_t type = 0;
    // The type is an output here: it receives the chart type without the 0x4000 of the storage
    // key.
    Handle found = GetOverlayChartScriptHandle(&type);
    ASSERT_TRUE(found);
    EXPECT_EQ(type, kChartTypeBar);
    EXPECT_EQ(Ops(found).size(), 5u);
    DisposeHandle(found);
}

TEST(ChartScripts, StoredScriptWinsAndADamagedOneIsPassedOver)
{
    CurrentChart chart(kChartTypeColumn);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // A single entry cannot be mistaken for the built-in column script, which has 21.
    Handle own = MakeScript({{28, {45, 0, 0, 0}}});
    ASSERT_EQ(SetChartScriptHandle(own, kChartTypeColumn, 0), noErr);
    Handle got = GetChartScriptHandle(kChartTypeColumn, 0, 1);
    EXPECT_EQ(Ops(got), (std::vector<Entry>{{28, 45}}));
    DisposeHandle(got);

    // A count that claims more entries than the item holds: the built-in script is used instead, and
    // walking the damaged handle itself reads nothing.
    const int32_t lie = 1000;
    // 1000 entries would need 20004 bytes and the handle has 24. The count is checked against the
    // real size before any entry is read.
    std::memcpy(*own, &lie, 4);
    EXPECT_EQ(ScriptEntryCount(own), 0);
    // Storing does not check the count; the damaged script is turned down when it is fetched.
    ASSERT_EQ(SetChartScriptHandle(own, kChartTypeColumn, 0), noErr);
    got = GetChartScriptHandle(kChartTypeColumn, 0, 0);
    EXPECT_EQ(Ops(got).size(), 21u);
    DisposeHandle(got);
    const int32_t negative = -1;
    std::memcpy(*own, &negative, 4);
    EXPECT_EQ(ScriptEntryCount(own), 0);
    EXPECT_EQ(SetChartScriptHandle(nullptr, kChartTypeColumn, 0), 1);
    DisposeHandle(own);
}

TEST(ChartScripts, InitScriptMakesOnlyPartsOfTheirRealSize)
{
    CurrentChart chart(kChartTypeColumn);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // In a code 0 entry the first argument is the part id, the second the series and the fourth
    // the size in bytes. An entry that does not fit is passed over without an error, and the
    // entries after it still take effect.
    Handle script = MakeScript({
        {0, {-2, 3, 0, 166}},       // an axis record
        {0, {-2, 1, 0, 100}},       // wrong size for an axis record: skipped
        {0, {95, 0, 0, 2000}},      // beyond 1000 bytes: skipped
        {0, {65536 + 72, 0, 0, 4}}, // the part id is an int16: 72
        {12, {0, 0, 0, 0}},
    });
    EXPECT_EQ(InitScript(script), noErr);
    const int32_t axes = GetItemOffset(theFormatList, 0, -kPartAxis);
    // Has to hold before the lookups below, since an offset of 0 would make them search the top
    // level of the list.
    ASSERT_NE(axes, 0);
    EXPECT_NE(GetItemOffset(theFormatList, axes, 3), 0);
    EXPECT_EQ(GetItemOffset(theFormatList, axes, 1), 0);
    EXPECT_EQ(GetItemOffset(theFormatList, 0, kPartPieOptions), 0);
    // The size comes from the entry's fourth argument.
    EXPECT_EQ(GetItemSize(theFormatList, 0, kPartBarPlacement72), 4);
    DisposeHandle(script);
    EXPECT_EQ(InitScript(nullptr), noErr);
}

TEST(ChartScripts, RunSkipsPartsUnknownCodesAndDisabledEntries)
{
    // Part 45 starts in the middle, so that bringing it to the front changes the order.
    LayeredChart chart(kChartTypeColumn, {5, 45, 6});
    Handle script = MakeScript({
        {0, {95, 0, 0, 24}},        // a part entry: only at creation
        {29, {5, 0, 0, 0}},
        {30, {5, 0, 0, 0}},
        {-28, {5, 0, 0, 0}},        // disabled
        {28, {65536 + 45, 0, 0, 0}},// part id as int16: 45
        {8, {-7, 99, 0, 0}},        // rotation indexes out of range are clamped
    });
    EXPECT_EQ(ScriptChart(script), noErr);
    // Only the entry for 45 had an effect. Had the disabled one run, 5 would have moved behind 6.
    EXPECT_EQ(chart.Order(), (std::vector<int16_t>{5, 6, 45}));
    EXPECT_EQ(GetItemOffset(theFormatList, 0, kPartPieOptions), 0) << "code 0 made a part while building";
    DisposeHandle(script);

    // Every entry disabled: nothing changes.
    Handle off = MakeScript({{-28, {5, 0, 0, 0}}, {-10, {0, 0, 0, 0}}, {-1, {0, 0, 0, 0}}});
    EXPECT_EQ(ScriptChart(off), noErr);
    EXPECT_EQ(chart.Order(), (std::vector<int16_t>{5, 6, 45}));
    DisposeHandle(off);
    EXPECT_EQ(ScriptChart(nullptr), noErr);
}

TEST(ChartScripts, NoAxesRunsOnlyTheDataSteps)
{
    LayeredChart chart(kChartTypeColumn, {5, 45, 6});
    // Set in the global record after the constructor has loaded it; the format list itself is not
    // changed.
    theGeneral.flags |= kGeneralFlagNoAxes;
    Handle script = MakeScript({{28, {5, 0, 0, 0}}, {9, {0, 0, 0, 0}}, {28, {45, 0, 0, 0}}});
    EXPECT_EQ(ScriptChart(script), noErr);
    // Both 28 entries run: the first turns 5, 45, 6 into 45, 6, 5 and the second makes it 6, 5,
    // 45. With the first one skipped the result would be 5, 6, 45.
    EXPECT_EQ(chart.Order(), (std::vector<int16_t>{6, 5, 45}));
    DisposeHandle(script);
}

TEST(ChartScripts, FrameStepsBuildUnlessTheChartHasNoAxes)
{
    for (bool noAxes : {false, true}) {
        // The casts give both branches of the conditional the same unsigned type before the flags
        // are combined.
        test_support::AxisChart chart(kGeneralFlagShowBack | (noAxes ? uint32_t(kGeneralFlagNoAxes) : 0u));
        chart.StoreAxis(1, test_support::MakeAxis(0, 10, 2, 4));
        chart.StoreAxis(3, test_support::MakeAxis(0, 3, 1, 2, 0x40040));
        GridTickRec shown{};
        shown.shown = 1;
        // One record serves twice: shown stays 1 and only the style changes between the grid and
        // the ticks.
        shown.style = 0x8;
        chart.Store(-kPartGridTick3, 1, shown);   // major grid
        shown.style = 0x1;
        chart.Store(-kPartGridTick5, 1, shown);   // major ticks
        chart.Map();
        // Comes after the axes, the grid and tick records and the mapping, so that the tick list
        // is made from the finished setup.
        ASSERT_EQ(SetTickList(), noErr);
        Handle script = MakeScript({{1, {0, 0, 0, 0}}, {2, {0, 0, 0, 0}}, {6, {0, 0, 0, 0}}, {7, {0, 0, 0, 0}},
                                    {27, {0, 0, 0, 0}}, {28, {3, 0, 0, 0}}});
        EXPECT_EQ(ScriptChart(script), noErr);
        std::vector<int16_t> parts;
        // Part ids can be negative, so they are compared without their sign.
        for (const ElementRec& e : chart.Elements())
            parts.push_back(int16_t(std::abs(e.partId)));
        if (noAxes) {
            EXPECT_TRUE(parts.empty());
        } else {
            for (int16_t part : {3, 5, 2})   // grids, ticks, axis lines
                EXPECT_NE(std::count(parts.begin(), parts.end(), part), 0) << part;
            EXPECT_EQ(parts.back(), 3) << "code 28 brought the grid lines in front";
        }
        DisposeHandle(script);
    }
}

TEST(ChartScripts, SaveScriptItemEnablesOrDisablesTheLastMatchingEntry)
{
    CurrentChart chart(kChartTypeLine);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // On the chart's own (fetched and stored) script.
    EXPECT_EQ(SaveScriptItem(0x10, 0x10, kChartTypeLine, 0, nullptr, -22), noErr);
    Handle stored = StoredScript(kChartTypeLine);
    ASSERT_TRUE(stored);
    int32_t symbols = 0;
    // Runs to the end without stopping, so the last matching entry gives the value.
    for (const Entry& e : Ops(stored))
        if (e.op == 22 || e.op == -22)
            symbols = e.op;
    EXPECT_EQ(symbols, -22);
    DisposeHandle(stored);
    // When the masked bit is set, the entry takes the code as passed; when it is clear, the code
    // with its sign turned. Passing -22 therefore makes a set bit disable the symbols and a clear
    // bit enable them, the reverse of passing 12 below.
    EXPECT_EQ(SaveScriptItem(0, 0x10, kChartTypeLine, 0, nullptr, -22), noErr);
    stored = StoredScript(kChartTypeLine);
    for (const Entry& e : Ops(stored))
        if (e.op == 22 || e.op == -22)
            symbols = e.op;
    EXPECT_EQ(symbols, 22);
    DisposeHandle(stored);

    // On a given script: changed in place, the last of two entries only.
    Handle given = MakeScript({{12, {0, 0, 0, 0}}, {-12, {0, 0, 0, 0}}});
    EXPECT_EQ(SaveScriptItem(1, 1, kChartTypeLine, 0, given, 12), noErr);
    // The second entry went from -12 to 12. The call after this turns it back, and the first entry
    // stays enabled both times.
    EXPECT_EQ(Ops(given), (std::vector<Entry>{{12, 0}, {12, 0}}));
    EXPECT_EQ(SaveScriptItem(0, 1, kChartTypeLine, 0, given, 12), noErr);
    EXPECT_EQ(Ops(given), (std::vector<Entry>{{12, 0}, {-12, 0}}));
    EXPECT_EQ(SaveScriptItem(1, 1, kChartTypeLine, 0, given, 17), noErr) << "no match is no error";
    DisposeHandle(given);
}

TEST(ChartScripts, MoveScriptItemShiftsTheEntriesBetween)
{
    // Each code equals its starting index, so the list of codes shows directly where every entry
    // went.
    Handle script = MakeScript({{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0}}, {2, {0, 0, 0, 0}}, {3, {0, 0, 0, 0}},
                                {4, {0, 0, 0, 0}}, {5, {0, 0, 0, 0}}, {6, {0, 0, 0, 0}}, {7, {0, 0, 0, 0}},
                                {8, {0, 0, 0, 0}}});
    auto codes = [&] {
        std::vector<int32_t> c;
        for (const Entry& e : Ops(script))
            c.push_back(e.op);
        return c;
    };
    // Entry 3 ends at index 7, and entries 4 to 7 each move up one place to close the gap. The
    // second index is thus the final position, which is why swapping the two numbers undoes the
    // move.
    EXPECT_EQ(MoveScriptItem(script, 3, 7), noErr);
    EXPECT_EQ(codes(), (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 7, 3, 8}));
    EXPECT_EQ(MoveScriptItem(script, 7, 3), noErr);
    EXPECT_EQ(codes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Nine entries allow the indexes 0 to 8. An index outside them on either side is refused with
    // 1 and nothing is moved.
    for (auto [from, to] : {std::pair{-1, 2}, {2, 9}, {9, 2}, {0, -1}})
        EXPECT_EQ(MoveScriptItem(script, int16_t(from), int16_t(to)), 1) << from << " to " << to;
    EXPECT_EQ(MoveScriptItem(script, 4, 4), noErr);
    EXPECT_EQ(codes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    DisposeHandle(script);
}

TEST(ChartScripts, GridOnTopAndBehindTheData)
{
    CurrentChart chart(kChartTypeColumn);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // The column script: ... 1, 2, 27, 3, 10, -23, 6, 7, 4, 28(45).
    EXPECT_FALSE(ScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, kScriptOpGrids));
    // Asking for the state the script already has is a success, here and in the repeated calls
    // below.
    EXPECT_EQ(SetScriptItemBehindData(nullptr, kChartTypeColumn, 0, kScriptOpGrids), noErr) << "already behind";
    EXPECT_EQ(SetScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, kScriptOpGrids), noErr);
    EXPECT_TRUE(ScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, kScriptOpGrids));
    Handle stored = StoredScript(kChartTypeColumn);
    std::vector<int32_t> steps;
    for (const Entry& e : Ops(stored))
        if (e.op != 0)
            steps.push_back(e.op);
    // The grid step, code 2, has left its place between 1 and 27 and now follows 10 and -23, the
    // data steps. The other steps keep their order.
    EXPECT_EQ(steps, (std::vector<int32_t>{5, 8, 1, 27, 3, 10, -23, 2, 6, 7, 4, 28}));
    DisposeHandle(stored);
    EXPECT_EQ(SetScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, kScriptOpGrids), noErr) << "on top already";

    EXPECT_EQ(SetScriptItemBehindData(nullptr, kChartTypeColumn, 0, kScriptOpGrids), noErr);
    EXPECT_FALSE(ScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, kScriptOpGrids));
    EXPECT_EQ(SetScriptItemBehindData(nullptr, kChartTypeColumn, 0, kScriptOpGrids), noErr);
    // Codes the script lacks.
    EXPECT_EQ(SetScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, 17), 1);
    EXPECT_EQ(SetScriptItemBehindData(nullptr, kChartTypeColumn, 0, 17), 1);
    // A type without any script gives the same 1 as a script that lacks the code.
    EXPECT_EQ(SetScriptItemOnTopOfData(nullptr, kChartTypePie, 0, kScriptOpGrids), 1) << "no script";
}

TEST(ChartScripts, GridOnTopOfTheChartTurnsOnTheOverlaysGridLayering)
{
    CurrentChart chart(kChartTypeColumn);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // Fetched only for its side effect of storing the line type's overlay script; the returned
    // copy is not needed.
    Handle overlay = GetChartScriptHandle(kChartTypeLine, 1, 1);
    DisposeHandle(overlay);
    // The change is asked for on the column script, yet it also enables the entries for parts 4
    // and 3 in the stored overlay script of another type.
    ASSERT_EQ(SetScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, kScriptOpGrids), noErr);
    Handle stored = StoredScript(kChartTypeLine + kScriptOverlayKey);
    std::vector<Entry> ops = Ops(stored);
    // Guards the iterator arithmetic below, which would be undefined with fewer than three
    // entries.
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(std::vector<Entry>(ops.end() - 3, ops.end()), (std::vector<Entry>{{28, 4}, {28, 3}, {28, 321}}));
    DisposeHandle(stored);
    // Moving the grid back also disables the two overlay entries again; the one for part 321 stays
    // on throughout.
    ASSERT_EQ(SetScriptItemBehindData(nullptr, kChartTypeColumn, 0, kScriptOpGrids), noErr);
    stored = StoredScript(kChartTypeLine + kScriptOverlayKey);
    ops = Ops(stored);
    EXPECT_EQ(std::vector<Entry>(ops.end() - 3, ops.end()), (std::vector<Entry>{{-28, 4}, {-28, 3}, {28, 321}}));
    DisposeHandle(stored);
}

TEST(ChartScripts, AppendAndToggleStopAtTheirEnds)
{
    Handle a = MakeScript({{10, {0, 0, 0, 0}}});
    Handle b = MakeScript({{28, {4, 0, 0, 0}}, {-1, {0, 0, 0, 0}}, {28, {4, 0, 0, 0}}});
    // The source comes first and the destination second, so the entries of b are added to a.
    EXPECT_EQ(AppendScript(b, a), noErr);
    // One entry plus three makes four counted ones, and the fifth place is for the end entry,
    // which is written anew after them.
    EXPECT_EQ(GetHandleSize(a), 4 + 20 * 5);
    EXPECT_EQ(GetScriptEntry(a, 4).op, kScriptOpEnd);
    // A last argument of 0 disables. Code and first argument must both match, and only the entry
    // before the -1 is reached.
    EXPECT_EQ(ToggleScriptItem(a, 28, 4, 0), noErr);
    EXPECT_EQ(Ops(a), (std::vector<Entry>{{10, 0}, {-28, 4}, {-1, 0}, {28, 4}})) << "toggling stops at -1";
    EXPECT_EQ(AppendScript(nullptr, a), 1);
    EXPECT_EQ(ToggleScriptItem(nullptr, 28, 4, 1), 1);
    DisposeHandle(a);
    DisposeHandle(b);
}

TEST(ChartScripts, FlipperTurnsBigEndianScriptsAndDeclinesWrongSizes)
{
    // Count 1, entry 28(45), big-endian.
    uint8_t stored[24] = {0, 0, 0, 1, 0, 0, 0, 28, 0, 0, 0, 45};
    // The buffer is turned in place, one 32-bit word at a time.
    EXPECT_EQ(FlipCSCR(kCoreEndianResourceManagerDomain, kChartScriptResType, 128, stored, 24, false, nullptr),
              noErr);
    int32_t fields[6];
    // Copied out because the byte buffer need not be aligned for 32-bit reads.
    std::memcpy(fields, stored, sizeof fields);
    EXPECT_EQ(fields[0], 1);
    EXPECT_EQ(fields[1], 28);
    EXPECT_EQ(fields[2], 45);
    // A count of 2 needs 44 bytes and only 24 are given, so the flipper declines.
    uint8_t shortScript[24] = {0, 0, 0, 2};
    EXPECT_EQ(FlipCSCR(kCoreEndianResourceManagerDomain, kChartScriptResType, 128, shortScript, 24, false, nullptr),
              kFlipperDeclinedErr);
    // Four bytes of 0xFF read as -1 in either byte order, so the size check cannot be met by
    // chance.
    uint8_t negative[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(FlipCSCR(kCoreEndianResourceManagerDomain, kChartScriptResType, 128, negative, 4, false, nullptr),
              kFlipperDeclinedErr);
}

TEST(InitChFormat, ScriptedTypesGetTheirScriptsPartsOthersTheirFormatProcedure)
{
    CurrentChart chart(kChartTypeColumn);
    ChartListRec record{};
    // The frame is set by the caller beforehand and must come through the call unchanged.
    record.plotFrame = DefaultPlotFrame;
    ASSERT_EQ(InitChFormat(kChartTypeColumn, &record), noErr);
    ASSERT_TRUE(record.formatList);
    // The global and the record name the same handle, so it is disposed once at the end and the
    // global is then cleared.
    EXPECT_EQ(record.formatList, theFormatList);
    EXPECT_FALSE(record.dataTypeList);
    EXPECT_EQ(record.plotFrame.top, DefaultPlotFrame.top);
    // ColumnScript's parts: axes 3 and 1, grids 3 and 1, ticks 3 and 1, minor ticks of 1, placement.
    const int32_t axes = GetItemOffset(theFormatList, 0, -kPartAxis);
    EXPECT_NE(GetItemOffset(theFormatList, axes, 1), 0);
    EXPECT_NE(GetItemOffset(theFormatList, axes, 3), 0);
    const int32_t minor = GetItemOffset(theFormatList, 0, -kPartGridTick6);
    EXPECT_NE(GetItemOffset(theFormatList, minor, 1), 0);
    EXPECT_EQ(GetItemOffset(theFormatList, minor, 3), 0);
    EXPECT_NE(GetItemOffset(theFormatList, 0, kPartBarPlacement72), 0);
    EXPECT_EQ(GetItemOffset(theFormatList, 0, -kPartBackPlane2), 0) << "back planes are the bar script's";
    GeneralRec general{};
    ASSERT_EQ(GetListItem(theFormatList, 0, kPartGeneral, &general, sizeof general), noErr);
    EXPECT_EQ(general.chartType, kChartTypeColumn);
    int16_t revision = 0;
    ASSERT_EQ(GetListItem(theFormatList, 0, kPartRevision, &revision, sizeof revision), noErr);
    EXPECT_EQ(revision, kCurrentChartRevision);
    AxisRec axis{};
    ASSERT_EQ(GetFormat(-kPartAxis, 1, 0, &axis, sizeof axis), noErr);
    EXPECT_EQ(+axis.flags, 0x3C04u);
    EXPECT_EQ(+axis.omega.value, 10);
    Handle saved = StoredScript(kChartTypeColumn);
    EXPECT_TRUE(saved) << "the chart carries its script";
    DisposeHandle(saved);
    DisposeHandle(record.formatList);
    theFormatList = nullptr;

    // A refused type must leave no list in the global or in the record, so the caller has nothing
    // to dispose.
    for (int16_t type : {0, 77, 13, 12}) {
        ChartListRec none{};
        EXPECT_EQ(InitChFormat(type, &none), kChartErrBadType) << type;
        EXPECT_FALSE(theFormatList) << type;
        EXPECT_FALSE(none.formatList) << type;
    }
}

}  // namespace

namespace {

// The option dialogs' grid-on-top-of-data box: set from the script, and saved back into it.
TEST(ChartScripts, TheGridOnTopCheckBoxFollowsAndSetsTheScript)
{
    CurrentChart chart(kChartTypeColumn);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // The dialog has a single item, and its kind is set to a check box before the box is used.
    DialogDataHandle dialog = NewDialogData(1);
    ASSERT_TRUE(dialog);
    DialogItem(dialog, 1)->kind = kItemCheckBox;
    // The result repeats the state that was put into the box, so a caller can use it without
    // reading the item.
    EXPECT_EQ(InitGridOnTopOfDataCheckbox(dialog, 1, kChartTypeColumn, 0, nullptr), 0) << "the grid is behind";
    EXPECT_EQ(+DialogItem(dialog, 1)->value, 0);
    DialogItem(dialog, 1)->value = 1;   // the user ticks the box
    // The null script makes the call work on the chart's own script, which is why the change is
    // seen by the separate lookup below.
    EXPECT_EQ(SaveGridOnTopOfDataCheckbox(dialog, 1, kChartTypeColumn, 0, nullptr), noErr);
    EXPECT_TRUE(ScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, kScriptOpGrids));
    EXPECT_EQ(InitGridOnTopOfDataCheckbox(dialog, 1, kChartTypeColumn, 0, nullptr), 1);
    DialogItem(dialog, 1)->value = 0;
    EXPECT_EQ(SaveGridOnTopOfDataCheckbox(dialog, 1, kChartTypeColumn, 0, nullptr), noErr);
    EXPECT_FALSE(ScriptItemOnTopOfData(nullptr, kChartTypeColumn, 0, kScriptOpGrids));
    // Only the masked bit counts: 0x0410 contains 0x0010 and gives 1, but not 0x0020, which gives
    // 0.
    EXPECT_EQ(GenericCheckboxInit(dialog, 1, 0x0410, 0x0010), 1);
    EXPECT_EQ(GenericCheckboxInit(dialog, 1, 0x0410, 0x0020), 0);
    DisposeHandle(Handle(dialog));
}

}  // namespace
