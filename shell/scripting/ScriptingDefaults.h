// ScriptingDefaults.h - the defaults a script sets for the commands that follow it: the document, the data
// sheet, the page, the chart and the workbook sheet they act on. The scripting suite's 'USNG' and 'NODF'
// set and clear them; a scripted cell selection reads the document and the sheet.
//
// | function                                            | status | built by |
// |-----------------------------------------------------|--------|----------|
// | Defaults, appleScriptPrefs, DefaultDocument,        | built  |          |
// | DefaultSheet, DefaultPage, DefaultChart,            |        |          |
// | DefaultExcelSheet, ClearDocument, ClearSheet,       |        |          |
// | ClearPage, ClearChart, ClearExcelSheet,             |        |          |
// | MakeDocumentFSSpec                                  |        |          |
#pragma once

#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// The one set of defaults, made by the first defaults call and kept for the run.
class Defaults {
public:
    Defaults();
    FSSpec document;   // empty name: none
    Str255 sheet;      // length-prefixed; empty: none
    Str255 page;
    Str255 chart;
    Str255 excelSheet;
};
extern Defaults* appleScriptPrefs;

// The default document. With newValue it is stored; with out it is copied out. 0 when a value was stored
// or copied out, paramErr when neither was given; -41 when the defaults cannot be made.
OSErr DefaultDocument(const FSSpec* newValue, FSSpec* out);
// The default data sheet's name (length-prefixed UTF-8, up to 255 bytes). With newValue it is stored; with
// out and capacity above 0 a non-empty name is copied out, cut to capacity bytes. 0 when a value was stored
// or copied out; paramErr otherwise, an empty default leaving out as it was.
OSErr DefaultSheet(ConstStringPtr newValue, StringPtr out, int16_t capacity);
// The default page's, chart's and workbook sheet's names: as DefaultSheet, except that out is filled even
// when the name is empty.
OSErr DefaultPage(ConstStringPtr newValue, StringPtr out, int16_t capacity);
OSErr DefaultChart(ConstStringPtr newValue, StringPtr out, int16_t capacity);
OSErr DefaultExcelSheet(ConstStringPtr newValue, StringPtr out, int16_t capacity);
// Copies the default out (when out is given) and empties it; without defaults, out is emptied.
OSErr ClearDocument(FSSpec* out);
OSErr ClearSheet(StringPtr out, int16_t capacity);
OSErr ClearPage(StringPtr out, int16_t capacity);
OSErr ClearChart(StringPtr out, int16_t capacity);
OSErr ClearExcelSheet(StringPtr out, int16_t capacity);
// The file name in spec's folder, into spec; *found when it exists. paramErr for a null pointer; 0 also when
// the file does not exist, else the error.
OSErr MakeDocumentFSSpec(FSSpec* spec, ConstStr255Param name, Boolean* found);
