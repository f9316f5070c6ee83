// WindowScaling.h - the zoom of document windows (scale steps, fitting, stepping around a point) and the
// scaling text procedures every application window's port draws and measures text through.
//
// | function / table                                  | status | built by |
// |---------------------------------------------------|--------|----------|
// | Scalings, sNumScaleItems, IsScaleStep             | built  |          |
// | ScaleWindow, ScaleWindowToFit, ScalingUp          | built  |          |
// | ShiftScale                                        | built  |          |
// | InterceptPrintProcs, MyStdText, MyStdTextMeas     | built  |          |
// | ReplaceQDProcs, SetUpQDProcPtrs                   | built  |          |
//
// A scale word is numerator << 16 | denominator (0x00010001 is 1:1); percent = numerator x 100 /
// denominator in integers. A window's zoom is its state's `scale`.
#pragma once

#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The zoom steps as scale words, smallest first: 25, 50, 66, 75, 100, 150, 200 and 400 %; the ninth entry
// is 1:1 again and is never stepped onto.
extern const uint32_t Scalings[9];
constexpr int16_t sNumScaleItems = 9;
constexpr uint32_t kScaleOneToOne = 0x00010001;
constexpr int32_t kScaleFit = -1;   // ScaleWindow: fit the document to the view

// Whether scale is one of the zoom steps.
bool IsScaleStep(uint32_t scale);
// Sets the window's scale word: kScaleFit fits the document to the view, 0 changes nothing. The changed
// area is redrawn, the status box's zoom refreshed and, unless Shift is held, every drawing of the current
// notebook takes the same scale. 1 when the scale changed; 0 for a null window or no change.
int16_t ScaleWindow(DocWindow window, int32_t scale);
// The scale word at which the document fits the view: view pixels : document points of the tighter side.
// 1:1 for a window without a state or an empty document.
uint32_t ScaleWindowToFit(DocWindow window);
// 1 when the new scale's ratio is larger than the old one's.
int16_t ScalingUp(uint32_t newScale, uint32_t oldScale);
// One zoom step larger (direction > 0) or smaller (< 0) for the current document window; with where (local
// pixels) the view is centred on that point afterwards. ScaleWindow's answer (with a point, whether the
// scroll bars changed); -1 when there is no further step.
int16_t ShiftScale(int16_t direction, const Point* where);

// With install non-zero replaces port's text procedures by the scaling ones and remembers the printer's;
// with zero puts the remembered ones back. Either way nothing stays remembered afterwards unless installed.
void InterceptPrintProcs(CGrafPtr port, int16_t install);
// The replacement text procedures: text the caller asks drawn or measured unscaled (1:1 numerator and
// denominator) gets the zoom of the window being drawn (or of the off-screen world being drawn), times the
// window's page mapping; while printing they chain to the printer's procedures.
void MyStdText(int16_t byteCount, const void* text, Point numer, Point denom);
int16_t MyStdTextMeas(int16_t byteCount, const void* text, Point* numer, Point* denom, FontInfo* info);
extern QDTextUPP MyStdTextUPP;
extern QDTxMeasUPP MyStdTextMeasUPP;
// Set while the printer's own text procedure runs.
extern int16_t DoingStdText;
// Gives a new window's port the shared procedure record with the scaling text procedures.
void ReplaceQDProcs(DocWindow window);
// Prepares the two callable references (they are also ready without it).
void SetUpQDProcPtrs();
