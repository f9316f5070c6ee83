// FileioTestSupport.cpp - scratch folders and file helpers for the file library tests.
#include "FileioTestSupport.h"

#include <fstream>
#include <iterator>

namespace fileio_test {

// Turns files and handles into byte vectors and back, and builds the translation parameters and
// version records that the tests share, so that a writer and its reader agree. A file that cannot
// be opened reads as an empty vector.
std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Truncation drops earlier contents, and an empty vector still creates the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> HandleBytes(Handle h)
{
    const Size size = GetHandleSize(h);
    // The bytes are copied and the handle is neither freed nor locked, so h must be a real handle
    // that the caller keeps.
    const auto* p = reinterpret_cast<const uint8_t*>(*h);
    return std::vector<uint8_t>(p, p + size);
}

using namespace QVIO;

TranslationParams MemParams() { return TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput); }
VPRInfo MemVPR() { return VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory); }
TranslationParams CommonParams(EStreamUsage usage) { return TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, usage); }
VPRInfo CommonVPR() { return VPRInfo(kVersion7, kPlatformMac, kRepresentationFile); }
TranslationParams OldBigParams(EStreamUsage usage) { return TranslationParams(kEndianBig, kFloatFormatExtended80, kAlign2, usage); }
TranslationParams OldLittleParams(EStreamUsage usage) { return TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign2, usage); }
// The version is fixed at 5; only the platform varies.
VPRInfo OldVPR(EPlatform platform) { return VPRInfo(kVersion5, platform, kRepresentationFile); }

}  // namespace fileio_test
