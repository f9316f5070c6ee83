// TextDropInsert.h - text dropped into a record being edited: it goes in as a paste would, from the
// dropped bytes rather than the scrap (which stays as it was).
#pragma once

#include "drawing/core/LargeCoords.h"
#include "text/TextEngine.h"

#include <string_view>

// The byte offset of the character boundary nearest to at (large coordinates of the record's window).
int32_t TXOffsetAtPoint(TXHandle text, LargePointRec at);
// Replaces the selection by utf8 (UTF-8, line feeds and CR LF pairs made returns) converted to the script of
// the insertion point, lays the record out again and puts the caret after it. 1; 0 for a rich-text or
// damaged record, an empty text, or a change the record cannot hold (it is put back as it was, and the
// alert that says so is shown).
int16_t TXInsertDropped(TXHandle text, std::string_view utf8);
