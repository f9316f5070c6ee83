// TextCommandsTest.cpp - the Text menu's style and alignment commands on a data sheet: what they enable
// and mark from the window's text attributes, and the changes they send.
#include "shell/EditCommands.h"

#include "tests/support/DataDocumentFixture.h"
#include "toolbox/cf/CFString.h"

#include <gtest/gtest.h>

namespace {

using test_support::DataDocumentFixture;

constexpr uint32_t kIds[] = {FOUR_CHAR_CODE("TPLN"), FOUR_CHAR_CODE("TBLD"), FOUR_CHAR_CODE("TSUP"),
                             FOUR_CHAR_CODE("TALD"), FOUR_CHAR_CODE("TALL"), FOUR_CHAR_CODE("TALR"),
                             FOUR_CHAR_CODE("TALJ"), FOUR_CHAR_CODE("TALT")};

// A menu holding an item for each command, for the marks.
struct TextMenu {
    TextMenu()
    {
        CreateNewMenu(30011, 0, &menu);
        for (uint32_t id : kIds)
            AppendMenuItemTextWithCFString(menu, CFSTR("item"), 0, id, nullptr);
    }
    ~TextMenu() { DisposeMenu(menu); }
    bool Marked(uint32_t command) const
    {
        MenuRef found = 0;
        MenuItemIndex item = 0;
        GetIndMenuItemWithCommandID(menu, command, 1, &found, &item);
        CharParameter mark = noMark;
        GetItemMark(menu, item, &mark);
        return mark != noMark;
    }
    MenuRef menu = 0;
};

TEST(TextCommands, WithoutADocumentWindowNoneIsEnabled)
{
    for (uint32_t id : kIds) {
        const bool style = id == kIds[0] || id == kIds[1] || id == kIds[2];
        EXPECT_EQ(style ? StyleItemCheck(0, id) : AlignmentItemCheck(0, id), 0) << id;
    }
    EXPECT_EQ(StyleItemDo(FOUR_CHAR_CODE("TBLD")), 1) << "refused: nothing sent";
}

TEST(TextCommands, OnADataSheetStylesAndAlignmentsFollowTheSheet)
{
    DataDocumentFixture doc;
    doc.SetCells(0, 0, {{12.0}});
    doc.Select(0, 0, 0, 0);
    TextMenu menu;
    doc.Sheet().face = 0;
    EXPECT_EQ(StyleItemCheck(menu.menu, FOUR_CHAR_CODE("TPLN")), 1);
    EXPECT_TRUE(menu.Marked(FOUR_CHAR_CODE("TPLN")));
    EXPECT_EQ(StyleItemCheck(menu.menu, FOUR_CHAR_CODE("TSUP")), 0) << "no superscript on a data sheet";

    EXPECT_EQ(StyleItemDo(FOUR_CHAR_CODE("TBLD")), 1);
    EXPECT_EQ(doc.Sheet().face & 1, 1) << "bold";
    EXPECT_EQ(StyleItemCheck(menu.menu, FOUR_CHAR_CODE("TBLD")), 1);
    StyleItemCheck(menu.menu, FOUR_CHAR_CODE("TPLN"));
    EXPECT_TRUE(menu.Marked(FOUR_CHAR_CODE("TBLD")));
    EXPECT_FALSE(menu.Marked(FOUR_CHAR_CODE("TPLN")));

    // A data sheet takes the horizontal alignments and the default, neither justified nor vertical.
    const struct {
        uint32_t id;
        int16_t enabled;
    } alignments[] = {{FOUR_CHAR_CODE("TALD"), 1}, {FOUR_CHAR_CODE("TALL"), 1}, {FOUR_CHAR_CODE("TALR"), 1},
                      {FOUR_CHAR_CODE("TALJ"), 0}, {FOUR_CHAR_CODE("TALT"), 0}};
    for (const auto& a : alignments)
        EXPECT_EQ(AlignmentItemCheck(menu.menu, a.id), a.enabled) << a.id;
    EXPECT_EQ(AlignmentItemDo(FOUR_CHAR_CODE("TALR")), 1);
    EXPECT_EQ(doc.Cell(0, 0).justification, 4) << "flush right";
    AlignmentItemCheck(menu.menu, FOUR_CHAR_CODE("TALR"));
    AlignmentItemCheck(menu.menu, FOUR_CHAR_CODE("TALL"));
    AlignmentItemCheck(menu.menu, FOUR_CHAR_CODE("TALD"));
    EXPECT_TRUE(menu.Marked(FOUR_CHAR_CODE("TALR")));
    EXPECT_FALSE(menu.Marked(FOUR_CHAR_CODE("TALL")));
    EXPECT_FALSE(menu.Marked(FOUR_CHAR_CODE("TALD"))) << "the default is never marked";
}

TEST(TextCommands, TheAlignmentPopUpPositions)
{
    const uint8_t expected[] = {0, 0, 1, 2, 4, 0x80, 0, 8, 0x10, 0x20, 0x40, 0};
    for (int16_t position = 0; position < 12; ++position)
        EXPECT_EQ(getAlignItem(position), expected[position]) << position;
    EXPECT_EQ(getAlignItem(12), 0);
    EXPECT_EQ(getAlignItem(-1), 0);
}

}  // namespace
