// Shared3D.cpp - the block of items every three-dimensional option dialog carries: square grids, flat or
// standing ticks and labels, the walls shown (with the back-planes diagram that draws the cube and the
// wall being pressed) and the walls' thickness, one for all or one a wall.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <functional>

#include <algorithm>
#include <cmath>
#include <cstring>

// Loads, shows and stores the options that the 3-D dialogs have in common, and supplies the
// helpers for their diagrams and percent counters. Init3DBlock hooks up the items and fills them
// from the stored record; changing the wall selection can store a thickness while the dialog is
// still open; Save3DOptionDialog reads the record again, lays the items over it and writes it
// back. The cube, the highlighted wall and the previous wall are kept in variables outside the
// dialog, so the code serves one such dialog at a time.
int16_t gl_backplaneToHighlight = 0;

namespace {

constexpr int16_t kSquareGrids = 5, kStanding = 6, kDiagram = 8, kFirstWall = 9, kAllWallsRadio = 16,
                  kOneWallRadio = 17, kWallPopup = 18, kThickness = 19;
// Listed in the order of the boxes: item 9 + k stands for bit k of this table. The wall numbers 1
// to 6 used by the popup and the diagram follow the same order.
constexpr uint32_t kWallBits[6] = {kOpt3dWallXMin, kOpt3dWallYMin, kOpt3dWallZMin,
                                   kOpt3dWallYMax, kOpt3dWallXMax, kOpt3dWallZMax};
constexpr uint32_t kFlatTicks = 0x20, kFlatLabels = 0x40;
constexpr int16_t kSelectedSize = 2, kNormalSize = 1;

// The wall whose thickness the counter shows in one-wall mode. It is kept because the popup
// already holds the new wall when its click is handled.
int16_t stc_previousWall = 1;
int16_t stc_originallyFlatTicksLabels = 0;
int16_t stc_initialStanding = 0;   // box 6 as it opened
Preview3dRec stc_theCubeStuff{};

// Results above zero count as failure; zero and negative ones are accepted.
bool ReadOptions(Options3dRec* record)
{
    return GetFormat(kPartOptions3d, 0, 0, record, sizeof *record) <= 0;
}

bool WriteOptions(const Options3dRec& record)
{
    if (SetFormatIfChanged(kPartOptions3d, 0, 0, &record, sizeof record) <= 0)
        return true;
    OKAlert(kMsgStoreFailed);
    return false;
}

enum Corner { c000, c100, c010, c001, c111, c101, c011, c110 };

// Joins the corners in order and closes the shape back to the first, so four corners give four
// lines. The list must not be empty.
void Polyline(const Point* p, std::initializer_list<Corner> corners)
{
    const Corner* c = corners.begin();
    MoveTo(p[c[0]].h, p[c[0]].v);
    for (const Corner* k = c + 1; k != corners.end(); ++k)
        LineTo(p[*k].h, p[*k].v);
    LineTo(p[c[0]].h, p[c[0]].v);
}

// The diagram drawn again at once (a box is being held: no update comes before it is let go).
void RedrawDiagram(DialogDataHandle dialog)
{
    if (const DialogItemRec* diagram = DialogItem(dialog, kDiagram); diagram && diagram->control)
        Draw1Control(diagram->control);
}

}  // namespace

int16_t WallSlot(int16_t wall)
{
    static const int16_t kSlots[6] = {1, 2, 0, 5, 4, 3};   // west, north, bottom, south, east, top
    // Wall 3, the bottom, is slot 0 and wall 6, the top, is slot 3. A number outside 1 to 6 falls
    // back to the west wall's slot, so the index stays within the array.
    return wall >= 1 && wall <= 6 ? kSlots[wall - 1] : 1;
}

int16_t BackPlaneInit(DialogDataHandle dialog, const Options3dRec* record)
{
    for (int16_t k = 0; k < 6; ++k)
        GenericCheckboxInit(dialog, int16_t(kFirstWall + k), int32_t(record->flags), int32_t(kWallBits[k]));
    return 1;
}

int16_t BackPlaneSave(DialogDataHandle dialog, Options3dRec* record)
{
    for (int16_t k = 0; k < 6; ++k)
        FlagFromBox(dialog, int16_t(kFirstWall + k), &record->flags, kWallBits[k]);
    return 1;
}

int16_t FlatTicksLabelsInit(DialogDataHandle dialog, const Options3dRec* record)
{
    // The one box stands for two bits and counts as flat when both are set. A record with just one
    // of them opens as standing, and FlatTicksLabelsSave keeps that mixture unless the box is
    // changed.
    const bool flat = (record->flags & kFlatTicks) && (record->flags & kFlatLabels);
    stc_originallyFlatTicksLabels = flat ? 1 : 0;
    stc_initialStanding = flat ? 0 : 1;
    SetItemValue(dialog, kStanding, stc_initialStanding);
    return 1;
}

int16_t FlatTicksLabelsSave(DialogDataHandle dialog, Options3dRec* record)
{
    const int16_t standing = ItemValueOf(dialog, kStanding) ? 1 : 0;
    if (standing == stc_initialStanding)
        return 1;   // left as it opened: both bits as stored
    // The box says standing while the bits say flat, hence the inverting last argument.
    FlagFromBox(dialog, kStanding, &record->flags, kFlatTicks, true);
    const int16_t flatNow = standing ? 0 : 1;
    // Turning the labels also resets their offsets in the format list. If that fails, the label
    // bit is left alone and Save3DBlock reports a storage failure.
    if (flatNow != stc_originallyFlatTicksLabels && Zero3dLabelOffsets(theFormatList) > 0)
        return 0;
    FlagFromBox(dialog, kStanding, &record->flags, kFlatLabels, true);
    return 1;
}

// When initialising, it sets the radio buttons and popup from the record; otherwise it reads them
// and record may be null, as WallSelectionClick passes it. Six equal thicknesses select all walls;
// one that differs selects wall 1 alone.
int16_t FindWhichWall(DialogDataHandle dialog, const Options3dRec* record, bool initialise)
{
    if (!initialise)
        return ItemValueOf(dialog, kAllWallsRadio) ? kAllWalls : std::clamp<int16_t>(ItemValueOf(dialog, kWallPopup), 1, 6);
    const int32_t* t = record->wallThickness;
    const bool equal = std::all_of(t, t + 6, [&](int32_t v) { return v == t[0]; });
    SetItemValue(dialog, kAllWallsRadio, equal ? 1 : 0);
    SetItemValue(dialog, kOneWallRadio, equal ? 0 : 1);
    SetItemValue(dialog, kWallPopup, 1);
    return equal ? kAllWalls : int16_t(1);
}

void InitWallDepthCounters(DialogDataHandle dialog, const Options3dRec* record, int16_t wall, bool setUp)
{
    // Whole points, division toward zero; all walls show the west wall's.
    const double points = double(record->wallThickness[WallSlot(wall == kAllWalls ? 1 : wall)] / 256);
    // The counter and its range are set up once, when the block opens. Later wall changes replace
    // just the value.
    if (setUp) {
        InitCounterItem(dialog, kThickness, points, 0, 2147483647.0, 5);
    } else {
        SetCounterValue(dialog, kThickness, &points);
    }
}

int16_t SaveWallDepthCounters(DialogDataHandle dialog, Options3dRec* record, int16_t wall)
{
    if (!CheckAllCounters(dialog))
        return 0;
    // This also protects fractions: a stored 640 is 2.5 points but shows as 2, and writing that
    // back unedited would make it 512.
    if (!CounterEdited(dialog, kThickness))
        return 1;   // the thickness shown is the stored one
    double points = 0;
    GetCounterValue(dialog, kThickness, &points);
    // Stored in 256ths of a point, so 2.5 becomes 640. The clamp works on the double before the
    // conversion, because the counter accepts values whose product is beyond 32 bits.
    const int32_t thickness = int32_t(std::clamp(std::trunc(points * 256), -2147483648.0, 2147483647.0));
    if (wall == kAllWalls)
        std::fill(record->wallThickness, record->wallThickness + 6, thickness);
    else
        record->wallThickness[WallSlot(wall)] = thickness;
    return 1;
}

void SetPreviousWall(int16_t wall) { stc_previousWall = wall; }

int16_t WallSelectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Has to be read before the radio buttons change: the number in the counter belongs to the
    // selection being left.
    const int16_t shown = FindWhichWall(dialog, nullptr, false);
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    SetItemValue(dialog, kAllWallsRadio, item == kAllWallsRadio ? 1 : 0);
    SetItemValue(dialog, kOneWallRadio, item == kOneWallRadio ? 1 : 0);
    Options3dRec record{};
    if (!ReadOptions(&record))
        return 1;
    SaveWallDepthCounters(dialog, &record, shown);
    WriteOptions(record);   // the snapshot puts it back on Cancel
    // Shows the thickness of the new selection. For all walls the west wall's value stands for the
    // rest, otherwise the popup names the wall.
    InitWallDepthCounters(dialog, &record, item == kAllWallsRadio ? int16_t(1) : FindWhichWall(dialog, nullptr, false),
                          false);
    return 1;
}

int16_t WallPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    Options3dRec record{};
    if (!ReadOptions(&record))
        return 1;
    const int16_t wall = std::clamp<int16_t>(ItemValueOf(dialog, item), 1, 6);
    // Picking a wall while all walls are selected switches to one-wall mode, and an edited
    // thickness is then taken for the wall just picked.
    if (ItemValueOf(dialog, kAllWallsRadio)) {
        SetItemValue(dialog, kAllWallsRadio, 0);
        SetItemValue(dialog, kOneWallRadio, 1);
        if (!SaveWallDepthCounters(dialog, &record, wall)) {
            stc_previousWall = wall;
            return 0;
        }
    } else {
        // The popup has already moved on, so the counter's value belongs to the previous wall. If
        // the value is not acceptable, the popup goes back to that wall and the counter keeps what
        // was typed.
        if (!SaveWallDepthCounters(dialog, &record, stc_previousWall)) {
            SetItemValue(dialog, item, stc_previousWall);
            return 0;
        }
        WriteOptions(record);
    }
    stc_previousWall = wall;
    // Comes after the save, so the counter shows the new wall's thickness from the updated record.
    InitWallDepthCounters(dialog, &record, wall, false);
    return 1;
}

// Stores a percentage as a fraction, 150 as 1.5. An unedited counter leaves the destination as it
// was, which keeps digits the counter does not show.
void WidthCounterSave(DialogDataHandle dialog, int16_t item, double* destination)
{
    if (!CounterEdited(dialog, item))
        return;
    double value = 0;
    GetCounterValue(dialog, item, &value);
    const double fraction = value / 100;
    std::memcpy(destination, &fraction, sizeof fraction);   // the destination is a packed record's field
}

// Fills record for the caller and returns 0 if the menu, the projection or the record cannot be
// had. The dialog must contain items 8 to 14 and 16 to 18, whose pointers are used without a test.
// box5 says whether it has the square grids box.
int16_t Init3DBlock(DialogDataHandle dialog, Options3dRec* record, bool box5)
{
    DialogItem(dialog, kAllWallsRadio)->clickProc = ProcedureID(WallSelectionClick);
    DialogItem(dialog, kOneWallRadio)->clickProc = ProcedureID(WallSelectionClick);
    DialogItem(dialog, kWallPopup)->clickProc = ProcedureID(WallPopupClick);
    DialogItem(dialog, kDiagram)->drawProc = ProcedureID(DrawBackPlanesDiagram);
    for (int16_t n = kFirstWall; n < kFirstWall + 6; ++n) {
        DialogItemRec* box = DialogItem(dialog, n);
        box->clickProc = ProcedureID(BackPlanesCheckboxClick);
        // The box is followed from the press, so that its wall shows thick while it is held.
        if (box->control)
            InstallControlEventHandler(box->control, GetGenericClickUPP(), 1, kItemClickEvents, DialogUserData(dialog),
                                       nullptr);
    }
    const MenuRef walls = InstallAMenu(kWallMenu);
    if (!walls)
        return 0;
    // The popup's maximum has to match the menu just installed, or its later items could not be
    // selected as values.
    if (const DialogItemRec* popup = DialogItem(dialog, kWallPopup); popup && popup->control)
        SetControl32BitMaximum(popup->control, CountMenuItems(walls));
    gl_backplaneToHighlight = 0;
    if (!InitBackPlaneDrawing(dialog, kDiagram) || !ReadOptions(record))
        return 0;
    BackPlaneInit(dialog, record);
    FlatTicksLabelsInit(dialog, record);
    if (box5)
        GenericCheckboxInit(dialog, kSquareGrids, int32_t(record->flags), int32_t(kOpt3dEqualScaleXY));
    // FindWhichWall runs first as an argument and sets the radio buttons and the popup, which the
    // next line then reads for the previous wall.
    InitWallDepthCounters(dialog, record, FindWhichWall(dialog, record, true), true);
    SetPreviousWall(ItemValueOf(dialog, kWallPopup));
    return 1;
}

void Dispose3DBlock()
{
    // Balances the InstallAMenu call in Init3DBlock.
    RemoveAMenu(kWallMenu);
}

// Collects the items into record without writing it; that is left to the caller. A result of 0 has
// two meanings: with failed set, reading or updating the format went wrong, and without it the
// thickness was refused and the dialog can stay open.
int16_t Save3DBlock(DialogDataHandle dialog, Options3dRec* record, bool box5, int16_t cornerBox, bool* failed)
{
    *failed = false;
    // Read again instead of reusing the record from opening, because the wall clicks may have
    // stored thicknesses since then.
    if (!ReadOptions(record)) {
        *failed = true;
        return 0;
    }
    BackPlaneSave(dialog, record);
    if (!FlatTicksLabelsSave(dialog, record)) {
        *failed = true;
        return 0;
    }
    if (box5)
        FlagFromBox(dialog, kSquareGrids, &record->flags, kOpt3dEqualScaleXY);
    if (!SaveWallDepthCounters(dialog, record, FindWhichWall(dialog, record, false)))
        return 0;
    // An item number of 0 means the dialog has no such box, and the flag stays as stored.
    if (cornerBox)
        FlagFromBox(dialog, cornerBox, &record->flags, kOpt3dTicksOnOuterEdge);
    return 1;
}

const Preview3dRec& CubeStuff() { return stc_theCubeStuff; }

int16_t InitBackPlaneDrawing(DialogDataHandle dialog, int16_t item)
{
    Options3dRec options{};
    const DialogItemRec* diagram = DialogItem(dialog, item);
    if (!diagram || !ReadOptions(&options))
        return 0;
    // Projected once, when the dialog opens, from the stored options. Later redraws reuse these
    // points and change just the pens.
    Preview3dRec cube = CubeOfOptions(options, diagram->rect);
    if (ProjectPreviewCube(&cube) != noErr) {
        OKAlert(kMsgNoProjection);
        return 0;
    }
    stc_theCubeStuff = cube;
    return 1;
}

int16_t DrawBackPlanesDiagram(DialogDataHandle dialog, int16_t item, const Rect*)
{
    const DialogItemRec* diagram = DialogItem(dialog, item);
    if (!diagram)
        return 1;
    // The area argument is unused: the whole diagram is erased and drawn again on each call.
    EraseRect(&diagram->rect);
    PenState saved{};
    GetPenState(&saved);
    PenNormal();
    Pattern black{}, grey{};
    GetQDGlobalsBlack(&black);
    GetQDGlobalsGray(&grey);
    const Point* p = stc_theCubeStuff.points;
    struct Wall {
        int16_t number;
        std::initializer_list<Corner> corners;
    };
    // Each wall is the four corners that share one axis bit: wall 1 has first bit 0 and wall 5 has
    // first bit 1. Neighbouring walls share an edge, so this order decides whose pen is seen
    // there. The corner lists live as long as the array because it is an aggregate; a constructor
    // taking them would leave them dangling.
    const Wall walls[6] = {{2, {c001, c000, c100, c101}}, {4, {c011, c010, c110, c111}},
                           {5, {c111, c110, c100, c101}}, {1, {c001, c000, c010, c011}},
                           {6, {c001, c011, c111, c101}}, {3, {c000, c010, c110, c100}}};
    for (const Wall& wall : walls) {
        const bool selected = wall.number == gl_backplaneToHighlight;
        // With no wall held, all are drawn in thin black. While one is held, it is black and two
        // pixels thick and the others turn grey.
        PenPat(selected || gl_backplaneToHighlight == 0 ? &black : &grey);
        PenSize(selected ? kSelectedSize : kNormalSize, selected ? kSelectedSize : kNormalSize);
        Polyline(p, wall.corners);
    }
    SetPenState(&saved);
    return 1;
}

int16_t BackPlanesCheckboxClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    DialogItemRec* box = DialogItem(dialog, item);
    if (!box || !box->control || item < kFirstWall || item >= kFirstWall + 6)
        return 1;
    // Box 9 gives wall 1 and box 14 wall 6, the numbers DrawBackPlanesDiagram compares with. The
    // diagram is redrawn before tracking starts, since TrackControl does not return until the
    // button is released.
    gl_backplaneToHighlight = int16_t(item - 8);
    RedrawDiagram(dialog);
    TrackControl(box->control, click->where, nullptr);
    // The control's value is read after tracking has ended and copied to the item, which
    // BackPlaneSave reads later.
    SetItemValue(dialog, item, int16_t(GetControlValue(box->control)));
    gl_backplaneToHighlight = 0;
    RedrawDiagram(dialog);
    return 1;
}

namespace {

// Kept in a static record because the action procedure of DragGrayRgn takes no arguments. It is
// valid during a drag, and outside one moved is null.
struct HandleDrag {
    DialogDataHandle dialog;
    Point start{};              // global
    Rect handle{};              // dialog-local, as drawn when the drag began
    Rect limit{};               // global: where the pointer is held
    int16_t axis = noConstraint;
    HandleMoved* moved = nullptr;
};
HandleDrag stc_drag;

// Where the dragged handle stands now: its rectangle at the start moved with the pointer along the axis.
Rect DraggedHandle()
{
    Point now{};
    GetGlobalMouse(&now);
    // The right and bottom edges of a rectangle lie outside it, hence the - 1. The limit must not
    // be empty, as std::clamp needs its lower bound to be no greater than its upper one.
    now.h = std::clamp(now.h, stc_drag.limit.left, int16_t(stc_drag.limit.right - 1));
    now.v = std::clamp(now.v, stc_drag.limit.top, int16_t(stc_drag.limit.bottom - 1));
    Rect r = stc_drag.handle;
    // The offset is taken from the start of the drag and not from the last position, so steps do
    // not add up. The direction that the constraint rules out gets 0.
    OffsetRect(&r, stc_drag.axis == vAxisOnly ? int16_t(0) : int16_t(now.h - stc_drag.start.h),
               stc_drag.axis == hAxisOnly ? int16_t(0) : int16_t(now.v - stc_drag.start.v));
    return r;
}

void HandleDragOnFly()
{
    if (stc_drag.moved)
        stc_drag.moved(stc_drag.dialog, DraggedHandle());
}

}  // namespace

// Follows a handle until the button is released and reports each position to moved in dialog
// coordinates. Pointer and region are converted to global ones for DragGrayRgn, whose return value
// is not used: the caller learns the outcome through moved alone.
void DragDiagramHandle(DialogDataHandle dialog, Point localStart, const Rect& handle, const Rect& limit, int16_t axis,
                       HandleMoved* moved)
{
    Rect content{};
    GetWindowBounds((**dialog).window, kWindowContentRgn, &content);
    stc_drag.dialog = dialog;
    stc_drag.start = Point{int16_t(localStart.v + content.top), int16_t(localStart.h + content.left)};
    stc_drag.handle = handle;
    stc_drag.axis = axis;
    stc_drag.moved = moved;
    // The pointer is held where it keeps the handle within its limit.
    Rect held = limit;
    // The limit applies to the handle's top left corner, so it is shifted by where the handle was
    // grabbed. Grabbed 3 pixels from its left edge, the pointer may go from 3 pixels right of the
    // limit's left edge, and the handle then stands exactly on that edge.
    OffsetRect(&held, int16_t(localStart.h - handle.left + content.left), int16_t(localStart.v - handle.top + content.top));
    stc_drag.limit = held;
    Rect slop = held;
    InsetRect(&slop, -20, -20);
    RgnHandle region = NewRgn();
    Rect start = handle;
    OffsetRect(&start, content.left, content.top);
    RectRgn(region, &start);
    DragGrayRgn(region, stc_drag.start, &stc_drag.limit, &slop, axis, HandleDragOnFly);
    DisposeRgn(region);
    stc_drag.moved = nullptr;
}

bool Options3DDialogBuilt(int16_t chartType)
{
    switch (chartType) {
    case kChartType3DColumn:
    case kChartType3DLine:
    case kChartType3DRibbon:
    case kChartType3DScatter:
    case kChartType3DScatterLine:
    case kChartType3DWireFrame:
    case kChartTypeXYZSurfaceLine:
    case kChartTypeXYZSurfaceFill:
    case kChartTypeSurfaceLine:
    case kChartTypeSurfaceFill:
    case kChartTypeXYZContourLine:
    case kChartTypeContourLine:
    case kChartTypeXYZContourFill:
    case kChartTypeContourFill:
        return true;
    default:
        return false;
    }
}

// Items 1 and 3 store; any other item puts the snapshot back and returns 1. A result of 0 from bad
// input leaves the stored options unwritten. An empty more is skipped, and a false result from it
// counts as a storage failure.
int16_t Save3DOptionDialog(DialogDataHandle dialog, int16_t item, Handle snapshot, int16_t* shownStatus,
                           const Save3DItems& items, const std::function<bool()>& more)
{
    gl_transferItem = 1;
    if (item != 1 && item != 3) {
        RestoreOldChartFormat(snapshot, *shownStatus);
        return 1;
    }
    if (!CheckAllCounters(dialog))
        return 0;
    Options3dRec options{};
    bool failed = false;
    if (!Save3DBlock(dialog, &options, items.squareGrids, items.cornerBox, &failed))
        return failed ? StoreFailed(snapshot, *shownStatus) : 0;
    // SaveClipDataCheckbox works on the global record directly, so a copy is needed to undo it if
    // one of the writes below fails.
    const GeneralRec before = theGeneral;
    if (items.clipBox)
        SaveClipDataCheckbox(dialog, items.clipBox, items.regather);
    // The tests stop at the first failure: the options, then the dialog's own records, then the
    // general record. Whatever was already written is left to StoreFailed, which gets the
    // snapshot.
    if (SetFormatIfChanged(kPartOptions3d, 0, 0, &options, sizeof options) > 0 || (more && !more()) ||
        SetFormatIfChanged(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0) {
        theGeneral = before;
        return StoreFailed(snapshot, *shownStatus);
    }
    if (*shownStatus && (**dialog).changed == 0)
        *shownStatus = 0;
    return 1;
}

// Returns null when there is nothing to draw. The negative insets enlarge the erased area by
// erasedH at the sides and 7 above and below, so that handles reaching over the edge are wiped
// too.
const Rect* BeginHandleDiagram(DialogDataHandle dialog, int16_t item, const Rect* area, int16_t erasedH)
{
    const DialogItemRec* diagram = DialogItem(dialog, item);
    Rect common{};
    if (!diagram || (area && !SectRect(&diagram->rect, area, &common)))
        return nullptr;
    Rect erased = diagram->rect;
    InsetRect(&erased, int16_t(-erasedH), -7);
    EraseRect(&erased);
    return &diagram->rect;
}

// The order puts the box over the guide lines and the handles over both. The guides use whatever
// pen the caller has set, because PenNormal comes after them, and the pen is left normal on
// return.
void DrawHandleDiagram(const Rect& r, const Rect& guides, const Rect& box, const Rect* handles, int16_t count)
{
    MoveTo(r.left, guides.top);
    LineTo(r.right, guides.top);
    MoveTo(r.left, guides.bottom);
    LineTo(r.right, guides.bottom);
    MoveTo(guides.left, r.top);
    LineTo(guides.left, r.bottom);
    MoveTo(guides.right, r.top);
    LineTo(guides.right, r.bottom);
    Pattern light{}, black{};
    GetQDGlobalsLightGray(&light);
    GetQDGlobalsBlack(&black);
    FillRect(&box, &light);
    PenNormal();
    FrameRect(&box);
    for (int16_t k = 0; k < count; ++k)
        FillRect(&handles[k], &black);
}

// False means the text is not a number, and the counter keeps its value. A typed 130 with a high
// of 100 is stored as 100; the text itself is not rewritten here.
bool TypedPercent(DialogDataHandle dialog, int16_t item, double low, double high)
{
    double typed = 0;
    if (!TypedNumber(dialog, item, &typed))
        return false;
    if (const CounterHandle counter = CounterOf(dialog, item))
        (**counter).value = std::clamp(typed, low, high);
    return true;
}

void StepPercent(DialogDataHandle dialog, int16_t item, int16_t direction, double low, double high)
{
    if (const CounterHandle counter = CounterOf(dialog, item)) {
        // The fraction is dropped before stepping: from 33.7, up gives 34 and down gives 32. A
        // value that is not finite starts from low, and the second clamp holds the result at the
        // ends of the range. A direction of 0 counts as down.
        const double v = std::isfinite((**counter).value) ? std::clamp((**counter).value, low, high) : low;
        (**counter).value = std::clamp(std::trunc(v) + (direction > 0 ? 1 : -1), low, high);
    }
}
