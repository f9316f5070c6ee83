// StatusBox.cpp - writing the status fields and the texts of the message line and the zoom.
#include "document/windows/StatusBox.h"

#include "core/ResourceStrings.h"
#include "framework/NumberText.h"
#include "framework/WindowState.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kPercentFormat = 0x0200;   // percent, no decimals
constexpr int16_t kStyleFlags = 0x4A;        // face, foreground colour and justification
constexpr RGBColor kRed = {0xFFFF, 0, 0};
constexpr RGBColor kBlack = {0, 0, 0};

int16_t ControlIdOfField(int16_t field)
{
    switch (field) {
    case kStatusObject: return 1;
    case kStatusLocation: return 4;
    case kStatusUnits: return 2;
    case kStatusMode: return 5;
    case kStatusSize: return 3;
    case kStatusZoom: return 6;
    default: return 0;
    }
}

void SetText(unsigned char* out, const char* text)
{
    const size_t length = std::min<size_t>(std::strlen(text), 255);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text, length);
}

}   // namespace

void SetBox(DocWindow window, int16_t field, const unsigned char* text, uint8_t emphasis, uint8_t redraw)
{
    const int16_t id = ControlIdOfField(field);
    if (!id || !window || !text || !IsValidWindowRef(window))
        return;
    ControlRef control = 0;
    const ControlID controlId = {kStatusControlSignature, id};
    if (GetControlByID(window, &controlId, &control) != noErr || !control)
        return;
    ControlFontStyleRec style{};
    Size got = 0;
    GetControlData(control, 0, kControlFontStyleTag, sizeof style, &style, &got);
    style.flags = kStyleFlags;
    style.style = emphasis ? bold : normal;
    style.foreColor = emphasis ? kRed : kBlack;
    SetControlData(control, 0, kControlFontStyleTag, sizeof style, &style);
    CFStringRef string = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingUTF8);
    if (!string)
        return;
    SetControlData(control, 0, kControlStaticTextCFStringTag, sizeof string, &string);
    const Boolean multiline = false;
    SetControlData(control, 0, kControlStaticTextIsMultilineTag, sizeof multiline, &multiline);
    CFRelease(string);
    if (redraw) {
        HideControl(control);
        ShowControl(control);
    }
}

void GetWindowZoom(DocWindow window, unsigned char* out)
{
    out[0] = 0;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const int16_t num = (**state).scaleNum, den = (**state).scaleDen;
    if (num == -1 && den == -1) {
        CFStringRef key = CFStringCreateWithCString(nullptr, "Fit to Window", kCFStringEncodingUTF8);
        CFStringRef text = CFBundleCopyLocalizedString(CFBundleGetMainBundle(), key, key, nullptr);
        Str255 bytes{};
        if (text && CFStringGetPascalString(text, bytes, sizeof bytes, kCFStringEncodingUTF8))
            std::memcpy(out, bytes, size_t(bytes[0]) + 1);
        if (text)
            CFRelease(text);
        CFRelease(key);
        return;
    }
    if (den == 0)
        return;
    const double ratio = double(num) / den;
    char text[256] = {};
    FormatValue(&ratio, kPercentFormat, text);
    SetText(out, text);
}

void UpdateStatusBox(DocWindow window, int16_t code)
{
    const int16_t field = int16_t(code & 0x0F);
    if (field < kStatusObject || field > kStatusZoom)
        return;
    Str255 text{};
    if (field == kStatusZoom)
        GetWindowZoom(window, text);
    if (text[0] == 0)
        SetText(text, " ");
    SetBox(window, field, text, 0, 1);
}

int16_t DrawDrawInfo(DocWindow window)
{
    for (int16_t field = kStatusObject; field <= kStatusZoom; field++)
        UpdateStatusBox(window, field);
    return 1;
}

void ClearStatusBar(DocWindow window)
{
    const unsigned char empty[1] = {0};
    for (int16_t field = kStatusObject; field <= kStatusZoom; field++)
        SetBox(window, field, empty, 0, 1);
}

void DrawMessageText(const unsigned char* text, const void* flag, int16_t restoreMode)
{
    if (restoreMode) {
        UpdateStatusBox(GetCurrentDocumentWindow(), kStatusMode);
        return;
    }
    if (!text || text[0] == 255)
        return;
    SetBox(GetCurrentDocumentWindow(), kStatusObject, text, flag != nullptr, 1);
}

void DrawStrMessage(int16_t list, int16_t item)
{
    Str255 text{};
    QVGetIndString(text, list, item);
    DrawMessageText(text, nullptr, 0);
}
