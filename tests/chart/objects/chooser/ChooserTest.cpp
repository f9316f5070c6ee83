// The template collection, its class menus and the change-chart-type dialog, driven headless.
#include "chart/objects/chooser/ChangeChartType.h"
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "shell/ChartCommands.h"
#include "shell/ChartMenus.h"
#include "tests/chart/objects/ChartDocument.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/menus/Menus.h"
#include "document/windows/library/LibraryRecords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace test_support;

namespace {

std::string Name(const TemplateDesc& t) { return std::string(reinterpret_cast<const char*>(t.name + 1), t.name[0]); }

std::vector<TemplateDesc> Collection()
{
    std::vector<TemplateDesc> all;
    if (ChartFiller.handle)
        for (int32_t i = 0; i < ChartFiller.count; ++i)
            all.push_back(reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle)[i]);
    return all;
}

std::set<int> TypesOffered()
{
    std::set<int> types;
    for (const TemplateDesc& t : Collection())
        types.insert(t.chartType);
    return types;
}

// The remembered change-dialog templates start empty in every test.
struct ChooserState : ApplicationResources {
    ChooserState()
    {
        ChangeDataName[0] = ChangeTextName[0] = 0;
        saveChgDataResFileID = saveChgTextResFileID = 0;
        CurrentClass = 1;
        CurrentItem = 0;
        HeadlessResetInput();
    }
    ~ChooserState()
    {
        TossChartMenu();
        DeleteChartAdvisor();
        HeadlessResetInput();
    }
};

int16_t KeepOnly(const TemplateDesc* t, int16_t type) { return t->chartType == type; }

}  // namespace

// Every built-in type but the seven never offered, sorted by class and then by name (case and accents
// ignored), indexed by class; class 0 holds nothing and the class menus list each class's names.
TEST(ChartChooser, CollectsTheBuiltInTemplatesSortedByClassAndName)
{
    ChooserState state;
    ASSERT_EQ(ConstructChartMenu(nullptr, 0), 1);
    const std::vector<TemplateDesc> all = Collection();
    ASSERT_EQ(all.size(), 69u);
    EXPECT_EQ(ChartCount, 69);
    for (int t : {12, 13, 15, 47, 48, 51, 52})
        EXPECT_FALSE(TypesOffered().count(t)) << t;
    for (size_t i = 1; i < all.size(); ++i) {
        ASSERT_LE(all[i - 1].chartClass, all[i].chartClass);
        if (all[i - 1].chartClass == all[i].chartClass) {
            EXPECT_LE(RelString(all[i - 1].name, all[i].name, false, false), 0) << Name(all[i - 1]) << " / " << Name(all[i]);
        }
    }
    EXPECT_EQ((*ClassIndex)[0].count, 0);
    uint32_t total = 0;
    for (int c = 0; c < kClassCount; ++c) {
        const ClassIndexEntry e = (*ClassIndex)[c];
        total += e.count;
        for (uint16_t k = 0; k < e.count; ++k)
            EXPECT_EQ(all[e.first + k].chartClass, c);
    }
    EXPECT_EQ(total, 69u);
    // Class 3: Line, Step, High-Low ... one cell of its picture menu per template.
    const MenuRef lines = GetMenuHandle(203);
    ASSERT_TRUE(lines);
    ASSERT_EQ(CountMenuItems(lines), (*ClassIndex)[3].count);
    for (uint16_t k = 0; k < (*ClassIndex)[3].count; ++k) {
        TemplateDesc desc{};
        ASSERT_EQ(ReturnInfo(203, int16_t(k), &desc), 1);
        EXPECT_EQ(desc.chartClass, 3);
        EXPECT_EQ(desc.itemId, 1000 + desc.chartType);
        EXPECT_EQ(desc.sourceKind, kSourceBuiltIn);
    }
    TemplateDesc none{};
    EXPECT_EQ(ReturnInfo(203, int16_t((*ClassIndex)[3].count), &none), 0) << "past the class's templates";
    // Menu 46: classes without templates are disabled, and the four library items are gone.
    const MenuRef classes = GetMenuHandle(kClassMenuID);
    ASSERT_TRUE(classes);
    EXPECT_EQ(CountMenuItems(classes), 18);
    EXPECT_TRUE(IsMenuItemEnabled(classes, 1));
    EXPECT_FALSE(IsMenuItemEnabled(classes, 11));
}

// One kept template gives two records (the advisor reads two); tearing down removes every menu, and a
// second construction makes fresh ones; the class menus' layouts.
TEST(ChartChooser, ALoneTemplateIsDoubledAndTheMenusAreMadeAfresh)
{
    ChooserState state;
    ASSERT_EQ(ConstructChartMenu(KeepOnly, 2), 1);
    EXPECT_EQ(ChartCount, 1);
    EXPECT_EQ(ChartFiller.count, 2);
    EXPECT_EQ(GetHandleSize(ChartFiller.handle), 2 * 302);
    EXPECT_EQ(std::memcmp(*ChartFiller.handle, *ChartFiller.handle + 302, 302), 0);
    EXPECT_EQ((*ClassIndex)[1].count, 1) << "the copy is no template of its own";
    ASSERT_TRUE(GetMenuHandle(210));
    const MenuRef first = GetMenuHandle(201);
    TossChartMenu();
    for (int id : {46, 201, 210, 222})
        EXPECT_FALSE(GetMenuHandle(int16_t(id))) << id;
    EXPECT_FALSE(ChartFiller.handle);
    ASSERT_EQ(ConstructChartMenu(nullptr, 0), 1);
    ASSERT_TRUE(GetMenuHandle(210));
    EXPECT_NE(GetMenuHandle(201), first);
    EXPECT_EQ(CountMenuItems(GetMenuHandle(201)), (*ClassIndex)[1].count);

    struct Layout { int16_t count, rows, columns; };
    for (const Layout& l : {Layout{3, 1, 3}, Layout{4, 2, 2}, Layout{5, 2, 3}, Layout{7, 3, 3}, Layout{1, 1, 1}}) {
        int16_t rows = 0, columns = 0;
        TemplateMenuLayout(l.count, &rows, &columns);
        EXPECT_EQ(rows, l.rows) << l.count;
        EXPECT_EQ(columns, l.columns) << l.count;
    }
}

// The initial choice: the chart's own built-in type with nothing remembered; a remembered template whose
// name is longer than 31 bytes is found again by its whole name; a remembered template that is gone falls
// back to the first of the collection.
TEST(ChartChooser, TheInitialChoiceFollowsTheRememberedName)
{
    ChooserState state;
    ASSERT_EQ(ConstructChartMenu(nullptr, 0), 1);
    SetInitialChart(2, kChartTypeScatter);
    TemplateDesc chosen{};
    ASSERT_EQ(ReturnInfo(int16_t(CurrentClass + 200), CurrentItem, &chosen), 1);
    EXPECT_EQ(CurrentClass, 4);
    EXPECT_EQ(chosen.chartType, kChartTypeScatter);
    EXPECT_EQ(Name(chosen), "Scatter") << "the slot took the built-in name";

    // A library template with a long name (put into the collection as a library would).
    TemplateDesc library = chosen;
    library.libraryRef = 7;
    const std::string longName = "Quarterly revenue by region and product line";
    library.name[0] = uint8_t(longName.size());
    std::memcpy(library.name + 1, longName.data(), longName.size());
    reinterpret_cast<TemplateDesc*>(*ChartFiller.handle)[(*ClassIndex)[4].first + CurrentItem] = library;
    SaveInitialChart(&library, 2);
    EXPECT_EQ(ChangeDataName[0], longName.size());
    CurrentClass = 9;
    SetInitialChart(2, kChartTypeScatter);
    ASSERT_EQ(ReturnInfo(int16_t(CurrentClass + 200), CurrentItem, &chosen), 1);
    EXPECT_EQ(Name(chosen), longName);
    EXPECT_EQ(saveChgDataResFileID, 7);

    // The library closed: the template is gone.
    TossChartMenu();
    ASSERT_EQ(ConstructChartMenu(nullptr, 0), 1);
    SetInitialChart(2, kChartTypeScatter);
    EXPECT_EQ(ChangeDataName[0], 0) << "the slot is emptied";
    ASSERT_EQ(ReturnInfo(int16_t(CurrentClass + 200), CurrentItem, &chosen), 1);
    EXPECT_EQ(std::memcmp(&chosen, *ChartFiller.handle, sizeof chosen), 0) << "the first template";
}

// What each chart can become: a column chart the twelve types of its group, a hi-lo chart only itself,
// an organisation chart the text charts.
TEST(ChartChooser, TheChangeFilterKeepsTheChartsGroup)
{
    ChooserState state;
    struct Case { int16_t type; std::set<int> offered; };
    const Case cases[] = {
        {kChartTypeColumn, {1, 2, 3, 4, 11, 14, 17, 18, 19, 38, 68, 69}},
        {10, {10}},
        {31, {31, 37}},
        {5, {5, 6, 7, 8, 34, 35}},
        {45, {45, 46}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ConstructChartMenu(FilterChanges, c.type), 1) << c.type;
        EXPECT_EQ(TypesOffered(), c.offered) << c.type;
        TossChartMenu();
    }
    TemplateDesc text{};
    text.chartType = 37;
    EXPECT_TRUE(FilterText(&text, 1));
    EXPECT_FALSE(FilterText(&text, 0));
}

namespace {

struct SelectedColumnChart : UpdatedChart {
    SelectedColumnChart()
    {
        ChangeDataName[0] = 0;
        saveChgDataResFileID = 0;
        CurrentClass = 1;
        CurrentItem = 0;
        HeadlessResetInput();
        if (index >= 0)
            SelectChart(window.window, Page(), index);
    }
    ~SelectedColumnChart() { HeadlessResetInput(); }
    std::vector<uint8_t> Formats() const
    {
        Handle list = nullptr;
        if (GetChartFormat(chartId, &list) != noErr || !list)
            return {};
        return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(*list), reinterpret_cast<uint8_t*>(*list) + GetHandleSize(list));
    }
    int16_t Type() const
    {
        ChartStuffRec stuff{};
        return GetChartStuff(&stuff, chartId) ? stuff.general.chartType : 0;
    }
};

}  // namespace

// Change Chart Type on a column chart: the dialog opens on the column template; choosing Line from the
// line class's menu and OK makes the chart a line chart, drawn without bars; the choice is remembered.
TEST(ChartChooser, ChangingAColumnChartIntoALineChart)
{
    SelectedColumnChart doc;
    ASSERT_GE(doc.index, 0);
    ASSERT_EQ(doc.Type(), kChartTypeColumn);
    EXPECT_GT(doc.Count(kBarPart), 0);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kChangeClassPopup, 3).Return());
    HeadlessScriptPopupChoice(1);   // the first template of the line class: Line
    EXPECT_EQ(ChangeChartDo(0), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "Change Chart Type");
    EXPECT_EQ(doc.Type(), kChartTypeLine);
    EXPECT_EQ(doc.Count(kBarPart), 0) << "rebuilt as lines";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ChangeDataName + 1), ChangeDataName[0]), "Line");
    EXPECT_FALSE(GetMenuHandle(kClassMenuID)) << "the menus go with the dialog";
}

// Cancel (Escape) leaves the chart's format list byte for byte as it was.
TEST(ChartChooser, CancellingTheChangeLeavesTheChartAlone)
{
    SelectedColumnChart doc;
    ASSERT_GE(doc.index, 0);
    ChartMenuCheck();   // reading the chart's records for the menu may store defaults of missing parts
    const std::vector<uint8_t> before = doc.Formats();
    ASSERT_FALSE(before.empty());
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kChangeClassPopup, 3).Escape());
    HeadlessScriptPopupChoice(1);
    EXPECT_EQ(ChangeChartDo(0), 1);
    EXPECT_EQ(doc.Type(), kChartTypeColumn);
    EXPECT_EQ(doc.Formats(), before);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ChangeDataName + 1), ChangeDataName[0]), "Column")
        << "the slot holds the chart's own type, not the abandoned choice";
}

// A three-dimensional column chart may keep its rotation only with its own built-in template: the box is
// enabled for 3-D Column and disabled for 3-D Line.
TEST(ChartChooser, TheKeepRotationBoxFollowsTheChoice)
{
    ChooserState state;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(kChangeKeepRotation).Return());
    TemplateDesc chosen{};
    int16_t keep = 0;
    ASSERT_EQ(ChangeChartTypeDialog(5, &chosen, &keep), 1);
    EXPECT_EQ(chosen.chartType, 5) << "the chart's own type first";
    EXPECT_EQ(keep, 1);

    ChangeDataName[0] = 0;
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kChangeClassPopup, 12).ClickItem(kChangeKeepRotation).Return());
    HeadlessScriptPopupChoice(2);   // class 12: 3-D Column, 3-D Line, 3-D Ribbon
    keep = 0;
    ASSERT_EQ(ChangeChartTypeDialog(5, &chosen, &keep), 1);
    EXPECT_EQ(chosen.chartType, 6);
    EXPECT_EQ(keep, 0) << "the box was disabled";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

namespace {

// A library handle as a library window holds it: its header, then the descriptors.
Handle LibraryOf(std::initializer_list<std::pair<uint8_t, uint8_t>> items)   // (flags, chart type)
{
    Handle library = NewHandleClear(Size(sizeof(LibHeaderRec) + items.size() * sizeof(LibItemDescRec)));
    reinterpret_cast<LibHeaderRec*>(*library)->count = int16_t(items.size());
    int16_t i = 0;
    for (auto [flags, type] : items) {
        LibItemDescRec* d = LibItem(library, i);
        d->flags = flags;
        d->chartType = type;
        d->kind = 3;
        d->itemId = int16_t(i + 1);
        d->fileRef = 77;
        const std::string name = "Item " + std::to_string(i + 1);
        d->name[0] = uint8_t(name.size());
        std::memcpy(d->name + 1, name.data(), name.size());
        ++i;
    }
    return library;
}

}  // namespace

// A library's chart items are collected: in the class given, or (the standard library, 0 other libraries)
// in the class of their chart type with the source kind of their library; items that are no charts or
// hold many charts are not; a descriptor count past the handle's end reads nothing more.
TEST(ChartChooser, CollectsTheChartItemsOfALibrary)
{
    ChooserState state;
    Handle library = LibraryOf({{0x02, 9}, {0x02 | 0x08, 2}, {0x04, 2}, {0x02 | 0x40, 11}});
    struct Case { int16_t chartClass; uint8_t firstClass; uint8_t source; };
    for (const Case& c : {Case{20, 20, 3}, Case{0, 4, 2}, Case{-1, 4, 4}}) {
        ChartCount = 0;
        ASSERT_TRUE(InitFillHandle(&ChartFiller, 512));
        ASSERT_EQ(GrabChartsFromLib(library, nullptr, 0, c.chartClass), 1);
        ASSERT_EQ(ChartCount, 2) << c.chartClass;
        const TemplateDesc* got = reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle);
        EXPECT_EQ(got[0].chartClass, c.firstClass);
        EXPECT_EQ(got[0].chartType, 9);
        EXPECT_EQ(Name(got[0]), "Item 1");
        EXPECT_EQ(got[0].libraryRef, 77);
        if (c.chartClass <= 0) {
            EXPECT_EQ(got[0].sourceKind, c.source);
            EXPECT_EQ(got[1].chartClass, TheClasses(11));
        } else {
            EXPECT_EQ(got[1].chartClass, 20);
        }
        TossAllTemplates();
    }
    reinterpret_cast<LibHeaderRec*>(*library)->count = 900;   // more than the handle holds
    ChartCount = 0;
    ASSERT_TRUE(InitFillHandle(&ChartFiller, 512));
    EXPECT_EQ(GrabChartsFromLib(library, nullptr, 0, 20), 1);
    EXPECT_EQ(ChartCount, 2);
    TossAllTemplates();
    DisposeHandle(library);
}
