// DocumentFileSupport.h - builders of small document files of each kind, for identification tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fileio_test {

// The bytes of a common document's stream: header (version number 600 or 700), tag list, padding to 256.
std::vector<uint8_t> CommonDocumentBytes(uint32_t versionNumber, bool lastIdentifierByteWrong = false);
// Writes bytes as the "Contents" stream of a new compound file at path (through the library's stream).
void WriteCompoundFile(const std::string& path, const std::vector<uint8_t>& contents);
// The "Contents" stream of the compound file at path (empty when it cannot be read).
std::vector<uint8_t> CompoundContents(const std::string& path);
// A Windows version-5 stream: leading container bytes, then the 16-byte header.
std::vector<uint8_t> Windows5DocumentBytes(size_t leadingBytes);
// An old data-fork document: the 100-byte header and one block, in the byte order given.
std::vector<uint8_t> OldDocumentBytes(bool bigEndian, uint16_t versionCode);

}  // namespace fileio_test
