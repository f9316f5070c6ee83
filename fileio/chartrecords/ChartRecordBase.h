// ChartRecordBase.h - the shape shared by the fixed chart part records: a translator over one `data`
// structure whose fields are listed once (Fields) and streamed in that order inside one structure bracket.
//
// A record type declares
//     struct XData {
//         ...members...
//         template <typename Self, typename Fn> static void Fields(Self& d, Fn&& f) { f(d.a); f(d.b); ... }
//     };
//     class XClass : public FixedRecord<XData> {};
// and its stream operators with QVIO_CHART_RECORD_IO(XData, alignment) in a source file. Fields holds the
// stored order (the same in every stream unless the record writes its own operators); arrays are streamed
// element by element with no bracket of their own.
#pragma once

#include "fileio/records/AttributeRecords.h"

#include <type_traits>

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

namespace record_detail {

template <typename T>
void ReadField(QVStream& in, T& v)
{
    if constexpr (std::is_array_v<T>) {
        for (auto& e : v)
            ReadField(in, e);
    } else {
        in >> v;
    }
}

template <typename T>
void WriteField(QVStream& out, const T& v)
{
    if constexpr (std::is_array_v<T>) {
        for (const auto& e : v)
            WriteField(out, e);
    } else {
        out << v;
    }
}

}  // namespace record_detail

}  // namespace QVIO

// The stream operators of a record whose fields are streamed in Fields order in one structure of the
// given alignment; nothing is written to a stream that takes no data.
#define QVIO_CHART_RECORD_IO(Type, alignment)                                                           \
    QVStream& operator>>(QVStream& in, Type& d)                                                        \
    {                                                                                                  \
        in.BeginStructIO(alignment);                                                                   \
        Type::Fields(d, [&in](auto& v) { record_detail::ReadField(in, v); });                         \
        in.EndStructIO();                                                                              \
        return in;                                                                                     \
    }                                                                                                  \
    QVStream& operator<<(QVStream& out, const Type& d)                                                 \
    {                                                                                                  \
        if (!out.DataOutput())                                                                         \
            return out;                                                                                \
        out.BeginStructIO(alignment);                                                                  \
        Type::Fields(d, [&out](const auto& v) { record_detail::WriteField(out, v); });                \
        out.EndStructIO();                                                                             \
        return out;                                                                                    \
    }

#define QVIO_CHART_RECORD_IO_DECL(Type)            \
    QVStream& operator>>(QVStream& in, Type& d);   \
    QVStream& operator<<(QVStream& out, const Type& d);
