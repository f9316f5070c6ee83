// ResourceManagerTest.cpp - the resource chain, resource handles, writing back, flippers and strings.
#include "toolbox/resources/Resources.h"

#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/resources/StringResources.h"

#include "tests/support/ResourceForks.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/files/Files.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

using toolbox_resources::ReadResourceFileImage;
using toolbox_resources::ResourceFileImage;
using toolbox_resources::StoredResource;
using toolbox_resources::WriteResourceFileImage;

constexpr ResType kTest = FOUR_CHAR_CODE("TEST");
constexpr ResType kFlip = FOUR_CHAR_CODE("FLIP");

// Copies the block into a vector, so a comparison still holds good after the handle is released or
// emptied. The handle must be loaded when this runs, since an emptied one has no block to read
// from.
std::vector<uint8_t> Bytes(Handle h)
{
    return std::vector<uint8_t>(*h, *h + GetHandleSize(h));
}

// The new handle belongs to the caller until AddResource takes it. From then on the resource file
// owns it, and closing that file disposes of it.
Handle NewHandleWith(std::vector<uint8_t> bytes)
{
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// The cast changes the pointer type and nothing else, so the literal has to carry its own length
// byte: "\x03One" is a 3 followed by three letters. In P("") the literal's closing zero serves as
// the length, which makes an empty name.
const unsigned char* P(const char* pascal) { return reinterpret_cast<const unsigned char*>(pascal); }

// Gives each test its own folder and writes fork images into it. Most checks go two ways: through
// the open file's handles, and through ReadFile, which decodes the bytes on disk without asking
// the Resource Manager.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
    }
    void TearDown() override
    {
        // Several tests leave their files open and rely on this call at the end. The fixture's
        // members are destroyed after TearDown, so scratch_ still exists while it runs.
        CloseResFile(kSystemResFile);
    }

    std::string WriteFile(const std::string& name, const ResourceFileImage& image)
    {
        std::vector<uint8_t> bytes;
        // EXPECT rather than ASSERT, because a googletest ASSERT returns without a value and
        // cannot be used in a function that returns one.
        EXPECT_EQ(WriteResourceFileImage(image, &bytes), noErr);
        return WriteRaw(name, bytes);
    }
    // Writes the bytes as given, so a test can make files that are no resource files. The name may
    // hold a subfolder ("gone/first.rsrc"), which must exist already.
    std::string WriteRaw(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string path = (dir_ / name).string();
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file, so the returned path can be opened at once.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    // Decodes what is on disk at this moment, so changes that are still in memory do not show up
    // in the result.
    static ResourceFileImage ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses round the first iterator keep this from being parsed as the
        // declaration of a function.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ResourceFileImage image;
        EXPECT_EQ(ReadResourceFileImage(bytes.data(), bytes.size(), &image), noErr);
        return image;
    }

    test_support::ScratchFolder scratch_{"resmgr"};
    // Initialised from scratch_, so it must stay declared after it: members are built in the order
    // of their declaration.
    std::filesystem::path dir_ = scratch_.Path();
};

// Each braced entry gives type, id, attributes, whether there is a name, the name, and the data.
// The file attributes keep their default, and a test that needs others sets them on the returned
// image.
ResourceFileImage Image(std::initializer_list<StoredResource> resources)
{
    ResourceFileImage image;
    image.resources = resources;
    return image;
}

TEST_F(ResourceManagerTest, ReadsResourcesAndTheirInfo)
{
    int16_t ref = OpenResFile(WriteFile("a.rsrc", Image({{kTest, 1, 0, true, "First", {1, 2, 3}},
                                                          {kTest, 2, 0, false, "", {4}},
                                                          {kFlip, 1, 0, false, "", {}}})));
    ASSERT_GT(ref, 0);
    EXPECT_EQ(CurResFile(), ref);
    Handle h = Get1Resource(kTest, 1);
    ASSERT_TRUE(h);
    EXPECT_EQ(Bytes(h), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(HGetState(h) & kHandleIsResourceMask);
    int16_t id = 0;
    ResType type = 0;
    Str255 name;
    GetResInfo(h, &id, &type, name);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(type, kTest);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "First");
    EXPECT_EQ(GetResourceSizeOnDisk(h), 3);
    EXPECT_EQ(HomeResFile(h), ref);
    // The literal is split after the length because a hex escape takes every hex digit that
    // follows: in "\x05fIRST" the f would become part of the number.
    EXPECT_EQ(GetNamedResource(kTest, P("\x05" "fIRST")), h) << "names compare without case";
    EXPECT_EQ(Count1Resources(kTest), 2);
    EXPECT_EQ(Get1IndResource(kTest, 2), Get1Resource(kTest, 2));
    // Indexes count from 1. With two resources of the type, 2 is the last valid index and 3
    // answers null with resNotFound.
    EXPECT_EQ(Get1IndResource(kTest, 3), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(Get1Resource(kTest, 9), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    // A resource without data still gives a real handle, of size 0. Null is kept for a resource
    // that cannot be delivered, so callers can tell the two apart.
    Handle empty = Get1Resource(kFlip, 1);
    ASSERT_TRUE(empty);
    EXPECT_EQ(GetHandleSize(empty), 0);
}

TEST_F(ResourceManagerTest, SameHandleUntilReleasedOrDetached)
{
    OpenResFile(WriteFile("a.rsrc", Image({{kTest, 1, 0, false, "", {1, 2}}})));
    Handle first = GetResource(kTest, 1);
    EXPECT_EQ(GetResource(kTest, 1), first);
    ReleaseResource(first);
    EXPECT_EQ(ResError(), noErr);
    // Releasing disposes of the block, so the old handle value is dead, and the next load must
    // hand out a different one.
    EXPECT_FALSE(IsValidHandleId(first));
    Handle second = GetResource(kTest, 1);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);

    DetachResource(second);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_TRUE(IsValidHandleId(second)) << "a detached handle is the caller's";
    EXPECT_FALSE(HGetState(second) & kHandleIsResourceMask);
    // Once detached, the handle is no resource any more. The call reports resNotFound and leaves
    // the block alone, which the comparison with the third handle below depends on.
    ReleaseResource(second);
    EXPECT_EQ(ResError(), resNotFound);
    // Detaching takes the handle away from the file's map but not the resource from the file, so
    // asking again loads a second copy with the same bytes.
    Handle third = GetResource(kTest, 1);
    EXPECT_NE(third, second);
    EXPECT_EQ(Bytes(third), Bytes(second));
    DisposeHandle(second);

    DisposeHandle(third);   // disposed of behind the Resource Manager's back: noticed, loaded again
    Handle fourth = GetResource(kTest, 1);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(Bytes(fourth), (std::vector<uint8_t>{1, 2}));
}

TEST_F(ResourceManagerTest, PurgedResourceIsReadAgainIntoTheSameHandle)
{
    OpenResFile(WriteFile("a.rsrc", Image({{kTest, 1, resPurgeable, false, "", {7, 8}}})));
    Handle h = GetResource(kTest, 1);
    // The resPurgeable attribute stored in the file shows up as the purgeable bit in the handle's
    // state.
    EXPECT_TRUE(HGetState(h) & kHandlePurgeableMask);
    // Emptying frees the block but keeps the handle itself, so code that stored h can go on using
    // it once the data is back.
    EmptyHandle(h);   // what purging does
    EXPECT_EQ(GetResource(kTest, 1), h);
    EXPECT_EQ(Bytes(h), (std::vector<uint8_t>{7, 8}));
    EmptyHandle(h);
    // The second way back: LoadResource refills the handle it is given, where GetResource finds it
    // by type and id.
    LoadResource(h);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(Bytes(h), (std::vector<uint8_t>{7, 8}));
}

TEST_F(ResourceManagerTest, ChainSearchesFromTheCurrentFileDown)
{
    // File a holds ids 1 and 2, b holds id 1 alone. Id 1 therefore shows which file is searched
    // first, and id 2 whether the search goes on below it.
    int16_t a = OpenResFile(WriteFile("a.rsrc", Image({{kTest, 1, 0, false, "", {'A'}}, {kTest, 2, 0, false, "", {'A'}}})));
    int16_t b = OpenResFile(WriteFile("b.rsrc", Image({{kTest, 1, 0, false, "", {'B'}}})));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(CurResFile(), b);
    EXPECT_EQ(Bytes(GetResource(kTest, 1))[0], 'B') << "the newest file is searched first";
    EXPECT_EQ(Bytes(GetResource(kTest, 2))[0], 'A') << "then the files below it";
    EXPECT_EQ(Get1Resource(kTest, 2), nullptr) << "Get1Resource stays in the current file";
    // Counting does not hide duplicates: b's one and a's two make 3, although id 1 is in both
    // files.
    EXPECT_EQ(CountResources(kTest), 3);
    EXPECT_EQ(Count1Resources(kTest), 1);
    // Indexes run through the chain in search order. Index 1 is b's only resource, so index 2 is
    // the first one of a.
    EXPECT_EQ(Bytes(GetIndResource(kTest, 2))[0], 'A');
    EXPECT_EQ(OpenResFile((dir_ / "a.rsrc").string()), a) << "an open file is not opened twice";
    EXPECT_EQ(CurResFile(), a);
    EXPECT_EQ(Bytes(GetResource(kTest, 1))[0], 'A') << "the file above the current one is not searched";
    // An unknown reference number sets the error and leaves the current file as it was.
    UseResFile(4321);
    EXPECT_EQ(ResError(), resFNotFound);
    EXPECT_EQ(CurResFile(), a);
    // Both files lie above the system file, so a search that starts there finds neither copy of id
    // 1.
    UseResFile(kSystemResFile);
    EXPECT_EQ(GetResource(kTest, 1), nullptr);
    // Made current first, so that the close has a current file to replace.
    UseResFile(b);
    CloseResFile(b);
    EXPECT_EQ(CurResFile(), a) << "closing the current file makes the one below it current";
    // The reference number went with the file, so a second close is an error and does not touch a.
    CloseResFile(b);
    EXPECT_EQ(ResError(), resFNotFound);
}

TEST_F(ResourceManagerTest, OpenAnswersFileErrors)
{
    EXPECT_EQ(OpenResFile((dir_ / "missing.rsrc").string()), -1);
    EXPECT_EQ(ResError(), fnfErr);
    // Four bytes are less than the 16-byte header that a resource fork starts with, so reading
    // runs out of file.
    EXPECT_EQ(OpenResFile(WriteRaw("short.rsrc", {0, 0, 1, 0})), -1);
    EXPECT_EQ(ResError(), eofErr);
    std::vector<uint8_t> bad;
    WriteResourceFileImage(Image({{kTest, 1, 0, false, "", {1}}}), &bad);
    bad[bad.size() - 12 + 6] = 0x40;   // the only reference list now starts past the map
    // Remembered to show that a failed open leaves the current file unchanged.
    int16_t before = CurResFile();
    EXPECT_EQ(OpenResFile(WriteRaw("bad.rsrc", bad)), -1);
    EXPECT_EQ(ResError(), mapReadErr);
    EXPECT_EQ(CurResFile(), before);
    std::string existing = WriteFile("exists.rsrc", Image({}));
    // Creating never overwrites: a file that is already there is kept, and the error says so.
    CreateResFile(existing);
    EXPECT_EQ(ResError(), dupFNErr);

    ResourceFileImage locked = Image({{kTest, 1, 0, false, "", {1}}});
    locked.fileAttributes = mapReadOnly;
    std::string lockedPath = WriteFile("locked.rsrc", locked);
    // Asking for read and write demands both, so a read-only map makes the open fail. With
    // fsCurPerm below, the same file opens with what it allows.
    EXPECT_EQ(OpenResFile(lockedPath, fsRdWrPerm), -1);
    EXPECT_EQ(ResError(), permErr);
    ASSERT_GT(OpenResFile(lockedPath, fsCurPerm), 0);
    ChangedResource(GetResource(kTest, 1));
    EXPECT_EQ(ResError(), wrPermErr) << "a map marked read-only opens read-only";
}

TEST_F(ResourceManagerTest, AddWriteUpdateAndRemoveRoundTrip)
{
    std::string path = (dir_ / "new.rsrc").string();
    CreateResFile(path);
    ASSERT_EQ(ResError(), noErr);
    int16_t ref = OpenResFile(path, fsRdWrPerm);
    ASSERT_GT(ref, 0);
    Handle one = NewHandleWith({1, 1});
    Handle two = NewHandleWith({2, 2, 2});
    AddResource(one, kTest, 1, P("\x03One"));
    EXPECT_EQ(ResError(), noErr);
    // An empty name counts as no name: the image read back below has the name flag false for this
    // resource.
    AddResource(two, kTest, 2, P(""));
    EXPECT_EQ(Get1Resource(kTest, 1), one);
    // The size on disk comes from the file's side and not from the handle: it is 0 before
    // WriteResource and 2 after, while the handle holds 2 bytes throughout.
    EXPECT_EQ(GetResourceSizeOnDisk(one), 0) << "not written yet";
    WriteResource(one);
    EXPECT_EQ(GetResourceSizeOnDisk(one), 2);
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    // Resource two was never passed to WriteResource, so this also shows that updating writes
    // added resources that are still pending.
    EXPECT_EQ(ReadFile(path), Image({{kTest, 1, 0, true, "One", {1, 1}}, {kTest, 2, 0, false, "", {2, 2, 2}}}));

    // Resizing can move the block, so the new bytes are stored through *one afterwards. Growing
    // from 2 to 4 leaves the added bytes undefined, which is why both are set before the resource
    // is marked changed.
    SetHandleSize(one, 4);   // change a resource, then take one away
    (*one)[2] = 9;
    (*one)[3] = 9;
    ChangedResource(one);
    RemoveResource(two);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_FALSE(HGetState(two) & kHandleIsResourceMask) << "a removed resource's handle is the caller's";
    DisposeHandle(two);
    // No UpdateResFile comes first: closing must write the changed and the removed resource by
    // itself.
    CloseResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    EXPECT_FALSE(IsValidHandleId(one)) << "closing disposes of the file's resources";

    // The file is compared byte for byte with an image written from scratch, so data left over
    // from the removed resource, or a gap in its place, would fail here even if the map read back
    // correctly.
    ResourceFileImage want = Image({{kTest, 1, 0, true, "One", {1, 1, 9, 9}}});
    std::vector<uint8_t> wantBytes;
    WriteResourceFileImage(want, &wantBytes);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), wantBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left beside it";
}

// Copying tools keep a file's resource fork beside it on volumes without forks ("._name", AppleDouble): a
// file without a map of its own opens with that map, read-only, and neither it nor its sidecar is written.
TEST_F(ResourceManagerTest, AMapKeptBesideTheFileOpensReadOnly)
{
    const std::vector<uint8_t> sidecar =
        test_support::AppleDouble(test_support::ResourceFork({{kTest, 1, 0, true, "Kept", {1, 2}}}));
    // An empty file has no map of its own, which is what makes the open look at the sidecar.
    const std::string path = WriteRaw("lib.rsrc", {});
    WriteRaw("._lib.rsrc", sidecar);
    // The sidecar's map cannot be written back, so a request for write access is refused rather
    // than quietly reduced.
    EXPECT_EQ(OpenResFile(path, fsRdWrPerm), -1);
    EXPECT_EQ(ResError(), permErr);
    const int16_t ref = OpenResFile(path, fsCurPerm);
    ASSERT_GT(ref, 0);
    EXPECT_EQ(GetResFileAttrs(ref) & mapReadOnly, mapReadOnly);
    ASSERT_TRUE(Get1Resource(kTest, 1));
    EXPECT_EQ(Bytes(Get1Resource(kTest, 1)), (std::vector<uint8_t>{1, 2}));
    AddResource(NewHandle(1), kTest, 2, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    CloseResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(std::filesystem::file_size(path), 0u) << "nothing written into the file";
    std::ifstream in((dir_ / "._lib.rsrc").string(), std::ios::binary);
    // Taken together with the file size above, this shows that the refused AddResource and the
    // close left both files as they were.
    EXPECT_EQ(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), sidecar);

    // A map of the file's own comes first; a sidecar that is no AppleDouble file leaves the file's own error;
    // one whose fork is damaged is refused.
    const std::string own = WriteFile("own.rsrc", Image({{kTest, 7, 0, false, "", {7}}}));
    // The same sidecar now lies beside a file that has a map. Id 7 is found and id 1 is not, so
    // the two maps are not merged, and the file stays writable.
    WriteRaw("._own.rsrc", sidecar);
    const int16_t mine = OpenResFile(own, fsRdWrPerm);
    ASSERT_GT(mine, 0);
    EXPECT_EQ(GetResFileAttrs(mine) & mapReadOnly, 0);
    EXPECT_TRUE(Get1Resource(kTest, 7));
    EXPECT_FALSE(Get1Resource(kTest, 1));
    AddResource(NewHandle(1), kTest, 8, nullptr);
    EXPECT_EQ(GetResFileAttrs(mine) & mapChanged, mapChanged);
    CloseResFile(mine);
    WriteRaw("._plain.rsrc", {'n', 'o', 't', ' ', 'A', 'D'});
    EXPECT_EQ(OpenResFile(WriteRaw("plain.rsrc", {}), fsCurPerm), -1);
    EXPECT_EQ(ResError(), eofErr);
    // Forty bytes of 0xEE make every header field read 0xEEEEEEEE, an offset or length far beyond
    // the 40 bytes there are.
    WriteRaw("._bad.rsrc", test_support::AppleDouble(std::vector<uint8_t>(40, 0xEE)));
    EXPECT_EQ(OpenResFile(WriteRaw("bad.rsrc", {}), fsCurPerm), -1);
    EXPECT_EQ(ResError(), eofErr) << "the fork's header claims more than it holds";
    // An attribute value of 0 is also what an ordinary file can give, so ResError has to be asked
    // to tell an unknown file from one without attributes.
    EXPECT_EQ(GetResFileAttrs(4321), 0);
    EXPECT_EQ(ResError(), resFNotFound);
}

// A file written anew keeps what the file it replaces had: its mode and its attributes (the Finder
// information that gives its type among them).
TEST_F(ResourceManagerTest, AFileWrittenAnewKeepsItsModeAndAttributes)
{
    const std::string path = WriteFile("typed.rsrc", Image({{kTest, 1, 0, false, "", {1}}}));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    FSSpec spec{};
    ASSERT_EQ(FSPathMakeFSSpec(path.c_str(), &spec), noErr);
    FInfo typed{};
    typed.fdType = FOUR_CHAR_CODE("LBR6");
    typed.fdCreator = FOUR_CHAR_CODE("VAZ7");
    // Not every volume stores extended attributes. Without them there is nothing to keep, so the
    // test is skipped instead of failed.
    if (FSpSetFInfo(&spec, &typed) != noErr)
        GTEST_SKIP() << "this volume keeps no attributes";
    ASSERT_EQ(::setxattr(path.c_str(), "user.kept", "x", 1, 0), 0);
    // The word struct is needed because the function stat has the same name as the type.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const int16_t ref = OpenResFile(path, fsRdWrPerm);
    ASSERT_GT(ref, 0);
    AddResource(NewHandleWith({2}), kTest, 2, nullptr);
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A different inode proves that the file was replaced and not rewritten in place. The mode and
    // attributes checked below must therefore have been carried over to the new file.
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
    // The mask drops the file type bits from st_mode and leaves the permission bits that chmod
    // set.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    FInfo read{};
    // Made again from the path, since the name now belongs to another file than the one the first
    // spec was made for.
    ASSERT_EQ(FSPathMakeFSSpec(path.c_str(), &spec), noErr);
    ASSERT_EQ(FSpGetFInfo(&spec, &read), noErr);
    EXPECT_EQ(read.fdType, FOUR_CHAR_CODE("LBR6"));
    EXPECT_EQ(read.fdCreator, FOUR_CHAR_CODE("VAZ7"));
    char kept = 0;
    EXPECT_EQ(::getxattr(path.c_str(), "user.kept", &kept, 1), 1);
    EXPECT_EQ(ReadFile(path).resources.size(), 2u);
    CloseResFile(ref);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left beside it";
}

TEST_F(ResourceManagerTest, AFileKeptOpenByAFailedCloseIsNotTakenForALaterFile)
{
    // The close cannot write (its folder is gone), so the file stays open with its changes; its inode
    // must not be given to the next file made, which would then open as the old one.
    std::filesystem::create_directory(dir_ / "gone");
    const std::string first = WriteFile("gone/first.rsrc", Image({{kTest, 100, 0, false, "", {1}}}));
    const int16_t kept = OpenResFile(first, fsRdWrPerm);
    ASSERT_GT(kept, 0);
    AddResource(NewHandleWith({7}), kTest, 101, P(""));
    ASSERT_EQ(ResError(), noErr);
    // The file is still open, but its folder is gone, so there is nowhere to write the added
    // resource when it is closed.
    std::filesystem::remove_all(dir_ / "gone");
    CloseResFile(kept);
    EXPECT_NE(ResError(), noErr);
    // If the failed close had let go of the old file, one of these eight could get its inode and
    // be taken for it. The ids 200 to 207 do not occur in the old file, so finding one proves that
    // the right map was opened.
    for (int i = 0; i < 8; ++i) {   // freed inodes are usually handed out again at once
        const std::string later = WriteFile("later" + std::to_string(i) + ".rsrc",
                                            Image({{kTest, int16_t(200 + i), 0, false, "", {2}}}));
        const int16_t ref = OpenResFile(later, fsRdPerm);
        ASSERT_GT(ref, 0);
        EXPECT_NE(ref, kept);
        UseResFile(ref);
        EXPECT_TRUE(Get1Resource(kTest, int16_t(200 + i))) << "the later file's own resources";
        CloseResFile(ref);
    }
    std::filesystem::create_directory(dir_ / "gone");
    // The same reference number still works, because the failed close kept the file and its
    // changes. This time both 100 and 101 reach the disk.
    CloseResFile(kept);
    EXPECT_EQ(ResError(), noErr) << "written once its folder is back";
    EXPECT_EQ(ReadFile(first).resources.size(), 2u);
}

TEST_F(ResourceManagerTest, ChangesAreRefusedWhereTheyWouldBeLost)
{
    std::string path = WriteFile("a.rsrc", Image({{kTest, 1, 0, false, "", {1}}, {kTest, 2, resProtected, false, "", {2}}}));
    // In this first part the file is open for reading, and each kind of change has its own error:
    // wrPermErr for marking, addResFailed for adding, rmvResFailed for removing.
    int16_t readOnly = OpenResFile(path, fsRdPerm);
    Handle h = GetResource(kTest, 1);
    ChangedResource(h);
    EXPECT_EQ(ResError(), wrPermErr);
    AddResource(NewHandle(1), kTest, 3, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    RemoveResource(h);
    EXPECT_EQ(ResError(), rmvResFailed);
    CloseResFile(readOnly);

    int16_t ref = OpenResFile(path, fsRdWrPerm);
    // Fetched again, since closing the read-only file disposed of the earlier handle.
    h = GetResource(kTest, 1);
    AddResource(NewHandle(1), kTest, 1, nullptr);
    EXPECT_EQ(ResError(), addResFailed) << "type and id already used";
    AddResource(h, kTest, 5, nullptr);
    EXPECT_EQ(ResError(), addResFailed) << "already a resource";
    ChangedResource(GetResource(kTest, 2));
    EXPECT_EQ(ResError(), resAttrErr) << "protected";
    ChangedResource(h);
    EXPECT_FALSE(HGetState(h) & kHandlePurgeableMask) << "a changed resource cannot be purged";
    // The change is so far in memory alone. Release and detach are both refused, so h stays valid
    // for the steps that follow.
    ReleaseResource(h);
    EXPECT_EQ(ResError(), resAttrErr) << "releasing would lose the change";
    DetachResource(h);
    EXPECT_EQ(ResError(), resAttrErr);
    // Opening a second file makes it current, and h now belongs to a file below it.
    int16_t other = OpenResFile(WriteFile("b.rsrc", Image({})));
    RemoveResource(h);
    EXPECT_EQ(ResError(), rmvResFailed) << "only from the current file";
    UseResFile(ref);
    // New ids start at 128, as lower ones are reserved for the system by convention. The ids 1 and
    // 2 in this file do not affect the answer.
    EXPECT_EQ(Unique1ID(kTest), 128);
    CloseResFile(other);
}

// Swaps every 16-bit word and counts its calls by direction.
struct FlipCounts {
    // Calls on the way from the file into memory.
    int load = 0;
    // Calls on the way from memory to the file.
    int write = 0;
    // What the flipper returns. Any value but noErr makes it leave the data untouched.
    OSStatus answer = noErr;
};

// The native flag tells the direction: true means the data is in machine order now and is about to
// be written. Calls are counted before the answer is looked at, so refused and declined ones count
// too.
OSStatus SwapWords(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean native, void* refCon)
{
    auto* counts = static_cast<FlipCounts*>(refCon);
    EXPECT_EQ(domain, kCoreEndianResourceManagerDomain);
    EXPECT_EQ(type, kFlip);
    (native ? counts->write : counts->load)++;
    if (counts->answer != noErr)
        return counts->answer;
    auto* bytes = static_cast<uint8_t*>(data);
    // Comparing i + 1 with size leaves an odd last byte alone and also copes with size 0, where
    // size - 1 would wrap round. With 3 bytes, 0 and 1 are swapped and 2 stays.
    for (uint32_t i = 0; i + 1 < size; i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return noErr;
}

class ResourceFlipperTest : public ResourceManagerTest {
protected:
    void SetUp() override
    {
        ResourceManagerTest::SetUp();
        // The registry keeps the address of counts_, a member of this fixture, so the entry must
        // be taken out again before the fixture is destroyed.
        ASSERT_EQ(RegisterResourceFlipper(kFlip, SwapWords, &counts_), noErr);
    }
    void TearDown() override
    {
        // The files are closed first, because closing can still write changed resources and so
        // call the flipper. After that the registration is removed, and tests that expect no
        // flipper for this type find none.
        ResourceManagerTest::TearDown();
        RegisterResourceFlipper(kFlip, nullptr);
    }
    FlipCounts counts_;
};

TEST_F(ResourceFlipperTest, RunsOncePerLoad)
{
    OpenResFile(WriteFile("a.rsrc", Image({{kFlip, 1, 0, false, "", {0x12, 0x34}}, {kTest, 1, 0, false, "", {0x12, 0x34}}})));
    Handle h = GetResource(kFlip, 1);
    EXPECT_EQ(Bytes(h), (std::vector<uint8_t>{0x34, 0x12}));
    // Neither of these two calls reads the file again, so the resource in memory must not be
    // flipped a second time, which would undo the first.
    GetResource(kFlip, 1);
    Get1IndResource(kFlip, 1);
    EXPECT_EQ(counts_.load, 1);
    EmptyHandle(h);
    LoadResource(h);
    EXPECT_EQ(counts_.load, 2) << "a purged resource is loaded, and flipped, again";
    ReleaseResource(h);
    EXPECT_EQ(Bytes(GetResource(kFlip, 1)), (std::vector<uint8_t>{0x34, 0x12}));
    EXPECT_EQ(counts_.load, 3);
    EXPECT_EQ(Bytes(GetResource(kTest, 1)), (std::vector<uint8_t>{0x12, 0x34})) << "other types stay as stored";
    EXPECT_EQ(counts_.write, 0);
}

TEST_F(ResourceFlipperTest, WritingFlipsACopyBack)
{
    std::string path = WriteFile("a.rsrc", Image({{kFlip, 1, 0, false, "", {0x12, 0x34}}}));
    int16_t ref = OpenResFile(path, fsRdWrPerm);
    Handle h = GetResource(kFlip, 1);
    (*h)[0] = 0x78;   // machine order: 0x5678
    (*h)[1] = 0x56;
    // In memory the bytes are 78 56, which a little-endian machine reads as 0x5678. The file must
    // receive them as 56 78.
    ChangedResource(h);
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    EXPECT_EQ(counts_.write, 1);
    EXPECT_EQ(Bytes(h), (std::vector<uint8_t>{0x78, 0x56})) << "the handle stays in machine order";
    EXPECT_EQ(ReadFile(path).resources[0].data, (std::vector<uint8_t>{0x56, 0x78}));
    // Writing works on a copy, so the resource does not have to be loaded and flipped again
    // afterwards.
    EXPECT_EQ(counts_.load, 1);
}

TEST_F(ResourceFlipperTest, RefusalAndDeclineAnswers)
{
    std::string path = WriteFile("a.rsrc", Image({{kFlip, 1, 0, false, "", {0x12, 0x34}}}));
    int16_t ref = OpenResFile(path, fsRdWrPerm);
    counts_.answer = resAttrErr;   // "size does not agree with the counts"
    // Any error other than kFlipperDeclinedErr stops the load and becomes ResError. Nothing of the
    // failed load is kept: the next GetResource asks the flipper again.
    EXPECT_EQ(GetResource(kFlip, 1), nullptr);
    EXPECT_EQ(ResError(), resAttrErr);
    counts_.answer = kFlipperDeclinedErr;
    Handle h = GetResource(kFlip, 1);
    ASSERT_TRUE(h);
    EXPECT_EQ(Bytes(h), (std::vector<uint8_t>{0x12, 0x34})) << "declined: delivered as stored";
    ChangedResource(h);
    counts_.answer = resAttrErr;
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), resAttrErr) << "a refused write keeps the change in memory";
    // Release is still refused, which shows that the resource counts as changed after the failed
    // write.
    ReleaseResource(h);
    EXPECT_EQ(ResError(), resAttrErr);
    counts_.answer = noErr;
    // With the flipper willing again, the pending change goes out without another ChangedResource.
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
}

TEST_F(ResourceManagerTest, FlipperRegistry)
{
    CoreEndianFlipProc proc = nullptr;
    EXPECT_EQ(CoreEndianGetFlipper(kCoreEndianResourceManagerDomain, kFlip, &proc, nullptr), paramErr);
    // Domain 0 is not the Resource Manager's domain, so the flipper is refused.
    EXPECT_EQ(CoreEndianInstallFlipper(0, kFlip, SwapWords, nullptr), paramErr);
    EXPECT_EQ(CoreEndianInstallFlipper(kCoreEndianResourceManagerDomain, kFlip, SwapWords, nullptr), noErr);
    EXPECT_EQ(CoreEndianGetFlipper(kCoreEndianResourceManagerDomain, kFlip, &proc, nullptr), noErr);
    EXPECT_EQ(proc, SwapWords);
    // Installing a null procedure takes the entry out, and the lookup below fails again as it did
    // at the start.
    EXPECT_EQ(CoreEndianInstallFlipper(kCoreEndianResourceManagerDomain, kFlip, nullptr, nullptr), noErr);
    EXPECT_EQ(CoreEndianGetFlipper(kCoreEndianResourceManagerDomain, kFlip, &proc, nullptr), paramErr);
}

// One call of GetIndString with the text it must give; why is printed when the comparison fails.
struct IndStringCase {
    int16_t list;
    int16_t index;
    const char* want;
    const char* why;
};

constexpr IndStringCase kIndStringCases[] = {
    {128, 1, "one", "first string"},
    {128, 3, "three", "last string"},
    {128, 2, "", "an empty string"},
    {128, 0, "", "index 0"},
    {128, 4, "", "past the count"},
    {128, -1, "", "negative index"},
    {129, 1, "x", "a list whose count overstates its strings"},
    {129, 2, "", "the missing string of that list"},
    {130, 1, "", "a string running past the end"},
    {999, 1, "", "no such list"},
};

TEST_F(ResourceManagerTest, GetIndStringAnswersEveryIndex)
{
    ResType strList = FOUR_CHAR_CODE("STR#");
    // A string list is a two-byte count, high byte first, then Pascal strings. List 128 holds 3:
    // "one", an empty one and "three". List 129 claims 3 but ends after "x", and the string in
    // list 130 claims 9 characters where 1 is left.
    OpenResFile(WriteFile("s.rsrc", Image({{strList, 128, 0, false, "", {0, 3, 3, 'o', 'n', 'e', 0, 5, 't', 'h', 'r', 'e', 'e'}},
                                           {strList, 129, 0, false, "", {0, 3, 1, 'x'}},
                                           {strList, 130, 0, false, "", {0, 1, 9, 'a'}},
                                           {FOUR_CHAR_CODE("STR "), 5, 0, false, "", {2, 'h', 'i'}}})));
    for (const IndStringCase& c : kIndStringCases) {
        Str255 text;
        // Filled so that an untouched buffer is noticed: its length byte would be 0x55, or 85
        // characters, and would not pass for the empty string that most failing cases must give.
        std::memset(text, 0x55, sizeof text);
        GetIndString(text, c.list, c.index);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), c.want) << c.why;
    }
    StringHandle s = GetString(5);
    ASSERT_TRUE(s);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(*s + 1), (*s)[0]), "hi");
    EXPECT_FALSE(GetString(6));
    EXPECT_EQ(ResError(), resNotFound);
}

TEST(ShareFolder, EnvironmentOverridesTheExecutablesFolder)
{
    const char* saved = std::getenv("CORVANTINE_SHARE");
    // Copied at once, because the pointer from getenv may become invalid when setenv changes the
    // variable.
    std::string keep = saved ? saved : "";
    setenv("CORVANTINE_SHARE", "/some/where", 1);
    EXPECT_EQ(ShareFolderPath(), "/some/where");
    unsetenv("CORVANTINE_SHARE");
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    // The folder is found from the executable's place, two levels up: a program /opt/x/bin/t gives
    // /opt/x/share/corvantine.
    EXPECT_EQ(ShareFolderPath(), (exe.parent_path().parent_path() / "share" / "corvantine").string());
    if (saved)
        setenv("CORVANTINE_SHARE", keep.c_str(), 1);
}

}  // namespace
