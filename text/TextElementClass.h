// TextElementClass.h - the text element: a box of styled text on a drawing page (type 34), its class
// procedure, its rotation record, its drawing, and the entry points other subsystems call.
//
// | function                                             | status                                      |
// |------------------------------------------------------|---------------------------------------------|
// | TXClass, IsValidPackedTXHandle, ExtractTX,           | built                                       |
// | NewPackTXHandle, StuffNDisposeTX, InitATXClassObject,|                                             |
// | EAdjustTXObjectHeight, TXEditedElement, TXLiveRecord,|
// | TXSettleRichText, TXSetPackedFlags, TXKeyRec,        |
// | TXBeginInPlaceEdit, TXEndInPlaceEdit                 |                                             |
// | RotateLargeRect, RotateFirstPointAroundSecond,       | built (text/TextRotation.cpp)               |
// | SetRotationInfo, UnrotateLR, MapTxRotationInfo,      |                                             |
// | MakeRotRectPoly, ClosestCorner, IsSoundRotation      |                                             |
// | TXDrawElement, TXDrawAsPDF, TXDropRenderCache,       | built (text/TextElementDrawing.cpp): one    |
// | TXRenderCount                                        | Cairo path for both drawing switches        |
// | SetUpOffscreen, DrawOffscreen                        | left out: nothing calls them; text draws    |
// |                                                      | straight into the page's context            |
//
// Between messages an element keeps its text packed in its data handle and unpacks it for each operation.
// While an attribute change or an edit runs, the unpacked record (the live record) sits in the element's
// polyOffset word as a handle id; it is never stored (the file library clears that word of text elements).
// Rich text is drawn from a laid-out copy of its attributed text kept per packed text and box size: a text
// drawn twice is laid out once, and any change of the text or the box lays it out again.
//
// Rotation: element flag 0x40 (kElemFlagTurned) with 0x2 clear is a free rotation whose record
// (TxRotationInfo) is the packed text's optional part; the quarter-turn bits 0x40000 (90), 0x80000 (270) and
// 0xC0000 (180) are the older form without a record; 0x40 with 0x2 and a quarter-turn bit is a quarter turn
// that carries a temporary record while it is edited. A record whose numbers are not finite or whose
// rectangle is empty is taken as no record.
#pragma once

#include "drawing/core/ElementTable.h"
#include "text/TextEngine.h"

struct TrackerRec;

// Element flags of text elements.
enum : uint32_t {
    kTXElemSolid = 0x4000,            // drawn as a solid black shape instead of text
    kTXElemInEditor = 0x10000,        // open in the rich-text editor; not drawn meanwhile
    kTXElemRotationBits = 0xC0042,    // every rotation bit: the quarter turns, 0x40 and 0x2
};

// The data of kMsgKey for a text edited in place: the key's character (Mac Roman), virtual key code and
// modifier bits.
struct TXKeyRec {
    uint8_t character;
    uint32_t keyCode;
    uint32_t modifiers;
};

// ---- The class -------------------------------------------------------------------------------------------

// The class procedure of text elements (and, for what it does not handle itself, of bullet text and of the
// text of layout items): create (46) and create-and-paste (132) from a tool click or drag, edit (65) in the
// rich-text editor, attributes (27, 28), draw (45), move (70), resize (72, 73, 74), rotate (75), hilite
// (49), font fix-up (78), tracking set-up (71, 53); 140 answers 0 (text boxes never flip); the rest goes to
// ElementClass.
int16_t TXClass(int16_t message, DocWindow window, void* data);

// True for a valid handle whose version byte is 2 or 3 and whose header sizes are not negative.
Boolean IsValidPackedTXHandle(Handle packed);

// The element's packed text (its data handle) unpacked into a new record the caller disposes; null when it
// cannot be unpacked. With unrotate, the record is moved from box-relative coordinates to the element's
// unrotated rectangle (its top lowered by the vertical text offset, origin.v), and a chart part's text
// (partId not 0) gets the rectangle's right edge. Without unrotate, the text parts of table charts (169,
// -163, -166, -233) get the bounds' width as their right edge.
TXHandle ExtractTX(DocWindow window, const ElementRec* element, int16_t unrotate);

// A packed text for a box: one run of the preferences' default text attributes, the rectangle moved to
// (0, 0), the default alignment, flag 0x10, and text when given. Null when memory runs out.
Handle NewPackTXHandle(DocWindow window, const LargeRectRec* rect, const char* text);

// Moves the record back to box-relative coordinates (minus the rectangle's left, minus its top plus the
// vertical offset), clears its selection and caret, packs it and disposes it; the packing, null on failure.
Handle StuffNDisposeTX(TXHandle text, const LargeRectRec* rect, int32_t vOffset);

// Gives element index of the table a new rich text holding the C string (UTF-8; null: empty) in its
// bounds; the vertical text offset becomes 0. True when the packed text was made; false, the element
// unchanged, for an index outside the table or when the text cannot be made.
Boolean InitATXClassObject(DocWindow window, ElementTableHandle table, int16_t index, const char* text);

// Grows the box of an element whose record is live to the height of its text plus two points (with fit,
// also shrinks it to that); nothing without a live record.
void EAdjustTXObjectHeight(DocWindow window, ElementRec* element, int16_t fit);

// A record whose text handle holds RTF made sound for packing: its length the handle's, one run over it
// and one line (the runs and lines of engine text do not describe RTF bytes).
void TXSettleRichText(TXHandle text);

// Sets and clears flags of the record's stored image in a packed text (in place for a current packing; an
// older form is packed again). Nothing for a packing that does not unpack.
void TXSetPackedFlags(DocWindow window, Handle* packed, uint16_t set, uint16_t clear);

// The live record attached to the element (null when none is).
TXHandle TXLiveRecord(const ElementRec* element);

// The element open in the editor or edited in place: its table and index (-1 and null when none is).
int16_t TXEditedElement(DocWindow window, ElementTableHandle* table);

// Bullet text is edited in place by the engine, on the page: its live record takes the keys (kMsgKey) and
// clicks (kMsgTextClick) until the edit ends. Begin answers 1, or 0 when the text does not unpack; ending
// packs the record back (the edit's undo kept only when the text changed) and removes a box left empty.
int16_t TXBeginInPlaceEdit(DocWindow window, ElementTableHandle table, int16_t index);
void TXEndInPlaceEdit(DocWindow window);

// ---- Rotation ----------------------------------------------------------------------------------------------

// False for a record whose sine or cosine is not finite or lies outside -1 to 1, whose angle is outside
// 0 to 359, or whose unrotated rectangle is empty.
bool IsSoundRotation(const TxRotationInfo& record);
// The packed text's record when it has a sound one.
bool ElementRotation(const ElementRec* element, TxRotationInfo* out);
// Fills the record for an unrotated rectangle turned by angle degrees clockwise (sine and cosine reused when
// the angle is the record's own; the record's centre, or the rectangle's when it is (0, 0)); the dragged
// corner and the flags are left.
void RotateLargeRect(const LargeRectRec* rect, int16_t angle, TxRotationInfo* record);
// Turns p about centre in place (y up positive, truncated); a non-zero angle replaces sine and cosine.
void RotateFirstPointAroundSecond(LargePointRec* p, LargePointRec centre, double sine, double cosine, int16_t angle);
// Recomputes the element's rotation record (record null: the packed one) for rect (null: the record's
// unrotated rectangle mapped from its bounding rectangle to the element's bounds) and angle (-32768: the
// record's), cleared first, and stores it in the packed text when it was unpacked here. True when a record
// was made and stored.
bool SetRotationInfo(DocWindow window, ElementRec* element, const LargeRectRec* rect, int16_t angle,
                     TxRotationInfo* record);
// Scales a record with a group from one rectangle to another.
void MapTxRotationInfo(TxRotationInfo* record, const LargeRectRec* from, const LargeRectRec* to);
// Gives poly the five points (a new 40-byte handle the caller disposes) of the element's turned box: its four
// turned corners and the first again, mapped from the record's bounding rectangle to poly's defining
// rectangle while no corner is dragged. False without a sound record.
bool MakeRotRectPoly(const ElementRec* element, ElementRec* poly);
// The index of the corner nearest p within 4 points both ways (the first on a tie), -1 when none is.
int16_t ClosestCorner(LargePointRec p, const LargePointRec* corners, int16_t count);

// ---- Drawing -------------------------------------------------------------------------------------------------

// Draws the element (message 45): its drop shadow, its box, and its text turned by its rotation, in one path
// for both drawing switches. Masters and prototypes are left out while a picture of the page is made, and
// a text open in the editor is not drawn. 1; 0 when the element has no text that unpacks.
int16_t TXDrawElement(DocWindow window, ElementRec* element);
// Draws the PDF bytes (a handle) of a rendering into rect of the window at scale; 1.
int16_t TXDrawAsPDF(DocWindow window, const ElementRec* element, Handle pdf, const LargeRectRec* rect, double scale);
// Forgets the laid-out copy of the element's rich text.
void TXDropRenderCache(const ElementRec* element);
// How many times rich text has been laid out for drawing since start (what the cache saved).
uint32_t TXRenderCount();
