// OrgChartFuzz.cpp - organisation charts of any outline over damaged stored records: the chart is made
// from the outline, its records are overwritten with the input's bytes, and it is built again and its
// users' offsets moved for a change of direction. Every build answers a status (never a negative one that
// escaped), with no overrun, endless walk or working storage left behind.
//
// Input: byte 0 the number of outline items (1-128), then one byte an item: its level step (bits 0-2: the
// level is the previous one plus (step - 2), at least 2 below the first item; 7 a jump of four) and its
// text length (bits 3-7, characters taken from the input after the items, or empty); then chunks, each a
// part selector byte, a series byte, a 16-bit little-endian length and that many bytes (cut at the end):
// the selector picks one of the organisation chart's parts (224, 226, 227, 230, 248, -249, 133, 140, 157,
// 184, 145, 141, 251, 247, 250, 215, 139; negative ids into their series sub-list); a last byte's low two
// bits choose the change of direction (0, 90, 180, -90).
#include "chart/engine/ChartGlobals.h"
#include "chart/special/OrgChart.h"
#include "chart/special/OrgTree.h"
#include "tests/chart/fuzz/FuzzChartDocument.h"
#include "tests/chart/special/OrgCharts.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int16_t kParts[] = {kPartOrgOptions,
                              -kPartTreeBoxGraphic226,
                              -kPartTreeBoxOffset227,
                              kPartOldFrame,
                              -kPartTreeBoxOffset248,
                              -kPartTreeLevelInfo,
                              kPartOldOrgOptions,
                              -kPartOldTreeBox140,
                              -kPartOldTreeBox157,
                              -kPartOldTreeBoxGraphic,
                              -kPartTreeText,
                              -kPartTreeLine141,
                              -kPartTreeLine251,
                              -kPartTreeBoxGraphic247,
                              -kPartTreeBoxGraphic250,
                              kPartLevelInfoType,
                              kPartTreeNode};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t count = size_t(data[0] % 128) + 1;
    size_t at = 1;
    std::vector<uint8_t> steps(data + at, data + std::min(size, at + count));
    at += steps.size();
    std::vector<std::pair<int16_t, std::string>> boxes;
    int16_t level = 1;
    for (size_t i = 0; i < steps.size(); ++i) {
        const uint8_t step = steps[i] & 7;
        if (i > 0)
            level = int16_t(std::min(127, std::max(2, step == 7 ? level + 4 : level + step - 2)));
        const size_t length = std::min<size_t>(steps[i] >> 3, size - std::min(size, at));
        boxes.push_back({level, std::string(reinterpret_cast<const char*>(data + at), length)});
        at += length;
    }
    if (boxes.empty())
        return 0;

    test_support::OrgChartDocument doc;
    if (doc.Make(boxes) != 1)
        return 0;
    if (SetFormatGlobals(doc.chartId) != noErr)
        __builtin_trap();
    int16_t change = 0;
    while (at + 4 <= size) {
        const int16_t part = kParts[data[at] % (sizeof kParts / sizeof kParts[0])];
        const int16_t series = int16_t(data[at + 1] % 8);
        size_t length = size_t(data[at + 2]) | size_t(data[at + 3]) << 8;
        at += 4;
        if (length > size - at)
            length = size - at;
        fuzz_chart::Store(theFormatList, part, series, data + at, int32_t(length));
        at += length;
    }
    if (at < size)
        change = int16_t((data[size - 1] & 3) * 90);
    theChartID = -1;   // the records are read afresh
    doc.before = {};
    doc.Remake();
    if (gOrgTree)
        __builtin_trap();   // the build's working storage outlived it
    if (LastChartError < 0)
        __builtin_trap();
    if (SetFormatGlobals(doc.chartId) == noErr) {
        optLevelHdl = RetrieveTreeLevelInfo(int32_t(boxes.size()));
        for (TreeLevelInfoRec& r : optLevelHdl)
            r.mgrAngle = SetAngle(r.mgrAngle + change);
        if (ReverseUserOffsets(change) < 0 || gOrgTree)
            __builtin_trap();
        optLevelHdl.clear();
    }
    return 0;
}
