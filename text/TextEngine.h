// TextEngine.h - what the rest of the program asks of the text engine: the text record's parts that move
// with the text, drawing a text record, and an element's rectangle before its rotation.
//
// | function / record | status                                                          | built by          |
// |-------------------|-----------------------------------------------------------------|-------------------|
// | TXRec             | least slice: the flag word, the two rectangles, and the text    | text engine       |
// |                   | and ruler as the record's content (no runs, lines or layout)    |                   |
// | TXNew, TXSet,     | least slice: over the record's content                          | text engine       |
// | TXGetText,        |                                                                 |                   |
// | TXGetRuler,       |                                                                 |                   |
// | TXSetRuler        |                                                                 |                   |
// | TXDraw            | least slice: draws nothing (the text is not laid out yet)       | text engine       |
// | UnrotateLR        | built                                                           |                   |
// | IsClassTX         | least slice: true for TXBulletClass (no TXClass yet)            | text engine       |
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

// A text record's handle continues after the record with its content: this header, textLength bytes of
// text, then rulerLength bytes of ruler. The text's paragraphs are ended by carriage returns (13) and its
// last byte is one closing space (32) that is no part of what the user typed. The ruler is the 22-byte
// ruler head (TXRulerHead), then for bullet text (kTXFlagBullet) the bullet block. A handle of the record
// alone holds an empty text and no ruler. Packing carries the content with the record.
struct TXContentHeader {
    int32_t textLength;
    int32_t rulerLength;
};
static_assert(sizeof(TXContentHeader) == 8);

// The ruler head (22 bytes, LCS); tabCount 6-byte tab stops follow it.
struct TXRulerHead {
    int32_t firstIndent;
    int32_t leftMargin;
    int32_t rightMargin;
    int32_t spaceAfter;
    int32_t minLineHeight;
    int16_t tabCount;
};
static_assert(sizeof(TXRulerHead) == 22);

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

constexpr uint16_t kTXFlagSetUp = 0x10;      // the caller prepares drawing
constexpr uint16_t kTXFlagNoDraw = 0x20;     // set while the text is replaced
constexpr uint16_t kTXFlagBullet = 0x800;    // the ruler carries the bullet block
constexpr int32_t kTXDefaultMinLineHeight = 4096;
// The largest text a record holds here (bytes, the closing space included).
constexpr int32_t kTXMaxTextLength = 32000;

using TXHandle = THandle<TXRec>;

// True for the class procedures of the text and bullet-text classes.
int16_t IsClassTX(ProcPtr classProc);

// A new text record whose two rectangles are rect: flag kTXFlagSetUp, an empty text (the closing space
// alone) and the default ruler head. Null when memory runs out.
TXHandle TXNew(const LargeRectRec& rect);
// The record's text without its closing space; false (null, 0) for a record whose content does not lie
// within its handle. The pointer stays valid while the handle is neither moved nor changed.
bool TXGetText(TXHandle text, const char** chars, int32_t* length);
// Replaces the whole text by length bytes (the closing space added); the ruler is kept. paramErr for a
// damaged record or a text past kTXMaxTextLength, memFullErr when the handle cannot grow.
OSErr TXSet(TXHandle text, const char* chars, int32_t length);
// The ruler bytes, as TXGetText.
bool TXGetRuler(TXHandle text, const char** ruler, int32_t* length);
// Replaces the ruler by length bytes; the text is kept. Errors as TXSet.
OSErr TXSetRuler(TXHandle text, const void* ruler, int32_t length);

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
