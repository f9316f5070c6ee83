// PlacedPicture.h - placed pictures: QuickDraw pictures (PICT data) on a drawing page, element types 13
// and 54, scaled into the element's rectangle over its own fill and frame, turned and made transparent on
// the Quartz path. The element's data handle is its own copy of the picture (big-endian, as stored).
//
// | function                                     | status |
// |----------------------------------------------|--------|
// | PictClass                                    | built  |
// | MakePictureObject, MakePicObjectTable        | built  |
// | CGReleaseDataProc                            | built  |
// | DrawPictureInContext                         | built  |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

int16_t PictClass(int16_t message, DocWindow window, void* data);

// A new picture element in the window's drawing holding a copy of picture (the caller keeps and disposes
// of its handle). Its size is the picture's frame, scaled by the picture's resolutions over hRes and vRes
// (16.16; 0 leaves that axis alone), then halved (both sides) until it is at most 1440 points tall. Its
// top-left corner is at point (pixels of the page) or, without one, the picture is centred in the
// window's visible area. While ProtoChartToUse names a placeholder the picture takes over that slot. 1 when
// made, 0 when no slot or copy could be had, or the handle does not hold a picture frame.
int16_t MakePictureObject(DocWindow window, PicHandle picture, const Point* point, Fixed hRes, Fixed vRes);

// A new one-element table in *table holding a picture element of the picture's frame size at (0, 0), with
// a copy of the picture. 1 when made; 0 with *table null otherwise.
int16_t MakePicObjectTable(DocWindow window, PicHandle picture, ElementTableHandle* table);

// The release procedure of a data provider over a block of copied bytes: frees the block (data made with
// NewPtr); a null pointer is left alone.
void CGReleaseDataProc(void* info, const void* data, size_t size);

// Draws the PICT bytes into rect (user space of context) through a provider over a fresh copy of them.
// Nothing is drawn when the bytes are not a well-formed picture or memory runs out.
void DrawPictureInContext(CGContextRef context, const void* bytes, size_t length, CGRect rect);
