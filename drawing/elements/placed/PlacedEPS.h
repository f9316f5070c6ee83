// PlacedEPS.h - placed Encapsulated PostScript elements (type 14): the class, making one from an EPS file
// and its preview, its PDF conversion kept in the document's list, and resetting elements' indexes into
// that list.
//
// An EPS element's data handle holds the preview picture (a PICT, when there is one) immediately followed
// by the EPS file's bytes; the long after it (polyOffset) is the preview's length. Its bounds are where
// it is placed; its defining rectangle is the EPS bounding box in PostScript orientation (top = upper y,
// left = lower x, bottom = lower y, right = upper x), unchanged by moves and resizes. While
// kElemFlagPDFIndex is set the sub-table word holds its rendering index: the 1-based position of its PDF
// conversion in the document's list (0 none made, -2 after a reset: make it again).
//
// | function                                   | status |
// |--------------------------------------------|--------|
// | EPSClass, MakeEPSObject                    | built  |
// | MakePDFFromEPS, Ten3RenderEPS, CGRenderEPS | built  |
// | ResetPDFEPSLinks                           | built  |
// | EPSDataReleaseProc, StuffBytesIntoAHandle, | built  |
// | ReleaseConsumer                            |        |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t kEPSIndexReset = -2;   // rendering index after a reset: convert again
constexpr int16_t kEPSSubstitutePreview = 900;   // 'PICT' 900: shown for an EPS without preview

int16_t EPSClass(int16_t message, DocWindow window, void* data);

// A new EPS element (or the placeholder ProtoChartToUse names, filled) from the EPS text and its preview
// picture (null: none), placed at the window's scroll origin at the size of its bounding box. 1 when
// made. 0 after alert 29 (no bounding box: the handles stay with the caller) or alert 7 (out of memory:
// the preview is disposed of; the EPS stays with the caller).
int16_t MakeEPSObject(DocWindow window, Handle eps, PicHandle preview);

// Converts the element's EPS into PDF (a Ghostscript child) and appends the conversion to the document's
// list, setting the element's rendering index and kElemFlagPDFIndex. False when the conversion fails or
// memory runs out; the element is then left as it was.
uint8_t MakePDFFromEPS(ElementRec* element);
// The Quartz drawing of an EPS element: its conversion's first page at its natural size (times the
// window's zoom) anchored at the bounds' lower-left corner, converting first when needed; the fallback
// image when no conversion can be had. rect: the bounds in window pixels; portBounds: the port's bounds.
void Ten3RenderEPS(DocWindow window, ElementRec* element, const Rect* rect, const Rect* portBounds,
                   CGContextRef context);
// The fallback: the preview (or 'PICT' 900 without one) as an image whose pure white pixels are left
// transparent, scaled into rect.
void CGRenderEPS(DocWindow window, ElementRec* element, const Rect* rect, const Rect* portBounds,
                 CGContextRef context);

// Sends kMsgResetPDFIndex to every element of table that carries kElemFlagPDFIndex, last to first,
// descending into chart sub-tables and group tables. Answers 1.
int16_t ResetPDFEPSLinks(DocWindow window, ElementTableHandle table);

// Data-provider release: frees the copied EPS block (made with NewPtr); null is left alone.
void EPSDataReleaseProc(void* info, const void* data, size_t size);
// The converter's consumer: the conversion grows in a handle.
struct EPSConsumerRec {
    Handle pdf;   // null until the first bytes
};
// Appends count bytes to the record's handle (made on the first call); 0 when memory runs out, which
// stops the conversion.
size_t StuffBytesIntoAHandle(void* info, const void* bytes, size_t count);
// Frees the consumer record (made with NewPtr); the handle has passed to the list or been disposed of.
void ReleaseConsumer(void* info);
