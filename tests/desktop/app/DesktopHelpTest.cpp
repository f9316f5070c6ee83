// DesktopHelpTest.cpp - the Help menu and the update settings used with the mouse and keyboard on the desktop:
// a click on the Help menu shows its items and User Guide hands the desktop's opener the share folder's PDF;
// Ctrl+, opens Preferences, where an address typed on the software-updates panel and OK store the update
// address, which Check for Updates then asks (a local HTTPS server of the test's own) before showing the
// version history.
#include "tests/desktop/app/AppFixture.h"

#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/Panels.h"
#include "framework/dialogs/TextItems.h"
#include "shell/HelpMenu.h"
#include "shell/preferences/PreferencesDialog.h"
#include "shell/update/UpdateCheck.h"
#include "tests/support/UpdateServer.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>
#include <glib.h>
#include <sys/stat.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace desktop_test;
using test_support::Read;
using test_support::UpdateServer;
// The application's help handler, installed once a process as the program's start-up does.
class DesktopHelp : public DesktopApp {
protected:
    void SetUp() override
    {
        DesktopApp::SetUp();
        static const bool installed = InstallHelpProc() == noErr;
        ASSERT_TRUE(installed);
    }
};

// The desktop's opener for documents and addresses, for this whole process: a script of the test's own that
// writes down each address it is handed, so that nothing outside opens. GLib reads the XDG folders once, at
// its first look, so they are set before anything starts.
class OpenerStub {
public:
    OpenerStub() : folder_(test_support::ScratchPattern("corvantine-opener", ""))
    {
        if (!::mkdtemp(folder_.data()))
            return;
        namespace fs = std::filesystem;
        fs::create_directories(folder_ + "/data/applications");
        fs::create_directories(folder_ + "/config");
        log_ = folder_ + "/opened";
        const std::string script = folder_ + "/opener";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log_ << "'\n";
        ::chmod(script.c_str(), 0700);
        std::ofstream(folder_ + "/data/applications/corvantine-test-opener.desktop")
            << "[Desktop Entry]\nType=Application\nName=Opener\nNoDisplay=true\nExec=" << script
            << " %u\nMimeType=application/pdf;x-scheme-handler/file;x-scheme-handler/https;\n";
        // The defaults, in both places GLib looks (the tests change XDG_CONFIG_HOME per test).
        for (const char* list : {"/config/mimeapps.list", "/data/applications/mimeapps.list"})
            std::ofstream(folder_ + list) << "[Default Applications]\napplication/pdf=corvantine-test-opener.desktop\n"
                                             "x-scheme-handler/file=corvantine-test-opener.desktop\n"
                                             "x-scheme-handler/https=corvantine-test-opener.desktop\n";
        setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
        unsetenv("GTK_USE_PORTAL");
    }
    ~OpenerStub()
    {
        std::error_code ignored;
        if (!log_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    // The addresses handed to the opener so far, one a line.
    std::string Opened() const { return Read(log_); }

private:
    std::string folder_;
    std::string log_;
};

const OpenerStub gOpener;

// The Help menu and its User Guide item.
MenuRef HelpMenu(MenuItemIndex* guideItem)
{
    MenuRef menu = nullptr;
    return GetIndMenuItemWithCommandID(nullptr, kHelpCommand, 1, &menu, guideItem) == noErr ? menu : nullptr;
}

TEST_F(DesktopHelp, AClickOnHelpShowsItsItemsAndUserGuideOpensTheSharedGuide)
{
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    MenuItemIndex guide = 0;
    MenuRef help = HelpMenu(&guide);
    ASSERT_TRUE(help);
    const MenuID helpID = GetMenuID(help);
    const Point title = MenuTitlePoint(WindowRef(window), help);
    const Point outside = Global(WindowRef(window), Point{300, 60});
    ASSERT_EQ(CountMenuItems(help), 5);
    std::vector<MenuCommand> commands;
    for (MenuItemIndex i = 1; i <= 5; i++) {
        MenuCommand c = 0;
        GetMenuItemCommandID(help, i, &c);
        commands.push_back(c);
    }
    EXPECT_EQ(commands, (std::vector<MenuCommand>{FOUR_CHAR_CODE("abou"), kHelpCommand, kReadMeCommand, 0,
                                         kCheckUpdatesCommand}))
        << "the about box, then the help items";

    // A click on the title, the pointer down the open menu: the items it passes over are the ones a person
    // can choose (the separator is not one).
    const MenuTargetWatch targets;
    std::set<MenuItemIndex> passed;
    bool opened = false;
    // A pop-up left up where an earlier test's pointer rested goes as the pointer moves: the only pop-up is
    // then the menu the click opens.
    XTestMove(outside.h, outside.v);
    ASSERT_TRUE(RunLoopUntil([] { return XTestPopupWindows().empty(); }, 5));
    ASSERT_TRUE(HandStep(
        [&] {
            XTestClick(title.h, title.v);
            opened = PopupsBecome(1);
            if (opened) {
                const XTestRect menu = XTestPopupWindows()[0];
                for (int y = menu.y + 2; y < menu.y + menu.height - 1; y += 3) {
                    XTestMove(menu.x + menu.width / 3, y);
                    std::this_thread::sleep_for(std::chrono::milliseconds(15));
                    if (targets.menu_ == helpID)
                        passed.insert(targets.item_);
                }
                XTestClick(outside.h, outside.v);   // a click elsewhere closes it
            }
        },
        [] { return XTestPopupWindows().empty(); }));
    EXPECT_TRUE(opened) << "the click opened the Help menu";
    EXPECT_EQ(passed, (std::set<MenuItemIndex>{1, 2, 3, 5}));

    // User Guide chosen: the opener gets the share folder's guide, a PDF.
    const std::string before = gOpener.Opened();
    bool chosen = false;
    EXPECT_TRUE(HandStep([&] { chosen = ClickMenuItem(title, helpID, guide, targets); },
                         [&] { return gOpener.Opened() != before && gOpener.Opened().back() == '\n'; }));
    ASSERT_TRUE(chosen);
    std::string handed = gOpener.Opened().substr(before.size());
    ASSERT_FALSE(handed.empty()) << "the opener was started";
    handed.pop_back();
    // The desktop hands the opener the file: address, or the file's path made from it.
    gchar* fromURI = g_filename_from_uri(handed.c_str(), nullptr, nullptr);
    const std::string path = fromURI ? fromURI : handed;
    g_free(fromURI);
    EXPECT_EQ(path, HelpDocumentPath("UserGuide"));
    EXPECT_EQ(test_support::Run({"pdfinfo", path}), 0) << path << " is a PDF";
}

// The text of an edit-text item, whole.
std::string FieldText(DialogDataHandle data, int16_t item)
{
    const ControlRef control = DialogItem(data, item)->control;
    CFStringRef text = nullptr;
    if (!control ||
        GetControlData(control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text, nullptr) !=
            noErr ||
        !text)
        return {};
    std::string out = CFStringToUTF8(text);
    CFRelease(text);
    return out;
}

// The preferences window (1595) is made from the items of dialog 1594.
constexpr int16_t kPrefItemsDialog = 1594;

Point Centre(const Rect& r) { return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)}; }

// Preferences by its key; on the software-updates panel (the last tab) the address typed after a click in
// its field; then OK (ok) or Cancel. The step reached: 3 when the dialog went through every step. A dialog
// still open after 20 s is closed with Escape (an alert on top with Return), so the test fails at its step
// instead of waiting inside the dialog's loop.
int TypeUpdateAddress(const std::string& address, bool ok)
{
    int stage = 0;
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int tick) {
        if (!*watching)
            return true;
        if (tick > 400 && stage < 3) {
            WindowRef w = GetModalLoopWindow();
            if (!w)
                return true;
            XTestTap(GetDialogData(w) ? XK_Escape : XK_Return);
            return false;
        }
        DialogDataHandle main = ShownDialog(kPrefItemsDialog, stage == 0);
        if (!main)
            return false;
        WindowRef w = (**main).window;
        DialogDataHandle panel = GetCurrentPanelData(w);
        switch (stage) {
        case 0: {   // the last of the six tabs, in its middle as the tabs lay themselves out
            const Rect tabs = DialogItem(main, 3)->rect;
            const int16_t v = int16_t(tabs.top + 10);
            int16_t first = -1, last = -1;
            for (int16_t h = tabs.left; h < tabs.right; h++)
                if (TestControl(DialogItem(main, 3)->control, Point{v, h}) == 6) {
                    first = first < 0 ? h : first;
                    last = h;
                }
            if (first < 0)
                return false;
            ClickAt(w, Point{v, int16_t((first + last) / 2)});
            stage = 1;
            return false;
        }
        case 1:
            if (!panel || (**panel).dialogID != kPrefPanelUpdates || ScreenDifference(w) != 0)
                return false;
            ClickAt(w, Centre(DialogItem(panel, kUpdatesAddress)->rect));
            Chord(XK_Control_L, XK_a);
            XTestType(address.c_str());
            XTestSync();
            stage = 2;
            return false;
        case 2:
            if (!panel || FieldText(panel, kUpdatesAddress) != address)
                return false;
            ClickAt(w, Centre(DialogItem(main, ok ? 1 : 2)->rect));
            stage = 3;
            return true;
        }
        return true;
    });
    Chord(XK_Control_L, XK_comma);
    const bool done = RunLoopUntil([&] { return stage == 3 && !GetModalLoopWindow(); }, 25);
    *watching = false;
    return done ? 3 : std::min(stage, 2);
}

TEST_F(DesktopHelp, AnAddressTypedInPreferencesIsWhereCheckForUpdatesAsks)
{
    UpdateServer server;
    ASSERT_TRUE(server.ok) << "openssl and python3 make the local server";
    server.Serve("d.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          "<key>100</key><dict><key>versionString</key><string>0.1.0</string></dict>"
                          "<key>130</key><dict><key>versionString</key><string>1.3</string>"
                          "<key>newFeatures</key><array><string>Faster</string></array></dict>"
                          "</dict></plist>\n");
    CFStringRef authority = CFStringCreateWithCString(nullptr, server.cert.c_str(), kCFStringEncodingUTF8);
    CFPreferencesSetAppValue(CFSTR("UpdateCAFile"), authority, kCFPreferencesCurrentApplication);
    CFRelease(authority);
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    const std::string address = server.Address("d.xml");
    ClickAt(WindowRef(window), CellCentre(window, 1, 1));   // the window takes the keys

    // Cancel after typing leaves the preferences file as it was, to the byte, and no address; OK stores it.
    const std::string file = folder_.Path("home/corvantine/Corvantine Preferences");
    const std::string before = Read(file);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(TypeUpdateAddress(address, false), 3) << "Preferences, its last panel, the field and Cancel";
    EXPECT_EQ(CopyUpdateAddress(), "");
    EXPECT_EQ(Read(file), before);
    ClickAt(WindowRef(window), CellCentre(window, 1, 1));
    ASSERT_EQ(TypeUpdateAddress(address, true), 3) << "Preferences, its last panel, the field and OK";
    EXPECT_EQ(CopyUpdateAddress(), address);

    // Check for Updates asks that address and shows the history of the newer version.
    MenuItemIndex guide = 0;
    MenuRef help = HelpMenu(&guide);
    ASSERT_TRUE(help);
    MenuItemIndex check = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(help, kCheckUpdatesCommand, 1, nullptr, &check), noErr);
    const Point title = MenuTitlePoint(WindowRef(window), help);
    bool history = false;
    long difference = -1;
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int) {
        if (!*watching)
            return true;
        WindowRef modal = GetModalLoopWindow();
        ControlRef pane = 0, later = 0;
        const ControlID paneID = {FOUR_CHAR_CODE("tmup"), 1}, laterID = {FOUR_CHAR_CODE("latr"), 1};
        if (!modal || !IsWindowVisible(modal) || GetControlByID(modal, &paneID, &pane) != noErr ||
            GetControlByID(modal, &laterID, &later) != noErr)
            return false;
        difference = ScreenDifference(modal);
        if (difference != 0)
            return false;
        history = true;
        Rect r{};
        GetControlBounds(later, &r);
        ClickAt(modal, Centre(r));
        return true;
    });
    const MenuTargetWatch targets;
    bool chosen = false;
    ASSERT_TRUE(HandStep([&] { chosen = ClickMenuItem(title, GetMenuID(help), check, targets); },
                         [&] { return history && !GetModalLoopWindow() && !UpdateCheckRunning(); }));
    *watching = false;
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(history) << "the version history window, as its dump shows it";
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/d.xml"});

    SetUpdateAddress("");
    CFPreferencesSetAppValue(CFSTR("UpdateCAFile"), nullptr, kCFPreferencesCurrentApplication);
}

}  // namespace
