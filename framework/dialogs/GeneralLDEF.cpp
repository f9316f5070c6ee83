// GeneralLDEF.cpp - the shared list definition and its default drawing.
#include "framework/dialogs/GeneralLDEF.h"

#include "core/UnicodeText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>

// Draws and highlights the cells of lists through one shared list definition. InitLDEF registers
// GeneralLDEF under a resource id and stores two optional callbacks; list messages then reach
// DrawLDEF and HiliteLDEF, which hand over to the callbacks or else draw centred text and invert
// the cell. The callbacks are globals, so one pair serves every list until it is replaced or a
// close message clears it.
ListDefUPP GeneralLDEFUPP;
LDEFDrawProc ldefDrawProc;
LDEFHiliteProc ldefHiliteProc;
Handle ldefHdl;

namespace {

constexpr ResType kLDEFType = FOUR_CHAR_CODE("LDEF");

}  // namespace

ListDefUPP GetGeneralLDEFUPP()
{
    if (!GeneralLDEFUPP)
        GeneralLDEFUPP = NewListDefUPP(GeneralLDEF);
    return GeneralLDEFUPP;
}

int16_t InitLDEF(int16_t resID, LDEFDrawProc draw, LDEFHiliteProc hilite)
{
    GetGeneralLDEFUPP();
    Handle stub = GetResource(kLDEFType, resID);
    // Without the stub resource nothing is registered and the current callbacks stay as they were.
    if (!stub)
        return 0;
    HNoPurge(stub);
    ldefHdl = stub;
    RegisterListDefinition(resID, GeneralLDEFUPP);
    SetLDEFDrawNHiliteProc(draw, hilite);
    return 1;
}

void DisposeLDEFUPP() { GeneralLDEFUPP = nullptr; }

void SetLDEFDrawNHiliteProc(LDEFDrawProc draw, LDEFHiliteProc hilite)
{
    ldefDrawProc = draw;
    ldefHiliteProc = hilite;
}

void GeneralLDEF(int16_t message, Boolean select, Rect* cellRect, Cell, int16_t dataOffset, int16_t dataLength,
                 ListHandle list)
{
    switch (message) {
    case lDrawMsg:
        DrawLDEF(select, cellRect, dataOffset, dataLength, list);
        break;
    case lHiliteMsg:
        // Empty cells are never highlighted by this message.
        if (dataLength > 0)
            HiliteLDEF(cellRect, uint8_t(GetListSelectionFlags(list)));
        break;
    case lCloseMsg:
        SetLDEFDrawNHiliteProc(nullptr, nullptr);
        break;
    default:   // lInitMsg and anything else: nothing
        break;
    }
}

void DrawLDEF(int16_t select, Rect* cellRect, int16_t dataOffset, int16_t dataLength, ListHandle list)
{
    if (ldefDrawProc) {
        ldefDrawProc(select, cellRect, dataOffset, dataLength, list);
        return;
    }
    EraseRect(cellRect);
    FontInfo info{};
    GetFontInfo(&info);
    // The cell's bytes up to a zero byte, at most 255 of them.
    unsigned char text[256] = {};
    Handle cells = GetListDataHandle(list);
    const Size available = cells ? GetHandleSize(cells) - dataOffset : 0;
    // The length is bounded by the cell data really present: a claimed 300 with 120 bytes left
    // gives 120, and an offset past the end gives 0.
    const int16_t length = int16_t(std::clamp<Size>(std::min<Size>(dataLength, available), 0, 255));
    if (dataOffset >= 0 && length > 0) {
        const char* bytes = *cells + dataOffset;
        const size_t n = strnlen(bytes, size_t(length));
        // Byte 0 holds the length, Pascal style, which is why 255 is the limit.
        text[0] = uint8_t(n);
        std::memcpy(text + 1, bytes, n);
    }
    // Centres the text: left 10, right 110 and width 40 start it at 40.
    const int16_t width = UTF8StringWidth(text);
    MoveTo(int16_t((cellRect->left + cellRect->right - width) >> 1),
           int16_t((cellRect->top + cellRect->bottom + info.ascent - info.descent) >> 1));
    if (text[0])
        DrawText(text + 1, 0, text[0]);
    // Comes after the text because the default highlight inverts what is already drawn.
    if (select)
        HiliteLDEF(cellRect, uint8_t(GetListSelectionFlags(list)));
}

void HiliteLDEF(Rect* cellRect, uint8_t value)
{
    if (ldefHiliteProc) {
        ldefHiliteProc(cellRect, value);
        return;
    }
    // The next inversion uses the highlight colour.
    LMSetHiliteMode(uint8_t(LMGetHiliteMode() & ~0x80));
    RGBColor hilite{};
    LMGetHiliteRGB(&hilite);
    HiliteColor(&hilite);
    InvertRect(cellRect);
}
