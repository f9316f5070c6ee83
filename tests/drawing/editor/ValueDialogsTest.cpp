// ValueDialogsTest.cpp - the name dialog with scripted typing: the buffer's limit, the leading '-', a
// cancel, and a size it refuses.
#include "drawing/editor/ValueDialogs.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Puts a scripted user in front of NameDialog and compares the answer and the name left in a
// length-prefixed buffer. Each script is queued before the dialog it answers, because the call
// returns only with a result. SetUp and TearDown reset the headless input, so one test's scripts
// don't reach the next.
constexpr int16_t kDelimiterDialog = 1025;

// The first byte is the length and no terminator is needed: {3, 'o', 'l', 'd'} gives "old".
std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

struct NameDialogTest : ::testing::Test {
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override { HeadlessResetInput(); }
};

TEST_F(NameDialogTest, OKGivesTheTypedNameWithinTheBuffer)
{
    // In the split case 29 letters and a two-byte character make 31 bytes, one over the 30
    // allowed, so both bytes go.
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
        // Nothing pending means the dialog opened and used its script.
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    }
}

TEST_F(NameDialogTest, CancelAndTooLargeABufferLeaveTheNameAlone)
{
    unsigned char name[256] = {3, 'o', 'l', 'd'};
    HeadlessScriptModal(HeadlessModal().Type("new").Escape());
    EXPECT_EQ(NameDialog(kDelimiterDialog, name, 32), 0);
    EXPECT_EQ(Text(name), "old");
    // The log already holds earlier entries, so the test compares counts.
    const size_t opened = HeadlessModalLog().size();
    EXPECT_EQ(NameDialog(kDelimiterDialog, name, 257), 0);
    EXPECT_EQ(HeadlessModalLog().size(), opened) << "nothing shown";
    EXPECT_EQ(NameDialog(9999, name, 32), 0) << "no such dialog";
    EXPECT_EQ(Text(name), "old");
}

}  // namespace
