// OrgOptions.cpp - the options of organisation charts: box frames and groupings from a chosen level down,
// the direction the tree grows, automatic and rotated boxes, the box size and the two spacings in the
// ruler's units. A new direction turns the boxes' stored offsets and the levels' angles with the tree, all
// of them or, when one cannot be turned, none.
#include "chartdialogs/types/SpecialOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/special/OrgChart.h"
#include "chart/special/OrgPictureMenus.h"
#include "chart/special/OrgTree.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TickCounters.h"
#include "chartdialogs/TickLines3D.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Both opening and saving pair kSpacingA with vMargin and kSpacingB with hMargin, so the two
// numbers must change together in those places.
constexpr int16_t kShow = 3, kAutoBoxSize = 5, kBoxSize = 6, kSpacingA = 8, kSpacingB = 9;
constexpr int16_t kFrame = 11, kStructure = 12, kGrouping = 13, kFrameFrom = 15, kGroupFrom = 17, kRotate = 18;
constexpr int16_t kFrameLevelMenu = 133, kGroupLevelMenu = 134;
constexpr int16_t kLevelTexts = 4042;   // 'STR#': 1 "level n", 2 "the last level n", 3 the only grouping level
constexpr int16_t kTitleIndex = 75;
// Bytes per entry in the two layouts an older level list may have. The list carries no mark of its
// layout, so its total size is checked against the count: three entries take 78 or 84 bytes.
constexpr int16_t kOldLevelEntry = 26, kOldAlignedLevelEntry = 28;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// The direction that the stored offsets and angles are turned for at present. It moves on only
// when UpdateOffsets succeeds, so Show followed by OK turns the tree once, not twice.
int16_t stc_oldStructure = 1;
// The options as the dialog shows them, with empty exact lengths filled in from the whole ones.
// Saving reads the chart's record again instead of writing this copy.
OrgOptionsRec genOpt{};

// The angle belonging to a direction, 0 for a number outside the table. Callers use differences
// between two of these: going from direction 2 to 3 gives 90 - 180 = -90.
int32_t StructureAngle(int16_t structure)
{
    static const int32_t kAngles[5] = {0, 0, 180, 90, -90};
    return structure >= 0 && structure <= 4 ? kAngles[structure] : 0;
}

bool ReadOptions(OrgOptionsRec* options)
{
    *options = OrgOptionsRec{};
    // Only a positive result is a failure here, as with the other format calls in these dialogs.
    return GetFormat(kPartOrgOptions, 0, 0, options, sizeof *options) <= 0;
}

// low must not exceed high, which std::clamp requires.
int16_t Clamped(int16_t value, int16_t low, int16_t high) { return std::clamp<int16_t>(value, low, high); }

// The level list of the chart: part -249 in 40-byte records, else an older chart's part 249 converted.
// false when there is neither, or an older list whose size does not match its count (message 8).
bool ReadLevelList(std::vector<TreeLevelInfoRec>* out, int32_t count)
{
    out->clear();
    if (Handle current = GetFormatHandle(int16_t(-kPartTreeLevelInfo), kPartTreeLevelInfoSeries, 0, 0, 0)) {
        // A negative size is raised to zero first, because converted straight to size_t it would
        // become a huge length.
        const size_t size = size_t(std::max<Size>(GetHandleSize(current), 0));
        // A size that is no whole number of records leaves the list empty, and the older part is
        // then tried.
        if (size % sizeof(TreeLevelInfoRec) == 0)
            *out = ReadTreeLevelInfo(reinterpret_cast<const uint8_t*>(*current), size, int32_t(size / sizeof(TreeLevelInfoRec)));
        // The bytes are parsed before the handle goes, since the pointer into it is dead
        // afterwards.
        DisposeHandle(current);
        if (!out->empty())
            return true;
    }
    return GetTreeLevelInfoHandldV1(out, count);
}

// The bytes of the list as the chart keeps it, to write it only when it changed.
bool StoreLevelList(const std::vector<TreeLevelInfoRec>& records)
{
    if (Handle stored = GetFormatHandle(int16_t(-kPartTreeLevelInfo), kPartTreeLevelInfoSeries, 0, 0, 0)) {
        // The sizes are compared first, so memcmp never reads past the shorter of the two lists.
        const bool same = size_t(GetHandleSize(stored)) == records.size() * sizeof(TreeLevelInfoRec) &&
                          std::memcmp(*stored, records.data(), records.size() * sizeof(TreeLevelInfoRec)) == 0;
        DisposeHandle(stored);
        if (same)
            return true;
    }
    // Also reached when the chart has no part -249 yet, so a list that was converted from part 249
    // is written out even if the user changed nothing in it.
    return SaveTreeLevelInfo(records) <= 0;
}

// Builds one of the three graphic pop-up menus anew and selects value in it. Returns 0 when the
// menu cannot be created, which makes the dialog's opening fail.
int16_t OrgFrameMenuInit(DialogDataHandle dialog, int16_t item, int16_t menuId, int16_t value)
{
    // A menu left under this id by an earlier opening has to go first, or the menu list would hold
    // two with the same id.
    RemoveUserItemMenu(menuId);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(menuId, empty);
    if (!menu)
        return 0;
    InstallOrgFrameMenu(menu);
    // hierMenu puts the menu in the list without showing it in the menu bar, so that GetMenuHandle
    // can find it by id.
    InsertMenu(menu, hierMenu);
    FitPopupToMenu(dialog, item, menu);
    SetItemValue(dialog, item, value);
    return 1;
}

// Adds one item from a text of the string list. Texts 1 and 2 are printf patterns that take the
// level as an int, so an edited text must keep exactly that one conversion.
void AppendLevelItem(MenuRef menu, int16_t index, int16_t level)
{
    unsigned char format[256] = {};
    GetIndString(format, kLevelTexts, index);
    char text[300] = {};
    // The resource text is a Pascal string with its length in the first byte. The copy gives it
    // the closing zero that snprintf relies on.
    const std::string pattern(reinterpret_cast<const char*>(format + 1), format[0]);
    std::snprintf(text, sizeof text, pattern.c_str(), int(level));
    unsigned char item[256] = {};
    // A Pascal string's length byte holds at most 255, so longer text is cut there.
    item[0] = uint8_t(std::min<size_t>(std::strlen(text), 255));
    std::memcpy(item + 1, text, item[0]);
    AppendMenuItemText(menu, item);
}

// The last item of the frame-from-level menu is offered unless the bottom level is grouped in style 6 with
// frames of style 2 (such a group has no room for a bar); the pop-up moves off it then.
void OfferLastFrameLevel(DialogDataHandle dialog)
{
    MenuRef menu = GetMenuHandle(kFrameLevelMenu);
    if (!menu)
        return;
    const MenuItemIndex last = CountMenuItems(menu);
    if (ItemValueOf(dialog, kGrouping) == 6 && ItemValueOf(dialog, kFrame) == 2) {
        DisableMenuItem(menu, last);
        // With four levels the pop-up moves from item 4 to item 3. A menu of one item has nowhere
        // to go and keeps its value.
        if (ItemValueOf(dialog, kFrameFrom) == last && last > 1)
            SetItemValue(dialog, kFrameFrom, int16_t(last - 1));
    } else {
        // Needed when either pop-up leaves the combination, since the item would otherwise stay
        // disabled from before.
        EnableMenuItem(menu, last);
    }
}

// A null click means no user action: the opening dialog calls it that way to apply the limits of
// the stored style. With a real click, nothing happens unless GenericPopupClick reports a choice.
int16_t OrgGroupingClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (click && !GenericPopupClick(dialog, item, click))
        return 1;
    const int16_t grouping = ItemValueOf(dialog, kGrouping);
    if (MenuRef menu = GetMenuHandle(kGroupLevelMenu)) {
        const MenuItemIndex last = CountMenuItems(menu);
        // The last item is left out of the loop, so style 6 still has one level to offer. Any
        // other style turns the earlier items on again.
        for (MenuItemIndex n = 1; n < last; ++n)
            grouping == 6 ? DisableMenuItem(menu, n) : EnableMenuItem(menu, n);
        // Style 6 groups the bottom level only.
        if (grouping == 6 && last >= 1)
            SetItemValue(dialog, kGroupFrom, int16_t(last));
    }
    // The grouping style is half of the condition tested there, so a change of it can free or
    // block the last frame level.
    OfferLastFrameLevel(dialog);
    return 1;
}

int16_t OrgFrameClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (click && !GenericPopupClick(dialog, item, click))
        return 1;
    OfferLastFrameLevel(dialog);
    return 1;
}

// Show passes the same save procedure that the dialog uses on closing, so a preview writes the
// chart by the same steps as OK.
int16_t OrgChartOptionsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus,
                           SaveOrgChartOptionsDialog, 0);
}

// The level menus: 133 brings level 1 and takes levels 2 to L, the last one named as such; 134 takes the
// levels from 3 (item n stands for level n + 2), or its one fixed item when there are fewer than three.
bool InitOrgChartProcs(DialogDataHandle dialog, int16_t levels, const std::vector<TreeLevelInfoRec>& records)
{
    for (int16_t id : {kFrameLevelMenu, kGroupLevelMenu})
        if (GetMenuHandle(id))
            RemoveAMenu(id);
    MenuRef frames = InstallAMenu(kFrameLevelMenu), groups = InstallAMenu(kGroupLevelMenu);
    if (!frames || !groups)
        return false;
    // The menus keep what an earlier opening appended: back to their own items (level 1; none).
    if (CountMenuItems(frames) > 1)
        DeleteMenuItems(frames, 2, ItemCount(CountMenuItems(frames) - 1));
    if (CountMenuItems(groups) > 0)
        DeleteMenuItems(groups, 1, ItemCount(CountMenuItems(groups)));
    // Item n of this menu stands for level n, which both the search below and the saving code rely
    // on. Four levels give level 1, level 2, level 3 and the last level 4.
    for (int16_t level = 2; level < levels; ++level)
        AppendLevelItem(frames, 1, level);
    if (levels >= 2)
        AppendLevelItem(frames, 2, levels);
    if (levels < 3) {
        unsigned char only[256] = {};
        GetIndString(only, kLevelTexts, 3);
        AppendMenuItemText(groups, only);
    } else {
        // For four levels this menu has two items: item 1 for level 3 and item 2 for the last
        // level 4.
        for (int16_t level = 3; level < levels; ++level)
            AppendLevelItem(groups, 1, level);
        AppendLevelItem(groups, 2, levels);
    }
    for (auto [item, menu] : {std::pair<int16_t, MenuRef>{kFrameFrom, frames}, {kGroupFrom, groups}}) {
        DialogItemRec* popup = DialogItem(dialog, item);
        popup->resID = GetMenuID(menu);
        // The control's maximum must follow the number of items just appended, which differs from
        // chart to chart.
        if (popup->control)
            SetControl32BitMaximum(popup->control, CountMenuItems(menu));
    }
    // SetFrameSetting and SetGroupSetting: the first level below the top one that is framed or grouped.
    SetItemValue(dialog, kFrameFrom, 1);
    // Saving gives shape 1 to the boxes above the chosen level, so the first record with a higher
    // shape marks that level. If the top box itself has another shape, frames begin at level 1.
    // With frame style 1 no record stands out, and the menu also opens at level 1.
    if (!records.empty() && records[0].boxShape == 1)
        for (size_t i = 1; i < records.size(); ++i)
            if (records[i].boxShape > 1) {
                SetItemValue(dialog, kFrameFrom, Clamped(records[i].level, 1, int16_t(CountMenuItems(frames))));
                break;
            }
    SetItemValue(dialog, kGroupFrom, 1);
    // The first record is passed over because saving always gives it type 1.
    for (size_t i = 1; i < records.size(); ++i)
        if (records[i].mgrType != 1) {
            // A first grouped record at level 5 selects item 3. A record at level 2 would give 0
            // and is raised to item 1.
            SetItemValue(dialog, kGroupFrom, Clamped(int16_t(records[i].level - 2), 1, int16_t(CountMenuItems(groups))));
            break;
        }
    SetClickProc(dialog, kShow, OrgChartOptionsShowButtonClick);
    SetClickProc(dialog, kFrame, OrgFrameClick);
    SetClickProc(dialog, kGrouping, OrgGroupingClick);
    for (int16_t n : {kFrame, kStructure, kGrouping})
        DialogItem(dialog, n)->drawProc = ProcedureID(DrawGraphicsPopup);
    return true;
}

// A length in the ruler's units: the counter's value, range and step.
void InitSizeSpacingCounter(DialogDataHandle dialog, int16_t item, double length, int16_t units)
{
    // The divisor is the number of stored length units in one ruler unit. A stored length of 9216
    // shows as 36 for ruler value 2, as 3 for value 3 and as 0.5 in the default case.
    double value = 0, maximum = 0, minimum = 0, step = 0;
    switch (units) {
    case 1: value = length / 7257; maximum = 30; minimum = item == kBoxSize ? 0.1 : 0; step = 0.2; break;
    case 2: value = length / 256; maximum = 864; step = 4; break;
    case 3: value = length / 3072; maximum = 72; step = 0.5; break;
    default: value = length / 18432; maximum = 12; step = 0.05; break;
    }
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
}

// A counter the user changed into the exact length and its whole units; one left alone keeps both.
void SaveSizeSpacingCounter(DialogDataHandle dialog, int16_t item, int16_t units, ChartReal* exact, int32_t* whole)
{
    // Skipping an untouched counter keeps a displayed value from being converted back over the
    // stored length.
    if (!CounterEdited(dialog, item))
        return;
    // Indexed by the ruler value. These factors must match the divisors in InitSizeSpacingCounter,
    // or a length would change each time it is edited and shown again.
    static const double kPerUnit[4] = {18432, 7257, 256, 3072};
    double value = 0;
    GetCounterValue(dialog, item, &value);
    const double length = units >= 0 && units <= 3 ? value * kPerUnit[units] : 0;
    // The exact length keeps its fraction for the next opening, while the whole one drops it: 0.5
    // at 7257 per unit gives 3628.5 and 3628. The clamp keeps the conversion to int32_t within
    // range, where it is defined.
    exact->value = length;
    *whole = int32_t(std::trunc(std::clamp(length, -2147483647.0, 2147483647.0)));
}

}  // namespace

bool ConvertOldTreeLevelList(const uint8_t* bytes, size_t size, int32_t count, std::vector<TreeLevelInfoRec>* out)
{
    out->clear();
    if (!bytes || count < 1 || count > 32767)
        return false;
    const size_t n = size_t(count);
    if (size != n * kOldLevelEntry && size != n * kOldAlignedLevelEntry)
        return false;
    *out = ReadTreeLevelInfo(bytes, size, count);
    // A list read only in part is dropped whole, so a caller gets either count records or none.
    if (out->size() != n) {
        out->clear();
        return false;
    }
    return true;
}

// Returns false in silence when the chart has no part 249. The message appears only when a list
// exists but does not convert.
bool GetTreeLevelInfoHandldV1(std::vector<TreeLevelInfoRec>* out, int32_t count)
{
    out->clear();
    Handle old = GetFormatHandle(kPartTreeLevelInfo, 0, 0, 0, 0);
    if (!old)
        return false;
    const size_t size = size_t(std::max<Size>(GetHandleSize(old), 0));
    const bool converted = ConvertOldTreeLevelList(reinterpret_cast<const uint8_t*>(*old), size, count, out);
    DisposeHandle(old);
    if (!converted)
        ShowError(kMsgStoreFailed, 0);
    return converted;
}

// Turns the stored box offsets and level angles from stc_oldStructure to structure, and returns 1
// when done or when nothing had to turn. It works on the list stored in the chart, so the caller
// must store its own changes to that list first.
int16_t UpdateOffsets(int16_t count, int16_t structure)
{
    if (structure == stc_oldStructure)
        return 1;
    const int32_t change = StructureAngle(structure) - StructureAngle(stc_oldStructure);
    std::vector<TreeLevelInfoRec> records;
    if (!ReadLevelList(&records, count))
        return 0;
    // Everything is turned in the chart's own list; a copy taken first puts it back whole on a failure.
    Handle before = theFormatList;
    // HandToHand replaces the handle in before with one to a copy, so theFormatList itself is not
    // touched. Nothing has been changed yet, so a failure here needs no restoring.
    if (HandToHand(&before) != noErr)
        return 0;
    bool ok = true;
    // A negative count becomes 0, and a list shorter than the count ends the loop early.
    const size_t entries = std::min(records.size(), size_t(std::max<int16_t>(count, 0)));
    for (size_t i = 0; i < entries && ok; ++i)
        for (int16_t part : {int16_t(-kPartTreeBoxOffset227), int16_t(-kPartTreeBoxOffset248)}) {
            LargePointRec offset{};
            // A box's offset is filed under its level as the series and its position in the list,
            // counted from 1, as the category.
            const OSErr read = GetFormat(part, records[i].level, int16_t(i + 1), &offset, sizeof offset);
            if (read > 0) {
                ok = false;
                break;
            }
            if (offset.v == 0 && offset.h == 0)
                continue;
            int32_t h = offset.h, v = offset.v;
            RotateLargeVec(&h, &v, change);
            // Directions 0 and 1 share the angle 0, so a change between them alters no offset and
            // writes none.
            if (h == offset.h && v == offset.v)
                continue;
            ElementRec e{};
            e.partId = part;
            e.series = records[i].level;
            e.category = int16_t(i + 1);
            // The call gets the difference between the turned and the stored offset. For a half
            // turn, h = 100 becomes -100 and the difference passed is -200.
            if (SetXOffset(&e, LargePointRec{v - offset.v, h - offset.h}, 1) > 0) {
                ok = false;
                break;
            }
        }
    if (ok) {
        for (TreeLevelInfoRec& r : records)
            r.mgrAngle = SetAngle(int32_t(r.mgrAngle) + change);
        ok = SaveTreeLevelInfo(records) <= 0;
    }
    if (ok) {
        optLevelHdl = records;
        // The angles run from -90 to 180, so the change stays within -270 to 270 and fits the
        // narrower type.
        ok = ReverseUserOffsets(int16_t(change)) == noErr;
    }
    if (!ok) {
        RestoreOldChartFormat(before, 0);
        DisposeHandle(before);
        ShowError(kMsgStoreFailed, 0);
        return 0;
    }
    DisposeHandle(before);
    // Set only after every step has succeeded, so a new attempt after a failure still turns from
    // the direction the chart really has.
    stc_oldStructure = structure;
    return 1;
}

int16_t InitOrgChartOptionsDialog(DialogDataHandle dialog)
{
    if (!ReadOptions(&genOpt))
        return 0;
    if (!ReadLevelList(&optLevelHdl, genOpt.nodeCount))
        return 0;
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    const int16_t levels = std::max<int16_t>(genOpt.levelCount, 1);
    if (!InitOrgChartProcs(dialog, levels, optLevelHdl))
        return 0;
    // An exact length of 0 counts as not stored, and the whole length is shown in its place. The
    // same holds for the two margins below.
    if (genOpt.spacingShown.value == 0.0)
        genOpt.spacingShown.value = genOpt.spacing;
    if (genOpt.hMarginShown.value == 0.0)
        genOpt.hMarginShown.value = genOpt.hMargin;
    if (genOpt.vMarginShown.value == 0.0)
        genOpt.vMarginShown.value = genOpt.vMargin;
    // The stored flag has the opposite sense of the box: a clear bit means automatic size.
    SetItemValue(dialog, kAutoBoxSize, (genOpt.flags & kOrgNoAutoBoxSize) ? 0 : 1);
    SetItemValue(dialog, kRotate, (genOpt.flags & kOrgRotateBox) ? 1 : 0);
    // The stored number is kept unclamped, because UpdateOffsets compares it with the number that
    // saving writes.
    stc_oldStructure = genOpt.structure;
    if (!OrgFrameMenuInit(dialog, kStructure, kOrgStructureMenu, Clamped(genOpt.structure, 1, 4)) ||
        !OrgFrameMenuInit(dialog, kGrouping, kOrgGroupingMenu, Clamped(genOpt.grouping, 1, 6)) ||
        !OrgFrameMenuInit(dialog, kFrame, kOrgFrameMenu, Clamped(genOpt.frame, 1, 4)))
        return 0;
    // Runs after the pop-ups have their menus and values, because both procedures read them. Of
    // the grouping styles, only style 6 limits the level menus.
    if (ItemValueOf(dialog, kGrouping) == 6) {
        OrgGroupingClick(dialog, kGrouping, nullptr);
        OrgFrameClick(dialog, kFrame, nullptr);
    }
    const int16_t units = theRuler[0];
    InitSizeSpacingCounter(dialog, kBoxSize, genOpt.spacingShown.value, units);
    InitSizeSpacingCounter(dialog, kSpacingB, genOpt.hMarginShown.value, units);
    InitSizeSpacingCounter(dialog, kSpacingA, genOpt.vMarginShown.value, units);
    return 1;
}

// Item 1 and the Show button write the settings, and any other item puts the snapshot back. A
// return of 0 means the settings were not accepted or could not be stored.
int16_t SaveOrgChartOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    OrgOptionsRec options;
    if (!ReadOptions(&options) || !ReadLevelList(&optLevelHdl, options.nodeCount))
        return 0;
    // Comes before the first write, so a refused counter value leaves the chart as it was.
    if (!CheckAllCounters(dialog))
        return 0;
    std::vector<TreeLevelInfoRec> records = optLevelHdl;
    const int16_t frame = ItemValueOf(dialog, kFrame), frameFrom = ItemValueOf(dialog, kFrameFrom);
    const int16_t grouping = ItemValueOf(dialog, kGrouping), groupFrom = ItemValueOf(dialog, kGroupFrom);
    // The item number is the level itself. From level 3 with style 2, levels 1 and 2 get shape 1
    // and the deeper ones shape 2.
    for (TreeLevelInfoRec& r : records)
        r.boxShape = r.level >= frameFrom ? frame : int16_t(1);
    for (TreeLevelInfoRec& r : records) {
        // A grouped record carries a quarter turn in its angle. Taking it out before the new type
        // is set keeps repeated saves from adding up: 0 is stored as -90, goes back to 0 here and
        // becomes -90 again if still grouped. A record that leaves the group ends at 0.
        if (r.mgrType > 1)
            r.mgrAngle = int16_t(r.mgrAngle + 90);
        r.mgrType = 1;
        if (r.level >= groupFrom + 2) {
            r.mgrType = grouping;
            if (grouping > 1)
                r.mgrAngle = int16_t(r.mgrAngle - 90);
        }
    }
    if (!records.empty())
        records[0].mgrType = 1;
    if (!StoreLevelList(records))
        return StoreFailed(snapshot, stc_shownStatus);
    optLevelHdl = records;
    if (ItemValueOf(dialog, kAutoBoxSize)) {
        // The stored sizes of part -226 are zeroed only on the change from manual to automatic,
        // one level at a time. If the size was already automatic, they are left alone.
        if (options.flags & kOrgNoAutoBoxSize)
            for (int16_t level = 1; level <= options.levelCount; ++level)
                if (ZeroSeriesXOffsets(theFormatList, int16_t(-kPartTreeBoxGraphic226), level) > 0)
                    return StoreFailed(snapshot, stc_shownStatus);
        options.flags &= ~kOrgNoAutoBoxSize;
    } else {
        options.flags |= kOrgNoAutoBoxSize;
    }
    options.flags = ItemValueOf(dialog, kRotate) ? options.flags | kOrgRotateBox : options.flags & ~kOrgRotateBox;
    // Pop-ups left alone keep a stored value they show clamped.
    if (grouping != Clamped(options.grouping, 1, 6))
        options.grouping = grouping;
    if (frame != Clamped(options.frame, 1, 4))
        options.frame = frame;
    const int16_t structure = ItemValueOf(dialog, kStructure);
    if (structure != Clamped(options.structure, 1, 4))
        options.structure = structure;
    // Must follow StoreLevelList: UpdateOffsets reads that list back from the chart and turns its
    // angles. Storing records afterwards would overwrite the turned angles with the old ones.
    if (!UpdateOffsets(options.nodeCount, options.structure))
        return 0;
    const int16_t units = theRuler[0];
    SaveSizeSpacingCounter(dialog, kBoxSize, units, &options.spacingShown, &options.spacing);
    SaveSizeSpacingCounter(dialog, kSpacingA, units, &options.vMarginShown, &options.vMargin);
    SaveSizeSpacingCounter(dialog, kSpacingB, units, &options.hMarginShown, &options.hMargin);
    if (SetFormatIfChanged(kPartOrgOptions, 0, 0, &options, sizeof options) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeOrgChartOptionsDialog(DialogDataHandle)
{
    optLevelHdl.clear();
    // These menus were made with NewMenu and the two level menus with InstallAMenu, so each kind
    // has its own removal call. The test for a handle lets this run when only some of them exist.
    for (int16_t id : {kOrgFrameMenu, kOrgStructureMenu, kOrgGroupingMenu})
        if (GetMenuHandle(id))
            RemoveUserItemMenu(id);
    for (int16_t id : {kFrameLevelMenu, kGroupLevelMenu})
        if (GetMenuHandle(id))
            RemoveAMenu(id);
}

int16_t OrgChartOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    // The window and the cleared status must be in place before the dialog runs, because the Show
    // button reads both.
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    stc_shownStatus = 0;
    return RunOptionDialog(InitOrgChartOptionsDialog, SaveOrgChartOptionsDialog, DisposeOrgChartOptionsDialog,
                           kOrgChartOptionsDialog, level, window, kTitleIndex, &stc_shownStatus);
}
