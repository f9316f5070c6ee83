// ChartOptionDialogs.cpp - the chart option dialogs (see the header's status table).
#include "chartdialogs/ChartOptionDialogs.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/dialogs/ArrowDialog.h"
#include "drawing/editor/AttributeChanges.h"
#include "framework/ClassMessages.h"

int16_t EditChartArrow(DocWindow window, ElementTableHandle parts, int16_t index)
{
    if (index < 0 || !SetArrowDialog(window, parts, index))
        return 0;
    // The dialog changed the part's own heads; the window applies them to the selected arrow part, which
    // keeps them in the chart's format.
    AttribChangeRec change{};
    change.window = window;
    change.mask = kAttrArrowHead;
    change.graphic = ElementAt(parts, index)->attr.graphic;
    QVSendMessage(ChangeClassIfSplit(window, ProcPtr(ProcedureID(DrawWindClass))), kMsgSetGraphics, window, &change);
    return 1;
}
