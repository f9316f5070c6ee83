// PlotKeys.cpp - the keys of the New Chart gallery: the arrows move the chosen picture or row (up and down
// within a column, left and right across the columns of the icon view) and scroll it into view; Return or
// Enter on a category header of the list view opens or closes that category, on a template confirms (the
// OK button takes it), and with nothing chosen does nothing. Escape goes on to the dialog (Cancel).
//
// With the Command key: 1 and 4 check only the next or the previous category (round from the last to the
// first), 2 and 3 choose flat or 3-D charts, A checks all categories and unchecks them at the next press, I
// and L choose the icon or the list view, S turns sample data on or off, O opens a chart library. A filter
// changed this way keeps the chosen template chosen while the gallery still shows it.
//
// Other characters choose the first template of the gallery whose name begins with what was typed; keys
// typed within a second of each other make one prefix, case and accents not counting.
#include "chart/objects/chooser/PlotDialog.h"

#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/PlotGalleryPrivate.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <string>
#include <vector>

namespace {

EventHandlerRef keyHandler = nullptr;
bool checkAllNext = true;        // Command-A checks the categories, then unchecks them
std::u16string typedPrefix;      // the characters typed so far
uint32_t lastTypedTick = 0;
constexpr uint32_t kTypingPause = 60;   // ticks: a longer pause starts a new prefix
constexpr size_t kNameCut = 63;         // bytes of a name compared

int32_t Position(Cell cell) { return int32_t(cell.h) * 3 + cell.v; }

// The icon view's cell after an arrow from cell; cell itself at the edges.
Cell IconStep(Cell cell, uint32_t keyCode)
{
    Cell next = cell;
    switch (keyCode) {
    case kVK_UpArrow:
        next = cell.v > 0 ? Cell{int16_t(cell.v - 1), cell.h} : Cell{2, int16_t(cell.h - 1)};
        break;
    case kVK_DownArrow:
        next = cell.v < 2 ? Cell{int16_t(cell.v + 1), cell.h} : Cell{0, int16_t(cell.h + 1)};
        break;
    case kVK_LeftArrow:
        next = Cell{cell.v, int16_t(cell.h - 1)};
        break;
    case kVK_RightArrow:
        next = Cell{cell.v, int16_t(cell.h + 1)};
        break;
    default:
        break;
    }
    return next.h >= 0 && Position(next) < ChartCount ? next : cell;
}

// The list view's row after an arrow; the row itself at the ends.
Cell ListStep(Cell cell, uint32_t keyCode)
{
    const int16_t rows = int16_t(ChartCount + 9);
    int16_t row = cell.v;
    if (keyCode == kVK_UpArrow && row > 0)
        --row;
    else if (keyCode == kVK_DownArrow && row < rows - 1)
        ++row;
    return Cell{row, 0};
}

// The gallery's cell of position p in the view installed; -1, -1 when the list view does not show it.
Cell CellOfPosition(int16_t p)
{
    if (st_currentValue == kPlotItemIcons)
        return Cell{int16_t(p % 3), int16_t(p / 3)};
    if (!PlotList)
        return Cell{-1, -1};
    for (int16_t row = 0; row < (**PlotList).dataBounds.bottom; ++row) {
        int32_t d = 0;
        int16_t length = sizeof d;
        LGetCell(&d, &length, Cell{row, 0}, PlotList);
        if (length == int16_t(sizeof d) && d == p + 1)
            return Cell{row, 0};
    }
    return Cell{-1, -1};
}

// After a filter changed by a key: the template chosen before is chosen again where the gallery shows it.
void ChooseAgain(const TemplateDesc* chosen)
{
    if (!chosen || LastSelection == chosen)
        return;
    for (int16_t p = 0; p < ChartCount; ++p)
        if (PositionToTemplatePtr(p) == chosen) {
            const Cell cell = CellOfPosition(p);
            if (cell.v >= 0) {
                MovePlotSelection(cell);
                return;
            }
            break;
        }
    // Not shown now: it stays the choice (OK waits for a shown one), for the next filter to bring back.
    LastSelection = chosen;
}

// The first category box checked (0 none).
int16_t FirstCheckedCategory()
{
    for (int16_t n = kPlotItemFirstCategory; n <= kPlotItemLastCategory; ++n)
        if (const DialogItemRec* item = DialogItem(PlotDialogData, n); item && item->value)
            return n;
    return 0;
}

// A setting changed as a click on item would change it (a click record for the radio buttons and buttons,
// none for the boxes already set).
void ClickSetting(int16_t item, bool withClick)
{
    ClickRec click{};
    ClickAfterProc(PlotDialogData, item, withClick ? &click : nullptr);
}

// Command with a character: true when it was one of the gallery's.
bool CommandKey(char16_t c)
{
    if (!PlotDialogData)
        return false;
    const TemplateDesc* chosen = LastSelection;
    bool keepChoice = true;
    switch (c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c) {
    case u'1':
    case u'4': {
        const int16_t first = FirstCheckedCategory();
        int16_t next = 0;
        if (c == u'1')
            next = first == 0 || first == kPlotItemLastCategory ? int16_t(kPlotItemFirstCategory) : int16_t(first + 1);
        else
            next = first == 0 || first == kPlotItemFirstCategory ? int16_t(kPlotItemLastCategory) : int16_t(first - 1);
        for (int16_t n = kPlotItemFirstCategory; n <= kPlotItemLastCategory; ++n)
            SetItemValue(PlotDialogData, n, n == next);
        ClickSetting(next, false);
        break;
    }
    case u'2':
        ClickSetting(kPlotItemFlat, true);
        break;
    case u'3':
        ClickSetting(kPlotItem3D, true);
        break;
    case u'A':
        ClickSetting(checkAllNext ? kPlotItemAllCategories : kPlotUncheckAll, false);
        checkAllNext = !checkAllNext;
        break;
    case u'I':
        ClickSetting(kPlotItemIcons, true);
        break;
    case u'L':
        ClickSetting(kPlotItemList, true);
        break;
    case u'S':
        if (const DialogItemRec* item = DialogItem(PlotDialogData, kPlotItemSampleData)) {
            SetItemValue(PlotDialogData, kPlotItemSampleData, item->value ? 0 : 1);
            ClickSetting(kPlotItemSampleData, false);
        }
        break;
    case u'O':
        keepChoice = false;
        ClickSetting(kPlotItemOpenLibrary, true);
        break;
    default:
        return false;
    }
    if (keepChoice)
        ChooseAgain(chosen);
    return true;
}

// The name's first bytes (whole characters) as a string.
CFStringRef NameStart(const unsigned char* name)
{
    size_t n = name[0] < kNameCut ? name[0] : kNameCut;
    if (n < name[0])
        while (n > 0 && (name[1 + n] & 0xC0) == 0x80)   // not in the middle of a character
            --n;
    return CFStringCreateWithBytes(nullptr, name + 1, CFIndex(n), kCFStringEncodingUTF8, false);
}

// Typed characters: the first template whose name begins with the prefix typed so far is chosen.
void TypeToSelect(const std::u16string& typed)
{
    const uint32_t now = TickCount();
    if (now - lastTypedTick > kTypingPause)
        typedPrefix.clear();
    lastTypedTick = now;
    typedPrefix += typed;
    CFStringRef prefix = CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(typedPrefix.data()),
                                                      CFIndex(typedPrefix.size()));
    if (!prefix)
        return;
    for (int16_t p = 0; p < ChartCount; ++p) {
        const TemplateDesc* desc = PositionToTemplatePtr(p);
        if (!desc)
            continue;
        CFStringRef name = NameStart(desc->name);
        if (!name)
            continue;
        CFRange found{};
        const bool match = CFStringFindWithOptions(name, prefix, CFRangeMake(0, CFStringGetLength(name)),
                                                   kCFCompareCaseInsensitive | kCFCompareDiacriticInsensitive |
                                                       kCFCompareAnchored,
                                                   &found);
        CFRelease(name);
        const Cell cell = match ? CellOfPosition(p) : Cell{-1, -1};
        if (cell.v >= 0) {
            MovePlotSelection(cell);
            break;
        }
    }
    CFRelease(prefix);
}

// True when the key was the gallery's.
bool BeforeKeyProc(uint32_t keyCode, EventModifiers modifiers, const std::u16string& typed)
{
    if (!PlotList)
        return false;
    const bool icons = st_currentValue == kPlotItemIcons;
    const bool chosen = LastCell.v >= 0;
    switch (keyCode) {
    case kVK_Return:
    case kVK_ANSI_KeypadEnter:
        if (!chosen)
            return true;
        if (!icons) {
            int32_t d = 0;
            int16_t length = sizeof d;
            LGetCell(&d, &length, LastCell, PlotList);
            if (length == int16_t(sizeof d) && d < 0) {
                TogglePlotHeader(int16_t(-d), (modifiers & optionKey) != 0);
                return true;
            }
        }
        return false;
    case kVK_UpArrow:
    case kVK_DownArrow:
    case kVK_LeftArrow:
    case kVK_RightArrow: {
        if (ChartCount == 0)
            return true;
        const Cell from = chosen ? LastCell : Cell{-1, -1};
        Cell to;
        if (from.v < 0)
            to = Cell{0, 0};
        else
            to = icons ? IconStep(from, keyCode) : ListStep(from, keyCode);
        MovePlotSelection(to);
        return true;
    }
    default:
        break;
    }
    if (typed.empty())
        return false;
    if (modifiers & cmdKey)
        return typed.size() == 1 && CommandKey(typed[0]);
    if (modifiers & controlKey)
        return false;
    for (char16_t c : typed)
        if (c < 0x20 || c == 0x7F)
            return false;
    TypeToSelect(typed);
    return true;
}

OSStatus PlotKeyHandler(EventHandlerCallRef, EventRef event, void*)
{
    uint32_t keyCode = 0, modifiers = 0;
    GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof keyCode, nullptr, &keyCode);
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    uint32_t size = 0;
    std::u16string typed;
    if (GetEventParameter(event, kEventParamKeyUnicodes, typeUnicodeText, nullptr, 0, &size, nullptr) == noErr &&
        size >= sizeof(UniChar)) {
        typed.resize(size / sizeof(UniChar));
        GetEventParameter(event, kEventParamKeyUnicodes, typeUnicodeText, nullptr, size, nullptr, typed.data());
    }
    return BeforeKeyProc(keyCode, EventModifiers(modifiers), typed) ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
}

}  // namespace

void InstallPlotKeys(WindowRef window)
{
    RemovePlotKeys();
    checkAllNext = true;
    typedPrefix.clear();
    const EventTypeSpec keys = {kEventClassKeyboard, kEventRawKeyDown};
    if (window)
        InstallWindowEventHandler(window, PlotKeyHandler, 1, &keys, nullptr, &keyHandler);
}

void RemovePlotKeys()
{
    if (keyHandler)
        RemoveEventHandler(keyHandler);
    keyHandler = nullptr;
}
