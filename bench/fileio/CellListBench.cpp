// CellListBench.cpp - a full data sheet's cell list (32,000 rows x 256 columns: a row of column titles, then
// numbers, every seventh formatted) read from a common file's form into memory within its own block, as a
// document's open does: the records walked in one piece (Arg 0) and in pieces on the helper threads (Arg 1).
// Reported: milliseconds per translation and MB/s of the common form.
#include "core/CellBlock.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/ParallelWork.h"
#include "fileio/text/TextConverter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace QVIO;

// The memory side holds 8-byte doubles at 2-byte alignment, the common side 80-bit extended
// numbers at 8-byte alignment. Both are little-endian, so the translation converts number formats
// and layout but swaps no bytes between the two.
const TranslationParams kMemIn(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
const TranslationParams kMemOut(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput);
const TranslationParams kCommonIn(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput);
const TranslationParams kCommonOut(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput);
const VPRInfo kMemVPR(kVersion7, kPlatformMac, kRepresentationMemory);
const VPRInfo kCommonVPR(kVersion7, kPlatformMac, kRepresentationFile);

// The memory block of the sheet, made byte by byte.
Handle FullSheet(int32_t rows, int32_t columns)
{
    const int32_t cells = rows * columns;
    // Offsets count from the header: 18 bytes of header, then 4 bytes of offset table per cell.
    // The copies at the end use sizeof h, so the record must stay 18 bytes long.
    const int32_t dataOffset = 18 + 4 * cells;
    // Two bytes lead the data, so the first record sits at offset 2 and no table entry is 0.
    std::vector<uint8_t> data(2, 0);
    data.reserve(static_cast<size_t>(cells) * 16);
    std::vector<int32_t> table(static_cast<size_t>(cells), 0);
    for (int32_t slot = 0; slot < cells; ++slot) {
        table[static_cast<size_t>(slot)] = static_cast<int32_t>(data.size());
        // Slots run down the columns: slot 64000 is row 0 of column 2 and gets the title "series
        // 2". The title test comes first, so slot 224000, also a multiple of 7, is text.
        const uint8_t flags = slot % rows == 0 ? kCellText : slot % 7 == 0 ? kCellNumber | kCellFormatted : kCellNumber;
        // The flags fill the top byte and the slot the low 24 bits. The highest slot, 8,191,999,
        // fits below 16,777,216; a larger sheet could run into the flags.
        const uint32_t head = static_cast<uint32_t>(flags) << 24 | static_cast<uint32_t>(slot);
        const size_t start = data.size();
        data.resize(start + 4);
        std::memcpy(&data[start], &head, 4);
        if (flags & kCellText) {
            const std::string text = "series " + std::to_string(slot / rows);
            data.insert(data.end(), text.begin(), text.end());
            // Adds one or two zero bytes, so the text is ended and the next record starts at an
            // even offset: "series 2" (8 characters) gets two, "series 10" (9) gets one.
            data.resize(data.size() + 2 - text.size() % 2, 0);
        } else {
            const double value = (slot * 7919 % 100000) / 100.0;
            // A plain number takes 14 bytes, 4 of head, 8 of value and 2 zero; a formatted one
            // takes 20, with 8 zero bytes after the value.
            data.resize(start + ((flags & kCellFormatted) ? 20 : 14), 0);
            std::memcpy(&data[start + 4], &value, 8);
        }
    }
    // The header stores the last row and column, not counts: 31999 and 255 for the full sheet. The
    // offset after dataOffset marks the end of the data.
    const CellBlockHeaderRec h{static_cast<int16_t>(rows - 1), static_cast<int16_t>(columns - 1), -1, dataOffset,
                               dataOffset + static_cast<int32_t>(data.size()), 0};
    const size_t size = 4 + sizeof h + 4 * table.size() + data.size();
    Handle block = QVIONewHandle(static_cast<int32_t>(size));
    char* p = *block;
    // The block opens with the header's own offset, 4, which is why everything after it is copied
    // 4 bytes further on.
    const int32_t headerAt = 4;
    std::memcpy(p, &headerAt, 4);
    std::memcpy(p + 4, &h, sizeof h);
    std::memcpy(p + 4 + sizeof h, table.data(), 4 * table.size());
    std::memcpy(p + 4 + sizeof h + 4 * table.size(), data.data(), data.size());
    return block;
}

std::vector<uint8_t> CommonForm()
{
    // Made once per process by translating the memory form outwards, then copied for each caller,
    // all before any timing begins.
    static const std::vector<uint8_t> common = [] {
        InstallTextConversionForCommonFiles();
        QVHandleStream in(FullSheet(32000, 256), kMemIn, kMemVPR);
        QVHandleStream out(kCommonOut, kCommonVPR);
        TranslationData td;
        CellListClass().Translate(in, out, td);
        Handle h = out.DetachDataHandle();
        std::vector<uint8_t> bytes(static_cast<size_t>(GetHandleSize(h)));
        std::memcpy(bytes.data(), *h, bytes.size());
        QVIODisposeHandle(h);
        return bytes;
    }();
    return common;
}

void TranslateInPlace(benchmark::State& state)
{
    const std::vector<uint8_t> common = CommonForm();
    // With Arg 0 the threshold is the largest 64-bit value, so no list reaches it and the walk
    // stays in one piece. Arg 1 uses the class's own threshold.
    const int64_t inPieces = state.range(0) ? CellListClass::kRecordsInPieces : std::numeric_limits<int64_t>::max();
    int32_t pieces = 0;
    for (auto _ : state) {
        // The translation overwrites its block, so each round starts from a fresh copy. Copying
        // and disposing lie outside the two clock readings.
        Handle block = QVIONewHandle(static_cast<int32_t>(common.size()));
        std::memcpy(*block, common.data(), common.size());
        TranslationData td;
        const auto start = std::chrono::steady_clock::now();
        if (!CellListClass::TranslateInPlace(block, kCommonIn, kCommonVPR, kMemOut, kMemVPR, td, inPieces, &pieces))
            state.SkipWithError("not translated");
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        QVIODisposeHandle(block);
    }
    // Shows how many pieces the last round used, which tells whether Arg 1 really split the work.
    state.counters["pieces"] = pieces;
    state.counters["helpers"] = ParallelHelpers();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(common.size()));
}

// UseManualTime makes the benchmark report the seconds given to SetIterationTime; without it the
// copying of the block would be counted too.
BENCHMARK(TranslateInPlace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
