// ObjectGuides.cpp - object guides: none are shown yet.
#include "document/windows/ObjectGuides.h"

void ClearObjectGuides(DocWindow, const Rect*) {}

void DrawObjectGuides(DocWindow, const LargeRectRec*, const Rect*, int16_t) {}
