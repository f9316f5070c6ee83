// Panels.cpp - the panel list: its flipper, its entries and the panel a dialog shows.
#include "framework/dialogs/Panels.h"

#include "framework/Utilities.h"
#include "framework/dialogs/DialogLifeCycle.h"

int16_t PanelCount(PanelListHandle panels)
{
    if (!panels || !IsValidHdl(Handle(panels)))
        return 0;
    const Size size = GetHandleSize(Handle(panels));
    if (size < Size(kPanelListHeaderSize))
        return 0;
    const int16_t count = (**panels).count;
    if (count < 0 || size < Size(kPanelListHeaderSize + size_t(count) * kPanelEntrySize))
        return 0;
    return count;
}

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
    PanelEntry* entry = PanelEntryOf(PanelListHandle((**data).panels), (**data).currentPanel);
    if (!entry || !entry->items || !IsValidHdl(entry->items))
        return nullptr;
    return DialogDataHandle(entry->items);
}
