// TextCommandsTest.cpp - the Text menu's style and alignment commands on a data sheet: what they enable
// and mark from the window's text attributes, and the changes they send.
#include "shell/EditCommands.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/ClassMessages.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/MenuBar.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

namespace {

using test_support::DataDocumentFixture;

// The order matters: the first three are style commands and the rest alignments, and the first
// test tells them apart by position.
constexpr uint32_t kIds[] = {FOUR_CHAR_CODE("TPLN"), FOUR_CHAR_CODE("TBLD"), FOUR_CHAR_CODE("TSUP"),
                             FOUR_CHAR_CODE("TALD"), FOUR_CHAR_CODE("TALL"), FOUR_CHAR_CODE("TALR"),
                             FOUR_CHAR_CODE("TALJ"), FOUR_CHAR_CODE("TALT")};

// A menu holding an item for each command, for the marks.
struct TextMenu {
    // Adds the items in the order of kIds, all with the same text, since they are found by command
    // and only their marks are read.
    TextMenu()
    {
        CreateNewMenu(30011, 0, &menu);
        for (uint32_t id : kIds)
            AppendMenuItemTextWithCFString(menu, CFSTR("item"), 0, id, nullptr);
    }
    ~TextMenu() { DisposeMenu(menu); }
    // Reads the mark the last check of this command left. A check updates the item it is asked
    // about, so after a change it has to run again before the mark means anything.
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
    // The 1 says that the command was dealt with, not that something changed; other tests here
    // therefore look at the sheet as well.
    EXPECT_EQ(StyleItemDo(FOUR_CHAR_CODE("TBLD")), 1) << "refused: nothing sent";
}

TEST(TextCommands, OnADataSheetStylesAndAlignmentsFollowTheSheet)
{
    // The fixture is used as a local object, so its document lasts for this test only, while the
    // tests without a document need none.
    DataDocumentFixture doc;
    doc.SetCells(0, 0, {{12.0}});
    doc.Select(0, 0, 0, 0);
    TextMenu menu;
    // Starts from a face without any style bit, so the plain item is the one to be marked.
    doc.Sheet().face = 0;
    EXPECT_EQ(StyleItemCheck(menu.menu, FOUR_CHAR_CODE("TPLN")), 1);
    EXPECT_TRUE(menu.Marked(FOUR_CHAR_CODE("TPLN")));
    EXPECT_EQ(StyleItemCheck(menu.menu, FOUR_CHAR_CODE("TSUP")), 0) << "no superscript on a data sheet";

    EXPECT_EQ(StyleItemDo(FOUR_CHAR_CODE("TBLD")), 1);
    // Bold is bit 0 of the face; the other bits are masked off.
    EXPECT_EQ(doc.Sheet().face & 1, 1) << "bold";
    EXPECT_EQ(StyleItemCheck(menu.menu, FOUR_CHAR_CODE("TBLD")), 1);
    // Asked again only for its effect: the plain item was marked above and loses its mark when its
    // own check runs with the bold face.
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
    // The three results are not needed; the calls bring all three marks up to date before they are
    // read.
    AlignmentItemCheck(menu.menu, FOUR_CHAR_CODE("TALR"));
    AlignmentItemCheck(menu.menu, FOUR_CHAR_CODE("TALL"));
    AlignmentItemCheck(menu.menu, FOUR_CHAR_CODE("TALD"));
    EXPECT_TRUE(menu.Marked(FOUR_CHAR_CODE("TALR")));
    EXPECT_FALSE(menu.Marked(FOUR_CHAR_CODE("TALL")));
    EXPECT_FALSE(menu.Marked(FOUR_CHAR_CODE("TALD"))) << "the default is never marked";
}

TEST(TextCommands, TheAlignmentPopUpPositions)
{
    // The positions 0, 1, 6 and 11 give 0, and each of the others gives one bit of its own.
    // Positions outside the twelve also give 0 instead of reading past the table.
    const uint8_t expected[] = {0, 0, 1, 2, 4, 0x80, 0, 8, 0x10, 0x20, 0x40, 0};
    for (int16_t position = 0; position < 12; ++position)
        EXPECT_EQ(getAlignItem(position), expected[position]) << position;
    EXPECT_EQ(getAlignItem(12), 0);
    EXPECT_EQ(getAlignItem(-1), 0);
}

// Colour, size and special characters on a data sheet: what the commands send and where it lands.
TEST(TextCommands, ColourAndSizeCommandsChangeTheSheetAndTheOtherSizeIsAsked)
{
    DataDocumentFixture doc;
    MenuRef colours = 0;
    CreateNewMenu(30012, 0, &colours);
    // The colour menu is a global shared with the rest of the run, so it is replaced for this test
    // and put back before the test's own menu is disposed of.
    const MenuRef saved = gTextColorMenu;
    gTextColorMenu = colours;
    doc.Sheet().textColor = 6;
    EXPECT_EQ(TextColorItemCheck(0, FOUR_CHAR_CODE("TEXC")), 1);
    EXPECT_EQ(CurrentColor, 7) << "the colour menu shows the sheet's colour as current (item = index + 1)";
    // Menu items count from 1 and colours from 0, so item 4 sets colour 3.
    EXPECT_EQ(TextColorItemDo(4), 1);
    EXPECT_EQ(+doc.Sheet().textColor, 3);
    // Item 122 is the last one with a colour. This one still answers 1, so the unchanged colour is
    // the proof that nothing was sent.
    EXPECT_EQ(TextColorItemDo(123), 1) << "items past the colour table do nothing";
    EXPECT_EQ(+doc.Sheet().textColor, 3);
    gTextColorMenu = 0;
    EXPECT_EQ(TextColorItemCheck(0, FOUR_CHAR_CODE("TEXC")), 0) << "no text-colour menu";
    gTextColorMenu = saved;
    DisposeMenu(colours);

    EXPECT_EQ(SizeItemDo(FOUR_CHAR_CODE("TS24")), 1);
    EXPECT_EQ(+doc.Sheet().size, 24);
    // The typing is queued first because the command opens its dialog and returns only when that
    // is closed.
    HeadlessScriptModal(HeadlessModal().Type("30").Return());
    EXPECT_EQ(SizeItemDo(FOUR_CHAR_CODE("TSZ?")), 1);
    EXPECT_EQ(+doc.Sheet().size, 30) << "the other size, typed in dialog 1022";
    // A different number is typed before the cancel, so a size sent by mistake would show as 18.
    HeadlessScriptModal(HeadlessModal().Type("18").Escape());
    SizeItemDo(FOUR_CHAR_CODE("TSZ?"));
    EXPECT_EQ(+doc.Sheet().size, 30) << "cancelled: nothing sent";
    // Nothing left over means that both dialogs did open and used up their scripts; without this
    // the cancelled case would also pass if no dialog had come up.
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

TEST(TextCommands, SpecialCharactersGoIntoTheCellBeingTyped)
{
    DataDocumentFixture doc;
    doc.Select(0, 0, 0, 0);
    EXPECT_EQ(SpecialCharsCheck(0, FOUR_CHAR_CODE("TILB")), 0) << "no typing under way";
    // Leaves the cell open with its text still being typed, which is the state the special
    // characters need.
    doc.Type("ab", false);
    EXPECT_EQ(SpecialCharsCheck(0, FOUR_CHAR_CODE("TILB")), 1);
    EXPECT_EQ(SpecialCharsDo(FOUR_CHAR_CODE("TILB")), 1);
    EXPECT_EQ(SpecialCharsDo(FOUR_CHAR_CODE("TEBL")), 1);
    EXPECT_EQ(SpecialCharsDo(FOUR_CHAR_CODE("TINL")), 1);
    EXPECT_EQ(doc.FieldText(), "ab|r|+|=") << "each code at the insertion point; 'TEBL' has none of its own";
    // Return ends the typing and stores the text; the codes go into the cell unchanged, and the
    // command is disabled again.
    doc.Press(DataDocumentFixture::kReturn, 0, '\r');
    EXPECT_EQ(doc.Show(0, 0), "ab|r|+|=");
    EXPECT_EQ(SpecialCharsCheck(0, FOUR_CHAR_CODE("TILB")), 0) << "stored: nothing is being typed";
}

TEST(TextCommands, InsertEquationSaysWhenNoEditorIsFound)
{
    HeadlessResetInput();
    // An answer is queued for the alert before the command brings it up.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(InsertEquationDo(FOUR_CHAR_CODE("INSE")), 1);
    EXPECT_EQ(MathTypeRunning, 0u);
    const auto log = HeadlessModalLog();
    // Checked as a fatal assertion, so that the first entry of the log exists when its text is
    // read below.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("No equation editor was found"), std::string::npos) << log[0].text;
    EXPECT_EQ(InsertEquationItemCheck(0, FOUR_CHAR_CODE("INSE")), 0) << "no drawing page in front";
    HeadlessResetInput();
}

TEST(TextCommands, PopUpMarksAndColourItems)
{
    // The mark is a single bit: 9 gives bit 0, 12 bit 2 and 72 bit 9. A positive size without an
    // item of its own, such as 11, gives bit 10, while 0 and negative sizes give no mark.
    const struct {
        int8_t size;
        int16_t mark;
    } sizes[] = {{9, 1}, {12, 4}, {72, 512}, {11, 1024}, {127, 1024}, {0, 0}, {-3, 0}};
    for (const auto& c : sizes) {
        TextElement text{};
        text.size = c.size;
        EXPECT_EQ(getSizeMark(&text), c.mark) << int(c.size);
    }
    // A missing text element is allowed and means no mark.
    EXPECT_EQ(getSizeMark(nullptr), 0);
    EXPECT_EQ(getAlignMark(0), 0);
    EXPECT_EQ(getAlignMark(4), 4) << "right";
    EXPECT_EQ(getAlignMark(0x40), 10) << "bottom";
    // Searches the positions from the start: 0x81 shares bit 0x01 with position 2 and 0x80 with
    // position 5, and the lower position wins.
    EXPECT_EQ(getAlignMark(0x81), 2) << "the first position sharing a bit";
    // Turns an item into a colour by taking off 1, for items 1 to 122; anything outside gives -1.
    EXPECT_EQ(GetColorFromMenu(1), 0);
    EXPECT_EQ(GetColorFromMenu(122), 121);
    EXPECT_EQ(GetColorFromMenu(123), -1);
    EXPECT_EQ(GetColorFromMenu(0), -1);
}

TEST(TextCommands, ClipboardAndToolPaletteItemsSayWhatTheyWillDo)
{
    MenuRef menu = 0;
    CreateNewMenu(30013, 0, &menu);
    AppendMenuItemTextWithCFString(menu, CFSTR("x"), 0, FOUR_CHAR_CODE("SCLP"), nullptr);
    AppendMenuItemTextWithCFString(menu, CFSTR("x"), 0, FOUR_CHAR_CODE("TOOL"), nullptr);
    // The clipboard window lives for the whole run once made; the item shows and hides it.
    if (!ClipWindow) {
        ASSERT_EQ(ClipWindClass(kMsgNew, 0, nullptr), 1);
    }
    // Hidden first, because the window may have been left shown, and the item's text depends on
    // it.
    HideWindow(ClipWindow);
    EXPECT_EQ(ClipboardItemCheck(menu, FOUR_CHAR_CODE("SCLP")), 1);
    // The checks also write the item texts, so each has to run before its text is read, and again
    // after each change of state.
    ToolItemCheck(menu, FOUR_CHAR_CODE("TOOL"));
    CFStringRef text = nullptr;
    char buffer[64] = {};
    CopyMenuItemTextAsCFString(menu, 1, &text);
    CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    // Each copied text belongs to the caller and is released before the same variable takes the
    // next one.
    CFRelease(text);
    EXPECT_STREQ(buffer, "Show Clipboard");
    CopyMenuItemTextAsCFString(menu, 2, &text);
    CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(text);
    EXPECT_STREQ(buffer, ToolPaletteIsOpen() ? "Hide Tool Palette" : "Show Tool Palette");
    // The command closes an open palette and opens a closed one; the item says which it will do.
    const bool wasOpen = ToolPaletteIsOpen();
    // Opens the palette whatever its state was, so that the next command is certain to be a
    // closing one.
    OpenToolPalette();
    EXPECT_EQ(ToolItemDo(FOUR_CHAR_CODE("TOOL")), 1);
    EXPECT_FALSE(ToolPaletteIsOpen());
    ToolItemCheck(menu, FOUR_CHAR_CODE("TOOL"));
    CopyMenuItemTextAsCFString(menu, 2, &text);
    CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(text);
    EXPECT_STREQ(buffer, "Show Tool Palette");
    EXPECT_EQ(ToolItemDo(FOUR_CHAR_CODE("TOOL")), 1);
    EXPECT_TRUE(ToolPaletteIsOpen());
    // The palette is open at this point, so closing it is needed only when it was closed at the
    // start.
    if (!wasOpen)
        CloseToolPalette();
    // The command shows a hidden clipboard window and hides a shown one; the second run leaves it as it was.
    EXPECT_EQ(ClipboardItemDo(FOUR_CHAR_CODE("SCLP")), 1);
    EXPECT_TRUE(IsWindowVisible(ClipWindow));
    ClipboardItemCheck(menu, FOUR_CHAR_CODE("SCLP"));
    CopyMenuItemTextAsCFString(menu, 1, &text);
    CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(text);
    EXPECT_STREQ(buffer, "Hide Clipboard");
    EXPECT_EQ(ClipboardItemDo(FOUR_CHAR_CODE("SCLP")), 1);
    EXPECT_FALSE(IsWindowVisible(ClipWindow));
    // Only the menu goes; the clipboard window stays, hidden, for later tests.
    DisposeMenu(menu);
}

}  // namespace
