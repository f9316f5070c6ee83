// LabelRotate.cpp - the rotate record of a turned element, filled from its element slot.
#include "drawing/elements/LabelRotate.h"

#include "drawing/elements/LabelText.h"

// Fills a cleared work record from one element slot, so fields that get no value here stay zero;
// the text sizes and their pixel counts are filled only when a text record is given.
void SetupRotate(DocWindow window, const ElementRec* element, LabelRotateRec* rotate, const LabelTextRec* text)
{
    *rotate = LabelRotateRec{};
    rotate->bounds = element->bounds;
    rotate->p1 = {element->defRect.top, element->defRect.left};
    rotate->p2 = {element->defRect.bottom, element->defRect.right};
    rotate->p3 = element->origin;
    rotate->rightAngle = static_cast<int16_t>(element->flags & kElemFlagRightAngleTurn);
    if (text == nullptr)
        return;
    rotate->width = text->width;
    rotate->height = text->height;
    rotate->descent = text->descent;
    auto pixels = [window](int32_t units) {
        // The division truncates before one is added: 2600 units without a window give 11.
        return static_cast<int16_t>(window != 0 ? LCStoQD(window, units) + 1 : units / 256 + 1);
    };
    rotate->widthPixels = pixels(text->width);
    rotate->heightPixels = pixels(text->height);
}
