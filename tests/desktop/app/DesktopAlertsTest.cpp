// DesktopAlertsTest.cpp - the program's questions and alerts on the desktop: closing a changed document asks
// in the resources' words; an error alert and the about box show their text items on the screen, as their
// own windows' dumps show them; Save As onto a FIFO says why it saved nothing.
#include "framework/Alerts.h"
#include "tests/desktop/app/AppFixture.h"

#include "shell/CommandTable.h"
#include "shell/FileCommands.h"
#include "document/notebook/DocumentState.h"
#include "tests/desktop/GtkWidgets.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/dialogs/Dialogs.h"

#include <X11/keysym.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <string>

namespace {

using namespace desktop_test;
using DesktopAlerts = DesktopApp;

// The text of a GTK message dialog.
std::string QuestionText(GtkWidget* dialog)
{
    gchar* text = nullptr;
    g_object_get(dialog, "text", &text, nullptr);
    std::string out = text ? text : "";
    g_free(text);
    return out;
}

// Dark (text) pixels of the window's port inside r (window-local).
long DarkPixels(WindowRef window, const Rect& r)
{
    const render_support::Picture p = render_support::ReadPort(window);
    long dark = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, p.height); y++)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, p.width); x++)
            dark += (p.RGB(x, y) & 0xFF) < 0x80 && ((p.RGB(x, y) >> 16) & 0xFF) < 0x80;
    return dark;
}

TEST_F(DesktopAlerts, ClosingAChangedDocumentAsksInTheResourcesWords)
{
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    ClickAt(window, CellCentre(window, 1, 1));
    XTestType("5");
    XTestTap(XK_Return);
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([] { return CheckIfDirty() != 0; }));
    std::string asked;
    EveryTick([&](int) {
        GtkWidget* question = ShownQuestion();
        if (!question)
            return false;
        asked = QuestionText(question);
        ClickResponse(question, 2);   // Cancel
        return true;
    });
    Chord(XK_Control_L, XK_w);
    ASSERT_TRUE(RunLoopUntil([&] { return !asked.empty(); }, 10)) << "a question is asked";
    EXPECT_EQ(asked, "Save changes to the document \xE2\x80\x9CUntitled 1\xE2\x80\x9D before closing?");
    RunLoopFor(0.2);
    EXPECT_EQ(GetCurrentDocumentWindow(), window) << "Cancel keeps the document open";
}

// A modal window of the program, once it is on the screen: whether the screen shows what its dump shows, and
// the dark pixels of each of its text items (static and edit texts) in that dump.
struct ShownModal {
    bool seen = false;
    long screenDifference = -1;
    std::vector<long> textPixels;
};

void WatchModal(ShownModal* shown, std::function<void(WindowRef)> dismiss)
{
    EveryTick([shown, dismiss](int tick) {
        WindowRef modal = GetModalLoopWindow();
        if (!modal || !IsWindowVisible(modal))
            return tick > 200;
        if (tick < 4)
            return false;   // on the screen a moment
        shown->seen = true;
        shown->screenDifference = ScreenDifference(modal);
        if (DialogRef dialog = GetDialogFromWindow(modal)) {
            for (DialogItemIndex i = 1; i <= CountDITL(dialog); i++) {
                DialogItemType type = 0;
                Handle item;
                Rect box{};
                GetDialogItem(dialog, i, &type, &item, &box);
                if ((type & 0x7F) == statText || (type & 0x7F) == editText)
                    shown->textPixels.push_back(DarkPixels(modal, box));
            }
        }
        dismiss(modal);
        return true;
    });
}

TEST_F(DesktopAlerts, AnErrorAlertShowsItsTextOnTheScreen)
{
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    ShownModal shown;
    // Dismissed by a click on its OK button.
    WatchModal(&shown, [](WindowRef modal) {
        DialogItemType type = 0;
        Handle item;
        Rect box{};
        GetDialogItem(GetDialogFromWindow(modal), 1, &type, &item, &box);
        ClickAt(modal, Point{int16_t((box.top + box.bottom) / 2), int16_t((box.left + box.right) / 2)});
    });
    OKAlert(100);   // "nothing to chart", as the chart advisor says it
    ASSERT_TRUE(RunLoopUntil([&] { return shown.seen; }, 10)) << "an alert";
    RunLoopFor(0.2);
    EXPECT_EQ(shown.screenDifference, 0) << "the screen shows the alert as its dump does";
    ASSERT_FALSE(shown.textPixels.empty());
    EXPECT_GT(*std::max_element(shown.textPixels.begin(), shown.textPixels.end()), 20) << "the message is drawn";
}

TEST_F(DesktopAlerts, TheAboutBoxShowsItsLinesOnTheScreen)
{
    bool seen = false;
    long difference = -1;
    EveryTick([&](int tick) {
        WindowRef modal = GetModalLoopWindow();
        if (!modal || !IsWindowVisible(modal))
            return tick > 200;
        if (tick < 4)
            return false;
        seen = true;
        difference = ScreenDifference(modal);
        Rect port{};
        GetWindowPortBounds(modal, &port);
        ClickAt(modal, Point{int16_t((port.top + port.bottom) / 2), int16_t((port.left + port.right) / 2)});
        return true;
    });
    AboutItemDo(kAboutCommand);
    EXPECT_TRUE(seen) << "the about box";
    EXPECT_EQ(difference, 0) << "the screen shows the about box as its dump does";
}

// A person who leaves the pointer elsewhere (over the bare desktop, over another program's window) with the
// keyboard following the pointer, as it does when no one gave it to a window: an alert that comes takes the
// keys, so its Return answers it, with a window manager and without; the document that had the keys before
// has them again once it is answered. A click in the document is the person's last input before each alert.
using DesktopAlertFocus = DesktopAppBothWays;

TEST_P(DesktopAlertFocus, AnAlertTakesTheKeysWhereverThePointerWasLeft)
{
    const DocWindow window = NewDocument(40, 60, 480, 360);
    ASSERT_NE(window, 0u);
    GtkWidget* other = gtk_window_new(GTK_WINDOW_TOPLEVEL);   // another program's window, as the server sees it
    gtk_window_set_decorated(GTK_WINDOW(other), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(other), 240, 160);
    gtk_window_move(GTK_WINDOW(other), 960, 560);
    gtk_widget_show_all(other);
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(other); }));
    struct Place {
        const char* name;
        int x, y;
        bool documentHasKeys;   // given to the document window (as a window manager or a person gives them)
    };
    static const Place kPlaces[] = {{"the bare desktop", 1200, 40, false},
                                    {"another program's window", 1080, 640, false},
                                    {"another program's window, the keys the document's", 1080, 640, true}};
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        ClickAt(window, CellCentre(window, 2, 2));
        XTestMove(place.x, place.y);
        XTestSync();
        RunLoopFor(0.2);
        if (place.documentHasKeys)
            XTestFocus(NativeWindowId(window));
        else
            XTestFocusFollowsPointer();
        XTestSync();
        // Return once the alert shows; after 10 s without an answer, a click on OK ends it. The tick may run
        // once more after the alert is gone: its state is its own.
        struct Answer {
            bool tapped = false, clicked = false, over = false;
            int tappedAt = 0;
        };
        const auto answer = std::make_shared<Answer>();
        EveryTick([answer](int tick) {
            WindowRef modal = GetModalLoopWindow();
            if (!modal || !IsWindowVisible(modal)) {
                answer->over = answer->tapped || tick > 400;
                return answer->over;
            }
            if (!answer->tapped) {
                XTestTap(XK_Return);
                XTestSync();
                answer->tapped = true;
                answer->tappedAt = tick;
            } else if (tick - answer->tappedAt > 200 && !answer->clicked) {
                DialogItemType type = 0;
                Handle item;
                Rect box{};
                GetDialogItem(GetDialogFromWindow(modal), 1, &type, &item, &box);
                ClickAt(modal, Point{int16_t((box.top + box.bottom) / 2), int16_t((box.left + box.right) / 2)});
                answer->clicked = true;
            }
            return false;
        });
        EXPECT_EQ(OKAlert(100), 1);
        RunLoopUntil([&] { return answer->over; });
        EXPECT_TRUE(answer->tapped) << "the alert showed";
        EXPECT_FALSE(answer->clicked) << "Return answered the alert";
        if (place.documentHasKeys) {
            EXPECT_TRUE(RunLoopUntil([&] { return XTestHasFocus(NativeWindowId(window)); }))
                << "the document has the keys again";
            XTestType("7");
            XTestTap(XK_Return);
            XTestSync();
            EXPECT_TRUE(RunLoopUntil([] { return CheckIfDirty() != 0; })) << "the keys typed reach it";
        }
    }
    gtk_widget_destroy(other);
    XTestFocusFollowsPointer();
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopAlertFocus, BothWindowManagements(), WindowManagementName);

// Save As onto a FIFO: the name chosen in the save dialog and the replacement confirmed, the alert says why
// nothing was saved in the words the command line's --save uses; the FIFO stays, and no file is left.
TEST_F(DesktopAlerts, SaveAsOntoAFifoSaysWhyInWords)
{
    const std::string temporary = folder_.Path("tmp"), out = folder_.Path("out");
    std::filesystem::create_directories(temporary);
    std::filesystem::create_directories(out);
    const test_support::ScopedEnv tmpdir("TMPDIR", temporary);
    const std::string fifo = out + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);

    // The keys go to each dialog as it shows (the save dialog, then the alert), wherever the pointer is. A
    // step that gets no answer is ended after 30 s (a click on the alert's OK, the save dialog cancelled), so
    // the test fails with what went wrong instead of waiting in the dialog's loop.
    int stage = 0, stageAt = 0, savedAt = 0;
    bool ended = false;
    std::string endedWhat = "nothing";
    std::string name, reason;
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int tick) {
        if (!*watching)
            return true;
        WindowRef modal = GetModalLoopWindow();
        const bool alert = modal && IsWindowVisible(modal);
        if (tick - stageAt > 600) {
            if (alert) {
                DialogItemType type = 0;
                Handle item;
                Rect box{};
                GetDialogItem(GetDialogFromWindow(modal), 1, &type, &item, &box);
                ClickAt(modal, Point{int16_t((box.top + box.bottom) / 2), int16_t((box.left + box.right) / 2)});
                endedWhat = "the alert";
            } else if (GtkWidget* question = ShownQuestion()) {
                gtk_dialog_response(GTK_DIALOG(question), GTK_RESPONSE_CANCEL);
                endedWhat = "the question";
            } else if (GtkWidget* dialog = Shown(GTK_TYPE_FILE_CHOOSER_DIALOG)) {
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                endedWhat = "the save dialog";
            }
            ended = true;
            stageAt = tick;
            return false;
        }
        if (stage == 5 || ended)
            return false;   // the answer on its way
        const auto next = [&](int to) {
            stage = to;
            stageAt = tick;
        };
        if (alert && stage >= 3) {
            name.assign(reinterpret_cast<const char*>(ParamPtrs[0] + 1), ParamPtrs[0][0]);
            reason.assign(reinterpret_cast<const char*>(ParamPtrs[1] + 1), ParamPtrs[1][0]);
            XTestTap(XK_Return);
            XTestSync();
            next(5);
            return false;
        }
        if (GtkWidget* question = stage == 3 ? ShownQuestion() : nullptr) {
            ClickResponse(question, GTK_RESPONSE_ACCEPT);   // Replace
            next(4);
            return false;
        }
        GtkWidget* dialog = Shown(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (dialog && stage == 3 && !ShownQuestion() && tick - stageAt > 60 && tick - savedAt > 60) {
            // On a slow machine the press of a first click on Save can be lost while the chooser completes
            // the name typed (the dialog gets only its release), and nothing is saved: a person clicks again.
            ClickWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT));
            savedAt = tick;
            return false;
        }
        if (!dialog || stage > 2)
            return false;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        GtkWidget* entry = FindWidget(dialog, [](GtkWidget* w) { return GTK_IS_ENTRY(w) && gtk_widget_get_mapped(w); });
        if (!entry)
            return false;
        if (stage == 0) {
            gtk_file_chooser_set_current_folder(chooser, out.c_str());
            next(1);
        } else if (stage == 1) {
            gchar* folder = gtk_file_chooser_get_current_folder(chooser);
            const bool there = folder && out == folder;
            g_free(folder);
            if (!there)
                return false;
            ClickWidget(entry);
            Chord(XK_Control_L, XK_a);
            XTestType("pipe");
            XTestSync();
            next(2);
        } else if (std::string(gtk_entry_get_text(GTK_ENTRY(entry))) == "pipe") {
            ClickWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT));
            next(3);
        }
        return false;
    });
    constexpr MenuID kFileMenu = 129;
    MenuItemIndex saveAs = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(GetMenuHandle(kFileMenu), FOUR_CHAR_CODE("svas"), 1, nullptr, &saveAs), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), GetMenuHandle(kFileMenu));
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, kFileMenu, saveAs, targets);
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && (stage == 5 || ended || !chosen) && !GetModalLoopWindow(); }, 150);
    hand.join();
    *watching = false;
    ASSERT_TRUE(chosen) << "the clicks reached File > Save As";
    EXPECT_FALSE(ended) << "no dialog waited 30 s for its answer (stage " << stage << "): " << endedWhat << " was ended";
    ASSERT_EQ(stage, 5) << "the alert came";
    EXPECT_EQ(name, "pipe");
    EXPECT_EQ(reason, fifo + " is not a regular file");
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO stays";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1) << "nothing else in the folder";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temporary), {}), 0) << "no temporary file left";
}

}  // namespace
