// TextRuler.cpp - the text ruler's drawing and mouse handling (see the header).
#include "text/TextRuler.h"

#include "drawing/core/LargeCoords.h"
#include "framework/InputUtilities.h"
#include "text/BulletText.h"
#include "toolbox/appearance/Icons.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// ClickLineParaBoxes sets this and LocalRulerBound before tracking, because UpdateNumbers is
// handed nothing but a well number. The handle is borrowed and is not disposed of here.
Handle LocalRuler = nullptr;
Rect LocalRulerBound = {0, 0, 0, 0};
RulerDragFeedbackProc RulerDragFeedback = nullptr;

namespace {

constexpr int16_t kWellSize = 10;
constexpr int16_t kRulerFont = 4;                   // the rulers' monospaced face
constexpr int16_t kMarkerTop = 12, kMarkerBottom = 23;
// 72 points of 256 units make 18432; divided by 2.54 that is 7256.7, rounded to 7257.
constexpr int32_t kInch = 18432, kCentimetre = 7257;   // large units
constexpr int32_t kTabGap = 512;                    // a stop keeps 2 points from its neighbours
constexpr int32_t kPullOff = 2048;                  // 8 points off the marker line removes a stop
constexpr int32_t kPoint = 256;

// Answers a copy, so callers hold no pointer into a block that may move. A null or short handle
// gives an all-zero record, which reads as a ruler without tabs or indents.
RuleRecord Head(Handle ruler)
{
    RuleRecord r{};
    if (ruler && GetHandleSize(ruler) >= Size(sizeof r))
        std::memcpy(&r, *ruler, sizeof r);
    return r;
}

// Writes the fixed part only; the tab stops or bullet block behind it stay. A null or short handle
// is left alone without notice.
void SetHead(Handle ruler, const RuleRecord& r)
{
    if (ruler && GetHandleSize(ruler) >= Size(sizeof r))
        std::memcpy(*ruler, &r, sizeof r);
}

// The fixed part is followed by either tab stops or a bullet block, so no tabs together with room
// for the block marks a bullet ruler.
bool IsBulletRuler(Handle ruler)
{
    return ruler && Head(ruler).tabCount == 0 && GetHandleSize(ruler) >= Size(sizeof(RuleRecord) + sizeof(BulletBlockHead));
}

// The tab stops of a plain ruler (none for a bullet ruler or a short handle).
std::vector<TabRecord> Tabs(Handle ruler)
{
    std::vector<TabRecord> tabs;
    const RuleRecord r = Head(ruler);
    // The count is checked against the handle's real size before copying. A count too large for
    // the handle gives an empty list, which TXRulerAddTab recognises by comparing the two.
    if (r.tabCount <= 0 || GetHandleSize(ruler) < Size(sizeof r + size_t(r.tabCount) * sizeof(TabRecord)))
        return tabs;
    tabs.resize(size_t(r.tabCount));
    std::memcpy(tabs.data(), *ruler + sizeof r, tabs.size() * sizeof(TabRecord));
    return tabs;
}

// Checks nothing: index must come from a list that Tabs has just answered for the same ruler.
void SetTab(Handle ruler, int16_t index, const TabRecord& tab)
{
    std::memcpy(*ruler + sizeof(RuleRecord) + size_t(index) * sizeof(TabRecord), &tab, sizeof tab);
}

// Pixels of a ruler length in window's scale (a point is a pixel at 100 %).
int16_t Pixels(DocWindow window, int32_t length)
{
    // The difference of two mapped points cancels the window's origin, leaving only the scale.
    Point zero{}, at{};
    LargeToLocal(window, 0, 0, &zero);
    LargeToLocal(window, 0, length, &at);
    return int16_t(at.h - zero.h);
}

// The inverse of Pixels. Measuring 100 points keeps the rounding of the scale small, and the
// minimum of 1 prevents a division by zero. 8 pixels give 8 * 100 * 256 / 100 = 2048 units at 100
// %, and 1024 at 200 %, where the unit is 200.
int32_t Length(DocWindow window, int16_t pixels)
{
    const int16_t unit = std::max<int16_t>(Pixels(window, 100 * kPoint), 1);   // pixels of 100 points
    return int32_t(int64_t(pixels) * 100 * kPoint / unit);
}

void DrawValueCentred(const Rect& area, int32_t value)
{
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%ld", long(value));
    // DrawString and StringWidth take a Pascal string, whose first byte is its length. The longest
    // 32-bit value has 11 characters, so 16 bytes are enough.
    unsigned char p[16] = {uint8_t(n)};
    std::memcpy(p + 1, text, size_t(n));
    TextFont(kRulerFont);
    TextSize(9);
    TextFace(normal);
    FontInfo info{};
    GetFontInfo(&info);
    const int16_t width = StringWidth(p);
    MoveTo(int16_t((area.left + area.right - width) / 2), int16_t(area.bottom - info.descent));
    DrawString(p);
}

int16_t MarkerV(const Rect* rect) { return int16_t(rect->top + kMarkerTop); }

}  // namespace

// ---- Drawing ----------------------------------------------------------------------------------------------

void MakeToolRect(const Rect* strip, int16_t well, Rect* out)
{
    // A well number out of range is moved to the nearest end instead of reading past the table.
    const int16_t w = std::clamp<int16_t>(well, 0, 11);
    const int16_t left = int16_t(strip->left + 2 + kToolWells[w]), top = int16_t(strip->top + 3);
    *out = Rect{top, left, int16_t(top + kWellSize), int16_t(left + kWellSize)};
}

void DrawSpacingNumber(const Rect* strip, int16_t which, Handle ruler)
{
    const RuleRecord r = Head(ruler);
    Rect well{};
    MakeToolRect(strip, which == 1 ? 8 : 10, &well);
    // The number fills the gap between the two buttons of its pair: well 8 starts at offset 152,
    // the number covers 163 to 181, and well 9 starts at 182.
    const Rect area = {well.top, int16_t(well.left + 11), well.bottom, int16_t(well.left + 11 + 18)};
    EraseRect(&area);
    // The division drops part points, so 3200 units (12.5 points) show as 12.
    DrawValueCentred(area, (which == 1 ? r.minLineHeight : r.spaceAfter) / kPoint);
}

void DrawRulerTools(const Rect* strip, TXHandle text)
{
    if (!strip || !text || !*text)
        return;
    RgnHandle saved = NewRgn();
    GetClip(saved);
    ClipRect(strip);
    EraseRect(strip);
    const bool bullet = ((**text).flags & kTXFlagBullet) != 0;
    if (PicHandle picture = GetPicture(bullet ? kBulletRulerPicture : kRulerPicture)) {
        Rect frame = QDGetPictureFrame(picture);
        // Moving the picture's own frame to the strip's corner draws it at its natural size.
        OffsetRect(&frame, int16_t(strip->left - frame.left), int16_t(strip->top - frame.top));
        DrawPicture(picture, &frame);
    }
    if (!bullet) {
        const uint16_t align = (**text).flags & kTXFlagAlignMask;
        // Left alignment is what remains when none of the other three matches, hence well 4 as the
        // default.
        const int16_t well = align == kTXFlagAlignCenter ? 5 : align == kTXFlagAlignRight ? 6 : align == kTXFlagJustify ? 7 : 4;
        Rect r{};
        MakeToolRect(strip, well, &r);
        // Must follow the picture, which would otherwise paint over the inverted well.
        InvertRect(&r);
    }
    const Handle ruler = (**text).hRuler;
    // The numbers also come after the picture, because each erases its own area before drawing.
    DrawSpacingNumber(strip, 1, ruler);
    DrawSpacingNumber(strip, 0, ruler);
    PenNormal();
    MoveTo(strip->left, int16_t(strip->top + 17));
    LineTo(strip->right, int16_t(strip->top + 17));
    SetClip(saved);
    DisposeRgn(saved);
}

int16_t DrawRulerGrid(DocWindow window, const Rect* rect, int16_t hOrigin, Boolean inches)
{
    RgnHandle saved = NewRgn();
    GetClip(saved);
    ClipRect(rect);
    EraseRect(rect);
    PenNormal();
    MoveTo(rect->left, int16_t(rect->top + 11));
    LineTo(rect->right, int16_t(rect->top + 11));
    MoveTo(rect->left, int16_t(rect->top + 22));
    LineTo(rect->right, int16_t(rect->top + 22));
    const int32_t unit = inches ? kInch : kCentimetre;
    const int steps = inches ? 8 : 2;   // eighths of an inch, half centimetres
    TextFont(kRulerFont);
    TextSize(9);
    TextFace(normal);
    for (int32_t n = 0;; ++n) {
        // Each tick is computed from its number instead of by adding steps, so rounding does not
        // build up. In inches, tick 3 is at 18432 * 3 / 8 = 6912 units, or 27 points; in
        // centimetres tick 1 is at 3628 and tick 2 at exactly 7257.
        const int32_t at = int32_t(int64_t(unit) * n / steps);
        const int16_t h = int16_t(hOrigin + Pixels(window, at));
        if (h > rect->right)
            break;
        const bool whole = n % steps == 0;
        // For centimetres steps / 2 is 1, so each tick between whole ones counts as a half; the
        // 3-pixel ticks occur only with inches.
        const bool half = !whole && n % (steps / 2) == 0;
        MoveTo(h, int16_t(rect->top + 11));
        LineTo(h, int16_t(rect->top + 11 - (whole ? 8 : half ? 5 : 3)));
        if (whole && n > 0) {
            char text[8];
            const int k = std::snprintf(text, sizeof text, "%d", int(n / steps));
            unsigned char p[8] = {uint8_t(k)};
            std::memcpy(p + 1, text, size_t(k));
            MoveTo(int16_t(h + 2), int16_t(rect->top + 9));
            DrawString(p);
        }
    }
    SetClip(saved);
    DisposeRgn(saved);
    return 1;
}

void DrawRulerControl(DocWindow, int16_t v, int16_t h, const Rect* rect, int16_t kind)
{
    // The table's icon numbers start at 1, so one is subtracted when plotting. A kind outside 0 to
    // 8 is drawn like the right indent, with icon 7 and one pixel higher.
    static constexpr int16_t kIcons[9] = {1, 2, 3, 4, 7, 5, 6, 8, 9};   // kinds 0-8 (4: the right indent)
    const int16_t icon = kind >= 0 && kind <= 8 ? kIcons[kind] : 7;
    const Point p = {kind >= 0 && kind <= 8 && kind != kMarkerRightIndent ? v : int16_t(v - 1), h};
    if (!PtInRect(p, rect))
        return;
    const Rect box = {p.v, int16_t(p.h - 4), int16_t(p.v + 8), int16_t(p.h + 4)};
    RgnHandle saved = NewRgn();
    GetClip(saved);
    // The icon is plotted as 16 x 16, but the clip lets only its top-left 8 x 8 through, centred
    // on h.
    ClipRect(&box);
    const Rect whole = {box.top, box.left, int16_t(box.top + 16), int16_t(box.left + 16)};
    PlotSICNHandle(&whole, kAlignTopLeft, kTransformNone, kRulerMarkerIcons, int16_t(icon - 1));
    SetClip(saved);
    DisposeRgn(saved);
}

// The places are measured from different edges: the left indent and the tabs from the text's left,
// the right indent inwards from its right, and the first line from the left indent. At 100 %, with
// the text's left at 50, a left margin of 36 points and a first indent of -18 stand at 86 and 68.
void DrawRuleControls(DocWindow window, const Rect* rect, Handle ruler, const Rect* textRect)
{
    const RuleRecord r = Head(ruler);
    const int16_t v = MarkerV(rect);
    const int16_t left = int16_t(textRect->left + Pixels(window, r.leftMargin));
    DrawRulerControl(window, v, left, rect, kMarkerLeftIndent);
    DrawRulerControl(window, v, int16_t(textRect->right - Pixels(window, r.rightMargin)), rect, kMarkerRightIndent);
    DrawRulerControl(window, v, int16_t(left + Pixels(window, r.firstIndent)), rect, kMarkerFirstIndent);
    for (const TabRecord& t : Tabs(ruler))
        DrawRulerControl(window, v, int16_t(textRect->left + Pixels(window, t.position)), rect, t.kind);
}

void DrawRuleLevels(DocWindow window, const Rect*, Handle ruler, const Rect* textRect, int16_t out[5][3])
{
    BulletBlockHead head{};
    const bool bullet = IsBulletRuler(ruler);
    if (bullet)
        std::memcpy(&head, *ruler + sizeof(RuleRecord), sizeof head);
    for (int level = 0; level < kBulletLevels; ++level) {
        const BulletLevelRec& l = head.levels[level];
        // All three indents of a level count from the text's left, unlike a plain ruler's first
        // indent, which counts from its left margin.
        out[level][0] = int16_t(textRect->left + (bullet ? Pixels(window, l.bulletIndent) : 0));
        out[level][1] = int16_t(textRect->left + (bullet ? Pixels(window, l.firstIndent) : 0));
        out[level][2] = int16_t(textRect->left + (bullet ? Pixels(window, l.restIndent) : 0));
    }
}

// ---- The mouse ----------------------------------------------------------------------------------------------

int16_t ClickAlignBoxes(Point where, const Rect* strip)
{
    for (int16_t well = 4; well <= 7; ++well) {
        Rect r{};
        MakeToolRect(strip, well, &r);
        // The offsets of wells 4 to 7 are the alignment codes themselves, and none is 0, so 0 is
        // free to mean no choice.
        if (PtInRect(where, &r))
            return RectButton(where, &r, nullptr, 0) == 2 ? kToolWells[well] : int16_t(0);
    }
    return 0;
}

// Left has no bits of its own here, so code 0 from ClickAlignBoxes would also set left; test for 0
// before passing it on.
void SetAlignFromTool(int16_t code, uint16_t* align)
{
    if (!align)
        return;
    *align = uint16_t(*align & ~kTXFlagAlignMask);
    if (code == kAlignCentreCode)
        *align |= kTXFlagAlignCenter;
    else if (code == kAlignRightCode)
        *align |= kTXFlagAlignRight;
    else if (code == kAlignJustifyCode)
        *align |= kTXFlagJustify;
}

void UpdateNumbers(int16_t well)
{
    RuleRecord r = Head(LocalRuler);
    // A reference into the local copy r, so nothing reaches the ruler until SetHead.
    int32_t& value = well <= 9 ? r.minLineHeight : r.spaceAfter;
    if (well == 8 || well == 10) {
        // Keeps a step from going below zero: 300 units drop to 44 and then stay there.
        if (value >= kPoint)
            value -= kPoint;
    } else {
        value += kPoint;
    }
    SetHead(LocalRuler, r);
    // Must follow SetHead, because the number is read from LocalRuler again.
    DrawSpacingNumber(&LocalRulerBound, well <= 9 ? 1 : 0, LocalRuler);
}

int16_t ClickLineParaBoxes(Point where, const Rect* strip, Handle ruler)
{
    LocalRulerBound = *strip;
    LocalRuler = ruler;
    for (int16_t well = 8; well <= 11; ++well) {
        Rect r{};
        MakeToolRect(strip, well, &r);
        if (!PtInRect(where, &r))
            continue;
        RectButton(where, &r, UpdateNumbers, well);
        Point up{};
        GetMouse(&up);
        // The answer depends on where the mouse is after tracking. Steps UpdateNumbers has already
        // made are not undone, so 0 does not prove that the ruler is unchanged.
        return PtInRect(up, &r) ? kToolWells[well] : int16_t(0);
    }
    return 0;
}

void GetRulerControlBound(DocWindow, int16_t h, const Rect* rect, Rect* out)
{
    *out = Rect{int16_t(rect->top + kMarkerTop), int16_t(h - 4), int16_t(rect->top + kMarkerBottom), int16_t(h + 4)};
}

Boolean DragRulerControl(RulerDragRec* drag)
{
    if (!drag)
        return false;
    const int16_t line = MarkerV(&drag->ruler);
    Point at = {line, drag->h};
    HideCursor();
    Point mouse = drag->start;
    while (StillDown()) {
        GetMouse(&mouse);
        // The mouse's travel since the press is added to the marker's old place, so a marker
        // gripped off centre does not jump to the pointer.
        Point next = {drag->vertical ? int16_t(line + mouse.v - drag->start.v) : line,
                      int16_t(drag->h + mouse.h - drag->start.h)};
        next.h = std::clamp<int16_t>(next.h, drag->limit.left, drag->limit.right);
        next.v = std::clamp<int16_t>(next.v, drag->limit.top, drag->limit.bottom);
        // Feedback runs only when the clamped place changes, not on every pass of the loop.
        if (next.v != at.v || next.h != at.h) {
            at = next;
            if (RulerDragFeedback)
                RulerDragFeedback(drag, at);
        }
    }
    ShowCursor();
    const int16_t off = int16_t(std::abs(at.v - line));
    // The distance is compared in window pixels: more than 8 at 100 %, more than 16 at 200 %.
    drag->pulledOff = off > Pixels(drag->window, kPullOff);
    // Being pulled off counts as a move even at the same h; otherwise a stop dragged straight down
    // would not be removed.
    const bool moved = at.h != drag->h || drag->pulledOff;
    drag->h = at.h;
    return moved;
}

int16_t ClickTabBoxes(DocWindow window, Point where, const Rect* strip, int16_t* tabPosition)
{
    for (int16_t well = 0; well <= 3; ++well) {
        Rect r{};
        MakeToolRect(strip, well, &r);
        if (!PtInRect(where, &r))
            continue;
        // Inverting a second time after the drag restores the well.
        InvertRect(&r);
        RulerDragRec drag{};
        drag.window = window;
        drag.ruler = Rect{int16_t(strip->top + kRulerToolsHeight), strip->left,
                          int16_t(strip->top + kRulerToolsHeight + kRulerGridHeight), strip->right};
        drag.kind = kTabTypes[well];
        drag.start = where;
        // The drag starts at the press itself, so the new marker follows the pointer exactly along
        // the ruler.
        drag.h = where.h;
        drag.limit = Rect{int16_t(strip->top + 18), strip->left, int16_t(strip->top + 60), strip->right};
        drag.vertical = true;
        const bool moved = DragRulerControl(&drag);
        InvertRect(&r);
        Point up{};
        GetMouse(&up);
        // Only the height of the release is tested, since drag.h is already held between the
        // strip's left and right. The answer is -1 for no stop because 0 is a tab kind;
        // *tabPosition is then left unset.
        const bool onRuler = up.v >= drag.ruler.top && up.v < drag.ruler.bottom;
        if (moved && onRuler) {
            if (tabPosition)
                *tabPosition = drag.h;
            return kTabTypes[well];
        }
        return -1;
    }
    return -1;
}

// Markers are tried in a fixed order: left indent, first line, right indent, then tabs, and the
// first one hit takes the press. The ruler is written only after a drag that moved something.
Boolean ClickToolControls(DocWindow window, Point where, const Rect* rect, Handle ruler, const Rect* textRect)
{
    if (!ruler || !rect || !textRect)
        return false;
    RuleRecord r = Head(ruler);
    const int16_t left = int16_t(textRect->left + Pixels(window, r.leftMargin));
    const int16_t first = int16_t(left + Pixels(window, r.firstIndent));
    const int16_t right = int16_t(textRect->right - Pixels(window, r.rightMargin));
    RulerDragRec drag{};
    drag.window = window;
    drag.ruler = *rect;
    drag.start = where;
    // Top and bottom are equal, which holds the indent markers on their line; a tab stop gets its
    // own limit below.
    drag.limit = Rect{MarkerV(rect), textRect->left, MarkerV(rect), textRect->right};
    Rect hit{};
    // The left indent: the upper part of its marker; the first line stays where it was.
    GetRulerControlBound(window, left, rect, &hit);
    // The left and first-line markers share a place when the first indent is 0, so their hit areas
    // are split by height: rows 12 to 17 below the ruler's top for the left indent, 17 to 22 for
    // the first line. Row 17 goes to the left indent, which is tested first.
    hit.bottom = int16_t(hit.bottom - 5);
    if (PtInRect(where, &hit)) {
        drag.kind = kMarkerLeftIndent;
        drag.h = left;
        if (!DragRulerControl(&drag))
            return false;
        const int32_t moved = Length(window, int16_t(drag.h - left));
        r.leftMargin += moved;
        // The opposite change keeps the sum, and so the first line's place: 9216 and 0 dragged 10
        // pixels right at 100 % become 11776 and -2560, still 9216 together.
        r.firstIndent -= moved;
        SetHead(ruler, r);
        return true;
    }
    GetRulerControlBound(window, first, rect, &hit);
    hit.top = int16_t(hit.top + 5);
    if (PtInRect(where, &hit)) {
        drag.kind = kMarkerFirstIndent;
        drag.h = first;
        if (!DragRulerControl(&drag))
            return false;
        // Stored relative to the left margin: let go 50 pixels from the text's left at 100 %, with
        // a margin of 9216, it becomes 12800 - 9216 = 3584, or 14 points.
        r.firstIndent = Length(window, int16_t(drag.h - textRect->left)) - r.leftMargin;
        SetHead(ruler, r);
        return true;
    }
    GetRulerControlBound(window, right, rect, &hit);
    if (PtInRect(where, &hit)) {
        drag.kind = kMarkerRightIndent;
        drag.h = right;
        if (!DragRulerControl(&drag))
            return false;
        r.rightMargin = Length(window, int16_t(textRect->right - drag.h));
        SetHead(ruler, r);
        return true;
    }
    const std::vector<TabRecord> tabs = Tabs(ruler);
    for (size_t k = 0; k < tabs.size(); ++k) {
        const int16_t h = int16_t(textRect->left + Pixels(window, tabs[k].position));
        GetRulerControlBound(window, h, rect, &hit);
        if (!PtInRect(where, &hit))
            continue;
        drag.kind = tabs[k].kind;
        drag.h = h;
        drag.vertical = true;
        // The neighbours in the list are taken as the neighbours on the ruler, so the stops must
        // be stored in ascending order, as TXRulerAddTab inserts them. The first stop may go down
        // to 0 and the last up to the text's width.
        const int32_t low = k > 0 ? tabs[k - 1].position + kTabGap : 0;
        const int32_t high = k + 1 < tabs.size() ? tabs[k + 1].position - kTabGap : Length(window, int16_t(textRect->right - textRect->left));
        drag.limit = Rect{rect->top, int16_t(textRect->left + Pixels(window, low)), int16_t(rect->top + 60),
                          int16_t(textRect->left + Pixels(window, high))};
        if (!DragRulerControl(&drag))
            return false;
        if (drag.pulledOff) {
            TXRemoveTab(ruler, int16_t(k));
        } else {
            TabRecord t = tabs[k];
            t.position = Length(window, int16_t(drag.h - textRect->left));
            SetTab(ruler, int16_t(k), t);
        }
        return true;
    }
    return false;
}

Boolean TXRulerAddTab(Handle ruler, int32_t position, uint8_t kind)
{
    // A bullet ruler is refused because its block lies where the tab stops would be written.
    if (!ruler || IsBulletRuler(ruler) || GetHandleSize(ruler) < Size(sizeof(RuleRecord)))
        return false;
    RuleRecord r = Head(ruler);
    std::vector<TabRecord> tabs = Tabs(ruler);
    if (tabs.size() != size_t(std::max<int16_t>(r.tabCount, 0)) || tabs.size() >= 100)
        return false;
    const TabRecord tab{position, kind, 0};
    // A stop at a position already taken goes in front of the old one; both are kept.
    tabs.insert(std::lower_bound(tabs.begin(), tabs.end(), position,
                                 [](const TabRecord& t, int32_t p) { return t.position < p; }),
                tab);
    // The block may move as it grows, so the stops wait in the vector and *ruler is read afresh
    // afterwards. The new count is written only once the size is known to have changed, so a
    // failed growth leaves the old count and stops in force.
    SetHandleSize(ruler, Size(sizeof r + tabs.size() * sizeof(TabRecord)));
    if (MemError() != noErr)
        return false;
    r.tabCount = int16_t(tabs.size());
    SetHead(ruler, r);
    std::memcpy(*ruler + sizeof r, tabs.data(), tabs.size() * sizeof(TabRecord));
    return true;
}
