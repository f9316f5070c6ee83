// ElementChanges.cpp - moving and invalidating one element; the selection's information.
#include "drawing/editor/ElementChanges.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

void ShiftObject(DocWindow window, ElementTableHandle table, int16_t index, int32_t h, int32_t v)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return;
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.anchor = LargePointRec{0, 0};
    tracker.current = LargePointRec{v, h};
    ElementTrackRec rec{&tracker, table, index, {}};
    QVSendMessage(ElementAt(table, index)->classProc, kMsgOffset, window, &rec);
}

void InvalElement(DocWindow window, int16_t index)
{
    WStateHandle state = GetWindowState(window);
    const ElementTableHandle table = state ? ElementTableHandle((**state).classData) : ElementTableHandle();
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return;
    const LargeRectRec bounds = ElementAt(table, index)->bounds;
    InvalLRect(window, &bounds);
}

int16_t NumberDrawingElements(DocWindow, ElementTableHandle)
{
    return 0;
}

void GetSelectedInfo(DocWindow) {}

void UpdatePaletteFor(DocWindow) {}
