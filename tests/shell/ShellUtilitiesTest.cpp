#include "shell/ShellUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<int> gItems;
int gSpare = 0;
std::vector<int32_t> gGaps;
int gCalls = 0;

void Move(int32_t from, int32_t to)
{
    ++gCalls;
    const int value = from < 0 ? gSpare : gItems[static_cast<size_t>(from)];
    if (to < 0)
        gSpare = value;
    else
        gItems[static_cast<size_t>(to)] = value;
    // A move from j - h - 1 to j - 1 tells the gap in use.
    if (from >= 0 && to >= 0 && (gGaps.empty() || gGaps.back() != to - from))
        gGaps.push_back(to - from);
}

int16_t Greater(int32_t index)
{
    ++gCalls;
    return gItems[static_cast<size_t>(index)] > gSpare ? 1 : 0;
}

TEST(ShellSort2, SortsThroughItsCallbacksWithTheGapsOfItsCount)
{
    for (const int n : {0, 1}) {
        gItems.assign(static_cast<size_t>(n), 5);
        gCalls = 0;
        ShellSort2(n, Move, Greater);
        EXPECT_EQ(gCalls, 0) << n;
    }
    gItems.clear();
    for (int i = 0; i < 100; ++i)
        gItems.push_back((i * 37) % 100);
    gGaps.clear();
    ShellSort2(100, Move, Greater);
    EXPECT_TRUE(std::is_sorted(gItems.begin(), gItems.end()));
    gGaps.erase(std::unique(gGaps.begin(), gGaps.end()), gGaps.end());
    EXPECT_EQ(gGaps, (std::vector<int32_t>{13, 4, 1}));
}

TEST(FixWindowTitle, KeepsTheWordBeforeTheFirstColon)
{
    const struct {
        std::string in, out;
    } cases[] = {{"Word:rest:more", "Word"}, {"No colon", "No colon"}, {":lead", ""}, {"", ""}};
    for (const auto& c : cases) {
        unsigned char title[256] = {static_cast<unsigned char>(c.in.size())};
        std::copy(c.in.begin(), c.in.end(), title + 1);
        FixWindowTitle(title);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), c.out) << c.in;
    }
    FixWindowTitle(nullptr);
}

}  // namespace
