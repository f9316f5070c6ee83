// ImportDriver.h - the one entry through which data files become cells: the file's kind (its Finder type,
// or its first bytes when those name a workbook), the reader for that kind, the block cleaned up and the
// failure reported.
//
// | function                                  | status                                      | built by |
// |-------------------------------------------|---------------------------------------------|----------|
// | Import, GetTextFileType, ImportCleanup,   | built                                       |          |
// | ShowImportAlerts, FileKindFromContent,    |                                             |          |
// | AlertNamingFile                           |                                             |          |
//
// Whether the imported cells stay linked to their file is asked before this, by the import command
// (GetAdditionalImportInfo in shell/ImportCommand).
//
// Kinds: 'XLS ', 'XLS3', 'XLS4' the old binary workbook reader; 'XLS5', 'XLS8', 'XLSX' the workbook
// helper (CellpumpImport.h); 'CGDW' Cricket Graph III; 'TEXT' and any
// other type with a text kind 0 to 10 the delimited-text reader (kind 0: decided from the data).
#pragma once

#include "UI_Sources/UIFile/ImportRec.h"
#include "framework/dialogs/Thermometer.h"

#include <cstdint>
#include <string>

constexpr OSType kFileKindBiff2 = FOUR_CHAR_CODE("XLS ");
constexpr OSType kFileKindBiff3 = FOUR_CHAR_CODE("XLS3");
constexpr OSType kFileKindBiff4 = FOUR_CHAR_CODE("XLS4");
constexpr OSType kFileKindBiff5 = FOUR_CHAR_CODE("XLS5");
constexpr OSType kFileKindBiff8 = FOUR_CHAR_CODE("XLS8");
constexpr OSType kFileKindXlsx = FOUR_CHAR_CODE("XLSX");
constexpr OSType kFileKindCricket = FOUR_CHAR_CODE("CGDW");
constexpr OSType kFileKindText = FOUR_CHAR_CODE("TEXT");

// Reads the request's source into its cell block (made empty by the caller): the status, 0 on success.
// A failure other than 2599 leaves the block empty and has been reported (ShowImportAlerts) unless it came
// from the file system before any reader ran. With the request's link flag, a success records a data link
// for its sheet (DataLinks.h). Unless quiet (a link refresh, which asks nothing), a BIFF2 to BIFF4 workbook
// read for a spreadsheet service (text kind kImportTextExcel, whose import asks no link question first) asks
// it here (GetAdditionalImportInfo): a cancel ends the import with userCanceledErr, silently.
OSErr Import(ImportRec* request, bool quiet);
// The progress window of the import running now (null when none or none could be shown); the readers
// advance it as they read and stop with its cancel answer.
extern ThermometerHandle gImportThermometer;
// The kind the first bytes name: an old binary workbook's beginning-of-file record, a compound file
// ('XLS8'), a zip archive ('XLSX'); 0 for none.
OSType FileKindFromContent(const uint8_t* bytes, size_t length);
// The text kind of the open file from its data: 11 a zero first byte, 10 "ID;", the given kind when not 0,
// else 1 when a tab comes first, 2 when only commas are seen, 1 otherwise; 2599 (kImportNothing) once the
// import's progress window is cancelled, which is looked at after each read. The file is rewound.
int16_t GetTextFileType(FSIORefNum refNum, int16_t given);
// Checks and trims the block; with labelCheck and status 0 makes label room (told in labelRoom when given:
// 1 a row, 2 a column added), but never where it would push data past the sheet's last row or column; the
// block is then cut to 32,000 rows and 256 columns, and what the cut leaves out raises leftOut (when given).
// A failing status (not 2599) empties the block and is reported. 0.
OSErr ImportCleanup(Handle cells, OSErr status, bool labelCheck, uint8_t* labelRoom = nullptr,
                    ImportLeftOut* leftOut = nullptr);
// Tells the user what the sheet could not hold (the alert names the file and the rows and columns past the
// sheet's edge); nothing when everything fitted.
void ShowLeftOutAlert(const ImportRec* request);
void ShowImportAlerts(OSErr status);
// Alert message with ^1 the name of the file source names and ^2 detail (UTF-8; each cut to 255 bytes).
void AlertNamingFile(int16_t message, const FSSpec& source, const std::string& detail);
