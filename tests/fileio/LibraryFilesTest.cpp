// LibraryFilesTest.cpp - version-7 chart-library files: a library written and read back, the empty
// library's layout, and damaged files.
#include "fileio/library/LibraryFiles.h"

#include "fileio/streams/LException.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Adds up the live flags of the whole master table. The number means something only as a
// difference, taken before and after a call that should leave no handle behind.
int LiveHandles()
{
    int n = 0;
    for (uint32_t i = 0; i < toolbox_memory::kSlotCount; ++i)
        n += toolbox_memory::gMasterTable[i].live;
    return n;
}

// Builds library headers in memory by byte offset and keeps a scratch file for them to be written
// to and read from. Handles the tests make or receive go into owned_, which TearDown empties by
// disposal, so each must be entered there exactly once.
class LibraryFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file has to exist before FSMakeFSSpec is asked for it, since a missing file would
        // not give noErr. The temporary stream closes at the end of the statement.
        std::ofstream(path_, std::ios::binary).put('x');
        Str255 name;
        name[0] = uint8_t(path_.size());
        std::memcpy(name + 1, path_.data(), path_.size());
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &spec_), noErr);
    }
    void TearDown() override
    {
        for (Handle h : owned_)
            DisposeHandle(h);
    }
    // A library header naming the scratch file, with count items and a bag array.
    Handle Library(const std::string& name, int16_t count)
    {
        // Cleared memory matters: descriptor fields that Describe does not set stay zero, and so
        // do the name bytes past its length.
        Handle lib = NewHandleClear(kLibHeaderSize + kLibItemDescSize * count);
        const uint32_t value = 0xABCD1234;
        std::memcpy(*lib, &value, 4);
        std::memcpy(*lib + 6, &count, 2);
        const int16_t fork = 77;
        std::memcpy(*lib + 8, &fork, 2);
        std::memcpy(*lib + 14, &spec_, sizeof spec_);
        (*lib)[84] = char(name.size());
        std::memcpy(*lib + 85, name.data(), name.size());
        Handle bags = NewHandleClear(kLibItemBagSize * count);
        // The header stores the handle itself in 4 bytes; Part and BagPart copy it back out the
        // same way to reach the bags.
        std::memcpy(*lib + kLibHeaderBagsOffset, &bags, 4);
        owned_.push_back(lib);
        owned_.push_back(bags);
        return lib;
    }
    void Describe(Handle lib, int i, int16_t id, const std::string& name, int8_t kind)
    {
        uint8_t* d = reinterpret_cast<uint8_t*>(*lib) + kLibHeaderSize + kLibItemDescSize * i;
        d[0] = 0x11, d[1] = 0x22, d[2] = uint8_t(kind), d[3] = 5;
        std::memset(d + 4, 0xEE, 32);   // not kept in the file
        std::memcpy(d + 36, &id, 2);
        d[40] = 1, d[41] = 70;
        d[42] = uint8_t(name.size());
        std::memcpy(d + 43, name.data(), name.size());
    }
    Handle Part(Handle lib, int item, int tag, const std::string& bytes)
    {
        Handle bags;
        std::memcpy(&bags, *lib + kLibHeaderBagsOffset, 4);
        Handle part = NewHandle(Size(bytes.size()));
        std::memcpy(*part, bytes.data(), bytes.size());
        // A part's place is the item's bag plus the field its tag selects. The bag only refers to
        // the part, so the part is entered in owned_ separately.
        std::memcpy(*bags + kLibItemBagSize * item + LibBagFieldOfTag(tag), &part, 4);
        owned_.push_back(part);
        return part;
    }
    // A bare header for reading into, with no items and no bag array. Its value 0x5150 and fork 91
    // differ from the 0xABCD1234 and 77 of Library, so a test can tell what the read kept from the
    // caller and what it took from the file.
    Handle Fresh()
    {
        Handle lib = NewHandleClear(kLibHeaderSize);
        const uint32_t value = 0x5150;
        std::memcpy(*lib, &value, 4);
        const int16_t fork = 91;
        std::memcpy(*lib + 8, &fork, 2);
        std::memcpy(*lib + 14, &spec_, sizeof spec_);
        owned_.push_back(lib);
        return lib;
    }
    std::vector<uint8_t> Contents()
    {
        std::ifstream in(path_, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void Rewrite(const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Call this once per field: each call that finds a part enters it in owned_ again, and
    // TearDown disposes of every entry. An empty field gives null and enters nothing.
    Handle BagPart(Handle lib, int item, int tag)
    {
        Handle bags, part;
        std::memcpy(&bags, *lib + kLibHeaderBagsOffset, 4);
        std::memcpy(&part, *bags + kLibItemBagSize * item + LibBagFieldOfTag(tag), 4);
        if (part)
            owned_.push_back(part);
        return part;
    }

    // Declared before path_, whose initializer uses it; members are initialized in declaration
    // order.
    test_support::ScratchFolder folder_{"library"};
    std::string path_ = folder_.Path("Charts.qvl");
    FSSpec spec_{};
    std::vector<Handle> owned_;
};

TEST_F(LibraryFile, ALibraryReadsBackWithItsItemsAndParts)
{
    Handle lib = Library("My charts", 2);
    Describe(lib, 0, 301, "Sales bars", 1);
    Describe(lib, 1, -4, "Logo", 3);
    Part(lib, 0, 1, "chart formats");
    Part(lib, 0, 4, "chart data!");
    Part(lib, 1, 3, "drawing objects");
    ASSERT_EQ(WriteV7LibraryFile(77, lib), 0);

    // The second item's tag list follows the first item's last part directly.
    uint32_t first, second;
    // The write records each tag list's file position in the caller's own descriptor, at byte 298,
    // just past the 256-byte name field that starts at 42.
    std::memcpy(&first, *lib + kLibHeaderSize + 298, 4);
    std::memcpy(&second, *lib + kLibHeaderSize + kLibItemDescSize + 298, 4);
    // Eight bytes of list head, ten entries of 12 bytes, then parts of 13 and 11 bytes: 152 in
    // all. The odd 13 shows that no padding goes between parts.
    EXPECT_EQ(second, first + 8 + 12 * 10 + 13 + 11);

    Handle read = Fresh();
    ASSERT_EQ(ReadV7LibraryFile(read), 0);
    // The read enlarged the caller's handle from a bare header to one with two descriptors, which
    // is why the tests go through *read afresh each time.
    ASSERT_EQ(GetHandleSize(read), kLibHeaderSize + 2 * kLibItemDescSize);
    Handle bags;
    std::memcpy(&bags, *read + kLibHeaderBagsOffset, 4);
    owned_.push_back(bags);
    ASSERT_EQ(GetHandleSize(bags), 2 * kLibItemBagSize);
    uint32_t value;
    int16_t count, fork;
    std::memcpy(&value, *read, 4);
    std::memcpy(&count, *read + 6, 2);
    std::memcpy(&fork, *read + 8, 2);
    EXPECT_EQ(value, 0x5150u) << "the caller's value";
    EXPECT_EQ(count, 2);
    EXPECT_EQ(fork, 91);
    EXPECT_EQ(std::string(*read + 85, uint8_t((*read)[84])), "My charts");
    for (int i = 0; i < 2; ++i) {
        const uint8_t* want = reinterpret_cast<uint8_t*>(*lib) + kLibHeaderSize + kLibItemDescSize * i;
        const uint8_t* got = reinterpret_cast<uint8_t*>(*read) + kLibHeaderSize + kLibItemDescSize * i;
        EXPECT_EQ(std::memcmp(got, want, 4), 0) << i;
        // The source held 0xEE in these 32 bytes, so zeros here show they were cleared and not
        // carried over.
        EXPECT_EQ(std::vector<uint8_t>(got + 4, got + 36), std::vector<uint8_t>(32, 0)) << i;
        EXPECT_EQ(std::memcmp(got + 36, want + 36, 2), 0) << i;
        int16_t ref;
        std::memcpy(&ref, got + 38, 2);
        // Bytes 38 and 39 take the caller's fork number in every item, so the comparisons with the
        // source go around them.
        EXPECT_EQ(ref, 91) << i;
        // These 262 bytes run from 40 to 301 and so include the name and the tag list position at
        // 298.
        EXPECT_EQ(std::memcmp(got + 40, want + 40, 262), 0) << i;
        uint32_t bagValue;
        std::memcpy(&bagValue, *bags + kLibItemBagSize * i, 4);
        EXPECT_EQ(bagValue, 0x5150u);
    }
    Handle chart = BagPart(read, 0, 1), data = BagPart(read, 0, 4), objects = BagPart(read, 1, 3);
    ASSERT_TRUE(chart && data && objects);
    EXPECT_EQ(std::string(*chart, GetHandleSize(chart)), "chart formats");
    EXPECT_EQ(std::string(*data, GetHandleSize(data)), "chart data!");
    EXPECT_EQ(std::string(*objects, GetHandleSize(objects)), "drawing objects");
    EXPECT_EQ(BagPart(read, 1, 1), nullptr);
}

TEST_F(LibraryFile, AnEmptyLibraryIsTheHeaderTheLengthAndTheRecord)
{
    Handle lib = Library("Empty", 0);
    ASSERT_EQ(WriteV7LibraryFile(77, lib), 0);
    const std::vector<uint8_t> file = Contents();
    uint32_t length;
    ASSERT_GE(file.size(), 4u);
    // Located from the end: the 10-byte record closes the file and its length is the 4 bytes
    // before it, so the length starts 14 bytes from the end.
    std::memcpy(&length, file.data() + file.size() - 4 - 10, 4);
    EXPECT_EQ(length, 10u) << "uint16 word, int16 count, \"Empty\" and its terminator, rounded to even";
    Handle read = Fresh();
    ASSERT_EQ(ReadV7LibraryFile(read), 0);
    Handle bags;
    std::memcpy(&bags, *read + kLibHeaderBagsOffset, 4);
    // No items still means a bag array: a real handle of size 0, which the caller has to dispose
    // of.
    ASSERT_NE(bags, nullptr);
    EXPECT_EQ(GetHandleSize(bags), 0);
    owned_.push_back(bags);
}

TEST_F(LibraryFile, DamagedFilesAreRefusedWithTheirCodes)
{
    Handle lib = Library("Damaged", 1);
    Describe(lib, 0, 1, "One", 1);
    Part(lib, 0, 1, "0123456789");
    ASSERT_EQ(WriteV7LibraryFile(77, lib), 0);
    const std::vector<uint8_t> good = Contents();
    uint32_t tags;
    std::memcpy(&tags, *lib + kLibHeaderSize + 298, 4);

    // A header of version number 600.
    std::vector<uint8_t> old = good;
    const uint32_t six = 600;
    std::memcpy(old.data() + 8, &six, 4);
    Rewrite(old);
    EXPECT_EQ(ReadV7LibraryFile(Fresh()), QVIO::kQVErrFileNotIdentified);

    // A part longer than the file holds; a file cut inside the tag list; a record length past the end.
    const size_t lengthAt = 44;   // after the common file header
    uint32_t recordLength;
    std::memcpy(&recordLength, good.data() + lengthAt, 4);
    // This ties the two offsets together: 44, plus 4 for the length, plus the record gives the tag
    // list. If the layout moved, the patches below would hit other fields.
    ASSERT_EQ(recordLength, tags - lengthAt - 4) << "the record and its one descriptor end at the tag list";
    std::vector<std::vector<uint8_t>> damaged(3, good);
    const uint32_t tooLong = 5000;
    // Past the 8-byte list head, the first entry keeps its part's length at byte 8; 5000 replaces
    // the true 10.
    std::memcpy(damaged[0].data() + tags + 8 + 8, &tooLong, 4);
    // Only half of the 8-byte list head remains.
    damaged[1].resize(tags + 4);
    std::memcpy(damaged[2].data() + lengthAt, &tooLong, 4);
    // A descriptor count the record cannot hold: the translation fails inside the record.
    damaged.push_back(good);
    const int16_t many = 900;
    // The count follows the length (4 bytes) and the record's first word (2). The length itself
    // stays right, so the file is refused only once the descriptors are translated.
    std::memcpy(damaged.back().data() + lengthAt + 4 + 2, &many, 2);
    for (size_t k = 0; k < damaged.size(); ++k) {
        Rewrite(damaged[k]);
        Handle read = Fresh();
        // Counted after Fresh, whose handle stays alive and would otherwise look like a leak.
        const int before = LiveHandles();
        const int32_t err = ReadV7LibraryFile(read);
        EXPECT_NE(err, 0) << k;
        // The first three must give the reading error; for the bad count any nonzero code will do.
        if (k < 3) {
            EXPECT_EQ(err, QVIO::kQVErrReadingFile) << k;
        }
        EXPECT_EQ(LiveHandles(), before) << "a failed read leaves no handle behind: " << k;
        Handle bags;
        std::memcpy(&bags, *read + kLibHeaderBagsOffset, 4);
        EXPECT_EQ(bags, nullptr) << "nothing handed out: " << k;
    }
}

}  // namespace
