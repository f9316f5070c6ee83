// DesktopSlideShowTest.cpp - a presentation on the desktop with real input: three slides (a title page of
// bullet text, a page with a box, a placed picture) in the slide view, slide 3 dragged before slide 1
// (order 3, 1, 2 in the sorter and the outline), Ctrl-Z (1, 2, 3), View > Start Slide Show: the show's
// window covers the screen, each slide as it steps with Right shows its page as the page exports at the
// screen's size and the screen shows what the window holds, Escape returns to the sorter.
#include "tests/desktop/app/AppFixture.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/SlideShow.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "framework/WindowState.h"
#include "shell/ViewCommands.h"
#include "tests/document/slides/ShowPages.h"
#include "tests/support/PictureFills.h"
#include "tests/support/ScratchFiles.h"

#include <X11/keysym.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopSlideShow = DesktopApp;
namespace show_pages = test_support::show_pages;

// Large units in one point: a page 768 points high has a pageHeight of 196608.
constexpr int32_t kPt = 256;
// In the order top, left, bottom, right. The same box places the bullet text and later limits the
// area searched for its dark pixels, so the two stay in step.
constexpr Rect kBulletBox = {160, 72, 400, 520};   // points of the title page

// Goes from the page's drawing record to its window state. An id the notebook does not know gives
// an empty handle, and the callers dereference the result directly, so they pass pages that were
// just made.
WStateHandle PageState(Handle notebook, int16_t page)
{
    DrawRec rec{};
    return IDtoDrawHandle(notebook, page, &rec) ? WStateHandle(rec.windowState) : WStateHandle();
}

void Box(Handle notebook, int16_t page, int t, int l, int b, int r)
{
    test_support::AddBlackBox(ElementTableHandle((**PageState(notebook, page)).classData), t, l, b, r);
}

TEST_F(DesktopSlideShow, ASlideDraggedFirstUndoneAndTheShowSteppedToTheThirdSlide)
{
    const DocWindow window = NewDocument(40, 60, 900, 560);
    ASSERT_NE(window, 0u);
    test_support::ScratchFolder scratch{"desktop-slide-show"};
    Handle notebook = GetCurrentNoteBook();
    // Page ids are mapped to the numbers 1 to 3 in order of creation, so the expected orders below
    // do not depend on which ids the notebook hands out.
    std::map<int16_t, int> slideOfPage;
    std::vector<int16_t> pages;
    Rect screen{};
    // The screen's size is needed before the loop, since the pages are made to its height; the
    // show's window is later measured against the same rectangle.
    GetDeviceRect(GetMainDevice(), &screen);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        const int16_t page = NotebookHeader(notebook)->lastDrawingId;
        const std::string name = "Slide " + std::to_string(i + 1);
        unsigned char title[64] = {uint8_t(name.size())};
        std::memcpy(title + 1, name.data(), name.size());
        ASSERT_TRUE(SetOutlinerPTitle(window, page, title));
        // Pages as tall as the screen, so that the show draws them a point a pixel.
        (**PageState(notebook, page)).pageHeight = (screen.bottom - screen.top) * kPt;
        (**PageState(notebook, page)).pageWidth = (screen.bottom - screen.top) * 3 / 4 * kPt;
        if (i == 0) {
            Box(notebook, page, 60, 60, 100, 500);
            show_pages::AddBullets(window, kBulletBox.top, kBulletBox.left, kBulletBox.bottom, kBulletBox.right,
                                   show_pages::kBulletLines);
        } else if (i == 1) {
            Box(notebook, page, 300, 100, 460, 500);
        } else {
            show_pages::PlacePicture(window, scratch.Path("plant.pict"));
        }
        slideOfPage[page] = i + 1;
        pages.push_back(page);
    }
    // Reads the global sorter list until SorterSlideAt returns null. A page not made by this test
    // counts as 0, so it can never pass for one of the slides 1 to 3, and count() keeps the lookup
    // from adding it to the map.
    const auto sorterOrder = [&] {
        std::vector<int> order;
        for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
            order.push_back(slideOfPage.count(slide->sheetId) ? slideOfPage[slide->sheetId] : 0);
        return order;
    };
    // The same order as the outline tells it. Items that are not pages, such as bullet lines, are
    // passed over, so only the slides are compared.
    const auto outlineOrder = [&] {
        std::vector<int> order;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            if (const OutlineItemRec* item = OutlineItemPtr(gOut, i); item->flags & kOutlineItemPage)
                order.push_back(slideOfPage.count(item->pageId) ? slideOfPage[item->pageId] : 0);
        return order;
    };
    ViewMenuSorter(FOUR_CHAR_CODE("GOTH"));
    ASSERT_TRUE(RunLoopUntil([&] { return (**GetWindowState(window)).classProc == ProcedureID(SlideClass); }));
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
    SetSorterGlobals(window);
    ASSERT_EQ(sorterOrder(), (std::vector<int>{1, 2, 3}));

    const auto centre = [&](int16_t slide) {
        LargeRectRec cell{};
        std::memcpy(&cell, SorterSlideAt(gSorterList, slide)->frame, sizeof cell);
        Rect r{};
        LargeRectToRect(window, &cell, &r);
        return Global(window, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
    };
    // Both points are taken before the drag, while the cells are still in their old places. Index
    // 2 is slide 3 and index 0 is slide 1, so 1, 2, 3 becomes 3, 1, 2.
    const Point from = centre(2), to = centre(0);
    ASSERT_TRUE(HandStep([&] { DragFromTo(from, to); },
                         [&] { return sorterOrder() == std::vector<int>{3, 1, 2}; }))
        << ::testing::PrintToString(sorterOrder());
    EXPECT_EQ(outlineOrder(), (std::vector<int>{3, 1, 2}));

    // The comma expression sets the sorter globals again on each poll and then yields the
    // comparison, so the order is not read from a list fetched before the undo.
    ASSERT_TRUE(HandStep([&] { Chord(XK_Control_L, XK_z); },
                         [&] { return SetSorterGlobals(window), sorterOrder() == std::vector<int>{1, 2, 3}; }))
        << ::testing::PrintToString(sorterOrder());
    EXPECT_EQ(outlineOrder(), (std::vector<int>{1, 2, 3}));

    // View > Start Slide Show, chosen with clicks.
    MenuRef menu = nullptr;
    MenuItemIndex item = 0;
    // The item is found by its command, with a null menu meaning a search from the root menu, so
    // the test does not depend on the item's title or position.
    ASSERT_EQ(GetIndMenuItemWithCommandID(nullptr, FOUR_CHAR_CODE("SLSH"), 1, &menu, &item), noErr);
    const Point title = MenuTitlePoint(window, menu);
    MenuTargetWatch watch;
    bool chosen = false;
    // The step ends when the show's window exists; chosen separately records whether the clicks
    // reported success.
    ASSERT_TRUE(HandStep([&] { chosen = ClickMenuItem(title, GetMenuID(menu), item, watch); },
                         [&] { return SlideShowWindow() != 0; }));
    EXPECT_TRUE(chosen);
    const WindowRef show = SlideShowWindow();
    ASSERT_NE(show, 0u);
    int width = 0, height = 0;
    // The size is asked of the X server, not of the toolbox, and is polled because a native window
    // may reach its final size some time after it is created.
    ASSERT_TRUE(RunLoopUntil([&] {
        return XTestWindowSize(NativeWindowId(show), &width, &height) && width == screen.right - screen.left &&
               height == screen.bottom - screen.top;
    })) << width << " x " << height;

    // Each slide as shown against its page exported at the screen's size.
    const auto readShown = [&](int16_t h, int16_t v, RGBColor* c) {
        CGrafPtr port = nullptr;
        GDHandle device = nullptr;
        GetGWorld(&port, &device);
        SetGWorld(GetWindowPort(show), nullptr);
        GetCPixel(h, v, c);
        SetGWorld(port, device);
        return true;
    };
    // The first slide is already up when the show starts, so Right is pressed only before steps 1
    // and 2, each time waiting for the position to change.
    for (int16_t step = 0; step < 3; ++step) {
        if (step > 0) {
            ASSERT_TRUE(HandStep([&] { XTestTap(XK_Right); }, [&] { return SlideShowPosition() == step; }));
        }
        EXPECT_EQ(SlideShowPage(step), pages[size_t(step)]);
        // Two comparisons form a chain: the screen matches the window, and the window's pixels
        // match the exported page.
        EXPECT_EQ(WaitForScreenToMatch(show), 0) << "the screen shows the show's window";
        const show_pages::Comparison seen = show_pages::CompareWithExport(
            window, pages[size_t(step)], scratch.Path("page.png"), SlideShowFrame(), readShown, kBulletBox);
        EXPECT_TRUE(seen.exported) << "slide " << step + 1;
        // A small number of differences is tolerated. The lower limit on dark pixels goes with it,
        // since two blank pictures would also agree.
        EXPECT_LE(seen.differing, 40) << "slide " << step + 1;
        EXPECT_GT(seen.dark, 60) << "slide " << step + 1 << " shows its content";
        // Only the first page has bullets. Its black box ends at 100, above the bullet box's top
        // at 160, so dark pixels in that area come from the text.
        if (step == 0) {
            EXPECT_GT(seen.darkInArea, 15) << "the bullet lines show";
        }
    }

    // Escape must close the show's window; the document must then still be in its slide view and
    // be the front window again.
    ASSERT_TRUE(HandStep([&] { XTestTap(XK_Escape); }, [&] { return SlideShowWindow() == 0; }));
    EXPECT_EQ((**GetWindowState(window)).classProc, ProcedureID(SlideClass)) << "back in the sorter";
    EXPECT_EQ(FrontWindow(), window);
}

}  // namespace
