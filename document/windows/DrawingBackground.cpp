// DrawingBackground.cpp - the drawing-background flag of each drawing window.
#include "document/windows/DrawingBackground.h"

#include <set>

namespace {
std::set<DocWindow> gPaintingBackground;   // windows painting a background behind their page now
}  // namespace

int16_t DrawingBackgroundFlag(DocWindow window) { return gPaintingBackground.count(window) ? 1 : 0; }

void SetDrawingBackgroundFlag(DocWindow window, int16_t on)
{
    if (on)
        gPaintingBackground.insert(window);
    else
        gPaintingBackground.erase(window);
}
