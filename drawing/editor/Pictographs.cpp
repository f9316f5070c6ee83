// Pictographs.cpp - pictograph fills: placement, proportional scaling and drawing a picture table through
// the window's picture mapping.
#include "drawing/editor/Pictographs.h"

#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

namespace {

constexpr uint8_t kPictoNatural = 50, kPictoStretched = 51, kPictoProportional = 52;

int32_t Half(int32_t a, int32_t b) { return (a + b) / 2; }

// Draws every element of the picture table (back to front) with the mapping from picture onto dest.
void DrawMapped(DocWindow window, ElementTableHandle picture, const LargeRectRec& source, const LargeRectRec& dest)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const int16_t mapping = (**state).mapping;
    const LargeRectRec savedDest = (**state).mapDest, savedSource = (**state).mapSource;
    (**state).mapping = 1;
    (**state).mapSource = source;
    (**state).mapDest = dest;
    ElementLoopRec loop{};
    if (StartLoop(window, picture, &loop, 0, 0)) {
        do {
            QVSendMessage(loop.element->classProc, kMsgDraw, window, loop.element);
        } while (NextInLoop(&loop));
        EndLoop(&loop);
    }
    state = GetWindowState(window);
    (**state).mapping = mapping;
    (**state).mapDest = savedDest;
    (**state).mapSource = savedSource;
}

}  // namespace

LargePointRec CalcFirstPoint(const LargeRectRec* p, const LargeRectRec* t, uint8_t code)
{
    const int32_t h = p->bottom - p->top, w = p->right - p->left;
    const int32_t midV = Half(t->top, t->bottom) - h / 2, midH = Half(t->left, t->right) - w / 2;
    switch (code) {
    case 0: return {midV, midH};
    case 2: return {t->top, midH};
    case 3: return {t->top, t->right - w};
    case 4: return {midV, t->left};
    case 5: return {midV, t->right - w};
    case 6: return {t->bottom - h, t->left};
    case 7: return {t->bottom - h, midH};
    case 8: return {t->bottom - h, t->right - w};
    default: return {t->top, t->left};
    }
}

void MakePropScale(LargeRectRec* t, const LargeRectRec* p)
{
    const int32_t w = t->right - t->left, h = t->bottom - t->top;
    const int32_t pw = p->right - p->left, ph = p->bottom - p->top;
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return;
    auto byWidth = [&] {
        const int32_t half = int32_t(double(ph) * w / pw) / 2;
        if (2 * half > h)
            return false;
        const int32_t mid = Half(t->top, t->bottom);
        t->top = mid - half;
        t->bottom = mid + half;
        return true;
    };
    auto byHeight = [&] {
        const int32_t half = int32_t(double(pw) * h / ph) / 2;
        if (2 * half > w)
            return false;
        const int32_t mid = Half(t->left, t->right);
        t->left = mid - half;
        t->right = mid + half;
        return true;
    };
    if (pw > ph) {
        if (!byWidth())
            byHeight();
    } else if (!byHeight()) {
        byWidth();
    }
}

void DrawPicto(DocWindow window, ElementRec* element, RgnHandle clip)
{
    ElementTableHandle picture = (element->flags & kElemFlagSubTable) ? ElementTableHandle(element->subTable)
                                                                       : ElementTableHandle();
    LargeRectRec source{};
    const uint8_t kind = element->attr.graphic.blendKind & 0x7F;
    if (picture && kind >= kPictoNatural && kind <= kPictoProportional
        && TableLRect(window, picture, &source, 0, nullptr) >= 0 && source.right > source.left
        && source.bottom > source.top) {
        const LargeRectRec target = element->bounds;
        const uint8_t code = element->attr.graphic.shadeLevels & 0x0F;
        LargeRectRec dest = source;
        if (kind == kPictoStretched) {
            dest = target;
        } else {
            if (kind == kPictoProportional) {
                dest = target;
                MakePropScale(&dest, &source);
            }
            const LargePointRec corner = CalcFirstPoint(&dest, &target, code);
            OffsetLRect(&dest, corner.h - dest.left, corner.v - dest.top);
        }
        RgnHandle saved = NewRgn();
        GetClip(saved);
        if (clip) {
            RgnHandle both = NewRgn();
            SectRgn(saved, clip, both);
            SetClip(both);
            DisposeRgn(both);
        }
        DrawMapped(window, picture, source, dest);
        SetClip(saved);
        DisposeRgn(saved);
    }
    if (clip)
        DisposeRgn(clip);
}
