// LayoutApply.cpp - placing a layout's masters on a page and keeping the page's items in step with them.
#include "document/windows/layout/LayoutApply.h"

#include "chart/engine/ChartRecords.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/PlotFrames.h"
#include "core/MemReserve.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/layout/Masters.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlinePages.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "text/richtext/AttributedText.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Pairs the masters of a layout (elements of type 100 to 105) with the items of a page and keeps
// those items' place, text format and graphic attributes in step with them. CopyTemplateTo is the
// way in: a fresh page goes through CopyNewTemplateItems, which links existing items to masters
// and puts prompting prototypes where none fits, while other pages go straight to
// UpdateItemsFromTemplate. FixupAllPages repeats the update for the pages of one layout. Much of
// the code takes its window from GetCurrentDocumentWindow, so the page being changed must belong
// to the current document window. Elements travel as table indexes, and pointers are fetched again
// after calls that may move memory. The global StaticTXIsOK is raised around the unpacking of
// texts and lowered afterwards.
const int16_t TToolMap[6] = {100, 101, 102, 103, 104, 105};

namespace {

// These kinds are also the element types of the masters. A prototype on a page has its master's
// kind plus 20 as its type, so a bullet prototype is 122.
constexpr int16_t kTitle = 100, kText = 101, kBullets = 102, kChart = 103, kOrg = 104, kPicture = 105;
// Items past the sixth of a category are left out of the first pairing and stay unlinked by it.
constexpr int16_t kListed = 6;        // page items of one category considered when first placing
// A master beyond this number is neither matched nor copied by UpdateItemsFromTemplate.
constexpr int16_t kMaxMasters = 127;  // masters collected when updating
constexpr int16_t kLayoutStrings = 1776;
constexpr uint16_t kAlignBits = kTXFlagAlignMask;
// Large units run 256 to the point, so 4 points are 1024 and the growth below is 37 points.
constexpr int32_t kTextInset = 1024;   // 4 points each side of a text fitted to its master
constexpr uint32_t kInvalGrowth = 37 * 256;
constexpr uint32_t kMasterAttributes = 0x40087F;

bool IsChartElement(int16_t t) { return t == kDrawingTypeChart || t == kDrawingTypeMultiChart || t == kDrawingTypeChart3D; }
bool IsPicture(int16_t t) { return t == 13 || t == 14 || t == 15 || t == 43; }   // picture, EPS, bitmap, movie
bool Linked(const ElementRec* e) { return (e->flags & kElemFlagFromProto) != 0; }
// Holds only while TToolMap stays ascending and without gaps, since just its two ends are
// compared.
bool ValidKind(int16_t k) { return k >= TToolMap[0] && k <= TToolMap[5]; }

// The checked way to an element: null for a bad table or an index outside its capacity. The result
// points into the table's block, so fetch it again after a call that may allocate, resize or
// delete.
ElementRec* Slot(ElementTableHandle table, int16_t i)
{
    return IsElementTable(table) && i >= 0 && i < (**table).capacity ? ElementAt(table, i) : nullptr;
}

// The indexes of a table in display order.
std::vector<int16_t> InOrder(ElementTableHandle table)
{
    // The indexes are gathered before the caller changes anything, so a walk may delete or add
    // elements safely within its own list. Added elements are not visited, and a caller that
    // changes the table looks each index up again with Slot.
    std::vector<int16_t> order;
    if (IsElementTable(table))
        ForEachLinked(table, [&](int16_t i) {
            order.push_back(i);
            return true;
        });
    return order;
}

// A negative inset enlarges the rectangle on all four sides. UpdateFromMaster calls this before
// and after a change, so both the old and the new area are redrawn.
void InvalGrown(DocWindow window, const ElementRec* e)
{
    LargeRectRec r = e->bounds;
    InsetLRect(&r, -int32_t(kInvalGrowth), -int32_t(kInvalGrowth));
    InvalXRect(window, &r);
}

// The chart kind of a real chart: an organisation chart stands for an organisation master.
int16_t ChartKind(const ElementRec* e) { return std::abs(int(e->category)) == kChartTypeOrg ? kOrg : kChart; }

// The master kind a page item that is not linked could stand for (AbsorbExtraItems), 0 none.
int16_t KindOfItem(const ElementRec* e)
{
    // A 3D chart is not accepted here, although IsChartElement counts it as a chart, so
    // AbsorbExtraItems leaves unlinked 3D charts alone.
    if (e->type == kDrawingTypeChart || e->type == kDrawingTypeMultiChart)
        return ChartKind(e);
    if (e->type == kDrawingTypeTX)
        return kDrawingTypeTX;   // text is never absorbed: no master has this kind
    if (e->type == kDrawingTypeTXBullet)
        return kBullets;
    return IsPicture(e->type) ? kPicture : int16_t(0);
}

// The alignment bits of a packed text's record (its flags word sits after the packed header).
uint16_t PackedAlignment(DocWindow window, const ElementRec* master)
{
    StaticTXIsOK = 1;
    TXHandle text = ExtractTX(window, master, 0);
    StaticTXIsOK = 0;
    // When the text cannot be unpacked the result is 0, which the callers then store as the
    // element's alignment bits.
    if (!text)
        return 0;
    const uint16_t bits = (**text).flags & kAlignBits;
    TXDispose(text);
    return bits;
}

// Resizes the element through its class, from its bounds to the master's.
void ResizeTo(DocWindow window, ElementTableHandle page, int16_t index, const ElementRec* master, bool withMaster)
{
    ElementRec* e = Slot(page, index);
    if (!e)
        return;
    // Imitates a finished drag: the old bounds are the start, the master's bounds the end, and the
    // element's own class carries out the resize. If the caller has already copied the master's
    // bounds, start and end are equal.
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.saved = *e;
    tracker.startRect = e->bounds;
    tracker.currentRect = master->bounds;
    if (withMaster)
        tracker.image = *master;
    ElementTrackRec request{&tracker, page, index, LargePointRec{0, 0}};
    QVSendMessage(e->classProc, kMsgResize, window, &request);
}

// Packs the element's unpacked text back into it for box (the record is disposed either way).
void StoreText(ElementTableHandle page, int16_t index, TXHandle text, const LargeRectRec& box)
{
    const ElementRec* at = Slot(page, index);
    // The old packed data is disposed only once the new packing exists, so a failure leaves the
    // element's previous text in place. The caller must not use the text record after this call in
    // either case.
    if (Handle packed = at ? StuffNDisposeTX(text, &box, at->origin.v) : Handle()) {
        ElementRec* e = Slot(page, index);
        DisposeHandle(e->data);
        e->data = packed;
    } else {
        TXDispose(text);
    }
}

// The element's text with the master's alignment, packed again for the master's bounds.
void TakeAlignment(DocWindow window, ElementTableHandle page, int16_t index, const ElementRec* master)
{
    // PackedAlignment leaves StaticTXIsOK at 0, so it runs before the flag is raised for the
    // element's own text.
    const uint16_t bits = PackedAlignment(window, master);
    ElementRec* e = Slot(page, index);
    if (!e)
        return;
    // A text that is already unpacked is changed in its live record, and nothing is packed here.
    if (TXHandle live = TXLiveRecord(e)) {
        (**live).flags = uint16_t(((**live).flags & ~kAlignBits) | bits);
        return;
    }
    StaticTXIsOK = 1;
    TXHandle text = ExtractTX(window, e, 1);
    if (text) {
        (**text).flags = uint16_t(((**text).flags & ~kAlignBits) | bits);
        StoreText(page, index, text, master->bounds);
    }
    StaticTXIsOK = 0;
}

// The walk that deletes the selected elements of the page (not the locked ones): how many were deleted.
int16_t DeleteSelected(DocWindow window, ElementTableHandle page)
{
    // Selection serves as the deletion mark, so the caller must clear the user's own selection
    // before marking. An element counts as deleted only when its class answers the message with a
    // nonzero result.
    int16_t deleted = 0;
    for (int16_t i : InOrder(page)) {
        ElementRec* e = Slot(page, i);
        if (!e || !(e->flags & kElemFlagSelected) || (e->flags & kElemFlagLocked))
            continue;
        ElementMsgRec message{};
        message.window = window;
        message.table = page;
        message.index = i;
        message.element = e;
        message.classProc = e->classProc;
        if (QVSendMessage(e->classProc, kMsgDelete, window, &message))
            ++deleted;
    }
    return deleted;
}

void ClearSelection(ElementTableHandle page)
{
    for (int16_t i : InOrder(page))
        ElementAt(page, i)->flags &= ~uint32_t(kElemFlagSelected);
}

}   // namespace

// Accepts either a linked title or a title prototype. CopyNewTemplateItems asks it about the
// layout to decide whether a page text may be taken as the title.
int16_t IsThereATitle(DocWindow, ElementTableHandle table)
{
    for (int16_t i : InOrder(table)) {
        const ElementRec* e = ElementAt(table, i);
        if (MasterKindOfWord(e) == kTitle || e->type == kDrawingTypeProto)
            return 1;
    }
    return 0;
}

// The effect comes from SetFrontSheet itself: the window's drawing is brought to the front and the
// sheet that was there before is put back. Without a window state or notebook nothing happens.
void UpdateText(DocWindow window, int16_t)
{
    WStateHandle state = GetWindowState(window);
    Handle notebook = GetNoteBookForQVWindow(window);
    if (!state || !notebook)
        return;
    SheetRef front{};
    GetFrontSheet(window, &front);
    SetFrontSheet(window, notebook, SheetRef{(**state).drawingID, kSheetDrawing});
    SetFrontSheet(window, notebook, front);
}

// Moves the element, without resizing it, until its anchor point meets the same point of the
// master. The anchor is the second byte of reserved2. With an element from 0 to 1000 across and a
// master from 200 to 1800, code 1 moves it right by 200 (left edges), code 2 by 500 (centres) and
// code 3 by 800 (right edges). Codes outside the cases below leave it where it is.
void ShiftIt(DocWindow window, ElementTableHandle page, int16_t index, const LargeRectRec* m)
{
    const ElementRec* e = Slot(page, index);
    if (!e)
        return;
    const LargeRectRec b = e->bounds;
    const int32_t left = m->left - b.left, right = m->right - b.right;
    const int32_t hCentre = (m->left + m->right) / 2 - (b.left + b.right) / 2;
    const int32_t top = m->top - b.top, bottom = m->bottom - b.bottom;
    const int32_t vCentre = (m->top + m->bottom) / 2 - (b.top + b.bottom) / 2;
    int32_t h = 0, v = 0;
    switch ((uint32_t(e->reserved2) >> 8) & 0xFF) {
    case 0: case 1: case 11: h = left; v = top; break;
    case 2: h = hCentre; v = top; break;
    case 3: h = right; v = top; break;
    case 4: h = left; v = vCentre; break;
    case 5: h = right; v = vCentre; break;
    case 6: h = left; v = bottom; break;
    case 7: h = hCentre; v = bottom; break;
    case 8: h = right; v = bottom; break;
    case 9: h = hCentre; v = vCentre; break;
    default: return;
    }
    if (h || v)
        ShiftObject(window, page, index, h, v);
}

// Gives the element's text the look of the master's while its characters stay. Both texts are
// unpacked, the format runs are cut to two, bullet texts also take the master's ruler, and the
// result is packed back. The return value is 1 even when a text could not be unpacked, so it does
// not tell whether anything changed.
int16_t CopyMasterTextInfo(const ElementRec* master, ElementRec* element)
{
    const DocWindow window = GetCurrentDocumentWindow();
    StaticTXIsOK = 1;
    TXHandle source = ExtractTX(window, master, 0);
    TXHandle text = source ? ExtractTX(window, element, 1) : TXHandle();
    if (source && text && (**source).formatCount > 0 && (**text).formatCount > 0
        && IsValidHdl((**source).hFormats) && IsValidHdl((**text).hFormats)) {
        // The whole text takes the master's first format; the closing run stays the element's own.
        FmtRecord first, last;
        std::memcpy(&first, *(**source).hFormats, sizeof first);
        // Saved before the handle is resized, because shrinking it to two runs would cut the
        // closing run off. Runs A, B, C, D become M, D, where M is the master's first; a text with
        // a single run grows to two.
        std::memcpy(&last, *(**text).hFormats + sizeof(FmtRecord) * size_t((**text).formatCount - 1), sizeof last);
        SetHandleSize((**text).hFormats, Size(2 * sizeof(FmtRecord)));
        if (MemError() == noErr) {
            std::memcpy(*(**text).hFormats, &first, sizeof first);
            std::memcpy(*(**text).hFormats + sizeof(FmtRecord), &last, sizeof last);
            (**text).formatCount = 2;
        }
        if (((**text).flags & kTXFlagBullet) && ((**source).flags & kTXFlagBullet)) {
            Handle ruler = (**source).hRuler;
            // HandToHand replaces the variable with a duplicate, so master and element never share
            // a ruler that both would dispose. The element's old ruler goes only after the
            // duplicate exists.
            if (HandToHand(&ruler) == noErr) {
                DisposeHandle((**text).hRuler);
                (**text).hRuler = ruler;
                BulletBlockHead head{};
                BulletParaRec paragraphs[kMaxBulletParagraphs];
                if (GetBulletBlock(text, &head, paragraphs)) {
                    // The head now comes from the copied ruler. Level k takes the master's format
                    // run k; with three runs in the master, levels 0 to 2 are set and deeper ones
                    // keep what the ruler brought.
                    const int16_t n = std::min<int16_t>((**source).formatCount, kBulletLevels);
                    for (int16_t k = 0; k < n; ++k) {
                        FmtRecord run;
                        std::memcpy(&run, *(**source).hFormats + sizeof(FmtRecord) * size_t(k), sizeof run);
                        CopyFormatToDefault(&run, &head, k);
                    }
                    // The bullet block lies directly behind the RuleRecord in the ruler handle.
                    // Only the local copy of its head was changed, so it must be written back
                    // before ResetBulletFormats works on the text.
                    std::memcpy(*(**text).hRuler + sizeof(RuleRecord), &head, sizeof head);
                    ResetBulletFormats(text);
                }
            }
        }
        // The text is packed for the unrotated box, since the bounds of a rotated element are not
        // the box its lines wrap in.
        LargeRectRec box = element->bounds;
        UnrotateLR(element, &box);
        if (Handle packed = StuffNDisposeTX(text, &box, element->origin.v)) {
            DisposeHandle(element->data);
            element->data = packed;
            // StuffNDisposeTX has already disposed the record, and clearing the variable keeps the
            // clean-up below from disposing it twice. When packing fails, the record is still ours
            // and the element keeps its old data.
            text = TXHandle();
        }
    }
    if (text)
        TXDispose(text);
    if (source)
        TXDispose(source);
    StaticTXIsOK = 0;
    return 1;
}

// Links an existing page item to a master of the given kind. Titles and charts get just the link
// and flag here, plus the rectangles if asked; UpdateItemsFromTemplate later finds them by the
// recorded kind and fits them.
void UpdateElement(ElementTableHandle page, int16_t index, int16_t kind, const ElementRec* master, int16_t copyRects)
{
    const DocWindow window = GetCurrentDocumentWindow();
    ElementRec* e = Slot(page, index);
    if (!e)
        return;
    // The anchor byte is read and passed back unchanged, because ShiftIt depends on it.
    SetMasterOrigin(e, kind, int16_t((uint32_t(e->reserved2) >> 8) & 0xFF));
    e->flags |= kElemFlagFromProto;
    if (copyRects) {
        e->bounds = master->bounds;
        e->defRect = master->defRect;
    }
    if (kind == kText || kind == kBullets) {
        TakeAlignment(window, page, index, master);
        ResizeTo(window, page, index, master, false);
    } else if (kind == kPicture) {
        ResizeTo(window, page, index, master, true);
    }
}

// Puts a prototype of the master on the page: a clone with a prompt as its text, the type raised
// by 20 (102 becomes 122) and ProtoClass as its class. Returns the new index, or a negative number
// when the master is missing or the cloning fails.
int16_t CopyMasterToPage(DocWindow window, ElementTableHandle layout, int16_t index, ElementTableHandle page)
{
    const ElementRec* master = Slot(layout, index);
    if (!master)
        return -1;
    const int16_t type = master->type;
    const int16_t made = CloneElement(window, layout, index, page, 0);
    if (made < 0)
        return made;
    static constexpr int16_t kPrompts[6] = {6, 7, 8, 9, 13, 10};
    Str255 prompt{};
    GetIndString(prompt, kLayoutStrings, ValidKind(type) ? kPrompts[type - kTitle] : int16_t(10));
    // A Str255 keeps its length in byte 0 and has no closing zero, so a C string is built from it
    // first.
    const std::string chars(reinterpret_cast<const char*>(prompt + 1), prompt[0]);
    ReplaceElementText(window, ElementAt(page, made), chars.c_str());
    // Fetched only after the text was replaced, as that call may move the table.
    ElementRec* e = ElementAt(page, made);
    e->type = int16_t(type + 20);
    e->classProc = ProcedureID(ProtoClass);
    e->flags &= ~uint32_t(kElemFlagSelected);
    return made;
}

// Fits one page item to its master and returns 0 only when a chart could not be resized or shown.
// Text masters pass on format, frame and alignment; chart masters resize the chart itself; picture
// masters set the bounds. A prototype of a chart holds prompt text, so it takes the text path.
int16_t UpdateFromMaster(ElementTableHandle page, int16_t index, const ElementRec* masterIn)
{
    const DocWindow window = GetCurrentDocumentWindow();
    ElementRec* e = Slot(page, index);
    if (!e || !masterIn)
        return 1;
    const ElementRec master = *masterIn;   // a copy: the layout table may move while the page changes
    int16_t result = 1;
    const bool proto = e->type >= kDrawingTypeProto;
    InvalGrown(window, e);
    const int16_t mt = master.type;
    if (!Linked(e) && !proto) {
        e->bounds = master.bounds;
        e->defRect = master.defRect;
    } else if ((mt >= kTitle && mt <= kBullets) || ((mt == kChart || mt == kOrg) && proto)) {
        CopyMasterTextInfo(&master, e);
        if (proto) {
            ResizeTo(window, page, index, &master, false);
        } else if (mt < kChart) {
            e = Slot(page, index);
            // The element first takes the master's full box, and its height is then adjusted to
            // the wrapped text.
            e->bounds = e->defRect = master.bounds;
            StaticTXIsOK = 1;
            if (TXHandle text = ExtractTX(window, e, 1)) {
                LargeRectRec r = master.bounds;
                // The text frame is measured from the element's own corner, so the box is moved to
                // 0, 0 before the side insets. A master 20000 units wide gives a frame from 1024
                // to 18976.
                OffsetLRect(&r, -r.left, -r.top);
                r.left += kTextInset;
                r.right -= kTextInset;
                (**text).frameRect = (**text).destRect = r;
                const uint16_t bits = PackedAlignment(window, &master);
                (**text).flags = uint16_t(((**text).flags & ~kAlignBits) | bits | kTXFlagNoDraw);
                TXRewrap(text, nullptr);
                (**text).flags &= uint16_t(~kTXFlagNoDraw);
                e = Slot(page, index);
                // The id of the unpacked text is lent to the element while its height is adjusted.
                // It must be back to 0 before the text is packed and disposed, or the element
                // would refer to a record that is gone.
                e->polyOffset = int32_t(text.Id());
                EAdjustTXObjectHeight(window, e, 1);
                e = Slot(page, index);
                e->polyOffset = 0;
                // Read after the height adjustment, so the text is packed for the final box and
                // not for the master's.
                LargeRectRec box = e->bounds;
                UnrotateLR(e, &box);
                StoreText(page, index, text, box);
            }
            StaticTXIsOK = 0;
        }
        // Comes after the fitting, since the height may differ from the master's by now. With a
        // master from 2000 to 8000 down, a text fitted to 2000 to 5000 and anchor code 6, the
        // shift is 3000 down.
        ShiftIt(window, page, index, &master.bounds);
    } else if (mt == kChart || mt == kOrg) {
        const int16_t chartId = e->series;
        if (e->type == kDrawingTypeChart || e->type == kDrawingTypeMultiChart) {
            LargeRectRec frame{};
            // A chart whose plot frame already equals the master's bounds is not resized, which
            // spares the work when nothing moved.
            if (GetAPlotFrame(chartId, &frame) && !EqualLargeRect(&frame, &master.bounds))
                result = ResizeChartForTemplate(window, page, index, &master.bounds);
        } else {
            Options3dRec now{}, wanted{};
            if (Get3dOpt(chartId, &now) == noErr) {
                wanted = now;
                Make3DFromRect(&master.bounds, &wanted);
                // With an unchanged box size the 3D chart needs only a shift of its centre.
                // Otherwise the new extent and centre are stored first, and the chart is then
                // shown again from those options.
                const bool sameSize = std::equal(std::begin(now.boxExtent), std::end(now.boxExtent), std::begin(wanted.boxExtent));
                if (sameSize) {
                    if (now.centreV != wanted.centreV || now.centreH != wanted.centreH)
                        ShiftObject(window, page, index, wanted.centreH - now.centreH, wanted.centreV - now.centreV);
                } else {
                    std::copy(std::begin(wanted.boxExtent), std::end(wanted.boxExtent), std::begin(now.boxExtent));
                    now.centreV = wanted.centreV;
                    now.centreH = wanted.centreH;
                    Set3dOpt(chartId, &now);
                    int16_t id = chartId;
                    result = QVSendMessage(Slot(page, index)->classProc, kMsgShowChart, window, &id);
                }
            }
        }
    } else if (mt == kPicture) {
        e->bounds = master.bounds;
        // An EPS element (type 14) keeps its own defRect and changes only its bounds.
        if (e->type != 14)
            e->defRect = master.bounds;
    }
    // Graphic attributes from the master.
    if ((e = Slot(page, index))) {
        AttribChangeMask mask = kMasterAttributes;
        const uint8_t mb = master.attr.graphic.blendKind & 0x7F, eb = e->attr.graphic.blendKind & 0x7F;
        // The blend is copied when both kinds are below 50, unless both are 0 and there is nothing
        // to pass on. A master with 0 and an item with 12 therefore still copies, which removes
        // the item's blend.
        if (mb < 50 && eb < 50)
            mask |= kAttrBlend;
        if (mb == 0 && eb == 0)
            mask &= ~AttribChangeMask(kAttrBlend);
        // For fill and line patterns below 3 the master's foreground colour is left out, so the
        // item keeps its own.
        if (master.attr.graphic.fillPattern < 3)
            mask &= ~AttribChangeMask(kAttrFillForeColor);
        if (master.attr.graphic.linePattern < 3)
            mask &= ~AttribChangeMask(kAttrLineForeColor);
        // Items of chart and picture masters keep their own graphic attributes; those of an
        // organisation master do take them.
        if (mt != kChart && mt != kPicture)
            SetGraphicInfo(&e->attr.graphic, &master.attr.graphic, mask);
        InvalGrown(window, e);
    }
    return result;
}

// Offers the masters still free to unlinked page items, in display order, each item taking the
// first of its kind. A used entry is struck out in the caller's arrays, so CopyExtraTemplateItems
// then copies only what remains.
int16_t AbsorbExtraItems(ElementTableHandle layout, ElementTableHandle page, int16_t* indexes, uint8_t* kinds, int16_t count)
{
    int16_t ok = 1;
    for (int16_t i : InOrder(page)) {
        if (!ok)
            break;
        ElementRec* e = Slot(page, i);
        if (!e || e->type >= kDrawingTypeMaster || Linked(e))
            continue;
        const int16_t kind = KindOfItem(e);
        for (int16_t k = 0; k < count; ++k) {
            // The index test matters for items of kind 0: struck-out entries also have kind 0 and
            // would otherwise match.
            if (indexes[k] < 0 || kinds[k] != kind)
                continue;
            e->flags |= kElemFlagFromProto;
            SetMasterOrigin(e, kind, int16_t((uint32_t(e->reserved2) >> 8) & 0xFF));
            ok = UpdateFromMaster(page, i, Slot(layout, indexes[k]));
            kinds[k] = 0;
            indexes[k] = -1;
            break;
        }
    }
    return ok;
}

// Stops at the first failure and returns 0; prototypes copied before it stay on the page.
int16_t CopyExtraTemplateItems(ElementTableHandle layout, ElementTableHandle page, const int16_t* indexes, int16_t count)
{
    const DocWindow window = GetCurrentDocumentWindow();
    for (int16_t k = 0; k < count; ++k)
        if (indexes[k] >= 0 && CopyMasterToPage(window, layout, indexes[k], page) < 0)
            return 0;
    return 1;
}

// Works in a fixed order: linked items and prototypes are matched to masters, prototypes left over
// are deleted, unlinked items are absorbed, and masters still free are copied as prototypes.
// Returns 0 when a step fails, and the later steps are then skipped.
int16_t UpdateItemsFromTemplate(ElementTableHandle layout, ElementTableHandle page)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!IsElementTable(layout) || !IsElementTable(page))
        return 0;
    SetPortWindowPort(window);
    // The selection must be empty before the matching, because the flag is reused below to mark
    // what DeleteSelected removes. If the window shows this page, the highlighting is taken off as
    // well.
    if (WindowDrawingTable(window) == page)
        UnHiliteAll(window, page);
    else
        ClearSelection(page);
    std::vector<int16_t> indexes;
    std::vector<uint8_t> kinds;
    for (int16_t i : InOrder(layout)) {
        const ElementRec* m = ElementAt(layout, i);
        if (m->type >= kDrawingTypeMaster && indexes.size() < size_t(kMaxMasters)) {
            indexes.push_back(i);
            kinds.push_back(uint8_t(m->type));
        }
    }
    int16_t ok = 1;
    for (int16_t i : InOrder(page)) {
        if (!ok)
            break;
        ElementRec* e = Slot(page, i);
        if (!e || !(Linked(e) || e->type >= kDrawingTypeProto))
            continue;
        // A linked item carries its master's kind in its origin word; an unlinked prototype gives
        // it through its type, 122 standing for 102.
        int16_t kind = Linked(e) ? MasterKindOfWord(e) : int16_t(e->type - 20);
        if (!ValidKind(kind) && Linked(e)) {
            const int16_t derived = IsChartElement(e->type) && e->type != kDrawingTypeChart3D ? ChartKind(e)
                                    : e->type == kDrawingTypeTX                          ? int16_t(kDrawingTypeTX)
                                    : e->type == kDrawingTypeTXBullet                    ? int16_t(kBullets)
                                    : IsPicture(e->type)                                 ? int16_t(kPicture)
                                                                                         : int16_t(0);
            // The kind worked out from the element's type is recorded, so the next update finds it
            // directly.
            if (derived)
                SetMasterOrigin(e, derived, int16_t((uint32_t(e->reserved2) >> 8) & 0xFF));
            kind = derived;
        }
        size_t k = 0;
        // Finds the first free master of the kind. With two linked bullet texts and one bullet
        // master, the first text takes the master and the second finds none and stays as it is.
        while (k < indexes.size() && !(indexes[k] >= 0 && kinds[k] == kind))
            ++k;
        if (k < indexes.size()) {
            ok = UpdateFromMaster(page, i, ElementAt(layout, indexes[k]));
            indexes[k] = -1;
            kinds[k] = 0;
        } else if (!Linked(e) || e->type >= kDrawingTypeMaster) {
            // Only placeholders get this mark; a linked item with real content keeps its place on
            // the page.
            e->flags |= kElemFlagSelected;   // its master is gone
        }
    }
    if (ok) {
        if (DeleteSelected(window, page))
            UpdateText(window, 0);
    } else {
        // After a failure nothing is deleted, so the marks must be removed or they would remain as
        // a selection.
        ClearSelection(page);
        UnHiliteAll(window, page);
    }
    // Absorbing comes before copying, or a page would get a prompt beside an item that could have
    // filled the same place.
    if (ok)
        ok = AbsorbExtraItems(layout, page, indexes.data(), kinds.data(), int16_t(indexes.size()));
    if (ok)
        ok = CopyExtraTemplateItems(layout, page, indexes.data(), int16_t(indexes.size()));
    UpdateText(window, 1);
    return ok;
}

// First use of a layout on a page whose items are not linked yet. Items are sorted by category,
// each master takes the next item of its own, and a master without one becomes a prototype. A
// return of 0 can leave the page partly changed.
int16_t CopyNewTemplateItems(Handle pageState, ElementTableHandle layout, ElementTableHandle page, int16_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!pageState || !IsElementTable(layout) || !IsElementTable(page))
        return 0;
    const int32_t h = (**WStateHandle(pageState)).pageHeight;
    const int32_t topFifth = h / 5, lowerLimit = 4 * h / 5;
    const bool hasTitle = IsThereATitle(window, layout) != 0;
    int16_t title = -1;
    std::vector<int16_t> charts, bullets, texts, pictures;
    auto list = [](std::vector<int16_t>& v, int16_t i) {
        if (v.size() < size_t(kListed))
            v.push_back(i);
    };
    for (int16_t i : InOrder(page)) {
        const ElementRec* e = ElementAt(page, i);
        if (IsChartElement(e->type))
            list(charts, i);
        else if (e->type == kDrawingTypeTXBullet)
            list(bullets, i);
        else if (e->type == kDrawingTypeTX) {
            // Only one text becomes the title: one ending within the top fifth, or the first text
            // if it starts no lower than four fifths down. On a page 1000 high, a first text from
            // 300 to 400 qualifies, but one starting at 850 does not; after that only a text
            // ending by 200 can.
            if (hasTitle && title < 0 && (e->bounds.bottom <= topFifth || (texts.empty() && e->bounds.top <= lowerLimit)))
                title = i;
            else
                list(texts, i);
        } else if (IsPicture(e->type))
            list(pictures, i);
    }
    size_t nextChart = 0, nextBullet = 0, nextText = 0, nextPicture = 0;
    bool used = title >= 0;
    for (int16_t mi : InOrder(layout)) {
        const ElementRec* m = Slot(layout, mi);
        if (!m || m->type < kDrawingTypeMaster)
            continue;
        // A copy, because the calls below add to and change tables and may move the layout's
        // block.
        const ElementRec master = *m;
        bool handled = false;
        if ((master.type == kChart || master.type == kOrg) && nextChart < charts.size()) {
            const ElementRec* c = ElementAt(page, charts[nextChart]);
            if (c->series != kChartTypeBullet) {
                UpdateElement(page, charts[nextChart], kChart, &master, 0);
                // UpdateElement recorded kChart for either chart master, so the master's real type
                // is written over it and an organisation master is later matched as one.
                SetMasterOrigin(ElementAt(page, charts[nextChart]), master.type,
                                int16_t((uint32_t(ElementAt(page, charts[nextChart])->reserved2) >> 8) & 0xFF));
                ++nextChart;
                used = true;
            }
            handled = true;
        } else if (master.type == kBullets && nextBullet < bullets.size()) {
            UpdateElement(page, bullets[nextBullet++], kBullets, &master, 1);
            handled = used = true;
        } else if (master.type == kTitle && title >= 0) {
            UpdateElement(page, title, kTitle, &master, 0);
            DeleteChartTextItemFromOutliner(pageState, page, title);
            handled = true;
        } else if (master.type == kText && nextText < texts.size()) {
            UpdateElement(page, texts[nextText++], kText, &master, 0);
            handled = used = true;
        } else if (master.type == kPicture && nextPicture < pictures.size()) {
            UpdateElement(page, pictures[nextPicture++], kPicture, &master, 0);
            handled = true;
        }
        if (!handled && CopyMasterToPage(window, layout, mi, page) < 0)
            return 0;
    }
    // The loop above mostly just linked the items; this second pass finds them by their recorded
    // kind and gives them the masters' place and format.
    if (used && !UpdateItemsFromTemplate(layout, page))
        return 0;
    NumberDrawingElements(window, page);
    UpdateText(window, 1);
    return 1;
}

// Pending undo is committed before the page changes. Both states must have element tables as class
// data; otherwise, or when MemOK reports a positive value, the result is 0 and no item is touched.
int16_t CopyTemplateTo(Handle pageState, Handle layoutState, int16_t fresh)
{
    const DocWindow window = GetCurrentDocumentWindow();
    CommitUndo(window);
    if (MemOK() > 0 || !pageState || !layoutState)
        return 0;
    ElementTableHandle page(StateClassData(pageState)), layout(StateClassData(layoutState));
    if (!IsElementTable(page) || !IsElementTable(layout))
        return 0;
    return fresh ? CopyNewTemplateItems(pageState, layout, page, (**WStateHandle(pageState)).drawingID)
                 : UpdateItemsFromTemplate(layout, page);
}

// Brings the pages that use the given layout up to date, recognising them by the masterState
// handle in their drawing info. The sheet in front at the start is restored at the end.
void FixupAllPages(Handle layoutState)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!window || window == kTossedDocWindow || !notebook || !layoutState)
        return;
    SheetRef front{};
    GetFrontSheet(window, &front);
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
        if (d->flags & (kDrawRecBackground | kDrawRecTemplate | kDrawRecNotInstalled))
            continue;
        // The size is tested before the handle is read as an OtherInfoRec, so a drawing with
        // shorter info is passed over.
        if (!IsValidHdl(d->drawInfo) || GetHandleSize(d->drawInfo) < Size(sizeof(OtherInfoRec)))
            continue;
        if (reinterpret_cast<const OtherInfoRec*>(*d->drawInfo)->masterState != layoutState)
            continue;
        // Taken out of the record before the sheet changes, since that call may move what d points
        // to.
        const Handle pageState = d->windowState;
        SetFrontSheet(window, notebook, SheetRef{d->id, kSheetDrawing});
        // The result is not looked at, so a page that fails does not keep the following ones from
        // being updated.
        CopyTemplateTo(pageState, layoutState, 0);
    }
    SetFrontSheet(window, notebook, front);
}
