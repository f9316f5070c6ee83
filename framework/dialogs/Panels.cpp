// Panels.cpp - the panel list: its flipper, its entries and the panel a dialog shows.
#include "framework/dialogs/Panels.h"

#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogClass.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <map>
#include <vector>

// Runs dialogs that show one panel at a time out of a list. GetAPanelDialog opens the window and
// enters the first panel; a later switch saves and exits the old panel before it enters the new
// one, and a refusal to save or exit keeps the old one. CallPanel passes each message to the
// list's own procedure or to DefPanelProc. The main data's currentPanel holds the shown index or a
// marker for none. Items of panels that were left are kept until CloseAPanelDialog disposes of
// them.
int16_t PanelCount(PanelListHandle panels)
{
    if (!panels || !IsValidHdl(Handle(panels)))
        return 0;
    const Size size = GetHandleSize(Handle(panels));
    if (size < Size(kPanelListHeaderSize))
        return 0;
    const int16_t count = (**panels).count;
    // The block must hold as many entries as count claims. A list that fails counts as empty, so
    // PanelEntryOf answers null for every index.
    if (count < 0 || size < Size(kPanelListHeaderSize + size_t(count) * kPanelEntrySize))
        return 0;
    return count;
}

// The pointer leads into the handle's block and holds only until that block moves; look it up
// again after calls that may move memory.
PanelEntry* PanelEntryOf(PanelListHandle panels, int16_t index)
{
    if (index < 0 || index >= PanelCount(panels))
        return nullptr;
    return &(**panels).entries[0] + index;
}

DialogDataHandle GetCurrentPanelData(WindowRef window)
{
    DialogDataHandle data = GetDialogData(window);
    if (!data || !(**data).isPanelDialog)
        return nullptr;
    // An index outside the list, such as a marker for no panel, ends as a null entry here.
    PanelEntry* entry = PanelEntryOf(PanelListHandle((**data).panels), (**data).currentPanel);
    if (!entry || !entry->items || !IsValidHdl(entry->items))
        return nullptr;
    return DialogDataHandle(entry->items);
}

// ---- Panel dialogs -----------------------------------------------------------------------------------

DialogDataHandle mainDialogData;

namespace {

// Items of panels left while their dialog is open, by the main data's handle id.
std::map<uint32_t, std::vector<Handle>>& RetiredPanels()
{
    static std::map<uint32_t, std::vector<Handle>> retired;
    return retired;
}

DialogDataHandle MainData(WindowRef window)
{
    DialogDataHandle data = GetDialogData(window);
    return data && (**data).isPanelDialog ? data : nullptr;
}

// Answers 0 when there is no panel dialog or no such entry, which callers take as a refusal.
int16_t CallPanel(WindowRef window, int16_t message, int16_t index)
{
    DialogDataHandle data = MainData(window);
    if (!data)
        return 0;
    PanelListHandle panels((**data).panels);
    if (!PanelEntryOf(panels, index))
        return 0;
    PanelProc* proc = ProcedureOf<PanelProc>((**panels).panelProc);
    if (!proc)
        proc = DefPanelProc;
    // The list is locked because the procedure gets a pointer into it. The earlier state is put
    // back instead of a plain unlock, so a nested call does not undo an outer lock.
    const SignedByte state = HGetState(Handle(panels));
    HLock(Handle(panels));
    const int16_t answer = proc(window, message, PanelEntryOf(panels, index));
    if (IsValidHdl(Handle(panels)))
        HSetState(Handle(panels), state);
    return answer;
}

// Turns the markers from kPanelNotEntered upward into -1, so callers need to test only for a
// negative value.
int16_t ShownPanel(DialogDataHandle data)
{
    return data && (**data).currentPanel < kPanelNotEntered ? (**data).currentPanel : -1;
}

}  // namespace

int16_t GetAPanelDialog(int16_t dialogNumber, PanelListHandle panels, int16_t first, int16_t flag, WindowRef* out)
{
    WindowRef window = 0;
    if (out)
        *out = 0;
    if (!GetADialog(dialogNumber, &window, flag))
        return 0;
    if (out)
        *out = window;
    DialogDataHandle data = GetDialogData(window);
    mainDialogData = data;
    if (panels && PanelCount(panels) >= 0 && GetHandleSize(Handle(panels)) >= Size(kPanelListHeaderSize)) {
        if (!(**panels).clickProc)
            (**panels).clickProc = ProcedureID(DefClickItemProc);
        // Each item gets the list's click procedure, which is how clicks on the main items reach
        // DefClickItemProc when the list names none.
        for (int16_t i = 1; i <= (**data).itemCount; ++i)
            DialogItem(data, i)->clickProc = (**panels).clickProc;
    }
    (**data).isPanelDialog = 1;
    (**data).panels = Handle(panels);
    (**data).currentPanel = kPanelNotEntered;
    SelectItemOfTabControl(data, 3, first);
    // The answer is that of EnterPanel, so 0 with a window in out means that the dialog opened but
    // its first panel was not entered.
    return EnterPanel(window, first);
}

int16_t EnterPanel(WindowRef window, int16_t index)
{
    DialogDataHandle data = MainData(window);
    if (!data)
        return 0;
    // Read before the call, as it tells the first entry from a later switch.
    const uint8_t previous = (**data).currentPanel;
    HidePen();
    const int16_t accepted = CallPanel(window, kPanelEnter, index);
    ShowPen();
    // The panel's procedure may have closed the dialog, so the data is tested before it is
    // written.
    if (!IsValidHdl(Handle(data)))
        return 0;
    if (accepted) {
        (**data).currentPanel = uint8_t(index);
        // The first panel is focused by ShowADialog; later ones here.
        if (previous != kPanelNotEntered)
            if (DialogDataHandle panel = GetCurrentPanelData(window))
                SelectFirstTextItem(panel);
    } else {
        (**data).currentPanel = kNoPanelShown;
    }
    return (**data).currentPanel < kPanelNotEntered ? 1 : 0;
}

int16_t ExitPanel(WindowRef window)
{
    DialogDataHandle data = MainData(window);
    const int16_t shown = ShownPanel(data);
    if (shown < 0)
        return 1;
    if (CallPanel(window, kPanelExit, shown)) {
        if (PanelEntry* entry = PanelEntryOf(PanelListHandle((**data).panels), shown)) {
            // The items are set aside, not disposed of, because the window's controls may still
            // use them. With the entry emptied, DefPanelProc builds new items at the next entry.
            if (entry->items)
                RetiredPanels()[data.Id()].push_back(entry->items);
            entry->items = nullptr;
        }
        (**data).currentPanel = kNoPanelShown;
        dialogTrashed = 1;
    }
    return ShownPanel(data) < 0 ? 1 : 0;
}

int16_t SavePanel(WindowRef window)
{
    const int16_t shown = ShownPanel(MainData(window));
    // With no panel shown there is nothing to save, which counts as success and lets the dialog
    // end.
    return shown < 0 ? 1 : CallPanel(window, kPanelSave, shown);
}

int16_t RevertPanel(WindowRef window)
{
    const int16_t shown = ShownPanel(MainData(window));
    return shown < 0 ? 1 : CallPanel(window, kPanelRevert, shown);
}

int16_t DefPanelProc(WindowRef window, int16_t message, PanelEntry* entry)
{
    if (!entry)
        return 0;
    if (message == kPanelEnter) {
        // Items already in the entry are used again, so a repeated enter message does not build a
        // second set.
        if (!entry->items) {
            DialogDataHandle items = GetItems(window, entry->paneID);
            entry->items = Handle(items);
        }
        if (entry->items)
            (**DialogDataHandle(entry->items)).running = 1;
        return 1;
    }
    if (message == kPanelExit) {
        ClearKeyboardFocus(window);
        if (entry->items)
            (**DialogDataHandle(entry->items)).running = 0;
        return 1;
    }
    return 0;
}

int16_t DefClickItemProc(DialogDataHandle data, int16_t n, ClickRec* click)
{
    if (!data || !click)
        return 1;
    const WindowRef window = click->window ? click->window : (**data).window;
    if (n == 1 || n == 2) {
        // Item 1 leaves only if both the save and the exit are accepted. For item 2 the comma
        // drops the answer of RevertPanel, so the exit alone decides.
        const bool left = n == 1 ? SavePanel(window) && ExitPanel(window) : (RevertPanel(window), ExitPanel(window));
        if (!IsValidHdl(Handle(data)))
            return 1;
        // A default or exit button's hit has already ended the dialog: a refusal keeps it running.
        (**data).running = left ? 0 : 1;
        if (left)
            (**data).endItem = n;
    } else if (n == 3) {
        if (!GenericPopupClick(data, 3, click))
            return 1;
        const int16_t v = int16_t(DialogItem(data, 3)->value);
        // The popup counts from 1 and panels from 0, so value 3 means panel 2. Choosing the shown
        // panel again changes nothing, and EnterPanel runs only after the old panel has been saved
        // and left.
        if (v - 1 != ShownPanel(data) && SavePanel(window) && ExitPanel(window)) {
            EnterPanel(window, int16_t(v - 1));
            SelectItemOfTabControl(data, 3, int16_t(v - 1));
        }
        SetItemValue(data, 3, v);
    }
    return 1;
}

int16_t CloseAPanelDialog(WindowRef window)
{
    DialogDataHandle data = MainData(window);
    if (!data)
        return CloseADialog(window);
    // Read now, because the data may not outlast CloseADialog.
    const int16_t endItem = (**data).endItem;
    std::vector<Handle> owned = RetiredPanels()[data.Id()];
    // The record is dropped while the id still belongs to this dialog; a later handle with the
    // same id would otherwise inherit these items.
    RetiredPanels().erase(data.Id());
    PanelListHandle panels((**data).panels);
    for (int16_t i = 0; i < PanelCount(panels); ++i) {
        PanelEntry* entry = PanelEntryOf(panels, i);
        if (entry->items)
            owned.push_back(entry->items);
        // Once in owned, the items leave the entry, so each set has one owner and the list can
        // serve another dialog.
        entry->items = nullptr;
        DeleteHandle(entry->workData);
        PanelEntryOf(panels, i)->workData = nullptr;
    }
    // The window and its controls go first, with every handler that serves the panels' items.
    CloseADialog(window);
    for (Handle items : owned)
        DisposeItems(DialogDataHandle(items));
    if (mainDialogData == data)
        mainDialogData = nullptr;
    return endItem;
}

int16_t DoPanelOK(WindowRef window, DialogDataHandle data)
{
    if (!data)
        return 0;
    // The handle is tested last, since saving or leaving the panel may have disposed of the data.
    if (SavePanel(window) && ExitPanel(window) && IsValidHdl(Handle(data))) {
        (**data).endItem = 1;
        (**data).running = 0;
        return 1;
    }
    return 0;
}

namespace {

int16_t EndPanelDialog(WindowRef window, int16_t endItem)
{
    DialogDataHandle data = mainDialogData;
    if (!data || !IsValidHdl(Handle(data)) || !window)
        return 0;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    // The main dialog's data stands in as the window's class data while the panel is saved and
    // left, because both calls look their data up by window. The former value goes back
    // afterwards.
    const Handle saved = (**state).classData;
    (**state).classData = Handle(data);
    int16_t ended = 0;
    if (SavePanel(window) && ExitPanel(window)) {
        (**data).endItem = endItem;
        (**data).running = 0;
        ended = 1;
    }
    // Looked up again, as the window may have gone during those calls; then there is nothing to
    // restore.
    if ((state = GetWindowState(window)))
        (**state).classData = saved;
    return ended;
}

}  // namespace

int16_t PanelOK(WindowRef window) { return EndPanelDialog(window, 1); }
int16_t PanelCancel(WindowRef window) { return EndPanelDialog(window, 2); }

void SetPanelMenu(int16_t index)
{
    // Panel index 0 is the popup's value 1. Only the shown value is set; no panel is entered or
    // left.
    if (mainDialogData && IsValidHdl(Handle(mainDialogData)))
        SetItemValue(mainDialogData, 3, int16_t(index + 1));
}

int16_t SetPaneltem(int16_t item, int16_t enable)
{
    if (mainDialogData && IsValidHdl(Handle(mainDialogData)))
        EnableAnItem(mainDialogData, item, enable);
    return 1;
}

// Stops the dialog without saving or leaving the shown panel, and endItem keeps its value.
int16_t KillPanel()
{
    if (mainDialogData && IsValidHdl(Handle(mainDialogData)))
        (**mainDialogData).running = 0;
    return 1;
}
