// OutlineView.h - the outline view: which items an area holds, item and symbol-box rectangles, repainting
// and scrolling item bands, hiliting symbol boxes, page breaks of the printed outline, the number strip and
// the ruled lines.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | GetUpdateItems, UpdateLUpdateRect, GetSymbolBox,      | built  |          |
// | HiliteSymbolBox, UnHiliteAllItems, HilitePaste,       |        |          |
// | InvalOutlineItems, EraseOutlineItems, DoScrollWindow, |        |          |
// | TXWSetupDrawing, CheckForScroll, MassageOutline,      |        |          |
// | GetOutlineItems, GetItemsForPage                      |        |          |
// | InvalOutlineNumbers, DrawOutlineNumbers,              | built  |          |
// | DrawLegalPadLines, SetOutlineColors                   |        |          |
// | DrawOutlineItems, DrawOneOutlineItem, CheckTXIndents, | built  |          |
// | DrawLittleSymbol                                      |        |          |
// | OutlinerInfo, OutlineInfoPopUp, OutlineTypePopUp      | built  |          |
// | KeyFilter, VerticalArrowKeyProc,                      | built  |          |
// | HorizontalArrowKeyProc, DoOtherItemClick,             |        |          |
// | DoCurrentItemClick, HiliteFamily, HiliteAllItems,     |        |          |
// | FamilyToRgn, AnyTextToPlot, DragFamily,               |        |          |
// | FamilyDoubleClick, DragTXRgn, TXScrollMgr,            |        |          |
// | DrawInsertBar, GetDragTail, GetHiliteItem,            |        |          |
// | NearestItem, InvertHiliteRect                         |        |          |
//
// Positions are outline coordinates (LCS, 1/256 point, from the outline's top); pixels come from the
// window's conversions. In the outliner window the number strip runs from x 0 to the content rectangle's
// left edge (the state's viewRect.left; its width is labelWidth, 53 pixels).
#pragma once

#include "document/windows/outline/OutlineEditing.h"

#include "toolbox/quickdraw/QuickDraw.h"

// A copy of the window's content rectangle, refreshed before symbol boxes are hilited.
extern Rect gContentRect;
// Page numbers waiting to be redrawn (empty when top equals bottom).
extern LargeRectRec InvalNums;

constexpr int16_t kOutlineStripWidth = 53;
constexpr int16_t kOutlineToEnd = 9999;   // a last index meaning "to the last item"

// The first and last item whose band meets rect vertically; both -1 when none reaches its top.
void GetUpdateItems(Handle outline, const LargeRectRec* rect, int16_t* first, int16_t* last);
// The band of the items first..last: top + 1, bottom - 1, from 0 to the text right edge.
void UpdateLUpdateRect(Handle outline, int16_t first, int16_t last, LargeRectRec* rect);
// The symbol box of the item at index of gOut: the level's 5632-wide strip left of its text.
void GetSymbolBox(int16_t index, LargeRectRec* rect);
void HiliteSymbolBox(DocWindow window, int16_t index, int16_t invert, const OutlineItemRec* item);
void UnHiliteAllItems(DocWindow window);
void HilitePaste(DocWindow window, int16_t first, int16_t last);
// Invalidates the bands of first..|last| inside LUpdateRect (a negative last: in pixels, clipped to the
// active rectangle); kOutlineToEnd runs to the last item.
void InvalOutlineItems(DocWindow window, int16_t first, int16_t last);
void EraseOutlineItems(DocWindow window, int16_t first, int16_t last);
// Scrolls rect's pixels down by dv (up when negative), invalidates the strip uncovered and answers it.
Rect DoScrollWindow(DocWindow window, const Rect* rect, int16_t dv);
// Sets up drawing with the scroll origin rounded down to 8 pixels on each axis (text lands on an 8-pixel
// grid); the window keeps its true origin.
int16_t TXWSetupDrawing(DocWindow window, int16_t mode);
// Scrolls so that the current item's text (or caret) is in view: 1 when it scrolled.
int16_t CheckForScroll(DocWindow window, TXHandle text, int16_t hint);
// After a paste into the current item: the item takes its new text height and what follows moves; the
// change of height.
int32_t MassageOutline(DocWindow window, int32_t oldHeight);
// The items of printed page pageNumber (from 1): 1 when it has none (printing ends), else 0; the page's
// outline rectangle becomes LUpdateRect and its top PrintingOrigin.
int16_t GetOutlineItems(DocWindow window, int16_t pageNumber, Rect* pageRect, int16_t* first, int16_t* last);
int16_t GetItemsForPage(Handle outline, int16_t* first, int16_t* last, LargeRectRec* rect);

// The page numbers of the items first..last are redrawn.
void InvalOutlineNumbers(DocWindow window, int16_t first, int16_t last);
// True when window is the outliner's (its class is OutlinerClass).
bool IsOutlinerWindow(DocWindow window);
// The number strip from the item first on (-1: the whole strip): each level-0 or page item that is not
// hidden is numbered from 1, bold when its page exists. 1; 0 outside the outliner or without an outline.
int16_t DrawOutlineNumbers(DocWindow window, int16_t first, int16_t last);
// The ruled lines of the legal pad: one along each visible item's bottom, then every row height. 0.
int16_t DrawLegalPadLines(DocWindow window, int16_t first, int16_t last);
// Document colour 1 on colour 28: 1; 0, changing nothing, on a screen of 2 bits or less or while printing.
int16_t SetOutlineColors();
// Draws the items of LUpdateRect that are not hidden.
void DrawOutlineItems(DocWindow window);
// Draws the item at index (the open item from its edit text); drawing only reads the outline.
void DrawOneOutlineItem(DocWindow window, Handle outline, int16_t index, int16_t noFrame);
// Aligns a text with its item: its left edge at the level's indent + 256, its top at the item's start + 256.
void CheckTXIndents(Handle outline, const OutlineItemRec* item, TXHandle text);
void DrawLittleSymbol(DocWindow window, TXHandle text, const OutlineItemRec* item);

// ---- Input ------------------------------------------------------------------------------------------------
struct ClickRec;
struct TXKeyRec;
// The system hilite colour, read when the outliner is entered.
extern RGBColor GlobalHiliteColor;
// The drag of a family: its head, the target and bar shown last, the dragged region and its limits.
extern int16_t dragHead;
extern int16_t lastItem;
extern Rect lastHiliteRect;
extern RgnHandle txDragRgn;
extern Rect txDragRect;
extern Rect txSlopRect;

// The keyboard handler of the outline view, installed while it is in front.
void InstallOutlineKeyHandler(DocWindow window);
void RemoveOutlineKeyHandler(DocWindow window);
// The key map: 1 handled, 0 for the text to take, or a deletion's answer (backspace and clear). flag
// enables the command shortcuts ('.', '>' in, ',', '<' out) and forces deletions.
int16_t KeyFilter(DocWindow window, const TXKeyRec* key, int16_t flag);
// The editing moves up (-1) or down (1) keeping the caret's offset; 2 and -2 put it at the start or end.
int16_t VerticalArrowKeyProc(DocWindow window, int16_t step);
// The caret moves by step characters, on into the next (previous) item at the text's end (start).
int16_t HorizontalArrowKeyProc(DocWindow window, int16_t step);
int16_t DoOtherItemClick(DocWindow window, ClickRec* click);
int16_t DoCurrentItemClick(DocWindow window, ClickRec* click);
void HiliteFamily(DocWindow window, int16_t index);
void HiliteAllItems(DocWindow window);
RgnHandle FamilyToRgn(DocWindow window, Handle outline, int16_t index);
int16_t AnyTextToPlot();
// Drags the family of the item at index by its symbol box (click at v, h in window pixels) to the place
// and level where it is dropped: 1 when it moved or shifted.
int16_t DragFamily(DocWindow window, int16_t index, int16_t v, int16_t h, ClickRec* click);
int16_t FamilyDoubleClick(Handle outline, int16_t index, const ClickRec* click);
int32_t DragTXRgn(DocWindow window, RgnHandle region, LargePointRec* start);
void TXScrollMgr();
void DrawInsertBar(Point mouse);
int16_t GetDragTail(Handle outline, int16_t* head, int16_t* tail);
int16_t GetHiliteItem(DocWindow window, int16_t v, int16_t h, int16_t* index, int16_t* level);
// The drop target and level of an outline point (v, h) dragged by (dv, dh) pixels.
int16_t NearestItem(DocWindow window, int32_t v, int32_t h, int16_t dv, int16_t dh, int16_t* index, int16_t* level);
void InvertHiliteRect(int16_t setColors);
// Option-click in the number strip beside a page item: the page's information (a beep). 1 when taken.
int16_t OutlinerInfo(DocWindow window, const ClickRec* click);
int16_t OutlineInfoPopUp(const ClickRec* click, const Rect* band, Handle table);
int16_t OutlineTypePopUp();
