// ChartMenusTest.cpp - the Chart menu over charts of the kinds that shape it (column, column with a line
// overlay, spider, polar, ternary, XY vector): which commands each chart allows, the texts, keys and
// submenus of the option items, the three axis submenus built for it and the dialog each of their items
// names; then the dialogs themselves, under one drawing undo kept only when the chart changed.
#include "tests/support/NewChartAnswer.h"
#include "tests/shell/AppCommandsFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "shell/ChartMenus.h"
#include "tests/support/DialogSnapshots.h"
#include "toolbox/cf/CFString.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace app_commands;

// A new document with a label row, categories rows of three series, charted on a new page as type (its
// overlay, when given, from series 3 on), the chart selected.
DocWindow ChartOf(int16_t type, int16_t categories, int16_t overlay = 0)
{
    CloseEveryDocument();
    NoLoadDefault = 1;
    NewItemDo(kNewCommand);
    NoLoadDefault = 0;
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !WindowSheet(window))
        return 0;
    CellExpandSize(WindowSheet(window)->content, categories, 3);
    const char* const series[] = {"North", "South", "West"};
    for (int16_t r = 0; r <= categories; r++)
        for (int16_t c = 0; c <= 3; c++) {
            CellValueRec v{};
            if (r == 0 && c == 0)
                continue;
            if (r == 0 || c == 0) {
                v.flags = kCellText;
                std::snprintf(v.text, sizeof v.text, "%s", r == 0 ? series[c - 1] : ("Spoke " + std::to_string(r)).c_str());
            } else {
                v.flags = kCellNumber;
                v.n.number = 3 * r + c;
            }
            CellSet(WindowSheet(window)->content, &v, r, c);
        }
    WindowSheet(window)->selection = {0, 0, categories, 3};
    test_support::AnswerNewChartWithReturn();
    if (HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("CHTN"))) != noErr || !IsDrawWindow(window))
        return 0;
    DataDocumentFixture::Pump();
    ElementTableHandle page((**GetWindowState(window)).classData);
    for (int16_t i = (**page).first; i >= 0; i = ElementAt(page, i)->next)
        if (ElementAt(page, i)->type == kDrawingTypeChart)
            ElementAt(page, i)->flags |= kElemFlagSelected;
    GetSelectedInfo(window);
    if (!ChartMenuCheck())
        return 0;
    const int16_t chartId = ChartID;
    if (type != ChartStuff->general.chartType && ChangeChartType(chartId, type) != noErr)
        return 0;
    if (overlay) {
        SetFormatGlobals(chartId);
        OverlayInfoRec info{};
        info.overlayType = overlay;
        info.firstOverlaySeries = 3;
        if (SetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
            return 0;
    }
    MakeChartFormatDirty(chartId);
    SetDirtyFlags(chartId, 3);
    theChartID = -1;
    UShowTheChart(window, chartId, 0);
    SetDirty(0);
    return ChartMenuCheck() ? window : 0;
}

std::string ItemText(MenuRef menu, MenuItemIndex item)
{
    CFStringRef text = nullptr;
    CopyMenuItemTextAsCFString(menu, item, &text);
    const std::string s = text ? CFStringToUTF8(text) : std::string();
    if (text)
        CFRelease(text);
    return s;
}

// The items of a menu as the user reads them: "-" a separator, "(x)" a disabled item.
std::vector<std::string> Items(MenuRef menu)
{
    std::vector<std::string> items;
    for (MenuItemIndex i = 1; menu && i <= CountMenuItems(menu); ++i) {
        MenuItemAttributes attributes = 0;
        GetMenuItemAttributes(menu, i, &attributes);
        const std::string text = attributes & kMenuItemAttrSeparator ? "-" : ItemText(menu, i);
        items.push_back(IsMenuItemEnabled(menu, i) ? text : "(" + text + ")");
    }
    return items;
}

// The selector each item of a submenu names (nothing opened).
std::vector<int16_t> Selectors(int16_t (*handler)(int16_t), MenuRef menu)
{
    std::vector<int16_t> selectors;
    DontRecalCharts = 1;
    for (MenuItemIndex i = 1; menu && i <= CountMenuItems(menu); ++i)
        selectors.push_back(handler(int16_t(i)));
    DontRecalCharts = 0;
    return selectors;
}

// The commands whose enable rules differ between the charts, in this order.
const uint32_t kRuled[] = {FOUR_CHAR_CODE("CRTO"), FOUR_CHAR_CODE("CDPT"), FOUR_CHAR_CODE("LGND"),
                           FOUR_CHAR_CODE("SYMB"), FOUR_CHAR_CODE("ERRB"), FOUR_CHAR_CODE("CRVF"),
                           FOUR_CHAR_CODE("3DVW"), FOUR_CHAR_CODE("SHWV"), FOUR_CHAR_CODE("SHWB"),
                           FOUR_CHAR_CODE("COPB")};

struct ChartCase {
    const char* name;
    int16_t type, categories, overlay;
    const char* allowed;   // one digit per kRuled command
    std::vector<std::string> axis, grid, labels;
    std::vector<int16_t> axisSelectors, gridSelectors, labelSelectors;
    bool labelsEnabled;
};

const std::string kValueV = "Value Axis (Vertical)", kCategoryH = "Category Axis (Horizontal)";

const ChartCase kCharts[] = {
    {"column", 2, 3, 0, "1110100100", {kValueV, kCategoryH}, {kValueV, kCategoryH}, {kValueV, kCategoryH},
     {2, 3}, {16, 17}, {30, 31}, true},
    // The line overlay allows symbols; curve fits follow the base chart only; no depth with an overlay.
    {"column with a line overlay", 2, 3, 3, "1011100111", {kValueV, kCategoryH}, {kValueV, kCategoryH},
     {kValueV, kCategoryH}, {2, 3}, {16, 17}, {30, 31}, true},
    {"spider of five spokes", 41, 5, 0, "0011000100",
     {"Spoke 1", "Spoke 2", "Spoke 3", "Spoke 4", "Spoke 5"}, {"Spoke 1", "Spoke 2", "Spoke 3", "Spoke 4", "Spoke 5"},
     {"Spoke Labels"}, {20005, 20005, 20005, 20005, 20005}, {20006, 20006, 20006, 20006, 20006}, {20004}, true},
    {"polar", 22, 3, 0, "0011000100", {"Radius Axis", "Angle Axis"}, {"Radius Axis", "Angle Axis"},
     {"Radius Axis", "Angle Axis"}, {14, 15}, {28, 29}, {42, 43}, false},
    // One axis item (the first value axis's dialog); the grid and labels items name the three sides.
    {"ternary", 30, 3, 0, "0011000100", {"Value Axis"}, {"Left Side", "Right Side", "Base"},
     {"Left Side", "Right Side", "Base"}, {2}, {52, 53, 54}, {55, 56, 57}, true},
    // Arrows given by offsets: no magnitude axis.
    {"XY vector", 44, 3, 0, "0010000000", {"X Axis", "Y Axis"}, {"X Axis", "Y Axis"}, {"X Axis", "Y Axis"},
     {8, 9}, {22, 23}, {36, 37}, true},
};

class ChartMenus : public AppCommands {};

TEST_F(ChartMenus, EachChartAllowsItsCommandsAndBuildsItsAxisSubmenus)
{
    for (const ChartCase& c : kCharts) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ChartOf(c.type, c.categories, c.overlay));
        ASSERT_EQ(ChartStuff->general.chartType, c.type);
        EXPECT_EQ(OverlayType, c.overlay);
        std::string allowed;
        for (uint32_t command : kRuled)
            allowed += ChartCommandAllowed(command) ? '1' : '0';
        EXPECT_EQ(allowed, c.allowed);
        ASSERT_EQ(AxisItemCheck(gChartMenu, FOUR_CHAR_CODE("CAXS")), 1);
        EXPECT_EQ(Items(gAxisSubMenu), c.axis);
        EXPECT_EQ(Items(gGridSubMenu), c.grid);
        EXPECT_EQ(Items(gLabelsSubMenu), c.labels);
        EXPECT_EQ(SpecialGridCheck(gChartMenu, FOUR_CHAR_CODE("CTGD")), 1);
        EXPECT_EQ(SpecialLabelCheck(gChartMenu, FOUR_CHAR_CODE("CLBL")), c.labelsEnabled ? 1 : 0);
        EXPECT_EQ(Selectors(HandleAxisSubMenu, gAxisSubMenu), c.axisSelectors);
        EXPECT_EQ(Selectors(HandleGridSubMenu, gGridSubMenu), c.gridSelectors);
        EXPECT_EQ(Selectors(HandleLabelSubMenu, gLabelsSubMenu), c.labelSelectors);
        EXPECT_EQ(OverlayCheck(nullptr, FOUR_CHAR_CODE("CRTO")), c.allowed[0] - '0');
        EXPECT_EQ(DepthItemCheck(nullptr, FOUR_CHAR_CODE("CDPT")), c.allowed[1] - '0');
        EXPECT_EQ(CurveFitCheck(nullptr, FOUR_CHAR_CODE("CRVF")), c.allowed[5] - '0');
        EXPECT_EQ(LegendItemCheck(nullptr, FOUR_CHAR_CODE("LGND")), c.allowed[2] - '0');
    }
    EXPECT_EQ(SpiderAxis, 5) << "the spider axis last chosen";
}

// A column chart whose overlay has its own value axis: the axis submenu lists the chart's two axes, a
// separator and the two added axes with the second-axis word; the added category axis the chart lacks is
// disabled.
TEST_F(ChartMenus, AddedAxesFollowASeparatorAndThoseTheChartLacksAreDisabled)
{
    ASSERT_TRUE(ChartOf(2, 3, 3));
    const int16_t chartId = ChartID;
    SetFormatGlobals(chartId);
    AxisRec axis{};
    ASSERT_LE(GetFormat(-kPartAxis, 1, 0, &axis, sizeof axis), 0);
    axis.axisNumber = 2;
    axis.axisOn = 1;
    ASSERT_LE(SetFormat(-kPartAxis, 2, 0, &axis, sizeof axis), 0);
    ASSERT_EQ(ChartMenuCheck(), 1);
    EXPECT_EQ(AddAxis1, 1);
    EXPECT_EQ(AddAxis2, 0);
    ASSERT_EQ(AxisItemCheck(gChartMenu, FOUR_CHAR_CODE("CAXS")), 1);
    EXPECT_EQ(Items(gAxisSubMenu), (std::vector<std::string>{kValueV, kCategoryH, "-", "Second " + kValueV,
                                                            "(Second " + kCategoryH + ")"}));
    EXPECT_EQ(Items(gGridSubMenu), Items(gAxisSubMenu));
    EXPECT_EQ(Selectors(HandleAxisSubMenu, gAxisSubMenu), (std::vector<int16_t>{2, 3, 0, 5, 6}));
    EXPECT_EQ(Selectors(HandleLabelSubMenu, gLabelsSubMenu), (std::vector<int16_t>{30, 31, 0, 33, 34}));
}

// Without an overlay Chart Options has its key and no submenu; with one it has the options submenu and no
// key, and Show Values the show-values submenu.
TEST_F(ChartMenus, TheOptionItemsFollowTheOverlay)
{
    MenuItemIndex options = 0, values = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, FOUR_CHAR_CODE("COPT"), 1, nullptr, &options), noErr);
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, FOUR_CHAR_CODE("SHWV"), 1, nullptr, &values), noErr);
    auto state = [&](MenuItemIndex item, MenuRef* sub, CharParameter* key) {
        GetMenuItemHierarchicalMenu(gChartMenu, item, sub);
        GetItemCmd(gChartMenu, item, key);
        return ItemText(gChartMenu, item);
    };
    MenuRef sub = 0;
    CharParameter key = 0;
    ASSERT_TRUE(ChartOf(2, 3));
    ChartOptionsCheck(gChartMenu, FOUR_CHAR_CODE("COPT"));
    ShowValuesCheck(gChartMenu, FOUR_CHAR_CODE("SHWV"));
    EXPECT_EQ(state(options, &sub, &key), "Chart Options…");
    EXPECT_EQ(sub, MenuRef());
    EXPECT_EQ(key, 'Y');
    EXPECT_EQ(state(values, &sub, &key), "Show Values…");
    EXPECT_EQ(sub, MenuRef());
    EXPECT_EQ(ShowValuesCheck(gChartMenu, FOUR_CHAR_CODE("SHWB")), 0);
    EXPECT_EQ(ShowValuesCheck(gChartMenu, FOUR_CHAR_CODE("SHWO")), 0);

    ASSERT_TRUE(ChartOf(2, 3, 3));
    ChartOptionsCheck(gChartMenu, FOUR_CHAR_CODE("COPT"));
    EXPECT_EQ(ShowValuesCheck(gChartMenu, FOUR_CHAR_CODE("SHWV")), 1);
    EXPECT_EQ(state(options, &sub, &key), "Chart Options");
    EXPECT_EQ(sub, gChartOptionsSubMenu);
    EXPECT_NE(key, 'Y') << "no command key beside a submenu";
    EXPECT_EQ(state(values, &sub, &key), "Show Values");
    EXPECT_EQ(sub, gChartShowValuesSubMenu);
    EXPECT_EQ(ShowValuesCheck(gChartMenu, FOUR_CHAR_CODE("SHWB")), 1);
    EXPECT_EQ(ShowValuesCheck(gChartMenu, FOUR_CHAR_CODE("SHWO")), 1);

    // No chart: every chart command is disabled and the dialogs open nothing.
    CloseEveryDocument();
    EXPECT_EQ(ChartMenuCheck(), 0);
    for (uint32_t command : kRuled)
        EXPECT_EQ(ChartCommandAllowed(command), 0);
    EXPECT_EQ(AxisItemCheck(gChartMenu, FOUR_CHAR_CODE("CAXS")), 0);
    EXPECT_EQ(ChartMenuShell(FOUR_CHAR_CODE("LGND")), 0);
    EXPECT_EQ(HandleAxisSubMenu(1), 0);
}

// The value axis item of a column chart opens the value axis dialog on axis 1 of the chart: OK after an
// edit rebuilds the chart and keeps one drawing undo pending; Escape leaves the chart as it was and keeps
// no undo.
TEST_F(ChartMenus, ASubmenuItemOpensItsDialogUnderOneUndoKeptOnlyWhenTheChartChanged)
{
    const DocWindow window = ChartOf(2, 3);
    ASSERT_TRUE(window);
    const int16_t chartId = ChartID;
    AxisItemCheck(gChartMenu, FOUR_CHAR_CODE("CAXS"));
    auto format = [&] {
        SetFormatGlobals(chartId);
        return std::string(*theFormatList, size_t(GetHandleSize(theFormatList)));
    };
    const std::string before = format();
    HeadlessScriptModal(HeadlessModal().Escape());
    EXPECT_EQ(HandleAxisSubMenu(1), 0);
    EXPECT_EQ(gl_currentOrientation, 1);
    EXPECT_EQ(gl_currentAxis, 1);
    EXPECT_EQ(format(), before);
    EXPECT_FALSE((**GetWindowState(window)).undo) << "no change: the undo is dropped";

    HeadlessScriptModal(HeadlessModal().Type("-50").Return());
    EXPECT_EQ(HandleAxisSubMenu(1), 0);
    EXPECT_NE(format(), before);
    ASSERT_TRUE((**GetWindowState(window)).undo) << "the change can be undone";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);

    // The spider's third spoke opens the value axis dialog on that spoke.
    ASSERT_TRUE(ChartOf(41, 5));
    AxisItemCheck(gChartMenu, FOUR_CHAR_CODE("CAXS"));
    HeadlessScriptModal(HeadlessModal().Escape());
    HandleAxisSubMenu(3);
    EXPECT_EQ(gl_currentOrientation, 3);
    EXPECT_EQ(gl_currentAxis, 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

// The options of each chart type come from the type's own dialog; the overlay's from the overlay's type.
TEST_F(ChartMenus, ChartOptionsOpenTheDialogOfTheChartsType)
{
    ASSERT_TRUE(ChartOf(2, 3, 3));
    EXPECT_EQ(ChartOptionsCheck(gChartMenu, FOUR_CHAR_CODE("COPB")), 1) << "the column options open";
    EXPECT_EQ(ChartOptionsCheck(gChartMenu, FOUR_CHAR_CODE("COPO")), 1) << "and the overlay's line options";
    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Command(test_support::kSnapCommand).Escape());
    EXPECT_EQ(DoOptionsDialogs(44), 0);
    HeadlessScriptModal(HeadlessModal().Command(test_support::kSnapCommand).Escape());
    DoOptionsDialogs(46);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].title, "Bar Options");
    EXPECT_EQ(snaps[1].title, "Overlay Line Options");
    ASSERT_TRUE(ChartOf(22, 3));
    HeadlessScriptModal(HeadlessModal().Escape());
    EXPECT_EQ(ChartMenuDispatch(44), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the polar options ran";
    HeadlessScriptModal(HeadlessModal().Escape());
    EXPECT_EQ(ChartMenuDispatch(49), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the depth dialog ran";
    EXPECT_EQ(ChartMenuDispatch(999), 0) << "an unknown selector opens nothing";
}

// Chart > Overlay opens the overlay dialog of the selected chart.
TEST_F(ChartMenus, TheOverlayCommandOpensTheOverlayDialog)
{
    ASSERT_TRUE(ChartOf(2, 3));
    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Command(test_support::kSnapCommand).Escape());
    EXPECT_EQ(ChartMenuShell(FOUR_CHAR_CODE("CRTO")), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].title, "Overlay");
}

// The 3-D and contour charts' options, and the view of a 3-D chart, open their dialogs from the menu.
TEST_F(ChartMenus, ThreeDimensionalAndContourChartsOpenTheirDialogs)
{
    struct Case {
        int16_t type;
        const char* title;
    };
    for (const Case& c : {Case{5, "3-D Column Options"}, Case{16, "3-D Scatter Options"},
                          Case{35, "Surface Fill Options"}, Case{33, "Contour Line Options"}}) {
        ASSERT_TRUE(ChartOf(c.type, 4)) << c.type;
        EXPECT_EQ(ChartOptionsCheck(gChartMenu, FOUR_CHAR_CODE("COPT")), 1) << c.type;
        test_support::DialogSnapshots snaps;
        HeadlessScriptModal(HeadlessModal().Command(test_support::kSnapCommand).Escape());
        EXPECT_EQ(DoOptionsDialogs(44), 0) << c.type;
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << c.type;
        ASSERT_EQ(snaps.size(), 1u) << c.type;
        EXPECT_EQ(snaps[0].title, c.title);
    }
    ASSERT_TRUE(ChartOf(5, 4));
    SetFormatGlobals(ChartID);   // drawn in three dimensions
    theGeneral.flags |= kGeneralFlag3D;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral), 0);
    ASSERT_EQ(ChartMenuCheck(), 1);
    EXPECT_EQ(View3DItemCheck(gChartMenu, FOUR_CHAR_CODE("3DVW")), 1);
    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Command(test_support::kSnapCommand).Escape());
    EXPECT_EQ(ChartMenuDispatch(20001), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].title, "3-D View");
}

// A line overlay's own axis boxes stand for the axes as they lie on the screen: item 16 is the overlay's
// horizontal axis, its axis 4 over columns (bit 0x2) and, the line options swapping items 16 and 17 over a
// bar chart, whose axes lie the other way, its axis 2 there (bit 0x1).
TEST_F(ChartMenus, TheLineOverlaysAxisBoxesFollowTheBarChartsAxes)
{
    for (int16_t base : {int16_t(2), int16_t(1)}) {
        ASSERT_TRUE(ChartOf(base, 3, 3)) << base;
        OverlayInfoRec info{};
        ASSERT_LE(GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info), 0);
        const uint32_t before = info.flags;
        HeadlessScriptModal(HeadlessModal().ClickItem(16).Return());
        DoOptionsDialogs(46);
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        SetFormatGlobals(ChartID);
        ASSERT_LE(GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info), 0);
        EXPECT_EQ((info.flags ^ before) & 0x3, base == 2 ? 0x2u : 0x1u) << "base type " << base;
    }
}

}  // namespace
