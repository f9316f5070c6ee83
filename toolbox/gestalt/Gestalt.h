// Gestalt.h - the table of system answers the application asks at start-up: a selector, a 32-bit answer.
//
// The table starts with this system's answers:
//   'sysv' 0x1050 (the system version, BCD), 'evnt' 1 (Apple events can be handled), 'qtim' the movie
//   toolbox's version (kMovieToolboxVersion) while a movie engine is current and 0 while none is (asked
//   each time), 'cmtc' 1 (colour matching, over LittleCMS), 'qd  ' 0x0200 (colour QuickDraw 2.0),
//   'menu' 0x11 (bit 0: a menu manager; bit 4: menu definitions are told the available screen bounds),
//   'os  ' 0 (no temporary memory, no launch control), 'snd ' 0 (no sound but the system beep).
// A selector not in the table answers gestaltUndefSelectorErr. Answers can be added or replaced (tests set
// real state through these calls rather than replacing the code that asks).
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// The movie toolbox's version as 'qtim' gives it (major version in the top byte).
constexpr int32_t kMovieToolboxVersion = 0x07000000;

enum : OSErr {
    gestaltUnknownErr = -5550,
    gestaltUndefSelectorErr = -5551,
    gestaltDupSelectorErr = -5552,
};

// The answer for selector; paramErr when response is null.
OSErr Gestalt(OSType selector, int32_t* response);
// Adds an answer; gestaltDupSelectorErr when the selector has one already.
OSErr NewGestaltValue(OSType selector, int32_t newValue);
// Replaces an answer (a live one then keeps the value given); gestaltUndefSelectorErr when the selector
// has none.
OSErr ReplaceGestaltValue(OSType selector, int32_t replacementValue);
// Removes an answer; gestaltUndefSelectorErr when the selector has none.
OSErr DeleteGestaltValue(OSType selector);
