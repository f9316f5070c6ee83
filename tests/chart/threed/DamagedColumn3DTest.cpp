// DamagedColumn3DTest.cpp - 3-D column charts built over damaged records, as documents may hold them: the
// view with lengths of 0 or at the 32-bit ends, perspective 32767, rotation -720, centres that are no
// numbers; a projection record of any bytes; column, wall-grid, axis-line, axis and face records of the
// wrong size; 3-D line and ribbon charts over their options, tick, label, title and drag records of any
// bytes, dragged. Each build answers a status, never a negative one, and draws no point that is no number.
#include "chart/engine/ChartStatus.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Line3D.h"
#include "chart/threed/Parts3D.h"
#include "tests/chart/fuzz/Column3DInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Chunk(Bytes* input, uint8_t tag, uint8_t key, const void* bytes, size_t size)
{
    input->push_back(tag);
    input->push_back(key);
    input->push_back(uint8_t(size & 0xFF));
    input->push_back(uint8_t(size >> 8));
    const auto* b = static_cast<const uint8_t*>(bytes);
    input->insert(input->end(), b, b + size);
}

Options3dRec GoodView()
{
    Options3dRec o{};
    o.rotation = 30, o.elevation = 20, o.perspective = 100, o.flags = 0x3C0E;
    o.boxExtent[0] = o.boxExtent[1] = o.boxExtent[2] = 40000;
    o.centreV = o.centreH = 60000;
    o.rotationCentreFraction = Point3dRec{0.5, 0, 0.5, 0, 0.5, 0};
    for (int32_t& t : o.wallThickness)
        t = 5120;
    return o;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(DamagedColumn3D, BadViewsGiveAStatus)
{
    struct Case {
        void (*damage)(Options3dRec*);
        const char* what;
    };
    const Case cases[] = {
        {[](Options3dRec* o) { o->boxExtent[0] = o->boxExtent[1] = o->boxExtent[2] = 0; }, "lengths 0"},
        {[](Options3dRec* o) { o->boxExtent[0] = o->boxExtent[1] = o->boxExtent[2] = INT32_MAX; }, "lengths 2^31 - 1"},
        {[](Options3dRec* o) { o->boxExtent[0] = o->boxExtent[2] = INT32_MIN; }, "lengths -2^31"},
        {[](Options3dRec* o) { o->perspective = 32767; }, "perspective 32767"},
        {[](Options3dRec* o) { o->perspective = INT16_MIN; }, "perspective -32768"},
        {[](Options3dRec* o) { o->rotation = -720, o->perspective = 40; }, "rotation -720"},
        {[](Options3dRec* o) { o->elevation = INT16_MAX, o->perspective = 20; }, "elevation 32767"},
        {[](Options3dRec* o) { o->rotationCentreFraction.x = kNaN; }, "NaN centre"},
        {[](Options3dRec* o) { o->rotationCentreFraction.z = kInf, o->perspective = 50; }, "infinite centre"},
        {[](Options3dRec* o) { o->origin.z = kNaN, o->origin.x = -kInf; }, "origin no number"},
        {[](Options3dRec* o) { o->flags = 0xFFFFFFFF, o->wallThickness[0] = INT32_MAX; }, "every flag, a wall 2^31 thick"},
        {[](Options3dRec* o) { o->centreV = INT32_MAX, o->centreH = INT32_MIN; }, "centre at the ends"},
    };
    for (const Case& c : cases) {
        Options3dRec view = GoodView();
        c.damage(&view);
        Bytes input{0};
        Chunk(&input, 0, 0, &view, sizeof view);
        const OSErr status = fuzz_chart::BuildColumn3DInput(input.data(), input.size());
        EXPECT_GE(status, 0) << c.what;
        EXPECT_TRUE(status == noErr || status == k3dErrNoProjection) << c.what << ": " << status;
    }
}

// Records of random sizes and contents, the view's fields at their extremes now and then: every seed builds
// to a status that is not negative.
TEST(DamagedColumn3D, SeededRandomFormatListsGiveAStatus)
{
    const double extremes[] = {0, -0.0, 1e308, -1e308, 5e-324, kNaN, kInf, -kInf, 0.5, 3, -2};
    const int32_t ends[] = {0, 1, -1, INT32_MAX, INT32_MIN, 8574, 65536};
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](auto& array) { return array[rng() % (sizeof array / sizeof array[0])]; };
        auto randomBytes = [&](size_t most) {
            Bytes b(rng() % (most + 1));
            for (uint8_t& x : b)
                x = uint8_t(rng());
            return b;
        };
        Bytes input{uint8_t(rng() & 1)};
        const int chunks = int(rng() % 6) + 1;
        for (int k = 0; k < chunks; ++k) {
            const uint8_t tag = uint8_t(rng() % 10), key = uint8_t(rng() % 7);
            if (tag == 0 && rng() % 2) {
                Options3dRec view = GoodView();
                view.rotation = int16_t(rng()), view.elevation = int16_t(rng() % 200) - 100;
                view.perspective = int16_t(rng() % 3 == 0 ? int16_t(rng()) : int16_t(rng() % 101));
                view.boxExtent[rng() % 3] = pick(ends);
                const double real = pick(extremes);   // into one of three coordinates (packed: by value)
                switch (rng() % 3) {
                case 0: view.origin.x = real; break;
                case 1: view.origin.z = real; break;
                default: view.rotationCentreFraction.y = real; break;
                }
                view.wallThickness[rng() % 6] = pick(ends);
                Chunk(&input, 0, 0, &view, rng() % 4 == 0 ? rng() % sizeof view : sizeof view);
            } else if (tag == 2 && rng() % 2) {
                uint8_t columns[30] = {};
                const double w = pick(extremes), d = pick(extremes);
                std::memcpy(columns + 2, &w, 8);
                std::memcpy(columns + 12, &d, 8);
                const int16_t shape = int16_t(rng() % 7) - 1;
                std::memcpy(columns + 22, &shape, 2);
                const int32_t cap = pick(ends);
                std::memcpy(columns + 24, &cap, 4);
                Chunk(&input, 2, 0, columns, rng() % 3 == 0 ? rng() % 30 : 30);
            } else if (tag == 6 && rng() % 2) {
                uint8_t axis[166] = {};
                const uint32_t flags = 0x4;
                std::memcpy(axis + 30, &flags, 4);
                const double omega = pick(extremes), alpha = pick(extremes);
                std::memcpy(axis + 38, &omega, 8);
                std::memcpy(axis + 48, &alpha, 8);
                Chunk(&input, 6, 5, axis, sizeof axis);
            } else {
                const Bytes b = randomBytes(tag == 1 ? 300 : 80);
                Chunk(&input, tag, key, b.data(), b.size());
            }
        }
        const OSErr status = fuzz_chart::BuildColumn3DInput(input.data(), input.size());
        ASSERT_GE(status, 0) << "seed " << seed;
    }
}

// Line and ribbon charts over options of any size and contents, tick, label and title records with
// offsets at the 32-bit ends, angles out of range and title length bytes up to 255, and drags of their
// labels over drag records of any bytes: every seed builds, drags and builds again to a status that is
// not negative.
TEST(DamagedColumn3D, SeededLineAndRibbonRecordsAndDragsGiveAStatus)
{
    const double extremes[] = {0, -0.0, 1e308, -1e308, 5e-324, kNaN, kInf, -kInf, 0.5, 1, 2};
    const int32_t ends[] = {0, 1, -1, INT32_MAX, INT32_MIN, 2560, 65536};
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](auto& array) { return array[rng() % (sizeof array / sizeof array[0])]; };
        auto randomBytes = [&](size_t most) {
            Bytes b(rng() % (most + 1));
            for (uint8_t& x : b)
                x = uint8_t(rng());
            return b;
        };
        Bytes input{uint8_t((rng() & 1) | (rng() % 2 ? 0x2 : 0x4))};
        const int chunks = int(rng() % 6) + 1;
        for (int k = 0; k < chunks; ++k) {
            const uint8_t tags[] = {10, 11, 12, 13, 14, 15, 15, 7};
            const uint8_t tag = pick(tags), key = uint8_t(rng());
            if ((tag == 10 || tag == 11) && rng() % 2) {
                Ribbon3DOptionsRec options{};
                options.depthFraction.value = pick(extremes);
                options.ribbonThickness = pick(ends);
                Chunk(&input, tag, key, &options, rng() % 3 == 0 ? rng() % sizeof options : sizeof options);
            } else if ((tag == 13 || tag == 14) && rng() % 2) {
                Title3dRec title{};
                title.label.flags = uint32_t(rng());
                title.label.vOffset = pick(ends), title.label.hOffset = pick(ends);
                title.label.angle = int16_t(rng()), title.label.rotation = int16_t(rng());
                title.label.twist = int16_t(rng());
                title.title[0] = uint8_t(rng() % 2 ? 255 : rng());
                for (size_t i = 1; i < sizeof title.title; ++i)
                    title.title[i] = uint8_t('A' + rng() % 26);
                Chunk(&input, tag, key, &title, tag == 13 ? sizeof title.label : sizeof title);
            } else {
                const Bytes b = randomBytes(tag == 15 ? 40 : 80);
                Chunk(&input, tag, key, b.data(), b.size());
            }
        }
        const OSErr status = fuzz_chart::BuildColumn3DInput(input.data(), input.size());
        ASSERT_GE(status, 0) << "seed " << seed;
    }
}

}  // namespace
