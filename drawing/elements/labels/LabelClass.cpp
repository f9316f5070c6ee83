// LabelClass.cpp - the label and value-label element classes and the width of label text.
#include "drawing/elements/labels/LabelClass.h"

#include "chart/objects/FloatingLabel.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/LabelText.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/labels/LabelDraw.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr uint8_t kLabelHidden = 0x02;     // TextElement byte 24: drawn only into the hit-test world
constexpr uint8_t kBoxNone = 1;
constexpr uint8_t kBoxHitFill = 3;
constexpr int16_t kRoundHandle = 3;
constexpr int16_t kHandleGrowth = 3;       // pixels around the outline

// A QuickDraw polygon's points (after its 2-byte size and its bounding box).
std::vector<Point> PolygonPoints(Handle polygon)
{
    std::vector<Point> points;
    if (!polygon || GetHandleSize(polygon) < 10)
        return points;
    int16_t size = 0;
    std::memcpy(&size, *polygon, sizeof size);
    const int32_t bytes = std::min<int32_t>(size, GetHandleSize(polygon));
    for (int32_t at = 10; at + 4 <= bytes; at += 4) {
        Point p;
        std::memcpy(&p, *polygon + at, sizeof p);
        points.push_back(p);
    }
    return points;
}

// Stores the box fill for one drawing and puts the old one back afterwards.
struct BoxFillFor {
    ElementRec* e;
    uint8_t saved;
    BoxFillFor(ElementRec* element, uint8_t fill) : e(element), saved(element->attr.text.option2)
    {
        e->attr.text.option2 = fill;
    }
    ~BoxFillFor() { e->attr.text.option2 = saved; }
};

int16_t DrawQuartz(DocWindow window, ElementRec* e);
int16_t DrawQuickDraw(DocWindow window, ElementRec* e);

// The drop-shadow copy (its shadow kind already cleared) shows no box, as the label it falls from.
int16_t DrawShadowCopy(DocWindow window, ElementRec* copy)
{
    copy->attr.text.option2 = kBoxNone;
    return IsQuartzAvailable() ? DrawQuartz(window, copy) : DrawQuickDraw(window, copy);
}

int16_t DrawQuartz(DocWindow window, ElementRec* e)
{
    const bool hit = e->flags & kElemFlagHitDrawing;
    const uint8_t shadow = e->attr.text.dropShadow[kTextShadowKind];
    if (shadow == kShadowDrop)
        TextShadowCall(window, e, DrawShadowCopy, 1);
    if (e->attr.text.textFlags & kLabelHidden) {
        if (!hit)
            return 1;
        BoxFillFor box(e, kBoxHitFill);
        CGDrawLabel(window, e);
        return 1;
    }
    if (shadow != kShadowNone) {
        BoxFillFor box(e, kBoxNone);   // a label with a shadow shows no box
        CGDrawLabel(window, e);
        return 1;
    }
    CGDrawLabel(window, e);
    return 1;
}

// The QuickDraw path draws no text: its shadow copy, then only the outline, filled black, into the hit-test
// world.
int16_t DrawQuickDraw(DocWindow window, ElementRec* e)
{
    if (e->attr.text.dropShadow[kTextShadowKind] != kShadowNone)
        TextShadowCall(window, e, DrawShadowCopy, 1);
    if (!(e->flags & kElemFlagHitDrawing))
        return 1;
    Handle polygon = GetBoundPoly(window, e);
    if (polygon) {
        ForeColor(blackColor);
        PaintPoly(PolyHandle(polygon));
    }
    TossPoly();
    return 1;
}

// Two round handles at the middles of the first and third edges of the outline grown by 3 pixels: the
// right and left sides of an upright label.
int16_t Hilite(DocWindow window, ElementMsgRec* message)
{
    Handle polygon = GetBoundPoly(window, message->element);
    std::vector<Point> points = PolygonPoints(polygon);
    TossPoly();
    if (points.size() < 4)
        return 1;
    Rect box{32767, 32767, -32767, -32767};
    for (const Point& p : points) {
        box.top = std::min(box.top, p.v);
        box.left = std::min(box.left, p.h);
        box.bottom = std::max(box.bottom, p.v);
        box.right = std::max(box.right, p.h);
    }
    const Rect grown{int16_t(box.top - kHandleGrowth), int16_t(box.left - kHandleGrowth),
                     int16_t(box.bottom + kHandleGrowth), int16_t(box.right + kHandleGrowth)};
    auto map = [&](Point p) {
        auto axis = [](int32_t x, int32_t from0, int32_t from1, int32_t to0, int32_t to1) {
            return from1 == from0 ? to0 + (to1 - to0) / 2 : to0 + (x - from0) * (to1 - to0) / (from1 - from0);
        };
        return Point{int16_t(axis(p.v, box.top, box.bottom, grown.top, grown.bottom)),
                     int16_t(axis(p.h, box.left, box.right, grown.left, grown.right))};
    };
    auto middle = [&](size_t i, size_t j) {
        const Point a = map(points[i]), b = map(points[j]);
        return Point{int16_t((a.v + b.v) / 2), int16_t((a.h + b.h) / 2)};
    };
    for (const Point& handle : {middle(0, 1), middle(2, 3)}) {
        if (message->unhilite)
            EraseHandle(handle, kRoundHandle);
        else
            DrawHandle(handle, kRoundHandle);
    }
    return 1;
}

}  // namespace

int32_t CalcWidth(const char* text, int16_t length, int16_t percent, const uint8_t* codes)
{
    if (text == nullptr || length <= 0)
        return 0;
    // Measuring ignores the window zoom; the flag is put back on every path.
    struct Measuring {
        int16_t saved = Recalcing;
        Measuring() { Recalcing = 1; }
        ~Measuring() { Recalcing = saved; }
    } measuring;
    const Fixed factor = FixRatio(percent, 100);
    std::vector<int16_t> positions;
    try {
        positions.resize(size_t(length) + 1);
    } catch (const std::bad_alloc&) {
        return int32_t(TextWidth(text, 0, length)) * 256;
    }
    MeasureText(length, text, positions.data());
    GrafPtr port = nullptr;
    GetPort(&port);
    const ScriptCode script = port ? FontToScript(GetPortTextFont(port)) : ScriptCode(smRoman);
    int64_t sum = 0;   // Fixed
    for (int16_t i = 0; i < length; ++i) {
        const int16_t type = CharacterByteType(text, i, script);
        if (type != smSingleByte && type != smFirstByte)
            continue;
        // A double-byte character's advance runs to the position after its second byte.
        const int16_t next = type == smFirstByte && i + 2 <= length ? int16_t(i + 2) : int16_t(i + 1);
        Fixed advance = Long2Fix(positions[size_t(next)] - positions[size_t(i)]);
        if (codes && (codes[i] & kCodeScriptMask))
            advance = FixMul(advance, factor);
        sum += advance;
    }
    return int32_t(sum >> 8);
}

int16_t GetLabelAsAttributedString(AttributedStringRec* record)
{
    record->string = LabelToAttributedString(record->element);
    return 1;
}

int16_t LabelClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgSetAttributes: {
        auto* change = static_cast<AttribChangeRec*>(data);
        if (change->target)
            SetTextInfo(&change->target->attr.text, &change->text, change->fontDescriptor, change->mask);
        return 1;
    }
    case kMsgDraw: {
        auto* e = static_cast<ElementRec*>(data);
        return IsQuartzAvailable() ? DrawQuartz(window, e) : DrawQuickDraw(window, e);
    }
    case kMsgHilite:
        return Hilite(window, static_cast<ElementMsgRec*>(data));
    case kMsgCollect: {
        const TextElement& t = static_cast<ElementLoopRec*>(data)->element->attr.text;
        AddFontStyle(t.font, int16_t(t.style & ~0x80), t.size);
        return 1;
    }
    case kMsgSetFont: {
        TextElement& t = static_cast<ElementLoopRec*>(data)->element->attr.text;
        if (const FontRefRec* entry = MatchFont(t.font, textFontHandle))
            t.font = entry->installedNumber;
        return 1;
    }
    default:
        return ElementClass(message, window, data);
    }
}

int16_t ValueLabelClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgClick:
        return 0;
    case kMsgDraw:
        return 1;
    case kMsgGetAttributedString:
        return GetLabelAsAttributedString(static_cast<AttributedStringRec*>(data));
    default:
        return LabelClass(message, window, data);
    }
}
