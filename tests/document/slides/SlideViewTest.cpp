// SlideViewTest.cpp - the slide view's grid over the slides' pages, its view sizes (the check, the change,
// the scroll area's pop-up of a slide window), and the thumbnails made of a page: their size, their ink,
// and the window state and drawing globals put back after them.
#include "document/slides/SlidePictures.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/ViewPopups.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/InterfaceUtilities.h"
#include "shell/ViewCommands.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PictureFills.h"
#include "tests/support/GestureScript.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/menus/Menus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

constexpr int32_t kPt = 256;

// A document with one drawing page of 612 x 792 points (its window state in the page's record) and the
// sorter record in gSorterList; the window shows the data sheet again.
class SlideView : public ::testing::Test {
protected:
    DataDocumentFixture doc;
    int16_t page = -1;
    Handle pageState;

    void SetUp() override
    {
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        DrawRec rec{};
        page = NotebookHeader(doc.Notebook())->lastPageId;
        ASSERT_TRUE(IDtoDrawHandle(doc.Notebook(), page, &rec));
        pageState = rec.windowState;
        ASSERT_TRUE(IsWindowState(pageState));
        PageState().pageHeight = 792 * kPt;
        PageState().pageWidth = 612 * kPt;
        PageState().scale = 0x00020001;   // the page's own zoom, 200 %, which a thumbnail ignores
        DisplaySheet(doc.window, FirstSheet(doc.Notebook()), 1);
        ASSERT_NE(GetWRefCon(doc.window), pageState.Id());
        const int16_t sorter = GetSorterID(doc.Notebook());
        NotebookHeader(doc.Notebook())->sorterId = sorter;
        gSorterList = SheetToPtr(doc.Notebook(), sorter)->extra;
        SlideSorterWindow = 0;
    }
    void TearDown() override
    {
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
            if (PicHandle thumb = PicHandle::FromId(SorterSlideAt(gSorterList, i)->thumbnail); thumb && IsValidHdl(thumb))
                KillPicture(thumb);
        SlideSorterWindow = 0;
    }

    WStateRec& PageState() const { return **WStateHandle(pageState); }
    SorterRec& Sorter() const { return *reinterpret_cast<SorterRec*>(*gSorterList); }
    SorterSlideRec& Slide(int16_t i) const { return *SorterSlideAt(gSorterList, i); }
    LargeRectRec Frame(int16_t i) const
    {
        LargeRectRec r;
        std::memcpy(&r, Slide(i).frame, sizeof r);
        return r;
    }
    LargeRectRec Cell() const
    {
        LargeRectRec r;
        std::memcpy(&r, Sorter().cellRect, sizeof r);
        return r;
    }

    // Slide entries appended to the sorter, each showing the page through pageWindow.
    void AddSlides(int16_t count, uint32_t pageWindow)
    {
        const int16_t held = SorterSlideCount(gSorterList);
        SetHandleSize(gSorterList, Size(sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(held + count)));
        ASSERT_EQ(MemError(), noErr);
        for (int16_t i = held; i < held + count; ++i) {
            SorterSlideRec slide{};
            slide.sheetId = page;
            slide.pageWindow = pageWindow;
            slide.slideId = int16_t(i + 1);
            std::memcpy(*gSorterList + sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(i), &slide, sizeof slide);
        }
        Sorter().slideCount = int16_t(held + count);
    }
    // The window a slide window: the slide class, the sorter window, the slide view showing.
    void ShowAsSlideWindow()
    {
        doc.State().classProc = ProcedureID(SlideClass);
        SlideSorterWindow = doc.window;
        Sorter().flags |= kSorterSlideViewShown;
    }
    // The element table of the page's background drawing.
    ElementTableHandle BackgroundTable() const
    {
        OtherInfoHandle info(PageState().otherInfo);
        return IsValidHdl(info) ? ElementTableHandle(StateClassData((**info).backgroundState)) : ElementTableHandle();
    }
    // A black box over (top, left, bottom, right) points on the page (or its background), without a pen.
    void BoxOnPage(int t, int l, int b, int r, bool background = false)
    {
        ElementTableHandle table = background ? BackgroundTable() : ElementTableHandle(PageState().classData);
        ASSERT_TRUE(IsElementTable(table));
        ASSERT_GE(test_support::AddBlackBox(table, t, l, b, r, doc.window), 0);
    }
};

TEST_F(SlideView, TheGridCellHoldsTheLargestScaledPageAndSlidesFillItRowByRow)
{
    AddSlides(5, pageState.Id());
    AddSlides(1, 0);   // a slide whose page has no window state: laid out, page rect untouched
    Sorter().scaleNumerator = 3;
    Sorter().scaleDenominator = 16;
    Sorter().slidesPerRow = 3;
    UpdateSlideBounds();
    const LargeRectRec cell = Cell();
    EXPECT_EQ(cell.top, 0);
    EXPECT_EQ(cell.left, 0);
    EXPECT_EQ(cell.bottom, 38016 + 12800);
    EXPECT_EQ(cell.right, 29376 + 12800);
    const LargeRectRec fourth = Frame(4);
    EXPECT_EQ(fourth.top, 50816);
    EXPECT_EQ(fourth.left, 42176);
    EXPECT_EQ(fourth.bottom, 2 * 50816);
    EXPECT_EQ(fourth.right, 2 * 42176);
    EXPECT_EQ(Frame(5).top, 50816) << "the sixth slide ends the second row";
    EXPECT_EQ(Frame(5).left, 2 * 42176);
    EXPECT_EQ(Slide(0).pageRect[2], 792);
    EXPECT_EQ(Slide(0).pageRect[3], 612);
    EXPECT_EQ(Slide(5).pageRect[2], 0);

    // No slides per row recorded yet: one column, never a division by zero.
    Sorter().slidesPerRow = 0;
    UpdateSlideBounds();
    EXPECT_EQ(Frame(1).top, 50816);
    EXPECT_EQ(Frame(1).left, 0);
}

TEST_F(SlideView, APageWithoutItsWindowStateInTheSlideGetsItFromThePagesRecord)
{
    AddSlides(1, kNoWindowMarker);
    UpdateSlideBounds();
    EXPECT_EQ(Slide(0).pageWindow, pageState.Id());
    EXPECT_EQ(Cell().right, 612 * kPt / 8 + 12800);
}

TEST_F(SlideView, TheViewSizeCheckMarksTheSizesItemAndOffersItOnlyInTheSlideView)
{
    MenuRef menu = InstallAMenu(131);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(CountMenuItems(menu), 4);
    auto marked = [&] {
        int16_t item = 0;
        for (MenuItemIndex i = 1; i <= 4; ++i) {
            CharParameter mark = 0;
            GetItemMark(menu, i, &mark);
            if (mark)
                item = item ? int16_t(-1) : int16_t(i);
        }
        return item;
    };
    ShowAsSlideWindow();
    struct Case {
        int16_t num, den, item;
    } const cases[] = {{1, 4, 1}, {3, 16, 2}, {1, 8, 3}, {1, 16, 4}, {3, 32, 2}, {1, 2, 1}};
    for (const Case& c : cases) {
        Sorter().scaleNumerator = c.num;
        Sorter().scaleDenominator = c.den;
        EXPECT_EQ(ViewSizeChk(), c.item) << c.num << "/" << c.den;
        EXPECT_EQ(marked(), c.item) << c.num << "/" << c.den << ": that item alone";
    }
    Sorter().flags |= kSorterSlidesLocked;
    EXPECT_EQ(ViewSizeChk(), 0) << "slide commands off";
    EXPECT_EQ(marked(), 1) << "the size still marked";
    Sorter().flags &= uint16_t(~kSorterSlidesLocked);
    Sorter().flags &= uint16_t(~kSorterSlideViewShown);
    EXPECT_EQ(ViewSizeChk(), 0) << "the list view";
    Sorter().flags |= kSorterSlideViewShown;
    SlideSorterWindow = 0;
    EXPECT_EQ(ViewSizeChk(), 0) << "no sorter window";
}

TEST_F(SlideView, ANewViewSizeRescalesTheThumbnailsAndTheSameOneChangesNothing)
{
    AddSlides(2, pageState.Id());
    ShowAsSlideWindow();
    ChangeViewSize(3);   // 1/8, the size it has: nothing made
    EXPECT_EQ(Slide(0).thumbnail, 0u);

    ChangeViewSize(1);   // 1/4
    EXPECT_EQ(Sorter().scaleNumerator, 1);
    EXPECT_EQ(Sorter().scaleDenominator, 4);
    EXPECT_EQ(Frame(0).bottom, 50688) << "twice the 1/8 height, 25344";
    EXPECT_EQ(Frame(0).right, 39168) << "twice the 1/8 width, 19584";
    EXPECT_EQ(Cell().bottom, 50688 + 12800);
    EXPECT_EQ(Cell().right, 39168 + 12800);
    EXPECT_EQ(+SheetToPtr(doc.Notebook(), GetSorterID(doc.Notebook()))->rowHeight, 50688 + 12800);
    for (int16_t i : {0, 1}) {
        PicHandle thumb = PicHandle::FromId(Slide(i).thumbnail);
        ASSERT_TRUE(thumb && IsValidHdl(thumb)) << i;
        const Rect frame = QDGetPictureFrame(thumb);
        EXPECT_EQ(frame.bottom - frame.top, 198) << i;
        EXPECT_EQ(frame.right - frame.left, 153) << i;
    }
    const uint32_t made = Slide(0).thumbnail;
    ChangeViewSize(1);
    EXPECT_EQ(Slide(0).thumbnail, made) << "the same size: no thumbnail made again";

    // The view-size commands take the same path (the reduction's halves as the record's).
    SetSlideViewScale(0x00100001);
    EXPECT_EQ(Sorter().scaleDenominator, 16);
    EXPECT_EQ(Frame(0).bottom, 50688 / 4);
}

TEST_F(SlideView, TheSlideWindowsScalePopUpOffersTheViewSizes)
{
    AddSlides(1, pageState.Id());
    ShowAsSlideWindow();
    const Rect button = {300, 10, 315, 40};
    test_support::HoldPress(Point{300, 20});
    HeadlessScriptPopupChoice(4);   // 50 %
    const int32_t zoom = doc.State().scale;
    EXPECT_EQ(DoScalePopUp(doc.window, Point{316, 11}, &button), 1);
    EXPECT_EQ(Sorter().scaleNumerator, 1);
    EXPECT_EQ(Sorter().scaleDenominator, 16);
    EXPECT_EQ(doc.State().scale, zoom) << "the window's zoom is not the slides' size";
    MenuRef sizes = GetMenuHandle(131);
    ASSERT_NE(sizes, nullptr);
    CharParameter mark = 0;
    GetItemMark(sizes, 3, &mark);
    EXPECT_EQ(mark, checkMark) << "the menu marked the size the slides had";
    EXPECT_NE(Slide(0).thumbnail, 0u);
}

TEST_F(SlideView, AThumbnailShowsThePageAtTheCellsSizeAndPutsEverythingBack)
{
    AddSlides(2, pageState.Id());
    Slide(1).pageWindow = 0;
    UpdateSlideBounds();   // 1/8: the frame 19584 x 25344
    BoxOnPage(0, 0, 396, 306);   // the page's top-left quarter
    BoxOnPage(712, 532, 792, 612, true);   // the background's bottom-right corner, 80 points square

    PicHandle none;
    EXPECT_EQ(MakeThumbNailPict(&Slide(1), &none), 0) << "a slide whose page has no window";
    EXPECT_FALSE(none);

    const std::vector<uint8_t> stateBefore(reinterpret_cast<uint8_t*>(&PageState()),
                                           reinterpret_cast<uint8_t*>(&PageState()) + sizeof(WStateRec));
    const uint32_t front = GetWRefCon(doc.window);
    const LargeRectRec update = LUpdateRect;
    whatWindow = 0;
    CurrentWindowDrawn = 0;
    gAllowInterrupt = 1;
    Recalcing = 1;
    NeedFullText = 0;
    MakingPicture = 0;
    MakingImage = 0;

    PicHandle thumb;
    ASSERT_EQ(MakeThumbNailPict(&Slide(0), &thumb), 1);
    ASSERT_TRUE(thumb);
    const Rect frame = QDGetPictureFrame(thumb);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.bottom, 99);
    EXPECT_EQ(frame.right, 76);   // 76.5 points

    EXPECT_EQ(GetWRefCon(doc.window), front) << "the window shows what it showed";
    EXPECT_EQ(std::memcmp(stateBefore.data(), &PageState(), sizeof(WStateRec)), 0) << "the page's state as it was";
    EXPECT_EQ(whatWindow, 0u);
    EXPECT_EQ(CurrentWindowDrawn, 0u);
    EXPECT_EQ(gAllowInterrupt, 1);
    EXPECT_EQ(Recalcing, 1);
    EXPECT_EQ(NeedFullText, 0);
    EXPECT_EQ(MakingPicture, 0);
    EXPECT_EQ(MakingImage, 0);
    EXPECT_TRUE(EqualLargeRect(&LUpdateRect, &update));
    gAllowInterrupt = 0;
    Recalcing = 0;

    // The picture played into a white world: the box's quarter and the background's corner dark, the rest
    // light.
    GWorldPtr world = nullptr;
    const Rect bounds = {0, 0, 99, 76};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    test_support::EraseToWhite();
    DrawPicture(thumb, &bounds);
    struct Probe {
        int h, v;
        bool dark;
    } const probes[] = {{2, 2, true}, {35, 46, true}, {20, 20, true}, {42, 20, false}, {20, 54, false},
                        {60, 80, false}, {73, 96, true}};
    for (const Probe& p : probes)
        EXPECT_EQ(test_support::Dark(p.h, p.v), p.dark) << p.h << ", " << p.v;
    SetGWorld(port, device);
    DisposeGWorld(world);
    KillPicture(thumb);
}

TEST_F(SlideView, APageDrawnIntoAKeptOffscreenWorldLandsScaledFromItsCorner)
{
    BoxOnPage(396, 306, 792, 612);   // the bottom-right quarter
    SetFrontSheet(doc.window, doc.Notebook(), SheetRef{page, kSheetDrawing});
    const LargeRectRec source = {0, 0, 792 * kPt, 612 * kPt};
    const LargeRectRec frame = {0, 0, 99 * kPt, 76 * kPt};
    OffWorldRec off{};
    PicHandle none;
    ASSERT_EQ(MakeSorterPict(doc.window, &none, 0, 0, &off, 1, &source, &frame), 1);
    EXPECT_FALSE(none) << "no picture asked for";
    ASSERT_TRUE(off.world) << "kept";
    EXPECT_EQ(off.bounds.bottom, 99);
    EXPECT_EQ(off.bounds.right, 76);
    LockOffWorld(&off, 0);
    EXPECT_FALSE(test_support::Dark(20, 20));
    EXPECT_TRUE(test_support::Dark(60, 80));
    UnlockOffWorld(&off, 0);
    FreeOffWorld(&off, 1);

    // No world can be made for an empty area: -2 after the memory alert, nothing kept, the page's state as
    // it was. (What the window had marked for drawing is drawn first, not by the alert's loop.)
    SendWindowUpdates();
    const WStateRec before = PageState();
    const LargeRectRec empty = {0, 0, 0, 0};
    OffWorldRec none2{};
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(MakeSorterPict(doc.window, &none, 1, 1, &none2, 1, &empty, &frame), -2);
    const std::vector<HeadlessModalOpening> alerts = HeadlessModalLog();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "There is not enough memory to complete this command.");
    EXPECT_FALSE(none2.world);
    EXPECT_FALSE(none);
    EXPECT_EQ(std::memcmp(&before, &PageState(), sizeof before), 0);
    EXPECT_EQ(MakingPicture, 0);
}

}   // namespace
