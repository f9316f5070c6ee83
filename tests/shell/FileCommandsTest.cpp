// FileCommandsTest.cpp - what the File menu's document commands do first: a pending append-data window
// ends before a document is made, opened or closed.
#include "shell/FileCommands.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/objects/ChartAppend.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>

namespace {

// An append-data window open over the sheet, as a chart whose data are being revised leaves it.
class PendingAppend : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppendingType = 1;
        AppendingNew = 0;
        AppendingChartID = 7;
        theGeneral.chartType = 2;
        ASSERT_EQ(AppDataWindClass(kMsgNew, 0, nullptr), 1);
        ASSERT_TRUE(AppDataWindow);
    }
    void TearDown() override
    {
        CancelAppendWind();
        AppendingChartID = -1;
        AppendingType = 0;
        theGeneral = generalWas_;
    }
    GeneralRec generalWas_ = theGeneral;
};

TEST_F(PendingAppend, CloseEndsTheAppendWindowFirstThenClosesTheDocument)
{
    test_support::DataDocumentFixture doc;
    const DocWindow window = doc.window;
    EXPECT_EQ(CloseNotebookDo(0), 1);
    EXPECT_FALSE(AppDataWindow) << "the append-data window was cancelled";
    EXPECT_EQ(AppendingChartID, -1) << "and its request reset";
    EXPECT_FALSE(GetWindowState(window)) << "the document closed";
    doc.window = 0;
}

TEST_F(PendingAppend, OpeningEndsTheAppendWindowFirst)
{
    FileParamRec record{};
    OpenItemDoEnd(&record);
    EXPECT_FALSE(AppDataWindow);
}

}  // namespace
