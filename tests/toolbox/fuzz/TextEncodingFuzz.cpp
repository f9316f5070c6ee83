// TextEncodingFuzz.cpp - raw bytes of unknown origin (imported text, old document strings, file names)
// go through the decoders, the sniffers and the converters; any bytes must end in a result or an error.
#include "toolbox/cf/CFString.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/intl/TextEncodingConverter.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    const TextEncoding encodings[] = {kTextEncodingMacRoman, kTextEncodingMacJapanese, kTextEncodingShiftJIS,
                                      kTextEncodingUTF8, kTextEncodingUS_ASCII, kTextEncodingUnicodeDefault};
    for (TextEncoding e : encodings) {
        std::u16string text;
        if (toolbox_intl::DecodeText(e, data, size, text)) {
            std::string back;
            toolbox_intl::EncodeText(e, text, back, '?');
        }
        CFStringRef s = CFStringCreateWithBytes(nullptr, data, static_cast<CFIndex>(size), e, true);
        if (s != nullptr) {
            Str255 p;
            CFStringGetPascalString(s, p, sizeof p, kCFStringEncodingMacJapanese);
            CFRelease(s);
        }
    }
    UInt32 n = 0;
    TECCountAvailableSniffers(&n);
    std::vector<TextEncoding> list(n);
    std::vector<UInt32> errors(n), features(n);
    TECGetAvailableSniffers(list.data(), n, &n);
    TECSnifferObjectRef sniffer = nullptr;
    if (TECCreateSniffer(&sniffer, list.data(), n) == noErr) {
        TECSniffTextEncoding(sniffer, data, static_cast<UInt32>(size), list.data(), n, errors.data(), n,
                             features.data(), n);
        TECDisposeSniffer(sniffer);
    }
    TECObjectRef tec = nullptr;
    if (TECCreateConverter(&tec, kTextEncodingMacJapanese, kTextEncodingUTF8) == noErr) {
        UInt8 out[64];
        UInt32 read = 0, written = 0;
        size_t at = 0;
        while (at < size) {   // small chunks and a small buffer exercise the carried bytes
            const UInt32 chunk = static_cast<UInt32>(std::min<size_t>(size - at, 7));
            if (TECConvertText(tec, data + at, chunk, &read, out, sizeof out, &written) != noErr || read == 0)
                break;
            at += read;
        }
        TECFlushText(tec, out, sizeof out, &written);
        TECDisposeConverter(tec);
    }
    return 0;
}
