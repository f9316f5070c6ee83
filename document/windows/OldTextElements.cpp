// OldTextElements.cpp - old text elements made text objects.
#include "document/windows/OldTextElements.h"

#include "drawing/core/color/ColorEntries.h"
#include "drawing/elements/PageGrowth.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kHeaderSize = 40;
constexpr int32_t kStyleSize = 18;
constexpr uint32_t kOldAlignCentre = 0x2, kOldAlignRight = 0x4;

template <typename T>
T Read(const char* p, int32_t at)
{
    T v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}

// The old element's alignment flags: the first of its type data.
uint32_t& AlignmentFlags(ElementRec* e) { return reinterpret_cast<uint32_t&>(e->typeData[0]); }

}  // namespace

bool SetupPtrs(Handle block, OldTextPtrsRec* ptrs)
{
    *ptrs = OldTextPtrsRec{};
    if (!IsValidHdl(block) || GetHandleSize(block) < kHeaderSize)
        return false;
    std::memcpy(ptrs->header, *block, kHeaderSize);
    int64_t at = kHeaderSize;
    const char* base = *block;
    const char** parts[] = {&ptrs->frame, &ptrs->text, &ptrs->styles, &ptrs->part4, &ptrs->part5, &ptrs->runs};
    for (int k = 0; k < 6; ++k) {
        const int32_t size = ptrs->header[k + 1];
        if (size < 0 || at + size > GetHandleSize(block)) {
            *ptrs = OldTextPtrsRec{};
            return false;
        }
        *parts[k] = base + at;
        at += size;
    }
    ptrs->last = base + at;
    return true;
}

int16_t ConvertTextToTX(DocWindow window, ElementTableHandle table, int16_t index)
{
    if (!IsElementTable(table) || index < 0 || index >= (**table).capacity)
        return 0;
    Handle block = ElementAt(table, index)->data;
    ElementAt(table, index)->data = Handle();
    const uint32_t alignment = AlignmentFlags(ElementAt(table, index));
    TXHandle text;
    int32_t height = 0;
    OldTextPtrsRec ptrs{};
    if (IsValidHdl(block)) {
        HLock(block);
        if (SetupPtrs(block, &ptrs) && ptrs.header[1] >= 8) {
            // The first run's style, when the runs and the style table hold it.
            FmtRecord format{};
            format.font = DefaultFmt.font;
            format.size = DefaultFmt.size;
            const int32_t styles = ptrs.header[3] / kStyleSize;
            const int16_t style = ptrs.header[6] >= 4 ? Read<int16_t>(ptrs.runs, 2) : int16_t(0);
            if (style >= 0 && style < styles) {
                const char* s = ptrs.styles + kStyleSize * style;
                format.font = Read<int16_t>(s, 6);
                format.face = uint8_t(s[8]);
                format.size = std::clamp<int16_t>(Read<int16_t>(s, 10), 1, 127);
                const RGBColor rgb{Read<uint16_t>(s, 12), Read<uint16_t>(s, 14), Read<uint16_t>(s, 16)};
                format.color = MatchRGB(&rgb);
            }
            // Two equal rectangles of the frame's width, 4 pixels taller, 4 points in on either side.
            const int16_t top = Read<int16_t>(ptrs.frame, 0), left = Read<int16_t>(ptrs.frame, 2),
                          bottom = Read<int16_t>(ptrs.frame, 4), right = Read<int16_t>(ptrs.frame, 6);
            const int32_t width = (int32_t(right) - left) * 256, tall = (int32_t(bottom) + 4 - top) * 256;
            const LargeRectRec r{0, 1024, tall, width - 1024};
            const LargeRectRec rects[2] = {r, r};
            RuleRecord ruler{};
            text = TXNew(window, rects, &format, &ruler);
            if (text) {
                (**text).flags |= kTXFlagSetUp | kTXFlagNoDraw;
                int32_t length = std::max<int32_t>(ptrs.header[2], 0);
                if ((ptrs.header[0] & 1) && length > 0)
                    --length;
                if (TXSet(text, ptrs.text, length)) {
                    height = CalcTotalHeight(text);
                    (**text).frameRect.bottom = (**text).frameRect.top + height;
                    (**text).destRect.bottom = (**text).destRect.top + height;
                }
                (**text).flags &= ~(kTXFlagNoDraw | kTXFlagSetUp);
                if (alignment & kOldAlignCentre)
                    (**text).flags |= kTXFlagAlignCenter;
                else if (alignment & kOldAlignRight)
                    (**text).flags |= kTXFlagAlignRight;
            }
        }
    }
    ElementRec* e = ElementAt(table, index);
    if (text) {
        Handle packed = TXPack(text);
        TXDispose(text);
        e = ElementAt(table, index);
        e->data = packed;
        e->bounds.bottom = e->bounds.top + height + 512;
        e->defRect.bottom = e->defRect.top + height + 512;
    }
    AlignmentFlags(e) = 0;
    e->flags &= ~kElemFlagFromProto;
    if (block)
        DisposeHandle(block);
    return e->data ? 1 : 0;
}

namespace {

int16_t ConvertTable(DocWindow window, ElementTableHandle table, NestedTables* nest)
{
    if (!IsElementTable(table) || nest->Enter(table) != noErr)
        return 0;
    int16_t result = 1;
    MoveHHi(table);
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (result) {
            if (e->type == kDrawingTypeOldText) {
                result = ConvertTextToTX(window, table, i);
                e = ElementAt(table, i);
                if (result) {
                    e->type = kDrawingTypeTX;
                    e->classProc = ProcedureID(TXClass);
                    e->polyOffset = 0;
                    e->reserved2 = 0;
                    e->flags &= ~kElemFlagFromProto;
                }
            } else if ((e->flags & kElemFlagGroupTable) && HoldsSubTable(e->flags) &&
                       IsElementTable(ElementTableHandle(e->subTable))) {
                result = ConvertTable(window, ElementTableHandle(e->subTable), nest);
            } else if (e->type == kDrawingTypeTX && !(e->flags & kElemFlagFromProto)) {
                // A text object read from a file has no live record yet. Its master-origin word stays: it
                // says which layout placeholder the text was made from, which the page icon and turning the
                // text back into its placeholder read.
                e->polyOffset = 0;
            }
        }
        // Whatever became of the conversions, the page holds every element.
        const LargeRectRec bounds = ElementAt(table, i)->bounds;
        AutoExpandPages(window, &bounds);
    });
    nest->Leave();
    return result;
}

}  // namespace

int16_t ConvertOldStuff(DocWindow window, ElementTableHandle table)
{
    if (IsElementTable(table) && (**table).first < 0)
        return 1;
    NestedTables nest;
    return ConvertTable(window, table, &nest);
}
