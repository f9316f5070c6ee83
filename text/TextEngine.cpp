// TextEngine.cpp - the text engine's services; see the header for what is built.
#include "text/TextEngine.h"

void TXDraw(TXHandle, const Rect*) {}

void UnrotateLR(const ElementRec* element, LargeRectRec* r)
{
    const uint32_t turn = element->flags & 0xC0000;
    if (turn != 0x40000 && turn != 0x80000)
        return;
    // The centre stays; computed in 64 bits so rectangles near the coordinate limits do not overflow.
    const int64_t cv = (int64_t(r->top) + r->bottom) / 2, ch = (int64_t(r->left) + r->right) / 2;
    const int64_t height = int64_t(r->bottom) - r->top, width = int64_t(r->right) - r->left;
    r->top = int32_t(cv - width / 2);
    r->bottom = int32_t(r->top + width);
    r->left = int32_t(ch - height / 2);
    r->right = int32_t(r->left + height);
}
