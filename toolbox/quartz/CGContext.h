// CGContext.h - the 2D context: graphics state, transforms, paths, painting, colours, shadings, shadows,
// transparency layers, images and text, drawn into bitmaps (Cairo image surfaces), PDF documents (our own
// PDF writer, so that CMYK, spot colours and shadings reach the file as such) and PostScript (Cairo).
//
// The context's own path holds points mapped by the transform at the time they were added; painting
// or clipping consumes it. Save/restore keep transform, clip, colours, line and text settings, alpha,
// antialiasing and shadow; an unmatched restore does nothing.
#pragma once

#include "toolbox/quartz/CGColor.h"
#include "toolbox/quartz/CGImage.h"
#include "toolbox/quartz/CGPath.h"

enum CGLineCap { kCGLineCapButt, kCGLineCapRound, kCGLineCapSquare };
enum CGLineJoin { kCGLineJoinMiter, kCGLineJoinRound, kCGLineJoinBevel };
enum CGPathDrawingMode {
    kCGPathFill,
    kCGPathEOFill,
    kCGPathStroke,
    kCGPathFillStroke,
    kCGPathEOFillStroke,
};
enum CGTextDrawingMode { kCGTextFill, kCGTextStroke, kCGTextFillStroke, kCGTextInvisible };
enum CGTextEncoding { kCGEncodingFontSpecific, kCGEncodingMacRoman };

CGContextRef CGContextRetain(CGContextRef c);
void CGContextRelease(CGContextRef c);   // the last release of a PDF or PS context closes the document

// ---- State and transform --------------------------------------------------------------------------
void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef c, CGFloat angle);
void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform);
CGAffineTransform CGContextGetCTM(CGContextRef c);
void CGContextSetLineWidth(CGContextRef c, CGFloat width);
void CGContextSetLineCap(CGContextRef c, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef c, CGLineJoin join);
void CGContextSetMiterLimit(CGContextRef c, CGFloat limit);
// count lengths (user space) alternate painted and unpainted; count 0 or null lengths: solid lines.
void CGContextSetLineDash(CGContextRef c, CGFloat phase, const CGFloat lengths[], size_t count);
void CGContextSetFlatness(CGContextRef c, CGFloat flatness);
void CGContextSetAlpha(CGContextRef c, CGFloat alpha);
void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias);
// A shadow under everything painted afterwards: offset in default-space units, blur radius, colour
// (null colour: no shadow). CGContextSetShadow uses black at one third opacity.
void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, CGColorRef color);
void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur);

// ---- Path ---------------------------------------------------------------------------------------------
void CGContextBeginPath(CGContextRef c);
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y,
                              CGFloat x, CGFloat y);
void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
void CGContextClosePath(CGContextRef c);
void CGContextAddRect(CGContextRef c, CGRect rect);
void CGContextAddRects(CGContextRef c, const CGRect rects[], size_t count);
void CGContextAddLines(CGContextRef c, const CGPoint points[], size_t count);
void CGContextAddEllipseInRect(CGContextRef c, CGRect rect);
void CGContextAddArc(CGContextRef c, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                     int clockwise);
void CGContextAddArcToPoint(CGContextRef c, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius);
void CGContextAddPath(CGContextRef c, CGPathRef path);
bool CGContextIsPathEmpty(CGContextRef c);
CGPoint CGContextGetPathCurrentPoint(CGContextRef c);     // in user space
CGRect CGContextGetPathBoundingBox(CGContextRef c);       // in user space; CGRectNull when empty

// ---- Painting and clipping (each consumes the path) ------------------------------------------------
void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode);
void CGContextFillPath(CGContextRef c);
void CGContextEOFillPath(CGContextRef c);
void CGContextStrokePath(CGContextRef c);
void CGContextFillRect(CGContextRef c, CGRect rect);
void CGContextFillRects(CGContextRef c, const CGRect rects[], size_t count);
void CGContextStrokeRect(CGContextRef c, CGRect rect);
void CGContextStrokeRectWithWidth(CGContextRef c, CGRect rect, CGFloat width);
void CGContextFillEllipseInRect(CGContextRef c, CGRect rect);
void CGContextStrokeEllipseInRect(CGContextRef c, CGRect rect);
void CGContextStrokeLineSegments(CGContextRef c, const CGPoint points[], size_t count);
void CGContextClearRect(CGContextRef c, CGRect rect);   // to transparent (bitmaps) or white (pages)
void CGContextClip(CGContextRef c);
void CGContextEOClip(CGContextRef c);
void CGContextClipToRect(CGContextRef c, CGRect rect);
void CGContextClipToRects(CGContextRef c, const CGRect rects[], size_t count);
CGRect CGContextGetClipBoundingBox(CGContextRef c);     // in user space

// ---- Colour -------------------------------------------------------------------------------------------
void CGContextSetFillColorSpace(CGContextRef c, CGColorSpaceRef space);   // colour: the space's initial one
void CGContextSetStrokeColorSpace(CGContextRef c, CGColorSpaceRef space);
void CGContextSetFillColor(CGContextRef c, const CGFloat components[]);   // space components then alpha
void CGContextSetStrokeColor(CGContextRef c, const CGFloat components[]);
void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color);
void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color);
void CGContextSetGrayFillColor(CGContextRef c, CGFloat gray, CGFloat alpha);
void CGContextSetGrayStrokeColor(CGContextRef c, CGFloat gray, CGFloat alpha);
void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat alpha);
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat alpha);
void CGContextSetCMYKFillColor(CGContextRef c, CGFloat cyan, CGFloat magenta, CGFloat yellow, CGFloat black,
                               CGFloat alpha);
void CGContextSetCMYKStrokeColor(CGContextRef c, CGFloat cyan, CGFloat magenta, CGFloat yellow, CGFloat black,
                                 CGFloat alpha);
// The fill space must be a pattern space; components are the alpha (coloured patterns).
void CGContextSetFillPattern(CGContextRef c, CGPatternRef pattern, const CGFloat components[]);
void CGContextSetStrokePattern(CGContextRef c, CGPatternRef pattern, const CGFloat components[]);

// ---- Shadings, images, layers ------------------------------------------------------------------------
void CGContextDrawShading(CGContextRef c, CGShadingRef shading);   // fills the clip
void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);
// Everything drawn up to the matching End is composited as one group, with the alpha and shadow of
// the state at Begin. auxiliaryInfo must be null.
void CGContextBeginTransparencyLayer(CGContextRef c, const void* auxiliaryInfo);
void CGContextEndTransparencyLayer(CGContextRef c);

// ---- Text (through Pango) ---------------------------------------------------------------------------
// The font is a family name (fontconfig resolves it) at size points; text is UTF-8 for ShowText.
void CGContextSelectFont(CGContextRef c, const char* name, CGFloat size, CGTextEncoding encoding);
void CGContextSetFontSize(CGContextRef c, CGFloat size);
// The face of the selected family that text and glyphs are shown in: weight from 100 to 1000 (400 regular,
// 700 bold), slant 0 upright, 1 oblique, 2 italic, width 0 (ultra-condensed) to 8 (ultra-expanded), 4 normal.
// The nearest face the family has is used, a missing bold or slant synthesized. CGContextSelectFont selects
// its family's regular face; values out of range are clamped.
void CGContextSetFontFace(CGContextRef c, int weight, int slant, int width);
// Space added between the characters of shown text, in text space units (negative: closer); not reset by
// selecting a font.
void CGContextSetCharacterSpacing(CGContextRef c, CGFloat spacing);
void CGContextSetTextDrawingMode(CGContextRef c, CGTextDrawingMode mode);
void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y);   // the baseline's start, user space
CGPoint CGContextGetTextPosition(CGContextRef c);
void CGContextShowText(CGContextRef c, const char* string, size_t length);   // advances the text position
void CGContextShowTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* string, size_t length);
// Glyphs of the font selected (the face Pango picks for the family and the face set), each with its origin
// (baseline start) at its position in user space; the text position does not move. Many glyphs in one
// call cost little more than one: bitmaps composite each glyph's cached coverage, PDF pages place the
// glyph in one text object.
using CGGlyph = uint16_t;
void CGContextShowGlyphsAtPositions(CGContextRef c, const CGGlyph glyphs[], const CGPoint positions[], size_t count);
// The same glyphs shown as the text they stand for: text (UTF-8, length bytes), clusters[i] the byte offset in
// it of the character (or cluster of characters) glyph i starts or continues, ascending with i. A PDF page
// maps each cluster's first glyph back to its characters, so that the text can be searched and copied;
// bitmaps draw exactly what CGContextShowGlyphsAtPositions draws. Clusters that do not ascend, or point past
// the text, show the glyphs without text.
void CGContextShowGlyphsWithText(CGContextRef c, const CGGlyph glyphs[], const CGPoint positions[], size_t count,
                                 const char* text, size_t length, const int clusters[]);
// The glyphs of UTF-16 characters in the selected font; false (glyphs set to 0) when it lacks any of them.
bool CGContextGetGlyphsForCharacters(CGContextRef c, const uint16_t characters[], CGGlyph glyphs[], size_t count);

// ---- Pages and output ---------------------------------------------------------------------------------
// mediaBox null: the context's default (PDF and PS contexts: the box they were made with). A page starts
// from the default graphics state (open layers are ended, saved states unwound).
void CGContextBeginPage(CGContextRef c, const CGRect* mediaBox);
void CGContextEndPage(CGContextRef c);
void CGContextFlush(CGContextRef c);
void CGContextSynchronize(CGContextRef c);
void CGPDFContextClose(CGContextRef c);   // finishes the document; later drawing is ignored

// Marked content of a PDF page. A span's properties may give kCGPDFTagPropertyActualText (a CFString): the
// text the span's drawing stands for when text is extracted, searched or copied; "" stands for nothing
// (glyphs of a picture font, such as the chart symbols). Tags nest; each begin is ended by one end, in the
// same page and transparency layer. Only spans are written; other contexts, and other tag types, draw the
// content as it is.
enum CGPDFTagType : int32_t { CGPDFTagTypeSpan = 500 };
extern const CFStringRef kCGPDFTagPropertyActualText;
void CGPDFContextBeginTag(CGContextRef c, CGPDFTagType tagType, CFDictionaryRef tagProperties);
void CGPDFContextEndTag(CGContextRef c);

// A PDF document written through consumer; mediaBox null: US Letter (612 x 792 points).
CGContextRef CGPDFContextCreate(CGDataConsumerRef consumer, const CGRect* mediaBox,
                                CFDictionaryRef auxiliaryInfo = nullptr);   // not read
CGContextRef CGPDFContextCreateWithPath(const char* path, const CGRect* mediaBox);
// A PDF file at a file URL; auxiliaryInfo (document information) is not read and may be null.
CGContextRef CGPDFContextCreateWithURL(CFURLRef url, const CGRect* mediaBox, CFDictionaryRef auxiliaryInfo);
// A PostScript document (DSC level 3) written through consumer.
CGContextRef CGPSContextCreate(CGDataConsumerRef consumer, const CGRect* mediaBox);
// An encapsulated PostScript file of one page, the media box's size, written through consumer; its
// bounding boxes are the whole media box (0 0 width height), whatever the page draws.
CGContextRef CGEPSContextCreate(CGDataConsumerRef consumer, const CGRect* mediaBox);
// The first failed write of a PDF or PS context (0 while all went well).
OSStatus CGContextGetWriteError(CGContextRef c);

// Bitmaps: 8 bits per component, 32 bits per pixel, RGB with kCGImageAlphaPremultipliedFirst or
// kCGImageAlphaNoneSkipFirst in host byte order (kCGBitmapByteOrder32Host), or an alpha-only 8-bit
// bitmap (null space, kCGImageAlphaOnly). data null: the context allocates zeroed pixels and owns them.
// Other layouts give null. The first row in memory is the top of the picture.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
void* CGBitmapContextGetData(CGContextRef c);
size_t CGBitmapContextGetWidth(CGContextRef c);
size_t CGBitmapContextGetHeight(CGContextRef c);
size_t CGBitmapContextGetBytesPerRow(CGContextRef c);
CGImageRef CGBitmapContextCreateImage(CGContextRef c);
// Bitmap contexts: draws what follows as the PDF page of the same drawing shows when it is rendered at
// the bitmap's resolution: text as the glyphs the page places (unhinted, each at its origin in whole
// ten-thousandths of a point, the transform stated to four decimals), and cleared areas paper white.
// Other contexts ignore it.
void CGContextSetDrawsAsPDFPage(CGContextRef c, bool asPage);
// True when the context paints into pixels (a bitmap or a port's raster) and its clip is made of whole
// pixels, so that a fill without antialiasing paints each pixel whole or leaves it; false for pages and
// printing, and inside a clip with a part of a pixel at its edges.
bool CGContextPaintsWholePixels(CGContextRef c);
