// DropSource.cpp - drop_source, another program for the desktop tests: a small undecorated GTK window at
// X, Y whose content, dragged with the first button, offers the targets given, each the bytes of its file.
//
//   drop_source X Y TARGET FILE [TARGET FILE ...]
//
// Once its window is on the screen it prints "ready X Y" (the content's top-left on the screen), "began" when
// a press and move have started a drag, "accepted" when the window under the pointer has said it takes the
// drop (the pointer shows it may be let go), for every target a receiver asks for "sent TARGET", and "ended"
// when GTK has finished a drag (its icon gone); it runs until it is ended (SIGTERM).
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Offer {
    std::string target;
    std::string bytes;
};
std::vector<Offer> gOffers;

void DataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint info, guint, gpointer)
{
    if (info >= gOffers.size())
        return;
    const Offer& offer = gOffers[info];
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(offer.bytes.data()), gint(offer.bytes.size()));
    std::printf("sent %s\n", offer.target.c_str());
    std::fflush(stdout);
}

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

gboolean Mapped(GtkWidget* window, GdkEvent*, gpointer)
{
    // Told once the window manager (or the server alone) has put it where it stays.
    g_timeout_add(200, [](gpointer data) -> gboolean {
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(static_cast<GtkWidget*>(data)), &x, &y);
        std::printf("ready %d %d\n", x, y);
        std::fflush(stdout);
        return G_SOURCE_REMOVE;
    }, window);
    return FALSE;
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    if (argc < 5 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: drop_source X Y TARGET FILE [TARGET FILE ...]\n");
        return 2;
    }
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    for (int i = 3; i + 1 < argc; i += 2) {
        std::ifstream in(argv[i + 1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "drop_source: cannot read %s\n", argv[i + 1]);
            return 1;
        }
        gOffers.push_back({argv[i], std::string(std::istreambuf_iterator<char>(in), {})});
        gtk_target_list_add(targets, gdk_atom_intern(argv[i], FALSE), 0, guint(gOffers.size() - 1));
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 140, 100);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_source_set_target_list(box, targets);
    gtk_target_list_unref(targets);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(DataGet), nullptr);
    g_signal_connect(box, "drag-begin", G_CALLBACK(+[](GtkWidget*, GdkDragContext* context, gpointer) {
        Say("began");
        // The receiver's answer to each move: an action chosen is the drop taken.
        g_signal_connect(context, "action-changed", G_CALLBACK(+[](GdkDragContext*, GdkDragAction action, gpointer) {
            if (action != 0)
                Say("accepted");
        }), nullptr);
    }), nullptr);
    g_signal_connect(box, "drag-end", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer) { Say("ended"); }), nullptr);
    g_signal_connect(window, "map-event", G_CALLBACK(Mapped), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
