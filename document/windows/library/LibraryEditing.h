// LibraryEditing.h - changing a library's items from its window: moving an item to another place,
// copying an item into another library, renaming and deleting items.
//
// | function                                         | status |
// |--------------------------------------------------|--------|
// | RearrangeLibItem, CopyFromLibToLib,              | built  |
// | RenameLibItem, DeleteLibItem, MoveLibDescriptor  |        |
//
// Each change goes to the format's own procedures: LibraryOldFiles.h for resource-file libraries,
// LibraryRecords.h for version-7 ones. Read-only libraries (a file that cannot be written, or a resource-file
// library holding items of an older program) refuse every change.
#pragma once

#include "core/DocList.h"
#include "document/windows/library/LibraryRecords.h"

#include <cstdint>

constexpr int16_t kLibCopyDuplicateAlert = 88;   // yes/no: replace the same-named item of the target
constexpr int16_t kLibDeleteAlert = 62;          // yes/no: delete the item
constexpr int16_t kLibNameUsedAlert = 89;        // the typed name is another item's

// Moves the item at from to just before the item at to (its new index: to - 1 when from < to, else to),
// selects it and rewrites the file. False when nothing moved (the same index, an index outside the items,
// a read-only library).
bool RearrangeLibItem(DocWindow window, int16_t from, int16_t to);
// Copies the item at index of source into target at position, under its name and never elaborate; a
// same-named item of target is replaced when the user confirms alert 88. False when nothing was copied.
bool CopyFromLibToLib(DocWindow source, DocWindow target, int16_t index, int16_t position);
// Stores desc (a new name) for the item with desc's id and rewrites the file; false when the library is
// read-only or the file could not be written (the new name is kept in memory and an alert says so).
bool RenameLibItem(DocWindow window, const LibItemDescRec& desc);
// Moves descriptor from of library to just before descriptor to (index to - 1 when from < to).
void MoveLibDescriptor(Handle library, int16_t from, int16_t to);
// Deletes the item at index; the number of items left.
int16_t DeleteLibItem(DocWindow window, int16_t index);
