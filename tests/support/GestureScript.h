// GestureScript.h - a mouse gesture for a tracking loop under test: the press is taken out of the queue as
// the click that starts the loop, and the moves and the release play as the loop polls the mouse.
#pragma once

#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_support {

// One step: the pointer at a window-local point (v, h) with these modifiers held, repeated so that the loop
// sees it whatever number of polls it spends per pass.
struct GestureStep {
    Point at;
    EventModifiers modifiers = 0;
    int repeat = 8;
};

// Queues a press at the first step, drags through the others and a release at the last, in a window whose
// content's top-left corner lies at the global point origin, and receives the press. Input left from an
// earlier gesture (its release stays queued after its loop) is dropped first.
inline void PlayGestureAt(WindowRef window, Point origin, const std::vector<GestureStep>& steps)
{
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    auto post = [&](DisplayInputKind kind, const GestureStep& s) {
        DisplayInputRec input;
        input.kind = kind;
        input.window = window;
        input.where = Point{int16_t(s.at.v + origin.v), int16_t(s.at.h + origin.h)};
        input.modifiers = s.modifiers;
        HeadlessPostInput(input);
    };
    post(DisplayInputKind::MouseDown, steps.front());
    for (size_t i = 1; i < steps.size(); ++i)
        for (int k = 0; k < steps[i].repeat; ++k)
            post(DisplayInputKind::MouseDragged, steps[i]);
    post(DisplayInputKind::MouseUp, steps.back());
    const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
    EventRef press = nullptr;
    ASSERT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
    ReleaseEvent(press);
}

// The same in a window made by WindowFixture at its default place.
inline void PlayGesture(WindowRef window, const std::vector<GestureStep>& steps)
{
    const Rect content = WindowFixture::kContent;
    PlayGestureAt(window, Point{content.top, content.left}, steps);
}

// Queues a press at the first of points (local to window, wherever it lies), the mouse dragged through the
// others (each posted repeat times) and a release at the last. Input left from before is dropped first; the
// caller takes the press or lets the dispatcher run the gesture.
inline void PostLocalGesture(WindowRef window, const std::vector<Point>& points, int repeat)
{
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    auto post = [&](DisplayInputKind kind, Point local) {
        DisplayInputRec input;
        input.kind = kind;
        input.window = window;
        input.where = local;
        WindowLocalToGlobal(window, &input.where);
        HeadlessPostInput(input);
    };
    post(DisplayInputKind::MouseDown, points.front());
    for (size_t i = 1; i < points.size(); ++i)
        for (int k = 0; k < repeat; ++k)
            post(DisplayInputKind::MouseDragged, points[i]);
    post(DisplayInputKind::MouseUp, points.back());
}

// Queues a press at a global point that stays down (no release follows) and receives it as the click that
// starts a loop: a loop that waits for the button to come up sees it held. Input left from before is dropped.
inline void HoldPress(Point where, WindowRef window = WindowRef{})
{
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    DisplayInputRec press;
    press.kind = DisplayInputKind::MouseDown;
    press.window = window;
    press.where = where;
    HeadlessPostInput(press);
    const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
    EventRef event = nullptr;
    ASSERT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &event), noErr);
    ReleaseEvent(event);
}

}  // namespace test_support
