// ScriptedCharts.h - the chart a script asks for: the scripting state record that the suite's events fill
// in, and the request that 'PLOT' runs. A request makes a new document that is never shown, puts the data
// into a new data sheet, builds the chart of a template on a new drawing page, exports the page into the
// reply or into the file the script named, closes the document and puts back every setting it changed.
//
// File fields hold absolute POSIX paths (the parameter layer accepts no other). A file the script names is
// written through a new file beside it that then takes its name, so a reader never sees half a chart and a
// failed export leaves the old file as it was.
//
// Replies of a failed request ('errn', 'errs'): 1101 the input file could not be imported, 1102 no data,
// 1103 the output could not be made or written (also for an output kind that makes nothing to a file),
// 1104 the chart engine's error, 1106 the library could not be opened, 1107 no chart template of that name.
#pragma once

#include "chart/objects/PlotRecords.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <string>

// Output kinds ('SOTY' codes in brackets).
enum ScriptOutputKind : uint8_t {
    kScriptOutputPICT = 0,        // 'PICT'
    kScriptOutputEPST = 1,        // 'EPST'
    kScriptOutputEPSF = 2,        // 'EPSF'
    kScriptOutputEGO1 = 4,        // 'EGO1'
    kScriptOutputJPEG = 5,        // 'JPEG'
    kScriptOutput8BPS = 6,        // '8BPS'
    kScriptOutputBMP = 7,         // 'BMPf'
    kScriptOutputClipboard = 8,   // 'CLPB' and any unknown code
    kScriptOutputPDF = 9,         // 'PDF '
    kScriptOutputJPEG2000 = 10,   // 'jp2 '
    kScriptOutputTIFF = 11,       // 'TIFF'
    kScriptOutputPNG = 12,        // 'PNGf'
};

// Input types ('GDAT' 'IDTY').
enum ScriptInputType : uint8_t {
    kScriptInputTab = 1,          // 'TABD' and anything else
    kScriptInputComma = 2,        // 'COMD'
    kScriptInputSpace = 3,        // 'SPCD'
    kScriptInputWorkbook = 4,     // 'XLSF'
};

// flags bits.
enum : uint32_t {
    kScriptColorStyleMask = 0x3,  // 1 colours, 2 patterns, 3 colours and patterns, 0 with 0x8: scheme colours
    kScript3DViewGiven = 0x4,
    kScriptSpecialColors = 0x8,
    kScriptFontGiven = 0x10,
    kScriptSizeGiven = 0x20,
    kScriptColorGiven = 0x40,
};

constexpr uint8_t kScriptToReply = 0;
constexpr uint8_t kScriptToFile = 3;

enum : int16_t {
    kScriptImportFailed = 1101,
    kScriptNoData = 1102,
    kScriptExportFailed = 1103,
    kScriptChartError = 1104,
    kScriptNoSheet = 1105,
    kScriptNoLibrary = 1106,
    kScriptNoTemplate = 1107,
};

struct ScriptDataRec {
    uint32_t flags = 0;
    Str255 libraryPath{};          // length-prefixed; empty: no library
    std::string schemeFile;        // the colour scheme file; empty: none
    Str31 chartName{};             // the template's name, at most 31 bytes
    int32_t xAxisLength = 0;       // points; 0 the chart's default
    int32_t yAxisLength = 0;
    int32_t zAxisLength = 0;
    int32_t rotation = 0;          // 3-D view, with kScript3DViewGiven (low 16 bits)
    int32_t elevation = 0;
    int32_t perspective = 0;
    uint8_t outputKind = kScriptOutputPICT;
    uint8_t outputDestination = kScriptToReply;
    std::string outputFile;        // non-empty: the destination is the file
    std::string outputRefused;     // why the last 'SOTY''s file was refused: a request fails with it (1103)
    Handle data = nullptr;         // UTF-8 text from 'GDAT'; a cell block while a request runs
    uint8_t inputType = 0;
    std::string inputFile;         // non-empty: the data come from this file
    std::string inputRefused;      // why the last 'GDAT''s file was refused: a request fails with it (1101)
    int16_t fontNumber = 0;
    int16_t fontSize = 0;
    RGBColor textColor{0, 0, 0};
};

extern ScriptDataRec* ScriptData;   // made by InstallHandlers, kept for the run

// Runs the request with documentIndex the document that was in front (-1 none); answers it, or -2 when the
// user cancelled.
int16_t ExecuteScript(ScriptDataRec* request, int16_t documentIndex);
// The first of count descriptions named name (case ignored, diacritical marks not) into *out; true when found.
bool ScanForChartNames(const TemplateDesc* templates, int32_t count, ConstStr255Param name, TemplateDesc* out);
// Loads the colour palette file at path into the current document's colours 106 to 121 (their extended
// colours and spot records too, where the document keeps them) and rebuilds its colour table; true when
// read. A file that cannot be read, or is no palette, changes nothing.
bool LoadScheme(const std::string& path);
// The request's cells into request->data (a cell block): the selection block when given, else the input
// file imported, else the data text parsed with tabs; false with the reply's error (1101, 1102) when none.
bool GetInputData(ScriptDataRec* request, Handle selectionBlock);
// PostScript of the front window's selection into the output file (1103 in the reply on failure).
void ExportPostData(ScriptDataRec* request);
// PostScript text of the front window's selection in a new handle; null when none.
Handle MakePostHandle(ScriptDataRec* request);
// PDF, or an image of fileType made from it, into the output file (1103 in the reply on failure).
void ExportPDFData(ScriptDataRec* request, OSType fileType);
