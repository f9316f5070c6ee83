// DesktopDragAwayTest.cpp - a toolbox drag that leaves the program's windows goes on as the desktop's drag
// (real pointer input): let go over the bare desktop, where nothing takes it, it is not taken; brought back
// and let go over another of the program's windows at once, before the drag's watch sees it come back, the
// toolbox receives it there as its own drag.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "toolbox/drag/Drag.h"
#include "toolbox/events/Events.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace desktop_test;

struct DropSeen {
    bool received = false;
    WindowRef window = 0;
    DragAttributes attributes = 0;
};

OSErr RecordDrop(WindowRef window, void* refCon, DragRef drag)
{
    auto* seen = static_cast<DropSeen*>(refCon);
    seen->received = true;
    seen->window = window;
    GetDragAttributes(drag, &seen->attributes);
    return noErr;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class DesktopDragAway : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        const Rect a = {100, 100, 200, 300}, b = {100, 500, 200, 700};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &a, &first_), noErr);
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &b, &second_), noErr);
        ShowWindow(first_);
        ShowWindow(second_);
        ASSERT_EQ(WaitForScreenToMatch(first_), 0);
        ASSERT_EQ(WaitForScreenToMatch(second_), 0);
        ASSERT_EQ(InstallReceiveHandler(RecordDrop, second_, &seen_), noErr);
        ASSERT_EQ(NewDrag(&drag_), noErr);
        const std::u16string text = u"1\t2";
        ASSERT_EQ(AddDragItemFlavor(drag_, 1, FOUR_CHAR_CODE("utxt"), text.data(), Size(text.size() * 2), 0), noErr);
        outline_ = NewRgn();
        SetRectRgn(outline_, 180, 140, 220, 160);
    }
    void TearDown() override
    {
        RemoveReceiveHandler(RecordDrop, second_);
        DisposeRgn(outline_);
        DisposeDrag(drag_);
        DisposeWindow(first_);
        DisposeWindow(second_);
        // The drag's icon goes once GTK has finished the drag: no later test sees a pop-up of it.
        EXPECT_TRUE(RunLoopUntil([] { return XTestPopupWindows().empty(); }, 5));
        DesktopTest::TearDown();
    }

    // A press in the first window, then, on the hand's thread, moves out to the bare desktop between the two
    // windows, where the desktop's drag begins, and the rest of the gesture; the drag tracked meanwhile.
    OSErr Drag(const std::function<void()>& rest)
    {
        XTestMove(200, 150);
        XTestSync();
        RunLoopFor(0.1);
        XTestButton(1, true);
        XTestSync();
        if (!RunLoopUntil([] { return Button() != 0; }))
            return paramErr;
        std::thread hand([&] {
            for (int step = 1; step <= 10; ++step) {
                XTestMove(200 + 200 * step / 10, 150);
                XTestSync();
                Pause(60);
            }
            Pause(500);
            rest();
        });
        EventRecord event{};
        event.what = mouseDown;
        event.where = {150, 200};
        const OSErr result = TrackDrag(drag_, &event, outline_);
        hand.join();
        return result;
    }

    WindowRef first_ = 0, second_ = 0;
    DragRef drag_ = nullptr;
    RgnHandle outline_ = nullptr;
    DropSeen seen_;
};

TEST_F(DesktopDragAway, LetGoOverTheBareDesktopItIsNotTaken)
{
    const OSErr result = Drag([] {
        XTestMove(400, 450);
        XTestSync();
        Pause(500);
        XTestButton(1, false);
        XTestSync();
    });
    EXPECT_EQ(result, userCanceledErr) << "nothing took the drop";
    RunLoopFor(0.3);
    EXPECT_FALSE(seen_.received);
}

TEST_F(DesktopDragAway, BroughtBackAndLetGoAtOnceOverAnotherWindowTheToolboxReceivesItThere)
{
    const OSErr result = Drag([] {
        XTestMove(600, 150);
        XTestButton(1, false);
        XTestSync();
    });
    EXPECT_EQ(result, noErr);
    EXPECT_TRUE(seen_.received) << "the second window's receive handler";
    EXPECT_EQ(seen_.window, second_);
    EXPECT_TRUE(seen_.attributes & kDragInsideSenderApplication) << "received as the toolbox's own drag, "
                                                                    "not as text from another program";
    RunLoopFor(0.3);
}

}  // namespace
