// WindowsPrivate.h - the window record and the helpers the Window Manager's files share. Private to
// toolbox/windows.
#pragma once

#include "toolbox/windows/Windows.h"

#include <cstdint>
#include <vector>

namespace windows_internal {

enum class Layer : uint8_t { Document = 0, Floating = 1, Modal = 2, Popup = 3 };

struct WindowRec {
    WindowClass windowClass = 0;
    WindowAttributes attributes = 0;
    WindowActivationScope scope = kWindowActivationScopeAll;
    int16_t kind = 0;
    WindowDefUPP defProc = nullptr;
    int16_t varCode = 0;
    uint32_t features = 0;         // what the definition answered to kWindowMsgGetFeatures
    Rect port{};                   // the port's rectangle, global
    GWorldPtr world = nullptr;     // the port: port's size, (0, 0) its top-left
    GWorldPtr frame = nullptr;     // the frame's pixels: the structure's bounds, in global coordinates;
                                   // null until drawn and while the backend's window manager draws frames
    bool visible = false;
    bool hilited = false;
    bool active = false;
    bool collapsed = false;
    bool modified = false;
    int16_t pressedBox = 0;        // the title-bar box drawn pressed while the mouse holds it (wInGoAway,
                                   // wInZoomIn, wInZoomOut, wInCollapseBox); 0: none
    CFStringRef title = nullptr;   // owned; null: untitled
    EventTargetRef target = nullptr;
    ControlRef defaultButton = 0;
    ControlRef cancelButton = 0;
    uint32_t refCon = 0;
    RgnHandle updateRgn = nullptr;   // owned; window-local
    RgnHandle savedVisRgn = nullptr; // between BeginUpdate and EndUpdate
    Rect updating{};                 // what BeginUpdate took, window-local
    Rect userState{}, idealUserState{}, standardState{};   // content rectangles; empty: not set
};

WindowRec* Lookup(WindowRef window);
Layer LayerOf(WindowClass windowClass);
// The window list, front to back (every window, hidden ones included), sorted by layer. Popup windows
// (Layer::Popup) are never in it.
std::vector<WindowRef>& Order();

// Sends a window-class event with the window as direct object to its target.
OSStatus SendWindowEvent(WindowRef window, uint32_t kind);
// Recomputes which window is active and hilited after the order or visibility changed, sending the
// deactivate and activate events.
void UpdateActivation();

// The definition's region (global) into rgn; errWindowRegionCodeInvalid when it has none.
OSStatus DefinitionRegion(WindowRef window, WindowRegionCode code, RgnHandle rgn);
// Erases what the port shows in the window's background.
void EraseContent(WindowRef window);
// Marks the whole port for redrawing.
void InvalidateContent(WindowRef window);
// Draws the frame of a visible window through its definition (kWindowMsgDraw) into its frame world,
// made or moved to the structure's bounds first, and presents it; a backend that reports frame extents
// gets none. part 0: the whole frame; a box's hit-test code (wInGoAway ...): that box only, its pressed
// look toggled (the whole frame when the world was just made).
void DrawFrame(WindowRef window, int16_t part = 0);
// The content's offset inside the port rectangle, from the definition (0, 0 for every standard one).
void ContentFromPort(WindowRef window, const Rect& port, Rect* content);
void PortFromContent(WindowRef window, const Rect& content, Rect* port);
// Standard definitions: the procedure for a class and the variation that gives its boxes.
WindowDefUPP StandardDefinition();
int16_t StandardVariation(WindowClass windowClass, WindowAttributes attributes);
WindowDefUPP RegisteredDefinition(int16_t procID, int16_t* varCode);

// Gives the window a new port rectangle (global): a new world when the size changes (cleared), the
// screen origin follows, the frame is drawn again and, with tellBackend, the display backend is told the
// new content bounds; no events. memFullErr when the world cannot be made.
OSStatus PlacePort(WindowRef window, const Rect& port, bool tellBackend = true);
// Moves the content to bounds through the bounds-changing and bounds-changed events with attributes;
// original (null: the bounds now) is where a gesture started.
OSStatus ChangeWindowBounds(WindowRef window, const Rect& content, uint32_t attributes,
                            const Rect* original = nullptr);

// The screens: the one holding most of r (the main one when none does); what windows may use of it.
GDHandle GreatestAreaDevice(const Rect& r);
Rect AvailableBounds(GDHandle device);

}  // namespace windows_internal
