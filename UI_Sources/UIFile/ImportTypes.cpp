// ImportTypes.cpp - the import and export masks.
#include "UI_Sources/UIFile/ImportTypes.h"

uint32_t ImBits = 0;
uint32_t ExBits = 0;

void SetImportTypes(uint32_t mask) { ImBits = mask; }

void SetExportTypes(uint32_t mask) { ExBits = mask; }
