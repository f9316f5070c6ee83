// LargeCoords.h - the large coordinate system (LCS): signed 32-bit coordinates in 1/256 point (24.8 fixed
// point), its records, its rectangle and point arithmetic, and the mapping between LCS and the QuickDraw
// and Quartz coordinates of a window at its zoom and scroll position.
//
// One QuickDraw point is 256 units. A coordinate below kLargeNoCoord (-0x1000000) marks "no rectangle"
// when rectangles or points are united. Quartz coordinates run y upwards from the bottom of the port.
#pragma once

#include "core/DocList.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

#pragma pack(push, 2)

// Stored layout: v at 0, h at 4, each signed 32-bit.
struct LargePointRec {
    int32_t v;
    int32_t h;
};
static_assert(sizeof(LargePointRec) == 8);

// Stored layout: top 0, left 4, bottom 8, right 12, each signed 32-bit.
struct LargeRectRec {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};
static_assert(sizeof(LargeRectRec) == 16);

#pragma pack(pop)

constexpr int32_t kLargeUnitsPerPoint = 256;
constexpr int32_t kLargeNoCoord = -16777216;   // below this a coordinate is "no rectangle"
constexpr int32_t kLargeSlop37 = 9472;          // 37 points
constexpr int32_t kLargeSlop5 = 1280;           // 5 points

// A coordinate moved by an offset, held at the ends of the 32-bit range: stored coordinates can lie
// anywhere in it, and a point pushed past an end stays at that end (off every page) rather than wrapping
// to the other side.
constexpr int32_t SaturateLCS(int64_t v)
{
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int32_t(v);
}
constexpr int32_t AddLCS(int32_t a, int32_t b) { return SaturateLCS(int64_t(a) + b); }
constexpr int32_t SubLCS(int32_t a, int32_t b) { return SaturateLCS(int64_t(a) - b); }

extern const LargeRectRec LargeEmptyRect;
extern const LargePointRec LargeZero;
extern const Rect wideOpen;

// Quartz point and rectangle in doubles (the toolbox's CGPoint/CGRect carry the same values).
struct LCGPoint {
    double x;
    double y;
};
struct LCGRect {
    LCGPoint origin;
    double width;
    double height;
};

// ---- Globals set by printing, picture making and slide backgrounds ------------------------------------

extern int16_t IAmPrinting;
extern LargePointRec PrintingOrigin;
extern LargePointRec PrintOffset;
extern LargePointRec XPrintOffset;
extern int32_t printOptions;
extern int16_t MakingPicture;
extern LargePointRec BackgroundOrigin;
extern LargeRectRec pageRect;      // the page being output
extern int16_t Slide_Pict;         // non-zero while a slide is output as a picture or page of its own

// ---- Window conversions (window may be 0 where said) ---------------------------------------------------

int32_t LCStoQD(DocWindow window, int32_t length);
int32_t QDtoLCS(DocWindow window, int32_t length);
int32_t QDFloatToLCS(DocWindow window, float length);
double LCStoFloat(DocWindow window, int32_t length);
void LargeToLocal(DocWindow window, int32_t v, int32_t h, Point* out);           // window 0 allowed
void LocalToLarge(DocWindow window, Point point, LargePointRec* out);
void LocalDoubleToLarge(DocWindow window, double x, double y, LargePointRec* out);
void LargeToDoubleLocal(DocWindow window, int32_t v, int32_t h, double* x, double* y);   // window 0 allowed
// The window's state that LargeToDoubleLocal reads, taken once for a run of points converted alike (the
// points of a path): the window's mapping, scale, class, origin and insets as they are when it is made.
class LocalPoints {
public:
    explicit LocalPoints(DocWindow window);
    // As LargeToDoubleLocal(window, v, h, x, y) while the window's state and the drawing globals stay as they were.
    void Convert(int32_t v, int32_t h, double* x, double* y) const;

    struct State {
        uint32_t classProc;
        int16_t topInset, leftInset, labelHeight, labelWidth;
        int32_t originV, originH;
        int32_t scale;
        int16_t mapping;
        LargeRectRec mapDest, mapSource;
    };

private:
    DocWindow window_;
    bool hasState_ = false;
    State state_{};
};
void LargeRectToRect(DocWindow window, const LargeRectRec* r, Rect* out);
void RectToLargeRect(DocWindow window, const Rect* r, LargeRectRec* out);
LCGPoint LargeToCGLocal(DocWindow window, int32_t v, int32_t h, const Rect* portRect);
LargePointRec CGLocalToLarge(DocWindow window, const Rect* portRect, LCGPoint p);
LCGRect LargeRectToCGRect(DocWindow window, const LargeRectRec* r, const Rect* portRect);
LargeRectRec CGRectToLargeRect(DocWindow window, const Rect* portRect, LCGRect r);
void MapPictos(DocWindow window, LargePointRec* p);
void MapLPoint(LargePointRec* p, const LargeRectRec* src, const LargeRectRec* dst);
void MapLRect(LargeRectRec* r, const LargeRectRec* src, const LargeRectRec* dst);
void MapLPoly(Handle points, const LargeRectRec* src, const LargeRectRec* dst);

// ---- Conversions without a window ------------------------------------------------------------------------

// A double truncated toward zero into 32 bits: NaN gives 0, values beyond the range its nearer end.
int32_t TruncToInt32(double d);
void LRtoQR(const LargeRectRec* r, Rect* out);
void QRtoLR(const Rect* r, LargeRectRec* out);
double LCStoDouble(int32_t x);
int32_t DoubleToLCS(const double* x);
int32_t LCSDistance(LargePointRec a, LargePointRec b);

// ---- Rectangle and point operations ----------------------------------------------------------------------

Boolean EqualLargePoint(const LargePointRec* a, const LargePointRec* b);
Boolean EqualLargeRect(const LargeRectRec* a, const LargeRectRec* b);
void NormalLRect(LargeRectRec* r);
void LPtoLRect(LargeRectRec* r, const LargePointRec* p1, const LargePointRec* p2);
void SetLRect(LargeRectRec* r, int32_t top, int32_t left, int32_t bottom, int32_t right);
Boolean Lintersect(const LargeRectRec* a, const LargeRectRec* b);
Boolean SectLRect(const LargeRectRec* a, const LargeRectRec* b, LargeRectRec* out);
Boolean LinL(const LargeRectRec* a, const LargeRectRec* b);
Boolean LPtInRect(const LargeRectRec* r, const LargePointRec* p);
Boolean XPtInRect(DocWindow window, const LargeRectRec* r, const LargePointRec* p);
Boolean XIntersect(const LargeRectRec* a, const LargeRectRec* b);
void PinLRect(LargePointRec* p, const LargeRectRec* r);
void InsetLRect(LargeRectRec* r, int32_t h, int32_t v);
void OffsetLRect(LargeRectRec* r, int32_t h, int32_t v);
void UnionLRect(const LargeRectRec* src, LargeRectRec* dst);
void UnionPtLRect(int32_t v, int32_t h, LargeRectRec* dst);
Boolean XGreek(const LargeRectRec* r, const LargeRectRec* limit);
