// PlacedPDF.h - placed PDF elements (type 75): the first page of a PDF document on a drawing page, drawn
// as it is on the Quartz path at its natural size, and as its preview picture (or a labelled crossed box)
// on the QuickDraw path; PDF documents over memory blocks; and PDF data of a window's drawing for the
// clipboard, promised drag data and scripted chart replies.
//
// The element's data handle holds the preview picture (a whole PICT, when there is one) immediately
// followed by the PDF file's bytes; the long after it (polyOffset) is the preview's length in bytes, so
// also the offset of the PDF bytes. Both come from documents and the clipboard: a PDF that cannot be read
// draws nothing, and a preview length outside the handle reads no bytes.
//
// | function          | status                                                       |
// |-------------------|--------------------------------------------------------------|
// | PDFClass          | built                                                        |
// | MakePDFObject     | built                                                        |
// | CreatePDFDocument | built                                                        |
// | PDFDataReleaseProc| built                                                        |
// | MakePDFData       | built (null until the PDF export writes files)               |
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quartz/CGPDFDocument.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 2)
// The description of a PDF to place (memory only).
// OFFSET SIZE FIELD
//    0     4  pdf: the PDF data handle
//    4     4  dataSize: not read here
//    8    16  pictureRect: the preview's size as the importer gives it; not read here
//   24    16  pageRect: page 1's media box in the window's large coordinates
struct PDFPlaceRec {
    Handle pdf;
    int32_t dataSize;
    LargeRectRec pictureRect;
    LargeRectRec pageRect;
};
static_assert(sizeof(PDFPlaceRec) == 40);
#pragma pack(pop)

constexpr int16_t kPDFLabelStrings = 4000;   // 'STR#' 4000 item 34: the label of a PDF without preview
constexpr int16_t kPDFLabelIndex = 34;

int16_t PDFClass(int16_t message, DocWindow window, void* data);

// A new PDF element (or the placeholder ProtoChartToUse names, filled) from place and the preview picture
// (null: none); its top-left corner at point (pixels) or, without one, centred in the window's visible
// area. Takes over place->pdf and preview in every case. 1 when made; 0 after alert 7 (out of memory).
int16_t MakePDFObject(DocWindow window, const PDFPlaceRec* place, PicHandle preview, const Point* point);

// A PDF document over block (made with NewPtr) of length bytes. Takes over the block: it is freed when the
// document is released, or at once when no document can be made (the answer is then null).
CGPDFDocumentRef CreatePDFDocument(void* block, size_t length);
// The release procedure of the documents' data providers: frees the block (a null pointer is left alone).
void PDFDataReleaseProc(void* info, const void* data, size_t size);

// The window's drawing page (only its selected elements when selectedOnly is set) as PDF bytes in a new
// handle the caller owns, or null when no temporary file can be made, the export fails or the file
// cannot be read. The PDF goes through a temporary file, deleted before the answer.
Handle MakePDFData(DocWindow window, int16_t selectedOnly);
