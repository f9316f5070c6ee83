// The New Chart dialog driven headless: the gallery's pictures clicked and double-clicked, its filters,
// the list view, sample data, the advisor's tab and the remembered settings.
#include "chart/objects/chooser/PlotDialog.h"

#include "chart/objects/ChartAppend.h"
#include "framework/AppendWindow.h"
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/preferences/Preferences.h"
#include "tests/chart/objects/ChartDocument.h"
#include "tests/support/NewChartAnswer.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/appearance/Icons.h"
#include "toolbox/dialogs/HelpTags.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace test_support;

namespace {

constexpr uint32_t kLook = FOUR_CHAR_CODE("look");
constexpr uint32_t kPause = FOUR_CHAR_CODE("wait");   // the clock moves on 1.5 seconds

// What the gallery showed when the script came to a Command(kLook) step.
struct GalleryState {
    int16_t count = 0;          // ChartCount
    int16_t rows = 0;           // rows of the list in use
    int16_t columns = 0;
    bool okEnabled = false;
    int16_t flat = 0;           // item 17's value
    int16_t view = 0;           // st_currentValue
    int16_t tab = 0;            // the panels dialog's tab item value
    bool advisorTabOff = false;
    Cell last = {-1, -1};
    std::vector<int> types;     // the gallery's chart types, by position
    int16_t sampleData = 0;     // item 24's value
    std::string chosen;         // the chosen template's name; "" none
    std::vector<std::string> names;   // the gallery's template names, by position
    int16_t firstShown = -1;    // the first column (icon view) or row (list view) shown
    int32_t barValue = -1, barMax = -1;   // the gallery's scroll bar; -1 without one
    bool barVertical = false;
    std::string tag;            // the help tag showing; "" none
};

class GalleryWatch {
public:
    GalleryWatch()
    {
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        InstallApplicationEventHandler(Handle, 1, &spec, this, &handler_);
    }
    ~GalleryWatch() { RemoveEventHandler(handler_); }
    const GalleryState& operator[](size_t n) const { return states_.at(n); }
    size_t size() const { return states_.size(); }

private:
    static OSStatus Handle(EventHandlerCallRef, EventRef event, void* self)
    {
        HICommand command{};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
        if (command.commandID == kPause) {
            HeadlessAdvanceClock(1.5);
            return noErr;
        }
        if (command.commandID != kLook)
            return eventNotHandledErr;
        GalleryState s;
        s.count = ChartCount;
        if (PlotList) {
            s.rows = (**PlotList).dataBounds.bottom;
            s.columns = (**PlotList).dataBounds.right;
        }
        const DialogItemRec* ok = DialogItem(mainDialogData, 1);
        s.okEnabled = ok && !(ok->flags & kItemFlagDisabled);
        if (const DialogItemRec* flat = DialogItem(PlotDialogData, kPlotItemFlat))
            s.flat = int16_t(flat->value);
        s.view = st_currentValue;
        if (const DialogItemRec* tab = DialogItem(mainDialogData, kPanelsItemTabs))
            s.tab = int16_t(tab->value);
        s.last = LastCell;
        if (PlotList)
            s.firstShown = st_currentValue == kPlotItemIcons ? (**PlotList).visible.left : (**PlotList).visible.top;
        const ControlID barID = {ProcIDToSignature(kPlotDialog), kPlotItemGallery + 1000};
        ControlRef bar = 0;
        if (GetControlByID(DialogWindow, &barID, &bar) == noErr && bar) {
            s.barValue = GetControl32BitValue(bar);
            s.barMax = GetControl32BitMaximum(bar);
            Rect b{};
            GetControlBounds(bar, &b);
            s.barVertical = b.bottom - b.top > b.right - b.left;
        }
        HMShownTagRec shown;
        if (HMGetShownTag(&shown))
            s.tag = shown.text;
        if (const DialogItemRec* sample = DialogItem(PlotDialogData, kPlotItemSampleData))
            s.sampleData = int16_t(sample->value);
        if (LastSelection)
            s.chosen.assign(reinterpret_cast<const char*>(LastSelection->name + 1), LastSelection->name[0]);
        for (int16_t p = 0; p < ChartCount; ++p) {
            const TemplateDesc& desc = reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle)[(*ctlHdl)[p].templateIndex];
            s.names.emplace_back(reinterpret_cast<const char*>(desc.name + 1), desc.name[0]);
        }
        for (int16_t p = 0; p < ChartCount; ++p)
            s.types.push_back(reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle)[(*ctlHdl)[p].templateIndex].chartType);
        static_cast<GalleryWatch*>(self)->states_.push_back(s);
        return noErr;
    }
    EventHandlerRef handler_ = nullptr;
    std::vector<GalleryState> states_;
};

// Item 29's cell (v, h) of the icon view as a point local to its control (cells 105 x 77 pixels).
Point IconCell(int16_t v, int16_t h) { return Point{int16_t(v * 77 + 38), int16_t(h * 105 + 52)}; }
// Row r of the list view (20 pixels high), at h pixels from the list's left.
Point ListRow(int16_t r, int16_t h = 80) { return Point{int16_t(r * 20 + 10), h}; }

struct PlotDialogDocument : ChartDocument {
    PlotDialogDocument()
    {
        ShowNoWindows = 0;
        HeadlessResetInput();
        RememberTheColumnChart();
        ChartProtoSheetID = -1;
    }
    ~PlotDialogDocument()
    {
        HeadlessResetInput();
        ShowNoWindows = 1;
    }
    // New Chart as the menu sends it: the chart made, or 0.
    int16_t NewChartCommand() { return NewChart(kNewChartDialog); }
    int16_t ChartTypeOnPage() { return test_support::ChartTypeOnPage(window.window); }
};

const OSType kGallery = ProcIDToSignature(kPlotDialog);

}  // namespace

// A click on a picture chooses its template and enables OK; OK makes a chart of that type on a new page.
// The remembered first picture shows chosen on opening.
TEST(PlotDialog, AClickedPictureAndOKMakeThatChartOnANewPage)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    const int16_t pages = doc.Book().drawingCount;
    HeadlessScriptModal(HeadlessModal().Command(kLook).Drag(kPlotItemGallery, IconCell(0, 3), IconCell(0, 3))
                            .Command(kLook).Return());
    EXPECT_NE(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 2u);
    EXPECT_TRUE(watch[0].okEnabled) << "the remembered cell is chosen";
    EXPECT_EQ(watch[0].last.v, 0);
    EXPECT_EQ(watch[0].rows, 3);
    EXPECT_EQ(watch[0].columns, (watch[0].count + 2) / 3);
    ASSERT_GT(watch[0].count, 9);
    EXPECT_EQ(watch[0].types[0], kChartTypeColumn);
    const int chosen = watch[0].types[9];   // cell (0, 3) is position 9
    EXPECT_EQ(chosen, kChartTypeBar);
    EXPECT_TRUE(watch[1].okEnabled);
    EXPECT_EQ(doc.Book().drawingCount, pages + 1);
    EXPECT_EQ(doc.ChartTypeOnPage(), chosen);
    EXPECT_EQ(plotInfo.lastCell[0], 0);
    EXPECT_EQ(plotInfo.lastCell[1], 3);
    EXPECT_EQ(plotInfo.plotTemplate.chartType, chosen);
    PlotRec stored;
    std::memcpy(&stored, (**currentPrefs).plotSettings, sizeof stored);
    EXPECT_EQ(std::memcmp(&stored, &plotInfo, sizeof stored), 0) << "the preferences hold what OK saved";
}

// Two clicks on one picture within the double-click time confirm the dialog; Escape makes nothing.
TEST(PlotDialog, ADoubleClickConfirmsAndEscapeMakesNothing)
{
    PlotDialogDocument doc;
    const int16_t pages = doc.Book().drawingCount;
    HeadlessScriptModal(HeadlessModal().Drag(kPlotItemGallery, IconCell(1, 0), IconCell(1, 0))
                            .Drag(kPlotItemGallery, IconCell(1, 0), IconCell(1, 0)));
    EXPECT_NE(doc.NewChartCommand(), 0);
    EXPECT_EQ(doc.Book().drawingCount, pages + 1);
    const int made = doc.ChartTypeOnPage();
    EXPECT_NE(made, 0);
    EXPECT_NE(made, kChartTypeColumn) << "the picture double-clicked, not the remembered one";

    const PlotRec before = plotInfo;
    ChartProtoSheetID = 3;
    HeadlessScriptModal(HeadlessModal().Drag(kPlotItemGallery, IconCell(2, 1), IconCell(2, 1)).Escape());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    EXPECT_EQ(doc.Book().drawingCount, pages + 1);
    EXPECT_EQ(ChartProtoSheetID, -1);
    EXPECT_EQ(std::memcmp(&before, &plotInfo, sizeof before), 0) << "nothing saved on Cancel";
}

// The filters: Option on a category box checks or unchecks all nine at once; with none checked the
// gallery is empty and flat charts are forced; only statistics with 3-D forces flat charts too; the
// new-chart boxes rebuild nothing.
TEST(PlotDialog, TheFiltersRebuildTheGallery)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    HeadlessScriptModal(HeadlessModal()
                            .Command(kLook)
                            .ClickControl(kGallery, kPlotItem3D)
                            .Command(kLook)
                            .ClickControl(kGallery, 7).ClickControl(kGallery, 8).ClickControl(kGallery, 9)
                            .ClickControl(kGallery, 10).ClickControl(kGallery, 11).ClickControl(kGallery, 12)
                            .ClickControl(kGallery, 13).ClickControl(kGallery, 15)
                            .Command(kLook)
                            .ClickControl(kGallery, kPlotItemAllCategories)
                            .Drag(kPlotItemGallery, IconCell(0, 1), IconCell(0, 1))
                            .ClickControl(kGallery, kPlotItemAtOnce).ClickControl(kGallery, kPlotItemSampleData)
                            .ClickControl(kGallery, kPlotItemSampleData)
                            .Command(kLook)
                            .Escape());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 4u);
    const GalleryState& all = watch[0];
    EXPECT_EQ(all.flat, 1);
    const GalleryState& threeD = watch[1];
    EXPECT_EQ(threeD.flat, 0);
    EXPECT_FALSE(threeD.okEnabled) << "a rebuilt gallery has nothing chosen";
    EXPECT_GT(threeD.count, 0);
    for (int t : threeD.types)
        EXPECT_TRUE(t == 5 || t == 6 || t == 7 || t == 8 || t == 16 || t == 23 || t == 25 || t == 29 || t == 34 ||
                    t == 35) << t;
    const GalleryState& statistics = watch[2];
    EXPECT_EQ(statistics.flat, 1) << "statistics have no 3-D charts";
    for (int t : statistics.types)
        EXPECT_TRUE(t == 49 || (t >= 51 && t <= 61)) << t;
    const GalleryState& boxes = watch[3];
    EXPECT_EQ(boxes.count, all.count) << "every category again, flat";
    EXPECT_TRUE(boxes.okEnabled) << "the boxes below the gallery keep the choice";
    EXPECT_EQ(boxes.last.h, 1);
}

TEST(PlotDialog, OptionOnACategoryChecksOrUnchecksAllNine)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    HeadlessScriptModal(HeadlessModal()
                            .Command(kLook)
                            .ClickControl(kGallery, 8, optionKey)
                            .Command(kLook)
                            .ClickControl(kGallery, 8, optionKey)
                            .Command(kLook)
                            .Escape());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 3u);
    EXPECT_EQ(watch[1].count, 0) << "every category off";
    EXPECT_EQ(watch[1].flat, 1);
    EXPECT_FALSE(watch[1].okEnabled);
    EXPECT_EQ(watch[2].count, watch[0].count) << "every category on again";
}

// The advisor's tab comes first when the preference asks for it with a data sheet in front; a double click
// on its suggestion's preview makes that chart.
TEST(PlotDialog, ThePreferenceOpensTheAdvisorsTab)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    (**currentPrefs).optionFlags |= 0x10000;
    HeadlessScriptModal(HeadlessModal().Command(kLook).Escape());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 1u);
    EXPECT_EQ(watch[0].tab, 2);

    // A double click on the advisor's preview takes its first suggestion: the chart is made of it.
    const int16_t pages = doc.Book().drawingCount;
    const OSType advisor = ProcIDToSignature(kPlotAdvisorPanel);
    HeadlessScriptModal(HeadlessModal().ClickControl(advisor, 30).ClickControl(advisor, 30));
    EXPECT_NE(doc.NewChartCommand(), 0);
    EXPECT_EQ(doc.Book().drawingCount, pages + 1);
    EXPECT_NE(doc.ChartTypeOnPage(), 0);
    EXPECT_EQ(doc.ChartTypeOnPage(), plotInfo.plotTemplate.chartType) << "the suggestion chosen";
}

// The list view: nine headers with the templates under them; a header's triangle closes its category (row
// 1 is then the next header), a click on its name chooses nothing; a double click on a template confirms. The next opening comes back in
// the list view with the cell chosen last.
TEST(PlotDialog, TheListViewGroupsTheTemplatesUnderTheirCategories)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(kGallery, kPlotItemList)
                            .Command(kLook)
                            .Drag(kPlotItemGallery, ListRow(0, 8), ListRow(0, 8))
                            .Command(kLook)
                            .Drag(kPlotItemGallery, ListRow(0), ListRow(0))
                            .Command(kLook)
                            .Drag(kPlotItemGallery, ListRow(2), ListRow(2))
                            .Drag(kPlotItemGallery, ListRow(2), ListRow(2)));
    EXPECT_NE(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 3u);
    EXPECT_EQ(watch[0].view, kPlotItemList);
    EXPECT_EQ(watch[0].rows, watch[0].count + 9);
    EXPECT_EQ(watch[1].rows, watch[1].count + 9) << "the first category closed";
    EXPECT_LT(watch[1].count, watch[0].count);
    EXPECT_FALSE(watch[2].okEnabled) << "a header chosen";
    EXPECT_NE(doc.ChartTypeOnPage(), 0);

    HeadlessScriptModal(HeadlessModal().Command(kLook).Escape());
    doc.NewChartCommand();
    ASSERT_EQ(watch.size(), 4u);
    EXPECT_EQ(watch[3].view, kPlotItemList);
    EXPECT_EQ(watch[3].count, watch[1].count) << "the filters kept";
    EXPECT_EQ(watch[3].last.v, 2) << "the row chosen last";
    EXPECT_TRUE(watch[3].okEnabled);
}

// A remembered cell from the preferences that lies outside the gallery chooses nothing: OK stays off.
TEST(PlotDialog, ARememberedCellOutsideTheGalleryChoosesNothing)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    const Cell bad[] = {{3, 0}, {0, 3000}, {-5, 2}, {2, -1}, {32767, 32767}};
    for (Cell c : bad) {
        plotInfo.lastCell[0] = c.v;
        plotInfo.lastCell[1] = c.h;
        HeadlessScriptModal(HeadlessModal().Command(kLook).Escape());
        EXPECT_EQ(doc.NewChartCommand(), 0);
    }
    ASSERT_EQ(watch.size(), 5u);
    for (size_t i = 0; i < watch.size(); ++i)
        EXPECT_FALSE(watch[i].okEnabled) << i;
}

// Sample data with a built-in template: an empty data sheet gets the type's sample, all of it selected,
// and the chart is made of it.
TEST(PlotDialog, SampleDataFillsAnEmptySheetForTheChart)
{
    PlotDialogDocument doc;
    HeadlessScriptModal(HeadlessModal().ClickControl(kGallery, kPlotItemSampleData).Return());
    EXPECT_NE(doc.NewChartCommand(), 0);
    EXPECT_EQ(NewChartToPlotOptions & 0x4, 0x4);
    EXPECT_EQ(doc.ChartTypeOnPage(), kChartTypeColumn);
}

// Nothing in the selection to chart: OK asks for the data (the append-data window) and makes no chart yet.
TEST(PlotDialog, NothingToChartTurnsOKIntoARequestForTheData)
{
    PlotDialogDocument doc;
    doc.SelectCells(CellRect{10, 10, 10, 10});
    const int16_t pages = doc.Book().drawingCount;
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    EXPECT_EQ(AppendingType, 3);
    EXPECT_EQ(doc.Book().drawingCount, pages + 1) << "the chart's new page waits for the data";
    CancelAppendWind();
}

// The keys: the arrows move the chosen picture down and across the columns (up from the top row goes to
// the bottom of the column before) and Return confirms it; in the list view Return on a header closes its
// category and on a template confirms.
TEST(PlotDialog, TheArrowsMoveTheChoiceAndReturnConfirmsOrOpensAHeader)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    HeadlessScriptModal(HeadlessModal()
                            .Command(kLook)
                            .Key(kVK_DownArrow).Key(kVK_RightArrow).Key(kVK_UpArrow).Key(kVK_UpArrow)
                            .Command(kLook)
                            .Return());
    EXPECT_NE(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 2u);
    EXPECT_EQ(watch[1].last.v, 2);
    EXPECT_EQ(watch[1].last.h, 0);
    EXPECT_TRUE(watch[1].okEnabled);
    EXPECT_EQ(doc.ChartTypeOnPage(), watch[0].types[2]);

    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(kGallery, kPlotItemList)
                            .Key(kVK_DownArrow).Return()
                            .Command(kLook)
                            .Key(kVK_DownArrow).Key(kVK_DownArrow)
                            .Command(kLook)
                            .Return());
    EXPECT_NE(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 4u);
    EXPECT_LT(watch[2].count, watch[0].count) << "Return on the first header closed its category";
    EXPECT_FALSE(watch[2].okEnabled);
    EXPECT_EQ(watch[3].last.v, 2);
    EXPECT_TRUE(watch[3].okEnabled);
    EXPECT_EQ(doc.ChartTypeOnPage(), kChartTypeLine) << "the first template under the line header";
}

// The Command keys: A checks every category and unchecks them at the next press, and the template chosen
// before is chosen again once the gallery shows it; 1 and 4 leave one category, going round; 2 and 3 flat
// or 3-D; L and I the views; S sample data.
TEST(PlotDialog, CommandKeysSetTheFiltersAndKeepTheChoice)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    HeadlessScriptModal(HeadlessModal()
                            .Drag(kPlotItemGallery, IconCell(0, 1), IconCell(0, 1))
                            .Command(kLook)
                            .Type("a", cmdKey)   // every category is checked already: nothing changes
                            .Type("a", cmdKey)
                            .Command(kLook)
                            .Type("a", cmdKey)
                            .Command(kLook)
                            .Type("1", cmdKey)
                            .Command(kLook)
                            .Type("4", cmdKey)
                            .Type("4", cmdKey)
                            .Command(kLook)
                            .Type("3", cmdKey)
                            .Command(kLook)
                            .Type("2", cmdKey).Type("l", cmdKey).Type("s", cmdKey)
                            .Command(kLook)
                            .Type("i", cmdKey).Type("s", cmdKey)
                            .Command(kLook)
                            .Escape());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 8u);
    const GalleryState& all = watch[0];
    ASSERT_TRUE(all.okEnabled);
    EXPECT_EQ(watch[1].count, 0) << "the second press unchecks every category";
    EXPECT_FALSE(watch[1].okEnabled);
    EXPECT_EQ(watch[2].count, all.count);
    EXPECT_EQ(watch[2].last.v, all.last.v) << "the choice comes back with its template";
    EXPECT_EQ(watch[2].last.h, all.last.h);
    EXPECT_EQ(watch[2].chosen, all.chosen);
    EXPECT_TRUE(watch[2].okEnabled);
    const GalleryState& first = watch[3];
    EXPECT_GT(first.count, 0);
    EXPECT_LT(first.count, all.count) << "one category left";
    const GalleryState& round = watch[4];
    EXPECT_GT(round.count, 0);
    EXPECT_NE(round.types, first.types) << "back from the first category to the last";
    EXPECT_EQ(watch[5].flat, 0);
    EXPECT_EQ(watch[6].flat, 1);
    EXPECT_EQ(watch[6].view, kPlotItemList);
    EXPECT_EQ(watch[6].sampleData, 1);
    EXPECT_EQ(watch[7].view, kPlotItemIcons);
    EXPECT_EQ(watch[7].sampleData, 0);
}

// Typing chooses the first template whose name begins with the letters typed (case and accents not
// counting) in both views; letters that begin no name leave the choice; after a pause a new name is looked
// for.
TEST(PlotDialog, TypingChoosesTheFirstTemplateWhoseNameBeginsSo)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    HeadlessScriptModal(HeadlessModal()
                            .Command(kLook)
                            .Type("p")
                            .Command(kLook)
                            .Type("Ï")
                            .Command(kLook)
                            .Type("qqq")
                            .Command(kLook)
                            .Command(kPause)   // a new prefix
                            .ClickControl(kGallery, kPlotItemList)
                            .Type("l")
                            .Command(kLook)
                            .Escape());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 5u);
    auto firstNamed = [&](const char* prefix) {
        for (size_t p = 0; p < watch[0].names.size(); ++p)
            if (watch[0].names[p].rfind(prefix, 0) == 0)
                return watch[0].names[p];
        return std::string();
    };
    ASSERT_FALSE(firstNamed("P").empty());
    EXPECT_EQ(watch[1].chosen, firstNamed("P"));
    EXPECT_TRUE(watch[1].okEnabled);
    EXPECT_EQ(watch[2].chosen, firstNamed("Pi")) << "the second letter, accented, narrows the prefix";
    EXPECT_EQ(watch[3].chosen, watch[2].chosen) << "no name begins so";
    EXPECT_EQ(watch[4].chosen.substr(0, 1), "L");
    EXPECT_EQ(watch[4].view, kPlotItemList);
}

// Every chart type has the small icon the list view shows beside its templates (the category headers use
// those of their first types): a 16-pixel image with its mask, which plots into a 16-pixel square.
TEST(PlotDialog, EveryChartTypeHasItsListIcon)
{
    PlotDialogDocument doc;
    SetPortWindowPort(doc.window.window);
    const Rect square{0, 0, 16, 16};
    for (int16_t t = kChartTypeFirst; t <= kChartTypeLast; ++t) {
        if (t == 12 || t == 13 || t == 15)
            continue;   // no such chart types
        const Handle icon = GetResource(FOUR_CHAR_CODE("ics#"), int16_t(1000 + t));
        ASSERT_TRUE(icon) << t;
        ASSERT_EQ(GetHandleSize(icon), 64) << t;
        int black = 0;
        for (int k = 0; k < 32; ++k)
            black += __builtin_popcount(uint8_t((*icon)[k]));
        EXPECT_GT(black, 10) << t << ": the image draws something";
        EXPECT_EQ(PlotIconID(&square, kAlignAbsoluteCenter, kTransformNone, int16_t(1000 + t)), noErr) << t;
    }
}

// The gallery's scroll bar: below the pictures in the icon view, at the right of the rows in the list view,
// its range what the list holds beyond what shows; its arrows scroll while they are held, and the arrow
// keys' scrolling moves it too.
TEST(PlotDialog, TheGalleryScrollsWithItsScrollBar)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    // Item 29 is 420 x 246 pixels; the bar is the strip of 15 pixels below (or right of) the cells.
    HeadlessScriptModal(HeadlessModal()
                            .Command(kLook)
                            .Drag(kPlotItemGallery, Point{238, 413}, Point{238, 413})   // the right arrow
                            .Command(kLook)
                            .Key(kVK_DownArrow)   // the first picture chosen, scrolled back into view
                            .Command(kLook)
                            .ClickControl(kGallery, kPlotItemList)
                            .Command(kLook)
                            .Drag(kPlotItemGallery, Point{238, 412}, Point{238, 412})   // the down arrow
                            .Command(kLook)
                            .Escape());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    ASSERT_EQ(watch.size(), 5u);
    const GalleryState& icons = watch[0];
    ASSERT_GE(icons.barMax, 1) << "more columns than show";
    EXPECT_EQ(icons.barMax, (icons.count + 2) / 3 - 4);
    EXPECT_EQ(icons.barValue, 0);
    EXPECT_FALSE(icons.barVertical);
    // A held arrow goes on scrolling while it is held: at least a column.
    EXPECT_GT(watch[1].firstShown, 0);
    EXPECT_EQ(watch[1].barValue, watch[1].firstShown);
    EXPECT_EQ(watch[2].firstShown, 0);
    EXPECT_EQ(watch[2].barValue, 0) << "the bar follows the keys' scrolling";
    const GalleryState& list = watch[3];
    EXPECT_TRUE(list.barVertical);
    EXPECT_EQ(list.barMax, list.rows - 246 / 20);
    EXPECT_EQ(list.barValue, 0);
    EXPECT_GT(watch[4].firstShown, 0);
    EXPECT_EQ(watch[4].barValue, watch[4].firstShown);
}

// With the button held the choice follows the mouse across the pictures (or rows), and a press held still
// shows the help tag of the chart type under it.
TEST(PlotDialog, AHeldPressShowsTheTagAndADragChoosesWhatItPasses)
{
    PlotDialogDocument doc;
    GalleryWatch watch;
    HeadlessScriptModal(HeadlessModal()
                            .Command(kLook)
                            .Drag(kPlotItemGallery, IconCell(0, 1), IconCell(1, 2))
                            .Command(kLook)
                            .Drag(kPlotItemGallery, IconCell(2, 0), IconCell(2, 0))
                            .Command(kLook)
                            .ClickControl(kGallery, kPlotItemList)
                            .Drag(kPlotItemGallery, ListRow(1), ListRow(3))
                            .Command(kLook)
                            .Escape());
    EXPECT_EQ(doc.NewChartCommand(), 0);
    HMHideTag();
    ASSERT_EQ(watch.size(), 4u);
    EXPECT_EQ(watch[1].last.v, 1) << "the picture where the drag ended";
    EXPECT_EQ(watch[1].last.h, 2);
    EXPECT_EQ(watch[1].chosen, watch[0].names[7]);
    EXPECT_TRUE(watch[1].okEnabled);
    Str255 help{};
    GetIndString(help, kPlotHelpTexts, HelpID(int16_t(watch[0].types[2])));
    ASSERT_GT(help[0], 0);
    EXPECT_EQ(watch[2].tag.substr(0, 8), std::string(reinterpret_cast<const char*>(help + 1), help[0]).substr(0, 8))
        << "the tag of the picture held";
    EXPECT_EQ(watch[3].last.v, 3) << "the row where the drag ended";
    EXPECT_TRUE(watch[3].okEnabled);
}
