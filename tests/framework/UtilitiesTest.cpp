// UtilitiesTest.cpp - zero-filled blocks, clones, and the validity tests that guard every dispose.
#include "framework/Utilities.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Utilities, ZeroFilledBlocksAndClones)
{
    Handle h = NewZeroHandle(64);
    ASSERT_TRUE(h);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ((*h)[i], 0);
    std::memcpy(*h, "sixty-four", 10);
    // The clone must be a block of its own with all 64 bytes equal, the zeros after the text
    // included.
    Handle copy = CloneHandle(h);
    ASSERT_TRUE(copy);
    EXPECT_NE(*copy, *h);
    EXPECT_EQ(GetHandleSize(copy), 64);
    EXPECT_EQ(std::memcmp(*copy, *h, 64), 0);
    EXPECT_FALSE(CloneHandle(nullptr));

    Ptr p = NewZeroPtr(32);
    ASSERT_NE(p, nullptr);
    std::memset(p, 7, 32);
    // One byte less than the block, so the last 7 betrays a clear that runs over.
    vClearMem(p, 31);
    EXPECT_EQ(p[30], 0);
    EXPECT_EQ(p[31], 7) << "exactly `length` bytes";
    DeletePtr(p);
    DeleteHandle(h);
    DeleteHandle(copy);
}

TEST(Utilities, IsValidHdlIsExact)
{
    Handle h = NewHandle(8);
    EXPECT_TRUE(IsValidHdl(h));
    EmptyHandle(h);
    EXPECT_FALSE(IsValidHdl(h)) << "an emptied handle has a null master pointer";
    // Gives the emptied handle a block again, so it is valid when DeleteHandle is asked to dispose
    // of it.
    ReallocateHandle(h, 8);
    EXPECT_TRUE(DeleteHandle(h));
    EXPECT_FALSE(IsValidHdl(h)) << "disposed";
    EXPECT_FALSE(DeleteHandle(h)) << "a second delete is refused";
    EXPECT_FALSE(DeleteHandle(nullptr));
    EXPECT_FALSE(IsValidHdl(Handle::FromId(0x00ABCDEF))) << "never issued";
}

TEST(Utilities, IsValidPtrAcceptsOnlyLiveBlocks)
{
    int onStack = 0;
    EXPECT_TRUE(IsSafeAddress(&onStack));
    EXPECT_FALSE(IsSafeAddress(nullptr));
    EXPECT_FALSE(IsSafeAddress(reinterpret_cast<void*>(0x10)));
    EXPECT_FALSE(IsValidPtr(&onStack)) << "readable, but not a block of ours";

    Ptr p = NewPtr(16);
    EXPECT_TRUE(IsValidPtr(p));
    EXPECT_FALSE(IsValidPtr(p + 1)) << "odd";
    DeletePtr(p);
    EXPECT_FALSE(IsValidPtr(p));
    DeletePtr(p);   // stale: ignored
}

// Supplies a real function address for ProcedureID; it is never called here.
int Answer() { return 42; }

TEST(Utilities, ProcedureChecks)
{
    EXPECT_FALSE(PtrGood(0));
    ProcPtr proc = ProcedureID(&Answer);
    EXPECT_TRUE(PtrGood(proc));

    // The handle itself is valid, but it holds zero, the value PtrGood refused above. HandleGood
    // therefore has to look at both the handle and the procedure stored in it.
    ProcHandle h(NewZeroHandle(sizeof(ProcPtr)));
    EXPECT_FALSE(HandleGood(h)) << "holds no procedure";
    **h = proc;
    EXPECT_TRUE(HandleGood(h));
    EXPECT_FALSE(HandleGood(ProcHandle()));
    DeleteHandle(h);
}

}  // namespace
