// DashedDrawing.h - the dashed outlines of whole elements drawn through QuickDraw: each function builds
// the element's outline as one polygon in window pixels in the shared polygon buffer, dashes it with
// DrawDash at the window's scale, the element's dash code and pen width, and empties the buffer. The
// caller has set the pen pattern and colours; fills are the caller's.
#pragma once

#include "drawing/core/ElementTable.h"

// Arc handles: LargePointRecs in absolute large coordinates, the ellipse's centre first, then the Bezier
// control points of the arc, four for the first section and three for each further one ((n - 2) / 3
// sections for n entries). Angles are in 1/256 degree, 0 at twelve o'clock, growing clockwise.
constexpr int32_t kQuarterTurn = 0x5A00;
constexpr int32_t kFullTurn = 0x16800;

// The arc of the ellipse inscribed in r from start to end in sections of at most maxSection; null when
// the angles give no section (end <= start, maxSection <= 0) or memory runs out.
Handle CalcDrawSlice(const LargeRectRec* r, int32_t start, int32_t end, int32_t maxSection);

// The arc handle of an arc element. MakeArcBezier (drawing/elements/ArcGeometry.h) answers by default; the arc
// element class may install its own, and null puts the default back.
using ArcBezierProc = Handle (*)(ElementRec* element);
void SetArcBezierHook(ArcBezierProc proc);

void DashRectElement(DocWindow window, ElementRec* element);
void DashLineElement(DocWindow window, ElementRec* element);
void DashArrowElement(DocWindow window, ElementRec* element, Point from, Point to);
void DashPolyElement(DocWindow window, ElementRec* element);
void DashOvalElement(DocWindow window, ElementRec* element);
void DashArcElement(DocWindow window, ElementRec* element);
void DashBezierElement(DocWindow window, ElementRec* element);
void DashRRectElement(DocWindow window, ElementRec* element);
// Flattens every section of arc (converted with LargeToLocal) into the open polygon; disposes of arc.
void BuildRRSection(DocWindow window, Handle arc);
