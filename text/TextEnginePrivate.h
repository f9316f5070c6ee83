// TextEnginePrivate.h - what the text engine's files share and callers do not need: the measuring style of a
// run, the soundness test of a live record, the snapshot that lets a refused change leave the text as it was,
// and the utility record's in-use flag.
#pragma once

#include "text/TextEngine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

extern bool gStaticTXInUse;

// Local pixels a point of the window's large coordinates spans as they are drawn now: its zoom, its printed
// scale, or the scale of the picture it is drawn into (a thumbnail, a handout's slide); 1 when none is found.
double TXPixelsPerPoint(DocWindow window);

// The RGB of a colour index: the current document's, else the default colour list's, else black.
RGBColor TXIndexRGB(int16_t index);

// The measuring style of a run: its font, size (at least 1) and face.
TextPieceStyle TXPieceStyle(const FmtRecord& run);

// True when the record's handles are live and hold what its counts say (the text, lineCount + 1 lines,
// formatCount runs, a ruler head).
bool TXRecordIsSound(TXHandle text);

// TXPartialCalc for an edit whose changed bytes end at editEnd in the new text (a paste: after the pasted bytes).
int16_t TXPartialCalcTo(TXHandle text, int32_t firstLine, int32_t shift, int32_t editEnd);

// Lays the record out again after its ruler or rectangles changed, drawing nothing.
void TXRelayOut(TXHandle text);

// A record and the contents of its four handles, put back by Restore (the handles themselves stay).
struct TXSnapshot {
    TXRec record{};
    std::string textBytes, formats, lines, ruler;
    bool taken = false;
    bool Take(TXHandle text);
    void Restore(TXHandle text) const;
};

// Line index of the record's lines (0 to lineCount, the closing record last) and the record's ruler head, read
// through their stored layouts.
inline LnRecord TXStoredLine(const TXRec& r, int32_t index)
{
    LnRecord line;
    std::memcpy(&line, *r.hLines + sizeof(LnRecord) * size_t(index), sizeof line);
    return line;
}

inline RuleRecord TXRulerHead(const TXRec& r)
{
    RuleRecord head;
    std::memcpy(&head, *r.hRuler, sizeof head);
    return head;
}

// A large coordinate worked out in 64 bits, held to 32.
inline int32_t TXClamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The top of line `line` below destRect's top: the heights of the lines before it added up. The last answer is
// remembered for one record's lines, so that typing and drawing in a long text add up only the lines between
// it and the one asked for.
int64_t TXTopOfLine(const TXRec& r, int32_t line);
// The first line whose bottom reaches height v below destRect's top (the last line when none does) and its top.
int32_t TXLineAtHeight(const TXRec& r, int64_t v, int64_t* top);
// A record's lines changed from line `from` on (0: all of them, or the handle is new or going): a remembered
// top past it is forgotten. Every writer of a record's lines tells it.
void TXLinesChanged(Handle lines, int32_t from);
// Measures stored line index again for drawing or hitting: its runs, the layout's width for it, its
// visible bytes (the work record's text locked by the caller).
void TXMeasureStoredLine(TXWorkRec* work, int32_t index);
// True when offset falls on the second byte of a double-byte character.
bool TXIsInsideChar(const TXRec* record, int32_t offset);
// QuickDraw may draw into the port next: what the pieces drew is flushed.
void TXFlushDrawing();
// Brackets the engine's drawing: a 2D context a piece opens on the current port (when the window holds none)
// lives until the outermost scope ends.
struct TXDrawingScope {
    TXDrawingScope();
    ~TXDrawingScope();
    TXDrawingScope(const TXDrawingScope&) = delete;
    TXDrawingScope& operator=(const TXDrawingScope&) = delete;
};

// The work record's text byte at offset (the caller keeps offset inside the text).
inline uint8_t TXByte(const TXWorkRec* work, int32_t offset)
{
    return work->textPtr[offset];
}

// Locks the record's text handle for a work record's pointer into it and unlocks it again.
class TXTextLock {
public:
    TXTextLock(TXWorkRec* work);
    ~TXTextLock();
    TXTextLock(const TXTextLock&) = delete;
    TXTextLock& operator=(const TXTextLock&) = delete;

private:
    TXWorkRec* work_;
    Handle text_;
    SignedByte state_ = 0;
    const uint8_t* previous_;
};
