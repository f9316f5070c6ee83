// PlacedEPS.cpp - placed EPS elements.
#include "drawing/elements/placed/PlacedEPS.h"

#include "drawing/core/ElementLoop.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"

namespace {

// Tables nest through groups and charts; a damaged document may make a table contain itself, so the
// walk stops this deep.
constexpr int kMaxNestedTables = 32;

void ResetTable(DocWindow window, ElementTableHandle table, int depth)
{
    if (depth > kMaxNestedTables || !IsElementTable(Handle(table)))
        return;
    ElementLoopRec loop;
    if (!StartLoop(window, table, &loop, 0, 0))
        return;
    do {
        ElementRec* e = loop.element;
        const uint32_t flags = e->flags;
        if (HoldsSubTable(flags))
            ResetTable(window, ElementTableHandle(e->subTable), depth + 1);
        if (flags & kElemFlagGroupTable) {
            ResetTable(window, ElementTableHandle(e->data), depth + 1);
        } else if (flags & kElemFlagPDFIndex) {
            loop.message.classProc = e->classProc;
            loop.message.element = e;
            loop.message.index = loop.index;
            QVSendMessage(e->classProc, kMsgResetPDFIndex, window, &loop.message);
        }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
}

}  // namespace

int16_t ResetPDFEPSLinks(DocWindow window, ElementTableHandle table)
{
    ResetTable(window, table, 0);
    return 1;
}
