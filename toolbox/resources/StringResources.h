// StringResources.h - strings from 'STR#' string lists and 'STR ' resources.
//
// 'STR#' layout (stored big-endian and read as stored: the toolbox registers no flipper for it):
//   OFFSET SIZE FIELD
//      0     2  number of strings
//      2     -  that many length-prefixed byte strings, one after another
// 'STR ' is one length-prefixed byte string.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

using StringHandle = THandle<unsigned char>;

// String `index` (from 1) of 'STR#' strListID, found down the resource chain, into theString. An empty
// string when the list is missing, the index is out of range, or the list ends before the string does.
void GetIndString(Str255 theString, int16_t strListID, int16_t index);
// The 'STR ' resource strListID (a resource handle: the Resource Manager owns it), or null and ResError.
StringHandle GetString(int16_t stringID);
