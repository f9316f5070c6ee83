// DisplayInput.h - raw input as a display backend gives it, the clock's units, modifier bits, Mac virtual
// key codes and the 16-byte key map: what the toolbox and its backends share below the event system.
//
// A backend turns what its platform reports into DisplayInputRec values: one per mouse press, release,
// move, drag or wheel step, per key press, repeat and release, per text typed through an input method, per
// modifier change, per window-manager request and per application activation or quit. Keys arrive as Mac
// virtual key codes with Mac modifier bits: a desktop backend maps its keys with DisplayMapDesktopKey and
// DisplayMapDesktopModifiers (Ctrl is command, Alt option, Super control), so nothing above the backend
// sees a desktop key. The event system (toolbox/events) turns each input into its events.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef

#include <cstdint>

using EventTime = double;           // seconds since start-up, on the display backend's clock
using EventModifiers = uint16_t;    // the modifier bits below

constexpr EventTime kEventDurationForever = -1.0;
constexpr EventTime kEventDurationNoWait = 0.0;
constexpr EventTime kTickSeconds = 1.0 / 60;   // one tick: the classic clock counts 60 a second

// Modifier bits of EventModifiers.
enum : EventModifiers {
    activeFlag = 1 << 0,   // (window activation events of the classic records)
    btnState = 1 << 7,     // set while the mouse button is up, in classic event records
    cmdKey = 1 << 8,
    shiftKey = 1 << 9,
    alphaLock = 1 << 10,
    optionKey = 1 << 11,
    controlKey = 1 << 12,
};

// Mac virtual key codes the toolbox acts on (positions on the keyboard, not characters).
enum : uint32_t {
    kVK_ANSI_Period = 0x2F,
    kVK_Return = 0x24,
    kVK_Tab = 0x30,
    kVK_Space = 0x31,
    kVK_Delete = 0x33,
    kVK_Escape = 0x35,
    kVK_Command = 0x37,      // 55
    kVK_Shift = 0x38,        // 56
    kVK_CapsLock = 0x39,     // 57
    kVK_Option = 0x3A,       // 58
    kVK_Control = 0x3B,      // 59
    kVK_ANSI_KeypadEnter = 0x4C,
    kVK_Home = 0x73,
    kVK_PageUp = 0x74,
    kVK_ForwardDelete = 0x75,
    kVK_End = 0x77,
    kVK_PageDown = 0x79,
    kVK_LeftArrow = 0x7B,
    kVK_RightArrow = 0x7C,
    kVK_DownArrow = 0x7D,
    kVK_UpArrow = 0x7E,
};

// The keys held down: byte k holds key codes 8k to 8k+7, bit 0 the lowest code.
using KeyMap = uint8_t[16];
inline bool KeyMapHolds(const KeyMap keys, uint32_t keyCode)
{
    return keyCode < 128 && (keys[keyCode >> 3] >> (keyCode & 7)) & 1;
}
inline void KeyMapSet(KeyMap keys, uint32_t keyCode, bool down)
{
    if (keyCode >= 128)
        return;
    const uint8_t bit = uint8_t(1u << (keyCode & 7));
    keys[keyCode >> 3] = down ? uint8_t(keys[keyCode >> 3] | bit) : uint8_t(keys[keyCode >> 3] & ~bit);
}

enum class DisplayInputKind : uint8_t {
    MouseDown,          // button pressed at where; clickCount 2 for the second press of a double click
    MouseUp,            // button released at where
    MouseMoved,         // the pointer moved with no button held
    MouseDragged,       // the pointer moved with button held
    MouseWheel,         // wheelAxis (0 horizontal, 1 vertical) moved by wheelDelta lines, at where
    KeyDown,            // keyCode, charCode, text (the key's characters, UTF-8) and modifiers
    KeyRepeat,          // the key held down repeats
    KeyUp,
    Text,               // text (UTF-8) entered without a key of its own (an input method)
    ModifiersChanged,   // modifiers is the new state
    WindowClose,        // the window manager asks window to close
    WindowMoved,        // the window manager moved window: bounds is its new content rectangle (global),
                        // which the toolbox takes into the window record before the window hears of it
    WindowResized,      // the window manager resized window: bounds likewise
    WindowActivate,     // the window manager made window the active one (active false: took it away); a shown
                        // window then comes to the front of its layer as a click would bring it
    WindowZoom,         // the window manager asks window to zoom
    AppActivate,        // the application came to the front (active false: went behind another)
    AppQuit,            // the desktop asks the application to quit
    Command,            // a command by id for window (0: the application), as a menu pick gives it
    ScreensChanged,     // the screens changed: the backend's GetScreens answers the new list
    ClipboardChanged,   // another program took the desktop's clipboard: the scrap becomes what it holds
    OpenDocuments,      // the desktop asks to open the documents of request (DisplayTakeOpenRequest); none:
                        // the program was started again with no documents
    FilesDropped,       // files of another program (request's paths, DisplayTakeOpenRequest) were dropped on
                        // window at where, with modifiers held
    External,           // another thread posted work for the loop (DisplayPostExternalInput): events from
                        // other programs wait to be handled
    TextDropped,        // text of another program (request's bytes, DisplayTakeDroppedText) was dropped on
                        // window at where, with modifiers held
    DataDropped,        // data of another program (request's type and bytes, DisplayTakeDroppedData): a
                        // picture, a PDF document or a movie, not as a file, was dropped on window at where
};

// Mouse buttons (button, and the bits of the live state: bit n-1 for button n).
enum : uint16_t { kMouseButtonPrimary = 1, kMouseButtonSecondary = 2, kMouseButtonTertiary = 3 };

struct DisplayInputRec {
    DisplayInputKind kind = DisplayInputKind::MouseDown;
    WindowRef window = 0;              // the window the input is for; 0: none (the application)
    EventTime when = 0;                // when it happened on the backend's clock; 0: as soon as asked for
    Point where = {0, 0};              // global
    uint16_t button = kMouseButtonPrimary;
    uint32_t clickCount = 1;
    EventModifiers modifiers = 0;      // the state while the input happened
    uint32_t keyCode = 0;              // Mac virtual key code
    char charCode = 0;                 // the key's character in Mac Roman (0: none)
    char text[16] = {};                // UTF-8, zero-terminated: the key's or the input method's characters
    uint16_t wheelAxis = 1;
    int32_t wheelDelta = 0;            // lines; positive up or left
    Rect bounds = {0, 0, 0, 0};        // WindowMoved, WindowResized: the new content rectangle, global
    Boolean active = true;             // WindowActivate, AppActivate
    uint32_t commandID = 0;            // Command
    uint32_t request = 0;              // OpenDocuments, FilesDropped, TextDropped, DataDropped
};

// What the pointer, buttons and keyboard are doing now.
struct DisplayLiveInputRec {
    Point where = {0, 0};        // global
    uint32_t buttons = 0;        // bit n-1 set while button n is held
    EventModifiers modifiers = 0;
    KeyMap keys = {};
};

// Modifier bits of a desktop backend (its own numbering; DisplayMapDesktopModifiers maps them).
enum : uint32_t {
    kDesktopShift = 1u << 0,
    kDesktopCapsLock = 1u << 1,
    kDesktopCtrl = 1u << 2,
    kDesktopAlt = 1u << 3,
    kDesktopSuper = 1u << 4,
};
// Ctrl is command, Alt option, Super control, Shift shift, Caps Lock caps lock.
EventModifiers DisplayMapDesktopModifiers(uint32_t desktopModifiers);
// A desktop key symbol (X keysym numbering, as desktop toolkits report keys) to a Mac virtual key code and
// the Mac Roman character the key gives; false for a key the toolbox has no code for.
bool DisplayMapDesktopKey(uint32_t keysym, uint32_t* keyCode, char* charCode);
