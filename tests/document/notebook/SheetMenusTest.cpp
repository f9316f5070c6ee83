// SheetMenusTest.cpp - the view buttons' actions through the data-sheet class: previous and next among
// data sheets, text sheets and drawing pages (no wrap at the ends), the quick click on the data and page
// buttons, new drawing pages, backgrounds and layouts, and the pop-ups of the views of a kind: pages in
// outline order, background editing started from the layout menu and ended through the way back.
#include "document/notebook/SheetMenus.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/MenuCommands.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "framework/ScrollBarButtons.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/GestureScript.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "document/windows/BackgroundEditing.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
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

TEST_F(SheetMenus, ALayoutAndATextSheetAreMadeAndShown)
{
    ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
    EXPECT_EQ(Front().kind, kSheetTemplate);
    SetDirty(false);
    const int16_t sheets = NotebookHeader(doc.Notebook())->sheetCount;
    EXPECT_EQ(ChooseNewSheet(kSheetMenuText), 1);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, sheets + 1);
    EXPECT_EQ(Front().kind, kSheetText);
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_EQ(ChooseNewSheet(kSheetMenuNone), 0) << "no view of that kind";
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
    test_support::HoldPress(Point{300, 20}, doc.window);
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

namespace {

struct BackgroundEditing : SheetMenus {
    int16_t page = -1, layout = -1, master = -1;

    void SetUp() override
    {
        ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        layout = Front().id;
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        page = Front().id;
        DrawRec* d = nullptr;
        ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), page, &d));
        Name(d->name, "Costs");
        master = NotebookHeader(doc.Notebook())->backgroundId;
        ASSERT_GT(master, 0);
        ASSERT_EQ(EditingBackground, 0);
    }
    void TearDown() override
    {
        EditingBackground = BackgroundID = PageID = 0;
        fromSheet = -1;
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "a question was not asked";
    }
    // The item past the layouts of a layout menu.
    int16_t EditItem() const
    {
        MenuRef menu = GetSheetPopupMenuHandle();
        return int16_t(BuildASheetMenu(kSheetMenuLayout, menu, false) + 2);
    }
    int16_t BackgroundOf(int16_t id) const
    {
        DrawRec* d = nullptr;
        if (!IDtoPDrawHandle(doc.Notebook(), id, &d) || !IsValidHdl(d->drawInfo))
            return -2;
        return reinterpret_cast<OtherInfoRec*>(*d->drawInfo)->backgroundId;
    }
};

TEST_F(BackgroundEditing, TheLastLayoutItemEditsTheBackgroundAndTheFirstBackgroundItemGoesBack)
{
    const int16_t lastTemplate = NotebookHeader(doc.Notebook())->lastTemplateId;
    MenuRef menu = GetSheetPopupMenuHandle();
    ASSERT_EQ(BuildASheetMenu(kSheetMenuLayout, menu, false), 1);
    EXPECT_EQ(CountMenuItems(menu), 3) << "the layout, a separator, the background item";
    PickSheet(kSheetMenuLayout, 3);
    EXPECT_EQ(EditingBackground, 3);
    EXPECT_EQ(BackgroundID, master);
    EXPECT_EQ(PageID, page);
    EXPECT_EQ(fromSheet, SheetToken(SheetRef{page, kSheetDrawing}));
    EXPECT_EQ(Front().id, master);
    EXPECT_EQ(Front().kind, kSheetBackground);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->lastTemplateId, lastTemplate) << "no layout was shown";

    // The background and layout menus start with the way back; the listed views count from item 3.
    menu = GetSheetPopupMenuHandle();
    EXPECT_EQ(BuildASheetMenu(kSheetMenuBackground, menu, false), 1);
    const std::vector<std::string> items = Items(menu);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], "Costs");
    EXPECT_EQ(items[2].rfind("*1 - ", 0), 0u) << items[2];
    EXPECT_EQ(PopupItemToDrawID(kSheetMenuBackground, 1), page);
    EXPECT_EQ(PopupItemToDrawID(kSheetMenuBackground, 2), 0);
    EXPECT_EQ(PopupItemToDrawID(kSheetMenuBackground, 3), master);
    EXPECT_EQ(PopupItemToDrawID(kSheetMenuLayout, 3), layout);
    menu = GetSheetPopupMenuHandle();
    BuildASheetMenu(kSheetMenuLayout, menu, false);
    EXPECT_EQ(Items(menu)[0], "Costs");
    // Menus without the way back keep their items where they are.
    EXPECT_EQ(PopupItemToSheetID(kSheetMenuData, 1), FirstSheet(doc.Notebook()));
    EXPECT_EQ(PopupItemToDrawID(kSheetMenuDrawing, 1), page);

    // The way back: the background shown is the one edited, so nothing is asked.
    PickSheet(kSheetMenuBackground, 1);
    EXPECT_EQ(Front().id, page);
    EXPECT_EQ(Front().kind, kSheetDrawing);
    EXPECT_EQ(EditingBackground, 0);
    EXPECT_EQ(BackgroundID, 0);
    menu = GetSheetPopupMenuHandle();
    EXPECT_EQ(BuildASheetMenu(kSheetMenuBackground, menu, false), 1);
    EXPECT_EQ(CountMenuItems(menu), 1) << "no way back once the editing ended";
}

TEST_F(BackgroundEditing, TheBackgroundButtonGoesBackAndANotebookWithoutBackgroundStartsNothing)
{
    EXPECT_EQ(DoPickSheetMenus(kSheetMenuBackground, Point{0, 0}), 0) << "nothing is edited";
    EXPECT_EQ(Front().id, page);
    PickSheet(kSheetMenuLayout, EditItem());
    ASSERT_EQ(Front().kind, kSheetBackground);
    EXPECT_EQ(DoPickSheetMenus(kSheetMenuBackground, Point{0, 0}), 1);
    EXPECT_EQ(Front().id, page);
    EXPECT_EQ(EditingBackground, 0);

    NotebookHeader(doc.Notebook())->backgroundId = -1;
    const int16_t item = EditItem();
    EXPECT_EQ(PopupItemToDrawID(kSheetMenuLayout, item), 0);
    EXPECT_EQ(EditingBackground, 0);
    EXPECT_EQ(Front().id, page);
    NotebookHeader(doc.Notebook())->backgroundId = master;
}

TEST_F(BackgroundEditing, LeavingAnotherBackgroundAsksWhetherItBecomesTheDocumentsBackground)
{
    PickSheet(kSheetMenuLayout, EditItem());
    ASSERT_EQ(EditingBackground, 3);
    // Moving among backgrounds asks nothing; a new one is shown while the editing goes on.
    ASSERT_EQ(ChooseNewSheet(kSheetMenuBackground), 1);
    const int16_t other = Front().id;
    ASSERT_EQ(Front().kind, kSheetBackground);
    EXPECT_EQ(EditingBackground, 3);
    ASSERT_EQ(BackgroundOf(page), master);
    std::vector<int16_t> before;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(doc.Notebook(), i); ++i)
        before.push_back(d->id);

    // Declined: the background stays in front and the editing goes on.
    HeadlessScriptModal(HeadlessModal().Answer(2));
    EXPECT_EQ(DisplaySheet(doc.window, page, -1), 0);
    EXPECT_EQ(Front().id, other);
    EXPECT_EQ(EditingBackground, 3);

    // Accepted: the shown background takes the old one's place and name, and its pages.
    DrawRec* d = nullptr;
    ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), master, &d));
    const std::string masterName(reinterpret_cast<const char*>(d->name + 1), d->name[0]);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(DisplaySheet(doc.window, page, -1), 1);
    EXPECT_EQ(Front().id, page);
    EXPECT_EQ(EditingBackground, 0);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->backgroundId, other);
    EXPECT_EQ(BackgroundOf(page), other);
    std::vector<int16_t> after;
    for (int16_t i = 0; const DrawRec* r = NotebookDrawingAt(doc.Notebook(), i); ++i)
        after.push_back(r->id);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i] == master ? other : before[i] == other ? master : before[i]);
    ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), other, &d));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d->name + 1), d->name[0]), masterName);
    ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), master, &d));
    EXPECT_NE(std::string(reinterpret_cast<const char*>(d->name + 1), d->name[0]), masterName);
}

TEST_F(BackgroundEditing, APageOrALayoutTakesTheBackgroundShownWhenItsEditingEnds)
{
    // Two pages on the layout, both with the master background; another background in front.
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    const int16_t second = Front().id;
    ASSERT_EQ(ChooseNewSheet(kSheetMenuBackground), 1);
    const int16_t other = Front().id;
    for (int16_t id : {page, second}) {
        DrawRec* d = nullptr;
        ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), id, &d));
        reinterpret_cast<OtherInfoRec*>(*d->drawInfo)->masterId = layout;
        ASSERT_EQ(BackgroundOf(id), master);
    }
    struct Case {
        int16_t level;
        int16_t to;
        std::vector<int16_t> expected;   // the backgrounds of page and second afterwards
    };
    for (const Case& c : {Case{1, page, {other, master}}, Case{2, layout, {other, other}}}) {
        SCOPED_TRACE(c.level);
        EditingBackground = c.level;
        BackgroundID = master;
        fromSheet = SheetToken(SheetRef{page, kSheetDrawing});
        HeadlessScriptModal(HeadlessModal().Answer(1));
        EXPECT_EQ(CheckBackgroundLink(c.to, -1, 0), 0);
        EXPECT_EQ(EditingBackground, 0);
        EXPECT_EQ(BackgroundID, 0);
        EXPECT_EQ(BackgroundOf(page), c.expected[0]);
        EXPECT_EQ(BackgroundOf(second), c.expected[1]);
        for (int16_t id : {page, second}) {
            DrawRec* d = nullptr;
            ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), id, &d));
            reinterpret_cast<OtherInfoRec*>(*d->drawInfo)->backgroundId = master;
        }
    }
    // Leaving for a sheet links the page the editing started from, never the drawing that has the sheet's
    // id as its own (here: a sheet id equal to the second page's drawing id).
    EditingBackground = 1;
    BackgroundID = master;
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(CheckBackgroundLink(second, 0, 0), 0);
    EXPECT_EQ(BackgroundOf(page), other);
    EXPECT_EQ(BackgroundOf(second), master);
    EXPECT_EQ(Front().id, other) << "nothing shown without the show argument";
}

TEST_F(SheetMenus, ThePageMenuListsThePagesInOutlineOrder)
{
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    const int16_t one = Front().id;
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    const int16_t two = Front().id;
    DrawRec* d = nullptr;
    ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), one, &d));
    Name(d->name, "Page one");
    ASSERT_TRUE(IDtoPDrawHandle(doc.Notebook(), two, &d));
    Name(d->name, "Page two");
    MenuRef menu = GetSheetPopupMenuHandle();
    BuildASheetMenu(kSheetMenuDrawing, menu, false);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"1 - Page one", "*2 - Page two"}));
    // The outline read the other way round: so do the menu and its items.
    ASSERT_TRUE(gOut);
    char first[22];
    std::memcpy(first, *gOut + 26, 22);
    std::memmove(*gOut + 26, *gOut + 48, 22);
    std::memcpy(*gOut + 48, first, 22);
    menu = GetSheetPopupMenuHandle();
    BuildASheetMenu(kSheetMenuDrawing, menu, false);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"*1 - Page two", "2 - Page one"}));
    EXPECT_EQ(PopupItemToDrawID(kSheetMenuDrawing, 1), two);
}

}   // namespace
