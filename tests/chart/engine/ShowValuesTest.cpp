// ShowValuesTest.cpp - layering a chart's elements by part: to the front or the back of the display list,
// keeping their order, and on tables that are empty or damaged.
#include "chart/engine/ShowValues.h"

#include "chart/engine/ChartGlobals.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

struct Layers {
    explicit Layers(std::initializer_list<int16_t> parts)
    {
        EXPECT_EQ(MakeNewElemTable(&theEHH, 0), 1);
        for (int16_t part : parts) {
            const int16_t i = MakeNewElement(0, theEHH, kDrawingTypeRect, 0);
            ElementAt(theEHH, i)->partId = part;
            ElementAt(theEHH, i)->series = int16_t(i);   // tells equal parts apart
        }
    }
    ~Layers()
    {
        DeleteATable(0, theEHH, 0);
        theEHH = nullptr;
    }
    std::vector<int> Order() const   // part * 100 + element index
    {
        std::vector<int> order;
        ForEachLinked(theEHH, [&](int16_t i) { order.push_back(ElementAt(theEHH, i)->partId * 100 + i); });
        return order;
    }
};

TEST(MoveToLast, MovesEveryElementOfThePartInOrder)
{
    Layers layers{-45, 3, 45, 4, 45};
    MoveToLast(45);
    EXPECT_EQ(layers.Order(), (std::vector<int>{301, 403, -4500, 4502, 4504})) << "the sign is not compared";
    MoveToFirst(-3);
    EXPECT_EQ(layers.Order(), (std::vector<int>{301, 403, -4500, 4502, 4504}));
    MoveToFirst(4);
    EXPECT_EQ(layers.Order(), (std::vector<int>{403, 301, -4500, 4502, 4504}));
    MoveToLast(7);
    EXPECT_EQ(layers.Order(), (std::vector<int>{403, 301, -4500, 4502, 4504})) << "no element of the part";
}

TEST(MoveToLast, EveryElementMatchingIsVisitedOnce)
{
    Layers layers{5, 5, 5};
    MoveToLast(5);
    EXPECT_EQ(layers.Order(), (std::vector<int>{500, 501, 502}));
    MoveToFirst(5);
    EXPECT_EQ(layers.Order(), (std::vector<int>{500, 501, 502}));
}

TEST(MoveToLast, EmptyMissingAndDamagedTablesAreLeftAlone)
{
    {
        Layers empty{};
        MoveToLast(5);
        MoveToFirst(5);
        EXPECT_TRUE(empty.Order().empty());
    }
    theEHH = nullptr;
    MoveToLast(5);
    MoveToFirst(5);
    Layers cycle{5, 6, 5};
    ElementAt(theEHH, 2)->next = 0;   // the list runs back to its start
    MoveToLast(5);
    MoveToFirst(5);
    SUCCEED() << "the walks ended";
    ElementAt(theEHH, int16_t((*theEHH)->last))->next = -1;
}

}  // namespace
