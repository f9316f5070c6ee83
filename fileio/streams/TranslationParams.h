// TranslationParams.h - what the bytes of a stream are: VPRInfo (version, platform, representation),
// TranslationParams (byte order, float format, packing, direction), TranslationData and QVFileInfo.
//
// All enumerations are stored as 32-bit signed values. The parameter sets in use:
//   stream                          endian float align usage   VPRInfo
//   application memory              1      2     1     1       7, 0 (Mac), 1 (memory)
//   common file                     1      1     4     0       from the header, 0 (file)
//   Windows version-5 file          1      1     4     0       from the header, 0
//   old data-fork file, big-endian  2      1     1     0       from the header, 0
//   old data-fork file, little      1      1     1     0       from the header, 0
#pragma once

#include <cstdint>

namespace QVIO {

enum EVersion : int32_t {
    kVersionUnknown = -1,
    kVersion0 = 0,  // old data-fork document, code 0x20 (or 0x22 little-endian)
    kVersion1 = 1,
    kVersion2 = 2,  // old data-fork document, code 0x22, big-endian
    kVersion3 = 3,  // probe version of a little-endian data fork
    kVersion4 = 4,  // old data-fork document, code 0x24, little-endian
    kVersion5 = 5,  // old data-fork document, code 0x24, big-endian; also the Windows version-5 file
    kVersion6 = 6,  // common file, header version number 600
    kVersion7 = 7,  // common file, header version number 700; the application's memory layout
};

enum EPlatform : int32_t { kPlatformAny = -1, kPlatformMac = 0, kPlatformWin = 1 };
enum ERepresentation : int32_t { kRepresentationFile = 0, kRepresentationMemory = 1 };
// kEndianLittle is the order of this build: values are not swapped. Anything else swaps.
enum EEndian : int32_t { kEndianLittle = 1, kEndianBig = 2, kEndianUnset = 3 };
enum EFloatFormat : int32_t { kFloatFormatExtended80 = 1, kFloatFormatDouble = 2 };
// Packing: 0 none, 4 for kAlign4, 8 for kAlign8, 2 for every other value (2 and -1 included).
enum EStructAlignment : int32_t { kAlignNone = 0, kAlign2 = 1, kAlign4 = 3, kAlign8 = 4 };
enum EStreamUsage : int32_t { kStreamUsageInput = 0, kStreamUsageOutput = 1 };

// The packing value (bytes) that an alignment stands for.
constexpr int32_t PackValueFor(EStructAlignment alignment)
{
    switch (alignment) {
    case kAlignNone: return 0;
    case kAlign4: return 4;
    case kAlign8: return 8;
    default: return 2;
    }
}

class VPRInfo {
public:
    VPRInfo(EVersion version = kVersionUnknown, EPlatform platform = kPlatformAny,
            ERepresentation representation = static_cast<ERepresentation>(-1))
        : version_(version), platform_(platform), representation_(representation) {}
    virtual ~VPRInfo() = default;
    VPRInfo(const VPRInfo&) = default;
    VPRInfo& operator=(const VPRInfo&) = default;

    EVersion GetVersion() const { return version_; }
    EPlatform GetPlatform() const { return platform_; }
    ERepresentation GetRepresentation() const { return representation_; }

    bool IsVersion(EVersion v) const { return version_ == v; }
    bool IsVersionNewerThan(EVersion v) const { return version_ > v; }
    bool IsVersionSameOrNewerThan(EVersion v) const { return IsVersionNewerThan(v) || IsVersion(v); }
    bool IsVersionOlderThan(EVersion v) const { return !IsVersionSameOrNewerThan(v); }
    bool IsVersionSameOrOlderThan(EVersion v) const { return IsVersionOlderThan(v) || IsVersion(v); }
    bool IsPlatformMac() const { return platform_ == kPlatformMac; }
    bool IsPlatformWin() const { return platform_ == kPlatformWin; }
    bool IsRepresentationFile() const { return representation_ == kRepresentationFile; }
    bool IsRepresentationMemory() const { return representation_ == kRepresentationMemory; }
    bool IsMacFile() const { return IsPlatformMac() && IsRepresentationFile(); }
    bool IsWinFile() const { return IsPlatformWin() && IsRepresentationFile(); }
    bool IsMacMem() const { return IsPlatformMac() && IsRepresentationMemory(); }
    bool IsWinMem() const { return IsPlatformWin() && IsRepresentationMemory(); }
    bool IsWin5MemDump() const { return IsWinMem() && IsVersion(kVersion5); }
    bool IsWin6MemDump() const { return IsWinMem() && IsVersion(kVersion6); }
    bool IsWin50File() const { return IsVersion(kVersion5) && IsWinFile(); }
    bool IsPFile() const { return IsWin50File(); }
    bool IsCommonFile() const { return IsVersionSameOrNewerThan(kVersion6) && IsRepresentationFile(); }
    bool IsMFile() const { return IsRepresentationFile() && !IsCommonFile() && !IsWin50File(); }
    bool IsWin50FileOrCommonFile() const { return IsWin50File() || IsCommonFile(); }

private:
    EVersion version_;
    EPlatform platform_;
    ERepresentation representation_;
};

class TranslationParams {
public:
    TranslationParams(EEndian endian = kEndianUnset, EFloatFormat floatFormat = kFloatFormatExtended80,
                      EStructAlignment alignment = static_cast<EStructAlignment>(-1),
                      EStreamUsage usage = kStreamUsageInput)
        : endian_(endian), floatFormat_(floatFormat), alignment_(alignment), usage_(usage) {}
    virtual ~TranslationParams() = default;
    TranslationParams(const TranslationParams&) = default;
    TranslationParams& operator=(const TranslationParams&) = default;

    EEndian GetEndian() const { return endian_; }
    EFloatFormat GetFloatFormat() const { return floatFormat_; }
    EStructAlignment GetAlignment() const { return alignment_; }
    EStreamUsage GetUsage() const { return usage_; }
    bool IsInputStream() const { return usage_ == kStreamUsageInput; }
    bool IsOutputStream() const { return usage_ == kStreamUsageOutput; }
    TranslationParams& SetEndian(EEndian endian) { endian_ = endian; return *this; }

private:
    EEndian endian_;
    EFloatFormat floatFormat_;
    EStructAlignment alignment_;
    EStreamUsage usage_;
};

// The parameter sets in use (see the table above).
TranslationParams MacMemoryParams();                 // 1, 2, 1, 1
VPRInfo MacMemoryVPR();                              // 7, Mac, memory
TranslationParams CommonFileParams(EStreamUsage usage = kStreamUsageInput);  // 1, 1, 4, usage

// The context of one translation: two 32-bit members the record translators set and read.
struct TranslationData {
    int32_t documentWindow = 0;   // the document's data window reference, when a translator needs it
    int32_t lastBlockSize = 0;    // the size of the last block a translator read
};

// Document counts gathered while a document is translated. The counts keep their low 16 bits.
class QVFileInfo {
public:
    QVFileInfo& SetNumberOfSheets(int32_t n) { sheets_ = static_cast<int16_t>(n); return *this; }
    QVFileInfo& SetNumberOfDrawings(int32_t n) { drawings_ = static_cast<int16_t>(n); return *this; }
    QVFileInfo& SetSheetDataMark(int32_t mark) { sheetDataMark_ = mark; return *this; }
    int32_t GetNumberOfSheets() const { return sheets_; }
    int32_t GetNumberOfDrawings() const { return drawings_; }
    int32_t GetSheetDataMark() const { return sheetDataMark_; }

private:
    int16_t sheets_ = 0;
    int16_t drawings_ = 0;
    int32_t sheetDataMark_ = 0;   // stream position of the sheet data
};

}  // namespace QVIO
