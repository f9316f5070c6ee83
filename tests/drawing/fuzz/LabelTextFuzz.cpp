// LabelTextFuzz.cpp - label text records as a damaged document may hold them, and label texts with any
// in-text codes: reading, setting up, laying out, drawing and re-wrapping a label never reads outside its
// record, never writes past the 256-entry code array and keeps the plain text within its 256 bytes.
//
// Input: byte 0 options (bit 0 a value label, bit 1 the new-baseline flag, bit 2 turned, bits 3-7 the size
// in points), byte 1 the alignment byte, bytes 2-3 the record's length cut (little-endian); the rest is the
// record as stored (its 20-byte header, then the text), cut to that length.
#include "chart/objects/FloatingLabel.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/LabelText.h"
#include "drawing/elements/labels/LabelClass.h"
#include "drawing/elements/labels/LabelDraw.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

constexpr uint8_t kCanary = 0x5A;

// The work record with a guard after it: nothing may be written past the record.
struct GuardedWork {
    LabelWorkRec work;
    uint8_t guard[64];
};

void CheckWork(const GuardedWork& g)
{
    Check(std::all_of(std::begin(g.guard), std::end(g.guard), [](uint8_t b) { return b == kCanary; }));
    Check(std::memchr(g.work.text, 0, sizeof g.work.text) != nullptr);
    Check(g.work.unitCount >= 0 && g.work.unitCount < kLabelTextBytes);
}

// The in-text codes of the text's bytes taken as UTF-16 units, into a 256-entry array.
void StripBounded(const uint8_t* data, size_t size)
{
    std::vector<UniChar> units(size / 2);
    if (!units.empty())   // an empty vector's data() may be null, which memcpy may not be given
        std::memcpy(units.data(), data, units.size() * sizeof(UniChar));
    std::vector<UniChar> plain(units.size() + 1);
    struct {
        uint8_t codes[kLabelCodeCount];
        uint8_t guard[64];
    } out;
    std::memset(out.codes, 0, sizeof out.codes);
    std::memset(out.guard, kCanary, sizeof out.guard);
    int16_t percent = 0;
    StripUniCharCodes(units.data(), int32_t(units.size()), plain.data(), out.codes, &percent, (size & 1) != 0,
                      kLabelCodeCount);
    Check(percent >= 1 && percent <= 100);
    Check(std::all_of(std::begin(out.guard), std::end(out.guard), [](uint8_t b) { return b == kCanary; }));

    std::vector<char> bytes(data, data + size), plainBytes(size + 1);
    std::vector<uint8_t> codes(size + 1, 0);
    StripCodes(bytes.data(), int32_t(size), plainBytes.data(), codes.data(), &percent, true);
    const int32_t length = int32_t(std::min<size_t>(size, 0x7FFF));
    FindWords(bytes.data(), length, codes.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool booted = [] {
        MemBoot();
        return true;
    }();
    (void)booted;
    if (size < 4 || size > (1 << 16))
        return 0;
    const uint8_t options = data[0];
    const uint8_t alignment = data[1];
    const size_t cut = size_t(data[2] | data[3] << 8);
    std::vector<uint8_t> item(data + 4, data + 4 + std::min(size - 4, cut));
    StripBounded(item.data(), item.size());
    if (item.size() % 2)
        item.push_back(0);   // list items are even

    GWorldPtr world = nullptr;
    Rect bounds{0, 0, 64, 128};
    Check(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr);
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);

    ElementTableHandle table;
    Check(MakeNewElemTable(&table, 0) == 1);
    (*table)->textList = NewListHandle(kListKindBS);
    Check((*table)->textList != nullptr);
    constexpr int16_t kKey = 7;
    if (!item.empty())
        SetListItem((*table)->textList, 0, kKey, item.data(), int32_t(item.size()));
    const int16_t index = NewElement(DocWindow{}, table);
    Check(index >= 0);
    ElementRec* e = ElementAt(table, index);
    e->type = (options & 1) ? kDrawingTypeValueLabel : kDrawingTypeLabel;
    e->attr.text.font = 0;
    e->attr.text.size = int8_t(options >> 3);
    e->attr.text.alignment = alignment;
    e->attr.text.color = 1;
    e->attr.text.labelTextId = kKey;
    e->attr.text.labelTable = table;
    e->flags |= (options & 2) ? kElemFlagNewBaseline : 0;
    SetLRect(&e->bounds, 0, 0, 20 * 256, 100 * 256);
    e->defRect = e->bounds;
    if (options & 4) {
        e->flags |= kElemFlagTurned;
        e->origin = {20 * 256, 10 * 256};
    }

    if (Handle record = GetLabelRecord(e)) {
        Check(GetHandleSize(record) >= kLabelTextHeaderSize);
        HLock(record);
        GuardedWork g;
        std::memset(&g, 0, sizeof g);
        std::memset(g.guard, kCanary, sizeof g.guard);
        g.work.font = 0;
        g.work.size = e->attr.text.size;
        g.work.alignment = alignment & 0x87;
        SetupLabel(&g.work, reinterpret_cast<const LabelTextRec*>(*record), GetHandleSize(record));
        CheckWork(g);
        while (NextRun(&g.work))
            Check(g.work.runLength > 0);
        CalcBaseLine(&g.work, 0);
        CalcAlignOffset(&g.work);
        CheckWork(g);

        CGContextRef context = nullptr;
        if (QDBeginCGContext(world, &context) == noErr && context) {
            Rect box{-20, 0, 0, 100};
            CGContextRenderLabel(context, &g.work, Long2Fix(std::max<int16_t>(g.work.size, 1)), 0, &box);
            QDEndCGContext(world, &context);
        }
        CheckWork(g);
        char text[256];
        RecoverText(record, text, sizeof text);
        Check(std::memchr(text, 0, sizeof text) != nullptr);
        DisposeHandle(record);
    }
    if (auto string = LabelToAttributedString(e))
        for (const AttributedLabelString::Run& run : string->runs)
            Check(run.start + run.length <= string->text.size());
    Handle outline = GetBoundLPoly(0, e, nullptr, 0);
    DisposeHandle(outline);
    RewrapLabel(table, index, 40 * 256);
    Check(GetHandleSize((*table)->textList) >= 0);

    DisposeHandle((*table)->textList);
    DisposeHandle(table);
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    return 0;
}
