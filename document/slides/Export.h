// Export.h - exporting the content of a drawing-type window, or its selection, as an EPS or PDF file, as
// an image file of the PDF's page, or as EPS or picture data in memory.
//
// | function / record                          | status                                              | built by |
// |--------------------------------------------|-----------------------------------------------------|----------|
// | ExportRequest                              | built                                               |          |
// | ExportPS, ExportToPDF, GetBkGrndBounds     | built; conversions write PNG and PICT files (the    |          |
// | MakePSData, MakePICTData, ExportAPicture,  | image types the toolbox's exporters offer)          |          |
// | ExportPostscript, ExportAPICT              |                                                     |          |
//
// Every file export runs the PDF and EPS output driver over one area: the elements' bounds with their pens
// (descending into groups; the selected ones only when asked), or with the preferences' page-bounds option on a page with a
// background drawing the union of the whole pages that hold content, or the request's bounds; grown by 2
// points on every side. The window is exported at 1:1 whatever its zoom and scroll. Bitmap formats draw
// the same page straight into the picture's pixels at the export resolution of the preferences (72 to 1200
// dots per inch), as the PDF page shows when rendered (no PDF is written between).
//
// Temporary files (EPS and picture data) are made in the user's private temporary
// folder under unpredictable names, readable by the user alone, and deleted once read.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"

// The request of every export (in memory only; callers clear it before use).
struct ExportRequest {
    FileParamRec* file = nullptr;   // the destination file; for a conversion, its type and names (a file
                                    // at its spec is deleted)
    int16_t selectedOnly = 0;       // non-zero: only the selected elements
    int16_t useBounds = 0;          // non-zero: export bounds instead of the elements' area
    LargeRectRec bounds{};
    Handle pictResult = nullptr;    // picture data made for the caller, who owns it
    Handle psResult = nullptr;      // EPS data made for the caller, who owns it
    FSSpec imageFile{};             // the file a conversion without dialog writes
    OSErr error = noErr;            // why a failed export failed (a file code, its words FileErrorReason's)
};

// The bitmap resolution factor of the export resolution setting (0 to 6; any other value counts as 0):
// 1, 2, 3, 4, 300/72, 600/72, 1200/72.
double ExportResolutionFactor(int32_t setting);

// Writes the window's drawing (or its selection) as an EPS file to the request's file. 1 when it succeeded
// or there was nothing to export (then no file is written), 0 when the output failed. flag has no effect.
int16_t ExportPS(DocWindow window, ExportRequest* request, int16_t flag);

// Writes the window's drawing (or its selection) as a PDF file to the request's file; with convert set,
// draws that page instead at the export resolution into an image file, creator 'prvw': without a dialog
// (noDialog set) into the request's imageFile in the file record's type at the call ('PNG ' or 'PICT');
// else the export dialog (the put-file chooser with a format pop-up, proposing the record's display name and
// showing its prompt) asks for the file and format, and a cancel is a failure. A conversion deletes any file
// at the record's spec in every case. 1 for success or nothing to export, 0 for failure.
int16_t ExportToPDF(DocWindow window, ExportRequest* request, uint8_t convert, uint8_t noDialog);

// The union of the pages (the window's page grid) on which an element of table counts (any, or a selected
// one with selectedOnly): 1 and the union in *out when some page counts, else 0 and a zero rectangle.
int16_t GetBkGrndBounds(DocWindow window, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly);

// The EPS (or PICT: version 2 picture data without the 512-byte file header) data of the window's drawing
// or selection in a new handle the caller owns; null on any failure and when there is nothing to export.
// No alert of their own.
Handle MakePSData(DocWindow window, uint8_t selectedOnly);
Handle MakePICTData(DocWindow window, uint8_t selectedOnly);

// pictResult := MakePICTData with the request's selected-only flag; answers 0.
int16_t ExportAPicture(DocWindow window, ExportRequest* request);
// psResult := MakePSData with the request's selected-only flag; answers 0. flag has no effect.
int16_t ExportPostscript(DocWindow window, ExportRequest* request, int16_t flag);
// The busy cursor, psResult := null, then ExportAPicture; answers 0.
int16_t ExportAPICT(DocWindow window, ExportRequest* request);
