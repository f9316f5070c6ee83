// Patterns.h - the program-wide table of 8x8 one-bit patterns that elements name by number (fill, line
// and shadow patterns), loaded once at start-up from the application's two pattern-list resources.
//
// Numbers run from 1: 1-32 are the patterns of 'PAT#' 130; 33-64 are a ramp of 32 grey levels taken
// from 'PAT#' 129 starting at its second pattern; 65-128 are all zero. The drawing code treats 1 as no
// pattern, 2 as solid background and 3 as solid foreground.
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#pragma pack(push, 1)
// One table entry (9 bytes, memory only): 0 the 8 pattern rows, top first; 8 the grey level (1-32 for
// numbers 33-64, else 0).
struct PatternEntryRec {
    Pattern pattern;
    uint8_t level;
};
#pragma pack(pop)
static_assert(sizeof(PatternEntryRec) == 9);

constexpr int16_t kPatternCount = 128;
constexpr int16_t kResourcePatterns = 32;   // patterns taken from each of the two resources
constexpr int16_t kPatternListId = 130;     // numbers 1-32
constexpr int16_t kGreyRampListId = 129;    // numbers 33-64 (its first pattern is not used)

// kPatternCount entries, entry 0 holding number 1; null before InitPatterns.
extern THandle<PatternEntryRec> PatternList;

// Builds PatternList (once, at start-up). A missing or short resource leaves its entries zero.
void InitPatterns();
// The 8 bytes of pattern number (1-128); all zero for another number or before InitPatterns.
void GetMyPat(int16_t number, Pattern* out);
// Sets the current port's pen pattern to number; 1 when number is above 1 (a pattern is drawn), else 0.
int16_t SetMyPat(int16_t number);
// For numbers 33-64 the grey level 33 - level byte (32 for 33 down to 1 for 64); 0 for any other number.
int16_t PatIsGray(int16_t number);
