// HandlesTest.cpp - handles as ids: allocation, growth and shrink, lock state, stale ids, the heap limit.
#include "toolbox/memory/Handles.h"
#include "toolbox/memory/Procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Restores an unlimited heap after each test that sets a limit.
struct HeapLimitGuard {
    explicit HeapLimitGuard(int64_t extra) { SetHeapLimit(HeapBytesInUse() + extra); }
    ~HeapLimitGuard() { SetHeapLimit(0); }
};

void Fill(Handle h, char base)
{
    for (Size i = 0; i < GetHandleSize(h); ++i)
        (*h)[i] = static_cast<char>(base + i);
}

bool Holds(Handle h, char base, Size count)
{
    for (Size i = 0; i < count; ++i)
        if ((*h)[i] != static_cast<char>(base + i))
            return false;
    return true;
}

struct ResizeCase {
    Size from, to;
    bool locked;
    OSErr want;
    const char* why;
};
constexpr ResizeCase kResizeCases[] = {
    {16, 16, false, noErr, "same size"},
    {16, 8, false, noErr, "shrink keeps the first bytes"},
    {16, 0, false, noErr, "shrink to zero keeps a real block"},
    {16, 100000, false, noErr, "growth moves the block and keeps the bytes"},
    {16, 100000, true, memFullErr, "a locked block cannot move"},
    {16, -1, false, memFullErr, "negative sizes are refused"},
};

TEST(Handles, ResizeKeepsContentsAndAnswersItsCodes)
{
    for (const ResizeCase& c : kResizeCases) {
        Handle h = NewHandle(c.from);
        ASSERT_TRUE(h) << c.why;
        Fill(h, 'a');
        char* before = *h;
        if (c.locked)
            HLock(h);
        SetHandleSize(h, c.to);
        EXPECT_EQ(MemError(), c.want) << c.why;
        Size kept = c.want == noErr ? std::min(c.from, c.to) : c.from;
        EXPECT_EQ(GetHandleSize(h), c.want == noErr ? c.to : c.from) << c.why;
        EXPECT_TRUE(Holds(h, 'a', kept)) << c.why;
        if (c.locked) {
            EXPECT_EQ(*h, before) << "a locked block stays put: " << c.why;
        }
        EXPECT_NE(*h, nullptr) << c.why;
        DisposeHandle(h);
    }
}

TEST(Handles, TheMasterPointerFollowsAMovedBlock)
{
    Handle h = NewHandleClear(8);
    char*& master = *h;   // callers may keep the master pointer's address, never the block's
    char* before = master;
    // Past the C library's largest threshold for mapping blocks of their own (32 MB), so the block moves
    // whatever the heap looks like after the tests before this one; a smaller block may grow in place.
    SetHandleSize(h, 64 << 20);
    EXPECT_NE(master, before);
    EXPECT_EQ(master, *h);
    DisposeHandle(h);
}

// A handle grown a step at a time (as cell blocks and lists grow) keeps its exact size and every byte
// through the reallocations that leave room for the steps to come, and a block stays put while it shrinks
// and grows back within that room.
TEST(Handles, StepwiseGrowthKeepsEveryByte)
{
    constexpr Size kStep = 256, kSteps = 4096;
    Handle h = NewHandle(0);
    ASSERT_TRUE(h);
    for (Size n = 1; n <= kSteps; ++n) {
        SetHandleSize(h, n * kStep);
        ASSERT_EQ(MemError(), noErr);
        ASSERT_EQ(GetHandleSize(h), n * kStep);
        std::memset(*h + (n - 1) * kStep, static_cast<int>(n & 0x7F), static_cast<size_t>(kStep));
    }
    for (Size n = 1; n <= kSteps; ++n)
        ASSERT_EQ((*h)[(n - 1) * kStep], static_cast<char>(n & 0x7F)) << "step " << n;
    if (!MovingHandlesMode()) {   // there every growth moves the block
        char* at = *h;
        SetHandleSize(h, kStep);
        SetHandleSize(h, 2 * kStep);
        EXPECT_EQ(*h, at);
        EXPECT_EQ((*h)[0], 1);
    }
    DisposeHandle(h);
}

// Room reserved ahead changes neither the size nor the bytes, and the handle then grows into it a step at a
// time without moving; a locked block and a bad handle are left as they are.
TEST(Handles, ReservedRoomIsGrownIntoWithoutMoving)
{
    constexpr Size kStep = 256, kSteps = 2048;
    Handle h = NewHandle(4);
    ASSERT_TRUE(h);
    std::memcpy(*h, "abcd", 4);
    ReserveHandleSize(h, kStep * kSteps);
    ASSERT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 4);
    EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
    char* at = *h;
    for (Size n = 1; n <= kSteps; ++n)
        SetHandleSize(h, n * kStep);
    if (!MovingHandlesMode()) {   // there every growth moves the block
        EXPECT_EQ(*h, at);
    }
    EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
    HLock(h);
    char* locked = *h;
    ReserveHandleSize(h, 8 * kStep * kSteps);
    EXPECT_EQ(*h, locked);
    EXPECT_EQ(GetHandleSize(h), kSteps * kStep);
    HUnlock(h);
    DisposeHandle(h);
    ReserveHandleSize(h, 16);
    EXPECT_NE(MemError(), noErr) << "a disposed handle";
}

TEST(Handles, DisposedAndNeverIssuedIdsAreNotLive)
{
    Handle h = NewHandle(4);
    ASSERT_TRUE(IsValidHandleId(h));
    DisposeHandle(h);
    EXPECT_FALSE(IsValidHandleId(h));
    EXPECT_EQ(GetHandleSize(h), 0);
    EXPECT_EQ(MemError(), memWZErr);

    Handle again = NewHandle(4);   // the slot may be reused, but under another id
    EXPECT_NE(again.Id(), h.Id());
    EXPECT_FALSE(IsValidHandleId(h));

    // A live slot named with another generation (a stale or foreign id whose slot was reissued) is refused.
    for (uint32_t generation : {1u, 0x3FFu}) {
        Handle foreign = Handle::FromId(again.Id() ^ (generation << 22));
        EXPECT_FALSE(IsValidHandleId(foreign)) << generation;
        EXPECT_EQ(GetHandleSize(foreign), 0) << generation;
        EXPECT_EQ(MemError(), memWZErr) << generation;
    }
    EXPECT_EQ(GetHandleSize(again), 4);
    EXPECT_EQ(MemError(), noErr);

    for (uint32_t id : {0x3FFFFFu, 0x12345u, 0xFFFFFFFFu}) {
        Handle never = Handle::FromId(id);
        EXPECT_FALSE(IsValidHandleId(never)) << id;
        SetHandleSize(never, 10);
        EXPECT_EQ(MemError(), memWZErr) << id;
    }
    DisposeHandle(Handle());
    EXPECT_EQ(MemError(), nilHandleErr);
    DisposeHandle(again);
}

// Only the checked build (fuzz and sanitizer trees) stops on a stale dereference; the others read the slot.
TEST(Handles, ADisposedIdStopsTheCheckedBuildWhereItIsDereferenced)
{
#if !defined(CORVANTINE_CHECKED_HANDLES)
    GTEST_SKIP() << "built without CORVANTINE_CHECKED_HANDLES";
#else
    EXPECT_DEATH(
        {
            Handle h = NewHandle(4);
            DisposeHandle(h);
            Handle again = NewHandle(4);
            (void)*h;
            DisposeHandle(again);
            exit(0);
        },
        "dereferenced after it was disposed");
    Handle h = NewHandle(4);
    EXPECT_NE(*h, nullptr);   // a live id passes
    EXPECT_EQ(*Handle(), nullptr);   // the null id names the never-issued slot 0
    DisposeHandle(h);
#endif
}

TEST(Handles, LockAndPurgeStateRoundTrips)
{
    Handle h = NewHandle(4);
    EXPECT_EQ(HGetState(h), 0);
    HLock(h);
    HPurge(h);
    SignedByte state = HGetState(h);
    EXPECT_EQ(state & kHandleLockedMask, kHandleLockedMask);
    EXPECT_EQ(state & kHandlePurgeableMask, kHandlePurgeableMask);
    HUnlock(h);
    HNoPurge(h);
    EXPECT_EQ(HGetState(h), 0);
    HSetState(h, state);
    EXPECT_EQ(HGetState(h), state);
    DisposeHandle(h);
}

TEST(Handles, EmptyAndReallocate)
{
    Handle h = NewHandle(64);
    int64_t used = HeapBytesInUse();
    EmptyHandle(h);
    EXPECT_EQ(*h, nullptr);
    EXPECT_TRUE(IsValidHandleId(h));
    EXPECT_EQ(HeapBytesInUse(), used - 64);
    ReallocateHandle(h, 32);
    EXPECT_NE(*h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 32);
    DisposeHandle(h);
}

TEST(Handles, PurgeMemEmptiesOnlyPurgeableUnlockedHandles)
{
    Handle keep = NewHandle(1000), purge = NewHandle(1000), locked = NewHandle(1000);
    HPurge(purge);
    HPurge(locked);
    HLock(locked);
    HeapLimitGuard guard(100);
    PurgeMem(1100);   // needs the purgeable block's 1,000 bytes
    EXPECT_EQ(MemError(), noErr);
    EXPECT_NE(*keep, nullptr);
    EXPECT_EQ(*purge, nullptr);
    EXPECT_NE(*locked, nullptr);
    for (Handle h : {keep, purge, locked})
        DisposeHandle(h);
}

TEST(Handles, CopiesAndAppends)
{
    const char text[] = "abcdef";
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand(text, &h, 6), noErr);
    Handle copy = h;
    ASSERT_EQ(HandToHand(&copy), noErr);
    EXPECT_NE(copy, h);
    ASSERT_EQ(HandAndHand(h, copy), noErr);
    ASSERT_EQ(PtrAndHand(*copy, copy, 3), noErr);   // a source inside the growing block itself
    EXPECT_EQ(std::string(*copy, GetHandleSize(copy)), "abcdefabcdefabc");
    EXPECT_EQ(RecoverHandle(*copy), copy);
    DisposeHandle(h);
    DisposeHandle(copy);
}

TEST(Handles, TheHeapLimitFailsCleanlyAndChangesNothing)
{
    Handle h = NewHandle(100);
    Fill(h, 'x');
    HeapLimitGuard guard(1000);
    EXPECT_FALSE(NewHandle(2000));
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(NewPtr(2000), nullptr);
    EXPECT_EQ(MemError(), memFullErr);

    char* before = *h;
    SetHandleSize(h, 5000);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetHandleSize(h), 100);
    EXPECT_EQ(*h, before);
    EXPECT_TRUE(Holds(h, 'x', 100));
    EXPECT_EQ(PtrAndHand("abc", h, 2000), memFullErr);
    EXPECT_EQ(GetHandleSize(h), 100);

    EXPECT_LE(MaxBlock(), 1000);
    Handle fits = NewHandle(500);
    EXPECT_TRUE(fits);
    DisposeHandle(fits);
    DisposeHandle(h);
}

// Run with CORVANTINE_MOVING_HANDLES=1 (the MovingHandles test of tests/toolbox); skipped otherwise.
class MovingHandles : public testing::Test {
protected:
    void SetUp() override
    {
        if (!MovingHandlesMode())
            GTEST_SKIP() << "needs CORVANTINE_MOVING_HANDLES=1 at start-up";
    }
};

TEST_F(MovingHandles, EveryGrowthMoveHHiAndCompactMemMoveAnUnlockedBlock)
{
    Handle h = NewHandle(16);
    Fill(h, 'a');
    char* before = *h;
    SetHandleSize(h, 17);   // one byte, well inside malloc's allocation
    ASSERT_EQ(MemError(), noErr);
    EXPECT_NE(*h, before);
    EXPECT_TRUE(Holds(h, 'a', 16));

    before = *h;
    SetHandleSize(h, 8);
    EXPECT_EQ(*h, before) << "a shrink stays in place";

    const char tail[] = "xyz";
    for (auto grow : {+[](Handle g) { PtrAndHand("xyz", g, 3); },
                      +[](Handle g) { PtrToXHand(*g, g, GetHandleSize(g) + 1); },
                      +[](Handle g) { MoveHHi(g); },
                      +[](Handle) { CompactMem(1); }}) {
        before = *h;
        Size size = GetHandleSize(h);
        grow(h);
        EXPECT_NE(*h, before);
        EXPECT_GE(GetHandleSize(h), size);
        EXPECT_TRUE(Holds(h, 'a', 8));
    }
    EXPECT_EQ(memcmp(*h + 8, tail, 3), 0);

    before = *h;
    HLockHi(h);
    EXPECT_NE(*h, before) << "moved, then locked";
    EXPECT_EQ(HGetState(h) & kHandleLockedMask, kHandleLockedMask);
    DisposeHandle(h);
}

TEST_F(MovingHandles, ALockedBlockStaysPut)
{
    Handle h = NewHandle(16);
    SetHandleSize(h, 12);   // a shrink stays in place, so the allocation keeps room for 16 bytes
    Fill(h, 'k');
    HLock(h);
    char* before = *h;
    SetHandleSize(h, 16);
    EXPECT_EQ(MemError(), noErr) << "room inside the allocation: grows in place";
    MoveHHi(h);
    CompactMem(1);
    EXPECT_EQ(*h, before);
    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(*h, before);
    EXPECT_TRUE(Holds(h, 'k', 12));
    HUnlock(h);
    DisposeHandle(h);
}

TEST_F(MovingHandles, AWriteThroughAStalePointerIsCaught)
{
    EXPECT_DEATH(
        {
            Handle h = NewHandle(16);
            char* stale = *h;
            SetHandleSize(h, 32);
            stale[3] = 'x';
            exit(0);   // the left block is checked at exit at the latest
        },
        "after its handle moved away|use-after-free");
}

TEST(Pointers, OnlyLiveBlocksAreDisposed)
{
    Ptr p = NewPtrClear(12);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPtrSize(p), 12);
    EXPECT_TRUE(IsLivePtr(p));
    DisposePtr(p);
    EXPECT_FALSE(IsLivePtr(p));
    DisposePtr(p);   // a second dispose is refused, not a double free
    EXPECT_EQ(MemError(), memWZErr);
}

int Twice(int x) { return 2 * x; }
double Half(double x) { return x / 2; }

TEST(Procedures, IdsAreStableAndTyped)
{
    ProcID twice = ProcedureID(&Twice);
    EXPECT_NE(twice, 0u);
    EXPECT_EQ(ProcedureID(&Twice), twice);
    EXPECT_NE(ProcedureID(&Half), twice);
    EXPECT_EQ(ProcedureOf<int(int)>(twice)(21), 42);
    EXPECT_EQ(ProcedureOf<double(double)>(twice), nullptr) << "looked up as the wrong type";
    EXPECT_EQ(ProcedureOf<int(int)>(0xFFFFFF), nullptr) << "never issued";
    EXPECT_EQ(ProcedureID<int(int)>(nullptr), 0u);
}

template <int N>
int AddN(int x)
{
    return x + N;
}

template <int... N>
std::vector<int (*)(int)> AddProcedures(std::integer_sequence<int, N...>)
{
    return {&AddN<N>...};
}

TEST(Procedures, EachKeepsItsIdWhileManyOthersAreAskedForBetween)
{
    // More procedures than the registry keeps recent answers for, asked for in turn: every answer is the id
    // first issued.
    const std::vector<int (*)(int)> procs = AddProcedures(std::make_integer_sequence<int, 300>());
    std::vector<ProcID> first;
    for (auto* p : procs)
        first.push_back(ProcedureID(p));
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < procs.size(); ++i) {
            const size_t at = (i * 7 + round) % procs.size();
            ASSERT_EQ(ProcedureID(procs[at]), first[at]) << at;
            ASSERT_EQ(ProcedureOf<int(int)>(first[at]), procs[at]) << at;
        }
}

TEST(Procedures, OneAddressUnderTwoTypesKeepsTwoIdsWhicheverWasAskedForLast)
{
    // A procedure cast to another signature (as a record's procedure may be) is another id.
    auto* asDouble = reinterpret_cast<double (*)(double)>(reinterpret_cast<void (*)()>(&Twice));
    const ProcID intId = ProcedureID(&Twice);
    const ProcID doubleId = ProcedureID(asDouble);
    EXPECT_NE(intId, doubleId);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ProcedureID(&Twice), intId);
        EXPECT_EQ(ProcedureID(asDouble), doubleId);
    }
    EXPECT_EQ(ProcedureOf<int(int)>(doubleId), nullptr);
    EXPECT_EQ(ProcedureOf<double(double)>(doubleId), asDouble);
}

}  // namespace
