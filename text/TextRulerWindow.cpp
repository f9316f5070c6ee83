// TextRulerWindow.cpp - the text ruler's window above a text edited in place (see the header).
#include "text/TextRulerWindow.h"

#include "document/windows/Rulers.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "text/TextElementClass.h"
#include "text/TextRuler.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kMargin = 4;          // pixels of the window left of the text's box
constexpr int16_t kLeastWidth = 270;    // the tool strip's picture
constexpr int16_t kHeight = kRulerToolsHeight + kRulerGridHeight;

// State of the one ruler on show. A window of 0 means none is shown, and an index of -1 makes
// LiveText answer empty. The element is kept as table and index, so its live record is looked up
// afresh at each use.
struct Shown {
    WindowRef window = 0;
    ControlRef pane = 0;
    DocWindow page = 0;
    ElementTableHandle table;
    int16_t index = -1;
    int16_t textWidth = 0;   // pixels of the text's box
};
Shown gShown;

// Checks the table and the index again on every call, because the element can change while the
// ruler's window stays open. Callers must expect an empty handle.
TXHandle LiveText()
{
    if (!gShown.table || !IsElementTable(gShown.table) || gShown.index < 0 || gShown.index >= (**gShown.table).capacity)
        return TXHandle();
    return TXLiveRecord(ElementAt(gShown.table, gShown.index));
}

Rect ToolStrip()
{
    Rect port{};
    GetWindowPortBounds(gShown.window, &port);
    return Rect{0, 0, kRulerToolsHeight, port.right};
}

Rect GridRect()
{
    Rect port{};
    GetWindowPortBounds(gShown.window, &port);
    return Rect{kRulerToolsHeight, 0, kHeight, port.right};
}

// The text's box in the ruler window's own coordinates, from which tab positions are measured. A
// text 300 pixels wide spans 4 to 304.
Rect TextRect() { return Rect{0, kMargin, kHeight, int16_t(kMargin + gShown.textWidth)}; }

// Inches are also the answer when the page's window yields no ruler record.
bool Inches()
{
    RulerRec ruler{};
    return !WindowRuler(gShown.page, &ruler) || ruler.units != kRulerCentimetre;
}

void DrawGridAndMarkers(Handle ruler)
{
    const Rect grid = GridRect(), text = TextRect();
    DrawRulerGrid(gShown.page, &grid, text.left, Inches());
    DrawRuleControls(gShown.page, &grid, ruler, &text);
}

// Serves as the pane's draw procedure and is also called directly by TrackRuler. It uses neither
// argument and works from gShown alone.
void DrawRuler(ControlRef, ControlPartCode)
{
    const TXHandle text = LiveText();
    if (!text || !gShown.window)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(gShown.window);
    const Rect strip = ToolStrip();
    DrawRulerTools(&strip, text);
    DrawGridAndMarkers((**text).hRuler);
    SetPort(saved);
}

// The ruler as it is, with the dragged marker where the mouse has it.
Handle gDragged = nullptr;
void DragFeedback(const RulerDragRec* drag, Point at)
{
    if (!gDragged)
        return;
    // Redrawing the grid and its markers first wipes the marker drawn at the previous mouse
    // position.
    DrawGridAndMarkers(gDragged);
    const Rect port = {0, 0, int16_t(kHeight + 40), 32767};
    DrawRulerControl(drag->window, at.v, at.h, &port, drag->kind);
}

// The edited copy of the ruler given back to the text, which is laid out again and redrawn.
void Apply(TXHandle text, Handle ruler)
{
    // Passes the block's bytes with their size; the handle stays with TrackRuler, which disposes
    // of it afterwards.
    TXSetRuler(text, *ruler, int32_t(GetHandleSize(ruler)));
    InvalXRect(gShown.page, &ElementAt(gShown.table, gShown.index)->bounds);
}

ControlPartCode TrackRuler(ControlRef, Point where, ControlActionUPP)
{
    const TXHandle text = LiveText();
    if (!text || !(**text).hRuler)
        return kControlNoPart;
    // HandToHand replaces this variable with a new handle to a copy. The clicks edit that copy, so
    // the text's own ruler stays as it was unless Apply runs.
    Handle ruler = (**text).hRuler;
    if (HandToHand(&ruler) != noErr)
        return kControlNoPart;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(gShown.window);
    const Rect strip = ToolStrip(), grid = GridRect(), textRect = TextRect();
    bool changed = false;
    if (PtInRect(where, &strip)) {
        // A bulleted text skips the alignment boxes: the code is held at 0 and the click goes on
        // to the next group of boxes.
        const bool bullet = ((**text).flags & kTXFlagBullet) != 0;
        int16_t tabAt = 0;
        if (const int16_t code = bullet ? int16_t(0) : ClickAlignBoxes(where, &strip)) {
            // Alignment lives in the record's flags, not in the ruler, yet it counts as a change
            // so that Apply runs for it too.
            uint16_t flags = (**text).flags;
            SetAlignFromTool(code, &flags);
            (**text).flags = flags;
            changed = true;
        } else if (ClickLineParaBoxes(where, &strip, ruler)) {
            changed = true;
        } else {
            gDragged = ruler;
            RulerDragFeedback = DragFeedback;
            const int16_t kind = ClickTabBoxes(gShown.page, where, &strip, &tabAt);
            RulerDragFeedback = nullptr;
            gDragged = nullptr;
            if (kind >= 0) {
                // Measures how many pixels 100 * 256 large units take at the page's present scale.
                // The minimum of 1 keeps the division below from dividing by zero.
                Point zero{}, unit{};
                LargeToLocal(gShown.page, 0, 0, &zero);
                LargeToLocal(gShown.page, 0, 100 * 256, &unit);
                const int16_t per100 = std::max<int16_t>(int16_t(unit.h - zero.h), 1);
                // With the text's left at 4 and 200 pixels per 100 * 256 units, a tab dropped at
                // 76 gives 72 * 25600 / 200 = 9216. A drop left of the text gives a negative
                // position and adds no tab.
                const int32_t position = int32_t(int64_t(tabAt - textRect.left) * 100 * 256 / per100);
                changed = position >= 0 && TXRulerAddTab(ruler, position, uint8_t(kind));
            }
        }
    } else if (PtInRect(where, &grid)) {
        gDragged = ruler;
        RulerDragFeedback = DragFeedback;
        changed = ClickToolControls(gShown.page, where, &grid, ruler, &textRect);
        RulerDragFeedback = nullptr;
        gDragged = nullptr;
    }
    if (changed)
        Apply(text, ruler);
    DisposeHandle(ruler);
    // Draws from the live record again, which replaces whatever the drag feedback left on screen,
    // whether or not the change was kept.
    DrawRuler(0, 0);
    SetPort(saved);
    return changed ? kControlButtonPart : kControlNoPart;
}

}  // namespace

// Any ruler already shown is taken down first, so a refused element or a failed creation leaves
// none on show.
void ShowTextRuler(DocWindow window, ElementTableHandle table, int16_t index)
{
    HideTextRuler();
    if (!table || !IsElementTable(table) || index < 0 || index >= (**table).capacity ||
        !TXLiveRecord(ElementAt(table, index)))
        return;
    Rect box{};
    LargeRectToRect(window, &ElementAt(table, index)->bounds, &box);
    Point topLeft = {box.top, box.left};
    WindowLocalToGlobal(window, &topLeft);
    const int16_t width = int16_t(std::max<int>(box.right - box.left, 0));
    // A box 200 pixels wide would need 208 with both margins and gets 270; one of 400 gets 408.
    const int16_t windowWidth = std::max<int16_t>(int16_t(width + 2 * kMargin), kLeastWidth);
    // Just above the box; below its top edge when there is no room above it.
    int16_t top = int16_t(topLeft.v - kHeight - 2);
    if (top < 40)
        top = int16_t(topLeft.v + 2);
    // Starting kMargin left of the box puts TextRect's left edge exactly over the text's left edge
    // on screen.
    const Rect bounds = {top, int16_t(topLeft.h - kMargin), int16_t(top + kHeight),
                         int16_t(topLeft.h - kMargin + windowWidth)};
    WindowRef ruler = 0;
    if (CreateNewWindow(kFloatingWindowClass, kWindowNoAttributes, &bounds, &ruler) != noErr || !ruler)
        return;
    const Rect all = {0, 0, kHeight, windowWidth};
    ControlRef pane = 0;
    if (CreateUserPaneControl(ruler, &all, 0, &pane) != noErr || !pane) {
        // gShown does not know this window yet, so HideTextRuler could not dispose of it later.
        DisposeWindow(ruler);
        return;
    }
    const ControlUserPaneDrawUPP draw = DrawRuler;
    const ControlUserPaneTrackingUPP track = TrackRuler;
    SetControlData(pane, 0, kControlUserPaneDrawProcTag, sizeof draw, &draw);
    SetControlData(pane, 0, kControlUserPaneTrackingProcTag, sizeof track, &track);
    // Must be set before the window is shown and the pane drawn, since DrawRuler returns at once
    // without a window or a live text.
    gShown = Shown{ruler, pane, window, table, index, width};
    ShowWindow(ruler);
    Draw1Control(pane);
}

void HideTextRuler()
{
    // Disposing of the window takes its pane along. The reset afterwards makes a repeated call
    // harmless.
    if (gShown.window)
        DisposeWindow(gShown.window);
    gShown = Shown{};
}

WindowRef TextRulerWindow() { return gShown.window; }
