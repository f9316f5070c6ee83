// DragHandlers.cpp - drags out of and drops into a document window.
#include "document/notebook/DragHandlers.h"

OSErr InstallDragWindowHandlers(DocWindow) { return noErr; }

void RemoveDragWindowHandlers(DocWindow) {}

int16_t DragStuff(DocWindow, RgnHandle, int16_t, int16_t, int16_t, ClickRec*) { return 0; }
