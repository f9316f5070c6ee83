// CellConversion.cpp - Macintosh and Windows cells, one into the other.
#include "fileio/sheetrecords/CellConversion.h"

#include <cstring>

namespace QVIO {

// Converts a cell between the Macintosh form, which packs type and alignment into a flag byte and
// style and digits into a 16-bit format, and the Windows form, which has a field for each and a
// mask of those set. CopyMacCellToWinCell derives the cell type from flags and style; MakeMacCell
// packs the fields again but carries no alignment back.
int16_t MacAlignmentToWinAlignment(uint8_t justification)
{
    switch (justification) {
    case 1:
        return 1;
    case 2:
        return 4;
    case 4:
        return 2;
    default:
        return 0;
    }
}

bool IsCurrencyFormat(uint8_t style)
{
    // Bit 0x80 of the style is bit 0x8000 of the format, which marks a type 4 cell, so 0x87 is no
    // currency although 0x07 is.
    if (style & 0x80)
        return false;
    switch (style & 0x0F) {
    case 1:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}

uint8_t UGCellTypeToMacCellType(uint16_t cellType)
{
    switch (cellType) {
    case 1:
        return 0x80;
    case 2:
    case 5:
        return 0x50;
    case 3:
        return 0x40;
    case 4:
        return 0x70;
    default:
        return 0;
    }
}

namespace {

// Takes the low three flag bits; a result of 0 means none was given, and the fallback applies: 2
// for numbers, 1 for text.
int16_t AlignmentOr(uint8_t flags, int16_t fallback)
{
    const int16_t a = MacAlignmentToWinAlignment(flags & 0x07);
    return a != 0 ? a : fallback;
}

}  // namespace

void CopyMacCellToWinCell(const tInsideCellClass::data& mac, QVWinCell::data& win)
{
    const uint8_t flags = mac.head.GetFlags();
    const auto format = static_cast<uint16_t>(mac.cell.format);
    const auto style = static_cast<uint8_t>(format >> 8);
    const auto digits = static_cast<int16_t>(format & 0x0F);
    double value = 0;
    std::memcpy(&value, mac.cell.value.bytes, 8);
    // Tested first because type 4 cells are made with flags 0x70, which also contain the number
    // bit 0x40.
    if ((flags & 0x20) || ((flags & 0x40) && (format & 0x8000))) {
        win.cellType = 4;
        win.numberStyle = style;
        win.propertyMask |= 0x10;
        win.alignment = AlignmentOr(flags, 2);
        win.propertyMask |= 0x8000;
        win.value = value;
    } else if (flags & 0x40) {
        win.value = value;
        if (IsCurrencyFormat(style)) {
            win.cellType = 5;
            win.decimals = digits;
            win.numberStyle = style;
            win.propertyMask |= 0x2000000 | 0x10;
        } else if (style == 5) {
            // Style and decimals are left alone here, and so are their mask bits.
            win.cellType = 3;
        } else {
            win.cellType = 2;
            win.numberStyle = style;
            win.decimals = digits;
            win.numberStyleCopy = style;
            win.propertyMask |= 0x2000000 | 0x10;
        }
        win.alignment = AlignmentOr(flags, 2);
        win.propertyMask |= 0x8000;
    } else if (flags & 0x80) {
        win.cellType = 1;
        std::memcpy(win.text.GetString(), mac.cell.text.GetString(), StringArrayClass::kMaxCapacity + 1);
        win.text.ResetInputStringBytes();
        win.propertyMask |= QVWinCell::kMaskText;
        win.alignment = AlignmentOr(flags, 1);
        win.propertyMask |= 0x8000;
    }
    // Applies to every cell; one with none of the type flags gets only this and keeps its
    // cellType.
    win.formatExtra = mac.cell.formatExtra;
    win.propertyMask |= 0x8 | QVWinCell::kMaskExtended;
}

tInsideCellClass::data MakeMacCell(const QVWinCell::data& win, int32_t backRef)
{
    tInsideCellClass::data mac;
    const uint8_t flags = UGCellTypeToMacCellType(static_cast<uint16_t>(win.cellType));
    // Flags fill the top byte and backRef the low 24 bits: type 2 with backRef 0x1234 gives
    // 0x50001234.
    mac.head.word = (static_cast<uint32_t>(flags) << 24) | (static_cast<uint32_t>(backRef) & 0xFFFFFF);
    if (win.cellType == 1) {
        std::memcpy(mac.cell.text.GetString(), win.text.GetString(), StringArrayClass::kMaxCapacity + 1);
        mac.cell.text.ResetInputStringBytes();
        return mac;
    }
    uint32_t style = 0;
    if (win.cellType == 5)
        style = 1;
    else if ((win.propertyMask & 0x10) && win.numberStyle >= 0 && win.numberStyle <= 255)
        style = static_cast<uint32_t>(win.numberStyle);
    if (win.cellType == 4)
        style |= 0x80;
    // Style goes in the high byte, decimals in the low one: type 4 with style 3 and 2 decimals
    // gives 0x8302, whose top bit CopyMacCellToWinCell tests.
    mac.cell.format = static_cast<int16_t>(style * 256 + (static_cast<uint16_t>(win.decimals) & 0xFF));
    mac.cell.formatExtra = win.formatExtra;
    mac.cell.value = PdFloatFromDouble(win.value);
    return mac;
}

}  // namespace QVIO
