// PreferencesDialog.cpp - the preferences dialog (see the header's status table).
#include "shell/PreferencesDialog.h"

int16_t PrefDialog(int16_t) { return 0; }
