// AxisFiguresTest.cpp - the numbers the axis dialogs show and store: the value axis's 1-2-5 steps and its
// logarithmic counters, the break's defaults and lengths, label rotations, the polar arc's full and
// partial circles, lengths in units, calendar steps, the dialog titles and what damaged records and bad
// typing give.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/engine/ChartTypes.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/CategoryAxis.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/PolarAxis.h"
#include "chartdialogs/TickCounters.h"
#include "chartdialogs/ValueAxis.h"
#include "formula/DateRoutines.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"

#include <glib.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

using namespace dialog_test;

double Counter(DialogDataHandle dialog, int16_t item)
{
    return (**CounterOf(dialog, item)).value;
}

// An axis scaled by hand: ends, step and no automatic value.
AxisRec ManualAxis(AxisRec axis, double alpha, double omega, double major)
{
    axis.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor);
    axis.alpha.value = axis.unreversedAlpha.value = alpha;
    axis.omega.value = axis.unreversedOmega.value = omega;
    axis.majorStep.value = major;
    return axis;
}

// ---- The value axis ----

// The major step's arrows run 1, 2, 5, 10, 20, 50 ... both ways from any value.
TEST(ValueAxisFigures, TheMajorStepStepsOneTwoFive)
{
    DialogChart chart;
    struct Case {
        double from, up, down;
    };
    const Case cases[] = {{3, 5, 2}, {2, 5, 1}, {10, 20, 5}, {0.3, 0.5, 0.2}, {1, 2, 0.5}, {7, 10, 5}};
    InDialog(chart.Window(), kValueAxisDialog, [&](DialogDataHandle dialog) {
        for (const Case& c : cases)
            for (const auto& [direction, expected] : {std::pair{1, c.up}, std::pair{-1, c.down}}) {
                const double minimum = 2e-300, maximum = 1e300, step = 1;
                SetCatPlacementCounter(dialog, &c.from, &maximum, &minimum, &step, 13);
                ASSERT_EQ(MajorArrowIncrement(dialog, 13, int16_t(direction)), 1);
                EXPECT_NEAR(Counter(dialog, 13), expected, expected * 1e-12) << c.from << " " << direction;
            }
    });
}

// Switching a linear axis to logarithmic scales it anew with every value automatic; its major step
// counter then takes only 10 (a decade) and its minor counter only 9.
TEST(ValueAxisFigures, ALogarithmicScaleIsAutomaticInDecades)
{
    DialogChart chart;
    DialogSnapshots snaps;
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(HeadlessModal().ClickItem(20).Command(kSnapCommand).ClickItem(13).Type("5").Return()
                            .Command(kSnapCommand).Escape());
    EXPECT_EQ(ValueAxisDialog(1, 1, chart.Window(), 0), 0) << "Cancel put the linear axis back";
    ASSERT_EQ(snaps.size(), 2u);
    for (int16_t box : {8, 11, 14, 17, 22})
        EXPECT_EQ(snaps[0].Value(box), 1) << box;
    EXPECT_EQ(snaps[0].Minimum(13), 10);
    EXPECT_EQ(snaps[0].Maximum(13), 10);
    EXPECT_EQ(snaps[0].Minimum(16), 9);
    EXPECT_EQ(snaps[0].Maximum(16), 9);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << "5 is refused";
    EXPECT_EQ(snaps[1].focus, 13);
}

// A damaged axis (no number for its step, ends of logarithms past any double) opens scaled afresh with
// every value automatic, and the dialog runs and closes as usual.
TEST(ValueAxisFigures, ADamagedAxisOpensWithAutomaticValues)
{
    struct Case {
        const char* name;
        double alpha, omega, major;
        bool log;
    };
    const Case cases[] = {{"step NaN", 0, 10, NAN, false}, {"step 0", 0, 10, 0, false},
                          {"ends no numbers", INFINITY, NAN, 1, false}, {"log ends past doubles", 400, 900, 1, true}};
    for (const Case& c : cases) {
        DialogChart chart;
        AxisRec axis = ManualAxis(chart.Axis(1), c.alpha, c.omega, c.major);
        if (c.log)
            axis.flags |= kAxisFlagLog;
        chart.SetAxis(1, axis);
        DialogSnapshots snaps;
        HeadlessResetModalScripts();
        HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Key(kVK_Tab).Key(kVK_Tab).Key(kVK_UpArrow).Return());
        ValueAxisDialog(1, 1, chart.Window(), 0);
        ASSERT_EQ(snaps.size(), 1u) << c.name;
        for (int16_t box : {8, 11, 14, 17})
            EXPECT_EQ(snaps[0].Value(box), 1) << c.name << " " << box;
        for (int16_t counter : {7, 10, 13, 16})
            EXPECT_TRUE(std::isfinite(snaps[0].Counter(counter))) << c.name << " " << counter;
        const AxisRec stored = chart.Axis(1);
        EXPECT_TRUE(std::isfinite(+stored.majorStep.value) && stored.majorStep.value > 0) << c.name;
    }
}

// Text that is no number, an emptied field or a number past the counter's range is refused with the
// range alert, and nothing is stored; a date counter takes only text that reads as a date.
TEST(ValueAxisFigures, BadTypingIsRefusedAndNothingStored)
{
    struct Case {
        const char* name;
        bool timeAxis;
        std::function<void(HeadlessModal&)> typing;
    };
    const std::string digits(200, '7');
    const Case cases[] = {
        {"no number", false, [](HeadlessModal& m) { m.Type("1-2"); }},
        {"emptied", false, [](HeadlessModal& m) { m.Key(kVK_Delete); }},
        {"past the range", false, [](HeadlessModal& m) { m.Key(kVK_Tab).Key(kVK_Tab).Key(kVK_Tab).Type("500"); }},
        {"200 digits", false, [&](HeadlessModal& m) { m.Key(kVK_Tab).Key(kVK_Tab).Key(kVK_Tab).Type(digits); }},
        {"no date", true, [](HeadlessModal& m) { m.Type("31/31/2000"); }},
        {"a date past every double", true, [](HeadlessModal& m) { m.Type("1e400"); }},
    };
    for (const Case& c : cases) {
        DialogChart chart;
        if (c.timeAxis) {
            AxisRec axis = ManualAxis(chart.Axis(1), 0, 1e9, 1);
            axis.flags |= kAxisFlagTime;
            axis.labelFormat = int16_t(0x8000);
            axis.majorTimeUnit = axis.minorTimeUnit = 4;
            chart.SetAxis(1, axis);
        }
        const std::string before = chart.FormatBytes();
        HeadlessResetModalScripts();
        OKAlert(0);
        HeadlessModal script;
        c.typing(script);
        HeadlessScriptModal(script.Return().Escape());
        EXPECT_EQ(ValueAxisDialog(1, 1, chart.Window(), 0), 0) << c.name;
        EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << c.name;
        EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "") << c.name;
    }
}

// ---- The axis break ----

// Without a break yet, begin and end stand at 45 and 55 % of the axis, begin kept 1 % inside the ends; on
// a logarithmic axis the limits and the defaults are those of the data values, and the interval stays off.
TEST(BreakFigures, BeginAndEndDefaultInsideTheAxis)
{
    struct Case {
        const char* name;
        double alpha, omega;
        bool log;
        double begin, beginLow, beginHigh, end;
    };
    const Case cases[] = {
        {"0 to 100", 0, 100, false, 45, 1, 99, 55},
        {"100 to 0", 100, 0, false, 45, 1, 99, 55},
        {"1 to 1000", 0, 3, true, 450.55, std::pow(10.0, 0.03), std::pow(10.0, 2.97), 1 + 0.55 * 999},
    };
    for (const Case& c : cases) {
        DialogChart chart;
        AxisRec axis = ManualAxis(chart.Axis(1), c.alpha, c.omega, c.log ? 1 : 10);
        if (c.log)
            axis.flags |= kAxisFlagLog;
        chart.SetAxis(1, axis);
        SetFormatGlobals(chart.chartId);
        AxisBreakRec manual{};
        GetFormat(-kPartAxisBreak, 1, 0, &manual, sizeof manual);
        manual.flags = 0;   // the interval not automatic
        ASSERT_LE(SetFormat(-kPartAxisBreak, 1, 0, &manual, sizeof manual), 0);
        DialogSnapshots snaps;
        HeadlessResetModalScripts();
        HeadlessScriptModal(HeadlessModal().ClickItem(5).Command(kSnapCommand).ClickItem(18).ClickItem(18)
                                .Command(kSnapCommand).Return());
        EXPECT_EQ(AxisBreakDialog(1, 1, kDialogLevelChart, chart.Window()), 1) << c.name;
        ASSERT_EQ(snaps.size(), 2u);
        EXPECT_NEAR(snaps[0].Counter(6), c.begin, 1e-9) << c.name;
        EXPECT_NEAR(snaps[0].Minimum(6), c.beginLow, 1e-9) << c.name;
        EXPECT_NEAR(snaps[0].Maximum(6), c.beginHigh, 1e-9) << c.name;
        EXPECT_NEAR(snaps[0].Counter(7), c.end, 1e-9) << c.name;
        EXPECT_EQ(snaps[0].Disabled(8), c.log) << c.name << ": no interval on a logarithmic axis";
        EXPECT_FALSE(snaps[0].Disabled(7)) << c.name;
        EXPECT_EQ(snaps[1].Disabled(8), c.log) << c.name << ": nor after automatic interval off again";
        SetFormatGlobals(chart.chartId);
        AxisBreakRec brk{};
        ASSERT_LE(GetFormat(-kPartAxisBreak, 1, 0, &brk, sizeof brk), 0);
        EXPECT_NEAR(brk.breakLow.value, c.begin, 1e-9) << c.name << ": the defaults are stored with the break on";
        EXPECT_TRUE(chart.Axis(1).flags & kAxisFlagRange);
    }
}

// The gap's length shows in its units, at most 0.9 of the axis: the height for an upright axis, the width
// for axes 3 and 4; converted into the ruler's units it never goes below nothing.
TEST(BreakFigures, TheGapShowsInItsUnitsCappedByTheAxisLength)
{
    struct Case {
        const char* name;
        int16_t axis;
        uint8_t ruler;
        double shown, maximum, step;
    };
    const Case cases[] = {
        {"upright, inches", 1, 0, 1.4649, 2, 0.01},
        {"upright, the ruler in points", 1, 2, 105.4688, 144, 7.2},
        {"axis 4 takes the width", 4, 0, 1.7579, 2, 0.01},
    };
    for (const Case& c : cases) {
        DialogChart chart;
        SetFormatGlobals(chart.chartId);
        LargeRectRec frame = theChart.plotFrame;
        frame.bottom = frame.top + 30000;
        frame.right = frame.left + 36000;
        ASSERT_EQ(SetPlotFrame(&frame), noErr);
        AxisBreakRec brk{};
        GetFormat(-kPartAxisBreak, c.axis, 0, &brk, sizeof brk);
        brk.gap = 40000;
        brk.gapUnits = 0;
        ASSERT_LE(SetFormat(-kPartAxisBreak, c.axis, 0, &brk, sizeof brk), 0);
        SetRulerUnits(chart, c.ruler);
        DialogSnapshots snaps;
        HeadlessResetModalScripts();
        HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Escape());
        AxisBreakDialog(c.axis, 0, kDialogLevelChart, chart.Window());
        ASSERT_EQ(snaps.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(snaps[0].Counter(11), c.shown) << c.name;
        EXPECT_EQ(snaps[0].Minimum(11), 0) << c.name;
        EXPECT_DOUBLE_EQ(snaps[0].Maximum(11), c.maximum) << c.name;
        EXPECT_NEAR(snaps[0].Step(11), c.step, 1e-12) << c.name;
    }
}

// ---- Labels ----

// A rotation of 100 + a degrees shows as "another angle" with a; right angles typed as another angle are
// stored as the right-angle codes.
TEST(LabelFigures, RotationsShowAndStoreTheirCodes)
{
    {
        DialogChart chart;
        SetFormatGlobals(chart.chartId);
        LabelInfoRec info{};
        GetFormat(-kPartLabelInfo, 1, 0, &info, sizeof info);
        info.labelRotation = 137;
        info.titleRotation = 3;
        ASSERT_LE(SetFormat(-kPartLabelInfo, 1, 0, &info, sizeof info), 0);
        DialogSnapshots snaps;
        HeadlessResetModalScripts();
        HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Escape());
        LabelOptionsDialog(0, 1, chart.Window());
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_EQ(snaps[0].Value(8), 6);
        EXPECT_EQ(snaps[0].Counter(17), 37);
        EXPECT_FALSE(snaps[0].Disabled(17));
        EXPECT_EQ(snaps[0].Value(13), 3);
        EXPECT_EQ(snaps[0].Counter(19), 180);
        EXPECT_TRUE(snaps[0].Disabled(19));
    }
    const std::pair<const char*, int16_t> typed[] = {{"90", 2}, {"0", 1}, {"270", 4}, {"45", 145}, {"137", 237}};
    for (const auto& [angle, code] : typed) {
        DialogChart chart;
        HeadlessResetModalScripts();
        HeadlessScriptModal(HeadlessModal().ChoosePopupItem(8, 6).Type(angle).Return());
        EXPECT_EQ(LabelOptionsDialog(0, 1, chart.Window()), 1) << angle;
        SetFormatGlobals(chart.chartId);
        LabelInfoRec info{};
        ASSERT_LE(GetFormat(-kPartLabelInfo, 1, 0, &info, sizeof info), 0);
        EXPECT_EQ(info.labelRotation, code) << angle;
    }
}

// ---- The polar axis ----

TEST(PolarFigures, AnArcShorterThanATurnIsPartial)
{
    AxisRec axis{};
    const std::tuple<double, double, bool> cases[] = {{0, 360, false}, {0, 359.9, true}, {90, 90, true}, {-90, 300, false}};
    for (const auto& [start, end, partial] : cases) {
        axis.alpha.value = start;
        axis.omega.value = end;
        EXPECT_EQ(IsPartialCircle(&axis), partial) << start << " " << end;
    }
}

// Saving a circle turned partial moves the radial axis to the partial circle's two places, one turned
// full to the full circle's right place; a circle that stays what it was keeps its places.
TEST(PolarFigures, TheRadialAxisMovesWhenTheCircleTurnsPartialOrFull)
{
    struct Case {
        const char* name;
        double openEnd;
        uint32_t openPlaces;
        const char* typedEnd;
        uint32_t savedPlaces;
    };
    const Case cases[] = {
        {"full to partial", 360, 0x8 | 0x40, "180", 0x10 | 0x20 | 0x40},
        {"partial to full", 180, 0x10 | 0x20, "360", 0x8},
        {"full stays full", 360, 0x4 | 0x1, "720", 0x4 | 0x1},
    };
    for (const Case& c : cases) {
        DialogChart chart(kChartTypePolar);
        chart.SetAxis(1, ManualAxis(chart.Axis(1), 0, c.openEnd, 30));
        SetFormatGlobals(chart.chartId);
        PolarOptionsRec options{};
        GetFormat(kPartPolarOptions74, 0, 0, &options, sizeof options);
        options.flags = c.openPlaces;
        ASSERT_LE(SetFormat(kPartPolarOptions74, 0, 0, &options, sizeof options), 0);
        HeadlessResetModalScripts();
        // Tab to the end angle (6, 8, 12, 15).
        HeadlessScriptModal(HeadlessModal().Key(kVK_Tab).Key(kVK_Tab).Key(kVK_Tab).Type(c.typedEnd).Return());
        EXPECT_EQ(PolarAxisDialog(0, chart.Window()), 1) << c.name;
        SetFormatGlobals(chart.chartId);
        ASSERT_LE(GetFormat(kPartPolarOptions74, 0, 0, &options, sizeof options), 0);
        EXPECT_EQ(options.flags & 0x1FF, c.savedPlaces) << c.name;
        EXPECT_EQ(+chart.Axis(1).omega.value, std::atof(c.typedEnd)) << c.name;
    }
}

// A start above the end is refused (the dialog stays open on the start); equal angles are taken; minor
// divisions are whole.
TEST(PolarFigures, TheStartMayNotPassTheEnd)
{
    DialogChart chart(kChartTypePolar);
    chart.SetAxis(1, ManualAxis(chart.Axis(1), 0, 360, 30));
    const std::string before = chart.FormatBytes();
    DialogSnapshots snaps;
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(HeadlessModal().Key(kVK_Tab).Key(kVK_Tab).Type("200").Key(kVK_Tab).Type("100").Return()
                            .Command(kSnapCommand).Escape());
    EXPECT_EQ(PolarAxisDialog(0, chart.Window()), 0);
    EXPECT_NE(LastUnshownAlertText().find("start angle"), std::string::npos) << LastUnshownAlertText();
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].focus, 12);
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");

    HeadlessScriptModal(HeadlessModal().Key(kVK_Tab).Type("12.7").Key(kVK_Tab).Type("90").Key(kVK_Tab).Type("90").Return());
    EXPECT_EQ(PolarAxisDialog(0, chart.Window()), 1);
    const AxisRec axis = chart.Axis(1);
    EXPECT_EQ(axis.minorCount, 12);
    EXPECT_EQ(+axis.alpha.value, 90);
    EXPECT_EQ(+axis.omega.value, 90);
}

// ---- Lengths in units ----

// A 4-inch axis shown in centimetres; 2 inches switched to points: 144, stepping by half an inch, never
// below nothing.
TEST(UnitFigures, LengthsShowInTheChosenUnits)
{
    DialogChart chart;
    SetFormatGlobals(chart.chartId);
    LargeRectRec frame = theChart.plotFrame;
    frame.right = frame.left + 73728;
    ASSERT_EQ(SetPlotFrame(&frame), noErr);
    SetRulerUnits(chart, 1);
    DialogSnapshots snaps;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Escape());
    CategoryAxisDialog(3, 1, chart.Window());
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(18), 2) << "centimetres, the ruler's";
    EXPECT_DOUBLE_EQ(snaps[0].Counter(19), 10.1596);

    frame.right = frame.left + 2 * 18432;
    SetFormatGlobals(chart.chartId);
    ASSERT_EQ(SetPlotFrame(&frame), noErr);
    SetRulerUnits(chart, 0);
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(18, 3).Command(kSnapCommand).Return());
    EXPECT_EQ(CategoryAxisDialog(3, 1, chart.Window()), 1) << "the units were chosen";
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_DOUBLE_EQ(snaps[1].Counter(19), 144);
    EXPECT_DOUBLE_EQ(snaps[1].Maximum(19), 7200);
    EXPECT_GT(snaps[1].Minimum(19), 0) << "a length is never negative";
    EXPECT_DOUBLE_EQ(snaps[1].Step(19), 36);
    SetFormatGlobals(chart.chartId);
    EXPECT_EQ(theChart.plotFrame.right - theChart.plotFrame.left, 2 * 18432) << "the length itself kept whole";
    int16_t units = -1;
    ASSERT_LE(GetFormat(-kPartAxisLength, 3, 0, &units, sizeof units), 0);
    EXPECT_EQ(units, 2);
}

// ---- Calendar steps ----

double Date(int year, int month, int day, int hour = 0, int minute = 0)
{
    LongDateRec date{};
    date.year = int16_t(year);
    date.month = int16_t(month);
    date.day = int16_t(day);
    date.hour = int16_t(hour);
    date.minute = int16_t(minute);
    double seconds = 0;
    DateRecToDouble(&date, &seconds);
    return seconds;
}

TEST(CalendarSteps, MonthsCarryIntoYearsWhole)
{
    struct Case {
        double from;
        int16_t unit;
        double count;
        int16_t direction;
        double to;
    };
    const Case cases[] = {
        {Date(1999, 12, 15), 6, 1, 1, Date(2000, 1, 15)},   {Date(2000, 1, 15), 6, 1, -1, Date(1999, 12, 15)},
        {Date(1999, 11, 15), 6, 14, 1, Date(2001, 1, 15)},  {Date(1999, 11, 15), 7, 1, 1, Date(2000, 2, 15)},
        {Date(1999, 11, 15), 7, 5, 1, Date(2001, 2, 15)},   {Date(2001, 1, 15), 6, 25, -1, Date(1998, 12, 15)},
        {Date(2000, 1, 31), 6, 1, 1, Date(2000, 2, 29)},    {Date(1999, 3, 1, 12), 8, 1, -1, Date(1998, 3, 1, 12)},
        {Date(1904, 6, 1), 10, 1, 1, Date(2004, 6, 1)},     {Date(1904, 6, 1), 9, 2, -1, Date(1884, 6, 1)},
        {Date(2000, 2, 29), 8, 1, 1, Date(2001, 2, 28)},    {Date(2000, 5, 5), 6, 0.4, 1, Date(2000, 6, 5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCalendarUnits(c.from, c.unit, c.count, c.direction), c.to)
            << c.unit << " x" << c.count << " " << c.direction;
    EXPECT_EQ(StepCalendarUnits(Date(32000, 1, 1), 10, 100, 1), HUGE_VAL) << "past every date";
    EXPECT_EQ(StepCalendarUnits(Date(2000, 1, 1), 4, 1, 1), Date(2000, 1, 1)) << "not a calendar unit";
}

// Months and years added as GLib's calendar adds them (the day kept, or the month's last), for random
// dates, counts and directions.
TEST(CalendarSteps, AgreeWithGLibOverRandomDates)
{
    std::mt19937 random(87);
    std::uniform_int_distribution<int> year(1905, 2400), month(1, 12), day(1, 31), hour(0, 23), minute(0, 59);
    std::uniform_int_distribution<int> unit(6, 10), count(1, 15), up(0, 1);
    for (int i = 0; i < 200; ++i) {
        const int y = year(random), m = month(random), h = hour(random), mi = minute(random);
        const int d = std::min(day(random), int(g_date_get_days_in_month(GDateMonth(m), GDateYear(y))));
        const int16_t u = int16_t(unit(random));
        const int n = count(random), sign = up(random) ? 1 : -1;
        GDateTime* start = g_date_time_new_utc(y, m, d, h, mi, 0);
        static constexpr int kMonths[] = {1, 3, 12, 120, 1200};
        GDateTime* end = g_date_time_add_months(start, sign * n * kMonths[u - 6]);
        const double seconds = Date(y, m, d, h, mi);
        const double stepped = StepCalendarUnits(seconds, u, n, int16_t(sign));
        if (g_date_time_get_year(end) < 1) {
            EXPECT_EQ(stepped, -HUGE_VAL);
        } else {
            LongDateRec got{};
            DoubleToDateRec(&stepped, &got);
            EXPECT_EQ(got.year, g_date_time_get_year(end)) << y << "-" << m << "-" << d << " unit " << u << " x" << sign * n;
            EXPECT_EQ(got.month, g_date_time_get_month(end));
            EXPECT_EQ(got.day, g_date_time_get_day_of_month(end));
            EXPECT_EQ(got.hour, g_date_time_get_hour(end));
            EXPECT_EQ(got.minute, g_date_time_get_minute(end));
        }
        g_date_time_unref(end);
        g_date_time_unref(start);
    }
}

// The category axis's crossing counter on a monthly value axis steps a month at a time with the arrow keys.
TEST(CalendarSteps, TheCrossingCounterStepsByTheValueAxisMonths)
{
    DialogChart chart;
    AxisRec value = ManualAxis(chart.Axis(1), Date(1999, 1, 1), Date(2001, 1, 1), 1);
    value.flags |= kAxisFlagTime;
    value.majorTimeUnit = 6;
    value.breakStart.value = Date(1999, 12, 15);
    chart.SetAxis(1, value);
    AxisRec category = chart.Axis(3);
    category.flags = (category.flags & ~0x3C0u) | 0xC0u;
    chart.SetAxis(3, category);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(12).Key(kVK_UpArrow).Return());
    EXPECT_EQ(CategoryAxisDialog(3, 1, chart.Window()), 1);
    EXPECT_EQ(+chart.Axis(1).breakStart.value, Date(2000, 1, 15));
    HeadlessScriptModal(HeadlessModal().ClickItem(12).Key(kVK_DownArrow).Key(kVK_DownArrow).Return());
    EXPECT_EQ(CategoryAxisDialog(3, 1, chart.Window()), 1);
    EXPECT_EQ(+chart.Axis(1).breakStart.value, Date(1999, 11, 15));
}

// ---- Titles ----

// The title index of every row of the axis dialogs' title table: chart type, axis, the axis's kind and the
// dialog's kind (1 ticks and grids, 2 labels, 3 axis).
TEST(AxisTitleIndex, EveryRowOfTheTable)
{
    DialogChart chart;
    struct Case {
        int16_t type;
        uint32_t general;    // general flags set besides
        int16_t axis;
        uint32_t axisFlags;  // the kind bits of the axis
        int16_t ternary;     // the ternary arrangement (types 30 and 42)
        int16_t ticks, labels, dialog;
    };
    constexpr uint32_t V = kAxisFlagValue, S = kAxisFlagSeries, A = kAxisFlagAngular, R = kAxisFlagRadial, C = 0;
    constexpr uint32_t XY = kGeneralFlagScatter, SW = kGeneralFlagAxesSwitched;
    const Case cases[] = {
        {41, 0, 1, V, 0, 6, 0, 10},           {41, 0, 7, C, 0, 6, 0, 10},
        {30, 0, 1, V, 1, 103, 100, 10},       {30, 0, 3, V, 1, 104, 101, 10},   {42, 0, 5, V, 1, 102, 99, 10},
        {30, 0, 1, V, 2, 104, 101, 10},       {30, 0, 3, V, 2, 102, 99, 10},    {30, 0, 2, V, 2, 103, 100, 10},
        {30, 0, 1, V, 3, 102, 99, 10},        {30, 0, 3, V, 4, 104, 101, 10},   {30, 0, 4, V, 5, 102, 99, 10},
        {42, 0, 3, V, 6, 102, 99, 10},        {30, 0, 1, V, 7, 0, 0, 0},
        {33, 0, 1, V, 0, 56, 57, 58},         {34, 0, 2, S, 0, 41, 47, 11},     {35, 0, 3, C, 0, 40, 46, 12},
        {36, 0, 1, A, 0, 0, 0, 0},            {36, 0, 1, R, 0, 0, 0, 0},
        {24, 0, 1, V, 0, 43, 49, 53},         {32, 0, 3, V, 0, 42, 48, 52},     {24, 0, 5, V, 0, 56, 57, 58},
        {16, 0, 1, V, 0, 42, 48, 52},         {23, 0, 3, V, 0, 43, 49, 53},     {29, 0, 6, V, 0, 56, 57, 58},
        {9, XY, 1, V, 0, 43, 49, 53},         {9, XY, 2, V, 0, 62, 66, 15},     {9, XY, 3, V, 0, 42, 48, 52},
        {9, XY, 4, V, 0, 61, 65, 9},          {9, XY, 5, V, 0, 56, 57, 58},     {9, XY, 6, V, 0, 88, 89, 87},
        {9, XY | SW, 1, V, 0, 42, 48, 52},    {9, XY | SW, 2, V, 0, 61, 65, 9}, {9, XY | SW, 3, V, 0, 43, 49, 53},
        {9, XY | SW, 4, V, 0, 62, 66, 15},
        {22, 0, 1, A, 0, 45, 51, 54},         {22, 0, 3, R, 0, 44, 50, 55},     {22, 0, 3, V, 0, 44, 50, 55},
        {2, 0, 1, S, 0, 41, 47, 11},          {63, 0, 5, V, 0, 143, 144, 142},  {2, 0, 1, V, 0, 6, 37, 10},
        {2, 0, 3, V, 0, 6, 37, 10},           {2, 0, 5, V, 0, 6, 37, 10},       {2, 0, 2, V, 0, 38, 63, 7},
        {2, 0, 1, C, 0, 40, 46, 12},          {2, 0, 3, A, 0, 40, 46, 12},      {2, 0, 4, C, 0, 39, 64, 8},
        {2, 0, 6, R, 0, 39, 64, 8},
    };
    SetFormatGlobals(chart.chartId);
    const GeneralRec general = theGeneral;
    gl_currentLevel = kDialogLevelNested;   // the format list made current here is the one asked about
    for (const Case& c : cases) {
        SetFormatGlobals(chart.chartId);
        GeneralRec changed = general;
        changed.chartType = c.type;
        changed.flags = (general.flags & ~(XY | SW)) | c.general;
        ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &changed, sizeof changed), 0);
        AxisRec axis{};
        GetFormat(-kPartAxis, c.axis, 0, &axis, sizeof axis);
        axis.flags = (axis.flags & ~(V | S | A | R)) | c.axisFlags;
        ASSERT_LE(SetFormat(-kPartAxis, c.axis, 0, &axis, sizeof axis), 0);
        int16_t arrangement[3] = {c.ternary, 0, 0};
        ASSERT_LE(SetFormat(kPartTernaryOptions, 0, 0, arrangement, sizeof arrangement), 0);
        // The chart stays current: what loading it would take from the general record is set here.
        theGeneral = changed;
        theChartType = c.type;
        const int16_t want[] = {c.ticks, c.labels, c.dialog};
        for (int16_t kind = 1; kind <= 3; ++kind)
            EXPECT_EQ(FindTitleIndex(c.axis, chart.Window(), kind), want[kind - 1])
                << "type " << c.type << " axis " << c.axis << " flags 0x" << std::hex << c.axisFlags << std::dec
                << " kind " << kind;
    }
    gl_currentLevel = kDialogLevelChart;
}

}  // namespace
