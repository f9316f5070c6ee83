// TextEngine.h - what the rest of the program asks of the text engine: the text record's parts that move
// with the text, drawing a text record, and an element's rectangle before its rotation.
//
// | function / record | status                                                          | built by          |
// |-------------------|-----------------------------------------------------------------|-------------------|
// | TXRec             | least slice: the flag word and the two rectangles only          | text engine       |
// | TXDraw            | least slice: draws nothing (no text records are made yet)       | text engine       |
// | UnrotateLR        | built                                                           |                   |
// | IsClassTX         | least slice: 0 (no text classes exist yet)                      | text engine       |
// | TXPack, TXUnpack, | least slice: the packed form holds the header, the record's own | text engine       |
// | TXDispose         | bytes and the frame block; no runs, styles or edit state        |                   |
// | TXInit            | least slice: nothing to set up (no work record is made yet)    | text engine       |
// | TXPackHeader,     | least slice: version, record size and frame-block size; the     | text engine       |
// | TXFrameBlock,     | block's count of frames; reading and replacing the block        |                   |
// | TXGetFrameBlock,  |                                                                 |                   |
// | TXSetFrameBlock   |                                                                 |                   |
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

#pragma pack(push, 2)
// OFFSET SIZE FIELD   (the parts read outside the text engine)
//    4    2  flags: the flag word
//    8   16  destRect: where the text lies (LCS)
//   24   16  viewRect: the area it is drawn in (LCS)
struct TXRec {
    int32_t reserved0;
    uint16_t flags;
    int16_t reserved6;
    LargeRectRec destRect;
    LargeRectRec viewRect;
};
static_assert(sizeof(TXRec) == 40);

// The packed form of a text record (TXPack): this header, the record's bytes, then, from version 3 on, the
// frame block when frameBlockSize is not 0.
struct TXPackHeader {
    int16_t version;            //  0
    int16_t reserved2;
    int32_t recordSize;         //  4 bytes of the record after the header
    int32_t frameBlockSize;     //  8 0, or sizeof(TXFrameBlock)
    uint8_t reserved12[116];
};
static_assert(sizeof(TXPackHeader) == 128);

// The frames a text runs through (108 bytes); count is the number of frames.
struct TXFrameBlock {
    int16_t count;
    uint8_t frames[106];
};
static_assert(sizeof(TXFrameBlock) == 108);
#pragma pack(pop)

constexpr int16_t kTXPackVersion = 3;

using TXHandle = THandle<TXRec>;

// True for the class procedures of the text and bullet-text classes.
int16_t IsClassTX(ProcPtr classProc);

// The packed form of the text record (version 3, no frame block); null when memory runs out.
Handle TXPack(TXHandle text);
// A new text record from its packed form; null for a damaged packed form (sizes beyond the handle) or when
// memory runs out.
TXHandle TXUnpack(DocWindow window, Handle packed);
void TXDispose(TXHandle text);
// Copies the packed text's frame block out: true when it has one (version above 2, a block size of
// sizeof(TXFrameBlock), lying within the handle).
bool TXGetFrameBlock(Handle packed, TXFrameBlock* out);
// Writes block as the packed text's frame block, or removes the block for null. The packed form must be of
// version 3 or above; paramErr otherwise or for a damaged form, memFullErr when it cannot grow.
OSErr TXSetFrameBlock(Handle packed, const TXFrameBlock* block);

// Draws the text record in the current port, inside frame when given.
void TXDraw(TXHandle text, const Rect* frame);

// r becomes the element's rectangle before its rotation: a quarter turn (flag bit 0x40000 or 0x80000
// alone) swaps width and height about the same centre; no turn and a half turn leave it as it is.
void UnrotateLR(const ElementRec* element, LargeRectRec* r);

// Sets the text engine up at start-up, once.
void TXInit();
