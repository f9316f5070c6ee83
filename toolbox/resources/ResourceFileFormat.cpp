// ResourceFileFormat.cpp - reads and writes the classic resource-map layout (see the header's tables).
//
// Reading is a walk over the map with every offset checked before it is followed. The reference lists
// and the type list are collected as byte ranges of the map and must not overlap: two type entries
// pointing at the same list (a loop) or into each other are refused rather than read twice. Data blocks
// are collected the same way, so the sum of the copied data never exceeds the data area.
#include "toolbox/resources/ResourceFileFormat.h"

#include "toolbox/ByteOrder.h"

#include <algorithm>
#include <map>

namespace toolbox_resources {

namespace {

constexpr uint32_t kHeaderBytes = 16;
constexpr uint32_t kMapHeaderBytes = 28;   // header copy, next map, file ref, attributes, two offsets
constexpr uint32_t kTypeEntryBytes = 8;
constexpr uint32_t kRefEntryBytes = 12;
constexpr uint16_t kNoName = 0xFFFF;

struct Range {
    uint64_t start;
    uint64_t end;   // exclusive
};

// True when no two ranges share a byte (empty ranges never clash).
bool Disjoint(std::vector<Range> ranges)
{
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.start < b.start; });
    uint64_t reached = 0;
    for (const Range& r : ranges) {
        if (r.start == r.end)
            continue;
        if (r.start < reached)
            return false;
        reached = r.end;
    }
    return true;
}

// One reference list entry, checked against the map and the data area, before any data is copied.
struct PendingRef {
    StoredResource resource;   // everything but the data
    uint32_t dataStart;        // of the bytes, after the length word, from the data area start
    uint32_t dataLength;
};

struct Layout {
    const uint8_t* map;
    uint32_t mapLength;
    const uint8_t* data;
    uint32_t dataLength;
    uint32_t nameListStart;    // from the map start; may equal mapLength (no names)
};

OSErr ReadRef(const Layout& layout, const uint8_t* entry, ResType type, PendingRef* ref)
{
    ref->resource.type = type;
    ref->resource.id = static_cast<int16_t>(ReadBEU16(entry));
    ref->resource.attributes = static_cast<uint8_t>(entry[4] & ~resChanged);
    uint16_t nameOffset = ReadBEU16(entry + 2);
    if (nameOffset != kNoName) {
        uint64_t at = uint64_t(layout.nameListStart) + nameOffset;
        if (at >= layout.mapLength || at + 1 + layout.map[at] > layout.mapLength)
            return mapReadErr;
        ref->resource.hasName = true;
        ref->resource.name.assign(reinterpret_cast<const char*>(layout.map + at + 1), layout.map[at]);
    }
    uint32_t dataOffset = ReadBEU24(entry + 5);
    if (uint64_t(dataOffset) + 4 > layout.dataLength)
        return mapReadErr;
    uint32_t length = ReadBEU32(layout.data + dataOffset);
    if (uint64_t(dataOffset) + 4 + length > layout.dataLength)
        return mapReadErr;
    ref->dataStart = dataOffset + 4;
    ref->dataLength = length;
    return noErr;
}

OSErr ReadMap(const Layout& layout, uint16_t typeListStart, std::vector<PendingRef>* refs)
{
    if (uint32_t(typeListStart) + 2 > layout.mapLength)
        return mapReadErr;
    const uint8_t* typeList = layout.map + typeListStart;
    uint32_t typeCount = (ReadBEU16(typeList) + 1u) & 0xFFFF;   // 0xFFFF: no types
    uint64_t typeListEnd = uint64_t(typeListStart) + 2 + uint64_t(typeCount) * kTypeEntryBytes;
    if (typeListEnd > layout.mapLength)
        return mapReadErr;

    std::vector<Range> lists{{typeListStart, typeListEnd}};
    std::vector<ResType> types;
    for (uint32_t t = 0; t < typeCount; ++t) {
        const uint8_t* typeEntry = typeList + 2 + t * kTypeEntryBytes;
        types.push_back(ReadBEU32(typeEntry));
        uint16_t countMinusOne = ReadBEU16(typeEntry + 4);
        if (countMinusOne == 0xFFFF)   // a type with no resources is never written
            return mapReadErr;
        uint32_t refCount = countMinusOne + 1u;
        uint64_t refStart = uint64_t(typeListStart) + ReadBEU16(typeEntry + 6);
        uint64_t refEnd = refStart + uint64_t(refCount) * kRefEntryBytes;
        if (refEnd > layout.mapLength)
            return mapReadErr;
        lists.push_back({refStart, refEnd});
    }
    if (!Disjoint(lists))
        return mapReadErr;
    std::sort(types.begin(), types.end());
    if (std::adjacent_find(types.begin(), types.end()) != types.end())   // a type is listed once
        return mapReadErr;

    for (uint32_t t = 0; t < typeCount; ++t) {
        const uint8_t* typeEntry = typeList + 2 + t * kTypeEntryBytes;
        ResType type = ReadBEU32(typeEntry);
        uint32_t refCount = ReadBEU16(typeEntry + 4) + 1u;
        const uint8_t* refList = typeList + ReadBEU16(typeEntry + 6);
        for (uint32_t r = 0; r < refCount; ++r) {
            PendingRef ref;
            if (OSErr err = ReadRef(layout, refList + r * kRefEntryBytes, type, &ref))
                return err;
            refs->push_back(std::move(ref));
        }
    }
    return noErr;
}

}  // namespace

uint64_t ResourceFileExtent(const uint8_t* header)
{
    return std::max<uint64_t>({kHeaderBytes, uint64_t(ReadBEU32(header)) + ReadBEU32(header + 8),
                               uint64_t(ReadBEU32(header + 4)) + ReadBEU32(header + 12)});
}

OSErr ReadResourceFileImage(const uint8_t* bytes, size_t size, ResourceFileImage* image)
{
    *image = ResourceFileImage{};
    if (size < kHeaderBytes || ResourceFileExtent(bytes) > size)
        return eofErr;
    uint64_t dataOffset = ReadBEU32(bytes), mapOffset = ReadBEU32(bytes + 4);
    uint64_t dataLength = ReadBEU32(bytes + 8), mapLength = ReadBEU32(bytes + 12);
    if (dataOffset < kHeaderBytes || mapOffset < kHeaderBytes || mapLength < kMapHeaderBytes + 2)
        return mapReadErr;
    if (!Disjoint({{dataOffset, dataOffset + dataLength}, {mapOffset, mapOffset + mapLength}}))
        return mapReadErr;

    const uint8_t* map = bytes + mapOffset;
    Layout layout{map, static_cast<uint32_t>(mapLength), bytes + dataOffset, static_cast<uint32_t>(dataLength),
                  ReadBEU16(map + 26)};
    if (layout.nameListStart > layout.mapLength)
        return mapReadErr;

    std::vector<PendingRef> refs;
    if (OSErr err = ReadMap(layout, ReadBEU16(map + 24), &refs))
        return err;

    std::vector<Range> blocks;
    blocks.reserve(refs.size());
    for (const PendingRef& ref : refs)   // the length word belongs to the block as well
        blocks.push_back({uint64_t(ref.dataStart) - 4, uint64_t(ref.dataStart) + ref.dataLength});
    if (!Disjoint(blocks))
        return mapReadErr;

    ResourceFileImage result;
    result.fileAttributes = static_cast<uint16_t>(ReadBEU16(map + 22) & ~mapChanged);
    result.resources.reserve(refs.size());
    for (PendingRef& ref : refs) {
        const uint8_t* start = layout.data + ref.dataStart;
        ref.resource.data.assign(start, start + ref.dataLength);
        result.resources.push_back(std::move(ref.resource));
    }
    *image = std::move(result);
    return noErr;
}

OSErr WriteResourceFileImage(const ResourceFileImage& image, std::vector<uint8_t>* bytes)
{
    // Group by type in order of first appearance; keep each type's resources in image order.
    std::vector<ResType> typeOrder;
    std::map<ResType, std::vector<size_t>> byType;   // indices into image.resources
    std::vector<uint64_t> dataOffsets;                // of each block's length word, from the area start
    uint64_t dataLength = 0, nameLength = 0;
    for (size_t i = 0; i < image.resources.size(); ++i) {
        const StoredResource& r = image.resources[i];
        if (byType.find(r.type) == byType.end())
            typeOrder.push_back(r.type);
        byType[r.type].push_back(i);
        dataOffsets.push_back(dataLength);
        dataLength += 4 + uint64_t(r.data.size());
        if (r.hasName && r.name.size() > 255)
            return addResFailed;
        if (r.hasName)
            nameLength += 1 + r.name.size();
    }
    uint64_t typeListBytes = 2 + uint64_t(typeOrder.size()) * kTypeEntryBytes;
    uint64_t refBytes = uint64_t(image.resources.size()) * kRefEntryBytes;
    uint64_t nameListStart = kMapHeaderBytes + typeListBytes + refBytes;
    uint64_t mapLength = nameListStart + nameLength;
    for (const auto& [type, list] : byType)
        if (list.size() > 0x10000)
            return addResFailed;
    // The last data block's offset, not the area's end, must fit 24 bits; a ref list offset and the
    // name list offset must fit 16 bits; a name offset must fit 16 bits and differ from 0xFFFF.
    uint64_t lastBlock = dataOffsets.empty() ? 0 : dataOffsets.back();
    if (lastBlock >= kMaxDataAreaBytes || nameListStart > 0xFFFF || nameLength > 0xFFFF
        || kWriterDataOffset + dataLength + mapLength > 0xFFFFFFFFu)
        return addResFailed;

    uint32_t mapOffset = static_cast<uint32_t>(kWriterDataOffset + dataLength);
    std::vector<uint8_t> out(mapOffset + mapLength, 0);
    WriteBE32(&out[0], kWriterDataOffset);
    WriteBE32(&out[4], mapOffset);
    WriteBE32(&out[8], static_cast<uint32_t>(dataLength));
    WriteBE32(&out[12], static_cast<uint32_t>(mapLength));
    std::copy(out.begin(), out.begin() + kHeaderBytes, out.begin() + mapOffset);
    WriteBE16(&out[mapOffset + 22], static_cast<uint16_t>(image.fileAttributes & ~mapChanged));
    WriteBE16(&out[mapOffset + 24], kMapHeaderBytes);
    WriteBE16(&out[mapOffset + 26], static_cast<uint16_t>(nameListStart));

    size_t typeList = mapOffset + kMapHeaderBytes;
    WriteBE16(&out[typeList], static_cast<uint16_t>(typeOrder.size() - 1));   // 0xFFFF when empty
    uint32_t refOffset = static_cast<uint32_t>(typeListBytes);          // from the type list start
    uint32_t nameAt = 0;
    for (size_t t = 0; t < typeOrder.size(); ++t) {
        const auto& list = byType[typeOrder[t]];
        size_t entry = typeList + 2 + t * kTypeEntryBytes;
        WriteBE32(&out[entry], typeOrder[t]);
        WriteBE16(&out[entry + 4], static_cast<uint16_t>(list.size() - 1));
        WriteBE16(&out[entry + 6], static_cast<uint16_t>(refOffset));
        for (size_t index : list) {
            const StoredResource* r = &image.resources[index];
            size_t ref = typeList + refOffset;
            WriteBE16(&out[ref], static_cast<uint16_t>(r->id));
            WriteBE16(&out[ref + 2], r->hasName ? static_cast<uint16_t>(nameAt) : kNoName);
            out[ref + 4] = static_cast<uint8_t>(r->attributes & ~resChanged);
            WriteBE24(&out[ref + 5], static_cast<uint32_t>(dataOffsets[index]));
            refOffset += kRefEntryBytes;
            if (r->hasName) {
                size_t name = mapOffset + nameListStart + nameAt;
                out[name] = static_cast<uint8_t>(r->name.size());
                std::copy(r->name.begin(), r->name.end(), out.begin() + name + 1);
                nameAt += 1 + static_cast<uint32_t>(r->name.size());
            }
        }
    }
    // Data blocks in image order, so a file's data reads in the order its resources were given.
    for (size_t i = 0; i < image.resources.size(); ++i) {
        const StoredResource& r = image.resources[i];
        size_t at = kWriterDataOffset + dataOffsets[i];
        WriteBE32(&out[at], static_cast<uint32_t>(r.data.size()));
        std::copy(r.data.begin(), r.data.end(), out.begin() + at + 4);
    }
    *bytes = std::move(out);
    return noErr;
}

bool AppleDoubleResourceFork(const std::vector<uint8_t>& file, std::vector<uint8_t>* fork)
{
    constexpr uint32_t kMagic = 0x00051607, kVersion = 0x00020000, kResourceForkEntry = 2;
    constexpr size_t kEntriesAt = 26, kEntryBytes = 12;
    if (file.size() < kEntriesAt || ReadBEU32(file.data()) != kMagic || ReadBEU32(file.data() + 4) != kVersion)
        return false;
    const uint16_t count = ReadBEU16(file.data() + 24);
    if (kEntriesAt + size_t(count) * kEntryBytes > file.size())
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* entry = file.data() + kEntriesAt + size_t(i) * kEntryBytes;
        if (ReadBEU32(entry) != kResourceForkEntry)
            continue;
        const uint32_t offset = ReadBEU32(entry + 4), length = ReadBEU32(entry + 8);
        if (offset > file.size() || length > file.size() - offset)
            return false;
        fork->assign(file.begin() + offset, file.begin() + offset + length);
        return true;
    }
    return false;
}

}  // namespace toolbox_resources
