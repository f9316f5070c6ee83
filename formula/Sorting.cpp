// Sorting.cpp - the Shell sort under every item sort of the system.
#include "formula/Sorting.h"

#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/SheetLabels.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "formula/NumericRoutines.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/windows/Windows.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

int16_t DoShellSort(int16_t n, ShellCompareProc compare, ShellSwapProc swap)
{
    // The gap is computed wide: the first gap not below 32767 (88573) is past int16.
    int32_t gap = 4;
    while (gap < n)
        gap = 3 * gap + 1;
    do {
        gap /= 3;
        for (int32_t i = gap; i < n; ++i) {
            for (int32_t j = i; j >= gap; j -= gap) {
                const auto earlier = static_cast<int16_t>(j - gap);
                const auto later = static_cast<int16_t>(j);
                if (compare(earlier, later) <= 0)
                    break;
                swap(earlier, later);
            }
        }
    } while (gap > 1);
    return 0;
}

namespace {

// The sort under way.
struct SortState {
    Handle cells = nullptr;
    int16_t top = 0, left = 0, bottom = 0, right = 0;
    int16_t keys[3] = {-1, -1, -1};
    int16_t directions[3] = {kSortAscending, kSortAscending, kSortAscending};
    std::vector<int16_t> order;   // position -> row offset from top of the row now at that position
    // The key cells of each row offset, read once before the sort: the compares read no cells.
    struct KeyCell {
        uint8_t kind;
        double number;
        std::string text;
    };
    std::vector<KeyCell> keyCells[3];
};

SortState sortState;

enum CellKind : uint8_t { kKindNumber, kKindText, kKindEmpty };

void ReadKeyCells(SortState& s, int32_t n) {
    for (int k = 0; k < 3 && s.keys[k] >= 0; ++k) {
        s.keyCells[k].resize(static_cast<size_t>(n));
        const auto column = static_cast<int16_t>(s.left + s.keys[k]);
        for (int32_t i = 0; i < n; ++i) {
            SortState::KeyCell& key = s.keyCells[k][static_cast<size_t>(i)];
            CellValueRec cell;
            const bool read = CellGet(s.cells, &cell, static_cast<int16_t>(s.top + i), column) == noErr;
            key.kind = !read ? kKindEmpty : (cell.flags & kCellNumber) ? kKindNumber : (cell.flags & kCellText) ? kKindText : kKindEmpty;
            key.number = key.kind == kKindNumber ? cell.n.number : 0;
            if (key.kind == kKindText) key.text = cell.text;
        }
    }
}

}  // namespace

int16_t CSComp(int16_t a, int16_t b) {
    const SortState& s = sortState;
    const auto rowA = static_cast<size_t>(s.order[static_cast<size_t>(a)]);
    const auto rowB = static_cast<size_t>(s.order[static_cast<size_t>(b)]);
    for (int k = 0; k < 3; ++k) {
        if (s.keys[k] < 0) return 0;
        const SortState::KeyCell& x = s.keyCells[k][rowA];
        const SortState::KeyCell& y = s.keyCells[k][rowB];
        const auto kx = static_cast<CellKind>(x.kind);
        const auto ky = static_cast<CellKind>(y.kind);
        const bool descending = s.directions[k] == kSortDescending;
        int16_t result = 0;
        if (kx == ky) {
            if (kx == kKindText) result = CIntcmp(x.text.c_str(), y.text.c_str());
            else if (kx == kKindNumber) result = x.number > y.number ? 1 : x.number < y.number ? -1 : 0;
        } else if (kx == kKindEmpty || ky == kKindEmpty) {
            // Empty cells end up last whichever the direction: the sign is turned before the final negation.
            result = kx == kKindEmpty ? 1 : -1;
            if (descending) result = static_cast<int16_t>(-result);
        } else {
            result = kx == kKindText ? 1 : -1;
        }
        if (result != 0) return descending ? static_cast<int16_t>(-result) : result;
    }
    return 0;
}

void CSSwap(int16_t a, int16_t b) { std::swap(sortState.order[static_cast<size_t>(a)], sortState.order[static_cast<size_t>(b)]); }

int16_t SortData(Handle block, const CellRect& rect, int16_t key1, int16_t key2, int16_t key3, int16_t direction1,
                 int16_t direction2, int16_t direction3) {
    const int16_t top = rect.top, left = rect.left, bottom = rect.bottom, right = rect.right;
    if (!block || bottom < top || right < left || top < 0 || left < 0) return 0;
    sortState = SortState{block, top, left, bottom, right, {key1, key2, key3}, {direction1, direction2, direction3}, {}, {}};
    const int32_t n = bottom - top + 1;
    sortState.order.resize(static_cast<size_t>(n));
    std::iota(sortState.order.begin(), sortState.order.end(), int16_t{0});
    ReadKeyCells(sortState, n);
    DoShellSort(static_cast<int16_t>(n), CSComp, CSSwap);
    // Move the rows once, column by column: row top + p takes the row that stood at order[p]. Rows and
    // columns past the block's own are empty and stay so.
    const int32_t size = CellGetSize(block);
    const int32_t lastRow = std::min<int32_t>(bottom, size & 0xFFFF);
    const int32_t lastColumn = std::min<int32_t>(right, size >> 16 & 0xFFFF);
    if (lastRow >= top && lastColumn >= left) {
        // Rows past the block sort as empty rows, among the block's empty rows at the end: the block's rows
        // keep their sorted order and the empty ones close up behind them.
        std::vector<int16_t> inside;
        inside.reserve(static_cast<size_t>(lastRow - top + 1));
        for (int16_t from : sortState.order)
            if (top + from <= lastRow) inside.push_back(from);
        CellPermuteRows(block, top, left, static_cast<int16_t>(lastColumn), inside.data(), static_cast<int32_t>(inside.size()));
    }
    sortState = SortState{};
    return 0;
}

int16_t BuildColNameMenu(MenuRef menu, const CellRect& rect) {
    int16_t appended = 0;
    for (int16_t column = rect.left; column <= rect.right && column >= 0; ++column) {
        char label[256];
        GetColumnLabel(column, label);
        if (CFStringRef text = CFStringCreateWithCString(nullptr, label, kCFStringEncodingUTF8)) {
            const OSStatus r = AppendMenuItemTextWithCFString(menu, text, 0, 0, nullptr);
            CFRelease(text);
            if (r != noErr) break;
        } else {
            Str255 plain;
            plain[0] = static_cast<uint8_t>(std::strlen(label));
            std::memcpy(plain + 1, label, plain[0]);
            AppendMenuItemText(menu, plain);
        }
        ++appended;
    }
    return appended;
}

namespace {

constexpr int16_t kSortDialog = 2001;
constexpr int16_t kKeyMenu = 2001;         // "None", then the selection's column labels
constexpr int16_t kDirectionMenu = 2002;   // ascending, descending
constexpr int16_t kFirstKeyPopup = 3;      // items 3-5: the keys; 6-8: their directions
constexpr int16_t kFirstDirectionPopup = 6;

}  // namespace

int16_t SortCells(Handle block, const CellRect& rect)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kSortDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    const DialogDataHandle data = GetDialogData(dialog);
    // Each key pop-up has its own copy of the menu: the columns are appended to each.
    for (int16_t n = kFirstKeyPopup; n < kFirstKeyPopup + 3; ++n) {
        DialogItemRec* popup = DialogItem(data, n);
        if (!popup || !popup->control)
            continue;
        if (MenuRef menu = GetControlPopupMenuHandle(popup->control)) {
            BuildColNameMenu(menu, rect);
            SetControl32BitMaximum(popup->control, CountMenuItems(menu));
        }
        SetItemValue(data, n, 1);
    }
    ShowADialog(dialog);
    RunDialog(dialog);
    const bool confirmed = (**data).endItem == 1;
    int16_t keys[3], directions[3];
    for (int16_t k = 0; k < 3; ++k) {
        const DialogItemRec* key = DialogItem(data, int16_t(kFirstKeyPopup + k));
        const DialogItemRec* direction = DialogItem(data, int16_t(kFirstDirectionPopup + k));
        // The pop-up's first entry is no key, its second the rectangle's first column.
        keys[k] = key ? int16_t(key->value - 2) : -1;
        directions[k] = direction && direction->value == kSortDescending ? kSortDescending : kSortAscending;
    }
    CloseADialog(dialog);
    RemoveAMenu(kKeyMenu);
    RemoveAMenu(kDirectionMenu);
    SetPort(saved);
    if (!confirmed)
        return 1;

    CellRect sorted = rect;
    if (sorted.top == 0)
        sorted.top = 1;   // row 0 holds the column titles and is never sorted
    if (!block || sorted.bottom <= 1 || sorted.bottom < sorted.top || keys[0] < 0)
        return 0;
    // Narrowed to the last row and column holding numbers or texts: empty rows below stay at the bottom.
    Rect filled = {sorted.top, sorted.left, sorted.bottom, sorted.right};
    if (CellLastInRect(block, kCellNumber | kCellText, &filled) != 0)
        return 0;
    sorted.bottom = filled.bottom;
    sorted.right = filled.right;
    // A key past the narrowed columns reads as empty cells in every row: it orders nothing.
    SetWatch();
    HLock(block);
    SortData(block, sorted, keys[0], keys[1], keys[2], directions[0], directions[1], directions[2]);
    HUnlock(block);
    if (const DocWindow window = GetCurrentDocumentWindow()) {
        SetPortWindowPort(WindowRef(window));
        RgnHandle clip = NewRgn();
        GetClip(clip);
        const Rect wideOpen = {-32767, -32767, 32767, 32767};
        ClipRect(&wideOpen);
        InvalSelection(window);
        SetClip(clip);
        DisposeRgn(clip);
        SetPort(saved);
    }
    return 0;
}
