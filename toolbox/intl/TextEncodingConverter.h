// TextEncodingConverter.h - the Text Encoding Converter calls: converters between two encodings and the
// sniffers that guess the encoding of raw bytes.
//
// Sniffers exist for UTF-8, Mac Japanese and Mac Roman, listed in that order. For each encoding the
// sniffer counts errors (bytes that cannot start or continue a character of it) and features (evidence
// for it): UTF-8 counts the bytes of its multi-byte sequences, Mac Japanese the bytes of its double-byte
// characters, Mac Roman its accented letters that touch an ASCII letter (as inside "café"); other
// encodings given to the sniffer count every byte as an error. TECSniffTextEncoding orders the encodings
// by fewest errors, then most features, then the order given.
//
// Counts and lengths are 32-bit, as the callers' arrays are.
#pragma once

#include "toolbox/cf/CFBase.h"
#include "toolbox/intl/TextEncoding.h"

using TECObjectRef = struct OpaqueTECObjectRef*;
using TECSnifferObjectRef = struct OpaqueTECSnifferObjectRef*;

OSStatus TECCountAvailableSniffers(UInt32* numberOfEncodings);
OSStatus TECGetAvailableSniffers(TextEncoding* availableSniffers, UInt32 maxAvailableSniffers,
                                 UInt32* actualAvailableSniffers);
OSStatus TECCreateSniffer(TECSnifferObjectRef* sniffer, const TextEncoding* encodings, UInt32 numberOfEncodings);
// Scores the bytes for each of the numEncodings encodings and reorders encodings, errors and features
// (most likely first); errors and features may be null or shorter (their capacities).
OSStatus TECSniffTextEncoding(TECSnifferObjectRef sniffer, const UInt8* inputBuffer, UInt32 inputLength,
                              TextEncoding* encodings, UInt32 numEncodings, UInt32* maxErrors, UInt32 maxErrorCount,
                              UInt32* maxFeatures, UInt32 maxFeatureCount);
OSStatus TECClearSnifferContextInfo(TECSnifferObjectRef sniffer);
OSStatus TECDisposeSniffer(TECSnifferObjectRef sniffer);

// A converter from one supported encoding to another; kTextUnsupportedEncodingErr otherwise.
OSStatus TECCreateConverter(TECObjectRef* converter, TextEncoding inputEncoding, TextEncoding outputEncoding);
// Converts whole characters of the input into output. A character cut at the end of the input is kept
// for the next call (and counted as read). Returns noErr, kTECOutputBufferFullStatus when output filled
// up first (actualInputLength tells how far it got), kTextMalformedInputErr for bytes invalid in the input
// encoding, or kTextUndefinedElementErr for a character the output encoding cannot hold; on an error the
// lengths tell what was converted before it.
OSStatus TECConvertText(TECObjectRef converter, const UInt8* inputBuffer, UInt32 inputLength,
                        UInt32* actualInputLength, UInt8* outputBuffer, UInt32 outputBufferLength,
                        UInt32* actualOutputLength);
// Ends a conversion: a character left incomplete is malformed input (kTextMalformedInputErr).
OSStatus TECFlushText(TECObjectRef converter, UInt8* outputBuffer, UInt32 outputBufferLength,
                      UInt32* actualOutputLength);
OSStatus TECClearConverterContextInfo(TECObjectRef converter);
OSStatus TECDisposeConverter(TECObjectRef converter);

// The string in the first one- or two-byte Mac encoding that holds all of it, tried in the order Mac
// Roman, Mac Japanese (so plain ASCII text comes back as Mac Roman). kTextUnsupportedEncodingErr when
// neither holds it, kTECOutputBufferFullStatus (nothing written) when the bytes need more than
// inTextMaxLength; outTextLength and outEncoding are set on success only.
OSStatus GetTextAndEncodingFromCFString(CFStringRef inString, UInt8* outText, UInt32 inTextMaxLength,
                                        UInt32* outTextLength, TextEncoding* outEncoding);

namespace toolbox_intl {

struct SniffScore {
    UInt32 errors = 0;
    UInt32 features = 0;
};

// The sniffer's counts for bytes in one encoding.
SniffScore SniffEncoding(TextEncoding encoding, const uint8_t* bytes, size_t length);

}  // namespace toolbox_intl
