// Aliases.h - alias records: how to find a file again, from the file that keeps the alias (a document)
// and absolutely, after either has moved.
//
// An alias is a handle holding these bytes (kept in documents as they stand, so big-endian throughout):
// OFFSET SIZE FIELD
//    0    4  signature 'alis'
//    4    2  version: 1
//    6    2  absolute length A: bytes of the target's absolute path, 1 to kMaxAliasPath
//    8    2  relative length R: bytes of the target's path relative to the keeping file's folder, 0 when
//            the alias was made without one, at most kMaxAliasPath
//   10    A  the absolute path (UTF-8, no NUL)
//   10+A  R  the relative path ("../movies/a.mov")
// An alias resolves only to a regular file: a folder, device or link to one is not a target. Every
// length is checked against the handle before it is read; a damaged alias answers paramErr.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"

constexpr int32_t kMaxAliasPath = 1024;   // bytes: longer paths are refused (paramErr)
constexpr OSType kAliasSignature = FOUR_CHAR_CODE("alis");

// A new alias of target (an existing regular file), relative to fromFile's folder when fromFile is given.
// noErr, fnfErr (no such regular file), paramErr (a path too long) or memFullErr.
OSErr NewAlias(const FSSpec* fromFile, const FSSpec* target, Handle* alias);
// Finds the alias's file: first by the relative path from fromFile's folder (when both are there), then
// by the absolute path. wasChanged is set when the file found is not at the stored absolute path. fnfErr
// when neither names a regular file; paramErr for a damaged alias.
OSErr ResolveAlias(const FSSpec* fromFile, Handle alias, FSSpec* target, Boolean* wasChanged);
// Makes the alias name target (relative to fromFile's folder when given); wasChanged is set when the
// stored paths changed. Errors as NewAlias; the alias is unchanged on failure.
OSErr UpdateAlias(const FSSpec* fromFile, const FSSpec* target, Handle alias, Boolean* wasChanged);
