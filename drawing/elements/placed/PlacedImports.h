// PlacedImports.h - files imported onto a drawing page by the import command's own readers: PICT
// pictures, EPS files and PDF files, each as its placed element.
//
// | function      | status                                                                     |
// |---------------|----------------------------------------------------------------------------|
// | ImportPicture | built                                                                      |
// | LoadPict      | built                                                                      |
// | ImportEPS     | built; files here have no resource fork, so no 'PICT' 256 preview is found |
// | ImportAsPDF   | built                                                                      |
//
// Every import commits the window's pending undo first and answers 1, whatever happened: a file that
// cannot be opened or read leaves the drawing unchanged (the element makers show their own alerts).
#pragma once

#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

struct FileParamRec;

// The picture of a PICT file (its bytes after the 512-byte header), in a new handle the caller owns; null
// when the file cannot be opened or read, or is not longer than its header.
PicHandle LoadPict(const FileParamRec* record);
// A picture element of the record's PICT file, centred in the window's visible area. 1.
int16_t ImportPicture(DocWindow window, const FileParamRec* record);
// An EPS element of the record's file. 1.
int16_t ImportEPS(DocWindow window, const FileParamRec* record);
// A PDF element of the record's file at the size of its first page's media box, with the page drawn as
// its preview when the graphics importer can (alert 7, 108 or 109 when it cannot; the element is still
// made when the file opens as a PDF document). 1.
int16_t ImportAsPDF(DocWindow window, const FileParamRec* record);
