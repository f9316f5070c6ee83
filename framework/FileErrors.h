// FileErrors.h - why a file operation failed, in words, for the alerts and command-line lines that report it.
//
// A file the user named is told apart first: a folder "is a folder"; a FIFO, socket or device "is not a regular
// file". Otherwise the reason is the system's own text for the error behind the code (disk full, permission
// denied, read-only file system, file too large, busy ...: toolbox/files keeps it, FSLastSystemError), else
// the code's meaning from one table; the code follows in parentheses: "no space left on device (error -34)".
#pragma once

#include "toolbox/Types.h"

#include <cstdint>
#include <string>

// The reason, in words, that a call on the file at path (may be empty) answered code.
std::string FileErrorReason(OSErr code, const std::string& path = std::string());
// When path names a folder or something other than a regular file: that reason ("is a folder", "is not a
// regular file"); else empty.
std::string FileKindProblem(const std::string& path);
// The system's text for an errno value, starting in lower case to follow a colon ("permission denied").
std::string SystemErrorText(int error);
// Alert 1000 with message, whose ^1 is the file's name and ^2 FileErrorReason. The item hit.
int16_t FileErrorAlert(int16_t message, const std::string& name, OSErr code, const std::string& path = std::string());

// Messages of 'STR#' 1200 that name a file and a reason.
constexpr int16_t kSaveFailedMessage = 43;     // "“^1” could not be saved: ^2."
constexpr int16_t kOpenFailedMessage = 44;     // "“^1” could not be opened: ^2."
constexpr int16_t kImportFailedMessage = 45;   // "“^1” could not be imported: ^2."
