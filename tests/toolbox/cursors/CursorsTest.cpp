// CursorsTest.cpp - theme and classic cursor numbers, 'CURS' handles, hiding levels, as the display sees them.
#include "toolbox/cursors/Cursors.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"

#include <gtest/gtest.h>

// The two numberings overlap: 4 is the I-beam to SetThemeCursor but the watch to GetCursor, so a
// number given to the wrong call still names a valid, different shape.
TEST(Cursors, ThemeFourIsTheIBeamAndCursorFourIsTheWatch)
{
    struct Case { ThemeCursor theme; DisplayCursorShape want; };
    const Case cases[] = {{kThemeArrowCursor, DisplayCursorShape::Arrow}, {kThemeIBeamCursor, DisplayCursorShape::IBeam},
                          {kThemeCrossCursor, DisplayCursorShape::Crosshair}, {kThemeWatchCursor, DisplayCursorShape::Watch},
                          {kThemePointingHandCursor, DisplayCursorShape::PointingHand}};
    for (const Case& c : cases) {
        EXPECT_EQ(SetThemeCursor(c.theme), noErr);
        EXPECT_EQ(HeadlessCurrentCursor().shape, c.want) << c.theme;
    }
    // The refused number must leave the last shape set, which is the pointing hand because it ends
    // the table above. A case added after it changes what the next check has to expect.
    EXPECT_EQ(SetThemeCursor(99), themeBadCursorIndexErr);
    EXPECT_EQ(HeadlessCurrentCursor().shape, DisplayCursorShape::PointingHand) << "a bad number changes nothing";

    // Parallel to shapes below: entry i of one belongs to entry i of the other, and the loop's
    // bound of 4 must follow their length.
    const int16_t ids[] = {iBeamCursor, crossCursor, plusCursor, watchCursor};
    const DisplayCursorShape shapes[] = {DisplayCursorShape::IBeam, DisplayCursorShape::Crosshair,
                                         DisplayCursorShape::Plus, DisplayCursorShape::Watch};
    for (int i = 0; i < 4; i++) {
        CursHandle h = GetCursor(ids[i]);
        ASSERT_TRUE(h) << ids[i];
        EXPECT_EQ(GetCursor(ids[i]), h) << "one handle per id";
        // The handle is dereferenced once, since SetCursor takes a pointer to the Cursor. A
        // standard image must come out as its named shape, not as Custom.
        SetCursor(*h);
        EXPECT_EQ(HeadlessCurrentCursor().shape, shapes[i]) << ids[i];
        EXPECT_EQ(HeadlessCurrentCursor().hotSpot.v, (**h).hotSpot.v);
    }
    EXPECT_FALSE(GetCursor(31000)) << "no such resource";

    Cursor own{};
    // A Point is {v, h}, so the hot spot {0, 3} is row 0, column 3. An image matching no standard
    // cursor arrives as Custom, with its rows readable by the display.
    own.data[0] = own.mask[0] = 0xFFFF;
    own.hotSpot = {0, 3};
    SetCursor(&own);
    EXPECT_EQ(HeadlessCurrentCursor().shape, DisplayCursorShape::Custom);
    EXPECT_EQ(HeadlessCurrentCursor().data[0], 0xFFFF);
    EXPECT_EQ(HeadlessCurrentCursor().hotSpot.h, 3);
    InitCursor();
    EXPECT_EQ(HeadlessCurrentCursor().shape, DisplayCursorShape::Arrow);
}

// Hiding is counted. From 0, two hides give -2, one show gives -1, still hidden, and the second
// show gives 0, visible.
TEST(Cursors, HidingNests)
{
    InitCursor();
    HideCursor();
    HideCursor();
    ShowCursor();
    EXPECT_FALSE(HeadlessCurrentCursor().visible);
    ShowCursor();
    EXPECT_TRUE(HeadlessCurrentCursor().visible);
    ShowCursor();   // never above shown
    // If the extra show had raised the level to 1, this hide would only bring it back to 0 and the
    // cursor would still be visible.
    HideCursor();
    EXPECT_FALSE(HeadlessCurrentCursor().visible);
    SetThemeCursor(kThemeIBeamCursor);
    EXPECT_FALSE(HeadlessCurrentCursor().visible) << "a new shape stays hidden";
    // One hide is still outstanding here, so InitCursor has to reset the level outright.
    InitCursor();
    EXPECT_TRUE(HeadlessCurrentCursor().visible);
}

TEST(Cursors, AnObscuredCursorShowsAgainWhenTheMouseMoves)
{
    HeadlessResetInput();
    InitCursor();
    SetThemeCursor(kThemeIBeamCursor);
    // Empties the queue without waiting. Events are pulled off it, so the caller owns each one and
    // must release it.
    auto receiveAll = [] {
        EventRef event = nullptr;
        while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event) == noErr)
            ReleaseEvent(event);
    };
    DisplayInputRec input;
    input.where = {40, 50};
    struct Case {
        const char* what;
        DisplayInputKind kind;
        bool showsAgain;
    };
    for (const Case& c : {Case{"a key", DisplayInputKind::KeyDown, false}, Case{"a press", DisplayInputKind::MouseDown, false},
                          Case{"a move", DisplayInputKind::MouseMoved, true}, Case{"a drag", DisplayInputKind::MouseDragged, true}}) {
        ObscureCursor();
        EXPECT_TRUE(HeadlessCurrentCursor().obscured) << c.what;
        EXPECT_EQ(HeadlessCurrentCursor().shape, DisplayCursorShape::IBeam) << "the shape is kept";
        input.kind = c.kind;
        HeadlessPostInput(input);
        // The check comes after the posted input has been received as an event, not straight after
        // the post.
        receiveAll();
        EXPECT_EQ(HeadlessCurrentCursor().obscured, !c.showsAgain) << c.what;
        HeadlessResetInput();
        InitCursor();
        SetThemeCursor(kThemeIBeamCursor);
    }
    // Obscuring leaves the hiding level alone: a hidden cursor stays hidden after the move.
    HideCursor();
    ObscureCursor();
    input.kind = DisplayInputKind::MouseMoved;
    HeadlessPostInput(input);
    receiveAll();
    EXPECT_FALSE(HeadlessCurrentCursor().obscured);
    EXPECT_FALSE(HeadlessCurrentCursor().visible);
    InitCursor();
    HeadlessResetInput();
}
