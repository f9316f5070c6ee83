// FileHeaders.h - the headers that begin a document file, and the tag list of common files.
//
// Old Macintosh data-fork header (MFileHeader), 100 bytes, one BeginStructIO(4) structure, file order:
//   OFFSET SIZE FIELD
//      0     4  creator 0x54434854 ('TCHT')
//      4     2  old version code: 0x20, 0x22 or 0x24
//      6     2  program version
//      8     2  number of sheets
//     10     2  number of drawings
//     12     4  optional parts
//     16     2  number of slide shows
//     18    82  reserved, not interpreted
//
// Windows version-5 header (PFileHeader), 16 bytes little-endian after container bytes of varying
// length (skipped by scanning at most the first 1,024 bytes for the marker):
//      0     4  reserved          4  4  marker 0xBEEFFEEB      8  4  version number, 50
//     12     2  reserved         14  2  number of sheets
//
// Common header (CommonFileHeader), 42 bytes + 2 pad bytes 0xBB at kAlign8 = 44 bytes, little-endian:
//      0     4  FF 00 00 00        4  4  100                   8  4  version number 600 or 700
//     12     4  writer's EVersion 16  1  platform (0 Mac)     17  1  byte order 0xFF little, 0xFE big
//     18     1  alignment         19  1  0                    20  4  number of sheets
//     24     2  number of drawings 26 16 format identifier    42  2  pad 0xBB
//
// Tag list: head {int32 count, int32 reserved}, then count items {int32 type, uint32 offset,
// uint32 length}, each a BeginStructIO(4) structure (no pad occurs). Written at 44, 17 items end at 256.
#pragma once

#include "fileio/streams/QVStream.h"

#include <vector>

namespace QVIO {

enum TagType : int32_t {
    kTagNotebook = 1, kTagCellData, kTagGatherList, kTagChartList, kTagPrintData, kTagDrawArray, kTagFonts,
    kTagColors, kTagPOCEList, kTagPlatformData, kTagStateData, kTagCalcList, kTagMacCarbonPrintInfo,
    kTagExtendedColorData, kTagSpotColorData, kTagLinkLocations, kTagLinkData,
};
constexpr int32_t kTagCount = 17;

struct QVTagItem {
    int32_t type = 0;
    uint32_t offset = 0;   // bytes from the start of the stream
    uint32_t length = 0;   // bytes of the part
};

EVersion EVersionNoFromOldVersionNo(int32_t code, EPlatform platform);
EVersion EVersionNoFromCommonVersionNo(uint32_t number);

class Header {
public:
    virtual ~Header() = default;
    virtual int32_t InitFromStream(QVStream& stream) = 0;   // 0, or an error code
    virtual bool IsHeaderValid() const { return valid_; }
    virtual EVersion GetFileVersion() const { return valid_ ? version_ : kVersionUnknown; }
    virtual EPlatform GetProducerPlatform() const { return valid_ ? platform_ : kPlatformAny; }
    // Reads the tag list head and its items. A count that is negative or needs more bytes than the
    // stream holds throws kQVErrReadingFile. Answers the number read.
    virtual int32_t ReadTagList(QVStream& stream, std::vector<QVTagItem>& items);
    virtual int32_t GetNumberOfSheets() const = 0;

protected:
    bool valid_ = false;
    EVersion version_ = kVersionUnknown;
    EPlatform platform_ = kPlatformAny;
};

class MFileHeader : public Header {
public:
    int32_t InitFromStream(QVStream& stream) override;
    int32_t GetNumberOfSheets() const override { return sheets_; }
    uint32_t GetCreator() const { return creator_; }
    int16_t GetOldVersionCode() const { return oldVersion_; }
    int16_t GetProgramVersion() const { return programVersion_; }
    int16_t GetNumberOfDrawings() const { return drawings_; }
    int32_t GetOptionalParts() const { return optionalParts_; }
    int16_t GetNumberOfSlideShows() const { return slideShows_; }

private:
    uint32_t creator_ = 0;
    int16_t oldVersion_ = 0;
    int16_t programVersion_ = 0;
    int16_t sheets_ = 0;
    int16_t drawings_ = 0;
    int32_t optionalParts_ = 0;
    int16_t slideShows_ = 0;
};

class PFileHeader : public Header {
public:
    static constexpr uint32_t kMarker = 0xBEEFFEEB;
    int32_t InitFromStream(QVStream& stream) override;
    int32_t GetNumberOfSheets() const override { return sheets_; }
    virtual int32_t GetNumberOfDrawings() const { return 0; }
    // Leaves the mark at the start of the header that follows the container bytes; 0, or -1 when no
    // marker lies in the first 1,024 bytes.
    int32_t SkipOleData(QVStream& stream);

private:
    int16_t sheets_ = 0;
};

class CommonFileHeader : public Header {
public:
    static const uint8_t kIdentifier600[16];
    static const uint8_t kIdentifier700[16];

    int32_t InitFromStream(QVStream& stream) override;
    int32_t InitFromData(uint32_t versionNumber, EVersion writerVersion, EPlatform platform, EEndian endian,
                         EStructAlignment alignment, int32_t sheets, int32_t drawings);
    int32_t Write(QVStream& stream) const;
    int32_t GetNumberOfSheets() const override { return sheets_; }
    int16_t GetNumberOfDrawings() const { return drawings_; }
    void SetNumberOfDrawings(int16_t n) { drawings_ = n; }
    uint32_t GetVersionNumber() const { return versionNumber_; }

private:
    uint8_t lead_[4] = {0xFF, 0, 0, 0};
    uint32_t hundred_ = 100;
    uint32_t versionNumber_ = 0;
    uint32_t writerVersion_ = 0;
    uint8_t platformByte_ = 0;
    uint8_t endianByte_ = 0xFF;
    int8_t alignmentByte_ = 0;
    uint8_t zero_ = 0;
    int32_t sheets_ = 0;
    int16_t drawings_ = 0;
    uint8_t identifier_[16] = {};
};

class QVTagList {
public:
    QVTagList(int32_t count, int32_t reserved);
    void streamOutHeader(QVStream& stream) const;
    void streamInHeader(QVStream& stream);
    int32_t streamOut(QVStream& stream) const;
    int32_t streamIn(QVStream& stream);   // bounds-checked as Header::ReadTagList
    std::vector<QVTagItem>& getTagList() { return items_; }
    int32_t getCount() const { return count_; }

private:
    int32_t count_;
    int32_t reserved_;
    std::vector<QVTagItem> items_;
};

}  // namespace QVIO
