// PopupChoice.cpp - the chosen item's text in a menu pop-up.
#include "drawing/dialogs/PopupChoice.h"

#include "framework/dialogs/ItemDrawing.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <cstring>

int16_t DrawMenuChoice(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* popup = DialogItem(data, item);
    const MenuRef menu = popup ? GetMenuHandle(popup->resID) : MenuRef();
    CFStringRef text = nullptr;
    if (!menu || CopyMenuItemTextAsCFString(menu, MenuItemIndex(popup->value), &text) != noErr || !text)
        return 0;
    char bytes[256] = {};
    CFStringGetCString(text, bytes, sizeof bytes, kCFStringEncodingUTF8);
    CFRelease(text);
    unsigned char shown[256] = {uint8_t(std::min<size_t>(std::strlen(bytes), 255))};
    std::memcpy(shown + 1, bytes, shown[0]);
    // Inside the theme's pop-up box: clear of its rounded left end and of the arrow at the right.
    const Rect box = {int16_t(popup->rect.top + 2), int16_t(popup->rect.left + 8), int16_t(popup->rect.bottom - 2),
                      int16_t(popup->rect.right - 22)};
    DrawLeftText(shown, &box);
    return 1;
}
