// UriList.cpp - the addresses of a text/uri-list (see the header).
#include "toolbox/drag/UriList.h"

#include <cstring>

namespace {

// Answers -1 for anything but a hex digit, so FilePath can reject a malformed escape by testing
// for a negative value.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only s is folded to lower case, and only its ASCII letters, so prefix must be given in lower
// case.
bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The local path a file address names; false when it names none.
bool FilePath(const std::string& uri, std::string* path)
{
    if (!StartsWithNoCase(uri, "file:"))
        return false;
    std::string rest = uri.substr(5);
    // An address with a single slash, such as file:/tmp/a, has no host part and goes straight to
    // the absolute-path test.
    if (rest.compare(0, 2, "//") == 0) {
        const size_t slash = rest.find('/', 2);
        if (slash == std::string::npos)
            return false;
        const std::string host = rest.substr(2, slash - 2);
        // The length test makes the prefix match exact: without it localhost.example would pass as
        // this machine.
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
            return false;   // a file on another machine
        rest = rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return false;
    std::string decoded;
    decoded.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '?' || c == '#')
            return false;   // a query or fragment names no file
        if (c == '\0')
            return false;   // a path cut at the NUL would name another file
        if (c != '%') {
            decoded += c;
            continue;
        }
        // Both digits must lie inside the string: "/%4" has size 3 and its % at 1, so 3 >= 3
        // refuses it.
        if (i + 2 >= rest.size())
            return false;
        const int high = HexValue(rest[i + 1]), low = HexValue(rest[i + 2]);
        if (high < 0 || low < 0)
            return false;
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        const char byte = char(high * 16 + low);
        if (byte == 0)
            return false;
        decoded += byte;
        // Skips the two digits; the loop's own step passes the %. Decoded bytes are not scanned
        // again, so "%2541" yields "%41".
        i += 2;
    }
    *path = std::move(decoded);
    return true;
}

}  // namespace

UriListRec ParseUriList(const char* data, size_t length)
{
    UriListRec list;
    if (!data)
        return list;
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && data[end] != '\n' && data[end] != '\r')
            ++end;
        std::string line(data + start, end - start);
        // CR LF, LF or a lone CR ends the line.
        start = end;
        // Taking an optional CR, then an optional LF, consumes a CR LF pair as one ending.
        if (start < length && data[start] == '\r')
            ++start;
        if (start < length && data[start] == '\n')
            ++start;
        // Trimming comes first so that a line of blanks counts as empty. Leading blanks stay, so "
        // #x" is refused, not skipped as a comment.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::string path;
        if (FilePath(line, &path))
            list.paths.push_back(std::move(path));
        else
            list.refused.push_back(std::move(line));
    }
    return list;
}
