// ItemDrawing.cpp - the item draw procedures, the user-pane drawing callback and the toggle's clicks.
#include "framework/dialogs/ItemDrawing.h"

#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "drawing/core/graphics/SmallIcons.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/intl/TextEncoding.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogsPrivate.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

// The item when it is to be drawn: shown and meeting the update area.
DialogItemRec* Drawable(DialogDataHandle data, int16_t n, const Rect* update)
{
    // The item comes back null for a number the dialog does not have, so callers need only the one
    // test of this result.
    DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & kItemFlagHidden))
        return nullptr;
    // A null update skips the area test, so a shown item is then drawn wherever it lies.
    if (update && !Intersect(&item->rect, update))
        return nullptr;
    return item;
}

// The draw procedures call this last, after their own drawing, so that the greying covers what
// they have just put in the rectangle.
void GreyIfDisabled(const DialogItemRec* item)
{
    if (!(item->flags & kItemFlagDisabled))
        return;
    Rect r = item->rect;
    DrawIfDisabled(&r);
}

// Texts of descriptions and string lists may be Mac Roman rather than UTF-8: those are converted to UTF-8
// to be drawn, as fields show them.
void AsUTF8(const unsigned char* text, unsigned char* out)
{
    // Creating the string serves as the validity test: bytes that are not well-formed UTF-8 give
    // null. Plain ASCII passes and is copied unchanged, while a lone Mac Roman 0x8E (e acute)
    // fails here and becomes the two bytes C3 A9 below.
    CFStringRef utf8 = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingUTF8);
    if (utf8) {
        CFRelease(utf8);
        std::memcpy(out, text, size_t(text[0]) + 1);
        return;
    }
    out[0] = 0;
    if (CFStringRef roman = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingMacRoman)) {
        // Accented characters grow in UTF-8, so a long text may no longer fit the 256 bytes: 200
        // of them need 400. The conversion then fails and the text is drawn empty, not cut short.
        if (!CFStringGetPascalString(roman, out, 256, kCFStringEncodingUTF8))
            out[0] = 0;
        CFRelease(roman);
    }
}

// Draws in the small or the system font, 2 pixels below the item's top. It leaves the port set to
// the system font at size 0, not to whatever font the caller had, so a caller that needs another
// font must set it again.
void DrawItemText(const unsigned char* given, const DialogItemRec* item, int16_t alignment)
{
    unsigned char text[256];
    AsUTF8(given, text);
    const bool small = item->flags & kItemFlagSmallFont;
    TextFace(0);
    TextFont(small ? IntlSmallFont() : int16_t(systemFont));
    TextSize(small ? IntlSmallFontSize() : int16_t(0));
    Rect r = item->rect;
    r.top = int16_t(r.top + 2);
    DrawUTF8PStringInQDRect(text, &r, alignment, 0, true, nullptr);
    TextFont(systemFont);
    TextSize(0);
}

}  // namespace

int16_t DrawStaticItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    const DialogItemRec* item = Drawable(data, n, update);
    if (!item)
        return 0;
    unsigned char text[kDialogItemTextSize];
    const std::string shown = ItemTextString(item);
    text[0] = uint8_t(shown.size());
    std::memcpy(text + 1, shown.data(), shown.size());
    // These are TextEdit's justification codes: 1 is centred and -2 is flush left whatever the
    // script direction.
    DrawItemText(text, item, (item->flags & kItemFlagCentered) ? 1 : -2);
    // The item is looked up again after drawing and not taken from the earlier pointer; the other
    // draw procedures do the same. Keep this when adding calls that could change or move the
    // dialog's data.
    GreyIfDisabled(DialogItem(data, n));
    return 1;
}

int16_t DrawSTRItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    DialogItemRec* item = Drawable(data, n, update);
    if (!item)
        return 0;
    // String lists are indexed from 1, so an unset value becomes the first string. The 1 is stored
    // in the item, which means that drawing changes its state.
    if (item->value == 0)
        item->value = 1;
    Str255 text{};
    QVGetIndString(text, item->resID, int16_t(item->value));
    DrawItemText(text, DialogItem(data, n), 0);
    GreyIfDisabled(DialogItem(data, n));
    return 1;
}

int16_t DrawButtonItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    const DialogItemRec* item = Drawable(data, n, update);
    if (!item)
        return 0;
    // QuickDraw frames inward, so the 3-pixel ring stays inside the item's rectangle. It is drawn
    // before the control, which therefore covers it wherever the two overlap, and PenNormal keeps
    // the thick pen from reaching later drawing.
    if (item->kind == kItemDefaultButton) {
        PenSize(3, 3);
        FrameRoundRect(&item->rect, 16, 16);
        PenNormal();
    }
    if (item->control)
        Draw1Control(item->control);
    item = DialogItem(data, n);
    // The value 253 stands for the mixed state. The mark must follow Draw1Control, or the control
    // would paint over it.
    if (item->kind == kItemCheckBox && item->value == 253) {
        // Centres a 12-pixel square vertically: an item from 100 to 120 gives top 104 and bottom
        // 116.
        const int16_t top = int16_t((item->rect.top + item->rect.bottom) / 2 - 6);
        const Rect mark = {top, int16_t(item->rect.left + 2), int16_t(top + 12), int16_t(item->rect.left + 14)};
        Pattern grey;
        FillRect(&mark, GetQDGlobalsLightGray(&grey));
        FrameRect(&mark);
    }
    GreyIfDisabled(item);
    return 1;
}

int16_t DrawRsrcItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    const DialogItemRec* item = Drawable(data, n, update);
    if (!item)
        return 0;
    // A Point holds the vertical coordinate first, hence top before left.
    const Point corner = {item->rect.top, item->rect.left};
    if (item->kind == kItemIcon) {
        DrawIcon(item->resID, corner, 1);
    } else if (item->kind == kItemSmallIcon) {
        DrawSICN(item->resID, corner, 1);
    } else if (item->kind == kItemPicture) {
        // The picture is fetched and released on each draw, so nothing is held between draws; a
        // missing picture leaves the rectangle untouched.
        const Rect r = item->rect;
        if (PicHandle picture = GetPicture(item->resID)) {
            DrawPicture(picture, &r);
            ReleaseResource(Handle(picture));
        }
    }
    GreyIfDisabled(DialogItem(data, n));
    return 1;
}

int16_t DrawBorderItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    const DialogItemRec* item = Drawable(data, n, update);
    if (!item)
        return 0;
    // The font has to be set before GetFontInfo, which measures the port's current font; the
    // title's position and the frame's top both depend on the result.
    TextFace(0);
    TextFont(systemFont);
    TextSize(0);
    FontInfo info{};
    GetFontInfo(&info);
    Rect r = item->rect;
    // The height chooses the form: more than 4 pixels gives a group box, 4 or less a separator
    // line.
    if (r.bottom - r.top > 4) {
        const std::string title = ItemTextString(item);
        Rect box = r;
        // Lowers the frame's top edge so that it runs through the middle of the title: an ascent
        // of 12 moves it down 6. Without a title the frame fills the rectangle.
        if (!title.empty())
            box.top = int16_t(box.top + info.ascent / 2);
        FrameRect(&box);
        if (!title.empty()) {
            unsigned char text[kDialogItemTextSize] = {uint8_t(title.size())};
            std::memcpy(text + 1, title.data(), title.size());
            // The gap for the title is erased after the frame is drawn, which cuts the top edge. A
            // title 50 wide is drawn from left + 12 to left + 62 and the gap runs from left + 8 to
            // left + 66, leaving 4 pixels clear on each side.
            const Rect titleArea = {r.top, int16_t(r.left + 8), int16_t(r.top + info.ascent + info.descent + 1),
                                    int16_t(r.left + 16 + UTF8StringWidth(text))};
            EraseRect(&titleArea);
            MoveTo(int16_t(r.left + 12), int16_t(r.top + info.ascent - 2));
            DrawString(text);
        }
    } else {
        // The pen hangs to the right of its coordinate, so ending at right - 1 keeps the line
        // inside the rectangle.
        const int16_t v = int16_t((r.top + r.bottom) / 2);
        MoveTo(r.left, v);
        LineTo(int16_t(r.right - 1), v);
    }
    GreyIfDisabled(DialogItem(data, n));
    return 1;
}

int16_t DrawPopupItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    DialogItemRec* item = Drawable(data, n, update);
    if (!item)
        return 0;
    if (item->kind == kItemPopup) {
        if (item->control)
            Draw1Control(item->control);
    } else if (item->kind == kItemColorPopup) {
        // The default is written into the item itself; DrawColorSwatch takes its colours from the
        // swatch fields and does not read value.
        if (item->value == 0)
            item->value = 1;
        DrawColorSwatch(item);
    }
    return 1;
}

void DrawN(const Rect* r)
{
    EraseRect(r);
    TextFace(0);
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    Str255 none{};
    QVGetIndString(none, 4000, 11);
    if (none[0]) {
        // The offsets of 4 approximate half a small character; the mark's real width is not
        // measured.
        MoveTo(int16_t((r->left + r->right) / 2 - 4), int16_t((r->top + r->bottom) / 2 + 4));
        // The mark is one character: all the bytes of its first UTF-8 sequence.
        uint8_t length = 1;
        // Continuation bytes have the form 10xxxxxx. For E2 88 85 the loop accepts 88 and 85 and
        // ends with length 3; for an ASCII first character it stops at 1.
        while (length < none[0] && (none[1 + length] & 0xC0) == 0x80)
            ++length;
        unsigned char mark[8] = {length};
        std::memcpy(mark + 1, none + 1, length);
        DrawString(mark);
    }
    TextFont(systemFont);
    TextSize(0);
}

// The text holds its entries one after another, parted by zero bytes. With "On", a zero and "Off"
// (length 6), state 0 gives the start of "On"; state 1 finds the zero at i = 2 and returns text +
// 4, the "O" of "Off". The last entry has no zero of its own, so a caller must also stop at the
// text's length.
const unsigned char* GetNthText(const DialogItemRec* item)
{
    if (!item)
        return nullptr;
    const uint16_t wanted = uint16_t(item->value & 0xFFFF);
    const uint8_t length = item->text[0];
    // State 0 needs no search and never gives null, even when the text is empty; the caller then
    // finds an entry of length 0.
    if (wanted == 0)
        return item->text + 1;
    uint16_t zeros = 0;
    for (uint8_t i = 0; i < length; ++i) {
        if (item->text[1 + i] != 0)
            continue;
        // A zero that ends the text opens no further entry, so the state after it gives null.
        if (++zeros == wanted)
            return i + 1 < length ? item->text + 2 + i : nullptr;
    }
    return nullptr;
}

int16_t DrawToggleItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    const DialogItemRec* item = Drawable(data, n, update);
    if (!item)
        return 0;
    // The box gives up 2 pixels at the right and bottom for the raised edge drawn below. That edge
    // reaches only box.right + 1 and box.bottom + 1, still inside the item's rectangle, so erasing
    // that rectangle removes the whole toggle.
    Rect box = item->rect;
    box.bottom = int16_t(box.bottom - 2);
    box.right = int16_t(box.right - 2);
    FrameRect(&box);
    MoveTo(box.left, int16_t(box.bottom - 1));
    LineTo(int16_t(box.left + 2), int16_t(box.bottom + 1));
    LineTo(int16_t(box.right + 1), int16_t(box.bottom + 1));
    LineTo(int16_t(box.right + 1), int16_t(box.top + 2));
    LineTo(int16_t(box.right - 1), box.top);
    MoveTo(int16_t(box.right + 1), int16_t(box.bottom + 1));
    LineTo(int16_t(box.right - 1), int16_t(box.bottom - 1));
    if (const unsigned char* entry = GetNthText(item)) {
        // The entry runs to its zero (or to the end of the text).
        const unsigned char* end = item->text + 1 + item->text[0];
        int16_t length = 0;
        while (entry + length < end && entry[length] != 0)
            ++length;
        // No font is chosen here: the entry is measured and drawn in the port's current font, so
        // the centring holds for whichever font that is. In a box from 10 to 90 an entry 30 wide
        // starts at 10 + (80 - 30) / 2 = 35.
        const int16_t width = TextWidth(entry, 0, length);
        MoveTo(int16_t(box.left + (box.right - box.left - width) / 2), int16_t(box.bottom - 5));
        DrawText(entry, 0, length);
    }
    GreyIfDisabled(DialogItem(data, n));
    return 1;
}

int16_t ToggleClick(DialogDataHandle data, int16_t n, ClickRec*)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & (kItemFlagHidden | kItemFlagDisabled)))
        return 0;
    // For a toggle resID is the number of states, not a resource: with 3 the value runs 0, 1, 2
    // and back to 0. With 1 or less it stays at 0.
    item->value += 1;
    if (item->value >= item->resID)
        item->value = 0;
    const Rect r = item->rect;
    // The port is set first because the erasing and drawing that follow go to the current port,
    // which need not be the dialog's window.
    SetPortWindowPort((**data).window);
    EraseRect(&r);
    DrawToggleItem(data, n, &r);
    return 0;
}

void SpecialItemDrawProc(ControlRef control, ControlPartCode)
{
    // The control carries both keys to its item: its reference value leads to the dialog data, and
    // the low 16 bits of its control ID are the item number.
    DialogDataHandle data = DialogFromUserData(GetControlReference(control));
    if (!data)
        return;
    ControlID cid{};
    GetControlID(control, &cid);
    const int16_t n = int16_t(uint16_t(cid.id));
    Rect bounds{};
    GetControlBounds(control, &bounds);
    // An item without a draw procedure is skipped. The control's bounds are passed as the update
    // area, so the item is drawn when its rectangle meets them.
    if (const DialogItemRec* item = DialogItem(data, n))
        if (ItemDrawProc* proc = ItemDrawProcOf(item->drawProc))
            proc(data, n, &bounds);
}

// ---- Pop-up boxes ------------------------------------------------------------------------------------

namespace {

// Together these identify the measuring pop-up within a window. No other control may carry the
// same pair, or it would be found and measured instead.
constexpr OSType kMeasuringSignature = FOUR_CHAR_CODE("fhsw");
constexpr int32_t kMeasuringID = 4754;

}  // namespace

int16_t GetControlMetaBounds(ControlRef control, Rect* out)
{
    const WindowRef window = GetControlOwner(control);
    if (!window || !out)
        return 0;
    const ControlID id = {kMeasuringSignature, kMeasuringID};
    ControlRef measure = 0;
    // The search comes first so that a window gets one measuring control, reused by later calls.
    // On failure out is left unwritten, so callers must test the result.
    if (GetControlByID(window, &id, &measure) != noErr || !measure) {
        Rect b{};
        GetControlBounds(control, &b);
        int32_t height = 20;
        GetThemeMetric(kThemeMetricPopupButtonHeight, &height);
        b.bottom = int16_t(b.top + height);
        // The control is moved far outside the window as well as hidden, since it exists only to
        // be measured.
        OffsetRect(&b, -1000, -1000);
        if (CreatePopupButtonControl(window, &b, nullptr, &measure) != noErr || !measure)
            return 0;
        SetControlVisibility(measure, false, false);
        // Without this ID the next call would not find the control and would add another one.
        SetControlID(measure, &id);
    }
    Rect bounds{}, structure{};
    GetControlBounds(measure, &bounds);
    RgnHandle rgn = NewRgn();
    GetControlRegion(measure, kControlStructureMetaPart, rgn);
    GetRegionBounds(rgn, &structure);
    DisposeRgn(rgn);
    // The inset is negative when the theme draws beyond the bounds: bounds 100 wide with a
    // structure 106 wide give -3, and applying it below widens the result by 3 on each side. An
    // odd difference is rounded towards zero.
    const int16_t insetH = int16_t(((bounds.right - bounds.left) - (structure.right - structure.left)) / 2);
    const int16_t insetV = int16_t(((bounds.bottom - bounds.top) - (structure.bottom - structure.top)) / 2);
    GetControlBounds(control, out);
    out->left = int16_t(out->left + insetH);
    out->right = int16_t(out->right - insetH);
    out->top = int16_t(out->top + insetV);
    out->bottom = int16_t(out->bottom - insetV);
    OffsetRect(out, 1, 1);
    return 1;
}

void GPopupItemDrawProc(ControlRef control, ControlPartCode)
{
    DialogDataHandle data = DialogFromUserData(GetControlReference(control));
    if (!data)
        return;
    ControlID cid{};
    GetControlID(control, &cid);
    const int16_t n = int16_t(uint16_t(cid.id));
    DialogItemRec* item = DialogItem(data, n);
    if (!item)
        return;
    Rect meta{};
    // Erasing the bounds alone could leave traces of the theme's outer edge. When measuring fails,
    // nothing is erased and the button is drawn over the old contents.
    if (GetControlMetaBounds(control, &meta))
        EraseRect(&meta);
    item = DialogItem(data, n);
    ThemeButtonDrawInfo info{kThemeStateActive, kThemeButtonOn, kThemeAdornmentNone};
    // The control's active state decides: the item's disabled flag is rewritten on each draw, so a
    // flag changed without changing the control does not last.
    if (IsControlActive(control)) {
        item->flags &= uint8_t(~kItemFlagDisabled);
    } else {
        info.state = kThemeStateUnavailable;
        item->flags |= kItemFlagDisabled;
    }
    Rect bounds{};
    GetControlBounds(control, &bounds);
    DrawThemeButton(&bounds, kThemePopupButton, &info, nullptr, nullptr, nullptr, 0);
    // The item's own drawing follows the theme button, which would otherwise cover it.
    if (ItemDrawProc* proc = ItemDrawProcOf(DialogItem(data, n)->drawProc))
        proc(data, n, &bounds);
}

int16_t DrawLeftText(const unsigned char* text, const Rect* r)
{
    const int16_t maxWidth = int16_t(std::max(10, r->right - r->left));
    CFStringRef s = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingUTF8);
    // Null means the bytes are not valid UTF-8; only then is an encoding chosen from the bytes
    // themselves.
    if (!s)
        s = CFStringCreateWithPascalString(nullptr, text, GetBestEncodingForText(text + 1, text[0]));
    if (!s)
        return 0;
    CFMutableStringRef fitted = CreateFitCFString(s, maxWidth, 2);
    CFRelease(s);
    // The text box call writes the extent it used back into the rectangle, so it gets a copy of r
    // and the copy's width is the result.
    Rect box = *r;
    TXNTextBoxOptionsData options{};
    options.optionTags = 0x0204;
    TXNDrawCFStringTextBox(fitted, &box, nullptr, &options);
    if (fitted)
        CFRelease(fitted);
    return int16_t(box.right - box.left);
}

void DrawPopupWithArrow(const Rect* r, const unsigned char* text, int16_t flags)
{
    EraseRect(r);
    Rect area = *r;
    // Keeps 4 pixels clear before the text and 18 after it for the arrow.
    area.left = int16_t(area.left + 4);
    area.right = int16_t(area.right - 18);
    // The text is drawn before the frame because its width decides the box's; FrameRect only
    // outlines, so the text survives. A very short text counts as 20.
    const int16_t width = std::max<int16_t>(DrawLeftText(text, &area), 20);
    Rect box = *r;
    // The 22 is the 4 and 18 reserved above: text 50 wide in a rectangle from 0 to 200 gives a
    // right edge of 72.
    if (!(flags & 0x100))
        box.right = int16_t(box.left + width + 22);
    // Stopping one pixel short of r's right edge leaves a column for the shadow, which is drawn at
    // box.right.
    box.right = std::min<int16_t>(box.right, int16_t(r->right - 1));
    FrameRect(&box);
    MoveTo(int16_t(box.left + 3), box.bottom);
    LineTo(box.right, box.bottom);
    LineTo(box.right, int16_t(box.top + 3));
    DrawMenuArrow(0, Point{int16_t(box.top + 1), int16_t(box.right - 17)});
}
