// CellBlockModelTest.cpp - a cell block against a plain map of cells under random stores, clears and
// row and column edits, some under a tight heap limit: no divergence, CellSanity stays 0, and a refused
// change leaves the block byte for byte as it was.
#include "core/CellBlock.h"

#include "framework/Utilities.h"

#include "toolbox/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the model knows of one occupied cell. A text leaves number and format at 0 and a number
// leaves text empty, so flags decides which members count.
struct ModelCell {
    uint8_t flags;      // kCellText, kCellNumber or kCellNumber | kCellFormatted
    double number;
    int16_t format;
    std::string text;
    bool operator==(const ModelCell&) const = default;
};

using Key = std::pair<int, int>;   // column, row

// Holds the block and its model side by side. Step calls the block first, and a refusal returns
// before rows, cols or cells change, so the model needs no undoing. The run owns the handle and
// must not be copied.
struct CellRun {
    std::mt19937 rng;
    Handle block;
    int rows = 1, cols = 1;
    // Holds occupied cells only; for a missing key CellGet has to report flags 0.
    std::map<Key, ModelCell> cells;
    int refusals = 0;

    explicit CellRun(uint32_t seed) : rng(seed) { block = CellNewHandle(); }
    ~CellRun() { DeleteHandle(block); }
    // Gives 0 to n - 1; n must be above 0 because it is the divisor.
    int Rand(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

    // Numbers are whole, 0 to 999, so they compare exactly as doubles. Formats start at 1, apart
    // from the 0 of an unformatted number, and texts have 1 to 40 characters.
    ModelCell RandomCell()
    {
        switch (Rand(3)) {
        case 0: return {kCellNumber, double(Rand(1000)), 0, {}};
        case 1: return {kCellNumber | kCellFormatted, double(Rand(1000)), int16_t(1 + Rand(500)), {}};
        default: return {kCellText, 0, 0, std::string(size_t(1 + Rand(40)), char('a' + Rand(26)))};
        }
    }

    static CellValueRec ToValue(const ModelCell& m)
    {
        // The zeroed record supplies the text's terminator, since the copy below takes the
        // characters alone.
        CellValueRec v = {};
        v.flags = m.flags;
        if (m.flags & kCellText) {
            std::memcpy(v.text, m.text.data(), m.text.size());
        } else {
            v.n.number = m.number;
            v.n.format = m.format;
        }
        return v;
    }

    // Moves every model cell whose coordinate along `axis` lies at or past `at` by `delta`, dropping
    // those inside a deleted range.
    void Shift(bool alongRows, int at, int delta)
    {
        std::map<Key, ModelCell> moved;
        for (auto& [k, v] : cells) {
            int c = k.first, r = k.second;
            // Refers to a local copy of the coordinate, so the map's own keys stay as they are
            // while the loop runs.
            int& x = alongRows ? r : c;
            // With at 2 and delta -3, cells at 2, 3 and 4 are dropped and the one at 5 moves to 2.
            if (delta < 0 && x >= at && x < at - delta)
                continue;
            if (x >= at)
                x += delta;
            moved[{c, r}] = v;
        }
        cells = moved;
    }

    // Makes one random edit or comparison. True means it was done or did not apply; false means
    // the block returned an error. Errors other than kCellNoMemory are recorded as test failures
    // as well.
    bool Step()
    {
        int op = Rand(100);
        if (op < 55) {
            int r = Rand(rows), c = Rand(cols);
            if (Rand(6) == 0) {
                CellValueRec empty = {};
                if (OSErr err = CellSet(block, &empty, int16_t(r), int16_t(c)))
                    return err == kCellNoMemory ? false : (ADD_FAILURE() << err, false);
                cells.erase({c, r});
                return true;
            }
            ModelCell m = RandomCell();
            CellValueRec v = ToValue(m);
            if (OSErr err = CellSet(block, &v, int16_t(r), int16_t(c)))
                return err == kCellNoMemory ? false : (ADD_FAILURE() << err, false);
            auto it = cells.find({c, r});
            // Only a plain number merges with what was there. A text or a formatted number
            // replaces the model cell whole, an earlier format included.
            if (m.flags == kCellNumber && it != cells.end() && (it->second.flags & kCellFormatted)) {
                m.flags |= kCellFormatted;   // a number stored into a formatted cell keeps its format
                m.format = it->second.format;
            }
            cells[{c, r}] = m;
        } else if (op < 65) {
            bool alongRows = Rand(2);
            int limit = alongRows ? rows : cols;
            // first may equal limit, which inserts after the last row or column.
            int first = Rand(limit + 1), n = 1 + Rand(3);
            if ((alongRows ? rows : cols) + n > 60)
                return true;
            OSErr err = alongRows ? CellRowInsert(block, int16_t(first), int16_t(first + n - 1))
                                  : CellColInsert(block, int16_t(first), int16_t(first + n - 1));
            if (err)
                return err == kCellNoMemory ? false : (ADD_FAILURE() << err, false);
            (alongRows ? rows : cols) += n;
            Shift(alongRows, first, n);
        } else if (op < 73) {
            bool alongRows = Rand(2);
            int limit = alongRows ? rows : cols;
            if (limit < 2)
                return true;
            int first = Rand(limit), last = first + Rand(limit - first);
            // A block cannot lose all its rows or columns: with limit 5, a draw of 0 to 4 becomes
            // 0 to 3.
            if (first == 0 && last == limit - 1)
                last = limit - 2;
            if (last < first)
                return true;
            OSErr err = alongRows ? CellRowDelete(block, int16_t(first), int16_t(last))
                                  : CellColDelete(block, int16_t(first), int16_t(last));
            // Deleting must succeed even under the heap limit, so a memory error is a failure here
            // and not a refusal.
            EXPECT_EQ(err, 0);
            (alongRows ? rows : cols) -= last - first + 1;
            Shift(alongRows, first, -(last - first + 1));
        } else if (op < 80) {
            int r1 = Rand(rows), r2 = r1 + Rand(rows - r1), c1 = Rand(cols), c2 = c1 + Rand(cols - c1);
            // 255 empties the cells; kCellFormatted takes away the format and leaves the number.
            uint8_t mask = Rand(2) ? 255 : kCellFormatted;
            EXPECT_EQ(CellClearData(block, int16_t(r1), int16_t(r2), int16_t(c1), int16_t(c2), mask), 0);
            for (auto it = cells.begin(); it != cells.end();) {
                auto [c, r] = it->first;
                bool inside = r >= r1 && r <= r2 && c >= c1 && c <= c2;
                if (inside && mask == 255) {
                    it = cells.erase(it);
                    continue;
                }
                if (inside && (it->second.flags & kCellFormatted)) {
                    it->second.flags &= static_cast<uint8_t>(~kCellFormatted);
                    it->second.format = 0;
                }
                ++it;
            }
        } else if (op < 85) {
            // The cell may lie up to five rows and three columns past the block, which makes the
            // block grow.
            int r = Rand(rows + 5), c = Rand(cols + 3);
            ModelCell m = {kCellNumber, double(r * 100 + c), 0, {}};
            CellValueRec v = ToValue(m);
            if (rows + 100 > 32767 || c >= 60)
                return true;
            if (OSErr err = CellBufferSet(block, &v, int16_t(r), int16_t(c)))
                return err == kCellNoMemory ? false : (ADD_FAILURE() << err, false);
            // Grown to row + 100, or only to the row when the heap refused the larger step.
            rows = (CellGetSize(block) & 0xFFFF) + 1;
            // CellGetSize packs the last column above the low 16 bits and the last row into them,
            // both counted from 0.
            cols = (CellGetSize(block) >> 16) + 1;
            EXPECT_TRUE(rows >= r + 1 && cols >= c + 1);
            auto it = cells.find({c, r});
            if (it != cells.end() && (it->second.flags & kCellFormatted)) {
                m.flags |= kCellFormatted;
                m.format = it->second.format;
            }
            cells[{c, r}] = m;
            if (rows > 200)
                Trim();
        } else {
            Check();
        }
        return true;
    }

    // A fatal assertion here or in Check leaves just that function, and Step still returns true;
    // the test loop finds the failure through HasFailure.
    void Trim()
    {
        ASSERT_EQ(CellTrim(block), 0);
        // Trimming cuts the block to its last occupied row and column, but never below one cell. A
        // model with one cell at column 3, row 7 gives cols 4 and rows 8.
        rows = cols = 1;
        for (auto& [k, v] : cells) {
            cols = std::max(cols, k.first + 1);
            rows = std::max(rows, k.second + 1);
        }
    }

    // Compares the size and then each cell of the block, empty ones included, so a stray record
    // shows up as well as a lost one.
    void Check()
    {
        int32_t size = CellGetSize(block);
        ASSERT_EQ(size & 0xFFFF, rows - 1);
        ASSERT_EQ(size >> 16, cols - 1);
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) {
                CellValueRec v;
                ASSERT_EQ(CellGet(block, &v, int16_t(r), int16_t(c)), 0);
                auto it = cells.find({c, r});
                if (it == cells.end()) {
                    ASSERT_EQ(v.flags, 0) << r << "," << c;
                    continue;
                }
                const ModelCell& m = it->second;
                ASSERT_EQ(v.flags, m.flags) << r << "," << c;
                if (m.flags & kCellText) {
                    ASSERT_EQ(std::string(v.text), m.text);
                } else {
                    // The assertion binds references to its arguments, so the number is loaded by
                    // value in case the field is not aligned for a double.
                    ASSERT_EQ(LoadUnaligned<double>(&v.n.number), m.number);
                    ASSERT_EQ(v.n.format, m.format);
                }
            }
    }
};

TEST(CellBlockModel, RandomEditsMatchTheModel)
{
    for (uint32_t seed : {11u, 12u, 13u}) {
        CellRun run(seed);
        // CellSetSize takes the last row and column, so 9 and 4 make 10 rows by 5 columns.
        ASSERT_EQ(CellSetSize(run.block, 9, 4), 0);
        run.rows = 10;
        run.cols = 5;
        for (int step = 0; step < 3000; ++step) {
            bool limited = run.Rand(8) == 0;
            // Taken before the limit is set, to compare with if the step is refused.
            std::vector<char> before(*run.block, *run.block + GetHandleSize(run.block));
            if (limited)
                SetHeapLimit(HeapBytesInUse() + run.Rand(300));
            bool done = run.Step();
            SetHeapLimit(0);
            ASSERT_FALSE(::testing::Test::HasFailure()) << "seed " << seed << " step " << step;
            if (!done) {
                ASSERT_TRUE(limited) << "refused without a heap limit, step " << step;
                // Comparing whole handles also catches a changed handle size or changed free
                // bytes.
                ASSERT_EQ(std::vector<char>(*run.block, *run.block + GetHandleSize(run.block)), before);
                ++run.refusals;
            }
            ASSERT_EQ(CellSanity(run.block), 0) << "seed " << seed << " step " << step;
        }
        run.Check();
        // Without this, a run whose limits never bit would pass with the refusal path untested.
        EXPECT_GT(run.refusals, 5);
    }
}

}  // namespace
