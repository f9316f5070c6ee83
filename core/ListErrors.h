// ListErrors.h - the status codes of the sparse lists, shared by every caller that passes them on.
//
// `ListError` holds the code of the most recent failed list operation; a caller reads it right after an
// operation reported failure (a null offset, a zero result or a non-zero code).
#pragma once

#include "toolbox/Types.h"

enum : OSErr {
    kListNoMemory = 2000,        // memory for growing the handle could not be obtained
    kListBadHandle = 2001,       // not a valid handle
    kListLocked = 2002,          // flag bit 0 of the top header is set
    kListNoItem = 2003,          // no item with this ID (also an invalid handle given to SetListItem)
    kListTooBig = 2004,          // the change would make the used bytes reach 0x8000000
    kListBadSize = 2005,         // item size 0 or below
    kListItemExists = 2006,      // an item with this ID exists already
    kListBadID = 2008,           // ID not allowed for this operation
    kListTooDeep = 2009,         // the parent sub-list is already at depth 5
    kListNotForBS = 2010,        // operation needs a BX list
    kListNotForBX = 2011,        // operation needs a BS list
    kListBadKind = 2013,         // the kind byte is neither 1 nor 2 and no other fault is found

    // Faults found by ListSanity, in the order it looks for them.
    kSanitySizeBeyondBlock = 2071,   // size field exceeds the handle (or, nested, the item that holds it)
    kSanitySpareNotBelowSize = 2072, // spare bytes not below the size (or negative)
    kSanityOddSize = 2073,
    kSanityOddSpare = 2074,
    kSanityBadKind = 2075,           // kind neither 1 nor 2
    kSanityBXTableTooBig = 2081,     // size below 16 + 4 x slot count
    kSanityBXIDRange = 2082,         // first ID + slot count above 32768
    kSanityBXNegativeSlot = 2083,
    kSanityBXEndSlotEmpty = 2084,    // the first or the last slot is empty
    kSanityBXSlotDescending = 2085,  // a slot below the previous non-zero slot
    kSanityBXSlotBeyondSize = 2086,  // a slot past the used end
    kSanityBXOddSlot = 2087,
    kSanityBXSlotInTable = 2088,     // a slot pointing into the header or table
    kSanityBSTableTooBig = 2091,     // size below 16 + 6 x slot count
    kSanityBSHighestMissing = 2092,  // an offset of 0 or below, or the table ends before the highest ID
    kSanityBSOffsetDescending = 2093,
    kSanityBSOffsetBeyondSize = 2094,
    kSanityBSOddOffset = 2095,
    kSanityBSIDNotAscending = 2096,  // an ID not above the previous one (the first above -32768)
    kSanityBSIDAboveHighest = 2097,
    kSanityBSOffsetInTable = 2098,   // an offset pointing into the header or table
};

extern OSErr ListError;
