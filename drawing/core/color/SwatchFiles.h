// SwatchFiles.h - reading the colour books and text palettes of the "Color Swatches" folder into lists
// of named colours for the spot colour picker.
//
// Two formats are understood:
//  - colour books in a binary layout (extension "acb", and our own books with extension "qvc": same
//    layout), all integers big-endian, strings as a 32-bit count of UTF-16 code units then the units:
//      offset  size      field
//      0       4         signature "8BCB"
//      4       2         version (skipped)
//      6       2         book identifier (skipped)
//      8       4 + 2n    title (skipped)
//      ...     4 + 2n    prefix, put before every colour name
//      ...     4 + 2n    postfix, put after every colour name
//      ...     4 + 2n    description (skipped)
//      ...     2         colour count
//      ...     2         page size (not used)
//      ...     2         page selector offset (not used)
//      ...     2         colour type: 0 RGB, 2 CMYK, 7 Lab
//      per colour: name string, 6-byte colour code (skipped), components: RGB 3 bytes, CMYK 4 bytes
//      (255 = no ink), Lab 3 bytes (L * 255 / 100, a + 128, b + 128);
//  - text palettes (any other extension) in the PostScript palette notation from "%AI5_BeginPalette"
//    to "%AI5_EndPalette": swatches of numbers, colour operators and a name in parentheses.
//
// The extension comparison is exact: "ACB" is read as a text palette.
//
// Every list starts with the entry "Registration" in black, then the file's colours in file order.
// A read answers noErr with the list, or an error and an empty list; bytes from outside are
// bounds-checked throughout, and a file larger than kMaxSwatchFileSize is refused.
#pragma once

#include "toolbox/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Besides these, a read answers fnfErr (no file at the path) or ioErr (the file could not be opened or read).
enum : OSErr {
    swatchBadFormatErr = -2540,    // not a colour book or palette, or its header is cut short
    swatchTooLargeErr = -2541,     // larger than kMaxSwatchFileSize
};

constexpr size_t kMaxSwatchFileSize = 16u << 20;   // 16 MB: a book of 65535 colours is under 10 MB
constexpr size_t kMaxSwatchStringUnits = 1024;     // UTF-16 units kept of one book string

enum class SwatchSpace : uint8_t {
    Gray,   // components[0]: white level 0 to 1
    RGB,    // red, green, blue 0 to 1 (device RGB)
    CMYK,   // cyan, magenta, yellow, black 0 to 1 (device CMYK)
    Lab,    // L 0 to 100, a and b -180 to 180, in SwatchLabSpace()
};

struct SwatchColor {
    SwatchSpace space = SwatchSpace::Gray;
    float components[4] = {0, 0, 0, 0};
    float alpha = 1;
    int ComponentCount() const;
};

struct SwatchEntry {
    std::string name;     // UTF-8
    SwatchColor colour;
};

using SwatchList = std::vector<SwatchEntry>;

// The Lab space of colour-book Lab colours: D50 white point, its black point and the a/b range.
struct SwatchLabSpaceRec {
    double whitePoint[3];
    double blackPoint[3];
    double range[4];   // a minimum, a maximum, b minimum, b maximum
};
const SwatchLabSpaceRec& SwatchLabSpace();

// Reads the file at path: "acb" or "qvc" extension as a colour book, any other as a text palette.
OSErr SpotPickerReadColoursFromFile(const std::string& path, SwatchList* out);
OSErr SpotPickerReadColoursFromACBFile(const std::string& path, SwatchList* out);
OSErr SpotPickerReadColoursFromAIFile(const std::string& path, SwatchList* out);

// The same readers over bytes already in memory.
OSErr SpotPickerReadColoursFromACBData(const uint8_t* data, size_t size, SwatchList* out);
OSErr SpotPickerReadColoursFromAIText(std::string_view text, SwatchList* out);

// The folder of the colour books: <share folder>/Color Swatches.
std::string SwatchFolderPath();
