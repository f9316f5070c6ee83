// EpsPdfList.h - the document's list of PDF conversions of its placed EPS files (NoteBookRec::pdfData).
//
// An EPS element converted to PDF keeps the 1-based position of its conversion in this list; the list is
// saved with the document, so a conversion is made once. It never shrinks: deleting an element empties
// its entry. Its stored form belongs to the document file library.
//
// EPSPDFListRec (one handle; memory layout, 32-bit fields):
// OFFSET SIZE FIELD
//    0     4  count: entries in use (unsigned)
//    4    12  reserved: 0
//   16   4n   entry n (1 to count) at 12 + 4n: a handle of PDF bytes, or null once emptied
// The handle holds 16 + 4 x count bytes and at least 20 (a new list: count 0 and one empty slot).
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

#pragma pack(push, 2)
struct EPSPDFListRec {
    uint32_t count;
    uint32_t reserved[3];
    Handle entries[1];   // entry n at entries[n - 1]
};
static_assert(sizeof(EPSPDFListRec) == 20);
#pragma pack(pop)

constexpr int32_t kEPSPDFListHeaderSize = 16;
constexpr int32_t kEPSPDFListMinSize = 20;
constexpr int32_t kEPSPDFAppend = -1;        // SetPDFDataForEPSClass: add a new entry

// The conversion at index in the current document's list: null when there is no list, the index is not
// 1 to count, or the entry is not a valid non-empty handle (such an entry is emptied). A list shorter than
// 20 bytes is disposed of. The list keeps the handle.
Handle GetPDFDataForEPSClass(int32_t index);
// Stores pdf (which may be null) at index 1 to count, disposing of the entry's old handle, and answers the
// index; any other index (kEPSPDFAppend among them) appends pdf, making the list when the document has
// none, and answers the new count. The list takes over pdf.
int32_t SetPDFDataForEPSClass(Handle pdf, int32_t index);
// Checks the list of the notebook just read (LoadedNoteBook). A list that is not a valid handle, shorter
// than 20 bytes, with a count past its end or with an entry that is not a valid handle is discarded with
// all its conversions; after a discard, or when there is no list, every EPS element of every drawing
// forgets its index (ResetPDFEPSLinks), so each is converted again when next drawn. Answers 1 when a list
// was discarded (the document then differs from its file), else 0.
uint8_t FixupEPSPDFList();
