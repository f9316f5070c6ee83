// TextControls.cpp - static text and the Unicode edit-text field.
//
// The field keeps its text as UTF-16 with a selection (start <= end, both within the text). It takes
// the focus on a click or Tab (Tab selects the whole text; a drag selects from the press to the pointer),
// shows a caret that blinks every caret time while focused (as IdleControls runs), types characters, Delete and forward
// delete, moves the caret with the arrows, Home and End (shift extends), and answers the commands
// 'cut ', 'copy', 'past', 'clea' and 'sall' while focused. Cut and copy put the selection on the
// toolbox's text clipboard (EditTextClipboard), paste replaces the selection with it. A single-line
// field ('sglc') does not take Return; a key filter ('fltr') may block a key before it is typed.
// Offsets in 'sele' are 16-bit; a start or end past the text's end means the end, so 0..32767 selects all.
#include "toolbox/controls/ControlsPrivate.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/fonts/TextBox.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Virtual key codes as KeyEdit receives them in keyCode: they name keys, not characters, so they
// are tested before the character is looked at.
enum : uint32_t {
    kKeyDelete = 51,
    kKeyForwardDelete = 117,
    kKeyLeft = 0x7B,
    kKeyRight = 0x7C,
    kKeyHome = 0x73,
    kKeyEnd = 0x77,
    kKeyReturn = 0x24,
    kKeyEnter = 0x4C,
};

// Null gives an empty string, so callers can pass an absent title or a failed conversion straight
// through.
std::u16string ToUTF16(CFStringRef text)
{
    if (!text)
        return {};
    // CFStringGetLength counts UTF-16 units, not characters, so the buffer is exactly as long as
    // what CFStringGetCharacters writes.
    std::u16string out(static_cast<size_t>(CFStringGetLength(text)), u'\0');
    if (!out.empty())
        CFStringGetCharacters(text, CFRange{0, CFIndex(out.size())}, reinterpret_cast<UniChar*>(out.data()));
    return out;
}

// Returns a new CFString that the caller must release; an empty text still goes through as a
// string of length 0.
CFStringRef ToCF(const std::u16string& text)
{
    return CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(text.data()),
                                        CFIndex(text.size()));
}

// One string shared by all edit fields for the run of the program. It is returned by reference, so
// CommandEdit assigns to it for cut and copy and reads it for paste.
std::u16string& Clipboard()
{
    static std::u16string text;
    return text;
}

// ---- Static text ----

struct StaticTextData : ControlKindData {
    // Handed to DrawControlText as its last argument, which is also true when no data is found for
    // the control.
    bool multiline = true;
};

bool InitStatic(ControlRecord& c)
{
    c.data = std::make_unique<StaticTextData>();
    return true;
}

void DrawStatic(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    EraseRect(&c->bounds);
    if (state == kThemeStateInactive || state == kThemeStateUnavailable)
        RGBForeColor(&kControlDimmedColor);
    // The style's justification counts only when its flag is set; without the flag the field may
    // hold any value, so the default is used.
    const int16_t just = c->fontStyle.flags & kControlUseJustMask ? c->fontStyle.just : int16_t(teFlushDefault);
    const StaticTextData* d = ControlData<StaticTextData>(control);
    DrawControlText(c->title, c->bounds,
                    just == teCenter ? kATSUCenterAlignment : just == teFlushRight ? kATSUEndAlignment : 0,
                    !d || d->multiline);
}

OSStatus SetStaticData(ControlRef control, ControlPartCode, ResType tag, Size size, const void* data)
{
    if (!data)
        return paramErr;
    if (tag == kControlStaticTextCFStringTag) {
        // Sizes must match exactly here, since the data is read through a pointer of the expected
        // type.
        if (size != Size(sizeof(CFStringRef)))
            return errDataSizeMismatch;
        // The text of a static control is its title, so setting it goes through the title call
        // rather than the kind's own data.
        return SetControlTitleWithCFString(control, *static_cast<const CFStringRef*>(data));
    }
    if (tag == kControlStaticTextIsMultilineTag) {
        if (size != Size(sizeof(Boolean)))
            return errDataSizeMismatch;
        ControlData<StaticTextData>(control)->multiline = *static_cast<const Boolean*>(data);
        Draw1Control(control);
        return noErr;
    }
    return errDataNotSupported;
}

OSStatus GetStaticData(ControlRef control, ControlPartCode, ResType tag, Size bufferSize, void* buffer, Size* actual)
{
    if (tag == kControlStaticTextCFStringTag) {
        // The size is reported before the buffer is looked at, so a caller can pass a null buffer
        // just to learn how much room it needs.
        if (actual)
            *actual = sizeof(CFStringRef);
        if (!buffer)
            return noErr;
        if (bufferSize < Size(sizeof(CFStringRef)))
            return errDataSizeMismatch;
        // The caller gets its own reference to the title and must release it.
        return CopyControlTitleAsCFString(control, static_cast<CFStringRef*>(buffer));
    }
    if (tag == kControlStaticTextIsMultilineTag)
        return PutControlData(Boolean(ControlData<StaticTextData>(control)->multiline), bufferSize, buffer, actual);
    return errDataNotSupported;
}

// ---- Edit text ----

struct EditTextData : ControlKindData {
    std::u16string text;
    // Positions between UTF-16 units, from 0 to text.size(); equal values mean a caret with no
    // range. While shift and the arrows extend a selection, selStart is the fixed end and selEnd
    // the moving one, so selEnd can be the lower of the two. Code that cuts or replaces text
    // therefore takes the min and max first.
    size_t selStart = 0;
    size_t selEnd = 0;
    // Set and cleared by FocusEdit alone; drawing the caret or selection and blinking both depend
    // on it.
    bool focused = false;
    bool singleLine = false;
    // Null means every key goes through. The filter is client code called in the middle of KeyEdit
    // and TextEdit, which look the field's data up again after each call.
    ControlKeyFilterUPP filter = nullptr;
    // The caret blinks while the field has the focus: shown and hidden in turn every caret time, as
    // IdleControls finds the time passed; typing or clicking shows it again.
    bool caretShown = true;
    // The DisplayNow time of the last flip or of the last ShowCaret, from which IdleEdit measures
    // the next one.
    EventTime lastBlink = 0;
};

// Null when the control has no such data. The pointer belongs to the control, so it must not be
// kept across a call that could dispose of the control.
EditTextData* Edit(ControlRef control) { return ControlData<EditTextData>(control); }

// The caret time is in ticks of 1/60 second while DisplayNow is compared in seconds: 30 ticks
// become 0.5.
EventTime CaretSeconds() { return GetCaretTime() / 60.0; }

// Restarts the blink, so the caret stays solid for a whole caret time after the last key or click
// instead of vanishing while the user types. It does not draw; the caller redraws once it has made
// its change.
void ShowCaret(EditTextData& d)
{
    d.caretShown = true;
    d.lastBlink = DisplayNow();
}

// Whether the field shows a blinking caret: focused and active, with no range selected.
bool EditWantsIdle(ControlRef control)
{
    const EditTextData* d = Edit(control);
    return d && d->focused && d->selStart == d->selEnd && IsControlActive(control);
}

// Flips the caret once a caret time has passed since it last changed (IdleControls calls it as often
// as its caller idles).
void IdleEdit(ControlRef control)
{
    EditTextData* d = Edit(control);
    // This test also covers a null d, so it has to come before d is used below.
    if (!EditWantsIdle(control))
        return;
    const EventTime now = DisplayNow();
    // The small allowance lets a call that comes exactly one caret time later pass despite
    // floating-point rounding. With 0.5 s and a last flip at 10.0, a call at 10.3 returns and one
    // at 10.5 flips.
    if (now - d->lastBlink < CaretSeconds() - 1e-6)
        return;
    d->caretShown = !d->caretShown;
    // Counted from now rather than from when the flip was due, so after a long pause the caret
    // flips once and does not race to catch up.
    d->lastBlink = now;
    Draw1Control(control);
}

// Moves the initial title into the field as UTF-16 with the caret at its end, then releases the
// title. From here on the title is null and the text must be read from the field's data.
bool InitEdit(ControlRecord& c)
{
    auto d = std::make_unique<EditTextData>();
    d->text = ToUTF16(c.title);
    d->selStart = d->selEnd = d->text.size();
    if (c.title)
        CFRelease(c.title);
    c.title = nullptr;   // the text lives in the field's data
    c.data = std::move(d);
    return true;
}

// The text box inside the frame.
Rect TextBox(const ControlRecord& c)
{
    Rect r = c.bounds;
    // The value that stays in use if the theme call does not fill in a metric.
    int32_t inset = 2;
    GetThemeMetric(kThemeMetricEditTextWhitespace, &inset);
    // One pixel more than the theme's whitespace at the sides and one pixel above and below. With
    // an inset of 2, bounds running from 0 to 100 across give a text box from 3 to 97.
    InsetRect(&r, static_cast<int16_t>(inset + 1), static_cast<int16_t>(1));
    return r;
}

// The pixel offset of text position at, measured in the port's current font.
int16_t OffsetOf(const std::u16string& text, size_t at)
{
    if (at == 0)
        return 0;
    // Measures the whole text before the position, not a sum of single character widths, so the
    // result follows how the string is measured as a unit. The port must already have the
    // control's font, or the caret will not line up with the drawn text.
    CFStringRef head = ToCF(text.substr(0, at));
    Point size = {0, 0};
    GetThemeTextDimensions(head, kThemeCurrentPortFont, kThemeStateActive, false, &size, nullptr);
    CFRelease(head);
    return size.h;
}

// Paints in layers: white ground, frame, then the selection or caret, and the text last, so that
// the highlight lies behind the letters instead of covering them.
void DrawEdit(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    const EditTextData* d = Edit(control);
    RGBForeColor(&kControlWhite);
    PaintRect(&c->bounds);
    Rect frame = c->bounds;
    InsetRect(&frame, 1, 1);
    // Keeps text and highlight that run past the field's edge from being painted over its
    // neighbours.
    ClipRect(&c->bounds);
    DrawThemeEditTextFrame(&frame, state);
    const Rect box = TextBox(*c);
    const bool dimmed = state == kThemeStateInactive || state == kThemeStateUnavailable;
    // An inactive or unavailable field shows neither caret nor selection, though it keeps both.
    if (d->focused && !dimmed) {
        const int16_t from = static_cast<int16_t>(box.left + OffsetOf(d->text, d->selStart));
        const int16_t to = static_cast<int16_t>(box.left + OffsetOf(d->text, d->selEnd));
        static const RGBColor kSelection = {0xB4B4, 0xD5D5, 0xFEFE};
        // For a caret both offsets are equal, so the right edge is pushed to from + 1 and the mark
        // becomes a line one pixel wide.
        const Rect mark = {box.top, from, box.bottom, static_cast<int16_t>(std::max<int>(to, from + 1))};
        // Only a caret blinks; a selected range is painted whatever caretShown says.
        if (d->selStart != d->selEnd || d->caretShown) {
            // The caret takes the text colour and a range the highlight colour, both painted by
            // the same PaintRect.
            RGBForeColor(d->selStart == d->selEnd ? &kControlTextColor : &kSelection);
            PaintRect(&mark);
        }
        // Where an input method shows its composition: at the caret, on the screen.
        const WindowRef window = GetControlOwner(control);
        Point topLeft = {mark.top, mark.left}, bottomRight = {mark.bottom, mark.right};
        WindowLocalToGlobal(window, &topLeft);
        WindowLocalToGlobal(window, &bottomRight);
        const Rect global = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
        // Sent even while the caret is in the hidden half of its blink, because the place of the
        // composition does not depend on it.
        DisplaySetTextInputRect(window, &global);
    }
    RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
    CFStringRef text = ToCF(d->text);
    DrawControlText(text, box, 0, false);
    CFRelease(text);
}

// The one way text is edited by keys, commands and inserts. It removes the selected range, puts
// the new text there and leaves the caret after it: "abcd" with 1..3 selected and "X" typed
// becomes "aXd" with the caret at 2. An empty range makes it a plain insertion, an empty string a
// plain deletion.
void Replace(EditTextData& d, const std::u16string& with)
{
    const size_t from = std::min(d.selStart, d.selEnd), to = std::max(d.selStart, d.selEnd);
    d.text.replace(from, to - from, with);
    d.selStart = d.selEnd = from + with.size();
}

void Changed(ControlRef control)
{
    // Drawn before the change is announced, so the screen already shows the new text when the
    // client hears of it.
    Draw1Control(control);
    SendValueChanged(control);
}

// Runs the key through the filter, then tries the moving keys, the deleting keys and Return, and
// treats what is left as a typed character. Returning kControlNoPart means the key was not used
// here and can go elsewhere.
ControlPartCode KeyEdit(ControlRef control, uint32_t keyCode, UniChar character, EventModifiers modifiers)
{
    EditTextData* d = Edit(control);
    if (!d)
        return kControlNoPart;
    ShowCaret(*d);
    if (d->filter) {
        int16_t key = static_cast<int16_t>(keyCode), ch = static_cast<int16_t>(character);
        EventModifiers mods = modifiers;
        if (d->filter(control, &key, &ch, &mods) == kControlKeyFilterBlockKey)
            return kControlEditTextPart;   // taken, and nothing typed
        // The filter may have disposed of the control, so the old pointer is not trusted after it
        // returns.
        if (!(d = Edit(control)))
            return kControlNoPart;
        // The filter got pointers, so it may have replaced the key or the character; the rest
        // works with its values.
        keyCode = static_cast<uint32_t>(key);
        character = static_cast<UniChar>(ch & 0xFF);
    }
    const bool extend = modifiers & shiftKey;
    // Put in order here because an earlier shift-arrow may have left selEnd below selStart.
    const size_t from = std::min(d->selStart, d->selEnd), to = std::max(d->selStart, d->selEnd);
    switch (keyCode) {
    case kKeyLeft:
    case kKeyRight:
    case kKeyHome:
    case kKeyEnd: {
        // Without shift, Left and Right collapse a range to its near side before they move: with
        // 1..3 selected, Left gives 1 and Right gives 3. With shift, or with no range, selEnd
        // moves by one and stops at 0 or at the text's end.
        size_t at = keyCode == kKeyHome ? 0 : keyCode == kKeyEnd ? d->text.size()
                  : keyCode == kKeyLeft ? (from != to && !extend ? from : (d->selEnd > 0 ? d->selEnd - 1 : 0))
                                        : (from != to && !extend ? to : std::min(d->text.size(), d->selEnd + 1));
        d->selEnd = at;
        // Without shift the fixed end follows the moving one, leaving a caret; with shift it
        // stays, so the range grows or shrinks around it.
        if (!extend)
            d->selStart = at;
        Draw1Control(control);
        return kControlEditTextPart;
    }
    case kKeyDelete:
        // With no range selected, the range is first widened one position back, and then Replace
        // deletes it like any selection. At position 0 it stays empty.
        if (from == to && from > 0)
            d->selStart = from - 1;
        Replace(*d, u"");
        Changed(control);
        return kControlEditTextPart;
    case kKeyForwardDelete:
        // The mirror of Delete: the range is widened one position forward, unless the caret is at
        // the end.
        if (from == to && to < d->text.size())
            d->selEnd = to + 1;
        Replace(*d, u"");
        Changed(control);
        return kControlEditTextPart;
    case kKeyReturn:
    case kKeyEnter:
        if (d->singleLine)
            return kControlNoPart;   // the window's default button takes it
        // Line breaks are kept as a carriage return, the classic Mac line end; Enter types the
        // same one as Return.
        Replace(*d, u"\r");
        Changed(control);
        return kControlEditTextPart;
    default:
        break;
    }
    // Command combinations and control codes are left for the window, so shortcuts, Tab and Escape
    // never end up in the text.
    if (modifiers & cmdKey || character < 0x20 || character == 0x7F)
        return kControlNoPart;
    // A character from the key's Mac Roman code: map through the text converter.
    const char byte = static_cast<char>(character);
    CFStringRef typed = CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(&byte), 1,
                                                kCFStringEncodingMacRoman, false);
    Replace(*d, ToUTF16(typed));
    if (typed)
        CFRelease(typed);
    Changed(control);
    return kControlEditTextPart;
}

// Typed text: each character the key filter lets through (it sees the character's Mac Roman code, '?' for
// one Mac Roman has not, and no key), control characters left to the window.
ControlPartCode TextEdit(ControlRef control, const UniChar* text, uint32_t count, EventModifiers modifiers)
{
    EditTextData* d = Edit(control);
    if (!d || (modifiers & cmdKey))
        return kControlNoPart;
    // The whole run is checked before anything is typed, so one control character anywhere refuses
    // all of it and the text is never half changed.
    for (uint32_t i = 0; i < count; ++i)
        if (text[i] < 0x20 || text[i] == 0x7F)
            return kControlNoPart;
    ShowCaret(*d);
    // The passed characters are gathered here first, so the run replaces the selection once, with
    // one redraw and one change notice however long it is.
    std::u16string kept;
    for (uint32_t i = 0; i < count; ++i) {
        // A character outside the basic plane is its surrogate pair, filtered once.
        const uint32_t units = (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < count) ? 2 : 1;
        if (d->filter) {
            CFStringRef one = CFStringCreateWithCharacters(kCFAllocatorDefault, text + i, CFIndex(units));
            // Stays '?' when the character has no Mac Roman form: the conversion is given no
            // substitute byte, so it writes nothing.
            UInt8 roman = '?';
            if (one)
                CFStringGetBytes(one, CFRangeMake(0, CFStringGetLength(one)), kCFStringEncodingMacRoman, 0, false, &roman,
                                 1, nullptr);
            if (one)
                CFRelease(one);
            int16_t key = 0, ch = roman;
            EventModifiers mods = modifiers;
            if (d->filter(control, &key, &ch, &mods) == kControlKeyFilterBlockKey) {
                // Steps over the second half of a surrogate pair, which would otherwise be
                // filtered again as a character of its own.
                i += units - 1;
                continue;
            }
            // The filter may have disposed of the control; the characters gathered so far are then
            // dropped.
            if (!(d = Edit(control)))
                return kControlNoPart;
        }
        kept.append(reinterpret_cast<const char16_t*>(text + i), units);
        i += units - 1;
    }
    // When the filter blocked everything, the selection must survive and no change is announced,
    // yet the input still counts as taken.
    if (!kept.empty()) {
        Replace(*d, kept);
        Changed(control);
    }
    return kControlEditTextPart;
}

// Takes or gives up the focus and returns the part that has it afterwards; kControlFocusNoPart
// tells the caller to move on to another control.
ControlPartCode FocusEdit(ControlRef control, ControlFocusPart part)
{
    EditTextData* d = Edit(control);
    if (!d)
        return kControlFocusNoPart;
    // The field has a single part, so next or previous while already focused means leaving. The
    // same request while not focused enters the field.
    if (part == kControlFocusNoPart || (d->focused && (part == kControlFocusNextPart || part == kControlFocusPrevPart))) {
        // Leaving (or passing through: one part only).
        d->focused = false;
        Draw1Control(control);
        return kControlFocusNoPart;
    }
    d->focused = true;
    ShowCaret(*d);
    if (part == kControlFocusNextPart || part == kControlFocusPrevPart) {   // tabbed into: select all
        d->selStart = 0;
        d->selEnd = d->text.size();
    }
    Draw1Control(control);
    return kControlEditTextPart;
}

// The character boundary nearest local's h in the field's text.
size_t PositionAt(const ControlRecord& c, const EditTextData& d, Point local)
{
    // Measuring needs the owner's port and the control's font, which are not set up when tracking
    // calls this; the scope covers just this function.
    ControlPortScope scope(c.owner);
    UseControlFont(c);
    const int16_t x = static_cast<int16_t>(local.h - TextBox(c).left);
    size_t at = 0;
    // Walks on while the midpoint between two neighbouring boundaries lies left of x. With
    // boundaries at 0, 8 and 16 and x = 5, the midpoint 4 is passed but 12 is not, so the result
    // is 1. An x left of the text gives 0, one beyond it the text's length.
    while (at < d.text.size() && (OffsetOf(d.text, at) + OffsetOf(d.text, at + 1)) / 2 < x)
        ++at;
    return at;
}

ControlPartCode TrackEdit(ControlRef control, const ControlClickRec& click, ControlPartCode part, ControlActionUPP)
{
    // A click puts the caret at the character boundary nearest the click (shift: extends the selection
    // from its start) and dragging selects from there to the pointer; a double click selects all.
    EditTextData* d = Edit(control);
    const ControlRecord* c = FindControlRecord(control);
    if (!d || !c)
        return kControlNoPart;
    ShowCaret(*d);
    if (click.clickCount >= 2) {
        d->selStart = 0;
        d->selEnd = d->text.size();
        Draw1Control(control);
        return part;
    }
    // The end that stays put during the whole drag. It is held in a local, since selStart and
    // selEnd are rewritten in order on each round.
    const size_t anchor = (click.modifiers & shiftKey) ? std::min(d->selStart, d->selEnd) : PositionAt(*c, *d, click.local);
    TrackingMouse mouse(c->owner, click.local);
    Point where = click.local;
    bool first = true;
    for (bool down = true; down;) {
        // Looked up on each round because the control may go away while the mouse is tracked;
        // pointers from the round before could then be stale.
        if (!(c = FindControlRecord(control)) || !(d = Edit(control)))
            return kControlNoPart;
        const size_t at = PositionAt(*c, *d, where);
        // Sorted, so dragging to the left works too: anchor 5 and pointer 2 select 2..5.
        const size_t start = std::min(anchor, at), end = std::max(anchor, at);
        // Redraws only when the selection differs, to avoid flicker while the mouse rests. The
        // first round always draws, so the caret appears even if a click lands where it already
        // was.
        if (first || start != d->selStart || end != d->selEnd) {
            d->selStart = start;
            d->selEnd = end;
            Draw1Control(control);
        }
        first = false;
        down = mouse.Next();
        where = mouse.where;
    }
    // The loop ends before it uses the position that came with the release, so that last position
    // is applied here, if the control still exists.
    if ((c = FindControlRecord(control)) && (d = Edit(control))) {
        const size_t at = PositionAt(*c, *d, where);
        d->selStart = std::min(anchor, at);
        d->selEnd = std::max(anchor, at);
        Draw1Control(control);
    }
    return part;
}

// Works on the ordered range. A known command returns noErr even when there is nothing to do, so
// it goes no further; other commands return eventNotHandledErr so that someone else can answer
// them.
OSStatus CommandEdit(ControlRef control, uint32_t commandID)
{
    EditTextData* d = Edit(control);
    if (!d)
        return eventNotHandledErr;
    const size_t from = std::min(d->selStart, d->selEnd), to = std::max(d->selStart, d->selEnd);
    switch (commandID) {
    case FOUR_CHAR_CODE("copy"):
        // With nothing selected the clipboard keeps what it had.
        if (from != to)
            Clipboard() = d->text.substr(from, to - from);
        return noErr;
    case FOUR_CHAR_CODE("cut "):
        if (from != to) {
            // The clipboard must take its copy before Replace removes the text.
            Clipboard() = d->text.substr(from, to - from);
            Replace(*d, u"");
            Changed(control);
        }
        return noErr;
    case FOUR_CHAR_CODE("past"):
        Replace(*d, Clipboard());
        Changed(control);
        return noErr;
    case FOUR_CHAR_CODE("clea"):
        Replace(*d, u"");
        Changed(control);
        return noErr;
    case FOUR_CHAR_CODE("sall"):
        d->selStart = 0;
        d->selEnd = d->text.size();
        Draw1Control(control);
        return noErr;
    default:
        return eventNotHandledErr;
    }
}

// Cases that break out share the redraw at the end. Those that return either announce the change
// themselves or alter nothing visible.
OSStatus SetEditData(ControlRef control, ControlPartCode, ResType tag, Size size, const void* data)
{
    EditTextData* d = Edit(control);
    if (!data)
        return paramErr;
    switch (tag) {
    case kControlEditTextCFStringTag: {
        if (size != Size(sizeof(CFStringRef)))
            return errDataSizeMismatch;
        d->text = ToUTF16(*static_cast<const CFStringRef*>(data));
        // The old selection may lie past the end of the new text, so it is reset to a caret at the
        // end.
        d->selStart = d->selEnd = d->text.size();
        break;
    }
    case kControlEditTextTextTag: {
        if (size < 0)
            return errDataSizeMismatch;
        // The bytes are Mac Roman and their number is size; no terminator or length byte is
        // expected.
        CFStringRef text = CFStringCreateWithBytes(kCFAllocatorDefault, static_cast<const UInt8*>(data), size,
                                                   kCFStringEncodingMacRoman, false);
        d->text = ToUTF16(text);
        if (text)
            CFRelease(text);
        d->selStart = d->selEnd = d->text.size();
        break;
    }
    case kControlEditTextSelectionTag: {
        if (size != Size(sizeof(ControlEditTextSelectionRec)))
            return errDataSizeMismatch;
        const auto* sel = static_cast<const ControlEditTextSelectionRec*>(data);
        // Brings a signed 16-bit offset into the text: with 5 units of text, -1 becomes 0 and 9
        // becomes 5.
        auto pin = [d](int16_t v) { return std::min(d->text.size(), static_cast<size_t>(std::max<int16_t>(v, 0))); };
        d->selStart = pin(sel->selStart);
        // An end before the start is raised to it, so 4..2 becomes a caret at 4.
        d->selEnd = std::max(d->selStart, pin(sel->selEnd));
        break;
    }
    case kControlEditTextInsertCFStringRefTag: {
        if (size != Size(sizeof(CFStringRef)))
            return errDataSizeMismatch;
        // Replaces the selection as typing would and sends a change notice, which setting the
        // whole text does not.
        Replace(*d, ToUTF16(*static_cast<const CFStringRef*>(data)));
        Changed(control);
        return noErr;
    }
    case kControlEditTextSingleLineTag:
        if (size != Size(sizeof(Boolean)))
            return errDataSizeMismatch;
        d->singleLine = *static_cast<const Boolean*>(data);
        return noErr;
    case kControlEditTextKeyFilterTag:
        if (size != Size(sizeof(ControlKeyFilterUPP)))
            return errDataSizeMismatch;
        d->filter = *static_cast<const ControlKeyFilterUPP*>(data);
        return noErr;
    default:
        return errDataNotSupported;   // no TextEdit record ('than') exists
    }
    Draw1Control(control);
    return noErr;
}

OSStatus GetEditData(ControlRef control, ControlPartCode, ResType tag, Size bufferSize, void* buffer, Size* actual)
{
    const EditTextData* d = Edit(control);
    switch (tag) {
    case kControlEditTextCFStringTag: {
        if (actual)
            *actual = sizeof(CFStringRef);
        if (!buffer)
            return noErr;
        if (bufferSize < Size(sizeof(CFStringRef)))
            return errDataSizeMismatch;
        *static_cast<CFStringRef*>(buffer) = ToCF(d->text);
        return noErr;
    }
    case kControlEditTextTextTag: {
        CFStringRef text = ToCF(d->text);
        CFIndex used = 0;
        const CFIndex length = CFStringGetLength(text);
        // A first pass without a buffer only counts the Mac Roman bytes, with '?' standing in for
        // characters that have none.
        CFStringGetBytes(text, CFRange{0, length}, kCFStringEncodingMacRoman, '?', false, nullptr, 0, &used);
        // The full length, even if the buffer is shorter: a text of 10 bytes read into 4 copies 4
        // bytes and reports 10.
        if (actual)
            *actual = static_cast<Size>(used);
        if (buffer)
            CFStringGetBytes(text, CFRange{0, length}, kCFStringEncodingMacRoman, '?', false,
                             static_cast<UInt8*>(buffer), std::min<CFIndex>(bufferSize, used), nullptr);
        CFRelease(text);
        return noErr;
    }
    case kControlEditTextSelectionTag: {
        // The record's offsets are 16-bit, so positions beyond 32767 are reported as 32767 instead
        // of wrapping to negative.
        const ControlEditTextSelectionRec sel = {static_cast<int16_t>(std::min<size_t>(d->selStart, 32767)),
                                                 static_cast<int16_t>(std::min<size_t>(d->selEnd, 32767))};
        return PutControlData(sel, bufferSize, buffer, actual);
    }
    case kControlEditTextSingleLineTag:
        return PutControlData(Boolean(d->singleLine), bufferSize, buffer, actual);
    case kControlEditTextKeyFilterTag:
        return PutControlData(d->filter, bufferSize, buffer, actual);
    default:
        return errDataNotSupported;
    }
}

}  // namespace

// Display only: with no tracking, key or focus functions the control takes no input and has no
// part to hit.
const ControlDefRec kStaticTextDef = {
    .name = "static-text", .embedder = false, .Init = InitStatic, .Dispose = nullptr, .Draw = DrawStatic,
    .HitTest = nullptr, .Track = nullptr, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr, .Command = nullptr,
    .SetData = SetStaticData, .GetData = GetStaticData, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};
// No Dispose is needed, as the control's record owns the EditTextData through its data pointer.
const ControlDefRec kEditUnicodeTextDef = {
    .name = "edit-text", .embedder = false, .Init = InitEdit, .Dispose = nullptr, .Draw = DrawEdit,
    .HitTest = nullptr, .Track = TrackEdit, .Clicked = nullptr, .Key = KeyEdit, .Text = TextEdit, .Focus = FocusEdit,
    .Command = CommandEdit, .SetData = SetEditData, .GetData = GetEditData, .Idle = IdleEdit,
    .WantsIdle = EditWantsIdle, .part = kControlEditTextPart,
};

OSStatus CreateEditUnicodeTextControl(WindowRef window, const Rect* bounds, CFStringRef text, Boolean isPassword,
                                      const ControlFontStyleRec* style, ControlRef* outControl)
{
    // Password fields are refused and the output is cleared, so the caller is not left with an
    // unset control.
    if (isPassword) {
        if (outControl)
            *outControl = 0;
        return paramErr;
    }
    const OSStatus status = NewControlOfKind(window, bounds, kControlEditUnicodeTextProc, text, 0, 0, 0, outControl);
    // The style is applied only once the control exists, since outControl is read here.
    if (status == noErr && style)
        SetControlFontStyle(*outControl, style);
    return status;
}
