// PreferencesDialog.h - the preferences dialog.
//
// | function   | status                                           | built by                            |
// |------------|--------------------------------------------------|-------------------------------------|
// | PrefDialog | least slice: no dialog, the preferences stay as | services (the preferences dialog)   |
// |            | they are (0, as a cancelled dialog)              |                                     |
#pragma once

#include <cstdint>

// Runs the preferences dialog on its first panel (panel); 1 when the preferences were changed.
int16_t PrefDialog(int16_t panel);
