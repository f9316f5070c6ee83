// BufferedFork.h - buffered access to the data fork of a file (a plain file here): open, read, write,
// position, length, close, through one 32 KB window.
//
// Positions and lengths are 64-bit byte counts; every call answers 0 or a File Manager code:
// -39 at or beyond the end (reads, positions past the end), -40 before the start, -50 for a null record
// or bad argument, -36 for an I/O error, -43 for a missing file.
//
// The window holds either bytes read ahead or bytes written and not yet flushed (dirty); it is flushed
// before the window moves, on BFSSetLength and on BFSCloseFile.
#pragma once

#include "fileio/streams/FileRef.h"

#include <cstdint>
#include <vector>

namespace QVIO {

struct BFSFileRec {
    int fd = -1;
    bool writable = false;
    int64_t position = 0;        // the fork's current position
    int64_t fileLength = 0;      // bytes in the file itself (excluding unflushed bytes past it)
    int64_t windowStart = 0;     // file offset of window[0]
    std::vector<uint8_t> window; // cached or written bytes
    bool dirty = false;
};

constexpr size_t kForkWindowBytes = 32 * 1024;

// permission: 1 read, 2 read and write (the file must exist).
int16_t BFSOpenFile(BFSFileRec** rec, const FileRef& file, int16_t permission);
// Takes over a data fork the caller has already opened (its reference number is the descriptor); the
// record closes it. On failure the fork is closed and no record is made.
int16_t BFSInitWithOpenFile(BFSFileRec** rec, const FileRef& file, int16_t forkRef);
int16_t BFSCloseFile(BFSFileRec* rec);   // flushes, syncs a written file, closes, frees the record
// mode: 1 from the start, 2 from the end (offset added to the length), 3 from the current position.
int16_t BFSSetMarker(BFSFileRec* rec, int64_t offset, uint16_t mode);
int64_t BFSGetMarker(const BFSFileRec* rec);   // -1 for a null record
int64_t BFSGetLength(const BFSFileRec* rec);   // negative: an error code
int16_t BFSSetLength(BFSFileRec* rec, int32_t length);
// Reads count bytes at the position; at the end answers -39 with count cut to the bytes read.
int16_t BFSRead(BFSFileRec* rec, int32_t& count, void* buffer);
int16_t BFSWrite(BFSFileRec* rec, int32_t& count, const void* bytes);

// The access an open fork allows, by its reference number (here the file descriptor): 1 read only
// (opened for reading, or on a read-only volume), 3 read and write. Forks are never opened with shared
// write access here, so 4 is not answered. On failure the byte is left unchanged and the code returned.
int16_t GetPermission(int16_t forkRef, uint8_t& permission);

}  // namespace QVIO
