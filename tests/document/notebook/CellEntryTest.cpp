// CellEntryTest.cpp - typing into the data sheet's edit field: what each kind of text is stored as, the
// formats a cell keeps, refusals, the column reported to the charts, and undo and redo of typing.
#include "document/notebook/CellEntry.h"

#include "chart/engine/Dirt.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "shell/EditItems.h"
#include "framework/NumberText.h"
#include "toolbox/intl/Calendar.h"
#include "toolbox/menus/Menus.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

using test_support::DataDocumentFixture;

// True when the pending data dirt names the column of the sheet.
bool ColumnIsDirty(int16_t sheetId, int16_t column)
{
    if (!DirtControl.handle)
        return false;
    const auto* entries = reinterpret_cast<const DirtRec*>(*DirtControl.handle + DirtControl.head);
    const int32_t count = (DirtControl.used - DirtControl.head) / int32_t(sizeof(DirtRec));
    for (int32_t i = 0; i < count; ++i)
        if (entries[i].sheetId == sheetId && entries[i].firstColumn <= column && column <= entries[i].lastColumn)
            return true;
    return false;
}

struct CellEntry : ::testing::Test {
    DataDocumentFixture doc;

    // Types text into the cell (row, column) and enters it with Return.
    void TypeInto(int16_t row, int16_t column, const std::string& text)
    {
        doc.Select(row, column, row, column);
        doc.Type(text);
    }
    void Format(int16_t row, int16_t column, CellFormat format)
    {
        doc.Select(row, column, row, column);
        ASSERT_EQ(ChangeCellFormat(doc.window, format, 0), 1);
    }
};

TEST_F(CellEntry, TextIsStoredAsTheKindTheLocaleReadsItAs)
{
    struct Case {
        const char* typed;
        CellFormat before;      // the cell's format before typing (0: an empty cell)
        uint8_t flags;          // number (dates: number and date) or text
        CellFormat format;      // the format stored
        double value;
    };
    const Case cases[] = {
        {"  12.5  ", 0, kCellNumber, 0x0000, 12.5},
        {"50%", 0, kCellNumber, 0x0200, 0.5},
        {"50%", 0x0302, kCellNumber, 0x0302, 0.5},        // a number format is kept
        {"1.5E3", 0, kCellNumber, 0x0302, 1500},
        {"12/25/2024", 0x0200, kCellNumber | kCellDate, 0x8100, 0},     // a date into a number cell: the date default
        {"12/25/2024", 0x8300, kCellNumber | kCellDate, 0x8300, 0},     // a date into a date cell keeps its format
    };
    int16_t row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.before)
            Format(row, 2, c.before);
        TypeInto(row, 2, c.typed);
        const CellValueRec v = doc.Cell(row, 2);
        EXPECT_EQ(v.flags & (kCellNumber | kCellDate | kCellText), c.flags);
        EXPECT_EQ(CellFormat(v.n.format), c.format);
        if (c.value != 0) {
            EXPECT_DOUBLE_EQ(+v.n.number, c.value);
        }
        ++row;
    }
}

// A date or time typed with parts missing takes the scanner's: a month alone is of this year, a time alone a
// time of day, never a 1970 date; in the label column a word stays the text typed, a date written with
// digits stays a date; the text a date-only cell shows is the date alone.
TEST_F(CellEntry, DatesWithPartsMissingTakeTheScannersAndTheLabelColumnKeepsWords)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const double thisJanuary = double(DaysFromCivil(local.tm_year + 1900, 1, 1) - DaysFromCivil(1904, 1, 1)) * 86400;
    const double newYear2024 = double(DaysFromCivil(2024, 1, 1) - DaysFromCivil(1904, 1, 1)) * 86400;
    struct Case {
        const char* typed;
        int16_t column;
        uint8_t flags;
        double value;   // for a date or time
        const char* shown;   // the cell's text (null: not checked)
        const char* why;
    };
    const Case cases[] = {
        {"Jan", 1, kCellNumber | kCellDate, thisJanuary, nullptr, "a month alone in a value column: this year"},
        {"12:30", 1, kCellNumber | kCellDate, 12.5 * 3600, "12:30:00 PM", "a time alone: a time of day"},
        {"2024-01-01", 1, kCellNumber | kCellDate, newYear2024, "1/1/24", "the international form, shown alone"},
        {"Jan", 0, kCellText, 0, "Jan", "a word in the label column stays text"},
        {"1/1/24", 0, kCellNumber | kCellDate, newYear2024, "1/1/24", "a date in the label column stays a date"},
    };
    int16_t row = 1;
    for (const Case& c : cases) {
        TypeInto(row, c.column, c.typed);
        CellValueRec v = doc.Cell(row, c.column);
        EXPECT_EQ(v.flags & (kCellNumber | kCellDate | kCellText), c.flags) << c.why;
        if (c.flags & kCellDate) {
            EXPECT_DOUBLE_EQ(+v.n.number, c.value) << c.why;
        }
        if (c.shown) {
            if (v.flags & kCellNumber)
                FormatNumber(&v);
            EXPECT_STREQ(v.text, c.shown) << c.why;
        }
        ++row;
    }
}

TEST_F(CellEntry, WhatIsNeitherNumberNorDateIsTextAndAnEmptyFieldEmptiesTheCell)
{
    TypeInto(1, 1, "=A+B");
    EXPECT_EQ(doc.Cell(1, 1).flags, kCellText);
    EXPECT_STREQ(doc.Cell(1, 1).text, "=A+B");
    TypeInto(2, 1, "7");
    doc.Select(2, 1, 2, 1);
    MoveCellToEdit(doc.window);
    doc.Press(0x33, 0, '\b');   // Delete: the field's text, all selected, goes
    doc.Press(DataDocumentFixture::kReturn, 0, '\r');
    EXPECT_EQ(doc.Cell(2, 1).flags, 0);
}

TEST_F(CellEntry, TextLongerThan255BytesIsRefusedAndNothingChanges)
{
    // The limit counts UTF-8 bytes, not characters: 128 two-byte letters are as long as 256 ASCII ones.
    std::string accented;
    for (int i = 0; i < 128; ++i)
        accented += "\xC3\xA9";   // é
    struct Case {
        const char* what;
        std::string text;
        bool taken;
    } const cases[] = {
        {"256 ASCII bytes", std::string(256, 'x'), false},
        {"128 two-byte letters", accented, false},
        {"255 ASCII bytes", std::string(255, 'x'), true},
        {"127 two-byte letters and one more byte", accented.substr(2) + "x", true},
    };
    for (const Case& c : cases) {
        TypeInto(1, 1, "3");
        doc.Select(1, 1, 1, 1);
        CFStringRef text = CFStringCreateWithCString(nullptr, c.text.c_str(), kCFStringEncodingUTF8);
        SetControlData(doc.State().cellEditor, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text);
        CFRelease(text);
        if (c.taken) {
            EXPECT_EQ(MoveEditToCell(doc.window), 0) << c.what;
            EXPECT_EQ(std::strlen(doc.Cell(1, 1).text), 255u) << c.what;
        } else {
            EXPECT_EQ(MoveEditToCell(doc.window), kEntryTooLong) << c.what;
            EXPECT_DOUBLE_EQ(doc.Cell(1, 1).n.number, 3) << c.what << ": the cell kept its value";
        }
    }
}

TEST_F(CellEntry, TheCurrentCellShowsInTheFieldInTheGeneralFormatAllSelected)
{
    doc.SetCells(1, 1, {{1234.5678}});
    Format(1, 1, 0x0302);
    MoveCellToEdit(doc.window);
    EXPECT_EQ(doc.FieldText(), "1234.5678");
    ControlEditTextSelectionRec sel{};
    GetControlData(doc.State().cellEditor, kControlEditTextPart, kControlEditTextSelectionTag, sizeof sel, &sel, nullptr);
    EXPECT_EQ(sel.selStart, 0);
    EXPECT_EQ(sel.selEnd, 9);
    EXPECT_FALSE(doc.Sheet().flags & kSheetFlagPendingEdit);
}

TEST_F(CellEntry, TypingMarksTheFieldPendingAndTheDocumentChanged)
{
    doc.Select(1, 1, 1, 1);
    EXPECT_FALSE(CheckIfDirty());
    doc.Type("4", false);
    EXPECT_TRUE(doc.Sheet().flags & kSheetFlagPendingEdit);
    EXPECT_TRUE(CheckIfDirty());
    // Navigation keys alone do not.
    doc.Press(DataDocumentFixture::kReturn, 0, '\r');
    EXPECT_FALSE(doc.Sheet().flags & kSheetFlagPendingEdit);
    doc.Press(DataDocumentFixture::kDown);
    EXPECT_FALSE(doc.Sheet().flags & kSheetFlagPendingEdit);
}

TEST_F(CellEntry, AnEnteredValueMarksItsColumnForTheCharts)
{
    ASSERT_EQ(InitDirt(), noErr);
    TypeInto(3, 4, "9");
    EXPECT_TRUE(ColumnIsDirty(doc.Sheet().id, 4));
    EXPECT_FALSE(ColumnIsDirty(doc.Sheet().id, 3));
}

// An Edit menu with an Undo item in the menu bar for the test's life.
struct EditMenu {
    static constexpr MenuID kId = 30001;
    EditMenu()
    {
        CreateNewMenu(kId, 0, &menu);
        AppendMenuItemTextWithCFString(menu, CFSTR("Undo"), 0, FOUR_CHAR_CODE("undo"), nullptr);
        InsertMenu(menu, 0);
    }
    ~EditMenu()
    {
        DeleteMenu(kId);
        DisposeMenu(menu);
    }
    std::string UndoText() const
    {
        CFStringRef s = nullptr;
        CopyMenuItemTextAsCFString(menu, 1, &s);
        char buffer[256] = {};
        if (s) {
            CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
            CFRelease(s);
        }
        return buffer;
    }
    MenuRef menu = nullptr;
};

TEST_F(CellEntry, TypingIsUndoneAndRedoneInTurnAndTheUndoItemSaysWhich)
{
    EditMenu edit;
    EXPECT_FALSE(SetUndoMessage(doc.window));
    EXPECT_EQ(edit.UndoText(), "Can't Undo");
    TypeInto(1, 1, "5");
    TypeInto(1, 1, "6");
    ASSERT_TRUE(UndoPendingOf(doc.window, kUndoTyping));
    EXPECT_TRUE(SetUndoMessage(doc.window));
    EXPECT_EQ(edit.UndoText(), "Undo Typing");
    const std::string steps[] = {"Redo Typing", "Undo Typing", "Redo Typing"};
    const double values[] = {5, 6, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(UndoItemDo(doc.window));
        EXPECT_DOUBLE_EQ(doc.Cell(1, 1).n.number, values[i]);
        EXPECT_EQ(edit.UndoText(), steps[i]);
    }
}

TEST_F(CellEntry, UndoOfTypingIntoAnEmptyCellEmptiesItAgain)
{
    TypeInto(2, 3, "hello");
    ASSERT_TRUE(UndoPendingOf(doc.window, kUndoTyping));
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Cell(2, 3).flags, 0);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_STREQ(doc.Cell(2, 3).text, "hello");
}

}   // namespace
