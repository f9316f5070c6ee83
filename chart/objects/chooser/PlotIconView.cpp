// PlotIconView.cpp - the New Chart gallery as a grid of example pictures, three rows high and scrolling
// sideways (see PlotDialog.h), and what both views share: the gallery item's drawing, scrolling and the
// help tags.
#include "chart/objects/chooser/PlotDialog.h"

#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/PlotGalleryPrivate.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "document/windows/library/LibraryRecords.h"
#include "framework/ToolTips.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/GeneralLDEF.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

namespace {

constexpr int16_t kScrollBarWidth = 15;

// The help-tag string of chart types 1 to 76 in list 1625 (0: none).
constexpr int16_t kHelpIDs[77] = {
    0,  4,  1,  7,  14, 26, 25, 24, 27, 11, 5,  15, 0,  0,  8,  0,  30, 3,  2,  16, 6,  34, 36, 31, 23, 33,
    10, 12, 9,  32, 37, 18, 22, 21, 29, 28, 20, 19, 17, 13, 35, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 52, 53, 53, 53, 54, 55, 56, 57, 58, 59, 61, 60, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71,
};

Cell lastHovered = {-1, -1};   // IconMouseMovedProc's last cell

// Set as the background colour before scrolling and erasing, since QuickDraw clears the area a
// scroll uncovers with the current background colour.
const RGBColor kWhite = {65535, 65535, 65535};

// The cell under a window-local point of the cells area (its column among all, not only the shown ones).
Cell IconCellAt(Point local)
{
    // The point is measured from the cells area, then moved along by the first shown column. With
    // cells 100 wide, a point 250 pixels in and visible.left 5, the column is 250 / 100 + 5 = 7.
    // The minimum of 1 on both sizes prevents a division by zero. The result may lie past the last
    // template, so callers compare its Position with ChartCount.
    const Rect area = GalleryArea();
    const ListRec& l = **PlotIconList;
    const int16_t height = std::max<int16_t>(l.cellSize.v, 1), width = std::max<int16_t>(l.cellSize.h, 1);
    return Cell{int16_t((local.v - area.top) / height), int16_t((local.h - area.left) / width + l.visible.left)};
}

// The inverse of the column-wise filling: cell v 1, h 4 is position 4 * 3 + 1 = 13. The empty cell
// -1, -1 gives -4, which passes a test against ChartCount alone, so a cell that may be empty needs
// its own sign test.
int32_t Position(Cell cell) { return int32_t(cell.h) * 3 + cell.v; }

bool Same(Cell a, Cell b) { return a.v == b.v && a.h == b.h; }

// The gallery's scroll bar: the control {gallery, 1029} in the strip of item 29 beside its cells.
ControlRef GalleryBar()
{
    // The bar is looked up by its ID on each use instead of being kept in a variable, so no
    // reference is left dangling when a change of view disposes of it. A failed lookup yields 0,
    // which callers take as no bar.
    if (!DialogWindow)
        return 0;
    const ControlID id = {ProcIDToSignature(kPlotDialog), kPlotItemGallery + kCompanionArrowsOffset};
    ControlRef bar = 0;
    return GetControlByID(DialogWindow, &id, &bar) == noErr ? bar : ControlRef(0);
}

// Whole columns (icon view) or rows (list view) that the cells area shows at once.
int16_t ShownAtOnce(const ListRec& l)
{
    // The division drops a partly shown column or row, so the bar's range leaves room to bring the
    // last one fully into view.
    if (st_currentValue == kPlotItemIcons)
        return int16_t((l.rView.right - l.rView.left) / std::max<int16_t>(l.cellSize.h, 1));
    return int16_t((l.rView.bottom - l.rView.top) / std::max<int16_t>(l.cellSize.v, 1));
}

// The list scrolled to the bar's value.
void ScrollToBar(ControlRef bar)
{
    if (!PlotList)
        return;
    const ListRec& l = **PlotList;
    const int32_t now = st_currentValue == kPlotItemIcons ? l.visible.left : l.visible.top;
    // LScroll takes a distance, not a target, so the bar's value is compared with where the list
    // stands now. Bar at 6 and first shown column 4 scroll the list by 2.
    const int16_t d = int16_t(GetControl32BitValue(bar) - now);
    if (d != 0) {
        RGBBackColor(&kWhite);
        if (st_currentValue == kPlotItemIcons)
            LScroll(0, d, PlotList);
        else
            LScroll(d, 0, PlotList);
        InvalPlotItem(kPlotItemGallery);
    }
    // LScroll stops at the ends of the data, so the list may have moved less than asked; the bar
    // is set back to the real position.
    SyncGalleryScrollBar();   // where the list could go
}

// The arrows and the page parts of the bar, while they are held.
void GalleryBarAction(ControlRef bar, ControlPartCode part)
{
    if (!PlotList)
        return;
    // A page is one less than what is shown, which keeps one column or row in sight for
    // orientation: four columns shown give a page of 3. The minimum of 1 keeps the page parts
    // working when only one fits.
    const int16_t page = std::max<int16_t>(int16_t(ShownAtOnce(**PlotList) - 1), 1);
    int32_t step = 0;
    switch (part) {
    case kControlUpButtonPart: step = -1; break;
    case kControlDownButtonPart: step = 1; break;
    case kControlPageUpPart: step = -page; break;
    case kControlPageDownPart: step = page; break;
    default: return;
    }
    // The Control Manager pins the value to the bar's minimum and maximum, so a step past either
    // end needs no test here.
    SetControl32BitValue(bar, GetControl32BitValue(bar) + step);
    ScrollToBar(bar);
}

}  // namespace

void InstallGalleryScrollBar()
{
    // Depends on st_currentValue, which decides on which side of the gallery the strip lies, and
    // so must run after the view has been switched. Without the item or the window no bar is made,
    // and the other bar functions then do nothing.
    const DialogItemRec* item = DialogItem(PlotDialogData, kPlotItemGallery);
    if (!item || !DialogWindow)
        return;
    const Rect area = GalleryArea();
    Rect strip = item->rect;
    if (st_currentValue == kPlotItemList)
        strip.left = area.right;
    else
        strip.top = area.bottom;
    // A new bar for each view: its direction follows its shape when it is made.
    if (const ControlRef old = GalleryBar())
        DisposeControl(old);
    ControlRef bar = 0;
    // Made with an empty range; SyncGalleryScrollBar fills in the real one at the end.
    // GalleryBarAction serves as the live tracking procedure too, where it ignores the thumb part.
    if (CreateScrollBarControl(DialogWindow, &strip, 0, 0, 0, 0, true, GalleryBarAction, &bar) != noErr || !bar)
        return;
    // The same ID that GalleryBar looks up; without it the bar could be neither synchronised nor
    // disposed of at the next change of view.
    const ControlID id = {ProcIDToSignature(kPlotDialog), kPlotItemGallery + kCompanionArrowsOffset};
    SetControlID(bar, &id);
    // Embedded in the gallery's control when there is one, so that the bar is shown, hidden and
    // activated along with it.
    if (item->control)
        EmbedControl(bar, item->control);
    SyncGalleryScrollBar();
}

void SyncGalleryScrollBar()
{
    const ControlRef bar = GalleryBar();
    if (!bar)
        return;
    // With no list the maximum drops to 0, which leaves the bar nothing to scroll.
    if (!PlotList) {
        SetControl32BitMaximum(bar, 0);
        return;
    }
    const ListRec& l = **PlotList;
    const bool icons = st_currentValue == kPlotItemIcons;
    const int16_t total = icons ? l.dataBounds.right : l.dataBounds.bottom;
    const int16_t shown = ShownAtOnce(l);
    // The range goes in before the value, because a value is pinned to the range in force when it
    // is set. With 30 templates in the icon view there are 10 columns; four shown give a maximum
    // of 6, so at the far end columns 6 to 9 show.
    SetControl32BitMinimum(bar, 0);
    SetControl32BitMaximum(bar, std::max<int32_t>(total - shown, 0));
    SetControlViewSize(bar, shown);
    SetControl32BitValue(bar, icons ? l.visible.left : l.visible.top);
}

// Returns true for a point inside the bar even when no part was hit, so the caller can treat the
// press as used up. The coordinates are window-local.
bool ClickGalleryScrollBar(Point where)
{
    const ControlRef bar = GalleryBar();
    Rect bounds{};
    if (!bar)
        return false;
    GetControlBounds(bar, &bounds);
    if (!PtInRect(where, &bounds))
        return false;
    const ControlPartCode part = TestControl(bar, where);
    // The thumb is tracked without an action procedure, and the list is moved once if the press
    // ends on it. The arrows and page parts instead move the list from the action, repeatedly
    // while held.
    if (part == kControlIndicatorPart) {
        if (TrackControl(bar, where, nullptr) == kControlIndicatorPart)
            ScrollToBar(bar);
    } else if (part > 0) {
        TrackControl(bar, where, GalleryBarAction);
    }
    SyncGalleryScrollBar();
    return true;
}

int16_t HelpID(int16_t chartType)
{
    // The type is checked before it indexes the table, which ends at 76. Type 7 gives string 24;
    // types 12, 13 and 15 are in the table but give 0, no tag.
    return IsChartType(chartType) ? kHelpIDs[chartType] : 0;
}

Rect GalleryArea()
{
    Rect r{};
    if (const DialogItemRec* item = DialogItem(PlotDialogData, kPlotItemGallery))
        r = item->rect;
    // The strip is taken off the side that the current view puts its bar on, so st_currentValue
    // must already name the view being measured. Without the gallery item the rectangle comes out
    // with a negative side and contains no point.
    if (st_currentValue == kPlotItemList)
        r.right = int16_t(r.right - kScrollBarWidth);
    else
        r.bottom = int16_t(r.bottom - kScrollBarWidth);
    return r;
}

void ScrollCellIntoView(ListHandle list, Cell cell)
{
    if (!list)
        return;
    // The bottom and right of visible are exclusive. The scroll is the smallest that shows the
    // cell: with columns 2 to 5 shown (left 2, right 6), cell column 8 gives 8 - 6 + 1 = 3, so
    // columns 5 to 8 show; column 0 gives -2.
    const ListBounds v = (**list).visible;
    int16_t dRows = 0, dCols = 0;
    if (cell.v < v.top)
        dRows = int16_t(cell.v - v.top);
    else if (cell.v >= v.bottom)
        dRows = int16_t(cell.v - v.bottom + 1);
    if (cell.h < v.left)
        dCols = int16_t(cell.h - v.left);
    else if (cell.h >= v.right)
        dCols = int16_t(cell.h - v.right + 1);
    if (dRows || dCols) {
        LScroll(dRows, dCols, list);
        // The bar belongs to the installed list, so scrolling another one must leave it alone.
        if (list == PlotList)
            SyncGalleryScrollBar();
    }
}

ListHandle MakeGalleryList(int16_t view, Point cellSize, const ListBounds& bounds, LDEFDrawProc draw, ProcID click,
                           ProcID mouseMoved)
{
    if (PlotScrollList)
        LDispose(PlotScrollList);
    if (PlotIconList)
        LDispose(PlotIconList);
    PlotScrollList = PlotIconList = PlotList = ListHandle();
    // Must precede GalleryArea and InstallGalleryScrollBar, which both read the view from here.
    st_currentValue = view;
    const Rect area = GalleryArea();
    const ListDefSpec def = {kListDefUserProcType, GetGeneralLDEFUPP()};
    const bool icons = view == kPlotItemIcons;
    ListHandle list;
    // The list starts with drawing off, so nothing is drawn until the filling code has set its
    // cells and switched drawing on.
    if (CreateCustomList(&area, &bounds, cellSize, &def, DialogWindow, false, false, icons, !icons, &list) != noErr)
        list = ListHandle();
    PlotList = list;
    if (list) {
        SetListSelectionFlags(list, int8_t(0xA2));   // one cell, no extending, empty cells never highlighted
        SetListClickLoop(list, icons ? PlotTemplateClickLoop : PlotListClickLoop);
    }
    // After the old lists went: disposing of a list forgets the shared definition's procedures.
    SetLDEFDrawNHiliteProc(draw, nullptr);
    if (DialogItemRec* item = DialogItem(PlotDialogData, kPlotItemGallery))
        item->clickProc = click;
    if (PlotDialogData) {
        (**PlotDialogData).mouseMovedProc = mouseMoved;
        (**PlotDialogData).scrollProc = ProcedureID(ListScrollProc);
    }
    // Comes after PlotList is set, since the new bar takes its range and value from that list.
    InstallGalleryScrollBar();
    InvalPlotItem(kPlotItemGallery);
    return list;
}

void InstallIconList()
{
    const Rect view = GalleryArea();
    // Three rows by four columns fill the view; a view 300 high and 400 wide gives cells of 100 by
    // 100. The list begins with its three rows and no columns, which SetPlotIconList adds once the
    // number of templates is known.
    const Point cellSize = {int16_t((view.bottom - view.top) / 3), int16_t((view.right - view.left) / 4)};
    PlotIconList = MakeGalleryList(kPlotItemIcons, cellSize, ListBounds{0, 0, 3, 0}, PlotDrawIconLDEF,
                                   ProcedureID(PlotTemplateClick), ProcedureID(IconMouseMovedProc));
    ShowIconList();
    InvalPlotItem(4);
    LastSelection = nullptr;
}

void ShowViewItems(bool icons)
{
    if (!PlotDialogData)
        return;
    // SetItemFlagEX: 2 adds the flags, 3 removes them; the controls follow.
    const int16_t categories = icons ? 3 : 2, preview = icons ? 2 : 3;
    // Touches items 7 to 15 and 28; items 16 to 27 between them belong to both views and keep
    // their state. Hidden and disabled are set together, so an item out of sight takes no clicks
    // either.
    for (int16_t n = kPlotItemFirstCategory; n <= kPlotItemAllCategories; ++n)
        if (n <= kPlotItemLastCategory || n == kPlotItemAllCategories)
            SetItemFlagEX(PlotDialogData, n, kItemFlagHidden | kItemFlagDisabled, categories);
    SetItemFlagEX(PlotDialogData, kPlotItemPreview, kItemFlagHidden | kItemFlagDisabled, preview);
}

void ShowIconList() { ShowViewItems(true); }

void SetPlotIconList(ListHandle list, int16_t n)
{
    if (!list)
        return;
    // Rounded up to whole columns: 10 templates need 12 / 3 = 4. Only the difference from the
    // present number of columns is added or deleted.
    const int16_t columns = int16_t((n + 2) / 3);
    const int16_t d = int16_t(columns - (**list).dataBounds.right);
    LSetDrawingMode(false, list);
    if (d > 0) {
        // A column number beyond the end appends the new columns.
        LAddColumn(d, 3000, list);
    } else if (d < 0) {
        // Selections are cleared before columns go, so none is left on a cell that now stands for
        // another template. Which columns are deleted does not matter, as all cells are written
        // again below.
        Cell c{0, 0};
        while (LGetSelect(true, &c, list))
            LSetSelect(false, c, list);
        LDelColumn(int16_t(-d), 0, list);
    }
    for (int16_t v = 0; v < 3; ++v)
        for (int16_t h = 0; h < columns; ++h) {
            // The number counts along the rows, unlike gallery positions: with 4 columns, cell v
            // 1, h 2 holds 7. The drawing procedure does not read it; it needs only a cell with
            // data and finds the template from the cell's place.
            const int32_t number = int32_t(v) * columns + h + 1;
            LSetCell(&number, sizeof number, Cell{v, h}, list);
        }
    // Empties the unused end of the last column, from the bottom up. For 10 templates in 4
    // columns, positions 11 and 10 are cleared and position 9 stops the loop. An empty cell has
    // length 0, which the drawing procedure skips.
    if (columns > 0)
        for (int16_t v = 2; v >= 0 && Position(Cell{v, int16_t(columns - 1)}) >= n; --v)
            LClrCell(Cell{v, int16_t(columns - 1)}, list);
    // A distance larger than any gallery brings the list back to its first column, since LScroll
    // stops at the edge.
    LScroll(0, -1000, list);
    LSetDrawingMode(true, list);
    if (list == PlotList)
        SyncGalleryScrollBar();
}

void PlotDrawIconLDEF(int16_t selected, Rect* rect, int16_t, int16_t length, ListHandle list)
{
    if (ChartCount == 0 || length <= 0 || !list)
        return;
    // The collection's handle may be gone by the time a cell is drawn. It is then built and sorted
    // again with the request in Cas, in that order, before any cell is turned into a template.
    if (!ChartFiller.handle) {
        ConstructChartTemplates(nullptr, 0);
        ChartCount = SortPlotGallery(&Cas);
    }
    // The cell drawn is found from the rectangle (the definition is not told its cell).
    const ListRec& l = **list;
    const Cell cell = {int16_t(l.visible.top + (rect->top - l.rView.top) / std::max<int16_t>(l.cellSize.v, 1)),
                       int16_t(l.visible.left + (rect->left - l.rView.left) / std::max<int16_t>(l.cellSize.h, 1))};
    RGBBackColor(&kWhite);
    EraseRect(rect);
    if (const TemplateDesc* t = CellToTemplatePtr(cell))
        DrawIconTemplate(t, rect);
    if (selected)
        GeneralLDEF(lHiliteMsg, true, rect, cell, 0, length, list);
}

void DrawIconTemplate(const TemplateDesc* desc, const Rect* rect)
{
    if (!desc || !rect)
        return;
    // Library templates carry their own example picture, which may be a copy made for this call;
    // owned tells. A built-in one uses picture resource 1000 + chart type, so type 7 draws 1007,
    // and that handle belongs to the Resource Manager and is not disposed of here.
    bool owned = false;
    PicHandle picture;
    if (desc->flags & kTemplateFromLibrary)
        picture = TemplateExamplePicture(desc, &owned);
    else
        picture = desc->chartType ? GetPicture(int16_t(1000 + desc->chartType)) : PicHandle();
    if (!picture)
        return;
    const Rect frame = QDGetPictureFrame(picture);
    // Centred at its own size, without scaling: a picture 60 wide in a cell 100 wide starts 20 in.
    // A larger picture gets a negative offset and overhangs both sides equally.
    const int16_t left = int16_t(rect->left + ((rect->right - rect->left) - (frame.right - frame.left)) / 2);
    const int16_t top = int16_t(rect->top + ((rect->bottom - rect->top) - (frame.bottom - frame.top)) / 2);
    NicePicture(picture, Point{top, left});
    if (owned)
        DisposeHandle(Handle(picture));
}

void NicePicture(PicHandle picture, Point topLeft)
{
    Rect frame = QDGetPictureFrame(picture);
    // The frame is moved, not resized, and lands one pixel above the point asked for.
    OffsetRect(&frame, int16_t(topLeft.h - frame.left), int16_t(topLeft.v - 1 - frame.top));
    DrawPicture(picture, &frame);
}

int16_t PlotTemplateDraw(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* rec = DialogItem(data, item);
    if (!rec)
        return 1;
    // The whole item is redrawn whatever the update rectangle. The erase covers the scroll bar's
    // strip as well, which is why the bar is drawn again at the end.
    RGBBackColor(&kWhite);
    EraseRect(&rec->rect);
    if (PlotList)
        LUpdate(nullptr, PlotList);
    Rect frame = rec->rect;
    DrawThemeListBoxFrame(&frame, rec->control && IsControlActive(rec->control) ? kThemeStateActive
                                                                                : kThemeStateInactive);
    if (const ControlRef bar = GalleryBar())
        Draw1Control(bar);
    return 1;
}

int16_t PlotTemplateClick(DialogDataHandle, int16_t, ClickRec* click)
{
    if (!click || !PlotIconList)
        return 0;
    const Rect area = GalleryArea();
    const uint32_t now = TickCount();
    if (!PtInRect(click->where, &area)) {
        // The strip below the pictures holds their scroll bar.
        ClickGalleryScrollBar(click->where);
        LastTempClick = now;
        return 0;
    }
    const Cell cell = IconCellAt(click->where);
    if (Position(cell) >= ChartCount) {
        LSetSelect(false, Cell{0, 0}, PlotIconList);
        LastTempClick = now;
        return 0;
    }
    // The unsigned difference stays right when the tick count wraps. A second click confirms only
    // on the cell chosen or last touched, and only with a template selected, so the dialog cannot
    // be confirmed with nothing chosen.
    const bool quick = now - LastTempClick < GetDblTime();
    if ((Same(cell, LastCell) || Same(cell, OldCell)) && quick && LastSelection) {
        LastTempClick = now;
        return PanelOK(DialogWindow);
    }
    LClick(click->where, 0, PlotIconList);   // the one cell clicked becomes the selection
    // LClick runs PlotTemplateClickLoop until the button is released, and a drag may end on
    // another cell. The selection is therefore read back from the list, with the clicked cell as
    // the fallback.
    Cell selected{0, 0};
    if (!LGetSelect(true, &selected, PlotIconList))
        selected = cell;
    LastSelection = CellToTemplatePtr(selected);
    SetShellButtons(LastSelection ? 1 : 0);
    if (LastSelection)
        SetPlotName(LastSelection->name);
    LastCell = OldCell = selected;
    FirstTime = 0;
    LastTempClick = TickCount();   // the double click is timed from the end of the tracking
    return 0;
}

void HoldForTag(Cell cell)
{
    if (!StillDown())
        return;
    // Waits out a double-click time with the button down, so an ordinary click brings up no tag.
    // Setting OldCell to the cell makes the loop see an unmoved mouse, which its tag branch
    // requires.
    Delay(GetDblTime(), nullptr);
    if (StillDown()) {
        OldCell = cell;
        LastPopInfoTick = 0;   // the tag is due at the next call
    }
}

// 30 ticks are about half a second. HoldForTag's zero in LastPopInfoTick passes this test at once.
bool TagDue(Point mouse, const Rect& area) { return PtInRect(mouse, &area) && TickCount() - LastPopInfoTick > 30; }

void ShowPlotTag(Cell cell, const Rect& r)
{
    if (const TemplateDesc* t = CellToTemplatePtr(cell))
        PopUpInfo(&r, kPlotHelpTexts, HelpID(t->chartType));
    // Makes the next pass of the click loop restart the clock, so the tag is not shown again
    // immediately.
    ResetTime = 1;
}

void EndLoopStep(Cell cell)
{
    // While the button stays down on one cell the clock is left running, so the ticks can add up
    // to a tag. A move to another cell or a release restarts it.
    if (!Same(cell, OldCell) || !StillDown())
        LastPopInfoTick = TickCount();
    OldCell = cell;
}

// Called by the List Manager over and over during LClick. It returns true on every path, because
// false would end the tracking.
Boolean PlotTemplateClickLoop()
{
    if (!PlotIconList || !DialogWindow)
        return true;
    const Rect area = GalleryArea();
    if (ResetTime) {
        LastPopInfoTick = TickCount();
        ResetTime = 0;
    }
    Point mouse{};
    GetMouse(&mouse);
    const Cell cell = IconCellAt(mouse);
    HoldForTag(cell);
    // Only the height is tested against the area, so a drag beyond the sides can select columns
    // next to those shown, as long as a template stands there.
    if (cell.h >= 0 && mouse.v >= area.top && mouse.v < area.bottom) {
        if (Position(cell) < ChartCount) {
            if (!Same(cell, OldCell)) {
                RGBBackColor(&kWhite);
                // OldCell is -1, -1 before any cell was touched, and such a cell must not reach
                // the list.
                if (OldCell.v >= 0)
                    LSetSelect(false, OldCell, PlotIconList);
                LastSelection = CellToTemplatePtr(cell);
                if (LastSelection)
                    SetPlotName(LastSelection->name);
                LSetSelect(true, cell, PlotIconList);
            } else if (TagDue(mouse, area)) {
                const ListRec& l = **PlotIconList;
                const int16_t top = int16_t(area.top + cell.v * l.cellSize.v);
                // The inverse of IconCellAt: column 7 with column 5 shown first and cells 100 wide
                // starts 200 pixels into the area.
                const int16_t left = int16_t(area.left + (cell.h - l.visible.left) * l.cellSize.h);
                ShowPlotTag(cell, Rect{top, left, int16_t(top + l.cellSize.v), int16_t(left + l.cellSize.h)});
                return true;
            }
        }
        EndLoopStep(cell);
        // On the first press in a fresh gallery OK is enabled already while the button is down;
        // PlotTemplateClick sets it again afterwards.
        if (FirstTime == 1) {
            Cell any{0, 0};
            SetShellButtons(LGetSelect(true, &any, PlotIconList) ? 1 : 0);
            FirstTime = 0;
        }
    }
    return true;
}

int16_t IconMouseMovedProc(WindowRef window, Point* globalMouse)
{
    if (!globalMouse || !PlotIconList)
        return 1;
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    const Point local = {int16_t(globalMouse->v - content.top), int16_t(globalMouse->h - content.left)};
    const Rect area = GalleryArea();
    if (PtInRect(local, &area)) {
        const Cell cell = IconCellAt(local);
        // Hovering shows a template's name without selecting it. The name is set only when the
        // mouse enters another cell, which avoids redrawing it at every move.
        if (!Same(cell, lastHovered) && Position(cell) < ChartCount)
            if (const TemplateDesc* t = CellToTemplatePtr(cell))
                SetPlotName(t->name);
        lastHovered = cell;
    } else if (lastHovered.v >= 0) {
        // When the mouse leaves the cells, the chosen template's name returns, or nothing if none
        // is chosen.
        const TemplateDesc* chosen = LastCell.v >= 0 ? CellToTemplatePtr(LastCell) : nullptr;
        SetPlotName(chosen ? chosen->name : nullptr);
        lastHovered = Cell{-1, -1};
    }
    LastPopInfoTick = TickCount();
    return 1;
}

int16_t ListScrollProc(WindowRef window, ScrollRec* scroll)
{
    if (!scroll || !PlotList)
        return 1;
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    const Point local = {int16_t(scroll->point.v - content.top), int16_t(scroll->point.h - content.left)};
    // The whole item counts here, scroll bar included, so scrolling also works with the mouse over
    // the bar. Outside it the list stays put.
    const DialogItemRec* item = DialogItem(PlotDialogData, kPlotItemGallery);
    if (!item || !PtInRect(local, &item->rect))
        return 1;
    RGBBackColor(&kWhite);
    switch (scroll->direction) {
    case kScrollUp: LScroll(-1, 0, PlotList); break;
    case kScrollDown: LScroll(1, 0, PlotList); break;
    case kScrollLeft: LScroll(0, -1, PlotList); break;
    case kScrollRight: LScroll(0, 1, PlotList); break;
    default: break;
    }
    SyncGalleryScrollBar();
    InvalPlotItem(kPlotItemGallery);
    return 1;
}

void MovePlotSelection(Cell cell)
{
    if (!PlotList)
        return;
    // OldCell and LastCell can differ, as the click loop moves OldCell alone, so both are
    // deselected to leave one selected cell.
    if (OldCell.v >= 0)
        LSetSelect(false, OldCell, PlotList);
    if (LastCell.v >= 0)
        LSetSelect(false, LastCell, PlotList);
    LSetSelect(true, cell, PlotList);
    ScrollCellIntoView(PlotList, cell);
    LastCell = OldCell = cell;
    // Looked up before the button and the name, which depend on it. A cell without a template
    // gives null, which disables OK and, in the icon view, clears the name.
    LastSelection = CellToTemplatePtr(cell);
    SetShellButtons(LastSelection ? 1 : 0);
    if (st_currentValue == kPlotItemIcons)
        SetPlotName(LastSelection ? LastSelection->name : nullptr);
    else
        InvalPlotItem(kPlotItemPreview);
    InvalPlotItem(kPlotItemGallery);
}
