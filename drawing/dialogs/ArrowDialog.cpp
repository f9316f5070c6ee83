// ArrowDialog.cpp - the arrow dialog (see the header).
#include "drawing/dialogs/ArrowDialog.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/dialogs/DialogsPrivate.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/LineClass.h"
#include "framework/ClassMessages.h"
#include "framework/DialogDescription.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

using namespace attribute_dialogs;

// Item numbers in the dialog. The end choices 5, 6 and 7 work as one radio group, and the preview
// rows 10, 11 and 12 show the same three choices in the same order.
constexpr int16_t kWidthItem = 3, kLengthItem = 4, kStartOnly = 5, kEndOnly = 6, kBothEnds = 7;
constexpr int16_t kPreviewStart = 10, kPreviewEnd = 11, kPreviewBoth = 12, kPreviewFrame = 14;
constexpr uint32_t kArrowFlags = kElemFlagArrowAtStart | kElemFlagArrowAtEnd;

int16_t penSize = 0;           // the edited element's pen width, drawn by the previews
WindowRef dialogWindow = 0;    // the open dialog

// The dialog's choice written into an element record: the ends (its other flags kept) and the head sizes.
void GetArrowData(DialogDataHandle data, ElementRec* e)
{
    // Both arrow bits are cleared first, so an end that is no longer chosen goes off while the
    // element's other flags stay. With neither item 5 nor item 6 on, the element gets both heads.
    e->flags &= ~kArrowFlags;
    if (ItemOn(data, kStartOnly))
        e->flags |= kElemFlagArrowAtStart;
    else if (ItemOn(data, kEndOnly))
        e->flags |= kElemFlagArrowAtEnd;
    else
        e->flags |= kArrowFlags;
    // The counters give doubles and the record holds whole numbers, so a fraction is cut towards
    // zero: 7.9 is stored as 7.
    e->attr.graphic.firstShapeSize = int16_t(std::trunc(CounterNow(data, kWidthItem, false)));
    e->attr.graphic.secondShapeSize = int16_t(std::trunc(CounterNow(data, kLengthItem, false)));
}

void RedrawPreviews(DialogDataHandle data)
{
    for (int16_t n : {kPreviewStart, kPreviewEnd, kPreviewBoth, kPreviewFrame})
        InvalItem(data, n);
}

// The three sample arrows (start only, end only, both) across the preview frame, one row per item 10-12,
// drawn by the line-with-arrow-heads class with the edited pen width and the dialog's head sizes.
int16_t DrawArrows(DialogDataHandle data, int16_t, const Rect*)
{
    // Items 10 to 12 share this draw procedure, and one call paints the whole frame with all three
    // arrows, so it does not matter which of them is asked to draw. A missing item or no open
    // dialog ends the call before the port is touched.
    const DialogItemRec* frame = DialogItem(data, kPreviewFrame);
    const DialogItemRec* rows[3] = {DialogItem(data, kPreviewStart), DialogItem(data, kPreviewEnd),
                                    DialogItem(data, kPreviewBoth)};
    if (!frame || !rows[0] || !rows[1] || !rows[2] || !dialogWindow)
        return 1;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(dialogWindow);
    PenNormal();
    EraseRect(&frame->rect);
    RGBColor white{65535, 65535, 65535}, black{0, 0, 0};
    RGBForeColor(&white);
    PaintRect(&frame->rect);
    // The colour goes back to black before framing; otherwise the outline would be white on the
    // white fill.
    RGBForeColor(&black);
    FrameRect(&frame->rect);

    // The sample belongs to no table: it lives for this call and is handed straight to the class
    // procedure. Fields not set below are zero.
    ElementRec sample{};
    sample.type = kDrawingTypeLineArrow;
    sample.classProc = ProcPtr(ProcedureID(LineArrowClass));
    sample.attr.graphic.fillPattern = 1;
    sample.attr.graphic.linePattern = 3;
    sample.attr.graphic.lineColor = 1;
    sample.attr.graphic.penWidth = penSize;
    // The head sizes come from the counters as they stand now, so the previews follow choices not
    // yet accepted. The end flags set by this call are replaced row by row in the loop.
    GetArrowData(data, &sample);
    const int16_t v = int16_t((rows[0]->rect.top + rows[0]->rect.bottom) / 2);
    LargePointRec from{}, to{};
    LocalToLarge(dialogWindow, Point{v, int16_t(frame->rect.left + 4)}, &from);
    LocalToLarge(dialogWindow, Point{v, int16_t(frame->rect.right - 4)}, &to);
    sample.defRect = LargeRectRec{from.v, from.h, to.v, to.h};
    const uint32_t ends[3] = {kElemFlagArrowAtStart, kElemFlagArrowAtEnd, kArrowFlags};
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // Large coordinates count 256 to one local unit: rows 20 apart move the line by 5120.
            // The rectangle keeps its earlier shift, so each step is measured from the row just
            // above.
            const int32_t down = int32_t(rows[k]->rect.top - rows[k - 1]->rect.top) * 256;
            sample.defRect.top += down;
            sample.defRect.bottom += down;
        }
        sample.flags = (sample.flags & ~kArrowFlags) | ends[k];
        LineArrowClass(kMsgDraw, dialogWindow, &sample);
    }
    PenNormal();
    SetPort(saved);
    return 1;
}

// Items 5-7: the clicked end choice alone stays on.
int16_t RadioButtonClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 1;
    // All three items are written, which leaves exactly one on; GetArrowData reads the choice back
    // from them.
    for (int16_t n : {kStartOnly, kEndOnly, kBothEnds})
        SetItemValue(data, n, n == item);
    RedrawPreviews(data);
    return 1;
}

int16_t XCounterClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    const int16_t taken = CounterClick(data, item, click);
    if (taken)
        RedrawPreviews(data);
    return taken;
}

int16_t KeyType(DialogDataHandle data, int16_t item)
{
    // An entry that CheckCounter refuses returns 0 and leaves the previews as they are.
    if (!CheckCounter(data, item))
        return 0;
    RedrawPreviews(data);
    return 1;
}

void SetArrowCounters(DialogDataHandle data, const GraphicElement& graphic)
{
    CounterRec width{};
    width.value = graphic.firstShapeSize;
    width.minimum = 0;
    width.maximum = 30;
    width.increment = 2;
    InitCounter(data, kWidthItem, &width);
    CounterRec length{};
    length.value = graphic.secondShapeSize;
    length.minimum = 0;
    length.maximum = 40;
    length.increment = 1;
    InitCounter(data, kLengthItem, &length);
}

}  // namespace

int16_t SetArrowDialog(DocWindow window, ElementTableHandle table, int16_t index)
{
    // The index must lie among the used entries: with a count of 3, only 0 to 2 pass.
    if (!table || index < 0 || index >= (**table).count)
        return 0;
    const bool foreign = table != WindowDrawingTable(window);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kArrowDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    dialogWindow = dialog;
    const DialogDataHandle data = GetDialogData(dialog);
    DialogItem(data, 1)->clickProc = ProcedureID(OKProc);

    // The element as it is: its pen for the previews, its ends and head sizes.
    const ElementRec element = *ElementAt(table, index);
    // The previews take their pen width from here, so this is set before the dialog is shown.
    penSize = element.attr.graphic.penWidth;
    const uint32_t ends = element.flags & kArrowFlags;
    // Both bits give item 7 and the start bit alone gives item 5. Everything else gives item 6,
    // including an element with no head at either end.
    const int16_t chosen = ends == kArrowFlags ? kBothEnds : !(ends & kElemFlagArrowAtStart) ? kEndOnly : kStartOnly;
    for (int16_t n : {kStartOnly, kEndOnly, kBothEnds}) {
        SetItemValue(data, n, n == chosen);
        if (foreign)
            SetItemFlagEX(data, n, kItemFlagDisabled, 2);   // a chart's arrow keeps its ends
        else
            DialogItem(data, n)->clickProc = ProcedureID(RadioButtonClick);
    }
    for (int16_t n : {kWidthItem, kLengthItem}) {
        DialogItem(data, n)->clickProc = ProcedureID(XCounterClick);
        DialogItem(data, n)->keyProc = ProcedureID(KeyType);
    }
    SetArrowCounters(data, element.attr.graphic);
    for (int16_t n : {kPreviewStart, kPreviewEnd, kPreviewBoth})
        DialogItem(data, n)->drawProc = ProcedureID(DrawArrows);

    ShowADialog(dialog);
    RedrawPreviews(data);
    RunDialog(dialog);
    // The ending item is read before CloseADialog, while the dialog's data still exists.
    const bool accepted = (**data).endItem == 1;
    if (accepted) {
        double value = 0;
        GetCounterValue(data, kWidthItem, &value);
        GetCounterValue(data, kLengthItem, &value);
        // The element is looked up again through the table's handle instead of through a pointer
        // kept from before the dialog ran. This is the one place where the table's element is
        // written, so a cancelled dialog leaves it alone.
        GetArrowData(data, ElementAt(table, index));
    }
    CloseADialog(dialog);
    SetPort(saved);
    return accepted ? 1 : 0;
}
