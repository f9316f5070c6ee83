// CFString.cpp - string objects: creation from bytes and characters, access, conversion to bytes,
// encodings and editing. Comparison and search live in CFStringCompare.cpp, formatting in CFStringFormat.cpp.
#include "toolbox/cf/CFString.h"

#include "toolbox/cf/CFStringPrivate.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

using namespace toolbox_intl;

// Keeps text as a UTF-16 buffer and converts it only at the edges: incoming bytes pass through
// FromBytes, outgoing text through EncodeText or, for a bounded or lossy conversion, character by
// character through EncodeAt. MakeCFString wraps finished text in a new object holding one
// reference, which the caller owns, while constants live in a table shared by the whole program.
// Inserting, deleting and setting a value come down to CFStringReplace, which checks the range and
// the length bound; trimming, case changes and formatted appends edit the buffer directly. Failure
// shows as null, false or zero, or as a string left unchanged.
CFStringRef MakeCFString(std::u16string text)
{
    auto* s = new OpaqueCFString;
    s->chars = std::move(text);
    return s;
}

namespace {

// Shared end of the byte-taking creators, which check their pointers and lengths before they call
// it. A failed decode gives null and no object is made.
CFStringRef FromBytes(const uint8_t* bytes, size_t length, CFStringEncoding encoding, bool external)
{
    std::u16string text;
    if (!DecodeText(encoding, bytes, length, text, external))
        return nullptr;
    return MakeCFString(std::move(text));
}

// Tells whether added more UTF-16 units fit; a maxLength of 0 means no bound. With maxLength 10
// and 8 units held, adding 2 passes and adding 3 is refused. Callers test this before they change
// the text, so a refused edit leaves the string as it was.
bool CanGrow(const OpaqueCFString* s, size_t added)
{
    return s->maxLength <= 0 || s->chars.size() + added <= static_cast<size_t>(s->maxLength);
}

// Length of the character starting at i (2 for a surrogate pair).
size_t CharLength(const std::u16string& t, size_t i)
{
    // The size test comes before the read of t[i + 1], so a lead surrogate at the very end counts
    // as one unit. An unpaired surrogate gives 1 as well.
    return (U16_IS_LEAD(t[i]) && i + 1 < t.size() && U16_IS_TRAIL(t[i + 1])) ? 2 : 1;
}

// Encodes the character (with any combining marks after it, composed) at i. Returns the UTF-16 units used,
// 0 when the character has no form in the encoding.
size_t EncodeAt(const std::u16string& t, size_t i, size_t end, CFStringEncoding encoding, std::string& out)
{
    const size_t len = CharLength(t, i);
    char32_t c = len == 2 ? U16_GET_SUPPLEMENTARY(t[i], t[i + 1]) : t[i];
    // An unpaired surrogate is not a character, so it is reported as unencodable; the caller then
    // stops or writes its loss byte.
    if (U16_IS_SURROGATE(c) && len == 1)
        return 0;
    size_t cluster = len;
    // Marks are gathered only up to end, so one lying outside the requested range is not consumed.
    // For "e" followed by U+0301, len is 1 and cluster grows to 2.
    while (i + cluster < end && u_getCombiningClass(t[i + cluster]) != 0)
        ++cluster;
    const size_t before = out.size();
    if (cluster > len) {
        // Try the composed cluster first, so "e" + U+0301 becomes one Mac Roman byte.
        std::string composed;
        if (EncodeText(encoding, std::u16string_view(t).substr(i, cluster), composed) && !composed.empty()) {
            out += composed;
            return cluster;
        }
    }
    // Without a composed form the base character goes out alone, and len rather than cluster is
    // returned. The marks are then met by the caller's next steps as characters of their own.
    if (EncodeChar(encoding, c, out))
        return len;
    // Drops whatever the failed attempt may have appended, so a return of 0 leaves out as it was
    // on entry.
    out.resize(before);
    return 0;
}

}  // namespace

// Equal literals share one object: the first call with a text creates it and later calls find it
// in the table. The lock makes this work from several threads at once. Entries are not removed, so
// the pointer handed out stays good while the program runs.
CFStringRef CFStringMakeConstant(const char* text)
{
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<OpaqueCFString>, std::less<>> table;
    std::lock_guard<std::mutex> guard(lock);
    auto it = table.find(std::string_view(text));
    if (it != table.end())
        return it->second.get();
    auto s = std::make_unique<OpaqueCFString>();
    s->chars = UTF16FromUTF8(text);
    // The table's unique_ptr owns the object, so reference counting must not free it; a caller
    // that releases its constant would otherwise leave a dangling entry behind.
    s->immortal = true;
    return table.emplace(text, std::move(s)).first->second.get();
}

CFTypeID CFStringGetTypeID() { return kCFTypeIDString; }

CFStringRef CFStringCreateWithPascalString(CFAllocatorRef, ConstStr255Param text, CFStringEncoding encoding)
{
    if (text == nullptr)
        return nullptr;
    // The first byte is the length, 0 to 255, and the text follows it, so no terminator is needed.
    return FromBytes(text + 1, text[0], encoding, false);
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (text == nullptr)
        return nullptr;
    return FromBytes(reinterpret_cast<const uint8_t*>(text), std::strlen(text), encoding, false);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex length, CFStringEncoding encoding,
                                    Boolean isExternalRepresentation)
{
    // A null pointer is accepted only together with a zero length.
    if (length < 0 || (bytes == nullptr && length > 0))
        return nullptr;
    return FromBytes(bytes, static_cast<size_t>(length), encoding, isExternalRepresentation);
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex length)
{
    if (length < 0 || (chars == nullptr && length > 0))
        return nullptr;
    // The units are copied as given, with no check that surrogates are paired. EncodeAt has to
    // cope with unpaired ones for this reason.
    return MakeCFString(std::u16string(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length)));
}

// An immutable string cannot change, so its copy is the same object with one more reference; a
// mutable one is copied into a new immutable string that later edits do not touch. The caller owes
// one release in both cases.
CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef string)
{
    const OpaqueCFString* s = StringObject(string);
    if (s == nullptr)
        return nullptr;
    if (!s->isMutable)
        return static_cast<CFStringRef>(CFRetain(string));
    return MakeCFString(s->chars);
}

// Offsets count UTF-16 units, so a range that starts or ends inside a surrogate pair yields an
// unpaired half.
CFStringRef CFStringCreateWithSubstring(CFAllocatorRef, CFStringRef string, CFRange range)
{
    const OpaqueCFString* s = StringObject(string);
    if (s == nullptr || !RangeInside(range, s->chars.size()))
        return nullptr;
    return MakeCFString(s->chars.substr(static_cast<size_t>(range.location), static_cast<size_t>(range.length)));
}

CFMutableStringRef CFStringCreateMutable(CFAllocatorRef, CFIndex maxLength)
{
    auto* s = new OpaqueCFString;
    s->isMutable = true;
    // A negative bound is stored as 0, which CanGrow reads as unbounded.
    s->maxLength = maxLength > 0 ? maxLength : 0;
    return s;
}

CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef, CFIndex maxLength, CFStringRef string)
{
    const OpaqueCFString* src = StringObject(string);
    // Text already longer than the bound gives null rather than a shortened copy: 12 units with
    // maxLength 10 fail, while exactly 10 succeed and leave no room to grow.
    if (src == nullptr || (maxLength > 0 && src->chars.size() > static_cast<size_t>(maxLength)))
        return nullptr;
    OpaqueCFString* s = CFStringCreateMutable(nullptr, maxLength);
    s->chars = src->chars;
    return s;
}

CFIndex CFStringGetLength(CFStringRef string)
{
    const OpaqueCFString* s = StringObject(string);
    return s != nullptr ? static_cast<CFIndex>(s->chars.size()) : 0;
}

UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index)
{
    const OpaqueCFString* s = StringObject(string);
    // An index outside the string returns 0, which cannot be told from a U+0000 held in the text;
    // compare with the length first when that matters.
    if (s == nullptr || index < 0 || static_cast<size_t>(index) >= s->chars.size())
        return 0;
    return s->chars[static_cast<size_t>(index)];
}

void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer)
{
    const OpaqueCFString* s = StringObject(string);
    if (s == nullptr || buffer == nullptr || !RangeInside(range, s->chars.size()))
        return;
    // The buffer must have room for range.length units. No terminator is added.
    std::memcpy(buffer, s->chars.data() + range.location, static_cast<size_t>(range.length) * sizeof(UniChar));
}

const char* CFStringGetCStringPtr(CFStringRef, CFStringEncoding) { return nullptr; }

// Points into the string's own storage, which is zero-terminated. The pointer is valid only while
// the string lives and is not edited, since an edit may move the buffer.
const UniChar* CFStringGetCharactersPtr(CFStringRef string)
{
    const OpaqueCFString* s = StringObject(string);
    return s != nullptr ? reinterpret_cast<const UniChar*>(s->chars.c_str()) : nullptr;
}

Boolean CFStringGetPascalString(CFStringRef string, StringPtr buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    if (buffer == nullptr || bufferSize <= 0)
        return false;
    // Set before anything can fail, so after a false return the buffer reads as an empty string.
    buffer[0] = 0;
    const OpaqueCFString* s = StringObject(string);
    std::string bytes;
    if (s == nullptr || !EncodeText(encoding, s->chars, bytes))
        return false;
    // One byte goes to the length, and that byte can count no higher than 255. A 32-byte buffer
    // therefore holds 31 bytes of text, and a buffer of 256 or more holds 255. Text that is too
    // long is refused, not cut.
    const size_t room = static_cast<size_t>(std::min<CFIndex>(bufferSize, 256)) - 1;
    if (bytes.size() > room)
        return false;
    buffer[0] = static_cast<unsigned char>(bytes.size());
    std::memcpy(buffer + 1, bytes.data(), bytes.size());
    return true;
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    if (buffer == nullptr || bufferSize <= 0)
        return false;
    buffer[0] = 0;
    const OpaqueCFString* s = StringObject(string);
    std::string bytes;
    // The terminator counts towards the size: 10 encoded bytes need a bufferSize of at least 11.
    if (s == nullptr || !EncodeText(encoding, s->chars, bytes) || bytes.size() + 1 > static_cast<size_t>(bufferSize))
        return false;
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    return true;
}

// Builds the bytes in a local string and copies them out at the end, so measuring and writing
// follow the same path. The result counts UTF-16 units consumed while usedBufLen counts bytes. A
// caller with a small buffer can continue at range.location plus the result, passing false for
// isExternalRepresentation so that no second byte-order mark is written.
CFIndex CFStringGetBytes(CFStringRef string, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen, CFIndex* usedBufLen)
{
    if (usedBufLen)
        *usedBufLen = 0;
    const OpaqueCFString* s = StringObject(string);
    if (s == nullptr || !RangeInside(range, s->chars.size()) || !IsEncodingSupported(encoding))
        return 0;
    // Without a buffer maxBufLen is ignored and the whole range is measured. A negative maxBufLen
    // with a buffer counts as 0.
    const size_t limit = buffer != nullptr ? static_cast<size_t>(std::max<CFIndex>(maxBufLen, 0)) : SIZE_MAX;
    std::string out;
    // The low 16 bits of the UTF-16 encodings are 0x0100, and so are those of UTF-8 (0x08000100),
    // which is why UTF-8 is excluded by name. The mark counts towards usedBufLen but not towards
    // the units returned.
    if (isExternalRepresentation && (encoding & 0xFFFF) == kCFStringEncodingUnicode && encoding != kCFStringEncodingUTF8)
        EncodeChar(encoding, 0xFEFF, out);
    if (out.size() > limit)
        return 0;
    const size_t end = static_cast<size_t>(range.location + range.length);
    size_t i = static_cast<size_t>(range.location);
    while (i < end) {
        const size_t before = out.size();
        size_t used = EncodeAt(s->chars, i, end, encoding, out);
        if (used == 0) {
            if (lossByte == 0)
                break;
            out.push_back(static_cast<char>(lossByte));
            // One loss byte stands for the whole character, so an unencodable surrogate pair gives
            // one byte and moves on by 2 units. EncodeAt returned 0 here, so the step must be set
            // or the loop would not advance.
            used = CharLength(s->chars, i);
        }
        // The character is encoded first and measured afterwards. For "aéé" with precomposed
        // letters in UTF-8 and a limit of 4, the size goes 1, 3, 5; the last step is undone,
        // leaving 3 bytes used and 2 units returned.
        if (out.size() > limit) {   // never a partial character
            out.resize(before);
            break;
        }
        i += used;
    }
    if (buffer != nullptr)
        std::memcpy(buffer, out.data(), out.size());
    if (usedBufLen)
        *usedBufLen = static_cast<CFIndex>(out.size());
    return static_cast<CFIndex>(i - static_cast<size_t>(range.location));
}

// An upper bound for sizing a buffer, with length in UTF-16 units. UTF-8 needs at most 3 bytes for
// a single unit, and a surrogate pair takes 4 bytes for its 2 units, which stays under the 6
// allowed.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    if (length < 0)
        return kCFNotFound;
    switch (encoding) {
    case kCFStringEncodingUTF8: return length * 3;
    case kCFStringEncodingMacJapanese:
    case kCFStringEncodingShiftJIS:
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE: return length * 2;
    default: return length;
    }
}

// strtol skips leading white space and stops at the first character that is not part of the
// number: " 12abc" gives 12 and "abc" gives 0.
SInt32 CFStringGetIntValue(CFStringRef string)
{
    const std::string text = CFStringToUTF8(string);
    return static_cast<SInt32>(std::strtol(text.c_str(), nullptr, 10));
}

double CFStringGetDoubleValue(CFStringRef string)
{
    // strtod follows LC_NUMERIC, but the program never changes it from "C", so the point is the separator.
    const std::string text = CFStringToUTF8(string);
    return std::strtod(text.c_str(), nullptr);
}

CFStringEncoding CFStringGetSystemEncoding() { return kCFStringEncodingMacRoman; }

CFStringEncoding CFStringConvertWindowsCodepageToEncoding(UInt32 codepage)
{
    struct Page {
        UInt32 codepage;
        CFStringEncoding encoding;
    };
    static constexpr Page kPages[] = {
        {437, kCFStringEncodingDOSLatinUS},         {850, kCFStringEncodingDOSLatin1},
        {932, kCFStringEncodingShiftJIS},           {1250, kCFStringEncodingWindowsLatin2},
        {1251, kCFStringEncodingWindowsCyrillic},   {1252, kCFStringEncodingWindowsLatin1},
        {1253, kCFStringEncodingWindowsGreek},      {1254, kCFStringEncodingWindowsLatin5},
        {1255, kCFStringEncodingWindowsHebrew},     {1256, kCFStringEncodingWindowsArabic},
        {1257, kCFStringEncodingWindowsBalticRim},  {1258, kCFStringEncodingWindowsVietnamese},
        {10000, kCFStringEncodingMacRoman},         {10001, kCFStringEncodingMacJapanese},
        {20127, kCFStringEncodingASCII},            {28591, kCFStringEncodingISOLatin1},
        {65001, kCFStringEncodingUTF8},
    };
    for (const Page& page : kPages)
        if (page.codepage == codepage)
            return CFStringIsEncodingAvailable(page.encoding) ? page.encoding : kCFStringEncodingInvalidId;
    return kCFStringEncodingInvalidId;
}

// Tries the encodings from narrowest to widest and returns the first that can hold the whole text,
// so the order decides the answer: plain "e" would also encode as Mac Roman but is reported as
// ASCII, while "é" moves on to Mac Roman. Text that fits none of the three is answered with
// Unicode.
CFStringEncoding CFStringGetSmallestEncoding(CFStringRef string)
{
    const OpaqueCFString* s = StringObject(string);
    if (s == nullptr)
        return kCFStringEncodingASCII;
    std::string bytes;
    for (CFStringEncoding e : {kCFStringEncodingASCII, kCFStringEncodingMacRoman, kCFStringEncodingMacJapanese}) {
        if (EncodeText(e, s->chars, bytes))
            return e;
    }
    return kCFStringEncodingUnicode;
}

// A single unit of 0x80 or above is enough to answer Unicode. Null and empty strings answer ASCII.
CFStringEncoding CFStringGetFastestEncoding(CFStringRef string)
{
    const OpaqueCFString* s = StringObject(string);
    if (s != nullptr) {
        for (char16_t c : s->chars) {
            if (c >= 0x80)
                return kCFStringEncodingUnicode;
        }
    }
    return kCFStringEncodingASCII;
}

// The Mac encoding a text in encoding is best read in. Unicode encodings have no Mac counterpart and
// answer themselves, so text sniffed as UTF-8 is still read as UTF-8 rather than as UTF-16.
CFStringEncoding CFStringGetMostCompatibleMacStringEncoding(CFStringEncoding encoding)
{
    // Values below 0x100, among them Mac Roman (0) and Mac Japanese (1), are returned as they are.
    if (encoding < 0x100)
        return encoding;
    switch (encoding) {
    case kCFStringEncodingUTF8:
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE: return encoding;
    case kCFStringEncodingASCII:
    case kCFStringEncodingISOLatin1:
    case kCFStringEncodingWindowsLatin1:
    case kCFStringEncodingNonLossyASCII: return kCFStringEncodingMacRoman;
    case kCFStringEncodingShiftJIS:
    case 0x0421:   // DOS Japanese
    case 0x0820:   // ISO-2022-JP
    case 0x0920:   // EUC-JP
    case 0x0628:   // Shift-JIS X0213
        return kCFStringEncodingMacJapanese;
    default: return kCFStringEncodingInvalidId;
    }
}

Boolean CFStringIsEncodingAvailable(CFStringEncoding encoding) { return IsEncodingSupported(encoding); }

// The common path for edits that put one string in place of a range. A null replacement stands for
// empty text, which is how CFStringDelete works, and a zero-length range makes it an insertion. An
// edit that would pass the bound is dropped whole, never shortened.
void CFStringReplace(CFMutableStringRef string, CFRange range, CFStringRef replacement)
{
    OpaqueCFString* s = MutableStringObject(string);
    const OpaqueCFString* r = StringObject(replacement);
    if (s == nullptr || !RangeInside(range, s->chars.size()))
        return;
    const std::u16string with = r != nullptr ? r->chars : std::u16string();   // copy: r may be s
    // Only the net growth is tested: 5 units over a range of 3 need room for 2. A replacement no
    // longer than the range skips the test, so a full string can still be edited. The first
    // comparison also keeps the unsigned subtraction from wrapping.
    if (with.size() > static_cast<size_t>(range.length) && !CanGrow(s, with.size() - static_cast<size_t>(range.length)))
        return;
    s->chars.replace(static_cast<size_t>(range.location), static_cast<size_t>(range.length), with);
}

void CFStringAppend(CFMutableStringRef string, CFStringRef appended)
{
    // An empty range at the end passes the range check, so appending is an insertion there.
    // Appending a string to itself works because CFStringReplace copies the replacement first.
    CFStringReplace(string, CFRangeMake(CFStringGetLength(string), 0), appended);
}

void CFStringAppendCharacters(CFMutableStringRef string, const UniChar* chars, CFIndex length)
{
    OpaqueCFString* s = MutableStringObject(string);
    if (s == nullptr || length <= 0 || chars == nullptr || !CanGrow(s, static_cast<size_t>(length)))
        return;
    s->chars.append(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
}

void CFStringAppendCString(CFMutableStringRef string, const char* text, CFStringEncoding encoding)
{
    CFStringRef t = CFStringCreateWithCString(nullptr, text, encoding);
    // Null text or bytes that do not decode append nothing. The temporary is released here because
    // the append takes a copy of its characters.
    if (t) {
        CFStringAppend(string, t);
        CFRelease(t);
    }
}

void CFStringAppendPascalString(CFMutableStringRef string, ConstStr255Param text, CFStringEncoding encoding)
{
    CFStringRef t = CFStringCreateWithPascalString(nullptr, text, encoding);
    if (t) {
        CFStringAppend(string, t);
        CFRelease(t);
    }
}

void CFStringAppendFormat(CFMutableStringRef string, CFDictionaryRef, CFStringRef format, ...)
{
    OpaqueCFString* s = MutableStringObject(string);
    const OpaqueCFString* f = StringObject(format);
    if (s == nullptr || f == nullptr)
        return;
    // Started only after both strings have been checked, so the early return above has no va_end
    // to match.
    va_list args;
    va_start(args, format);
    const std::u16string text = FormatCFString(f->chars, args);
    va_end(args);
    // The text is formatted in full before the bound is tested, so a result that does not fit is
    // dropped as a whole.
    if (CanGrow(s, text.size()))
        s->chars += text;
}

void CFStringInsert(CFMutableStringRef string, CFIndex index, CFStringRef inserted)
{
    // An index equal to the length appends; a negative or larger one fails the range check and
    // changes nothing.
    CFStringReplace(string, CFRangeMake(index, 0), inserted);
}

void CFStringDelete(CFMutableStringRef string, CFRange range)
{
    CFStringReplace(string, range, nullptr);
}

void CFStringReplaceAll(CFMutableStringRef string, CFStringRef replacement)
{
    CFStringReplace(string, CFRangeMake(0, CFStringGetLength(string)), replacement);
}

void CFStringSetValue(CFMutableStringRef string, CFStringRef value) { CFStringReplaceAll(string, value); }

void CFStringTrimWhitespace(CFMutableStringRef string)
{
    OpaqueCFString* s = MutableStringObject(string);
    if (s == nullptr)
        return;
    auto blank = [](char16_t c) { return u_isUWhiteSpace(c) != 0; };
    size_t end = s->chars.size();
    // The end is trimmed first and then limits the scan from the start. For a string of nothing
    // but blanks end reaches 0, the second loop does not run and the result is empty.
    while (end > 0 && blank(s->chars[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && blank(s->chars[start]))
        ++start;
    s->chars = s->chars.substr(start, end - start);
}

// Strips whole repeats of trimString from both ends, treating it as a sequence and not as a set of
// characters. "ababcab" trimmed by "ab" moves start to 4 and end to 5, leaving "c". An empty
// trimString is turned away first, since the loops would otherwise match without ever advancing.
void CFStringTrim(CFMutableStringRef string, CFStringRef trimString)
{
    OpaqueCFString* s = MutableStringObject(string);
    const OpaqueCFString* t = StringObject(trimString);
    if (s == nullptr || t == nullptr || t->chars.empty())
        return;
    const std::u16string& cut = t->chars;
    size_t start = 0;
    while (start + cut.size() <= s->chars.size() && s->chars.compare(start, cut.size(), cut) == 0)
        start += cut.size();
    size_t end = s->chars.size();
    // Measuring from start keeps the two cuts from overlapping and end from passing below start:
    // "aaa" trimmed by "aa" has start at 2, finds 3 less than 4 and keeps "a".
    while (end >= start + cut.size() && s->chars.compare(end - cut.size(), cut.size(), cut) == 0)
        end -= cut.size();
    s->chars = s->chars.substr(start, end - start);
}

namespace {

// Converts into a second buffer and swaps it in only on success, so a failed conversion leaves the
// text as it was. The empty locale name selects ICU's root rules, so the result does not depend on
// the user's language; the locale passed to the public calls is not used.
void ChangeCase(CFMutableStringRef string, bool upper)
{
    OpaqueCFString* s = MutableStringObject(string);
    if (s == nullptr || s->chars.empty())
        return;
    // Case mapping can lengthen text: "ß" becomes "SS", and some letters grow to three units.
    // Three times the length therefore covers the growth.
    std::u16string out(s->chars.size() * 3 + 4, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const auto* src = reinterpret_cast<const UChar*>(s->chars.data());
    auto* dst = reinterpret_cast<UChar*>(out.data());
    const auto srcLen = static_cast<int32_t>(s->chars.size());
    const auto dstLen = static_cast<int32_t>(out.size());
    int32_t len = upper ? u_strToUpper(dst, dstLen, src, srcLen, "", &status)
                        : u_strToLower(dst, dstLen, src, srcLen, "", &status);
    if (U_SUCCESS(status)) {
        // The buffer was made larger than needed, so it is cut to the length ICU reports before it
        // becomes the text.
        out.resize(static_cast<size_t>(len));
        s->chars = std::move(out);
    }
}

}  // namespace

void CFStringUppercase(CFMutableStringRef string, CFLocaleRef) { ChangeCase(string, true); }
void CFStringLowercase(CFMutableStringRef string, CFLocaleRef) { ChangeCase(string, false); }

// Takes the length from the view, so the text needs no terminator and may contain zero bytes,
// unlike CFStringCreateWithCString, which stops at the first one.
CFStringRef CFStringCreateWithUTF8(std::string_view text)
{
    return FromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), kCFStringEncodingUTF8, false);
}

std::string CFStringToUTF8(CFStringRef string)
{
    const OpaqueCFString* s = StringObject(string);
    return s != nullptr ? UTF8FromUTF16(s->chars) : std::string();
}

// Returns a copy that stays valid after the string is edited or released, unlike the pointer from
// CFStringGetCharactersPtr. Null gives empty text.
std::u16string CFStringToUTF16(CFStringRef string)
{
    const OpaqueCFString* s = StringObject(string);
    return s != nullptr ? s->chars : std::u16string();
}
