// StringUtilities.h - length-prefixed (Pascal) and C strings, the shared string buffer, the version text,
// and temporary file names.
//
// A length-prefixed string is a length byte and at most 255 bytes; buffers receiving one hold 256 bytes
// unless a size is passed. Interface texts are UTF-8 (QVGetIndString); older texts are single-byte.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// Appends source's bytes to dest; dest never grows past 255 bytes (the rest of source is dropped).
void Pappend(const unsigned char* source, unsigned char* dest);
// Copies the length byte and the bytes, at most size bytes in all (size counts dest's length byte); dest's
// length is the bytes copied less one. A size below 1 writes nothing.
void Pcopy(const unsigned char* source, unsigned char* dest, int16_t size);
// min(strlen(c), size - 1, 255) bytes of c into dest as a length-prefixed string; answers dest. A size
// below 1 writes nothing.
unsigned char* CopyCtoP(const char* c, unsigned char* dest, int16_t size);
// min(length, size - 1) bytes of p and a terminating zero into dest; answers dest. A size below 1 writes
// nothing.
char* CopyPtoC(const unsigned char* p, char* dest, int16_t size);
// dest = first followed by every further C string up to a null pointer; answers dest. The caller's buffer
// must hold them all.
char* BulkConcat(char* dest, const char* first, ...);

// String index of 'STR#' listId as a length-prefixed (GetPString) or C (GetCString) string, in one shared
// 256-byte buffer that each call overwrites.
unsigned char* GetPString(int16_t listId, int16_t index);
char* GetCString(int16_t listId, int16_t index);

// Shortens s to at most maxLength bytes ending in an ellipsis; answers the new length. Nothing changes
// when s fits or maxLength is 2 or less. Text of the current font's two-byte script is cut between
// characters and ends in "..." (maxLength or maxLength - 1 bytes); UTF-8 text with multi-byte characters
// is cut between characters and ends in U+2026 (at most maxLength bytes); other text keeps maxLength
// bytes, the last replaced by the single-byte ellipsis 0xC9.
int16_t ChopString(unsigned char* s, int16_t maxLength);

// String 12 of 'STR#' 1136 followed by the main bundle's short version string (UTF-8; nothing when the
// bundle has none), as a length-prefixed string.
void CopyVersion(unsigned char* dest);

// Copies one 32-bit value from source to dest unchanged (no byte swap) and answers it.
int32_t SwitchLongBytes(const void* source, void* dest);

// ---- Temporary files ----
// dest = prefix cut to 15 bytes followed by a signed decimal number that no one can guess (the date-time
// and tick count mixed with 32 random bits).
void GetTempName(const unsigned char* prefix, unsigned char* dest);
// The FSSpec of a new, uniquely named file in the user's private temporary folder (chewable items,
// else temporary items; mode 0700, made when needed), under a GetTempName name that no file has yet; the
// caller creates the file, exclusively (FSpCreate refuses anything already there). False when neither
// folder can be found or made.
Boolean NewTempFileSpec(const unsigned char* prefix, FSSpec* spec);

