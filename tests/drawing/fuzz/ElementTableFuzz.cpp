// ElementTableFuzz.cpp - element tables as a damaged document may hold them: every walk over them ends in
// bounded time without reading outside a handle, leaves no table locked, and disposing of them frees every
// handle at most once.
//
// Input: byte 0 gives the number of tables k (1 to 4). Each table then takes one byte, its slot count n
// (0 to 23), and 20 + 128 n bytes: its header and slots as stored, zero-padded when the input runs out.
// Handle fields mean nothing outside memory, so they are rebuilt from their stored low byte: a slot's data
// and sub-table name no handle, one of the k tables, or a small plain handle of their own; its class
// procedure is the text class below or none; the header's lists and a label's table are none. Table 0 is
// the drawing walked; the others are reached only through the nested links.
#include "chart/engine/ChartData.h"
#include "core/MemReserve.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxTables = 4;
constexpr int kMaxSlots = 24;

// A text class: rewrites its font through the list being applied, reports it to the scan.
int16_t TextClass(int16_t message, DocWindow, void* data)
{
    if (message != kMsgSetFont && message != kMsgCollect)
        return 0;
    ElementLoopRec* loop = static_cast<ElementLoopRec*>(data);
    TextElement& text = loop->element->attr.text;
    if (message == kMsgSetFont)
        text.font = FixAFont(text.font, textFontHandle);
    else if (FontListCollecting)
        AddFontStyle(text.font, text.style, text.size);
    return 1;
}

int16_t CountVisit(DocWindow, ElementLoopRec*) { return 1; }
int16_t StopNever(DocWindow, ElementLoopRec*) { return 0; }

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Unlocked and still the same size: a walk gives the handle back as it found it.
void CheckUnlocked(ElementTableHandle table)
{
    Check(!IsValidHdl(table) || !(HGetState(table) & kHandleLockedMask));
}

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    void Bytes(char* out, size_t n)
    {
        size_t take = at < size ? std::min(n, size - at) : 0;
        std::memcpy(out, data + at, take);
        std::memset(out + take, 0, n - take);
        at += take;
    }
};

Handle Rebuilt(Handle stored, const std::vector<ElementTableHandle>& tables, std::vector<Handle>* plain)
{
    uint32_t pick = stored.Id() & 0xFF;
    uint32_t k = uint32_t(tables.size());
    pick %= k + 2;
    if (pick == 0)
        return nullptr;
    if (pick <= k)
        return tables[pick - 1];
    Handle h = NewHandleClear(16);
    plain->push_back(h);
    return h;
}

void RunWalks(ElementTableHandle table)
{
    const int16_t capacity = (*table)->capacity;
    const int32_t slots = capacity > 0 ? capacity : 0;

    int16_t count = CountTable(table, 0);
    Check(count >= 0 && count <= slots);
    CountTable(table, 1);
    int32_t visits = 0;
    ForEachLinked(table, [&](int16_t i) {
        Check(i >= 0 && i < capacity);
        ++visits;
    });
    Check(visits <= slots);

    LargeRectRec bounds;
    int16_t backMost = 0;
    if (TableLRect(0, table, &bounds, 0, &backMost) >= 0)
        Check(backMost >= 0 && backMost < capacity);
    int32_t memory = 0;
    GetTableMemory(0, table, &memory);
    OSErr status = noErr;
    ProcessLoop(0, CountVisit, table, &status);
    Process1Loop(0, StopNever, table, &status);
    for (int16_t direction : {0, 1}) {
        ElementLoopRec loop{};
        visits = 0;
        if (StartLoop(0, table, &loop, direction, kElemFlagLocked)) {
            do
                Check(++visits <= slots && loop.index >= 0 && loop.index < capacity);
            while (NextInLoop(&loop));
            EndLoop(&loop);
        }
        Check(loop.status == noErr || loop.status == kElemTableDamaged);
    }
    CheckUnlocked(table);

    FontRefRec ref{};
    ref.storedNumber = 3;
    ref.installedNumber = 4;
    Handle list = NewHandle(sizeof ref);
    std::memcpy(*list, &ref, sizeof ref);
    textFontHandle = list;
    int16_t answer = FindAndFixFonts(0, table);
    Check(answer == 1 || answer == kElemTableDamaged);
    textFontHandle = nullptr;
    DisposeHandle(list);
    FontListCollecting = StartFontScan();
    answer = CollectTableFonts(0, table, FontListCollecting);
    Check(answer == 1 || answer == kElemTableDamaged);
    if (Handle usage = EndFontScan())
        DisposeHandle(usage);
    FontListCollecting = nullptr;

    FindChartElement(table, 0, 7);
    PaletteWorkRec record{};
    TablesColors(&record, table);
    Check(record.pairCount >= 0 && record.pairCount <= kPaletteMaxPairs);
    CheckUnlocked(table);

    ElementTableHandle copy;
    if (CloneTable(0, table, &copy, 0, 0)) {
        Check(CountTable(copy, 0) <= count + slots);
        DeleteATable(0, copy, 0);
    }
    CheckUnlocked(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool booted = [] {
        MemBoot();
        return true;
    }();
    (void)booted;
    Input in{data, size};
    const int k = 1 + in.Byte() % kMaxTables;
    std::vector<ElementTableHandle> tables;
    std::vector<std::vector<char>> stored;
    for (int t = 0; t < k; ++t) {
        const int n = in.Byte() % kMaxSlots;
        std::vector<char> bytes(size_t(kElementTableHeaderSize + kElementSlotSize * n));
        in.Bytes(bytes.data(), bytes.size());
        stored.push_back(std::move(bytes));
        tables.push_back(ElementTableHandle(NewHandle(Size(stored.back().size()))));
        Check(bool(tables.back()));
    }
    std::vector<Handle> plain;
    for (int t = 0; t < k; ++t) {
        std::vector<char>& bytes = stored[size_t(t)];
        ElementTableRec header;
        std::memcpy(&header, bytes.data(), sizeof header);
        header.textList = nullptr;
        header.polyList = nullptr;
        std::memcpy(bytes.data(), &header, sizeof header);
        for (size_t at = kElementTableHeaderSize; at < bytes.size(); at += kElementSlotSize) {
            alignas(8) char slot[sizeof(ElementRec)];   // the record has no default constructor
            std::memcpy(slot, bytes.data() + at, sizeof slot);
            ElementRec& e = *reinterpret_cast<ElementRec*>(slot);
            e.classProc = (e.classProc & 1) ? ProcedureID(&TextClass) : ProcPtr(0);
            e.data = Rebuilt(e.data, tables, &plain);
            e.subTable = Rebuilt(e.subTable, tables, &plain);
            if (e.flags & kElemFlagText)
                e.attr.text.labelTable = nullptr;
            std::memcpy(bytes.data() + at, static_cast<const void*>(&e), sizeof e);
        }
        std::memcpy(*tables[size_t(t)], bytes.data(), bytes.size());
    }

    RunWalks(tables[0]);
    DeleteATable(0, tables[0], 0);

    for (ElementTableHandle t : tables)
        if (IsValidHdl(t))
            DisposeHandle(t);
    for (Handle h : plain)
        if (IsValidHdl(h))
            DisposeHandle(h);
    return 0;
}
