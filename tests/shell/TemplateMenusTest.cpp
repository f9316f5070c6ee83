// TemplateMenusTest.cpp - template picture menus (cells of thumbnails in rows and columns, scrolling by
// rows when they do not fit the screen), the thumbnails' picture placement, and the library symbol menus
// of the series-symbol dialog (one submenu per open library, the standard library never among them).
#include "shell/TemplateMenus.h"

#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "fileio/library/LibraryFiles.h"
#include "framework/WindowTable.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "shell/CustomMenus.h"
#include "shell/LibrarySymbolMenus.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every cell index the callback was asked for, in order and with repeats. It is global because the
// callback is a plain function without an object to store into; SetUp empties it.
std::vector<int16_t> gAsked;
// Stands in for a real cell supplier: it notes the cell, hands back an empty description and
// returns 0, so the tests depend on layout and calls and not on pictures.
int16_t CountingCell(int16_t, int16_t cell, TemplateDesc* desc)
{
    gAsked.push_back(cell);
    *desc = TemplateDesc{};
    return 0;
}

// Gives each test a screen of known size and an empty menu. A test fills the menu with
// MakePlottingMenu and then sends messages to the menu definition TMenuMDEF directly, without a
// menu on screen.
class TemplateMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        // 600 pixels below the menu bar and the 10 kept free.
        const ScreenDeviceRec screen = {{0, 0, 630, 800}, 32, false, 20};
        // 630 less 20 less 10 leaves the 600 pixels on which the row counts below depend.
        ASSERT_EQ(HeadlessSetScreens(&screen, 1), noErr);
        ASSERT_EQ(CreateNewMenu(30310, 0, &menu_), noErr);
        gAsked.clear();
    }
    // Disposes of whatever menu_ holds at the end, so a test that disposes of its menu has to put
    // a new one in its place. The screens are reset because they outlive the fixture.
    void TearDown() override
    {
        DisposeMenu(menu_);
        HeadlessResetScreens();
        HeadlessResetInput();
    }
    // Looked up again on each call, because some tests replace menu_ and with it the record.
    CustomMenuRec* Record() const { return Find_MyMenu(menu_); }
    // Takes an item number, which starts at 1, while cells count from 0. The rectangle goes in as
    // the whole menu, with its top at 100 and its left at 200, and comes back as that of the item,
    // which is why the expected positions start from 100 and 200.
    Rect Cell(SInt16 item) const
    {
        Rect r{100, 200, 700, 400};
        TMenuMDEF(kMenuCalcItemMsg, menu_, &r, Point{0, 0}, &item);
        return r;
    }
    MenuRef menu_;
};

TEST_F(TemplateMenus, RowsThatDoNotFitTheScreenScrollInWholeRowsBetweenArrowStrips)
{
    // The numbers follow from cells 107 high and 78 wide. Five rows make 535, and two arrow strips
    // of 22 make it 579; two rows of three columns are 214 by 234. The last visible row counts
    // from 0, so five rows end at 4.
    struct Case {
        int16_t rows, columns, items;
        int16_t height, width, scrolling, lastRow;
    } cases[] = {
        {10, 1, 10, 579, 78, 1, 4},    // (600 - 44) div 107 = 5 rows
        {2, 3, 5, 214, 234, 0, 1},     // fits: no arrows
        {3, 0, 3, 321, 78, 0, 2},      // columns 0 taken as 1
    };
    for (const Case& c : cases) {
        MakePlottingMenu(menu_, c.rows, c.columns, c.items, CountingCell);
        // The size message comes before the height, width and record are read, so that they are
        // those of this case.
        TMenuMDEF(kMenuSizeMsg, menu_, nullptr, Point{0, 0}, nullptr);
        EXPECT_EQ(GetMenuHeight(menu_), c.height) << c.rows;
        EXPECT_EQ(GetMenuWidth(menu_), c.width) << c.rows;
        EXPECT_EQ(CountMenuItems(menu_), UInt16(c.items));
        ASSERT_TRUE(Record());
        EXPECT_EQ(Record()->scrolling, c.scrolling);
        EXPECT_EQ(Record()->lastVisibleRow, c.lastRow);
        // Each case starts from a fresh menu, and the last one made is left for TearDown.
        DisposeMenu(menu_);
        ASSERT_EQ(CreateNewMenu(30310, 0, &menu_), noErr);
    }
}

TEST_F(TemplateMenus, CellsLieByRowAndColumnBelowTheArrowStripWhileScrolling)
{
    MakePlottingMenu(menu_, 2, 3, 5, CountingCell);
    const Rect fifth = Cell(5);   // cell 4: row 1, column 1
    // With three columns, 4 div 3 and 4 mod 3 are both 1, so the cell lies one cell height down
    // and one cell width to the right of the menu's corner.
    EXPECT_EQ(fifth.top, 100 + 107);
    EXPECT_EQ(fifth.left, 200 + 78);
    EXPECT_EQ(fifth.bottom - fifth.top, 107);
    EXPECT_EQ(fifth.right - fifth.left, 78);

    DisposeMenu(menu_);
    ASSERT_EQ(CreateNewMenu(30310, 0, &menu_), noErr);
    // Ten rows need 1070 pixels, more than the 600 there are, so this menu scrolls; 19 items leave
    // the last of its 20 places empty.
    MakePlottingMenu(menu_, 10, 2, 19, CountingCell);
    TMenuMDEF(kMenuSizeMsg, menu_, nullptr, Point{0, 0}, nullptr);
    ASSERT_TRUE(Record()->scrolling);
    EXPECT_EQ(Cell(1).top, 100 + 22) << "below the top arrow strip";
    // The pointer on the fourth cell chooses item 4; one on a disabled cell chooses nothing.
    MenuTrackingData t{};
    // Built on the same corner as in Cell, so that the pointer and the cells share one set of
    // coordinates.
    Rect menuRect{100, 200, int16_t(100 + GetMenuHeight(menu_)), int16_t(200 + GetMenuWidth(menu_))};
    // Item 4 is cell 3, at row 1 and column 1: its top is 100 + 22 + 107 = 229 and its left 278.
    // The pointer, 5 further in, is at 234 and 283.
    const Rect fourth = Cell(4);
    // For this message the last argument points to tracking data and not to an item number, hence
    // the cast.
    TMenuMDEF(kMenuFindItemMsg, menu_, &menuRect, Point{int16_t(fourth.top + 5), int16_t(fourth.left + 5)},
              reinterpret_cast<SInt16*>(&t));
    EXPECT_EQ(t.itemSelected, 4);
    DisableMenuItem(menu_, 4);
    TMenuMDEF(kMenuFindItemMsg, menu_, &menuRect, Point{int16_t(fourth.top + 5), int16_t(fourth.left + 5)},
              reinterpret_cast<SInt16*>(&t));
    // The two fields part here: the disabled cell is still reported as under the pointer, but it
    // is not selected.
    EXPECT_EQ(t.itemSelected, 0);
    EXPECT_EQ(t.itemUnderMouse, 4);
}

TEST_F(TemplateMenus, APopUpAsksTheCellCallbackForTheCellsItShowsAndAnswersThePick)
{
    MakePlottingMenu(menu_, 2, 2, 3, CountingCell);
    // Queued before the call, because the pop-up returns only when a choice was made.
    HeadlessScriptPopupChoice(3);
    const SInt32 chosen = PopUpMenuSelect(menu_, 100, 100, 0);
    // The result packs two numbers: the item in the low 16 bits and the menu id in the high 16
    // bits.
    EXPECT_EQ(chosen & 0xFFFF, 3);
    EXPECT_EQ(chosen >> 16, 30310);
    // Sorted and freed of repeats, because neither the order of the calls nor their number per
    // cell is what matters.
    std::vector<int16_t> cells = gAsked;
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    EXPECT_EQ(cells, (std::vector<int16_t>{0, 1, 2})) << "the fourth cell of the last row is never drawn";
    EXPECT_EQ(ReturnProc, &CountingCell);
}

// A picture that fits the 72-pixel box keeps its size, centred; a larger one is squeezed into the box.
TEST(TemplateThumbnails, APictureIsCentredWhenItFitsAndScaledWhenItDoesNot)
{
    const Rect box{10, 20, 82, 92};
    // Worked out for the first case, 40 high and 20 wide: (72 - 40) / 2 = 16 puts the top at 26,
    // and (72 - 20) / 2 = 26 puts the left at 46. The second, 300 by 100, fills the whole square,
    // so its proportions are not kept.
    struct Case {
        Rect frame;
        Rect placed;
    } cases[] = {
        {{0, 0, 40, 20}, {26, 46, 66, 66}},
        {{0, 0, 300, 100}, box},
    };
    for (const Case& c : cases) {
        PicHandle picture = OpenPicture(&c.frame);
        // Drawing between opening and closing is recorded into the picture; the picture belongs to
        // this test, which disposes of it below.
        FrameRect(&c.frame);
        ClosePicture();
        ASSERT_TRUE(picture);
        const Rect used = NicePicture(picture, &box);
        EXPECT_TRUE(EqualRect(&used, &c.placed)) << used.top << "," << used.left << "," << used.bottom << ","
                                                 << used.right;
        KillPicture(picture);
    }
}

// ---- library symbol menus ----

struct SymbolMenus : ::testing::Test {
    test_support::ScratchFolder dir{"symbol-menus"};
    // The library windows opened so far, in order. It serves the closing in TearDown and also
    // tells Library which windows are not new.
    std::vector<DocWindow> libraries;

    void TearDown() override
    {
        // Closed here while the scratch folder still exists, as members are destroyed only after
        // TearDown.
        for (DocWindow w : libraries)
            CloseALibrary(w);
    }
    // An open library of name holding symbols drawing-only items, then one item with charts as well.
    DocWindow Library(const std::string& name, int symbols)
    {
        FileParamRec record{};
        Str255 path{};
        const std::string full = dir.Path(name);
        // One byte holds the length, so the full path may have at most 255 characters.
        path[0] = uint8_t(full.size());
        std::memcpy(path + 1, full.data(), full.size());
        // File not found is the wanted answer: the name has to be unused, and the record then
        // describes the file about to be made.
        EXPECT_EQ(FSMakeFSSpec(0, 0, path, &record.spec), fnfErr);
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.Path().c_str()), &record.parentRef, nullptr), noErr);
        record.utf8Name[0] = uint8_t(name.size());
        std::memcpy(record.utf8Name + 1, name.data(), name.size());
        EXPECT_TRUE(MakeNewV7Library(&record));
        EXPECT_TRUE(OpenALibraryAt(full.c_str()));
        DocWindow window = 0;
        // Opening does not hand back the window, so the window table is searched for one that
        // holds a library and is not yet in the list. Free slots are skipped.
        for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
            const DocWindow w = DocWindow((*Windows)[i].window);
            if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w)
                && std::find(libraries.begin(), libraries.end(), w) == libraries.end())
                window = w;
        }
        EXPECT_TRUE(window);
        libraries.push_back(window);
        // Runs one step past the symbols: for 4 it makes five items, and the last, which also has
        // charts, must not count as a symbol.
        for (int k = 0; k <= symbols; ++k) {
            LibItemDescRec desc{};
            desc.flags = k < symbols ? kLibItemHasObjects : kLibItemHasObjects | kLibItemHasCharts;
            // Ids start at 1 but names at 0, so the item named with 3 has id 4.
            desc.itemId = int16_t(k + 1);
            const std::string itemName = name + " " + std::to_string(k);
            desc.name[0] = uint8_t(itemName.size());
            std::memcpy(desc.name + 1, itemName.data(), itemName.size());
            uint8_t bag[kLibItemBagSize] = {};
            // The id stands in the item's bag as well as in its description, and both have to
            // agree.
            std::memcpy(bag + 4, &desc.itemId, 2);
            EXPECT_TRUE(InsertIntoNewLibrary(window, 32000, desc, bag));
        }
        return window;
    }
    static const CustomMenuRec* Submenu(MenuID id) { return Find_MyMenu(GetMenuHandle(id)); }
};

TEST_F(SymbolMenus, EachOpenLibraryButTheStandardOneGivesASubmenuShapedByItsSymbols)
{
    // Opened first, so a submenu made for it by mistake would take id 201 and shift the others.
    Library("Standard Library.lb7", 6);
    ASSERT_EQ(StandardLibraryWindow, libraries.back()) << "the standard library";
    Library("Shapes.lb7", 4);
    Library("Arrows.lb7", 17);
    MenuRef menu = ConstructLibSymMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(LibCounter, 2) << "the standard library is not visited";
    // 4 + 17 = 21; the one item with charts in each library is left out.
    EXPECT_EQ(SymCounter, 21) << "items with charts are not symbols";
    EXPECT_EQ(CountMenuItems(menu), 2);
    ASSERT_TRUE(Submenu(201));
    EXPECT_EQ(Submenu(201)->rows, 2);
    EXPECT_EQ(Submenu(201)->columns, 2);
    ASSERT_TRUE(Submenu(202));
    // 17 symbols need the fifth row: 4 by 4 has only 16 places, 5 by 4 has 20.
    EXPECT_EQ(Submenu(202)->rows, 5);
    EXPECT_EQ(Submenu(202)->columns, 4);
    MenuID sub = 0;
    GetMenuItemHierarchicalID(menu, 2, &sub);
    EXPECT_EQ(sub, 202);

    // Cell 3 of the second library's submenu: its fourth symbol, marked as of library 2.
    TemplateDesc desc{};
    ReturnSymbolInfo(202, 3, &desc);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(desc.name + 1), desc.name[0]), "Arrows.lb7 3");
    EXPECT_EQ(desc.chartClass, 2);
    // Cells count from 0, so 16 is the last symbol; the item stored at 17 is the one with charts
    // and must not show through.
    ReturnSymbolInfo(202, 17, &desc);
    EXPECT_EQ(desc.name[0], 0) << "past the library's symbols: nothing";

    // Has to remove the submenus as well as the menu itself and reset the library count.
    DestroyLibSymMenu(menu);
    EXPECT_FALSE(GetMenuHandle(200));
    EXPECT_FALSE(GetMenuHandle(201));
    EXPECT_FALSE(GetMenuHandle(202));
    EXPECT_EQ(LibCounter, 0);
}

TEST_F(SymbolMenus, NoSymbolInAnyLibraryGivesNoMenu)
{
    // With 0 symbols the library is not empty: it holds the one item with charts, which alone must
    // not produce a menu.
    Library("Charts.lb7", 0);
    EXPECT_FALSE(ConstructLibSymMenu());
    EXPECT_EQ(SymCounter, 0);
}

}  // namespace
