// DataLinksTest.cpp - a sheet linked to the file it was imported from: the link recorded, refreshed only
// after the user trusts the document, refreshed when the file changes (an old binary workbook through
// Import), and removed.
#include "UI_Sources/UIFile/DataLinks.h"

#include "UI_Sources/UIFile/ImportDriver.h"
#include "UI_Sources/UIFile/NavServices.h"
#include "chart/objects/ChartObjects.h"
#include "document/notebook/ImportPlacement.h"
#include "framework/Alerts.h"
#include "shell/DocumentCommand.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct DataLinks : ::testing::Test {
    test_support::DataDocumentFixture doc;
    test_support::PrefsFixture prefs;
    test_support::ScratchFolder folder{"data-links"};
    std::string configWas;
    int16_t showWas = ShowNoWindows;
    bool writeWas = gWriteUnshownAlerts;

    void SetUp() override
    {
        (**prefs.prefs).importPlacement = kImportPlaceAtOrigin;
        if (const char* c = std::getenv("XDG_CONFIG_HOME"))
            configWas = c;
        ::setenv("XDG_CONFIG_HOME", folder.Path("config").c_str(), 1);
        ShowNoWindows = 1;   // the trust question is answered "no" unless the document is trusted
        gWriteUnshownAlerts = false;
    }
    void TearDown() override
    {
        ShowNoWindows = showWas;
        gWriteUnshownAlerts = writeWas;
        if (configWas.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", configWas.c_str(), 1);
    }
    void Write(const std::string& path, const std::string& bytes, int secondsLater = 0)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        if (secondsLater)
            fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(secondsLater));
    }
    // Imports the file into the document's sheet with a link, as the import command does.
    void ImportLinked(const std::string& path, OSType type = 0) { ImportLinkedInto(doc, path, type); }
    static void ImportLinkedInto(test_support::DataDocumentFixture& doc, const std::string& path, OSType type = 0)
    {
        ImportRec request{};
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), name[0]);
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &request.source), noErr);
        if (type) {
            FInfo info{};
            info.fdType = type;
            ASSERT_EQ(FSpSetFInfo(&request.source, &info), noErr);
        }
        request.cells = CellNewHandle();
        request.link = 1;
        request.sheetId = doc.Sheet().id;
        request.textKind = kImportTextTab;
        ASSERT_EQ(Import(&request, true), noErr);
        ASSERT_EQ(ReplaceCellData(request.sheetId, request.cells, true), noErr);
        DisposeHandle(request.cells);
    }
    void Trust()
    {
        const NoteBookRec* nb = NotebookHeader(doc.Notebook());
        const uint32_t stamp[2] = {nb->docStamp[0], nb->docStamp[1]};
        TrustLinks(stamp);
    }
};

TEST_F(DataLinks, AChangedFileIsReadAgainOnlyOnceTheDocumentIsTrusted)
{
    const std::string file = folder.Path("data.txt");
    Write(file, "a\tb\n1\t2");
    ImportLinked(file);
    ASSERT_TRUE(HasLink(doc.Sheet().id));
    EXPECT_EQ(doc.Show(0, 0), "a");

    // Unchanged: nothing read, nothing changed (the question not even asked for a trusted document).
    Trust();
    EXPECT_EQ(CheckAllLinks(), 0);

    // Touched with new data: read again into the sheet.
    Write(file, "c\td\n3\t4", 5);
    EXPECT_EQ(CheckAllLinks(), 1);
    EXPECT_EQ(doc.Show(0, 0), "c");
    EXPECT_EQ(doc.Show(1, 1), "4.000000");
    EXPECT_EQ(CheckAllLinks(), 0);   // the new time was stored
}

// Opening a saved document reads its changed linked files again, but only once its user trusts it.
TEST_F(DataLinks, OpeningADocumentReadsItsChangedLinkedFilesAgain)
{
    struct Case {
        const char* what;
        bool trusted;
        const char* shown;
    } const cases[] = {{"trusted", true, "c"}, {"not trusted: the answer is no", false, "a"}};
    for (const Case& c : cases) {
        const std::string file = folder.Path(std::string("opened-") + (c.trusted ? "1" : "2") + ".txt");
        const std::string path = folder.Path(std::string("opened-") + (c.trusted ? "1" : "2") + ".qv7");
        test_support::DataDocumentFixture saved;
        Write(file, "a\tb\n1\t2");
        ImportLinkedInto(saved, file);
        ASSERT_EQ(SaveFrontDocumentTo(path), "") << c.what;
        if (c.trusted) {
            const NoteBookRec* nb = NotebookHeader(saved.Notebook());
            const uint32_t stamp[2] = {nb->docStamp[0], nb->docStamp[1]};
            TrustLinks(stamp);
        }
        DataWindClass(kMsgClose, saved.window, nullptr);
        saved.window = 0;
        Write(file, "c\td\n3\t4", 5);

        FileParamRec record{};
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
        ASSERT_EQ(LoadNotebook(&record), 1) << c.what;
        const DocWindow opened = GetCurrentDocumentWindow();
        ASSERT_NE(opened, doc.window) << c.what;
        CellValueRec v{};
        ASSERT_EQ(CellGet(SheetToData(GetCurrentNoteBook(), FirstSheet(GetCurrentNoteBook())), &v, 0, 0), noErr);
        EXPECT_STREQ(v.text, c.shown) << c.what;
        DataWindClass(kMsgClose, opened, nullptr);
    }
}

TEST_F(DataLinks, AnUntrustedDocumentReadsNoLinkedFileWhenTheUserSaysNo)
{
    const std::string file = folder.Path("data.txt");
    Write(file, "a\tb");
    ImportLinked(file);
    Write(file, "changed", 5);
    EXPECT_EQ(CheckAllLinks(), 0);   // headless, the question's answer is no
    EXPECT_EQ(doc.Show(0, 0), "a");
    EXPECT_NE(LastUnshownAlertText().find("linked"), std::string::npos);
}

TEST_F(DataLinks, AnOldWorkbookLinkIsRefreshedThroughImport)
{
    // Beginning of file (a worksheet), dimensions of rows 0-1 and column 0, a number at (1, 0), end of file.
    auto biff = [](double value) {
        static const unsigned char head[] = {0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
                                             0x00, 0x02, 0x0A, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                             0x03, 0x02, 0x0E, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
        static const unsigned char tail[] = {0x0A, 0x00, 0x00, 0x00};
        std::string b(reinterpret_cast<const char*>(head), sizeof head);
        b.append(reinterpret_cast<const char*>(&value), 8);
        b.append(reinterpret_cast<const char*>(tail), sizeof tail);
        return b;
    };
    const std::string file = folder.Path("old.xls");
    Write(file, biff(5));
    ImportLinked(file, kFileKindBiff4);
    Trust();
    Write(file, biff(6), 5);
    EXPECT_EQ(CheckAllLinks(), 1);
    // A lone number in row 1 of the area: placed after the label room the import made.
    bool found = false;
    for (int16_t r = 0; r < 4; ++r)
        for (int16_t c = 0; c < 3; ++c)
            found = found || doc.Show(r, c) == "6.000000";
    EXPECT_TRUE(found);
}

TEST_F(DataLinks, DeletingALinkLeavesNone)
{
    const std::string file = folder.Path("data.txt");
    Write(file, "a");
    ImportLinked(file);
    const int16_t id = doc.Sheet().id;
    EXPECT_TRUE(HasLink(id));
    EXPECT_EQ(DeleteLink(id), 1);
    EXPECT_FALSE(HasLink(id));
    EXPECT_EQ(DeleteLink(id), 1);
    EXPECT_EQ(CheckAllLinks(), 0);
}

}  // namespace

namespace {

// A saved document and the files it links to moved together (a project folder copied elsewhere): the
// linked file is found beside the document again and its new place stored.
TEST_F(DataLinks, ALinkedFileMovedWithItsDocumentIsFoundThere)
{
    fs::create_directories(folder.Path("before/data"));
    const std::string file = folder.Path("before/data/values.txt");
    Write(file, "a\tb\n1\t2");
    auto setDocumentFile = [&](const std::string& path) {
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), name[0]);
        WStateHandle state = GetWindowState(doc.window);
        ASSERT_TRUE(state);
        FSSpec spec{};
        FSMakeFSSpec(0, 0, name, &spec);   // fnfErr for a file not made yet: the FSSpec still names it
        (**state).fileSpec = spec;
    };
    Write(folder.Path("before/doc.qv7"), "");
    setDocumentFile(folder.Path("before/doc.qv7"));
    ImportLinked(file);
    Trust();

    fs::rename(folder.Path("before"), folder.Path("after"));
    setDocumentFile(folder.Path("after/doc.qv7"));
    Write(folder.Path("after/data/values.txt"), "c\td\n3\t4", 5);
    EXPECT_EQ(CheckAllLinks(), 1);
    EXPECT_EQ(doc.Show(0, 0), "c");

    // The new place was stored: with the document's file unknown the link still finds it.
    (**GetWindowState(doc.window)).fileSpec = FSSpec{};
    Write(folder.Path("after/data/values.txt"), "e\tf\n5\t6", 10);
    EXPECT_EQ(CheckAllLinks(), 1);
    EXPECT_EQ(doc.Show(0, 0), "e");
}

// A linked file moved where nothing finds it: the user is asked where it went (not in a windowless run),
// and the file chosen becomes the link's (the document changed); a cancel leaves the link to be checked next time.
TEST_F(DataLinks, AFileMovedElsewhereIsAskedOfTheUser)
{
    const std::string file = folder.Path("values.txt");
    Write(file, "a\tb");
    ImportLinked(file);
    Trust();
    fs::create_directories(folder.Path("moved"));
    fs::rename(file, folder.Path("moved/renamed.txt"));

    EXPECT_EQ(CheckAllLinks(), 0) << "windowless: nobody is asked";
    ShowNoWindows = 0;
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Cancel());
    EXPECT_EQ(CheckAllLinks(), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the chooser was shown";
    EXPECT_EQ(doc.Show(0, 0), "a");

    HeadlessScriptModal(HeadlessModal().Reply({folder.Path("moved/renamed.txt")}));
    EXPECT_EQ(CheckAllLinks(), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().text, "Locate the linked data file:");
    // Read again only when it changes, at its new place: no question now.
    EXPECT_EQ(CheckAllLinks(), 0);
    Write(folder.Path("moved/renamed.txt"), "x\ty", 5);
    EXPECT_EQ(CheckAllLinks(), 1);
    EXPECT_EQ(doc.Show(0, 0), "x");
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    HeadlessResetInput();
}

}  // namespace
