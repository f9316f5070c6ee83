// SheetMenusTest.cpp - the view buttons' actions through the data-sheet class: previous and next among
// data sheets, text sheets and drawing pages (no wrap at the ends), the quick click on the data and page
// buttons, new drawing pages, backgrounds and layouts, and the pop-ups of the views of a kind.
#include "document/notebook/SheetMenus.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/MenuCommands.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "framework/ScrollBarButtons.h"
#include "tests/support/DataDocumentFixture.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/menus/Menus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

struct SheetMenus : ::testing::Test {
    DataDocumentFixture doc;

    SheetRef Front() const
    {
        SheetRef r{};
        GetFrontSheet(doc.window, &r);
        return r;
    }
    bool Press(int16_t button) const
    {
        ButtonRec b{};
        b.id = button;
        return DataWindClass(kMsgDoButton, doc.window, &b) != 0;
    }
    static void Name(unsigned char* field, const char* text)
    {
        field[0] = uint8_t(std::strlen(text));
        std::memcpy(field + 1, text, field[0]);
    }
    // The items of a menu as "text" with a leading "*" when checked.
    static std::vector<std::string> Items(MenuRef menu)
    {
        std::vector<std::string> items;
        for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
            CFStringRef text = nullptr;
            char buffer[256] = {};
            if (CopyMenuItemTextAsCFString(menu, i, &text) == noErr && text) {
                CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
                CFRelease(text);
            }
            CharParameter mark = 0;
            GetItemMark(menu, i, &mark);
            items.push_back((mark == checkMark ? "*" : "") + std::string(buffer));
        }
        return items;
    }
};

TEST_F(SheetMenus, PreviousAndNextWalkTheSheetsOfTheFrontKindWithoutWrapping)
{
    Handle notebook = doc.Notebook();
    const int16_t first = doc.Sheet().id;
    const int16_t text = AddSheet(doc.window, notebook, kContentText);
    const int16_t second = AddSheet(doc.window, notebook, kContentData);
    const int16_t third = AddSheet(doc.window, notebook, kContentData);
    ASSERT_GE(third, 0);
    ASSERT_EQ(Front().id, first);

    EXPECT_TRUE(Press(kNextSheetButton));   // over the text sheet
    EXPECT_EQ(Front().id, second);
    EXPECT_TRUE(Press(kNextSheetButton));
    EXPECT_EQ(Front().id, third);
    EXPECT_TRUE(Press(kNextSheetButton));   // the last: stays
    EXPECT_EQ(Front().id, third);
    EXPECT_TRUE(Press(kPreviousSheetButton));
    EXPECT_EQ(Front().id, second);
    EXPECT_TRUE(Press(kPreviousSheetButton));
    EXPECT_EQ(Front().id, first);
    EXPECT_TRUE(Press(kPreviousSheetButton));   // the first: stays
    EXPECT_EQ(Front().id, first);

    // From the text sheet, the data sheets are skipped: it is the only one of its kind.
    ASSERT_EQ(DisplaySheet(doc.window, text, 1), 1);
    ASSERT_EQ(Front().kind, kSheetText);
    EXPECT_EQ(PreviousOrNextSheet(1), 1);
    EXPECT_EQ(Front().id, text);
    EXPECT_EQ(PreviousOrNextSheet(-1), 1);
    EXPECT_EQ(Front().id, text);
}

TEST_F(SheetMenus, NewPagesAreShownAndWalkedAndTheQuickClicksGoBackToTheLastShown)
{
    Handle notebook = doc.Notebook();
    const int16_t dataSheet = doc.Sheet().id;
    NotebookHeader(notebook)->lastDataSheetId = dataSheet;
    SetDirty(false);
    ASSERT_TRUE(Press(kNewDrawingButton));
    EXPECT_TRUE(CheckIfDirty());
    const SheetRef page1 = Front();
    EXPECT_EQ(page1.kind, kSheetDrawing);
    ASSERT_TRUE(Press(kNewDrawingButton));
    const SheetRef page2 = Front();
    EXPECT_EQ(page2.kind, kSheetDrawing);
    EXPECT_NE(page2.id, page1.id);

    EXPECT_EQ(PreviousOrNextSheet(-1), 1);
    EXPECT_EQ(Front().id, page1.id);
    EXPECT_EQ(PreviousOrNextSheet(-1), 1);   // the first page: stays
    EXPECT_EQ(Front().id, page1.id);
    EXPECT_EQ(PreviousOrNextSheet(1), 1);
    EXPECT_EQ(Front().id, page2.id);

    // Backgrounds are walked among themselves: from a new one back to the document's own (made with it).
    const int16_t master = NotebookHeader(notebook)->backgroundId;
    ASSERT_EQ(ChooseNewSheet(kSheetMenuBackground), 1);
    const SheetRef background = Front();
    EXPECT_EQ(background.kind, kSheetBackground);
    EXPECT_EQ(PreviousOrNextSheet(-1), 1);
    EXPECT_EQ(Front().id, master);
    EXPECT_EQ(Front().kind, kSheetBackground);
    EXPECT_EQ(PreviousOrNextSheet(-1), 1);   // no page before it is of its kind
    EXPECT_EQ(Front().id, master);
    EXPECT_EQ(PreviousOrNextSheet(1), 1);
    EXPECT_EQ(Front().id, background.id);

    // The data button's quick click: the last data sheet shown; the page button's: the last page shown.
    EXPECT_EQ(DoPickSheetMenus(kSheetMenuData, Point{0, 0}), 1);
    EXPECT_EQ(Front().id, dataSheet);
    EXPECT_EQ(Front().kind, kSheetData);
    NotebookHeader(notebook)->lastPageId = -1;   // none yet: the first page
    EXPECT_EQ(DoPickSheetMenus(kSheetMenuDrawing, Point{0, 0}), 1);
    EXPECT_EQ(Front().id, page1.id);
    EXPECT_EQ(NotebookHeader(notebook)->lastPageId, page1.id);
}

TEST_F(SheetMenus, ALayoutIsMadeAndShownAndTextSheetsAreLeftToTheirCommand)
{
    ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
    EXPECT_EQ(Front().kind, kSheetTemplate);
    SetDirty(false);
    EXPECT_EQ(ChooseNewSheet(kSheetMenuText), 0);
    EXPECT_FALSE(CheckIfDirty());
}

TEST_F(SheetMenus, ThePopupsListTheViewsOfAKindWithTheShownOneChecked)
{
    Handle notebook = doc.Notebook();
    Name(doc.Sheet().name, "A");
    const int16_t b = AddSheet(doc.window, notebook, kContentData);
    ASSERT_GE(b, 0);
    Name(SheetToPtr(notebook, b)->name, "B");
    ASSERT_EQ(DisplaySheet(doc.window, b, 1), 1);
    MenuRef menu = GetSheetPopupMenuHandle();
    ASSERT_TRUE(menu);
    EXPECT_EQ(BuildASheetMenu(kSheetMenuData, menu, false), 2);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"A", "*B"}));
    EXPECT_EQ(BuildASheetMenu(kSheetMenuData, menu, true), 1);
    EXPECT_EQ(CountMenuItems(menu), 4);   // the title, a separator, A and B
    EXPECT_EQ(Items(menu)[3], "*B");
    EXPECT_EQ(PopupItemToSheetID(kSheetMenuData, 2), b);
    EXPECT_EQ(PopupItemToSheetID(kSheetMenuData, 3), 0);

    // Pages are numbered; a long name is cut with an ellipsis; a menu text is never read as directions.
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    DrawRec* first = nullptr;
    DrawRec* second = nullptr;
    const int16_t page2 = NotebookHeader(notebook)->lastDrawingId;
    ASSERT_TRUE(IDtoPDrawHandle(notebook, page2, &second));
    Name(second->name, "A page whose name runs past the width;(<B");
    int16_t page1 = -1;
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        if (!(d->flags & (kDrawRecBackground | kDrawRecTemplate)) && d->id != page2)
            page1 = d->id, first = d;
    ASSERT_TRUE(first);
    Name(first->name, "Costs;(<B/!");
    menu = GetSheetPopupMenuHandle();
    EXPECT_EQ(BuildASheetMenu(kSheetMenuDrawing, menu, false), 2);
    const std::vector<std::string> items = Items(menu);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "1 - Costs;(<B/!");
    EXPECT_EQ(items[1].rfind("*2 - A page whose name runs", 0), 0u) << items[1];
    EXPECT_LT(items[1].size(), std::strlen("*2 - A page whose name runs past the width;(<B"));
    EXPECT_EQ(PopupItemToDrawID(kSheetMenuDrawing, 1), page1);
}

TEST_F(SheetMenus, AHeldViewButtonPopsUpItsViewsAndShowsTheOneChosen)
{
    Handle notebook = doc.Notebook();
    const int16_t second = AddSheet(doc.window, notebook, kContentData);
    ASSERT_GE(second, 0);
    // Held: the button stays down past 15 ticks, then the second item is chosen.
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    DisplayInputRec press;
    press.kind = DisplayInputKind::MouseDown;
    press.window = doc.window;
    press.where = Point{300, 20};
    HeadlessPostInput(press);
    const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
    EventRef event = nullptr;
    ASSERT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &event), noErr);
    ReleaseEvent(event);
    HeadlessScriptPopupChoice(2);
    EXPECT_EQ(DoPickSheetMenusUp(kSheetMenuData, Point{10, 10}), 2);
    EXPECT_EQ(Front().id, second);
    EXPECT_EQ(NotebookHeader(notebook)->lastDataSheetId, second);
    HeadlessResetInput();

    // A click (the button already up): no menu, nothing shown.
    HeadlessScriptPopupChoice(1);
    EXPECT_EQ(DoPickSheetMenusUp(kSheetMenuData, Point{10, 10}), 0);
    EXPECT_EQ(Front().id, second);
}

TEST_F(SheetMenus, ViewsArePickedByNameAndBySheetIdOrder)
{
    Handle notebook = doc.Notebook();
    const int16_t a = doc.Sheet().id;
    Name(doc.Sheet().name, "Costs");
    const int16_t text = AddSheet(doc.window, notebook, kContentText);
    const int16_t b = AddSheet(doc.window, notebook, kContentData);
    ASSERT_GE(b, 0);
    Name(SheetToPtr(notebook, b)->name, "Sales");
    unsigned char name[32];
    Name(name, "Sales");
    EXPECT_EQ(DoPickSheetByName(kSheetMenuData, name), 2);
    EXPECT_EQ(Front().id, b);
    Name(name, "sales");   // compared exactly
    EXPECT_EQ(DoPickSheetByName(kSheetMenuData, name), 0);
    EXPECT_EQ(DoPickSheetByName(kSheetMenuNone, name), 0);
    EXPECT_EQ(Front().id, b);

    // Among the sheets that are not text sheets, the nearest smaller id; none past the first.
    MoveToAnotherSheet(1, -1);
    EXPECT_EQ(Front().id, a);
    MoveToAnotherSheet(1, -1);
    EXPECT_EQ(Front().id, a);
    MoveToAnotherSheet(1, 1);
    EXPECT_EQ(Front().id, b) << "the text sheet " << text << " is passed over";
}

}   // namespace

namespace {

TEST_F(SheetMenus, TheLabelsCommandIsCheckedWhileTitlesAreTheLabelsAndTogglesThem)
{
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(4001, 0, &menu), noErr);
    ASSERT_EQ(AppendMenuItemTextWithCFString(menu, CFSTR("Labels"), 0, FOUR_CHAR_CODE("LBLV"), nullptr), noErr);
    auto checked = [&] {
        CharParameter mark = 0;
        GetItemMark(menu, 1, &mark);
        return mark == checkMark;
    };
    NoteBookRec* nb = NotebookHeader(doc.Notebook());
    nb->options &= ~0x10u;
    EXPECT_EQ(ShowSheetLabelsCheck(menu, FOUR_CHAR_CODE("LBLV")), 1);
    EXPECT_FALSE(checked());
    EXPECT_EQ(ToggleShowSheetLabels(FOUR_CHAR_CODE("LBLV")), 1);
    EXPECT_TRUE(NotebookHeader(doc.Notebook())->options & 0x10);
    EXPECT_EQ(ShowSheetLabelsCheck(menu, FOUR_CHAR_CODE("LBLV")), 1);
    EXPECT_TRUE(checked());
    EXPECT_EQ(ToggleShowSheetLabels(FOUR_CHAR_CODE("LBLV")), 1);
    EXPECT_FALSE(NotebookHeader(doc.Notebook())->options & 0x10);
    // In front of a drawing page the command is off.
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    EXPECT_EQ(ShowSheetLabelsCheck(menu, FOUR_CHAR_CODE("LBLV")), 0);
    DisposeMenu(menu);
}

TEST_F(SheetMenus, TheSheetSubmenusMakeAndPickThroughThePopupsRoutines)
{
    const int16_t before = NotebookHeader(doc.Notebook())->sheetCount;
    EXPECT_EQ(ChooseNewSheet(NewSheetKind::kData), 1);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, before + 1);
    const int16_t first = PopupItemToSheetID(kSheetMenuData, 1);
    EXPECT_EQ(PickSheet(NewSheetKind::kData, 1), 1);
    EXPECT_EQ(Front().id, first);
    EXPECT_EQ(PickSheet(NewSheetKind::kData, 0), 0);
}

}   // namespace
