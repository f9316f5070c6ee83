// CompoundFileTest.cpp - the compound-file stream: round trip, another tool's view, errors, safe saving.
#include "fileio/streams/CompoundFileStream.h"

#include "DocumentFileSupport.h"
#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>

using namespace QVIO;
using namespace fileio_test;

namespace {

std::string RunTool(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> chunk;
    size_t n;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        output.append(chunk.data(), n);
    pclose(pipe);
    return output;
}

std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

size_t FilesIn(const std::string& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

}  // namespace

TEST(CompoundFile, WrittenFileReadsBackAndOtherToolsReadIt)
{
    ScratchDir dir;
    const std::string path = dir.Path("doc.cfb");
    const std::vector<uint8_t> bytes = Pattern(70000);   // beyond the small-stream cut-off
    WriteCompoundFile(path, bytes);

    QVStructuredStorageStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    EXPECT_EQ(in.GetLength(), 70000);
    std::vector<uint8_t> back(bytes.size());
    int32_t count = static_cast<int32_t>(back.size());
    EXPECT_EQ(in.GetBytesNoAlignment(back.data(), count), 0);
    EXPECT_EQ(back, bytes);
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

TEST(CompoundFile, ReadsAFileMadeByAnotherTool)
{
    if (std::system("which gsf > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the gsf tool (libgsf-bin) is not installed";
    ScratchDir dir;
    const std::vector<uint8_t> bytes = CommonDocumentBytes(700);
    WriteFileBytes(dir.Path("Contents"), bytes);
    RunTool("cd '" + dir.Path("") + "' && gsf createole other.cfb Contents 2>&1");
    QVStructuredStorageStream in(FileRef{dir.Path("other.cfb")}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    std::vector<uint8_t> back(bytes.size());
    int32_t count = static_cast<int32_t>(back.size());
    ASSERT_EQ(in.GetBytesNoAlignment(back.data(), count), 0);
    EXPECT_EQ(back, bytes);
    in.CloseDataFork();
}

TEST(CompoundFile, ErrorsAndUnsupportedOperations)
{
    ScratchDir dir;
    QVStructuredStorageStream s(FileRef{dir.Path("x.cfb")}, CommonParams(kStreamUsageOutput), CommonVPR());
    uint8_t buffer[4];
    int32_t count = 4;
    EXPECT_EQ(s.GetBytes(buffer, count), kQVErrNotInitialized);
    EXPECT_EQ(count, 4) << "a closed stream leaves the count";
    EXPECT_EQ(s.GetBytesNoAlignment(buffer, count), kQVErrNotInitialized);
    EXPECT_EQ(count, 0);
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
    EXPECT_EQ(code([&] { s.OpenDataFork(1); }), fnfErr);
    s.OpenDataFork(2);
    EXPECT_EQ(code([&] { s.GetLength(); }), kQVErrUnsupported);
    EXPECT_EQ(code([&] { s.SetLength(3); }), kQVErrUnsupported);
    EXPECT_EQ(code([&] { int32_t n = 1; s.PutBytes(buffer, n); }), kQVErrUnsupported);
    s.CloseDataFork();

    WriteFileBytes(dir.Path("plain"), Pattern(600));
    QVStructuredStorageStream plain(FileRef{dir.Path("plain")}, CommonParams(kStreamUsageInput), CommonVPR());
    EXPECT_EQ(code([&] { plain.OpenDataFork(1); }), kQVErrCompoundDamaged);
    EXPECT_FALSE(plain.IsOpen());

    if (std::system("which gsf > /dev/null 2>&1") == 0) {
        WriteFileBytes(dir.Path("Other"), Pattern(10));
        RunTool("cd '" + dir.Path("") + "' && gsf createole nocontents.cfb Other 2>&1");
        QVStructuredStorageStream none(FileRef{dir.Path("nocontents.cfb")}, CommonParams(kStreamUsageInput), CommonVPR());
        EXPECT_EQ(code([&] { none.OpenDataFork(1); }), kQVErrCompoundNoContents);
        EXPECT_FALSE(none.IsOpen());
    }
}

TEST(CompoundFile, AnUnfinishedSaveLeavesTheDocumentAsItWas)
{
    ScratchDir dir;
    const std::string path = dir.Path("doc.cfb");
    const std::vector<uint8_t> original = Pattern(5000);
    WriteCompoundFile(path, original);
    const std::vector<uint8_t> onDisk = ReadFileBytes(path);
    {
        QVStructuredStorageStream out(FileRef{path}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        const std::vector<uint8_t> half = Pattern(100);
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

    WriteCompoundFile(path, Pattern(10));
    QVStructuredStorageStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
    in.OpenDataFork(1);
    EXPECT_EQ(in.GetLength(), 10) << "a completed save replaces the document";
    in.CloseDataFork();
    EXPECT_EQ(FilesIn(dir.Path("")), 1u);
}

TEST(CompoundFile, SavedModesFollowTheUmaskOrTheReplacedDocument)
{
    ScratchDir dir;
    struct Case {
        mode_t umask;
        mode_t want;
    };
    for (const Case& c : {Case{022, 0644}, Case{027, 0640}, Case{0, 0666}}) {
        const mode_t previous = umask(c.umask);
        const std::string path = dir.Path("new" + std::to_string(c.umask) + ".cfb");
        WriteCompoundFile(path, Pattern(10));
        umask(previous);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.want) << "umask " << std::oct << c.umask;
    }
    const std::string kept = dir.Path("private.cfb");
    WriteCompoundFile(kept, Pattern(10));
    ASSERT_EQ(chmod(kept.c_str(), 0600), 0);
    WriteCompoundFile(kept, Pattern(20));
    struct stat info {};
    ASSERT_EQ(stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "a replaced document keeps its mode";
}
