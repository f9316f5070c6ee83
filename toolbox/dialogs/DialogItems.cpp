// DialogItems.cpp - the 'DITL' reader and the controls a dialog's items become.
#include "toolbox/dialogs/DialogsPrivate.h"

#include "toolbox/appearance/Icons.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

namespace {

constexpr size_t kItemHeader = 14;          // placeholder 4, rectangle 8, kind 1, length 1
constexpr size_t kMaxItems = 1000;          // far beyond any dialog; a count past it is a corrupt list

int16_t BE16(const uint8_t* p)
{
    // The high byte comes first, and the cast back to signed matters: FF FF becomes 65535 and then
    // -1, the count of an empty item list.
    return int16_t(uint16_t(p[0] << 8 | p[1]));
}

CFStringRef CFFromMacRoman(const std::string& text)
{
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()), CFIndex(text.size()),
                                   kCFStringEncodingMacRoman, false);
}

// A picture or icon item's pane draws its resource; a user item's pane calls the user's procedure.
void DrawItemPane(ControlRef control, ControlPartCode)
{
    // The draw procedure is handed only the control, so the item is found by way of the owner
    // window's dialog record. A window with no record draws nothing.
    DialogRec* d = FindDialog(GetControlOwner(control));
    if (!d)
        return;
    for (size_t i = 0; i < d->items.size(); i++) {
        const DialogItemRec& item = d->items[i];
        if (item.control != control)
            continue;
        Rect box{};
        GetControlBounds(control, &box);
        switch (item.desc.type & ~itemDisable) {
        case iconItem:
            PlotIconID(&box, kAlignAbsoluteCenter, kTransformNone, item.desc.resID);
            break;
        case picItem:
            if (PicHandle pict = PicHandle(GetResource(FOUR_CHAR_CODE("PICT"), item.desc.resID)))
                DrawPicture(pict, &box);
            break;
        case userItem:
            // The procedure gets the 1-based item number. It runs application code that may change
            // the item list, so item is not touched again after the call and the function returns.
            if (item.proc)
                item.proc(d->window, DialogItemIndex(i + 1));
            break;
        default:
            break;
        }
        return;
    }
}

// The control for one item, or 0.
ControlRef MakeItemControl(WindowRef window, const DITLItemDesc& item)
{
    ControlRef control = 0;
    const Rect* r = &item.bounds;
    // The disable bit is not part of the kind: a type byte of 132 is 128 + 4, a disabled push
    // button, and compares here as 4.
    const int16_t kind = item.type & ~itemDisable;
    CFStringRef text = nullptr;
    if (kind == ctrlItem + btnCtrl || kind == ctrlItem + chkCtrl || kind == ctrlItem + radCtrl || kind == statText ||
        kind == editText) {
        // Only static text has its ^0-^3 marks replaced; titles and edit fields keep them as
        // typed. The descriptor itself keeps the raw text, so RefreshParamTexts can substitute
        // again when the parameters change.
        text = CFFromMacRoman(kind == statText ? SubstituteParamText(item.text) : item.text);
        if (!text)
            text = CFSTR("");
    }
    OSStatus err = noErr;
    switch (kind) {
    case ctrlItem + btnCtrl:
        err = CreatePushButtonControl(window, r, text, &control);
        break;
    case ctrlItem + chkCtrl:
        err = CreateCheckBoxControl(window, r, text, 0, false, &control);
        break;
    case ctrlItem + radCtrl:
        err = CreateRadioButtonControl(window, r, text, 0, false, &control);
        break;
    case ctrlItem + resCtrl:
        // The control comes from its own resource, but the rectangle in the item list wins over
        // the one stored there. GetNewControl gives no error code, so a null control is turned
        // into resNotFound for the common check below.
        control = GetNewControl(item.resID, window);
        if (control)
            SetControlBounds(control, r);
        err = control ? noErr : OSStatus(resNotFound);
        break;
    case statText:
        err = CreateStaticTextControl(window, r, text, &control);
        break;
    case editText:
        err = CreateEditUnicodeTextControl(window, r, text, false, nullptr, &control);
        if (err == noErr) {
            const Boolean single = true;
            SetControlData(control, 0, kControlEditTextSingleLineTag, sizeof single, &single);
        }
        break;
    default:   // icons, pictures, user items, help items: a pane
        err = CreateUserPaneControl(window, r, 0, &control);
        if (err == noErr) {
            ControlUserPaneDrawUPP draw = DrawItemPane;
            SetControlData(control, 0, kControlUserPaneDrawProcTag, sizeof draw, &draw);
        }
        break;
    }
    // Reached after success and failure alike, so the string created above is let go on both
    // paths. It stays null for the kinds that have no text.
    if (text)
        CFRelease(text);
    if (err != noErr)
        return 0;
    if (kind == helpItem)
        SetControlVisibility(control, false, false);   // names help texts only: never drawn, found or hit
    return control;   // a disabled item's control still works; only ModalDialog ignores its hits
}

}   // namespace

// Reads a big-endian item list: a count less one, then for each item a 14-byte header and its
// data. The result is built in a local vector and handed over only when every item has parsed, so
// a false return leaves *items empty, never half filled. Bytes after the last item are ignored.
bool ParseDITL(const uint8_t* bytes, size_t size, std::vector<DITLItemDesc>* items)
{
    items->clear();
    if (!bytes || size < 2)
        return false;
    const size_t count = size_t(BE16(bytes) + 1);   // -1 (an empty list) counts 0
    if (BE16(bytes) < -1 || count > kMaxItems)
        return false;
    std::vector<DITLItemDesc> out;
    size_t at = 2;
    for (size_t n = 0; n < count; n++) {
        // at never exceeds size here, so the unsigned subtraction cannot wrap; the clamp at the
        // end of the loop keeps that true.
        if (size - at < kItemHeader)
            return false;
        const uint8_t* p = bytes + at;
        DITLItemDesc item;
        // The file order is top, left, bottom, right, the same as Rect's fields.
        item.bounds = {BE16(p + 4), BE16(p + 6), BE16(p + 8), BE16(p + 10)};
        item.type = p[12];
        const size_t length = p[13];
        at += kItemHeader;
        if (size - at < length)
            return false;
        // An empty rectangle, with equal edges, is accepted; only an inverted one marks the list
        // as bad.
        if (item.bounds.bottom < item.bounds.top || item.bounds.right < item.bounds.left)
            return false;
        item.data.assign(bytes + at, bytes + at + length);
        const int16_t kind = item.type & ~itemDisable;
        switch (kind) {
        case ctrlItem + resCtrl:
        case iconItem:
        case picItem:
            if (length < 2)
                return false;
            item.resID = BE16(bytes + at);
            break;
        case ctrlItem + btnCtrl:
        case ctrlItem + chkCtrl:
        case ctrlItem + radCtrl:
        case statText:
        case editText:
            item.text.assign(reinterpret_cast<const char*>(bytes + at), length);
            break;
        case helpItem:
            // The help resource it names: a 16-bit kind, the 'hdlg' id, for some kinds an item offset.
            if (length < 4)
                return false;
            item.resID = BE16(bytes + at + 2);
            break;
        case userItem:
            break;
        default:
            return false;   // no such kind
        }
        // Item data is padded to an even length: 5 bytes of text advance at by 6, and 4 bytes by
        // 4.
        at += length + (length & 1);
        if (at > size)
            at = size;   // the last item's fill byte may be missing
        out.push_back(std::move(item));
    }
    *items = std::move(out);
    return true;
}

// Adds all the items or none. New controls gather in made, and the dialog's own list is touched
// only once the last one exists, so a failure leaves the dialog as it was.
bool AddDialogItems(DialogRec* dialog, const std::vector<DITLItemDesc>& items)
{
    std::vector<DialogItemRec> made;
    for (size_t i = 0; i < items.size(); i++) {
        DialogItemRec rec;
        rec.desc = items[i];
        rec.control = MakeItemControl(dialog->window, items[i]);
        if (!rec.control) {
            // These controls are not yet in dialog->items, so nothing else would dispose of them.
            for (const DialogItemRec& m : made)
                DisposeControl(m.control);
            return false;
        }
        // The id is the item's 1-based number in the whole dialog: appending two items to a dialog
        // that has three gives 4 and 5.
        const ControlID id = {kDialogItemSignature, int32_t(dialog->items.size() + made.size() + 1)};
        SetControlID(rec.control, &id);
        made.push_back(std::move(rec));
    }
    dialog->items.insert(dialog->items.end(), made.begin(), made.end());
    return true;
}

std::string MacRomanToUTF8(const std::string& text)
{
    CFStringRef s = CFFromMacRoman(text);
    if (!s)
        return {};
    // A Mac Roman character is one UTF-16 unit and takes at most 3 bytes in UTF-8; the extra byte
    // is for the terminator. The surplus is trimmed below, at the first zero byte.
    std::string out(size_t(CFStringGetLength(s)) * 3 + 1, '\0');
    CFStringGetCString(s, out.data(), CFIndex(out.size()), kCFStringEncodingUTF8);
    CFRelease(s);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Copies the handle's bytes out, so parsing does not depend on the block staying where it is. The
// handle is neither kept nor released, and an empty block succeeds with no bytes.
bool HandleBytes(Handle h, std::vector<uint8_t>* bytes)
{
    if (!h || !*h)
        return false;
    const Size size = GetHandleSize(h);
    if (size < 0)
        return false;
    bytes->assign(reinterpret_cast<const uint8_t*>(*h), reinterpret_cast<const uint8_t*>(*h) + size);
    return true;
}
