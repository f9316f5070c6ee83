// FormatDialog.cpp - the number and date format dialog.
//
// The two pages of the tab control are the item groups below: the page not shown has its items hidden and
// disabled, so that neither keys nor clicks reach them. The example is worked out afresh from the items on
// every change, never from the caller's values.
#include "drawing/dialogs/FormatDialog.h"

#include "drawing/dialogs/PopupChoice.h"

#include "core/LocaleFormatter.h"
#include "core/NumberFormat.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

// Turns a packed cell format and a currency locale into dialog items and back again, with a live
// example in between. SetOld spreads the caller's format over the items, and the click procedures
// then adjust which items can be used. After a change they call DrawFormatExample, which packs the
// items through GetNew and formats a sample. FormatDialog calls the same GetNew on the caller's
// variables only after OK, so a cancelled dialog leaves both as they were. The code tables tie
// menu positions to format codes in both directions, so their order must match the menus.
const uint8_t kNumberStyleCodes[] = {0, 6, 1, 2, 3, 13, 4, 14, 255};
// Date codes fill the low four bits of the style byte. 255 ends the list and so can never be a
// code.
const uint8_t kDateStyleCodes[] = {1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255};
// Time codes are multiples of 16 within mask 0x70, so a date code and a time code can be added
// without overlapping: date 5 with time 32 and the 0x80 flag gives 0xA5.
const uint8_t kTimeStyleCodes[] = {80, 16, 32, 48, 64, 96, 255};

namespace {

enum : int16_t {
    kOK = 1,
    kTabItem = 3,
    kDecimalsLabel = 5,
    kStylePopup = 6,
    kThousandsBox = 7,
    kDigitsCounter = 8,
    kNegativesLabel = 9,
    kMinusRadio = 10,
    kParensRadio = 11,
    kTimePopup = 12,
    kDatePopup = 13,
    kDateLabel = 14,
    kExampleItem = 15,
    kCurrencyPopup = 16,
    kStyleLabel = 17,
    kDateLabelOfPopup = 18,
    kTimeLabel = 19,
    kCurrencyLabel = 20,
};

constexpr int16_t kNumberMenu = 65, kDateMenu = 66, kTimeMenu = 67;
constexpr int16_t kNumbersPage = 1, kDatesPage = 2;
// Bounds the digits counter, the digits read back by GetNew and the stored digits shown by SetOld.
constexpr int16_t kMaxDigits = 13;
// Negative, with five whole digits and four decimals, so that the sign style, the thousands box
// and the digit count can all show in the example.
constexpr double kNumberExample = -12345.6789;

// The currency pop-up and its label are left out of both lists because they depend on the style as
// well as the page; SetCurrenciesVisibility handles them.
constexpr int16_t kNumbersPageItems[] = {kDecimalsLabel, kStylePopup, kThousandsBox, kDigitsCounter,
                                         kNegativesLabel, kMinusRadio, kParensRadio, kStyleLabel};
constexpr int16_t kDatesPageItems[] = {kTimePopup, kDatePopup, kDateLabel, kDateLabelOfPopup, kTimeLabel};

// A missing item reads as 0, which the callers treat as a box that is off or a menu with nothing
// chosen.
int16_t Value(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* i = DialogItem(data, item);
    return i ? int16_t(i->value) : 0;
}

// The code of menu item n of a list (n from 1); 255 outside the list.
uint8_t CodeAt(const uint8_t* list, int16_t n)
{
    // Counts from 1 like menu items: in kNumberStyleCodes item 4 gives code 2. An n of 0 matches
    // nothing and gives 255.
    for (int16_t i = 1; *list != 255; ++list, ++i)
        if (i == n)
            return *list;
    return 255;
}

MenuRef CurrencyMenu(DialogDataHandle data)
{
    // The pop-up's resource ID doubles as the ID of its menu.
    const DialogItemRec* item = DialogItem(data, kCurrencyPopup);
    return item ? GetMenuHandle(item->resID) : MenuRef();
}

// The currency item whose reference constant is locale; item 1 when none is.
void SetSelectedLCID(DialogDataHandle data, int32_t locale)
{
    int16_t chosen = 1;
    if (MenuRef menu = CurrencyMenu(data))
        for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
            URefCon ref = 0;
            if (GetMenuItemRefCon(menu, i, &ref) == noErr && int32_t(ref) == locale) {
                chosen = int16_t(i);
                break;
            }
        }
    SetItemValue(data, kCurrencyPopup, chosen);
}

int32_t GetSelectedLCID(DialogDataHandle data)
{
    const MenuRef menu = CurrencyMenu(data);
    const int16_t shown = Value(data, kCurrencyPopup);
    URefCon ref = 0;
    // Item 1 stands for the system's currency and is answered as locale 0, the same value
    // SetSelectedLCID maps back to item 1.
    if (!menu || shown <= 1 || GetMenuItemRefCon(menu, MenuItemIndex(shown), &ref) != noErr)
        return 0;
    return int32_t(ref);
}

// The format the items show; the locale is changed only for the currency style.
void GetNew(DialogDataHandle data, CellFormat* format, int32_t* locale)
{
    // Packs the style into the high byte and the digits into the low byte. Thousands (0x10),
    // parentheses (0x40) and style code 2 with 3 digits make 0x5203. On the dates page bit 0x80 is
    // set and the digits stay 0.
    uint8_t style = 0, digits = 0;
    if (Value(data, kTabItem) != kDatesPage) {
        double counted = 0;
        GetCounterValue(data, kDigitsCounter, &counted);
        digits = uint8_t(std::clamp(std::trunc(counted), 0.0, double(kMaxDigits)));
        if (Value(data, kThousandsBox))
            style |= 0x10;
        if (Value(data, kParensRadio))
            style |= 0x40;
        const uint8_t code = CodeAt(kNumberStyleCodes, Value(data, kStylePopup));
        // No style chosen counts as code 0. The codes stay below 16, so adding one leaves the 0x10
        // and 0x40 flags intact.
        style = uint8_t(style + (code == 255 ? 0 : code));
        if ((style & 0x0F) == kNumStyleCurrency)
            *locale = GetSelectedLCID(data);
    } else {
        style = 0x80;
        // Item 1 of the date and time menus means that part is absent, so the table starts at item
        // 2; hence n - 1.
        if (const int16_t n = Value(data, kDatePopup); n >= 2)
            style = uint8_t(style + CodeAt(kDateStyleCodes, int16_t(n - 1)));
        if (const int16_t n = Value(data, kTimePopup); n >= 2)
            style = uint8_t(style + CodeAt(kTimeStyleCodes, int16_t(n - 1)));
    }
    *format = CellFormat(style << 8 | digits);
}

void DrawFormatExample(DialogDataHandle data)
{
    // Works on local copies, so redrawing the example never touches the caller's format or locale.
    // For a style other than currency the locale stays 0.
    CellFormat format = 0;
    int32_t locale = 0;
    GetNew(data, &format, &locale);
    char text[256] = " ";
    if (!IsDateFormat(format)) {
        NewFormatANumber(&kNumberExample, text, format, FormatExtra(locale), nullptr);
    } else if (FormatDateStyle(format) != 0 || FormatTimeStyle(format) != 0) {
        uint32_t now = 0;
        GetDateTime(&now);
        const double seconds = now;
        NewFormatANumber(&seconds, text, format, 0, nullptr);
    }
    // Builds a length-prefixed string: the count goes in byte 0 and the characters follow without
    // a terminator.
    unsigned char shown[256] = {uint8_t(std::min<size_t>(std::strlen(text), 255))};
    std::memcpy(shown + 1, text, shown[0]);
    SetNewText(data, kExampleItem, shown, 0);
}

// The digits counter is off for the general style; the currency pop-up shows for the currency style only.
void SetGeneralSpecial(DialogDataHandle data)
{
    EnableAnItem(data, kDigitsCounter, Value(data, kStylePopup) != 1);
}

void SetCurrenciesVisibility(DialogDataHandle data)
{
    // The page is tested too, because the style pop-up keeps its value while the dates page is
    // showing.
    const bool currency = CodeAt(kNumberStyleCodes, Value(data, kStylePopup)) == kNumStyleCurrency &&
                          Value(data, kTabItem) != kDatesPage;
    for (int16_t item : {kCurrencyPopup, kCurrencyLabel})
        SetItemFlagEX(data, item, kItemFlagHidden, currency ? 3 : 2);
}

void ShowItems(DialogDataHandle data, bool numbers)
{
    const WindowRef window = (**data).window;
    // The focus is dropped first, so that it does not stay in a field that is about to be hidden.
    ClearKeyboardFocus(window);
    auto show = [&](const int16_t* items, size_t count, bool on) {
        for (size_t i = 0; i < count; ++i)
            SetItemFlagEX(data, items[i], kItemFlagHidden | kItemFlagDisabled, on ? 3 : 2);
    };
    // Hide first, then show, as one pane gives way to the other.
    show(numbers ? kDatesPageItems : kNumbersPageItems, numbers ? std::size(kDatesPageItems) : std::size(kNumbersPageItems),
         false);
    show(numbers ? kNumbersPageItems : kDatesPageItems, numbers ? std::size(kNumbersPageItems) : std::size(kDatesPageItems),
         true);
    // Must follow the showing of the page, which enables the digits counter whatever the style;
    // this turns it off again for the general style.
    if (numbers)
        SetGeneralSpecial(data);
    SetCurrenciesVisibility(data);
    DrawFormatExample(data);
    if (const DialogItemRec* tab = DialogItem(data, kTabItem))
        InvalWindowRect(window, &tab->rect);
}

void SetDecCounter(DialogDataHandle data, double digits)
{
    CounterRec setup{};
    setup.format = 0;
    setup.value = digits;
    setup.increment = 1;
    setup.minimum = 0;
    setup.maximum = kMaxDigits;
    InitCounter(data, kDigitsCounter, &setup);
}

void SetOld(DialogDataHandle data, CellFormat format, int32_t locale)
{
    // Gives the radio pair a valid state even for a date format, which skips the branch that sets
    // them from the format.
    SetItemValue(data, kMinusRadio, 1);
    SetSelectedLCID(data, locale);
    const uint8_t style = uint8_t(format >> 8);
    uint8_t digits = uint8_t(format & 0xFF);
    // A style byte of 0 carries no digits: 0x0005 opens with the counter at 0.
    if (style == 0)
        digits = 0;
    bool numbers = true;
    if (style & 0x80) {
        // A part that is 0 is not in its table, so FormatToMenu answers 1, the item for no date or
        // no time.
        SetItemValue(data, kDatePopup, FormatToMenu(kDateStyleCodes, uint8_t(style & 0x0F)));
        SetItemValue(data, kTimePopup, FormatToMenu(kTimeStyleCodes, uint8_t(style & 0x70)));
        numbers = false;
        digits = 0;
    } else {
        // The number menu has no leading "none" item, so the position is one less than
        // FormatToMenu gives: code 13 is at index 5, which gives 7, then item 6. An unknown code
        // gives 0, raised to item 1.
        SetItemValue(data, kStylePopup,
                     int16_t(std::max(1, FormatToMenu(kNumberStyleCodes, uint8_t(style & 0x0F)) - 1)));
        SetItemValue(data, kThousandsBox, (style & 0x10) != 0);
        SetItemValue(data, kMinusRadio, (style & 0x40) == 0);
        SetItemValue(data, kParensRadio, (style & 0x40) != 0);
    }
    // The tab value must be set before ShowItems, since the currency visibility and the example
    // both read the page from it.
    SetItemValue(data, kTabItem, numbers ? kNumbersPage : kDatesPage);
    SetDecCounter(data, std::min<int>(digits, kMaxDigits));
    ShowItems(data, numbers);
}

// ---- Item procedures (each answers 1) ----

int16_t PopClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    // The choice is taken in first, because the counter state, the currency items and the example
    // all depend on the new value.
    GenericPopupClick(data, item, click);
    SetGeneralSpecial(data);
    SetCurrenciesVisibility(data);
    DrawFormatExample(data);
    return 1;
}

int16_t tabControlClick(DialogDataHandle data, int16_t, ClickRec*)
{
    ShowItems(data, Value(data, kTabItem) != kDatesPage);
    return 1;
}

int16_t RadioButtonClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    // Keeps the two radio buttons opposite by setting the other one from the one clicked. The
    // thousands box shares this procedure and only needs the example redrawn.
    if (item == kMinusRadio)
        SetItemValue(data, kParensRadio, !Value(data, kMinusRadio));
    else if (item == kParensRadio)
        SetItemValue(data, kMinusRadio, !Value(data, kParensRadio));
    DrawFormatExample(data);
    return 1;
}

int16_t TimePopClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    GenericPopupClick(data, item, click);
    DrawFormatExample(data);
    return 1;
}

// The currency pop-up: the choice shown, then the page follows it as after a style.
int16_t CurrenciesPopupClickHandler(DialogDataHandle data, int16_t item, ClickRec* click)
{
    return PopClick(data, item, click);
}

// The currency menu: item 1 the system's currency, then one item per currency with its LCID.
void FillCurrencyMenu(DialogDataHandle data)
{
    MenuRef menu = CurrencyMenu(data);
    if (!menu)
        return;
    // Clears everything after item 1, so that filling a menu that already holds currencies does
    // not list them twice.
    if (CountMenuItems(menu) > 1)
        DeleteMenuItems(menu, 2, CountMenuItems(menu) - 1);
    SetMenuItemRefCon(menu, 1, 0);
    AddCurrencyNamesToMenu(menu);
    EnableMenuItem(menu, 1);
}

void RemoveMenus(int16_t currencyMenu)
{
    // An ID of 0 means there is no currency menu to remove.
    for (int16_t id : {kNumberMenu, kDateMenu, kTimeMenu, currencyMenu})
        if (id)
            RemoveAMenu(id);
}

}  // namespace

// Item 1 is kept for "not in the list", so index 0 maps to item 2: time code 32, at index 2, gives
// item 4. A null list also gives 1.
int16_t FormatToMenu(const uint8_t* list, uint8_t code)
{
    for (int16_t position = 0; list && list[position] != 255; ++position)
        if (list[position] == code)
            return int16_t(position + 2);
    return 1;
}

int16_t FormatDialog(CellFormat* format, int32_t* locale)
{
    if (!format || !locale)
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // These three have fixed IDs. The currency menu can be installed only once the dialog exists,
    // because its ID comes from the pop-up item.
    for (int16_t id : {kNumberMenu, kDateMenu, kTimeMenu})
        InstallAMenu(id);
    WindowRef window = 0;
    if (!GetADialog(kFormatDialogID, &window, 0) || !window) {
        RemoveMenus(0);
        SetPort(saved);
        return 0;
    }
    DialogDataHandle data = GetDialogData(window);
    const DialogItemRec* currency = DialogItem(data, kCurrencyPopup);
    const int16_t currencyMenu = currency ? currency->resID : 0;
    if (!data || !DialogItem(data, kCurrencyPopup)) {
        CloseADialog(window);
        RemoveMenus(currencyMenu);
        SetPort(saved);
        return 0;
    }
    if (currencyMenu)
        InstallAMenu(currencyMenu);
    // Must come before SetOld, which finds the caller's locale by searching the reference
    // constants of the filled menu.
    FillCurrencyMenu(data);
    DialogItem(data, kOK)->clickProc = ProcedureID(OKProc);
    DialogItem(data, kCurrencyPopup)->clickProc = ProcedureID(CurrenciesPopupClickHandler);
    DialogItem(data, kStylePopup)->clickProc = ProcedureID(PopClick);
    DialogItem(data, kTabItem)->clickProc = ProcedureID(tabControlClick);
    for (int16_t item : {kThousandsBox, kMinusRadio, kParensRadio})
        DialogItem(data, item)->clickProc = ProcedureID(RadioButtonClick);
    for (int16_t item : {kTimePopup, kDatePopup})
        DialogItem(data, item)->clickProc = ProcedureID(TimePopClick);
    for (int16_t item : {kStylePopup, kTimePopup, kDatePopup, kCurrencyPopup})
        DialogItem(data, item)->drawProc = ProcedureID(DrawMenuChoice);
    SetOld(data, *format, *locale);
    ShowADialog(window);
    // The counter starts disabled for the general style and on the dates page; no control is then
    // left with the focus.
    if (DialogItem(data, kDigitsCounter)->flags & kItemFlagDisabled)
        ClearKeyboardFocus(window);
    RunDialog(window);
    // The window may no longer hold this dialog's data once the run ends, so that is checked
    // before the data is read, and again before closing. GetNew has to run before the close
    // because it reads the items.
    const bool ok = GetDialogData(window) == data && (**data).endItem == kOK;
    if (ok)
        GetNew(data, format, locale);
    if (GetDialogData(window) == data)
        CloseADialog(window);
    RemoveMenus(currencyMenu);
    SetPort(saved);
    return ok ? 1 : 0;
}
