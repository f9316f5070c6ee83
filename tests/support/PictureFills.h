// PictureFills.h - what pictograph-fill tests draw with: a picture table of one black square, and the
// port's pixels read back as dark or light.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace test_support {

// A table holding one black 10-point square of the rectangle class, unframed: the picture a pictograph
// fill stretches over an element's bounds. The caller deletes it (DeleteATable).
inline ElementTableHandle BlackSquarePicture(DocWindow window)
{
    ElementTableHandle picture = nullptr;
    if (MakeNewElemTable(&picture, 0) != 1)
        return nullptr;
    const int16_t i = MakeNewElement(window, picture, kDrawingTypeRect, 0);
    if (i < 0)
        return picture;
    ElementRec* rect = ElementAt(picture, i);
    ToolToClass(kDrawingTypeRect, &rect->classProc);
    SetLRect(&rect->defRect, 0, 0, 10 * kLargeUnitsPerPoint, 10 * kLargeUnitsPerPoint);
    rect->bounds = rect->defRect;
    rect->attr.graphic.fillPattern = 3;
    rect->attr.graphic.linePattern = 1;
    rect->attr.graphic.fillColor = 1;
    return picture;
}

// The current port's top-left 400 x 300 pixels erased to white, black left as the foreground colour.
inline void EraseToWhite()
{
    Rect all{0, 0, 300, 400};
    ForeColor(blackColor);
    BackColor(whiteColor);
    EraseRect(&all);
}

// Whether the current port's pixel (h, v) is dark: its red below half.
inline bool Dark(int h, int v)
{
    RGBColor c;
    GetCPixel(int16_t(h), int16_t(v), &c);
    return c.red < 0x8000;
}

}  // namespace test_support
