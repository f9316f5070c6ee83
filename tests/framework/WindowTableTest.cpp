// WindowTableTest.cpp - the window table keeps slots 0-5 where they are and the rest packed, grows by 5,
// shares the drawing-page window, and makes each kind of window from its 'WIND' resource or nib.
#include "tests/framework/WindowTableFixture.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/dialogs/Dialogs.h"

namespace {

// Opens and closes windows through GetANewWindow and DisposeOfAWindow and compares the whole slot
// list with an expected one. The table starts with ten slots: closing a window in one of the first
// six leaves a hole, while closing a later one moves the entries behind it down. Drawing pages are
// the exception, with several entries sharing one window that outlives them all. Windows a test
// leaves open are closed by the fixture, but foreign windows made directly through the toolbox
// must be disposed of by the test.
TEST_F(WindowTableTest, FixedSlotsStayAndLaterSlotsPack)
{
    std::vector<WindowRef> made;
    for (int i = 0; i < 9; ++i)
        made.push_back(Make(128, kWindowKindPlain));
    EXPECT_EQ(windowCount, 9);
    EXPECT_EQ(WindowsAllocated, 10);

    // Closing fixed slot 2 frees only that slot.
    ASSERT_EQ(DisposeOfAWindow(made[2]), 1);
    // Starts from the order of creation. After nine windows the tenth slot is still free, so a
    // free marker is added at the end to match the full table length.
    std::vector<WindowRef> expect = made;
    expect[2] = kFreeWindowSlot;
    expect.push_back(kFreeWindowSlot);
    EXPECT_EQ(Slots(), expect);

    // Closing slot 7 of 9 moves slot 8 down to 7 and frees slot 8.
    ASSERT_EQ(DisposeOfAWindow(made[7]), 1);
    expect[7] = made[8];
    expect[8] = kFreeWindowSlot;
    EXPECT_EQ(Slots(), expect);
    EXPECT_EQ(windowCount, 7);
    EXPECT_FALSE(IsValidWindowRef(made[7]));

    int16_t slot = -1;
    // The lookup returns the kind and stores the slot through the pointer. The slot must follow
    // the move from 8 to 7, so a slot number kept from before a close cannot be relied on.
    EXPECT_EQ(IsMyWindow(made[8], &slot), kWindowKindPlain);
    EXPECT_EQ(slot, 7);
    EXPECT_EQ(DisposeOfAWindow(made[7]), 0) << "no longer in the table";

    // A new window takes the free fixed slot first.
    WindowRef again = Make(128, kWindowKindPlain);
    EXPECT_EQ(Slots()[2], again);
}

// Ten windows fill the table exactly without growing it. The eleventh adds five slots, giving 15,
// and takes index 10, the first new one.
TEST_F(WindowTableTest, TheEleventhWindowGrowsTheTableByFive)
{
    for (int i = 0; i < 10; ++i)
        Make(128, kWindowKindPlain);
    EXPECT_EQ(WindowsAllocated, 10);
    WindowRef eleventh = Make(128, kWindowKindPlain);
    EXPECT_EQ(WindowsAllocated, 15);
    EXPECT_EQ(Slots()[10], eleventh);
    EXPECT_EQ(Slots()[11], kFreeWindowSlot);
}

// Each request adds an entry, from slot 6 on, although slots 0 to 5 are free. Each close removes
// one entry, so the count goes from 2 to 1 to 0 while the window itself stays valid for the next
// request.
TEST_F(WindowTableTest, DrawingPageRequestsShareOneWindowOutsideTheFixedSlots)
{
    WindowRef first = Make(128, kWindowKindDrawing);
    WindowRef second = Make(128, kWindowKindDrawing);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Slots()[6], first);
    EXPECT_EQ(Slots()[7], first);
    EXPECT_EQ(Slots()[0], kFreeWindowSlot);
    EXPECT_EQ(GetWindowKind(first), kStyleDocument);

    ASSERT_EQ(DisposeOfAWindow(first), 1);
    EXPECT_TRUE(IsValidWindowRef(first)) << "the shared window stays";
    EXPECT_EQ(windowCount, 1);
    ASSERT_EQ(DisposeOfAWindow(first), 1);
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(Slots()[6], kFreeWindowSlot);
    EXPECT_TRUE(IsValidWindowRef(first));
}

TEST_F(WindowTableTest, EachKindGetsItsWindowClassAndKind)
{
    struct Case {
        const char* what;
        int16_t resID, kind;
        WindowClass cls;
        int16_t carbonKind;
        WindowAttributes attributes;   // checked when not 0
        int16_t boundsFrom;            // 'WIND' whose bounds the content takes; 0: a nib's
    };
    // The resource number matters as well as the kind: the same palette kind gives a floating
    // window from 129 and a toolbar window from 139, and the tool palette comes from a nib for
    // 2003 but from a 'WIND' for 129.
    const Case cases[] = {
        {"data window from its nib", 128, kWindowKindData, kDocumentWindowClass, 8, 0, 0},
        {"as the data window", 128, kWindowKindData2, kDocumentWindowClass, 8, 0, 0},
        {"clipboard window", 128, kWindowKindPlain, kDocumentWindowClass, 6, 0x1F, 128},
        {"plain window", 128, kWindowKindPlain2, kDocumentWindowClass, 11, 0x1F, 128},
        {"floating palette", 129, kWindowKindFloat, kFloatingWindowClass, 30000, 0x9, 129},
        {"toolbar palette", 139, kWindowKindFloat, kToolbarWindowClass, 30000, 0, 139},
        {"bullet window from its nib", 128, kWindowKindBullet, kFloatingWindowClass, 30006, 0, 0},
        {"tool palette from its nib", 2003, kWindowKindToolPalette, kFloatingWindowClass, 30009, 0, 0},
        {"tool palette from another id", 129, kWindowKindToolPalette, kFloatingWindowClass, 30009, 0, 129},
    };
    // The windows stay open from one case to the next; nine of them still fit into the ten slots.
    for (const Case& c : cases) {
        WindowRef w = Make(c.resID, c.kind);
        ASSERT_NE(w, 0u) << c.what;
        EXPECT_EQ(GetWindowClassOf(w), c.cls) << c.what;
        EXPECT_EQ(GetWindowKind(w), c.carbonKind) << c.what;
        EXPECT_EQ(IsMyWindow(w, nullptr), c.kind) << c.what;
        EXPECT_FALSE(IsWindowVisible(w)) << c.what << ": the resource is not visible";
        ControlRef root = 0;
        EXPECT_EQ(GetRootControl(w, &root), noErr) << c.what;
        if (c.attributes) {
            WindowAttributes a = 0;
            GetWindowAttributes(w, &a);
            // Only the low five attribute bits are compared, so attributes outside them do not
            // affect the result.
            EXPECT_EQ(a & 0x1F, c.attributes) << c.what;
        }
        if (c.boundsFrom) {
            Rect expect = WindBounds(c.boundsFrom);
            Rect got = Content(w);
            EXPECT_TRUE(EqualRect(&got, &expect)) << c.what;
        }
    }
}

// The dialog number does not name a 'WIND' of its own: 9999 takes its bounds from 132, and 4321
// takes them from 140.
TEST_F(WindowTableTest, DialogsTakeTheirBoundsFromWIND132Or140)
{
    WindowRef large = Make(9999, kWindowKindDialog);
    WindowRef other = Make(4321, kWindowKindDialog);
    ASSERT_TRUE(large && other);
    Rect r132 = WindBounds(132), r140 = WindBounds(140);
    Rect got = Content(large);
    EXPECT_TRUE(EqualRect(&got, &r132));
    got = Content(other);
    EXPECT_TRUE(EqualRect(&got, &r140));
    EXPECT_TRUE(GetDialogFromWindow(other)) << "the classic dialog of the fallback items";
    EXPECT_EQ(CountDITL(GetDialogFromWindow(other)), 2);
    EXPECT_EQ(GetWindowKind(other), kStyleDialog);
    ASSERT_EQ(DisposeOfAWindow(other), 1);
    EXPECT_FALSE(GetDialogFromWindow(other));
}

TEST_F(WindowTableTest, RefusalsLeaveNoEntry)
{
    struct Case { const char* what; int16_t resID, kind; };
    const Case cases[] = {
        {"kind 5", 128, 5}, {"kind 8 (the root class maps it)", 139, 8}, {"kind 0", 128, 0},
        {"kind 12", 128, 12}, {"no such 'WIND'", 5555, kWindowKindPlain},
    };
    for (const Case& c : cases) {
        // Starts with a value that is not zero, to prove that a refusal clears the caller's
        // variable and does not merely leave it alone.
        WindowRef w = 0x1234;
        EXPECT_EQ(GetANewWindow(c.resID, c.kind, &w), 0) << c.what;
        EXPECT_EQ(w, 0u) << c.what;
    }
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(Slots(), std::vector<WindowRef>(10, kFreeWindowSlot));
}

TEST_F(WindowTableTest, LookupsAnswerOnlyForTableWindows)
{
    WindowRef foreign = 0;
    const Rect bounds = {100, 100, 200, 300};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &foreign), noErr);
    WindowRef mine = Make(128, kWindowKindPlain);
    EXPECT_EQ(IsMyWindow(foreign, nullptr), 0);
    EXPECT_EQ(IsMyWindow(kFreeWindowSlot, nullptr), 0) << "the free-slot marker is no window";

    CFStringRef title = CFStringCreateWithCString(nullptr, "Caf\xC3\xA9", kCFStringEncodingUTF8);
    SetWindowTitleWithCFString(mine, title);
    // Both windows get the same title, so finding the right one shows that the search is limited
    // to windows in the table.
    SetWindowTitleWithCFString(foreign, title);
    CFRelease(title);
    WindowRef found = 0;
    // The literal is split because C, a and f are hex digits and would otherwise be read as part
    // of the \x05 escape. The length is 5 bytes, since the accented letter takes two.
    EXPECT_EQ(NameToWindow(reinterpret_cast<const unsigned char*>("\x05" "Caf\xC3\xA9"), &found), 1);
    EXPECT_EQ(found, mine);
    EXPECT_EQ(NameToWindow(reinterpret_cast<const unsigned char*>("\x05" "caf\xC3\xA9"), &found), 0)
        << "case counts";

    EXPECT_EQ(FindAControl(mine, 7), 0u) << "no sub-controls";
    ControlRef root = 0, a = 0, b = 0;
    GetRootControl(mine, &root);
    const Rect r = {10, 10, 30, 90};
    CreatePushButtonControl(mine, &r, nullptr, &a);
    CreatePushButtonControl(mine, &r, nullptr, &b);
    // Both buttons get the same reference number, 7, to show which one wins: the search returns
    // the one created last.
    SetControlReference(a, reinterpret_cast<SRefCon>(intptr_t(7)));
    SetControlReference(b, reinterpret_cast<SRefCon>(intptr_t(7)));
    EXPECT_EQ(FindAControl(mine, 7), b) << "the last one first";
    EXPECT_EQ(FindAControl(mine, 8), 0u);
    ActivateControls(mine, false);
    // A highlight of 255 is how the Control Manager marks an inactive control, and 0 marks a
    // normal active one.
    EXPECT_EQ(GetControlHilite(a), 255);
    ActivateControls(mine, true);
    EXPECT_EQ(GetControlHilite(b), 0);
    DisposeWindow(foreign);
}

}  // namespace
