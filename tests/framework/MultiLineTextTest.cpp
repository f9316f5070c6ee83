// MultiLineTextTest.cpp - multi-line text fields in a window on the headless display: opening and closing,
// text in and out in several encodings with the font rule of encoded text, focus by click and Tab, typing
// and the edit keys, the edit commands and their menu status, read-only fields, styled contents, resizing,
// and the multi-line text calls of dialog items.
#include "framework/MultiLineText.h"

#include "framework/WindowTable.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// These are virtual key codes, which name a key and not a character. Left and Delete are posted
// with the character 0, so the code alone has to identify them.
constexpr uint32_t kKeyDelete = 0x33, kKeyReturn = 0x24, kKeyTab = 0x30, kKeyLeft = 0x7B;
const Rect kFieldBounds = {20, 20, 120, 220};

// Takes over the string and releases it once its bytes are copied, so callers must not use it
// again. A null string gives an empty result; the buffer holds up to 1023 bytes.
std::string Utf8(CFStringRef s)
{
    char buffer[1024] = {};
    if (s) {
        CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
        CFRelease(s);
    }
    return buffer;
}

// The caller owns the new string and has to release it or hand it to Utf8.
CFStringRef CF(const char* utf8) { return CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8); }

// Posted input has no effect until it is dispatched here. Events are pulled off the queue without
// waiting until none is left, and each one is released after it is sent.
void Pump()
{
    EventRef event = nullptr;
    while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event) == noErr) {
        SendEventToEventTarget(event, GetEventDispatcherTarget());
        ReleaseEvent(event);
    }
}

// The key code is 0 for every character, so only the character tells the keys apart. The whole
// text is queued before the events are handled, in order.
void Type(WindowRef window, const char* text)
{
    for (const char* p = text; *p; ++p)
        HeadlessPostKey(window, 0, *p);
    Pump();
}

class MultiLineTextTest : public ::testing::Test {
protected:
    // The window is shown and selected before the field is made, so the field starts out in an
    // active window, as the opening test expects.
    void SetUp() override
    {
        HeadlessResetInput();
        ShowWindow(window.window);
        SelectWindow(window.window);
        ASSERT_EQ(mUPCreateControl(+window.window, &kFieldBounds, &field), noErr);
        ASSERT_TRUE(field);
    }
    void TearDown() override
    {
        // The field goes before the window that holds it, which is destroyed with the fixture
        // after this. It is null when creation failed in SetUp.
        if (field)
            mUPDisposeControl(field);
        HeadlessResetInput();
    }

    std::string Text() const
    {
        CFStringRef s = nullptr;
        EXPECT_EQ(mUPGetCFStringText(field, &s), noErr);
        return Utf8(s);
    }
    // Selects everything first so that the old text is replaced whatever the selection was. The
    // string stays the helper's own and is released afterwards.
    void SetText(const char* utf8)
    {
        mUPSelectAll(field);
        CFStringRef s = CF(utf8);
        mUPSetCFStringText(field, s);
        CFRelease(s);
    }
    std::pair<int32_t, int32_t> Selection() const
    {
        // Starts from -1, which is no valid offset, so a call that fills in nothing cannot pass
        // for a caret at 0.
        int32_t start = -1, end = -1;
        mUPGetSelection(field, &start, &end);
        return {start, end};
    }
    // The font family the field's styled contents record.
    int16_t Family() const
    {
        // The family is a 16-bit number at bytes 6 and 7, high byte first: 00 03 gives 3. The
        // casts to uint8_t keep a signed char from spreading its sign into the high byte. The
        // block belongs to the caller, so it is disposed of here.
        Handle contents;
        EXPECT_EQ(mUPGetContents(field, &contents), noErr);
        const int16_t family = int16_t(uint8_t((*contents)[6]) << 8 | uint8_t((*contents)[7]));
        DisposeHandle(contents);
        return family;
    }
    void ClickField()
    {
        // The point is v first and lies 10 inside the top left corner, at (30, 30).
        HeadlessPostClick(window.window, Point{int16_t(kFieldBounds.top + 10), int16_t(kFieldBounds.left + 10)});
        Pump();
    }

    test_support::WindowFixture window;
    ControlRef field = 0;
};

TEST_F(MultiLineTextTest, OpeningMakesTheRecordAndClosingTakesItAway)
{
    ASSERT_TRUE(IsmUPControl(field));
    // A copy of the record, taken at this moment; later changes to the field do not show in it.
    const TPPaneRec r = **mUPRecord(field);
    EXPECT_EQ(+r.userPane, field);
    EXPECT_EQ(+r.owner, +window.window);
    EXPECT_EQ(r.isActive, 1);
    EXPECT_EQ(r.inFocus, 0);
    EXPECT_EQ(r.inDialog, 0);
    EXPECT_EQ(r.readOnly, 0);
    // The text area lies 2 inside the bounds, so its left is 22 and its bottom 118, while the
    // frame rectangle keeps the bounds' own right edge.
    EXPECT_EQ(r.textArea.left, kFieldBounds.left + 2);
    EXPECT_EQ(r.textArea.bottom, kFieldBounds.bottom - 2);
    EXPECT_EQ(r.frameRect.right, kFieldBounds.right);
    EXPECT_TRUE(TXNIsObject(r.txnObject));
    EXPECT_EQ(GetControl32BitValue(field), 1438);

    ControlRef plain = 0;
    // The other way in: a user pane that already exists is turned into a field, here a read-only
    // one.
    ASSERT_EQ(CreateUserPaneControl(+window.window, &kFieldBounds, 0, &plain), noErr);
    EXPECT_FALSE(IsmUPControl(plain));
    ASSERT_EQ(mUPOpenReadOnlyControl(plain), noErr);
    EXPECT_TRUE(IsmUPControl(plain));
    EXPECT_EQ((**mUPRecord(plain)).readOnly, 1);
    // Kept before closing, because the record that holds the object is gone afterwards and the
    // test still has to see that the object went too.
    const TXNObject object = (**mUPRecord(plain)).txnObject;
    EXPECT_EQ(mUPCloseControl(plain), noErr);
    EXPECT_FALSE(mUPRecord(plain));
    EXPECT_EQ(GetControlReference(plain), nullptr);
    EXPECT_FALSE(TXNIsObject(object));
    // Closing takes away only what makes the pane a text field. The control itself is left and has
    // to be disposed of separately.
    DisposeControl(plain);
}

TEST_F(MultiLineTextTest, TextGoesInAndOutInEveryForm)
{
    SetText("Mass (kg)\rVolume");
    EXPECT_EQ(Text(), "Mass (kg)\rVolume");
    // Offsets lie between characters, so 0 to 4 covers exactly "Mass". The text set next replaces
    // this selection and leaves the rest.
    mUPSetSelection(field, 0, 4);
    Handle selected, ascii, unicode;
    ASSERT_EQ(mUPGetSelectedAsciiText(field, &selected), noErr);
    EXPECT_EQ(std::string(*selected, size_t(GetHandleSize(selected))), "Mass");
    // The literal is split because a is a hexadecimal digit and would otherwise be read as part of
    // the \x8A escape.
    mUPSetAsciiText(field, "\x8A" "a", 2);   // Mac Roman a-umlaut, then a
    EXPECT_EQ(Text(), "\xC3\xA4" "a (kg)\rVolume");
    ASSERT_EQ(mUPGetAsciiText(field, &ascii), noErr);
    EXPECT_EQ(uint8_t((*ascii)[0]), 0x8A);
    ASSERT_EQ(mUPGetText(field, &unicode), noErr);
    EXPECT_EQ(GetHandleSize(unicode), Size(2 * 14));
    EXPECT_EQ(reinterpret_cast<const UniChar*>(*unicode)[0], 0xE4);
    for (Handle h : {selected, ascii, unicode})
        DisposeHandle(h);

    // Encoded text: the preferred encoding when it holds the text, else one the system finds fitting.
    SetText("\xE6\xB8\xA9\xE5\xBA\xA6 T");   // two kanji and " T"
    const TextEncoding roman = kTextEncodingMacRoman, japanese = kTextEncodingMacJapanese;
    // Tries a preferred encoding that can hold the text, one that cannot, and none at all.
    for (const TextEncoding* preferred : {&japanese, &roman, static_cast<const TextEncoding*>(nullptr)}) {
        Handle bytes;
        TextEncoding used = 0xFFFF;
        ASSERT_EQ(mUPGetEncodedText(field, &bytes, &used, preferred), noErr);
        if (preferred == &japanese)
            EXPECT_EQ(used, japanese);
        else
            EXPECT_NE(used, roman) << "Mac Roman has no kanji";
        // Decoding the bytes with the reported encoding has to give the text back, which shows
        // that the two belong together even where the choice is left to the system.
        CFStringRef back = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(*bytes),
                                                   CFIndex(GetHandleSize(bytes)), CFStringEncoding(used), false);
        EXPECT_EQ(Utf8(back), "\xE6\xB8\xA9\xE5\xBA\xA6 T");
        DisposeHandle(bytes);
    }
}

TEST_F(MultiLineTextTest, EncodedTextOverTheWholeTextTakesTheScriptsFont)
{
    SetText("abc");
    mUPSetTextFont(field, 3);
    // Only the b is selected, so the X replaces it between a and c and the text counts as partly
    // replaced.
    mUPSetSelection(field, 1, 2);
    EXPECT_EQ(mUPSetEncodedText(field, "X", 1, 0xFFFF), noErr);
    EXPECT_EQ(Text(), "aXc");
    EXPECT_EQ(Family(), 3) << "part of the text: the font stays";
    mUPSelectAll(field);
    // Two bytes make one character in this encoding. Everything is selected, so the font changes
    // from 3 to 1 along with the text.
    EXPECT_EQ(mUPSetEncodedText(field, "\x93\xFA", 2, kTextEncodingMacJapanese), noErr);   // a kanji
    EXPECT_EQ(Text(), "\xE6\x97\xA5");
    EXPECT_EQ(Family(), 1) << "the whole text: the application font of the encoding's script";
}

TEST_F(MultiLineTextTest, AClickFocusesTheNextPlacesTheCaretAndTabMovesOn)
{
    // A second control that can take the focus is needed, or Tab would have nowhere to go.
    ControlRef other = 0;
    const Rect otherBounds = {140, 20, 160, 220};
    CFStringRef none = CF("");
    ASSERT_EQ(CreateEditUnicodeTextControl(+window.window, &otherBounds, none, false, nullptr, &other), noErr);
    CFRelease(none);
    SetText("abcdef");
    // Puts the caret at a known place, so that a first click which moved it would be noticed.
    mUPSetSelection(field, 0, 0);
    ClickField();
    EXPECT_EQ((**mUPRecord(field)).inFocus, 1);
    EXPECT_EQ(Selection(), std::make_pair(0, 0)) << "the first click only gives the focus";
    HeadlessPostClick(window.window, Point{int16_t(kFieldBounds.top + 8), int16_t(kFieldBounds.right - 40)});
    Pump();
    EXPECT_EQ(Selection(), std::make_pair(6, 6)) << "right of the text: the caret at its end";

    // Typing gives "abcdefgh", Left puts the caret between g and h, Delete removes the g, and
    // Return breaks the line there, leaving the h on the second line.
    Type(window.window, "gh");
    HeadlessPostKey(window.window, kKeyLeft, 0);
    HeadlessPostKey(window.window, kKeyDelete, 0);
    HeadlessPostKey(window.window, kKeyReturn, '\r');
    Pump();
    EXPECT_EQ(Text(), "abcdef\rh");
    HeadlessPostKey(window.window, kKeyTab, '\t');
    Pump();
    EXPECT_EQ(Text(), "abcdef\rh") << "Tab inserts nothing";
    ControlRef focus = 0;
    GetKeyboardFocus(window.window, &focus);
    EXPECT_EQ(focus, other);
    EXPECT_EQ((**mUPRecord(field)).inFocus, 0);
    DisposeControl(other);
}

TEST_F(MultiLineTextTest, EditCommandsUseTheScrapAndTheirMenuItemsFollowTheSelection)
{
    SetText("one two");
    mUPSetSelection(field, 4, 7);
    EXPECT_EQ(mUPDoEditCommand(field, 2), noErr);   // copy
    ScrapRef scrap = 0;
    GetCurrentScrap(&scrap);
    Size size = 0;
    ASSERT_EQ(GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("utxt"), &size), noErr);
    // Three characters of "two" at two bytes each in the Unicode flavor.
    EXPECT_EQ(size, Size(6));
    EXPECT_EQ(mUPDoEditCommand(field, 1), noErr);   // cut
    EXPECT_EQ(Text(), "one ");
    // With the caret at the start nothing is replaced, so "two" goes in before "one ". Clearing 3
    // to 6 then removes "one" and keeps the space.
    mUPSetSelection(field, 0, 0);
    EXPECT_EQ(mUPDoEditCommand(field, 3), noErr);   // paste
    EXPECT_EQ(Text(), "twoone ");
    mUPSetSelection(field, 3, 6);
    EXPECT_EQ(mUPDoEditCommand(field, 4), noErr);   // clear
    EXPECT_EQ(Text(), "two ");
    EXPECT_EQ(mUPDoEditCommand(field, 9), noErr) << "other numbers do nothing";

    // Undo through the handler, and the menu status pass of a menu's items.
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(200, 0, &menu), noErr);
    for (const char* title : {"Cut", "Copy", "Undo"}) {
        CFStringRef t = CF(title);
        AppendMenuItemTextWithCFString(menu, t, 0, 0, nullptr);
        CFRelease(t);
    }
    // Asks the field to update one menu item, then reads the result from the menu. The command
    // goes straight to the field's own target, so the focus plays no part. The from-menu attribute
    // marks the menu part of the command as filled in.
    auto status = [&](OSType command, MenuItemIndex item) {
        HICommand c{};
        c.attributes = kHICommandFromMenu;
        c.commandID = command;
        c.menu.menuRef = menu;
        c.menu.menuItemIndex = item;
        EventRef e = nullptr;
        CreateEvent(nullptr, kEventClassCommand, kEventCommandUpdateStatus, 0, 0, &e);
        SetEventParameter(e, kEventParamDirectObject, typeHICommand, sizeof c, &c);
        EXPECT_EQ(SendEventToEventTarget(e, GetControlEventTarget(field)), noErr);
        ReleaseEvent(e);
        return bool(IsMenuItemEnabled(menu, item));
    };
    // An empty selection leaves nothing to cut or copy; two selected characters are enough to
    // enable Copy again.
    mUPSetSelection(field, 1, 1);
    EXPECT_FALSE(status(FOUR_CHAR_CODE("cut "), 1));
    EXPECT_FALSE(status(FOUR_CHAR_CODE("copy"), 2));
    mUPSetSelection(field, 0, 2);
    EXPECT_TRUE(status(FOUR_CHAR_CODE("copy"), 2));
    EXPECT_TRUE(status(FOUR_CHAR_CODE("undo"), 3));
    // Carries only the command's number and no menu, so the field has to act on the number alone.
    // The last change to the text was the clear, and the status passes in between must not disturb
    // it.
    HICommand undo{};
    undo.commandID = FOUR_CHAR_CODE("undo");
    EventRef e = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, 0, &e);
    SetEventParameter(e, kEventParamDirectObject, typeHICommand, sizeof undo, &undo);
    EXPECT_EQ(SendEventToEventTarget(e, GetControlEventTarget(field)), noErr);
    ReleaseEvent(e);
    EXPECT_EQ(Text(), "twoone ") << "the clear undone";
    DisposeMenu(menu);
}

TEST_F(MultiLineTextTest, AReadOnlyFieldTakesStyleChangesButNoTyping)
{
    mUPDisposeControl(field);
    ControlRef pane = 0;
    ASSERT_EQ(CreateUserPaneControl(+window.window, &kFieldBounds, 0, &pane), noErr);
    ShowControl(pane);
    ASSERT_EQ(mUPOpenReadOnlyControl(pane), noErr);
    // Replaces the fixture's own field, disposed of above, so that the helpers work on the
    // read-only one and TearDown disposes of it.
    field = pane;
    SetText("fixed");
    EXPECT_EQ(Text(), "fixed") << "the program may still set the text";
    EXPECT_EQ(mUPSetTextSize(field, 18), noErr);
    EXPECT_EQ(mUPSetTextFont(field, 3), noErr);
    EXPECT_EQ(Family(), 3);
    ClickField();
    ASSERT_EQ((**mUPRecord(field)).inFocus, 1) << "a pane from a nib is given the focus features";
    Type(window.window, "xy");
    // Selects the whole text so that a clear which got through would empty it. The command still
    // answers noErr, so only the text shows that it was refused.
    mUPSetSelection(field, 0, 5);
    EXPECT_EQ(mUPDoEditCommand(field, 4), noErr);
    EXPECT_EQ(Text(), "fixed") << "still read-only after the style changes";
}

TEST_F(MultiLineTextTest, StyledContentsTravelAndADamagedBlockIsRefused)
{
    SetText("Pressure\rkPa");
    mUPSetTextFont(field, 3);
    mUPSetTextSize(field, 14);
    Handle contents;
    ASSERT_EQ(mUPGetContents(field, &contents), noErr);
    ControlRef other = 0;
    const Rect b = {140, 20, 200, 220};
    ASSERT_EQ(mUPCreateControl(+window.window, &b, &other), noErr);
    ASSERT_EQ(mUPSetContents(other, contents), noErr);
    CFStringRef s = nullptr;
    mUPGetCFStringText(other, &s);
    EXPECT_EQ(Utf8(s), "Pressure\rkPa");
    Handle again;
    ASSERT_EQ(mUPGetContents(other, &again), noErr);
    EXPECT_EQ(GetHandleSize(again), GetHandleSize(contents));
    // Equal bytes, and not just equal text, show that the font and size came across as well.
    EXPECT_EQ(std::memcmp(*again, *contents, size_t(GetHandleSize(contents))), 0);

    // A length past the bytes, a foreign block, nothing: refused, the text unchanged.
    (*contents)[25] = char(0x7F);
    EXPECT_EQ(mUPSetContents(other, contents), paramErr);
    // Ten bytes still reach past the family at 6 and 7, but the block is too short and must be
    // refused before it is used.
    SetHandleSize(contents, 10);
    EXPECT_EQ(mUPSetContents(other, contents), paramErr);
    EXPECT_EQ(mUPSetContents(other, Handle()), paramErr);
    EXPECT_EQ(mUPGetContents(other, nullptr), paramErr);
    // The other field is read again because a refused block must not have removed the old text
    // first.
    mUPGetCFStringText(other, &s);
    EXPECT_EQ(Utf8(s), "Pressure\rkPa");
    DisposeHandle(contents);
    DisposeHandle(again);
    mUPDisposeControl(other);
}

TEST_F(MultiLineTextTest, AResizedFieldDrawsAtItsNewBoundsWithItsText)
{
    SetText("WWWWWWWW");
    const Rect moved = {30, 40, 150, 300};
    SetControlBounds(field, &moved);
    // Draws at once instead of waiting for an update event, so the pixels below can be read
    // straight away.
    Draw1Control(field);
    const TPPaneRec r = **mUPRecord(field);
    EXPECT_EQ(r.frameRect.right, 300);
    EXPECT_EQ(r.focusRect.top, 30);
    // Counts dark pixels along the row at v = 38, 8 below the new top. The letters are W so that
    // many strokes cross the row; asking for only more than 5 leaves room for differences between
    // fonts.
    int dark = 0;
    for (int16_t h = 40; h < 140; ++h) {
        RGBColor c{};
        HeadlessReadPixel(window.window, h, 38, &c);
        dark += c.red < 0x8000;
    }
    EXPECT_GT(dark, 5) << "the text is drawn in the new place";
}

// A field drawn only by its control's drawing (an update: never focused, nothing typed) shows its frame all
// round, just outside its bounds, though the drawing of a control is clipped to them; empty or not.
TEST_F(MultiLineTextTest, AFieldDrawnByAnUpdateShowsItsFrame)
{
    for (const char* text : {"", "y = a*x + b"}) {
        SetText(text);
        {
            // The port is switched only within this block, so the field's drawing afterwards does
            // not depend on it.
            const WindowPortSwitch port(GetWindowPort(window.window));
            const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
            RGBForeColor(&white);
            Rect all = kFieldBounds;
            // A negative inset enlarges the rectangle by 8 on each side. White then covers any
            // frame drawn before, so the dark pixels found later come from Draw1Control.
            InsetRect(&all, -8, -8);
            PaintRect(&all);
        }
        Draw1Control(field);
        ASSERT_FALSE((**mUPRecord(field)).inFocus);
        // A pixel that cannot be read counts as not framed, so a failed read makes the test fail
        // and not pass.
        auto framed = [&](int16_t h, int16_t v) {
            RGBColor c{};
            return HeadlessReadPixel(window.window, h, v, &c) && c.red < 0x8000 && c.green < 0x8000;
        };
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int16_t h = kFieldBounds.left; h < kFieldBounds.right; ++h) {
            // The bottom and right of a Rect already lie just outside it, but the top and left are
            // inside. The frame is therefore looked for at rows 19 and 120 and at columns 19 and
            // 220.
            top += framed(h, kFieldBounds.top - 1);
            bottom += framed(h, kFieldBounds.bottom);
        }
        for (int16_t v = kFieldBounds.top; v < kFieldBounds.bottom; ++v) {
            left += framed(kFieldBounds.left - 1, v);
            right += framed(kFieldBounds.right, v);
        }
        // The counts must match the full 200 and 100, so a single missing pixel on a side fails
        // the test.
        const int width = kFieldBounds.right - kFieldBounds.left, height = kFieldBounds.bottom - kFieldBounds.top;
        EXPECT_EQ(top, width) << "'" << text << "'";
        EXPECT_EQ(bottom, width) << "'" << text << "'";
        EXPECT_EQ(left, height) << "'" << text << "'";
        EXPECT_EQ(right, height) << "'" << text << "'";
    }
}

TEST_F(MultiLineTextTest, DialogItemsReadAndWriteTheirMultiLineFieldAsEncodedBytes)
{
    DialogDataHandle data = NewDialogData(2);
    ASSERT_TRUE(data);
    (**data).window = window.window;
    // The item is filled in by hand around the fixture's field, without building a dialog. The
    // flag is what sends the text calls to the multi-line field; item 2 goes without it.
    DialogItemRec* item = DialogItem(data, 1);
    item->kind = kItemEditText;
    item->flags = kItemFlagMultiLine;
    item->control = field;
    DialogItem(data, 2)->kind = kItemEditText;   // a one-line item: the calls leave it alone

    SetText("old text");
    EXPECT_EQ(SetNewTEText(data, 1, "y = a\xA5x", 7, 0xFFFF), noErr);   // Mac Roman bullet
    EXPECT_EQ(Text(), "y = a\xE2\x80\xA2x") << "the whole text replaced";
    Handle bytes;
    TextEncoding used = 0;
    const TextEncoding roman = kTextEncodingMacRoman;
    ClickField();   // the current text item: saved first, which a multi-line field leaves as it is
    // Asking for Mac Roman has to return the same seven bytes that went in, with the bullet as A5
    // again.
    ASSERT_EQ(GetTEText(data, 1, &bytes, &roman, &used), noErr);
    EXPECT_EQ(used, roman);
    EXPECT_EQ(std::string(*bytes, size_t(GetHandleSize(bytes))), "y = a\xA5x");
    DisposeHandle(bytes);

    Handle none;
    EXPECT_EQ(SetNewTEText(data, 2, "z", 1, 0xFFFF), noErr);
    EXPECT_EQ(GetTEText(data, 2, &none, nullptr, &used), noErr);
    // There are only two items, so 3 is past the end; the call answers noErr and must leave the
    // field of item 1 alone.
    EXPECT_EQ(SetNewTEText(data, 3, "z", 1, 0xFFFF), noErr) << "no such item";
    EXPECT_EQ(Text(), "y = a\xE2\x80\xA2x");
    // Only the dialog data is disposed of here; the field it points to is still the fixture's and
    // goes in TearDown.
    DisposeHandle(data);
}

}  // namespace
