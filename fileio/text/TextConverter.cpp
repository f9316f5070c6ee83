// TextConverter.cpp - the callback holder, the three converters and the encoding sniffers.
#include "fileio/text/TextConverter.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/intl/TextEncodingConverter.h"

#include <loki/Singleton.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace QVIO {

namespace {

// Decodes source in encoding and encodes the whole text as UTF-8 ('?' for what UTF-8 cannot hold).
// destination null: produced gets the bytes the text needs. Otherwise at most capacity bytes are written,
// never part of a character. Text that does not decode leaves produced alone (the caller's 0).
void EncodeAsUTF8(CFStringEncoding encoding, const char* source, unsigned long sourceBytes, char* destination,
                  unsigned long capacity, unsigned long* produced)
{
    // Decoding is strict, so bytes that are not valid in encoding give null here and the whole
    // text is dropped instead of being partly converted.
    CFStringRef text = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(source),
                                               static_cast<CFIndex>(sourceBytes), encoding, false);
    if (!text)
        return;
    CFIndex used = 0;
    // One call serves both passes: with a null buffer it just counts, with a real one it writes.
    // Both use the same '?' substitute, so the count from the first pass is the room the second
    // needs. For example, the Mac Roman byte 0x8E (e acute) is one character and gives used = 2;
    // with a real buffer and capacity 1 it gives used = 0, not half a character.
    CFStringGetBytes(text, CFRangeMake(0, CFStringGetLength(text)), kCFStringEncodingUTF8, '?', false,
                     reinterpret_cast<UInt8*>(destination), destination ? static_cast<CFIndex>(capacity) : 0,
                     &used);
    CFRelease(text);
    *produced = static_cast<unsigned long>(used);
}

}  // namespace

// ---- TextConverter ---------------------------------------------------------------------------------------

TextConverter& TextConverter::Instance()
{
    // Never destroyed: the callbacks' storage comes from Loki's small-object allocator, which may be gone
    // by the time static objects are destroyed at exit.
    return Loki::SingletonHolder<TextConverter, Loki::CreateStatic, Loki::NoDestroy>::Instance();
}

// The size query and the convert callback belong together: ConvertFileFormatToFileLibFormat gives
// the second no more room than the first asked for, so a pair that disagrees would cut text.
void TextConverter::SetTextConversionCallbacksForRead(const TextSizeQuery& sizeQuery,
                                                      const TextConvertCallback& convert,
                                                      const TextConvertCallback& libraryToInternal)
{
    sizeQuery_ = sizeQuery;
    convert_ = convert;
    libraryToInternal_ = libraryToInternal;
}

void TextConverter::SetTextConversionCallbacksForWrite(const TextWriteCallback& internalToFile)
{
    internalToFile_ = internalToFile;
}

void TextConverter::RequiredBufferBytesForTextConversion(char* text, unsigned long textBytes,
                                                         unsigned long* requiredBytes, unsigned long* second)
{
    // Calling an empty functor is an error in Loki, hence the test. second stays as it was on this
    // path, so a caller that reads it has to preset it.
    if (!sizeQuery_) {
        *requiredBytes = 0;
        return;
    }
    sizeQuery_(text, textBytes, requiredBytes, second);
}

void TextConverter::ConvertText(char* source, unsigned long sourceBytes, char* destination, unsigned long capacity,
                                long* flag, unsigned long* producedBytes)
{
    // As with the size query, flag is left alone here; ConvertFileFormatToFileLibFormat presets
    // its own to 0.
    if (!convert_) {
        *producedBytes = 0;
        return;
    }
    convert_(source, sourceBytes, destination, capacity, flag, producedBytes);
}

void TextConverter::InternalToUTF8(char* source, unsigned long sourceBytes, char* destination,
                                   unsigned long capacity, unsigned long* producedBytes)
{
    if (!internalToFile_) {
        *producedBytes = 0;
        return;
    }
    internalToFile_(source, sourceBytes, destination, capacity, producedBytes);
}

void TextConverter::InternalToFileLib(char* source, unsigned long sourceBytes, char* destination,
                                      unsigned long capacity, unsigned long* producedBytes)
{
    // The library form is UTF-8 as well, so the way from internal text to it is the same write
    // callback.
    InternalToUTF8(source, sourceBytes, destination, capacity, producedBytes);
}

void TextConverter::FileLibToInternal(char* source, unsigned long sourceBytes, char* destination,
                                      unsigned long capacity, unsigned long* producedBytes)
{
    if (!libraryToInternal_)
        return;
    // The callback shares the signature of convert_ and needs somewhere to put its flag; the value
    // is dropped because this method has no way to return it.
    long flag = 0;
    libraryToInternal_(source, sourceBytes, destination, capacity, &flag, producedBytes);
}

// Measures the text, converts it into a separate work area, then copies the result back over
// buffer. Take four Mac Roman bytes, "caf" and 0x8E: they measure 5, and with maxBytes 510
// resultBytes becomes 5. With maxBytes 4 the size is capped at 4, the two-byte last character no
// longer fits, and resultBytes is 3. No terminating zero is written, so a caller that needs one
// adds it at resultBytes.
void TextConverter::ConvertFileFormatToFileLibFormat(char* buffer, long bytes, unsigned long& resultBytes,
                                                     unsigned long& flag, long maxBytes)
{
    // Negative counts become 0 before the cast; -1 as an unsigned long would be an enormous
    // length.
    const unsigned long sourceBytes = bytes > 0 ? static_cast<unsigned long>(bytes) : 0;
    const unsigned long room = maxBytes > 0 ? static_cast<unsigned long>(maxBytes) : 0;
    unsigned long size = 0;
    unsigned long second = 0;
    RequiredBufferBytesForTextConversion(buffer, sourceBytes, &size, &second);
    // From here size is both the capacity given to the converter and the limit of the copy back,
    // so neither goes beyond maxBytes.
    size = std::min(size, room);

    // Every string of a string array (at most 510 bytes) converts without the heap.
    char local[512];
    std::unique_ptr<char[]> heap;
    char* work = local;
    // Sizes up to 511 use the stack array; 512 and more go to the heap, which heap frees on
    // return.
    if (size >= sizeof local) {
        heap.reset(new char[size]);
        work = heap.get();
    }
    long convertFlag = 0;
    unsigned long produced = 0;
    // The target must not be buffer itself: UTF-8 can be longer than its source, so writing in
    // place would overwrite bytes that are still to be read.
    ConvertText(buffer, sourceBytes, work, size, &convertFlag, &produced);
    produced = std::min(produced, size);   // a callback never gets to write past the caller's buffer
    std::memmove(buffer, work, produced);
    resultBytes = produced;
    // The flag stays 0 when no convert callback is installed, and also for empty text under the
    // UTF-8 converter, which returns before setting it.
    flag = static_cast<unsigned long>(convertFlag);
}

// ---- Converters ------------------------------------------------------------------------------------------

void QVMacRomanMacJapaneseToUTF8Converter::RequiredBufferBytesForTextConversion(char* text, unsigned long textBytes,
                                                                               unsigned long* requiredBytes,
                                                                               unsigned long* second)
{
    // The encoding is chosen for this one string, not for the file, so two strings of the same
    // record can be decoded differently.
    const CFStringEncoding encoding = MacRomanOrShiftJIS(reinterpret_cast<unsigned char*>(text), textBytes);
    *requiredBytes = 0;
    *second = 1;
    EncodeAsUTF8(encoding, text, textBytes, nullptr, 0, requiredBytes);
}

void QVMacRomanMacJapaneseToUTF8Converter::ConvertText(char* source, unsigned long sourceBytes, char* destination,
                                                       unsigned long capacity, long* flag,
                                                       unsigned long* producedBytes)
{
    // The choice depends on nothing but the bytes, so it matches the one made by the size query as
    // long as the text has not changed in between. A different choice would make the measured
    // capacity wrong.
    const CFStringEncoding encoding = MacRomanOrShiftJIS(reinterpret_cast<unsigned char*>(source), sourceBytes);
    *producedBytes = 0;
    *flag = 1;
    EncodeAsUTF8(encoding, source, sourceBytes, destination, capacity, producedBytes);
}

void QVMacUTF8ToUTF8Converter::RequiredBufferBytesForTextConversion(char* text, unsigned long textBytes,
                                                                   unsigned long* requiredBytes,
                                                                   unsigned long* second)
{
    *requiredBytes = 0;
    *second = 1;
    // Valid UTF-8 measures as its own length. The round trip is what validates it: a single
    // malformed byte leaves the answer at 0.
    EncodeAsUTF8(kCFStringEncodingUTF8, text, textBytes, nullptr, 0, requiredBytes);
}

void QVMacUTF8ToUTF8Converter::ConvertText(char* source, unsigned long sourceBytes, char* destination,
                                           unsigned long capacity, long* flag, unsigned long* producedBytes)
{
    // Empty text returns with flag untouched, unlike the old-file converter, which sets it to 1
    // even then.
    if (sourceBytes == 0) {
        *producedBytes = 0;
        return;
    }
    *producedBytes = 0;
    *flag = 1;
    // Going through a string rather than copying bytes keeps a cut on a character boundary: two
    // three-byte characters with capacity 4 produce 3 bytes, not 4.
    EncodeAsUTF8(kCFStringEncodingUTF8, source, sourceBytes, destination, capacity, producedBytes);
}

void InternalToUTF8Converter::InternalToUTF8(char* source, unsigned long sourceBytes, char* destination,
                                             unsigned long capacity, unsigned long* producedBytes)
{
    *producedBytes = 0;
    if (sourceBytes == 0)
        return;
    EncodeAsUTF8(kCFStringEncodingUTF8, source, sourceBytes, destination, capacity, producedBytes);
}

// ---- Installing ------------------------------------------------------------------------------------------

namespace {

// The converters the callbacks bind to: they live as long as the process, so a callback left installed
// after a translation never points at a finished stack frame.
QVMacRomanMacJapaneseToUTF8Converter gOldFileConverter;
// The converters have no data members, so one object can stand behind several callbacks at once.
QVMacUTF8ToUTF8Converter gUTF8Converter;
InternalToUTF8Converter gInternalConverter;

// Shared by both installers, because the write side does not depend on the age of the file:
// internal text and library form are both UTF-8.
void InstallWrite()
{
    TextConverter::Instance().SetTextConversionCallbacksForWrite(
        TextWriteCallback(&gInternalConverter, &InternalToUTF8Converter::InternalToUTF8));
}

}  // namespace

void InstallTextConversionForCommonFiles()
{
    TextConverter::Instance().SetTextConversionCallbacksForRead(
        TextSizeQuery(&gUTF8Converter, &QVMacUTF8ToUTF8Converter::RequiredBufferBytesForTextConversion),
        TextConvertCallback(&gUTF8Converter, &QVMacUTF8ToUTF8Converter::ConvertText),
        TextConvertCallback(&gUTF8Converter, &QVMacUTF8ToUTF8Converter::ConvertText));
    InstallWrite();
}

void InstallTextConversionForOldFiles()
{
    // Just the first two callbacks depend on the file's age. By the time the third runs the text
    // is already in the library form, and the old-file converter could take its UTF-8 bytes for
    // Mac Roman and encode them a second time.
    TextConverter::Instance().SetTextConversionCallbacksForRead(
        TextSizeQuery(&gOldFileConverter, &QVMacRomanMacJapaneseToUTF8Converter::RequiredBufferBytesForTextConversion),
        TextConvertCallback(&gOldFileConverter, &QVMacRomanMacJapaneseToUTF8Converter::ConvertText),
        TextConvertCallback(&gUTF8Converter, &QVMacUTF8ToUTF8Converter::ConvertText));
    InstallWrite();
}

// ---- Sniffing --------------------------------------------------------------------------------------------

uint32_t MacRomanOrShiftJIS(const unsigned char* text, unsigned long bytes)
{
    const CFIndex length = static_cast<CFIndex>(bytes);
    // Mac Roman gives every byte one character, so its length equals the byte count, while
    // Shift-JIS joins byte pairs into one. The bytes 0x93 0xFA are two Mac Roman characters but
    // one Japanese character, so they count as Shift-JIS.
    CFStringRef roman = CFStringCreateWithBytes(nullptr, text, length, kCFStringEncodingMacRoman, false);
    CFStringRef japanese = CFStringCreateWithBytes(nullptr, text, length, kCFStringEncodingShiftJIS, false);
    uint32_t answer = kCFStringEncodingMacRoman;
    if (roman && japanese) {
        // A tie goes to Mac Roman. Plain ASCII such as "ABC" has length 3 both ways, and
        // half-width katakana, one byte each, tie as well.
        if (CFStringGetLength(japanese) < CFStringGetLength(roman))
            answer = kCFStringEncodingShiftJIS;
    } else if (japanese) {
        answer = kCFStringEncodingShiftJIS;
    }
    // CFRelease must not be given null, so each string is tested by itself.
    if (roman)
        CFRelease(roman);
    if (japanese)
        CFRelease(japanese);
    return answer;
}

uint32_t SniffTextForBestNonMacRomanEncoding(const unsigned char* text, unsigned long bytes, unsigned char* confident,
                                             unsigned long* featureCount)
{
    *confident = 0;
    UInt32 count = 0;
    if (TECCountAvailableSniffers(&count) != noErr || count == 0)
        return kCFStringEncodingMacRoman;
    // The three arrays run in parallel: errors[i] and features[i] describe encodings[i].
    std::vector<TextEncoding> encodings(count);
    std::vector<UInt32> errors(count);
    std::vector<UInt32> features(count);
    UInt32 actual = 0;
    if (TECGetAvailableSniffers(encodings.data(), count, &actual) != noErr || actual == 0)
        return kCFStringEncodingMacRoman;
    // Fewer sniffers may be returned than were counted; the smaller number keeps the later calls
    // within the filled entries.
    count = std::min(count, actual);
    TECSnifferObjectRef sniffer = nullptr;
    if (TECCreateSniffer(&sniffer, encodings.data(), count) != noErr)
        return kCFStringEncodingMacRoman;
    // encodings goes in as the candidates and comes back sorted with the likeliest first, which is
    // why entry 0 is used below. The two limits of 100 end the counting of errors and features for
    // a candidate.
    const OSStatus status = TECSniffTextEncoding(sniffer, text, static_cast<UInt32>(bytes), encodings.data(), count,
                                                 errors.data(), 100, features.data(), 100);
    // Disposed before the status is looked at, so the failure path releases it too.
    TECDisposeSniffer(sniffer);
    if (status != noErr)
        return kCFStringEncodingMacRoman;
    *featureCount = features[0];
    *confident = features[0] != 0 && errors[0] == 0 ? 1 : 0;
    // This candidate is returned even when confident is 0, so the caller has to look at both.
    return CFStringGetMostCompatibleMacStringEncoding(encodings[0]);
}

}  // namespace QVIO

// Goes to the same holder as the installers above, so whichever set was installed last is the one
// in force.
void QVIOLibSetTextConversionCallbacksForRead(const QVIO::TextSizeQuery& sizeQuery,
                                              const QVIO::TextConvertCallback& convert,
                                              const QVIO::TextConvertCallback& libraryToInternal)
{
    QVIO::TextConverter::Instance().SetTextConversionCallbacksForRead(sizeQuery, convert, libraryToInternal);
}

void QVIOLibSetTextConversionCallbacksForWrite(const QVIO::TextWriteCallback& internalToFile)
{
    QVIO::TextConverter::Instance().SetTextConversionCallbacksForWrite(internalToFile);
}
