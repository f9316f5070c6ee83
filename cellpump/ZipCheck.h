// ZipCheck.h - what a zip package says of its entries, and parts that are checked against it as they are read.
//
// libgsf inflates a zip entry but checks neither its CRC-32 nor its local header: one byte changed inside
// a stored (or deflate-stored) sheet would be read as a different value. The package's central directory
// is read here on its own, and each part opened is wrapped in an input that
//   - at opening, holds the part to its directory entry: one entry of that name, the size libgsf gives it
//     equal to the directory's, a local header at the entry's offset with the same name and method, and,
//     unless the entry's sizes follow its data (flag bit 3), the same CRC-32 and sizes; the stored data
//     within the file;
//   - while read, computes the CRC-32 of the bytes in order and fails the read that reaches the end when
//     it is not the directory's (a read that skips ahead fails too: nothing unchecked is handed on).
// A damaged part is then no value at all: its reader fails, and PartDamage tells why in one line.
#pragma once

#include "cellpump/GsfSupport.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace cellpump {

struct ZipEntry {
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    uint64_t localOffset = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    bool duplicate = false;   // the directory names it more than once
};

class ZipDirectory {
public:
    // Reads the central directory of the zip package in source. False with a reason when there is no
    // directory that can be read whole.
    bool Read(GsfInput* source, std::string& error);

    // The entry of this name ("xl/workbook.xml"), or null.
    const ZipEntry* Find(const std::string& name) const;

    size_t EntryCount() const { return entries_.size(); }

private:
    std::unordered_map<std::string, ZipEntry> entries_;
};

// Wraps part, libgsf's input of the entry called name, in the checking input described above; source is
// the package the entry lies in. Null with a one-line reason when the part does not match its entry.
GsfPtr<GsfInput> CheckedPart(GsfPtr<GsfInput> part, const std::string& name, const ZipEntry& entry,
                             GsfInput* source, std::string& error);

// Why reading input failed, when it is a checked part that found damage; empty otherwise.
std::string PartDamage(GsfInput* input);

}  // namespace cellpump
