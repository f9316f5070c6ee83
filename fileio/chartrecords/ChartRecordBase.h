// ChartRecordBase.h - the shape shared by the fixed chart part records: a translator over one `data`
// structure whose fields are listed once (Fields) and streamed in that order inside one structure bracket.
//
// A record type declares
//     struct XData {
//         ...members...
//         template <typename Self, typename IO> static void Fields(Self& d, IO& io) { io(d.a, d.b); ... }
//     };
//     class XClass : public FixedRecord<XData> {};
// and its stream operators with QVIO_RECORD_STRUCT_IO(XData, alignment) in a source file, which opens the
// record's structure around its fields; a record whose structure depends on the layout opens it in its own
// Fields and uses QVIO_RECORD_IO (fileio/records/RecordFields.h, which also says what the visitor offers).
#pragma once

#include "fileio/records/AttributeRecords.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

template <typename Data>
class FixedRecord : public FixedDataTranslator {
public:
    using data = Data;
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override
    {
        data d{};
        ReadData(d, in, td);
        WriteData(d, out, td);
    }
    QVStream& ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }
    QVStream& WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }
};

}  // namespace QVIO
