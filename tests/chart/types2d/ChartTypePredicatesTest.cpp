// ChartTypePredicatesTest.cpp - the chart-type groups over every type number and a few outside 1-76.
#include "chart/types2d/ChartTypePredicates.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ChartTypePredicates, EachGroupHoldsExactlyItsTypes)
{
    struct Case {
        const char* name;
        int16_t (*predicate)(int16_t);
        std::set<int16_t> members;
    };
    const Case cases[] = {
        {"bar", ItIsABarTypeChart, {1, 17, 64, 66, 71, 73}},
        {"column", ItIsAColumnTypeChart, {2, 18, 63, 65, 70, 72}},
        {"stacked", ItIsAStackedTypeChart, {17, 18, 65, 66, 69, 72, 73}},
        {"segmentation", ItIsASegmentationChart, {63, 64, 65, 66}},
        {"cake", ItIsACakeChart, {68, 69}},
        {"floating (not the floating stacked 72, 73)", ItIsAFloatingChart, {70, 71}},
    };
    for (const Case& c : cases)
        for (int type = -2; type <= 80; ++type)
            EXPECT_EQ(c.predicate(int16_t(type)), c.members.count(int16_t(type)) ? 1 : 0)
                << c.name << " type " << type;
}

}  // namespace
