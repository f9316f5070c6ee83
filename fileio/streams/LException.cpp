// LException.cpp - the library exception: code, length-prefixed message, what().
#include "fileio/streams/LException.h"

#include <cstring>

namespace QVIO {

// Carries an error code and a short text in a fixed buffer inside the object, so copying an
// exception allocates nothing for the message.
LException::LException(int32_t code, const char* message) : code_(code)
{
    message_[0] = 0;
    SetErrorString(message);
}

LException::LException(const LException& other) : std::exception(other), code_(other.code_)
{
    std::memcpy(message_, other.message_, sizeof message_);
}

LException& LException::operator=(const LException& other)
{
    code_ = other.code_;
    std::memcpy(message_, other.message_, sizeof message_);
    return *this;
}

LException::~LException() = default;

// Replaces the message; null or an empty string leaves length 0. A 300-character text is stored as
// its first 255, the most the length byte can express.
void LException::SetErrorString(const char* message)
{
    size_t length = message ? std::strlen(message) : 0;
    if (length > 255)
        length = 255;
    message_[0] = static_cast<unsigned char>(length);
    if (length)
        std::memcpy(message_ + 1, message, length);
}

const char* LException::what() const noexcept
{
    // The terminator goes after the message, over its last character when it fills 255 bytes.
    size_t length = message_[0];
    // A 3-character message gets its zero at index 4. The buffer is mutable because this const
    // method writes to it.
    message_[length == 255 ? 255 : length + 1] = 0;
    return reinterpret_cast<const char*>(message_ + 1);
}

void LException::Throw(int32_t code)
{
    throw LException(code);
}

void LException::Throw(int32_t code, const char* message)
{
    throw LException(code, message);
}

}  // namespace QVIO
