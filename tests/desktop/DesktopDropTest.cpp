// DesktopDropTest.cpp - files dragged from another program's window and dropped on a toolbox window with
// real pointer input: the window's receive handler gets one file item for each local file, at the point
// the drop landed.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/drag/Drag.h"

#include <gtk/gtk.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

struct DropSeen {
    bool received = false;
    WindowRef window = 0;
    std::vector<std::string> paths;
    Point where = {0, 0};
    DragAttributes attributes = 0;
};

OSErr RecordDrop(WindowRef window, void* refCon, DragRef drag)
{
    auto* seen = static_cast<DropSeen*>(refCon);
    seen->received = true;
    seen->window = window;
    uint16_t items = 0;
    CountDragItems(drag, &items);
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        HFSFlavor file{};
        Size size = sizeof file;
        FSRef ref{};
        UInt8 path[4096] = {};
        if (GetFlavorData(drag, item, flavorTypeHFS, &file, &size, 0) == noErr && FSpMakeFSRef(&file.fileSpec, &ref) == noErr &&
            FSRefMakePath(&ref, path, sizeof path) == noErr)
            seen->paths.emplace_back(reinterpret_cast<const char*>(path));
    }
    Point mouse{};
    GetDragMouse(drag, &mouse, &seen->where);
    GetDragAttributes(drag, &seen->attributes);
    return noErr;
}

// The other program's window: a plain GTK window whose content offers the given addresses as a
// text/uri-list when dragged.
struct SourceWindow {
    explicit SourceWindow(std::vector<std::string> offered) : uris(std::move(offered))
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_default_size(GTK_WINDOW(window), 160, 120);
        gtk_window_move(GTK_WINDOW(window), 60, 300);
        GtkWidget* box = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(window), box);
        gtk_drag_source_set(box, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
        gtk_drag_source_add_uri_targets(box);
        g_signal_connect(box, "drag-data-get", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint,
                                                              guint, gpointer self) {
            auto* source = static_cast<SourceWindow*>(self);
            std::vector<gchar*> list;
            for (std::string& uri : source->uris)
                list.push_back(uri.data());
            list.push_back(nullptr);
            gtk_selection_data_set_uris(data, list.data());
        }), this);
        gtk_widget_show_all(window);
    }
    ~SourceWindow() { gtk_widget_destroy(window); }
    SourceWindow(const SourceWindow&) = delete;
    SourceWindow& operator=(const SourceWindow&) = delete;

    std::vector<std::string> uris;
    GtkWidget* window = nullptr;
};

using DesktopDrop = DesktopTest;

TEST_F(DesktopDrop, FilesDraggedFromAnotherWindowReachTheReceiveHandlerOfTheWindowDroppedOn)
{
    const test_support::ScratchFolder folder("desktop-drop");
    const std::string file = folder.Path("figures.csv");
    std::ofstream(file) << "1,2\n";
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    const SourceWindow source({uri, "https://example.invalid/not-a-file.csv"});
    g_free(uri);

    WindowRef target = 0;
    const Rect content = {260, 400, 460, 700};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &content, &target), noErr);
    ShowWindow(target);
    ASSERT_EQ(WaitForScreenToMatch(target), 0);
    DropSeen seen;
    ASSERT_EQ(InstallReceiveHandler(RecordDrop, target, &seen), noErr);
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(source.window) != FALSE; }));
    RunLoopFor(0.2);

    int sx = 0, sy = 0;
    gdk_window_get_origin(gtk_widget_get_window(source.window), &sx, &sy);
    int tx = 0, ty = 0;
    ASSERT_TRUE(XTestWindowOrigin(NativeWindowId(target), &tx, &ty));
    XTestMove(sx + 80, sy + 60);
    XTestSync();
    RunLoopFor(0.1);
    XTestButton(1, true);
    XTestSync();
    RunLoopFor(0.1);
    // Past the drag threshold, then across to the target in steps, as a hand moves.
    const int endX = tx + 150, endY = ty + 120;
    for (int step = 1; step <= 12; step++) {
        XTestMove(sx + 80 + (endX - sx - 80) * step / 12, sy + 60 + (endY - sy - 60) * step / 12);
        XTestSync();
        RunLoopFor(0.05);
    }
    RunLoopFor(0.2);
    XTestButton(1, false);
    XTestSync();
    EXPECT_TRUE(RunLoopUntil([&] { return seen.received; })) << "no drop reached the window";

    EXPECT_EQ(seen.window, target);
    EXPECT_EQ(seen.paths, std::vector<std::string>{file}) << "the web address is no local file";
    EXPECT_EQ(seen.attributes, DragAttributes(kDragHasLeftSenderWindow));
    // The release point, global: the screen's own point, as every pointer input reports it (a window that
    // shows the menu strip above its structure has its native top-left above the structure's).
    EXPECT_EQ(seen.where.h, endX);
    EXPECT_EQ(seen.where.v, endY);
    RemoveReceiveHandler(RecordDrop, target);
    DisposeWindow(target);
    // The drag's icon goes once GTK has finished the drag: no later test sees a pop-up of it.
    EXPECT_TRUE(RunLoopUntil([] { return XTestPopupWindows().empty(); }, 5));
}

}  // namespace
