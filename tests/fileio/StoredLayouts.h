// StoredLayouts.h - a record's stored bytes built from its field table (order, type, which layouts hold each
// field), independently of the library's translators: the tests that pin stored layouts compare what a
// translator writes with these bytes, so that two fields exchanged in both the reader and the writer fail.
//
// The rules are the streams' own (alignment of the library's streams): a record opens a structure of its
// alignment argument A; inside it each value of n bytes starts at a multiple of min(n, pack) from the outermost
// record's start (pad bytes 0xFB before a value), a nested record at a multiple of min(its A, pack) (pad
// 0xBB), and a structure's length is rounded up to a multiple of min(A, pack) (pad 0xBB). A float is written
// as 8 bytes aligned as an 8-byte value, then 2 bytes: in memory a double and two zero bytes, in a common
// file the 80-bit extended value. A text is a run of single bytes, never padded: in memory a field of its
// size (a length byte, the characters, zeros to the field's end; a fixed text: the characters and zeros), in a
// common file the characters and a zero (a fixed text: as in memory). Memory: little-endian, pack 2; common
// files: little-endian, pack 8.
#pragma once

#include "fileio/streams/PlatformConversion.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace stored_layout {

using Bytes = std::vector<uint8_t>;

enum class Form { kMemory, kCommon };

struct Record;

// One slot of a layout. Values are made per field name, so a field keeps its value in every layout.
struct Field {
    enum Kind { kValue, kFloat, kRecord, kBytes, kFill, kWidened, kBlock, kText, kFixedText, kMark, kRegion } kind;
    std::string name;      // empty for a filler
    int size = 0;          // bytes of a value (1, 2, 4), of a byte run or of a text's field; a filler's size
    const Record* record = nullptr;
    uint32_t fill = 0;     // a filler's constant, little-endian
};

inline Field V(const char* name, int size) { return {Field::kValue, name, size}; }
inline Field F(const char* name) { return {Field::kFloat, name, 10}; }
inline Field R(const char* name, const Record& record) { return {Field::kRecord, name, 0, &record}; }
inline Field Run(const char* name, int bytes) { return {Field::kBytes, name, bytes}; }
inline Field Fill(int size, uint32_t value) { return {Field::kFill, "", size, nullptr, value}; }
// bytes moved as one block: aligned as one value of that size, then distinct bytes.
inline Field Block(const char* name, int bytes) { return {Field::kBlock, name, bytes}; }
// A text in a length-prefixed field of the given bytes in memory, a zero-ended text in a common file.
inline Field Text(const char* name, int fieldBytes) { return {Field::kText, name, fieldBytes}; }
// A text in a field of the given bytes in every form, zeros after its characters.
inline Field FixedText(const char* name, int fieldBytes) { return {Field::kFixedText, name, fieldBytes}; }
// The start of a region of a fixed size, and its end: pad bytes 0xBB up to the given bytes from the start.
inline Field RegionStart() { return {Field::kMark, ""}; }
inline Field RegionEnd(int bytes) { return {Field::kRegion, "", bytes}; }
// A 16-bit value stored in size bytes, sign-extended: the same value as V(name, 2) in the other layout.
inline Field Widened(const char* name, int size) { return {Field::kWidened, name, size}; }
// count values of size bytes named prefix0, prefix1, ...
inline std::vector<Field> Numbered(const std::string& prefix, int count, int size)
{
    std::vector<Field> fields;
    for (int k = 0; k < count; ++k)
        fields.push_back({Field::kValue, prefix + std::to_string(k), size});
    return fields;
}
// count nested records named prefix0, prefix1, ...
inline std::vector<Field> Records(const std::string& prefix, int count, const Record& record)
{
    std::vector<Field> fields;
    for (int k = 0; k < count; ++k)
        fields.push_back({Field::kRecord, prefix + std::to_string(k), 0, &record});
    return fields;
}
// Fields one after another.
inline std::vector<Field> Join(std::initializer_list<std::vector<Field>> parts)
{
    std::vector<Field> fields;
    for (const std::vector<Field>& part : parts)
        fields.insert(fields.end(), part.begin(), part.end());
    return fields;
}

// A record: its alignment argument and its fields in stored order, per layout (wide empty: the same list).
struct Record {
    const char* name;
    int alignment;
    std::vector<Field> mac;    // Macintosh memory
    std::vector<Field> wide = {};   // common files, when they differ
    int wideAlignment = 0;     // the wide layout's alignment argument, when it differs
    int pack = 0;              // a packing of the record's own, whatever the stream's (outermost records only)
};

// Distinct values: field n of a record gets bytes no other field has (its number, then counting up), floats
// a distinct exactly representable number.
class Values {
public:
    Bytes Of(const std::string& name, int size)
    {
        auto [at, made] = values_.try_emplace(name);
        if (made) {
            const uint8_t start = uint8_t(next_ * 7 + 1);
            ++next_;
            for (int k = 0; k < 8; ++k)
                at->second.push_back(uint8_t(start + k * 29));
        }
        return Bytes(at->second.begin(), at->second.begin() + size);
    }
    // Letters, 3 to 9 of them, distinct per name.
    std::string Text(const std::string& name)
    {
        auto [at, made] = texts_.try_emplace(name);
        if (made) {
            const int n = int(texts_.size());
            for (int k = 0; k < 3 + n % 7; ++k)
                at->second.push_back(char('A' + (n * 5 + k * 3) % 26));
        }
        return at->second;
    }
    double Float(const std::string& name)
    {
        auto [at, made] = floats_.try_emplace(name, 0.0);
        if (made)
            at->second = 1.5 + 2.25 * double(floats_.size());
        return at->second;
    }

private:
    std::map<std::string, Bytes> values_;
    std::map<std::string, double> floats_;
    std::map<std::string, std::string> texts_;
    int next_ = 0;
};

class Layout {
public:
    Layout(Form form, Values& values) : form_(form), pack_(form == Form::kMemory ? 2 : 8), values_(values) {}

    Bytes Of(const Record& record)
    {
        bytes_.clear();
        if (record.pack)
            pack_ = record.pack;
        Struct(record, "", true);
        return bytes_;
    }

private:
    int Unit(int size) const { return size < pack_ ? size : pack_; }
    void PadTo(int unit, uint8_t with)
    {
        while (unit > 1 && bytes_.size() % size_t(unit) != 0)
            bytes_.push_back(with);
    }
    void Put(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

    void Struct(const Record& record, const std::string& prefix, bool outermost)
    {
        const int alignment =
            form_ == Form::kCommon && record.wideAlignment ? record.wideAlignment : record.alignment;
        if (!outermost)
            PadTo(Unit(alignment), 0xBB);
        const size_t start = bytes_.size();
        const std::vector<Field>& fields = form_ == Form::kCommon && !record.wide.empty() ? record.wide : record.mac;
        for (const Field& f : fields) {
            const std::string name = prefix + f.name;
            switch (f.kind) {
            case Field::kValue:
                PadTo(Unit(f.size), 0xFB);
                Put(values_.Of(name, f.size));
                break;
            case Field::kWidened: {
                PadTo(Unit(f.size), 0xFB);
                Bytes b = values_.Of(name, 2);
                while (int(b.size()) < f.size)
                    b.push_back(b[1] & 0x80 ? 0xFF : 0x00);
                Put(b);
                break;
            }
            case Field::kFill: {
                PadTo(Unit(f.size), 0xFB);
                for (int k = 0; k < f.size; ++k)
                    bytes_.push_back(uint8_t(f.fill >> (8 * k)));
                break;
            }
            case Field::kBlock:
                PadTo(Unit(f.size), 0xFB);
                Put(RunBytes(name, f.size));
                break;
            case Field::kBytes:
                Put(RunBytes(name, f.size));   // one-byte values: never padded
                break;
            case Field::kText:
            case Field::kFixedText: {
                const std::string text = values_.Text(name);
                const bool field = form_ == Form::kMemory || f.kind == Field::kFixedText;
                if (field && f.kind == Field::kText)
                    bytes_.push_back(uint8_t(text.size()));
                bytes_.insert(bytes_.end(), text.begin(), text.end());
                if (!field)
                    bytes_.push_back(0);
                const size_t end = bytes_.size() - text.size() - (f.kind == Field::kText ? 1 : 0) + size_t(f.size);
                while (field && bytes_.size() < end)
                    bytes_.push_back(0);
                break;
            }
            case Field::kMark:
                region_ = bytes_.size();
                break;
            case Field::kRegion:
                while (bytes_.size() < region_ + size_t(f.size))
                    bytes_.push_back(0xBB);
                break;
            case Field::kFloat: {
                PadTo(Unit(8), 0xFB);
                double d = values_.Float(name);
                QVIO::PdFloat x{};
                if (form_ == Form::kMemory)
                    std::memcpy(x.bytes, &d, 8);
                else
                    x = QVIO_dtox80(&d);
                bytes_.insert(bytes_.end(), x.bytes, x.bytes + 10);
                break;
            }
            case Field::kRecord:   // an unnamed one: an inner structure whose fields are the enclosing record's
                Struct(*f.record, f.name.empty() ? prefix : name + ".", false);
                break;
            }
        }
        const int unit = Unit(alignment);
        if (bytes_.size() > start)
            while (unit > 1 && (bytes_.size() - start) % size_t(unit) != 0)
                bytes_.push_back(0xBB);
    }

    Bytes RunBytes(const std::string& name, int n)
    {
        Bytes b;
        for (int k = 0; k < n; ++k)
            b.push_back(values_.Of(name + "#" + std::to_string(k), 1)[0]);
        return b;
    }

    Form form_;
    int pack_;
    size_t region_ = 0;
    Values& values_;
    Bytes bytes_;
};

// The record's stored bytes in each form, with the same values.
inline Bytes Memory(const Record& record, Values& values) { return Layout(Form::kMemory, values).Of(record); }
inline Bytes Common(const Record& record, Values& values) { return Layout(Form::kCommon, values).Of(record); }

}  // namespace stored_layout
