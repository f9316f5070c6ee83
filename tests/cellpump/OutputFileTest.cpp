// OutputFileTest.cpp - where the sheet text goes: new and replaced files and their modes, links
// followed to their targets, devices and FIFOs written as they stand, and what is refused.
#include "cellpump/OutputFile.h"
#include "tests/cellpump/WorkbookFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cellpump::test {
namespace {

// The fill makes one write() call and counts a short write as a failure. It leaves its own error
// parameter alone, so any message these tests find in error was put there by WriteOutputFile.
bool WriteText(const std::string& path, const std::string& text, std::string& error,
               const std::optional<FileIdentity>& workbook = std::nullopt)
{
    return WriteOutputFile(
        path, workbook, [&](int fd, std::string&) { return ::write(fd, text.data(), text.size()) == ssize_t(text.size()); },
        error);
}

// Uses lstat, so a symbolic link reports itself and not its target; the S_ISLNK checks depend on
// that. The result holds the file type as well as the permissions, so callers mask it with 07777
// to compare modes. If lstat fails, the expectation is recorded and 0 comes back.
mode_t ModeOf(const std::string& path)
{
    struct stat info{};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

// rfind with position 0 matches only names that begin with the prefix, and each match adds 1.
// Subfolders are not searched, so a test that writes in two folders has to count both.
int LeftoversIn(const std::string& folder)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().rfind(".cellpump-", 0) == 0;
    return n;
}

TEST(OutputFile, ReplacesAFileOnlyWhenTheFillSucceedsAndKeepsItsMode)
{
    TempFolder folder;
    std::string path = folder.Path("out.txt");
    WriteFileBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    std::string error;
    // Seven bytes are written before the fill reports failure, so the old contents survive only if
    // the fill's descriptor is not the file at path itself.
    EXPECT_FALSE(WriteOutputFile(path, std::nullopt, [](int fd, std::string& e) {
        (void)!::write(fd, "partial", 7);
        e = "failed halfway";
        return false;
    }, error));
    EXPECT_EQ(error, "failed halfway");
    EXPECT_EQ(ReadFileBytes(path), "old");
    // Under umask 022 a newly made file would get 0666 & ~022 = 0644, which differs from the 0600
    // set above, so the mode check can tell the two apart. The umask belongs to the whole process
    // and is put back at once.
    mode_t mask = ::umask(022);
    EXPECT_TRUE(WriteText(path, "new", error)) << error;
    ::umask(mask);
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(ModeOf(path) & 07777, 0600u) << "the replaced file's mode, not 0666 less the umask";
    EXPECT_EQ(LeftoversIn(folder.Path("")), 0);
}

// A read-only file is not replaced through the rename the way a writable one is: the shell's ">" would
// refuse it too. No write bit at all refuses it even for root, for whom the kernel checks no bits.
TEST(OutputFile, RefusesAFileThatIsNotWritable)
{
    TempFolder folder;
    std::string path = folder.Path("read-only.txt");
    WriteFileBytes(path, "kept");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string link = folder.Path("link.txt");
    std::filesystem::create_symlink("read-only.txt", link);
    // Through the link the refusal must still come from the target's mode, while the message names
    // the path the caller gave, not the target.
    for (const std::string& output : {path, link}) {
        std::string error;
        EXPECT_FALSE(WriteText(output, "new", error)) << output;
        EXPECT_EQ(error, "cannot write \"" + output + "\": it is not writable");
    }
    EXPECT_EQ(ReadFileBytes(path), "kept");
    EXPECT_EQ(ModeOf(path) & 07777, 0444u);
    EXPECT_EQ(LeftoversIn(folder.Path("")), 0);
    // With only the write bits changed the same write succeeds, which shows that the mode alone
    // caused the refusals.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    std::string error;
    EXPECT_TRUE(WriteText(path, "new", error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST(OutputFile, ANewFileGetsTheUmasksMode)
{
    TempFolder folder;
    // The three masks give 0644, 0640 and 0600. The file name carries the mask in decimal (new18,
    // new23, new63), so no round finds a file from the one before.
    for (mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        std::string path = folder.Path("new" + std::to_string(mask));
        mode_t previous = ::umask(mask);
        std::string error;
        // The result is kept and asserted later because a failing ASSERT_TRUE returns from the
        // test, which would leave the changed umask in force.
        bool written = WriteText(path, "text", error);
        ::umask(previous);
        ASSERT_TRUE(written) << error;
        EXPECT_EQ(ModeOf(path) & 07777, 0666 & ~mask) << "umask " << std::oct << mask;
    }
}

TEST(OutputFile, LinksAreFollowedToTheFileTheyLeadToAndStay)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("sub"));
    std::string target = folder.Path("sub/target.txt");
    WriteFileBytes(target, "old");
    // link -> sub/hop (relative) -> target.txt (relative to sub/)
    std::filesystem::create_symlink("target.txt", folder.Path("sub/hop"));
    std::filesystem::create_symlink("sub/hop", folder.Path("link"));
    std::string error;
    ASSERT_TRUE(WriteText(folder.Path("link"), "new", error)) << error;
    // Renaming a finished file over the given path would turn the link into a regular file, so
    // both links in the chain are checked along with the target.
    EXPECT_TRUE(S_ISLNK(ModeOf(folder.Path("link"))));
    EXPECT_TRUE(S_ISLNK(ModeOf(folder.Path("sub/hop"))));
    EXPECT_EQ(ReadFileBytes(target), "new");
    // A temporary file could be left beside the link or beside the target, so both folders are
    // counted.
    EXPECT_EQ(LeftoversIn(folder.Path("")) + LeftoversIn(folder.Path("sub")), 0);

    // A link to nothing yet: the file is made where it points.
    std::filesystem::create_symlink(folder.Path("sub/made.txt"), folder.Path("dangling"));
    ASSERT_TRUE(WriteText(folder.Path("dangling"), "made", error)) << error;
    EXPECT_TRUE(S_ISLNK(ModeOf(folder.Path("dangling"))));
    EXPECT_EQ(ReadFileBytes(folder.Path("sub/made.txt")), "made");

    // A loop of links is an error, not a hang.
    std::filesystem::create_symlink("loop2", folder.Path("loop1"));
    std::filesystem::create_symlink("loop1", folder.Path("loop2"));
    EXPECT_FALSE(WriteText(folder.Path("loop1"), "x", error));
    EXPECT_TRUE(S_ISLNK(ModeOf(folder.Path("loop1"))));
}

TEST(OutputFile, RefusesTheWorkbookAndFolders)
{
    TempFolder folder;
    std::string book = folder.Path("book.xlsx");
    WriteFileBytes(book, "workbook");
    std::filesystem::create_symlink(book, folder.Path("link.txt"));
    // A hard link has its own name and nothing to follow, so comparing resolved paths would miss
    // it; only the identity of the file itself gives it away.
    std::filesystem::create_hard_link(book, folder.Path("hard.txt"));
    std::optional<FileIdentity> identity = IdentityOf(book);
    ASSERT_TRUE(identity);
    std::string error;
    for (const char* name : {"book.xlsx", "link.txt", "hard.txt"}) {
        EXPECT_FALSE(WriteText(folder.Path(name), "text", error, identity)) << name;
        EXPECT_NE(error.find("it is the workbook being read"), std::string::npos) << error;
    }
    EXPECT_EQ(ReadFileBytes(book), "workbook");
    std::filesystem::create_directory(folder.Path("dir"));
    // No workbook identity is passed here, so the refusal can only come from the path being a
    // folder.
    EXPECT_FALSE(WriteText(folder.Path("dir"), "text", error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    EXPECT_EQ(LeftoversIn(folder.Path("")), 0);
}

TEST(OutputFile, DevicesAreWrittenAsTheyStand)
{
    std::string error;
    EXPECT_TRUE(WriteText("/dev/null", "text", error)) << error;
    // If a temporary file had been renamed over the device, this would now be a regular file.
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    // Not every system has /dev/full, so this part is skipped without it. Writes to that device
    // fail with ENOSPC, and the system's text for that must reach the caller.
    if (::access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(WriteText("/dev/full", "text", error));
        EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
        EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));
    }
}

TEST(OutputFile, AFifoGetsOnlyTheFinishedText)
{
    TempFolder folder;
    std::string fifo = folder.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing normally waits for a reader, so the read has to run on a second
    // thread while this one writes.
    std::thread reader([&] { received = ReadFileBytes(fifo); });
    std::string error;
    // The fill starts over once, as a conversion may: the FIFO must not see the first attempt.
    bool written = WriteOutputFile(fifo, std::nullopt, [](int fd, std::string&) {
        // ftruncate and lseek both fail on a FIFO, so this fill can succeed only on a descriptor
        // of a regular file whose contents are passed on afterwards. The lseek is needed because
        // ftruncate leaves the offset at 9, and "kept" would then follow nine zero bytes.
        return ::write(fd, "discarded", 9) == 9 && ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
               ::write(fd, "kept", 4) == 4;
    }, error);
    // The join comes before received is looked at, since the other thread writes it without a
    // lock.
    reader.join();
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(received, "kept");
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(LeftoversIn(folder.Path("")), 0);
}

}  // namespace
}  // namespace cellpump::test
