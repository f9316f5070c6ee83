// AttribDialog.cpp - the attribute dialog and the drawing window's contextual menu (see the header).
//
// The working records (tempGraphicInfo, tempTextInfo) and the change masks live in this file's globals, so
// one attribute dialog runs at a time; the dialog is modal. The first apply of a run (Show or OK) records
// the undo step of an attribute change; Cancel undoes it when a Show applied anything.
#include "drawing/dialogs/AttribDialog.h"

#include "chartdialogs/DialogDriver.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/dialogs/DashDialog.h"
#include "drawing/dialogs/DialogsPrivate.h"
#include "drawing/dialogs/FillDialog.h"
#include "drawing/dialogs/ShadowDialog.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/elements/DrawUndo.h"
#include "framework/ClassMessages.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/ChartMenus.h"
#include "shell/EditCommands.h"
#include "shell/GraphicsMenus.h"
#include "shell/MenuBar.h"
#include "text/FontPanel.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/fonts/FontDescriptors.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

using namespace attribute_dialogs;

// Item numbers in the dialog. The style boxes must stay consecutive: box n from 31 to 37 stands
// for style bit n - 31, so condense (36) is bit 5, or 0x20, and extend (37) is bit 6, or 0x40. The
// loops below run from kPlain or kFirstStyle to kLastStyle and rely on this.
enum : int16_t {
    kShow = 3,
    kFillFore = 5, kFillBack = 6, kFillPattern = 7,
    kLineFore = 9, kLineBack = 10, kLinePattern = 11, kLineWeight = 12, kDash = 13,
    kFont = 15, kSize = 16, kAlign = 18, kTextColor = 19, kBlend = 22, kShadow = 23,
    kFontName = 24, kPlain = 30, kFirstStyle = 31, kLastStyle = 37,
    kCondense = 36, kExtend = 37, kOutline = 34, kShadowStyle = 35,
};
constexpr int16_t kTitleStrings = 4023, kTitleIndex = 128;
constexpr AttribChangeMask kTextAll = kAttrIsText | kAttrTextBasic | kAttrTextAlign;   // 0x40480000: asking
// The text attributes a dialog run changes, each applied on its own so that a change leaves the others (a size
// given to mixed text keeps its bold and plain runs). The style boxes give the whole style.
constexpr AttribChangeMask kTextChanges[] = {kAttrTextStyle, kAttrTextFont, kAttrTextSize, kAttrTextColor,
                                             kAttrTextAlign, kAttrTextDropShadow};

DocWindow theWindow = 0;
// firstTime holds until the first apply of a run and decides whether an undo step must be
// recorded, and whether Cancel has anything to undo. dirty tells whether something changed since
// the last Show, so that OK applies only what is still waiting.
bool firstTime = true, dirty = false;
// The attributes the user has touched. Only these are sent to the selection, so values shown for a
// mixed selection do not overwrite elements whose attribute was left alone.
AttribChangeMask whichGraphicTypes = 0, whichTextTypes = 0;
GraphicElement tempGraphicInfo{};
TextElement tempTextInfo{};
const void* tempFontDescriptor = nullptr;
bool ownDescriptor = false;   // tempFontDescriptor was retained here: the font panel's event does not keep it

// Releases the descriptor only when this file retained it. The one that arrives with the
// selection's attributes at opening is not owned here and is merely dropped. Calling this twice
// does no harm, since both variables are reset.
void ForgetDescriptor()
{
    if (ownDescriptor && tempFontDescriptor)
        CFRelease(static_cast<CFTypeRef>(tempFontDescriptor));
    ownDescriptor = false;
    tempFontDescriptor = nullptr;
}

bool attribIsPDFText = false, attribIsTextOnly = false;
// The size menu's item that asks for another size, and the size last given there. AttribDialog
// resets both at every opening.
int16_t otherItem = 11, otherTextSize = 12;
FontSelectionQDStyle currentFontStyle{};
// The records as they were at opening, after the mixed markers were replaced; CheckInfo compares
// the working records with them.
GraphicElement copyGraphicInfo{};
TextElement copyTextInfo{};
EventHandlerUPP attribHandleFontEventsUPP = nullptr;

int16_t Send(int16_t message, void* data)
{
    return QVSendMessage(ChangeClassIfSplit(theWindow, ProcedureID(DrawWindClass)), message, theWindow, data);
}

// The mixed marker (0xFF) of a selection summary made into values the pop-ups can show.
void FixupGraphics(GraphicElement* g)
{
    // These replacements change only what is shown. No bit is set in whichGraphicTypes, so a mixed
    // attribute stays mixed in the selection until its own item is used.
    if (g->fillPattern == 0xFF) g->fillPattern = 2;
    if (g->linePattern == 0xFF) g->linePattern = 3;
    if (g->fillColor == 0xFF) g->fillColor = 0;
    if (g->lineColor == 0xFF) g->lineColor = 1;
    if (g->fillBackColor == 0xFF) g->fillBackColor = 0;
    if (g->lineBackColor == 0xFF) g->lineBackColor = 0;
    if (g->shadowColor == 0xFF) g->shadowColor = 1;
    if (g->shadowBackColor == 0xFF) g->shadowBackColor = 0;
    // A mixed pen width is marked by -1 instead of 0xFF, and is shown as 256, which is one point.
    if (g->penWidth == -1) g->penWidth = 256;
}

// ---- Pop-up display words --------------------------------------------------------------------------------

void UpdateColorPopup(DialogDataHandle data, int16_t item, uint8_t colour)
{
    // The menu counts from 1 and colours from 0, so colour 0 is item 1. ColorPopupClick takes the
    // 1 off again.
    SetSwatch(data, item, ColorSwatch(colour));
    SetItemValue(data, item, int16_t(colour + 1));
    InvalItem(data, item);
}

void UpdatePatternPopup(DialogDataHandle data, int16_t item, uint8_t pattern)
{
    // A pattern's number is its menu item number, so unlike a colour it is not shifted.
    SetSwatch(data, item, PatternSwatch(pattern));
    SetItemValue(data, item, pattern);
    InvalItem(data, item);
}

// The weight pop-up's word, lowest byte first: (shown, 0, mode, points); hairlines below a point drawn grey.
void UpdateWeightPopup(DialogDataHandle data)
{
    // The pen width is in 256ths of a point, so the shift leaves whole points: 512 gives 2 and 128
    // gives 0, which goes to the hairline words below.
    int32_t points = tempGraphicInfo.penWidth >> 8;
    if (points > 10)
        points = 1;
    uint32_t word = 0;
    if (points == 0)
        word = tempGraphicInfo.penWidth >= 128  ? 0x01380001u
               : tempGraphicInfo.penWidth >= 20 ? 0x01280001u
                                                : 0x00030000u;
    else
        word = 1u | (3u << 16) | (uint32_t(points) << 24);
    // For 2 points the word is 0x02030001: shown 1, then 0, mode 3, points 2. A width of 128 gets
    // mode 0x38 and one of 64 gets mode 0x28, both with points 1, while a width below 20 has 0 in
    // its shown byte.
    SetSwatch(data, kLineWeight, word);
    InvalItem(data, kLineWeight);
}

// ---- Text items ------------------------------------------------------------------------------------------

MenuRef PopupMenuOf(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* popup = DialogItem(data, item);
    return popup && popup->control ? GetControlPopupMenuHandle(popup->control) : MenuRef();
}

// The size menu's item showing size, else its last (another size).
int16_t PointToIndex(DialogDataHandle data, int16_t size)
{
    // The match is made on the item's text, so the sizes on offer are whatever the menu holds.
    // Size 12 finds the item reading exactly "12"; a size not listed falls through to the last
    // item. Without a menu the count, and so the result, is 0.
    MenuRef menu = PopupMenuOf(data, kSize);
    const int16_t count = menu ? int16_t(CountMenuItems(menu)) : 0;
    const std::string wanted = std::to_string(size);
    for (int16_t n = 1; n <= count; ++n) {
        Str255 text{};
        GetMenuItemText(menu, MenuItemIndex(n), text);
        if (std::string(reinterpret_cast<const char*>(text + 1), text[0]) == wanted)
            return n;
    }
    return count;
}

// Bit 1 for no alignment, else a bit for each position 2 to 10 whose code shares a bit with it.
int16_t GetAlignMark(const TextElement& text)
{
    // No alignment has to be tested apart: a zero code shares no bit with any position, so the
    // loop would find nothing for it.
    if (text.alignment == 0)
        return 1 << 1;
    int16_t mark = 0;
    for (int16_t position = 2; position <= 10; ++position)
        if (getAlignItem(position) & text.alignment)
            mark = int16_t(mark | (1 << position));
    return mark;
}

int16_t PointToAlignIndex(const TextElement& text)
{
    // The pop-up shows one item, so the lowest position marked wins: a mark with bits 3 and 5
    // gives 3. If no position matches, the mark is 0 and so is the result.
    const int16_t mark = GetAlignMark(text);
    for (int16_t position = 1; position <= 10; ++position)
        if (mark & (1 << position))
            return position;
    return mark;
}

void SetAlignMenuEnable(DialogDataHandle data)
{
    // Positions 2 to 5 can be chosen and 6 to 10 cannot. The test against the item count keeps the
    // loop inside a shorter menu, and a missing menu is passed over.
    if (MenuRef menu = PopupMenuOf(data, kAlign))
        for (int16_t n = 2; n <= 10 && n <= int16_t(CountMenuItems(menu)); ++n)
            n <= 5 ? EnableMenuItem(menu, MenuItemIndex(n)) : DisableMenuItem(menu, MenuItemIndex(n));
}

// Bit 0 for plain, bits 1 to 7 for the style bits bold to extend.
int16_t GetStyleMark(const TextElement& text)
{
    // Shifting by one makes room for plain in bit 0. Style 5, which is bits 0 and 2, becomes 10,
    // and SynchStyleMenu then turns on boxes 31 and 33.
    return text.style == 0 ? 1 : int16_t((text.style & 0x7F) << 1);
}

void SynchStyleMenu(DialogDataHandle data)
{
    const int16_t mark = GetStyleMark(tempTextInfo);
    // Every box is enabled here first and the two that Quartz cannot draw are disabled afterwards;
    // the other order would enable them again.
    for (int16_t n = kPlain; n <= kLastStyle; ++n) {
        SetItemValue(data, n, (mark >> (n - kPlain)) & 1);
        EnableAnItem(data, n, 1);
    }
    // Quartz draws no outline or shadow style.
    if (IsQuartzAvailable())
        for (int16_t n : {kOutline, kShadowStyle})
            EnableAnItem(data, n, 0);
}

void UpdateTextStyle(DialogDataHandle data)
{
    // Plain is tested first and wins over any style box, so whoever changes the boxes must settle
    // box 30 before calling this. With plain off, boxes 31 and 33 give 1 | 4 = 5.
    if (ItemOn(data, kPlain)) {
        tempTextInfo.style = 0;
        return;
    }
    uint8_t style = 0;
    for (int16_t n = kFirstStyle; n <= kLastStyle; ++n)
        if (ItemOn(data, n))
            style = uint8_t(style | (1 << (n - kFirstStyle)));
    tempTextInfo.style = style;
}

// The font's name in item 24: the descriptor's display name, else the family's name; the text is left
// alone when there is neither.
void ShowFontName(DialogDataHandle data, const void* descriptor, int16_t family)
{
    Str255 name{};
    FontNameToShow(descriptor, family, name);
    const DialogItemRec* item = DialogItem(data, kFontName);
    if (!item || !item->control || name[0] == 0)
        return;
    CFStringRef text = CFStringCreateWithPascalString(nullptr, name, kCFStringEncodingUTF8);
    if (!text)
        return;
    // The control is given the address of the string reference, not the characters, hence the size
    // of a pointer.
    SetControlData(item->control, 0, kControlStaticTextCFStringTag, sizeof text, &text);
    CFRelease(text);
    InvalItem(data, kFontName);
}

// Keeps the dialog and the font panel in step, in one of two directions. With fromApplication
// false the panel has spoken: its choice goes into the working text record, the change mask and
// the items. With it true the dialog has spoken, and its font is sent to the panel. Either way
// currentFontStyle is rebuilt and the font's name shown.
void SyncFontInfo(DialogDataHandle data, int16_t family, int16_t style, const void* descriptor, int16_t size,
                  bool fromApplication)
{
    currentFontStyle = FontSelectionQDStyle{};
    currentFontStyle.fontFamily = family;
    currentFontStyle.fontStyle = style;
    currentFontStyle.size = uint16_t(size);
    if (!fromApplication) {
        // The panel's choice: its font, and its size and the style boxes it turns over when they differ.
        const int8_t newSize = int8_t(std::clamp<int16_t>(size, 0, 127));
        whichTextTypes |= kAttrIsText | kAttrTextFont;
        // These comparisons must come before the record is overwritten below. The panel reports
        // font, style and size together, and only those that differ are marked, so that picking
        // another font for mixed text does not also level its sizes and styles.
        if (newSize != tempTextInfo.size)
            whichTextTypes |= kAttrTextSize;
        if (uint8_t(style) != tempTextInfo.style)
            whichTextTypes |= kAttrTextStyle;
        tempTextInfo.font = family;
        tempTextInfo.style = uint8_t(style);
        tempTextInfo.size = newSize;
        // The same descriptor arriving again is left alone, which keeps its retain count balanced.
        // For a new one the old is let go first, because ForgetDescriptor also clears the
        // ownership flag that is set here.
        if (descriptor != tempFontDescriptor) {
            ForgetDescriptor();
            if (descriptor) {
                CFRetain(static_cast<CFTypeRef>(descriptor));
                ownDescriptor = true;
            }
            tempFontDescriptor = descriptor;
        }
        SetItemValue(data, kSize, PointToIndex(data, tempTextInfo.size));
        SynchStyleMenu(data);
        dirty = true;
    } else if (descriptor) {
        // The descriptor names the font more exactly than a family number and style, so it is
        // preferred when there is one.
        QVSetFontInfoForSelection(kFontSelectionCoreTextType, 1, &descriptor, GetWindowEventTarget((**data).window));
    } else {
        QVSetFontInfoForSelection(kFontSelectionQDType, 1, &currentFontStyle,
                                  GetWindowEventTarget((**data).window));
    }
    ShowFontName(data, descriptor, family);
}

void SyncFontInfoFromApp(DialogDataHandle data)
{
    SyncFontInfo(data, tempTextInfo.font, tempTextInfo.style, tempFontDescriptor, tempTextInfo.size, true);
}

// ---- Applying ----------------------------------------------------------------------------------------

void SetGraphicAndTextInfo(DialogDataHandle data)
{
    // The undo step has to be recorded before the first change reaches the elements. Later applies
    // of the same run add no step, so the single DoUndo after Cancel goes back to the state before
    // the first Show.
    if (firstTime) {
        SaveDrawUndo(theWindow, kUndoAttributes);
        firstTime = false;
    }
    const ElementTableHandle table = WindowDrawingTable(theWindow);
    AttribChangeRec change{};
    change.window = theWindow;
    change.invalidate = 1;
    if (whichTextTypes) {
        // The style is read from the boxes once more before the record is copied into the change.
        UpdateTextStyle(data);
        change.text = tempTextInfo;
        change.fontDescriptor = tempFontDescriptor;
        // One change record is used again for each touched attribute, with just the mask replaced.
        // After a new size and colour the loop calls ChangeTextInfo twice, once with the size bit
        // and once with the colour bit, each joined with kAttrIsText.
        for (AttribChangeMask one : kTextChanges)
            if ((whichTextTypes & one) && table) {
                change.mask = kAttrIsText | one;
                ChangeTextInfo(theWindow, table, &change, 1);
            }
    }
    if (whichGraphicTypes) {
        change.mask = whichGraphicTypes;
        change.graphic = tempGraphicInfo;
        if (table)
            ChangeGraphicInfo(theWindow, table, &change, 1);
        // A blend calls for colours of its own, so the palette is worked out again once the
        // elements carry it; blendKind 0 means no blend.
        if (tempGraphicInfo.blendKind)
            OptimizeColors(theWindow, 0, nullptr);
    }
    if (whichTextTypes || whichGraphicTypes) {
        // The stored summary of the selection is taken afresh from the changed elements before the
        // palette is brought up to date.
        GetSelectedInfo(theWindow);
        UpdatePaletteFor(theWindow);
    }
    // What was applied stands: an attribute changed again later is applied then.
    whichTextTypes = 0;
}

bool CheckInfo()
{
    // The records are compared byte by byte with those of the opening. An attribute changed and
    // then set back to its first value therefore counts as no change.
    return std::memcmp(&copyGraphicInfo, &tempGraphicInfo, sizeof tempGraphicInfo) != 0 ||
           std::memcmp(&copyTextInfo, &tempTextInfo, sizeof tempTextInfo) != 0;
}

// ---- Graphic items -----------------------------------------------------------------------------------------

int16_t ColorPopupClick(DialogDataHandle data, int16_t item, ClickRec* click, uint8_t* field, AttribChangeMask bit)
{
    // Shared by the four fill and line colour pop-ups. field points into tempGraphicInfo and bit
    // is the matching change bit, so the two must name the same attribute. A pop-up left without a
    // choice changes neither.
    if (!GenericPopupClick(data, item, click))
        return 0;
    *field = uint8_t(ItemValue(data, item) - 1);
    whichGraphicTypes |= bit;
    dirty = true;
    UpdateColorPopup(data, item, *field);
    return 1;
}

int16_t FillForeColorPopupClick(DialogDataHandle d, int16_t i, ClickRec* c)
{
    return ColorPopupClick(d, i, c, &tempGraphicInfo.fillColor, kAttrFillForeColor);
}
int16_t FillBackColorPopupClick(DialogDataHandle d, int16_t i, ClickRec* c)
{
    return ColorPopupClick(d, i, c, &tempGraphicInfo.fillBackColor, kAttrFillBackColor);
}
int16_t LineForeColorPopupClick(DialogDataHandle d, int16_t i, ClickRec* c)
{
    return ColorPopupClick(d, i, c, &tempGraphicInfo.lineColor, kAttrLineForeColor);
}
int16_t LineBackColorPopupClick(DialogDataHandle d, int16_t i, ClickRec* c)
{
    return ColorPopupClick(d, i, c, &tempGraphicInfo.lineBackColor, kAttrLineBackColor);
}

int16_t PatternPopupClick(DialogDataHandle data, int16_t item, ClickRec* click, uint8_t* field, AttribChangeMask bit)
{
    // The same path as ColorPopupClick, for the fill and line patterns, with the menu value stored
    // unshifted.
    if (!GenericPopupClick(data, item, click))
        return 0;
    *field = uint8_t(ItemValue(data, item));
    whichGraphicTypes |= bit;
    dirty = true;
    UpdatePatternPopup(data, item, *field);
    return 1;
}

int16_t FillPatternPopupClick(DialogDataHandle d, int16_t i, ClickRec* c)
{
    return PatternPopupClick(d, i, c, &tempGraphicInfo.fillPattern, kAttrFillPattern);
}
int16_t LinePatternPopupClick(DialogDataHandle d, int16_t i, ClickRec* c)
{
    return PatternPopupClick(d, i, c, &tempGraphicInfo.linePattern, kAttrLinePattern);
}

int16_t LineSizePopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    CurrentLine = tempGraphicInfo.penWidth;
    if (!GenericPopupClick(data, item, click))
        return 0;
    // Widths for menu items 1 to 8, in 256ths of a point and in the menu's order: item 3 gives
    // 512, or 2 points, and item 8 gives 128, or half a point. The table and the menu must be
    // changed together.
    static constexpr int16_t kWidths[] = {0, 256, 512, 768, 1024, 1280, 64, 128};
    const int32_t chosen = ItemValue(data, item);
    int16_t width = tempGraphicInfo.penWidth;
    if (chosen >= 1 && chosen <= 8) {
        width = kWidths[chosen - 1];
    } else if (chosen == 9) {
        // PenDialog works on the local width, so cancelling it leaves the record and the change
        // mask untouched.
        if (!PenDialog(&width))
            return 0;
        InvalItem(data, item);
    } else {
        return 0;
    }
    dirty = true;
    whichGraphicTypes |= kAttrPenWidth;
    tempGraphicInfo.penWidth = width;
    UpdateWeightPopup(data);
    return 1;
}

int16_t LineDashButtonClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 0;
    // The dash code is a byte in the record and an int16_t in the dialog, so it goes through a
    // local variable, which also keeps a cancelled dialog from changing it.
    int16_t dash = tempGraphicInfo.dashCode;
    if (!DashDialog(&dash, tempGraphicInfo.penWidth))
        return 0;
    tempGraphicInfo.dashCode = uint8_t(dash);
    whichGraphicTypes |= kAttrDash;
    dirty = true;
    return 1;
}

int16_t BlendButtonClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 0;
    // FillDialog edits a copy and reports through mask which attributes it changed. Only the blend
    // fields and the two fill colours are taken back, so anything else it may alter in the copy is
    // lost.
    GraphicElement copy = tempGraphicInfo;
    AttribChangeMask mask = 0;
    if (!FillDialog(theWindow, &copy, &mask, 0))
        return 0;
    whichGraphicTypes |= mask;
    tempGraphicInfo.blendKind = copy.blendKind;
    tempGraphicInfo.blendCentre = copy.blendCentre;
    tempGraphicInfo.shadeLevels = copy.shadeLevels;
    tempGraphicInfo.fillColor = copy.fillColor;
    tempGraphicInfo.fillBackColor = copy.fillBackColor;
    dirty = true;
    return 1;
}

int16_t ShadowButtonClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 0;
    GraphicElement copy = tempGraphicInfo;
    if (!ShadowDialog(&copy, attribIsTextOnly, attribIsPDFText))
        return 0;
    // Eight bytes are copied as one block starting at shadowColor, so this depends on the layout
    // of GraphicElement: moving fields into or out of that stretch changes what is taken over.
    std::memcpy(&tempGraphicInfo.shadowColor, &copy.shadowColor, 8);
    whichGraphicTypes |= kAttrShadow;
    // A text's drop shadow: colour, offsets across and down, kind.
    tempTextInfo.dropShadow[0] = copy.shadowColor;
    // The offsets are stored as bytes, so a negative one is kept in two's complement: -3 becomes
    // 253.
    tempTextInfo.dropShadow[1] = uint8_t(copy.shadowH);
    tempTextInfo.dropShadow[2] = uint8_t(copy.shadowV);
    tempTextInfo.dropShadow[3] = copy.shadowKind;
    // The shadow is marked for graphics and for text at once, so a selection holding both kinds
    // gets it throughout.
    whichTextTypes |= kAttrIsText | kAttrTextDropShadow;
    dirty = true;
    return 1;
}

int16_t ShowButtonClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 0;
    // Cleared so that OK does not apply the same changes a second time; any item used after this
    // sets it again.
    dirty = false;
    SetGraphicAndTextInfo(data);
    // The style is taken from the record that was just applied, because currentFontStyle holds
    // what was last exchanged with the panel.
    FontSelectionQDStyle style = currentFontStyle;
    style.fontStyle = tempTextInfo.style;
    QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, GetWindowEventTarget((**data).window));
    return 1;
}

// ---- Text items procedures -------------------------------------------------------------------------------

int16_t FontButtonClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 0;
    QVShowHideFontPanel();
    return 1;
}

// The size menu's check marks: the working size's own item, or Other.
void MarkSizeMenu(DialogDataHandle data)
{
    MenuRef menu = PopupMenuOf(data, kSize);
    if (!menu)
        return;
    // Bit n - 1 of the marks belongs to menu item n. Items without their bit are unchecked, which
    // removes the marks of the size before.
    const int16_t marks = getSizeMark(&tempTextInfo);
    const int16_t count = int16_t(std::min<UInt16>(CountMenuItems(menu), 18));
    for (int16_t n = 1; n <= count; ++n)
        CheckMenuItem(menu, MenuItemIndex(n), (marks >> (n - 1)) & 1);
}

int16_t TextSizePopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    // The marks are set before the pop-up opens, so the open menu shows the current size, and
    // again after a choice.
    MarkSizeMenu(data);
    if (!GenericPopupClick(data, item, click))
        return 0;
    const int32_t chosen = ItemValue(data, item);
    // The starting value stands when the chosen item's text is not a usable size.
    int16_t size = otherTextSize;
    if (chosen == otherItem) {
        int16_t asked = tempTextInfo.size;
        if (!OtherDialog(1022, kMinFontSize, kMaxFontSize, &asked)) {
            SetItemValue(data, item, PointToIndex(data, tempTextInfo.size));   // the pop-up shows the size kept
            return 0;
        }
        otherTextSize = size = asked;
    } else if (MenuRef menu = PopupMenuOf(data, item)) {
        Str255 text{};
        GetMenuItemText(menu, MenuItemIndex(chosen), text);
        const std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
        char* end = nullptr;
        const long v = std::strtol(s.c_str(), &end, 10);
        // The whole text must be a number within the allowed sizes. "14" ends at the terminator
        // and gives 14; "14 pt" stops at the space and is ignored.
        if (!s.empty() && end && *end == 0 && v >= kMinFontSize && v <= kMaxFontSize)
            size = int16_t(v);
    }
    dirty = true;
    whichTextTypes |= kAttrIsText | kAttrTextSize;
    tempTextInfo.size = int8_t(size);
    // A size typed by hand may also be in the menu, so the item is looked up again: asking for 12
    // through Other shows the item for 12 if there is one.
    SetItemValue(data, item, PointToIndex(data, size));
    MarkSizeMenu(data);
    // Sent last, so the font panel receives the new size.
    SyncFontInfoFromApp(data);
    return 1;
}

int16_t TextColorPopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(data, item, click))
        return 0;
    tempTextInfo.color = uint8_t(ItemValue(data, item) - 1);
    UpdateColorPopup(data, item, tempTextInfo.color);
    dirty = true;
    whichTextTypes |= kAttrIsText | kAttrTextColor;
    return 1;
}

int16_t TextAlignPopupClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    // The menu item number is the position, with 1 for no alignment, and getAlignItem turns it
    // into the code kept in the record.
    tempTextInfo.alignment = getAlignItem(int16_t(ItemValue(data, item)));
    dirty = true;
    whichTextTypes |= kAttrIsText | kAttrTextAlign;
    return 1;
}

// Boxes 30-37, whose control has already turned over: plain clears the others, the last style box off turns
// plain on, condense and extend exclude each other.
int16_t DoStyleCheckboxClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    whichTextTypes |= kAttrIsText | kAttrTextStyle;
    dirty = true;
    if (item == kPlain) {
        // Set instead of toggled: clicking plain while it is on would otherwise leave no box on at
        // all.
        SetItemValue(data, kPlain, 1);
        for (int16_t n = kFirstStyle; n <= kLastStyle; ++n)
            SetItemValue(data, n, 0);
    } else {
        // Only turning one of the pair on clears the other; turning it off leaves the other alone.
        if (item == kCondense && ItemOn(data, item))
            SetItemValue(data, kExtend, 0);
        if (item == kExtend && ItemOn(data, item))
            SetItemValue(data, kCondense, 0);
        bool any = false;
        for (int16_t n = kFirstStyle; n <= kLastStyle; ++n)
            any = any || ItemOn(data, n);
        // Settled before UpdateTextStyle, which lets plain win. With only plain on, a click on box
        // 31 finds a style on, turns plain off and gives style 1; clicking it again leaves none
        // on, turns plain back on and gives style 0.
        SetItemValue(data, kPlain, !any);
    }
    UpdateTextStyle(data);
    SyncFontInfoFromApp(data);
    return 1;
}

// ---- The font panel ----------------------------------------------------------------------------------------

OSStatus AttribHandleFontEvents(EventHandlerCallRef, EventRef event, void* userData)
{
    // Events of other classes are passed on, so that the window's other handlers still get them;
    // font events end here.
    if (GetEventClass(event) != font_event::kClass)
        return eventNotHandledErr;
    if (GetEventKind(event) != font_event::kSelection)
        return noErr;   // the panel closed: nothing to do
    const DialogDataHandle data = DialogFromUserData(userData);
    int16_t family = 0, style = 0, size = 0;
    const void* descriptor = nullptr;
    // The four parameters are read into locals and the first failure stops the chain, so the
    // working record is never changed by half a choice.
    if (GetEventParameter(event, font_event::kFamily, font_event::kShort, nullptr, sizeof family, nullptr, &family) ||
        GetEventParameter(event, font_event::kStyle, font_event::kShort, nullptr, sizeof style, nullptr, &style) ||
        GetEventParameter(event, font_event::kSize, font_event::kShort, nullptr, sizeof size, nullptr, &size) ||
        GetEventParameter(event, font_event::kDescriptor, typeCTFontDescriptorRef, nullptr, sizeof descriptor,
                          nullptr, &descriptor))
        return noErr;   // not the panel's whole choice: ignored
    SyncFontInfo(data, family, style, descriptor, size, false);
    return noErr;
}

// ---- Opening ---------------------------------------------------------------------------------------------

void ClassifySelection()
{
    // Both flags are cleared first, so a mixed or empty selection, or one with an index out of
    // range, counts as neither. They are handed to ShadowDialog when the shadow button is used.
    attribIsTextOnly = attribIsPDFText = false;
    OtherInfoHandle info = WindowOtherInfo(theWindow);
    const ElementTableHandle table = WindowDrawingTable(theWindow);
    if (!info || !table || !(**info).singleType)
        return;
    const int16_t index = (**info).selElement;
    if (index < 0 || index >= (**table).capacity)
        return;
    const ElementRec* e = ElementAt(table, index);
    int16_t type = e->type;
    // For a chart with a selected part the type that counts is the part's. The sub-table and the
    // part's index are checked before the part is read; if either fails, the chart's own type is
    // used.
    if ((type == kDrawingTypeChart || type == kDrawingTypeChart3D) && (**info).selPart >= 0 &&
        IsElementTable(e->subTable) && (**info).selPart < (**ElementTableHandle(e->subTable)).capacity)
        type = ElementAt(ElementTableHandle(e->subTable), (**info).selPart)->type;
    if (type == 11 || type == 17 || type == 31 || type == 53)
        attribIsTextOnly = true;
    // The second flag is set only together with the first, so text of these types counts as text
    // only as well.
    if (type == 34 || type == 49 || (type >= 100 && type <= 102) || (type >= 120 && type <= 122))
        attribIsTextOnly = attribIsPDFText = true;
}

void InitAttribProcs(DialogDataHandle data)
{
    UpdateColorPopup(data, kFillFore, tempGraphicInfo.fillColor);
    UpdateColorPopup(data, kFillBack, tempGraphicInfo.fillBackColor);
    UpdatePatternPopup(data, kFillPattern, tempGraphicInfo.fillPattern);
    UpdateColorPopup(data, kLineFore, tempGraphicInfo.lineColor);
    UpdateColorPopup(data, kLineBack, tempGraphicInfo.lineBackColor);
    UpdatePatternPopup(data, kLinePattern, tempGraphicInfo.linePattern);
    UpdateColorPopup(data, kTextColor, tempTextInfo.color);
    UpdateWeightPopup(data);
    const struct {
        int16_t item;
        ItemClickProc* proc;
    } procs[] = {
        {kShow, ShowButtonClick},
        {kFillFore, FillForeColorPopupClick},
        {kFillBack, FillBackColorPopupClick},
        {kFillPattern, FillPatternPopupClick},
        {kLineFore, LineForeColorPopupClick},
        {kLineBack, LineBackColorPopupClick},
        {kLinePattern, LinePatternPopupClick},
        {kLineWeight, LineSizePopupClick},
        {kDash, LineDashButtonClick},
        {kFont, FontButtonClick},
        {kSize, TextSizePopupClick},
        {kAlign, TextAlignPopupClick},
        {kTextColor, TextColorPopupClick},
        {kBlend, BlendButtonClick},
        {kShadow, ShadowButtonClick},
    };
    // An item the dialog does not have is skipped, both here and for the style boxes.
    for (const auto& p : procs)
        if (DialogItemRec* item = DialogItem(data, p.item))
            item->clickProc = ProcedureID(p.proc);
    for (int16_t n = kPlain; n <= kLastStyle; ++n)
        if (DialogItemRec* item = DialogItem(data, n))
            item->clickProc = ProcedureID(DoStyleCheckboxClick);
}

}  // namespace

int16_t AttribDialog(DocWindow window)
{
    if (!window || !WindowOtherInfo(window))
        return 0;
    theWindow = window;
    AttribChangeRec text{};
    text.window = window;
    text.invalidate = 1;
    text.mask = kTextAll;
    // The text is calculated before its attributes are asked for. The answer comes back in the
    // same record: its text and font descriptor are read below.
    Send(kMsgCalcText, nullptr);
    Send(kMsgGetAttributes, &text);
    firstTime = true;
    dirty = false;
    whichGraphicTypes = whichTextTypes = 0;
    tempGraphicInfo = (**WindowOtherInfo(window)).graphicDefaults;
    // The mixed markers are replaced before the copies for CheckInfo are taken, so the replacement
    // itself does not count as a change.
    FixupGraphics(&tempGraphicInfo);
    tempTextInfo = text.text;
    tempFontDescriptor = text.fontDescriptor;
    // The descriptor came with the selection's attributes, not from a retain here, so
    // ForgetDescriptor must not release it.
    ownDescriptor = false;
    ClassifySelection();
    copyGraphicInfo = tempGraphicInfo;
    copyTextInfo = tempTextInfo;

    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kAttribDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    const DialogDataHandle data = GetDialogData(dialog);
    for (int16_t n : {kLineFore, kLineBack, kLinePattern, kLineWeight})
        SetItemFlagEX(data, n, kItemFlagHidden, 3);
    otherItem = 11;
    otherTextSize = 12;
    SetItemValue(data, kSize, PointToIndex(data, tempTextInfo.size));
    // Assigned on the first opening and used again in later runs.
    if (!attribHandleFontEventsUPP)
        attribHandleFontEventsUPP = AttribHandleFontEvents;
    // The handler acts only on the selection event; the other kind listed is accepted and ignored
    // there. The dialog travels as user data, which the handler turns back into its data handle.
    const EventTypeSpec fontEvents[2] = {{font_event::kClass, 1}, {font_event::kClass, font_event::kSelection}};
    EventHandlerRef fontHandler = nullptr;
    const bool fontHandled = InstallWindowEventHandler(dialog, attribHandleFontEventsUPP, 2, fontEvents,
                                                       DialogUserData(data), &fontHandler) == noErr;
    // The items are filled from the working records while the dialog is still hidden, so it
    // appears with its values in place.
    SetItemValue(data, kAlign, PointToAlignIndex(tempTextInfo));
    SetAlignMenuEnable(data);
    SynchStyleMenu(data);
    InitAttribProcs(data);
    Str255 title{};
    GetIndString(title, kTitleStrings, kTitleIndex);
    if (title[0])
        if (CFStringRef t = CFStringCreateWithPascalString(nullptr, title, kCFStringEncodingUTF8)) {
            SetWindowTitleWithCFString(dialog, t);
            CFRelease(t);
        }
    ShowADialog(dialog);
    // The panel is told the font only when its answers can come back; without the handler its
    // choices would reach nobody.
    if (fontHandled)
        SyncFontInfoFromApp(data);

    RunDialog(dialog);
    const bool accepted = (**data).endItem == 1;
    if (accepted) {
        SetDirty(1);
        // If Show was the last thing done, everything is already applied and no second apply runs.
        // If no item was changed, neither an apply nor an undo step is made.
        if (dirty)
            SetGraphicAndTextInfo(data);
        // The comparison is with the opening values, so it also counts what Show applied earlier
        // in the run.
        gl_thingsHaveChanged = CheckInfo() ? 1 : 0;
    } else if (!firstTime) {
        DoUndo(theWindow);   // what Show applied goes back
    }
    // The panel forgets the dialog before its window goes.
    if (fontHandled) {
        // The handler is removed while the dialog's data still exists, since its user data refers
        // to that data.
        QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
        RemoveEventHandler(fontHandler);
    }
    // These are the eight pop-ups that InitAttribProcs gives swatches. Their control references
    // are cleared while the controls still exist, so before the dialog is closed.
    for (int16_t n : {kFillFore, kFillBack, kFillPattern, kLineFore, kLineBack, kLinePattern, kLineWeight, kTextColor})
        if (const DialogItemRec* item = DialogItem(data, n); item && item->control)
            SetControlReference(item->control, nullptr);
    CloseADialog(dialog);
    // Lets go of a descriptor retained from the panel, whether the dialog was accepted or
    // cancelled.
    ForgetDescriptor();
    SetPort(saved);
    return accepted ? 1 : 0;
}

void HandleAttribPopup(DocWindow window, Point global)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementTableHandle table = WindowDrawingTable(window);
    if (!info || !table)
        return;   // not a drawing page: its contextual click is not this menu's
    MenuRef menu = nullptr;
    // Only a selection of a single type has a menu: the object menu for an element, the chart menu
    // when a part of a chart is selected. Everything else leaves menu null and ends in a beep.
    if ((**info).singleType) {
        const int16_t index = (**info).selElement;
        const ElementRec* e = index >= 0 && index < (**table).capacity ? ElementAt(table, index) : nullptr;
        const bool part = e && (e->type == kDrawingTypeChart || e->type == kDrawingTypeChart3D) && (**info).selPart >= 0;
        if (e && !part) {
            menu = gObjectContextualMenu;
        } else if (e && e->type != 41 && e->type != 42 && e->type != 51) {
            // The chart menu's items are brought up to date before it is shown.
            ChartMenuCheck();
            menu = gChartContextualMenu;
        }
    }
    if (!menu) {
        SysBeep(1);
        return;
    }
    // The call takes the vertical coordinate first. Its result holds the menu's ID in the high
    // word and the item in the low word, so the mask leaves the item, which is 0 when nothing was
    // chosen.
    const int32_t chosen = PopUpMenuSelect(menu, global.v, global.h, 0);
    const MenuItemIndex item = MenuItemIndex(chosen & 0xFFFF);
    if (!item)
        return;
    HICommand command{};
    // An item without a command has nothing to send.
    if (GetMenuItemCommandID(menu, item, &command.commandID) != noErr || !command.commandID)
        return;
    command.menu.menuRef = menu;
    command.menu.menuItemIndex = item;
    // The choice is sent on as a command to the application, so it takes the same way as the other
    // commands handled there.
    ProcessHICommandToTarget(&command, GetApplicationEventTarget());
}
