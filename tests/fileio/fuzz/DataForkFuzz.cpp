// DataForkFuzz.cpp - arbitrary bytes read as an old data-fork document in both byte orders: header,
// then nested linked blocks. Any failure must be an LException; nothing may crash or overrun.
#include "fileio/streams/FileHeaders.h"
#include "fileio/streams/FileStreams.h"

#include "FuzzSupport.h"

using namespace QVIO;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::TempInput input(data, size);
    for (EEndian endian : {kEndianBig, kEndianLittle}) {
        const TranslationParams params(endian, kFloatFormatExtended80, kAlign2, kStreamUsageInput);
        const VPRInfo vpr(kVersion5, endian == kEndianBig ? kPlatformMac : kPlatformWin, kRepresentationFile);
        QVMTypeFileStream stream(FileRef{input.Path()}, params, vpr);
        try {
            stream.OpenDataFork(1);
            FileBlockClass::ResetFirstBlockProcessed();
            MFileHeader header;
            header.InitFromStream(stream);
            fuzz_support::WalkBlocks(stream, 0);
            unsigned char text[256];
            char cstring[64];
            stream.SetMarker(0, kStreamFromStart);
            stream.ReadPString(text);
            stream.ReadCString(cstring, sizeof cstring);
        } catch (const LException&) {
        }
        try {
            stream.CloseDataFork();
        } catch (const LException&) {
        }
    }
    return 0;
}
