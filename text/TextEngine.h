// TextEngine.h - the styled-text engine: the text record and its work record, format runs, line layout,
// drawing, the packed stored form, and an element's rectangle before its rotation.
//
// | function / record                                   | status                                         |
// |-----------------------------------------------------|------------------------------------------------|
// | TXRec, FmtRecord, LnRecord, RuleRecord, TabRecord,  | built                                          |
// | TxRotationInfo, TXWorkRec                           |                                                |
// | TXInit, TXNewWork, TXDisposeWork, TXNew, TXSet,     | built                                          |
// | TXDispose, MakeUtilityTX, TXGetMetrics              |                                                |
// | TXGetText, TXGetRuler, TXSetRuler                   | built: accessors over the text and ruler       |
// |                                                     | handles                                        |
// | TXWhichFmt ... TxGetScriptCodeForInsertion          | built (format runs, attributes, scrap styles)  |
// | TXRecalc ... CalcTotalHeight, TXScan                | built (line layout)                            |
// | TXDraw ... TXPointToLine, EraseLRect, DrawTX,       | built (one Cairo path for both drawing         |
// | atsuDrawTX, DrawBulletSymbol                        | switches); picture bullets are the text        |
// |                                                     | element's to draw (it holds their pictures)    |
// | TXPack, TXUnpack, TxFixFormats, TxFixRuler,         | built; the earlier packed form (header,        |
// | TXGetPackedRotation, TXSetPackedRotation,           | 40-byte record, content, frame block) is read  |
// | TXIsCurrentPacking                                  |                                                |
// | TXClick, TXSetSelect, TXScreenToChar ...            | built (caret, selection, hit-testing; the      |
// | SetColorForInvert                                   | highlight inverted in QuickDraw's hilite mode) |
// | TXKey, TXInsert ... TXNavigation                    | built (typing, edit commands and the scrap)    |
// | TENavigation                                        | left out: no TextEdit record exists here       |
// | TXNoWrapCalc, TXSetFormatByPtr, TXNewTab,           | built (the whole label is measured)            |
// | TXRemoveTab                                         |                                                |
// | TXScanPackedFormats                                 | built (text/PackedFormats.h)                   |
// | UnrotateLR, IsClassTX                               | built (text/TextRotation.cpp,                  |
// |                                                     | text/TextElementClass.cpp)                     |
//
// Units: lengths, positions and sizes are large coordinates, 1/256 point; text positions are byte offsets.
// Every text ends in one closing space (32) that the engine adds, measured 0 wide and never shown; a
// paragraph ends with a carriage return (13). Text is Mac Roman, or Mac Japanese for a font of that script.
//
// Records in handles are read and written through the records' own layouts below (2-byte packing, the
// stored offsets); the packed form copies them byte for byte, the text record through its 102-byte image
// with 0 in its seven handle slots (TXRecToImage). Only the text record holds handles: its own, which
// TXDispose frees.
//
// Limits: lineCount and formatCount are 16-bit, so a text holds at most kTXMaxLines lines and kTXMaxRuns
// runs; a change that would pass either is refused and the text stays as it was (TXSet answers 0; the
// editing calls show alert kTXTooLongMessage).
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/fonts/TextMeasure.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <vector>

#pragma pack(push, 2)
// A format run (24 bytes; 16 in version-0 packings, which end at reserved14).
// OFFSET SIZE FIELD
//    0     4  start: byte where the run starts; runs ascend, the first starts at 0, the last (the closing run)
//             at textLength and holds the insertion point's format at the end (and a pending typing format)
//    4     2  font: family number
//    6     2  size: points (3 to 127 after relative changes)
//    8     1  face: 1 bold, 2 italic, 4 underline, 8 outline, 0x10 shadow, 0x20 condensed, 0x40 extended
//    9     1  scriptStyle: 1 superscript, 2 subscript
//   10     2  color: index into the document's colour list
//   12     2  baseline: shift in 1/256 point, positive upward
//   14     2  reserved14: copied by format changes, not used
//   16     8  shadow: colour index, horizontal and vertical offset in points (signed), on flag, 4 reserved
struct FmtRecord {
    int32_t start;
    int16_t font;
    int16_t size;
    uint8_t face;
    uint8_t scriptStyle;
    int16_t color;
    int16_t baseline;
    int16_t reserved14;
    uint8_t shadow[8];
};
static_assert(sizeof(FmtRecord) == 24);

// A laid-out line (14 bytes). The line handle holds lineCount records and a closing one whose start is the
// end of the laid-out text.
struct LnRecord {
    int32_t start;       // its first byte
    int32_t ascent;      // baseline below the line's top
    int32_t height;      // the next line's top is this line's top plus height
    uint8_t reserved12;  // 0
    uint8_t paragraph;   // bullet text: the line's paragraph; else 0
};
static_assert(sizeof(LnRecord) == 14);

// The ruler head (22 bytes), followed by tabCount TabRecords; a bullet ruler continues with the bullet block
// (text/BulletText.h).
struct RuleRecord {
    int32_t firstIndent;     // extra indent of a paragraph's first line
    int32_t leftMargin;      // left indent of every line, also the origin of the tab stops
    int32_t rightMargin;     // right indent
    int32_t spaceAfter;      // added to the height of a line that ends a paragraph
    int32_t minLineHeight;   // no line is lower
    int16_t tabCount;
};
static_assert(sizeof(RuleRecord) == 22);

// A tab stop (6 bytes); stops ascend by position.
struct TabRecord {
    int32_t position;        // from the ruler origin (the left margin's)
    uint8_t kind;            // 0 left, 1 centred, 2 right, 3 decimal
    uint8_t reserved;
};
static_assert(sizeof(TabRecord) == 6);

// The text record (102 bytes). In memory its seven handle fields hold real handles (and the window); the
// stored image (TXRecToImage) holds 0 there and every other field at the same offset.
// OFFSET SIZE FIELD
//    0     4  window: the window the text belongs to and draws in
//    4     2  flags (kTXFlag...)
//    6     2  firstDirtyLine: the first line the next layout redoes; -1 all
//    8    16  frameRect: its left and right bound the band erased behind a redrawn line
//   24    16  destRect: lines start at its top; the wrap width is its width less the margins and indents
//   40     4  selStart
//   44     4  selEnd (equal to selStart at an insertion point)
//   48     1  caretOn: caret or highlight shown
//   49     1  caretValid: caretRect is up to date
//   50     4  caretTime: tick count of the last blink
//   54    16  caretRect
//   70     4  textLength: bytes of text, the closing space included
//   74     4  hText
//   78     2  lineCount
//   80     4  hLines: lineCount + 1 LnRecords
//   84     2  formatCount: FmtRecords, the closing run included
//   86     4  hFormats
//   90     4  hRuler: a RuleRecord and its TabRecords
//   94     4  hReserved: never made, copied or packed here; freed by TXDispose
//   98     4  hRotation: a TxRotationInfo, or null; packed as the optional part
struct TXRec {
    DocWindow window;
    uint16_t flags;
    int16_t firstDirtyLine;
    LargeRectRec frameRect;
    LargeRectRec destRect;
    int32_t selStart;
    int32_t selEnd;
    uint8_t caretOn;
    uint8_t caretValid;
    uint32_t caretTime;
    LargeRectRec caretRect;
    int32_t textLength;
    Handle hText;
    int16_t lineCount;
    Handle hLines;
    int16_t formatCount;
    Handle hFormats;
    Handle hRuler;
    Handle hReserved;
    Handle hRotation;
};
static_assert(sizeof(TXRec) == 102);

// The rotation record of a turned text element (108 bytes; sine and cosine are 8-byte doubles followed by 2
// unused bytes, stored as 10-byte reals by the file library).
// OFFSET SIZE FIELD
//    0    16  unrotated rectangle
//   16     2  angle: degrees clockwise, 0 to 359
//   18     2  dragged corner: -1 none, 0 top-left ... 3 bottom-left
//   20     4  flags
//   24    10  sine
//   34    10  cosine
//   44    16  bounding rectangle of the turned box
//   60    32  the four turned corners (top-left, top-right, bottom-right, bottom-left)
//   92     8  centre of rotation; (0, 0) the rectangle's centre
//  100     4  width of the unrotated rectangle
//  104     4  height
struct TxRotationInfo {
    LargeRectRec rect;
    int16_t angle;
    int16_t corner;
    uint32_t flags;
    double sine;
    uint8_t sineSpare[2];
    double cosine;
    uint8_t cosineSpare[2];
    LargeRectRec bounds;
    LargePointRec corners[4];
    LargePointRec centre;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(TxRotationInfo) == 108);
#pragma pack(pop)

// Flags of TXRec::flags.
enum : uint16_t {
    kTXFlagTypingFormat = 0x0002,   // the closing run holds the format the next typed text gets
    kTXFlagActive = 0x0004,         // highlight and caret drawn; the keyboard script follows the caret
    kTXFlagEraseAtOnce = 0x0008,    // areas layout leaves behind are erased, not invalidated (set by TXNew)
    kTXFlagSetUp = 0x0010,          // the caller has prepared the window for drawing
    kTXFlagNoDraw = 0x0020,         // layout draws no lines
    kTXFlagAlignMask = 0x00C0,      // 0 left, 0x40 centred, 0x80 right, 0xC0 justified
    kTXFlagAlignCenter = 0x0040,
    kTXFlagAlignRight = 0x0080,
    kTXFlagJustify = 0x00C0,
    kTXFlagColorOne = 0x0100,       // QuickDraw text in colour 1 (not used by the Cairo path: runs keep colour)
    kTXFlagNoClip = 0x0200,         // drawing is not clipped to the update rectangle
    kTXFlagPenOnly = 0x0400,        // drawing only places the pen at the first line's first piece
    kTXFlagBullet = 0x0800,         // bullet text: the ruler carries the bullet block
    kTXFlagEdited = 0x2000,         // edited mark of a text element's stored copy
    kTXFlagRichText = 0x4000,       // the text handle holds rich text, edited by the rich-text editor
    kTXFlagInEditor = 0x8000,       // open in the rich-text editor
};

constexpr int16_t kTXPackVersion = 3;
constexpr int32_t kTXPackHeaderSize = 128;     // version 3; 120 for versions 0 to 2
constexpr int32_t kTXDefaultMinLineHeight = 4096;
constexpr int32_t kTXMaxLines = 32767;
constexpr int32_t kTXMaxRuns = 32767;
constexpr int16_t kTXTooLongMessage = 111;     // alert message: the text would pass the engine's limits

using TXHandle = THandle<TXRec>;

// One byte's measurements on the current line (16 bytes). advance: the byte's width while measuring, the
// running total from the line's start after TXSumWidths; the heights in 1/256 point.
struct TXCharMeasure {
    int32_t advance;
    int32_t charAscent;
    int32_t charHeight;
    int32_t charDescentExtra;
};

// The work record: the copy of a text record an operation works on, with the state of the line being laid
// out, drawn or hit.
struct TXWorkRec {
    int32_t curAscent = 0, curHeight = 0;     // of the current format (ascent; ascent + descent + leading)
    int32_t lineAscent = 0, lineHeight = 0;   // of the line just measured
    int32_t indent = 0;                       // first-line indent in force
    int32_t lineWidth = 0;                    // the line's width up to its last visible byte
    int32_t lineChars = 0, visibleChars = 0;  // bytes of the line; without its trailing blanks
    int32_t scale = 0x10000;                  // Fixed 1.0 whenever metrics are taken
    TXRec tx{};
    LnRecord line{};
    FmtRecord format{};
    int16_t formatIndex = -1;                 // the run in format; -1 none
    TextStyleRef style = nullptr;             // format's measuring style
    int32_t drawLineStart = 0;
    LargeRectRec lineRect{};
    const uint8_t* textPtr = nullptr;         // the locked text while laying out, drawing or hitting
    LargeRectRec visRect{};
    int32_t firstVisLine = 0, lastVisLine = 0;
    int16_t drawWhileLaying = 0;
    int32_t spaceExtra = 0;                   // 1/256 point given to each space of a justified line
    int32_t syncLine = 0;
    int32_t charShift = 0;                    // bytes the edit inserted (positive) or removed
    int32_t editEnd = 0;                      // where the changed bytes end in the new text: old lines meet new
                                              // ones only at or after it
    int16_t backUpOneLine = 0;
    int32_t maxLineWidth = 0;
    int32_t widthsStart = 0, widthsCount = 0; // the measured line's start and bytes measured
    std::vector<TXCharMeasure> widths;        // one per measured byte
    std::vector<LnRecord> lines;              // the new line records
    RgnHandle prevSelRgn = nullptr, selRgn = nullptr;
    int16_t drawColor = 1;                    // colour index the next piece draws in (TXSetColor)
    bool linesOverflow = false;               // the layout passed kTXMaxLines (and stopped)
    bool shared = false;                      // the engine's own record, lent by TXNewWork
};

// ---- Globals --------------------------------------------------------------------------------------------

extern TXHandle StaticTX;        // the utility record unpacking lends out (MakeUtilityTX)
extern uint8_t StaticTXIsOK;     // set by callers around a short unpack-modify-pack of stored texts
extern int16_t NumParaDiff;      // paragraphs a bullet edit added (removed), for the partial layout
extern TXHandle txhCopy;         // the record under partial layout, for the bullet code
extern Handle OffLine;           // the off-screen record (OffWorldRec) for drawing text elements
extern FmtRecord DefaultFmt;     // the format of a new text made without one (set by the outline view)
extern uint32_t TXLinesLaidOut;  // lines the layout has made since start: what a partial layout redid

// ---- Records and life cycle -------------------------------------------------------------------------------

// Sets the engine up at start-up, once: the off-screen record and the shared work record.
void TXInit();
// The shared work record when it is free, else a new private one; TXDisposeWork gives either back.
TXWorkRec* TXNewWork();
void TXDisposeWork(TXWorkRec* work);
// A new record in window whose frameRect and destRect are rects[0] and rects[1], one run of format (null:
// DefaultFmt) twice (the second starting at 3), a copy of ruler and its tabs (null: the default ruler), no
// text and one zeroed line; flags kTXFlagEraseAtOnce. Not laid out: TXSet follows. Null when memory runs out.
TXHandle TXNew(DocWindow window, const LargeRectRec rects[2], const FmtRecord* format, const RuleRecord* ruler);
// Replaces the text by |length| bytes and the closing space and lays it all out (nothing drawn). Length >= 0:
// the runs become the first run over all text and the closing run; length < 0: every run stays and the
// closing run moves to the end. 1; 0, the record unchanged, when memory runs out or the text would make
// more than kTXMaxLines lines.
int16_t TXSet(TXHandle text, const char* chars, int32_t length);
// Frees the record and its handles; the utility record is only marked free.
void TXDispose(TXHandle text);
// Makes StaticTX: a zeroed record with handles of 32 (text), 14 (lines), 48 (runs) and 22 (ruler) bytes.
void MakeUtilityTX();
// curAscent and curHeight from the font metrics of the current format; scale 1.0.
void TXGetMetrics(TXWorkRec* work);

// The text without its closing space (a pointer into the text handle, valid until the record changes);
// false (null, 0) for a damaged record. Rich text (kTXFlagRichText) is given whole.
bool TXGetText(TXHandle text, const char** chars, int32_t* length);
// The ruler bytes (head, tab stops or bullet block), as TXGetText.
bool TXGetRuler(TXHandle text, const char** ruler, int32_t* length);
// Replaces the ruler by length bytes (at least a ruler head) and lays the text out again without drawing.
// paramErr for a damaged record or a ruler shorter than its head, memFullErr when the handle cannot grow.
OSErr TXSetRuler(TXHandle text, const void* ruler, int32_t length);

// The default ruler: indents and space after 0, minLineHeight kTXDefaultMinLineHeight, no stops.
RuleRecord TXDefaultRuler();
// Field access to the records in a record's handles (bounds are the caller's; indexes from 0).
FmtRecord TXFormatAt(TXHandle text, int32_t index);
void TXSetFormatAt(TXHandle text, int32_t index, const FmtRecord& run);
LnRecord TXLineAt(TXHandle text, int32_t index);
RuleRecord TXRulerOf(TXHandle text);

// ---- Format runs and attributes ---------------------------------------------------------------------------

// Change-mask bits of TXModFmtRec.
enum : uint32_t {
    kTXModFont = 0x1,
    kTXModSize = 0x2,
    kTXModCopyFace = 0x4,          // the face bits below copy the source's instead of toggling
    kTXModScript = 0x8,
    kTXModColor = 0x10,
    kTXModBaseline = 0x20,
    kTXModReserved = 0x40,
    kTXModBold = 0x80,
    kTXModItalic = 0x100,
    kTXModUnderline = 0x200,
    kTXModOutline = 0x400,
    kTXModShadowFace = 0x800,
    kTXModExtend = 0x1000,
    kTXModCondense = 0x2000,
    kTXModSuperscript = 0x4000,
    kTXModSubscript = 0x8000,
    kTXModPlain = 0x10000,
    kTXModShadow = 0x20000,
    kTXModRelativeSize = 0x40000,
    kTXModAll = 0x3FFF,            // every attribute but the text shadow
};

// The run in force at offset: the last whose start is not after it (the closing run at and past the end).
int16_t TXWhichFmt(TXHandle text, int32_t offset);
// Makes run index current in the work record (format, measuring style, metrics); 1.
int16_t TXSetFormat(TXWorkRec* work, int16_t index);
// The colour index the next pieces draw in.
void TXSetColor(TXWorkRec* work, int16_t index);
void TXModFmtRec(FmtRecord* target, const FmtRecord* source, uint32_t mask);
// Changes the selection's format, or at an insertion point the typing format; a range is re-wrapped.
void TXModFormat(TXHandle text, const FmtRecord* source, uint32_t mask);
void ModManyFmt(TXWorkRec* work, TXHandle text, const FmtRecord* source, uint32_t mask);
// Duplicates run index (0 when the handle cannot grow or the runs would pass kTXMaxRuns); removes run index
// (0 when the handle cannot shrink); removes runs that start where the next one does; shifts by amount every
// run after the first whose start is at or after offset.
int16_t TXInsFmtRec(TXHandle text, int16_t index);
int16_t TXDelFmtRec(TXHandle text, int16_t index);
void ZapBumFormats(TXWorkRec* work, TXHandle text);
void TXIncFmt(TXHandle text, int32_t offset, int32_t amount);
// Sets the text from a label string with embedded format codes: super- and subscript runs from the codes,
// each switch a run of its own (up to kTXMaxRuns). 1; 0 when memory runs out.
int16_t TXSetWithCodes(TXHandle text, const char* coded, int32_t length);
// A run (font, size, colour, face, shadow of the attributes) and change mask from attributes and an
// attribute change mask.
void ConvertAttribToTX(const TextElement* attributes, uint32_t attribMask, FmtRecord* run, uint32_t* mask);
// The attributes at the selection; the font descriptor is null (rich text answers from its first run).
void GetSelAttrib(TXHandle text, TextElement* attributes, void** fontDescriptor);
void TXSetAlign(TXHandle text, const TextElement* attributes);
void TXGetAlign(TXHandle text, TextElement* attributes);
// 'FRMT' data (16-bit 0, 16-bit count, count runs) to 'styl' data (16-bit count, 20-byte styles) and back;
// 0, or -1 when the output cannot be sized (or the input is short).
int16_t ConvertQVStylToTEStyl(Handle frmt, Handle styl);
int16_t ConvertTEStylToQVStyl(Handle styl, Handle frmt);
// The script of the font of the run before offset.
int16_t TxGetScriptCodeForInsertion(TXHandle text, int32_t offset);

// ---- Line layout ------------------------------------------------------------------------------------------

// Lays out the work record's text as far as firstDirtyLine, charShift, backUpOneLine and drawWhileLaying
// ask; 1 (0 when the lines would pass kTXMaxLines: linesOverflow is set and the line handle is left as it was).
int16_t TXRecalc(TXWorkRec* work);
// Lays out the line from start at wrapWidth; the next line's start. format in: the run in force at start;
// out: the run in force at the end.
int32_t TXMakeLine(TXWorkRec* work, int32_t start, int16_t* format, int32_t wrapWidth);
int32_t TXGetWidths(TXWorkRec* work, int32_t start, int16_t format, int32_t wrapWidth);
int32_t TXWrapLine(TXWorkRec* work);
int32_t TXMakeTabs(TXWorkRec* work, int32_t end, int32_t wrapWidth);
void TXSumWidths(TXWorkRec* work, int32_t end);
void TXCalcLineAscent(TXWorkRec* work, int32_t end);
int32_t TXGetCharWidth(TXWorkRec* work, int32_t offset, int32_t* length);
// Trims the line's trailing tabs, returns and spaces from the visible count; the number trimmed.
int32_t TXCalcAlignWidth(TXWorkRec* work, int32_t start, int32_t* visibleCount);
void AdjustBulletSpacing(TXWorkRec* work, bool paragraphStart, int32_t paragraph, int32_t lineEnd);
// After an edit of shift bytes at line firstLine (-1: everything) whose changed bytes end at the selection's end
// (the caret after typing or deleting), lays out again, drawing what changed, and highlights the selection of an
// active text. 1; 0, the record's lines as they were, when the lines would pass kTXMaxLines.
int16_t TXPartialCalc(TXHandle text, int32_t firstLine, int32_t shift);
// After destRect changed: erases (or invalidates) oldRect when given and lays out all lines again.
void TXRewrap(TXHandle text, const LargeRectRec* oldRect);
int32_t CalcTotalHeight(TXHandle text);
int32_t TXScan(TXWorkRec* work, int32_t offset, int32_t count, uint8_t byte);

// ---- Drawing ----------------------------------------------------------------------------------------------

// Draws the lines that meet area (null: destRect) and the window's update rectangle.
void TXDraw(TXHandle text, const LargeRectRec* area);
void TXDrawLine(TXWorkRec* work, int16_t* format, int32_t lineHeight);
int32_t TXNextRun(TXWorkRec* work, int32_t offset, int16_t* format, int32_t* position);
int32_t TXFindTab(TXWorkRec* work, int32_t offset, int32_t count);
int32_t TXCalcTextStart(TXWorkRec* work, bool forHitTesting);
void TXPadSpaces(TXWorkRec* work);
int16_t TXCalcUpdate(TXWorkRec* work, const LargeRectRec* area);
int16_t TXCalcVisLines(TXWorkRec* work, const LargeRectRec* area);
// Line i's rectangle: from destRect's top down the heights before it; destRect's left plus the left margin
// to its right less the right margin.
void TXLineBound(const TXRec* record, int32_t line, LargeRectRec* out);
int32_t TXPointToLine(const TXRec* record, int32_t v);
void EraseLRect(DocWindow window, const LargeRectRec* r);
// One piece of the current line drawn at the pen (large coordinates, on the baseline): through the window's
// 2D context when it has one, else through one opened on the current port for the piece.
void atsuDrawTX(TXWorkRec* work, int32_t offset, int32_t length, LargePointRec pen);
void DrawTX(TXWorkRec* work, int32_t offset, int32_t length, LargePointRec pen);
void DrawBulletSymbol(TXWorkRec* work, int32_t size, int16_t inContext);
// Where drawing with kTXFlagPenOnly left the pen (large coordinates); drawing also moves the port's pen there.
LargePointRec TXPenPosition();

// ---- The packed form -------------------------------------------------------------------------------------

// The 102-byte stored image of a record and back: handle slots 0 in the image and null in the record.
void TXRecToImage(const TXRec& record, uint8_t image[102]);
void TXImageToRec(const uint8_t image[102], TXRec* record);
Handle TXPack(TXHandle text);
// A record rebuilt from a packed text (versions 0 to 3, and the earlier packed form, which is laid out
// again); null for a damaged or foreign one (parts past the handle, counts that disagree with their parts,
// runs or lines out of order or past the text, a text not ended by its closing space, a short ruler, a
// rotation part not of 108 bytes, a selection outside the text) or when memory runs out.
TXHandle TXUnpack(DocWindow window, Handle packed);
int16_t TxFixFormats(Handle formats, int16_t count);
int16_t TxFixRuler(Handle ruler);
// The packed text's rotation record (false when it has none or the packing is damaged), and its
// replacement (null: removed); paramErr for a damaged packing, memFullErr when it cannot grow.
bool TXGetPackedRotation(Handle packed, TxRotationInfo* out);
OSErr TXSetPackedRotation(Handle packed, const TxRotationInfo* rotation);
// True for a sound version-3 packing (what TXPack writes), false for older and earlier forms and damage.
bool TXIsCurrentPacking(Handle packed);

// ---- Caret, selection and hit-testing ------------------------------------------------------------------------

// For a point: the line's rectangle, the line and the byte offset in the text; for an offset: its line's top
// and bottom with the character's left and right edges, the line and the offset from the line's start.
struct TXCharPosRec {
    LargeRectRec charRect;
    int32_t lineIndex;
    int32_t charOffset;
};

struct ClickRec;
// Tracks a click at (v, h) while the button is down: a caret, a dragged range, words after a double click,
// extended with shift; the click's window is sent kMsgCalcText after. 1; 0 for a null record.
int16_t TXClick(TXHandle text, int32_t v, int32_t h, const ClickRec* click);
// Sets the selection (clamped to the text, never inside a character) and redraws the text.
void TXSetSelect(TXHandle text, int32_t start, int32_t end);
void TXScreenToChar(TXWorkRec* work, int32_t v, int32_t h, TXCharPosRec* result);
void TXCharToScreen(TXWorkRec* work, int32_t offset, TXCharPosRec* result);
int32_t TXWhichLine(const TXRec* record, int32_t offset);
void TXFindWord(TXWorkRec* work, int32_t offset, int32_t* start, int32_t* end);
void TXCalcCaret(TXHandle text);
void TXDrawBar(TXHandle text);
// Blinks the caret of an insertion point once the caret time has passed since the last blink.
void TXIdle(TXHandle text);
int16_t TXMoveCaret(TXHandle text, int32_t offset);
// Builds the selection region of the visible lines and inverts it (recalculating: Recalcing meanwhile).
void TXCaret(TXWorkRec* work, int16_t recalculating);
void TXMakeSelRgn(TXWorkRec* work);
int16_t TXCalcVis(TXWorkRec* work);
void SetColorForInvert(const TXRec* record, int32_t start, int32_t end);

// ---- Keys, editing and the scrap -------------------------------------------------------------------------------

// A typed key: 0 when it is the lead byte of a two-byte character (kept for the next key), else 1.
int16_t TXKey(TXHandle text, uint8_t key);
// Inserts n bytes at selStart without moving the selection; 0 when the text cannot grow.
int16_t TXInsert(TXHandle text, const char* bytes, int32_t n);
int16_t TXAddKey(TXHandle text, uint8_t byte);
void TXDeleteText(TXHandle text);
int16_t TXBackspace(TXHandle text);
// 0 cut, 1 copy, 2 paste the text, 3 clear, 5 paste the text and its formats; other values do nothing.
void TXEdit(TXHandle text, int16_t operation);
// The selected bytes, or the selection's 'styl' data, into h (resized), or onto the scrap (with null).
void TXCopyText(TXHandle text, Handle h);
void TXCopyFormats(TXHandle text, Handle h);
void TXPaste(TXHandle text, int16_t withFormats);
// The scrap's runs for length pasted bytes at offset; 1 (also when there are none or they are unusable), 0
// when the runs would pass kTXMaxRuns or the handle cannot grow.
int16_t TXPasteFmts(TXHandle text, int32_t offset, int32_t length);
void TXClear(TXHandle text);
// Replaces the word [w, x) by m bytes, c the change in length; the flags as they were, or memFullErr.
int16_t TXSpellPaste(TXHandle text, const char* replacement, int32_t m, int32_t w, int32_t x, int32_t c);
int16_t TXMoveSelect(TXHandle text, int32_t dx, int32_t dy);
// Home (1), end (4), page up (11), page down (12, ten lines), left (28), right (29), up (30), down (31);
// extend keeps the other end of the selection. 0 for other keys.
int16_t TXNavigation(TXHandle text, int16_t key, int16_t extend);

// ---- Labels and tab stops --------------------------------------------------------------------------------

// A label to measure: coded bytes, their runs (starts in the plain text), the wrap width (0 or less: 23,040
// points); out, the total height and the widest line (its width plus one point).
struct TXWrapRequest {
    const char* text;
    int32_t length;
    const FmtRecord* runs;
    int32_t runCount;
    int32_t wrapWidth;
    int32_t totalHeight;
    int32_t widest;
};
int16_t TXNoWrapCalc(DocWindow window, TXWrapRequest* request);
int16_t TXSetFormatByPtr(TXWorkRec* work, const FmtRecord* run);
// Adds a stop of kind at horizontal position x (after the stops at or before it); the new tab count. Bullet
// text and a ruler that cannot grow keep their stops.
int16_t TXNewTab(TXHandle text, uint8_t kind, int32_t x);
void TXRemoveTab(Handle ruler, int16_t index);

// ---- Elements ---------------------------------------------------------------------------------------------

// True for the class procedures of the text and bullet-text classes.
int16_t IsClassTX(ProcPtr classProc);
// r becomes the element's rectangle before its rotation: a free rotation (0x40 without 0x2) gives its
// record's unrotated rectangle (r unchanged without a sound record); a quarter turn (flag bit 0x40000 or
// 0x80000 alone) swaps width and height about the same centre; no turn and a half turn leave it as it is.
void UnrotateLR(const ElementRec* element, LargeRectRec* r);
