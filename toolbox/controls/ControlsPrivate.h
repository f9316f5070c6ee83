// ControlsPrivate.h - the control record, the control-definition record every kind fills, and what the
// files of this folder share.
//
// Records live in a registry keyed by ControlRef and are freed the moment the control is disposed. A
// callback into the owner (a command handler, an action procedure, a list-view notification, a user
// pane's procedure) may dispose of the control or its window, so code never keeps a ControlRecord* across
// such a call: it keeps the ControlRef and looks the record up again (FindControlRecord answers null once
// gone).
#pragma once

#include "toolbox/appearance/Appearance.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

struct ControlRecord;

// A press as tracking sees it: where (window-local), the modifiers and the click count.
struct ControlClickRec {
    Point local;
    EventModifiers modifiers;
    uint32_t clickCount;
};

// What one kind of control does. The Control Manager keeps the state every control has (bounds, value and
// range, hilite, visibility, the tree) and calls these for what differs; a null slot takes the fallback
// named beside it.
struct ControlDefRec {
    const char* name;
    bool embedder;            // may hold sub-controls (root, user pane, group box, tab, placard)
    // After the common fields are set from the creation call: sets the kind's range and its own data.
    // False when memory ran out (the control is then not made). Null: nothing to set.
    bool (*Init)(ControlRecord& c);
    // Frees the kind's own data. Null: nothing.
    void (*Dispose)(ControlRecord& c);
    // Draws into the current port (the window's), clipped to the bounds, pen normal, back colour the
    // window's background, the system font. Null: draws nothing (an embedder only frames its children).
    void (*Draw)(ControlRef control, ThemeDrawState state);
    // The part under local (window-local, inside the bounds), kControlNoPart for none. Null: the whole
    // control is one part, the kind's `part`.
    ControlPartCode (*HitTest)(ControlRef control, Point local);
    // Tracks a press on part until the mouse is released; action (may be null) is called while it is
    // held. Answers the part released on, 0 when released outside. Null: the standard tracking
    // (TrackControlPart: the part is lit while the mouse stays on it).
    ControlPartCode (*Track)(ControlRef control, const ControlClickRec& click, ControlPartCode part,
                             ControlActionUPP action);
    // After a press released on part: what the click does to the control's value (a check box toggles).
    // Null: nothing.
    void (*Clicked)(ControlRef control, ControlPartCode part);
    // A key for the focused control: answers the part that handled it (0: not handled).
    ControlPartCode (*Key)(ControlRef control, uint32_t keyCode, UniChar character, EventModifiers modifiers);
    // Text typed for the focused control that its keys did not give (an input method's, or a key's
    // characters that have no Mac Roman code): count UTF-16 units. Answers the part that took it (0: not
    // taken). Null: no typed text is taken.
    ControlPartCode (*Text)(ControlRef control, const UniChar* text, uint32_t count,
                            EventModifiers modifiers) = nullptr;
    // The focus moves: part is kControlFocusNextPart / PrevPart (advancing into or through the control),
    // kControlFocusNoPart (leaving) or a part of the control. Answers the part now focused, 0 when the
    // control takes no (more) focus. Null: never focused.
    ControlPartCode (*Focus)(ControlRef control, ControlFocusPart part);
    // A command while focused ('cut ', 'copy', 'past', 'clea', 'sall'): noErr when handled, else
    // eventNotHandledErr. Null: none handled.
    OSStatus (*Command)(ControlRef control, uint32_t commandID);
    // Tagged data (SetControlData / GetControlData). Null: errDataNotSupported.
    OSStatus (*SetData)(ControlRef control, ControlPartCode part, ResType tag, Size size, const void* data);
    OSStatus (*GetData)(ControlRef control, ControlPartCode part, ResType tag, Size bufferSize, void* buffer,
                        Size* actualSize);
    // Called by IdleControls (a caret's blink, a progress bar's animation). Null: nothing.
    void (*Idle)(ControlRef control);
    // Whether Idle has anything to do now, so that the event loop wakes for it. Null: whenever Idle is set.
    bool (*WantsIdle)(ControlRef control);
    ControlPartCode part;     // the part of a one-part control (HitTest null)
};

struct ControlKindData {
    virtual ~ControlKindData() = default;
};

struct ControlRecord {
    WindowRef owner = 0;
    const ControlDefRec* def = nullptr;
    int16_t procID = 0;
    ControlRef parent = 0;             // 0 only for a window's root control
    std::vector<ControlRef> children;  // drawing order: the last is topmost
    Rect bounds = {0, 0, 0, 0};
    ControlID id = {0, 0};
    uint32_t commandID = 0;
    SRefCon refCon = nullptr;
    CFStringRef title = nullptr;   // retained; null for none
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 1;
    int32_t viewSize = 0;          // scroll bars: the visible part, for the thumb's length
    ControlPartCode hilite = 0;    // 0 none, 1-253 the lit part, 255 inactive (HiliteControl)
    bool active = true;
    bool enabled = true;
    bool visible = true;
    ControlFontStyleRec fontStyle = {0, 0, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}};
    ControlActionUPP action = nullptr;
    EventTargetRef target = nullptr;
    MenuRef menu;                  // pop-up buttons: the control's own menu; bevel buttons: an attached one
    std::unique_ptr<ControlKindData> data;   // the kind's own state
};

// The live record of control, null for an invalid or disposed reference.
ControlRecord* FindControlRecord(ControlRef control);
// The kind's data of control when it is of type T, else null.
template <typename T>
T* ControlData(ControlRef control)
{
    ControlRecord* c = FindControlRecord(control);
    return c ? dynamic_cast<T*>(c->data.get()) : nullptr;
}
// The drawing state a control is drawn in: unavailable when disabled, inactive when deactivated or its
// window's hilite says so, pressed for a lit part, active otherwise.
ThemeDrawState ControlDrawState(const ControlRecord& c);
// Sets the port's text font, size and face to the control's (its font style record over the system font).
void UseControlFont(const ControlRecord& c);

// The mouse while a control is tracked: each Next is one poll of the display's live state (the headless
// clock moves a tick and a scripted gesture plays a step), so a tracking loop sees time pass and ends.
// A press already released at the first poll (a click handled after its release, or a call made with no
// press at all) counts as released where it was made.
class TrackingMouse {
public:
    TrackingMouse(WindowRef window, Point pressLocal);
    // Polls once: true while the primary button is held. where is then the pointer, window-local.
    bool Next();
    Point where;
    // Whole ticks since the press, on the display's clock.
    uint32_t Ticks() const;

private:
    WindowRef window_;
    double start_;
    bool first_ = true;
};
// When an action procedure repeats while a part is held (TrackControlPart): at the press, then after
// `delay` ticks held, then every `rate` ticks. delay 0: at every poll.
struct ControlRepeatRec {
    uint32_t delay;
    uint32_t rate;
};
// The standard tracking of a part (ControlDefRec::Track null): lights the part while the mouse is on it
// and unlights it while it is off, calls action at the press and then as repeat says (null: at every poll)
// while held on the part, and answers the part when released on it, else 0.
ControlPartCode TrackControlPart(ControlRef control, Point local, ControlPartCode part, ControlActionUPP action,
                                 const ControlRepeatRec* repeat = nullptr);
// A GetControlData answer: the size of value into *actual (when asked), and value copied into buffer
// when one is given and it has room (errDataSizeMismatch when it has not).
template <typename T>
OSStatus PutControlData(const T& value, Size bufferSize, void* buffer, Size* actual)
{
    if (actual)
        *actual = sizeof value;
    if (!buffer)
        return noErr;
    if (bufferSize < Size(sizeof value))
        return errDataSizeMismatch;
    std::memcpy(buffer, &value, sizeof value);
    return noErr;
}
// Sets the value (pinned) and redraws, as SetControl32BitValue does; answers whether it changed.
bool SetValueAndDraw(ControlRef control, int32_t value);
// Sends a kEventControlValueFieldChanged to the control's target.
void SendValueChanged(ControlRef control);

// Makes window's port current, saving its pen, colours, text settings and clip; the destructor puts them
// back while the window still has that port, then restores the port that was current (WindowPortSwitch:
// a callback run inside the scope may dispose of the window, freeing its port).
class ControlPortScope {
public:
    explicit ControlPortScope(WindowRef window);
    ~ControlPortScope();
    ControlPortScope(const ControlPortScope&) = delete;
    ControlPortScope& operator=(const ControlPortScope&) = delete;
    bool Ok() const { return port_ != nullptr; }

private:
    WindowRef window_ = 0;
    CGrafPtr port_ = nullptr;
    std::optional<WindowPortSwitch> switch_;   // destroyed after the state is put back
    PenState pen_{};
    RGBColor fore_{};
    RGBColor back_{};
    int16_t font_ = 0;
    int16_t size_ = 0;
    Style face_ = 0;
    RgnHandle clip_;
};

// Text in box, in the port's font and colour. Not wrapped: one line, centred vertically, placed by
// flushness (0 left, kATSUCenterAlignment centre). Wrapped: from the box's top.
void DrawControlText(CFStringRef text, const Rect& box, int32_t flushness, bool wrap);
// The colours controls draw with.
extern const RGBColor kControlTextColor;
extern const RGBColor kControlDimmedColor;
extern const RGBColor kControlFaceColor;
extern const RGBColor kControlWhite;

// The definitions of this folder, by file.
extern const ControlDefRec kRootControlDef;          // Controls.cpp
extern const ControlDefRec kUserPaneDef;              // Panes.cpp
extern const ControlDefRec kGroupBoxDef;
extern const ControlDefRec kPlacardDef;
extern const ControlDefRec kSeparatorDef;
extern const ControlDefRec kTabDef;
extern const ControlDefRec kPushButtonDef;            // Buttons.cpp
extern const ControlDefRec kCheckBoxDef;
extern const ControlDefRec kRadioButtonDef;
extern const ControlDefRec kBevelButtonDef;
extern const ControlDefRec kPopupButtonDef;
extern const ControlDefRec kScrollBarDef;             // RangeControls.cpp
extern const ControlDefRec kSliderDef;
extern const ControlDefRec kLittleArrowsDef;
extern const ControlDefRec kProgressBarDef;
extern const ControlDefRec kStaticTextDef;            // TextControls.cpp
extern const ControlDefRec kEditUnicodeTextDef;
extern const ControlDefRec kDataBrowserDef;           // DataBrowser.cpp

// Makes a control of procID in window (embedded in its root) with the common fields; answers as the
// Create... calls do. The definition's Init runs before the first draw.
OSStatus NewControlOfKind(WindowRef window, const Rect* bounds, int16_t procID, CFStringRef title, int32_t value,
                          int32_t minimum, int32_t maximum, ControlRef* outControl);

// The list view's share of the control manager (DataBrowser.cpp).
struct DataBrowserState;
DataBrowserState* DataBrowserStateOf(ControlRef browser);
void DrawDataBrowser(ControlRef browser, bool dimmed);   // the port is the window's, state saved
ControlPartCode ClickDataBrowser(ControlRef browser, Point local, EventModifiers modifiers, uint32_t clickCount);
void DataBrowserBoundsChanged(ControlRef browser);   // pins the scroll position to the new height
