// ElementChanges.cpp - the selection's information.
#include "drawing/editor/ElementChanges.h"

void GetSelectedInfo(DocWindow) {}

void UpdatePaletteFor(DocWindow) {}
