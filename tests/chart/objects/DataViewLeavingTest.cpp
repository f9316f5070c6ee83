// DataViewLeavingTest.cpp - leaving a document's data view marks the charts made from the cells changed
// there for their rebuild, when the preferences ask for automatic updates and no document is opening.
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartClass.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "framework/ClassMessages.h"
#include "shell/preferences/Preferences.h"
#include "tests/chart/objects/ChartDocument.h"

#include <gtest/gtest.h>

namespace {

using test_support::UpdatedChart;

TEST(DataViewLeaving, ChangedCellsMarkTheirChartsOnlyWithAutomaticUpdatesAndNoDocumentOpening)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    doc.Type(2, 1, 9);   // a cell the chart reads
    auto leave = [&] { return DataWindClass(kMsgOut, doc.window.window, nullptr); };
    (**currentPrefs).optionFlags &= ~kPrefsAutoRecalc;
    EXPECT_EQ(leave(), 1);
    EXPECT_FALSE(doc.Chart().flags & kElemFlagDirty) << "automatic updates are off";
    (**currentPrefs).optionFlags |= kPrefsAutoRecalc;
    stOpeningDoc = 1;
    EXPECT_EQ(leave(), 1);
    stOpeningDoc = 0;
    EXPECT_FALSE(doc.Chart().flags & kElemFlagDirty) << "a document is opening";
    EXPECT_EQ(leave(), 1);
    EXPECT_TRUE(doc.Chart().flags & kElemFlagDirty);
}

}  // namespace
