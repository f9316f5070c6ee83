// SizeDialogsTest.cpp - the drawing size dialog worked with a drag over its page grid (counts given by the
// caller, the window's own, every drawing of the document) and the library-item name dialog (the template
// choice, a name the library holds already).
#include "drawing/dialogs/SizeDialogs.h"

#include "core/NumberFormat.h"
#include "document/notebook/DocumentState.h"
#include "document/windows/DocumentWindows.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

// The scripts aim their drags and clicks at these item numbers, and the snapshots are read by the
// same ones.
enum : int16_t { kGrid = 4, kCount = 5, kSize = 6, kAllDrawings = 7 };

// Point takes the vertical coordinate first: 25 / 10 = 2 is the third row and 45 / 10 = 4 the
// fifth column, both counted from 0.
constexpr Point kThirdRowFifthColumn = {25, 45};   // grid-local: rows and columns of 10 pixels

struct SizeDialogTest : ::testing::Test {
    void SetUp() override
    {
        HeadlessResetInput();
        // This is a global that the inches test leaves true when it ends, so it is set back here,
        // or the result would depend on the order of the tests.
        gIsMetric = false;
    }
    void TearDown() override
    {
        // A script still waiting means a dialog that was expected never ran, and it would
        // otherwise feed the next dialog opened.
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
    }
    // Snapshots add up over all the dialogs one test runs, so a second dialog's first picture
    // follows those of the first.
    DialogSnapshots snaps;
};

TEST_F(SizeDialogTest, ADragOverTheGridChoosesPagesDownAndAcross)
{
    // The order is down, then across, while the dialog's text names across first: {1, 2} reads "2
    // pages across, 1 down".
    int16_t counts[2] = {1, 2};
    HeadlessScriptModal(HeadlessModal()
                            .Command(kSnapCommand)
                            .Drag(kGrid, {5, 5}, kThirdRowFifthColumn)
                            .Command(kSnapCommand)
                            .Return());
    EXPECT_EQ(SetSizeDialog(0, counts), 1);
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 5);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Text(kCount), "2 pages across, 1 down");
    EXPECT_EQ(snaps[1].Text(kCount), "5 pages across, 3 down");
    EXPECT_TRUE(snaps[1].Hidden(kSize)) << "the caller's counts: no size shown";
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(snaps[1].picture, "tests/drawing/dialogs/golden/size-dialog.png");
    EXPECT_TRUE(golden.matches) << golden.message;

    // The drag ends on another cell than the present choice, so counts written during the drag and
    // not at OK would show up below.
    HeadlessScriptModal(HeadlessModal().Drag(kGrid, {5, 5}, {55, 75}).Escape());
    EXPECT_EQ(SetSizeDialog(0, counts), 0);
    EXPECT_EQ(counts[0], 3) << "Cancel leaves the counts";
    EXPECT_EQ(counts[1], 5);
}

// A drawing window of one page down and two across, with a notebook around it. Sizes are in 1/256
// point, and the document size is the page size times the counts. The notebook is built from the
// window, so page has to be declared before book. SetDirty(0) comes last so that nothing done
// while setting up counts as a change.
struct DrawingPage {
    DrawingPage()
    {
        page.State().pageHeight = 792 * 256;
        page.State().pageWidth = 612 * 256;
        page.State().pagesDown = 1;
        page.State().pagesAcross = 2;
        page.State().docHeight = 792 * 256;
        page.State().docWidth = 2 * 612 * 256;
        SetDirty(0);
    }
    test_support::WindowFixture page{ProcedureID(DrawWindClass)};
    test_support::NotebookFixture book{page};
};

TEST_F(SizeDialogTest, TheWindowsSizeInInchesAndAnUnchangedOK)
{
    DrawingPage d;
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Return());
    EXPECT_EQ(SetSizeDialog(d.page.window, nullptr), 1);
    ASSERT_EQ(snaps.size(), 1u);
    // 2 * 612 points / 72 = 17 inches across and 792 / 72 = 11 down; times 2.54 that is the 43.18
    // x 27.94 cm wanted further on.
    EXPECT_EQ(snaps[0].Text(kSize), "17 x 11 inches");
    EXPECT_FALSE(snaps[0].Hidden(kSize));
    EXPECT_EQ(d.page.State().pagesAcross, 2);
    EXPECT_FALSE(CheckIfDirty()) << "unchanged counts leave the document alone";

    gIsMetric = true;
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Escape());
    EXPECT_EQ(SetSizeDialog(d.page.window, nullptr), 0);
    EXPECT_EQ(snaps[1].Text(kSize), "43.18 x 27.94 cm");
}

TEST_F(SizeDialogTest, NewCountsGoToTheWindowOrToEveryDrawing)
{
    DrawingPage d;
    HeadlessScriptModal(HeadlessModal().Drag(kGrid, {5, 5}, kThirdRowFifthColumn).Return());
    EXPECT_EQ(SetSizeDialog(d.page.window, nullptr), 1);
    EXPECT_EQ(d.page.State().pagesDown, 3);
    EXPECT_EQ(d.page.State().pagesAcross, 5);
    EXPECT_EQ(d.page.State().docWidth, 5 * d.page.State().pageWidth);
    EXPECT_TRUE(CheckIfDirty());

    // With the check box on, every drawing that has a window state takes the counts.
    SetDirty(0);
    // A window state without a window. Its page of 100 by 200 points differs from the first
    // window's, so the sizes checked below can only come from its own page.
    WStateHandle other(NewHandleClear(sizeof(WStateRec)));
    (**other).pageHeight = 100 * 256;
    (**other).pageWidth = 200 * 256;
    d.book.AddDrawing(0, nullptr, Handle(other));
    // This entry holds a marker where the other has a state handle. There is no record behind it,
    // so the walk over the drawings has to pass it by.
    d.book.AddDrawing(0x04, nullptr, Handle::FromId(kNoWindowMarker));
    HeadlessScriptModal(HeadlessModal().ClickItem(kAllDrawings).Drag(kGrid, {5, 5}, {15, 15}).Return());
    EXPECT_EQ(SetSizeDialog(d.page.window, nullptr), 1);
    EXPECT_EQ((**other).pagesDown, 2);
    EXPECT_EQ((**other).pagesAcross, 2);
    EXPECT_EQ((**other).docHeight, 2 * 100 * 256);
    EXPECT_EQ((**other).docWidth, 2 * 200 * 256);
    EXPECT_TRUE(CheckIfDirty());
    DisposeHandle(other);
}

}  // namespace
