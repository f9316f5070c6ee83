// BiffRecords.cpp - record walking, CONTINUE seams and string decoding of BIFF streams.
#include "cellpump/BiffRecords.h"

#include "toolbox/intl/UTF8.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

namespace cellpump {

// Turns the raw bytes of a workbook stream into records, numbers and UTF-8 text. BiffRecordReader
// steps from header to header and hands out pointers into the caller's buffer, which has to
// outlive them. BiffContinuedReader takes such bodies as segments, in stream order, and reads
// across their seams; a read returns false when the data runs out and leaves the cursor where it
// stopped. BIFF5 strings go on to BiffTextDecoder, which opens a converter for the code page on
// first need and keeps it.
double GetDouble(const uint8_t* p)
{
    uint64_t bits = uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Bit 1 picks the integer form: 0x134B is 1234 with both flag bits set, giving 1234 / 100 = 12.34.
// Otherwise the upper 30 bits head a double whose other bits are zero, so 0x3FF00001 is 1.0 / 100
// = 0.01.
double DecodeRk(uint32_t rk)
{
    double value;
    if (rk & 2) {
        value = double(int32_t(rk) >> 2);
    } else {
        uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100 : value;
}

bool BiffRecordReader::Next(BiffRecord& record)
{
    // Damage is sticky: after a bad record later calls fail too. An offset past the end also stops
    // here, but without the damage flag.
    if (damaged_ || pos_ >= size_)
        return false;
    if (size_ - pos_ < 4) {
        damaged_ = true;
        return false;
    }
    record.type = GetU16(data_ + pos_);
    record.length = GetU16(data_ + pos_ + 2);
    if (record.length > size_ - pos_ - 4) {
        damaged_ = true;
        return false;
    }
    record.offset = pos_;
    record.body = data_ + pos_ + 4;
    pos_ += 4 + size_t(record.length);
    return true;
}

uint16_t BiffRecordReader::PeekType() const
{
    // size_ is tested first because size_ - 4 would wrap for a shorter stream. The body is not
    // checked, so Next can still fail on the record whose type was returned.
    return !damaged_ && size_ >= 4 && pos_ <= size_ - 4 ? GetU16(data_ + pos_) : 0;
}

BiffTextDecoder::~BiffTextDecoder()
{
    if (converter_)
        g_iconv_close(converter_);
}

void BiffTextDecoder::SetCodePage(uint16_t codePage)
{
    codePage_ = codePage;
    if (converter_)
        g_iconv_close(converter_);
    converter_ = nullptr;
    converterTried_ = false;
}

void BiffTextDecoder::AppendCodePage(const uint8_t* bytes, size_t count, std::string& out)
{
    if (std::all_of(bytes, bytes + count, [](uint8_t c) { return c < 0x80; })) {
        out.append(reinterpret_cast<const char*>(bytes), count);
        return;
    }
    if (!converterTried_) {
        // Set before the attempt, so an unknown code page costs one failed open and not one per
        // string.
        converterTried_ = true;
        std::string name;
        switch (codePage_) {
        case 367: name = "ASCII"; break;
        case 1200: case 32769: name = "CP1252"; break;   // 1200 marks BIFF8; 32769 is Windows Latin 1
        case 10000: case 32768: name = "MACINTOSH"; break;
        default: name = "CP" + std::to_string(codePage_); break;
        }
        // g_iconv_open reports failure as -1, which the null tests here and in the destructor
        // would take for a real converter.
        GIConv converter = g_iconv_open("UTF-8", name.c_str());
        converter_ = converter == GIConv(-1) ? nullptr : converter;
    }
    if (converter_) {
        gsize written = 0;
        gchar* text = g_convert_with_iconv(reinterpret_cast<const gchar*>(bytes), gssize(count), converter_,
                                           nullptr, &written, nullptr);
        if (text) {
            out.append(text, written);
            g_free(text);
            return;
        }
    }
    // Reached when there is no converter or it rejected the bytes; the text is then kept as
    // Latin-1 instead of being lost.
    toolbox_intl::AppendUTF8FromLatin1(bytes, count, out);
}

bool BiffContinuedReader::Settle()
{
    while (segment_ < segments_.size() && pos_ == segments_[segment_].length) {
        ++segment_;
        pos_ = 0;
    }
    return segment_ < segments_.size();
}

bool BiffContinuedReader::AtEnd()
{
    return !Settle();
}

bool BiffContinuedReader::ReadU8(uint8_t& value)
{
    if (!Settle())
        return false;
    value = segments_[segment_].body[pos_++];
    return true;
}

bool BiffContinuedReader::ReadU16(uint16_t& value)
{
    uint8_t b0, b1;
    if (!ReadU8(b0) || !ReadU8(b1))
        return false;
    value = uint16_t(b0 | b1 << 8);
    return true;
}

bool BiffContinuedReader::ReadU32(uint32_t& value)
{
    uint16_t low, high;
    if (!ReadU16(low) || !ReadU16(high))
        return false;
    value = uint32_t(low) | uint32_t(high) << 16;
    return true;
}

bool BiffContinuedReader::Skip(uint64_t count)
{
    while (count > 0) {
        if (!Settle())
            return false;
        size_t step = size_t(std::min<uint64_t>(count, segments_[segment_].length - pos_));
        pos_ += step;
        count -= step;
    }
    return true;
}

// Appends to out and may leave part of the text there on failure, so a caller that reuses a buffer
// has to clear it.
bool BiffContinuedReader::ReadUnicodeString(std::string& out, bool shortLength)
{
    uint8_t shortCount = 0, options = 0;
    uint16_t count = 0, runs = 0;
    uint32_t phonetic = 0;
    if (shortLength ? !ReadU8(shortCount) : !ReadU16(count))
        return false;
    if (shortLength)
        count = shortCount;
    if (!ReadU8(options) || ((options & 0x08) && !ReadU16(runs)) || ((options & 0x04) && !ReadU32(phonetic)))
        return false;
    bool wide = options & 0x01;
    size_t left = count;
    while (left > 0) {
        if (segment_ >= segments_.size())
            return false;
        // Settle() is not used here: it would step over the seam unnoticed, and the fresh option
        // byte would be read as a character.
        if (pos_ == segments_[segment_].length) {   // a seam inside the characters
            if (++segment_ >= segments_.size() || segments_[segment_].length == 0)
                return false;
            pos_ = 0;
            wide = segments_[segment_].body[pos_++] & 0x01;
        }
        const Segment& s = segments_[segment_];
        // When 7 bytes are left and more is wanted, 3 wide characters fit; the odd byte then gives
        // 0 and the string is refused.
        size_t available = (s.length - pos_) / (wide ? 2 : 1);
        if (available == 0)
            return false;
        size_t n = std::min(left, available);
        if (wide)
            toolbox_intl::AppendUTF8FromUTF16LE(s.body + pos_, n, out);
        else
            toolbox_intl::AppendUTF8FromLatin1(s.body + pos_, n, out);
        pos_ += n * (wide ? 2 : 1);
        left -= n;
    }
    // Each run takes 4 bytes, so 3 runs and 20 phonetic bytes skip 32. The sum is 64-bit because
    // phonetic alone can fill 32 bits.
    return Skip(uint64_t(runs) * 4 + phonetic);
}

bool BiffContinuedReader::ReadByteString(BiffTextDecoder& decoder, std::string& out, bool shortLength)
{
    uint8_t shortCount = 0;
    uint16_t count = 0;
    if (shortLength ? !ReadU8(shortCount) : !ReadU16(count))
        return false;
    if (shortLength)
        count = shortCount;
    std::string bytes;
    // The bytes are gathered first and decoded in one go, so a multibyte character split by a seam
    // stays whole. Byte strings have no option byte at a seam.
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t b;
        if (!ReadU8(b))
            return false;
        bytes.push_back(char(b));
    }
    decoder.AppendCodePage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
    return true;
}

}  // namespace cellpump
