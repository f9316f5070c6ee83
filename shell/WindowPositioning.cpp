// WindowPositioning.cpp - screens and the available areas for window placement (see the header).
#include "shell/WindowPositioning.h"

#include "core/DocList.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/preferences/Preferences.h"

namespace {

// Finds the screen that a point, rectangle or window lies on and the area windows may occupy
// there, and fits the open windows of the main screen into that area. The lookups build on one
// another: a window is reduced to its structure rectangle, the rectangle to its top left corner,
// and the corner to a device. On the main screen the area can also lose the strip of a visible
// tool palette at the left edge.
constexpr int16_t kPaletteEdgeSlack = 5;     // a palette this close to the left edge sits at it
constexpr int16_t kPaletteWidthGuess = 98;   // the palette's width when its window gives no bounds

}  // namespace

GDHandle GetDeviceForPoint(Point where)
{
    for (GDHandle device = GetDeviceList(); device; device = GetNextDevice(device)) {
        Rect bounds{};
        GetDeviceRect(device, &bounds);
        if (PtInRect(where, &bounds))
            return device;
    }
    return nullptr;
}

GDHandle GetDeviceForRect(const Rect* r)
{
    // Only the top left corner counts, so a rectangle whose corner lies off every screen has no
    // device even if the rest is visible.
    return r ? GetDeviceForPoint(Point{r->top, r->left}) : nullptr;
}

GDHandle GetDeviceForWindow(WindowRef window)
{
    Rect structure{};
    if (!window || GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr)
        return nullptr;
    return GetDeviceForRect(&structure);
}

Rect GetMaxZoomRectForDevice(GDHandle device)
{
    // A null device means the main screen here; the rectangle and window variants below answer an
    // empty rectangle instead.
    if (!device)
        device = GetMainDevice();
    Rect available{};
    if (GetAvailableWindowPositioningBounds(device, &available) != noErr) {
        GetDeviceRect(device, &available);
        available.top = GetMBarHeight();
    }
    return available;
}

Rect GetMaxZoomRectForRect(const Rect* r)
{
    GDHandle device = GetDeviceForRect(r);
    return device ? GetMaxZoomRectForDevice(device) : Rect{};
}

Rect GetMaxZoomRectForWindow(WindowRef window)
{
    GDHandle device = GetDeviceForWindow(window);
    return device ? GetMaxZoomRectForDevice(device) : Rect{};
}

void QVGetAvailableWindowPositioningBounds(GDHandle device, WindowRef window, Rect* available)
{
    if (!available)
        return;
    if (!device && window)
        device = GetDeviceForWindow(window);
    if (!device)
        device = GetMainDevice();
    GetAvailableWindowPositioningBounds(device, available);
    const WindowRef palette = ToolPaletteWindow();
    // Only the main screen gives up room for the palette, and not when the palette itself is being
    // placed.
    if (device != GetMainDevice() || !palette || !IsWindowVisible(palette) || window == palette || !currentPrefs)
        return;
    const int16_t savedLeft = (**currentPrefs).toolPalettePosition.h;
    if (savedLeft < -kPaletteEdgeSlack || savedLeft > kPaletteEdgeSlack)
        return;
    Rect bounds{};
    // The area starts one pixel right of the palette: bounds.right 95 gives 96. Without bounds, a
    // saved left of 3 gives 3 + 98, so 101.
    available->left = GetWindowBounds(palette, kWindowStructureRgn, &bounds) == noErr
                          ? static_cast<int16_t>(bounds.right + 1)
                          : static_cast<int16_t>(savedLeft + kPaletteWidthGuess);
}

void QVGetAvailableWindowPositioningBoundsForRect(const Rect* r, Rect* available)
{
    QVGetAvailableWindowPositioningBounds(GetDeviceForRect(r), 0, available);
}

int16_t adjustWindowPostions()
{
    if (!GetCurrentDocumentWindow())
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    Rect available{};
    QVGetAvailableWindowPositioningBounds(GetMainDevice(), 0, &available);
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        // Copied out of the table because the calls below can move the block. Free slots are
        // passed over before the entry's window is used.
        const WindowTableEntry entry = (*Windows)[i];
        if (entry.window == kFreeWindowSlot || entry.kind == kWindowKindFloat || !IsValidWindowRef(entry.window) ||
            !IsWindowVisible(entry.window) || GetDeviceForWindow(entry.window) != GetMainDevice())
            continue;
        ConstrainWindowToScreen(entry.window, kWindowStructureRgn,
                                kWindowConstrainMayResize | kWindowConstrainMoveRegardlessOfFit, &available, nullptr);
        // Drawing needs each window's own port, so the caller's is put back after the loop. The
        // class hears of the size last, once constraining has settled it.
        SetPort(GetWindowPort(entry.window));
        Rect content{};
        GetWindowPortBounds(entry.window, &content);
        EraseRect(&content);
        InvalWindowRect(entry.window, &content);
        if (WStateHandle state = GetWindowState(entry.window))
            QVSendMessage((**state).classProc, kMsgSizeStructure, entry.window, nullptr);
    }
    SetPort(saved);
    return 1;
}
