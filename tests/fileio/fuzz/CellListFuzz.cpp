// CellListFuzz.cpp - arbitrary bytes read as a stored cell list, from a common file and from a big-endian
// old file into memory, within its own block in pieces and in one walk, as a run of Windows cells, and as a Windows data sheet. A list read whole is checked with CellSanity as the document reader checks it;
// a sound one gives back its cells and goes back to a common file. Any failure must be an LException; nothing may crash, overrun or pass the read budget.
#include "core/CellBlock.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/sheetrecords/WinDataSheet.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/text/TextConverter.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

using namespace QVIO;

namespace {

const VPRInfo kMemVPR(kVersion7, kPlatformMac, kRepresentationMemory);
const TranslationParams kMemOut(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput);
const TranslationParams kMemIn(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
const TranslationParams kCommonIn(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput);
const TranslationParams kCommonOut(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput);
const TranslationParams kOldIn(kEndianBig, kFloatFormatExtended80, kAlign2, kStreamUsageInput);
const VPRInfo kCommonVPR(kVersion7, kPlatformMac, kRepresentationFile);
const VPRInfo kOldVPR(kVersion5, kPlatformMac, kRepresentationFile);

void ReadOne(const uint8_t* data, size_t size, const TranslationParams& params, const VPRInfo& vpr)
{
    QVIOMemManager& memory = QVIOMemManager::Instance();
    memory.Initialize();
    memory.SetReadBudgetForInput(static_cast<int64_t>(size));
    try {
        Handle source = QVIONewHandle(static_cast<int32_t>(size));
        if (!source)
            LException::Throw(QVIOMemErrorCode());
        if (size > 0)
            std::memcpy(*source, data, size);
        QVHandleStream in(source, params, vpr);
        QVHandleStream out(kMemOut, kMemVPR);
        TranslationData td;
        CellListClass().Translate(in, out, td);
        Handle block = out.DetachDataHandle();
        if (CellSanity(block) != noErr) {   // the document reader refuses such a block
            QVIODisposeHandle(block);
            LException::Throw(kQVErrReadingFile);
        }
        const int32_t dims = CellGetSize(block);
        const int32_t rows = (dims & 0xFFFF) + 1;
        const int32_t columns = ((dims >> 16) & 0xFFFF) + 1;
        CellValueRec cell;
        for (int32_t c = 0; c < columns && c < 64; ++c)
            for (int32_t r = 0; r < rows && r < 64; ++r)
                CellGet(block, &cell, static_cast<int16_t>(r), static_cast<int16_t>(c));
        QVHandleStream again(block, kMemIn, kMemVPR);
        QVHandleStream file(kCommonOut, kCommonVPR);
        CellListClass().Translate(again, file, td);
    } catch (const LException&) {
    }
    memory.CleanUp();
    memory.ClearReadBudget();
}

// The list as a document's open reads it, within the block that holds it: translated with its records in
// pieces at once and in one walk, it must give the same bytes or fail with the same code.
void ReadInPlace(const uint8_t* data, size_t size)
{
    QVIOMemManager& memory = QVIOMemManager::Instance();
    auto run = [&](int64_t recordsInPieces, std::vector<uint8_t>& bytes) {
        memory.Initialize();
        memory.SetReadBudgetForInput(static_cast<int64_t>(size));
        int32_t code = 0;
        Handle block = QVIONewHandle(static_cast<int32_t>(size));
        if (block) {
            if (size > 0)
                std::memcpy(*block, data, size);
            try {
                TranslationData td;
                CellListClass::TranslateInPlace(block, kCommonIn, kCommonVPR, kMemOut, kMemVPR, td, recordsInPieces,
                                                nullptr);
            } catch (const LException& e) {
                code = e.GetErrorCode();
            }
            bytes.assign(*block, *block + GetHandleSize(block));
            QVIODisposeHandle(block);
        }
        memory.CleanUp();
        memory.ClearReadBudget();
        return code;
    };
    std::vector<uint8_t> inPieces, inOneWalk;
    if (run(0, inPieces) != run(std::numeric_limits<int64_t>::max(), inOneWalk) || inPieces != inOneWalk)
        std::abort();
}

// Windows cells one after another, as a sheet's cell section holds them, in a common file of version 7 (with
// the shared-format index) and in a Windows version-5 file.
void ReadWinCells(const uint8_t* data, size_t size, const VPRInfo& vpr)
{
    QVIOMemManager& memory = QVIOMemManager::Instance();
    memory.Initialize();
    memory.SetReadBudgetForInput(static_cast<int64_t>(size));
    QVWinCell::ClearUniqueCells();
    try {
        Handle source = QVIONewHandle(static_cast<int32_t>(size));
        if (!source)
            LException::Throw(QVIOMemErrorCode());
        if (size > 0)
            std::memcpy(*source, data, size);
        QVHandleStream in(source, kCommonIn, vpr);
        QVHandleStream out(kCommonOut, vpr);
        for (int i = 0; i < 64 && in.GetMarker() < in.GetLength(); ++i) {
            QVWinCell::data cell;
            in >> cell;
            out << cell;
        }
    } catch (const LException&) {
    }
    QVWinCell::ClearUniqueCells();
    memory.CleanUp();
    memory.ClearReadBudget();
}

// A whole Windows data sheet from a common file into a new cell block, which must always be sound. The
// block's size comes from the cells' places: a budget far below the application's keeps each run quick
// while taking the same refusal path.
void ReadWinSheet(const uint8_t* data, size_t size)
{
    QVIOMemManager& memory = QVIOMemManager::Instance();
    memory.Initialize();
    memory.SetReadBudget(8 * 1024 * 1024 + 16 * static_cast<int64_t>(size));
    try {
        Handle source = QVIONewHandle(static_cast<int32_t>(size));
        if (!source)
            LException::Throw(QVIOMemErrorCode());
        if (size > 0)
            std::memcpy(*source, data, size);
        QVHandleStream in(source, kCommonIn, kCommonVPR);
        WinDataSheet sheet(MacMemoryVPR(), MacMemoryParams());
        in >> sheet;
        if (sheet.macCellHandle && CellSanity(sheet.macCellHandle) != noErr)
            std::abort();
    } catch (const LException&) {
    }
    QVWinCell::ClearUniqueCells();
    memory.CleanUp();
    memory.ClearReadBudget();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    InstallTextConversionForCommonFiles();
    ReadOne(data, size, kCommonIn, kCommonVPR);
    ReadOne(data, size, kOldIn, kOldVPR);
    ReadInPlace(data, size);
    ReadWinCells(data, size, kCommonVPR);
    ReadWinCells(data, size, VPRInfo(kVersion5, kPlatformWin, kRepresentationFile));
    ReadWinSheet(data, size);
    return 0;
}
