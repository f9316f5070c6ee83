// WindowPositioning.cpp - screens' available areas for window placement.
#include "shell/WindowPositioning.h"

void QVGetAvailableWindowPositioningBounds(GDHandle device, WindowRef window, Rect* available)
{
    if (!device && window) {
        Rect ignored;
        if (GetWindowGreatestAreaDevice(window, kWindowStructureRgn, &device, &ignored) != noErr)
            device = nullptr;
    }
    if (!device)
        device = GetMainDevice();
    GetAvailableWindowPositioningBounds(device, available);
}

void QVGetAvailableWindowPositioningBoundsForRect(const Rect* r, Rect* available)
{
    Point corner = {r->top, r->left};
    GDHandle holder = nullptr;
    for (GDHandle gd = GetDeviceList(); gd && !holder; gd = GetNextDevice(gd)) {
        Rect bounds;
        GetDeviceRect(gd, &bounds);
        if (TestDeviceAttribute(gd, screenActive) && PtInRect(corner, &bounds))
            holder = gd;
    }
    QVGetAvailableWindowPositioningBounds(holder, 0, available);
}
