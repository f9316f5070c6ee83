// ZipCheck.cpp - the central directory read on its own, and the checking input over a libgsf zip part.
//
// Layouts (all little-endian):
//   end of central directory  "PK\5\6", disk (2), directory's disk (2), entries here (2), entries (2),
//                             directory size (4), directory offset (4), comment length (2): 22 bytes
//   zip64 locator             "PK\6\7", disk (4), zip64 end offset (8), disks (4): 20 bytes, just before
//                             the end record
//   zip64 end                 "PK\6\6", record size (8), versions (4), disks (8), entries here (8),
//                             entries (8), directory size (8), directory offset (8)
//   directory entry           "PK\1\2", versions (4), flags (2) at 8, method (2) at 10, time and date (4),
//                             CRC-32 (4) at 16, compressed size (4) at 20, size (4) at 24, name length (2)
//                             at 28, extra length (2) at 30, comment length (2) at 32, disk (2), attributes
//                             (6), local header offset (4) at 42; the name at 46, then the extra fields
//   local header              "PK\3\4", version (2), flags (2) at 6, method (2) at 8, time and date (4),
//                             CRC-32 (4) at 14, compressed size (4) at 18, size (4) at 22, name length (2)
//                             at 26, extra length (2) at 28: 30 bytes, then the name and the extra fields
// A 32-bit size or offset of FFFFFFFF stands for the 64-bit one in the entry's zip64 extra field (id 1),
// which holds, in this order, those of the size, the compressed size and the offset that are FFFFFFFF.
#include "cellpump/ZipCheck.h"

#include <gsf/gsf-input-impl.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace cellpump {

namespace {

constexpr size_t kEndRecordBytes = 22;
constexpr size_t kLocatorBytes = 20;
constexpr size_t kZip64EndBytes = 56;
constexpr size_t kEntryBytes = 46;
constexpr size_t kLocalHeaderBytes = 30;
constexpr uint32_t kEscape32 = 0xFFFFFFFFu;
constexpr uint16_t kSizesFollowData = 0x8;
// The directory is read whole; a directory of a million entries stays well below this.
constexpr uint64_t kMaxDirectoryBytes = uint64_t(256) << 20;

uint16_t Get16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t Get64(const uint8_t* p)
{
    return uint64_t(Get32(p)) | uint64_t(Get32(p + 4)) << 32;
}

bool ReadAt(GsfInput* source, uint64_t offset, size_t length, std::vector<uint8_t>& out)
{
    out.resize(length);
    gsf_off_t size = gsf_input_size(source);
    if (size < 0 || offset > uint64_t(size) || length > uint64_t(size) - offset)
        return false;
    if (length == 0)
        return true;
    return !gsf_input_seek(source, gsf_off_t(offset), G_SEEK_SET) &&   // the seek answers TRUE on error
           gsf_input_read(source, length, out.data()) != nullptr;
}

// The 64-bit values an entry's zip64 extra field gives for the 32-bit ones that are FFFFFFFF.
bool ReadZip64Extra(const uint8_t* extra, size_t length, ZipEntry& entry, bool sizeEscaped, bool compressedEscaped,
                    bool offsetEscaped)
{
    for (size_t at = 0; at + 4 <= length;) {
        uint16_t id = Get16(extra + at);
        size_t n = Get16(extra + at + 2);
        at += 4;
        if (n > length - at)
            return false;
        if (id == 1) {
            const uint8_t* p = extra + at;
            size_t left = n;
            for (auto [escaped, field] : {std::pair{sizeEscaped, &entry.size},
                                          std::pair{compressedEscaped, &entry.compressedSize},
                                          std::pair{offsetEscaped, &entry.localOffset}}) {
                if (!escaped)
                    continue;
                if (left < 8)
                    return false;
                *field = Get64(p);
                p += 8;
                left -= 8;
            }
            return true;
        }
        at += n;
    }
    return !sizeEscaped && !compressedEscaped && !offsetEscaped;
}

// ---- The checking input ------------------------------------------------------------------------------

enum class Damage { kNone, kChecksum, kOutOfOrder, kUnreadable };

struct CheckedInput {
    GsfInput base;
    GsfInput* inner;
    gchar* name;
    uint32_t expected;
    uint32_t crc;
    gsf_off_t checked;   // bytes from the start that went into crc
    Damage damage;
};

struct CheckedInputClass {
    GsfInputClass base;
};

GType checked_input_get_type();
#define CHECKED_INPUT(o) (G_TYPE_CHECK_INSTANCE_CAST((o), checked_input_get_type(), CheckedInput))

G_DEFINE_TYPE(CheckedInput, checked_input, GSF_INPUT_TYPE)

void checked_input_init(CheckedInput* self)
{
    self->inner = nullptr;
    self->name = nullptr;
    self->expected = 0;
    self->crc = 0;
    self->checked = 0;
    self->damage = Damage::kNone;
}

void CheckedFinalize(GObject* object)
{
    CheckedInput* self = CHECKED_INPUT(object);
    if (self->inner)
        g_object_unref(self->inner);
    self->inner = nullptr;
    g_free(self->name);
    self->name = nullptr;
    G_OBJECT_CLASS(checked_input_parent_class)->finalize(object);
}

GsfInput* CheckedDup(GsfInput*, GError** error)
{
    if (error)
        *error = g_error_new_literal(gsf_input_error_id(), 0, "a checked zip part is not duplicated");
    return nullptr;
}

const guint8* CheckedRead(GsfInput* input, size_t length, guint8* buffer)
{
    CheckedInput* self = CHECKED_INPUT(input);
    if (self->damage != Damage::kNone)
        return nullptr;
    const gsf_off_t start = input->cur_offset;
    if (start > self->checked) {   // bytes between would go unchecked
        self->damage = Damage::kOutOfOrder;
        return nullptr;
    }
    const guint8* data = gsf_input_read(self->inner, length, buffer);
    if (!data) {
        self->damage = Damage::kUnreadable;
        return nullptr;
    }
    const gsf_off_t end = start + gsf_off_t(length);
    if (end > self->checked) {
        // zlib's crc32 takes at most 4 GiB at a time.
        const guint8* from = data + (self->checked - start);
        for (size_t left = size_t(end - self->checked); left > 0;) {
            uInt n = uInt(std::min<size_t>(left, size_t(1) << 30));
            self->crc = uint32_t(crc32(self->crc, from, n));
            from += n;
            left -= n;
        }
        self->checked = end;
        if (end == input->size && self->crc != self->expected) {
            self->damage = Damage::kChecksum;
            return nullptr;
        }
    }
    return data;
}

gboolean CheckedSeek(GsfInput* input, gsf_off_t offset, GSeekType whence)
{
    CheckedInput* self = CHECKED_INPUT(input);
    gsf_off_t position = offset;
    if (whence == G_SEEK_CUR)
        position += input->cur_offset;
    else if (whence == G_SEEK_END)
        position += input->size;
    return gsf_input_seek(self->inner, position, G_SEEK_SET);
}

void checked_input_class_init(CheckedInputClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = CheckedFinalize;
    GsfInputClass* input = &klass->base;
    input->Dup = CheckedDup;
    input->Read = CheckedRead;
    input->Seek = CheckedSeek;
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

}  // namespace

bool ZipDirectory::Read(GsfInput* source, std::string& error)
{
    entries_.clear();
    error = "the zip directory is damaged";
    const gsf_off_t fileSize = gsf_input_size(source);
    if (fileSize < gsf_off_t(kEndRecordBytes))
        return false;
    // The end record is the last one in the file; a comment of up to 65,535 bytes may follow it.
    const uint64_t tailBytes = std::min<uint64_t>(uint64_t(fileSize), kEndRecordBytes + 0xFFFF);
    const uint64_t tailStart = uint64_t(fileSize) - tailBytes;
    std::vector<uint8_t> tail;
    if (!ReadAt(source, tailStart, size_t(tailBytes), tail))
        return false;
    size_t end = tail.size() - kEndRecordBytes + 1;
    while (end > 0 && std::memcmp(tail.data() + end - 1, "PK\5\6", 4) != 0)
        --end;
    if (end == 0)
        return false;
    const uint8_t* record = tail.data() + end - 1;
    const uint64_t endOffset = tailStart + (end - 1);
    uint64_t count = Get16(record + 10);
    uint64_t directorySize = Get32(record + 12);
    uint64_t directoryOffset = Get32(record + 16);

    std::vector<uint8_t> locator;
    if (endOffset >= kLocatorBytes && ReadAt(source, endOffset - kLocatorBytes, kLocatorBytes, locator) &&
        std::memcmp(locator.data(), "PK\6\7", 4) == 0) {
        std::vector<uint8_t> zip64;
        if (!ReadAt(source, Get64(locator.data() + 8), kZip64EndBytes, zip64) ||
            std::memcmp(zip64.data(), "PK\6\6", 4) != 0)
            return false;
        count = Get64(zip64.data() + 32);
        directorySize = Get64(zip64.data() + 40);
        directoryOffset = Get64(zip64.data() + 48);
    }
    if (directorySize > kMaxDirectoryBytes || count > directorySize / kEntryBytes)
        return false;
    std::vector<uint8_t> directory;
    if (!ReadAt(source, directoryOffset, size_t(directorySize), directory))
        return false;

    size_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        if (directory.size() - at < kEntryBytes || std::memcmp(directory.data() + at, "PK\1\2", 4) != 0)
            return false;
        const uint8_t* p = directory.data() + at;
        ZipEntry entry;
        entry.flags = Get16(p + 8);
        entry.method = Get16(p + 10);
        entry.crc = Get32(p + 16);
        entry.compressedSize = Get32(p + 20);
        entry.size = Get32(p + 24);
        entry.localOffset = Get32(p + 42);
        const size_t nameLength = Get16(p + 28), extraLength = Get16(p + 30), commentLength = Get16(p + 32);
        const size_t total = kEntryBytes + nameLength + extraLength + commentLength;
        if (directory.size() - at < total)
            return false;
        if (!ReadZip64Extra(p + kEntryBytes + nameLength, extraLength, entry, entry.size == kEscape32,
                            entry.compressedSize == kEscape32, entry.localOffset == kEscape32))
            return false;
        std::string name(reinterpret_cast<const char*>(p + kEntryBytes), nameLength);
        auto [it, added] = entries_.try_emplace(std::move(name), entry);
        if (!added)
            it->second.duplicate = true;
        at += total;
    }
    error.clear();
    return true;
}

const ZipEntry* ZipDirectory::Find(const std::string& name) const
{
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

GsfPtr<GsfInput> CheckedPart(GsfPtr<GsfInput> part, const std::string& name, const ZipEntry& entry,
                             GsfInput* source, std::string& error)
{
    const std::string damaged = "the workbook part " + Quoted(name) + " is damaged: ";
    if (entry.duplicate) {
        error = "the workbook holds two parts named " + Quoted(name);
        return nullptr;
    }
    const gsf_off_t size = gsf_input_size(part.get());
    if (size < 0 || uint64_t(size) != entry.size) {
        error = damaged + "its sizes disagree";
        return nullptr;
    }
    std::vector<uint8_t> local;
    if (!ReadAt(source, entry.localOffset, kLocalHeaderBytes, local) || std::memcmp(local.data(), "PK\3\4", 4) != 0) {
        error = damaged + "it has no local header";
        return nullptr;
    }
    const size_t nameLength = Get16(local.data() + 26), extraLength = Get16(local.data() + 28);
    std::vector<uint8_t> localName;
    if (!ReadAt(source, entry.localOffset + kLocalHeaderBytes, nameLength, localName) ||
        std::string(localName.begin(), localName.end()) != name || Get16(local.data() + 8) != entry.method) {
        error = damaged + "its local header is not its directory entry's";
        return nullptr;
    }
    if (!(Get16(local.data() + 6) & kSizesFollowData)) {
        // Sizes of FFFFFFFF are in the local zip64 field, which the directory's already stand for.
        const uint32_t localCompressed = Get32(local.data() + 18), localSize = Get32(local.data() + 22);
        if (Get32(local.data() + 14) != entry.crc ||
            (localCompressed != kEscape32 && localCompressed != entry.compressedSize) ||
            (localSize != kEscape32 && localSize != entry.size)) {
            error = damaged + "its local header states another CRC-32 or size";
            return nullptr;
        }
    }
    const uint64_t dataStart = entry.localOffset + kLocalHeaderBytes + nameLength + extraLength;
    const gsf_off_t fileSize = gsf_input_size(source);
    if (fileSize < 0 || dataStart > uint64_t(fileSize) || entry.compressedSize > uint64_t(fileSize) - dataStart) {
        error = damaged + "its data runs past the end of the file";
        return nullptr;
    }
    if (size == 0 && entry.crc != 0) {
        error = damaged + "its CRC-32 does not match its contents";
        return nullptr;
    }

    auto* checked = static_cast<CheckedInput*>(g_object_new(checked_input_get_type(), nullptr));
    checked->inner = part.release();
    checked->name = g_strdup(name.c_str());
    checked->expected = entry.crc;
    gsf_input_set_size(GSF_INPUT(checked), size);
    gsf_input_set_name(GSF_INPUT(checked), gsf_input_name(checked->inner));
    return GsfPtr<GsfInput>(GSF_INPUT(checked));
}

std::string PartDamage(GsfInput* input)
{
    if (!input || !G_TYPE_CHECK_INSTANCE_TYPE(input, checked_input_get_type()))
        return {};
    const CheckedInput* self = CHECKED_INPUT(input);
    const std::string damaged = "the workbook part " + Quoted(self->name ? self->name : "") + " is damaged: ";
    switch (self->damage) {
    case Damage::kChecksum: return damaged + "its CRC-32 does not match its contents";
    case Damage::kUnreadable: return damaged + "it cannot be read or inflated whole";
    case Damage::kOutOfOrder: return damaged + "it was not read in order";
    case Damage::kNone: break;
    }
    return {};
}

}  // namespace cellpump
