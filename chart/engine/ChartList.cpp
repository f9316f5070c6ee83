// ChartList.cpp - chart-list items and the lists they own.
#include "chart/engine/ChartList.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "UI_Sources/UIFile/Naturalize.h"
#include "UI_Sources/UIFile/OldFormatBlocks.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRevision.h"
#include "chart/engine/ChartStatus.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"

#include <vector>

OSErr DeleteChartItem(int16_t chartId, Handle chartList)
{
    Handle list = chartList ? chartList : GetChartList();
    if (!list)
        return kChartErrNoChartList;
    ChartListRec item;
    if (OSErr err = GetListItem(list, 0, chartId, &item, sizeof item))
        return err == kListNoItem ? OSErr(noErr) : err;
    // A handle no longer valid (the item outlived it) is left alone: DeleteHandle disposes only live ones.
    DeleteHandle(item.formatList);
    DeleteHandle(item.dataTypeList);
    return ClearListItem(list, 0, chartId);
}

int16_t DeleteChartFormat(Handle chartList, int16_t chartId)
{
    return DeleteChartItem(chartId, chartList) == noErr ? 1 : 0;
}

int16_t DeleteFormatList(Handle chartList)
{
    int16_t id = -32768;
    // Each pass asks for the next id after the one just removed; an item that cannot be removed is passed
    // over, so the walk ends.
    while (GetNextOffset(chartList, 0, &id) != 0)
        DeleteChartFormat(chartList, id);
    DeleteHandle(chartList);
    return 1;
}

namespace {

constexpr int16_t kFormatSelector = 1, kDataTypeSelector = 0;

// One list as a section block in its stored form. A list that is not there is an empty block; so is a
// format list whose conversion failed, while a data-type list that cannot be converted fails the write.
bool WriteSection(FileParamRec* file, Handle list, int16_t selector)
{
    Handle stored = IsValidHdl(list) ? NaturalizeFileHandle(kBlockChartSection, list, selector, 0) : Handle();
    if (!stored && IsValidHdl(list) && selector == kDataTypeSelector)
        return false;
    const bool ok = WriteHandle(file, kBlockChartSection, stored);
    DisposeHandle(stored);
    return ok;
}

// The next section block in memory form: *present is cleared for an empty block (null comes back), the
// answer is false after a failure (nothing is kept).
bool ReadSection(FileParamRec* file, int16_t selector, int16_t swap, int16_t swapMode, Handle* out, bool* present)
{
    *out = Handle();
    *present = false;
    Handle h = NewHandle(0);
    if (!h)
        return false;
    if (!ReadHandle(file, kBlockChartSection, h, swap, swapMode)) {
        DisposeHandle(h);
        return false;
    }
    if (GetHandleSize(h) == 0) {
        DisposeHandle(h);
        return true;
    }
    bool ok = !swap || SwapIt(kBlockChartSection, h, nullptr, selector, swapMode);
    if (ok && selector == kFormatSelector)
        ok = ReviseChart(h, 1) == noErr;
    if (ok)
        ok = NaturalizeFileSection(kBlockChartSection, h, selector, 1) != 0;
    if (!ok) {
        DisposeHandle(h);
        return false;
    }
    *out = h;
    *present = true;
    return true;
}

}  // namespace

int16_t SaveChartFormatList(Handle chartList, FileParamRec* file)
{
    if (!IsValidHdl(chartList) || !WriteHandle(file, kBlockChartList, chartList))
        return 0;
    int16_t id = -32768;
    while (GetNextOffset(chartList, 0, &id) != 0) {
        ChartListRec item{};
        if (GetListItem(chartList, 0, id, &item, sizeof item) != noErr)
            return 0;
        if (!WriteSection(file, item.formatList, kFormatSelector)
            || !WriteSection(file, item.dataTypeList, kDataTypeSelector))
            return 0;
    }
    return 1;
}

int16_t LoadChartFormatList(Handle chartList, FileParamRec* file, int16_t, int16_t swap, int16_t swapMode)
{
    if (!IsValidHdl(chartList) || !ReadHandle(file, kBlockChartList, chartList, swap, swapMode))
        return 0;
    if (GetListCount(chartList, 0) == 0)
        return 1;
    // The stored handle fields name handles of the program that wrote the file: they are cleared before
    // anything is read, so that a failure part way disposes only what this call attached.
    std::vector<int16_t> ids;
    for (int16_t id = -32768; GetNextOffset(chartList, 0, &id) != 0;)
        ids.push_back(id);
    bool ok = true;
    for (int16_t id : ids) {
        ChartListRec item{};
        if (GetListItem(chartList, 0, id, &item, sizeof item) != noErr) {
            ok = false;
            break;
        }
        item.formatList = item.dataTypeList = Handle();
        if (SetListItem(chartList, 0, id, &item, sizeof item) != noErr) {
            ok = false;
            break;
        }
    }
    // Revising a list makes it the engine's current chart for the while.
    const Handle formatWas = theFormatList;
    const GeneralRec generalWas = theGeneral;
    const int16_t typeWas = theChartType;
    for (size_t k = 0; ok && k < ids.size(); ++k) {
        Handle format, types;
        bool formatPresent = false, typesPresent = false;
        ok = ReadSection(file, kFormatSelector, swap, swapMode, &format, &formatPresent);
        if (ok && !formatPresent && !(format = NewListHandle(kListKindBS)))
            ok = false;
        if (ok && !ReadSection(file, kDataTypeSelector, swap, swapMode, &types, &typesPresent))
            ok = false;
        ChartListRec item{};
        if (GetListItem(chartList, 0, ids[k], &item, sizeof item) != noErr) {
            DisposeHandle(format);
            DisposeHandle(types);
            ok = false;
            break;
        }
        item.formatList = format;
        item.dataTypeList = types;
        if (SetListItem(chartList, 0, ids[k], &item, sizeof item) != noErr) {
            DisposeHandle(format);
            DisposeHandle(types);
            ok = false;
            break;
        }
        if (ok && formatPresent)
            ok = ReviseChart(format, 0) == noErr;
    }
    theFormatList = formatWas;
    theGeneral = generalWas;
    theChartType = typeWas;
    if (!ok) {
        DeleteFormatList(chartList);
        return 0;
    }
    return 1;
}
