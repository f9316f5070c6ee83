// DesktopApplicatorTest.cpp - the layout applicator on the desktop as a person uses it: the palette shows the
// layout's preview beside the document window, and its preview dragged with the mouse onto the page gives
// the page the layout: the page links it, carries its title placeholder and shows it on the screen; in the
// slide view, a slide clicked and the preview dragged onto the view gives that slide's page the layout and
// its thumbnail shows it.
#include "tests/desktop/app/AppFixture.h"

#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterViews.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/layout/LayoutApplicator.h"
#include "document/windows/layout/Masters.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "shell/ViewCommands.h"
#include "tests/support/PictureFills.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

using namespace desktop_test;
// Multiplier for the tracker's rectangle in the first test: 20 * kPt gives 5120.
constexpr int32_t kPt = 256;

// The applicator made and shown with a layout selected, taken away again at the end.
class DesktopApplicator : public DesktopApp {
protected:
    DocWindow applicator_ = 0;
    // Read when the fixture is constructed, before a test puts its own palette there, so TearDown
    // can put the earlier value back.
    DocWindow was_ = TheTemplateFloater;

    // Runs after a failed ASSERT too, so it copes with an applicator that was never made
    // (applicator_ still 0).
    void TearDown() override
    {
        // The global goes back first, so that it doesn't name the window while that is being
        // disposed of.
        TheTemplateFloater = was_;
        if (applicator_)
            DisposeWindow(WindowRef(applicator_));
        // The application starts once a process, so these globals outlive the test; resetting them
        // keeps one test's palette from affecting the next.
        HiddenApplicator = 1;
        firstShow = 1;
        LayoutApplChkBox = 0;
        DesktopApp::TearDown();
    }
    // The applicator beside the document window, showing layout, drawn: whether it came up.
    bool ShowApplicator(int16_t layout)
    {
        // The global must name the new palette before SetPickerToID, which gets the layout's id
        // but no window. The show message follows the selection, so the palette comes up with the
        // layout already picked. False if no window was made or if it isn't visible with all
        // updates done within 10 s.
        applicator_ = MakeApplicator(TempApplicClass);
        if (!applicator_)
            return false;
        TheTemplateFloater = applicator_;
        SetPickerToID(layout);
        TempApplicClass(kMsgShowPalette, applicator_, nullptr);
        return RunLoopUntil([&] { return IsWindowVisible(WindowRef(applicator_)) && !WindowsNeedUpdate(); }, 10);
    }
    // From the hand's thread: the preview pressed at its centre, dragged slowly to the global point and let go.
    void DragPreviewTo(Point to) const
    {
        // The other two rectangles aren't wanted, hence the nulls. The preview's rectangle is
        // local to the applicator; XTestMove takes screen coordinates, so its centre goes through
        // Global.
        Rect preview{};
        CalcDrawRects(applicator_, &preview, nullptr, nullptr);
        const Point from = Global(WindowRef(applicator_), Point{int16_t((preview.top + preview.bottom) / 2),
                                                               int16_t((preview.left + preview.right) / 2)});
        XTestMove(from.h, from.v);
        Pause(100);
        XTestButton(1, true);
        for (int step = 1; step <= 12; step++) {
            Pause(40);
            // Multiplying before dividing keeps the rounding from adding up and lands the last
            // step exactly on to: over 100 pixels, step 1 moves 8, step 6 moves 50 and step 12
            // moves 100.
            XTestMove(from.h + (to.h - from.h) * step / 12, from.v + (to.v - from.v) * step / 12);
        }
        Pause(150);
        XTestButton(1, false);
    }
};

int16_t FrontId(DocWindow window)
{
    SheetRef r{};
    GetFrontSheet(window, &r);
    return r.id;
}

// Null while the sheet or its drawInfo can't be had, so a polling condition can test it first. The
// pointer leads straight into the handle's block: ask again after the program has run instead of
// keeping it.
const OtherInfoRec* InfoOf(int16_t id)
{
    DrawRec* d = nullptr;
    if (!IDtoPDrawHandle(GetCurrentNoteBook(), id, &d) || !d || !IsValidHdl(d->drawInfo))
        return nullptr;
    return reinterpret_cast<const OtherInfoRec*>(*d->drawInfo);
}

TEST_F(DesktopApplicator, ThePreviewDraggedOntoThePageGivesItTheLayout)
{
    const DocWindow window = NewDocument(40, 60, 520, 440);
    ASSERT_NE(window, 0u);
    // A layout with a title master, then a page, made as the sheet menus make them.
    ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
    const int16_t layout = FrontId(window);
    {
        // The reference s serves only to set the tool before the MasterClass calls; afterwards the
        // state is fetched afresh, so nothing relies on the block staying where it was.
        WStateRec& s = **GetWindowState(window);
        s.currentTool = 100;
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.startRect = t.currentRect = {20 * kPt, 40 * kPt, 80 * kPt, 400 * kPt};
        t.image.type = 100;
        MasterClass(kMsgSetup, window, &t);
        // Creation takes the rectangle from the tracker, so it is set to the start rectangle again
        // in case setup changed it.
        t.currentRect = t.startRect;
        ASSERT_GT(MasterClass(kMsgCreate, window, &t), 0);
        (**GetWindowState(window)).currentTool = 0;
    }
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    const int16_t page = FrontId(window);
    ASSERT_NE(page, layout);

    ASSERT_TRUE(ShowApplicator(layout));
    EXPECT_EQ(HiddenApplicator, 0) << "drawn: no longer hidden";
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(applicator_)), 0) << "the applicator with the layout's preview";

    const Rect view = (**GetWindowState(window)).viewRect;
    // Worked out here on the loop's thread before the hand starts: 120 down and 160 right of the
    // view's corner, well inside the page.
    const Point to = Global(WindowRef(window), Point{int16_t(view.top + 120), int16_t(view.left + 160)});
    // The drag needs the program's loop running meanwhile, so it goes on the hand's thread while
    // the page's master link is polled.
    const bool given = HandStep([&] { DragPreviewTo(to); },
                                [&] { return InfoOf(page) && InfoOf(page)->masterId == layout; });
    ASSERT_TRUE(given) << "the page takes the layout";
    EXPECT_EQ(FrontId(window), page);
    ElementTableHandle table(GetWindowState(window) ? (**GetWindowState(window)).classData : Handle());
    int protos = 0;
    // Each comparison adds 0 or 1. The layout was given a single title, so one placeholder is
    // expected on the page.
    ForEachLinked(table, [&](int16_t i) { protos += ElementAt(table, i)->type >= kDrawingTypeProto; });
    EXPECT_EQ(protos, 1) << "the layout's title placeholder";
    RunLoopUntil([&] { return !WindowsNeedUpdate(); }, 10);
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page with its layout";
}

TEST_F(DesktopApplicator, ThePreviewDraggedOntoTheSlideViewGivesTheClickedSlideTheLayout)
{
    const DocWindow window = NewDocument(40, 60, 560, 440);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
    const int16_t layout = FrontId(window);
    // The layout is still the front sheet here, so the window's classData is its element table;
    // once a page is made, it no longer would be. The box gives the thumbnail ink to measure
    // later.
    ASSERT_GE(test_support::AddBlackBox(ElementTableHandle((**GetWindowState(window)).classData), 150, 50, 600, 500), 0);
    std::vector<int16_t> pages;
    for (const char* name : {"First", "Second"}) {
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        pages.push_back(FrontId(window));
        // A Pascal string: the length byte, then the characters without a terminator. "First"
        // gives 5 and five letters; the array has room for 15.
        unsigned char title[16] = {uint8_t(std::strlen(name))};
        std::memcpy(title + 1, name, title[0]);
        ASSERT_TRUE(SetOutlinerPTitle(window, pages.back(), title));
    }
    ViewMenuSorter(FOUR_CHAR_CODE("GOTH"));
    ASSERT_TRUE(RunLoopUntil([&] { return (**GetWindowState(window)).classProc == ProcedureID(SlideClass); }));
    ASSERT_TRUE(RunLoopUntil([&] { return !WindowsNeedUpdate(); }, 10));
    // Points gSorterList at this window's slides, so it must come before any read of the list. The
    // count of 2 shows that the layout itself is no slide.
    SetSorterGlobals(window);
    ASSERT_EQ(SorterSlideCount(gSorterList), 2);
    // Finds a slide by its sheet's id, so the test doesn't depend on the order of the list; -1 if
    // none has it.
    const auto slideOf = [&](int16_t page) {
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
            if (SorterSlideAt(gSorterList, i)->sheetId == page)
                return i;
        return int16_t(-1);
    };
    const int16_t second = slideOf(pages[1]);
    ASSERT_GE(second, 0);
    const auto centre = [&](int16_t slide) {
        LargeRectRec cell{};
        std::memcpy(&cell, SorterSlideAt(gSorterList, slide)->frame, sizeof cell);
        Rect r{};
        LargeRectToRect(window, &cell, &r);
        return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    };
    // The ink before the layout is applied, the baseline for the last comparison. A negative
    // answer would mean there was no thumbnail to measure.
    const int blank = test_support::PictureInk(PicHandle::FromId(SorterSlideAt(gSorterList, second)->thumbnail));
    ASSERT_GE(blank, 0) << "the slide view drew its thumbnails";
    ASSERT_TRUE(HandStep([&] { ClickAt(WindowRef(window), centre(second)); },
                         [&] { return (SorterSlideAt(gSorterList, second)->flags & kSlideSelected) != 0; }));

    ASSERT_TRUE(ShowApplicator(layout));
    EXPECT_EQ(ApplicatorData(applicator_)->selectedId, layout);
    const Point to = Global(WindowRef(window), centre(second));
    ASSERT_TRUE(HandStep([&] { DragPreviewTo(to); },
        [&] { return InfoOf(pages[1]) && InfoOf(pages[1])->masterId == layout; }))
        << "the clicked slide's page takes the layout";
    EXPECT_NE(InfoOf(pages[0])->masterId, layout) << "the other slide's page does not";
    EXPECT_EQ((**GetWindowState(window)).classProc, ProcedureID(SlideClass)) << "the slide view again";
    // Set again before the list is read, as applying the layout may have changed what the globals
    // hold.
    SetSorterGlobals(window);
    // The margin of 20 keeps a trifling redraw difference from passing as the box: from a baseline
    // of 300, at least 321 is needed.
    EXPECT_GT(test_support::PictureInk(PicHandle::FromId(SorterSlideAt(gSorterList, second)->thumbnail)), blank + 20)
        << "its thumbnail shows the layout's box";
    RunLoopUntil([&] { return !WindowsNeedUpdate(); }, 10);
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the slide view with the new thumbnail";
}

}  // namespace
