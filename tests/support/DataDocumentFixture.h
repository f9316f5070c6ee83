// DataDocumentFixture.h - a new document made as the New command makes it (the data-sheet window class's
// kMsgNew, in a fresh open-document registry), shown on the headless display, closed through the class
// (kMsgClose) with the fixture. Input goes through the headless display as a user's would: keys typed into
// the edit field, clicks and scrolls, each run through the event dispatcher at once. Cells can be set from a
// table of rows and read back.
#pragma once

#include "core/CellBlock.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"
#include "tests/support/NotebookFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace test_support {

class DataDocumentFixture {
public:
    // Mac virtual key codes of the keys the data sheet reads.
    enum Key : uint32_t {
        kReturn = 0x24, kTab = 0x30, kHome = 0x73, kPageUp = 0x74, kEnd = 0x77, kPageDown = 0x79,
        kLeft = 0x7B, kRight = 0x7C, kDown = 0x7D, kUp = 0x7E,
    };

    DataDocumentFixture()
    {
        HeadlessResetScreens();
        HeadlessResetInput();
        // Events an earlier test left queued (its pump hands out the display's input, not the queue's) are not
        // this test's.
        FlushEvents(everyEvent, 0);
        InitDocHandles();
        WindowCreationRec rec{};
        rec.kind = kWindowKindData;
        const char title[] = "Sheet test";
        rec.title[0] = uint8_t(std::strlen(title));
        std::memcpy(rec.title + 1, title, rec.title[0]);
        EXPECT_EQ(DataWindClass(kMsgNew, kDocumentVersion, &rec), 1);
        window = rec.window;
        Pump();
    }
    ~DataDocumentFixture()
    {
        if (window && GetWindowState(window))
            DataWindClass(kMsgClose, window, nullptr);
        // The background page's window, which the application keeps for every drawing page until it quits.
        if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
            DisposeWindow(gSharedDrawingWindow);
        gSharedDrawingWindow = 0;
        HeadlessResetInput();
        NotebookFixture::DisposeDocumentRegistry();
    }
    DataDocumentFixture(const DataDocumentFixture&) = delete;
    DataDocumentFixture& operator=(const DataDocumentFixture&) = delete;

    WStateRec& State() const { return **GetWindowState(window); }
    Handle Notebook() const { return WindowNotebook(window); }
    SheetRec& Sheet() const { return *WindowSheet(window); }
    Handle Cells() const { return Sheet().content; }

    // Runs every queued input through the dispatcher, then the windows' updates.
    static void Pump()
    {
        DisplayInputRec input;
        while (DisplayWaitForInput(kEventDurationNoWait, &input))
            DispatchDisplayInput(input);
    }
    void Press(uint32_t key, EventModifiers modifiers = 0, char character = 0)
    {
        HeadlessPostKey(window, key, character, modifiers);
        Pump();
    }
    // Types printable ASCII into the edit field, then Return when enter is set.
    void Type(const std::string& text, bool enter = true)
    {
        for (char c : text)
            HeadlessPostKey(window, 0, c);
        if (enter)
            HeadlessPostKey(window, kReturn, '\r');
        Pump();
    }
    // A mouse-down in the content as the application's event loop hands it to the window (ClickProc),
    // the button released at once.
    void Click(Point local, EventModifiers modifiers = 0)
    {
        EventRecord event{};
        event.what = mouseDown;
        event.where = local;
        WindowLocalToGlobal(window, &event.where);
        event.modifiers = modifiers;
        event.when = TickCount();
        // The event loop has taken every mouse event queued before this press; a release left over from an
        // earlier gesture would read as this click's own.
        FlushEvents(mDownMask | mUpMask, 0);
        ClickProc(window, &event);
        Pump();
    }
    // The window-local centre of a cell.
    Point CellCentre(int16_t row, int16_t column) const
    {
        Rect r{};
        CellToRect(window, CellPos{row, column}, &r);
        return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    }
    void Select(int16_t top, int16_t left, int16_t bottom, int16_t right)
    {
        Sheet().selection = {top, left, bottom, right};
        Sheet().currentCell = {top, left};
    }

    // The edit field's text.
    std::string FieldText() const
    {
        CFStringRef text = nullptr;
        GetControlData(State().cellEditor, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text, nullptr);
        char buffer[1024] = {};
        if (text) {
            CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
            CFRelease(text);
        }
        return buffer;
    }

    using Value = std::variant<std::monostate, double, std::string>;
    // Rows of values from (top, left): a number, a text, or nothing (the cell left as it is).
    void SetCells(int16_t top, int16_t left, std::initializer_list<std::initializer_list<Value>> rows)
    {
        int16_t r = top;
        for (const auto& row : rows) {
            int16_t c = left;
            for (const Value& v : row) {
                CellValueRec value{};
                if (const double* d = std::get_if<double>(&v)) {
                    value.flags = kCellNumber;
                    value.n.number = *d;
                } else if (const std::string* s = std::get_if<std::string>(&v)) {
                    value.flags = kCellText;
                    std::strncpy(value.text, s->c_str(), 255);
                }
                if (value.flags) {
                    EXPECT_EQ(CellExpandSize(Cells(), r, c), noErr);
                    EXPECT_EQ(CellSet(Cells(), &value, r, c), noErr);
                }
                ++c;
            }
            ++r;
        }
    }
    CellValueRec Cell(int16_t row, int16_t column) const
    {
        CellValueRec value{};
        if (CellGet(Cells(), &value, row, column) != noErr)
            value = CellValueRec{};
        return value;
    }
    // A cell as text: its number printed with %g, its text, "" when empty.
    std::string Show(int16_t row, int16_t column) const
    {
        const CellValueRec v = Cell(row, column);
        if (v.flags & (kCellNumber | kCellDate))
            return std::to_string(v.n.number);
        if (v.flags & kCellText)
            return v.text;
        return "";
    }

    DocWindow window = 0;
};

}  // namespace test_support
