// PictoDialogTest.cpp - the pictograph dialog run by scripted clicks: what it opens on for a record, what OK
// writes back (kind, placement, options, "No pictograph"), that Cancel writes nothing, the example it draws
// and the picture it copies.
#include "drawing/dialogs/PictoDialog.h"

#include "document/notebook/Clipboard.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/ElementTables.h"
#include "toolbox/cf/CFString.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/PictureFills.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

// Dialog item numbers, used both to click in a script and to read a snapshot.
constexpr int16_t kOK = 1, kCancel = 2, kPlacement = 4, kKind = 6, kPlotFrame = 7, kNone = 8, kShadows = 9,
                  kCopy = 11, kPatterns = 12;

// A global, because the failure hook is a plain function that is handed only the message and
// cannot reach the fixture.
std::vector<std::string> gFailures;
void RecordFailure(const std::string& message) { gFailures.push_back(message); }

// Gives each test a window, a picture of a black square and a record of the failures the headless
// display reports while a script runs.
class PictographDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        HeadlessResetModalScripts();
        // Cleared before the hook is installed, so a test sees only its own failures.
        gFailures.clear();
        HeadlessSetFailureProc(RecordFailure);
        picture_ = test_support::BlackSquarePicture(window_.window);
        ASSERT_TRUE(picture_);
    }
    void TearDown() override
    {
        // The picture goes while its window still exists: window_ is destroyed only after TearDown
        // has returned.
        DeleteATable(window_.window, picture_, 0);
        HeadlessSetFailureProc(nullptr);
        HeadlessResetModalScripts();
        HeadlessResetInput();
    }
    // Builds a record with the given kind and placement. The flags 0x24 and shade level 7 are
    // marks that let a test see whether the dialog touched fields it should leave alone.
    static GraphicElement Record(uint8_t kind, uint8_t placement)
    {
        GraphicElement g{};
        g.blendKind = kind;
        g.shadeLevels = placement;
        g.fillFlags = 0x24;
        g.shadeLevel = 7;
        return g;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    void ExpectNoFailures() const { EXPECT_TRUE(gFailures.empty()) << gFailures.front(); }

    test_support::WindowFixture window_;
    ElementTableHandle picture_;
};

TEST_F(PictographDialog, ItOpensOnTheRecordsKindPlacementAndOptions)
{
    // Positions are pop-up item numbers counted from 1. The kind and placement are the raw bytes
    // put in the record.
    struct Case {
        const char* what;
        uint8_t kind, placement;
        int16_t context, options;
        int32_t kindPosition, kindCount, placementPosition;
        bool plotFrame, shadows, patterns, plotFrameDisabled, patternsDisabled;
    };
    // The placement's low four bits are the item less one, 0x10 is the plot frame and 0x20
    // shadows: 0x27 opens on item 8 with shadows on, and 0x0C falls back to item 1. Kinds 50 to 53
    // are items 1 to 4 and 56 is item 5, with or without the 0x80 bit. Grid kind 54 is item 6 for
    // a chart part but falls back to item 1 in context 0.
    const Case cases[] = {
        {"no pictograph yet", 0, 0, 0, 0, 1, 5, 1, false, false, false, true, false},
        {"stretchy", 56 | 0x80, 1, 0, 0, 5, 5, 2, false, false, false, true, false},
        {"a grid kind on a drawing element", 54, 0, 0, 0, 1, 5, 1, false, false, false, true, false},
        {"a grid kind on a chart part", 54 | 0x80, 0, 1, 0, 6, 7, 1, false, false, false, false, false},
        {"context 2 lists the drawing kinds", 51, 0, 2, 0, 2, 5, 1, false, false, false, false, false},
        {"placement 7 with shadows", 50, 0x27, 0, 0, 1, 5, 8, false, true, false, true, false},
        {"fit to the plot frame", 52, 0x10, 3, 0, 3, 7, 1, true, false, true, false, false},
        {"a code past the list", 50, 0x0C, 0, 0, 1, 5, 1, false, false, false, true, false},
        {"the pattern choice greyed out", 50, 0, 3, kPictoNoPatternChoice, 1, 7, 1, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        DialogSnapshots snaps;
        HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ClickItem(kCancel));
        GraphicElement g = Record(c.kind, c.placement);
        // Copied before the dialog runs, so that the comparison after Cancel covers the whole
        // record and not just the fields the dialog edits.
        const GraphicElement before = g;
        int16_t options = c.options;
        EXPECT_EQ(PictoDialog(&g, c.context, picture_, &options), 0) << c.what;
        ExpectNoFailures();
        ASSERT_EQ(snaps.size(), 1u) << c.what;
        const test_support::DialogState& s = snaps[0];
        EXPECT_EQ(s.title, "Pictograph");
        EXPECT_EQ(s.Value(kKind), c.kindPosition) << c.what;
        EXPECT_EQ(s.Value(kPlacement), c.placementPosition) << c.what;
        EXPECT_EQ(s.Value(kPlotFrame) != 0, c.plotFrame) << c.what;
        EXPECT_EQ(s.Value(kShadows) != 0, c.shadows) << c.what;
        EXPECT_EQ(s.Value(kPatterns) != 0, c.patterns) << c.what;
        EXPECT_EQ(s.Disabled(kPlotFrame), c.plotFrameDisabled) << c.what;
        EXPECT_EQ(s.Disabled(kPatterns), c.patternsDisabled) << c.what;
        EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0) << c.what << ": Cancel changes nothing";
        EXPECT_EQ(options, c.options) << c.what;
    }
}

TEST_F(PictographDialog, OKWritesTheChosenKindPlacementAndOptions)
{
    struct Case {
        const char* what;
        HeadlessModal script;
        int16_t context;
        uint8_t kind, placement;
        int16_t options;
    };
    // Item 4 is kind 53, stored with 0x80 added; placement item 9 is 8, and shadows make it 0x28.
    // In context 3 the pattern box starts on, so leaving it gives kPictoClearPatterns and one
    // click gives 0.
    const Case cases[] = {
        {"tiled at the bottom right with shadows",
         HeadlessModal().ChoosePopupItem(kKind, 4).ChoosePopupItem(kPlacement, 9).ClickItem(kShadows).ClickItem(kOK),
         0, 53 | 0x80, 0x28, 0},
        {"unchanged", HeadlessModal().ClickItem(kOK), 0, 50 | 0x80, 0x00, 0},
        {"a chart part's grid kind fitted to the frame, patterns asked",
         HeadlessModal().ChoosePopupItem(kKind, 7).ClickItem(kPlotFrame).ClickItem(kOK), 3, 55 | 0x80, 0x10,
         kPictoClearPatterns},
        {"patterns turned off", HeadlessModal().ClickItem(kPatterns).ClickItem(kOK), 3, 50 | 0x80, 0x00, 0},
    };
    for (const Case& c : cases) {
        HeadlessScriptModal(c.script);
        // The record starts with no pictograph, so the "unchanged" case shows that OK alone makes
        // it one, of the first kind, 50.
        GraphicElement g = Record(0, 0);
        int16_t options = 0;
        EXPECT_EQ(PictoDialog(&g, c.context, picture_, &options), 1) << c.what;
        ExpectNoFailures();
        EXPECT_EQ(g.blendKind, c.kind) << c.what;
        EXPECT_EQ(g.shadeLevels, c.placement) << c.what;
        EXPECT_EQ(g.fillFlags, 0x24) << c.what;
        EXPECT_EQ(options, c.options) << c.what;
    }
}

TEST_F(PictographDialog, NoPictographClearsTheFillWhateverThePopupsShow)
{
    // A kind is chosen before "No pictograph" is clicked, to show that the box overrides the
    // pop-up.
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kKind, 4).ClickItem(kNone).ClickItem(kOK));
    GraphicElement g = Record(52 | 0x80, 0x25);
    int16_t options = kPictoNoPatternChoice;
    EXPECT_EQ(PictoDialog(&g, 3, picture_, &options), 1);
    ExpectNoFailures();
    EXPECT_EQ(g.blendKind, 0);
    EXPECT_EQ(g.shadeLevels, 0);
    // 0x24 without 0x20 leaves 0x04.
    EXPECT_EQ(g.fillFlags, 0x04) << "the chart-pictograph bit goes, the rest stays";
    EXPECT_EQ(g.shadeLevel, 7);
    EXPECT_EQ(options, kPictoNoPatternChoice) << "the option word is unchanged";

    // Turned on and off again, the choices count.
    HeadlessScriptModal(HeadlessModal().ClickItem(kNone).ClickItem(kNone).ClickItem(kOK));
    // The box is a toggle, so two clicks leave it off and the record keeps its kind and placement.
    // Only the 0x80 bit is added to the kind.
    g = Record(52, 0x05);
    EXPECT_EQ(PictoDialog(&g, 0, picture_, &options), 1);
    EXPECT_EQ(g.blendKind, 52 | 0x80);
    EXPECT_EQ(g.shadeLevels, 0x05);
}

// The example is the picture drawn as chosen: one proportional square over the whole example, or for a grid
// kind one in each half, the upper above the middle row and the lower below it.
TEST_F(PictographDialog, TheExampleDrawsTheGridKindsTwiceOneAboveTheOther)
{
    DialogSnapshots snaps;
    // The first snapshot shows kind 52 as the dialog opens, the second the grid kind of item 7.
    // The dialog runs in context 1 because context 0 does not offer the grid kinds.
    HeadlessScriptModal(HeadlessModal()
                            .Command(kSnapCommand)
                            .ChoosePopupItem(kKind, 7)
                            .Command(kSnapCommand)
                            .ClickItem(kCancel));
    GraphicElement g = Record(52, 0);
    int16_t options = 0;
    PictoDialog(&g, 1, picture_, &options);
    ExpectNoFailures();
    ASSERT_EQ(snaps.size(), 2u);
    // The example: 30 290 160 430 (130 high, 140 wide; middle row 95).
    auto black = [&](size_t n, int h, int v) { return snaps[n].picture.RGB(h, v) == 0; };
    // The column is 360. A square 130 high centred there spans about 295 to 425, so 300 is black
    // and 292 is not. In the grid kind each half is 65 high, so a copy reaches no further left
    // than about 327 and 300 is clear.
    const int mid = (290 + 430) / 2;
    EXPECT_TRUE(black(0, mid, 95)) << "one square the height of the example";
    EXPECT_TRUE(black(0, 300, 40));
    EXPECT_FALSE(black(0, 292, 40)) << "centred across";
    EXPECT_FALSE(black(1, mid, 95)) << "the middle row lies between the two copies";
    EXPECT_TRUE(black(1, mid, 60));
    EXPECT_TRUE(black(1, mid, 130));
    EXPECT_FALSE(black(1, 300, 40)) << "each copy half as wide";
}

TEST_F(PictographDialog, CopyPicturePutsThePictureOnTheClipboardAsADrawing)
{
    // The clipboard is emptied first, so a drawing found on it later can only come from the Copy
    // button.
    SetOurClip(kClipNone, nullptr, nullptr);
    // The dialog is then cancelled: Cancel discards the choices but not the copy already made.
    HeadlessScriptModal(HeadlessModal().ClickItem(kCopy).ClickItem(kCancel));
    GraphicElement g = Record(50, 0);
    int16_t options = 0;
    EXPECT_EQ(PictoDialog(&g, 0, picture_, &options), 0);
    ExpectNoFailures();
    ASSERT_EQ(ourClipBoard.kind, kClipDrawing);
    ASSERT_TRUE(ourClipBoard.data && GetHandleSize(ourClipBoard.data) == kDeepCopyRecordSize);
    // The clipboard record begins with one 32-bit id for each part, zero where the part is absent.
    // A copied picture carries objects and nothing else.
    uint32_t ids[kDeepCopyCount] = {};
    std::memcpy(ids, *ourClipBoard.data, sizeof ids);
    for (int k = 0; k < kDeepCopyCount; ++k) {
        if (k != kDeepCopyObjects) {
            EXPECT_EQ(ids[k], 0u) << k;
        }
    }
    Handle objects = DeepCopyPart(ourClipBoard.data, kDeepCopyObjects);
    ASSERT_TRUE(IsValidHdl(objects));
    Handle copy = objects;
    // HandToHand replaces the handle in copy with a duplicate, so the table is built from that and
    // the clipboard keeps its own handle.
    ASSERT_EQ(HandToHand(&copy), noErr);
    ElementTableHandle rebuilt = MakeTableFromHandle(copy, window_.window, 0);
    // The duplicate is disposed before the table is read, so the checks below also show that the
    // table does not depend on it.
    DisposeHandle(copy);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(CountTable(rebuilt, 0), 1);
    // The square's right edge is 10 points, held in the large units that element rectangles use.
    EXPECT_EQ(ElementAt(rebuilt, (**rebuilt).first)->defRect.right, 10 * kLargeUnitsPerPoint);
    DeleteATable(window_.window, rebuilt, 0);
    // Empties the clipboard again, so the drawing is not left there for later tests.
    SetOurClip(kClipNone, nullptr, nullptr);

    // Without a picture nothing can be copied and nothing is drawn, but the choices still count.
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kKind, 2).ClickItem(kOK));
    // Cancel left g as kind 50, so 51 with the 0x80 bit comes from the item 2 chosen here, even
    // with an empty picture handle.
    EXPECT_EQ(PictoDialog(&g, 0, ElementTableHandle(), &options), 1);
    EXPECT_EQ(g.blendKind, 51 | 0x80);
}

}  // namespace
