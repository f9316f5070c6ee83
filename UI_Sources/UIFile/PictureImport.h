// PictureImport.h - pictures imported into a drawing page through the graphics importers (PNG, JPEG and the
// first page of PDF files), movies handed to the movie element, and the pending service of the next import.
//
// | function / global                      | status                                                  |
// |----------------------------------------|---------------------------------------------------------|
// | QTImportEntry, SetImExService          | built                                                   |
// | GetSavePreviewFlag, SetSavePreviewFlag | built                                                   |
// | FirstAtomOfType, AddThumbnailPicture   | not built: no caller (document previews are left out,   |
// |                                        | and no exporter has video settings to look up)          |
//
// Main thread only.
#pragma once

#include "core/DocList.h"

#include <cstdint>

struct FileParamRec;

// Answered for a service this entry does not import (or a movie without the movie toolbox, or no file
// record): the import command's own readers take it.
constexpr int16_t kImportNotHandled = 1000;

// Stores service as the one the next QTImportEntry uses in place of its own; answers the one pending.
int32_t SetImExService(int32_t service);
// Imports the record's file (spec, chosenType) into window as service: a movie (14) through the movie
// element; a picture of any other service but the text and workbook ones (1 to 9, 11), EPS (13) and PDF
// (30) as a picture element at the file's resolution, centred in the window's visible area. 0 when
// imported; kImportNotHandled when not handled here; otherwise the importer's status: cantFindHandler
// silently for a file that is no picture it reads, else after alert message 7 (out of memory), 108
// (codecBadDataErr: a damaged or oversized picture) or 109 (any other failure).
int16_t QTImportEntry(int32_t service, DocWindow window, const FileParamRec* record);

// Whether documents are saved with a preview (1 at start).
uint8_t GetSavePreviewFlag();
// Stores whether value is non-zero; answers the previous flag.
uint8_t SetSavePreviewFlag(uint8_t value);
