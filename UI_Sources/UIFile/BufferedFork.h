// BufferedFork.h - buffered access to the data fork of a file: open, read, write, position, length, close,
// through one 32 KB window over the File Manager's fork calls (toolbox/files).
//
// function             | status      | built by
// ---------------------|-------------|---------------------------------------
// BFSOpenFile          | least slice | file handling, byte order and import
// BFSInitWithOpenFile  | least slice | file handling, byte order and import
// BFSCloseFile         | least slice | file handling, byte order and import
// BFSSetMarker         | least slice | file handling, byte order and import
// BFSGetMarker         | least slice | file handling, byte order and import
// BFSGetLength         | least slice | file handling, byte order and import
// BFSSetLength         | least slice | file handling, byte order and import
// BFSRead              | least slice | file handling, byte order and import
// BFSWrite             | least slice | file handling, byte order and import
// The slice is what the document file library's data-fork stream uses: one window that holds either
// bytes read ahead or bytes written and not yet flushed (dirty), flushed before it moves, on BFSSetLength
// and on BFSCloseFile; no stream that passes every call straight to the fork.
//
// Positions and lengths are 64-bit byte counts; every call answers 0 or a File Manager code:
// -39 at or beyond the end (reads, positions past the end), -40 before the start, -50 for a null record
// or bad argument, -36 for an I/O error, -43 for a missing file; the fork calls' own codes pass through.
#pragma once

#include "fileio/streams/FileRef.h"
#include "toolbox/files/Files.h"

#include <cstdint>
#include <vector>

struct BFSFileRec {
    FSIORefNum forkRef = 0;      // the File Manager's reference number of the open data fork
    bool writable = false;
    int64_t position = 0;        // the fork's current position
    int64_t fileLength = 0;      // bytes in the file itself (excluding unflushed bytes past it)
    int64_t windowStart = 0;     // file offset of window[0]
    std::vector<uint8_t> window; // cached or written bytes
    bool dirty = false;
};

constexpr size_t kForkWindowBytes = 32 * 1024;

// permission: 1 read, 2 read and write (the file must exist).
int16_t BFSOpenFile(BFSFileRec** rec, const QVIO::FileRef& file, int16_t permission);
// Takes over a data fork the caller has already opened (pbHOpenDF, FSOpenFork: any File Manager reference
// number); the record closes it. On failure the fork is closed and no record is made.
int16_t BFSInitWithOpenFile(BFSFileRec** rec, const QVIO::FileRef& file, int16_t forkRef);
int16_t BFSCloseFile(BFSFileRec* rec);   // flushes, syncs a written file, closes, frees the record
// mode: 1 from the start, 2 from the end (offset added to the length), 3 from the current position.
int16_t BFSSetMarker(BFSFileRec* rec, int64_t offset, uint16_t mode);
int64_t BFSGetMarker(const BFSFileRec* rec);   // -1 for a null record
int64_t BFSGetLength(const BFSFileRec* rec);   // negative: an error code
int16_t BFSSetLength(BFSFileRec* rec, int32_t length);
// Reads count bytes at the position; at the end answers -39 with count cut to the bytes read.
int16_t BFSRead(BFSFileRec* rec, int32_t& count, void* buffer);
int16_t BFSWrite(BFSFileRec* rec, int32_t& count, const void* bytes);
