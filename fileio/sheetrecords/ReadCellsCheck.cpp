// ReadCellsCheck.cpp - CellSanity's answer for a big cell block, worked out in pieces at once.
#include "fileio/sheetrecords/ReadCellsCheck.h"

#include "core/CellBlock.h"
#include "core/CellBlockPrivate.h"
#include "fileio/streams/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

namespace QVIO {

namespace {

using namespace cell_block;

constexpr Size kCheckInPieces = Size{8} << 20;   // smaller blocks take CellSanity as it stands
constexpr int32_t kTablePiece = 1 << 20;          // entries a piece of the table check looks at
constexpr int32_t kWalkPieces = 32;                // at most; stretches of the data of a power of two bytes

}  // namespace

OSErr CheckReadCells(Handle block)
{
    const Size size = GetHandleSize(block);
    if (size < kCheckInPieces || ParallelHelpers() == 0)
        return CellSanity(block);
    // The header as CellSanity takes it; any doubt about it is settled by CellSanity.
    const int32_t H = HeaderOffset(block);
    if (H < 4 || (H & 1) || H > size - static_cast<Size>(sizeof(CellBlockHeaderRec)))
        return CellSanity(block);
    const CellBlockHeaderRec* h = Header(block);
    if (h->lastRow < 0 || h->lastColumn < 0 || h->mark != -1)
        return CellSanity(block);
    const int32_t cells = Cells(h);
    if (cells > kCellMaxCells || h->dataOffset != 18 + 4 * int64_t(cells) || h->usedEnd < 0 ||
        size < int64_t(H) + h->usedEnd || h->freeBytes < 0 || size != int64_t(H) + h->usedEnd + h->freeBytes ||
        h->usedEnd < h->dataOffset + 2)
        return CellSanity(block);
    const int32_t dataEnd = h->usedEnd - h->dataOffset;
    const char* data = DataArea(block);
    const char* table = TableBase(block);
    auto entry = [table](int32_t i) {
        int32_t e;
        std::memcpy(&e, table + 4 * size_t(i), 4);
        return e;
    };
    std::atomic<bool> faulty{false};

    // The table: every entry even, inside the data and naming a record that names it back. Each piece also
    // keeps, for each stretch of the data, the first record an entry names in it: where the walk is cut.
    const size_t tablePieces = static_cast<size_t>((cells + kTablePiece - 1) / kTablePiece);
    int shift = 0;
    while ((dataEnd >> shift) >= kWalkPieces)
        ++shift;
    std::vector<int64_t> counts(tablePieces, 0);
    std::vector<int32_t> firsts(tablePieces * kWalkPieces, INT32_MAX);
    RunPieces(tablePieces, [&](size_t piece) {
        const int32_t begin = static_cast<int32_t>(piece) * kTablePiece;
        const int32_t end = std::min(cells, begin + kTablePiece);
        int32_t* first = firsts.data() + piece * kWalkPieces;
        int64_t count = 0;
        for (int32_t i = begin; i < end; ++i) {
            const int32_t e = entry(i);
            if (e == 0)
                continue;
            if ((e & 1) || e < 2 || e > dataEnd - 4 || BackRef(data + e) != i) {
                faulty = true;
                return;
            }
            ++count;
            int32_t& f = first[e >> shift];
            f = std::min(f, e);
        }
        counts[piece] = count;
    });
    if (faulty)
        return CellSanity(block);
    int64_t count = 0;
    for (int64_t c : counts)
        count += c;

    // The walk, cut at records the table names: each piece must end on the next cut, the last at the end.
    std::vector<int32_t> cuts{2};
    for (int32_t k = 0; k < kWalkPieces; ++k) {
        int32_t first = INT32_MAX;
        for (size_t piece = 0; piece < tablePieces; ++piece)
            first = std::min(first, firsts[piece * kWalkPieces + static_cast<size_t>(k)]);
        if (first != INT32_MAX && first > cuts.back())
            cuts.push_back(first);
    }
    cuts.push_back(dataEnd);
    std::vector<int64_t> walked(cuts.size() - 1, 0);
    RunPieces(walked.size(), [&](size_t piece) {
        int32_t p = cuts[piece];
        const int32_t stop = cuts[piece + 1];
        int64_t records = 0;
        while (p < stop) {
            if (p > dataEnd - 4) {
                faulty = true;
                return;
            }
            const int32_t g = RecordSize(data + p, dataEnd - p);
            const int32_t index = BackRef(data + p);
            if (g < 4 || index >= cells || entry(index) != p) {
                faulty = true;
                return;
            }
            p += g;
            ++records;
        }
        if (p != stop)
            faulty = true;
        walked[piece] = records;
    });
    int64_t records = 0;
    for (int64_t w : walked)
        records += w;
    if (faulty || records != count)
        return CellSanity(block);
    return noErr;
}

}  // namespace QVIO
