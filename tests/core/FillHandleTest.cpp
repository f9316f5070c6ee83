// FillHandleTest.cpp - growth steps, queue and stack reads, bottom filling, ordered insertion, strings.
#include "core/FillHandle.h"

#include "framework/Utilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Drives a growable byte block through appending, reading from both ends and ordered insertion,
// checking its sizes and contents after the steps. The block grows in multiples of the step given
// to InitFillHandle, while used and head mark where the data ends and begins. A test finishes a
// record either with DestroyFillHandle, which frees the block, or with EndFillHandle, which hands
// it over for the test to delete.
const char kBytes[600] = {};

TEST(FillHandle, AppendsGrowInBlockingSteps)
{
    FillHandleRec r;
    ASSERT_TRUE(InitFillHandle(&r, 256));
    ASSERT_EQ(FillHandle(&r, kBytes, 10), 0);
    EXPECT_EQ(r.allocated, 256);
    ASSERT_EQ(FillHandle(&r, kBytes, 250), 0);
    // 10 + 250 = 260 bytes no longer fit one step of 256, so a second step is added.
    EXPECT_EQ(r.allocated, 512);
    EXPECT_EQ(GetHandleSize(r.handle), 512);
    // The count is the number of appends, not bytes; the offset is the byte total.
    EXPECT_EQ(GetFillHandleCount(&r), 2);
    EXPECT_EQ(GetFillHandleOffset(&r), 260);
    ASSERT_EQ(EmptyFillHandle(&r), 0);
    // Emptying keeps the handle and gives back everything beyond one step.
    EXPECT_EQ(GetHandleSize(r.handle), 256);
    DestroyFillHandle(&r);
    EXPECT_FALSE(r.handle);
    EXPECT_EQ(FillHandle(&r, kBytes, 1), kFillNoMemory);

    ASSERT_TRUE(InitFillHandle(&r, 256));
    Handle source = NewZeroHandle(600);
    ASSERT_EQ(FillFromHandle(&r, source, 0, 600), 0);
    // 600 bytes round up to three steps, 3 * 256 = 768.
    EXPECT_EQ(r.allocated, 768);
    // The range would end at 100 + 600 = 700, past the 600 bytes of the source.
    EXPECT_EQ(FillFromHandle(&r, source, 100, 600), kFillNoMemory);   // beyond the source
    DeleteHandle(source);
    DestroyFillHandle(&r);
}

TEST(FillHandle, FailedGrowthKeepsTheData)
{
    FillHandleRec r;
    ASSERT_TRUE(InitFillHandle(&r, 16));
    ASSERT_EQ(FillHandle(&r, "abcdefgh", 8), 0);
    // The 16 bytes allocated cannot hold 8 + 100, so the append must grow the block, and the limit
    // makes that growth fail.
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(FillHandle(&r, kBytes, 100), kFillNoMemory);
    SetHeapLimit(0);
    EXPECT_EQ(r.allocated, 16);
    EXPECT_EQ(r.used, 8);
    EXPECT_EQ(0, std::memcmp(*r.handle, "abcdefgh", 8));
    DestroyFillHandle(&r);
}

TEST(FillHandle, QueueAndStackReads)
{
    FillHandleRec r;
    ASSERT_TRUE(InitFillHandle(&r, 4));
    for (int32_t v : {1, 2, 3, 4, 5})
        ASSERT_EQ(FillHandle(&r, &v, 4), 0);
    int32_t out = 0;
    ASSERT_EQ(EmptyHandleFifo(&r, &out, 4), 0);
    EXPECT_EQ(out, 1);
    ASSERT_EQ(EmptyHandleFifo(&r, &out, 4), 0);   // head 8 passes one step: data moved to the front
    EXPECT_EQ(out, 2);
    EXPECT_EQ(r.head, 0);
    // Of the 20 bytes stored, the 8 already read are dropped, which leaves 12.
    EXPECT_EQ(r.allocated, 12);
    ASSERT_EQ(EmptyHandleLifo(&r, &out, 4), 0);
    EXPECT_EQ(out, 5);
    std::vector<char> big(20);
    // Two items of 4 bytes remain, so 20 cannot be served; the refused read takes nothing out.
    EXPECT_EQ(EmptyHandleFifo(&r, big.data(), 20), kFillTooFew);
    EXPECT_EQ(GetFillHandleCount(&r), 2);
    ASSERT_EQ(EmptyHandleFifo(&r, &out, 4), 0);
    EXPECT_EQ(out, 3);
    // The 3 was read from the front, so the remaining 4 has to be moved to offset 0 before the
    // block is cut to size.
    Handle h = EndFillHandle(&r);
    ASSERT_EQ(GetHandleSize(h), 4);
    std::memcpy(&out, *h, 4);
    EXPECT_EQ(out, 4);
    DeleteHandle(h);
}

TEST(FillHandle, BottomFillingReversesAndEndTrims)
{
    FillHandleRec r;
    ASSERT_TRUE(InitFillHandle(&r, 8));
    for (int32_t v : {1, 2, 3})
        ASSERT_EQ(FillHandleAtBottom(&r, &v, 4), 0);
    Handle h = EndFillHandle(&r);
    ASSERT_EQ(GetHandleSize(h), 12);
    int32_t got[3];
    std::memcpy(got, *h, 12);
    EXPECT_EQ(got[0], 3);
    EXPECT_EQ(got[1], 2);
    EXPECT_EQ(got[2], 1);
    DeleteHandle(h);
}

// The insertion calls this in two ways: with an item it wants the order against the element at
// index, and without one it wants the byte offset of that element. The handle is dereferenced at
// each call because its block can move when it grows.
int32_t CompareInts(Handle h, const void* item, int32_t index)
{
    if (!item)
        return index * 4;
    int32_t v, e;
    std::memcpy(&v, item, 4);
    std::memcpy(&e, *h + index * 4, 4);
    return v < e ? -1 : (v > e ? 1 : 0);
}

TEST(FillHandle, OrderedInsertion)
{
    FillHandleRec r;
    ASSERT_TRUE(InitFillHandle(&r, 8));
    // With false as the last argument an equal item is dropped and the call still returns 0, so
    // only the count shows it.
    for (int32_t v : {5, 1, 9, 5, 3})
        ASSERT_EQ(OrderedInsertInHandle(&r, &v, 4, CompareInts, false), 0);
    EXPECT_EQ(GetFillHandleCount(&r), 4);   // the second 5 was dropped
    int32_t five = 5;
    ASSERT_EQ(OrderedInsertInHandle(&r, &five, 4, CompareInts, true), 0);
    std::vector<int32_t> got(5);
    std::memcpy(got.data(), *r.handle, 20);
    EXPECT_EQ(got, (std::vector<int32_t>{1, 3, 5, 5, 9}));
    EXPECT_EQ(GetFillHandleCount(&r), 5);
    DestroyFillHandle(&r);
}

TEST(FillHandle, ScratchBufferAndStrings)
{
    Ptr p = GetAJunkPtr(64);
    ASSERT_TRUE(p);
    // A smaller request gets the same block again, so the scratch pointer is shared and a second
    // user overwrites the first.
    EXPECT_EQ(GetAJunkPtr(8), p);
    DoneWithJunkPtr();

    unsigned char a[256], b[256];
    a[0] = 200;
    std::memset(a + 1, 'a', 200);
    b[0] = 100;
    std::memset(b + 1, 'b', 100);
    pStrcat(a, b);
    // 200 + 100 would be 300, but a length byte stops at 255, so only 55 characters of b are
    // appended.
    EXPECT_EQ(a[0], 255);
    EXPECT_EQ(a[200], 'a');
    EXPECT_EQ(a[201], 'b');
    EXPECT_EQ(a[255], 'b');
    unsigned char c[256];
    pStrcpy(c, b);
    EXPECT_EQ(0, std::memcmp(c, b, 101));
}

}  // namespace
