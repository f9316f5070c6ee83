// PDFScrapTest.cpp - a drawing window's selection put on the clipboard as PDF, and the application's
// own writes to the system scrap.
#include "document/notebook/Clipboard.h"
#include "drawing/elements/PageGrowth.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

TEST(QVPutScrap, AddsAFlavourAndNotesTheScrapAsTheApplicationsOwn)
{
    ClearCurrentScrap();
    ScrapRef scrap = 0;
    GetCurrentScrap(&scrap);
    globalScrapRef = 0;
    QVPutScrap(3, FOUR_CHAR_CODE("TEXT"), "abc");
    EXPECT_EQ(globalScrapRef, scrap);
    Size size = 0;
    ASSERT_EQ(GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("TEXT"), &size), noErr);
    EXPECT_EQ(size, 3);
    globalScrapRef = 0;
    QVPutScrap(1, FOUR_CHAR_CODE("TEXT"), "d");
    EXPECT_EQ(globalScrapRef, scrap) << "noted also when the flavour was there already";
}

TEST(PutPDFScrap, WithoutPDFDataTheScrapIsLeftAlone)
{
    // No PDF can be made of the window yet: the answer says so and the clipboard keeps what it held.
    WindowFixture w;
    NotebookFixture book{w};
    ClearCurrentScrap();
    ScrapRef scrap = 0;
    GetCurrentScrap(&scrap);
    QVPutScrap(3, FOUR_CHAR_CODE("TEXT"), "abc");
    EXPECT_EQ(MakePDFData(w.window, 1), nullptr);
    EXPECT_EQ(PutPDFScrap(w.window), 0);
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("PDF "), &size), scrapFlavorNotFoundErr);
    EXPECT_EQ(GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("TEXT"), &size), noErr);
}

}  // namespace
