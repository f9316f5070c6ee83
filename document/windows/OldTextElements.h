// OldTextElements.h - text elements of older documents (element type 1, an old styled-text block) turned
// into text objects (type 34) with the same text, first style and alignment.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | ConvertOldStuff, ConvertTextToTX, SetupPtrs | built  |          |
//
// OldTextBlockRec, the data block of an old text element (machine order once the document is read):
// OFFSET SIZE FIELD
//    0    40  header: ten int32 - [0] flags (bit 0: the text ends with a byte that is not taken over),
//             [1] frame part size, [2] text length, [3] style table size, [4] and [5] two parts skipped,
//             [6] style-run table size, [7] to [9] not read
//   40     -  the parts in that order: the frame (a QuickDraw rect first), the text, the style table (18-byte
//             records: count, line height, ascent, font, face (1) and a filler, size, red, green, blue),
//             parts 4 and 5, the style runs (4 bytes: first character, style index), then the rest
// The block comes from a document: every size is checked against the block before a part is read.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

constexpr int16_t kDrawingTypeOldText = 1;

#pragma pack(push, 2)
struct OldTextPtrsRec {
    int32_t header[10];
    const char* frame;
    const char* text;
    const char* last;
    const char* runs;
    const char* styles;
    const char* part4;
    const char* part5;
};
#pragma pack(pop)

// The header and the parts' addresses of the locked block; false (ptrs cleared) when the header's sizes are
// negative or the parts do not fit in the block.
bool SetupPtrs(Handle block, OldTextPtrsRec* ptrs);
// Converts the type-1 element at index in place: 1 when it holds a packed text afterwards, else 0.
int16_t ConvertTextToTX(DocWindow window, ElementTableHandle table, int16_t index);
// Every old text element of the table, in groups too, becomes a text object; the page grows to hold every
// element. 1 when each conversion succeeded, 0 after the first failure (the walk converts no more).
int16_t ConvertOldStuff(DocWindow window, ElementTableHandle table);
