// StringArrayClass.h - the translator of one stored string.
//
// A record that carries text embeds a StringArrayClass, gives it the source form, streams it in, gives it
// the destination form and streams it out. Between the two it holds the text in the library form (UTF-8,
// at most 510 bytes, zero-terminated in a 512-byte buffer).
//
// Stored forms (the field is the string's whole place in the record):
//   Pascal    length prefix (1 byte, or 16 bits for 2-byte characters: a count of characters), then the
//             characters, in a field of fixed size
//   C string  the characters and a zero character; max -1 (or -2: padded to an even length) is unbounded
//   fixed     exactly the field's size in characters
//   MFC       the archive length prefix (0xFF escapes, 0xFFFE marks 2-byte characters), then the characters
// Reading consumes exactly the field whatever its length says; a length that would run past the stream
// throws kQVErrReadingFile before anything is read. A longer text keeps its first 510 library-form bytes,
// cut after a whole character.
#pragma once

#include "fileio/streams/QVStream.h"

#include <cstdint>

namespace QVIO {

enum EStringType : int32_t {
    kStringTypePascal = 0,
    kStringTypeCString = 1,
    kStringTypeFixed = 2,
    kStringTypeMFC = 3,
    kStringTypeUnset = 4,
};

class StringArrayClass {
public:
    static constexpr long kMaxCapacity = 510;

    StringArrayClass();
    virtual ~StringArrayClass() = default;
    // Copies carry the text (its library-form bytes and the terminator) and the parameters, not the unused
    // rest of the buffer: every cell record holds strings, and sheets copy cell records by the thousand.
    StringArrayClass(const StringArrayClass& other);
    StringArrayClass& operator=(const StringArrayClass& other);

    void SetInputParams(long maxBytes, unsigned long charBytes, EStringType type);
    void SetOutputParams(bool fixed, long maxBytes, unsigned long charBytes, EStringType type);
    void SetInputParamsForCommonFile();
    void SetOutputParamsForCommonFile();

    long GetMaxInputBytes() const { return maxInputBytes_; }
    unsigned long GetInputCharBytes() const { return inputCharBytes_; }
    long GetMaxOutputBytes() const { return maxOutputBytes_; }
    unsigned long GetOutputCharBytes() const { return outputCharBytes_; }
    EStringType GetInputStringType() const { return inputType_; }
    EStringType GetOutputStringType() const { return outputType_; }
    long GetInputStringBytes() const { return inputStringBytes_; }
    long GetBytesWritten() const { return bytesWritten_; }
    long GetMaxCapacity() const { return kMaxCapacity; }
    char* GetString() { return buffer_; }
    const char* GetString() const { return buffer_; }
    void SetOutputStringBytes(long bytes) { outputStringBytes_ = bytes; }
    // Takes the zero-terminated text now in the buffer as the library form; answers its length.
    long ResetInputStringBytes();
    bool IsEqualTo(const char* text, unsigned long n) const;

    // The field size for the stream's kind: Macintosh memory, Windows memory, Windows version-5 file,
    // old Macintosh data-fork file; -1 (unbounded) for a common file.
    static long CalculateIOBytesForFixedArray(long winMem, long macMem, long pFile, long mFile, const VPRInfo& vpr);
    // An MFC length prefix, little-endian whatever the stream's order; charBytes gets 1 or 2.
    static uint64_t ReadMFCStringLength(QVStream& in, signed char& charBytes);

    friend QVStream& operator>>(QVStream& in, StringArrayClass& s);
    friend QVStream& operator<<(QVStream& out, const StringArrayClass& s);

private:
    void TakeLibraryForm(const char* text, unsigned long bytes);
    void CopyFrom(const StringArrayClass& other);

    char buffer_[512];
    long maxInputBytes_ = 0;
    long maxOutputBytes_ = 0;
    unsigned long inputCharBytes_ = 1;
    mutable unsigned long outputCharBytes_ = 1;
    long inputStringBytes_ = 0;
    mutable long outputStringBytes_ = 0;
    long libraryLength_ = 0;
    EStringType inputType_ = kStringTypeUnset;
    EStringType outputType_ = kStringTypeUnset;
    bool inputSet_ = false;
    bool outputSet_ = false;
    bool outputFixed_ = false;
    mutable long bytesWritten_ = 0;
};

QVStream& operator>>(QVStream& in, StringArrayClass& s);
QVStream& operator<<(QVStream& out, const StringArrayClass& s);

}  // namespace QVIO
