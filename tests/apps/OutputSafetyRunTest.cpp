// OutputSafetyRunTest.cpp - what every output route of the command line refuses to write over, as a user and a
// careless script type it: an output that is one of the command's inputs under any name (status 2, the input
// byte for byte as it was), a FIFO, a device or a folder (status 1, the node left as it is), a folder that
// does not exist; and a write that fails (a full disk, a read-only place) says why in words.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using test_support::ReadAll;
using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;

constexpr const char* kCells = "\tX\tY\n1\t1\t2.1\n2\t2\t3.9\n3\t3\t6.2\n4\t4\t7.8\n";

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every name in the folder with its bytes (a FIFO, device or folder as its kind): what a case leaves.
std::map<std::string, std::string> Contents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto status = std::filesystem::symlink_status(entry.path());
        const std::string name = entry.path().filename().string();
        if (std::filesystem::is_symlink(status))
            contents[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
        else if (std::filesystem::is_regular_file(status))
            contents[name] = ReadAll(entry.path().string());
        else
            contents[name] = "kind " + std::to_string(int(status.type()));
    }
    return contents;
}

struct OutputCase {
    std::vector<std::string> args;   // after --headless
    int status;
    std::string line;                // the whole of standard error
};

// Runs each case and checks its status and line, and that the folder holds afterwards what it held before.
void RunCases(const std::string& folder, const std::vector<OutputCase>& cases)
{
    for (const OutputCase& c : cases) {
        const auto before = Contents(folder);
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunCorvantine(args);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.line + "\n");
        EXPECT_TRUE(Contents(folder) == before) << "every file as it was, nothing beside them";
    }
}

class OutputSafetyRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(cells, kCells);
        const RunResult made = RunCorvantine({"--headless", "--chart", "scatter", "--cells", cells, "--save", doc});
        ASSERT_EQ(made.status, 0) << made.err;
    }
    std::string Path(const char* name) const { return folder.Path(name); }

    ScratchFolder folder{"output-safety-run"};
    const std::string cells = folder.Path("cells.txt"), doc = folder.Path("doc.qv7");
};

// An output that is one of the command's inputs, by its name, through a symbolic or a hard link, on every
// route: refused before anything is read, the input untouched. (A document saved over its own file is the
// Save command's case: the same document again, DocumentCommandRunTest.)
TEST_F(OutputSafetyRun, AnOutputThatIsAnInputUnderAnyNameIsRefused)
{
    const std::string docPdf = Path("doc.pdf"), book = Path("book.txt"), link = Path("link.pdf"),
                      hard = Path("hard.pdf"), bookLink = Path("book.pdf");
    std::filesystem::copy_file(doc, docPdf);   // a document under a name an exported page may take
    WriteFile(book, kCells);
    std::filesystem::create_symlink(doc, link);
    std::filesystem::create_hard_link(doc, hard);
    std::filesystem::create_symlink(book, bookLink);
    const std::string model[] = {"--fit", "user", "--fit-model", "y = b1*x", "--fit-start", "b1 = 1"};
    std::vector<std::string> report = {"--chart", "scatter", "--cells", cells};
    report.insert(report.end(), std::begin(model), std::end(model));
    report.insert(report.end(), {"--fit-report", cells, "--out", Path("page.pdf")});
    RunCases(folder.Path(), {
        {{"--open", docPdf, "--out", docPdf}, 2,
         "corvantine: --out names the document " + docPdf + "; the page would replace its data"},
        {{"--open", doc, "--print", doc}, 2,
         "corvantine: --print names the document " + doc + "; the printed pages would replace its data"},
        {{"--open", doc, "--print", link}, 2,
         "corvantine: --print names the document " + doc + "; the printed pages would replace its data"},
        {{"--open", doc, "--out", hard}, 2,
         "corvantine: --out names the document " + doc + "; the page would replace its data"},
        {{"--import", book, "--chart", "line", "--out", bookLink}, 2,
         "corvantine: --out names the imported file " + book + "; the chart would replace its data"},
        {{"--import", book, "--chart", "line", "--save", book}, 2,
         "corvantine: --save names the imported file " + book + "; the saved document would replace its data"},
        {{"--chart", "line", "--cells", cells, "--save", cells}, 2,
         "corvantine: --save names the cells file " + cells + "; the saved document would replace its data"},
        {report, 2, "corvantine: --fit-report names the cells file " + cells + "; the report would replace its data"},
    });
}

// Two outputs of one command that name one file, by the same name, another spelling of it or a link to it, on
// every route: refused before anything is written, since the second would replace the first.
TEST_F(OutputSafetyRun, TwoOutputsNamingOneFileAreRefused)
{
    const std::string both = Path("both.pdf"), existing = Path("existing.pdf"), link = Path("existing-link.pdf"),
                      book = Path("book.txt"), spelled = folder.Path() + "/./both.pdf";
    WriteFile(existing, "an earlier page");
    std::filesystem::create_symlink(existing, link);
    WriteFile(book, kCells);
    std::vector<std::string> report = {"--chart", "scatter", "--cells", cells, "--fit", "user", "--fit-model",
                                       "y = b1*x", "--fit-start", "b1 = 1", "--out", both, "--fit-report", spelled};
    RunCases(folder.Path(), {
        {{"--open", doc, "--save", both, "--out", both}, 2, "corvantine: --save and --out name the same file, " + both},
        {{"--open", doc, "--out", existing, "--print", link}, 2,
         "corvantine: --out and --print name the same file, " + link},
        {{"--chart", "line", "--cells", cells, "--save", both, "--out", spelled}, 2,
         "corvantine: --save and --out name the same file, " + spelled},
        {report, 2, "corvantine: --out and --fit-report name the same file, " + spelled},
        {{"--import", book, "--chart", "line", "--save", existing, "--out", link}, 2,
         "corvantine: --save and --out name the same file, " + link},
    });
}

// A FIFO, a device (through a link to the system's /dev/full, and a node of the test's own when it may make
// one) and a folder are refused as outputs by every route, and stay what they are; so is a folder that does
// not exist.
TEST_F(OutputSafetyRun, FifosDevicesFoldersAndMissingFoldersAreRefusedAsOutputs)
{
    const std::string fifo = Path("fifo.pdf"), device = Path("device.pdf"), tree = Path("tree.pdf"),
                      missing = Path("missing/page.pdf"), out = Path("page.pdf"), node = Path("node.pdf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/full", device);
    std::filesystem::create_directory(tree);
    std::vector<OutputCase> cases = {
        {{"--chart", "line", "--cells", cells, "--out", fifo}, 1, "corvantine: " + fifo + " is not a regular file"},
        {{"--chart", "line", "--cells", cells, "--out", device}, 1, "corvantine: " + device + " is not a regular file"},
        {{"--chart", "line", "--cells", cells, "--out", tree}, 1, "corvantine: " + tree + " is a folder"},
        {{"--chart", "line", "--cells", cells, "--out", missing}, 1,
         "corvantine: the folder of " + missing + " does not exist"},
        {{"--chart", "scatter", "--cells", cells, "--fit", "user", "--fit-model", "y = b1*x", "--fit-start", "b1 = 1",
          "--fit-report", fifo, "--out", out}, 1, "corvantine: " + fifo + " is not a regular file"},
        {{"--open", doc, "--out", fifo}, 1, "corvantine: " + fifo + " is not a regular file"},
        {{"--open", doc, "--print", fifo}, 1, "corvantine: " + fifo + " is not a regular file"},
        {{"--open", doc, "--print", device}, 1, "corvantine: " + device + " is not a regular file"},
        {{"--open", doc, "--print", tree}, 1, "corvantine: " + tree + " is a folder"},
        {{"--open", doc, "--print", missing}, 1, "corvantine: the folder of " + missing + " does not exist"},
        {{"--open", doc, "--save", device}, 1, "corvantine: " + device + " is not a regular file"},
        {{"--import", cells, "--chart", "line", "--out", fifo}, 1, "corvantine: " + fifo + " is not a regular file"},
        {{"--import", cells, "--chart", "line", "--save", tree}, 1, "corvantine: " + tree + " is a folder"},
    };
    // A character device of the test's own (the same as /dev/full): only the superuser may make one.
    if (mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) {
        cases.push_back({{"--open", doc, "--out", node}, 1, "corvantine: " + node + " is not a regular file"});
        cases.push_back({{"--open", doc, "--print", node}, 1, "corvantine: " + node + " is not a regular file"});
    }
    RunCases(folder.Path(), cases);
    struct stat info {};
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the system's device is still a device";
}

// A file system of a few pages mounted on a folder for this process and its children alone (a mount
// namespace of its own, nothing seen outside), filled to its last byte or mounted read-only. Needs the
// right to mount, which the superuser has.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& where, bool readOnly) : where_(where)
    {
        std::filesystem::create_directory(where);
        static const bool privateMounts = unshare(CLONE_NEWNS) == 0 &&
                                          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        mounted_ = privateMounts && mount("tmpfs", where.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, "size=64k") == 0;
        if (mounted_ && !readOnly) {
            // Every page taken: the next write of any file fails with ENOSPC.
            std::ofstream fill(where + "/fill", std::ios::binary);
            const std::string page(4096, 'f');
            for (int i = 0; i < 64 && fill.write(page.data(), std::streamsize(page.size())); ++i) {
            }
        }
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            umount2(where_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }

private:
    std::string where_;
    bool mounted_ = false;
};

// The reason of a failed write in words, error number after them, on every route: a full disk and a place
// the program may not write (a read-only file system for the superuser, whom permission bits do not stop).
TEST_F(OutputSafetyRun, AWriteThatFailsSaysWhyInWords)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a full or read-only file system needs the superuser";
    struct Place {
        std::string folder;
        bool readOnly;
        std::string reason;
    };
    const Place places[] = {{Path("full"), false, "no space left on device (error -34)"},
                            {Path("read-only"), true, "read-only file system (error -54)"}};
    for (const Place& place : places) {
        const SmallFileSystem disk(place.folder, place.readOnly);
        ASSERT_TRUE(disk.Mounted()) << place.folder;
        const std::string pdf = place.folder + "/page.pdf", png = place.folder + "/page.png",
                          printed = place.folder + "/printed.pdf", saved = place.folder + "/saved.qv7",
                          report = place.folder + "/report.txt", out = Path("page.pdf");
        RunCases(place.folder, {
            {{"--open", doc, "--out", pdf}, 1, "corvantine: no page written to " + pdf + ": " + place.reason},
            {{"--open", doc, "--out", png}, 1, "corvantine: no page written to " + png + ": " + place.reason},
            {{"--open", doc, "--print", printed}, 1, "corvantine: nothing printed to " + printed + ": " + place.reason},
            {{"--open", doc, "--save", saved}, 1, "corvantine: “saved.qv7” could not be saved: " + place.reason + "."},
            {{"--chart", "line", "--cells", cells, "--out", pdf}, 1,
             "corvantine: no chart written to " + pdf + ": " + place.reason},
            {{"--chart", "scatter", "--cells", cells, "--fit", "user", "--fit-model", "y = b1*x", "--fit-start",
              "b1 = 1", "--fit-report", report, "--out", out}, 1,
             "corvantine: no chart written to " + out + ": the report cannot be written to " + report + ": " +
                 place.reason},
        });
    }
}

}  // namespace
