// FileErrors.cpp - file failures in words (see the header).
#include "framework/FileErrors.h"

#include "framework/Alerts.h"
#include "toolbox/files/Files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Turns a failed file operation into a phrase and, on request, an alert. FileErrorReason tries
// three sources in order: what kind of thing the path names, the system error kept for the code,
// and last this table through CodeMeaning. FileErrorAlert packs that reason and the file name into
// Pascal strings for the alert.
struct CodeText {
    OSErr code;
    const char* text;
};

// What a code means when the system gave no reason of its own.
constexpr CodeText kCodeTexts[] = {
    {-23, "the file cannot be opened for writing"},
    {-34, "the disk is full"},
    {-35, "no such volume"},
    {-36, "a read or write failed"},
    {-37, "the name is not a valid file name"},
    {-39, "the file ends before its data"},
    {-42, "too many files are open"},
    {-43, "no such file or folder"},
    {-44, "the volume is read-only"},
    {-45, "the file is locked"},
    {-47, "the file is busy"},
    {-48, "a file of that name is there already"},
    {-54, "permission denied"},
    {-61, "the file was opened read-only"},
    {-108, "there is not enough memory"},
    {-120, "no such folder"},
    {-2110, "the path is too long"},
    {-5000, "permission denied"},
    {-31114, "it is not a document of this application"},
};

std::string CodeMeaning(OSErr code)
{
    for (const CodeText& entry : kCodeTexts)
        if (entry.code == code)
            return entry.text;
    // Checked after the table, so -31114 keeps its own wording while the rest of -31199 to -31100
    // shares this one.
    if (code <= -31100 && code >= -31199)
        return "the document is damaged";
    return "the file operation failed";
}

}  // namespace

std::string SystemErrorText(int error)
{
    char buffer[256];
    // This form of strerror_r returns the text and need not use the buffer, so only the returned
    // pointer is read.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    std::string words = text ? text : "";
    // "No such file" becomes "no such file", but a word that opens with two capitals is left as it
    // is.
    if (words.size() > 1 && words[0] >= 'A' && words[0] <= 'Z' && !(words[1] >= 'A' && words[1] <= 'Z'))
        words[0] = char(words[0] - 'A' + 'a');
    return words;
}

std::string FileKindProblem(const std::string& path)
{
    // Uses stat, so a link is judged by its target. An empty or unreachable path gives no answer
    // here, and the error code then decides.
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return {};
    if (S_ISDIR(info.st_mode))
        return "is a folder";
    if (!S_ISREG(info.st_mode))
        return "is not a regular file";
    return {};
}

std::string FileErrorReason(OSErr code, const std::string& path)
{
    if (std::string kind = FileKindProblem(path); !kind.empty())
        return "it " + kind;
    const int error = FSLastSystemError(code);
    std::string words = error != 0 ? SystemErrorText(error) : CodeMeaning(code);
    if (code != noErr)
        words += " (error " + std::to_string(code) + ")";
    return words;
}

int16_t FileErrorAlert(int16_t message, const std::string& name, OSErr code, const std::string& path)
{
    Str255 file, reason;
    const std::string because = FileErrorReason(code, path);
    for (auto [text, out] : {std::pair{&name, file}, std::pair{&because, reason}}) {
        // A Pascal string holds 255 bytes, and the cut must not split a UTF-8 character. If a
        // two-byte character sits at bytes 254 and 255, n steps back from 255 to 254 and the
        // character is dropped whole.
        size_t n = std::min<size_t>(text->size(), 255);
        while (n > 0 && n < text->size() && (uint8_t((*text)[n]) & 0xC0) == 0x80)
            --n;
        out[0] = uint8_t(n);
        std::memcpy(out + 1, text->data(), n);
    }
    return OK3Alert(message, file, reason, nullptr);
}
