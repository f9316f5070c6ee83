// ParentRefTest.cpp - the reference of the folder holding a file named by an FSSpec.
#include "fileio/streams/PlatformConversion.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The path goes in as a Pascal string, length byte first, so it can be at most 255 bytes long.
FSSpec SpecOfPath(const std::string& path)
{
    Str255 name{};
    name[0] = static_cast<unsigned char>(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec spec{};
    const OSErr err = FSMakeFSSpec(0, 0, name, &spec);
    // fnfErr is accepted because a spec can name a file that does not exist yet, which the
    // absent.qv7 case relies on.
    EXPECT_TRUE(err == noErr || err == fnfErr) << err;
    return spec;
}

std::string PathOf(const FSRef& ref)
{
    UInt8 path[4096] = {};
    EXPECT_EQ(FSRefMakePath(&ref, path, sizeof path), noErr);
    return reinterpret_cast<const char*>(path);
}

}  // namespace

TEST(ParentRefTest, AnswersTheFolderOfAFileWhetherOrNotTheFileExists)
{
    test_support::ScratchFolder scratch("parent-ref");
    const std::string inner = scratch.Path("inner");
    std::filesystem::create_directory(inner);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // loop.
    std::ofstream(inner + "/present.qv7") << "x";
    // Symbolic links are resolved here because the path made from an FSRef may be the resolved
    // one, such as /private/tmp for /tmp.
    const std::string canonicalInner = std::filesystem::canonical(inner).string();

    for (const char* leaf : {"present.qv7", "absent.qv7"}) {
        const FSSpec spec = SpecOfPath(inner + "/" + leaf);
        FSRef parent{};
        ASSERT_EQ(GetParentRefFromFSSpec(&parent, &spec), noErr) << leaf;
        EXPECT_EQ(PathOf(parent), canonicalInner) << leaf;
    }
}

TEST(ParentRefTest, AGoneFolderAnswersTheErrorAndLeavesTheReference)
{
    test_support::ScratchFolder scratch("parent-ref");
    const std::string inner = scratch.Path("inner");
    std::filesystem::create_directory(inner);
    // The spec is made while the folder still exists; remove() can then delete the folder because
    // file.qv7 was never created in it.
    const FSSpec spec = SpecOfPath(inner + "/file.qv7");
    std::filesystem::remove(inner);

    FSRef parent;
    // A known fill in every byte shows up even a partial write to the reference on failure.
    std::memset(&parent, 0x5A, sizeof parent);
    EXPECT_NE(GetParentRefFromFSSpec(&parent, &spec), noErr);
    for (UInt8 b : parent.hidden)
        ASSERT_EQ(b, 0x5A);
}
