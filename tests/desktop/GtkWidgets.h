// GtkWidgets.h - finding GTK's own widgets in a dialog the desktop shows (the page-setup and print dialogs,
// whose widgets the toolbox does not make) and clicking them with real input from inside the dialog's loop.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace desktop_test {

// The first widget under root (itself included) that match answers true for.
GtkWidget* FindWidget(GtkWidget* root, const std::function<bool(GtkWidget*)>& match);
// A mapped widget whose label (a button's, a label's or a menu item's) is text.
GtkWidget* Labelled(GtkWidget* root, const char* text);
// The tab label of the notebook page under root whose label is text (a notebook's labels are not among its
// children).
GtkWidget* TabLabelled(GtkWidget* root, const char* text);
// A mapped check button under root whose label is text.
GtkWidget* CheckLabelled(GtkWidget* root, const char* text);
// A real click at the centre of a mapped widget (nothing for null).
void ClickWidget(GtkWidget* widget);
// The first mapped top-level of type.
GtkWidget* Shown(GType type);
// The X window of a widget's top-level, for giving it the keyboard.
unsigned long TopLevelXid(GtkWidget* widget);
// Runs step(tick) every milliseconds in whatever loop runs (a dialog's included) until it answers true.
void Every(unsigned milliseconds, std::function<bool(int)> step);

}  // namespace desktop_test
