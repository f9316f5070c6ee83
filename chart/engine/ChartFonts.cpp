// ChartFonts.cpp - the font walk, the attribute expansion and the switched copy of chart format lists.
//
// Walks name records by their list offsets and sub-lists by positions. The font walk changes records in
// place and never resizes, so its offsets hold for the whole walk; the expansion and the copies resize, so
// they look every position up again after each change.
#include "chart/engine/ChartFonts.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TreeExceptions.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "drawing/core/FontRefs.h"
#include "framework/Utilities.h"
#include "shell/preferences/Preferences.h"
#include "UI_Sources/UIFile/OldFormatBlocks.h"

#include <cstring>

// While non-zero, the font walk gives text records the preferences' chart font instead of mapping
// their own, under the conditions tested in TakesPrefsFont.
int16_t chartFromNewChart = 0;

namespace {

constexpr int32_t kMaskSize = 4;          // the attribute mask in front of a per-point exception
constexpr int32_t kOldBlockSize = 16;     // attribute blocks before revision 4
constexpr int32_t kBlockGrowth = int32_t(sizeof(TextElement)) - kOldBlockSize;   // 14
constexpr int32_t kMaxCopyBuffer = 1000;  // larger items are copied through a handle

// Symbol parts are excluded and so keep their own font. A missing preferences handle, or a
// non-zero templateFonts, also turns the replacement off.
bool TakesPrefsFont(int16_t symbolPart)
{
    return chartFromNewChart && !symbolPart && currentPrefs && (**currentPrefs).templateFonts == 0;
}

// The record at offset of list must hold a whole TextElement after skip bytes.
bool FixTextAt(Handle list, int32_t recordOffset, int32_t skip, Handle fontMap, int16_t symbolPart)
{
    // Callers pass on what RecordOffset answers without testing it, so its 0 for a missing or
    // short record is refused here. With a 30-byte TextElement, a record at 100 with a 4-byte mask
    // needs a list of at least 134 bytes.
    if (!IsValidHdl(list) || recordOffset <= 0 || recordOffset + skip + int32_t(sizeof(TextElement)) > GetHandleSize(list))
        return false;
    TextElement text;
    std::memcpy(&text, *list + recordOffset + skip, sizeof text);
    // The preferences font wins over both other cases. Otherwise a map means the font id is
    // translated, and no map means it is handed to AddAFont, which is what SaveChartFonts relies
    // on.
    if (TakesPrefsFont(symbolPart)) {
        // Only these four attributes are replaced; the other fields of the record keep their
        // values.
        const TextElement& prefs = (**currentPrefs).chartText;
        text.font = prefs.font;
        text.size = prefs.size;
        text.style = prefs.style;
        text.alignment = prefs.alignment;
    } else if (fontMap) {
        text.font = FixAFont(text.font, fontMap);
    } else {
        AddAFont(text.font);
    }
    // Written back at the same size, so the offsets the walk holds are still good.
    std::memcpy(*list + recordOffset + skip, &text, sizeof text);
    return true;
}

// The list offset of item key of the sub-list at position, when it is a record of at least minSize bytes.
int32_t RecordOffset(Handle list, int32_t position, int16_t key, int32_t minSize)
{
    // GetItemOffset counts from the start of the sub-list, so the position is added to reach the
    // record from the start of the block: a sub-list at 200 with an item at 36 gives 236. The 0
    // for a missing or short record is returned without that sum.
    const int32_t offset = GetItemOffset(list, position, key);
    if (offset == 0 || GetItemSize(list, position, key) < minSize)
        return 0;
    return position + offset;
}

}  // namespace

int16_t FixASeriesFont(Handle formatList, int32_t recordOffset, Handle fontMap, int16_t symbolPart)
{
    FixTextAt(formatList, recordOffset, 0, fontMap, symbolPart);
    return 0;
}

int16_t FixAnExceptionFont(Handle formatList, int32_t recordOffset, Handle fontMap, int16_t symbolPart)
{
    // The text record of a per-point exception starts behind its attribute mask, so the mask is
    // skipped and left unchanged.
    FixTextAt(formatList, recordOffset, kMaskSize, fontMap, symbolPart);
    return 0;
}

// Goes down up to three levels: parts, then series, then categories. At each level a negative key
// leads to a sub-list, while other keys hold a record.
int16_t FixAChartFormat(Handle formatList, Handle fontMap)
{
    // The general part is read first because IsTreeID needs the chart type. A list without it is
    // left untouched.
    GeneralRec general{};
    if (!IsValidHdl(formatList) || GetListItem(formatList, 0, kPartGeneral, &general, sizeof general) != noErr)
        return 0;
    const int32_t textSize = int32_t(sizeof(TextElement));
    // Starts at the lowest 16-bit key so that the negative part ids are walked as well as the
    // positive ones.
    int16_t part = -32768;
    while (GetNextOffset(formatList, 0, &part) != 0) {
        if (!IsTextID(part))
            continue;
        const int16_t symbol = IsSymbolID(part);
        // By-value and tree parts are handed to their own walkers before the sign of the id is
        // looked at, so the series and category steps below do not treat them as ordinary parts.
        if (IsByValueException(part)) {
            ByValueFontFixup(formatList, part, fontMap);
            continue;
        }
        if (IsTreeID(part, general.chartType)) {
            TreeIDFontFixup(formatList, part, fontMap);
            continue;
        }
        if (part > 0) {
            FixASeriesFont(formatList, RecordOffset(formatList, 0, part, textSize), fontMap, symbol);
            continue;
        }
        const int32_t seriesList = GetItemOffset(formatList, 0, part);
        int16_t series = -32768;
        while (seriesList && GetNextOffset(formatList, seriesList, &series) != 0) {
            if (series >= 0) {
                FixASeriesFont(formatList, RecordOffset(formatList, seriesList, series, textSize), fontMap, symbol);
                continue;
            }
            // Positions are sums of relative offsets: the part's sub-list plus the series' offset
            // within it.
            const int32_t categoryList = seriesList + GetItemOffset(formatList, seriesList, series);
            // Type 0 is an item that is not a list, so there are no categories to walk in it.
            if (GetListType(formatList, seriesList, series) == 0)
                continue;
            const bool exceptions = IsLevel3Exception(part);
            int16_t category = -32768;
            while (GetNextOffset(formatList, categoryList, &category) != 0) {
                // Level 3 exceptions carry the mask in front of the text, so a record must be 4
                // bytes longer to qualify.
                if (exceptions)
                    FixAnExceptionFont(formatList, RecordOffset(formatList, categoryList, category, kMaskSize + textSize),
                                       fontMap, symbol);
                else
                    FixASeriesFont(formatList, RecordOffset(formatList, categoryList, category, textSize), fontMap, symbol);
            }
        }
    }
    return 0;
}

int16_t FixChartFonts(Handle fontMap)
{
    Handle charts = GetChartList();
    if (!charts)
        return 0;
    int16_t id = -32768;
    while (GetNextOffset(charts, 0, &id) != 0) {
        ChartListRec chart{};
        if (GetListItem(charts, 0, id, &chart, sizeof chart) != noErr)
            continue;
        // The format list is checked before the walk follows its offsets. A chart that fails is
        // passed over and the others are still done.
        if (!IsValidHdl(chart.formatList) || ListSanity(chart.formatList, 0, 1) != noErr)
            continue;
        // The chart record here is a copy, but its format list handle is the real one, so the
        // changes need no writing back to the chart list.
        FixAChartFormat(chart.formatList, fontMap);
    }
    return 0;
}

// A null map is what selects the saving case in FixTextAt.
int16_t SaveChartFonts() { return FixChartFonts(nullptr); }

int16_t SetChartFonts(Handle fontMap) { return FixChartFonts(fontMap); }

// ---- Attribute expansion ------------------------------------------------------------------------------

OSErr ExpandTheItem(Handle formatList, int32_t position, int16_t key, int16_t revision, int16_t hasMask,
                    int16_t textPart)
{
    if (revision >= 3)
        return noErr;
    const int32_t size = GetItemSize(formatList, position, key);
    const int32_t mask = hasMask ? kMaskSize : 0;
    // Items too short to hold an old block, and items that are themselves lists, are left alone
    // and count as success.
    if (size < mask + kOldBlockSize || GetListType(formatList, position, key) != 0)
        return noErr;
    // Grown before the pointer is taken, since resizing may move the block.
    if (OSErr err = SetItemSize(formatList, position, key, size + kBlockGrowth); err != noErr)
        return err;
    Ptr record = GetListItemPtr(formatList, position, key, size + kBlockGrowth);
    if (!record)
        return ListError;
    // The old block is kept aside because the new one is written over part of the place it
    // occupied.
    uint8_t old[kOldBlockSize];
    std::memcpy(old, record + mask, sizeof old);
    // Opens a 14-byte gap behind the mask. A 24-byte item with a mask grows to 38: bytes 4 to 23
    // move to 18 to 37, the new 30-byte block fills 4 to 33, and the 4 bytes that followed the old
    // block end up right behind it.
    std::memmove(record + mask + kBlockGrowth, record + mask, size_t(size - mask));
    if (textPart)
        ExpandTextInfo(old, reinterpret_cast<TextElement*>(record + mask));
    else
        ExpandGraphicInfo(old, reinterpret_cast<GraphicElement*>(record + mask));
    return noErr;
}

OSErr ExpandFormatItems(Handle formatList, int16_t revision)
{
    if (revision >= 4)
        return noErr;
    // A larger blocking factor is set while many items grow by a few bytes each, and a small one
    // is set at the end.
    SetListBlockingFactor(formatList, 0, 1024);
    int16_t part = -32768;
    while (GetNextOffset(formatList, 0, &part) != 0) {
        const int16_t text = IsTextID(part);
        if (!text && !IsGraphicID(part))
            continue;
        if (part > 0) {
            if (OSErr err = ExpandTheItem(formatList, 0, part, revision, 0, text); err != noErr)
                return err;
            continue;
        }
        int16_t series = -32768;
        while (true) {
            // Looked up on every pass, because expanding an item can shift whatever lies behind
            // it. Only the keys are carried from one pass to the next.
            const int32_t seriesList = GetItemOffset(formatList, 0, part);
            if (seriesList == 0 || GetNextOffset(formatList, seriesList, &series) == 0)
                break;
            if (series >= 0) {
                if (OSErr err = ExpandTheItem(formatList, seriesList, series, revision, 0, text); err != noErr)
                    return err;
                continue;
            }
            if (GetListType(formatList, seriesList, series) == 0)
                continue;
            int16_t category = -32768;
            while (true) {
                // Both levels are found again from their keys, as the last expansion may have
                // moved either list.
                const int32_t from = GetItemOffset(formatList, 0, part);
                const int32_t categoryList = from + GetItemOffset(formatList, from, series);
                if (GetNextOffset(formatList, categoryList, &category) == 0)
                    break;
                // Records at this level are expanded as masked ones, so the 4 bytes in front stay
                // in place.
                if (OSErr err = ExpandTheItem(formatList, categoryList, category, revision, 1, text); err != noErr)
                    return err;
            }
        }
    }
    SetListBlockingFactor(formatList, 0, 2);
    return noErr;
}

// ---- Switched copies ----------------------------------------------------------------------------------

OSErr CopyFormats(Handle source, int32_t sourcePosition, int16_t key, Handle destination,
                  int32_t destinationPosition, int16_t newKey)
{
    // The sign of the key tells data from a sub-list, and newKey must have the same sign. A change
    // of sign is refused with 1, since the copy would be read as the other kind.
    if (key > 0) {
        if (newKey <= 0)
            return 1;
        const int32_t size = GetItemSize(source, sourcePosition, key);
        if (size <= 0)
            return ListError;
        // Small items go through a stack buffer, which saves making and disposing a handle for
        // each.
        if (size <= kMaxCopyBuffer) {
            uint8_t buffer[kMaxCopyBuffer];
            if (OSErr err = GetListItem(source, sourcePosition, key, buffer, size); err != noErr)
                return err;
            return SetListItem(destination, destinationPosition, newKey, buffer, size);
        }
        Handle copy = GetListItemHandle(source, sourcePosition, key);
        if (!copy)
            return 1;
        const OSErr err = SetListItemHandle(destination, destinationPosition, newKey, copy);
        // The handle is this method's own and is disposed whether or not the store succeeded.
        DisposeHandle(copy);
        return err;
    }
    if (newKey >= 0)
        return 1;
    const int32_t from = GetItemOffset(source, sourcePosition, key);
    if (from == 0)
        return ListError;
    const int16_t kind = GetListType(source, sourcePosition, key);
    if (NewListItem(destination, destinationPosition, kind, newKey) == 0)
        return ListError;
    // Only descendants of the new sub-list change below: its position and the source's stay put.
    const int32_t to = destinationPosition + GetItemOffset(destination, destinationPosition, newKey);
    int16_t item = -32768;
    // Below the renamed level the items keep their keys, so each is passed as both key and newKey.
    while (GetNextOffset(source, sourcePosition + from, &item) != 0)
        if (OSErr err = CopyFormats(source, sourcePosition + from, item, destination, to, item); err != noErr)
            return err;
    return noErr;
}

OSErr SwitchFormatSeries(Handle source, Handle destination, int16_t partId, int16_t a, int16_t b)
{
    const int32_t from = GetItemOffset(source, 0, partId);
    if (from == 0)
        return ListError;
    if (NewListItem(destination, 0, GetListType(source, 0, partId), partId) == 0)
        return ListError;
    int16_t key = -32768;
    while (GetNextOffset(source, from, &key) != 0) {
        // Data keys and sub-list keys are exchanged alike. With a at 1 and b at 3, key 1 becomes
        // 3, -1 becomes -3, and 2 stays 2.
        int16_t newKey = key;
        if (key == a)
            newKey = b;
        else if (key == b)
            newKey = a;
        else if (key == -a)
            newKey = int16_t(-b);
        else if (key == -b)
            newKey = int16_t(-a);
        // Found again for each item, as the copy before it has changed the destination.
        const int32_t to = GetItemOffset(destination, 0, partId);
        if (OSErr err = CopyFormats(source, from, key, destination, to, newKey); err != noErr)
            return err;
    }
    return noErr;
}

// Builds a new list and leaves the source unchanged. The caller owns the result; null means the
// source was no valid handle or a copy failed.
Handle CopySwitchedFormat(Handle formatList, int16_t a, int16_t b)
{
    if (!IsValidHdl(formatList))
        return nullptr;
    Handle copy = NewListHandle(GetListType(formatList, 0, 0));
    if (!copy)
        return nullptr;
    int16_t part = -32768;
    while (GetNextOffset(formatList, 0, &part) != 0) {
        // A flip part kept as one chart-wide record (a positive id) has no axis keys to exchange.
        const OSErr err = (part < 0 && IsFlipID(part)) ? SwitchFormatSeries(formatList, copy, part, a, b)
                                                       : CopyFormats(formatList, 0, part, copy, 0, part);
        if (err != noErr) {
            // A partly filled copy is not handed out; it is disposed at the first error.
            DisposeHandle(copy);
            return nullptr;
        }
    }
    return copy;
}
