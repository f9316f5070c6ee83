// InterfaceUtilitiesTest.cpp - menu marks and enabling by mask, rectangle helpers, and windows placed on
// the screens.
#include "framework/InterfaceUtilities.h"

#include "drawing/core/DrawingSetup.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds menu 300 with the given number of identically titled items. The \x04 in both titles is
// the length byte of a Pascal string. The caller disposes of the menu.
MenuRef MenuOf(int items)
{
    MenuRef menu = NewMenu(300, reinterpret_cast<const unsigned char*>("\x04Test"));
    for (int i = 0; i < items; ++i)
        AppendMenuItemText(menu, reinterpret_cast<const unsigned char*>("\x04Item"));
    return menu;
}

// Forty items are used so that the numbers run past the 32 bits of the mask and show that it wraps
// round.
TEST(InterfaceUtilities, MenuItemsFollowTheirMaskBits)
{
    MenuRef menu = MenuOf(40);
    // Item 33 gives (33 - 1) mod 32 = 0 and item 35 gives 2, so both share the set bits with items
    // 1 and 3. Item 32 looks at bit 31 and item 40 at bit 7, which are clear.
    SetEnable(menu, 0x00000005);   // bits 0 and 2
    for (int item : {1, 3, 33, 35})
        EXPECT_TRUE(IsMenuItemEnabled(menu, MenuItemIndex(item))) << item << ": bit (item - 1) mod 32";
    for (int item : {2, 4, 32, 34, 40})
        EXPECT_FALSE(IsMenuItemEnabled(menu, MenuItemIndex(item))) << item;
    SetEnable(0, 0xFFFFFFFF);   // a null menu is left alone

    // Bits 1 and 31 are set. Bit 1 marks items 2 and 34, bit 31 marks item 32; the other items
    // must come back with noMark.
    SetCheck(menu, 0x80000002, checkMark);
    CharParameter mark = 0;
    for (int item = 1; item <= 40; ++item) {
        GetItemMark(menu, MenuItemIndex(item), &mark);
        bool want = item == 2 || item == 32 || item == 34;
        EXPECT_EQ(mark, want ? checkMark : noMark) << item;
    }

    // The marks on 2, 32 and 34 are deliberately still there: marking item 7 has to take them away
    // as well.
    SetItemCheck(menu, 7, checkMark);
    for (int item = 1; item <= 40; ++item) {
        GetItemMark(menu, MenuItemIndex(item), &mark);
        EXPECT_EQ(mark, item == 7 ? checkMark : noMark) << item;
    }
    SetItemCheck(menu, -1, checkMark);
    for (int item = 1; item <= 40; ++item) {
        GetItemMark(menu, MenuItemIndex(item), &mark);
        EXPECT_EQ(mark, noMark) << item << ": -1 clears every mark";
    }
    DisposeMenu(menu);
}

TEST(InterfaceUtilities, RectangleHelpers)
{
    struct Case {
        Rect a, b;
        bool meet;
    };
    // A Rect lists top, left, bottom, right, so {0, 10, 10, 20} starts at h = 10. Touching edges
    // or corners do not count as meeting.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false},   // share the edge h = 10
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false},   // share the edge v = 10
        {{0, 0, 10, 10}, {10, 10, 20, 20}, false},  // share a corner
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(+Intersect(&c.a, &c.b), c.meet) << c.b.top << "," << c.b.left;
        // The answer must not depend on which rectangle comes first, including when one lies
        // inside the other.
        EXPECT_EQ(+Intersect(&c.b, &c.a), c.meet);
    }

    // Both pairs are the wrong way round, top 30 over bottom 10 and left 40 over right 20, so each
    // pair has to be swapped.
    Rect reversed = {30, 40, 10, 20};
    EXPECT_EQ(NormalRect(&reversed), 1);
    EXPECT_EQ(+reversed.top, 10);
    EXPECT_EQ(+reversed.left, 20);
    EXPECT_EQ(+reversed.bottom, 30);
    EXPECT_EQ(+reversed.right, 40);

    const Rect box = {10, 20, 30, 40};
    struct Pin {
        Point in, out;
    };
    // Points are v first, then h. For {15, 100} v is already between 10 and 30 and stays, while h
    // is pulled back to 40. The corner {30, 40} stays put, so the bottom and right edges count as
    // inside.
    const Pin pins[] = {{{0, 0}, {10, 20}}, {{50, 50}, {30, 40}}, {{30, 40}, {30, 40}}, {{15, 100}, {15, 40}}};
    for (const Pin& p : pins) {
        Point pt = p.in;
        EXPECT_EQ(PinToRect(&pt, &box), 1);
        EXPECT_EQ(+pt.v, p.out.v);
        EXPECT_EQ(+pt.h, p.out.h);
    }
}

TEST(InterfaceUtilities, ClipSaveRestoreAndSection)
{
    test_support::WindowFixture w;
    SetPort(w.Port());
    const Rect clip = {10, 10, 100, 200};
    ClipRect(&clip);
    RgnHandle saved = nullptr;
    // The wide clip has to be saved before the narrow one replaces it, because RestoreClip later
    // brings back what is held here.
    SaveClip(&saved);
    const Rect narrow = {0, 0, 5, 5};
    ClipRect(&narrow);

    Rect r = {50, 150, 150, 300};
    EXPECT_FALSE(SectClip(&r)) << "outside the narrow clip";
    RestoreClip(saved);
    // Set afresh because SectClip writes the section into its argument. With the clip {10, 10,
    // 100, 200} back, the bottom is cut from 150 to 100 and the right from 300 to 200.
    r = {50, 150, 150, 300};
    EXPECT_TRUE(SectClip(&r));
    EXPECT_EQ(+r.top, 50);
    EXPECT_EQ(+r.left, 150);
    EXPECT_EQ(+r.bottom, 100);
    EXPECT_EQ(+r.right, 200);
}

class WindowPlacement : public ::testing::Test {
protected:
    // The screen list outlives a single test, so it is put back here to keep one test's layout
    // from reaching the next.
    void TearDown() override { HeadlessResetScreens(); }
};

TEST_F(WindowPlacement, CenterOnMainScreen)
{
    const ScreenDeviceRec screens[] = {{{0, 0, 800, 1200}, 32, false, 22}};
    ASSERT_EQ(HeadlessSetScreens(screens, 1), noErr);

    Rect r = {0, 0, 200, 400};
    // The left edge is (1200 - 400) / 2 = 400, and the width of 400 puts the right edge at 800.
    CenterOnMainScreen(&r, 0);
    EXPECT_EQ(+r.left, 400);
    EXPECT_EQ(+r.right, 800);
    EXPECT_EQ(+r.top, 0) << "without the flag only the width is centred";

    r = {0, 0, 200, 400};
    CenterOnMainScreen(&r, 1);
    EXPECT_EQ(+r.top, 80) << "22 + (778 - 22 - 200) / 2 = 300, moved up to 80";
    EXPECT_EQ(+r.bottom, 280);

    r = {0, 0, 2000, 400};
    CenterOnMainScreen(&r, 1);
    EXPECT_LE(+r.top, 80) << "taller than the screen";
    EXPECT_EQ(+r.bottom - r.top, 2000);

    r = {0, 0, 700, 400};
    CenterOnMainScreen(&r, 1);
    // This comes to 22 + 28 = 50, which is already above the limit of 80, so the centred place is
    // kept.
    EXPECT_EQ(+r.top, 22 + (778 - 22 - 700) / 2);
}

TEST_F(WindowPlacement, ScreensByPoint)
{
    // The second screen starts at h = 1200, where the main one ends, and has no menu bar height to
    // take off.
    const ScreenDeviceRec screens[] = {{{0, 0, 800, 1200}, 32, false, 22}, {{0, 1200, 600, 2000}, 8, true, 0}};
    ASSERT_EQ(HeadlessSetScreens(screens, 2), noErr);
    Rect r;
    // The result tells whether the main screen was used: 1 here and for the point on no screen, 0
    // for the second screen.
    EXPECT_EQ(GetMenuBoundsRect(Point{100, 100}, &r), 1);
    EXPECT_EQ(+r.top, 22) << "below the menu bar on the main screen";
    EXPECT_EQ(GetMenuBoundsRect(Point{100, 1500}, &r), 0);
    EXPECT_EQ(+r.top, 0);
    EXPECT_EQ(+r.left, 1200);
    EXPECT_EQ(GetMenuBoundsRect(Point{5000, 5000}, &r), 1) << "no screen: the main one";

    EXPECT_EQ(getNumDeviceColors(Point{100, 100}), 32);
    EXPECT_EQ(getNumDeviceColors(Point{600, 2000}), 8) << "edges included";
    // Off the screens the answer is 0, with no fallback to the main screen as GetMenuBoundsRect
    // has.
    EXPECT_EQ(getNumDeviceColors(Point{5000, 5000}), 0);
}

TEST_F(WindowPlacement, PositionWindowFallsBackWhenTheWantedPlaceHangsOffTheScreen)
{
    const ScreenDeviceRec screens[] = {{{0, 0, 800, 1200}, 32, false, 22}};
    ASSERT_EQ(HeadlessSetScreens(screens, 1), noErr);
    test_support::WindowFixture w;   // content 400 x 300
    Rect content;

    PositionWindow(w.window, Point{100, 200}, Point{60, 50});
    GetWindowBounds(w.window, kWindowContentRgn, &content);
    EXPECT_EQ(+content.top, 100);
    EXPECT_EQ(+content.left, 200);

    // A content of 400 x 300 placed at v 700, h 1000 would pass both the bottom edge at 800 and
    // the right edge at 1200.
    PositionWindow(w.window, Point{700, 1000}, Point{60, 50});
    GetWindowBounds(w.window, kWindowContentRgn, &content);
    EXPECT_EQ(+content.top, 60) << "the fallback";
    EXPECT_EQ(+content.left, 50);

    // Now the fallback hangs off the screen too, so neither place can be used as given. The
    // structure region is measured because the frame has to fit as well as the content.
    PositionWindow(w.window, Point{700, 1000}, Point{600, 1000});
    Rect structure;
    GetWindowBounds(w.window, kWindowStructureRgn, &structure);
    EXPECT_LE(+structure.bottom, 800) << "still brought onto the screen";
    EXPECT_LE(+structure.right, 1200);
}

}  // namespace

namespace {

struct Comment {
    int16_t kind;
    std::vector<uint8_t> bytes;
};
// The comment procedure has no argument for a context, so what it sees is gathered in a global
// that must be cleared before each recording.
std::vector<Comment> gComments;

// Stands in for the port's comment procedure. The bytes are copied so the record does not depend
// on the handle afterwards; a null handle or a size of 0 leaves them empty.
void RecordComment(int16_t kind, int16_t size, Handle data)
{
    Comment c{kind, {}};
    if (data && size > 0)
        c.bytes.assign(reinterpret_cast<uint8_t*>(*data), reinterpret_cast<uint8_t*>(*data) + size);
    gComments.push_back(c);
}

// Lays out two 32-bit values with the high byte first, whatever the byte order of the machine:
// 0x00300000 becomes 00 30 00 00.
std::vector<uint8_t> BE32(uint32_t a, uint32_t b)
{
    return {uint8_t(a >> 24), uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a),
            uint8_t(b >> 24), uint8_t(b >> 16), uint8_t(b >> 8), uint8_t(b)};
}

}   // namespace

TEST(InterfaceUtilities, TurnedLabelsRecordTheRotatedTextComments)
{
    test_support::WindowFixture w;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(w.Port());
    CQDProcs procs;
    // The standard procedures are filled in first, so that only comments are diverted and other
    // drawing goes on as usual.
    SetStdCProcs(&procs);
    procs.commentProc = RecordComment;
    SetPortGrafProcs(w.Port(), &procs);

    // A label 100 points wide and 40 high at (100, 200) points, in LCS (256 to the point).
    const LargeRectRec bounds = {25600, 51200, 25600 + 40 * 256, 51200 + 100 * 256};
    struct Case {
        uint32_t turn;
        uint8_t angle;
        LargeRectRec unrotated;   // where the text record moves
    };
    // The bounds are 10240 high and 25600 wide about the centre (30720, 64000). Swapped, the half
    // height is 12800 and the half width 5120, giving 17920 to 43520 and 58880 to 69120.
    const LargeRectRec quarter = {17920, 58880, 43520, 69120};   // same centre, width and height swapped
    const Case cases[] = {{0x40000, 90, quarter}, {0x80000, 0x0E, quarter}, {0xC0000, 180, bounds}};
    for (const Case& c : cases) {
        gComments.clear();
        ElementRec element{};
        element.flags = c.turn;
        element.bounds = bounds;
        TXHandle text(NewHandleClear(sizeof(TXRec)));
        (**text).flags = 0x8003;
        (**text).destRect = {0, 0, 2560, 2560};
        Point q{};
        LargeToLocal(w.window, c.unrotated.top, c.unrotated.left, &q);
        // The pen is put 3 to the right of and 2 below the moved record's corner; the same 3 and 2
        // come off the expected centre below.
        MoveTo(int16_t(q.h + 3), int16_t(q.v + 2));
        const LargeRectRec update = LUpdateRect;
        Rect clipBefore{}, clipAfter{};
        RgnHandle clip = NewRgn();
        GetClip(clip);
        GetRegionBounds(clip, &clipBefore);

        EXPECT_EQ(+TxLabelPicCommentOn(w.window, &element, text), 0);
        ASSERT_EQ(gComments.size(), 3u) << c.turn;
        EXPECT_EQ(+gComments[0].kind, 152);
        EXPECT_TRUE(gComments[0].bytes.empty());
        EXPECT_EQ(+gComments[1].kind, 150);
        const uint8_t hi = c.turn == 0x80000 ? 0x01 : 0x00;   // 270 is 0x010E
        EXPECT_EQ(gComments[1].bytes, (std::vector<uint8_t>{0, 0, hi, c.angle, 1, 0})) << c.turn;
        EXPECT_EQ(+gComments[2].kind, 154);
        // LCS has 256 units to the point and the comment 65536, hence the factor of 256. For a
        // quarter turn the centre is 50 down and 20 across, less the pen's 2 and 3: 48 and 17
        // points.
        const int32_t height = c.unrotated.bottom - c.unrotated.top, width = c.unrotated.right - c.unrotated.left;
        EXPECT_EQ(gComments[2].bytes, BE32(uint32_t(height / 2 * 256 - 2 * 65536), uint32_t(width / 2 * 256 - 3 * 65536)))
            << c.turn << ": the centre relative to the pen, vertical first";
        EXPECT_EQ(+(**text).destRect.top, +c.unrotated.top);
        EXPECT_EQ(+(**text).destRect.left, +c.unrotated.left);
        EXPECT_EQ(+(**text).flags, 0x0003) << "only the bits of 0x01EF are kept after the drawing";
        EXPECT_EQ(+LUpdateRect.top, update.top) << "the update rectangle is restored";
        GetClip(clip);
        GetRegionBounds(clip, &clipAfter);
        EXPECT_EQ(+clipAfter.bottom, clipBefore.bottom) << "the clip is restored";
        EXPECT_EQ(+clipAfter.right, clipBefore.right);
        DisposeRgn(clip);
        DisposeHandle(text);
    }

    gComments.clear();
    ElementRec flat{};
    flat.bounds = bounds;
    TXHandle text(NewHandleClear(sizeof(TXRec)));
    EXPECT_EQ(+TxLabelPicCommentOn(w.window, &flat, text), 1);
    EXPECT_TRUE(gComments.empty()) << "an element that is not turned records nothing";
    DisposeHandle(text);
    // The port holds a pointer to the local procs, which goes out of scope before the window does,
    // so it must be taken out first.
    SetPortGrafProcs(w.Port(), nullptr);
    SetPort(saved);
}
