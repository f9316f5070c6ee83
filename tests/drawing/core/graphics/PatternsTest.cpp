/*
 * Checks the pattern table against lists whose bytes reveal which pattern was read. Each test
 * builds two 'PAT#' lists in memory, and Load writes them to a scratch resource file, reopens it
 * and has InitPatterns build the global PatternList from it. The tests then look patterns up by
 * number, ask for grey levels or set the pen. Because PatternList is shared by the whole program,
 * it is discarded before each load and rebuilt after each test.
 */
#include "drawing/core/graphics/Patterns.h"

#include "toolbox/resources/Resources.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A 'PAT#' as stored: big-endian count, then patterns whose 8 bytes all equal first + index.
Handle PatternListBytes(int16_t count, int held, uint8_t first)
{
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
    for (int i = 0; i < held; ++i)
        bytes.insert(bytes.end(), 8, static_cast<uint8_t>(first + i));
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

class PatternsTest : public ::testing::Test {
protected:
    // Writes the two lists to a resource file, opens it and builds the table from it.
    void Load(Handle list130, Handle list129)
    {
        if (PatternList)   // a table another test built would be kept
            DisposeHandle(PatternList);
        PatternList = nullptr;
        CreateResFile(path_);
        int16_t file = OpenResFile(path_, fsRdWrPerm);
        ASSERT_GT(file, 0);
        if (list130)
            AddResource(list130, FOUR_CHAR_CODE("PAT#"), 130, reinterpret_cast<const unsigned char*>("\0"));
        if (list129)
            AddResource(list129, FOUR_CHAR_CODE("PAT#"), 129, reinterpret_cast<const unsigned char*>("\0"));
        // Closing writes the lists out, so the read-only open that follows gets them from the
        // file. That file stays open while InitPatterns looks for its resources.
        CloseResFile(file);
        file_ = OpenResFile(path_, fsRdPerm);
        ASSERT_GT(file_, 0);
        InitPatterns();
        ASSERT_TRUE(PatternList);
    }
    // The scratch file is closed before InitPatterns runs again; otherwise its lists could be
    // found once more.
    void TearDown() override
    {
        if (file_ > 0)
            CloseResFile(file_);
        if (PatternList)
            DisposeHandle(PatternList);
        PatternList = nullptr;
        InitPatterns();   // the application's table again, for the tests that draw after this one
    }
    static uint8_t FirstByte(int16_t number)
    {
        Pattern p;
        GetMyPat(number, &p);
        for (uint8_t b : p.pat)
            EXPECT_EQ(b, p.pat[0]) << "pattern " << number;
        return p.pat[0];
    }
    test_support::ScratchFolder folder_{"patterns"};
    const std::string path_ = folder_.Path("patterns.rsrc");
    int16_t file_ = 0;
};

TEST_F(PatternsTest, NumbersMapToTheTwoListsAndTheRestIsZero)
{
    // List 130 fills numbers 1 to 32 with bytes 1 to 32. List 129 holds bytes 100 to 132 and its
    // first is skipped, so number 33 gets 101 and number 64 gets 132.
    Load(PatternListBytes(32, 32, 1), PatternListBytes(33, 33, 100));
    EXPECT_EQ(FirstByte(1), 1);
    EXPECT_EQ(FirstByte(32), 32);
    EXPECT_EQ(FirstByte(33), 101) << "the grey ramp starts at its second pattern";
    EXPECT_EQ(FirstByte(64), 132);
    EXPECT_EQ(FirstByte(65), 0);
    EXPECT_EQ(FirstByte(100), 0);
    EXPECT_EQ(FirstByte(128), 0);
    EXPECT_EQ(FirstByte(0), 0) << "outside the table";
    EXPECT_EQ(FirstByte(129), 0);
    EXPECT_EQ((*PatternList)[32].level, 1);
    EXPECT_EQ((*PatternList)[63].level, 32);
    EXPECT_EQ((*PatternList)[0].level, 0);
}

TEST_F(PatternsTest, PatIsGrayRunsDownTheRamp)
{
    Load(PatternListBytes(32, 32, 1), PatternListBytes(33, 33, 100));
    // Within 33 to 64 the answer is 65 - number, so 33 gives 32 and 64 gives 1; it runs against
    // the stored level, which is 1 for number 33.
    const std::pair<int16_t, int16_t> cases[] = {{33, 32}, {34, 31}, {64, 1}, {32, 0}, {65, 0}, {1, 0}, {-1, 0}};
    for (auto [number, grey] : cases)
        EXPECT_EQ(PatIsGray(number), grey) << number;
}

TEST_F(PatternsTest, SetMyPatSetsThePenPatternAndSaysWhetherOneIsDrawn)
{
    Load(PatternListBytes(32, 32, 1), PatternListBytes(33, 33, 100));
    Rect bounds = {0, 0, 8, 8};
    GWorldPtr world;
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    CGrafPtr saved;
    GDHandle device;
    GetGWorld(&saved, &device);
    SetGWorld(world, nullptr);
    PenState pen;
    // Pattern 1 answers 0, nothing to draw, yet still goes into the pen.
    EXPECT_EQ(SetMyPat(1), 0);
    GetPenState(&pen);
    EXPECT_EQ(pen.pnPat.pat[0], 1);
    EXPECT_EQ(SetMyPat(3), 1);
    GetPenState(&pen);
    EXPECT_EQ(pen.pnPat.pat[7], 3);
    SetGWorld(saved, device);
    DisposeGWorld(world);
}

TEST_F(PatternsTest, ShortOrLyingListsFillOnlyWhatTheyHold)
{
    // 130 claims 32 patterns but holds 3; 129 holds none.
    Load(PatternListBytes(32, 3, 1), PatternListBytes(0, 0, 0));
    EXPECT_EQ(FirstByte(3), 3);
    EXPECT_EQ(FirstByte(4), 0);
    EXPECT_EQ(FirstByte(33), 0);
    // The grey level comes from the number, so it is answered even where the pattern's bits are
    // all zero.
    EXPECT_EQ(PatIsGray(33), 32);
}

}  // namespace
