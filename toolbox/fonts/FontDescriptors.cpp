// FontDescriptors.cpp - font descriptors over the font registry's PostScript names.
#include "toolbox/fonts/FontDescriptors.h"

#include "toolbox/cf/CFNumber.h"
#include "toolbox/fonts/FontsPrivate.h"

#include <string>

// Builds font descriptors as CF dictionaries and resolves them against the font registry, in both
// directions between a QuickDraw family and style and a PostScript name. Going out, a family
// instance becomes a font, the font a PostScript name, and the name with an optional size a
// dictionary. Coming back, the name is compared exactly with the registry's faces, and the size is
// passed through without affecting the match.
CFStringRef FontDescriptorNameAttribute() { return CFSTR("NSFontNameAttribute"); }
CFStringRef FontDescriptorSizeAttribute() { return CFSTR("NSFontSizeAttribute"); }
CFStringRef FontDescriptorDisplayNameAttribute() { return CFSTR("NSFontVisibleNameAttribute"); }

namespace {

// The descriptor's PostScript name as UTF-8; empty when it has none.
std::string PostScriptNameOf(CTFontDescriptorRef descriptor)
{
    std::string name;
    // The descriptor type is only an alias of CFDictionaryRef, so the type is checked before any
    // dictionary call. The null test comes first because CFGetTypeID needs a real object.
    if (!descriptor || CFGetTypeID(descriptor) != CFDictionaryGetTypeID())
        return name;
    CFTypeRef value = CFDictionaryGetValue(descriptor, kCTFontNameAttribute);
    if (value && CFGetTypeID(value) == CFStringGetTypeID()) {
        char buffer[256] = {};
        // The conversion fails when the UTF-8 form and its terminator exceed 256 bytes, so such a
        // name counts as no name rather than being cut short.
        if (CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer, kCFStringEncodingUTF8))
            name = buffer;
    }
    return name;
}

}  // namespace

CTFontDescriptorRef CTFontDescriptorCreateWithNameAndSize(CFStringRef name, double size)
{
    if (!name || CFStringGetLength(name) == 0)
        return nullptr;
    const void* keys[2] = {kCTFontNameAttribute, kCTFontSizeAttribute};
    CFNumberRef points = size > 0 ? CFNumberCreate(nullptr, kCFNumberDoubleType, &size) : nullptr;
    const void* values[2] = {name, points};
    // With no size the count is 1, so the null second value is never read. The dictionary's
    // callbacks retain what it stores, which is why the number can be released right after.
    CTFontDescriptorRef descriptor = CFDictionaryCreate(nullptr, keys, values, points ? 2 : 1,
                                                        &kCFTypeDictionaryKeyCallBacks,
                                                        &kCFTypeDictionaryValueCallBacks);
    if (points)
        CFRelease(points);
    return descriptor;
}

CFTypeRef CTFontDescriptorCopyAttribute(CTFontDescriptorRef descriptor, CFStringRef attribute)
{
    if (!descriptor || !attribute || CFGetTypeID(descriptor) != CFDictionaryGetTypeID())
        return nullptr;
    // A stored value wins, even for the display name. The dictionary's Get lends its reference, so
    // the retain makes the result the caller's to release.
    if (CFTypeRef value = CFDictionaryGetValue(descriptor, attribute))
        return CFRetain(value);
    if (!CFEqual(attribute, kCTFontDisplayNameAttribute))
        return nullptr;
    const std::string wanted = PostScriptNameOf(descriptor);
    if (wanted.empty())
        return nullptr;
    for (const FaceRec& face : FontRegistry().faces)
        if (face.postScriptName == wanted && !face.fullName.empty())
            return CFStringCreateWithCString(nullptr, face.fullName.c_str(), kCFStringEncodingUTF8);
    return nullptr;
}

CTFontDescriptorRef FontDescriptorForFamilyInstance(FMFontFamily family, FMFontStyle style, double size)
{
    FMFont font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    // The intrinsic style is dropped: the descriptor records only the chosen face's name, not what
    // the requested style still lacks.
    if (FMGetFontFromFontFamilyInstance(family, style, &font, &intrinsic) != noErr)
        return nullptr;
    CFStringRef name = nullptr;
    if (ATSFontGetPostScriptName(FMGetATSFontRefFromFont(font), kATSOptionFlagsDefault, &name) != noErr)
        return nullptr;
    CTFontDescriptorRef descriptor = CTFontDescriptorCreateWithNameAndSize(name, size);
    CFRelease(name);
    return descriptor;
}

bool FontDescriptorFamilyInstance(CTFontDescriptorRef descriptor, FMFontFamily* family, FMFontStyle* style,
                                  double* size)
{
    CFTypeRef name = CTFontDescriptorCopyAttribute(descriptor, kCTFontNameAttribute);
    if (!name)
        return false;
    std::string wanted;
    if (CFGetTypeID(name) == CFStringGetTypeID()) {
        char buffer[256] = {};
        if (CFStringGetCString(static_cast<CFStringRef>(name), buffer, sizeof buffer, kCFStringEncodingUTF8))
            wanted = buffer;
    }
    CFRelease(name);
    // Without this return, an empty name would match a face whose PostScript name is empty.
    if (wanted.empty())
        return false;
    // Families come in number order, so a classic family wins over the installed family it stands for.
    for (const auto& [number, rec] : FontRegistry().families) {
        for (FMFont font : rec.fonts) {
            const FaceRec* face = FindFace(font);
            if (!face || face->postScriptName != wanted)
                continue;
            // Stays 0 when the size is absent or is not a number.
            double points = 0;
            if (CFTypeRef value = CTFontDescriptorCopyAttribute(descriptor, kCTFontSizeAttribute)) {
                if (CFGetTypeID(value) == CFNumberGetTypeID())
                    CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberDoubleType, &points);
                CFRelease(value);
            }
            // Outputs are written only after a match, and each may be null.
            if (family)
                *family = number;
            if (style)
                *style = face->style;
            if (size)
                *size = points;
            return true;
        }
    }
    return false;
}
