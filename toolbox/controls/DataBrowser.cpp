// DataBrowser.cpp - the list view: columns, items in added order, the selection, scrolling, drawing and
// clicks of a data browser control.
//
// Geometry (window-local), from the control's bounds b:
//   header     b.top .. b.top + headerHeight, the whole width (none when headerHeight is 0)
//   list       below the header to b.bottom, b.left .. b.right - kDataBrowserScrollBarWidth
//   scroll bar below the header to b.bottom, the last kDataBrowserScrollBarWidth pixels
// Row i lies at list.top + i * rowHeight - scrollTop. Arithmetic runs in 64 bits and is clamped to 16-bit
// coordinates only when a rectangle is handed out.
//
// Every owner callback may dispose of the browser or change its items: loops run over copies and the
// record is looked up again after each callback (ControlsPrivate.h).
#include "toolbox/controls/DataBrowser.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/ControlsPrivate.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

// This is the hand-off between CopyCellText and the owner. CopyCellText puts one on its stack and
// passes its address to the item-data callback, and the callback fills it through
// SetDataBrowserItemDataText. The reference is therefore dead as soon as the callback returns.
struct OpaqueDataBrowserItemDataRef {
    CFStringRef text = nullptr;   // retained for one callback
};

namespace {

// A plain record with no destructor: copying one copies the title pointer without retaining it.
// The entry in DataBrowserState::columns is the owner, and the state's destructor releases it.
struct Column {
    DataBrowserPropertyID property = 0;
    DataBrowserPropertyType type = kDataBrowserTextType;
    uint16_t width = 0;
    CFStringRef title = nullptr;   // retained
};

// Upper bound on the items in one browser, enforced by AddDataBrowserItems. It keeps counts within
// uint32_t, and the 64-bit products of item count and row height far from overflow.
constexpr uint32_t kMaxItems = 1u << 24;
const RGBColor kSelectedRowColor = {0xB5B5, 0xD5D5, 0xFFFF};
const RGBColor kDimmedRowColor = {0xDDDD, 0xDDDD, 0xDDDD};
const RGBColor kLineColor = {0xA000, 0xA000, 0xA000};

}  // namespace

// The three item containers must change together: items gives the order, present answers
// membership without a search, and selected may hold only ids found in present. Code that adds or
// removes items updates all of them before redrawing, because the redraw can call back into the
// owner.
struct DataBrowserState : ControlKindData {
    std::vector<Column> columns;
    // Never 0, since drawing and click handling divide by it; SetDataBrowserTableViewRowHeight
    // refuses 0.
    uint16_t rowHeight = 18;
    uint16_t headerHeight = 17;
    DataBrowserSelectionFlags flags = 0;
    std::vector<DataBrowserItemID> items;            // added order
    std::unordered_set<DataBrowserItemID> present;   // the same ids, for lookup
    std::unordered_set<DataBrowserItemID> selected;  // always a subset of present
    // Pixels of content hidden above the list's top edge. It stays between 0 and MaxScroll, so
    // whatever changes the row height, header height, bounds or item count downwards has to call
    // PinScroll afterwards.
    int64_t scrollTop = 0;
    DataBrowserCallbacks callbacks{};
    DataBrowserCustomCallbacks custom{};
    ~DataBrowserState() override;   // releases the column titles
};

DataBrowserState::~DataBrowserState()
{
    for (Column& column : columns)
        if (column.title)
            CFRelease(column.title);
}

namespace {

using Selection = std::unordered_set<DataBrowserItemID>;

// Null both for a disposed control and for a live control of another kind, as ControlData casts
// dynamically. A non-null answer also proves that the record exists, which is why callers
// dereference FindControlRecord without a second test.
DataBrowserState* StateOf(ControlRef browser)
{
    return ControlData<DataBrowserState>(browser);
}

// Saturates instead of wrapping: a row edge at 40000 becomes 32767, so a far-off row stays far off
// rather than reappearing at a negative coordinate.
int16_t Clamp16(int64_t v)
{
    return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

struct Geometry {
    Rect header;
    Rect list;
    Rect scrollBar;
};

// Works out the three areas afresh on each call, so nothing has to be refreshed when the bounds or
// header height change. With bounds from 10 to 110 and a header of 17, the header is 10..27 and
// the list and scroll bar are 27..110.
Geometry GeometryOf(const ControlRecord& c, const DataBrowserState& s)
{
    const Rect& b = c.bounds;
    // A header taller than the control is cut at the bottom edge, leaving the list empty instead
    // of inverted.
    const int16_t headerBottom = Clamp16(std::min<int64_t>(b.bottom, int64_t(b.top) + s.headerHeight));
    // When the control is narrower than the scroll bar, the bar takes the whole width and the list
    // has none.
    const int16_t barLeft = Clamp16(std::max<int64_t>(b.left, int64_t(b.right) - kDataBrowserScrollBarWidth));
    Geometry g;
    g.header = {b.top, b.left, headerBottom, b.right};
    g.list = {headerBottom, b.left, b.bottom, barLeft};
    g.scrollBar = {headerBottom, barLeft, b.bottom, b.right};
    return g;
}

int64_t VisibleHeight(const Geometry& g)
{
    return std::max<int64_t>(0, int64_t(g.list.bottom) - g.list.top);
}

// The largest useful scrollTop, at which the last row touches the list's bottom. Ten rows of 18 in
// a list 83 high give 180 - 83 = 97; content that fits gives 0.
int64_t MaxScroll(const DataBrowserState& s, const Geometry& g)
{
    return std::max<int64_t>(0, int64_t(s.items.size()) * s.rowHeight - VisibleHeight(g));
}

// Pins the scroll position to what the items allow.
void PinScroll(const ControlRecord& c, DataBrowserState& s)
{
    s.scrollTop = std::clamp<int64_t>(s.scrollTop, 0, MaxScroll(s, GeometryOf(c, s)));
}

// A linear search giving the row number, or -1 when the id is absent. The present set can't answer
// this because it holds no positions.
int64_t IndexOf(const DataBrowserState& s, DataBrowserItemID item)
{
    auto it = std::find(s.items.begin(), s.items.end(), item);
    return it == s.items.end() ? -1 : it - s.items.begin();
}

// The pointer refers into the columns vector, so it is good only until a column is added or a
// callback runs.
const Column* FindColumn(const DataBrowserState& s, DataBrowserPropertyID property)
{
    for (const Column& column : s.columns)
        if (column.property == property)
            return &column;
    return nullptr;
}

// The cell of row index in column, window-local, 64-bit.
void CellOf(const ControlRecord& c, const DataBrowserState& s, int64_t index, const Column& column,
            int64_t* top, int64_t* left, int64_t* bottom, int64_t* right)
{
    const Geometry g = GeometryOf(c, s);
    *top = int64_t(g.list.top) + index * s.rowHeight - s.scrollTop;
    *bottom = *top + s.rowHeight;
    *left = c.bounds.left;
    // Adds up the widths of the columns before this one. Matching by property is enough because
    // AddDataBrowserListViewColumn refuses a property that is already there.
    for (const Column& each : s.columns) {
        if (each.property == column.property)
            break;
        *left += each.width;
    }
    *right = *left + column.width;
}

// Looks everything up again for each message, as an earlier callback may have disposed of the
// browser, removed the item or replaced the callbacks. An item no longer present gets no message.
void Notify(ControlRef browser, DataBrowserItemID item, DataBrowserItemNotification message)
{
    const DataBrowserState* s = StateOf(browser);
    if (!s || !s->present.count(item) || !s->callbacks.itemNotificationCallback)
        return;
    s->callbacks.itemNotificationCallback(browser, item, message);
}

// Makes next the selection (limited to present items), redraws, then sends the notifications: each item
// leaving, then each entering, in item order. Answers whether anything changed.
bool ChangeSelection(ControlRef browser, Selection next)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return false;
    std::erase_if(next, [s](DataBrowserItemID item) { return !s->present.count(item); });
    std::vector<DataBrowserItemID> leaving;
    std::vector<DataBrowserItemID> entering;
    // Walking items rather than the two sets is what gives the notifications their order, since an
    // unordered set has none.
    for (DataBrowserItemID item : s->items) {
        const bool was = s->selected.count(item) != 0;
        const bool is = next.count(item) != 0;
        if (was && !is)
            leaving.push_back(item);
        else if (is && !was)
            entering.push_back(item);
    }
    if (leaving.empty() && entering.empty())
        return false;
    // The new selection is stored before the redraw and the notifications, so a callback that asks
    // about the selection sees the final state. From the redraw on, s may be dangling; only the
    // local lists and the ControlRef are used.
    s->selected = std::move(next);
    Draw1Control(browser);
    for (DataBrowserItemID item : leaving)
        Notify(browser, item, kDataBrowserItemDeselected);
    for (DataBrowserItemID item : entering)
        Notify(browser, item, kDataBrowserItemSelected);
    return true;
}

// Asks the item-data callback for a text cell; a new reference or null.
CFStringRef CopyCellText(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property)
{
    const DataBrowserState* s = StateOf(browser);
    if (!s || !s->callbacks.itemDataCallback)
        return nullptr;
    OpaqueDataBrowserItemDataRef data;
    // s must not be touched after this call, since the callback may have freed it. The answer sits
    // in the local data and survives that.
    const OSStatus status = s->callbacks.itemDataCallback(browser, item, property, &data, false);
    // A callback may set a text and still report failure; that text is dropped here so that it
    // doesn't leak.
    if (status != noErr && data.text) {
        CFRelease(data.text);
        return nullptr;
    }
    return data.text;
}

void DrawHeader(const ControlRecord& c, const DataBrowserState& s, const Geometry& g, bool dimmed)
{
    if (EmptyRect(&g.header))
        return;
    RGBForeColor(&kControlFaceColor);
    PaintRect(&g.header);
    RGBForeColor(&kLineColor);
    MoveTo(g.header.left, static_cast<int16_t>(g.header.bottom - 1));
    LineTo(static_cast<int16_t>(g.header.right - 1), static_cast<int16_t>(g.header.bottom - 1));
    int64_t left = c.bounds.left;
    for (const Column& column : s.columns) {
        // The title is inset 4 pixels on the left and 2 on the right, which leaves room for the
        // divider: a column from 0 to 100 has its text in 4..98 and its line at 99. A column of 6
        // pixels or fewer gives an empty rectangle and is skipped.
        const Rect cell = {g.header.top, Clamp16(left + 4), g.header.bottom, Clamp16(left + column.width - 2)};
        Rect shown;
        if (SectRect(&cell, &g.header, &shown)) {
            ClipRect(&shown);
            RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
            DrawControlText(column.title, cell, 0, false);
            // The divider lies just outside the title's cell, so the clip must be widened from the
            // cell to the header before drawing it.
            ClipRect(&g.header);
            RGBForeColor(&kLineColor);
            MoveTo(Clamp16(left + column.width - 1), g.header.top);
            LineTo(Clamp16(left + column.width - 1), static_cast<int16_t>(g.header.bottom - 1));
        }
        left += column.width;
    }
    // Undoes the header clip; otherwise the scroll bar, drawn next, would be cut away.
    ClipRect(&c.bounds);
}

void DrawScrollBar(const DataBrowserState& s, const Geometry& g)
{
    if (EmptyRect(&g.scrollBar))
        return;
    RGBForeColor(&kControlFaceColor);
    PaintRect(&g.scrollBar);
    RGBForeColor(&kLineColor);
    FrameRect(&g.scrollBar);
    const int64_t total = int64_t(s.items.size()) * s.rowHeight;
    const int64_t visible = VisibleHeight(g);
    // No thumb when all rows fit, or when the margins of 2 pixels at each end leave no track.
    if (total <= visible || visible <= 4)
        return;
    const int64_t track = visible - 4;
    // The thumb is to the track as the visible height is to the content, but at least 8 pixels
    // long. With 100 visible of 400, the track is 96 and the thumb 24.
    const int64_t thumb = std::max<int64_t>(8, track * visible / total);
    // Maps 0..MaxScroll onto the distance the thumb can travel. In the same example that is 96 -
    // 24 = 72, so scrollTop 150 of 300 puts the thumb at 36. The min covers a track shorter than
    // the 8-pixel minimum.
    const int64_t top = (track - std::min(thumb, track)) * s.scrollTop / std::max<int64_t>(1, total - visible);
    Rect r = {Clamp16(g.scrollBar.top + 2 + top), static_cast<int16_t>(g.scrollBar.left + 3),
              Clamp16(g.scrollBar.top + 2 + top + std::min(thumb, track)), static_cast<int16_t>(g.scrollBar.right - 3)};
    PaintRoundRect(&r, 6, 6);
}

// Draws one cell; answers false when a callback disposed of the browser.
bool DrawCell(ControlRef browser, DataBrowserItemID item, const Column& column, const Rect& cell,
              const Rect& list, bool selected, bool dimmed)
{
    Rect shown;
    // A cell wholly outside the list counts as drawn, and the owner is not asked for its contents.
    if (!SectRect(&cell, &list, &shown))
        return true;
    if (column.type == kDataBrowserTextType) {
        CFStringRef text = CopyCellText(browser, item, column.property);
        // The text belongs to this function even if the callback disposed of the browser, so it is
        // released before reporting that drawing must stop.
        if (!FindControlRecord(browser)) {
            if (text)
                CFRelease(text);
            return false;
        }
        // Clip and colour are set after the callback, so that whatever it drew or set in the port
        // doesn't affect this text.
        ClipRect(&shown);
        RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
        Rect box = cell;
        InsetRect(&box, 4, 0);
        DrawControlText(text, box, 0, false);
        if (text)
            CFRelease(text);
        return true;
    }
    const DataBrowserState* s = StateOf(browser);
    if (!s || !s->custom.drawItemCallback)
        return true;
    // The procedure and the window are copied out first, as the record may be gone by the time the
    // call returns.
    const DataBrowserDrawItemUPP draw = s->custom.drawItemCallback;
    const WindowRef owner = GetControlOwner(browser);
    {
        ControlPortScope scope(owner);   // the owner's drawing leaves no pen, colour or clip behind
        ClipRect(&shown);
        draw(browser, item, column.property, selected ? kDataBrowserItemIsSelected : kDataBrowserItemNoState,
             &cell, 32, true);
    }
    // Tested only after the scope has closed, so the port's state is already put back whether or
    // not the browser survived.
    return FindControlRecord(browser) != nullptr;
}

}  // namespace

void DrawDataBrowser(ControlRef browser, bool dimmed)
{
    ControlRecord* c = FindControlRecord(browser);
    DataBrowserState* s = StateOf(browser);
    if (!c || !s)
        return;
    const Geometry g = GeometryOf(*c, *s);
    EraseRect(&c->bounds);
    DrawHeader(*c, *s, g, dimmed);
    DrawScrollBar(*s, g);

    // The loop runs on this snapshot of ids, row height and scroll position, so rows keep their
    // places during this drawing pass even if a callback adds, removes or scrolls.
    const std::vector<DataBrowserItemID> items = s->items;
    const uint16_t rowHeight = s->rowHeight;
    const int64_t scrollTop = s->scrollTop;
    // Starts at the first row that shows. With rows of 18 and scrollTop 40 that is row 2, whose
    // top lies 4 pixels above the list (36 - 40); DrawCell clips off the hidden part.
    for (size_t i = size_t(scrollTop / rowHeight); i < items.size(); ++i) {
        const int64_t top = int64_t(g.list.top) + int64_t(i) * rowHeight - scrollTop;
        if (top >= g.list.bottom)
            break;
        if (!(s = StateOf(browser)))
            return;
        const bool selected = s->selected.count(items[i]) != 0;
        const Rect row = {Clamp16(top), g.list.left, Clamp16(top + rowHeight), g.list.right};
        Rect shownRow;
        if (selected && SectRect(&row, &g.list, &shownRow)) {
            ClipRect(&shownRow);
            RGBForeColor(dimmed ? &kDimmedRowColor : &kSelectedRowColor);
            PaintRect(&shownRow);
        }
        // Copied per row because a callback may add a column, which could reallocate the vector
        // being walked.
        const std::vector<Column> columns = s->columns;   // titles not used past a callback
        int64_t left = c->bounds.left;
        for (const Column& column : columns) {
            const Rect cell = {Clamp16(top), Clamp16(left), Clamp16(top + rowHeight), Clamp16(left + column.width)};
            left += column.width;
            if (!DrawCell(browser, items[i], column, cell, g.list, selected, dimmed))
                return;
        }
        // Refreshes c for the next row's left edge and for the frame below; the pointer from the
        // previous row may not outlive the callbacks.
        if (!(c = FindControlRecord(browser)))
            return;
    }
    // The last cell left the clip at its own rectangle, so it is widened again before the frame is
    // drawn.
    ClipRect(&c->bounds);
    RGBForeColor(dimmed ? &kControlDimmedColor : &kLineColor);
    FrameRect(&c->bounds);
}

// Only corrects the scroll position, for example when a taller list would leave a gap under the
// last row. It doesn't redraw.
void DataBrowserBoundsChanged(ControlRef browser)
{
    if (DataBrowserState* s = StateOf(browser))
        PinScroll(*FindControlRecord(browser), *s);
}

ControlPartCode ClickDataBrowser(ControlRef browser, Point local, EventModifiers modifiers, uint32_t clickCount)
{
    ControlRecord* c = FindControlRecord(browser);
    DataBrowserState* s = StateOf(browser);
    if (!c || !s)
        return kControlNoPart;
    const Geometry g = GeometryOf(*c, *s);
    if (PtInRect(local, &g.scrollBar)) {
        const int64_t page = std::max<int64_t>(1, VisibleHeight(g));
        // The bar has no draggable thumb or arrows here: a press in its upper half scrolls one
        // visible height up, one in the lower half the same distance down. PinScroll stops it at
        // the ends.
        const bool up = local.v < (int32_t(g.scrollBar.top) + g.scrollBar.bottom) / 2;
        s->scrollTop += up ? -page : page;
        PinScroll(*c, *s);
        Draw1Control(browser);
        return kControlListBoxPart;
    }
    if (!PtInRect(local, &g.list))
        return kControlListBoxPart;   // the header
    // Can't be negative, as the point is inside the list and scrollTop is at least 0. With the
    // list's top at 27, scrollTop 40 and rows of 18, a press at 50 gives 63 / 18, row 3.
    const int64_t index = (int64_t(local.v) - g.list.top + s->scrollTop) / s->rowHeight;
    // A press below the last row clears the selection.
    if (index >= int64_t(s->items.size())) {
        ChangeSelection(browser, Selection());
        return kControlListBoxPart;
    }
    const DataBrowserItemID item = s->items[size_t(index)];
    Selection next;
    // A command-click toggles only if the flag asks for it; otherwise it selects like a plain
    // click. With select-only-one set, toggling on an unselected item replaces the selection
    // instead of adding to it.
    if ((modifiers & cmdKey) && (s->flags & kDataBrowserCmdTogglesSelection)) {
        if (s->selected.count(item)) {
            next = s->selected;
            next.erase(item);
        } else if (s->flags & kDataBrowserSelectOnlyOne) {
            next = {item};
        } else {
            next = s->selected;
            next.insert(item);
        }
    } else {
        next = {item};
    }
    ChangeSelection(browser, std::move(next));
    // Asked afresh because the selection callbacks may have deselected the item or disposed of the
    // browser. A command-click that has just toggled the item off therefore sends no double-click,
    // and a third click in a row sends none either.
    if (clickCount == 2 && IsDataBrowserItemSelected(browser, item))
        Notify(browser, item, kDataBrowserItemDoubleClicked);
    return kControlListBoxPart;
}

// ---- Callbacks ------------------------------------------------------------------------------------------

namespace {

template <typename Callbacks>
OSStatus InitCallbacks(Callbacks* callbacks)
{
    if (!callbacks)
        return paramErr;
    *callbacks = Callbacks{};
    return noErr;
}

// Shared by both callback tables; slot is the member of DataBrowserState to fill. The table is
// copied, so the caller's struct needn't outlive the call, and only version 0 is accepted. The
// redraw makes the new callbacks supply the cells at once.
template <typename Callbacks>
OSStatus SetCallbacks(ControlRef browser, const Callbacks* callbacks, Callbacks DataBrowserState::*slot)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    if (!callbacks || callbacks->version != 0)
        return paramErr;
    s->*slot = *callbacks;
    Draw1Control(browser);
    return noErr;
}

}  // namespace

OSStatus InitDataBrowserCallbacks(DataBrowserCallbacks* callbacks)
{
    return InitCallbacks(callbacks);
}

OSStatus InitDataBrowserCustomCallbacks(DataBrowserCustomCallbacks* callbacks)
{
    return InitCallbacks(callbacks);
}

OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks)
{
    return SetCallbacks(browser, callbacks, &DataBrowserState::callbacks);
}

OSStatus SetDataBrowserCustomCallbacks(ControlRef browser, const DataBrowserCustomCallbacks* callbacks)
{
    return SetCallbacks(browser, callbacks, &DataBrowserState::custom);
}

// ---- Columns and look -----------------------------------------------------------------------------------

OSStatus AddDataBrowserListViewColumn(ControlRef browser, const DataBrowserListViewColumnDesc* column,
                                      uint32_t position)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    // Text and custom are the two types DrawCell can draw. A repeated property is refused because
    // FindColumn and CellOf identify a column by its property alone.
    if (!column || (column->propertyType != kDataBrowserTextType && column->propertyType != kDataBrowserCustomType) ||
        FindColumn(*s, column->propertyID))
        return paramErr;
    Column added;
    added.property = column->propertyID;
    added.type = column->propertyType;
    added.width = column->width;
    // The browser keeps its own copy, so the caller may release its title afterwards. Inserting
    // the record below passes this reference to the vector.
    added.title = column->title ? CFStringCreateCopy(kCFAllocatorDefault, column->title) : nullptr;
    // A position past the end appends: position 10 with three columns inserts at 3.
    const size_t at = std::min<size_t>(position, s->columns.size());
    s->columns.insert(s->columns.begin() + static_cast<std::ptrdiff_t>(at), added);
    Draw1Control(browser);
    return noErr;
}

OSStatus SetDataBrowserTableViewRowHeight(ControlRef browser, uint16_t height)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    if (height < 1)
        return paramErr;
    s->rowHeight = height;
    // Changing the row height changes the content's height, so the old scroll position may now lie
    // past the end. It is kept in pixels, so the row at the top can change.
    PinScroll(*FindControlRecord(browser), *s);
    Draw1Control(browser);
    return noErr;
}

OSStatus GetDataBrowserTableViewRowHeight(ControlRef browser, uint16_t* height)
{
    const DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    if (!height)
        return paramErr;
    *height = s->rowHeight;
    return noErr;
}

// Zero is allowed and removes the header. The list grows or shrinks by the difference, hence the
// new pin.
OSStatus SetDataBrowserListViewHeaderBtnHeight(ControlRef browser, uint16_t height)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    s->headerHeight = height;
    PinScroll(*FindControlRecord(browser), *s);
    Draw1Control(browser);
    return noErr;
}

// The flags are read when a click is handled. Setting them leaves the present selection as it is,
// so nothing is redrawn.
OSStatus SetDataBrowserSelectionFlags(ControlRef browser, DataBrowserSelectionFlags flags)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    s->flags = flags;
    return noErr;
}

OSStatus GetDataBrowserSelectionFlags(ControlRef browser, DataBrowserSelectionFlags* flags)
{
    const DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    if (!flags)
        return paramErr;
    *flags = s->flags;
    return noErr;
}

// ---- Items ----------------------------------------------------------------------------------------------

OSStatus AddDataBrowserItems(ControlRef browser, DataBrowserItemID container, uint32_t numItems,
                             const DataBrowserItemID* items, DataBrowserPropertyID)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    // The list is flat: the only container is the root, named by kDataBrowserNoItem.
    if (container != kDataBrowserNoItem)
        return errDataBrowserItemNotFound;
    // Written as a subtraction so that a huge numItems can't overflow a sum. With 10 items
    // present, at most 16777206 more are taken.
    if (numItems > kMaxItems - std::min<size_t>(kMaxItems, s->items.size()))
        return memFullErr;
    std::vector<DataBrowserItemID> added;
    added.reserve(numItems);
    std::unordered_set<DataBrowserItemID> seen;
    for (uint32_t i = 0; i < numItems; ++i) {
        // Without an array the ids are made up as 1 to numItems, so a second such call fails on
        // the ids it repeats.
        const DataBrowserItemID item = items ? items[i] : i + 1;
        // The seen set catches an id given twice in this call, present one from an earlier call.
        // The state is still untouched here, so one bad id adds nothing.
        if (item == kDataBrowserNoItem || s->present.count(item) || !seen.insert(item).second)
            return paramErr;
        added.push_back(item);
    }
    s->items.insert(s->items.end(), added.begin(), added.end());
    s->present.insert(added.begin(), added.end());
    Draw1Control(browser);
    return noErr;
}

OSStatus RemoveDataBrowserItems(ControlRef browser, DataBrowserItemID container, uint32_t numItems,
                                const DataBrowserItemID* items, DataBrowserPropertyID)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    if (container != kDataBrowserNoItem)
        return errDataBrowserItemNotFound;
    // No count and no array means remove everything. A count of 0 with an array takes the other
    // branch and removes nothing.
    if (numItems == 0 && !items) {
        s->items.clear();
        s->present.clear();
        s->selected.clear();
    } else {
        if (!items)
            return paramErr;
        // Checks every id before removing any, so a missing one leaves the list as it was.
        for (uint32_t i = 0; i < numItems; ++i)
            if (!s->present.count(items[i]))
                return errDataBrowserItemNotFound;
        // A set lets the items be filtered in one pass, and makes an id listed twice harmless.
        // Removed items leave the selection without a deselected notification.
        const std::unordered_set<DataBrowserItemID> gone(items, items + numItems);
        std::erase_if(s->items, [&gone](DataBrowserItemID item) { return gone.count(item) != 0; });
        for (DataBrowserItemID item : gone) {
            s->present.erase(item);
            s->selected.erase(item);
        }
    }
    PinScroll(*FindControlRecord(browser), *s);
    Draw1Control(browser);
    return noErr;
}

// The count is zeroed before the container is checked, so it is defined even when that error is
// returned. Of the state bits only kDataBrowserItemIsSelected matters; without it all items are
// counted.
OSStatus GetDataBrowserItemCount(ControlRef browser, DataBrowserItemID container, Boolean,
                                 DataBrowserItemState state, uint32_t* numItems)
{
    const DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    if (!numItems)
        return paramErr;
    *numItems = 0;
    if (container != kDataBrowserNoItem)
        return errDataBrowserItemNotFound;
    *numItems = static_cast<uint32_t>((state & kDataBrowserItemIsSelected) ? s->selected.size() : s->items.size());
    return noErr;
}

Boolean IsDataBrowserItemSelected(ControlRef browser, DataBrowserItemID item)
{
    const DataBrowserState* s = StateOf(browser);
    return s && s->selected.count(item) != 0;
}

OSStatus SetDataBrowserSelectedItems(ControlRef browser, uint32_t numItems, const DataBrowserItemID* items,
                                     DataBrowserSetOption operation)
{
    const DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    if (numItems != 0 && !items)
        return paramErr;
    // Assign starts from an empty set and the others from the current selection, so assigning no
    // items clears it. Work is done on a copy, and ids that aren't present are dropped later by
    // ChangeSelection.
    Selection next = operation == kDataBrowserItemsAssign ? Selection() : s->selected;
    for (uint32_t i = 0; i < numItems; ++i) {
        switch (operation) {
        case kDataBrowserItemsAdd:
        case kDataBrowserItemsAssign:
            next.insert(items[i]);
            break;
        case kDataBrowserItemsToggle:
            // Toggling goes entry by entry, so an id listed twice ends up as it began.
            if (!next.erase(items[i]))
                next.insert(items[i]);
            break;
        case kDataBrowserItemsRemove:
            next.erase(items[i]);
            break;
        default:
            return paramErr;
        }
    }
    ChangeSelection(browser, std::move(next));
    return noErr;
}

OSStatus RevealDataBrowserItem(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID,
                               DataBrowserRevealOptions options)
{
    ControlRecord* c = FindControlRecord(browser);
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    const int64_t index = IndexOf(*s, item);
    if (index < 0)
        return errDataBrowserItemNotFound;
    const int64_t visible = VisibleHeight(GeometryOf(*c, *s));
    const int64_t rowTop = index * s->rowHeight;
    const int64_t rowBottom = rowTop + s->rowHeight;
    // Centres the row's middle in the list: row 10 of height 18 in 100 visible pixels gives 180 +
    // 9 - 50 = 139. Without this option the list moves just far enough to show the row, here from
    // 0 to 198 - 100 = 98, and not at all if the row already shows. PinScroll then corrects
    // results near either end.
    if (options & kDataBrowserRevealAndCenterInView)
        s->scrollTop = rowTop + s->rowHeight / 2 - visible / 2;
    else if (rowTop < s->scrollTop)
        s->scrollTop = rowTop;
    else if (rowBottom > s->scrollTop + visible)
        s->scrollTop = rowBottom - visible;
    PinScroll(*c, *s);
    // A changed selection redraws the browser (at its new scroll position) before it notifies.
    const bool selectionChanged =
        !(options & kDataBrowserRevealWithoutSelecting) && ChangeSelection(browser, Selection{item});
    if (!selectionChanged)
        Draw1Control(browser);
    return noErr;
}

OSStatus GetDataBrowserScrollPosition(ControlRef browser, uint32_t* top, uint32_t* left)
{
    const DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    // The position can exceed 32 bits with many tall rows, so it saturates instead of wrapping.
    // There is no horizontal scrolling, so left is 0.
    if (top)
        *top = static_cast<uint32_t>(std::min<int64_t>(s->scrollTop, std::numeric_limits<uint32_t>::max()));
    if (left)
        *left = 0;
    return noErr;
}

OSStatus SetDataBrowserScrollPosition(ControlRef browser, uint32_t top, uint32_t)
{
    DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    s->scrollTop = top;
    PinScroll(*FindControlRecord(browser), *s);
    Draw1Control(browser);
    return noErr;
}

OSStatus GetDataBrowserItemPartBounds(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                      DataBrowserPropertyPart part, Rect* bounds)
{
    const ControlRecord* c = FindControlRecord(browser);
    const DataBrowserState* s = StateOf(browser);
    if (!s)
        return errUnknownControl;
    if (!bounds)
        return paramErr;
    const int64_t index = IndexOf(*s, item);
    if (index < 0)
        return errDataBrowserItemNotFound;
    const Column* column = FindColumn(*s, property);
    if (!column)
        return errDataBrowserPropertyNotFound;
    if (part != kDataBrowserPropertyEnclosingPart)
        return errDataBrowserInvalidPropertyPart;
    int64_t top = 0, left = 0, bottom = 0, right = 0;
    // The rectangle is not cut to the list: an item scrolled out of view still gets its place,
    // above or below the list, within 16-bit range.
    CellOf(*c, *s, index, *column, &top, &left, &bottom, &right);
    *bounds = {Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
    return noErr;
}

// ---- Item data ------------------------------------------------------------------------------------------

OSStatus SetDataBrowserItemDataText(DataBrowserItemDataRef itemData, CFStringRef text)
{
    if (!itemData)
        return paramErr;
    // Copied before the old text is released, since text may be that very string. A null text
    // clears the cell.
    CFStringRef copy = text ? CFStringCreateCopy(kCFAllocatorDefault, text) : nullptr;
    if (itemData->text)
        CFRelease(itemData->text);
    itemData->text = copy;
    return noErr;
}

// Asks the owner through the same callback as drawing does, so nothing is cached and the caller
// owns the result. Null stands for an unknown item, an unknown or custom column, or no text
// supplied.
CFStringRef CopyDataBrowserItemText(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property)
{
    const DataBrowserState* s = StateOf(browser);
    if (!s || !s->present.count(item))
        return nullptr;
    const Column* column = FindColumn(*s, property);
    if (!column || column->type != kDataBrowserTextType)
        return nullptr;
    return CopyCellText(browser, item, property);
}

// ---- The definition -------------------------------------------------------------------------------------

namespace {

bool InitBrowser(ControlRecord& c)
{
    // Runs before the first draw, so the state exists by the time the browser is drawn.
    // make_unique throws rather than answering null, so there is no failure to report here.
    c.data = std::make_unique<DataBrowserState>();
    return true;
}

void DrawBrowser(ControlRef control, ThemeDrawState state)
{
    // Inactive and unavailable look the same; a pressed browser is drawn as an active one.
    DrawDataBrowser(control, state == kThemeStateInactive || state == kThemeStateUnavailable);
}

// The list view does its own clicking (selection, header, scrolling): no tracking of a part.
ControlPartCode TrackBrowser(ControlRef control, const ControlClickRec& click, ControlPartCode, ControlActionUPP)
{
    return ClickDataBrowser(control, click.local, click.modifiers, click.clickCount);
}

}  // namespace

DataBrowserState* DataBrowserStateOf(ControlRef browser)
{
    return StateOf(browser);
}

// Dispose is null because the record's unique_ptr destroys the state, whose virtual destructor
// releases the titles. HitTest is null, so the whole control is one part and presses reach
// TrackBrowser, which sorts out header, rows and scroll bar. Text is left to its null default, and
// with Key and Focus null the browser takes no keyboard input.
const ControlDefRec kDataBrowserDef = {
    .name = "data-browser", .embedder = false, .Init = InitBrowser, .Dispose = nullptr, .Draw = DrawBrowser,
    .HitTest = nullptr, .Track = TrackBrowser, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlListBoxPart,
};
