// LayoutApplicator.h - the layout applicator: a floating palette showing a preview of one layout (or of the
// document's background) that the user drags onto the document window to give the current page, every
// page, or the slides selected in the slide view, that layout. A pop-up in its header chooses the layout; a checkbox in its bottom strip applies to
// all pages; a double click opens the layout for editing.
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | MakeApplicator, TempApplicClass (DocumentWindows.h) | built  |          |
// | BackClass, SetPickerToID, InvalMe, IDToIndex,       | built  |          |
// | ChangeSelection, CalcDrawRects, DragABack,          |        |          |
// | ApplyTheTemplate                                    |        |          |
// | firstShow, LayoutApplChkBox, PromptingForTemplate   | built  |          |
// | (the drop on the slide sorter)                      | built  |          |
//
// The applicator's class data is an ApplicatorRec. The class procedure TempApplicClass lists layouts
// (drawing-record flag 0x10), BackClass backgrounds (flag 4); TempApplicClass passes every message to
// BackClass, which does the work with the window's own class as the filter.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/memory/Handles.h"
#include "framework/Utilities.h"

#include <cstdint>

#pragma pack(push, 2)
struct ApplicatorRec {
    int16_t documentIndex;   // the open document last set up for; kApplicatorMade, kApplicatorAskSetup, -1 none
    int32_t pageHeight;      // of the first listed drawing, large units
    int32_t pageWidth;
    int16_t applyToAll;      // a drop applies to every page
    int16_t selectedId;      // the drawing shown and applied; kApplicatorNone
};
#pragma pack(pop)
static_assert(sizeof(ApplicatorRec) == 14);

constexpr int16_t kApplicatorNone = -9999;
constexpr int16_t kApplicatorMade = -999;
constexpr int16_t kApplicatorAskSetup = -2;
constexpr int16_t kApplicatorMinWidth = 78;
constexpr int16_t kApplicatorHeaderHeight = 18;
constexpr int16_t kApplicatorPlacardHeight = 17;

// The applicator not yet shown (it is placed beside the document window the first time), its apply-to-all
// checkbox, and whether the applicator was shown to ask for a new page's layout (the next drop hides it).
extern uint8_t firstShow;
extern ControlRef LayoutApplChkBox;
extern uint8_t PromptingForTemplate;

int16_t BackClass(int16_t message, DocWindow window, void* data);

// The applicator's record, null for a window that is not an applicator.
ApplicatorRec* ApplicatorData(DocWindow window);
// Shows drawing id in the applicator (TheTemplateFloater): set up again and redrawn.
void SetPickerToID(int16_t id);
// Redraws the header and preview when the window is visible; with relevantOnly only when no document
// window is current, or its front sheet is a background, or the layout shown.
void InvalMe(DocWindow window, int16_t relevantOnly);
// The pop-up item of drawing id: 3 + its position among the listed drawings; 1 when it is not listed.
int16_t IDToIndex(DocWindow window, int16_t id);
// A choice in the header's pop-up of count items: the last shows the document's background, the first
// none, the others the listed drawing at item - 3 (nothing changes for a separator).
void ChangeSelection(DocWindow window, int16_t item, int16_t count);
// The preview's rectangle (local), the page's large rectangle (0, 0, page height, page width) and the
// preview as a large rectangle: the content inset by 2 and shrunk to the page's proportions.
void CalcDrawRects(DocWindow window, Rect* preview, LargeRectRec* page, LargeRectRec* previewLarge);
// Drags the preview's outline from point (local; moved by the drag); 1 when it was dropped on the current
// document window showing a drawing page or the slide view (with shift held, on any of its views but a
// layout or background page).
int16_t DragABack(DocWindow window, Point* point, const Rect* preview, int16_t shift);
// Gives the current document's page (or every page) layout id (-1 or kApplicatorNone: no layout); a
// layout id that names no drawing is told and taken off the pages.
void ApplyTheTemplate(ProcPtr documentClass, int16_t layoutId, int16_t allPages);
