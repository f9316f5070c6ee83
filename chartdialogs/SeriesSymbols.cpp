// SeriesSymbols.cpp - the series symbol dialog (see the header).
#include "chartdialogs/SeriesSymbols.h"

#include "chart/derived/CurveFitDialog.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Pictograms.h"
#include "chart/objects/SelectedChart.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "core/ResourceStrings.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "framework/Alerts.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/ItemDrawing.h"
#include "framework/dialogs/Lister.h"
#include "framework/dialogs/TextItems.h"
#include "shell/LibrarySymbolMenus.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/Startup.h"
#include "text/FontPanel.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Lets the user choose each series' symbol (a font character, a built-in shape or a picture) with
// its size and colour. Most edits go through ApplyToSelection, which changes the stored record and
// its cached entry in stc_theSymbolList together and at once, so Save has nothing to collect and
// leaving by another item restores the snapshot. stc_currentSymbolId picks the set of records
// being edited; after it changes, the cache and controls must be loaded again. Font panel choices
// arrive through a Carbon event handler that lives from Init to Dispose. The state is static, so
// one such dialog can run at a time.
constexpr int16_t kShow = 3, kList = 4, kFont = 5, kSize = 6, kSymbolPopup = 7, kKey = 8, kNoSymbol = 9,
                  kHigh = 10, kLow = 11, kMiddle = 12, kSelectAll = 13, kColor = 14, kPreview = 15, kPicture = 18,
                  kBuiltIn = 19, kCustom = 20, kFontCharacter = 21, kHighLowFrame = 22;
constexpr int16_t kOtherSizeItem = 11, kOtherSizeDialog = 1022;
// The two bits form one kind: neither set is a font character, 0x04 alone a built-in shape, both
// together a picture.
constexpr uint8_t kSymbolShape = 0x04, kSymbolPicture = 0x08;
constexpr int16_t kPictureText = 5009, kNoPictureText = 5011;   // 'STR#': the picture pop-up's face
constexpr int16_t kOwnSymbolFont = 0x10;
constexpr int16_t kSwatchWidth = 18;
constexpr int16_t kFontName = 23;                           // static text: the selection's font
constexpr int16_t kTextsList = 4021, kNotApplicable = 31;   // 'STR#' entry shown for no font
constexpr uint32_t kEventClassFont = FOUR_CHAR_CODE("font");
constexpr uint32_t kEventFontPanelClosed = 1, kEventFontSelection = 2;

// A list click procedure receives only the lister, so SymbolListClick finds its dialog here.
DialogDataHandle stc_theDialogSpec;
DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// The part the caller asked for, 0 for none; stc_currentSymbolId is the part now being edited and
// follows the high, low and middle radios.
int16_t stc_symbolID = 0;
int16_t stc_currentSymbolId = kPartSymbol21;
int16_t stc_seriesNum = 0;
// How many series the list shows. Valid rows run from 1 to this number, and stc_theSymbolList
// holds one entry for each.
int16_t theHiNum = 0;
int16_t saveTheNumSeries = 0;
// Series n is entry n - 1. Edits must change the entry as well as the record, since the list,
// preview and pop-ups take size, character and colour from here.
std::vector<SeriesSymbolEntry> stc_theSymbolList;
// customIsBlank chooses the words DrawCustomPopup paints: 1 for no picture, 0 after a picture is
// applied or when the whole selection shows pictures.
int16_t sizeIsBlank = 0, keyIsBlank = 0, customIsBlank = 1;
int16_t otherTextSize = 12;
// The size of one cell in the symbol menu, measured by SymbolCalc and then used by SymbolRect, so
// the first has to run before the second.
int16_t symbolRectH = 20, symbolRectV = 20;
int16_t FontID = 0;
WindowRef save_gl_theWindow = 0;
FontSelectionQDStyle currentFontStyle{};   // the font last shown, and what the font panel starts from
EventHandlerRef stc_fontHandler = nullptr;

bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }

void Flags(DialogDataHandle dialog, std::initializer_list<int16_t> items, int16_t flags)
{
    for (int16_t n : items)
        SetItemFlagEX(dialog, n, kItemFlagHidden | kItemFlagDisabled, flags);
}

bool ReadSymbol(int16_t series, SymbolRec* record)
{
    *record = SymbolRec{};
    // The part comes from stc_currentSymbolId, so the same series number reaches a different
    // record after the part radio changes.
    return GetFormat(int16_t(-stc_currentSymbolId), series, 0, record, sizeof *record) <= 0;
}

bool WriteSymbol(int16_t series, SymbolRec* record)
{
    return SetFormat(int16_t(-stc_currentSymbolId), series, 0, record, sizeof *record) <= 0;
}

int16_t KindOf(const SymbolRec& record)
{
    // The shape bit is tested first, so the picture bit without it still counts as a font
    // character.
    if (!(record.text.textFlags & kSymbolShape))
        return kSymbolKindFont;
    return (record.text.textFlags & kSymbolPicture) ? kSymbolKindPicture : kSymbolKindBuiltIn;
}

ListerHandle List(DialogDataHandle dialog) { return ListerOf(dialog, kList); }

std::vector<int16_t> SelectedRows(DialogDataHandle dialog)
{
    // The rows are gathered before anything is done with them, so callers can redraw the list
    // while they loop. Row 0 ends the walk.
    std::vector<int16_t> rows;
    const ListerHandle list = List(dialog);
    for (int16_t row = GetFirstSelected(list); row != 0; row = GetNextSelected(list, row))
        rows.push_back(row);
    return rows;
}

void Invalidate(DialogDataHandle dialog, int16_t n)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    if (item && (**dialog).window)
        InvalWindowRect((**dialog).window, &item->rect);
}

// Applies an edit to every selected series: its entry and its record, written at once.
template <typename Edit>
void ApplyToSelection(DialogDataHandle dialog, Edit edit)
{
    for (int16_t row : SelectedRows(dialog)) {
        // The row is about to index the cache as row - 1, so anything outside 1 to theHiNum is
        // passed over.
        if (row < 1 || row > theHiNum)
            continue;
        SymbolRec record;
        // Each record is read fresh, so fields the edit does not touch keep their own values in
        // every series, even when the selection is mixed.
        if (!ReadSymbol(row, &record))
            return;
        edit(record, stc_theSymbolList[size_t(row - 1)]);
        if (!WriteSymbol(row, &record))
            return;
        DrawOneListerItem(List(dialog), row);
    }
    // The preview and the symbol pop-up are marked once, after the whole selection has been dealt
    // with.
    Invalidate(dialog, kPreview);
    Invalidate(dialog, kSymbolPopup);
}

// The character of a series when its symbol is switched back on: the preferences' default symbol of its place.
int16_t DefaultCharacter(int16_t series)
{
    if (!currentPrefs)
        return 'A';
    // At least 1, so the remainder below never divides by zero, and at most the array's size. With
    // 6 symbols, series 8 takes index (8 - 1) % 6 = 1, the second one.
    const int16_t count = std::clamp<int16_t>((**currentPrefs).symbolShapeCount, 1, kPrefsDefaultSymbolCount);
    return (**currentPrefs).symbolShapes[(series - 1) % count];
}

int16_t InitSymbolInfo(DialogDataHandle dialog)
{
    // A bullet chart can bring theHiNum to -1; without the floor of 0 that would turn into an
    // enormous unsigned size.
    stc_theSymbolList.assign(size_t(std::max<int16_t>(theHiNum, 0)), SeriesSymbolEntry{});
    for (int16_t series = 1; series <= theHiNum; ++series) {
        SymbolRec record;
        if (!ReadSymbol(series, &record))
            return 0;
        SeriesSymbolEntry& entry = stc_theSymbolList[size_t(series - 1)];
        entry.size = record.text.size;
        // PointToIndex looks the size up in the size menu, which must therefore be installed
        // before this runs.
        entry.sizeItem = PointToIndex(dialog, entry.size);
        entry.character = record.text.labelTextId;
        entry.color = record.text.color;
        entry.font = record.text.font;
        entry.face = record.text.style;
    }
    return 1;
}

// A static text's words: the item's own text (what it draws) and its control's, redrawn.
void SetSymbolText(DialogDataHandle dialog, int16_t n, const unsigned char* text)
{
    DialogItemRec* item = DialogItem(dialog, n);
    if (!item)
        return;
    // One byte of the item's buffer is taken by the length, hence the limit of its size less 1.
    const size_t length = std::min<size_t>(text[0], kDialogItemTextSize - 1);
    item->text[0] = uint8_t(length);
    std::memcpy(item->text + 1, text + 1, length);
    if (!item->control)
        return;
    // No string results when the bytes are not valid UTF-8; the control then keeps its former
    // words. A string made here belongs to this procedure, which releases it after handing it
    // over.
    if (CFStringRef words = CFStringCreateWithBytes(nullptr, text + 1, CFIndex(length), kCFStringEncodingUTF8, false)) {
        SetControlData(item->control, 0, kControlStaticTextCFStringTag, sizeof words, &words);
        CFRelease(words);
    }
    Draw1Control(item->control);
}

// The font name under the Font button, and what the font panel is told the selection has: the family,
// face and size given, or "Not Applicable" (no font) when notApplicable.
void SetFontInfo(DialogDataHandle dialog, int16_t family, int16_t face, int16_t size, bool notApplicable)
{
    unsigned char name[256] = {};
    if (notApplicable) {
        // A count of 0 tells the panel that the selection has no font. currentFontStyle is left
        // alone on purpose of the flow: ChangeFontSym can still apply the font last shown.
        QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
        QVGetIndString(name, kTextsList, kNotApplicable);
    } else {
        currentFontStyle = FontSelectionQDStyle{};
        currentFontStyle.fontFamily = family;
        currentFontStyle.fontStyle = face;
        // A negative size would become a huge unsigned one, so it is raised to 0, which
        // ChangeFontSym reads as no font shown.
        currentFontStyle.size = uint16_t(std::max<int16_t>(size, 0));
        QVSetFontInfoForSelection(kFontSelectionQDType, 1, &currentFontStyle,
                                  GetWindowEventTarget((**dialog).window));
        GetFontName(family, name);
    }
    SetSymbolText(dialog, kFontName, name);
}

// The font last shown applied to the selection: family, face and size, drawn as a font character, marked
// as the program's symbol font when it is that family.
void ChangeFontSym(DialogDataHandle dialog)
{
    const FontSelectionQDStyle style = currentFontStyle;
    if (style.size == 0)
        return;   // no font was shown yet
    ApplyToSelection(dialog, [&](SymbolRec& record, SeriesSymbolEntry& entry) {
        record.text.font = style.fontFamily;
        record.text.style = uint8_t(style.fontStyle);
        // The record's size is a signed byte, so 127 is the largest it can hold; a panel size of
        // 144 is stored as 127.
        record.text.size = int8_t(std::min<int>(style.size, 127));
        record.text.textFlags &= uint8_t(~(kSymbolShape | kSymbolPicture));
        // The test against 0 keeps family 0 from matching when DefaultSymbolFont itself is 0.
        record.options = int16_t((DefaultSymbolFont != 0 && style.fontFamily == DefaultSymbolFont)
                                     ? (record.options | kOwnSymbolFont) : (record.options & ~kOwnSymbolFont));
        entry.font = record.text.font;
        entry.face = record.text.style;
        entry.size = record.text.size;
        entry.sizeItem = PointToIndex(dialog, entry.size);
    });
    // Uses the same limit of 127 as the records, so the pop-up agrees with what was stored.
    SetItemValue(dialog, kSize, PointToIndex(dialog, int16_t(std::min<int>(style.size, 127))));
    customIsBlank = 1;
    Invalidate(dialog, kSize);
}

// The font panel's choices while the dialog is open: a family, face and size chosen become the font shown
// and the selected series' symbol font.
OSStatus HandleFontEvents(EventHandlerCallRef, EventRef event, void* userData)
{
    // Events of other classes are left to the next handler.
    if (GetEventClass(event) != kEventClassFont)
        return eventNotHandledErr;
    const DialogDataHandle dialog = DialogFromUserData(userData);
    if (GetEventKind(event) == kEventFontSelection && dialog && IsValidHdl(Handle(dialog))) {
        int16_t family = 0, face = 0, size = 0;
        constexpr EventParamType kShort = FOUR_CHAR_CODE("shor");
        // All three values must arrive; if one is absent, neither the shown font nor the series
        // change.
        if (GetEventParameter(event, FOUR_CHAR_CODE("fmfm"), kShort, nullptr, sizeof family, nullptr, &family) == noErr &&
            GetEventParameter(event, FOUR_CHAR_CODE("fmst"), kShort, nullptr, sizeof face, nullptr, &face) == noErr &&
            GetEventParameter(event, FOUR_CHAR_CODE("fmsz"), kShort, nullptr, sizeof size, nullptr, &size) == noErr) {
            // SetFontInfo has to come first: it fills currentFontStyle, which is what
            // ChangeFontSym then applies.
            SetFontInfo(dialog, family, face, size, false);
            ChangeFontSym(dialog);
        }
    }
    return noErr;
}

// The kind radios, pop-ups and key field from the whole selection.
void InitAllPopups(DialogDataHandle dialog)
{
    const std::vector<int16_t> rows = SelectedRows(dialog);
    if (rows.empty())
        return;
    bool mixed = false, sizesDiffer = false, charactersDiffer = false, coloursDiffer = false;
    // 0 stands for no kind seen yet; the first row read sets the kind that the others are compared
    // with.
    int16_t firstKind = 0;
    const SeriesSymbolEntry& first = stc_theSymbolList[size_t(rows.front() - 1)];
    for (int16_t row : rows) {
        SymbolRec record;
        if (!ReadSymbol(row, &record))
            return;
        const int16_t kind = KindOf(record);
        if (firstKind == 0)
            firstKind = kind;
        mixed = mixed || kind != firstKind;
        const SeriesSymbolEntry& entry = stc_theSymbolList[size_t(row - 1)];
        sizesDiffer = sizesDiffer || entry.size != first.size;
        // A picture counts as a differing character, so a selection holding one leaves the symbol
        // pop-up's value alone.
        charactersDiffer = charactersDiffer || entry.character != first.character || kind == kSymbolKindPicture;
        coloursDiffer = coloursDiffer || entry.color != first.color;
    }
    bool fontsDiffer = false;
    for (int16_t row : rows)
        fontsDiffer = fontsDiffer || stc_theSymbolList[size_t(row - 1)].font != first.font;
    // Radios change only when the selection agrees on one kind; a mixed selection leaves them as
    // they were.
    if (!mixed) {
        SetItemValue(dialog, kFontCharacter, firstKind == kSymbolKindFont);
        SetItemValue(dialog, kBuiltIn, firstKind == kSymbolKindBuiltIn);
        SetItemValue(dialog, kCustom, firstKind == kSymbolKindPicture);
        // The Font button serves font characters only.
        Flags(dialog, {kFont}, firstKind == kSymbolKindFont ? 0 : 2);
    } else {
        Flags(dialog, {kFont}, 0);
    }
    // The font is named only if the first series shows a font character and every selected entry
    // has the same family; otherwise the text says that none applies.
    SetFontInfo(dialog, first.font, first.face, first.size, firstKind != kSymbolKindFont || fontsDiffer);
    customIsBlank = firstKind == kSymbolKindPicture && !mixed ? 0 : 1;
    // The first selected series alone decides whether the character controls are live, even in a
    // mixed selection.
    if (firstKind != kSymbolKindPicture) {
        Flags(dialog, {kSymbolPopup, kKey}, 0);
        keyIsBlank = charactersDiffer ? 1 : 0;
        if (!charactersDiffer)
            SetItemValue(dialog, kSymbolPopup, first.character);
    } else {
        Flags(dialog, {kSymbolPopup, kKey}, 2);
        keyIsBlank = 1;
    }
    // A character of -1 is how a series without a symbol is stored.
    SetItemValue(dialog, kNoSymbol, first.character == -1);
    // Colours count from 0 and menu items from 1, so colour 0 is item 1. When colours differ, the
    // pop-up keeps its earlier value.
    if (!coloursDiffer)
        SetItemValue(dialog, kColor, int16_t(first.color + 1));
    sizeIsBlank = sizesDiffer ? 1 : 0;
    if (!sizesDiffer)
        SetItemValue(dialog, kSize, first.sizeItem);
    // The field takes a single byte, so the -1 of no symbol is put there as 255.
    const unsigned char text[2] = {1, uint8_t(first.character < 0 ? 255 : first.character)};
    SetNewText(dialog, kKey, text, 0);
    Invalidate(dialog, kSize);
    Invalidate(dialog, kSymbolPopup);
}

void ApplyCharacter(DialogDataHandle dialog, int16_t character)
{
    ApplyToSelection(dialog, [&](SymbolRec& record, SeriesSymbolEntry& entry) {
        entry.character = character;
        // A series showing a picture gets the character in its cached entry only; its stored
        // character stays.
        if (KindOf(record) != kSymbolKindPicture)
            record.text.labelTextId = character;
    });
    // Choosing a character gives the selection a symbol again, so the no-symbol box goes off.
    SetItemValue(dialog, kNoSymbol, 0);
}

// ---- item procedures ----

int16_t FontButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // Naming the dialog's window as the target makes the panel send its events there, where
    // HandleFontEvents is installed.
    QVSetFontInfoForSelection(kFontSelectionQDType, 1, &currentFontStyle, GetWindowEventTarget((**dialog).window));
    QVShowHideFontPanel();
    return 1;
}

int16_t SymbolListClick(ListerHandle lister, int16_t)
{
    const DialogDataHandle dialog = stc_theDialogSpec;
    // A click that empties the selection puts the list's first row back, since the other controls
    // need a selected series to describe.
    if (GetFirstSelected(lister) == 0 && theHiNum > 0)
        SetListerHilite(lister, (**lister).firstRow);
    Invalidate(dialog, kPreview);
    InitAllPopups(dialog);
    return 1;
}

int16_t SelectAllButtonClick(DialogDataHandle dialog, int16_t, ClickRec*)
{
    const ListerHandle list = List(dialog);
    if (!list)
        return 1;
    // All rows are marked first and the list is drawn once afterwards.
    for (int16_t row = 1; row <= theHiNum; ++row)
        SetListerHilite(list, row);
    DrawListerItems(list);
    Invalidate(dialog, kPreview);
    InitAllPopups(dialog);
    return 1;
}

int16_t SymbolKeyPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    // No conversion is needed: the pop-up's item number is the character code itself.
    const int16_t character = ItemValueOf(dialog, item);
    const unsigned char text[2] = {1, uint8_t(character)};
    SetNewText(dialog, kKey, text, 0);
    ApplyCharacter(dialog, character);
    return 1;
}

// A character typed into the key field becomes the symbol; the field keeps only it.
int16_t SymbolKeyTyped(DialogDataHandle dialog, int16_t item)
{
    const std::string text = ItemTextBytes(DialogItem(dialog, item));
    if (text.empty())
        return 0;
    // The field may hold the old character and the new one, so the last byte is taken as the one
    // typed. It is read unsigned, giving codes up to 255.
    const int16_t character = uint8_t(text.back());
    // The Return key's code is not taken as a symbol.
    if (character == 13)
        return 0;
    SetItemValue(dialog, kSymbolPopup, character);
    const unsigned char one[2] = {1, uint8_t(character)};
    SetNewText(dialog, kKey, one, 0);
    ApplyCharacter(dialog, character);
    return 0;
}

int16_t SymbolSizePopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Kept so that the pop-up can go back to its old item when the other-size dialog is cancelled.
    const int16_t before = ItemValueOf(dialog, item);
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    const int16_t chosen = ItemValueOf(dialog, item);
    int16_t size = otherTextSize;
    if (chosen == kOtherSizeItem) {
        const std::vector<int16_t> rows = SelectedRows(dialog);
        // The other-size dialog starts from the first selected series' size and is given 3 and 127
        // as its limits.
        size = rows.empty() ? otherTextSize : stc_theSymbolList[size_t(rows.front() - 1)].size;
        if (!OtherDialog(kOtherSizeDialog, 3, 127, &size)) {
            SetItemValue(dialog, item, before);
            return 1;
        }
        otherTextSize = size;
    } else if (MenuRef menu = GetMenuHandle(kSymbolSizeMenu)) {
        Str255 text{};
        GetMenuItemText(menu, MenuItemIndex(chosen), text);
        const std::string digits(reinterpret_cast<const char*>(text + 1), text[0]);
        char* end = nullptr;
        const long read = std::strtol(digits.c_str(), &end, 10);
        // Reads the leading number of the item's text, so "12 pt" would give 12. Text without a
        // number falls back on the last other size, and the range keeps the result within the
        // record's signed byte.
        size = end != digits.c_str() ? int16_t(std::clamp<long>(read, 1, 127)) : otherTextSize;
    }
    // Turned back into an item from the final size, so a typed 12 selects the menu's own 12 if it
    // has one, and an unlisted size the last item.
    const int16_t menuItem = PointToIndex(dialog, size);
    ApplyToSelection(dialog, [&](SymbolRec& record, SeriesSymbolEntry& entry) {
        entry.size = size;
        entry.sizeItem = menuItem;
        record.text.size = int8_t(size);
    });
    SetItemValue(dialog, item, menuItem);
    sizeIsBlank = 0;
    return 1;
}

int16_t SymbolColorPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    // The reverse of the step in InitAllPopups: item 1 is stored as colour 0.
    const int16_t colour = int16_t(ItemValueOf(dialog, item) - 1);
    ApplyToSelection(dialog, [&](SymbolRec& record, SeriesSymbolEntry& entry) {
        entry.color = colour;
        record.text.color = uint8_t(colour);
    });
    return 1;
}

int16_t NoSymbolCheckboxClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    const bool none = On(dialog, item);
    // -2 means no row handled yet; -1 cannot serve, because it is the real value for no symbol.
    int16_t shown = -2;
    for (int16_t row : SelectedRows(dialog)) {
        if (row < 1 || row > theHiNum)
            continue;
        // Turning the box off gives each series its own default by its place, so a selection of
        // several may end with different symbols.
        const int16_t character = none ? int16_t(-1) : DefaultCharacter(row);
        SymbolRec record;
        if (!ReadSymbol(row, &record))
            return 1;
        stc_theSymbolList[size_t(row - 1)].character = character;
        record.text.labelTextId = character;
        // Clearing both bits makes the series a font character, whichever kind it was; the radios
        // below are set to match.
        record.text.textFlags &= uint8_t(~(kSymbolShape | kSymbolPicture));
        if (!WriteSymbol(row, &record))
            return 1;
        // The pop-up and key field show the character of the first row handled.
        if (shown == -2)
            shown = character;
        DrawOneListerItem(List(dialog), row);
    }
    if (shown != -2) {
        SetItemValue(dialog, kSymbolPopup, shown);
        const unsigned char text[2] = {1, uint8_t(shown < 0 ? 255 : shown)};
        SetNewText(dialog, kKey, text, 0);
    }
    SetItemValue(dialog, kFontCharacter, 1);
    SetItemValue(dialog, kBuiltIn, 0);
    SetItemValue(dialog, kCustom, 0);
    Invalidate(dialog, kPreview);
    return 1;
}

// The picture last chosen from a library: stored among the chart's pictographs and given to the selection
// as its symbol (drawn at the series' size; the character stays for a later font symbol). Nothing when the
// choice has no drawing or the chart holds 255 pictographs already.
void ChangeCustomSym(DialogDataHandle dialog)
{
    Handle data = GetDataFromTemplate(&SymbolResult, stc_currentChartWindow, 0);
    if (!data)
        return;
    // A number of 0 means the drawing was not stored. The handle is disposed either way, so it
    // must not be used after the next line.
    const int16_t number = InstallPicto(data);
    DisposeHandle(data);
    if (number == 0)
        return;
    ApplyToSelection(dialog, [&](SymbolRec& record, SeriesSymbolEntry& entry) {
        record.text.textFlags |= kSymbolShape | kSymbolPicture;
        // The record has one byte for the pictograph's number, which is why numbers stop at 255.
        record.text.option4to6[0] = uint8_t(number);
        record.text.option4to6[1] = 0;
        record.text.option4to6[2] = 180;
        // The size comes from the cached entry, so a picture keeps the size the series already
        // had.
        record.text.size = int8_t(entry.size);
        record.options = int16_t(record.options & ~kOwnSymbolFont);
    });
    customIsBlank = 0;
    Invalidate(dialog, kPicture);
}

int16_t PictoPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (ClickLibSymMenu(dialog, item, click))
        ChangeCustomSym(dialog);
    return 1;
}

// The picture pop-up's face: what it holds, a library picture or none yet.
int16_t DrawCustomPopup(DialogDataHandle dialog, int16_t n, const Rect* area)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    Rect meet{};
    // Without an area the whole face is drawn; with one, only when it meets the item.
    if (!item || (area && !SectRect(&item->rect, area, &meet)))
        return 1;
    unsigned char text[256] = {};
    GetIndString(text, customIsBlank ? kNoPictureText : kPictureText, 1);
    Rect box{};
    GetPopupRect(item, &box);
    box.left = int16_t(box.left + 6);
    box.right = int16_t(box.right - 20);
    DrawLeftText(text, &box);
    return 1;
}

int16_t KindRadioClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    // Each radio is compared with the clicked item, so exactly one of the three ends up on.
    for (int16_t n : {kBuiltIn, kCustom, kFontCharacter})
        SetItemValue(dialog, n, n == item);
    if (item == kFontCharacter) {
        Flags(dialog, {kSymbolPopup, kKey, kFont}, 0);
        // Turns the series into font characters with the fonts they hold. ChangeFontSym afterwards
        // puts the last shown font over them, or does nothing when no font was shown, so this pass
        // is needed on its own.
        ApplyToSelection(dialog, [&](SymbolRec& record, SeriesSymbolEntry&) {
            record.text.textFlags &= uint8_t(~(kSymbolShape | kSymbolPicture));
            record.options = int16_t((DefaultSymbolFont != 0 && record.text.font == DefaultSymbolFont)
                                         ? (record.options | kOwnSymbolFont) : (record.options & ~kOwnSymbolFont));
        });
        ChangeFontSym(dialog);   // the font last shown
    } else if (item == kBuiltIn) {
        Flags(dialog, {kSymbolPopup, kKey}, 0);
        ApplyToSelection(dialog, [&](SymbolRec& record, SeriesSymbolEntry&) {
            // Sets the shape bit and drops the picture bit: a picture's 0x0C becomes 0x04, and
            // other bits are kept.
            record.text.textFlags = uint8_t((record.text.textFlags | kSymbolShape) & ~kSymbolPicture);
            record.options = int16_t(record.options | kOwnSymbolFont);
        });
    } else {
        // The picture last chosen in the pop-up, when there is one.
        Flags(dialog, {kSymbolPopup, kKey}, 2);
        Flags(dialog, {kPicture}, 3);   // shown and enabled
        // With neither an id nor a name there is nothing to apply. Returning here skips
        // InitAllPopups, which would set the radios back from the unchanged records.
        if (SymbolResult.itemId == 0 && SymbolResult.name[0] == 0) {
            // No picture chosen yet: the radio waits for the pop-up's choice.
            Flags(dialog, {kFont}, 2);
            SetFontInfo(dialog, 0, 0, 0, true);
            return 1;
        }
        ChangeCustomSym(dialog);
    }
    // Reloads the controls from what was really stored, so a change that did not take is not left
    // showing.
    InitAllPopups(dialog);
    if (item != kFontCharacter) {
        // Shapes and pictures have no font.
        Flags(dialog, {kFont}, 2);
        SetFontInfo(dialog, 0, 0, 0, true);
    }
    return 1;
}

int16_t SymbolPartRadioClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    const int16_t part = item == kHigh ? kPartSymbol64 : item == kLow ? kPartSymbol65 : kPartSymbol21;
    // A second click on the current part only turns its radio on again; nothing needs loading.
    if (part == stc_currentSymbolId) {
        SetItemValue(dialog, item, 1);
        return 1;
    }
    for (int16_t n : {kHigh, kLow, kMiddle})
        SetItemValue(dialog, n, n == item);
    // The part must change before InitSymbolInfo, since ReadSymbol goes by it. The cache must then
    // be filled before the controls and the list are drawn from it.
    stc_currentSymbolId = part;
    InitSymbolInfo(dialog);
    InitAllPopups(dialog);
    DrawListerItems(List(dialog));
    Invalidate(dialog, kPreview);
    return 1;
}

int16_t SymbolShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // Every edit is already in the records, so SaveSymbolDialog has nothing to gather when Show
    // calls on it.
    ShowFromOptionDialog(dialog, kShow, stc_currentChartWindow, &stc_shownStatus, SaveSymbolDialog);
    return 1;
}

// ---- drawing ----

// The symbol of a series centred in r: a character in its font, a shape, or nothing for no symbol.
void DrawSymbolIn(int16_t series, const Rect& r, int16_t size)
{
    if (series < 1 || series > theHiNum)
        return;
    SymbolRec record;
    // The kind comes from the stored record, while character, font, size and colour are taken from
    // the cache.
    if (!ReadSymbol(series, &record))
        return;
    const SeriesSymbolEntry& entry = stc_theSymbolList[size_t(series - 1)];
    if (entry.character == -1)
        return;
    const int16_t kind = KindOf(record);
    if (kind == kSymbolKindBuiltIn) {
        // Centres a square of the given size: in a box from 0 to 20, size 12 starts at (0 + 20 -
        // 12) / 2 = 4 and ends at 16.
        Rect square = {int16_t((r.top + r.bottom - size) / 2), int16_t((r.left + r.right - size) / 2), 0, 0};
        square.bottom = int16_t(square.top + size);
        square.right = int16_t(square.left + size);
        DrawBuiltInSymbol(stc_currentChartWindow, &square, entry.character, size, entry.color);
        return;
    }
    // Pictures are not drawn here, so their swatch and preview stay empty.
    if (kind == kSymbolKindPicture)
        return;
    // In the program's symbol font only codes 48 to 111 are drawn; SymbolDraw keeps the same
    // limits.
    if (DefaultSymbolFont != 0 && entry.font == DefaultSymbolFont && (entry.character < 48 || entry.character > 111))
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    // The list and the dialog draw in this port too, so its font and size are noted and put back
    // at the end.
    const int16_t font = GetPortTextFont(port), textSize = GetPortTextSize(port);
    TextFont(entry.font);
    TextSize(size);
    FontInfo info{};
    GetFontInfo(&info);
    const int16_t width = CharWidth(entry.character);
    // Centres the line of text and then goes down to the baseline: in a height of 20 with ascent 9
    // and descent 3, that is 4 + 9 = 13 below the top.
    MoveTo(int16_t((r.left + r.right - width) / 2), int16_t(r.top + (r.bottom - r.top - (info.ascent + info.descent)) / 2 + info.ascent));
    DrawChar(entry.character);
    TextFont(font);
    TextSize(textSize);
}

int16_t DrawSeriesList(ListerHandle lister, int16_t row)
{
    Rect r{};
    GetListerRect(lister, row, &r);
    unsigned char label[256] = {};
    // A nested dialog labels rows with a stock word and the row number; otherwise the row gets the
    // chart's own data label.
    if (gl_currentLevel == kDialogLevelNested) {
        QVGetIndString(label, kChartDialogTexts, 3);
        const std::string number = " " + std::to_string(row);
        // Only as much of the number is added as the 255 bytes of a Pascal string still allow.
        const size_t n = std::min<size_t>(255 - label[0], number.size());
        std::memcpy(label + 1 + label[0], number.data(), n);
        label[0] = uint8_t(label[0] + n);
    } else {
        GetDataLabel(row, label);
    }
    unsigned char shifted[257] = {};
    // The name stands right of the swatch.
    shifted[0] = uint8_t(std::min<int>(255, label[0] + 5));
    std::memset(shifted + 1, ' ', 5);
    // Five places went to the blanks, so the label gets the rest: one of 253 bytes makes a string
    // of 255 and loses its last 3.
    std::memcpy(shifted + 6, label + 1, size_t(shifted[0] - 5));
    DrawListerText(lister, shifted, row);
    const Rect swatch = {r.top, r.left, r.bottom, int16_t(r.left + kSwatchWidth)};
    // Drawn after the text, on the blanks, at a fixed 12 so that large symbols still fit the row.
    DrawSymbolIn(row, swatch, 12);
    return 1;
}

int16_t DrawSymbolDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* preview = DialogItem(dialog, item);
    if (!preview)
        return 0;
    Rect meet{};
    if (area && !SectRect(&preview->rect, area, &meet))
        return 1;
    EraseRect(&preview->rect);
    const std::vector<int16_t> rows = SelectedRows(dialog);
    // With nothing selected the preview falls back on series 1; the test below covers a chart that
    // has none.
    const int16_t series = rows.empty() ? 1 : rows.front();
    if (series < 1 || series > theHiNum)
        return 0;
    // Unlike the list's swatch, the preview uses the series' real size.
    DrawSymbolIn(series, preview->rect, stc_theSymbolList[size_t(series - 1)].size);
    return 1;
}

void SymbolDraw(MenuRef, const Rect* itemRect, int16_t item, void*)
{
    if (DefaultSymbolFont != 0 && FontID == DefaultSymbolFont && (item < 48 || item > 111))
        return;
    TextFont(FontID);
    FontInfo info{};
    GetFontInfo(&info);
    const int16_t width = CharWidth(item);
    MoveTo(int16_t((itemRect->left + itemRect->right - width) / 2),
           int16_t(itemRect->top + (itemRect->bottom - itemRect->top - (info.ascent + info.descent)) / 2 + info.ascent));
    DrawChar(item);
    // Font 0, the system font, is put back because SymbolDraw changed the port's font for its one
    // item.
    TextFont(0);
}

int16_t SymbolEnable(MenuRef, int16_t) { return 1; }

// The state argument is ignored, so an item looks the same whether or not it is under the pointer.
void SymbolHilite(MenuRef menu, const Rect* itemRect, int16_t item, int16_t) { SymbolDraw(menu, itemRect, item, nullptr); }

bool InitSymbolMenu(DialogDataHandle dialog)
{
    // Takes away a menu of this ID left from earlier, so that the new one is the only one found by
    // it.
    RemoveUserItemMenu(kSymbolMenu);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kSymbolMenu, empty);
    if (!menu)
        return false;
    // Item n stands for character code n; its text is the character (Mac Roman), set without metacharacters.
    const unsigned char blank[2] = {1, ' '};
    for (int n = 1; n <= 256; ++n) {
        AppendMenuItemText(menu, blank);
        // Codes below 32 and above 254 get a blank as their text but keep their items, so that
        // item numbers and character codes stay equal.
        const unsigned char text[2] = {1, uint8_t(n < 32 || n > 254 ? ' ' : n)};
        SetMenuItemText(menu, MenuItemIndex(n), text);
    }
    MakeGraphicsMenu(menu, SymbolDraw, SymbolCalc, SymbolEnable, SymbolHilite, SymbolRect);
    // Inserted as hierMenu, the menu can be found by its ID without appearing in the menu bar.
    InsertMenu(menu, hierMenu);
    DialogItemRec* item = DialogItem(dialog, kSymbolPopup);
    item->resID = kSymbolMenu;
    // The control's limit has to reach the last item, or higher character codes could not be set
    // as its value.
    if (item->control)
        SetControl32BitMaximum(item->control, CountMenuItems(menu));
    return true;
}

}  // namespace

void SymbolCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width)
{
    TextFont(FontID);
    FontInfo info{};
    GetFontInfo(&info);
    int16_t widest = 0;
    // The widest character sets the width of every cell, since the grid's columns are all alike.
    for (int16_t c = 1; c <= 255; ++c)
        widest = std::max(widest, CharWidth(c));
    int16_t v = int16_t(info.ascent + info.descent + 6), h = int16_t(6 + widest);
    // If either side falls out of range, both are replaced: 18 by 25 becomes 20 by 20, and 30 by
    // 44 becomes 40 by 40, while 30 by 24 stays. The low limit is tested first.
    if (v < 20 || h < 20)
        v = h = 20;
    else if (v > 40 || h > 40)
        v = h = 40;
    // Kept for SymbolRect, whose cells must match the menu size answered here, including the 20
    // pixels above the first row.
    symbolRectV = v;
    symbolRectH = h;
    *count = 256;
    *height = int16_t(16 * v + 20);
    *width = int16_t(16 * h);
    TextFont(0);
}

void SymbolRect(MenuRef, const Rect* menuRect, Rect* itemRect, int16_t item)
{
    // The grid fills downwards, 16 to a column: item 65 gives k = 64, so column 4, row 0. With
    // cells of 20 it starts 80 pixels from the left and 20 from the top.
    const int16_t k = int16_t(item - 1), column = int16_t(k / 16), row = int16_t(k % 16);
    itemRect->left = int16_t(menuRect->left + column * symbolRectH);
    itemRect->top = int16_t(menuRect->top + 20 + row * symbolRectV);
    itemRect->right = int16_t(itemRect->left + symbolRectH);
    itemRect->bottom = int16_t(itemRect->top + symbolRectV);
}

int16_t PointToIndex(DialogDataHandle, int16_t size)
{
    MenuRef menu = GetMenuHandle(kSymbolSizeMenu);
    if (!menu)
        return 1;
    // The whole item text must equal the number, so "12" does not match "12 pt".
    const std::string wanted = std::to_string(size);
    const int16_t count = int16_t(CountMenuItems(menu));
    for (int16_t n = 1; n <= count; ++n) {
        Str255 text{};
        GetMenuItemText(menu, MenuItemIndex(n), text);
        if (std::string(reinterpret_cast<const char*>(text + 1), text[0]) == wanted)
            return n;
    }
    // A size the menu does not list answers the last item; a missing menu answered 1 above.
    return count;
}

int16_t InitSymbolDialog(DialogDataHandle dialog)
{
    stc_theDialogSpec = dialog;
    theHiNum = theNumSeries;
    if (theChartType == kChartTypeBullet) {
        uint8_t bullets[50] = {};
        if (GetFormat(kPartBulletOptions, 0, 0, bullets, sizeof bullets) > 0)
            return 0;
        int16_t count = 0;
        // Copied bytewise because the options are read as plain bytes, where a 16-bit value at
        // offset 22 need not be aligned for direct use. One less than that count is the number of
        // series listed.
        std::memcpy(&count, bullets + 22, sizeof count);
        theHiNum = int16_t(count - 1);
    }
    if (gl_currentLevel == kDialogLevelNested) {
        // The nested dialog's window stands in for the current one until DisposeSymbolDialog puts
        // the saved one back.
        save_gl_theWindow = gl_theWindow;
        gl_theWindow = (**dialog).window;
    }
    DialogItemRec* size = DialogItem(dialog, kSize);
    size->flags &= uint8_t(~(kItemFlagHidden | kItemFlagEnds));
    size->resID = kSymbolSizeMenu;
    otherTextSize = 12;
    if (!InitSymbolMenu(dialog))
        return 0;
    SetItemValue(dialog, kFontCharacter, 1);
    int16_t defaultPart = kPartSymbol21;
    if (theChartType == kChartTypeHiLo) {
        Flags(dialog, {kMiddle}, 3);
        Flags(dialog, {kHigh, kLow, kHighLowFrame}, 0);
        // With no part asked for, High is turned on, which agrees with the default part set on the
        // next line.
        SetItemValue(dialog, stc_symbolID == kPartSymbol65 ? kLow : kHigh, 1);
        defaultPart = kPartSymbol64;
    } else if (theChartType == kChartTypeRange) {
        Flags(dialog, {kHigh, kLow, kMiddle, kHighLowFrame}, 0);
        SetItemValue(dialog, stc_symbolID == kPartSymbol65 ? kLow : stc_symbolID == kPartSymbol21 ? kMiddle : kHigh, 1);
        defaultPart = kPartSymbol64;
    } else {
        Flags(dialog, {kHigh, kLow, kMiddle, kHighLowFrame}, 3);
    }
    // A part named by the caller wins over the chart type's default. This must be settled before
    // InitSymbolInfo, which reads that part's records.
    stc_currentSymbolId = stc_symbolID != 0 ? stc_symbolID : defaultPart;
    if (!InitSymbolInfo(dialog)) {
        // The symbol menu was built above, so each failure from here on removes it before
        // answering 0.
        RemoveUserItemMenu(kSymbolMenu);
        return 0;
    }
    const ListerHandle list = List(dialog);
    if (!list) {
        RemoveUserItemMenu(kSymbolMenu);
        return 0;
    }
    (**list).drawProc = ProcedureID(DrawSeriesList);
    (**list).clickProc = ProcedureID(SymbolListClick);
    (**list).listFlags |= kListerMultiple;
    SetListerSize(list, theHiNum);
    // The sign of the series number is ignored: -3 selects row 3. Zero or a number past the last
    // series selects the list's first row.
    const int16_t preselect = int16_t(std::abs(stc_seriesNum));
    SetListerHilite(list, preselect >= 1 && preselect <= theHiNum ? preselect : (**list).firstRow);
    auto click = [&](int16_t n, ItemClickProc* proc) { DialogItem(dialog, n)->clickProc = ProcedureID(proc); };
    click(kShow, SymbolShowButtonClick);
    click(kSize, SymbolSizePopupClick);
    click(kSymbolPopup, SymbolKeyPopupClick);
    click(kNoSymbol, NoSymbolCheckboxClick);
    for (int16_t n : {kHigh, kLow, kMiddle})
        click(n, SymbolPartRadioClick);
    click(kSelectAll, SelectAllButtonClick);
    click(kColor, SymbolColorPopupClick);
    for (int16_t n : {kBuiltIn, kCustom, kFontCharacter})
        click(n, KindRadioClick);
    DialogItem(dialog, kKey)->keyProc = ProcedureID(SymbolKeyTyped);
    DialogItem(dialog, kPreview)->drawProc = ProcedureID(DrawSymbolDiagram);
    DialogItemRec* colour = DialogItem(dialog, kColor);
    // The template must tie the colour item to the colour menu; with another menu the dialog does
    // not open.
    if (colour->resID != kColorMenuID) {
        RemoveUserItemMenu(kSymbolMenu);
        return 0;
    }
    colour->flags &= uint8_t(~kItemFlagHidden);
    click(kFont, FontButtonClick);
    static const EventTypeSpec kFontEvents[] = {{kEventClassFont, kEventFontPanelClosed},
                                                {kEventClassFont, kEventFontSelection}};
    // The dialog travels as the handler's user data, and the reference is kept so that
    // DisposeSymbolDialog can remove the handler.
    InstallWindowEventHandler((**dialog).window, NewEventHandlerUPP(HandleFontEvents), 2, kFontEvents,
                              DialogUserData(dialog), &stc_fontHandler);
    // Cleared before InitAllPopups, which fills it if a font applies. Until then its size of 0
    // keeps ChangeFontSym from applying anything.
    currentFontStyle = FontSelectionQDStyle{};
    // The picture pop-up serves picture symbols: live while the first selected series shows one.
    click(kPicture, PictoPopupClick);
    DialogItem(dialog, kPicture)->drawProc = ProcedureID(DrawCustomPopup);
    // Forgets a picture chosen in an earlier run, so the picture radio cannot apply it to this
    // chart.
    SymbolResult = TemplateDesc{};
    Flags(dialog, {kFont}, 0);
    Flags(dialog, {kPicture}, 2);
    // Needs the cache, the selection and the size menu, so it comes after all of them are set up.
    InitAllPopups(dialog);
    if (ItemValueOf(dialog, kCustom))
        Flags(dialog, {kPicture}, 3);
    if (gl_currentLevel == kDialogLevelNested) {
        Flags(dialog, {kShow, kHigh, kLow, kMiddle}, 1);
        // Comes after the picture pop-up was set for the selection, so that this setting has the
        // last word.
        Flags(dialog, {kNoSymbol, kColor, kPicture}, 2);
    } else if (theChartType == kChartTypeIntensityScatter || theChartType == kChartTypePairedIntensityScatter) {
        Flags(dialog, {kColor, kPicture}, 2);
    }
    return 1;
}

int16_t SaveSymbolDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Accepting writes no records here: each edit stored its own when it was made.
    if (item == 1 || item == kShow) {
        if (stc_shownStatus && (**dialog).changed == 0)
            stc_shownStatus = 0;
        return 1;
    }
    // Since edits are stored at once, leaving by another item has to bring the snapshot back to
    // undo them.
    RestoreOldChartFormat(snapshot, stc_shownStatus);
    return 1;
}

void DisposeSymbolDialog(DialogDataHandle)
{
    // The panel speaks to the dialog no more.
    QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
    // The reference is null when Init stopped before installing the handler.
    if (stc_fontHandler)
        RemoveEventHandler(stc_fontHandler);
    stc_fontHandler = nullptr;
    RemoveUserItemMenu(kSymbolMenu);
    RemoveAMenu(kSymbolSizeMenu);
    stc_theSymbolList.clear();
    stc_theDialogSpec = DialogDataHandle();
    // Goes by the same level test as Init, so gl_currentLevel must not have changed in between.
    if (gl_currentLevel == kDialogLevelNested)
        gl_theWindow = save_gl_theWindow;
}

int16_t SymbolDialog(DocWindow window, int16_t series, int16_t partId, int16_t level)
{
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    stc_seriesNum = series;
    // Legend symbols are no part to edit here; 0 lets InitSymbolDialog choose the default for the
    // chart type.
    stc_symbolID = partId == kPartLegendSymbols ? int16_t(0) : partId;
    // Installed before the dialog runs, because Init already looks sizes up in this menu.
    InstallAMenu(kSymbolSizeMenu);
    gl_currentLevel = level;
    // Quality-control and box charts list one series while the dialog runs.
    const int16_t chartId = level == kDialogLevelChart ? GetSelectedChart(window) : theChartID;
    // Loads the chart's globals first, so that theNumSeries and the chart type tested below belong
    // to this chart. An id of -1 skips this.
    if (chartId != -1 && SetFormatGlobals(chartId) == noErr)
        saveTheNumSeries = theNumSeries;
    const bool single = ItIsAQCChart(theGeneral.chartType) || theGeneral.chartType == kChartTypeBox;
    const int16_t result = RunOptionDialog(
        [](DialogDataHandle dialog) {
            // The count is lowered inside the init procedure, just before InitSymbolDialog copies
            // it to theHiNum. The lambda captures nothing, so that it can pass as a plain
            // procedure, and therefore tests the type again instead of using single.
            if (ItIsAQCChart(theGeneral.chartType) || theGeneral.chartType == kChartTypeBox)
                theNumSeries = 1;
            return InitSymbolDialog(dialog);
        },
        SaveSymbolDialog, DisposeSymbolDialog, kSymbolDialog, level, window, 13, &stc_shownStatus);
    // Goes by the type found before the dialog ran, and gives the other chart code its real series
    // count again.
    if (single)
        theNumSeries = saveTheNumSeries;
    RemoveAMenu(kSymbolSizeMenu);
    return result;
}
