// ListsTest.cpp - the List Manager: cells stored and read back across row and column edits, the
// selection by calls and clicks, definitions by registry number, drawing through the definition.
#include "toolbox/lists/Lists.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DefinitionLog {
    std::vector<std::string> calls;
};
DefinitionLog* gLog;

// A definition gets no context pointer, so it reaches the running test's log through gLog. A call
// is logged as name, row, column, " on" if selected, and data length: "hilite 0,0 on 1". The mask
// keeps the index inside the four names.
void LoggingDefinition(int16_t message, Boolean selected, Rect*, Cell cell, int16_t, int16_t length, ListHandle)
{
    static const char* const kNames[] = {"init", "draw", "hilite", "close"};
    gLog->calls.push_back(std::string(kNames[message & 3]) + " " + std::to_string(cell.v) + "," +
                          std::to_string(cell.h) + (selected ? " on" : "") + " " + std::to_string(length));
}

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        const Rect content = {100, 100, 300, 300};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &window_), noErr);
        gLog = &log_;
    }
    void TearDown() override
    {
        // A test that disposes its own list must set list_ to null, or it is disposed twice. The
        // list goes before the window it was made in.
        if (list_)
            LDispose(list_);
        DisposeWindow(window_);
    }
    ListHandle Make(int16_t rows, int16_t columns, int16_t definition = 0)
    {
        const Rect view = {10, 10, 110, 110};
        const ListBounds data = {0, 0, rows, columns};
        // Cells are 20 high and 50 wide, so row r starts at v = 10 + 20 * r and the view shows
        // five rows. The list is stored for TearDown, so a test should make only one that
        // succeeds.
        list_ = LNew(&view, &data, Point{20, 50}, definition, window_, true, false, false, true);
        return list_;
    }
    static std::string Text(ListHandle list, Cell c)
    {
        char buffer[64];
        // The length goes in as the room in the buffer and comes back as the bytes copied; a cell
        // longer than 64 bytes would be cut.
        int16_t length = sizeof buffer;
        LGetCell(buffer, &length, c, list);
        return std::string(buffer, size_t(length));
    }

    WindowRef window_ = 0;
    ListHandle list_;
    DefinitionLog log_;
};

TEST_F(ListsTest, CellsKeepTheirBytesAcrossRowAndColumnEdits)
{
    ListHandle list = Make(2, 2);
    ASSERT_TRUE(list);
    LSetCell("a", 1, Cell{0, 0}, list);
    LSetCell("bb", 2, Cell{0, 1}, list);
    LSetCell("ccc", 3, Cell{1, 1}, list);
    EXPECT_EQ(Text(list, Cell{0, 1}), "bb");
    // The new row goes in at index 1, so "ccc" moves from row 1 to row 2 while row 0 stays.
    EXPECT_EQ(LAddRow(1, 1, list), 1);
    EXPECT_EQ(Text(list, Cell{2, 1}), "ccc") << "the row moved down";
    EXPECT_EQ(Text(list, Cell{1, 1}), "");
    EXPECT_EQ(LAddColumn(1, 0, list), 0);
    EXPECT_EQ(Text(list, Cell{0, 1}), "a");
    EXPECT_EQ(Text(list, Cell{2, 2}), "ccc");
    // Arguments are count, then position: one row at 0 goes, and "ccc" moves up to row 1.
    LDelRow(1, 0, list);
    EXPECT_EQ(Text(list, Cell{1, 2}), "ccc");
    LDelColumn(0, 0, list);
    ListBounds bounds{};
    GetListDataBounds(list, &bounds);
    // Deleting the columns leaves the rows: two, plus one added, less one deleted.
    EXPECT_EQ(bounds.bottom, 2);
    EXPECT_EQ(bounds.right, 0) << "count 0 deletes every column";
    // Start values that differ from the expected answers show that both are written even when the
    // cell does not exist.
    int16_t offset = 0, length = 9;
    LGetCellDataLocation(&offset, &length, Cell{0, 0}, list);
    EXPECT_EQ(offset, -1) << "no such cell";
    EXPECT_EQ(length, 0);
}

TEST_F(ListsTest, ACellTooLargeForTheListIsRefused)
{
    ListHandle list = Make(2, 1);
    const std::string big(20000, 'x');
    LSetCell(big.data(), int16_t(big.size()), Cell{0, 0}, list);
    // Offsets into the cell data are int16_t, which ends at 32767. The second cell is refused
    // whole, not cut, and the first keeps its 20000 bytes.
    LSetCell(big.data(), int16_t(big.size()), Cell{1, 0}, list);   // 40000 bytes in all: refused
    int16_t length = 0;
    LGetCellDataLocation(nullptr, &length, Cell{1, 0}, list);
    EXPECT_EQ(length, 0);
    LGetCellDataLocation(nullptr, &length, Cell{0, 0}, list);
    EXPECT_EQ(length, 20000);
    char small[4];
    int16_t wanted = 4;
    LGetCell(small, &wanted, Cell{0, 0}, list);
    EXPECT_EQ(wanted, 4) << "copies at most what was asked";
}

TEST_F(ListsTest, SelectionByCallsAndClicks)
{
    ListHandle list = Make(4, 1);
    LSetSelect(true, Cell{1, 0}, list);
    LSetSelect(true, Cell{3, 0}, list);
    Cell c = {0, 0};
    // With true, the search begins at c itself and moves c to the cell found. The step past row 1
    // below is needed, or the same row would be found again; with false, only the given cell is
    // tested.
    ASSERT_TRUE(LGetSelect(true, &c, list));
    EXPECT_EQ(c.v, 1);
    ++c.v;
    ASSERT_TRUE(LGetSelect(true, &c, list));
    EXPECT_EQ(c.v, 3);

    // A click on row 2 (cells are 20 high from top 10) selects it alone; a second one soon after is double.
    EXPECT_FALSE(LClick(Point{55, 20}, 0, list));
    Cell probe = {1, 0};
    // Row 1 was selected by call, so this shows that a plain click clears the earlier selection.
    EXPECT_FALSE(LGetSelect(false, &probe, list));
    probe = {2, 0};
    EXPECT_TRUE(LGetSelect(false, &probe, list));
    EXPECT_TRUE(LClick(Point{55, 20}, 0, list)) << "a double click";
    EXPECT_EQ(LLastClick(list).v, 2);
    // Shift extends from the last click; command toggles.
    EXPECT_FALSE(LClick(Point{15, 20}, shiftKey, list));
    for (int16_t row : {0, 1, 2}) {
        probe = {row, 0};
        EXPECT_TRUE(LGetSelect(false, &probe, list)) << row;
    }
    // v 35 falls in row 1, as (35 - 10) / 20 rounds down to 1. That row was selected by the shift
    // click, so the toggle clears it.
    LClick(Point{35, 20}, cmdKey, list);
    probe = {1, 0};
    EXPECT_FALSE(LGetSelect(false, &probe, list));

    SetListSelectionFlags(list, lOnlyOne);
    // Rows 0 and 2 are still selected at this point; under lOnlyOne, selecting row 3 has to clear
    // them.
    LSetSelect(true, Cell{3, 0}, list);
    c = {0, 0};
    ASSERT_TRUE(LGetSelect(true, &c, list));
    EXPECT_EQ(c.v, 3) << "only one";
    ++c.v;
    EXPECT_FALSE(LGetSelect(true, &c, list));
    EXPECT_FALSE(LClick(Point{500, 500}, 0, list)) << "outside the view";
}

TEST_F(ListsTest, DefinitionsAreFoundByTheirNumber)
{
    EXPECT_FALSE(Make(1, 1, 8123)) << "nothing registered under 8123";
    ASSERT_EQ(RegisterListDefinition(8123, LoggingDefinition), noErr);
    EXPECT_EQ(RegisterListDefinition(0, LoggingDefinition), paramErr) << "0 is the standard definition";
    ListHandle list = Make(2, 1, 8123);
    ASSERT_TRUE(list);
    ShowWindow(window_);
    LSetCell("x", 1, Cell{0, 0}, list);
    LSetSelect(true, Cell{0, 0}, list);
    LSetDrawingMode(false, list);
    LSetCell("y", 1, Cell{1, 0}, list);   // not drawn
    LSetDrawingMode(true, list);
    // Disposed inside the test so that "close" is in the log before it is compared.
    LDispose(list);
    list_ = nullptr;
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"init 0,0 0", "draw 0,0 1", "hilite 0,0 on 1", "close 0,0 0"}));
    // The registry outlives the test, while gLog points into this fixture, so the entry is removed
    // again.
    RegisterListDefinition(8123, nullptr);
    EXPECT_FALSE(FindListDefinition(8123));
}

TEST_F(ListsTest, TheStandardDefinitionDrawsTheTextAndInvertsTheSelection)
{
    ListHandle list = Make(2, 1);
    ShowWindow(window_);
    LSetCell("Row", 3, Cell{0, 0}, list);
    LSetSelect(true, Cell{1, 0}, list);
    RGBColor c{};
    HeadlessReadPixel(window_, 40, 40, &c);   // inside row 1 (v 30 to 50, h 10 to 60), which holds no text
    EXPECT_LT(c.red, 0x8000) << "the selected cell is inverted";
    // The arguments are h, then v: this is near the right end of row 0, which spans v 10 to 30.
    // 0x8000 is the middle of the 16-bit colour range.
    HeadlessReadPixel(window_, 55, 20, &c);
    EXPECT_GT(c.red, 0x8000) << "row 0 is not selected";
    LScroll(1, 0, list);
    ListBounds visible{};
    GetListVisibleCells(list, &visible);
    EXPECT_EQ(visible.top, 0) << "all rows fit: nothing to scroll";
}

}  // namespace

namespace {

// The click loop takes no arguments, so its count and its answer pass through globals that the
// test sets before a click.
int gLoopCalls = 0;
bool gLoopGoesOn = true;
Boolean CountingLoop()
{
    ++gLoopCalls;
    return gLoopGoesOn;
}

// A press at row `from` of the list (window content at 100, 100), a drag to row `to` and the release, with
// the press taken out of the queue as the click LClick is given.
void PressAndDrag(WindowRef window, int16_t from, int16_t to)
{
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    auto post = [&](DisplayInputKind kind, int16_t row) {
        DisplayInputRec input;
        input.kind = kind;
        input.window = window;
        // Input is in screen coordinates and LClick's point in the window's own: row 3 is v 175
        // here, while row 0 is v 115 here and v 15 for LClick.
        input.where = Point{int16_t(100 + 10 + row * 20 + 5), int16_t(100 + 20)};
        HeadlessPostInput(input);
    };
    post(DisplayInputKind::MouseDown, from);
    // Several drags keep the button down over more than one turn of the tracking loop.
    for (int k = 0; k < 6; ++k)
        post(DisplayInputKind::MouseDragged, to);
    post(DisplayInputKind::MouseUp, to);
    // Only the press is pulled from the queue. The drags and the release stay for LClick to read
    // while it tracks.
    const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
    EventRef press = nullptr;
    ASSERT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
    ReleaseEvent(press);
}

}  // namespace

// While the button stays down the click loop runs and the selection follows the mouse over the cells; a
// loop answering false ends the tracking where it is.
TEST_F(ListsTest, TheClickLoopRunsWhileTheButtonIsHeldAndTheSelectionFollows)
{
    ListHandle list = Make(4, 1);
    SetListSelectionFlags(list, lOnlyOne);
    SetListClickLoop(list, CountingLoop);
    gLoopCalls = 0;
    gLoopGoesOn = true;
    PressAndDrag(window_, 0, 3);
    LClick(Point{15, 20}, 0, list);
    EXPECT_GE(gLoopCalls, 1);
    Cell c = {0, 0};
    ASSERT_TRUE(LGetSelect(true, &c, list));
    EXPECT_EQ(c.v, 3) << "the row the drag ended on, alone";
    EXPECT_EQ(LLastClick(list).v, 3);

    gLoopCalls = 0;
    // A false answer on the first call ends tracking before the drag to row 3 takes effect, so one
    // call is counted and row 1 stays selected.
    gLoopGoesOn = false;
    PressAndDrag(window_, 1, 3);
    LClick(Point{35, 20}, 0, list);
    EXPECT_EQ(gLoopCalls, 1);
    c = {0, 0};
    ASSERT_TRUE(LGetSelect(true, &c, list));
    EXPECT_EQ(c.v, 1) << "the loop ended the tracking at the press";
    // The tracking ended early, so this drops the input state it left before another test runs.
    HeadlessResetInput();
}
