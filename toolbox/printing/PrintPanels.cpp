// PrintPanels.cpp - print-panel plug-ins (PrintPanelPlugIn.h) loaded into the print dialog: each panel of a
// plug-in becomes a print-dialog extension, its check boxes a tab of the dialog.
//
// The program's plug-in is found in one place only, its library folder beside the running program's
// (<folder of /proc/self/exe>/../lib/corvantine), by a full path: never the working folder, a search path or a
// path from the environment. It is loaded with every symbol bound at once and kept to itself (RTLD_NOW |
// RTLD_LOCAL); one of another ABI version, or whose record lacks a call, is closed again and not used, and the
// print dialog shows without its panels.
#include "toolbox/printing/Printing.h"

#include "toolbox/printing/PrintPanelPlugIn.h"

#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFString.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// More than any plug-in needs: a record past these is not one.
constexpr uint32_t kMostPanels = 16;
constexpr uint32_t kMostItems = 16;

// One panel class of a loaded plug-in, as the extension the print dialog calls.
struct PanelBridge {
    const PrintPanelClass* panelClass = nullptr;
    PrintPanelHost host{};
    PMPrintSettings settings;   // the job's, from Prepare to Finish
    void* panel = nullptr;      // the plug-in's panel for the dialog showing
    uint32_t extension = 0;
};

struct LoadedPlugIn {
    void* handle = nullptr;
    const PrintPanelPlugIn* record = nullptr;
    std::vector<std::unique_ptr<PanelBridge>> bridges;
};

std::vector<LoadedPlugIn>& Loaded()
{
    static std::vector<LoadedPlugIn> loaded;
    return loaded;
}

// The program's own plug-in: -1 not tried yet, 0 refused, 1 loaded; and whether its refusal was told.
int gProgramPlugIn = -1;
bool gRefusalTold = false;

// ---- The host's calls, over the job's print settings ----

int32_t GetJobName(void* refcon, char* name, uint32_t size)
{
    auto* bridge = static_cast<PanelBridge*>(refcon);
    CFStringRef job = nullptr;
    if (PMPrintSettingsGetJobName(bridge->settings, &job) != noErr || !job)
        return -1;
    const std::string text = CFStringToUTF8(job);
    if (name && size > 0) {
        size_t n = std::min<size_t>(text.size(), size - 1);
        while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;   // not inside a character
        std::memcpy(name, text.data(), n);
        name[n] = '\0';
    }
    return int32_t(std::min<size_t>(text.size(), INT32_MAX));
}

int32_t SetJobName(void* refcon, const char* name)
{
    auto* bridge = static_cast<PanelBridge*>(refcon);
    CFStringRef job = name ? CFStringCreateWithUTF8(name) : nullptr;
    if (!job)
        return -1;
    const OSStatus err = PMPrintSettingsSetJobName(bridge->settings, job);
    CFRelease(job);
    return err == noErr ? 0 : -1;
}

int32_t GetBoolean(void* refcon, const char* key)
{
    auto* bridge = static_cast<PanelBridge*>(refcon);
    CFStringRef k = key ? CFStringCreateWithUTF8(key) : nullptr;
    if (!k)
        return -1;
    CFTypeRef value = nullptr;
    const OSStatus err = PMPrintSettingsGetValue(bridge->settings, k, &value);
    CFRelease(k);
    if (err != noErr || !value || CFGetTypeID(value) != CFBooleanGetTypeID())
        return -1;
    return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? 1 : 0;
}

int32_t SetBoolean(void* refcon, const char* key, int32_t value)
{
    auto* bridge = static_cast<PanelBridge*>(refcon);
    CFStringRef k = key ? CFStringCreateWithUTF8(key) : nullptr;
    if (!k)
        return -1;
    const OSStatus err = PMPrintSettingsSetValue(bridge->settings, k, value ? kCFBooleanTrue : kCFBooleanFalse, false);
    CFRelease(k);
    return err == noErr ? 0 : -1;
}

// ---- The extension of one panel class ----

void ClosePanel(PanelBridge* bridge)
{
    if (bridge->panel)
        bridge->panelClass->Close(bridge->panel);
    bridge->panel = nullptr;
    bridge->settings = nullptr;
}

bool Prepare(void* refcon, PMPrintSettings settings, std::vector<PMPrintCheckBox>* boxes)
{
    auto* bridge = static_cast<PanelBridge*>(refcon);
    ClosePanel(bridge);   // a dialog that never finished
    bridge->settings = settings;
    bridge->panel = bridge->panelClass->Open(&bridge->host);
    if (!bridge->panel) {
        bridge->settings = nullptr;
        return false;
    }
    bridge->panelClass->Restore(bridge->panel);
    const PrintPanelClass& c = *bridge->panelClass;
    for (uint32_t i = 0; i < c.itemCount; ++i)
        boxes->push_back({c.items[i].key, c.items[i].label, c.GetItem(bridge->panel, i) != 0});
    return true;
}

void Finish(void* refcon, PMPrintSettings, const std::vector<PMPrintCheckBox>& boxes, Boolean accepted)
{
    auto* bridge = static_cast<PanelBridge*>(refcon);
    if (!bridge->panel)
        return;
    const PrintPanelClass& c = *bridge->panelClass;
    for (uint32_t i = 0; i < c.itemCount && i < boxes.size(); ++i)
        c.SetItem(bridge->panel, i, boxes[i].value ? 1 : 0);
    if (accepted)
        c.Save(bridge->panel);
    ClosePanel(bridge);
}

// Whether a plug-in's record has everything this host calls.
bool Complete(const PrintPanelPlugIn& record, std::string* why)
{
    if (record.abiVersion != PRINT_PANEL_ABI_VERSION) {
        *why = "it is of print-panel version " + std::to_string(record.abiVersion) + ", not " +
               std::to_string(PRINT_PANEL_ABI_VERSION);
        return false;
    }
    if (record.panelCount > kMostPanels || (record.panelCount > 0 && !record.panels)) {
        *why = "its list of panels is damaged";
        return false;
    }
    for (uint32_t p = 0; p < record.panelCount; ++p) {
        const PrintPanelClass& c = record.panels[p];
        bool whole = c.kind && c.name && c.itemCount <= kMostItems && (c.itemCount == 0 || c.items) && c.AcceptJob &&
                     c.Open && c.Restore && c.Save && c.GetItem && c.SetItem && c.Summary && c.Close;
        for (uint32_t i = 0; whole && i < c.itemCount; ++i)
            whole = c.items[i].key && c.items[i].label;
        if (!whole) {
            *why = "its panel " + std::to_string(p + 1) + " lacks part of what a panel must have";
            return false;
        }
    }
    return true;
}

}   // namespace

bool PMLoadPrintPanelPlugInFile(const std::string& path, std::string* reason)
{
    std::string why;
    void* handle = path.empty() || path[0] != '/' ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const PrintPanelPlugIn* record = nullptr;
    if (!handle) {
        const char* error = path.empty() || path[0] != '/' ? nullptr : dlerror();
        why = error ? error : "it is not named by a full path";
    } else if (auto entry = reinterpret_cast<PrintPanelPlugInEntryProc>(dlsym(handle, PRINT_PANEL_ENTRY_NAME)); !entry) {
        why = "it has no entry " PRINT_PANEL_ENTRY_NAME;
    } else if (!(record = entry(PRINT_PANEL_ABI_VERSION))) {
        why = "it does not serve print-panel version " + std::to_string(PRINT_PANEL_ABI_VERSION);
    } else {
        Complete(*record, &why);
    }
    if (!why.empty()) {
        if (handle)
            dlclose(handle);
        if (reason)
            *reason = "the print panels of " + path + " are not shown: " + why;
        return false;
    }
    for (const LoadedPlugIn& plugIn : Loaded())
        if (plugIn.handle == handle) {   // loaded already: its panels show once
            dlclose(handle);
            return true;
        }
    LoadedPlugIn loaded{handle, record, {}};
    for (uint32_t p = 0; p < record->panelCount; ++p) {
        auto bridge = std::make_unique<PanelBridge>();
        bridge->panelClass = &record->panels[p];
        bridge->host = {bridge.get(), GetJobName, SetJobName, GetBoolean, SetBoolean};
        PMPrintDialogExtensionRec extension;
        extension.tabLabel = bridge->panelClass->name;
        extension.Prepare = Prepare;
        extension.Finish = Finish;
        extension.refcon = bridge.get();
        bridge->extension = PMAddPrintDialogExtension(extension);
        loaded.bridges.push_back(std::move(bridge));
    }
    Loaded().push_back(std::move(loaded));
    return true;
}

std::string PMPrintPanelPlugInPath()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return (program.parent_path() / ".." / "lib" / "corvantine" / PRINT_PANEL_FILE_NAME).lexically_normal();
}

bool PMLoadPrintPanelPlugIns()
{
    if (gProgramPlugIn >= 0)
        return gProgramPlugIn == 1;
    const std::string path = PMPrintPanelPlugInPath();
    std::string reason = "the print panels are not shown: the running program's folder cannot be found";
    gProgramPlugIn = !path.empty() && PMLoadPrintPanelPlugInFile(path, &reason) ? 1 : 0;
    if (gProgramPlugIn == 0 && !gRefusalTold) {
        std::fprintf(stderr, "corvantine: %s\n", reason.c_str());
        gRefusalTold = true;
    }
    return gProgramPlugIn == 1;
}

std::vector<const PrintPanelClass*> PMPrintPanelClasses()
{
    std::vector<const PrintPanelClass*> classes;
    for (const LoadedPlugIn& plugIn : Loaded())
        for (const auto& bridge : plugIn.bridges)
            classes.push_back(bridge->panelClass);
    return classes;
}

void PMUnloadPrintPanelPlugIns()
{
    for (LoadedPlugIn& plugIn : Loaded()) {
        for (const auto& bridge : plugIn.bridges) {
            PMRemovePrintDialogExtension(bridge->extension);
            ClosePanel(bridge.get());
        }
        dlclose(plugIn.handle);
    }
    Loaded().clear();
    gProgramPlugIn = -1;
}
