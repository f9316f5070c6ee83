// SorterWindowTest.cpp - the sorter's two views over a document of slides (the slide grid and the list),
// their selection, keys, clicks and attributes, and the slide show run full screen over them; the
// rectangle fitting of slide pictures and the list size's limits as tables.
#include "document/slides/SlideManagement.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/SlideShow.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterViews.h"
#include "document/slides/SorterWindow.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "shell/DocumentCommand.h"
#include "text/TextElementClass.h"
#include "shell/ViewCommands.h"
#include "UI_Sources/UIFile/NavServices.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/GestureScript.h"
#include "tests/support/PackedFields.h"
#include "tests/support/PictureFills.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// Large coordinates count 1/256 point. A Letter page is 792 * 256 = 202752 high, which needs 32
// bits.
constexpr int32_t kPt = 256;

// Rects are written top, left, bottom, right. An 80 by 60 page in a 100 by 100 area leaves margins
// of 10 above and 20 at the left. The 792 by 612 page in 600 by 800 gets a width of 600 * 612 /
// 792 = 463 and a left edge of (800 - 463) / 2 = 168, both rounded down.
TEST(SlideRects, PagesAreCentredAndFittedKeepingTheirProportions)
{
    struct Case {
        Rect r, page;
        int16_t centred;   // CenterAdjust's answer
        Rect afterCentre, afterFit;
    } const cases[] = {
        // A page that fits is centred at its size; one that does not is left and then fitted.
        {{0, 0, 100, 100}, {0, 0, 80, 60}, 0, {10, 20, 90, 80}, {10, 20, 90, 80}},
        {{0, 0, 100, 100}, {0, 0, 80, 120}, 1, {0, 0, 100, 100}, {17, 0, 83, 100}},
        // Taller than wide: the width shrinks, centred across.
        {{0, 0, 600, 800}, {0, 0, 792, 612}, 1, {0, 0, 600, 800}, {0, 168, 600, 631}},
    };
    for (const Case& c : cases) {
        Rect r = c.r;
        EXPECT_EQ(CenterAdjust(&r, &c.page), c.centred);
        EXPECT_TRUE(EqualRect(&r, &c.afterCentre)) << r.top << "," << r.left << "," << r.bottom << "," << r.right;
        // The fit works on the rectangle the centring left behind. A page already centred at its
        // own size has the right proportions, so this second call leaves it alone.
        ProporAdjust(&r, &c.page);
        EXPECT_TRUE(EqualRect(&r, &c.afterFit)) << r.top << "," << r.left << "," << r.bottom << "," << r.right;
    }
    Rect r = {0, 0, 10, 20};
    // The two fractions are 16.16 fixed point, across first: 0x10000 is 1 and 0x4000 is a quarter.
    // The 10 by 20 rectangle has 100 points to spare down and 200 across, so its top is 25 and its
    // left 200.
    PositionTwoRects(Point{0, 0}, Point{110, 220}, &r, 0x10000, 0x4000);   // all the way right, a quarter down
    EXPECT_TRUE(EqualRect(&r, &(const Rect&)Rect{25, 200, 35, 220}));
}

// With step set, the change is added to the size; without it, the change is the new size. So 12 +
// 120 = 132 is held at 127 and 12 - 10 = 2 at 6, while a plain 24 is taken as it is.
TEST(ListSize, IsHeldBetween6And127PointsWithOneBeep)
{
    struct Case {
        uint8_t size;
        int8_t change;
        bool step;
        uint8_t result;
        uint32_t beeps;
    } const cases[] = {{12, 120, true, 127, 1}, {12, 4, false, 6, 1}, {12, 1, true, 13, 0}, {12, -10, true, 6, 1},
                       {12, 24, false, 24, 0}, {127, 1, true, 127, 1}};
    for (const Case& c : cases) {
        // The beep counter runs on across cases, so each case compares against its own starting
        // value.
        const uint32_t before = HeadlessBeepCount();
        EXPECT_EQ(StepListSize(c.size, c.change, c.step), c.result) << int(c.size) << " " << int(c.change);
        EXPECT_EQ(HeadlessBeepCount() - before, c.beeps) << int(c.size) << " " << int(c.change);
    }
}

// A document of slides on Letter pages (612 x 792 points), each with a black box at its own place, shown in
// the document window's sorter.
class SorterWindow : public ::testing::Test {
protected:
    DataDocumentFixture doc;
    // Sheet ids in the order the pages were made. Tests recognise a slide by them after deletions
    // and moves have changed its index.
    std::vector<int16_t> pages;

    void MakeSlides(int count)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
            // The new sheet's id is not returned by the command, so it is read from the header
            // before another drawing is made.
            const int16_t page = NotebookHeader(doc.Notebook())->lastDrawingId;
            const std::string name = "Slide " + std::to_string(i + 1);
            // The title is a Pascal string: the length byte is set here and the characters are
            // copied in behind it.
            unsigned char title[64] = {uint8_t(name.size())};
            std::memcpy(title + 1, name.data(), name.size());
            ASSERT_TRUE(SetOutlinerPTitle(doc.window, page, title));
            WStateHandle state = PageState(page);
            ASSERT_TRUE(state);
            (**state).pageHeight = 792 * kPt;
            (**state).pageWidth = 612 * kPt;
            // Each box starts 150 points further down, so pages can be told apart by their
            // pictures: 100 to 250 on the first, 250 to 400 on the second. From the fifth page on,
            // the box (700 to 850) runs past the page's 792 points, so tests that look at boxes
            // use the early pages.
            BoxOnPage(state, 100 + 150 * i, 100, 250 + 150 * i, 300);
            pages.push_back(page);
        }
    }
    void TearDown() override
    {
        // The show goes first because it draws from the slides that are deleted below.
        EndSlideShow();
        CommitUndo(doc.window);
        // A test may have left another sorter, or none, in the global, so it is fetched again
        // before the slides are counted. The loop deletes index 0 each time and ends only because
        // each deletion lowers the count.
        gSorterList = GetSorterHandle();
        while (SorterSlideCount(gSorterList) > 0)
            DeleteSlide(0);
    }
    // Shows the sorter in the window: command 'GOTH' the slide view, 'GOLS' the list.
    void Show(uint32_t command)
    {
        // The list is shown first in either case, so the slide view is always entered from the
        // list. A test that needs the slide view opened directly has to send the command itself.
        ViewMenuSorter(FOUR_CHAR_CODE("GOLS"));
        if (command != FOUR_CHAR_CODE("GOLS"))
            ViewMenuSorter(command);
        ASSERT_EQ(doc.State().classProc, command == FOUR_CHAR_CODE("GOLS") ? ProcedureID(SorterClass)
                                                                           : ProcedureID(SlideClass));
        // Slide(), Sorter() and Selected() read through gSorterList, so the globals must be set
        // for this window before the count is checked or a test looks at a slide.
        SetSorterGlobals(doc.window);
        ASSERT_EQ(SorterSlideCount(gSorterList), int16_t(pages.size()));
    }

    WStateHandle PageState(int16_t page) const
    {
        // The drawing record is copied into a local, and only its state handle is passed on. An
        // unknown page gives a null handle, which callers have to test for.
        DrawRec rec{};
        return IDtoDrawHandle(doc.Notebook(), page, &rec) ? WStateHandle(rec.windowState) : WStateHandle();
    }
    DrawRec* Drawing(int16_t page) const
    {
        // Unlike PageState, this answers a pointer to the record itself, so that tests can change
        // the page's flags in place. It should be used at once and not kept across calls that may
        // move the record.
        DrawRec* rec = nullptr;
        return IDtoPDrawHandle(doc.Notebook(), page, &rec) ? rec : nullptr;
    }
    static void BoxOnPage(WStateHandle state, int t, int l, int b, int r)
    {
        ElementTableHandle table((**state).classData);
        ASSERT_TRUE(IsElementTable(table));
        ASSERT_GE(test_support::AddBlackBox(table, t, l, b, r), 0);
    }
    // The reference points into the sorter handle's block, so it must not be held while slides are
    // added or deleted. The index is not checked here.
    SorterSlideRec& Slide(int16_t i) const { return *SorterSlideAt(gSorterList, i); }
    SorterRec& Sorter() const { return *reinterpret_cast<SorterRec*>(*gSorterList); }
    std::vector<int16_t> Selected() const
    {
        // The answer lists slide indices in ascending order, whatever order they were selected in;
        // that order is in each slide's selectOrder.
        std::vector<int16_t> selected;
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
            if (Slide(i).flags & kSlideSelected)
                selected.push_back(i);
        return selected;
    }
    // A click as the application hands it to the class: the point in the window.
    int16_t ContentClick(Point where, uint16_t modifiers = 0, uint32_t count = 1)
    {
        ClickRec click{};
        click.where = where;
        click.modifiers = modifiers;
        click.window = doc.window;
        click.clickCount = count;
        // The message goes straight to the class that is showing, past the event queue. Only the
        // modifiers in the record are set this way; code that asks the keyboard itself needs the
        // keys held as well.
        return QVSendMessage(doc.State().classProc, kMsgContentClick, doc.window, &click);
    }
    Rect CellInWindow(int16_t i) const
    {
        LargeRectRec cell{};
        // A slide's frame is filled in when the view draws, so the window has to be updated before
        // this is called. The bytes are copied out to a properly typed rectangle and then
        // converted to the window's coordinates.
        std::memcpy(&cell, Slide(i).frame, sizeof cell);
        Rect r{};
        LargeRectToRect(doc.window, &cell, &r);
        return r;
    }
};

// A document saved before its sorter was ever shown keeps no slides in it: opened again, either view of the
// sorter fills its slides from the outline's pages, also when the outline was shown (and left) first.
TEST_F(SorterWindow, ADocumentSavedBeforeItsSorterWasShownOpensWithItsSlides)
{
    MakeSlides(3);
    test_support::ScratchFolder folder("sorter-reopen");
    const std::string path = folder.Path("deck.qv7");
    // The helper answers an error text, so an empty string means the save succeeded.
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    struct Case {
        const char* why;
        bool outlineFirst;
        uint32_t view;
    } const cases[] = {
        {"the list", false, FOUR_CHAR_CODE("GOLS")},
        {"the slide view", false, FOUR_CHAR_CODE("GOTH")},
        {"the outline, then the list", true, FOUR_CHAR_CODE("GOLS")},
        {"the outline, then the slide view", true, FOUR_CHAR_CODE("GOTH")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case closes the document the one before it opened, so every view starts from a
        // freshly read file. The fixture's window is replaced once the file is loaded again.
        DataWindClass(kMsgClose, doc.window, nullptr);
        FileParamRec record{};
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
        ASSERT_EQ(LoadNotebook(&record), 1);
        doc.window = GetCurrentDocumentWindow();
        if (c.outlineFirst) {
            ASSERT_EQ(DisplaySheet(doc.window, NotebookHeader(doc.Notebook())->outlinerId, kSheetOutliner), 1);
        }
        // The command is sent directly and not through Show(), which visits the list first: that
        // visit would fill the slides before the slide view had to do it.
        ViewMenuSorter(c.view);
        SetSorterGlobals(doc.window);
        ASSERT_EQ(SorterSlideCount(gSorterList), 3);
        for (int16_t i = 0; i < 3; ++i)
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(Slide(i).name + 1), Slide(i).name[0]),
                      "Slide " + std::to_string(i + 1));
    }
}

TEST_F(SorterWindow, TheSlideViewLaysTheSlidesOutByTheWindowsWidthWithThumbnailsOfTheirPages)
{
    MakeSlides(3);
    // The window is made far wider than three cells, so the number per row is limited by the
    // slides there are and not by the width.
    SizeWindow(doc.window, 1200, 500, true);
    Show(FOUR_CHAR_CODE("GOTH"));
    EXPECT_TRUE(Sorter().flags & kSorterSlideViewShown);
    EXPECT_EQ(SlideSorterWindow, doc.window);
    EXPECT_EQ(Sorter().slidesPerRow, 3) << "wider than all three: one row of them";
    for (int16_t i = 0; i < 3; ++i) {
        PicHandle thumb = PicHandle::FromId(Slide(i).thumbnail);
        ASSERT_TRUE(thumb && IsValidHdl(thumb)) << i;
        const Rect frame = QDGetPictureFrame(thumb);
        // 792 / 8 is 99, and 612 / 8 is 76.5, cut down to 76.
        EXPECT_EQ(frame.bottom, 99) << "1/8 of a Letter page";
        EXPECT_EQ(frame.right, 76);
    }
    SizeWindow(doc.window, 200, 300, true);
    QVSendMessage(ProcedureID(SlideClass), kMsgSizeStructure, doc.window, nullptr);
    EXPECT_EQ(Sorter().slidesPerRow, 1);
    EXPECT_LE(gActiveRect.bottom, doc.State().viewRect.bottom) << "the grid never reaches below the content";
    // A cell is the thumbnail's 99 points plus 50, and the bound allows one point less for each: 3
    // * 148 * 256 = 113664. The height is in 1/256 point, hence kPt.
    EXPECT_GT(doc.State().docHeight, 3 * (99 + 50 - 1) * kPt) << "three rows to scroll through";

    // Drawing puts each slide's cell into its entry; the thumbnail lands inside it.
    UpdateWindow(doc.window, 0);
    const Rect first = CellInWindow(0);
    EXPECT_EQ(first.bottom - first.top, 99 + 50);
    EXPECT_EQ(CellInWindow(1).top, first.bottom);
    // A thumbnail is rebuilt only when its page changed, unless forced; one without a page window is kept.
    const uint32_t kept = Slide(0).thumbnail;
    // An argument of 0 rebuilds only what is marked stale, and 1 forces a rebuild. The same handle
    // id afterwards shows that the picture was not made again.
    UpdateSlideThumbNails(0);
    EXPECT_EQ(Slide(0).thumbnail, kept);
    (**PageState(pages[0])).thumbnailsStale = 1;
    UpdateSlideThumbNails(0);
    EXPECT_NE(Slide(0).thumbnail, kept);
    // Rebuilding clears the mark, otherwise the thumbnail would be made anew at each later update.
    EXPECT_EQ((**PageState(pages[0])).thumbnailsStale, 0);
    const uint32_t unlinked = Slide(2).thumbnail;
    Slide(2).pageWindow = 0;
    UpdateSlideThumbNails(1);
    EXPECT_EQ(Slide(2).thumbnail, unlinked) << "no page window: kept even when forced";
}

// A thumbnail shows its page's text at the page's scale: a text box along the page's top right draws its words
// inside the box's place in the thumbnail, not at their full size across the slide.
TEST_F(SorterWindow, AThumbnailDrawsItsTextBoxesToScale)
{
    MakeSlides(1);
    TrackerRec t{};
    NewTrackerObject(&t);
    // The text box is made by the two messages a mouse drag would cause: setup with an empty
    // rectangle at the anchor, then creation once the current rectangle has its full size.
    t.creating = 1;
    t.anchor = {16 * kPt, 350 * kPt};
    t.startRect = {16 * kPt, 350 * kPt, 16 * kPt, 350 * kPt};
    ASSERT_EQ(TXClass(kMsgSetup, doc.window, &t), 1);
    t.currentRect = {16 * kPt, 350 * kPt, 64 * kPt, 600 * kPt};
    t.image.defRect = t.currentRect;
    const int16_t answer = TXClass(kMsgCreate, doc.window, &t);
    // The answer is the new element's index plus 1, so 0 or less means that nothing was made, and
    // the index is answer - 1.
    ASSERT_GT(answer, 0);
    ASSERT_TRUE(InitATXClassObject(doc.window, WindowDrawingTable(doc.window), int16_t(answer - 1), "WWWW MMMM"));
    // The text must be in place before the slide view is shown, because showing it builds the
    // thumbnail examined below.
    Show(FOUR_CHAR_CODE("GOTH"));
    PicHandle thumb = PicHandle::FromId(Slide(0).thumbnail);
    ASSERT_TRUE(thumb && IsValidHdl(thumb));
    const Rect frame = QDGetPictureFrame(thumb);   // 1/8 of the page: the box 2 to 8 pixels down, 43 on across
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 32, &frame, nullptr, nullptr, 0), noErr);
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    // The port and device are saved before the switch and restored before the world is disposed,
    // so the disposed world is never the current port.
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    test_support::EraseToWhite();
    DrawPicture(thumb, &frame);
    int inBox = 0, below = 0;   // pixels inked at all: small letters are grey
    // The text box covers 16 to 64 points down and 350 to 600 across, which is 2 to 8 and 43 to 75
    // in the thumbnail. The page's black box ends at 300 / 8 = 37 across, so starting at 43 keeps
    // it out of both counts. Rows from 9 down must stay blank.
    for (int v = frame.top; v < frame.bottom; ++v)
        for (int h = frame.left + 43; h < frame.right; ++h) {
            RGBColor c{};
            GetCPixel(int16_t(h), int16_t(v), &c);
            (v < frame.top + 9 ? inBox : below) += c.red < 0xE000 ? 1 : 0;
        }
    SetGWorld(port, device);
    DisposeGWorld(world);
    EXPECT_GT(inBox, 0) << "the words are drawn";
    EXPECT_EQ(below, 0) << "and nothing of them below their box";
}

TEST_F(SorterWindow, TheSlideBoxesFollowTheWindowScale)
{
    MakeSlides(1);
    Show(FOUR_CHAR_CODE("GOTH"));
    const unsigned char two[] = {1, '2'};
    Rect compact = {0, 0, 200, 200}, normal = compact;
    // The scale is a ratio packed into one value, numerator in the upper 16 bits: 0x00100001 is
    // 16/1 and 0x00010001 is 1/1. The answer tells whether the compact box was chosen. The
    // rectangle goes in as the slide's frame and comes back as the number box.
    EXPECT_EQ(MakeNumRect(two, &compact, 0x00100001), 1);
    EXPECT_EQ(compact.bottom - compact.top, 8) << "the compact box at 16/1";
    EXPECT_EQ(compact.left, 3);
    EXPECT_EQ(MakeNumRect(two, &normal, 0x00010001), 0);
    EXPECT_EQ(normal.left, 5);
    EXPECT_EQ(normal.top, 5);
    Rect exclude{};
    const Rect frame = {0, 0, 200, 200};
    GetExcludedRect(&exclude, &frame, 2);
    EXPECT_EQ(exclude.bottom - exclude.top, normal.bottom - normal.top) << "a square as tall as the number box";
    EXPECT_EQ(exclude.right - exclude.left, normal.bottom - normal.top);
    // The square's place depends on the number box. If that box were 12 high and ended at 20, the
    // square would run from 20 + 6 = 26 to 38.
    EXPECT_EQ(exclude.left, normal.right + (normal.bottom - normal.top) / 2);
    EXPECT_EQ(exclude.top, normal.top + 1);
}

TEST_F(SorterWindow, AClickSelectsASlideWithTheOutlineItemsUnderItAndShiftToggles)
{
    MakeSlides(5);
    Show(FOUR_CHAR_CODE("GOTH"));
    UpdateWindow(doc.window, 0);
    const int8_t levels[] = {0, 1, 2, 1, 0};
    for (int16_t i = 0; i < 5; ++i)
        Slide(i).level = levels[i];
    // The levels are 0, 1, 2, 1, 0. Slides 1 to 3 lie deeper than slide 0 and go with it; slide 4
    // is back at level 0 and ends the run.
    SetHilites(doc.window, 0, 3);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{0, 1, 2, 3})) << "its deeper followers, not the next top slide";
    EXPECT_EQ(Sorter().currentSlide, 0);
    SetSelectOrder();
    // The global holds the order the next selected slide will get: four are selected, so 5. With
    // none selected it goes back to 1.
    EXPECT_EQ(selectOrder, 5);

    ClearHilites(doc.window, 3);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(selectOrder, 1);
    EXPECT_EQ(Sorter().currentSlide, -1);

    // With all levels equal no slide has followers, so each click below selects one slide only.
    for (int16_t i = 0; i < 5; ++i)
        Slide(i).level = 0;
    const Rect second = CellInWindow(1);
    // Sixty pixels below the cell's top is clear of the number and exclude boxes, which sit at the
    // top and would take the click differently.
    const Point inside = {int16_t(second.top + 60), int16_t((second.left + second.right) / 2)};
    ContentClick(inside);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{1}));
    const Rect fourth = CellInWindow(3);
    // 0x38 is the Shift key's code. It is held down as well as passed in the modifiers because
    // SetHilites, called directly below, has no modifiers argument and can learn of Shift only
    // from the keyboard.
    const uint32_t shift[] = {0x38};
    HeadlessHoldKeys(shift, 1);
    ContentClick(Point{int16_t(fourth.top + 60), int16_t((fourth.left + fourth.right) / 2)}, shiftKey);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(Slide(3).selectOrder, 2);
    // Shift-clicking a selected slide takes it out, with select order 0.
    SetHilites(doc.window, 1, 3);
    // The key is released before the checks, so that a failure or a later test does not find Shift
    // still down.
    HeadlessHoldKeys(nullptr, 0);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{3}));
    EXPECT_EQ(Slide(1).selectOrder, 0);

    SelectAllSlides(doc.window, 3);
    EXPECT_EQ(Selected().size(), 5u);
    EXPECT_EQ(Slide(4).selectOrder, 5);
}

TEST_F(SorterWindow, TheExcludeBoxTogglesTheShowWithoutTouchingTheSelection)
{
    MakeSlides(2);
    Show(FOUR_CHAR_CODE("GOTH"));
    UpdateWindow(doc.window, 0);
    Rect frame = CellInWindow(1);
    // The exclude box is placed inside the cell's 1-pixel border, so the cell is inset before the
    // box is worked out; otherwise the click would be aimed slightly off.
    InsetRect(&frame, 1, 1);
    Rect box{};
    GetExcludedRect(&box, &frame, 2);
    const Point centre = {int16_t((box.top + box.bottom) / 2 + 1), int16_t((box.left + box.right) / 2 + 1)};
    ClearHilites(doc.window, 3);
    SetHilites(doc.window, 0, 3);
    EXPECT_EQ(ContentClick(centre), 1);
    // The mark is kept in the page's drawing record and not in the sorter's slide, so it is read
    // from there.
    EXPECT_TRUE(Drawing(pages[1])->flags & kDrawExcludedFromShow);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{0})) << "the selection stays as it was";
    EXPECT_EQ(ContentClick(centre), 1);
    EXPECT_FALSE(Drawing(pages[1])->flags & kDrawExcludedFromShow);
}

TEST_F(SorterWindow, TheListViewsKeysSelectAndDeleteButOneSlideAlwaysStays)
{
    MakeSlides(4);
    Show(FOUR_CHAR_CODE("GOLS"));
    UpdateWindow(doc.window, 0);
    ClearHilites(doc.window, 0);
    doc.Press(DataDocumentFixture::kLeft);
    EXPECT_TRUE(Selected().empty()) << "left with no selection does nothing";
    doc.Press(DataDocumentFixture::kRight);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{0})) << "right with no selection takes the first";
    doc.Press(DataDocumentFixture::kDown);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{1}));

    // Two selected: both go, the outline with them.
    Slide(3).flags |= kSlideSelected;
    // The flag was set directly in the slide, past the selecting code, so the order has to be
    // worked out again before the key is pressed. Slides 1 and 3 are now selected, which leaves
    // pages 0 and 2.
    SetSelectOrder();
    const int16_t pagesBefore = OutlineItemCount(gOut);
    HeadlessResetModalScripts();
    // Five answers are more than the first deletion needs; the rest serve the deletions further
    // down, and the reset at the end drops what is left over.
    for (int i = 0; i < 5; ++i)
        HeadlessScriptModal(HeadlessModal().Answer(1));   // the user agrees to each page's deletion
    doc.Press(0x33);
    ASSERT_EQ(SorterSlideCount(gSorterList), 2);
    EXPECT_EQ(Slide(0).sheetId, pages[0]);
    EXPECT_EQ(Slide(1).sheetId, pages[2]);
    EXPECT_LT(OutlineItemCount(gOut), pagesBefore);
    // Every slide selected: one stays.
    SelectAllSlides(doc.window, 0);
    // Two slides are left and both are selected: one press removes one of them, and the next press
    // finds a single slide and removes nothing.
    doc.Press(0x33);
    EXPECT_EQ(SorterSlideCount(gSorterList), 1);
    doc.Press(0x33);
    EXPECT_EQ(SorterSlideCount(gSorterList), 1) << "the last slide is never deleted";
    HeadlessResetModalScripts();
}

TEST_F(SorterWindow, TheSlideViewTakesItsArrowsAndDeleteAsTypedKeys)
{
    MakeSlides(3);
    Show(FOUR_CHAR_CODE("GOTH"));
    UpdateWindow(doc.window, 0);
    ClearHilites(doc.window, 0);
    // Each key as the keyboard types it: the key code with its control character.
    doc.Press(DataDocumentFixture::kRight, 0, 0x1D);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{0})) << "right with no selection takes the first";
    // The selection runs 0, down to 1, up to 0, right to 1 and 2, then left to 1, so the deletion
    // below takes the middle slide and pages 0 and 2 remain.
    doc.Press(DataDocumentFixture::kDown, 0, 0x1F);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{1}));
    doc.Press(DataDocumentFixture::kUp, 0, 0x1E);
    doc.Press(DataDocumentFixture::kRight, 0, 0x1D);
    doc.Press(DataDocumentFixture::kRight, 0, 0x1D);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{2}));
    doc.Press(DataDocumentFixture::kLeft, 0, 0x1C);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{1}));

    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Answer(1));   // the user agrees to the page's deletion
    doc.Press(0x33, 0, 0x08);
    ASSERT_EQ(SorterSlideCount(gSorterList), 2);
    EXPECT_EQ(Slide(0).sheetId, pages[0]);
    EXPECT_EQ(Slide(1).sheetId, pages[2]);
    HeadlessResetModalScripts();
}

TEST_F(SorterWindow, ARowHeldBelowTheListScrollsItAndLandsPastTheRowsThatShowed)
{
    MakeSlides(24);
    Show(FOUR_CHAR_CODE("GOLS"));
    SizeWindow(doc.window, 500, 220, true);
    // The class is told of the new size by message, and the window is drawn afterwards, so that
    // the row frames measured below belong to the small window.
    QVSendMessage(doc.State().classProc, kMsgSizeStructure, doc.window, nullptr);
    UpdateWindow(doc.window, 0);
    SetSorterGlobals(doc.window);
    ClearHilites(doc.window, 0);
    const Rect content = doc.State().viewRect;
    const Rect first = CellInWindow(0);
    const int16_t row = int16_t(CellInWindow(1).top - first.top);
    ASSERT_GT(row, 0);
    // This is how many whole rows fit between the first row's top and the bottom of the content. A
    // drop that ignored the scrolling could not land beyond it.
    const int shown = (content.bottom - first.top) / row;
    ASSERT_LT(shown, 24) << "the list is taller than the window";

    // Pressed on the first row, dragged below the content and held there (still within 2 pixels).
    const Point from = {int16_t((first.top + first.bottom) / 2), int16_t(first.left + 40)};
    const Point below = {int16_t(content.bottom + 6), from.h};
    std::vector<Point> path;
    // The mouse goes down in six steps from the press, so the drag is under way before it leaves
    // the content. The press itself is put in front of them.
    for (int k = 1; k <= 6; ++k)
        path.push_back(Point{int16_t(from.v + (below.v - from.v) * k / 6), from.h});
    path.insert(path.begin(), from);
    // Eighty more points at one place keep the button down outside the content, which gives the
    // list time to scroll before the release.
    path.insert(path.end(), 80, Point{int16_t(below.v + 1), below.h});
    test_support::PostLocalGesture(doc.window, path, 1);
    DataDocumentFixture::Pump();
    SetSorterGlobals(doc.window);

    EXPECT_GT(doc.State().originV, 0) << "the list scrolled";
    // The moved slide is found by its page's id, since its index is what the drag changed.
    int16_t at = -1;
    for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
        if (Slide(i).sheetId == pages[0])
            at = i;
    EXPECT_GT(at, shown) << "the drop counts the rows scrolled past";
    // The outline also holds items that are not pages. Only pages are counted here, so that the
    // position found can be compared with a slide index.
    int16_t item = -1, n = 0;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        if (const OutlineItemRec* it = OutlineItemPtr(gOut, i); it->flags & kOutlineItemPage) {
            if (it->pageId == pages[0])
                item = n;
            ++n;
        }
    EXPECT_EQ(item, at) << "the outline follows";
}

TEST_F(SorterWindow, TheListsTextStyleChangesInTheListViewOnly)
{
    MakeSlides(2);
    Show(FOUR_CHAR_CODE("GOLS"));
    const uint8_t size = Sorter().listStyle.size;
    AttribChangeRec change{};
    change.window = doc.window;
    change.mask = kAttrIsText | kAttrTextSizeStep;
    // With the step bit in the mask, 120 is added to the present size and not taken as the size,
    // so the result passes the limit and is held at 127.
    change.text.size = 120;
    const uint32_t beeps = HeadlessBeepCount();
    EXPECT_EQ(SorterClass(kMsgSetAttributes, doc.window, &change), 1);
    EXPECT_EQ(Sorter().listStyle.size, 127);
    EXPECT_EQ(HeadlessBeepCount() - beeps, 1u);
    EXPECT_GT(test_support::Unpacked(Sorter().listStyle.rowHeight), 100 * kPt) << "the rows follow the size";
    change.mask = kAttrIsText | kAttrTextBold;
    change.text.style = bold;
    SorterClass(kMsgSetAttributes, doc.window, &change);
    EXPECT_EQ(Sorter().listStyle.style, bold);
    // The same unchanged request is sent again: bold over bold switches it off.
    SorterClass(kMsgSetAttributes, doc.window, &change);
    EXPECT_EQ(Sorter().listStyle.style, 0) << "a style toggles";
    AttribChangeRec read{};
    EXPECT_EQ(SorterClass(kMsgGetAttributes, doc.window, &read), 1);
    EXPECT_EQ(read.text.size, 127);

    ViewMenuSorter(FOUR_CHAR_CODE("GOTH"));
    change.mask = kAttrIsText | kAttrTextSize;
    change.text.size = 24;
    // An answer of 0 means the request was not taken. The size asked for is a valid one, so only
    // the view can be the reason, and the list's size must stay at 127.
    EXPECT_EQ(SlideClass(kMsgSetAttributes, doc.window, &change), 0) << "the slide view shows no list";
    EXPECT_EQ(Sorter().listStyle.size, 127);
    EXPECT_EQ(SlideClass(kMsgGetAttributes, doc.window, &read), 0);
    (void)size;
}

TEST_F(SorterWindow, TheCommandsItOffersAndASlideWhosePageIsGone)
{
    MakeSlides(3);
    Show(FOUR_CHAR_CODE("GOLS"));
    // This is the data the menu check message carries, the window first and then the command; the
    // order of the two fields has to match what the class reads.
    struct Check {
        DocWindow window;
        uint32_t command;
    };
    const auto enabled = [&](uint32_t command) {
        Check check{doc.window, command};
        return SorterClass(kMsgCheckMenu, doc.window, &check);
    };
    ClearHilites(doc.window, 0);
    // Duplicating needs a slide to copy, so it is off here and on once everything is selected.
    // Clearing and selecting all are offered even with nothing selected.
    EXPECT_EQ(enabled(FOUR_CHAR_CODE("DUPL")), 0) << "nothing selected, no current slide";
    EXPECT_EQ(enabled(FOUR_CHAR_CODE("clea")), 1);
    EXPECT_EQ(enabled(FOUR_CHAR_CODE("sall")), 1);
    for (uint32_t other : {FOUR_CHAR_CODE("copy"), FOUR_CHAR_CODE("cut "), FOUR_CHAR_CODE("past")})
        EXPECT_EQ(enabled(other), 0);
    uint32_t all = FOUR_CHAR_CODE("sall");
    EXPECT_EQ(SorterClass(kMsgMenuCommand, doc.window, &all), 1);
    EXPECT_EQ(Selected().size(), 3u);
    EXPECT_EQ(enabled(FOUR_CHAR_CODE("DUPL")), 1);

    // A slide whose page is gone counts as excluded (its row draws the mark) and can be deleted.
    Slide(1).sheetId = 999;
    EXPECT_TRUE(SlideIsExcluded(doc.Notebook(), &Slide(1)));
    EXPECT_FALSE(SlideIsExcluded(doc.Notebook(), &Slide(0)));
    // The update rectangle takes in far more than three rows, so the row of the slide without a
    // page is drawn too and must not stop the drawing.
    LUpdateRect = {0, 0, 10000 * kPt, 10000 * kPt};
    EXPECT_EQ(DrawListViewRowContents(doc.window), 1);
    ClearHilites(doc.window, 0);
    SetHilites(doc.window, 1, 0);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    DeleteSorterItems(doc.window);
    HeadlessResetModalScripts();
    EXPECT_EQ(SorterSlideCount(gSorterList), 2);
    // The slide whose page was gone has left the list, and the third has moved up into its place.
    EXPECT_EQ(Slide(1).sheetId, pages[2]);
}

// ---- The slide show --------------------------------------------------------------------------------------

TEST_F(SorterWindow, TheShowCoversTheScreenAndItsKeysStepThroughTheShownSlides)
{
    MakeSlides(4);
    Show(FOUR_CHAR_CODE("GOTH"));
    // The flag must be set before the show starts, since the pages to show are chosen then. With
    // the third left out, position 2 holds the fourth page.
    Drawing(pages[2])->flags |= kDrawExcludedFromShow;
    ASSERT_EQ(StartSlideShow(doc.window), 1);
    const WindowRef show = SlideShowWindow();
    ASSERT_NE(show, 0u);
    Rect bounds{};
    GetWindowBounds(show, kWindowContentRgn, &bounds);
    EXPECT_TRUE(EqualRect(&bounds, &(const Rect&)Rect{0, 0, 1080, 1920})) << "the main screen";
    bool fullScreen = false;
    for (const HeadlessWindowInfo& info : HeadlessWindowList())
        if (info.window == show)
            fullScreen = info.fullScreen;
    EXPECT_TRUE(fullScreen);
    ASSERT_EQ(SlideShowLength(), 3) << "the excluded slide is left out";
    EXPECT_EQ(SlideShowPage(0), pages[0]);
    EXPECT_EQ(SlideShowPage(2), pages[3]);

    // Positions follow on from one step to the next. The codes are the Mac's virtual keys: 0x7C
    // right, 0x7B left, 0x31 space, 0x7E up, 0x79 page down, 0x74 page up, 0x24 return, 0x33
    // delete, 0x7D down, 0x77 end, 0x73 home and 0x4C keypad enter. Left at position 0 stays
    // there, and position 3 equals the length of the show.
    struct Step {
        uint32_t key;
        int16_t position;
    } const steps[] = {
        {0x7C, 1}, {0x7B, 0}, {0x7B, 0}, {0x31, 1}, {0x7E, 0}, {0x79, 1}, {0x74, 0}, {0x24, 1}, {0x33, 0},
        {0x7D, 1}, {0x77, 2}, {0x73, 0}, {0x4C, 1}, {0x77, 2}, {0x7C, 3},   // the end screen after the last
    };
    for (const Step& s : steps) {
        HeadlessPostKey(show, s.key, 0);
        DataDocumentFixture::Pump();
        EXPECT_EQ(SlideShowPosition(), s.position) << "key " << s.key;
    }
    HeadlessPostClick(show, Point{500, 500});
    DataDocumentFixture::Pump();
    EXPECT_EQ(SlideShowWindow(), 0u) << "going on from the end screen ends the show";

    // A new show starts at the first slide again, so one click leads to position 1.
    ASSERT_EQ(StartSlideShow(doc.window), 1);
    HeadlessPostClick(SlideShowWindow(), Point{500, 500});
    DataDocumentFixture::Pump();
    EXPECT_EQ(SlideShowPosition(), 1) << "a click goes on";
    HeadlessPostKey(SlideShowWindow(), 0x35, 0);
    DataDocumentFixture::Pump();
    EXPECT_EQ(SlideShowWindow(), 0u) << "Escape ends it";
    EXPECT_EQ(FrontWindow(), doc.window) << "back to the sorter";
    EXPECT_EQ(doc.State().classProc, ProcedureID(SlideClass));
}

TEST_F(SorterWindow, TheShowDrawsEachPageFittedToTheScreenOnBlack)
{
    const ScreenDeviceRec screen = {{0, 0, 600, 800}, 32, false, 22};
    // The smaller screen has to be in place before the show starts, because the show takes its
    // size from it.
    ASSERT_EQ(HeadlessSetScreens(&screen, 1), noErr);
    MakeSlides(2);
    Show(FOUR_CHAR_CODE("GOTH"));
    ASSERT_EQ(StartSlideShow(doc.window), 1);
    // The second page is compared, with its box at 250 to 400 points, so a show that stayed on the
    // first page would not match.
    SlideShowStep(ShowStep::Next);
    const Rect frame = SlideShowFrame();
    EXPECT_TRUE(EqualRect(&frame, &(const Rect&)Rect{0, 168, 600, 631})) << "Letter upright, 600 high, centred";

    // The same page drawn at the same size straight into a world of its own.
    SetFrontSheet(doc.window, doc.Notebook(), SheetRef{pages[1], kSheetDrawing});
    GWorldPtr world = nullptr;
    // The world is exactly as large as the page on the screen: 631 - 168 = 463 across and 600
    // down.
    const Rect size = {0, 0, 600, 463};
    ASSERT_EQ(NewGWorld(&world, 32, &size, nullptr, nullptr, 0), noErr);
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    EraseRect(&size);
    // The whole page is mapped onto the world, both in 1/256 point. This drawing takes the
    // window's front sheet, which is why the page was brought to the front before and the sorter
    // is put back after it.
    const LargeRectRec source = {0, 0, 792 * kPt, 612 * kPt}, target = {0, 0, 600 * kPt, 463 * kPt};
    ShowDrawDirect(doc.window, &source, &target);
    SetGWorld(port, device);
    SetFrontSheet(doc.window, doc.Notebook(), SheetRef{GetSorterID(doc.Notebook()), kSheetSorter});

    const WindowRef show = SlideShowWindow();
    int differing = 0, dark = 0;
    // Every seventh pixel is compared each way, 86 rows of 67 samples. The page's box, about 113
    // by 151 pixels at this scale, covers some 340 of them, far more than the 50 dark ones asked
    // for below.
    for (int16_t v = 0; v < 600; v += 7)
        for (int16_t h = 0; h < 463; h += 7) {
            RGBColor shown{}, drawn{};
            // The page starts 168 pixels from the screen's left edge, so that is added for the
            // screen and not for the world.
            ASSERT_TRUE(HeadlessReadPixel(show, int16_t(h + 168), v, &shown));
            // GetCPixel reads from the current port, so the world is made current just for that
            // read.
            SetGWorld(world, nullptr);
            GetCPixel(h, v, &drawn);
            SetGWorld(port, device);
            // Colour components have 16 bits; dividing by 256 compares the upper 8, the depth the
            // 32-bit pixels hold.
            differing += shown.red / 256 != drawn.red / 256 || shown.blue / 256 != drawn.blue / 256;
            dark += shown.red < 0x8000;
        }
    DisposeGWorld(world);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(dark, 50) << "the page's box shows";
    // Points are vertical first, while the pixel reader takes the horizontal first. The third
    // point lies 8 pixels left of the page's edge at 168.
    for (const Point p : {Point{10, 10}, Point{590, 790}, Point{300, 160}}) {
        RGBColor c{};
        ASSERT_TRUE(HeadlessReadPixel(show, p.h, p.v, &c));
        EXPECT_EQ(c.red | c.green | c.blue, 0) << "black beside the page at " << p.h << "," << p.v;
    }
    // The show is ended before the screens are reset, so its window does not outlive the screen it
    // was fitted to.
    EndSlideShow();
    HeadlessResetScreens();
}

// A document closed while its show runs, by any route, takes the show with it: the show never draws pages
// that are gone.
TEST_F(SorterWindow, ClosingTheDocumentEndsItsShow)
{
    MakeSlides(2);
    Show(FOUR_CHAR_CODE("GOTH"));
    ASSERT_EQ(StartSlideShow(doc.window), 1);
    ASSERT_NE(SlideShowWindow(), 0u);
    DataWindClass(kMsgClose, doc.window, nullptr);
    EXPECT_EQ(SlideShowWindow(), 0u);
    DataDocumentFixture::Pump();   // a step the show's timer would have taken finds no show
    EXPECT_EQ(SlideShowWindow(), 0u);
}

TEST_F(SorterWindow, NoShowWithoutASlideToShow)
{
    MakeSlides(1);
    Show(FOUR_CHAR_CODE("GOTH"));
    Drawing(pages[0])->flags |= kDrawExcludedFromShow;
    // The check says whether there is a slide to show without opening a window: 0 while the only
    // page is excluded and 1 once the mark is cleared.
    EXPECT_EQ(SlideShowCheck(nullptr, 0), 0);
    EXPECT_EQ(StartSlideShow(doc.window), 0);
    EXPECT_EQ(SlideShowWindow(), 0u);
    Drawing(pages[0])->flags &= uint16_t(~kDrawExcludedFromShow);
    EXPECT_EQ(SlideShowCheck(nullptr, 0), 1);
}

}   // namespace

namespace {

// A page link read from a file names a handle of the session that wrote it: one that happens to name a
// live block of this session is never taken for the page's state, nor written into.
TEST_F(SorterWindow, APageLinkThatIsNotItsPagesStateIsNeverUsed)
{
    MakeSlides(2);
    Show(FOUR_CHAR_CODE("GOTH"));
    // The true link is accepted first, so the refusal below comes from the changed link and not
    // from a page that has no state.
    ASSERT_TRUE(SlidePageState(doc.Notebook(), &Slide(0)));
    // The block is live and just as large as a page state, so neither its validity nor its size
    // gives it away; only a comparison with the page's own state can.
    Handle other = NewHandleClear(Size(sizeof(WStateRec)));
    ASSERT_TRUE(other);
    std::memset(*other, 0x5A, sizeof(WStateRec));
    Slide(0).pageWindow = other.Id();
    EXPECT_FALSE(SlidePageState(doc.Notebook(), &Slide(0)));
    // The forced update would use the link and clear the stale mark in the state it names; a write
    // of that kind would break the pattern counted below.
    UpdateSlideThumbNails(1);
    EXPECT_EQ(std::count(*other, *other + sizeof(WStateRec), char(0x5A)), std::ptrdiff_t(sizeof(WStateRec)))
        << "the block is left as it was";
    DisposeHandle(other);
}

}   // namespace
