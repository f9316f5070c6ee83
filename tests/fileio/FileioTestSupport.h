// FileioTestSupport.h - scratch folders, file bytes and the parameter sets the file library tests use.
#pragma once

#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/TranslationParams.h"
#include "tests/support/ScratchFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fileio_test {

// A fresh folder under the system temporary folder, removed with everything in it at destruction.
class ScratchDir : public test_support::ScratchFolder {
public:
    ScratchDir() : ScratchFolder("fileio-test") {}
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The bytes of a handle.
std::vector<uint8_t> HandleBytes(Handle h);

QVIO::TranslationParams MemParams();                                       // 1, 2, kAlign2, output
QVIO::VPRInfo MemVPR();                                                    // 7, Mac, memory
QVIO::TranslationParams CommonParams(QVIO::EStreamUsage usage);            // 1, 1, kAlign8
QVIO::VPRInfo CommonVPR();                                                 // 7, Mac, file
QVIO::TranslationParams OldBigParams(QVIO::EStreamUsage usage);            // 2, 1, kAlign2
QVIO::TranslationParams OldLittleParams(QVIO::EStreamUsage usage);         // 1, 1, kAlign2
QVIO::VPRInfo OldVPR(QVIO::EPlatform platform);                            // 5, platform, file

}  // namespace fileio_test
