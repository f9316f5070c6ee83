// Resources.h - the Resource Manager: a chain of open resource files and resources as handles.
//
// Files form a chain: the most recently opened file is on top, the oldest (normally the application's
// own resource file) at the bottom, above the system file (reference number 0, always open and, here,
// empty). The current file is where searches start: GetResource, GetNamedResource, GetIndResource and
// CountResources search from the current file down the chain; the Get1/Count1 forms search the current
// file only. Opening a file makes it current; UseResFile changes it.
//
// A resource in memory is a toolbox Handle marked with SetHandleResourceFlag. Asking for the same
// resource again gives the same handle until it is released (ReleaseResource disposes of it), detached
// (DetachResource hands it to the caller) or its file closed. A purgeable resource whose block was purged
// is read again into the same handle by GetResource or LoadResource. Loading runs the type's byte-order
// flipper once (toolbox/resources/ResourceFlippers.h).
//
// Writing: AddResource, ChangedResource and RemoveResource change the file's map in memory;
// WriteResource takes a changed resource's current bytes as its stored data; UpdateResFile and
// CloseResFile write the whole file anew (to a temporary file beside it, held for removal on a signal, then
// renamed over it with the old file's mode and attributes), so a failed write leaves the old file and the
// changes in memory intact, and no temporary file. A changed resource's handle is kept
// unpurgeable until it is written, so no change is lost to purging whatever SetResPurge says.
//
// Every call sets ResError(): noErr on success, else one of the codes of ResourceFileFormat.h.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/resources/ResourceFileFormat.h"

#include <string>

constexpr int16_t kSystemResFile = 0;   // the bottom of the chain; holds no resources here

// Creates a resource file with an empty map at path. dupFNErr when it exists; fnfErr, permErr, ioErr.
void CreateResFile(const std::string& path);
// Opens the resource file at path and makes it current; its reference number (> 0), or -1 with ResError
// fnfErr, permErr (write permission asked of a file that cannot be written, whose map is marked read-only,
// or whose map is kept beside it), ioErr, eofErr or mapReadErr. With fsCurPerm such a file opens read-only.
// A file already open is not opened twice: its number is returned and it becomes current.
// A file whose own bytes hold no resource map may have its resource fork kept beside it by copying tools
// (an AppleDouble file "._name", ResourceFileFormat.h): that map is read instead, and never written.
int16_t OpenResFile(const std::string& path, SInt8 permission = fsCurPerm);
// Writes the file's changes (UpdateResFile), disposes of its resource handles that are not detached and
// closes it. When it was current, the file below it becomes current.
void CloseResFile(int16_t refNum);
// The file's attributes (mapReadOnly, mapCompact, mapChanged); mapReadOnly also when the file was opened
// without write permission, cannot be written, or has its map beside it. 0 and resFNotFound for a number
// not open.
int16_t GetResFileAttrs(int16_t refNum);
void UseResFile(int16_t refNum);   // resFNotFound for a number not open; the current file stays
int16_t CurResFile();
int16_t HomeResFile(Handle resource);   // the file a resource belongs to, or -1 (resNotFound)

Handle GetResource(ResType type, int16_t id);
Handle Get1Resource(ResType type, int16_t id);
Handle GetNamedResource(ResType type, ConstStr255Param name);   // names compare ASCII-case-insensitively
Handle Get1NamedResource(ResType type, ConstStr255Param name);
Handle GetIndResource(ResType type, int16_t index);    // index from 1 over the chain, in chain order
Handle Get1IndResource(ResType type, int16_t index);
int16_t CountResources(ResType type);
int16_t Count1Resources(ResType type);
int16_t Unique1ID(ResType type);   // an id >= 128 unused for type in the current file

// Id, type and name (empty when unnamed) of a resource; any of the outputs may be null.
void GetResInfo(Handle resource, int16_t* id, ResType* type, Str255 name);
// Bytes of the resource's stored data (its size once written when changed); -1 and resNotFound.
Size GetResourceSizeOnDisk(Handle resource);
void LoadResource(Handle resource);       // reads a purged resource again; nothing when loaded
void ReleaseResource(Handle resource);    // disposes of the handle; resAttrErr (kept) when changed
void DetachResource(Handle resource);     // the handle becomes the caller's; resAttrErr (kept) when changed
void SetResPurge(Boolean install);

// Makes a plain handle a resource of the current file, marked changed. addResFailed when the handle is
// null, already a resource, the file is read-only or the system file, or type and id are already used there.
void AddResource(Handle data, ResType type, int16_t id, ConstStr255Param name);
void ChangedResource(Handle resource);    // wrPermErr for a read-only file
void WriteResource(Handle resource);      // takes the changed resource's bytes as its stored data
void UpdateResFile(int16_t refNum);
// Takes the resource out of the current file's map; the handle stays, a plain handle the caller disposes.
// rmvResFailed when it belongs to another file, the file is read-only, or the resource is protected.
void RemoveResource(Handle resource);

OSErr ResError();
