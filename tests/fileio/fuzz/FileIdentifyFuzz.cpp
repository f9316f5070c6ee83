// FileIdentifyFuzz.cpp - arbitrary bytes identified as a document file; an identified file's stream
// is opened and its first bytes read.
#include "fileio/streams/FileIdentifier.h"

#include "FuzzSupport.h"

#include <memory>

using namespace QVIO;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::TempInput input(data, size);
    FileIdentifier identifier(FileRef{input.Path()});
    if (identifier.IdentifyFile() != 0)
        return 0;
    std::unique_ptr<QVFileStream> stream(identifier.CreateAndInitializeFileStream());
    try {
        stream->OpenDataFork(1);
        uint8_t head[64];
        stream->ReadData(head, sizeof head);
        stream->CloseDataFork();
    } catch (const LException&) {
    }
    return 0;
}
