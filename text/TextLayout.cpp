// TextLayout.cpp - line layout: measuring a line byte by byte in its runs' formats, breaking it at the wrap
// width, resolving its tab stops, its heights; the driver that lays out a whole text, or after an edit only
// the lines from the first changed one until the new lines meet the old ones again, drawing each changed
// line as it goes.
//
// Partial layout keeps the old line records before the first dirty line where they are, lays out new lines
// until one ends where an old line (shifted by the edit) starts, and splices: the line handle ends up holding
// the kept records, the new ones and the old ones from the meeting point, shifted.
#include "text/TextEngine.h"

#include "drawing/core/DrawingSetup.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "text/BulletText.h"
#include "text/TextEnginePrivate.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

uint32_t TXLinesLaidOut = 0;

namespace {

constexpr uint8_t kTab = 9, kReturn = 13, kSpace = 32, kHyphen = 45;

// 2 for a tab; 1 for a return, space or hyphen; 0 else.
int IsBreakChar(uint8_t c)
{
    return c == kTab ? 2 : (c == kReturn || c == kSpace || c == kHyphen) ? 1 : 0;
}

int16_t WhichFmt(const TXRec& r, int32_t offset)
{
    if (offset >= r.textLength)
        return int16_t(r.formatCount - 1);
    int32_t lo = 0, hi = r.formatCount;
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        int32_t start;
        std::memcpy(&start, *r.hFormats + sizeof(FmtRecord) * size_t(mid), sizeof start);
        if (start <= offset)
            lo = mid;
        else
            hi = mid;
    }
    return int16_t(lo);
}

int32_t RunStart(const TXRec& r, int32_t index)
{
    if (index >= r.formatCount)
        return r.textLength;
    int32_t start;
    std::memcpy(&start, *r.hFormats + sizeof(FmtRecord) * size_t(index), sizeof start);
    return start;
}

// The heights of lines [from, to) added up.
int64_t HeightOfLines(const TXRec& r, int32_t from, int32_t to)
{
    const char* at = *r.hLines + offsetof(LnRecord, height);
    int64_t total = 0;
    for (int32_t i = from; i < to; ++i) {
        int32_t height;
        std::memcpy(&height, at + sizeof(LnRecord) * size_t(i), sizeof height);
        total += height;
    }
    return total;
}

// The remembered top (TXTopOfLine): of line `line` of the lines in `lines`; line -1 when there is none.
struct TopMemo {
    Handle lines;
    int32_t line = -1;
    int64_t top = 0;
};
TopMemo gTopMemo;

TabRecord TabAt(const TXRec& r, int32_t index)
{
    TabRecord tab;
    std::memcpy(&tab, *r.hRuler + sizeof(RuleRecord) + sizeof(TabRecord) * size_t(index), sizeof tab);
    return tab;
}

// The tab stops layout reads: none in bullet text (its bullet block follows the ruler head), else the ruler's
// count, never more than its handle holds.
int32_t StopCount(const TXRec& r)
{
    if (r.flags & kTXFlagBullet)
        return 0;
    const int64_t room = (int64_t(GetHandleSize(r.hRuler)) - int64_t(sizeof(RuleRecord))) / int64_t(sizeof(TabRecord));
    return int32_t(std::clamp<int64_t>(TXRulerHead(r).tabCount, 0, std::max<int64_t>(room, 0)));
}

bool StartsParagraph(const TXWorkRec* work, int32_t offset)
{
    return offset == 0 || TXByte(work, offset - 1) == kReturn;
}

// The widths a layout gives the first and the other lines of a paragraph, and the first-line indent.
struct LineWidths {
    int32_t first = 0, other = 0, indent = 0;
};

LineWidths WidthsFor(const TXWorkRec* work, int32_t paragraph)
{
    const TXRec& r = work->tx;
    const RuleRecord ruler = TXRulerHead(r);
    const int64_t w = int64_t(r.destRect.right) - r.destRect.left;
    LineWidths out;
    BulletLevelRec level;
    if ((r.flags & kTXFlagBullet) && BulletLevelOf(r.hRuler, paragraph, &level, nullptr)) {
        out.first = TXClamp32(w - ruler.rightMargin - level.firstIndent);
        out.other = TXClamp32(w - level.restIndent - ruler.rightMargin);
        out.indent = level.firstIndent;
        return out;
    }
    out.other = TXClamp32(w - ruler.leftMargin - ruler.rightMargin);
    out.first = TXClamp32(int64_t(out.other) - ruler.firstIndent);
    out.indent = ruler.firstIndent;
    return out;
}

// The window's class procedure is asked to set the colours text is erased and drawn over.
void SetTextColors(DocWindow window)
{
    if (WStateHandle state = GetWindowState(window))
        QVSendMessage((**state).classProc, kMsgSetTextColors, window, nullptr);
}

// Erases the band from top to bottom across the horizontal extent of frameRect.
void EraseBand(const TXRec& r, int32_t top, int32_t bottom)
{
    const LargeRectRec band{top, r.frameRect.left, bottom, r.frameRect.right};
    EraseLRect(r.window, &band);
}

}  // namespace

int64_t TXTopOfLine(const TXRec& r, int32_t line)
{
    line = std::clamp<int32_t>(line, 0, std::max<int16_t>(r.lineCount, 0));
    TopMemo& m = gTopMemo;
    int64_t top;
    if (m.lines == r.hLines && m.line >= 0 && m.line <= r.lineCount && std::abs(line - m.line) < line)
        top = line >= m.line ? m.top + HeightOfLines(r, m.line, line) : m.top - HeightOfLines(r, line, m.line);
    else
        top = HeightOfLines(r, 0, line);
    m = {r.hLines, line, top};
    return top;
}

int32_t TXLineAtHeight(const TXRec& r, int64_t v, int64_t* top)
{
    const int32_t count = std::max<int16_t>(r.lineCount, 0);
    if (count == 0) {
        *top = 0;
        return 0;
    }
    // From the remembered line when it lies above v, else from the first line.
    int32_t i = 0;
    int64_t at = 0;
    const TopMemo& m = gTopMemo;
    if (m.lines == r.hLines && m.line >= 0 && m.line < count && m.top < v) {
        i = m.line;
        at = m.top;
    }
    for (; i < count - 1; ++i) {
        const int64_t bottom = at + TXStoredLine(r, i).height;
        if (bottom >= v)
            break;
        at = bottom;
    }
    gTopMemo = {r.hLines, i, at};
    *top = at;
    return i;
}

void TXLinesChanged(Handle lines, int32_t from)
{
    if (gTopMemo.lines == lines && gTopMemo.line > from)
        gTopMemo.line = -1;
}


TXTextLock::TXTextLock(TXWorkRec* work) : work_(work), text_(work->tx.hText), previous_(work->textPtr)
{
    state_ = HGetState(text_);
    HLock(text_);
    work_->textPtr = reinterpret_cast<const uint8_t*>(*text_);
}

TXTextLock::~TXTextLock()
{
    HSetState(text_, state_);
    work_->textPtr = previous_;
}

// ---- Measuring a line ----------------------------------------------------------------------------------------

int32_t TXGetCharWidth(TXWorkRec* work, int32_t offset, int32_t* length)
{
    const uint8_t* p = work->textPtr + offset;
    if (*p == kReturn) {
        *length = 1;
        return 0;
    }
    // A character never spans a run's end or the closing space.
    const int32_t runEnd = RunStart(work->tx, work->formatIndex + 1);
    const int32_t limit = std::min(runEnd, work->tx.textLength - 1);
    return TextCharWidth(work->style, p, std::max(limit - offset, 1), length);
}

int32_t TXGetWidths(TXWorkRec* work, int32_t start, int16_t format, int32_t wrapWidth)
{
    const TXRec& r = work->tx;
    work->widths.clear();
    work->widthsStart = start;
    work->widthsCount = 0;
    if (work->formatIndex != format || !work->style)
        TXSetFormat(work, format);
    if (start >= r.textLength)
        return r.textLength;
    int32_t runEnd = RunStart(r, work->formatIndex + 1);
    int64_t x = 0;
    int32_t p = start;
    while (p < r.textLength) {
        while (p >= runEnd && work->formatIndex < r.formatCount - 1) {
            TXSetFormat(work, int16_t(work->formatIndex + 1));
            runEnd = RunStart(r, work->formatIndex + 1);
        }
        const uint8_t c = TXByte(work, p);
        int32_t n = 1, width = 0;
        if (c != kReturn && p != r.textLength - 1)
            width = TXGetCharWidth(work, p, &n);
        x += width;
        if (x >= wrapWidth && p != start)
            break;   // the first byte of a line is always taken
        TXCharMeasure m{width, work->curAscent, work->curHeight, 0};
        if (work->format.baseline > 0) {
            m.charAscent += work->format.baseline;
            m.charHeight += work->format.baseline;
        } else if (work->format.baseline < 0) {
            m.charDescentExtra = -work->format.baseline;
        }
        if (work->format.shadow[3]) {
            const int32_t s = -int32_t(int8_t(work->format.shadow[2])) * 256;
            if (s > 0) {
                m.charAscent += s;
                m.charHeight += s;
            } else {
                m.charDescentExtra = -s;
            }
        }
        if (p == r.textLength - 1 && p != start)
            m.charAscent = m.charHeight = 0;   // the closing space alone gives a line its height
        work->widths.push_back(m);
        for (int32_t k = 1; k < n; ++k)
            work->widths.push_back({0, m.charAscent, m.charHeight, m.charDescentExtra});
        p += n;
        if (c == kReturn)
            break;
    }
    work->maxLineWidth = TXClamp32(std::max<int64_t>(work->maxLineWidth, x));
    work->widthsCount = p - start;
    return p;
}

int32_t TXWrapLine(TXWorkRec* work)
{
    const int32_t start = work->widthsStart, end = start + work->widthsCount;
    for (int32_t i = end - 1; i >= start; --i) {
        const int kind = IsBreakChar(TXByte(work, i));
        if (kind == 1)
            return i + 1;
        if (kind == 2)
            return i != start && IsBreakChar(TXByte(work, i - 1)) == 1 ? i : end;
    }
    return end;
}

int32_t TXMakeTabs(TXWorkRec* work, int32_t end, int32_t wrapWidth)
{
    const TXRec& r = work->tx;
    const RuleRecord ruler = TXRulerHead(r);
    const int32_t stops = StopCount(r);
    const int32_t start = work->widthsStart;
    const int64_t origin = int64_t(ruler.leftMargin) + (StartsParagraph(work, start) ? ruler.firstIndent : 0);
    const int32_t last = end == r.textLength ? end - 2 : end - 1;
    auto advance = [&](int32_t offset) -> int32_t& { return work->widths[size_t(offset - start)].advance; };
    auto wordWidth = [&](int32_t from, int32_t to) {
        int64_t w = 0;
        for (int32_t i = from; i < to; ++i)
            w += advance(i);
        return w;
    };
    int64_t x = 0;
    int32_t stop = 0;
    int pending = -1;          // kind of the stop still waiting for its words; -1 none
    int32_t pendingTab = 0;    // its tab byte
    int64_t t = 0;             // that tab's width now
    for (int32_t p = start; p <= last;) {
        if (TXByte(work, p) == kTab) {
            pending = -1;   // an unresolved earlier stop is passed over
            while (stop < stops && TabAt(r, stop).position - origin <= x)
                ++stop;
            if (stop >= stops)
                return p;
            const TabRecord tab = TabAt(r, stop++);
            const int64_t w = tab.position - origin - x;
            if (x + w > wrapWidth)
                return p;
            advance(p) = TXClamp32(w);
            x += w;
            if (tab.kind != 0) {
                pending = tab.kind;
                pendingTab = p;
                t = w;
            }
            ++p;
            continue;
        }
        // The word: up to and including a space, return or hyphen, or up to a tab, or to the last byte.
        int32_t q = p;
        while (q <= last) {
            const uint8_t c = TXByte(work, q);
            if (c == kTab)
                break;
            ++q;
            if (IsBreakChar(c) == 1)
                break;
        }
        int64_t w = wordWidth(p, q);
        bool resolve = false;
        if (pending == 3) {
            int32_t point = p;
            while (point < q && TXByte(work, point) != '.')
                ++point;
            if (point == p) {
                // A word that begins with the point: it is at the stop already and adds its own width.
                if (x + w > wrapWidth)
                    return p;
                x += w;
                pending = -1;
                p = q;
                continue;
            }
            if (point < q) {
                q = point;   // the bytes before the point are placed like a right tab, the point on the stop
                w = wordWidth(p, q);
                resolve = true;
            }
        }
        if (pending >= 1) {
            const int64_t take = pending == 1 ? w / 2 : w;
            int64_t left = t - take, added = w - take;
            if (left < 0) {
                added -= left;
                left = 0;
            }
            if (x + added > wrapWidth)
                return p;
            advance(pendingTab) = TXClamp32(left);
            t = left;
            x += added;
            if (resolve)
                pending = -1;
        } else {
            if (x + w > wrapWidth)
                return p;
            x += w;
        }
        p = q;
    }
    return end;
}

void TXSumWidths(TXWorkRec* work, int32_t end)
{
    int64_t total = 0;
    const int32_t count = std::min<int32_t>(end - work->widthsStart, int32_t(work->widths.size()));
    for (int32_t i = 0; i < count; ++i) {
        total += work->widths[size_t(i)].advance;
        work->widths[size_t(i)].advance = TXClamp32(total);
    }
}

void TXCalcLineAscent(TXWorkRec* work, int32_t end)
{
    const RuleRecord ruler = TXRulerHead(work->tx);
    int32_t ascent = 0, height = 0, extra = 0;
    const int32_t count = std::min<int32_t>(end - work->widthsStart, int32_t(work->widths.size()));
    for (int32_t i = 0; i < count; ++i) {
        const TXCharMeasure& m = work->widths[size_t(i)];
        ascent = std::max(ascent, m.charAscent);
        height = std::max(height, m.charHeight);
        extra = std::max(extra, m.charDescentExtra);
    }
    work->lineAscent = ascent;
    work->lineHeight = std::max(TXClamp32(int64_t(height) + extra), ruler.minLineHeight);
    if (end > 0 && end <= work->tx.textLength && TXByte(work, end - 1) == kReturn)
        work->lineHeight = TXClamp32(int64_t(work->lineHeight) + ruler.spaceAfter);
}

int32_t TXMakeLine(TXWorkRec* work, int32_t start, int16_t* format, int32_t wrapWidth)
{
    const TXRec& r = work->tx;
    int32_t end = TXGetWidths(work, start, *format, wrapWidth);
    if (end < r.textLength)
        end = TXWrapLine(work);
    if (StopCount(r) > 0 && TXScan(work, start, std::min(end - start + 1, r.textLength - start), kTab) > 0) {
        const int32_t tabbed = TXMakeTabs(work, end, wrapWidth);
        end = tabbed == start && start < r.textLength ? start + 1 : tabbed;
    }
    *format = WhichFmt(r, end);
    TXSumWidths(work, end);
    TXCalcLineAscent(work, end);
    return end;
}

int32_t TXCalcAlignWidth(TXWorkRec* work, int32_t start, int32_t* visibleCount)
{
    int32_t visible = *visibleCount;
    const int32_t before = visible;
    while (visible > 0) {
        const uint8_t c = TXByte(work, start + visible - 1);
        if (c != kTab && c != kReturn && c != kSpace)
            break;
        --visible;
    }
    const int32_t measured = std::min<int32_t>(visible, int32_t(work->widths.size()));
    work->lineWidth = measured > 0 ? work->widths[size_t(measured - 1)].advance : 0;
    *visibleCount = visible;
    return before - visible;
}

void AdjustBulletSpacing(TXWorkRec* work, bool paragraphStart, int32_t paragraph, int32_t lineEnd)
{
    BulletLevelRec level;
    int16_t levelIndex = 0;
    if (!BulletLevelOf(work->tx.hRuler, paragraph, &level, &levelIndex))
        return;
    if (level.value50 == 0) {
        level.value50 = 100;   // a level without a line spacing is laid out, and kept, at 100 percent
        SetBulletLevel(work->tx.hRuler, levelIndex, level);
    }
    const int64_t h = work->line.height;
    const int64_t before = paragraphStart ? h * level.value54 / 100 : 0;
    const int64_t after = lineEnd > 0 && TXByte(work, lineEnd - 1) == kReturn ? h * level.value52 / 100 : 0;
    const int64_t spaced = h * level.value50 / 100;
    work->line.height = TXClamp32(before + after + spaced);
    work->line.ascent = TXClamp32(int64_t(work->line.ascent) + before + spaced - h);
}

int32_t TXScan(TXWorkRec* work, int32_t offset, int32_t count, uint8_t byte)
{
    if (!work->textPtr || count <= 0)
        return 0;
    return int32_t(std::count(work->textPtr + offset, work->textPtr + offset + count, byte));
}

// ---- The driver -----------------------------------------------------------------------------------------------

int16_t TXRecalc(TXWorkRec* work)
{
    TXTextLock lock(work);
    TXDrawingScope scope;
    TXRec& r = work->tx;
    const int32_t oldCount = std::max<int16_t>(r.lineCount, 0);
    const bool partial = r.firstDirtyLine != -1 && oldCount > 0;
    work->syncLine = r.firstDirtyLine;
    int32_t firstDirty = partial ? std::clamp<int32_t>(r.firstDirtyLine, 0, oldCount) : 0;
    work->syncLine = partial ? std::clamp<int32_t>(work->syncLine, 0, oldCount) : 0;
    if (partial && work->backUpOneLine && firstDirty > 0)
        --firstDirty;
    const bool bullet = r.flags & kTXFlagBullet;

    // The kept lines stay in the handle; drawing needs their total height for the first new line's top. The
    // new lines' heights are counted from there (top) to tell whether the old lines they meet have moved.
    const bool drawing = work->drawWhileLaying && !(r.flags & kTXFlagNoDraw) && r.window;
    int64_t top = 0;
    int32_t position = 0, paragraph = 0;
    int16_t format = 0;
    if (partial) {
        const LnRecord first = TXStoredLine(r, firstDirty);
        // Copies: the stored records' fields are not aligned for a reference.
        const int32_t start = first.start, length = r.textLength;
        position = std::clamp(start, 0, length);
        paragraph = first.paragraph;
        format = WhichFmt(r, position);
    }
    work->lines.clear();
    LineWidths widths = WidthsFor(work, paragraph);
    work->indent = widths.indent;

    LargeRectRec area{};
    if (drawing) {
        work->lineRect = r.destRect;
        work->lineRect.top = TXClamp32(int64_t(r.destRect.top) + (partial ? TXTopOfLine(r, firstDirty) : 0));
        SectLRect(&r.destRect, &LUpdateRect, &area);
    }
    bool paragraphStart = StartsParagraph(work, position);
    work->maxLineWidth = 0;
    bool resynced = false, moved = false;
    int32_t reusedFrom = -1;   // the old line the new lines met
    work->linesOverflow = false;

    while (position < r.textLength) {
        Recalcing = 1;
        ++TXLinesLaidOut;
        const int16_t lineFormat = format;
        const int32_t end = TXMakeLine(work, position, &format, paragraphStart ? widths.first : widths.other);
        work->lineChars = work->visibleChars = end - position;
        TXCalcAlignWidth(work, position, &work->visibleChars);
        work->line = {position, work->lineAscent, work->lineHeight, 0, uint8_t(paragraph)};
        if (bullet)
            AdjustBulletSpacing(work, paragraphStart, paragraph, end);
        if (firstDirty + int64_t(work->lines.size()) >= kTXMaxLines) {
            work->linesOverflow = true;
            Recalcing = 0;
            return 0;
        }
        work->lines.push_back(work->line);
        const int32_t lineStart = position;
        position = end;
        const bool nextStarts = TXByte(work, end - 1) == kReturn;

        if (drawing) {
            work->lineRect.bottom = TXClamp32(int64_t(work->lineRect.top) + work->line.height);
            const bool unchanged = partial && work->syncLine == firstDirty + 1 && work->lines.size() == 1
                && work->syncLine <= oldCount && end == TXStoredLine(r, work->syncLine).start;
            if (Lintersect(&work->lineRect, &area) && !unchanged) {
                TXSetFormat(work, lineFormat);
                SetTextColors(r.window);
                TXSetColor(work, work->format.color);
                EraseBand(r, work->lineRect.top, work->lineRect.bottom);
                work->drawLineStart = lineStart;
                int16_t f = lineFormat;
                TXDrawLine(work, &f, work->line.height);
                format = WhichFmt(r, end);
            }
            work->lineRect.top = work->lineRect.bottom;
        }
        top += work->line.height;

        if (partial) {
            // The old lines meet the new ones again where a shifted old start is this line's end, past the
            // changed bytes (an old line that began among them, or the dirty line itself, holds other text now).
            while (work->syncLine <= oldCount
                   && int64_t(TXStoredLine(r, work->syncLine).start) + work->charShift < position)
                ++work->syncLine;
            if (work->syncLine <= oldCount && int64_t(TXStoredLine(r, work->syncLine).start) + work->charShift == position
                && work->syncLine > firstDirty && position >= work->editEnd) {
                moved = HeightOfLines(r, firstDirty, work->syncLine) != top;
                reusedFrom = work->syncLine;
                resynced = true;
                break;
            }
        }
        if (bullet && nextStarts) {
            ++paragraph;
            widths = WidthsFor(work, paragraph);
            work->indent = widths.indent;
        }
        paragraphStart = nextStarts;
    }

    // The new count: the kept lines, the new ones, and the reused old ones (closing record included), or a
    // closing record of its own.
    const int32_t newLines = int32_t(work->lines.size());
    const int32_t reused = resynced ? oldCount - reusedFrom : 0;   // not counting the closing record
    const int64_t total = int64_t(firstDirty) + newLines + reused;
    if (total > kTXMaxLines) {
        work->linesOverflow = true;
        Recalcing = 0;
        return 0;
    }
    const bool fewer = total < oldCount;
    if (drawing && (!partial || moved || fewer)) {
        work->lineRect.bottom = r.destRect.bottom;
        SetTextColors(r.window);
        if ((r.flags & kTXFlagEraseAtOnce) && !moved) {
            if (work->lineRect.top < work->lineRect.bottom)
                EraseBand(r, work->lineRect.top, work->lineRect.bottom);
        } else {
            InvalLRect(r.window, &work->lineRect);
        }
    }

    // Splice: kept [0, firstDirty), new, reused old [reusedFrom, oldCount] shifted (or a closing record).
    Handle lines = r.hLines;
    TXLinesChanged(lines, firstDirty);
    const Size oldRecords = resynced ? Size(oldCount + 1) : 0;
    const Size newSize = Size(sizeof(LnRecord)) * (total + 1);
    if (resynced) {
        const Size tailAt = Size(sizeof(LnRecord)) * reusedFrom;
        const Size tailBytes = Size(sizeof(LnRecord)) * (oldRecords - reusedFrom);
        const Size newTailAt = Size(sizeof(LnRecord)) * (firstDirty + newLines);
        if (newSize > GetHandleSize(lines)) {
            SetHandleSize(lines, newSize);
            if (MemError() != noErr) {
                Recalcing = 0;
                return 0;
            }
        }
        if (newTailAt != tailAt)
            std::memmove(*lines + newTailAt, *lines + tailAt, size_t(tailBytes));
        if (newSize < GetHandleSize(lines))
            SetHandleSize(lines, newSize);
        // The reused lines' starts move by the edit (each stays within the new text, so the sum cannot overflow);
        // in bullet text their paragraphs by the paragraphs it added.
        char* base = *lines;
        const int32_t shift = work->charShift;
        for (int64_t i = firstDirty + newLines; i <= total; ++i) {
            char* at = base + sizeof(LnRecord) * size_t(i) + offsetof(LnRecord, start);
            int32_t start;
            std::memcpy(&start, at, sizeof start);
            start += shift;
            std::memcpy(at, &start, sizeof start);
        }
        if (bullet && NumParaDiff != 0)
            for (int64_t i = firstDirty + newLines; i <= total; ++i) {
                char* at = base + sizeof(LnRecord) * size_t(i) + offsetof(LnRecord, paragraph);
                *at = char(uint8_t(*at) + NumParaDiff);
            }
    } else {
        SetHandleSize(lines, newSize);
        if (MemError() != noErr) {
            Recalcing = 0;
            return 0;
        }
        LnRecord closing{r.textLength, 0, 0, 0, uint8_t(paragraph)};
        std::memcpy(*lines + sizeof(LnRecord) * size_t(total), &closing, sizeof closing);
    }
    if (newLines > 0)
        std::memcpy(*lines + sizeof(LnRecord) * size_t(firstDirty), work->lines.data(), sizeof(LnRecord) * size_t(newLines));
    r.lineCount = int16_t(total);
    r.firstDirtyLine = 0;
    NumParaDiff = 0;
    Recalcing = 0;
    return 1;
}

int16_t TXPartialCalc(TXHandle text, int32_t firstLine, int32_t shift)
{
    if (!TXRecordIsSound(text))
        return 0;
    return TXPartialCalcTo(text, firstLine, shift, std::max((**text).selStart, (**text).selEnd));
}

int16_t TXPartialCalcTo(TXHandle text, int32_t firstLine, int32_t shift, int32_t editEnd)
{
    if (!TXRecordIsSound(text))
        return 0;
    const DocWindow window = (**text).window;
    const bool setUp = !((**text).flags & kTXFlagSetUp) && window;
    if (setUp)
        SetupDrawing(window, 0);
    TXWorkRec* work = TXNewWork();
    work->tx = **text;
    txhCopy = text;
    if (firstLine < 0) {
        work->tx.lineCount = 0;
        work->tx.firstDirtyLine = -1;
    } else {
        work->charShift = shift;
        work->tx.firstDirtyLine = int16_t(std::min<int32_t>(firstLine, kTXMaxLines));
    }
    // A format change or one typed byte leaves the line before as it was, unless the byte is a break: then the
    // start of the word it cut may fit on the line before.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*(**text).hText);
    const bool typedBreak = work->charShift == 1 && editEnd >= 1 && editEnd <= (**text).textLength
                            && IsBreakChar(bytes[editEnd - 1]) != 0;
    work->backUpOneLine = (work->charShift != 0 && work->charShift != 1) || typedBreak;
    work->editEnd = editEnd;
    work->drawWhileLaying = !(work->tx.flags & kTXFlagNoDraw);
    const int16_t laid = TXRecalc(work);
    if (laid && work->drawWhileLaying && (work->tx.flags & kTXFlagActive) && window) {
        Recalcing = 1;
        TXCaret(work, 1);
        Recalcing = 0;
    }
    work->tx.caretValid = 0;
    work->tx.caretOn = 1;
    if (laid)
        **text = work->tx;
    TXDisposeWork(work);
    if (setUp)
        CleanupDrawing();
    return laid;
}

void TXRewrap(TXHandle text, const LargeRectRec* oldRect)
{
    if (!TXRecordIsSound(text))
        return;
    const DocWindow window = (**text).window;
    const uint16_t flags = (**text).flags;
    const bool setUp = !(flags & kTXFlagSetUp) && window;
    if (setUp)
        SetupDrawing(window, 0);
    if (oldRect && window && !(flags & kTXFlagNoDraw)) {
        SetTextColors(window);
        if (flags & kTXFlagEraseAtOnce)
            EraseLRect(window, oldRect);
        else
            InvalLRect(window, oldRect);
    }
    TXWorkRec* work = TXNewWork();
    work->tx = **text;
    work->tx.lineCount = 0;
    work->tx.firstDirtyLine = -1;
    work->drawWhileLaying = !(flags & kTXFlagNoDraw);
    txhCopy = text;
    if (TXRecalc(work)) {
        work->tx.caretValid = 0;
        **text = work->tx;
    }
    TXDisposeWork(work);
    if (setUp)
        CleanupDrawing();
    Recalcing = 0;
}

int32_t CalcTotalHeight(TXHandle text)
{
    if (!TXRecordIsSound(text))
        return 0;
    const TXRec r = **text;
    int64_t total = 0;
    for (int32_t i = 0; i + 1 < r.lineCount; ++i)
        total += TXStoredLine(r, i).height;
    if (r.lineCount > 0) {
        const LnRecord last = TXStoredLine(r, r.lineCount - 1);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*r.hText);
        const bool onlyClosingSpace = last.start == r.textLength - 1;
        const bool japanese = FontToScript(TXFormatAt(text, r.formatCount - 1).font) == smJapanese;
        const bool dropped = onlyClosingSpace && r.textLength >= 2 && bytes[r.textLength - 2] != kReturn && !japanese;
        if (!dropped)
            total += last.height;
    }
    return TXClamp32(total);
}
