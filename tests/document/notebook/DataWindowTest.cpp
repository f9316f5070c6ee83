// DataWindowTest.cpp - a document made and closed through the data-sheet window class: its layout, title,
// filing identity, the data view left and entered, and closing releasing what the document held.
#include "document/notebook/sheetwindow/DataWindow.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartAppend.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "document/slides/Slides.h"
#include "drawing/editor/AttributeChanges.h"
#include "framework/AppendWindow.h"
#include "framework/ScrollWindows.h"
#include "tests/support/DataDocumentFixture.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportTypes.h"
#include "text/FontPanel.h"
#include "toolbox/windows/Toolbars.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using test_support::DataDocumentFixture;

// The copied title belongs to the caller, so it is released once its bytes are in the buffer. The
// buffer starts zeroed, so a window that gives no title yields an empty string.
std::string Title(DocWindow window)
{
    CFStringRef title = nullptr;
    CopyWindowTitleAsCFString(window, &title);
    char buffer[256] = {};
    if (title) {
        CFStringGetCString(title, buffer, sizeof buffer, kCFStringEncodingUTF8);
        CFRelease(title);
    }
    return buffer;
}

// Most of the layout is checked as relations between fields, not as fixed pixels, so a change of
// font or strip height moves both sides together.
TEST(DataWindow, ANewDocumentIsLaidOutUnchangedAndTitledWithItsView)
{
    DataDocumentFixture doc;
    const WStateRec& s = doc.State();
    EXPECT_EQ(s.classProc, ProcedureID(DataWindClass));
    EXPECT_TRUE(s.flags & kDataViewFlag);
    EXPECT_EQ(s.topInset, kEditStripHeight + kToolbarStripHeight) << "the edit strip lies below the data toolbar";
    // One row of the sheet's font is the column-label strip; the row labels fit "32000".
    EXPECT_EQ(s.labelHeight * 256, +doc.Sheet().rowHeight);
    // Row heights are stored in 256ths of a pixel but the label width in whole pixels, so only the
    // height above is scaled. The unary plus compares a copy, because the test macros bind their
    // arguments by reference and a packed field cannot be bound that way.
    EXPECT_EQ(s.labelWidth, +doc.Sheet().rowLabelWidth);
    EXPECT_GT(s.labelWidth, 30);
    EXPECT_EQ(s.activeRect.top, s.topInset + s.labelHeight);
    // The edit field: 16 pixels high, from the left offset + 9 to the active rectangle's right + 6.
    Rect field{};
    GetControlBounds(s.cellEditor, &field);
    EXPECT_EQ(field.bottom - field.top, 16);
    EXPECT_EQ(field.left, s.leftInset + 9);
    EXPECT_EQ(field.right, s.activeRect.right + 6);
    EXPECT_EQ(GetEditorRect(doc.window).top, field.top - 8);
    ASSERT_TRUE(FindScrollBar(doc.window, kVScrollBarRef));
    // A sheet with nothing in it still scrolls over 1000 rows, the smallest range the bar is given
    // in these tests.
    EXPECT_EQ(GetControl32BitMaximum(FindScrollBar(doc.window, kVScrollBarRef)), 1000);
    EXPECT_FALSE(CheckIfDirty());
    const std::string title = Title(doc.window);
    // The suffix is five characters long. A title shorter than that would wrap the unsigned start
    // position and make substr throw.
    EXPECT_EQ(title.substr(title.size() - 5), ":Data");
    // A background page was made for it, named as the master background.
    DrawRec background{};
    ASSERT_TRUE(IDtoDrawHandle(doc.Notebook(), NotebookHeader(doc.Notebook())->backgroundId, &background));
    EXPECT_TRUE(background.flags & kDrawRecBackground);
    // The name is a Pascal string: its first byte is the length and the text starts at the byte
    // after it, with no terminator to rely on.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(background.name + 1), background.name[0]), "Master Background");
}

// Window 0 is passed throughout: the answer comes back in the record alone, so the message can be
// sent before a document exists.
TEST(DataWindow, FilingInformationNeedsNoDocument)
{
    FileParamRec p{};
    EXPECT_EQ(DataWindClass(kMsgGetFilingInfo, 0, &p), 1);
    EXPECT_EQ(p.fileCreator, FOUR_CHAR_CODE("VAZ7"));
    EXPECT_EQ(p.fileType, FOUR_CHAR_CODE("QVU7"));
    EXPECT_EQ(p.filingSignature, FOUR_CHAR_CODE("TCHT"));
    EXPECT_EQ(p.versionCode, 70);
    // Asserted, not merely expected, because the entries at 7 and 8 mean something only when nine
    // were filled in. The file's own type stands in the list as well, at 7.
    ASSERT_EQ(p.typeCount, 9);
    EXPECT_EQ(p.typeList[0], FOUR_CHAR_CODE("QVU6"));
    EXPECT_EQ(p.typeList[7], FOUR_CHAR_CODE("QVU7"));
    EXPECT_EQ(p.typeList[8], FOUR_CHAR_CODE("TEXT"));
}

// The second argument of Type leaves the text in the field without Return, so only kMsgOut can
// have put 31 into the cell.
TEST(DataWindow, LeavingTheViewEntersPendingTypingAndEmptiesTheField)
{
    DataDocumentFixture doc;
    doc.Select(2, 2, 2, 2);
    doc.Type("31", false);
    EXPECT_EQ(DataWindClass(kMsgOut, doc.window, nullptr), 1);
    EXPECT_EQ(doc.Show(2, 2), "31.000000");
    EXPECT_EQ(doc.FieldText(), "");
    EXPECT_FALSE(IsControlVisible(doc.State().cellEditor));
    EXPECT_FALSE(doc.State().flags & kDataViewFlag);
    EXPECT_EQ(DataWindClass(kMsgIn, doc.window, nullptr), 1);
    EXPECT_TRUE(IsControlVisible(doc.State().cellEditor));
    // The field is filled again from the current cell in the general format, which is why it reads
    // 31 while the cell itself shows 31.000000.
    EXPECT_EQ(doc.FieldText(), "31");
}

// The view is left first so that entering it has something to change: with the receiver gone and
// the import types set to 0, whatever is found afterwards was put there by kMsgIn.
TEST(DataWindow, EnteringTheViewSetsTheImportsAndTellsTheFontPanelTheSheetsFont)
{
    DataDocumentFixture doc;
    ASSERT_EQ(DataWindClass(kMsgOut, doc.window, nullptr), 1);
    EXPECT_EQ(QVFontPanelReceiver(), nullptr) << "a view that goes tells the panel";
    EXPECT_FALSE(QVFontPanelSelection(nullptr));
    SetImportTypes(0);

    // The font is changed while the view is out, so the panel can report these three values only
    // if entering reads them from the sheet again.
    doc.Sheet().font = 3;
    doc.Sheet().size = 14;
    doc.Sheet().face = 1;   // bold
    ASSERT_EQ(DataWindClass(kMsgIn, doc.window, nullptr), 1);
    EXPECT_EQ(ImBits, 0x4F3u) << "text of every delimiter and the spreadsheets";
    EXPECT_EQ(QVFontPanelReceiver(), GetWindowEventTarget(doc.window));
    FontSelectionQDStyle style{};
    ASSERT_TRUE(QVFontPanelSelection(&style));
    EXPECT_EQ(style.fontFamily, 3);
    EXPECT_EQ(style.size, 14);
    EXPECT_EQ(style.fontStyle, 1);
    EXPECT_EQ(style.version, 0u);
    EXPECT_EQ(style.hasColor, 0);
}

// Each inner block ends the fixture's life and so closes its document; the byte count after it
// must equal the one before it exactly.
TEST(DataWindow, ClosingReleasesEverythingTheDocumentHeld)
{
    { DataDocumentFixture warm; }   // what the first document makes once for the run (lists, regions)
    // Taken after the warm-up document. Taken earlier, the things made once for the run would be
    // counted as still held by the second document.
    int64_t before = HeapBytesInUse();
    { DataDocumentFixture doc; }
    EXPECT_EQ(HeapBytesInUse(), before);
    // Typing leaves an undo record with saved cells, and column dirt for the charts (which the charts'
    // update empties; emptied here).
    before = HeapBytesInUse();
    {
        DataDocumentFixture doc;
        doc.Select(1, 1, 1, 1);
        doc.Type("1");
        doc.Type("two");
        // This has to come after the typing, which is what adds the column dirt, and before the
        // block ends, or the dirt's memory would show in the count below.
        ASSERT_EQ(InitDirt(), noErr);
        theChartID = 1;   // a chart of the document was the engine's current one
    }
    EXPECT_EQ(HeapBytesInUse(), before);
    EXPECT_EQ(GetCurrentDocumentWindow(), DocWindow(0));
    EXPECT_EQ(theChartID, -1) << "no chart of a closed document stays loaded as the current one";
}

// The larger of the two rows decides, and the range ends at the next hundred above it: 1234 gives
// 1300, and 5000, a hundred already, gives 5100. Small sheets stay at 1000, so row 50 does not
// shrink the bar, and near the sheet's end the maximum is 32001.
TEST(DataWindow, TheVerticalRangeFollowsTheUsedRowsAndTheCurrentCell)
{
    DataDocumentFixture doc;
    ControlRef bar = FindScrollBar(doc.window, kVScrollBarRef);
    struct Case {
        int16_t lastUsedRow, currentRow;
        int32_t maximum;
    };
    for (const Case c : {Case{50, 0, 1000}, Case{10, 5000, 5100}, Case{1234, 0, 1300}, Case{31950, 0, 32001}}) {
        ASSERT_EQ(CellExpandSize(doc.Cells(), c.lastUsedRow, 1), noErr);
        // The cases share one document, so the current row is set every time; otherwise the 5000
        // of the second case would still decide the third.
        doc.Sheet().currentCell.row = c.currentRow;
        SetAScrollBar(doc.window, true, false);
        EXPECT_EQ(GetControl32BitMaximum(bar), c.maximum) << c.lastUsedRow << " " << c.currentRow;
    }
}

TEST(DataWindow, SizesAreKeptBetween6And127PointsWithABeep)
{
    DataDocumentFixture doc;
    struct Case {
        uint32_t mask;
        int8_t size;
        uint8_t expected;
        bool beep;
    };
    // The order matters, as a step starts from the size the case before it left: 24 - 30 is -6,
    // held at 6 with a beep, and 127 + 4 is 131, held at 127 with a beep. Setting 127 outright is
    // within the range and silent.
    const Case cases[] = {
        {kAttrIsText | kAttrTextSize, 24, 24, false},
        {kAttrIsText | kAttrTextSizeStep, -30, 6, true},
        {kAttrIsText | kAttrTextSize, 127, 127, false},
        {kAttrIsText | kAttrTextSizeStep, 4, 127, true},
    };
    for (const Case& c : cases) {
        AttribChangeRec change{};
        change.window = doc.window;
        change.mask = c.mask;
        change.text.size = c.size;
        // The beep count runs on through the whole test program, so only the difference across one
        // message tells whether this change beeped.
        const uint32_t beeps = HeadlessBeepCount();
        EXPECT_EQ(DataWindClass(kMsgSetAttributes, doc.window, &change), 1);
        EXPECT_EQ(+doc.Sheet().size, c.expected) << int(c.size);
        EXPECT_EQ(HeadlessBeepCount() - beeps, c.beep ? 1u : 0u) << int(c.size);
    }
    // The layout follows the font: one row of a 127-point font is the column-label strip.
    EXPECT_EQ(doc.State().labelHeight * 256, +doc.Sheet().rowHeight);
    EXPECT_GT(+doc.State().labelHeight, 100);
}

TEST(DataWindow, AlignmentAndNumberFormatGoToTheSelectedCells)
{
    DataDocumentFixture doc;
    doc.SetCells(1, 1, {{0.25, 0.5}});
    doc.Select(1, 1, 1, 2);
    AttribChangeRec change{};
    // The mask tells which fields of the record are meant; the others stay zero and must not reach
    // the cells.
    change.mask = kAttrIsText | kAttrTextAlign | kAttrTextBytes6And20;
    change.text.alignment = 4;
    change.text.numberFormat = 0x0200;
    EXPECT_EQ(DataWindClass(kMsgSetAttributes, doc.window, &change), 1);
    // The second cell of the selection is the one looked at, which shows that the change goes
    // beyond the first. Its number stays 0.5, since a percent format alters only how it is shown.
    EXPECT_EQ(doc.Cell(1, 2).justification, 4);
    EXPECT_EQ(doc.Cell(1, 2).n.format, 0x0200);
    EXPECT_DOUBLE_EQ(doc.Cell(1, 2).n.number, 0.5);
    AttribChangeRec got{};
    EXPECT_EQ(DataWindClass(kMsgGetAttributes, doc.window, &got), 1);
    EXPECT_EQ(got.text.alignment, 4);
    EXPECT_EQ(got.text.font, +doc.Sheet().font);
}

TEST(DataWindow, ScrollAreaButtonsAreEnabledByTheirTable)
{
    DataDocumentFixture doc;
    // Only the id is filled in, so the answer depends on the button's number, the window given and
    // the sheet in front.
    auto enabled = [&](int16_t id, DocWindow window) {
        ButtonRec b{};
        b.id = id;
        return DataWindClass(kMsgCheckButton, window, &b) != 0;
    };
    EXPECT_TRUE(enabled(0x2804, 0));            // always
    EXPECT_FALSE(enabled(0x2808, doc.window));  // never
    EXPECT_FALSE(enabled(0x2902, doc.window));
    EXPECT_TRUE(enabled(0x2801, doc.window));   // the data sheet's own
    ButtonRec own{};
    own.id = 0x2801;
    EXPECT_FALSE(DefaultCheckButton(doc.window, &own));   // the default leaves it to the data sheet
    EXPECT_TRUE(enabled(0x2a05, doc.window));
    EXPECT_FALSE(enabled(0x2a05, 0));
    EXPECT_TRUE(enabled(kTitleButton, doc.window));
    EXPECT_EQ(ReturnSheetItemType(doc.window), kSheetMenuData);
    // The slide sorter in front: it has no sheet item.
    const int16_t dataSheet = doc.Sheet().id;
    ASSERT_EQ(SetCurrentSheet(doc.window, doc.Notebook(), GetSorterID(doc.Notebook())), 1);
    EXPECT_EQ(ReturnSheetItemType(doc.window), kSheetMenuNone);
    EXPECT_FALSE(enabled(kTitleButton, doc.window));
    // The data sheet is brought back by the id saved before the switch, so the fixture closes the
    // document with the sheet it was made with in front.
    SetCurrentSheet(doc.window, doc.Notebook(), dataSheet);
}

// The missing data sheet is arranged by hand: the only one is flagged as text and the remembered
// id is set to -1. The assertion on FirstSheet confirms that state before the button is pressed,
// as a negative id means none was found.
TEST(DataWindow, TheDataButtonOfANotebookWithoutDataSheetsMakesOne)
{
    DataDocumentFixture doc;
    Handle notebook = doc.Notebook();
    // The notebook's only data sheet becomes a text sheet: no data sheet is left.
    doc.Sheet().flags |= kSheetFlagText;
    NotebookHeader(notebook)->lastDataSheetId = -1;
    ASSERT_LT(FirstSheet(notebook), 0);
    const int16_t sheets = NotebookHeader(notebook)->sheetCount;
    ButtonRec b{};
    b.id = kDataViewButton;
    EXPECT_EQ(DataWindClass(kMsgDoButton, doc.window, &b), 1);
    // The header is fetched again through the handle. Adding a sheet may move the notebook's
    // block, and a pointer kept from before would then be stale.
    EXPECT_EQ(NotebookHeader(notebook)->sheetCount, sheets + 1);
    EXPECT_GE(FirstSheet(notebook), 0);
}

// The stored width wins when it is larger than what the labels need, and the cells' left edge
// follows it, so a column widened by dragging survives a new layout.
TEST(DataWindow, CalcSheetLooksKeepsAWiderRowLabelColumn)
{
    DataDocumentFixture doc;
    doc.Sheet().rowLabelWidth = 120;
    CalcSheetLooks(doc.window);
    EXPECT_EQ(+doc.State().labelWidth, 120);
    EXPECT_EQ(doc.State().activeRect.left, doc.State().leftInset + 120);
}

TEST(DataWindow, LeavingTheSheetsForAPageClosesTheAppendWindowAndForgetsTheAppending)
{
    DataDocumentFixture doc;
    const int16_t second = AddSheet(doc.window, doc.Notebook(), kContentData);
    ASSERT_GE(second, 0);
    ASSERT_EQ(AppDataWindClass(kMsgNew, 0, nullptr), 1);
    // Set by hand to look like an append under way. The idle values are -1 and 0, so these differ
    // from both and show whether a switch of sheets resets them.
    AppendingChartID = 3;
    AppendingType = 2;
    // Another data sheet: the appending goes on there.
    ASSERT_EQ(DisplaySheet(doc.window, second, 1), 1);
    EXPECT_TRUE(AppDataWindow);
    EXPECT_EQ(AppendingChartID, 3);
    // A drawing page: the window is closed and the appending forgotten.
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    EXPECT_FALSE(AppDataWindow);
    EXPECT_EQ(AppendingChartID, -1);
    EXPECT_EQ(AppendingType, 0);
}

}   // namespace
