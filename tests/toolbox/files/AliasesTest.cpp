// AliasesTest.cpp - alias records: found again relative to the keeping file after both moved together,
// absolutely after the keeping file moved alone, never to a folder, and damaged records refused.
#include "toolbox/files/Aliases.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds a Pascal string, the length in byte 0 and the text after it without a terminator, and
// passes the full path with volume and directory 0. The length has one byte, so the path must stay
// within 255 bytes.
FSSpec FileSpecOf(const std::string& path)
{
    Str255 name;
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec fileSpec{};
    FSMakeFSSpec(0, 0, name, &fileSpec);
    return fileSpec;
}

// An item that cannot be found gives an empty string, so a bad lookup shows up as a path mismatch
// in the caller's check.
std::string PathOf(const FSSpec& fileSpec)
{
    FSRef ref;
    if (FSpMakeFSRef(&fileSpec, &ref) != noErr)
        return {};
    char path[4096] = {};
    FSRefMakePath(&ref, reinterpret_cast<UInt8*>(path), sizeof path);
    return path;
}

// The parent folders are made first because an ofstream creates a file but not the folders above
// it.
void Touch(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
}

// GoogleTest builds a new fixture object for each test, so files and renames in one test cannot
// reach another.
class AliasesTest : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return folder.Path(name); }
    test_support::ScratchFolder folder;
};

TEST_F(AliasesTest, ATargetMovedWithItsDocumentIsFoundRelativelyAndReportedChanged)
{
    Touch(At("a/doc"));
    Touch(At("a/media/clip.mov"));
    FSSpec doc = FileSpecOf(At("a/doc")), clip = FileSpecOf(At("a/media/clip.mov"));
    Handle alias = nullptr;
    ASSERT_EQ(NewAlias(&doc, &clip, &alias), noErr);

    FSSpec found{};
    // Starts as true so that the false expected below must have been written by ResolveAlias.
    Boolean changed = true;
    ASSERT_EQ(ResolveAlias(&doc, alias, &found, &changed), noErr);
    EXPECT_EQ(PathOf(found), fs::canonical(At("a/media/clip.mov")).string());
    EXPECT_FALSE(changed) << "where it was";

    // Renaming the common folder removes the recorded absolute path, a/media/clip.mov. The way
    // from the document, media/clip.mov, still holds and now leads to b/media/clip.mov.
    fs::rename(At("a"), At("b"));
    doc = FileSpecOf(At("b/doc"));
    ASSERT_EQ(ResolveAlias(&doc, alias, &found, &changed), noErr);
    EXPECT_EQ(PathOf(found), fs::canonical(At("b/media/clip.mov")).string());
    EXPECT_TRUE(changed);

    Boolean updated = false;
    ASSERT_EQ(UpdateAlias(&doc, &found, alias, &updated), noErr);
    EXPECT_TRUE(updated);
    ASSERT_EQ(ResolveAlias(&doc, alias, &found, &changed), noErr);
    EXPECT_FALSE(changed) << "the updated alias holds the new place";
    // The record already matches the target after the first update, so a second one has nothing to
    // rewrite and reports false.
    ASSERT_EQ(UpdateAlias(&doc, &found, alias, &updated), noErr);
    EXPECT_FALSE(updated);
    DisposeHandle(alias);
}

TEST_F(AliasesTest, ADocumentMovedAloneFindsItsTargetAbsolutely)
{
    Touch(At("doc"));
    Touch(At("clip.mov"));
    FSSpec doc = FileSpecOf(At("doc")), clip = FileSpecOf(At("clip.mov"));
    Handle alias = nullptr;
    ASSERT_EQ(NewAlias(&doc, &clip, &alias), noErr);
    // Makes the destination folder, which fs::rename needs. From elsewhere/doc the relative way
    // would lead to elsewhere/clip.mov, which does not exist, so the absolute path must serve.
    Touch(At("elsewhere/x"));
    fs::rename(At("doc"), At("elsewhere/doc"));
    doc = FileSpecOf(At("elsewhere/doc"));
    FSSpec found{};
    Boolean changed = true;
    ASSERT_EQ(ResolveAlias(&doc, alias, &found, &changed), noErr);
    EXPECT_EQ(PathOf(found), fs::canonical(At("clip.mov")).string());
    // Only the keeping file moved. The target is still at its recorded absolute place, so nothing
    // is reported as changed.
    EXPECT_FALSE(changed);

    // Without a keeping file the alias is absolute only.
    Handle absolute = nullptr;
    ASSERT_EQ(NewAlias(nullptr, &clip, &absolute), noErr);
    ASSERT_EQ(ResolveAlias(nullptr, absolute, &found, &changed), noErr);
    fs::remove(At("clip.mov"));
    EXPECT_EQ(ResolveAlias(&doc, alias, &found, &changed), fnfErr);
    DisposeHandle(alias);
    DisposeHandle(absolute);
}

TEST_F(AliasesTest, OnlyRegularFilesAreTargets)
{
    fs::create_directories(At("folder"));
    Touch(At("doc"));
    Touch(At("clip.mov"));
    FSSpec doc = FileSpecOf(At("doc")), dir = FileSpecOf(At("folder")), clip = FileSpecOf(At("clip.mov"));
    Handle alias = nullptr;
    EXPECT_EQ(NewAlias(&doc, &dir, &alias), fnfErr);
    EXPECT_FALSE(alias);
    ASSERT_EQ(NewAlias(&doc, &clip, &alias), noErr);
    fs::remove(At("clip.mov"));
    // The recorded path exists again but names a folder, so a check for mere existence would
    // wrongly accept it.
    fs::create_directories(At("clip.mov"));
    FSSpec found{};
    EXPECT_EQ(ResolveAlias(&doc, alias, &found, nullptr), fnfErr) << "a folder where the file was";
    DisposeHandle(alias);
}

TEST_F(AliasesTest, DamagedRecordsAreRefused)
{
    Touch(At("doc"));
    Touch(At("clip.mov"));
    FSSpec doc = FileSpecOf(At("doc")), clip = FileSpecOf(At("clip.mov"));
    Handle good = nullptr;
    ASSERT_EQ(NewAlias(&doc, &clip, &good), noErr);
    const Size size = GetHandleSize(good);
    struct Case {
        // The offset picks the kind of damage: from 0 up, a byte is overwritten and cutTo is
        // unused; at -1, the record is shortened to cutTo and value is unused.
        int offset;      // byte to change; -1: cut the record
        uint8_t value;
        Size cutTo;
        const char* why;
    };
    const Case cases[] = {
        {0, 'x', 0, "another signature"},
        {5, 2, 0, "another version"},
        {6, 0xFF, 0, "an absolute length past the limit"},
        {7, 0, 0, "an empty absolute path"},
        {-1, 0, 9, "shorter than the header"},
        {-1, 0, size - 1, "a path cut short"},
    };
    for (const Case& c : cases) {
        Handle h = good;
        // HandToHand replaces h with a handle to a copy, so damage from one case never reaches
        // good or the next case.
        ASSERT_EQ(HandToHand(&h), noErr);
        if (c.offset >= 0) {
            // The length takes bytes 6 and 7, so both are cleared to make it 0.
            if (c.offset == 7) {   // an absolute length of 0
                (*h)[6] = 0;
                (*h)[7] = 0;
            } else {
                (*h)[c.offset] = char(c.value);
            }
        } else {
            SetHandleSize(h, c.cutTo);
        }
        FSSpec found{};
        // The target still exists, so paramErr comes from the record itself and is kept apart from
        // fnfErr, a sound record whose target is gone.
        EXPECT_EQ(ResolveAlias(&doc, h, &found, nullptr), paramErr) << c.why;
        DisposeHandle(h);
    }
    DisposeHandle(good);
}

}  // namespace
