// OrgClicks.cpp - clicks on an organisation chart being edited: the first click on a box selects every box
// of its level, a second click on that level selects the box alone; a selected box, level or group frame
// is then dragged or resized, and the gesture becomes the records the chart is rebuilt from
// (OrgGestures.cpp). The selection is kept in the window's drawing information and shown again after
// every rebuild.
#include "chart/special/OrgGestures.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/parts/PartSelection.h"
#include "chart/special/OrgChart.h"
#include "chart/special/TableCharts.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/DrawUndo.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "toolbox/memory/Handles.h"

namespace {

constexpr int16_t kOrgNoLevelRecordsMessage = 86;   // the chart has no level records to drag by
constexpr int16_t kChartErrorContext = 11;          // alert context of a chart build or rebuild

// IsElementTable is tested first, so the table is dereferenced only once it has passed. The range
// is that of the table's slots: index 0 passes, index equal to capacity does not.
bool ValidPart(ElementTableHandle table, int16_t index)
{
    return IsElementTable(table) && index >= 0 && index < (*table)->capacity;
}

// Elements carry the negated part id, so the ids are compared with a minus sign. Part 0, which
// SelectOrgPieces uses when no clicked part is given, is neither a box piece nor a connector
// piece.
bool IsBoxPiece(int16_t part)
{
    return part == -kPartTreeBoxGraphic226 || part == -kPartTreeBoxGraphic240 || part == -kPartTreeBar ||
           part == -kPartTreeText || part == -kPartTreeBoxGraphic250 || part == -kPartTreeLine251;
}

bool IsConnectorPiece(int16_t part) { return part == -kPartTreeLine141 || part == -kPartTreeBoxGraphic247; }

// The window's org selection record, made zero-filled when there is none: null when it cannot be made.
OrgSelectionRec* SelectionOf(OtherInfoHandle info)
{
    if (!info)
        return nullptr;
    Handle record = (**info).selectionHandle;
    // A record shorter than OrgSelectionRec is replaced, not read, and the new one starts with
    // mode 0, nothing selected in the chart. The new handle is stored before the null test, so a
    // failed allocation leaves null there and not the disposed handle.
    if (!record || GetHandleSize(record) < Size(sizeof(OrgSelectionRec))) {
        if (record)
            DisposeHandle(record);
        record = NewHandleClear(sizeof(OrgSelectionRec));
        (**info).selectionHandle = record;
        if (!record)
            return nullptr;
    }
    return reinterpret_cast<OrgSelectionRec*>(*record);
}

// The sub-table of the chart element at index, or a null handle when the index is out of range or
// the element's flags say it holds none. Callers pass the result through ValidPart or
// IsElementTable before using it.
ElementTableHandle PartsOf(ElementTableHandle table, int16_t index)
{
    if (!ValidPart(table, index))
        return ElementTableHandle();
    const ElementRec* chart = ElementAt(table, index);
    return ElementTableHandle(HoldsSubTable(chart->flags) ? chart->subTable : Handle());
}

// The level records are read for one gesture and given up at its end, however it ends.
struct GestureRecords {
    explicit GestureRecords(int16_t count) { levelHdl = RetrieveTreeLevelInfo(count); }
    ~GestureRecords() { levelHdl.clear(); }
    // A copy would clear the shared levelHdl when it was destroyed, while the gesture was still
    // using it.
    GestureRecords(const GestureRecords&) = delete;
    GestureRecords& operator=(const GestureRecords&) = delete;
};

void ReportGestureError(OSErr err)
{
    if (err != noErr)
        ShowError(kChartErrorContext, err);
}

}  // namespace

// Unlike SelectionOf this never makes a record: null means that there is none or that it is too
// short. The pointer leads into the handle's block, so callers fetch it again after calls that may
// move or replace that block.
OrgSelectionRec* OrgSelection(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info || !(**info).selectionHandle || GetHandleSize((**info).selectionHandle) < Size(sizeof(OrgSelectionRec)))
        return nullptr;
    return reinterpret_cast<OrgSelectionRec*>(*(**info).selectionHandle);
}

// Finds the box a clicked piece belongs to by equal series and category. The text of series 2,
// category 3 leads to the part 226 or 250 rectangle with those same numbers, while a part 141 line
// leads to the part 247 rectangle. The answer is -1 when nothing matches.
int16_t FindOrgBox(DocWindow, ElementTableHandle parts, int16_t clicked)
{
    if (!ValidPart(parts, clicked))
        return -1;
    const ElementRec piece = *ElementAt(parts, clicked);
    const bool connector = piece.partId == -kPartTreeLine141;
    int16_t found = -1;
    ForEachLinked(parts, [&](int16_t i) {
        // The callback cannot end the walk, so once a box is found the remaining elements are
        // passed over and the first match stands.
        if (found >= 0)
            return;
        const ElementRec* e = ElementAt(parts, i);
        if (e->type != kDrawingTypeRect && e->type != kDrawingTypeRRect)
            return;
        if (e->series != piece.series || e->category != piece.category)
            return;
        const bool box = connector ? e->partId == -kPartTreeBoxGraphic247
                                   : e->partId == -kPartTreeBoxGraphic226 || e->partId == -kPartTreeBoxGraphic250;
        if (box)
            found = i;
    });
    return found;
}

// Makes the selection exactly the wanted pieces: those that match are selected and all other
// linked elements are deselected in the same walk. Category -1 takes the whole series; a null
// clickedPart deselects everything.
int16_t SelectOrgPieces(DocWindow window, ElementTableHandle parts, int16_t series, int16_t category,
                        const int16_t* clickedPart)
{
    if (!IsElementTable(parts))
        return 1;
    const int16_t clicked = clickedPart ? *clickedPart : int16_t(0);
    const bool setUp = SetupDrawing(window, 0) != 0;
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        bool want = false;
        // Pieces may carry the series or category negated, so series 2 takes in elements of series
        // 2 and -2.
        if (e->series == series || e->series == -series) {
            const bool ofCategory = category == -1 || e->category == category || e->category == -category;
            if (IsBoxPiece(clicked))
                want = IsBoxPiece(e->partId) && ofCategory;
            else if (IsConnectorPiece(clicked))
                want = e->partId == -kPartTreeLine141 && ofCategory;
        }
        const bool was = (e->flags & kElemFlagSelected) != 0;
        // Pieces already in the wanted state are left alone, so a highlight message goes out only
        // when the selected flag really changes.
        if (want == was)
            return;
        if (want)
            e->flags |= kElemFlagSelected;
        else
            e->flags &= ~uint32_t(kElemFlagSelected);
        HilitePart(window, parts, i, want ? kMsgHilite : kMsgUnhilite);
    });
    if (setUp)
        CleanupDrawing();
    return 1;
}

// Tries the click as a resize or a drag of the selected level or box. 1 means the click was used
// up; 0 leaves it to ClickOrg as a plain click. *move becomes 1 once a box drag has taken place,
// even if the limits then cut the move to nothing.
int16_t CheckMoveOrDrag(DocWindow window, ElementTableHandle parts, int16_t box, LargePointRec point, int16_t* move,
                        ClickRec*)
{
    if (move)
        *move = 0;
    const OrgSelectionRec* selection = OrgSelection(window);
    if (!ValidPart(parts, box) || !selection)
        return 0;
    // Selection mode 1 applies the gesture to the whole level, mode 2 to the one box.
    const int16_t mode = selection->mode < 2 ? kOrgDragLevel : kOrgDragBox;
    OrgOptionsRec options{};
    GetFormat(kPartOrgOptions, 0, 0, &options, sizeof options);
    GestureRecords records(options.nodeCount);
    if (levelHdl.empty()) {
        OKAlert(kOrgNoLevelRecordsMessage);
        return 0;
    }
    // A copy, so the old bounds and ids stay available for measuring the change while now takes
    // the new bounds.
    const ElementRec b = *ElementAt(parts, box);
    ElementMsgRec m{};
    m.window = window;
    m.table = parts;
    m.classProc = b.classProc;
    m.element = ElementAt(parts, box);
    m.index = box;
    m.clickPoint = point;
    const bool onHandle = HitHilite(window, &m) != 0;
    const uint8_t noGrid = OptKey() ? 1 : 0;
    LargeRectRec now = b.bounds;
    if (b.category == 1) {
        // The root: resized on its handles, otherwise the chart moves as a whole.
        if (onHandle && SizeARect(window, &now, point.v, point.h, noGrid, 0)) {
            SaveDrawUndo(window, kUndoChartFormat);
            ReportGestureError(ResizeOrgBox(&b, SubLCS(SubLCS(now.right, now.left), SubLCS(b.bounds.right, b.bounds.left)),
                                            SubLCS(SubLCS(now.bottom, now.top), SubLCS(b.bounds.bottom, b.bounds.top)),
                                            mode));
        } else {
            DragElements(window, WindowDrawingTable(window), point.v, point.h);
        }
        return 1;
    }
    if (onHandle) {
        if (!SizeARect(window, &now, point.v, point.h, noGrid, 0))
            return 0;
        // The change is in size, not in edge position: a box from 50 to 150 whose left edge is
        // pulled to 40 goes from 100 to 110 wide, a change of 10.
        const int32_t widthChange = SubLCS(SubLCS(now.right, now.left), SubLCS(b.bounds.right, b.bounds.left));
        const int32_t heightChange = SubLCS(SubLCS(now.bottom, now.top), SubLCS(b.bounds.bottom, b.bounds.top));
        if (widthChange != 0 || heightChange != 0) {
            SaveDrawUndo(window, kUndoChartFormat);
            ReportGestureError(ResizeOrgBox(&b, widthChange, heightChange, mode));
        }
        return 1;
    }
    // LPSize is shared, so it is set to -1 first; a value still negative after GetOrgDragRect
    // shows that no limits were set, and limits of an earlier drag cannot be taken for this one's.
    LPSize = LargePointRec{-1, -1};
    LargeRectRec limit{};
    GetOrgDragRect(&b, &limit, mode, parts);
    if (LPSize.v < 0)
        return 0;   // the options cannot be read: no limits, and no move is stored
    LargePointRec offset{};
    LargeRectRec touched{};
    if (!DragARect(window, &b.bounds, point.v, point.h, noGrid, &offset, &touched))
        return 0;
    if (move)
        *move = 1;
    // The box is dropped where the limits of its drag allow.
    OffsetLRect(&now, offset.h, offset.v);
    // The move is measured after limiting: a box dragged 200 to the right and brought back by 50
    // is stored as a move of 150. Measuring before this call would store a move the limits forbid.
    OrgBoxLimiter(&now);
    const int32_t hMove = SubLCS(now.left, b.bounds.left);
    const int32_t vMove = SubLCS(now.top, b.bounds.top);
    if (hMove != 0 || vMove != 0) {
        SaveDrawUndo(window, kUndoChartFormat);
        ReportGestureError(DragOrgBox(parts, &b, hMove, vMove, mode));
    }
    return 1;
}

// Selection mode runs from 0 (nothing) to 1 (a level) to 2 (one box). A first click on a box of
// series 3 gives mode 1, a second without a drag gives mode 2, and a click on series 4 goes back
// to mode 1. A completed resize or drag of a box returns 0 and leaves the mode as it was.
int16_t ClickOrg(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h, ClickRec* click)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    OrgSelectionRec* selection = SelectionOf(info);
    if (!selection || !ValidPart(table, index))
        return 0;
    // With nothing selected inside the chart, the press is first tried as a drag of the whole
    // chart; only if that does not happen is a box looked for.
    if (selection->mode == 0 && DragElements(window, table, v, h))
        return 1;
    const ElementTableHandle parts = PartsOf(table, index);
    const LargePointRec point{v, h};
    int16_t hit = ClickATable(window, parts, &point, click);
    if (!ValidPart(parts, hit))
        hit = CheckHilited(window, parts, v, h);
    if (!ValidPart(parts, hit))
        return 0;
    const int16_t box = FindOrgBox(window, parts, hit);
    if (box < 0)
        return 0;
    selection = OrgSelection(window);
    selection->boxIndex = box;
    const ElementRec* e = ElementAt(parts, box);
    // The part is that of the box found, not of the piece hit, so clicks on a box's text and on
    // its frame count as the same part in the tests below.
    int16_t part = e->partId;
    const int16_t series = e->series, category = e->category;
    // With a single box selected, a click on another box of the same level moves the selection
    // there first, so that the gesture that follows acts on the box under the pointer.
    if (selection->mode == 2 && selection->series == series && selection->partId == part) {
        SelectOrgPieces(window, parts, series, category, &part);
        selection = OrgSelection(window);
        selection->partId = part;
        selection->category = category;
    }
    if ((selection->mode == 1 || selection->mode == 2) && selection->series == series) {
        int16_t moved = 0;
        // After a gesture nothing more is done with box or e, since the chart is rebuilt from the
        // changed records and the parts may no longer be the same.
        if (CheckMoveOrDrag(window, parts, box, point, &moved, click))
            return 0;
        selection = OrgSelection(window);
    }
    if (selection && (selection->mode == 1 || selection->mode == 2) && selection->series == series &&
        selection->partId == part) {
        SelectOrgPieces(window, parts, series, category, &part);
        selection = OrgSelection(window);
        selection->partId = part;
        selection->category = category;
        selection->mode = 2;
        ExceptionFlag = 1;
    } else {
        if (DragElements(window, table, v, h))
            return 0;
        SelectOrgPieces(window, parts, series, -1, &part);
        selection = OrgSelection(window);
        // The category is not stored for a level; ReselectOrg passes -1 in this mode and does not
        // read it.
        selection->mode = 1;
        selection->partId = part;
        ExceptionFlag = 0;
    }
    // The clicked box stays in the selection record: the drawing's selected element is the chart on its
    // page, an index of the page's table, and stays so.
    selection->series = series;
    return 1;
}

// Shows the recorded selection again on the current parts and sets ExceptionFlag as ClickOrg does:
// 1 for a single box, 0 otherwise. Without a selection in mode 1 or 2 only the flag is reset.
void ReselectOrg(DocWindow window)
{
    ExceptionFlag = 0;
    OtherInfoHandle info = WindowOtherInfo(window);
    const OrgSelectionRec* selection = OrgSelection(window);
    if (!info || !selection || (selection->mode != 1 && selection->mode != 2))
        return;
    const OrgSelectionRec s = *selection;
    if (s.mode == 2)
        ExceptionFlag = 1;
    const ElementTableHandle parts = PartsOf(ElementTableHandle((**info).selChartTable), (**info).selChartElem);
    int16_t part = s.partId;
    // The part id is read afresh from the box's slot, as it may differ after a rebuild; the
    // recorded id serves when the index no longer fits the table.
    if (ValidPart(parts, s.boxIndex))
        part = ElementAt(parts, s.boxIndex)->partId;
    SelectOrgPieces(window, parts, s.series, s.mode == 2 ? s.category : int16_t(-1), &part);
}
