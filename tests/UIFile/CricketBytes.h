// CricketBytes.h - Cricket Graph III data files built from their layout (Cricket3Import.h has it): a head
// block, format records, the directory and the column blocks, big-endian, numbers 80-bit extended.
#pragma once

#include "fileio/streams/PlatformConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Builds a complete data file in memory from a list of columns and format records, so a test can
// state values and get bytes to import. Bytes() patches two sizes into a zeroed 128-byte head,
// then appends the format records, the directory, a 156-byte zero block and one block per column
// made by Block(). Put16 and Put32 overwrite bytes in place, high byte first, so the vector must
// already reach past the position written.
inline void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x)
{
    v[at] = uint8_t(x >> 8);
    v[at + 1] = uint8_t(x);
}
inline void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int k = 0; k < 4; ++k)
        v[at + size_t(k)] = uint8_t(x >> (24 - 8 * k));
}

struct Column {
    std::string title;      // empty: no title flag
    bool numeric = true;
    uint16_t formatId = 0;
    std::vector<double> numbers;
    std::vector<std::string> texts;
    // Wins over numbers and texts and makes the count 1; the bytes go in unchanged, so values no
    // double literal spells out can be tested.
    std::vector<uint8_t> exactValue;   // when given: one 10-byte big-endian value in place of numbers
};

struct DataFile {
    std::vector<std::pair<uint16_t, uint16_t>> formats;   // id, display code
    std::vector<Column> columns;

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out(128, 0);
        const uint32_t formatBytes = uint32_t(formats.size() * 304);
        Put32(out, 28, formatBytes);                       // H7
        // One entry more than there are columns: two columns give 12 bytes.
        Put32(out, 20, uint32_t(4 * (columns.size() + 1))); // H5
        for (const auto& [id, display] : formats) {
            std::vector<uint8_t> record(304, 0);
            Put16(record, 0, id);
            Put16(record, 44, display);
            out.insert(out.end(), record.begin(), record.end());
        }
        // Built before the directory, which has to hold their sizes.
        std::vector<std::vector<uint8_t>> blocks;
        for (const Column& c : columns)
            blocks.push_back(Block(c));
        std::vector<uint8_t> directory(4 * (columns.size() + 1), 0);
        // Entry 0 is the size of the zero block after the directory; the column sizes follow in
        // order. One column of three numbers gives 156, 196.
        Put32(directory, 0, 156);
        for (size_t k = 0; k < blocks.size(); ++k)
            Put32(directory, 4 * (k + 1), uint32_t(blocks[k].size()));
        out.insert(out.end(), directory.begin(), directory.end());
        out.insert(out.end(), 156, 0);
        for (const auto& b : blocks)
            out.insert(out.end(), b.begin(), b.end());
        return out;
    }
    static std::vector<uint8_t> Extended(double d)
    {
        const QVIO::PdFloat x = QVIO_dtox80(&d);
        // Reversed so that sign and exponent come first, the order exactValue uses.
        return std::vector<uint8_t>(std::rbegin(x.bytes), std::rend(x.bytes));
    }
    static std::vector<uint8_t> Block(const Column& c)
    {
        std::vector<uint8_t> b(c.numeric ? 166 : 160, 0);
        const size_t count = !c.exactValue.empty() ? 1 : c.numeric ? c.numbers.size() : c.texts.size();
        Put16(b, 4, uint16_t(count));
        // A titled numeric column gets 0x11, an untitled text column 0.
        Put16(b, 8, uint16_t((c.numeric ? 0x1 : 0) | (c.title.empty() ? 0 : 0x10)));
        Put16(b, 34, c.formatId);
        std::memcpy(b.data() + 37, c.title.data(), std::min<size_t>(c.title.size(), 64));
        if (!c.exactValue.empty()) {
            b.insert(b.end(), c.exactValue.begin(), c.exactValue.end());
        } else if (c.numeric) {
            for (double d : c.numbers) {
                const auto x = Extended(d);
                b.insert(b.end(), x.begin(), x.end());
            }
        } else {
            // Offsets count from the start of the text area, not of the block: "alpha", "caf\x8E"
            // and "" get 0, 6 and 11, each text taking one more byte for its zero.
            std::vector<uint8_t> offsets(4 * c.texts.size(), 0), area;
            for (size_t k = 0; k < c.texts.size(); ++k) {
                Put32(offsets, 4 * k, uint32_t(area.size()));
                area.insert(area.end(), c.texts[k].begin(), c.texts[k].end());
                area.push_back(0);
            }
            b.insert(b.end(), offsets.begin(), offsets.end());
            b.insert(b.end(), area.begin(), area.end());
        }
        return b;
    }
};

}  // namespace test_support
