// PictureImport.h - pictures imported into a drawing page through the graphics importers (every picture
// format toolbox/movies/GraphicsImport.h reads, known by its bytes), movies handed to the movie element, and
// the pending service of the next import.
//
// | function / global                      | status                                                  |
// |----------------------------------------|---------------------------------------------------------|
// | QTImportEntry, SetImExService          | built                                                   |
// | GetSavePreviewFlag, SetSavePreviewFlag | built (no caller: previews are not saved with documents) |
// | AddThumbnailPicture                    | built (no caller)                                       |
// | FirstAtomOfType                        | built (no caller: no exporter here has video settings)  |
//
// Main thread only.
#pragma once

#include "core/DocList.h"
#include "toolbox/movies/AtomContainers.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

struct FSSpec;

struct FileParamRec;

// Answered for a service this entry does not import (or a movie without the movie toolbox, or no file
// record): the import command's own readers take it.
constexpr int16_t kImportNotHandled = 1000;

// Stores service as the one the next QTImportEntry uses in place of its own; answers the one pending.
int32_t SetImExService(int32_t service);
// Imports the record's file (spec, chosenType) into window as service: a movie (14) through the movie
// element (one that cannot be placed answers its status after the movie's alert); a picture of any other
// service but the text and workbook ones (1 to 9, 11), EPS (13) and PDF (30) as a picture element at the
// file's resolution, centred in the window's visible area. 0 when
// imported; kImportNotHandled when not handled here; otherwise the importer's status: cantFindHandler
// silently for a file that is no picture it reads; codecBadDataErr after alert message 45 naming the file
// and the reason (a damaged or oversized picture, or one whose size in points at its resolution passes the
// 32,767 points a page's coordinates reach); else after alert message 7 (out of memory), 108 or 109 (any
// other failure).
int16_t QTImportEntry(int32_t service, DocWindow window, const FileParamRec* record);

// The service that places the file on a drawing page, told by its first bytes (whatever its name or type):
// kImportPDF for a PDF document, kImportEPS for an EPS file, kImportPicture for a picture the graphics
// importers know (a damaged one too: its import says why) or a PICT file, kImportMovie for a movie file
// (QuickTime and MPEG-4, Matroska and WebM, Ogg, AVI); 0 for anything else (text, workbooks) or a file that
// cannot be read.
int32_t PlacedServiceOfContent(const FSSpec& file);

// The preview of the open resource file refNum: an existing preview removed (the 'PICT' its 'pnot' 0 names and
// those of its further 20-byte entries, then the 'pnot' itself), then a copy of picture added as a 'PICT' of a
// new id named "Preview" and a 14-byte 'pnot' 0 "Preview" naming it, and the file written out.
// OFFSET SIZE FIELD of 'pnot' (big-endian)
//    0     4  date and time of writing (seconds since 1 January 1904)
//    4     2  version, 0
//    6     4  the preview's resource type ('PICT')
//   10     2  its id
//   12     2  the number of further entries, 0 (each 20 bytes from 14: its type at 8, its id at 12)
// paramErr for refNum -1 or no picture; else the Resource Manager's status (the Memory Manager's when the
// record cannot be had). The caller keeps its picture.
OSErr AddThumbnailPicture(PicHandle picture, int16_t refNum);

// The first atom of type under parent (kParentAtomIsContainer: the container): a child of parent itself
// before any atom deeper down; else, child by child in order, the first found in that child's subtree by the
// same rule. 0 when the subtree holds none.
QTAtom FirstAtomOfType(QTAtomContainer container, QTAtom parent, QTAtomType type);

// Whether documents are saved with a preview (1 at start).
uint8_t GetSavePreviewFlag();
// Stores whether value is non-zero; answers the previous flag.
uint8_t SetSavePreviewFlag(uint8_t value);
