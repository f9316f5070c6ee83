// DisplayModule.cpp - the backend chosen at start-up, the desktop's loaded from its module when first opened
// (DesktopModule.h); the application's choice. Programs that link the GTK backend itself (the desktop tests)
// use Display.cpp instead.
#include "toolbox/display/Display.h"

#include "toolbox/display/DesktopModule.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

// The loaded module; null until the desktop first opened. The module stays loaded for the process's life:
// its backend's records and GTK's own state outlive any one window.
const DesktopModuleRec* gModule = nullptr;

// Loads the module beside the running executable; null with a one-line reason when it cannot.
const DesktopModuleRec* LoadDesktopModule(std::string* reason)
{
    if (gModule)
        return gModule;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        *reason = "cannot find the running program's folder: " + ec.message();
        return nullptr;
    }
    const std::string path = (exe.parent_path() / ".." / "lib" / "corvantine" / kDesktopModuleFile).lexically_normal();
    // Every symbol now: a module that does not fit this executable fails here, not in the middle of a call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        *reason = "cannot load the desktop module: " + std::string(why ? why : path.c_str());
        return nullptr;
    }
    using Entry = const DesktopModuleRec* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, CORVANTINE_DESKTOP_MODULE_ENTRY));
    const DesktopModuleRec* module = entry ? entry() : nullptr;
    if (!module || module->size != sizeof(DesktopModuleRec) || !module->backend || !module->Open ||
        !module->HandToRunningInstance || !module->WatchQuitSignals) {
        dlclose(handle);
        *reason = "the desktop module " + path + " does not belong to this program";
        return nullptr;
    }
    gModule = module;
    return gModule;
}

}   // namespace

bool OpenDisplay(bool headless, std::string* reason)
{
    if (headless) {
        SetDisplayBackend(&kHeadlessDisplay);
        return true;
    }
    std::string why;
    const DesktopModuleRec* module = LoadDesktopModule(&why);
    if (!module || !module->Open(&why)) {
        if (reason)
            *reason = why;
        return false;
    }
    SetDisplayBackend(module->backend);
    return true;
}

bool DisplayHandToRunningInstance(const char* appID, const std::vector<std::string>& paths, bool newDocument)
{
    return gModule && CurrentDisplayBackend() == gModule->backend && appID &&
           gModule->HandToRunningInstance(appID, paths, newDocument ? kDisplayNewDocumentCommand : 0);
}

void DisplayWatchQuitSignals()
{
    if (gModule && CurrentDisplayBackend() == gModule->backend)
        gModule->WatchQuitSignals();
}
