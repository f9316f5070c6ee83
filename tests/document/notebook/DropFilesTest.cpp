// DropFilesTest.cpp - another program's files dropped on a data sheet: a text file imported at the cell
// under the drop point (the user's placement preference kept), a workbook, a file of no kind a sheet
// imports refused with an alert naming it, a damaged workbook that imports nothing, and the service each
// kind of file is given.
#include "document/notebook/DragHandlers.h"

#include "UI_Sources/UIFile/CellpumpImport.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "chart/objects/ChartObjects.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ImportPlacement.h"
#include "framework/Alerts.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::DataDocumentFixture;

// A test scripts the modals it expects, posts a drop, pumps the window's events, and only then
// reads the cells, the dirty flag and the modal log.
struct DropFiles : ::testing::Test {
    DataDocumentFixture doc;
    test_support::PrefsFixture prefs;
    test_support::ScratchFolder folder{"drop-files"};
    // Read while the fixture is constructed, before SetUp overwrites the global, so that TearDown
    // can put the earlier value back.
    int16_t showWas = ShowNoWindows;

    void SetUp() override
    {
        (**prefs.prefs).importPlacement = kImportPlaceAfterLabels;
        ShowNoWindows = 0;   // the link dialog and the alerts are shown, and scripted
        gCellpumpPath = CELLPUMP_PROGRAM;
        gImportSheetChoice.clear();
        // A marker at (0, 0), a cell none of the drops here covers: it must still read "keep"
        // after an import or a refusal.
        doc.SetCells(0, 0, {{std::string("keep")}});
        // Comes last, so that whatever the set-up did to the dirty flag is gone and CheckIfDirty
        // reflects the test's own steps.
        SetDirty(0);
    }
    void TearDown() override
    {
        ShowNoWindows = showWas;
        gCellpumpPath.clear();
        gImportSheetChoice.clear();
        HeadlessResetInput();
    }
    std::string Write(const char* name, const std::string& bytes) const
    {
        const std::string path = folder.Path(name);
        // The unnamed stream is closed at the end of this statement, so the bytes are written out
        // before the path is returned. Binary mode keeps line ends and NUL bytes as given.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    // Copies the named fixture into the scratch folder and returns the copy's path, so the file in
    // the source tree is not the one dropped.
    std::string Fixture(const char* name) const
    {
        const std::string to = folder.Path(name);
        fs::copy_file(fs::path(CORVANTINE_SOURCE_DIR) / "tests/UIFile/fixtures" / name, to,
                      fs::copy_options::overwrite_existing);
        return to;
    }
    // All the paths go into one drop. Posting only queues it and the pump handles it, so scripts
    // for any alert or dialog must be queued before this call.
    void Drop(const std::vector<std::string>& paths, int16_t row, int16_t column)
    {
        HeadlessPostFileDrop(doc.window, doc.CellCentre(row, column), paths);
        DataDocumentFixture::Pump();
    }
    // The texts of the alerts shown since the input was last reset.
    static std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        for (const HeadlessModalOpening& opening : HeadlessModalLog())
            if (opening.kind == DisplayModalKind::Alert)
                texts.push_back(opening.text);
        return texts;
    }
    // Answers one dialog by clicking its 'okok' control; call it once for each link dialog
    // expected.
    static void ScriptLinkDialogOK() { HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("okok"), 0)); }
};

TEST_F(DropFiles, ATabFileIsImportedAtTheCellUnderTheDropAndThePlacementPreferenceStaysTheUsers)
{
    const std::string file = Write("figures.txt", "a\tb\n1\t2\n");
    doc.Select(1, 1, 1, 1);
    doc.Type("typed", false);   // not entered: the drop must not lose it
    ScriptLinkDialogOK();
    Drop({file}, 4, 2);

    EXPECT_EQ(doc.Show(1, 1), "typed");
    EXPECT_EQ(doc.Show(4, 2), "a");
    EXPECT_EQ(doc.Show(4, 3), "b");
    // The 2 x 2 text starts at (4, 2), so its last value lands at (5, 3). Comparing with
    // "2.000000" shows it was stored as a number, since text would read "2".
    EXPECT_EQ(doc.Show(5, 3), std::to_string(2.0));
    EXPECT_EQ(doc.Show(0, 0), "keep");
    // The selection was at (1, 1) before the drop and must have moved to the drop cell.
    EXPECT_EQ(doc.Sheet().selection.top, 4);
    EXPECT_EQ(doc.Sheet().selection.left, 2);
    // SetUp chose a placement other than the drop point, so a drop that left its own placement in
    // the preferences would show here.
    EXPECT_EQ((**prefs.prefs).importPlacement, kImportPlaceAfterLabels);
    EXPECT_EQ(pasteFileData, 0);
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_TRUE(Alerts().empty());
    // The queued OK was used up, which shows that the dialog really opened.
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the link dialog was asked";
}

TEST_F(DropFiles, AWorkbookIsImportedThroughItsSheetChoice)
{
    // Set before the drop, as no modal is scripted here that could supply the choice; TearDown
    // clears it so that it does not reach the next test.
    gImportSheetChoice = "2";
    Drop({Fixture("openpyxl-three-sheets.xlsx")}, 2, 1);   // no link dialog for workbooks

    EXPECT_EQ(doc.Show(2, 1), "Name");
    EXPECT_EQ(doc.Show(4, 1), "beta");
    EXPECT_EQ(doc.Show(3, 2), std::to_string(1.5));
    EXPECT_EQ(doc.Show(0, 0), "keep");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(DropFiles, AFileOfNoKindASheetImportsIsRefusedByNameAndChangesNothing)
{
    // A fixed pattern, the same on every run: the bytes start 13, 110, 207, 48. As 97 is odd, all
    // 256 byte values occur, NUL among them, before the pattern repeats.
    std::string junk(600, '\0');
    for (size_t i = 0; i < junk.size(); i++)
        junk[i] = char((i * 97 + 13) & 0xFF);
    const std::string bin = Write("noise.bin", junk);
    const std::string picture = Write("photo.pdf", "%PDF-1.4\n");
    // One answer for two files: the refusals share a single alert, of which only the first file's
    // name is checked.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    Drop({bin, picture}, 3, 3);

    const std::vector<std::string> alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u) << "one alert for the drop";
    EXPECT_NE(alerts[0].find("noise.bin"), std::string::npos) << alerts[0];
    EXPECT_EQ(doc.Show(3, 3), "");
    EXPECT_EQ(doc.Show(0, 0), "keep");
    EXPECT_FALSE(CheckIfDirty());

    // The drop is answered as refused, and a drop of no file at all is a beep.
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    Point where = doc.CellCentre(3, 3);
    // The posted drop takes the cell's centre in window coordinates, but DragReceiveDesktopFiles
    // is called directly here with a global point.
    WindowLocalToGlobal(doc.window, &where);
    EXPECT_EQ(DragReceiveDesktopFiles(doc.window, where, 0, {bin}), userCanceledErr);
    // Empties the modal log, so that the count below covers this call alone. The answers are
    // queued after the reset, which would otherwise discard them.
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    HeadlessScriptModal(HeadlessModal().Answer(1));
    // The beep count runs on from earlier steps, so it is compared with its value just before the
    // call.
    const uint32_t beeps = HeadlessBeepCount();
    // Neither path leads to a file, so nothing is left to import: two alerts, one beep and the
    // refusal result.
    EXPECT_EQ(DragReceiveDesktopFiles(doc.window, where, 0, {folder.Path(), folder.Path("gone.txt")}), userCanceledErr);
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
    EXPECT_EQ(Alerts().size(), 2u) << "the folder and the missing file, each by name";
    EXPECT_EQ(doc.Show(3, 3), "");
}

TEST_F(DropFiles, ADamagedWorkbookAmongGoodFilesImportsNothingOfItselfAndTheOthersStill)
{
    const std::string damaged = Write("broken.xlsx", "not a zip package at all");
    const std::string good = Write("more.csv", "7,8\n");
    // Scripts are used in the order the modals open, which here follows the order of the dropped
    // files; swapping the two would give each modal the wrong answer.
    HeadlessScriptModal(HeadlessModal().Answer(1));   // the import's own alert for the workbook
    ScriptLinkDialogOK();                             // then the text file's link dialog
    Drop({damaged, good}, 6, 1);

    const std::vector<std::string> alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("broken.xlsx"), std::string::npos) << alerts[0];
    // The good file starts at the drop cell itself: the failed workbook ahead of it takes up no
    // rows.
    EXPECT_EQ(doc.Show(6, 1), std::to_string(7.0));
    EXPECT_EQ(doc.Show(6, 2), std::to_string(8.0));
    EXPECT_EQ(doc.Show(7, 1), "");
}

TEST(DroppedFileServices, TypesAndTextFirstBytesAndExtensionsGiveTheImportService)
{
    const test_support::ScratchFolder folder("drop-services");
    // The four TEXT rows differ only in their bytes. A tab gives 1 even with a comma later in the
    // line, a comma alone gives 2, a leading "ID;" gives 4 and a leading NUL gives 3.
    struct Case {
        const char* name;
        std::string bytes;
        OSType type;        // the flavour's type (0: none, the extension decides)
        int32_t service;
        OSType typeAfter;   // the flavour's type afterwards
    } const cases[] = {
        {"t.txt", "a\tb,c\n", FOUR_CHAR_CODE("TEXT"), 1, FOUR_CHAR_CODE("TEXT")},
        {"c.txt", "a,b\n", FOUR_CHAR_CODE("TEXT"), 2, FOUR_CHAR_CODE("TEXT")},
        {"s.txt", "ID;PWXL\n", FOUR_CHAR_CODE("TEXT"), 4, FOUR_CHAR_CODE("TEXT")},
        {"z.txt", std::string("\0ab", 3), FOUR_CHAR_CODE("TEXT"), 3, FOUR_CHAR_CODE("TEXT")},
        {"w.xls", "", FOUR_CHAR_CODE("XLS8"), 5, FOUR_CHAR_CODE("XLS8")},
        {"w.xlsx", "", FOUR_CHAR_CODE("XLSX"), 5, FOUR_CHAR_CODE("XLSX")},
        {"p.pdf", "", FOUR_CHAR_CODE("PDF "), 30, FOUR_CHAR_CODE("PDF ")},
        {"g.cgd", "", FOUR_CHAR_CODE("CGDW"), 9, FOUR_CHAR_CODE("CGDW")},
        {"d.qv7", "", FOUR_CHAR_CODE("QVU7"), 0, FOUR_CHAR_CODE("QVU7")},
        // Without a type: three characters after a full stop, case counted, from the data list.
        {"l.wks", "", 0, 3, FOUR_CHAR_CODE("LWKS")},
        {"l.txt", "x,y\n", 0, 2, FOUR_CHAR_CODE("TEXT")},
        {"l.WKS", "", 0, 0, 0},
        {"l.wk", "", 0, 0, 0},
        {"wks", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        // The file must exist before FSPathMakeRef, which fails for a missing path.
        std::ofstream(path, std::ios::binary) << c.bytes;
        HFSFlavor flavor{};
        FSRef ref{};
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
        ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &flavor.fileSpec, nullptr), noErr);
        flavor.fileType = c.type;
        // A row with a type keeps it. A row without one has it filled in when the extension is
        // known: l.txt goes from 0 to TEXT and its comma then gives service 2, while l.WKS stays
        // at 0 with service 0.
        const int32_t service = c.type ? getServiceTypeFromFileType(&flavor)
                                       : getFileAndServiceTypeFromExtentsion(&flavor, kTypeListData);
        EXPECT_EQ(service, c.service);
        EXPECT_EQ(flavor.fileType, c.typeAfter);
    }
}

}  // namespace
