// ColorDevices.cpp - the screen device under a window, its pixel depth, the palette of 8-bit indexed
// screens, and the colour profiles of the displays.
//
// Keeps PixelDepth (ColorEntries.cpp) current.
// Set256Colors replaces the current document's colour table; the notebook owns that table, and
// initColorTable keeps a copy of its own so that closing the document cannot leave it dangling.
#include "drawing/core/color/ColorEntries.h"

#include "document/notebook/Notebook.h"
#include "drawing/editor/EditorState.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

namespace {

// The window's port bounds, from its port or else the current one (the caller has set it to the window).
bool WindowPortBounds(DocWindow window, Rect* bounds)
{
    CGrafPtr port = GetWindowPort(window);
    if (!port) {
        GetPort(&port);
        if (!port)
            return false;
    }
    GetPortBounds(port, bounds);
    return true;
}

CMError ProfileOfDevice(GDHandle device, CMProfileRef* prof)
{
    DisplayIDType id = 0;
    OSErr err = DMGetDisplayIDByGDevice(device, &id, false);
    if (err != noErr)
        return err;
    return CMGetProfileByAVID(id, prof);
}

}  // namespace

GDHandle GetCurrentDevice(Point globalPt)
{
    for (GDHandle gd = GetDeviceList(); gd; gd = GetNextDevice(gd)) {
        Rect r;
        if (TestDeviceAttribute(gd, screenDevice) && PtInRect(globalPt, GetDeviceRect(gd, &r)))
            return gd;
    }
    return nullptr;
}

GDHandle GetMyDevice(DocWindow window)
{
    CGrafPtr port = GetWindowPort(window);
    if (!port)
        return nullptr;
    Rect bounds;
    GetPortBounds(port, &bounds);
    Point centre = {int16_t((bounds.top + bounds.bottom) / 2), int16_t((bounds.left + bounds.right) / 2)};
    LocalToGlobal(&centre);
    return GetCurrentDevice(centre);
}

int16_t GetPixelDepth(DocWindow window)
{
    GDHandle device = nullptr;
    Rect bounds;
    if (WindowPortBounds(window, &bounds)) {
        Point topLeft = {bounds.top, bounds.left};
        LocalToGlobal(&topLeft);
        device = GetCurrentDevice(topLeft);
    }
    if (!device)
        device = GetMainDevice();
    return device ? GetDevicePixelDepth(device) : int16_t(1);
}

void ColorEnvirons(DocWindow window)
{
    int16_t depth = GetPixelDepth(window);
    if (GetDeviceType(GetMainDevice()) == clutType && depth == 8 && PixelDepth != depth)
        Set256Colors(window);
    PixelDepth = depth;
}

void Set256Colors(DocWindow window)
{
    if (!GetPalette(window))
        return;
    Handle notebook = GetCurrentNoteBook();
    if (!NotebookHeader(notebook) || !NotebookHeader(notebook)->colorList)
        return;
    CTabHandle table = ColorListToColorTable(THandle<ColorListRec>(NotebookHeader(notebook)->colorList));
    if (!table)
        return;   // out of memory: the document keeps its table, the palette its colours
    if (ThePalette)
        CTab2Palette(table, ThePalette, pmTolerant, kPaletteTolerance);
    // Re-read the record: making the table may have moved the notebook.
    Handle& field = NotebookHeader(notebook)->colorTable;
    if (field)
        DisposeHandle(field);
    field = table;
    Handle copy = table;
    if (HandToHand(&copy) == noErr) {
        if (initColorTable)
            DisposeHandle(initColorTable);
        initColorTable = CTabHandle(copy);
    }
    if (!ColorEditorInFront)
        ActivatePalette(window);
}

CMError GetProfileForMainDisplay(CMProfileRef* prof)
{
    return ProfileOfDevice(GetMainDevice(), prof);
}

CMError GetProfileForCurrentDisplay(CMProfileRef* prof)
{
    return ProfileOfDevice(GetGDevice(), prof);
}
