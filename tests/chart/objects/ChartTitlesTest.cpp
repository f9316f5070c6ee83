// ChartTitlesTest.cpp - the chart-titles window of the append-data window: title buttons link the selected
// cells to the chart's titles in order, the chart shows the cells' texts once rebuilt and follows them,
// clearing removes the links, and the user's selection comes back when the window closes.
#include "framework/ChartTitles.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/LinkedTitles.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/Gather.h"
#include "core/CellBlock.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/chart/objects/ChartDocument.h"
#include "toolbox/controls/Controls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using test_support::UpdatedChart;

struct ChartTitles : ::testing::Test {
    UpdatedChart doc;

    void TearDown() override
    {
        CancelAppendWind();
        AppendingType = 0;
        AppendingChartID = -1;
    }
    // The append-data window of the chart (which selects the chart's cells, or selection when given),
    // turned into the titles window by its titles button.
    void OpenTitles(const CellRect* selection = nullptr)
    {
        ASSERT_EQ(AppendData(doc.chartId, doc.window.window, 0, nullptr, 1), 1);
        ASSERT_TRUE(AppDataWindow);
        if (selection)
            doc.SelectCells(*selection);
        Press(kAppendTitles);
        ASSERT_TRUE(AppDataWindow);
        ASSERT_EQ(AppendingType, 4);
    }
    // A press and release on a button of the window, sent to the window's class as the event bridge does.
    static void Press(int16_t reference)
    {
        ASSERT_TRUE(AppDataWindow);
        ControlRef button = AppendWindowControl(AppDataWindow, reference);
        ASSERT_TRUE(button);
        Rect r{};
        GetControlBounds(button, &r);
        const DocWindow window = AppDataWindow;
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        DisplayInputRec up;
        up.kind = DisplayInputKind::MouseUp;
        up.window = window;
        up.where = Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
        WindowLocalToGlobal(window, &up.where);
        HeadlessPostInput(up);
        ClickRec click{};
        click.where = up.where;
        click.window = window;
        click.clickCount = 1;
        QVSendMessage((**GetWindowState(window)).classProc, kMsgClick, window, &click);
        HeadlessResetInput();
    }
    void PutText(int16_t row, int16_t column, const char* text)
    {
        CellValueRec value{};
        value.flags = kCellText;
        std::strncpy(value.text, text, sizeof value.text - 1);
        ASSERT_EQ(CellBufferSet(doc.book.Sheet(0).content, &value, row, column), noErr);
        ASSERT_EQ(NewDirt(doc.SheetId(), column, column), noErr);
    }
    SheetTitleEntryRec SlotOf(int16_t i)
    {
        SheetTitleEntryRec slot{};
        Handle titles = doc.book.Sheet(0).titles;
        EXPECT_TRUE(titles);
        if (titles)
            std::memcpy(&slot, *titles + kSheetTitlesHead + i * sizeof slot, sizeof slot);
        return slot;
    }
    bool HasLink(int16_t slot)
    {
        Handle gathers = GetGatherList();
        return GetItemOffset(gathers, GetItemOffset(gathers, 0, int16_t(-doc.chartId)), int16_t(kGatherTitleLink + slot)) != 0;
    }
    std::string Title(int16_t slot)
    {
        EXPECT_EQ(SetFormatGlobals(doc.chartId), noErr);
        auto stuff = std::make_unique<ChartStuffRec>();
        EXPECT_TRUE(GetChartStuff(stuff.get(), doc.chartId));
        char text[128] = {};
        Get2DLabel(stuff.get(), slot, text);
        return text;
    }
};

TEST_F(ChartTitles, ATitleButtonLinksTheSelectionsCellsToItsSlotAndTheFollowingOnes)
{
    OpenTitles();
    struct Case {
        int16_t button;
        CellRect selection;
        int16_t kinds[3];
        CellPos firsts[3];
    };
    const Case cases[] = {
        // Three cells in a row: the three titles in order, each running to the selection's last cell.
        {4, {5, 1, 5, 3}, {2, 3, 4}, {{5, 1}, {5, 2}, {5, 3}}},
        // Two cells in a column: the third slot is cleared.
        {4, {6, 2, 7, 2}, {2, 3, 0}, {{6, 2}, {7, 2}, {0, 0}}},
        // A square: the first cell and the diagonal one.
        {4, {1, 1, 2, 2}, {2, 3, 0}, {{1, 1}, {2, 2}, {0, 0}}},
        // The second button with a row of two: slots 1 and 2; slot 0 keeps what it had.
        {5, {8, 1, 8, 2}, {2, 3, 4}, {{1, 1}, {8, 1}, {8, 2}}},
    };
    for (const Case& c : cases) {
        doc.book.Sheet(0).selection = c.selection;
        Press(c.button);
        for (int16_t i = 0; i < 3; ++i) {
            const SheetTitleEntryRec slot = SlotOf(i);
            EXPECT_EQ(slot.kind, c.kinds[i]) << c.selection.top << " slot " << i;
            if (c.kinds[i]) {
                EXPECT_EQ(slot.first.row, c.firsts[i].row) << c.selection.top << " slot " << i;
                EXPECT_EQ(slot.first.column, c.firsts[i].column) << c.selection.top << " slot " << i;
            }
        }
        EXPECT_EQ(SlotOf(c.button - 4).last.row, c.selection.bottom);
        EXPECT_EQ(SlotOf(c.button - 4).last.column, c.selection.right);
    }

    // No cell selected: nothing changes (a beep says so).
    doc.book.Sheet(0).selection = CellRect{-1, -1, -1, -1};
    Press(4);
    EXPECT_EQ(SlotOf(0).kind, 2);
    EXPECT_EQ(SlotOf(0).first.row, 1);

    // The clear button empties the slots and keeps the cells selected.
    doc.book.Sheet(0).selection = CellRect{3, 1, 3, 2};
    Press(kAppendClearTitles);
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(SlotOf(i).kind, 0) << i;
    EXPECT_EQ(doc.book.Sheet(0).selection.top, 3);
    EXPECT_EQ(doc.book.Sheet(0).selection.right, 2);
}

TEST_F(ChartTitles, DoneGivesTheChartTheCellsTitlesWhichFollowTheCellsAndClearingRemovesThem)
{
    PutText(5, 1, "Quarterly sales");
    PutText(5, 2, "Quarter");
    OpenTitles();
    EXPECT_EQ(doc.book.Sheet(0).selection.top, -1) << "no titles yet: nothing is selected";
    doc.book.Sheet(0).selection = CellRect{5, 1, 5, 2};
    Press(4);
    Press(kAppendPerform);
    EXPECT_FALSE(AppDataWindow);
    EXPECT_EQ(AppendingType, 0);
    EXPECT_EQ(doc.book.Sheet(0).titles, nullptr) << "the links went to the chart";
    const CellRect back = doc.book.Sheet(0).selection;
    EXPECT_EQ(back.top, 0) << "the selection the window was opened over";
    EXPECT_EQ(back.bottom, 3);
    EXPECT_EQ(back.right, 2);

    // The chart's first link as it is stored in the document: its sheet, kind 2, the cell (row 5,
    // column 1), no text of its own.
    Handle gathers = GetGatherList();
    const int32_t entry = GetItemOffset(gathers, 0, int16_t(-doc.chartId));
    ASSERT_EQ(GetItemSize(gathers, entry, kGatherTitleLink), 144);
    uint8_t bytes[144] = {};
    ASSERT_EQ(GetListItem(gathers, entry, kGatherTitleLink, bytes, sizeof bytes), noErr);
    uint8_t golden[144] = {};
    const int16_t sheet = doc.SheetId();
    const uint8_t head[16] = {0, 0, uint8_t(sheet & 0xFF), uint8_t(sheet >> 8), 1, 0, 2, 0, 5, 0, 0, 0, 1, 0, 0, 0};
    std::memcpy(golden, head, sizeof head);
    EXPECT_EQ(std::memcmp(bytes, golden, sizeof golden), 0);
    EXPECT_TRUE(HasLink(1));
    EXPECT_FALSE(HasLink(2)) << "two cells selected: two titles";
    EXPECT_EQ(Title(0), "Quarterly sales");
    EXPECT_EQ(Title(1), "Quarter");

    // The cell is edited: the title follows at the next update.
    PutText(5, 1, "Sales by quarter");
    EXPECT_EQ(UpdateAll(1, 0), 1);
    EXPECT_EQ(Title(0), "Sales by quarter");

    // Opened again, the window selects the linked cells; clear and done take the titles off the chart.
    OpenTitles();
    EXPECT_EQ(doc.book.Sheet(0).selection.top, 5);
    EXPECT_EQ(doc.book.Sheet(0).selection.left, 1);
    EXPECT_EQ(doc.book.Sheet(0).selection.right, 2);
    Press(kAppendClearTitles);
    Press(kAppendPerform);
    EXPECT_FALSE(AppDataWindow);
    EXPECT_FALSE(HasLink(0));
    EXPECT_FALSE(HasLink(1));
    EXPECT_EQ(Title(0), "");
}

TEST_F(ChartTitles, CancelPutsTheSelectionBackAndLinksNothing)
{
    const CellRect mine{1, 1, 2, 2};
    OpenTitles(&mine);
    doc.book.Sheet(0).selection = CellRect{5, 1, 5, 1};
    Press(4);
    Press(kAppendCancel);
    EXPECT_FALSE(AppDataWindow);
    EXPECT_EQ(AppendingChartID, -1);
    EXPECT_EQ(AppendingType, 0);
    const CellRect back = doc.book.Sheet(0).selection;
    EXPECT_EQ(back.top, 1);
    EXPECT_EQ(back.bottom, 2);
    EXPECT_FALSE(HasLink(0));
    ASSERT_TRUE(doc.book.Sheet(0).titles) << "the handle stays with the sheet, emptied";
    EXPECT_EQ(SlotOf(0).kind, 0);
}

}  // namespace
