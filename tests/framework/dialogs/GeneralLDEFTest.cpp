// GeneralLDEFTest.cpp - the shared list definition: the default centred text and highlight, the owner's
// procedures, empty cells, closing, and reaching it by an 'LDEF' number.
#include "framework/dialogs/GeneralLDEF.h"

#include "tests/framework/dialogs/DialogToolkitFixture.h"
#include "toolbox/windows/Windows.h"

namespace dialog_toolkit_test {
namespace {

// Each test makes a list in a headless window and reads the outcome either from pixels or from
// gDrawn, a log. The two owner procedures append to that log instead of painting, so its lines
// show what was asked for, in which order. Procedures are installed through globals and not per
// list, which is why set-up resets them along with the log before any list is created.
std::vector<std::string> gDrawn;
void OwnerDraw(int16_t select, Rect*, int16_t, int16_t length, ListHandle)
{
    gDrawn.push_back("draw " + std::to_string(select) + " " + std::to_string(length));
}
void OwnerHilite(Rect*, uint8_t value) { gDrawn.push_back("hilite " + std::to_string(value)); }

class GeneralLDEFTest : public DialogToolkitTest {
protected:
    void SetUp() override
    {
        DialogToolkitTest::SetUp();
        gDrawn.clear();
        SetLDEFDrawNHiliteProc(nullptr, nullptr);
        const Rect content = {100, 100, 300, 300};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &window_), noErr);
        ShowWindow(window_);
        const ListDefSpec spec = {kListDefUserProcType, GetGeneralLDEFUPP()};
        const Rect view = {10, 10, 90, 110};
        // Four rows of one column: with cells 20 high and 100 wide they fill the view exactly. Row
        // 1 lies at v 30 to 50 and row 2 at 50 to 70, which is where the pixel checks at 45 and 65
        // look.
        const ListBounds data = {0, 0, 4, 1};
        ASSERT_EQ(CreateCustomList(&view, &data, Point{20, 100}, &spec, window_, true, false, false, true, &list_),
                  noErr);
    }
    void TearDown() override
    {
        if (list_)
            LDispose(list_);
        DisposeWindow(window_);
        DialogToolkitTest::TearDown();
    }
    // Not the white of an empty cell: ink, or the highlight colour.
    bool Marked(int16_t h, int16_t v)
    {
        RGBColor c{};
        HeadlessReadPixel(window_, h, v, &c);
        return c.red < 0xF000 || c.green < 0xF000 || c.blue < 0xF000;
    }
    bool Dark(int16_t h, int16_t v)
    {
        RGBColor c{};
        HeadlessReadPixel(window_, h, v, &c);
        return c.red < 0x8000;
    }
    WindowRef window_ = 0;
    ListHandle list_;
};

TEST_F(GeneralLDEFTest, WithoutProceduresTextIsCentredAndTheSelectionInverted)
{
    LSetCell("W", 1, Cell{0, 0}, list_);
    // The glyph sits about the cell's centre (h 60), not at its left edge.
    bool inkNearCentre = false, inkAtLeft = false;
    for (int16_t v = 10; v < 30; ++v) {
        for (int16_t h = 52; h < 68; ++h)
            inkNearCentre = inkNearCentre || Dark(h, v);
        for (int16_t h = 10; h < 20; ++h)
            inkAtLeft = inkAtLeft || Dark(h, v);
    }
    EXPECT_TRUE(inkNearCentre);
    EXPECT_FALSE(inkAtLeft);
    LSetCell("x", 1, Cell{1, 0}, list_);
    LSetSelect(true, Cell{1, 0}, list_);
    // h 100 is 40 pixels right of the cell's centre, so a single centred letter cannot reach it
    // and only the highlight can colour it.
    EXPECT_TRUE(Marked(100, 45)) << "highlighted, away from the text";
    LSetSelect(true, Cell{2, 0}, list_);   // empty: not highlighted
    EXPECT_FALSE(Marked(100, 65));
}

TEST_F(GeneralLDEFTest, TheOwnersProceduresDrawAndHighlightUntilTheListCloses)
{
    SetLDEFDrawNHiliteProc(OwnerDraw, OwnerHilite);
    // Sets the flags byte to 128, a value no selection state would give, so the log shows which of
    // the two reaches the procedure.
    SetListSelectionFlags(list_, lOnlyOne);
    LSetCell("ab", 2, Cell{0, 0}, list_);
    LSetSelect(true, Cell{0, 0}, list_);
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"draw 0 2", "hilite 128"})) << "the flags byte, not the state";
    LDispose(list_);
    // TearDown disposes of a list that is still set, so the handle must be dropped here.
    list_ = nullptr;
    EXPECT_EQ(ldefDrawProc, nullptr) << "closing clears both";
    EXPECT_EQ(ldefHiliteProc, nullptr);
}

TEST_F(GeneralLDEFTest, AnLDEFNumberReachesTheDefinitionOnlyWhenTheResourceIsShipped)
{
    EXPECT_EQ(InitLDEF(8997, OwnerDraw, OwnerHilite), 0) << "no such 'LDEF'";
    EXPECT_EQ(ldefDrawProc, nullptr);
    toolbox_resources::StoredResource stub{FOUR_CHAR_CODE("LDEF"), 8001, 0, false, "", std::vector<uint8_t>(6, 0)};
    AddDescriptions({}, {stub});
    ASSERT_EQ(InitLDEF(8001, OwnerDraw, OwnerHilite), 1);
    EXPECT_EQ(FindListDefinition(8001), GetGeneralLDEFUPP());
    const Rect view = {100, 10, 140, 110};
    const ListBounds data = {0, 0, 1, 1};
    ListHandle byNumber = LNew(&view, &data, Point{20, 100}, 8001, window_, true, false, false, false);
    ASSERT_TRUE(byNumber);
    LSetCell("z", 1, Cell{0, 0}, byNumber);
    EXPECT_EQ(gDrawn.back(), "draw 0 1");
    LDispose(byNumber);
    // The registration and the loaded resource outlive the list, so both are undone by hand to
    // keep later tests from finding them.
    RegisterListDefinition(8001, nullptr);
    ReleaseResource(ldefHdl);
    ldefHdl = nullptr;
}

}  // namespace
}  // namespace dialog_toolkit_test
