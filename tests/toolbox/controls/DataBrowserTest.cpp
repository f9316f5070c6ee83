// DataBrowserTest.cpp - the list view: items, selection and its notifications, clicks, reveal, scrolling,
// text and custom columns, and callbacks that pull the list from under the browser.
#include "toolbox/controls/DataBrowser.h"

#include "tests/toolbox/controls/ControlsTestSupport.h"
#include "toolbox/cf/CFString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// These ids name the columns and also come back to the callbacks as the property asked for.
constexpr DataBrowserPropertyID kNameColumn = FOUR_CHAR_CODE("name");
constexpr DataBrowserPropertyID kSwatchColumn = FOUR_CHAR_CODE("swch");

// Bounds: a 17-pixel header, then 5 rows of 18 pixels; the scroll bar is the last 15 pixels.
constexpr Rect kBounds = {10, 10, 10 + 17 + 5 * 18, 230};
// The first row covers v 27 up to 45, and five rows end at 117, the bottom of kBounds.
constexpr int16_t kRowsTop = 10 + 17;

// One notification as it arrived. The selection state has to be read inside the callback, because
// it may have changed by the time the test looks.
struct Note {
    DataBrowserItemID item;
    DataBrowserItemNotification message;
    bool selectedThen;   // the item's state as the callback saw it
};

// Everything Notification has seen, and what it should do to the browser after recording each
// call.
struct Log {
    std::vector<Note> notes;
    enum class Then { Nothing, RemoveAll, Dispose } then = Then::Nothing;
};

// The callbacks are plain functions with no user data, so they reach the running test's log
// through this pointer. The fixture sets it in SetUp and clears it in TearDown.
Log* gLog = nullptr;

// Records first and acts second, since the item's state can't be read once the list is emptied or
// the browser disposed of. The action is not reset here: it is repeated on every notification
// until the test changes it.
void Notification(ControlRef browser, DataBrowserItemID item, DataBrowserItemNotification message)
{
    gLog->notes.push_back({item, message, IsDataBrowserItemSelected(browser, item) != 0});
    if (gLog->then == Log::Then::RemoveAll)
        RemoveDataBrowserItems(browser, kDataBrowserNoItem, 0, nullptr, 0);
    else if (gLog->then == Log::Then::Dispose)
        DisposeControl(browser);
}

// Stays set until the test clears it, unlike the window below, which is cleared by its first use.
bool gDisposeWhileDrawing = false;
WindowRef gWindowToDisposeWhileDrawing = 0;   // a callback disposes of this window, once

// Supplies text for the name column only, and can pull the browser or its window away in the
// middle of the request.
OSStatus ItemData(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property, DataBrowserItemDataRef data,
                  Boolean setValue)
{
    if (setValue || property != kNameColumn)
        return errDataBrowserPropertyNotSupported;
    if (gDisposeWhileDrawing)
        DisposeControl(browser);
    // The exchange zeroes the global before DisposeWindow runs, so a callback entered during or
    // after the disposal finds nothing left to dispose of.
    if (gWindowToDisposeWhileDrawing)
        DisposeWindow(std::exchange(gWindowToDisposeWhileDrawing, 0));
    if (item == 13)
        return errDataBrowserPropertyNotSupported;   // no text for this one
    // Reached even after one of the disposals above, so data has to stay usable until this
    // callback returns, whatever became of the browser.
    CFStringRef text = CFStringCreateWithUTF8("Item " + std::to_string(item));
    SetDataBrowserItemDataText(data, text);
    CFRelease(text);
    return noErr;
}

// One call of the custom draw callback. The rectangle is copied so that it can be compared after
// the call is over.
struct DrawCall {
    DataBrowserItemID item;
    DataBrowserItemState state;
    Rect rect;
};
std::vector<DrawCall>* gDraws = nullptr;

// Logs the call and then paints as carelessly as a client might: it changes the colour and pen
// without restoring them, and paints far outside its cell. The browser has to contain all of that.
void DrawSwatch(ControlRef, DataBrowserItemID item, DataBrowserPropertyID, DataBrowserItemState state,
                const Rect* theRect, int16_t, Boolean)
{
    gDraws->push_back({item, state, *theRect});
    if (gWindowToDisposeWhileDrawing) {
        DisposeWindow(std::exchange(gWindowToDisposeWhileDrawing, 0));
        // Leaves at once, because the port it would paint into went with the window.
        return;
    }
    const RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    PenSize(3, 3);
    Rect everything = {-1000, -1000, 1000, 1000};
    PaintRect(&everything);   // the clip keeps this inside the cell
}

// A browser with a text column, a custom column and 20 items, scrolled to the top with nothing
// selected. The callbacks write into this object's log and draws.
class DataBrowser : public controls_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Set before the browser exists, so the callbacks never run with null pointers.
        gLog = &log;
        gDraws = &draws;
        ASSERT_EQ(CreateDataBrowserControl(window, &kBounds, &browser), noErr);
        DataBrowserCallbacks callbacks;
        InitDataBrowserCallbacks(&callbacks);
        callbacks.itemDataCallback = NewDataBrowserItemDataUPP(ItemData);
        callbacks.itemNotificationCallback = NewDataBrowserItemNotificationUPP(Notification);
        ASSERT_EQ(SetDataBrowserCallbacks(browser, &callbacks), noErr);
        DataBrowserCustomCallbacks custom;
        InitDataBrowserCustomCallbacks(&custom);
        custom.drawItemCallback = NewDataBrowserDrawItemUPP(DrawSwatch);
        ASSERT_EQ(SetDataBrowserCustomCallbacks(browser, &custom), noErr);
        const DataBrowserListViewColumnDesc name = {kNameColumn, kDataBrowserTextType, 120, CFSTR("Name")};
        const DataBrowserListViewColumnDesc swatch = {kSwatchColumn, kDataBrowserCustomType, 40, CFSTR("Colour")};
        ASSERT_EQ(AddDataBrowserListViewColumn(browser, &name, 0), noErr);
        // Position 99 is past the end, which puts the column last: the swatch follows the name
        // column.
        ASSERT_EQ(AddDataBrowserListViewColumn(browser, &swatch, 99), noErr);
        // With a null array the browser numbers the items itself, from 1 to 20, so row n shows
        // item n + 1 until the list is scrolled or changed.
        ASSERT_EQ(AddDataBrowserItems(browser, kDataBrowserNoItem, 20, nullptr, 0), noErr);
        // Drops any drawing done during the setup, so a test counts only its own.
        draws.clear();
    }
    void TearDown() override
    {
        // The window and its browser go first, while the two pointers are still good for any
        // callback that disposal might run.
        WindowFixture::TearDown();
        gLog = nullptr;
        gDraws = nullptr;
    }

    // The middle of row (0-based, as shown now).
    static Point Row(int row) { return Point{static_cast<int16_t>(kRowsTop + row * 18 + 9), 60}; }

    // The vertical scroll position in pixels, not rows; the horizontal one is fetched only because
    // the call gives both.
    uint32_t Top() const
    {
        uint32_t top = 0, left = 0;
        GetDataBrowserScrollPosition(browser, &top, &left);
        return top;
    }
    // Counts the items in the given state, or all of them by default.
    uint32_t Count(DataBrowserItemState state = kDataBrowserItemNoState) const
    {
        uint32_t n = 0;
        GetDataBrowserItemCount(browser, kDataBrowserNoItem, false, state, &n);
        return n;
    }
    // Asks about each id from 1 to 40 in turn, so the answer is in ascending order however the
    // items were selected. An item above 40 would be missed; 40 is the highest id these tests add.
    std::vector<DataBrowserItemID> Selected() const
    {
        std::vector<DataBrowserItemID> out;
        for (DataBrowserItemID item = 1; item <= 40; ++item)
            if (IsDataBrowserItemSelected(browser, item))
                out.push_back(item);
        return out;
    }

    ControlRef browser = 0;
    Log log;
    std::vector<DrawCall> draws;
};

TEST_F(DataBrowser, ItemsAreAddedInOrderAndRefusedWhole)
{
    EXPECT_EQ(Count(), 20u);
    // One bad id refuses the whole array: 30 would be fine alone, but it is not added either, as
    // the count of 20 below shows.
    const DataBrowserItemID clash[] = {30, 5};   // 5 is already there
    EXPECT_EQ(AddDataBrowserItems(browser, kDataBrowserNoItem, 2, clash, 0), paramErr);
    const DataBrowserItemID zero[] = {31, 0};
    EXPECT_EQ(AddDataBrowserItems(browser, kDataBrowserNoItem, 2, zero, 0), paramErr);
    const DataBrowserItemID twice[] = {32, 32};
    EXPECT_EQ(AddDataBrowserItems(browser, kDataBrowserNoItem, 2, twice, 0), paramErr);
    // Only the first id, 30, is passed here, and it is free, so the error is about the container
    // 7. Being an item does not make it a container.
    EXPECT_EQ(AddDataBrowserItems(browser, 7, 1, clash, 0), errDataBrowserItemNotFound);
    EXPECT_EQ(Count(), 20u);

    const DataBrowserItemID more[] = {40, 33};
    ASSERT_EQ(AddDataBrowserItems(browser, kDataBrowserNoItem, 2, more, 0), noErr);
    Rect last{};
    ASSERT_EQ(GetDataBrowserItemPartBounds(browser, 33, kNameColumn, kDataBrowserPropertyEnclosingPart, &last), noErr);
    // The 20 first items fill rows 0 to 19, 40 takes row 20 and 33 row 21, so its top is 27 + 378
    // = 405. Bounds are given even for rows below the visible area.
    EXPECT_EQ(last.top, kRowsTop + 21 * 18);   // added after 40, unsorted, and out of view
    EXPECT_EQ(last.left, 10);
    EXPECT_EQ(last.right, 130);
    Rect swatch{};
    ASSERT_EQ(GetDataBrowserItemPartBounds(browser, 1, kSwatchColumn, kDataBrowserPropertyEnclosingPart, &swatch),
              noErr);
    // The name column runs from 10 to 10 + 120 = 130, and the swatch adds its 40 to reach 170.
    EXPECT_EQ(swatch.left, 130);
    EXPECT_EQ(swatch.right, 170);
    EXPECT_EQ(GetDataBrowserItemPartBounds(browser, 99, kNameColumn, 0, &swatch), errDataBrowserItemNotFound);
    EXPECT_EQ(GetDataBrowserItemPartBounds(browser, 1, FOUR_CHAR_CODE("none"), 0, &swatch),
              errDataBrowserPropertyNotFound);

    // Removing selected items sends nothing; the scroll position is pinned to what is left.
    const DataBrowserItemID picked[] = {2, 3};
    SetDataBrowserSelectedItems(browser, 2, picked, kDataBrowserItemsAssign);
    SetDataBrowserScrollPosition(browser, 500, 0);
    // 22 rows are 396 pixels high and 90 are visible, so 500 is pinned to 306.
    EXPECT_EQ(Top(), 22u * 18 - 90);
    log.notes.clear();
    // 3 is selected and 4 is not; removing both leaves 2 as the only selected item, with no
    // notification for 3.
    const DataBrowserItemID gone[] = {3, 4};
    EXPECT_EQ(RemoveDataBrowserItems(browser, kDataBrowserNoItem, 2, gone, 0), noErr);
    EXPECT_TRUE(log.notes.empty());
    EXPECT_EQ(Selected(), std::vector<DataBrowserItemID>{2});
    // Two rows fewer lower the limit from 306 to 270, and the position follows it down.
    EXPECT_EQ(Top(), 20u * 18 - 90);
    const DataBrowserItemID absent[] = {3};
    EXPECT_EQ(RemoveDataBrowserItems(browser, kDataBrowserNoItem, 1, absent, 0), errDataBrowserItemNotFound);
    // This clears the selected item 2 and the scroll position along with the rows.
    EXPECT_EQ(RemoveDataBrowserItems(browser, kDataBrowserNoItem, 0, nullptr, 0), noErr);
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(Count(kDataBrowserItemIsSelected), 0u);
    EXPECT_EQ(Top(), 0u);
}

TEST_F(DataBrowser, ClicksSelectWithDeselectedThenSelectedNotifications)
{
    // Row 1 shows item 2.
    HeadlessPostClick(window, Row(1));
    controls_test::RunQueuedInput();
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(log.notes[0].item, 2u);
    EXPECT_EQ(log.notes[0].message, kDataBrowserItemSelected);
    EXPECT_TRUE(log.notes[0].selectedThen);

    const DataBrowserItemID several[] = {4, 1, 5};
    // Added to item 2, which is still selected, this makes the selection 1, 2, 4, 5. The array's
    // own order, 4, 1, 5, must not show up in the notifications below.
    SetDataBrowserSelectedItems(browser, 3, several, kDataBrowserItemsAdd);
    log.notes.clear();
    // A plain click on item 3 replaces the whole selection: four items leave and one enters, five
    // notifications in all.
    EXPECT_EQ(HandleControlClick(browser, Row(2), 0, 1), kControlListBoxPart);
    ASSERT_EQ(log.notes.size(), 5u);
    const DataBrowserItemID order[] = {1, 2, 4, 5, 3};   // leaving in item order, then entering
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log.notes[i].item, order[i]) << i;
        EXPECT_EQ(log.notes[i].message, i < 4 ? kDataBrowserItemDeselected : kDataBrowserItemSelected) << i;
        EXPECT_EQ(log.notes[i].selectedThen, i == 4) << i;   // the state is updated before any notification
    }

    // The second click of a double click on the selected item.
    log.notes.clear();
    HandleControlClick(browser, Row(2), 0, 2);
    // Item 3 was already selected, so nothing leaves or enters and the double click is the only
    // message.
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(log.notes[0].message, kDataBrowserItemDoubleClicked);
    EXPECT_EQ(log.notes[0].item, 3u);

    // Below the last row the selection is emptied.
    const DataBrowserItemID few[] = {1, 2};
    // The list is cut down to two rows so that Row(3) falls on empty space inside the browser.
    RemoveDataBrowserItems(browser, kDataBrowserNoItem, 0, nullptr, 0);
    AddDataBrowserItems(browser, kDataBrowserNoItem, 2, few, 0);
    SetDataBrowserSelectedItems(browser, 2, few, kDataBrowserItemsAssign);
    log.notes.clear();
    EXPECT_EQ(HandleControlClick(browser, Row(3), 0, 1), kControlListBoxPart);
    EXPECT_EQ(Count(kDataBrowserItemIsSelected), 0u);
    ASSERT_EQ(log.notes.size(), 2u);
    EXPECT_EQ(log.notes[0].message, kDataBrowserItemDeselected);
}

TEST_F(DataBrowser, CommandClickTogglesOnlyWhenTheFlagIsSet)
{
    HandleControlClick(browser, Row(0), 0, 1);
    HandleControlClick(browser, Row(1), cmdKey, 1);   // no flag: a plain assign
    // Item 1 was dropped although the command key was down.
    EXPECT_EQ(Selected(), std::vector<DataBrowserItemID>{2});

    SetDataBrowserSelectionFlags(browser, kDataBrowserCmdTogglesSelection);
    // Row 3 is item 4, which joins item 2 instead of replacing it.
    HandleControlClick(browser, Row(3), cmdKey, 1);
    EXPECT_EQ(Selected(), (std::vector<DataBrowserItemID>{2, 4}));
    log.notes.clear();
    // Toggling item 2 off reports only that item; item 4 stays and sends nothing.
    HandleControlClick(browser, Row(1), cmdKey, 1);
    EXPECT_EQ(Selected(), std::vector<DataBrowserItemID>{4});
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(log.notes[0].item, 2u);
    EXPECT_EQ(log.notes[0].message, kDataBrowserItemDeselected);
    // A double click that toggles the item off is no double click on it.
    log.notes.clear();
    // Item 4 is selected, so this click turns it off, and the deselection is the only
    // notification.
    HandleControlClick(browser, Row(3), cmdKey, 2);
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(log.notes[0].message, kDataBrowserItemDeselected);

    // With both flags set, select-only-one still holds: the click on item 5 puts out item 1 rather
    // than joining it.
    SetDataBrowserSelectionFlags(browser, kDataBrowserCmdTogglesSelection | kDataBrowserSelectOnlyOne);
    HandleControlClick(browser, Row(0), cmdKey, 1);
    HandleControlClick(browser, Row(4), cmdKey, 1);
    EXPECT_EQ(Selected(), std::vector<DataBrowserItemID>{5});
}

TEST_F(DataBrowser, RevealScrollsAndSelectsAsAsked)
{
    struct Case {
        DataBrowserItemID item;
        DataBrowserRevealOptions options;
        uint32_t top;
        std::vector<DataBrowserItemID> selected;
    };
    // The cases run in order from scroll position 0, each starting where the last one ended. Item
    // 10 ends at 180, so the view moves to 90 and shows items 6 to 10; item 8 is then in view
    // already. Item 2 starts at 18, above the view, so that becomes the top. Centring item 10
    // gives 162 + 9 - 45 = 126. Centring item 1 would give -36 and item 20 would give 306, so they
    // are pinned to 0 and 270.
    const Case cases[] = {
        {10, kDataBrowserRevealOnly, 10 * 18 - 90, {10}},                       // the fewest rows: at the bottom
        {8, kDataBrowserRevealOnly, 10 * 18 - 90, {8}},                         // already shown: no scroll
        {2, kDataBrowserRevealWithoutSelecting, 18, {8}},                       // at the top, selection kept
        {10, kDataBrowserRevealAndCenterInView, 9 * 18 + 9 - 45, {10}},
        {1, kDataBrowserRevealAndCenterInView | kDataBrowserRevealWithoutSelecting, 0, {10}},   // pinned
        {20, kDataBrowserRevealAndCenterInView, 20 * 18 - 90, {20}},            // pinned at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RevealDataBrowserItem(browser, c.item, kNameColumn, c.options), noErr);
        EXPECT_EQ(Top(), c.top) << "item " << c.item;
        EXPECT_EQ(Selected(), c.selected) << "item " << c.item;
    }
    EXPECT_EQ(RevealDataBrowserItem(browser, 77, kNameColumn, 0), errDataBrowserItemNotFound);
}

TEST_F(DataBrowser, ScrollBarClicksPageUpAndDown)
{
    // 225, inside the scroll bar's 215 to 230.
    const int16_t barH = kBounds.right - 5;
    const Point lower = {static_cast<int16_t>(kBounds.bottom - 5), barH};
    const Point upper = {static_cast<int16_t>(kRowsTop + 5), barH};
    const uint32_t most = 20 * 18 - 90;
    // Each click moves one page, the 90 visible pixels. The third reaches the limit of 360 - 90 =
    // 270, and the last two show that further clicks stay there.
    const uint32_t expected[] = {90, 180, 270, most, most};
    for (uint32_t top : expected) {
        EXPECT_EQ(HandleControlClick(browser, lower, 0, 1), kControlListBoxPart);
        EXPECT_EQ(Top(), top);
    }
    HandleControlClick(browser, upper, 0, 1);
    EXPECT_EQ(Top(), most - 90);
    EXPECT_TRUE(log.notes.empty());   // scrolling selects nothing

    // Rows are found where they are shown now.
    SetDataBrowserScrollPosition(browser, 36, 0);
    HandleControlClick(browser, Row(0), 0, 1);
    EXPECT_EQ(Selected(), std::vector<DataBrowserItemID>{3});

    // Made tall enough for every row, the list scrolls back to the top.
    const Rect tall = {kBounds.top, kBounds.left, static_cast<int16_t>(kRowsTop + 20 * 18), kBounds.right};
    SetControlBounds(browser, &tall);
    EXPECT_EQ(Top(), 0u);
}

TEST_F(DataBrowser, TextAndCustomColumnsDraw)
{
    CFStringRef text = CopyDataBrowserItemText(browser, 3, kNameColumn);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(CFStringToUTF8(text), "Item 3");
    // The copied text belongs to the caller.
    CFRelease(text);
    EXPECT_EQ(CopyDataBrowserItemText(browser, 13, kNameColumn), nullptr);     // the callback gives none
    EXPECT_EQ(CopyDataBrowserItemText(browser, 3, kSwatchColumn), nullptr);    // not a text column
    EXPECT_EQ(CopyDataBrowserItemText(browser, 99, kNameColumn), nullptr);

    const DataBrowserItemID two[] = {2};
    SetDataBrowserSelectedItems(browser, 1, two, kDataBrowserItemsAssign);
    // The caller's state for the checks further down: a blue foreground and a 1 by 1 pen, both
    // different from the red and 3 by 3 that DrawSwatch leaves behind.
    SetPortWindowPort(window);
    const RGBColor blue = {0, 0, 0xFFFF};
    RGBForeColor(&blue);
    PenSize(1, 1);
    draws.clear();
    Draw1Control(browser);

    // Only the visible rows reach the callback, not all 20 items.
    ASSERT_EQ(draws.size(), 5u);   // the rows shown
    for (size_t i = 0; i < draws.size(); ++i) {
        Rect cell{};
        GetDataBrowserItemPartBounds(browser, draws[i].item, kSwatchColumn, kDataBrowserPropertyEnclosingPart, &cell);
        EXPECT_EQ(draws[i].item, i + 1);
        // The callback gets the same rectangle that GetDataBrowserItemPartBounds reports for the
        // cell.
        EXPECT_TRUE(EqualRect(&draws[i].rect, &cell));
        EXPECT_EQ(draws[i].state, draws[i].item == 2 ? kDataBrowserItemIsSelected : kDataBrowserItemNoState);
    }
    // The swatch's paint stayed inside its cell; the pen and colour are the caller's again.
    const Rect& cell = draws[0].rect;
    const RGBColor inside = PixelAt(static_cast<int16_t>(cell.left + 5), static_cast<int16_t>(cell.top + 5));
    EXPECT_EQ(inside.red, 0xFFFF);
    EXPECT_EQ(inside.green, 0);
    // Pure red has no green in it, so any green means the paint did not get here. The first point
    // is just right of the cell and the second is in the header above it.
    EXPECT_NE(PixelAt(static_cast<int16_t>(cell.right + 3), static_cast<int16_t>(cell.top + 5)).green, 0);
    EXPECT_NE(PixelAt(static_cast<int16_t>(cell.left + 5), static_cast<int16_t>(kBounds.top + 3)).green, 0);
    // The colour and pen belong to a port, so the window's has to be current before they are read.
    SetPortWindowPort(window);
    RGBColor fore{};
    GetForeColor(&fore);
    EXPECT_EQ(fore.blue, 0xFFFF);
    EXPECT_EQ(fore.red, 0);
    PenState pen{};
    GetPenState(&pen);
    EXPECT_EQ(pen.pnSize.h, 1);

    // The text column put dark pixels in the first row's name cell.
    int dark = 0;
    // Covers the first row's name cell a little inside its edges, h 12 to 127 and v 29 to 42. Row
    // 1 is not selected, so its dark pixels come from the text and not from a highlight.
    for (int16_t h = 12; h < 128; ++h)
        for (int16_t v = kRowsTop + 2; v < kRowsTop + 16; ++v)
            dark += PixelAt(h, v).red < 0x6000;
    EXPECT_GT(dark, 10);
}

TEST_F(DataBrowser, ACallbackThatEmptiesOrDisposesOfTheBrowserIsSafe)
{
    const DataBrowserItemID three[] = {1, 2, 3};
    SetDataBrowserSelectedItems(browser, 3, three, kDataBrowserItemsAssign);
    log.notes.clear();
    log.then = Log::Then::RemoveAll;
    // Row 4 is item 5. Undisturbed, this click would send three deselections, a selection and a
    // double click; the first callback empties the list, so the other four must not follow.
    HandleControlClick(browser, Row(5 - 1), 0, 2);
    EXPECT_EQ(Count(), 0u);
    ASSERT_EQ(log.notes.size(), 1u);   // the rest were about items no longer there
    EXPECT_EQ(log.notes[0].message, kDataBrowserItemDeselected);

    // Reset before the list is refilled, or the next notification would empty it again.
    log.then = Log::Then::Nothing;
    AddDataBrowserItems(browser, kDataBrowserNoItem, 20, nullptr, 0);
    SetDataBrowserSelectedItems(browser, 3, three, kDataBrowserItemsAssign);
    log.notes.clear();
    log.then = Log::Then::Dispose;
    HandleControlClick(browser, Row(4), 0, 2);
    EXPECT_FALSE(IsValidControlHandle(browser));
    // The browser died in the first callback, so the remaining notifications have to be dropped
    // rather than sent for a dead control.
    EXPECT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(RevealDataBrowserItem(browser, 1, kNameColumn, 0), errUnknownControl);

    // An item-data callback that disposes of the browser in the middle of drawing it.
    ASSERT_EQ(CreateDataBrowserControl(window, &kBounds, &browser), noErr);
    DataBrowserCallbacks callbacks;
    InitDataBrowserCallbacks(&callbacks);
    callbacks.itemDataCallback = ItemData;
    SetDataBrowserCallbacks(browser, &callbacks);
    const DataBrowserListViewColumnDesc name = {kNameColumn, kDataBrowserTextType, 120, nullptr};
    AddDataBrowserListViewColumn(browser, &name, 0);
    AddDataBrowserItems(browser, kDataBrowserNoItem, 3, nullptr, 0);
    // Set only around the draw, so that no other request for item data disposes of the browser.
    gDisposeWhileDrawing = true;
    Draw1Control(browser);
    gDisposeWhileDrawing = false;
    EXPECT_FALSE(IsValidControlHandle(browser));
}

// A callback that disposes of the browser's whole window while it draws: the window's port is freed under
// the drawing, and the caller's port is current again afterwards.
TEST_F(DataBrowser, ACallbackThatDisposesOfTheWindowWhileDrawingIsSafe)
{
    // A port that belongs to no window, so the final check can tell a restored port from one that
    // merely happens to be current.
    GWorldPtr callers = nullptr;
    const Rect small = {0, 0, 8, 8};
    ASSERT_EQ(NewGWorld(&callers, 32, &small, nullptr, nullptr, 0), noErr);
    struct Case {
        const char* how;
        bool whole;   // through the window's draw (ShowWindow) rather than Draw1Control
        bool custom;  // the custom draw callback disposes, rather than the item-data callback
    };
    const Case cases[] = {{"item data, one control", false, false},
                          {"custom draw, one control", false, true},
                          {"item data, the whole window", true, false},
                          {"custom draw, the whole window", true, true}};
    for (const Case& c : cases) {
        const Rect content = {100, 100, 300, 400};
        WindowRef doomed = 0;
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &doomed), noErr);
        ControlRef list = 0;
        ASSERT_EQ(CreateDataBrowserControl(doomed, &kBounds, &list), noErr);
        DataBrowserCallbacks callbacks;
        InitDataBrowserCallbacks(&callbacks);
        callbacks.itemDataCallback = ItemData;
        SetDataBrowserCallbacks(list, &callbacks);
        DataBrowserCustomCallbacks custom;
        InitDataBrowserCustomCallbacks(&custom);
        custom.drawItemCallback = DrawSwatch;
        SetDataBrowserCustomCallbacks(list, &custom);
        // The list gets a single column, so drawing it calls only the callback under test.
        const DataBrowserListViewColumnDesc column = c.custom
            ? DataBrowserListViewColumnDesc{kSwatchColumn, kDataBrowserCustomType, 40, nullptr}
            : DataBrowserListViewColumnDesc{kNameColumn, kDataBrowserTextType, 120, nullptr};
        AddDataBrowserListViewColumn(list, &column, 0);
        AddDataBrowserItems(list, kDataBrowserNoItem, 3, nullptr, 0);
        // For a single control the window is shown before the trap is set, so that showing it
        // can't trigger the disposal. In the whole-window cases it is shown only after the trap is
        // set.
        if (!c.whole)
            ShowWindow(doomed);

        // Made current only after the setup, just before the drawing that has to bring it back.
        SetPort(callers);
        gWindowToDisposeWhileDrawing = doomed;
        if (c.whole) {
            ShowWindow(doomed);
            SendWindowUpdates();   // the idle pass draws the shown window whole
        } else
            Draw1Control(list);
        // The callback zeroes this when it disposes of the window, so 0 proves that it really ran
        // during the draw.
        EXPECT_EQ(gWindowToDisposeWhileDrawing, 0u) << c.how;
        EXPECT_FALSE(IsValidWindowRef(doomed)) << c.how;
        EXPECT_FALSE(IsValidControlHandle(list)) << c.how;
        GrafPtr current = nullptr;
        GetPort(&current);
        EXPECT_EQ(current, callers) << c.how;
    }
    DisposeGWorld(callers);
}

TEST_F(DataBrowser, CallsOnOtherControlsAreRefused)
{
    const Rect r = {200, 10, 220, 90};
    ControlRef button = 0;
    CreatePushButtonControl(window, &r, CFSTR("B"), &button);
    DataBrowserCallbacks callbacks;
    InitDataBrowserCallbacks(&callbacks);
    // The callbacks are freshly initialised and valid, so the refusal is about the kind of
    // control. The browser below refuses the same record once its version is changed.
    EXPECT_EQ(SetDataBrowserCallbacks(button, &callbacks), errUnknownControl);
    EXPECT_EQ(AddDataBrowserItems(button, kDataBrowserNoItem, 1, nullptr, 0), errUnknownControl);
    callbacks.version = 1;
    EXPECT_EQ(SetDataBrowserCallbacks(browser, &callbacks), paramErr);
    // The fixture already added a column with this id, and a second one is refused.
    const DataBrowserListViewColumnDesc again = {kNameColumn, kDataBrowserTextType, 10, nullptr};
    EXPECT_EQ(AddDataBrowserListViewColumn(browser, &again, 0), paramErr);
    // A new id, but a column type the browser does not take.
    const DataBrowserListViewColumnDesc odd = {FOUR_CHAR_CODE("odd "), FOUR_CHAR_CODE("icon"), 10, nullptr};
    EXPECT_EQ(AddDataBrowserListViewColumn(browser, &odd, 0), paramErr);
    EXPECT_EQ(SetDataBrowserTableViewRowHeight(browser, 0), paramErr);
    uint16_t height = 0;
    EXPECT_EQ(GetDataBrowserTableViewRowHeight(browser, &height), noErr);
    // The refused height of 0 left the old one in place.
    EXPECT_EQ(height, 18);
}

}  // namespace
