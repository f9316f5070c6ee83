// CellpumpImportTest.cpp - workbooks of other producers imported through the built cellpump: the chosen
// sheet's cells, a failing or missing helper told in the alert, the private folder gone afterwards, and
// the helper's environment and pipes.
#include "UI_Sources/UIFile/CellpumpImport.h"

#include "UI_Sources/UIFile/ImportDriver.h"
#include "UI_Sources/UIFile/TextImport.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Thermometer.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

struct CellpumpImport : ::testing::Test {
    int16_t showWas = ShowNoWindows;
    bool writeWas = gWriteUnshownAlerts;
    std::string tmpWas;
    test_support::ScratchFolder folder{"cellpump-import"};
    test_support::ScratchFolder tmp{"cellpump-tmp"};
    ImportRec request{};

    void SetUp() override
    {
        ShowNoWindows = 1;
        gWriteUnshownAlerts = false;
        gCellpumpPath = CELLPUMP_PROGRAM;
        gImportSheetChoice.clear();
        if (const char* t = std::getenv("TMPDIR"))
            tmpWas = t;
        // The import's private folder is made under TMPDIR: here a folder of the test's own.
        ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    }
    void TearDown() override
    {
        ShowNoWindows = showWas;
        gWriteUnshownAlerts = writeWas;
        gCellpumpPath.clear();
        gImportSheetChoice.clear();
        if (tmpWas.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", tmpWas.c_str(), 1);
        DisposeHandle(request.cells);
    }
    std::string Fixture(const char* name)
    {
        const std::string to = folder.Path(name);
        fs::copy_file(fs::path(CORVANTINE_SOURCE_DIR) / "tests/UIFile/fixtures" / name, to,
                      fs::copy_options::overwrite_existing);
        return to;
    }
    OSErr Run(const std::string& path)
    {
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), name[0]);
        DisposeHandle(request.cells);
        request = ImportRec{};
        EXPECT_EQ(FSMakeFSSpec(0, 0, name, &request.source), noErr);
        request.cells = CellNewHandle();
        return Import(&request, true);
    }
    CellValueRec Cell(int16_t row, int16_t column) const
    {
        CellValueRec v{};
        if (CellGet(request.cells, &v, row, column) != noErr)
            v = CellValueRec{};
        return v;
    }
    // A stand-in helper: a shell script with the given body.
    std::string Script(const std::string& body)
    {
        const std::string path = folder.Path("helper.sh");
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Every cell of the request's block, row by row: "r,c t:text" or "r,c n:number".
    std::string Dump() const
    {
        std::string out;
        const int32_t extent = CellGetSize(request.cells);
        for (int16_t r = 0; r <= int16_t(extent & 0xFFFF); ++r)
            for (int16_t c = 0; c <= int16_t(extent >> 16); ++c) {
                CellValueRec v{};
                if (CellGetIfThereIsOne(request.cells, &v, r, c) != noErr)
                    continue;
                out += std::to_string(r) + "," + std::to_string(c) + (v.flags & kCellText ? " t:" + std::string(v.text)
                                                                      : " n:" + std::to_string(v.n.number)) + "\n";
            }
        return out;
    }
    bool TmpIsEmpty() const
    {
        for (const auto& entry : fs::directory_iterator(tmp.Path()))
            ADD_FAILURE() << "left behind: " << entry.path();
        return fs::is_empty(tmp.Path());
    }
};

TEST_F(CellpumpImport, TheChosenSheetOfAnOpenpyxlWorkbookGivesCellpumpsValues)
{
    gImportSheetChoice = "2";
    ASSERT_EQ(Run(Fixture("openpyxl-three-sheets.xlsx")), noErr);
    EXPECT_STREQ(Cell(0, 0).text, "Name");
    EXPECT_STREQ(Cell(2, 0).text, "beta");
    EXPECT_EQ(+Cell(1, 1).n.number, 1.5);
    EXPECT_EQ(+Cell(2, 1).n.number, 123456789012345.0);   // 15 digits kept
    EXPECT_EQ(+Cell(3, 1).n.number, -0.25);
    EXPECT_TRUE(Cell(1, 2).flags & kCellDate) << Cell(1, 2).text;   // written "1/2/2003 0:0:0"
    EXPECT_EQ(Cell(3, 2).flags, 0);
    // The request names the workbook again, not the text the helper wrote.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.source.name + 1), request.source.name[0]).find("sheet.txt"), std::string::npos);
    EXPECT_TRUE(TmpIsEmpty());

    gImportSheetChoice = "Summary";
    ASSERT_EQ(Run(Fixture("openpyxl-three-sheets.xlsx")), noErr);
    EXPECT_STREQ(Cell(0, 0).text, "only text");
}

// A workbook read with windows shown leaves no progress window behind, whether the read worked or not.
TEST_F(CellpumpImport, AWorkbookReadTakesItsProgressWindowAway)
{
    ShowNoWindows = 0;
    auto progressWindows = [] {
        int n = 0;
        for (const HeadlessWindowInfo& info : HeadlessWindowList())
            n += info.title == "Progress";
        return n;
    };
    const int before = progressWindows();
    gImportSheetChoice = "2";
    EXPECT_EQ(Run(Fixture("openpyxl-three-sheets.xlsx")), noErr);
    EXPECT_EQ(ThermIsUp, 0);
    EXPECT_EQ(progressWindows(), before);
    gImportSheetChoice = "no such sheet";
    HeadlessScriptModal(HeadlessModal().Return());   // the alert naming the sheet
    EXPECT_NE(Run(Fixture("openpyxl-three-sheets.xlsx")), noErr);
    EXPECT_EQ(ThermIsUp, 0);
    EXPECT_EQ(progressWindows(), before);
    HeadlessResetModalScripts();
}

TEST_F(CellpumpImport, ABinaryWorkbookWithoutATypeIsKnownByItsBytes)
{
    ASSERT_EQ(Run(Fixture("xlwt-one-sheet.xls")), noErr);
    // Numbers under titles in column 0: a label column is put before them.
    EXPECT_STREQ(Cell(0, 1).text, "x");
    EXPECT_EQ(+Cell(2, 1).n.number, 3.0);
    EXPECT_EQ(+Cell(2, 2).n.number, 4.75);
}

TEST_F(CellpumpImport, ASheetNamedLikeAParentFolderWritesNothingOutsideThePrivateFolder)
{
    gImportSheetChoice = "..";
    ASSERT_EQ(Run(Fixture("openpyxl-three-sheets.xlsx")), noErr);
    EXPECT_EQ(+Cell(1, 1).n.number, 7.0);   // a lone number, given room for labels
    EXPECT_TRUE(TmpIsEmpty());
    EXPECT_FALSE(fs::exists(fs::path(tmp.Path()).parent_path() / ".."  / "sheet.txt"));
}

TEST_F(CellpumpImport, AFailingHelperIsAnImportErrorNamingTheWorkbookAndItsReason)
{
    const std::string book = Fixture("openpyxl-three-sheets.xlsx");
    fs::resize_file(book, 1000);   // a truncated zip package
    const OSErr status = Run(book);
    EXPECT_EQ(status, kImportMalformed);
    const std::string alert = LastUnshownAlertText();
    EXPECT_NE(alert.find("openpyxl-three-sheets.xlsx"), std::string::npos) << alert;
    EXPECT_EQ(alert.find("cellpump["), std::string::npos) << alert;   // the log prefix is not shown
    EXPECT_GT(alert.size(), std::string("The workbook “openpyxl-three-sheets.xlsx” could not be imported: ").size() + 5) << alert;
    EXPECT_EQ(CellGetSize(request.cells), 0);
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(CellpumpImport, AMissingHelperSaysSo)
{
    gCellpumpPath = folder.Path("no-such-helper");
    EXPECT_EQ(Run(Fixture("openpyxl-three-sheets.xlsx")), kImportNoReader);
    EXPECT_NE(LastUnshownAlertText().find("cellpump was not found"), std::string::npos);
    EXPECT_EQ(CellGetSize(request.cells), 0);
}

TEST_F(CellpumpImport, TheHelperSeesEnglishUTF8AndALargeOutputDoesNotStallIt)
{
    gCellpumpPath = Script("echo \"LANG=$LANG\" >&2; exit 3");
    CellpumpRunRec run = RunCellpump({"-l"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.reason, "LANG=en_US.UTF-8");

    // Megabytes on both pipes before the answer: read while the helper runs, it ends.
    gCellpumpPath = Script("head -c 3000000 /dev/zero | tr '\\000' ' '; head -c 3000000 /dev/zero >&2; "
                           "echo '[{\"name\": \"A\"}, {\"name\": \"B\"}]'");
    std::vector<std::string> names;
    std::string reason;
    ASSERT_EQ(libxlGetWorksheets("unused", &names, &reason), noErr);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));

    // An empty list: nothing imported, and said.
    gCellpumpPath = Script("echo '[]'");
    ASSERT_EQ(Run(Fixture("xlwt-one-sheet.xls")), noErr);
    EXPECT_EQ(CellGetSize(request.cells), 0);
    EXPECT_NE(LastUnshownAlertText().find("has no sheets"), std::string::npos);
}

// The helper's text is read while the helper writes its own file beside the output, which it may empty and
// write again before renaming it to the output. What is imported is always the finished output's cells, as
// the text import reads that text from a file: here stand-in helpers write in pieces (a field cut between
// two writes), start their file again with other text after a pause (the first text read, then thrown
// away), or write only the finished output.
TEST_F(CellpumpImport, TheHelpersTextReadWhileItWritesIsTheFinishedOutputsCells)
{
    const std::string finished = "name\tvalue\twhen\ralpha\t1.5\t1/2/2003 0:0:0\rbeta\t-2.25\t\r"
                                 "gamma\t123456789012345\t12/31/2020 23:59:59\r";
    const std::string text = folder.Path("finished.txt");
    std::ofstream(text, std::ios::binary) << finished;
    // The finished output read from its file, as the helper's text is read and cleaned up.
    ASSERT_EQ(Run(text), noErr);
    request.textKind = kImportTextTab;
    request.helperText = 1;
    ASSERT_EQ(TextImport(&request), noErr);
    ImportCleanup(request.cells, noErr, true, &request.labelRoom);
    const std::string expected = Dump();
    ASSERT_NE(expected.find("0,0 t:name"), std::string::npos) << expected;

    const std::string written = folder.Path("finished-copy.txt");
    fs::copy_file(text, written);
    const std::string own = "t=\"$(dirname \"$6\")/.cellpump-test\"\n";
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"in pieces", own + "printf 'name\\tval' > \"$t\"; sleep 0.1\n"
                            "printf 'ue\\twhen\\ralpha\\t1.5\\t1/2/2003 0:0:0\\r' >> \"$t\"; sleep 0.1\n"
                            "printf 'beta\\t-2.25\\t\\rgamma\\t123456789012345\\t12/31/2020 23:59:59\\r' >> \"$t\"\n"
                            "mv \"$t\" \"$6\""},
        {"started again", own + "printf '1\\t2\\r3\\t4\\r5\\t6\\r' > \"$t\"; sleep 0.2\n"
                                "cat '" + written + "' > \"$t\"\nmv \"$t\" \"$6\""},
        {"started again, shorter", own + "cat '" + written + "' > \"$t\"; printf '7\\t8\\r9\\r' >> \"$t\"; sleep 0.2\n"
                                         "cat '" + written + "' > \"$t\"\nmv \"$t\" \"$6\""},
        {"the output alone", "cat '" + written + "' > \"$6\""},
    };
    const std::string book = folder.Path("book.xlsx");
    std::ofstream(book) << "PK\3\4 not read by the stand-in";
    for (const auto& c : cases) {
        gCellpumpPath = Script(c.body);
        ASSERT_EQ(Run(book), noErr) << c.what;
        EXPECT_EQ(Dump(), expected) << c.what;
        EXPECT_TRUE(TmpIsEmpty()) << c.what;
    }
}

// A helper that fails after writing part of its text: the import is its error, and the cells read while it
// wrote are not kept.
TEST_F(CellpumpImport, AHelperFailingAfterWritingPartOfItsTextLeavesNoCells)
{
    gCellpumpPath = Script("if [ \"$1\" = -l ]; then echo '[{\"name\":\"A\"}]'; exit 0; fi\n"
                           "t=\"$(dirname \"$6\")/.cellpump-test\"\n"
                           "printf '1\\t2\\r3\\t4\\r' > \"$t\"; sleep 0.1; rm \"$t\"\n"
                           "echo '2026-01-01 00:00:00.000 cellpump[1] the sheet could not be read' >&2; exit 3");
    const std::string book = folder.Path("book.xlsx");
    std::ofstream(book) << "PK\3\4 not read by the stand-in";
    EXPECT_EQ(Run(book), kImportMalformed);
    EXPECT_NE(LastUnshownAlertText().find("the sheet could not be read"), std::string::npos) << LastUnshownAlertText();
    EXPECT_EQ(CellGetSize(request.cells), 0);
    EXPECT_TRUE(TmpIsEmpty());
}

}  // namespace

namespace {

// The helper is run once for a sheet no one is asked about; where the user chooses, the sheets are listed
// and the dialog asked, and its Cancel imports nothing, silently.
TEST_F(CellpumpImport, TheHelperRunsOnceUnlessTheUserChoosesTheSheet)
{
    const std::string log = folder.Path("runs.log");
    gCellpumpPath = Script("echo \"$1 $2 $3 $4 $5\" >> '" + log + "'\n"
                           "if [ \"$1\" = -l ]; then echo '[{\"name\":\"A\"},{\"name\":\"B\"}]'; exit 0; fi\n"
                           "printf '1\\t2\\n' > \"$6\"");
    const std::string book = folder.Path("book.xlsx");
    std::ofstream(book) << "PK\3\4 not read by the stand-in";
    auto runs = [&] {
        std::ifstream in(log);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(log);
        return all;
    };

    ASSERT_EQ(Run(book), noErr);
    EXPECT_EQ(runs(), "-f " + book + " -w 0 -o\n");
    EXPECT_EQ(+Cell(1, 1).n.number, 1.0);   // after the label room

    gImportSheetChoice = "2";
    ASSERT_EQ(Run(book), noErr);
    EXPECT_EQ(runs(), "-f " + book + " -w 1 -o\n");
    gImportSheetChoice.clear();

    ShowNoWindows = 0;
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Escape());
    const std::string alertBefore = LastUnshownAlertText();
    ASSERT_EQ(Run(book), noErr);
    ShowNoWindows = 1;
    EXPECT_EQ(runs(), "-l -f " + book + "  \n");
    EXPECT_EQ(CellGetSize(request.cells), 0);
    EXPECT_EQ(LastUnshownAlertText(), alertBefore);
    const auto opened = HeadlessModalLog();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].title, "Import Worksheet");
    HeadlessResetInput();
    EXPECT_TRUE(TmpIsEmpty());
}

}  // namespace
