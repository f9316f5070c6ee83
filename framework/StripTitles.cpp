// StripTitles.cpp - fitting a strip button's title to its width.
#include "framework/StripTitles.h"

#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "framework/Utilities.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kTitleMargin = 8;   // pixels of the bevel left and right of the title
constexpr int16_t kCutAtEnd = 2;

}   // namespace

CFStringRef CreateFittedTitle(const ButtonRec& button)
{
    // An empty block has no length byte, so the size is tested before text[0] is read.
    if (!button.title || !IsValidHdl(button.title) || GetHandleSize(button.title) < 1)
        return nullptr;
    const auto* text = reinterpret_cast<const unsigned char*>(*button.title);
    Str255 copy{};
    // The length byte is held to what the block contains: a 10-byte block whose length byte says
    // 20 gives 9.
    const size_t length = std::min<size_t>(text[0], size_t(GetHandleSize(button.title) - 1));
    copy[0] = uint8_t(length);
    std::memcpy(copy + 1, text + 1, length);
    // Bytes that are not valid UTF-8 give null here, which is what leads to the second try.
    CFStringRef title = CFStringCreateWithPascalString(nullptr, copy, kCFStringEncodingUTF8);
    if (!title)
        title = CFStringCreateWithPascalString(nullptr, copy, GetBestEncodingForText(copy + 1, uint32_t(length)));
    if (!title)
        return nullptr;
    // A button 100 pixels wide leaves 92 for the text. The full title is released here; the fitted
    // one belongs to the caller.
    CFStringRef fitted = CreateFitCFString(title, int16_t(button.rect.right - button.rect.left - kTitleMargin), kCutAtEnd);
    CFRelease(title);
    return fitted;
}
