// A randomized model test of the display list and free list: every operation is mirrored on a plain
// model and the table's invariants and order are checked after each step.
#include "drawing/core/ElementTable.h"

#include "drawing/core/ElementCopy.h"
#include "drawing/editor/ElementTables.h"

#include "tests/drawing/core/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <set>

using namespace drawing_test;

namespace {

// Pairs one table with the contents it should have. An element number sits in order while it is
// linked, in unlinked after RemoveElement, and in neither once its slot is free, so the operations
// below move numbers between the two sets exactly as they call the table.
struct Model {
    ElementTableHandle table;
    std::list<int16_t> order;      // the display list
    std::set<int16_t> unlinked;    // removed, neither linked nor free

    // Follows next from first and stops only at -1, so a circular list would never end. Check
    // therefore asks CheckTable first, and its ASSERT returns before this walk when a fault is
    // reported.
    std::vector<int16_t> Actual() const
    {
        std::vector<int16_t> v;
        for (int16_t i = (*table)->first; i != -1; i = ElementAt(table, i)->next)
            v.push_back(i);
        return v;
    }
    void Check() const
    {
        ASSERT_EQ(CheckTable(table), "");
        ASSERT_EQ(Actual(), std::vector<int16_t>(order.begin(), order.end()));
        // Removed elements still occupy their slots and stay in count, while CountTable sees
        // linked ones only. With five linked and two removed, count is 7 and CountTable answers 5.
        ASSERT_EQ((*table)->count, static_cast<int16_t>(order.size() + unlinked.size()));
        ASSERT_EQ(CountTable(table, 0), static_cast<int16_t>(order.size()));
    }
};

// The container must not be empty: size() - 1 would wrap round to the largest size_t and the
// iterator would run past the end.
template <typename C>
int16_t Pick(const C& c, std::mt19937& rng)
{
    auto it = c.begin();
    std::advance(it, std::uniform_int_distribution<size_t>(0, c.size() - 1)(rng));
    return *it;
}

TEST(ElementModel, RandomOperationsKeepInvariants)
{
    static ReserveSetUp reserve;
    // A fixed seed repeats the same operations on each run, so the step number in a failure
    // message can be reached again.
    std::mt19937 rng(20261216);
    Model a;
    Model b;
    ASSERT_EQ(MakeNewElemTable(&a.table, 0), 1);
    ASSERT_EQ(MakeNewElemTable(&b.table, 0), 1);
    int32_t tag = 0;
    for (int step = 0; step < 20000; ++step) {
        if (step % 2500 == 0) {   // a whole-table copy keeps the display order and owns nothing of its source
            ElementTableHandle clone;
            ASSERT_EQ(CloneTable(0, a.table, &clone, 0, 0), 1);
            ASSERT_EQ(CheckTable(clone), "");
            std::vector<int32_t> want;
            std::vector<int32_t> got;
            // Compares the tags in typeData[0], not element numbers, because only the order has to
            // match and the clone may number its slots differently.
            for (int16_t i : a.order)
                want.push_back(ElementAt(a.table, i)->typeData[0]);
            for (int16_t i = (*clone)->first; i != -1; i = ElementAt(clone, i)->next)
                got.push_back(ElementAt(clone, i)->typeData[0]);
            ASSERT_EQ(got, want);
            DeleteATable(0, clone, 0);
        }
        Model& m = (rng() & 1) ? a : b;
        Model& other = &m == &a ? b : a;
        int op = std::uniform_int_distribution<int>(0, 9)(rng);
        // An empty display list forces an add, whatever was drawn, so the later branches that call
        // Pick on m.order have something to pick.
        if (op <= 2 || m.order.empty()) {           // add (biased so the tables grow)
            int16_t i = NewElement(0, m.table);
            ASSERT_GE(i, 0);
            ElementAt(m.table, i)->type = kDrawingTypeRect;
            ElementAt(m.table, i)->typeData[0] = ++tag;
            m.order.push_back(i);
        } else if (op == 3) {                       // delete a linked element
            int16_t i = Pick(m.order, rng);
            DeleteAnElement(m.table, i);
            m.order.remove(i);
        } else if (op == 4) {                       // unlink
            int16_t i = Pick(m.order, rng);
            RemoveElement(m.table, i);
            m.order.remove(i);
            m.unlinked.insert(i);
        } else if (op == 5 && !m.unlinked.empty()) {   // link before or after another element
            int16_t i = Pick(m.unlinked, rng);
            m.unlinked.erase(i);
            if (m.order.empty() || (rng() & 1)) {
                int16_t after = m.order.empty() ? -1 : Pick(m.order, rng);
                InsertAfter(m.table, i, after);
                // InsertAfter takes -1 to mean the front, which is begin() in the model. Otherwise
                // the new entry goes before the successor of after.
                auto it = after == -1 ? m.order.begin() : std::next(std::find(m.order.begin(), m.order.end(), after));
                m.order.insert(it, i);
            } else {
                int16_t before = Pick(m.order, rng);
                InsertBefore(m.table, i, before);
                m.order.insert(std::find(m.order.begin(), m.order.end(), before), i);
            }
        } else if (op == 6 && !m.unlinked.empty()) {   // free an unlinked element
            int16_t i = Pick(m.unlinked, rng);
            // The flag tells DeleteAnElement that the element is in no list. A removed element
            // links to itself, so its links must not be used to join neighbours.
            ElementAt(m.table, i)->flags |= kElemFlagUnlinked;
            DeleteAnElement(m.table, i);
            m.unlinked.erase(i);
        } else if (op == 7) {                       // move to front or back
            int16_t i = Pick(m.order, rng);
            RemoveElement(m.table, i);
            m.order.remove(i);
            bool front = rng() & 1;
            // last is read after the removal. If i was the last element, the old value would name
            // i itself.
            InsertAfter(m.table, i, front ? int16_t(-1) : (*m.table)->last);
            if (front)
                m.order.push_front(i);
            else
                m.order.push_back(i);
        } else if (op == 8 && !m.order.empty()) {   // copy an element into the other table
            int16_t i = Pick(m.order, rng);
            int16_t j = NewElement(0, other.table);
            ASSERT_GE(j, 0);
            CopyElement(ElementAt(m.table, i), ElementAt(other.table, j));
            other.order.push_back(j);
        } else if (op == 9) {   // take out onto a chain and put back at the end
            int16_t i = Pick(m.order, rng);
            // With the chain empty at -1, TakeOut leaves i as its only member, so chain can be
            // inserted as a single element.
            int16_t chain = -1;
            TakeOut(m.table, i, &chain);
            m.order.remove(i);
            InsertAfter(m.table, chain, (*m.table)->last);
            m.order.push_back(chain);
        }
        // An ASSERT inside Check leaves only Check, so this wrapper is what ends the test. Both
        // tables are checked because the copy operation changes the other one.
        ASSERT_NO_FATAL_FAILURE(m.Check()) << "step " << step;
        ASSERT_NO_FATAL_FAILURE(other.Check()) << "step " << step;
    }
    // Adds are three draws in ten and copies one, against two that free a slot, a gain of about
    // 0.2 per step. Over 20000 steps that is some 4000 elements, near 2000 for each table, so the
    // run is known to have grown them many times.
    EXPECT_GT((*a.table)->capacity, 1000);
    DisposeHandle(a.table);
    DisposeHandle(b.table);
}

TEST(ElementModel, GrowsToTheLimitWithChurn)
{
    static ReserveSetUp reserve;
    std::mt19937 rng(7);
    Model m;
    ASSERT_EQ(MakeNewElemTable(&m.table, 0), 1);
    // Fill to the limit while deleting now and then, so freed low slots are reused first.
    while (true) {
        int16_t i = NewElement(0, m.table);
        if (i < 0)
            break;
        m.order.push_back(i);
        if (rng() % 8 == 0) {
            int16_t d = Pick(m.order, rng);
            DeleteAnElement(m.table, d);
            m.order.remove(d);
        }
        // The full check walks the whole table, so it runs only at multiples of 4000. The size
        // rises by at most one per round and cannot jump over a multiple.
        if (m.order.size() % 4000 == 0) {
            ASSERT_NO_FATAL_FAILURE(m.Check());
        }
    }
    ASSERT_NO_FATAL_FAILURE(m.Check());
    EXPECT_EQ(m.order.size(), size_t(kMaxElements));
    // Growth goes in steps of slots and can pass the limit. What is left on the free list at the
    // end are those surplus slots, numbered from kMaxElements up, which NewElement refuses to hand
    // out.
    EXPECT_EQ((*m.table)->freeHead >= kMaxElements, true);
    DisposeHandle(m.table);
}

}  // namespace
