// WindowState.cpp - a window's state record, read from its reference constant, and the page and layout
// routines of the root window class.
#include "framework/WindowState.h"

#include "document/notebook/Notebook.h"
#include "shell/printing/Printing.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>

// IsValidHdl(h) && GetHandleSize(h) >= sizeof(WStateRec), from one look at the slot: every window routine
// asks it, hundreds of thousands of times in a chart's drawing. As there, MemError becomes noErr only for a
// valid handle.
bool IsWindowState(Handle h)
{
    const toolbox_memory::MasterSlot* slot = toolbox_memory::SlotOf(h.Id());
    if (!slot)
        return false;
    const uintptr_t master = reinterpret_cast<uintptr_t>(slot->ptr);
    if (master == 0 || master == UINTPTR_MAX || (master & 1))
        return false;
    toolbox_memory::gMemError = noErr;
    return Size(slot->size) >= Size(sizeof(WStateRec));
}

namespace {

// A printer page side in points as LCS, rounded down to a multiple of 4 points (1024 LCS).
int32_t PageSideLCS(int32_t points) { return ((points * 256) / 1024) * 1024; }

}  // namespace

WStateHandle GetWindowState(DocWindow window)
{
    if (!window)
        return nullptr;
    Handle state = Handle::FromId(GetWRefCon(window));
    return IsWindowState(state) ? WStateHandle(state) : WStateHandle();
}

Handle StateClassData(Handle state)
{
    if (!IsWindowState(state))
        return nullptr;
    return reinterpret_cast<WStateRec*>(*state)->classData;
}

void SetPageData(DocWindow window, int16_t across, int16_t down)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    int32_t height = 0, width = 0;
    if (NoteBookHandle book{GetCurrentNoteBook()}; book && IsValidHdl(book)) {
        height = (**book).pageSetup.pageHeight;
        width = (**book).pageSetup.pageWidth;
    }
    if (height == 0 || width == 0) {
        // Without a printer page there is nothing better to take: the sizes the window has stay.
        QVPrintInfo printer;
        printer.printSettings = (**state).printSettings;
        printer.pageFormat = (**state).pageFormat;
        if (!printer.pageFormat || OpenPrinter(&printer) != noErr)
            return;
        Rect page{};
        PageFromPrintInfo(printer.pageFormat, &page);
        ClosePrinter(&printer);
        height = PageSideLCS(page.bottom - page.top);
        width = PageSideLCS(page.right - page.left);
    }
    WStateRec& s = **state;
    s.pageHeight = height;
    s.pageWidth = width;
    s.docWidth = width * across;
    s.docHeight = height * down;
    s.pagesDown = down;
    s.pagesAcross = across;
}

void GetActiveRect(DocWindow window, Rect* out, int16_t adjust)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !out)
        return;
    *out = (**state).activeRect;
    if (adjust) {
        out->top = int16_t(out->top - (**state).labelHeight);
        out->left = int16_t(out->left - (**state).labelWidth);
    }
}

void GetViewRect(DocWindow window, Rect* out, int16_t which)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !out)
        return;
    const WStateRec& s = **state;
    Rect r = s.activeRect;
    switch (which) {
    case 1:   // the row-label strip
        r.right = r.left;
        r.left = int16_t(r.left - s.labelWidth);
        break;
    case 2:   // the column-label strip
        r.bottom = r.top;
        r.top = int16_t(r.top - s.labelHeight);
        break;
    case 3:   // the corner box above the row labels
        r.right = r.left;
        r.left = int16_t(r.left - s.labelWidth);
        r.bottom = r.top;
        r.top = int16_t(r.top - s.labelHeight);
        break;
    case 4: {   // widened by the row labels, as tall as the current sheet's header row
        int32_t header = 0;
        Handle book = GetCurrentNoteBook();
        if (book && IsValidHdl(book)) {
            if (const SheetRec* sheet = NotebookSheetAt(book, (**NoteBookHandle(book)).currentSheetIndex))
                header = sheet->rowHeight / 256;
        }
        r.left = int16_t(r.left - s.labelWidth);
        r.bottom = int16_t(r.top + header);
        break;
    }
    default:
        break;
    }
    *out = r;
}

void SetUserRect(DocWindow window)
{
    Rect content{};
    if (GetWindowBounds(window, kWindowContentRgn, &content) == noErr)
        SetWindowUserState(window, &content);
}
