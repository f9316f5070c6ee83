// FileCommandsTest.cpp - what the File menu's document commands do first: a pending append-data window
// ends before a document is made, opened or closed.
#include "shell/FileCommands.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/objects/ChartAppend.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>

namespace {

// An append-data window open over the sheet, as a chart whose data are being revised leaves it.
class PendingAppend : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppendingType = 1;
        AppendingNew = 0;
        AppendingChartID = 7;
        theGeneral.chartType = 2;
        ASSERT_EQ(AppDataWindClass(kMsgNew, 0, nullptr), 1);
        ASSERT_TRUE(AppDataWindow);
    }
    void TearDown() override
    {
        CancelAppendWind();
        AppendingChartID = -1;
        AppendingType = 0;
        theGeneral = generalWas_;
    }
    GeneralRec generalWas_ = theGeneral;
};

TEST_F(PendingAppend, CloseEndsTheAppendWindowFirstThenClosesTheDocument)
{
    test_support::DataDocumentFixture doc;
    const DocWindow window = doc.window;
    EXPECT_EQ(CloseNotebookDo(0), 1);
    EXPECT_FALSE(AppDataWindow) << "the append-data window was cancelled";
    EXPECT_EQ(AppendingChartID, -1) << "and its request reset";
    EXPECT_FALSE(GetWindowState(window)) << "the document closed";
    doc.window = 0;
}

TEST_F(PendingAppend, OpeningEndsTheAppendWindowFirst)
{
    FileParamRec record{};
    OpenItemDoEnd(&record);
    EXPECT_FALSE(AppDataWindow);
}

}  // namespace

#include "UI_Sources/UIFile/NavServices.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "shell/ScriptingDefaults.h"

namespace {

// The scripting defaults are process-wide: each test leaves them empty.
struct ScriptingDefaultsTest : ::testing::Test {
    void TearDown() override
    {
        const FSSpec none{};
        DefaultDocument(&none, nullptr);
        DefaultSheet(reinterpret_cast<const unsigned char*>(""), nullptr, 0);
        DefaultPage(reinterpret_cast<const unsigned char*>(""), nullptr, 0);
    }
};

TEST_F(ScriptingDefaultsTest, TheDefaultsKeepTheirNamesAndSayWhenTheyHaveNone)
{
    Str255 out = {3, 'o', 'l', 'd'};
    EXPECT_EQ(DefaultSheet(nullptr, out, 255), paramErr) << "no default sheet: out stays as it was";
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(DefaultPage(nullptr, out, 255), noErr) << "the page's name is given even when empty";
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(DefaultSheet(reinterpret_cast<const unsigned char*>("\x06Sheet2"), nullptr, 0), noErr);
    EXPECT_EQ(DefaultSheet(nullptr, out, 3), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "She") << "cut to the capacity";
    EXPECT_EQ(DefaultDocument(nullptr, nullptr), paramErr);
}

TEST_F(ScriptingDefaultsTest, ScriptedCellsGoToTheDefaultSheetOrElseTheCurrentOne)
{
    test_support::DataDocumentFixture doc;
    doc.SetCells(0, 0, {{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}});
    FSSpec notOpen{};
    notOpen.name[0] = 5;
    std::memcpy(notOpen.name + 1, "a.qv7", 5);
    DefaultDocument(&notOpen, nullptr);
    EXPECT_EQ(SelectDefaultDocument(nullptr), 0u) << "a default document that is not open is not opened";
    const FSSpec none{};
    DefaultDocument(&none, nullptr);

    // No default document: a new document is made and becomes current.
    const DocWindow before = GetCurrentDocumentWindow();
    Handle notebook;
    const DocWindow made = SelectDefaultDocument(&notebook);
    ASSERT_TRUE(made);
    EXPECT_NE(made, before);
    EXPECT_EQ(notebook, GetNoteBookForQVWindow(made));
    EXPECT_EQ(GetCurrentDocumentWindow(), made);

    // A default sheet name that matches no sheet: -1, and the cells fall back to the current sheet.
    DefaultSheet(reinterpret_cast<const unsigned char*>("\x07Nowhere"), nullptr, 0);
    DocWindow window = 1;
    EXPECT_EQ(SelectDefaultDataSheet(&window, &notebook), -1);
    EXPECT_EQ(window, 0u);
    EXPECT_FALSE(notebook);
    EXPECT_EQ(SelectDefaultCells(0, 0, 1, 1), 0);
    const CellRect selected = CurrentSheet(GetCurrentNoteBook())->selection;
    EXPECT_EQ(selected.top, 0);
    EXPECT_EQ(selected.left, 0);
}

}  // namespace
