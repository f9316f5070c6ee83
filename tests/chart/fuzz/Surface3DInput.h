// Surface3DInput.h - wire-frame, 3-D scatter, scatter-line and surface charts over damaged records and
// hostile data, for the fuzz target Surface3DFuzz and the seeded tests of the same inputs: every build
// answers a status (never a negative one: the callers check) without overrun or endless loop.
//
// Input: byte 0 bits 0-2 the type (8 wire frame, 16 scatter, 23 scatter line, 25 and 29 scattered line and
// fill surfaces, 34 and 35 grid line and fill surfaces; 7 again 35), bit 3 a rebuild; then chunks, each a tag
// byte and a 16-bit little-endian length followed by that many bytes (cut at the end of the input):
//   tag 0  part 124 (the kept network object)     tag 5  part 127 (contour and surface options)
//   tag 1  part 125 (its points)                  tag 6  part -21 of series 1 (the symbol)
//   tag 2  part 126 (its edges)                   tag 7  part 55 (the 3-D view)
//   tag 3  part 92 (the wire-frame options)       tag 8  triples x, y, z, 6 bytes each
//   tag 4  part 232 (the colour ramp)             tag 9  a grid: categories, series, then 2 bytes a cell
//   other  ends the input
// Numbers are ContourInput.h's. Triples make one series of x, y and z (at most kChartPoints of them) for the
// scatter and scattered types; a grid is the sheet of the others.
#pragma once

#include "tests/chart/fuzz/ContourInput.h"

#include <array>
#include <optional>

namespace fuzz_chart {

// Builds the input's chart in *run (RunBareDocument) for a fuzz run, else in a document of its own.
inline OSErr BuildSurface3DInput(const uint8_t* data, size_t size, Document* run = nullptr)
{
    if (size < 1)
        return noErr;
    static constexpr std::array<int16_t, 8> kTypes = {8, 16, 23, 25, 29, 34, 35, 35};
    const int16_t type = kTypes[data[0] & 7];
    const int16_t rebuild = data[0] >> 3 & 1;
    const bool triplesType = type == 16 || type == 23 || type == 25 || type == 29;

    struct Part {
        int16_t id, series;
        std::vector<uint8_t> bytes;
    };
    std::vector<Part> parts;
    std::vector<std::vector<test_support::SheetCell>> rows = {{1, 2, 3}, {4, 1, 2}, {2, 5, 4}, {3, 3, 1}};
    std::vector<std::vector<test_support::SheetCell>> grid = {{1.5, 2, 3}, {2.5, 4, 1}, {0, 7, 0.25}, {9, 1, 2}};
    size_t at = 1;
    bool ownRows = false;
    while (at + 3 <= size) {
        const uint8_t tag = data[at];
        size_t length = size_t(data[at + 1]) | size_t(data[at + 2]) << 8;
        at += 3;
        length = std::min(length, size - at);
        const uint8_t* bytes = data + at;
        at += length;
        if (tag <= 7) {
            static constexpr int16_t kIds[] = {kPartContourStuff, kPartNetPoint, kPartEdge, kPartOptions3dWireFrame,
                                               kPartContourRamp, kPartFreeContourOptions, int16_t(-kPartSymbol21),
                                               kPartOptions3d};
            parts.push_back({kIds[tag], 1, std::vector<uint8_t>(bytes, bytes + length)});
        } else if (tag == 8) {
            if (!ownRows)
                rows.clear(), ownRows = true;
            for (size_t i = 0; i + 6 <= length && rows.size() < kChartPoints; i += 6)
                rows.push_back({ContourNumber(bytes + i), ContourNumber(bytes + i + 2), ContourNumber(bytes + i + 4)});
        } else if (tag == 9 && length >= 2) {
            const size_t categories = 1 + bytes[0] % 24, series = 1 + bytes[1] % 24;
            grid.assign(categories, std::vector<test_support::SheetCell>(series, test_support::SheetCell(0)));
            for (size_t k = 0; k < categories * series && 2 + 2 * k + 2 <= length; ++k)
                grid[k / series][k % series] = ContourNumber(bytes + 2 + 2 * k);
        } else {
            break;
        }
    }
    if (rows.empty())
        rows.push_back({1, 1, 1});

    OSErr status = noErr;
    {
        std::optional<Document> own;
        Document& document = run ? *run : own.emplace();
        test_support::NotebookFixture& book = document.book;
        test_support::ChartFixture& charts = document.charts;
        ChartListRec record = NewFuzzChart(charts, book, type, triplesType ? &rows : nullptr, grid);
        for (const Part& p : parts)
            Store(record.formatList, p.id, p.series, p.bytes.data(), int32_t(p.bytes.size()));
        SetListItem(book.Book().chartList, 0, kChart, &record, sizeof record);

        status = BuildFuzzChart(&record, rebuild);
    }
    return status;
}

}  // namespace fuzz_chart
