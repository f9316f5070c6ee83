// Blends.h - blend fills (gradients): the blend record, the blend kinds and their band geometry, colour
// stepping, and the band loop that draws into the current QuickDraw port or into a Quartz context.
//
// A blend paints an element's interior as bands whose colour steps from the fill colour to the fill
// back colour. Colour index 0 (the first colour, after any swap) is the outermost band or the first line.
// Quartz set-up and the shading-only kinds (axial, axial mirror, radial) live in
// drawing/core/graphics/Shadings.h.
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/quickdraw/QuickDraw.h"

enum BlendKind : uint8_t {
    kBlendLinear = 1,
    kBlendArc = 2,
    kBlendRect = 3,
    kBlendOval = 4,
    kBlendDiamond = 5,
    kBlendStar = 6,
    kBlendLinearMirror = 12,
    kBlendAxial = 13,
    kBlendAxialMirror = 14,
    kBlendRadial = 15,
};

// The kind byte of a stored attribute: bit 7 set marks a current kind in the low 7 bits.
constexpr uint8_t kBlendKindCurrent = 0x80;

// A colour as the document's colour list holds it: seven values in 1/10000 (red, green, blue, cyan,
// magenta, yellow, black) and a marker (0 = plain colour). Same 16-byte layout as a colour-list entry.
struct BlendColorRec {
    int16_t value[7];
    int16_t marker;
};
static_assert(sizeof(BlendColorRec) == 16);

enum { kBlendRed, kBlendGreen, kBlendBlue, kBlendCyan, kBlendMagenta, kBlendYellow, kBlendBlack };

// The blend colour of a colour index: the current document's colour entry, black when there is none.
void BlendColorOf(int16_t colorIndex, BlendColorRec* out);

// The Quartz band polygon handle: 32-bit point count, bounds (x, y, width, height), then x, y pairs.
struct QuartzPolyRec {
    int32_t count;
    float bounds[4];
    float points[2];   // count pairs
};
using QuartzPolyHandle = THandle<QuartzPolyRec>;

// The working record of one blend fill, built for one call and discarded afterwards.
struct BlendRec {
    uint8_t kind;                 // low 7 bits of the kind byte
    Rect blendRect;               // the outermost band, grown from the shape rect per kind
    Rect shapeRect;               // the caller's rect (arcs and stars)
    Rect stepRect;                // the band of the current step
    int32_t distTop, distBottom, distLeft, distRight;   // centre point to the blend rect's edges
    Fixed penStepWidth, penStepHeight;
    Fixed lineStartH, lineStartV, lineEndH, lineEndV;
    int16_t steps;
    PolyHandle poly;              // diamond (5 points) or star (9 points) band, else null
    BlendColorRec first, second;
    BlendColorRec current, secondCurrent;
    float increment[7];
    float alpha;                  // Quartz shadings: (100 - transparency) / 100
    int16_t vPercent, hPercent;   // centre position
    int16_t curAngle;             // arc: degrees
    Fixed startAngleFixed, anglePerStep;
    int16_t pattern;              // set by CalcAPatternFill
    int16_t arcStart, arcSweep;   // degrees
    int16_t colorsSwapped;
    CGContextRef context;         // null: draw into the current port
    QuartzPolyHandle cgPoly;
    CGRect cgBlendRect, cgShapeRect, cgStepRect;   // y grows upwards
    float cgTop, cgBottom, cgLeft, cgRight;        // margins from the centre point
    float cgDx, cgDy;
    float cgStartX, cgStartY, cgEndX, cgEndY;
};

// QuickDraw blend fill of region (handed over and disposed of; null allowed). noClip nonzero: the region
// does not clip. zoom: numerator in the high half, denominator in the low half.
void GradClip(RgnHandle region, Rect rect, const GraphicElement* graphic, int16_t noClip, int32_t zoom);
int16_t GradDraw(RgnHandle region, Rect rect, const GraphicElement* graphic, int16_t noClip, int32_t zoom);

void MapOldSpecialFills(uint8_t* kind, uint8_t* centre, uint8_t* steps);
void InitBlend(BlendRec* blend, Rect rect);
void DrawBlend(BlendRec* blend, int32_t zoom);
void SetupLine(BlendRec* blend, int32_t size, float width, float height);
void SwapColors(BlendRec* blend);
void CalcArcAngles(BlendRec* blend);
void CalcRect(const BlendRec* blend, int16_t step, Rect* out);
void CalcCGRect(const BlendRec* blend, int16_t step, CGRect* out);
void CalcAColor(const BlendRec* blend, BlendColorRec* out, int16_t k);
void CalcAPatternFill(BlendRec* blend, int16_t k);
void AColorToRGBColor(const BlendColorRec* entry, RGBColor* out);
void DrawLine(BlendRec* blend, int16_t step);
void DrawArc(BlendRec* blend, int16_t step);
void DrawDiamond(BlendRec* blend, int16_t step);
void DrawStar(BlendRec* blend, int16_t step);

// Shared by the QuickDraw and Quartz set-ups.
void ComputeBlendIncrements(BlendRec* blend);
int16_t BlendBandCount(const BlendRec* blend);   // steps, or 2 x steps - 1 for the mirrored kinds
void DisposeBlendPolygons(BlendRec* blend);
