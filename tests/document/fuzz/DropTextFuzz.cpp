// DropTextFuzz.cpp - what other programs hand over in a drop: any bytes as a text/uri-list, as text made
// into cells, and as text dropped on a data sheet through the whole receiving path (the bytes read as
// UTF-8 or Latin-1, joined, pasted at the cell under the drop point). Nothing may crash or overrun; every
// path taken from a list is absolute and holds no NUL byte; the sheet's current cell stays on the sheet.
//
// The same text dropped on a drawing page becomes a text box, or goes into the bullet box being edited in
// place there (the record stays sound, its caret inside its text).
//
// Input: byte 0 bits 0-1 pick the route (0 the uri-list parser, 1 text to cells, 2 a drop on the sheet,
// 3 a drop on a page, into the box edited there when bit 2 is set) at the point bytes 1 and 2 pick among
// the visible ones.
#include "chart/objects/ChartObjects.h"
#include "document/notebook/DragHandlers.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowTable.h"
#include "shell/Startup.h"
#include "tests/support/BulletBoxes.h"
#include "tests/support/FuzzApplication.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/drag/UriList.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::FuzzCheck;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > (1u << 16))
        return 0;
    const uint8_t route = data[0] & 3;
    const char* body = reinterpret_cast<const char*>(data + 3);
    const size_t length = size - 3;
    if (route == 0) {
        const UriListRec list = ParseUriList(body, length);
        for (const std::string& path : list.paths)
            FuzzCheck(!path.empty() && path[0] == '/' && path.find('\0') == std::string::npos);
        FuzzCheck(list.paths.size() + list.refused.size() <= length);
        return 0;
    }

    test_support::StartFuzzApplication("drop-text-fuzz", 480, 640);
    if (route == 1) {
        if (Handle block = ConvertDragTextToCells(body, int32_t(length))) {
            FuzzCheck(IsValidHdl(block));
            DisposeHandle(block);
        }
        return 0;
    }
    // One document for a run of inputs, made anew now and then so that what earlier inputs pasted stays
    // bounded; the drops on a page go to a second document that shows one, kept open, its page emptied
    // now and then instead.
    static DocWindow sheetWindow = 0, pageWindow = 0;
    static int sheetUses = 0, pageUses = 0;
    DocWindow window = 0;
    if (route == 2) {
        if (sheetWindow && GetWindowState(sheetWindow) && ++sheetUses % 40 == 0) {
            DataWindClass(kMsgClose, sheetWindow, nullptr);
            sheetWindow = 0;
        }
        if (!sheetWindow || !GetWindowState(sheetWindow)) {
            sheetWindow = test_support::NewFuzzDocument();
            sheetUses = 0;
        }
        window = sheetWindow;
    } else {
        if (!pageWindow || !GetWindowState(pageWindow)) {
            pageWindow = test_support::NewFuzzDocument();
            FuzzCheck(MakeNewDrawingWindow(GetCurrentNoteBook(), 0, kPageKindDrawing) == 1);
            FuzzCheck(DisplaySheet(pageWindow, NotebookHeader(GetCurrentNoteBook())->lastDrawingMade.id, -1) == 1);
        }
        window = pageWindow;
        if (++pageUses % 40 == 0) {
            TXEndInPlaceEdit(window);
            if (ElementTableHandle table = WindowDrawingTable(window)) {
                std::vector<int16_t> all;
                ForEachLinked(table, [&](int16_t i) { all.push_back(i); });
                for (int16_t i : all)
                    DeleteAnElement(table, i);
            }
        }
    }
    if (route == 3 && (data[0] & 4) && TXEditedElement(window, nullptr) < 0) {
        // A bullet box opened for editing in place, its caret after a text of its own.
        test_support::OpenBulletBox(window, 20, 20, 200, 300, "box");
    }
    const WStateHandle state = GetWindowState(window);
    const Rect active = (**state).activeRect;
    const int16_t height = int16_t(std::max(1, active.bottom - active.top));
    const int16_t width = int16_t(std::max(1, active.right - active.left));
    const Point local = {int16_t(active.top + data[1] % height), int16_t(active.left + data[2] % width)};
    Point where = local;
    WindowLocalToGlobal(window, &where);
    DragReceiveDesktopText(window, where, 0, std::string(body, length));
    if (IsDrawWindow(window)) {
        ElementTableHandle table;
        const int16_t edited = TXEditedElement(window, &table);
        if (edited >= 0) {
            TXHandle text = TXLiveRecord(ElementAt(table, edited));
            FuzzCheck(text != nullptr);
            const TXRec& r = **text;
            FuzzCheck(r.selStart >= 0 && r.selStart <= r.selEnd && r.selEnd <= r.textLength);
        }
        return 0;
    }
    const SheetRec* sheet = WindowSheet(window);
    FuzzCheck(sheet != nullptr);
    FuzzCheck(sheet->currentCell.row >= 0 && sheet->currentCell.row <= 32000);
    FuzzCheck(sheet->currentCell.column >= 0 && sheet->currentCell.column <= 256);
    return 0;
}
