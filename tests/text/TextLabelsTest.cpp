// TextLabelsTest.cpp - labels measured without a text record (codes stripped, the whole label however long),
// and tab stops added to and removed from a ruler.
#include "text/TextEngine.h"

#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/TextRecordFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t kChar = 1536, kLine = 3072;   // the test font at 12 points

struct Measured {
    int32_t height, widest;
};

// The request points at the label's bytes and at the local run, so both must outlive the call. The
// result is checked with EXPECT because ASSERT needs a function that returns void.
Measured Measure(const std::string& label, int32_t wrap)
{
    FmtRecord run{};
    run.font = UseFixedAdvanceTestFont();
    run.size = 12;
    TXWrapRequest r{label.data(), int32_t(label.size()), &run, 1, wrap, -1, -1};
    EXPECT_EQ(TXNoWrapCalc(0, &r), 1);
    return {r.totalHeight, r.widest};
}

// The stops lie directly behind the RuleRecord in the ruler's handle. The loop goes by tabCount
// and not by the handle's size, which can keep room for a stop that has been removed.
std::vector<int32_t> Stops(TXHandle t)
{
    std::vector<int32_t> out;
    const RuleRecord head = TXRulerOf(t);
    for (int16_t i = 0; i < head.tabCount; ++i) {
        TabRecord tab;
        std::memcpy(&tab, *(**t).hRuler + sizeof(RuleRecord) + sizeof(TabRecord) * size_t(i), sizeof tab);
        out.push_back(tab.position);
    }
    return out;
}

}  // namespace

// Each expected width is the widest line's characters plus one point (256), and a wrap of 0 means
// no wrapping. In the last case the wrap is 6154: four characters take 6144, a fifth would make
// 7680, so the lines are "abcd" and "ef".
TEST(TextLabels, LabelsAreMeasuredWholeLineByLine)
{
    struct Case {
        const char* what;
        std::string label;
        int32_t wrap;
        int32_t height, widest;
    } const cases[] = {
        {"no wrap width: each line at full length, blanks add nothing", "ab cd\refg", 0, 2 * kLine, 4 * kChar + 256},
        {"one line: its width and a point", "abc", 100 * kChar, kLine, 3 * kChar + 256},
        {"a character wider than the wrap width is a line of its own", "ab", 1000, 2 * kLine, kChar + 256},
        {"the codes are not measured", "x|+2|=y", 0, kLine, 3 * kChar + 256},
        {"a label of 600 bytes is measured to its end", std::string(600, 'x'), 0, kLine, 600 * kChar + 256},
        {"a wrap width breaks before the byte that reaches it", "abcdef", 4 * kChar + 10, 2 * kLine, 4 * kChar + 256},
    };
    for (const Case& c : cases) {
        const Measured m = Measure(c.label, c.wrap);
        EXPECT_EQ(m.height, c.height) << c.what;
        EXPECT_EQ(m.widest, c.widest) << c.what;
    }
}

// TXNewTab takes the position with the text's left edge of 1000 included, while the ruler stores
// it without: 6000 becomes 5000. The results 1, 2, 3 follow the number of stops and not the place,
// since the stop at 2000 goes in first but gives 2.
TEST(TextLabels, TabStopsGoInOrderAndTheOnlyOneLeavesTheRulerItsLength)
{
    TXHandle t = test_support::MakeTextRecord("tabs", LargeRectRec{0, 1000, 4096, 51200});
    EXPECT_EQ(TXNewTab(t, 0, 1000 + 5000), 1);
    EXPECT_EQ(TXNewTab(t, 2, 1000 + 2000), 2);
    EXPECT_EQ(TXNewTab(t, 3, 1000 + 5000), 3) << "at an existing stop's place it goes after that stop";
    EXPECT_EQ(Stops(t), (std::vector<int32_t>{2000, 5000, 5000}));
    // The two stops at 5000 differ only in kind, so finding kind 3 in the last record shows which
    // of them was added later.
    TabRecord third;
    std::memcpy(&third, *(**t).hRuler + sizeof(RuleRecord) + 2 * sizeof(TabRecord), sizeof third);
    EXPECT_EQ(third.kind, 3);
    TXRemoveTab((**t).hRuler, 0);
    EXPECT_EQ(Stops(t), (std::vector<int32_t>{5000, 5000}));
    EXPECT_EQ(GetHandleSize((**t).hRuler), Size(sizeof(RuleRecord) + 2 * sizeof(TabRecord)));
    TXRemoveTab((**t).hRuler, 1);
    TXRemoveTab((**t).hRuler, 0);
    EXPECT_EQ(TXRulerOf(t).tabCount, 0);
    EXPECT_EQ(GetHandleSize((**t).hRuler), Size(sizeof(RuleRecord) + sizeof(TabRecord)))
        << "removing the only stop changes the count alone";
    TXRemoveTab((**t).hRuler, 0);
    EXPECT_EQ(TXRulerOf(t).tabCount, 0) << "no stops: nothing to remove";
    TXDispose(t);
}
