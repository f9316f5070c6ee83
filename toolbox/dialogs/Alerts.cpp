// Alerts.cpp - ParamText, alerts from 'ALRT' and their stages, and the stop, note and caution icons.
#include "toolbox/dialogs/DialogsPrivate.h"

#include "toolbox/appearance/Icons.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>

namespace {

// The texts for ^0 to ^3 as Mac Roman bytes. They stay in force for later alerts and dialogs until
// ParamText replaces them.
std::string gParams[4];
int16_t gLastAlertID = 0;
int16_t gAlertStage = 0;
// Tells "no alert yet" from a last alert whose id is 0, the initial value of gLastAlertID.
bool gAnyAlert = false;

constexpr int16_t kAlertProcID = 65 * 16 + 4;   // the standard alert frame
constexpr Rect kAlertIconBox = {10, 20, 42, 52};   // where an alert's icon stands, window-local

// Big-endian and signed: the bytes FF F6 give -10, so bounds with negative coordinates come
// through.
int16_t BE16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0] << 8 | p[1]));
}

// The pane carries no icon of its own; it finds the dialog through its window and draws the icon
// stored there. A negative icon means the alert has none.
void DrawIconPane(ControlRef control, ControlPartCode)
{
    const DialogRec* d = FindDialog(GetControlOwner(control));
    if (!d || d->alertIcon < 0)
        return;
    Rect box{};
    GetControlBounds(control, &box);
    DrawAlertIcon(d->alertIcon, &box);
}

// The toolbox's own drawings of the three alert icons, for a system without their 'ICN#' resources:
// a red octagon (stop), a blue rounded square with a white bar (note), a yellow triangle with a black
// bar (caution).
void DrawBuiltInIcon(int16_t icon, const Rect& box)
{
    const int16_t l = box.left, t = box.top, w = int16_t(box.right - box.left), h = int16_t(box.bottom - box.top);
    RGBColor saved{};
    // The drawing below changes the port's foreground colour, so it is saved here and put back at
    // the end for whatever is drawn next.
    GetForeColor(&saved);
    if (icon == kStopIcon) {
        const RGBColor red = {0xD0D0, 0x1010, 0x1010};
        RGBForeColor(&red);
        PolyHandle poly = OpenPoly();
        // How much is cut off each corner: a box 32 wide gives 9, so the top edge runs from 9 to
        // 23.
        const int16_t c = int16_t(w * 3 / 10);
        MoveTo(int16_t(l + c), t);
        LineTo(int16_t(l + w - c), t);
        LineTo(int16_t(l + w), int16_t(t + c));
        LineTo(int16_t(l + w), int16_t(t + h - c));
        LineTo(int16_t(l + w - c), int16_t(t + h));
        LineTo(int16_t(l + c), int16_t(t + h));
        LineTo(l, int16_t(t + h - c));
        LineTo(l, int16_t(t + c));
        LineTo(int16_t(l + c), t);
        ClosePoly();
        PaintPoly(poly);
        KillPoly(poly);
        const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&white);
        // A white bar 6 pixels high across the middle: in a box 32 high it covers rows 13 to 18.
        const Rect bar = {int16_t(t + h / 2 - 3), int16_t(l + 6), int16_t(t + h / 2 + 3), int16_t(l + w - 6)};
        PaintRect(&bar);
    } else if (icon == kNoteIcon) {
        const RGBColor blue = {0x2020, 0x5050, 0xD0D0};
        RGBForeColor(&blue);
        PaintRoundRect(&box, 10, 10);
        const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&white);
        const Rect bar = {int16_t(t + 12), int16_t(l + w / 2 - 2), int16_t(t + h - 5), int16_t(l + w / 2 + 2)};
        const Rect dot = {int16_t(t + 5), int16_t(l + w / 2 - 2), int16_t(t + 9), int16_t(l + w / 2 + 2)};
        PaintRect(&bar);
        PaintRect(&dot);
    } else {
        const RGBColor yellow = {0xF8F8, 0xD0D0, 0x1010};
        RGBForeColor(&yellow);
        PolyHandle poly = OpenPoly();
        MoveTo(int16_t(l + w / 2), t);
        LineTo(int16_t(l + w), int16_t(t + h));
        LineTo(l, int16_t(t + h));
        LineTo(int16_t(l + w / 2), t);
        ClosePoly();
        PaintPoly(poly);
        KillPoly(poly);
        const RGBColor black = {0, 0, 0};
        RGBForeColor(&black);
        const Rect bar = {int16_t(t + 10), int16_t(l + w / 2 - 2), int16_t(t + h - 9), int16_t(l + w / 2 + 2)};
        const Rect dot = {int16_t(t + h - 6), int16_t(l + w / 2 - 2), int16_t(t + h - 2), int16_t(l + w / 2 + 2)};
        PaintRect(&bar);
        PaintRect(&dot);
    }
    RGBForeColor(&saved);
}

// Reads the 'ALRT' and its item list, advances the stage, beeps, and, if the stage is drawn, runs
// the dialog until an item is hit. It returns that item, or -1 when a resource is absent or
// malformed, the dialog cannot be made or the stage shows nothing. Bad resources are rejected
// before the stage moves, so such a call does not count as an occurrence.
DialogItemIndex RunAlert(int16_t alertID, ModalFilterUPP filterProc, int16_t icon)
{
    std::vector<uint8_t> alrt, ditl;
    std::vector<DITLItemDesc> items;
    // bounds 8, 'DITL' id 2, stages 2
    if (!HandleBytes(GetResource(FOUR_CHAR_CODE("ALRT"), alertID), &alrt) || alrt.size() < 12)
        return -1;
    const Rect bounds = {BE16(&alrt[0]), BE16(&alrt[2]), BE16(&alrt[4]), BE16(&alrt[6])};
    if (bounds.bottom <= bounds.top || bounds.right <= bounds.left)
        return -1;
    if (!HandleBytes(GetResource(FOUR_CHAR_CODE("DITL"), BE16(&alrt[8])), &ditl) ||
        !ParseDITL(ditl.data(), ditl.size(), &items))
        return -1;

    // Stage 1 is the low nibble: bit 3 default item 2 (else 1), bit 2 drawn, bits 0-1 the beeps.
    gAlertStage = (gAnyAlert && alertID == gLastAlertID) ? int16_t(std::min(gAlertStage + 1, 3)) : int16_t(0);
    // Recorded after the comparison above, which needs the previous alert's values. Stages that
    // draw nothing count too.
    gAnyAlert = true;
    gLastAlertID = alertID;
    const uint16_t stages = uint16_t(BE16(&alrt[10]));
    // Four bits for each stage, the first lowest. With the word 0xD764 the first occurrence gives
    // 4: drawn, silent, default item 1. The fourth and later ones give 0xD: drawn, one beep,
    // default item 2.
    const int stage = (stages >> (gAlertStage * 4)) & 0xF;
    for (int beeps = stage & 3; beeps > 0; beeps--)
        SysBeep(30);
    if (!(stage & 4))
        return -1;   // this stage shows nothing

    // Joins the static texts, one to a line, with the parameters put in. Substitution comes before
    // the conversion to UTF-8 because the parameters are Mac Roman as well.
    std::string text;
    for (const DITLItemDesc& item : items) {
        // The disable bit is masked off, as static text is often marked disabled and would not
        // match otherwise.
        if ((item.type & ~itemDisable) == statText) {
            if (!text.empty())
                text += '\n';
            text += MacRomanToUTF8(SubstituteParamText(item.text));
        }
    }
    const DialogRef dialog = MakeDialog(&bounds, "", false, kAlertProcID, kFirstWindowOfClass, false, 0, items, true, icon);
    if (!dialog)
        return -1;
    DialogRec* d = FindDialog(dialog);
    d->alertText = text;
    const DialogItemIndex defaultItem = (stage & 8) ? 2 : 1;
    const DialogItemIndex cancelItem = defaultItem == 1 ? 2 : 1;
    // An item list too short to hold the default item gets 0, meaning no default.
    SetDialogDefaultItem(dialog, CountDITL(dialog) >= defaultItem ? defaultItem : 0);
    // Starts at 0 so that a missing item is not taken for a button.
    DialogItemType cancelType = 0;
    GetDialogItem(dialog, cancelItem, &cancelType, nullptr, nullptr);
    // The other of items 1 and 2 becomes the cancel item only if it is a push button. In an alert
    // with one button and its text as item 2, nothing is set.
    if (CountDITL(dialog) >= cancelItem && (cancelType & ~itemDisable) == ctrlItem + btnCtrl)
        SetDialogCancelItem(dialog, cancelItem);
    if (icon >= 0) {
        ControlRef pane = 0;
        // If the pane cannot be made, the alert still runs, just without an icon.
        if (CreateUserPaneControl(dialog, &kAlertIconBox, 0, &pane) == noErr) {
            ControlUserPaneDrawUPP draw = DrawIconPane;
            SetControlData(pane, 0, kControlUserPaneDrawProcTag, sizeof draw, &draw);
        }
    }
    // Shown only after the default item, the cancel item and the icon are in place, so the first
    // drawing is complete.
    ShowWindow(dialog);
    SelectWindow(dialog);
    DialogItemIndex hit = 0;
    ModalDialog(filterProc, &hit);
    DisposeDialog(dialog);
    return hit;
}

}   // namespace

// Takes Pascal strings, whose first byte is the length. A null parameter keeps its earlier text,
// while an empty string clears it.
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2, ConstStr255Param param3)
{
    const ConstStr255Param params[4] = {param0, param1, param2, param3};
    for (int i = 0; i < 4; i++)
        if (params[i])
            gParams[i].assign(reinterpret_cast<const char*>(params[i] + 1), params[i][0]);
    // Called once all four are stored, so nothing is refreshed with a mix of old and new texts.
    RefreshParamTexts();
}

// Goes through the text once and does not scan what it inserts, so a "^1" inside a parameter stays
// as it is. With "Disk" as parameter 0, "^0 is full ^7" becomes "Disk is full ^7"; a caret without
// a digit from 0 to 3 is ordinary text.
std::string SubstituteParamText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
            out += gParams[text[i + 1] - '0'];
            i++;
        } else {
            out += text[i];
        }
    }
    return out;
}

void DrawAlertIcon(int16_t icon, const Rect* box)
{
    // An icon resource with this id takes precedence; the built-in drawing is used only when
    // plotting fails.
    if (PlotIconID(box, kAlignAbsoluteCenter, kTransformNone, icon) == noErr)
        return;
    DrawBuiltInIcon(icon, *box);
}

DialogItemIndex Alert(int16_t alertID, ModalFilterUPP filterProc)
{
    // The -1 stands for no icon, so no icon pane is made.
    return RunAlert(alertID, filterProc, -1);
}

DialogItemIndex StopAlert(int16_t alertID, ModalFilterUPP filterProc)
{
    return RunAlert(alertID, filterProc, kStopIcon);
}

DialogItemIndex NoteAlert(int16_t alertID, ModalFilterUPP filterProc)
{
    return RunAlert(alertID, filterProc, kNoteIcon);
}

DialogItemIndex CautionAlert(int16_t alertID, ModalFilterUPP filterProc)
{
    return RunAlert(alertID, filterProc, kCautionIcon);
}

// Counts from 0 to 3, where 0 is the first occurrence.
int16_t GetAlertStage()
{
    return gAlertStage;
}

// Clearing gAnyAlert as well is what makes the next alert start at stage 0 even when its id equals
// the last one.
void ResetAlertStage()
{
    gAlertStage = 0;
    gAnyAlert = false;
}
