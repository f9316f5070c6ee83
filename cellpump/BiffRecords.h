// BiffRecords.h - records of a BIFF workbook stream, and the strings inside them.
//
// A record is a 4-byte header and its body (little-endian throughout):
//   OFFSET SIZE FIELD
//      0     2  record type
//      2     2  body length in bytes
//      4     n  body
// Records longer than the format allows continue in CONTINUE records (0x003C); a string whose
// characters cross into a CONTINUE starts there with a fresh option byte (bit 0: 16-bit characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct _GIConv* GIConv;

namespace cellpump {

enum BiffRecordType : uint16_t {
    kBiffFormula = 0x0006,
    kBiffEof = 0x000A,
    kBiffDateMode = 0x0022,
    kBiffFilePass = 0x002F,
    kBiffContinue = 0x003C,
    kBiffCodePage = 0x0042,
    kBiffBoundSheet = 0x0085,
    kBiffMulRk = 0x00BD,
    kBiffMulBlank = 0x00BE,
    kBiffRString = 0x00D6,
    kBiffXf = 0x00E0,
    kBiffSst = 0x00FC,
    kBiffLabelSst = 0x00FD,
    kBiffDimensions = 0x0200,
    kBiffBlank = 0x0201,
    kBiffNumber = 0x0203,
    kBiffLabel = 0x0204,
    kBiffBoolErr = 0x0205,
    kBiffString = 0x0207,
    kBiffRk = 0x027E,
    kBiffFormat = 0x041E,
    kBiffBof = 0x0809,
};

inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24; }
double GetDouble(const uint8_t* p);
// An RK number: a 30-bit integer or the top 30 bits of a double, bit 0 asking for a division by 100.
double DecodeRk(uint32_t rk);

struct BiffRecord {
    uint16_t type = 0;
    uint16_t length = 0;
    const uint8_t* body = nullptr;
    size_t offset = 0;   // of the header in the stream
};

// Walks the records of a stream held in memory.
class BiffRecordReader {
public:
    BiffRecordReader(const uint8_t* data, size_t size, size_t offset) : data_(data), size_(size), pos_(offset) {}
    // The next record; false at the end of the stream or, with damaged() set, at a record that
    // claims more bytes than the stream has.
    bool Next(BiffRecord& record);
    bool Damaged() const { return damaged_; }
    size_t Position() const { return pos_; }
    // The record after the current one, without moving; type 0 at the end.
    uint16_t PeekType() const;

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_;
    bool damaged_ = false;
};

// Turns the byte strings of BIFF5 (in the workbook's code page) into UTF-8. BIFF8's 8-bit (Latin-1) and
// 16-bit (UTF-16LE) strings need no code page: BiffContinuedReader writes them with toolbox/intl/UTF8.h.
class BiffTextDecoder {
public:
    BiffTextDecoder() = default;
    ~BiffTextDecoder();
    BiffTextDecoder(const BiffTextDecoder&) = delete;
    BiffTextDecoder& operator=(const BiffTextDecoder&) = delete;

    void SetCodePage(uint16_t codePage);
    void AppendCodePage(const uint8_t* bytes, size_t count, std::string& out);

private:
    uint16_t codePage_ = 1252;
    GIConv converter_ = nullptr;
    bool converterTried_ = false;
};

// Reads across a record and the CONTINUE records after it, as one run of bytes with seams.
class BiffContinuedReader {
public:
    void AddSegment(const uint8_t* body, size_t length) { segments_.push_back({body, length}); }
    bool AtEnd();
    bool ReadU8(uint8_t& value);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool Skip(uint64_t count);
    // A BIFF8 string: 16-bit length (8-bit with shortLength), option byte, optional run count and
    // phonetic size, characters (a fresh option byte at each seam), runs and phonetic data skipped.
    bool ReadUnicodeString(std::string& out, bool shortLength = false);
    // A BIFF5 string: 16-bit length (8-bit with shortLength), then bytes in the code page.
    bool ReadByteString(BiffTextDecoder& decoder, std::string& out, bool shortLength = false);

private:
    struct Segment {
        const uint8_t* body;
        size_t length;
    };
    // Moves to the next segment when the current one is used up; false at the very end.
    bool Settle();
    std::vector<Segment> segments_;
    size_t segment_ = 0;
    size_t pos_ = 0;
};

}  // namespace cellpump
