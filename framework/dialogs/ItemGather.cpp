// ItemGather.cpp - data-range items: a sheet column taken from the current selection, shown as its text.
#include "framework/dialogs/ItemDrawing.h"

#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLabels.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kSheetTexts = 1299;
// Rows and columns count from 0, so a sheet spans 32000 rows and 256 columns.
constexpr int16_t kLastRow = 31999;
constexpr int16_t kLastColumn = 255;

// String index of 'STR#' 1299 as a C format (at most 63 bytes of it used).
std::string Format(int16_t index)
{
    Str255 text{};
    QVGetIndString(text, kSheetTexts, index);
    return std::string(reinterpret_cast<const char*>(text + 1), std::min<size_t>(text[0], 63));
}

// printf of a format taken from the resources, given exactly the arguments its one conversion names.
template <typename T>
std::string Formatted(const std::string& format, T value)
{
    // Longer output is cut to 63 bytes and its zero.
    char out[64] = {};
    // The format is ours (a resource of the bundle) and takes one argument of the type given.
    std::snprintf(out, sizeof out, format.c_str(), value);
    return out;
}

}  // namespace

// The caller's buffer must hold 256 bytes, a length byte and up to 255 of text. A null range gives
// an empty text.
void ConvertRangeToText(const SheetRange* range, unsigned char* out)
{
    out[0] = 0;
    if (!range)
        return;
    char left[256] = {}, right[256] = {};
    GetColumnLabel(range->cells.left, left);
    GetColumnLabel(range->cells.right, right);
    std::string text = Formatted(Format(12), int(range->sheet + 1)).substr(0, 63);
    std::string body;
    // The whole-column test comes first, so bit 0 of flags wins whatever the rows say. This form
    // names only the left column, and the whole-row form only the top row: rows from 4 across
    // columns 0 to 255 give string 14 with 5.
    if ((range->cells.top == 0 && range->cells.bottom == kLastRow) || (range->flags & 1)) {
        body = Formatted(Format(13), static_cast<const char*>(left));
    } else if (range->cells.left != 0 || range->cells.right != kLastColumn) {
        char b[96] = {};
        std::snprintf(b, sizeof b, "[%s%d:%s%d]", left, range->cells.top + 1, right, range->cells.bottom + 1);
        body = b;
    } else {
        body = Formatted(Format(14), int(range->cells.top + 1));
    }
    // Prefix and body are at most 63 bytes each, so the total of 126 fits a length byte.
    text += body.substr(0, 63);
    out[0] = uint8_t(std::min<size_t>(text.size(), 255));
    std::memcpy(out + 1, text.data(), out[0]);
}

int16_t DrawGatherItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & kItemFlagHidden) || (update && !Intersect(&item->rect, update)))
        return 0;
    // A value of 0x00020004 means sheet id 3, column 2. Storing the id plus 1 lets 0 mean empty
    // while sheet 0 can still be named.
    const uint16_t sheet = uint16_t(item->value & 0xFFFF);
    unsigned char text[256] = {};
    if (sheet != 0) {
        SheetRange range{};
        range.sheet = int16_t(sheet - 1);
        // Bit 0 asks for the whole column, so the rows and the right column may stay zero.
        range.flags = 1;
        range.cells.left = int16_t(uint32_t(item->value) >> 16);
        ConvertRangeToText(&range, text);
    }
    item = DialogItem(data, n);
    // The text is stored in the item because DrawStaticItem draws from there; an empty range
    // clears the old text.
    item->text[0] = uint8_t(std::min<int>(text[0], kDialogItemTextMax));
    std::memcpy(item->text + 1, text + 1, item->text[0]);
    // The visibility and update tests were made above, hence the null update.
    DrawStaticItem(data, n, nullptr);
    const Rect r = DialogItem(data, n)->rect;
    FrameRect(&r);
    return 1;
}

int16_t GatherClick(DialogDataHandle data, int16_t n, ClickRec*)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & (kItemFlagHidden | kItemFlagDisabled)))
        return 0;
    Handle notebook = GetCurrentNoteBook();
    const SheetRec* sheet = notebook ? CurrentSheet(notebook) : nullptr;
    // Sheet id 3 with left column 2 becomes 4 | 2 << 16 = 0x00020004, which DrawGatherItem
    // unpacks. The uint16_t casts keep a negative number from spilling into the other half.
    // Without a current sheet the old value stays and is redrawn.
    if (sheet)
        item->value = int32_t(uint32_t(uint16_t(sheet->id + 1)) | (uint32_t(uint16_t(sheet->selection.left)) << 16));
    const Rect r = item->rect;
    SetPortWindowPort((**data).window);
    EraseRect(&r);
    DrawGatherItem(data, n, &r);
    return 0;
}
