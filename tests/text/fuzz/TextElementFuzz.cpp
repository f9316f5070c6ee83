// TextElementFuzz.cpp - a text element as documents store it, through its class: unpacked, drawn (turned,
// quarter-turned, as bullet text or rich text as its flags and bytes say), moved, turned and packed again.
// Drawing never writes the element's packed text; a packed text that does not unpack draws as an empty box and
// is left byte for byte; one that unpacks is moved and turned to a current packing that unpacks again, whose
// rotation record is sound and keeps the angle asked for.
//
// Input: one byte of element flags (bit 0 a free rotation, bits 1-2 a quarter turn, bit 3 bullet text, bit 4 a
// drop shadow, bit 5 a soft shadow, bit 6 solid, bit 7 a turn by the rotate message), one byte of angle, then
// the packed text as it stands.
#include "text/BulletText.h"
#include "text/TextElementClass.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/Shadows.h"
#include "framework/ClassMessages.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Check(bool ok, int line = __builtin_LINE())
{
    if (!ok) {
        std::fprintf(stderr, "TextElementFuzz: check at line %d failed\n", line);
        __builtin_trap();
    }
}

std::string Bytes(Handle h)
{
    return std::string(*h, size_t(GetHandleSize(h)));
}

void DrawInWorld(ElementRec* e)
{
    static GWorldPtr world = [] {
        const Rect bounds{0, 0, 200, 300};
        GWorldPtr w = nullptr;
        NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0);
        return w;
    }();
    CGrafPtr port;
    GDHandle device;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    const LargeRectRec updateWas = LUpdateRect;
    LUpdateRect = LargeRectRec{-256000, -256000, 256000, 256000};
    Check(TXClass(kMsgDraw, 0, e) == 1);
    LUpdateRect = updateWas;
    SetGWorld(port, device);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 16))
        return 0;
    const uint8_t mode = data[0];
    const int16_t angle = int16_t(data[1] % 180 * 2);
    ElementTableHandle table;
    if (!MakeNewElemTable(&table, 0))
        return 0;
    const int16_t index = MakeNewElement(0, table, (mode & 8) ? kDrawingTypeTXBullet : kDrawingTypeTX, 0);
    if (index < 0) {
        DeleteATable(0, table, 0);
        return 0;
    }
    ElementRec* e = ElementAt(table, index);
    e->classProc = (mode & 8) ? ProcedureID(TXBulletClass) : ProcedureID(TXClass);
    e->bounds = e->defRect = {20 * 256, 30 * 256, 90 * 256, 230 * 256};
    e->flags = (mode & 1 ? uint32_t(kElemFlagTurned) : 0u) | (uint32_t(mode >> 1 & 3) << 18)
               | (mode & 64 ? uint32_t(kTXElemSolid) : 0u);
    e->attr.graphic.shadowKind = mode & 16 ? kShadowDrop : mode & 32 ? kShadowSoft : kShadowNone;
    e->attr.graphic.shadowPattern = 110;
    e->attr.graphic.shadowH = e->attr.graphic.shadowV = 3;
    e->attr.graphic.fillPattern = e->attr.graphic.linePattern = 1;
    e->data = NewHandle(Size(size - 2));
    std::memcpy(*e->data, data + 2, size - 2);
    const std::string stored = Bytes(e->data);

    DrawInWorld(ElementAt(table, index));
    Check(Bytes(ElementAt(table, index)->data) == stored);
    TXHandle text = ExtractTX(0, ElementAt(table, index), 1);
    if (!text) {
        DeleteATable(0, table, 0);
        return 0;
    }
    TXDispose(text);

    // Moved and turned: the packing stays one that unpacks, and a turn leaves a sound record of its angle.
    TrackerRec t{};
    t.current = {256, 512};
    ElementTrackRec move{&t, table, index, {}};
    TXClass(kMsgOffset, 0, &move);
    if (mode & 128) {
        ElementMsgRec turn{};
        turn.table = table;
        turn.index = index;
        turn.element = ElementAt(table, index);
        turn.rotateCommand = int16_t(kRotateToAngle + angle);
        Check(TXClass(kMsgRotate, 0, &turn) == 1);
        e = ElementAt(table, index);
        TxRotationInfo r;
        Check(ElementRotation(e, &r) && r.angle == angle && (e->flags & kElemFlagTurned));
        Check(TXIsCurrentPacking(e->data));
        DrawInWorld(e);
    }
    e = ElementAt(table, index);
    TXHandle again = ExtractTX(0, e, 1);
    Check(static_cast<bool>(again));
    LargeRectRec u = e->bounds;
    UnrotateLR(e, &u);
    Handle packed = StuffNDisposeTX(again, &u, e->origin.v);
    if (packed) {
        Check(TXIsCurrentPacking(packed));
        TXHandle back = TXUnpack(0, packed);
        Check(static_cast<bool>(back));
        TXDispose(back);
        DisposeHandle(packed);
    }
    DeleteATable(0, table, 0);
    return 0;
}
