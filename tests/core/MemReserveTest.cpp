// MemReserveTest.cpp - the reserve under a heap limit: release once, refuse after, restore from idle.
#include "core/MemReserve.h"

#include <gtest/gtest.h>

namespace {

struct ReserveFixture : ::testing::Test {
    void SetUp() override
    {
        SetHeapLimit(0);
        MemBoot();
        MemInit();
        ASSERT_EQ(MemStatus(), 0);
    }
    void TearDown() override
    {
        SetHeapLimit(0);
        MemInit();
    }
};

using MemReserve = ReserveFixture;

TEST_F(MemReserve, ZeroSizeNeedsNothing)
{
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(MemCheck(0), 0);
    EXPECT_EQ(MemCheck(-5), 0);
    EXPECT_EQ(MemStatus(), 0);
    EXPECT_TRUE(*ReserveOne);
}

TEST_F(MemReserve, ReleasesReserveOneOnceThenRefuses)
{
    SetHeapLimit(HeapBytesInUse() + 10000);   // 10,000 free + 20,480 released >= 30,000
    EXPECT_EQ(MemCheck(30000), 0);
    EXPECT_EQ(MemStatus(), 1);
    EXPECT_FALSE(*ReserveOne);
    EXPECT_TRUE(*ReserveTwo);
    EXPECT_TRUE(*ReserveThree);
    EXPECT_EQ(MemCheck(40000), -1);   // nothing else is released
    EXPECT_TRUE(*ReserveTwo);
    EXPECT_EQ(MemCheck(25000), 0);    // the released bytes are free again

    // Not enough even with the reserve: released, and still refused.
    SetHeapLimit(0);
    EXPECT_EQ(MemOK(), 0);
    SetHeapLimit(HeapBytesInUse() + 5000);
    EXPECT_EQ(MemCheck(30000), -1);
    EXPECT_EQ(MemStatus(), 1);
}

TEST_F(MemReserve, IdleRestoresTheReserveWhenRoomReturns)
{
    SetHeapLimit(HeapBytesInUse() + 1000);
    ASSERT_EQ(MemCheck(15000), 0);
    ASSERT_EQ(MemStatus(), 1);
    Handle hog = NewHandle(20000);   // takes the released room
    ASSERT_TRUE(hog);
    EXPECT_EQ(MemOK(), 1);
    EXPECT_EQ(GutsIdle(), 0);
    EXPECT_EQ(MemStatus(), 1);
    DisposeHandle(hog);
    EXPECT_EQ(MemOK(), 0);
    EXPECT_EQ(MemStatus(), 0);
    EXPECT_TRUE(*ReserveOne);
}

TEST_F(MemReserve, CriticalShortageRefusesUntilRestored)
{
    EmptyHandle(ReserveThree);
    SetHeapLimit(HeapBytesInUse() + 100);
    EXPECT_EQ(MemInit(), 3);
    EXPECT_EQ(MemCheck(10), -1);
    SetHeapLimit(0);
    EXPECT_EQ(MemCheck(10), 0);   // MemInit succeeds inside MemCheck
    EXPECT_EQ(MemStatus(), 0);
}

}  // namespace
