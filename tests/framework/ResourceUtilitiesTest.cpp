// ResourceUtilitiesTest.cpp - resources read from one given resource file, the current file left as it was.
#include "framework/ResourceUtilities.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opening the upper file second puts it in front of the lower one in the search chain, while both
// resources are added to the lower file. The two lookups differ: GetCountryCode goes on down the
// chain from the file it is given, ReadInResource stops at that file.
TEST(ResourceUtilities, ResourcesOfOneFileLeaveTheCurrentFile)
{
    test_support::ScratchFolder folder("corvantine-res");
    const std::string lower = folder.Path() + "/lower.rsrc", upper = folder.Path() + "/upper.rsrc";
    CreateResFile(lower);
    CreateResFile(upper);
    const int16_t lowerRef = OpenResFile(lower, fsRdWrPerm);
    ASSERT_GT(lowerRef, 0);
    // The block starts zeroed, and bytes 4 and 5 read high byte first give 0x0102.
    Handle vers = NewHandleClear(8);
    (*vers)[4] = 0x01;
    (*vers)[5] = 0x02;
    AddResource(vers, FOUR_CHAR_CODE("vers"), 1, reinterpret_cast<const unsigned char*>(""));
    Handle text = NewHandleClear(4);
    AddResource(text, FOUR_CHAR_CODE("TEXT"), 128, reinterpret_cast<const unsigned char*>(""));
    const int16_t upperRef = OpenResFile(upper, fsRdWrPerm);
    ASSERT_GT(upperRef, 0);
    Handle shortVers = NewHandleClear(3);
    // Taken once both files are open; each later comparison shows that a lookup put the current
    // file back.
    const int16_t lowerCurrent = CurResFile();

    EXPECT_EQ(GetCountryCode(lowerRef), 0x0102);
    EXPECT_EQ(GetCountryCode(upperRef), 0x0102) << "found down the chain from the upper file";
    EXPECT_EQ(CurResFile(), lowerCurrent);
    EXPECT_FALSE(ReadInResource(FOUR_CHAR_CODE("TEXT"), upperRef, 128)) << "one file only";
    EXPECT_EQ(ReadInResource(FOUR_CHAR_CODE("TEXT"), lowerRef, 128), text);
    EXPECT_EQ(CurResFile(), lowerCurrent);

    DisposeAResource(FOUR_CHAR_CODE("TEXT"), lowerRef, 128);
    EXPECT_FALSE(ReadInResource(FOUR_CHAR_CODE("TEXT"), lowerRef, 128));
    DisposeAResource(FOUR_CHAR_CODE("TEXT"), lowerRef, 128);   // missing: nothing

    // AddResource adds to the current file. Now the upper file's own three-byte resource is found
    // first and ends before byte 4, so the answer is -1 and not the lower file's 0x0102.
    UseResFile(upperRef);
    AddResource(shortVers, FOUR_CHAR_CODE("vers"), 1, reinterpret_cast<const unsigned char*>(""));
    EXPECT_EQ(GetCountryCode(upperRef), -1) << "too short to hold a country code";
    CloseResFile(upperRef);
    CloseResFile(lowerRef);
}

}  // namespace
