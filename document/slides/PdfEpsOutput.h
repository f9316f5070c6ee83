// PdfEpsOutput.h - the PDF and EPS output driver: one area of a drawing-type window written as a one-page
// PDF file or an EPS file, the elements drawing themselves through their Quartz code into the document's
// context.
//
// | function                             | status | built by |
// |--------------------------------------|--------|----------|
// | OutputPDFOrEPSClass, OutputPDFOrEPS, | built  |          |
// | OpenAreaDocument                     |        |          |
//
// The caller fills, before kOutInitDoc (they are kept across it): destFile (its FSSpec set),
// docFormat ("application/pdf" or "application/postscript"), pageFrame (the area, large coordinates),
// bounds (the same area in window coordinates at 1:1), withLayers and selectedOnly.
//
// The page (PDF media box, EPS bounding box) is the area's size in points with its origin at (0, 0); an
// element's top-left at (v, h) large units below and right of the area's top-left lands (v, h) / 256
// points below and right of the page's top-left. The file gets type 'PDF ' or 'EPSF' and creator '????'.
//
// The destination is never left half-written: the data is made in memory, written to a new file beside
// the destination and renamed over it. When the destination's folder does not take a new file, alert 121
// is shown and nothing is written; when no data could be made or the write fails, lastError holds the
// error and the file that was there stays as it was.
#pragma once

#include "document/slides/OutputDrivers.h"

// Handles kOutInitDoc to kOutDisposeDoc itself; every other message goes to OutputClass. Answers 0 for
// success (a non-zero kOutInitDoc answer is the file system's error).
int16_t OutputPDFOrEPSClass(int16_t message, DocWindow window, OutputRec* output);

// Opens the run's one page: the exported area (pageFrame) at output position (0, 0), drawn with kMsgDraw.
// The PDF drivers' kOutOpenDoc. Answers 0.
int16_t OpenAreaDocument(OutputRec* output);

// One export run over the record: 0 for success, 1 when initialisation failed, else the record's lastError.
int16_t OutputPDFOrEPS(DocWindow window, OutputRec* output);
