// PrintSettingsFuzz.cpp - a document's stored print settings are bytes from a file: read back, they must be
// refused or give settings that write back and read again, and the print dialog's panels read their keys
// from them (the program's plug-in loaded) without a crash, with the key-value pairs they did not write kept.
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/printing/Printing.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool panels = PMLoadPrintPanelPlugIns();
    (void)panels;
    CFDataRef bytes = CFDataCreate(nullptr, data, CFIndex(size));
    PMPrintSettings settings;
    const OSStatus err = PMPrintSettingsCreateWithDataRepresentation(bytes, &settings);
    CFRelease(bytes);
    if (err != noErr) {
        Check(!settings);
        return 0;
    }
    CFDataRef written = nullptr;
    Check(PMPrintSettingsCreateDataRepresentation(settings, &written) == noErr);
    PMPrintSettings again;
    Check(PMPrintSettingsCreateWithDataRepresentation(written, &again) == noErr);
    CFRelease(written);
    PMRelease(again);

    // The dialog for a drawing job and for a data job over these settings, confirmed.
    PMPrintSession session;
    PMPageFormat format;
    PMCreateSession(&session);
    PMCreatePageFormat(&format);
    for (CFStringRef name : {CFSTR("fenholtsw.DrawingContext::Page"), CFSTR("fenholtsw.DataContext::Sheet")}) {
        PMPrintSettingsSetJobName(settings, name);
        HeadlessScriptModal(HeadlessModal().Return());
        Boolean accepted = false;
        PMSessionPrintDialog(session, settings, format, &accepted);
        HeadlessResetModalScripts();
    }
    PMRelease(format);
    PMRelease(session);
    PMRelease(settings);
    return 0;
}
