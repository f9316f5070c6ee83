// Lists.cpp - the List Manager's cells, selection, drawing and clicks, and its definition registry.
#include "toolbox/lists/Lists.h"

#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Keeps the cells of a list as one run of bytes beside an array of 16-bit entries that give each
// cell's start and its selected state. Edits to contents or shape unpack both into a grid, change
// that and pack it again, while selection changes rewrite the entries alone. Drawing and
// highlighting of cells pass through Show, which sets up port and clip and calls the list's
// definition procedure. Clicks end in the same selection helpers, so stored state and screen
// change together. Calls on an invalid list do nothing or give an empty answer.
constexpr uint16_t kSelectedBit = 0x8000;
// The low 15 bits of an entry are a byte offset and the top bit is the selection: 0x8005 is a
// selected cell that starts at byte 5. All cells together can therefore hold at most 32767 bytes.
constexpr uint16_t kOffsetMask = 0x7FFF;

// Built on first use, so a definition can be registered even during static initialization. All
// lists share the one map.
std::map<int16_t, ListDefUPP>& Registry()
{
    static std::map<int16_t, ListDefUPP> registry;
    return registry;
}

// The standard definition: the cell's text from its left, a selected cell inverted.
void StandardDefinition(int16_t message, Boolean selected, Rect* rect, Cell, int16_t offset, int16_t length,
                        ListHandle list)
{
    if (message == lDrawMsg) {
        // The order matters: erasing clears the old text and any old highlight, then the text is
        // drawn, and the inversion comes last so that it covers both.
        EraseRect(rect);
        if (length > 0) {
            FontInfo info{};
            GetFontInfo(&info);
            // MoveTo sets the baseline, so the ascent is added to the top of the cell; the text
            // starts 4 pixels in.
            MoveTo(int16_t(rect->left + 4), int16_t(rect->top + info.ascent));
            // DrawText gets a raw pointer into the block, so the block is locked to keep it from
            // moving during the call.
            HLock((**list).cells);
            DrawText(*(**list).cells + offset, 0, length);
            HUnlock((**list).cells);
        }
        if (selected)
            InvertRect(rect);
    } else if (message == lHiliteMsg) {
        // Inverting twice restores the cell, so the same message turns the highlight on and off.
        // It must be sent exactly once for each change of state.
        InvertRect(rect);
    }
}

bool Valid(ListHandle list) { return list && IsValidHandleId(Handle(list)); }

// The bottom and right bounds serve directly as counts because StoreGrid always writes bounds that
// start at 0, 0.
int16_t Rows(ListHandle list) { return (**list).dataBounds.bottom; }
int16_t Columns(ListHandle list) { return (**list).dataBounds.right; }

// To be checked before IndexOf, which would turn a cell outside the list into the index of another
// cell or one past the array.
bool InList(ListHandle list, Cell c)
{
    return c.v >= 0 && c.h >= 0 && c.v < Rows(list) && c.h < Columns(list);
}

// Cells are numbered row by row: with 3 columns, row 2 column 1 is 7. The product is 32-bit
// because rows times columns can exceed 16 bits.
int32_t IndexOf(ListHandle list, Cell c) { return int32_t(c.v) * Columns(list) + c.h; }

// The entries as a vector (a copy) and back: cell arrays are small, and the copy keeps every edit simple.
std::vector<uint16_t> Entries(ListHandle list)
{
    // The count comes from the block's size and is one more than the number of cells, because of
    // the closing entry StoreGrid adds.
    const size_t n = size_t(GetHandleSize(Handle((**list).cellArray))) / 2;
    std::vector<uint16_t> v(n);
    if (n)
        std::memcpy(v.data(), *(**list).cellArray, n * 2);
    return v;
}

bool StoreEntries(ListHandle list, const std::vector<uint16_t>& v)
{
    Handle h((**list).cellArray);
    SetHandleSize(h, Size(v.size() * 2));
    if (MemError() != noErr)
        return false;
    // The block may have moved while it was resized, so the pointer is fetched again through the
    // handle.
    if (!v.empty())
        std::memcpy(*(**list).cellArray, v.data(), v.size() * 2);
    return true;
}

// One cell unpacked, with its own copy of the bytes. A value-initialized one is empty and not
// selected, which is what new rows and columns are filled with.
struct CellBytes {
    std::vector<uint8_t> data;
    bool selected;
};

// The cells as a grid of byte strings, and back: rows and columns are inserted and deleted on it.
std::vector<std::vector<CellBytes>> Grid(ListHandle list)
{
    const std::vector<uint16_t> e = Entries(list);
    std::vector<std::vector<CellBytes>> grid(size_t(Rows(list)), std::vector<CellBytes>(size_t(Columns(list))));
    const auto* bytes = reinterpret_cast<const uint8_t*>(*(**list).cells);
    for (int16_t r = 0; r < Rows(list); ++r)
        for (int16_t c = 0; c < Columns(list); ++c) {
            const size_t i = size_t(r) * size_t(Columns(list)) + size_t(c);
            // A cell ends where the next one starts, and the closing entry serves the last cell.
            // Cells "ab", "" and "cde" have the offsets 0, 2, 2 and 5.
            const uint16_t from = e[i] & kOffsetMask, to = e[i + 1] & kOffsetMask;
            grid[size_t(r)][size_t(c)] = {std::vector<uint8_t>(bytes + from, bytes + to), (e[i] & kSelectedBit) != 0};
        }
    return grid;
}

// Rebuilds both blocks from the grid. Rows and columns are passed in because a grid without rows
// cannot tell how many columns the list has.
bool StoreGrid(ListHandle list, const std::vector<std::vector<CellBytes>>& grid, int16_t rows, int16_t columns)
{
    std::vector<uint8_t> all;
    std::vector<uint16_t> e;
    for (const auto& row : grid)
        for (const CellBytes& cell : row) {
            // The size limit is checked while packing into local vectors, so a grid that is too
            // large is refused before the list is touched.
            if (all.size() + cell.data.size() > kOffsetMask)
                return false;
            e.push_back(uint16_t(all.size() | (cell.selected ? kSelectedBit : 0)));
            all.insert(all.end(), cell.data.begin(), cell.data.end());
        }
    // The closing entry holds the total length and no selected bit. An empty list still has this
    // one entry.
    e.push_back(uint16_t(all.size()));
    Handle cells = (**list).cells;
    SetHandleSize(cells, Size(all.size()));
    // MemError is read before StoreEntries runs, because the resize in there would replace its
    // value.
    if (MemError() != noErr || !StoreEntries(list, e))
        return false;
    if (!all.empty())
        std::memcpy(*(**list).cells, all.data(), all.size());
    (**list).dataBounds = {0, 0, rows, columns};
    return true;
}

void CallDefinition(ListHandle list, int16_t message, Boolean selected, Rect* rect, Cell cell, int16_t offset,
                    int16_t length)
{
    if (ListDefUPP def = (**list).listDefProc)
        def(message, selected, rect, cell, offset, length, list);
}

// Draws or highlights one shown cell in the list's port, clipped to the view.
void Show(ListHandle list, Cell cell, int16_t message)
{
    // With drawing off, selection changes are still stored by SetSelected; only the screen is left
    // alone.
    if (!(**list).drawIt || !InList(list, cell))
        return;
    Rect r{};
    LRect(&r, cell, list);
    // LRect gives an empty rectangle for a cell scrolled out of view. Leaving here, before the
    // port is switched, means there is nothing to restore.
    if (EmptyRect(&r))
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort((**list).port);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    Rect view = (**list).rView;
    // The last row or column can reach past the view, and the clip keeps its drawing inside.
    ClipRect(&view);
    int16_t offset = 0, length = 0;
    LGetCellDataLocation(&offset, &length, cell, list);
    const bool selected = (Entries(list)[size_t(IndexOf(list, cell))] & kSelectedBit) != 0;
    const bool hilite = message == lHiliteMsg;
    // With lNoNilHilite set, an empty cell is not highlighted, though its selected bit has already
    // changed.
    if (!(hilite && ((**list).selFlags & lNoNilHilite) && length == 0))
        CallDefinition(list, message, selected, &r, cell, offset, length);
    // The clip belongs to the list's port, so it is put back while that port is still current, and
    // the caller's port after it.
    SetClip(clip);
    DisposeRgn(clip);
    SetPort(saved);
}

void SetSelected(ListHandle list, Cell cell, bool on)
{
    std::vector<uint16_t> e = Entries(list);
    uint16_t& entry = e[size_t(IndexOf(list, cell))];
    // An unchanged cell must not reach Show: highlighting inverts, so a second call would remove
    // the highlight of a cell that is still selected.
    if (bool(entry & kSelectedBit) == on)
        return;
    entry = uint16_t(on ? entry | kSelectedBit : entry & ~kSelectedBit);
    // Stored before Show, which reads the bit back from the list to tell the definition whether
    // the cell is selected.
    StoreEntries(list, e);
    Show(list, cell, lHiliteMsg);
}

// Visits every cell, but only those whose state changes are redrawn. If keep lies outside the
// list, the whole selection is cleared.
void SelectOnly(ListHandle list, Cell keep)
{
    for (int16_t r = 0; r < Rows(list); ++r)
        for (int16_t c = 0; c < Columns(list); ++c)
            SetSelected(list, Cell{r, c}, r == keep.v && c == keep.h);
}

ListHandle Make(const Rect* rView, const ListBounds* dataBounds, Point cellSize, ListDefUPP def, int16_t id,
                WindowRef window, Boolean drawIt, Boolean hasGrow)
{
    // Reversed bounds are refused, while equal edges are allowed and make a list without rows or
    // columns. A null def, as for an unregistered id, also ends here.
    if (!rView || !dataBounds || !def || !IsValidWindowRef(window) || dataBounds->bottom < dataBounds->top ||
        dataBounds->right < dataBounds->left)
        return nullptr;
    // The record starts zeroed, so selection flags, refCon and click loop need no setting below.
    ListHandle list(NewHandleClear(sizeof(ListRec)));
    if (!list)
        return nullptr;
    (**list).rView = *rView;
    (**list).port = window;
    (**list).cellSize = cellSize;
    const int16_t width = int16_t(rView->right - rView->left), height = int16_t(rView->bottom - rView->top);
    // A missing width shares the view among the columns: 200 pixels over 3 columns gives 66. The
    // minimum of 1 matters because the visible range and LClick divide by the cell size.
    if (cellSize.h <= 0)
        (**list).cellSize.h = int16_t(std::max<int>(1, dataBounds->right > dataBounds->left
                                                           ? width / (dataBounds->right - dataBounds->left)
                                                           : width));
    // A missing height becomes one line of text, again at least 1 pixel.
    if (cellSize.v <= 0) {
        FontInfo info{};
        GetFontInfo(&info);
        (**list).cellSize.v = int16_t(std::max(1, info.ascent + info.descent + info.leading));
    }
    (**list).lastClick = Cell{-1, -1};
    (**list).drawIt = drawIt;
    (**list).hasGrow = hasGrow;
    (**list).lActive = true;
    (**list).definitionID = id;
    (**list).listDefProc = def;
    (**list).cells = NewHandle(0);
    (**list).cellArray = THandle<uint16_t>(NewHandle(0));
    // Only the size of the given bounds is kept: rows 5 to 8 become 3 rows numbered from 0.
    const int16_t rows = int16_t(dataBounds->bottom - dataBounds->top);
    const int16_t columns = int16_t(dataBounds->right - dataBounds->left);
    const std::vector<std::vector<CellBytes>> grid(size_t(rows), std::vector<CellBytes>(size_t(columns), CellBytes{}));
    if (!(**list).cells || !(**list).cellArray || !StoreGrid(list, grid, rows, columns)) {
        // The data blocks go before the record, since their handles are read from it.
        DisposeHandle((**list).cells);
        DisposeHandle(Handle((**list).cellArray));
        DisposeHandle(Handle(list));
        return nullptr;
    }
    (**list).visible = {0, 0, int16_t(height / (**list).cellSize.v + (height % (**list).cellSize.v ? 1 : 0)),
                        int16_t(width / (**list).cellSize.h + (width % (**list).cellSize.h ? 1 : 0))};
    // The definition hears of the list only now, when cells, bounds and visible range are all in
    // place for it to read.
    Rect none{};
    CallDefinition(list, lInitMsg, false, &none, Cell{0, 0}, 0, 0);
    return list;
}

}  // namespace

OSStatus RegisterListDefinition(int16_t id, ListDefUPP proc)
{
    // Id 0 is reserved for the standard definition, which FindListDefinition returns without
    // looking in the map.
    if (id == 0)
        return paramErr;
    // Registering an id again replaces its procedure, and null removes it. Lists already made keep
    // the procedure stored in their record.
    if (proc)
        Registry()[id] = proc;
    else
        Registry().erase(id);
    return noErr;
}

ListDefUPP FindListDefinition(int16_t id)
{
    if (id == 0)
        return StandardDefinition;
    const auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : found->second;
}

ListHandle LNew(const Rect* rView, const ListBounds* dataBounds, Point cellSize, int16_t theProc, WindowRef window,
                Boolean drawIt, Boolean hasGrow, Boolean, Boolean)
{
    return Make(rView, dataBounds, cellSize, FindListDefinition(theProc), theProc, window, drawIt, hasGrow);
}

OSStatus CreateCustomList(const Rect* rView, const ListBounds* dataBounds, Point cellSize, const ListDefSpec* def,
                          WindowRef window, Boolean drawIt, Boolean hasGrow, Boolean, Boolean, ListHandle* outList)
{
    if (!outList || !def)
        return paramErr;
    // A user definition without a procedure passes null to Make, which refuses it, so the caller
    // gets a null list and paramErr.
    ListDefUPP proc = def->defType == kListDefStandardTextType ? StandardDefinition : def->userProc;
    *outList = Make(rView, dataBounds, cellSize, proc, -1, window, drawIt, hasGrow);
    return *outList ? OSStatus(noErr) : OSStatus(paramErr);
}

void LDispose(ListHandle list)
{
    if (!Valid(list))
        return;
    Rect none{};
    // Sent while the cells still exist, so the definition can read them a last time. The record is
    // freed last because it holds the other two handles.
    CallDefinition(list, lCloseMsg, false, &none, Cell{0, 0}, 0, 0);
    DisposeHandle((**list).cells);
    DisposeHandle(Handle((**list).cellArray));
    DisposeHandle(Handle(list));
}

int16_t LAddRow(int16_t count, int16_t rowNum, ListHandle list)
{
    // Row numbers are 16-bit, so the total may not pass 32767.
    if (!Valid(list) || count <= 0 || int32_t(Rows(list)) + count > INT16_MAX)
        return -1;
    auto grid = Grid(list);
    // A position outside the list is moved to the nearest end: row 99 in a list of 5 rows appends
    // at 5. The row actually used is returned.
    const int16_t at = int16_t(std::clamp<int>(rowNum, 0, Rows(list)));
    grid.insert(grid.begin() + at, size_t(count), std::vector<CellBytes>(size_t(Columns(list))));
    // Nothing is drawn here, so the new rows show only after a later LUpdate or LDraw.
    if (!StoreGrid(list, grid, int16_t(Rows(list) + count), Columns(list)))
        return -1;
    return at;
}

int16_t LAddColumn(int16_t count, int16_t colNum, ListHandle list)
{
    if (!Valid(list) || count <= 0 || int32_t(Columns(list)) + count > INT16_MAX)
        return -1;
    auto grid = Grid(list);
    const int16_t at = int16_t(std::clamp<int>(colNum, 0, Columns(list)));
    // Without rows this loop does nothing, yet the new column count is kept, because StoreGrid
    // receives it separately.
    for (auto& row : grid)
        row.insert(row.begin() + at, size_t(count), CellBytes{});
    if (!StoreGrid(list, grid, Rows(list), int16_t(Columns(list) + count)))
        return -1;
    return at;
}

void LDelRow(int16_t count, int16_t rowNum, ListHandle list)
{
    // The row must exist even when count is 0, the request to delete every row; on an empty list
    // the call therefore returns here.
    if (!Valid(list) || rowNum < 0 || rowNum >= Rows(list) || count < 0)
        return;
    auto grid = Grid(list);
    const int16_t from = count == 0 ? 0 : rowNum;
    // The count is cut at the end of the list: 5 rows from row 8 of 10 deletes 2. The rows that
    // move up keep their selection, which travels with the cells in the grid.
    const int16_t n = count == 0 ? Rows(list) : int16_t(std::min<int>(count, Rows(list) - rowNum));
    grid.erase(grid.begin() + from, grid.begin() + from + n);
    StoreGrid(list, grid, int16_t(Rows(list) - n), Columns(list));
}

void LDelColumn(int16_t count, int16_t colNum, ListHandle list)
{
    if (!Valid(list) || colNum < 0 || colNum >= Columns(list) || count < 0)
        return;
    auto grid = Grid(list);
    const int16_t from = count == 0 ? 0 : colNum;
    // A count of 0 removes every column but leaves the number of rows as it was.
    const int16_t n = count == 0 ? Columns(list) : int16_t(std::min<int>(count, Columns(list) - colNum));
    for (auto& row : grid)
        row.erase(row.begin() + from, row.begin() + from + n);
    StoreGrid(list, grid, Rows(list), int16_t(Columns(list) - n));
}

void LSetCell(const void* dataPtr, int16_t dataLen, Cell cell, ListHandle list)
{
    // A null pointer is accepted with length 0, which is how LClrCell empties a cell.
    if (!Valid(list) || !InList(list, cell) || dataLen < 0 || (dataLen > 0 && !dataPtr))
        return;
    auto grid = Grid(list);
    const auto* bytes = static_cast<const uint8_t*>(dataPtr);
    // Only the bytes are replaced; the cell stays selected if it was.
    grid[size_t(cell.v)][size_t(cell.h)].data.assign(bytes, bytes + dataLen);
    // If the new total would pass the 32767-byte limit, the old contents stay and nothing is
    // redrawn.
    if (StoreGrid(list, grid, Rows(list), Columns(list)))
        Show(list, cell, lDrawMsg);
}

void LClrCell(Cell cell, ListHandle list) { LSetCell(nullptr, 0, cell, list); }

void LGetCellDataLocation(int16_t* offset, int16_t* len, Cell cell, ListHandle list)
{
    // An offset of -1 marks a bad list or cell and sets it apart from an empty cell, which has a
    // real offset and length 0.
    int16_t o = -1, l = 0;
    if (Valid(list) && InList(list, cell)) {
        const std::vector<uint16_t> e = Entries(list);
        const size_t i = size_t(IndexOf(list, cell));
        o = int16_t(e[i] & kOffsetMask);
        l = int16_t((e[i + 1] & kOffsetMask) - o);
    }
    if (offset)
        *offset = o;
    if (len)
        *len = l;
}

void LGetCell(void* dataPtr, int16_t* dataLen, Cell cell, ListHandle list)
{
    if (!dataLen)
        return;
    int16_t offset = 0, length = 0;
    LGetCellDataLocation(&offset, &length, cell, list);
    // On entry dataLen is the room in the buffer, on return the number of bytes copied. A 10-byte
    // cell read with room for 4 gives its first 4 bytes.
    const int16_t copied = offset < 0 ? 0 : std::min(length, *dataLen);
    if (copied > 0 && dataPtr)
        std::memcpy(dataPtr, *(**list).cells + offset, size_t(copied));
    *dataLen = copied;
}

void LSetSelect(Boolean setIt, Cell cell, ListHandle list)
{
    if (!Valid(list) || !InList(list, cell))
        return;
    // In a single-selection list, selecting a cell clears the others. Deselecting takes the other
    // branch and touches this cell alone.
    if (setIt && ((**list).selFlags & lOnlyOne))
        SelectOnly(list, cell);
    else
        SetSelected(list, cell, setIt);
}

Boolean LGetSelect(Boolean next, Cell* cell, ListHandle list)
{
    if (!Valid(list) || !cell)
        return false;
    const std::vector<uint16_t> e = Entries(list);
    if (!next)
        return InList(list, *cell) && (e[size_t(IndexOf(list, *cell))] & kSelectedBit);
    const int32_t total = int32_t(Rows(list)) * Columns(list);
    // The search includes the starting cell, so a caller looking for the next selection must step
    // past the last one found. From outside the list it starts at the first cell when the row is
    // negative, and otherwise finds nothing.
    for (int32_t i = InList(list, *cell) ? IndexOf(list, *cell) : (cell->v < 0 ? 0 : total); i < total; ++i)
        if (e[size_t(i)] & kSelectedBit) {
            *cell = Cell{int16_t(i / Columns(list)), int16_t(i % Columns(list))};
            return true;
        }
    return false;
}

void LRect(Rect* cellRect, Cell cell, ListHandle list)
{
    if (!cellRect)
        return;
    *cellRect = {0, 0, 0, 0};
    if (!Valid(list) || !InList(list, cell))
        return;
    const ListRec& l = **list;
    // Hidden cells keep the empty rectangle set above, which Show takes as the sign to skip them.
    if (cell.v < l.visible.top || cell.v >= l.visible.bottom || cell.h < l.visible.left || cell.h >= l.visible.right)
        return;
    // With the view's top at 10, first visible row 2 and rows 16 high, row 4 runs from 42 to 58.
    // The result is not cut to the view.
    const int16_t top = int16_t(l.rView.top + (cell.v - l.visible.top) * l.cellSize.v);
    const int16_t left = int16_t(l.rView.left + (cell.h - l.visible.left) * l.cellSize.h);
    *cellRect = {top, left, int16_t(top + l.cellSize.v), int16_t(left + l.cellSize.h)};
}

void LDraw(Cell cell, ListHandle list)
{
    if (Valid(list))
        Show(list, cell, lDrawMsg);
}

void LUpdate(RgnHandle updateRgn, ListHandle list)
{
    if (!Valid(list) || !(**list).drawIt)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort((**list).port);
    Rect view = (**list).rView;
    EraseRect(&view);
    // The port goes back before the loop because Show switches and restores it for each cell.
    SetPort(saved);
    // A copy, so the loop bounds stay fixed while the definition procedure runs.
    const ListBounds shown = (**list).visible;
    // The visible range is set by the size of the view and can reach past the last row or column
    // of data.
    for (int16_t r = shown.top; r < std::min(shown.bottom, Rows(list)); ++r)
        for (int16_t c = shown.left; c < std::min(shown.right, Columns(list)); ++c) {
            Rect cellRect{};
            LRect(&cellRect, Cell{r, c}, list);
            if (!updateRgn || RectInRgn(&cellRect, updateRgn))
                Show(list, Cell{r, c}, lDrawMsg);
        }
}

void LSetDrawingMode(Boolean drawIt, ListHandle list)
{
    // Turning drawing on does not repaint; changes made while it was off appear with the next
    // LUpdate.
    if (Valid(list))
        (**list).drawIt = drawIt;
}

void LScroll(int16_t dRows, int16_t dCols, ListHandle list)
{
    if (!Valid(list))
        return;
    ListBounds& v = (**list).visible;
    const int16_t rows = int16_t(v.bottom - v.top), cols = int16_t(v.right - v.left);
    // The top row stays between 0 and the last full page: 20 rows with 7 shown stop at 13. A list
    // shorter than the view stays at 0.
    const int16_t top = int16_t(std::clamp<int>(v.top + dRows, 0, std::max(0, Rows(list) - rows)));
    const int16_t left = int16_t(std::clamp<int>(v.left + dCols, 0, std::max(0, Columns(list) - cols)));
    v = {top, left, int16_t(top + rows), int16_t(left + cols)};
    // LUpdate works from the visible range, so the new range must be stored first. With drawing
    // off, the list scrolls without being redrawn.
    LUpdate(nullptr, list);
}

void LActivate(Boolean act, ListHandle list)
{
    if (Valid(list))
        (**list).lActive = act;
}

Boolean LClick(Point pt, EventModifiers modifiers, ListHandle list)
{
    if (!Valid(list) || !PtInRect(pt, &(**list).rView))
        return false;
    const ListRec& l = **list;
    // The reverse of LRect. The point is known to be inside the view, so the differences are not
    // negative and division finds the cell.
    const Cell cell = {int16_t(l.visible.top + (pt.v - l.rView.top) / l.cellSize.v),
                       int16_t(l.visible.left + (pt.h - l.rView.left) / l.cellSize.h)};
    if (!InList(list, cell))
        return false;
    const uint32_t now = TickCount();
    // A double click is a second click on the same cell within the double-click time. It has to be
    // worked out before lastClick and clikTime are overwritten below; the unsigned subtraction
    // stays right when the tick count wraps.
    const bool twice = l.lastClick.v == cell.v && l.lastClick.h == cell.h && now - l.clikTime <= GetDblTime();
    // Flags and last cell are copied out because the selection calls below run the definition
    // procedure, which can change the list.
    const int8_t flags = l.selFlags;
    const Cell last = l.lastClick;
    // Single selection comes before the modifier keys, so neither Command nor Shift can select a
    // second cell in such a list.
    if (flags & lOnlyOne) {
        SelectOnly(list, cell);
    } else if ((modifiers & cmdKey)) {
        Cell probe = cell;
        // Command toggles this one cell and leaves the others as they are.
        SetSelected(list, cell, !LGetSelect(false, &probe, list));
    } else if ((modifiers & shiftKey) && !(flags & lNoExtend) && InList(list, last)) {
        // The rectangle of cells from the last click to this one.
        for (int16_t r = std::min(last.v, cell.v); r <= std::max(last.v, cell.v); ++r)
            for (int16_t c = std::min(last.h, cell.h); c <= std::max(last.h, cell.h); ++c)
                SetSelected(list, Cell{r, c}, true);
    } else {
        SelectOnly(list, cell);
    }
    (**list).clikTime = now;
    (**list).clikLoc = pt;
    (**list).lastClick = cell;
    // Tracking while the button is held: the mouse is read in the list's window.
    const bool follow = !(modifiers & (cmdKey | shiftKey));
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // GetMouse reports in the coordinates of the current port, and these must match the view's
    // rectangle.
    SetPortWindowPort((**list).port);
    Cell current = cell;
    while (Valid(list) && StillDown()) {
        // The click loop runs on every turn while the button is held, and tracking stops when it
        // returns false.
        if (const ListClickLoopUPP loop = (**list).lClickLoop; loop && !loop())
            break;
        // The callback may have disposed the list, so it is checked again before the record is
        // read.
        if (!Valid(list))
            break;
        Point mouse{};
        GetMouse(&mouse);
        // Fetched anew on each turn, since the callback can scroll the list and the record may
        // have moved.
        const ListRec& now = **list;
        if (!follow || !PtInRect(mouse, &now.rView))
            continue;
        const Cell at = {int16_t(now.visible.top + (mouse.v - now.rView.top) / now.cellSize.v),
                         int16_t(now.visible.left + (mouse.h - now.rView.left) / now.cellSize.h)};
        // The selection changes only when the mouse enters another cell, so resting on one causes
        // no redrawing. The last cell reached becomes lastClick, from which a later Shift-click
        // extends.
        if (InList(list, at) && (at.v != current.v || at.h != current.h)) {
            SelectOnly(list, at);
            current = at;
            (**list).lastClick = at;
        }
    }
    SetPort(saved);
    return twice;
}

void SetListClickLoop(ListHandle list, ListClickLoopUPP loop)
{
    if (Valid(list))
        (**list).lClickLoop = loop;
}

// The same -1, -1 answers for an invalid list and for one not yet clicked.
Cell LLastClick(ListHandle list) { return Valid(list) ? (**list).lastClick : Cell{-1, -1}; }

int8_t GetListSelectionFlags(ListHandle list) { return Valid(list) ? (**list).selFlags : 0; }
void SetListSelectionFlags(ListHandle list, int8_t flags)
{
    if (Valid(list))
        (**list).selFlags = flags;
}
int32_t GetListRefCon(ListHandle list) { return Valid(list) ? (**list).refCon : 0; }
void SetListRefCon(ListHandle list, int32_t refCon)
{
    if (Valid(list))
        (**list).refCon = refCon;
}
ListBounds* GetListDataBounds(ListHandle list, ListBounds* bounds)
{
    // A null result pointer is accepted and simply returned; an invalid list gives zeroed bounds.
    if (bounds)
        *bounds = Valid(list) ? (**list).dataBounds : ListBounds{};
    return bounds;
}
ListBounds* GetListVisibleCells(ListHandle list, ListBounds* visible)
{
    if (visible)
        *visible = Valid(list) ? (**list).visible : ListBounds{};
    return visible;
}
Rect* GetListViewBounds(ListHandle list, Rect* view)
{
    if (view)
        *view = Valid(list) ? (**list).rView : Rect{};
    return view;
}
WindowRef GetListPort(ListHandle list) { return Valid(list) ? (**list).port : 0; }
// This is the list's own block, not a copy, and LDispose frees it. LGetCellDataLocation gives the
// offsets into it.
Handle GetListDataHandle(ListHandle list) { return Valid(list) ? (**list).cells : nullptr; }
