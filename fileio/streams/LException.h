// LException.h - the document file library's exception and its error codes.
//
// Every error inside QVIO travels as an LException: a negative 32-bit code and a short message (a
// length byte and at most 255 characters). The library's entry points catch it and answer the code;
// nothing throws out of the library.
#pragma once

#include <cstdint>
#include <exception>

namespace QVIO {

// Library error codes. Toolbox codes (memFullErr, eofErr, ...) pass through unchanged beside these.
enum : int32_t {
    kQVErrReadPastEnd = -19,           // fewer bytes could be read than asked
    kQVErrWriteRefused = -20,          // the stream takes no such write
    kQVErrInvalidHandle = -31102,      // a handle to read is not a valid handle
    kQVErrNoBlockSignature = -31103,   // a block header lacks its 'TCHT' signature
    kQVErrDamagedList = -31104,        // a damaged stored keyed list
    kQVErrBadCellList = -31105,        // a cell list that starts with neither a header offset nor a list head
    kQVErrNoSheets = -31106,           // "Sheet handles less than 1": a notebook without sheets
    kQVErrNotInitialized = -31107,     // a stream used before it was opened; a link table never written
    kQVErrItemMismatch = -31108,       // a gather, process-data or format-list item that does not match its record
    kQVErrFormulaTokens = -31109,      // a formula token stream that does not fit its lengths or its item
    kQVErrReadingFile = -31110,        // "Error reading file": a length, count or offset overruns its place
    kQVErrWrongMode = -31111,          // a linked block finalised in the wrong mode
    kQVErrHandleStreamed = -31113,     // a pointer or handle streamed directly
    kQVErrFileNotIdentified = -31114,  // "File Type Not Identified"
    kQVErrFormEntryTooLarge = -31115,  // a form entry value too large for the Macintosh layout
    kQVErrWrongItemSize = -31117,      // an item translator consumed the wrong size
    kQVErrIndexOutOfRange = -31118,    // a stored back reference outside its table
    kQVErrPackingConflict = -31122,    // a change of packing inside an open structure
    kQVErrUnsupported = -31123,        // an operation the stream does not support
    kQVErrNoData = -31125,             // no data object given for an opaque value
    kQVErrNoFileStream = -31126,       // no file stream
    kQVErrBadOldHeader = -31127,       // an invalid old header
    kQVErrCompoundDamaged = -31140,    // the compound file cannot be opened or created as one
    kQVErrCompoundNoContents = -31141, // the compound file has no "Contents" stream
};

class LException : public std::exception {
public:
    // message: a C string; null gives an empty message; longer texts are cut to 255 bytes.
    explicit LException(int32_t code, const char* message = nullptr);
    LException(const LException& other);
    LException& operator=(const LException& other);
    ~LException() override;

    void SetErrorCode(int32_t code) { code_ = code; }
    void SetErrorString(const char* message);
    int32_t GetErrorCode() const { return code_; }
    // The message text. As stored messages are length-prefixed, a 255-byte message loses its last
    // character to the terminating zero.
    const char* what() const noexcept override;

    [[noreturn]] static void Throw(int32_t code);
    [[noreturn]] static void Throw(int32_t code, const char* message);

private:
    int32_t code_;
    mutable unsigned char message_[257];  // [0] length, [1..255] characters, room for the terminator
};

}  // namespace QVIO
