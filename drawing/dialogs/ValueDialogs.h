// ValueDialogs.h - the small dialogs that ask for one value: the value dialog (a whole number in a range,
// typed into a counter; Go To, another text or symbol size), the name dialog (one text typed into a field:
// a page's name, the delimiter of an import) and the pen dialog (a line width in points, 'DLGI' 1302).
//
// | function    | status                                                        | built by        |
// |-------------|---------------------------------------------------------------|-----------------|
// | OtherDialog | built                                                         |                 |
// | NameDialog  | built                                                         |                 |
// | PenDialog   | built                                                         |                 |
#pragma once

#include <cstdint>

// Runs dialog dialogID (item 1 OK, 2 Cancel, 3 the counter) with the counter at *value, limited to minimum
// ... maximum in steps of 1. On OK *value becomes the counter's value (truncated to a whole number) and 1
// is answered; 0 when cancelled or when the dialog cannot be opened (*value unchanged). The current port is
// the same afterwards.
int16_t OtherDialog(int16_t dialogID, int16_t minimum, int16_t maximum, int16_t* value);
// Runs dialog dialogID (item 1 OK, 2 Cancel, 4 the name) with the field showing name (length-prefixed
// UTF-8), size the bytes of name's buffer. The copies keep at most size bytes, one less for an even size
// (64 keeps a length byte and 62 bytes), cut on a whole character. On OK name becomes the typed text, a
// leading '-' made '|', and 1 is answered; 0 when cancelled, when the dialog cannot be opened, or for a
// size of 257 or more (nothing shown). Cells on the application's own clipboard are put on the system
// scrap as text before the dialog runs, so that they paste into the field. The current port is the same
// afterwards.
int16_t NameDialog(int16_t dialogID, unsigned char* name, int16_t size);

constexpr int16_t kPenDialog = 1302;

// Runs the pen dialog (item 1 OK, 2 Cancel, 4 the width in points, 0 to 8 in steps of 0.25) on *width, in
// 1/256 point; a negative width shows as one point. On OK *width becomes the typed points x 256, truncated
// (0.3 gives 76), and 1 is answered; 0 when cancelled or when the dialog cannot be opened (*width
// unchanged). A typed width outside 0 to 8 keeps the dialog open with the toolkit's alert. The current port
// is the same afterwards.
int16_t PenDialog(int16_t* width);
