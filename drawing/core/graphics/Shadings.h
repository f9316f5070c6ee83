// Shadings.h - blend fills through Quartz: the blend record in Quartz coordinates (y grows upwards),
// and the kinds that exist only as continuous shadings (axial, axial there and back, radial) drawn
// through a colour function that interpolates between the two blend colours.
#pragma once

#include "drawing/core/graphics/Blends.h"

// The info record of one shading's colour function, made with NewPtr and freed by ReleaseMe when Quartz
// releases the function. outputs = components of the internal colour space + 1 (the alpha).
struct ShadingInfoRec {
    uint8_t mirror;        // 1: the colour runs first to second and back
    int16_t outputs;
    float start[8];        // components, then alpha
    float end[8];
    CGFunctionCallbacks callbacks;
};

// Blend fill of the context's current path (consumed): clips to it and fills its bounding box.
void CGGradClip(CGContextRef context, const GraphicElement* graphic);
int16_t CGGradDraw(CGContextRef context, const GraphicElement* graphic, CGRect rect);
void CGInitBlend(BlendRec* blend, CGRect rect);
void DrawQuartzBlend(BlendRec* blend);

CGFunctionRef GetShadingFunction(uint8_t kind, const BlendColorRec* first, const BlendColorRec* second, float alpha);
CGShadingRef GetAxialShading(CGColorSpaceRef space, CGFunctionRef function, float x0, float y0, float x1, float y1);
CGShadingRef GetRadialShading(CGColorSpaceRef space, CGFunctionRef function, float x0, float y0, float r0, float x1,
                              float y1, float r1);
void CalcShading(void* info, const CGFloat* in, CGFloat* out);
void ReleaseMe(void* info);

// r mapped from the rect from into the rect to, in place; from of zero width or height leaves r as it is.
CGRect CGMapCGRect(CGRect* r, CGRect from, CGRect to);
