// TextObjects.cpp - the multi-line text objects: text and selection, layout over Pango, drawing, keys,
// clicks, scrolling, the scraps, undo and the flattened form.
#include "toolbox/fonts/TextObjects.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/TextPango.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/windows/Windows.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// TextArea and BarBounds both take this off the frame's right edge, so the text and the bar meet
// without overlapping.
constexpr int16_t kBarWidth = 16;
// Each undo step holds a whole copy of the text, so this bounds the memory an object's undo list
// takes. Remember drops the oldest step beyond it.
constexpr size_t kUndoDepth = 100;
constexpr uint32_t kFlatMagic = FOUR_CHAR_CODE("TXTN");
constexpr uint16_t kFlatVersion = 1;
// Magic 4, version 2, family 2, size 2, two colours of 6 each and the unit count 4 make 26 bytes;
// the text follows at two bytes a unit.
constexpr size_t kFlatHeader = 26;
const RGBColor kSelectionColor = {0xB4B4, 0xD5D5, 0xFEFE};

enum : uint32_t {
    kKeyReturn = 0x24, kKeyDelete = 0x33, kKeyEnter = 0x4C, kKeyHome = 0x73, kKeyPageUp = 0x74,
    kKeyForwardDelete = 0x75, kKeyEnd = 0x77, kKeyPageDown = 0x79, kKeyLeft = 0x7B, kKeyRight = 0x7C,
    kKeyDown = 0x7D, kKeyUp = 0x7E,
};

// The whole text and selection as they stood before a change. Font, size and colours are not in
// it, so undo leaves them as they are.
struct Snapshot {
    std::u16string text;
    size_t start, end;
};

// The state behind one TXNObject number. All text offsets here count UTF-16 units, so a character
// outside the basic plane takes two.
struct TextObject {
    WindowRef window = 0;
    Rect frame{};
    TXNFrameOptions options = 0;
    void* refcon = nullptr;
    std::u16string text;
    size_t start = 0, end = 0;   // the selection, start <= end
    size_t anchor = 0;           // where shift-clicks and shift-arrows extend from
    int16_t family = kFontFamilyApplication;
    int16_t size = 12;
    RGBColor color = {0, 0, 0};
    RGBColor background = {0xFFFF, 0xFFFF, 0xFFFF};
    bool focused = false, active = true, noUserIO = false;
    // Callers may leave this out of range for a moment: SyncBar pins it to the text's height on
    // the next draw or scroll.
    int32_t scrollTop = 0;       // pixels of text above the frame
    // Stays 0 when no bar was asked for or when making it failed. TextArea goes by the option bit
    // instead, so the strip is kept free in both cases where the bit is set.
    ControlRef bar = 0;
    EventHandlerRef handler = nullptr;
    bool caretShown = true;
    uint32_t lastBlink = 0;      // ticks
    // The newest step is at the back of each list. A new edit through Remember empties redo.
    std::vector<Snapshot> undo, redo;
    bool typing = false;         // the last change was typing: more typing joins its undo step
    uint32_t lastClick = 0;      // ticks and place of the last click, for double clicks
    Point lastClickWhere{};
};

// Callers, event handlers and the scroll bar hold the number, not a pointer, so a number whose
// object was deleted just finds nothing. A TextObject keeps its address until it is erased here.
std::map<TXNObject, std::unique_ptr<TextObject>> gObjects;
// Counts from 1, because 0 is what TXNNewObject hands back on failure.
TXNObject gNextObject = 1;
// Shared by all objects, and apart from the system's scrap until one of the two convert calls
// copies between them.
std::u16string gScrap;   // the objects' own scrap

TextObject* Find(TXNObject object)
{
    const auto it = gObjects.find(object);
    return it == gObjects.end() ? nullptr : it->second.get();
}

std::u16string FromCF(CFStringRef s)
{
    if (!s)
        return {};
    // CFString lengths count UTF-16 units, the same units as the object's text, so the sizes match
    // one to one.
    std::u16string out(size_t(CFStringGetLength(s)), u'\0');
    if (!out.empty())
        CFStringGetCharacters(s, CFRange{0, CFIndex(out.size())}, reinterpret_cast<UniChar*>(out.data()));
    return out;
}

// The caller owns the returned string and must release it.
CFStringRef ToCF(const std::u16string& text)
{
    return CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(text.data()),
                                        CFIndex(text.size()));
}

std::u16string Decode(const void* data, uint32_t bytes, CFStringEncoding encoding)
{
    CFStringRef s = CFStringCreateWithBytes(kCFAllocatorDefault, static_cast<const UInt8*>(data), CFIndex(bytes),
                                            encoding, false);
    // Bytes that are not valid in the encoding make no string; FromCF then gives empty text, so
    // the caller sees a failure as nothing decoded.
    std::u16string out = FromCF(s);
    if (s)
        CFRelease(s);
    return out;
}

std::string Encode(const std::u16string& text, CFStringEncoding encoding)
{
    CFStringRef s = ToCF(text);
    CFIndex used = 0;
    const CFRange all{0, CFIndex(text.size())};
    // The first pass has no buffer and only counts the bytes needed; the second fills a string of
    // just that size. Characters the encoding lacks become '?' in both, so the counts agree.
    CFStringGetBytes(s, all, encoding, '?', false, nullptr, 0, &used);
    std::string out(size_t(used), '\0');
    if (used)
        CFStringGetBytes(s, all, encoding, '?', false, reinterpret_cast<UInt8*>(out.data()), used, nullptr);
    CFRelease(s);
    return out;
}

// A range of the text from offsets given to the calls: the selection, or start..end pinned to the text.
void Range(const TextObject& o, TXNOffset start, TXNOffset end, size_t* from, size_t* to)
{
    // Only both values together stand for the selection. Otherwise each is pinned: in a text of 10
    // units, 4 and 20 give 4..10, while 8 and 3 give the empty range 8..8.
    if (start == kTXNUseCurrentSelection && end == kTXNUseCurrentSelection) {
        *from = o.start;
        *to = o.end;
        return;
    }
    *from = std::min<size_t>(start, o.text.size());
    *to = std::max(*from, std::min<size_t>(end, o.text.size()));
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// An offset moved off the middle of a surrogate pair (towards the end when forward).
size_t OnCharacter(const std::u16string& text, size_t at, bool forward)
{
    // With "a" and then a pair at units 1 and 2, offset 2 becomes 1 backward or 3 forward. Offsets
    // 0 and the text's size are already character boundaries.
    if (at > 0 && at < text.size() && IsLowSurrogate(text[at]))
        return forward ? at + 1 : at - 1;
    return at;
}

Rect TextArea(const TextObject& o)
{
    Rect r = o.frame;
    // A frame narrower than the bar gives an area of no width rather than a reversed one.
    if (o.options & kTXNWantVScrollBarMask)
        r.right = int16_t(std::max<int>(r.left, r.right - kBarWidth));
    return r;
}

// One style serves the whole text: an object has a single family, size and colour. A size of 0 or
// less is taken as 12, as in LineHeight.
ATSUStyleRec Style(const TextObject& o)
{
    ATSUStyleRec s;
    FMFont font = kInvalidFont;
    // A family with no font falls back to the system family, so the layout still has a font to
    // work with.
    if (FMGetFontFromFontFamilyInstance(o.family, 0, &font, nullptr) != noErr)
        FMGetFontFromFontFamilyInstance(kFontFamilySystem, 0, &font, nullptr);
    s.font = font;
    s.size = IntToFixed(o.size > 0 ? o.size : 12);
    s.red = o.color.red;
    s.green = o.color.green;
    s.blue = o.color.blue;
    return s;
}

// The object's text laid out at its text area's width; the caller unrefs it.
struct Laid {
    Utf8Text utf8;
    ATSUStyleRec style;
    PangoLayout* layout = nullptr;
    Laid() = default;
    // The layout reference is released once in the destructor; a copy would release it a second
    // time.
    Laid(const Laid&) = delete;
    Laid& operator=(const Laid&) = delete;
    ~Laid()
    {
        if (layout)
            g_object_unref(layout);
    }
    // Pango indexes UTF-8 bytes while the object counts UTF-16 units: "é" is one unit but two
    // bytes. A unit past the end maps to the last offset. The offset table must not be empty.
    int ByteOf(size_t unit) const { return utf8.offsets[std::min(unit, utf8.offsets.size() - 1)]; }
};

// Nothing is kept between calls: each draw, hit test and scroll lays out the text as it is now.
// After a change to text, font or frame, an older Laid no longer matches the object.
void Layout(const TextObject& o, Laid* laid)
{
    laid->utf8 = ToUtf8(reinterpret_cast<const UniChar*>(o.text.data()), o.text.size());
    laid->style = Style(o);
    laid->layout = NewStyledLayout(laid->utf8, {{o.text.size(), &laid->style}}, true);
    const Rect area = TextArea(o);
    // Pango takes widths in 1/1024 pixel, so 200 pixels are passed as 204800. The lower bound
    // keeps an empty or reversed frame from giving zero or a negative width, and a width of -1
    // would turn wrapping off.
    pango_layout_set_width(laid->layout, std::max(1, area.right - area.left) * PANGO_SCALE);
    // Lines break between words, and inside a word only when it is wider than the line by itself.
    pango_layout_set_wrap(laid->layout, PANGO_WRAP_WORD_CHAR);
}

int32_t TextHeight(const Laid& laid)
{
    PangoRectangle logical;
    pango_layout_get_extents(laid.layout, nullptr, &logical);
    // Rounded up so the last partly covered row can still be scrolled into view: 20.5 pixels count
    // as 21.
    return int32_t(std::ceil(double(logical.height) / PANGO_SCALE));
}

// A nominal step for the scroll arrows, not measured from the layout: size 12 gives 15 pixels,
// size 10 gives 13.
int32_t LineHeight(const TextObject& o) { return int32_t(std::lround((o.size > 0 ? o.size : 12) * 1.25)); }

// The caret's rectangle in text coordinates (0, 0 the text's top-left).
PangoRectangle CaretAt(const Laid& laid, size_t unit)
{
    // Position and height come back in whole pixels, but width is left in Pango units; the callers
    // here use only x, y and height.
    PangoRectangle pos;
    pango_layout_index_to_pos(laid.layout, laid.ByteOf(unit), &pos);
    pos.x /= PANGO_SCALE;
    pos.y /= PANGO_SCALE;
    // At least one pixel, so the caret can be seen and an arrow key's step is never 0.
    pos.height = std::max(1, pos.height / PANGO_SCALE);
    return pos;
}

// The offset nearest a point in text coordinates.
size_t OffsetAt(const Laid& laid, double x, double y)
{
    int index = 0, trailing = 0;
    // Pango gives the byte where the hit character starts, and in trailing how many characters to
    // step over when the point is in its far half. A click on the right half of a letter thus puts
    // the caret after it.
    pango_layout_xy_to_index(laid.layout, int(x * PANGO_SCALE), int(y * PANGO_SCALE), &index, &trailing);
    const char* bytes = laid.utf8.bytes.c_str();
    const char* at = bytes + std::clamp<int>(index, 0, int(laid.utf8.bytes.size()));
    // Stepping stops at the string's terminator, so a hit at the end of the text cannot run past
    // it.
    for (int i = 0; i < trailing && *at; ++i)
        at = g_utf8_next_char(at);
    return laid.utf8.UnitAt(int(at - bytes));
}

// Brings scrollTop and the bar into line with a fresh layout. A text 300 pixels high in a 200
// pixel area scrolls at most 100, so a scrollTop of 140 becomes 100.
void SyncBar(TextObject& o, const Laid& laid)
{
    const Rect area = TextArea(o);
    const int32_t view = std::max(1, area.bottom - area.top);
    const int32_t maximum = std::max(0, TextHeight(laid) - view);
    // Done before the test for a bar, because objects without one scroll too, from keys and drags.
    o.scrollTop = std::clamp(o.scrollTop, 0, maximum);
    if (!o.bar)
        return;
    // The maximum goes first: the control pins its value to its range, so setting the value
    // against an old, smaller maximum would cut it short.
    SetControl32BitMaximum(o.bar, maximum);
    SetControlViewSize(o.bar, view);
    SetControl32BitValue(o.bar, o.scrollTop);
}

// Draws into the port that is current. Redraw switches to the window's port first; callers of
// TXNDraw and TXNIdle have to see to that themselves.
void Draw(TextObject& o)
{
    Laid laid;
    Layout(o, &laid);
    // Comes before any drawing, since the translation below uses scrollTop and needs it in range
    // after the text or frame has changed.
    SyncBar(o, laid);
    PortTextState port;
    const bool have = GetPortTextState(&port, true);
    if (have && port.cr) {
        cairo_t* cr = port.cr;
        cairo_save(cr);
        const Rect area = TextArea(o);
        cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
        // Lines scrolled partly out of view would otherwise draw over the scroll bar and the rest
        // of the window.
        cairo_clip(cr);
        cairo_set_source_rgb(cr, o.background.red / 65535.0, o.background.green / 65535.0,
                             o.background.blue / 65535.0);
        cairo_paint(cr);
        // From here on drawing is in text coordinates. With the area's top at 20 and scrollTop 50,
        // the text starts at -30 and its first 50 pixels are clipped away.
        cairo_translate(cr, area.left, area.top - o.scrollTop);
        // Painted before the text so the glyphs lie on top of the colour. An inactive object keeps
        // its selection but does not show it.
        if (o.start != o.end && o.active) {
            const int from = laid.ByteOf(o.start), to = laid.ByteOf(o.end);
            cairo_set_source_rgb(cr, kSelectionColor.red / 65535.0, kSelectionColor.green / 65535.0,
                                 kSelectionColor.blue / 65535.0);
            PangoLayoutIter* it = pango_layout_get_iter(laid.layout);
            do {
                PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
                int top = 0, bottom = 0;
                pango_layout_iter_get_line_yrange(it, &top, &bottom);
                int* ranges = nullptr;
                int n = 0;
                // Works within one line, so the loop visits them all. Text of mixed direction can
                // give several stretches for one line; they come as start and end pairs in Pango
                // units, in an array that must be freed here.
                pango_layout_line_get_x_ranges(line, from, to, &ranges, &n);
                for (int i = 0; i < n; ++i)
                    cairo_rectangle(cr, double(ranges[2 * i]) / PANGO_SCALE, double(top) / PANGO_SCALE,
                                    double(ranges[2 * i + 1] - ranges[2 * i]) / PANGO_SCALE,
                                    double(bottom - top) / PANGO_SCALE);
                g_free(ranges);
            } while (pango_layout_iter_next_line(it));
            pango_layout_iter_free(it);
            // The rectangles of all lines gather in one path and are filled together.
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, o.color.red / 65535.0, o.color.green / 65535.0, o.color.blue / 65535.0);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, laid.layout);
        // The caret stands for an empty selection only, and caretShown is the phase TXNIdle flips
        // for the blink.
        if (o.focused && o.active && o.start == o.end && o.caretShown) {
            const PangoRectangle caret = CaretAt(laid, o.start);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_rectangle(cr, caret.x, caret.y, 1, caret.height);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    ReleasePortTextState(&port);
    // Drawn once the text drawing has released the port state, with the range and value SyncBar
    // has just set.
    if (o.bar)
        Draw1Control(o.bar);
}

// Redraws the object in its window's port (after a change made from a key, a click or a command).
void Redraw(TXNObject object)
{
    TextObject* o = Find(object);
    if (!o || !IsValidWindowRef(o->window))
        return;
    const WindowPortSwitch port(GetWindowPort(o->window));
    Draw(*o);
}

// Restarts the blink, so the caret stays visible for a full caret time after each change or move.
void ShowCaret(TextObject& o)
{
    o.caretShown = true;
    o.lastBlink = TickCount();
}

// Call it before the change, since it copies the text as it stands. Typing "cat" as three events
// saves only the state before the "c", so one undo takes out all three letters.
void Remember(TextObject& o, bool typing)
{
    if (!(typing && o.typing)) {
        o.undo.push_back({o.text, o.start, o.end});
        if (o.undo.size() > kUndoDepth)
            o.undo.erase(o.undo.begin());
    }
    // The redo steps belong to a text that is about to change, so they can no longer be applied.
    o.redo.clear();
    o.typing = typing;
}

// Needs from <= to <= the text's size. The caret ends up behind the inserted text. Saving the undo
// step comes before this call and scrolling and redrawing after it, both left to the caller.
void Replace(TextObject& o, size_t from, size_t to, const std::u16string& with)
{
    o.text.replace(from, to - from, with);
    o.start = o.end = o.anchor = from + with.size();
    ShowCaret(o);
}

// Takes the ends in either order and leaves anchor alone, so callers that start a new selection
// set it themselves. Ending the typing run here makes text typed after a click or arrow key its
// own undo step.
void Select(TextObject& o, size_t from, size_t to)
{
    o.start = std::min(from, to);
    o.end = std::max(from, to);
    o.typing = false;
    ShowCaret(o);
}

// Scrolls by the least that brings the caret's line into view, and does not draw. With 100 pixels
// in view from 0, a caret at 120 and 15 high gives a scrollTop of 35.
void ScrollToOffset(TextObject& o, size_t unit)
{
    Laid laid;
    Layout(o, &laid);
    const PangoRectangle caret = CaretAt(laid, unit);
    const Rect area = TextArea(o);
    const int32_t view = area.bottom - area.top;
    if (caret.y < o.scrollTop)
        o.scrollTop = caret.y;
    else if (caret.y + caret.height > o.scrollTop + view)
        o.scrollTop = caret.y + caret.height - view;
    SyncBar(o, laid);
}

// Everything from 0x80 up counts as part of a word, which also keeps both halves of a surrogate
// pair together. It is tested first because isalnum is only defined for small values.
bool IsWordUnit(char16_t c) { return c >= 0x80 || std::isalnum(int(c)) || c == '_'; }

// ---- Keys ---------------------------------------------------------------------------------------------

// An arrow, Home, End or page key: the caret (or, with shift, the selection's moving end) goes there.
void MoveCaret(TextObject& o, uint32_t key, bool extend)
{
    // With shift, the end that moves is the one away from the anchor; without it, movement starts
    // from the selection's end.
    const size_t moving = extend ? (o.anchor == o.start ? o.end : o.start) : o.end;
    size_t to = moving;
    if (key == kKeyLeft || key == kKeyRight) {
        // Without shift, the first arrow only collapses a selection to the side it points to; the
        // caret moves on from there with the next one.
        if (!extend && o.start != o.end)
            to = key == kKeyLeft ? o.start : o.end;
        else if (key == kKeyLeft)
            to = OnCharacter(o.text, moving > 0 ? moving - 1 : 0, false);
        else
            to = OnCharacter(o.text, std::min(o.text.size(), moving + 1), true);
    } else if (key == kKeyHome) {
        to = 0;
    } else if (key == kKeyEnd) {
        to = o.text.size();
    } else {
        Laid laid;
        Layout(o, &laid);
        const PangoRectangle caret = CaretAt(laid, moving);
        const Rect area = TextArea(o);
        // A page step leaves one line of the old view visible: 200 pixels with a 15 pixel caret
        // move by 185. It never falls below the caret's own height.
        const int32_t step = key == kKeyUp || key == kKeyDown ? caret.height
                                                              : std::max(caret.height, area.bottom - area.top - caret.height);
        const bool up = key == kKeyUp || key == kKeyPageUp;
        // Aims at the middle of the target line, so uneven rounding cannot land on a neighbour. A
        // caret at 45 and 15 high going up gives 37.5, inside the line from 30 to 45.
        const double y = up ? caret.y - step + caret.height / 2.0 : caret.y + step + caret.height / 2.0;
        // Past the first or last line the caret goes to the very start or end of the text.
        to = y < 0 ? 0 : y > TextHeight(laid) ? o.text.size() : OffsetAt(laid, caret.x, y);
    }
    if (extend) {
        Select(o, o.anchor, to);
    } else {
        Select(o, to, to);
        o.anchor = to;
    }
}

// Each object installs its own handler on its window, so a window with several runs them in turn;
// those without the focus decline and let the event pass on.
OSStatus KeyHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    const TXNObject object = TXNObject(uintptr_t(userData));
    TextObject* o = Find(object);
    if (!o || !o->focused || !o->active)
        return eventNotHandledErr;
    uint32_t modifiers = 0;
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    // Command keys are left to the rest of the program, such as its menus.
    if (modifiers & cmdKey)
        return eventNotHandledErr;
    if (GetEventClass(event) == kEventClassTextInput) {
        // Taken as handled but without effect, so text typed into a locked object does not go on
        // to another handler. Arrow keys still work there.
        if (o->noUserIO)
            return noErr;
        uint32_t size = 0;
        // The first call passes no buffer and only learns the size in bytes; the second fetches
        // the text into a string of that size.
        if (GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr) != noErr)
            return eventNotHandledErr;
        std::u16string typed(size / sizeof(char16_t), u'\0');
        GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr, typed.data());
        // One control character turns down the whole event, and this is checked before Remember,
        // so a refused event leaves text and undo untouched.
        for (char16_t c : typed)
            if (c < 0x20 || c == 0x7F)
                return eventNotHandledErr;   // Tab, Escape and the like are the window's
        // The order matters: Remember saves the old text, Replace moves the caret, and
        // ScrollToOffset then works from the new position.
        Remember(*o, true);
        Replace(*o, o->start, o->end, typed);
        ScrollToOffset(*o, o->start);
        Redraw(object);
        return noErr;
    }
    uint32_t key = 0;
    GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key);
    switch (key) {
    case kKeyLeft: case kKeyRight: case kKeyUp: case kKeyDown: case kKeyHome: case kKeyEnd:
    case kKeyPageUp: case kKeyPageDown:
        MoveCaret(*o, key, modifiers & shiftKey);
        // Shows the end that moved. When the anchor is the start, that is the selection's end.
        ScrollToOffset(*o, o->anchor == o->start ? o->end : o->start);
        Redraw(object);
        return noErr;
    case kKeyDelete:
    case kKeyForwardDelete: {
        if (o->noUserIO)
            return noErr;
        size_t from = o->start, to = o->end;
        // With a selection, both delete keys just remove it. With only a caret the range grows by
        // one character, and OnCharacter takes in both halves of a pair.
        if (from == to) {
            if (key == kKeyDelete && from > 0)
                from = OnCharacter(o->text, from - 1, false);
            else if (key == kKeyForwardDelete && to < o->text.size())
                to = OnCharacter(o->text, to + 1, true);
        }
        // Deleting at the very start or end of the text changes nothing and so leaves no empty
        // undo step.
        if (from != to) {
            Remember(*o, false);
            Replace(*o, from, to, u"");
            ScrollToOffset(*o, o->start);
        }
        Redraw(object);
        return noErr;
    }
    case kKeyReturn:
    case kKeyEnter:
        if (o->noUserIO)
            return noErr;
        // A line break joins the typing run, so undo takes it out along with the text typed around
        // it. It is stored as a carriage return.
        Remember(*o, true);
        Replace(*o, o->start, o->end, u"\r");
        ScrollToOffset(*o, o->start);
        Redraw(object);
        return noErr;
    default:
        return eventNotHandledErr;   // typed characters come back as text input
    }
}

// Raw keys serve movement and deletion; the ones declined there come back as text input. Repeats
// are listed so a held arrow or delete key keeps working.
const EventTypeSpec kKeyEvents[] = {
    {kEventClassKeyboard, kEventRawKeyDown},
    {kEventClassKeyboard, kEventRawKeyRepeat},
    {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
};

// ---- The scroll bar -----------------------------------------------------------------------------------

TXNObject ObjectOfBar(ControlRef bar) { return TXNObject(uintptr_t(GetControlReference(bar))); }

// Called over and over while a part of the bar is held. Size 12 in a 200 pixel area moves 15
// pixels for an arrow and 185 for a page, leaving one line in common.
void ScrollAction(ControlRef bar, ControlPartCode part)
{
    TextObject* o = Find(ObjectOfBar(bar));
    if (!o)
        return;
    const Rect area = TextArea(*o);
    const int32_t line = LineHeight(*o), page = std::max(line, area.bottom - area.top - line);
    int32_t delta = 0;
    switch (part) {
    case kControlUpButtonPart: delta = -line; break;
    case kControlDownButtonPart: delta = line; break;
    case kControlPageUpPart: delta = -page; break;
    case kControlPageDownPart: delta = page; break;
    // Dragging the thumb: the control already holds the new value, so delta stays 0.
    default: o->scrollTop = GetControl32BitValue(bar); break;
    }
    // May pass either end of the text; the draw that follows pins it and writes the result back to
    // the bar.
    o->scrollTop += delta;
    Redraw(ObjectOfBar(bar));
}

// Takes over the bar's final value once tracking ends, and reports the event as not handled so
// other handlers still get it.
OSStatus BarHitHandler(EventHandlerCallRef, EventRef, void* userData)
{
    const TXNObject object = TXNObject(uintptr_t(userData));
    if (TextObject* o = Find(object)) {
        o->scrollTop = GetControl32BitValue(o->bar);
        Redraw(object);
    }
    return eventNotHandledErr;
}

const EventTypeSpec kBarEvents[] = {{kEventClassControl, kEventControlHit}};

Rect BarBounds(const Rect& frame)
{
    return Rect{frame.top, int16_t(frame.right - kBarWidth), frame.bottom, frame.right};
}

}  // namespace

// ---- Objects ------------------------------------------------------------------------------------------

OSStatus TXNNewObject(WindowRef window, const Rect* frame, TXNFrameOptions options, uint32_t, OSType, uint32_t,
                      TXNObject* outObject, TXNFrameID* outFrame, void* refcon)
{
    // Cleared before the checks, so a failed call leaves 0 and not a stale number.
    if (outObject)
        *outObject = 0;
    if (!frame || !outObject || !IsValidWindowRef(window))
        return paramErr;
    auto o = std::make_unique<TextObject>();
    o->window = window;
    o->frame = *frame;
    o->options = options;
    o->refcon = refcon;
    const TXNObject id = gNextObject++;
    if (options & kTXNWantVScrollBarMask) {
        const Rect bounds = BarBounds(*frame);
        // Starts with an empty range; the first draw sets the real one. Failure is not an error
        // for the object, which then scrolls without a bar.
        if (CreateScrollBarControl(window, &bounds, 0, 0, 0, 1, true, ScrollAction, &o->bar) == noErr && o->bar) {
            // ScrollAction is handed only the control, so it finds its object through this number.
            SetControlReference(o->bar, reinterpret_cast<SRefCon>(uintptr_t(id)));
            InstallControlEventHandler(o->bar, BarHitHandler, 1, kBarEvents, reinterpret_cast<void*>(uintptr_t(id)),
                                       nullptr);
        }
    }
    InstallWindowEventHandler(window, KeyHandler, uint32_t(std::size(kKeyEvents)), kKeyEvents,
                              reinterpret_cast<void*>(uintptr_t(id)), &o->handler);
    // Until this line the number finds nothing, so an event reaching the new handlers any earlier
    // is ignored.
    gObjects[id] = std::move(o);
    *outObject = id;
    if (outFrame)
        *outFrame = id;
    return noErr;
}

void TXNDeleteObject(TXNObject object)
{
    TextObject* o = Find(object);
    if (!o)
        return;
    if (o->handler)
        RemoveEventHandler(o->handler);
    // The control may already be gone, for instance with its window, so it is checked before being
    // disposed of.
    if (o->bar && IsValidControlHandle(o->bar))
        DisposeControl(o->bar);
    // Frees the TextObject; o must not be used after this.
    gObjects.erase(object);
}

Boolean TXNIsObject(TXNObject object) { return Find(object) != nullptr; }

void* TXNGetRefcon(TXNObject object)
{
    const TextObject* o = Find(object);
    return o ? o->refcon : nullptr;
}

// ---- Text ---------------------------------------------------------------------------------------------

OSStatus TXNSetData(TXNObject object, TXNDataType type, const void* data, uint32_t bytes, TXNOffset start,
                    TXNOffset end)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (!data && bytes)
        return paramErr;
    std::u16string with;
    // An odd last byte is dropped: 7 bytes give 3 units. The units are taken in the machine's own
    // byte order.
    if (type == kTXNUnicodeTextData)
        with.assign(static_cast<const char16_t*>(data), bytes / sizeof(char16_t));
    else if (type == kTXNTextData)
        with = Decode(data, bytes, CFStringGetSystemEncoding());
    else
        return kTXNDataTypeNotAllowedErr;
    size_t from = 0, to = 0;
    Range(*o, start, end, &from, &to);
    // Reached only once the type is accepted, so a refused call leaves the undo list alone.
    // noUserIO is not looked at: it holds back the user, not the program. Redrawing is up to the
    // caller.
    Remember(*o, false);
    Replace(*o, from, to, with);
    return noErr;
}

OSStatus TXNGetData(TXNObject object, TXNOffset start, TXNOffset end, Handle* data)
{
    return TXNGetDataEncoded(object, start, end, data, kTXNUnicodeTextData);
}

OSStatus TXNGetDataEncoded(TXNObject object, TXNOffset start, TXNOffset end, Handle* data, TXNDataType type)
{
    const TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (!data)
        return paramErr;
    *data = Handle();
    size_t from = 0, to = 0;
    Range(*o, start, end, &from, &to);
    // On success the caller owns the handle made from this copy; an empty range gives a handle of
    // size 0.
    const std::u16string part = o->text.substr(from, to - from);
    std::string bytes;
    if (type == kTXNUnicodeTextData)
        bytes.assign(reinterpret_cast<const char*>(part.data()), part.size() * sizeof(char16_t));
    else if (type == kTXNTextData)
        bytes = Encode(part, CFStringGetSystemEncoding());
    else
        return kTXNDataTypeNotAllowedErr;
    Handle h = NewHandle(Size(bytes.size()));
    if (!h)
        return memFullErr;
    if (!bytes.empty())
        std::memcpy(*h, bytes.data(), bytes.size());
    *data = h;
    return noErr;
}

uint32_t TXNDataSize(TXNObject object)
{
    const TextObject* o = Find(object);
    // Counted in bytes, not characters: "abc" gives 6.
    return o ? uint32_t(o->text.size() * sizeof(char16_t)) : 0;
}

void TXNGetSelection(TXNObject object, TXNOffset* start, TXNOffset* end)
{
    const TextObject* o = Find(object);
    if (start)
        *start = o ? TXNOffset(o->start) : 0;
    if (end)
        *end = o ? TXNOffset(o->end) : 0;
}

OSStatus TXNSetSelection(TXNObject object, TXNOffset start, TXNOffset end)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    size_t from = 0, to = 0;
    Range(*o, start, end, &from, &to);
    // Both ends move outward, so a pair is selected whole. With a pair at units 4 and 5, asking
    // for 5..5 selects 4..6.
    Select(*o, OnCharacter(o->text, from, false), OnCharacter(o->text, to, true));
    // A following shift-arrow or shift-click then extends from the start.
    o->anchor = o->start;
    return noErr;
}

void TXNSelectAll(TXNObject object)
{
    if (TextObject* o = Find(object)) {
        Select(*o, 0, o->text.size());
        o->anchor = 0;
    }
}

Boolean TXNIsSelectionEmpty(TXNObject object)
{
    const TextObject* o = Find(object);
    // A number with no object counts as empty, so menu code can ask without checking first.
    return !o || o->start == o->end;
}

void TXNShowSelection(TXNObject object, Boolean showEnd)
{
    if (TextObject* o = Find(object))
        ScrollToOffset(*o, showEnd ? o->end : o->start);
}

// ---- Attributes and controls --------------------------------------------------------------------------

OSStatus TXNSetTypeAttributes(TXNObject object, uint32_t count, const TXNTypeAttributes* attributes, TXNOffset,
                              TXNOffset)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (count && !attributes)
        return paramErr;
    // Attributes apply to the whole object, whatever range is passed. They take effect one by one:
    // those before an unknown tag stay set when paramErr is returned.
    for (uint32_t i = 0; i < count; ++i) {
        switch (attributes[i].tag) {
        case kTXNQDFontFamilyIDAttribute: o->family = attributes[i].data.value; break;
        case kTXNQDFontSizeAttribute:
            // A size of 0 or less is passed over without an error.
            if (attributes[i].data.value > 0)
                o->size = attributes[i].data.value;
            break;
        case kTXNQDFontColorAttribute: o->color = attributes[i].data.color; break;
        default: return paramErr;
        }
    }
    return noErr;
}

OSStatus TXNSetBackground(TXNObject object, const RGBColor* color)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (!color)
        return paramErr;
    o->background = *color;
    return noErr;
}

OSStatus TXNSetTXNObjectControls(TXNObject object, Boolean clearAll, uint32_t count, const TXNControlTag* tags,
                                 const TXNControlData* data)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (count && (!tags || !data))
        return paramErr;
    if (clearAll)
        o->noUserIO = false;
    // Tags take effect in order, so those before an unknown one, and clearAll, stay in force when
    // the call fails.
    for (uint32_t i = 0; i < count; ++i) {
        if (tags[i] != kTXNNoUserIOTag)
            return paramErr;
        o->noUserIO = data[i] != 0;
    }
    return noErr;
}

OSStatus TXNGetTXNObjectControls(TXNObject object, uint32_t count, const TXNControlTag* tags, TXNControlData* data)
{
    const TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    for (uint32_t i = 0; i < count; ++i) {
        if (!tags || !data || tags[i] != kTXNNoUserIOTag)
            return paramErr;
        data[i] = o->noUserIO ? 1 : 0;
    }
    return noErr;
}

OSStatus TXNSetFrameBounds(TXNObject object, int32_t top, int32_t left, int32_t bottom, int32_t right, TXNFrameID)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    auto pin = [](int32_t v) { return int16_t(std::clamp<int32_t>(v, -32768, 32767)); };
    // QuickDraw rectangles hold 16-bit edges. Reversed ones collapse to nothing: top 100 with
    // bottom 40 gives 100..100. scrollTop is left to the next draw to pin.
    o->frame = Rect{pin(top), pin(left), pin(std::max(top, bottom)), pin(std::max(left, right))};
    if (o->bar) {
        const Rect bounds = BarBounds(o->frame);
        SetControlBounds(o->bar, &bounds);
    }
    return noErr;
}

// ---- Drawing, focus, idle, cursor, clicks -------------------------------------------------------------

void TXNDraw(TXNObject object)
{
    if (TextObject* o = Find(object))
        Draw(*o);
}

void TXNFocus(TXNObject object, Boolean focused)
{
    if (TextObject* o = Find(object)) {
        o->focused = focused;
        // Text typed before and after a change of focus makes separate undo steps.
        o->typing = false;
        ShowCaret(*o);
    }
}

void TXNActivate(TXNObject object, TXNFrameID, Boolean active)
{
    if (TextObject* o = Find(object)) {
        o->active = active;
        if (o->bar)
            active ? ActivateControl(o->bar) : DeactivateControl(o->bar);
    }
}

void TXNIdle(TXNObject object)
{
    TextObject* o = Find(object);
    if (!o || !o->focused || !o->active || o->start != o->end)
        return;
    const uint32_t now = TickCount();
    // Call TXNIdle often; it does nothing until a caret time has passed. The unsigned difference
    // stays right when the tick count wraps.
    if (now - o->lastBlink < GetCaretTime())
        return;
    o->caretShown = !o->caretShown;
    o->lastBlink = now;
    Draw(*o);
}

void TXNAdjustCursor(TXNObject object, Point globalMouse)
{
    const TextObject* o = Find(object);
    if (!o)
        return;
    Point local = globalMouse;
    WindowGlobalToLocal(o->window, &local);
    const Rect area = TextArea(*o);
    SetThemeCursor(PtInRect(local, &area) ? kThemeIBeamCursor : kThemeArrowCursor);
}

void TXNClick(TXNObject object, const EventRecord* event)
{
    TextObject* o = Find(object);
    if (!o || !event)
        return;
    const Rect area = TextArea(*o);
    // Lays out the text on each call and adds the current scrollTop, because a drag scrolls the
    // text under the mouse. It turns a global point into a text offset.
    auto offsetAt = [&](Point global) {
        TextObject* now = Find(object);
        Point local = global;
        WindowGlobalToLocal(now->window, &local);
        Laid laid;
        Layout(*now, &laid);
        return OffsetAt(laid, local.h - area.left, local.v - area.top + now->scrollTop);
    };
    const size_t at = offsetAt(event->where);
    // The second click must come within the double-click time and less than 4 pixels away in each
    // direction. Both are measured from the previous click stored in the object.
    const bool twice = event->when - o->lastClick <= GetDblTime() && std::abs(event->where.h - o->lastClickWhere.h) < 4 &&
                       std::abs(event->where.v - o->lastClickWhere.v) < 4;
    o->lastClick = event->when;
    o->lastClickWhere = event->where;
    if (twice) {
        size_t from = at, to = at;
        // Grows both ways from the click while the units belong to a word. Between two spaces
        // neither loop moves, and the result is just a caret.
        while (from > 0 && IsWordUnit(o->text[from - 1]))
            --from;
        while (to < o->text.size() && IsWordUnit(o->text[to]))
            ++to;
        Select(*o, from, to);
        o->anchor = from;
        // Forgets this click, so a quick third one starts over as a single click.
        o->lastClick = 0;
        Redraw(object);
        return;
    }
    // With shift, the old anchor stays and the selection stretches from it to the click.
    if (!(event->modifiers & shiftKey))
        o->anchor = at;
    Select(*o, o->anchor, at);
    Redraw(object);
    // Does not return until the button is released; the selection follows the mouse from inside
    // this loop.
    while (StillDown()) {
        Point mouse{};
        GetGlobalMouse(&mouse);
        const size_t to = offsetAt(mouse);
        if (!(o = Find(object)))
            return;
        // Lays out and draws again only when the selection really changed, so a mouse held still
        // does not make it flicker.
        if (std::min(o->anchor, to) != o->start || std::max(o->anchor, to) != o->end) {
            Select(*o, o->anchor, to);
            // Dragging above or below the area brings the reached line into view, which scrolls
            // the text along.
            ScrollToOffset(*o, to);
            Redraw(object);
        }
    }
}

// ---- Edit commands, undo, scraps ----------------------------------------------------------------------

OSStatus TXNCopy(TXNObject object)
{
    const TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    // An empty selection leaves the earlier scrap in place.
    if (o->start != o->end)
        gScrap = o->text.substr(o->start, o->end - o->start);
    return noErr;
}

OSStatus TXNCut(TXNObject object)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (o->noUserIO || o->start == o->end)
        return noErr;
    // Must come before Replace, which removes the selected text and collapses the selection.
    TXNCopy(object);
    Remember(*o, false);
    Replace(*o, o->start, o->end, u"");
    return noErr;
}

OSStatus TXNClear(TXNObject object)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (o->noUserIO || o->start == o->end)
        return noErr;
    Remember(*o, false);
    Replace(*o, o->start, o->end, u"");
    return noErr;
}

OSStatus TXNPaste(TXNObject object)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (o->noUserIO)
        return noErr;
    Remember(*o, false);
    // Replaces the selection, or inserts at the caret when there is none. Only the objects' own
    // scrap is read; text from other programs needs TXNConvertFromPublicScrap first.
    Replace(*o, o->start, o->end, gScrap);
    return noErr;
}

Boolean TXNCanUndo(TXNObject object)
{
    const TextObject* o = Find(object);
    return o && !o->undo.empty();
}

Boolean TXNCanRedo(TXNObject object)
{
    const TextObject* o = Find(object);
    return o && !o->redo.empty();
}

void TXNUndo(TXNObject object)
{
    TextObject* o = Find(object);
    if (!o || o->undo.empty())
        return;
    // The present state goes onto redo, so undo and redo pass snapshots back and forth between the
    // two lists.
    o->redo.push_back({o->text, o->start, o->end});
    // Copied, because pop_back destroys the element.
    const Snapshot s = o->undo.back();
    o->undo.pop_back();
    o->text = s.text;
    Select(*o, s.start, s.end);
    o->anchor = o->start;
}

void TXNRedo(TXNObject object)
{
    TextObject* o = Find(object);
    if (!o || o->redo.empty())
        return;
    // Pushed directly and not through Remember, which would empty the redo list being walked.
    o->undo.push_back({o->text, o->start, o->end});
    const Snapshot s = o->redo.back();
    o->redo.pop_back();
    o->text = s.text;
    Select(*o, s.start, s.end);
    o->anchor = o->start;
}

Boolean TXNIsScrapPastable()
{
    // True for text in the objects' own scrap or, failing that, in the system's; the latter still
    // has to be converted before TXNPaste sees it.
    if (!gScrap.empty())
        return true;
    ScrapRef scrap = 0;
    Size size = 0;
    return GetCurrentScrap(&scrap) == noErr &&
           (GetScrapFlavorSize(scrap, kTXNUnicodeTextData, &size) == noErr ||
            GetScrapFlavorSize(scrap, kTXNTextData, &size) == noErr);
}

OSStatus TXNConvertToPublicScrap()
{
    ScrapRef scrap = 0;
    if (OSStatus err = GetCurrentScrap(&scrap))
        return err;
    const std::string roman = Encode(gScrap, CFStringGetSystemEncoding());
    // Offers the text twice: as Unicode, which loses nothing, and in the system encoding for
    // programs that read only that, with '?' for what it lacks. If the second put fails, the first
    // flavor stays.
    if (OSStatus err = PutScrapFlavor(scrap, kTXNUnicodeTextData, 0, Size(gScrap.size() * sizeof(char16_t)),
                                      gScrap.data()))
        return err;
    return PutScrapFlavor(scrap, kTXNTextData, 0, Size(roman.size()), roman.data());
}

OSStatus TXNConvertFromPublicScrap()
{
    ScrapRef scrap = 0;
    if (OSStatus err = GetCurrentScrap(&scrap))
        return err;
    Size size = 0;
    // Unicode is preferred when both flavors are there, since the plain text may have lost
    // characters.
    if (GetScrapFlavorSize(scrap, kTXNUnicodeTextData, &size) == noErr) {
        std::u16string text(size_t(size) / sizeof(char16_t), u'\0');
        Size got = Size(text.size() * sizeof(char16_t));
        GetScrapFlavorData(scrap, kTXNUnicodeTextData, &got, text.data());
        // The call reports in got how much it delivered, so the text is cut to that.
        text.resize(size_t(got) / sizeof(char16_t));
        gScrap = text;
        return noErr;
    }
    if (GetScrapFlavorSize(scrap, kTXNTextData, &size) == noErr) {
        std::string bytes(size_t(size), '\0');
        Size got = size;
        GetScrapFlavorData(scrap, kTXNTextData, &got, bytes.data());
        gScrap = Decode(bytes.data(), uint32_t(got), CFStringGetSystemEncoding());
        return noErr;
    }
    return noErr;   // nothing textual: the objects' scrap stays
}

// ---- The flattened form -------------------------------------------------------------------------------

namespace {

// High byte first, whatever the machine's own order: 0x1234 is written as 0x12, 0x34. Get16 reads
// it back the same way, byte by byte, so p need not be aligned.
void Put16(std::string& out, uint16_t v)
{
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

}  // namespace

// Writes a 26-byte header and then the text, so "Hi" takes 30 bytes. Selection, undo steps, frame
// and options are not kept. The caller owns the handle.
OSStatus TXNFlattenObject(TXNObject object, Handle* out)
{
    const TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    if (!out)
        return paramErr;
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char(kFlatMagic >> shift));
    Put16(bytes, kFlatVersion);
    Put16(bytes, uint16_t(o->family));
    Put16(bytes, uint16_t(o->size));
    // The text colour lands at offset 10 and the background at 16; TXNReadFlattened reads them by
    // these fixed places, so a change in order needs a change there too.
    for (const RGBColor& c : {o->color, o->background}) {
        Put16(bytes, c.red);
        Put16(bytes, c.green);
        Put16(bytes, c.blue);
    }
    const uint32_t n = uint32_t(o->text.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char(n >> shift));
    for (char16_t c : o->text)
        Put16(bytes, uint16_t(c));
    Handle h = NewHandle(Size(bytes.size()));
    if (!h)
        return memFullErr;
    std::memcpy(*h, bytes.data(), bytes.size());
    *out = h;
    return noErr;
}

OSStatus TXNReadFlattened(TXNObject object, const void* data, uint32_t bytes)
{
    TextObject* o = Find(object);
    if (!o)
        return kTXNInvalidTXNObjectErr;
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || bytes < kFlatHeader)
        return paramErr;
    const uint32_t magic = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    const uint32_t n = uint32_t(p[22]) << 24 | uint32_t(p[23]) << 16 | uint32_t(p[24]) << 8 | p[25];
    // All checks come before the object is touched, so bad data changes nothing. The room is
    // divided by 2 because doubling n could overflow 32 bits: 30 bytes leave room for 2 units.
    if (magic != kFlatMagic || Get16(p + 4) != kFlatVersion || n > (bytes - kFlatHeader) / 2)
        return paramErr;
    std::u16string text(n, u'\0');
    for (uint32_t i = 0; i < n; ++i)
        text[i] = char16_t(Get16(p + kFlatHeader + 2 * i));
    o->family = int16_t(Get16(p + 6));
    const int16_t size = int16_t(Get16(p + 8));
    // A stored size of 0 or less keeps the object's present one.
    if (size > 0)
        o->size = size;
    o->color = RGBColor{Get16(p + 10), Get16(p + 12), Get16(p + 14)};
    o->background = RGBColor{Get16(p + 16), Get16(p + 18), Get16(p + 20)};
    Remember(*o, false);
    // Only the selection is replaced, so select all first to load a whole document. The font and
    // colours read above apply to all of the text, and undo brings back the text but not them.
    Replace(*o, o->start, o->end, text);
    return noErr;
}
