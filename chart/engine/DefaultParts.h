// DefaultParts.h - the default records of chart parts that a format list lacks, and FormatItem, the
// fall-back of the format-list lookup.
//
// | function    | status                                                   | built by                  |
// |-------------|----------------------------------------------------------|---------------------------|
// | FormatItem  | built                                                    |                           |
// | DefaultPart | least slice: leaves the cleared buffer, answers 0        | chart engine (part defaults) |
#pragma once

#include "chart/engine/FormatList.h"

// The fall-back of DoFormat for a key that is not stored. A read asks the DefaultParts slot of theChartType
// (DefaultPart when the slot is empty) and stores nothing. A write creates what is missing from the
// request's level down (BS sub-lists for the part and series keys that name sub-lists) and stores the
// buffer as the record; part 1 is also copied into theGeneral. 0 or the error.
OSErr FormatItem(FormatRequestRec* request);

// The generic default record of the request's part id (absolute value) for its series, into the cleared
// buffer: 0, 4101 for the legend parts 96 and 116, 4009 for an id without a generic default.
OSErr DefaultPart(FormatRequestRec* request);
