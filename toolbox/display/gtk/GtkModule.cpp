// GtkModule.cpp - the GTK backend's entry when it is built as the desktop module.
#include "toolbox/display/DesktopModule.h"

#include "toolbox/display/gtk/GtkDisplay.h"
#include "toolbox/display/gtk/GtkDisplayPrivate.h"

extern "C" __attribute__((visibility("default"))) const DesktopModuleRec* CorvantineDesktopModule()
{
    static const DesktopModuleRec module = {
        .size = sizeof(DesktopModuleRec),
        .backend = &kGtkDisplay,
        .Open = GtkDisplayOpen,
        .HandToRunningInstance = GtkHandToRunningInstance,
        .WatchQuitSignals = GtkWatchQuitSignals,
    };
    return &module;
}
