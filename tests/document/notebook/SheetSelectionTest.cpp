// SheetSelectionTest.cpp - keys and clicks on the data sheet: the current cell walking a selection, the
// sheet's edges, Home and End, mouse selection of cells, whole columns and rows, and scrolling the current
// cell into view (one line for a step, a jump for a far cell, a page for Page Down).
#include "document/notebook/sheetwindow/SheetSelection.h"

#include "document/notebook/CellEntry.h"

#include "document/notebook/SheetLimits.h"
#include "framework/ScrollWindows.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>

namespace {

using test_support::DataDocumentFixture;
using Key = DataDocumentFixture::Key;

constexpr EventModifiers kShift = 0x200;
constexpr EventModifiers kCommand = 0x100;

struct SheetSelection : ::testing::Test {
    DataDocumentFixture doc;

    CellPos Current() const { return doc.Sheet().currentCell; }
    CellRect Selection() const { return doc.Sheet().selection; }
    int32_t BarValue(int16_t which) const { return GetControl32BitValue(FindScrollBar(doc.window, which)); }
};

bool Same(CellRect a, CellRect b) { return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right; }

TEST_F(SheetSelection, TabAndReturnWalkASelectionAndWrapAtItsEdges)
{
    doc.Select(2, 3, 3, 5);   // 2 rows, 3 columns
    const CellPos expected[] = {{2, 4}, {2, 5}, {3, 3}, {3, 4}, {3, 5}, {2, 3}};
    for (const CellPos& c : expected) {
        doc.Press(Key::kTab, 0, '\t');
        EXPECT_EQ(Current().row, c.row);
        EXPECT_EQ(Current().column, c.column);
    }
    EXPECT_TRUE(Same(Selection(), CellRect{2, 3, 3, 5}));   // the selection stays
    doc.Press(Key::kTab, kShift, '\t');                      // back from the top-left: the bottom-right
    EXPECT_EQ(Current().row, 3);
    EXPECT_EQ(Current().column, 5);
    doc.Press(Key::kReturn, 0, '\r');                        // down: past the bottom, the top of the next column
    EXPECT_EQ(Current().row, 2);
    EXPECT_EQ(Current().column, 3);
}

TEST_F(SheetSelection, OneCellMovesStayInsideTheSheet)
{
    struct Case {
        CellPos from;
        Key key;
        EventModifiers modifiers;
        CellPos to;
    };
    const Case cases[] = {
        {{0, 0}, Key::kLeft, 0, {0, 0}},
        {{0, 0}, Key::kUp, 0, {0, 0}},
        {{5, 5}, Key::kReturn, kShift, {4, 5}},          // Shift-Return: up
        {{5, 5}, Key::kReturn, kShift | kCommand, {6, 5}}, // another modifier with Shift: forward
        {{5, 5}, Key::kRight, kShift, {5, 6}},            // Shift-arrow moves like the arrow
        {{5, kSheetLastKeyColumn}, Key::kRight, 0, {5, kSheetLastKeyColumn}},
        {{kSheetLastKeyRow, 5}, Key::kDown, 0, {kSheetLastKeyRow, 5}},
    };
    for (const Case& c : cases) {
        doc.Select(c.from.row, c.from.column, c.from.row, c.from.column);
        doc.Press(c.key, c.modifiers, c.key == Key::kReturn ? '\r' : 0);
        EXPECT_EQ(Current().row, c.to.row) << c.from.row << "," << c.from.column << " key " << c.key;
        EXPECT_EQ(Current().column, c.to.column) << c.from.row << "," << c.from.column << " key " << c.key;
        EXPECT_TRUE(Same(Selection(), CellRect{c.to.row, c.to.column, c.to.row, c.to.column}));
    }
}

TEST_F(SheetSelection, AWrapAcrossTheWholeSheetIsRefused)
{
    doc.Select(0, 1, kSheetLastKeyRow, 2);
    doc.Sheet().currentCell = {kSheetLastKeyRow, 1};
    doc.Press(Key::kDown);
    EXPECT_EQ(Current().row, kSheetLastKeyRow);
    EXPECT_EQ(Current().column, 1);
}

TEST_F(SheetSelection, HomeAndEndSelectTheCornersAndShiftExtendsToTheLastUsedCell)
{
    doc.SetCells(1, 1, {{1.0, 2.0, 3.0}, {4.0}, {5.0}});   // last used cell (3, 3)
    doc.Select(2, 2, 2, 2);
    doc.Press(Key::kEnd);
    EXPECT_TRUE(Same(Selection(), CellRect{3, 3, 3, 3}));
    doc.Press(Key::kHome);
    EXPECT_TRUE(Same(Selection(), CellRect{0, 0, 0, 0}));
    doc.Select(2, 2, 2, 2);
    doc.Press(Key::kHome, kShift);
    EXPECT_TRUE(Same(Selection(), CellRect{0, 0, 2, 2}));
    doc.Select(1, 1, 1, 1);
    doc.Press(Key::kEnd, kShift);
    EXPECT_TRUE(Same(Selection(), CellRect{1, 1, 3, 3}));
    // A wider selection stops at the last used cell too, not past it by the selection's size.
    doc.Select(1, 1, 2, 3);
    doc.Press(Key::kEnd, kShift);
    EXPECT_TRUE(Same(Selection(), CellRect{1, 1, 3, 3}));
}

TEST_F(SheetSelection, AStepJustOutsideTheViewScrollsOneLineAndAFarCellJumps)
{
    // The last row the view shows whole, then one step below it: one row's scroll, the bar one further.
    const int32_t h = doc.Sheet().rowHeight;
    const Rect active = doc.State().activeRect;
    const int16_t lastShown = int16_t((active.bottom - active.top) * 256 / h - 1);
    doc.Select(lastShown, 1, lastShown, 1);
    const int32_t before = BarValue(kVScrollBarRef);
    doc.Press(Key::kDown);
    EXPECT_EQ(+doc.State().originV, h);
    EXPECT_EQ(BarValue(kVScrollBarRef), before + 1);
    doc.Press(Key::kDown);
    EXPECT_EQ(+doc.State().originV, 2 * h);

    doc.Select(1, 1, 1, 1);
    doc.Press(Key::kRight);
    ScrollCellIntoView(doc.window, CellPos{20000, 1}, 0, 0);
    EXPECT_EQ(+doc.State().originV, 20000 * h);
    EXPECT_EQ(BarValue(kVScrollBarRef), 20000);
}

TEST_F(SheetSelection, ControlShiftSpacePastesTheSampleDataAndSpaceAloneTypesASpace)
{
    constexpr EventModifiers kControl = 0x1000;
    doc.Select(3, 2, 3, 2);
    doc.Press(0x31, kShift, ' ');   // Shift alone: a space for the edit field
    doc.Press(0x31, kControl, ' ');
    EXPECT_EQ(doc.FieldText(), "  ");
    EXPECT_EQ(doc.Show(1, 1), "");

    doc.Type("", false);
    doc.Select(3, 2, 3, 2);
    doc.Press(0x31, kControl | kShift, ' ');
    EXPECT_EQ(doc.Show(0, 1), "1st Qtr") << "the sample's top-left is the sheet's";
    EXPECT_EQ(doc.Show(1, 0), "East");
    EXPECT_EQ(doc.Show(1, 1), std::to_string(20.4));
    EXPECT_EQ(doc.Show(3, 4), std::to_string(43.9));
    EXPECT_TRUE(Same(Selection(), CellRect{0, 0, 0, 0}));
}

TEST_F(SheetSelection, PageDownMovesTheViewByItsRows)
{
    const int32_t h = doc.Sheet().rowHeight;
    const Rect active = doc.State().activeRect;
    const int32_t view = (active.bottom - active.top) * 256 - h;
    doc.Press(Key::kPageDown);
    EXPECT_EQ(+doc.State().originV, view / h * h);
    doc.Press(Key::kPageUp);
    EXPECT_EQ(+doc.State().originV, 0);
}

TEST_F(SheetSelection, ClicksOnTheScrollBarsArrowsScrollARowOrAColumn)
{
    const int32_t h = doc.Sheet().rowHeight;
    Rect bar{};
    GetControlBounds(FindScrollBar(doc.window, kVScrollBarRef), &bar);
    HeadlessPostClick(doc.window, Point{int16_t(bar.bottom - 6), int16_t((bar.left + bar.right) / 2)});
    DataDocumentFixture::Pump();
    EXPECT_GE(+doc.State().originV, h);   // one row per tick the arrow is held
    EXPECT_EQ(doc.State().originV % h, 0);
    GetControlBounds(FindScrollBar(doc.window, kHScrollBarRef), &bar);
    HeadlessPostClick(doc.window, Point{int16_t((bar.top + bar.bottom) / 2), int16_t(bar.right - 6)});
    DataDocumentFixture::Pump();
    EXPECT_GE(+doc.State().originH, +doc.Sheet().colEdge[1]);
}

TEST_F(SheetSelection, ClicksSelectCellsWholeColumnsAndWholeRows)
{
    doc.Click(doc.CellCentre(3, 2));
    EXPECT_TRUE(Same(Selection(), CellRect{3, 2, 3, 2}));
    EXPECT_EQ(Current().row, 3);
    doc.Click(doc.CellCentre(5, 4), kShift);
    EXPECT_TRUE(Same(Selection(), CellRect{3, 2, 5, 4}));

    Rect columns{};
    GetViewRect(doc.window, &columns, 2);
    const Point inColumnC = {int16_t((columns.top + columns.bottom) / 2), doc.CellCentre(1, 3).h};
    doc.Click(inColumnC);
    EXPECT_TRUE(Same(Selection(), CellRect{0, 3, kSheetWholeColumnBottom, 3}));
    EXPECT_EQ(Current().row, 0);

    Rect rows{};
    GetViewRect(doc.window, &rows, 1);
    const Point inRow4 = {doc.CellCentre(4, 1).v, int16_t((rows.left + rows.right) / 2)};
    doc.Click(inRow4);
    EXPECT_TRUE(Same(Selection(), CellRect{4, 0, 4, kSheetLastColumn}));

    doc.Click(doc.CellCentre(2, 2));
    doc.Click(doc.CellCentre(6, 6), kCommand);   // Command adds a rectangle
    EXPECT_TRUE(Same(Selection(), CellRect{2, 2, 2, 2}));
    ASSERT_EQ(GetHandleSize(doc.Sheet().extra), Size(sizeof(CellRect)));
    EXPECT_TRUE(Same(*reinterpret_cast<CellRect*>(*doc.Sheet().extra), CellRect{6, 6, 6, 6}));
}

// Every point of a drag and its release are queued before the press is taken, as on a busy machine: the
// range still ends at the cell the button came up over.
TEST_F(SheetSelection, AQueuedDragSelectsUpToWhereTheButtonCameUp)
{
    const Point path[] = {doc.CellCentre(2, 1), doc.CellCentre(3, 1), doc.CellCentre(5, 2)};
    HeadlessPostDrag(doc.window, path, 3);
    DataDocumentFixture::Pump();
    EXPECT_TRUE(Same(Selection(), CellRect{2, 1, 5, 2}));
    EXPECT_EQ(Current().row, 2);
    EXPECT_EQ(Current().column, 1);
}

TEST_F(SheetSelection, TheSampleCellOfTheFormatSkipsTheTitleRowAndColumn)
{
    doc.SetCells(1, 1, {{0.5}});
    doc.Select(1, 1, 1, 1);
    ASSERT_EQ(ChangeCellFormat(doc.window, 0x0200, 0), 1);
    doc.Select(0, 0, 5, 5);
    EXPECT_EQ(GetCurCellFormat(), 0x0200);
    doc.Select(0, 0, 0, 0);
    EXPECT_EQ(GetCurCellFormat(), 0);
}

}   // namespace
