// DirtTest.cpp - the data-dirt list is set up empty, emptied again, and reports a lack of memory.
#include "chart/engine/Dirt.h"

#include <gtest/gtest.h>

namespace {

TEST(Dirt, InitDirtSetsUpAnEmptyListOrReportsNoMemory)
{
    DestroyFillHandle(&DirtControl);
    Handle held = NewHandle(16);   // a limit of 0 bytes would mean no limit
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(InitDirt(), 2000);
    SetHeapLimit(0);
    DisposeHandle(held);

    ASSERT_EQ(InitDirt(), noErr);
    EXPECT_EQ(DirtControl.blocking, 60);
    const DirtRec dirt = {1, 2, 3};
    for (int i = 0; i < 20; ++i)   // 120 bytes: past the first block
        ASSERT_EQ(FillHandle(&DirtControl, &dirt, sizeof dirt), noErr);
    ASSERT_EQ(InitDirt(), noErr);
    EXPECT_EQ(DirtControl.count, 0);
    EXPECT_EQ(DirtControl.used, 0);
    EXPECT_EQ(DirtControl.allocated, 60);
}

}  // namespace
