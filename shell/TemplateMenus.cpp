// TemplateMenus.cpp - template and library-item thumbnails (see the header).
#include "shell/TemplateMenus.h"

#include "document/windows/library/LibraryRecords.h"
#include "shell/CustomMenus.h"
#include "shell/CustomMenusPrivate.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>

namespace {

constexpr int16_t kTemplatePictureBase = 1000;

}  // namespace

Rect NicePicture(PicHandle picture, const Rect* box)
{
    const Rect frame = QDGetPictureFrame(picture);
    const int16_t width = int16_t(frame.right - frame.left), height = int16_t(frame.bottom - frame.top);
    const int16_t boxWidth = int16_t(box->right - box->left), boxHeight = int16_t(box->bottom - box->top);
    Rect used = *box;
    if (width > 0 && height > 0 && width <= boxWidth && height <= boxHeight) {
        used.left = int16_t(box->left + (boxWidth - width) / 2);
        used.top = int16_t(box->top + (boxHeight - height) / 2);
        used.right = int16_t(used.left + width);
        used.bottom = int16_t(used.top + height);
    }
    DrawPicture(picture, &used);
    return used;
}

void DrawTheTemplate(const TemplateDesc* desc, const Rect* r, int16_t wide)
{
    if (!desc || !r)
        return;
    TextFont(0);
    TextSize(9);
    Rect strip = *r;
    strip.top = int16_t(std::max<int>(r->top, r->bottom - kTemplateNameStrip));
    RgnHandle saved = NewRgn();
    RgnHandle clip = NewRgn();
    GetClip(saved);
    Rect grown = strip;
    InsetRect(&grown, -1, -1);
    RectRgn(clip, &grown);
    SectRgn(clip, saved, clip);
    SetClip(clip);
    if (CFStringRef name = CFStringCreateWithBytes(nullptr, desc->name + 1, desc->name[0], kCFStringEncodingUTF8,
                                                   false)) {
        DrawThemeTextBox(name, kThemeCurrentPortFont, kThemeStateActive, true, &strip, teCenter, nullptr);
        CFRelease(name);
    }
    SetClip(saved);
    DisposeRgn(clip);
    DisposeRgn(saved);
    TextFont(0);
    TextSize(0);
    TextFace(0);

    Rect box{r->top, r->left, int16_t(r->top + kTemplatePictureSize),
             int16_t(wide ? r->right : r->left + kTemplatePictureSize)};
    // A version-7 library's picture is drawn where the library holds it; an old library's is read from its
    // file.
    Handle picture = PeekLibHandle(FOUR_CHAR_CODE("PICT"), desc->libraryRef, desc->itemId);
    bool lent = picture != nullptr, resource = false;
    if (!picture)
        picture = GetLibHandle(FOUR_CHAR_CODE("PICT"), desc->libraryRef, desc->itemId);
    if (!picture && desc->chartType != 0) {
        picture = Get1Resource(FOUR_CHAR_CODE("PICT"), int16_t(kTemplatePictureBase + desc->chartType));
        resource = picture != nullptr;
    }
    Rect framed = box;
    if (picture && GetHandleSize(picture) >= 10)
        framed = NicePicture(PicHandle(picture), &box);
    if (picture && !lent) {
        if (resource)
            ReleaseResource(picture);
        else
            DisposeHandle(picture);
    }
    FrameRect(&framed);
}

// ---- Template picture menus ----------------------------------------------------------------------------

TemplateCellProc ReturnProc = nullptr;

namespace {

using namespace custom_menus;

constexpr int16_t kArrowHeight = kTemplateArrowStrip - 3;
constexpr ThemeMenuItemType kCellItemType = 0x400;

int16_t ItemCount(MenuRef menu) { return int16_t(CountMenuItems(menu)); }

// Cell k's rectangle (from 0) in the menu rectangle.
Rect CellRect(const CustomMenuRec* record, const Rect& menuRect, int16_t cell)
{
    const int16_t columns = std::max<int16_t>(record->columns, 1);
    const int32_t row = cell / columns, column = cell % columns;
    const int32_t left = menuRect.left + kTemplateCellWidth * column;
    const int32_t top = record->scrolling
                            ? menuRect.top + kTemplateArrowStrip + kTemplateCellHeight * (row - record->firstVisibleRow)
                            : menuRect.top + kTemplateCellHeight * row;
    return Rect{Clamp16(top), Clamp16(left), Clamp16(top + kTemplateCellHeight), Clamp16(left + kTemplateCellWidth)};
}

// The cells shown: from the first visible row's first cell to the last visible row's last, within the items.
void VisibleCells(const CustomMenuRec* record, MenuRef menu, int16_t* first, int16_t* last)
{
    const int16_t columns = std::max<int16_t>(record->columns, 1);
    if (record->scrolling) {
        *first = int16_t(record->firstVisibleRow * columns);
        *last = int16_t(std::min<int32_t>((record->lastVisibleRow + 1) * columns, ItemCount(menu)) - 1);
    } else {
        *first = 0;
        *last = int16_t(ItemCount(menu) - 1);
    }
}

// The theme's item callback: the cell's bounds inset by 3, the template drawn there.
MenuRef gDrawnMenu;
int16_t gDrawnCell = -1;

void CellDrawingProc(const Rect* bounds, int16_t, Boolean, uint32_t)
{
    if (!bounds)
        return;
    Rect r = *bounds;
    InsetRect(&r, 3, 3);
    DrawOneTemplate(GetMenuID(gDrawnMenu), &r, gDrawnCell, 0);
}

void DrawCell(MenuRef menu, const CustomMenuRec* record, const Rect& menuRect, int16_t cell, bool chosen, bool erase,
              CGContext* context)
{
    const Rect r = CellRect(record, menuRect, cell);
    const ThemeMenuState state = !IsMenuItemEnabled(menu, MenuItemIndex(cell + 1)) ? kThemeMenuDisabled
                                 : chosen                                          ? kThemeMenuSelected
                                                                                   : kThemeMenuActive;
    if (erase)
        DoEraseMenuBackground(menu, &r, context);
    gDrawnMenu = menu;
    gDrawnCell = cell;
    DrawThemeMenuItem(&menuRect, &r, menuRect.top, menuRect.bottom, state, kCellItemType, CellDrawingProc, 0);
    gDrawnCell = -1;
}

void DrawArrows(MenuRef menu, const CustomMenuRec* record, const Rect& menuRect, CGContext* context)
{
    if (!record->scrolling)
        return;
    const ThemeMenuState state = IsMenuItemEnabled(menu, 0) ? kThemeMenuActive : kThemeMenuDisabled;
    UInt16 type = kThemeMenuTypePullDown;
    GetMenuType(menu, &type);
    const ThemeMenuItemType background = type == kThemeMenuTypeHierarchical ? kThemeMenuItemHierBackground
                                                                              : kThemeMenuItemPopUpBackground;
    const Rect top{menuRect.top, menuRect.left, Clamp16(menuRect.top + kArrowHeight), menuRect.right};
    const Rect bottom{Clamp16(menuRect.bottom - kArrowHeight), menuRect.left, menuRect.bottom, menuRect.right};
    DoEraseMenuBackground(menu, &top, context);
    if (record->firstVisibleRow > 0)
        DrawThemeMenuItem(&menuRect, &top, menuRect.top, menuRect.bottom, state,
                          ThemeMenuItemType(kThemeMenuItemScrollUpArrow | background), nullptr, 0);
    else
        DrawThemeMenuBackground(&top, type);
    DoEraseMenuBackground(menu, &bottom, context);
    if (record->lastVisibleRow < record->rows - 1)
        DrawThemeMenuItem(&menuRect, &bottom, menuRect.top, menuRect.bottom, state,
                          ThemeMenuItemType(kThemeMenuItemScrollDownArrow | background), nullptr, 0);
    else
        DrawThemeMenuBackground(&bottom, type);
}

void TemplateDraw(MenuRef menu, const CustomMenuRec* record, const Rect& menuRect, CGContext* context)
{
    int16_t first = 0, last = -1;
    VisibleCells(record, menu, &first, &last);
    for (int16_t cell = first; cell <= last; ++cell)
        DrawCell(menu, record, menuRect, cell, false, false, context);
    DrawArrows(menu, record, menuRect, context);
}

void TemplateSize(MenuRef menu, CustomMenuRec* record, Point limits)
{
    const int32_t largest = LargestHeight(limits);
    int32_t height = int32_t(record->rows) * kTemplateCellHeight;
    const int32_t width = int32_t(std::max<int16_t>(record->columns, 1)) * kTemplateCellWidth;
    record->lastVisibleRow = int16_t(std::max(record->rows - 1, 0));
    if (height + 2 * kTemplateArrowStrip > largest) {
        // Whole rows between the two arrow strips.
        record->scrolling = 1;
        const int32_t visible = std::max<int32_t>((largest - 2 * kTemplateArrowStrip) / kTemplateCellHeight, 1);
        height = visible * kTemplateCellHeight + 2 * kTemplateArrowStrip;
        record->firstVisibleRow = 0;
        record->lastVisibleRow = int16_t(visible - 1);
    }
    SetMenuWidth(menu, Clamp16(width));
    SetMenuHeight(menu, Clamp16(height));
}

// Scrolls a row while the pointer is in an arrow strip that has rows beyond it.
void AutoScroll(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, Point hit, MenuItemIndex previous,
                MenuTrackingData* t)
{
    int16_t direction = 0;
    Rect area = menuRect;
    if (hit.v < menuRect.top + kTemplateArrowStrip && record->firstVisibleRow > 0) {
        direction = 1;
        area.top = Clamp16(area.top + kTemplateArrowStrip);
    } else if (record->lastVisibleRow < record->rows - 1 && hit.v >= menuRect.bottom - kTemplateArrowStrip) {
        direction = -1;
        area.bottom = Clamp16(area.bottom - kTemplateArrowStrip);
    } else {
        return;
    }
    if (previous)
        DrawCell(menu, record, menuRect, int16_t(previous - 1), false, true, nullptr);
    const int16_t amount = int16_t(kTemplateCellHeight * direction);
    ScrollRect(&area, 0, amount, nullptr);
    t->virtualMenuTop += amount;
    t->virtualMenuBottom += amount;
    record->firstVisibleRow = int16_t(record->firstVisibleRow - direction);
    record->lastVisibleRow = int16_t(record->lastVisibleRow - direction);
    // Only the row that came into view is drawn; its cells past the items are menu background.
    const int16_t row = direction > 0 ? record->firstVisibleRow : record->lastVisibleRow;
    const int16_t columns = std::max<int16_t>(record->columns, 1);
    UInt16 type = kThemeMenuTypePullDown;
    GetMenuType(menu, &type);
    for (int16_t column = 0; column < columns; ++column) {
        const int16_t cell = int16_t(row * columns + column);
        if (cell < ItemCount(menu)) {
            DrawCell(menu, record, menuRect, cell, false, true, nullptr);
        } else {
            const Rect r = CellRect(record, menuRect, cell);
            DoEraseMenuBackground(menu, &r, nullptr);
            DrawThemeMenuBackground(&r, type);
        }
    }
    DrawArrows(menu, record, menuRect, nullptr);
    Delay(10, nullptr);
}

void TemplateFindItem(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, Point hit, MenuTrackingData* t)
{
    const MenuItemIndex previous = t->itemSelected;
    t->itemSelected = 0;
    t->itemUnderMouse = 0;
    t->itemRect = Rect{0, 0, 0, 0};
    int16_t first = 0, last = -1;
    VisibleCells(record, menu, &first, &last);
    for (int16_t cell = first; cell <= last; ++cell) {
        const Rect r = CellRect(record, menuRect, cell);
        if (!PtInRect(hit, &r))
            continue;
        t->itemUnderMouse = MenuItemIndex(cell + 1);
        t->itemRect = r;
        if (IsMenuItemEnabled(menu, MenuItemIndex(cell + 1)))
            t->itemSelected = MenuItemIndex(cell + 1);
        return;
    }
    if (record->scrolling)
        AutoScroll(menu, record, menuRect, hit, previous, t);
}

void TemplateHilite(MenuRef menu, const CustomMenuRec* record, const Rect& menuRect, const MenuHiliteData* data)
{
    MenuTrackingData tracking{};
    if (GetMenuTrackingData(menu, &tracking) != noErr)
        return;   // not being tracked
    const int16_t count = ItemCount(menu);
    if (data->previousItem >= 1 && data->previousItem <= MenuItemIndex(count))
        DrawCell(menu, record, menuRect, int16_t(data->previousItem - 1), false, true, data->context);
    if (data->newItem >= 1 && data->newItem <= MenuItemIndex(count))
        DrawCell(menu, record, menuRect, int16_t(data->newItem - 1), true, true, data->context);
}

}  // namespace

void DrawOneTemplate(int16_t menuId, const Rect* r, int16_t cell, int16_t wide)
{
    if (!ReturnProc || !r)
        return;
    TemplateDesc desc{};
    ReturnProc(menuId, cell, &desc);
    DrawTheTemplate(&desc, r, wide);
}

void MakePlottingMenu(MenuRef menu, int16_t rows, int16_t columns, int16_t count, TemplateCellProc proc)
{
    ReturnProc = proc;
    if (!IsValidMenu(menu))
        return;
    bool fresh = false;
    CustomMenuRec* record = TakeRecord(menu, TMenuMDEF, nullptr, nullptr, nullptr, &fresh);
    if (!record)
        return;
    record->rows = std::max<int16_t>(rows, 0);
    record->columns = std::max<int16_t>(columns, 1);
    record->scrolling = 0;
    record->firstVisibleRow = 0;
    record->lastVisibleRow = int16_t(std::max(rows - 1, 0));
    FitItemCount(menu, count);
    if (fresh) {
        Insert_MyMenu(record);
        MenuDefSpec spec;
        spec.defProc = TMenuMDEF;
        SetMenuDefinition(menu, &spec);
    }
    CalcMenuSize(menu);
}

void TMenuMDEF(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem)
{
    CustomMenuRec* record = Find_MyMenu(menu);
    if (!record)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    switch (message) {
    case kMenuDrawMsg:
        if (menuRect)
            TemplateDraw(menu, record, *menuRect, whichItem ? reinterpret_cast<MenuDrawData*>(whichItem)->context
                                                             : nullptr);
        break;
    case kMenuSizeMsg:
        TemplateSize(menu, record, hitPt);
        break;
    case kMenuPopUpMsg:
        if (menuRect) {
            if (GetMenuHeight(menu) <= 0)
                TemplateSize(menu, record, Point{0, 0});
            *menuRect = PlacePopUp(menu, menuRect, hitPt);
            if (whichItem)
                *whichItem = menuRect->top;
        }
        break;
    case kMenuCalcItemMsg:
        if (menuRect && whichItem)
            *menuRect = CellRect(record, *menuRect, int16_t(*whichItem - 1));
        break;
    case kMenuThemeSavvyMsg:
        if (whichItem)
            *whichItem = kThemeSavvyMenuResponse;
        break;
    case kMenuInitMsg:
        if (whichItem)
            *whichItem = noErr;
        break;
    case kMenuDisposeMsg:
        Remove_MyMenu(record);
        delete record;
        break;
    case kMenuFindItemMsg:
        if (menuRect && whichItem)
            TemplateFindItem(menu, record, *menuRect, hitPt, reinterpret_cast<MenuTrackingData*>(whichItem));
        break;
    case kMenuHiliteItemMsg:
        if (menuRect && whichItem)
            TemplateHilite(menu, record, *menuRect, reinterpret_cast<const MenuHiliteData*>(whichItem));
        break;
    default:
        break;
    }
    PenNormal();
    TextFont(0);
    TextSize(12);
    SetPort(saved);
}
