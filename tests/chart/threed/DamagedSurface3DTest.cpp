// DamagedSurface3DTest.cpp - wire-frame, 3-D scatter and surface charts over damaged records and hostile data
// (the inputs of the fuzz target Surface3DFuzz): kept networks, wire-frame options and ramps of any bytes,
// no-number values in a grid, symbols of size 0 and of the largest size, 32,767 points in one plane, and
// seeded random inputs all end with a status that is not negative.
#include "chart/threed/Surfaces3D.h"
#include "tests/chart/fuzz/Surface3DInput.h"
#include "tests/chart/threed/Charts3D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const auto Chunk = &fuzz_chart::AppendChunk;
const auto Number = &fuzz_chart::AppendNumber;

// A 7 x 6 grid with a hill; the given raw cells replace the first ones.
Bytes Grid(std::initializer_list<uint16_t> first = {})
{
    Bytes grid{7, 6};
    for (int c = 0; c < 7; ++c)
        for (int s = 0; s < 6; ++s)
            Number(&grid, uint16_t(64 * (10 - (c - 3) * (c - 3) - (s - 2) * (s - 2) / 2)));
    size_t at = 2;
    for (uint16_t raw : first) {
        grid[at] = uint8_t(raw & 0xFF), grid[at + 1] = uint8_t(raw >> 8);
        at += 2;
    }
    return grid;
}

Bytes Triples(int n)
{
    Bytes out;
    for (int i = 0; i < n; ++i) {
        Number(&out, uint16_t(int(std::fmod(i * 0.618034, 1.0) * 640)));
        Number(&out, uint16_t(int(std::fmod(i * 0.414214, 1.0) * 640)));
        Number(&out, uint16_t((i * 37) % 500));
    }
    return out;
}

constexpr uint8_t kTypeIndex[] = {0, 1, 2, 3, 4, 5, 6};   // 8, 16, 23, 25, 29, 34, 35

OSErr Build(const Bytes& input)
{
    return fuzz_chart::BuildSurface3DInput(input.data(), input.size());
}

TEST(DamagedSurface3D, DamagedRecordsAndHostileValuesGiveAStatus)
{
    Bytes anyBytes(402);
    std::mt19937 random(82);
    for (uint8_t& b : anyBytes)
        b = uint8_t(random());
    const int16_t wireFlags = int16_t(0xFFFF);
    FreeContourOptionsRec everything{};
    everything.contourFlags = -1;
    everything.lengthUnits = -1;
    SymbolRec tiny{}, huge{};
    tiny.text.size = 0, tiny.text.labelTextId = 'A', tiny.field32[0] = 5, tiny.field32[1] = 7, tiny.field32[2] = 0xC;
    huge = tiny;
    huge.text.size = 127;
    huge.text.font = 32767;
    huge.field32[0] = 32767, huge.field32[1] = -32768;
    Options3dRec edgeOn{};
    edgeOn.rotation = 90, edgeOn.elevation = 90, edgeOn.perspective = 1;
    edgeOn.boxExtent[0] = edgeOn.boxExtent[1] = edgeOn.boxExtent[2] = 32767;
    for (const uint8_t type : kTypeIndex) {
        for (int variant = 0; variant < 6; ++variant) {
            Bytes input{uint8_t(type | (variant & 1) << 3)};
            const bool triples = type >= 1 && type <= 4;
            if (triples) {
                const Bytes points = Triples(60);
                Chunk(&input, 8, points.data(), points.size());
            } else {
                const Bytes grid = variant == 2 ? Grid({0x7FFF, 0x7FFF, 0x7FFE, 0x8000, 0x7FFD}) : Grid();
                Chunk(&input, 9, grid.data(), grid.size());
            }
            switch (variant) {
            case 0: Chunk(&input, 0, anyBytes.data(), 402), Chunk(&input, 1, anyBytes.data(), 46 * 8); break;
            case 1: Chunk(&input, 2, anyBytes.data(), 42 * 9), Chunk(&input, 4, anyBytes.data(), 26); break;
            case 3: Chunk(&input, 3, &wireFlags, 2), Chunk(&input, 5, &everything, sizeof everything); break;
            case 4: Chunk(&input, 6, &tiny, sizeof tiny), Chunk(&input, 7, &edgeOn, sizeof edgeOn); break;
            case 5: Chunk(&input, 6, &huge, sizeof huge), Chunk(&input, 7, anyBytes.data(), 144); break;
            default: break;
            }
            const OSErr status = Build(input);
            EXPECT_GE(status, 0) << int(type) << " " << variant;
        }
    }
}

TEST(DamagedSurface3D, SeededRandomInputsGiveAStatus)
{
    std::mt19937 random(8282);
    for (int round = 0; round < 60; ++round) {
        Bytes input{uint8_t(random())};
        const int chunks = 1 + int(random() % 4);
        for (int k = 0; k < chunks; ++k) {
            Bytes bytes(size_t(random() % 400));
            for (uint8_t& b : bytes)
                b = uint8_t(random());
            Chunk(&input, uint8_t(random() % 10), bytes.data(), bytes.size());
        }
        EXPECT_GE(Build(input), 0) << round;
    }
}

// The most points a chart holds, all in one plane: surfaces and a scatter of them build in bounded time. The
// bound is on the processor time the build takes (well under a second of it here), not on the time that passes:
// a loaded machine, the sanitizers' most of all, stretches that many times over.
TEST(DamagedSurface3D, TheMostPointsInOnePlaneBuildInBoundedTime)
{
    std::vector<std::vector<test_support::SheetCell>> rows;
    for (int i = 0; i < kXYZMaxPoints; ++i) {
        const double x = std::fmod(i * 0.618034, 1.0) * 100, y = std::fmod(i * 0.414214, 1.0) * 100;
        rows.push_back({x, y, 2 + 0.03 * x + 0.01 * y});
    }
    for (const int16_t type : {kChartTypeXYZSurfaceLine, kChartTypeXYZSurfaceFill, kChartType3DScatter}) {
        const std::clock_t start = std::clock();
        test_support::Chart3D chart;
        ASSERT_TRUE(chart.PrepareTriples(type, rows));
        const OSErr status = chart.BuildWith(test_support::View(30, 25));
        EXPECT_EQ(status, noErr) << type;
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 20.0) << type;
    }
    // A 3-D line of as many categories: the walk past the last one ends.
    std::vector<std::vector<test_support::SheetCell>> column;
    for (int i = 0; i < kXYZMaxPoints; ++i)
        column.push_back({std::sin(i / 300.0)});
    test_support::Chart3D line;
    ASSERT_TRUE(line.PrepareGrid(kChartType3DLine, column));
    EXPECT_GE(line.BuildWith(test_support::View(30, 25)), 0);
}

}  // namespace
