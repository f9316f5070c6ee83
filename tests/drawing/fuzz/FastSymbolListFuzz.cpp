// FastSymbolListFuzz.cpp - fast-symbol lists as a damaged document may hold them: converting a list twice
// gives it back, and the element's class draws, hit-tests, hilites, unhilites and moves any list without
// reading or writing outside its handle, whatever its size, hit index and centres.
//
// Input: byte 0 selects the element's single-symbol flag (bit 0) and the symbol size (bits 1-7, points);
// bytes 1-4 are the stored hit index (native order); bytes 5-8 the click point's vertical and horizontal
// position in points (signed bytes pairs); the rest is the list as held in the element's data handle.
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/FastSymbols.h"
#include "framework/ClassMessages.h"
#include "tests/support/FuzzDocument.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test_support::OpenFuzzDocument();
    if (size < 9)
        return 0;
    static bool hitWorld = CreateHitPort() != nullptr;
    (void)hitWorld;
    DocWindow window = GetCurrentDocumentWindow();
    SetPort(GetWindowPort(window));

    const size_t listSize = size - 9;
    Handle list = NewHandle(int32_t(listSize));
    Check(list != nullptr || listSize == 0);
    if (!list)
        return 0;
    std::memcpy(*list, data + 9, listSize);

    // Converting twice restores every byte.
    const int32_t count = GetNumberOfFastSymbols(list);
    Check(count == (listSize >= 4 ? int32_t((listSize - 4) / 16) : 0));
    Check(SwapFastSymbolData(list) == count);
    Check(SwapFastSymbolData(list) == count);
    Check(std::memcmp(*list, data + 9, listSize) == 0);

    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& e = *reinterpret_cast<ElementRec*>(storage);
    e.type = kDrawingTypeFSymbol;
    e.classProc = ProcedureID(FSymbolClass);
    e.flags = kElemFlagText | kElemFlagFastSymbol | ((data[0] & 1) ? kElemFlagSingleSymbol : 0);
    e.attr.text.size = int8_t(data[0] >> 1);
    e.attr.text.labelTextId = '0';
    SetLRect(&e.bounds, 0, 0, 100 * 256, 100 * 256);
    e.defRect = e.bounds;
    std::memcpy(&e.polyOffset, data + 1, 4);
    e.data = list;

    ElementMsgRec m{};
    m.window = window;
    m.classProc = e.classProc;
    m.element = &e;
    m.clickPoint = {int8_t(data[5]) * 256 + int8_t(data[6]), int8_t(data[7]) * 256 + int8_t(data[8])};
    HitElement(window, &m);
    Check(e.polyOffset >= 0 && e.polyOffset <= count);
    FSymbolClass(kMsgException, window, &m);
    FSymbolClass(kMsgHilite, window, &m);
    FSymbolClass(kMsgUnhilite, window, &m);
    FSymbolClass(kMsgDraw, window, &e);

    ElementTableHandle table = nullptr;
    if (MakeNewElemTable(&table, 0) == 1) {
        const int16_t index = NewElement(window, table);
        if (index >= 0) {
            *ElementAt(table, index) = e;
            TrackerRec tracker{};
            tracker.current = {INT32_MAX, INT32_MIN};
            ElementTrackRec rec{&tracker, table, index, {}};
            FSymbolClass(kMsgOffset, window, &rec);
            ElementAt(table, index)->data = nullptr;
        }
        DisposeHandle(table);
    }
    Check(GetHandleSize(list) == int32_t(listSize));
    DisposeHandle(list);
    return 0;
}
