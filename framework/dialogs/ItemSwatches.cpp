// ItemSwatches.cpp - the swatch of a colour, pattern or line-weight pop-up item.
#include "framework/dialogs/DialogsPrivate.h"

#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Pens.h"
#include "framework/dialogs/ItemDrawing.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr int16_t kLineWeightLightGreyPattern = 40;
constexpr int16_t kLineWeightGreyPattern = 56;

}  // namespace

void DrawColorSwatch(const DialogItemRec* item)
{
    RgnHandle clip = NewRgn();
    GetClip(clip);
    Rect swatch = item->rect;
    swatch.left = int16_t(swatch.left + 2);
    swatch.right = int16_t(swatch.right - 20);
    InsetRect(&swatch, 3, 3);
    const int16_t fore = item->swatch[0], back = item->swatch[1], pattern = item->swatch[2], weight = item->swatch[3];
    // Pattern 1 means none and gets the mark in place of a fill.
    if (pattern == 1) {
        DrawN(&swatch);
    } else {
        SetPatAndColor(pattern, fore, back, nullptr);
        if (weight != 0) {
            Pattern p;
            // A line sample with either of these patterns takes a plain grey pen, set after
            // SetPatAndColor so that it replaces the pattern chosen there.
            if (pattern == kLineWeightLightGreyPattern)
                PenPat(GetQDGlobalsLightGray(&p));
            else if (pattern == kLineWeightGreyPattern)
                PenPat(GetQDGlobalsGray(&p));
            EraseRect(&swatch);
            PenSize(weight, weight);
            // The pen hangs below its coordinate, so its weight is taken off before halving: from
            // 10 to 30 with weight 4 the line starts at 18 and covers 18 to 22.
            const int16_t v = int16_t(swatch.top + (swatch.bottom - swatch.top - weight) / 2);
            MoveTo(int16_t(swatch.left + 2), v);
            LineTo(int16_t(swatch.right - weight - 2), v);
        } else {
            PaintRect(&swatch);
        }
    }
    // Resets the drawing state before the caller's clip is put back; the saved region can be
    // disposed of only after SetClip has used it.
    StandardGraphics(nullptr);
    SetClip(clip);
    DisposeRgn(clip);
}

