#include "formula/Sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// The items the procedures sort, and a log of the calls.
std::vector<int> gItems;
int gCompares = 0;
int gSwaps = 0;

int16_t CompareItems(int16_t a, int16_t b)
{
    ++gCompares;
    return gItems[a] > gItems[b] ? 1 : (gItems[a] < gItems[b] ? -1 : 0);
}

void SwapItems(int16_t a, int16_t b)
{
    ++gSwaps;
    std::swap(gItems[a], gItems[b]);
}

void Sort(std::vector<int> items)
{
    gItems = std::move(items);
    gCompares = gSwaps = 0;
    EXPECT_EQ(DoShellSort(static_cast<int16_t>(gItems.size()), CompareItems, SwapItems), 0);
}

TEST(ShellSort, NoneOrOneItemCallsNeitherProcedure)
{
    for (std::vector<int> items : {std::vector<int>{}, std::vector<int>{7}}) {
        Sort(items);
        EXPECT_EQ(gCompares, 0);
        EXPECT_EQ(gSwaps, 0);
    }
}

TEST(ShellSort, SortsRandomListsOfManySizesUpToTheInt16Limit)
{
    std::mt19937 random(17);
    for (int n : {2, 3, 4, 5, 13, 14, 40, 41, 1000, 32767}) {
        std::vector<int> items(n);
        for (int& item : items)
            item = static_cast<int>(random() % 100);   // many equal items
        std::vector<int> want = items;
        std::sort(want.begin(), want.end());
        Sort(items);
        EXPECT_EQ(gItems, want) << n << " items";
    }
}

TEST(ShellSort, SortedInputIsComparedButNeverSwapped)
{
    std::vector<int> items(100);
    for (int i = 0; i < 100; ++i)
        items[i] = i;
    Sort(items);
    EXPECT_EQ(gSwaps, 0);
    EXPECT_GT(gCompares, 0);
}

}  // namespace
