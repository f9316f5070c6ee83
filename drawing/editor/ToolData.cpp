// ToolData.cpp - the drawing tools' shared attributes and the blend, eyedropper, bucket and shadow tools.
#include "drawing/editor/ToolData.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Pictograms.h"
#include "core/FillHandle.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/ClassMessages.h"
#include "toolbox/events/Events.h"

#include <cstring>

// Holds the attribute blocks the drawing tools share and applies them to the selection. A pick-up
// copies one element's attributes into EDGraphicPtr and EDTextPtr and its picture into the two
// picture handles. A pour wraps those blocks in change records and runs them through SetAllText or
// SetAllGraphics, and while doingDropper is set, DropperGraphicSetup and DropperTextSetup adapt
// the change to its target. The blend and shadow tools skip that path and send one message to the
// drawing class, taking their values mainly from toolSettings. InitToolData has to succeed first:
// until then the tools return without doing anything.
GraphicElement* toolSettings = nullptr;
GraphicElement* EDGraphicPtr = nullptr;
TextElement* EDTextPtr = nullptr;
Handle EDGraphicPicto = nullptr;
Handle EDTextPicto = nullptr;
int16_t graphicPickUp = 0;
int16_t doingDropper = 0;

namespace {

constexpr uint16_t kControlModifier = 0x1000;
constexpr uint8_t kGraphicPictograph = 0x20;   // graphic byte 24: a chart pictograph fill
constexpr uint8_t kTextPictograph = 0x08;      // text byte 24: a chart pictograph fill
constexpr int32_t kPictoFillBlocking = 2048;

// The bucket's masks: every text attribute a pick-up carries; the graphic fill, line, pen, shadow,
// pictograph, blend and dash attributes.
constexpr AttribChangeMask kPourTextMask = 0x53680000;
constexpr AttribChangeMask kPourGraphicMask = 0x60187F;
constexpr AttribChangeMask kTextShadowMask = kAttrIsText | kAttrTextDropShadow;

bool IsChartType(int16_t type)
{
    return type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart;
}

bool IsTextObject(int16_t type) { return type == kDrawingTypeTX || type == kDrawingTypeTXBullet; }

// The record starts zeroed, so the mask is empty and no target is set; a caller fills in values
// and then names them in the mask.
AttribChangeRec NewChange(DocWindow window)
{
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    return change;
}

int16_t SendToDrawing(DocWindow window, int16_t message, AttribChangeRec* change)
{
    return QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DrawWindClass)), message, window, change);
}

void FollowSelection(DocWindow window)
{
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
}

// The table the attribute tools search: the selected chart's own parts while a chart is selected, else
// the window's drawing.
ElementTableHandle ToolTable(DocWindow window)
{
    ElementTableHandle table = WindowDrawingTable(window);
    OtherInfoHandle info = WindowOtherInfo(window);
    if (info && IsElementTable(table)) {
        // The chart index is checked against the table's capacity before ElementAt uses it. An
        // index out of range, or an element without a real sub-table, falls back to the whole
        // drawing.
        const int16_t chart = (**info).selChartElem;
        if (chart >= 0 && chart < (**table).capacity && IsElementTable(ElementAt(table, chart)->subTable))
            return ElementTableHandle(ElementAt(table, chart)->subTable);
    }
    return table;
}

// The element under the click in the tool table, or -1; *table receives the table searched.
int16_t ElementUnder(DocWindow window, const ToolClickRec* click, ElementTableHandle* table)
{
    *table = ToolTable(window);
    // The table has already been handed back here and may not be a valid one, so callers must test
    // the index before they touch the table.
    if (!click || !IsElementTable(*table))
        return -1;
    LargePointRec at{};
    LocalToLarge(window, click->where, &at);
    return ClickATable(window, *table, &at, nullptr);
}

int16_t SelectedChartId(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    return info ? (**info).selChartId : int16_t(-1);
}

// A pictograph picture of the selected chart, or null.
Handle SelectedChartPicto(DocWindow window, uint8_t number)
{
    // A pictograph number has a meaning only within one chart, so SetFormatGlobals has to make the
    // selected chart current before the number is looked up.
    const int16_t chart = SelectedChartId(window);
    if (chart < 0 || SetFormatGlobals(chart) != noErr)
        return nullptr;
    return GetPictoHandle(number);
}

// Flattens a table into a handle that the caller owns. If saving fails, the half-filled handle is
// destroyed here and null comes back.
Handle StoreTable(ElementTableHandle table)
{
    FillHandleRec fill{};
    if (!InitFillHandle(&fill, kPictoFillBlocking))
        return nullptr;
    if (!SaveTableToHandle(table, &fill)) {
        DestroyFillHandle(&fill);
        return nullptr;
    }
    return EndFillHandle(&fill);
}

void PickUp(DocWindow window, const ElementRec* element)
{
    const ElementRec e = *element;   // the lookups below may move the table
    DeleteHandle(EDGraphicPicto);
    EDGraphicPicto = nullptr;
    if (e.flags & kElemFlagText) {
        DeleteHandle(EDTextPicto);
        EDTextPicto = nullptr;
        // The flag bit says that the first byte of option4to6 is a pictograph number. Without a
        // selected chart there is no list to look it up in, and the handle stays null.
        if (e.attr.text.textFlags & kTextPictograph)
            EDTextPicto = SelectedChartPicto(window, e.attr.text.option4to6[0]);
        *EDTextPtr = e.attr.text;
        // The graphic block is rebuilt from zero so that nothing from an earlier pick-up, such as
        // a shadow or a blend, is poured along with this text element's colours.
        std::memset(static_cast<void*>(EDGraphicPtr), 0, sizeof *EDGraphicPtr);
        EDGraphicPtr->fillColor = e.attr.text.option1;
        EDGraphicPtr->lineColor = e.attr.text.option1;
        EDGraphicPtr->fillBackColor = e.attr.text.option3;
        EDGraphicPtr->lineBackColor = e.attr.text.option3;
        EDGraphicPtr->fillPattern = e.attr.text.option2;
        EDGraphicPtr->linePattern = 1;
        EDGraphicPtr->penWidth = 1;
    } else {
        if (IsTextObject(e.type)) {
            AttribChangeRec common = NewChange(window);
            SendToDrawing(window, kMsgCalcText, nullptr);
            SendToDrawing(window, kMsgGetAttributes, &common);
            *EDTextPtr = common.text;
        }
        // These three assignments must follow the text-object copy above, which replaces the whole
        // block. For other graphics only these fields change, and the rest of the text block keeps
        // its earlier values.
        EDTextPtr->option1 = e.attr.graphic.fillColor;
        EDTextPtr->option3 = e.attr.graphic.fillBackColor;
        EDTextPtr->option2 = e.attr.graphic.fillPattern;
        *EDGraphicPtr = e.attr.graphic;
        // The picture fill is stored as a flat copy, so it can still be poured after the source
        // element has been changed or deleted.
        if (HoldsSubTable(e.flags) && IsElementTable(e.subTable))
            EDGraphicPicto = StoreTable(ElementTableHandle(e.subTable));
        else if (SelectedChartId(window) >= 0 && (e.attr.graphic.fillFlags & kGraphicPictograph))
            EDGraphicPicto = SelectedChartPicto(window, e.attr.graphic.shadeLevel);
    }
    graphicPickUp = 1;
}

// One pour of the bucket: the per-element set-ups act while it runs.
void PourChange(DocWindow window, AttribChangeRec* change, bool text)
{
    // The flag must be cleared again on the way out. If it stayed set, ordinary attribute changes
    // would also replace picture fills and pictographs.
    doingDropper = 1;
    if (text)
        SetAllText(window, change);
    else
        SetAllGraphics(window, change);
    doingDropper = 0;
}

// An element with the text flag gets the text pour alone, a text object without that flag gets
// text and then graphics, and a rectangle gets graphics alone.
void Pour(DocWindow window, const ElementRec* element)
{
    const uint32_t flags = element->flags;
    if ((flags & kElemFlagText) || IsTextObject(element->type)) {
        AttribChangeRec change = NewChange(window);
        change.text = *EDTextPtr;
        change.mask = kPourTextMask;
        PourChange(window, &change, true);
    }
    if (!(flags & kElemFlagText)) {
        AttribChangeRec change = NewChange(window);
        change.graphic = *EDGraphicPtr;
        change.mask = kPourGraphicMask;
        PourChange(window, &change, false);
    }
}

}  // namespace

int16_t InitToolData()
{
    // Every block is checked: a failure frees what was made, and the globals stay as they were.
    auto* graphic = reinterpret_cast<GraphicElement*>(NewPtrClear(sizeof(GraphicElement)));
    auto* settings = reinterpret_cast<GraphicElement*>(NewPtrClear(sizeof(GraphicElement)));
    auto* text = reinterpret_cast<TextElement*>(NewPtrClear(sizeof(TextElement)));
    if (!graphic || !settings || !text) {
        DisposePtr(Ptr(graphic));
        DisposePtr(Ptr(settings));
        DisposePtr(Ptr(text));
        return 0;
    }
    InitDefaults(graphic, text);
    // One missing value replaces all three: defaults with kind 5 and 0 levels become kind 141,
    // centre 238 and 40 levels, and the 5 is lost. This runs before the copy below, so both
    // graphic blocks start out equal.
    if (graphic->blendKind == 0 || graphic->shadeLevels == 0) {
        graphic->blendCentre = 238;
        graphic->shadeLevels = 40;
        graphic->blendKind = 141;
    }
    *settings = *graphic;
    // The old blocks are released only once all the new ones are ready. A second call therefore
    // invalidates any copy of these pointers kept elsewhere.
    DisposePtr(Ptr(EDGraphicPtr));
    DisposePtr(Ptr(toolSettings));
    DisposePtr(Ptr(EDTextPtr));
    EDGraphicPtr = graphic;
    toolSettings = settings;
    EDTextPtr = text;
    return 1;
}

void DoBlend(DocWindow window, const ToolClickRec* click)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info || !toolSettings)
        return;
    AttribChangeRec change = NewChange(window);
    // This may refer into the info handle's block, which can move, so the colours are copied out
    // before any message is sent.
    const GraphicElement& colours = (**info).oneSelected ? (**info).graphicDefaults : *toolSettings;
    change.graphic.fillColor = colours.fillColor;
    change.graphic.fillBackColor = colours.fillBackColor;
    change.graphic.blendKind = toolSettings->blendKind;
    change.graphic.blendCentre = toolSettings->blendCentre;
    change.graphic.shadeLevels = toolSettings->shadeLevels;
    change.mask = kAttrBlend;
    // A null click counts as one without the control key. With the key held, the colours are still
    // in the record, but the mask leaves them out.
    if (!click || !(click->modifiers & kControlModifier))
        change.mask |= kAttrFillForeColor | kAttrFillBackColor;
    SendToDrawing(window, kMsgSetGraphics, &change);
    FollowSelection(window);
}

void DoDropper(DocWindow window, const ToolClickRec* click, int16_t pickUp)
{
    if (!EDGraphicPtr || !EDTextPtr)
        return;
    ElementTableHandle table;
    const int16_t index = ElementUnder(window, click, &table);
    if (index < 0)
        return;
    // Copied by value, because pick-up and pour can both move or alter the table while the element
    // is still being read.
    const ElementRec element = *ElementAt(table, index);
    if (pickUp) {
        PickUp(window, &element);
        return;
    }
    // Before the first pick-up the blocks hold only the start-up defaults, which must not be
    // poured over the selection.
    if (!graphicPickUp) {
        SetToolPalette(window, kToolEyedropper);
        return;
    }
    Pour(window, &element);
    FollowSelection(window);
}

void DoShadows(DocWindow window, const ToolClickRec* click)
{
    if (!toolSettings || !EDGraphicPtr)
        return;
    ElementTableHandle table;
    const int16_t index = ElementUnder(window, click, &table);
    if (index < 0)
        return;
    const ElementRec* e = ElementAt(table, index);
    GraphicElement shadow = *toolSettings;
    // Offsets 4 and 4 with kind 0 give kind 1, while 4 and 0 leave the kind at 0. Only the local
    // copy changes, not toolSettings.
    if (shadow.shadowH != 0 && shadow.shadowV != 0 && shadow.shadowKind == 0)
        shadow.shadowKind = 1;
    AttribChangeRec change = NewChange(window);
    if (e->type == kDrawingTypeTX && e->data) {
        if (OtherInfoHandle info = WindowOtherInfo(window))
            change.text = (**info).textDefaults;
        // A text drop shadow is four bytes in the order colour, horizontal offset, vertical
        // offset, kind. The casts keep the low 8 bits of each offset.
        change.text.dropShadow[0] = shadow.shadowColor;
        change.text.dropShadow[1] = uint8_t(shadow.shadowH);
        change.text.dropShadow[2] = uint8_t(shadow.shadowV);
        change.text.dropShadow[3] = shadow.shadowKind;
        change.mask = kTextShadowMask;
        SendToDrawing(window, kMsgSetAttributes, &change);
    } else {
        change.graphic = *EDGraphicPtr;
        // Copies 8 bytes starting at shadowColor, so it depends on the shadow fields lying
        // together in GraphicElement. Reordering that record would break this line.
        std::memcpy(&change.graphic.shadowColor, &shadow.shadowColor, 8);
        change.mask = kAttrShadow;
        SendToDrawing(window, kMsgSetGraphics, &change);
    }
    FollowSelection(window);
}

void DropperGraphicSetup(AttribChangeRec* change)
{
    if (!doingDropper || !change || !change->target)
        return;
    ElementRec* e = change->target;
    if (IsChartType(e->type)) {
        // The flag is cleared first and set again only when the target chart has accepted the
        // picture. The number then comes from that chart's own list, replacing the one picked up
        // from the source.
        change->graphic.fillFlags &= uint8_t(~kGraphicPictograph);
        if (EDGraphicPicto && SetFormatGlobals(e->series) == noErr) {
            // A picture the chart cannot take (its list is full, or it is no pictograph) leaves no fill.
            if (const int16_t number = InstallPicto(EDGraphicPicto)) {
                change->graphic.fillFlags |= kGraphicPictograph;
                change->graphic.shadeLevel = uint8_t(number);
            }
        }
        return;
    }
    // A group's sub-table holds its members, not a fill, so it must not be deleted here.
    if (e->flags & kElemFlagGroupTable)
        return;
    // The sub-table field of a placed picture may hold a plain value (an index): that is kept.
    const bool pictureFill = HoldsSubTable(e->flags);
    if (!pictureFill && (e->flags & kElemFlagSubTable))
        return;
    if (pictureFill)
        DeleteATable(change->window, ElementTableHandle(e->subTable), 0);
    // Pointer and flag are cleared together before the rebuild, so a failure further down leaves
    // an element without a fill and not one pointing at a deleted table.
    e->subTable = nullptr;
    e->flags &= ~uint32_t(kElemFlagSubTable);
    if (!EDGraphicPicto)
        return;
    // The stored table is read by consuming it: each pour rebuilds from a copy.
    Handle copy = EDGraphicPicto;
    // HandToHand puts a new handle into copy and leaves EDGraphicPicto untouched for the next
    // pour. The duplicate is disposed of whether or not a table could be made from it.
    if (HandToHand(&copy) != noErr)
        return;
    ElementTableHandle table = MakeTableFromHandle(copy, change->window, WindowToWindowID(change->window));
    DisposeHandle(copy);
    if (table) {
        // The element owns the new table from here on; the flag has to be set with the pointer so
        // that the sub-table is recognised.
        e->subTable = table;
        e->flags |= kElemFlagSubTable;
    }
}

// Acts on chart targets only. The pictograph bit is dropped first, so a chart that cannot take the
// picture gets the text attributes without a pictograph.
void DropperTextSetup(AttribChangeRec* change)
{
    if (!doingDropper || !change || !change->target || !IsChartType(change->target->type))
        return;
    change->text.textFlags &= uint8_t(~kTextPictograph);
    if (EDTextPicto && SetFormatGlobals(change->target->series) == noErr)
        if (const int16_t number = InstallPicto(EDTextPicto)) {
            change->text.textFlags |= kTextPictograph;
            change->text.option4to6[0] = uint8_t(number);
        }
}
