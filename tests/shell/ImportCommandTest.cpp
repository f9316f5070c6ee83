// ImportCommandTest.cpp - the import command's dispatch into a data sheet: the link dialog's answers
// (placement, link, a new sheet), its Cancel, and the typed delimiter's escapes.
#include "shell/ImportCommand.h"

#include "UI_Sources/UIFile/DataLinks.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportRec.h"
#include "UI_Sources/UIFile/NavDialogs.h"
#include "chart/objects/ChartObjects.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ImportPlacement.h"
#include "shell/Preferences.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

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
    int16_t showWas = ShowNoWindows;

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
    int16_t Run(const std::string& text, int16_t service)
    {
        std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << text;
        FileParamRec record{};
        Str255 name{};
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
    EXPECT_EQ(doc.Show(1, 1), std::to_string(2.0));
    EXPECT_TRUE(HasLink(sheet));
    EXPECT_EQ(doc.Sheet().id, sheet);
}

TEST_F(ImportCommand, ANewSheetTakesTheCellsAndCancelImportsNothing)
{
    const int16_t first = doc.Sheet().id;
    HeadlessScriptModal(HeadlessModal()
                            .ChoosePopup(FOUR_CHAR_CODE("wkst"), 0, 2)
                            .ChoosePopup(FOUR_CHAR_CODE("loca"), 0, kImportPlaceAtOrigin)
                            .ClickControl(FOUR_CHAR_CODE("okok"), 0));
    EXPECT_EQ(Run("x\ty\n", 1), 1);
    EXPECT_NE(doc.Sheet().id, first);   // the new sheet is in front
    EXPECT_EQ(doc.Show(0, 0), "x");
    EXPECT_FALSE(HasLink(doc.Sheet().id));

    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("cncl"), 0));
    EXPECT_EQ(Run("p\tq\n", 1), 0);
    EXPECT_EQ(doc.Show(0, 0), "x");
}

TEST_F(ImportCommand, ServicesWithoutABuiltInImportDoNothing)
{
    for (int16_t service : {10, 12, 13, 15, 30, 31}) {
        SCOPED_TRACE(service);
        EXPECT_EQ(Run("a\tb\n", service), 0);
        EXPECT_EQ(doc.Show(0, 0), "");
    }
}

}  // namespace
