// OutputDrivers.h - the output drivers: the record of one output run, the drivers' messages, the base
// driver that walks a drawing window's document as a grid of pages, and the page operations (which
// pages hold something, imaging one page).
//
// | function / record                     | status                                          | built by         |
// |---------------------------------------|-------------------------------------------------|------------------|
// | OutputRec, OutputMessage              | built                                           |                  |
// | OutputClass, PageNeeded, PrintTable   | built                                           |                  |
// | OutputQDClass, OutputPDFClass,        | built (PrintOutput.cpp)                         |                  |
// | OutputPDF                             |                                                 |                  |
//
// A driver is a class procedure of (message, window, record) answering 16 bits. Only kOutInitDoc reads the
// window argument; every other message takes the window from the record. A run goes: kOutInitDoc,
// (kOutScanDoc), kOutOpenDoc, then per page kOutOpenPage (0: skipped, but still closed through OutputClass
// so that it is counted), kOutImagePage and kOutClosePage until kOutClosePage answers 0, then kOutCloseDoc
// and always kOutDisposeDoc. The drivers set the drawing core's output globals (IAmPrinting,
// PrintingOrigin, XPrintOffset, pageRect ...), so one run is in progress at a time. Main thread only.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "core/DocList.h"
#include "core/FillHandle.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"

#include <cstdint>

struct QVPrintInfo;   // the printing session of the QuickDraw path
struct CGContext;

enum OutputMessage : int16_t {
    kOutInitDoc = 0,      // set the record up for a run (the only message with a window argument)
    kOutOpenDoc = 1,
    kOutOpenPage = 2,     // 0: the page is not needed and is skipped
    kOutImagePage = 3,
    kOutClosePage = 4,    // 0: there is no next page
    kOutCloseDoc = 5,
    kOutDisposeDoc = 6,   // release everything the run holds
    kOutSaveDoc = 7,      // write dataBuffer to destFile (base driver only)
    kOutScanDoc = 8,      // collect the document's fonts into fontList (base driver only)
};

// A page position or count: row (down) and column (across), both 16-bit.
struct OutputPageRec {
    int16_t row;
    int16_t column;
};

// The record of one output run; in memory only. Callers that build one from scratch clear it first
// (value-initialize it).
struct OutputRec {
    DocWindow window = 0;            // set by kOutInitDoc
    int16_t drawMessage = 0;         // the class message imaging sends to each element
    int16_t pagesDone = 0;           // pages closed so far: the 0-based number of the current page
    int16_t selectedOnly = 0;        // non-zero: only selected elements count and are imaged
    OutputPageRec startPage{};       // (1, 1) after kOutOpenDoc
    OutputPageRec pageGrid{};        // pages down and across, from the window's page layout
    OutputPageRec currentPage{};     // the page being output, 1-based
    Rect bounds{};                   // the exported area in window coordinates at 1:1 (PDF drivers)
    int32_t pageHeight = 0;          // pageSize: one page in 1/256 point
    int32_t pageWidth = 0;
    LargePointRec pageOrigin{};      // top-left of the current page
    LargeRectRec pageFrame{};        // the current page; the exporters put the exported area here
    FillHandleRec dataBuffer{};      // 1024-byte blocking; what kOutSaveDoc writes
    FillHandleRec auxBuffer{};       // 256-byte blocking
    QVPrintInfo* printInfo = nullptr;
    int16_t firstPage = 0;           // 0-based: 0 after kOutOpenDoc
    int16_t lastPage = 0;            // 0-based: 32766 after kOutOpenDoc
    int16_t lastError = 0;           // the error of the last failed step; 0 after kOutInitDoc
    FileParamRec* destFile = nullptr;   // the destination file of the PDF drivers and kOutSaveDoc
    int16_t withLayers = 0;          // 1: image the page's background drawing and layout template first
    Handle fontList;                 // kOutScanDoc's font usage; owned by the record
    int16_t scanRange = 0;           // -1 (set by kOutInitDoc): kOutScanDoc scans the whole document
    CFStringRef docFormat = nullptr; // "application/pdf" or "application/postscript"; not owned
    CFURLRef destURL = nullptr;      // destination of the PDF and EPS driver; owned by the run
    CGContext* drawInto = nullptr;   // PDF driver: non-null, the page is drawn into this context (its user
                                     // space the page's, in points, y up) and no file is written; not owned
};

constexpr int16_t kOutLastPageAll = 32766;

// The base driver. Answers: kOutInitDoc, kOutOpenDoc, kOutCloseDoc, kOutDisposeDoc, kOutScanDoc 1;
// kOutOpenPage 0 when the page is skipped (before firstPage, or nothing on it counts) else 1;
// kOutImagePage 1 when an element was imaged; kOutClosePage 1 when there is a next page; kOutSaveDoc 1
// when the file was written without error; any other message 0.
int16_t OutputClass(int16_t message, DocWindow window, OutputRec* output);

// 1 when an element of table that counts (any element, or a selected one with selectedOnly) overlaps rect
// (plain overlap, no margin), else 0; 0 for an empty or missing table.
int16_t PageNeeded(DocWindow window, const LargeRectRec* rect, ElementTableHandle table, int16_t selectedOnly);

// The QuickDraw printing driver: the base driver's pages through the print record's session (printInfo,
// set after kOutInitDoc): kOutOpenDoc lays out the pages as the base does and begins the document, each
// page needed begins a printer page and makes its port current, kOutClosePage ends it, kOutCloseDoc ends the
// document (and, unless windows are not shown, rebuilds the window's screen palette). Every status goes into lastError; answers 1 for success, 0 for a
// failure (kOutOpenPage also 0 for a page skipped). Other messages are OutputClass's.
int16_t OutputQDClass(int16_t message, DocWindow window, OutputRec* output);
// The PDF printing driver: one page the size of bounds, the area in pageFrame, through a session of a
// generic printer into the destination file (destFile, docFormat PDF or PostScript). kOutInitDoc keeps the
// caller's destFile, docFormat, pageFrame, bounds, withLayers and selectedOnly; a file that cannot be made
// shows alert 121. Answers the printing status (0 success); kOutDisposeDoc 0, and a run that never wrote its
// file removes the empty one it made.
int16_t OutputPDFClass(int16_t message, DocWindow window, OutputRec* output);
// One page through OutputPDFClass (no kOutOpenPage): 0 for success, 1 when initialisation failed, else the
// error of the step that failed.
int16_t OutputPDF(DocWindow window, OutputRec* output);

// Sends message to every element of table that lies within 37 points of rect (kMsgDraw with the element
// as data, then pen and colours back to the defaults; another message with a pointer to the walk's current
// index as data). Skipped: elements without a class, unselected ones with selectedOnly, layout items
// (type 100 and above) unless the front sheet is a layout template. With layers 1 the page's background
// drawing and layout template are imaged first, behind. Interruption is off for the call; a window drawing
// context already held (an export's) is drawn into, else one is opened for the call. 1 when an element
// was sent the message, else 0.
int16_t PrintTable(DocWindow window, LargeRectRec* rect, ElementTableHandle table, int16_t message,
                   int16_t selectedOnly, int16_t layers);
