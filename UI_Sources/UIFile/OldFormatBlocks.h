// OldFormatBlocks.h - old-format document blocks: the flat block stream of older documents (a 14-byte
// header, then the bytes of one handle, written through a 16 KB buffer and the file class), and the widening
// of old 16-byte text and graphic attribute records into the current 30-byte ones, with their colour indexes
// moved to the current colour set.
//
// | function                                                | status |
// |---------------------------------------------------------|--------|
// | ExpandTextInfo, ExpandGraphicInfo, UpdateTextGraphicInfo,| built |
// | UpdateColorsGraphicInfo, ConvertColorSet                |        |
// | BeginBlockStream, EndBlockStream, WriteHandle,           | built |
// | FlushBuffer, SaveTable, ReadHandle                      |        |
//
// Block header (14 bytes, packed): 'TCHT', 16-bit block type (the absolute value of the caller's), 32-bit
// block number (raised before each block is written: the first after a reset carries 1), 32-bit size of
// the data that follows (0 for a null handle). A stream written here holds host-order headers and data; a
// stream of the older platform is read with the swap flag, which converts each header and section to host
// order. Types written unconverted: 2, 5, 10, 12, 21, 22 and every negative type; read unconverted: 1, 2,
// 5, 10, 12, 21, 22, 23, 24 and every negative type; every other type goes through naturalization.
//
// An old record is the first 16 bytes of the current TextElement or GraphicElement. Colour indexes go
// through OldToNewColorMap (drawing/core/color, 'CMAP' 1004); an entry of 255 (no equivalent) gives 1.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

constexpr int32_t kBlockBufferSize = 16384;

#pragma pack(push, 2)
struct OldBlockHeader {
    uint32_t signature;     // 'TCHT'
    int16_t type;
    int32_t number;
    int32_t size;
};
#pragma pack(pop)
static_assert(sizeof(OldBlockHeader) == 14);

// The stream's shared state: the header of the last block, the write buffer and its fill.
extern OldBlockHeader blockHead;
extern Handle buffer;
extern int32_t buffIndex;

// Makes the 16 KB buffer, empties it, resets the header (signature, block number 0) and sets up the
// naturalization the converted types need; false without memory. EndBlockStream disposes of the buffer
// (unwritten bytes are dropped: flush first) and releases the naturalization.
bool BeginBlockStream();
void EndBlockStream();

// Buffers (or writes) one block: the header, then the handle's bytes (converted to the stored form for the
// types that convert). False when a flush or the conversion failed; the handle keeps its memory form.
bool WriteHandle(FileParamRec* file, int16_t type, Handle data);
// Writes the buffered bytes and empties the buffer: the file class's answer, 1 when the buffer was empty.
int16_t FlushBuffer(FileParamRec* file);
// Writes an element table: the table (type 10), its poly list (12), its text list (15), then each element's
// data (type 10; a group's member table and a chart's sub-table recursively). True when every block was
// written.
bool SaveTable(ElementTableHandle table, FileParamRec* file);
// Reads one block of the expected type into data (sized to the block; null skips the block's bytes), swapping
// the header and the section from the older platform's order when swap is set, then naturalizing the types
// that convert. Non-zero on success. A header of another type (ShowError 51), a size past the file's end or a
// failed read (ShowError 5 with the file error) answers 0 with nothing read into data.
int16_t ReadHandle(FileParamRec* file, int16_t type, Handle data, int16_t swap, int16_t swapKind);

constexpr int32_t kOldAttributeSize = 16;

// Widen the 16 bytes at old into *record (the two may overlap: the 16 bytes are moved first).
// Text: bytes 16-19 become 1, 2, 2, 0 and 24-29 become 0; then UpdateTextGraphicInfo. Graphic: bytes
// 16-21 become 1, 0, 1, 5, 5, 0 and 24-27 become 0; then UpdateColorsGraphicInfo. Other bytes are kept.
void ExpandTextInfo(const void* old, TextElement* record);
void ExpandGraphicInfo(const void* old, GraphicElement* record);

// Convert the colour indexes of a 30-byte record in place: text bytes 5 and 14 (answers 1), graphic
// bytes 2 to 5.
int16_t UpdateTextGraphicInfo(TextElement* record);
void UpdateColorsGraphicInfo(GraphicElement* record);

// Replaces one colour index by its map entry (255 gives 1). Unchanged while no map is loaded.
void ConvertColorSet(uint8_t* colorIndex);
