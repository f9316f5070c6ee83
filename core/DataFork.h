// DataFork.h - small synchronous data-fork calls (open, read, write, mark, close), a line reader and a
// buffered reader/writer over one file.
//
// Each call fills a zeroed parameter block with the fields it names and makes the File Manager's
// synchronous call (toolbox/files); its result passes through unchanged. Files are opened through an
// FSSpec and then named by the File Manager's 16-bit reference number, which every fork call of the
// toolbox also takes; positions and counts are 32-bit. Results: 0, -39 end of file, -36 I/O error, -43
// file not found, -51 bad reference number, -50 bad argument, -40 position before the start, -54
// permission refused, -61 writing a fork opened for reading.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/files/Files.h"

enum : int16_t {
    kDataForkAtMark = 0,
    kDataForkFromStart = 1,
    kDataForkFromMark = 3,
    kDataForkNewlineMode = 0x0D80,   // read stops after a carriage return
};

// permission: 1 read, 2 write, 3 read and write (0: read and write when allowed, else read).
OSErr pbHOpenDF(const FSSpec* spec, int16_t* refNum, SInt8 permission);
OSErr pbRead(int16_t refNum, int32_t* count, void* buffer, int16_t posMode);
OSErr pbWrite(int16_t refNum, int32_t count, const void* buffer, int16_t posMode);
OSErr pbSetFPos(int16_t refNum, int16_t posMode, int32_t offset);
OSErr pbGetFPos(int16_t refNum, int32_t* position);
OSErr pbClose(int16_t refNum);
// One line (up to *count bytes, ended by a carriage return) into buffer (*count + 1 bytes) as a C
// string without the carriage return; *count becomes the bytes read.
OSErr NextRecord(char* buffer, int16_t refNum, int32_t* count);

struct BufferedFileRec {
    int16_t mode = 0;          // 1 reading, 0 writing
    int16_t endOfFile = 0;     // 1 once a read reported the end
    int16_t refNum = 0;
    int32_t bufferSize = 0;
    char* buffer = nullptr;    // the caller's
    int32_t valid = 0;         // bytes held (read) or waiting (write)
    int32_t position = 0;      // read position in the buffer
};

OSErr pbBReadInit(BufferedFileRec* rec, int16_t refNum, char* buffer, int32_t bufferSize);
OSErr pbBRead(BufferedFileRec* rec, void* destination, int32_t count);
OSErr pbBWriteFlush(BufferedFileRec* rec);
OSErr pbBSetFPosition(BufferedFileRec* rec, int16_t posMode, int32_t offset);
