// FontDescriptors.h - font descriptors: a font named by its PostScript name, with or without a size, as
// the font panel hands a chosen font to the program and takes the font of a selection.
//
// A descriptor is an immutable dictionary of attributes (CFRetain and CFRelease keep and let it go):
// kCTFontNameAttribute, a CFString holding the PostScript name, and kCTFontSizeAttribute, a CFNumber of
// points, absent when the descriptor names no size. kCTFontDisplayNameAttribute, the name a person reads
// ("Liberation Sans Bold"), is answered from the installed face the PostScript name names.
#pragma once

#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/Fonts.h"

using CTFontDescriptorRef = CFDictionaryRef;

// The attribute names.
CFStringRef FontDescriptorNameAttribute();   // "NSFontNameAttribute"
CFStringRef FontDescriptorSizeAttribute();   // "NSFontSizeAttribute"
CFStringRef FontDescriptorDisplayNameAttribute();   // "NSFontVisibleNameAttribute"
#define kCTFontNameAttribute FontDescriptorNameAttribute()
#define kCTFontSizeAttribute FontDescriptorSizeAttribute()
#define kCTFontDisplayNameAttribute FontDescriptorDisplayNameAttribute()

// The font-selection event's descriptor parameter is of this type: the descriptor reference itself (not
// retained by the event).
constexpr uint32_t typeCTFontDescriptorRef = FOUR_CHAR_CODE("ctfy");

// A new descriptor of the PostScript name at size points (no size attribute when size is 0 or less); null
// for a null or empty name. The caller releases it.
CTFontDescriptorRef CTFontDescriptorCreateWithNameAndSize(CFStringRef name, double size);
// A retained copy of one attribute; null when the descriptor lacks it or is null. The display name, when the
// descriptor does not hold one, is the full name of the installed face of its PostScript name: null when no
// installed face has that name or the face has no full name.
CFTypeRef CTFontDescriptorCopyAttribute(CTFontDescriptorRef descriptor, CFStringRef attribute);

// The descriptor of an installed family's instance closest to style, at size points: null for an unknown
// family. The caller releases it.
CTFontDescriptorRef FontDescriptorForFamilyInstance(FMFontFamily family, FMFontStyle style, double size);
// The installed font a descriptor names, as its QuickDraw family and style, and the descriptor's size
// (0 when it has none). False, with the outputs left alone, when no installed font has the name. Families
// standing in for the classic names share their faces' names; the classic family, numbered first, is
// the answer for them.
bool FontDescriptorFamilyInstance(CTFontDescriptorRef descriptor, FMFontFamily* family, FMFontStyle* style,
                                  double* size);
