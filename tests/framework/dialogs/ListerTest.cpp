// ListerTest.cpp - the dialogs' scrolling list on dialog 1612's list item (rows 16 pixels high, 8 to a
// page): installation, sizes and the visible range, selection by clicks with and without modifiers, the
// double-click mark, scrolling by the arrows, pages and the thumb, drawing, and a click through the window.
#include "tests/framework/dialogs/DialogToolkitFixture.h"

#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/Lister.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <vector>

namespace dialog_toolkit_test {
namespace {

// Each test opens the dialog, takes the lister its list item owns and replaces the owner's draw
// and click procedures with recorders. Rows are numbered from 1, so 0 means no row. Clicks and
// scroll steps go directly to the toolkit's handlers, except in the last test, which sends one
// through the event queue. Results are read from the lister's record, its scroll bar, the recorded
// rows and a few pixels.
constexpr int16_t kListDialog = 1612;
constexpr int16_t kListItem = 2;
constexpr uint32_t kShiftKey = 56, kCommandKey = 55;   // keyboard-map positions

std::vector<int16_t> gDrawn;     // rows the owner was asked to draw
std::vector<int16_t> gClicked;   // rows the owner was told of
std::vector<bool> gDoubleMark;   // the double-click bit as the owner saw it

int16_t RecordDraw(ListerHandle, int16_t row)
{
    gDrawn.push_back(row);
    return 0;
}

int16_t RecordClick(ListerHandle lister, int16_t row)
{
    gClicked.push_back(row);
    // The bit is set only while this procedure runs, so it has to be read here; once the click
    // returns it is gone.
    gDoubleMark.push_back((**lister).listFlags & kListerDoubleClick);
    return 0;
}

class ListerTest : public DialogToolkitTest {
protected:
    void SetUp() override
    {
        DialogToolkitTest::SetUp();
        gDrawn.clear();
        gClicked.clear();
        gDoubleMark.clear();
        ASSERT_EQ(GetADialog(kListDialog, &window, 0), 1);
        data = GetDialogData(window);
        lister = ListerOf(data, kListItem);
        ASSERT_TRUE(lister);
        (**lister).drawProc = ProcedureID(RecordDraw);
        (**lister).clickProc = ProcedureID(RecordClick);
    }

    std::vector<int16_t> Selected() const
    {
        std::vector<int16_t> rows;
        // 0 ends the walk, both for an empty selection and after the last selected row.
        for (int16_t r = GetFirstSelected(lister); r; r = GetNextSelected(lister, r))
            rows.push_back(r);
        return rows;
    }
    // A click in the middle of row r (visible), with the modifier keys held.
    void ClickRow(int16_t row, std::vector<uint32_t> keys = {}, uint32_t count = 1)
    {
        // The click record carries no modifiers: they are read from the keys held down. The keys
        // are let go after the click so that the next one is plain.
        HeadlessHoldKeys(keys.data(), keys.size());
        Rect r{};
        GetListerRect(lister, row, &r);
        ClickRec click{};
        click.where = Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
        click.clickCount = count;
        EXPECT_EQ(ClickListItem(data, kListItem, &click), 1);
        HeadlessHoldKeys(nullptr, 0);
    }
    void Multiple() { (**lister).listFlags |= kListerMultiple; }

    WindowRef window = 0;
    DialogDataHandle data;
    ListerHandle lister;
};

TEST_F(ListerTest, TheItemGetsAListerOverThePaneAndItsScrollBar)
{
    // A copy of the record, so these checks see one moment; later changes to the lister do not
    // show in it.
    const ListerRec l = **lister;
    EXPECT_EQ(+l.window, window);
    EXPECT_EQ(l.listRect.left, 20);
    EXPECT_EQ(l.listRect.right, 400) << "the scroll bar beside the pane is part of the list";
    EXPECT_EQ(l.rowHeight, 16);
    EXPECT_EQ(l.pageRows, 8);
    EXPECT_EQ(l.firstRow, 1);
    EXPECT_EQ(l.lastRow, 1);
    EXPECT_EQ(l.rowCount, 0);
    ASSERT_TRUE(l.scrollBar);
    EXPECT_EQ(+l.scrollBar, FindItemControl(data, kListItem + kListerScrollBarOffset));
    EXPECT_FALSE(IsControlVisible(l.scrollBar)) << "shown when the list is first drawn";
    Rect bar{};
    GetControlBounds(l.scrollBar, &bar);
    EXPECT_EQ(bar.left, 384);
    EXPECT_EQ(bar.top, l.listRect.top + 1);
    Rect row{};
    GetListerRect(lister, 3, &row);
    // Rows start 1 pixel below the top of the list, so row 3 begins after two rows of 16, at 1 +
    // 32. They end at 384, where the scroll bar begins.
    EXPECT_EQ(row.top, l.listRect.top + 1 + 32);
    EXPECT_EQ(row.bottom, row.top + 16);
    EXPECT_EQ(row.left, 21);
    EXPECT_EQ(row.right, 384);
    // A null lister counts as having nothing selected.
    EXPECT_EQ(GetFirstSelected(ListerHandle()), 0);
    EXPECT_EQ(CreaterLister(window, &l.listRect, 0, +DialogItem(data, kListItem)->control), ListerHandle())
        << "a row height of 0 makes no lister";
}

TEST_F(ListerTest, SizesSetTheVisibleRowsAndTheScrollBar)
{
    struct Case {
        int16_t scrolledTo;   // firstRow before, 0 as it is
        int16_t rows;
        int16_t first, last, minimum, maximum, value;
    };
    // The cases share one lister and run in order, each starting from the size and position the
    // one before left. With a page of 8, 20 rows give a maximum of 20 - 8 + 1 = 13. In the third
    // case rows 11 to 18 show when the count drops to 12, so the first row falls back to 12 - 8 +
    // 1 = 5.
    const Case cases[] = {
        {0, 5, 1, 5, 0, 0, 0},       // shorter than a page: no scrolling
        {0, 20, 1, 8, 1, 13, 1},     // longer: 1 .. n - P + 1
        {11, 12, 5, 12, 1, 5, 5},    // the end was past the new count: the last page shows
        {0, 8, 1, 8, 0, 0, 0},       // back to one page
    };
    for (const Case& c : cases) {
        if (c.scrolledTo) {
            (**lister).firstRow = c.scrolledTo;
            (**lister).lastRow = int16_t(c.scrolledTo + 7);
        }
        EXPECT_EQ(SetListerSize(lister, c.rows), 1);
        const ListerRec l = **lister;
        EXPECT_EQ(l.rowCount, c.rows);
        EXPECT_EQ(l.firstRow, c.first) << c.rows;
        EXPECT_EQ(l.lastRow, c.last) << c.rows;
        EXPECT_EQ(GetControl32BitMinimum(+l.scrollBar), c.minimum) << c.rows;
        EXPECT_EQ(GetControl32BitMaximum(+l.scrollBar), c.maximum) << c.rows;
        EXPECT_EQ(GetControl32BitValue(+l.scrollBar), +c.value) << c.rows;
    }
    // Growing clears the new rows; shrinking below the selection selects the last visible row.
    SetListerSize(lister, 20);
    EXPECT_TRUE(Selected().empty());
    // Selecting row 15 does not scroll: rows 1 to 8 still show. That is why shrinking to 10 rows
    // selects row 8 and not row 10.
    SetListerHilite(lister, 15);
    EXPECT_EQ((**lister).anchorRow, 15);
    SetListerHilite(lister, 25);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{15})) << "a row past the end is not selected";
    SetListerSize(lister, 10);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{8}));
}

TEST_F(ListerTest, ClicksSelectAsTheirModifiersSay)
{
    // Eight rows fill one page, so each row clicked below is visible without scrolling.
    SetListerSize(lister, 8);
    // Single selection: shift does not extend.
    ClickRow(2);
    ClickRow(5, {kShiftKey});
    EXPECT_EQ(Selected(), (std::vector<int16_t>{5}));
    EXPECT_EQ(gClicked, (std::vector<int16_t>{2, 5}));

    Multiple();
    ClearListerItems(lister);
    (**lister).anchorRow = 0;
    // The anchor was cleared by hand above, since the earlier click on row 5 had set it and a
    // shift-click would have extended from there.
    ClickRow(4, {kShiftKey});
    EXPECT_TRUE(Selected().empty()) << "no row to extend from";
    EXPECT_EQ((**lister).anchorRow, 0);

    ClickRow(8);
    // Command adds row 3 to row 8 and makes it the anchor, so the shift-click that follows extends
    // from 3.
    ClickRow(3, {kCommandKey});
    ClickRow(6, {kShiftKey});
    EXPECT_EQ(Selected(), (std::vector<int16_t>{3, 4, 5, 6, 8})) << "3 to 6 added, 8 kept";
    EXPECT_EQ((**lister).anchorRow, 6);
    ClickRow(7, {kShiftKey});
    EXPECT_EQ(Selected(), (std::vector<int16_t>{3, 4, 5, 6, 7, 8})) << "extended from 6";

    // A plain click drops the other rows even in a list that allows several.
    ClickRow(1);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{1}));
    ClickRow(1, {kCommandKey});
    EXPECT_TRUE(Selected().empty()) << "command-click on the only selected row";
    // With nothing selected the anchor returns to 0, the state in which a shift-click does
    // nothing.
    EXPECT_EQ((**lister).anchorRow, 0);
}

TEST_F(ListerTest, ADoubleClickKeepsTheSelectionAndMarksOnlyTheClickProcedure)
{
    SetListerSize(lister, 6);
    ClickRow(2);
    // The second click lands on another row on purpose: the owner is told of row 4 while row 2
    // stays selected.
    ClickRow(4, {}, 2);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{2}));
    EXPECT_EQ(gClicked, (std::vector<int16_t>{2, 4}));
    EXPECT_EQ(gDoubleMark, (std::vector<bool>{false, true}));
    EXPECT_FALSE((**lister).listFlags & kListerDoubleClick);

    // Below the last row, on a hidden or a disabled item: nothing.
    ClickRec below{};
    // Six rows end 97 pixels below the top of the list, in a pane that holds eight, so this point
    // lies in the blank part. The click still counts as handled, but the owner is not told.
    below.where = Point{int16_t((**lister).listRect.bottom - 4), 100};
    EXPECT_EQ(ClickListItem(data, kListItem, &below), 1);
    EXPECT_EQ(gClicked.size(), 2u);
    for (uint8_t flag : {kItemFlagHidden, kItemFlagDisabled}) {
        DialogItem(data, kListItem)->flags |= flag;
        ClickRec click{};
        click.where = Point{int16_t((**lister).listRect.top + 8), 100};
        EXPECT_EQ(ClickListItem(data, kListItem, &click), 0);
        // Cleared again so that the next pass tests its own flag alone and the list is usable
        // afterwards.
        DialogItem(data, kListItem)->flags &= uint8_t(~flag);
    }
    EXPECT_EQ(Selected(), (std::vector<int16_t>{2}));
}

TEST_F(ListerTest, ArrowsMoveOneRowPagesAPageAndEachStepWaits)
{
    SetListerSize(lister, 20);
    // ScrollIt is given only a control and a part, so it finds the lister through this global,
    // which must be set first.
    localListerHandle = lister;
    const ControlRef bar = (**lister).scrollBar;
    struct Step {
        ControlPartCode part;
        int16_t first, last;
        size_t drawn;   // rows drawn by the step
    };
    // Each step starts where the last one ended. From row 10 a page down would reach 18, but 20 -
    // 8 + 1 = 13 is the last first row; from 5 a page up would reach -3 and stops at 1. An arrow
    // asks the owner for the one row that appears, a page for all eight.
    const Step steps[] = {
        {kControlUpButtonPart, 1, 8, 0},      // at the top: nothing moves
        {kControlDownButtonPart, 2, 9, 1},    // the new last row only
        {kControlPageDownPart, 10, 17, 8},
        {kControlPageDownPart, 13, 20, 8},    // not past the end
        {kControlDownButtonPart, 13, 20, 0},  // at the bottom
        {kControlPageUpPart, 5, 12, 8},
        {kControlPageUpPart, 1, 8, 8},
    };
    for (const Step& s : steps) {
        gDrawn.clear();
        const uint32_t before = TickCount();
        ScrollIt(bar, s.part);
        // A tick is a sixtieth of a second. The wait keeps a held arrow from racing through the
        // list, and it applies even when nothing moves.
        EXPECT_GE(TickCount() - before, 3u) << s.part;
        EXPECT_EQ((**lister).firstRow, s.first) << s.part;
        EXPECT_EQ((**lister).lastRow, s.last) << s.part;
        EXPECT_EQ(gDrawn.size(), s.drawn) << s.part;
        EXPECT_EQ(GetControl32BitValue(bar), s.first);
    }
    // Stands for a dragged thumb: the control already has its new value, and the lister has to
    // take its first row from it.
    SetControl32BitValue(bar, 7);
    gDrawn.clear();
    RedrawFromThumb(lister);
    EXPECT_EQ((**lister).firstRow, 7);
    EXPECT_EQ((**lister).lastRow, 14);
    EXPECT_EQ(gDrawn, (std::vector<int16_t>{7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(ListerTest, DrawingShowsTheRowsTheScrollBarAndTheSelection)
{
    SetListerSize(lister, 12);
    SetListerHilite(lister, 2);
    ShowADialog(window);
    // Emptied after showing the dialog, which may draw the list itself, so that only the explicit
    // draw is counted.
    gDrawn.clear();
    DrawListItem(data, kListItem, &DialogItem(data, kListItem)->rect);
    EXPECT_EQ(gDrawn, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(IsControlVisible((**lister).scrollBar));
    Rect one{}, two{};
    GetListerRect(lister, 1, &one);
    GetListerRect(lister, 2, &two);
    RGBColor plain{}, lit{};
    // The recorder paints nothing, so a plain row stays white here and colour in row 2 can come
    // only from the highlight.
    HeadlessReadPixel(window, int16_t(one.left + 40), int16_t(one.top + 8), &plain);
    HeadlessReadPixel(window, int16_t(two.left + 40), int16_t(two.top + 8), &lit);
    EXPECT_EQ(plain.red, 0xFFFF);
    EXPECT_FALSE(lit.red == 0xFFFF && lit.green == 0xFFFF && lit.blue == 0xFFFF) << "a selected row is lit";

    // The check-mark style marks the row with the icon instead (its stroke crosses pixel 4 of row 9).
    (**lister).listFlags |= kListerCheckMarks;
    DrawListItem(data, kListItem, &DialogItem(data, kListItem)->rect);
    RGBColor mark{}, beside{};
    HeadlessReadPixel(window, int16_t(two.left + 4), int16_t(two.top + 9), &mark);
    // Row 2 is still selected, yet the spot that was lit must be white again: this style shows the
    // selection by the icon alone, and drawing has to remove the earlier highlight.
    HeadlessReadPixel(window, int16_t(two.left + 40), int16_t(two.top + 8), &beside);
    EXPECT_LT(mark.red, 0x8000);
    EXPECT_EQ(beside.red, 0xFFFF);
}

TEST_F(ListerTest, AClickInTheWindowReachesTheList)
{
    SetListerSize(lister, 5);
    ShowADialog(window);
    Rect r{};
    GetListerRect(lister, 3, &r);
    HeadlessPostClick(window, Point{int16_t(r.top + 8), int16_t(r.left + 30)});
    EventRef event = nullptr;
    // Takes events without waiting until the queue is empty. Passing true removes each from the
    // queue, which hands it to this loop, so it is released after being sent.
    while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event) == noErr) {
        SendEventToEventTarget(event, GetEventDispatcherTarget());
        ReleaseEvent(event);
    }
    EXPECT_EQ(Selected(), (std::vector<int16_t>{3}));
    // Exactly one entry: the click reached the owner, and did so only once.
    EXPECT_EQ(gClicked, (std::vector<int16_t>{3}));
}

}  // namespace
}  // namespace dialog_toolkit_test
