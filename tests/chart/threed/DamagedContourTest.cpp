// DamagedContourTest.cpp - contour charts and networks over damaged records and hostile point sets (the
// inputs of the fuzz target ContourFuzz): a kept network of any bytes is rebuilt, never walked; options
// with units 0 or spacing 0, values that are no number or near the largest double, 32,767 equal points and
// seeded random inputs all end with a status that is not negative.
#include "tests/chart/fuzz/ContourInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const auto Chunk = &fuzz_chart::AppendChunk;
const auto Number = &fuzz_chart::AppendNumber;

// A 6 x 5 grid with a hill, with the given cell values put in along the first row.
Bytes Grid(std::initializer_list<uint16_t> firstRow = {})
{
    Bytes grid{6, 5};
    for (int c = 0; c < 6; ++c)
        for (int s = 0; s < 5; ++s)
            Number(&grid, uint16_t(64 * ((c - 2) * (c - 2) + (s - 2) * (s - 2))));
    size_t at = 2;
    for (uint16_t raw : firstRow) {
        grid[at] = uint8_t(raw & 0xFF), grid[at + 1] = uint8_t(raw >> 8);
        at += 2;
    }
    return grid;
}

OSErr BuildInput(const Bytes& input)
{
    return fuzz_chart::BuildContourInput(input.data(), input.size());
}

TEST(DamagedContour, OptionsValuesAndKeptNetworksGiveAStatus)
{
    FreeContourOptionsRec unitsZero{};
    unitsZero.contourFlags = 0xFF;
    unitsZero.lengthUnits = -1;   // unit 0
    unitsZero.labelDistance.value = 4;
    unitsZero.dTickDistance.value = 0.125;
    FreeContourOptionsRec spacingZero = unitsZero;
    spacingZero.lengthUnits = 2;
    spacingZero.labelDistance.value = 0;
    spacingZero.dTickDistance.value = 0;
    spacingZero.dTickLength = INT16_MIN;
    Bytes garbage(402);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = uint8_t(i * 37 + 11);
    // A kept network that claims to be one (the stamp, the kind, counts) over points and edges of any bytes.
    Bytes object(402, 0);
    const int16_t stamp = kXYZNetStamp, kind = kXYZContourLine;
    const int32_t points = 4, edges = 5;
    std::memcpy(object.data(), &stamp, 2);
    std::memcpy(object.data() + 2, &kind, 2);
    std::memcpy(object.data() + 90, &points, 4);
    std::memcpy(object.data() + 126, &edges, 4);
    Bytes pointBytes(46 * 4, 0x7F), edgeBytes(42 * 5, 0xFF);

    struct Case {
        const char* what;
        Bytes input;
    };
    std::vector<Case> cases;
    for (uint8_t fill : {0, 1}) {
        Bytes a{fill};
        Chunk(&a, 3, &unitsZero, sizeof unitsZero);
        Chunk(&a, 6, Grid().data(), Grid().size());
        cases.push_back({"units 0", a});
        Bytes b{fill};
        Chunk(&b, 3, &spacingZero, sizeof spacingZero);
        Chunk(&b, 6, Grid().data(), Grid().size());
        cases.push_back({"spacing 0", b});
        Bytes c{fill};
        const Bytes hostile = Grid({0x7FFF, 0x7FFE, 0x8000, 0x7FFD, 0x7FFE});
        Chunk(&c, 6, hostile.data(), hostile.size());
        cases.push_back({"no number and 1e308 in z", c});
        Bytes d{uint8_t(fill | 2)};
        Chunk(&d, 0, garbage.data(), garbage.size());
        Chunk(&d, 1, garbage.data(), 46 * 3);
        Chunk(&d, 2, garbage.data(), 42 * 2);
        cases.push_back({"kept network of any bytes", d});
        Bytes e{0};
        Chunk(&e, 0, object.data(), object.size());
        Chunk(&e, 1, pointBytes.data(), pointBytes.size());
        Chunk(&e, 2, edgeBytes.data(), edgeBytes.size());
        cases.push_back({"kept network with its stamp and bad indexes", e});
    }
    for (const Case& c : cases)
        EXPECT_GE(BuildInput(c.input), 0) << c.what;

    // The damaged kept network is not taken: the restore clears it.
    XYZObjectRec kept;
    kept.kind = kXYZContourLine;
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    Handle list = NewListHandle(kListKindBS);
    ASSERT_NE(list, nullptr);
    theFormatList = list;
    SetListItem(list, 0, kPartContourStuff, object.data(), int32_t(object.size()));
    SetListItem(list, 0, kPartNetPoint, pointBytes.data(), int32_t(pointBytes.size()));
    SetListItem(list, 0, kPartEdge, edgeBytes.data(), int32_t(edgeBytes.size()));
    EXPECT_NE(XYZContourFill__RestoreNetFromFormat(&kept), noErr);
    for (int16_t id : {kPartContourStuff, kPartNetPoint, kPartEdge})
        EXPECT_EQ(GetItemOffset(list, 0, id), 0) << "part " << id << " kept";
    EXPECT_TRUE(kept.edges.empty());
    theFormatList = nullptr;
    DisposeHandle(list);
}

TEST(DamagedContour, HostilePointSetsEndWithAStatus)
{
    std::vector<XYZPointRec> equal(32767);
    for (XYZPointRec& p : equal)
        p.x = p.y = 3, p.z = 1;
    EXPECT_EQ(fuzz_chart::BuildContourNetwork(equal, true), kChartErrTooFewPoints);
    equal.push_back(equal[0]);
    EXPECT_EQ(fuzz_chart::BuildContourNetwork(equal, true), kChartErrTooManyPoints);

    std::vector<XYZPointRec> wide;
    for (double x : {-1e308, 1e308, 0.0, 5.0})
        for (double y : {-1e308, 0.0, 1e308}) {
            XYZPointRec p;
            p.x = x, p.y = y, p.z = x == 0 ? 1e308 : -1e308;
            wide.push_back(p);
        }
    EXPECT_GE(fuzz_chart::BuildContourNetwork(wide, true), 0);
}

TEST(DamagedContour, SeededRandomInputsGiveAStatus)
{
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        std::mt19937 rng(seed);
        Bytes input{uint8_t(rng() & 3)};
        const int chunks = int(rng() % 5) + 1;
        for (int k = 0; k < chunks; ++k) {
            const uint8_t tag = uint8_t(rng() % 7);
            Bytes bytes(tag == 5 ? 6 * (rng() % 300) : rng() % 500);
            for (uint8_t& b : bytes)
                b = uint8_t(rng() % 4 == 0 ? 0x7F : rng());
            if (tag == 0 && bytes.size() >= 4 && rng() % 2) {
                const int16_t stamp = kXYZNetStamp;
                std::memcpy(bytes.data(), &stamp, 2);
            }
            Chunk(&input, tag, bytes.data(), bytes.size());
        }
        EXPECT_GE(BuildInput(input), 0) << "seed " << seed;
    }
}

}  // namespace
