// ControlsPrivate.h - the control record and what Controls.cpp shares with DataBrowser.cpp.
//
// Records live in a registry keyed by ControlRef and are freed the moment the control is disposed. A
// callback into the owner (a command handler, a list-view notification, an item-data or custom draw
// callback) may dispose of the control or its window, so code never keeps a ControlRecord* across such a
// call: it keeps the ControlRef and looks the record up again (FindControlRecord answers null once gone).
#pragma once

#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <memory>
#include <optional>

enum class ControlKind : uint8_t { PushButton, PopupButton, DataBrowser, StaticText };

struct DataBrowserState;   // DataBrowser.cpp
struct DataBrowserStateDeleter {
    void operator()(DataBrowserState* state) const;
};

struct ControlRecord {
    WindowRef owner = 0;
    ControlKind kind = ControlKind::PushButton;
    Rect bounds = {0, 0, 0, 0};
    ControlID id = {0, 0};
    uint32_t commandID = 0;
    SRefCon refCon = nullptr;
    CFStringRef title = nullptr;   // retained; null for none
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 1;
    bool active = true;
    bool enabled = true;
    bool visible = true;
    EventTargetRef target = nullptr;
    MenuRef menu;                  // pop-up buttons only; the control's own
    std::unique_ptr<DataBrowserState, DataBrowserStateDeleter> browser;   // data browsers only
};

// The live record of control, null for an invalid or disposed reference.
ControlRecord* FindControlRecord(ControlRef control);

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

// The list view's share of the control manager (DataBrowser.cpp).
DataBrowserState* NewDataBrowserState();
void DeleteDataBrowserState(DataBrowserState* state);   // releases the column titles too
void DrawDataBrowser(ControlRef browser, bool dimmed);   // the port is the window's, state saved
void DataBrowserBoundsChanged(ControlRef browser);   // pins the scroll position to the new height
ControlPartCode ClickDataBrowser(ControlRef browser, Point local, EventModifiers modifiers, uint32_t clickCount);
