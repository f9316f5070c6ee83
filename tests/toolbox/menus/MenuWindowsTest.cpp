// MenuWindowsTest.cpp - open menus in popup windows (above every window, out of the window list, gone
// when closed), the standard menu's picture against a committed golden, menus taller than the screen
// scrolling to the item picked, and bevel-button menus sending their items' commands.
//
// The golden picture is compared as the control goldens are: a channel off by more than kChannelSlack
// counts, and a few such pixels (fonts differ between machines) pass. A picture that does not match is
// written to <build>/golden-actual/menus-<name>.png for review; the test never writes a golden.
#include "toolbox/menus/Menus.h"

#include "tests/toolbox/controls/ControlsTestSupport.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Compared with >, so a channel exactly 40 counts off still passes.
constexpr int kChannelSlack = 40;      // of 255
// The limit is cut to a whole number of pixels: a picture 120 wide and 90 high has 10800 pixels,
// and 0.004 of that is 43.2, so 43 may differ and 44 may not.
constexpr double kPixelSlack = 0.004;  // of the picture's pixels

// Items are numbered from 1 in the order of texts. The caller owns the menu and has to dispose of
// it; the MenuWindows tests do so by putting it in made.
MenuRef MenuOf(MenuID id, std::initializer_list<const char*> texts) {
    MenuRef m;
    EXPECT_EQ(CreateNewMenu(id, 0, &m), noErr);
    for (const char* t : texts) {
        CFStringRef s = CFStringCreateWithUTF8(t);
        AppendMenuItemTextWithCFString(m, s, 0, 0, nullptr);
        // The string can go at once because the menu keeps its own copy of the text.
        CFRelease(s);
    }
    return m;
}

// Keeps the order of HeadlessWindowList, front to back, so with a submenu open index 0 is the
// submenu and index 1 the menu it hangs from.
std::vector<HeadlessWindowInfo> Popups() {
    std::vector<HeadlessWindowInfo> out;
    for (const HeadlessWindowInfo& info : HeadlessWindowList())
        if (info.popup) out.push_back(info);
    return out;
}

// Runs probe each time tracking targets an item (kEventMenuTargetItem at the application), while the
// menus are open; removed with the object.
class WhileOpen {
public:
    // The handler is given this object's address, so the object must stay where it is and live
    // through the tracking call. The tests declare it as a local ahead of PopUpMenuSelect.
    explicit WhileOpen(std::function<void(MenuRef, MenuItemIndex)> probe) : probe_(std::move(probe)) {
        const EventTypeSpec spec = {kEventClassMenu, kEventMenuTargetItem};
        InstallEventHandler(GetApplicationEventTarget(), Handler, 1, &spec, this, &handler_);
    }
    ~WhileOpen() { RemoveEventHandler(handler_); }

private:
    // Static because the event manager calls a plain function; self is the user data passed at
    // installation and leads back to the object.
    static OSStatus Handler(EventHandlerCallRef, EventRef event, void* self) {
        MenuRef menu;
        MenuItemIndex item = 0;
        GetEventParameter(event, kEventParamDirectObject, typeMenuRef, nullptr, sizeof menu, nullptr, &menu);
        GetEventParameter(event, kEventParamMenuItemIndex, typeMenuItemIndex, nullptr, sizeof item, nullptr, &item);
        static_cast<WhileOpen*>(self)->probe_(menu, item);
        // Reporting the event as not handled lets it go on to other handlers, so watching does not
        // change how the menu tracks.
        return eventNotHandledErr;
    }
    std::function<void(MenuRef, MenuItemIndex)> probe_;
    EventHandlerRef handler_ = nullptr;
};

// Tests script the user's choices first, then call PopUpMenuSelect, and look at the open menus
// from a WhileOpen probe, since the popups are gone by the time the call returns.
class MenuWindows : public ::testing::Test {
protected:
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override {
        for (MenuRef m : made) DisposeMenu(m);
        HeadlessResetInput();
    }
    // Filled by a test as soon as its menus exist. TearDown also runs after a failed ASSERT has
    // left the test body early, so the menus are disposed of on that path too.
    std::vector<MenuRef> made;
};

TEST_F(MenuWindows, OpenMenusShowInPopupsAboveEveryWindowAndOutsideTheList) {
    // Rect fields run top, left, bottom, right. The menu opens at top 200, left 300, which lies
    // inside both windows, so the popup covers them and FindWindow has a real window to find
    // beneath it.
    const Rect docBounds = {100, 100, 500, 700}, modalBounds = {150, 150, 300, 400};
    WindowRef doc = 0, modal = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &docBounds, &doc), noErr);
    ASSERT_EQ(CreateNewWindow(kModalWindowClass, 0, &modalBounds, &modal), noErr);
    ShowWindow(doc);
    ShowWindow(modal);
    MenuRef menu = MenuOf(700, {"One", "More"}), sub = MenuOf(701, {"Deep", "Deeper"});
    made = {menu, sub};
    // The submenu goes into the menu list as a hierarchical menu, without a title in the menu bar.
    InsertMenu(sub, hierMenu);
    SetMenuItemHierarchicalMenu(menu, 2, sub);

    size_t probes = 0;
    WhileOpen probe([&](MenuRef target, MenuItemIndex) {
        // The parent's item 2 is targeted before the submenu opens, so that event is passed over;
        // the checks need both popups on screen.
        if (target != sub) return;
        // Counted before the assertions, because a failed ASSERT returns from the lambda alone and
        // the test body goes on to compare probes with 1.
        ++probes;
        const std::vector<HeadlessWindowInfo> list = HeadlessWindowList();
        const std::vector<HeadlessWindowInfo> popups = Popups();
        ASSERT_EQ(popups.size(), 2u) << "the menu and its submenu";
        // Two popups and two windows at the least, which also makes the indexing of list[0] to
        // list[2] below valid.
        ASSERT_GE(list.size(), 4u);
        EXPECT_TRUE(list[0].popup && list[1].popup) << "popups lie in front of the modal window";
        EXPECT_EQ(list[2].window, modal);
        for (const HeadlessWindowInfo& p : popups) {
            EXPECT_TRUE(p.shown);
            EXPECT_EQ(GetWindowClassOf(p.window), kMenuWindowClass);
            EXPECT_FALSE(IsWindowActive(p.window));
            EXPECT_GT(p.presents, 0u) << "drawn and presented";
        }
        // The submenu's popup in front, at the submenu's size beside its holder.
        EXPECT_EQ(popups[0].bounds.right - popups[0].bounds.left, GetMenuWidth(sub));
        EXPECT_EQ(popups[0].bounds.bottom - popups[0].bounds.top, GetMenuHeight(sub));
        // The popup's top left corner is the point given to PopUpMenuSelect, top 200 and left 300,
        // with no shift for an item.
        EXPECT_EQ(popups[1].bounds.top, 200);
        EXPECT_EQ(popups[1].bounds.left, 300);
        EXPECT_EQ(popups[1].bounds.bottom - popups[1].bounds.top, GetMenuHeight(menu));
        // The window list and activation do not see them.
        EXPECT_EQ(FrontWindow(), modal);
        EXPECT_TRUE(IsWindowActive(modal));
        for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) EXPECT_NE(GetWindowClassOf(w), kMenuWindowClass);
        WindowRef under = 0;
        // Three pixels in from the menu's corner, at v 203 and h 303.
        const Point inPopup = {static_cast<int16_t>(popups[1].bounds.top + 3), static_cast<int16_t>(popups[1].bounds.left + 3)};
        FindWindow(inPopup, &under);
        EXPECT_NE(GetWindowClassOf(under), kMenuWindowClass);
    });
    // Both choices are queued first because PopUpMenuSelect returns when tracking is over. They
    // are taken in order, one for the menu and one for the submenu.
    HeadlessScriptPopupChoice(2);   // onto "More": the submenu opens
    HeadlessScriptPopupChoice(1);   // "Deep"
    // The high word is the id of the menu the item belongs to and the low word the item, so a pick
    // in the submenu reports 701 and not the 700 that was passed in.
    EXPECT_EQ(PopUpMenuSelect(menu, 200, 300, 0), (701 << 16) | 1);
    EXPECT_EQ(probes, 1u);

    EXPECT_TRUE(Popups().empty()) << "closed menus take their popups with them";
    EXPECT_EQ(HeadlessWindowList().size(), 2u);
    EXPECT_EQ(FrontWindow(), modal);
    DisposeWindow(modal);
    DisposeWindow(doc);
}

// How many pixels of window differ from the PNG at path; -1 when it cannot be read or its size differs.
long DifferentPixels(WindowRef window, int width, int height, const std::string& path) {
    // Cairo hands back a surface object even when the file cannot be read and reports the failure
    // through its status, so the destroy at the end holds for both outcomes.
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    long different = -1;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(png) == width &&
        cairo_image_surface_get_height(png) == height) {
        // Cairo asks for a flush before the pixel memory is read directly.
        cairo_surface_flush(png);
        different = 0;
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        for (int v = 0; v < height; ++v) {
            // Rows are found by stride, which is in bytes and may be more than four times the
            // width. Pixels are 32-bit words with red in bits 16 to 23, green in 8 to 15 and blue
            // in 0 to 7.
            const auto* row = reinterpret_cast<const uint32_t*>(data + v * stride);
            for (int h = 0; h < width; ++h) {
                RGBColor got{};
                HeadlessReadPixel(window, int16_t(h), int16_t(v), &got);
                const int want[3] = {int(row[h] >> 16 & 0xFF), int(row[h] >> 8 & 0xFF), int(row[h] & 0xFF)};
                // RGBColor channels have 16 bits; the high byte brings them to the 0 to 255 of the
                // PNG, so 0xFFFF becomes 255 and 0x8000 becomes 128.
                const int have[3] = {got.red >> 8, got.green >> 8, got.blue >> 8};
                for (int k = 0; k < 3; ++k)
                    if (std::abs(want[k] - have[k]) > kChannelSlack) {
                        ++different;
                        // A pixel counts once, however many of its channels are off.
                        break;
                    }
            }
        }
    }
    cairo_surface_destroy(png);
    return different;
}

TEST_F(MenuWindows, AnOpenStandardMenuMatchesItsPicture) {
    MenuRef menu = MenuOf(710, {"Plain", "Disabled", "Checked", "Copy", "More"}), sub = MenuOf(711, {"Inner"});
    made = {menu, sub};
    InsertMenu(sub, hierMenu);
    DisableMenuItem(menu, 2);
    CheckMenuItem(menu, 3, true);
    SetItemCmd(menu, 4, 'C');
    SetMenuItemHierarchicalMenu(menu, 5, sub);

    const fs::path golden = fs::path(CORVANTINE_SOURCE_DIR) / "tests/toolbox/menus/golden/standard-menu.png";
    const fs::path actual = fs::path(CORVANTINE_BINARY_DIR) / "golden-actual" / "menus-standard-menu.png";
    // Stays -2 if the probe never reaches item 5, which keeps that case apart from the -1 of an
    // unreadable or wrongly sized golden.
    long different = -2;
    int width = 0, height = 0;
    WhileOpen probe([&](MenuRef target, MenuItemIndex item) {
        // Item 5 is targeted while its submenu is still closed, hence the single popup expected
        // below.
        if (target != menu || item != 5) return;
        const std::vector<HeadlessWindowInfo> popups = Popups();
        ASSERT_EQ(popups.size(), 1u);
        width = popups[0].bounds.right - popups[0].bounds.left;
        height = popups[0].bounds.bottom - popups[0].bounds.top;
        different = DifferentPixels(popups[0].window, width, height, golden.string());
        // A negative count is tested too, so the drawn picture is also written when there is no
        // golden to compare with.
        if (different < 0 || different > long(kPixelSlack * width * height)) {
            fs::create_directories(actual.parent_path());
            // Written from inside the probe because the popup window does not outlive the
            // tracking.
            HeadlessWritePNG(popups[0].window, actual.string().c_str());
        }
    });
    HeadlessScriptPopupChoice(5);   // onto "More" (chosen, its arrow showing), then dismissed in its submenu
    HeadlessScriptPopupChoice(0);
    // A dismissed menu returns 0, even though an item with a submenu was highlighted when the
    // tracking ended.
    EXPECT_EQ(PopUpMenuSelect(menu, 300, 300, 0), 0);
    ASSERT_NE(different, -2) << "the menu was never open on its last item";
    // The popup is exactly as tall as its five items, with no margin above or below.
    EXPECT_EQ(height, 5 * kMenuItemHeight);
    EXPECT_TRUE(different >= 0 && different <= long(kPixelSlack * width * height))
        << (different < 0 ? "no readable golden of this size at " + golden.string()
                          : std::to_string(different) + " pixels differ from " + golden.string())
        << "; drawn: " << actual.string();
}

// All three channels must be under half, so a bright colour with one strong channel is not dark. A
// pixel that cannot be read counts as not dark.
bool Dark(WindowRef window, int16_t h, int16_t v) {
    RGBColor c{};
    return HeadlessReadPixel(window, h, v, &c) && c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000;
}

// Below a menu bar of 22 pixels the screen leaves 1058, room for 58 whole items of 18, so item 1
// needs no scrolling while items 70 and 100 do.
TEST_F(MenuWindows, AMenuTallerThanTheScreenScrollsToTheItemPicked) {
    MenuRef tall;
    ASSERT_EQ(CreateNewMenu(720, 0, &tall), noErr);
    made = {tall};
    constexpr int kItems = 100;   // 1800 pixels of items on a screen of 1080
    for (int i = 1; i <= kItems; ++i) {
        CFStringRef s = CFStringCreateWithUTF8("Item " + std::to_string(i));
        AppendMenuItemTextWithCFString(tall, s, 0, 0, nullptr);
        CFRelease(s);
    }
    struct Case {
        MenuItemIndex pick;
        bool upArrow, downArrow;   // shown when the item is reached
    } cases[] = {
        {1, false, true},     // shows at once
        {70, true, true},     // scrolled part of the way
        {kItems, true, false},  // scrolled to the end: no more below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        bool seen = false;
        WhileOpen probe([&](MenuRef, MenuItemIndex item) {
            if (item != c.pick) return;
            // Set ahead of the assertions: it records that the item was targeted, even if a check
            // below then fails.
            seen = true;
            MenuTrackingData data;
            ASSERT_EQ(GetMenuTrackingData(tall, &data), noErr);
            const std::vector<HeadlessWindowInfo> popups = Popups();
            ASSERT_EQ(popups.size(), 1u);
            const Rect r = popups[0].bounds;
            EXPECT_GE(r.top, 22) << "below the menu bar";
            EXPECT_LE(r.bottom, 1080) << "on the screen";
            // The virtual edges span the complete item list, 100 times 18 or 1800 pixels, however
            // little of it the popup shows.
            EXPECT_EQ(data.virtualMenuBottom - data.virtualMenuTop, kItems * kMenuItemHeight) << "every item";
            // Items are hidden above when the virtual top lies higher than the popup's top, and
            // that is when the up arrow must be there; the bottom edge works the same way.
            EXPECT_EQ(data.virtualMenuTop < r.top, c.upArrow);
            EXPECT_EQ(data.virtualMenuBottom > r.bottom, c.downArrow);
            // The item shows whole, clear of the arrows.
            EXPECT_GE(data.itemRect.top, r.top + (c.upArrow ? kMenuScrollArrowHeight : 0));
            EXPECT_LE(data.itemRect.bottom, r.bottom - (c.downArrow ? kMenuScrollArrowHeight : 0));
            // Pixels are read in the window's own coordinates, while r is on the screen, so
            // positions are taken as differences of r's edges.
            const int16_t middle = static_cast<int16_t>((r.right - r.left) / 2);
            EXPECT_EQ(Dark(popups[0].window, middle, kMenuScrollArrowHeight / 2), c.upArrow) << "the up arrow";
            EXPECT_EQ(Dark(popups[0].window, middle, static_cast<int16_t>(r.bottom - r.top - kMenuScrollArrowHeight / 2)),
                      c.downArrow)
                << "the down arrow";
        });
        HeadlessScriptPopupChoice(c.pick);
        EXPECT_EQ(PopUpMenuSelect(tall, 100, 100, 0), (720 << 16) | c.pick);
        EXPECT_TRUE(seen);
    }
}

// Works through a real click: the base fixture supplies the window and collects the commands sent
// in commands.
class BevelMenus : public controls_test::WindowFixture {};

TEST_F(BevelMenus, APickedItemSendsItsOwnCommandId) {
    MenuRef menu = MenuOf(730, {"Left", "Centre", "Right"});
    SetMenuItemCommandID(menu, 1, FOUR_CHAR_CODE("left"));
    SetMenuItemCommandID(menu, 3, FOUR_CHAR_CODE("rght"));
    const Rect r = {20, 20, 60, 60};
    ControlRef bevel = 0;
    ASSERT_EQ(CreateBevelButtonControl(window, &r, CFSTR("A"), 1, kControlBehaviorPushbutton, nullptr, 0, 0, 0, &bevel),
              noErr);
    // The control takes the menu reference itself as its data, so the size is that of the
    // reference.
    ASSERT_EQ(SetControlData(bevel, 0, kControlBevelButtonMenuHandleTag, sizeof menu, &menu), noErr);
    // The button's own command stands in for picked items that have none, as item 2 does here.
    SetControlCommandID(bevel, FOUR_CHAR_CODE("bevl"));
    struct Case {
        MenuItemIndex pick;
        MenuCommand sent;   // 0: none
    } cases[] = {
        {1, FOUR_CHAR_CODE("left")},
        {3, FOUR_CHAR_CODE("rght")},
        {2, FOUR_CHAR_CODE("bevl")},   // an item with no command id: the button's
        {0, 0},                        // dismissed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // Emptied for each case, so the count below sees this case's commands and none from the
        // one before.
        commands.clear();
        // The choice must be queued before the input runs, because the click opens the menu and
        // tracking then asks for it.
        HeadlessScriptPopupChoice(c.pick);
        HeadlessPostClick(window, Centre(bevel));
        controls_test::RunQueuedInput();
        if (c.sent == 0) {
            EXPECT_TRUE(commands.empty());
            // Dismissing the menu sends nothing, not even the button's own command.
            continue;
        }
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].commandID, c.sent);
        // The menu and item are reported for item 2 as well, so a receiver of the button's command
        // can still tell what was picked.
        EXPECT_EQ(commands[0].menu.menuRef, menu);
        EXPECT_EQ(commands[0].menu.menuItemIndex, c.pick);
    }
    DisposeControl(bevel);
    DisposeMenu(menu);
}

}  // namespace
