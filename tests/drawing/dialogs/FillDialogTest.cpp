// FillDialogTest.cpp - the gradient-fill dialog with scripted input: the blend it proposes for a plain fill,
// the record bytes and change mask it gives back for what the user chooses, the origin a click in the
// preview sets for each kind, the rows offered without Quartz, and its picture.
#include "drawing/dialogs/FillDialog.h"

#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ToolData.h"
#include "shell/MenuBar.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/NotebookFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

constexpr int16_t kKind = 3, kFirst = 4, kSecond = 5, kSteps = 6, kNone = 7, kPreview = 8;
constexpr int16_t kPreviewSize = 120;   // the preview pane is 120 x 120 pixels

// A rectangle's attributes with a plain red fill: no blend.
GraphicElement PlainFill()
{
    GraphicElement g{};
    g.fillPattern = 3;
    g.linePattern = 3;
    g.fillColor = 4;
    g.lineColor = 1;
    g.fillBackColor = 0;
    g.penWidth = 256;
    return g;
}

std::string Bytes(const GraphicElement& g) { return std::string(reinterpret_cast<const char*>(&g), sizeof g); }

// The document's colours give the swatches and the preview theirs; the colour pop-ups use the menu bar's
// colour menu.
struct FillDialogTest : ::testing::Test {
    void SetUp() override
    {
        HeadlessResetInput();
        if (!gColorMenu)
            CreateSpecialMenus();
        ASSERT_TRUE(document.UseApplicationColors());
    }
    void TearDown() override
    {
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
    }
    int16_t Run(GraphicElement* g, const HeadlessModal& script)
    {
        mask = 0;
        HeadlessScriptModal(script);
        return FillDialog(0, g, &mask, 0);
    }
    AttribChangeMask mask = 0;
    test_support::WindowFixture window;
    test_support::NotebookFixture document{window};
};

TEST_F(FillDialogTest, APlainFillIsOfferedTheDefaultBlendAndOKAppliesIt)
{
    DialogSnapshots snaps;
    GraphicElement g = PlainFill();
    ASSERT_EQ(Run(&g, HeadlessModal().Command(kSnapCommand).ClickItem(1)), 1);
    GraphicElement want = PlainFill();
    want.blendKind = 0x81;     // linear, a current kind
    want.blendCentre = 0xEE;   // 14 down, 14 across: the bottom right
    want.shadeLevels = 40;
    EXPECT_EQ(Bytes(g), Bytes(want));
    EXPECT_EQ(mask, kAttrBlend);
    ASSERT_TRUE(toolSettings);
    EXPECT_EQ(Bytes(*toolSettings), Bytes(want)) << "the blend tool pours the last blend chosen";
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(kNone), 0);
    EXPECT_EQ(snaps[0].Value(kKind), 1);
    EXPECT_EQ(snaps[0].Counter(kSteps), 40);
    EXPECT_EQ(snaps[0].Value(kFirst), 5) << "colour index + 1";
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/drawing/dialogs/golden/fill-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

TEST_F(FillDialogTest, EachColourChosenAddsItsOwnBitAndNoneSendsOnlyTheBlendBit)
{
    GraphicElement g = PlainFill();
    ASSERT_EQ(Run(&g, HeadlessModal().ChoosePopupItem(kSecond, 8).ClickItem(1)), 1);
    EXPECT_EQ(mask, kAttrBlend | kAttrFillBackColor) << "the first colour is not sent";
    EXPECT_EQ(g.fillBackColor, 7);
    EXPECT_EQ(g.fillColor, 4);

    g = PlainFill();
    ASSERT_EQ(Run(&g, HeadlessModal().ChoosePopupItem(kFirst, 10).ChoosePopupItem(kKind, 5).ClickItem(kNone).ClickItem(1)),
              1);
    EXPECT_EQ(mask, kAttrBlend) << "with none on, the colours chosen are not applied";
    EXPECT_EQ(g.blendKind, 0);

    // Cancel: nothing to apply.
    g = PlainFill();
    EXPECT_EQ(Run(&g, HeadlessModal().ChoosePopupItem(kFirst, 10).Escape()), 0);
    EXPECT_EQ(mask, kAttrFillForeColor) << "the caller drops the mask with the record";
}

TEST_F(FillDialogTest, AFillWithoutPaintOpensWithNoneOnAndTypedStepsStayInRange)
{
    DialogSnapshots snaps;
    GraphicElement g = PlainFill();
    g.fillPattern = 1;   // nothing drawn: no blend to show
    ASSERT_EQ(Run(&g, HeadlessModal().Command(kSnapCommand).ClickItem(kNone).ClickItem(kSteps).Key(kVK_Delete)
                          .Key(kVK_Delete).Type("300").ClickItem(1)),
              1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(kNone), 1);
    EXPECT_EQ(g.shadeLevels, 255) << "a typed 300 is read as the limit";
    EXPECT_EQ(g.blendKind, 0x81);
    EXPECT_EQ(mask, kAttrBlend);
}

TEST_F(FillDialogTest, AClickInThePreviewPlacesTheOriginAsTheKindAllows)
{
    const struct {
        MenuItemIndex row;   // of menu 79
        Point at;            // in the preview, (v, h)
        uint8_t origin;      // high nibble down, low across
        const char* why;
    } cases[] = {
        {1, {60, 60}, 0x77, "linear: the middle third gives 7"},
        {1, {5, 110}, 0x0E, "linear: near an edge, 0 or 14"},
        {1, {79, 80}, 0x7E, "linear: 9 of 15 down is still the middle (7), 10 across the far edge (14)"},
        {2, {0, 0}, 0x00, "mirrored linear: the corner lines give 0"},
        {3, {60, 3}, 0x70, "arc: near the left edge half-way down, across goes to 0"},
        {5, {30, 90}, 0x3B, "oval: anywhere, 0 to 15"},
        {5, {kPreviewSize - 1, kPreviewSize - 1}, 0xFF, "oval: the far corner is 15"},
    };
    for (const auto& c : cases) {
        GraphicElement g = PlainFill();
        ASSERT_EQ(Run(&g, HeadlessModal().ChoosePopupItem(kKind, c.row).Drag(kPreview, c.at, c.at).ClickItem(1)), 1)
            << c.why;
        EXPECT_EQ(g.blendCentre, c.origin) << c.why;
        EXPECT_EQ(mask, kAttrBlend) << c.why;
    }
}

TEST_F(FillDialogTest, WithoutQuartzTheShadingsAreNotOffered)
{
    SetQuartzAvailable(0);
    DialogSnapshots snaps;
    GraphicElement g = PlainFill();
    g.blendKind = 0x80 | 13;   // a Quartz shading: no row shows it
    g.shadeLevels = 20;
    const int16_t answer = Run(&g, HeadlessModal().Command(kSnapCommand).ChoosePopupItem(kKind, 7).ClickItem(1));
    SetQuartzAvailable(1);
    ASSERT_EQ(answer, 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(kKind), 0);
    EXPECT_EQ(g.blendKind, 0x86) << "row 7 is the star";
}

TEST_F(FillDialogTest, AnOldSpecialFillIsConvertedBeforeItIsShown)
{
    DialogSnapshots snaps;
    GraphicElement g = PlainFill();
    g.blendKind = 3;   // the old oval fill
    ASSERT_EQ(Run(&g, HeadlessModal().Command(kSnapCommand).ClickItem(1)), 1);
    EXPECT_EQ(g.blendKind, 0x84);
    EXPECT_EQ(g.blendCentre, 0x77);
    EXPECT_EQ(g.shadeLevels, 64);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(kKind), 5);
}

}  // namespace
