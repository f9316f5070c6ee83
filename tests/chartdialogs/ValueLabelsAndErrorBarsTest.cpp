// ValueLabelsAndErrorBarsTest.cpp - the show values and error bars dialogs as a user works them: the
// label places and texts each chart type offers, the cap length in the ruler's units, series records
// written only for a series the user changed, Clear, and the menus these dialogs make gone when they close.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "framework/Alerts.h"
#include "toolbox/menus/Menus.h"

#include <map>

namespace {

using namespace dialog_test;

constexpr uint32_t kCountMenus = FOUR_CHAR_CODE("mcnt");

// The item counts of menus in the menu list each time a script's Command(kCountMenus) step comes (0 for a
// menu not in the list).
class MenuCounts {
public:
    explicit MenuCounts(std::vector<int16_t> ids) : ids_(std::move(ids))
    {
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        InstallApplicationEventHandler(Handle, 1, &spec, this, &handler_);
    }
    ~MenuCounts() { RemoveEventHandler(handler_); }
    std::vector<std::map<int16_t, int>> counts;

private:
    static OSStatus Handle(EventHandlerCallRef, EventRef event, void* self)
    {
        HICommand command{};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
        if (command.commandID != kCountMenus)
            return eventNotHandledErr;
        auto* me = static_cast<MenuCounts*>(self);
        std::map<int16_t, int> now;
        for (int16_t id : me->ids_) {
            const MenuRef menu = GetMenuHandle(id);
            now[id] = menu ? int(CountMenuItems(menu)) : 0;
        }
        me->counts.push_back(now);
        return noErr;
    }
    std::vector<int16_t> ids_;
    EventHandlerRef handler_ = nullptr;
};

int16_t RunDialog(const std::function<int16_t()>& open, const HeadlessModal& script)
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    const int16_t answer = open();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

ShowValuesRec Labels(const DialogChart& chart, int16_t part)
{
    SetFormatGlobals(chart.chartId);
    ShowValuesRec record{};
    EXPECT_LE(GetFormat(part, 0, 0, &record, sizeof record), 0);
    return record;
}

void SetLabels(const DialogChart& chart, int16_t part, const ShowValuesRec& record)
{
    SetFormatGlobals(chart.chartId);
    ShowValuesRec copy = record;
    ASSERT_LE(SetFormat(part, 0, 0, &copy, sizeof copy), 0);
}

// Each chart type's labels: the part they are stored in, the places offered (the last, movable labels,
// stored as 20 with the rotation dim) and the texts; the stack sums only on stacked charts.
TEST(ShowValuesDialog, EachChartTypeOffersItsPlacesAndTexts)
{
    struct Case {
        int16_t type, part, locationMenu, places, textMenu, texts;
    };
    for (const Case& c : {Case{kChartTypeColumn, kPartBarLabels, 92, 6, 97, 6},
                          Case{kChartTypeStackedColumn, kPartBarLabels, 92, 6, 97, 9},
                          Case{kChartTypeLine, kPartSymbolLabels, 93, 7, 97, 6},
                          Case{kChartTypePie, kPartShowValues77, 94, 4, 97, 6},
                          Case{kChartTypeSpider, kPartShowValues222, 101, 3, 127, 0}}) {
        DialogChart chart(c.type);
        ASSERT_GE(chart.index, 0) << c.type;
        MenuCounts menus({c.locationMenu, c.textMenu});
        DialogSnapshots snaps;
        EXPECT_EQ(RunDialog([&] { return ShowValuesDialog(0, chart.Window(), 0); },
                            HeadlessModal()
                                .Command(kCountMenus)
                                .ChoosePopupItem(5, MenuItemIndex(c.places))
                                .Command(kSnapCommand)
                                .Return()),
                  1)
            << c.type;
        ASSERT_EQ(menus.counts.size(), 1u);
        EXPECT_EQ(menus.counts[0][c.locationMenu], c.places) << c.type;
        if (c.texts) {
            EXPECT_EQ(menus.counts[0][c.textMenu], c.texts) << c.type;
        }
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_TRUE(snaps[0].Disabled(6)) << "movable labels take no rotation";
        EXPECT_EQ(snaps[0].Disabled(8), !(c.type == kChartTypeStackedColumn)) << c.type;
        EXPECT_EQ(Labels(chart, c.part).position, 20) << c.type;
        EXPECT_FALSE(GetMenuHandle(c.locationMenu)) << "the menus go with the dialog";
    }
}

// On a stacked chart the sums of the stacks are shown with their texts 9 to 11; place 5 dims the stack
// sums box and OK clears them even when the box was on; a stored text code 7, which has no entry of its
// own, is kept by an untouched OK.
TEST(ShowValuesDialog, StackSumsAndTextCodesOnAStackedChart)
{
    DialogChart chart(kChartTypeStackedColumn);
    ASSERT_GE(chart.index, 0);
    ShowValuesRec record = Labels(chart, kPartBarLabels);
    record.flags |= 0x2;
    record.position = 2;
    SetLabels(chart, kPartBarLabels, record);
    DialogSnapshots snaps;
    EXPECT_EQ(RunDialog([&] { return ShowValuesDialog(0, chart.Window(), 0); },
                        HeadlessModal().ChoosePopupItem(7, 8).ChoosePopupItem(5, 5).Command(kSnapCommand).Return()),
              1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(snaps[0].Disabled(8));
    EXPECT_EQ(snaps[0].Value(8), 1) << "the box itself was left on";
    record = Labels(chart, kPartBarLabels);
    EXPECT_EQ(record.content, 10) << "menu item 8 is text code 10";
    EXPECT_EQ(record.flags & 0x2, 0u) << "place 5 shows no stack sums";

    record.content = 7;
    SetLabels(chart, kPartBarLabels, record);
    const std::string before = chart.FormatBytes();
    EXPECT_EQ(RunDialog([&] { return ShowValuesDialog(0, chart.Window(), 0); }, HeadlessModal().Return()), 0);
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");
}

ErrorBarSettingsRec AllSeries(const DialogChart& chart, int16_t orientation)
{
    SetFormatGlobals(chart.chartId);
    ErrorBarSettingsRec record{};
    EXPECT_LE(GetFormat(-kPartErrorBarInfo2_115, orientation, 0, &record, sizeof record), 0);
    return record;
}

// Whether series has a record of its own under orientation.
bool HasException(const DialogChart& chart, int16_t orientation, int16_t series)
{
    SetFormatGlobals(chart.chartId);
    ErrorBarSettingsRec record{};
    return GetFormat(-kPartErrorBarInfo2_110, int16_t(-orientation), series, &record, sizeof record) == 0;
}

void SetRuler(const DialogChart& chart, uint8_t units)
{
    constexpr size_t kRulerOffset = 98;
    reinterpret_cast<uint8_t*>(*GetWindowState(chart.Window()))[kRulerOffset] = units;
}

const auto kErrorBars = [](DialogChart& chart) { return [&chart] { return ErrorBarsDialog(0, chart.Window()); }; };

// A cap of 0.1 inch is stored as 1843 (0.1 x 18432, truncated); with the ruler in points a cap stored in
// inches opens in points, its range -144 to 144.
TEST(ErrorBarsDialog, TheCapLengthInTheRulersUnits)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    SetRuler(chart, 0);
    ErrorBarSettingsRec all = AllSeries(chart, 1);
    all.capUnits = 0;
    all.capLength = 0;
    SetFormatGlobals(chart.chartId);
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &all, sizeof all), 0);
    EXPECT_EQ(RunDialog(kErrorBars(chart), HeadlessModal().ClickItem(30).Key(kVK_Delete).Type("0.1").Return()), 1);
    EXPECT_EQ(AllSeries(chart, 1).capLength, 1843);
    EXPECT_EQ(AllSeries(chart, 1).capUnits, 0);

    SetRuler(chart, 2);
    DialogSnapshots snaps;
    EXPECT_EQ(RunDialog(kErrorBars(chart), HeadlessModal().Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(29), 3) << "points";
    EXPECT_EQ(snaps[0].Minimum(30), -144);
    EXPECT_EQ(snaps[0].Maximum(30), 144);
    EXPECT_NEAR(snaps[0].Counter(30), 7.2, 0.01) << "0.1 inch in points";
    SetRuler(chart, 0);
}

// Looking at a series makes no exception of it; a change to it writes its record under the axis and under
// the added axis beside it.
TEST(ErrorBarsDialog, ASeriesRecordIsWrittenOnlyForASeriesChanged)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    EXPECT_EQ(RunDialog(kErrorBars(chart), HeadlessModal().ChoosePopupItem(23, 2).Return()), 0);
    EXPECT_FALSE(HasException(chart, 1, 2));
    EXPECT_EQ(RunDialog(kErrorBars(chart), HeadlessModal().ChoosePopupItem(23, 2).ClickItem(6).Return()), 1);
    EXPECT_TRUE(HasException(chart, 1, 2));
    EXPECT_TRUE(HasException(chart, 2, 2)) << "the partner's copy";
    EXPECT_FALSE(HasException(chart, 1, 1));
}

// Clear in all-series mode takes the exceptions of both directions of a scatter chart away.
TEST(ErrorBarsDialog, ClearRemovesTheExceptionsOfBothDirections)
{
    DialogChart chart(kChartTypeScatter);
    ASSERT_GE(chart.index, 0);
    SetFormatGlobals(chart.chartId);
    ErrorBarSettingsRec own = AllSeries(chart, 1);
    own.both.kind = kErrorBarPercent;
    SetFormatGlobals(chart.chartId);
    for (int16_t o : {1, 2, 3, 4})
        ASSERT_LE(SetFormat(-kPartErrorBarInfo2_110, int16_t(-o), 1, &own, sizeof own), 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunDialog(kErrorBars(chart), HeadlessModal().Command(kSnapCommand).ClickItem(28).Command(kSnapCommand).Return()),
              1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(27), 2) << "some series have settings of their own";
    EXPECT_EQ(snaps[1].Value(27), 1);
    for (int16_t o : {1, 2, 3, 4})
        EXPECT_FALSE(HasException(chart, o, 1)) << o;
}

// The menus the dialogs make are gone from the menu list when each closes, by OK or by Cancel, and the
// second opening finds them as the first.
TEST(DialogMenus, EveryMenuMadeGoesWithItsDialog)
{
    struct Case {
        const char* name;
        int16_t type;
        std::function<int16_t(DocWindow)> open;
        std::vector<int16_t> menus;
    };
    std::vector<int16_t> chooser = {kClassMenuID};
    for (int16_t c = 1; c < kClassCount; ++c)
        chooser.push_back(int16_t(kTemplateMenuBase + c));
    const Case cases[] = {
        {"error bars", kChartTypeColumn, [](DocWindow w) { return ErrorBarsDialog(0, w); }, {94, 95, 88, 72}},
        {"quality control", 58, [](DocWindow w) { return QCChartOptionsDialog(0, w, 0); }, {143}},
        {"overlay", kChartTypeColumn, [](DocWindow w) { return OverlayDialog(0, w); }, chooser},
        {"show values", kChartTypeColumn, [](DocWindow w) { return ShowValuesDialog(0, w, 0); }, {92, 96, 97}},
    };
    for (const Case& c : cases) {
        DialogChart chart(c.type);
        ASSERT_GE(chart.index, 0) << c.name;
        MenuCounts menus(c.menus);
        for (int run = 0; run < 4; ++run) {
            HeadlessModal script;
            script.Command(kCountMenus);
            if (run % 2)
                script.Escape();
            else
                script.Return();
            RunDialog([&] { return c.open(chart.Window()); }, script);
            for (int16_t id : c.menus)
                EXPECT_FALSE(GetMenuHandle(id)) << c.name << " menu " << id << " run " << run;
        }
        ASSERT_EQ(menus.counts.size(), 4u) << c.name;
        EXPECT_EQ(menus.counts[2], menus.counts[0]) << c.name;
        int made = 0;
        for (const auto& [id, count] : menus.counts[0])
            made += count > 0 ? 1 : 0;
        EXPECT_GT(made, 0) << c.name << ": the dialog made its menus";
    }
}

// A spider label record stored before labels had a rotation of their own opens with its old rotation and
// is stored upgraded.
TEST(SpiderLabelsDialog, AnOldRecordIsUpgraded)
{
    DialogChart chart(kChartTypeSpider);
    ASSERT_GE(chart.index, 0);
    SetFormatGlobals(chart.chartId);
    ShowValuesRec old{};
    ASSERT_LE(GetFormat(-216, 1, 0, &old, sizeof old), 0);
    old.flags &= ~0x1u;
    old.oldRotation = 3;
    old.rotation = 0;
    ASSERT_LE(SetFormat(-216, 1, 0, &old, sizeof old), 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunDialog([&] { return SpiderLabelOptions(0, chart.Window()); },
                        HeadlessModal().Command(kSnapCommand).ChoosePopupItem(6, 2).Return()),
              1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(5), 3);
    SetFormatGlobals(chart.chartId);
    ShowValuesRec stored{};
    ASSERT_LE(GetFormat(-216, 1, 0, &stored, sizeof stored), 0);
    EXPECT_EQ(stored.flags & 0x1, 0x1u);
    EXPECT_EQ(stored.rotation, 3);
}

// A data column beyond the sheet (from a document) stays as stored while the pop-up is left alone.
TEST(ErrorBarsDialog, AColumnBeyondTheSheetIsKeptUntilChosenAgain)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    ErrorBarSettingsRec all = AllSeries(chart, 1);
    all.both.kind = kErrorBarColumn;
    all.both.column = 300;
    SetFormatGlobals(chart.chartId);
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &all, sizeof all), 0);
    EXPECT_EQ(RunDialog(kErrorBars(chart), HeadlessModal().Return()), 0);
    EXPECT_EQ(AllSeries(chart, 1).both.column, 300);
}

}  // namespace
