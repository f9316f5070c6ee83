// GtkWidgets.cpp - GTK's widgets found and clicked.
#include "tests/desktop/GtkWidgets.h"

#include "tests/desktop/XTestInput.h"

#include <string>
#include <utility>

// GDK's X11 call (its header's X11 types clash with the toolbox's).
extern "C" unsigned long gdk_x11_window_get_xid(GdkWindow* window);

namespace desktop_test {

// The walk is depth first and asks a parent before its children, so a button is found before the
// label inside it. A null root gives null.
GtkWidget* FindWidget(GtkWidget* root, const std::function<bool(GtkWidget*)>& match)
{
    if (!root)
        return nullptr;
    if (match(root))
        return root;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(root)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(root));
        // The first match ends the loop, so later siblings are not asked.
        for (GList* c = children; c && !found; c = c->next)
            found = FindWidget(GTK_WIDGET(c->data), match);
        // Only the list belongs to the caller; the widgets in it stay the container's.
        g_list_free(children);
    }
    return found;
}

GtkWidget* Labelled(GtkWidget* root, const char* text)
{
    return FindWidget(root, [text](GtkWidget* w) {
        // Check and radio buttons are toggle buttons and are passed over here, though the label
        // inside one can still match as a label. CheckLabelled finds the check button itself.
        const char* label = GTK_IS_LABEL(w)                                 ? gtk_label_get_text(GTK_LABEL(w))
                            : GTK_IS_BUTTON(w) && !GTK_IS_TOGGLE_BUTTON(w) ? gtk_button_get_label(GTK_BUTTON(w))
                                                                           : nullptr;
        return label && std::string(label) == text && gtk_widget_get_mapped(w);
    });
}

GtkWidget* TabLabelled(GtkWidget* root, const char* text)
{
    GtkWidget* found = nullptr;
    // FindWidget would return the notebook, so the lambda keeps the label in found and answers
    // true only to end the walk. A notebook without the text answers false, and its pages are
    // searched for further notebooks.
    FindWidget(root, [&](GtkWidget* w) {
        if (!GTK_IS_NOTEBOOK(w))
            return false;
        for (int i = 0; i < gtk_notebook_get_n_pages(GTK_NOTEBOOK(w)) && !found; ++i) {
            GtkWidget* label = gtk_notebook_get_tab_label(GTK_NOTEBOOK(w), gtk_notebook_get_nth_page(GTK_NOTEBOOK(w), i));
            if (label && GTK_IS_LABEL(label) && std::string(gtk_label_get_text(GTK_LABEL(label))) == text &&
                gtk_widget_get_mapped(label))
                found = label;
        }
        return found != nullptr;
    });
    return found;
}

GtkWidget* CheckLabelled(GtkWidget* root, const char* text)
{
    return FindWidget(root, [text](GtkWidget* w) {
        const char* label = GTK_IS_CHECK_BUTTON(w) ? gtk_button_get_label(GTK_BUTTON(w)) : nullptr;
        return label && std::string(label) == text && gtk_widget_get_mapped(w);
    });
}

void ClickWidget(GtkWidget* widget)
{
    if (!widget)
        return;
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0, y = 0, ox = 0, oy = 0;
    // The centre goes from the widget to its top-level, then to the screen: an 80 x 30 button at
    // 200, 150 in a window at 100, 50 is clicked at 340, 215.
    gtk_widget_translate_coordinates(widget, top, a.width / 2, a.height / 2, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    XTestClick(ox + x, oy + y);
}

GtkWidget* Shown(GType type)
{
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l && !found; l = l->next)
        if (G_TYPE_CHECK_INSTANCE_TYPE(l->data, type) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            found = GTK_WIDGET(l->data);
    g_list_free(tops);
    return found;
}

// Gives 0 for a null widget and for a top-level that has no window yet because it is not realized.
unsigned long TopLevelXid(GtkWidget* widget)
{
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
    return window ? gdk_x11_window_get_xid(window) : 0;
}

void Every(unsigned milliseconds, std::function<bool(int)> step)
{
    // Kept on the heap because the timer outlives the call to Every; the tick whose step answers
    // true deletes it. The first step gets tick 0.
    struct Watch {
        std::function<bool(int)> step;
        int tick = 0;
    };
    g_timeout_add(milliseconds,
                  [](gpointer data) -> gboolean {
                      auto* w = static_cast<Watch*>(data);
                      if (!w->step(w->tick++))
                          return G_SOURCE_CONTINUE;
                      delete w;
                      return G_SOURCE_REMOVE;
                  },
                  new Watch{std::move(step)});
}

}  // namespace desktop_test
