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
// Every import commits the window's pending undo first. A file that cannot be imported is reported in an
// alert that names it and says why (message 45; the element makers' own alerts for what they refuse) and
// leaves the drawing as it was: files larger than kImportLimit, a picture file no longer than its 512-byte
// header or whose picture is damaged, a PDF that poppler cannot open, with more than kMaxImportPages pages
// or whose first page is not 1 to 32,767 points a side.
#pragma once

#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

struct FileParamRec;

constexpr int32_t kImportLimit = 64 << 20;        // bytes of a file imported onto a page
constexpr size_t kMaxImportPages = 100000;        // pages of an imported PDF
constexpr double kMaxImportPageSide = 32767;      // points a side of its first page

// The picture of a PICT file (its bytes after the 512-byte header, checked as well formed), in a new handle
// the caller owns; null when the file cannot be opened or read, is larger than kImportLimit, is not longer
// than its header or holds a damaged picture.
PicHandle LoadPict(const FileParamRec* record);
// A picture element of the record's PICT file, centred in the window's visible area. 1 when placed, 0
// after an alert.
int16_t ImportPicture(DocWindow window, const FileParamRec* record);
// An EPS element of the record's file, its bytes kept whole. 1 when placed, 0 after an alert.
int16_t ImportEPS(DocWindow window, const FileParamRec* record);
// A PDF element of the record's file at the size of its first page's media box, with the page drawn as
// its preview when the graphics importer can (alert 7, 108 or 109 when it cannot; the element is still
// made when the file opens as a PDF document). 1 when placed, 0 after an alert.
int16_t ImportAsPDF(DocWindow window, const FileParamRec* record);
