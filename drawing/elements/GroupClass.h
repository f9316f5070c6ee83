// GroupClass.h - groups (type 16): one element that owns an element table of its own, its members, and
// answers for them: it draws and hit-tests them, passes attribute changes, moves, resizes, rotations and grid
// alignment on to them, and frees them with itself.
//
// A group's data handle is its members' table and kElemFlagGroupTable (0x10) marks it; its bounds are the
// union of the members' bounds, each grown by its shadow (TableLRect). The defining rectangle is set equal
// to the bounds when the group is made and not kept up afterwards: every later change updates the bounds.
// The members keep their own classes, attributes and data.
#pragma once

#include "core/DocList.h"

#include <cstdint>

// The alert shown when a group is made of a selection that holds a locked element (the group is locked).
constexpr int16_t kGroupOfLockedAlert = 6002;

// kMsgCreate (data ignored, may be null) makes a group of the window's selection: 1 made, 0 not (nothing
// selected, no memory, no free slot; nothing then changes). Other messages: see the class's handlers; what
// it does not handle goes to ElementClass.
int16_t GroupClass(int16_t message, DocWindow window, void* data);
