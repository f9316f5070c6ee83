// MenuDefinitions.cpp - menu definitions: the proc-id registry, SetMenuDefinition, the standard definition
// (sizes, placement, drawing through Appearance, finding and hiliting items) and the size calls.
//
// The standard definition's geometry, in pixels: items stack from the menu rectangle's top (or the
// tracking data's virtual top while a menu scrolls); a hidden item takes no room, a separator
// kMenuSeparatorHeight, any other kMenuItemHeight. Across an item: the mark column (14, or 5 with
// kMenuAttrExcludesMarkColumn), 12 per indent level, the text in its style, then at the right the
// command key as the desktop names it ("Ctrl+N", "Shift+Ctrl+S") or a submenu's arrow (16), and the
// trailing margin (8).
#include "toolbox/menus/Menus.h"

#include "toolbox/menus/MenusPrivate.h"

#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Keys are positive and not 63, and values are non-null, because RegisterMenuDefinition refuses
// the other ids and erases an entry when given a null procedure. A missing key therefore means
// that nothing is registered.
std::map<SInt16, MenuDefUPP> gRegisteredDefinitions;

// Used both in measuring and in drawing: DrawItemContent takes it off the left edge the theme
// supplies, so it has to equal the inset the theme leaves.
constexpr SInt16 kMarkColumn = 14;
constexpr SInt16 kExcludedMarkColumn = 5;
constexpr SInt16 kIndentWidth = 12;
constexpr SInt16 kSubmenuArrowWidth = 16;
constexpr SInt16 kTrailingMargin = 8;
// Counted when sizing but not when drawing. The key is drawn flush right, so this is the least
// space left between the widest text and its key.
constexpr SInt16 kCommandKeyGap = 16;
constexpr SInt16 kMinimumMenuWidth = 40;

// Hidden is tested before separator, so a hidden separator also takes no room. Sizing, item
// rectangles and the content height all add up this function's answers, which keeps them in step.
SInt16 ItemHeight(const MenuItemRec& item) {
    if (item.attributes & kMenuItemAttrHidden) return 0;
    return (item.attributes & kMenuItemAttrSeparator) ? kMenuSeparatorHeight : kMenuItemHeight;
}

// The command key as a Linux desktop shows it, with the keys a user presses there: the modifiers the
// display maps to the menu's (command is Ctrl, option Alt, control Super), in the desktop's order
// (Shift+Ctrl+Alt+Super), each followed by "+", then the key ("Ctrl+N", "Shift+Ctrl+S").
std::string CommandKeyText(const MenuItemRec& item) {
    // An empty string means "no key" to both callers, which then neither reserve width nor draw
    // anything.
    if (!item.cmdChar && !item.cmdIsVirtual) return {};
    std::string text;
    if (item.modifiers & kMenuShiftModifier) text += "Shift+";
    if (!(item.modifiers & kMenuNoCommandModifier)) text += "Ctrl+";
    if (item.modifiers & kMenuOptionModifier) text += "Alt+";
    if (item.modifiers & kMenuControlModifier) text += "Super+";
    // A virtual key shows its modifiers alone, with the last plus cut off: "Shift+Ctrl+" becomes
    // "Shift+Ctrl". Without modifiers the result is empty and counts as no key.
    if (item.cmdIsVirtual) return text.empty() ? text : text.substr(0, text.size() - 1);
    UniChar c = item.cmdChar;
    if (c < 0x80) {
        text += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    } else {
        // A Pascal string of one character: the length byte 1, then the low byte of the key, read
        // as Mac Roman and converted to UTF-8.
        const unsigned char roman[2] = {1, static_cast<unsigned char>(c & 0xFF)};
        CFStringRef s = CFStringCreateWithPascalString(nullptr, roman, kCFStringEncodingMacRoman);
        text += CFStringToUTF8(s);
        if (s) CFRelease(s);
    }
    return text;
}

// Measures in a one-pixel world of its own, so sizing needs no port of the caller's.
class MeasurePort {
public:
    // The world is made on first use and shared by later instances; if it could not be made, the
    // next instance tries again. The caller's port and device are saved before the switch so that
    // the destructor can put them back.
    MeasurePort() {
        GetGWorld(&savedPort_, &savedDevice_);
        if (!gWorld_) {
            const Rect r = {0, 0, 1, 1};
            NewGWorld(&gWorld_, 32, &r, nullptr, nullptr, 0);
        }
        if (gWorld_) SetGWorld(gWorld_, nullptr);
    }
    ~MeasurePort() { SetGWorld(savedPort_, savedDevice_); }
    bool ok() const { return gWorld_ != nullptr; }

private:
    static inline GWorldPtr gWorld_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

// Changes the current port's font and face and leaves them changed, so callers should hold a
// MeasurePort. The style is applied after the theme font, and measuring with kThemeCurrentPortFont
// then takes bold or other styled widths into account.
SInt16 TextWidthIn(CFStringRef text, Style style) {
    if (!text || CFStringGetLength(text) == 0) return 0;
    UseThemeFont(kThemeMenuItemFont, 0);
    TextFace(style);
    Point bounds = {0, 0};
    GetThemeTextDimensions(text, kThemeCurrentPortFont, kThemeStateActive, false, &bounds, nullptr);
    return bounds.h;
}

SInt16 TextWidthIn(const std::string& utf8, Style style) {
    if (utf8.empty()) return 0;
    CFStringRef s = CFStringCreateWithUTF8(utf8);
    const SInt16 w = TextWidthIn(s, style);
    if (s) CFRelease(s);
    return w;
}

SInt16 MarkColumn(const MenuRec& m) {
    return (m.attributes & kMenuAttrExcludesMarkColumn) ? kExcludedMarkColumn : kMarkColumn;
}

// Separators and hidden items add nothing to the width. With a 14 pixel mark column, one indent
// level and 60 pixels of text, an item needs 14 + 12 + 60 + 8 = 94; a 40 pixel command key adds 16
// + 40, giving 150. A limit of zero or less means no limit, and a positive limit may cut the width
// below kMinimumMenuWidth.
void StandardSize(MenuRef menu, MenuRec& m, Point limits) {
    MeasurePort port;
    int width = kMinimumMenuWidth;
    int height = 0;
    for (const MenuItemRec& item : m.items) {
        height += ItemHeight(item);
        if (item.attributes & (kMenuItemAttrHidden | kMenuItemAttrSeparator)) continue;
        // The indent is capped at 100 levels, 1200 pixels, before the multiplication, so a huge
        // stored value cannot overflow. DrawItemContent applies the same cap; the two must change
        // together.
        int w = MarkColumn(m) + kIndentWidth * static_cast<int>(std::min<UInt32>(item.indent, 100)) +
                TextWidthIn(item.text, item.style) + kTrailingMargin;
        // A submenu's arrow takes the place of the command key: an item with both reserves room
        // for the arrow alone, and DrawItemContent leaves the key out likewise.
        if (ItemSubmenu(item)) w += kSubmenuArrowWidth;
        else if (const std::string key = CommandKeyText(item); !key.empty())
            w += kCommandKeyGap + TextWidthIn(key, normal);
        width = std::max(width, w);
    }
    if (limits.v > 0) height = std::min<int>(height, limits.v);
    if (limits.h > 0) width = std::min<int>(width, limits.h);
    SetMenuWidth(menu, static_cast<SInt16>(std::min(width, 0x7FFF)));
    SetMenuHeight(menu, static_cast<SInt16>(std::min(height, 0x7FFF)));
}

// The top of the items' stack: the virtual top while the menu is open (it scrolls), else the rectangle's.
SInt32 ItemsTop(MenuRef menu, const Rect& menuRect) {
    if (const MenuTrackingData* t = OpenMenuTrackingData(menu)) return t->virtualMenuTop;
    return menuRect.top;
}

// The item's rectangle when the items stack from top; the empty rect for no such item.
Rect ItemRect(const MenuRec& m, const Rect& menuRect, SInt32 top, MenuItemIndex item) {
    // Items count from 1. A hidden item gives a rectangle of no height, which callers treat as
    // empty. The sum runs in 32 bits because a scrolled stack may start far above the screen; an
    // item wholly beyond the 16-bit range has both edges clamped to the same value and so is empty
    // too.
    if (item == 0 || item > m.items.size()) return Rect{0, 0, 0, 0};
    SInt32 v = top;
    for (MenuItemIndex i = 1; i < item; ++i) v += ItemHeight(m.items[i - 1u]);
    const SInt32 bottom = v + ItemHeight(m.items[item - 1u]);
    return Rect{static_cast<int16_t>(std::clamp<SInt32>(v, -32768, 32767)), menuRect.left,
                static_cast<int16_t>(std::clamp<SInt32>(bottom, -32768, 32767)), menuRect.right};
}

// The standard item drawing: the menu being drawn and its rectangle, for the theme's callback.
struct DrawingItem {
    MenuRef menu;
    MenuItemIndex item = 0;
};
// Hands the menu and item to DrawItemContent. DrawOneItem sets it just before DrawThemeMenuItem
// and clears it right after, so it has meaning only during that call.
DrawingItem gDrawing;

// Called back by the theme to fill in the mark, command key and text. It finds the records afresh
// from gDrawing and draws nothing if either is gone.
void DrawItemContent(const Rect* bounds, int16_t, Boolean, uint32_t) {
    const MenuRec* m = FindMenuRec(gDrawing.menu);
    const MenuItemRec* item = FindMenuItemRec(gDrawing.menu, gDrawing.item);
    if (!m || !item) return;
    // The theme leaves a mark column of 14 at the left of bounds; a menu without one starts further left.
    Rect text = *bounds;
    // With bounds starting at 20, a menu without a mark column starts its text at 20 - 14 + 5 =
    // 11, and one indent level moves it to 23.
    text.left = static_cast<int16_t>(text.left - kMarkColumn + MarkColumn(*m) +
                                     kIndentWidth * static_cast<int>(std::min<UInt32>(item->indent, 100)));
    if (item->mark && !(m->attributes & kMenuAttrExcludesMarkColumn)) {
        const unsigned char roman[2] = {1, static_cast<unsigned char>(item->mark == checkMark ? 0xC3 : item->mark)};
        // The check mark (0x12 in the system font) shows as U+2713; other marks as their Mac Roman glyph.
        CFStringRef mark = item->mark == checkMark ? CFStringCreateWithUTF8("\xE2\x9C\x93")
                                                   : CFStringCreateWithPascalString(nullptr, roman,
                                                                                    kCFStringEncodingMacRoman);
        // The box ignores the indent, so marks line up in one column however deep their items are.
        // For bounds starting at 20 it spans 8 to 20.
        Rect markBox = {bounds->top, static_cast<int16_t>(bounds->left - kMarkColumn + 2), bounds->bottom,
                        bounds->left};
        if (mark) {
            DrawThemeTextBox(mark, kThemeMenuItemMarkFont, kThemeStateActive, false, &markBox, teFlushLeft, nullptr);
            CFRelease(mark);
        }
    }
    const std::string key = CommandKeyText(*item);
    if (!key.empty() && !ItemSubmenu(*item)) {
        CFStringRef s = CFStringCreateWithUTF8(key);
        // The box begins where the text does and the key is set flush right in it. The two stay
        // apart because StandardSize reserved the gap, unless the menu's width was limited.
        Rect keyBox = {bounds->top, text.left, bounds->bottom, static_cast<int16_t>(bounds->right - kTrailingMargin)};
        if (s) {
            DrawThemeTextBox(s, kThemeMenuItemCmdKeyFont, kThemeStateActive, false, &keyBox, teFlushRight, nullptr);
            CFRelease(s);
        }
    }
    UseThemeFont(kThemeMenuItemFont, 0);
    TextFace(item->style);
    DrawThemeTextBox(item->text, kThemeCurrentPortFont, kThemeStateActive, false, &text, teFlushLeft, nullptr);
    // Puts the plain face back so that this item's style does not carry over to whatever is drawn
    // next in the port.
    TextFace(normal);
}

// The item must lie between 1 and the item count; it is not checked here. t must be what
// OpenMenuTrackingData answers for this menu, or null, since the item's rectangle is worked out
// from that same data.
void DrawOneItem(MenuRef menu, const MenuRec& m, const Rect& menuRect, const MenuTrackingData* t,
                 MenuItemIndex item, bool chosen) {
    const MenuItemRec& rec = m.items[item - 1u];
    if (rec.attributes & kMenuItemAttrHidden) return;
    const Rect r = ItemRect(m, menuRect, ItemsTop(menu, menuRect), item);
    if (rec.attributes & kMenuItemAttrSeparator) {
        DrawThemeMenuSeparator(&r);
        return;
    }
    const bool enabled = IsMenuItemEnabled(menu, item);
    // Disabled outranks chosen, so a disabled item is not drawn as selected even when the caller
    // passes chosen as true.
    const ThemeMenuState state = !enabled ? kThemeMenuDisabled : chosen ? kThemeMenuSelected : kThemeMenuActive;
    const ThemeMenuItemType type = ItemSubmenu(rec) ? kThemeMenuItemHierarchical : kThemeMenuItemPlain;
    gDrawing = DrawingItem{menu, item};
    const SInt32 vTop = t ? t->virtualMenuTop : menuRect.top;
    const SInt32 vBottom = t ? t->virtualMenuBottom : menuRect.bottom;
    DrawThemeMenuItem(&menuRect, &r, static_cast<int16_t>(std::clamp<SInt32>(vTop, -32768, 32767)),
                      static_cast<int16_t>(std::clamp<SInt32>(vBottom, -32768, 32767)), state, type, DrawItemContent,
                      item);
    gDrawing = DrawingItem{};
}

// Limits drawing to the items' part of an open menu (not over its scroll arrows) for its lifetime.
class ItemsClip {
public:
    // Without tracking data, or when no arrow shows, the clip is left alone and saved_ stays null,
    // which tells the destructor there is nothing to restore. The same holds when no region can be
    // allocated: drawing goes on unclipped.
    ItemsClip(const MenuTrackingData* t, const Rect& menuRect) {
        if (!t) return;
        Rect up, down;
        const Rect area = MenuScrollArrows(*t, menuRect, &up, &down);
        if (EqualRect(&area, &menuRect) || !(saved_ = NewRgn())) return;
        GetClip(saved_);
        ClipRect(&area);
    }
    ~ItemsClip() {
        if (!saved_) return;
        SetClip(saved_);
        DisposeRgn(saved_);
    }
    // A copy would restore the clip and dispose of the same region a second time.
    ItemsClip(const ItemsClip&) = delete;
    ItemsClip& operator=(const ItemsClip&) = delete;

private:
    RgnHandle saved_ = nullptr;
};

void StandardDraw(MenuRef menu, const MenuRec& m, const Rect& menuRect) {
    UInt16 type = kThemeMenuTypePullDown;
    GetMenuType(menu, &type);
    DrawThemeMenuBackground(&menuRect, type);
    const MenuTrackingData* t = OpenMenuTrackingData(menu);
    {
        // The inner block ends the clip before the scroll arrows are drawn. They lie outside the
        // items' area, so under the clip they would not appear.
        ItemsClip clip(t, menuRect);
        for (MenuItemIndex i = 1; i <= m.items.size(); ++i)
            DrawOneItem(menu, m, menuRect, t, i, t && t->itemSelected == i);
    }
    // Scrolling exists only while a menu is tracked, so a menu that is not open has no arrows to
    // draw.
    if (!t) return;
    Rect up, down;
    MenuScrollArrows(*t, menuRect, &up, &down);
    const int16_t vTop = static_cast<int16_t>(std::clamp<SInt32>(t->virtualMenuTop, -32768, 32767));
    const int16_t vBottom = static_cast<int16_t>(std::clamp<SInt32>(t->virtualMenuBottom, -32768, 32767));
    if (!EmptyRect(&up))
        DrawThemeMenuItem(&menuRect, &up, vTop, vBottom, kThemeMenuActive, kThemeMenuItemScrollUpArrow, nullptr, 0);
    if (!EmptyRect(&down))
        DrawThemeMenuItem(&menuRect, &down, vTop, vBottom, kThemeMenuActive, kThemeMenuItemScrollDownArrow, nullptr, 0);
}

// Fills in the caller's t, while the scroll position comes from the open menu's own tracking data.
// The results are cleared first, so a point outside the items' area, or below the last item,
// reports no item.
void StandardFindItem(MenuRef menu, const MenuRec& m, const Rect& menuRect, Point hit, MenuTrackingData* t) {
    t->itemSelected = 0;
    t->itemUnderMouse = 0;
    t->itemRect = Rect{0, 0, 0, 0};
    Rect area = menuRect;
    if (const MenuTrackingData* open = OpenMenuTrackingData(menu)) {
        Rect up, down;
        area = MenuScrollArrows(*open, menuRect, &up, &down);   // the arrows hold no item
    }
    if (!PtInRect(hit, &area)) return;
    const SInt32 top = ItemsTop(menu, menuRect);
    for (MenuItemIndex i = 1; i <= m.items.size(); ++i) {
        const Rect r = ItemRect(m, menuRect, top, i);
        // A rectangle holds its top edge but not its bottom one, so a point on the line between
        // two items belongs to the lower one.
        if (EmptyRect(&r) || !PtInRect(hit, &r)) continue;
        t->itemUnderMouse = i;
        t->itemRect = r;
        const MenuItemRec& rec = m.items[i - 1u];
        // A separator or disabled item is reported as under the mouse but not as selected, so a
        // caller can tell "over an item that cannot be chosen" from "over nothing".
        if (!(rec.attributes & kMenuItemAttrSeparator) && IsMenuItemEnabled(menu, i)) t->itemSelected = i;
        return;
    }
}

// Places a pop-up so that popUpItem's top lies at the requested top, then keeps it inside the area.
void StandardPopUp(MenuRef menu, const MenuRec& m, Rect* menuRect, Point hit, SInt16* whichItem) {
    const SInt16 h = GetMenuHeight(menu);
    const SInt16 w = GetMenuWidth(menu);
    // A negative or zero number, or a null pointer, means no current item; the menu's own top then
    // goes to the requested place.
    const MenuItemIndex current = whichItem ? static_cast<MenuItemIndex>(std::max<SInt16>(*whichItem, 0)) : 0;
    const Rect area = MenuScreenArea();
    int top = hit.h;   // the requested top arrives in the point's horizontal field, the left in its vertical
    int left = hit.v;
    // Stacking from 0 makes the item's top its offset within the menu. With a requested top of 300
    // and an offset of 54, the menu starts at 246.
    if (current >= 1 && current <= m.items.size()) top -= ItemRect(m, Rect{0, 0, 0, 0}, 0, current).top;
    int bottom = top + h;
    // A menu that fits is shifted, not shrunk. In an area from 20 to 600, a menu 200 high asked
    // for at 500 would end at 700, so it moves up 100 to 400 through 600. Because it fits, the
    // second shift cannot push it back over the top. A taller menu gets the whole height of the
    // area. The width is handled the same way below.
    if (h <= area.bottom - area.top) {
        if (top < area.top) { bottom += area.top - top; top = area.top; }
        if (bottom > area.bottom) { top -= bottom - area.bottom; bottom = area.bottom; }
    } else {
        top = area.top;
        bottom = area.bottom;
    }
    int right = left + w;
    if (w <= area.right - area.left) {
        if (left < area.left) { right += area.left - left; left = area.left; }
        if (right > area.right) { left -= right - area.right; right = area.right; }
    } else {
        left = area.left;
        right = area.right;
    }
    *menuRect = Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
                     static_cast<int16_t>(right)};
    // whichItem works both ways: the item number on entry, the placed top on return.
    if (whichItem) *whichItem = static_cast<SInt16>(top);
}

}  // namespace

// The meaning of the last two arguments depends on the message. hitPt is a point, or the size
// limits for kMenuSizeMsg. whichItem is an item number, a place for an answer, or a disguised
// pointer to MenuTrackingData or MenuHiliteData, so a caller must pass the structure that fits the
// message.
void StandardMenuDef(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem) {
    MenuRec* m = FindMenuRec(menu);
    if (!m) return;
    switch (message) {
    case kMenuDrawMsg:
        if (menuRect) StandardDraw(menu, *m, *menuRect);
        break;
    case kMenuSizeMsg:
        StandardSize(menu, *m, hitPt);
        break;
    case kMenuPopUpMsg:
        if (menuRect) StandardPopUp(menu, *m, menuRect, hitPt, whichItem);
        break;
    case kMenuCalcItemMsg:
        if (menuRect && whichItem) {
            // menuRect carries the menu's rectangle in and the item's rectangle out. An item
            // number out of range answers the empty rectangle.
            const MenuItemIndex item = static_cast<MenuItemIndex>(std::max<SInt16>(*whichItem, 0));
            *menuRect = ItemRect(*m, *menuRect, ItemsTop(menu, *menuRect), item);
        }
        break;
    case kMenuThemeSavvyMsg:
        if (whichItem) *whichItem = kThemeSavvyMenuResponse;
        break;
    case kMenuInitMsg:
        if (whichItem) *whichItem = noErr;
        break;
    case kMenuFindItemMsg:
        if (menuRect && whichItem)
            StandardFindItem(menu, *m, *menuRect, hitPt, reinterpret_cast<MenuTrackingData*>(whichItem));
        break;
    case kMenuHiliteItemMsg: {
        const MenuTrackingData* t = OpenMenuTrackingData(menu);
        if (!t || !menuRect || !whichItem) break;   // not being tracked
        const auto* data = reinterpret_cast<const MenuHiliteData*>(whichItem);
        ItemsClip clip(t, *menuRect);
        // The old item is redrawn plain before the new one is drawn chosen, so if both are the
        // same item it ends up chosen. Zero, meaning no item, falls outside the range and is
        // skipped.
        if (data->previousItem >= 1 && data->previousItem <= m->items.size())
            DrawOneItem(menu, *m, *menuRect, t, data->previousItem, false);
        if (data->newItem >= 1 && data->newItem <= m->items.size())
            DrawOneItem(menu, *m, *menuRect, t, data->newItem, true);
        break;
    }
    default:
        break;   // kMenuDisposeMsg and others: nothing kept
    }
}

// The full height of the stack, without the screen limit that StandardSize applies to the menu's
// stored height. It is 32 bits wide because a long menu can pass 32767.
SInt32 StandardMenuContentHeight(const MenuRec& m) {
    SInt32 height = 0;
    for (const MenuItemRec& item : m.items) height += ItemHeight(item);
    return height;
}

// Takes an arrow off each end where items run past the rectangle, and answers what is left for
// items. For a rectangle from 100 to 300 and items from 60 to 300, there is an up arrow at 100 and
// no down arrow. up and down must not be null; an arrow that is not needed is left empty. Drawing,
// clipping and hit testing all use this split, so they agree on where items show.
Rect MenuScrollArrows(const MenuTrackingData& t, const Rect& rect, Rect* up, Rect* down) {
    *up = *down = Rect{0, 0, 0, 0};
    Rect area = rect;
    if (rect.bottom - rect.top < 2 * kMenuScrollArrowHeight) return area;   // no room for arrows
    if (t.virtualMenuTop < rect.top) {
        *up = Rect{rect.top, rect.left, static_cast<int16_t>(rect.top + kMenuScrollArrowHeight), rect.right};
        area.top = up->bottom;
    }
    if (t.virtualMenuBottom > rect.bottom) {
        *down = Rect{static_cast<int16_t>(rect.bottom - kMenuScrollArrowHeight), rect.left, rect.bottom, rect.right};
        area.bottom = down->top;
    }
    return area;
}

// A null defProc in the record stands for the standard definition.
MenuDefUPP MenuDefinitionOf(const MenuRec& rec) { return rec.defProc ? rec.defProc : StandardMenuDef; }

// Null serves both for the standard ids and for an id nobody registered, and MenuDefinitionOf
// turns a null procedure into the standard definition.
MenuDefUPP RegisteredMenuDefinition(SInt16 procID) {
    if (procID == kMenuStdMenuProc || procID == 63) return nullptr;
    auto it = gRegisteredDefinitions.find(procID);
    return it == gRegisteredDefinitions.end() ? nullptr : it->second;
}

// A null procedure removes the registration. Menus already using that procedure are unaffected, as
// each record holds its own pointer.
OSStatus RegisterMenuDefinition(SInt16 procID, MenuDefUPP proc) {
    if (procID <= 0 || procID == 63) return paramErr;
    if (proc) gRegisteredDefinitions[procID] = proc;
    else gRegisteredDefinitions.erase(procID);
    return noErr;
}

// True means that the menu exists and its definition was called, not that the message was
// understood. The record is not touched after the call, because a definition may change or dispose
// of the menu.
Boolean SendMenuDefMessage(MenuRef menu, SInt16 message, Rect* menuRect, Point hitPt, SInt16* whichItem) {
    MenuRec* m = FindMenuRec(menu);
    if (!m) return false;
    MenuDefinitionOf(*m)(message, menu, menuRect, hitPt, whichItem);
    return true;
}

// The old definition gets its dispose message while still installed, and the new one its init
// message once it is in place; swapping these steps would send a message to the wrong procedure. A
// null defSpec goes back to the standard definition.
OSStatus SetMenuDefinition(MenuRef menu, const MenuDefSpec* defSpec) {
    MenuRec* m = FindMenuRec(menu);
    if (!m) return menuInvalidErr;
    if (defSpec && defSpec->defType != kMenuDefProcPtr) return paramErr;
    Rect none = {0, 0, 0, 0};
    SInt16 answer = 0;
    SendMenuDefMessage(menu, kMenuDisposeMsg, &none, Point{0, 0}, &answer);
    // Found again because the outgoing definition's code has just run and may have disposed of the
    // menu, which would leave m dangling.
    if (!(m = FindMenuRec(menu))) return menuInvalidErr;
    m->defProc = defSpec ? defSpec->defProc : nullptr;
    // The stored size was measured by the old definition; clearing the flag makes the next width
    // or height request measure with the new one.
    m->sizeValid = false;
    answer = 0;
    SendMenuDefMessage(menu, kMenuInitMsg, &none, Point{0, 0}, &answer);
    return noErr;
}

OSStatus GetMenuDefinition(MenuRef menu, MenuDefSpec* outDefSpec) {
    const MenuRec* m = FindMenuRec(menu);
    if (!outDefSpec) return paramErr;
    if (!m) return menuInvalidErr;
    outDefSpec->defType = kMenuDefProcPtr;
    // Null for a menu with the standard definition. Passing the answer back to SetMenuDefinition
    // restores the same state, as a null procedure there also means standard.
    outDefSpec->defProc = m->defProc;
    return noErr;
}

OSStatus CreateCustomMenu(const MenuDefSpec* defSpec, MenuID menuID, MenuAttributes attributes, MenuRef* outMenu) {
    const OSStatus err = CreateNewMenu(menuID, attributes, outMenu);
    if (err != noErr) return err;
    const OSStatus set = SetMenuDefinition(*outMenu, defSpec);
    if (set != noErr) {
        // A menu whose definition was refused is disposed of and the result cleared, so the caller
        // is not left holding a menu without the definition it asked for.
        DisposeMenu(*outMenu);
        *outMenu = nullptr;
    }
    return set;
}

// ---- Sizes ---------------------------------------------------------------------------------------------

void CalcMenuSize(MenuRef menu) {
    MenuRec* m = FindMenuRec(menu);
    if (!m) return;
    const Rect area = MenuScreenArea();
    // The largest size: the screen below the bar, less a margin of 10 at the bottom.
    const Point limits = {static_cast<int16_t>(area.bottom - area.top - 10), static_cast<int16_t>(area.right - area.left)};
    Rect none = {0, 0, 0, 0};
    SInt16 unused = 0;
    // Set before the message is sent as well: a definition that asks for the menu's width or
    // height while measuring would otherwise start CalcMenuSize again without end.
    m->sizeValid = true;   // a definition that sets no size keeps what was there
    SendMenuDefMessage(menu, kMenuSizeMsg, &none, limits, &unused);
    // The definition may have disposed of the menu or cleared the flag, so the record is found
    // again and the flag set once more.
    if ((m = FindMenuRec(menu))) m->sizeValid = true;
}

SInt16 GetMenuWidth(MenuRef menu) {
    const MenuRec* m = FindMenuRec(menu);
    if (!m) return 0;
    if (!m->sizeValid) CalcMenuSize(menu);
    // CalcMenuSize runs the definition's code, so the earlier pointer may be stale; a menu that is
    // gone answers 0.
    m = FindMenuRec(menu);
    return m ? m->width : 0;
}

SInt16 GetMenuHeight(MenuRef menu) {
    const MenuRec* m = FindMenuRec(menu);
    if (!m) return 0;
    if (!m->sizeValid) CalcMenuSize(menu);
    m = FindMenuRec(menu);
    return m ? m->height : 0;
}

// A negative width is stored as 0. Setting it also marks the size as valid, so GetMenuWidth and
// GetMenuHeight answer the stored values without measuring until something clears the flag.
// Definitions report their measured size through this call and SetMenuHeight.
void SetMenuWidth(MenuRef menu, SInt16 width) {
    if (MenuRec* m = FindMenuRec(menu)) {
        m->width = std::max<SInt16>(width, 0);
        m->sizeValid = true;
    }
}

void SetMenuHeight(MenuRef menu, SInt16 height) {
    if (MenuRec* m = FindMenuRec(menu)) {
        m->height = std::max<SInt16>(height, 0);
        m->sizeValid = true;
    }
}
