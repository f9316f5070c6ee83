// TextPort.cpp - the text state of the current port from an element's text attributes.
#include "drawing/editor/TextPort.h"

#include "drawing/core/color/ColorEntries.h"
#include "toolbox/quickdraw/QuickDraw.h"

void SetPortForText(const TextElement* attributes, CGContextRef context)
{
    TextFont(attributes->font);
    TextSize(attributes->size > 0 ? attributes->size : 0);
    TextFace(attributes->style);
    SetForeAndBackColor(attributes->color, attributes->color, nullptr);
    if (context)
        SetForeAndBackColor(attributes->color, attributes->color, context);
}
