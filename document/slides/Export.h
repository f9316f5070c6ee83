// Export.h - exporting a window's drawing as PDF (and, later, EPS and pictures) into files.
//
// | function / record | status                                               | built by                      |
// |-------------------|------------------------------------------------------|-------------------------------|
// | ExportRequest     | built                                                |                               |
// | ExportToPDF       | least slice: writes nothing and answers 0 (failure)  | slides, sorter and export     |
// |                   | until the PDF output driver exists                   | (export)                      |
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"

// The request of every export (in memory only; callers clear it before use).
struct ExportRequest {
    FileParamRec* file = nullptr;   // the destination file; for a conversion, the intermediate PDF's
    int16_t selectedOnly = 0;       // non-zero: only the selected elements
    int16_t useBounds = 0;          // non-zero: export bounds instead of the elements' area
    LargeRectRec bounds{};
    Handle pictResult = nullptr;    // picture data made for the caller, who owns it
    Handle psResult = nullptr;      // EPS data made for the caller, who owns it
    FSSpec imageFile{};             // the file a conversion without dialog writes
};

// Writes the window's drawing (or its selection) as a PDF file to the request's file; with convert set,
// converts it to another image format, asking for the destination unless noDialog is set. 1 for success or
// nothing to export, 0 for failure.
int16_t ExportToPDF(DocWindow window, ExportRequest* request, uint8_t convert, uint8_t noDialog);
