// TextElementClass.cpp - the text element's class procedure: creating boxes, editing their text in the
// rich-text editor, attributes, moving, resizing, rotating and hiliting; see the header.
#include "text/TextElementClass.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/DrawUndo.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "text/BulletText.h"
#include "text/TextRulerWindow.h"
#include "text/richtext/AttributedText.h"
#include "text/richtext/RTFEditor.h"
#include "text/richtext/RichText.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The sizes below are in large coordinates, 256 units to a point, so 60 points are 60 * 256 =
// 15360.
constexpr int32_t kClickBoxHeight = 15360;   // 60 points
constexpr int32_t kClickBoxWidth = 96000;    // 375 points
constexpr int32_t kNarrowBox = 2560;         // 10 points
constexpr int32_t kWideBox = 76800;          // 300 points
constexpr int32_t kMinimumSize = 2048;       // 8 points
constexpr int32_t kMinimumLine = 18 * 256;
constexpr uint32_t kUTF8Encoding = 0x08000100;
// Marks only the copy of a rotation record that EditProc keeps during an edit; it is masked out
// again before the record is packed.
constexpr uint32_t kRotationSaved = 0x4;
// Passed in place of an angle when a rotated box only moves. It lies outside the 0 to 359 that
// RotateProc produces, so it cannot be mistaken for a real angle.
constexpr int16_t kKeepAngle = -32768;
constexpr uint32_t kPasteCommand = FOUR_CHAR_CODE("past");

// The element open in the editor.
struct EditedElement {
    DocWindow window = 0;
    ElementTableHandle table;
    // -1 means that no element is open; the other fields count only when this is 0 or more.
    int16_t index = -1;
    // False while EditProc runs the rich-text editor, true between TXBeginInPlaceEdit and
    // TXEndInPlaceEdit. Keys, pasting and ending an edit act only when it is true.
    bool inPlace = false;
    std::string before;   // in place: the packed text as the edit found it
};
// There is one such record for all windows, so one element at a time is open: starting an in-place
// edit first ends the one before. Assigning an empty EditedElement closes it.
EditedElement gEdited;

// Large coordinates from documents wrap in 32 bits, as the rectangle operations' do.
int32_t Wrap32(int64_t v)
{
    // Callers widen to 64 bits before they add, and the cut to 32 bits goes through unsigned
    // arithmetic, so nothing overflows as a signed sum: 2147483647 + 1 comes back as -2147483648.
    return int32_t(uint32_t(uint64_t(v)));
}

// Quarter turns are left out on purpose. They live in the element's flag bits with swapped bounds,
// while a free rotation also has a TxRotationInfo packed with the text, so the two need different
// handling throughout.
bool IsFreelyRotated(uint32_t flags)
{
    return (flags & kElemFlagTurned) && !(flags & kElemFlagRightAngleTurn);
}

// Null for an invalid table or an index outside 0 to capacity - 1. The pointer looks into the
// table's relocatable block, so it must be fetched again after calls that can allocate memory.
ElementRec* ElementOf(ElementTableHandle table, int16_t index)
{
    if (!IsElementTable(table) || index < 0 || index >= (**table).capacity)
        return nullptr;
    return ElementAt(table, index);
}

// The element keeps only the record's id, in polyOffset, with 0 for none; TXLiveRecord turns it
// back into a handle. This passes no ownership: the id has to be cleared before the record is
// disposed, or the element would name a dead record.
void SetLiveRecord(ElementRec* e, TXHandle text)
{
    e->polyOffset = text ? int32_t(text.Id()) : 0;
}

// The window's scale as a factor: a scaleNum of 3 over a scaleDen of 2 gives 1.5. A missing state
// or a scale that is not positive counts as 1.0, which also rules out dividing by zero.
double WindowZoom(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state || (**state).scaleNum <= 0 || (**state).scaleDen <= 0)
        return 1.0;
    return double((**state).scaleNum) / (**state).scaleDen;
}

const TextElement& DefaultText()
{
    // Stands in when no preferences are loaded. Its fields are zero, which is why the users of the
    // size test for size > 0 and fall back to 12.
    static const TextElement none{};
    return currentPrefs ? (**currentPrefs).drawingText : none;
}

// The preferences' default text attributes as a run: font, size, style, colour and the eight shadow bytes.
FmtRecord DefaultRun()
{
    const TextElement& t = DefaultText();
    FmtRecord run{};
    run.font = t.font;
    run.size = t.size > 0 ? t.size : 12;
    run.face = t.style;
    run.color = t.color;
    // This depends on the layout of TextElement: the shadow bytes must start at its byte 16, so a
    // field added before them would break the copy.
    std::memcpy(run.shadow, reinterpret_cast<const uint8_t*>(&t) + 16, sizeof run.shadow);
    return run;
}

uint16_t DefaultAlignment()
{
    const uint8_t align = DefaultText().alignment;
    // The result is a set of record flags to be or-ed into a text's flags; an alignment that is
    // none of these three values adds no flag.
    return align == 2 ? kTXFlagAlignCenter : align == 4 ? kTXFlagAlignRight : align == 0x80 ? kTXFlagJustify : 0;
}

// One line of the default text font and size: ascent + descent + leading + 2 points, at least 18.
int32_t DefaultLineHeight()
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (!port)
        return kMinimumLine;
    // Measuring works through the current port, whose font and size are set for the call and put
    // to 0 after it. With ascent 12, descent 3 and leading 1 the result is (16 + 2) * 256 = 4608,
    // which is just the minimum.
    const TextElement& t = DefaultText();
    TextFont(t.font);
    TextSize(t.size > 0 ? t.size : 12);
    FontInfo info{};
    GetFontInfo(&info);
    TextFont(0);
    TextSize(0);
    return std::max<int32_t>((info.ascent + info.descent + info.leading + 2) * 256, kMinimumLine);
}

void SettleRichRecord(TXHandle text)
{
    TXSettleRichText(text);
}

}  // namespace

// Brings the engine's tables in line with a record whose hText now holds RTF. The old runs and
// lines described plain characters and would no longer fit the bytes, so the runs shrink to an
// opening and a closing one, the lines to none, and the selection goes to 0.
void TXSettleRichText(TXHandle text)
{
    if (!IsValidHdl(text) || !IsValidHdl((**text).hText))
        return;
    TXRec& r = **text;
    r.textLength = int32_t(GetHandleSize(r.hText));
    // The first run is copied out before the table is cut down, since both new runs take their
    // format from it. The closing run differs only in its start: for 300 bytes of RTF the starts
    // are 0 and 300.
    FmtRecord first = TXFormatAt(text, 0), closing = first;
    first.start = 0;
    closing.start = r.textLength;
    SetHandleSize(r.hFormats, 2 * Size(sizeof(FmtRecord)));
    // Resizing can move memory, so from here the record is reached through the handle again and
    // not through r.
    if (MemError() == noErr) {
        (**text).formatCount = 2;
        TXSetFormatAt(text, 0, first);
        TXSetFormatAt(text, 1, closing);
    }
    // One zeroed line record stays allocated although lineCount is 0, so hLines is not left empty.
    LnRecord line{};
    SetHandleSize((**text).hLines, Size(sizeof(LnRecord)));
    if (MemError() == noErr) {
        std::memcpy(*(**text).hLines, &line, sizeof line);
        (**text).lineCount = 0;
    }
    (**text).selStart = (**text).selEnd = 0;
}

namespace {

// Converts a plain record to rich text (RTF of its runs); true when it was plain.
bool MakeRich(TXHandle text)
{
    // Text that is already rich is left untouched, and the false result tells the caller that no
    // conversion took place. EditProc and AttribProc both need that answer after the call.
    if ((**text).flags & kTXFlagRichText)
        return false;
    if (MakeRTFFromTXHandle(text))
        SettleRichRecord(text);
    (**text).flags |= kTXFlagRichText;
    return true;
}

// Gives a copy, so a snapshot stays as it was when the handle is later changed or replaced. An
// invalid handle reads as an empty string.
std::string HandleBytes(Handle h)
{
    return IsValidHdl(h) ? std::string(*h, size_t(GetHandleSize(h))) : std::string();
}

// True when the RTF bytes and the handle's read as the same characters and runs.
bool SameRichText(const std::string& before, Handle after)
{
    // Equal bytes settle it without parsing. Otherwise both are read, because the same text can be
    // written as different RTF; if either cannot be read, the answer is false and the text counts
    // as changed.
    if (HandleBytes(after) == before)
        return true;
    AttributedText a, b;
    std::string error;
    return ReadRTF(reinterpret_cast<const uint8_t*>(before.data()), before.size(), &a, &error)
        && ReadRTFHandle(after, &b) && a.text == b.text && a.runs == b.runs;
}

// The record moved to box-relative coordinates for rect and packed (the record itself kept).
Handle PackForBox(TXHandle text, const LargeRectRec& rect)
{
    // Both rectangles are set to the box's size at 0,0, whatever they were: a box from top 1000,
    // left 500 to bottom 6120, right 26100 gives 0, 0, 5120, 25600. Unlike StuffNDisposeTX this
    // leaves the record for the caller to dispose.
    TXRec& r = **text;
    const LargeRectRec box = {0, 0, Wrap32(int64_t(rect.bottom) - rect.top), Wrap32(int64_t(rect.right) - rect.left)};
    r.frameRect = r.destRect = box;
    r.selStart = r.selEnd = 0;
    r.caretOn = r.caretValid = 0;
    return TXPack(text);
}

// ---- Creating -------------------------------------------------------------------------------------------

int16_t EditProc(DocWindow window, ElementTableHandle table, int16_t index, bool justCreated, bool paste);

// ElementClass creates a general element, which is then turned into a text element with packed
// empty text. The result is the element's number, one more than its index; zero or less means that
// nothing was created.
int16_t CreateProc(int16_t message, DocWindow window, TrackerRec* t)
{
    ElementRec& image = t->image;
    if (image.defRect.top == image.defRect.bottom && image.defRect.left == image.defRect.right) {
        // A click without a drag: the default box from the click point.
        SetLRect(&image.defRect, t->anchor.v, t->anchor.h, t->anchor.v + kClickBoxHeight, t->anchor.h + kClickBoxWidth);
        image.bounds = image.defRect;
    }
    const int16_t number = ElementClass(kMsgCreate, window, t);
    if (number <= 0)
        return number;
    ElementTableHandle table(WindowDrawingTable(window));
    const int16_t index = int16_t(number - 1);
    ElementRec* e = ElementOf(table, index);
    if (!e)
        return 0;
    // The general element becomes a text one here: from now on its messages go to TXClass.
    e->attr.graphic.fillPattern = 1;
    e->attr.graphic.linePattern = 1;
    e->type = kDrawingTypeTX;
    e->classProc = ProcedureID(TXClass);
    e->origin.v = 0;
    const int32_t line = DefaultLineHeight();
    // Fetched again because measuring the font can move memory.
    e = ElementAt(table, index);
    LargeRectRec r = e->bounds;
    NormalLRect(&r);
    // A drag too thin to type in is widened, or heightened below, from its top-left. A drag 5
    // points wide (1280) becomes 300 points wide, and one under 10 points high becomes one line of
    // the default font.
    if (int64_t(r.right) - r.left < kNarrowBox)
        r.right = Wrap32(int64_t(r.left) + kWideBox);
    if (int64_t(r.bottom) - r.top < kNarrowBox)
        r.bottom = Wrap32(int64_t(r.top) + line);
    e->bounds = e->defRect = r;
    Handle packed = NewPackTXHandle(window, &r, nullptr);
    if (!packed) {
        // The element is taken out again when its text cannot be made, so no text element stays in
        // the table without data.
        DeleteAnElement(table, index);
        return 0;
    }
    e = ElementAt(table, index);
    e->data = packed;
    InvalXRect(window, &r);
    if (t->pointIndex == 1)   // the create operation's mark: the new box opens for typing
        EditProc(window, table, index, true, message == kMsgCreateAndPaste);
    return number;
}

// ---- Editing --------------------------------------------------------------------------------------------

int16_t EditProc(DocWindow window, ElementTableHandle table, int16_t index, bool justCreated, bool paste)
{
    // The edit runs in a fixed order: get a text record, lay the box upright, make the text rich,
    // run the editor, pack the result, then turn the box back. Whatever is taken off or marked
    // before the editor has to be restored after it.
    ElementRec* e = ElementOf(table, index);
    if (!e)
        return 0;
    SetToolPalette(window, 0);
    e->flags |= kElemFlagSelected;
    // The undo state is taken before the record, bounds or flags are touched. A box just created
    // saves none here, so the CommitUndo calls below are also skipped for it.
    if (!justCreated)
        SaveDrawUndo(window, kUndoAttributes);
    gAllowInterrupt = 0;

    e = ElementAt(table, index);
    // A record that is already live is used as it is; otherwise the packed text is unpacked and
    // placed at the upright box's position.
    const TXHandle live = TXLiveRecord(e);
    const TXHandle text = live ? live : ExtractTX(window, e, 1);
    if (!text) {
        if (!justCreated)
            CommitUndo(window);   // nothing was changed: no step to undo
        TossEmptyTX(window);
        return 0;
    }
    SetLiveRecord(e, text);

    // The rotation is kept: a free rotation's record, or for a quarter turn a record of its bits alone.
    TxRotationInfo saved{};
    bool rotationSaved = false, quarterTurn = false;
    const uint32_t bits = e->flags & kTXElemRotationBits;
    if (bits) {
        // The turned area is invalidated while the bounds still describe it; a few lines on they
        // become the upright box.
        InvalXRect(window, &e->bounds);
        LargeRectRec u = e->bounds;
        UnrotateLR(e, &u);
        if (IsFreelyRotated(bits)) {
            // The angle comes from the packed record and has to be read now, before the element's
            // rotation bits are cleared.
            rotationSaved = ElementRotation(e, &saved);
        } else if (bits & kElemFlagRotationMask) {
            saved = TxRotationInfo{};
            rotationSaved = quarterTurn = true;
        }
        // The element's own bits replace those in the record, so the restore below can take them
        // from saved.flags for both kinds of rotation.
        if (rotationSaved)
            saved.flags = (saved.flags & ~kTXElemRotationBits) | bits | kRotationSaved;
        e->bounds = e->defRect = u;
        e->flags &= ~kTXElemRotationBits;
    }

    const bool wasPlain = MakeRich(text);
    gEdited = {window, table, index, false, std::string()};
    const LargeRectRec unrotated = e->bounds;
    Rect wr{};
    LargeRectToRect(window, &unrotated, &wr);
    Point topLeft{wr.top, wr.left};
    WindowLocalToGlobal(window, &topLeft);
    // Read before the editor runs and handed to it as the typing format; the run table is rebuilt
    // later if the text changed.
    const FmtRecord typing = TXFormatAt(text, 0);
    const std::string before = HandleBytes((**text).hText);
    (**text).flags |= kTXFlagInEditor;
    e->flags |= kTXElemInEditor;
    // The box's size in pixels, kept beside size because the editor changes size in place;
    // comparing the two afterwards shows whether the user resized the box.
    const Point asked{int16_t(wr.bottom - wr.top), int16_t(wr.right - wr.left)};
    Point size = asked;
    // Passed by address, since the editor may hand back another handle. The record must take that
    // one over at once, or it would keep the old one.
    Handle rtf = (**text).hText;
    Boolean changed = EditRTF(window, &rtf, topLeft, &size, WindowZoom(window), false, kUTF8Encoding, justCreated,
                              paste, justCreated && !paste && wasPlain, &typing);
    (**text).hText = rtf;
    // The editor's own answer is overruled only when size and content are both as before; a box
    // that was only resized still counts as changed.
    if (changed && size.h == asked.h && size.v == asked.v && SameRichText(before, rtf))
        changed = false;   // confirmed as it was
    if (changed)
        SetDirty(1);
    else if (!justCreated)
        CommitUndo(window);

    // Looked up with the full check, since the element may no longer be there when the editor
    // returns. In that case a record extracted here is disposed, while one that was live before is
    // left alone.
    e = ElementOf(table, index);
    if (!e) {
        if (!live)
            TXDispose(text);
        gEdited = EditedElement{};
        return 0;
    }
    e->flags &= ~kTXElemInEditor;
    // The cached rendering shows the text as it was before the edit.
    TXDropRenderCache(e);
    (**text).flags &= ~kTXFlagInEditor;
    (**text).textLength = int32_t(GetHandleSize((**text).hText));
    InvalXRect(window, &unrotated);

    // The box keeps its top-left and takes the editor's size (unchanged pixels keep it exactly).
    LargeRectRec box = unrotated;
    if (size.h != asked.h || size.v != asked.v) {
        // The new pixel size is hung on the old top-left to convert it, but only the converted
        // height and width are used, each at least 8 points. The corner itself is kept from the
        // unrotated box, so it does not drift by rounding.
        const Rect grown = {wr.top, wr.left, int16_t(wr.top + size.v), int16_t(wr.left + size.h)};
        LargeRectRec large{};
        RectToLargeRect(window, &grown, &large);
        box.bottom = Wrap32(int64_t(box.top) + std::max<int64_t>(int64_t(large.bottom) - large.top, kMinimumSize));
        box.right = Wrap32(int64_t(box.left) + std::max<int64_t>(int64_t(large.right) - large.left, kMinimumSize));
    }
    e->bounds = e->defRect = box;
    // New RTF needs fresh run and line tables before it is packed.
    if (changed)
        SettleRichRecord(text);
    InvalXRect(window, &box);
    (**text).flags |= kTXFlagEdited;
    Handle packed = PackForBox(text, box);
    e = ElementAt(table, index);
    // New packed text replaces the old only when something changed and packing worked. In the
    // other cases the element keeps its old data and just receives the edited flag.
    if (changed && packed) {
        DisposeHandle(e->data);
        e->data = packed;
    } else {
        DisposeHandle(packed);
        TXSetPackedFlags(window, &e->data, kTXFlagEdited, 0);
    }
    // The id is cleared first, so the element never points at a disposed record. The record goes
    // even if it was live before the edit.
    SetLiveRecord(e, TXHandle());
    TXDispose(text);

    if (rotationSaved) {
        InvalXRect(window, &e->bounds);
        // The flags come back before anything else, because UnrotateLR judges the turn by them.
        e->flags |= saved.flags & kTXElemRotationBits;
        if (quarterTurn) {
            UnrotateLR(e, &e->bounds);   // the swap is its own inverse
        } else {
            // A free rotation is built anew from the edited box and the old angle, since a box of
            // another size has other corners and bounds.
            SetRotationInfo(window, e, &box, saved.angle, nullptr);
            TxRotationInfo now;
            if (ElementRotation(e, &now)) {
                // The element's rotation bits and the private mark are kept out of the packed
                // record, which carries only its own flags.
                now.flags &= ~(kTXElemRotationBits | kRotationSaved);
                TXSetPackedRotation(e->data, &now);
                // The element's bounds are those of the turned box, not the upright one that the
                // editor worked on.
                e->bounds = now.bounds;
            }
        }
        e->defRect = e->bounds;
    }
    InvalXRect(window, &e->bounds);
    gEdited = EditedElement{};
    TossEmptyTX(window);
    return 1;
}

// ---- Attributes -----------------------------------------------------------------------------------------

// A bullet text keeps its engine text (its bullets are laid out by the engine): the change goes to every run.
void SetBulletAttributes(TXHandle text, AttribChangeRec* change)
{
    FmtRecord run{};
    uint32_t mask = 0;
    ConvertAttribToTX(&change->text, change->mask, &run, &mask);
    // TXModFormat works on the selection, so the selection is stretched over the whole text for
    // the change and put back at the end. Drawing is held off meanwhile, so the stretched
    // selection does not show.
    const int32_t s = (**text).selStart, end = (**text).selEnd;
    (**text).selStart = 0;
    (**text).selEnd = (**text).textLength;
    (**text).flags |= kTXFlagNoDraw;
    TXModFormat(text, &run, mask);
    // Alignment is not part of a run and needs its own call, made only when the mask asks for it.
    if (change->mask & kAttrTextAlign)
        TXSetAlign(text, &change->text);
    (**text).flags &= ~kTXFlagNoDraw;
    (**text).selStart = s;
    (**text).selEnd = end;
}

// The height in large units the element's text takes at its box's width: rich text as its layout lies, engine
// text its lines.
int64_t TextHeightInBox(const ElementRec* e, TXHandle text)
{
    // Engine text is measured by its line table, rich text by laying it out afresh at the box's
    // width in points: a width of 96000 is 375 points. A height of 40.3 points is rounded up from
    // 10316.8 to 10317 units. Unreadable RTF gives 0, so the box is not grown for it.
    if (!((**text).flags & kTXFlagRichText))
        return CalcTotalHeight(text);
    AttributedText rich;
    if (!ReadRTFHandle((**text).hText, &rich))
        return 0;
    const RichTextLayout layout(rich, double(int64_t(e->bounds.right) - e->bounds.left) / 256.0);
    return int64_t(std::ceil(layout.Height() * 256.0));
}

// A box that no longer holds its text after a change of its attributes grows down to it (two points of slack),
// as editing grows it, so that no line is hidden; a turned box keeps its size.
void GrowToText(ElementRec* e, TXHandle text)
{
    if (e->flags & kTXElemRotationBits)
        return;
    // The text's vertical offset counts towards the space it needs. With 10317 needed in a box
    // 7680 high, the bottom goes to top + 10317 + 512 = top + 10829. A box that is high enough is
    // left alone and is not shrunk.
    const int64_t needed = TextHeightInBox(e, text) + e->origin.v;
    const int64_t current = int64_t(e->bounds.bottom) - e->bounds.top;
    if (needed <= current)
        return;
    e->bounds.bottom = Wrap32(int64_t(e->bounds.top) + needed + 512);
    e->defRect = e->bounds;
}

int16_t AttribProc(DocWindow window, AttribChangeRec* change)
{
    ElementRec* e = change ? change->target : nullptr;
    if (!e)
        return 0;
    const TXHandle live = TXLiveRecord(e);
    const TXHandle text = live ? live : ExtractTX(window, e, 1);
    if (!text)
        return 1;
    SetLiveRecord(e, text);
    // These snapshots are taken before any conversion, so that the change can be judged against
    // the text as the element held it.
    const std::string before = HandleBytes((**text).hText);
    const std::string beforeRuns = HandleBytes((**text).hFormats);
    const uint16_t beforeFlags = (**text).flags;
    bool changed = false;
    if ((**text).flags & kTXFlagBullet) {
        SetBulletAttributes(text, change);
        // Runs hold the character attributes and the flags hold the alignment, so both are
        // compared.
        changed = HandleBytes((**text).hFormats) != beforeRuns || (**text).flags != beforeFlags;
    } else {
        const bool wasPlain = MakeRich(text);
        const std::string rich = HandleBytes((**text).hText);
        Handle rtf = (**text).hText;
        Point size{int16_t(0), int16_t(0)};
        SetRTFTextAttributes(change->text, CTFontDescriptorRef(change->fontDescriptor), change->mask, &rtf, &size);
        (**text).hText = rtf;
        // Compared with the RTF just before the attributes were applied. Text that was plain also
        // counts as changed when its bytes became RTF, so the converted form is stored.
        changed = HandleBytes(rtf) != rich || (wasPlain && HandleBytes(rtf) != before);
        if (changed)
            SettleRichRecord(text);
    }
    if (changed) {
        // Invalidated both before and after growing, since the two areas can differ.
        InvalXRect(window, &e->bounds);
        TXDropRenderCache(e);
        GrowToText(e, text);
        LargeRectRec u = e->bounds;
        // The packed rectangles belong to the upright box, so a turned element's bounds are turned
        // back before packing.
        UnrotateLR(e, &u);
        if (Handle packed = PackForBox(text, u)) {
            DisposeHandle(e->data);
            e->data = packed;
        }
        InvalXRect(window, &e->bounds);
    }
    SetLiveRecord(e, TXHandle());
    if (!live)
        TXDispose(text);
    return 1;
}

int16_t GetAttribProc(AttribChangeRec* change)
{
    if (!change)
        return 1;
    // The answer starts blank and only the alignment is filled in, and only for a target that has
    // a live record. A request without a target gets the blank attributes.
    change->text = TextElement{};
    if (change->target)
        if (TXHandle live = TXLiveRecord(change->target))
            TXGetAlign(live, &change->text);
    return 1;
}

// ---- Moving, resizing, rotating -------------------------------------------------------------------------

bool IsLayoutItem(int16_t type)
{
    return type >= kDrawingTypeMaster && type <= 125;
}

int16_t MoveProc(DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = rec ? ElementOf(rec->table, rec->index) : nullptr;
    if (!e)
        return 0;
    // Elements in this range of types may be moved only in a window of the template class; in
    // other windows the move is refused with 0.
    if (IsLayoutItem(e->type)) {
        WStateHandle state = GetWindowState(window);
        if (!state || (**state).classProc != ProcedureID(TemplateWindClass))
            return 0;
    }
    const TrackerRec* t = rec->tracker;
    // The move is how far the tracker went from its anchor: from 1000 to 3560 is 2560 units, or 10
    // points.
    const int32_t dh = int32_t(int64_t(t->current.h) - t->anchor.h), dv = int32_t(int64_t(t->current.v) - t->anchor.v);
    OffsetLRect(&e->bounds, dh, dv);
    OffsetLRect(&e->defRect, dh, dv);
    // A free rotation's record holds absolute coordinates, so it is rebuilt at the new place with
    // its angle kept, and the bounds are then read from it. An upright or quarter-turned box needs
    // only the offset.
    if (IsFreelyRotated(e->flags) && SetRotationInfo(window, e, nullptr, kKeepAngle, nullptr)) {
        TxRotationInfo r;
        if (ElementRotation(e, &r)) {
            e->bounds = e->defRect = r.bounds;
            NormalLRect(&e->bounds);
            e->defRect = e->bounds;
        }
    }
    return 1;
}

int16_t SizeSetupProc(DocWindow window, ElementTrackRec* rec)
{
    if (!ElementClass(kMsgSizeSetup, window, rec))
        return 0;
    TrackerRec* t = rec->tracker;
    const ElementRec* e = ElementAt(rec->table, rec->index);
    t->image.defRect = t->image.bounds;
    t->image.type = t->saved.type;
    t->image.flags = t->saved.flags;
    TxRotationInfo r;
    // A box without a free rotation is tracked as an ordinary rectangle. The rotation bits are
    // dropped from the image because its bounds already are the rectangle seen on screen.
    if (!IsFreelyRotated(e->flags) || !ElementRotation(e, &r)) {
        t->image.classProc = ProcedureID(RectClass);
        t->image.flags &= ~kTXElemRotationBits;
        return 1;
    }
    // A turned box is resized by the corner dragged: the record marks it (kept in the image's copy).
    r.flags |= 0x1;
    // The corner nearest the click becomes the one that SizeProc moves.
    r.corner = ClosestCorner(rec->clickPoint, r.corners, 4);
    if (IsValidHdl(t->image.data))
        TXSetPackedRotation(t->image.data, &r);
    t->image.flags |= kElemFlagTurned;
    return 1;
}

// Tracking a dragged corner of a turned box: the point turned back, the corner's edges moved to it.
int16_t SizeProc(DocWindow window, TrackerRec* t)
{
    TxRotationInfo r;
    // Without a sound rotation record that names a dragged corner, the general tracking is used. A
    // corner below 0 means that none is being dragged.
    if (!IsFreelyRotated(t->image.flags) || !IsValidHdl(t->image.data) || !TXGetPackedRotation(t->image.data, &r)
        || !IsSoundRotation(r) || r.corner < 0)
        return ElementClass(kMsgSize, window, t);
    LargePointRec p = t->current;
    // Turning the pointer by the negative sine undoes the box's rotation, so its v and h can be
    // used directly as edges of the upright rectangle.
    RotateFirstPointAroundSecond(&p, r.centre, -r.sine, r.cosine, 0);
    TxRotationInfo old;
    LargeRectRec u = r.rect;
    // The edges that are not dragged come from the saved element's record rather than from the
    // last tracked rectangle.
    if (TXGetPackedRotation(t->saved.data, &old) && IsSoundRotation(old))
        u = old.rect;
    // Corners run clockwise from the top left: 0 and 1 share the top edge, 0 and 3 the left.
    // Dragging corner 2 therefore moves the bottom and the right.
    if (r.corner == 0 || r.corner == 1)
        u.top = p.v;
    else
        u.bottom = p.v;
    if (r.corner == 0 || r.corner == 3)
        u.left = p.h;
    else
        u.right = p.h;
    // Dragging a corner past the opposite edge swaps the edges, so they are put in order before
    // the size is checked.
    NormalLRect(&u);
    if (int64_t(u.right) - u.left < kMinimumSize)
        u.right = Wrap32(int64_t(u.left) + kMinimumSize);
    if (int64_t(u.bottom) - u.top < kMinimumSize)
        u.bottom = Wrap32(int64_t(u.top) + kMinimumSize);
    // Works out the record for the new upright rectangle at the same angle; the image's bounds are
    // then taken from it.
    RotateLargeRect(&u, r.angle, &r);
    TXSetPackedRotation(t->image.data, &r);
    t->image.bounds = t->image.defRect = r.bounds;
    return 1;
}

int16_t ResizeProc(int16_t message, DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = rec ? ElementOf(rec->table, rec->index) : nullptr;
    if (!e)
        return 0;
    TrackerRec* t = rec->tracker;
    // Two pairs of rectangles are carried along: the shown ones for the element's bounds and
    // redrawing, and the upright ones for moving the text's frames.
    const LargeRectRec oldShown = e->bounds;
    LargeRectRec oldU = e->bounds, newU{}, newShown{};
    UnrotateLR(e, &oldU);
    TxRotationInfo r;
    const bool turned = IsFreelyRotated(e->flags) && ElementRotation(e, &r);
    if (turned) {
        TxRotationInfo tracked;
        // A turned box gets its new rotation from one of three sources: the record that SizeProc
        // tracked for a dragged corner, a mapping from the group's old rectangle to its new one,
        // or a mapping from the box's old bounds to the tracked rectangle.
        if (message == kMsgResize && IsValidHdl(t->image.data) && TXGetPackedRotation(t->image.data, &tracked)
            && IsSoundRotation(tracked) && tracked.corner >= 0) {
            r = tracked;
        } else if (message == kMsgGroupResize) {
            LargeRectRec from = t->startRect, to = t->currentRect;
            NormalLRect(&to);
            MapTxRotationInfo(&r, &from, &to);
        } else {
            LargeRectRec n = t->currentRect;
            NormalLRect(&n);
            MapTxRotationInfo(&r, &oldShown, &n);
        }
        // The mark and the corner serve only while dragging; they are cleared so that the stored
        // record does not look like one being tracked.
        r.flags &= ~0x1u;
        r.corner = -1;
        newU = r.rect;
        newShown = r.bounds;
    } else {
        LargeRectRec n = t->currentRect;
        if (message == kMsgGroupResize) {
            n = e->bounds;
            LargeRectRec to = t->currentRect;
            NormalLRect(&to);
            // In a group the box is scaled with it: when the group goes from 0..10000 to 0..20000,
            // a box at 2000..5000 goes to 4000..10000.
            MapLRect(&n, &t->startRect, &to);
        }
        NormalLRect(&n);
        // The minimum of 8 points applies to the box as shown; its upright form is derived
        // afterwards.
        if (int64_t(n.right) - n.left < kMinimumSize)
            n.right = Wrap32(int64_t(n.left) + kMinimumSize);
        if (int64_t(n.bottom) - n.top < kMinimumSize)
            n.bottom = Wrap32(int64_t(n.top) + kMinimumSize);
        newShown = n;
        newU = n;
        UnrotateLR(e, &newU);
    }
    const bool editing = gEdited.window == window && gEdited.table == rec->table && gEdited.index == rec->index;
    const TXHandle live = TXLiveRecord(e);
    TXHandle text = live ? live : ExtractTX(window, e, 1);
    if (text) {
        TXRec& x = **text;
        // Each edge moves by as much as the same edge of the upright box, not to the box's edge,
        // so a frame inset from the box keeps its inset. A left edge going from 1000 to 1500 adds
        // 500 to both frames' left.
        for (LargeRectRec* q : {&x.frameRect, &x.destRect}) {
            q->top = Wrap32(int64_t(q->top) + newU.top - oldU.top);
            q->left = Wrap32(int64_t(q->left) + newU.left - oldU.left);
            q->bottom = Wrap32(int64_t(q->bottom) + newU.bottom - oldU.bottom);
            q->right = Wrap32(int64_t(q->right) + newU.right - oldU.right);
        }
        if (turned)
            if (Handle h = NewHandle(Size(sizeof r))) {
                std::memcpy(*h, &r, sizeof r);
                DeleteHandle((**text).hRotation);
                (**text).hRotation = h;
            }
        TXDropRenderCache(e);
        // Only a record extracted for this call is packed back. A live or edited one stays open
        // with its frames moved and is packed when its edit ends.
        if (!editing && !live) {
            if (Handle packed = StuffNDisposeTX(text, &newU, e->origin.v)) {
                e = ElementAt(rec->table, rec->index);
                DisposeHandle(e->data);
                e->data = packed;
            }
            // Cleared whether or not packing worked, because StuffNDisposeTX disposes the record
            // either way.
            text = TXHandle();
        }
    }
    // Fetched again after the allocations above. The bounds are set only now, since ExtractTX and
    // UnrotateLR had to see the old ones.
    e = ElementAt(rec->table, rec->index);
    e->bounds = e->defRect = newShown;
    InvalXRect(window, &oldShown);
    InvalXRect(window, &newShown);
    if (editing)
        QVSendMessage(e->classProc, kMsgTableBorderInval, window, nullptr);
    return 1;
}

int16_t RotateProc(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m ? m->element : nullptr;
    if (!e)
        return 0;
    const int16_t code = m->rotateCommand;
    // Codes from 2 up to kRotateToAngle are reported as handled but turn nothing.
    if (code >= 2 && code < kRotateToAngle)
        return 1;
    const LargeRectRec oldBounds = e->bounds;
    int32_t angle = 0;
    LargeRectRec u{};
    TxRotationInfo r;
    if (IsFreelyRotated(e->flags) && ElementRotation(e, &r)) {
        // A freely rotated box goes on from its recorded angle and upright rectangle. Starting
        // from its shown bounds would make the box larger with every turn.
        angle = r.angle;
        u = r.rect;
    } else {
        u = e->bounds;
        UnrotateLR(e, &u);
        e->defRect = u;
    }
    if (code == kRotateRight)
        angle += 90;
    else if (code == kRotateLeft)
        angle += 270;
    else
        angle = code - kRotateToAngle;
    // Brings the angle into 0 to 359. A right turn from 300 gives 390 and so 30; a left turn adds
    // 270 rather than taking off 90, so 45 becomes 315.
    angle = ((angle % 360) + 360) % 360;
    // The old flags are kept, so the element gets its rotation bits back if the rotation cannot be
    // set.
    const uint32_t flags = e->flags;
    e->flags &= ~kTXElemRotationBits;
    if (!SetRotationInfo(window, e, &u, int16_t(angle), nullptr)) {
        e->flags = flags;
        return 1;
    }
    if (ElementRotation(e, &r)) {
        e->bounds = r.bounds;
        NormalLRect(&e->bounds);
        e->defRect = e->bounds;
    }
    e->flags |= kElemFlagTurned;
    InvalXRect(window, &oldBounds);
    InvalXRect(window, &e->bounds);
    SetDirty(1);
    return 1;
}

int16_t HiliteProc(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m ? m->element : nullptr;
    if (!e)
        return 1;
    TxRotationInfo r;
    if (IsFreelyRotated(e->flags)) {
        if (ElementRotation(e, &r))
            for (const LargePointRec& corner : r.corners) {
                Point p{};
                LargeToLocal(window, corner.v, corner.h, &p);
                if (m->unhilite)
                    EraseHandle(p, 0);
                else
                    DrawHandle(p, 0);
            }
        return 1;
    }
    // Upright boxes leave their handles to the general class, except in a table whose listsOwned
    // is 1, where none are drawn.
    if (!(m->table && (**m->table).listsOwned == 1))
        return ElementClass(kMsgHilite, window, m);
    return 1;
}

int16_t SetFontProc(DocWindow window, ElementLoopRec* loop)
{
    ElementRec* e = loop ? loop->element : nullptr;
    if (!e || !IsValidPackedTXHandle(e->data))
        return 0;
    TXHandle text = TXUnpack(window, e->data);
    if (!text)
        return 0;
    // Rich text is left alone: its fonts are named in the RTF and not in the run table that is
    // remapped here.
    if ((**text).flags & kTXFlagRichText) {
        TXDispose(text);
        return 0;
    }
    for (int16_t i = 0; i < (**text).formatCount; ++i) {
        FmtRecord run = TXFormatAt(text, i);
        if (const FontRefRec* match = MatchFont(run.font, textFontHandle)) {
            run.font = match->installedNumber;
            TXSetFormatAt(text, i, run);
        }
    }
    // The element's data is replaced only once the new packing exists; if packing fails, the old
    // text stays.
    Handle packed = TXPack(text);
    TXDispose(text);
    if (!packed)
        return 0;
    e = loop->element;
    DisposeHandle(e->data);
    e->data = packed;
    return 1;
}

}  // namespace

// ---- Entry points ---------------------------------------------------------------------------------------

int16_t IsClassTX(ProcPtr classProc)
{
    // Bullet text counts as text too, and a null procedure is neither.
    return classProc && (classProc == ProcedureID(TXClass) || classProc == ProcedureID(TXBulletClass)) ? 1 : 0;
}

Boolean IsValidPackedTXHandle(Handle packed)
{
    // 22 bytes is the least a version 2 header takes: its last 4-byte field starts at 18.
    if (!IsValidHdl(packed) || GetHandleSize(packed) < 22)
        return false;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*packed);
    auto field = [&](int at) {
        int32_t v;
        // Copied byte by byte because the fields start at 2, 6, 10 and so on, which are not
        // aligned for a direct 32-bit read.
        std::memcpy(&v, p + at, 4);
        return v;
    };
    const int version = p[0];
    if (version != 2 && version != 3)
        return false;
    // A negative value in one of the header's fields makes the block invalid, whatever else it
    // holds.
    for (int at : {2, 6, 10, 14})
        if (field(at) < 0)
            return false;
    if (version == 2)
        return field(18) >= 0;
    // Version 3 has one more field, at 22, so it needs 22 + 4 = 26 bytes.
    return GetHandleSize(packed) >= 26 && field(18) >= 0 && field(22) >= 0;
}

// Unpacks an element's text into a new record that the caller must dispose. With unrotate set, the
// box-relative frames are moved to the upright box's place in the document; without it they stay
// at the origin.
TXHandle ExtractTX(DocWindow window, const ElementRec* element, int16_t unrotate)
{
    if (!element)
        return TXHandle();
    LargeRectRec r = element->bounds;
    if (unrotate)
        UnrotateLR(element, &r);
    TXHandle text = TXUnpack(window, element->data);
    if (!text)
        return TXHandle();
    TXRec* record = *text;
    if (unrotate) {
        // The vertical offset is added to the top: a box at top 5000 and left 1000 with an offset
        // of 256 moves a frame from 0,0 to 5256,1000. StuffNDisposeTX takes the same amounts off
        // again.
        r.top = int32_t(int64_t(r.top) + element->origin.v);   // stored values: wrapped, as offsets are
        OffsetLRect(&record->destRect, r.left, r.top);
        OffsetLRect(&record->frameRect, r.left, r.top);
        if (element->partId != 0)
            record->destRect.right = record->frameRect.right = r.right;
    } else if (const int16_t part = element->partId; part == 169 || part == -163 || part == -166 || part == -233) {
        // The frames still start at the origin here, so the right edge is the box's width and not
        // its document coordinate.
        record->destRect.right = record->frameRect.right = int32_t(int64_t(element->bounds.right) - element->bounds.left);
    }
    return text;
}

// Makes packed text with the default attributes; the caller owns the result. Only the rectangle's
// size matters, not its place, and null characters mean empty text.
Handle NewPackTXHandle(DocWindow window, const LargeRectRec* rect, const char* chars)
{
    if (!rect)
        return Handle();
    const FmtRecord run = DefaultRun();
    LargeRectRec r{};
    SetLRect(&r, 0, 0, int32_t(int64_t(rect->bottom) - rect->top), int32_t(int64_t(rect->right) - rect->left));
    const LargeRectRec rects[2] = {r, r};
    TXHandle text = TXNew(window, rects, &run, nullptr);
    if (!text)
        return Handle();
    (**text).flags |= kTXFlagSetUp | DefaultAlignment();
    Handle packed;
    // The record exists only to be packed, so it is disposed on success and on failure alike.
    if (!TXSet(text, chars ? chars : "", chars ? int32_t(std::strlen(chars)) : 0) || !(packed = TXPack(text))) {
        TXDispose(text);
        return Handle();
    }
    TXDispose(text);
    return packed;
}

// Moves the frames back to box-relative coordinates, packs the record and disposes it. The record
// is gone even when the result is null, so the caller must not use it afterwards.
Handle StuffNDisposeTX(TXHandle text, const LargeRectRec* rect, int32_t vOffset)
{
    if (!text)
        return Handle();
    TXRec& r = **text;
    const int32_t h = int32_t(-int64_t(rect->left)), v = int32_t(-(int64_t(rect->top) + vOffset));
    OffsetLRect(&r.frameRect, h, v);
    OffsetLRect(&r.destRect, h, v);
    // Selection and caret belong to the open edit and are not to be stored with the text.
    r.selStart = r.selEnd = 0;
    r.caretOn = r.caretValid = 0;
    Handle packed = TXPack(text);
    TXDispose(text);
    return packed;
}

Boolean InitATXClassObject(DocWindow window, ElementTableHandle table, int16_t index, const char* chars)
{
    // Gives an element its first packed text and resets its vertical offset. Whatever e->data held
    // is overwritten without being disposed, so the element must come without packed text of its
    // own.
    ElementRec* e = ElementOf(table, index);
    if (!e)
        return false;
    const LargeRectRec bounds = e->bounds;
    const bool bullet = e->classProc == ProcedureID(TXBulletClass) || e->type == kDrawingTypeTXBullet;
    // Bullet text stays engine text (its bullets are laid out by the engine); any other text is rich text.
    Handle placeholder = NewPackTXHandle(window, &bounds, bullet ? chars : "empty");
    if (!placeholder)
        return false;
    if (bullet) {
        e = ElementAt(table, index);
        e->origin.v = 0;
        e->data = placeholder;
        return true;
    }
    // The placeholder is unpacked again to get a record with the default attributes; it is made
    // rich, and then its word is replaced by the real characters.
    TXHandle text = TXUnpack(window, placeholder);
    DisposeHandle(placeholder);
    if (!text)
        return false;
    MakeRich(text);
    if (!SetTextContents(text, chars ? chars : "")) {
        TXDispose(text);
        return false;
    }
    SettleRichRecord(text);
    Handle packed = TXPack(text);
    TXDispose(text);
    if (!packed)
        return false;
    // Fetched again, as unpacking, converting and packing can all move memory.
    e = ElementAt(table, index);
    e->origin.v = 0;
    e->data = packed;
    return true;
}

void EAdjustTXObjectHeight(DocWindow window, ElementRec* element, int16_t fit)
{
    // Works only on text with a live record, because its frames have to move together with the
    // box.
    const TXHandle text = TXLiveRecord(element);
    if (!text)
        return;
    const int64_t needed = int64_t(CalcTotalHeight(text)) + element->origin.v;
    const int64_t current = int64_t(element->bounds.bottom) - element->bounds.top;
    // Without fit the box may grow but not shrink; with fit it follows the text both ways.
    if (needed < current && !fit)
        return;
    const LargeRectRec old = element->bounds;
    // Two points of slack are added: 7000 needed in a box of 6000 grows it by 1512, and 5000 with
    // fit set changes it by -488.
    const int64_t grow = needed - current + 512;
    for (int32_t* bottom : {&element->bounds.bottom, &element->defRect.bottom, &(**text).frameRect.bottom,
                            &(**text).destRect.bottom})
        *bottom = Wrap32(*bottom + grow);
    InvalXRect(window, &element->bounds);
    // A box that shrank leaves a strip below it that its new bounds do not cover.
    if (grow < 0)
        InvalXRect(window, &old);
}

void TXSetPackedFlags(DocWindow window, Handle* packed, uint16_t set, uint16_t clear)
{
    constexpr size_t kFlagsAt = 26 + 4;   // the record's image after the version 3 header's fields
    // In the current packing the two bytes are patched where they lie. Older packings are
    // unpacked, changed and packed again, which replaces the handle; that is why it is passed by
    // address.
    if (TXIsCurrentPacking(*packed)) {
        uint16_t flags;
        std::memcpy(&flags, **packed + kFlagsAt, sizeof flags);
        // Clearing comes after setting, so a bit given in both is cleared: set 3 and clear 1 turn
        // 0 into 2.
        flags = uint16_t((flags | set) & ~clear);
        std::memcpy(**packed + kFlagsAt, &flags, sizeof flags);
        return;
    }
    if (TXHandle text = TXUnpack(window, *packed)) {
        (**text).flags = uint16_t(((**text).flags | set) & ~clear);
        if (Handle repacked = TXPack(text)) {
            DisposeHandle(*packed);
            *packed = repacked;
        }
        TXDispose(text);
    }
}

// Finds the open record of an element, or an empty handle. An id that no longer names a valid
// block of exactly a TXRec's size is treated as none. The caller borrows the record.
TXHandle TXLiveRecord(const ElementRec* e)
{
    if (!e || e->polyOffset == 0)
        return TXHandle();
    const TXHandle h = TXHandle::FromId(uint32_t(e->polyOffset));
    return IsValidHdl(h) && GetHandleSize(h) == Size(sizeof(TXRec)) ? h : TXHandle();
}

int16_t TXEditedElement(DocWindow window, ElementTableHandle* table)
{
    // The caller's table is emptied as well when nothing is open in this window, so it cannot keep
    // an old value beside the -1.
    if (gEdited.index < 0 || gEdited.window != window) {
        if (table)
            *table = ElementTableHandle();
        return -1;
    }
    if (table)
        *table = gEdited.table;
    return gEdited.index;
}

int16_t TXBeginInPlaceEdit(DocWindow window, ElementTableHandle table, int16_t index)
{
    // An in-place edit that is still open is packed and closed first, since gEdited has room for
    // one.
    if (gEdited.index >= 0)
        TXEndInPlaceEdit(gEdited.window);
    ElementRec* e = ElementOf(table, index);
    if (!e)
        return 0;
    SetToolPalette(window, 0);
    e->flags |= kElemFlagSelected;
    TXHandle text = TXLiveRecord(e) ? TXLiveRecord(e) : ExtractTX(window, e, 1);
    if (!text)
        return 0;
    e = ElementAt(table, index);
    SetLiveRecord(e, text);
    // The packed bytes from before the edit are what TXEndInPlaceEdit compares the result with.
    gEdited = {window, table, index, true, HandleBytes(e->data)};
    SaveDrawUndo(window, kUndoAttributes);
    (**text).flags |= kTXFlagActive;
    (**text).selStart = (**text).selEnd = std::max((**text).textLength - 1, 0);
    InvalXRect(window, &ElementAt(table, index)->bounds);
    ShowTextRuler(window, table, index);   // tabs, indents and spacing are reached through it
    return 1;
}

void TXEndInPlaceEdit(DocWindow window)
{
    if (gEdited.index < 0 || !gEdited.inPlace || gEdited.window != window)
        return;
    const EditedElement edited = gEdited;
    // The edit is closed before anything else runs, so a call that comes back here during the
    // cleanup returns at once. The rest works from the local copy.
    gEdited = EditedElement{};
    HideTextRuler();
    ElementRec* e = ElementOf(edited.table, edited.index);
    const TXHandle text = e ? TXLiveRecord(e) : TXHandle();
    if (!text)
        return;
    // Taken off the element first, because StuffNDisposeTX disposes the record below.
    SetLiveRecord(e, TXHandle());
    (**text).flags &= ~kTXFlagActive;
    (**text).flags |= kTXFlagEdited;
    LargeRectRec u = e->bounds;
    UnrotateLR(e, &u);
    if (Handle packed = StuffNDisposeTX(text, &u, e->origin.v)) {
        e = ElementAt(edited.table, edited.index);
        // The edited mark alone is no change.
        Handle unmarked = packed;
        TXSetPackedFlags(window, &unmarked, 0, kTXFlagEdited);
        const bool changed = HandleBytes(unmarked) != edited.before;
        // The mark was removed only for the comparison; the text that is stored carries it again.
        TXSetPackedFlags(window, &unmarked, kTXFlagEdited, 0);
        DisposeHandle(e->data);
        e->data = unmarked;
        if (changed)
            SetDirty(1);
        else
            CommitUndo(window);
        InvalXRect(window, &e->bounds);
    }
    TossEmptyTX(window);
}

// A key for the text edited in place: typing, deleting, the arrows; Escape and Enter end the edit.
int16_t KeyProc(DocWindow window, const TXKeyRec* key)
{
    // Answers 0 unless this window has a text open in place, which tells the caller that the key
    // was not used.
    ElementRec* e = key && gEdited.inPlace && gEdited.window == window ? ElementOf(gEdited.table, gEdited.index)
                                                                        : nullptr;
    const TXHandle text = e ? TXLiveRecord(e) : TXHandle();
    if (!text)
        return 0;
    constexpr uint32_t kEscape = 53, kEnter = 76, kLeft = 123, kRight = 124, kDown = 125, kUp = 126;
    constexpr uint32_t kForwardDelete = 117, kHome = 115, kEnd = 119;
    // With Shift held, the arrows, Home and End extend the selection instead of moving the caret.
    const int16_t extend = (key->modifiers & shiftKey) ? 1 : 0;
    switch (key->keyCode) {
    case kEscape:
    case kEnter: TXEndInPlaceEdit(window); return 1;
    case kLeft: TXNavigation(text, 28, extend); break;
    case kRight: TXNavigation(text, 29, extend); break;
    case kUp: TXNavigation(text, 30, extend); break;
    case kDown: TXNavigation(text, 31, extend); break;
    case kHome: TXNavigation(text, 1, extend); break;
    case kEnd: TXNavigation(text, 4, extend); break;
    case kForwardDelete:
        // With no selection the character after the caret is selected first, so that the backspace
        // sent next removes it: a caret at 3 becomes the selection 3 to 4.
        if ((**text).selStart == (**text).selEnd && (**text).selEnd < (**text).textLength - 1)
            ++(**text).selEnd;
        TXKey(text, 8);
        break;
    default: TXKey(text, key->character); break;
    }
    // Typing can change any line, so the whole box is redrawn. The element is looked up again
    // because the key may have moved memory.
    InvalXRect(window, &ElementAt(gEdited.table, gEdited.index)->bounds);
    return 1;
}

int16_t PasteInPlace(DocWindow window)
{
    // Takes effect under the same conditions as a key: a text open in place in this very window.
    ElementRec* e = gEdited.inPlace && gEdited.window == window ? ElementOf(gEdited.table, gEdited.index) : nullptr;
    const TXHandle text = e ? TXLiveRecord(e) : TXHandle();
    if (!text)
        return 0;
    TXEdit(text, 2);
    InvalXRect(window, &ElementAt(gEdited.table, gEdited.index)->bounds);
    return 1;
}

int16_t TextClickProc(DocWindow window, const ClickRec* click)
{
    // With nothing open the index is -1 and the lookup gives null. The click is then reported as
    // handled without doing anything.
    ElementRec* e = gEdited.window == window ? ElementOf(gEdited.table, gEdited.index) : nullptr;
    const TXHandle text = e ? TXLiveRecord(e) : TXHandle();
    if (!text || !click)
        return 1;
    LargePointRec at{};
    LocalToLarge(window, click->where, &at);
    TXClick(text, at.v, at.h, click);
    InvalXRect(window, &ElementAt(gEdited.table, gEdited.index)->bounds);
    return 1;
}

// The message decides what data points to, so each case casts it to its own type. Null data is
// stopped either here or at the start of the handler. Messages without a case go on to
// ElementClass, the general behaviour that text elements build on.
int16_t TXClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgCanFlip:
        return 0;
    case kMsgKey:
        return KeyProc(window, static_cast<const TXKeyRec*>(data));
    case kMsgTextClick:
        return TextClickProc(window, static_cast<const ClickRec*>(data));
    case kMsgDraw:
        return data ? TXDrawElement(window, static_cast<ElementRec*>(data)) : int16_t(0);
    case kMsgCreate:
    case kMsgCreateAndPaste:
        return data ? CreateProc(message, window, static_cast<TrackerRec*>(data)) : int16_t(0);
    case kMsgSelect: {
        auto* m = static_cast<ElementMsgRec*>(data);
        // Selecting a text element opens it in the rich-text editor, as an existing box that keeps
        // an undo step.
        return m ? EditProc(window, m->table, m->index, false, false) : int16_t(0);
    }
    case kMsgSetAttributes:
        return AttribProc(window, static_cast<AttribChangeRec*>(data));
    case kMsgGetAttributes:
        return GetAttribProc(static_cast<AttribChangeRec*>(data));
    case kMsgCollect:
        return 1;
    case kMsgSetup: {
        auto* t = static_cast<TrackerRec*>(data);
        if (!t)
            return 0;
        // While a new box is being dragged out, it is tracked as a plain rectangle; CreateProc
        // makes it a text element afterwards.
        t->image.defRect = t->startRect;
        t->image.classProc = ProcedureID(RectClass);
        return 1;
    }
    case kMsgSize:
        return data ? SizeProc(window, static_cast<TrackerRec*>(data)) : int16_t(0);
    case kMsgSizeSetup:
        return data ? SizeSetupProc(window, static_cast<ElementTrackRec*>(data)) : int16_t(0);
    case kMsgResize:
    case kMsgGroupResize:
        return ResizeProc(message, window, static_cast<ElementTrackRec*>(data));
    case kMsgOffset:
        return MoveProc(window, static_cast<ElementTrackRec*>(data));
    case kMsgRotate:
        return RotateProc(window, static_cast<ElementMsgRec*>(data));
    case kMsgHilite:
        return HiliteProc(window, static_cast<ElementMsgRec*>(data));
    case kMsgSetFont:
        return SetFontProc(window, static_cast<ElementLoopRec*>(data));
    case kMsgMenuCommand:
        // The page's paste into the text edited in place (the rich-text editor is modal and pastes itself).
        return data && *static_cast<const uint32_t*>(data) == kPasteCommand ? PasteInPlace(window) : int16_t(0);
    default:
        return ElementClass(message, window, data);
    }
}
