// PlotListView.cpp - the New Chart gallery as a one-column list: a header row with a disclosure triangle
// for each of the nine categories, the templates of a category under its header, and a preview of the
// chosen template beside the list (see PlotDialog.h).
//
// Row data: 4 bytes; a template row holds its gallery position + 1, a header row minus the item number of
// its category check box (-7 to -15). The header's triangle is open while that check box is checked.
#include "chart/objects/chooser/PlotDialog.h"

#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/PlotGalleryPrivate.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "drawing/core/graphics/SmallIcons.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/GeneralLDEF.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/appearance/Icons.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

namespace {

// Cell height, and also the divisor that turns pixels into rows in the drawing, the click and the
// drag code. The icon and triangle rectangles carry their own pixel numbers, so a new height has
// to be matched there.
constexpr int16_t kRowHeight = 20;
constexpr int16_t kTriangles = 8008;    // 'SICN': 1 closed, 2 open
constexpr int16_t kTriangleColumn = 20; // pixels from the list's left: a click there opens or closes
// The icons of the nine categories, by check box 7 to 15.
constexpr int16_t kCategoryIcons[9] = {1002, 1003, 1009, 1004, 1011, 1040, 1032, 1049, 1044};

const RGBColor kWhite = {65535, 65535, 65535};

// Gives 0 when the cell does not hold exactly four bytes. Since 0 is neither a template (1 and up)
// nor a header (below 0), callers then treat the row as blank.
int32_t RowValue(ListHandle list, int16_t row)
{
    int32_t d = 0;
    int16_t length = sizeof d;
    LGetCell(&d, &length, Cell{row, 0}, list);
    return length == int16_t(sizeof d) ? d : 0;
}

int16_t RowCount(ListHandle list) { return list ? (**list).dataBounds.bottom : 0; }

// An item the dialog does not have reads as 0, the same as an unchecked box.
int16_t ItemValue(int16_t item)
{
    const DialogItemRec* rec = DialogItem(PlotDialogData, item);
    return rec ? int16_t(rec->value) : 0;
}

bool Same(Cell a, Cell b) { return a.v == b.v && a.h == b.h; }

// The header row of check box k, or -1.
int16_t HeaderRow(ListHandle list, int16_t k)
{
    for (int16_t r = 0; r < RowCount(list); ++r)
        if (RowValue(list, r) == -k)
            return r;
    return -1;
}

}  // namespace

// Flips check box k and has the dialog act on it as on a click. With option, the state before the
// flip decides for the whole set: an open header unchecks the categories, a closed one checks
// them.
void TogglePlotHeader(int16_t k, bool option)
{
    const bool wasChecked = ItemValue(k) != 0;
    SetItemValue(PlotDialogData, k, wasChecked ? 0 : 1);
    if (!option)
        ClickAfterProc(PlotDialogData, kPlotItemGallery, nullptr);
    else
        ClickAfterProc(PlotDialogData, wasChecked ? kPlotUncheckAll : kPlotItemAllCategories, nullptr);
    // The filter may not have changed the gallery (Option on a full set): the refresh is due either way.
    ReadPlotDialogSettings(PlotDialogData);
    RefreshPlotGallery();
    // With 0 here, the time since the last click comes out as the whole tick count, so the next
    // click is not normally taken for the second of a double click.
    LastTempClick = 0;
    // Searched for after the refresh, because the header's row shifts when templates above it come
    // or go.
    const int16_t row = HeaderRow(PlotScrollList, k);
    if (row >= 0) {
        LSetDrawingMode(false, PlotScrollList);
        LSetSelect(true, Cell{row, 0}, PlotScrollList);
        ScrollCellIntoView(PlotScrollList, Cell{row, 0});
        LSetDrawingMode(true, PlotScrollList);
        // Both are set because the click code compares rows with LastCell and the drag code with
        // OldCell.
        OldCell = LastCell = Cell{row, 0};
    }
    SetShellButtons(0);
    InvalPlotItem(kPlotItemGallery);
}

void InstallScrollList()
{
    // GalleryArea follows the view: the list view's scroll bar stands at the right.
    st_currentValue = kPlotItemList;
    const Rect view = GalleryArea();
    // The list starts with one column and no rows; SetPlotScrollList adds them.
    PlotScrollList = MakeGalleryList(kPlotItemList, Point{kRowHeight, int16_t(view.right - view.left)},
                                     ListBounds{0, 0, 0, 1}, PlotDrawListLDEF, ProcedureID(PlotListClick), 0);
    ShowScrollList();
    InvalPlotItem(kPlotItemPreview);
    SetPlotName(nullptr);
}

void ShowScrollList() { ShowViewItems(false); }

// Fits the list to n rows, numbers them 1 to n, then has the headers put in between. The headers
// go by PlotScrollList and ChartCount, not by these arguments, so both have to agree.
void SetPlotScrollList(ListHandle list, int16_t n)
{
    if (!list)
        return;
    // The count still includes headers from an earlier call: 5 templates and 9 headers make 14
    // rows, so for n = 10 four are deleted. Which ones does not matter, as the remaining cells are
    // all rewritten below.
    const int16_t r = RowCount(list);
    LSetDrawingMode(false, list);
    if (r < n)
        LAddRow(int16_t(n - r), 1, list);
    else if (r > n)
        LDelRow(int16_t(r - n), 0, list);
    for (int16_t v = 0; v < n; ++v) {
        const int32_t value = v + 1;
        LSetCell(&value, sizeof value, Cell{v, 0}, list);
    }
    SetCategoryLists();
    LSetDrawingMode(true, list);
    if (list == PlotList)
        SyncGalleryScrollBar();
}

// Puts the nine headers among template rows already numbered in gallery order, so it must run once
// after each numbering; a second run would add nine more.
void SetCategoryLists()
{
    ListHandle list = PlotScrollList;
    if (!list)
        return;
    int16_t first[20] = {};
    for (int16_t p = 1; p <= ChartCount && ctlHdl && bctaHdl && p <= numOfChartTypes; ++p) {
        const int16_t row = (*ctlHdl)[p - 1].baseRow;
        if (row < 0 || row >= numOfBaseChartTypes)
            continue;
        const int16_t c = (*bctaHdl)[row].category;
        if (c < 1 || c >= 20)
            continue;
        // Positions count from 1 and the top header takes row 0, so a template's position is also
        // its row at the time the other headers go in.
        if (first[c] == 0)
            first[c] = std::max<int16_t>(p, first[c - 1]);
    }
    const int32_t top = -kPlotItemFirstCategory;
    LSetCell(&top, sizeof top, Cell{LAddRow(1, 0, list), 0}, list);
    // Past the end, so LAddRow appends. Headers go in from the last to the first, which keeps the
    // rows in first[] valid for those still to come. An empty category keeps the row of the header
    // just placed and lands directly above it. With templates 1 to 3 in category 3 and 4 to 5 in
    // category 5, the rows become -7, -8, 1, 2, 3, -9, -10, 4, 5, -11 to -15.
    int16_t row = int16_t(ChartCount + 9);
    int32_t value = -16;
    for (int16_t k : {11, 10, 8, 7, 6, 5, 4, 3}) {
        if (first[k] != 0)
            row = first[k];
        row = LAddRow(1, row, list);
        ++value;
        LSetCell(&value, sizeof value, Cell{row, 0}, list);
    }
}

void PlotDrawListLDEF(int16_t selected, Rect* rect, int16_t, int16_t length, ListHandle list)
{
    if (length <= 0 || !list || !rect)
        return;
    const ListRec& l = **list;
    // The row comes from the rectangle: with row 5 at the top of the view, a rectangle 40 pixels
    // below that top is row 7.
    const int16_t row = int16_t(l.visible.top + (rect->top - l.rView.top) / kRowHeight);
    const int32_t d = RowValue(list, row);
    GrafPtr port = nullptr;
    GetPort(&port);
    const int16_t savedFont = GetPortTextFont(port), savedSize = GetPortTextSize(port);
    const Style savedFace = GetPortTextFace(port);
    TextMode(srcCopy);
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    TextFace(normal);
    RGBBackColor(&kWhite);
    EraseRect(rect);
    FontInfo info{};
    GetFontInfo(&info);
    // A blank row (0) gives -1 here and is not below 0 either, so it stays plain white.
    const int16_t index = int16_t(d - 1);
    auto drawName = [&](const unsigned char* name, int16_t left) {
        Rect text = {rect->top, int16_t(rect->left + left), int16_t(rect->top + kRowHeight), rect->right};
        // Centres the line of text: in a row from 0 to 20 with ascent 10 and descent 3, the text
        // top is 3 and the baseline 13.
        text.top = int16_t((rect->top + rect->bottom - (info.ascent + info.descent)) / 2);
        ColorNormal();
        MoveTo(text.left, int16_t((rect->top + rect->bottom + info.ascent - info.descent) / 2));
        DrawUTF8PStringInQDRect(name, &text, 0, 0, false, nullptr);
    };
    if (index >= 0 && index < ChartCount) {
        const TemplateDesc* t = CellToTemplatePtr(Cell{row, 0});
        if (t) {
            Rect icon = {rect->top, int16_t(rect->left + 36), int16_t(rect->top + 20), int16_t(rect->left + 52)};
            InsetRect(&icon, 0, 2);
            PlotIconID(&icon, kAlignAbsoluteCenter, kTransformNone, int16_t(1000 + t->chartType));
            drawName(t->name, 60);
        }
    } else if (d < 0) {
        const int16_t k = int16_t(-d);
        if (k >= kPlotItemFirstCategory && k <= kPlotItemLastCategory) {
            Rect triangle = {int16_t(rect->top + 2), int16_t(rect->left + 2), int16_t(rect->top + 22),
                             int16_t(rect->left + 18)};
            EraseRect(&triangle);
            // An unchecked box (0) gives picture 1, a checked one (1) picture 2.
            DrawIndSICN(kTriangles, Point{int16_t(rect->top + 2), int16_t(rect->left + 2)}, int16_t(ItemValue(k) + 1));
            Rect icon = {rect->top, int16_t(rect->left + 20), int16_t(rect->top + 20), int16_t(rect->left + 36)};
            InsetRect(&icon, 0, 2);
            PlotIconID(&icon, kAlignAbsoluteCenter, kTransformNone, kCategoryIcons[k - kPlotItemFirstCategory]);
            Str255 name{};
            // String indexes start at 1, so boxes 7 to 15 take strings 1 to 9.
            QVGetIndString(name, kCategoryNames, int16_t(k - 6));
            drawName(name, 40);
        }
    }
    // Comes last, so that the highlight covers the finished row; the erase above would wipe it
    // out.
    if (selected)
        GeneralLDEF(lHiliteMsg, true, rect, Cell{row, 0}, 0, length, list);
    TextFont(savedFont);
    TextSize(savedSize);
    TextFace(savedFace);
    PenNormal();
}

// Sorts a click by place: scroll bar strip, blank space below the rows, header triangle, second
// click on a chosen template, and otherwise tracking by LClick. Without a click record or a list
// it does nothing.
int16_t PlotListClick(DialogDataHandle, int16_t, ClickRec* click)
{
    if (!click || !PlotScrollList)
        return 1;
    const uint32_t now = TickCount();
    const Rect area = GalleryArea();
    if (!PtInRect(click->where, &area)) {
        ClickGalleryScrollBar(click->where);   // the strip at the right holds the rows' scroll bar
        LastTempClick = now;
        return 1;
    }
    // A click 45 pixels down with row 3 at the top gives 2 + 3, row 5.
    const int16_t row = int16_t((click->where.v - area.top) / kRowHeight + (**PlotScrollList).visible.top);
    if (row >= ChartCount + 9 || row >= RowCount(PlotScrollList)) {
        LastTempClick = now;
        return 1;
    }
    const int32_t d = RowValue(PlotScrollList, row);
    // A header's triangle opens or closes its category.
    if (d < 0 && click->where.h < area.left + kTriangleColumn) {
        TogglePlotHeader(int16_t(-d), (click->modifiers & optionKey) != 0);
        return 1;
    }
    const bool quick = now - LastTempClick < GetDblTime();
    // A double click confirms only on a template row that is already the current one; on a header
    // name it goes on to LClick.
    if ((row == LastCell.v || row == OldCell.v) && quick && d > 0 && LastSelection) {
        LastTempClick = now;
        return PanelOK(DialogWindow);
    }
    LClick(click->where, 0, PlotScrollList);
    // The row the selection ended on: a drag with the button held takes the choice along.
    Cell cell = {row, 0};
    // When no row is selected after the tracking, the clicked row stands.
    if (Cell selected{0, 0}; LGetSelect(true, &selected, PlotScrollList))
        cell = selected;
    // The drag code may have moved LastCell to this row already; then the choice, buttons and
    // preview have been brought up to date there.
    if (!Same(cell, LastCell)) {
        LastCell = OldCell = cell;
        const TemplateDesc* t = CellToTemplatePtr(cell);
        if (t) {
            LastSelection = t;
            SetShellButtons(1);
        } else {
            SetShellButtons(0);
        }
        InvalPlotItem(kPlotItemPreview);
    }
    FirstTime = 0;
    LastTempClick = TickCount();   // the double click is timed from the end of the tracking
    return 1;
}

// One step of tracking while the button is down. By the List Manager's convention true lets the
// tracking go on and false ends it.
Boolean PlotListClickLoop()
{
    if (!PlotScrollList || !DialogWindow)
        return true;
    const Rect area = GalleryArea();
    Point mouse{};
    GetMouse(&mouse);
    if (mouse.h < area.left || mouse.h > area.right || mouse.v < area.top - 30 || mouse.v > area.bottom + 30)
        return true;
    if (ResetTime) {
        LastPopInfoTick = TickCount();
        ResetTime = 0;
    }
    // Up to 30 pixels above the area still count: 1 to 19 give the top visible row, 20 to 30 the
    // hidden row above it. At the top of the list that is row -1, which the range check below
    // turns away.
    const int16_t row = int16_t((mouse.v - area.top) / kRowHeight + (**PlotScrollList).visible.top);
    const Cell cell = {row, 0};
    HoldForTag(cell);
    if (row >= 0 && row < ChartCount + 9) {
        const int32_t d = RowValue(PlotScrollList, row);
        if (mouse.h < area.left + kTriangleColumn && d < 0) {
            // Dragged onto a header's triangle: its category opens or closes once the button is up.
            while (StillDown()) {
            }
            TogglePlotHeader(int16_t(-d), (GetCurrentKeyModifiers() & optionKey) != 0);
            // The rows may have changed under the mouse, so the tracking ends here.
            return false;
        }
        if (!Same(cell, OldCell)) {
            // Must be set before DrawPlotThumb, which takes its template from LastCell. OldCell
            // still holds the former row, so that it can be deselected.
            LastCell = cell;
            LastSelection = CellToTemplatePtr(cell);
            if (OldCell.v >= 0)
                LSetSelect(false, OldCell, PlotScrollList);
            DrawPlotThumb(PlotDialogData, kPlotItemPreview, nullptr);
            LSetSelect(true, cell, PlotScrollList);
            SetShellButtons(LastSelection ? 1 : 0);
            SetPlotName(nullptr);
        } else if (TagDue(mouse, area)) {
            const int16_t top = int16_t(area.top + (row - (**PlotScrollList).visible.top) * kRowHeight);
            ShowPlotTag(cell, Rect{top, area.left, int16_t(top + kRowHeight), area.right});
            return true;
        }
    }
    EndLoopStep(cell);
    if (FirstTime == 1) {
        SetShellButtons(LastCell.v >= 0 && CellToTemplatePtr(LastCell) ? 1 : 0);
        FirstTime = 0;
    }
    return true;
}

// Draws the frame and, inside it, the template of LastCell. With nothing or a header chosen the
// frame stays empty; a missing or hidden item draws nothing and gives 0.
int16_t DrawPlotThumb(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* rec = DialogItem(data, item);
    if (!rec || (rec->flags & kItemFlagHidden))
        return 0;
    RGBBackColor(&kWhite);
    EraseRect(&rec->rect);
    DrawThemePrimaryGroup(&rec->rect,
                          rec->control && IsControlActive(rec->control) ? kThemeStateActive : kThemeStateInactive);
    if (LastCell.v >= 0)
        if (const TemplateDesc* t = CellToTemplatePtr(LastCell))
            DrawIconTemplate(t, &rec->rect);
    return 1;
}
