// SheetChoiceDialog.h - the sheet choice of a workbook import: the workbook's sheets in a list, where the
// data go (the current sheet or a new one), how they are placed, and whether the sheet stays linked to the
// workbook.
//
// | function / type                    | status | built by |
// |------------------------------------|--------|----------|
// | SheetChoiceDialog, SheetChoiceKept | built  |          |
//
// The window "importexcel" of the nib "importExcel". Its controls (signature, id): ('wkss', 0) the list,
// ('sloc', 0) the location (1 the current sheet, 2 a new one), ('cloc', 0) the placement (modes 1 to 4),
// ('lnkf', 0) the link check box; the buttons send 'ok  ', 'not!' and 'help'. OK with no sheet selected
// chooses nothing, as Cancel does. Help asks the application for topic 4050 (a 'help' event).
#pragma once

#include "toolbox/controls/DataBrowser.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>
#include <string>
#include <vector>

// What the dialog showed last, kept while the application runs: the next dialog starts from it.
struct SheetChoiceKept {
    int16_t location = 1;    // 1 the current sheet, 2 a new sheet
    int16_t placement = 4;   // the placement mode, 1 to 4
    int16_t link = 0;        // 1: keep the sheet linked
};
SheetChoiceKept& SheetChoiceSettings();

class SheetChoiceDialog {
public:
    static constexpr uint32_t kHelpTopic = 4050;

    // Makes the window (not shown) from the nib, its controls set from SheetChoiceSettings() and its list
    // holding names (items 1 to n). Valid() is false when the nib or a control is missing.
    explicit SheetChoiceDialog(const std::vector<std::string>& names);
    ~SheetChoiceDialog();
    SheetChoiceDialog(const SheetChoiceDialog&) = delete;
    SheetChoiceDialog& operator=(const SheetChoiceDialog&) = delete;

    bool Valid() const { return window_ != 0; }
    // Shows the window and runs it modally to its end; the window is gone afterwards. The chosen sheet
    // (0-based), -1 for none; with a choice the settings hold the dialog's answers.
    int32_t Run();

    WindowRef window() const { return window_; }
    ControlRef list() const { return list_; }
    ControlRef control(OSType signature) const;

private:
    static OSStatus GetItemData(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                DataBrowserItemDataRef itemData, Boolean setValue);
    static OSStatus CommandHandler(EventHandlerCallRef, EventRef event, void* self);
    OSStatus HandleCommand(uint32_t command);
    void Dispose();

    std::vector<std::string> names_;
    SheetChoiceKept answers_;
    WindowRef window_ = 0;
    ControlRef list_ = 0, location_ = 0, placement_ = 0, link_ = 0;
    EventHandlerUPP handler_ = nullptr;
    int32_t chosen_ = -1;
};
