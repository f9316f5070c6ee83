// StringUtilities.cpp - length-prefixed and C strings, the shared string buffer, the version text.
#include "framework/StringUtilities.h"

#include "core/ResourceStrings.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr uint8_t kRomanEllipsis = 0xC9;
constexpr uint8_t kUTF8Ellipsis[3] = {0xE2, 0x80, 0xA6};   // U+2026

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// True when the bytes are well-formed UTF-8 holding at least one multi-byte character.
bool IsMultiByteUTF8(const uint8_t* text, int len)
{
    bool multi = false;
    for (int i = 0; i < len;) {
        uint8_t b = text[i];
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || (extra == 1 && b < 0xC2) || i + extra >= len)
            return false;
        for (int k = 1; k <= extra; ++k)
            if (!IsContinuation(text[i + k]))
                return false;
        multi |= extra > 0;
        i += extra + 1;
    }
    return multi;
}

unsigned char* SharedStringBuffer()
{
    static unsigned char* buffer = new unsigned char[256]();   // lives for the whole run
    return buffer;
}

}  // namespace

void Pappend(const unsigned char* source, unsigned char* dest)
{
    int add = std::min<int>(source[0], 255 - dest[0]);
    std::memmove(dest + 1 + dest[0], source + 1, size_t(add));
    dest[0] = uint8_t(dest[0] + add);
}

void Pcopy(const unsigned char* source, unsigned char* dest, int16_t size)
{
    if (size < 1)
        return;
    int copied = std::min<int>(size, source[0] + 1);
    std::memmove(dest + 1, source + 1, size_t(copied - 1));
    dest[0] = uint8_t(copied - 1);
}

unsigned char* CopyCtoP(const char* c, unsigned char* dest, int16_t size)
{
    if (size < 1)
        return dest;
    size_t n = std::min<size_t>({std::strlen(c), size_t(size - 1), 255});
    std::memmove(dest + 1, c, n);
    dest[0] = uint8_t(n);
    return dest;
}

char* CopyPtoC(const unsigned char* p, char* dest, int16_t size)
{
    if (size < 1)
        return dest;
    size_t n = std::min<size_t>(p[0], size_t(size - 1));
    std::memmove(dest, p + 1, n);
    dest[n] = 0;
    return dest;
}

char* BulkConcat(char* dest, const char* first, ...)
{
    std::strcpy(dest, first);
    va_list more;
    va_start(more, first);
    while (const char* next = va_arg(more, const char*))
        std::strcat(dest, next);
    va_end(more);
    return dest;
}

unsigned char* GetPString(int16_t listId, int16_t index)
{
    unsigned char* buffer = SharedStringBuffer();
    QVGetIndString(buffer, listId, index);
    return buffer;
}

char* GetCString(int16_t listId, int16_t index)
{
    unsigned char* p = GetPString(listId, index);
    int len = p[0];
    std::memmove(p, p + 1, size_t(len));
    p[len] = 0;
    return reinterpret_cast<char*>(p);
}

int16_t ChopString(unsigned char* s, int16_t maxLength)
{
    const int len = s[0];
    const int n = maxLength;
    if (len <= n || n <= 2)
        return int16_t(len);
    uint8_t* text = s + 1;

    if (IsMultiByteUTF8(text, len)) {
        int keep = n - 3;
        while (keep > 0 && IsContinuation(text[keep]))
            --keep;
        std::memcpy(text + keep, kUTF8Ellipsis, 3);
        s[0] = uint8_t(keep + 3);
        return s[0];
    }

    GrafPtr port = nullptr;
    GetPort(&port);
    ScriptCode script = FontToScript(port ? GetPortTextFont(port) : 0);
    const char* bytes = reinterpret_cast<const char*>(text);
    if (CharacterByteType(bytes, 0, script) == smFirstByte) {
        int keep = n - 3;
        if (CharacterByteType(bytes, int16_t(n - 3), script) == smLastByte)
            keep = n - 4;
        std::memset(text + keep, '.', 3);
        s[0] = uint8_t(keep + 3);
        return s[0];
    }

    s[0] = uint8_t(n);
    text[n - 1] = kRomanEllipsis;
    return int16_t(n);
}

void CopyVersion(unsigned char* dest)
{
    QVGetIndString(dest, 1136, 12);
    CFTypeRef value = CFBundleGetValueForInfoDictionaryKey(CFBundleGetMainBundle(), CFSTR("CFBundleShortVersionString"));
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return;
    unsigned char version[256];
    if (CFStringGetPascalString(static_cast<CFStringRef>(value), version, sizeof version, kCFStringEncodingUTF8))
        Pappend(version, dest);
}

int32_t SwitchLongBytes(const void* source, void* dest)
{
    int32_t value;
    std::memcpy(&value, source, 4);
    std::memcpy(dest, &value, 4);
    return value;
}

void GetTempName(const unsigned char* prefix, unsigned char* dest)
{
    Pcopy(prefix, dest, 16);
    uint32_t secs = 0;
    GetDateTime(&secs);
    static std::random_device entropy;
    const int32_t number = int32_t(secs ^ TickCount() ^ uint32_t(entropy()));
    const std::string digits = std::to_string(number);
    unsigned char text[32];
    CopyCtoP(digits.c_str(), text, sizeof text);
    Pappend(text, dest);
}

Boolean NewTempFileSpec(const unsigned char* prefix, FSSpec* spec)
{
    FSVolumeRefNum volume = 0;
    int32_t folder = 0;
    if (FindFolder(kOnSystemDisk, kChewableItemsFolderType, kCreateFolder, &volume, &folder) != noErr &&
        FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &volume, &folder) != noErr)
        return false;
    // A name already taken draws another; the numbers are random, so a few tries are plenty.
    for (int attempt = 0; attempt < 16; ++attempt) {
        unsigned char name[256];
        GetTempName(prefix, name);
        if (FSMakeFSSpec(volume, folder, name, spec) == fnfErr)
            return true;
    }
    return false;
}
