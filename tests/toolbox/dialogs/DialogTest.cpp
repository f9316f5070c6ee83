// DialogTest.cpp - dialogs from 'DLOG' and 'DITL': items as controls, item access, ModalDialog's answers
// and filter, AppendDITL, and malformed resources refused whole.
#include "tests/toolbox/dialogs/DialogTestSupport.h"

#include "toolbox/cf/CFString.h"

namespace {

using namespace dialogs_test;

std::string Text(Handle item)
{
    Str255 s = {};
    GetDialogItemText(item, s);
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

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
    Handle h;
    Rect box{};
    GetDialogItem(d, 3, &type, &h, &box);
    EXPECT_EQ(type, editText);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 280);
    EXPECT_EQ(Text(h), "abc");
    SetDialogItemText(h, reinterpret_cast<ConstStr255Param>("\x05" "r\x8Esum"));
    EXPECT_EQ(Text(h), "r\x8Esum");
    ControlRef focus = 0;
    GetKeyboardFocus(d, &focus);
    EXPECT_EQ(focus, ControlRef(h.Id())) << "the first edit text takes the focus";

    GetDialogItem(d, 5, &type, &h, nullptr);
    EXPECT_EQ(Text(h), "Width: 12") << "ParamText is substituted in static text";
    GetDialogItem(d, 7, &type, nullptr, nullptr);
    EXPECT_EQ(type, userItem | itemDisable);

    ControlRef check = 0;
    ASSERT_EQ(GetDialogItemAsControl(d, 4, &check), noErr);
    ControlID id{};
    GetControlID(check, &id);
    EXPECT_EQ(id.signature, kDialogItemSignature);
    EXPECT_EQ(id.id, 4);
    EXPECT_EQ(GetDialogItemAsControl(d, 9, &check), paramErr);
    EXPECT_EQ(check, 0u);
    EXPECT_EQ(FindDialogItem(d, Point{50, 20}), 3) << "0-based: the check box";
    EXPECT_EQ(FindDialogItem(d, Point{195, 5}), -1);

    // A user item's procedure draws it; SetDialogItem moves it.
    GetDialogItem(d, 6, &type, &h, &box);
    SetDialogItem(d, 6, type, UserItemHandle(DrawUser), &box);
    gDrawn.clear();
    DrawDialog(d);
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
    SetDialogCancelItem(d, 2);
    // Keys into the field answer the field; the check box its item; the disabled user item nothing.
    HeadlessScriptModal(HeadlessModal().Type("xy").ClickItem(7).ClickItem(4).ClickItem(6).Escape());
    std::vector<DialogItemIndex> hits;
    DialogItemIndex item = 0;
    do {
        ModalDialog(nullptr, &item);
        hits.push_back(item);
    } while (item != 1 && item != 2 && hits.size() < 10);
    EXPECT_EQ(hits, (std::vector<DialogItemIndex>{3, 3, 4, 6, 2}));
    Handle h;
    GetDialogItem(d, 3, nullptr, &h, nullptr);
    EXPECT_EQ(Text(h), "xy") << "the field's text was selected whole and replaced";
    EXPECT_EQ(HeadlessModalLog().size(), 1u) << "one opening, however many passes";

    // A filter sees the events first and may answer for the dialog.
    HeadlessPostKey(d, 0, 'q');
    ModalDialog(
        [](DialogRef, EventRecord* e, DialogItemIndex* hit) -> Boolean {
            if (e->what == keyDown && (e->message & charCodeMask) == 'q') {
                *hit = 42;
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
    const Bytes extra = DITL({{{0, 0, 20, 80}, ctrlItem + chkCtrl, "More"}});
    Handle h = HandleOf(extra);
    struct Case {
        DITLMethod method;
        int16_t wantTop, wantLeft;
    };
    const Case cases[] = {
        {appendDITLBottom, port.bottom, 0},
        {overlayDITL, 0, 0},
        {-4, 40, 10},   // relative to item 4's top-left
    };
    DialogItemIndex n = CountDITL(d);
    for (const Case& c : cases) {
        AppendDITL(d, h, c.method);
        ASSERT_EQ(CountDITL(d), ++n) << c.method;
        Rect box{};
        GetDialogItem(d, n, nullptr, nullptr, &box);
        EXPECT_EQ(box.top, c.wantTop) << c.method;
        EXPECT_EQ(box.left, c.wantLeft) << c.method;
    }
    Rect grown{};
    GetWindowPortBounds(d, &grown);
    EXPECT_GE(grown.bottom, port.bottom + 20) << "the window grew to hold the bottom item";
    ControlRef c = 0;
    GetDialogItemAsControl(d, 9, &c);
    ControlID id{};
    GetControlID(c, &id);
    EXPECT_EQ(id.id, 9);

    const Bytes bad = {0, 0, 1, 2};   // one item, cut short
    Handle b = HandleOf(bad);
    AppendDITL(d, b, appendDITLBottom);
    EXPECT_EQ(CountDITL(d), n) << "a malformed list adds nothing";
    ShortenDITL(d, 3);
    EXPECT_EQ(CountDITL(d), n - 3);
    DisposeHandle(h);
    DisposeHandle(b);
    DisposeDialog(d);
}

TEST_F(Dialogs, MalformedItemListsAndDialogsAreRefusedWhole)
{
    const Bytes good = DITL({{{0, 0, 20, 80}, ctrlItem + btnCtrl, "OK"}, {{30, 0, 50, 80}, iconItem, Id(128)}});
    std::vector<DITLItemDesc> items;
    ASSERT_TRUE(ParseDITL(good.data(), good.size(), &items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].resID, 128);

    auto with = [&](size_t at, uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    struct Case {
        Bytes bytes;
        const char* why;
    };
    const Case cases[] = {
        {{}, "empty"},
        {{0}, "one byte"},
        {Bytes(good.begin(), good.begin() + 10), "the first item's header cut short"},
        {Bytes(good.begin(), good.end() - 3), "the last item's data cut short"},
        {with(1, 5), "a count past the items"},
        {with(0, 0xFF), "a negative count below -1"},
        {with(15, 200), "a text length past the end"},
        {DITL({{{0, 0, 20, 80}, picItem, "x"}}), "a picture without its id"},
        {DITL({{{0, 0, 20, 80}, 99, ""}}), "an unknown kind"},
        {DITL({{{20, 0, 10, 80}, statText, "x"}}), "an inverted rectangle"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseDITL(c.bytes.data(), c.bytes.size(), &items)) << c.why;
        EXPECT_TRUE(items.empty()) << c.why;
    }
    const Bytes empty = {0xFF, 0xFF};
    EXPECT_TRUE(ParseDITL(empty.data(), empty.size(), &items)) << "count -1 is an empty list";

    // Dialogs whose 'DLOG' or 'DITL' is malformed make no window.
    Add(FOUR_CHAR_CODE("DITL"), 401, Bytes(good.begin(), good.end() - 3));
    Add(FOUR_CHAR_CODE("DLOG"), 401, DLOG({100, 100, 300, 400}, 1, true, 401, "x"));
    Bytes shortTitle = DLOG({100, 100, 300, 400}, 1, true, 300, "title");
    shortTitle.resize(shortTitle.size() - 2);
    Add(FOUR_CHAR_CODE("DLOG"), 402, shortTitle);
    Add(FOUR_CHAR_CODE("DLOG"), 403, DLOG({300, 100, 100, 400}, 1, true, 300, "x"));
    Add(FOUR_CHAR_CODE("DITL"), 404, DITL({{{0, 0, 20, 80}, ctrlItem + resCtrl, Id(999)}}));
    Add(FOUR_CHAR_CODE("DLOG"), 404, DLOG({100, 100, 300, 400}, 1, true, 404, "x"));
    const size_t windows = HeadlessWindowList().size();
    for (int16_t id : {401, 402, 403, 404, 405})
        EXPECT_EQ(GetNewDialog(id, nullptr, kFirstWindowOfClass), 0u) << id;
    EXPECT_EQ(HeadlessWindowList().size(), windows) << "nothing half-made is left";
}
