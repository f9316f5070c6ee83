// PageValues.cpp - the value under the mouse on a drawing page.
#include "document/windows/PageValues.h"

#include "document/notebook/Notebook.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr uint32_t kNotebookHideLayouts = 0x20;
constexpr int16_t kFirstLayoutType = 100;
constexpr int16_t kMaxNesting = 64;   // groups in groups: deeper tables are damaged ones

// The page's element table is kept in the window state's classData; a window without state gives a
// null table, which callers must test before use.
ElementTableHandle PageTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? ElementTableHandle((**state).classData) : ElementTableHandle();
}

// With no current notebook this is false, so layout elements then stay hittable.
bool HidesLayouts()
{
    Handle notebook = GetCurrentNoteBook();
    return notebook && (reinterpret_cast<NoteBookRec*>(*notebook)->options & kNotebookHideLayouts);
}

// The table an element holds: a chart's parts, a group's members; null for none.
ElementTableHandle NestedTable(const ElementRec* e)
{
    // A set flag with a null handle falls through to the next test, so the group table is still
    // tried before giving up.
    if (HoldsSubTable(e->flags) && e->subTable)
        return ElementTableHandle(e->subTable);
    if ((e->flags & kElemFlagGroupTable) && e->data)
        return ElementTableHandle(e->data);
    return ElementTableHandle();
}

// The label's partId is an index into the same table the label lies in, so table must be the one
// being walked, not the page's.
bool HitsLabel(DocWindow window, ElementTableHandle table, ElementRec* label, const LargePointRec* point)
{
    const int16_t owner = label->partId;
    // The range test must come first: ElementAt is reached only with an index from 0 to capacity -
    // 1. A free slot counts as no owner, and the label's own bounds decide.
    if (owner >= 0 && owner < (**table).capacity && ElementAt(table, owner)->type != kDrawingTypeFree) {
        // Drawing can paint only near the owner's bounds: points farther away are no hit without a drawing.
        if (!XPtInRect(window, &ElementAt(table, owner)->bounds, point))
            return false;
        ElementMsgRec hit{};
        hit.window = window;
        hit.table = table;
        hit.element = ElementAt(table, owner);
        hit.classProc = hit.element->classProc;
        hit.index = owner;
        hit.clickPoint = *point;
        return HitElement(window, &hit) != 0;
    }
    return LPtInRect(&label->bounds, point);
}

// Yields only -1 or kDrawingTypeValueLabel, and writes *label only in the second case, so callers
// may rely on it being set.
int16_t FindIn(DocWindow window, ElementTableHandle table, const LargePointRec* point, ElementRec** label,
               int depth)
{
    // The outermost table has depth 0, so depths 0 to 64 are searched and a table at depth 65
    // yields -1.
    if (depth > kMaxNesting || !table || !IsElementTable(table))
        return -1;
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 0, 0))
        return -1;
    int16_t found = -1;
    do {
        ElementRec* e = loop.element;
        // A table naming itself is skipped here; a longer ring of tables is ended by the depth
        // limit.
        if (ElementTableHandle nested = NestedTable(e); nested && nested != table) {
            found = FindIn(window, nested, point, label, depth + 1);
            // Leaves by break, not return, so that EndLoop still closes the loop begun at this
            // level.
            if (found == kDrawingTypeValueLabel)
                break;
        }
        if (e->type == kDrawingTypeValueLabel && HitsLabel(window, table, e, point)) {
            *label = e;
            found = kDrawingTypeValueLabel;
            break;
        }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return found;
}

}  // namespace

int16_t TopElement(DocWindow window, const LargePointRec* point)
{
    ElementTableHandle table = PageTable(window);
    if (!table || !IsElementTable(table) || !point)
        return -1;
    const bool skipLayouts = HidesLayouts();
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 0, 0))
        return -1;
    int16_t top = -1;
    do {
        const ElementRec* e = loop.element;
        // In a do-while, continue jumps to the NextInLoop test, so the walk still advances past
        // the skipped element.
        if (skipLayouts && e->type >= kFirstLayoutType)
            continue;
        if (XPtInRect(window, &e->bounds, point)) {
            top = loop.index;
            break;
        }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return top;
}

int16_t FindValueLabelAtPoint(DocWindow window, ElementTableHandle table, const LargePointRec* point,
                              ElementRec** label)
{
    if (!point || !label)
        return -1;
    return FindIn(window, table, point, label, 0);
}

std::unique_ptr<AttributedLabelString> GetValueText(DocWindow window, Point local)
{
    LargePointRec at{};
    LocalToLarge(window, local, &at);
    const int16_t top = TopElement(window, &at);
    ElementTableHandle table = PageTable(window);
    // TopElement gives -1 for a missing or invalid table, so testing top first also guards the
    // ElementAt call.
    if (top < 0 || ElementAt(table, top)->type != kDrawingTypeChart)
        return nullptr;
    ElementRec* label = nullptr;
    // The front chart only decides whether to search; the walk itself starts from the whole page
    // table.
    if (FindValueLabelAtPoint(window, table, &at, &label) != kDrawingTypeValueLabel || !label)
        return nullptr;
    return LabelToAttributedString(label);
}

void ShowValueUnderMouse(DocWindow window, Point local)
{
    // The offset is added to a global copy, in screen pixels, while the lookup below needs the
    // unshifted local point. A pointer at global (300, 200) puts the label at (316, 216).
    Point where = local;
    WindowLocalToGlobal(window, &where);
    where.h = int16_t(where.h + kValueLabelOffset);
    where.v = int16_t(where.v + kValueLabelOffset);
    const std::unique_ptr<AttributedLabelString> text = GetValueText(window, local);
    // The text is only lent here: the unique_ptr frees it when this function returns.
    UpdateFloatingLabel(text.get(), where);
}
