// CloseQuestionTest.cpp - closing a document with unsaved changes asks the save-changes question first:
// cancelling keeps the document open, not saving closes it, and a clean document closes unasked.
#include "shell/FileCommands.h"

#include "document/notebook/DocumentState.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gFailures;
void RecordFailure(const std::string& message) { gFailures.push_back(message); }

TEST(CloseQuestion, UnsavedChangesAreAskedAboutBeforeClosing)
{
    struct Case {
        bool dirty;
        bool script;
        HeadlessModal answer;
        int16_t result;
        bool stillOpen;
    } cases[] = {
        {true, true, HeadlessModal().Escape(), 0, true},          // cancel
        {true, true, HeadlessModal().ClickItem(3), 1, false},     // don't save
        {false, false, HeadlessModal(), 1, false},                // nothing to ask
    };
    for (const Case& c : cases) {
        test_support::DataDocumentFixture doc;
        gFailures.clear();
        HeadlessSetFailureProc(RecordFailure);
        if (c.dirty)
            SetDirty(1);
        if (c.script)
            HeadlessScriptModal(c.answer);
        const DocWindow window = doc.window;
        EXPECT_EQ(CloseNotebookDo(0), c.result);
        EXPECT_EQ(GetWindowState(window) != nullptr, c.stillOpen);
        if (!c.stillOpen)
            doc.window = 0;
        const auto log = HeadlessModalLog();
        ASSERT_EQ(log.size(), c.script ? 1u : 0u);
        if (c.script) {
            EXPECT_EQ(log[0].title, "save changes question");
            EXPECT_TRUE(log[0].scripted);
        }
        EXPECT_TRUE(gFailures.empty()) << gFailures.front();
        HeadlessSetFailureProc(nullptr);
    }
}

}  // namespace
