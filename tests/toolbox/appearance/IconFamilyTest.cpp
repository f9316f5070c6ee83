// IconFamilyTest.cpp - icon families read from .icns files: well-formed families become icon references
// holding their elements; damaged ones (a short file, an element past the family, a wrong length) are
// refused whole.
#include "toolbox/appearance/Icons.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    // Shifts of 24, 16, 8 and 0 put the most significant byte first, as the .icns format stores
    // its numbers.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// A family of the given elements: (type, data), lengths as stored.
std::vector<uint8_t> Family(const std::vector<std::pair<OSType, std::vector<uint8_t>>>& elements)
{
    std::vector<uint8_t> body;
    for (const auto& [type, data] : elements) {
        Put32(body, type);
        // A stored length counts the element's own 8-byte header, so 4 bytes of data are stored as
        // 12.
        Put32(body, uint32_t(data.size() + 8));
        body.insert(body.end(), data.begin(), data.end());
    }
    std::vector<uint8_t> family;
    Put32(family, FOUR_CHAR_CODE("icns"));
    // The family's length likewise includes its header: one 12-byte element gives 20.
    Put32(family, uint32_t(body.size() + 8));
    family.insert(family.end(), body.begin(), body.end());
    return family;
}

// The bytes as a file of a fresh folder; removed with the fixture.
struct IconFile {
    explicit IconFile(const std::vector<uint8_t>& bytes)
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/icon-family-XXXXXX";
        EXPECT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        path = dir + "/tool.icns";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before Read opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     std::streamsize(bytes.size()));
    }
    ~IconFile()
    {
        // The file goes first, since rmdir removes only an empty folder.
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    OSErr Read(IconFamilyHandle* family) const
    {
        FSRef ref{};
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
        return ReadIconFromFSRef(&ref, family);
    }
    std::string dir, path;
};

TEST(IconFamilies, AWellFormedFileBecomesAReferenceToItsElements)
{
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // The second element has no data, so its stored length is 8, the smallest a well-formed
    // element can have.
    IconFile file(Family({{FOUR_CHAR_CODE("ic07"), png}, {FOUR_CHAR_CODE("TOC "), {}}}));
    IconFamilyHandle family;
    ASSERT_EQ(file.Read(&family), noErr);
    ASSERT_TRUE(family);
    // Later counts are compared with this one, so references that already exist do not disturb the
    // test.
    const size_t before = CountIconRefs();
    IconRef icon = 0;
    ASSERT_EQ(GetIconRefFromIconFamilyPtr(*family, GetHandleSize(family), &icon), noErr);
    // The family is disposed of before the element is looked up, so the bytes compared below
    // cannot come from this handle.
    DisposeHandle(family);
    size_t length = 0;
    const uint8_t* data = IconRefElement(icon, FOUR_CHAR_CODE("ic07"), &length);
    ASSERT_NE(data, nullptr) << "the reference keeps its own copy";
    EXPECT_EQ(std::vector<uint8_t>(data, data + length), png);
    EXPECT_EQ(IconRefElement(icon, FOUR_CHAR_CODE("ic08"), nullptr), nullptr);
    // The new reference is held once; this makes it two, the next release one and the last release
    // none, after which the reference is no longer valid.
    EXPECT_EQ(AcquireIconRef(icon), noErr);
    EXPECT_EQ(ReleaseIconRef(icon), noErr);
    EXPECT_EQ(CountIconRefs(), before + 1) << "still held once";
    EXPECT_EQ(ReleaseIconRef(icon), noErr);
    EXPECT_EQ(CountIconRefs(), before);
    EXPECT_EQ(ReleaseIconRef(icon), invalidIconRefErr);
}

TEST(IconFamilies, DamagedFamiliesAreRefusedWhole)
{
    std::vector<uint8_t> good = Family({{FOUR_CHAR_CODE("is32"), {1, 2, 3, 4}}});
    std::vector<uint8_t> elementPastEnd = good;
    // Bytes 0-7 are the family header, 8-11 the element's type and 12-15 its length, so byte 15 is
    // the low byte of that length, 12 until changed.
    elementPastEnd[15] = 0x40;   // the element claims 64 bytes of a 20-byte family
    std::vector<uint8_t> wrongLength = good;
    // The header now claims 24 bytes where 20 are present.
    wrongLength[7] = uint8_t(good.size() + 4);
    std::vector<uint8_t> shortElement = good;
    shortElement[15] = 4;   // shorter than its own header
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] = 'x';
    // The last case keeps 6 bytes, ending inside the family's length field.
    const std::vector<uint8_t> cases[] = {elementPastEnd, wrongLength, shortElement, wrongMagic,
                                          std::vector<uint8_t>(good.begin(), good.begin() + 6)};
    for (const auto& bytes : cases) {
        IconFile file(bytes);
        IconFamilyHandle family;
        EXPECT_EQ(file.Read(&family), badIconFamilyErr);
        EXPECT_FALSE(family);
        // Starting from a nonzero value shows that the failed call itself sets the result to 0.
        IconRef icon = 7;
        EXPECT_EQ(GetIconRefFromIconFamilyPtr(bytes.data(), Size(bytes.size()), &icon), badIconFamilyErr);
        EXPECT_EQ(icon, 0u);
    }
    FSRef none{};
    IconFamilyHandle family;
    EXPECT_EQ(ReadIconFromFSRef(&none, &family), fnfErr);
}

}  // namespace
