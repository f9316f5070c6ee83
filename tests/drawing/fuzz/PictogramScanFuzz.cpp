// PictogramScanFuzz.cpp - pictogram records from a chart's format list, as a document stores them: the
// scan reads any bytes without overrun, leaves them unchanged and keeps at most 16 blend pairs.
#include "chart/engine/ChartData.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "tests/support/FuzzDocument.h"

#include <cstdint>
#include <cstring>
#include <vector>

using test_support::OpenFuzzDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::vector<uint8_t> item(data, data + size);
    if (item.size() % 2 || item.empty())
        item.push_back(0);   // list items are even
    Handle notebook = OpenFuzzDocument();
    Handle formats = NewListHandle(kListKindBS);
    Handle charts = NewListHandle(kListKindBS);
    if (!formats || !charts || NewListItem(formats, 0, kListKindBS, kPictogramPart) == 0)
        __builtin_trap();
    // ScanPictographs is given no list, so the chart is made reachable through the open notebook.
    reinterpret_cast<NoteBookRec*>(*notebook)->chartList = charts;
    int32_t sub = GetItemOffset(formats, 0, kPictogramPart);
    // The record sits two levels down: item 1 of the sub-list kPictogramPart, with sub as that
    // sub-list's offset inside formats.
    if (SetListItem(formats, sub, 1, item.data(), int32_t(item.size())) != noErr)
        __builtin_trap();
    ChartListRec chart{};
    chart.formatList = formats;
    // The chart is stored under key 1, the number passed to ScanPictographs below.
    SetListItem(charts, 0, 1, &chart, sizeof chart);

    PaletteWorkRec record{};
    ScanPictographs(&record, 1);
    // A count equal to kPaletteMaxPairs is a full record and passes.
    if (record.pairCount < 0 || record.pairCount > kPaletteMaxPairs)
        __builtin_trap();
    // The earlier offset was taken before the item was stored, so it is looked up again for
    // reading back.
    sub = GetItemOffset(formats, 0, kPictogramPart);
    std::vector<uint8_t> after(item.size());
    if (GetListItem(formats, sub, 1, after.data(), int32_t(after.size())) != noErr || after != item)
        __builtin_trap();

    // The notebook is not disposed here, so its reference is cleared first; otherwise it would
    // keep a handle to a freed list.
    reinterpret_cast<NoteBookRec*>(*notebook)->chartList = nullptr;
    DisposeHandle(formats);
    DisposeHandle(charts);
    return 0;
}
