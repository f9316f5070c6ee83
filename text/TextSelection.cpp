// TextSelection.cpp - between points and byte offsets of a laid-out text: hit-testing, the position of an
// offset, words, the selection and its highlight (a QuickDraw region inverted in the hilite mode), the caret
// and its blinking, and the tracking of a click. An offset never falls inside a double-byte character.
#include "text/TextEngine.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "text/TextEnginePrivate.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kTab = 9, kReturn = 13, kSpace = 32;

// Line index, held to the record's lines.
LnRecord LineOf(const TXRec& r, int32_t index)
{
    // The index lineCount itself is let through: TXMakeSelRgn reads the start of the line after
    // the last visible one as the end of the visible text.
    return TXStoredLine(r, std::clamp<int32_t>(index, 0, r.lineCount));
}

bool IsWordBreakChar(uint8_t c)
{
    return c == kTab || c == kReturn || c == kSpace;
}

// Whether drawing may go to the record's window (or the port its caller prepared).
bool MayDraw(const TXRec& r)
{
    return (r.window || (r.flags & kTXFlagSetUp)) && !(r.flags & kTXFlagNoDraw);
}

// Sets up drawing in the record's window for the length of a scope. It does nothing when the
// record has no window or its flags say that drawing is set up already. The decision is stored, so
// the clean-up matches the set-up even if the record changes in between.
class DrawingSetUp {
public:
    explicit DrawingSetUp(const TXRec& r) : on_(r.window && !(r.flags & kTXFlagSetUp))
    {
        if (on_)
            SetupDrawing(r.window, 0);
    }
    ~DrawingSetUp()
    {
        if (on_)
            CleanupDrawing();
    }
    DrawingSetUp(const DrawingSetUp&) = delete;
    DrawingSetUp& operator=(const DrawingSetUp&) = delete;

private:
    bool on_;
};

// The QuickDraw rectangle of a large one in the record's window, one pixel wide at least.
Rect LocalRect(DocWindow window, const LargeRectRec& r)
{
    Rect q;
    LargeRectToRect(window, &r, &q);
    // This gives an empty selection, whose left and right edges coincide, a visible bar.
    if (q.right <= q.left)
        q.right = int16_t(q.left + 1);
    return q;
}

}  // namespace

// ---- Offsets and points ----------------------------------------------------------------------------------------

int32_t TXWhichLine(const TXRec* r, int32_t offset)
{
    offset = std::max(offset, 0);
    int32_t lo = 0, hi = std::max<int16_t>(r->lineCount, 1);
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        if (LineOf(*r, mid).start <= offset)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// Whether the offset would split a double-byte character. The two ends of the text never do.
bool TXIsInsideChar(const TXRec* r, int32_t offset)
{
    if (offset <= 0 || offset >= r->textLength)
        return false;
    // Double-byte text is read from the start of the offset's line, which starts a character.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*r->hText);
    int32_t i = LineOf(*r, TXWhichLine(r, offset)).start;
    i = std::clamp(i, 0, offset);
    int32_t runIndex = 0, runEnd = 0;
    TextStyleRef style = nullptr;
    while (i < offset) {
        // The style is looked up again only when the walk reaches the end of a run. The search
        // finds the last run starting at or before i, and the run lasts until the next one starts
        // or the text ends.
        if (!style || i >= runEnd) {
            int32_t lo = 0, hi = r->formatCount;
            while (hi - lo > 1) {
                const int32_t mid = (lo + hi) / 2;
                FmtRecord run;
                std::memcpy(&run, *r->hFormats + sizeof(FmtRecord) * size_t(mid), sizeof run);
                (run.start <= i ? lo : hi) = mid;
            }
            runIndex = lo;
            FmtRecord run, next;
            std::memcpy(&run, *r->hFormats + sizeof(FmtRecord) * size_t(runIndex), sizeof run);
            runEnd = r->textLength;
            if (runIndex + 1 < r->formatCount) {
                std::memcpy(&next, *r->hFormats + sizeof(FmtRecord) * size_t(runIndex + 1), sizeof next);
                runEnd = next.start;
            }
            style = TextStyleFor(TXPieceStyle(run));
        }
        // A character takes a second byte only if that byte lies before the text's last one. With
        // textLength 10, a character at 7 may take two bytes, but one at 8 counts as one.
        i += i + 1 < r->textLength - 1 ? TextCharBytes(style, bytes[i]) : 1;
    }
    // Stepping over the offset means it was inside a character. With a double-byte character at 4,
    // i goes from 4 to 6: offset 5 is inside, offset 6 is not.
    return i > offset;
}

// Finds the line from v, measures it, then picks the character boundary nearest to h. The
// charOffset it gives counts from the start of the text.
void TXScreenToChar(TXWorkRec* work, int32_t v, int32_t h, TXCharPosRec* result)
{
    const TXRec& r = work->tx;
    const int32_t line = TXPointToLine(&r, v);
    LargeRectRec bounds;
    TXLineBound(&r, line, &bounds);
    TXTextLock lock(work);
    work->formatIndex = -1;
    TXMeasureStoredLine(work, line);
    if (!(r.flags & kTXFlagAlignMask))
        work->visibleChars = work->lineChars;   // flush-left lines keep their trailing blanks hittable
    const int32_t x0 = TXCalcTextStart(work, true);
    // Has to come after measuring and before the widths are read, so that hits on a justified line
    // use the padded positions.
    if ((r.flags & kTXFlagAlignMask) == kTXFlagJustify && work->spaceExtra)
        TXPadSpaces(work);
    const bool japanese = work->style && TextStyleIsTwoByte(work->style);
    int32_t answer = -1;
    int64_t left = x0;
    // Advances are running totals from the line's start, so each pass compares h with the middle
    // of one character. With x0 at 100 and advances 10 and 20, h = 104 lies before the middle at
    // 105 and gives 0, while h = 106 gives 1.
    for (int32_t k = 0; k < work->visibleChars; ++k) {
        const int64_t right = int64_t(x0) + work->widths[size_t(k)].advance;
        if ((left + right) / 2 >= h) {
            answer = k;
            const int32_t width = work->widths[size_t(k)].advance - (k > 0 ? work->widths[size_t(k - 1)].advance : 0);
            // In double-byte text a character of no width is taken for a second byte, and the
            // answer moves off it. With advances 12 and 12 from x0 = 0, h = 8 lands on k = 1 and
            // becomes 2, the offset after the character. On the last visible one it goes back to k
            // - 1, as nothing visible follows.
            if (japanese && k > 0 && width == 0)
                answer = k == work->visibleChars - 1 ? k - 1 : k + 1;
            break;
        }
        left = right;
    }
    // The point lies right of every middle. The line's last character is given rather than the
    // offset after it, which would already belong to the next line.
    if (answer < 0)
        answer = work->visibleChars > 0 ? std::max(work->lineChars - 1, 0) : 0;
    result->charRect = bounds;
    result->lineIndex = line;
    result->charOffset = work->line.start + answer;
}

// The reverse of TXScreenToChar: measures the offset's line and gives the left and right edges of
// the character there.
void TXCharToScreen(TXWorkRec* work, int32_t offset, TXCharPosRec* result)
{
    const TXRec& r = work->tx;
    const int32_t line = TXWhichLine(&r, offset);
    LargeRectRec bounds;
    TXLineBound(&r, line, &bounds);
    TXTextLock lock(work);
    work->formatIndex = -1;
    TXMeasureStoredLine(work, line);
    const int32_t x0 = TXCalcTextStart(work, true);
    if ((r.flags & kTXFlagAlignMask) == kTXFlagJustify && work->spaceExtra)
        TXPadSpaces(work);
    const int32_t rel = std::max(0, offset - work->line.start);
    const int32_t measured = int32_t(work->widths.size());
    // A character starts where the one before it ends. With advances 10, 25 and 31, rel 1 spans x0
    // + 10 to x0 + 25. Past the measured characters both edges stay at x0 + 31, and before the
    // first the advance is 0.
    auto runningAt = [&](int32_t k) {
        return k < 0 || measured == 0 ? 0 : work->widths[size_t(std::min(k, measured - 1))].advance;
    };
    // Counts from the start of the line here, unlike the charOffset from TXScreenToChar.
    result->charOffset = rel;
    result->lineIndex = line;
    result->charRect.top = bounds.top;
    result->charRect.bottom = TXClamp32(int64_t(bounds.top) + work->line.height);
    result->charRect.left = TXClamp32(int64_t(x0) + runningAt(rel - 1));
    result->charRect.right = TXClamp32(int64_t(x0) + runningAt(rel));
}

// A tab, return or space is a word of its own. Otherwise the range grows both ways until it meets
// one, and stops before the text's last byte. In "ab cd" with one closing byte, offset 3 gives 3
// to 5 and offset 2 gives 2 to 3. Bytes can be compared singly because second bytes in Shift-JIS
// are never below 0x40.
void TXFindWord(TXWorkRec* work, int32_t offset, int32_t* start, int32_t* end)
{
    const TXRec& r = work->tx;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*r.hText);
    offset = std::clamp(offset, 0, std::max(r.textLength - 1, 0));
    if (IsWordBreakChar(bytes[offset])) {
        *start = offset;
        *end = offset + 1;
        return;
    }
    int32_t s = offset;
    while (s > 0 && !IsWordBreakChar(bytes[s - 1]))
        --s;
    int32_t e = offset;
    while (e < r.textLength - 1 && !IsWordBreakChar(bytes[e]))
        ++e;
    *start = s;
    *end = e;
}

// ---- The highlight ------------------------------------------------------------------------------------------

int16_t TXCalcVis(TXWorkRec* work)
{
    // The visible part is where the window's active rectangle meets the text's box; without a
    // window state the whole box counts. No overlap returns 0, and TXCaret then draws nothing.
    LargeRectRec active = work->tx.destRect;
    if (WStateHandle state = GetWindowState(work->tx.window)) {
        const Rect a = (**state).activeRect;
        RectToLargeRect(work->tx.window, &a, &active);
    }
    LargeRectRec meet;
    if (!SectLRect(&active, &work->tx.destRect, &meet))
        return 0;
    return TXCalcVisLines(work, &meet);
}

// Builds the highlight in work->selRgn from up to three rectangles. The first and last visible
// lines in work must be set beforehand, which is why TXCaret calls TXCalcVis first.
void TXMakeSelRgn(TXWorkRec* work)
{
    SetEmptyRgn(work->selRgn);
    const TXRec& r = work->tx;
    if (r.lineCount <= 0)
        return;
    const int32_t s = std::min(r.selStart, r.selEnd), e = std::max(r.selStart, r.selEnd);
    const int32_t firstStart = LineOf(r, work->firstVisLine).start;
    const int32_t lastEnd = LineOf(r, work->lastVisLine + 1).start;
    // Leaves the region empty when the selection lies outside the visible lines. A caret at
    // textLength - 1 is exempt, because it can sit at or past the end of the last visible line.
    if (e < firstStart || (s >= lastEnd && !(s == e && s == r.textLength - 1)))
        return;
    TXCharPosRec from, to;
    // TXCharToScreen overwrites the line measurements in the record it is given, so a scratch one
    // keeps the caller's intact.
    TXWorkRec* scratch = TXNewWork();
    scratch->tx = r;
    TXCharToScreen(scratch, s, &from);
    TXCharToScreen(scratch, e, &to);
    TXDisposeWork(scratch);
    RgnHandle piece = NewRgn();
    auto add = [&](const LargeRectRec& lr) {
        Rect q = LocalRect(r.window, lr);
        RectRgn(piece, &q);
        UnionRgn(work->selRgn, piece, work->selRgn);
    };
    if (from.lineIndex == to.lineIndex) {
        add({from.charRect.top, from.charRect.left, from.charRect.bottom, to.charRect.left});
    } else {
        // Over several lines, the first is covered from the selection's start to the box's right
        // edge, and the last from the box's left edge to the selection's end.
        add({from.charRect.top, from.charRect.left, from.charRect.bottom, r.destRect.right});
        if (to.lineIndex > from.lineIndex + 1)
            add({from.charRect.bottom, r.destRect.left, to.charRect.top, r.destRect.right});
        add({to.charRect.top, r.destRect.left, to.charRect.bottom, to.charRect.left});
    }
    DisposeRgn(piece);
}

void SetColorForInvert(const TXRec* r, int32_t start, int32_t end)
{
    WStateHandle state = GetWindowState(r->window);
    if (state)
        QVSendMessage((**state).classProc, kMsgSetTextColors, r->window, nullptr);
    const bool outline = state && (**state).classProc == ProcedureID(OutlinerClass);
    // An empty selection gets a plain inversion, except in outliner windows, where it takes the
    // highlight colour too.
    if (start != end || outline) {
        RGBColor hilite;
        LMGetHiliteRGB(&hilite);
        HiliteColor(&hilite);
        // Highlighting is switched on by clearing the bit, not setting it. QuickDraw sets it again
        // after the next drawing operation, so this has to be repeated before every inversion.
        LMSetHiliteMode(uint8_t(LMGetHiliteMode() & ~(1 << pHiliteBit)));
    }
}

// Inverts the selection's region, so a second call over the same pixels takes the highlight away
// again. Recalcing holds the caller's value for the duration and is then restored.
void TXCaret(TXWorkRec* work, int16_t recalculating)
{
    const int16_t saved = Recalcing;
    Recalcing = recalculating;
    if (TXCalcVis(work)) {
        TXMakeSelRgn(work);
        SetColorForInvert(&work->tx, work->tx.selStart, work->tx.selEnd);
        TXFlushDrawing();
        InvertRgn(work->selRgn);
    }
    Recalcing = saved;
}

// ---- The caret ---------------------------------------------------------------------------------------------

void TXCalcCaret(TXHandle text)
{
    if (!TXRecordIsSound(text))
        return;
    TXRec& r = **text;
    if (r.selStart != r.selEnd)
        return;
    TXWorkRec* work = TXNewWork();
    work->tx = r;
    TXCharPosRec at;
    TXCharToScreen(work, r.selStart, &at);
    TXDisposeWork(work);
    // The stored rectangle has no width; LocalRect widens it to one pixel for drawing.
    at.charRect.right = at.charRect.left;
    (**text).caretRect = at.charRect;
}

// Inverts the caret's pixels, so one call shows it and the next hides it. It leaves caretOn alone;
// callers have to keep that in step.
void TXDrawBar(TXHandle text)
{
    if (!TXRecordIsSound(text))
        return;
    const TXRec& r = **text;
    if (r.selStart != r.selEnd)
        return;
    Rect q = LocalRect(r.window, r.caretRect);
    q.right = int16_t(q.left + 1);
    TXFlushDrawing();
    InvertRect(&q);
}

void TXIdle(TXHandle text)
{
    if (!TXRecordIsSound(text) || (**text).selStart != (**text).selEnd)
        return;
    // whatWindow is shared state, so it points to the text's window just for this call and is put
    // back at the end.
    const DocWindow saved = whatWindow;
    whatWindow = (**text).window;
    // TXClick clears caretValid, and the caret's place is then worked out here before it is next
    // drawn.
    if (!(**text).caretValid) {
        TXCalcCaret(text);
        (**text).caretValid = 1;
    }
    const uint32_t now = TickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32. When drawing is not allowed, caretOn and caretTime stay as they are.
    if (now - (**text).caretTime >= GetCaretTime() && MayDraw(**text)) {
        DrawingSetUp setUp(**text);
        (**text).caretOn = uint8_t(!(**text).caretOn);
        TXDrawBar(text);
        (**text).caretTime = now;
    }
    whatWindow = saved;
}

int16_t TXMoveCaret(TXHandle text, int32_t offset)
{
    if (!TXRecordIsSound(text))
        return 0;
    {
        DrawingSetUp setUp(**text);
        TXRec& r = **text;
        if (r.caretOn) {
            if (r.selStart == r.selEnd && r.selStart == offset && r.caretValid) {
                if (MayDraw(r))
                    TXDrawBar(text);
            }
            (**text).caretOn = uint8_t(!(**text).caretOn);
        }
    }
    (**text).selStart = (**text).selEnd = std::clamp(offset, 0, std::max((**text).textLength - 1, 0));
    // The selection must already be collapsed at this point, as TXCalcCaret does nothing for a
    // range.
    TXCalcCaret(text);
    return 1;
}

// ---- The selection ---------------------------------------------------------------------------------------------

void TXSetSelect(TXHandle text, int32_t start, int32_t end)
{
    if (!TXRecordIsSound(text))
        return;
    Recalcing = 0;
    const DocWindow saved = whatWindow;
    whatWindow = (**text).window;
    const int32_t last = std::max((**text).textLength - 1, 0);
    start = std::clamp(start, 0, last);
    end = std::clamp(end, 0, last);
    // Both ends move forward off the second byte of a character, so with a double-byte character
    // at 4, a start of 5 becomes 6. The last offset is the limit.
    while (start < last && TXIsInsideChar(*text, start))
        ++start;
    while (end < last && TXIsInsideChar(*text, end))
        ++end;
    TXRec& r = **text;
    r.selStart = start;
    r.selEnd = end;
    r.caretValid = 1;
    if (start == end)
        TXCalcCaret(text);
    if ((**text).flags & kTXFlagActive) {
        (**text).caretOn = 1;
        // The keyboard follows the script of the text at the selection's start, and is switched
        // only when it differs. Inactive texts leave the keyboard alone.
        const ScriptCode script = ScriptCode(TxGetScriptCodeForInsertion(text, start));
        if (GetScriptManagerVariable(smKeyScript) != script)
            KeyScript(script);
    }
    if (MayDraw(**text)) {
        // A copy of the box, as the record is reached through a handle and both calls below need
        // the rectangle.
        const LargeRectRec dest = (**text).destRect;
        {
            // This set-up is ended by its own scope before TXDraw runs.
            DrawingSetUp setUp(**text);
            EraseLRect((**text).window, &dest);
        }
        TXDraw(text, &dest);
    }
    Recalcing = 0;
    whatWindow = saved;
}

// Tracks the mouse until the button is released, reselecting as it moves. A rich text returns 1 at
// once, with its selection unchanged.
int16_t TXClick(TXHandle text, int32_t v, int32_t h, const ClickRec* click)
{
    if (!TXRecordIsSound(text))
        return 0;
    if ((**text).flags & kTXFlagRichText)
        return 1;
    const bool doubleClick = click && click->clickCount == 2;
    const bool extend = click && (click->modifiers & 0x200) && !doubleClick;
    // TXSetSelect changes the record during the drag, so the window and the original selection are
    // taken from this copy.
    const TXRec before = **text;
    {
        DrawingSetUp setUp(before);
        Recalcing = 1;
        int32_t anchorLo = -1, anchorHi = -1;
        if (extend) {
            TXWorkRec* work = TXNewWork();
            work->tx = before;
            TXCharPosRec hit;
            TXScreenToChar(work, v, h, &hit);
            TXDisposeWork(work);
            // The end that stays put when extending. From a selection of 10 to 20, a click at 5
            // anchors at 20 and gives 5 to 20; a click at 25 anchors at 10 and gives 10 to 25.
            anchorLo = anchorHi = hit.charOffset < before.selStart ? before.selEnd : before.selStart;
        }
        int32_t lo = -1, hi = -1;
        Point mouse{int16_t(0), int16_t(0)};
        LargePointRec at{v, h};
        for (bool first = true;; first = false) {
            TXWorkRec* work = TXNewWork();
            work->tx = **text;
            TXCharPosRec hit;
            TXScreenToChar(work, at.v, at.h, &hit);
            int32_t newLo = hit.charOffset, newHi = hit.charOffset;
            // At the text's last offset there is no word to take, so a double click there just
            // sets the caret.
            if (doubleClick && hit.charOffset < work->tx.textLength - 1)
                TXFindWord(work, hit.charOffset, &newLo, &newHi);
            TXDisposeWork(work);
            // Reselecting redraws the whole text, so it is skipped while the hit stays the same.
            // The initial -1 values make the first pass always select.
            if (newLo != lo || newHi != hi) {
                lo = newLo;
                hi = newHi;
                // Without extending, the first hit becomes the anchor. After a double click that
                // is a whole word, so the drag goes on word by word.
                if (anchorLo < 0) {
                    anchorLo = lo;
                    anchorHi = hi;
                }
                // The anchor word stays selected in both directions. Anchored at 10 to 15,
                // dragging back to a word at 3 to 7 selects 3 to 15, and forward to 20 to 24
                // selects 10 to 24.
                if (lo < anchorLo)
                    TXSetSelect(text, lo, anchorHi);
                else
                    TXSetSelect(text, anchorLo, hi);
            }
            (void)first;
            // Tested after the first pass, so a click released at once still sets the selection.
            if (!StillDown())
                break;
            GetMouse(&mouse);
            LargePointRec large;
            // GetMouse gives the port's local coordinates, whereas TXScreenToChar expects large
            // ones.
            LocalToLarge(before.window, mouse, &large);
            at = large;
        }
    }
    TXRec& r = **text;
    r.caretOn = r.selStart == r.selEnd ? 0 : 1;
    r.flags &= uint16_t(~kTXFlagTypingFormat);
    // Makes TXIdle work out the caret's place again before its next blink.
    r.caretValid = 0;
    Recalcing = 0;
    if (click && click->window)
        if (WStateHandle state = GetWindowState(click->window))
            QVSendMessage((**state).classProc, kMsgCalcText, click->window, nullptr);
    return 1;
}
