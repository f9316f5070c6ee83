// QVStream.cpp - the stream base: alignment and padding, marker, strings, typed operators.
#include "fileio/streams/QVStream.h"

#include <cstring>

namespace QVIO {

QVStream::QVStream() = default;

// The pack value is derived from the alignment here; a stream made by the default constructor
// keeps the member's initial pack value of 2 instead.
QVStream::QVStream(const TranslationParams& params, const VPRInfo& vpr) : params_(params), vpr_(vpr)
{
    SetPackValue(params.GetAlignment());
}

QVStream::~QVStream() = default;

void QVStream::SetDataOutput(bool on)
{
    dataOutput_ = on;
}

bool QVStream::DataOutput()
{
    return true;
}

QVStream* QVStream::CreateReadStreamForOpaqueDataType(const OpaqueData*, LinkInfo&, BlockInfo&, int16_t,
                                                      TranslationData&)
{
    return nullptr;
}

QVStream* QVStream::CreateWriteStreamForOpaqueDataType(OpaqueData*, LinkInfo&, BlockInfo&, int16_t,
                                                       TranslationData&)
{
    return nullptr;
}

// Stores only a presence flag in the field, not the handle itself. With the base mark at 0, the
// marker at 6 and a pack value of 4 inside a structure, the pad is 2 and the link records mark 8.
int32_t QVStream::WriteLinkedHandle(LinkInfo& link, Handle h)
{
    // The mark where the 4 bytes land, after any pad, so that a back-patch hits the field itself.
    link.SetMark(GetMarker() + CalculatePadBytes(4, false));
    const uint32_t present = h ? 1 : 0;   // this machine's order, never swapped
    int32_t count = 4;
    // PutBytes rather than <<, which would swap the flag on a big-endian stream. A failure comes
    // back as the status and is not thrown, so the caller has to look at it.
    return PutBytes(&present, count);
}

void QVStream::WriteDummyData(uint32_t size)
{
    // Any other size writes nothing and reports nothing. The limit also keeps PutBytes inside the
    // 4 bytes of zero.
    if (size != 1 && size != 2 && size != 4)
        return;
    const uint32_t zero = 0;
    int32_t count = static_cast<int32_t>(size);
    const int32_t status = PutBytes(&zero, count);
    if (status != 0)
        LException::Throw(status);
}

void QVStream::OpenDataFork(int16_t) {}

void QVStream::CloseDataFork() {}

bool QVStream::IsFileBased()
{
    return false;
}

// Answers the bytes needed before a value of the given size and moves nothing. With base mark 100,
// marker 106, size 4 and pack value 8, the offset is 6, the unit 4 and the pad 2; with pack value
// 2 the unit is 2 and the pad 0. The force argument lifts only the depth test, not the one for
// kAlignNone.
int32_t QVStream::CalculatePadBytes(int32_t size, bool force)
{
    if (GetAlignment() == kAlignNone || (!force && depth_ == 0))
        return 0;
    const int32_t offset = GetMarker() - baseMark_;
    if (offset <= 0 || size <= 0)
        return 0;
    // The unit is not always a power of two: the 3 characters of a string under pack value 4 give
    // unit 3, and at offset 1 the division yields a pad of 2.
    const int32_t unit = size < packValue_ ? size : packValue_;
    if (unit == 0)
        return 0;
    // Units are almost always 1, 2, 4 or 8: a mask instead of a division.
    const int32_t remainder = (unit & (unit - 1)) == 0 ? offset & (unit - 1) : offset % unit;
    return remainder > 0 ? unit - remainder : 0;
}

// Single bytes have a unit of 1, so writing the pad never calls for more pad.
int32_t QVStream::WritePadBytes(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        *this << static_cast<uint8_t>(0xBB);
    return count;
}

void QVStream::BeginStructIO(uint32_t size)
{
    const int32_t m = GetMarker();
    alignSizes_.push_back(size);
    // The outermost structure only sets the origin that later offsets count from. A nested one is
    // first moved to a multiple of its own unit, measured from that origin.
    if (depth_ == 0) {
        baseMark_ = m;
    } else {
        const int32_t pad = CalculatePadBytes(static_cast<int32_t>(size), true);
        if (pad > 0) {
            if (IsInputStream())
                SetMarker(pad, kStreamFromCurrent);
            else
                WritePadBytes(pad);
        }
    }
    // Taken after the pad, so that EndStructIO measures the structure's own length without the
    // bytes in front of it.
    startMarks_.push_back(GetMarker());
    ++depth_;
    inStructure_ = true;
}

void QVStream::BeginStructIO(uint32_t size, EStructAlignment alignment)
{
    // Pack values are compared, not alignments, so two alignments with the same packing may nest.
    // A real change is allowed only with no structure open, since pads already laid down used the
    // old packing; the throw comes before any state changes.
    if (PackValueFor(alignment) != packValue_) {
        if (depth_ > 0)
            LException::Throw(kQVErrPackingConflict);
        SetPackValue(alignment);
    }
    BeginStructIO(size);
}

void QVStream::EndStructIO()
{
    if (depth_ == 0 || startMarks_.empty())
        return;   // unbalanced: nothing is open
    --depth_;
    const int32_t start = startMarks_.back();
    startMarks_.pop_back();
    const uint32_t size = alignSizes_.back();
    alignSizes_.pop_back();
    // Example: a structure of size 4 under pack value 8 that began at 10 and ends at 16 has length
    // 6 and unit 4, so 2 pad bytes bring the marker to 18. An empty structure gets no pad.
    const int32_t length = GetMarker() - start;
    if (length >= 1) {
        const int32_t unit = static_cast<int64_t>(size) < packValue_ ? static_cast<int32_t>(size) : packValue_;
        int32_t pad = 0;
        if (unit != 0 && length % unit > 0)
            pad = unit - length % unit;
        if (pad > 0) {
            if (IsInputStream())
                SetMarker(pad, kStreamFromCurrent);
            else
                WritePadBytes(pad);
        }
    }
    if (depth_ == 0)
        inStructure_ = false;
}

void QVStream::EndStructIO(EStructAlignment alignment)
{
    // Tested before anything is popped, so a throw leaves the structure open. It applies only when
    // another structure stays open around this one.
    if (depth_ >= 2 && alignment != GetAlignment())
        LException::Throw(kQVErrPackingConflict);
    EndStructIO();
    // Set after the close: the trailing pad above still uses the structure's packing, and the
    // argument governs what follows.
    SetPackValue(alignment);
}

// Computes in 64 bits so that mark plus offset cannot overflow, then clamps to the range 0 to
// length. An offset from the end counts backwards: length 100 and offset 10 give 90. A move past
// the end is no error, so compare the returned mark if it matters.
int32_t QVStream::SetMarker(int32_t offset, EStreamFrom from)
{
    int64_t target = mark_;
    if (from == kStreamFromStart)
        target = offset;
    else if (from == kStreamFromEnd)
        target = static_cast<int64_t>(GetLength()) - offset;
    else if (from == kStreamFromCurrent)
        target = static_cast<int64_t>(mark_) + offset;
    if (target < 0)
        target = 0;
    if (target > GetLength())
        target = GetLength();
    mark_ = static_cast<int32_t>(target);
    return mark_;
}

int32_t QVStream::GetMarker()
{
    return mark_;
}

void QVStream::SetLength(int32_t length)
{
    // The new length goes in first, because SetMarker clamps against it.
    length_ = length;
    if (mark_ > length)
        SetMarker(length, kStreamFromStart);
}

int32_t QVStream::GetLength()
{
    return length_;
}

// The base holds no bytes, so the four raw operations each move nothing: count becomes 0 and an
// error is returned. A stream kind overrides those it supports.
int32_t QVStream::PutBytesNoAlignment(const void*, int32_t& count)
{
    count = 0;
    return kQVErrWriteRefused;
}

int32_t QVStream::PutBytes(const void*, int32_t& count)
{
    count = 0;
    return kQVErrWriteRefused;
}

int32_t QVStream::GetBytes(void*, int32_t& count)
{
    count = 0;
    return kQVErrReadPastEnd;
}

int32_t QVStream::GetBytesNoAlignment(void*, int32_t& count)
{
    count = 0;
    return kQVErrReadPastEnd;
}

int32_t QVStream::ReadData(void* p, int32_t count)
{
    // The status is dropped; GetBytes overwrites the local count, so a short read shows only in
    // the returned number.
    GetBytes(p, count);
    return count;
}

void QVStream::SetPackValue(EStructAlignment alignment)
{
    packValue_ = PackValueFor(alignment);
}

int32_t QVStream::WriteBlock(const void* p, int32_t count)
{
    const int32_t status = PutBytes(p, count);
    if (status != 0)
        LException::Throw(status);
    return 0;
}

int32_t QVStream::ReadBlock(void* p, int32_t count)
{
    const int32_t status = GetBytes(p, count);
    if (status != 0)
        LException::Throw(status);
    return 0;
}

int32_t QVStream::PeekData(void* p, int32_t count)
{
    const int32_t mark = GetMarker();
    GetBytes(p, count);
    SetMarker(mark, kStreamFromStart);
    return count;
}

int32_t QVStream::WriteIntegerNoAlignment(uint32_t v)
{
    if (ShouldSwap())
        v = PlatformConversionUtils::Swap(v);
    int32_t count = 4;
    return PutBytesNoAlignment(&v, count);
}

int32_t QVStream::WriteIntegerNoAlignment(int16_t v)
{
    if (ShouldSwap())
        v = PlatformConversionUtils::Swap(v);
    int32_t count = 2;
    return PutBytesNoAlignment(&v, count);
}

int32_t QVStream::WriteData(const void* p, int32_t count)
{
    PutBytes(p, count);
    return count;
}

// A null pointer is stored as -1 and so stays distinct from an empty block, stored as size 0. The
// returned total leaves out any pad.
int32_t QVStream::WritePtr(const char* p)
{
    if (p == nullptr) {
        *this << int32_t{-1};
        return 4;
    }
    const int32_t size = GetPtrSize(const_cast<Ptr>(p));
    *this << size;
    WriteBlock(p, size);
    return size + 4;
}

int32_t QVStream::ReadPtr(char*&)
{
    LException::Throw(kQVErrHandleStreamed, "QVStream::ReadPtr should never be called");
}

// Handles travel by the linked-block protocol, with WriteLinkedHandle for the field, so a direct
// transfer is stopped by a throw.
int32_t QVStream::WriteHandle(Handle)
{
    LException::Throw(kQVErrHandleStreamed, "QVStream::WriteHandle should never be called");
}

int32_t QVStream::ReadHandle(Handle&)
{
    LException::Throw(kQVErrHandleStreamed, "QVStream::ReadHandle should never be called");
}

// The length byte and the characters move as two values, exactly as ReadPString reads them, so a
// string inside an open structure gets the same pad on both sides. At depth 0 (no pad) the bytes are
// those of one block of s[0] + 1 bytes.
int32_t QVStream::WritePString(const unsigned char* s)
{
    *this << static_cast<uint8_t>(s[0]);
    if (s[0])
        WriteBlock(s + 1, s[0]);
    return s[0] + 1;
}

int32_t QVStream::ReadPString(unsigned char* s)
{
    uint8_t length = 0;
    *this >> length;
    s[0] = length;
    // The stored length is one byte, at most 255, so the 256 bytes of s suffice. No terminator is
    // added.
    if (length)
        ReadBlock(s + 1, length);
    return length + 1;
}

int32_t QVStream::WriteCString(const char* s)
{
    // s must not be null: unlike WritePtr, there is no stored form for a missing string.
    const int32_t length = static_cast<int32_t>(std::strlen(s));
    *this << length;
    if (length)
        WriteBlock(s, length);
    return length + 4;
}

int32_t QVStream::ReadCString(char* s, int32_t capacity)
{
    int32_t length = 0;
    *this >> length;
    // Checked before any character is read, so a bad length leaves s untouched. With capacity 32
    // the longest accepted length is 31, leaving room for the terminator.
    if (length < 0 || length >= capacity || length > Remaining())
        LException::Throw(kQVErrReadingFile, "Stored string length out of range");
    if (length)
        ReadBlock(s, length);
    s[length] = 0;
    return length + 4;
}

int32_t QVStream::Remaining()
{
    const int32_t remaining = GetLength() - GetMarker();
    return remaining > 0 ? remaining : 0;
}

template <typename T>
QVStream& QVStream::WriteSwapped(T v)
{
    // v is a copy, so swapping leaves the caller's value alone. Its size also sets the alignment
    // unit, which makes the operand's exact type part of the stored format.
    if (ShouldSwap())
        v = PlatformConversionUtils::Swap(v);
    WriteBlock(&v, sizeof v);
    return *this;
}

template <typename T>
QVStream& QVStream::ReadSwapped(T& v)
{
    ReadBlock(&v, sizeof v);
    if (ShouldSwap())
        v = PlatformConversionUtils::Swap(v);
    return *this;
}

QVStream& QVStream::operator<<(int32_t v) { return WriteSwapped(v); }
QVStream& QVStream::operator<<(uint32_t v) { return WriteSwapped(v); }
QVStream& QVStream::operator<<(int16_t v) { return WriteSwapped(v); }
QVStream& QVStream::operator<<(uint16_t v) { return WriteSwapped(v); }
QVStream& QVStream::operator<<(double v) { return WriteSwapped(v); }
QVStream& QVStream::operator>>(int32_t& v) { return ReadSwapped(v); }
QVStream& QVStream::operator>>(uint32_t& v) { return ReadSwapped(v); }
QVStream& QVStream::operator>>(int16_t& v) { return ReadSwapped(v); }
QVStream& QVStream::operator>>(uint16_t& v) { return ReadSwapped(v); }
QVStream& QVStream::operator>>(double& v) { return ReadSwapped(v); }

QVStream& QVStream::operator<<(uint8_t v)
{
    WriteBlock(&v, 1);
    return *this;
}

QVStream& QVStream::operator<<(int8_t v)
{
    WriteBlock(&v, 1);
    return *this;
}

QVStream& QVStream::operator<<(char v)
{
    WriteBlock(&v, 1);
    return *this;
}

QVStream& QVStream::operator<<(bool v)
{
    const uint8_t byte = v ? 1 : 0;
    WriteBlock(&byte, 1);
    return *this;
}

QVStream& QVStream::operator>>(uint8_t& v)
{
    ReadBlock(&v, 1);
    return *this;
}

QVStream& QVStream::operator>>(int8_t& v)
{
    ReadBlock(&v, 1);
    return *this;
}

QVStream& QVStream::operator>>(char& v)
{
    ReadBlock(&v, 1);
    return *this;
}

QVStream& QVStream::operator>>(bool& v)
{
    // Read through a byte, because a bool holding anything but 0 or 1 is undefined behaviour.
    uint8_t byte = 0;
    ReadBlock(&byte, 1);
    v = byte != 0;
    return *this;
}

// Coordinates go one at a time, so each is swapped and aligned at its own width. The order, v
// before h, has to match the reading operator.
QVStream& QVStream::operator<<(const Point& p)
{
    return *this << p.v << p.h;
}

QVStream& QVStream::operator<<(const Rect& r)
{
    return *this << r.top << r.left << r.bottom << r.right;
}

QVStream& QVStream::operator>>(Point& p)
{
    return *this >> p.v >> p.h;
}

QVStream& QVStream::operator>>(Rect& r)
{
    return *this >> r.top >> r.left >> r.bottom >> r.right;
}

// Stored: the first 8 bytes as one 8-byte value, then the last 2 as single bytes in an array bracket
// of alignment 1. Always 10 bytes (plus the pad in front of the 8-byte part).
QVStream& QVStream::operator<<(const PdFloat& f)
{
    if (!DataOutput())
        return *this;
    // Converted as a whole before it is split, since a big-endian extended value has all 10 bytes
    // reversed. The first 8 then go out as raw bytes: << on a double would swap them again.
    const PdFloat stored = FloatConverter::Instance().FloatNativeToDest(f, params_);
    WriteBlock(stored.bytes, 8);
    BeginArrayIO(1);
    *this << stored.bytes[8] << stored.bytes[9];
    EndArrayIO();
    return *this;
}

QVStream& QVStream::operator>>(PdFloat& f)
{
    if (vpr_.IsWin50File()) {   // Windows version-5 files hold plain doubles
        double d = 0;
        *this >> d;
        // The value is already in memory form, so no conversion follows; the last two bytes are
        // kept as stored.
        std::memcpy(f.bytes, &d, 8);
        BeginArrayIO(1);
        *this >> f.bytes[8] >> f.bytes[9];
        EndArrayIO();
        return *this;
    }
    PdFloat stored{};
    ReadBlock(stored.bytes, 8);
    BeginArrayIO(1);
    *this >> stored.bytes[8] >> stored.bytes[9];
    EndArrayIO();
    // f is assigned only after all 10 bytes have arrived, so a read that throws leaves it
    // unchanged.
    f = FloatConverter::Instance().FloatSourceToNative(stored, params_);
    return *this;
}

}  // namespace QVIO
