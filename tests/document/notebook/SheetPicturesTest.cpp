// SheetPicturesTest.cpp - the data-sheet window drawn as a user sees it, compared with committed reference
// pictures: the edit strip, column letters and row numbers, the grid, numbers flush right and texts flush
// left, a date, the inverted selection with the current-cell frame, the same sheet scrolled, and its far
// corner; a scroll that moves the bits leaves the window as a fresh drawing would.
#include "document/notebook/sheetwindow/SheetDrawing.h"

#include "document/notebook/CellEntry.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/ColumnWidths.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowEvents.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

namespace {

using test_support::DataDocumentFixture;

struct SheetPictures : ::testing::Test {
    DataDocumentFixture doc;

    void SetUp() override
    {
        // A small window, so the pictures stay small.
        SizeWindow(doc.window, 360, 220, true);
        DataWindClass(kMsgSizeStructure, doc.window, nullptr);
        doc.SetCells(0, 1, {{std::string("Sales"), std::string("Cost")}});
        doc.SetCells(1, 0, {{std::string("North"), 1250.5, 980.0}, {std::string("South"), -42.0, 7.25}});
        doc.Select(3, 1, 3, 1);
        doc.Type("3/14/2025");
        doc.Select(1, 1, 2, 2);
        MoveCellToEdit(doc.window);
    }
    render_support::Picture Draw()
    {
        Rect all{};
        GetWindowPortBounds(doc.window, &all);
        InvalWindowRect(doc.window, &all);
        UpdateWindow(doc.window, 0);
        return render_support::ReadPort(doc.window);
    }
    void Expect(const char* name)
    {
        const render_support::GoldenResult r =
            render_support::CompareWithGolden(Draw(), std::string("tests/document/notebook/golden/") + name + ".png");
        EXPECT_TRUE(r.matches) << r.message;
    }
};

TEST_F(SheetPictures, ValuesTextsADateAndASelection) { Expect("sheet-values"); }

TEST_F(SheetPictures, ScrolledDownAndAcross)
{
    ScrollRec down = {doc.window, Point{0, 0}, kScrollDown, FindScrollBar(doc.window, kVScrollBarRef)};
    DataWindClass(kMsgScroll, doc.window, &down);
    ScrollRec right = {doc.window, Point{0, 0}, kScrollRight, FindScrollBar(doc.window, kHScrollBarRef)};
    DataWindClass(kMsgScroll, doc.window, &right);
    EXPECT_EQ(+doc.State().originV, +doc.Sheet().rowHeight);
    EXPECT_EQ(+doc.State().originH, +doc.Sheet().colEdge[1]);
    Expect("sheet-scrolled");
}

// The far corner of the sheet, thousands of screens from its origin: row numbers and column letters of
// five digits and two letters, a value typed there, and the selection and grid where the cells are.
TEST_F(SheetPictures, TheFarCornerShowsItsLabelsAndAValueTypedThere)
{
    doc.Select(kSheetLastKeyRow, kSheetLastKeyColumn, kSheetLastKeyRow, kSheetLastKeyColumn);
    doc.Type("-0.125", false);
    ASSERT_EQ(MoveEditToCell(doc.window), 0);
    doc.Select(int16_t(kSheetLastKeyRow - 1), int16_t(kSheetLastKeyColumn - 1), kSheetLastKeyRow, kSheetLastKeyColumn);
    ScrollCellIntoView(doc.window, CellPos{kSheetLastKeyRow, kSheetLastKeyColumn}, 0, 0);
    EXPECT_EQ(doc.Show(kSheetLastKeyRow, kSheetLastKeyColumn), "-0.125000");
    Expect("sheet-far-corner");
}

TEST_F(SheetPictures, AnInactiveWindowOutlinesItsSelection)
{
    HiliteWindow(doc.window, false);
    DataWindClass(kMsgDeactivate, doc.window, nullptr);
    Expect("sheet-inactive");
    HiliteWindow(doc.window, true);
}

TEST_F(SheetPictures, ScrolledBitsMatchAFreshDrawing)
{
    ChangeColWidth(doc.window, 2, 61 * 256);   // column A 61 pixels wide: a scroll past it moves an odd amount
    Draw();
    struct Step {
        int16_t direction;
        ControlRef bar;
    };
    const Step steps[] = {{kScrollDown, FindScrollBar(doc.window, kVScrollBarRef)},
                          {kScrollRight, FindScrollBar(doc.window, kHScrollBarRef)},
                          {kScrollRight, FindScrollBar(doc.window, kHScrollBarRef)},
                          {kScrollDown, FindScrollBar(doc.window, kVScrollBarRef)}};
    for (const Step& step : steps) {
        ScrollRec r = {doc.window, Point{0, 0}, step.direction, step.bar};
        DataWindClass(kMsgScroll, doc.window, &r);   // the bits moved, the uncovered part drawn
        const render_support::Picture scrolled = render_support::ReadPort(doc.window);
        const render_support::Picture fresh = Draw();
        EXPECT_EQ(render_support::DifferentPixels(scrolled, fresh, 0), 0) << "after direction " << step.direction;
    }
}

}   // namespace
