// ValueDialogs.cpp - the value dialog.
#include "drawing/editor/ValueDialogs.h"

#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cmath>

namespace {

constexpr int16_t kCounterItem = 3;

}  // namespace

int16_t OtherDialog(int16_t dialogID, int16_t minimum, int16_t maximum, int16_t* value)
{
    if (!value)
        return 0;
    GrafPtr saved = nullptr;
    // Saved before the dialog opens, since both the failure exit and the normal end put this port
    // back.
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(dialogID, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    DialogDataHandle data = GetDialogData(dialog);
    DialogItem(data, 1)->clickProc = ProcedureID(OKProc);
    CounterRec setup{};
    setup.value = *value;
    setup.minimum = minimum;
    setup.maximum = maximum;
    setup.increment = 1;
    InitCounter(data, kCounterItem, &setup);
    ShowADialog(dialog);
    RunDialog(dialog);
    // The fraction is cut toward zero at the end: 12.9 gives 12 and -2.7 gives -2.
    double typed = 0;
    // Must run before CloseADialog, as it reads from the dialog's data. The counter is read only
    // after OK, and a failed read counts as a cancel, leaving *value untouched.
    const bool accepted = (**data).endItem == 1 && GetCounterValue(data, kCounterItem, &typed);
    CloseADialog(dialog);
    SetPort(saved);
    if (!accepted)
        return 0;
    *value = int16_t(std::trunc(typed));
    return 1;
}
