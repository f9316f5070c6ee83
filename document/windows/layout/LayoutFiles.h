// LayoutFiles.h - layout files (.qlo, type 'QTP7'): a notebook's backgrounds and layouts with their names,
// page records, fonts and colour scheme, carried to another notebook.
//
// | function                                            | status | built by |
// |-----------------------------------------------------|--------|----------|
// | ReadLayoutImage, MakeLayoutImage, FreeLayoutImage   | built  |          |
// | InstallLayoutImage (with UpdateReplacedTemplates),  | built  |          |
// | LookForNameConflicts, FixName                       |        |          |
// | SaveLayoutFile, LoadLayoutFile                      | built  |          |
// | SaveTemplatesToFile, SaveThem, LoadTemplates,       | built  |          |
// | DoTemplates                                         |        |          |
//
// The file, in the writer's byte order (its first field, 0x0102, tells which):
// OFFSET SIZE FIELD (header, 308 bytes)
//    0     2  byte-order mark 0x0102
//    2     2  version: 9 written; 7 and 8 read (7: names of 32 bytes)
//    4     2  font records
//    6     2  layouts
//    8     2  backgrounds
//   10     2  the notebook's default background id
//   12   256  colour scheme: the notebook's colours 106 to 121 (16-byte entries)
//  268    40  zero
// then blocks, each 'DAZO' (32-bit) and a 32-bit length ahead of its data: the page format (20 bytes), the
// font list (68-byte records), the background names, the layout names (64 bytes each: a length byte and up
// to 63 bytes), then for every background and every layout its page record (62 bytes) and its drawing
// (the library-object form, version code 70).
// Page record: 0 the drawing's background id, 2 its id, 4 scale (multiplier << 16 | divisor), 8 the ruler
// (units, flags, grid spacing v and h, then the horizontal and vertical spacing as 80-bit reals, big-endian
// in every file), 38 zero (24).
//
// A layout file is outside data: every block is checked against the bytes left before anything is made of
// it, a block longer than its part is skipped to its end, names are cut to their fields and lose NUL bytes,
// and drawings go through the checked table reader. The file is written through a temporary file renamed
// over the target, so a failed save leaves what was there.
#pragma once

#include "core/DocList.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kLayoutFileType = 0x51545037;      // 'QTP7'
constexpr uint32_t kLayoutFileCreator = 0x56415a37;   // 'VAZ7'
constexpr int32_t kLayoutHeaderSize = 308;
constexpr int32_t kLayoutPageRecordSize = 62;
constexpr int32_t kLayoutPageFormatSize = 20;
constexpr int32_t kLayoutNameSize = 64;

// What loading takes (whatLayoutPartsToLoad): layouts, backgrounds, the colour scheme.
constexpr uint8_t kLoadLayouts = 1, kLoadBackgrounds = 2, kLoadColors = 4;

// Why a layout file was refused.
enum LayoutFileError : int16_t {
    kLayoutFileOK = 0,
    kLayoutFileDamaged = 1,        // a short file, a wrong block code, a block reaching past the end
    kLayoutFileVersion = 2,        // a version other than 7 to 9
    kLayoutFileNoDrawing = 3,      // a drawing that does not convert or rebuild
    kLayoutFileNothingToSave = 4,  // the notebook has neither a layout nor a background
};

// One background or layout of a file, as read: its name (length-prefixed, at most 63 bytes, no NUL), the
// page record in native order with its two reals as doubles (each in the first 8 of its 10 bytes), and its
// drawing in native serialised form (owned; null once installed).
struct LayoutFileItem {
    unsigned char name[kLayoutNameSize];
    int16_t replaceId;
    uint8_t record[kLayoutPageRecordSize];
    Handle drawing;
};

// A whole file, read: the header in native order, the page format, the font list (owned), backgrounds
// first, then layouts.
struct LayoutFileImage {
    uint8_t header[kLayoutHeaderSize];
    uint8_t pageFormat[kLayoutPageFormatSize];
    Handle fonts;
    int16_t version;
    bool swapped;
    int16_t backgroundCount;
    std::vector<LayoutFileItem> items;
};

// Reads the bytes of a layout file into image: kLayoutFileOK, or why not (image then holds nothing).
LayoutFileError ReadLayoutImage(const uint8_t* bytes, size_t size, LayoutFileImage* image);
void FreeLayoutImage(LayoutFileImage* image);
// The bytes of a layout file of the notebook's backgrounds and layouts (notebook order), written in this
// machine's order: kLayoutFileOK, kLayoutFileNothingToSave, or kLayoutFileNoDrawing when a drawing cannot
// be serialised (memory).
LayoutFileError MakeLayoutImage(Handle notebook, std::string* bytes);

// Names of incoming layouts that the notebook's layouts already have: alert 1005 once for all of them.
// Cancel answers 0; Rename prefixes them (FixName); Replace makes each replace the layout of its name.
// Answers the alert's item, or 3 without a conflict.
int16_t LookForNameConflicts(LayoutFileImage* image);
// Prefixes item 30 of 'STR#' 1299 to the name (length-prefixed), the result cut to 31 bytes.
void FixName(unsigned char* name);

// Adds the image's backgrounds and layouts (as parts selects) to the current notebook, shown in window;
// replaced layouts are re-applied to their pages, the colour scheme taken with kLoadColors. 1 when done,
// 0 when a drawing could not be made (the ones before stay; the document is not marked changed).
int16_t InstallLayoutImage(DocWindow window, LayoutFileImage* image, uint8_t parts);

// Writes the current notebook's layout file to path: noErr, or the error (nothing is left at path then
// unless it was there before).
OSErr SaveLayoutFile(const char* path);
// Loads the layout file at path into the current notebook: 1 when loaded or when the user cancelled at
// the name question, 0 when the file was refused (an alert says why) or could not be read.
int16_t LoadLayoutFile(const char* path, uint8_t parts);

// The layout submenu's save and load: the save and open dialogs, then SaveThem and LoadLayoutFile.
int16_t SaveTemplatesToFile();
struct FileParamRec;
int16_t SaveThem(FileParamRec* file);
int16_t LoadTemplates();
// what 1: LoadTemplates; anything else: SaveTemplatesToFile.
int16_t DoTemplates(int16_t what);
