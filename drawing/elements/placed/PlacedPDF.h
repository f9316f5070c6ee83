// PlacedPDF.h - PDF data of a window's drawing, for the clipboard, promised drag data and scripted chart
// replies.
//
// | function          | status                                                       | built by      |
// |-------------------|--------------------------------------------------------------|---------------|
// | MakePDFData       | built (null until the PDF export writes files)               |               |
// | PDFClass, MakePDFObject, CreatePDFDocument | not built                           | placed PDF    |
#pragma once

#include "core/DocList.h"
#include "toolbox/memory/Handles.h"

// The window's drawing page (only its selected elements when selectedOnly is set) as PDF bytes in a new
// handle the caller owns, or null when no temporary file can be made, the export fails or the file
// cannot be read. The PDF goes through a temporary file, deleted before the answer.
Handle MakePDFData(DocWindow window, int16_t selectedOnly);
