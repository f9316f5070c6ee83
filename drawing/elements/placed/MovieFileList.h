// MovieFileList.h - the dialog that lists the movie files the current document's movie elements use
// (dialog 1612, opened from the document information dialogs), with the folder of the selected one.
//
// | function                                                     | status |
// |--------------------------------------------------------------|--------|
// | GetQuickTimeInfo, InitQTListers, BuildQTLister               | built  |
// | DrawQTListItem, QTListClick, DisposePathNameHandles          | built  |
// | QV_GetFullPath                                               | built  |
//
// Row data: a handle in the lister's userData holding one MovieFileRow per row, in the order the movie
// elements come: drawing by drawing (pages, backgrounds, layouts) and in display order within each.
// A folder path is the names of the folders from the volume's root down to the file's own folder, each
// followed by ':' ("Disk:Movies:"), zero-terminated in its own handle.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/Lister.h"
#include "toolbox/files/Files.h"

#include <cstdint>

constexpr int16_t kMovieFilesDialog = 1612;
constexpr int16_t kMovieFilesListItem = 2;
constexpr int16_t kMovieFilesPathItem = 5;

#pragma pack(push, 2)
struct MovieFileRow {
    Str63 name;    // the movie file's name, at most 63 bytes
    Handle path;   // its folder path, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(MovieFileRow) == 68);

// Runs the dialog over the current notebook's movies. 1.
int16_t GetQuickTimeInfo(void* ignored);
// Gives item 2's lister its procedures and an empty row-data handle, then fills it: BuildQTLister's
// answer, 0 when the dialog has no lister or memory runs out (nothing is left allocated then).
int16_t InitQTListers(DialogDataHandle data);
int16_t BuildQTLister(ListerHandle lister, DialogDataHandle data);   // 1
int16_t DrawQTListItem(ListerHandle lister, int16_t row);            // 1
int16_t QTListClick(ListerHandle lister, int16_t row);               // 1
void DisposePathNameHandles(int16_t count, Handle rows);
// Writes the folder path of folder dirID of volume vRefNum into path (grown as needed, then cut to the
// text plus 2 bytes). name, the file's own name, is not part of it. A folder whose catalog information
// cannot be read ends the walk: the path then starts below it.
OSErr QV_GetFullPath(int32_t dirID, FSVolumeRefNum vRefNum, ConstStr255Param name, Handle path);
