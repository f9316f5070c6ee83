// Types.h - the platform's basic types that records and calls use: sized integers, status codes,
// four-character codes, length-prefixed strings, QuickDraw points and rectangles, fixed-point numbers.
//
// Sizes are those of the stored records: Boolean is one byte, Point four, Rect eight. Every record
// type here is plain data under 2-byte packing, so it may sit inside packed records.
#pragma once

#include <cstdint>

using SInt8 = int8_t;
using UInt8 = uint8_t;
using SInt16 = int16_t;
using UInt16 = uint16_t;
using SInt32 = int32_t;
using UInt32 = uint32_t;
using SInt64 = int64_t;
using UInt64 = uint64_t;

using OSErr = int16_t;      // 16-bit status: 0 success
using OSStatus = int32_t;
using Boolean = uint8_t;
using SignedByte = int8_t;
using Byte = uint8_t;
using Size = int32_t;       // block sizes in bytes, as the stored records give them
using Ptr = char*;
using ByteCount = uint64_t;   // byte counts of transfers and attribute values, never stored

using FourCharCode = uint32_t;
using OSType = FourCharCode;
using ResType = FourCharCode;

// 'abcd' as a value, for code that builds a four-character code from text.
constexpr FourCharCode FOUR_CHAR_CODE(const char (&s)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24)
         | (static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16)
         | (static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8)
         | static_cast<uint32_t>(static_cast<uint8_t>(s[3]));
}

using Fixed = int32_t;      // 16.16
using Fract = int32_t;      // 2.30
using UniChar = uint16_t;   // UTF-16 code unit

// Length-prefixed strings: a length byte, then at most N bytes (Mac Roman unless said otherwise).
using Str255 = unsigned char[256];
using Str63 = unsigned char[64];
using Str32 = unsigned char[33];
using Str31 = unsigned char[32];
using Str27 = unsigned char[28];
using Str15 = unsigned char[16];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using ConstStr255Param = const unsigned char*;

#pragma pack(push, 2)

// QuickDraw point: vertical first, as stored.
struct Point {
    int16_t v;
    int16_t h;
};
static_assert(sizeof(Point) == 4);

// QuickDraw rectangle: top, left, bottom, right; the bottom and right edges lie outside.
struct Rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(Rect) == 8);

#pragma pack(pop)

// Status codes shared by several managers; each manager names its own further codes.
// Permissions a file or fork is opened with (resource files and data forks alike).
enum : SInt8 {
    fsCurPerm = 0,      // read and write when the file allows it, else read only
    fsRdPerm = 1,
    fsWrPerm = 2,
    fsRdWrPerm = 3,
    fsRdWrShPerm = 4,   // read and write, shared
};

enum : OSErr {
    noErr = 0,
    openErr = -23,         // the file cannot be opened for writing
    dskFulErr = -34,       // the volume is full
    ioErr = -36,           // a read or write failed
    eofErr = -39,          // end of file before the data asked for
    posErr = -40,          // a position before the start of the file
    tmfoErr = -42,         // too many files open
    fnfErr = -43,          // no such file
    dupFNErr = -48,        // the file already exists
    paramErr = -50,        // an argument is out of range
    rfNumErr = -51,        // no open file has this reference number
    permErr = -54,         // the file cannot be opened with the permission asked for
    wrPermErr = -61,       // the file was opened read-only
    userCanceledErr = -128,   // the user cancelled (a dialog, a picker, a quit)
};
