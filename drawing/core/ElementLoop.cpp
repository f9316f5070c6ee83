// ElementLoop.cpp - the element walk, its two drivers and the zero-filling allocators.
#include "drawing/core/ElementLoop.h"

#include "framework/WindowState.h"

#include <cstring>

namespace {

// Makes index current when it names a slot of the table; -1 ends the list. Anything else, and a walk that
// has already taken as many steps as the table has slots, is a damaged table.
int16_t StepTo(ElementLoopRec* loop, int16_t index)
{
    // The index is stored even when the step fails, so after a walk it holds -1 or the bad link,
    // while loop->element still points to the last element visited.
    loop->index = index;
    if (index == -1)
        return 0;
    if (index < 0 || index >= loop->lockedTable->capacity || loop->steps >= loop->lockedTable->capacity) {
        loop->status = kElemTableDamaged;
        return 0;
    }
    // Skipped elements count as steps too. With a capacity of 10, ten steps succeed and an
    // eleventh index other than -1 is reported as damage, which is how a cycle ends.
    ++loop->steps;
    return 1;
}

}  // namespace

int16_t SetNext(ElementLoopRec* loop)
{
    return StepTo(loop, loop->direction ? loop->element->next : loop->element->previous);
}

int16_t NextElement(ElementLoopRec* loop)
{
    // SetNext changes only the index. The element pointer has to be refreshed before its flags are
    // tested and before the next turn reads its links, or the walk would follow the same link
    // again.
    while (SetNext(loop)) {
        loop->element = ElementAt(loop->lockedTable, loop->index);
        if (!(loop->element->flags & loop->skipMask))
            return 1;
    }
    return 0;
}

int16_t FirstElement(ElementLoopRec* loop)
{
    ElementTableRec* t = loop->lockedTable;
    // The step budget starts afresh here, so a loop record can be walked again from its end of the
    // list while the table is still locked.
    loop->steps = 0;
    if (!StepTo(loop, loop->direction ? t->first : t->last))
        return 0;
    loop->element = ElementAt(t, loop->index);
    if (loop->element->flags & loop->skipMask)
        return NextElement(loop);
    return 1;
}

int16_t StartLoop(DocWindow window, ElementTableHandle table, ElementLoopRec* loop, int16_t direction,
                  uint32_t skipMask)
{
    loop->status = noErr;
    if (!table)
        return 0;
    if (!IsElementTable(table)) {
        loop->status = kElemTableDamaged;
        return 0;
    }
    ElementTableRec* t = *table;
    // An empty table is refused with status noErr. Callers therefore need the status to tell
    // "nothing to visit" from "damaged".
    if ((t->count > 0 && t->first == -1) || t->count == 0)
        return 0;
    loop->message.window = window;
    loop->message.table = table;
    loop->message.rotateCommand = 0;
    loop->message.unhilite = 0;
    loop->window = window;
    loop->table = table;
    loop->savedState = HGetState(table);
    HLock(table);
    loop->lockedTable = *table;
    loop->firstSlot = ElementAt(loop->lockedTable, 0);
    loop->direction = direction;
    loop->skipMask = skipMask;
    loop->marker = -1;
    // When all elements are skipped or the first link is bad, the handle state is restored here,
    // because the caller will not call EndLoop. The status survives for the caller to read.
    if (!FirstElement(loop)) {
        HSetState(table, loop->savedState);
        return 0;
    }
    loop->message.element = loop->element;
    loop->message.index = loop->index;
    return 1;
}

int16_t NextInLoop(ElementLoopRec* loop)
{
    if (!NextElement(loop))
        return 0;
    // The message copy must follow the walk, since callbacks may pass loop->message on as message
    // data.
    loop->message.element = loop->element;
    loop->message.index = loop->index;
    return 1;
}

int16_t EndLoop(ElementLoopRec* loop)
{
    HSetState(loop->table, loop->savedState);
    return 1;
}

namespace {

ElementTableHandle WindowTable(DocWindow window, ElementTableHandle table)
{
    if (table)
        return table;
    WStateHandle state = GetWindowState(window);
    return state ? ElementTableHandle((*state)->classData) : ElementTableHandle();
}

}  // namespace

// Visits each element even after a callback has answered 0; one 0 makes the whole answer 0. A null
// table means the window's own table, and a walk with no elements answers 1.
int16_t ProcessLoop(DocWindow window, ElementLoopProc callback, ElementTableHandle table, OSErr* walkStatus)
{
    table = WindowTable(window, table);
    ElementLoopRec loop{};
    int16_t answer = 1;
    if (table && StartLoop(window, table, &loop, 1, 0)) {
        do {
            if (callback(window, &loop) == 0)
                answer = 0;
        } while (NextInLoop(&loop));
        EndLoop(&loop);
    }
    if (loop.status != noErr)
        answer = 0;
    if (walkStatus)
        *walkStatus = loop.status;
    return answer;
}

// Stops at the first non-zero answer and returns it. Damage does not alter the answer, so only
// walkStatus reveals it. With no elements to visit the answer stays 1, the same as a callback that
// answered 1.
int16_t Process1Loop(DocWindow window, ElementLoopProc callback, ElementTableHandle table, OSErr* walkStatus)
{
    table = WindowTable(window, table);
    ElementLoopRec loop{};
    int16_t answer = 1;
    if (table && StartLoop(window, table, &loop, 1, 0)) {
        do {
            answer = callback(window, &loop);
        } while (answer == 0 && NextInLoop(&loop));
        EndLoop(&loop);
    }
    if (walkStatus)
        *walkStatus = loop.status;
    return answer;
}

void FastClearMem(int32_t count, void* buffer)
{
    // A zero or negative count writes nothing.
    auto* p = static_cast<unsigned char*>(buffer);
    for (int32_t i = 0; i < count; ++i)
        p[i] = 0;
}
