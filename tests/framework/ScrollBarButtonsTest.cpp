// ScrollBarButtonsTest.cpp - the scroll-bar button strip of a real data-sheet document window: what is drawn
// for the front sheet (its new-sheet button, its title, the lit view button), clicks performed through the
// window's class (enabled, disabled, slid off, pop-ups acting while held), and the page-size service moving
// the elements of backgrounds.
#include "framework/ScrollBarButtons.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/GestureScript.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// The class the strip talks to in these tests: the data window's, with the answers to the strip's two
// messages recorded (and, for the title pop-up, not performed: its menu would wait for a choice).
struct Recorded {
    int16_t id;
    bool heldDown;   // the mouse was still down when the button acted
};
// These are globals because RecordingClass is a plain function with no access to the fixture;
// SetUp empties them before each test.
std::vector<int16_t> gChecked;
std::vector<Recorded> gDone;
bool gEnabled = true;

// Takes the place of the window's class procedure once Record has run. A check is noted and then
// refused with 0 while gEnabled is false; messages it does not answer itself go on to
// DataWindClass, so the window keeps working.
int16_t RecordingClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgCheckButton) {
        gChecked.push_back(static_cast<ButtonRec*>(data)->id);
        return gEnabled ? DataWindClass(message, window, data) : 0;
    }
    if (message == kMsgDoButton) {
        const int16_t id = static_cast<ButtonRec*>(data)->id;
        // The mouse state is read as the message arrives, before any forwarding, which tells an
        // action during the press from one at the release.
        gDone.push_back({id, Button() != 0});
        if (id == kTitleButton)
            return 1;
    }
    return DataWindClass(message, window, data);
}

// Each test gets its own document, but the SBarButtons table is shared by the whole run, so a test
// that changes an entry can affect the next one.
struct Strip : ::testing::Test {
    DataDocumentFixture doc;

    void SetUp() override
    {
        gChecked.clear();
        gDone.clear();
        gEnabled = true;
    }
    void TearDown() override
    {
        HeadlessResetInput();
        // The new-sheet slot keeps the last front sheet's button for the run: back to the template's.
        const Rect place = (*SBarButtons)[newPageButton].rect;
        (*SBarButtons)[newPageButton] = SBarButtonDef[newPageButton];
        (*SBarButtons)[newPageButton].rect = place;
    }

    // The id must be in the table, as the index is used unchecked. The reference points into the
    // handle's block, so read it at once and don't keep it across calls that could move the block.
    const ButtonRec& Entry(int16_t id) const { return (*SBarButtons)[GetButtonNumber(SBarButtons, id)]; }
    Point Centre(int16_t id) const { return CentreAt(GetButtonNumber(SBarButtons, id)); }
    // Takes a table index, not a button id. The new-sheet slot needs this, because the id it holds
    // changes with the front sheet.
    static Point CentreAt(int16_t index)
    {
        const Rect r = (*SBarButtons)[index].rect;
        return {int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    }
    // Gives 0 when the window has no control with this id, so tests can use the result as a
    // condition.
    ControlRef Control(int16_t id) const
    {
        ControlRef c = 0;
        const ControlID cid = {kStripControlSignature, id};
        return GetControlByID(doc.window, &cid, &c) == noErr ? c : 0;
    }
    // A missing control or title gives an empty string. The copied CFString belongs to the caller
    // and is released here once its text is in the buffer.
    std::string Title(int16_t id) const
    {
        CFStringRef text = nullptr;
        char buffer[256] = {};
        if (ControlRef c = Control(id); c && CopyControlTitleAsCFString(c, &text) == noErr && text) {
            CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
            CFRelease(text);
        }
        return buffer;
    }
    // Tests call this after Draw, so the messages of the first drawing go to the real class
    // unrecorded.
    void Record() const { doc.State().classProc = ProcedureID(RecordingClass); }
    void Draw() const
    {
        // The lit view button is chosen before the strip is drawn, so the drawing shows the
        // current lighting.
        SetScrollButton(doc.window);
        DrawScrollBarButtons(doc.window);
    }
    // A press at the first local point, the mouse dragged through the others and released at the last, as
    // the strip's tracking polls it.
    int16_t Gesture(const std::vector<Point>& points) const
    {
        test_support::PostLocalGesture(doc.window, points, 6);
        const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
        EventRef press = nullptr;
        // The scripted press is taken off the queue first, as an event loop would do before
        // passing on a click; the drag and the release stay for the tracking to read.
        EXPECT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
        ReleaseEvent(press);
        // The result tells whether the press landed on a button, not whether it acted: a disabled
        // button or one slid off still gives 1, and a point beside them all gives 0.
        return ClickScrollBarButtons(doc.window, points.front());
    }
};

TEST_F(Strip, TheStripShowsTheFrontSheetsNewSheetButtonItsTitleAndTheLitViewButton)
{
    Draw();
    EXPECT_EQ(ReturnSheetButtonID(doc.window), 1) << "a data sheet";
    ASSERT_TRUE(Control(kNewDataButton));
    EXPECT_TRUE(IsControlVisible(Control(kNewDataButton)));
    // The buttons of other sheet kinds may be absent or merely hidden; both pass.
    for (int16_t other : {kNewDrawingButton, kNewTextButton, kNewLayoutButton, kNewBackgroundButton}) {
        if (ControlRef c = Control(other)) {
            EXPECT_FALSE(IsControlVisible(c)) << other;
        }
    }
    EXPECT_EQ(Title(kTitleButton), "Data 1");
    ASSERT_TRUE(Control(kDataViewButton));
    EXPECT_EQ(GetControl32BitValue(Control(kDataViewButton)), 1) << "the data view is lit";
    EXPECT_EQ(GetControl32BitValue(Control(kPageViewButton)), 0);
    EXPECT_TRUE(Control(kSplitButton)) << "the data window keeps the split button's room";
    Rect bounds{};
    GetControlBounds(Control(kSorterViewButton), &bounds);
    EXPECT_EQ(bounds.right, 274) << "the scroll bar starts right of the strip";

    // The title button fits a long name into its width.
    SheetRec& sheet = doc.Sheet();
    // Sixty of a wide letter are too wide for the button, yet the count still fits the name's
    // length byte.
    const std::string longName(60, 'W');
    sheet.name[0] = uint8_t(longName.size());
    std::memcpy(sheet.name + 1, longName.data(), longName.size());
    Draw();
    const std::string fitted = Title(kTitleButton);
    // Sizes are in UTF-8 bytes, where the ellipsis alone takes three.
    EXPECT_LT(fitted.size(), longName.size());
    EXPECT_NE(fitted.find("\xE2\x80\xA6"), std::string::npos) << "shortened with an ellipsis";
}

TEST_F(Strip, SheetKindsGiveTheirNewSheetButtonAndTitle)
{
    struct Case { int16_t kind; int16_t button; const char* title; };
    Handle nb = doc.Notebook();
    const Case cases[] = {
        {kSheetSorter, -1, "Slide Sorter"},
        {kSheetOutliner, -1, "Outline"},
        {kSheetData, 1, "Data 1"},
    };
    for (const Case& c : cases) {
        // The sorter and the outliner have their own ids in the notebook; the data case uses the
        // first sheet.
        const int16_t id = c.kind == kSheetSorter ? GetSorterID(nb) : c.kind == kSheetOutliner ? GetOutlinerID(nb) : FirstSheet(nb);
        SetFrontSheet(doc.window, nb, SheetRef{id, c.kind});
        EXPECT_EQ(ReturnSheetButtonID(doc.window), c.button) << c.title;
        Str255 text{};
        GetTitleText(text, 255);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), c.title);
        // The maximum leaves out the length byte: "Outline" has 7 characters and is cut to 3, so
        // text[0] is 3.
        GetTitleText(text, 3);
        EXPECT_EQ(text[0], std::min<size_t>(3, std::strlen(c.title))) << "cut to the maximum";
    }
}

TEST_F(Strip, AClickPerformsTheButtonAndTheLitViewButtonStaysLit)
{
    Draw();
    Handle nb = doc.Notebook();
    const int16_t sheets = NotebookHeader(nb)->sheetCount;
    // Adding a sheet also makes it current. The arrow clicks below depend on that: previous goes
    // back to the first sheet, next returns to the added one.
    EXPECT_EQ(Gesture({CentreAt(newPageButton)}), 1) << "the new-sheet slot holds the data sheet's button";
    EXPECT_EQ(NotebookHeader(nb)->sheetCount, sheets + 1) << "a data sheet was added and shown";
    const int16_t added = NotebookHeader(nb)->currentSheetId;
    EXPECT_NE(added, FirstSheet(nb));

    EXPECT_EQ(Gesture({Centre(kPreviousSheetButton)}), 1);
    EXPECT_EQ(NotebookHeader(nb)->currentSheetId, FirstSheet(nb)) << "the previous data sheet is shown";
    EXPECT_FALSE(Entry(kPreviousSheetButton).flags & kButtonLit) << "a push button is not left lit";
    // The next-sheet arrow is among the four entries whose lighting a click takes over while it is tracked.
    EXPECT_EQ(Gesture({Centre(kNextSheetButton)}), 1);
    EXPECT_EQ(NotebookHeader(nb)->currentSheetId, added);
    EXPECT_FALSE(Entry(kNextSheetButton).flags & kButtonLit);
    EXPECT_TRUE(Entry(kDataViewButton).flags & kButtonLit) << "lit again after the arrow's tracking";

    // Points are given as v, then h: this one is 500 across, well right of the strip's end at 274.
    EXPECT_EQ(Gesture({{5, 500}}), 0) << "a click beside every button";
}

TEST_F(Strip, SlidingOffAViewButtonPerformsNothingAndRelightsThePreviousOne)
{
    Draw();
    const int16_t drawings = NotebookHeader(doc.Notebook())->drawingCount;
    const Point page = Centre(kPageViewButton);
    // The press is on the button but the release is 40 points above it, so the click is used up
    // (1) without an action.
    EXPECT_EQ(Gesture({page, {int16_t(page.v - 40), page.h}}), 1);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->drawingCount, drawings) << "no page was made or shown";
    EXPECT_TRUE(Entry(kDataViewButton).flags & kButtonLit);
    EXPECT_FALSE(Entry(kPageViewButton).flags & kButtonLit);
}

TEST_F(Strip, ADisabledButtonBeepsAndDoesNothing)
{
    Draw();
    Record();
    // RecordingClass now answers 0 to the check, so the strip must stop before it sends
    // kMsgDoButton and gDone stays empty.
    gEnabled = false;
    // The beep counter is compared with its earlier value, since it may not start at zero.
    const uint32_t beeps = HeadlessBeepCount();
    EXPECT_EQ(Gesture({Centre(kNextSheetButton)}), 1);
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
    EXPECT_TRUE(gDone.empty());
    ASSERT_FALSE(gChecked.empty());
    EXPECT_EQ(gChecked.back(), kNextSheetButton);
}

TEST_F(Strip, ThePopUpActsWhileTheMouseIsHeldAndIsNotLeftLit)
{
    Draw();
    Record();
    const Point title = Centre(kTitleButton);
    // The drag moves only 3 points and ends over the button, so a second action at the release
    // would show up as a second entry in gDone.
    EXPECT_EQ(Gesture({title, {title.v, int16_t(title.h + 3)}}), 1);
    ASSERT_EQ(gDone.size(), 1u) << "once, not again at the release";
    EXPECT_EQ(gDone[0].id, kTitleButton);
    EXPECT_TRUE(gDone[0].heldDown);
    EXPECT_FALSE(Entry(kTitleButton).flags & kButtonLit);
}

TEST_F(Strip, LightingFollowsTheWindowsKindAndResetsToThePage)
{
    Draw();
    // The result says whether a lit button was found: the first call puts one out and gives 1, the
    // second finds none and gives 0.
    EXPECT_EQ(ClearScrollBarButtons(doc.window), 1);
    EXPECT_EQ(ClearScrollBarButtons(doc.window), 0) << "nothing lit any more";
    // This lights the page button even though the window shows a data sheet; SetScrollButton below
    // goes by the window's kind and brings the data button back.
    ResetPageScrollButton(doc.window);
    EXPECT_TRUE(Entry(kPageViewButton).flags & kButtonLit);
    EXPECT_EQ(GetControl32BitValue(Control(kPageViewButton)), 1);
    SetScrollButton(doc.window);
    EXPECT_TRUE(Entry(kDataViewButton).flags & kButtonLit);
    EXPECT_FALSE(Entry(kPageViewButton).flags & kButtonLit);
}

TEST_F(Strip, ANewPageSizeStretchesABackgroundsFullPageRectangleAndMovesOtherElementsByTheirCentres)
{
    // Coordinates are in 256ths of a point.
    constexpr int32_t kPt = 256;
    ElementTableHandle table;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    ProcPtr rectClass{};
    ToolToClass(kDrawingTypeRect, &rectClass);
    const LargeRectRec shapes[] = {
        {0, 0, (792 - 15) * kPt, 612 * kPt},           // within 16 points of the old page: the full page
        {0, 0, (792 - 16) * kPt, 612 * kPt},           // 16 points short: moved by its centre
        {100 * kPt, 100 * kPt, 200 * kPt, 200 * kPt},  // an ordinary element
    };
    std::vector<int16_t> index;
    for (const LargeRectRec& r : shapes) {
        const int16_t i = MakeNewElement(doc.window, table, kDrawingTypeRect, rectClass);
        ASSERT_GE(i, 0);
        // Both rectangles are set because the adjustment has to change both; the checks below read
        // each of them.
        ElementAt(table, i)->bounds = r;
        ElementAt(table, i)->defRect = r;
        index.push_back(i);
    }
    WStateHandle state(NewHandleClear(sizeof(WStateRec)));
    // The handle holds only zeroed bytes, so the record is constructed in place to get its member
    // defaults.
    new (*state) WStateRec();
    (**state).docHeight = 1584 * kPt;   // the new size: twice the page each way
    (**state).docWidth = 1224 * kPt;
    DrawRec record{};
    record.flags = kDrawRecBackground;
    record.window = doc.window;
    record.elements = table;
    record.windowState = state;
    // Both points passed are the old 792 by 612 size; the new size comes from the window state.
    AdjustForNewPageSize(&record, LargePointRec{792 * kPt, 612 * kPt}, LargePointRec{792 * kPt, 612 * kPt});

    const LargeRectRec full = ElementAt(table, index[0])->bounds;
    EXPECT_EQ(full.bottom, 1584 * kPt);
    EXPECT_EQ(full.right, 1224 * kPt);
    EXPECT_EQ(ElementAt(table, index[0])->defRect.bottom, 1584 * kPt);
    const LargeRectRec shortOne = ElementAt(table, index[1])->bounds;
    EXPECT_EQ(shortOne.bottom - shortOne.top, (792 - 16) * kPt) << "moved, not stretched";
    // The height of 776 points puts the old centre at 388; doubled with the page, it lands at 776,
    // which is 792 - 16.
    EXPECT_EQ((shortOne.top + shortOne.bottom) / 2, (792 - 16) * kPt) << "its centre mapped to the new page";
    const LargeRectRec plain = ElementAt(table, index[2])->bounds;
    // The element's centre goes from 150 to 300 points while its height stays 100, so its top is
    // at 250.
    EXPECT_EQ(plain.top, 250 * kPt);
    EXPECT_EQ(plain.left, 250 * kPt);

    // The limit is in points and the values in 256ths: a difference of 4095 is close, 4096 is not.
    // This is why the shape 15 points short is stretched and the one 16 points short is moved.
    EXPECT_EQ(RealCloseTo(0, 16 * kPt - 1, 16), 1);
    EXPECT_EQ(RealCloseTo(0, 16 * kPt, 16), 0) << "strictly less";
    DeleteATable(doc.window, table, 1);
    DisposeHandle(state);
}

TEST_F(Strip, EveryDrawingTakesTheNewPageSizeAndOnlyBackgroundsMoveTheirElements)
{
    constexpr int32_t kPt = 256;
    Handle nb = doc.Notebook();
    ProcPtr rectClass{};
    ToolToClass(kDrawingTypeRect, &rectClass);
    // A page and a background, each with one full-page rectangle and a window state of one 612 x 792 page.
    struct Drawing { ElementTableHandle table; WStateHandle state; int16_t id; int16_t element; };
    std::vector<Drawing> drawings;
    // The order matters below: drawings[0] is the plain page and drawings[1] the background.
    for (uint16_t flags : {uint16_t(0), kDrawRecBackground}) {
        Drawing d{};
        EXPECT_EQ(MakeNewElemTable(&d.table, 0), 1);
        d.element = MakeNewElement(doc.window, d.table, kDrawingTypeRect, rectClass);
        ElementAt(d.table, d.element)->bounds = ElementAt(d.table, d.element)->defRect = {0, 0, 792 * kPt, 612 * kPt};
        d.state = WStateHandle(NewHandleClear(sizeof(WStateRec)));
        new (*d.state) WStateRec();
        WStateRec& s = **d.state;
        s.classProc = ProcedureID(DrawWindClass);
        s.classData = d.table;
        s.pageHeight = s.docHeight = 792 * kPt;
        s.pageWidth = s.docWidth = 612 * kPt;
        s.pagesDown = s.pagesAcross = 1;
        const int16_t index = GetOpenDrawing(nb);
        ASSERT_GE(index, 0);
        // Raising the notebook's counter first gives each drawing an id of its own, which
        // RemoveDrawWindow needs at the end.
        d.id = int16_t(++NotebookHeader(nb)->lastDrawingId);
        DrawRec& rec = *NotebookDrawingAt(nb, index);
        rec.flags = flags;
        rec.id = d.id;
        rec.window = doc.window;
        rec.elements = d.table;
        rec.drawInfo = Handle::FromId(kNoWindowMarker);
        rec.windowState = d.state;
        drawings.push_back(d);
    }
    SetIndexTable(nb);
    // Only the notebook's page setup gets the new size here; UpdatePageSizes has to carry it into
    // each drawing's window state.
    NotebookHeader(nb)->pageSetup.pageHeight = 1000 * kPt;
    NotebookHeader(nb)->pageSetup.pageWidth = 700 * kPt;
    const int16_t front = NotebookHeader(nb)->currentSheetId;

    UpdatePageSizes();
    for (const Drawing& d : drawings) {
        EXPECT_EQ((**d.state).pageHeight, 1000 * kPt);
        // With one page across, the document is as wide as the page: 700 points.
        EXPECT_EQ((**d.state).docWidth, 700 * kPt);
    }
    EXPECT_EQ(ElementAt(drawings[0].table, drawings[0].element)->bounds.bottom, 792 * kPt) << "a page's elements stay";
    EXPECT_EQ(ElementAt(drawings[1].table, drawings[1].element)->bounds.bottom, 1000 * kPt) << "the background's page";
    EXPECT_EQ(ElementAt(drawings[1].table, drawings[1].element)->bounds.right, 700 * kPt);
    SheetRef shown{};
    GetFrontSheet(doc.window, &shown);
    EXPECT_EQ(shown.kind, kSheetData) << "the sheet in front before is in front again";
    EXPECT_EQ(NotebookHeader(nb)->currentSheetId, front);
    EXPECT_TRUE(CheckIfDirty());

    for (const Drawing& d : drawings) {
        // The notebook's record goes first, while its table and window state still exist;
        // disposing those earlier would leave the record pointing at freed handles.
        RemoveDrawWindow(nb, d.id);
        DeleteATable(doc.window, d.table, 1);
        DisposeHandle(d.state);
    }
}

}   // namespace
