// PictureFills.h - what pictograph-fill tests draw with: a picture table of one black square, and the
// port's pixels read back as dark or light; a black box added to a drawing, and a picture's ink.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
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

// A black box, unframed, over (top, left, bottom, right) points in table: its index, -1 when none was made.
// Made in window, the box starts from the window's new-graphic attributes, as one drawn there does.
inline int16_t AddBlackBox(ElementTableHandle table, int top, int left, int bottom, int right, DocWindow window = 0)
{
    ProcPtr proc = 0;
    ToolToClass(kDrawingTypeRect, &proc);
    const int16_t i = IsElementTable(table) ? MakeNewElement(window, table, kDrawingTypeRect, proc) : int16_t(-1);
    if (i < 0)
        return -1;
    ElementRec* e = ElementAt(table, i);
    constexpr int32_t pt = kLargeUnitsPerPoint;
    SetLRect(&e->defRect, top * pt, left * pt, bottom * pt, right * pt);
    e->bounds = e->defRect;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.linePattern = 1;
    e->attr.graphic.fillColor = 1;
    e->attr.graphic.penWidth = 0;
    e->rotation = kRotationNone;
    return i;
}

// The ink of a picture: the dark pixels of every fourth row and column, played into white at its frame
// (at most 400 x 300 pixels); -1 for no picture.
inline int PictureInk(PicHandle picture)
{
    if (!picture || !IsValidHdl(picture))
        return -1;
    const Rect frame = QDGetPictureFrame(picture);
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) != noErr)
        return -1;
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    EraseToWhite();
    DrawPicture(picture, &frame);
    int dark = 0;
    for (int v = frame.top; v < frame.bottom; v += 4)
        for (int h = frame.left; h < frame.right; h += 4)
            dark += Dark(h, v);
    SetGWorld(port, device);
    DisposeGWorld(world);
    return dark;
}

}  // namespace test_support
