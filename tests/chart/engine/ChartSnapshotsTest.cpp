#include "chart/engine/ChartSnapshots.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

PlotInfoRec Description()
{
    PlotInfoRec info{};
    info.plot.plotFlags = 0x11;
    info.plot.lastCell[0] = info.plot.lastCell[1] = -1;
    info.plot.plotTemplate.sourceKind = 1;
    info.plot.plotTemplate.chartType = 2;
    info.plot.plotTemplate.itemId = 1002;
    std::memcpy(info.plot.plotTemplate.name, "\x06" "Column", 7);
    std::strcpy(info.attributes.strings[1], "Sales");
    info.binning.binMethod = 1;
    const int16_t answers[5] = {1, 1, 1, 1, 2};
    std::memcpy(info.advisor.answers, answers, sizeof answers);
    return info;
}

struct SnapshotCase {
    void (*change)(PlotInfoRec&);
    uint32_t mask;
    int32_t want;
    const char* why;
};

const SnapshotCase kCases[] = {
    {[](PlotInfoRec&) {}, 0, 0, "equal descriptions, mask 0"},
    {[](PlotInfoRec&) {}, 0x7000000, 0, "equal descriptions, every mask bit"},
    {[](PlotInfoRec& d) { std::strcpy(d.attributes.strings[1], "Costs"); }, 0, 0x10000000,
     "second string, no detail"},
    {[](PlotInfoRec& d) { std::strcpy(d.attributes.strings[1], "Costs"); }, 0x2000000,
     0x10000000 | 0x200 | 0x2000000, "second string with its detail and the mask bit"},
    {[](PlotInfoRec& d) { std::memcpy(d.plot.plotTemplate.name, "\x03" "Bar", 4); }, 0,
     0x8000000 | 0x4 | 0x80000, "template name"},
    {[](PlotInfoRec& d) { std::memcpy(d.plot.plotTemplate.name, "\x03" "Bar", 4); }, 0x1000000,
     0x8000000 | 0x4 | 0x1000000, "template name without template detail"},
    {[](PlotInfoRec& d) { d.plot.plotTemplate.name[5] = 'X'; }, 0, 0x8000000 | 0x4 | 0x80000,
     "same length, one byte of the name"},
    {[](PlotInfoRec& d) { d.plot.plotTemplate.name[20] = 'X'; }, 0, 0, "bytes past the name's length"},
    {[](PlotInfoRec& d) { d.plot.lastCell[1] = 4; d.plot.plotWindowItem = 3; }, 0, 0x8000000 | 0x2 | 0x10,
     "last cell and window item"},
    {[](PlotInfoRec& d) { d.binning.binMethod = 2; }, 0, 0x20000000, "binning, no detail"},
    {[](PlotInfoRec& d) { d.binning.binMethod = 2; }, 0x1000000, 0x20000000 | 0x8000 | 0x1000000,
     "binning with detail"},
    {[](PlotInfoRec& d) { d.binning.binCount = 9; }, 0x1000000, 0, "binning compares its method only"},
    {[](PlotInfoRec& d) { d.advisor.answers[4] = 3; d.advisor.extra = 1; }, 0x4000000,
     0x40000000 | 0x1000 | 0x2000 | 0x4000000, "advisor's fifth answer and its 32-bit field"},
};

TEST(ChartSnapshots, CompareAnswersWhatDiffersUnderTheSaveMask)
{
    const PlotInfoRec snapshot = Description();
    ChartFactory* factory = nullptr;
    ASSERT_EQ(CreateChartFactory(&factory, &snapshot), noErr);
    for (const SnapshotCase& c : kCases) {
        PlotInfoRec other = Description();
        c.change(other);
        EXPECT_EQ(ComparePlotInfoRec(factory, &other, c.mask), c.want) << c.why;
    }
    EXPECT_EQ(DisposeChartFactory(&factory), noErr);
}

TEST(ChartSnapshots, UnterminatedAttributeStringsAreComparedWithinTheirBytes)
{
    PlotInfoRec a = Description(), b = Description();
    std::memset(a.attributes.strings[3], 'x', 128);
    std::memset(b.attributes.strings[3], 'x', 128);
    ChartFactory factory(a);
    EXPECT_EQ(factory.Compare(b.attributes), 0u);
    b.attributes.strings[3][127] = 'y';
    EXPECT_EQ(factory.Compare(b.attributes), 0x800u);
}

TEST(ChartSnapshots, ThePlainInterfaceRefusesMissingArguments)
{
    const PlotInfoRec info = Description();
    EXPECT_EQ(CreateChartFactory(nullptr, &info), -50);
    ChartFactory* unset = nullptr;
    ASSERT_EQ(CreateChartFactory(&unset, nullptr), noErr);
    EXPECT_EQ(ComparePlotInfoRec(unset, nullptr, 0), -1);
    EXPECT_EQ(ComparePlotInfoRec(nullptr, &info, 0), -1);
    EXPECT_EQ(ComparePlotRec(unset, nullptr), -1);
    EXPECT_EQ(ComparePlotRec(unset, &info.plot), 0x1 | 0x2 | 0x4 | 0x20000 | 0x40000 | 0x80000 | 0x100000)
        << "an unset (zero) description against a column chart";
    EXPECT_EQ(unset->SetSaveDiffs(0xFFFFFFFF), 0u);
    EXPECT_EQ(unset->SetSaveDiffs(0), 0x7000000u) << "only the three save bits are kept";
    EXPECT_EQ(DisposeChartFactory(&unset), noErr);
    EXPECT_EQ(DisposeChartFactory(nullptr), -50);
    ChartFactory* none = nullptr;
    EXPECT_EQ(DisposeChartFactory(&none), -50);
}

}  // namespace
