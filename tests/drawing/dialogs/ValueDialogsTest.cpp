// ValueDialogsTest.cpp - the name dialog with scripted typing: the buffer's limit, the leading '-', a
// cancel, a size it refuses, and copied cells put on the system scrap before it runs.
#include "drawing/dialogs/ValueDialogs.h"

#include "core/CellBlock.h"
#include "document/notebook/Clipboard.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr int16_t kDelimiterDialog = 1025;

std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

struct NameDialogTest : ::testing::Test {
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override { HeadlessResetInput(); }
};

TEST_F(NameDialogTest, OKGivesTheTypedNameWithinTheBuffer)
{
    const struct {
        std::string start, typed;
        int16_t size;
        std::string result;
    } cases[] = {
        {"", "-tab", 32, "|tab"},                                   // a leading '-' is made '|'
        {std::string(40, 'a'), "", 32, std::string(30, 'a')},      // 32 bytes keep 31: 30 characters
        {"", std::string(29, 'b') + "\xC3\xA9", 32, std::string(29, 'b')},   // cut before a split character
        {"", "x", 33, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        unsigned char name[256] = {uint8_t(c.start.size())};
        std::memcpy(name + 1, c.start.data(), c.start.size());
        HeadlessScriptModal(c.typed.empty() ? HeadlessModal().Return() : HeadlessModal().Type(c.typed).Return());
        EXPECT_EQ(NameDialog(kDelimiterDialog, name, c.size), 1);
        EXPECT_EQ(Text(name), c.result);
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    }
}

TEST_F(NameDialogTest, CancelAndTooLargeABufferLeaveTheNameAlone)
{
    unsigned char name[256] = {3, 'o', 'l', 'd'};
    HeadlessScriptModal(HeadlessModal().Type("new").Escape());
    EXPECT_EQ(NameDialog(kDelimiterDialog, name, 32), 0);
    EXPECT_EQ(Text(name), "old");
    const size_t opened = HeadlessModalLog().size();
    EXPECT_EQ(NameDialog(kDelimiterDialog, name, 257), 0);
    EXPECT_EQ(HeadlessModalLog().size(), opened) << "nothing shown";
    EXPECT_EQ(NameDialog(9999, name, 32), 0) << "no such dialog";
    EXPECT_EQ(Text(name), "old");
}

TEST_F(NameDialogTest, CopiedCellsAreOnTheSystemScrapAsTextWhileItRuns)
{
    // Text another program left stays while the application holds no cells.
    KillScraps();
    QVPutScrap(4, FOUR_CHAR_CODE("TEXT"), "kept");
    unsigned char name[32] = {0};
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(NameDialog(kDelimiterDialog, name, 32), 1);
    Handle text = NewHandle(0);
    ASSERT_EQ(QVGetScrap(text, FOUR_CHAR_CODE("TEXT"), nullptr), 4);
    EXPECT_EQ(std::string(*text, 4), "kept");

    // Cells copied in the application (the copy empties the scrap): they are on it as text, the
    // application's clipboard still holds them.
    KillScraps();
    Handle cells = CellNewHandle();
    ASSERT_EQ(CellSetSize(cells, 1, 1), noErr);
    CellValueRec v{};
    v.flags = kCellText;
    std::strcpy(v.text, "Region");
    ASSERT_EQ(CellSet(cells, &v, 0, 0), noErr);
    std::strcpy(v.text, "North");
    ASSERT_EQ(CellSet(cells, &v, 1, 1), noErr);
    SetOurClip(kClipCells, cells, nullptr);
    EXPECT_FALSE(QVHasScrapFlavor(FOUR_CHAR_CODE("TEXT")));
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(NameDialog(kDelimiterDialog, name, 32), 1);
    ASSERT_GT(QVGetScrap(text, FOUR_CHAR_CODE("TEXT"), nullptr), 0);
    EXPECT_EQ(std::string(*text, size_t(GetHandleSize(text))), "Region\t\r\tNorth");
    EXPECT_EQ(ourClipBoard.kind, kClipCells);
    DisposeHandle(text);
    KillScraps();
}

}  // namespace
