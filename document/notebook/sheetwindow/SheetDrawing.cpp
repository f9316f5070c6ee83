// SheetDrawing.cpp - drawing the data sheet, its geometry, its labels and the document window's title.
//
// A drawing walks the column edges and the rows only as far as the update rectangle (LUpdateRect) reaches,
// recording in CellsToDraw what it found visible; labels and cells are drawn from those. The rows walk
// starts at the first row the update rectangle can reach, so a screen of cells costs the same whatever the
// sheet's size or scroll position.
#include "document/notebook/sheetwindow/SheetDrawing.h"

#include "core/CellBlock.h"
#include "core/ResourceStrings.h"
#include "document/notebook/SheetLabels.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/notebook/sheetwindow/SheetText.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/NumberText.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/MenuBar.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

CellRect CellsToDraw = {-1, -1, -1, -1};
uint8_t g_bShadeAllLabels = 1;

namespace {

constexpr RGBColor kMedGray = {0xCCCC, 0xCCCC, 0xCCCC};     // the label strips' background
constexpr RGBColor kLabelColor = {0x7F38, 0x7F38, 0x7F38};  // the frame of label cells
constexpr RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack = {0, 0, 0};
constexpr uint32_t kLabelsFromCells = 0x10;    // NoteBookRec options
constexpr int32_t kPrintLabels = 0x4;          // printOptions
constexpr int32_t kPrintGrid = 0x8;
constexpr int16_t kCornerPicture = 132;
constexpr int16_t kCornerPictureSize = 11;
constexpr int16_t kLineWidthComment = 182;
constexpr int16_t kFarEdge = 3000;              // grid lines run to here: past any window's edge
constexpr Style kCondense = 0x20;
constexpr int16_t kViewNames = 6060;

enum : int16_t { kFlushLeft = -2, kFlushRight = -1, kCentre = 1 };

bool LabelsFromCells(Handle notebook)
{
    const NoteBookRec* nb = NotebookHeader(notebook);
    return nb && (nb->options & kLabelsFromCells);
}

bool DrawsLabels() { return !IAmPrinting || (printOptions & kPrintLabels); }
bool DrawsGrid() { return !IAmPrinting || (printOptions & kPrintGrid); }

int16_t LocalH(DocWindow window, int32_t h)
{
    Point p;
    LargeToLocal(window, 0, h, &p);
    return p.h;
}

int16_t LocalV(DocWindow window, int32_t v)
{
    Point p;
    LargeToLocal(window, v, 0, &p);
    return p.v;
}

void ResetGraphics()
{
    PenNormal();
    RGBForeColor(&kBlack);
    RGBBackColor(&kWhite);
}

// The gray of the grid lines, laid on the sheet where the lines move with it. A pattern repeats every 8
// pixels of the port, so after a scroll by a row or column that is not a multiple of 8 pixels the moved lines
// would be out of step with the ones drawn fresh. Across the cells both directions follow the sheet; in the
// column-label strip, which moves only across, the vertical phase stays the window's, and in the row-label
// column, which moves only up and down, the horizontal phase does. The sheet's phase comes from where a sheet
// position that is a multiple of 8 pixels near the scroll origin lands in the window.
Pattern GridGray(DocWindow window, bool acrossWithSheet, bool downWithSheet)
{
    Pattern gray;
    GetQDGlobalsGray(&gray);
    WStateHandle state = GetWindowState(window);
    if (!state)
        return gray;
    constexpr int64_t kPatternSpan = 8 * 256;   // LCS
    auto floorSpan = [](int32_t v) { return int32_t(v - ((int64_t(v) % kPatternSpan + kPatternSpan) % kPatternSpan)); };
    Point at{};
    LargeToLocal(window, floorSpan((**state).originV), floorSpan((**state).originH), &at);
    // Measured from the cell area's corner, so that an unscrolled sheet keeps the window's phase.
    const Rect& active = (**state).activeRect;
    const int dx = acrossWithSheet ? (active.left - at.h) & 7 : 0;
    const int dy = downWithSheet ? (active.top - at.v) & 7 : 0;
    Pattern p;
    for (int row = 0; row < 8; ++row) {
        const unsigned g = gray.pat[(row + dy) & 7];
        p.pat[row] = uint8_t((g << dx) | (g >> (8 - dx)));
    }
    return p;
}

int16_t ActiveTop(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).activeRect.top : int16_t(0);
}

int16_t ActiveLeft(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).activeRect.left : int16_t(0);
}

void DrawVLines(DocWindow window, const SheetRec& sheet, const Rect& clip)
{
    CellsToDraw.left = -1;
    PenNormal();
    const Pattern inLabels = GridGray(window, true, false);
    const Pattern inCells = GridGray(window, true, true);
    const int16_t cellsTop = std::max(clip.top, ActiveTop(window));
    int16_t i = 1;
    for (;; ++i) {
        if (sheet.colEdge[i - 1] >= LUpdateRect.left || sheet.colEdge[i] >= LUpdateRect.left) {
            if (CellsToDraw.left < 0)
                CellsToDraw.left = int16_t(i - 1);
            if (DrawsGrid()) {
                const int16_t x = int16_t(LocalH(window, sheet.colEdge[i - 1]) - 1);
                if (x >= clip.left && i < 3) {   // the lines left of columns 0 and 1 are black
                    MoveTo(x, clip.top);
                    LineTo(x, kFarEdge);
                } else if (x >= clip.left) {
                    if (clip.top < cellsTop) {
                        PenPat(&inLabels);
                        MoveTo(x, clip.top);
                        LineTo(x, int16_t(cellsTop - 1));
                    }
                    PenPat(&inCells);
                    MoveTo(x, cellsTop);
                    LineTo(x, kFarEdge);
                }
            }
        }
        if (i >= kSheetLastColumn + 1 || sheet.colEdge[i] > LUpdateRect.right)
            break;
    }
    if (CellsToDraw.left >= 0)
        CellsToDraw.right = std::min<int16_t>(i, kSheetLastColumn);
    ResetGraphics();
}

void DrawHLines(DocWindow window, const SheetRec& sheet, const Rect& clip)
{
    CellsToDraw.top = -1;
    const int32_t h = sheet.rowHeight;
    if (h <= 0)
        return;
    const Pattern inLabels = GridGray(window, false, true);
    const Pattern inCells = GridGray(window, true, true);
    const int16_t cellsLeft = std::max(clip.left, ActiveLeft(window));
    int32_t i = std::clamp<int32_t>(LUpdateRect.top / h - 1, 0, kSheetLastRow);
    int32_t last = -1;
    for (; i <= kSheetLastRow; ++i) {
        const int64_t top = int64_t(i) * h;
        const int64_t bottom = top + h;
        if (top > LUpdateRect.bottom)
            break;
        if (top >= LUpdateRect.top || bottom >= LUpdateRect.top) {
            if (CellsToDraw.top < 0)
                CellsToDraw.top = int16_t(i);
            last = i;
            if (DrawsGrid()) {
                const int16_t y = int16_t(LocalV(window, SaturateLCS(bottom)) - 1);
                if (y >= clip.top && i == 0) {   // the line under the title row is black
                    PenNormal();
                    MoveTo(clip.left, y);
                    LineTo(kFarEdge, y);
                } else if (y >= clip.top) {
                    PenNormal();
                    if (clip.left < cellsLeft) {
                        PenPat(&inLabels);
                        MoveTo(clip.left, y);
                        LineTo(int16_t(cellsLeft - 1), y);
                    }
                    PenPat(&inCells);
                    MoveTo(cellsLeft, y);
                    LineTo(kFarEdge, y);
                }
            }
        }
    }
    if (CellsToDraw.top >= 0)
        CellsToDraw.bottom = int16_t(last);
    ResetGraphics();
}

int16_t SheetIndexOf(Handle notebook)
{
    const NoteBookRec* nb = NotebookHeader(notebook);
    return nb ? nb->currentSheetIndex : 0;
}

void DrawColLabel(Handle notebook, int16_t column, const Rect& r)
{
    char text[256] = {};
    if (!(column != 0 && LabelsFromCells(notebook) &&
          ReturnALabel(int16_t(SheetIndexOf(notebook) + 1), false, int16_t(column + 1), text)))
        GetColumnLabel(column, text);
    const Rect box = {int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom + 1), int16_t(r.right - 1)};
    DrawSheetText(text, int16_t(std::strlen(text)), &box, kCentre);
}

void DrawRowLabel(Handle notebook, const SheetRec& sheet, int16_t row, const Rect& r)
{
    char text[256] = {};
    int16_t alignment = kFlushLeft;
    if (!(LabelsFromCells(notebook) && ReturnALabel(int16_t(SheetIndexOf(notebook) + 1), true, int16_t(row + 1), text))) {
        GetRowLabel(row, text);
        alignment = kFlushRight;
    }
    const int16_t length = int16_t(std::strlen(text));
    if (length > 5)
        TextFace(Style(sheet.face | kCondense));
    const Rect box = {int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom + 1), int16_t(r.right - 2)};
    DrawSheetText(text, length, &box, alignment);
    TextFace(Style(sheet.face & ~kCondense));
}

void DrawTopLabels(DocWindow window, Handle notebook, const SheetRec& sheet, const Rect& strip)
{
    if (!DrawsLabels())
        return;
    for (int16_t c = std::max<int16_t>(CellsToDraw.left, 0); c < kSheetLastColumn && sheet.colEdge[c] <= LUpdateRect.right; ++c) {
        const Rect r = {int16_t(strip.top + 1), int16_t(LocalH(window, sheet.colEdge[c]) + 1), int16_t(strip.bottom - 1),
                        int16_t(LocalH(window, sheet.colEdge[c + 1]) - 1)};
        RGBBackColor(&kMedGray);
        EraseRect(&r);
        DrawColLabel(notebook, c, r);
    }
    ResetGraphics();
}

void DrawLeftLabels(DocWindow window, Handle notebook, const SheetRec& sheet, const Rect& column)
{
    if (!DrawsLabels() || sheet.rowHeight <= 0)
        return;
    for (int32_t row = CellsToDraw.top; row <= kSheetLastRow && int64_t(row) * sheet.rowHeight <= LUpdateRect.bottom; ++row) {
        const int32_t top = row * sheet.rowHeight;
        const Rect r = {int16_t(LocalV(window, top) + 1), int16_t(column.left + 1),
                        int16_t(LocalV(window, top + sheet.rowHeight) - 1), int16_t(column.right - 1)};
        RGBBackColor(&kMedGray);
        EraseRect(&r);
        RGBBackColor(&kWhite);
        DrawRowLabel(notebook, sheet, int16_t(row), r);
    }
    ResetGraphics();
}

void UpdateTopRow(DocWindow window, Handle notebook, const SheetRec& sheet, const WStateRec& s)
{
    Rect active = s.activeRect;
    if (DrawsLabels())
        active.top = int16_t(active.top - s.labelHeight);
    ClipRect(&active);
    DrawVLines(window, sheet, active);
    CellsToDraw.left = 0;
    const Rect strip = {int16_t(s.activeRect.top - s.labelHeight), s.activeRect.left, s.activeRect.top, s.activeRect.right};
    DrawTopLabels(window, notebook, sheet, strip);
    const Rect band = {int16_t(s.activeRect.top - 2), int16_t(s.activeRect.left - 2 - s.labelWidth),
                       int16_t(s.activeRect.top + 2), int16_t(s.activeRect.right + 2)};
    ClipRect(&band);
    PenNormal();
    MoveTo(int16_t(s.activeRect.left - 1 - s.labelWidth), int16_t(s.activeRect.top - 1));
    LineTo(int16_t(s.activeRect.right - 1), int16_t(s.activeRect.top - 1));
    if (!IAmPrinting) {
        Rect corner{};
        GetViewRect(window, &corner, 3);
        corner = {int16_t(corner.top + 1), int16_t(corner.left + 1), int16_t(corner.bottom - 2), int16_t(corner.right - 2)};
        ClipRect(&corner);
        RGBForeColor(&kBlack);
        PaintRect(&corner);
        if (PicHandle pict = GetPicture(kCornerPicture)) {
            const Rect at = {int16_t(corner.bottom - kCornerPictureSize), int16_t(corner.right - kCornerPictureSize),
                             corner.bottom, corner.right};
            DrawPicture(pict, &at);
        }
    }
    ClipRect(&wideOpen);
}

void UpdateLeftCol(DocWindow window, Handle notebook, const SheetRec& sheet, const WStateRec& s)
{
    Rect active = s.activeRect;
    active.left = int16_t(active.left - s.labelWidth);
    ClipRect(&active);
    DrawHLines(window, sheet, active);
    if (CellsToDraw.top >= 0) {
        const Rect column = {active.top, active.left, active.bottom, s.activeRect.left};
        DrawLeftLabels(window, notebook, sheet, column);
    }
    const Rect band = {int16_t(s.activeRect.top - s.labelHeight - 2), int16_t(s.activeRect.left - 2),
                       int16_t(s.activeRect.bottom + 2), int16_t(s.activeRect.right + 2)};
    ClipRect(&band);
    PenNormal();
    MoveTo(int16_t(s.activeRect.left - 1), int16_t(s.activeRect.top - s.labelHeight - 1));
    LineTo(int16_t(s.activeRect.left - 1), int16_t(s.activeRect.bottom - 1));
}

void SetSheetText(const SheetRec& sheet)
{
    TextFont(sheet.font);
    TextSize(sheet.size);
    TextFace(Style(sheet.face));
}

void Feedback(DocWindow window, const Rect& active)
{
    ClipRect(&active);
    DrawSubscriberFrame(window);
    ClipRect(&active);
    DrawEditCellFrame(window);
    ClipRect(&active);
    DrawCellSelection(window);
}

}   // namespace

Handle WindowNotebook(DocWindow window)
{
    if (!window)
        return nullptr;
    if (Handle notebook = GetNoteBookForQVWindow(window); NotebookHeader(notebook))
        return notebook;
    WStateHandle state = GetWindowState(window);
    return state && NotebookHeader((**state).classData) ? (**state).classData : nullptr;
}

SheetRec* WindowSheet(DocWindow window) { return CurrentSheet(WindowNotebook(window)); }

namespace {

// What of a cell DrawCellParts draws: its label box, its text, or both.
enum CellParts : uint8_t { kBoxPart = 1, kTextPart = 2, kWholeCell = kBoxPart | kTextPart };

Boolean DrawCellParts(DocWindow window, const SheetRec* sheet, int16_t row, int16_t column, Boolean erase,
                      uint8_t parts);

}  // namespace

void DrawContents(DocWindow window)
{
    CellsToDraw = {-1, -1, -1, -1};
    Handle notebook = WindowNotebook(window);
    WStateHandle state = GetWindowState(window);
    const SheetRec* current = CurrentSheet(notebook);
    if (!current || !state)
        return;
    const SheetRec sheet = *current;   // drawing does not change the notebook; a copy survives any move
    if (IAmPrinting)
        SetLWLineWidth(12, 25);
    else
        SetupDrawing(window, 1);
    const WStateRec s = **state;
    PenNormal();
    SetSheetText(sheet);
    UpdateTopRow(window, notebook, sheet, s);
    UpdateLeftCol(window, notebook, sheet, s);
    ClipRect(&s.activeRect);
    SetForeColor(sheet.textColor, 1.0f, 1.0f, nullptr);
    // A column's label boxes first, then its texts: each text is clipped to its own cell, which no other box
    // reaches, so the column looks the same; a printed page's texts then follow one another, a run of text
    // the page's writer sets at once, where a text object came between every two boxes.
    if (CellsToDraw.left >= 0 && CellsToDraw.top >= 0)
        for (int16_t c = CellsToDraw.left; c <= CellsToDraw.right; ++c) {
            const bool boxes = c == 0 || CellsToDraw.top == 0;
            for (const uint8_t parts : {uint8_t(boxes ? kBoxPart : 0), uint8_t(boxes ? kTextPart : kWholeCell)}) {
                if (parts == 0)
                    continue;
                const int16_t last = parts == kBoxPart && c != 0 ? CellsToDraw.top : CellsToDraw.bottom;
                for (int16_t r = CellsToDraw.top; r <= last; ++r) {
                    DrawCellParts(window, &sheet, r, c, false, parts);
                    ClipRect(&s.activeRect);
                }
            }
        }
    StandardGraphics(nullptr);
    if (!IAmPrinting)
        Feedback(window, s.activeRect);
    ClipRect(&wideOpen);
    CleanupDrawing();
}

namespace {

// Whether the cell holds something to draw (its value read into *value).
bool CellPresent(const SheetRec* sheet, int16_t row, int16_t column, CellValueRec* value)
{
    return IsValidHdl(sheet->content) && CellGet(sheet->content, value, row, column) == noErr &&
           (value->flags || value->justification);
}

// Whether a label cell shows as a label box (DrawLabelCell): one that holds something, or any while empty
// label cells are shaded.
bool LabelBoxShown(const SheetRec* sheet, int16_t row, int16_t column)
{
    CellValueRec value{};
    return (row == 0 || column == 0) && (g_bShadeAllLabels || CellPresent(sheet, row, column, &value));
}

Boolean DrawCellParts(DocWindow window, const SheetRec* sheet, int16_t row, int16_t column, Boolean erase,
                      uint8_t parts)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !sheet)
        return false;
    const Rect area = (**state).activeRect;
    CellValueRec value{};
    const bool present = CellPresent(sheet, row, column, &value);
    const bool label = row == 0 || column == 0;
    const CellPos cell = {row, column};
    Rect r{};
    CellToRect(window, cell, &r);
    Rect part{};
    if (!SectRect(&r, &area, &part))
        return false;
    if (!present) {
        if (g_bShadeAllLabels && label && (parts & kBoxPart)) {
            ClipRect(&part);
            DrawLabelCell(&r);
            ResetGraphics();
        }
        return false;
    }
    ClipRect(&part);
    if (label) {
        if (parts & kBoxPart)
            DrawLabelCell(&r);
        ResetGraphics();
    } else if (erase && (parts & kBoxPart)) {
        EraseRect(&r);
    }
    if (!(parts & kTextPart))
        return true;
    if (value.flags & (kCellNumber | kCellDate))
        FormatNumber(&value);
    else if (!(value.flags & kCellText))
        return true;
    int16_t alignment;
    if (value.justification & 0x4)
        alignment = kFlushRight;
    else if (value.justification & 0x2)
        alignment = kCentre;
    else if (value.justification & 0x1)
        alignment = kFlushLeft;
    else
        alignment = (value.flags & kCellNumber) ? kFlushRight : kFlushLeft;
    SetForeColor(sheet->textColor, 1.0f, 1.0f, nullptr);
    const Rect box = {int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom + 1), int16_t(r.right - 1)};
    DrawSheetText(value.text, int16_t(strnlen(value.text, sizeof value.text)), &box, alignment);
    return true;
}

}  // namespace

Boolean DrawCell(DocWindow window, const SheetRec* sheet, int16_t row, int16_t column, Boolean erase)
{
    return DrawCellParts(window, sheet, row, column, erase, kWholeCell);
}

void DrawLabelCell(const Rect* r)
{
    Rect box = *r;
    InsetRect(&box, 1, 1);
    RGBBackColor(&kMedGray);
    EraseRect(&box);
    RGBForeColor(&kLabelColor);
    FrameRect(&box);
    RGBForeColor(&kBlack);
    RGBBackColor(&kWhite);
}

void UpdateCurrentCell(DocWindow window)
{
    Handle notebook = WindowNotebook(window);
    const SheetRec* current = CurrentSheet(notebook);
    if (!current)
        return;
    const SheetRec sheet = *current;
    SetupDrawing(window, 1);
    SetSheetText(sheet);
    SetForeColor(sheet.textColor, 1.0f, 1.0f, nullptr);
    if (DrawCell(window, &sheet, sheet.currentCell.row, sheet.currentCell.column, true)) {
        DrawSubscriberFrame(window);
        DrawEditCellFrame(window);
        DrawCellSelection(window);
    }
    ResetGraphics();
    if (LabelsFromCells(notebook))
        ShowLabelsUpdate(sheet.currentCell);
    ClipRect(&wideOpen);
    CleanupDrawing();
}

void UpdateCellColumn(const CellRect* cells)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const SheetRec* current = WindowSheet(window);
    if (!current || !cells)
        return;
    const SheetRec sheet = *current;
    SetupDrawing(window, 1);
    SetSheetText(sheet);
    SetForeColor(sheet.textColor, 1.0f, 1.0f, nullptr);
    for (int16_t c = cells->left; c <= cells->right; ++c)
        for (int16_t r = cells->top; r <= cells->bottom; ++r)
            DrawCell(window, &sheet, r, c, true);
    ResetGraphics();
    CleanupDrawing();
}

void UpdateCellsNicely(const CellRect* cells)
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    const SheetRec* sheet = WindowSheet(window);
    if (!state || !sheet || !cells)
        return;
    SetPortWindowPort(window);
    const Rect active = (**state).activeRect;
    Feedback(window, active);   // drawn once more: taken off
    CellRect visible{};
    GetVisibleCells(sheet, &visible);
    CellRect r = {std::max(cells->top, visible.top), std::max(cells->left, visible.left),
                  std::min<int16_t>(cells->bottom, int16_t(visible.bottom - 1)),
                  std::min<int16_t>(cells->right, int16_t(visible.right - 1))};
    if (r.top <= r.bottom && r.left <= r.right)
        UpdateCellColumn(&r);
    SetPortWindowPort(window);
    Feedback(window, active);   // and put back
    ClipRect(&wideOpen);
}

void DrawEditCellFrame(DocWindow window)
{
    const SheetRec* sheet = WindowSheet(window);
    if (!sheet || !IsWindowHilited(window))
        return;
    Rect r{};
    CellToRect(window, sheet->currentCell, &r);
    r.bottom = int16_t(r.bottom + 1);
    r.right = int16_t(r.right + 1);
    // In the highlight colour's own transfer mode, which the selection's highlighting also uses: the two
    // undo themselves in any order (an inverting frame over a highlighted cell would not, and a frame taken
    // off before the selection would leave a rim of the highlight colour behind).
    PenNormal();
    PenMode(hilite);
    PenSize(2, 2);
    LMSetHiliteMode(uint8_t(LMGetHiliteMode() & 0x7F));
    FrameRect(&r);
    PenNormal();
    RGBForeColor(&kBlack);
}

namespace {

// The label cells (the strips' grey boxes) are kept out of the inverting highlight: their boxes are redrawn
// and erased apart from the cells, so an inversion over them would fall out of step. Each box shown instead
// takes the highlight as its state asks, whenever the selection is drawn: inside its frame, the strips' grey
// and the highlight colour trade places when the pixel in its top-right corner shows the other state.

// The label boxes shown among the visible cells, each inside its frame, with whether it lies in selection.
struct LabelBoxRec {
    Rect inside;
    bool selected;
};
std::vector<LabelBoxRec> VisibleLabelBoxes(DocWindow window, RgnHandle selection)
{
    std::vector<LabelBoxRec> boxes;
    const SheetRec* sheet = WindowSheet(window);
    if (!sheet)
        return boxes;
    CellRect visible{};
    GetVisibleCells(sheet, &visible);
    auto add = [&](int16_t row, int16_t column) {
        if (!LabelBoxShown(WindowSheet(window), row, column))
            return;
        Rect r{};
        CellToRect(window, CellPos{row, column}, &r);
        const Point centre{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
        InsetRect(&r, 2, 2);   // inside the box's frame
        if (!EmptyRect(&r))
            boxes.push_back(LabelBoxRec{r, selection && PtInRgn(centre, selection)});
    };
    for (int16_t column = std::max<int16_t>(visible.left, 0); column < visible.right; ++column)
        add(0, column);
    for (int16_t row = std::max<int16_t>(visible.top, 1); row < visible.bottom; ++row)
        add(row, 0);
    return boxes;
}

// Gives every visible label box the highlight when highlighted is set and it lies in the selection, and
// takes it off the others.
void ShowLabelBoxHighlights(const std::vector<LabelBoxRec>& boxes, bool highlighted)
{
    RGBColor hilite{};
    LMGetHiliteRGB(&hilite);
    RgnHandle flip = NewRgn(), box = NewRgn();
    if (!flip || !box) {
        DisposeRgn(flip);
        DisposeRgn(box);
        return;
    }
    // Colours compared as the pixels hold them, 8 bits a component.
    const auto same = [](const RGBColor& a, const RGBColor& b) {
        return (a.red >> 8) == (b.red >> 8) && (a.green >> 8) == (b.green >> 8) && (a.blue >> 8) == (b.blue >> 8);
    };
    for (const LabelBoxRec& b : boxes) {
        RGBColor corner{};
        GetCPixel(int16_t(b.inside.right - 1), b.inside.top, &corner);
        const bool shows = same(corner, hilite);
        const bool wanted = highlighted && b.selected;
        if (shows == wanted || (!shows && !same(corner, kMedGray)))
            continue;   // as wanted, or a corner that is neither (the text reaches it): left alone
        RectRgn(box, &b.inside);
        UnionRgn(flip, box, flip);
    }
    if (!EmptyRgn(flip)) {
        RGBBackColor(&kMedGray);
        LMSetHiliteMode(uint8_t(LMGetHiliteMode() & 0x7F));
        InvertRgn(flip);
        RGBBackColor(&kWhite);
    }
    DisposeRgn(box);
    DisposeRgn(flip);
}

// The selection without the insides of the label boxes.
void WithoutLabelBoxes(RgnHandle selection, const std::vector<LabelBoxRec>& boxes)
{
    RgnHandle box = NewRgn();
    if (!box)
        return;
    for (const LabelBoxRec& b : boxes) {
        RectRgn(box, &b.inside);
        DiffRgn(selection, box, selection);
    }
    DisposeRgn(box);
}

}  // namespace

void HiliteSelectionChange(DocWindow window, RgnHandle change)
{
    if (!selectionRgn)
        selectionRgn = NewRgn();
    if (change != selectionRgn)
        MakeSelection(window, selectionRgn);
    const std::vector<LabelBoxRec> boxes = VisibleLabelBoxes(window, selectionRgn);
    WithoutLabelBoxes(change, boxes);
    LMSetHiliteMode(uint8_t(LMGetHiliteMode() & 0x7F));
    InvertRgn(change);
    ShowLabelBoxHighlights(boxes, true);
}

void DrawCellSelection(DocWindow window)
{
    if (!selectionRgn)
        selectionRgn = NewRgn();
    MakeSelection(window, selectionRgn);
    // In the highlight colour: the cells' background and the highlight colour trade places, their text
    // stays as it is (a plain inversion would make a black block of the selection).
    if (IsWindowHilited(window)) {
        HiliteSelectionChange(window, selectionRgn);
        return;
    }
    ShowLabelBoxHighlights(VisibleLabelBoxes(window, selectionRgn), false);
    RgnHandle inner = NewRgn();
    CopyRgn(selectionRgn, inner);
    InsetRgn(inner, 1, 1);
    DiffRgn(selectionRgn, inner, inner);
    LMSetHiliteMode(uint8_t(LMGetHiliteMode() & 0x7F));
    InvertRgn(inner);
    DisposeRgn(inner);
}

int16_t DrawSubscriberFrame(DocWindow) { return 1; }

void InvalSelection(DocWindow window)
{
    if (!GetWindowState(window))
        return;
    if (!selectionRgn)
        selectionRgn = NewRgn();
    MakeSelection(window, selectionRgn);
    InvalWindowRgn(window, selectionRgn);
}

void ShowLabelsUpdate(CellPos cell)
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    Rect r{};
    CellToRect(window, cell, &r);
    const WStateRec& s = **state;
    if (cell.row == 0) {
        const Rect label = {s.topInset, r.left, int16_t(s.topInset + s.labelHeight), int16_t(r.right + 1)};
        InvalWindowRect(window, &label);
    } else if (cell.column == 0) {
        const Rect label = {r.top, s.leftInset, int16_t(r.bottom + 1), int16_t(s.leftInset + s.labelWidth)};
        InvalWindowRect(window, &label);
    }
}

void SetLWLineWidth(int16_t numerator, int16_t denominator)
{
    Handle data = NewHandle(4);
    if (!data)
        return;
    int16_t* words = reinterpret_cast<int16_t*>(*data);
    words[0] = numerator;
    words[1] = denominator;
    PicComment(kLineWidthComment, 4, data);
    DisposeHandle(data);
}

Boolean ReturnALabel(int16_t sheetNumber, Boolean byRow, int16_t index, char* text)
{
    text[0] = 0;
    if (index <= 0 || sheetNumber <= 0)
        return false;
    const SheetRec* sheet = NotebookSheetAt(GetCurrentNoteBook(), int16_t(sheetNumber - 1));
    if (!sheet || !IsValidHdl(sheet->content))
        return false;
    CellValueRec value{};
    const int16_t row = byRow ? int16_t(index - 1) : int16_t(0);
    const int16_t column = byRow ? int16_t(0) : int16_t(index - 1);
    if (CellGet(sheet->content, &value, row, column) != noErr)
        return false;
    if (value.flags & (kCellNumber | kCellDate))
        FormatNumber(&value);
    else if (!(value.flags & kCellText))
        return false;
    const size_t length = strnlen(value.text, 255);
    if (length == 0)
        return false;
    std::memcpy(text, value.text, length);
    text[length] = 0;
    return true;
}

void SetNotebookTitle(Handle notebook)
{
    const NoteBookRec* nb = NotebookHeader(notebook);
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    if (!nb || !state)
        return;
    const ProcPtr cls = (**state).classProc;
    int16_t item = 7;
    if (cls == ProcedureID(DataWindClass))
        item = 6;
    else if (cls == ProcedureID(SorterClass) || cls == ProcedureID(SlideClass))
        item = 8;
    else if (cls == ProcedureID(TemplateWindClass))
        item = 9;
    else if (cls == ProcedureID(BackgroundWindClass))
        item = 10;
    else if (cls == ProcedureID(OutlinerClass))
        item = 11;
    unsigned char view[256] = {};
    QVGetIndString(view, kViewNames, item);
    unsigned char title[256] = {};
    size_t length = nb->title[0];
    std::memcpy(title + 1, nb->title + 1, length);
    if (length < 255)
        title[1 + length++] = ':';
    const size_t more = std::min<size_t>(view[0], 255 - length);
    std::memcpy(title + 1 + length, view + 1, more);
    title[0] = uint8_t(length + more);
    QVIntlSetWTitle(window, title);
}

void CellToLRect(CellPos cell, LargeRectRec* out)
{
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (!sheet) {
        *out = LargeEmptyRect;
        return;
    }
    const int16_t c = std::clamp<int16_t>(cell.column, 0, kSheetLastColumn);
    out->left = sheet->colEdge[c];
    out->right = sheet->colEdge[c + 1];
    out->top = SaturateLCS(int64_t(cell.row) * sheet->rowHeight);
    out->bottom = SaturateLCS(int64_t(out->top) + sheet->rowHeight);
}

Rect* CellToRect(DocWindow window, CellPos cell, Rect* out)
{
    const SheetRec* sheet = WindowSheet(window);
    LargeRectRec l = LargeEmptyRect;
    if (sheet) {
        const int16_t c = std::clamp<int16_t>(cell.column, 0, kSheetLastColumn);
        l = {SaturateLCS(int64_t(cell.row) * sheet->rowHeight), sheet->colEdge[c],
             SaturateLCS(int64_t(cell.row + 1) * sheet->rowHeight), sheet->colEdge[c + 1]};
    }
    LargeRectToRect(window, &l, out);
    out->bottom = int16_t(out->bottom - 1);
    out->right = int16_t(out->right - 1);
    return out;
}

Boolean CellsToRect(DocWindow window, const CellRect* cells, Rect* out)
{
    const SheetRec* sheet = WindowSheet(window);
    WStateHandle state = GetWindowState(window);
    *out = Rect{};
    if (!sheet || !state || !cells)
        return false;
    const int16_t right = std::min<int16_t>(cells->right, kSheetLastKeyColumn);
    const int16_t left = std::clamp<int16_t>(cells->left, 0, kSheetLastColumn);
    LargeRectRec l = {SaturateLCS(int64_t(cells->top) * sheet->rowHeight), sheet->colEdge[left],
                      SaturateLCS(int64_t(cells->bottom + 1) * sheet->rowHeight),
                      sheet->colEdge[std::clamp<int16_t>(int16_t(right + 1), 0, kSheetLastColumn + 1)]};
    WindowLooksRec looks{};
    GetWindowLooks(window, &looks);
    l.top = std::max(l.top, looks.originV);
    l.bottom = std::min(l.bottom, looks.bottomV);
    if (l.bottom < l.top)
        return false;
    Rect r{};
    LargeRectToRect(window, &l, &r);
    r.bottom = int16_t(r.bottom - 1);
    r.right = int16_t(r.right - 1);
    const Rect active = (**state).activeRect;
    return SectRect(&r, &active, out);
}

Boolean ScanForColumn(const SheetRec* sheet, int32_t* position, Boolean forward)
{
    if (!sheet)
        return false;
    if (forward) {
        for (int16_t i = 0; i <= kSheetLastColumn; ++i)
            if (sheet->colEdge[i] > *position) {
                *position = sheet->colEdge[i];
                return true;
            }
        return false;
    }
    for (int16_t i = kSheetLastColumn + 1; i >= 0; --i)
        if (sheet->colEdge[i] < *position) {
            *position = sheet->colEdge[i];
            return true;
        }
    return false;
}
