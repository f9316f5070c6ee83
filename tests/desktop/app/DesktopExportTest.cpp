// DesktopExportTest.cpp - a chart exported on the desktop as a person exports it: a saved document with a
// chart opened on its page, File > Export > PDF chosen with clicks, a file name typed into GTK's save
// dialog and Save clicked. The file is a PDF of the page, holding what the chart command's PDF of the same
// cells holds, and nothing else is left behind: no temporary file, no second file. The Export submenu, opened
// over a data sheet, offers the one format a sheet exports.
#include "tests/desktop/app/AppFixture.h"
#include "tests/desktop/GtkWidgets.h"

#include "tests/support/TestPaths.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopExport = DesktopApp;

constexpr MenuID kFileMenu = 129, kExportSubmenu = 141;

std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// The File menu's item that holds the Export submenu, the submenu in *exports: 0 when there is none.
MenuItemIndex ExportItem(MenuRef file, MenuRef* exports)
{
    for (MenuItemIndex i = 1; i <= CountMenuItems(file); i++)
        if (GetMenuItemHierarchicalMenu(file, i, exports) == noErr && *exports && GetMenuID(*exports) == kExportSubmenu)
            return i;
    return 0;
}

TEST_F(DesktopExport, FileExportPdfWritesThePageToTheFileNamedInTheSaveDialog)
{
    const std::string temporary = folder_.Path("tmp"), out = folder_.Path("out");
    std::filesystem::create_directories(temporary);
    std::filesystem::create_directories(out);
    const test_support::ScopedEnv tmpdir("TMPDIR", temporary);
    std::string cells;
    for (const auto& row : QuarterCells())
        cells += row[0] + '\t' + row[1] + '\t' + row[2] + '\t' + row[3] + '\n';
    const DocWindow window = OpenChartDocument("column", cells);
    ASSERT_TRUE(window);
    // Export takes what is selected: the chart, the page's one element, clicked.
    ASSERT_TRUE(ClickChart(window));

    // The save dialog: its folder set, the name typed over the one it offers, Save clicked.
    const std::string exported = out + "/quarters.pdf";
    int stage = 0;
    EveryTick([&](int tick) {
        GtkWidget* dialog = Shown(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (tick > 600) {   // 30 s: the dialog is cancelled, the test fails below
            if (dialog)
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return true;
        }
        if (!dialog)
            return false;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        GtkWidget* name = FindWidget(dialog, [](GtkWidget* w) { return GTK_IS_ENTRY(w) && gtk_widget_get_mapped(w); });
        switch (stage) {
        case 0:
            if (!name)
                return false;
            gtk_file_chooser_set_current_folder(chooser, out.c_str());
            XTestFocus(TopLevelXid(dialog));
            stage = 1;
            return false;
        case 1:   // once the folder shows: the name typed
            if (gchar* folder = gtk_file_chooser_get_current_folder(chooser)) {
                const bool there = out == folder;
                g_free(folder);
                if (!there)
                    return false;
            }
            ClickWidget(name);
            Chord(XK_Control_L, XK_a);
            XTestType("quarters.pdf");
            XTestSync();
            stage = 2;
            return false;
        case 2:
            if (std::string(gtk_entry_get_text(GTK_ENTRY(name))) != "quarters.pdf")
                return false;
            ClickWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT));
            stage = 3;
            return true;
        }
        return true;
    });

    MenuRef file = GetMenuHandle(kFileMenu), exports = nullptr;
    ASSERT_TRUE(file);
    const MenuItemIndex exportItem = ExportItem(file, &exports);
    ASSERT_GT(exportItem, 0);
    MenuItemIndex pdfItem = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(exports, FOUR_CHAR_CODE("EPDF"), 1, nullptr, &pdfItem), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), file);
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, kFileMenu, exportItem, targets, kExportSubmenu, pdfItem);
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && (stage == 3 || !chosen) && !Shown(GTK_TYPE_FILE_CHOOSER_DIALOG); }, 40);
    hand.join();
    XTestFocusFollowsPointer();
    ASSERT_TRUE(chosen) << "the clicks reached File > Export > PDF";
    ASSERT_EQ(stage, 3) << "the save dialog took the name";

    // A real PDF of the page, as the chart command writes the page of the same cells.
    std::vector<render_support::PdfPage> pages, commands;
    ASSERT_TRUE(render_support::ReadPdf(exported, &pages)) << exported;
    ASSERT_EQ(pages.size(), 1u);
    const std::string command = folder_.Path("command.pdf");
    const std::string run = std::string(CORVANTINE_BINARY_DIR) + "/bin/corvantine --headless --chart column --cells '" +
                            folder_.Path("chart-cells.txt") + "' --out '" + command + "'";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    ASSERT_TRUE(render_support::ReadPdf(command, &commands));
    ASSERT_EQ(commands.size(), 1u);
    for (const char* text : {"North", "South", "West", "Q1", "Q3"})
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " on the page: " << pages[0].text;
    EXPECT_EQ(pages[0].text, commands[0].text);
    EXPECT_NEAR(pages[0].width, commands[0].width, 1);
    EXPECT_NEAR(pages[0].height, commands[0].height, 1);
    EXPECT_EQ(render_support::DifferentPixels(render_support::RenderPdfPage(exported), render_support::RenderPdfPage(command), 24),
              0)
        << "the same picture";

    EXPECT_EQ(FilesIn(out), std::set<std::string>{"quarters.pdf"}) << "the one file named";
    EXPECT_EQ(FilesIn(temporary), std::set<std::string>{}) << "no temporary file left";
}

using DesktopExportMenu = DesktopAppBothWays;

// A data sheet in front exports its cells as text and nothing else: File > Export opened with clicks offers
// Text… alone (the picture formats need a page's selection), and choosing it brings the save dialog.
TEST_P(DesktopExportMenu, TheExportSubmenuOffersWhatTheFrontSheetCanExport)
{
    const DocWindow window = NewDocument();
    ASSERT_TRUE(window);
    MenuRef file = GetMenuHandle(kFileMenu), exports = nullptr;
    ASSERT_TRUE(file);
    const MenuItemIndex exportItem = ExportItem(file, &exports);
    ASSERT_GT(exportItem, 0);
    struct Item {
        uint32_t command;
        bool offered;
        MenuItemIndex index = 0;
    };
    std::vector<Item> items = {{FOUR_CHAR_CODE("EPDF"), false}, {FOUR_CHAR_CODE("EEPS"), false},
                               {FOUR_CHAR_CODE("EPCT"), false}, {FOUR_CHAR_CODE("EOTR"), false},
                               {FOUR_CHAR_CODE("ETXT"), true}};
    for (Item& item : items) {
        ASSERT_EQ(GetIndMenuItemWithCommandID(exports, item.command, 1, nullptr, &item.index), noErr);
        EnableMenuItem(exports, item.index);   // as the menus were made: each item enabled until asked
    }

    bool dialogSeen = false;
    EveryTick([&](int tick) {
        GtkWidget* dialog = Shown(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (dialog) {
            dialogSeen = true;
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        }
        return dialog != nullptr || tick > 600;
    });
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), file);
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, kFileMenu, exportItem, targets, kExportSubmenu, items.back().index);
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && (dialogSeen || !chosen) && !Shown(GTK_TYPE_FILE_CHOOSER_DIALOG); }, 40);
    hand.join();
    XTestFocusFollowsPointer();
    ASSERT_TRUE(chosen) << "the clicks reached File > Export > Text…";
    EXPECT_TRUE(dialogSeen) << "Text… asks where to write the cells";
    for (const Item& item : items)
        EXPECT_EQ(IsMenuItemEnabled(exports, item.index), item.offered)
            << "item " << item.index << " of the Export submenu, as it opened";
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopExportMenu, BothWindowManagements(), WindowManagementName);

}  // namespace
