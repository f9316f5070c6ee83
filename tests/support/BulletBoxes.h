// BulletBoxes.h - a bullet box on a drawing page opened for editing in place, with text typed into it, and
// the point on the page just right of one of its characters' left edge, for tests, fuzzers and benchmarks.
#pragma once

#include "drawing/core/ElementLoop.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"

#include <string>

namespace test_support {

// A bullet box from (top, left) to (bottom, right), in points, made as its tool makes it, opened for editing
// in place and given typed as keys: its index, -1 when none was made or it could not be opened.
inline int16_t OpenBulletBox(DocWindow window, int32_t top, int32_t left, int32_t bottom, int32_t right,
                             const std::string& typed)
{
    constexpr int32_t kPt = kLargeUnitsPerPoint;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.creating = 1;
    t.anchor = {top * kPt, left * kPt};
    t.startRect = {top * kPt, left * kPt, top * kPt, left * kPt};
    t.image.defRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
    const int16_t made = TXBulletClass(kMsgCreate, window, &t);
    ElementTableHandle table = WindowDrawingTable(window);
    if (made <= 0 || !table)
        return -1;
    ElementMsgRec m{};
    m.table = table;
    m.index = int16_t(made - 1);
    m.element = ElementAt(table, m.index);
    if (TXBulletClass(kMsgSelect, window, &m) != 1)
        return -1;
    for (char c : typed) {
        TXKeyRec key{uint8_t(c), 0, 0};
        QVSendMessage(ElementAt(table, m.index)->classProc, kMsgKey, window, &key);
    }
    return m.index;
}

// The window point a quarter point right of the left edge of the character at offset in the text record,
// halfway down its line.
inline Point PointAtCharacter(DocWindow window, TXHandle text, int32_t offset)
{
    TXCharPosRec at{};
    TXWorkRec* work = TXNewWork();
    work->tx = **text;
    TXCharToScreen(work, offset, &at);
    TXDisposeWork(work);
    Point p{};
    LargeToLocal(window, (at.charRect.top + at.charRect.bottom) / 2, at.charRect.left + kLargeUnitsPerPoint / 4, &p);
    return p;
}

}  // namespace test_support
