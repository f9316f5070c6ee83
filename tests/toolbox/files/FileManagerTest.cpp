// FileManagerTest.cpp - creating, reading, writing, renaming and deleting files by FSSpec, Finder
// information, long names, the catalog, and the private temporary folder.
#include "toolbox/files/Files.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

using test_support::ScopedEnv;
using test_support::ScratchFolder;

// Puts the length in front of the text: "b" becomes the bytes 1, 'b', and an empty text becomes a
// single 0. The length is one byte, so the text must not pass 255 bytes. The vector owns the bytes
// and has to outlive the call that gets its data().
std::vector<unsigned char> Pascal(const std::string& text)
{
    const std::string bytes = std::string(1, static_cast<char>(text.size())) + text;
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::string Leaf(const FSSpec& spec)
{
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

// A missing file reads as an empty string, just like an empty one, so a test that cares about the
// difference also has to ask Exists.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Uses lstat, so a symbolic link counts as present by itself, whether or not its target exists.
bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The expected code is a parameter because fnfErr is a normal answer here: for a file not yet made
// the spec is still filled in, and the tests hand it to FSpCreate.
FSSpec SpecOf(const std::string& path, OSErr expected)
{
    FSSpec spec{};
    const auto name = Pascal(path);
    EXPECT_EQ(FSMakeFSSpec(0, 0, name.data(), &spec), expected) << path;
    return spec;
}

std::string PathOf(const FSRef& ref)
{
    UInt8 path[4096];
    EXPECT_EQ(FSRefMakePath(&ref, path, sizeof path), noErr);
    return reinterpret_cast<const char*>(path);
}

// The item must already exist, while SpecOf can also describe one still to be made.
FSRef RefOf(const std::string& path)
{
    FSRef ref{};
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr) << path;
    return ref;
}

// Widens each byte to one UTF-16 unit, which is right for ASCII only. No terminator is added, so
// callers pass the count: "new.txt" is 7 units.
std::vector<UniChar> Utf16(const std::string& ascii)
{
    return std::vector<UniChar>(ascii.begin(), ascii.end());
}

// Tries to set a user attribute on a throwaway file, since some file systems refuse them. Tests
// that need stored Finder information ask here first and skip those checks if it fails. The probe
// is removed again so that it does not stay among the folder's entries.
bool VolumeKeepsUserAttributes(const std::string& folder)
{
    const std::string probe = folder + "/probe";
    std::ofstream(probe) << "";
    const bool kept = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    unlink(probe.c_str());
    return kept;
}

TEST(FileManager, CreateWriteReadEOFAndDeleteRoundTrip)
{
    ScratchFolder dir("files-fm");
    FSSpec spec = SpecOf(dir.Path("data.bin"), fnfErr);
    ASSERT_EQ(FSpCreate(&spec, FOUR_CHAR_CODE("VAZ7"), FOUR_CHAR_CODE("QVU7"), 0), noErr);
    EXPECT_EQ(FSpCreate(&spec, 0, 0, 0), dupFNErr) << "creating is exclusive";

    FSIORefNum ref = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdWrPerm, &ref), noErr);
    // The count goes both ways: the bytes wanted on the way in, the bytes moved on the way out. It
    // is therefore set again before each read.
    int32_t count = 10;
    ASSERT_EQ(FSWrite(ref, &count, "0123456789"), noErr);
    EXPECT_EQ(count, 10);
    int32_t mark = -1, eof = -1;
    EXPECT_EQ(GetFPos(ref, &mark), noErr);
    EXPECT_EQ(mark, 10);
    // Reading 4 bytes from position 3 gives "3456" and leaves the mark at 7. Of the 10 bytes 3
    // remain, so the next request for 8 returns eofErr but still delivers those 3 and says so in
    // count.
    ASSERT_EQ(SetFPos(ref, fsFromStart, 3), noErr);
    char buffer[16] = {};
    count = 4;
    ASSERT_EQ(FSRead(ref, &count, buffer), noErr);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    count = 8;
    EXPECT_EQ(FSRead(ref, &count, buffer), eofErr) << "three bytes remain";
    EXPECT_EQ(count, 3);
    // Position 11 lies past the end at 10, which is eofErr. From the mark at 10, a step of -20
    // would land at -10, before the start, which is posErr.
    EXPECT_EQ(SetFPos(ref, fsFromStart, 11), eofErr);
    EXPECT_EQ(SetFPos(ref, fsFromMark, -20), posErr);

    ASSERT_EQ(SetEOF(ref, 6), noErr);
    EXPECT_EQ(GetEOF(ref, &eof), noErr);
    EXPECT_EQ(eof, 6);
    EXPECT_EQ(GetFPos(ref, &mark), noErr);
    EXPECT_EQ(mark, 6) << "a mark past the new end moves to it";
    // Growing the file from 6 to 8 fills the gap with zero bytes, as the final content check
    // shows. The refused length of -1 must leave the 8 in place.
    ASSERT_EQ(SetEOF(ref, 8), noErr);
    EXPECT_EQ(SetEOF(ref, -1), paramErr);
    EXPECT_EQ(FSpDelete(&spec), fBsyErr) << "an open file is not deleted";
    ASSERT_EQ(FSClose(ref), noErr);
    EXPECT_EQ(FSClose(ref), rfNumErr);
    // The length 8 is given explicitly because a string built from the bare literal would stop at
    // the first zero byte.
    EXPECT_EQ(ReadBytes(dir.Path("data.bin")), std::string("012345\0\0", 8));

    ASSERT_EQ(FSpDelete(&spec), noErr);
    EXPECT_FALSE(Exists(dir.Path("data.bin")));
    EXPECT_EQ(FSpDelete(&spec), fnfErr);
    EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), fnfErr);

    // A folder goes only when empty.
    ASSERT_EQ(mkdir(dir.Path("sub").c_str(), 0755), noErr);
    std::ofstream(dir.Path("sub/x")) << "x";
    FSRef sub = RefOf(dir.Path("sub"));
    // The same reference is refused while x is inside and accepted once x is gone, so the check
    // for emptiness is made at the time of the call.
    EXPECT_EQ(FSDeleteObject(&sub), fBsyErr);
    unlink(dir.Path("sub/x").c_str());
    EXPECT_EQ(FSDeleteObject(&sub), noErr);
    EXPECT_FALSE(Exists(dir.Path("sub")));
}

TEST(FileManager, FinderInfoIsKeptOrReadFromTheExtension)
{
    ScratchFolder dir("files-finfo");
    FSSpec made = SpecOf(dir.Path("chart"), fnfErr);
    ASSERT_EQ(FSpCreate(&made, FOUR_CHAR_CODE("VAZ7"), FOUR_CHAR_CODE("QVU7"), 0), noErr);
    FInfo info{};
    // Type and creator are kept in a user attribute, so they can be read back only where the
    // volume accepts one.
    if (VolumeKeepsUserAttributes(dir.Path())) {
        ASSERT_EQ(FSpGetFInfo(&made, &info), noErr);
        // The unary plus passes a plain value. EXPECT_EQ takes its arguments by reference, and the
        // plus avoids a reference to the structure's field.
        EXPECT_EQ(+info.fdType, FOUR_CHAR_CODE("QVU7"));
        EXPECT_EQ(+info.fdCreator, FOUR_CHAR_CODE("VAZ7"));
        info.fdFlags = 0x0400;
        info.fdLocation = Point{-3, 40};
        ASSERT_EQ(FSpSetFInfo(&made, &info), noErr);
        FInfo back{};
        ASSERT_EQ(FSpGetFInfo(&made, &back), noErr);
        EXPECT_EQ(std::memcmp(&back, &info, sizeof info), 0);
        unsigned char stored[16];
        // A result of 16 means the stored attribute is exactly 16 bytes long: a longer one would
        // fail with this buffer, a shorter one would return its own size.
        ASSERT_EQ(getxattr(dir.Path("chart").c_str(), "user.corvantine.finderinfo", stored, sizeof stored), 16);
        // The 12 bytes compared are the type, the creator, the flags 0x0400 as 04 00, and the
        // first coordinate -3 as ff fd. The order on disk is thus fixed and does not depend on the
        // processor.
        EXPECT_EQ(std::memcmp(stored, "QVU7VAZ7\x04\x00\xff\xfd\x00\x28", 12), 0) << "big-endian on disk";
    }

    // Files made elsewhere take their type from the extension, in any case.
    const struct {
        // Only the last extension counts, so h.pdf.zip is looked up as zip and gets 0. A leading
        // dot starts a hidden name and not an extension, so .pdf gets 0 as well.
        const char* name;
        OSType type;
    } cases[] = {
        {"a.TXT", FOUR_CHAR_CODE("TEXT")}, {"b.pdf", FOUR_CHAR_CODE("PDF ")}, {"c.eps", FOUR_CHAR_CODE("EPSF")},
        {"d.pict", FOUR_CHAR_CODE("PICT")}, {"e.mov", FOUR_CHAR_CODE("MooV")}, {"f.qv7", FOUR_CHAR_CODE("QVU7")},
        {"g.Lb6", FOUR_CHAR_CODE("LBR6")}, {"noext", 0}, {".pdf", 0}, {"h.pdf.zip", 0},
    };
    for (const auto& c : cases) {
        // Written with an ofstream, the file carries no stored Finder information. The type must
        // come from its name, and the creator stays 0.
        std::ofstream(dir.Path(c.name)) << "x";
        FSSpec spec = SpecOf(dir.Path(c.name), noErr);
        ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr) << c.name;
        EXPECT_EQ(+info.fdType, c.type) << c.name;
        EXPECT_EQ(+info.fdCreator, 0u) << c.name;
    }
    EXPECT_STREQ(FileExtensionOfType(FOUR_CHAR_CODE("PDF ")), "pdf");
    // A type without a known extension gives a null pointer, so callers must test the result
    // before using it as a string.
    EXPECT_EQ(FileExtensionOfType(FOUR_CHAR_CODE("zzzz")), nullptr);

    FSSpec folder = SpecOf(dir.Path(), noErr);
    EXPECT_EQ(FSpGetFInfo(&folder, &info), fnfErr) << "a folder has no Finder information";
}

TEST(FileManager, LongNamesGetAHashedShortFormThatResolvesBack)
{
    ScratchFolder dir("files-long");
    const std::string longName = std::string(96, 'n') + ".qv7";   // 100 bytes
    // The name is too long for the spec, which holds 63 bytes, so it gets a short form even though
    // the file does not exist yet.
    FSSpec spec = SpecOf(dir.Path(longName), fnfErr);
    const std::string shortName = Leaf(spec);
    // The short form uses the full 63 bytes: ".qv7" takes the last 4, which leaves 59 for the
    // start of the name, the '#' and the hash.
    EXPECT_EQ(shortName.size(), 63u);
    EXPECT_EQ(shortName.substr(shortName.size() - 4), ".qv7") << "the extension stays";
    EXPECT_NE(shortName.find('#'), std::string::npos);

    // Made through the short form, the file has the long name.
    ASSERT_EQ(FSpCreate(&spec, 0, 0, 0), noErr);
    // The short form lives in the spec only. On disk there is one file, under its 100-byte name.
    EXPECT_TRUE(Exists(dir.Path(longName)));
    EXPECT_FALSE(Exists(dir.Path(shortName)));
    FSRef ref{};
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    EXPECT_EQ(PathOf(ref), dir.Path(longName));

    // A long name this run never made is found by looking in the folder; its neighbour sharing the start
    // has a short form of its own.
    const std::string other = std::string(96, 'n') + "x.qv7";
    // Made with an ofstream, so no File Manager call has created this file.
    std::ofstream(dir.Path(other)) << "other";
    FSSpec otherSpec = SpecOf(dir.Path(other), noErr);
    // Both names begin with the same 96 letters and end in .qv7, so cutting alone would give them
    // the same short form. The hash keeps them apart.
    EXPECT_NE(Leaf(otherSpec), shortName);
    FSSpec found{};
    const auto leaf = Pascal(Leaf(otherSpec));
    // Starts again from the volume, the folder id and the short name alone, so the long name has
    // to be recovered from the short one.
    ASSERT_EQ(FSMakeFSSpec(otherSpec.vRefNum, otherSpec.parID, leaf.data(), &found), noErr);
    FSIORefNum fork = 0;
    ASSERT_EQ(FSpOpenDF(&found, fsRdPerm, &fork), noErr);
    char text[8] = {};
    int32_t count = 5;
    EXPECT_EQ(FSRead(fork, &count, text), noErr);
    EXPECT_EQ(std::string(text), "other");
    FSClose(fork);

    // The short form never ends inside a UTF-8 character.
    std::string accented;
    for (int i = 0; i < 40; ++i)
        accented += "\xC3\xA9";   // é
    // Forty characters of 2 bytes make 80 bytes, enough to force shortening.
    FSSpec utf = SpecOf(dir.Path(accented), fnfErr);
    const std::string cut = Leaf(utf);
    const size_t hash = cut.rfind('#');
    ASSERT_NE(hash, std::string::npos);
    // The position of the '#' is the number of name bytes kept before it. Since each character
    // takes 2 bytes, an even position means the cut fell between two characters.
    EXPECT_EQ(hash % 2, 0u) << cut;

    ASSERT_EQ(FSpDelete(&spec), noErr);
    EXPECT_FALSE(Exists(dir.Path(longName)));
}

TEST(FileManager, NamesNeverLeaveTheirFolder)
{
    ScratchFolder dir("files-names");
    ASSERT_EQ(mkdir(dir.Path("in").c_str(), 0755), 0);
    // The file sits beside "in", so "../secret" would really reach it from there if a name were
    // allowed to climb.
    std::ofstream(dir.Path("secret")) << "s";
    std::ofstream(dir.Path("in/a")) << "a";
    std::ofstream(dir.Path("in/b")) << "b";
    FSSpec a = SpecOf(dir.Path("in/a"), noErr);
    for (const char* bad : {"../secret", "sub/x", "..", ".", "/etc/passwd"}) {
        // Starts as a copy of a so that the comparison below shows a refused call leaves the
        // caller's spec untouched.
        FSSpec spec = a;
        const auto name = Pascal(bad);
        EXPECT_EQ(+FSMakeFSSpec(a.vRefNum, a.parID, name.data(), &spec), bdNamErr) << bad;
        EXPECT_EQ(std::memcmp(&spec, &a, sizeof a), 0) << bad;
        EXPECT_EQ(FSpRename(&a, name.data()), bdNamErr) << bad;
        FSSpec forged = a;
        // Writes the bad name straight into the spec, past the check in FSMakeFSSpec. Open and
        // delete must therefore check the name themselves. The copied size includes the length
        // byte.
        std::memcpy(forged.name, name.data(), name.size());
        FSIORefNum fork = 0;
        EXPECT_EQ(FSpOpenDF(&forged, fsRdPerm, &fork), bdNamErr) << bad;
        EXPECT_EQ(FSpDelete(&forged), bdNamErr) << bad;
    }
    // Proves that none of the refused deletes above reached the file outside the folder.
    EXPECT_TRUE(Exists(dir.Path("secret")));

    // Renaming never replaces.
    const auto b = Pascal("b");
    EXPECT_EQ(FSpRename(&a, b.data()), dupFNErr);
    EXPECT_EQ(ReadBytes(dir.Path("in/b")), "b");
    const auto c = Pascal("c");
    ASSERT_EQ(FSpRename(&a, c.data()), noErr);
    EXPECT_EQ(ReadBytes(dir.Path("in/c")), "a");
    // Renaming does not update the caller's spec: a still holds the old name, which no longer
    // exists, so the same call now finds nothing.
    EXPECT_EQ(FSpRename(&a, c.data()), fnfErr);

    // The UTF-16 calls hold to the same rule.
    const FSRef in = RefOf(dir.Path("in"));
    const auto up = Utf16("../secret");
    FSRef ref{};
    EXPECT_EQ(FSMakeFSRefUnicode(&in, static_cast<UniCharCount>(up.size()), up.data(), 0, &ref), bdNamErr);
    EXPECT_EQ(FSCreateFileUnicode(&in, static_cast<UniCharCount>(up.size()), up.data(), 0, nullptr, &ref, nullptr),
              bdNamErr);
    const auto fresh = Utf16("new.txt");
    FSSpec freshSpec{};
    // Both outputs are asked for here. The call below passes null for the spec, which is optional.
    ASSERT_EQ(FSCreateFileUnicode(&in, 7, fresh.data(), 0, nullptr, &ref, &freshSpec), noErr);
    EXPECT_EQ(PathOf(ref), dir.Path("in/new.txt"));
    EXPECT_EQ(Leaf(freshSpec), "new.txt");
    EXPECT_EQ(FSCreateFileUnicode(&in, 7, fresh.data(), 0, nullptr, &ref, nullptr), dupFNErr);
    FSRef again{};
    ASSERT_EQ(FSMakeFSRefUnicode(&in, 7, fresh.data(), 0, &again), noErr);
    // Two references to the same item are equal byte for byte, whether they come from creating it
    // or from looking it up, so tests can compare them with memcmp.
    EXPECT_EQ(std::memcmp(&again, &ref, sizeof ref), 0);

    // A link in the place of a new file is not followed.
    ASSERT_EQ(symlink(dir.Path("secret").c_str(), dir.Path("in/link").c_str()), 0);
    FSSpec link = SpecOf(dir.Path("in/link"), noErr);
    // The link already occupies the name, so creation fails. Following it would have opened secret
    // instead of making a new file.
    EXPECT_EQ(FSpCreate(&link, 0, 0, 0), dupFNErr);
}

TEST(FileManager, CatalogInfoSizesFlagsDatesAndParents)
{
    ScratchFolder dir("files-cat");
    std::ofstream(dir.Path("f.txt")) << std::string(1000, 'x');
    ASSERT_EQ(mkdir(dir.Path("d").c_str(), 0755), 0);
    std::ofstream(dir.Path("d/1")) << "";
    std::ofstream(dir.Path("d/2")) << "";
    const FSRef file = RefOf(dir.Path("f.txt"));
    const FSSpec folderSpec = SpecOf(dir.Path(), noErr);
    const FSSpec fileSpec = SpecOf(dir.Path("f.txt"), noErr);

    FSCatalogInfo info{};
    HFSUniStr255 name{};
    FSSpec spec{};
    FSRef parent{};
    const FSCatalogInfoBitmap all = kFSCatInfoNodeFlags | kFSCatInfoParentDirID | kFSCatInfoNodeID |
                                    kFSCatInfoContentMod | kFSCatInfoDataSizes | kFSCatInfoFinderInfo |
                                    kFSCatInfoValence | kFSCatInfoCreateDate;
    // One call fills four separate outputs. The bitmap governs only the catalog record; name, spec
    // and parent are returned because their pointers are not null.
    ASSERT_EQ(FSGetCatalogInfo(&file, all, &info, &name, &spec, &parent), noErr);
    EXPECT_EQ(+info.nodeFlags, 0);
    EXPECT_EQ(+info.dataLogicalSize, 1000u);
    // Disk space is handed out in blocks, so the physical size may be larger than the 1000 bytes
    // of content.
    EXPECT_GE(+info.dataPhysicalSize, 1000u);
    EXPECT_EQ(+info.rsrcLogicalSize, 0u);
    // The catalog record holds the id unsigned and the spec holds it signed, so the value is
    // converted before the comparison.
    EXPECT_EQ(+info.parentDirID, static_cast<uint32_t>(int32_t{fileSpec.parID}));
    EXPECT_EQ(+info.volume, fileSpec.vRefNum);
    // The whole structure is compared, so the bytes of the name field after the 5 used ones must
    // match too.
    EXPECT_EQ(std::memcmp(&spec, &fileSpec, sizeof spec), 0);
    EXPECT_EQ(+name.length, 5);
    EXPECT_EQ(+name.unicode[0], u'f');
    EXPECT_EQ(PathOf(parent), dir.Path());
    // The record carries Finder information as raw bytes, so they are copied into an FInfo instead
    // of being read through a cast pointer. The type comes from the .txt extension.
    FInfo finder;
    std::memcpy(&finder, info.finderInfo, sizeof finder);
    EXPECT_EQ(+finder.fdType, FOUR_CHAR_CODE("TEXT"));
    struct stat state;
    ASSERT_EQ(stat(dir.Path("f.txt").c_str(), &state), 0);
    // The date is split into a high part and the low 32 bits. The high part is widened to 64 bits
    // before the shift so that no bits are lost. The offset of 2082844800 is the 24107 days from
    // 1904 to 1970, times 86400.
    const uint64_t seconds = uint64_t{info.contentModDate.highSeconds} << 32 | info.contentModDate.lowSeconds;
    EXPECT_EQ(seconds, static_cast<uint64_t>(state.st_mtime) + 2082844800u) << "seconds since 1904";

    // The content date can be set; the caller bumps it by a second.
    FSCatalogInfo bumped = info;
    // Moves the date by a single second, so a store that rounded more coarsely would fail the
    // check.
    bumped.contentModDate.lowSeconds += 1;
    ASSERT_EQ(FSSetCatalogInfo(&file, kFSCatInfoContentMod, &bumped), noErr);
    ASSERT_EQ(stat(dir.Path("f.txt").c_str(), &state), 0);
    EXPECT_EQ(static_cast<uint64_t>(state.st_mtime) + 2082844800u, seconds + 1);
    EXPECT_EQ(FSSetCatalogInfo(&file, kFSCatInfoDataSizes, &bumped), paramErr) << "sizes are not set";

    // A locked file, a folder and its count.
    chmod(dir.Path("f.txt").c_str(), 0444);
    ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr), noErr);
    // Mode 0444 has no write permission for anyone, and that is what the lock flag reports.
    EXPECT_EQ(+info.nodeFlags, kFSNodeLockedMask);
    const FSRef folder = RefOf(dir.Path("d"));
    ASSERT_EQ(FSGetCatalogInfo(&folder, all, &info, nullptr, nullptr, nullptr), noErr);
    EXPECT_EQ(+info.nodeFlags, kFSNodeIsDirectoryMask);
    // The count covers the two files in d, while a folder's own data size is reported as 0.
    EXPECT_EQ(+info.valence, 2u);
    EXPECT_EQ(+info.dataLogicalSize, 0u);
    EXPECT_EQ(+info.parentDirID, static_cast<uint32_t>(int32_t{SpecOf(dir.Path("d"), noErr).parID}));

    // Walking up by parents ends at the volume's root, id 2, whose parent is 1.
    FSRef at = RefOf(dir.Path());
    int steps = 0;
    uint32_t id = 0;
    // The limit of 64 steps ends the test with a failure, and not a hang, if the parents ever
    // formed a loop.
    for (; steps < 64; ++steps) {
        FSRef up{};
        ASSERT_EQ(FSGetCatalogInfo(&at, kFSCatInfoNodeID | kFSCatInfoParentDirID, &info, nullptr, nullptr, &up),
                  noErr);
        // The id is kept before the test for the end, so after the break it is the id of the root
        // itself.
        id = info.nodeID;
        if (info.parentDirID == static_cast<uint32_t>(fsRtParID))
            break;
        at = up;
    }
    EXPECT_EQ(id, static_cast<uint32_t>(fsRtDirID));
    EXPECT_LT(steps, 64);
    // The scratch folder must not itself be the root, or the walk above would end without climbing
    // at all.
    EXPECT_NE(int32_t{folderSpec.parID}, fsRtParID);

    // The same item as a file URL and back.
    CFURLRef url = CFURLCreateFromFSRef(nullptr, &file);
    ASSERT_NE(url, nullptr);
    FSRef back{};
    EXPECT_TRUE(CFURLGetFSRef(url, &back));
    EXPECT_EQ(std::memcmp(&back, &file, sizeof back), 0);
    // The Create call gave the test its own reference to the URL, which has to be released here.
    CFRelease(url);
}

TEST(FileManager, TemporaryFolderIsPrivateMadeOnceAndReused)
{
    ScratchFolder base("files-tmpdir");
    // Points the temporary place at the scratch folder, so the test neither finds nor leaves
    // anything in the real one.
    const ScopedEnv tmpdir("TMPDIR", base.Path());
    FSVolumeRefNum volume = 0;
    int32_t dirID = 0;
    // Asked first, before anything is made: the folder is missing, and a lookup that may not
    // create must say so.
    EXPECT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kDontCreateFolder, &volume, &dirID), fnfErr);
    ASSERT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &volume, &dirID), noErr);
    // The effective user id is part of the name, so user 1000 gets corvantine-1000 and users
    // sharing one temporary place do not collide.
    const std::string expected = base.Path("corvantine-" + std::to_string(geteuid()));
    struct stat info;
    ASSERT_EQ(lstat(expected.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits. What remains must be exactly 0700, access for the owner
    // alone.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    FSVolumeRefNum volume2 = 0;
    int32_t dirID2 = 0;
    // A different folder kind leads to the same folder, and the second request reuses it.
    ASSERT_EQ(FindFolder(kOnSystemDisk, kChewableItemsFolderType, kCreateFolder, &volume2, &dirID2), noErr);
    EXPECT_EQ(dirID2, dirID);
    EXPECT_EQ(volume2, volume);
    // Permission to create does not help an unknown kind: there is no place to map it to.
    EXPECT_EQ(FindFolder(kOnSystemDisk, FOUR_CHAR_CODE("zzzz"), kCreateFolder, &volume2, &dirID2), fnfErr);

    // Temporary files: new, exclusive, in that folder, never the same name twice.
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        FSSpec spec{};
        ASSERT_EQ(FSpCreateTemporaryFile("QVTEMP/../x", 0, FOUR_CHAR_CODE("TEXT"), &spec), noErr);
        EXPECT_EQ(int32_t{spec.parID}, dirID);
        // The slashes in the prefix become underscores, so the ".." between them is harmless text
        // inside one file name. Finding the prefix at position 0 means the name starts with it,
        // and a part that differs from file to file follows the dash.
        EXPECT_EQ(Leaf(spec).rfind("QVTEMP_.._x-", 0), 0u) << Leaf(spec);
        EXPECT_TRUE(Exists(expected + "/" + Leaf(spec)));
        names.insert(Leaf(spec));
    }
    // The set drops duplicates, so a size of 3 means three different names.
    EXPECT_EQ(names.size(), 3u);
}

TEST(FileManager, AFolderPlantedInTheTemporaryPlaceIsNotUsed)
{
    ScratchFolder base("files-planted");
    ASSERT_EQ(mkdir(base.Path("elsewhere").c_str(), 0777), 0);
    const std::string name = "corvantine-" + std::to_string(geteuid());
    // The link takes the exact name that FindFolder would use and leads to a folder open to
    // everyone. Following it would put private files there.
    ASSERT_EQ(symlink(base.Path("elsewhere").c_str(), base.Path(name).c_str()), 0);
    const ScopedEnv tmpdir("TMPDIR", base.Path());
    FSVolumeRefNum volume = 0;
    int32_t dirID = 0;
    ASSERT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &volume, &dirID), noErr);
    FSSpec spec{};
    ASSERT_EQ(FSpCreateTemporaryFile("t", 0, 0, &spec), noErr);
    FSRef ref{};
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    const std::string path = PathOf(ref);
    // The taken name is given up for another with a dash and a suffix, still inside the same
    // temporary place.
    EXPECT_EQ(path.rfind(base.Path(name) + "-", 0), 0u) << path;
    const std::string folder = path.substr(0, path.rfind('/'));
    struct stat info;
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    // The replacement folder must be just as private as the usual one.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(ReadBytes(base.Path("elsewhere/" + Leaf(spec))), "") << "nothing lands in the planted folder";
    // ReadBytes gives an empty string for a missing file and for an empty one, so only this check
    // shows that the file is not there.
    EXPECT_FALSE(Exists(base.Path("elsewhere/" + Leaf(spec))));
}

}  // namespace

namespace {

TEST(FileManager, ClassicCatalogRecordByNameIndexAndFolderId)
{
    ScratchFolder dir("files-pbcat");
    std::ofstream(dir.Path("b.txt")) << "12345";
    std::ofstream(dir.Path("a.pdf")) << "";
    ASSERT_EQ(mkdir(dir.Path("c").c_str(), 0755), 0);
    chmod(dir.Path("b.txt").c_str(), 0444);
    const FSSpec b = SpecOf(dir.Path("b.txt"), noErr);

    CInfoPBRec pb{};
    // The buffer is input for a lookup by name and output for a lookup by index or id, so it has
    // the full Str255 size.
    Str255 name;
    const auto bName = Pascal("b.txt");
    std::memcpy(name, bName.data(), bName.size());
    pb.hFileInfo.ioNamePtr = name;
    pb.hFileInfo.ioVRefNum = b.vRefNum;
    pb.hFileInfo.ioDirID = b.parID;
    // The index is 0 from the zeroed record, which selects the lookup by name in the given folder.
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    EXPECT_EQ(+pb.hFileInfo.ioFlAttrib, kioFlAttribLockedMask);
    EXPECT_EQ(+pb.hFileInfo.ioFlLgLen, 5);
    EXPECT_EQ(+pb.hFileInfo.ioFlParID, int32_t{b.parID});
    EXPECT_EQ(+pb.hFileInfo.ioFlFndrInfo.fdType, FOUR_CHAR_CODE("TEXT"));

    // By index, in name order; past the end nothing.
    const char* expected[] = {"a.pdf", "b.txt", "c"};
    // The index counts from 1, so the expected name is at i - 1.
    for (int16_t i = 1; i <= 3; ++i) {
        // Rebuilt for each round because the call writes its answer into the same record it reads
        // its question from.
        pb = CInfoPBRec{};
        pb.hFileInfo.ioNamePtr = name;
        pb.hFileInfo.ioVRefNum = b.vRefNum;
        pb.hFileInfo.ioDirID = b.parID;
        pb.hFileInfo.ioFDirIndex = i;
        ASSERT_EQ(PBGetCatInfoSync(&pb), noErr) << i;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), expected[i - 1]);
        // Only the third entry, c, is a folder, so the directory bit must be set for it and clear
        // for the two files.
        EXPECT_EQ((pb.hFileInfo.ioFlAttrib & kioFlAttribDirMask) != 0, i == 3) << i;
    }
    pb.hFileInfo.ioFDirIndex = 4;
    // The record still holds the answer for c, so the id of the folder to search is put back
    // before the next question.
    pb.hFileInfo.ioDirID = b.parID;
    EXPECT_EQ(PBGetCatInfoSync(&pb), fnfErr);

    // A folder by its id, then its parents, up to the volume's root (2, whose parent is 1).
    int32_t id = b.parID;
    int steps = 0;
    for (; steps < 64 && id != fsRtDirID; ++steps) {
        pb = CInfoPBRec{};
        pb.dirInfo.ioNamePtr = name;
        pb.dirInfo.ioVRefNum = b.vRefNum;
        // An index of -1 asks about the folder whose id is in ioDrDirID. The name buffer is then
        // output only, and what it held before does not matter.
        pb.dirInfo.ioFDirIndex = -1;
        pb.dirInfo.ioDrDirID = id;
        ASSERT_EQ(PBGetCatInfoSync(&pb), noErr) << id;
        EXPECT_EQ(+pb.dirInfo.ioDrDirID, id);
        // Checked on the first step only, where the id is that of the scratch folder: it holds
        // b.txt, a.pdf and c, and its name is the last part of its path.
        if (steps == 0) {
            EXPECT_EQ(+pb.dirInfo.ioDrNmFls, 3);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]),
                      dir.Path().substr(dir.Path().rfind('/') + 1));
        }
        // The parent becomes the next question, so the loop climbs one folder per round until it
        // reaches id 2.
        id = pb.dirInfo.ioDrParID;
    }
    EXPECT_EQ(id, fsRtDirID);
    // No name buffer is set this time: a lookup by id works without one.
    pb = CInfoPBRec{};
    pb.dirInfo.ioVRefNum = b.vRefNum;
    pb.dirInfo.ioFDirIndex = -1;
    pb.dirInfo.ioDrDirID = fsRtDirID;
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    EXPECT_EQ(+pb.dirInfo.ioDrParID, fsRtParID);
    pb.dirInfo.ioDrDirID = 999999;
    // An id that belongs to no folder gives dirNFErr, which is distinct from the fnfErr for a
    // missing entry in an existing folder.
    EXPECT_EQ(PBGetCatInfoSync(&pb), dirNFErr);
}

TEST(FileManager, CatalogInfoSetsLockPermissionsDatesAndFinderInfo)
{
    ScratchFolder dir("files-setcat");
    std::ofstream(dir.Path("f.txt")) << "abc";
    // Sets the mode outright, since the mode of a newly written file depends on the umask of the
    // process.
    chmod(dir.Path("f.txt").c_str(), 0664);
    const FSRef file = RefOf(dir.Path("f.txt"));
    // Reads the mode from the disk at each call, so the checks do not rely on what the File
    // Manager reports about itself.
    auto mode = [&] {
        struct stat state;
        EXPECT_EQ(stat(dir.Path("f.txt").c_str(), &state), 0);
        return state.st_mode & 07777;
    };
    const FSCatalogInfoBitmap all = kFSCatInfoNodeFlags | kFSCatInfoCreateDate | kFSCatInfoContentMod |
                                    kFSCatInfoAttrMod | kFSCatInfoAccessDate | kFSCatInfoBackupDate |
                                    kFSCatInfoPermissions | kFSCatInfoFinderInfo;
    FSCatalogInfo info{};
    ASSERT_EQ(FSGetCatalogInfo(&file, all, &info, nullptr, nullptr, nullptr), noErr);
    FSPermissionInfo permissions;
    std::memcpy(&permissions, info.permissions, sizeof permissions);
    EXPECT_EQ(+permissions.userID, geteuid());
    EXPECT_EQ(permissions.mode & 07777, 0664u);
    EXPECT_TRUE(S_ISREG(permissions.mode));
    // The two bits are read (4) and write (2), which the owner has under mode 0664.
    EXPECT_EQ(permissions.userAccess & 0x06, 0x06);

    // What was read can be written back whole, and changes nothing.
    ASSERT_EQ(FSSetCatalogInfo(&file, all, &info), noErr);
    // The record says "not locked" about a file that is already writable. That must change
    // nothing: treated as an unlock it could cost the group its write permission, as the step to
    // 0644 below shows.
    EXPECT_EQ(mode(), 0664u);

    // Lock: every write permission goes; unlocking gives the owner's back.
    FSCatalogInfo change = info;
    change.nodeFlags = kFSNodeLockedMask;
    ASSERT_EQ(FSSetCatalogInfo(&file, kFSCatInfoNodeFlags, &change), noErr);
    // Removing the write bits 0222 from 0664 leaves 0444.
    EXPECT_EQ(mode(), 0444u);
    FSCatalogInfo read{};
    ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNodeFlags, &read, nullptr, nullptr, nullptr), noErr);
    EXPECT_EQ(+read.nodeFlags, kFSNodeLockedMask);
    change.nodeFlags = 0;
    ASSERT_EQ(FSSetCatalogInfo(&file, kFSCatInfoNodeFlags, &change), noErr);
    // Unlocking adds only the owner's write bit: 0444 becomes 0644 and not the earlier 0664,
    // because the lock does not remember the group's permission.
    EXPECT_EQ(mode(), 0644u);

    // Permissions: the mode's bits; a file is never given to someone else, and a refused call changes nothing.
    permissions.mode = 0600;
    std::memcpy(change.permissions, &permissions, sizeof permissions);
    ASSERT_EQ(FSSetCatalogInfo(&file, kFSCatInfoPermissions, &change), noErr);
    EXPECT_EQ(mode(), 0600u);
    FSPermissionInfo other = permissions;
    // The mode is changed along with the owner, so a call that applied the mode before refusing
    // the owner would be caught by the check for 0600.
    other.userID += 1;
    other.mode = 0777;
    std::memcpy(change.permissions, &other, sizeof other);
    EXPECT_EQ(FSSetCatalogInfo(&file, kFSCatInfoPermissions, &change), permErr);
    EXPECT_EQ(mode(), 0600u);
    change.nodeFlags = kFSNodeLockedMask;
    // The valence cannot be set. The whole bitmap has to be checked before the first change, or
    // the file would be locked although the call failed.
    EXPECT_EQ(FSSetCatalogInfo(&file, kFSCatInfoNodeFlags | kFSCatInfoValence, &change), paramErr);
    EXPECT_EQ(mode(), 0600u) << "a refused bit leaves the lock alone too";

    // Dates: content and access times.
    change.contentModDate = info.contentModDate;
    // The two dates move by different amounts, 3600 and 7200 seconds, so exchanging them would not
    // go unnoticed.
    change.contentModDate.lowSeconds -= 3600;
    change.accessDate = info.accessDate;
    change.accessDate.lowSeconds -= 7200;
    ASSERT_EQ(FSSetCatalogInfo(&file, kFSCatInfoContentMod | kFSCatInfoAccessDate, &change), noErr);
    ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoContentMod | kFSCatInfoAccessDate, &read, nullptr, nullptr, nullptr),
              noErr);
    EXPECT_EQ(+read.contentModDate.lowSeconds, info.contentModDate.lowSeconds - 3600);
    EXPECT_EQ(+read.accessDate.lowSeconds, info.accessDate.lowSeconds - 7200);

    // Finder information together with the lock: the file ends locked and typed.
    if (VolumeKeepsUserAttributes(dir.Path())) {
        FInfo finder{};
        finder.fdType = FOUR_CHAR_CODE("QVU7");
        finder.fdCreator = FOUR_CHAR_CODE("VAZ7");
        std::memcpy(change.finderInfo, &finder, sizeof finder);
        change.nodeFlags = kFSNodeLockedMask;
        // Writing a user attribute needs write permission on the file, so the Finder information
        // has to be stored before the lock takes that permission away.
        ASSERT_EQ(FSSetCatalogInfo(&file, kFSCatInfoFinderInfo | kFSCatInfoNodeFlags, &change), noErr);
        FInfo back{};
        const FSSpec spec = SpecOf(dir.Path("f.txt"), noErr);
        ASSERT_EQ(FSpGetFInfo(&spec, &back), noErr);
        EXPECT_EQ(+back.fdType, FOUR_CHAR_CODE("QVU7"));
        EXPECT_EQ(+back.fdCreator, FOUR_CHAR_CODE("VAZ7"));
        EXPECT_EQ(mode() & 0222, 0u);
    }
}

TEST(FileManager, ClassicCatalogRecordIsWrittenBackByName)
{
    // The pattern of a date bump: read by name, set the date, restore the folder id, write back.
    ScratchFolder dir("files-pbset");
    std::ofstream(dir.Path("doc.txt")) << "x";
    const FSSpec doc = SpecOf(dir.Path("doc.txt"), noErr);
    Str255 name;
    const auto docName = Pascal("doc.txt");
    std::memcpy(name, docName.data(), docName.size());
    CInfoPBRec pb{};
    pb.hFileInfo.ioNamePtr = name;
    pb.hFileInfo.ioVRefNum = doc.vRefNum;
    pb.hFileInfo.ioDirID = doc.parID;
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    const uint32_t before = pb.hFileInfo.ioFlMdDat;
    pb.hFileInfo.ioFlMdDat = before + 1;
    // The read uses this field for its answer as well. The write looks the name up in the folder
    // given here, so the folder's id must be restored first.
    pb.hFileInfo.ioDirID = doc.parID;
    const bool attributes = VolumeKeepsUserAttributes(dir.Path());
    // Changed only where the volume can store it. The date is written back in either case.
    if (attributes)
        pb.hFileInfo.ioFlFndrInfo.fdCreator = FOUR_CHAR_CODE("VAZ7");
    ASSERT_EQ(PBSetCatInfoSync(&pb), noErr);

    CInfoPBRec again{};
    again.hFileInfo.ioNamePtr = name;
    again.hFileInfo.ioVRefNum = doc.vRefNum;
    again.hFileInfo.ioDirID = doc.parID;
    ASSERT_EQ(PBGetCatInfoSync(&again), noErr);
    EXPECT_EQ(+again.hFileInfo.ioFlMdDat, before + 1) << "local seconds round-trip";
    // The type was read from the extension, and writing the record back must not lose it.
    EXPECT_EQ(+again.hFileInfo.ioFlFndrInfo.fdType, FOUR_CHAR_CODE("TEXT"));
    if (attributes) {
        EXPECT_EQ(+again.hFileInfo.ioFlFndrInfo.fdCreator, FOUR_CHAR_CODE("VAZ7"));
    }

    // A folder's date; no name, a parent step, or nothing there are refused.
    ASSERT_EQ(mkdir(dir.Path("sub").c_str(), 0755), 0);
    const auto subName = Pascal("sub");
    std::memcpy(name, subName.data(), subName.size());
    pb = CInfoPBRec{};
    pb.dirInfo.ioNamePtr = name;
    pb.dirInfo.ioVRefNum = doc.vRefNum;
    pb.dirInfo.ioDrDirID = doc.parID;
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    const uint32_t folderBefore = pb.dirInfo.ioDrMdDat;
    // Goes back a full minute, so the new date cannot be mistaken for the time at which the folder
    // was last touched by the test.
    pb.dirInfo.ioDrMdDat = folderBefore - 60;
    // For a folder this field comes back as the folder's own id, so the parent's id is put back
    // before the write and again before the next read.
    pb.dirInfo.ioDrDirID = doc.parID;
    ASSERT_EQ(PBSetCatInfoSync(&pb), noErr);
    pb.dirInfo.ioDrDirID = doc.parID;
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    EXPECT_EQ(+pb.dirInfo.ioDrMdDat, folderBefore - 60);

    for (const char* bad : {"", "..", "none"}) {
        const auto badName = Pascal(bad);
        // Copies the length byte and the text. For the empty name that is a single 0, which is
        // enough to make the buffer an empty Pascal string.
        std::memcpy(name, badName.data(), badName.size());
        pb = CInfoPBRec{};
        pb.hFileInfo.ioNamePtr = name;
        pb.hFileInfo.ioVRefNum = doc.vRefNum;
        pb.hFileInfo.ioDirID = doc.parID;
        EXPECT_NE(PBSetCatInfoSync(&pb), noErr) << bad;
        // The error is also left in the record. An empty name and ".." are refused as names, while
        // "none" is a proper name with nothing behind it.
        EXPECT_EQ(+pb.hFileInfo.ioResult, std::string(bad) == "none" ? OSErr{fnfErr} : OSErr{bdNamErr}) << bad;
    }
    pb.hFileInfo.ioNamePtr = nullptr;
    EXPECT_EQ(PBSetCatInfoSync(&pb), bdNamErr);
}

TEST(FileManager, FindFolderMapsFolderKindsToXdgPlaces)
{
    ScratchFolder home("files-home");
    ASSERT_EQ(mkdir(home.Path("etc").c_str(), 0755), 0);
    const ScopedEnv homeVar("HOME", home.Path());
    const ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
    // The XDG rules accept absolute paths only, so this value is ignored and the trash falls back
    // to .local/share under HOME.
    const ScopedEnv dataHome("XDG_DATA_HOME", "relative/ignored");
    // The first folder of the list does not exist, so the search has to go on to the second one.
    const ScopedEnv configDirs("XDG_CONFIG_DIRS", home.Path("missing") + ":" + home.Path("etc"));
    const struct {
        OSType type;
        std::string path;
        // Tells the folders that FindFolder makes on request from the one it may only find. The
        // first lookup and the check of the mode both depend on it.
        bool created;
    } cases[] = {
        {kPreferencesFolderType, home.Path(".config/corvantine"), true},
        {kTrashFolderType, home.Path(".local/share/Trash/files"), true},
        {kSystemFolderType, home.Path("etc"), false},   // the first of the list that exists; never made
    };
    // FindFolder answers with a volume and an id, not a path. The catalog record gives the name
    // and the parent for that id, which together make a spec, and the spec leads to the path.
    auto pathOf = [](FSVolumeRefNum volume, int32_t dirID) {
        // The folder's own name and parent from its catalog record by id, then its path.
        FSSpec spec{};
        FSRef ref{};
        CInfoPBRec pb{};
        pb.dirInfo.ioVRefNum = volume;
        pb.dirInfo.ioFDirIndex = -1;
        pb.dirInfo.ioDrDirID = dirID;
        Str255 name;
        pb.dirInfo.ioNamePtr = name;
        EXPECT_EQ(PBGetCatInfoSync(&pb), noErr);
        spec.vRefNum = volume;
        spec.parID = pb.dirInfo.ioDrParID;
        // Copies the length byte plus as many bytes as it says: for "etc", 4 bytes.
        std::memcpy(spec.name, name, size_t{name[0]} + 1);
        EXPECT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
        UInt8 path[4096] = {};
        FSRefMakePath(&ref, path, sizeof path);
        return std::string(reinterpret_cast<const char*>(path));
    };
    for (const auto& c : cases) {
        FSVolumeRefNum volume = 0;
        int32_t dirID = 0;
        // Before anything is created, the two folders to be made are reported missing, while etc,
        // which the test made itself, is found at once.
        EXPECT_EQ(FindFolder(kOnSystemDisk, c.type, kDontCreateFolder, &volume, &dirID), c.created ? fnfErr : noErr);
        EXPECT_FALSE(c.created && Exists(c.path)) << "not made when not asked";
        ASSERT_EQ(FindFolder(kUserDomain, c.type, kCreateFolder, &volume, &dirID), noErr) << c.path;
        EXPECT_EQ(pathOf(volume, dirID), c.path);
        // The mode is checked only for folders that FindFolder made. The etc folder keeps the 0755
        // this test gave it.
        if (c.created) {
            struct stat info;
            ASSERT_EQ(stat(c.path.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0700u) << c.path;
        }
        int32_t again = 0;
        ASSERT_EQ(FindFolder(kOnSystemDisk, c.type, kDontCreateFolder, &volume, &again), noErr);
        EXPECT_EQ(again, dirID) << "reused";
    }
    EXPECT_TRUE(Exists(home.Path(".local/share/Trash/info"))) << "the trash's info folder is made alongside";

    // An absolute variable wins; no system folder at all is fnfErr, and asking to create it makes nothing.
    configHome.Set(home.Path("conf"));
    // The list now names only a folder that does not exist, so the search runs out of places.
    configDirs.Set(home.Path("none"));
    FSVolumeRefNum volume = 0;
    int32_t dirID = 0;
    ASSERT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kCreateFolder, &volume, &dirID), noErr);
    // The variable takes the place of HOME's .config, and the program's own folder is still added
    // below it.
    EXPECT_EQ(pathOf(volume, dirID), home.Path("conf/corvantine"));
    EXPECT_EQ(FindFolder(kOnSystemDisk, kSystemFolderType, kCreateFolder, &volume, &dirID), fnfErr);
    EXPECT_FALSE(Exists(home.Path("none")));
}

}  // namespace
