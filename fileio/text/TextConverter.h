// TextConverter.h - how the library turns stored text into its own form (UTF-8) and back.
//
// Every string a record carries passes through the one TextConverter. Reading a file converts the file's
// bytes to the library form; writing memory converts the library form to the application's internal text
// (also UTF-8); reading memory converts the internal text to the library form; writing a file stores the
// library form unchanged. The callbacks are installed before each translation and stay installed after it,
// so whatever they are bound to must outlive every later conversion: the installers below bind them to
// converter objects of static lifetime, and installing the same set twice changes nothing.
#pragma once

#include <loki/Functor.h>
#include <loki/Typelist.h>

#include <cstdint>

namespace QVIO {

// (text, textBytes, requiredBytes, second): the library-form size of text; second is set to 1.
using TextSizeQuery = Loki::Functor<void, LOKI_TYPELIST_4(char*, unsigned long, unsigned long*, unsigned long*)>;
// (source, sourceBytes, destination, capacity, flag, producedBytes): flag is set to 1.
using TextConvertCallback = Loki::Functor<void, LOKI_TYPELIST_6(char*, unsigned long, char*, unsigned long, long*,
                                                                 unsigned long*)>;
// (source, sourceBytes, destination, capacity, producedBytes).
using TextWriteCallback = Loki::Functor<void, LOKI_TYPELIST_5(char*, unsigned long, char*, unsigned long,
                                                               unsigned long*)>;

// The process-wide holder of the four callbacks; empty until first installed. A conversion whose callback
// is not installed produces no text (0 bytes, destination untouched).
class TextConverter final {
public:
    static TextConverter& Instance();

    virtual void SetTextConversionCallbacksForRead(const TextSizeQuery& sizeQuery, const TextConvertCallback& convert,
                                                   const TextConvertCallback& libraryToInternal);
    virtual void SetTextConversionCallbacksForWrite(const TextWriteCallback& internalToFile);
    virtual void RequiredBufferBytesForTextConversion(char* text, unsigned long textBytes,
                                                      unsigned long* requiredBytes, unsigned long* second);
    virtual void ConvertText(char* source, unsigned long sourceBytes, char* destination, unsigned long capacity,
                             long* flag, unsigned long* producedBytes);
    virtual void InternalToUTF8(char* source, unsigned long sourceBytes, char* destination, unsigned long capacity,
                                unsigned long* producedBytes);
    virtual void InternalToFileLib(char* source, unsigned long sourceBytes, char* destination,
                                   unsigned long capacity, unsigned long* producedBytes);
    // Leaves destination and producedBytes untouched when no library-to-internal callback is installed.
    virtual void FileLibToInternal(char* source, unsigned long sourceBytes, char* destination,
                                   unsigned long capacity, unsigned long* producedBytes);
    // Converts the bytes of file text at buffer to the library form in place. buffer must hold maxBytes
    // bytes; a library form longer than maxBytes is cut after the last whole character that fits.
    // resultBytes gets the bytes now at buffer, flag the convert callback's flag.
    virtual void ConvertFileFormatToFileLibFormat(char* buffer, long bytes, unsigned long& resultBytes,
                                                  unsigned long& flag, long maxBytes);

private:
    TextSizeQuery sizeQuery_;
    TextConvertCallback convert_;
    TextConvertCallback libraryToInternal_;
    TextWriteCallback internalToFile_;
};

// Text of files older than the common format: Mac Roman or Shift-JIS, whichever MacRomanOrShiftJIS finds.
class QVMacRomanMacJapaneseToUTF8Converter {
public:
    virtual ~QVMacRomanMacJapaneseToUTF8Converter() = default;
    void RequiredBufferBytesForTextConversion(char* text, unsigned long textBytes, unsigned long* requiredBytes,
                                              unsigned long* second);
    void ConvertText(char* source, unsigned long sourceBytes, char* destination, unsigned long capacity, long* flag,
                     unsigned long* producedBytes);
};

// Text that is already UTF-8 (common files, memory). Bytes that are not valid UTF-8 give no text.
class QVMacUTF8ToUTF8Converter {
public:
    virtual ~QVMacUTF8ToUTF8Converter() = default;
    void RequiredBufferBytesForTextConversion(char* text, unsigned long textBytes, unsigned long* requiredBytes,
                                              unsigned long* second);
    void ConvertText(char* source, unsigned long sourceBytes, char* destination, unsigned long capacity, long* flag,
                     unsigned long* producedBytes);
};

// The application's internal text (UTF-8), written out.
class InternalToUTF8Converter {
public:
    virtual ~InternalToUTF8Converter() = default;
    void InternalToUTF8(char* source, unsigned long sourceBytes, char* destination, unsigned long capacity,
                        unsigned long* producedBytes);
};

// Installs the callbacks for common files (versions 6 and 7) and version-6/7 library items, or for older
// files (old Macintosh data forks, Windows version 5, library items of version 5 or older). Both bind
// converters of static lifetime.
void InstallTextConversionForCommonFiles();
void InstallTextConversionForOldFiles();

// 0x0A01 (Shift-JIS) when the bytes decode as Shift-JIS to fewer characters than as Mac Roman, else 0.
uint32_t MacRomanOrShiftJIS(const unsigned char* text, unsigned long bytes);
// The platform sniffers' first candidate, as the most compatible Macintosh encoding; Mac Roman (0) when
// sniffing fails. confident is 1 when the candidate has features and no errors.
uint32_t SniffTextForBestNonMacRomanEncoding(const unsigned char* text, unsigned long bytes, unsigned char* confident,
                                             unsigned long* featureCount);

}  // namespace QVIO

// The application's way to install callbacks; forward to the TextConverter.
void QVIOLibSetTextConversionCallbacksForRead(const QVIO::TextSizeQuery& sizeQuery,
                                              const QVIO::TextConvertCallback& convert,
                                              const QVIO::TextConvertCallback& libraryToInternal);
void QVIOLibSetTextConversionCallbacksForWrite(const QVIO::TextWriteCallback& internalToFile);
