// CellpumpImport.h - binary and XML workbooks (kinds 'XLS5', 'XLS8', 'XLSX') imported through the helper
// program cellpump: one run lists the sheets, one writes the chosen sheet as tab-delimited text, which the
// text reader then imports.
//
// | function                                   | status                                   | built by |
// |--------------------------------------------|------------------------------------------|----------|
// | libXLImportExcelFile, libXLUpdateExcelLink | built                                    |          |
// | libxlGetWorksheets, libxlSaveSheet         | built                                    |          |
// | RunCellpump, getPathToCellpumpExecutable   | built                                    |          |
// | SelectSheetToImport                        | built: the sheet named or numbered in    |          |
// |                                            | gImportSheetChoice, else the sheet choice|          |
// |                                            | dialog (SheetChoiceDialog.h); the first  |          |
// |                                            | sheet where no window is shown           |          |
//
// The helper lies beside the application's executable (gCellpumpPath overrides). It runs with an argument
// vector (no shell) and the inherited environment with LANG=en_US.UTF-8; its standard output is read while
// it runs (at most 16 MB), its standard error kept (the last 64 KB) for its reason. A non-zero exit status
// is an import error: 2502, and an alert naming the workbook and cellpump's own reason (its last log line
// without the time and process prefix, at most 255 bytes); a helper that cannot be started answers 2508
// and says so. The sheet is written into a private folder made for the run (mkdtemp) under a fixed name,
// whatever the sheet is called, and the folder is removed afterwards whatever happened. The sheet's text is
// imported while the helper writes it (from the helper's own file beside the output) and taken only once
// the finished output is seen to begin with every byte read; otherwise the finished output is imported
// again from its start. A failing helper leaves the request's cells as they were.
#pragma once

#include "UI_Sources/UIFile/ImportRec.h"

#include <cstdint>
#include <string>
#include <vector>

// The helper's path; empty: "cellpump" beside the running executable.
extern std::string gCellpumpPath;
// The sheet the next import takes: its 1-based number ("2") or its name; empty: the first sheet.
extern std::string gImportSheetChoice;

std::string getPathToCellpumpExecutable();

struct CellpumpRunRec {
    bool started = false;   // false: the helper is missing or could not be started
    int status = -1;        // the exit status (-1 for a signal)
    std::string output;     // standard output
    std::string reason;     // the last log line of standard error, its prefix removed (at most 255 bytes)
};
CellpumpRunRec RunCellpump(const std::vector<std::string>& arguments);

// The sheet names of the workbook at path: 0; 2502 with *reason when cellpump failed or its answer is no
// list; 2508 when cellpump is missing.
OSErr libxlGetWorksheets(const std::string& path, std::vector<std::string>* names, std::string* reason);
// Writes sheet index (0-based) of the workbook as tab-delimited text to output: 0, 2502 or 2508 as above.
OSErr libxlSaveSheet(const std::string& path, int32_t index, const std::string& output, std::string* reason);

// Imports the chosen sheet into the request's cell block (cleaned up, failures reported): the status.
OSErr libXLImportExcelFile(ImportRec* request);
// Re-imports the sheet named name (a length-prefixed string) without asking: -43 when the workbook, the
// helper's list or the sheet is missing.
OSErr libXLUpdateExcelLink(ImportRec* request, const unsigned char* name);
