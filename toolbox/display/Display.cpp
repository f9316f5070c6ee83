// Display.cpp - the backend chosen at start-up.
#include "toolbox/display/Display.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/gtk/GtkDisplay.h"
#include "toolbox/display/gtk/GtkDisplayPrivate.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

// Makes the headless or the GTK backend current, and lets the two desktop calls through only while
// the GTK one is; the GTK display has to open before its backend is set, so a failed open leaves
// the current backend in place.
bool OpenDisplay(bool headless, std::string* reason)
{
    if (headless) {
        SetDisplayBackend(&kHeadlessDisplay);
        return true;
    }
    if (!GtkDisplayOpen(reason))
        return false;
    SetDisplayBackend(&kGtkDisplay);
    return true;
}

bool DisplayHandToRunningInstance(const char* appID, const std::vector<std::string>& paths, bool newDocument)
{
    // A null appID answers false before GTK is asked, as the headless backend does.
    return CurrentDisplayBackend() == &kGtkDisplay && appID
           && GtkHandToRunningInstance(appID, paths, newDocument ? kDisplayNewDocumentCommand : 0);
}

void DisplayWatchQuitSignals()
{
    if (CurrentDisplayBackend() == &kGtkDisplay)
        GtkWatchQuitSignals();
}
