// FontInfoDialog.h - the fonts a document's drawings use, listed in a modal dialog with a read-only field to
// select and copy from, Help and OK.
//
// | function / record                                   | status                                         |
// |-----------------------------------------------------|------------------------------------------------|
// | ShowFontInfo, CFontInfoShower, CollectFontNames     | built                                          |
//
// One line per font of the usage list (family and style), its PostScript name, lines separated by carriage
// returns with none after the last. A family drawn by a stand-in (no font of its own name is installed) is
// marked " (substituted by <family>)"; a family number no installed font has is listed as "Font <number>
// (not installed)".
#pragma once

#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/windows/Windows.h"

#include <string>

// The list's text of a font usage handle (FontScanItemRecs, 8 bytes each; null: empty).
std::string CollectFontNames(Handle usage);

class CFontInfoShower {
public:
    // Throws the status when the dialog's description cannot be read.
    CFontInfoShower();
    virtual ~CFontInfoShower();
    CFontInfoShower(const CFontInfoShower&) = delete;
    CFontInfoShower& operator=(const CFontInfoShower&) = delete;

    void ShowFontInfo();
    WindowRef Window() const { return window_; }
    ControlRef TextField() const { return field_; }

    static OSStatus DialogWindowEventHandler(EventHandlerCallRef, EventRef event, void* self);
    static OSStatus HandleKeys(EventHandlerCallRef, EventRef event, void* self);

private:
    OSStatus HandleDialogEvent(EventRef event);
    OSStatus HandleKeyEvent(EventRef event);

    WindowRef window_ = 0;
    ControlRef field_ = 0;
    EventHandlerRef dialogHandler_ = nullptr;
    EventHandlerRef keyHandler_ = nullptr;
};

// The document information dialog's fonts button: the current document's fonts in the dialog.
void ShowFontInfo();
