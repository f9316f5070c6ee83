// Pictographs.cpp - pictograph fills: finding the picture, placing its copies by kind, drawing a picture
// table through the window's picture mapping, the one-entry cache of chart pictographs, symbol samples.
#include "drawing/editor/Pictographs.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Pictograms.h"
#include "chart/engine/TickLists.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/parts/PartAttributes.h"
#include "core/FillHandle.h"
#include "core/MemReserve.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryItems.h"
#include "document/windows/layout/Masters.h"
#include "document/windows/SplitWindows.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/dialogs/PictoDialog.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/Alerts.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/PostScriptPaths.h"
#include "drawing/elements/SymbolClass.h"
#include "fileio/library/LibraryObjects.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowState.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Draws a picture, held as a table of elements, as the fill of another element, by steering the
// window's picture mapping: one source rectangle per picture and a new destination for each copy.
// ImagePicto saves the drawing state, finds the picture, hands a record to DrawPictoTypes or
// DrawPictoStretchy, and puts the state back; copies reach the page through the record's callback,
// usually DrawIt. Chart pictures pass through a one-entry cache, and InitPictoCache must run
// before ClearPictoCache because the second restores chart globals the first saved. The later
// functions put a picture into the selection, cloning it into shapes or installing it in a chart
// under a number.
int16_t PictoCacheID = 0;
// Owned by the cache: CachePicto and ClearPictoCache delete it, so code that gets it through
// ChartPicture must not.
ElementTableHandle SavedPicto = nullptr;
// The window the cached table was made for, kept because DeleteATable needs it when the entry is
// replaced or cleared.
DocWindow PictoWind = 0;
// Null outside the InitPictoCache and ClearPictoCache pair, and also when the chart has no
// records; GridIntervals tests it before it reads an axis.
ChartStuffRec* SomeChartStuff = nullptr;
int16_t NestedCounter = 0;
int16_t PictoBeingDrawn = 0;
// Raised by DrawIt when a table update returns 0. The tile and grid loops look at it after each
// copy and stop.
int16_t BreakLoop = 0;
// Half the 32-bit range on each side, so the extent still fits: from -1073741824 to 1073741823 is
// 2147483647, the largest int32_t.
const LargeRectRec BigRect = {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};

namespace {

// The kinds must stay contiguous, since ImagePicto accepts a fill by testing the range from
// kPictoNatural to kPictoStretchy. Elements hold them in blendKind, whose top bit is masked off
// first: 179 & 0x7F is 51, stretched.
constexpr uint8_t kPictoNatural = 50, kPictoStretched = 51, kPictoProportional = 52, kPictoTiled = 53,
                  kPictoGridStretched = 54, kPictoGridProportional = 55, kPictoStretchy = 56;
// These flags share the options byte with the alignment code in its low four bits: 0x17 means plot
// frame on and code 7.
constexpr uint8_t kOptionPlotFrame = 0x10, kOptionWithShadows = 0x20;
// kFillBuiltIn counts only together with kFillChartPicto, because ImagePicto tests it inside that
// branch.
constexpr uint8_t kFillChartPicto = 0x20, kFillBuiltIn = 0x04;
constexpr uint32_t kAxisFlagTickGrid = 0x4;   // the axis's ticks divide the pictograph grid
constexpr uint32_t kGeneralFlagChartBounds = 0x4;
constexpr int kBuiltInVersionCode = 36;
// Copies of a tiled or grid fill drawn at most: a picture a few units wide over a large element would
// otherwise take the drawing away for good.
constexpr int64_t kMaxCopies = 20000;

// The chart engine's current chart, saved by InitPictoCache.
int16_t saveChartID = -1;
Handle saveFormatList = nullptr;
Handle saveDataTypeList = nullptr;
int16_t saveChartType = 0;
ChartListRec saveChart{};
GeneralRec saveGeneral{};
int16_t saveTheNumCategories = 0;
int16_t saveTheNumSeries = 0;

// The sum is taken in 64 bits, so 2000000000 and 2100000000 give 2050000000 instead of wrapping.
// Division truncates toward zero: Half(-3, 0) is -1.
int32_t Half(int32_t a, int32_t b) { return int32_t((int64_t(a) + b) / 2); }

// A rectangle's extent, held at the ends of the 32-bit range: a stored picture or frame can span more than
// it (a damaged one from -2^31 to 2^31 - 1), and its size must not wrap to a negative one.
int32_t Height(const LargeRectRec& r) { return SubLCS(r.bottom, r.top); }
int32_t Width(const LargeRectRec& r) { return SubLCS(r.right, r.left); }

// Moves R so its top left lies at CORNER. The step is taken modulo 2^32, as OffsetLRect adds it, so the
// corner is reached exactly whatever the two lie apart.
void MoveTopLeftTo(LargeRectRec* r, LargePointRec corner)
{
    OffsetLRect(r, int32_t(uint32_t(corner.h) - uint32_t(r->left)), int32_t(uint32_t(corner.v) - uint32_t(r->top)));
}

// Sets the window's mapping destination to dest and draws one copy.
void DrawCopy(PictoDrawRec* rec, const LargeRectRec& dest)
{
    // The state is looked up for each copy, and a window without one draws nothing. The source
    // rectangle must already be set, which DrawPictoTypes does; the destination written here stays
    // until the next copy or RestoreSettings.
    WStateHandle state = GetWindowState(rec->window);
    if (!state)
        return;
    (**state).mapDest = dest;
    rec->proc(rec->window, rec->picture, rec->data, rec);
}

// Maps r through the picture mapping that was on when the fill began (an outer picture or a mapped page).
void MapThroughSaved(const PictoSettingsRec* s, LargeRectRec* r)
{
    // With no mapping on at the start of the fill, the rectangle is already in the coordinates the
    // copies use and stays as it is.
    if (s && s->mapping)
        MapLRect(r, &s->mapSource, &s->mapDest);
}

int32_t MapTick(const PictoSettingsRec* s, int32_t v, bool vertical)
{
    // The point's fields run v, then h. The tick goes into the coordinate wanted, the other is
    // zero, and only the wanted one is read back.
    LargePointRec p{vertical ? v : 0, vertical ? 0 : v};
    if (s && s->mapping)
        MapLPoint(&p, &s->mapSource, &s->mapDest);
    return vertical ? p.v : p.h;
}

// The intervals of one grid direction: [lo, hi) pairs. One interval (lo, hi) when the list is absent,
// too short or its axis does not divide the grid.
std::vector<std::pair<int32_t, int32_t>> GridIntervals(const PictoDrawRec* rec, Handle ticks, int16_t axis,
                                                       bool vertical)
{
    const LargeRectRec e = rec->bounds;   // by value: the record holds its bounds at a 2-byte offset
    std::vector<std::pair<int32_t, int32_t>> out;
    // An axis cuts the grid only if its own flag says so, so a chart can divide the rows and leave
    // the columns as one interval, or the reverse.
    const bool divides = SomeChartStuff && (SomeChartStuff->axes[axis].flags & kAxisFlagTickGrid);
    // The list is a plain run of 32-bit values, so its length follows from the handle size: 20
    // bytes are five ticks. An invalid handle counts as none and leads to the single interval
    // below.
    const int32_t count = IsValidHdl(ticks) ? int32_t(GetHandleSize(ticks) / 4) : 0;
    if (divides && count >= 2) {
        const int32_t base = vertical ? rec->plotFrame.top : rec->plotFrame.left;
        std::vector<int32_t> at;
        for (int32_t i = 0; i < count; ++i) {
            int32_t v;
            std::memcpy(&v, *ticks + 4 * i, 4);
            at.push_back(MapTick(rec->settings, int32_t(int64_t(v) + base), vertical));
        }
        // Neighbouring ticks make one interval, so n ticks give n - 1. Ticks may run downward,
        // hence the min and max: 100, 60, 20 becomes (60, 100) and (20, 60).
        for (int32_t i = 0; i + 1 < count; ++i)
            out.emplace_back(std::min(at[i], at[i + 1]), std::max(at[i], at[i + 1]));
    } else {
        out.emplace_back(vertical ? e.top : e.left, vertical ? e.bottom : e.right);
    }
    return out;
}

// Crosses the rows cut by axis 1 with the columns cut by axis 3 and puts one copy in each cell
// that shows. When neither axis divides the grid there is one cell, the element's whole bounds,
// and the result is a single copy.
void DrawGrid(PictoDrawRec* rec, const LargeRectRec& p, uint8_t code)
{
    const LargeRectRec e = rec->bounds;   // by value: the record holds its bounds at a 2-byte offset
    const auto rows = GridIntervals(rec, rec->ticks1, 1, true);
    const auto columns = GridIntervals(rec, rec->ticks3, 3, false);
    int64_t drawn = 0;
    for (const auto& column : columns) {
        for (const auto& row : rows) {
            // Cells are cut to the element before the picture is fitted, so a cell at the edge
            // gets a smaller picture, not a clipped one. With the element's top at 50, a row (20,
            // 100) becomes 50 to 100.
            LargeRectRec cell{std::max(e.top, row.first), std::max(e.left, column.first),
                              std::min(e.bottom, row.second), std::min(e.right, column.second)};
            if (cell.bottom <= cell.top || cell.right <= cell.left || !Lintersect(&cell, &e)
                || !Lintersect(&cell, &LUpdateRect))
                continue;
            LargeRectRec dest = cell;
            // The picture's proportions are fitted into the cell first and the result is then
            // aligned inside that cell by the code. The stretched kind fills the cell as it is.
            if (rec->kind == kPictoGridProportional) {
                MakePropScale(&dest, &p);
                const LargePointRec corner = CalcFirstPoint(&dest, &cell, code);
                MoveTopLeftTo(&dest, corner);
            }
            DrawCopy(rec, dest);
            // Skipped cells do not count toward the limit, only copies drawn.
            if (++drawn >= kMaxCopies || BreakLoop)
                return;
        }
    }
}

// Tiles copies of P over the element's bounds from the aligned copy, drawing only those that meet the
// update area (the index range is computed, not walked, so a tiny picture costs only its visible copies).
void DrawTiles(PictoDrawRec* rec, const LargeRectRec& p, const LargeRectRec& t, uint8_t code)
{
    const LargeRectRec& e = rec->bounds;
    // Extents are taken in 64 bits because a picture can span more than the 32-bit range. The test
    // below also keeps zero out of the divisions that follow.
    const int64_t w = int64_t(p.right) - p.left, h = int64_t(p.bottom) - p.top;
    if (w <= 0 || h <= 0)
        return;
    // Alignment comes from t, while the area to cover comes from the element's bounds. When t is
    // the plot frame, elements sharing that frame get tiles on one common lattice.
    const LargePointRec corner = CalcFirstPoint(&p, &t, code);
    // Step the anchor back to the first column and row at or left/above the bounds' left and top.
    int64_t left = corner.h, top = corner.v;
    // Rounding up picks the number of whole widths that brings the anchor to or past the bounds'
    // left. With left 130, bounds at 100 and width 20, (30 + 19) / 20 is 2 and the anchor moves to
    // 90.
    if (left > e.left)
        left -= ((left - e.left + w - 1) / w) * w;
    if (top > e.top)
        top -= ((top - e.top + h - 1) / h) * h;
    // Columns and rows that start before the bounds' right and bottom and meet the update area.
    const int64_t areaLeft = std::max<int64_t>(e.left, LUpdateRect.left);
    const int64_t areaTop = std::max<int64_t>(e.top, LUpdateRect.top);
    const int64_t areaRight = std::min<int64_t>(e.right, LUpdateRect.right);
    const int64_t areaBottom = std::min<int64_t>(e.bottom, LUpdateRect.bottom);
    if (areaRight <= areaLeft || areaBottom <= areaTop)
        return;
    // Starts one column early as slack, and max keeps the index from going below the anchor
    // column. With area left 500, anchor 90 and width 20, 410 / 20 - 1 is 19; that column spans
    // 470 to 490 and the intersection test below drops it.
    const int64_t firstColumn = std::max<int64_t>(0, (areaLeft - left) / w - 1);
    const int64_t firstRow = std::max<int64_t>(0, (areaTop - top) / h - 1);
    int64_t drawn = 0;
    // The first limit ends the columns at the element's right edge, the second soon after the
    // update area ends. It lets a column through that starts inside the last width, which the
    // intersection test then sorts out.
    for (int64_t c = firstColumn; left + c * w < e.right && left + c * w < areaRight + w; ++c) {
        for (int64_t r = firstRow; top + r * h < e.bottom && top + r * h < areaBottom + h; ++r) {
            // Copies at the border keep their full size, so they can reach past the element's
            // bounds; it is the clip in force that cuts them off.
            LargeRectRec copy{int32_t(top + r * h), int32_t(left + c * w), int32_t(top + (r + 1) * h),
                              int32_t(left + (c + 1) * w)};
            if (!Lintersect(&copy, &LUpdateRect))
                continue;
            DrawCopy(rec, copy);
            if (++drawn >= kMaxCopies || BreakLoop)
                return;
        }
    }
}

// The picture table's display list reduced to the one element only, and put back.
struct SingleElementView {
    ElementTableHandle table;
    // The links of both the table and the element are kept. In a list 4, 7, 9 viewed as 7 alone,
    // first and last become 7 and both links -1; afterwards first is 4, last 9, previous 4 and
    // next 9.
    int16_t first, last, next, previous, index;
    SingleElementView(ElementTableHandle t, int16_t i) : table(t), index(i)
    {
        first = (*t)->first;
        last = (*t)->last;
        // Reads the element's own links before they are overwritten with -1, the end-of-list mark.
        ElementRec* e = ElementAt(t, i);
        next = e->next;
        previous = e->previous;
        (*t)->first = (*t)->last = i;
        e->next = e->previous = -1;
    }
    ~SingleElementView()
    {
        (*table)->first = first;
        (*table)->last = last;
        // Looked up again by index instead of keeping the pointer from the constructor, since
        // drawing has run in between.
        ElementRec* e = ElementAt(table, index);
        e->next = next;
        e->previous = previous;
    }
};

// Draws one element of the picture stretched to the piece, by running DrawPictoTypes on a changed
// copy of the record. The caller's record keeps its kind, options and bounds for the next piece.
void DrawStretchyPiece(const PictoDrawRec* rec, int16_t index, const LargeRectRec& piece)
{
    // A piece can come out empty or inverted when the end pieces use up the whole length of a
    // short element; it is then left out.
    if (piece.bottom <= piece.top || piece.right <= piece.left)
        return;
    PictoDrawRec copy = *rec;
    copy.kind = kPictoStretched;
    // With the plot frame bit left on, DrawPictoTypes would stretch the piece over the plot frame
    // instead of over the bounds given here.
    copy.options = uint8_t(rec->options & ~kOptionPlotFrame);
    copy.bounds = piece;
    // While the view stands, GetPictoBound measures just this element, so the mapping source
    // becomes the piece's own rectangle and not that of the whole picture. Its destructor must run
    // before the next piece is drawn.
    SingleElementView view(rec->picture, index);
    DrawPictoTypes(&copy);
}

// The clip of a DrawIt fill: the region given, intersected with the clip saved before the fill.
void ClipForDrawIt(PictoDrawRec* rec)
{
    // The data is a pointer to a region handle, the form DrawPicto passes. With no data or no
    // region the clip stays as it was.
    const RgnHandle given = rec->data ? *static_cast<RgnHandle*>(rec->data) : RgnHandle();
    if (!given)
        return;
    RgnHandle both = NewRgn();
    // Intersecting with the saved clip keeps a fill inside whatever clip its surroundings had set,
    // for instance that of an outer picture.
    if (rec->settings->clip)
        SectRgn(rec->settings->clip, given, both);
    else
        CopyRgn(given, both);
    // SetClip copies the region into the port's clip, so the temporary one can be disposed of
    // straight away.
    SetClip(both);
    DisposeRgn(both);
}

// A new table built from a stored built-in drawing ('OBJT' named by the number), or null.
ElementTableHandle BuiltInPicture(DocWindow window, int16_t number)
{
    // Eight bytes are enough for the longest int16_t, "-32768", with its terminator.
    char text[8];
    const int n = std::snprintf(text, sizeof text, "%d", number);
    Str255 name{};
    // The name is a Pascal string with its length in front: number 12 gives the bytes 2, '1', '2'.
    name[0] = uint8_t(n);
    std::memcpy(name + 1, text, size_t(n));
    Handle resource = GetNamedResource(FOUR_CHAR_CODE("OBJT"), name);
    if (!IsValidHdl(resource) || GetHandleSize(resource) <= 0)
        return nullptr;
    // The conversion below takes over the handle it gets, so it is given a copy and the resource
    // itself stays intact for the next lookup.
    Handle stored = NewHandle(GetHandleSize(resource));
    if (!stored)
        return nullptr;
    std::memcpy(*stored, *resource, size_t(GetHandleSize(resource)));
    Handle native = MakeANativeObjectHandle(stored, kBuiltInVersionCode, false, false);   // takes stored
    if (!native)
        return nullptr;
    // The native handle is disposed of whether or not the table could be built. The table belongs
    // to the caller, and ImagePicto deletes it after the fill.
    ElementTableHandle table = MakeTableFromHandle(native, window, 0);
    DisposeHandle(native);
    return table;
}

// The table of the current chart's pictograph number, from the cache or built (and cached).
ElementTableHandle ChartPicture(DocWindow window, int16_t number)
{
    // The table returned belongs to the cache, whether found there or just built, so the caller
    // must not delete it.
    if (ElementTableHandle cached = ReadPictoCache(number))
        return cached;
    Handle record = GetPictoHandle(number);
    if (!record)
        return nullptr;
    ElementTableHandle table = MakeTableFromHandle(record, window, 0);
    DisposeHandle(record);
    // A failed build is not cached: the earlier entry stays, and the next call for this number
    // tries again.
    if (table)
        CachePicto(window, table, number);
    return table;
}

}  // namespace

// ---- Placement -------------------------------------------------------------------------------------------

LargePointRec CalcFirstPoint(const LargeRectRec* p, const LargeRectRec* t, uint8_t code)
{
    // Only the size of P matters here, not where it lies. For a copy 40 wide and 20 high in a
    // target from 0 to 100 both ways, code 0 gives v 40, h 30 and code 8 gives v 80, h 60. Code 1
    // and codes above 8 fall to the default, the top left.
    const int32_t h = Height(*p), w = Width(*p);
    const int32_t midV = SubLCS(Half(t->top, t->bottom), h / 2), midH = SubLCS(Half(t->left, t->right), w / 2);
    switch (code) {
    case 0: return {midV, midH};
    case 2: return {t->top, midH};
    case 3: return {t->top, SubLCS(t->right, w)};
    case 4: return {midV, t->left};
    case 5: return {midV, SubLCS(t->right, w)};
    case 6: return {SubLCS(t->bottom, h), t->left};
    case 7: return {SubLCS(t->bottom, h), midH};
    case 8: return {SubLCS(t->bottom, h), SubLCS(t->right, w)};
    default: return {t->top, t->left};
    }
}

// Shrinks T around its centre to the proportions of P, so the result lies inside the old T. If
// either rectangle is empty, T stays unchanged. With T 100 by 30 and P 200 by 100, fitting the
// width would need a height of 50, so the height is kept and the width becomes 60.
void MakePropScale(LargeRectRec* t, const LargeRectRec* p)
{
    const int32_t w = Width(*t), h = Height(*t);
    const int32_t pw = Width(*p), ph = Height(*p);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return;
    auto byWidth = [&] {
        // Computed in double because the product can exceed 32 bits. Working with a half extent
        // keeps the result centred and makes it even: a scaled height of 51 gives half 25 and so
        // 50.
        const int32_t half = TruncToInt32(double(ph) * w / pw) / 2;
        if (2 * int64_t(half) > h)
            return false;
        const int32_t mid = Half(t->top, t->bottom);
        t->top = mid - half;
        t->bottom = mid + half;
        return true;
    };
    auto byHeight = [&] {
        const int32_t half = TruncToInt32(double(pw) * h / ph) / 2;
        if (2 * int64_t(half) > w)
            return false;
        const int32_t mid = Half(t->left, t->right);
        t->left = mid - half;
        t->right = mid + half;
        return true;
    };
    // The longer side of P is tried first. If that fit overflows T the other one cannot, so the
    // second result needs no test; a fit that fails leaves T untouched.
    if (pw > ph) {
        if (!byWidth())
            byHeight();
    } else if (!byHeight()) {
        byWidth();
    }
}

void GetCenter(const LargeRectRec* r, LargePointRec* out)
{
    out->v = Half(r->top, r->bottom);
    out->h = Half(r->left, r->right);
}

// Answers 1 only for a rectangle with positive width and height, which the callers rely on when
// they divide by the picture's size. A picture made of one flat horizontal line with zero height
// therefore draws nothing.
int16_t GetPictoBound(const PictoDrawRec* rec, LargeRectRec* out)
{
    *out = {};
    if (!IsElementTable(rec->picture))
        return 0;
    // The shadows option has the table measured by TableLRect; otherwise the result is the union
    // of the elements' stored bounds.
    if (rec->options & kOptionWithShadows) {
        if (TableLRect(rec->window, rec->picture, out, 0, nullptr) < 0)
            return 0;
    } else {
        // The first rectangle is taken over as it is. Joining it to the zeroed result could pull
        // the origin in, turning 100 to 200 into 0 to 200.
        bool any = false;
        const OSErr err = ForEachLinked(rec->picture, [&](int16_t i) {
            const LargeRectRec b = ElementAt(rec->picture, i)->bounds;
            if (!any)
                *out = b;
            else
                UnionLRect(&b, out);
            any = true;
        });
        if (err != noErr || !any)
            return 0;
    }
    return out->right > out->left && out->bottom > out->top ? 1 : 0;
}

// ---- Window settings --------------------------------------------------------------------------------------

void SaveSettings(DocWindow window, PictoSettingsRec* s)
{
    *s = {};
    // For a window without a state the mapping fields stay zero, which MapThroughSaved reads as no
    // mapping.
    if (WStateHandle state = GetWindowState(window)) {
        s->mapping = (**state).mapping;
        s->mapDest = (**state).mapDest;
        s->mapSource = (**state).mapSource;
        s->scale = (**state).scale;
    }
    GetPenState(&s->pen);
    // The region belongs to the settings record until RestoreSettings disposes of it, so each save
    // needs its restore.
    s->clip = NewRgn();
    GetClip(s->clip);
    // These two are globals, not window state, and the picture's own elements may change them
    // while they are drawn.
    s->recalcing = Recalcing;
    s->needFullText = NeedFullText;
}

void RestoreSettings(DocWindow window, PictoSettingsRec* s, int16_t postscript)
{
    // The state is looked up afresh, so a window that no longer has one merely skips this part
    // while the pen, clip and globals are still restored.
    if (WStateHandle state = GetWindowState(window)) {
        (**state).mapping = s->mapping;
        (**state).mapDest = s->mapDest;
        (**state).mapSource = s->mapSource;
        (**state).scale = s->scale;
    }
    if (postscript) {
        StickCommentInOutput("grestore\r");
        StickCommentInOutput("gsave\r");
    }
    // Clearing the handle after disposal means a second call on the same record leaves the clip
    // alone instead of using a dead region.
    if (s->clip) {
        SetClip(s->clip);
        DisposeRgn(s->clip);
        s->clip = nullptr;
    }
    if (postscript) {
        FlushQDState();
        StickCommentInOutput("grestore\r");
    }
    SetPenState(&s->pen);
    Recalcing = s->recalcing;
    NeedFullText = s->needFullText;
}

// ---- The cache -------------------------------------------------------------------------------------------

ElementTableHandle ReadPictoCache(int16_t number)
{
    // Zero marks an empty cache, so a request for number 0 is a miss even when PictoCacheID is 0.
    return number != 0 && number == PictoCacheID ? SavedPicto : ElementTableHandle();
}

void CachePicto(DocWindow window, ElementTableHandle table, int16_t number)
{
    // The old table goes before the new one is recorded, deleted with the window it was made for.
    // Caching the same table again must not delete it, hence the second test.
    if (SavedPicto && SavedPicto != table)
        DeleteATable(PictoWind, SavedPicto, 0);
    SavedPicto = table;
    PictoCacheID = number;
    PictoWind = window;
}

void InitPictoCache()
{
    // Fills switch the chart globals through SetFormatGlobals, so the current values are put aside
    // here. There is one set of them: a second call before ClearPictoCache replaces what the first
    // one saved.
    saveChartID = theChartID;
    saveFormatList = theFormatList;
    saveDataTypeList = theDataTypeList;
    saveChartType = theChartType;
    saveChart = theChart;
    saveGeneral = theGeneral;
    saveTheNumCategories = theNumCategories;
    saveTheNumSeries = theNumSeries;
    delete SomeChartStuff;
    SomeChartStuff = new (std::nothrow) ChartStuffRec{};
    if (SomeChartStuff && GetChartStuff(SomeChartStuff, ChartIDBeingDrawn) == 0) {
        delete SomeChartStuff;   // a chart without records: the grid kinds fall back to single copies
        SomeChartStuff = nullptr;
    }
}

void ClearPictoCache()
{
    // The table is deleted while PictoWind still names its window; the cache fields are reset
    // after that. Number 0 then makes each lookup miss.
    if (SavedPicto)
        DeleteATable(PictoWind, SavedPicto, 0);
    SavedPicto = nullptr;
    PictoCacheID = 0;
    PictoWind = 0;
    delete SomeChartStuff;
    SomeChartStuff = nullptr;
    // Before the first InitPictoCache the saved values are just their initial ones, chart -1 and
    // null lists, and this would install those.
    theChartID = saveChartID;
    theFormatList = saveFormatList;
    theDataTypeList = saveDataTypeList;
    theChartType = saveChartType;
    theChart = saveChart;
    theGeneral = saveGeneral;
    theNumCategories = saveTheNumCategories;
    theNumSeries = saveTheNumSeries;
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void DrawIt(DocWindow window, ElementTableHandle picture, void* /*data*/, PictoDrawRec* /*record*/)
{
    // Draws the picture table once, with the mapping switched on around it. The source and
    // destination rectangles must have been set before, by DrawPictoTypes and DrawCopy.
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const int16_t mapping = (**state).mapping;
    (**state).mapping = 1;
    const LargeRectRec savedUpdate = LUpdateRect;
    RgnHandle savedRgn = gUpdateRgn;
    // The update area is in page coordinates but the table's elements are in the picture's own, so
    // testing one against the other would drop elements wrongly. A tiled fill nested in the
    // picture sees this wide area too and skips hardly a copy, which is where kMaxCopies counts.
    LUpdateRect = BigRect;
    gUpdateRgn = nullptr;
    // A result of 0 ends the whole fill: the copy loops read the flag, and ImagePicto passes it on
    // to its caller.
    if (UpdateATable(window, picture) == 0)
        BreakLoop = 1;
    LUpdateRect = savedUpdate;
    gUpdateRgn = savedRgn;
    // Only the mapping switch is put back here, on a state looked up again after the drawing; the
    // rectangles are left for RestoreSettings.
    if (WStateHandle again = GetWindowState(window))
        (**again).mapping = mapping;
}

// Sets the mapping source to the picture's bounds once, then works out one or more destinations
// according to the kind. The return value is 0 on every path and tells nothing about success.
int16_t DrawPictoTypes(PictoDrawRec* rec)
{
    LargeRectRec p;
    WStateHandle state = GetWindowState(rec->window);
    if (!state || !GetPictoBound(rec, &p))
        return 0;
    (**state).mapSource = p;
    // With the plot frame option the picture is sized or aligned to the whole frame, and an
    // element shows the part of it that falls inside its clip. The grid kinds ignore this
    // rectangle and use the element's bounds.
    const LargeRectRec t = (rec->options & kOptionPlotFrame) ? rec->plotFrame : rec->bounds;
    const uint8_t code = rec->options & 0x0F;
    // A grid needs both tick lists. Without them the kind is changed in the record itself to the
    // matching single-copy kind, stretched or proportional.
    if ((rec->kind == kPictoGridStretched || rec->kind == kPictoGridProportional)
        && !(rec->ticks1 && rec->ticks3))
        rec->kind = rec->kind == kPictoGridStretched ? kPictoStretched : kPictoProportional;
    switch (rec->kind) {
    // The picture keeps its own size and is merely moved, so one larger than the target runs over
    // its edges.
    case kPictoNatural: {
        LargeRectRec dest = p;
        const LargePointRec corner = CalcFirstPoint(&p, &t, code);
        MoveTopLeftTo(&dest, corner);
        DrawCopy(rec, dest);
        break;
    }
    case kPictoStretched:
        DrawCopy(rec, t);
        break;
    // MakePropScale leaves the copy centred in the target; the alignment code then moves it to the
    // wanted edge or corner without changing its size.
    case kPictoProportional: {
        LargeRectRec dest = t;
        MakePropScale(&dest, &p);
        const LargePointRec corner = CalcFirstPoint(&dest, &t, code);
        MoveTopLeftTo(&dest, corner);
        DrawCopy(rec, dest);
        break;
    }
    case kPictoTiled:
        DrawTiles(rec, p, t, code);
        break;
    case kPictoGridStretched:
    case kPictoGridProportional:
        DrawGrid(rec, p, code);
        break;
    // Kinds not handled above draw nothing. That includes kPictoStretchy, which ImagePicto sends
    // to DrawPictoStretchy.
    default:
        break;
    }
    return 0;
}

// Stretches a picture of two or three elements so that the ends keep their length and the middle
// takes up the rest. The first element in display order is the middle, the second the right or top
// end, the third the left or bottom end. Other element counts draw nothing.
void DrawPictoStretchy(PictoDrawRec* rec)
{
    std::vector<int16_t> order;
    if (ForEachLinked(rec->picture, [&](int16_t i) { order.push_back(i); }) != noErr)
        return;
    LargeRectRec p;
    if ((order.size() != 2 && order.size() != 3) || !GetPictoBound(rec, &p))
        return;
    // With two elements the middle also stands in for the missing end. That pins its left or
    // bottom edge at its own distance from the picture's edge, and t2 is used for this mapping but
    // not drawn.
    const int16_t middle = order[0], second = order[1], third = order.size() == 3 ? order[2] : order[0];
    const LargeRectRec m = ElementAt(rec->picture, middle)->bounds;
    const LargeRectRec s = ElementAt(rec->picture, second)->bounds;
    const LargeRectRec th = ElementAt(rec->picture, third)->bounds;
    const LargeRectRec& e = rec->bounds;
    // The direction comes from the picture's shape, not the element's; a square picture stretches
    // vertically.
    const bool horizontal = Width(p) > Height(p);
    // Applies across the stretch only. The divisor is above zero because GetPictoBound has
    // accepted the picture.
    const double scale = horizontal ? double(Height(e)) / Height(p) : double(Width(e)) / Width(p);
    // An end piece keeps its length along the stretch and its distance from its end of the picture; across
    // it, it is centred on its own centre mapped from P to E with its half extent scaled.
    auto across = [&](const LargeRectRec& piece, LargeRectRec* out) {
        LargePointRec c;
        GetCenter(&piece, &c);
        MapLPoint(&c, &p, &e);
        if (horizontal) {
            const int32_t half = TruncToInt32(double(Height(piece) / 2) * scale);
            out->top = SubLCS(c.v, half);
            out->bottom = AddLCS(c.v, half);
        } else {
            const int32_t half = TruncToInt32(double(Width(piece) / 2) * scale);
            out->left = SubLCS(c.h, half);
            out->right = AddLCS(c.h, half);
        }
    };
    LargeRectRec s2{}, t2{};
    if (horizontal) {
        // Take a picture 0 to 100 with ends 0 to 20 and 80 to 100, and an element 0 to 300. The
        // right end lands at 280 to 300 and the left one at 0 to 20.
        s2.right = SubLCS(e.right, SubLCS(p.right, s.right));
        s2.left = SubLCS(s2.right, Width(s));
        t2.left = AddLCS(e.left, SubLCS(th.left, p.left));
        t2.right = AddLCS(t2.left, Width(th));
    } else {
        s2.top = AddLCS(e.top, SubLCS(s.top, p.top));
        s2.bottom = AddLCS(s2.top, Height(s));
        t2.bottom = SubLCS(e.bottom, SubLCS(p.bottom, th.bottom));
        t2.top = SubLCS(t2.bottom, Height(th));
    }
    across(s, &s2);
    across(th, &t2);
    // The middle's corners are carried along by the mappings of the two ends, so the joints meet
    // as they do in the picture. In the example, 20 stays 20 and 80 becomes 280, leaving 20 to 280
    // for the middle.
    LargePointRec topLeft{m.top, m.left}, bottomRight{m.bottom, m.right};
    if (horizontal) {
        MapLPoint(&topLeft, &th, &t2);
        MapLPoint(&bottomRight, &s, &s2);
    } else {
        MapLPoint(&topLeft, &s, &s2);
        MapLPoint(&bottomRight, &th, &t2);
    }
    const LargeRectRec m2{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    // In an element only 30 wide the ends of the example land at 0 to 20 and 10 to 30, so the
    // second is cut to 20 to 30. The middle, worked out before the cut, runs from 20 to 10 and is
    // skipped as inverted.
    if (order.size() == 3) {   // the end pieces never overlap: the second yields to the third
        if (horizontal)
            s2.left = std::max(s2.left, t2.right);
        else
            s2.bottom = std::min(s2.bottom, t2.top);
    }
    // The pieces are drawn in the picture's own order, so the ends lie over the middle where they
    // overlap it.
    DrawStretchyPiece(rec, middle, m2);
    DrawStretchyPiece(rec, second, s2);
    if (order.size() == 3)
        DrawStretchyPiece(rec, third, t2);
}

void ImagePicto(DocWindow window, ElementRec* element, PictoDrawProc proc, void* data, int16_t /*flag*/)
{
    const int16_t postscript = MakingPicture == 1 ? 1 : 0;
    // The copy loops stop when this fill is interrupted; an interruption the caller has not cleared yet
    // must not cut this one short, and stays reported afterwards.
    const int16_t breakBefore = BreakLoop;
    BreakLoop = 0;
    ++NestedCounter;
    whatWindow = window;
    PictoSettingsRec settings;
    SaveSettings(window, &settings);

    PictoDrawRec rec{};
    rec.window = window;
    rec.kind = element->attr.graphic.blendKind & 0x7F;
    rec.options = element->attr.graphic.shadeLevels;
    rec.bounds = element->bounds;
    rec.proc = proc;
    rec.data = data;
    rec.settings = &settings;
    // The bounds must be mapped now: the copies are placed in the outer coordinates, and the fill
    // is about to overwrite the window's mapping rectangles with its own.
    MapThroughSaved(&settings, &rec.bounds);

    ElementTableHandle picture = nullptr;
    bool dispose = false;
    const uint8_t fillFlags = element->attr.graphic.fillFlags;
    const int16_t number = element->attr.graphic.shadeLevel;
    // A picture held by the element itself wins over a numbered one. It stays the element's
    // property and is not deleted here.
    if (HoldsSubTable(element->flags)) {
        picture = ElementTableHandle(element->subTable);
    } else if (fillFlags & kFillChartPicto) {
        if (ChartIDBeingDrawn != -1) {
            // A legend box shows one proportional picture whatever kind the chart uses. The change
            // comes before the tick lists are fetched, so none are made for it.
            if (element->partId == -kPartLegendBoxes)
                rec.kind = kPictoProportional;
            SetFormatGlobals(ChartIDBeingDrawn);
            // theGeneral is valid for this chart only after the SetFormatGlobals call above.
            if (theGeneral.flags & kGeneralFlagChartBounds)
                rec.plotFrame = ChartBoundBeingDrawn;
            else
                GetAPlotFrame(ChartIDBeingDrawn, &rec.plotFrame);
            MapThroughSaved(&settings, &rec.plotFrame);
            // Tick lists are fetched for the grid kinds alone and belong to this function, which
            // disposes of them at the end.
            if (rec.kind == kPictoGridStretched || rec.kind == kPictoGridProportional) {
                rec.ticks1 = GetLCSTickList(1);
                rec.ticks3 = GetLCSTickList(3);
            }
        }
        // A built-in picture is built anew for this fill and deleted after it, while a chart
        // picture stays in the cache for the next element.
        if (fillFlags & kFillBuiltIn) {
            picture = BuiltInPicture(window, number);
            dispose = true;
        } else {
            picture = ChartPicture(window, number);
        }
    }
    rec.picture = picture;

    // An ordinary blend, with a kind outside 50 to 56, or a picture that could not be found passes
    // by here, and the cleanup below still runs.
    if (picture && IsElementTable(picture) && rec.kind >= kPictoNatural && rec.kind <= kPictoStretchy) {
        // The data is known to be a region only when the callback is DrawIt; for another callback
        // it is left uninterpreted, here and in the cleanup.
        if (proc == DrawIt) {
            if (postscript)
                StickCommentInOutput("gsave\r");
            else
                ClipForDrawIt(&rec);
        }
        if (rec.kind == kPictoStretchy)
            DrawPictoStretchy(&rec);
        else
            DrawPictoTypes(&rec);
    }

    PictoBeingDrawn = 0;
    WStateHandle state = GetWindowState(window);
    if (!IsQuartzAvailable() || !state || !(**state).quartzContext)
        FlushQDState();
    RestoreSettings(window, &settings, postscript);
    // This function takes over the region given for DrawIt, so it is disposed of even when nothing
    // was drawn, and the caller must not use it again.
    if (proc == DrawIt && data && *static_cast<RgnHandle*>(data))
        DisposeRgn(*static_cast<RgnHandle*>(data));
    if (dispose && picture)
        DeleteATable(window, picture, 0);
    if (rec.ticks1)
        DisposeHandle(rec.ticks1);
    if (rec.ticks3)
        DisposeHandle(rec.ticks3);
    BreakLoop = int16_t(BreakLoop || breakBefore);
    --NestedCounter;
}

void DrawPicto(DocWindow window, ElementRec* element, RgnHandle clip)
{
    RgnHandle region = clip;   // DrawIt's data: the clip, disposed of by ImagePicto
    ImagePicto(window, element, DrawIt, &region, 0);
}

// ---- Symbol samples -------------------------------------------------------------------------------------------

namespace {

// Draws a symbol that is in no table: an element built in zeroed storage on the stack, sent one
// draw message and then forgotten. The picture table stays the caller's.
int16_t DrawSample(DocWindow window, const Rect* r, int16_t font, int16_t kind, uint8_t flags,
                   ElementTableHandle table, int16_t a, int16_t b)
{
    const int16_t savedChart = ChartIDBeingDrawn;
    // With -1 a fill inside the symbol reads no plot frame or ticks from the chart now being
    // drawn. The old number is put back before returning.
    ChartIDBeingDrawn = -1;
    // Raw aligned storage, zeroed so that the fields not set below are 0 when the symbol class
    // reads them.
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& symbol = *reinterpret_cast<ElementRec*>(storage);
    symbol.type = kDrawingTypeNSymbol;
    symbol.flags = kElemFlagText;
    RectToLargeRect(window, r, &symbol.bounds);
    symbol.defRect = symbol.bounds;
    GetCenter(&symbol.bounds, &symbol.origin);
    symbol.attr.text.font = font;
    symbol.attr.text.size = int8_t(a);
    symbol.attr.text.color = uint8_t(b);
    symbol.attr.text.labelTextId = kind;
    symbol.attr.text.textFlags = flags;
    symbol.subTable = table;
    const int16_t answer = NSymbolClass(kMsgDraw, window, &symbol);
    ChartIDBeingDrawn = savedChart;
    return answer;
}

}  // namespace

int16_t DrawPicSymbol(DocWindow window, const Rect* r, ElementTableHandle table, int16_t a, int16_t b)
{
    return DrawSample(window, r, kSymbolFontPicture, 0, kSymbolDrawAsPicture | kSymbolPictureTable, table, a, b);
}

int16_t DrawBuiltInSymbol(DocWindow window, const Rect* r, int16_t kind, int16_t a, int16_t b)
{
    return DrawSample(window, r, kSymbolFontBuiltIn, kind, kSymbolDrawAsPicture, nullptr, a, b);
}

// ---- Pasting and applying ------------------------------------------------------------------------------------

namespace {

constexpr int16_t kMemoryAlert = 7;
constexpr int16_t kCannotTakePictoAlert = 1006;
constexpr Size kPasteRoom = 0x800000;          // compacting asked for 8 MB ...
constexpr Size kPasteLeastBlock = 102399;      // ... must leave a larger block than this
constexpr int32_t kPictoFillBlocking = 2048;
constexpr uint8_t kDefaultStretched = 0x80 | kPictoStretched;            // 179
constexpr uint8_t kDefaultGridProportional = 0x80 | kPictoGridProportional;   // 183
constexpr uint32_t kElemFlagInPlaceholder = 0x20000;   // a rectangle placed into a layout placeholder
constexpr int16_t kTypeMasterText = 102, kTypePlaceholder = 125;
// The second mask adds the two lowest bits to the first; PictoToChart chooses it when the patterns
// are to be changed as well.
constexpr AttribChangeMask kChartPictoMask = 0x20001000, kChartPictoPatternMask = 0x20001003;
constexpr AttribChangeMask kChartPictoTextMask = kAttrIsText | kAttrTextFill;
constexpr uint8_t kTextPictoFlags = 12;

// The types that take a picture as a sub-table of their own in PastePicto.
bool IsShape(int16_t type)
{
    switch (type) {
    case kDrawingTypeBezier: case kDrawingTypeOval: case kDrawingTypeRect: case kDrawingTypeArc:
    case kDrawingTypeRRect: case kDrawingTypePoly:
        return true;
    default:
        return false;
    }
}

bool IsChartElement(int16_t type)
{
    return type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart;
}

ElementTableHandle PageTable(DocWindow window)
{
    const ElementTableHandle table = WindowDrawingTable(window);
    return IsElementTable(table) ? table : ElementTableHandle();
}

// The selected chart element's own parts table, or null.
ElementTableHandle ChartParts(DocWindow window, const OtherInfoRec& info)
{
    // The selection is a plain index, so it is checked against the table's capacity before use.
    // The table returned is still the chart's own.
    const ElementTableHandle page = PageTable(window);
    if (!page || info.selChartElem < 0 || info.selChartElem >= (**page).capacity)
        return nullptr;
    const ElementRec* chart = ElementAt(page, info.selChartElem);
    if (!HoldsSubTable(chart->flags) || !IsElementTable(chart->subTable))
        return nullptr;
    return ElementTableHandle(chart->subTable);
}

// The selected part of the selected chart, or null.
ElementRec* SelectedPart(DocWindow window, const OtherInfoRec& info)
{
    // The pointer leads into the parts table, so it should not be kept over calls that may move or
    // change that table.
    const ElementTableHandle parts = ChartParts(window, info);
    if (!parts || info.selPart < 0 || info.selPart >= (**parts).capacity)
        return nullptr;
    return ElementAt(parts, info.selPart);
}

// Whether the chart's general flags mark it three-dimensional (it is drawn in its whole bounds).
bool ChartIsSolid(int16_t chartId)
{
    // Leaves the chart globals set to this chart as a side effect. The flags are read only after
    // that call has succeeded.
    return chartId != -1 && SetFormatGlobals(chartId) == noErr && (theGeneral.flags & kGeneralFlagChartBounds);
}

// The dialog's context: 0 for a drawing element; for a chart 1, one more for a three-dimensional chart and
// two more for a part from the third on.
int16_t DialogContext(const OtherInfoRec& info, bool solid, bool withPartHint)
{
    // A three-dimensional chart with part 5 selected gives 1 + 1 + 2 = 4. Without the part hint
    // the result stays at 2 or below.
    if (info.selChartId == -1)
        return 0;
    int16_t context = int16_t(1 + (solid ? 1 : 0));
    if (withPartHint && info.selPart >= 3)
        context = int16_t(context + 2);
    return context;
}

// The picture on the clipboard as a new table (the caller's), or null.
ElementTableHandle ClipboardPicture(DocWindow window, int16_t drawingId)
{
    ElementTableHandle table;
    // The size is checked first, so a clipboard record too short to hold the object part is not
    // read and the plain picture is tried.
    if (CheckScrap(kClipDrawing) && ourClipBoard.data && GetHandleSize(ourClipBoard.data) >= kDeepCopyRecordSize) {
        Handle copy = DeepCopyPart(ourClipBoard.data, kDeepCopyObjects);
        // The rebuild consumes what it reads: it reads a copy, so the clipboard pastes again.
        if (IsValidHdl(copy) && HandToHand(&copy) == noErr) {
            table = MakeTableFromHandle(copy, window, drawingId);
            DisposeHandle(copy);
        }
        // A drawing whose front slot is anything but a plain element goes as its picture instead.
        if (table && (**table).capacity > 0 && ElementAt(table, 0)->flags != 0) {
            DeleteATable(window, table, 0);
            table = nullptr;
        }
        if (table)
            return table;
    }
    if (!QVHasScrapFlavor(FOUR_CHAR_CODE("PICT")))
        return nullptr;
    Handle pict = NewHandle(0);
    if (!pict)
        return nullptr;
    int32_t offset = 0;
    // When nothing is read the table stays null, and that is what the caller gets. The picture
    // handle is disposed of either way.
    if (QVGetScrap(pict, FOUR_CHAR_CODE("PICT"), &offset) > 0)
        MakePicObjectTable(window, PicHandle(pict), &table);
    DisposeHandle(pict);
    return table;
}

}  // namespace

// Decides from the first selected element of a type it knows; selected elements of other types are
// passed over. Sets attributes to the fill to start from and direct to 1 when no dialog is needed.
// The options are added to, not reset, so the caller must initialise them.
int16_t CanAcceptPicto(DocWindow window, GraphicElement* attributes, int16_t* options, int16_t* direct)
{
    const OtherInfoHandle infoHandle = WindowOtherInfo(window);
    const ElementTableHandle page = PageTable(window);
    if (!infoHandle || !page || !attributes || !options || !direct)
        return 0;
    const OtherInfoRec info = **infoHandle;
    *attributes = info.graphicDefaults;
    const int16_t chartId = info.selChartId;
    // No kind set yet: a flat chart starts with the proportional grid, while a drawing element or
    // a three-dimensional chart starts stretched.
    if (attributes->blendKind == 0) {
        if (chartId == -1) {
            attributes->shadeLevels = 0;
            attributes->blendKind = kDefaultStretched;
        } else {
            attributes->blendKind = ChartIsSolid(chartId) ? kDefaultStretched : kDefaultGridProportional;
        }
    }
    *direct = 0;
    int16_t accept = 0;
    // The walk goes on while the function answers true and ends at false, which is returned once
    // an element has settled the matter.
    ForEachLinked(page, [&](int16_t i) {
        const ElementRec* e = ElementAt(page, i);
        if (!(e->flags & kElemFlagSelected))
            return true;
        if (e->type == kTypeMasterText) {
            *direct = 1;
            accept = 1;
        } else if (e->type == kTypePlaceholder || (e->type == kDrawingTypeRect && (e->flags & kElemFlagInPlaceholder))) {
            *direct = 1;
            accept = 1;
            *options = int16_t(*options | kPictoClearPatterns);
        } else if (IsShape(e->type)) {
            accept = 1;
        } else if (chartId != -1 && IsChartElement(e->type)) {
            accept = 1;
            // A part index that cannot be resolved turns the paste down. A symbol part takes the
            // picture directly, stretched and with its options cleared.
            if (info.selPart >= 0) {
                const ElementRec* part = SelectedPart(window, info);
                if (!part) {
                    accept = 0;
                } else if (part->type == kDrawingTypeNSymbol) {
                    *direct = 1;
                    attributes->shadeLevels = 0;
                    attributes->blendKind = kDefaultStretched;
                }
            }
        } else {
            return true;
        }
        return false;
    });
    return accept;
}

// Stores the picture in the selected chart and applies the fill to it. With a null table just the
// attributes are applied and the picture number already in them stays, as EditSelectionPicto
// needs. The table given is read, not taken over.
int16_t PictoToChart(DocWindow window, ElementTableHandle table, GraphicElement* attributes, int16_t options)
{
    const OtherInfoHandle infoHandle = WindowOtherInfo(window);
    const ElementTableHandle page = PageTable(window);
    if (!infoHandle || !page || !attributes)
        return 0;
    const OtherInfoRec info = **infoHandle;
    if (info.selChartElem < 0 || info.selChartElem >= (**page).capacity)
        return 0;
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    change.graphic = *attributes;
    if (SetFormatGlobals(info.selChartId) != noErr)
        return 0;
    if (table) {
        FillHandleRec fill{};
        if (!InitFillHandle(&fill, kPictoFillBlocking)) {
            OKAlert(kMemoryAlert);
            return 0;
        }
        // Each way out on failure frees what exists by then and comes before the chart is changed.
        if (!SaveTableToHandle(table, &fill)) {
            DestroyFillHandle(&fill);
            OKAlert(kMemoryAlert);
            return 0;
        }
        Handle stored = EndFillHandle(&fill);
        if (!stored) {
            OKAlert(kMemoryAlert);
            return 0;
        }
        // The stored form is disposed of after the install whether or not it worked. Number 0
        // means failure and leaves the chart unchanged.
        const int16_t number = InstallPicto(stored);
        DisposeHandle(stored);
        if (number == 0)
            return 0;
        change.graphic.shadeLevel = uint8_t(number);
    }
    // The pattern is 1 when a pictograph is set and 3 when the kind is 0. It is applied only if a
    // part of the chart is selected.
    uint8_t pattern = 3;
    if (change.graphic.blendKind != 0) {
        change.graphic.fillFlags |= kFillChartPicto;
        pattern = 1;
    }
    if (info.selPart >= 0) {
        change.graphic.fillPattern = pattern;
        change.graphic.linePattern = pattern;
    }
    // The same three values go into the text attributes too, for the second pass below, which runs
    // with the text mask.
    change.text.option4to6[0] = change.graphic.shadeLevel;
    change.text.option4to6[1] = change.graphic.shadeLevels;
    change.text.option4to6[2] = change.graphic.blendKind;
    if (change.graphic.blendKind != 0)
        change.text.textFlags = kTextPictoFlags;

    // The chart is reached by a pointer into the page table, so the table is locked against moving
    // for as long as both changes use it.
    HLock(Handle(page));
    ElementRec* chart = ElementAt(page, info.selChartElem);
    change.mask = (options & kPictoClearPatterns) ? kChartPictoPatternMask : kChartPictoMask;
    ChangeChartTable(window, chart, &change, 0);
    change.mask = kChartPictoTextMask;
    ChangeChartTable(window, chart, &change, 1);
    HUnlock(Handle(page));
    return 1;
}

void PastePicto(DocWindow window, ElementTableHandle given)
{
    // Checked before anything is built or altered, so running short of memory leaves the document
    // as it was.
    if (MemOK() != 0 || CompactMem(kPasteRoom) <= kPasteLeastBlock) {
        OKAlert(kMemoryAlert);
        return;
    }
    SheetRef front{};
    GetFrontSheet(window, &front);
    GraphicElement attributes{};
    int16_t options = 0, direct = 0;
    if (!CanAcceptPicto(window, &attributes, &options, &direct)) {
        OKAlert(kCannotTakePictoAlert);
        return;
    }
    // Holds the table only if it was made here. Each exit from this point on deletes it, while a
    // table given by the caller is left alone.
    ElementTableHandle made;
    ElementTableHandle table = given;
    if (!table) {
        made = table = ClipboardPicture(window, front.id);
        if (!table)
            return;
    }
    const OtherInfoHandle infoHandle = WindowOtherInfo(window);
    const OtherInfoRec info = **infoHandle;
    if (!direct) {
        const int16_t context = DialogContext(info, ChartIsSolid(info.selChartId), true);
        if (!PictoDialog(&attributes, context, table, &options)) {
            if (made)
                DeleteATable(window, made, 0);
            return;
        }
    }
    // Comes after the dialog, so cancelling does not commit the undo step.
    CommitUndo(window);
    // A chart keeps a stored form of the picture, not this table, so the table can be deleted
    // right afterwards.
    if (info.selChartId != -1) {
        PictoToChart(window, table, &attributes, options);
        if (made)
            DeleteATable(window, made, 0);
        return;
    }

    const ProcPtr drawClass = ProcedureID(DrawWindClass);
    Handle pane = PreparePane(drawClass, window);
    if (pane)
        if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
            GetFrontSheet(window, &nb->chartState);
    const ElementTableHandle page = PageTable(window);
    if (page)
        ForEachLinked(page, [&](int16_t i) {
            ElementRec* e = ElementAt(page, i);
            if (!(e->flags & kElemFlagSelected))
                return true;
            if (e->type == kTypePlaceholder) {
                // A placeholder gets the attributes in a message to its own class instead of
                // having its fields written here.
                AttribChangeRec change{};
                change.window = window;
                change.target = e;
                change.mask = 0;
                change.graphic = attributes;
                QVSendMessage(e->classProc, kMsgSetGraphics, window, &change);
            } else if (e->type == kTypeMasterText) {
                CopyPictoToBulletMaster(window, e, table, 0);   // its bullet picture; the walk ends there
                return false;
            } else if (IsShape(e->type)) {
                ElementTableHandle copy;
                // Each shape needs a copy of its own, since it owns its sub-table and deletes it
                // separately. A failed clone ends the walk, and shapes already done keep their new
                // fill.
                if (!CloneTable(window, table, &copy, 0, 0))
                    return false;
                // The pointer is taken again because cloning may have moved the page's elements.
                e = ElementAt(page, i);
                // The old picture is held back until the new one is linked, so the element does
                // not point to a deleted table in between.
                const ElementTableHandle old(HoldsSubTable(e->flags) ? e->subTable : Handle());
                e->flags = (e->flags | kElemFlagSubTable) & ~uint32_t(kElemFlagPlainValue);
                e->subTable = copy;
                e->attr.graphic.blendKind = attributes.blendKind;
                e->attr.graphic.shadeLevels = attributes.shadeLevels;
                if (options & kPictoClearPatterns) {
                    e->attr.graphic.fillPattern = 1;
                    e->attr.graphic.linePattern = 1;
                }
                // Copied before the delete, so that the invalidation does not depend on e still
                // being good.
                const LargeRectRec bounds = e->bounds;
                if (old)
                    DeleteATable(window, old, 0);
                InvalXRect(window, &bounds);
            }
            return true;
        });
    if (made)
        DeleteATable(window, made, 0);
    UnpreparePane(drawClass, window, pane);
}

// Finds the one selected element, or the selected part of a chart, if it has a pictograph fill;
// else null. More than one selected element gives null as well.
ElementRec* SelectionPicto(DocWindow window)
{
    const OtherInfoHandle infoHandle = WindowOtherInfo(window);
    const ElementTableHandle page = PageTable(window);
    if (!infoHandle || !page || CountTable(page, 1) != 1)
        return nullptr;
    const OtherInfoRec info = **infoHandle;
    if (info.selElement < 0 || info.selElement >= (**page).capacity)
        return nullptr;
    ElementRec* target = ElementAt(page, info.selElement);
    if (info.selChartId != -1 && info.selPart >= 0)
        target = SelectedPart(window, info);
    // Text is turned away before the graphic attributes are read. The top bit is masked off the
    // kind, so 179 counts as 51 and passes the test against 50.
    if (!target || (target->flags & kElemFlagText) || (target->attr.graphic.blendKind & 0x7F) < kPictoNatural)
        return nullptr;
    return target;
}

// Answers 0 when there is no pictograph to edit or its picture cannot be rebuilt, and 1 once the
// dialog has been shown, even if it was cancelled.
int16_t EditSelectionPicto(DocWindow window)
{
    ElementRec* target = SelectionPicto(window);
    if (!target)
        return 0;
    const OtherInfoRec info = **WindowOtherInfo(window);
    const bool chart = info.selChartId != -1;
    int16_t options = kPictoNoPatternChoice;
    // The dialog works on a copy, so cancelling leaves the element as it was.
    GraphicElement graphic = target->attr.graphic;
    ElementTableHandle example;
    bool madeExample = false;
    if (!chart) {
        if (HoldsSubTable(target->flags))
            example = ElementTableHandle(target->subTable);
    } else {
        // A chart holds its pictures by number, so the example has to be rebuilt from the stored
        // record. It is temporary and deleted at the end, unlike a shape's own sub-table.
        Handle stored = SetFormatGlobals(info.selChartId) == noErr ? GetPictoHandle(graphic.shadeLevel) : Handle();
        if (!stored)
            return 0;
        example = MakeTableFromHandle(stored, window, WindowToWindowID(window));
        DisposeHandle(stored);
        if (!example)
            return 0;
        madeExample = true;
    }
    const bool solid = ChartIsSolid(info.selChartId);
    if (PictoDialog(&graphic, DialogContext(info, solid, false), example, &options)) {
        if (!chart) {
            // The dialog may have moved the table: the target is found again.
            if ((target = SelectionPicto(window))) {
                // Kind 0 means the pictograph was removed. The sub-table is unlinked before it is
                // deleted, and the target is looked up again afterwards because deleting may move
                // the elements.
                if (graphic.blendKind == 0 && HoldsSubTable(target->flags)) {
                    const ElementTableHandle old(target->subTable);
                    target->flags &= ~uint32_t(kElemFlagSubTable);
                    target->subTable = nullptr;
                    DeleteATable(window, old, 0);
                    target = ElementAt(PageTable(window), info.selElement);
                }
                target->attr.graphic = graphic;
                const LargeRectRec bounds = target->bounds;
                InvalXRect(window, &bounds);
            }
        } else {
            // Without a pictograph the chart fill must not go on naming a picture number.
            if (graphic.blendKind == 0)
                graphic.shadeLevel = 0;
            // The null table tells PictoToChart to keep the installed picture and change only the
            // attributes.
            PictoToChart(window, ElementTableHandle(), &graphic, options);
        }
    }
    if (madeExample)
        DeleteATable(window, example, 0);
    return 1;
}
