// ImportCommandRunTest.cpp - the program's headless import: the chosen sheet of another producer's
// workbook gives the cells cellpump writes, a chart of them is written, and bad requests end with one
// line and a non-zero status.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using test_support::ReadAll;
using test_support::RunCorvantine;
using test_support::ScratchFolder;

std::string Fixture(const char* name)
{
    return (std::filesystem::path(CORVANTINE_SOURCE_DIR) / "tests/UIFile/fixtures" / name).string();
}

TEST(ImportCommandRun, TheChosenSheetComesOutAsTheCellsCellpumpWrites)
{
    const auto r = RunCorvantine({"--headless", "--import", Fixture("openpyxl-three-sheets.xlsx"), "--sheet", "Data"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Name\tValue\tWhen");
    EXPECT_NE(r.out.find("beta\t123456789012345\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("gamma\t-0.25"), std::string::npos) << r.out;

    // The same sheet by its number.
    const auto byNumber = RunCorvantine({"--headless", "--import", Fixture("openpyxl-three-sheets.xlsx"), "--sheet", "2"});
    EXPECT_EQ(byNumber.out, r.out);
}

// ssconvert's two writers of the same values: text with a letter outside ASCII, a fifteen-digit integer, a
// negative fraction, a fraction that needs seventeen digits (shown in the general format), date cells (a date
// alone, with no time of day put first) and empty cells, as the sheet shows what cellpump reads.
TEST(ImportCommandRun, ASpreadsheetProgramsWorkbooksComeOutAsTheSheetShowsThem)
{
    const std::string expected = "Name\tValue\tWhen\n"
                                 "alpha\t1.5\t1/2/03\n"
                                 "Z\u00fcrich\t123456789012345\t12/31/20\n"
                                 "gamma\t-0.25\t\n"
                                 "\t0.3\t3/1/99\n";
    for (const char* book : {"gnumeric-one-sheet.xlsx", "gnumeric-one-sheet.xls"}) {
        const auto r = RunCorvantine({"--headless", "--import", Fixture(book)});
        ASSERT_EQ(r.status, 0) << book << ": " << r.err;
        EXPECT_EQ(r.out, expected) << book;
    }
}

TEST(ImportCommandRun, TextComesOutAsTheFileHoldsItWithoutTheSheetsLabelRoom)
{
    // Numbers only: the sheet gets an empty top row and left column, the printed cells do not.
    ScratchFolder folder("import-run");
    const std::string numbers = folder.Path("numbers.txt");
    {
        std::ofstream out(numbers);
        out << "1\t2\n3\t4\n";
    }
    const auto r = RunCorvantine({"--headless", "--import", numbers});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1\t2\n3\t4\n");
}

// A workbook's cells printed without the label room the sheet gave them, in each of its shapes: the text
// the workbook road makes while its helper finishes is that of the cells as the file holds them.
TEST(ImportCommandRun, AWorkbooksCellsComeOutWithoutTheSheetsLabelRoom)
{
    const struct {
        const char* book;
        const char* sheet;
        const char* out;
    } cases[] = {
        {"xlwt-one-sheet.xls", "1", "x\ty\n1\t2.5\n3\t4.75\n"},   // a label column
        {"openpyxl-three-sheets.xlsx", "3", "7\n"},                 // a label row and column
        {"openpyxl-three-sheets.xlsx", "1", "only text\n"},         // none
    };
    for (const auto& c : cases) {
        const auto r = RunCorvantine({"--headless", "--import", Fixture(c.book), "--sheet", c.sheet});
        ASSERT_EQ(r.status, 0) << c.book << " " << c.sheet << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.book << " " << c.sheet;
    }
}

TEST(ImportCommandRun, AnImportedSheetIsChartedIntoAPage)
{
    ScratchFolder folder("import-run");
    const std::string page = folder.Path("chart.pdf");
    const auto r = RunCorvantine({"--headless", "--import", Fixture("xlwt-one-sheet.xls"), "--chart", "line", "--out", page});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadAll(page).substr(0, 5), "%PDF-");
}

TEST(ImportCommandRun, BadRequestsEndWithOneLine)
{
    ScratchFolder folder("import-run");
    const std::string damaged = folder.Path("damaged.xlsx");
    std::filesystem::copy_file(Fixture("openpyxl-three-sheets.xlsx"), damaged);
    std::filesystem::resize_file(damaged, 900);
    const std::string notAWorkbook = folder.Path("random.xls");
    const std::string text = folder.Path("plain.txt");
    {
        std::ofstream out(notAWorkbook, std::ios::binary);
        for (int i = 0; i < 3000; ++i)
            out.put(char((i * 7919 + 13) % 251));
        std::ofstream(text) << "a\tb\n1\t2\n";
    }
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"no such sheet", {"--headless", "--import", Fixture("openpyxl-three-sheets.xlsx"), "--sheet", "9"}, 1, "no sheet “9”"},
        {"no such file", {"--headless", "--import", folder.Path("none.xlsx")}, 1, "no such file"},
        {"a damaged workbook", {"--headless", "--import", damaged}, 1, "damaged.xlsx"},
        {"bytes of no workbook named .xls", {"--headless", "--import", notAWorkbook}, 1, "“random.xls” could not be imported"},
        {"another sheet of a text file", {"--headless", "--import", text, "--sheet", "9"}, 1, "no sheet “9”"},
        {"a chart without a page", {"--headless", "--import", damaged, "--chart", "line"}, 2, "go together"},
        {"--sheet alone", {"--headless", "--sheet", "1"}, 2, "--sheet goes with --import"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto r = RunCorvantine(k.args);
        EXPECT_EQ(r.status, k.status);
        EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
        if (k.status == 1) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
