// TextItems.cpp - fields and their items' texts, the focus among text items, the 127-byte limit.
#include "framework/dialogs/TextItems.h"

#include "framework/MultiLineText.h"
#include "framework/StringUtilities.h"
#include "framework/Utilities.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

// The UTF-8 bytes of a string range (all of it for length -1).
std::string UTF8Of(CFStringRef s, CFIndex from = 0, CFIndex length = -1)
{
    if (!s)
        return {};
    const CFIndex total = CFStringGetLength(s);
    if (length < 0)
        length = total - from;
    // A range outside the string yields empty text, so callers must clamp their ranges first.
    if (from < 0 || from > total || length > total - from)
        return {};
    CFIndex bytes = 0;
    // The first call has no buffer and only measures the UTF-8 size; the second fills a string of
    // exactly that size. Characters that cannot be converted become '?'.
    CFStringGetBytes(s, CFRange{from, length}, kCFStringEncodingUTF8, '?', false, nullptr, 0, &bytes);
    std::string out(size_t(bytes), '\0');
    CFStringGetBytes(s, CFRange{from, length}, kCFStringEncodingUTF8, '?', false,
                     reinterpret_cast<UInt8*>(out.data()), bytes, nullptr);
    return out;
}

// The caller owns the string and must release it. Null means the control gave no text.
CFStringRef FieldText(ControlRef control)
{
    CFStringRef text = nullptr;
    if (GetControlData(control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text, nullptr) != noErr)
        return nullptr;
    return text;
}

void SetFieldText(ControlRef control, CFStringRef text)
{
    SetControlData(control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text);
}

// Bytes that are not valid UTF-8 are read again as Mac Roman, so older text still shows. The
// caller releases the result.
CFStringRef StringOfText(const unsigned char* text, size_t length)
{
    CFStringRef s = CFStringCreateWithBytes(nullptr, text, CFIndex(length), kCFStringEncodingUTF8, false);
    if (!s)
        s = CFStringCreateWithBytes(nullptr, text, CFIndex(length), kCFStringEncodingMacRoman, false);
    return s;
}

// The field filter: a typed character that would take the text past 127 UTF-8 bytes is refused.
int16_t LimitFilter(ControlRef control, int16_t* keyCode, int16_t* charCode, EventModifiers* modifiers)
{
    (void)keyCode;
    const uint8_t ch = uint8_t(*charCode);
    // Command keys and control characters such as backspace, tab and the arrows add no text. They
    // must pass, or a full field could not be edited or left.
    if ((*modifiers & cmdKey) || ch < 0x20 || ch == 0x7F)
        return kControlKeyFilterPassKey;
    const char byte = char(ch);
    // The typed byte is Mac Roman, so its UTF-8 size has to be worked out: 0x8E (e acute) is one
    // byte here but two in UTF-8.
    CFStringRef typed = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(&byte), 1,
                                                kCFStringEncodingMacRoman, false);
    const std::string added = UTF8Of(typed);
    if (typed)
        CFRelease(typed);
    if (FieldTextFits(control, added))
        return kControlKeyFilterPassKey;
    SysBeep(1);
    return kControlKeyFilterBlockKey;
}

}  // namespace

// Counts the text outside the selection plus the addition, because typing or pasting replaces the
// selection. With 126 bytes held, a two-byte character is refused at a bare caret (128) but fits
// when a one-byte character is selected (125 + 2 = 127).
bool FieldTextFits(ControlRef control, const std::string& utf8Added)
{
    CFStringRef text = FieldText(control);
    if (!text)
        return true;
    ControlEditTextSelectionRec sel{0, 0};
    GetControlData(control, kControlEditTextPart, kControlEditTextSelectionTag, sizeof sel, &sel, nullptr);
    const CFIndex length = CFStringGetLength(text);
    // Selection ends count UTF-16 units, not bytes. They are put in order and clamped to the text,
    // since UTF8Of would return nothing for a range past the end and the kept size would come out
    // too small.
    CFIndex from = std::min<CFIndex>(std::min(sel.selStart, sel.selEnd), length);
    CFIndex to = std::min<CFIndex>(std::max(sel.selStart, sel.selEnd), length);
    from = std::max<CFIndex>(from, 0);
    to = std::max<CFIndex>(to, from);
    const size_t kept = UTF8Of(text, 0, from).size() + UTF8Of(text, to, length - to).size();
    CFRelease(text);
    return kept + utf8Added.size() <= kDialogItemTextMax;
}

void InstallFieldLimit(ControlRef control)
{
    ControlKeyFilterUPP filter = LimitFilter;
    SetControlData(control, kControlEditTextPart, kControlEditTextKeyFilterTag, sizeof filter, &filter);
}

void SelectTextItem(DialogDataHandle data, int16_t n, int16_t selectAll)
{
    // The focus is moved in the window that has user focus; with no such window, nothing happens.
    const WindowRef window = GetUserFocusWindow();
    if (!window)
        return;
    const DialogItemRec* item = DialogItem(data, n);
    if (!item || !item->control)
        return;
    const ControlRef control = item->control;
    ControlRef focus = 0;
    if (GetKeyboardFocus(window, &focus) != noErr || focus == control)
        return;   // a field that has the focus keeps its selection
    if (SetKeyboardFocus(window, control, kControlFocusNextPart) != noErr)
        return;
    // 255 lies beyond any text within the 127-byte limit, as UTF-16 units never outnumber UTF-8
    // bytes, so it selects everything. Without selectAll the caret goes to the start.
    ControlEditTextSelectionRec sel{0, int16_t(selectAll ? 255 : 0)};
    if (SetControlData(control, kControlEditTextPart, kControlEditTextSelectionTag, sizeof sel, &sel) == noErr)
        Draw1Control(control);
}

// Takes the lowest-numbered edit-text or counter item that is neither hidden nor disabled. The 1
// means such an item exists, even if the focus could not be moved to it.
int16_t SelectFirstTextItem(DialogDataHandle data)
{
    for (int16_t i = 1; data && i <= (**data).itemCount; ++i) {
        const DialogItemRec* item = DialogItem(data, i);
        if ((item->kind == kItemEditText || item->kind == kItemCounter) &&
            !(item->flags & (kItemFlagHidden | kItemFlagDisabled))) {
            SelectTextItem(data, i, 1);
            return 1;
        }
    }
    return 0;
}

void CloseCurrentTextItem(DialogDataHandle data) { SaveCurrentTextItem(data); }

void SaveCurrentTextItem(DialogDataHandle data)
{
    if (!data || !*data)
        return;
    SaveTextItem(data, GetCurrentTextItem(data));
}

void SaveTextItem(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    if (!item || !item->control)
        return;
    const ControlRef control = item->control;
    CFStringRef text = FieldText(control);
    if (!text)
        return;
    // Takes a copy of the text so the string can be released at once, before either way out.
    const std::string utf8 = UTF8Of(text);
    CFRelease(text);
    if (utf8.size() <= kDialogItemTextMax) {
        // Builds the length-prefixed form: the byte count first, then the bytes with no
        // terminator. A text of "abc" is stored as 3, 'a', 'b', 'c'.
        unsigned char saved[kDialogItemTextSize] = {uint8_t(utf8.size())};
        std::memcpy(saved + 1, utf8.data(), utf8.size());
        Pcopy(saved, DialogItem(data, n)->text, int16_t(kDialogItemTextSize));
        return;
    }
    // Too long to keep: the field goes back to what was saved last.
    SysBeep(1);
    CFStringRef last = StringOfText(item->text + 1, item->text[0]);
    if (last) {
        SetFieldText(control, last);
        CFRelease(last);
        Draw1Control(control);
    }
}

void SetNewText(DialogDataHandle data, int16_t n, const unsigned char* text, uint8_t)
{
    if (!data || !text)
        return;
    ControlRef control = 0;
    // An item that exists but has no control ends the call; only numbers above itemCount are
    // looked up as nib control ids.
    if (const DialogItemRec* item = DialogItem(data, n))
        control = item->control;
    else if (n > (**data).itemCount)
        control = FindItemControl(data, n);
    if (!control)
        return;
    if (CFStringRef s = StringOfText(text + 1, text[0])) {
        SetFieldText(control, s);
        CFRelease(s);
    }
    Draw1Control(control);
}

namespace {

// The control of a multi-line item, or 0 for any other item.
ControlRef MultiLineControl(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    return item && (item->flags & kItemFlagMultiLine) ? item->control : ControlRef(0);
}

}  // namespace

OSStatus SetNewTEText(DialogDataHandle data, int16_t item, const void* bytes, int32_t length, TextEncoding encoding)
{
    const ControlRef control = MultiLineControl(data, item);
    if (!control || length < 0)
        return noErr;
    // Everything is selected first so that the new bytes take the place of the old text instead of
    // joining it.
    mUPSelectAll(control);
    return mUPSetEncodedText(control, bytes, uint32_t(length), encoding);
}

OSStatus GetTEText(DialogDataHandle data, int16_t item, Handle* text, const TextEncoding* preferred,
                   TextEncoding* used)
{
    const ControlRef control = MultiLineControl(data, item);
    // The result is noErr here too, with *text and *used untouched, so the caller must set them
    // beforehand to tell this case apart.
    if (!control)
        return noErr;
    if (GetCurrentTextItem(data) == item)
        SaveCurrentTextItem(data);
    return mUPGetEncodedText(control, text, used, preferred);
}

void CleanJapaneseTextForCurves(Handle text)
{
    if (!text || !IsValidHdl(text))
        return;
    for (;;) {
        // Size and pointer are read again on each pass, because SetHandleSize may move the block.
        // The loop ends when a full scan finds no pair.
        const Size size = GetHandleSize(text);
        char* bytes = *text;
        Size at = -1;
        // Stopping one byte early keeps the look at the second byte inside the block; empty and
        // one-byte texts end at once.
        for (Size i = 0; i + 1 < size; ++i)
            if (uint8_t(bytes[i]) == 0x81 && uint8_t(bytes[i + 1]) == 0x47) {
                at = i;
                break;
            }
        if (at < 0)
            return;
        bytes[at] = ';';
        // Closes the gap left by the pair's second byte: 41 81 47 42 has the pair at 1, so one
        // byte (4 - 1 - 2) moves down, giving 41 3B 42 and size 3.
        std::memmove(bytes + at + 1, bytes + at + 2, size_t(size - at - 2));
        SetHandleSize(text, size - 1);
    }
}
