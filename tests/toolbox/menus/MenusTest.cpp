// MenusTest.cpp - menu references, item lists, the menu list and the menu colour table.
#include "toolbox/menus/Menus.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/resources/Resources.h"

#include "tests/support/ScratchFiles.h"
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ItemText(MenuRef menu, MenuItemIndex item) {
    CFStringRef s = nullptr;
    if (CopyMenuItemTextAsCFString(menu, item, &s) != noErr) return "<none>";
    std::string out = CFStringToUTF8(s);
    CFRelease(s);
    return out;
}

// Items count from 1, so the loop includes CountMenuItems itself. A menu that is not valid counts
// 0 and gives an empty list.
std::vector<std::string> Texts(MenuRef menu) {
    std::vector<std::string> out;
    for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) out.push_back(ItemText(menu, i));
    return out;
}

MenuRef MenuWith(MenuID id, std::initializer_list<const char*> texts) {
    // A Pascal string: the first byte, 5, is the length of "Title".
    MenuRef m = NewMenu(id, reinterpret_cast<const unsigned char*>("\x05Title"));
    for (const char* t : texts) {
        CFStringRef s = CFStringCreateWithUTF8(t);
        EXPECT_EQ(AppendMenuItemTextWithCFString(m, s, 0, 0, nullptr), noErr);
        CFRelease(s);
    }
    return m;
}

TEST(Menus, ItemsAppendInsertDeleteAndRenumber) {
    MenuRef m = MenuWith(200, {"One", "Two", "Three"});
    ASSERT_TRUE(IsValidMenu(m));
    EXPECT_EQ(GetMenuID(m), 200);
    CFStringRef title = nullptr;
    ASSERT_EQ(CopyMenuTitleAsCFString(m, &title), noErr);
    EXPECT_EQ(CFStringToUTF8(title), "Title");
    CFRelease(title);

    MenuItemIndex added = 0;
    CFStringRef four = CFStringCreateWithUTF8("Four \xE2\x82\xAC");   // UTF-8 euro sign
    ASSERT_EQ(AppendMenuItemTextWithCFString(m, four, 0, FOUR_CHAR_CODE("four"), &added), noErr);
    CFRelease(four);
    // The reported index is that of the new item, 4 after the three already there.
    EXPECT_EQ(added, 4);
    EXPECT_EQ(ItemText(m, 4), "Four \xE2\x82\xAC");

    // The older menu calls read these characters as marks for disabling, separating and command
    // keys; here the five characters come back as plain text.
    AppendMenuItemText(m, reinterpret_cast<const unsigned char*>("\x05(-;/X"));   // no metacharacters
    EXPECT_EQ(ItemText(m, 5), "(-;/X");
    // Inserting after item 0 puts the text first and moves the other items up by one.
    InsertMenuItemText(m, reinterpret_cast<const unsigned char*>("\x04Zero"), 0);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"Zero", "One", "Two", "Three", "Four \xE2\x82\xAC", "(-;/X"}));

    // Item 3 is "Two" by now, because "Zero" was put in front.
    ASSERT_EQ(SetMenuItemRefCon(m, 3, 1036), noErr);
    MenuRef untitled;
    ASSERT_EQ(CreateNewMenu(205, 0, &untitled), noErr);
    // A menu made without a title gives noErr and an empty string, so the result still has to be
    // released.
    ASSERT_EQ(CopyMenuTitleAsCFString(untitled, &title), noErr);
    EXPECT_EQ(CFStringToUTF8(title), "");
    CFRelease(title);
    DisposeMenu(untitled);

    DeleteMenuItem(m, 1);   // "Two" moves to item 2 and keeps its reference constant
    URefCon refCon = 0;
    ASSERT_EQ(GetMenuItemRefCon(m, 2, &refCon), noErr);
    EXPECT_EQ(refCon, 1036u);
    MenuCommand command = 0;
    // The command id moved with its item: "Four" was appended as item 4, became 5 when "Zero" went
    // in and is 4 again after the deletion.
    ASSERT_EQ(GetMenuItemCommandID(m, 4, &command), noErr);
    EXPECT_EQ(command, FOUR_CHAR_CODE("four"));

    // Five items are left, so 100 from item 2 takes away items 2 to 5 and keeps "One".
    EXPECT_EQ(DeleteMenuItems(m, 2, 100), noErr);   // a count past the end deletes to the end
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"One"}));
    // A first item past the end is an error, unlike a count that runs past it.
    EXPECT_EQ(DeleteMenuItems(m, 2, 1), menuItemNotFoundErr);
    DisposeMenu(m);
}

// Item text goes in as UTF-8 or Mac Roman and comes out as either; the calls with Pascal strings
// use Mac Roman.
TEST(Menus, PascalTextRoundTripsThroughMacRoman) {
    MenuRef m = MenuWith(201, {"caf\xC3\xA9", "\xD0\x96"});   // Cyrillic Zhe: not in Mac Roman
    Str255 text;
    GetMenuItemText(m, 1, text);
    // Byte 0 of a Str255 holds the length and the characters start at byte 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "caf\x8E");   // Mac Roman e-acute
    GetMenuItemText(m, 2, text);
    // A character without a Mac Roman code becomes a question mark in the Pascal text.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "?");
    SetMenuItemText(m, 2, reinterpret_cast<const unsigned char*>("\x02\xA5x"));   // bullet
    EXPECT_EQ(ItemText(m, 2), "\xE2\x80\xA2x");
    GetMenuItemText(m, 9, text);
    // For an item that does not exist the length is set to 0, so the text of the previous call is
    // not left behind.
    EXPECT_EQ(text[0], 0);
    DisposeMenu(m);
}

TEST(Menus, EnableAndMarks) {
    MenuRef m = MenuWith(202, {"a", "b"});
    CFStringRef c = CFStringCreateWithUTF8("c");
    ASSERT_EQ(AppendMenuItemTextWithCFString(m, c, kMenuItemAttrDisabled, 0, nullptr), noErr);
    CFRelease(c);
    EXPECT_TRUE(IsMenuItemEnabled(m, 1));
    EXPECT_FALSE(IsMenuItemEnabled(m, 3));
    DisableMenuItem(m, 0);   // the whole menu: every item reads disabled, their own states kept
    EXPECT_FALSE(IsMenuItemEnabled(m, 1));
    EnableMenuItem(m, 0);
    EXPECT_TRUE(IsMenuItemEnabled(m, 1));
    // Item 3 was appended as disabled, and enabling the whole menu did not change that; it takes a
    // call for the item itself.
    EnableMenuItem(m, 3);
    EXPECT_TRUE(IsMenuItemEnabled(m, 3));
    // An item past the end reads as disabled rather than failing.
    EXPECT_FALSE(IsMenuItemEnabled(m, 4));

    CheckMenuItem(m, 2, true);
    // Starts at a value that is neither mark, so a call that left it untouched would fail the
    // check.
    CharParameter mark = -1;
    GetItemMark(m, 2, &mark);
    EXPECT_EQ(mark, checkMark);
    SetItemMark(m, 2, noMark);
    GetItemMark(m, 2, &mark);
    EXPECT_EQ(mark, noMark);
    DisposeMenu(m);
}

TEST(Menus, DisposedAndNullMenusAreRefused) {
    MenuRef m = MenuWith(203, {"a"});
    DisposeMenu(m);
    EXPECT_FALSE(IsValidMenu(m));
    // The new menu has the same menu id, 203, yet its reference must differ, or the old reference
    // would reach the new menu.
    MenuRef fresh = MenuWith(203, {"b"});
    EXPECT_NE(fresh, m) << "a disposed id is not reissued";
    // A stale reference and a null one have to behave alike: counts read 0, calls with a status
    // return menuInvalidErr, and calls without one do nothing.
    for (MenuRef bad : {m, MenuRef()}) {
        EXPECT_EQ(CountMenuItems(bad), 0);
        EXPECT_EQ(SetMenuItemRefCon(bad, 1, 5), menuInvalidErr);
        CFStringRef s = CFStringCreateWithUTF8("x");
        EXPECT_EQ(AppendMenuItemTextWithCFString(bad, s, 0, 0, nullptr), menuInvalidErr);
        CFRelease(s);
        // Starts as a real string so that the null check below proves the failed call cleared it.
        CFStringRef out = CFSTR("not cleared");
        EXPECT_EQ(CopyMenuItemTextAsCFString(bad, 1, &out), menuInvalidErr);
        EXPECT_EQ(out, nullptr);
        DeleteMenuItem(bad, 1);
        DisposeMenu(bad);   // twice is harmless
    }
    // The menu has one item, so 0 and 2 are the nearest numbers on either side of the valid range.
    EXPECT_EQ(SetMenuItemRefCon(fresh, 0, 5), menuItemNotFoundErr);
    EXPECT_EQ(SetMenuItemRefCon(fresh, 2, 5), menuItemNotFoundErr);
    EXPECT_EQ(AppendMenuItemTextWithCFString(fresh, nullptr, 0, 0, nullptr), paramErr);
    DisposeMenu(fresh);
}

// The string is changed after it was appended; the item must still read "before", which is what
// lets callers release or reuse their strings.
TEST(Menus, ItemTextIsACopy) {
    MenuRef m = NewMenu(204, reinterpret_cast<const unsigned char*>("\x00"));
    CFMutableStringRef s = CFStringCreateMutable(nullptr, 0);
    CFStringAppendCString(s, "before", kCFStringEncodingUTF8);
    ASSERT_EQ(AppendMenuItemTextWithCFString(m, s, 0, 0, nullptr), noErr);
    CFStringAppendCString(s, " after", kCFStringEncodingUTF8);
    EXPECT_EQ(ItemText(m, 1), "before");
    CFRelease(s);
    DisposeMenu(m);
}

// Looks menus up by id through the menu list, which is separate from a menu's life: leaving the
// list keeps the menu, while disposing of it also takes it out.
TEST(Menus, MenuListFindsInsertedMenus) {
    MenuRef a = MenuWith(301, {}), b = MenuWith(302, {}), pop = MenuWith(303, {});
    InsertMenu(a, 0);
    InsertMenu(b, 301);   // before a
    InsertMenu(pop, hierMenu);
    EXPECT_EQ(GetMenuHandle(301), a);
    EXPECT_EQ(GetMenuRef(302), b);
    EXPECT_EQ(GetMenuHandle(303), pop);
    MenuRef twin = MenuWith(301, {});
    InsertMenu(twin, 0);   // the id is taken: not listed
    EXPECT_EQ(GetMenuHandle(301), a);
    DeleteMenu(301);
    // Null here also shows that twin was not waiting in the list behind a under the same id.
    EXPECT_EQ(GetMenuHandle(301), nullptr);
    EXPECT_TRUE(IsValidMenu(a)) << "DeleteMenu keeps the menu";
    DisposeMenu(pop);   // disposing takes it out of the list
    EXPECT_EQ(GetMenuHandle(303), nullptr);
    // One of these is still listed, one was taken out and one was never in, and disposing has to
    // work for the three of them.
    for (MenuRef m : {a, b, twin}) DisposeMenu(m);
    EXPECT_EQ(GetMenuHandle(302), nullptr);
}

// The shade goes into a different channel of each colour, red, green, blue and then all three, so
// colours stored in the wrong field would show.
MCEntry Entry(MenuID id, int16_t item, uint16_t shade) {
    MCEntry e{};
    e.mctID = id;
    e.mctItem = item;
    e.mctRGB1 = {shade, 0, 0};
    e.mctRGB2 = {0, shade, 0};
    e.mctRGB3 = {0, 0, shade};
    e.mctRGB4 = {shade, shade, shade};
    return e;
}

TEST(MenuColors, EntriesSetReplaceFindAndDelete) {
    // The colour table is shared by the whole process, so the test clears the menu bar's entry
    // first and takes its own entries out at the end.
    DeleteMCEntries(0, 0);
    EXPECT_EQ(GetMCEntry(0, 0), nullptr) << "no menu bar entry to begin with";
    // The last entry is an end mark. It is included in the count of 4 passed below but is not
    // stored, as the lookup of it shows.
    const MCEntry set[] = {Entry(0, 0, 100), Entry(128, 0, 200), Entry(128, 3, 300), Entry(mctLastIDIndic, 0, 1)};
    SetMCEntries(4, set);
    MCEntryPtr bar = GetMCEntry(0, 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mctRGB2.green, 100);
    EXPECT_EQ(GetMCEntry(mctLastIDIndic, 0), nullptr);

    const MCEntry replace = Entry(128, 3, 333);
    // An entry with the same menu id and item replaces the old one, so the table stays at three
    // entries.
    SetMCEntries(1, &replace);
    ASSERT_NE(GetMCEntry(128, 3), nullptr);
    EXPECT_EQ(GetMCEntry(128, 3)->mctRGB1.red, 333);

    MCTableHandle copy = GetMCInfo();
    ASSERT_TRUE(copy);
    // An entry takes 30 bytes, so the copy is 120 bytes long.
    ASSERT_EQ(GetHandleSize(copy), 4 * 30) << "three entries and the end entry";
    EXPECT_EQ((*copy)[3].mctID, mctLastIDIndic);

    // mctAllItems covers the menu's entry for item 0 as well as item 3; the menu bar's entry has
    // another id and stays.
    DeleteMCEntries(128, mctAllItems);
    EXPECT_EQ(GetMCEntry(128, 0), nullptr);
    EXPECT_EQ(GetMCEntry(128, 3), nullptr);
    EXPECT_NE(GetMCEntry(0, 0), nullptr);

    // The copy was taken before the deletion and did not change with the table, so it can bring
    // the deleted entries back.
    SetMCInfo(copy);   // back to the three entries
    EXPECT_NE(GetMCEntry(128, 3), nullptr);
    // The table does not depend on the handle after SetMCInfo: the entry for menu 128 is still
    // found once the copy is gone.
    DispMCInfo(copy);
    DeleteMCEntries(128, 3);
    EXPECT_EQ(GetMCEntry(128, 3), nullptr);
    EXPECT_NE(GetMCEntry(128, 0), nullptr);
    DeleteMCEntries(128, mctAllItems);
    DeleteMCEntries(0, 0);
    EXPECT_EQ(GetMCEntry(0, 0), nullptr);
}

TEST(MenuColors, SetMCInfoReadsToTheEndEntryOrTheHandleEnd) {
    // A table without an end entry is read to its handle's end; bytes past an end entry are ignored.
    MCTableHandle t(NewHandle(3 * 30));
    ASSERT_TRUE(t);
    (*t)[0] = Entry(5, 1, 1);
    (*t)[1] = Entry(5, 2, 2);
    (*t)[2] = Entry(5, 3, 3);
    // The three entries fill the 90 bytes exactly, so the handle's size is what ends the reading.
    SetMCInfo(t);
    EXPECT_NE(GetMCEntry(5, 3), nullptr);
    (*t)[1].mctID = mctLastIDIndic;
    // With the end mark in the second place only the first entry is read. Item 3, set by the call
    // before, is gone too, so SetMCInfo replaces the table rather than adding to it.
    SetMCInfo(t);
    EXPECT_NE(GetMCEntry(5, 1), nullptr);
    EXPECT_EQ(GetMCEntry(5, 3), nullptr);
    DispMCInfo(t);
    DeleteMCEntries(5, mctAllItems);
}

}  // namespace

namespace {

// 'MENU' resources in a scratch resource file, current while the test runs.
class MenuResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = (dir_ / "menus.rsrc").string();
        CreateResFile(path);
        ref_ = OpenResFile(path, fsRdWrPerm);
        ASSERT_GT(ref_, 0);
    }
    void TearDown() override {
        CloseResFile(ref_);
    }
    // Puts the bytes into the current resource file as they are, damaged or not. The handle is not
    // disposed of here because after AddResource it belongs to the resource file.
    static void Add(int16_t id, const std::vector<uint8_t>& bytes) {
        Handle h = NewHandle(static_cast<Size>(bytes.size()));
        if (!bytes.empty())   // an empty handle has no block to copy into
            std::memcpy(*h, bytes.data(), bytes.size());
        AddResource(h, FOUR_CHAR_CODE("MENU"), id, reinterpret_cast<const unsigned char*>(""));
        ASSERT_EQ(ResError(), noErr);
    }
    // id, enable flags, title, then items {text, mark}, and the end byte.
    static std::vector<uint8_t> MenuBytes(int16_t id, uint32_t enable, const std::string& title,
                                          const std::vector<std::pair<std::string, uint8_t>>& items) {
        // A header of 14 bytes with the high byte first: the id in bytes 0 and 1, eight zero
        // bytes, then the enable flags in 10 to 13. The title's length byte is therefore at offset
        // 14.
        std::vector<uint8_t> b = {uint8_t(id >> 8), uint8_t(id), 0, 0, 0, 0, 0, 0, 0, 0,
                                  uint8_t(enable >> 24), uint8_t(enable >> 16), uint8_t(enable >> 8), uint8_t(enable)};
        b.push_back(uint8_t(title.size()));
        b.insert(b.end(), title.begin(), title.end());
        for (const auto& [text, mark] : items) {
            // Lengths are one byte, so titles and item texts can have at most 255 characters.
            b.push_back(uint8_t(text.size()));
            b.insert(b.end(), text.begin(), text.end());
            b.insert(b.end(), {0, 0, mark, 0});   // icon, command key, mark, style
        }
        // A zero where the next item's length would stand ends the list, which is why an item text
        // here must not be empty.
        b.push_back(0);
        return b;
    }

    // Must stay above dir_, which is initialised from it: members are set up in the order they are
    // declared.
    test_support::ScratchFolder scratch_{"menus"};
    std::filesystem::path dir_ = scratch_.Path();
    int16_t ref_ = -1;
};

TEST_F(MenuResourcesTest, MenuFromResource) {
    // Flag bit n belongs to item n and bit 0 to the whole menu. 0xFFFFFFFB ends in 1011, so bit 2
    // is clear and "Inches" is disabled.
    Add(128, MenuBytes(128, 0xFFFFFFFB, "Units", {{"Points", checkMark}, {"Inches", 0}, {"-", 0}}));
    MenuRef m = GetMenu(128);
    ASSERT_TRUE(m);
    EXPECT_EQ(GetMenuID(m), 128);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"Points", "Inches", "-"}));
    CharParameter mark = 0;
    GetItemMark(m, 1, &mark);
    EXPECT_EQ(mark, checkMark);
    EXPECT_TRUE(IsMenuItemEnabled(m, 1));
    EXPECT_FALSE(IsMenuItemEnabled(m, 2)) << "enable flag bit 2 clear";
    MenuItemAttributes attributes = 0;
    // A text of a single hyphen makes the item a separator.
    ASSERT_EQ(GetMenuItemAttributes(m, 3, &attributes), noErr);
    EXPECT_TRUE(attributes & kMenuItemAttrSeparator);
    EXPECT_EQ(GetMenu(128), m) << "the live menu is returned again";
    DisposeMenu(m);
    // With the first menu disposed of, GetMenu builds a new one from the resource instead of
    // returning the dead reference.
    MenuRef again = GetMenu(128);
    EXPECT_TRUE(IsValidMenu(again));
    EXPECT_NE(again, m);
    DisposeMenu(again);

    Add(129, MenuBytes(129, 0xFFFFFFFE, "", {{"a", 0}}));
    MenuRef off = GetMenu(129);
    EXPECT_FALSE(IsMenuItemEnabled(off, 0)) << "enable flag bit 0 clear: the whole menu";
    DisposeMenu(off);
    // No such resource, so there is no menu.
    EXPECT_EQ(GetMenu(999), nullptr);
}

TEST_F(MenuResourcesTest, DamagedResourceMakesNoMenu) {
    const std::vector<uint8_t> whole = MenuBytes(130, 0xFFFFFFFF, "Title", {{"One", 0}, {"Two", 0}});
    // The complete resource has 37 bytes: 14 of header, 6 of title, 8 for each of two items and
    // the end byte. The loop tries 0 to 36 bytes, each under its own resource id.
    for (size_t n = 0; n < whole.size(); ++n) {   // every shorter copy cuts a field or the end byte
        Add(static_cast<int16_t>(1000 + n), std::vector<uint8_t>(whole.begin(), whole.begin() + n));
        EXPECT_EQ(GetMenu(static_cast<int16_t>(1000 + n)), nullptr) << n << " bytes";
    }
    std::vector<uint8_t> longTitle = whole;
    // Offset 14 is the title's length byte; 200 characters would reach far beyond the 37 bytes
    // there are.
    longTitle[14] = 200;   // a title longer than the resource
    Add(131, longTitle);
    EXPECT_EQ(GetMenu(131), nullptr);
    // The same bytes uncut do make a menu, so the failures above come from the damage. The
    // resource id, 132, is what finds it, although the bytes say menu 130.
    Add(132, whole);
    MenuRef m = GetMenu(132);
    EXPECT_EQ(CountMenuItems(m), 2);
    DisposeMenu(m);
}

TEST(Menus, SubmenusAttachToItems) {
    MenuRef family = MenuWith(400, {"Serif", "Sans"});
    MenuRef styles = MenuWith(401, {"Regular", "Bold"});
    ASSERT_EQ(SetMenuItemHierarchicalMenu(family, 2, styles), noErr);
    MenuRef sub;
    ASSERT_EQ(GetMenuItemHierarchicalMenu(family, 2, &sub), noErr);
    EXPECT_EQ(sub, styles);
    ASSERT_EQ(GetMenuItemHierarchicalMenu(family, 1, &sub), noErr);
    EXPECT_EQ(sub, nullptr);
    // Disposed of while still attached: the parent must notice this when asked, not hand out the
    // dead reference.
    DisposeMenu(styles);
    ASSERT_EQ(GetMenuItemHierarchicalMenu(family, 2, &sub), noErr);
    EXPECT_EQ(sub, nullptr) << "a disposed submenu reads as none";
    // A disposed menu cannot be attached again.
    EXPECT_EQ(SetMenuItemHierarchicalMenu(family, 1, styles), menuInvalidErr);
    DisposeMenu(family);
}

}  // namespace

namespace {

// A global because a menu definition is a plain function and has nowhere to keep a count of its
// own.
int gResourceDefInits = 0;
void CountingMenuDef(SInt16 message, MenuRef, Rect*, Point, SInt16*) {
    if (message == kMenuInitMsg) ++gResourceDefInits;
}

TEST_F(MenuResourcesTest, KeysStylesSubmenusAndDefinitionComeFromTheResource) {
    ASSERT_EQ(RegisterMenuDefinition(300, CountingMenuDef), noErr);
    // Bytes 6 and 7 hold the definition's number: 0x012C is 300. In the second item the key byte
    // 0x1B says that the mark byte is not a mark but the id of a submenu, 141.
    const std::vector<uint8_t> bytes = {0, 140, 0, 0, 0, 0, 0x01, 0x2C, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 'T',
                                        1, 'A', 0, 'A', 0, bold,      // key A, bold
                                        1, 'S', 0, 0x1B, 141, 0,      // opens submenu 141
                                        0};
    Add(140, bytes);
    MenuRef sub = NewMenu(141, reinterpret_cast<const unsigned char*>("\x03Sub"));
    // Listed as a hierarchical menu so that the bare id 141 in the resource can be turned into
    // this reference.
    InsertMenu(sub, hierMenu);
    // Set to 0 right before GetMenu, so the 1 expected below is the init message of this menu
    // alone.
    gResourceDefInits = 0;
    MenuRef m = GetMenu(140);
    ASSERT_TRUE(m);
    EXPECT_EQ(gResourceDefInits, 1) << "proc id 300 names the registered definition";
    CharParameter key = 0;
    GetItemCmd(m, 1, &key);
    EXPECT_EQ(key, 'A');
    Style style = 0;
    GetItemStyle(m, 1, &style);
    EXPECT_EQ(style, bold);
    MenuRef found;
    ASSERT_EQ(GetMenuItemHierarchicalMenu(m, 2, &found), noErr);
    EXPECT_TRUE(found == sub);
    RegisterMenuDefinition(300, nullptr);
    DisposeMenu(m);
    DisposeMenu(sub);
}

}  // namespace
