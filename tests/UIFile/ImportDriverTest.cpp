// ImportDriverTest.cpp - Import choosing the reader by the file's kind (its type, or the bytes when they
// name a workbook), the text kind decided from the data, and a failure leaving an empty block and an
// alert.
#include "UI_Sources/UIFile/ImportDriver.h"

#include "UI_Sources/UIFile/CellpumpImport.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "framework/Alerts.h"
#include "tests/UIFile/CricketBytes.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

struct ImportDriver : ::testing::Test {
    int16_t showWas = ShowNoWindows;
    bool writeWas = gWriteUnshownAlerts;
    void SetUp() override
    {
        ShowNoWindows = 1;
        gWriteUnshownAlerts = false;
    }
    void TearDown() override
    {
        ShowNoWindows = showWas;
        gWriteUnshownAlerts = writeWas;
        DisposeHandle(request.cells);
    }

    // Writes the bytes with the Finder type (0: none) and imports them with the text kind.
    OSErr Run(const std::string& bytes, OSType type, int16_t textKind, bool quiet = true)
    {
        return RunAt(file.Path(), bytes, type, textKind, quiet);
    }
    OSErr RunAt(const std::string& path, const std::string& bytes, OSType type, int16_t textKind, bool quiet = true)
    {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), name[0]);
        request = ImportRec{};
        EXPECT_EQ(FSMakeFSSpec(0, 0, name, &request.source), noErr);
        if (type) {
            FInfo info{};
            info.fdType = type;
            EXPECT_EQ(FSpSetFInfo(&request.source, &info), noErr);
        }
        request.textKind = textKind;
        request.cells = CellNewHandle();
        request.labelRoom = 9;   // the driver must tell it, whatever was there
        return Import(&request, quiet);
    }
    std::string Text(int16_t row, int16_t column) const
    {
        CellValueRec v{};
        if (CellGet(request.cells, &v, row, column) != noErr)
            return "";
        if (v.flags & kCellText)
            return v.text;
        return v.flags & kCellNumber ? std::to_string(int(v.n.number)) : "";
    }

    test_support::ScratchFile file{"import-driver"};
    ImportRec request{};
};

std::string Biff4Sheet()
{
    // Beginning of file (a worksheet), dimensions of one cell, an RK number 7, end of file.
    const unsigned char bytes[] = {0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
                                   0x00, 0x02, 0x0A, 0x00, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                   0x7E, 0x02, 0x0A, 0x00, 0, 0, 0, 0, 0, 0, 0x1E, 0, 0, 0,
                                   0x0A, 0x00, 0x00, 0x00};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(ImportDriver, TheReaderFollowsTheKindAndTheBytesOfAWorkbookWinOverItsType)
{
    // Untyped, and wrongly typed as text: the beginning-of-file record names the old workbook reader.
    for (OSType type : {OSType(0), kFileKindText}) {
        ASSERT_EQ(Run(Biff4Sheet(), type, kImportTextDetect), noErr);
        EXPECT_EQ(Text(1, 1), "7");   // a lone number gets room for labels above and before it
    }
    EXPECT_EQ(FileKindFromContent(reinterpret_cast<const uint8_t*>("PK\3\4"), 4), kFileKindXlsx);
    const uint8_t compound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    EXPECT_EQ(FileKindFromContent(compound, 8), kFileKindBiff8);
    EXPECT_EQ(FileKindFromContent(reinterpret_cast<const uint8_t*>("a\tb\n1\t2"), 7), OSType(0));
}

TEST_F(ImportDriver, TheTextKindIsDecidedFromTheData)
{
    // No tab anywhere but one comma: comma-delimited; neither: tab-delimited (one column).
    ASSERT_EQ(Run("x y,z\nw", kFileKindText, kImportTextDetect), noErr);
    EXPECT_EQ(Text(0, 0), "x y");
    EXPECT_EQ(Text(0, 1), "z");
    ASSERT_EQ(Run("x y\nw", kFileKindText, kImportTextDetect), noErr);
    EXPECT_EQ(Text(0, 0), "x y");
    // A tab first wins over commas.
    ASSERT_EQ(Run("a,b\tc", kFileKindText, kImportTextDetect), noErr);
    EXPECT_EQ(Text(0, 0), "a,b");
    EXPECT_EQ(Text(0, 1), "c");
    // Any other type with a text kind is still read as text.
    ASSERT_EQ(Run("p\tq", FOUR_CHAR_CODE("ABCD"), kImportTextTab), noErr);
    EXPECT_EQ(Text(0, 1), "q");
}

TEST_F(ImportDriver, AFailureLeavesAnEmptyBlockAndIsReported)
{
    struct Case {
        const char* what;
        std::string bytes;
        OSType type;
        int16_t textKind;
        OSErr status;
    };
    const Case cases[] = {
        {"text beginning with a zero byte", std::string("\0abc", 4), kFileKindText, kImportTextDetect, kImportNoReader},
        {"SYLK text", "ID;PWXL\nC;X1;Y1;K1\n", kFileKindText, kImportTextDetect, kImportNoReader},
        {"another type with a workbook text kind", "1\t2", FOUR_CHAR_CODE("ABCD"), kImportTextExcel, kImportNoReader},
        {"a damaged old workbook", Biff4Sheet().substr(0, 30), kFileKindBiff4, 0, kImportMalformed},
        {"an old workbook without its end", Biff4Sheet().substr(0, 38), kFileKindBiff4, 0, eofErr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(Run(k.bytes, k.type, k.textKind), k.status);
        EXPECT_EQ(CellGetSize(request.cells), 0);
        EXPECT_EQ(Text(0, 0), "");
        EXPECT_NE(LastUnshownAlertText().find(std::to_string(k.status)), std::string::npos) << LastUnshownAlertText();
    }
}

TEST_F(ImportDriver, TheRoomMadeForLabelsIsTold)
{
    const struct {
        const char* bytes;
        uint8_t room;
    } cases[] = {{"1\t2\n3\t4", 1 | 2}, {"a\tb\n1\t2", 2}, {"1\t2\nc\t4", 1}, {"a\tb\nc\t2", 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bytes);
        ASSERT_EQ(Run(k.bytes, kFileKindText, kImportTextTab), noErr);
        EXPECT_EQ(request.labelRoom, k.room);
    }
}

// Rows and columns past the sheet's edge (32,000 rows, 256 columns) are left out and said to be, never dropped
// silently; label room is never made where it would push the last row or column off the sheet.
TEST_F(ImportDriver, DataPastTheSheetsEdgeIsLeftOutAndSaid)
{
    auto lines = [](int rows, int fields, char delimiter, bool header) {
        std::string text;
        if (header) {
            for (int f = 0; f < fields; ++f)
                text += (f ? std::string(1, delimiter) : "") + "h" + std::to_string(f);
            text += '\n';
        }
        for (int r = 0; r < rows; ++r) {
            for (int f = 0; f < fields; ++f)
                text += (f ? std::string(1, delimiter) : "") + std::to_string(r + f);
            text += '\n';
        }
        return text;
    };
    const struct {
        const char* what;
        std::string bytes;
        int16_t kind;
        int16_t lastRow, lastColumn;   // of the block imported
        ImportLeftOut leftOut;
        const char* said;              // in the alert; "" none
    } cases[] = {
        {"32,000 rows with their header", lines(31999, 3, '\t', true), kImportTextTab, 31999, 2, {0, 0}, ""},
        {"32,001 rows", lines(32000, 3, '\t', true), kImportTextTab, 31999, 2, {1, 0}, "left out: 1 row past row 32,000."},
        {"257 columns", lines(4, 257, '\t', true), kImportTextTab, 4, 255, {0, 1}, "left out: 1 column past column IV."},
        {"32,005 rows, one of 258 fields", lines(3, 258, ',', true) + lines(32001, 3, ',', false), kImportTextComma,
         31999, 255, {5, 2}, "left out: 5 rows past row 32,000 and 2 columns past column IV."},
        {"32,000 rows of numbers and no header: no label row", lines(32000, 2, '\t', false), kImportTextTab, 31999, 1,
         {0, 0}, ""},
        {"empty lines and fields past the edge hold nothing", lines(31999, 3, '\t', true) + "\n\t\t\n\n",
         kImportTextTab, 31999, 2, {0, 0}, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string before = LastUnshownAlertText() + "?";
        OK3Alert(6, reinterpret_cast<const unsigned char*>("\001?"), nullptr, nullptr);   // a known last alert
        ASSERT_EQ(Run(k.bytes, kFileKindText, k.kind), noErr);
        const int32_t extent = CellGetSize(request.cells);
        EXPECT_EQ(int16_t(extent & 0xFFFF), k.lastRow);
        EXPECT_EQ(int16_t(extent >> 16), k.lastColumn + ((request.labelRoom & 2) ? 1 : 0));
        EXPECT_EQ(request.leftOut.rows, k.leftOut.rows);
        EXPECT_EQ(request.leftOut.columns, k.leftOut.columns);
        const std::string alert = LastUnshownAlertText();
        if (*k.said) {
            EXPECT_NE(alert.find(k.said), std::string::npos) << alert;
            EXPECT_NE(alert.find("Not all of “"), std::string::npos) << alert;
        } else {
            EXPECT_EQ(alert, "?") << "no alert";
        }
        DisposeHandle(request.cells);
        request.cells = Handle();
    }
}

// Cricket Graph files are told by their bytes, whatever their name or type says (a copy often loses the
// type); a file too short, or only like one in its first bytes, goes to the reader its kind names.
TEST_F(ImportDriver, CricketGraphFilesAreKnownByTheirBytes)
{
    test_support::DataFile cricket;
    cricket.columns.push_back({"Mass", true, 0, {1.5, 2.5}, {}, {}});
    const std::vector<uint8_t> made = cricket.Bytes();
    const std::string bytes(made.begin(), made.end());
    const test_support::ScratchFolder folder("import-driver-cricket");
    for (const auto& [name, type] : {std::pair{"data", OSType(0)}, std::pair{"data.txt", kFileKindText},
                                     std::pair{"book.xlsx", OSType(0)}, std::pair{"typed", kFileKindCricket}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(RunAt(folder.Path(name), bytes, type, kImportTextDetect), noErr);
        EXPECT_EQ(Text(0, 0), "Mass") << "the title row, as the Cricket reader makes it";
        EXPECT_EQ(Text(2, 0), "2");
        DisposeHandle(request.cells);
        request.cells = Handle();
    }
    // Another kind's bytes: the head's sizes place no directory of 156 (text), or the file ends first.
    std::string directoryElsewhere = bytes;
    directoryElsewhere[128 + 3] = 0;   // the directory's first entry is no longer 156
    const struct {
        const char* what;
        std::string bytes;
        OSErr status;
    } others[] = {
        {"text", "a\tb\n1\t2\n", noErr},
        {"a head block and no more", bytes.substr(0, 128), kImportNoReader},   // a zero byte first: no reader
        {"no directory of 156", directoryElsewhere, kImportNoReader},
    };
    for (const auto& k : others) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(RunAt(folder.Path("other"), k.bytes, 0, kImportTextDetect), k.status);
        if (k.status == noErr) {
            EXPECT_EQ(Text(0, 1), "a");
        }
        DisposeHandle(request.cells);
        request.cells = Handle();
    }
}

TEST_F(ImportDriver, AFileCalledAWorkbookWhoseBytesAreNoneIsAnErrorNamingIt)
{
    // Typed as each workbook kind, and untyped but named .xls: text bytes are not read as text.
    test_support::ScratchFile named{"import-driver", ".xls"};
    struct Case {
        const char* what;
        const std::string* path;
        OSType type;
    };
    const Case cases[] = {
        {"typed XLS8", &file.Path(), kFileKindBiff8},
        {"typed XLSX", &file.Path(), kFileKindXlsx},
        {"typed XLS ", &file.Path(), kFileKindBiff2},
        {"named .xls", &named.Path(), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(RunAt(*k.path, "a\tb\n1\t2\n", k.type, kImportTextDetect), kImportMalformed);
        EXPECT_EQ(CellGetSize(request.cells), 0);
        const std::string alert = LastUnshownAlertText();
        EXPECT_NE(alert.find(k.path->substr(k.path->rfind('/') + 1)), std::string::npos) << alert;
        EXPECT_NE(alert.find("not those of a workbook"), std::string::npos) << alert;
    }
}

// Pictures and documents hold no cells: whether their name, their type or their first bytes say so, they are
// refused, never read as text.
TEST_F(ImportDriver, PicturesAndDocumentsAreNoData)
{
    test_support::ScratchFile png{"import-driver", ".png"};
    test_support::ScratchFile document{"import-driver", ".qv7"};
    const std::string pngBytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    struct Case {
        const char* what;
        const std::string* path;
        std::string bytes;
        OSType type;
    };
    const Case cases[] = {
        {"PNG bytes typed as text", &file.Path(), pngBytes, FOUR_CHAR_CODE("TEXT")},
        {"JPEG bytes untyped", &file.Path(), std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), 0},
        {"PDF bytes", &file.Path(), "%PDF-1.4\n1 0 obj\n", 0},
        {"named .png", &png.Path(), "a\tb\n1\t2\n", 0},
        {"named .qv7", &document.Path(), "a\tb\n1\t2\n", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(RunAt(*k.path, k.bytes, k.type, kImportTextDetect), kImportMalformed);
        EXPECT_EQ(CellGetSize(request.cells), 0);
        EXPECT_NE(LastUnshownAlertText().find("no way to import a file of this kind"), std::string::npos);
    }
    // A text that merely starts with a percent sign is still data.
    EXPECT_EQ(RunAt(file.Path(), "%a\tb\n1\t2\n", FOUR_CHAR_CODE("TEXT"), kImportTextDetect), noErr);
}

TEST_F(ImportDriver, AnotherSheetOfASingleSheetFileIsAnError)
{
    struct Restore {
        ~Restore() { gImportSheetChoice.clear(); }
    } restore;
    gImportSheetChoice = "1";
    ASSERT_EQ(Run("a\tb", kFileKindText, kImportTextTab), noErr);
    EXPECT_EQ(Text(0, 1), "b");
    for (const char* choice : {"2", "Data"}) {
        SCOPED_TRACE(choice);
        gImportSheetChoice = choice;
        EXPECT_EQ(Run("a\tb", kFileKindText, kImportTextTab), paramErr);
        EXPECT_EQ(CellGetSize(request.cells), 0);
        const std::string alert = LastUnshownAlertText();
        EXPECT_NE(alert.find(std::string("no sheet “") + choice + "”"), std::string::npos) << alert;
        EXPECT_NE(alert.find(file.Path().substr(file.Path().rfind('/') + 1)), std::string::npos) << alert;
    }
}

// Read for a spreadsheet service (the import command asks no link question for those), an older workbook
// asks it first unless the import is quiet: OK reads the cells, Cancel reads nothing and reports nothing; read
// for a text service, whose import asked it already, it asks nothing.
TEST_F(ImportDriver, AnOlderWorkbookForASpreadsheetServiceAsksTheLinkQuestionUnlessQuiet)
{
    ShowNoWindows = 0;   // the dialog is shown, and scripted
    const struct {
        const char* what;
        int16_t textKind;
        bool quiet;
        OSType answer;   // the control the dialog is answered with; 0: no dialog expected
        OSErr status;
    } cases[] = {
        {"OK", kImportTextExcel, false, FOUR_CHAR_CODE("okok"), noErr},
        {"Cancel", kImportTextExcel, false, FOUR_CHAR_CODE("cncl"), userCanceledErr},
        {"quiet", kImportTextExcel, true, 0, noErr},
        {"a text service", kImportTextTab, false, 0, noErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessResetInput();
        if (c.answer)
            HeadlessScriptModal(HeadlessModal().ClickControl(c.answer, 0));
        DisposeHandle(request.cells);
        EXPECT_EQ(Run(Biff4Sheet(), 0, c.textKind, c.quiet), c.status);
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the dialog was asked";
        bool alerted = false;
        for (const HeadlessModalOpening& opening : HeadlessModalLog())
            alerted = alerted || opening.kind == DisplayModalKind::Alert;
        EXPECT_FALSE(alerted) << "nothing to report";
        EXPECT_EQ(Text(1, 1) == "7" || Text(0, 0) == "7", c.status == noErr);
    }
}

}  // namespace
