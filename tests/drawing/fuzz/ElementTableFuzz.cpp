// ElementTableFuzz.cpp - element tables as a damaged document may hold them: every walk over them ends in
// bounded time without reading outside a handle, leaves no table locked, and disposing of them frees every
// handle at most once; flattened and read back as a library item is (MakeTableFromHandle), a table that
// reads is drawn, element by element through the class of its type, on either drawing path, walked with
// those classes, and disposed of, without reading or writing outside any handle.
//
// Input: byte 0, bits 0-1, gives the number of tables k (1 to 4); bit 6 draws through QuickDraw instead of
// Quartz; with bit 7 set the rest of the input is a serialised drawing as it stands (the blocks of
// document/windows/library/LibraryItems.h), read and drawn. Else
// each table then takes one byte, its slot count n (0 to 23), and 20 + 128 n bytes: its header and slots as
// stored. Then each table's poly list and then each table's text list, each a 16-bit little-endian length
// L and L mod 4096 bytes (no list when that is 0); then the contents of the plain handles the slots name,
// in slot order, each a 16-bit length and that mod 1024 bytes. Everything is zero-padded when the input
// runs out. Handle fields mean nothing outside memory, so they are rebuilt from their stored low byte: a
// slot's data and sub-table name no handle, one of the k tables, or a plain handle of their own; its class
// procedure is the text class below or none; a label's table is none; and a word of a list or plain block
// that names a live handle is cleared. Table 0 is the drawing walked,
// flattened and drawn; the others are reached only through the nested links.
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "core/MemReserve.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxTables = 4;
constexpr int kMaxSlots = 24;
constexpr uint8_t kSerialisedInput = 0x80;
constexpr uint8_t kQuickDrawPath = 0x40;
constexpr uint16_t kMaxListBytes = 4096;
constexpr uint16_t kMaxPlainBytes = 1024;

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// What the application's start-up sets up for drawing, once for the run: its resources (kept open, as the
// application keeps them), flippers, the hit-testing world, configuration, dashes, patterns, colours, the
// calculation core and the builders; then a small document window whose document has a colour list.
struct Drawing {
    Drawing()
    {
        Check(OpenApplicationResFile() >= 0);
        initQuartzCFMDrawing();
        Check(InstallDrawingFlippers() == noErr);
        Check(InstallChartFlippers() == noErr);
        SetupBeziers();
        Check(CreateHitPort() != nullptr);
        Check(LoadConfig() == noErr);
        InitDashes();
        InitPatterns();
        InitTheColors();
        Check(GutsInit() == noErr);
        InitPolyBuilder();
        InitChartGlobals();
        book.UseGreyColors();
    }
    test_support::WindowFixture window{0, Rect{40, 40, 160, 200}};   // 160 x 120 pixels
    test_support::NotebookFixture book{window};
};

// Made at the first input and disposed of at exit, before the toolbox's own tables go.
Drawing* gDrawing = nullptr;

Drawing& TheDrawing()
{
    if (!gDrawing) {
        gDrawing = new Drawing;
        std::atexit([] {
            delete gDrawing;
            gDrawing = nullptr;
        });
    }
    return *gDrawing;
}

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
    uint16_t Length(uint16_t limit) { return uint16_t((Byte() | Byte() << 8) % limit); }
    void Bytes(char* out, size_t n)
    {
        size_t take = at < size ? std::min(n, size - at) : 0;
        if (take)
            std::memcpy(out, data + at, take);
        std::memset(out + take, 0, n - take);
        at += take;
    }
    // A handle of the next length-prefixed bytes; none for a length of 0 when empty is false.
    Handle Block(uint16_t limit, bool empty)
    {
        const uint16_t n = Length(limit);
        if (n == 0 && !empty)
            return nullptr;
        Handle h = NewHandle(n);
        Check(bool(h));
        if (n)
            Bytes(*h, n);
        ForgetLiveIds(h);
        return h;
    }
    // A block the program made never holds the id of a handle it did not put there, but stored bytes can
    // spell one (start-up's handles have small ids): every 2-byte-aligned word that names a live handle is
    // cleared, as the handle fields of the slots are rebuilt. A plain block taken for a table would
    // otherwise have its stored list fields disposed of as handles. Clearing a word can make the overlapping
    // one before it name a handle (01 00 05 00 00 00 becomes 01 00 00 00 00 00), so the scan repeats until
    // a pass clears nothing. The serialised input (bit 7) keeps its bytes as stored: the library-item reader
    // must stand up to them.
    static void ForgetLiveIds(Handle h)
    {
        const Size n = GetHandleSize(h);
        for (bool cleared = true; cleared;) {
            cleared = false;
            for (Size at = 0; at + 4 <= n; at += 2) {
                uint32_t word;
                std::memcpy(&word, *h + at, 4);
                if (word != 0 && IsValidHandleId(Handle::FromId(word))) {
                    std::memset(*h + at, 0, 4);
                    cleared = true;
                }
            }
        }
    }
};

Handle Rebuilt(Handle stored, const std::vector<ElementTableHandle>& tables, std::vector<Handle>* plain, Input* in)
{
    uint32_t pick = stored.Id() & 0xFF;
    uint32_t k = uint32_t(tables.size());
    pick %= k + 2;
    if (pick == 0)
        return nullptr;
    if (pick <= k)
        return tables[pick - 1];
    Handle h = in->Block(kMaxPlainBytes, true);
    plain->push_back(h);
    return h;
}

void RunWalks(DocWindow window, ElementTableHandle table)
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
    if (TableLRect(window, table, &bounds, 0, &backMost) >= 0)
        Check(backMost >= 0 && backMost < capacity);
    int32_t memory = 0;
    GetTableMemory(window, table, &memory);
    OSErr status = noErr;
    ProcessLoop(window, CountVisit, table, &status);
    Process1Loop(window, StopNever, table, &status);
    for (int16_t direction : {0, 1}) {
        ElementLoopRec loop{};
        visits = 0;
        if (StartLoop(window, table, &loop, direction, kElemFlagLocked)) {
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
    int16_t answer = FindAndFixFonts(window, table);
    Check(answer == 1 || answer == kElemTableDamaged);
    textFontHandle = nullptr;
    DisposeHandle(list);
    FontListCollecting = StartFontScan();
    answer = CollectTableFonts(window, table, FontListCollecting);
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
    if (CloneTable(window, table, &copy, 0, 0)) {
        Check(CountTable(copy, 0) <= count + slots);
        DeleteATable(window, copy, 0);
    }
    CheckUnlocked(table);
}

// Reads the serialised drawing (consuming it) and, when it reads, draws it in the window on the path as the
// window's own drawing, walks it with its elements' classes, and disposes of it.
void DrawSerialised(Handle flat, render_support::DrawPath path)
{
    Drawing& drawing = TheDrawing();
    const DocWindow window = drawing.window.window;
    ElementTableHandle table = MakeTableFromHandle(flat, window, 0);
    if (!table)
        return;
    drawing.window.State().classData = table;
    const OSErr status = render_support::DrawElementTable(window, table, path);
    Check(status == noErr || status == kElemTableDamaged);
    CheckUnlocked(table);
    RunWalks(window, table);
    drawing.window.State().classData = nullptr;
    DeleteATable(window, table, 0);
}

// What start-up made outlives every input: the drawing window and its document, the pattern and colour
// tables, the resources. No input may dispose of or empty one of those blocks, so each is checked after every
// input, and an input that does fails itself rather than a later one that merely uses the block. Start-up
// handles are those live before the first input; they were issued first, so their slots lie below the first
// slot an input could be given.
std::vector<Handle> gStartUpHandles;

void NoteStartUpHandles()
{
    const PixMapHandle pixels = GetPortPixMap(GetWindowPort(TheDrawing().window.window));
    Check(IsValidHandleId(Handle(pixels)));
    // Slots are issued in order at start-up; a few were freed and reissued there, under a later generation.
    for (uint32_t slot = 1; slot < 4096; ++slot)
        for (uint32_t generation = 0; generation < 8; ++generation) {
            const Handle h = Handle::FromId(slot | generation << toolbox_memory::kIndexBits);
            if (IsValidHandleId(h) && *h != nullptr)
                gStartUpHandles.push_back(h);
        }
}

void CheckStartUpIntact()
{
    for (Handle h : gStartUpHandles)
        if (!IsValidHandleId(h) || *h == nullptr) {
            fprintf(stderr, "start-up handle 0x%08x was %s by this input\n", h.Id(),
                    IsValidHandleId(h) ? "emptied" : "disposed of");
            __builtin_trap();
        }
}

// One input, as the header describes it.
void RunOne(const uint8_t* data, size_t size)
{
    Input in{data, size};
    const uint8_t mode = in.Byte();
    const auto path = (mode & kQuickDrawPath) ? render_support::DrawPath::QuickDraw : render_support::DrawPath::Quartz;
    if (mode & kSerialisedInput) {
        Handle flat = NewHandle(Size(size - 1));
        Check(bool(flat));
        in.Bytes(*flat, size - 1);
        DrawSerialised(flat, path);
        DisposeHandle(flat);
        return;
    }
    const int k = 1 + mode % kMaxTables;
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
    std::vector<Handle> polyLists, textLists;
    for (int t = 0; t < k; ++t)
        polyLists.push_back(in.Block(kMaxListBytes, false));
    for (int t = 0; t < k; ++t)
        textLists.push_back(in.Block(kMaxListBytes, false));
    plain.insert(plain.end(), polyLists.begin(), polyLists.end());
    plain.insert(plain.end(), textLists.begin(), textLists.end());
    for (int t = 0; t < k; ++t) {
        std::vector<char>& bytes = stored[size_t(t)];
        ElementTableRec header;
        std::memcpy(&header, bytes.data(), sizeof header);
        header.polyList = polyLists[size_t(t)];
        header.textList = textLists[size_t(t)];
        std::memcpy(bytes.data(), &header, sizeof header);
        for (size_t at = kElementTableHeaderSize; at < bytes.size(); at += kElementSlotSize) {
            alignas(8) char slot[sizeof(ElementRec)];   // the record has no default constructor
            std::memcpy(slot, bytes.data() + at, sizeof slot);
            ElementRec& e = *reinterpret_cast<ElementRec*>(slot);
            e.classProc = (e.classProc & 1) ? ProcedureID(&TextClass) : ProcPtr(0);
            e.data = Rebuilt(e.data, tables, &plain, &in);
            e.subTable = Rebuilt(e.subTable, tables, &plain, &in);
            if (e.flags & kElemFlagText)
                e.attr.text.labelTable = nullptr;
            std::memcpy(bytes.data() + at, static_cast<const void*>(&e), sizeof e);
        }
        std::memcpy(*tables[size_t(t)], bytes.data(), bytes.size());
    }

    RunWalks(0, tables[0]);
    // The drawing as a library item holds it, read back and drawn.
    FillHandleRec fill{};
    Check(bool(InitFillHandle(&fill, 2048)));
    const bool saved = SaveTableToHandle(tables[0], &fill);
    Handle flat = EndFillHandle(&fill);
    if (saved && flat)
        DrawSerialised(flat, path);
    if (flat)
        DisposeHandle(flat);
    DeleteATable(0, tables[0], 0);

    for (ElementTableHandle t : tables)
        if (IsValidHdl(t))
            DisposeHandle(t);
    for (Handle h : plain)
        if (IsValidHdl(h))
            DisposeHandle(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool booted = [] {
        MemBoot();
        TheDrawing();
        NoteStartUpHandles();
        return true;
    }();
    (void)booted;
    RunOne(data, size);
    CheckStartUpIntact();
    return 0;
}
