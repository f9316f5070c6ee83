// ImportCommandTest.cpp - the import command's dispatch into a data sheet: the link dialog's answers
// (placement, link, a new sheet), its Cancel, and the typed delimiter's escapes; the Import menu command
// through its dialog.
#include "shell/ImportCommand.h"

#include "UI_Sources/UIFile/DataLinks.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportRec.h"
#include "UI_Sources/UIFile/NavDialogs.h"
#include "chart/objects/ChartObjects.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ImportPlacement.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/editor/ElementTables.h"
#include "shell/CommandTable.h"
#include "shell/Shell.h"
#include "shell/DocumentTypes.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

// The three digits are a decimal character code: 059 is 59, the semicolon, and 009 is 9, the tab.
// Code 13 stays spelled out, as does a backslash with fewer than three digits after it. In the
// case with two backslashes before 059, the first is copied because no digit follows it and the
// second starts the escape, giving a backslash and a semicolon.
TEST(SpecialConvert, EscapesOfThreeDigitsBecomeTheirBytesAllButACarriageReturn)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\\059", ";"}, {"a\\009b", "a\tb"}, {"\\013", "\\013"}, {"\\05", "\\05"}, {"\\05x", "\\05x"},
        {"::", "::"}, {"\\\\059", "\\;"}, {"", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.in);
        char out[32];
        SpecialConvert(k.in, out);
        EXPECT_STREQ(out, k.out);
    }
}

struct ImportCommand : ::testing::Test {
    test_support::DataDocumentFixture doc;
    test_support::PrefsFixture prefs;
    test_support::ScratchFile file{"import-command", ".csv"};
    // Saved when the fixture is built, before SetUp overwrites the global; TearDown puts it back.
    int16_t showWas = ShowNoWindows;

    // The starting placement differs from the kImportPlaceAtOrigin that the scripts pick, so a
    // choice that reaches the preferences can be seen. bLinkImportFile is global and is cleared so
    // that a link chosen in one test does not carry into the next.
    void SetUp() override
    {
        (**prefs.prefs).importPlacement = kImportPlaceAfterLabels;
        ShowNoWindows = 0;
        HeadlessResetInput();
        bLinkImportFile = 0;
    }
    void TearDown() override
    {
        ShowNoWindows = showWas;
        HeadlessResetInput();
    }
    // Writes the text to the scratch file, wraps its path in a file spec and runs DoImports on it,
    // which answers 1 after an import and 0 when nothing was imported. Scripts must be queued
    // before the call, since the dialogs run inside it. In these tests service 1 splits at tabs, 2
    // at commas, and 7 asks for the delimiter.
    int16_t Run(const std::string& text, int16_t service)
    {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before DoImports reads it. Truncation drops the text of an
        // earlier Run in the same test.
        std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << text;
        FileParamRec record{};
        Str255 name{};
        // A Pascal string: the length goes in byte 0 and the characters follow without a
        // terminator, so the path has to fit in 255 bytes.
        name[0] = uint8_t(file.Path().size());
        std::memcpy(name + 1, file.Path().data(), name[0]);
        EXPECT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
        return DoImports(doc.window, service, &record);
    }
};

TEST_F(ImportCommand, TheLinkDialogsAnswersPlaceAndLinkTheCells)
{
    const int16_t sheet = doc.Sheet().id;
    HeadlessScriptModal(HeadlessModal()
                            .ChoosePopup(FOUR_CHAR_CODE("loca"), 0, kImportPlaceAtOrigin)
                            .ClickControl(FOUR_CHAR_CODE("link"), 0)
                            .ClickControl(FOUR_CHAR_CODE("okok"), 0));
    SetDirty(0);
    EXPECT_EQ(Run("a,b\n1,2\n", 2), 1);
    EXPECT_EQ((**prefs.prefs).importPlacement, kImportPlaceAtOrigin);
    EXPECT_EQ(doc.Show(0, 0), "a");
    // Rows and columns count from 0 here, so this is the 2 of the second line. Numeric cells show
    // six decimals, "2.000000", as std::to_string writes them.
    EXPECT_EQ(doc.Show(1, 1), std::to_string(2.0));
    EXPECT_TRUE(HasLink(sheet));
    // The unary plus passes a copy of the id instead of a reference to the field. An unchanged id
    // shows that the cells went into the existing sheet.
    EXPECT_EQ(+doc.Sheet().id, sheet);
}

TEST_F(ImportCommand, ANewSheetTakesTheCellsAndCancelImportsNothing)
{
    const int16_t first = doc.Sheet().id;
    HeadlessScriptModal(HeadlessModal()
                            .ChoosePopup(FOUR_CHAR_CODE("wkst"), 0, 2)
                            .ChoosePopup(FOUR_CHAR_CODE("loca"), 0, kImportPlaceAtOrigin)
                            .ClickControl(FOUR_CHAR_CODE("okok"), 0));
    EXPECT_EQ(Run("x\ty\n", 1), 1);
    EXPECT_NE(+doc.Sheet().id, first);   // the new sheet is in front
    EXPECT_EQ(doc.Show(0, 0), "x");
    // The script left the link control alone, and SetUp had cleared the global, so no link is
    // expected.
    EXPECT_FALSE(HasLink(doc.Sheet().id));

    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("cncl"), 0));
    EXPECT_EQ(Run("p\tq\n", 1), 0);
    EXPECT_EQ(doc.Show(0, 0), "x");
}

// Custom-delimited text: the delimiter is typed first, its escapes read; a cancel there imports nothing.
TEST_F(ImportCommand, TheTypedDelimiterSplitsTheFields)
{
    HeadlessScriptModal(HeadlessModal().Type("\\059").Return());
    HeadlessScriptModal(HeadlessModal().ChoosePopup(FOUR_CHAR_CODE("loca"), 0, kImportPlaceAtOrigin)
                            .ClickControl(FOUR_CHAR_CODE("okok"), 0));
    EXPECT_EQ(Run("p;q,r\n", 7), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(doc.Show(0, 0), "p");
    EXPECT_EQ(doc.Show(0, 1), "q,r");

    // Cleared after the successful import, which would otherwise leave the document dirty and
    // spoil the check that a cancel changes nothing.
    SetDirty(0);
    HeadlessScriptModal(HeadlessModal().Type("|").Escape());
    EXPECT_EQ(Run("x|y\n", 7), 0);
    EXPECT_EQ(doc.Show(0, 0), "p");
    EXPECT_FALSE(CheckIfDirty());
}

HICommand MenuCommand(uint32_t id)
{
    HICommand command{};
    command.attributes = kHICommandFromMenu;
    command.commandID = id;
    return command;
}

// The Import menu command: the file and its format are chosen in the import dialog, the format deciding
// how the file is read.
TEST_F(ImportCommand, TheMenuCommandImportsTheChosenFileInTheChosenFormat)
{
    const int16_t resources = OpenApplicationResFile();
    ASSERT_GE(resources, 0);
    RegisterResourceFlipper(FOUR_CHAR_CODE("SRVC"), FlipSRVC);
    UseResFile(resources);
    // One text serves both formats. Its first line splits at the comma into "p" and "q, tab, r",
    // and at the tab into "p,q" and "r", so the cells tell which format was used.
    std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << "p,q\tr\n1,2\t3\n";

    // Read as comma-delimited, the tab stays inside the second cell; as tab-delimited, the comma in the first.
    HeadlessScriptModal(HeadlessModal().ChooseShowItem("Comma-delimited Text").Reply({file.Path()}));
    HeadlessScriptModal(HeadlessModal().ChoosePopup(FOUR_CHAR_CODE("loca"), 0, kImportPlaceAtOrigin)
                            .ClickControl(FOUR_CHAR_CODE("okok"), 0));
    SetDirty(0);
    EXPECT_EQ(HandleCommandFromMenu(MenuCommand(FOUR_CHAR_CODE("IMPT"))), eventNotHandledErr) << "its Do answers 0";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(doc.Show(0, 0), "p");
    EXPECT_EQ(doc.Show(1, 0), std::to_string(1.0));
    EXPECT_EQ(HeadlessLastChooserShown().items.size(), 7u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    // The front of the log is the first dialog opened, so the file is chosen before the link
    // dialog asks about placement.
    EXPECT_EQ(HeadlessModalLog().front().text, "Choose a file to import:");

    // Comma-delimited is offered first this time, as chosen last; a cancelled dialog changes nothing.
    HeadlessScriptModal(HeadlessModal().ChooseShowItem("Tab-delimited Text").Reply({file.Path()}));
    HeadlessScriptModal(HeadlessModal().ChoosePopup(FOUR_CHAR_CODE("loca"), 0, kImportPlaceAtOrigin)
                            .ClickControl(FOUR_CHAR_CODE("okok"), 0));
    HandleCommandFromMenu(MenuCommand(FOUR_CHAR_CODE("IMPT")));
    // This is the format preselected when the dialog opened, not the one the script then picked.
    EXPECT_EQ(HeadlessLastChooserShown().chosen, 2) << "comma-delimited, chosen the last time";
    EXPECT_EQ(doc.Show(0, 0), "p,q");
    EXPECT_EQ(doc.Show(0, 1), "r");
    SetDirty(0);
    HeadlessScriptModal(HeadlessModal().Cancel());
    HandleCommandFromMenu(MenuCommand(FOUR_CHAR_CODE("IMPT")));
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(doc.Show(0, 1), "r");
    CloseResFile(resources);
}

// On a drawing page the command offers pictures: a PNG chosen as PNG becomes a picture element there.
TEST_F(ImportCommand, TheMenuCommandPlacesAPictureOnADrawingPage)
{
    const int16_t resources = OpenApplicationResFile();
    ASSERT_GE(resources, 0);
    RegisterResourceFlipper(FOUR_CHAR_CODE("SRVC"), FlipSRVC);
    UseResFile(resources);
    // The member initializer saves the old value before the constructor body sets the flag. The
    // destructor restores it even when a failed ASSERT returns from the test early.
    struct QuickTime {
        uint8_t was = QuickTimeAvail;
        QuickTime() { QuickTimeAvail = 1; }
        ~QuickTime() { QuickTimeAvail = was; }
    } quickTime;
    ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindDrawing), 1);
    // Making the page is not enough: it has to be shown in the window, because the command works
    // on what is in front.
    ASSERT_EQ(DisplaySheet(doc.window, NotebookHeader(doc.Notebook())->lastDrawingMade.id, -1), 1);
    ASSERT_TRUE(IsDrawWindow(doc.window));
    test_support::ScratchFile png{"import-picture", ".png"};
    {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 30, 20);
        cairo_surface_write_to_png(image, png.Path().c_str());
        cairo_surface_destroy(image);
    }
    // A single script is enough, since a picture import opens no link dialog after the chooser.
    HeadlessScriptModal(HeadlessModal().ChooseShowItem("PNG").Reply({png.Path()}));
    HandleCommandFromMenu(MenuCommand(FOUR_CHAR_CODE("IMPT")));
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(HeadlessLastChooserShown().items.back(), "All Files");
    ElementTableHandle table = WindowDrawingTable(doc.window);
    ASSERT_TRUE(table);
    // Must hold before the element is read below; with a count of one, the last element is the
    // imported picture.
    ASSERT_EQ(+(*table)->count, 1);
    EXPECT_EQ(+ElementAt(table, (*table)->last)->type, kDrawingTypePict);
    EXPECT_TRUE(CheckIfDirty());
    CloseResFile(resources);
}

TEST_F(ImportCommand, ServicesWithoutABuiltInImportDoNothing)
{
    // No script is queued, as these services are expected to return before any dialog. The loop
    // shares one document, so a cell written by one service would also fail the checks of those
    // after it.
    for (int16_t service : {10, 12, 13, 15, 30, 31}) {
        SCOPED_TRACE(service);
        EXPECT_EQ(Run("a\tb\n", service), 0);
        EXPECT_EQ(doc.Show(0, 0), "");
    }
}

}  // namespace
