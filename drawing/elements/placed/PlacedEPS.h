// PlacedEPS.h - placed Encapsulated PostScript elements (type 14): the class, making one from an EPS file
// and its preview, its PDF conversion kept in the document's list, and resetting elements' indexes into
// that list.
//
// | function          | status |
// |-------------------|--------|
// | ResetPDFEPSLinks  | built  |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

// Sends kMsgResetPDFIndex to every element of table that carries kElemFlagPDFIndex, last to first,
// descending into chart sub-tables and group tables. Answers 1.
int16_t ResetPDFEPSLinks(DocWindow window, ElementTableHandle table);
