// ChartRecordBase.h - the shape shared by the fixed chart part records: a translator over one `data`
// structure whose fields are listed once (Fields) and streamed in that order inside one structure bracket.
//
// A record type declares
//     struct XData {
//         ...members...
//         template <typename Self, typename IO> static void Fields(Self& d, IO& io) { io(d.a, d.b); ... }
//     };
//     class XClass : public FixedRecord<XData> {};
// and its stream operators with QVIO_CHART_RECORD_IO(XData, alignment) in a source file, which opens the record's
// structure around its fields; a record whose structure depends on the layout opens it in its own Fields and
// uses QVIO_RECORD_IO (fileio/records/RecordFields.h, which also says what the visitor offers).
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

// The stream operators of a record whose fields are visited in Fields order inside one structure of the
// given alignment; nothing is written to a stream that takes no data.
#define QVIO_CHART_RECORD_IO(Type, alignment)                                  \
    QVStream& operator>>(QVStream& in, Type& d)                               \
    {                                                                         \
        FieldReader io(in);                                                   \
        io.Struct(alignment, [&] { Type::Fields(d, io); });                   \
        return in;                                                            \
    }                                                                         \
    QVStream& operator<<(QVStream& out, const Type& d)                        \
    {                                                                         \
        if (!out.DataOutput())                                                \
            return out;                                                       \
        FieldWriter io(out);                                                  \
        io.Struct(alignment, [&] { Type::Fields(d, io); });                   \
        return out;                                                           \
    }

#define QVIO_CHART_RECORD_IO_DECL(Type) QVIO_RECORD_IO_DECL(Type)
