// PreferencesDialog.h - the preferences dialog (1595): six panels over the preferences record and the
// update settings. OK writes the preferences file; Cancel puts the record back byte for byte and the update
// keys as they were when their panel was first shown.
//
// | function                                             | status                                        |
// |------------------------------------------------------|-----------------------------------------------|
// | PrefDialog, PrefPanels and the panel procedures,     | built                                         |
// | SetCheckBox, SetFlagFrom, the update-panel routines  |                                               |
// | TickGridPrefButton, SymbolPrefButton                 | built; their dialogs (ValueTicksGridsDialog,  |
// |                                                      | SymbolDialog) are the chart dialogs', and the |
// |                                                      | text buttons reach SetAllTextDialog           |
//
// Panels ('PNEL' 1000): 1100 chart view, 1101 drawing, 1102 export, 1103 chart, 1104 general, 1106 software
// updates (with the address of the update description; its privacy statement, item 7, is a read-only
// text field). Each entered panel keeps a copy of the record in its work data while it is shown.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/Panels.h"
#include "toolbox/events/CarbonEvents.h"

#include <cstdint>

constexpr int16_t kPrefDialogID = 1595;
constexpr int16_t kPrefPanelList = 1000;
enum : int16_t {
    kPrefPanelChartView = 1100,
    kPrefPanelDrawing = 1101,
    kPrefPanelExport = 1102,
    kPrefPanelChart = 1103,
    kPrefPanelGeneral = 1104,
    kPrefPanelExportToo = 1105,   // saves as the export panel; not in the list
    kPrefPanelUpdates = 1106,
};
// Items of the software-updates panel.
enum : int16_t {
    kUpdatesAutoCheck = 1,
    kUpdatesNextCheck = 2,
    kUpdatesIgnoring = 3,
    kUpdatesResetIgnore = 4,
    kUpdatesCheckNow = 5,
    kUpdatesPrivacy = 7,
    kUpdatesAddress = 8,
};

// Runs the dialog, first showing panel (1-based; out of range: the first). 1.
int16_t PrefDialog(int16_t panel);
int16_t PrefPanels(WindowRef window, int16_t message, PanelEntry* entry);

// Item set to sense when flag is non-zero, else to its opposite.
void SetCheckBox(DialogDataHandle data, int16_t item, uint32_t flag, int16_t sense);
// mask cleared in *word, then set when the item's value matches sense (on with 1, off with 0).
void SetFlagFrom(DialogDataHandle data, int16_t item, uint32_t* word, uint32_t mask, int16_t sense);

// The chart panel's default-format buttons: the default grids and ticks, and the default series symbols,
// through the chart dialogs on a temporary format list; the engine's current list comes back afterwards.
void TickGridPrefButton();
void SymbolPrefButton();

// The software-updates panel's texts and its Cancel.
void UpdateNextCheckText(DialogDataHandle data);
void UpdateIngoringUpdatesText(DialogDataHandle data);
void SaveAutoCheckingState(Boolean on);
void ResetIgnoreVersion();
void RevertSoftwareUpdatesPrefs();
// The privacy statement's read-only handler (HandleReadOnlyTextEvent).
OSStatus HandlePrivacyKeyEvent(EventHandlerCallRef call, EventRef event, void* userData);
