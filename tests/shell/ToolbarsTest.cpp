// ToolbarsTest.cpp - the document toolbars as the user meets them: the lists each toolbar offers, the data
// toolbar of a new document window pushing the window's content down, views swapping the toolbar and
// keeping it shown or hidden, and the items clicked on the headless display (a command item, a refused
// command, the view switchers, the new-chart and axis-options items).
#include "tests/support/NewChartAnswer.h"
#include "shell/Toolbars.h"

#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/ChartTypes.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/slides/Slides.h"
#include "document/windows/StatusBox.h"
#include "shell/ChartMenus.h"
#include "shell/ToolbarItems.h"
#include "tests/shell/AppCommandsFixture.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Toolbars.h"

#include <string>
#include <vector>

namespace {

using app_commands::AppCommands;
using test_support::DataDocumentFixture;

// Item identifiers in these tests are this prefix plus a short name. ItemView adds it itself, so
// its callers pass the short name, while the expected lists spell out the full string.
const std::string kCo = "com.fenholtsw.";
const std::string kSpace = "org.corvantine.toolbar.space";

// Copies the identifiers into strings and then releases the array, so the caller must own what it
// passes. Results of the HIToolbarCopy... calls can go straight in; a borrowed array would be
// released once too often. A null array gives an empty list.
std::vector<std::string> Names(CFArrayRef array)
{
    std::vector<std::string> names;
    for (CFIndex i = 0; array && i < CFArrayGetCount(array); ++i)
        names.push_back(CFStringToUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i))));
    if (array)
        CFRelease(array);
    return names;
}

// Lists the identifiers of the items the window really has, in the window's order. This can differ
// from the toolbar's configured list, since an entry may make no item.
std::vector<std::string> Shown(WindowRef window)
{
    // The first call, with a null buffer and size 0, serves only to size the vector; the second
    // call fills it.
    std::vector<HIToolbarItemRef> items(GetWindowToolbarItems(window, nullptr, 0));
    GetWindowToolbarItems(window, items.data(), items.size());
    std::vector<std::string> names;
    for (HIToolbarItemRef item : items)
        names.push_back(CFStringToUTF8(HIToolbarItemGetIdentifier(item)));
    return names;
}

// The view of the shown item with identifier (kCo + name), 0 when none.
ControlRef ItemView(WindowRef window, const std::string& name)
{
    // Sizes the vector and then fills it, as in Shown. The first item whose full identifier
    // matches wins.
    std::vector<HIToolbarItemRef> items(GetWindowToolbarItems(window, nullptr, 0));
    GetWindowToolbarItems(window, items.data(), items.size());
    for (HIToolbarItemRef item : items)
        if (CFStringToUTF8(HIToolbarItemGetIdentifier(item)) == kCo + name)
            return HIToolbarItemGetView(item);
    return 0;
}

// Gives the integer midpoint of the control's bounds, in the coordinates GetControlBounds reports.
// For top 10 and bottom 50 the vertical part is 30. HeadlessPostClick and PostHold take the result
// together with the window as a local point.
Point Centre(ControlRef control)
{
    Rect r{};
    GetControlBounds(control, &r);
    return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
}

HIToolbarRef Toolbar(WindowRef window)
{
    // Starting from 0 makes a call that stores nothing read as no toolbar, which then fails the
    // comparisons with the expected toolbar.
    HIToolbarRef toolbar = 0;
    GetWindowToolbar(window, &toolbar);
    return toolbar;
}

class Toolbars : public AppCommands {
protected:
    // Runs after each test, passed or failed. The null list restores the defaults, and the base
    // fixture's own TearDown comes last. The sorter toolbar is left out because no test here
    // rearranges it.
    void TearDown() override
    {
        // The toolbars live as long as the process: an arrangement a test changed goes back to the defaults.
        for (CCarbonToolbar* t : {CCarbonToolbar::GetDataToolbar(), CCarbonToolbar::GetDrawToolbar()})
            HIToolbarSetIdentifiers(t->GetToolbar(), nullptr);
        AppCommands::TearDown();
    }

    // A press held for ticks, released where it was made.
    static void PostHold(WindowRef window, Point local, double ticks)
    {
        // One record serves both events, so the release keeps the window and the converted global
        // point of the press. Only the kind and the time change.
        DisplayInputRec input;
        input.kind = DisplayInputKind::MouseDown;
        input.window = window;
        input.where = local;
        WindowLocalToGlobal(window, &input.where);
        HeadlessPostInput(input);
        input.kind = DisplayInputKind::MouseUp;
        // The release is stamped in the future instead of being waited for: 5.5 ticks make a short
        // click in these tests and 40.5 a hold. Both events are queued before the caller pumps, so
        // code that tracks the press finds its release waiting.
        input.when = DisplayNow() + ticks * kTickSeconds;
        HeadlessPostInput(input);
    }

    static int16_t FrontId(DocWindow window)
    {
        // Set to the no-sheet value first, so that the id read below is defined even if no front
        // sheet is reported.
        SheetRef front = kNoSheet;
        GetFrontSheet(window, &front);
        return front.id;
    }
    // Reads the count from the notebook header at each call, so a value taken before an action can
    // be compared with one taken after it.
    static int16_t Pages(DocWindow window) { return NotebookHeader(GetNoteBookForQVWindow(window))->drawingCount; }

    // Gives the text of a cell, row before column. A cell without the text flag, such as a number
    // or an empty cell, gives an empty string, so a comparison with a label also proves that the
    // cell holds text.
    static std::string CellText(DocWindow window, int16_t row, int16_t column)
    {
        CellValueRec v{};
        CellGet(WindowSheet(window)->content, &v, row, column);
        return (v.flags & kCellText) ? std::string(v.text) : std::string();
    }
};

TEST_F(Toolbars, EachToolbarOffersItsDefaultAndAllowedItems)
{
    // The three view switchers open the default list of each of the three toolbars and are the
    // whole default list of the sorter's.
    const std::vector<std::string> views = {kCo + "dataviewbuttontoolbaritem", kCo + "chartviewbuttontoolbaritem",
                                            kCo + "sorterviewbuttontoolbaritem"};
    // The order counts, because the lists are compared as vectors. The data and sorter toolbars
    // allow exactly these eight entries; the drawing toolbar allows eight more after them.
    const std::vector<std::string> allowed = {
        kCo + "newdocumenttoolbaritem",          kCo + "savedocumenttoolbaritem",
        kCo + "opendocumenttoolbaritem",         "org.corvantine.toolbar.print",
        "org.corvantine.toolbar.separator",      "org.corvantine.toolbar.fonts",
        "org.corvantine.toolbar.flexiblespace",  kSpace};
    // The first list is taken by value and extended, so views and allowed stay unchanged for the
    // later rows of the table.
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        CCarbonToolbar* toolbar;
        const char* identifier;
        std::vector<std::string> defaults, allowed;
    };
    // The curve-fit item is allowed on the drawing toolbar but is not among its defaults, which is
    // why the test that clicks it must first put it into the arrangement.
    const Case cases[] = {
        {CCarbonToolbar::GetDataToolbar(), kDataToolbarIdentifier,
         plus(views, {kCo + "importdatatoolbaritem", kCo + "updatechartstoolbaritem", kCo + "plotchartbuttontoolbaritem",
                      kCo + "recalcformulastoolbaritem", kSpace, kCo + "formulabuildertoolbaritem",
                      kCo + "formattoolbaritem", kCo + "sorttoolbaritem", kSpace, kCo + "transposetoolbaritem",
                      kCo + "seriesdatatoolbaritem"}),
         allowed},
        {CCarbonToolbar::GetDrawToolbar(), kDrawToolbarIdentifier,
         plus(views, {kSpace, kCo + "librarytoolbaritem", kCo + "plotchartbuttontoolbaritem", kSpace,
                      kCo + "axisoptionsbuttontoolbaritem", kCo + "tickoptionsbuttontoolbaritem",
                      kCo + "labeloptionsbuttontoolbaritem"}),
         plus(allowed, {kCo + "revisedatatoolbaritem", kCo + "gotodatatoolbaritem", kCo + "chartoptionstoolbaritem",
                        kCo + "curvefittoolbaritem", kCo + "errorbarstoolbaritem",
                        kCo + "axisoptionsbuttontoolbaritem", kCo + "tickoptionsbuttontoolbaritem",
                        kCo + "labeloptionsbuttontoolbaritem"})},
        {CCarbonToolbar::GetSorterToolbar(), kSorterToolbarIdentifier, views, allowed},
    };
    for (const Case& c : cases) {
        // Adds the toolbar's identifier to any failure message below, as the same three checks run
        // for each row.
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(CFStringToUTF8(HIToolbarGetIdentifier(c.toolbar->GetToolbar())), c.identifier);
        EXPECT_EQ(Names(HIToolbarCopyDefaultIdentifiers(c.toolbar->GetToolbar())), c.defaults);
        EXPECT_EQ(Names(HIToolbarCopyAllowedIdentifiers(c.toolbar->GetToolbar())), c.allowed);
    }
    // The getter must return the same object at each call. The other tests compare toolbar
    // references taken at different times, and TearDown resets the arrangement through a newly
    // fetched pointer.
    EXPECT_EQ(CCarbonToolbar::GetDataToolbar(), CCarbonToolbar::GetDataToolbar());
}

TEST_F(Toolbars, ANewDocumentShowsTheDataToolbarAndViewsSwapItKeepingItShownOrHidden)
{
    // The test walks one window from data to page, data, sorter list, slides and back to data.
    // Each stage depends on the shown or hidden state left by the stage before, so the steps
    // cannot be reordered.
    const DocWindow window = app_commands::NewQuarters();
    ASSERT_TRUE(window);
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetDataToolbar()->GetToolbar());
    EXPECT_TRUE(IsWindowToolbarVisible(window));
    std::vector<std::string> data = Names(HIToolbarCopyDefaultIdentifiers(Toolbar(window)));
    // The default list has 14 entries, the three view buttons and eleven more, and the window is
    // expected to show the first 13 of them.
    data.pop_back();   // the series entry makes no item
    EXPECT_EQ(Shown(window), data);
    // The inset at the top of the content is the sum of the strips above it: the edit strip of the
    // data view plus the toolbar. Once the toolbar is hidden, only kEditStripHeight remains.
    EXPECT_EQ((**GetWindowState(window)).topInset, kEditStripHeight + kToolbarStripHeight);
    ControlRef field = 0;
    const ControlID status = {kStatusControlSignature, 1};
    ASSERT_EQ(GetControlByID(window, &status, &field), noErr);
    Rect r{};
    GetControlBounds(field, &r);
    EXPECT_GE(r.top, kToolbarStripHeight) << "the status fields move below the strip";
    Rect view{};
    GetControlBounds(ItemView(window, "transposetoolbaritem"), &view);
    EXPECT_EQ(view.bottom - view.top, kToolbarItemSize) << "custom items are 40 x 40 whatever their first bounds";
    EXPECT_EQ(view.right - view.left, kToolbarItemSize);

    // New Chart shows the page with the drawing toolbar, still shown.
    test_support::AnswerNewChartWithReturn();
    // The dialog's answer is scripted before the command is sent, because the command runs the
    // dialog before it returns.
    ASSERT_EQ(HandleCommandFromMenu(app_commands::FromMenu(FOUR_CHAR_CODE("CHTN"))), noErr);
    DataDocumentFixture::Pump();
    ASSERT_TRUE(IsDrawWindow(window));
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetDrawToolbar()->GetToolbar());
    EXPECT_TRUE(IsWindowToolbarVisible(window));
    EXPECT_EQ(Shown(window), Names(HIToolbarCopyDefaultIdentifiers(Toolbar(window))));
    // A page has 36 above its content where the data view has the edit strip, so the toolbar's
    // height is added to a different base.
    EXPECT_EQ((**GetWindowState(window)).topInset, 36 + kToolbarStripHeight);

    // Hidden on the page, the data view's toolbar comes hidden too.
    ShowHideWindowToolbar(window, false, false);
    DoPickSheetMenus(kSheetMenuData, Point{0, 0});
    DataDocumentFixture::Pump();
    ASSERT_TRUE(IsDataWindow(window));
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetDataToolbar()->GetToolbar());
    EXPECT_FALSE(IsWindowToolbarVisible(window));
    EXPECT_EQ((**GetWindowState(window)).topInset, kEditStripHeight);

    // The sorter's two views share the sorter toolbar, which comes as the one before it was: hidden, then
    // shown in the list and still shown in the slides and back in the data.
    ASSERT_EQ(HandleCommandFromMenu(app_commands::FromMenu(FOUR_CHAR_CODE("GOLS"))), noErr);
    DataDocumentFixture::Pump();
    // The list and the slides use the same toolbar, so comparing toolbars cannot tell them apart.
    // The window's class procedure shows which of the two views is in front.
    ASSERT_EQ((**GetWindowState(window)).classProc, ProcedureID(SorterClass));
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetSorterToolbar()->GetToolbar());
    EXPECT_FALSE(IsWindowToolbarVisible(window)) << "hidden as it was";
    // Switching from hidden to shown in the middle of the walk tests the opposite direction: the
    // slides and then the data view must now come up with a visible toolbar.
    ShowHideWindowToolbar(window, true, false);
    ASSERT_EQ(HandleCommandFromMenu(app_commands::FromMenu(FOUR_CHAR_CODE("GOTH"))), noErr);
    DataDocumentFixture::Pump();
    ASSERT_EQ((**GetWindowState(window)).classProc, ProcedureID(SlideClass));
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetSorterToolbar()->GetToolbar());
    EXPECT_TRUE(IsWindowToolbarVisible(window));
    EXPECT_EQ(Shown(window), Names(HIToolbarCopyDefaultIdentifiers(Toolbar(window)))) << "the three view buttons";
    DoPickSheetMenus(kSheetMenuData, Point{0, 0});
    DataDocumentFixture::Pump();
    ASSERT_TRUE(IsDataWindow(window));
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetDataToolbar()->GetToolbar());
    EXPECT_TRUE(IsWindowToolbarVisible(window));
}

TEST_F(Toolbars, ClickingTransposeTransposesTheSelectedCells)
{
    const DocWindow window = app_commands::NewQuarters();
    ASSERT_TRUE(window);
    const ControlRef transpose = ItemView(window, "transposetoolbaritem");
    ASSERT_TRUE(transpose);
    // The test selects nothing itself; the item works on the selection that NewQuarters leaves.
    HeadlessPostClick(window, Centre(transpose));
    DataDocumentFixture::Pump();
    // Row and column trade places: the label North, expected in row 1, column 0, comes from row 0,
    // column 1, and Q1 goes the other way. West in row 3 shows that the whole header row was
    // turned, not just its first cell.
    EXPECT_EQ(CellText(window, 1, 0), "North");
    EXPECT_EQ(CellText(window, 0, 1), "Q1");
    EXPECT_EQ(CellText(window, 3, 0), "West");
}

TEST_F(Toolbars, ACommandItemWhoseCheckRefusesBeepsOnceAndChangesNothing)
{
    const DocWindow window = app_commands::ChartedQuarters();
    // ChartMenuCheck must succeed before ChartID is used on the next line; it confirms that a
    // chart is selected.
    ASSERT_TRUE(window && ChartMenuCheck());
    // The pie type is what makes the curve-fit command's check refuse. The type is set by a direct
    // call, so no dialog is involved.
    ASSERT_EQ(ChangeChartType(ChartID, kChartTypePie), noErr);
    // The curve-fit item, added by customizing.
    CFMutableArrayRef list = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // The array retains the string through its callbacks, so the test can release its own
    // references to both once the toolbar has been given the list.
    CFStringRef id = CFStringCreateWithUTF8(kCo + "curvefittoolbaritem");
    CFArrayAppendValue(list, id);
    // This replaces the whole arrangement by a single item, on a toolbar object shared by later
    // tests; TearDown puts the defaults back.
    HIToolbarSetIdentifiers(Toolbar(window), list);
    CFRelease(id);
    CFRelease(list);
    const ControlRef fit = ItemView(window, "curvefittoolbaritem");
    ASSERT_TRUE(fit);
    // The counter runs on, so the test compares against its value just before the click. A result
    // of exactly one more also rules out a second beep from another layer.
    const uint32_t beeps = HeadlessBeepCount();
    HeadlessPostClick(window, Centre(fit));
    DataDocumentFixture::Pump();
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
    EXPECT_TRUE(HeadlessModalLog().empty()) << "no dialog opens";
    EXPECT_FALSE(CheckIfDirty());
}

TEST_F(Toolbars, TheOptionItemsBeepWithoutAChartAndTheNewChartItemMakesOne)
{
    const DocWindow window = app_commands::ChartedQuarters();
    ASSERT_TRUE(window);
    // On a new, empty page no chart is selected: the axis item beeps and opens no menu.
    ASSERT_EQ(HandleCommandFromMenu(app_commands::FromMenu(FOUR_CHAR_CODE("CVNS"))), noErr);
    DataDocumentFixture::Pump();
    const uint32_t beeps = HeadlessBeepCount();
    HeadlessPostClick(window, Centre(ItemView(window, "axisoptionsbuttontoolbaritem")));
    DataDocumentFixture::Pump();
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);

    // A short click on the new-chart item makes a chart of the data sheet's selection, on a new page.
    DoPickSheetMenus(kSheetMenuData, Point{0, 0});
    DataDocumentFixture::Pump();
    // Counted after the empty page above was added, so the increase of one at the end belongs to
    // the chart's page alone.
    const int16_t pages = Pages(window);
    test_support::AnswerNewChartWithReturn();
    // The press must be short: held longer, a button like this may list choices instead of acting,
    // as the chart view button does in the next test.
    PostHold(window, Centre(ItemView(window, "plotchartbuttontoolbaritem")), 5.5);
    DataDocumentFixture::Pump();
    EXPECT_TRUE(IsDrawWindow(window));
    EXPECT_EQ(Pages(window), pages + 1);
}

TEST_F(Toolbars, TheViewButtonsShowTheirViewOnAClickAndListItOnAPress)
{
    const DocWindow window = app_commands::ChartedQuarters();
    ASSERT_TRUE(window);
    const int16_t firstPage = FrontId(window);
    ASSERT_EQ(HandleCommandFromMenu(app_commands::FromMenu(FOUR_CHAR_CODE("CVNS"))), noErr);   // a second page
    DataDocumentFixture::Pump();
    const int16_t secondPage = FrontId(window);
    // If both ids were equal, the later checks could not tell which page a click had brought to
    // the front.
    ASSERT_NE(firstPage, secondPage);
    // Goes back to the data view, so that the page seen after the click was brought up by the
    // button.
    DoPickSheetMenus(kSheetMenuData, Point{0, 0});
    DataDocumentFixture::Pump();

    // A short click on the chart view button: the last page shown.
    PostHold(window, Centre(ItemView(window, "chartviewbuttontoolbaritem")), 5.5);
    DataDocumentFixture::Pump();
    ASSERT_TRUE(IsDrawWindow(window));
    EXPECT_EQ(FrontId(window), secondPage);

    // Held, it lists the pages (title, separator, then the pages): the first one chosen is shown.
    HeadlessScriptPopupChoice(3);
    PostHold(window, Centre(ItemView(window, "chartviewbuttontoolbaritem")), 40.5);
    DataDocumentFixture::Pump();
    EXPECT_EQ(FrontId(window), firstPage);

    // In a document without a sorter sheet the sorter button makes one.
    NotebookHeader(GetNoteBookForQVWindow(window))->sorterId = 0;
    PostHold(window, Centre(ItemView(window, "sorterviewbuttontoolbaritem")), 5.5);
    DataDocumentFixture::Pump();
    // The id was set to 0 above to stand for no sorter sheet, so a value of 1 or more shows that
    // the click made one and recorded it in the header.
    EXPECT_GE(NotebookHeader(GetNoteBookForQVWindow(window))->sorterId, 1);
}

}  // namespace
