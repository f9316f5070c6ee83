// ResourceFileFormatTest.cpp - the resource-map reader refuses every malformed file with a code and
// reads back exactly what the writer wrote; the resource fork of an AppleDouble file is found.
#include "toolbox/resources/ResourceFileFormat.h"

#include "tests/support/ResourceForks.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using toolbox_resources::ReadResourceFileImage;
using toolbox_resources::ResourceFileImage;
using toolbox_resources::StoredResource;
using toolbox_resources::WriteResourceFileImage;

// Three resources that between them cover the map's variations: two of one type and one of
// another, a negative ID, an empty body, and names that are filled, absent and present but empty.
// The damage cases rely on this shape: they need a second type, and a second entry in the first
// type's reference list.
ResourceFileImage SampleImage()
{
    ResourceFileImage image;
    image.resources.push_back({FOUR_CHAR_CODE("STR "), 128, resPurgeable, true, "Greeting", {5, 'h', 'e', 'l', 'l', 'o'}});
    image.resources.push_back({FOUR_CHAR_CODE("STR "), -4, 0, false, "", {}});
    // True with an empty string, where the entry before has false with one, so both forms of an
    // empty name go through the writer.
    image.resources.push_back({FOUR_CHAR_CODE("abcd"), 7, resLocked | resPreload, true, "", {1, 2, 3}});
    return image;
}

std::vector<uint8_t> SampleBytes()
{
    std::vector<uint8_t> bytes;
    // EXPECT rather than ASSERT because the function returns a value, and a fatal gtest assertion
    // compiles only in a void function.
    EXPECT_EQ(WriteResourceFileImage(SampleImage(), &bytes), noErr);
    return bytes;
}

// Big-endian read with no bounds check, so the caller must keep at + 3 inside the vector. The
// casts come before the shifts because a byte promoted to int could overflow when shifted by 24.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}
uint16_t Get16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>((b[at] << 8) | b[at + 1]); }
// Keeps only the low 16 bits of v, which lets Set32 pass its halves unmasked: 0x7FFFFFF0 is stored
// as 0x7FFF, then 0xFFF0.
void Set16(std::vector<uint8_t>& b, size_t at, uint32_t v) { b[at] = uint8_t(v >> 8); b[at + 1] = uint8_t(v); }
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) { Set16(b, at, v >> 16); Set16(b, at + 2, v); }

// Positions inside the sample file, from its own header.
struct SampleLayout {
    size_t map;        // map start
    size_t typeList;   // type list start
    // Skips the two-byte count, then eight bytes for each earlier type, so type 1 lies at typeList
    // + 10.
    size_t type(int t) const { return typeList + 2 + 8 * t; }
    // The stored offset counts from the type list, not from the map. It is read from the bytes at
    // each call, so damage to a type's entry also moves what this returns.
    size_t refList(const std::vector<uint8_t>& b, int t) const { return typeList + Get16(b, type(t) + 6); }
};

SampleLayout Layout(const std::vector<uint8_t>& b)
{
    size_t map = Get32(b, 4);
    return {map, map + Get16(b, map + 24)};
}

TEST(ResourceFileFormat, WriterOutputReadsBackEqual)
{
    std::vector<uint8_t> bytes = SampleBytes();
    ResourceFileImage read;
    ASSERT_EQ(ReadResourceFileImage(bytes.data(), bytes.size(), &read), noErr);
    // The map groups resources by type. The sample keeps its two 'STR ' resources adjacent, so
    // file order and sample order can agree here; an interleaved sample could come back in another
    // order.
    EXPECT_EQ(read, SampleImage());
    EXPECT_EQ(Get32(bytes, 0), 256u) << "data starts after the header and the reserved bytes";
    SampleLayout at = Layout(bytes);
    EXPECT_EQ(Get16(bytes, at.typeList), 1) << "two types, stored as count - 1";
    EXPECT_EQ(Get16(bytes, at.type(0) + 4), 1) << "two 'STR ' resources";
    // Reference entries take 12 bytes with the name offset 2 bytes in, so this reads the second
    // 'STR ' entry, ID -4.
    EXPECT_EQ(Get16(bytes, at.refList(bytes, 0) + 12 + 2), 0xFFFF) << "an unnamed resource has name offset -1";
}

TEST(ResourceFileFormat, EmptyFileHasNoTypes)
{
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteResourceFileImage(ResourceFileImage{}, &bytes), noErr);
    // Zero types stored as count - 1 wraps to 0xFFFF. That value is valid for the whole list,
    // while the damage table expects it to be refused as the count of a single type.
    EXPECT_EQ(Get16(bytes, Layout(bytes).typeList), 0xFFFF);
    ResourceFileImage read;
    EXPECT_EQ(ReadResourceFileImage(bytes.data(), bytes.size(), &read), noErr);
    EXPECT_TRUE(read.resources.empty());
}

TEST(ResourceFileFormat, ChangedBitsAreNeverStored)
{
    ResourceFileImage image = SampleImage();
    // Each changed bit is set beside one that must survive, so a writer that simply cleared the
    // attributes would fail as well.
    image.resources[0].attributes |= resChanged;
    image.fileAttributes = mapChanged | mapReadOnly;
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteResourceFileImage(image, &bytes), noErr);
    ResourceFileImage read;
    ASSERT_EQ(ReadResourceFileImage(bytes.data(), bytes.size(), &read), noErr);
    EXPECT_EQ(read.resources[0].attributes, resPurgeable);
    EXPECT_EQ(read.fileAttributes, mapReadOnly);
}

TEST(ResourceFileFormat, EveryTruncationIsRefused)
{
    std::vector<uint8_t> bytes = SampleBytes();
    for (size_t size = 0; size < bytes.size(); ++size) {
        // A new image for every length, so the check below shows that a refused file leaves no
        // partly read resources behind.
        ResourceFileImage read;
        EXPECT_NE(ReadResourceFileImage(bytes.data(), size, &read), noErr) << "truncated to " << size;
        EXPECT_TRUE(read.resources.empty());
    }
}

struct MalformedCase {
    const char* why;
    OSErr want;
    // Edits a fresh copy of the sample bytes in place, using offsets taken before the edit.
    std::function<void(std::vector<uint8_t>&, const SampleLayout&)> damage;
};

// Areas running past the end of the file want eofErr; contradictions inside it want mapReadErr.
// Some values sit just over a limit: one more byte of map length already passes the end, and a
// second list moved to 12 bytes after the first starts on that list's second entry. The map offset
// 0xFFFFFFF0 would wrap to a small number if added to the map length in 32 bits, and must still
// answer eofErr.
const MalformedCase kMalformedCases[] = {
    {"data area past the end", eofErr, [](auto& b, auto&) { Set32(b, 8, 0x7FFFFFF0); }},
    {"map past the end", eofErr, [](auto& b, auto&) { Set32(b, 4, 0xFFFFFFF0); }},
    {"map length past the end", eofErr, [](auto& b, auto&) { Set32(b, 12, Get32(b, 12) + 1); }},
    {"data offset inside the header", mapReadErr, [](auto& b, auto&) { Set32(b, 0, 8); }},
    {"map too short for its header", mapReadErr, [](auto& b, auto&) { Set32(b, 12, 20); }},
    {"data area overlaps the map", mapReadErr, [](auto& b, auto&) { Set32(b, 8, Get32(b, 8) + 4); }},
    {"type list offset past the map", mapReadErr, [](auto& b, auto& at) { Set16(b, at.map + 24, 0xFFF0); }},
    {"name list offset past the map", mapReadErr, [](auto& b, auto& at) { Set16(b, at.map + 26, 0xFFF0); }},
    {"absurd type count", mapReadErr, [](auto& b, auto& at) { Set16(b, at.typeList, 0xFFFE); }},
    {"absurd resource count", mapReadErr, [](auto& b, auto& at) { Set16(b, at.type(0) + 4, 0xFFFE); }},
    {"a type with count -1", mapReadErr, [](auto& b, auto& at) { Set16(b, at.type(0) + 4, 0xFFFF); }},
    {"reference list past the map", mapReadErr, [](auto& b, auto& at) { Set16(b, at.type(1) + 6, 0xFFF0); }},
    {"two types share one reference list (a loop)", mapReadErr,
     [](auto& b, auto& at) { Set16(b, at.type(1) + 6, Get16(b, at.type(0) + 6)); }},
    {"one type listed twice", mapReadErr, [](auto& b, auto& at) { Set32(b, at.type(1), Get32(b, at.type(0))); }},
    {"reference list overlaps the type list", mapReadErr, [](auto& b, auto& at) { Set16(b, at.type(0) + 6, 2); }},
    {"reference lists overlap by one entry", mapReadErr,
     [](auto& b, auto& at) { Set16(b, at.type(1) + 6, Get16(b, at.type(0) + 6) + 12); }},
    {"name offset past the map", mapReadErr, [](auto& b, auto& at) { Set16(b, at.refList(b, 0) + 2, 0x7000); }},
    {"name length past the map", mapReadErr,
     [](auto& b, auto& at) { b[at.map + Get16(b, at.map + 26)] = 0xFF; }},
    {"data offset past the data area", mapReadErr,
     [](auto& b, auto& at) { b[at.refList(b, 0) + 5] = 0x7F; }},
    {"data length past the data area", mapReadErr, [](auto& b, auto&) { Set32(b, 256, 0x7FFFFFFF); }},
    {"two resources share one data block", mapReadErr,
     [](auto& b, auto& at) { Set16(b, at.refList(b, 0) + 12 + 6, Get16(b, at.refList(b, 0) + 6)); }},
};

TEST(ResourceFileFormat, MalformedMapsAnswerTheirCodes)
{
    for (const MalformedCase& c : kMalformedCases) {
        std::vector<uint8_t> bytes = SampleBytes();
        // Layout runs before the damage, so its offsets stay right even when the case overwrites
        // the header fields they came from.
        c.damage(bytes, Layout(bytes));
        ResourceFileImage read;
        EXPECT_EQ(ReadResourceFileImage(bytes.data(), bytes.size(), &read), c.want) << c.why;
        EXPECT_TRUE(read.resources.empty()) << c.why;
    }
}

TEST(ResourceFileFormat, WriterRefusesWhatTheLayoutCannotHold)
{
    ResourceFileImage longName;
    // A name's length is stored in one byte, so 255 characters is the most it can hold.
    longName.resources.push_back({FOUR_CHAR_CODE("abcd"), 1, 0, true, std::string(256, 'x'), {}});
    std::vector<uint8_t> bytes;
    EXPECT_EQ(WriteResourceFileImage(longName, &bytes), addResFailed);

    ResourceFileImage tooMany;   // 5,462 map entries overflow the 16-bit name list offset
    for (int i = 0; i < 5462; ++i)
        tooMany.resources.push_back({FOUR_CHAR_CODE("abcd"), static_cast<int16_t>(i), 0, false, "", {}});
    // With one type, the names start after at least 28 bytes of map header, 2 of count, 8 of type
    // entry and 12 for each resource: 38 + 12 * 5462 = 65,582, above 65,535.
    EXPECT_EQ(WriteResourceFileImage(tooMany, &bytes), addResFailed);
    // 38 + 12 * 5000 = 60,038 fits in 16 bits, which shows that the refusal above came from the
    // size and not from the kind of entry.
    tooMany.resources.resize(5000);
    EXPECT_EQ(WriteResourceFileImage(tooMany, &bytes), noErr);
}

TEST(AppleDoubleFile, TheResourceForkEntryIsTakenOnlyWhenItLiesInTheFile)
{
    using test_support::AppleDouble;
    const std::vector<uint8_t> fork = {1, 2, 3, 4};
    std::vector<uint8_t> out;
    ASSERT_TRUE(toolbox_resources::AppleDoubleResourceFork(AppleDouble(fork), &out));
    EXPECT_EQ(out, fork);
    // Spelled out byte by byte so that a mistake in the AppleDouble helper cannot cancel out a
    // matching one in the reader.
    const std::vector<uint8_t> golden = {0, 5, 0x16, 7, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 1, 0, 0, 0, 2, 0, 0, 0, 38, 0, 0, 0, 4, 1, 2, 3, 4};
    EXPECT_EQ(AppleDouble(fork), golden) << "the layout read";
    EXPECT_FALSE(toolbox_resources::AppleDoubleResourceFork(AppleDouble(fork, 5), &out)) << "an entry past the end";
    // This and the two copies below each change a single byte of the accepted file, so that byte
    // alone accounts for the refusal.
    std::vector<uint8_t> wrong = golden;
    wrong[3] = 8;
    EXPECT_FALSE(toolbox_resources::AppleDoubleResourceFork(wrong, &out)) << "not AppleDouble";
    std::vector<uint8_t> many = golden;
    // The whole file is 42 bytes long, far too short for 200 entries.
    many[25] = 200;
    EXPECT_FALSE(toolbox_resources::AppleDoubleResourceFork(many, &out)) << "more entries than bytes";
    std::vector<uint8_t> other = golden;
    other[29] = 9;
    EXPECT_FALSE(toolbox_resources::AppleDoubleResourceFork(other, &out)) << "no resource fork entry";
}

}  // namespace
