// DisplayKeys.cpp - desktop keys and modifiers to Mac virtual key codes, characters and modifier bits.
//
// Key codes are positions on a US keyboard: a desktop reports a key by the symbol it types, so a printable
// symbol maps to the key that types it, shifted or not; the character is the symbol itself.
#include "toolbox/display/DisplayInput.h"

#include <cstring>

namespace {

struct DesktopKeyRec {
    uint32_t keysym;
    uint8_t keyCode;
    char charCode;
};

// X keysym values of the keys with no printable character, and what the Mac keyboard gives for them.
constexpr DesktopKeyRec kSpecialKeys[] = {
    {0xFF0D, 0x24, '\r'},     // Return
    {0xFF8D, 0x4C, 0x03},     // keypad Enter
    {0xFF09, 0x30, '\t'},     // Tab
    {0xFE20, 0x30, '\t'},     // Tab with shift (ISO left tab)
    {0xFF08, 0x33, 0x08},     // BackSpace: the Mac's delete key
    {0xFFFF, 0x75, 0x7F},     // Delete: forward delete
    {0xFF1B, 0x35, 0x1B},     // Escape
    {0xFF50, 0x73, 0x01},     // Home
    {0xFF57, 0x77, 0x04},     // End
    {0xFF55, 0x74, 0x0B},     // Prior (page up)
    {0xFF56, 0x79, 0x0C},     // Next (page down)
    {0xFF51, 0x7B, 0x1C},     // Left
    {0xFF53, 0x7C, 0x1D},     // Right
    {0xFF52, 0x7E, 0x1E},     // Up
    {0xFF54, 0x7D, 0x1F},     // Down
};

// The key code of each printable ASCII character's key on a US keyboard, 0xFF where none; index c - 0x20.
// The Mac's key codes: a 0x00, s 0x01, d 0x02, f 0x03, h 0x04, g 0x05, z 0x06, x 0x07, c 0x08, v 0x09,
// b 0x0B, q 0x0C, w 0x0D, e 0x0E, r 0x0F, y 0x10, t 0x11, 1 0x12 ... 0 0x1D, o 0x1F, u 0x20, i 0x22,
// p 0x23, l 0x25, j 0x26, k 0x28, n 0x2D, m 0x2E, space 0x31.
constexpr char kPrintable[] = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr uint8_t kPrintableCodes[] = {
    0x31, 0x12, 0x27, 0x14, 0x15, 0x17, 0x1A, 0x27, 0x19, 0x1D, 0x1C, 0x18, 0x2B, 0x1B, 0x2F, 0x2C,   //  !"#$%&'()*+,-./
    0x1D, 0x12, 0x13, 0x14, 0x15, 0x17, 0x16, 0x1A, 0x1C, 0x19, 0x29, 0x29, 0x2B, 0x18, 0x2F, 0x2C,   // 0-9 :;<=>?
    0x13, 0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22, 0x26, 0x28, 0x25, 0x2E, 0x2D, 0x1F,   // @A-O
    0x23, 0x0C, 0x0F, 0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06, 0x21, 0x2A, 0x1E, 0x16, 0x1B,   // P-Z [\]^_
    0x32, 0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22, 0x26, 0x28, 0x25, 0x2E, 0x2D, 0x1F,   // `a-o
    0x23, 0x0C, 0x0F, 0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06, 0x21, 0x2A, 0x1E, 0x32,         // p-z {|}~
};
static_assert(sizeof(kPrintableCodes) == sizeof(kPrintable) - 1, "one code per printable character");

}   // namespace

EventModifiers DisplayMapDesktopModifiers(uint32_t desktopModifiers)
{
    EventModifiers m = 0;
    if (desktopModifiers & kDesktopCtrl)
        m |= cmdKey;
    if (desktopModifiers & kDesktopShift)
        m |= shiftKey;
    if (desktopModifiers & kDesktopCapsLock)
        m |= alphaLock;
    if (desktopModifiers & kDesktopAlt)
        m |= optionKey;
    if (desktopModifiers & kDesktopSuper)
        m |= controlKey;
    return m;
}

bool DisplayMapDesktopKey(uint32_t keysym, uint32_t* keyCode, char* charCode)
{
    uint32_t code = 0xFF;
    char c = 0;
    if (keysym >= 0x20 && keysym <= 0x7E) {
        code = kPrintableCodes[keysym - 0x20];
        c = char(keysym);
    } else {
        for (const DesktopKeyRec& k : kSpecialKeys) {
            if (k.keysym == keysym) {
                code = k.keyCode;
                c = k.charCode;
                break;
            }
        }
    }
    if (code == 0xFF)
        return false;
    if (keyCode)
        *keyCode = code;
    if (charCode)
        *charCode = c;
    return true;
}
