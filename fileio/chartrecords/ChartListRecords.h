// ChartListRecords.h - the document's chart list between stream kinds: one record per chart, keyed by
// chart id, whose two lists (the chart's format list and its data-type list) follow the whole list as
// linked blocks of type 5, chart after chart; and the check of the chart and gather lists a read made.
//
// Stored chart-list record (one structure of alignment 4, 24 bytes in memory and in every file):
//   OFFSET SIZE FIELD
//      0     4  format list: the handle in memory; in a file 1 when the chart has one, else 0
//      4    16  plot frame: top, left, bottom, right, int32 each (large coordinates)
//     20     4  data-type list (items: part 156 records), stored as the format list
// A chart-list item of another size than one record is damaged (-31110): a record is never read across
// the next item, and bytes after it are never taken for a record.
#pragma once

#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/chartrecords/GatherRecords.h"
#include "fileio/lists/ListClass.h"
#include "fileio/records/AttributeRecords.h"

#include <loki/SmallObj.h>
#include <loki/SmartPtr.h>

#include <vector>

namespace QVIO {

class ChartClass : public FixedDataTranslator {
public:
    static constexpr int32_t kStoredSize = 24;

    struct data {
        AdaptedListHandle<ChartFormatAdapter> formatList;
        LargeRectClass::data plotFrame{};
        AdaptedListHandle<ChartDataTypeAdapter> dataTypeList;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    // The two list fields as the record was written: they carry where their flags went.
    struct privateHandleData : public Loki::SmallObject<> {
        virtual ~privateHandleData() = default;
        AdaptedListHandle<ChartFormatAdapter> formatList;
        AdaptedListHandle<ChartDataTypeAdapter> dataTypeList;
    };
    using HandleDataPtr = Loki::SmartPtr<privateHandleData>;

    // Refused (-31113): a chart record is translated only with its handle record.
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void Translate(HandleDataPtr& handles, QVStream& in, QVStream& out, TranslationData& td);
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(data& d, QVStream& out, TranslationData& td);
    // The format list, then the data-type list, each as a linked block of type 5.
    static void TranslateHandles(HandleDataPtr& handles, QVStream& in, QVStream& out, TranslationData& td);
};
QVStream& operator>>(QVStream& in, ChartClass::data& d);
QVStream& operator<<(QVStream& out, ChartClass::data& d);

class ChartClassAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "ChartClassAdapter"; }
    // Size 0: nothing; one record's size: the record; any other size -31110.
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;
    bool HasHandles() const override { return true; }
    void TranslateHandles(QVStream& in, QVStream& out, TranslationData& td) override;

private:
    std::vector<ChartClass::HandleDataPtr> handles_;
};

// The notebook record's two fields for these lists: TranslateHandle(in, out, td, kBlockGatherList) and
// TranslateHandle(in, out, td, kBlockChartList) write or read the gather list (block 3) and the chart list
// (block 4, followed by its charts' blocks of type 5).
using ChartListHandle = AdaptedListHandle<ChartClassAdapter>;
using GatherListHandle = AdaptedListHandle<GatherAdapter>;

// The check a document read runs on its chart list (block 4) and gather list (block 3) once both are in
// memory, before any chart is built from them: both lists pass ListSanity; every chart's format list loses
// the items the read left empty (RemoveEmptyFormatItems) and passes CheckChartFormatList; every data-type
// list loses its empty items too and passes ListSanity. A null list passes (the document has none). 0, or the first failure's code;
// the caller then fails the read with it and releases what it read.
OSErr CheckChartListsAfterRead(Handle chartList, Handle gatherList);

}  // namespace QVIO
