// WinCellExtentTest.cpp - a sheet's Windows cells taken for its size and column formulas as they are read:
// the same grid, formulas and end as reading the cells one by one, wherever the column formulas and the
// cells of the full form fall among the short ones, and the same failures.
#include "FileioTestSupport.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/streams/LException.h"
#include "fileio/streams/MemoryStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr int32_t kMaxIndex = 32766;

TranslationParams Reading()
{
    const TranslationParams p = fileio_test::CommonParams(kStreamUsageInput);
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

Handle ToHandle(const Bytes& b)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
}

QVWinCell::data Number(int32_t row, int32_t column, bool extended)
{
    QVWinCell::data c;
    c.leadValue = 1;
    c.propertyMask = 0x10 | (extended ? QVWinCell::kMaskExtended : 0);
    c.cellType = 2;
    c.decimals = 2;
    c.formatExtra = extended ? 0x0407 : 0;
    c.row = row;
    c.column = column;
    c.value = row * 1.5 + column;
    return c;
}

Bytes WriteCells(const std::vector<QVWinCell::data>& cells)
{
    QVWinCell::ClearUniqueCells();
    QVHandleStream out(fileio_test::CommonParams(kStreamUsageOutput), fileio_test::CommonVPR());
    for (const QVWinCell::data& c : cells)
        out << c;
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

// What a sheet is sized by: the last row and column, the column formulas (column, block bytes) in order,
// where the reading ended, and the code it failed with (0: none).
struct Extent {
    int32_t lastRow = 0, lastColumn = 0;
    std::vector<std::pair<int32_t, Bytes>> formulas;
    int32_t end = 0;
    int32_t failure = 0;
    bool operator==(const Extent&) const = default;
};

void Take(std::vector<std::pair<int32_t, Handle>>& formulas, Extent& e)
{
    for (auto& [column, block] : formulas) {
        e.formulas.emplace_back(column, block ? fileio_test::HandleBytes(block) : Bytes{});
        if (block)
            QVIODisposeHandle(block);
    }
    formulas.clear();
}

Extent ReadExtent(const Bytes& b, size_t count)
{
    Extent e;
    QVWinCell::ClearUniqueCells();
    QVHandleStream in(ToHandle(b), Reading(), fileio_test::CommonVPR());
    std::vector<std::pair<int32_t, Handle>> formulas;
    try {
        ReadWinCellExtent(in, count, kMaxIndex, e.lastRow, e.lastColumn, formulas);
    } catch (const LException& x) {
        e.failure = x.GetErrorCode();
    }
    Take(formulas, e);
    e.end = e.failure ? 0 : in.GetMarker();
    if (e.failure)
        e.lastRow = e.lastColumn = 0;
    return e;
}

// The same, one cell at a time.
Extent ReadOneByOne(const Bytes& b, size_t count)
{
    Extent e;
    QVWinCell::ClearUniqueCells();
    QVHandleStream in(ToHandle(b), Reading(), fileio_test::CommonVPR());
    std::vector<std::pair<int32_t, Handle>> formulas;
    bool outside = false;
    try {
        for (size_t i = 0; i < count; ++i) {
            int32_t column = 0, row = 0;
            Handle block;
            ReadWinCellPlace(in, column, row, block);
            if (row == -1) {
                formulas.emplace_back(column, block);
                continue;
            }
            if (block)
                QVIODisposeHandle(block);
            outside |= row < 0 || column < 0 || row > kMaxIndex || column > kMaxIndex;
            e.lastRow = std::max(e.lastRow, row);
            e.lastColumn = std::max(e.lastColumn, column);
        }
        if (outside)
            e.failure = kQVErrReadingFile;
    } catch (const LException& x) {
        e.failure = x.GetErrorCode();
    }
    Take(formulas, e);
    e.end = e.failure ? 0 : in.GetMarker();
    if (e.failure)
        e.lastRow = e.lastColumn = 0;
    return e;
}

// 20,000 cells, mostly numbers of two formats in the short form, with column formulas (with and without
// their token block), text cells and cells with blocks of the full form at irregular steps, so that they fall
// on and around the edges of the chunks the cells are read in.
std::vector<QVWinCell::data> MixedCells()
{
    std::vector<QVWinCell::data> cells;
    for (int32_t i = 0; i < 20000; ++i) {
        QVWinCell::data c = Number(i / 7, i % 7, i % 3 == 0);
        if (i % 611 == 13 || i % 1009 == 0) {   // a column formula with its tokens
            c = Number(-1, i % 256, true);
            c.block = ToHandle({0xFF, 0xFF, uint8_t(i), uint8_t(i >> 8)});
            c.blockSize = 4;
        } else if (i % 257 == 5) {   // a column formula stored without a block
            c = Number(-1, i % 200, false);
        } else if (i % 389 == 2 || (i > 15000 && i % 5 == 0)) {
            c.propertyMask |= QVWinCell::kMaskText;
            std::strcpy(c.text.GetString(), "t");
            c.text.ResetInputStringBytes();
        } else if (i % 743 == 3) {
            c.propertyMask |= QVWinCell::kMaskExtended;
            c.block = ToHandle({1, 2, 3});
            c.blockSize = 3;
        }
        cells.push_back(c);
    }
    return cells;
}

void DisposeBlocks(std::vector<QVWinCell::data>& cells)
{
    for (QVWinCell::data& c : cells)
        if (c.block)
            QVIODisposeHandle(c.block);
}

}  // namespace

TEST(WinCellExtent, TakesWhatReadingCellByCellFinds)
{
    std::vector<QVWinCell::data> cells = MixedCells();
    const Bytes bytes = WriteCells(cells);
    const Extent direct = ReadExtent(bytes, cells.size());
    EXPECT_EQ(direct, ReadOneByOne(bytes, cells.size()));
    EXPECT_EQ(direct.failure, 0);
    EXPECT_EQ(direct.end, int32_t(bytes.size()));
    EXPECT_EQ(direct.lastRow, 19999 / 7);
    EXPECT_EQ(direct.lastColumn, 6);
    ASSERT_GT(direct.formulas.size(), 60u);
    EXPECT_EQ(direct.formulas[0], (std::pair<int32_t, Bytes>{0, {0xFF, 0xFF, 0, 0}}));
    // Fewer cells than the stream holds: the reading stops after them.
    EXPECT_EQ(ReadExtent(bytes, 12345), ReadOneByOne(bytes, 12345));
    DisposeBlocks(cells);
}

// A cell outside the grid fails the reading, but only once the cells are read: a cell that cannot be read
// fails it first, with the read's own code.
TEST(WinCellExtent, FailuresAreThoseOfReadingCellByCell)
{
    std::vector<QVWinCell::data> cells = MixedCells();
    cells[4100].row = kMaxIndex + 1;
    std::vector<QVWinCell::data> negative = MixedCells();
    negative[9001].column = -2;
    const Bytes outside = WriteCells(cells), below = WriteCells(negative);
    const Bytes cut(outside.begin(), outside.end() - 3);
    struct Case {
        const char* name;
        const Bytes& bytes;
        int32_t expected;   // 0: whatever the read says
    } cases[] = {{"a row past the grid", outside, kQVErrReadingFile},
                 {"a negative column", below, kQVErrReadingFile},
                 {"a row past the grid, then the last cell cut", cut, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Extent direct = ReadExtent(c.bytes, cells.size());
        EXPECT_EQ(direct, ReadOneByOne(c.bytes, cells.size()));
        EXPECT_NE(direct.failure, 0);
        if (c.expected)
            EXPECT_EQ(direct.failure, c.expected);
        else
            EXPECT_NE(direct.failure, kQVErrReadingFile) << "the cut cell's read fails first";
    }
    DisposeBlocks(cells);
    DisposeBlocks(negative);
}
