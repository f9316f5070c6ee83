// ChartListRecords.cpp - chart-list records, their adapter, and the check of a read's chart and gather lists.
#include "fileio/chartrecords/ChartListRecords.h"

#include "chart/engine/ChartData.h"
#include "core/SparseList.h"
#include "fileio/streams/FileBlock.h"

namespace QVIO {

// Carries chart-list records between streams in two passes and checks the lists once they are in
// memory. The adapter translates each record and keeps its two list fields in a handle record;
// after the whole list, TranslateHandles goes through those in the same order and moves the lists
// themselves. The check then walks the chart list and cleans and tests the lists each chart holds.
template <typename Self, typename IO>
void ChartClass::data::Fields(Self& d, IO& io)
{
    io(d.formatList, d.plotFrame, d.dataTypeList);
}

QVStream& operator>>(QVStream& in, ChartClass::data& d)
{
    FieldReader io(in);
    io.Struct(4, [&] { ChartClass::data::Fields(d, io); });
    return in;
}

// The list fields note where their flags went as they are written, so the record is written unconst.
QVStream& operator<<(QVStream& out, ChartClass::data& d)
{
    if (!out.DataOutput())
        return out;
    FieldWriter io(out);
    io.Struct(4, [&] { ChartClass::data::Fields(d, io); });
    return out;
}

void ChartClass::Translate(QVStream&, QVStream&, TranslationData&)
{
    // Without a handle record the two list fields would vanish with the local record, and nothing
    // could move their lists afterwards.
    LException::Throw(kQVErrHandleStreamed, "a chart record without its handle record");
}

QVStream& ChartClass::ReadData(data& d, QVStream& in, TranslationData&)
{
    return in >> d;
}

QVStream& ChartClass::WriteData(data& d, QVStream& out, TranslationData&)
{
    return out << d;
}

void ChartClass::Translate(HandleDataPtr& handles, QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
    // Copied only after WriteData, because writing is what notes in d where the flags went; a copy
    // taken earlier would lack those places.
    handles = HandleDataPtr(new privateHandleData);
    handles->formatList = d.formatList;
    handles->dataTypeList = d.dataTypeList;
}

void ChartClass::TranslateHandles(HandleDataPtr& handles, QVStream& in, QVStream& out, TranslationData& td)
{
    handles->formatList.TranslateHandle(in, out, td, kBlockChartHandles);
    handles->dataTypeList.TranslateHandle(in, out, td, kBlockChartHandles);
}

void ChartClassAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t,
                                  TranslationData& td)
{
    // An empty item adds no handle record, so the later pass has nothing to do for it.
    if (size == 0)
        return;
    if (size != ChartClass::kStoredSize)
        LException::Throw(kQVErrReadingFile, "a chart-list item that is not one record");
    ChartClass::HandleDataPtr handles;
    ChartClass().Translate(handles, in, out, td);
    handles_.push_back(handles);
}

void ChartClassAdapter::TranslateHandles(QVStream& in, QVStream& out, TranslationData& td)
{
    // Record order decides block order: with charts 1 and 2 the blocks run format 1, data types 1,
    // format 2, data types 2.
    for (ChartClass::HandleDataPtr& handles : handles_)
        ChartClass::TranslateHandles(handles, in, out, td);
}

// ---- After a read -------------------------------------------------------------------------------------------

OSErr CheckChartListsAfterRead(Handle chartList, Handle gatherList)
{
    if (gatherList) {
        const OSErr sane = ListSanity(gatherList, 0, 1);
        if (sane != noErr)
            return sane;
    }
    if (!chartList)
        return noErr;
    OSErr err = ListSanity(chartList, 0, 1);
    if (err != noErr)
        return err;
    int16_t id = -32768;
    while (GetNextOffset(chartList, 0, &id) != 0) {
        // Tested before the copy into chart. An entry of size 0, which the adapter passes over, is
        // refused here as well.
        if (GetItemSize(chartList, 0, id) != ChartClass::kStoredSize)
            return kQVErrReadingFile;
        ChartListRec chart{};
        if ((err = GetListItem(chartList, 0, id, &chart, sizeof chart)) != noErr)
            return err;
        if (chart.formatList) {
            // chart is a copy of the item, but its handles name the chart's own lists, so the
            // removal changes those in place.
            RemoveEmptyFormatItems(chart.formatList);
            if ((err = CheckChartFormatList(chart.formatList)) != noErr)
                return err;
        }
        if (chart.dataTypeList) {
            // Records too small for their part were skipped as in a format list.
            RemoveEmptyFormatItems(chart.dataTypeList);
            if ((err = ListSanity(chart.dataTypeList, 0, 1)) != noErr)
                return err;
        }
        // 32767 is the largest int16_t, so no id can follow it.
        if (id == 32767)
            break;
    }
    return noErr;
}

}  // namespace QVIO
