// FileUtilitiesTest.cpp - temporary names nobody can guess, in the private folder.
#include "framework/StringUtilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string P(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

TEST(TemporaryFiles, NamesKeep15PrefixBytesAndCannotBeGuessed)
{
    const unsigned char prefix[] = "\x14" "abcdefghijklmnopqrst";
    unsigned char first[256], second[256];
    GetTempName(prefix, first);
    GetTempName(prefix, second);
    EXPECT_EQ(P(first).substr(0, 15), "abcdefghijklmno");
    const std::string number = P(first).substr(15);
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(number.find_first_not_of("-0123456789"), std::string::npos) << number;
    EXPECT_NE(P(first), P(second)) << "two names in the same tick differ";
}

TEST(TemporaryFiles, SpecsNameNewFilesInThePrivateFolder)
{
    const unsigned char prefix[] = "\x0D" "corvantinepdf";
    FSSpec a{}, b{};
    ASSERT_TRUE(NewTempFileSpec(prefix, &a));
    ASSERT_TRUE(NewTempFileSpec(prefix, &b));
    EXPECT_EQ(+a.parID, +b.parID);
    EXPECT_NE(P(a.name), P(b.name));
    EXPECT_EQ(P(a.name).rfind("corvantinepdf", 0), 0u);

    FSVolumeRefNum volume = 0;
    int32_t folder = 0;
    ASSERT_EQ(FindFolder(kOnSystemDisk, kChewableItemsFolderType, kCreateFolder, &volume, &folder), noErr);
    EXPECT_EQ(+a.parID, folder);

    EXPECT_EQ(FSpCreate(&a, 0, 0, 0), noErr) << "nothing there yet: the caller creates it";
    EXPECT_EQ(FSpCreate(&a, 0, 0, 0), dupFNErr);
    EXPECT_EQ(FSpDelete(&a), noErr);
}

}  // namespace
