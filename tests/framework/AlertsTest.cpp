// AlertsTest.cpp - the error table, the message lists, the alert each wrapper chooses and its answers, and
// windowless runs, captured through the headless modal log.
#include "framework/Alerts.h"

#include "chart/objects/ChartObjects.h"
#include "core/ResourceStrings.h"
#include "shell/WindowPositioning.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Scripts the answers to alerts before calling the wrappers, then compares the returned value and
// the text in the headless modal log with strings read from the message lists. Expected texts are
// mostly built with ListString and Replace, so the tests name list and string numbers instead of
// wording. An answer has to be queued before the call that opens its alert. Failures the headless
// display reports are gathered in this shared list, which SetUp empties and TearDown requires to
// be empty.
std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}

class AlertsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The file stays open for the whole suite. The check keeps a repeated suite run from
        // opening it again, while a failed open stays negative and is tried again.
        if (resFile_ < 0)
            resFile_ = OpenApplicationResFile();
    }
    void SetUp() override
    {
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_GE(resFile_, 0) << "application resource file";
        UseResFile(resFile_);
        ShowNoWindows = 0;
        HeadlessResetInput();
        Failures().clear();
        HeadlessSetFailureProc([](const std::string& message) { Failures().push_back(message); });
    }
    void TearDown() override
    {
        ShowNoWindows = 0;
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Failures().empty()) << Failures().front();
    }
    // The text of message list list's string index, as the alert shows it (UTF-8).
    static std::string ListString(int16_t list, int16_t index)
    {
        unsigned char text[256];
        QVGetIndString(text, list, index);
        return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    static std::vector<HeadlessModalOpening> Opened() { return HeadlessModalLog(); }
    static inline int16_t resFile_ = -1;
};

// Changes the first occurrence only and returns the text as it was when there is none, so callers
// can pass messages without a ^1.
std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

TEST_F(AlertsTest, ShowErrorMapsCodesToMessagesOrShowsTheContextWithTheCode)
{
    struct Case {
        int16_t context, code;
        int16_t list, index;   // the text shown; list 0: nothing shown
        const char* argument;  // replaces ^1 in that text
    };
    // Context 5 with code -43 expects string 5 of list 1200 with its ^1 replaced by -43. Where the
    // argument is empty, a ^1 in the text would be expected to vanish.
    const Case cases[] = {
        {5, 1234, 0, 0, ""},          // the cancel code is silent
        {5, 32765, 0, 0, ""},
        {11, 2100, 1200, 17, ""},     // in the gathering context 2100 has its own message
        {5, 2100, 1200, 5, "2100"},   // elsewhere the context message shows the number
        {3, -34, 1999, 9, ""},        // disk full: message 1009
        {4, -108, 1200, 7, ""},       // out of memory
        {5, -4101, 1200, 25, ""},
        {5, -43, 1200, 5, "-43"},     // not in the table: never silent
    };
    for (const Case& c : cases) {
        HeadlessResetInput();
        // Only a case that should show an alert gets an answer queued; the silent ones must finish
        // without one.
        if (c.list)
            HeadlessScriptModal(HeadlessModal().Return());
        EXPECT_EQ(ShowError(c.context, c.code), c.list ? 1 : 0) << c.context << ", " << c.code;
        const std::vector<HeadlessModalOpening> log = Opened();
        if (!c.list) {
            EXPECT_TRUE(log.empty()) << c.code << " is silent";
            continue;
        }
        ASSERT_EQ(log.size(), 1u) << c.context << ", " << c.code;
        EXPECT_EQ(log[0].kind, DisplayModalKind::Alert);
        const std::string want = Replace(ListString(c.list, c.index), "^1", c.argument);
        // Without this, a missing string and an alert with no text would compare equal and pass.
        EXPECT_FALSE(want.empty()) << "list " << c.list << " string " << c.index << " has a text";
        EXPECT_EQ(log[0].text, want) << c.context << ", " << c.code;
    }
    EXPECT_EQ(gSavedDataCnt, 0) << "raised and lowered in pairs";
}

TEST_F(AlertsTest, MessageNumbersReadTheirLists)
{
    struct Case {
        int16_t message, list, index;
    };
    // In these cases a message below 1000 is itself the index in list 1200. From 1000 up, the
    // thousands pick the list and the rest is the index: 6001 gives list 6 * 1000 + 999 = 6999,
    // string 1.
    const Case cases[] = {{45, 1200, 45}, {999, 1200, 999}, {1009, 1999, 9}, {2100, 2999, 100}, {6001, 6999, 1}};
    for (const Case& c : cases) {
        Str255 got;
        unsigned char want[256];
        GetErrorString(c.message, got);
        GetIndString(want, c.list, c.index);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(got), got[0] + 1u),
                  std::string(reinterpret_cast<char*>(want), want[0] + 1u))
            << c.message;
    }
    Str255 text;
    EXPECT_EQ(GetErrorString(0, text)[0], 0) << "message 0 is empty";
    EXPECT_EQ(GetErrorString(-5, text)[0], 0);
    EXPECT_FALSE(ListString(2999, 100).empty()) << "message 2100 has a text";

    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(OKAlert(2100), 1);
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0].text, ListString(2999, 100)) << "the alert shows list 2999's string 100";
}

TEST_F(AlertsTest, WrappersChooseTheirAlertAndMapTheButtons)
{
    // 1003 (saving changes) and 1006 (printing across orientations) each add a line of their own.
    const std::string saveLine = "Your changes will be lost if you don't save them.";
    const std::string printLine = "Part of each page may be cut off.";
    struct Case {
        const char* name;
        int16_t (*proc)(int16_t, const char*);
        int16_t message;
        HeadlessModal script;
        int16_t answer;
        const std::string* extraLine;   // null: the plain alert (its text is the message alone)
    };
    // ThreeAlert answers 1, -1 or 0 for save, cancel and don't save. YesNoAlert has only 1 and 0
    // here, so cancelling reads as no. Button 2 cancels in both, as the message 22 rows show: -1
    // from the first, 0 from the second.
    const Case cases[] = {
        {"three, message 1, save", ThreeAlert, 1, HeadlessModal().Return(), 1, &saveLine},
        {"three, message 1, cancel", ThreeAlert, 1, HeadlessModal().Escape(), -1, &saveLine},
        {"three, message 1, don't save", ThreeAlert, 1, HeadlessModal().Answer(3), 0, &saveLine},
        {"three, message 22", ThreeAlert, 22, HeadlessModal().Answer(2), -1, nullptr},
        {"yes/no, message 1008, print", YesNoAlert, 1008, HeadlessModal().Return(), 1, &printLine},
        {"yes/no, message 1008, cancel", YesNoAlert, 1008, HeadlessModal().Escape(), 0, &printLine},
        {"yes/no, message 22", YesNoAlert, 22, HeadlessModal().Answer(2), 0, nullptr},
    };
    for (const Case& c : cases) {
        HeadlessResetInput();
        HeadlessScriptModal(c.script);
        EXPECT_EQ(c.proc(c.message, "Sales 2026"), c.answer) << c.name;
        const std::vector<HeadlessModalOpening> log = Opened();
        ASSERT_EQ(log.size(), 1u) << c.name;
        // Message 1008 gives list 1999 and string 1008 % 1000 = 8; message 22 gives list 1200 and
        // string 22. This short form fits only numbers below 2000.
        std::string want = ListString(c.message < 1000 ? 1200 : 1999, c.message % 1000);
        want = Replace(want, "^1", "Sales 2026");
        if (c.extraLine)
            want += "\n" + *c.extraLine;
        EXPECT_EQ(log[0].text, want) << c.name;
    }
}

TEST_F(AlertsTest, ArgumentsAreConvertedAndTheAlertIsCentred)
{
    HeadlessScriptModal(HeadlessModal().Return());
    // The length 0x0B counts bytes, not characters: 11 for this text, whose accented letter takes
    // two and whose dash takes three. The literal is split after the length because C, a and f are
    // hex digits and would be read into the escape.
    EXPECT_EQ(OK3Alert(66, reinterpret_cast<ConstStringPtr>("\x0B" "Caf\xC3\xA9 \xE2\x80\x94 1"), nullptr, nullptr),
              1);
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0].text, Replace(ListString(1200, 66), "^1", "Caf\xC3\xA9 \xE2\x80\x94 1"))
        << "UTF-8 arguments reach the Mac Roman text intact";

    // The loaded 'ALRT' 1000 now holds bounds centred across the main screen.
    Handle alrt = GetResource(FOUR_CHAR_CODE("ALRT"), 1000);
    ASSERT_TRUE(alrt);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(*alrt);
    // The resource opens with its rectangle as big-endian 16-bit top, left, bottom and right, so
    // left is in bytes 2 and 3 and right in bytes 6 and 7.
    const int16_t left = int16_t(b[2] << 8 | b[3]), right = int16_t(b[6] << 8 | b[7]);
    Rect area{};
    QVGetAvailableWindowPositioningBounds(nullptr, 0, &area);
    // Comparing sums of the edges avoids halving them; a difference of 1 means half a pixel off
    // centre, which an odd sum makes unavoidable.
    EXPECT_LE(std::abs((left + right) - (area.left + area.right)), 1);
    EXPECT_EQ(right - left, 420);
}

TEST_F(AlertsTest, WithoutWindowsNothingShowsAndConfirmationsAnswerNo)
{
    ShowNoWindows = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(OKAlert(7), 1);
    EXPECT_EQ(ShowError(5, -43), 1);
    EXPECT_EQ(ContinueAlert("go on"), 1);
    EXPECT_EQ(YesNoAlert(1008, nullptr), 0) << "a windowless script never confirms by default";
    // 0 is the answer the don't save button gives; cancelling would give -1.
    EXPECT_EQ(ThreeAlert(1, "Sales"), 0);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Opened().empty());
    EXPECT_NE(logged.find(ListString(1200, 7)), std::string::npos) << logged;
    EXPECT_NE(logged.find("-43"), std::string::npos) << logged;
    EXPECT_NE(logged.find(Replace(ListString(1200, 1), "^1", "Sales")), std::string::npos) << logged;
    EXPECT_NE(logged.find("alert 1006"), std::string::npos) << logged;
}

// A program serving scripts with no display: nothing shows and nothing waits; questions are cancelled (nothing
// saved or closed), and each alert's text is kept for the request it came in, its first one first.
TEST_F(AlertsTest, WithNoOneToAnswerNothingWaitsAndQuestionsAreCancelled)
{
    // TearDown does not restore this mode, so only non-fatal checks stand between here and the
    // call that turns it off.
    DisplaySetServingExternalInput(true);
    testing::internal::CaptureStderr();
    const uint32_t before = UnshownAlertCount();
    EXPECT_EQ(UnshownAlertSince(before), "");
    EXPECT_EQ(ErrorNumAlert(55, -1701), 1);
    EXPECT_EQ(YesNoAlert(18, "Sheet 2"), 0);
    EXPECT_EQ(ThreeAlert(1, "Sales"), -1) << "Cancel: nothing saved, nothing closed";
    const std::string logged = testing::internal::GetCapturedStderr();
    DisplaySetServingExternalInput(false);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(UnshownAlertCount(), before + 3);
    // Counting from before skips none of the three alerts and yields the first; before + 2 skips
    // two and yields the ThreeAlert text.
    EXPECT_EQ(UnshownAlertSince(before), Replace(ListString(1200, 55), "^1", "-1701"));
    EXPECT_EQ(UnshownAlertSince(before + 2),
              Replace(ListString(1200, 1), "^1", "Sales") + " (not asked: no one can answer here; answered Cancel)");
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 3) << "one line each: " << logged;
    EXPECT_NE(logged.find("not shown (no one to answer)"), std::string::npos) << logged;
}

}   // namespace
