// CanonFormats.h - the canonical format list: the format texts of 'STR#' 2070 (2071 for region 2)
// turned into code bytes by the token scanner, kept in a sparse list for as long as the application runs.
//
// Record (sparse-list item, even size): int16 length (code bytes + 4), int16 kind (1: the text is keyword
// 1 alone; 2: other keywords), byte (true when keyword 24, 25 or 26 occurs), the code bytes:
//   1 n          a run of n blanks
//   230 k        keyword k of the format keyword table ('STR#' 2005)
//   2 9 text 0 3 a quoted literal
//   10 c         an escaped token of code c
//   25 29 45 46 53 68   the separators - / , . ; :
#pragma once

#include "toolbox/memory/Handles.h"

extern Handle hCanonList;
extern int16_t firstTimeID;

OSErr GetCoreCanon(int16_t resFile);   // 0, or 1 when the list cannot be made
// Canonizes text and stores it under id (the list's last id + 1 when id < 1); the id, or 0 when the
// text does not canonize.
int16_t SetFormatStr(Handle list, const char* text, int16_t id);
// The record of text into canon (at least 260 bytes): 0, 2320 for a text of 256 characters or more, or
// 1 when it does not canonize.
OSErr CanonizeStr(const char* text, uint8_t* canon);
OSErr MyCanonStr(const char* text, uint8_t* canon);
OSErr Start(uint8_t* canon);   // from the current scan; 0 or 1
