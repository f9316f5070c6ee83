// WindowTableFixture.h - the application's resource file open and a fresh window table; every window the
// table still holds, and the shared drawing-page window, is closed afterwards, and no input is left held.
#pragma once

#include "framework/WindowTable.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <vector>

class WindowTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetScreens();
        resFile_ = OpenApplicationResFile();
        ASSERT_GE(resFile_, 0);
        ASSERT_EQ(InitWindowStorage(), 1);
    }
    void TearDown() override
    {
        while (windowCount > 0) {
            WindowRef w = kFreeWindowSlot;
            for (int16_t i = 0; i < WindowsAllocated && w == kFreeWindowSlot; ++i)
                w = (*Windows)[i].window;
            if (w == kFreeWindowSlot || !DisposeOfAWindow(w))
                break;
        }
        // The shared drawing-page window outlives its last entry in the table: it goes with the test.
        if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
            DisposeWindow(gSharedDrawingWindow);
        gSharedDrawingWindow = 0;
        CloseResFile(resFile_);
        HeadlessResetInput();   // a posted click or key leaves its modifiers held for the tests after it
    }
    // The windows of the table, slot by slot (kFreeWindowSlot for a free slot).
    static std::vector<WindowRef> Slots()
    {
        std::vector<WindowRef> slots;
        for (int16_t i = 0; i < WindowsAllocated; ++i) {
            const WindowRef window = (*Windows)[i].window;   // by value: the table entry is packed
            slots.push_back(window);
        }
        return slots;
    }
    static WindowRef Make(int16_t resID, int16_t kind)
    {
        WindowRef w = 0;
        EXPECT_EQ(GetANewWindow(resID, kind, &w), 1) << "'WIND' " << resID << " kind " << kind;
        return w;
    }
    // The content bounds of 'WIND' id.
    static Rect WindBounds(int16_t id)
    {
        Handle h = GetResource(FOUR_CHAR_CODE("WIND"), id);
        EXPECT_TRUE(h) << "'WIND' " << id;
        if (!h)
            return {};
        const auto* p = reinterpret_cast<const uint8_t*>(*h);
        return {int16_t(p[0] << 8 | p[1]), int16_t(p[2] << 8 | p[3]), int16_t(p[4] << 8 | p[5]),
                int16_t(p[6] << 8 | p[7])};
    }
    static Rect Content(WindowRef w)
    {
        Rect r{};
        GetWindowBounds(w, kWindowContentRgn, &r);
        return r;
    }

    int16_t resFile_ = -1;
};
