// ScrapTest.cpp - the current scrap: flavours put once per scrap, read back whole or in part, and
// references that go stale when the scrap is cleared.
#include "toolbox/scrap/Scrap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr ScrapFlavorType kText = FOUR_CHAR_CODE("TEXT"), kPDF = FOUR_CHAR_CODE("PDF ");

TEST(Scrap, FlavoursGoOnOnceAndComeBackWholeOrInPart)
{
    // The scrap is shared by the whole process, so flavours put by an earlier test would otherwise
    // count as duplicates here.
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    ScrapRef scrap = 0;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    EXPECT_EQ(PutScrapFlavor(scrap, kText, 0, 5, "hello"), noErr);
    EXPECT_EQ(PutScrapFlavor(scrap, kPDF, 0, 0, nullptr), noErr) << "an empty flavour";
    EXPECT_EQ(PutScrapFlavor(scrap, kText, 0, 3, "bye"), duplicateScrapFlavorErr);
    // A negative size is refused, and so is a missing pointer with a size above 0. The empty
    // flavour above passes with null because its size is 0.
    EXPECT_EQ(PutScrapFlavor(scrap, FOUR_CHAR_CODE("PICT"), 0, -1, "x"), illegalScrapFlavorSizeErr);
    EXPECT_EQ(PutScrapFlavor(scrap, FOUR_CHAR_CODE("PICT"), 0, 4, nullptr), illegalScrapFlavorSizeErr);

    Size size = 0;
    ASSERT_EQ(GetScrapFlavorSize(scrap, kText, &size), noErr);
    EXPECT_EQ(size, 5);
    char buffer[8] = {};
    // The size goes in as the room in the buffer and comes back as the number of bytes copied: 8
    // gives 5, and 2 gives 2.
    size = 8;
    ASSERT_EQ(GetScrapFlavorData(scrap, kText, &size, buffer), noErr);
    EXPECT_EQ(std::string(buffer, size_t(size)), "hello");
    size = 2;
    ASSERT_EQ(GetScrapFlavorData(scrap, kText, &size, buffer), noErr);
    EXPECT_EQ(size, 2) << "no more than the caller's room";
    EXPECT_EQ(GetScrapFlavorSize(scrap, kPDF, &size), noErr);
    EXPECT_EQ(size, 0);
    // The refused puts have left no trace of this flavour.
    EXPECT_EQ(GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("PICT"), &size), scrapFlavorNotFoundErr);
}

TEST(Scrap, ClearingStartsANewScrapAndOldReferencesGoStale)
{
    ScrapRef old = 0, fresh = 0;
    ASSERT_EQ(GetCurrentScrap(&old), noErr);
    // Put so that the old scrap is not empty. Finding nothing in the fresh one then proves that it
    // was cleared.
    PutScrapFlavor(old, kText, 0, 1, "a");
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    ASSERT_EQ(GetCurrentScrap(&fresh), noErr);
    EXPECT_NE(fresh, old);
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(fresh, kText, &size), scrapFlavorNotFoundErr) << "the clipboard is empty";
    EXPECT_EQ(GetScrapFlavorSize(old, kText, &size), badScrapRefErr);
    EXPECT_EQ(PutScrapFlavor(old, kText, 0, 1, "b"), badScrapRefErr) << "a write through a stale reference";
    // The text put before the clearing no longer counts as a duplicate.
    EXPECT_EQ(PutScrapFlavor(fresh, kText, 0, 1, "c"), noErr);
}

}  // namespace
