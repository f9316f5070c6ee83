// FileHeaders.cpp - reading and writing document headers and the tag list.
#include "fileio/streams/FileHeaders.h"

#include <cstring>

namespace QVIO {

// Recognises the three kinds of document header and reads or writes the tag list that locates a
// common file's parts. Each InitFromStream reads from the mark, sets valid_, and answers
// kQVErrFileNotIdentified when the identifying values do not match; a bad tag count throws
// instead. A common header is filled by InitFromData before Write, and a QVTagList reads its head
// before its items, since the head supplies the count.
const uint8_t CommonFileHeader::kIdentifier600[16] = {0xa7, 0xf1, 0x8e, 0xfa, 0xc7, 0x03, 0x4c, 0x68,
                                                      0xac, 0x82, 0x12, 0xf9, 0x4d, 0xd8, 0xd2, 0x9a};
const uint8_t CommonFileHeader::kIdentifier700[16] = {0xb0, 0x01, 0x55, 0x20, 0x06, 0x94, 0x11, 0xe2,
                                                      0x89, 0x2e, 0x2e, 0x00, 0x20, 0x0c, 0x9a, 0x66};

// The same code means different versions by platform: 0x24 is kVersion4 from Windows but kVersion5
// from any other platform value.
EVersion EVersionNoFromOldVersionNo(int32_t code, EPlatform platform)
{
    switch (code) {
    case 0x20: return kVersion0;
    case 0x22: return platform == kPlatformWin ? kVersion0 : kVersion2;
    case 0x24: return platform == kPlatformWin ? kVersion4 : kVersion5;
    default: return kVersionUnknown;
    }
}

EVersion EVersionNoFromCommonVersionNo(uint32_t number)
{
    return number == 600 ? kVersion6 : number == 700 ? kVersion7 : kVersionUnknown;
}

namespace {

// Reads count tag items of 12 bytes each, each in a struct frame when structured. A count the stream
// cannot hold is damage, not a reason to allocate.
void ReadTagItems(QVStream& stream, int32_t count, bool structured, std::vector<QVTagItem>& items)
{
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 204 bytes
    // left, 17 items pass and 18 throw before anything is added.
    if (count < 0 || count > (stream.GetLength() - stream.GetMarker()) / 12)
        LException::Throw(kQVErrReadingFile, "Tag list count out of range");
    for (int32_t i = 0; i < count; ++i) {
        QVTagItem item;
        if (structured)
            stream.BeginStructIO(4);
        stream >> item.type >> item.offset >> item.length;
        if (structured)
            stream.EndStructIO();
        items.push_back(item);
    }
}

}  // namespace

int32_t Header::ReadTagList(QVStream& stream, std::vector<QVTagItem>& items)
{
    int32_t count = 0;
    int32_t reserved = 0;
    stream >> count >> reserved;
    // Items are appended, so whatever the caller's vector already held stays in front of them.
    ReadTagItems(stream, count, false, items);
    return count;
}

int32_t MFileHeader::InitFromStream(QVStream& stream)
{
    stream.BeginStructIO(4);
    stream >> creator_ >> oldVersion_ >> programVersion_ >> sheets_ >> drawings_ >> optionalParts_ >> slideShows_;
    int8_t reserved[82];
    stream.BeginArrayIO(1);
    // The reserved bytes are read only to move the mark: 18 bytes of fields and these 82 make up
    // the 100-byte header.
    for (int8_t& byte : reserved)
        stream >> byte;
    stream.EndArrayIO();
    stream.EndStructIO();
    if (creator_ != static_cast<uint32_t>(0x54434854)) {
        valid_ = false;
        return kQVErrFileNotIdentified;
    }
    valid_ = true;
    // The header stores no platform, so the stream's byte order stands in for it and must be set
    // before this call. An unknown version code still leaves the header valid, with
    // kVersionUnknown.
    platform_ = stream.GetEndian() == kEndianLittle ? kPlatformWin : kPlatformMac;
    version_ = EVersionNoFromOldVersionNo(oldVersion_, platform_);
    return 0;
}

int32_t PFileHeader::SkipOleData(QVStream& stream)
{
    auto isMarker = [](uint32_t v) {
        return v == 0xEBFEEFBE || v == 0xBEEFFEEB || v == 0x46485357 /* 'FHSW' */ || v == 0x57534846 /* 'WSHF' */;
    };
    uint32_t v = 0;
    stream >> v;
    int32_t p = stream.GetMarker();
    while (!isMarker(v) && p < 1024) {
        // Four bytes were read, so going back three tries the next byte offset; the marker need
        // not be aligned.
        stream.SetMarker(-3, kStreamFromCurrent);
        stream >> v;
        p = stream.GetMarker();
    }
    if (p >= 1024)
        return -1;
    // The marker is the header's second 4-byte field, so its end lies 8 bytes past the header's
    // start. A marker ending at 520 puts the mark back at 512; one ending before byte 8 puts it at
    // the start of the stream.
    stream.SetMarker(-(p < 8 ? p : 8), kStreamFromCurrent);
    return 0;
}

int32_t PFileHeader::InitFromStream(QVStream& stream)
{
    const int32_t skipped = SkipOleData(stream);
    uint32_t reserved = 0;
    uint32_t marker = 0;
    uint32_t versionNumber = 0;
    int16_t reservedShort = 0;
    stream.BeginStructIO(4);
    stream >> reserved >> marker >> versionNumber >> reservedShort >> sheets_;
    stream.EndStructIO();
    // Stricter than the scan, which also stops at the marker's other byte order and at two further
    // values; those are refused here.
    if (marker != kMarker || versionNumber != 50) {
        valid_ = false;
        return kQVErrFileNotIdentified;
    }
    valid_ = true;
    platform_ = kPlatformWin;
    version_ = kVersion5;
    return skipped;
}

int32_t CommonFileHeader::InitFromStream(QVStream& stream)
{
    stream.BeginStructIO(4);
    for (uint8_t& byte : lead_)
        stream >> byte;
    stream >> hundred_ >> versionNumber_ >> writerVersion_ >> platformByte_ >> endianByte_ >> alignmentByte_ >> zero_
           >> sheets_ >> drawings_;
    for (uint8_t& byte : identifier_)
        stream >> byte;
    stream.EndStructIO();
    version_ = EVersionNoFromCommonVersionNo(versionNumber_);
    // The identifier alone decides validity. A known identifier with a version number other than
    // 600 or 700 gives a valid header whose version is kVersionUnknown.
    valid_ = std::memcmp(identifier_, kIdentifier600, 16) == 0 || std::memcmp(identifier_, kIdentifier700, 16) == 0;
    if (!valid_)
        return kQVErrFileNotIdentified;
    platform_ = platformByte_ == 0 ? kPlatformMac : kPlatformWin;
    return 0;
}

int32_t CommonFileHeader::InitFromData(uint32_t versionNumber, EVersion writerVersion, EPlatform platform,
                                       EEndian endian, EStructAlignment alignment, int32_t sheets, int32_t drawings)
{
    // Refused before any member changes, so a header filled earlier keeps its values.
    if (versionNumber != 600 && versionNumber != 700)
        return -1;
    lead_[0] = 0xFF;
    lead_[1] = lead_[2] = lead_[3] = 0;
    hundred_ = 100;
    versionNumber_ = versionNumber;
    writerVersion_ = static_cast<uint32_t>(writerVersion);
    platformByte_ = static_cast<uint8_t>(platform);
    endianByte_ = endian == kEndianLittle ? 0xFF : 0xFE;
    alignmentByte_ = static_cast<int8_t>(alignment);
    zero_ = 0;
    sheets_ = sheets;
    drawings_ = static_cast<int16_t>(drawings);
    std::memcpy(identifier_, versionNumber == 600 ? kIdentifier600 : kIdentifier700, 16);
    version_ = EVersionNoFromCommonVersionNo(versionNumber);
    platform_ = platform;
    valid_ = true;
    return 0;
}

int32_t CommonFileHeader::Write(QVStream& stream) const
{
    // The field order must stay the same as in InitFromStream, which reads this structure back.
    stream.BeginStructIO(4);
    for (uint8_t byte : lead_)
        stream << byte;
    stream << hundred_ << versionNumber_ << writerVersion_ << platformByte_ << endianByte_ << alignmentByte_ << zero_
           << sheets_ << drawings_;
    for (uint8_t byte : identifier_)
        stream << byte;
    stream.EndStructIO();
    return 0;
}

QVTagList::QVTagList(int32_t count, int32_t reserved) : count_(count), reserved_(reserved)
{
    // Types run from 1, so the item of type t sits at index t - 1: kTagFonts, 7, is at index 6.
    // Offsets and lengths stay 0 until set through getTagList.
    for (int32_t i = 0; i < count; ++i)
        items_.push_back(QVTagItem{i + 1, 0, 0});
}

void QVTagList::streamOutHeader(QVStream& stream) const
{
    stream.BeginStructIO(4);
    // Writes count_, whereas streamOut writes as many items as the vector holds. Code that adds or
    // removes items through getTagList makes the two differ, and a reader relies on the count.
    stream << count_ << reserved_;
    stream.EndStructIO();
}

void QVTagList::streamInHeader(QVStream& stream)
{
    stream.BeginStructIO(4);
    stream >> count_ >> reserved_;
    stream.EndStructIO();
}

int32_t QVTagList::streamOut(QVStream& stream) const
{
    for (const QVTagItem& item : items_) {
        stream.BeginStructIO(4);
        stream << item.type << item.offset << item.length;
        stream.EndStructIO();
    }
    return static_cast<int32_t>(items_.size());
}

int32_t QVTagList::streamIn(QVStream& stream)
{
    // Drops the constructor's placeholder items, which would otherwise stay ahead of those read.
    // If the count is refused, the list is left empty.
    items_.clear();
    ReadTagItems(stream, count_, true, items_);
    return count_;
}

}  // namespace QVIO
