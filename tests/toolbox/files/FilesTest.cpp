// FilesTest.cpp - FSSpecs and FSRefs over paths, and the one table of data forks that the
// fork calls and the parameter-block calls share.
#include "toolbox/files/Files.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using test_support::ScratchFolder;

// The stream is a temporary, so it is flushed and closed by the end of the statement, and the
// bytes are in the file before the caller opens it another way. Old contents are replaced; empty
// bytes still create the file.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path)
{
    // Stream-buffer iterators hand over raw characters, so white space and carriage returns
    // survive. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A length-prefixed copy of text (at most 255 bytes).
std::vector<unsigned char> Pascal(const std::string& text)
{
    // "a.txt" becomes six bytes: 5, then the five letters. No NUL follows, so a reader must go by
    // the length byte.
    const std::string bytes = std::string(1, static_cast<char>(text.size())) + text;
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// The length in name[0] bounds the copy, since the text from name + 1 need not end in a NUL.
std::string Leaf(const FSSpec& spec)
{
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

// A failure is recorded by EXPECT, as ASSERT cannot be used in a function that returns a value.
// The test then goes on with whatever the reference holds, so the path is printed to tell which
// file it was.
FSRef RefOf(const std::string& path)
{
    FSRef ref{};
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr) << path;
    return ref;
}

// A zero-length fork name asks for the data fork. The caller owns the number returned and has to
// close it with FSCloseFork or PBCloseSync.
FSIORefNum OpenData(const std::string& path, SInt8 permission)
{
    const FSRef ref = RefOf(path);
    FSIORefNum fork = 0;
    EXPECT_EQ(FSOpenFork(&ref, 0, nullptr, permission, &fork), noErr) << path;
    return fork;
}

TEST(FileSpecs, PathsFolderIdsAndLeafNames)
{
    ScratchFolder dir("files-spec");
    WriteBytes(dir.Path("a.txt"), "x");
    const auto aPath = Pascal(dir.Path("a.txt"));
    FSSpec a{};
    // With volume and folder both 0, the name is taken as a full path; the later call with a
    // volume and folder id takes a bare leaf instead.
    ASSERT_EQ(FSMakeFSSpec(0, 0, aPath.data(), &a), noErr);
    EXPECT_EQ(Leaf(a), "a.txt");
    EXPECT_LT(a.vRefNum, 0);
    EXPECT_GE(int32_t{a.parID}, kFirstDirectoryID);   // copies: the packed field binds no reference

    // The same folder gets the same id; a leaf in it gives the same FSSpec as the path.
    FSSpec missing{};
    const auto bPath = Pascal(dir.Path("b.txt"));
    EXPECT_EQ(FSMakeFSSpec(0, 0, bPath.data(), &missing), fnfErr) << "the folder exists: spec made";
    EXPECT_EQ(int32_t{missing.parID}, int32_t{a.parID});
    EXPECT_EQ(missing.vRefNum, a.vRefNum);
    FSSpec again{};
    const auto aLeaf = Pascal("a.txt");
    ASSERT_EQ(FSMakeFSSpec(a.vRefNum, a.parID, aLeaf.data(), &again), noErr);
    // Comparing the whole record also compares the bytes behind the name. Both specs start zeroed,
    // so bytes the call leaves alone cannot differ.
    EXPECT_EQ(std::memcmp(&again, &a, sizeof a), 0);

    // A folder's own FSSpec names it inside its parent.
    FSSpec folder{};
    // The path ends in ".", yet the spec must carry the folder's real name, which is the text
    // after the last slash of its path.
    const auto dotted = Pascal(dir.Path("."));
    ASSERT_EQ(FSMakeFSSpec(0, 0, dotted.data(), &folder), noErr);
    EXPECT_EQ(Leaf(folder), dir.Path().substr(dir.Path().rfind('/') + 1));
}

TEST(FileSpecs, RefusedNamesLeaveTheFSSpecAlone)
{
    ScratchFolder dir("files-spec-bad");
    struct Case {
        FSVolumeRefNum vRefNum;
        int32_t dirID;
        std::string name;
        OSErr want;
        const char* why;
    };
    FSSpec folder{};
    const auto here = Pascal(dir.Path("x"));
    // No file "x" exists, but fnfErr still fills in the spec. This gives the cases below a valid
    // volume and folder id to combine with bad names.
    ASSERT_EQ(FSMakeFSSpec(0, 0, here.data(), &folder), fnfErr);
    const std::vector<Case> cases = {
        {0, 0, dir.Path("no/such/file"), dirNFErr, "the folder is missing"},
        {folder.vRefNum, folder.parID, "..", bdNamErr, "a parent step inside a folder"},
        {folder.vRefNum, folder.parID, "a/b", bdNamErr, "more than one leaf inside a folder"},
        {0, 0, "/", bdNamErr, "the root has no folder to hold it"},
        {-300, folder.parID, "x", nsvErr, "no such volume"},
        {folder.vRefNum, 3, "x", dirNFErr, "no folder has this id"},
        {folder.vRefNum, folder.parID + 100000, "x", dirNFErr, "an id never given"},
    };
    for (const Case& c : cases) {
        FSSpec spec{};
        // 77 is a marker: it must still be there after each refusal, which shows that the call did
        // not write a folder id before it failed.
        spec.parID = 77;
        const auto name = Pascal(c.name);
        EXPECT_EQ(FSMakeFSSpec(c.vRefNum, c.dirID, name.data(), &spec), c.want) << c.why;
        EXPECT_EQ(int32_t{spec.parID}, 77) << c.why;
    }
}

TEST(FileRefs, EqualItemsEqualReferencesAndPathsBack)
{
    ScratchFolder dir("files-ref");
    WriteBytes(dir.Path("doc"), "abc");
    const FSRef byPath = RefOf(dir.Path("doc"));
    // This path steps out of the folder and back in by name. Equal bytes therefore show that a
    // reference stands for the item, not for the spelling of its path.
    const FSRef byDots = RefOf(dir.Path("./../" + dir.Path().substr(dir.Path().rfind('/') + 1) + "/doc"));
    EXPECT_EQ(std::memcmp(&byPath, &byDots, sizeof byPath), 0);

    FSSpec spec{};
    const auto path = Pascal(dir.Path("doc"));
    ASSERT_EQ(FSMakeFSSpec(0, 0, path.data(), &spec), noErr);
    FSRef bySpec{};
    ASSERT_EQ(FSpMakeFSRef(&spec, &bySpec), noErr);
    EXPECT_EQ(std::memcmp(&byPath, &bySpec, sizeof byPath), 0);

    UInt8 back[4096];
    ASSERT_EQ(FSRefMakePath(&bySpec, back, sizeof back), noErr);
    char real[4096];
    // The path that comes back is the resolved one, so it is compared with realpath's answer; the
    // scratch folder itself may be reached through a symbolic link.
    ASSERT_NE(realpath(dir.Path("doc").c_str(), real), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(back), real);
    // The size given is the length without the terminator, one byte too few: a path of 20
    // characters needs a buffer of 21.
    EXPECT_EQ(FSRefMakePath(&bySpec, back, static_cast<uint32_t>(std::strlen(real))), pathTooLongErr)
        << "no room for the NUL";

    Boolean isFolder = false;
    FSRef folderRef{};
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.Path().c_str()), &folderRef, &isFolder), noErr);
    EXPECT_TRUE(isFolder);
    const std::string gone = dir.Path("gone");
    FSRef none{};
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(gone.c_str()), &none, nullptr), fnfErr);
    const auto goneName = Pascal("gone");
    // The spec is both source and target here. Its volume and folder id are passed by value, so
    // they are read before the call overwrites the record.
    ASSERT_EQ(FSMakeFSSpec(spec.vRefNum, spec.parID, goneName.data(), &spec), fnfErr);
    // A spec may name a file that does not exist yet, but a reference can only be made for an
    // existing item.
    EXPECT_EQ(FSpMakeFSRef(&spec, &none), fnfErr);
}

TEST(Forks, ReadWritePositionAndSize)
{
    ScratchFolder dir("files-fork");
    const std::string path = dir.Path("data");
    WriteBytes(path, "0123456789");
    const FSIORefNum fork = OpenData(path, fsRdWrPerm);
    char buf[32];
    ByteCount got = 0;
    // Reading 3 bytes from offset 2 leaves the mark at 5. The next read asks for 20, gets the 5
    // bytes left, and reports both the count and eofErr.
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 2, 3, buf, &got), noErr);
    EXPECT_EQ(std::string(buf, got), "234");
    SInt64 mark = 0;
    EXPECT_EQ(FSGetForkPosition(fork, &mark), noErr);
    EXPECT_EQ(mark, 5);
    EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 20, buf, &got), eofErr) << "the end with the bytes read";
    EXPECT_EQ(std::string(buf, got), "56789");

    // Appending two bytes takes the size from 10 to 12 and the mark to 12. The next write goes to
    // 12 - 4 = 8 and replaces the "8", so the size stays 12 and the mark becomes 9.
    EXPECT_EQ(FSWriteFork(fork, fsFromLEOF, 0, 2, "ab", &got), noErr);
    EXPECT_EQ(FSWriteFork(fork, fsFromMark, -4, 1, "Z", &got), noErr);
    SInt64 size = 0;
    EXPECT_EQ(FSGetForkSize(fork, &size), noErr);
    EXPECT_EQ(size, 12);

    EXPECT_EQ(FSSetForkPosition(fork, fsFromStart, 50), eofErr);
    EXPECT_EQ(FSGetForkPosition(fork, &mark), noErr);
    EXPECT_EQ(mark, 12) << "past the end, the mark stops at the end";
    // From the mark at 12, a step of -13 would land at -1. A position before the start is posErr,
    // unlike one past the end, which is eofErr.
    EXPECT_EQ(FSSetForkPosition(fork, fsFromMark, -13), posErr);
    EXPECT_EQ(FSSetForkSize(fork, fsFromStart, 4), noErr);
    EXPECT_EQ(FSGetForkPosition(fork, &mark), noErr);
    EXPECT_EQ(mark, 4) << "a mark past the new end moves to it";
    EXPECT_EQ(FSFlushFork(fork), noErr);
    EXPECT_EQ(FSCloseFork(fork), noErr);
    EXPECT_EQ(ReadBytes(path), "0123");

    // The number is dead once closed, so reading or closing again is refused, as are 0 and
    // negative numbers.
    EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 1, buf, &got), rfNumErr) << "closed";
    EXPECT_EQ(FSCloseFork(fork), rfNumErr);
    EXPECT_EQ(FSCloseFork(0), rfNumErr);
    EXPECT_EQ(FSCloseFork(-5), rfNumErr);
}

TEST(Forks, PermissionsAndWhatCannotOpen)
{
    ScratchFolder dir("files-perm");
    const std::string path = dir.Path("data");
    WriteBytes(path, "abc");
    const FSIORefNum reader = OpenData(path, fsRdPerm);
    // Starting at 9 proves that the refused write sets the count to 0 itself.
    ByteCount put = 9;
    EXPECT_EQ(FSWriteFork(reader, fsAtMark, 0, 1, "x", &put), wrPermErr);
    EXPECT_EQ(put, 0u);
    EXPECT_EQ(FSSetForkSize(reader, fsFromStart, 0), wrPermErr);

    struct Case {
        SInt8 asked;
        SInt8 answered;
    };
    // Each permission is reported back as asked, except fsCurPerm, which on this writable file is
    // answered as fsRdWrPerm. The reader above stays open throughout, so several forks on one file
    // coexist.
    for (const Case c : {Case{fsRdPerm, fsRdPerm}, Case{fsWrPerm, fsWrPerm}, Case{fsRdWrPerm, fsRdWrPerm},
                         Case{fsRdWrShPerm, fsRdWrShPerm}, Case{fsCurPerm, fsRdWrPerm}}) {
        const FSIORefNum fork = OpenData(path, c.asked);
        FSForkInfo info{};
        FSIORefNum actual = 0;
        ASSERT_EQ(FSGetForkCBInfo(fork, 0, nullptr, &actual, &info, nullptr, nullptr), noErr);
        // The cast makes the message print a number; an SInt8 would be printed as a character.
        EXPECT_EQ(info.permissions, c.answered) << int(c.asked);
        EXPECT_EQ(info.logicalEOF, 3);
        EXPECT_EQ(actual, fork);
        FSVolumeInfo volume{};
        EXPECT_EQ(FSGetVolumeInfo(info.volume, 0, nullptr, kFSVolInfoFlags, &volume, nullptr, nullptr), noErr);
        EXPECT_EQ(volume.flags & kFSVolFlagLockedMask, 0) << "the temporary folder is writable";
        FSCloseFork(fork);
    }
    // Every output of this call is optional; with all of them null it still tells an open number
    // from an unknown one.
    EXPECT_EQ(FSGetForkCBInfo(reader, 0, nullptr, nullptr, nullptr, nullptr, nullptr), noErr);
    EXPECT_EQ(FSGetForkCBInfo(999, 0, nullptr, nullptr, nullptr, nullptr, nullptr), rfNumErr);
    EXPECT_EQ(FSGetVolumeInfo(-300, 0, nullptr, kFSVolInfoFlags, nullptr, nullptr, nullptr), nsvErr);
    FSCloseFork(reader);

    // Only regular files open; a FIFO answers at once instead of waiting for a writer.
    FSIORefNum fork = 0;
    const FSRef folder = RefOf(dir.Path());
    EXPECT_EQ(FSOpenFork(&folder, 0, nullptr, fsRdPerm, &fork), ioErr);
    ASSERT_EQ(mkfifo(dir.Path("pipe").c_str(), 0600), 0);
    const FSRef pipe = RefOf(dir.Path("pipe"));
    EXPECT_EQ(FSOpenFork(&pipe, 0, nullptr, fsRdPerm, &fork), ioErr);
    // The reference is taken while the file exists and used again after its removal, so the open
    // has to notice that the item is gone.
    const FSRef data = RefOf(path);
    const UniChar rsrc[] = {'R', 'S', 'R', 'C'};
    EXPECT_EQ(FSOpenFork(&data, 4, rsrc, fsRdPerm, &fork), errFSForkNotFound);
    HFSUniStr255 name{};
    // The preset length of 9 makes sure that the 0 is written by the call. An empty name is the
    // data fork's name.
    name.length = 9;
    EXPECT_EQ(FSGetDataForkName(&name), noErr);
    EXPECT_EQ(name.length, 0);
    std::remove(path.c_str());
    EXPECT_EQ(FSOpenFork(&data, 0, nullptr, fsRdPerm, &fork), fnfErr) << "the file went away";
}

TEST(Forks, ParameterBlocksShareTheForkTable)
{
    ScratchFolder dir("files-pb");
    const std::string path = dir.Path("lines");
    WriteBytes(path, "ab\rcd\r");
    FSSpec spec{};
    const auto name = Pascal(path);
    ASSERT_EQ(FSMakeFSSpec(0, 0, name.data(), &spec), noErr);

    // One block is filled through two of its views, ioParam and fileParam. It only borrows the
    // name, so spec has to outlive the call.
    HParamBlockRec open{};
    open.ioParam.ioNamePtr = spec.name;
    open.ioParam.ioVRefNum = spec.vRefNum;
    open.fileParam.ioDirID = spec.parID;
    open.ioParam.ioPermssn = fsRdPerm;
    ASSERT_EQ(PBHOpenDFSync(&open), noErr);
    const FSIORefNum fork = open.ioParam.ioRefNum;
    EXPECT_EQ(open.ioParam.ioResult, noErr);

    char buf[16];
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = fork;
    pb.ioParam.ioBuffer = buf;
    pb.ioParam.ioReqCount = 10;
    // The high byte holds the character to stop at, 0x0D for carriage return, and newLineMask
    // turns the stop on. The remaining position bits are 0, so the read starts at the mark.
    pb.ioParam.ioPosMode = 0x0D00 | newLineMask;
    ASSERT_EQ(PBReadSync(&pb), noErr);
    EXPECT_EQ(std::string(buf, pb.ioParam.ioActCount), "ab\r") << "stops after the carriage return";
    EXPECT_EQ(pb.ioParam.ioPosOffset, 3);

    // The fork calls take the same number and see the same mark.
    ByteCount got = 0;
    // The block read left the mark at 3; two more bytes take it to 5, which PBGetFPosSync then
    // reports.
    EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 2, buf, &got), noErr);
    EXPECT_EQ(std::string(buf, got), "cd");
    ParamBlockRec where{};
    where.ioParam.ioRefNum = fork;
    ASSERT_EQ(PBGetFPosSync(&where), noErr);
    EXPECT_EQ(where.ioParam.ioPosOffset, 5);

    ParamBlockRec write{};
    write.ioParam.ioRefNum = fork;
    write.ioParam.ioBuffer = buf;
    write.ioParam.ioReqCount = 1;
    // The fork was opened with fsRdPerm. The error has to appear both as the return value and in
    // the block's ioResult.
    EXPECT_EQ(PBWriteSync(&write), wrPermErr);
    EXPECT_EQ(write.ioParam.ioResult, wrPermErr);

    ParamBlockRec close{};
    close.ioParam.ioRefNum = fork;
    EXPECT_EQ(PBCloseSync(&close), noErr);
    EXPECT_EQ(PBCloseSync(&close), rfNumErr);

    // Past 2 GiB a mark does not fit the blocks' 32-bit field: answered, never cut to 32 bits.
    const std::string big = dir.Path("big");
    WriteBytes(big, "");
    // The size is 3221225472, above the signed 32-bit limit of 2147483647. The int64_t keeps the
    // shift itself from overflowing an int.
    ASSERT_EQ(truncate(big.c_str(), int64_t{3} << 30), 0);   // sparse: takes no room
    const FSIORefNum bigFork = OpenData(big, fsRdPerm);
    ParamBlockRec toEnd{};
    toEnd.ioParam.ioRefNum = bigFork;
    toEnd.ioParam.ioPosMode = fsFromLEOF;
    EXPECT_EQ(PBSetFPosSync(&toEnd), paramErr);
    SInt64 bigMark = -1;
    EXPECT_EQ(FSGetForkPosition(bigFork, &bigMark), noErr);
    EXPECT_EQ(bigMark, 0) << "the mark stays";
    // The 64-bit call may move the mark to the end; asking for it through a block must then fail,
    // as the value cannot be reported there.
    ASSERT_EQ(FSSetForkPosition(bigFork, fsFromLEOF, 0), noErr);
    ParamBlockRec at{};
    at.ioParam.ioRefNum = bigFork;
    EXPECT_EQ(PBGetFPosSync(&at), paramErr);
    FSCloseFork(bigFork);

    HParamBlockRec badName{};
    // The initializer sets only the length byte, 70; the memset then supplies the letters. An
    // FSSpec name holds at most 63 bytes, so this leaf is refused.
    unsigned char longName[80] = {70};
    std::memset(longName + 1, 'n', 70);
    badName.ioParam.ioNamePtr = longName;
    badName.ioParam.ioVRefNum = spec.vRefNum;
    badName.fileParam.ioDirID = spec.parID;
    EXPECT_EQ(PBHOpenDFSync(&badName), bdNamErr);
}

// Reference numbers index the fork table: however many descriptors the process holds (a descriptor may lie
// above 32767, which no 16-bit number can carry), a fork keeps a small number that every call accepts.
TEST(Forks, NumbersDoNotDependOnDescriptors)
{
    ScratchFolder dir("files-many");
    const std::string path = dir.Path("data");
    WriteBytes(path, "payload");

    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit saved = limit;
    const rlim_t wanted = 33000;
    // A process may raise its soft limit only up to the hard one, so a lower hard limit caps the
    // 33000 wanted.
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min<rlim_t>(wanted, limit.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<int> fillers;
    const int spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(spare, 0);
    fillers.push_back(spare);
    // dup returns the lowest free descriptor, so the numbers climb. Stopping 8 short of the limit
    // leaves descriptors for the fork opened below: with a limit of 33000 the last filler is about
    // 32992.
    while (static_cast<rlim_t>(fillers.back()) + 8 < limit.rlim_cur) {
        const int fd = dup(spare);
        if (fd < 0)
            break;
        fillers.push_back(fd);
    }
    const int highest = fillers.back();

    const FSIORefNum fork = OpenData(path, fsRdPerm);
    EXPECT_GT(fork, 0);
    EXPECT_LT(fork, 64) << "the number is the table slot, not the descriptor (" << highest << " held)";
    char buf[8];
    ByteCount got = 0;
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, 7, buf, &got), noErr);
    EXPECT_EQ(std::string(buf, got), "payload");
    EXPECT_EQ(FSCloseFork(fork), noErr);

    for (int fd : fillers)
        close(fd);
    // The limit belongs to the whole process, so later tests would inherit it if it were not put
    // back.
    setrlimit(RLIMIT_NOFILE, &saved);
    // With a low limit the checks above still pass, but no descriptor went beyond 16 bits; the
    // note tells the reader that this run did not reach that case.
    if (highest < 32768)
        std::printf("note: the descriptor limit (%llu) kept this run below 32768\n",
                    static_cast<unsigned long long>(limit.rlim_cur));
}

}  // namespace

namespace {

// fnfErr is accepted because the spec is filled in for a missing leaf too, which the exchange test
// needs for its missing file.
FSSpec SpecOf(const std::string& path)
{
    FSSpec spec{};
    const std::vector<unsigned char> name = Pascal(path);
    const OSErr err = FSMakeFSSpec(0, 0, name.data(), &spec);
    EXPECT_TRUE(err == noErr || err == fnfErr) << path;
    return spec;
}

}  // namespace

// A save's last step: the new file and the document change places in one step, each name then holding the
// other's bytes and Finder information; a missing file changes nothing.
TEST(ExchangeFiles, TwoFilesTradeTheirContentsInOneStep)
{
    ScratchFolder dir("files-exchange");
    const std::string fresh = dir.Path("QVTEMPFILE_1"), document = dir.Path("doc.qv7");
    WriteBytes(fresh, "the new document");
    WriteBytes(document, "the old document");
    const FSSpec freshSpec = SpecOf(fresh), documentSpec = SpecOf(document);
    const FInfo info = {FOUR_CHAR_CODE("QVU7"), FOUR_CHAR_CODE("VAZ7"), 0, {0, 0}, 0};
    // Some volumes may not store Finder information. The type is checked after the exchange only
    // if it could be set before.
    const bool keepsInfo = FSpSetFInfo(&freshSpec, &info) == noErr;
    // Starting at true proves that the call itself writes false.
    Boolean replaced = true;
    ASSERT_EQ(FSpExchangeFiles(&freshSpec, &documentSpec, &replaced), noErr);
    EXPECT_FALSE(replaced) << "this volume exchanges";
    EXPECT_EQ(ReadBytes(document), "the new document");
    EXPECT_EQ(ReadBytes(fresh), "the old document");
    if (keepsInfo) {
        FInfo got{};
        ASSERT_EQ(FSpGetFInfo(&documentSpec, &got), noErr);
        // The type was set on the fresh file and is now found under the document's name, so it
        // moved along with the bytes.
        EXPECT_EQ(got.fdType, FOUR_CHAR_CODE("QVU7"));
    }

    const FSSpec missing = SpecOf(dir.Path("missing.qv7"));
    EXPECT_EQ(FSpExchangeFiles(&missing, &documentSpec, nullptr), fnfErr);
    EXPECT_EQ(ReadBytes(document), "the new document");
    const FSSpec folder = SpecOf(dir.Path(""));
    // The folder comes second here, after a valid first file, so both sides of the exchange are
    // checked before anything changes places.
    EXPECT_EQ(FSpExchangeFiles(&freshSpec, &folder, nullptr), fnfErr) << "a folder is no file to exchange";
    EXPECT_EQ(ReadBytes(fresh), "the old document");
}
