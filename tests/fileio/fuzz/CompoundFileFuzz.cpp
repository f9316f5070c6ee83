// CompoundFileFuzz.cpp - arbitrary bytes opened as a compound file; when a "Contents" stream exists,
// it is read as a common document: header, tag list, nested linked blocks.
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/FileHeaders.h"

#include "FuzzSupport.h"

#include <vector>

using namespace QVIO;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::TempInput input(data, size);
    const TranslationParams params(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput);
    QVStructuredStorageStream stream(FileRef{input.Path()}, params,
                                     VPRInfo(kVersion7, kPlatformMac, kRepresentationFile));
    try {
        stream.OpenDataFork(1);
        FileBlockClass::ResetFirstBlockProcessed();
        CommonFileHeader header;
        header.InitFromStream(stream);
        std::vector<QVTagItem> tags;
        header.ReadTagList(stream, tags);
        fuzz_support::WalkBlocks(stream, 0);
    } catch (const LException&) {
    }
    try {
        stream.CloseDataFork();
    } catch (const LException&) {
    }
    return 0;
}
