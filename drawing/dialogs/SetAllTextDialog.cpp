// SetAllTextDialog.cpp - the set-all-text dialog.
//
// The working state lives from the opening of the dialog to its closing; only otherTextSize (the last size
// entered through Other) and the font event handler procedure outlast a run. The font panel's choices reach
// the dialog window as font events while the dialog runs.
#include "drawing/dialogs/SetAllTextDialog.h"

#include "core/NumberFormat.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/dialogs/DialogsPrivate.h"
#include "drawing/dialogs/PopupChoice.h"
#include "drawing/dialogs/ShadowDialog.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "shell/MenuBar.h"
#include "text/FontPanel.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/FontDescriptors.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum : int16_t {
    kOK = 1,
    kFontButton = 3,
    kSizePopup = 4,
    kColorPopup = 5,
    kAlignPopup = 6,
    kShadowButton = 7,
    kFontName = 8,
    kPlainBox = 9,
    kFirstStyleBox = 10,   // bold, italic, underline, outline, shadow, condense, extend: 10 to 16
    kOutlineBox = 13,
    kShadowStyleBox = 14,
};

constexpr int16_t kOtherValueDialog = 1022;
// The size is stored through an int8_t, whose largest value is 127.
constexpr int16_t kMinOtherSize = 3, kMaxOtherSize = 127;
constexpr uint8_t kCondense = 0x20, kExtend = 0x40;
// The masks split the alignment byte into two groups without overlap: 1, 2, 4 and 0x80 are
// horizontal, 8 to 0x40 vertical. TextAlignPopupClick uses them to keep one group while it
// replaces the other.
constexpr uint8_t kHorizontalBits = 0x87, kVerticalBits = 0x78;

// The alignment of alignment pop-up items 2 to 10 (item 6 separates the horizontal from the vertical ones;
// item 1 is no alignment).
constexpr uint8_t kAlignTable[11] = {0, 0, 1, 2, 4, 0x80, 0, 8, 0x10, 0x20, 0x40};

// The item procedures edit these working copies. The caller's record is written only after OK, so
// Cancel needs no undoing.
TextElement tempTextInfo;
GraphicElement tempGraphicInfo;
const void* tempFontDescriptor = nullptr;
bool ownDescriptor = false;   // tempFontDescriptor was retained here (a choice in the font panel)
bool setAllIsPDF = false;
bool madeGraphicDropShadow = false;
int16_t alignBoth = 0;
int16_t otherItem = 11;
int16_t otherTextSize = 12;
FontSelectionQDStyle currentFontStyle;
EventHandlerUPP kqhandleFontEventsUPP = nullptr;
DialogDataHandle gDialog;   // the running dialog (the font handler and the procedures below use it)

int16_t Value(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* i = DialogItem(data, item);
    return i ? int16_t(i->value) : 0;
}

MenuRef PopupMenu(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* i = DialogItem(data, item);
    if (!i)
        return MenuRef();
    // Installed menus are searched first; the colour menu is also accepted through gColorMenu when
    // it is not found among them.
    if (const MenuRef listed = GetMenuHandle(i->resID))
        return listed;
    return i->resID == kColorMenuID ? gColorMenu : MenuRef();
}

void ForgetDescriptor()
{
    // Only a reference retained here is released; a descriptor borrowed from the caller is just
    // forgotten. Clearing both variables makes a second call harmless.
    if (ownDescriptor && tempFontDescriptor)
        CFRelease(static_cast<CFTypeRef>(tempFontDescriptor));
    ownDescriptor = false;
    tempFontDescriptor = nullptr;
}

// The size menu's item whose text is the size as a general number (case and marks ignored); Other when none.
int16_t PointToIndex(DialogDataHandle data, int16_t size)
{
    const MenuRef menu = PopupMenu(data, kSizePopup);
    if (!menu)
        return otherItem;
    char text[64] = {};
    const double value = size;
    GetGeneralString(text, &value);
    // The number is turned into a Pascal string, with its length in the first byte, to be compared
    // with the menu's texts.
    Str255 wanted = {uint8_t(std::strlen(text))};
    std::memcpy(wanted + 1, text, wanted[0]);
    for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
        Str255 item{};
        GetMenuItemText(menu, i, item);
        if (EqualString(item, wanted, false, false))
            return int16_t(i);
    }
    // A size that is not listed shows the last item, so Other must stay at the end of the menu.
    return int16_t(CountMenuItems(menu));
}

// Alignment to the items it marks: bit i for item i of 2 to 10 sharing a bit with it; bit 0 for none.
int16_t GetAlignMark(uint8_t alignment)
{
    // For example, alignment 0x11 shares bits with items 2 and 8 and gives 0x104, that is bits 2
    // and 8.
    if (alignment == 0)
        return 1;
    int16_t mark = 0;
    for (int i = 2; i <= 10; ++i)
        if (kAlignTable[i] & alignment)
            mark = int16_t(mark | 1 << i);
    return mark;
}

// The item an alignment shows: item 1 for none, else the first of 2 to 10 it marks.
int16_t PointToAlignIndex(uint8_t alignment)
{
    // When both a horizontal and a vertical alignment are set, the horizontal one is shown, as its
    // items come first: 0x11 shows item 2.
    const int16_t mark = GetAlignMark(alignment);
    for (int16_t item = 2; item <= 10; ++item)
        if (mark & (1 << item))
            return item;
    return 1;
}

void SetAlignMenuEnable(DialogDataHandle data, int32_t mask)
{
    const MenuRef menu = PopupMenu(data, kAlignPopup);
    // The low byte of the mask says which alignments are offered, and 0x2000 turns the menu off
    // unless at least one is. A mask of 0x2003 enables items 2 and 3 and keeps the menu on; 0x2000
    // alone also disables the pop-up itself. The separator's table entry is 0, so it is never
    // enabled.
    const bool menuOn = !(mask & 0x2000);
    bool anyItem = false;
    for (MenuItemIndex i = 2; i <= 10; ++i) {
        const bool on = (kAlignTable[i] & mask) != 0;
        anyItem = anyItem || on;
        if (menu)
            on ? EnableMenuItem(menu, i) : DisableMenuItem(menu, i);
    }
    if (menu)
        menuOn || anyItem ? EnableMenuItem(menu, 0) : DisableMenuItem(menu, 0);
    if (!menuOn && !anyItem)
        EnableAnItem(data, kAlignPopup, 0);
}

void SetCheckBoxes(DialogDataHandle data)
{
    // Plain is on exactly when no style bit is set. The other boxes follow the bits in order, so a
    // style of 0x21 checks items 10 and 15.
    SetItemValue(data, kPlainBox, tempTextInfo.style == 0);
    for (int16_t i = 0; i < 7; ++i)
        SetItemValue(data, int16_t(kFirstStyleBox + i), (tempTextInfo.style >> i) & 1);
}

// The descriptor's display name, else the family's; no text when there is neither.
void ShowFontName(DialogDataHandle data)
{
    Str255 name{};
    attribute_dialogs::FontNameToShow(tempFontDescriptor, tempTextInfo.font, name);
    SetNewText(data, kFontName, name, 0);
}

// Keeps the dialog and the font panel in step, in the direction fromApp gives. True sends the
// dialog's choice to the panel; false takes the panel's choice into the working copy and its
// items. The font name is shown again either way.
void SyncFontInfo(int16_t family, int16_t style, const void* descriptor, int16_t size, bool fromApp)
{
    currentFontStyle = FontSelectionQDStyle{};
    currentFontStyle.fontFamily = family;
    currentFontStyle.fontStyle = style;
    currentFontStyle.size = uint16_t(size);
    // Without a running dialog only currentFontStyle is updated, so gDialog must be set before the
    // first call meant to reach the panel.
    if (!gDialog)
        return;
    if (!fromApp) {
        tempTextInfo.font = family;
        tempTextInfo.style = uint8_t(style);
        // Sizes from the panel are limited before the narrowing: 200 would not fit in an int8_t
        // and becomes 127, while 0 becomes 1.
        tempTextInfo.size = int8_t(std::clamp<int16_t>(size, 1, kMaxOtherSize));
        // The new descriptor comes from an event, so it is retained to outlive that event. The
        // same pointer again changes nothing; a null one only drops the old descriptor, and the
        // name then comes from the family.
        if (descriptor != tempFontDescriptor) {
            ForgetDescriptor();
            if (descriptor) {
                CFRetain(static_cast<CFTypeRef>(descriptor));
                ownDescriptor = true;
            }
            tempFontDescriptor = descriptor;
        }
        SetItemValue(gDialog, kSizePopup, PointToIndex(gDialog, tempTextInfo.size));
        SetCheckBoxes(gDialog);
    } else {
        const EventTargetRef target = GetWindowEventTarget((**gDialog).window);
        // A descriptor is preferred as the more exact description; the family, style and size are
        // sent only when there is none.
        if (descriptor)
            QVSetFontInfoForSelection(kFontSelectionCoreTextType, 1, &descriptor, target);
        else
            QVSetFontInfoForSelection(kFontSelectionQDType, 1, &currentFontStyle, target);
    }
    ShowFontName(gDialog);
}

void SyncFontInfoFromApp()
{
    SyncFontInfo(tempTextInfo.font, tempTextInfo.style, tempFontDescriptor, tempTextInfo.size, true);
}

OSStatus kqHandleFontEvents(EventHandlerCallRef, EventRef event, void*)
{
    // Events of another class are passed on to other handlers. Font events other than a selection
    // count as handled but have no effect.
    if (GetEventClass(event) != font_event::kClass)
        return eventNotHandledErr;
    if (GetEventKind(event) != font_event::kSelection)
        return noErr;
    int16_t family = 0, style = 0, size = 0;
    const void* descriptor = nullptr;
    // Each parameter only when the one before it could be read; a choice not read whole changes nothing.
    if (GetEventParameter(event, font_event::kFamily, font_event::kShort, nullptr, sizeof family, nullptr, &family) ||
        GetEventParameter(event, font_event::kStyle, font_event::kShort, nullptr, sizeof style, nullptr, &style) ||
        GetEventParameter(event, font_event::kSize, font_event::kShort, nullptr, sizeof size, nullptr, &size) ||
        GetEventParameter(event, font_event::kDescriptor, typeCTFontDescriptorRef, nullptr, sizeof descriptor, nullptr,
                          &descriptor))
        return noErr;
    // The choice comes from the panel, so false is passed; true would send the old choice back
    // over it.
    SyncFontInfo(family, style, descriptor, size, false);
    return noErr;
}

// ---- Item procedures ----

int16_t FontButtonClick(DialogDataHandle, int16_t, ClickRec*)
{
    QVShowHideFontPanel();
    return 1;
}

int16_t TextSizePopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    // The old size is kept as the result for a cancelled Other dialog. The pop-up already shows
    // Other by then, and setting its value again below moves it back to the old size's item.
    const int16_t old = tempTextInfo.size;
    int16_t size = old;
    if (GenericPopupClick(data, item, click)) {
        const int16_t chosen = Value(data, kSizePopup);
        if (chosen == otherItem) {
            int16_t typed = old;
            if (OtherDialog(kOtherValueDialog, kMinOtherSize, kMaxOtherSize, &typed)) {
                size = typed;
                otherTextSize = typed;
            }
        } else if (const MenuRef menu = PopupMenu(data, kSizePopup)) {
            Str255 text{};
            GetMenuItemText(menu, MenuItemIndex(chosen), text);
            const std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
            char* end = nullptr;
            const long read = std::strtol(s.c_str(), &end, 10);
            // Leading digits are enough, so an item reading "12 pt" gives 12. Text without a
            // number, or a number outside 1 to 127, gives the last size entered through Other.
            size = end != s.c_str() && read > 0 && read <= kMaxOtherSize ? int16_t(read) : otherTextSize;
        }
        tempTextInfo.size = int8_t(size);
        // The item is found again from the size, so a typed value that is in the menu, such as 12,
        // selects its own item instead of Other.
        SetItemValue(data, kSizePopup, PointToIndex(data, size));
        if (const MenuRef menu = PopupMenu(data, kSizePopup))
            for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i)
                CheckMenuItem(menu, i, i == MenuItemIndex(Value(data, kSizePopup)));
    }
    // The panel is told even when the click chose nothing; it then simply gets the current font
    // again.
    SyncFontInfoFromApp();
    return 1;
}

// The colour pop-up shows the colour index + 1; the colour menu marks that item.
void UpdateColorPopup(DialogDataHandle data)
{
    // Index 1 shows item 2. The shared variables below are set along with the pop-up, so that the
    // colour menu marks the same item.
    SetItemValue(data, kColorPopup, int16_t(tempTextInfo.color + 1));
    ColorMenuTitle = 0;
    CurrentPattern = CurrentColor = Value(data, kColorPopup);
}

int16_t TextColorPopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (GenericPopupClick(data, item, click)) {
        // Item 0 would give -1, which is held at index 0 instead of wrapping to 255.
        tempTextInfo.color = uint8_t(std::max(0, Value(data, kColorPopup) - 1));
        UpdateColorPopup(data);
    }
    return 1;
}

int16_t TextAlignPopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(data, item, click))
        return 1;
    const int16_t chosen = Value(data, kAlignPopup);
    const uint8_t code = chosen >= 2 && chosen <= 10 ? kAlignTable[chosen] : 0;
    // With alignBoth, a choice replaces only its own group of bits. From 0x09, item 3 (code 2)
    // keeps the vertical 0x08 and gives 0x0A, while item 8 (code 0x10) keeps the horizontal 0x01
    // and gives 0x11. Item 1 clears the horizontal bits only. Without alignBoth the code replaces
    // the whole byte.
    if (alignBoth)
        tempTextInfo.alignment = uint8_t((tempTextInfo.alignment & (chosen >= 6 ? kHorizontalBits : kVerticalBits)) | code);
    else
        tempTextInfo.alignment = code;
    return 1;
}

int16_t DropShadowButtonClick(DialogDataHandle, int16_t, ClickRec*)
{
    // The text's four drop-shadow bytes are the graphic shadow's colour, offsets and kind.
    uint8_t* const graphic[4] = {&tempGraphicInfo.shadowColor, reinterpret_cast<uint8_t*>(&tempGraphicInfo.shadowH),
                                 reinterpret_cast<uint8_t*>(&tempGraphicInfo.shadowV), &tempGraphicInfo.shadowKind};
    // Ordinary text borrows the graphic record to carry its four bytes into the shadow dialog and
    // back. For PDF text the graphic's own shadow is edited, so nothing is copied either way.
    if (!setAllIsPDF)
        for (int i = 0; i < 4; ++i)
            *graphic[i] = tempTextInfo.dropShadow[i];
    if (ShadowDialog(&tempGraphicInfo, 1, setAllIsPDF ? 1 : 0)) {
        // The flag is what later makes SetAllTextDialog add kAttrShadow to the mask; ordinary text
        // carries its shadow in the text record.
        if (setAllIsPDF)
            madeGraphicDropShadow = true;
        else
            for (int i = 0; i < 4; ++i)
                tempTextInfo.dropShadow[i] = *graphic[i];
    }
    return 1;
}

int16_t StyleCheck(DialogDataHandle data, int16_t item, ClickRec*)
{
    if (item == kPlainBox) {
        tempTextInfo.style = 0;
    } else {
        // The box's distance from item 10 is its bit number: item 12 gives 0x04 and item 16 gives
        // 0x40.
        const uint8_t bit = uint8_t(1 << (item - kFirstStyleBox));
        const uint8_t before = tempTextInfo.style;
        tempTextInfo.style ^= bit;
        // Condense and extend exclude each other, and the one just turned on wins. From 0x41, a
        // click on condense first gives 0x61 and then, with extend cleared, 0x21.
        if (bit == kCondense && !(before & kCondense) && (before & kExtend))
            tempTextInfo.style &= uint8_t(~kExtend);
        if (bit == kExtend && !(before & kExtend) && (before & kCondense))
            tempTextInfo.style &= uint8_t(~kCondense);
    }
    // One click can change several boxes, through Plain or the condense and extend pair, so all of
    // them are set again from the style.
    SetCheckBoxes(data);
    SyncFontInfoFromApp();
    return 1;
}

// Whether the window's current element is text drawn as PDF: a text object, a bulleted text object, the
// slide master's and prototypes' text items.
bool CurrentElementIsPDFText(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    const auto info = state ? THandle<OtherInfoRec>((**state).otherInfo) : THandle<OtherInfoRec>();
    const auto table = state ? ElementTableHandle((**state).classData) : ElementTableHandle();
    // The class data is treated as an element table only after IsElementTable confirms it, and the
    // index is checked against the capacity before it is used.
    if (!info || !table || !IsElementTable(table))
        return false;
    const int16_t index = (**info).selElement;   // -1 with nothing selected
    if (index < 0 || index >= (**table).capacity)
        return false;
    const int16_t type = ElementAt(table, index)->type;
    return type == 34 || type == 49 || (type >= 100 && type <= 102) || (type >= 120 && type <= 122);
}

}  // namespace

int16_t SetAllTextDialog(DocWindow window, AttribChangeRec* change, int32_t alignments, int16_t flags)
{
    if (!change)
        return 0;
    setAllIsPDF = false;
    madeGraphicDropShadow = false;
    const bool drawing = window && IsDrawWindow(window);
    // These variables outlast a run, so the graphic record is cleared first; a drawing window then
    // supplies its own defaults.
    tempGraphicInfo = GraphicElement{};
    if (drawing) {
        WStateHandle state = GetWindowState(window);
        if (const auto info = state ? THandle<OtherInfoRec>((**state).otherInfo) : THandle<OtherInfoRec>())
            tempGraphicInfo = (**info).graphicDefaults;
        setAllIsPDF = CurrentElementIsPDFText(window);
    }
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kSetAllTextDialogID, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    DialogDataHandle data = GetDialogData(dialog);
    const DialogItemRec* color = DialogItem(data, kColorPopup);
    // The item's menu is tested before anything is installed, so this way out has no menus to
    // remove.
    if (!color || color->resID != kColorMenuID || !PopupMenu(data, kColorPopup)) {
        CloseADialog(dialog);   // the colour pop-up must be the colour menu
        SetPort(saved);
        return 0;
    }
    // The menu numbers are copied now because they are needed for the removal after the dialog,
    // and its data with them, has been closed. Installing comes before the items are set, since
    // PointToIndex looks the menus up.
    const int16_t sizeMenu = DialogItem(data, kSizePopup)->resID, alignMenu = DialogItem(data, kAlignPopup)->resID;
    InstallAMenu(sizeMenu);
    InstallAMenu(alignMenu);
    // This has to precede the first SyncFontInfoFromApp, which sends nothing to the panel without
    // it.
    gDialog = data;
    // Structures are copied, but the descriptor is only borrowed, which is why ownDescriptor
    // starts as false.
    tempTextInfo = change->text;
    tempFontDescriptor = change->fontDescriptor;
    ownDescriptor = false;
    // With colour not offered, the working copy takes index 1 and the pop-up shows item 2, greyed
    // out further down.
    if (flags & kSetAllTextNoColor)
        tempTextInfo.color = 1;

    // The procedure is made once and used again by later runs.
    if (!kqhandleFontEventsUPP)
        kqhandleFontEventsUPP = NewEventHandlerUPP(kqHandleFontEvents);
    const EventTypeSpec fontEvents[2] = {{font_event::kClass, 1}, {font_event::kClass, font_event::kSelection}};
    // Should the handler not be installed, the dialog still works; the opening synchronisations
    // with the panel are skipped, and its choices do not come back.
    const bool handlerOn = InstallWindowEventHandler(dialog, kqhandleFontEventsUPP, 2, fontEvents, nullptr, nullptr) == noErr;
    if (handlerOn)
        SyncFontInfoFromApp();

    // The size pop-up, the colour pop-up and the alignment pop-up.
    otherItem = 11;
    otherTextSize = 12;
    SetItemValue(data, kSizePopup, PointToIndex(data, tempTextInfo.size));
    SetItemFlagEX(data, kSizePopup, kItemFlagEnds, 3);
    UpdateColorPopup(data);
    SetItemFlagEX(data, kColorPopup, kItemFlagDisabled | kItemFlagEnds, 3);
    SetItemValue(data, kAlignPopup, PointToAlignIndex(tempTextInfo.alignment));
    SetAlignMenuEnable(data, alignments);
    SetItemFlagEX(data, kAlignPopup, kItemFlagEnds, 3);
    SetCheckBoxes(data);
    DialogItem(data, kFontButton)->clickProc = ProcedureID(FontButtonClick);
    DialogItem(data, kSizePopup)->clickProc = ProcedureID(TextSizePopupClick);
    DialogItem(data, kColorPopup)->clickProc = ProcedureID(TextColorPopupClick);
    DialogItem(data, kAlignPopup)->clickProc = ProcedureID(TextAlignPopupClick);
    DialogItem(data, kShadowButton)->clickProc = ProcedureID(DropShadowButtonClick);
    for (int16_t item = kPlainBox; item < kFirstStyleBox + 7; ++item)
        DialogItem(data, item)->clickProc = ProcedureID(StyleCheck);
    for (int16_t item : {kSizePopup, kAlignPopup})
        DialogItem(data, item)->drawProc = ProcedureID(DrawMenuChoice);
    // Outline and shadow cannot be clicked, but bits already set still show and are kept unless
    // Plain clears the whole style.
    EnableAnItem(data, kOutlineBox, 0);
    EnableAnItem(data, kShadowStyleBox, 0);
    if (flags & kSetAllTextNoShadow)
        EnableAnItem(data, kShadowButton, 0);
    if (flags & kSetAllTextNoColor)
        EnableAnItem(data, kColorPopup, 0);
    // Bit 0x4000 lets one horizontal and one vertical alignment be held together;
    // TextAlignPopupClick reads it at each choice.
    alignBoth = int16_t(alignments & 0x4000);
    ShowFontName(data);

    ShowADialog(dialog);
    if (handlerOn)
        SyncFontInfoFromApp();
    RunDialog(dialog);
    // The window must still own this data before endItem is read; a dialog that has gone counts as
    // cancelled.
    const bool ok = GetDialogData(dialog) == data && (**data).endItem == kOK;
    if (ok) {
        // The text record goes back whole, including the settings the user left alone.
        change->text = tempTextInfo;
        if (drawing)
            change->graphic = tempGraphicInfo;
        change->fontDescriptor = tempFontDescriptor;
        // Clearing the flag hands over the reference retained here, so ForgetDescriptor below
        // drops the pointer without releasing it. After Cancel the flag is still set for a panel
        // choice, and that one is released.
        ownDescriptor = false;   // the caller's now
        // Only this bit is added; the rest of the mask stays as the caller passed it.
        if (madeGraphicDropShadow)
            change->mask |= kAttrShadow;
    }
    ForgetDescriptor();
    // An empty selection is sent, so the panel no longer refers to this dialog's text.
    QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
    // Cleared before the window closes, so that a late font event finds no dialog to change.
    gDialog = DialogDataHandle();
    if (GetDialogData(dialog) == data)
        CloseADialog(dialog);
    // Balances the two InstallAMenu calls; the colour menu was not installed here and is left
    // alone.
    RemoveAMenu(sizeMenu);
    RemoveAMenu(alignMenu);
    SetPort(saved);
    return ok ? 1 : 0;
}
