// DesktopSubmenuTest.cpp - a submenu opened near the screen's right and bottom edges shows whole: flipped to
// the left of its parent and moved up, even when its definition places it where it was asked for; Escape
// typed with the pointer over the open menus closes them.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <thread>
#include <vector>

namespace {

using namespace desktop_test;

constexpr int16_t kPictureRow = 18, kPictureWidth = 260;   // pixels

// A definition of rows of pictures (plain grey bars here) that, like the application's picture menus, opens
// where it is asked to, whatever room the screen leaves there.
void AtTheRequest(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem)
{
    const int16_t rows = int16_t(CountMenuItems(menu));
    switch (message) {
    case kMenuSizeMsg:
        SetMenuWidth(menu, kPictureWidth);
        SetMenuHeight(menu, int16_t(rows * kPictureRow));
        break;
    case kMenuPopUpMsg:
        // The request's top is in h and its left in v, as the pop-up message gives them.
        *menuRect = Rect{hitPt.h, hitPt.v, int16_t(hitPt.h + rows * kPictureRow), int16_t(hitPt.v + kPictureWidth)};
        if (whichItem)
            *whichItem = menuRect->top;
        break;
    case kMenuDrawMsg:
        for (int16_t row = 0; row < rows; row++) {
            const Rect bar = {int16_t(menuRect->top + row * kPictureRow + 3), int16_t(menuRect->left + 4),
                              int16_t(menuRect->top + (row + 1) * kPictureRow - 3), int16_t(menuRect->right - 4)};
            PaintRect(&bar);
        }
        break;
    case kMenuFindItemMsg: {
        auto* data = reinterpret_cast<MenuTrackingData*>(whichItem);
        const bool inside = PtInRect(hitPt, menuRect);
        const int16_t row = inside ? int16_t((hitPt.v - menuRect->top) / kPictureRow) : int16_t(-1);
        data->itemSelected = data->itemUnderMouse = MenuItemIndex(row >= 0 && row < rows ? row + 1 : 0);
        data->itemRect = Rect{int16_t(menuRect->top + row * kPictureRow), menuRect->left,
                              int16_t(menuRect->top + (row + 1) * kPictureRow), menuRect->right};
        break;
    }
    case kMenuCalcItemMsg:
        if (whichItem)
            *menuRect = Rect{int16_t(menuRect->top + (*whichItem - 1) * kPictureRow), menuRect->left,
                             int16_t(menuRect->top + *whichItem * kPictureRow), menuRect->right};
        break;
    default:
        break;
    }
}

class DesktopSubmenus : public DesktopTest {};

TEST_F(DesktopSubmenus, ASubmenuNearTheScreensEdgesShowsWhole)
{
    // A window at the bottom right of the 1280 x 800 screen, a pop-up button in it whose first item holds a
    // submenu of pictures' names too wide and too tall for the room right of and below it.
    const Rect bounds = {600, 1060, 780, 1270};
    WindowRef window = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &bounds, &window), noErr);
    ShowWindow(window);
    const Rect buttonBox = {20, 20, 40, 180};
    ControlRef popup = 0;
    ASSERT_EQ(CreatePopupButtonControl(window, &buttonBox, CFSTR("Type"), &popup), noErr);
    MenuRef menu = GetControlPopupMenuHandle(popup);
    for (CFStringRef item : {CFSTR("Pictures"), CFSTR("Plain")})
        AppendMenuItemTextWithCFString(menu, item, 0, 0, nullptr);
    MenuRef pictures = nullptr;
    ASSERT_EQ(CreateNewMenu(7201, 0, &pictures), noErr);
    for (int i = 0; i < 12; i++)
        AppendMenuItemTextWithCFString(pictures, CFSTR("picture"), 0, 0, nullptr);
    MenuDefSpec custom{};
    custom.defProc = AtTheRequest;
    ASSERT_EQ(SetMenuDefinition(pictures, &custom), noErr);
    SetMenuItemHierarchicalMenu(menu, 1, pictures);
    SetControl32BitMaximum(popup, 2);
    SetControl32BitValue(popup, 1);
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    Point centre = {30, 100};
    WindowLocalToGlobal(window, &centre);

    std::vector<XTestRect> open;
    bool closed = false;
    std::thread hand([&] {
        XTestClick(centre.h, centre.v);
        if (XTestWaitForPopups(1)) {
            // Rest on the first item (under the pointer as the menu opens) until its submenu opens.
            const XTestRect first = XTestPopupWindows()[0];
            XTestMove(first.x + first.width / 2, first.y + 10);
            XTestSync();
            if (XTestWaitForPopups(2))
                open = XTestPopupWindows();

        }
        XTestTap(XK_Escape);   // with the pointer over the menus
        XTestSync();
        closed = XTestWaitForPopups(0);
        if (!closed) {   // a click in the window, away from the menus, closes them
            XTestClick(centre.h + 40, centre.v + 120);
            XTestWaitForPopups(0);
        }
    });
    RunLoopUntil([&] { return closed; }, 15);
    hand.join();
    EXPECT_TRUE(closed) << "Escape, typed with the pointer over the menus, closes them";
    ASSERT_EQ(open.size(), 2u) << "the submenu opened";
    const XTestRect* sub = &open[0];
    for (const XTestRect& r : open)   // the submenu is the taller
        if (r.height > sub->height)
            sub = &r;
    EXPECT_GE(sub->x, 0);
    EXPECT_LE(sub->x + sub->width, 1280) << "not cut at the screen's right: opened left of its parent";
    EXPECT_GE(sub->y, 0);
    EXPECT_LE(sub->y + sub->height, 800) << "not cut at the bottom: moved up";
    DisposeControl(popup);
    DisposeMenu(pictures);
    DisposeWindow(window);
}

}  // namespace
