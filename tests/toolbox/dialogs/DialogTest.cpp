// DialogTest.cpp - dialogs from 'DLOG' and 'DITL': items as controls, item access, ModalDialog's answers
// and filter, AppendDITL, and malformed resources refused whole.
#include "tests/toolbox/dialogs/DialogTestSupport.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"

namespace {

using namespace dialogs_test;

// Converts a Pascal string: s[0] is the length and the text starts at s[1]. The bytes stay Mac
// Roman, so é compares as \x8E and not as UTF-8.
std::string Text(Handle item)
{
    Str255 s = {};
    GetDialogItemText(item, s);
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// Filled by DrawUser, which is given no user data. Clear it before a draw that is to be checked.
std::vector<DialogItemIndex> gDrawn;
void DrawUser(DialogRef, DialogItemIndex item)
{
    gDrawn.push_back(item);
}

class Dialogs : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Add(FOUR_CHAR_CODE("DLOG"), 300, DLOG({100, 100, 300, 400}, 5, true, 300, "Caf\x8E options"));
        // The tests address these by position from 1: OK, Cancel, the field, the check box, the ^0
        // text, an enabled and a disabled user item, and the name label. Inserting an item earlier
        // shifts the numbers used throughout.
        Add(FOUR_CHAR_CODE("DITL"), 300,
            DITL({{{160, 220, 180, 290}, ctrlItem + btnCtrl, "OK"},
                  {{160, 130, 180, 200}, ctrlItem + btnCtrl, "Cancel"},
                  {{10, 100, 26, 280}, editText, "abc"},
                  {{40, 10, 58, 200}, ctrlItem + chkCtrl, "Gridlines"},
                  {{70, 10, 86, 200}, statText, "Width: ^0"},
                  {{100, 10, 130, 60}, userItem, ""},
                  {{100, 100, 130, 160}, userItem | itemDisable, ""},
                  {{10, 10, 26, 90}, statText | itemDisable, "Name:"}}));
    }
};

}   // namespace

TEST_F(Dialogs, ItemsAreControlsWithTheirRectanglesTextsAndIds)
{
    // Set before the dialog is made, so that item 5 already carries the 12 when it is read below.
    ParamText(reinterpret_cast<ConstStr255Param>("\x02" "12"), nullptr, nullptr, nullptr);
    const DialogRef d = GetNewDialog(300, nullptr, kFirstWindowOfClass);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(GetDialogWindow(d), d);
    EXPECT_EQ(GetDialogFromWindow(d), d);
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(WindowTitleUTF8(d), "Caf\xC3\xA9 options") << "the title is Mac Roman";
    EXPECT_EQ(GetWindowClassOf(d), WindowClass(kMovableModalWindowClass)) << "movableDBoxProc";
    EXPECT_EQ(CountDITL(d), 8);
    EXPECT_EQ(GetDialogDefaultItem(d), 1);

    DialogItemType type = 0;
    // What the handle stands for depends on the item: the control's text for items 3 and 5, the
    // drawing procedure for a user item such as 6.
    Handle h;
    Rect box{};
    GetDialogItem(d, 3, &type, &h, &box);
    EXPECT_EQ(type, editText);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 280);
    EXPECT_EQ(Text(h), "abc");
    // Five characters, é being the single byte \x8E. Text and length are both in Mac Roman.
    SetDialogItemText(h, reinterpret_cast<ConstStr255Param>("\x05" "r\x8Esum"));
    EXPECT_EQ(Text(h), "r\x8Esum");
    ControlRef focus = 0;
    GetKeyboardFocus(d, &focus);
    EXPECT_EQ(focus, ControlRef(h.Id())) << "the first edit text takes the focus";

    // Outputs that are not wanted may be null, here the rectangle and below the handle too.
    GetDialogItem(d, 5, &type, &h, nullptr);
    EXPECT_EQ(Text(h), "Width: 12") << "ParamText is substituted in static text";
    // The disable flag is part of the type that is handed back, so code comparing kinds has to
    // mask it off.
    GetDialogItem(d, 7, &type, nullptr, nullptr);
    EXPECT_EQ(type, userItem | itemDisable);

    ControlRef check = 0;
    ASSERT_EQ(GetDialogItemAsControl(d, 4, &check), noErr);
    ControlID id{};
    GetControlID(check, &id);
    EXPECT_EQ(id.signature, kDialogItemSignature);
    EXPECT_EQ(id.id, 4);
    // Item 9 is one past the end. The output is cleared as well as the error returned, so the
    // check box found above does not linger in it.
    EXPECT_EQ(GetDialogItemAsControl(d, 9, &check), paramErr);
    EXPECT_EQ(check, 0u);
    // A Point is {v, h}: 50 down and 20 across lies in item 4's rectangle {40, 10, 58, 200}. The
    // answer is 3 because this call counts from 0, while the item calls count from 1.
    EXPECT_EQ(FindDialogItem(d, Point{50, 20}), 3) << "0-based: the check box";
    EXPECT_EQ(FindDialogItem(d, Point{195, 5}), -1);

    // A user item's procedure draws it; SetDialogItem moves it.
    GetDialogItem(d, 6, &type, &h, &box);
    SetDialogItem(d, 6, type, UserItemHandle(DrawUser), &box);
    gDrawn.clear();
    DrawDialog(d);
    // Item 7 is a user item too, but no procedure was set for it, so item 6 alone is recorded.
    EXPECT_EQ(gDrawn, std::vector<DialogItemIndex>{6});
    GetDialogItem(d, 6, nullptr, &h, nullptr);
    EXPECT_EQ(h, UserItemHandle(DrawUser));
    DisposeDialog(d);
    EXPECT_FALSE(IsValidWindowRef(d));
    EXPECT_EQ(GetDialogFromWindow(d), 0u);
}

TEST_F(Dialogs, ModalDialogAnswersEachEnabledItemTheUserHits)
{
    const DialogRef d = GetNewDialog(300, nullptr, kFirstWindowOfClass);
    ASSERT_NE(d, 0u);
    // Tells the dialog what Escape answers. The last scripted step relies on it.
    SetDialogCancelItem(d, 2);
    // Keys into the field answer the field; the check box its item; the disabled user item nothing.
    HeadlessScriptModal(HeadlessModal().Type("xy").ClickItem(7).ClickItem(4).ClickItem(6).Escape());
    std::vector<DialogItemIndex> hits;
    DialogItemIndex item = 0;
    // ModalDialog returns at each hit on an enabled item and leaves the dialog open, so the caller
    // loops until a button ends it. The limit of 10 stops the loop should neither button be
    // answered.
    do {
        ModalDialog(nullptr, &item);
        hits.push_back(item);
    } while (item != 1 && item != 2 && hits.size() < 10);
    // Traced from the script: x and y give 3 and 3, the click on disabled item 7 gives nothing,
    // then come 4, 6 and Escape's 2.
    EXPECT_EQ(hits, (std::vector<DialogItemIndex>{3, 3, 4, 6, 2}));
    Handle h;
    GetDialogItem(d, 3, nullptr, &h, nullptr);
    EXPECT_EQ(Text(h), "xy") << "the field's text was selected whole and replaced";
    EXPECT_EQ(HeadlessModalLog().size(), 1u) << "one opening, however many passes";

    // A filter sees the events first and may answer for the dialog.
    HeadlessPostKey(d, 0, 'q');
    ModalDialog(
        [](DialogRef, EventRecord* e, DialogItemIndex* hit) -> Boolean {
            // The low byte of a key event's message is the character; the mask removes the key
            // code above it.
            if (e->what == keyDown && (e->message & charCodeMask) == 'q') {
                *hit = 42;
                // True ends ModalDialog with the number the filter stored. It need not be an item
                // of the dialog: this one has eight items and the answer is 42.
                return true;
            }
            return false;
        },
        &item);
    EXPECT_EQ(item, 42);

    // Unscripted: reported by title, answering the cancel item.
    HeadlessResetInput();
    ModalDialog(nullptr, &item);
    EXPECT_EQ(item, 2);
    ASSERT_EQ(Failures().size(), 1u);
    EXPECT_NE(Failures()[0].find("Caf\xC3\xA9 options"), std::string::npos) << Failures()[0];
    DisposeDialog(d);
}

TEST_F(Dialogs, AppendDITLAddsItemsBelowOrRightAndGrowsTheWindow)
{
    const DialogRef d = GetNewDialog(300, nullptr, kFirstWindowOfClass);
    ASSERT_NE(d, 0u);
    Rect port{};
    GetWindowPortBounds(d, &port);
    // The item's rectangle starts at 0, 0, so the position it ends up at is exactly the origin the
    // method chose.
    const Bytes extra = DITL({{{0, 0, 20, 80}, ctrlItem + chkCtrl, "More"}});
    Handle h = HandleOf(extra);
    struct Case {
        DITLMethod method;
        int16_t wantTop, wantLeft;
    };
    // The cases run on one dialog and add up. The expected bottom edge was read before anything
    // was appended, so the bottom case must come first, before the window grows.
    const Case cases[] = {
        {appendDITLBottom, port.bottom, 0},
        {overlayDITL, 0, 0},
        {-4, 40, 10},   // relative to item 4's top-left
    };
    DialogItemIndex n = CountDITL(d);
    for (const Case& c : cases) {
        AppendDITL(d, h, c.method);
        // A new item takes the next number, so the raised count is also the number to look it up
        // by.
        ASSERT_EQ(CountDITL(d), ++n) << c.method;
        Rect box{};
        GetDialogItem(d, n, nullptr, nullptr, &box);
        EXPECT_EQ(box.top, c.wantTop) << c.method;
        EXPECT_EQ(box.left, c.wantLeft) << c.method;
    }
    Rect grown{};
    GetWindowPortBounds(d, &grown);
    // The item is 20 high and starts at the old bottom edge, so the window needs at least 20 more.
    // Further margin is allowed.
    EXPECT_GE(grown.bottom, port.bottom + 20) << "the window grew to hold the bottom item";
    ControlRef c = 0;
    GetDialogItemAsControl(d, 9, &c);
    ControlID id{};
    GetControlID(c, &id);
    EXPECT_EQ(id.id, 9);

    // The count word is stored as one less than the number of items, so 0 promises one item, of
    // which two bytes are present.
    const Bytes bad = {0, 0, 1, 2};   // one item, cut short
    Handle b = HandleOf(bad);
    AppendDITL(d, b, appendDITLBottom);
    EXPECT_EQ(CountDITL(d), n) << "a malformed list adds nothing";
    ShortenDITL(d, 3);
    // Items go from the end: the three appended ones leave and the original eight remain.
    EXPECT_EQ(CountDITL(d), n - 3);
    // AppendDITL leaves the handle with its caller, which is why h could be appended three times
    // and is disposed of here.
    DisposeHandle(h);
    DisposeHandle(b);
    DisposeDialog(d);
}

TEST_F(Dialogs, MalformedItemListsAndDialogsAreRefusedWhole)
{
    // The cases below patch this list by offset. Bytes 0 and 1 are the count; item 1 has four zero
    // bytes at 2, its rectangle at 6, its type at 14, its length at 15 and "OK" at 16. Item 2
    // starts at 18, and the whole is 34 bytes.
    const Bytes good = DITL({{{0, 0, 20, 80}, ctrlItem + btnCtrl, "OK"}, {{30, 0, 50, 80}, iconItem, Id(128)}});
    std::vector<DITLItemDesc> items;
    ASSERT_TRUE(ParseDITL(good.data(), good.size(), &items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].resID, 128);

    // Returns a copy of the good list with one byte replaced, so each case differs from a valid
    // list in a single place.
    auto with = [&](size_t at, uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    struct Case {
        Bytes bytes;
        const char* why;
    };
    // Some of the numbers: byte 1 set to 5 promises six items where two exist, byte 0 set to 0xFF
    // makes the count 0xFF01, or -255, and a length of 200 at byte 15 runs far past the 34 bytes.
    const Case cases[] = {
        {{}, "empty"},
        {{0}, "one byte"},
        {Bytes(good.begin(), good.begin() + 10), "the first item's header cut short"},
        {Bytes(good.begin(), good.end() - 3), "the last item's data cut short"},
        {with(1, 5), "a count past the items"},
        {with(0, 0xFF), "a negative count below -1"},
        {with(15, 200), "a text length past the end"},
        {DITL({{{0, 0, 20, 80}, picItem, "x"}}), "a picture without its id"},
        {DITL({{{0, 0, 0, 0}, helpItem, Id(1)}}), "a help item without its resource id"},
        {DITL({{{0, 0, 20, 80}, 99, ""}}), "an unknown kind"},
        {DITL({{{20, 0, 10, 80}, statText, "x"}}), "an inverted rectangle"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseDITL(c.bytes.data(), c.bytes.size(), &items)) << c.why;
        // The vector still holds the two good items when the first case runs, so a refusal must
        // clear the output and not merely leave it alone.
        EXPECT_TRUE(items.empty()) << c.why;
    }
    const Bytes empty = {0xFF, 0xFF};
    EXPECT_TRUE(ParseDITL(empty.data(), empty.size(), &items)) << "count -1 is an empty list";

    // Dialogs whose 'DLOG' or 'DITL' is malformed make no window.
    Add(FOUR_CHAR_CODE("DITL"), 401, Bytes(good.begin(), good.end() - 3));
    // This 'DLOG' is well formed; the fault lies in the item list it names, which has lost its
    // last three bytes.
    Add(FOUR_CHAR_CODE("DLOG"), 401, DLOG({100, 100, 300, 400}, 1, true, 401, "x"));
    Bytes shortTitle = DLOG({100, 100, 300, 400}, 1, true, 300, "title");
    // The title's length byte still says 5 while three characters are left.
    shortTitle.resize(shortTitle.size() - 2);
    Add(FOUR_CHAR_CODE("DLOG"), 402, shortTitle);
    Add(FOUR_CHAR_CODE("DLOG"), 403, DLOG({300, 100, 100, 400}, 1, true, 300, "x"));
    // The control item names a control resource, 999, which the test does not add. The list itself
    // parses, so the refusal comes when the item is made.
    Add(FOUR_CHAR_CODE("DITL"), 404, DITL({{{0, 0, 20, 80}, ctrlItem + resCtrl, Id(999)}}));
    Add(FOUR_CHAR_CODE("DLOG"), 404, DLOG({100, 100, 300, 400}, 1, true, 404, "x"));
    const size_t windows = HeadlessWindowList().size();
    // In order: a cut item list, a cut title, a top below the bottom, a missing control resource,
    // and 405, for which no 'DLOG' was added.
    for (int16_t id : {401, 402, 403, 404, 405})
        EXPECT_EQ(GetNewDialog(id, nullptr, kFirstWindowOfClass), 0u) << id;
    EXPECT_EQ(HeadlessWindowList().size(), windows) << "nothing half-made is left";
}

namespace {

// Dark pixels (any channel below half) inside a window-local rectangle.
int DarkPixels(WindowRef w, const Rect& r)
{
    int dark = 0;
    // The bottom and right edges are excluded, as usual for a Rect.
    for (int16_t v = r.top; v < r.bottom; v++)
        for (int16_t h = r.left; h < r.right; h++) {
            RGBColor c{};
            // A pixel counts when all three channels are below 0x8000, so pure red does not.
            // Pixels that cannot be read are not counted.
            if (HeadlessReadPixel(w, h, v, &c) && c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000)
                dark++;
        }
    return dark;
}

}   // namespace

TEST_F(Dialogs, ParamTextRedrawsTheStaticTextsOfOpenDialogs)
{
    ParamText(reinterpret_cast<ConstStr255Param>("\x01" "1"), nullptr, nullptr, nullptr);
    const DialogRef d = GetNewDialog(300, nullptr, kFirstWindowOfClass);
    ASSERT_NE(d, 0u);
    // Draws the dialog now so that the first counts measure real text and not a window still
    // waiting for its update.
    DrawDialog(d);
    // Copies of the rectangles of items 5 and 8 in the fixture's list; they must change together.
    const Rect width = {70, 10, 86, 200}, name = {10, 10, 26, 90};
    const int before = DarkPixels(d, width), nameBefore = DarkPixels(d, name);
    // Without this, a dialog that drew no text at all would make the later comparison meaningless.
    ASSERT_GT(before, 0);

    ParamText(reinterpret_cast<ConstStr255Param>("\x0C" "204812345678"), nullptr, nullptr, nullptr);
    Handle h;
    GetDialogItem(d, 5, nullptr, &h, nullptr);
    EXPECT_EQ(Text(h), "Width: 204812345678");
    EXPECT_GT(DarkPixels(d, width), before + 20) << "the longer text is drawn at once, without an update";
    GetDialogItem(d, 8, nullptr, &h, nullptr);
    EXPECT_EQ(Text(h), "Name:") << "a text without ^0-^3 is left alone";
    EXPECT_EQ(DarkPixels(d, name), nameBefore);

    // A hidden dialog takes the new text too, and shows it when shown.
    const DialogRef hidden = GetNewDialog(300, nullptr, kFirstWindowOfClass);
    HideWindow(hidden);
    ParamText(reinterpret_cast<ConstStr255Param>("\x01" "7"), nullptr, nullptr, nullptr);
    GetDialogItem(hidden, 5, nullptr, &h, nullptr);
    EXPECT_EQ(Text(h), "Width: 7");
    GetDialogItem(d, 5, nullptr, &h, nullptr);
    // One ParamText call reaches both open dialogs, the hidden one and this one.
    EXPECT_EQ(Text(h), "Width: 7");
    DisposeDialog(hidden);
    DisposeDialog(d);
}

// The help item's data is a two-byte code followed by a resource id. Its string is built with an
// explicit length of 2, because the leading zero byte would otherwise end it at once.
TEST_F(Dialogs, HelpItemsNameTheirHelpResourceAndAreNeverDrawnOrHit)
{
    // A help item covering the whole dialog, as help items often do, listed before the buttons.
    Add(FOUR_CHAR_CODE("DITL"), 310,
        DITL({{{0, 0, 200, 300}, helpItem, std::string("\x00\x02", 2) + Id(3000)},
              {{160, 220, 180, 290}, ctrlItem + btnCtrl, "OK"}}));
    Add(FOUR_CHAR_CODE("DLOG"), 310, DLOG({100, 100, 300, 400}, 5, true, 310, "Help"));
    const DialogRef d = GetNewDialog(310, nullptr, kFirstWindowOfClass);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(GetDialogDefaultItem(d), 0) << "item 1 is no button";
    // Return answers the default item, and none was chosen when the dialog was made, so the Return
    // below depends on this call.
    SetDialogDefaultItem(d, 2);
    DialogItemType type = 0;
    GetDialogItem(d, 1, &type, nullptr, nullptr);
    EXPECT_EQ(type, helpItem);
    ControlRef pane = 0;
    // The help item still has a control behind it, so item numbers and controls stay in step
    // although it is hidden.
    ASSERT_EQ(GetDialogItemAsControl(d, 1, &pane), noErr);
    EXPECT_FALSE(IsControlVisible(pane));
    ShowDialogItem(d, 1);
    EXPECT_FALSE(IsControlVisible(pane)) << "a help item is never shown";
    EXPECT_EQ(FindDialogItem(d, Point{50, 50}), -1);
    // Both rectangles contain this point and the help item is listed first, so the search has to
    // pass over it to reach the button at index 1.
    EXPECT_EQ(FindDialogItem(d, Point{170, 250}), 1) << "0-based: the OK button under the help item's area";

    // A click where only the help item lies ends nothing; OK still answers.
    HeadlessPostClick(d, Point{50, 50});
    HeadlessScriptModal(HeadlessModal().Return());
    DialogItemIndex item = 0;
    ModalDialog(nullptr, &item);
    // The click is queued ahead of the Return. Had it hit the help item, ModalDialog would have
    // answered 1.
    EXPECT_EQ(item, 2);
    EXPECT_TRUE(Failures().empty());
    DisposeDialog(d);
}

namespace {

std::vector<MenuCommand> gAppHeard;
OSStatus AppCommands(EventHandlerCallRef, EventRef event, void*)
{
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    // Status updates are answered with noErr as well but not recorded, so the list holds just the
    // commands the application was asked to carry out.
    if (GetEventKind(event) == kEventCommandProcess)
        gAppHeard.push_back(command.commandID);
    return noErr;   // the application would serve every command it is asked
}

}   // namespace

TEST_F(Dialogs, ModalDialogsMenusOfferOnlyTheFocusedFieldsEditCommands)
{
    MenuRef file = NewMenu(700, reinterpret_cast<ConstStr255Param>("\x04" "File"));
    MenuRef edit = NewMenu(701, reinterpret_cast<ConstStr255Param>("\x04" "Edit"));
    const struct {
        MenuRef menu;
        const char* title;
        MenuCommand command;
        char key;
    } items[] = {
        {file, "Save", FOUR_CHAR_CODE("save"), 'S'},    {edit, "Undo", FOUR_CHAR_CODE("undo"), 'Z'},
        {edit, "Cut", FOUR_CHAR_CODE("cut "), 'X'},     {edit, "Copy", FOUR_CHAR_CODE("copy"), 'C'},
        {edit, "Paste", FOUR_CHAR_CODE("past"), 'V'},   {edit, "Select All", FOUR_CHAR_CODE("sall"), 'A'},
    };
    for (const auto& it : items) {
        // Puts the length byte in front to make a Pascal string, as "Save" becomes 4 and then the
        // four letters.
        const std::string title = std::string(1, char(std::strlen(it.title))) + it.title;
        AppendMenuItemText(it.menu, reinterpret_cast<ConstStr255Param>(title.c_str()));
        // The item just appended is the last one and items count from 1, so the count is its
        // index.
        const MenuItemIndex index = CountMenuItems(it.menu);
        SetMenuItemCommandID(it.menu, index, it.command);
        SetItemCmd(it.menu, index, it.key);
    }
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    const EventTypeSpec types[] = {{kEventClassCommand, kEventCommandProcess},
                                   {kEventClassCommand, kEventCommandUpdateStatus}};
    EventHandlerRef app = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(AppCommands, 2, types, nullptr, &app), noErr);
    gAppHeard.clear();

    const DialogRef d = GetNewDialog(300, nullptr, kFirstWindowOfClass);
    ASSERT_NE(d, 0u);
    Rect title{};
    ASSERT_TRUE(GetMenuTitleRect(700, &title));
    // The field holds "abc", selected whole. Cut it, paste it twice; Save (by key and from the bar) and
    // Undo are not offered; then OK.
    HeadlessPostKey(d, 0x07, 'x', cmdKey);
    HeadlessPostKey(d, 0x09, 'v', cmdKey);
    HeadlessPostKey(d, 0x09, 'v', cmdKey);
    HeadlessPostKey(d, 0x01, 's', cmdKey);
    HeadlessPostKey(d, 0x06, 'z', cmdKey);
    // Scripts the choice of the first item in the menu the next click opens, which is Save. It has
    // to be set before the click is handled.
    HeadlessScriptPopupChoice(1);
    // Window 0 means the point is on the screen: 5 down and 4 inside the File title's left edge,
    // in the menu bar.
    HeadlessPostClick(0, Point{5, static_cast<int16_t>(title.left + 4)});
    HeadlessPostKey(d, 0x24, '\r');
    // Static because the filter is a lambda without captures, the kind that converts to a plain
    // function pointer, and so cannot reach the test's locals.
    static MenuRef sFile, sEdit;
    static std::vector<bool> sOffered;   // Save, Undo, Cut, Copy, Paste, Select All as the Return arrives
    sFile = file;
    sEdit = edit;
    sOffered.clear();
    DialogItemIndex item = 0;
    ModalDialog(
        [](DialogRef, EventRecord* e, DialogItemIndex*) -> Boolean {
            // Return was posted last, so the menus are sampled after the cut, both pastes and the
            // refused commands, while the dialog is still running.
            if (e->what == keyDown && (e->message & charCodeMask) == '\r') {
                sOffered.push_back(IsMenuItemEnabled(sFile, 1));
                for (MenuItemIndex i = 1; i <= 5; i++)
                    sOffered.push_back(IsMenuItemEnabled(sEdit, i));
            }
            return false;
        },
        &item);
    EXPECT_EQ(item, 1) << "command keys are the menus', not typing into the field";
    Handle h;
    GetDialogItem(d, 3, nullptr, &h, nullptr);
    // Cutting empties the field and each paste puts "abc" back after the last. An Undo or a stray
    // typed letter would show here.
    EXPECT_EQ(Text(h), "abcabc");
    EXPECT_TRUE(gAppHeard.empty()) << "the application hears no menu command while the dialog runs";
    EXPECT_EQ(sOffered, (std::vector<bool>{false, false, false, false, true, true}))
        << "no selection after pasting: cut and copy are not offered either";
    EXPECT_EQ(GetModalLoopWindow(), 0u) << "the modal state ends with ModalDialog";
    EXPECT_TRUE(IsMenuItemEnabled(file, 1) && IsMenuItemEnabled(edit, 1)) << "the menus are as they were";

    // After the dialog the application has its commands back.
    DisposeDialog(d);
    // The menu id goes in the high word and the item in the low word, so this is item 1 of menu
    // 700, Save.
    EXPECT_EQ(SendMenuItemCommand((700 << 16) | 1), noErr);
    EXPECT_EQ(gAppHeard, std::vector<MenuCommand>{FOUR_CHAR_CODE("save")});
    // The handler sits on the application, not on the dialog, so disposing of the dialog does not
    // remove it and later tests would meet it.
    RemoveEventHandler(app);
    // Takes the menus off the bar before they are disposed of, so that the bar does not refer to
    // menus that are gone.
    ClearMenuBar();
    DisposeMenu(file);
    DisposeMenu(edit);
}
