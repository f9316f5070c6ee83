// ControlsTestSupport.h - a shown window on the headless display, input pumping, and a command recorder
// for the control and nib tests.
#pragma once

#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace controls_test {

// Sends every queued headless input through the event system.
inline void RunQueuedInput()
{
    DisplayInputRec input;
    while (DisplayWaitForInput(kEventDurationForever, &input))
        DispatchDisplayInput(input);
}

inline OSStatus RecordCommand(EventHandlerCallRef, EventRef event, void* userData)
{
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return eventNotHandledErr;
    static_cast<std::vector<HICommand>*>(userData)->push_back(command);
    return noErr;
}

// A shown document window at (100, 100), 400 x 300, whose handler records the commands that reach it.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        const Rect bounds = {100, 100, 400, 500};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &bounds, &window), noErr);
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        InstallWindowEventHandler(window, RecordCommand, 1, &spec, &commands, nullptr);
        ShowWindow(window);
    }
    void TearDown() override
    {
        DisposeWindow(window);
        HeadlessResetInput();
    }

    static Point Centre(ControlRef control)
    {
        Rect r;
        GetControlBounds(control, &r);
        return Point{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
    }

    // The colour of the window port's pixel at (h, v), window-local.
    RGBColor PixelAt(int16_t h, int16_t v) const
    {
        GrafPtr saved = nullptr;
        GetPort(&saved);
        SetPortWindowPort(window);
        RGBColor c{};
        GetCPixel(h, v, &c);
        SetPort(saved);
        return c;
    }

    WindowRef window = 0;
    std::vector<HICommand> commands;
};

}  // namespace controls_test
