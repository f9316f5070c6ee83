// StringArrayClass.cpp - reading and writing the four stored string forms.
#include "fileio/text/StringArrayClass.h"

#include "fileio/streams/LException.h"
#include "fileio/text/TextConverter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace QVIO {

namespace {

// Moves text between a stream and a fixed buffer in library form, stored as a Pascal, MFC, C or
// fixed string in 1- or 2-byte units. The parameters must be set first: without them the stream
// operators return and leave the stream untouched. Reading gathers the raw bytes, cuts them at the
// first zero, converts them according to the stream's representation and stores them through
// TakeLibraryForm. Writing converts only for memory streams, then cuts the text to what the form
// can hold and adds prefix, terminator and padding.
bool Unbounded(long maxBytes)
{
    // Both values mean a field without a set width; -2 also gives 1-byte forms a pad byte when
    // their count is odd.
    return maxBytes == -1 || maxBytes == -2;
}

// Little-endian values of the MFC prefix, whatever the stream's byte order.
void WriteLittle(QVStream& out, uint64_t value, int bytes)
{
    // Room for 8 bytes, the largest value written; 0x1234 in 2 bytes goes out as 34 12.
    uint8_t b[8];
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<uint8_t>(value >> (8 * i));
    out.WriteBlock(b, bytes);
}

uint64_t ReadLittle(QVStream& in, int bytes)
{
    uint8_t b[8] = {};
    in.ReadBlock(b, bytes);
    uint64_t value = 0;
    // Starts at the highest byte, so 34 12 builds 0x12 and then 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[i];
    return value;
}

// The MFC length n: one byte below 0xFF, then escapes to 16, 32 and 64 bits. A 16-bit 0xFFFE would read
// as the 2-byte-character marker, so such a length takes the 32-bit form.
void WriteMFCLength(QVStream& out, uint64_t n, int32_t& count)
{
    if (n < 0xFF) {
        WriteLittle(out, n, 1);
        count += 1;
        return;
    }
    WriteLittle(out, 0xFF, 1);
    // A length of 300 goes out as FF 2C 01, 3 bytes; 0xFFFE goes out as FF FF FF FE FF 00 00, 7
    // bytes.
    if (n < 0xFFFE) {
        WriteLittle(out, n, 2);
        count += 3;
        return;
    }
    WriteLittle(out, 0xFFFF, 2);
    // 0xFFFFFFFF is itself the escape to 64 bits, so that length already needs the longest form, 1
    // + 2 + 4 + 8 = 15 bytes.
    if (n < 0xFFFFFFFFu) {
        WriteLittle(out, n, 4);
        count += 7;
        return;
    }
    WriteLittle(out, 0xFFFFFFFFu, 4);
    WriteLittle(out, n, 8);
    count += 15;
}

// Held at 0 when the marker is past the end, because a negative result would turn into a huge
// number in the unsigned MFC length check.
int32_t BytesLeft(QVStream& in)
{
    return std::max(0, in.GetLength() - in.GetMarker());
}

}  // namespace

StringArrayClass::StringArrayClass()
{
    // The buffer's bytes past the text are never read: the terminators are enough.
    buffer_[0] = 0;
    buffer_[kMaxCapacity] = 0;
}

StringArrayClass::StringArrayClass(const StringArrayClass& other)
{
    CopyFrom(other);
}

StringArrayClass& StringArrayClass::operator=(const StringArrayClass& other)
{
    // CopyFrom uses memcpy, which must not be given overlapping buffers, so self-assignment is
    // skipped.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void StringArrayClass::CopyFrom(const StringArrayClass& other)
{
    // The text as the library form holds it, or as a caller wrote it into the buffer: whichever is longer.
    const size_t written = strnlen(other.buffer_, kMaxCapacity);
    const size_t used = std::max<size_t>(written, static_cast<size_t>(std::max(other.libraryLength_, 0L)));
    // One byte more than the text takes its terminator along; n stops at kMaxCapacity, so the zero
    // written at buffer_[n] stays inside the buffer.
    const size_t n = std::min<size_t>(used + 1, kMaxCapacity);
    std::memcpy(buffer_, other.buffer_, n);
    buffer_[n] = 0;
    buffer_[kMaxCapacity] = 0;
    maxInputBytes_ = other.maxInputBytes_;
    maxOutputBytes_ = other.maxOutputBytes_;
    inputCharBytes_ = other.inputCharBytes_;
    outputCharBytes_ = other.outputCharBytes_;
    inputStringBytes_ = other.inputStringBytes_;
    outputStringBytes_ = other.outputStringBytes_;
    libraryLength_ = other.libraryLength_;
    inputType_ = other.inputType_;
    outputType_ = other.outputType_;
    inputSet_ = other.inputSet_;
    outputSet_ = other.outputSet_;
    outputFixed_ = other.outputFixed_;
    bytesWritten_ = other.bytesWritten_;
}

// Any charBytes other than 2 is read as 1. For an MFC string the stored prefix decides the width
// and overwrites this setting.
void StringArrayClass::SetInputParams(long maxBytes, unsigned long charBytes, EStringType type)
{
    maxInputBytes_ = maxBytes;
    inputCharBytes_ = charBytes;
    inputType_ = type;
    inputSet_ = true;
}

// When fixed is false, maxBytes neither limits nor pads the text; only the value -2 still has an
// effect, the even-count pad.
void StringArrayClass::SetOutputParams(bool fixed, long maxBytes, unsigned long charBytes, EStringType type)
{
    outputFixed_ = fixed;
    maxOutputBytes_ = maxBytes;
    outputCharBytes_ = charBytes;
    outputType_ = type;
    bytesWritten_ = 0;
    outputSet_ = true;
}

// No set width, 1-byte units and a terminator: "abc" occupies 4 bytes.
void StringArrayClass::SetInputParamsForCommonFile()
{
    SetInputParams(-1, 1, kStringTypeCString);
}

void StringArrayClass::SetOutputParamsForCommonFile()
{
    SetOutputParams(false, -1, 1, kStringTypeCString);
}

// Takes the length from the buffer itself, for text a caller has written there directly. The last
// byte is zeroed first so that strlen stops inside the buffer.
long StringArrayClass::ResetInputStringBytes()
{
    buffer_[kMaxCapacity] = 0;
    inputStringBytes_ = libraryLength_ = static_cast<long>(std::strlen(buffer_));
    return inputStringBytes_;
}

// Compares at most n bytes: with "abcd" in the buffer, "abc" matches for n = 3 but not for n = 4,
// and n = 0 matches everything.
bool StringArrayClass::IsEqualTo(const char* text, unsigned long n) const
{
    return std::strncmp(text, buffer_, n) == 0;
}

long StringArrayClass::CalculateIOBytesForFixedArray(long winMem, long macMem, long pFile, long mFile,
                                                     const VPRInfo& vpr)
{
    if (vpr.IsMacMem())
        return macMem;
    if (vpr.IsWinMem())
        return winMem;
    if (vpr.IsPFile())
        return pFile;
    if (vpr.IsMFile())
        return mFile;
    // A common file ends up here; -1 is the value the stream operators take as no set width.
    return -1;
}

// Returns a count of characters, not bytes, and sets charBytes to the width of each.
uint64_t StringArrayClass::ReadMFCStringLength(QVStream& in, signed char& charBytes)
{
    charBytes = 1;
    uint64_t value = ReadLittle(in, 1);
    if (value < 0xFF)
        return value;
    value = ReadLittle(in, 2);
    // The marker means that the real length follows from its one-byte form on: FF FE FF 03 is 3
    // characters of 2 bytes.
    if (value == 0xFFFE) {
        charBytes = 2;
        value = ReadLittle(in, 1);
        if (value < 0xFF)
            return value;
        value = ReadLittle(in, 2);
    }
    if (value < 0xFFFF)
        return value;
    value = ReadLittle(in, 4);
    if (value < 0xFFFFFFFFu)
        return value;
    return ReadLittle(in, 8);
}

// Cuts the text to kMaxCapacity and clears the whole buffer first, so a terminator follows the
// text and no old text remains. The source must not lie in buffer_, as it would be erased before
// the copy.
void StringArrayClass::TakeLibraryForm(const char* text, unsigned long bytes)
{
    bytes = std::min<unsigned long>(bytes, kMaxCapacity);
    std::memset(buffer_, 0, sizeof buffer_);
    std::memcpy(buffer_, text, bytes);
    libraryLength_ = static_cast<long>(bytes);
}

QVStream& operator>>(QVStream& in, StringArrayClass& s)
{
    if (!s.inputSet_)
        return in;
    const long max = s.maxInputBytes_;
    const bool unbounded = Unbounded(max);
    int32_t width = s.inputCharBytes_ == 2 ? 2 : 1;
    uint64_t mfcBytes = 0;
    if (s.inputType_ == kStringTypeMFC) {
        signed char charBytes = 1;
        const uint64_t length = StringArrayClass::ReadMFCStringLength(in, charBytes);
        width = charBytes;
        s.inputCharBytes_ = static_cast<unsigned long>(width);
        // The stated length is checked against the stream before anything is read or allocated.
        if (length > static_cast<uint64_t>(BytesLeft(in)) / static_cast<uint64_t>(width))
            LException::Throw(kQVErrReadingFile);
        // The check above divides the bytes left instead of multiplying the length, so this
        // product cannot overflow. With 10 bytes left and width 2, a length of 5 passes and gives
        // 10.
        mfcBytes = length * static_cast<uint64_t>(width);
    }

    std::string raw;   // the field's text bytes, without prefix, terminator and padding
    // Field bytes consumed so far, counting a Pascal length and a terminator but not the MFC
    // prefix, which is read before this point.
    long count = 0;
    in.BeginArrayIO(static_cast<uint32_t>(width));
    if (width == 2) {
        auto unit = [&]() {
            uint16_t u = 0;
            in >> u;
            count += 2;
            return u;
        };
        // A unit carries two text bytes, low byte first: 0x6261 and 0x0063 become 61 62 63 00.
        auto append = [&](uint16_t u) {
            raw.push_back(static_cast<char>(u & 0xFF));
            raw.push_back(static_cast<char>(u >> 8));
        };
        switch (s.inputType_) {
        case kStringTypePascal: {
            const long characters = unit();   // a count of characters
            if (unbounded) {
                if (2 * characters > BytesLeft(in))
                    LException::Throw(kQVErrReadingFile);
                for (long i = 0; i < characters; ++i)
                    append(unit());
            } else {
                // Reads the field to its end but keeps only the stated text: with max 16 and a
                // count of 3, seven units are read and three kept.
                while (count < max) {
                    const uint16_t u = unit();
                    if (static_cast<long>(raw.size()) < 2 * characters)
                        append(u);
                }
            }
            break;
        }
        case kStringTypeMFC:
            // mfcBytes is already in bytes, so 3 characters of 2 bytes take 6 rounds.
            for (uint64_t i = 0; i < mfcBytes; ++i) {
                uint8_t b = 0;
                in >> b;
                raw.push_back(static_cast<char>(b));
                ++count;
            }
            break;
        case kStringTypeCString: {
            // The 2 bytes over the capacity leave room for the terminator after the longest text
            // that operator<< writes without a set width.
            const long limit = unbounded ? StringArrayClass::kMaxCapacity + 2 : max;
            bool terminated = false;
            while (count < limit) {
                const uint16_t u = unit();
                if (u == 0) {
                    terminated = true;
                    break;
                }
                append(u);
            }
            if (!terminated) {
                if (unbounded)   // our writer always ends the text within the limit: the field is damaged
                    LException::Throw(kQVErrReadingFile);
                // A full field with no zero gives up its last unit, the terminator's place: four
                // units in an 8-byte field keep three.
                raw.resize(raw.size() >= 2 ? raw.size() - 2 : 0);
            }
            break;
        }
        case kStringTypeFixed:
            // Needs a set width: with max at -1 or -2 the loop reads nothing and the text is
            // empty.
            while (count < max)
                append(unit());
            break;
        default:
            break;
        }
        // A text that ends early leaves part of its field unread, and the next field would start
        // in the wrong place: after 8 of 32 bytes, 12 more units are read.
        if (!unbounded)
            while (count < max)
                unit();
    } else {
        auto byte = [&]() {
            uint8_t b = 0;
            in >> b;
            ++count;
            return b;
        };
        switch (s.inputType_) {
        case kStringTypePascal: {
            const long length = byte();
            if (unbounded) {
                if (length > BytesLeft(in))
                    LException::Throw(kQVErrReadingFile);
                for (long i = 0; i < length; ++i)
                    raw.push_back(static_cast<char>(byte()));
            } else {
                // The whole field is consumed; a stated length beyond it keeps only the field's text.
                while (count < max) {
                    const uint8_t b = byte();
                    if (static_cast<long>(raw.size()) < length)
                        raw.push_back(static_cast<char>(b));
                }
            }
            break;
        }
        case kStringTypeMFC:
            for (uint64_t i = 0; i < mfcBytes; ++i)
                raw.push_back(static_cast<char>(byte()));
            break;
        case kStringTypeCString: {
            const long limit = unbounded ? StringArrayClass::kMaxCapacity + 1 : max;
            bool terminated = false;
            while (count < limit) {
                const uint8_t b = byte();
                if (b == 0) {
                    terminated = true;
                    break;
                }
                raw.push_back(static_cast<char>(b));
            }
            if (!terminated) {
                if (unbounded)
                    LException::Throw(kQVErrReadingFile);
                if (!raw.empty())
                    raw.pop_back();   // a full field's last byte is its terminator's place
            }
            break;
        }
        case kStringTypeFixed:
            while (count < max)
                raw.push_back(static_cast<char>(byte()));
            break;
        default:
            break;
        }
        // "ab" and its zero make 3 bytes, so one pad byte follows; "abc" makes 4 and has none.
        if (max == -2 && count % 2 != 0) {
            uint8_t pad = 0;
            in >> pad;
        }
        if (!unbounded)
            while (count < max)
                byte();
    }
    in.EndArrayIO();

    // The text ends at its first zero byte (a fixed field's padding, the odd half of a 2-byte unit).
    const size_t end = raw.find('\0');
    if (end != std::string::npos)
        raw.resize(end);
    // The stored length before conversion; libraryLength_ gets the length after it, and the two
    // can differ.
    s.inputStringBytes_ = static_cast<long>(raw.size());

    TextConverter& converter = TextConverter::Instance();
    if (raw.empty()) {
        // Still clears the buffer, so an empty field does not leave the previous text behind.
        s.TakeLibraryForm("", 0);
    } else if (in.GetVPRInfo().IsRepresentationMemory()) {
        char library[StringArrayClass::kMaxCapacity];
        unsigned long produced = 0;
        converter.InternalToFileLib(raw.data(), raw.size(), library, sizeof library, &produced);
        s.TakeLibraryForm(library, produced);
    } else {
        // The conversion works in place, so the buffer must hold both the raw text, which can
        // exceed kMaxCapacity for an MFC string, and the longest result.
        std::vector<char> work(std::max<size_t>(raw.size(), StringArrayClass::kMaxCapacity));
        std::memcpy(work.data(), raw.data(), raw.size());
        unsigned long produced = 0;
        unsigned long flag = 0;
        converter.ConvertFileFormatToFileLibFormat(work.data(), static_cast<long>(raw.size()), produced, flag,
                                                   StringArrayClass::kMaxCapacity);
        s.TakeLibraryForm(work.data(), produced);
    }
    return in;
}

QVStream& operator<<(QVStream& out, const StringArrayClass& s)
{
    if (!s.outputSet_)
        return out;
    const long max = s.maxOutputBytes_;
    char text[512] = {};
    long textBytes = 0;
    if (out.GetVPRInfo().IsRepresentationMemory()) {
        // In memory the platform sets the unit width, replacing the one given to SetOutputParams;
        // the width used below is taken from here.
        s.outputCharBytes_ = out.GetVPRInfo().IsMacMem() ? 1 : 2;
        if (s.libraryLength_ > 0) {
            long limit = StringArrayClass::kMaxCapacity;
            // Except for kStringTypeFixed, a fixed field gives up one unit for its count or
            // terminator: 64 bytes with 2-byte units leave 62 for text.
            if (s.outputFixed_)
                limit = s.outputType_ == kStringTypeFixed ? max : max - static_cast<long>(s.outputCharBytes_);
            if (limit > StringArrayClass::kMaxCapacity || limit < 0)
                limit = StringArrayClass::kMaxCapacity;
            char source[512];
            std::memcpy(source, s.buffer_, sizeof source);
            unsigned long produced = static_cast<unsigned long>(s.libraryLength_);
            std::memcpy(text, source, produced);
            TextConverter::Instance().FileLibToInternal(source, produced, text, static_cast<unsigned long>(limit),
                                                        &produced);
            textBytes = std::min(static_cast<long>(produced), limit);
        }
    } else {
        // A file stream gets the library form as it stands, with no conversion.
        textBytes = s.libraryLength_;
        std::memcpy(text, s.buffer_, static_cast<size_t>(textBytes));
    }
    s.outputStringBytes_ = textBytes;

    const int32_t width = s.outputCharBytes_ == 2 ? 2 : 1;
    // The final limit, for file and memory alike. A fixed 32-byte C string with 1-byte units holds
    // 31 bytes of text.
    long limit = s.outputFixed_ ? max : StringArrayClass::kMaxCapacity;
    if (s.outputType_ == kStringTypePascal || (s.outputType_ == kStringTypeCString && s.outputFixed_))
        if (s.outputFixed_)
            limit -= width;
    if (s.outputType_ == kStringTypePascal && width == 1)
        limit = std::min(limit, 255L);   // what a length byte can say
    // A field too small for its own count or terminator would give a negative limit, such as 1 - 2
    // = -1; it gets no text.
    limit = std::max(limit, 0L);

    // The text that fits: whole UTF-8 characters with 1-byte units, whole units with 2-byte ones.
    long keep = std::min(textBytes, limit);
    // Steps back while the first byte left out is a continuation byte: for 61 C3 A9 and a limit of
    // 2, keep drops to 1 and the split character is left out whole.
    if (width == 1 && keep < textBytes)
        while (keep > 0 && (static_cast<uint8_t>(text[keep]) & 0xC0) == 0x80)
            --keep;
    // An odd byte count is rounded up to a whole unit, so 3 bytes make 2 units if the limit
    // allows.
    const long units = width == 2 ? std::min((textBytes + 1) / 2, limit / 2) : keep;

    int32_t count = 0;
    if (s.outputType_ == kStringTypeMFC) {
        if (width == 2) {
            // FF FE FF is the marker by which ReadMFCStringLength recognizes 2-byte characters. It
            // goes out before BeginArrayIO, just as it is read.
            WriteLittle(out, 0xFF, 1);
            WriteLittle(out, 0xFFFE, 2);
            count += 3;
        }
        WriteMFCLength(out, static_cast<uint64_t>(units), count);
    }
    out.BeginArrayIO(static_cast<uint32_t>(width));
    if (width == 2) {
        if (s.outputType_ == kStringTypePascal) {
            out << static_cast<uint16_t>(units);   // a count of characters
            count += 2;
        }
        for (long i = 0; i < units; ++i) {
            const uint16_t u = static_cast<uint16_t>(static_cast<uint8_t>(text[2 * i]) |
                                                     (static_cast<uint8_t>(text[2 * i + 1]) << 8));
            out << u;
            count += 2;
        }
        if (s.outputType_ == kStringTypeCString) {
            out << static_cast<uint16_t>(0);
            count += 2;
        }
        // Zeros fill the field to its full width: with max 16, two units and a terminator take 6
        // bytes and five zero units follow.
        if (s.outputFixed_)
            while (count < max) {
                out << static_cast<uint16_t>(0);
                count += 2;
            }
    } else {
        if (s.outputType_ == kStringTypePascal) {
            // The limit of 255 set above makes this cast lossless.
            out << static_cast<uint8_t>(keep);
            count += 1;
        }
        for (long i = 0; i < keep; ++i) {
            out << static_cast<uint8_t>(text[i]);
            count += 1;
        }
        if (s.outputType_ == kStringTypeCString) {
            out << static_cast<uint8_t>(0);
            count += 1;
        }
        if (s.outputFixed_)
            while (count < max) {
                out << static_cast<uint8_t>(0);
                count += 1;
            }
        if (max == -2 && count % 2 != 0)
            out << static_cast<uint8_t>(0);   // pad, not counted
    }
    // Counts the prefix, terminator and field padding as well as the text, unlike
    // outputStringBytes_, which is the text length before it is cut to fit.
    s.bytesWritten_ = count;
    out.EndArrayIO();
    return out;
}

}  // namespace QVIO
