// DataTranslator.h - the shape every record translator follows, and the shared stored values that are no
// record of their own (never-saved handles, 32-bit rectangles, the unaligned 32-bit read).
//
// A translator reads one record from a source stream into its working copy and writes it at once to a
// destination stream of other parameters: file to Macintosh memory when a document is read, memory to a
// common file when it is written, memory to a counting stream when a record is measured. Layouts that
// differ by document kind ask the VPRInfo of the stream they read or write, each for its own stream only.
// Translators hold no state; one is made per item on the stack and never deleted through the base.
#pragma once

#include "fileio/records/RecordFields.h"
#include "fileio/streams/LException.h"
#include "fileio/streams/QVStream.h"

#include <cstdint>

namespace QVIO {

class DataTranslator {
public:
    virtual void Translate(QVStream& in, QVStream& out, TranslationData& td) = 0;

protected:
    ~DataTranslator() = default;
};

// Base of the translators of fixed-layout records: each has a nested `data` and free stream operators.
class FixedDataTranslator : public DataTranslator {
protected:
    FixedDataTranslator() = default;
    ~FixedDataTranslator() = default;
};

// The head of a counted sequence as its translator read it: at least the count of items that follow.
struct BaseData {
    int32_t count = 0;
};

// Base of the translators of counted sequences. The destination side of each bracket is opened only
// when the destination takes data (a stream whose DataOutput is false stores nothing).
class VarDataTranslator : public DataTranslator {
public:
    virtual void ReadBaseData(BaseData&, QVStream&, TranslationData&) {}
    virtual void WriteBaseData(const BaseData&, QVStream&, TranslationData&) {}
    virtual void BeginIO(QVStream& in, QVStream& out, unsigned long alignment);
    virtual void BeginArrayIO(QVStream& in, QVStream& out, unsigned long alignment);
    void EndArrayIO(QVStream& in, QVStream& out);
    void EndIO(QVStream& in, QVStream& out);

protected:
    ~VarDataTranslator() = default;
    // Throws kQVErrReadingFile unless count items of itemBytes each fit in what the source has left:
    // a stored count drives a loop only after this check.
    static void CheckCount(QVStream& in, int32_t count, int32_t itemBytes);
};

// What a never-saved handle field holds in a stream.
struct ZeroAlways {
    static uint32_t DoZero(uint32_t) { return 0; }
};
// 0 for no handle, the marker 0xAAAAAAAA for any other: tells the owner a handle followed elsewhere.
struct ZeroIfZero {
    static constexpr uint32_t kPresent = 0xAAAAAAAAu;
    static uint32_t DoZero(uint32_t id) { return id == 0 ? 0 : kPresent; }
};

// A handle field of a record, stored as 4 bytes that say at most whether it was set.
template <typename Policy>
struct NoSaveHandle {
    Handle handle;
};

template <typename Policy>
QVStream& operator<<(QVStream& out, const NoSaveHandle<Policy>& h)
{
    if (!out.DataOutput())
        return out;
    uint32_t stored = Policy::DoZero(h.handle.Id());
    if (out.ShouldSwap())
        stored = PlatformConversionUtils::Swap(stored);
    out.WriteBlock(&stored, 4);
    return out;
}

template <typename Policy>
QVStream& operator>>(QVStream& in, NoSaveHandle<Policy>& h)
{
    uint32_t stored = 0;
    in.ReadBlock(&stored, 4);
    if (in.ShouldSwap())
        stored = PlatformConversionUtils::Swap(stored);
    h.handle = Handle::FromId(Policy::DoZero(stored));
    return in;
}

// Four 32-bit values in field order, with no structure of their own.
struct tagDataRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    template <typename Self, typename IO>
    static void Fields(Self& r, IO& io)
    {
        io(r.top, r.left, r.bottom, r.right);
    }
};
QVIO_RECORD_IO_DECL(tagDataRect)

// 4 bytes read without pad bytes whatever structure is open, reversed when the stream swaps.
uint32_t ReadIntegerNoAlignment(QVStream& in);

}  // namespace QVIO
