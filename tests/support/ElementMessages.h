// ElementMessages.h - what element-class tests hand a class procedure: the message about an element of a
// table or about a loose element record, the click that tests one pixel of the hit drawing, and the fill
// patterns the drawing reads.
#pragma once

#include "drawing/core/ElementLoop.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/graphics/Patterns.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

namespace test_support {

// The message about element index of table in window, with the element's class procedure.
inline ElementMsgRec ElementMessage(DocWindow window, ElementTableHandle table, int16_t index)
{
    ElementMsgRec m{};
    m.window = window;
    m.table = table;
    m.index = index;
    m.element = ElementAt(table, index);
    m.classProc = m.element->classProc;
    return m;
}

// The message about an element record of no table, with its class procedure.
inline ElementMsgRec ElementMessage(DocWindow window, ElementRec* element)
{
    ElementMsgRec m{};
    m.window = window;
    m.element = element;
    m.classProc = element->classProc;
    return m;
}

// The click that tests the pixel whose top-left corner is (h, v) points at 1:1: the hit drawing reads the
// pixel up and left of the click point.
inline LargePointRec PixelClick(int h, int v)
{
    return LargePointRec{(v + 1) * kLargeUnitsPerPoint, (h + 1) * kLargeUnitsPerPoint};
}

// The fill patterns, read from the application's resources once for the process (the file is closed
// again); false when the resources cannot be opened.
inline bool LoadPatterns()
{
    if (PatternList)
        return true;
    const int16_t ref = OpenApplicationResFile();
    if (ref < 0)
        return false;
    InitPatterns();
    CloseResFile(ref);
    return true;
}

}  // namespace test_support
