// WindowList.cpp - the window list: visibility, z-order by layer, activation and hiliting.
//
//  (1) Order() holds every window front to back and stays sorted by layer (modal, floating, document):
//      an order change moves a window only among the windows of its own layer.
//  (2) The active window is the frontmost visible window of the document and modal layers whose scope is
//      not none. UpdateActivation runs after every change of order or visibility; it first sets every
//      window's state and then sends the events (deactivate before activate), looking each window up
//      again, because a handler may change the order or dispose of windows meanwhile.
//  (3) Hiliting follows activation; HiliteWindow changes only the look until the next activation change.
#include "toolbox/windows/Windows.h"

#include "toolbox/dialogs/HelpTags.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/windows/WindowsPrivate.h"

#include <algorithm>

using namespace windows_internal;

namespace {

Layer LayerOfWindow(WindowRef window)
{
    return LayerOf(Lookup(window)->windowClass);
}

bool IsActivatable(const WindowRec& w)
{
    return w.visible && !w.collapsed && LayerOf(w.windowClass) != Layer::Floating
        && w.scope != kWindowActivationScopeNone && !(w.attributes & kWindowNoActivatesAttribute);
}

WindowRef ComputeActive()
{
    for (WindowRef window : Order()) {
        if (IsActivatable(*Lookup(window)))
            return window;
    }
    return 0;
}

// Moves window to index position among Order() (after removing it), keeping layers sorted by clamping the
// position into the window's layer.
void MoveInOrder(WindowRef window, std::ptrdiff_t position)
{
    const Layer layer = LayerOfWindow(window);
    if (layer == Layer::Popup) {   // outside the list: only ever in front of everything
        DisplayOrderWindow(window, 0);
        return;
    }
    auto& order = Order();
    order.erase(std::remove(order.begin(), order.end(), window), order.end());
    std::ptrdiff_t first = 0, last = 0;   // the layer's span [first, last]
    for (WindowRef other : order) {
        if (LayerOfWindow(other) > layer)
            ++first;
    }
    last = first;
    for (std::ptrdiff_t i = first; i < std::ptrdiff_t(order.size()) && LayerOfWindow(order[i]) == layer; ++i)
        ++last;
    position = std::clamp(position, first, last);
    order.insert(order.begin() + position, window);
    DisplayOrderWindow(window, position == 0 ? 0 : order[position - 1]);
}

}  // namespace

void windows_internal::UpdateActivation()
{
    const WindowRef active = ComputeActive();
    WindowRef deactivated = 0, activated = 0;
    std::vector<WindowRef> relit;   // whose frames change look
    for (WindowRef window : Order()) {
        WindowRec* w = Lookup(window);
        const bool shouldBeActive = window == active
            || (w->visible && w->scope == kWindowActivationScopeIndependent && LayerOf(w->windowClass) == Layer::Floating);
        if (w->active && !shouldBeActive && window != active && LayerOf(w->windowClass) != Layer::Floating)
            deactivated = window;
        if (!w->active && window == active)
            activated = window;
        w->active = shouldBeActive;
        if (w->hilited != shouldBeActive)
            relit.push_back(window);
        w->hilited = shouldBeActive;
    }
    for (WindowRef window : relit)
        DrawFrame(window);
    if (deactivated)
        SendWindowEvent(deactivated, kEventWindowDeactivated);
    if (activated && IsValidWindowRef(activated) && Lookup(activated)->active)
        SendWindowEvent(activated, kEventWindowActivated);
}

void ShowWindow(WindowRef window)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return;
    const bool shown = !w->visible;
    if (shown) {
        w->visible = true;
        DisplayShowWindow(window, true);
    }
    InvalidateContent(window);   // drawn whole by the loop's next idle pass
    if (shown)
        DrawFrame(window);
    UpdateActivation();
    if (shown && IsWindowVisible(window))
        SendWindowEvent(window, kEventWindowShown);
}

void HideWindow(WindowRef window)
{
    WindowRec* w = Lookup(window);
    if (!w || !w->visible)
        return;
    w->visible = false;
    DisplayShowWindow(window, false);
    UpdateActivation();
    if (IsValidWindowRef(window) && !IsWindowVisible(window))
        SendWindowEvent(window, kEventWindowHidden);
    HMWindowHidden(window);   // the help tag that tells of it goes with it
}

Boolean IsWindowVisible(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w && w->visible;
}

void BringToFront(WindowRef window)
{
    if (!Lookup(window))
        return;
    MoveInOrder(window, 0);
    UpdateActivation();
}

void SelectWindow(WindowRef window)
{
    BringToFront(window);
}

void SendBehind(WindowRef window, WindowRef behindWindow)
{
    if (!Lookup(window) || window == behindWindow)
        return;
    auto& order = Order();
    std::ptrdiff_t position = std::ptrdiff_t(order.size());   // the back, clamped into the layer
    if (behindWindow && Lookup(behindWindow)) {
        auto others = order;
        others.erase(std::remove(others.begin(), others.end(), window), others.end());
        position = std::find(others.begin(), others.end(), behindWindow) - others.begin() + 1;
    }
    MoveInOrder(window, position);
    UpdateActivation();
}

WindowRef FrontWindow()
{
    for (WindowRef window : Order()) {
        if (Lookup(window)->visible)
            return window;
    }
    return 0;
}

WindowRef FrontNonFloatingWindow()
{
    for (WindowRef window : Order()) {
        const WindowRec* w = Lookup(window);
        if (w->visible && LayerOf(w->windowClass) != Layer::Floating)
            return window;
    }
    return 0;
}

WindowRef ActiveNonFloatingWindow()
{
    for (WindowRef window : Order()) {
        const WindowRec* w = Lookup(window);
        if (w->active && LayerOf(w->windowClass) != Layer::Floating)
            return window;
    }
    return 0;
}

WindowRef GetUserFocusWindow()
{
    return ActiveNonFloatingWindow();
}

WindowRef GetWindowList()
{
    return Order().empty() ? 0 : Order().front();
}

WindowRef GetNextWindow(WindowRef window)
{
    auto& order = Order();
    auto it = std::find(order.begin(), order.end(), window);
    if (it == order.end() || ++it == order.end())
        return 0;
    return *it;
}

WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, Boolean mustBeVisible)
{
    for (WindowRef next = GetNextWindow(window); next; next = GetNextWindow(next)) {
        const WindowRec* w = Lookup(next);
        if (w->windowClass == windowClass && (!mustBeVisible || w->visible))
            return next;
    }
    return 0;
}

WindowRef GetFrontWindowOfClass(WindowClass windowClass, Boolean mustBeVisible)
{
    for (WindowRef window : Order()) {
        const WindowRec* w = Lookup(window);
        if (w->windowClass == windowClass && (!mustBeVisible || w->visible))
            return window;
    }
    return 0;
}

void HiliteWindow(WindowRef window, Boolean hilited)
{
    WindowRec* w = Lookup(window);
    if (!w || w->hilited == bool(hilited))
        return;
    w->hilited = hilited;
    DrawFrame(window);
}

Boolean IsWindowHilited(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w && w->hilited;
}

Boolean IsWindowActive(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w && w->active;
}

OSStatus CollapseWindow(WindowRef window, Boolean collapse)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!(w->attributes & kWindowCollapseBoxAttribute) && collapse)
        return paramErr;   // only a window with a collapse box collapses
    w->collapsed = collapse;
    DrawFrame(window);
    UpdateActivation();
    return noErr;
}

Boolean IsWindowCollapsed(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w && w->collapsed;
}
