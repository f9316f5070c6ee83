// ColumnWidthsTest.cpp - the dividers of the data sheet's column-label strip: which points are on a
// divider, the cursor over them, and dragging them: one column, a run of selected whole columns, the
// row-label column, a press without a move, and widths at the end of the coordinate range.
#include "document/notebook/sheetwindow/ColumnWidths.h"

#include "document/notebook/SheetLimits.h"
#include "drawing/core/LargeCoords.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/cursors/Cursors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

struct ColumnWidths : ::testing::Test {
    DataDocumentFixture doc;

    // The window-local x of a column edge, and a point on it in the column-label strip.
    int16_t EdgeX(int16_t edge) const
    {
        Point p{};
        LargeToLocal(doc.window, 0, doc.Sheet().colEdge[edge], &p);
        return p.h;
    }
    Point InLabels(int16_t h) const
    {
        const Rect active = doc.State().activeRect;
        return Point{int16_t(active.top - doc.State().labelHeight / 2), h};
    }
    std::array<int32_t, kSheetEdges> Edges() const
    {
        std::array<int32_t, kSheetEdges> e{};
        std::memcpy(e.data(), doc.Sheet().colEdge, sizeof doc.Sheet().colEdge);
        return e;
    }
    // A press at the first point, moves through the others and a release at the last, given to the window
    // as the application's event loop gives a content click.
    void Drag(const std::vector<Point>& local)
    {
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        // Each point held for a few polls, as a hand is.
        std::vector<Point> held;
        for (const Point& p : local)
            held.insert(held.end(), held.empty() ? 1 : 4, p);
        HeadlessPostDrag(doc.window, held.data(), held.size());
        const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
        EventRef press = nullptr;
        ASSERT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
        ReleaseEvent(press);
        EventRecord event{};
        event.what = mouseDown;
        event.where = local.front();
        WindowLocalToGlobal(doc.window, &event.where);
        event.when = TickCount();
        ClickProc(doc.window, &event);
        DataDocumentFixture::Pump();
    }
};

TEST_F(ColumnWidths, ADividerSpansTwoPointsLeftOfItsEdgeUpToTwoPointsRight)
{
    const int16_t edge3 = EdgeX(3);   // divider 4: the right edge of column 2
    const Rect active = doc.State().activeRect;
    struct Case {
        Point at;
        int16_t divider;
    };
    const Case cases[] = {
        {InLabels(edge3), 4},
        {InLabels(int16_t(edge3 - 2)), 4},   // exactly 2 points left: on it
        {InLabels(int16_t(edge3 + 1)), 4},
        {InLabels(int16_t(edge3 + 2)), 0},   // exactly 2 points right: not
        {InLabels(int16_t(edge3 - 3)), 0},
        {InLabels(int16_t(active.left - 2)), 1},   // the row labels' divider, from the corner box
        {InLabels(int16_t(active.left + 1)), 1},
        {Point{int16_t(active.top + 2), edge3}, 0},   // in the cells
        {Point{int16_t(active.top - doc.State().labelHeight - 1), edge3}, 0},   // above the strip
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCursorOnLine(doc.window, c.at), c.divider) << c.at.v << "," << c.at.h;
}

TEST_F(ColumnWidths, TheCursorShowsTheColumnWidthShapeOverADividerOnly)
{
    CursHandle widthCursor = GetCursor(1001);
    ASSERT_TRUE(widthCursor);
    auto moveTo = [&](Point local) {
        WindowLocalToGlobal(doc.window, &local);
        DataWindClass(kMsgMouseMoved, doc.window, &local);
        return HeadlessCurrentCursor();
    };
    const DisplayCursorRec over = moveTo(InLabels(EdgeX(3)));
    EXPECT_EQ(over.shape, DisplayCursorShape::Custom);
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(over.data[row], uint16_t((**widthCursor).data[row])) << row;
    EXPECT_EQ(moveTo(InLabels(int16_t(EdgeX(3) + 10))).shape, DisplayCursorShape::Arrow);
    EXPECT_EQ(moveTo(doc.CellCentre(2, 2)).shape, DisplayCursorShape::Arrow);
}

TEST_F(ColumnWidths, DraggingAnEdgeResizesItsColumnAndMovesEveryLaterEdge)
{
    const auto before = Edges();
    const int16_t x = EdgeX(3);
    Drag({InLabels(x), InLabels(int16_t(x + 10)), InLabels(int16_t(x + 30))});
    auto after = Edges();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    for (int i = 3; i < kSheetEdges; ++i)
        EXPECT_EQ(after[i], before[i] + 30 * 256) << i;
    EXPECT_EQ(doc.State().docWidth, after[255]);

    // Narrower: every later edge moves left by the same amount.
    Drag({InLabels(int16_t(x + 30)), InLabels(int16_t(x + 10))});
    after = Edges();
    for (int i = 3; i < kSheetEdges; ++i)
        EXPECT_EQ(after[i], before[i] + 10 * 256) << i;

    // Past the column's left edge the drag stops 4 pixels right of it.
    Drag({InLabels(int16_t(x + 10)), InLabels(int16_t(EdgeX(2) - 40))});
    EXPECT_EQ(doc.Sheet().colEdge[3] - doc.Sheet().colEdge[2], 4 * 256);
}

TEST_F(ColumnWidths, APressWithoutAMoveKeepsTheWidth)
{
    const auto before = Edges();
    const int16_t x = int16_t(EdgeX(3) - 2);   // inside the zone, left of the edge
    Drag({InLabels(x)});
    EXPECT_EQ(Edges(), before);
    // The same from the corner box's last pixels: the row labels' divider, not Select All.
    doc.Select(2, 2, 2, 2);
    const int16_t labelWidth = doc.State().labelWidth;
    Drag({InLabels(int16_t(doc.State().activeRect.left - 1))});
    EXPECT_EQ(doc.State().labelWidth, labelWidth);
    EXPECT_EQ(doc.Sheet().selection.bottom, 2);
}

TEST_F(ColumnWidths, AColumnAmongSelectedWholeColumnsGivesThemAllItsWidth)
{
    doc.Select(0, 2, kSheetWholeColumnBottom, 4);
    const int16_t x = EdgeX(4);   // right edge of column 3
    Drag({InLabels(x), InLabels(int16_t(x + 20))});
    const SheetRec& s = doc.Sheet();
    const int32_t width = s.colEdge[4] - s.colEdge[3];
    EXPECT_EQ(s.colEdge[3] - s.colEdge[2], width);
    EXPECT_EQ(s.colEdge[5] - s.colEdge[4], width);
    const int32_t column1 = s.colEdge[2] - s.colEdge[1];
    const int32_t column6 = s.colEdge[7] - s.colEdge[6];

    // Outside the selected columns only the dragged one changes.
    const int16_t x6 = EdgeX(7);
    Drag({InLabels(x6), InLabels(int16_t(x6 + 25))});
    EXPECT_EQ(doc.Sheet().colEdge[7] - doc.Sheet().colEdge[6], column6 + 25 * 256);
    EXPECT_EQ(doc.Sheet().colEdge[3] - doc.Sheet().colEdge[2], width);
    EXPECT_EQ(doc.Sheet().colEdge[2] - doc.Sheet().colEdge[1], column1);
}

TEST_F(ColumnWidths, TheRowLabelDividerSetsTheLabelWidthButNeverBelowTheWidestLabel)
{
    const int16_t narrowest = doc.State().labelWidth;   // a new sheet's: what the widest row label needs
    const int16_t left = doc.State().activeRect.left;
    Drag({InLabels(left), InLabels(int16_t(left + 40))});
    EXPECT_EQ(doc.State().labelWidth, narrowest + 40);
    EXPECT_EQ(+doc.Sheet().rowLabelWidth, narrowest + 40);
    EXPECT_EQ(doc.State().activeRect.left, left + 40);
    const int16_t now = doc.State().activeRect.left;
    Drag({InLabels(now), InLabels(5)});
    EXPECT_EQ(doc.State().labelWidth, narrowest);
    EXPECT_EQ(+doc.Sheet().rowLabelWidth, narrowest);
}

TEST_F(ColumnWidths, TheLastColumnChangesOnlyTheLastEdgeAndIsHeldAtTheRangesEnd)
{
    const auto before = Edges();
    EXPECT_EQ(ChangeColWidth(doc.window, 256, before[256] - before[255] + 1000), 1);
    auto after = Edges();
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(after[256], before[256] + 1000);
    // Old documents' last edge lies at the top of the range: widening it holds it there.
    doc.Sheet().colEdge[256] = 0x7FFFFFF0;
    ChangeColWidth(doc.window, 256, 0x7FFFFFF0);
    EXPECT_EQ(+doc.Sheet().colEdge[256], INT32_MAX);   // packed fields: compared as copies
    EXPECT_EQ(+doc.Sheet().colEdge[255], before[255]);
}

}   // namespace
