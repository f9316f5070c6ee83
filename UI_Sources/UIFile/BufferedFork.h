// BufferedFork.h - buffered access to the data fork of a file through one 32,768-byte buffer, so that the
// many small reads and writes of the document file library's data-fork stream and of the text import do
// not each reach the File Manager. A stream is buffered (opened here) or direct (made over a fork that is
// already open), in which case every call goes straight to the File Manager.
//
// The buffer holds either bytes read ahead (read mode) or bytes written and not yet flushed (write mode);
// it is flushed whenever the direction changes, before a move outside it, on BFSSetLength and on close.
// The stream's position is buffer start + position. Reads of 32,768 bytes beyond what is buffered, and
// writes of 16,384 bytes beyond the free space, go straight to the fork once the buffer is drained.
//
// Codes: -50 null stream or count, negative count, mode not below 4; -49 a write to a stream whose fork
// permission is 1 (read only) or 4 (shared read and write); -39 a read past the end (the count becomes the
// bytes delivered) or a target past the length; -40 a negative target; the File Manager's codes pass through.
//
// A write-mode flush leaves the stream at its position, not at the end of the bytes written: a move back
// inside them followed by a read or a move reads or moves from where the stream stands.
#pragma once

#include "fileio/streams/FileRef.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

constexpr int32_t kForkBufferBytes = 32768;

struct BFSFileRec {
    uint8_t buffer[kForkBufferBytes];
    int16_t fork;
    uint16_t fill;          // bytes valid in the buffer: read ahead, or written so far
    uint16_t position;      // the stream's position within the buffer
    int64_t bufferStart;    // file position of buffer[0]
    uint8_t permission;     // the fork's: 1 read only, 3 read and write, 4 shared read and write
    int32_t mode;           // 0 read, 1 write: what the buffer holds
    uint8_t direct;         // 1: every call goes to the File Manager
    int64_t forkSize;       // the fork's size as this stream last made or saw it (buffered streams)
};

int16_t BFSOpenFSSpec(BFSFileRec** stream, const FSSpec* spec, int8_t permission);
int16_t BFSOpenFile(BFSFileRec** stream, const FSRef* ref, int8_t permission);
// The document file library's form: a path, 1 read or 2 read and write (the file must exist).
int16_t BFSOpenFile(BFSFileRec** stream, const QVIO::FileRef& file, int16_t permission);
// A direct stream over a fork the caller opened (any File Manager reference number); the stream closes it.
// On failure the fork is closed too.
int16_t BFSInitWithOpenFile(BFSFileRec** stream, const QVIO::FileRef& file, int16_t forkRef, int8_t permission = 0);
int16_t BFSCloseFile(BFSFileRec* stream);   // flushes, syncs a written fork, closes it, frees the record
int16_t BFSFlushFile(BFSFileRec* stream);
// count in: bytes asked; out: bytes delivered.
int16_t BFSRead(BFSFileRec* stream, int32_t& count, void* destination);
int16_t BFSWrite(BFSFileRec* stream, int32_t& count, const void* source);
// mode: 1 from the start, 2 from the end, 3 from the position.
int16_t BFSSetMarker(BFSFileRec* stream, int64_t offset, uint16_t mode);
int64_t BFSGetMarker(BFSFileRec* stream);   // -1 on error
int64_t BFSGetLength(BFSFileRec* stream);   // -1 on error
int16_t BFSSetLength(BFSFileRec* stream, int64_t length);
int16_t BFSGetFilePermissions(const BFSFileRec* stream);   // -50 for a null stream
