// DesktopSlideDragTest.cpp - a slide dragged with real input out of the slide view onto a second document's
// page: the second document gains the slide as its last page, with the slide's outline line, and
// the first document keeps its slides in their order; a slide dropped on the desktop beside both windows
// goes nowhere.
#include "tests/desktop/app/AppFixture.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "shell/ViewCommands.h"
#include "tests/support/ShapeElements.h"
#include "drawing/elements/ShapeClasses.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopSlideDrag = DesktopApp;

// The page items' titles of the document of window, in outline order.
std::vector<std::string> PageTitles(DocWindow window)
{
    // The global gOut is read only after the switch, so the items counted belong to the window
    // asked for. The document that was current comes back before returning, which lets this run as
    // a polling condition while another document is in use.
    const DocWindow front = GetCurrentDocumentWindow();
    SwitchToDoc(GetDocumentIndexForQVDocWindow(window));
    std::vector<std::string> titles;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        if (const OutlineItemRec* item = OutlineItemPtr(gOut, i); item->flags & kOutlineItemPage) {
            const char* chars = nullptr;
            int32_t length = 0;
            JustGetText(gOut, item->itemId, &chars, &length);
            // Null text becomes an empty title, not a skipped entry, so positions in the list
            // still match the page items.
            titles.push_back(chars ? std::string(chars, size_t(length)) : std::string());
        }
    if (front)
        SwitchToDoc(GetDocumentIndexForQVDocWindow(front));
    return titles;
}

TEST_F(DesktopSlideDrag, ASlideDraggedOntoAnotherDocumentsPageBecomesItsLastPage)
{
    // Made before the source, so that the source is the current document when its notebook is
    // fetched and its sheets are added. The source spans 40 to 720 across and this window starts
    // at 760, so neither covers the other.
    const DocWindow second = NewDocumentOnAPage(760, 60, 460, 420);
    ASSERT_TRUE(second);

    const DocWindow window = NewDocument(40, 60, 680, 460);
    ASSERT_TRUE(window);
    Handle notebook = GetCurrentNoteBook();
    std::vector<int16_t> pages;
    for (const char* name : {"Opening", "Results"}) {
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        const int16_t page = NotebookHeader(notebook)->lastDrawingId;
        // A Pascal string: the length comes first, then the characters without a terminator.
        // "Opening" gives 7 and seven letters.
        unsigned char title[64] = {uint8_t(std::strlen(name))};
        std::memcpy(title + 1, name, title[0]);
        ASSERT_TRUE(SetOutlinerPTitle(window, page, title));
        ASSERT_GE(test_support::MakeShape(window, RectClass, 100, 100, 200, 300), 0);
        pages.push_back(page);
    }
    ViewMenuSorter(FOUR_CHAR_CODE("GOTH"));
    ASSERT_TRUE(RunLoopUntil([&] { return (**GetWindowState(window)).classProc == ProcedureID(SlideClass); }));
    ASSERT_TRUE(RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10));
    SetSorterGlobals(window);
    ASSERT_EQ(SorterSlideCount(gSorterList), 2);
    const std::vector<std::string> before = PageTitles(second);

    LargeRectRec cell{};
    std::memcpy(&cell, SorterSlideAt(gSorterList, 1)->frame, sizeof cell);
    Rect r{};
    LargeRectToRect(window, &cell, &r);
    // Point takes the vertical value first. A cell with top 20, bottom 120, left 40 and right 200
    // is pressed at v 70, h 120.
    const Point from = Global(window, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
    const Point onto = Global(second, Point{200, 220});
    std::vector<std::string> expected = before;
    // Index 1 is the slide being dragged, so its title must follow everything the second document
    // already had. at() throws if the outline has fewer than two pages.
    expected.push_back(PageTitles(window).at(1));
    ASSERT_TRUE(HandStep([&] { SlowDragFromTo(from, onto); }, [&] { return PageTitles(second) == expected; }))
        << ::testing::PrintToString(PageTitles(second));

    SwitchToDoc(GetDocumentIndexForQVDocWindow(window));
    // PageTitles switches documents while it is polled, so the sorter list is fetched again for
    // the source before it is read.
    gSorterList = GetSorterHandle();
    ASSERT_EQ(SorterSlideCount(gSorterList), 2) << "the source keeps its slides";
    EXPECT_EQ(SorterSlideAt(gSorterList, 0)->sheetId, pages[0]);
    EXPECT_EQ(SorterSlideAt(gSorterList, 1)->sheetId, pages[1]);

    // Dropped on the desktop below both windows: nothing is copied.
    SetSorterGlobals(window);
    std::memcpy(&cell, SorterSlideAt(gSorterList, 0)->frame, sizeof cell);
    LargeRectToRect(window, &cell, &r);
    const Point first = Global(window, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
    // Nothing is expected to happen, so there is no change to wait for: the condition holds at
    // once and the titles are compared after the step. The drop at v 700 lies below both windows,
    // the lower of which ends at 520.
    ASSERT_TRUE(HandStep([&] { SlowDragFromTo(first, Point{700, 640}); }, [] { return true; }));
    EXPECT_EQ(PageTitles(second), expected);
}

}  // namespace
