// ValueDialogs.cpp - the value dialog, the name dialog and the pen dialog.
#include "drawing/dialogs/ValueDialogs.h"

#include "document/notebook/Clipboard.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kCounterItem = 3;
constexpr int16_t kNameItem = 4;
constexpr int16_t kPenWidthItem = 4;
constexpr double kMaxPenPoints = 8;

// The pen width counter: points, 0 to 8 in quarter points, shown in the general number format.
void SetPenCounter(DialogDataHandle data, int16_t width)
{
    CounterRec setup{};
    setup.format = 0;
    setup.value = width / 256.0;
    setup.minimum = 0;
    setup.maximum = kMaxPenPoints;
    setup.increment = 0.25;
    InitCounter(data, kPenWidthItem, &setup);
}

// The first bytes of text that fit limit bytes, cut on a whole UTF-8 character, into out (length-prefixed).
void CopyWithin(const std::string& text, size_t limit, unsigned char* out)
{
    size_t n = std::min(text.size(), limit);
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    out[0] = uint8_t(n);
    std::memcpy(out + 1, text.data(), n);
}

}  // namespace

int16_t OtherDialog(int16_t dialogID, int16_t minimum, int16_t maximum, int16_t* value)
{
    if (!value)
        return 0;
    GrafPtr saved = nullptr;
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
    double typed = 0;
    const bool accepted = (**data).endItem == 1 && GetCounterValue(data, kCounterItem, &typed);
    CloseADialog(dialog);
    SetPort(saved);
    if (!accepted)
        return 0;
    *value = int16_t(std::trunc(typed));
    return 1;
}

int16_t NameDialog(int16_t dialogID, unsigned char* name, int16_t size)
{
    if (!name || size < 2 || size >= 257)
        return 0;
    // The copies keep an odd number of bytes, the length byte among them.
    const size_t characters = size_t(size % 2 == 0 ? size - 1 : size) - 1;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(dialogID, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    // Cells copied in the application reach the system scrap as text first, so that they can be pasted
    // into the field.
    if (CheckScrap(kClipCells))
        ClipToScrap(false);
    DialogDataHandle data = GetDialogData(dialog);
    unsigned char shown[kDialogItemTextSize] = {};
    CopyWithin(std::string(reinterpret_cast<const char*>(name + 1), name[0]),
               std::min<size_t>(characters, kDialogItemTextSize - 1), shown);
    SetNewText(data, kNameItem, shown, 0);
    SaveTextItem(data, kNameItem);
    ShowADialog(dialog);
    RunDialog(dialog);
    const bool accepted = (**data).endItem == 1;
    if (accepted) {
        SaveTextItem(data, kNameItem);
        std::string typed = ItemTextString(DialogItem(data, kNameItem));
        if (!typed.empty() && typed[0] == '-')
            typed[0] = '|';
        CopyWithin(typed, characters, name);
    }
    CloseADialog(dialog);
    SetPort(saved);
    return accepted ? 1 : 0;
}

int16_t PenDialog(int16_t* width)
{
    if (!width)
        return 0;
    const int16_t shown = *width < 0 ? 256 : *width;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kPenDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    DialogDataHandle data = GetDialogData(dialog);
    DialogItem(data, 1)->clickProc = ProcedureID(OKProc);
    SetPenCounter(data, shown);
    ShowADialog(dialog);
    RunDialog(dialog);
    double points = 0;
    const bool accepted = (**data).endItem == 1 && GetCounterValue(data, kPenWidthItem, &points);
    CloseADialog(dialog);
    SetPort(saved);
    if (!accepted)
        return 0;
    *width = int16_t(std::trunc(points * 256));
    return 1;
}
