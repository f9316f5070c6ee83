// FormatDialog.h - the number and date format dialog (dialog 1120): a cell format as a number format (style,
// decimal digits, thousands separators, negatives in parentheses, the currency of a locale) or as a date and
// time format (a date style and a time style), with an example of the choice.
//
// | function      | status |
// |---------------|--------|
// | FormatDialog  | built  |
// | FormatToMenu  | built  |
//
// The format is edited as its two bytes: the digits byte (low) and the style byte (high). Style bit 0x80
// clear: a number format, low nibble the number style, 0x10 thousands separators, 0x40 negatives in
// parentheses, digits 0 to 13. Bit 0x80 set: low nibble the date style (0 none), bits 0x70 the time style
// (0 none), digits 0.
#pragma once

#include "core/CellFormat.h"

#include <cstdint>

constexpr int16_t kFormatDialogID = 1120;

// Code lists of the dialog's pop-ups, in menu order, each ended by 255. The date and time menus have an
// extra first item for no date or no time part.
extern const uint8_t kNumberStyleCodes[];   // 0, 6, 1, 2, 3, 13, 4, 14
extern const uint8_t kDateStyleCodes[];     // 1, 4, 5, 2, 3, 6 ... 14
extern const uint8_t kTimeStyleCodes[];     // 80, 16, 32, 48, 64, 96 (already in place as bits 0x70)

// The list position of code plus 2 for its first match (the first entry gives 2); 1 when the code is not in
// the list (the first menu item).
int16_t FormatToMenu(const uint8_t* list, uint8_t code);

// Runs the dialog on *format and *locale (a Windows LCID, 0 for the system's currency; only the currency
// style reads and writes it). 1 after OK, both then rewritten; 0, both untouched, after Cancel or when the
// dialog cannot be opened.
int16_t FormatDialog(CellFormat* format, int32_t* locale);
