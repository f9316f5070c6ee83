// ElementChanges.cpp - the attributes common to a drawing's selection.
#include "drawing/editor/ElementChanges.h"

#include "chart/objects/SelectedChart.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "text/PackedFormats.h"
#include "text/TextEngine.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int16_t kOrgChartBoxPart = 250;   // the boxes of organisation charts

uint8_t* Bytes(GraphicElement* g) { return reinterpret_cast<uint8_t*>(g); }
const uint8_t* Bytes(const GraphicElement* g) { return reinterpret_cast<const uint8_t*>(g); }
const uint8_t* Bytes(const TextElement* t) { return reinterpret_cast<const uint8_t*>(t); }
const uint8_t* Bytes(const ElementAttributes* a) { return reinterpret_cast<const uint8_t*>(a); }

// A mark, once set, stays: an element equal to it changes nothing, and a different one writes the
// same mark again. With 255 as the mark, the values 7, 7, 9, 7 leave 7, 7, 255, 255.
void MixByte(uint8_t* summary, const uint8_t* element, int at, uint8_t mixed)
{
    if (summary[at] != element[at])
        summary[at] = mixed;
}

template <typename T>
void MixField(T* summary, T element, T mixed)
{
    if (*summary != element)
        *summary = mixed;
}

// The graphic summary a text record gives when it comes first: its box fill, its shadow, its transparency.
void DeriveGraphics(GraphicElement* g, const TextElement* t)
{
    uint8_t* gb = Bytes(g);
    const uint8_t* tb = Bytes(t);
    gb[0] = tb[15];
    gb[2] = tb[14];
    gb[4] = tb[25];
    gb[16] = tb[16];
    // Bytes 17 and 18 are not taken from the text record. They get 0 and 3, the values
    // CompareGraphics uses as their mixed marks, so later comparisons cannot change them.
    gb[17] = 0;
    gb[18] = 3;
    gb[19] = tb[17];
    gb[20] = tb[18];
    gb[21] = tb[19];
    gb[27] = tb[29];
}

bool IsMultiChart(int16_t type) { return type == kDrawingTypeMultiChart; }

// The members of a group or the parts of a chart; null when the element holds none.
ElementTableHandle NestedTable(const ElementRec* e)
{
    // Without the group flag neither handle is looked at. With it, subTable is tried first and
    // data second, and each must pass IsElementTable; a damaged handle makes the element count as
    // one without members.
    if (!(e->flags & kElemFlagGroupTable))
        return ElementTableHandle();
    if (HoldsSubTable(e->flags) && IsElementTable(e->subTable))
        return ElementTableHandle(e->subTable);
    if (IsElementTable(e->data))
        return ElementTableHandle(e->data);
    return ElementTableHandle();
}

bool SetsSpecialKinds(int16_t type)
{
    return type == kDrawingTypeTIFF || type == kDrawingTypeTXBullet || (type >= 102 && type <= 104) || type == 122;
}

// What one scan has merged so far, shared by the scans of nested tables.
struct ScanState {
    DocWindow window;
    GraphicElement* graphic;
    TextElement* text;
    // Becomes the selectedOnly of scans inside groups and single charts; multi-charts pass 1
    // whatever it is.
    int16_t partsOnly;
    uint8_t* special;
    const LargeRectRec* pending = nullptr;   // the window's area waiting to be redrawn; null when none
    int32_t graphicRecords = 0;   // graphic records merged (the first becomes the summary)
    int32_t textRecords = 0;
    int16_t lastPart = 0;         // the part of the previous plain graphic element, as a magnitude
    int depth = 0;
};

int16_t Scan(ScanState* s, ElementTableHandle table, int16_t selectedOnly, int16_t* first, uint8_t* firstType);

// Whether the element's text is open for editing in place (its live record is the one being edited).
bool BeingEdited(DocWindow window, ElementTableHandle table, int16_t index)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    return info && (**info).selTableChartElem == index && (**info).selTableChartTable == table;
}

void MergeGraphicRecord(ScanState* s, const GraphicElement* g, int16_t part)
{
    const int16_t magnitude = int16_t(std::abs(part));
    // Each box in a leading run gives way to the next record. Parts 250, 250, 3, 5 copy the first
    // box, then the second, then part 3, and only part 5 is compared. A box that comes after
    // another kind of part is neither copied nor compared, and a run of boxes alone shows the last
    // one scanned.
    if (s->graphicRecords == 1 && s->lastPart == kOrgChartBoxPart)
        s->graphicRecords = 0;   // a box of an organisation chart before: the summary starts again here
    if (s->graphicRecords == 0)
        *s->graphic = *g;
    else if (magnitude != kOrgChartBoxPart)
        CompareGraphics(s->graphic, g);
    s->lastPart = magnitude;
    ++s->graphicRecords;
}

void MergeTextRecord(ScanState* s, const ElementRec* e, const TextElement* record)
{
    // True for a text or master element that is not a part of something else and whose attribute
    // record is in graphic form. Its own graphic is then merged instead of the text's box fill.
    const bool ownGraphics = !(e->flags & kElemFlagText) && e->partId == 0
                             && (IsClassTX(e->classProc) || e->type >= kDrawingTypeMaster);
    const uint8_t byte26 = Bytes(&e->attr)[26];
    if (s->textRecords == 0) {
        *s->text = *record;
        // DeriveGraphics leaves byte 26 alone, and a copy of the element's own graphic brings the
        // same byte, so the value set here survives the steps below.
        Bytes(s->graphic)[26] = byte26;
    } else {
        DSCompareText(s->text, record);
        if (Bytes(s->graphic)[26] != byte26)
            Bytes(s->graphic)[26] = 0;
    }
    ++s->textRecords;
    if (s->graphicRecords == 0) {
        if (ownGraphics)
            *s->graphic = e->attr.graphic;
        else
            DeriveGraphics(s->graphic, record);
    } else if (ownGraphics) {
        CompareGraphics(s->graphic, &e->attr.graphic);
    } else {
        GraphicsFromText(s->graphic, record);
    }
    // A text counts as a graphic record too, so a graphic element scanned after it is compared
    // with the summary instead of replacing it.
    ++s->graphicRecords;
}

// Merges one element without members; the element is read afresh by the caller's walk.
void MergeElement(ScanState* s, ElementTableHandle table, int16_t index)
{
    // A copy, so the addresses handed to the merge functions do not point into the table, whose
    // memory can move.
    const ElementRec e = *ElementAt(table, index);
    if (e.flags & kElemFlagText) {
        MergeTextRecord(s, &e, &e.attr.text);
        return;
    }
    const bool textKind = IsClassTX(e.classProc) || e.type >= kDrawingTypeMaster;
    if (!textKind) {
        MergeGraphicRecord(s, &e.attr.graphic, e.partId);
        return;
    }
    // Text open for editing or without data adds nothing to the summaries, yet Scan still counts
    // the element.
    if (BeingEdited(s->window, table, index) || !e.data)
        return;
    TextElement record{};
    if (TXScanPackedFormats(e.data, &record))
        MergeTextRecord(s, &e, &record);
}

int16_t Scan(ScanState* s, ElementTableHandle table, int16_t selectedOnly, int16_t* first, uint8_t* firstType)
{
    if (!IsElementTable(table) || (**table).count <= 0 || s->depth >= kMaxTableNesting)
        return 0;
    ++s->depth;
    int16_t counted = 0;
    // Back to front: the display list from its back-most element.
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (e->type == kDrawingTypePublisher && s->pending && Lintersect(&e->bounds, s->pending)) {
            ElementTrackRec update{nullptr, table, i, {}};
            QVSendMessage(e->classProc, kMsgUpdatePublisher, s->window, &update);
            e = ElementAt(table, i);   // the publisher's update may have moved the table
        }
        const bool selected = e->flags & kElemFlagSelected;
        const int16_t type = e->type;
        // Unselected multi-charts get past this test, but the branches below leave them uncounted,
        // whatever selectedOnly is.
        if (selectedOnly && !selected && !IsMultiChart(type))
            return;
        // Only the outermost scan passes the caller's first; nested scans get throw-away
        // variables, so an index from an inner table is not mistaken for one of the drawing's own.
        if (selected && *first < 0) {
            *first = i;
            *firstType = uint8_t(type);
        }
        if (ElementTableHandle nested = NestedTable(e)) {
            if (!IsMultiChart(type)) {
                int16_t ignoredFirst = -1;
                uint8_t ignoredType = 0;
                // The nested count is dropped: a group or single chart adds one, however many of
                // its members are merged.
                Scan(s, nested, s->partsOnly, &ignoredFirst, &ignoredType);
            } else if (selected) {
                int16_t ignoredFirst = -1;
                uint8_t ignoredType = 0;
                // The multi-chart itself is counted at the end of this step, hence the minus one:
                // three selected charts add 2 here and 1 there, while none or one leaves it
                // counting as 1.
                const int16_t charts = Scan(s, nested, 1, &ignoredFirst, &ignoredType);
                if (charts > 1)
                    counted = int16_t(counted + charts - 1);
            } else {
                return;   // an unselected multi-chart does not count
            }
        } else if (IsMultiChart(type) && !selected) {
            return;
        } else {
            MergeElement(s, table, i);
        }
        if (s->special && !*s->special && SetsSpecialKinds(type))
            *s->special = 1;
        ++counted;
    });
    --s->depth;
    return counted;
}

}  // namespace

void CompareGraphics(GraphicElement* summary, const GraphicElement* element)
{
    uint8_t* s = Bytes(summary);
    const uint8_t* e = Bytes(element);
    // Bytes 6-7 and 10-13 are left out because they form 16-bit numbers; marking one byte alone
    // would give a value that is neither the number nor -1.
    for (int at : {0, 1, 2, 3, 4, 5, 8, 9})
        MixByte(s, e, at, 255);
    MixField<int16_t>(&summary->penWidth, element->penWidth, -1);
    MixField<int16_t>(&summary->firstShapeSize, element->firstShapeSize, -1);
    MixField<int16_t>(&summary->secondShapeSize, element->secondShapeSize, -1);
    // The test is on the element alone: one without a shadow leaves the summary's shadow bytes as
    // they are, while one with a shadow marks each byte that differs, even when the summary has no
    // shadow.
    if (element->shadowKind != 0) {
        constexpr uint8_t kMixedShadow[6] = {1, 0, 3, 0, 0, 1};
        for (int k = 0; k < 6; ++k)
            MixByte(s, e, 16 + k, kMixedShadow[k]);
    }
    MixByte(s, e, 26, 0);
}

void DSCompareText(TextElement* summary, const TextElement* element)
{
    // The marks for text are usable values, not impossible ones: sizes 10 and 14 give 12, which
    // looks the same as a selection that is all 12.
    MixField<int16_t>(&summary->font, element->font, DefaultFontNumber);
    MixField<int8_t>(&summary->size, element->size, 12);
    summary->style |= element->style;
    MixField<uint8_t>(&summary->alignment, element->alignment, 0);
    MixField<uint8_t>(&summary->color, element->color, 1);
    MixField<int16_t>(&summary->numberFormat, element->numberFormat, 0);
    if (element->dropShadow[3] != 0) {
        constexpr uint8_t kMixedShadow[4] = {1, 0, 0, 1};
        for (int k = 0; k < 4; ++k)
            MixField<uint8_t>(&summary->dropShadow[k], element->dropShadow[k], kMixedShadow[k]);
    }
}

void GraphicsFromText(GraphicElement* summary, const TextElement* text)
{
    // The options do not run in field order: option2 holds the pattern, option1 the colour and
    // option3 the back colour. The text's shadow is not compared here.
    MixField<uint8_t>(&summary->fillPattern, text->option2, 255);
    MixField<uint8_t>(&summary->fillColor, text->option1, 255);
    MixField<uint8_t>(&summary->fillBackColor, text->option3, 255);
}

int16_t ScanATable(DocWindow window, ElementTableHandle table, int16_t selectedOnly, GraphicElement* graphic,
                   TextElement* text, int16_t* first, int16_t partsOnly, uint8_t* special, uint8_t* firstType)
{
    if (!graphic || !text || !first || !firstType)
        return 0;
    ScanState s{window, graphic, text, partsOnly, special};
    LargeRectRec pending{};
    if (WStateHandle state = GetWindowState(window); state && (**state).invalPending) {
        // A copy of the rectangle, because publisher updates during the scan may move the window
        // state; it lives until Scan has returned.
        pending = (**state).invalRect;
        s.pending = &pending;
    }
    return Scan(&s, table, selectedOnly, first, firstType);
}

int16_t GetSelectedInfo(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return 0;
    // The summaries are built in local copies, as the scan may move the record behind info. With
    // nothing selected they come back unchanged, so the fields below then receive the window's
    // attributes for new elements.
    GraphicElement graphic = (**info).newGraphic;
    TextElement text = (**info).newText;
    const int16_t partsOnly = (**info).selChartId >= 0 && (**info).selPart >= 0 ? 1 : 0;
    int16_t first = -1;
    uint8_t firstType = 0;
    uint8_t special = 0;
    const int16_t count = ScanATable(window, WindowDrawingTable(window), 1, &graphic, &text, &first, partsOnly,
                                     &special, &firstType);
    info = WindowOtherInfo(window);   // the scan may have moved memory
    if (!info)
        return count;
    (**info).oneSelected = count == 1 ? 1 : 0;
    (**info).severalSelected = count >= 2 ? 1 : 0;
    (**info).singleType = count == 1 ? firstType : 0;
    (**info).specialKinds = special;
    (**info).graphicDefaults = graphic;
    (**info).textDefaults = text;
    (**info).selElement = count == 0 ? int16_t(-1) : first;
    if (count >= 2 && (**info).selChartId >= 0)
        ClearSelectedChart(window);
    OptimizeColors(window, 0, nullptr);
    UpdateStatusBox(window, kStatusObject);
    UpdateStatusBox(window, kStatusSize);
    DrawWindClass(kMsgCalcText, window, nullptr);
    return count;
}
