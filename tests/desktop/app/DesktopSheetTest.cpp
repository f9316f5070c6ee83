// DesktopSheetTest.cpp - a data sheet as a person uses it on the desktop: what a click, a Shift-click, a
// committed value and a wheel step change shows on the screen at once, with no later input or expose; a
// press dragged from cell to cell selects the range up to its release, however quick the drag, and scrolls
// the sheet at the window's edge; the selection shows in the highlight colour with its cells' text
// readable; typed text keeps every character (keys of a layout that has them, and the input method's
// compositions) in the cell, the entry strip and the saved file.
#include "tests/desktop/app/AppFixture.h"

#include "core/CellBlock.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/DocumentCommand.h"
#include "shell/FileCommands.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/files/Files.h"
#include "UI_Sources/UIFile/NavServices.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopSheet = DesktopApp;

bool SelectionIs(DocWindow window, CellRect want)
{
    return RunLoopUntil([&] {
        const CellRect s = WindowSheet(window)->selection;
        return s.top == want.top && s.left == want.left && s.bottom == want.bottom && s.right == want.right;
    });
}

// The text of a cell of the window's sheet ("" for an empty or number cell).
std::string CellText(DocWindow window, int16_t row, int16_t column)
{
    CellValueRec v{};
    if (CellGet(WindowSheet(window)->content, &v, row, column) != noErr || !(v.flags & kCellText))
        return {};
    return v.text;
}

// What the entry strip above the sheet holds.
std::string EntryText(DocWindow window)
{
    CFStringRef text = nullptr;
    ControlRef field = (**GetWindowState(window)).cellEditor;
    if (!field || GetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text,
                                 nullptr) != noErr || !text)
        return {};
    std::string utf8 = CFStringToUTF8(text);
    CFRelease(text);
    return utf8;
}

TEST_F(DesktopSheet, AClickAShiftClickACommittedValueAndTheWheelShowOnTheScreenAtOnce)
{
    const DocWindow window = NewDocument(60, 80, 700, 520);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(WaitForScreenToMatch(window), 0);

    ClickAt(window, CellCentre(window, 2, 1));
    ASSERT_TRUE(SelectionIs(window, CellRect{2, 1, 2, 1}));
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the clicked cell's frame and highlight";

    XTestKey(XK_Shift_L, true);
    ClickAt(window, CellCentre(window, 5, 3));
    XTestKey(XK_Shift_L, false);
    ASSERT_TRUE(SelectionIs(window, CellRect{2, 1, 5, 3}));
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the Shift-click's range";

    XTestType("42");
    XTestTap(XK_Return);
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([&] {
        CellValueRec v{};
        return CellGet(WindowSheet(window)->content, &v, 2, 1) == noErr && (v.flags & kCellNumber) && v.n.number == 42;
    }));
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the committed value in its cell";

    const int32_t top = (**GetWindowState(window)).originV;
    const Point over = Global(window, CellCentre(window, 8, 2));
    XTestMove(over.h, over.v);
    for (int step = 0; step < 3; step++) {
        XTestButton(5, true);   // the wheel, towards the user
        XTestButton(5, false);
    }
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([&] { return (**GetWindowState(window)).originV > top; })) << "the wheel scrolls";
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the scrolled sheet";
}

TEST_F(DesktopSheet, APressDraggedFromCellToCellSelectsTheRangeAndScrollsAtTheWindowsEdge)
{
    const DocWindow window = NewDocument(60, 80, 600, 400);
    ASSERT_NE(window, 0u);
    const Point from = Global(window, CellCentre(window, 1, 1)), to = Global(window, CellCentre(window, 4, 3));
    std::thread hand([&] {
        XTestMove(from.h, from.v);
        XTestButton(1, true);
        for (int step = 1; step <= 6; step++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            XTestMove(from.h + (to.h - from.h) * step / 6, from.v + (to.v - from.v) * step / 6);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XTestButton(1, false);
    });
    const bool selected = SelectionIs(window, CellRect{1, 1, 4, 3});
    hand.join();
    EXPECT_TRUE(selected) << "the range from the press to the release";
    EXPECT_EQ(WaitForScreenToMatch(window), 0);

    // Held below the window's last row, the sheet scrolls and the range follows it down (pressed outside the
    // range just made, which a press would drag).
    const Point start = Global(window, CellCentre(window, 1, 4));
    Rect view = (**GetWindowState(window)).viewRect;
    const Point below = Global(window, Point{int16_t(view.bottom + 12), int16_t((view.left + view.right) / 2)});
    CellRect visible{};
    GetVisibleCells(WindowSheet(window), &visible);
    // Held still there (a quarter second starts the scrolling) until the range has followed the sheet down
    // past the rows that showed, however slowly a sanitized program on a loaded machine scrolls; then let go.
    std::atomic<bool> followed{false};
    std::thread edge([&] {
        XTestMove(start.h, start.v);
        XTestButton(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        XTestMove(below.h, below.v);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        for (int wait = 0; wait < 400 && !followed; wait++)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestButton(1, false);
    });
    RunLoopUntil([&] {
        followed = (**GetWindowState(window)).originV > 0 && WindowSheet(window)->selection.bottom >= visible.bottom;
        return followed.load();
    }, 25);
    edge.join();
    RunLoopFor(0.2);
    EXPECT_GT((**GetWindowState(window)).originV, 0) << "the sheet scrolled down";
    EXPECT_EQ(WindowSheet(window)->selection.top, 1);
    EXPECT_GE(WindowSheet(window)->selection.bottom, visible.bottom) << "past the rows that showed before";
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
}

// A drag quicker than the program: the press, every move and the release are all queued before the press is
// taken, so the loop that follows the press reads the last move and the release in one poll.
TEST_F(DesktopSheet, ADragWhoseReleaseComesWithItsLastMoveSelectsUpToTheRelease)
{
    const DocWindow window = NewDocument(60, 80, 600, 400);
    ASSERT_NE(window, 0u);
    const Point from = Global(window, CellCentre(window, 2, 1)), to = Global(window, CellCentre(window, 5, 2));
    XTestMove(from.h, from.v);
    XTestButton(1, true);
    XTestMove((from.h + to.h) / 2, (from.v + to.v) / 2);
    XTestMove(to.h, to.v);
    XTestButton(1, false);
    XTestSync();
    EXPECT_TRUE(SelectionIs(window, CellRect{2, 1, 5, 2})) << "the range from the press to the release";
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
}

TEST_F(DesktopSheet, TheSelectionShowsInTheHighlightColourWithItsTextReadable)
{
    const DocWindow window = NewDocument(60, 80, 600, 400);
    ASSERT_NE(window, 0u);
    ClickAt(window, CellCentre(window, 1, 1));
    XTestType("8888");
    XTestTap(XK_Return);
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([&] { return WindowSheet(window)->selection.top == 2; }));
    ClickAt(window, CellCentre(window, 1, 1));
    XTestKey(XK_Shift_L, true);
    ClickAt(window, CellCentre(window, 2, 2));
    XTestKey(XK_Shift_L, false);
    ASSERT_TRUE(SelectionIs(window, CellRect{1, 1, 2, 2}));
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    // Inside the first cell, away from its frame: the highlight colour behind dark digits.
    Rect cell{};
    CellToRect(window, CellPos{1, 1}, &cell);
    const render_support::Picture p = render_support::ReadPort(window);
    RGBColor hilite{};
    LMGetHiliteRGB(&hilite);
    const uint32_t highlight = uint32_t(hilite.red >> 8) << 16 | uint32_t(hilite.green >> 8) << 8 | (hilite.blue >> 8);
    long background = 0, dark = 0, inside = 0;
    for (int y = cell.top + 3; y < cell.bottom - 2; y++)
        for (int x = cell.left + 3; x < cell.right - 2; x++) {
            const uint32_t rgb = p.RGB(x, y);
            inside++;
            background += rgb == highlight;
            dark += ((rgb >> 16) & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60;
        }
    EXPECT_GT(background, inside / 2) << "the cell's background is the highlight colour";
    EXPECT_GT(dark, 10) << "its digits stay dark and readable";
    EXPECT_LT(dark, inside / 4) << "no solid block";
}

// The pixels inside a cell, away from its frame, of the window's port (what the screen shows once it matches):
// how many are in the highlight colour.
long HighlightedInside(DocWindow window, CellPos cellPos)
{
    Rect cell{};
    CellToRect(window, cellPos, &cell);
    const render_support::Picture p = render_support::ReadPort(window);
    RGBColor hilite{};
    LMGetHiliteRGB(&hilite);
    const uint32_t highlight = uint32_t(hilite.red >> 8) << 16 | uint32_t(hilite.green >> 8) << 8 | (hilite.blue >> 8);
    long count = 0;
    for (int y = cell.top + 3; y < cell.bottom - 2; y++)
        for (int x = cell.left + 3; x < cell.right - 2; x++)
            count += p.RGB(x, y) == highlight;
    return count;
}

long InsideArea(DocWindow window, CellPos cellPos)
{
    Rect cell{};
    CellToRect(window, cellPos, &cell);
    return long(cell.bottom - cell.top - 5) * (cell.right - cell.left - 5);
}

// The label cells (the sheet's row 0 and column 0, drawn as grey boxes) show the selection as other cells
// do: a click on one highlights it, and a drag from the label column into the numbers highlights the
// label cells it covers with the rest.
TEST_F(DesktopSheet, SelectedLabelCellsShowTheHighlightToo)
{
    const DocWindow window = NewDocument(60, 80, 600, 400);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(TypeCells(window, 1, 0, {{"Q1", "12"}, {"Q2", "15"}, {"Q3", "9"}}));
    ClickAt(window, CellCentre(window, 5, 3));
    ASSERT_TRUE(SelectionIs(window, CellRect{5, 3, 5, 3}));
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    ASSERT_EQ(HighlightedInside(window, CellPos{2, 0}), 0);

    ClickAt(window, CellCentre(window, 2, 0));
    ASSERT_TRUE(SelectionIs(window, CellRect{2, 0, 2, 0}));
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    EXPECT_GT(HighlightedInside(window, CellPos{2, 0}), InsideArea(window, CellPos{2, 0}) / 2)
        << "the clicked label cell shows the highlight";

    ASSERT_TRUE(HandStep([&] { DragFromTo(Global(window, CellCentre(window, 1, 0)), Global(window, CellCentre(window, 3, 1))); },
                         [&] { return WindowSheet(window)->selection.bottom == 3; }));
    ASSERT_TRUE(SelectionIs(window, CellRect{1, 0, 3, 1}));
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    for (int16_t row = 1; row <= 3; row++) {
        EXPECT_GT(HighlightedInside(window, CellPos{row, 0}), InsideArea(window, CellPos{row, 0}) / 2)
            << "label cell of row " << row;
        EXPECT_GT(HighlightedInside(window, CellPos{row, 1}), InsideArea(window, CellPos{row, 1}) / 2)
            << "number cell of row " << row;
    }
    EXPECT_EQ(HighlightedInside(window, CellPos{4, 0}), 0) << "the label cell below the selection";
}

// A document saved and opened again: the text of a cell of its first sheet.
std::string SavedCellText(const std::string& path, int16_t row, int16_t column)
{
    FileParamRec record{};
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    if (FSMakeFSSpec(0, 0, name, &record.spec) != noErr)
        return "(no file)";
    DataWindClass(kMsgGetFilingInfo, 0, &record);
    if (!LoadNotebook(&record))
        return "(not read)";
    const std::string text = CellText(GetCurrentDocumentWindow(), row, column);
    DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
    return text;
}

TEST_F(DesktopSheet, TypedTextKeepsEveryCharacterInTheCellTheEntryStripAndTheSavedFile)
{
    const DocWindow window = NewDocument(60, 80, 600, 400);
    ASSERT_NE(window, 0u);
    const char* const words[] = {"Z\xC3\xBCrich", "Gr\xC3\xB6\xC3\x9F\x65", "na\xC3\xAFve", "\xC3\x86r\xC3\xB8",
                                 "\xE2\x82\xAC", "\xCE\xB1\xCE\xB2\xCE\xB3"};   // Zürich Größe naïve Ærø € αβγ
    int16_t row = 1;
    for (const char* word : words) {
        ClickAt(window, CellCentre(window, row, 1));
        ASSERT_TRUE(SelectionIs(window, CellRect{row, 1, row, 1}));
        XTestType(word);
        XTestSync();
        EXPECT_TRUE(RunLoopUntil([&] { return EntryText(window) == word; })) << word << " in the entry strip: "
                                                                             << EntryText(window);
        XTestTap(XK_Return);
        XTestSync();
        EXPECT_TRUE(RunLoopUntil([&] { return CellText(window, row, 1) == word; }))
            << word << " in the cell: " << CellText(window, row, 1);
        row++;
    }
    // Through the input method: a character composed from its code (Ctrl+Shift+U, digits, space).
    ClickAt(window, CellCentre(window, row, 1));
    ASSERT_TRUE(SelectionIs(window, CellRect{row, 1, row, 1}));
    XTestType("caf");
    XTestKey(XK_Control_L, true);
    XTestKey(XK_Shift_L, true);
    XTestTap(XK_u);
    XTestKey(XK_Shift_L, false);
    XTestKey(XK_Control_L, false);
    XTestType("e9 ");
    XTestTap(XK_Return);
    XTestSync();
    EXPECT_TRUE(RunLoopUntil([&] { return CellText(window, row, 1) == "caf\xC3\xA9"; })) << CellText(window, row, 1);
    EXPECT_EQ(WaitForScreenToMatch(window), 0);

    const std::string path = folder_.Path("typed.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    for (int16_t r = 1; r <= int16_t(std::size(words)); r++)
        EXPECT_EQ(SavedCellText(path, r, 1), words[r - 1]) << "the saved file";
}

// More than a cell holds, composed by the input method: nothing past the cell's limit reaches the cell, and
// what was typed stays in the entry strip, to be shortened.
TEST_F(DesktopSheet, InputMethodTextPastTheCellsLimitNeverReachesTheCell)
{
    const DocWindow window = NewDocument(60, 80, 600, 400);
    ASSERT_NE(window, 0u);
    ClickAt(window, CellCentre(window, 1, 1));
    ASSERT_TRUE(SelectionIs(window, CellRect{1, 1, 1, 1}));
    std::string long_;
    for (int i = 0; i < 130; i++)   // 260 bytes of two-byte characters
        long_ += "\xC3\xA9";
    XTestType(long_.c_str());
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([&] { return EntryText(window).size() == long_.size(); }, 10));
    XTestTap(XK_Return);
    XTestSync();
    RunLoopFor(0.3);
    EXPECT_EQ(CellText(window, 1, 1), "") << "nothing stored past the limit";
    EXPECT_EQ(WindowSheet(window)->selection.top, 1) << "the cell keeps the selection";
    EXPECT_EQ(EntryText(window), long_) << "nothing typed is lost";
}

}  // namespace
