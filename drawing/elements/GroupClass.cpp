// GroupClass.cpp - groups: making one of the selection, and passing drawing, hit tests, attribute changes,
// moves, resizes, rotations, grid alignment and deletion on to the members.
#include "drawing/elements/GroupClass.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

namespace {

ElementTableHandle WindowTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? ElementTableHandle((*state)->classData) : ElementTableHandle();
}

// The members' table of a group element; null when it has none (or its handle holds no table).
// A group's data is its members' table only under the group-table flag, which every group the program
// makes carries; without it the data is a block of stored bytes, whatever they look like.
ElementTableHandle Members(const ElementRec* group)
{
    ElementTableHandle members(group->data);
    return (group->flags & kElemFlagGroupTable) && IsElementTable(members) ? members : ElementTableHandle();
}

LargeRectRec MembersRect(DocWindow window, ElementTableHandle members)
{
    LargeRectRec r;
    TableLRect(window, members, &r, 0, nullptr);
    return r;
}

int16_t Create(DocWindow window)
{
    ElementTableHandle table = WindowTable(window);
    if (!IsElementTable(table) || CountTable(table, 1) == 0)
        return 0;
    const bool locked = CheckForLocks(window);
    if (locked)
        OKAlert(kGroupOfLockedAlert);
    ElementTableHandle members;
    if (!MakeNewElemTable(&members, 0) || !members)
        return 0;
    const int16_t slot = NewElement(window, table);
    if (slot < 0) {
        DisposeHandle(members);
        return 0;
    }
    if (!SelectedToNewTable(window, table, members)) {
        // The slot goes back to the free list (unlinked only, it would stay taken and unreachable); the
        // members' table holds no element, so nothing of the selection is freed with it.
        DeleteAnElement(table, slot);
        DeleteATable(window, members, 0);
        return 0;
    }
    const LargeRectRec r = MembersRect(window, members);
    ElementRec* g = ElementAt(table, slot);
    g->data = members;
    g->defRect = r;
    g->bounds = r;
    g->flags |= kElemFlagSelected | kElemFlagGroupTable;
    if (locked)
        g->flags |= kElemFlagLocked;
    g->type = kDrawingTypeGroup;
    g->classProc = ProcedureID(GroupClass);
    // The group is what is selected now: the editor reads the selection from the window's record.
    if (OtherInfoHandle info = WindowOtherInfo(window)) {
        (**info).selElement = slot;
        (**info).oneSelected = 1;
    }
    InvalElement(window, slot);
    return 1;
}

int16_t HitTest(DocWindow window, ElementMsgRec* m)
{
    ElementTableHandle members = Members(m->element);
    return members && ClickATable(window, members, &m->clickPoint, &m->click) >= 0 ? 1 : 0;
}

// Passes a change to every member; the change record's target is the group again afterwards.
int16_t PassChange(DocWindow window, AttribChangeRec* change, bool text)
{
    ElementRec* group = change->target;
    if (!group)
        return 1;
    if (ElementTableHandle members = Members(group))
        text ? ChangeTextInfo(window, members, change, 0) : ChangeGraphicInfo(window, members, change, 0);
    change->target = group;
    return 1;
}

int16_t Delete(DocWindow window, ElementMsgRec* m)
{
    ElementRec* g = ElementAt(m->table, m->index);
    const LargeRectRec bounds = g->bounds;
    const Handle members = g->data;
    const bool holdsMembers = g->flags & kElemFlagGroupTable;
    g->data = nullptr;
    if (members && holdsMembers)
        DeleteATable(window, ElementTableHandle(members), 0);
    else if (members)
        DeleteHandle(members);
    DeleteAnElement(m->table, m->index);
    InvalLRect(window, &bounds);
    return 1;
}

int16_t Offset(DocWindow window, ElementTrackRec* rec)
{
    const TrackerRec* t = rec->tracker;
    ElementRec* g = ElementAt(rec->table, rec->index);
    OffsetLRect(&g->bounds, t->current.h - t->anchor.h, t->current.v - t->anchor.v);
    ElementTableHandle members = Members(g);
    if (!members)
        return 1;
    const ElementTableHandle table = rec->table;
    const int16_t index = rec->index;
    rec->table = members;
    MoveATable(window, rec, 0);
    rec->table = table;
    rec->index = index;
    return 1;
}

int16_t SizeSetup(DocWindow window, ElementTrackRec* rec)
{
    if (ElementClass(kMsgSizeSetup, window, rec) == 0)
        return 0;
    // While it is resized the group shows as a rectangle around its members.
    ElementRec& image = rec->tracker->image;
    image.defRect = image.bounds;
    image.classProc = ProcedureID(RectClass);
    return 1;
}

// Sends kMsgGroupResize to every member, the record naming each in turn; the members map themselves from
// the tracker's start rectangle to its current one. Then the group's bounds are the members' rectangle.
// The record names the group again afterwards.
void ResizeMembers(DocWindow window, ElementTrackRec* rec)
{
    const ElementTableHandle table = rec->table;
    const int16_t index = rec->index;
    ElementTableHandle members = Members(ElementAt(table, index));
    if (members) {
        ForEachLinked(members, [&](int16_t i) {
            rec->table = members;
            rec->index = i;
            QVSendMessage(ElementAt(members, i)->classProc, kMsgGroupResize, window, rec);
        });
        ElementAt(table, index)->bounds = MembersRect(window, members);
    }
    rec->table = table;
    rec->index = index;
}

int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    const LargeRectRec old = ElementAt(rec->table, rec->index)->bounds;
    // Members map from the group's present bounds; nested groups keep this rectangle as their reference.
    rec->tracker->startRect = old;
    ResizeMembers(window, rec);
    InvalLRect(window, &old);
    InvalLRect(window, &ElementAt(rec->table, rec->index)->bounds);
    return 1;
}

int16_t Rotate(DocWindow window, ElementMsgRec* m)
{
    ElementRec* g = m->element;
    ElementTableHandle members = Members(g);
    if (!members)
        return 1;
    const LargeRectRec old = g->bounds;
    RotateSelected(window, members, m->rotateCommand, &m->rotateRect);
    g->bounds = MembersRect(window, members);
    InvalLRect(window, &old);
    InvalLRect(window, &g->bounds);
    return 1;
}

int16_t AlignToGrid(DocWindow window, ElementRec* g)
{
    ElementTableHandle members = Members(g);
    if (!members)
        return 1;
    const LargeRectRec old = g->bounds;
    ForEachLinked(members, [&](int16_t i) {
        ElementRec* member = ElementAt(members, i);
        QVSendMessage(member->classProc, kMsgAlignToGrid, window, member);
    });
    // The members moved: the group's bounds follow them, as after a move, resize or rotation.
    g->bounds = MembersRect(window, members);
    InvalLRect(window, &old);
    InvalLRect(window, &g->bounds);
    return 1;
}

}  // namespace

int16_t GroupClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgCreate)
        return Create(window);
    if (data) {
        switch (message) {
        case kMsgClick:
            return HitTest(window, static_cast<ElementMsgRec*>(data));
        case kMsgSetAttributes:
            return PassChange(window, static_cast<AttribChangeRec*>(data), true);
        case kMsgSetGraphics:
            return PassChange(window, static_cast<AttribChangeRec*>(data), false);
        case kMsgDraw: {
            ElementTableHandle members = Members(static_cast<ElementRec*>(data));
            return members ? UpdateATable(window, members) : 1;
        }
        case kMsgDelete:
            return Delete(window, static_cast<ElementMsgRec*>(data));
        case kMsgOffset:
            return Offset(window, static_cast<ElementTrackRec*>(data));
        case kMsgSizeSetup:
            return SizeSetup(window, static_cast<ElementTrackRec*>(data));
        case kMsgResize:
            return Resize(window, static_cast<ElementTrackRec*>(data));
        case kMsgGroupResize:
            ResizeMembers(window, static_cast<ElementTrackRec*>(data));
            return 1;
        case kMsgRotate:
            return Rotate(window, static_cast<ElementMsgRec*>(data));
        case kMsgAlignToGrid:
            return AlignToGrid(window, static_cast<ElementRec*>(data));
        default:
            break;
        }
    }
    return ElementClass(message, window, data);
}
