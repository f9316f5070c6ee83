// ElementTables.cpp - class procedures by type, table disposal, table memory and bounds.
#include "drawing/editor/ElementTables.h"

#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/MultiChart.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ArcClass.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/ChartPolys.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/placed/PlacedEPS.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/GroupClass.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/MultiPolyClass.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/PolyLineClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/SymbolClass.h"
#include "drawing/elements/labels/LabelClass.h"
#include "drawing/elements/placed/BitmapClass.h"
#include "drawing/elements/placed/MetafileClass.h"
#include "drawing/elements/placed/MovieClass.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "drawing/elements/placed/PublisherClass.h"
#include "framework/ClassMessages.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// The class procedure of each element type (0-255); types without one hold null.
using ClassTable = std::array<ClassProc, 256>;
// Built at compile time, so each entry must be the address of a function. Types that are not
// listed stay null, and several types may share one procedure, as the three unlinked chart types
// do. A new element type needs its entry here and a number from 0 to 255.
constexpr ClassTable MakeClassTable()
{
    ClassTable table{};
    table[kDrawingTypeEPS] = EPSClass;
    table[kDrawingTypePDF] = PDFClass;
    table[kDrawingTypeArc] = ArcClass;
    table[kDrawingTypeBezier] = BezierClass;
    table[kDrawingTypeLine] = LineClass;
    table[kDrawingTypeLineArrow] = LineArrowClass;
    table[kDrawingTypeOval] = OvalClass;
    table[kDrawingTypePolyLine] = PolyLineClass;
    table[kDrawingTypeRect] = RectClass;
    table[kDrawingTypeRRect] = RRectClass;
    table[kDrawingTypeNSymbol] = NSymbolClass;
    table[kDrawingTypeSymbol] = SymbolClass;
    table[kDrawingTypeFSymbol] = FSymbolClass;
    table[kDrawingTypePoly] = PolyClass;
    table[kDrawingTypeLabel] = LabelClass;
    table[kDrawingTypeValueLabel] = ValueLabelClass;
    table[kDrawingTypeCPolyLine] = CPolyLineClass;
    table[kDrawingTypeCPoly] = CPolyClass;
    table[kDrawingTypeCBezier] = CBezierClass;
    table[kDrawingTypeCMultiPoly] = CMultiPolyClass;
    table[kDrawingTypeMultiPoly] = MultiPolyClass;
    table[kDrawingTypeGroup] = GroupClass;
    table[kDrawingTypePict] = PictClass;
    table[kDrawingTypePict54] = PictClass;
    table[kDrawingTypeTIFF] = TIFFClass;
    table[kDrawingTypeMetaFile] = MetaFileClass;
    table[kDrawingTypeOLE] = OLEClass;
    table[kDrawingTypeChart] = ChartClass;
    table[kDrawingTypeChart3D] = Chart3DClass;
    table[kDrawingTypeMultiChart] = MultiChartClass;
    table[kDrawingTypeUnChart] = UnChartClass;
    table[kDrawingTypeUnChart3D] = UnChartClass;
    table[kDrawingTypeUnMultiChart] = UnChartClass;
    table[kDrawingTypeMoov] = MoovClass;
    table[kDrawingTypeTX] = TXClass;
    table[kDrawingTypeTXBullet] = TXBulletClass;
    table[kDrawingTypePublisher] = PublisherClass;
    table[kDrawingTypeSubscriber] = SubscriberClass;
    for (int type = 100; type <= 105; ++type)
        table[type] = MasterClass;
    for (int type = 120; type <= 125; ++type)
        table[type] = ProtoClass;
    return table;
}
constexpr ClassTable kClassOfType = MakeClassTable();

}  // namespace

// The range test comes before the lookup: a negative type, or one of 256 and more, gives a null
// procedure instead of reading outside the table.
void ToolToClass(int16_t type, ProcPtr* out)
{
    *out = type >= 0 && type < int16_t(kClassOfType.size()) ? ProcedureID(kClassOfType[type]) : ProcPtr(0);
}

namespace {

bool IsUnlinkedChartType(int16_t type)
{
    return type == kDrawingTypeUnChart || type == kDrawingTypeUnChart3D || type == kDrawingTypeUnMultiChart;
}

// Calls itself through DisposeElementHandles, one level for each nested table. The tables entered
// are recorded in nest, which ends the descent when tables refer to each other.
void DeleteNested(DocWindow window, ElementTableHandle table, int16_t flag, NestedTables* nest);

// Disposes of what one element owns. A handle the walk has already entered as a table (an ancestor, or a
// table that two elements of a damaged drawing share) is left alone: it is, or was, disposed of once.
void DisposeElementHandles(DocWindow window, ElementTableHandle table, int16_t i, int16_t flag, NestedTables* nest)
{
    ElementMsgRec message{};
    message.window = window;
    message.table = table;
    message.element = ElementAt(table, i);
    message.classProc = message.element->classProc;
    message.index = i;
    // The class is told first, while the slot and its handles are still whole; what it leaves in
    // the slot is freed below.
    QVSendMessage(message.classProc, kMsgDelete, window, &message);
    ElementRec* e = ElementAt(table, i);   // afresh: the class may have moved memory
    Handle data = e->data;
    Handle sub = e->subTable;
    uint32_t flags = e->flags;
    int16_t type = e->type;
    // Both fields are cleared before anything is freed, so the slot no longer names a handle that
    // is about to go.
    e->data = nullptr;
    e->subTable = nullptr;
    auto nested = [&](Handle h) {
        if (IsValidHdl(h) && nest->Enter(h) == noErr) {
            DeleteNested(window, ElementTableHandle(h), flag, nest);
            nest->Leave();
        }
    };
    // The flags and the type decide how data is freed. As a table it goes through DeleteNested, so
    // that what its own elements hold is freed too; a plain block is deleted directly, unless the
    // walk has met that handle as a table.
    if (flags & kElemFlagGroupTable)
        nested(data);
    else if (IsUnlinkedChartType(type) && IsElementTable(data))
        nested(data);   // the empty parts table of an unlinked chart
    else if (data && !nest->Met(data))
        DeleteHandle(data);
    if (HoldsSubTable(flags))
        nested(sub);
}

void DeleteNested(DocWindow window, ElementTableHandle table, int16_t flag, NestedTables* nest)
{
    if (!IsValidHdl(table))
        return;
    // Three cases are told apart. Below the header size no field can be read and only the handle
    // is freed; with a whole header its two lists are freed first; the slots are touched only
    // after IsElementTable accepts the table.
    if (GetHandleSize(table) < kElementTableHeaderSize) {
        DisposeHandle(table);
        return;
    }
    DeleteHandle((*table)->polyList);
    DeleteHandle((*table)->textList);
    (*table)->polyList = nullptr;
    (*table)->textList = nullptr;
    if (!IsElementTable(table)) {
        DisposeHandle(table);   // too short for its slots: nothing in it can be read safely
        return;
    }
    int16_t capacity = (*table)->capacity;
    std::vector<uint8_t> done(static_cast<size_t>(std::max<int16_t>(capacity, 0)), 0);
    // Each slot is disposed of once, even when a damaged display list runs in a circle.
    ForEachLinked(table, [&](int16_t i) {
        if (done[i])
            return false;
        done[i] = 1;
        DisposeElementHandles(window, table, i, flag, nest);
        return true;
    });
    // Elements taken out of the display list and never put back still own their handles.
    int32_t steps = 0;
    // Free slots are only marked, not disposed of. With capacity 5, a display list of 0 and 2 and
    // a free list of 4, the last loop finds 1 and 3 unmarked and disposes of them. The step limit
    // ends a free list that runs in a circle.
    for (int16_t i = (*table)->freeHead; i >= 0 && i < capacity && steps <= capacity; ++steps) {
        done[i] = 1;
        i = ElementAt(table, i)->next;
    }
    for (int16_t i = 0; i < capacity; ++i)
        if (!done[i])
            DisposeElementHandles(window, table, i, flag, nest);
    DisposeHandle(table);
}

// Adds to *total and never clears it, so the caller sets the start value; after an error it holds
// the sum reached so far.
OSErr TableMemory(DocWindow window, ElementTableHandle table, int32_t* total, NestedTables* nest)
{
    if (!IsElementTable(table))
        return kElemTableDamaged;
    *total += GetHandleSize(table);
    if (IsValidHdl((*table)->polyList))
        *total += GetHandleSize((*table)->polyList);
    // The callback can only stop the walk, not say why, so an error from a nested table is kept
    // outside it and takes precedence over the walk's own result.
    OSErr nestedErr = noErr;
    OSErr err = ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        Handle nested = HoldsSubTable(e->flags) ? e->subTable
                        : (e->flags & kElemFlagGroupTable) ? e->data : Handle();
        if (nested) {
            if ((nestedErr = nest->Enter(nested)) == noErr) {
                nestedErr = TableMemory(window, ElementTableHandle(nested), total, nest);
                nest->Leave();
            }
            return nestedErr == noErr;
        }
        if (IsValidHdl(e->data))
            *total += GetHandleSize(e->data);
        return true;
    });
    return nestedErr ? nestedErr : err;
}

}  // namespace

int16_t DeleteATable(DocWindow window, ElementTableHandle table, int16_t flag)
{
    // The outermost table is entered as well, so an element that refers back to it cannot have it
    // freed during the walk. The answer is 1 even when the handle was invalid and nothing was
    // done.
    NestedTables nest;
    if (IsValidHdl(table) && nest.Enter(table) == noErr)
        DeleteNested(window, table, flag, &nest);
    return 1;
}

OSErr GetTableMemory(DocWindow window, ElementTableHandle table, int32_t* total)
{
    if (!table)
        return noErr;
    NestedTables nest;
    nest.Enter(table);
    return TableMemory(window, table, total, &nest);
}

// Shadow offsets are in whole points and coordinates in 1/256 of one. With h = 4 and v = -2 the
// right edge moves out by 1024 and the top edge by 512; the left and bottom edges stay.
void ExpandForShadow(LargeRectRec* r, int16_t h, int16_t v)
{
    // Offsets move one side each; OffsetLRect-style wrapping keeps a far-off stored rectangle defined.
    LargeRectRec moved = *r;
    OffsetLRect(&moved, int32_t(h) * 256, int32_t(v) * 256);
    if (h > 0)
        r->right = moved.right;
    else
        r->left = moved.left;
    if (v > 0)
        r->bottom = moved.bottom;
    else
        r->top = moved.top;
}

void ExpandForQuartzShadow(LargeRectRec* r, int16_t h, int16_t v, uint8_t blur)
{
    // The blur drawn reaches (blur - 100) x 10 pixels past the shape, and a few more where its mask is
    // rounded to pixels: grown by as many points and 6 more, what is drawn is covered at 100 % and above.
    const int32_t d = blur > 100 ? (int32_t(blur) - 100) * 2560 + 1536 : 0;
    LargeRectRec shadow = *r;
    // A negative inset enlarges. A blur of 103 gives 3 x 2560 + 1536 = 9216, which is 36 points on
    // each side; with a blur of 100 or less the rectangle is only shifted.
    InsetLRect(&shadow, -d, -d);
    OffsetLRect(&shadow, int32_t(h) * 256, int32_t(v) * 256);
    UnionLRect(&shadow, r);
}

namespace {

// An element's bounds grown by its graphic shadow.
LargeRectRec ShadowedBounds(const ElementRec* e)
{
    LargeRectRec r = e->bounds;
    // With the text flag attr holds a text record, so its bytes must not be read as a graphic
    // shadow.
    if (e->flags & kElemFlagText)
        return r;
    const GraphicElement& g = e->attr.graphic;
    if (g.shadowKind == 1)
        ExpandForShadow(&r, g.shadowH, g.shadowV);
    else if (g.shadowKind == 3)
        ExpandForQuartzShadow(&r, g.shadowH, g.shadowV, g.shadowPattern);
    return r;
}

}  // namespace

// Answers -1 when no element counts, 0 for exactly one and 1 for two or more; AlignObjects relies
// on the difference. *out is written in every case, with LargeEmptyRect when there is nothing,
// while *index is set only by the first element found.
int16_t TableLRect(DocWindow, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly, int16_t* index)
{
    LargeRectRec accumulated = LargeEmptyRect;
    int16_t result = -1;
    if (table) {
        ForEachLinked(table, [&](int16_t i) {
            const ElementRec* e = ElementAt(table, i);
            if (selectedOnly && !(e->flags & kElemFlagSelected))
                return;
            LargeRectRec r = ShadowedBounds(e);
            if (result < 0) {
                accumulated = r;
                if (index)
                    *index = i;
                result = 0;
            } else {
                UnionLRect(&r, &accumulated);
                result = 1;
            }
        });
    }
    *out = accumulated;
    return result;
}

void ExpandForPen(LargeRectRec* r, int16_t penWidth)
{
    // Pen widths are used in coordinate units, without the factor of 256 that shadow offsets need.
    // The division drops the odd unit: a width of 5 grows each side by 2.
    const int32_t half = penWidth / 2;
    InsetLRect(r, -half, -half);
}

void ExpandBound(const ElementRec* e, LargeRectRec* r)
{
    // These three types keep a text record in attr, so they are finished here, before the graphic
    // fields are read; they get no pen margin.
    if (e->type == kDrawingTypeSymbol || e->type == kDrawingTypeLabel || e->type == kDrawingTypeNSymbol) {
        const TextElement& t = e->attr.text;
        // The stored bytes are offsets with a sign: 250 is read as -6.
        if (t.dropShadow[kTextShadowKind] != kShadowNone)
            ExpandForShadow(r, int8_t(t.dropShadow[kTextShadowH]), int8_t(t.dropShadow[kTextShadowV]));
        return;
    }
    const GraphicElement& g = e->attr.graphic;
    if (g.shadowKind == 1)
        ExpandForShadow(r, g.shadowH, g.shadowV);
    else if (g.shadowKind == 3)
        ExpandForQuartzShadow(r, g.shadowH, g.shadowV, g.shadowPattern);
    ExpandForPen(r, g.penWidth);
}

namespace {

// Differs from TableLRect in adding the pen width and in measuring the members of groups. A table
// that nest refuses gives -1 and LargeEmptyRect, the same answer as one without counted elements.
int16_t NestedObjectsBound(ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly, NestedTables* nest)
{
    LargeRectRec accumulated = LargeEmptyRect;
    int16_t result = -1;
    if (table && nest->Enter(table) == noErr) {
        ForEachLinked(table, [&](int16_t i) {
            const ElementRec* e = ElementAt(table, i);
            if (selectedOnly && !(e->flags & kElemFlagSelected))
                return;
            LargeRectRec r = e->bounds;
            const LargeRectRec own = e->bounds;
            if ((e->flags & kElemFlagGroupTable) && IsElementTable(e->subTable)) {
                // All members are measured once the group itself counts, hence the 0. The call
                // overwrites r even when it finds nothing, which is why the group's bounds are
                // kept in own; when it finds members the two rectangles are joined.
                if (NestedObjectsBound(ElementTableHandle(e->subTable), &r, 0, nest) < 0)
                    r = own;
                else
                    UnionLRect(&own, &r);
            } else {
                ExpandBound(ElementAt(table, i), &r);
            }
            if (result < 0) {
                accumulated = r;
                result = 0;
            } else {
                UnionLRect(&r, &accumulated);
                result = 1;
            }
        });
        nest->Leave();
    }
    *out = accumulated;
    return result;
}

}  // namespace

int16_t ObjectsBound(DocWindow, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly)
{
    NestedTables nest;
    return NestedObjectsBound(table, out, selectedOnly, &nest);
}

// Moves the elements so that the top-left corner of their common bounds, shadows included, lands
// on the given point. A top of 100 and a target of 40 give a vertical shift of -60.
void TableTo(DocWindow window, ElementTableHandle table, int16_t selectedOnly, int32_t top, int32_t left)
{
    LargeRectRec bounds;
    if (!IsElementTable(table) || TableLRect(window, table, &bounds, selectedOnly, nullptr) < 0)
        return;
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.anchor = LargePointRec{bounds.top, bounds.left};
    tracker.current = LargePointRec{top, left};
    ElementTrackRec request{&tracker, table, 0, LargePointRec{0, 0}};
    MoveATable(window, &request, selectedOnly);
}

ElementTableHandle WindowDrawingTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? ElementTableHandle((*state)->classData) : ElementTableHandle();
}

int16_t CheckForLocks(DocWindow window)
{
    if (!window)
        return 0;
    ElementTableHandle table = WindowDrawingTable(window);
    int16_t locked = 0;
    ForEachLinked(table, [&](int16_t i) {
        const uint32_t flags = ElementAt(table, i)->flags;
        // Both flags must be set on the same element. Stopping at the first match matters, as the
        // next element could overwrite the result with 0.
        locked = (flags & kElemFlagSelected) && (flags & kElemFlagLocked);
        return !locked;
    });
    return locked;
}

void MoveATable(DocWindow window, ElementTrackRec* request, int16_t selectedOnly)
{
    WStateHandle state = GetWindowState(window);
    // Master items and the types numbered above them move only in a window of the template class;
    // elsewhere they keep their place.
    const bool layoutWindow = state && (*state)->classProc == ProcedureID(TemplateWindClass);
    ElementLoopRec loop{};
    if (!StartLoop(window, request->table, &loop, 0, kElemFlagLocked))
        return;
    do {
        const ElementRec* e = loop.element;
        // In a do loop, continue goes to the NextInLoop test, so a skipped element still advances
        // the walk.
        if (selectedOnly && !(e->flags & kElemFlagSelected))
            continue;
        if (e->type >= kDrawingTypeMaster && !layoutWindow)
            continue;
        request->index = loop.index;
        QVSendMessage(e->classProc, kMsgOffset, window, request);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
}

// Takes v before h, while ShiftObject takes h before v.
void OffsetATable(DocWindow window, ElementTableHandle table, int16_t selectedOnly, int32_t v, int32_t h)
{
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    LargeRectRec bounds{};
    TableLRect(window, table, &bounds, selectedOnly, nullptr);
    // The classes move by current - anchor. The anchor is the bounds' top-left, as a mouse move has it;
    // where the target would leave the 32-bit range the move is measured from (0, 0) instead, so the
    // difference is always exactly (v, h).
    const int64_t top = int64_t(bounds.top) + v, left = int64_t(bounds.left) + h;
    // With a top of 2147483000 and v = 1000 the sum passes 2147483647, so the move is given as (0,
    // 0) to (v, h). The sums are made in 64 bits so that the test itself cannot overflow.
    const bool fits = top == int32_t(top) && left == int32_t(left);
    tracker.anchor = fits ? LargePointRec{bounds.top, bounds.left} : LargePointRec{0, 0};
    tracker.current = fits ? LargePointRec{int32_t(top), int32_t(left)} : LargePointRec{v, h};
    ElementTrackRec request{&tracker, table, -1, LargePointRec{0, 0}};
    MoveATable(window, &request, selectedOnly);
}

int16_t ShiftObject(DocWindow window, ElementTableHandle table, int16_t index, int32_t h, int32_t v)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return 0;
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.moving = 1;
    tracker.anchor = LargePointRec{0, 0};
    tracker.current = LargePointRec{v, h};
    ElementTrackRec request{&tracker, table, index, LargePointRec{0, 0}};
    return QVSendMessage(ElementAt(table, index)->classProc, kMsgOffset, window, &request);
}

// Shared by successive NumberElements calls and reset by NumberDrawingElements, so one numbering
// must finish before another starts.
int16_t Total_Count = 0, TX_Count = 0, TXBULLET_Count = 0, GRAPHIC_Count = 0;

namespace {

// Compared with the magnitude of a chart's category, which holds the chart type there and not a
// running number.
constexpr int16_t kChartTypeOrganisation = 31;
constexpr int16_t kTypeTextPlaceholder = 121, kTypeBulletPlaceholder = 122;

int16_t NumberElements(DocWindow, ElementLoopRec* loop)
{
    ElementRec* e = loop->element;
    const int16_t type = e->type;
    // Title placeholders, and the page items made from a title master, carry no number.
    if (type == kDrawingTypeProto || (uint32_t(e->reserved2) & 0xFF) == uint32_t(kDrawingTypeMaster))
        return 1;
    const bool text = type == kDrawingTypeTX || type == kTypeTextPlaceholder;
    const bool bullet = type == kDrawingTypeTXBullet || type == kTypeBulletPlaceholder;
    // A locked chart's type reads negative (the lock mark).
    if (text || bullet || (IsItAChart(type) && std::abs(int(e->category)) == kChartTypeOrganisation))
        ++Total_Count;
    // The series is the place among everything numbered, the category the place within its own
    // kind. Text, bullet, organisation chart, text give (1, 1), (2, 1), no pair, and (4, 2): the
    // chart uses up number 3 but is not given a pair.
    if (text) {
        e->series = Total_Count;
        e->category = ++TX_Count;
    } else if (bullet) {
        e->series = Total_Count;
        e->category = ++TXBULLET_Count;
    }
    // The lock mark: a negative pair. Magnitudes are kept, so a pair already negative stays as it is.
    if ((e->flags & kElemFlagLocked) && e->category != 0) {
        e->series = int16_t(-std::abs(int(e->series)));
        e->category = int16_t(-std::abs(int(e->category)));
    }
    return 1;
}

}  // namespace

int16_t NumberDrawingElements(DocWindow window, ElementTableHandle table)
{
    GRAPHIC_Count = TXBULLET_Count = TX_Count = Total_Count = 0;
    if (!table)
        return 1;
    return ProcessLoop(window, NumberElements, table);
}

// Sends the delete message to the elements but keeps the table itself, unlike DeleteATable.
int16_t DeleteElements(DocWindow window, ElementTableHandle table, int16_t selectedOnly)
{
    if (!IsElementTable(table))
        return 0;
    // The table is locked because e and message.element point into it while the classes run. The
    // earlier state is put back at the end instead of simply unlocking, so a lock the caller holds
    // survives.
    const int8_t handleState = HGetState(table);
    HLock(table);
    ElementMsgRec message{};
    message.window = window;
    message.table = table;
    // The next link is read before each delete, which may free the slot; the walk takes at most as many
    // steps as the table has slots, so a damaged list cannot run in a circle.
    int16_t count = 0;
    const int16_t capacity = (**table).capacity;
    int16_t i = (**table).first;
    for (int32_t steps = 0; i >= 0 && i < capacity && steps < capacity; ++steps) {
        ElementRec* e = ElementAt(table, i);
        const int16_t next = e->next;
        // With selectedOnly, a locked element stays even when selected; without it, locked
        // elements are sent the delete message as well.
        if (!selectedOnly || ((e->flags & kElemFlagSelected) && !(e->flags & kElemFlagLocked))) {
            message.element = e;
            message.index = i;
            message.classProc = e->classProc;
            if (QVSendMessage(e->classProc, kMsgDelete, window, &message) != 0)
                ++count;
        }
        i = next;
    }
    HSetState(table, handleState);
    return count;
}

void DeleteOneObject(DocWindow window, ElementTableHandle table, int16_t index, int16_t value)
{
    if (!IsElementTable(table) || index < 0 || index >= (**table).capacity)
        return;
    ElementMsgRec message{};
    message.window = window;
    message.table = table;
    message.index = index;
    message.element = ElementAt(table, index);
    message.classProc = message.element->classProc;
    message.rotateCommand = value;   // the last two bytes of the message's own data
    QVSendMessage(message.classProc, kMsgDelete, window, &message);
}

void AlignToGrid(DocWindow window)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, WindowDrawingTable(window), &loop, 0, kElemFlagLocked))
        return;
    do {
        ElementRec* e = loop.element;
        // The message data is the element record itself here, not an ElementMsgRec or
        // ElementTrackRec as for delete and offset.
        if (e->flags & kElemFlagSelected)
            QVSendMessage(e->classProc, kMsgAlignToGrid, window, e);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
}

void AlignObjects(DocWindow window, int16_t choice)
{
    ElementTableHandle table = WindowDrawingTable(window);
    WStateHandle state = GetWindowState(window);
    if (!IsElementTable(table) || !state)
        return;
    LargeRectRec selection{};
    const int16_t counted = TableLRect(window, table, &selection, 1, nullptr);
    if (counted < 0)
        return;
    // A lone element is aligned to the page, several to their common bounds.
    const bool pageMode = counted == 0 && !(choice & kAlignToGrid);
    // The grid step runs first and its bit is then removed; if no other bit is set, the work is
    // done. Page mode was decided with the bit still present, so a lone element is then aligned
    // within its own bounds and not to the page.
    if (choice & kAlignToGrid) {
        AlignToGrid(window);
        choice = int16_t(choice & ~kAlignToGrid);
        if (!choice)
            return;
    }
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.moving = 1;
    LargeRectRec r = selection;
    if (pageMode) {
        // In page mode the element may leave its old area, so that area is invalidated before the
        // move and the new one after it.
        InvalXRect(window, &selection);
        r = LargeRectRec{0, 0, (**state).pageHeight, (**state).pageWidth};
    }
    const int64_t width = int64_t(r.right) - r.left, height = int64_t(r.bottom) - r.top;
    ElementTrackRec request{&tracker, table, -1, LargePointRec{0, 0}};
    ElementLoopRec loop{};
    if (StartLoop(window, table, &loop, 0, kElemFlagLocked)) {
        do {
            const ElementRec* e = loop.element;
            if (!(e->flags & kElemFlagSelected))
                continue;
            const LargeRectRec b = e->bounds;
            // An axis without a bit keeps the same value in both points and so does not move.
            LargePointRec from{b.top, b.left}, to = from;
            // Horizontally and vertically the first bit that is set wins; halves truncate toward zero.
            if (choice & kAlignLeft) {
                to.h = r.left;
            } else if (choice & kAlignCentreH) {
                // In a width of 1000, an element 300 wide is placed 350 from the left; one 301
                // wide gets 699 / 2 = 349, and one 1301 wide gets -301 / 2 = -150, so it sticks
                // out on both sides.
                to.h = int32_t(r.left + (width - (int64_t(b.right) - b.left)) / 2);
            } else if (choice & kAlignRight) {
                from.h = b.right;
                to.h = r.right;
            }
            if (choice & kAlignTop) {
                to.v = r.top;
            } else if (choice & kAlignCentreV) {
                to.v = int32_t(r.top + (height - (int64_t(b.bottom) - b.top)) / 2);
            } else if (choice & kAlignBottom) {
                from.v = b.bottom;
                to.v = r.bottom;
            }
            tracker.anchor = from;
            tracker.current = to;
            request.index = loop.index;
            QVSendMessage(e->classProc, kMsgOffset, window, &request);
            if (pageMode)
                InvalXRect(window, &ElementAt(table, loop.index)->bounds);
        } while (NextInLoop(&loop));
        EndLoop(&loop);
    }
    // Aligning several elements keeps them inside their common bounds, so one call covers both the
    // old and the new places.
    if (!pageMode)
        InvalXRect(window, &r);
}

namespace {

int16_t RenumberNested(ElementTableHandle table, int16_t type, int16_t threshold, NestedTables* nest)
{
    // Slots in storage order, not the display list; groups' members are renumbered with them.
    const int16_t n = std::min((**table).count, (**table).capacity);
    for (int16_t i = 0; i < n; ++i) {
        if (const ElementRec* g = ElementAt(table, i); g->type == kDrawingTypeGroup
                                                      && (g->flags & kElemFlagGroupTable) && IsElementTable(g->data)) {
            const Handle members = g->data;
            if (nest->Enter(members) == noErr) {
                RenumberNested(ElementTableHandle(members), type, threshold, nest);
                nest->Leave();
            }
        }
        ElementRec* e = ElementAt(table, i);
        // Numbers up to the threshold stay. With a threshold of 3, the categories 2, 4 and -5
        // become 2, 3 and -4, which closes the gap left by number 3.
        if (e->type != type || std::abs(int(e->category)) <= threshold)
            continue;
        // One step toward zero, the lock mark's sign kept.
        const int16_t step = e->category <= 0 ? int16_t(1) : int16_t(-1);
        // The category's sign picks the step for both fields, so the pair must share one sign, as
        // NumberElements leaves it for texts and bullets.
        e->series = int16_t(e->series + step);
        e->category = int16_t(e->category + step);
    }
    // The number of slots looked at in this table, not the number changed; slots of nested groups
    // are not included.
    return n;
}

}  // namespace

int16_t RenumberDrawingElements(DocWindow, ElementTableHandle table, int16_t type, int16_t threshold)
{
    NestedTables nest;
    if (!IsElementTable(table) || nest.Enter(table) != noErr)
        return 0;
    return RenumberNested(table, type, threshold, &nest);
}
