// DesktopLibraryTest.cpp - a chart library on the desktop as a person uses it: a chart stored from a page into
// a library shown in its window, its item dragged with the mouse from the window onto another page, where the
// chart is placed as a new chart of the document; and the window's tiny menu, opened by a click, renames the
// item with a name typed at the keyboard.
#include "tests/desktop/app/AppFixture.h"

#include "document/windows/DrawingPages.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/editor/ElementTables.h"
#include "document/notebook/ShowSheets.h"
#include "chart/objects/ChartObjects.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "tests/support/NewLibrary.h"
#include "toolbox/windows/Windows.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopLibrary = DesktopApp;

std::vector<int16_t> ChartIds(ElementTableHandle page)
{
    std::vector<int16_t> ids;
    ForEachLinked(page, [&](int16_t i) {
        if (IsItAChart(ElementAt(page, i)->type))
            ids.push_back(ElementAt(page, i)->series);
    });
    return ids;
}

std::string ItemName(DocWindow library, int16_t index)
{
    const LibItemDescRec desc = GetLibraryItem(library, index);
    return std::string(reinterpret_cast<const char*>(desc.name + 1), desc.name[0]);
}

TEST_F(DesktopLibrary, AnItemDraggedOntoAPageIsPlacedAndTheTinyMenuRenamesIt)
{
    const DocWindow window = OpenChartDocument("column", "\tA\tB\nx\t1\t2\ny\t3\t4\n", 40, 60, 640, 520);
    ASSERT_NE(window, 0u);
    ElementTableHandle page = WindowDrawingTable(window);
    const std::vector<int16_t> before = ChartIds(page);
    ASSERT_EQ(before.size(), 1u);
    const int16_t elements = CountTable(page, 0);

    // A library made and opened as File > New Library does, the page's chart stored in it.
    const DocWindow library = test_support::MakeAndOpenLibrary(folder_.Path(), "Charts.lb7");
    ASSERT_NE(library, 0u);
    ForEachLinked(page, [&](int16_t i) { ElementAt(page, i)->flags |= kElemFlagSelected; });
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    Boolean elaborate = false;
    ASSERT_TRUE(CollectDrawingData(window, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                   kCloneUnlinkCharts));
    const unsigned char itemName[] = "\005Sales";
    ASSERT_TRUE(StuffIntoLibrary(library, -1, charts, picture, objects, data, gather, fonts, itemName, elaborate));
    for (Handle h : {charts, Handle(picture), objects, data, gather, fonts})
        if (h)
            DisposeHandle(h);
    ForEachLinked(page, [&](int16_t i) { ElementAt(page, i)->flags &= ~uint32_t(kElemFlagSelected); });
    ASSERT_EQ(MakeNewDrawingWindow(GetCurrentNoteBook(), 0, kPageKindDrawing), 1);
    ASSERT_EQ(DisplaySheet(window, NotebookHeader(GetCurrentNoteBook())->lastDrawingMade.id, -1), 1);
    page = WindowDrawingTable(window);
    ASSERT_EQ(CountTable(page, 0), 0);
    MoveWindow(library, 760, 80, false);
    ShowWindow(library);
    ASSERT_TRUE(RunLoopUntil([&] { return IsWindowVisible(library) && !WindowsNeedUpdate(); }, 10));
    EXPECT_EQ(WaitForScreenToMatch(library), 0) << "the library window with its item";

    // The item dragged from its cell onto the page.
    Rect cell{};
    GetLibItemRect(library, WindowLibrary(library), 0, &cell);
    const Point from = Global(library, Point{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)});
    const Rect view = (**GetWindowState(window)).viewRect;
    const Point to = Global(window, Point{int16_t(view.top + 60), int16_t(view.left + 80)});
    std::thread hand([&] {
        XTestMove(from.h, from.v);
        XTestButton(1, true);
        for (int step = 1; step <= 10; step++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            XTestMove(from.h + (to.h - from.h) * step / 10, from.v + (to.v - from.v) * step / 10);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        XTestButton(1, false);
    });
    const bool placed = RunLoopUntil([&] { return ChartIds(WindowDrawingTable(window)).size() == 1; }, 10);
    hand.join();
    ASSERT_TRUE(placed) << "the chart placed on the page";
    page = WindowDrawingTable(window);
    EXPECT_EQ(CountTable(page, 0), elements) << "every element of the stored page";
    const std::vector<int16_t> after = ChartIds(page);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0], before[0]) << "a new chart of the document";
    RunLoopUntil([&] { return !WindowsNeedUpdate(); }, 10);
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the page with the placed chart";

    // The tiny menu opened by a click on its title; Rename chosen with a click; the new name typed.
    const Rect tiny = GetTinyMenuRect(library);
    const Point title = Global(library, Point{int16_t((tiny.top + tiny.bottom) / 2), int16_t(tiny.left + 12)});
    // The new name is typed once the Rename dialog is on the screen.
    const ModalDialogWatch renameDialog;
    std::thread menuHand([&] {
        XTestClick(title.h, title.v);
        if (!PopupsBecome(1))
            return;
        const std::vector<XTestRect> popups = XTestPopupWindows();
        if (popups.empty())
            return;
        const XTestRect& menu = popups[0];
        // Item 1 (Rename) is the first of four rows of one height: the items, a separator, the library's item.
        const int row = menu.height / 4;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        XTestMove(menu.x + 20, menu.y + row / 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        XTestClick(menu.x + 20, menu.y + row / 2);
        if (!renameDialog.WaitShown())
            return;
        XTestKey(XK_Control_L, true);
        XTestTap(XK_a);
        XTestKey(XK_Control_L, false);
        XTestType("Quarterly");
        XTestTap(XK_Return);
    });
    const bool renamed = RunLoopUntil([&] { return ItemName(library, 0) == "Quarterly"; }, 15);
    menuHand.join();
    EXPECT_TRUE(renamed) << ItemName(library, 0);
    CloseALibrary(library);
}

}  // namespace
