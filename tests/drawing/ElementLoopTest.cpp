/*
 * Checks the walks over an element table, both step by step through StartLoop, NextInLoop and
 * EndLoop and through the drivers ProcessLoop and Process1Loop, which call back for each element.
 * The callbacks append the index they are given to gVisited, and gAnswerAt picks the element at
 * which Record answers 5. Both are globals, so the fixture resets them before each test. A last
 * test covers clearing memory by byte count.
 */
#include "drawing/ElementLoop.h"

#include "tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace drawing_test;

namespace {

std::vector<int16_t> gVisited;
// No element has index -1, so with this value Record answers 0 throughout.
int16_t gAnswerAt = -1;

int16_t Record(DocWindow, ElementLoopRec* loop)
{
    gVisited.push_back(loop->index);
    EXPECT_EQ(loop->message.index, loop->index);
    EXPECT_EQ(loop->message.element, loop->element);
    return loop->index == gAnswerAt ? 5 : 0;
}

int16_t AnswerOne(DocWindow, ElementLoopRec* loop)
{
    gVisited.push_back(loop->index);
    return 1;
}

class ElementLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Being static, the reserve is built at the first SetUp and then shared by the later tests
        // of this fixture.
        static ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        gVisited.clear();
        gAnswerAt = -1;
    }
    void TearDown() override { DisposeHandle(table); }
    ElementTableHandle table;
};

TEST_F(ElementLoopTest, EmptyTableVisitsNothing)
{
    EXPECT_EQ(ProcessLoop(0, Record, table), 1);
    EXPECT_EQ(Process1Loop(0, Record, table), 1);
    EXPECT_TRUE(gVisited.empty());
    EXPECT_EQ(ProcessLoop(0, Record, ElementTableHandle()), 1);
}

TEST_F(ElementLoopTest, BackwardWalkSkipsLocked)
{
    for (int i = 0; i < 5; ++i)
        NewElement(0, table);
    ElementAt(table, 1)->flags |= kElemFlagLocked;
    ElementAt(table, 4)->flags |= kElemFlagLocked;
    ElementLoopRec loop{};
    // Direction 0 walks from the end: of elements 0 to 4, the locked 4 and 1 are skipped, which
    // leaves 3, 2, 0. StartLoop already loads the first match, hence the do-while.
    ASSERT_EQ(StartLoop(0, table, &loop, 0, kElemFlagLocked), 1);
    // The lock is the top bit of the state byte, so a locked handle reads as negative when signed.
    EXPECT_LT(HGetState(table), 0);   // locked for the walk
    std::vector<int16_t> seen;
    do
        seen.push_back(loop.index);
    while (NextInLoop(&loop));
    EndLoop(&loop);
    EXPECT_EQ(seen, (std::vector<int16_t>{3, 2, 0}));
    EXPECT_EQ(HGetState(table) & kHandleLockedMask, 0);
}

TEST_F(ElementLoopTest, AllSkippedKeepsHandleState)
{
    for (int i = 0; i < 3; ++i)
        ElementAt(table, NewElement(0, table))->flags |= kElemFlagSelected;
    // Marking the handle purgeable gives it a state other than the default, so a changed state
    // would show.
    HPurge(table);
    SignedByte before = HGetState(table);
    ElementLoopRec loop{};
    // With nothing to visit StartLoop answers 0 and leaves the handle state alone, so no EndLoop
    // follows.
    EXPECT_EQ(StartLoop(0, table, &loop, 1, kElemFlagSelected), 0);
    EXPECT_EQ(HGetState(table), before);
    HNoPurge(table);
}

TEST_F(ElementLoopTest, DriversVisitAsTheySay)
{
    for (int i = 0; i < 4; ++i)
        NewElement(0, table);
    EXPECT_EQ(ProcessLoop(0, Record, table), 0);   // every callback answers 0, all are visited
    EXPECT_EQ(gVisited, (std::vector<int16_t>{0, 1, 2, 3}));
    gVisited.clear();
    EXPECT_EQ(ProcessLoop(0, AnswerOne, table), 1);
    gVisited.clear();
    gAnswerAt = 1;
    // Process1Loop stops at the first nonzero answer and passes it on: element 1 answers 5, so 2
    // and 3 are not visited.
    EXPECT_EQ(Process1Loop(0, Record, table), 5);
    EXPECT_EQ(gVisited, (std::vector<int16_t>{0, 1}));
    gVisited.clear();
    gAnswerAt = -1;
    EXPECT_EQ(Process1Loop(0, Record, table), 0);
    EXPECT_EQ(gVisited.size(), 4u);
}

TEST_F(ElementLoopTest, NullTableMeansTheWindowsTable)
{
    NewElement(0, table);
    DocWindow w = MakeWindow(3);
    (*GetWindowState(w))->classData = table;
    EXPECT_EQ(ProcessLoop(w, AnswerOne, ElementTableHandle()), 1);
    EXPECT_EQ(gVisited.size(), 1u);
    DropWindows();
}

TEST(FastClearMemTest, ClearsCountBytesOnly)
{
    char buf[4] = {1, 2, 3, 4};
    // Counts of zero or less must write nothing; a count of 2 then clears bytes 0 and 1 and leaves
    // byte 2 at 3.
    FastClearMem(0, buf);
    FastClearMem(-3, buf);
    EXPECT_EQ(buf[0], 1);
    FastClearMem(2, buf);
    EXPECT_EQ(buf[1], 0);
    EXPECT_EQ(buf[2], 3);
}

}  // namespace
