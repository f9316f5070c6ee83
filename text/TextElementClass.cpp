// TextElementClass.cpp - text elements' entry points; see the header.
#include "text/TextElementClass.h"

#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "shell/Preferences.h"

#include <cstring>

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
        r.top = int32_t(int64_t(r.top) + element->origin.v);   // stored values: wrapped, as offsets are
        OffsetLRect(&record->destRect, r.left, r.top);
        OffsetLRect(&record->frameRect, r.left, r.top);
        if (element->partId != 0)
            record->destRect.right = record->frameRect.right = r.right;
    } else if (const int16_t part = element->partId; part == 169 || part == -163 || part == -166 || part == -233) {
        record->destRect.right = record->frameRect.right = int32_t(int64_t(element->bounds.right) - element->bounds.left);
    }
    return text;
}

Boolean InitATXClassObject(DocWindow window, ElementTableHandle table, int16_t index, const char* chars)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return false;
    const LargeRectRec bounds = ElementAt(table, index)->bounds;
    LargeRectRec r{};
    SetLRect(&r, 0, 0, int32_t(int64_t(bounds.bottom) - bounds.top), int32_t(int64_t(bounds.right) - bounds.left));
    const LargeRectRec rects[2] = {r, r};
    TXHandle text = TXNew(window, rects, nullptr, nullptr);
    if (!text)
        return false;
    // The new text's alignment is the preferences' default text alignment: 2 centred, 4 right, 0x80
    // justified.
    const uint8_t align = currentPrefs ? (**currentPrefs).drawingText.alignment : 0;
    (**text).flags |= align == 2 ? 0x40 : align == 4 ? 0x80 : align == 0x80 ? 0xC0 : 0;
    Handle packed;
    (**text).flags |= kTXFlagSetUp;
    if (!TXSet(text, chars, chars ? int32_t(std::strlen(chars)) : 0) || !(packed = TXPack(text))) {
        TXDispose(text);
        return false;
    }
    TXDispose(text);
    ElementRec* e = ElementAt(table, index);
    e->origin.v = 0;
    e->data = packed;
    return true;
}

int16_t TXClass(int16_t message, DocWindow window, void* data)
{
    if (message != kMsgDraw || !data)
        return ElementClass(message, window, data);
    auto* element = static_cast<ElementRec*>(data);
    RectClass(kMsgDraw, window, element);
    if (TXHandle text = ExtractTX(window, element, 1)) {
        TXDraw(text, &element->bounds);
        TXDispose(text);
    }
    return 1;
}
