// FileIdentifier.h - decides which stored format a document file holds, and makes its stream.
//
// Probes, in order, stopping at the first success:
//   step stream          params (endian, float, align, usage)  probe VPR (version, platform, repr)  header
//    1   compound file    1, 1, 4, 0                            6, any, file                         common
//    2   compound file    1, 1, 4, 0                            5, Windows, file                     Windows v5
//    3   data fork        2, 1, 1, 0                            5, Mac, file                         old
//    4   data fork        1, 1, 1, 0                            3, Windows, file                     old
// File types: 3 common, 2 Windows version 5, 1 old data-fork document, 0 not identified.
#pragma once

#include "fileio/streams/FileHeaders.h"
#include "fileio/streams/FileRef.h"
#include "fileio/streams/FileStreams.h"

#include <loki/SmartPtr.h>

namespace QVIO {

class FileIdentifier {
public:
    using ParamsPtr = Loki::SmartPtr<TranslationParams>;
    using VPRPtr = Loki::SmartPtr<VPRInfo>;

    explicit FileIdentifier(FileRef file);
    virtual ~FileIdentifier();

    // 0 when a probe succeeded; else the last error a probe recorded, or -31114.
    int16_t IdentifyFile();
    bool TryParse(Header& header, QVStream& stream);
    int16_t GetFileType() const;
    // A new, unopened stream for the identified file (the caller owns it), or null.
    QVFileStream* CreateAndInitializeFileStream() const;
    QVFileStream* CreateMTypeFileStream(const TranslationParams& params, const VPRInfo& vpr) const;
    QVFileStream* CreateStructuredStorageStream(const TranslationParams& params, const VPRInfo& vpr) const;
    // Throw kQVErrFileNotIdentified "File Type Not Identified" before a successful IdentifyFile.
    TranslationParams GetTranslationParams() const;
    VPRInfo GetVPRInfo() const;
    EEndian GetFileEndianness() const { return GetTranslationParams().GetEndian(); }
    EStructAlignment GetFileStructAlignment() const { return GetTranslationParams().GetAlignment(); }
    EFloatFormat GetFileFloatFormat() const { return GetTranslationParams().GetFloatFormat(); }
    int32_t GetLastError() const { return lastError_; }
    EPlatform GetProducerPlatform() const { return producerPlatform_; }

private:
    ParamsPtr params_;
    VPRPtr vpr_;
    FileRef file_;
    int32_t lastError_ = 0;
    EPlatform producerPlatform_ = kPlatformAny;
    bool identified_ = false;
};

}  // namespace QVIO
