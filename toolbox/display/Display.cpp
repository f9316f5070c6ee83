// Display.cpp - the backend chosen at start-up.
#include "toolbox/display/Display.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/gtk/GtkDisplay.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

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
