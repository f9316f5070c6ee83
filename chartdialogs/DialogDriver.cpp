// DialogDriver.cpp - the chart option dialog driver: snapshot, title, modal loop, change test.
#include "chartdialogs/DialogDriver.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/AxisTitles.h"
#include "core/ResourceStrings.h"
#include "framework/Alerts.h"
#include "framework/DialogDescription.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/MenuBar.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

// Runs an option dialog from opening to closing around a byte copy of the chart's format list.
// DoDialog makes the selected chart current at chart level, opens the window, takes the copy, lets
// the init procedure fill the items, then loops on RunDialog until EndDialog reports that the save
// procedure accepted. Save procedures can put the copy back, StoreFailed finds it through a small
// stack of running snapshots, and CompareForChange holds the final list against it. Results travel
// through the shared gl_ globals, so gl_currentLevel must be set before DoDialog, as
// RunOptionDialog does.
int16_t gl_currentLevel = kDialogLevelChart;
int16_t gl_currentOrientation = 1;
int16_t gl_currentAxis = 1;
int16_t gl_thingsHaveChanged = 0;
int16_t gl_transferItem = 0;
int16_t gl_transferDestination = 0;
int16_t gl_is3D = 0;
WindowRef gl_theWindow = 0;
DocWindow gl_currentChartWindow = 0;
uint8_t theRuler[30] = {};
int16_t saveOldChartID = -1;
int16_t ResIDs[10] = {};

namespace {

constexpr int16_t kItemFlagDisabledBit = 0x02;

// The snapshots of the option dialogs running, innermost last.
Handle stc_snapshots[10];
int16_t stc_snapshotCount = 0;

// Keeps a dialog's snapshot for StoreFailed while the dialog runs.
struct RunningSnapshot {
    explicit RunningSnapshot(Handle snapshot)
    {
        // Past ten dialogs the count still grows but nothing is stored, so the count stays in step
        // with the destructors.
        if (stc_snapshotCount < 10)
            stc_snapshots[stc_snapshotCount] = snapshot;
        ++stc_snapshotCount;
    }
    // Pops the entry on whichever return DoDialog takes; the handle itself is disposed by
    // DoDialog.
    ~RunningSnapshot() { --stc_snapshotCount; }
};
constexpr size_t kRulerOffset = 98;   // the ruler bytes of a window state record

// The titles that name an axis or a plane: on a three-dimensional chart they say so first.
bool Takes3DPrefix(int16_t index)
{
    // For example, title 41 takes the prefix while title 36 does not.
    return index == 6 || index == 10 || index == 11 || index == 12 || index == 37 || (index >= 40 && index <= 58);
}

// The dialog slot of the toolkit's open-dialog count, kept inside ResIDs.
int16_t DepthSlot()
{
    // Clamped to the ten slots of ResIDs: -1 gives slot 0 and 12 gives slot 9.
    return gSavedDataCnt < 0 ? 0 : gSavedDataCnt > 9 ? 9 : gSavedDataCnt;
}

// A focused field that cannot be typed into (disabled, or its control inactive) gives the focus up.
void DropFocusFromDisabledField(WindowRef window, DialogDataHandle data)
{
    ControlRef focus = 0;
    if (GetKeyboardFocus(window, &focus) != noErr || !focus)
        return;
    ControlID id{};
    GetControlID(focus, &id);
    // Item controls carry their item number, or 1000 more (the toolkit's numbering of nib controls).
    const DialogItemRec* item = DialogItem(data, int16_t(id.id > 1000 ? id.id - 1000 : id.id));
    if (!item || (item->kind != kItemEditText && item->kind != kItemCounter))
        return;
    if ((item->flags & kItemFlagDisabledBit) || !IsControlActive(focus))
        ClearKeyboardFocus(window);
}

}  // namespace

Handle SaveOldChartFormat()
{
    if (!theFormatList)
        return Handle();
    const Size size = GetHandleSize(theFormatList);
    if (size <= 0)
        return Handle();
    Handle copy = NewHandle(size);
    if (!copy)
        return Handle();
    std::memcpy(*copy, *theFormatList, size_t(size));
    // Set only once the copy exists, so a failed attempt leaves the earlier id alone.
    // RestoreOldChartFormat uses it to find the chart the copy belongs to.
    saveOldChartID = theChartID;
    return copy;
}

void RestoreOldChartFormat(Handle snapshot, int16_t dirty)
{
    if (!snapshot)
        return;
    // The snapshot belongs to the chart current when it was taken; a chart gone since is left alone.
    if (saveOldChartID != theChartID && SetFormatGlobals(saveOldChartID) != noErr)
        return;
    if (!theFormatList)
        return;
    const Size size = GetHandleSize(snapshot);
    // The list may have grown or shrunk since the copy. If it cannot be resized it is left
    // unrestored instead of being overrun or partly copied.
    if (GetHandleSize(theFormatList) != size) {
        SetHandleSize(theFormatList, size);
        if (MemError() != noErr || GetHandleSize(theFormatList) != size)
            return;
    }
    std::memcpy(*theFormatList, *snapshot, size_t(size));
    // Needed after a Show: the bytes are the old ones again, but what was built from the edited
    // settings is not.
    if (dirty)
        FilthifyFormat(theFormatList);
}

Handle RunningDialogSnapshot()
{
    // With eleven dialogs running the innermost has no slot, so the answer is null, not an outer
    // dialog's snapshot.
    if (stc_snapshotCount <= 0 || stc_snapshotCount > 10)
        return Handle();
    return stc_snapshots[stc_snapshotCount - 1];
}

int16_t StoreFailed(Handle snapshot, int16_t shownStatus)
{
    OKAlert(kMsgStoreFailed);
    RestoreOldChartFormat(snapshot ? snapshot : RunningDialogSnapshot(), shownStatus);
    return 0;
}

OSErr SetFormatIfChanged(int16_t partId, int16_t series, int16_t category, const void* buffer, int32_t size)
{
    // The stack buffer bounds the comparison; a record of any other size goes straight to
    // SetFormat.
    if (size > 0 && size <= kFormatMaxRead) {
        char stored[kFormatMaxRead];
        // A missing record reads as its default: writing that default back would only add the record.
        const OSErr read = GetFormat(partId, series, category, stored, size);
        if ((read == noErr || read == kChartDefaulted) && std::memcmp(stored, buffer, size_t(size)) == 0)
            return noErr;
    }
    return SetFormat(partId, series, category, buffer, size);
}

int16_t CompareForChange(Handle a, Handle b)
{
    // A null handle counts as size 0, so null and an empty handle compare as equal.
    const Size size = a ? GetHandleSize(a) : 0;
    if (size != (b ? GetHandleSize(b) : 0))
        return 1;
    if (size == 0)
        return 0;
    return std::memcmp(*a, *b, size_t(size)) != 0 ? 1 : 0;
}

void FixSubordinateDialogLocation()
{
    if (!gl_theWindow || !IsValidWindowRef(gl_theWindow))
        return;
    Rect port{};
    GetWindowPortBounds(gl_theWindow, &port);
    Rect content{};
    GetWindowBounds(gl_theWindow, kWindowContentRgn, &content);
    // Content bounds give the position on screen, port bounds the size; right and bottom serve as
    // width and height while the port's origin is 0,0.
    const int32_t centreH = content.left + port.right / 2;
    const int32_t centreV = content.top + port.bottom / 2;
    // DoDialog must have stored the dialog id in this slot before calling.
    const int16_t dialogId = ResIDs[DepthSlot()];
    Handle resource = GetResource(kDialogDescResType, dialogId);
    if (!resource)
        return;
    DialogDescription description;
    std::string error;
    const bool readable = ReadDialogDescription(reinterpret_cast<const uint8_t*>(*resource),
                                                size_t(GetHandleSize(resource)), false, &description, &error);
    ReleaseResource(resource);
    if (!readable)
        return;
    // With the window's middle at 500 across and 300 down, a dialog 300 wide and 200 high gets top
    // 300 - 100 - 8 = 192 and left 350.
    int32_t top = centreV - description.height / 2 - 8;
    const int32_t left = centreH - description.width / 2;
    if (top < GetMBarHeight())
        top = GetMBarHeight();
    SetDialogCorner(dialogId, Point{int16_t(top), int16_t(left)});
}

int16_t EndDialog(int16_t item, DialogDataHandle dialog, DialogSaveProc* save, DialogDisposeProc* dispose,
                  Handle snapshot)
{
    // A null save procedure accepts any item. On refusal dispose is skipped, so what the dialog
    // set up is still there for the next turn of the loop.
    if (save && !save(dialog, item, snapshot))
        return 0;
    if (dispose)
        dispose(dialog);
    return 1;
}

void OptionDialogTitle(int16_t titleIndex, unsigned char* out, int16_t dialogWidth)
{
    out[0] = 0;
    unsigned char title[256] = {};
    QVGetIndString(title, kOptionTitleList, titleIndex);
    if (gl_is3D != 1 && theChartType == kChartTypeSpider && (titleIndex == 6 || titleIndex == 10)) {
        SpiderDialogTitle(title, titleIndex, dialogWidth, out);
        return;
    }
    if (gl_is3D == 1 && Takes3DPrefix(titleIndex)) {
        unsigned char prefix[256] = {};
        QVGetIndString(prefix, kOptionTitleList, kOptionTitle3DPrefix);
        // A joined title longer than 255 bytes keeps what fits of the prefix and the title.
        const size_t n = std::min<size_t>(255, size_t(prefix[0]) + title[0]);
        std::memcpy(out + 1, prefix + 1, prefix[0]);
        // A prefix of 10 bytes and a title of 250 give n = 255, so 245 title bytes are copied. n
        // is never below the prefix length, so the difference cannot go negative.
        std::memcpy(out + 1 + prefix[0], title + 1, n - prefix[0]);
        out[0] = uint8_t(n);
        return;
    }
    std::memcpy(out, title, size_t(title[0]) + 1);
}

int16_t DoDialog(DialogInitProc* init, DialogSaveProc* save, DialogDisposeProc* dispose, int16_t dialogId,
                 int16_t topLevel, DocWindow chartWindow, int16_t titleIndex)
{
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    // The shared exit for a dialog that did not run: RunOptionDialog passes the 0 in
    // gl_transferDestination on to its caller.
    auto giveUp = [&] {
        gl_transferDestination = 0;
        SetPort(savedPort);
        return int16_t(0);
    };
    if (topLevel == 1)
        gl_transferItem = 0;
    // A nested dialog keeps the current format list, gl_is3D and ruler bytes as its caller left
    // them.
    if (gl_currentLevel == kDialogLevelChart) {
        const int16_t chartId = GetSelectedChart(chartWindow);
        if (chartId == -1 || SetFormatGlobals(chartId) != noErr)
            return giveUp();
        gl_is3D = (theGeneral.flags & kGeneralFlag3D) ? 1 : 0;
        if (WStateHandle state = GetWindowState(chartWindow))
            std::memcpy(theRuler, reinterpret_cast<const uint8_t*>(*state) + kRulerOffset, sizeof theRuler);
    }
    ResIDs[DepthSlot()] = dialogId;
    if (topLevel == 0)
        FixSubordinateDialogLocation();
    WindowRef window = 0;
    if (!GetADialog(dialogId, &window, 0) || !window)
        return giveUp();
    if (topLevel == 1)
        gl_theWindow = window;
    DialogDataHandle data = GetDialogData(window);
    // Taken before init runs, so anything init writes can be undone and counts in the final
    // comparison.
    Handle snapshot = SaveOldChartFormat();
    if (!snapshot || !data) {
        DisposeHandle(snapshot);
        CloseADialog(window);
        return giveUp();
    }
    RunningSnapshot running(snapshot);
    // Dispose is not called on this path, so an init procedure that fails must first release what
    // it set up.
    if (init && !init(data)) {
        DisposeHandle(snapshot);
        CloseADialog(window);
        return giveUp();
    }
    unsigned char title[256] = {};
    OptionDialogTitle(titleIndex, title, (**data).dialogWidth);
    if (title[0])
        QVIntlSetWTitle(window, title);
    ShowADialog(window);
    DropFocusFromDisabledField(window, data);
    int16_t item = 0;
    for (;;) {
        RunDialog(window);
        // Tested before data is dereferenced below, since the dialog may no longer exist.
        if (GetDialogData(window) != data) {
            // The loop ended with the dialog gone (input ran out): nothing of it is kept.
            RestoreOldChartFormat(snapshot, 0);
            DisposeHandle(snapshot);
            return giveUp();
        }
        item = (**data).endItem;
        if (EndDialog(item, data, save, dispose, snapshot))
            break;
    }

    int16_t result = item;
    // Must run before the snapshot and the window go. Show clears the changed mark, so OK straight
    // after it gives 2 even though the list differs from the snapshot.
    if (!CompareForChange(snapshot, theFormatList) || (**data).changed == 0)
        result = 2;
    DisposeHandle(snapshot);
    CloseADialog(window);
    if (gl_transferItem == 1)
        gl_transferDestination = 1;
    SetPort(savedPort);
    return result;
}

int16_t GenericCheckboxInit(DialogDataHandle dialog, int16_t item, int32_t value, int32_t mask)
{
    const int16_t on = (value & mask) != 0 ? 1 : 0;
    SetItemValue(dialog, item, on);
    return on;
}

void ShowFromOptionDialog(DialogDataHandle dialog, int16_t item, DocWindow chartWindow, int16_t* shownStatus,
                          DialogSaveProc* save, bool always)
{
    Show_Watch();
    // No snapshot is passed, so a failing save falls back on the running dialog's own in
    // StoreFailed.
    const bool saved = save(dialog, item, Handle()) != 0;
    const bool shown = saved && ShowTheChart(chartWindow);
    if (shown || always) {
        *shownStatus = 1;
        (**dialog).changed = 0;
    }
    Stop_Watch(0);
    if (gl_theWindow)
        SetPortWindowPort(gl_theWindow);
}

int16_t RunOptionDialog(DialogInitProc* init, DialogSaveProc* save, DialogDisposeProc* dispose, int16_t dialogId,
                        int16_t level, DocWindow chartWindow, int16_t titleIndex, const int16_t* shownStatus)
{
    gl_currentLevel = level;
    gl_thingsHaveChanged = 0;
    const int16_t result = DoDialog(init, save, dispose, dialogId, level != kDialogLevelNested ? 1 : 0, chartWindow,
                                    titleIndex);
    // Result 2 with the mark set covers Cancel after a Show: the list is back as it was, but the
    // chart was drawn from settings now undone.
    if (result == 1 || (result == 2 && *shownStatus))
        gl_thingsHaveChanged = 1;
    return gl_transferDestination == 1 ? (gl_thingsHaveChanged ? 1 : 0) : gl_transferDestination;
}
