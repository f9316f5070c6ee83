// Surface3D.cpp - the options of surface and wire-frame charts: what is drawn under and over a surface
// (a floor of contour fills or lines, skirts, contour lines on the top), the colour ramp, filled and
// coloured wire-frame cells, and the block every 3-D option dialog carries.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/DialogItems.h"

namespace {

constexpr int16_t kShow = 3;
// The contour dialog's items.
constexpr int16_t kLineSurfaceFill = 20, kRamp = 22, kFloorCaption = 23, kNoFloor = 24, kFloorLines = 25,
                  kFloorFills = 26, kContourCorner = 27, kSkirt = 28, kTopLines = 29, kContourClip = 30;
// Floor fills and floor lines are two separate bits, although the dialog offers one choice out of
// three. "No floor" has no bit of its own: it is the state in which both are clear.
constexpr uint32_t kFlagLineSurfaceFill = 0x10, kFlagFloorFills = 0x20, kFlagFloorLines = 0x40, kFlagSkirt = 0x100,
                   kFlagTopLines = 0x200;
// The wire frame's items and flags (part 92).
constexpr int16_t kFillCells = 20, kWireCorner = 21, kColorByValue = 22, kWireRamp = 23;
constexpr uint16_t kWireFill = 0x4000, kWireByValue = 0x2000;

// The click procedures are handed only a dialog, an item and a click, so the window and the Show
// status are kept here. The dialog functions at the end of the file set both before the dialog
// runs.
DocWindow stc_contourWindow = 0, stc_wireWindow = 0;
int16_t stc_contourShown = 0, stc_wireShown = 0;

bool LineSurface(int16_t type) { return type == kChartTypeSurfaceLine || type == kChartTypeXYZSurfaceLine; }

// A line surface has a ramp only for its floor of contour fills.
void FollowFloorWithRamp(DialogDataHandle dialog)
{
    // For fill surfaces nothing happens here, so the ramp item keeps whatever state it already
    // has.
    if (LineSurface(theChartType))
        SetItemLive(dialog, kRamp, ItemValueOf(dialog, kFloorFills) != 0);
}

void EnableFloors(DialogDataHandle dialog)
{
    // The caption goes dead together with the three buttons, so the whole floor group follows the
    // skirt box.
    const bool floors = ItemValueOf(dialog, kSkirt) == 0;
    for (int16_t n : {kNoFloor, kFloorLines, kFloorFills, kFloorCaption})
        SetItemLive(dialog, n, floors);
}

void InitFloorOptions(DialogDataHandle dialog, uint32_t flags)
{
    // Fills win when a stored record has both bits: flags 0x60 select kFloorFills, 0x40 selects
    // kFloorLines and 0 selects kNoFloor. Exactly one button is therefore on after the loop.
    const int16_t on = (flags & kFlagFloorFills) ? kFloorFills : (flags & kFlagFloorLines) ? kFloorLines : kNoFloor;
    for (int16_t n : {kNoFloor, kFloorLines, kFloorFills})
        SetItemValue(dialog, n, n == on ? 1 : 0);
}

void SaveFloorOptions(DialogDataHandle dialog, uint32_t* flags)
{
    FlagFromBox(dialog, kFloorLines, flags, kFlagFloorLines);
    FlagFromBox(dialog, kFloorFills, flags, kFlagFloorFills);
}

// Makes the three floor buttons behave as a radio group: the clicked item gets 1 and the other two
// 0. The ramp is updated last because it reads the new value of kFloorFills.
int16_t FloorOptionsClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click)) {
        for (int16_t n : {kNoFloor, kFloorLines, kFloorFills})
            SetItemValue(dialog, n, n == item ? 1 : 0);
        FollowFloorWithRamp(dialog);
    }
    return 1;
}

int16_t SkirtClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 0;
    if (ItemValueOf(dialog, kSkirt)) {   // skirts are drawn instead of a floor
        for (int16_t n : {kNoFloor, kFloorLines, kFloorFills})
            SetItemValue(dialog, n, n == kNoFloor ? 1 : 0);
    }
    // Both calls read item values, so they come after the floor has been reset. Ticking the skirt
    // on a line surface clears kFloorFills, and the ramp goes dead with it.
    EnableFloors(dialog);
    FollowFloorWithRamp(dialog);
    return 0;
}

int16_t ColorByValueClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click))
        SetItemLive(dialog, kWireRamp, ItemValueOf(dialog, kColorByValue) != 0);
    return 1;
}

void InitColorByValue(DialogDataHandle dialog, int16_t item, uint16_t flags)
{
    // The result of the checkbox setup serves as the box's state, so the ramp opens live only when
    // the 0x2000 bit is set, the same rule ColorByValueClick applies later.
    SetItemLive(dialog, kWireRamp, GenericCheckboxInit(dialog, item, flags, kWireByValue) != 0);
}

int16_t Contour3DShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Show goes through the same save function as OK, so what is previewed and what is stored come
    // from one path.
    return OptionShowClick(dialog, item, click, stc_contourWindow, &stc_contourShown, SaveContour3DOptionsDialog, 0);
}

int16_t WireFrame3DShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_wireWindow, &stc_wireShown, SaveWireFrame3DOptionsDialog, 0);
}

int16_t ContourTitleIndex(DocWindow window, int16_t level)
{
    switch (SelectedChartType(window, level)) {
    case kChartTypeSurfaceLine: return 78;
    case kChartTypeSurfaceFill: return 79;
    case kChartTypeXYZSurfaceLine: return 80;
    case kChartTypeXYZSurfaceFill: return 81;
    default: return 0;
    }
}

}  // namespace

int16_t InitContour3DOptionsDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(Contour3DShowButtonClick);
    for (int16_t n : {kNoFloor, kFloorLines, kFloorFills})
        DialogItem(dialog, n)->clickProc = ProcedureID(FloorOptionsClick);
    DialogItem(dialog, kSkirt)->clickProc = ProcedureID(SkirtClick);
    DialogItem(dialog, kRamp)->clickProc = ProcedureID(RampClick);
    Options3dRec options{};
    // Fills options from the stored 3-D settings; the corner checkbox below reads its flags, so
    // this has to succeed first.
    if (!Init3DBlock(dialog, &options, true))
        return 0;
    GenericCheckboxInit(dialog, kContourCorner, int32_t(options.flags), int32_t(kOpt3dTicksOnOuterEdge));
    FreeContourOptionsRec contour{};
    if (GetFormat(kPartFreeContourOptions, 0, 0, &contour, sizeof contour) > 0)
        return 0;
    const uint32_t flags = uint32_t(contour.contourFlags);
    InitFloorOptions(dialog, flags);
    if ((flags & kFlagFloorFills) && (flags & kFlagFloorLines))
        (**dialog).changed = 1;   // OK keeps the bit of the floor shown only: a change to report
    GenericCheckboxInit(dialog, kSkirt, int32_t(flags), int32_t(kFlagSkirt));
    // Reads the skirt box, so it must follow that box's setup.
    EnableFloors(dialog);
    GenericCheckboxInit(dialog, kTopLines, int32_t(flags), int32_t(kFlagTopLines));
    // A line surface can use neither of these boxes, but their values are still loaded. The save
    // writes both bits back from the boxes without looking at the chart type, so a box left unset
    // could lose a stored bit.
    if (LineSurface(theChartType)) {
        SetItemLive(dialog, kLineSurfaceFill, false);
        SetItemLive(dialog, kTopLines, false);
    }
    FollowFloorWithRamp(dialog);
    GenericCheckboxInit(dialog, kLineSurfaceFill, int32_t(flags), int32_t(kFlagLineSurfaceFill));
    // Clipping lives in the general record, not the contour record. That is why its item is passed
    // in Save3DItems and is absent from the save function's own block of flags.
    GenericCheckboxInit(dialog, kContourClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    return 1;
}

int16_t SaveContour3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    // The shared 3-D save deals with the common block, and the lambda adds the contour record. The
    // lambda answers false when its read or its store fails.
    return Save3DOptionDialog(dialog, item, snapshot, &stc_contourShown,
                              Save3DItems{true, kContourCorner, kContourClip, true}, [&] {
        FreeContourOptionsRec contour{};
        if (GetFormat(kPartFreeContourOptions, 0, 0, &contour, sizeof contour) > 0)
            return false;
        // Starts from the flags as stored, so bits that have no box in this dialog survive the
        // save.
        uint32_t flags = uint32_t(contour.contourFlags);
        SaveFloorOptions(dialog, &flags);
        FlagFromBox(dialog, kLineSurfaceFill, &flags, kFlagLineSurfaceFill);
        FlagFromBox(dialog, kSkirt, &flags, kFlagSkirt);
        FlagFromBox(dialog, kTopLines, &flags, kFlagTopLines);
        contour.contourFlags = int32_t(flags);
        return SetFormatIfChanged(kPartFreeContourOptions, 0, 0, &contour, sizeof contour) <= 0;
    });
}

void DisposeContour3DOptionsDialog(DialogDataHandle dialog)
{
    Dispose3DBlock();
    // The item may be missing or may have no control, so both are tested before the control's
    // reference is set to 0.
    if (const DialogItemRec* diagram = DialogItem(dialog, 8); diagram && diagram->control)
        SetControlReference(diagram->control, 0);
}

int16_t InitWireFrame3DOptionsDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(WireFrame3DShowButtonClick);
    DialogItem(dialog, kWireRamp)->clickProc = ProcedureID(RampClick);
    DialogItem(dialog, kColorByValue)->clickProc = ProcedureID(ColorByValueClick);
    // The wire-frame options are a bare 16-bit word rather than a structure, so the flags are read
    // straight into it.
    uint16_t wire = 0;
    if (GetFormat(kPartOptions3dWireFrame, 0, 0, &wire, sizeof wire) > 0)
        return 0;
    Options3dRec options{};
    if (!Init3DBlock(dialog, &options, true))
        return 0;
    GenericCheckboxInit(dialog, kFillCells, wire, kWireFill);
    InitColorByValue(dialog, kColorByValue, wire);
    GenericCheckboxInit(dialog, kWireCorner, int32_t(options.flags), int32_t(kOpt3dTicksOnOuterEdge));
    return 1;
}

int16_t SaveWireFrame3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    // The wire frame has no clipping box, hence the 0 where the contour dialog passes its item.
    return Save3DOptionDialog(dialog, item, snapshot, &stc_wireShown, Save3DItems{true, kWireCorner, 0, false}, [&] {
        uint16_t wire = 0;
        if (GetFormat(kPartOptions3dWireFrame, 0, 0, &wire, sizeof wire) > 0)
            return false;
        // FlagFromBox works on 32 bits, so the word is widened and narrowed again. Both flags lie
        // in the low 16 bits, so nothing is lost: 0x2000 with the fill box ticked and the colour
        // box cleared becomes 0x4000.
        uint32_t flags = wire;
        FlagFromBox(dialog, kFillCells, &flags, kWireFill);
        FlagFromBox(dialog, kColorByValue, &flags, kWireByValue);
        wire = uint16_t(flags);
        return SetFormatIfChanged(kPartOptions3dWireFrame, 0, 0, &wire, sizeof wire) <= 0;
    });
}

void DisposeWireFrame3DOptionsDialog(DialogDataHandle) { Dispose3DBlock(); }

int16_t Contour3DOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    // The window and the cleared Show status must be in place before the dialog runs, because the
    // setup and click procedures read them and receive no window themselves.
    stc_contourWindow = window;
    gl_currentChartWindow = window;
    stc_contourShown = 0;
    return RunOptionDialog(InitContour3DOptionsDialog, SaveContour3DOptionsDialog, DisposeContour3DOptionsDialog,
                           kContour3DOptionsDialog, level, window, ContourTitleIndex(window, level),
                           &stc_contourShown);
}

int16_t WireFrame3DOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    stc_wireWindow = window;
    gl_currentChartWindow = window;
    stc_wireShown = 0;
    return RunOptionDialog(InitWireFrame3DOptionsDialog, SaveWireFrame3DOptionsDialog, DisposeWireFrame3DOptionsDialog,
                           kWireFrame3DOptionsDialog, level, window, 33, &stc_wireShown);
}
