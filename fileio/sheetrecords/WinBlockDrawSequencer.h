// WinBlockDrawSequencer.h - a document's windows and drawing pages in the order a file holds them, in three
// directions: a Windows version-5 file into memory (A), memory into a common file (B), a common or old
// Macintosh file into memory (C).
//
// Memory: the window-blocks handle holds 4-byte handles, the document window's block first, then one per page;
// each names one window block (126 bytes). The drawings handle holds the pages' 108-byte drawing records.
// File: the document window's block (18); old Macintosh files then two placeholders (8 and 18, 8 bytes each);
// the drawing records (22); per page its draw data (9) and element table (10) when it has them, its window
// block (18) and an empty placeholder (11).
//
// Pages a Windows file keeps as its default pages are dropped on the way into memory and their four blocks
// skipped, in direction A and C alike; the page count passed is the stored one and is walked as it stands.
// A stored count is checked against the drawing records' block: records that run past it, or a negative
// count, are damage (-31110).
#pragma once

#include "fileio/lists/LinkValue.h"
#include "fileio/streams/QVStream.h"

namespace QVIO {

class WinBlockDrawSequencer {
public:
    // windowBlocks and drawings: the notebook record's two fields; when the destination is memory the new
    // handles are written back through them. pages: the number of drawing records stored.
    void Translate(LinkValue<Handle> windowBlocks, LinkValue<Handle> drawings, int16_t pages, QVStream& in,
                   QVStream& out, TranslationData& td);
};

}  // namespace QVIO
