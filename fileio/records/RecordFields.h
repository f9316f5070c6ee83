// RecordFields.h - a stored record's fields listed once and visited in both directions.
//
// A record lists its fields, in stored order, in one procedure over the record and a field visitor:
//     struct XData {
//         ...members...
//         template <typename Self, typename IO>
//         static void Fields(Self& d, IO& io)
//         {
//             io.Struct(4, [&] {
//                 io(d.a, d.b);
//                 io.Bytes(d.name);
//                 if (WideLayout(io.Vpr()))
//                     io(d.wide);
//             });
//         }
//     };
// and QVIO_RECORD_IO(XData) in a source file makes its stream operators from it (QVIO_RECORD_STRUCT_IO(XData, A)
// for fields that stand in one structure of alignment A in every layout): `>>` visits the record with a
// FieldReader (the stream into the record), `<<` with a FieldWriter (the record, const, into the stream); nothing
// is written to a stream that takes no data. Self is XData or const XData.
// An array given to io(...) is streamed element by element with no bracket of its own; Array, ArrayOf and Bytes
// open one. What layouts do to fields has one visitor call each, the same in both directions: Filler (a value no
// field keeps), OnlyIf (a field some layouts lack), Pair (a value kept once per layout family), StoredAs (a field
// stored in another width), RunValue (a reference of this run, stored as 0 in a file), HalvesExchanged (a 32-bit
// value whose halves a layout swaps). Anything else that happens on the way in says so with
// `if constexpr (IO::kReading)`. A text field says its form on each side with String or CommonString.
#pragma once

#include "fileio/streams/QVStream.h"
#include "fileio/text/StringArrayClass.h"

#include <cstddef>
#include <type_traits>

namespace QVIO {

// A field stored in another width than the record keeps it: io(StoredAs<int16_t>(d.startRow)) reads an int16
// into the field and writes the field cast to int16.
template <typename StoredType, typename T>
struct StoredField {
    T& field;
};
template <typename StoredType, typename T>
StoredField<StoredType, T> StoredAs(T& field)
{
    return {field};
}

// A value that means something only in the run that stored it (a window or port reference): read as stored,
// written as itself to memory and as 0 to a file.
template <typename T>
struct RunValueField {
    T& field;
};
template <typename T>
RunValueField<T> RunValue(T& field)
{
    return {field};
}

template <bool kIsReading>
class FieldIO {
public:
    static constexpr bool kReading = kIsReading;

    explicit FieldIO(QVStream& stream) : stream_(stream) {}

    QVStream& Stream() const { return stream_; }
    const VPRInfo& Vpr() const { return stream_.GetVPRInfo(); }

    // Each field in turn.
    template <typename... T>
    void operator()(T&&... fields)
    {
        (One(fields), ...);
    }

    // An array inside an array bracket of the given unit.
    template <typename T, size_t N>
    void Array(uint32_t unit, T (&values)[N])
    {
        stream_.BeginArrayIO(unit);
        for (T& v : values)
            One(v);
        stream_.EndArrayIO();
    }

    // count values from values on, inside an array bracket of the given unit.
    template <typename T>
    void Array(uint32_t unit, T* values, size_t count)
    {
        stream_.BeginArrayIO(unit);
        for (size_t i = 0; i < count; ++i)
            One(values[i]);
        stream_.EndArrayIO();
    }

    // An array bracket of the given unit around the fields that fields() visits (records stored as an array).
    template <typename Fn>
    void ArrayOf(uint32_t unit, Fn&& fields)
    {
        stream_.BeginArrayIO(unit);
        fields();
        stream_.EndArrayIO();
    }

    // Bytes moved as one block, aligned as one value of their size (not byte by byte).
    template <typename T, size_t N>
    void Block(T (&bytes)[N])
    {
        static_assert(sizeof(T) == 1, "a block holds single bytes");
        if constexpr (kReading)
            stream_.ReadBlock(bytes, static_cast<int32_t>(N));
        else
            stream_.WriteBlock(bytes, static_cast<int32_t>(N));
    }

    // A run of single bytes (a name, reserved bytes): an array of unit 1, never padded.
    template <typename T, size_t N>
    void Bytes(T (&bytes)[N])
    {
        static_assert(sizeof(T) == 1, "a byte run holds single bytes");
        Array(1, bytes);
    }

    // A text in a field of maxBytes (characters of charBytes, of the given type) on this side, which the writer
    // fills whatever the text's length; maxBytes -1 for a text as long as it is (-2: padded to an even length).
    // A record's text member is mutable: each side sets its form as the record streams.
    void String(StringArrayClass& text, long maxBytes, unsigned long charBytes, EStringType type)
    {
        if constexpr (kReading)
            text.SetInputParams(maxBytes, charBytes, type);
        else
            text.SetOutputParams(maxBytes >= 0, maxBytes, charBytes, type);
        One(text);
    }

    // A common file's text: its characters and a zero, as long as the text.
    void CommonString(StringArrayClass& text)
    {
        if constexpr (kReading)
            text.SetInputParamsForCommonFile();
        else
            text.SetOutputParamsForCommonFile();
        One(text);
    }

    // A structure of the given alignment around the fields that fields() visits.
    template <typename Fn>
    void Struct(uint32_t alignment, Fn&& fields)
    {
        stream_.BeginStructIO(alignment);
        fields();
        stream_.EndStructIO();
    }

    // A structure at a packing of its own, whatever the stream's; the stream's packing is restored after it.
    template <typename Fn>
    void Struct(uint32_t alignment, EStructAlignment packing, Fn&& fields)
    {
        const EStructAlignment saved = stream_.GetAlignment();
        stream_.BeginStructIO(alignment, packing);
        fields();
        stream_.EndStructIO(saved);
    }

    // A value the layout holds and no field keeps: read and dropped, written as written.
    template <typename T>
    void Filler(T written)
    {
        if constexpr (kReading) {
            T dropped{};
            stream_ >> dropped;
        } else {
            stream_ << written;
        }
    }

    // A 32-bit value whose two 16-bit halves the layout stores the other way round when exchanged is set.
    template <typename T>
    void HalvesExchanged(bool exchanged, T& value)
    {
        static_assert(sizeof(T) == 4, "a value of two 16-bit halves");
        if (!exchanged) {
            One(value);
        } else if constexpr (kReading) {
            uint32_t v = 0;
            stream_ >> v;
            value = static_cast<T>((v << 16) | (v >> 16));
        } else {
            const uint32_t v = static_cast<uint32_t>(value);
            stream_ << static_cast<uint32_t>((v << 16) | (v >> 16));
        }
    }

    // A field only some layouts hold: streamed where held; read from a layout without it, it is 0 (and a layout
    // with it is then written 0).
    template <typename T>
    void OnlyIf(bool held, T& field)
    {
        if (held)
            One(field);
        else if constexpr (kReading)
            field = T{};
    }

    // A value the record keeps as two members, one for the wide layout and one for the others (often of two
    // widths): the layout's own member is streamed, and reading it sets the other (the narrow from its low bits).
    template <typename Narrow, typename Wide>
    void Pair(bool wide, Narrow& narrow, Wide& wideValue)
    {
        if (wide) {
            One(wideValue);
            if constexpr (kReading)
                narrow = static_cast<Narrow>(wideValue);
        } else {
            One(narrow);
            if constexpr (kReading)
                wideValue = static_cast<Wide>(narrow);
        }
    }

private:
    template <typename T>
    void One(T& v)
    {
        if constexpr (std::is_array_v<T>) {
            for (auto& e : v)
                One(e);
        } else if constexpr (kReading) {
            stream_ >> v;
        } else {
            stream_ << v;
        }
    }

    template <typename StoredType, typename T>
    void One(StoredField<StoredType, T>& s)
    {
        if constexpr (kReading) {
            StoredType v{};
            stream_ >> v;
            s.field = static_cast<std::remove_const_t<T>>(v);
        } else {
            stream_ << static_cast<StoredType>(s.field);
        }
    }

    template <typename T>
    void One(RunValueField<T>& r)
    {
        if constexpr (kReading)
            stream_ >> r.field;
        else
            stream_ << (Vpr().IsRepresentationMemory() ? r.field : std::remove_const_t<T>{});
    }

    QVStream& stream_;
};

using FieldReader = FieldIO<true>;
using FieldWriter = FieldIO<false>;

// The stream operators' bodies for a record with Fields.
template <typename T>
QVStream& ReadFields(QVStream& in, T& d)
{
    FieldReader io(in);
    T::Fields(d, io);
    return in;
}

template <typename T>
QVStream& WriteFields(QVStream& out, const T& d)
{
    if (!out.DataOutput())
        return out;
    FieldWriter io(out);
    T::Fields(d, io);
    return out;
}

}  // namespace QVIO

// The stream operators of a record from its Fields (see the file comment).
#define QVIO_RECORD_IO(Type)                                                            \
    QVStream& operator>>(QVStream& in, Type& d) { return ReadFields(in, d); }           \
    QVStream& operator<<(QVStream& out, const Type& d) { return WriteFields(out, d); }

// The same for a record whose fields stand in one structure of the given alignment in every layout.
#define QVIO_RECORD_STRUCT_IO(Type, alignment)                                 \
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

#define QVIO_RECORD_IO_DECL(Type)                  \
    QVStream& operator>>(QVStream& in, Type& d);   \
    QVStream& operator<<(QVStream& out, const Type& d);
