// ColorEditor.h - the colour editor (panel dialog 1900): the 32 editable colours 90 to 121 of the current
// document, 16 on each of two panels, each picked with the system colour picker (as RGB or CMYK), from the
// spot colour books, or loaded from a palette file, and shown in one of four colour models.
//
// | function / global                        | status |
// |------------------------------------------|--------|
// | ColorEditor, Panels, ColorEditMode,      | built  |
// | FirstColorToEdit                         |        |
//
// Panel 1901 edits colours 106 to 121 and always starts at its first colour; panel 1902 edits 90 to 105 and
// keeps its current colour between visits. Each visit reads the panel's colours from the document and each
// leaving writes them back; OK keeps them, Cancel (or a dialog that cannot be made) puts back all 32 colours,
// their extended colours and spot records as they were when the editor opened. Counters only show values:
// what is typed into them is not taken.
#pragma once

#include "framework/dialogs/Panels.h"

#include <cstdint>

constexpr int16_t kColorEditorDialogID = 1900;
constexpr int16_t kColorPanelList = 1002;   // 'PNEL'
constexpr int16_t kUpperColorsPanel = 1901; // colours 106 to 121
constexpr int16_t kLowerColorsPanel = 1902; // colours 90 to 105

// Colour models of the model pop-up.
enum : int16_t { kModelRGB = 1, kModelCMY = 2, kModelCMYK = 3, kModelHSL = 4 };

extern int16_t ColorEditMode;      // the model shown, kept between runs; RGB at start-up
extern int16_t FirstColorToEdit;   // 106 on panel 1901, 90 on panel 1902

// 'ECOL': runs the colour editor on the current document; 1.
int16_t ColorEditor(uint32_t command);
// The panel procedure of dialog 1900.
int16_t Panels(WindowRef window, int16_t message, PanelEntry* entry);
