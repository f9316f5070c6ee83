// CompoundFileTest.cpp - the compound-file stream: round trip, another tool's view, errors, safe saving.
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/FileStreams.h"

#include "DocumentFileSupport.h"
#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>

#include <sys/stat.h>

using namespace QVIO;
using namespace fileio_test;

namespace {

// Runs the command through a shell and returns what it writes to standard output. Error output is
// left out unless the command itself ends in 2>&1. The exit status is dropped and a pipe that
// can't be opened gives an empty string, just as a silent command does, so callers judge by the
// text or by the file the tool should have made.
std::string RunTool(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> chunk;
    size_t n;
    // The explicit length keeps zero bytes, which the comparison of binary "gsf cat" output relies
    // on.
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        output.append(chunk.data(), n);
    pclose(pipe);
    return output;
}

// A repeatable pattern: no random source, and a shorter result is a prefix of a longer one. The i
// / 251 term stops it repeating every 256 bytes: index 0 gives 0, while index 256 gives 1792 + 1,
// which is 1 after the cast. A block read from the wrong place therefore shows up.
std::vector<uint8_t> SeededBytes(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

// Counts the direct entries of a folder, subfolders included, without descending into them. "."
// and ".." are not counted, so a folder holding one document gives 1.
size_t FilesIn(const std::string& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

}  // namespace

// Checks the same file twice, first through the stream's own reader and then through gsf, so an
// error that writer and reader share can't hide. The skip comes after the first half, which
// therefore runs on machines without the tool too.
TEST(CompoundFile, WrittenFileReadsBackAndOtherToolsReadIt)
{
    ScratchDir dir;
    const std::string path = dir.Path("doc.cfb");
    const std::vector<uint8_t> bytes = SeededBytes(70000);   // beyond the small-stream cut-off
    WriteCompoundFile(path, bytes);

    QVStructuredStorageStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    EXPECT_EQ(in.GetLength(), 70000);
    std::vector<uint8_t> back(bytes.size());
    // The count is passed by reference and the call may change it, so it needs a variable of its
    // own.
    int32_t count = static_cast<int32_t>(back.size());
    EXPECT_EQ(in.GetBytesNoAlignment(back.data(), count), 0);
    EXPECT_EQ(back, bytes);
    // From the end, the sign of the offset makes no difference: 10 and -10 both land on 70000 - 10
    // = 69990.
    EXPECT_EQ(in.SetMarker(10, kStreamFromEnd), 69990);
    EXPECT_EQ(in.SetMarker(-10, kStreamFromEnd), 69990);
    in.CloseDataFork();

    if (std::system("which gsf > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the gsf tool (libgsf-bin) is not installed";
    const std::string listing = RunTool("gsf list '" + path + "'");
    EXPECT_NE(listing.find("Contents"), std::string::npos) << listing;
    EXPECT_NE(listing.find("70000"), std::string::npos) << listing;
    const std::string cat = RunTool("gsf cat '" + path + "' Contents");
    EXPECT_EQ(std::vector<uint8_t>(cat.begin(), cat.end()), bytes);
}

// The opposite direction: gsf builds the container and the stream reads it.
TEST(CompoundFile, ReadsAFileMadeByAnotherTool)
{
    if (std::system("which gsf > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the gsf tool (libgsf-bin) is not installed";
    ScratchDir dir;
    const std::vector<uint8_t> bytes = CommonDocumentBytes(700);
    WriteFileBytes(dir.Path("Contents"), bytes);
    // Changing into the folder first lets the input be given by its bare name, "Contents", the
    // stream the reader looks for. The tool's output is ignored; if it made no file, the open
    // below fails the test.
    RunTool("cd '" + dir.Path("") + "' && gsf createole other.cfb Contents 2>&1");
    QVStructuredStorageStream in(FileRef{dir.Path("other.cfb")}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    std::vector<uint8_t> back(bytes.size());
    int32_t count = static_cast<int32_t>(back.size());
    ASSERT_EQ(in.GetBytesNoAlignment(back.data(), count), 0);
    EXPECT_EQ(back, bytes);
    in.CloseDataFork();
}

// Errors come back in two ways: the byte calls return a code, while opening, moving and resizing
// throw. The order matters, since the same stream object goes from never opened, through refused
// opens, to open for writing.
TEST(CompoundFile, ErrorsAndUnsupportedOperations)
{
    ScratchDir dir;
    QVStructuredStorageStream s(FileRef{dir.Path("x.cfb")}, CommonParams(kStreamUsageOutput), CommonVPR());
    uint8_t buffer[4];
    int32_t count = 4;
    EXPECT_EQ(s.GetBytes(buffer, count), kQVErrNotInitialized);
    EXPECT_EQ(count, 4) << "a closed stream leaves the count";
    EXPECT_EQ(s.GetBytesNoAlignment(buffer, count), kQVErrNotInitialized);
    // Unlike GetBytes above, the unaligned call sets the count to 0 on a closed stream.
    EXPECT_EQ(count, 0);
    // Turns a thrown LException into its code, with 0 meaning nothing was thrown. Any other
    // exception type passes through and fails the test.
    auto code = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const LException& e) {
            return e.GetErrorCode();
        }
        return 0;
    };
    EXPECT_EQ(code([&] { s.OpenDataFork(3); }), permErr);
    EXPECT_EQ(code([&] { s.GetMarker(); }), kQVErrNotInitialized);
    // Opening for reading must be tried while x.cfb does not exist yet. The refused opens leave
    // the object usable, as the next open shows.
    EXPECT_EQ(code([&] { s.OpenDataFork(1); }), fnfErr);
    s.OpenDataFork(2);
    EXPECT_EQ(code([&] { s.SetLength(3); }), kQVErrUnsupported);
    // Nothing has been written, so mark and length are both 0: 1 lies past the end and -1 before
    // the start, each with its own code.
    EXPECT_EQ(code([&] { s.SetMarker(1, kStreamFromStart); }), eofErr) << "no move past what was written";
    EXPECT_EQ(code([&] { s.SetMarker(-1, kStreamFromCurrent); }), posErr);
    s.CloseDataFork();

    WriteFileBytes(dir.Path("plain"), SeededBytes(600));
    QVStructuredStorageStream plain(FileRef{dir.Path("plain")}, CommonParams(kStreamUsageInput), CommonVPR());
    EXPECT_EQ(code([&] { plain.OpenDataFork(1); }), kQVErrCompoundDamaged);
    EXPECT_FALSE(plain.IsOpen());

    // An if rather than a skip, because only this last part needs the tool. The container is well
    // formed but its one stream is called "Other", which must be told apart from a damaged file.
    if (std::system("which gsf > /dev/null 2>&1") == 0) {
        WriteFileBytes(dir.Path("Other"), SeededBytes(10));
        RunTool("cd '" + dir.Path("") + "' && gsf createole nocontents.cfb Other 2>&1");
        QVStructuredStorageStream none(FileRef{dir.Path("nocontents.cfb")}, CommonParams(kStreamUsageInput), CommonVPR());
        EXPECT_EQ(code([&] { none.OpenDataFork(1); }), kQVErrCompoundNoContents);
        EXPECT_FALSE(none.IsOpen());
    }
}

// The document writer translates straight into "Contents": its writes, aligned writes inside structures and
// moves back to patch what it wrote must leave the bytes a data-fork stream given the same calls leaves, at
// every size: a stream still below libgsf's small-stream cut-off, one inside the 1 MB write window, and one
// with runs bigger than the window and patches far behind it.
TEST(CompoundFile, WritesAndPatchesLeaveTheBytesOfTheDataForkStream)
{
    struct Case {
        const char* name;
        int steps;
        int32_t biggest;   // the largest single run
    };
    ScratchDir dir;
    for (const Case c : {Case{"small", 40, 64}, Case{"window", 300, 9000}, Case{"beyond the window", 60, 2500000}}) {
        SCOPED_TRACE(c.name);
        const std::string forkPath = dir.Path("fork.bin"), compoundPath = dir.Path("doc.cfb");
        // The cases share both paths, so each one starts again from an empty fork file.
        WriteFileBytes(forkPath, {});
        QVMTypeFileStream fork(FileRef{forkPath}, CommonParams(kStreamUsageOutput), CommonVPR());
        fork.OpenDataFork(2);
        QVStructuredStorageStream compound(FileRef{compoundPath}, CommonParams(kStreamUsageOutput), CommonVPR());
        compound.OpenDataFork(2);
        QVStream* both[] = {&fork, &compound};

        // The fixed seed gives the same steps on every run, so a step number in a failure message
        // can be reproduced.
        std::mt19937 random(7);
        // The 16 extra bytes leave room for the shifted starts below: with a biggest run of 64, a
        // run from offset 15 ends at 79 of 80 bytes.
        const std::vector<uint8_t> source = SeededBytes(static_cast<size_t>(c.biggest) + 16);
        // Gives 1 to most, both included; most must be above 0 because it is the divisor.
        auto some = [&](int32_t most) { return static_cast<int32_t>(random() % static_cast<uint32_t>(most)) + 1; };
        for (int step = 0; step < c.steps; ++step) {
            const int32_t length = fork.GetLength();
            switch (random() % 5) {
            case 0: {   // a run of bytes
                const int32_t n = some(c.biggest);
                for (QVStream* s : both) {
                    // Each stream gets a fresh count, so a change made by the first call can't
                    // alter what the second is asked to write.
                    int32_t count = n;
                    ASSERT_EQ(s->PutBytesNoAlignment(source.data() + step % 16, count), 0);
                }
                break;
            }
            case 1: {   // a structure of aligned values: pad bytes in front of each
                for (QVStream* s : both) {
                    s->BeginStructIO(8);
                    for (int32_t n : {1, 4, 2, 8, 3}) {
                        int32_t count = n;
                        ASSERT_EQ(s->PutBytes(source.data() + n, count), 0);
                    }
                    s->EndStructIO();
                }
                break;
            }
            case 2: {   // a patch anywhere behind, then back to the end
                // The patch is four bytes long and must fit in what exists. With length 10 the
                // start is 0 to 6, so the last possible patch covers bytes 6 to 9.
                if (length < 4)
                    break;
                const int32_t at = static_cast<int32_t>(random() % static_cast<uint32_t>(length - 3));
                const uint32_t value = random();
                for (QVStream* s : both) {
                    s->SetMarker(at, kStreamFromStart);
                    s->WriteIntegerNoAlignment(value);
                    s->SetMarker(0, kStreamFromEnd);
                }
                break;
            }
            case 3: {   // a patch near the end, counted from the mark
                // Capped by the length so that a mark at the end can't be moved before the start.
                // The count is capped by back in turn: with back 2 only "ab" is written, and the
                // length stays as it was.
                const int32_t back = std::min(length, some(64));
                for (QVStream* s : both) {
                    s->SetMarker(-back, kStreamFromCurrent);
                    int32_t count = std::min(back, 3);
                    ASSERT_EQ(s->PutBytesNoAlignment("abc", count), 0);
                    s->SetMarker(length, kStreamFromStart);
                }
                break;
            }
            default: {   // an overwrite that runs past the old end
                const int32_t back = std::min(length, some(c.biggest));
                // Drawn separately from back, so the run can also stop early: with back 50 and n
                // 20 the mark stays 30 bytes before the old end.
                const int32_t n = some(c.biggest);
                for (QVStream* s : both) {
                    s->SetMarker(back, kStreamFromEnd);
                    int32_t count = n;
                    ASSERT_EQ(s->PutBytesNoAlignment(source.data() + 5, count), 0);
                }
                break;
            }
            }
            // Comparing after each step names the first one where the streams part. It also lets
            // the next step use the fork's length for both.
            ASSERT_EQ(compound.GetMarker(), fork.GetMarker()) << "step " << step;
            ASSERT_EQ(compound.GetLength(), fork.GetLength()) << "step " << step;
        }
        fork.CloseDataFork();
        // Must come before the close, otherwise the save is thrown away and there is nothing new
        // to read back.
        compound.MarkWriteComplete();
        compound.CloseDataFork();

        const std::vector<uint8_t> expected = ReadFileBytes(forkPath);
        QVStructuredStorageStream in(FileRef{compoundPath}, CommonParams(kStreamUsageInput), CommonVPR());
        in.OpenDataFork(1);
        ASSERT_EQ(in.GetLength(), static_cast<int32_t>(expected.size()));
        std::vector<uint8_t> back(expected.size());
        int32_t count = static_cast<int32_t>(back.size());
        ASSERT_EQ(in.GetBytesNoAlignment(back.data(), count), 0);
        EXPECT_TRUE(back == expected) << expected.size() << " bytes";
        in.CloseDataFork();
    }
}

// Abandons a save in two ways, by closing without MarkWriteComplete and by destroying the open
// stream, then completes one to show that the document can still be replaced.
TEST(CompoundFile, AnUnfinishedSaveLeavesTheDocumentAsItWas)
{
    ScratchDir dir;
    const std::string path = dir.Path("doc.cfb");
    const std::vector<uint8_t> original = SeededBytes(5000);
    WriteCompoundFile(path, original);
    // The raw file is kept for comparison, not just its contents, so even a rewritten container
    // with equal contents would fail.
    const std::vector<uint8_t> onDisk = ReadFileBytes(path);
    {
        QVStructuredStorageStream out(FileRef{path}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        const std::vector<uint8_t> half = SeededBytes(100);
        int32_t count = 100;
        out.PutBytesNoAlignment(half.data(), count);
        out.CloseDataFork();   // no MarkWriteComplete: the translation failed
    }
    EXPECT_EQ(ReadFileBytes(path), onDisk);
    EXPECT_EQ(FilesIn(dir.Path("")), 1u) << "the unfinished file is removed";
    {
        QVStructuredStorageStream out(FileRef{path}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        int32_t count = 3;
        out.PutBytesNoAlignment("new", count);
    }   // destroyed while open
    EXPECT_EQ(ReadFileBytes(path), onDisk);
    EXPECT_EQ(FilesIn(dir.Path("")), 1u);

    // Ten bytes against the original 5000, so the length check also shows that no old tail is
    // left.
    WriteCompoundFile(path, SeededBytes(10));
    QVStructuredStorageStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    EXPECT_EQ(in.GetLength(), 10) << "a completed save replaces the document";
    in.CloseDataFork();
    EXPECT_EQ(FilesIn(dir.Path("")), 1u);
}

// A new document gets 0666 without the umask bits: 027 clears group write and all access for
// others, giving 0640. A replaced one keeps the mode it had.
TEST(CompoundFile, SavedModesFollowTheUmaskOrTheReplacedDocument)
{
    ScratchDir dir;
    struct Case {
        mode_t umask;
        mode_t want;
    };
    for (const Case& c : {Case{022, 0644}, Case{027, 0640}, Case{0, 0666}}) {
        const mode_t previous = umask(c.umask);
        // A name per case makes each save create a file; saving over an earlier one would keep
        // that file's mode. The number is printed in decimal, so 022 gives new18.cfb.
        const std::string path = dir.Path("new" + std::to_string(c.umask) + ".cfb");
        WriteCompoundFile(path, SeededBytes(10));
        // The umask belongs to the whole process, so it is put back as soon as the file is
        // written.
        umask(previous);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.want) << "umask " << std::oct << c.umask;
    }
    const std::string kept = dir.Path("private.cfb");
    WriteCompoundFile(kept, SeededBytes(10));
    ASSERT_EQ(chmod(kept.c_str(), 0600), 0);
    WriteCompoundFile(kept, SeededBytes(20));
    struct stat info {};
    ASSERT_EQ(stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "a replaced document keeps its mode";
}

// A container kept from a closed reader serves the next read of the same name only while the name leads to
// the file as it was: a file renamed over it or rewritten in place is read afresh, and nothing stays open once
// the container is dropped.
TEST(CompoundFile, AParkedReaderServesOnlyTheFileItRead)
{
    ScratchDir dir;
    const std::string path = dir.Path("doc.cfb");
    // Each call uses a new stream object, so only the parked container can carry anything over
    // from one read to the next. EXPECT is used because ASSERT needs a function returning void.
    auto readAll = [&] {
        QVStructuredStorageStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
        in.OpenDataFork(1);
        std::vector<uint8_t> back(static_cast<size_t>(in.GetLength()));
        int32_t count = static_cast<int32_t>(back.size());
        EXPECT_EQ(in.GetBytesNoAlignment(back.data(), count), 0);
        in.CloseAndPark();
        return back;
    };
    // Counts this process's open descriptors. The one used for listing the folder is included
    // every time, so it cancels out when two counts are compared.
    auto openFiles = [] { return FilesIn("/proc/self/fd"); };
    const size_t before = openFiles();
    const std::vector<uint8_t> first = SeededBytes(70000);
    WriteCompoundFile(path, first);
    EXPECT_EQ(readAll(), first);
    EXPECT_EQ(readAll(), first) << "taken from the parked reader";

    // Differs from the first document in length and in its first byte, so stale data can't pass.
    // The rename then puts another file under the same name.
    std::vector<uint8_t> second = SeededBytes(80000);
    second[0] ^= 0xFF;
    WriteCompoundFile(dir.Path("other.cfb"), second);
    ASSERT_EQ(std::rename(dir.Path("other.cfb").c_str(), path.c_str()), 0);
    EXPECT_EQ(readAll(), second) << "renamed over the name";

    std::vector<uint8_t> third = second;
    third[5] ^= 0xFF;
    third.resize(90000, 7);
    {
        // The same file rewritten where it stands, longer: its inode stays.
        QVStructuredStorageStream out(FileRef{path, true}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        int32_t count = static_cast<int32_t>(third.size());
        ASSERT_EQ(out.PutBytesNoAlignment(third.data(), count), 0);
        out.MarkWriteComplete();
        out.CloseDataFork();
    }
    EXPECT_EQ(readAll(), third);

    // The last readAll parked its container again, so it has to be dropped before the descriptors
    // are counted.
    QVStructuredStorageStream::DropParkedReader();
    EXPECT_EQ(openFiles(), before);
}
