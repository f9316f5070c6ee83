// UriList.h - the addresses another program offers with a drag of files (a text/uri-list): one address a
// line, lines ending in CR LF (or LF alone), lines beginning with '#' comments.
//
// Only file addresses name local files: "file:///path" or "file://localhost/path", percent-escapes
// decoded. Every other line is kept, as written, among the refused: another scheme, a file address of
// another host, a path that is not absolute, or one whose escapes are malformed or decode to a NUL byte, or that holds a NUL byte itself.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct UriListRec {
    std::vector<std::string> paths;     // the local files, in the order given
    std::vector<std::string> refused;   // the addresses that name no local file
};

UriListRec ParseUriList(const char* data, size_t length);
