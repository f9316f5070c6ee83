/*
 * Tests the walks over an element table's display list, both the StartLoop, NextInLoop and EndLoop
 * cursor and the drivers that call a function for each element. The callbacks are plain functions,
 * so they report through globals that SetUp resets and tests clear between runs. A walk that
 * StartLoop begins keeps the table locked until EndLoop. Damaged tables are walked and edited too,
 * to show that walks end and unlinking stays inside the handle.
 */
#include "drawing/core/ElementLoop.h"

#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace drawing_test;

namespace {

std::vector<int16_t> gVisited;
// The slot at which Record answers 5 instead of 0; -1 matches no slot, so Record then answers 0
// throughout.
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
        static ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        gVisited.clear();
        gAnswerAt = -1;
    }
    // The tests hang no handles on the elements, so disposing of the table's own block is enough.
    void TearDown() override { DisposeHandle(table); }
    ElementTableHandle table;
};

// Having nothing to visit counts as success, 1, and so does having neither a table nor a window to
// take one from.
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
    // StartLoop already stands on the first element not skipped, so the body runs before
    // NextInLoop. Backward from 4, with 1 and 4 locked, that gives 3, 2, 0.
    ASSERT_EQ(StartLoop(0, table, &loop, 0, kElemFlagLocked), 1);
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
    // Makes the state differ from the default, so a StartLoop that reset it would show. It answers
    // 0 here, so no EndLoop follows to restore anything.
    HPurge(table);
    SignedByte before = HGetState(table);
    ElementLoopRec loop{};
    EXPECT_EQ(StartLoop(0, table, &loop, 1, kElemFlagSelected), 0);
    EXPECT_EQ(HGetState(table), before);
    HNoPurge(table);
}

// ProcessLoop visits every element whatever the callbacks answer. Process1Loop stops at the first
// answer other than 0 and passes it on: here 5, after visiting 0 and 1.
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
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    (*GetWindowState(w))->classData = table;
    EXPECT_EQ(ProcessLoop(w, AnswerOne, ElementTableHandle()), 1);
    EXPECT_EQ(gVisited.size(), 1u);
}

// Damaged links, as a table read from a document may hold them: every walk ends within the table's slot
// count, never reads past the handle and reports the damage.
struct DamageCase {
    const char* why;
    void (*damage)(ElementTableHandle table);   // the table holds elements 0 to 4 in order
    // 1 walks forward by next, 0 backward by previous; each case names the direction that meets
    // its damage.
    int16_t direction;
};
const DamageCase kDamageCases[] = {
    {"next of the last back to the first", [](ElementTableHandle t) { ElementAt(t, 4)->next = 0; }, 1},
    {"next of an element to itself", [](ElementTableHandle t) { ElementAt(t, 2)->next = 2; }, 1},
    {"previous of the first to the last", [](ElementTableHandle t) { ElementAt(t, 0)->previous = 4; }, 0},
    {"next past the slots", [](ElementTableHandle t) { ElementAt(t, 1)->next = (*t)->capacity; }, 1},
    {"a negative link other than -1", [](ElementTableHandle t) { ElementAt(t, 3)->previous = -7; }, 0},
    {"first past the slots", [](ElementTableHandle t) { (*t)->first = 500; }, 1},
    {"capacity beyond the handle", [](ElementTableHandle t) { (*t)->capacity = 40; }, 1},
};

TEST_F(ElementLoopTest, DamagedLinksEndEveryWalkWithTheDamageCode)
{
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.why);
        ElementTableHandle t;
        ASSERT_EQ(MakeNewElemTable(&t, 0), 1);
        for (int i = 0; i < 5; ++i)
            NewElement(0, t);
        // Read before the damage, because one case overwrites capacity. It bounds the visits and
        // is put back before the table is disposed of.
        const int16_t slots = (*t)->capacity;
        c.damage(t);

        ElementLoopRec loop{};
        int visits = 0;
        // Damage in the header may stop StartLoop itself, while a bad link shows only at a later
        // step, so the status is checked outside this branch. The bound on visits turns an endless
        // walk into a failure.
        if (StartLoop(0, t, &loop, c.direction, 0)) {
            do
                ASSERT_LE(++visits, slots);
            while (NextInLoop(&loop));
            EndLoop(&loop);
        }
        EXPECT_EQ(loop.status, kElemTableDamaged);
        EXPECT_EQ(HGetState(t) & kHandleLockedMask, 0);

        if (c.direction == 1) {   // the drivers and ForEachLinked walk forward
            OSErr status = noErr;
            gVisited.clear();
            EXPECT_EQ(ProcessLoop(0, AnswerOne, t, &status), 0) << "not every element was visited";
            EXPECT_EQ(status, kElemTableDamaged);
            EXPECT_LE(gVisited.size(), size_t(slots));
            status = noErr;
            // gAnswerAt is still -1, so no answer from Record can end the walk before it reaches
            // the damage.
            Process1Loop(0, Record, t, &status);
            EXPECT_EQ(status, kElemTableDamaged);
            EXPECT_EQ(ForEachLinked(t, [](int16_t) {}), kElemTableDamaged);
            EXPECT_LE(CountTable(t, 0), slots);
        }
        (*t)->capacity = slots;
        DisposeHandle(t);
    }
}

// Taking an element out of a list whose links name no slot mends only what lies inside the table: the
// header's end moves past the element, and nothing is written through the bad link.
TEST_F(ElementLoopTest, UnlinkingThroughDamagedLinksStaysInsideTheTable)
{
    // A 0 in badPrevious or badNext leaves that link alone; first and last are what the header
    // must hold afterwards. In the first case element 0 goes while its next is still 1, so first
    // becomes 1 and last stays 4.
    struct Case { const char* why; int16_t index; int16_t badPrevious; int16_t badNext; int16_t first; int16_t last; };
    const Case cases[] = {
        {"first element, previous far below the slots", 0, -7, 0, 1, 4},
        {"last element, next past the slots", 4, 0, 30000, 0, 3},
        {"middle element, both links out of range", 2, -300, 20000, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ElementTableHandle t;
        ASSERT_EQ(MakeNewElemTable(&t, 0), 1);
        for (int i = 0; i < 5; ++i)
            NewElement(0, t);
        if (c.badPrevious)
            ElementAt(t, c.index)->previous = c.badPrevious;
        if (c.badNext)
            ElementAt(t, c.index)->next = c.badNext;
        const int32_t size = GetHandleSize(t);
        DeleteAnElement(t, c.index);
        EXPECT_EQ(GetHandleSize(t), size);
        // The unary plus makes a temporary value, so the macro binds no reference to the field
        // itself.
        EXPECT_EQ(+(*t)->first, c.first);
        EXPECT_EQ(+(*t)->last, c.last);
        DisposeHandle(t);
    }
}

TEST(FastClearMemTest, ClearsCountBytesOnly)
{
    char buf[4] = {1, 2, 3, 4};
    FastClearMem(0, buf);
    // A negative count must write nothing, just like 0; taken as unsigned it would be an enormous
    // length.
    FastClearMem(-3, buf);
    EXPECT_EQ(buf[0], 1);
    FastClearMem(2, buf);
    EXPECT_EQ(buf[1], 0);
    EXPECT_EQ(buf[2], 3);
}

}  // namespace
