// ShellUtilities.cpp - small shared routines of the application shell.
#include "shell/ShellUtilities.h"

#include "toolbox/gestalt/Gestalt.h"

#include <cstring>

void FixWindowTitle(unsigned char* title)
{
    if (!title)
        return;
    if (const void* colon = std::memchr(title + 1, ':', title[0]))
        title[0] = static_cast<unsigned char>(static_cast<const unsigned char*>(colon) - (title + 1));
}

int16_t GetActualJustification(int16_t justification)
{
    // Left to right is the only line direction of this system's scripts.
    return justification != 0 ? justification : 0;
}

Boolean HasAqua()
{
    static const Boolean aqua = false;
    return aqua;
}

Boolean MenuManagerSendsBoundsToDefProc()
{
    static bool known = false;
    static Boolean answer = false;
    if (known)
        return answer;
    int32_t menu = 0;
    if (Gestalt(FOUR_CHAR_CODE("menu"), &menu) != noErr || !(menu & 0x1))
        return false;
    answer = (menu & 0x10) != 0;
    known = true;
    return answer;
}

void ShellSort2(int32_t n, void (*move)(int32_t from, int32_t to), int16_t (*greater)(int32_t index))
{
    if (!move || !greater)
        return;
    int32_t h = 1;
    while (h <= n / 9)
        h = 3 * h + 1;
    for (; h > 0; h /= 3) {
        for (int32_t i = h + 1; i <= n; ++i) {
            move(i - 1, -1);
            int32_t j = i;
            while (j > h && greater(j - h - 1)) {
                move(j - h - 1, j - 1);
                j -= h;
            }
            move(-1, j - 1);
        }
    }
}
