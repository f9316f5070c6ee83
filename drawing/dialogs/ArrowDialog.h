// ArrowDialog.h - the arrow dialog ('DLGI' 3010): the heads of one line with arrow heads (element type 29,
// or a chart's arrow part): at which end or ends they sit (radio buttons 5, 6, 7; only for an element of
// the window's own page), how wide (counter 3, 0 to 30 points in steps of 2) and how long (counter 4, 0 to
// 40 points) they are, previewed by three sample arrows (items 10-12 inside frame 14).
//
// | function        | status | built by |
// |-----------------|--------|----------|
// | SetArrowDialog  | built  |          |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

constexpr int16_t kArrowDialog = 3010;

// Opens the arrow dialog on element index of table: 1 after OK, with the element's arrow flags and head
// sizes changed in place (its other flags kept); 0 when cancelled or when the dialog cannot open, the
// element untouched. An element of another table than the window's page (a chart's part) keeps its ends.
int16_t SetArrowDialog(DocWindow window, ElementTableHandle table, int16_t index);
