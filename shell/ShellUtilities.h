// ShellUtilities.h - small routines many commands share: window titles, text direction, probes of the
// system, and a Shell sort driven by callbacks.
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// Cuts a length-prefixed title in place before its first colon; nothing for null or a title with no colon.
void FixWindowTitle(unsigned char* title);
// The justification itself when non-zero, else the system's line direction (0 left to right).
int16_t GetActualJustification(int16_t justification);
// False: the appearance theme is never "Aqua" here. Asked once, then kept.
Boolean HasAqua();
// True when the menu manager tells menu definitions the available screen bounds (Gestalt 'menu': bit 0 set
// and bit 4 set); kept once read; while the selector fails or bit 0 is clear, false and asked again later.
Boolean MenuManagerSendsBoundsToDefProc();
// Sorts n items (indexes 0 to n - 1) through the two callbacks only: move(from, to) with -1 the spare slot,
// greater(index) non-zero when that item sorts after the spare one. Gaps 1, 4, 13, ... (h = 3h + 1, while
// h <= n / 9). Not stable. n of 0 or 1 calls neither callback.
void ShellSort2(int32_t n, void (*move)(int32_t from, int32_t to), int16_t (*greater)(int32_t index));
