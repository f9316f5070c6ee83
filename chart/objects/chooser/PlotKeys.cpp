// PlotKeys.cpp - the keys of the New Chart gallery: the arrows move the chosen picture or row (up and down
// within a column, left and right across the columns of the icon view) and scroll it into view; Return or
// Enter on a category header of the list view opens or closes that category, on a template confirms (the
// OK button takes it), and with nothing chosen does nothing. Escape goes on to the dialog (Cancel).
#include "chart/objects/chooser/PlotDialog.h"

#include "chart/objects/chooser/PlotGalleryPrivate.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

namespace {

EventHandlerRef keyHandler = nullptr;

int32_t Position(Cell cell) { return int32_t(cell.h) * 3 + cell.v; }

// The icon view's cell after an arrow from cell; cell itself at the edges.
Cell IconStep(Cell cell, uint32_t keyCode)
{
    Cell next = cell;
    switch (keyCode) {
    case kVK_UpArrow:
        next = cell.v > 0 ? Cell{int16_t(cell.v - 1), cell.h} : Cell{2, int16_t(cell.h - 1)};
        break;
    case kVK_DownArrow:
        next = cell.v < 2 ? Cell{int16_t(cell.v + 1), cell.h} : Cell{0, int16_t(cell.h + 1)};
        break;
    case kVK_LeftArrow:
        next = Cell{cell.v, int16_t(cell.h - 1)};
        break;
    case kVK_RightArrow:
        next = Cell{cell.v, int16_t(cell.h + 1)};
        break;
    default:
        break;
    }
    return next.h >= 0 && Position(next) < ChartCount ? next : cell;
}

// The list view's row after an arrow; the row itself at the ends.
Cell ListStep(Cell cell, uint32_t keyCode)
{
    const int16_t rows = int16_t(ChartCount + 9);
    int16_t row = cell.v;
    if (keyCode == kVK_UpArrow && row > 0)
        --row;
    else if (keyCode == kVK_DownArrow && row < rows - 1)
        ++row;
    return Cell{row, 0};
}

// True when the key was the gallery's.
bool BeforeKeyProc(uint32_t keyCode, EventModifiers modifiers)
{
    if (!PlotList)
        return false;
    const bool icons = st_currentValue == kPlotItemIcons;
    const bool chosen = LastCell.v >= 0;
    switch (keyCode) {
    case kVK_Return:
    case kVK_ANSI_KeypadEnter:
        if (!chosen)
            return true;
        if (!icons) {
            int32_t d = 0;
            int16_t length = sizeof d;
            LGetCell(&d, &length, LastCell, PlotList);
            if (length == int16_t(sizeof d) && d < 0) {
                TogglePlotHeader(int16_t(-d), (modifiers & optionKey) != 0);
                return true;
            }
        }
        return false;
    case kVK_UpArrow:
    case kVK_DownArrow:
    case kVK_LeftArrow:
    case kVK_RightArrow: {
        if (ChartCount == 0)
            return true;
        const Cell from = chosen ? LastCell : Cell{-1, -1};
        Cell to;
        if (from.v < 0)
            to = Cell{0, 0};
        else
            to = icons ? IconStep(from, keyCode) : ListStep(from, keyCode);
        MovePlotSelection(to);
        return true;
    }
    default:
        return false;
    }
}

OSStatus PlotKeyHandler(EventHandlerCallRef, EventRef event, void*)
{
    uint32_t keyCode = 0, modifiers = 0;
    GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof keyCode, nullptr, &keyCode);
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    return BeforeKeyProc(keyCode, EventModifiers(modifiers)) ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
}

}  // namespace

void InstallPlotKeys(WindowRef window)
{
    RemovePlotKeys();
    const EventTypeSpec keys = {kEventClassKeyboard, kEventRawKeyDown};
    if (window)
        InstallWindowEventHandler(window, PlotKeyHandler, 1, &keys, nullptr, &keyHandler);
}

void RemovePlotKeys()
{
    if (keyHandler)
        RemoveEventHandler(keyHandler);
    keyHandler = nullptr;
}
