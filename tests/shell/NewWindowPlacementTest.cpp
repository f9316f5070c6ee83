// NewWindowPlacementTest.cpp - File > New places each new document window within the area available for
// windows, a step down and right of the windows already there, never exactly on the last one; a window
// moved away frees its place for the next; closing the front one leaves the one behind current.
#include "tests/shell/AppCommandsFixture.h"

#include "shell/WindowPositioning.h"

#include <vector>

namespace {

using namespace app_commands;
using NewWindowPlacement = AppCommands;

DocWindow NewDocument()
{
    NoLoadDefault = 1;
    const int16_t made = NewItemDo(kNewCommand);
    NoLoadDefault = 0;
    return made ? GetCurrentDocumentWindow() : 0;
}

Rect Content(DocWindow window)
{
    Rect r{};
    GetWindowBounds(window, kWindowContentRgn, &r);
    return r;
}

TEST_F(NewWindowPlacement, EachNewWindowIsStaggeredWithinTheAvailableArea)
{
    CloseEveryDocument();
    std::vector<DocWindow> windows;
    for (int i = 0; i < 4; i++) {
        windows.push_back(NewDocument());
        ASSERT_NE(windows.back(), 0u);
    }
    Rect available{};
    QVGetAvailableWindowPositioningBounds(nullptr, windows[0], &available);
    for (size_t i = 0; i < windows.size(); i++) {
        const Rect r = Content(windows[i]);
        EXPECT_GE(r.top, available.top) << i;
        EXPECT_GE(r.left, available.left) << i;
        EXPECT_LE(r.bottom, available.bottom) << i;
        EXPECT_LE(r.right, available.right) << i;
        EXPECT_GT(r.bottom - r.top, 100) << i;
        if (i == 0)
            continue;
        const Rect last = Content(windows[i - 1]);
        EXPECT_GT(r.top, last.top) << i << ": below the last one";
        EXPECT_GT(r.left, last.left) << i << ": right of the last one";
        EXPECT_EQ(r.top - last.top, Content(windows[1]).top - Content(windows[0]).top) << i << ": one step";
    }

    // The first window moved away: its place is free again, and the next new window takes it.
    const Rect first = Content(windows[0]);
    MoveWindow(windows[0], int16_t(first.left + 200), int16_t(first.top + 150), false);
    const DocWindow next = NewDocument();
    ASSERT_NE(next, 0u);
    EXPECT_EQ(Content(next).top, first.top);
    EXPECT_EQ(Content(next).left, first.left);

    // Closing the front window leaves the one behind it the current document.
    DataWindClass(kMsgClose, next, nullptr);
    EXPECT_EQ(GetCurrentDocumentWindow(), windows[3]) << "the window behind is current";
    CloseEveryDocument();
    EXPECT_EQ(GetFrontWindowOfClass(kDocumentWindowClass, true), 0u) << "every window closed";
}

}  // namespace
