// SheetFontPanelTest.cpp - a choice in the font panel changes the data sheet's font, size and style through
// the window's attribute change, as the panel's selection event reaches the window shown.
#include "document/notebook/DocumentState.h"
#include "tests/support/DataDocumentFixture.h"
#include "text/FontPanel.h"

#include <gtest/gtest.h>

namespace {

using test_support::DataDocumentFixture;

TEST(SheetFontPanel, AChoiceBecomesTheSheetsFontSizeAndStyleAndLargeSizesStopAtTheLargest)
{
    DataDocumentFixture doc;
    ASSERT_NE(QVFontPanelReceiver(), nullptr) << "the sheet view told the panel where choices go";
    SetDirty(0);
    const int16_t family = int16_t(doc.Sheet().font + 1);
    const int16_t rowHeight = int16_t(doc.Sheet().rowHeight);
    QVFontPanelChoose(family, 1, 18.5);   // bold, 18 points
    EXPECT_EQ(+doc.Sheet().font, family);
    EXPECT_EQ(+doc.Sheet().size, 18);
    EXPECT_EQ(+doc.Sheet().face, 1);
    EXPECT_NE(+doc.Sheet().rowHeight, rowHeight) << "the looks were measured again";
    EXPECT_TRUE(CheckIfDirty());

    struct Case {
        double chosen;
        uint8_t size;
    } const cases[] = {{144, 127}, {300, 127}, {3, 6}, {9, 9}};
    for (const Case& c : cases) {
        QVFontPanelChoose(family, 0, c.chosen);
        EXPECT_EQ(+doc.Sheet().size, c.size) << c.chosen;
        EXPECT_EQ(+doc.Sheet().face, 0) << "plain";
    }
}

}  // namespace
