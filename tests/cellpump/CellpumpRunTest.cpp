// CellpumpRunTest.cpp - the cellpump program run as the application runs it: arguments in, JSON on
// standard output, the log on standard error, the exit status, and the text file.
#include "cellpump/Cellpump.h"
#include "tests/cellpump/WorkbookFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace cellpump::test {
namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string log;
};

// Runs the program with these arguments (no shell), its output and log captured in files.
RunResult Run(const TempFolder& folder, std::vector<std::string> args)
{
    std::string outPath = folder.Path("stdout"), logPath = folder.Path("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), CELLPUMP_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    RunResult result;
    EXPECT_EQ(posix_spawn(&pid, CELLPUMP_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = ReadFileBytes(outPath);
    result.log = ReadFileBytes(logPath);
    return result;
}

int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Three sheets: "First" 2 x 3 with text and numbers, "Second" one cell, "Third" one text cell.
class CellpumpRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        book_ = folder_.Path("book.xlsx");
        lxw_workbook* book = workbook_new(book_.c_str());
        lxw_worksheet* first = workbook_add_worksheet(book, "First");
        for (int r = 0; r < 3; ++r) {
            worksheet_write_string(first, lxw_row_t(r), 0, ("r" + std::to_string(r)).c_str(), nullptr);
            worksheet_write_number(first, lxw_row_t(r), 1, r + 0.5, nullptr);
        }
        worksheet_write_number(workbook_add_worksheet(book, "Second"), 0, 0, 2, nullptr);
        worksheet_write_string(workbook_add_worksheet(book, "Third"), 0, 0, "third", nullptr);
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
        out_ = folder_.Path("out.txt");
    }
    RunResult Run(std::vector<std::string> args) { return test::Run(folder_, std::move(args)); }

    TempFolder folder_;
    std::string book_;
    std::string out_;
};

const char kList[] = R"([{"name":"First","width":2,"height":3},{"name":"Second","width":1,"height":1},)"
                     R"({"name":"Third","width":1,"height":1}])";

TEST_F(CellpumpRun, ListsSheetsInAnyOptionOrderAndCase)
{
    RunResult a = Run({"-l", "-f", book_});
    RunResult b = Run({"-F", book_, "-L"});
    EXPECT_EQ(a.status, 0);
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
    EXPECT_EQ(ReadFileBytes(out_), "r0\t0.5\t\rr1\t1.5\t\rr2\t2.5\t\r");
    struct stat info{};
    ASSERT_EQ(stat(out_.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & 0044, 0u) << "an ordinary file, not the private temporary one";
}

TEST_F(CellpumpRun, SheetNumberSpellings)
{
    struct Case { const char* value; const char* want; };
    const Case cases[] = {{"abc", "r0\t0.5\t\rr1\t1.5\t\rr2\t2.5\t\r"}, {"2x", "third\t\r"}, {"  +1", "2\t\r"}};
    for (const Case& c : cases) {
        RunResult r = Run({"-w", c.value, "-o", out_, "-f", book_});
        EXPECT_EQ(r.status, 0) << c.value;
        EXPECT_EQ(ReadFileBytes(out_), c.want) << c.value;
    }
    EXPECT_EQ(ReadSheetNumber(" -12z"), -12);
    EXPECT_EQ(ReadSheetNumber("99999999999999999999"), INT64_MAX);
}

TEST_F(CellpumpRun, RunsThatConvertNothing)
{
    RunResult minusOne = Run({"-f", book_, "-w", "-1", "-o", out_});
    RunResult noOutput = Run({"-f", book_, "-w", "0"});
    RunResult nothing = Run({"-f", book_});
    for (const RunResult& r : {minusOne, noOutput, nothing}) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::ifstream(out_).good());
}

TEST_F(CellpumpRun, HelpGoesToTheLogAndTheListStillComes)
{
    RunResult r = Run({"-h", "-l", "-f", book_});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(kList));
    EXPECT_NE(r.log.find(std::string("] ") + kUsageText + "\n"), std::string::npos);
    RunResult alone = Run({"-h"});
    EXPECT_EQ(alone.status, 0);
    EXPECT_NE(alone.log.find(kUsageText), std::string::npos);
}

TEST_F(CellpumpRun, LaterOptionsWinAndValuesActAsOptions)
{
    std::string other = folder_.Path("missing.xlsx");
    RunResult twice = Run({"-f", other, "-f", book_, "-l"});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(nlohmann::json::parse(twice.out), nlohmann::json::parse(kList));
    // The value after -w is "-l": it is read as the sheet number (0) and also asks for the list.
    RunResult value = Run({"-f", book_, "-o", out_, "-w", "-l"});
    EXPECT_EQ(value.status, 0);
    EXPECT_EQ(nlohmann::json::parse(value.out), (nlohmann::json{{"output filename", out_}}));
    EXPECT_EQ(CountOf(value.log, "] Sheet: "), 3);
    // An option standing last without its value is ignored.
    RunResult last = Run({"-l", "-f", book_, "-o"});
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(nlohmann::json::parse(last.out), nlohmann::json::parse(kList));
}

TEST_F(CellpumpRun, FailuresSayWhyAndLeaveTheOutputAlone)
{
    WriteFileBytes(out_, "previous");
    std::string zipNamedXlsm = folder_.Path("book.xlsm");
    WriteFileBytes(zipNamedXlsm, ReadFileBytes(book_));
    std::string truncatedXlsx = folder_.Path("cut.xlsx");
    WriteFileBytes(truncatedXlsx, ReadFileBytes(book_).substr(0, 3000));
    std::string truncatedXls = folder_.Path("cut.xls");
    WriteFileBytes(truncatedXls, ReadFileBytes(CORVANTINE_SOURCE_DIR "/tests/cellpump/fuzz/corpus/cellpump_biff_fuzz/truncated.xls"));
    std::string noName = folder_.Path("book.dat");
    WriteFileBytes(noName, ReadFileBytes(book_));
    struct Case { std::vector<std::string> args; const char* says; };
    const std::vector<Case> cases = {
        {{"-f", folder_.Path("missing.xlsx"), "-l"}, "cannot open"},
        {{"-f", book_, "-w", "3", "-o", out_}, "no sheet 3"},
        {{"-f", book_, "-w", "-2", "-o", out_}, "no sheet -2"},
        {{"-f", book_, "-w", "4294967296", "-o", out_}, "no sheet 4294967296"},
        {{"-f", book_, "-w", "0", "-o", folder_.Path("no/such/folder.txt")}, "cannot write"},
        {{"-f", book_, "-w", "0", "-o", folder_.Path("")}, "cannot write"},
        {{"-f", zipNamedXlsm, "-l"}, "not a binary workbook"},
        {{"-f", noName, "-l"}, "not named as a workbook"},
        {{"-f", truncatedXlsx, "-l"}, "not an XML workbook"},
        {{"-f", truncatedXls, "-l"}, "not a binary workbook"},
        {{"-l"}, "no workbook given"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.args);
        EXPECT_NE(r.status, 0) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_EQ(CountOf(r.log, "error: "), 1) << r.log;
        EXPECT_LE(CountOf(r.log, "\n"), 2) << "at most the kind of workbook and the error: " << r.log;
        EXPECT_NE(r.log.find(c.says), std::string::npos) << r.log;
    }
    EXPECT_EQ(ReadFileBytes(out_), "previous");
    // No temporary file was left behind beside the output.
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path("")))
        leftovers += entry.path().filename().string().rfind(".cellpump-", 0) == 0;
    EXPECT_EQ(leftovers, 0);
}

TEST_F(CellpumpRun, UppercaseXlsxPathOpensAnXmlWorkbook)
{
    std::string upper = folder_.Path("BOOK.XLSX");
    WriteFileBytes(upper, ReadFileBytes(book_));
    RunResult r = Run({"-l", "-f", upper});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(kList));
}

}  // namespace
}  // namespace cellpump::test
