// LibraryWindowTest.cpp - version-7 chart libraries end to end: a chart with its data stored into a new
// library, the library closed and opened again, the item dropped on pages twice; item ids, moving, deleting
// and renaming; the window's grid. (The older resource-file libraries: LibraryOldFilesTest.cpp.)
#include "tests/document/windows/library/LibraryFixture.h"
#include "document/windows/library/LibraryCollect.h"
#include "drawing/core/ElementCopy.h"
#include "document/windows/library/LibraryDrags.h"
#include "document/windows/library/LibraryEditing.h"
#include "document/windows/library/LibraryItems.h"
#include "document/windows/library/LibraryPlacing.h"
#include "document/windows/layout/Masters.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Pictograms.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/Selection.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/dialogs/SizeDialogs.h"
#include "shell/LibrarySymbolMenus.h"
#include "fileio/library/LibraryFiles.h"
#include "framework/Alerts.h"
#include "framework/FileClass.h"
#include "framework/WindowClasses.h"
#include "drawing/core/FontRefs.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace test_support::chart_page;
using namespace test_support::libraries;

// The reference values for this test come from one store: the item is written, the library closed,
// and all later checks run on what the reopened file gives. Two drops of that one item must yield
// three distinct chart ids in total (the original and both copies) and two distinct data sheets.
TEST_F(Libraries, AChartWithItsDataComesBackFromTheFileAsTwoIndependentCharts)
{
    DocWindow library = NewLibrary("Charts.lb7");
    ASSERT_TRUE(library);
    ASSERT_TRUE(Store(library, "Sales"));
    const LibItemDescRec stored = GetLibraryItem(library, 0);
    EXPECT_EQ(stored.kind, kLibItemChartAndDrawing);
    // The four bits are masked out and compared as a whole, so one missing part fails the test
    // while unrelated flag bits are ignored. The single-chart bit is checked apart below.
    EXPECT_EQ(stored.flags & (kLibItemHasCharts | kLibItemHasObjects | kLibItemHasData | kLibItemHasPicture),
              kLibItemHasCharts | kLibItemHasObjects | kLibItemHasData | kLibItemHasPicture);
    EXPECT_FALSE(stored.flags & kLibItemManyCharts) << "one chart";
    EXPECT_EQ(stored.chartType, kChartTypeColumn);
    EXPECT_EQ(stored.itemId, 1);
    EXPECT_EQ(stored.formatCode, kLibFormatV7);
    ASSERT_TRUE(CloseALibrary(library));
    // These bytes are kept until the end of the test, where the library is saved once more and
    // must give exactly the same file.
    const std::string written = ReadAll(dir.Path("Charts.lb7"));
    EXPECT_EQ(dir.Path("Charts.lb7").size() > 0 && written.size() > 400, true);

    library = Open("Charts.lb7");
    ASSERT_TRUE(library);
    ASSERT_EQ(Names(library), std::vector<std::string>{"Sales"});
    // The descriptor is a copy held by the test. Both drops use it, so nothing a first drop does
    // may depend on the item being read from the library again.
    const LibItemDescRec item = GetLibraryItem(library, 0);
    std::vector<int16_t> placedIds;
    for (int drop = 0; drop < 2; ++drop) {
        // Each drop gets a fresh page, so the counts that follow cover that drop alone: one chart,
        // and two elements in all.
        NewPage(doc.window, doc.Notebook());
        // Both results come back through pointers. They start at values that no placed chart has,
        // so the comparison with the element's own chart id shows that the call filled in `first`.
        int16_t selected = -2, first = 0;
        ASSERT_TRUE(DropTemplateIntoWindow(&item, doc.window, 100 * kPt, 100 * kPt, &selected, &first, 0));
        const auto charts = ChartsOf(Page());
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(CountTable(Page(), 0), 2) << "the chart and the rectangle";
        const int16_t id = ElementAt(Page(), charts[0])->series;
        EXPECT_EQ(id, first);
        placedIds.push_back(id);
    }
    ASSERT_EQ(placedIds.size(), 2u);
    EXPECT_NE(placedIds[0], placedIds[1]);
    EXPECT_NE(placedIds[0], chartId);
    // The gather entry of a chart tells which sheet it reads. Zero would mean a chart without
    // ranges, as after a placement of charts only, so both must be above zero before they are
    // compared.
    const int16_t sheet0 = GatherSheet(placedIds[0]), sheet1 = GatherSheet(placedIds[1]);
    EXPECT_GT(sheet0, 0);
    EXPECT_GT(sheet1, 0);
    EXPECT_NE(sheet0, sheet1) << "each chart reads a data sheet of its own";
    EXPECT_EQ(Number(doc.Notebook(), sheet0, 2, 2), 4.0) << "the stored data came with it";
    // Changing cell 2,2 from 4 to 40 on the first sheet and reading 4 on the second shows that the
    // copies share no cells, which different sheet ids alone would not prove.
    Type(doc.Notebook(), sheet0, 2, 2, 40.0);
    EXPECT_EQ(Number(doc.Notebook(), sheet1, 2, 2), 4.0) << "the other copy is untouched";

    // Saved again unchanged: the same bytes.
    ASSERT_TRUE(UpdateNewLibrary(library));
    // Placing items must leave the library as it was, and writing it must not depend on anything
    // that varies between saves. Either slip would show up here as a difference in bytes.
    EXPECT_EQ(ReadAll(dir.Path("Charts.lb7")), written);
}

// Follows one library through every change of its list, checking the names after each step because
// the later positions depend on the earlier moves. Position and item id are separate things: moves
// change the first, while parts are looked up by the second.
TEST_F(Libraries, ItemsTakeTheSmallestFreeIdAndMoveDeleteAndRenameRewriteTheFile)
{
    DocWindow library = NewLibrary("Ids.lb7");
    ASSERT_TRUE(library);
    // A position of 32000 lies far past the end, so each item is appended and the list keeps the
    // order of storing.
    for (const char* name : {"A", "B", "C", "D"})
        ASSERT_TRUE(Store(library, name, 32000)) << name;
    EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(GetLibraryItem(library, 3).itemId, 4);

    // The result is the number of items left: four less one. Position 1 is B, which held id 2, so
    // ids 1, 3 and 4 stay in use.
    EXPECT_EQ(DeleteLibItem(library, 1), 3);
    ASSERT_TRUE(Store(library, "E", 32000));
    // E is appended at position 3 but takes id 2, the smallest one free, and not 5. An id
    // therefore says nothing about an item's age or place.
    EXPECT_EQ(GetLibraryItem(library, 3).itemId, 2) << "the id deleted is given again";

    // A (0) dropped on D (3) lands before D at 2; D dropped back on A goes first.
    ASSERT_TRUE(RearrangeLibItem(library, 0, 2));
    EXPECT_EQ(Names(library), (std::vector<std::string>{"C", "A", "D", "E"}));
    EXPECT_EQ(LibHeader(WindowLibrary(library))->selected, 1);
    EXPECT_FALSE(RearrangeLibItem(library, 1, 2)) << "dropped just after itself";
    EXPECT_FALSE(RearrangeLibItem(library, 1, 1));
    // Moving towards the front needs no such shift: E goes from 3 to 0 and the others each move
    // back by one.
    ASSERT_TRUE(RearrangeLibItem(library, 3, 0));
    EXPECT_EQ(Names(library), (std::vector<std::string>{"E", "C", "A", "D"}));

    // Only the local copy gets the new name here. The library changes when the whole record is
    // handed to RenameLibItem, which has to find the item the record belongs to.
    LibItemDescRec renamed = GetLibraryItem(library, 2);
    PString("Renamed", renamed.name);
    ASSERT_TRUE(RenameLibItem(library, renamed));
    int16_t at = -1;
    // On a match the position is stored in `at`: 2, where A stood after the moves.
    EXPECT_TRUE(CheckForDupLibName(library, renamed.name, &at));
    EXPECT_EQ(at, 2);
    Str255 lower{};
    PString("renamed", lower);
    EXPECT_FALSE(CheckForDupLibName(library, lower, &at)) << "case counts";

    // Every part still found by its id after the moves: reopened, the order, names and pictures hold.
    ASSERT_TRUE(CloseALibrary(library));
    library = Open("Ids.lb7");
    ASSERT_TRUE(library);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"E", "C", "Renamed", "D"}));
    // E now stands first with id 2, so a lookup that mistook position for id would ask for the
    // wrong parts. Using the descriptor's own id keeps the two apart.
    for (int16_t i = 0; i < 4; ++i) {
        const LibItemDescRec desc = GetLibraryItem(library, i);
        Handle objects = GetLibHandle(FOUR_CHAR_CODE("OBJT"), desc.fileRef, desc.itemId);
        EXPECT_TRUE(objects) << i;
        // The caller owns the handle that GetLibHandle returns and has to dispose of it. The
        // lookup of an unknown part type gives null, so there is nothing to release after it.
        DisposeHandle(objects);
        EXPECT_FALSE(GetLibHandle(FOUR_CHAR_CODE("BACK"), desc.fileRef, desc.itemId)) << "no such part type";
    }
    EXPECT_EQ(DeleteLibItem(library, 0), 3);
}

// Runs the same copy twice against a target that already holds the name, first declined and then
// agreed to. The first run must leave names and order alone, or the second would start from
// another list.
TEST_F(Libraries, CopyingIntoALibraryWithTheSameNameReplacesItOnlyWhenConfirmed)
{
    DocWindow from = NewLibrary("From.lb7");
    DocWindow to = NewLibrary("To.lb7");
    ASSERT_TRUE(from && to);
    ASSERT_TRUE(Store(from, "Sales"));
    ASSERT_TRUE(Store(to, "Sales"));
    ASSERT_TRUE(Store(to, "Other", 32000));
    // Alerts have to be really shown for the scripted answers to reach them. The flag goes back to
    // 1 below, and the checks in between are EXPECTs, so a failed one still gets to that line.
    ShowNoWindows = 0;
    // The answer is queued before the call because the alert runs inside it and returns only when
    // answered.
    HeadlessScriptModal(HeadlessModal().Answer(2));   // alert 88: no
    EXPECT_FALSE(CopyFromLibToLib(from, to, 0, 2));
    EXPECT_EQ(Names(to), (std::vector<std::string>{"Sales", "Other"}));
    HeadlessScriptModal(HeadlessModal().Answer(1));   // alert 88: yes
    EXPECT_TRUE(CopyFromLibToLib(from, to, 0, 2));
    ShowNoWindows = 1;
    // The old Sales is removed before the new one goes in: Sales, Other becomes Other, and the
    // copy asked for at position 2 lands after it. The order thus shows that it was replaced and
    // not overwritten in place.
    EXPECT_EQ(Names(to), (std::vector<std::string>{"Other", "Sales"})) << "exactly one item of that name";
    const LibItemDescRec copy = GetLibraryItem(to, 1);
    // Other holds id 2, and removing the old Sales freed id 1, so the smallest free id is 1 again.
    // The id in the source library plays no part.
    EXPECT_EQ(copy.itemId, 1) << "a new id of the target";
    EXPECT_FALSE(copy.flags & kLibItemElaborate);
}

TEST_F(Libraries, AChartItemGoesOnlyOntoADrawingPageAndADamagedFileOpensNothing)
{
    // The stream is a temporary that ends with this statement, so the file is flushed and closed
    // before it is opened as a library. Its 600 bytes all have the same value.
    std::ofstream(dir.Path("Broken.lb7"), std::ios::binary) << std::string(600, '\x07');
    // Windows are counted relative to this number, so the test does not depend on how many
    // libraries are open when it starts.
    const size_t before = LibraryWindows().size();
    EXPECT_FALSE(OpenALibraryAt(dir.Path("Broken.lb7").c_str()));
    EXPECT_EQ(LibraryWindows().size(), before);
    EXPECT_NE(LastUnshownAlertText().find("could not be opened"), std::string::npos);

    DocWindow library = NewLibrary("Charts.lb7");
    ASSERT_TRUE(Store(library, "Sales"));
    // Opening a library a second time counts as success but must not make a second window: the
    // count is one above the start, from NewLibrary alone.
    EXPECT_TRUE(OpenALibraryAt(dir.Path("Charts.lb7").c_str())) << "open already: true, nothing more";
    EXPECT_EQ(LibraryWindows().size(), before + 1);
    const LibItemDescRec item = GetLibraryItem(library, 0);
    EXPECT_FALSE(DropTemplateIntoWindow(&item, library, 0, 0, nullptr, nullptr, 0)) << "not a drawing page";
}

// The number of columns is the window width divided by 78, rounded down, but at least 1: 93 gives
// 1, 166 gives 2 and 244 gives 3, while 40 would give 0 and is raised to 1. Rows are 107 high.
TEST_F(Libraries, TheGridKeepsAtLeastOneColumnOf78Points)
{
    DocWindow library = NewLibrary("Grid.lb7");
    ASSERT_TRUE(library);
    for (int k = 0; k < 11; ++k)
        ASSERT_TRUE(Store(library, "Item " + std::to_string(k), 32000));
    Rect port{};
    GetWindowPortBounds(library, &port);
    EXPECT_EQ(port.right - port.left, 93);
    EXPECT_EQ(LibHeader(WindowLibrary(library))->columns, 1);
    struct Case {
        int16_t width;
        int16_t columns;
    } cases[] = {{166, 2}, {244, 3}, {40, 1}};
    for (const Case& c : cases) {
        // The test sends the size message itself after SizeWindow, since it is the window class
        // that works out the columns anew. The narrow case comes last so that the width it springs
        // back to can be checked after the loop.
        SizeWindow(library, c.width, port.bottom, false);
        LibClass(kMsgJustChangedSize, library, nullptr);
        EXPECT_EQ(LibHeader(WindowLibrary(library))->columns, c.columns) << c.width;
    }
    GetWindowPortBounds(library, &port);
    EXPECT_EQ(port.right - port.left, 78) << "narrower springs back";
    // Three columns are set up again for the position checks, as the loop left the window at 78
    // and one column.
    SizeWindow(library, 244, port.bottom, false);
    LibClass(kMsgJustChangedSize, library, nullptr);
    Rect item10{};
    GetLibItemRect(library, WindowLibrary(library), 10, &item10);
    Rect item0{};
    GetLibItemRect(library, WindowLibrary(library), 0, &item0);
    // Item 10 is 3 * 3 + 1, so it stands in row 3, column 1, both counted from 0: three row
    // heights down and one column width across from item 0.
    EXPECT_EQ(item10.top - item0.top, 3 * 107) << "eleven items in three columns: four rows";
    EXPECT_EQ(item10.left - item0.left, 78);
    // The reverse lookup must agree with GetLibItemRect. The point lies 10 inside the item's top
    // left corner, and Point takes the vertical value first.
    EXPECT_EQ(FindLibItem(library, Point{int16_t(item10.top + 10), int16_t(item10.left + 10)}), 10);

    // Something dragged over the window: the item under the mouse is selected; below the view, it scrolls.
    MouseTrackRec track{};
    track.mouse = Point{int16_t(item0.top + 10), int16_t(item0.left + 10)};
    EXPECT_EQ(LibClass(kMsgGetMouse, library, &track), 1);
    EXPECT_EQ(LibHeader(WindowLibrary(library))->selected, 0);
    const Rect view = (**GetWindowState(library)).viewRect;
    // The mouse is 5 below the view, so no visible item is under it. What counts is the scrolling,
    // seen as an origin above 0, so the result of the call is not looked at.
    track.mouse = Point{int16_t(view.bottom + 5), int16_t(item0.left + 10)};
    LibClass(kMsgGetMouse, library, &track);
    EXPECT_GT((**GetWindowState(library)).originV, 0);
}

}  // namespace

namespace {

using namespace test_support::chart_page;
using namespace test_support::libraries;
using Collecting16 = ChartPage;

// Sixteen charts selected: the collection refuses them whole rather than keep one without its formats.
TEST_F(Collecting16, MoreThanFifteenChartsAreRefusedWhole)
{
    // Fifteen added elements and the page's own chart make sixteen, one over the limit. The
    // indexes are kept so that the elements can be turned back into rectangles for the second
    // half.
    std::vector<int16_t> added;
    for (int k = 0; k < 15; ++k) {
        const int16_t i = AddRect(doc.window, 10 + k, 10, 20 + k, 20);
        ElementAt(Page(), i)->type = kDrawingTypeChart;   // chart elements without parts: only counted
        // All of them carry the id of the one real chart, so the limit applies to chart elements
        // and not to different ids.
        ElementAt(Page(), i)->series = chartId;
        added.push_back(i);
    }
    SelectAll();
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    EXPECT_FALSE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, nullptr,
                                    kCollectNoPicture | kCloneUnlinkCharts));
    // A refusal has to leave every one of these handles null, so that a caller has nothing half
    // collected to dispose of or to store.
    EXPECT_FALSE(charts || objects || data || gather || fonts);
    EXPECT_NE(LastUnshownAlertText().find("More than 15 charts"), std::string::npos);
    // With the types changed back, one chart is left among the selected elements, and the same
    // call with the same arguments must now succeed.
    for (int16_t i : added)
        ElementAt(Page(), i)->type = kDrawingTypeRect;
    ElementAt(Page(), added[0])->flags &= ~uint32_t(kElemFlagSelected);
    ASSERT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, nullptr,
                                   kCollectNoPicture | kCloneUnlinkCharts))
        << "fifteen or fewer are collected";
    // Not every part has to exist after a success, so each handle is tested before it is disposed
    // of. The picture is left out because kCollectNoPicture was passed.
    for (Handle h : {charts, objects, data, gather, fonts})
        if (h)
            DisposeHandle(h);
}

}  // namespace


namespace {

using namespace test_support::chart_page;
using namespace test_support::libraries;

// Item drags are played through with the mouse, first onto a page and then inside the library's
// own window. The same gesture places a copy in the first case and reorders the list in the
// second, and with no movement it only selects.
TEST_F(LibraryDrags, AnItemDraggedOntoAPageIsPlacedThereAndWithinItsLibraryMoves)
{
    DocWindow library = NewLibrary("Drags.lb7");
    ASSERT_TRUE(library);
    ASSERT_TRUE(Store(library, "Sales"));
    ASSERT_TRUE(Store(library, "Other", 32000));
    ASSERT_TRUE(IsWindowVisible(library));
    // An empty page, checked on the next line, means that the two elements found later both come
    // from the drop.
    NewPage(doc.window, doc.Notebook());
    ASSERT_EQ(CountTable(Page(), 0), 0);

    DragItem(library, 0, doc.window, Point{200, 150});
    const auto charts = ChartsOf(Page());
    ASSERT_EQ(charts.size(), 1u) << "the chart placed";
    EXPECT_EQ(CountTable(Page(), 0), 2);
    EXPECT_NE(ElementAt(Page(), charts[0])->series, chartId);
    LargePointRec drop{};
    // The drop point is in window coordinates while element bounds are in the page's own units, so
    // it is converted before comparing. The tolerance of two points leaves room for the grid.
    LocalToLarge(doc.window, Point{200, 150}, &drop);
    LargeRectRec placed{};
    TableLRect(doc.window, Page(), &placed, 0, nullptr);
    EXPECT_NEAR(placed.top, drop.v, 2 * kPt) << "at the drop point, snapped to the grid";
    EXPECT_NEAR(placed.left, drop.h, 2 * kPt);
    EXPECT_EQ(LibHeader(WindowLibrary(library))->selected, 0) << "the press selected the item";

    // Item 0 dropped past the last item of its own window: it goes last.
    SizeWindow(library, 200, 400, false);
    LibClass(kMsgJustChangedSize, library, nullptr);
    ASSERT_EQ(LibHeader(WindowLibrary(library))->columns, 2);
    Rect last{};
    GetLibItemRect(library, WindowLibrary(library), 1, &last);
    DragItem(library, 0, 0, Point{int16_t(last.bottom + 40), int16_t(last.left + 10)});
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Other", "Sales"}));

    // Pressed on item 1 and released on item 0: moved before it.
    Rect first{};
    // A rectangle belongs to a position and not to an item. After the move above, position 0 shows
    // Other and position 1 shows Sales, so this drag takes Sales back to the front.
    GetLibItemRect(library, WindowLibrary(library), 0, &first);
    const Point centre{int16_t((first.top + first.bottom) / 2), int16_t((first.left + first.right) / 2)};
    DragItem(library, 1, 0, centre);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Sales", "Other"}));

    // A press released where it was selects the item and starts no drag.
    GetLibItemRect(library, WindowLibrary(library), 1, &last);
    DragItem(library, 1, 0, Point{int16_t((last.top + last.bottom) / 2), int16_t((last.left + last.right) / 2)});
    EXPECT_EQ(LibHeader(WindowLibrary(library))->selected, 1);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Sales", "Other"}));
}

// The flavor's bytes come from a drag and are checked before use: first the size, then whether the
// token belongs to an open library. Failing either gives false.
TEST(LibraryDragFlavor, ATokenThatNamesNoOpenLibraryIsRefused)
{
    DragRef drag = nullptr;
    ASSERT_EQ(NewDrag(&drag), noErr);
    const LibDragRec rec{0x12345678u, 0};
    ASSERT_EQ(AddDragItemFlavor(drag, 1, kLibraryItemFlavor, &rec, Size(sizeof rec), flavorSenderOnly), noErr);
    DocWindow source = 0;
    int16_t index = -1;
    EXPECT_FALSE(LibraryDragSource(drag, 1, &source, &index));
    // Four bytes could hold the token but not the item index after it. They go onto drag item 2,
    // so the full-sized flavor on item 1 stays as it was.
    const uint8_t shortFlavor[4] = {};
    ASSERT_EQ(AddDragItemFlavor(drag, 2, kLibraryItemFlavor, shortFlavor, 4, flavorSenderOnly), noErr);
    EXPECT_FALSE(LibraryDragSource(drag, 2, &source, &index)) << "not 6 bytes";
    DisposeDrag(drag);
}

}  // namespace

namespace {

using namespace test_support::chart_page;
using namespace test_support::libraries;
using TinyMenu = LibraryDrags;
constexpr uint32_t kKeyCodeA = 0x00;   // the A key: with the command key, select all

// In this menu 1 renames, 2 deletes, 3 is the separator and library items start at 4, so choice 7
// is item 7 - 4 = 3. The steps build on each other: the item chosen first is the one renamed next.
TEST_F(TinyMenu, ChoosesItemsRenamesThroughTheDialogAndDeletesAfterAsking)
{
    DocWindow library = NewLibrary("Menu.lb7");
    ASSERT_TRUE(library);
    for (const char* name : {"A", "B", "C", "D"})
        ASSERT_TRUE(Store(library, name, 32000));
    LibHeaderRec* header = LibHeader(WindowLibrary(library));

    // Item 7: library item 3, its row scrolled to the top; the separator (3) chooses nothing.
    HeadlessScriptPopupChoice(7);
    EXPECT_EQ(ClickLibMenu(library), 7);
    // The header is fetched again after the menu has run, so that the check does not rest on a
    // pointer taken before the library was changed.
    header = LibHeader(WindowLibrary(library));
    EXPECT_EQ(header->selected, 3);
    Rect shown{};
    GetLibItemRect(library, WindowLibrary(library), 3, &shown);
    const Rect view = (**GetWindowState(library)).viewRect;
    EXPECT_GT((**GetWindowState(library)).originV, 0) << "scrolled as far as the grid goes";
    EXPECT_TRUE(shown.top >= view.top && shown.bottom <= view.bottom) << "item 3 in view";
    HeadlessScriptPopupChoice(3);
    EXPECT_EQ(ClickLibMenu(library), 0);
    HeadlessResetInput();

    // Rename: a name another item has asks again (alert 89), then the new name is stored and written.
    HeadlessScriptPopupChoice(1);
    // Command-A selects the old name in the field so that typing replaces it instead of adding to
    // it. The three scripts are used in order: the dialog with the taken name B, the alert, and
    // the dialog again with Dee.
    HeadlessScriptModal(HeadlessModal().Key(kKeyCodeA, cmdKey).Type("B").Return());
    HeadlessScriptModal(HeadlessModal().Answer(1));   // alert 89
    HeadlessScriptModal(HeadlessModal().Key(kKeyCodeA, cmdKey).Type("Dee").Return());
    EXPECT_EQ(ClickLibMenu(library), 1);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "B", "C", "Dee"}));
    // The names alone would not show that the clash was reported, so the log of opened dialogs is
    // searched for the alert's words.
    bool told = false;
    for (const HeadlessModalOpening& opening : HeadlessModalLog())
        told = told || opening.text.find("already holds an item named") != std::string::npos;
    EXPECT_TRUE(told) << "alert 89";
    ASSERT_TRUE(CloseALibrary(library));
    library = Open("Menu.lb7");
    ASSERT_TRUE(library);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "B", "C", "Dee"})) << "in the file";

    // Delete, asked first: no keeps it, yes deletes and selects the previous item.
    SelectLibItem(library, 2);
    HeadlessScriptPopupChoice(2);
    HeadlessScriptModal(HeadlessModal().Answer(2));
    EXPECT_EQ(ClickLibMenu(library), 2);
    EXPECT_EQ(Names(library).size(), 4u);
    HeadlessResetInput();
    HeadlessScriptPopupChoice(2);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(ClickLibMenu(library), 2);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "B", "Dee"}));
    EXPECT_EQ(LibHeader(WindowLibrary(library))->selected, 1);

    // With nothing selected, rename and delete are disabled.
    SelectLibItem(library, -1);
    HeadlessScriptPopupChoice(1);
    EXPECT_EQ(ClickLibMenu(library), 0);
}

}  // namespace

namespace {

using namespace test_support::chart_page;
using namespace test_support::libraries;
using LibrarySymbols = Libraries;

// A drawing stored alone is a symbol: as drawing data it comes back as the one rectangle, fonts mapped.
TEST_F(LibrarySymbols, ADrawingItemGivesItsElementsAsDrawingData)
{
    DocWindow library = NewLibrary("Symbols.lb7");
    ASSERT_TRUE(library);
    // Store takes what is selected on the page, so everything is deselected and only the rectangle
    // selected again. With the chart still selected, the item would be stored with charts.
    ForEachLinked(Page(), [&](int16_t i) { ElementAt(Page(), i)->flags &= ~uint32_t(kElemFlagSelected); });
    ElementAt(Page(), rect)->flags |= kElemFlagSelected;
    ASSERT_TRUE(Store(library, "Box"));
    const LibItemDescRec stored = GetLibraryItem(library, 0);
    EXPECT_EQ(stored.flags & (kLibItemHasObjects | kLibItemHasCharts), kLibItemHasObjects);
    EXPECT_EQ(stored.kind, kLibItemDrawing);
    TemplateDesc desc;
    // The descriptor is copied byte for byte into the other type, which works only while the two
    // records agree in layout over sizeof desc bytes.
    std::memcpy(&desc, &stored, sizeof desc);
    Handle data = GetDataFromTemplate(&desc, doc.window, 0);
    ASSERT_TRUE(data);
    ElementTableHandle table = MakeTableFromHandle(data, doc.window, 0);
    // The table does not depend on the data handle once it is made, so the handle can go at once.
    // The table itself is released separately with DeleteATable.
    DisposeHandle(data);
    ASSERT_TRUE(table);
    EXPECT_EQ(CountTable(table, 0), 1);
    ForEachLinked(table, [&](int16_t i) { EXPECT_EQ(ElementAt(table, i)->type, kDrawingTypeRect); });
    DeleteATable(0, table, 0);
    // Only the flags change and the item behind them stays the same, so the refusal must come from
    // the missing objects flag.
    desc.flags = kLibItemHasCharts;
    EXPECT_FALSE(GetDataFromTemplate(&desc, doc.window, 0)) << "no drawing";
}

// A drawing dropped from a library on a page whose chart has a bar selected becomes the bars' pictograph
// through the pictograph dialog (Cancel leaves the chart as it was); an item with charts, or a page with
// nothing selected, is not taken this way.
TEST_F(LibrarySymbols, ADrawingDroppedOnASelectedChartPartBecomesItsPictograph)
{
    DocWindow library = NewLibrary("Pictures.lb7");
    ASSERT_TRUE(library);
    ForEachLinked(Page(), [&](int16_t i) { ElementAt(Page(), i)->flags &= ~uint32_t(kElemFlagSelected); });
    ElementAt(Page(), rect)->flags |= kElemFlagSelected;
    ASSERT_TRUE(Store(library, "Box"));
    ElementAt(Page(), rect)->flags &= ~uint32_t(kElemFlagSelected);
    ElementAt(Page(), chart)->flags |= kElemFlagSelected;
    ASSERT_TRUE(Store(library, "Chart"));
    const std::vector<std::string> names = Names(library);
    ASSERT_EQ(names.size(), 2u);
    // The test does not assume where Store puts an item when no position is given. It looks for
    // Box by name, and with two items the other one is at 1 - boxAt.
    const int16_t boxAt = names[0] == "Box" ? 0 : 1;
    const LibItemDescRec box = GetLibraryItem(library, boxAt), withChart = GetLibraryItem(library, int16_t(1 - boxAt));
    ASSERT_EQ(box.flags & (kLibItemHasObjects | kLibItemHasCharts), kLibItemHasObjects);
    ASSERT_TRUE(withChart.flags & kLibItemHasCharts);

    // The selection is cleared on the page and then read into the window's record by
    // GetSelectedInfo. That call is repeated after each change of selection, before DropTemplate
    // is tried.
    UnHiliteAll(doc.window, ElementTableHandle());
    GetSelectedInfo(doc.window);
    // The length of the dialog log is noted so that the refusal can be shown to come before any
    // dialog opens.
    const size_t opened = HeadlessModalLog().size();
    EXPECT_FALSE(DropTemplate(&box, doc.window, 0, 0)) << "nothing selected";
    EXPECT_EQ(HeadlessModalLog().size(), opened);

    ElementAt(Page(), chart)->flags |= kElemFlagSelected;
    SelectChart(doc.window, Page(), chart);
    const ElementTableHandle parts(ElementAt(Page(), chart)->subTable);
    int16_t bar = -1;
    ForEachLinked(parts, [&](int16_t i) {
        // Only the first bar found is kept, and the -1 it starts from doubles as the sign that
        // there was none, which the assertion below catches.
        if (bar < 0 && ElementAt(parts, i)->partId == kBarPart)
            bar = i;
    });
    ASSERT_GE(bar, 0);
    const LargeRectRec b = ElementAt(parts, bar)->bounds;
    ClickRec click{};
    click.clickCount = 1;
    // The click lands in the middle of the bar, vertical coordinate first, so that the bar and not
    // a neighbouring part becomes the selected one.
    ClickChart(doc.window, Page(), (b.top + b.bottom) / 2, (b.left + b.right) / 2, &click);
    GetSelectedInfo(doc.window);
    // The record is copied out of its handle, so the chart id and part index stay as they were at
    // the click, whatever the drops below do to the window's own record.
    const OtherInfoRec info = **WindowOtherInfo(doc.window);
    ASSERT_GT(info.selChartId, 0);
    EXPECT_FALSE(DropTemplate(&withChart, doc.window, 0, 0)) << "an item with charts is placed, not applied";

    HeadlessScriptModal(HeadlessModal().ClickItem(2));   // Cancel
    // True means that the drop was handled here, even when the user cancels. The result therefore
    // says nothing about whether the chart changed, and the pictograph is looked up separately.
    EXPECT_TRUE(DropTemplate(&box, doc.window, 0, 0));
    // The chart's formats have to be made current before GetPictoHandle(1), which takes only a
    // number and no chart. They are set again after the second drop so that the lookup sees its
    // outcome.
    ASSERT_EQ(SetFormatGlobals(info.selChartId), noErr);
    EXPECT_FALSE(GetPictoHandle(1)) << "cancelled: no pictograph";

    HeadlessScriptModal(HeadlessModal().ClickItem(1));   // OK
    EXPECT_TRUE(DropTemplate(&box, doc.window, 0, 0));
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the dialog was shown";
    ASSERT_EQ(SetFormatGlobals(info.selChartId), noErr);
    Handle stored = GetPictoHandle(1);
    EXPECT_TRUE(stored) << "the drawing is the chart's pictograph 1";
    if (stored)
        DisposeHandle(stored);
    // The parts table is read afresh from the chart element, not through `parts`, which was taken
    // before the dialog was confirmed.
    const int16_t series = ElementAt(ElementTableHandle(ElementAt(Page(), chart)->subTable), info.selPart)->series;
    int bars = 0;
    const ElementTableHandle now(ElementAt(Page(), chart)->subTable);
    ForEachLinked(now, [&](int16_t i) {
        const ElementRec* e = ElementAt(now, i);
        // Only bars of the clicked bar's series are checked, as the pictograph goes to that
        // series. The counter makes sure that at least one bar was compared, for a loop without a
        // match would pass unseen.
        if (e->partId == kBarPart && e->series == series) {
            ++bars;
            EXPECT_EQ(e->attr.graphic.blendKind, kPictoDropGridProportional) << "a flat chart: a copy per grid cell";
        }
    });
    EXPECT_GT(bars, 0);
}

}  // namespace

namespace {

using namespace test_support::chart_page;
using namespace test_support::libraries;
using Placeholders = Libraries;

// With a layout's chart placeholder selected, the first chart dropped takes its place and size, and the
// placeholder goes.
TEST_F(Placeholders, TheFirstDroppedChartTakesTheSelectedPlaceholdersFrame)
{
    DocWindow library = NewLibrary("Placeholder.lb7");
    ASSERT_TRUE(library);
    ASSERT_TRUE(Store(library, "Sales"));
    const LibItemDescRec item = GetLibraryItem(library, 0);
    NewPage(doc.window, doc.Notebook());
    const int16_t proto = AddRect(doc.window, 300, 200, 500, 560);
    // The frame is copied now because the placeholder element no longer exists once the chart has
    // taken its place.
    const LargeRectRec frame = ElementAt(Page(), proto)->bounds;
    // These two globals are how the drop learns of the placeholder. It must use them up, going
    // back to -1 and 0, or the next chart dropped would look for an element that is gone.
    ProtoChartToUse = proto;
    ProtoIsSelected = 1;
    int16_t first = 0;
    // The drop point 0, 0 is far from the placeholder's frame, so a chart found in that frame can
    // only have got there through the placeholder.
    ASSERT_TRUE(DropTemplateIntoWindow(&item, doc.window, 0, 0, nullptr, &first, 0));
    EXPECT_EQ(ProtoChartToUse, -1);
    EXPECT_EQ(ProtoIsSelected, 0);
    EXPECT_EQ(fixedUpProtoID, first);
    EXPECT_EQ(CountTable(Page(), 0), 2) << "the chart and the rectangle it came with; the placeholder is gone";
    const auto charts = ChartsOf(Page());
    ASSERT_EQ(charts.size(), 1u);
    const LargeRectRec bounds = ElementAt(Page(), charts[0])->bounds;
    EXPECT_NEAR(bounds.top, frame.top, 4 * kPt) << "the chart built in the placeholder's frame";
    EXPECT_NEAR(bounds.left, frame.left, 4 * kPt);
    EXPECT_NEAR(bounds.bottom, frame.bottom, 4 * kPt);
    EXPECT_NEAR(bounds.right, frame.right, 4 * kPt);
    EXPECT_TRUE(ElementAt(Page(), charts[0])->flags & kElemFlagFromProto);
    EXPECT_EQ(MasterKindOfWord(ElementAt(Page(), charts[0])), 103) << "it stands for the chart master";
    EXPECT_EQ(fixedUpProto, -1) << "taken by the chart's build";
}

}  // namespace

namespace {

using namespace test_support::chart_page;
using namespace test_support::libraries;

// The name under which the selection goes into a library: a name the library holds is replaced only when the
// user agrees (declining reopens the dialog with the name typed); a whole drawing is always a template.
TEST_F(Libraries, TheLibraryItemNameDialogAsksBeforeReplacingAnItem)
{
    DocWindow library = NewLibrary("Names.lb7");
    ASSERT_TRUE(library);
    ASSERT_TRUE(Store(library, "Sales"));
    ShowNoWindows = 0;   // the alerts are answered by the scripts
    // Scripts left in the queue would be used up first and shift every answer below by one.
    HeadlessResetModalScripts();
    unsigned char name[128];
    int16_t keep = -1;
    // The choice starts as template, so the click on item 6 in the first dialog makes a visible
    // difference: `keep` comes back as 0.
    RadioIsTemplate = 1;
    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Type("Sales").ClickItem(6).Command(test_support::kSnapCommand).Return());
    HeadlessScriptModal(HeadlessModal().Answer(2));    // no, keep the old item
    // After the refusal the dialog still holds "Sales" with the insertion point at its end, so
    // typing " 2" gives "Sales 2", a name that is free and needs no further alert.
    HeadlessScriptModal(HeadlessModal().Type(" 2").Return());
    EXPECT_EQ(NameLibItemDialog(doc.window, library, name, &keep, 0), 1);
    // The name is a Pascal string: byte 0 holds the length and the text starts at byte 1.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Sales 2");
    EXPECT_EQ(keep, 0) << "the charts kept with their data";
    EXPECT_EQ(Names(library), std::vector<std::string>{"Sales"});
    ASSERT_EQ(snaps.size(), 1u);
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(snaps[0].picture, "tests/document/windows/golden/name-library-item.png");
    EXPECT_TRUE(golden.matches) << golden.message;

    HeadlessScriptModal(HeadlessModal().Type("Sales").Return());
    // Agreeing removes the old item inside the dialog call, before anything new is stored. A
    // caller that gives up after this point leaves the library without either item.
    HeadlessScriptModal(HeadlessModal().Answer(1));    // yes, replace it
    EXPECT_EQ(NameLibItemDialog(doc.window, library, name, &keep, 0), 1);
    EXPECT_TRUE(Names(library).empty()) << "the old item is gone; the caller stores the new one";
    EXPECT_EQ(keep, 0) << "the last choice is remembered";

    HeadlessScriptModal(HeadlessModal().Type("Whole").Return());
    // The last argument, 1, marks a whole drawing. It overrides the remembered choice, which was 0
    // just before, without a click in the dialog.
    EXPECT_EQ(NameLibItemDialog(doc.window, library, name, &keep, 1), 1);
    EXPECT_EQ(keep, 1) << "a whole drawing is a template";
    HeadlessScriptModal(HeadlessModal().Type("Gone").Escape());
    EXPECT_EQ(NameLibItemDialog(doc.window, library, name, &keep, 0), 0);
    // Cancelling empties the name as well as returning 0, so the typed "Gone" does not reach the
    // caller.
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ShowNoWindows = 1;
}

}  // namespace
