// ChartFormatFuzz.cpp - arbitrary bytes read as a chart's stored format list, through the format-list
// adapter and the part dispatcher, into memory; every list that reads is written back to a common file (it
// must translate), and one that passes the check before a chart is built (ListSanity, chart and overlay types
// 1-76) is written again and built into a chart (items the read left empty removed first). Every read failure must be an LException whose blocks the library memory manager releases; the
// build answers a status; nothing may crash, overrun, loop or leak the build's state.
//
// Input: byte 0 picks the stored form (bits 0-1: version-7 common file, version-6 common file, old
// big-endian Macintosh file, Macintosh memory); the rest is the stored list.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartRecords.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/text/TextConverter.h"
#include "tests/chart/fuzz/FuzzChartDocument.h"

#include <cstring>

namespace {

using QVIO::TranslationParams;
using QVIO::VPRInfo;

const VPRInfo kMemVPR(QVIO::kVersion7, QVIO::kPlatformMac, QVIO::kRepresentationMemory);
const TranslationParams kMemIn(QVIO::kEndianLittle, QVIO::kFloatFormatDouble, QVIO::kAlign2, QVIO::kStreamUsageInput);
const TranslationParams kMemOut(QVIO::kEndianLittle, QVIO::kFloatFormatDouble, QVIO::kAlign2, QVIO::kStreamUsageOutput);
const TranslationParams kCommonIn(QVIO::kEndianLittle, QVIO::kFloatFormatExtended80, QVIO::kAlign8,
                                  QVIO::kStreamUsageInput);
const TranslationParams kCommonOut(QVIO::kEndianLittle, QVIO::kFloatFormatExtended80, QVIO::kAlign8,
                                   QVIO::kStreamUsageOutput);
const TranslationParams kOldIn(QVIO::kEndianBig, QVIO::kFloatFormatExtended80, QVIO::kAlign2, QVIO::kStreamUsageInput);

// The stored list into a memory format list; null when the read fails.
Handle ReadList(const uint8_t* data, size_t size, const TranslationParams& params, const VPRInfo& vpr)
{
    QVIO::QVIOMemManager& memory = QVIO::QVIOMemManager::Instance();
    memory.Initialize();
    memory.SetReadBudgetForInput(static_cast<int64_t>(size));
    Handle list;
    try {
        Handle source = QVIONewHandle(static_cast<int32_t>(size));
        if (!source)
            QVIO::LException::Throw(QVIOMemErrorCode());
        if (size > 0)
            std::memcpy(*source, data, size);
        QVIO::QVHandleStream in(source, params, vpr);
        QVIO::QVHandleStream out(kMemOut, kMemVPR);
        QVIO::TranslationData td;
        QVIO::ListClass<QVIO::ChartFormatAdapter>().Translate(in, out, td);
        list = out.DetachDataHandle();
        memory.ClearReadBudget();
        memory.Initialize();   // the list is the caller's now
    } catch (const QVIO::LException&) {
        memory.CleanUp();
        memory.ClearReadBudget();
        return Handle();
    }
    return list;
}

// A memory list back to a common file; it must translate, having been written by this library.
void WriteCommon(Handle list)
{
    QVIO::QVIOMemManager& memory = QVIO::QVIOMemManager::Instance();
    memory.Initialize();
    try {
        Handle copy = QVIONewHandle(static_cast<int32_t>(GetHandleSize(list)));
        if (!copy)
            QVIO::LException::Throw(QVIOMemErrorCode());
        std::memcpy(*copy, *list, static_cast<size_t>(GetHandleSize(list)));
        QVIO::QVHandleStream in(copy, kMemIn, kMemVPR);
        QVIO::QVHandleStream out(kCommonOut, VPRInfo(QVIO::kVersion7, QVIO::kPlatformMac, QVIO::kRepresentationFile));
        QVIO::TranslationData td;
        QVIO::ListClass<QVIO::ChartFormatAdapter>().Translate(in, out, td);
    } catch (const QVIO::LException&) {
        __builtin_trap();
    }
    memory.CleanUp();
}

void Build(Handle list)
{
    int16_t type = kChartTypeColumn;
    GetListItem(list, 0, kPartGeneral, &type, sizeof type);
    fuzz_chart::Document document(type);
    Handle chartList = document.book.Book().chartList;
    DeleteChartItem(fuzz_chart::kChart, chartList);
    ChartListRec record{};
    record.plotFrame = DefaultPlotFrame;
    record.formatList = list;
    SetListItem(chartList, 0, fuzz_chart::kChart, &record, sizeof record);

    ElementTableHandle table;
    if (MakeNewElemTable(&table, 0) != 1)
        __builtin_trap();
    (*table)->polyList = StartPolyList();
    theChartID = -1;
    MakeChart(fuzz_chart::kChart, DocWindow{}, &record, &table, 0);
    if (theTickList)
        __builtin_trap();   // the build's tick list outlived it
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 18))
        return 0;
    QVIO::InstallTextConversionForCommonFiles();
    const uint8_t* list = data + 1;
    const size_t listSize = size - 1;
    Handle memoryList;
    switch (data[0] & 3) {
    case 0:
        memoryList = ReadList(list, listSize, kCommonIn, VPRInfo(QVIO::kVersion7, QVIO::kPlatformMac, QVIO::kRepresentationFile));
        break;
    case 1:
        memoryList = ReadList(list, listSize, kCommonIn, VPRInfo(QVIO::kVersion6, QVIO::kPlatformWin, QVIO::kRepresentationFile));
        break;
    case 2:
        QVIO::InstallTextConversionForOldFiles();
        memoryList = ReadList(list, listSize, kOldIn, VPRInfo(QVIO::kVersion5, QVIO::kPlatformMac, QVIO::kRepresentationFile));
        break;
    default:
        memoryList = ReadList(list, listSize, kMemIn, kMemVPR);
        break;
    }
    if (!memoryList)
        return 0;
    // Every list that reads also writes, whatever the check below thinks of it: a document holding it would
    // otherwise open and then fail every save.
    WriteCommon(memoryList);
    QVIO::RemoveEmptyFormatItems(memoryList);
    if (QVIO::CheckChartFormatList(memoryList) != noErr) {
        DisposeHandle(memoryList);
        return 0;
    }
    WriteCommon(memoryList);
    Build(memoryList);   // the chart list owns the format list from here
    return 0;
}
