// Masters.cpp - the element classes of master items and prototypes, prototypes made real objects, and the
// bullet pictures of bullet masters.
#include "document/windows/layout/Masters.h"

#include "chart/objects/ChartClass.h"
#include "chart/objects/NewChart.h"
#include "core/DocList.h"
#include "core/FillHandle.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "shell/ImportCommand.h"
#include "shell/preferences/Preferences.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "text/richtext/AttributedText.h"
#include "toolbox/events/Events.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Set by ConvertProto alongside ChartProtoSheetID and ProtoChartToUse; the three together describe
// the chart to be made, so they need to stay in step.
int16_t DoubleClickChartProto = 0;
BulletSelectionRec SelectedBulletClick = {-1, -1};
ElementTableHandle CurTable;
int16_t CurIndex = -1;

namespace {

// The six values must stay consecutive, title lowest and picture highest: range tests compare
// against these two ends, and MasterTextItem uses the distance from the title as an array index.
constexpr int16_t kTypeTitleMaster = kDrawingTypeMaster, kTypeTextMaster = 101, kTypeBulletMaster = 102,
                  kTypeChartMaster = 103, kTypeOrgMaster = 104, kTypePictureMaster = 105;
constexpr int16_t kProtoOffset = 20;   // a prototype's type is its master's plus this
constexpr int16_t kLayoutStrings = 1776;
constexpr int16_t kPictureHoldTicks = 15;
constexpr int16_t kPlacedOnTop = 2;    // the placement code of an element made from a prototype
constexpr uint32_t kNoPlaceholderFrame = 0x4000;
constexpr int16_t kPictureBullet = -2;   // a bullet style's font code for a picture bullet
constexpr int32_t kPictureBlocking = 4096;
// A bullet ruler is laid out as a RuleRecord, a BulletBlockHead, head.count BulletParaRec records
// and then the trailing picture data. These two offsets find the head and the first record.
constexpr Size kBulletHeadAt = Size(sizeof(RuleRecord));
constexpr Size kBulletRecordsAt = kBulletHeadAt + Size(sizeof(BulletBlockHead));

// The display-list successor of the prototype whose index FindCurrentProto looks for.
int16_t gProtoNext = -1;

bool IsBulletMaster(const ElementRec* e) { return e->type == kTypeBulletMaster; }

// Null and tossed windows are sorted out before GetWindowState is called. They yield a null
// procedure, so a comparison with DrawWindClass simply fails for them.
ProcPtr WindowClass(DocWindow window)
{
    WStateHandle state = window && window != kTossedDocWindow ? GetWindowState(window) : WStateHandle();
    return state ? (**state).classProc : ProcPtr();
}

bool PortIsCurrentDocumentWindow()
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || window == kTossedDocWindow)
        return false;
    GrafPtr port = nullptr;
    GetPort(&port);
    return port && port == GetWindowPort(window);
}

// The placeholder text of a master kind, as a C string.
std::string LayoutString(int16_t item)
{
    Str255 text{};
    GetIndString(text, kLayoutStrings, item);
    // A Str255 keeps its length in byte 0 and has no terminator, so the string is built from the
    // byte count.
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Type 104 is entry 4 and gives string 12. A type outside 100-105 gets string 5, the same as a
// picture master.
int16_t MasterTextItem(int16_t type)
{
    static constexpr int16_t kItems[6] = {1, 2, 3, 4, 12, 5};
    return type >= kTypeTitleMaster && type <= kTypePictureMaster ? kItems[type - kTypeTitleMaster] : int16_t(5);
}

// The lines of a master's text (unpacked in page coordinates) with the bullet level of each: the text is
// unpacked and freed here.
struct MasterLine {
    LargeRectRec bounds;
    int16_t level;
};
// The returned records are copies and stay valid after the text is disposed of. StaticTXIsOK is
// raised just for the extraction and is cleared again before either return.
std::vector<MasterLine> MasterLines(DocWindow window, const ElementRec* e)
{
    std::vector<MasterLine> lines;
    StaticTXIsOK = 1;
    TXHandle text = ExtractTX(window, e, 1);
    StaticTXIsOK = 0;
    if (!text)
        return lines;
    const int16_t count = (**text).lineCount;
    Handle hLines = (**text).hLines;
    const Handle ruler = (**text).hRuler;
    // lineCount is not relied on alone: the loop also stops at the number of whole records the
    // handle really holds, which is 0 for an invalid handle.
    const Size available = IsValidHdl(hLines) ? GetHandleSize(hLines) / Size(sizeof(LnRecord)) : 0;
    for (int16_t i = 0; i < count && i < available; ++i) {
        LnRecord line;
        // The record is copied to a local and hLines is dereferenced afresh on each pass, so no
        // pointer into that relocatable block is held across the calls below.
        std::memcpy(&line, *hLines + sizeof(LnRecord) * size_t(i), sizeof line);
        MasterLine m{};
        TXLineBound(*text, i, &m.bounds);
        BulletParaRec paragraph{};
        // A line whose paragraph has no bullet record counts as level 0.
        m.level = BulletParagraphOf(ruler, line.paragraph, &paragraph) ? paragraph.level : int16_t(0);
        lines.push_back(m);
    }
    TXDispose(text);
    return lines;
}

// Both ends are included: {2, 2} selects level 2 alone, while {-1, -1} selects nothing.
bool InSelection(int16_t level)
{
    return SelectedBulletClick.first >= 0 && level >= SelectedBulletClick.first && level <= SelectedBulletClick.last;
}

// The area is worked out from SelectedBulletClick as it stands now. To change the selection, call
// this before the change to erase the old frames, and after it to draw the new ones.
void InvalidateSelection(DocWindow window, ElementRec* e)
{
    RgnHandle area = GetSelectionRegion(window, e);
    if (!area)
        return;
    InvalWindowRgn(window, area);
    DisposeRgn(area);
}

// The element's index in the window's table; -1 when it lies elsewhere.
int16_t IndexInWindow(DocWindow window, const ElementRec* e, ElementTableHandle* table)
{
    *table = WindowDrawingTable(window);
    if (!IsElementTable(*table))
        return -1;
    const ElementRec* first = ElementAt(*table, 0);
    // The distance between the pointers, counted in records, is the index: an element three
    // records after the first gives 3. The caller's table variable is set even when the answer is
    // -1.
    const ptrdiff_t i = e - first;
    return i >= 0 && i < (**table)->capacity ? int16_t(i) : int16_t(-1);
}

// Selects the prototype's index for the new chart or picture that replaces it (ProtoChartToUse).
void FindProtoIndex(DocWindow window, const ElementRec* e)
{
    // FindCurrentProto is handed nothing but the loop record, so the successor to look for has to
    // be stored here before the loop starts. ProtoChartToUse keeps its old value if the window has
    // no valid table.
    gProtoNext = e->next;
    ElementTableHandle table = WindowDrawingTable(window);
    if (IsElementTable(table))
        Process1Loop(window, FindCurrentProto, table);
}

// A bullet master holds bullet text, whose ruler carries the bullet levels and their pictures.
void MakeBulletText(DocWindow window, ElementTableHandle table, int16_t index, const std::string& chars)
{
    TXHandle text = ExtractTX(window, ElementAt(table, index), 0);
    if (!text)
        return;
    if (SetBulletContents(text, chars.c_str(), int32_t(chars.size()), 0)) {
        (**text).flags |= kTXFlagBullet;
        // The new data is packed before the old is released, so a failed packing leaves the
        // element with its former text. TXPack does not consume the text, which is why it is
        // disposed of below in either case.
        if (Handle packed = TXPack(text)) {
            // The element is looked up again here because packing allocates memory and the table
            // may have moved since the first lookup.
            ElementRec* e = ElementAt(table, index);
            DisposeHandle(e->data);
            e->data = packed;
        }
    }
    TXDispose(text);
}

// kMsgCreate of a master: the base class makes the element, which then becomes a text of its kind.
int16_t CreateMaster(DocWindow window, TrackerRec* t)
{
    // The preferences' text defaults are changed for the length of this creation and put back at
    // the end. There is no return in between, and any new one would have to restore them too.
    const TextElement saved = currentPrefs ? (**currentPrefs).drawingText : TextElement{};
    const int16_t type = t->image.type;
    if (currentPrefs) {
        TextElement& text = (**currentPrefs).drawingText;
        // Title masters are created with size 36 and the other kinds with 24.
        text.size = int8_t(type == kTypeTitleMaster ? 36 : 24);
        if (type == kTypeTitleMaster)
            text.alignment = 2;
        if ((**currentPrefs).optionFlags & kPrefsSpecialColors) {
            text.color = uint8_t(type == kTypeTitleMaster ? 107 : type == kTypeTextMaster ? 121 : 109);
            text.dropShadow[0] = 111;
        }
    }
    const int16_t answer = ElementClass(kMsgCreate, window, t);
    ElementTableHandle table = WindowDrawingTable(window);
    // The class answers with the index plus one, so 1 means element 0. An answer of 0 or less, or
    // one beyond the table's capacity, skips the setup and is passed on as it is.
    if (answer > 0 && IsElementTable(table) && answer <= (**table).capacity) {
        const int16_t index = int16_t(answer - 1);
        const std::string placeholder = LayoutString(MasterTextItem(type));
        InitATXClassObject(window, table, index, placeholder.c_str());
        if (type == kTypeBulletMaster)
            MakeBulletText(window, table, index, placeholder);
        // Fetched only now, since setting up the text may have moved the table.
        ElementRec* e = ElementAt(table, index);
        e->type = type;
        // SetupMaster gave the tracked image RectClass for dragging; from here on the finished
        // element answers through MasterClass.
        e->classProc = ProcedureID(MasterClass);
        e->attr.graphic.fillPattern = 1;
        // In a drawing window a bullet master (102) gets line pattern 1 and a chart master (103)
        // gets 3; in other windows the chart, organisation and picture masters get 8 and the text
        // kinds 1.
        const bool drawing = WindowClass(window) == ProcedureID(DrawWindClass);
        e->attr.graphic.linePattern = drawing ? uint8_t(type < kTypeChartMaster ? 1 : 3)
                                              : uint8_t(type >= kTypeChartMaster ? 8 : 1);
        if (type == kTypeBulletMaster)
            SelectedBulletClick = {-1, -1};
    }
    if (currentPrefs)
        (**currentPrefs).drawingText = saved;
    return answer;
}

// The grey frame a master item shows on layout and background pages.
void FrameMaster(DocWindow window, const ElementRec* e)
{
    Rect r{};
    LargeRectToRect(window, &e->bounds, &r);
    WStateHandle state = GetWindowState(window);
    if (CGContextRef c = state ? (**state).quartzContext : nullptr) {
        Rect port{};
        GetPortBounds((**state).quartzPort, &port);
        CGContextSaveGState(c);
        CGContextSetRGBStrokeColor(c, 0.5, 0.5, 0.5, 1);
        CGContextSetLineWidth(c, 1);
        // Quartz counts upwards from the bottom, hence port.bottom - r.bottom. The half pixel and
        // the size less 1 keep the line inside r: with left 10, right 50 and port.left 0, the path
        // runs from 10.5 to 49.5 and its stroke covers 10 to 50.
        CGContextStrokeRect(c, CGRectMake(r.left - port.left + 0.5, port.bottom - r.bottom + 0.5,
                                          r.right - r.left - 1, r.bottom - r.top - 1));
        CGContextRestoreGState(c);
        return;
    }
    // Without a Quartz context the frame is drawn with QuickDraw. The pen is reset before and
    // after, so the pattern does not carry over into later drawing.
    PenNormal();
    Pattern pattern{};
    GetMyPat(PortIsCurrentDocumentWindow() ? 3 : 9, &pattern);
    PenPat(&pattern);
    FrameRect(&r);
    PenNormal();
}

int16_t DrawMaster(DocWindow window, ElementRec* e)
{
    if (WindowClass(window) == ProcedureID(DrawWindClass))
        return 1;   // masters belong to layouts: a page shows its own items for them
    // Here the flag means that the master is still being dragged out, as set by SetupMaster. It is
    // then drawn as a plain rectangle, without placeholder frame or selection.
    const bool dragged = (e->flags & kElemFlagFromProto) != 0;
    const int16_t drawn = dragged ? RectClass(kMsgDraw, window, e) : TXClass(kMsgDraw, window, e);
    if (!(e->flags & kNoPlaceholderFrame) && !MakingPicture && !dragged) {
        FrameMaster(window, e);
        if (IsBulletMaster(e) && !IAmPrinting)
            DrawMasterSelection(window, e);
    }
    return drawn;
}

int16_t SelectMaster(DocWindow window, ElementMsgRec* m)
{
    if (!m)
        return 0;
    // The table and index are remembered before they are checked, so CurTable and CurIndex may
    // hold an invalid pair if the message did.
    CurTable = m->table;
    CurIndex = m->index;
    // The old selection must be invalidated before it is cleared below; afterwards its region
    // would be empty and the frames would stay on screen.
    if (window && IsElementTable(m->table) && m->index >= 0 && m->index < (**m->table).capacity)
        InvalidateSelection(window, ElementAt(m->table, m->index));
    SelectedBulletClick = {-1, -1};
    return 1;
}

int16_t ClickIntoMaster(DocWindow window, ElementMsgRec* m)
{
    // The text click is passed on as an ordinary click first, and an answer of 0 from the base
    // class ends the matter. The selected flag is tested after that call and so sees its effect.
    if (!m || ElementClass(kMsgClick, window, m) == 0)
        return 0;
    ElementRec* e = m->element;
    if (e && IsBulletMaster(e) && (e->flags & kElemFlagSelected)) {
        // A click that misses the lines also gives level 0, so it selects the first level.
        const int16_t level = ClickMasterItem(window, e, m->clickPoint);
        // Two passes are needed: this one covers the levels selected so far, the one after the
        // assignment covers the new level.
        InvalidateSelection(window, e);
        SelectedBulletClick = {level, level};
        InvalidateSelection(window, e);
    }
    return 1;
}

int16_t SetupMaster(DocWindow window, TrackerRec* t)
{
    if (!t)
        return 0;
    t->image.defRect = t->startRect;
    t->image.flags |= kElemFlagFromProto;   // dragged out as a plain rectangle
    WStateHandle state = GetWindowState(window);
    // The tool numbers 100-105 are the master types themselves. With another tool the image keeps
    // the type it had; CreateMaster later reads the type from this image.
    if (state && (**state).currentTool >= kTypeTitleMaster && (**state).currentTool <= kTypePictureMaster)
        t->image.type = (**state).currentTool;
    t->image.classProc = ProcedureID(RectClass);
    return 1;
}

// kMsgClick of a prototype: a double click makes it real; holding the button on a picture prototype opens
// the import menu for it.
int16_t ClickProto(DocWindow window, ElementMsgRec* m)
{
    if (!m || ElementClass(kMsgClick, window, m) == 0)
        return 0;
    ElementRec* e = m->element;
    if (!e)
        return 1;
    if (e->type == kTypePictureMaster + kProtoOffset) {
        const uint32_t start = TickCount();
        // The menu opens once the button has been down for 15 ticks, about a quarter of a second.
        // An earlier release ends the loop with nothing more done. The unsigned subtraction stays
        // right when the tick count wraps round.
        while (StillDown()) {
            if (TickCount() - start < uint32_t(kPictureHoldTicks))
                continue;
            e->flags |= kElemFlagSelected;
            // The import finds the prototype to replace through ProtoChartToUse, so the index is
            // set before the menu opens and reset to -1 afterwards, whether or not the menu was
            // shown.
            FindProtoIndex(window, e);
            Point at{};
            GetMouse(&at);
            if (ImportItemCheck(nullptr, 0))
                DoImportPopUp(window, at);
            ProtoChartToUse = -1;
            break;
        }
        // A picture prototype leaves here in any case, so a double click does not convert it.
        return 1;
    }
    if (m->click.clickCount == 2)
        ConvertProto(window, e, &m->click);
    return 1;
}

int16_t SetProtoGraphics(DocWindow window, AttribChangeRec* change)
{
    if (!change)
        return 0;
    // A picture prototype turns into a real rectangle first, and the graphics are then applied to
    // that. With an empty mask the conversion still happens, but the base class is not called.
    if (change->target && change->target->type == kTypePictureMaster + kProtoOffset)
        ConvertProto(window, change->target, nullptr);
    return change->mask ? ElementClass(kMsgSetGraphics, window, change) : int16_t(1);
}

// The marks of an element that now stands for its master as a real object.
void MarkMadeReal(ElementRec* e, int16_t protoType)
{
    // A prototype of type 121 is marked as standing for master 101. Callers must pass the type
    // they saved beforehand, since e->type has been overwritten by then.
    SetMasterOrigin(e, int16_t(protoType - kProtoOffset), kPlacedOnTop);
    e->flags |= kElemFlagFromProto;
}

// The bullet ruler's picture slots, checked against its data: where the trailing data starts, and each
// slot's offset and length (an empty slot's length 0). False when the block or any slot does not lie within
// the ruler.
struct PictureSlots {
    BulletBlockHead head;
    Size dataAt;
    int32_t offset[kBulletLevels];
    int32_t length[kBulletLevels];
};
// Offsets count from dataAt. This checks that each slot lies within the trailing data, not that
// the slots are in order or apart; CopyPictoToBulletMaster tests that itself. The record may be
// partly filled when the answer is false.
bool ReadSlots(Handle ruler, PictureSlots* s)
{
    if (!IsValidHdl(ruler) || GetHandleSize(ruler) < kBulletRecordsAt)
        return false;
    std::memcpy(&s->head, *ruler + kBulletHeadAt, sizeof s->head);
    const int64_t size = GetHandleSize(ruler);
    // Computed in 64 bits so that a huge paragraph count cannot overflow and slip past the size
    // test.
    const int64_t dataAt = int64_t(kBulletRecordsAt) + int64_t(sizeof(BulletParaRec)) * s->head.count;
    if (s->head.count < 1 || s->head.trailingLength < 0 || dataAt + s->head.trailingLength > size)
        return false;
    s->dataAt = Size(dataAt);
    for (int16_t k = 0; k < kBulletLevels; ++k) {
        const int32_t length = s->head.pictureLengths[k], offset = s->head.pictureOffsets[k];
        s->length[k] = std::max(length, 0);
        s->offset[k] = s->length[k] ? offset : 0;
        // With 100 trailing bytes, a slot at offset 60 with length 50 would end at 110 and is
        // refused.
        if (s->length[k] && (offset < 0 || int64_t(offset) + length > s->head.trailingLength))
            return false;
    }
    return true;
}

}   // namespace

int16_t MasterKindOfWord(const ElementRec* e) { return int16_t(uint32_t(e->reserved2) & 0xFF); }

void SetMasterOrigin(ElementRec* e, int16_t kind, int16_t placement)
{
    // The upper 16 bits are kept. Kind 101 with placement 2 makes the low half 0x0265, from which
    // MasterKindOfWord reads back 0x65, or 101.
    e->reserved2 = int32_t((uint32_t(e->reserved2) & ~0xFFFFu) | (uint32_t(kind) & 0xFF) | (uint32_t(placement & 0xFF) << 8));
}

int16_t MasterClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgSetAttributes:
        return TXClass(message, window, data);
    case kMsgGetAttributes: {
        auto* change = static_cast<AttribChangeRec*>(data);
        // A bullet master reports a blank TextElement instead of asking TXClass.
        if (change && change->target && IsBulletMaster(change->target)) {
            change->text = TextElement{};
            return 1;
        }
        return TXClass(message, window, data);
    }
    case kMsgDraw:
        // The null test belongs here because DrawMaster uses the element without checking it.
        return data ? DrawMaster(window, static_cast<ElementRec*>(data)) : int16_t(0);
    case kMsgCreate:
        return data ? CreateMaster(window, static_cast<TrackerRec*>(data)) : int16_t(0);
    case kMsgDrawInContext:
    case kMsgCollect:
    case kMsgOffset:
    case kMsgSizeSetup:
    case kMsgResize:
    case kMsgGroupResize:
    case kMsgRotate:
    case kMsgAlignToGrid:
    case kMsgSetFont:
        return TXClass(message, window, data);
    case kMsgSelect:
        return SelectMaster(window, static_cast<ElementMsgRec*>(data));
    case kMsgSetup:
        return SetupMaster(window, static_cast<TrackerRec*>(data));
    case kMsgTextClick:
        return ClickIntoMaster(window, static_cast<ElementMsgRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}

int16_t ProtoClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgClick:
        return ClickProto(window, static_cast<ElementMsgRec*>(data));
    case kMsgSetAttributes:
    case kMsgGetAttributes:
    case kMsgDrawInContext:
    case kMsgCollect:
    case kMsgOffset:
    case kMsgSizeSetup:
    case kMsgResize:
    case kMsgGroupResize:
    case kMsgRotate:
    case kMsgAlignToGrid:
    case kMsgSetFont:
        return TXClass(message, window, data);
    case kMsgDraw:
        // Drawing goes to the current document window, not the one passed in, and the answer is 1
        // whatever TXClass returns.
        TXClass(kMsgDraw, GetCurrentDocumentWindow(), data);
        return 1;
    case kMsgSetGraphics:
        return SetProtoGraphics(window, static_cast<AttribChangeRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}

// The click record is not used, so callers without one may pass null, as SetProtoGraphics does.
void ConvertProto(DocWindow window, ElementRec* e, const ClickRec*)
{
    if (!e)
        return;
    // Kept in a local because the cases overwrite e->type, while MarkMadeReal needs the
    // prototype's type.
    const int16_t type = e->type;
    switch (type) {
    case kTypeTitleMaster + kProtoOffset:
    case kTypeTextMaster + kProtoOffset:
    case kTypeBulletMaster + kProtoOffset: {
        ElementTableHandle table;
        // The index has to be taken while e still points into the table, before the text is
        // replaced.
        const int16_t index = IndexInWindow(window, e, &table);
        e->type = type == kTypeBulletMaster + kProtoOffset ? kDrawingTypeTXBullet : kDrawingTypeTX;
        e->classProc = type == kTypeBulletMaster + kProtoOffset ? ProcedureID(TXBulletClass) : ProcedureID(TXClass);
        TextProtoToRealText(e);
        if (index >= 0)
            e = ElementAt(table, index);   // the text handle changed: the table may have moved
        break;
    }
    case kTypeChartMaster + kProtoOffset:
    case kTypeOrgMaster + kProtoOffset: {
        // The element remains a prototype here: the case returns without marking it, and just
        // records what kind of chart is wanted, on which sheet and for which element.
        DoubleClickChartProto = type == kTypeOrgMaster + kProtoOffset ? -1 : 1;
        SheetRef front{};
        GetFrontSheet(window, &front);
        ChartProtoSheetID = front.id;
        FindProtoIndex(window, e);
        if (type == kTypeChartMaster + kProtoOffset)
            e->attr.graphic.linePattern = 3;
        return;
    }
    case kTypePictureMaster + kProtoOffset:
        e->type = kDrawingTypeRect;
        e->classProc = ProcedureID(RectClass);
        // The placeholder's data is released and cleared, as a rectangle has no use for packed
        // text.
        DeleteHandle(e->data);
        e->data = nullptr;
        break;
    default:
        return;
    }
    MarkMadeReal(e, type);
    InvalXRect(window, &e->bounds);
}

ElementRec* TurnProtoInRealObject(ElementRec* e)
{
    if (!e)
        return e;
    const int16_t type = e->type;
    switch (type) {
    case kTypeTitleMaster + kProtoOffset:
    case kTypeTextMaster + kProtoOffset:
        e->type = kDrawingTypeTX;
        e->classProc = ProcedureID(TXClass);
        break;
    case kTypeBulletMaster + kProtoOffset:
        e->type = kDrawingTypeTXBullet;
        e->classProc = ProcedureID(TXBulletClass);
        break;
    case kTypeOrgMaster + kProtoOffset:
        e->type = kDrawingTypeChart;
        e->classProc = ProcedureID(ChartClass);
        break;
    // Chart (123) and picture (125) prototypes end up here and come back unchanged and unmarked.
    // Nothing is invalidated in any case, so redrawing is up to the caller.
    default:
        return e;
    }
    MarkMadeReal(e, type);
    return e;
}

bool ReplaceElementText(DocWindow window, ElementRec* e, const char* chars)
{
    bool done = false;
    StaticTXIsOK = 1;
    if (TXHandle text = ExtractTX(window, e, 1)) {
        // Plain text is converted to rich text before its contents are replaced.
        if (!((**text).flags & kTXFlagRichText) && MakeRTFFromTXHandle(text))
            TXSettleRichText(text);
        LargeRectRec box = e->bounds;
        // The bounds are turned back to the unrotated box, which is what the text is packed with.
        UnrotateLR(e, &box);
        // StuffNDisposeTX disposes of the text when it succeeds. If it fails, or the contents
        // could not be set, the text is still owned here and is freed in the else branch, and the
        // element keeps its old data.
        Handle packed = SetTextContents(text, chars) ? StuffNDisposeTX(text, &box, e->origin.v) : Handle();
        if (packed) {
            DeleteHandle(e->data);
            e->data = packed;
            done = true;
        } else {
            TXDispose(text);
        }
    }
    StaticTXIsOK = 0;
    return done;
}

int16_t TextProtoToRealText(ElementRec* e)
{
    ReplaceElementText(GetCurrentDocumentWindow(), e, " ");
    // The answer is 1 even when the text could not be replaced.
    return 1;
}

int16_t FindCurrentProto(DocWindow, ElementLoopRec* loop)
{
    if (!loop || !loop->element || loop->element->next != gProtoNext)
        return 0;
    ProtoChartToUse = loop->index;
    return 1;
}

int16_t CopyPictoToBulletMaster(DocWindow window, ElementRec* e, ElementTableHandle picture, int16_t)
{
    if (!e || !IsElementTable(picture))
        return 0;
    FillHandleRec fill{};
    if (!InitFillHandle(&fill, kPictureBlocking))
        return 0;
    // The picture is serialised before the text is touched. A failed save must destroy the fill
    // record; after EndFillHandle the bytes belong to this function and are freed on both ways
    // out.
    if (!SaveTableToHandle(picture, &fill)) {
        DestroyFillHandle(&fill);
        return 0;
    }
    Handle bytes = EndFillHandle(&fill);
    if (!bytes)
        return 0;
    StaticTXIsOK = 1;
    TXHandle text = ExtractTX(window, e, 1);
    PictureSlots s{};
    const int16_t k = SelectedBulletClick.first >= 0 && SelectedBulletClick.first < kBulletLevels
                          ? SelectedBulletClick.first
                          : int16_t(0);
    Handle ruler = text ? (**text).hRuler : Handle();
    bool sound = text && ((**text).flags & kTXFlagBullet) && ReadSlots(ruler, &s);
    // Where slot k's data starts: its own offset, or (empty) the end of the filled slots before it. The
    // slots lie one after another in slot order; a ruler whose slots do not is left as it is.
    int32_t at = 0;
    // Example for k = 1: slot 0 has 10 bytes at 0, slot 1 is empty and slot 2 has 20 bytes at 10.
    // The new data starts at 10, the end of slot 0.
    for (int16_t j = 0; sound && j < kBulletLevels; ++j) {
        if (!s.length[j])
            continue;
        if (j < k)
            at = std::max(at, s.offset[j] + s.length[j]);
    }
    if (sound && s.length[k]) {
        sound = s.offset[k] >= at;
        at = s.offset[k];
    }
    const int32_t oldEnd = at + s.length[k];
    // Later slots must begin at or after the old end of slot k, because everything from there on
    // is moved as one piece.
    for (int16_t j = int16_t(k + 1); sound && j < kBulletLevels; ++j)
        if (s.length[j] && s.offset[j] < oldEnd)
            sound = false;
    const int64_t newSize = GetHandleSize(bytes);
    // The growth of the slot, negative when the new picture is smaller. In the example a picture
    // of 30 bytes gives d = 30, slot 2 moves from 10 to 40 and the trailing length goes from 30 to
    // 60.
    const int64_t d = newSize - s.length[k];
    const int64_t rulerSize = sound ? int64_t(GetHandleSize(ruler)) : 0;
    if (sound && (rulerSize + d > INT32_MAX || int64_t(s.head.trailingLength) + d > INT32_MAX))
        sound = false;
    // Growing comes before the move so that there is room for it; shrinking waits until after the
    // move, or the end of the data would be cut off.
    if (sound && d > 0) {
        SetHandleSize(ruler, Size(rulerSize + d));
        sound = MemError() == noErr;
    }
    // Up to here only the unpacked text has been worked on, so dropping it leaves the element as
    // it was.
    if (!sound) {
        if (text)
            TXDispose(text);
        StaticTXIsOK = 0;
        DisposeHandle(bytes);
        return 0;
    }
    char* data = *ruler + s.dataAt;
    // Source and destination can overlap, which memmove allows and memcpy does not.
    if (d != 0)
        std::memmove(data + oldEnd + d, data + oldEnd, size_t(s.head.trailingLength - oldEnd));
    if (d < 0)
        SetHandleSize(ruler, Size(rulerSize + d));
    // Dereferenced again, since changing the size may have moved the block.
    data = *ruler + s.dataAt;
    std::memcpy(data + at, *bytes, size_t(newSize));
    DisposeHandle(bytes);
    // Just the filled slots after k move by d; empty ones keep their stored offset.
    for (int16_t j = int16_t(k + 1); j < kBulletLevels; ++j)
        if (s.length[j])
            s.head.pictureOffsets[j] = int32_t(s.offset[j] + d);
    s.head.pictureOffsets[k] = at;
    s.head.pictureLengths[k] = int32_t(newSize);
    s.head.trailingLength = int32_t(s.head.trailingLength + d);
    s.head.levels[k].style.font = kPictureBullet;
    // For a picture bullet the character field holds the slot number, here the same as the level.
    s.head.levels[k].style.character = k;
    std::memcpy(*ruler + kBulletHeadAt, &s.head, sizeof s.head);
    // Paragraph records carry their own copy of the bullet style, so those of this level are
    // changed as well as the level itself.
    for (int16_t i = 0; i < s.head.count; ++i) {
        BulletParaRec p;
        char* at2 = *ruler + kBulletRecordsAt + sizeof(BulletParaRec) * size_t(i);
        std::memcpy(&p, at2, sizeof p);
        if (p.level == k) {
            p.style.font = kPictureBullet;
            p.style.character = k;
            std::memcpy(at2, &p, sizeof p);
        }
    }
    LargeRectRec box = e->bounds;
    UnrotateLR(e, &box);
    // Ownership is as in ReplaceElementText: the text is consumed on success and disposed of here
    // on failure, when the element keeps its old data.
    if (Handle packed = StuffNDisposeTX(text, &box, e->origin.v)) {
        DeleteHandle(e->data);
        e->data = packed;
    } else {
        TXDispose(text);
    }
    StaticTXIsOK = 0;
    InvalXRect(window, &e->bounds);
    // Success and failure both answer 0, so the result tells the caller nothing.
    return 0;
}

ElementTableHandle ExtractAPicto(Handle ruler, int16_t slot, DocWindow window)
{
    PictureSlots s{};
    if (slot < 0 || slot >= kBulletLevels || !ReadSlots(ruler, &s) || s.length[slot] <= 0)
        return ElementTableHandle();
    Handle copy = NewHandle(s.length[slot]);
    if (!copy)
        return ElementTableHandle();
    // The ruler is dereferenced after NewHandle, which may have moved it.
    std::memcpy(*copy, *ruler + s.dataAt + s.offset[slot], size_t(s.length[slot]));
    WStateHandle state = window && window != kTossedDocWindow ? GetWindowState(window) : WStateHandle();
    const ElementTableHandle table = MakeTableFromHandle(copy, window, state ? (**state).drawingID : int16_t(0));
    // The copy is temporary and is freed whether or not a table could be built; the caller
    // receives the table. Without a window state the drawing ID passed is 0.
    DisposeHandle(copy);
    return table;
}

void DrawMasterSelection(DocWindow window, ElementRec* e)
{
    if (SelectedBulletClick.first < 0 || !PortIsCurrentDocumentWindow())
        return;
    WStateHandle state = GetWindowState(window);
    CGContextRef c = state ? (**state).quartzContext : nullptr;
    Rect port{};
    if (c) {
        GetPortBounds((**state).quartzPort, &port);
        // The graphics state is saved once for the whole loop and must be restored after it.
        // Without a context the frames use the port's pen, which FrameMaster has left normal when
        // DrawMaster calls this.
        CGContextSaveGState(c);
        CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
        CGContextSetLineWidth(c, 1);
    }
    for (const MasterLine& line : MasterLines(window, e)) {
        if (!InSelection(line.level))
            continue;
        Rect r{};
        LargeRectToRect(window, &line.bounds, &r);
        if (c)
            CGContextStrokeRect(c, CGRectMake(r.left - port.left + 0.5, port.bottom - r.bottom + 0.5,
                                              r.right - r.left - 1, r.bottom - r.top - 1));
        else
            FrameRect(&r);
    }
    if (c)
        CGContextRestoreGState(c);
}

int16_t ClickMasterItem(DocWindow window, ElementRec* e, LargePointRec point)
{
    // The first line containing the point wins. A miss gives 0, which cannot be told from a hit on
    // level 0.
    for (const MasterLine& line : MasterLines(window, e))
        if (LPtInRect(&line.bounds, &point))
            return line.level;
    return 0;
}

RgnHandle GetSelectionRegion(DocWindow window, ElementRec* e)
{
    RgnHandle area = NewRgn();
    // The result is null if no region could be allocated, so callers must test it before use;
    // otherwise they own it, even when it is empty.
    if (!area || SelectedBulletClick.first < 0 || !PortIsCurrentDocumentWindow())
        return area;
    RgnHandle one = NewRgn();
    for (const MasterLine& line : MasterLines(window, e)) {
        if (!InSelection(line.level))
            continue;
        Rect r{};
        LargeRectToRect(window, &line.bounds, &r);
        // A negative inset enlarges: a line from 10 to 30 becomes 8 to 32, which leaves room
        // around the selection frame.
        InsetRect(&r, -2, -2);
        // One scratch region is reused for each line and merged into the result, so separate lines
        // form one area.
        RectRgn(one, &r);
        UnionRgn(area, one, area);
    }
    DisposeRgn(one);
    return area;
}
