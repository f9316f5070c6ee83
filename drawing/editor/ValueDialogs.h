// ValueDialogs.h - the small dialogs that ask for one value: the value dialog (a whole number in a range,
// typed into a counter; Go To, another text or symbol size).
//
// | function    | status | built by |
// |-------------|--------|----------|
// | OtherDialog | built  |          |
#pragma once

#include <cstdint>

// Runs dialog dialogID (item 1 OK, 2 Cancel, 3 the counter) with the counter at *value, limited to minimum
// ... maximum in steps of 1. On OK *value becomes the counter's value (truncated to a whole number) and 1
// is answered; 0 when cancelled or when the dialog cannot be opened (*value unchanged). The current port is
// the same afterwards.
int16_t OtherDialog(int16_t dialogID, int16_t minimum, int16_t maximum, int16_t* value);
