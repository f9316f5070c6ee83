// Preferences.cpp - the global of the current preferences record.
#include "shell/Preferences.h"

PrefsHandle currentPrefs;
