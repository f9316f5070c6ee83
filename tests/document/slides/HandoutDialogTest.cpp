// HandoutDialogTest.cpp - the handout set-up dialog driven as a user drives it: a layout picked from its
// cells (a click between cells picks none), the options it reads back, a title cut to 31 characters, and
// Cancel leaving the sorter record as it was.
#include "document/slides/SlidePrinting.h"

#include "document/notebook/Notebook.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// The scripts address dialog items by these numbers, so they must match the dialog's own numbering
// or a click lands on another item.
enum : int16_t { kPicker = 4, kPageNumbers = 11, kNumberFirst = 12, kTitle = 9 };

struct HandoutDialog : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    test_support::DataDocumentFixture doc;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        HeadlessResetModalScripts();
        // Stored() dereferences the sorter's handle, so a sorter must exist before any test body
        // runs.
        ASSERT_GT(GetASorter(1), 0);
    }
    void TearDown() override
    {
        HeadlessResetModalScripts();
        CloseResFile(resources);
    }
    // The reference points into a handle's block, which can move when memory is allocated. Call
    // this again after a dialog has run and do not keep the result.
    HandoutInfoRec& Stored() const { return reinterpret_cast<SorterRec*>(*GetSorterHandle())->handout; }
    // A click in the picker at (h, v) from its top-left corner.
    static HeadlessModal& Pick(HeadlessModal& script, int16_t h, int16_t v)
    {
        // A Point holds v before h, the reverse of this function's arguments.
        const Point at = {v, h};
        return script.Drag(kPicker, at, at);
    }
};

TEST_F(HandoutDialog, OkStoresWhatTheItemsSayAndCancelChangesNothing)
{
    const HandoutInfoRec defaults = Stored();
    // Cells are 23 wide and 33 high, starting every 41 across and every 40 down. Thus (92, 10) is
    // in the third column of the first row, layout 3, and (128, 60) in the fourth column of the
    // second, layout 9. A click at h = 30 falls in the gap after the first cell, and v = 36 in the
    // gap between the rows. Turning page numbers off clears only the lowest bit, 0x3B to 0x3A.
    struct Case {
        const char* what;
        uint8_t optionsBefore;
        std::function<void(HeadlessModal&)> steps;
        bool ok;
        uint8_t layout, options;
    } const cases[] = {
        {"OK alone", 0x2B, [](HeadlessModal&) {}, true, 8, 0x2B},
        {"layout 3", 0x2B, [](HeadlessModal& s) { Pick(s, 2 * 41 + 10, 10); }, true, 3, 0x2B},
        {"layout 9", 0x2B, [](HeadlessModal& s) { Pick(s, 3 * 41 + 5, 40 + 20); }, true, 9, 0x2B},
        {"between cells", 0x2B, [](HeadlessModal& s) { Pick(s, 30, 10); }, true, 8, 0x2B},
        {"below the cells", 0x2B, [](HeadlessModal& s) { Pick(s, 10, 36); }, true, 8, 0x2B},
        // page numbers off: the first-page option keeps its value
        {"page numbers off", 0x3B, [](HeadlessModal& s) { s.ClickItem(kPageNumbers); }, true, 8, 0x3A},
        {"cancel", 0x2B, [](HeadlessModal& s) { Pick(s, 10, 50); s.ClickItem(kPageNumbers); }, false, 8, 0x2B},
    };
    for (const Case& c : cases) {
        // An accepted case changes the stored record, so each one starts again from the copy taken
        // at the top.
        Stored() = defaults;
        Stored().options = c.optionsBefore;
        HeadlessModal script;
        c.steps(script);
        if (c.ok)
            script.Return();
        else
            script.Escape();
        HeadlessScriptModal(script);
        EXPECT_EQ(HandoutSetupDlg(), c.ok) << c.what;
        EXPECT_EQ(Stored().layout, c.layout) << c.what;
        EXPECT_EQ(Stored().options, c.options) << c.what;
        EXPECT_EQ(std::memcmp(&Stored().label, &defaults.label, 18), 0) << c.what << ": the styles stay";
    }
    // A script left over would mean that one of the dialogs never opened.
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

TEST_F(HandoutDialog, ATitleTypedLongerThan31CharactersIsStoredCut)
{
    HeadlessScriptModal(HeadlessModal().Type("Results of the second quarter, by region").Return());
    ASSERT_TRUE(HandoutSetupDlg());
    // The title is a Pascal string, so byte 0 gives its length. The cut falls just after the space
    // that follows the comma, and that space is kept.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored().title + 1), Stored().title[0]),
              "Results of the second quarter, ");
    // Opened again, the title shows and stays.
    HeadlessScriptModal(HeadlessModal().Return());
    ASSERT_TRUE(HandoutSetupDlg());
    EXPECT_EQ(Stored().title[0], 31);
}

TEST_F(HandoutDialog, ThePickersCellsAreTenInTwoRows)
{
    const Point corner = {100, 50};
    struct Case {
        // The edges are tested on both sides: with the corner at h = 50, the first cell covers 50
        // to 72 and the fifth 214 to 236, so 73 and 237 are already outside and give 0. Down the
        // page, the rows cover 100 to 132 and 140 to 172.
        int16_t h, v, layout;
    } const cases[] = {{50, 100, 1}, {72, 132, 1}, {73, 100, 0}, {91, 100, 2}, {236, 110, 5}, {237, 110, 0},
                       {50, 133, 0}, {50, 140, 6}, {214, 172, 10}, {60, 173, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(InWhichLayout(corner, Point{c.v, c.h}), c.layout) << c.h << ", " << c.v;
    Rect cell{};
    // Layout 7 is the second cell of the second row: one step of 41 across and one of 40 down from
    // the corner.
    GetLayRect(corner, 7, &cell);
    EXPECT_EQ(cell.left, 50 + 41);
    EXPECT_EQ(cell.top, 140);
    EXPECT_EQ(cell.right - cell.left, 23);
    EXPECT_EQ(cell.bottom - cell.top, 33);
}

}   // namespace
