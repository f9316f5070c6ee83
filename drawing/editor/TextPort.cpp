// TextPort.cpp - the text state of the current port from an element's text attributes.
#include "drawing/editor/TextPort.h"

#include "drawing/core/color/ColorEntries.h"
#include "toolbox/quickdraw/QuickDraw.h"

void SetPortForText(const TextElement* attributes, CGContextRef context)
{
    TextFont(attributes->font);
    TextSize(attributes->size > 0 ? attributes->size : 0);
    TextFace(attributes->style);
    SetForeColor(attributes->color, 1.0f, 1.0f, nullptr);
    SetBackColor(attributes->color, 1.0f, 1.0f, nullptr);
    if (context) {
        SetForeColor(attributes->color, 1.0f, 1.0f, context);
        SetBackColor(attributes->color, 1.0f, 1.0f, context);
    }
}
