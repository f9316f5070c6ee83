// The formula dialog of Data > Formula driven headless: a typed formula applied and stored, Calculate,
// clearing, the column arrows at the last columns, a column of another sheet and a function inserted by
// double clicks, a formula that does not compile.
#include "formula/FormulaDialog.h"

#include "document/notebook/Notebook.h"
#include "formula/CalcList.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaText.h"
#include "framework/DialogDescription.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::DataDocumentFixture;

const OSType kDialog = ProcIDToSignature(1222);
constexpr int16_t kColumnB = 2;
constexpr int16_t kCalculate = 10, kNext = 12, kSheets = 6, kColumnList = 5, kFunctionList = 9;

// Rows of a lister item (16 pixels from its top edge), as points local to the item's control.
Point ListRow(int16_t row) { return Point{int16_t(16 * (row - 1) + 9), 40}; }

struct FormulaDocument : DataDocumentFixture {
    FormulaDocument()
    {
        SetCells(1, 1, {{1.0}, {2.0}, {3.0}});   // column A, rows 1 to 3
        sheetId = Sheet().id;
    }
    std::string Formula(int16_t column) const
    {
        Handle stream = GetColumnFormula(sheetId, column);
        if (!stream)
            return "";
        std::string text;
        if (Handle t = ReconstructFormulaText(stream, nullptr, 0, 0)) {
            text.assign(*t, size_t(GetHandleSize(t)));
            text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
            DisposeHandle(t);
        }
        DisposeHandle(stream);
        return text;
    }
    double Number(int16_t row, int16_t column) const { return Cell(row, column).n.number; }
    int16_t sheetId = 0;
};

}  // namespace

// Return belongs to the formula (a line break); OK is clicked.

// A formula typed and OK: stored as column B's formula and B filled from it; a second opening shows it, and
// Calculate applies it again unchanged after A changed.
TEST(FormulaDialog, ATypedFormulaIsStoredAndFillsItsColumn)
{
    FormulaDocument doc;
    HeadlessScriptModal(HeadlessModal().Type("A*2").ClickControl(kDialog, 1));
    EXPECT_EQ(FuncDialog(doc.sheetId, kColumnB), 1);
    EXPECT_EQ(doc.Formula(kColumnB), "A*2");
    EXPECT_EQ(doc.Number(1, kColumnB), 2.0);
    EXPECT_EQ(doc.Number(3, kColumnB), 6.0);

    doc.SetCells(1, 1, {{10.0}});
    HeadlessScriptModal(HeadlessModal().ClickControl(kDialog, kCalculate).Escape());
    EXPECT_EQ(FuncDialog(doc.sheetId, kColumnB), 0) << "Cancel after Calculate";
    EXPECT_EQ(doc.Number(1, kColumnB), 20.0) << "Calculate applied the unchanged formula";
}

// OK on a field left empty stores nothing and commits; clearing a stored formula removes it.
TEST(FormulaDialog, AnEmptyFieldStoresNothingAndAClearedOneRemovesTheFormula)
{
    FormulaDocument doc;
    HeadlessScriptModal(HeadlessModal().ClickControl(kDialog, 1));
    EXPECT_EQ(FuncDialog(doc.sheetId, kColumnB), 1);
    EXPECT_EQ(doc.Formula(kColumnB), "");
    HeadlessScriptModal(HeadlessModal().Type("A+1").ClickControl(kDialog, 1));
    ASSERT_EQ(FuncDialog(doc.sheetId, kColumnB), 1);
    ASSERT_EQ(doc.Formula(kColumnB), "A+1");
    HeadlessScriptModal(HeadlessModal().Key(kVK_Delete).Key(kVK_Delete).Key(kVK_Delete).ClickControl(kDialog, 1));
    EXPECT_EQ(FuncDialog(doc.sheetId, kColumnB), 1);
    EXPECT_EQ(doc.Formula(kColumnB), "") << "the cleared field removed the formula";
}

// The next-column arrow moves from column 253 once; at 254 it only beeps.
TEST(FormulaDialog, TheNextColumnArrowStopsAtTheLastColumnButOne)
{
    FormulaDocument doc;
    const uint32_t beeps = HeadlessBeepCount();
    HeadlessScriptModal(HeadlessModal().ClickControl(kDialog, kNext).ClickControl(kDialog, kNext).Escape());
    FuncDialog(doc.sheetId, 253);
    EXPECT_EQ(targetColumn, 254);
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
}

// A double click on column C of another data sheet inserts a reference to it that compiles; a double click
// on a function leaves the caret between its parentheses.
TEST(FormulaDialog, DoubleClicksInsertASheetReferenceAndAFunction)
{
    FormulaDocument doc;
    const int16_t other = AddSheet(doc.window, doc.Notebook(), kContentData);
    ASSERT_GE(other, 0);
    HeadlessScriptModal(HeadlessModal()
                            .ChoosePopupItem(kSheets, 2)
                            .Drag(kColumnList, ListRow(4), ListRow(4))
                            .Drag(kColumnList, ListRow(4), ListRow(4))
                            .ClickControl(kDialog, 1));
    EXPECT_EQ(FuncDialog(doc.sheetId, kColumnB), 1);
    EXPECT_EQ(doc.Formula(kColumnB), "Data \"Data 2\":C");

    HeadlessScriptModal(HeadlessModal()
                            .Drag(kFunctionList, ListRow(3), ListRow(3))
                            .Drag(kFunctionList, ListRow(3), ListRow(3))
                            .Type("A")
                            .ClickControl(kDialog, 1));
    EXPECT_EQ(FuncDialog(doc.sheetId, 3), 1);
    EXPECT_EQ(doc.Formula(3), "tavg(A)");
}

// A formula that does not compile keeps the dialog open with the compiler's alert and stores nothing; OK
// with Shift compiles the text as a formula like any other.
TEST(FormulaDialog, ABadFormulaKeepsTheDialogOpenAndShiftOKIsAFormulaToo)
{
    FormulaDocument doc;
    HeadlessScriptModal(HeadlessModal().Type("A*").ClickControl(kDialog, 1).Escape());
    HeadlessScriptModal(HeadlessModal().Answer(1));   // the compiler's alert
    EXPECT_EQ(FuncDialog(doc.sheetId, kColumnB), 0);
    EXPECT_EQ(doc.Formula(kColumnB), "");
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, DisplayModalKind::Alert);

    HeadlessScriptModal(HeadlessModal().Type("A-1").ClickControl(kDialog, 1, shiftKey));
    EXPECT_EQ(FuncDialog(doc.sheetId, kColumnB), 1);
    EXPECT_EQ(doc.Formula(kColumnB), "A-1");
    EXPECT_EQ(doc.Number(2, kColumnB), 1.0);
}

namespace {

constexpr uint32_t kPeek = FOUR_CHAR_CODE("peek");

// The Undo item's text each time a script's Command(kPeek) step comes.
OSStatus ReadUndoItem(EventHandlerCallRef, EventRef event, void* out)
{
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    if (command.commandID != kPeek)
        return eventNotHandledErr;
    MenuRef menu = nullptr;
    MenuItemIndex item = 0;
    CFStringRef text = nullptr;
    if (GetIndMenuItemWithCommandID(nullptr, FOUR_CHAR_CODE("undo"), 1, &menu, &item) == noErr &&
        CopyMenuItemTextAsCFString(menu, item, &text) == noErr && text) {
        char bytes[64] = {};
        CFStringGetCString(text, bytes, sizeof bytes, kCFStringEncodingUTF8);
        CFRelease(text);
        *static_cast<std::string*>(out) = bytes;
    }
    return noErr;
}

}  // namespace

// While the dialog runs the Edit menu's Undo item reads plainly "Undo" (for the formula field's typing).
TEST(FormulaDialog, TheUndoItemReadsUndoWhileTheDialogRuns)
{
    FormulaDocument doc;
    const unsigned char title[] = "\x04" "Edit";
    MenuRef edit = NewMenu(250, title);
    ASSERT_TRUE(edit);
    AppendMenuItemTextWithCFString(edit, CFSTR("Can't Undo"), 0, FOUR_CHAR_CODE("undo"), nullptr);
    InsertMenu(edit, 0);
    std::string shown;
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    EventHandlerRef handler = nullptr;
    InstallApplicationEventHandler(ReadUndoItem, 1, &spec, &shown, &handler);
    HeadlessScriptModal(HeadlessModal().Command(kPeek).Escape());
    FuncDialog(doc.sheetId, kColumnB);
    RemoveEventHandler(handler);
    DeleteMenu(250);
    DisposeMenu(edit);
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), "Undo");
}
