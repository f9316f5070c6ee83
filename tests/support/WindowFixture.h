// WindowFixture.h - a real program window for a test: a hidden toolbox window whose reference constant is
// a fresh window-state record (1:1, no offsets, no scroll), disposed of with the fixture.
#pragma once

#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <new>

namespace test_support {

class WindowFixture {
public:
    static constexpr Rect kContent = {40, 40, 340, 440};   // 400 x 300 pixels

    // A window of the class whose procedure id is classProc (0: none), its content at content (global).
    explicit WindowFixture(ProcPtr classProc = 0, const Rect& content = kContent)
    {
        EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window), noErr);
        state = WStateHandle(NewHandleClear(sizeof(WStateRec)));
        new (*state) WStateRec();
        (**state).classProc = classProc;
        (**state).docIndex = -1;
        SetWRefCon(window, state.Id());
    }
    ~WindowFixture()
    {
        DisposeWindow(window);
        DisposeHandle(state);
    }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    WStateRec& State() const { return **state; }
    CGrafPtr Port() const { return GetWindowPort(window); }

    // The bounds of the window's update region (window-local); empty when nothing waits for an update.
    Rect UpdateBounds() const
    {
        RgnHandle rgn = NewRgn();
        GetWindowRegion(window, kWindowUpdateRgn, rgn);
        Rect bounds{};
        GetRegionBounds(rgn, &bounds);
        DisposeRgn(rgn);
        return bounds;
    }
    bool NeedsUpdate() const
    {
        Rect r = UpdateBounds();
        return !EmptyRect(&r);
    }
    void Validate() const
    {
        Rect all = {-32767, -32767, 32767, 32767};
        ValidWindowRect(window, &all);
    }

    DocWindow window = 0;
    WStateHandle state;
};

}  // namespace test_support
