// CellpumpRunTest.cpp - the cellpump program run as the application runs it: arguments in, JSON on
// standard output, the log on standard error, the exit status, and the text file.
#include "cellpump/Cellpump.h"
#include "cellpump/ReadWrite.h"
#include "tests/cellpump/WorkbookFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <xlsxwriter.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the built program as a child process and judges it by what it leaves: its exit status or
// ending signal, standard output, the log and the text file. Spawn starts the child with its
// descriptors and signal state arranged, Wait collects the output and reaps it, and Run does one
// after the other. The captures have fixed names in the scratch folder, so one run must be
// collected before the next starts there. The fixture gives each test a new folder with a workbook
// of three sheets; the signal test calls Spawn and Wait itself, to act on the child in between.
extern char** environ;

namespace cellpump::test {
namespace {

// Signals a user may send that end the program by default; the program removes its temporary file on each.
const int kEndingSignals[] = {SIGTERM, SIGINT,  SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2,  SIGPIPE,
                              SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT};

// The program started with these arguments (no shell), its log captured in a file, its output
// in a file too or, with piped, in a pipe read at the end; the signals it catches start at their
// default actions, whatever the test's own were.
struct Child {
    pid_t pid = -1;
    // Read end of the child's standard output, or -1 when that goes to outPath; Wait chooses its
    // source by this.
    int pipe = -1;
    std::string outPath, logPath;
};

// Redirections and signal state are set through spawn actions and attributes, so the test process
// keeps its own. Each Child must go to Wait once, which closes the pipe and reaps the process.
Child Spawn(const TempFolder& folder, std::vector<std::string> args, bool piped = false)
{
    Child child;
    child.outPath = folder.Path("stdout");
    child.logPath = folder.Path("stderr");
    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (piped) {
        // Both ends close on exec; only the copy placed on descriptor 1 reaches the program, since
        // a duplicated descriptor does not carry that flag.
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, child.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, child.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // The still empty set serves as the signal mask first: a signal blocked in the test process
    // would otherwise stay blocked in the child and never end it.
    posix_spawnattr_setsigmask(&attributes, &signals);
    // The same set is now filled for its second use, the signals put back to their default action.
    // An ignored signal stays ignored across exec, so a test run started with SIGHUP ignored would
    // pass that on.
    for (int signal : kEndingSignals)
        sigaddset(&signals, signal);
    // A real-time signal as well, which the signal test sends after the listed ones.
    sigaddset(&signals, SIGRTMIN + 1);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // The mask and the defaults set above take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    args.insert(args.begin(), CELLPUMP_PROGRAM);
    // These pointers lead into the strings of args, so the program's name has to be inserted
    // before they are taken and args must not change after.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&child.pid, CELLPUMP_PROGRAM, &actions, &attributes, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The test's own copy of the write end has to go, or the read loop in Wait would never see the
    // end of the output.
    if (piped) {
        ::close(fds[1]);
        child.pipe = fds[0];
    }
    return child;
}

// Waits for the child; status is its exit status, or -1 when a signal ended it (signal says which).
struct RunResult {
    int status = -1;
    int signal = 0;
    std::string out;
    std::string log;
};

// Call it once for each child. A captured file is read only after waitpid, when the child can
// write no more to it.
RunResult Wait(Child& child)
{
    RunResult result;
    if (child.pipe >= 0) {   // read before waiting: a full pipe would hold the child
        char buffer[4096];
        ssize_t n;
        // Ends when read returns 0, which happens once the last write end is closed, at the latest
        // when the child ends.
        while ((n = ::read(child.pipe, buffer, sizeof buffer)) > 0)
            result.out.append(buffer, size_t(n));
        ::close(child.pipe);
    }
    int wstatus = 0;
    waitpid(child.pid, &wstatus, 0);
    if (child.pipe < 0)
        result.out = ReadFileBytes(child.outPath);
    // A child ended by a signal has no exit status; -1 cannot be mistaken for one, as those run
    // from 0 to 255.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    result.log = ReadFileBytes(child.logPath);
    return result;
}

RunResult Run(const TempFolder& folder, std::vector<std::string> args, bool piped = false)
{
    Child child = Spawn(folder, std::move(args), piped);
    return Wait(child);
}

// The search goes on one character after each find, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Three sheets: "First" 2 x 3 with text and numbers, "Second" one cell, "Third" one text cell; with
// a VBA project, a macro-enabled workbook.
void WriteBook(const std::string& path, const std::string& vbaProject = "")
{
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* first = workbook_add_worksheet(book, "First");
    for (int r = 0; r < 3; ++r) {
        worksheet_write_string(first, lxw_row_t(r), 0, ("r" + std::to_string(r)).c_str(), nullptr);
        // Gives 0.5, 1.5 and 2.5, numbers that a double holds exactly; kFirstSheet expects these
        // texts.
        worksheet_write_number(first, lxw_row_t(r), 1, r + 0.5, nullptr);
    }
    worksheet_write_number(workbook_add_worksheet(book, "Second"), 0, 0, 2, nullptr);
    worksheet_write_string(workbook_add_worksheet(book, "Third"), 0, 0, "third", nullptr);
    if (!vbaProject.empty()) {
        ASSERT_EQ(workbook_add_vba_project(book, vbaProject.c_str()), LXW_NO_ERROR);
    }
    // The library writes the file here and frees the book with its sheets, so neither may be used
    // afterwards.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// Each cell ends in a tab, the last of a row too, and each row in a carriage return. It is an
// array and not a pointer so that sizeof gives its length, with one for the closing zero.
constexpr char kFirstSheet[] = "r0\t0.5\t\rr1\t1.5\t\rr2\t2.5\t\r";

// Counts the entries whose names begin with the prefix of the program's temporary files. Searching
// backwards from position 0 can match only at the start of the name.
int LeftoversIn(const std::string& folder)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().rfind(".cellpump-", 0) == 0;
    return n;
}

// out_ is only a path at first: no file stands there until a test or the program writes one, which
// lets a test check that none was made.
class CellpumpRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        book_ = folder_.Path("book.xlsx");
        WriteBook(book_);
        out_ = folder_.Path("out.txt");
    }
    RunResult Run(std::vector<std::string> args, bool piped = false)
    {
        // The qualified name reaches the free function; a plain Run would find this member again.
        return test::Run(folder_, std::move(args), piped);
    }

    TempFolder folder_;
    std::string book_;
    std::string out_;
};

// Width counts columns and height rows. The tests compare this after parsing, so spacing and the
// order of the keys do not matter here.
const char kList[] = R"([{"name":"First","width":2,"height":3},{"name":"Second","width":1,"height":1},)"
                     R"({"name":"Third","width":1,"height":1}])";

TEST_F(CellpumpRun, ListsSheetsInAnyOptionOrderAndCase)
{
    RunResult a = Run({"-l", "-f", book_});
    RunResult b = Run({"-F", book_, "-L"});
    EXPECT_EQ(a.status, 0);
    // Compared as text, so the order and case of the options may not change even the layout.
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(nlohmann::json::parse(a.out), nlohmann::json::parse(kList));
    EXPECT_NE(a.out.find("\n  "), std::string::npos) << "pretty-printed";
    EXPECT_NE(a.out.back(), '\n');
    EXPECT_EQ(CountOf(a.log, "] Sheet: First: 2 x 3\n"), 1);
    EXPECT_EQ(CountOf(a.log, "] xlsx\n"), 1);
}

TEST_F(CellpumpRun, ConvertsAndAnswersOnlyTheConversion)
{
    RunResult r = Run({"-l", "-f", book_, "-w", "0", "-o", out_});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out), (nlohmann::json{{"output filename", out_}}));
    EXPECT_EQ(CountOf(r.log, "] Sheet: "), 3);   // the list is still made
    EXPECT_EQ(ReadFileBytes(out_), kFirstSheet);
    struct stat info{};
    ASSERT_EQ(stat(out_.c_str(), &info), 0);
    // Read permission for the group or for others is enough, because the umask of whoever runs the
    // tests may take one of them away. A file with mode 0600 would fail.
    EXPECT_NE(info.st_mode & 0044, 0u) << "an ordinary file, not the private temporary one";
}

TEST_F(CellpumpRun, SheetNumbersAreDigitsOnly)
{
    struct Case { const char* value; const char* want; };
    // Leading zeros are allowed and do not mean octal: 001 is sheet 1, the second, whose one cell
    // holds 2.
    const Case cases[] = {{"0", kFirstSheet}, {"2", "third\t\r"}, {"001", "2\t\r"}};
    for (const Case& c : cases) {
        RunResult r = Run({"-w", c.value, "-o", out_, "-f", book_});
        EXPECT_EQ(r.status, 0) << c.value;
        EXPECT_EQ(ReadFileBytes(out_), c.want) << c.value;
    }
    // The largest 64-bit number is still read; one more, in the list below, gives no value instead
    // of wrapping round.
    EXPECT_EQ(ReadSheetNumber("9223372036854775807"), INT64_MAX);
    for (const char* bad : {"", "abc", "2x", " 1", "+1", "-1", "-2", "1.0", "9223372036854775808"})
        EXPECT_EQ(ReadSheetNumber(bad), std::nullopt) << bad;
}

// A command line that cannot be carried out is refused before the workbook is opened: status 2 and
// one line that says why, nothing written, nothing on standard output.
TEST_F(CellpumpRun, UsageErrorsEndWithStatusTwo)
{
    // An earlier file at the output path shows whether a refused run touches it; it is compared
    // after all the cases.
    WriteFileBytes(out_, "previous");
    struct Case { std::vector<std::string> args; const char* says; };
    // An option takes the next word whatever it looks like: in -w -l the -l is the value, refused
    // as a number, and not the request for a list. Only an option standing last lacks its value.
    const std::vector<Case> cases = {
        {{"-f", book_, "-o", out_}, "-o needs the number of the sheet to write (-w number)"},
        {{"-f", book_, "-w", "0"}, "-w needs the path to write the sheet to (-o path)"},
        {{"-f", book_, "-w", "abc", "-o", out_}, "-w \"abc\" is not a sheet number (0 is the first sheet)"},
        {{"-f", book_, "-w", "-1", "-o", out_}, "-w \"-1\" is not a sheet number"},
        {{"-f", book_, "-w", "2x", "-o", out_}, "-w \"2x\" is not a sheet number"},
        {{"-f", book_, "-o", out_, "-w", "-l"}, "-w \"-l\" is not a sheet number"},
        {{"-l", "-f", book_, "-o"}, "-o stands last without its value"},
        {{"-l", "-f"}, "-f stands last without its value"},
        {{"-f", book_, "-o", out_, "-w"}, "-w stands last without its value"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.args);
        EXPECT_EQ(r.status, kExitUsage) << c.says << ": " << r.log;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_EQ(CountOf(r.log, "\n"), 1) << r.log;
        EXPECT_NE(r.log.find("] usage error: " + std::string(c.says)), std::string::npos) << r.log;
    }
    EXPECT_EQ(ReadFileBytes(out_), "previous");
    // A workbook with nothing asked of it is no usage error: status 0 and no output.
    RunResult nothing = Run({"-f", book_});
    EXPECT_EQ(nothing.status, 0);
    EXPECT_EQ(nothing.out, "");
}

TEST_F(CellpumpRun, HelpGoesToTheLogAndTheListStillComes)
{
    RunResult r = Run({"-h", "-l", "-f", book_});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(kList));
    EXPECT_NE(r.log.find(std::string("] ") + kUsageText + "\n"), std::string::npos);
    // Help needs no workbook, while -l without one fails.
    RunResult alone = Run({"-h"});
    EXPECT_EQ(alone.status, 0);
    EXPECT_NE(alone.log.find(kUsageText), std::string::npos);
}

TEST_F(CellpumpRun, LaterOptionsWinAndValuesActAsOptions)
{
    std::string other = folder_.Path("missing.xlsx");
    // The first path does not exist, so the run would fail if it were opened at all before the
    // later -f replaced it.
    RunResult twice = Run({"-f", other, "-f", book_, "-l"});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(nlohmann::json::parse(twice.out), nlohmann::json::parse(kList));
}

TEST_F(CellpumpRun, FailuresSayWhyAndLeaveTheOutputAlone)
{
    WriteFileBytes(out_, "previous");
    std::string truncatedXlsx = folder_.Path("cut.xlsx");
    // The cut keeps the opening bytes, by which the kind is told, but loses the directory that a
    // zip package has at its end.
    WriteFileBytes(truncatedXlsx, ReadFileBytes(book_).substr(0, 3000));
    std::string truncatedXls = folder_.Path("cut.xls");
    WriteFileBytes(truncatedXls, ReadFileBytes(std::string(CORVANTINE_SOURCE_DIR) + "/tests/cellpump/fuzz/corpus/cellpump_biff_fuzz/truncated.xls"));
    std::string text = folder_.Path("notes.xlsx");
    WriteFileBytes(text, "a,b\n1,2\n");
    std::string empty = folder_.Path("empty.xls");
    WriteFileBytes(empty, "");
    // One digit of a stored sheet changed: the package still unzips, its CRC-32 no longer matches.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& part : XlsxParts({"<row r=\"1\"><c r=\"A1\"><v>49</v></c></row>"}))
        entries.push_back(part);
    // Stored without compression, the sheet's text can be found in the bytes. The replacement has
    // the same nine characters, so the sizes and offsets in the package stay right and only the
    // checksum disagrees.
    std::string package = ZipPackage(entries, ZipMethod::kStored);
    package.replace(package.find("<v>49</v>"), 9, "<v>79</v>");
    std::string damaged = folder_.Path("damaged.xlsx");
    WriteFileBytes(damaged, package);
    struct Case { std::vector<std::string> args; const char* says; };
    // Sheet 4294967296 is 2 to the power of 32: cut to 32 bits it would become 0 and the first
    // sheet would be written instead of an error.
    const std::vector<Case> cases = {
        {{"-f", folder_.Path("missing.xlsx"), "-l"}, "cannot open"},
        {{"-f", book_, "-w", "3", "-o", out_}, "no sheet 3"},
        {{"-f", "/dev/zero", "-w", "0", "-o", out_}, "cannot read \"/dev/zero\": it is a device, not a file"},
        {{"-f", folder_.Path(""), "-l"}, "it is a folder"},
        {{"-f", damaged, "-w", "0", "-o", out_}, "is damaged: its CRC-32 does not match its contents"},
        {{"-f", book_, "-w", "4294967296", "-o", out_}, "no sheet 4294967296"},
        {{"-f", book_, "-w", "0", "-o", folder_.Path("no/such/folder.txt")}, "cannot write"},
        {{"-f", book_, "-w", "0", "-o", folder_.Path("")}, "cannot write"},
        {{"-f", text, "-l"}, "is not a workbook"},
        {{"-f", empty, "-l"}, "is not a workbook"},
        {{"-f", truncatedXlsx, "-l"}, "not an XML workbook"},
        {{"-f", truncatedXls, "-l"}, "not a binary workbook"},
        {{"-l"}, "no workbook given"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.args);
        EXPECT_EQ(r.status, kExitFailure) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_EQ(CountOf(r.log, "error: "), 1) << r.log;
        EXPECT_LE(CountOf(r.log, "\n"), 2) << "at most the kind of workbook and the error: " << r.log;
        EXPECT_NE(r.log.find(c.says), std::string::npos) << r.log;
    }
    // Checked after the whole list, so a single failing case that wrote to the path would show.
    EXPECT_EQ(ReadFileBytes(out_), "previous");
    EXPECT_EQ(LeftoversIn(folder_.Path("")), 0) << "no temporary file is left behind";
}

// A workbook may come through a pipe (a FIFO, or standard input fed by one): read whole into memory up
// to a bound, where a device would be read for ever.
TEST_F(CellpumpRun, ReadsAWorkbookThroughAPipeUpToItsBound)
{
    std::string fifo = folder_.Path("book-fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string bytes = ReadFileBytes(book_);
    // Opening a FIFO for writing waits until someone opens it for reading, so the writer needs its
    // own thread while this one runs the program.
    std::thread writer([&] { WriteFileBytes(fifo, bytes); });
    RunResult r = Run({"-f", fifo, "-w", "0", "-o", out_});
    writer.join();
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(ReadFileBytes(out_), kFirstSheet);

    // From here ReadBounded is called directly, with a bound of 10 bytes. The few bytes written
    // fit into the pipe's buffer, so the write returns before anyone reads, and closing the write
    // end gives the reader its end of input.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "0123456789abcdef", 16), 16);
    ::close(fds[1]);
    std::string read, error;
    EXPECT_FALSE(ReadBounded(fds[0], 10, read, error));
    EXPECT_EQ(error, "more than 10 bytes come through the pipe");
    ::close(fds[0]);
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "0123456789", 10), 10);
    ::close(fds[1]);
    // Exactly the bound is accepted. read is passed again without being cleared and has to hold
    // these ten bytes alone.
    EXPECT_TRUE(ReadBounded(fds[0], 10, read, error)) << error;
    EXPECT_EQ(read, "0123456789");
    ::close(fds[0]);
}

TEST_F(CellpumpRun, TheKindOfWorkbookComesFromItsFirstBytesNotItsName)
{
    // A macro-enabled workbook as its producer makes it: a VBA project part, a macro-enabled content type.
    std::string vba = folder_.Path("vbaProject.bin");
    // A compound file with one short stream serves as the project part; the run must list and
    // convert the sheets beside it as in the plain workbook.
    WriteCompoundFile(vba, "PROJECT", "Name=\"VBAProject\"\r\n");
    std::string xlsm = folder_.Path("macros.xlsm");
    WriteBook(xlsm, vba);
    RunResult macros = Run({"-l", "-f", xlsm});
    EXPECT_EQ(macros.status, 0) << macros.log;
    EXPECT_EQ(nlohmann::json::parse(macros.out), nlohmann::json::parse(kList));
    EXPECT_EQ(CountOf(macros.log, "] xlsx\n"), 1) << macros.log;
    RunResult converted = Run({"-f", xlsm, "-w", "0", "-o", out_});
    EXPECT_EQ(converted.status, 0) << converted.log;
    EXPECT_EQ(ReadFileBytes(out_), kFirstSheet);

    const std::string binary = ReadFileBytes(std::string(CORVANTINE_SOURCE_DIR) + "/tests/cellpump/fuzz/corpus/cellpump_biff_fuzz/tiny.xls");
    WriteFileBytes(folder_.Path("binary.xls"), binary);
    // The expected list for the binary workbook comes from the program itself: the cases below
    // test that another name changes nothing, not that this list is right.
    RunResult binaryList = Run({"-l", "-f", folder_.Path("binary.xls")});
    ASSERT_EQ(binaryList.status, 0) << binaryList.log;
    // The bytes and lists are held by reference, so they have to be declared before the cases and
    // outlive them.
    struct Case { const char* name; const std::string& bytes; const char* kind; const nlohmann::json& list; };
    const std::string xml = ReadFileBytes(book_);
    const nlohmann::json xmlList = nlohmann::json::parse(kList), binarySheets = nlohmann::json::parse(binaryList.out);
    // An empty list would let the comparisons below pass without showing that any sheet was read.
    ASSERT_FALSE(binarySheets.empty());
    const Case cases[] = {
        {"BOOK.XLSX", xml, "xlsx", xmlList},     {"book.xltx", xml, "xlsx", xmlList},
        {"book.xltm", xml, "xlsx", xmlList},     {"xml.xls", xml, "xlsx", xmlList},
        {"book.dat", xml, "xlsx", xmlList},      {"binary.xlsx", binary, "xls", binarySheets},
        {"binary.xlsm", binary, "xls", binarySheets},
    };
    for (const Case& c : cases) {
        std::string path = folder_.Path(c.name);
        WriteFileBytes(path, c.bytes);
        RunResult r = Run({"-l", "-f", path});
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.log;
        EXPECT_EQ(nlohmann::json::parse(r.out), c.list) << c.name;
        EXPECT_EQ(CountOf(r.log, std::string("] ") + c.kind + "\n"), 1) << c.name << ": " << r.log;
    }
}

TEST_F(CellpumpRun, NeverWritesOverTheWorkbook)
{
    const std::string before = ReadFileBytes(book_);
    std::string link = folder_.Path("link.txt");
    // The link has another path but leads to the same file, so comparing the two names would not
    // reveal it.
    std::filesystem::create_symlink(book_, link);
    for (const std::string& output : {book_, link}) {
        RunResult r = Run({"-f", book_, "-w", "0", "-o", output});
        EXPECT_EQ(r.status, kExitFailure) << output;
        EXPECT_EQ(r.out, "");
        // The message names the output as it was given, the link and not its target.
        EXPECT_EQ(CountOf(r.log, "error: cannot write \"" + output + "\": it is the workbook being read\n"), 1)
            << r.log;
    }
    EXPECT_EQ(ReadFileBytes(book_), before);
    // The link must not have been replaced by a file of its own.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(LeftoversIn(folder_.Path("")), 0);
}

TEST_F(CellpumpRun, WritesDevicesFifosAndLinkTargetsInPlace)
{
    const nlohmann::json answer = {{"output filename", "/dev/null"}};
    RunResult null = Run({"-f", book_, "-w", "0", "-o", "/dev/null"});
    EXPECT_EQ(null.status, 0) << null.log;
    EXPECT_EQ(nlohmann::json::parse(null.out), answer);
    // A device has to be written where it stands: a temporary file renamed over it would leave an
    // ordinary file in its place, given the rights to do so.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    // Writing to this device always fails as if the disk were full; the case is passed over where
    // it is absent or may not be written.
    if (::access("/dev/full", W_OK) == 0) {
        RunResult full = Run({"-f", book_, "-w", "0", "-o", "/dev/full"});
        EXPECT_EQ(full.status, kExitFailure);
        EXPECT_EQ(full.out, "");
        EXPECT_NE(full.log.find(std::string("error: cannot write \"/dev/full\": ") + std::strerror(ENOSPC)),
                  std::string::npos) << full.log;
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }

    // Standard output as a pipe: the text, then the answer.
    RunResult piped = Run({"-f", book_, "-w", "0", "-o", "/dev/stdout"}, true);
    EXPECT_EQ(piped.status, 0) << piped.log;
    // The closing zero counted by sizeof is taken off; what follows the sheet's text must parse as
    // the answer by itself.
    EXPECT_EQ(piped.out.substr(0, sizeof kFirstSheet - 1), kFirstSheet);
    EXPECT_EQ(nlohmann::json::parse(piped.out.substr(sizeof kFirstSheet - 1)),
              (nlohmann::json{{"output filename", "/dev/stdout"}}));

    std::string fifo = folder_.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for reading waits for a writer, so the reader runs beside the program.
    std::thread reader([&] { received = ReadFileBytes(fifo); });
    RunResult toFifo = Run({"-f", book_, "-w", "0", "-o", fifo});
    // Only after the join has received been filled and may be read here.
    reader.join();
    EXPECT_EQ(toFifo.status, 0) << toFifo.log;
    EXPECT_EQ(received, kFirstSheet);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    std::string link = folder_.Path("link.txt");
    WriteFileBytes(out_, "old");
    // The relative target is resolved from the link's own folder, not from the folder the program
    // runs in.
    std::filesystem::create_symlink("out.txt", link);
    RunResult throughLink = Run({"-f", book_, "-w", "0", "-o", link});
    EXPECT_EQ(throughLink.status, 0) << throughLink.log;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The new text arrived in the target while the link stayed a link.
    EXPECT_EQ(ReadFileBytes(out_), kFirstSheet);
    EXPECT_EQ(LeftoversIn(folder_.Path("")), 0);
}

// Each signal that ends the program, sent while a sheet converts, ends it by that signal and leaves no
// temporary file. The program is stopped the moment its temporary file appears, so the signal always
// finds one. Those that dump core dump none here: the limit is 0 for the child.
TEST_F(CellpumpRun, ASignalDuringAConversionRemovesTheTemporaryFile)
{
    std::string big = folder_.Path("big.xlsx");
    lxw_workbook_options options = {};
    // In this mode the library writes each row out when the next begins, so the cells have to be
    // given row by row, as the loops below do. The 200,000 numbers keep the conversion busy long
    // enough to be stopped midway.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(big.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Big");
    for (lxw_row_t r = 0; r < 4000; ++r)
        for (lxw_col_t c = 0; c < 50; ++c)
            worksheet_write_number(sheet, r, c, r * 0.123456789012345 - c * 12345.6789012345e-3, nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    struct rlimit core{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
    // Only the soft limit drops to 0. The hard one stays as it was, because a process without
    // privileges could not raise it again.
    const struct rlimit noCore = {0, core.rlim_max};
    std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
    signals.push_back(SIGRTMIN + 1);
    for (int signal : signals) {
        // A new watch for each signal, set before the child starts, so the creation of its file
        // cannot be missed and no event from an earlier round is taken for it.
        int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, folder_.Path("").c_str(), IN_CREATE), 0);
        // The child inherits the limit when it is spawned, so the test process lowers its own just
        // for that call and restores it right after.
        ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
        Child child = Spawn(folder_, {"-f", big, "-w", "0", "-o", out_});
        ::setrlimit(RLIMIT_CORE, &core);
        bool seen = false;
        // The events are read in place through a cast, so the buffer needs their alignment.
        alignas(inotify_event) char events[4096];
        // Other files made in the folder, such as the captured output and log, raise events as
        // well; the loop goes on until one has the temporary file's prefix.
        while (!seen) {
            pollfd ready = {watch, POLLIN, 0};
            // The wait is limited to 20 seconds, so a program that makes no temporary file fails
            // the test instead of hanging it.
            ASSERT_EQ(::poll(&ready, 1, 20000), 1) << "no temporary file appeared";
            ssize_t n = ::read(watch, events, sizeof events);
            ASSERT_GT(n, 0);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                seen = seen || (event->len && std::string(event->name).rfind(".cellpump-", 0) == 0);
                // Events differ in length: len counts the name with the zeros that pad it, and is
                // 0 when there is no name. One read may return several.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        ::kill(child.pid, SIGSTOP);
        ::close(watch);
        // With the child stopped, the signal sent next stays pending and takes effect when SIGCONT
        // lets it run, before it can go on converting.
        EXPECT_EQ(LeftoversIn(folder_.Path("")), 1) << "the conversion ended before it was stopped";
        ::kill(child.pid, signal);
        ::kill(child.pid, SIGCONT);
        RunResult r = Wait(child);
        // The program must end by the signal itself, not by an ordinary exit after cleaning up, so
        // that whoever started it can see what ended it.
        EXPECT_EQ(r.signal, signal) << r.log;
        EXPECT_EQ(LeftoversIn(folder_.Path("")), 0) << "signal " << signal;
        // Nothing in this test writes to the output path beforehand, so a file there would be an
        // unfinished sheet under its final name.
        EXPECT_FALSE(std::filesystem::exists(out_));
    }
}

}  // namespace
}  // namespace cellpump::test
